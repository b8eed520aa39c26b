/*
 * Forwards printf-style debug lines to the host's message log under this library's tag.
 */
#include "db/u2b2/config/u2b2_cfg_module.h"

#include <cstdarg>

void u2b2_cfg_msg_debug(char const* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    msg_local_vdebug(U2B2_CFG_MODULE_TAG, MSG_D_NORMAL, format, arguments);
    va_end(arguments);
}
