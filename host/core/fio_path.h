#pragma once

#include "host/core/host_api.h"

#include <string>
#include <string_view>

/// A file's path as three pieces: folder, base name and extension.
///
/// It is text only: nothing here asks the file system, and a relative path stays relative.
class HOST_API FIO_PATH {
public:
    FIO_PATH() = default;

    /// Splits at the last separator and at the last dot after it. A dot that begins or ends the file name
    /// starts no extension. A text that ends in a separator is a folder alone.
    FIO_PATH(std::string const& path);
    FIO_PATH(char const* path) : FIO_PATH(std::string(path)) {}

    /// The folder as it was given, ending in a separator; empty when the path has none.
    std::string const& directory() const { return m_directory; }
    std::string const& basename() const { return m_basename; }
    /// Without its dot.
    std::string const& extension() const { return m_extension; }

    void set_directory(std::string_view directory);
    void set_basename(std::string_view basename) { m_basename = basename; }
    void set_extension(std::string_view extension) { m_extension = extension; }

    /// Base name and extension.
    std::string filename() const;
    /// Folder, base name and extension.
    std::string fullpath() const { return m_directory + filename(); }
    /// The folder part of fullpath().
    std::string const& full_directory() const { return m_directory; }

    bool has_directory() const { return !m_directory.empty(); }
    bool absolute() const { return m_directory.starts_with('/'); }

    /// Takes ".", "name/.." and doubled separators out of the folder.
    void become_simplified();

    bool operator==(FIO_PATH const& other) const { return fullpath() == other.fullpath(); }

private:
    std::string m_directory;
    std::string m_basename;
    std::string m_extension;
};
