#include "host/core/gen_installation.h"

#include "host/core/msg.h"

#include <cstdlib>
#include <dlfcn.h>
#include <filesystem>

namespace {

/// Absolute, so that it survives a change of the working directory, and without a final separator.
std::string full_folder(std::filesystem::path const& folder) {
    std::string text = std::filesystem::absolute(folder.empty() ? "." : folder).lexically_normal().string();
    if (text.ends_with('/'))
        text.pop_back();
    return text;
}

std::string folder_from_environment(char const* variable, std::string const& otherwise) {
    char const* const value = std::getenv(variable);
    return value && *value ? full_folder(value) : otherwise;
}

std::string own_folder() {
    Dl_info info{};
    MSG_CHECK(dladdr(reinterpret_cast<void*>(&own_folder), &info) != 0);
    return full_folder(std::filesystem::path(info.dli_fname).parent_path());
}

struct INSTALLATION {
    std::string m_root = folder_from_environment("HOST_ROOT", full_folder(own_folder() + "/..")) + '/';
    std::string m_device_db = folder_from_environment("HOST_DEVICE_DB", "");
    std::string m_libraries = folder_from_environment("HOST_LIBRARY_DIR", own_folder());
    unsigned m_generation = 1;
    bool m_is_qt = false;
};

INSTALLATION& installation() {
    static auto& instance = *new INSTALLATION;
    return instance;
}

} // namespace

std::string const& gen_get_veltrix_path() {
    return installation().m_root;
}

void gen_set_veltrix_path(std::string_view folder) {
    installation().m_root = full_folder(folder) + '/';
    ++installation().m_generation;
}

unsigned gen_get_veltrix_path_generation() {
    return installation().m_generation;
}

std::string gen_get_device_db_fullpath() {
    auto const& chosen = installation().m_device_db;
    return chosen.empty() ? installation().m_root + "devices" : chosen;
}

void gen_set_device_db_fullpath(std::string_view folder) {
    installation().m_device_db = folder.empty() ? "" : full_folder(folder);
}

std::string const& gen_get_library_path() {
    return installation().m_libraries;
}

void gen_set_library_path(std::string_view folder) {
    installation().m_libraries = full_folder(folder);
}

bool gen_get_is_qt() {
    return installation().m_is_qt;
}

void gen_set_is_qt(bool is_qt) {
    installation().m_is_qt = is_qt;
}
