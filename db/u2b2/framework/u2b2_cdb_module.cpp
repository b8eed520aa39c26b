/*
 * Both functions pass their printf-style arguments on as a va_list under the library's tag, one to
 * the message log, the other to the memory tracker.
 */
#include "db/u2b2/framework/u2b2_cdb_module.h"

#include "host/core/mem_manager.h"

#include <cstdarg>

void u2b2_cdb_msg_debug(char const* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    msg_local_vdebug(U2B2_CDB_MODULE_TAG, MSG_D_NORMAL, format, arguments);
    va_end(arguments);
}

void u2b2_cdb_mem_msg_debug(char const* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    mem_msg_local_vdebug(U2B2_CDB_MODULE_TAG, format, arguments);
    va_end(arguments);
}
