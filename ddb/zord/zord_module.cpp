/*
 * Passes printf-style arguments as one va_list to the host's debug log, under the library's tag.
 */
#include "ddb/zord/zord_module.h"

#include <cstdarg>

void zord_fdi_msg_debug(char const* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    msg_local_vdebug(ZORD_MODULE_TAG, MSG_D_NORMAL, format, arguments);
    va_end(arguments);
}
