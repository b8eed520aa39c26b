// Files for tests and benchmarks. Failures throw.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

/// A file of the repository, by its path from the root.
std::string source_path(std::string_view relative);

/// A file of the build folder, such as "bin/hostsh" or "sample/devices".
std::string build_path(std::string_view relative);

/// Creates the folders too. Returns the path.
std::string write_file(std::string const& path, std::string_view contents);
std::string read_file(std::string const& path);

/// A new, empty folder that is the working directory for as long as the object lives.
class TEMPORARY_FOLDER {
public:
    TEMPORARY_FOLDER();
    ~TEMPORARY_FOLDER();

    TEMPORARY_FOLDER(TEMPORARY_FOLDER const&) = delete;
    TEMPORARY_FOLDER& operator=(TEMPORARY_FOLDER const&) = delete;

private:
    std::filesystem::path m_previous = std::filesystem::current_path();
    std::string m_path;
};
