/*
 * Reads and writes slice, atom and atom port properties in a configuration's settings table. Each
 * accessor first resolves the table, which rejects a null configuration, then builds a text key
 * and goes through the table's integer or symbol calls. Key building is shared by readers and
 * writers, so a value is found again only if both use the same indices and name.
 */
#include "db/u2b2/framework/u2b2_slice_properties.h"

#include "db/u2b2/config/u2b2_config.h"

#include <fmt/format.h>

namespace {

VSYM_PROPERTY_TABLE& settings_of(U2B2_CONFIG* config) {
    U2B2_CDB_CHECK_MSG(config != nullptr, "config != NULL");
    return *config->m_settings;
}
VSYM_PROPERTY_TABLE const& settings_of(U2B2_CONFIG const* config) {
    U2B2_CDB_CHECK_MSG(config != nullptr, "config != NULL");
    return *config->m_settings;
}

// A stored -1 looks the same as a missing property to callers.
int int_or_none(VSYM_PROPERTY_TABLE const& table, BCM_SYMBOL key) {
    return table.has_int(key) ? table.get_int(key) : -1;
}

/// `what` is "slice" or "atom". Only an integer already under the key refuses the write.
void set_once(VSYM_PROPERTY_TABLE& table, BCM_SYMBOL key, int value, bool overwrite, char const* what) {
    // The test comes before the write, so a refused call leaves the stored integer alone. Writing
    // an equal value is refused too.
    if (!overwrite && table.has_int(key))
        U2B2_CDB_FATAL(
            fmt::format("Trying to set {} property \"{}\" that already exists", what, key.cname()));
    table.set_int(key, value);
}

} // namespace

BCM_SYMBOL u2b2_slice_property_key(unsigned int slice, std::string_view name) {
    // The cast decides the key's text: slice 4294967295 gives "SLICE_-1__" plus the name, not the
    // large number. Changing it would stop keys matching those already stored.
    return BCM_SYMBOL(fmt::format("SLICE_{}__{}", static_cast<int>(slice), name));
}

BCM_SYMBOL u2b2_atom_property_key(unsigned int atom_id, std::string_view name) {
    return BCM_SYMBOL(fmt::format("ATOM_{}__{}", static_cast<int>(atom_id), name));
}

BCM_SYMBOL u2b2_atom_port_property_key(unsigned int atom_id, std::string_view port_name, unsigned int index,
                                       std::string_view name) {
    // The atom id is printed signed but the bit index unsigned. Atom 7, port "D", bit 3 and name
    // "X" give "ATOM_7_PORT_D[3]__X".
    return BCM_SYMBOL(
        fmt::format("ATOM_{}_PORT_{}[{}]__{}", static_cast<int>(atom_id), port_name, index, name));
}

int u2b2_get_slice_int_property(U2B2_CONFIG const* config, unsigned int slice, std::string_view name) {
    VSYM_PROPERTY_TABLE const& table = settings_of(config);
    return int_or_none(table, u2b2_slice_property_key(slice, name));
}

int u2b2_get_atom_int_property(U2B2_CONFIG const* config, unsigned int atom_id, std::string_view name) {
    VSYM_PROPERTY_TABLE const& table = settings_of(config);
    return int_or_none(table, u2b2_atom_property_key(atom_id, name));
}

void u2b2_set_slice_property(U2B2_CONFIG* config, unsigned int slice, std::string_view name, int value,
                             bool overwrite) {
    VSYM_PROPERTY_TABLE& table = settings_of(config);
    set_once(table, u2b2_slice_property_key(slice, name), value, overwrite, "slice");
}

void u2b2_set_atom_property(U2B2_CONFIG* config, unsigned int atom_id, std::string_view name, int value,
                            bool overwrite) {
    VSYM_PROPERTY_TABLE& table = settings_of(config);
    set_once(table, u2b2_atom_property_key(atom_id, name), value, overwrite, "atom");
}

BCM_SYMBOL u2b2_get_custom_symbol_property(U2B2_CONFIG const* config, std::string_view name) {
    VSYM_PROPERTY_TABLE const& table = settings_of(config);
    // The name is used as the whole key, without a slice or atom prefix, so these properties share
    // one name space across the configuration.
    BCM_SYMBOL const key{std::string(name)};
    if (!table.has_symbol(key))
        return BCM_SYMBOL("");
    return BCM_SYMBOL(table.get_symbol(key));
}

void u2b2_set_custom_symbol_property(U2B2_CONFIG* config, std::string_view name, std::string_view value,
                                     bool check) {
    VSYM_PROPERTY_TABLE& table = settings_of(config);
    BCM_SYMBOL const key{std::string(name)};
    BCM_SYMBOL const symbol{std::string(value)};
    // Without the check, or with no symbol stored yet, control falls through to the write, which
    // replaces whatever symbol was there.
    if (check && table.has_symbol(key)) {
        VSYM const stored = table.get_symbol(key);
        // Repeating the same value is accepted, so several callers may set one property as long as
        // they agree.
        if (stored == symbol)
            return;
        U2B2_CDB_FATAL(
            fmt::format("Trying to set property \"{}\" with different value \"{}\". Previous value "
                        "was \"{}\"",
                        key.cname(), symbol.cname(), stored.cname()));
    }
    table.set_symbol(key, symbol);
}

void u2b2_set_atom_port_property(U2B2_CONFIG* config, unsigned int atom_id, std::string_view port_name,
                                 unsigned int index, std::string_view name, int value) {
    // Unlike the slice and atom setters, this has no guard: the last write wins.
    settings_of(config).set_int(u2b2_atom_port_property_key(atom_id, port_name, index, name), value);
}

std::optional<int> u2b2_get_atom_port_property(U2B2_CONFIG const* config, unsigned int atom_id,
                                               std::string_view port_name, unsigned int index,
                                               std::string_view name) {
    VSYM_PROPERTY_TABLE const& table = settings_of(config);
    BCM_SYMBOL const key = u2b2_atom_port_property_key(atom_id, port_name, index, name);
    // Absence is reported apart from the value, so a stored -1 can be told from no property, which
    // the slice and atom getters cannot do.
    if (!table.has_int(key))
        return std::nullopt;
    return table.get_int(key);
}
