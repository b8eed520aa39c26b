// What every file of the mapping library needs: its export mark, its checks and its two debug logs.
#pragma once

#include "host/core/host_api.h"
#include "host/core/msg.h"

#define U2B2_CDB_API HOST_EXPORT
#define U2B2_CDB_MODULE_TAG "U2B2_CDB"

/// Fatal internal errors. The message is the condition's text, unless one is given.
#define U2B2_CDB_CHECK(condition) MSG_CHECK_AS(U2B2_CDB_MODULE_TAG, condition, #condition)
#define U2B2_CDB_CHECK_MSG(condition, message) MSG_CHECK_AS(U2B2_CDB_MODULE_TAG, condition, message)
#define U2B2_CDB_FATAL(message) MSG_INTERNAL_ERROR::report(message, U2B2_CDB_MODULE_TAG, __FILE__, __LINE__)

/// Writes one line to the library's debug log; the format is taken as it stands.
U2B2_CDB_API void u2b2_cdb_msg_debug(char const* format, ...) HOST_PRINTF(1, 2);

/// Writes one line of memory statistics (hash-table sizes and the like) through the memory tracker.
U2B2_CDB_API void u2b2_cdb_mem_msg_debug(char const* format, ...) HOST_PRINTF(1, 2);
