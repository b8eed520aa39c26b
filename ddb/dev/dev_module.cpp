#include "ddb/dev/dev_module.h"

void dev_msg_debug(char const* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    msg_local_vdebug(DEV_MODULE_TAG, MSG_D_NORMAL, format, arguments);
    va_end(arguments);
}
