// The description of a Tcl command's options, from which both its parser and its help are made.
#pragma once

#include "host/core/host_api.h"

#include <span>
#include <string>

/// A package numbers its options. These numbers mean the same in every package, and every command has them.
enum ZTCL_HELP_OPTION : int {
    ZTCL_NO_OPTION = 0,
    ZTCL_OPTION_H = 1,
    ZTCL_OPTION_HELP = 2,
    ZTCL_OPTION_LONG_HELP = 3
};

enum ZTCL_VALUE_KIND : int { ZTCL_FLAG = 0, ZTCL_TEXT = 1, ZTCL_UNSIGNED = 4 };

/// Bits. An argument without any is a named option that must be given.
enum ZTCL_ARG_FLAGS : unsigned { ZTCL_REQUIRED = 0, ZTCL_POSITIONAL = 0x1, ZTCL_OPTIONAL = 0x100 };

/// One row of a command's argument table. A row with ZTCL_NO_OPTION ends the table.
struct ZTCL_ARG_DEFINITION {
    int m_option = ZTCL_NO_OPTION;
    ZTCL_VALUE_KIND m_kind = ZTCL_FLAG;
    unsigned m_flags = ZTCL_REQUIRED;
    char const* m_help = nullptr;

    constexpr bool is_positional() const { return m_flags & ZTCL_POSITIONAL; }
    constexpr bool is_optional() const { return m_flags & ZTCL_OPTIONAL; }
};

/// A null-ended list of groups, each a list of options ended by ZTCL_NO_OPTION.
using ZTCL_OPTION_GROUPS = int const* const*;

struct ZTCL_CMD_DEFINITION {
    char const* m_package;
    char const* m_name;
    /// An option's full name, without the dash.
    char const* (*m_option_name)(int option);
    /// The option that a word, without its dash, means to this command.
    int (*m_option_of_word)(char const* word);
    /// One line that says what the command does, and the text that the long help adds. Either may be null.
    char const* m_summary;
    char const* m_details;
    ZTCL_ARG_DEFINITION const* m_arguments;
    /// At most one option of each of these groups may be given.
    ZTCL_OPTION_GROUPS m_exclusive = nullptr;
    /// At least one option of each of these must be.
    ZTCL_OPTION_GROUPS m_require_one_of = nullptr;
};

/// A command, ready for parsing. It borrows its definition.
class HOST_API ZTCL_CMD {
public:
    explicit ZTCL_CMD(ZTCL_CMD_DEFINITION const* definition);

    ZTCL_CMD_DEFINITION const& definition() const { return m_definition; }
    std::span<ZTCL_ARG_DEFINITION const> arguments() const { return m_arguments; }

    /// "-family" for a named option, "<family>" for a positional argument.
    std::string spelling(ZTCL_ARG_DEFINITION const& argument) const;

    /// The options of a group, as "-a, -b, -c".
    std::string spelling(int const* group) const;

    /// Prints the usage line and the options; the long help adds the details.
    void print_help(bool long_help) const;

private:
    std::string synopsis(ZTCL_ARG_DEFINITION const& argument) const;

    ZTCL_CMD_DEFINITION const& m_definition;
    std::span<ZTCL_ARG_DEFINITION const> m_arguments;
};
