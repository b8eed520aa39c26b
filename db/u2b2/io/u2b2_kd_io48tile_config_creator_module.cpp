#include "db/u2b2/io/u2b2_kd_io48tile_config_creator_module.h"

#include "db/u2b2/config/u2b2_cfg_db.h"
#include "db/u2b2/config/u2b2_cfg_db_manager.h"
#include "db/u2b2/config/u2b2_config.h"
#include "db/u2b2/io/u2b2_io_tile_lookups.h"
#include "db/u2b2/io/u2b2_io_tile_vocabulary.h"
#include "ddb/dev/model/dev_device.h"
#include "ddb/dev/model/dev_die_info.h"
#include "ddb/dev/pads/dev_pad.h"
#include "ddb/dev/pads/dev_pad_info.h"
#include "host/design/dbcm_chip.h"
#include "host/design/dmgr_utility.h"

#include <string>

namespace {

using VOCABULARY = U2B2_IO_TILE_VOCABULARY;

/// Where a pad index leads inside the tile.
struct IO_PAD_PLACE {
    int m_lane;
    /// The register group in the lane.
    int m_position;
    int m_buffer_pair;
    /// 0 or 1: which side of the buffer pair.
    int m_side;

    explicit IO_PAD_PLACE(int pad_index)
        : m_lane(pad_index / 12), m_position(pad_index % 12), m_buffer_pair(pad_index % 12 % 6),
          m_side(pad_index % 12 / 6) {}
};

/// The key under which the root keeps an atom's pad index.
BCM_SYMBOL pad_index_key(unsigned int atom_id) {
    return BCM_SYMBOL(std::to_string(atom_id));
}

/// The lane wrapper's name for the tile's intent type; empty for any other type.
std::string lane_wrapper_name(BCM_SYMBOL tile_type, int lane) {
    VOCABULARY const& v = VOCABULARY::get();
    if (tile_type == v.io_48_ddr_tile)
        return "xio_lane_ddr_wrapper_" + std::to_string(lane);
    if (tile_type == v.io_48_lvds_tile)
        return "xio_lane_lvds_wrapper_" + std::to_string(lane);
    return {};
}

std::string buffer_pair_name(BCM_SYMBOL tile_type, int buffer_pair) {
    VOCABULARY const& v = VOCABULARY::get();
    if (tile_type == v.io_48_ddr_tile)
        return "xio_ddrio_buf_x2_" + std::to_string(buffer_pair);
    if (tile_type == v.io_48_lvds_tile)
        return "xio_lvdsio_buf_x2_" + std::to_string(buffer_pair);
    return {};
}

void add_atom_if_absent(U2B2_CONFIG* config, unsigned int atom_id) {
    if (!config->has_atom(atom_id))
        config->add_atom(atom_id);
}

/// The pad index that the device's pad info gives for the atom's place, -1 where no pad stands.
int pad_index_of_atom(unsigned int atom_id) {
    U2B2_CFG_DB_MANAGER const* const db_manager = U2B2_CFG_DB_MANAGER::get_instance();
    U2B2_CDB_CHECK_MSG(db_manager != nullptr, "db_manager != NULL");
    unsigned int const gid = db_manager->get_global_id(atom_id, false);
    U2B2_CDB_CHECK_MSG(gid != DEV_ILLEGAL_GLOBAL_ID, "gid != DEV_ILLEGAL_GLOBAL_ID");
    DEV_DEVICE const* const device = DMGR_UTILITY::get_current_device();
    DEV_PAD_INFO const* const pad_info = device ? device->get_pad_info() : nullptr;
    U2B2_CDB_CHECK_MSG(pad_info != nullptr, "pad_info != NULL");
    DEV_PAD const* const pad = pad_info->get_pad_by_global_id(gid);
    if (pad == nullptr)
        return -1;
    DEV_PAD_INT_DATA_ENUM const pad_int_enum = DEV_PAD_INT_TILE_PAD_INDEX;
    U2B2_CDB_CHECK_MSG(pad->is_valid_int_enum(pad_int_enum), "pad->is_valid_int_enum(pad_int_enum)");
    return pad->get_int_data(pad_int_enum);
}

/// The atom of the first non-null term that `first` to `last` hand out, through `atom_of`; null at the end.
template <class ITERATOR_PTR, class ATOM_OF>
U2B2_NETLIST::NODE_PTR first_atom(ITERATOR_PTR const& first, ITERATOR_PTR const& last, ATOM_OF atom_of) {
    for (; *first != *last; ++*first) {
        auto term = **first;
        if (term)
            return atom_of(term);
    }
    return U2B2_NETLIST::NODE_PTR();
}

/// The atom that drives the pad's first input, when that input is connected and driven.
U2B2_NETLIST::NODE_PTR driver_of_pad(U2B2_NETLIST::NODE_PTR const& pad) {
    return first_atom(pad->iterm_begin(), pad->iterm_end(), [](U2B2_NETLIST::ITERM_PTR const& term) {
        if (!term->is_connected())
            return U2B2_NETLIST::NODE_PTR();
        U2B2_NETLIST::OTERM_PTR const source = term->get_source();
        return source ? source->get_my_node() : U2B2_NETLIST::NODE_PTR();
    });
}

/// The atom of the first input that the pad's first output drives, when it has fanout.
U2B2_NETLIST::NODE_PTR first_fanout_of_pad(U2B2_NETLIST::NODE_PTR const& pad) {
    return first_atom(pad->oterm_begin(), pad->oterm_end(), [](U2B2_NETLIST::OTERM_PTR const& term) {
        if (!term->has_fanout())
            return U2B2_NETLIST::NODE_PTR();
        U2B2_NETLIST::ITERM_PTR const sink = **term->fanout_begin();
        return sink ? sink->get_my_node() : U2B2_NETLIST::NODE_PTR();
    });
}

/// The tile centre's child whose block is the PLL, or null.
U2B2_CONFIG* pll_child_of_centre(U2B2_CONFIG const* centre, DBCM_DEVICE const* device) {
    for (auto const& [name, child] : centre->m_children) {
        DBCM_INTENT_INSTANCE const* const instance = device->get_intent_instance(child->m_instance_path);
        if (instance != nullptr && instance->get_block()->get_name() == VOCABULARY::get().pm_iopll)
            return child;
    }
    return nullptr;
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
    db->add_config(name, config);
}

void U2B2_KD_IO48TILE_CONFIG_CREATOR_MODULE::populate_config(U2B2_CONFIG* config, CDB_CHIP_DB_ENTRY*,
                                                             DBCM_DEVICE const* device) {
    VOCABULARY const& v = VOCABULARY::get();
    for (unsigned int const atom_id : config->m_atom_ids)
        config->m_settings->set_int(pad_index_key(atom_id), pad_index_of_atom(atom_id));
    if (config->m_atom_ids.empty())
        return;

    U2B2_NETLIST::NETLIST* const netlist = io_tile_atom_netlist(config);
    for (unsigned int const atom_id : config->m_atom_ids) {
        U2B2_NETLIST::NODE_PTR node = netlist->get_node(atom_id);
        U2B2_CDB_CHECK_MSG(node, "node != NULL");
        BASIC_ATOM_TYPE_SYMBOL const basic_type = node->get_basic_type();
        if (basic_type == v.io_pad) {
            U2B2_NETLIST::NODE_PTR const buffers[] = {driver_of_pad(node), first_fanout_of_pad(node)};
            for (U2B2_NETLIST::NODE_PTR const& buffer : buffers) {
                if (!buffer)
                    continue;
                BASIC_ATOM_TYPE_SYMBOL const buffer_type = buffer->get_basic_type();
                if ((buffer_type == v.io_obuf || buffer_type == v.io_ibuf) &&
                    is_same_io(netlist, *config->m_settings, atom_id, buffer->get_id()))
                    populate_iobuf_children_hierarchy(config, netlist, static_cast<int>(buffer->get_id()));
            }
        } else if (basic_type == v.iopll) {
            // The PLL's own maps read the atoms of the centre's PLL child; the centre stays the atom's
            // recorded configuration, so the child receives it first.
            if (device != nullptr) {
                U2B2_CONFIG* const centre = config->get_child(v.xio_center);
                if (U2B2_CONFIG* const pll = pll_child_of_centre(centre, device))
                    add_atom_if_absent(pll, atom_id);
            }
            traverse_iopll(config, netlist, std::move(node));
        }
    }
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

int U2B2_KD_IO48TILE_CONFIG_CREATOR_MODULE::get_pad_idx(unsigned int atom_id,
                                                        VSYM_PROPERTY_TABLE const& settings) const {
    BCM_SYMBOL const key = pad_index_key(atom_id);
    U2B2_CDB_CHECK_MSG(settings.get_kind(key) == VSYM_PROPERTY_TABLE::KIND_INT,
                       "Atom " + std::to_string(atom_id) + " has no pad index in the tile");
    return settings.get_int(key);
}

U2B2_CONFIG* U2B2_KD_IO48TILE_CONFIG_CREATOR_MODULE::get_ioereg_config(U2B2_CONFIG* tile, int atom_id) const {
    int const pad_index = get_pad_idx(static_cast<unsigned int>(atom_id), *tile->m_settings);
    IO_PAD_PLACE const place(pad_index);
    int const lane_index = place.m_lane;
    U2B2_CDB_CHECK(lane_index >= 0 && lane_index < 4);
    std::string const lane_name = lane_wrapper_name(tile->m_intent_type, lane_index);
    U2B2_CDB_CHECK(!lane_name.empty());
    U2B2_CONFIG* const lane_wrapper_config = tile->get_child(BCM_SYMBOL(lane_name));
    U2B2_CDB_CHECK_MSG(lane_wrapper_config != nullptr, "lane_wrapper_config != NULL");
    U2B2_CONFIG* const lane_config = lane_wrapper_config->get_child(VOCABULARY::get().xio_12_lane);
    U2B2_CDB_CHECK_MSG(lane_config != nullptr, "lane_config != NULL");
    return lane_config->get_child(BCM_SYMBOL("ioereg_top_" + std::to_string(place.m_position) + "_"));
}

void U2B2_KD_IO48TILE_CONFIG_CREATOR_MODULE::populate_iobuf_children_hierarchy(U2B2_CONFIG* tile,
                                                                               U2B2_NETLIST::NETLIST* netlist,
                                                                               int atom_id) {
    VOCABULARY const& v = VOCABULARY::get();
    auto const id = static_cast<unsigned int>(atom_id);
    U2B2_NETLIST::NODE_PTR const node = netlist->get_node(id);
    U2B2_CDB_CHECK_MSG(node, "node != NULL");
    BASIC_ATOM_TYPE_SYMBOL const basic_type = node->get_basic_type();
    IO_PAD_PLACE const place(get_pad_idx(id, *tile->m_settings));

    int const lane_index = place.m_lane;
    int const io_buf_x2_index = place.m_buffer_pair;
    int const io_buf_index = place.m_side;
    U2B2_CDB_CHECK(lane_index >= 0 && lane_index < 4);
    U2B2_CDB_CHECK(io_buf_x2_index >= 0 && io_buf_x2_index < 6);
    U2B2_CDB_CHECK(io_buf_index == 0 || io_buf_index == 1);

    std::string const lane_name = lane_wrapper_name(tile->m_intent_type, lane_index);
    std::string const io_buf_x2_name = buffer_pair_name(tile->m_intent_type, io_buf_x2_index);
    U2B2_CDB_CHECK(!io_buf_x2_name.empty());
    U2B2_CDB_CHECK(!lane_name.empty());
    U2B2_CONFIG* const iolane_wrapper_config = tile->get_child(BCM_SYMBOL(lane_name));
    U2B2_CDB_CHECK_MSG(iolane_wrapper_config != nullptr, "iolane_wrapper_config != NULL");
    U2B2_CONFIG* const io_buf_x2_config = iolane_wrapper_config->get_child(BCM_SYMBOL(io_buf_x2_name));
    U2B2_CDB_CHECK_MSG(io_buf_x2_config != nullptr, "io_buf_x2_config != NULL");

    BCM_SYMBOL const mode = basic_type == v.io_ibuf ? v.input : basic_type == v.io_obuf ? v.output : v.bidir;
    add_atom_if_absent(io_buf_x2_config, id);
    VSYM_PROPERTY_TABLE& settings = *io_buf_x2_config->m_settings;
    settings.set_symbol(v.io_std_type[io_buf_index], v.se_non_volt_ref);
    settings.set_symbol(v.io_mode[io_buf_index], mode);
    settings.set_bool(v.is_rzq[io_buf_index], false);
    settings.set_bool(v.is_wkpullup[io_buf_index], true);
}

bool U2B2_KD_IO48TILE_CONFIG_CREATOR_MODULE::is_same_io(U2B2_NETLIST::NETLIST* netlist,
                                                        VSYM_PROPERTY_TABLE const& settings,
                                                        unsigned int first, unsigned int second) const {
    VOCABULARY const& v = VOCABULARY::get();
    LOCATION_ELEMENT_SYMBOL const element = netlist->get_location_element(second, true);
    if (element != v.io_48_ddr_tile_element && element != v.io_48_lvds_tile_element)
        return false;
    if (!settings.exists(pad_index_key(second)))
        return false;
    int const second_pad = get_pad_idx(second, settings);
    if (!settings.exists(pad_index_key(first)))
        return false;
    return get_pad_idx(first, settings) == second_pad;
}

bool U2B2_KD_IO48TILE_CONFIG_CREATOR_MODULE::has_atom(U2B2_CONFIG const* config) const {
    return !config->m_atom_ids.empty();
}

void U2B2_KD_IO48TILE_CONFIG_CREATOR_MODULE::traverse_iopll(U2B2_CONFIG* tile, U2B2_NETLIST::NETLIST*,
                                                            NODE_PTR node) {
    unsigned int const atom_id = node->get_id();
    U2B2_CONFIG* const io_center_config = tile->get_child(VOCABULARY::get().xio_center);
    U2B2_CDB_CHECK_MSG(io_center_config != nullptr, "io_center_config != NULL");
    add_atom_if_absent(io_center_config, atom_id);
}
