/*
 * Finds the block instance holding an atom, preferring the location stored in the configuration
 * manager and falling back to the atom's placement. The location then selects the chip by layer
 * and the instance by coordinate.
 */
#include "db/u2b2/framework/u2b2_sta_interface.h"

#include "db/u2b2/config/u2b2_cfg_db_manager.h"
#include "db/u2b2/framework/u2b2_cdb_shared.h"
#include "host/design/cdb_atom_netlist.h"
#include "host/design/dbcm_chip.h"
#include "host/die/zord_place_info.h"

#include <fmt/format.h>

DBCM_INSTANCE* U2B2_STA_INTERFACE::get_instance(CDB_ATOM_NODE* node, unsigned& layer) {
    U2B2_CDB_CHECK_MSG(node != nullptr, "node != NULL");
    GEN_COORD where = U2B2_CFG_DB_MANAGER::get_or_create_instance()->get_location(node->get_id(), true);
    if (where.is_invalid()) {
        unsigned const gid = node->get_location_index();
        // Must be ruled out before the index is lifted to a top-level block.
        if (gid == ZORD_ILLEGAL_GID)
            U2B2_CDB_FATAL(fmt::format("No location can be found for atom {}", node->get_id()));
        where = u2b2_place_block_location(u2b2_lift_to_top_level(gid), 0);
    }
    // Set before the chip lookup, so the caller gets the layer even when the result is null.
    layer = static_cast<unsigned>(where.layer());
    DBCM_CHIP* const chip = DBCM_DB_MANAGER::get_or_create_instance()->get_chip(where.layer());
    if (chip == nullptr)
        return nullptr;
    // Keeps the low 16 bits of each coordinate: 0x12345 becomes 0x2345.
    return chip->get_instance(
        DBCM_COORDINATE(where.x() & 0xFFFF, where.y() & 0xFFFF, where.subloc() & 0xFFFF));
}
