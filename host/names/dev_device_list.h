// The devices and parts that the installation knows. No program fixes their names or the number of parts:
// they are read on first use from "h/device_list.txt" in the installation root.
//
//     # Families in ascending order. One that is left out has no devices and no parts.
//     family KORBANEL korbanel 380     identifier, folder in the device database, first device number
//     device 381 KB120 KB-120          number, identifier, and the text for users where it differs
//     part KB120F484C2                 identifier, and the text for users where it differs
//     assembler_file ddb_a_asmm ddb_b_asmm   a device's separate assembler file that goes by another name
//
// A family's devices run up to the next family's first. Parts are numbered from 1 in the file's order.
#pragma once

#include "host/names/dev_family_enum.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

enum DEV_DEVICE_ENUM : int { DEV_DEVICE_INVALID = 0, DEV_DEVICE_GENERIC = 521, DEV_DEVICE_MAX = 522 };

/// A part's number. It is a class because the list of parts is not known when the code is compiled.
class DEV_PART_ENUM {
public:
    constexpr DEV_PART_ENUM() = default;
    constexpr explicit DEV_PART_ENUM(int number) : m_number(number) {}

    constexpr operator int() const { return m_number; }

    constexpr DEV_PART_ENUM& operator++() {
        ++m_number;
        return *this;
    }

private:
    int m_number = 0;
};

class HOST_API DEV_DEVICE_LIST {
public:
    /// The list of the present installation root. A missing or malformed file is a fatal error. A list stays
    /// alive when the root changes, and so do the texts that it handed out.
    static DEV_DEVICE_LIST const& get();

    NAME_TABLE const& device_names() const { return *m_device_names; }
    NAME_TABLE const& part_names() const { return *m_part_names; }
    int part_count() const { return m_part_names->last(); }

    /// The family's devices and parts end where the next family's begin. DEV_FAMILY_GENERIC gives the end of
    /// the last family's.
    DEV_DEVICE_ENUM first_device(DEV_FAMILY_ENUM family) const {
        return m_families.at(family).m_first_device;
    }
    DEV_PART_ENUM first_part(DEV_FAMILY_ENUM family) const { return m_families.at(family).m_first_part; }

    /// The name under which a separate assembler file is installed instead, or null where it is not renamed.
    std::string const* replaced_assembler_file(std::string_view file_name) const;

    /// "legacy" for a family that the file leaves out; empty for INVALID and GENERIC.
    std::string const& folder(DEV_FAMILY_ENUM family) const { return m_families.at(family).m_folder; }

private:
    class READER;

    struct FAMILY {
        std::string m_folder;
        DEV_DEVICE_ENUM m_first_device = DEV_DEVICE_INVALID;
        DEV_PART_ENUM m_first_part{};
    };

    std::array<FAMILY, DEV_FAMILY_MAX> m_families;
    std::vector<std::pair<std::string, std::string>> m_assembler_files;
    std::unique_ptr<NAME_TABLE> m_device_names;
    std::unique_ptr<NAME_TABLE> m_part_names;
    std::unique_ptr<DEV_DEVICE_LIST const> m_replaced_list;
};

/// The legal parts lie strictly between INVALID and GENERIC. The upper bounds are the installation's.
inline constexpr DEV_PART_ENUM DEV_PART_INVALID{0};
#define DEV_PART_GENERIC (DEV_PART_ENUM(DEV_DEVICE_LIST::get().part_count() + 1))
#define DEV_PART_MAX (DEV_PART_ENUM(DEV_DEVICE_LIST::get().part_count() + 2))

inline NAME_TABLE const& names_of(DEV_DEVICE_ENUM) {
    return DEV_DEVICE_LIST::get().device_names();
}

inline NAME_TABLE const& names_of(DEV_PART_ENUM) {
    return DEV_DEVICE_LIST::get().part_names();
}

NAMES_LOOKUPS(dstr, DEV_DEVICE_ENUM, dev_device_enum)
NAMES_LOOKUPS(dstr, DEV_PART_ENUM, dev_part_enum)
