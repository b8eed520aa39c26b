// The catalogue's lists: identifier names separated by blanks, as the text reader appends them.
//
// Two ways to read one. The explicit migration lists keep the record's order and repeats, and a name that is
// no value of the list's enumeration is a broken catalogue. The configuration-device lists and the text
// writer want the members: the values named, in enumeration order, each once, unknown names skipped. Both
// take whole names, so a name that merely ends another is no member.
#pragma once

#include "ddb/dev/dev_module.h"
#include "host/core/gen_string.h"
#include "host/names/names.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

/// Calls `take` with each blank-separated word of the text.
template <class TAKE>
void dev_for_each_name(std::string_view text, TAKE take) {
    std::size_t position = 0;
    while (position < text.size()) {
        std::size_t const begin = text.find_first_not_of(' ', position);
        if (begin == std::string_view::npos)
            return;
        std::size_t const end = std::min(text.find(' ', begin), text.size());
        take(text.substr(begin, end - begin));
        position = end;
    }
}

/// The messages of one explicit list. Each format has one %s: the bad name, or the whole text.
struct DEV_NAME_LIST_MESSAGES {
    std::string m_illegal_name;
    char const* m_out_of_range;
    std::string m_no_valid_name;
};

/// Empties `values`, then appends the value of each name in the text's order. True when it is not empty.
template <NAMED_ENUM ENUM>
bool dev_read_name_list(std::string const& text, std::vector<ENUM>* values,
                        DEV_NAME_LIST_MESSAGES const& messages) {
    std::vector<ENUM>().swap(*values);
    if (text.empty())
        return false;
    NAME_TABLE const& names = names_of(ENUM{});
    bool found_any = false;
    dev_for_each_name(text, [&](std::string_view name) {
        found_any = true;
        std::optional<int> const value = names.find(name);
        if (!value)
            DEV_FATAL(stl_sprintf(messages.m_illegal_name.c_str(), std::string(name).c_str()));
        DEV_CHECK_MSG(names.is_legal(*value), messages.m_out_of_range);
        values->push_back(ENUM(*value));
    });
    if (!found_any)
        DEV_FATAL(stl_sprintf(messages.m_no_valid_name.c_str(), text.c_str()));
    return !values->empty();
}

/// The values that the list names, ascending, each once; names that are no value are skipped.
inline std::vector<int> dev_list_member_numbers(NAME_TABLE const& names, std::string_view text) {
    std::vector<int> numbers;
    dev_for_each_name(text, [&](std::string_view name) {
        if (std::optional<int> const value = names.find(name))
            numbers.push_back(*value);
    });
    std::ranges::sort(numbers);
    auto const repeats = std::ranges::unique(numbers);
    numbers.erase(repeats.begin(), repeats.end());
    return numbers;
}

template <NAMED_ENUM ENUM>
std::vector<ENUM> dev_list_members(std::string_view text) {
    std::vector<ENUM> members;
    for (int const number : dev_list_member_numbers(names_of(ENUM{}), text))
        members.push_back(ENUM(number));
    return members;
}
