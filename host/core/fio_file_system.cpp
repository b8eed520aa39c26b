#include "host/core/fio_file_system.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::error_code last_error() {
    return {errno ? errno : EIO, std::generic_category()};
}

/// A new file is made and synced; anything else is written as it stands.
std::error_code write_to_disk(std::string const& path, std::span<std::string_view const> pieces,
                              bool is_new) {
    std::FILE* const file = std::fopen(path.c_str(), is_new ? "wbx" : "wb");
    if (!file)
        return last_error();
    std::error_code error;
    bool const written = std::ranges::all_of(pieces, [file](std::string_view piece) {
        return std::fwrite(piece.data(), 1, piece.size(), file) == piece.size();
    });
    if (!written || std::fflush(file) != 0 || (is_new && fdatasync(fileno(file)) != 0))
        error = last_error();
    if (std::fclose(file) != 0 && !error)
        error = last_error();
    return error;
}

} // namespace

FIO_FILE_SYSTEM::STATUS FIO_FILE_SYSTEM::status(std::string const& path) {
    struct stat info {};
    if (stat(path.c_str(), &info) != 0)
        return MISSING;
    return S_ISDIR(info.st_mode) ? DIRECTORY : REGULAR_FILE;
}

std::optional<std::string> FIO_FILE_SYSTEM::read_file(std::string const& path) {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> const file(std::fopen(path.c_str(), "rb"), std::fclose);
    if (!file)
        return std::nullopt;

    std::string contents;
    if (struct stat info{}; fstat(fileno(file.get()), &info) == 0 && S_ISREG(info.st_mode))
        contents.reserve(static_cast<std::size_t>(info.st_size));
    char chunk[1 << 16];
    while (auto const count = std::fread(chunk, 1, sizeof chunk, file.get()))
        contents.append(chunk, count);
    if (std::ferror(file.get()))
        return std::nullopt;
    return contents;
}

std::error_code FIO_FILE_SYSTEM::replace_file(std::string const& path, std::string_view contents) {
    return replace_file(path, std::span(&contents, 1));
}

std::error_code FIO_FILE_SYSTEM::replace_file(std::string const& link_or_path,
                                              std::span<std::string_view const> pieces) {
    // A link stays as it is and its target takes the contents.
    std::string path = link_or_path;
    std::error_code unresolved;
    if (std::filesystem::is_symlink(link_or_path, unresolved)) {
        auto const target = std::filesystem::canonical(link_or_path, unresolved);
        if (!unresolved)
            path = target.string();
    }

    // A device, a pipe or a socket has no contents to keep, and a file renamed over it would take its place.
    if (struct stat info{};
        stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode))
        return write_to_disk(path, pieces, false);

    std::string const unfinished = path + ".unfinished" + std::to_string(getpid());
    std::remove(unfinished.c_str()); // left by a killed process that had our id

    std::error_code error = write_to_disk(unfinished, pieces, true);
    if (!error && std::rename(unfinished.c_str(), path.c_str()) != 0)
        error = last_error();
    if (error)
        std::remove(unfinished.c_str());
    return error;
}
