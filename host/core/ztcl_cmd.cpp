#include "host/core/ztcl_cmd.h"

#include "host/core/ztcl_package.h"

#include <fmt/core.h>

#include <algorithm>
#include <sstream>

namespace {

constexpr std::string_view HELP_OPTIONS = "-h, -help, -long_help";

std::span<ZTCL_ARG_DEFINITION const> rows_of(ZTCL_ARG_DEFINITION const* table) {
    std::size_t count = 0;
    while (table && table[count].m_option != ZTCL_NO_OPTION)
        ++count;
    return {table, count};
}

void print_paragraph(char const* text) {
    if (!text)
        return;
    ztcl_print_msg("");
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
        ztcl_print_msg(line);
}

} // namespace

ZTCL_CMD::ZTCL_CMD(ZTCL_CMD_DEFINITION const* definition)
    : m_definition(*definition), m_arguments(rows_of(definition->m_arguments)) {}

std::string ZTCL_CMD::spelling(ZTCL_ARG_DEFINITION const& argument) const {
    std::string const name = m_definition.m_option_name(argument.m_option);
    return argument.is_positional() ? "<" + name + ">" : "-" + name;
}

std::string ZTCL_CMD::spelling(int const* group) const {
    std::string text;
    for (; *group != ZTCL_NO_OPTION; ++group)
        text.append(text.empty() ? "-" : ", -").append(m_definition.m_option_name(*group));
    return text;
}

std::string ZTCL_CMD::synopsis(ZTCL_ARG_DEFINITION const& argument) const {
    if (argument.is_positional() || argument.m_kind == ZTCL_FLAG)
        return spelling(argument);
    return spelling(argument) + (argument.m_kind == ZTCL_UNSIGNED ? " <number>" : " <text>");
}

void ZTCL_CMD::print_help(bool long_help) const {
    std::string usage = std::string("Usage: ") + m_definition.m_name;
    std::size_t width = HELP_OPTIONS.size();
    for (auto const& argument : m_arguments) {
        std::string const text = synopsis(argument);
        usage += argument.is_optional() ? " [" + text + "]" : " " + text;
        width = std::max(width, text.size());
    }
    ztcl_print_msg(usage);
    print_paragraph(m_definition.m_summary);

    auto const print_option = [&](std::string_view option, char const* help) {
        ztcl_print_msg(help ? fmt::format("  {:{}}  {}", option, width, help) : fmt::format("  {}", option));
    };
    ztcl_print_msg("");
    for (auto const& argument : m_arguments)
        print_option(synopsis(argument), argument.m_help);
    print_option(HELP_OPTIONS, "This help; the long one says more.");

    for (auto group = m_definition.m_exclusive; group && *group; ++group)
        ztcl_print_msg("Give at most one of " + spelling(*group) + ".");
    for (auto group = m_definition.m_require_one_of; group && *group; ++group)
        ztcl_print_msg("Give at least one of " + spelling(*group) + ".");
    if (long_help)
        print_paragraph(m_definition.m_details);
}
