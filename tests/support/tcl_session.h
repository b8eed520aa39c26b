#pragma once

#include "host/core/ztcl_package.h"

#include <string>
#include <string_view>
#include <utility>

/// A real Tcl interpreter that is the host's for as long as the object lives.
class TCL_SESSION {
public:
    TCL_SESSION();
    ~TCL_SESSION();

    TCL_SESSION(TCL_SESSION const&) = delete;
    TCL_SESSION& operator=(TCL_SESSION const&) = delete;

    Tcl_Interp* interp() const { return m_interp; }

    /// The script's result. An error fails the test.
    std::string eval(std::string_view script) { return run(script, ZTCL_OK); }

    /// The script's error message. Success fails the test.
    std::string error_of(std::string_view script) { return run(script, ZTCL_ERROR); }

    /// What commands have printed since the last call, a line feed after each line.
    std::string take_printed() { return std::exchange(m_printed, {}); }

private:
    std::string run(std::string_view script, int expected_code);

    Tcl_Interp* m_interp;
    std::string m_printed;
};
