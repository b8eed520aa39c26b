/*
 * Turns option words into numbers and back, on two levels. One shared table, filled when its only
 * instance is first asked for, knows the names of all commands. Each command's translator looks a
 * word up there first, then lets its own word set decide whether the number counts for that
 * command or the word is an abbreviation. The free functions at the end wrap the shared table as
 * plain callbacks.
 */
#include "ddb/dev/tcl/dev_auto_translator.h"

#include "host/core/ztcl_cmd.h"

// A name's position is its enum value: "device" is entry 10, as DEV_AUTO_ARGUMENT_DEVICE is. A new
// name must go to the same place in both. The bound rejects a surplus name, but a missing one
// leaves a null entry at the end.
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

// 33 - 1 = 32: the empty text at entry 0 is not a name.
constexpr int NAME_COUNT = DEV_AUTO_ARGUMENT_NO_WORD - 1;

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
    tcl_enter_option_names(hash, names, count);
}

DEV_AUTO_ARGUMENT_ENUM DEV_AUTO_TRANSLATOR::get_argument_enum_by_string(char const* text) const {
    return static_cast<DEV_AUTO_ARGUMENT_ENUM>(
        tcl_find_option_name(m_table, text, DEV_AUTO_ARGUMENT_NO_WORD));
}

// The null test comes first because the table hashes and compares its keys as C strings.
bool DEV_AUTO_TRANSLATOR::exists_argument_enum_by_string(char const* text) const {
    return text && m_table.contains(text);
}

char const* DEV_AUTO_TRANSLATOR::get_string_by_argument_enum(DEV_AUTO_ARGUMENT_ENUM argument) const {
    return tcl_option_name(m_argument_enum_string_table, NAME_COUNT, argument,
                           "The calling function has passed an illegal DEV_AUTO_ARGUMENT_ENUM");
}

// The argument table holds numbers, so the word set needs this callback to get the names.
DEV_AUTO_COMMAND_TRANSLATOR::DEV_AUTO_COMMAND_TRANSLATOR(ZTCL_ARG_DEFINITION const* arguments)
    : m_words(arguments, dev_auto_get_string_by_argument_enum) {}

DEV_AUTO_ARGUMENT_ENUM DEV_AUTO_COMMAND_TRANSLATOR::get_argument_enum_by_string(char const* text) const {
    return static_cast<DEV_AUTO_ARGUMENT_ENUM>(
        m_words.find(text, DEV_AUTO_TRANSLATOR::get_instance().get_argument_enum_by_string(text)));
}

DEV_AUTO_ARGUMENT_ENUM DEV_AUTO_COMMAND_TRANSLATOR::get_argument_enum_by_substring(char const* text) const {
    return static_cast<DEV_AUTO_ARGUMENT_ENUM>(m_words.find_abbreviation(text));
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
