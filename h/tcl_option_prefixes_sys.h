// The abbreviations by which a Tcl command of our packages accepts its options.
//
// Users type "-pin" for "-pin_count", so every command accepts a prefix of an option's name as long as it
// names one option only. The rule is the same in every package and is computed here, from the names, so that
// adding an option to a command can never leave a stale abbreviation behind.
#pragma once

#include "h/vtl_hash_sys.h"

#include <span>
#include <string_view>
#include <vector>

/// An option that a command accepts by name, with the number that its package gives it.
struct TCL_OPTION_NAME {
    std::string_view m_name;
    int m_option;
};

/// The abbreviations of one command's option names.
///
/// A key is every proper prefix of a name that begins exactly one of the names and is not itself one of them.
/// So with "help", "long_help", "list_max" and "list_min", "he" gives help and "lo" long_help, while "l",
/// "list_" and "h" (were "h" a name) are no keys. Keys view the names, so the names must outlive the table.
class TCL_OPTION_PREFIXES {
public:
    explicit TCL_OPTION_PREFIXES(std::span<TCL_OPTION_NAME const> names) {
        std::vector<TCL_OPTION_NAME> keys;
        for (TCL_OPTION_NAME const& name : names) {
            for (std::size_t length = 1; length < name.m_name.size(); ++length) {
                std::string_view const prefix = name.m_name.substr(0, length);
                if (begins_only_one(names, prefix))
                    keys.push_back({prefix, name.m_option});
            }
        }
        m_table.resize(2 * static_cast<unsigned>(keys.size()));
        for (TCL_OPTION_NAME const& key : keys)
            m_table[key.m_name] = key.m_option;
    }

    /// The option that the word abbreviates, or `none` when it abbreviates none.
    int find(std::string_view word, int none) const {
        auto const found = m_table.find(word);
        return found == m_table.end() ? none : found->second;
    }

    unsigned size() const { return m_table.size(); }

private:
    static bool begins_only_one(std::span<TCL_OPTION_NAME const> names, std::string_view prefix) {
        int begun = 0;
        for (TCL_OPTION_NAME const& name : names) {
            if (name.m_name == prefix)
                return false;
            begun += name.m_name.starts_with(prefix);
        }
        return begun == 1;
    }

    VTL_HASH<std::string_view, int, VTL_STL_STRING_OPS> m_table;
};
