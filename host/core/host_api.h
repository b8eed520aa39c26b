// Symbols are hidden unless they are exported on purpose, with a macro named after their library.
#pragma once

#define HOST_EXPORT __attribute__((visibility("default")))

/// Exported by the host layer.
#define HOST_API HOST_EXPORT

/// Has the compiler check a printf-style format. Positions count from 1, `this` included.
#define HOST_PRINTF(format_position, first_argument) \
    __attribute__((format(printf, format_position, first_argument)))

/// The tag of the library being compiled; its build defines it. Code in shared headers reports its
/// errors and books its memory under this tag, that is, in the name of whichever library holds it.
#ifndef MSG_MODULE_TAG
#define MSG_MODULE_TAG "HOST"
#endif
