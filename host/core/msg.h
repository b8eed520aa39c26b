// Fatal internal errors, the debug log and the product's general exception.
#pragma once

#include "host/core/host_api.h"

#include <cstdarg>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

class HOST_API MSG_INTERNAL_ERROR {
public:
    static constexpr int EXIT_STATUS = 3;

    /// Prints the error to standard error and ends the process with EXIT_STATUS. It neither throws nor
    /// runs exit handlers: destructors call it, and the state that the handlers would touch is suspect.
    [[noreturn, gnu::cold]] static void report(std::string_view message, char const* module_tag,
                                               char const* file, int line);
};

/// Each library builds its own check macros on this one. `message` is evaluated only on failure.
#define MSG_CHECK_AS(module_tag, condition, message) \
    ((condition) ? void() : MSG_INTERNAL_ERROR::report(message, module_tag, __FILE__, __LINE__))

/// The checks of the host layer and of shared headers.
#define MSG_CHECK(condition) MSG_CHECK_AS(MSG_MODULE_TAG, condition, #condition)
#define MSG_CHECK_MSG(condition, message) MSG_CHECK_AS(MSG_MODULE_TAG, condition, message)
#define MSG_FATAL(message) MSG_INTERNAL_ERROR::report(message, MSG_MODULE_TAG, __FILE__, __LINE__)

/// How much detail a debug line is. The libraries all log at MSG_D_NORMAL.
enum MSG_D_LEVEL : int { MSG_D_BRIEF = 1, MSG_D_NORMAL = 2, MSG_D_VERBOSE = 3 };

/// Hands one line of any length to the debug sink. Without a sink nothing is even formatted.
HOST_API void msg_local_vdebug(char const* module_tag, MSG_D_LEVEL level, char const* format,
                               va_list arguments);

using MSG_DEBUG_SINK = std::function<void(std::string_view module_tag, std::string_view text)>;

/// Sends the debug log to `sink`, or nowhere when that is empty. Returns the sink that it replaces.
HOST_API MSG_DEBUG_SINK msg_set_debug_sink(MSG_DEBUG_SINK sink);

/// The sink that prints "TAG: text" lines to standard error.
HOST_API void msg_debug_to_stderr(std::string_view module_tag, std::string_view text);

/// A failure that a caller may survive.
class HOST_API ERR_MSG_EXCEPTION : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;

    /// Tells the user, on standard error.
    virtual void report() const;
};
