#include "tests/support/files.h"

#include "host/core/fio_file_system.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace fs = std::filesystem;

std::string source_path(std::string_view relative) {
    return std::string(SOURCE_FOLDER "/").append(relative);
}

std::string build_path(std::string_view relative) {
    return std::string(BUILD_FOLDER "/").append(relative);
}

std::string write_file(std::string const& path, std::string_view contents) {
    fs::create_directories(fs::absolute(path).parent_path());
    if (!(std::ofstream(path, std::ios::binary) << contents << std::flush))
        throw std::runtime_error("Cannot write " + path);
    return path;
}

std::string read_file(std::string const& path) {
    if (auto contents = FIO_FILE_SYSTEM::read_file(path))
        return std::move(*contents);
    throw std::runtime_error("Cannot read " + path);
}

TEMPORARY_FOLDER::TEMPORARY_FOLDER() : m_path(fs::temp_directory_path() / "chipcat-XXXXXX") {
    if (!mkdtemp(m_path.data()))
        throw std::runtime_error("Cannot create " + m_path);
    fs::current_path(m_path);
}

TEMPORARY_FOLDER::~TEMPORARY_FOLDER() {
    std::error_code ignored;
    fs::current_path(m_previous, ignored);
    fs::remove_all(m_path, ignored);
}
