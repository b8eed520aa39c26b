// The option words of the ::veltrix::device commands.
//
// All commands draw their options from one list of 32 names, so a name means the same to every command. A
// command accepts a name only if it is one of its own options, and otherwise any abbreviation that names one
// of its own options only.
#pragma once

#include "ddb/dev/dev_module.h"
#include "h/tcl_command_frame_sys.h"
#include "h/vtl_hash_sys.h"

struct ZTCL_ARG_DEFINITION;

enum DEV_AUTO_ARGUMENT_ENUM : int {
    /// A word that names no option.
    DEV_AUTO_ARGUMENT_UNRECOGNIZED = 0,
    DEV_AUTO_ARGUMENT_H = 1,
    DEV_AUTO_ARGUMENT_HELP = 2,
    DEV_AUTO_ARGUMENT_LONG_HELP = 3,
    DEV_AUTO_ARGUMENT_ALL = 4,
    DEV_AUTO_ARGUMENT_DEBUG = 5,
    DEV_AUTO_ARGUMENT_DEBUG_NAMES = 6,
    DEV_AUTO_ARGUMENT_DEFAULT_MAX = 7,
    DEV_AUTO_ARGUMENT_DEFAULT_MIN = 8,
    DEV_AUTO_ARGUMENT_DEFAULT_VOLTAGE = 9,
    DEV_AUTO_ARGUMENT_DEVICE = 10,
    DEV_AUTO_ARGUMENT_DEVICE_FOLDER = 11,
    DEV_AUTO_ARGUMENT_FAMILY = 12,
    DEV_AUTO_ARGUMENT_FAMILY1 = 13,
    DEV_AUTO_ARGUMENT_FAMILY2 = 14,
    DEV_AUTO_ARGUMENT_FAMILY_VARIANT = 15,
    DEV_AUTO_ARGUMENT_HC_LIBRARY_FAMILY = 16,
    DEV_AUTO_ARGUMENT_INCLUDE_HIDDEN = 17,
    DEV_AUTO_ARGUMENT_INCLUDE_NOT_INSTALLED = 18,
    DEV_AUTO_ARGUMENT_LIST_MAX = 19,
    DEV_AUTO_ARGUMENT_LIST_MIN = 20,
    DEV_AUTO_ARGUMENT_MIGRATION_FAMILIES = 21,
    DEV_AUTO_ARGUMENT_PACKAGE = 22,
    DEV_AUTO_ARGUMENT_PACKAGE_SUFFIX_STRING = 23,
    DEV_AUTO_ARGUMENT_PART = 24,
    DEV_AUTO_ARGUMENT_PIN_COUNT = 25,
    DEV_AUTO_ARGUMENT_POF_ID = 26,
    DEV_AUTO_ARGUMENT_POWER_MODEL_STATUS = 27,
    DEV_AUTO_ARGUMENT_POWER_SUPPLY = 28,
    DEV_AUTO_ARGUMENT_RESOURCE = 29,
    DEV_AUTO_ARGUMENT_SPEED_GRADE = 30,
    DEV_AUTO_ARGUMENT_TEMPERATURE_GRADE = 31,
    DEV_AUTO_ARGUMENT_TRAIT = 32,
    /// No word at all: a null or empty text.
    DEV_AUTO_ARGUMENT_NO_WORD = 33
};

using DEV_AUTO_HASH = VTL_HASH<char const*, int, VTL_CSTR_OPS>;

/// The 32 option names, each to its number.
class DEV_API DEV_AUTO_TRANSLATOR {
public:
    /// Made on first use; it lives until the process ends.
    static DEV_AUTO_TRANSLATOR& get_instance();

    /// By number; entry 0 is the empty text.
    static char const* const m_argument_enum_string_table[DEV_AUTO_ARGUMENT_NO_WORD];

    /// DEV_AUTO_ARGUMENT_NO_WORD for a null or empty text, the number of a name, else 0. Case matters.
    DEV_AUTO_ARGUMENT_ENUM get_argument_enum_by_string(char const* text) const;

    bool exists_argument_enum_by_string(char const* text) const;

    /// The name of 1 to 32. Any other number is a fatal internal error.
    char const* get_string_by_argument_enum(DEV_AUTO_ARGUMENT_ENUM argument) const;

    /// Enters the 32 names again.
    void init_argument_enum_by_string();

    /// Enters names[1] to names[count] with the numbers 1 to count. The table keeps the pointers.
    static void init_hash_from_table(DEV_AUTO_HASH& hash, char const* const* names, int count);

private:
    DEV_AUTO_TRANSLATOR();

    DEV_AUTO_HASH m_table;
};

/// The option words of one command: its own option names, the help options and their abbreviations.
class DEV_API DEV_AUTO_COMMAND_TRANSLATOR {
public:
    /// `arguments` is the command's table; its positional argument has no word.
    explicit DEV_AUTO_COMMAND_TRANSLATOR(ZTCL_ARG_DEFINITION const* arguments);

    /// What the word means to this command: the option that it names or abbreviates, 0 for none, and
    /// DEV_AUTO_ARGUMENT_NO_WORD for a null or empty word. At most two hash lookups.
    DEV_AUTO_ARGUMENT_ENUM get_argument_enum_by_string(char const* text) const;

    /// The abbreviations alone, with the same answers for no word and for none.
    DEV_AUTO_ARGUMENT_ENUM get_argument_enum_by_substring(char const* text) const;

    /// The number of abbreviations.
    unsigned prefix_count() const { return m_words.prefix_count(); }

private:
    TCL_COMMAND_WORDS<DEV_AUTO_ARGUMENT_NO_WORD> m_words;
};

extern "C" {
/// The shared table's answers, as DEV_AUTO_TRANSLATOR gives them.
DEV_API int dev_auto_get_argument_enum_by_string(char const* text);
DEV_API bool dev_auto_exists_argument_enum_by_string(char const* text);
DEV_API char const* dev_auto_get_string_by_argument_enum(int argument);
}
