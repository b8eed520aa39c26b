#include "tests/support/tcl_session.h"

#include <gtest/gtest.h>
#include <tcl.h>

TCL_SESSION::TCL_SESSION() {
    Tcl_FindExecutable(nullptr);
    m_interp = Tcl_CreateInterp();
    ztcl_set_interpreter(m_interp);
    ztcl_set_print_sink([this](std::string_view line) { m_printed.append(line).push_back('\n'); });
}

TCL_SESSION::~TCL_SESSION() {
    ztcl_set_print_sink({});
    ztcl_set_interpreter(nullptr);
    Tcl_DeleteInterp(m_interp);
}

std::string TCL_SESSION::run(std::string_view script, int expected_code) {
    int const code = Tcl_EvalEx(m_interp, script.data(), static_cast<int>(script.size()), TCL_EVAL_GLOBAL);
    std::string result = Tcl_GetStringResult(m_interp);
    EXPECT_EQ(code, expected_code) << script << "\ngave: " << result;
    return result;
}
