#include "host/core/msg.h"

#include "host/core/gen_string.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace {

// Like all process-wide state of this layer it is never destroyed: exit handlers still use it.
MSG_DEBUG_SINK& debug_sink() {
    static auto& sink = *new MSG_DEBUG_SINK;
    return sink;
}

void print_error_line(std::string_view head, std::string_view text) {
    std::string line(head);
    line.append(text).push_back('\n');
    std::fwrite(line.data(), 1, line.size(), stderr);
}

} // namespace

void MSG_INTERNAL_ERROR::report(std::string_view message, char const* module_tag, char const* file,
                                int line) {
    std::fflush(nullptr);
    print_error_line(stl_sprintf("fatal internal error [%s] %s:%d: ", module_tag, file, line), message);
    std::fflush(stderr);
    std::_Exit(EXIT_STATUS);
}

void msg_local_vdebug(char const* module_tag, MSG_D_LEVEL, char const* format, va_list arguments) {
    if (auto const& sink = debug_sink())
        sink(module_tag, stl_vsprintf(format, arguments));
}

MSG_DEBUG_SINK msg_set_debug_sink(MSG_DEBUG_SINK sink) {
    return std::exchange(debug_sink(), std::move(sink));
}

void msg_debug_to_stderr(std::string_view module_tag, std::string_view text) {
    print_error_line(std::string(module_tag) + ": ", text);
}

void ERR_MSG_EXCEPTION::report() const {
    print_error_line("error: ", what());
}
