#include "host/design/vsym_property_table.h"

VSYM_PROPERTY_TABLE* VSYM_PROPERTY_TABLE::create() {
    return new VSYM_PROPERTY_TABLE;
}

void VSYM_PROPERTY_TABLE::release(VSYM_PROPERTY_TABLE* table) {
    delete table;
}

void VSYM_PROPERTY_TABLE::store(VSYM key, VALUE value) {
    HM_CHECK(!key.is_null());
    auto const [place, is_new] = m_index.emplace(key, m_entries.size());
    if (is_new)
        m_entries.push_back({key, std::move(value)});
    else
        m_entries[place->second].m_value = std::move(value);
}

VSYM_PROPERTY_TABLE::VALUE const* VSYM_PROPERTY_TABLE::find(VSYM key) const {
    auto const found = m_index.find(key);
    return found == m_index.end() ? nullptr : &m_entries[found->second].m_value;
}

int VSYM_PROPERTY_TABLE::get_int(VSYM key) const {
    VALUE const* const value = find(key);
    return value && std::holds_alternative<int>(*value) ? std::get<int>(*value) : -1;
}

bool VSYM_PROPERTY_TABLE::get_bool(VSYM key) const {
    VALUE const* const value = find(key);
    return value && std::holds_alternative<bool>(*value) && std::get<bool>(*value);
}

VSYM VSYM_PROPERTY_TABLE::get_symbol(VSYM key) const {
    VALUE const* const value = find(key);
    return value && std::holds_alternative<VSYM>(*value) ? std::get<VSYM>(*value) : VSYM();
}

VTL_BOOL_VECTOR const* VSYM_PROPERTY_TABLE::get_bit_vector(VSYM key) const {
    VALUE const* const value = find(key);
    return value ? std::get_if<VTL_BOOL_VECTOR>(value) : nullptr;
}

VSYM_PROPERTY_TABLE::KIND VSYM_PROPERTY_TABLE::get_kind(VSYM key) const {
    VALUE const* const value = find(key);
    return value ? static_cast<KIND>(value->index()) : KIND_NONE;
}

bool VSYM_PROPERTY_TABLE::remove(VSYM key) {
    auto const found = m_index.find(key);
    if (found == m_index.end())
        return false;
    std::size_t const index = found->second;
    m_index.erase(found);
    m_entries.erase(m_entries.begin() + static_cast<std::ptrdiff_t>(index));
    for (auto& [other, position] : m_index)
        if (position > index)
            --position;
    return true;
}

std::vector<VSYM> VSYM_PROPERTY_TABLE::keys() const {
    std::vector<VSYM> keys;
    keys.reserve(m_entries.size());
    for (ENTRY const& entry : m_entries)
        keys.push_back(entry.m_key);
    return keys;
}

bool VSYM_PROPERTY_TABLE::operator==(VSYM_PROPERTY_TABLE const& other) const {
    if (size() != other.size())
        return false;
    for (ENTRY const& entry : m_entries) {
        VALUE const* const theirs = other.find(entry.m_key);
        if (!theirs || *theirs != entry.m_value)
            return false;
    }
    return true;
}
