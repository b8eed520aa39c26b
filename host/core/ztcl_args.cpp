#include "host/core/ztcl_args.h"

#include "host/core/msg.h"
#include "host/core/ztcl_package.h"

#include <algorithm>
#include <charconv>

namespace {

std::optional<unsigned> parse_unsigned(std::string_view text) {
    unsigned number = 0;
    auto const [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    return error == std::errc() && end == text.data() + text.size() ? std::optional(number) : std::nullopt;
}

template <class TEST>
ZTCL_ARG_DEFINITION const* first_argument(ZTCL_CMD const& command, TEST test) {
    auto const arguments = command.arguments();
    auto const found = std::ranges::find_if(arguments, test);
    return found == arguments.end() ? nullptr : &*found;
}

} // namespace

int ZTCL_ARGS::process_tcl_command_arguments(ZTCL_CMD const* command, bool* help, int argc,
                                             char const* const argv[]) {
    MSG_CHECK(command && help && argc >= 1);
    m_given.clear();
    *help = false;

    COMPLAINT complaint = read_words(*command, {argv + 1, argv + argc}, *help);
    if (!complaint && !*help)
        complaint = check_completeness(*command);
    if (!complaint)
        return ZTCL_OK;

    MSG_CHECK_MSG(ztcl_get_interpreter(), "A Tcl command ran without an interpreter: " + *complaint);
    return ztcl_error_msg(ztcl_get_interpreter(), "ERROR: %s. See \"%s -help\".", complaint->c_str(),
                          command->definition().m_name);
}

ZTCL_ARGS::COMPLAINT ZTCL_ARGS::read_words(ZTCL_CMD const& command, std::span<char const* const> words,
                                           bool& help) {
    for (auto word = words.begin(); word != words.end(); ++word) {
        ZTCL_ARG_DEFINITION const* argument = nullptr;
        if (**word != '-') {
            argument = first_argument(command,
                                      [&](auto& row) { return row.is_positional() && !find(row.m_option); });
            if (!argument)
                return "Unexpected argument \"" + std::string(*word) + "\"";
        } else {
            int const option = command.definition().m_option_of_word(*word + 1);
            if (option >= ZTCL_OPTION_H && option <= ZTCL_OPTION_LONG_HELP) {
                command.print_help(option == ZTCL_OPTION_LONG_HELP);
                help = true;
                return std::nullopt;
            }
            argument = first_argument(
                command, [&](auto& row) { return !row.is_positional() && row.m_option == option; });
            if (!argument)
                return "Unknown or ambiguous option " + std::string(*word);
            if (argument->m_kind != ZTCL_FLAG && ++word == words.end())
                return "Option " + command.spelling(*argument) + " needs a value";
        }
        if (COMPLAINT complaint = accept(command, *argument, argument->m_kind == ZTCL_FLAG ? "" : *word))
            return complaint;
    }
    return std::nullopt;
}

ZTCL_ARGS::COMPLAINT ZTCL_ARGS::accept(ZTCL_CMD const& command, ZTCL_ARG_DEFINITION const& argument,
                                       char const* text) {
    if (find(argument.m_option))
        return "Option " + command.spelling(argument) + " is given twice";
    if (argument.m_kind == ZTCL_UNSIGNED && !parse_unsigned(text))
        return command.spelling(argument) + " takes an unsigned number, not \"" + text + "\"";
    m_given.push_back({&argument, text});
    return std::nullopt;
}

ZTCL_ARGS::COMPLAINT ZTCL_ARGS::check_completeness(ZTCL_CMD const& command) const {
    for (auto const& argument : command.arguments()) {
        if (!argument.is_optional() && !find(argument.m_option))
            return "Missing " + command.spelling(argument);
    }
    for (auto group = command.definition().m_exclusive; group && *group; ++group) {
        if (count_given(*group) > 1)
            return "Give only one of " + command.spelling(*group);
    }
    for (auto group = command.definition().m_require_one_of; group && *group; ++group) {
        if (count_given(*group) == 0)
            return "Give one of " + command.spelling(*group);
    }
    return std::nullopt;
}

int ZTCL_ARGS::count_given(int const* group) const {
    int count = 0;
    for (; *group != ZTCL_NO_OPTION; ++group)
        count += get_no_arg_option(*group);
    return count;
}

ZTCL_ARGS::GIVEN const* ZTCL_ARGS::find(int option) const {
    auto const found =
        std::ranges::find(m_given, option, [](GIVEN const& given) { return given.m_definition->m_option; });
    return found == m_given.end() ? nullptr : &*found;
}

std::string const& ZTCL_ARGS::get_one_arg_option(int option) const {
    GIVEN const* const given = find(option);
    return given ? given->m_text : m_absent;
}

std::string const& ZTCL_ARGS::get_one_arg_pos_option(int option) const {
    for (auto const& [definition, text] : m_given) {
        if (definition->is_positional() && (option == ZTCL_NO_OPTION || option == definition->m_option))
            return text;
    }
    return m_absent;
}

unsigned ZTCL_ARGS::get_uint_arg_option(int option, bool* ok) const {
    auto const number = parse_unsigned(get_one_arg_option(option));
    if (ok)
        *ok = number.has_value();
    return number.value_or(0);
}
