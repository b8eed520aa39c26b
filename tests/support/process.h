#pragma once

#include <string>
#include <string_view>
#include <vector>

struct PROCESS_RESULT {
    /// The exit status, or 128 plus the signal that ended the process.
    int m_status;
    std::string m_output;
    std::string m_errors;
};

/// Runs a program to its end. `command` is the program, which is looked for in PATH, and its arguments;
/// `environment` holds "NAME=value" texts that are added to this process's.
PROCESS_RESULT run_process(std::vector<std::string> const& command, std::string_view input = "",
                           std::vector<std::string> const& environment = {});

/// Runs a Tcl script in a new shell, with these options before it.
PROCESS_RESULT run_hostsh(std::string_view script, std::vector<std::string> options = {});
