// The tile's populate step: every atom's pad index first, then the walks that start at the tile's pads,
// SERDES, lanes and PLLs, in ascending atom id.
#include "db/u2b2/io/u2b2_kd_io48tile_config_creator_module.h"

#include "db/u2b2/config/u2b2_cfg_db_manager.h"
#include "db/u2b2/config/u2b2_config.h"
#include "db/u2b2/framework/u2b2_cdb_shared.h"
#include "db/u2b2/io/u2b2_io_tile_vocabulary.h"
#include "db/u2b2/io/u2b2_io_tile_walk.h"
#include "ddb/dev/model/dev_device.h"
#include "ddb/dev/model/dev_die_info.h"
#include "ddb/dev/pads/dev_pad.h"
#include "ddb/dev/pads/dev_pad_info.h"
#include "host/design/dbcm_device.h"
#include "host/design/dmgr_utility.h"

using namespace U2B2_NETLIST;
using namespace U2B2_IO_TILE;

namespace {

using VOCABULARY = U2B2_IO_TILE_VOCABULARY;

/// The index within its tile of the pad at the atom's place, -1 where no pad stands. The pad database is
/// needed only once an atom asks for it.
int pad_index_of_atom(unsigned int atom_id, DEV_PAD_INFO const* pad_info) {
    U2B2_CFG_DB_MANAGER const* const db_manager = U2B2_CFG_DB_MANAGER::get_instance();
    U2B2_CDB_CHECK_MSG(db_manager != nullptr, "db_manager != NULL");
    unsigned int const gid = db_manager->get_global_id(atom_id, false);
    U2B2_CDB_CHECK_MSG(gid != DEV_ILLEGAL_GLOBAL_ID, "gid != DEV_ILLEGAL_GLOBAL_ID");
    U2B2_CDB_CHECK_MSG(pad_info != nullptr, "pad_info != NULL");
    DEV_PAD const* const pad = pad_info->get_pad_by_global_id(gid);
    if (pad == nullptr)
        return -1;
    DEV_PAD_INT_DATA_ENUM const pad_int_enum = DEV_PAD_INT_TILE_PAD_INDEX;
    U2B2_CDB_CHECK_MSG(pad->is_valid_int_enum(pad_int_enum), "pad->is_valid_int_enum(pad_int_enum)");
    return pad->get_int_data(pad_int_enum);
}

/// The tile centre's child whose block is the PLL, or null. No child is named after its block, so the
/// block comes from the model; a child whose intent names no block is not the PLL.
U2B2_CONFIG* pll_child_of_centre(U2B2_CONFIG const* centre, DBCM_DEVICE const* device) {
    for (auto const& [name, child] : centre->m_children) {
        DBCM_INTENT_INSTANCE const* const instance = device->get_intent_instance(child->m_instance_path);
        IHC_BLOCK const* const block = instance != nullptr ? instance->get_block() : nullptr;
        if (block != nullptr && block->get_name() == VOCABULARY::get().pm_iopll)
            return child;
    }
    return nullptr;
}

} // namespace

void U2B2_KD_IO48TILE_CONFIG_CREATOR_MODULE::populate_config(U2B2_CONFIG* config, CDB_CHIP_DB_ENTRY*,
                                                             DBCM_DEVICE const* device) {
    VOCABULARY const& v = VOCABULARY::get();
    DEV_DEVICE const* const current_device = DMGR_UTILITY::get_current_device();
    DEV_PAD_INFO const* const pad_info = current_device ? current_device->get_pad_info() : nullptr;
    VSYM_PROPERTY_TABLE& settings = *config->m_settings;
    for (unsigned int const atom_id : config->m_atom_ids)
        settings.set_int(pad_index_key(atom_id), pad_index_of_atom(atom_id, pad_info));

    NETLIST* const netlist = atom_netlist_of(config);
    for (unsigned int const atom_id : config->m_atom_ids) {
        NODE_PTR node = netlist->get_node(atom_id);
        U2B2_CDB_CHECK_MSG(node, "node != NULL");
        BASIC_ATOM_TYPE_SYMBOL const type = basic_type_of(*node);
        if (type == v.io_pad) {
            // The output side first: the buffer that drives the pad.
            ITERM_PTR const pad_iterm = node->get_iterm_by_type(v.pad_in, 0);
            if (is_connected(pad_iterm)) {
                OTERM_PTR const obuf_oterm = pad_iterm->get_source();
                U2B2_CDB_CHECK_MSG(obuf_oterm, "!obuf_oterm.is_null()");
                NODE_PTR buffer = obuf_oterm->get_my_node();
                unsigned int const buffer_id = buffer->get_id();
                if (basic_type_of(*buffer) == v.io_obuf &&
                    is_same_io(netlist, settings, atom_id, buffer_id)) {
                    traverse_output_path(config, netlist, std::move(buffer));
                    populate_iobuf_children_hierarchy(config, netlist, static_cast<int>(buffer_id));
                }
            }
            // Then the input side: the first input that the pad feeds, and no other.
            OTERM_PTR const pad_oterm = node->get_oterm_by_type(v.pad_out, 0);
            if (pad_oterm && pad_oterm->has_fanout()) {
                ITERM_PTR const iterm = first_fanout(pad_oterm);
                U2B2_CDB_CHECK_MSG(iterm, "!iterm.is_null()");
                NODE_PTR buffer = iterm->get_my_node();
                unsigned int const buffer_id = buffer->get_id();
                if (basic_type_of(*buffer) == v.io_ibuf &&
                    is_same_io(netlist, settings, atom_id, buffer_id)) {
                    traverse_input_path(config, netlist, std::move(buffer));
                    populate_iobuf_children_hierarchy(config, netlist, static_cast<int>(buffer_id));
                }
            }
        } else if (type == v.io_serdes_dpa) {
            traverse_lvds(config, netlist, std::move(node));
        } else if (type == v.io_12_lane) {
            traverse_parlane(config, netlist, std::move(node));
        } else if (type == v.iopll) {
            // The PLL's own maps read the atoms of the centre's PLL child, and the centre must hold the
            // atom as well; the centre, added last, stays the atom's recorded configuration.
            if (device != nullptr) {
                U2B2_CONFIG* const centre = config->get_child(v.xio_center);
                U2B2_CDB_CHECK_MSG(centre != nullptr, "io_center_config != NULL");
                if (U2B2_CONFIG* const pll = pll_child_of_centre(centre, device))
                    add_atom_if_absent(pll, atom_id);
            }
            traverse_iopll(config, netlist, std::move(node));
        }
    }
}
