// What every file of the configuration library needs: its export mark, its checks and its debug log.
#pragma once

#include "host/core/host_api.h"
#include "host/core/msg.h"

#define U2B2_CFG_API HOST_EXPORT
#define U2B2_CFG_MODULE_TAG "U2B2_CFG"

/// Fatal internal errors. The message is the condition's text, unless one is given.
#define U2B2_CFG_CHECK(condition) MSG_CHECK_AS(U2B2_CFG_MODULE_TAG, condition, #condition)
#define U2B2_CFG_CHECK_MSG(condition, message) MSG_CHECK_AS(U2B2_CFG_MODULE_TAG, condition, message)

/// Writes one line to the library's debug log.
U2B2_CFG_API void u2b2_cfg_msg_debug(char const* format, ...) HOST_PRINTF(1, 2);
