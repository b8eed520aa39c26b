#pragma once

#include "host/core/host_api.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class NAME_TABLE;

/// The kind of value that a key of a typed record holds, where the key's table says so. The numbers are
/// stored in the product's files.
enum GEN_TYPE : int {
    GEN_TYPE_NONE = -1,
    GEN_TYPE_BOOL = 0,
    GEN_TYPE_INT = 5,
    /// An int that may be given as a name of the key's values.
    GEN_TYPE_ENUM = 8,
    GEN_TYPE_QWORD = 11,
    GEN_TYPE_STRING = 12,
};

/// For a key of a typed record: the table that names its values at a place, or null where they are plain
/// numbers. A single value lies at row 0, column 0; element i of a list at row 0, column i.
using NAME_VALUES = NAME_TABLE const* (*)(int row, int column);

/// One named value of an enumeration.
struct NAME_ROW {
    /// The C++ name. Without the table's prefix it is the identifier.
    std::string_view enumerator;
    int number;
    /// The text shown to users, where it differs from the identifier.
    std::string_view user{};
    /// The identifier, where it does not follow from the C++ name.
    std::string_view identifier{};
    NAME_VALUES values = nullptr;
    GEN_TYPE value_type = GEN_TYPE_NONE;
};

/// What holds for a whole enumeration.
struct NAME_RULES {
    /// The legal values. Rows outside them (INVALID, GENERIC) have a text, but no lookup finds them.
    int first;
    int last;
    /// What a lookup answers for a name that it does not know.
    int unknown;
    /// What the C++ names begin with, and the identifiers do not.
    std::string_view prefix;
    /// A legal value without a row is called this, followed by its number.
    std::string_view unnamed;
    /// What every identifier must begin with. A key's says its kind: "BOOL_", "2D_INT_".
    std::string_view kind{};
};

/// The names of one enumeration, in both directions. Lookups regard case and allocate nothing.
class HOST_API NAME_TABLE {
public:
    /// A number or a name given twice, and an identifier that is no word, are fatal errors that cite `title`.
    NAME_TABLE(std::string_view title, NAME_RULES const& rules, std::span<NAME_ROW const> rows);

    NAME_TABLE(NAME_TABLE const&) = delete;
    NAME_TABLE& operator=(NAME_TABLE const&) = delete;

    int first() const { return m_first; }
    int last() const { return m_last; }
    bool is_legal(int number) const { return number >= m_first && number <= m_last; }

    /// "INVALID" for a number that is neither legal nor has a row.
    char const* identifier(int number) const { return entry(number).m_identifier.c_str(); }
    char const* user_text(int number) const {
        ENTRY const& named = entry(number);
        return named.m_user.empty() ? named.m_identifier.c_str() : named.m_user.c_str();
    }

    /// The legal value with that identifier or user text.
    std::optional<int> find(std::string_view name) const;
    int find_or_unknown(std::string_view name) const { return find(name).value_or(m_unknown); }

    /// The names of the values that the key `number` holds at that place; null when they have none.
    NAME_TABLE const* values(int number, int row, int column) const {
        NAME_VALUES const select = entry(number).m_values;
        return select ? select(row, column) : nullptr;
    }

    /// The kind of value that the key `number` holds; GEN_TYPE_NONE where its row gives none.
    GEN_TYPE value_type(int number) const { return entry(number).m_value_type; }

private:
    struct ENTRY {
        std::string m_identifier;
        std::string m_user{};
        NAME_VALUES m_values = nullptr;
        GEN_TYPE m_value_type = GEN_TYPE_NONE;
    };

    struct SLOT {
        std::string_view m_name;
        int m_number = 0;
    };

    ENTRY const& entry(int number) const {
        auto const index = static_cast<std::size_t>(std::int64_t{number} - m_lowest);
        return index < m_entries.size() ? m_entries[index] : m_invalid;
    }

    void enter_row(NAME_ROW const& row, NAME_RULES const& rules);
    void index_name(std::string_view name, int number);
    std::size_t slot_of(std::string_view name) const;
    [[noreturn]] void refuse(std::string const& reason) const;

    std::string m_title;
    int m_first;
    int m_last;
    int m_unknown;
    int m_lowest;
    /// By number, from m_lowest.
    std::vector<ENTRY> m_entries;
    ENTRY m_invalid{"INVALID"};
    /// Open addressing over a power of two, at most half full.
    std::vector<SLOT> m_slots;
};
