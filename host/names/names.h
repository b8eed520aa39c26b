// How an enumeration gets its names, and the translators that all enumerations share.
//
// Stored files fix the number of every value, so each number is written once, in a list of rows that makes
// both the C++ enumeration and its NAME_TABLE:
//
//     #define DEV_COLOUR_ROWS(ROW) ROW(DEV_COLOUR_RED, 1, .user = "Red") ROW(DEV_COLOUR_BLUE, 4)
//
//     DSTR_ENUM(DEV_COLOUR_ENUM, dev_colour_enum, DEV_COLOUR_ROWS, .first = 1, .last = 9, .unknown = 0,
//               .prefix = "DEV_COLOUR_", .unnamed = "COLOUR_")
//
// A row's further arguments are members of NAME_ROW; those of DSTR_ENUM are members of NAME_RULES. Only the
// values that something uses need a row. Every header of tables is included by names_definitions.cpp, which
// builds and thereby checks them all when the host starts.
#pragma once

#include "host/names/name_table.h"

#include <concepts>
#include <optional>
#include <string>
#include <string_view>

/// A type whose values have names: there is a `names_of(value)`, which looks only at the type.
template <class ENUM>
concept NAMED_ENUM = requires(ENUM value) {
    { names_of(value) } -> std::same_as<NAME_TABLE const&>;
};

/// The legal value with that identifier or user text.
template <NAMED_ENUM ENUM>
std::optional<ENUM> names_find(std::string_view name) {
    auto const number = names_of(ENUM{}).find(name);
    return number ? std::optional(static_cast<ENUM>(*number)) : std::nullopt;
}

/// The identifier, as data files and scripts spell it.
template <NAMED_ENUM ENUM>
char const* dstr_get_debug_string(ENUM value) {
    return names_of(value).identifier(static_cast<int>(value));
}

/// The text shown to users.
template <NAMED_ENUM ENUM>
char const* dstr_get_user_string(ENUM value) {
    return names_of(value).user_text(static_cast<int>(value));
}

template <NAMED_ENUM ENUM>
char const* astr_get_debug_string(ENUM value) {
    return dstr_get_debug_string(value);
}

template <NAMED_ENUM ENUM>
char const* astr_get_user_string(ENUM value) {
    return dstr_get_user_string(value);
}

// The names of the values that a key of a typed record holds. The forms without a place are for single
// values, those with a position for lists, and those with row and column for tables.

template <NAMED_ENUM KEY>
std::optional<int> astr_find_enum_data(KEY key, int row, int column, std::string_view name) {
    NAME_TABLE const* const values = names_of(key).values(key, row, column);
    return values ? values->find(name) : std::nullopt;
}

template <NAMED_ENUM KEY>
bool astr_exists_enum_data_by_string(KEY key, int row, int column, std::string_view name) {
    return astr_find_enum_data(key, row, column, name).has_value();
}

template <NAMED_ENUM KEY>
bool astr_exists_enum_data_by_string(KEY key, int position, std::string_view name) {
    return astr_exists_enum_data_by_string(key, 0, position, name);
}

template <NAMED_ENUM KEY>
bool astr_exists_enum_data_by_string(KEY key, std::string_view name) {
    return astr_exists_enum_data_by_string(key, 0, 0, name);
}

/// -1 for a name that the key does not know.
template <NAMED_ENUM KEY>
int astr_get_enum_data_by_string(KEY key, int row, int column, std::string_view name) {
    return astr_find_enum_data(key, row, column, name).value_or(-1);
}

template <NAMED_ENUM KEY>
int astr_get_enum_data_by_string(KEY key, int position, std::string_view name) {
    return astr_get_enum_data_by_string(key, 0, position, name);
}

template <NAMED_ENUM KEY>
int astr_get_enum_data_by_string(KEY key, std::string_view name) {
    return astr_get_enum_data_by_string(key, 0, 0, name);
}

/// The empty text for a value without a name.
template <NAMED_ENUM KEY>
void astr_get_enum_data_debug_string(KEY key, int row, int column, int value, std::string* name) {
    NAME_TABLE const* const values = names_of(key).values(key, row, column);
    *name = values && values->is_legal(value) ? values->identifier(value) : "";
}

template <NAMED_ENUM KEY>
void astr_get_enum_data_debug_string(KEY key, int position, int value, std::string* name) {
    astr_get_enum_data_debug_string(key, 0, position, value, name);
}

/// Unlike the other forms, the decimal number for a value without a name.
template <NAMED_ENUM KEY>
void astr_get_enum_data_debug_string(KEY key, int value, std::string* name) {
    astr_get_enum_data_debug_string(key, 0, 0, value, name);
    if (name->empty())
        *name = std::to_string(value);
}

/// The kind of value that the key holds, as its row says (`.value_type = GEN_TYPE_INT`).
template <NAMED_ENUM KEY>
GEN_TYPE astr_get_enum_value_type(KEY key) {
    return names_of(key).value_type(static_cast<int>(key));
}

/// For a key's row, as `.values = values_are<ENUM>`: every value of the key is one of ENUM.
template <NAMED_ENUM ENUM>
NAME_TABLE const* values_are(int /*row*/, int /*column*/) {
    return &names_of(ENUM{});
}

/// The same, column by column from the first. `int` stands for a column of plain numbers, as are all further
/// columns.
template <class... COLUMNS>
NAME_TABLE const* columns_are(int /*row*/, int column) {
    auto const table_of = []<class COLUMN>(COLUMN value) -> NAME_TABLE const* {
        if constexpr (NAMED_ENUM<COLUMN>)
            return &names_of(value);
        else
            return nullptr;
    };
    NAME_TABLE const* const tables[] = {table_of(COLUMNS{})...};
    return static_cast<std::size_t>(column) < sizeof...(COLUMNS) ? tables[column] : nullptr;
}

#define NAMES_ENUMERATOR(enumerator, number, ...) enumerator = number,

#ifdef NAMES_DEFINE_TABLES
#define NAMES_ROW(name, value, ...) {.enumerator = #name, .number = value, __VA_ARGS__},
#define NAMES_TABLE(ENUM, ROWS, ...) \
    HOST_API NAME_TABLE const& names_of(ENUM) { \
        static auto const& table = \
            *new NAME_TABLE(#ENUM, {__VA_ARGS__}, std::vector<NAME_ROW>{ROWS(NAMES_ROW)}); \
        return table; \
    } \
    [[maybe_unused]] static NAME_TABLE const& s_checked_##ENUM = names_of(ENUM{});
#else
/// Gives names to an enumeration that is declared apart.
#define NAMES_TABLE(ENUM, ROWS, ...) HOST_API NAME_TABLE const& names_of(ENUM);
#endif

/// The translator functions that carry the enumeration's name, in the family `dstr` or `astr`.
#define NAMES_LOOKUPS(family, ENUM, lower_case_name) \
    inline bool family##_exists_##lower_case_name##_by_string(std::string_view name) { \
        return names_of(ENUM{}).find(name).has_value(); \
    } \
    inline ENUM family##_get_##lower_case_name##_by_string(std::string_view name) { \
        return static_cast<ENUM>(names_of(ENUM{}).find_or_unknown(name)); \
    } \
    inline bool family##_is_valid_##lower_case_name(int number) { \
        return names_of(ENUM{}).is_legal(number); \
    }

/// An enumeration with its table.
#define NAMES_ENUM(ENUM, ROWS, ...) \
    enum ENUM : int { ROWS(NAMES_ENUMERATOR) }; \
    NAMES_TABLE(ENUM, ROWS, __VA_ARGS__)

/// An enumeration with its table and its `dstr_` functions.
#define DSTR_ENUM(ENUM, lower_case_name, ROWS, ...) \
    NAMES_ENUM(ENUM, ROWS, __VA_ARGS__) \
    NAMES_LOOKUPS(dstr, ENUM, lower_case_name)

/// An enumeration with its table and its `astr_` functions.
#define ASTR_ENUM(ENUM, lower_case_name, ROWS, ...) \
    NAMES_ENUM(ENUM, ROWS, __VA_ARGS__) \
    NAMES_LOOKUPS(astr, ENUM, lower_case_name)

/// The bound of a key enumeration, for code that serves all of them.
template <class KEY>
struct ASTR_KEY_TRAITS;

/// The keys 0 to count - 1 of one value kind of a typed record: STEM_ENUM, its bound STEM_MAX, its table and
/// its `astr_` functions. The rows' names are `row_prefix`, then `kind_prefix`, then the key's meaning.
#define ASTR_KEYS(STEM, lower_case_stem, count, ROWS, row_prefix, kind_prefix) \
    enum STEM##_ENUM : int{ROWS(NAMES_ENUMERATOR) STEM##_MAX = count}; \
    NAMES_TABLE(STEM##_ENUM, ROWS, .first = 0, .last = count - 1, .unknown = -1, .prefix = row_prefix, \
                .unnamed = "KEY_", .kind = kind_prefix) \
    NAMES_LOOKUPS(astr, STEM##_ENUM, lower_case_stem##_enum) \
    template <> \
    struct ASTR_KEY_TRAITS<STEM##_ENUM> { \
        static constexpr unsigned MAX = count; \
        static constexpr char const* MAX_NAME = #STEM "_MAX"; \
    };

/// The rows of a table that names nothing.
#define NAMES_NO_ROWS(ROW)
