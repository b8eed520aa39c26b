/*
 * The device getters start again from the current device at each call and go one step further
 * along the chain of device, die info, place info and hierarchy. No result is kept here, so a
 * change of current device takes effect at the next call. The place, route and hierarchy getters
 * go through the concrete die info and so need a device that has one. The location functions build
 * on them, turning a global id into coordinates.
 */
#include "db/u2b2/framework/u2b2_cdb_shared.h"

#include "db/u2b2/config/u2b2_config.h"
#include "ddb/dev/model/dev_basic_info.h"
#include "ddb/dev/model/dev_device.h"
#include "ddb/dev/model/dev_location.h"
#include "host/design/cdb_atom_netlist.h"
#include "host/design/dmgr_utility.h"
#include "host/die/zord_die_info.h"

DEV_DEVICE* get_device() {
    return DMGR_UTILITY::get_current_device();
}

DEV_BASIC_INFO* get_basic_info() {
    return get_device()->get_basic_info();
}

ZORD_DIE_INFO const* get_die_info() {
    DEV_DIE_INFO const* const die = get_device()->get_die_info();
    return die->cast_to_zor_die_info();
}

ZORD_PLACE_INFO* get_place_info() {
    return get_die_info()->get_place_info();
}

ZORD_PLACE_BLOCK_HIERARCHY_INFO const* get_hierarchy_info() {
    return get_place_info()->get_hierarchy_info();
}

ZORD_ROUTE_INFO* get_route_info() {
    return get_die_info()->get_route_info();
}

U2B2_NETLIST::NETLIST* atom_netlist_of(U2B2_CONFIG const* config) {
    U2B2_CDB_CHECK_MSG(config != nullptr, "config != NULL");
    U2B2_NETLIST::ATOM_ROUTE_NETLIST_BRIDGE const* const bridge = config->get_netlist_bridge();
    U2B2_CDB_CHECK_MSG(bridge != nullptr, "bridge != NULL");
    U2B2_NETLIST::NETLIST* const atom_netlist = bridge->get_atom_netlist();
    U2B2_CDB_CHECK_MSG(atom_netlist != nullptr, "atom_netlist != NULL");
    return atom_netlist;
}

DEV_FAMILY_ENUM u2b2_get_family_enum() {
    return get_basic_info()->get_family_enum();
}

DEV_PART_ENUM u2b2_get_part_enum() {
    return get_basic_info()->get_part_enum();
}

CDB_ATOM_NETLIST* u2b2_get_atom_netlist(CDB_CHIP_DB_ENTRY* chip) {
    return chip->get_atom_netlist();
}

CDB_RE_NETLIST* u2b2_get_re_netlist(CDB_CHIP_DB_ENTRY* chip) {
    return chip->get_re_netlist();
}

CDB_RE_NETWORK* u2b2_get_blc_re_network(CDB_CHIP_DB_ENTRY* chip) {
    return chip->get_blc_re_network();
}

CDB_RE_NETWORK* u2b2_get_fcd_re_network(CDB_CHIP_DB_ENTRY* chip) {
    return chip->get_fcd_re_network();
}

unsigned u2b2_lift_to_top_level(unsigned gid) {
    // A block without a parent is its own top level, so the ancestor is looked up for nested
    // blocks alone.
    ZORD_PLACE_BLOCK_HIERARCHY_INFO const* const hierarchy = get_hierarchy_info();
    return hierarchy->get_parent(gid) != ZORD_ILLEGAL_GID ? hierarchy->get_top_level_parent(gid) : gid;
}

GEN_COORD u2b2_place_block_location(unsigned gid, int layer) {
    // The die info fills in x, y and sub-location; the layer is the caller's and passes through
    // unchanged.
    DEV_LOCATION place;
    get_die_info()->get_location(gid, place);
    return GEN_COORD(place[DEV_LOCATION_X], place[DEV_LOCATION_Y], place[DEV_LOCATION_SUB_LOC], layer);
}

GEN_COORD u2b2_get_top_level_location(CDB_ATOM_NODE* node) {
    // The id is checked before it is used for any lookup. Because it is lifted first, atoms placed
    // in different sub-blocks of one top-level block get the same coordinates.
    unsigned const gid = node->get_location_index();
    U2B2_CDB_CHECK_MSG(gid != ZORD_ILLEGAL_GID, "gid != DEV_ILLEGAL_GLOBAL_ID");
    return u2b2_place_block_location(u2b2_lift_to_top_level(gid), 0);
}
