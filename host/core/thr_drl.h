// Loading a library at run time, by name.
#pragma once

#include "host/core/host_api.h"

#include <string_view>

struct THR_DRL_LIBRARY;

/// Loads "name" or "name.dll" as "libname.so" from gen_get_library_path(). All its open names are bound at
/// once, and its exports serve the libraries loaded after it. Null on failure.
HOST_API THR_DRL_LIBRARY* thr_drl_load(std::string_view name);

/// The address of an exported C function. Null on failure.
HOST_API void* thr_drl_find_function(THR_DRL_LIBRARY* library, char const* name);

HOST_API bool thr_drl_unload(THR_DRL_LIBRARY* library);

/// Why the most recent failed call failed.
HOST_API char const* thr_drl_get_error();
