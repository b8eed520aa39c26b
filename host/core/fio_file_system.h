#pragma once

#include "host/core/host_api.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <system_error>

/// What a path names on disk, and whole files read and replaced.
class HOST_API FIO_FILE_SYSTEM {
public:
    enum STATUS { MISSING, REGULAR_FILE, DIRECTORY };

    /// Follows links. Whatever exists and is no folder counts as a regular file.
    static STATUS status(std::string const& path);

    /// True for folders too.
    static bool exists(std::string const& path) { return status(path) != MISSING; }

    /// The file's bytes; nothing when it cannot be read to its end.
    static std::optional<std::string> read_file(std::string const& path);

    /// Gives the file these contents, or leaves it as it was: they go to a neighbour first, which takes
    /// the file's name only when it is complete. A link keeps its place and its target is replaced; a
    /// device or a pipe is written into as it stands.
    static std::error_code replace_file(std::string const& path, std::string_view contents);
    /// The same for contents in pieces, which the file holds one after the other.
    static std::error_code replace_file(std::string const& path, std::span<std::string_view const> pieces);
};
