#pragma once

#include "host/core/ztcl_cmd.h"

#include <optional>
#include <span>
#include <string>
#include <vector>

/// The arguments of one call of a Tcl command.
class HOST_API ZTCL_ARGS {
public:
    /// Parses the words, of which the first is the command's name.
    ///
    /// Returns ZTCL_ERROR after making a message that begins with "ERROR:" the result of the host's
    /// interpreter. Otherwise returns ZTCL_OK, and `help` says whether the call only asked for the help,
    /// which has then been printed.
    int process_tcl_command_arguments(ZTCL_CMD const* command, bool* help, int argc,
                                      char const* const argv[]);

    /// Whether the option was given, whatever its kind.
    bool get_no_arg_option(int option) const { return find(option) != nullptr; }

    /// The option's text; empty when it was not given.
    std::string const& get_one_arg_option(int option) const;

    /// The same for a positional argument. 0 means the command's first one.
    std::string const& get_one_arg_pos_option(int option) const;

    /// The option's number, or 0. `ok`, when given, says whether there was one.
    unsigned get_uint_arg_option(int option, bool* ok = nullptr) const;

private:
    struct GIVEN {
        ZTCL_ARG_DEFINITION const* m_definition;
        std::string m_text;
    };

    /// What is wrong with the call, if anything.
    using COMPLAINT = std::optional<std::string>;

    COMPLAINT read_words(ZTCL_CMD const& command, std::span<char const* const> words, bool& help);
    COMPLAINT accept(ZTCL_CMD const& command, ZTCL_ARG_DEFINITION const& argument, char const* text);
    COMPLAINT check_completeness(ZTCL_CMD const& command) const;
    int count_given(int const* group) const;
    GIVEN const* find(int option) const;

    std::vector<GIVEN> m_given;
    std::string m_absent;
};
