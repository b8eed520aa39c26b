#include "host/core/fio_file_system.h"

#include <cerrno>
#include <cstdio>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::error_code last_error() {
    return {errno ? errno : EIO, std::generic_category()};
}

std::error_code write_to_disk(std::string const& path, std::string_view contents) {
    std::FILE* const file = std::fopen(path.c_str(), "wbx");
    if (!file)
        return last_error();
    std::error_code error;
    if (std::fwrite(contents.data(), 1, contents.size(), file) != contents.size() || std::fflush(file) != 0 ||
        fdatasync(fileno(file)) != 0)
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
    std::string const unfinished = path + ".unfinished" + std::to_string(getpid());
    std::remove(unfinished.c_str()); // left by a killed process that had our id

    std::error_code error = write_to_disk(unfinished, contents);
    if (!error && std::rename(unfinished.c_str(), path.c_str()) != 0)
        error = last_error();
    if (error)
        std::remove(unfinished.c_str());
    return error;
}
