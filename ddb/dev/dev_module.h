// What every file of the device library needs: its export mark, its checks and its debug log.
#pragma once

#include "host/core/mem_containers.h"
#include "host/core/msg.h"

#include <string>

#define DEV_API HOST_EXPORT
#define DEV_MODULE_TAG "DEV"

/// Fatal internal errors. The message is the condition's text, unless one is given.
#define DEV_CHECK(condition) MSG_CHECK_AS(DEV_MODULE_TAG, condition, #condition)
#define DEV_CHECK_MSG(condition, message) MSG_CHECK_AS(DEV_MODULE_TAG, condition, message)
#define DEV_FATAL(message) MSG_INTERNAL_ERROR::report(message, DEV_MODULE_TAG, __FILE__, __LINE__)

/// Writes one line to the library's debug log.
DEV_API void dev_msg_debug(char const* format, ...) HOST_PRINTF(1, 2);

/// The settings "dev_debug_migration", "dev_debug_family_info" and "dev_debug_path", as they were when the
/// library was loaded.
extern DEV_API bool S_DEV_DEBUG_MIGRATION;
extern DEV_API bool dev_debug_family_info;
extern DEV_API bool dev_debug_path;

/// The key under which the test state holds what the catalogue loader has read.
extern DEV_API std::string const DEV_FAMILY_INFO_FILE;
