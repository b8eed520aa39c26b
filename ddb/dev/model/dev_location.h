// One placement on a device: for every location kind the number at which something is placed, and for
// locations of the GENERIC kind a number per location name.
//
// It is a plain value that the other libraries make on the stack, copy, compare and keep, millions of times
// per design. So the 24 slots lie inline, and the name table exists only once a name is used: a value
// without names is made and copied without allocating. Nothing in it refers to a device.
#pragma once

#include "ddb/dev/dev_module.h"
#include "h/vtl_hash_sys.h"
#include "host/names/dev_location_enum.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string>

class DEV_ELEMENT_DESC;
class DEV_LOCATION_DESC;

class DEV_API DEV_LOCATION {
public:
    /// Every kind unset (-1), no names.
    DEV_LOCATION() { m_slots.fill(-1); }
    DEV_LOCATION(DEV_LOCATION const& other) : m_slots(other.m_slots) { copy_names(other); }
    DEV_LOCATION& operator=(DEV_LOCATION const& other) {
        if (this != &other) {
            m_slots = other.m_slots;
            copy_names(other);
        }
        return *this;
    }
    ~DEV_LOCATION() = default;

    // By kind. The kind must lie in 0 to 23; nothing checks it.

    int& operator[](DEV_LOCATION_ENUM kind) { return m_slots[kind]; }
    int operator[](DEV_LOCATION_ENUM kind) const { return m_slots[kind]; }
    bool location_exists(DEV_LOCATION_ENUM kind) const { return m_slots[kind] != -1; }
    void erase(DEV_LOCATION_ENUM kind) { m_slots[kind] = -1; }

    // By name, for GENERIC locations. An erased name keeps its entry, with the value -1.

    /// -1 for a name that is absent or erased.
    int get_by_string(std::string const& name) const;
    bool location_exists(std::string const& name) const { return get_by_string(name) != -1; }
    /// Inserts an absent name with the value -1.
    int& operator[](std::string const& name);
    /// Sets a name that exists to -1. An absent name is not inserted.
    void erase(std::string const& name);

    // By descriptor: its kind's slot, or for a GENERIC descriptor its name's entry. A descriptor of kind 0,
    // or of no kind, is fatal, and so is a GENERIC one without a name.

    int get(DEV_LOCATION_DESC const* desc) const;
    /// Inserts the name of a GENERIC descriptor when it is absent.
    void set(DEV_LOCATION_DESC const* desc, int value);
    /// set(desc, -1): unlike erasing by name, this inserts an absent GENERIC name.
    void erase(DEV_LOCATION_DESC const* desc) { set(desc, -1); }
    /// Erases every location of the element, which must not be null.
    void reset(DEV_ELEMENT_DESC const* element);
    /// Back to a value without kinds and names.
    void reset();

    /// Same slots, and the same names with the same values; an erased name counts as an entry.
    bool operator==(DEV_LOCATION const& rhs) const;
    bool operator!=(DEV_LOCATION const& rhs) const { return !(*this == rhs); }

private:
    using NAME_HASH = VTL_HASH<std::string, int, VTL_STL_STRING_OPS>;
    struct NAMES : NAME_HASH, MEM_TRACKED<NAMES> {
        using NAME_HASH::NAME_HASH;
    };

    void copy_names(DEV_LOCATION const& other) {
        if (other.m_names && !other.m_names->empty()) {
            if (!m_names)
                m_names = std::make_unique<NAMES>();
            *m_names = *other.m_names;
        } else if (m_names) {
            m_names->clear();
        }
    }

    NAMES& names();

    std::array<int, DEV_LOCATION_MAX> m_slots;
    /// Null until the first name is used.
    std::unique_ptr<NAMES> m_names;
};
