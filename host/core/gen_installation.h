// Where the product is installed, and what kind of host is running.
//
// A program that links the libraries has their initialisers run before its main function, so the
// folders can also be named in the environment: HOST_ROOT, HOST_DEVICE_DB and HOST_LIBRARY_DIR.
#pragma once

#include "host/core/host_api.h"

#include <string>
#include <string_view>

/// The installation root, ending in a separator. By default the folder above this library's.
HOST_API std::string const& gen_get_veltrix_path();
HOST_API void gen_set_veltrix_path(std::string_view folder);

/// Changes whenever the installation root is set, so that what was read from it can be read again.
HOST_API unsigned gen_get_veltrix_path_generation();

/// The device-database root, without a final separator. By default "devices" in the installation root;
/// setting the empty text returns to that.
HOST_API std::string gen_get_device_db_fullpath();
HOST_API void gen_set_device_db_fullpath(std::string_view folder);

/// Where libraries loaded by name are found, without a final separator. By default this library's folder.
HOST_API std::string const& gen_get_library_path();
HOST_API void gen_set_library_path(std::string_view folder);

/// Whether the host is the graphical one, which outlives the libraries that it loads.
HOST_API bool gen_get_is_qt();
HOST_API void gen_set_is_qt(bool is_qt);
