/*
 * Registers the configuration tree of a 48-pad I/O tile and places buffer and IOPLL atoms into its
 * children. create_configs builds the tree from the intent's path; the later steps then find
 * lanes, register groups and buffer pairs by names computed from an atom's pad index. That index
 * is read from the settings of the tile root, so it must be stored there before a step that places
 * an atom by its pad. Both port-map entry points run the same virtual port_map and differ only in
 * the flag they pass.
 */
#include "db/u2b2/io/u2b2_kd_io48tile_config_creator_module.h"

#include "db/u2b2/config/u2b2_cfg_db.h"
#include "db/u2b2/config/u2b2_cfg_db_manager.h"
#include "db/u2b2/config/u2b2_config.h"
#include "db/u2b2/io/u2b2_io_tile_lookups.h"
#include "db/u2b2/io/u2b2_io_tile_vocabulary.h"
#include "db/u2b2/io/u2b2_io_tile_walk.h"
#include "host/design/dbcm_chip.h"

#include <string>

namespace {

using VOCABULARY = U2B2_IO_TILE_VOCABULARY;
using namespace U2B2_IO_TILE;

// The number is that of a pair, so two pads of a lane lead to one name: positions 3 and 9 both
// give pair 3. An empty result marks a tile type that has no such pairs.
std::string buffer_pair_name(BCM_SYMBOL tile_type, int buffer_pair) {
    VOCABULARY const& v = VOCABULARY::get();
    if (tile_type == v.io_48_ddr_tile)
        return "xio_ddrio_buf_x2_" + std::to_string(buffer_pair);
    if (tile_type == v.io_48_lvds_tile)
        return "xio_lvdsio_buf_x2_" + std::to_string(buffer_pair);
    return {};
}

} // namespace

void U2B2_KD_IO48TILE_CONFIG_CREATOR_MODULE::create_configs(DBCM_INTENT_INSTANCE const* intent,
                                                            U2B2_CFG_DB* db) {
    VOCABULARY const& v = VOCABULARY::get();
    BCM_SYMBOL const type = intent->get_type();
    if (type != v.io_48_ddr_tile && type != v.io_48_lvds_tile)
        return;
    BCM_SYMBOL const name = intent->get_path()->get_name();
    // The store keeps the first configuration of a name; a second tree would stay ours to delete.
    if (db->config_exists(name))
        return;
    auto* const config = new U2B2_CONFIG(v.io48tile, type);
    config->m_settings->set_symbol(v.uid, intent->get_name());
    config->create_hier_config(intent->get_path());
    // Registered last, so that the store receives a tree that already has its UID and its
    // hierarchy.
    db->add_config(name, config);
}

void U2B2_KD_IO48TILE_CONFIG_CREATOR_MODULE::port_map_timing(U2B2_PORT_MAP_DB* db, U2B2_CONFIG const* config,
                                                             DBCM_CHIP const* chip) {
    port_map(db, config, chip, false);
}

void U2B2_KD_IO48TILE_CONFIG_CREATOR_MODULE::port_map_top_level(U2B2_PORT_MAP_DB* db,
                                                                U2B2_CONFIG const* config,
                                                                DBCM_CHIP const* chip) {
    port_map(db, config, chip, true);
}

// Only the presence of an integer under the atom's key is tested. The value comes back as stored,
// and range checks are left to the callers.
int U2B2_KD_IO48TILE_CONFIG_CREATOR_MODULE::get_pad_idx(unsigned int atom_id,
                                                        VSYM_PROPERTY_TABLE const& settings) const {
    BCM_SYMBOL const key = pad_index_key(atom_id);
    U2B2_CDB_CHECK_MSG(settings.has_int(key),
                       "Atom " + std::to_string(atom_id) + " has no pad index in the tile");
    return settings.get_int(key);
}

// Descends from the tile through the lane wrapper and its "xio_12_lane" to the register group. In
// a DDR tile, pad 20 gives lane 1 and position 8, hence "xio_lane_ddr_wrapper_1" and then
// "ioereg_top_8_".
U2B2_CONFIG* U2B2_KD_IO48TILE_CONFIG_CREATOR_MODULE::get_ioereg_config(U2B2_CONFIG* tile, int atom_id) const {
    int const pad_index = get_pad_idx(static_cast<unsigned int>(atom_id), *tile->m_settings);
    PAD_PLACE const place(pad_index);
    int const lane_index = place.m_lane;
    // Four lanes of twelve pads end at index 47; an index of 48 would give lane 4 and stops here.
    U2B2_CDB_CHECK(lane_index >= 0 && lane_index < 4);
    std::string const lane_name = lane_wrapper_name(tile->m_intent_type, lane_index);
    U2B2_CDB_CHECK(!lane_name.empty());
    U2B2_CONFIG* const lane_wrapper_config = tile->get_child(BCM_SYMBOL(lane_name));
    U2B2_CDB_CHECK_MSG(lane_wrapper_config != nullptr, "lane_wrapper_config != NULL");
    U2B2_CONFIG* const lane_config = lane_wrapper_config->get_child(VOCABULARY::get().xio_12_lane);
    U2B2_CDB_CHECK_MSG(lane_config != nullptr, "lane_config != NULL");
    // The result of this last lookup is handed on without a null check, unlike the two levels
    // above it.
    return lane_config->get_child(register_group_name(place.m_position));
}

// Turns the atom's pad index into a lane, a buffer pair and a side, finds the pair's configuration
// under the lane wrapper, and records the atom and that side's settings there. Pad 20 gives lane
// 1, pair 2, side 1; pad 14 gives the same lane and pair but side 0.
void U2B2_KD_IO48TILE_CONFIG_CREATOR_MODULE::populate_iobuf_children_hierarchy(U2B2_CONFIG* tile,
                                                                               U2B2_NETLIST::NETLIST* netlist,
                                                                               int atom_id) {
    VOCABULARY const& v = VOCABULARY::get();
    auto const id = static_cast<unsigned int>(atom_id);
    U2B2_NETLIST::NODE_PTR const node = netlist->get_node(id);
    U2B2_CDB_CHECK_MSG(node, "node != NULL");
    BASIC_ATOM_TYPE_SYMBOL const basic_type = node->get_basic_type();
    PAD_PLACE const place(get_pad_idx(id, *tile->m_settings));

    int const lane_index = place.m_lane;
    int const io_buf_x2_index = place.m_buffer_pair;
    int const io_buf_index = place.m_side;
    U2B2_CDB_CHECK(lane_index >= 0 && lane_index < 4);
    // This is the check that stops an atom without a pad. Integer division truncates toward zero,
    // so index -1 yields lane 0 and side 0, which pass, but a pair of -1, which does not.
    U2B2_CDB_CHECK(io_buf_x2_index >= 0 && io_buf_x2_index < 6);
    U2B2_CDB_CHECK(io_buf_index == 0 || io_buf_index == 1);

    std::string const lane_name = lane_wrapper_name(tile->m_intent_type, lane_index);
    std::string const io_buf_x2_name = buffer_pair_name(tile->m_intent_type, io_buf_x2_index);
    // Both names are empty when the tile's intent type is neither of the two known ones, so this
    // is settled before they are interned and looked up.
    U2B2_CDB_CHECK(!io_buf_x2_name.empty());
    U2B2_CDB_CHECK(!lane_name.empty());
    U2B2_CONFIG* const iolane_wrapper_config = tile->get_child(BCM_SYMBOL(lane_name));
    U2B2_CDB_CHECK_MSG(iolane_wrapper_config != nullptr, "iolane_wrapper_config != NULL");
    U2B2_CONFIG* const io_buf_x2_config = iolane_wrapper_config->get_child(BCM_SYMBOL(io_buf_x2_name));
    U2B2_CDB_CHECK_MSG(io_buf_x2_config != nullptr, "io_buf_x2_config != NULL");

    // Only the two plain buffer types are told apart; an atom of another type is written as
    // "BIDIR".
    BCM_SYMBOL const mode = basic_type == v.io_ibuf ? v.input : basic_type == v.io_obuf ? v.output : v.bidir;
    add_atom_if_absent(io_buf_x2_config, id);
    VSYM_PROPERTY_TABLE& settings = *io_buf_x2_config->m_settings;
    // Both pads of a pair share this table, and the side picks the key. Pad 14 writes "IO_MODE_0"
    // and pad 20 "IO_MODE_1", so neither overwrites the other's settings.
    settings.set_symbol(v.io_std_type[io_buf_index], v.se_non_volt_ref);
    settings.set_symbol(v.io_mode[io_buf_index], mode);
    settings.set_bool(v.is_rzq[io_buf_index], false);
    settings.set_bool(v.is_wkpullup[io_buf_index], true);
}

// The location test applies to the second atom only, so the two arguments are not interchangeable.
// It comes first, which spares the key lookups for atoms outside an I/O tile.
bool U2B2_KD_IO48TILE_CONFIG_CREATOR_MODULE::is_same_io(U2B2_NETLIST::NETLIST* netlist,
                                                        VSYM_PROPERTY_TABLE const& settings,
                                                        unsigned int first, unsigned int second) const {
    VOCABULARY const& v = VOCABULARY::get();
    LOCATION_ELEMENT_SYMBOL const element = netlist->get_location_element(second, true);
    if (element != v.io_48_ddr_tile_element && element != v.io_48_lvds_tile_element)
        return false;
    // Each key is interned once: the walks ask this for nearly every atom that they meet.
    BCM_SYMBOL const second_key = pad_index_key(second);
    // A missing index is an ordinary answer here, whereas get_pad_idx would stop the run, so the
    // settings are asked directly.
    if (!settings.has_int(second_key))
        return false;
    int const second_pad = settings.get_int(second_key);
    BCM_SYMBOL const first_key = pad_index_key(first);
    if (!settings.has_int(first_key))
        return false;
    return settings.get_int(first_key) == second_pad;
}

// Looks at the configuration's own atoms only; atoms held by its children do not count.
bool U2B2_KD_IO48TILE_CONFIG_CREATOR_MODULE::has_atom(U2B2_CONFIG const* config) const {
    return !config->m_atom_ids.empty();
}

void U2B2_KD_IO48TILE_CONFIG_CREATOR_MODULE::traverse_iopll(U2B2_CONFIG* tile, U2B2_NETLIST::NETLIST*,
                                                            NODE_PTR node) {
    unsigned int const atom_id = node->get_id();
    U2B2_CONFIG* const io_center_config = tile->get_child(VOCABULARY::get().xio_center);
    U2B2_CDB_CHECK_MSG(io_center_config != nullptr, "io_center_config != NULL");
    // Calling this again for the same IOPLL leaves the centre unchanged, since an atom that it
    // holds already is not added twice.
    add_atom_if_absent(io_center_config, atom_id);
}
