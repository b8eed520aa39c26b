#include "host/core/fio_path.h"

#include <filesystem>

FIO_PATH::FIO_PATH(std::string const& path) {
    auto const separator = path.rfind('/');
    auto const name_start = separator == std::string::npos ? 0 : separator + 1;
    m_directory = path.substr(0, name_start);
    m_basename = path.substr(name_start);

    auto const dot = m_basename.rfind('.');
    if (dot != std::string::npos && dot != 0 && dot + 1 != m_basename.size()) {
        m_extension = m_basename.substr(dot + 1);
        m_basename.resize(dot);
    }
}

void FIO_PATH::set_directory(std::string_view directory) {
    m_directory = directory;
    if (!m_directory.empty() && !m_directory.ends_with('/'))
        m_directory += '/';
}

std::string FIO_PATH::filename() const {
    return m_extension.empty() ? m_basename : m_basename + '.' + m_extension;
}

void FIO_PATH::become_simplified() {
    std::string const simple = std::filesystem::path(m_directory).lexically_normal().string();
    set_directory(simple == "." ? "" : simple);
}
