// The host's settings: "key = value" lines of INI files, whose sections mean nothing.
//
// The file named by the environment variable HOST_INI is read before the first use, which may be
// during a library's static initialisation.
#pragma once

#include "host/core/host_api.h"

#include <string>
#include <string_view>

/// "on", "true", "yes" and "1" are on; "off", "false", "no" and "0" are off, in any case. Any other value
/// is a fatal error, because a misspelt switch must not pass for "off".
HOST_API bool cfg_is_on(std::string_view key, bool default_value);

/// A value that is no decimal int is a fatal error.
HOST_API int cfg_get_int_value(std::string_view key, int default_value);

/// The empty text for an absent key.
HOST_API std::string cfg_get_value(std::string_view key);

/// Replaces the key's value. The empty value makes the key absent again.
HOST_API void cfg_set_value(std::string_view key, std::string_view value);

/// Adds a file's settings to the present ones. Throws ERR_MSG_EXCEPTION, naming the file and the line,
/// when it cannot be read or has a bad line.
HOST_API void cfg_read_ini_file(std::string const& path);
