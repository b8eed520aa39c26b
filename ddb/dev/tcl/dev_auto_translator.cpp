#include "ddb/dev/tcl/dev_auto_translator.h"

#include "host/core/ztcl_cmd.h"

#include <vector>

char const* const DEV_AUTO_TRANSLATOR::m_argument_enum_string_table[DEV_AUTO_ARGUMENT_NO_WORD] = {
    "",
    "h",
    "help",
    "long_help",
    "all",
    "debug",
    "debug_names",
    "default_max",
    "default_min",
    "default_voltage",
    "device",
    "device_folder",
    "family",
    "family1",
    "family2",
    "family_variant",
    "hc_library_family",
    "include_hidden",
    "include_not_installed",
    "list_max",
    "list_min",
    "migration_families",
    "package",
    "package_suffix_string",
    "part",
    "pin_count",
    "pof_id",
    "power_model_status",
    "power_supply",
    "resource",
    "speed_grade",
    "temperature_grade",
    "trait",
};

namespace {

constexpr int NAME_COUNT = DEV_AUTO_ARGUMENT_NO_WORD - 1;

bool is_no_word(char const* text) {
    return !text || !*text;
}

/// The help options, then the command's named options.
std::vector<TCL_OPTION_NAME> words_of(ZTCL_ARG_DEFINITION const* arguments) {
    std::vector<TCL_OPTION_NAME> words;
    for (int help = DEV_AUTO_ARGUMENT_H; help <= DEV_AUTO_ARGUMENT_LONG_HELP; ++help)
        words.push_back({DEV_AUTO_TRANSLATOR::m_argument_enum_string_table[help], help});
    for (; arguments && arguments->m_option != ZTCL_NO_OPTION; ++arguments) {
        if (!arguments->is_positional()) {
            words.push_back({dev_auto_get_string_by_argument_enum(arguments->m_option), arguments->m_option});
        }
    }
    return words;
}

} // namespace

DEV_AUTO_TRANSLATOR& DEV_AUTO_TRANSLATOR::get_instance() {
    static DEV_AUTO_TRANSLATOR instance;
    return instance;
}

DEV_AUTO_TRANSLATOR::DEV_AUTO_TRANSLATOR() {
    init_argument_enum_by_string();
}

void DEV_AUTO_TRANSLATOR::init_argument_enum_by_string() {
    init_hash_from_table(m_table, m_argument_enum_string_table, NAME_COUNT);
}

void DEV_AUTO_TRANSLATOR::init_hash_from_table(DEV_AUTO_HASH& hash, char const* const* names, int count) {
    for (int number = 1; number <= count; ++number)
        hash[names[number]] = number;
}

DEV_AUTO_ARGUMENT_ENUM DEV_AUTO_TRANSLATOR::get_argument_enum_by_string(char const* text) const {
    if (is_no_word(text))
        return DEV_AUTO_ARGUMENT_NO_WORD;
    auto const found = m_table.find(text);
    return static_cast<DEV_AUTO_ARGUMENT_ENUM>(found == m_table.end() ? 0 : found->second);
}

bool DEV_AUTO_TRANSLATOR::exists_argument_enum_by_string(char const* text) const {
    return text && m_table.contains(text);
}

char const* DEV_AUTO_TRANSLATOR::get_string_by_argument_enum(DEV_AUTO_ARGUMENT_ENUM argument) const {
    DEV_CHECK_MSG(argument >= 1 && argument <= NAME_COUNT,
                  "The calling function has passed an illegal DEV_AUTO_ARGUMENT_ENUM");
    return m_argument_enum_string_table[argument];
}

DEV_AUTO_COMMAND_TRANSLATOR::DEV_AUTO_COMMAND_TRANSLATOR(ZTCL_ARG_DEFINITION const* arguments)
    : m_prefixes(words_of(arguments)) {
    for (TCL_OPTION_NAME const& word : words_of(arguments))
        m_own_names.set(static_cast<std::size_t>(word.m_option));
}

DEV_AUTO_ARGUMENT_ENUM DEV_AUTO_COMMAND_TRANSLATOR::get_argument_enum_by_string(char const* text) const {
    DEV_AUTO_ARGUMENT_ENUM const named =
        DEV_AUTO_TRANSLATOR::get_instance().get_argument_enum_by_string(text);
    if (named != DEV_AUTO_ARGUMENT_NO_WORD && m_own_names.test(named))
        return named;
    return get_argument_enum_by_substring(text);
}

DEV_AUTO_ARGUMENT_ENUM DEV_AUTO_COMMAND_TRANSLATOR::get_argument_enum_by_substring(char const* text) const {
    if (is_no_word(text))
        return DEV_AUTO_ARGUMENT_NO_WORD;
    return static_cast<DEV_AUTO_ARGUMENT_ENUM>(m_prefixes.find(text, DEV_AUTO_ARGUMENT_UNRECOGNIZED));
}

int dev_auto_get_argument_enum_by_string(char const* text) {
    return DEV_AUTO_TRANSLATOR::get_instance().get_argument_enum_by_string(text);
}

bool dev_auto_exists_argument_enum_by_string(char const* text) {
    return DEV_AUTO_TRANSLATOR::get_instance().exists_argument_enum_by_string(text);
}

char const* dev_auto_get_string_by_argument_enum(int argument) {
    return DEV_AUTO_TRANSLATOR::get_instance().get_string_by_argument_enum(
        static_cast<DEV_AUTO_ARGUMENT_ENUM>(argument));
}
