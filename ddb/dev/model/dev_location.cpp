/*
 * Reads, writes and compares a placement through two stores: a fixed array with one slot per kind,
 * and a table of names made on first use. Calls by descriptor pick the store: GENERIC goes to the
 * table, another kind to its slot. In both, -1 means unset, so erasing writes -1 and keeps the
 * entry.
 */
#include "ddb/dev/model/dev_location.h"

#include "ddb/dev/model/dev_element_desc.h"
#include "ddb/dev/model/dev_location_desc.h"
#include "host/core/vtl_hash_sizes.h"

namespace {

/// The kind of a descriptor that a placement may address: 1 to 23.
DEV_LOCATION_ENUM addressable_kind(DEV_LOCATION_DESC const* desc) {
    DEV_LOCATION_ENUM const loc_enum = desc->get_location_enum();
    // The result indexes m_slots, which checks nothing itself.
    DEV_CHECK_MSG(loc_enum != DEV_LOCATION_INVALID && loc_enum < DEV_LOCATION_MAX && loc_enum > 0,
                  "loc_enum != DEV_LOCATION_INVALID && loc_enum < DEV_LOCATION_MAX");
    return loc_enum;
}

std::string const& name_of(DEV_LOCATION_DESC const* desc) {
    return desc->get_string_data(DEV_LOCATION_DESC_STRING_DEBUG_NAME);
}

} // namespace

// For writers only; the const readers test m_names instead, so that a lookup allocates nothing.
DEV_LOCATION::NAMES& DEV_LOCATION::names() {
    if (!m_names)
        m_names = std::make_unique<NAMES>(48);
    return *m_names;
}

int DEV_LOCATION::get_by_string(std::string const& name) const {
    if (!m_names)
        return -1;
    auto const entry = m_names->find(name);
    return entry == m_names->end() ? -1 : entry->second;
}

int& DEV_LOCATION::operator[](std::string const& name) {
    NAMES& table = names();
    auto const entry = table.find(name);
    if (entry != table.end())
        return entry->second;
    int& value = table[name];
    // A new entry must read as unset until the caller assigns to it.
    value = -1;
    return value;
}

void DEV_LOCATION::erase(std::string const& name) {
    if (!m_names)
        return;
    auto const entry = m_names->find(name);
    if (entry != m_names->end())
        entry->second = -1;
}

int DEV_LOCATION::get(DEV_LOCATION_DESC const* desc) const {
    DEV_LOCATION_ENUM const kind = addressable_kind(desc);
    return kind == DEV_LOCATION_GENERIC ? get_by_string(name_of(desc)) : m_slots[kind];
}

void DEV_LOCATION::set(DEV_LOCATION_DESC const* desc, int value) {
    DEV_LOCATION_ENUM const kind = addressable_kind(desc);
    if (kind == DEV_LOCATION_GENERIC)
        (*this)[name_of(desc)] = value;
    else
        m_slots[kind] = value;
}

void DEV_LOCATION::reset(DEV_ELEMENT_DESC const* element) {
    DEV_CHECK_MSG(element != nullptr, "element != NULL");
    // Goes through set, so an absent GENERIC name is inserted with -1: a fresh placement reset for
    // an element with one such location holds one entry and no longer equals a fresh one.
    for (DEV_LOCATION_DESC const* desc : element->get_location_descs())
        erase(desc);
}

void DEV_LOCATION::reset() {
    m_slots.fill(-1);
    if (m_names)
        m_names->clear();
}

bool DEV_LOCATION::operator==(DEV_LOCATION const& rhs) const {
    if (m_slots != rhs.m_slots)
        return false;
    unsigned const size = m_names ? m_names->size() : 0;
    unsigned const rhs_size = rhs.m_names ? rhs.m_names->size() : 0;
    if (size != rhs_size)
        return false;
    // Also keeps the lookup below from dereferencing a null m_names: past this point both tables
    // exist.
    if (rhs_size == 0)
        return true;
    // One direction is enough, since equal sizes leave no room for an extra name on this side.
    return std::all_of(rhs.m_names->begin(), rhs.m_names->end(), [&](auto const& entry) {
        auto const mine = m_names->find(entry.first);
        return mine != m_names->end() && mine->second == entry.second;
    });
}
