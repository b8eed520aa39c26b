#include "host/core/thr_drl.h"

#include "host/core/gen_installation.h"
#include "host/core/msg.h"

#include <dlfcn.h>

namespace {

std::string& error_text() {
    static auto& text = *new std::string;
    return text;
}

bool succeeded(bool success) {
    if (!success) {
        char const* const reason = dlerror();
        error_text() = reason ? reason : "unknown loader error";
    }
    return success;
}

} // namespace

THR_DRL_LIBRARY* thr_drl_load(std::string_view name) {
    constexpr std::string_view other_systems_extension = ".dll";
    if (name.ends_with(other_systems_extension))
        name.remove_suffix(other_systems_extension.size());

    // A full path, because the address sanitizer's dlopen ignores the caller's RUNPATH.
    std::string const path = gen_get_library_path() + "/lib" + std::string(name) + ".so";
    void* const handle = dlopen(path.c_str(), RTLD_NOW | RTLD_GLOBAL);
    return succeeded(handle) ? static_cast<THR_DRL_LIBRARY*>(handle) : nullptr;
}

void* thr_drl_find_function(THR_DRL_LIBRARY* library, char const* name) {
    MSG_CHECK(library != nullptr);
    void* const function = dlsym(library, name);
    return succeeded(function) ? function : nullptr;
}

bool thr_drl_unload(THR_DRL_LIBRARY* library) {
    MSG_CHECK(library != nullptr);
    return succeeded(dlclose(library) == 0);
}

char const* thr_drl_get_error() {
    return error_text().c_str();
}
