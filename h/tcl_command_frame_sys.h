// What every Tcl package of our libraries does the same way around its own commands: the package-wide
// table of option names, the words that one command accepts, the command objects built on first use and
// the frame of a handler. Entering and leaving the host's interpreter is in tcl_package_setup_sys.h.
//
// Each package keeps its own names, numbers, messages and exported functions; these are the steps that
// they share, written once so that the packages cannot drift apart. The checks here report under the tag of
// the library that compiles them, as every shared header does.
#pragma once

#include "h/tcl_option_prefixes_sys.h"
#include "host/core/mem_manager.h"
#include "host/core/msg.h"
#include "host/core/ztcl_args.h"
#include "host/core/ztcl_cmd.h"
#include "host/core/ztcl_package.h"

#include <array>
#include <bitset>
#include <cstddef>
#include <new>
#include <vector>

// A package's option names are numbered from 1; 0 is a word that names no option, and the number after the
// last name stands for no word at all (a null or empty text).

/// Whether the text is no word at all.
inline bool tcl_is_no_word(char const* text) {
    return !text || !*text;
}

/// Enters names[1] to names[count] with the numbers 1 to count. The hash keeps the pointers.
template <class HASH>
void tcl_enter_option_names(HASH& hash, char const* const* names, int count) {
    for (int number = 1; number <= count; ++number)
        hash[names[number]] = number;
}

/// `no_word` for a null or empty text, the number of a name, else 0. Case matters.
template <class HASH>
int tcl_find_option_name(HASH const& hash, char const* text, int no_word) {
    if (tcl_is_no_word(text))
        return no_word;
    auto const found = hash.find(text);
    return found == hash.end() ? 0 : found->second;
}

/// names[number] for a number from 1 to count; any other number is a fatal internal error with `illegal`.
inline char const* tcl_option_name(char const* const* names, int count, int number, char const* illegal) {
    MSG_CHECK_MSG(number >= 1 && number <= count, illegal);
    return names[number];
}

/// The option words of one command: the three help options (numbers 1 to 3 in every package) and the named
/// arguments of its table, each accepted in full, and their abbreviations. NO_WORD is the package's number
/// for no word, one past its last name.
template <int NO_WORD>
class TCL_COMMAND_WORDS {
public:
    /// `arguments` is the command's table, whose positional arguments have no word; `name_of` gives the
    /// package's name of a number, and the names must outlive the words.
    TCL_COMMAND_WORDS(ZTCL_ARG_DEFINITION const* arguments, char const* (*name_of)(int))
        : m_prefixes(words_of(arguments, name_of)) {
        for (TCL_OPTION_NAME const& word : words_of(arguments, name_of))
            m_own.set(static_cast<std::size_t>(word.m_option));
    }

    /// What the word means to this command, given `named`, the package's number for the whole word: that
    /// number when it is one of the command's own, else what the word abbreviates (0 for none), and NO_WORD
    /// for a null or empty word.
    int find(char const* text, int named) const {
        if (named != NO_WORD && m_own.test(static_cast<std::size_t>(named)))
            return named;
        return find_abbreviation(text);
    }

    /// The abbreviations alone, with the same answers for no word and for none.
    int find_abbreviation(char const* text) const {
        if (tcl_is_no_word(text))
            return NO_WORD;
        return m_prefixes.find(text, 0);
    }

    /// The number of abbreviations.
    unsigned prefix_count() const { return m_prefixes.size(); }

private:
    static constexpr int FIRST_HELP = 1;
    static constexpr int LAST_HELP = 3;

    /// The help options, then the command's named arguments.
    static std::vector<TCL_OPTION_NAME> words_of(ZTCL_ARG_DEFINITION const* arguments,
                                                 char const* (*name_of)(int)) {
        std::vector<TCL_OPTION_NAME> words;
        for (int help = FIRST_HELP; help <= LAST_HELP; ++help)
            words.push_back({name_of(help), help});
        for (; arguments && arguments->m_option != ZTCL_NO_OPTION; ++arguments) {
            if (!arguments->is_positional())
                words.push_back({name_of(arguments->m_option), arguments->m_option});
        }
        return words;
    }

    std::bitset<NO_WORD> m_own;
    TCL_OPTION_PREFIXES m_prefixes;
};

/// A package's command objects, one slot for each command, each built the first time it is asked for and
/// kept until the slots go. The caller checks the slot.
template <std::size_t COUNT>
class TCL_COMMAND_SLOTS {
public:
    TCL_COMMAND_SLOTS() = default;
    TCL_COMMAND_SLOTS(TCL_COMMAND_SLOTS const&) = delete;
    TCL_COMMAND_SLOTS& operator=(TCL_COMMAND_SLOTS const&) = delete;

    ~TCL_COMMAND_SLOTS() {
        for (ZTCL_CMD*& command : m_commands) {
            if (command) {
                command->~ZTCL_CMD();
                mem_delete_wrapper(command);
                command = nullptr;
            }
        }
    }

    /// The slot's command, built from the definition when the slot is empty.
    ZTCL_CMD* get(int slot, ZTCL_CMD_DEFINITION const* definition) {
        ZTCL_CMD*& command = m_commands[static_cast<std::size_t>(slot)];
        if (!command)
            command =
                new (mem_new_wrapper(sizeof(ZTCL_CMD), mem_this_module(), __FILE__)) ZTCL_CMD(definition);
        return command;
    }

private:
    std::array<ZTCL_CMD*, COUNT> m_commands{};
};

/// The parse step of every command: parses the words with the command that `command_of()` gives. A null
/// `args` is a fatal internal error.
template <class COMMAND_OF>
int tcl_parse_command(COMMAND_OF command_of, ZTCL_ARGS* args, bool* help, int argc,
                      char const* const argv[]) {
    MSG_CHECK_MSG(args != nullptr, "args != 0");
    ZTCL_CMD* const command = command_of();
    return args->process_tcl_command_arguments(command, help, argc, argv);
}

/// The frame of every handler: parses with `parse`, returns the parser's answer when it is an error or when
/// only help was asked for, and else runs the body.
template <class PARSE, class BODY>
int tcl_run_command(PARSE parse, BODY body, Tcl_Interp* interp, int argc, char const* argv[]) {
    ZTCL_ARGS args;
    bool help = false;
    if (int const parsed = parse(&args, &help, argc, argv); parsed != ZTCL_OK || help)
        return parsed;
    return body(interp, args);
}
