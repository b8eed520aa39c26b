/*
 * Gives the tile's walks their shared steps: interned names for pads, lanes and register groups,
 * null-tolerant moves along the netlist, and the choice and writing of register settings. The
 * netlist steps build on one another: is_connected guards driver_of and the reset mode choice, and
 * first_fanout feeds node_of_first_fanout. Apart from the pad key table and the vocabulary,
 * nothing here keeps state between calls.
 */
#include "db/u2b2/io/u2b2_io_tile_walk.h"

#include "db/u2b2/config/u2b2_config.h"
#include "db/u2b2/framework/u2b2_cdb_shared.h"
#include "db/u2b2/io/u2b2_io_tile_vocabulary.h"
#include "host/core/mem_containers.h"

#include <algorithm>
#include <cstddef>
#include <string>

namespace U2B2_IO_TILE {

using namespace U2B2_NETLIST;

BCM_SYMBOL pad_index_key(unsigned int atom_id) {
    // Symbols live as long as the process, so each atom's key is interned on its first use only. Ids past
    // any netlist's size, such as the illegal one, are interned each time rather than held.
    constexpr unsigned int cached_ids = 1u << 24;
    if (atom_id >= cached_ids)
        return BCM_SYMBOL(std::to_string(atom_id));
    static MEM_VECTOR<BCM_SYMBOL> keys;
    // The table at least doubles, so ids that arrive in ascending order do not resize it each
    // time. With 100 entries, id 100 grows it to 200; id 500 then grows it to 501.
    if (atom_id >= keys.size())
        keys.resize(std::max<std::size_t>(atom_id + std::size_t{1}, 2 * keys.size()));
    // Bound after the resize, which may move the elements, and by reference so that the new symbol
    // lands in the table.
    BCM_SYMBOL& key = keys[atom_id];
    if (key.is_null())
        key = BCM_SYMBOL(std::to_string(atom_id));
    return key;
}

// The lane number goes into the name unchecked; the callers in the creator test it for 0 to 3
// first and test the result for being empty.
std::string lane_wrapper_name(BCM_SYMBOL tile_type, int lane) {
    U2B2_IO_TILE_VOCABULARY const& v = U2B2_IO_TILE_VOCABULARY::get();
    if (tile_type == v.io_48_ddr_tile)
        return "xio_lane_ddr_wrapper_" + std::to_string(lane);
    if (tile_type == v.io_48_lvds_tile)
        return "xio_lane_lvds_wrapper_" + std::to_string(lane);
    return {};
}

BCM_SYMBOL register_group_name(int position) {
    return BCM_SYMBOL("ioereg_top_" + std::to_string(position) + "_");
}

// Lets several walks offer the same atom to one configuration. Only this configuration is asked,
// not its parent or children.
void add_atom_if_absent(U2B2_CONFIG* config, unsigned int atom_id) {
    if (!config->has_atom(atom_id))
        config->add_atom(atom_id);
}

U2B2_CONFIG* required_child(U2B2_CONFIG const* parent, BCM_SYMBOL name, char const* message) {
    U2B2_CONFIG* const child = parent->get_child(name);
    U2B2_CDB_CHECK_MSG(child != nullptr, message);
    return child;
}

BASIC_ATOM_TYPE_SYMBOL basic_type_of(NODE const& node) {
    return BASIC_ATOM_TYPE_SYMBOL(node.get_basic_type());
}

bool is_connected(ITERM_PTR const& iterm) {
    return iterm && iterm->is_connected();
}

ITERM_PTR first_fanout(OTERM_PTR const& oterm) {
    if (!oterm || !oterm->has_fanout())
        return ITERM_PTR();
    // Valid only after the has_fanout test above, because the begin of an empty range must not be
    // dereferenced.
    return **oterm->fanout_begin();
}

NODE_PTR node_of_first_fanout(OTERM_PTR const& oterm) {
    ITERM_PTR const sink = first_fanout(oterm);
    return sink ? sink->get_my_node() : NODE_PTR();
}

NODE_PTR driver_of(ITERM_PTR const& iterm) {
    if (!is_connected(iterm))
        return NODE_PTR();
    OTERM_PTR const source = iterm->get_source();
    // Being connected does not settle it: the source handle is tested as well before its atom is
    // asked for.
    return source ? source->get_my_node() : NODE_PTR();
}

BCM_SYMBOL reset_mode_of_inputs(NODE& reg, ITERM_SYMBOL clear, ITERM_SYMBOL load) {
    U2B2_IO_TILE_VOCABULARY const& v = U2B2_IO_TILE_VOCABULARY::get();
    // Either handle may be null when the register lacks that input; is_connected then answers
    // false, as for an open input.
    ITERM_PTR const clear_iterm = reg.get_iterm_by_type(clear, 0);
    ITERM_PTR const load_iterm = reg.get_iterm_by_type(load, 0);
    if (is_connected(clear_iterm)) {
        U2B2_CDB_CHECK(!is_connected(load_iterm));
        return v.clear;
    }
    return is_connected(load_iterm) ? v.preset : v.no_reset;
}

BCM_SYMBOL reset_mode_of_parameter(NODE const& reg, CGA_ENUM_DATA_ENUM key) {
    U2B2_IO_TILE_VOCABULARY const& v = U2B2_IO_TILE_VOCABULARY::get();
    switch (reg.get_enum_data(key).get_int()) {
    case 1: return v.clear;
    case 2: return v.preset;
    default: return v.no_reset;
    }
}

REGISTER_SETTINGS::REGISTER_SETTINGS() {
    U2B2_IO_TILE_VOCABULARY const& v = U2B2_IO_TILE_VOCABULARY::get();
    m_mode = v.combi_mode;
    m_sync_mode = v.no_reset;
    m_async_mode = v.no_reset;
    m_rate = v.full_rate;
}

// Without with_rate the "fr_hr" key is not touched at all, so a value that the table already holds
// under it stays.
void REGISTER_SETTINGS::write(VSYM_PROPERTY_TABLE& settings, bool with_rate) const {
    U2B2_IO_TILE_VOCABULARY const& v = U2B2_IO_TILE_VOCABULARY::get();
    settings.set_symbol(v.mode, m_mode);
    settings.set_symbol(v.sync_mode, m_sync_mode);
    settings.set_symbol(v.async_mode, m_async_mode);
    if (with_rate)
        settings.set_symbol(v.fr_hr, m_rate);
    settings.set_bool(v.has_delay_chain, m_has_delay_chain);
}

} // namespace U2B2_IO_TILE
