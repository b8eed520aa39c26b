// Short paths from the current device to what the creators read of it, the accessors of a compiled chip,
// and the top-level place of a placed atom.
//
// The device paths rely on a current device, as every caller runs with one; the chip accessors hand back
// what the chip holds, null included.
#pragma once

#include "db/u2b2/framework/u2b2_cdb_module.h"
#include "h/gen_coord_sys.h"
#include "host/design/cdb_chip_db_entry.h"
#include "host/names/dev_device_list.h"
#include "host/names/dev_family_enum.h"

class CDB_ATOM_NETLIST;
class CDB_ATOM_NODE;
class CDB_RE_NETLIST;
class DEV_BASIC_INFO;
class DEV_DEVICE;
class ZORD_DIE_INFO;
class ZORD_PLACE_BLOCK_HIERARCHY_INFO;
class ZORD_PLACE_INFO;
class ZORD_ROUTE_INFO;
class U2B2_CONFIG;
namespace U2B2_NETLIST {
class NETLIST;
}

// ---- The current device, inside the library ----

DEV_DEVICE* get_device();
DEV_BASIC_INFO* get_basic_info();
/// The concrete die info; null when the device's die is not concrete.
ZORD_DIE_INFO const* get_die_info();
ZORD_PLACE_INFO* get_place_info();
ZORD_PLACE_BLOCK_HIERARCHY_INFO const* get_hierarchy_info();
ZORD_ROUTE_INFO* get_route_info();

/// The atom view of the configuration's bridge. Fatal without a configuration ("config != NULL"), without a
/// bridge ("bridge != NULL") or without an atom view ("atom_netlist != NULL").
U2B2_NETLIST::NETLIST* atom_netlist_of(U2B2_CONFIG const* config);

// ---- Exported ----

U2B2_CDB_API DEV_FAMILY_ENUM u2b2_get_family_enum();
/// DEV_PART_INVALID when the basic info holds no part.
U2B2_CDB_API DEV_PART_ENUM u2b2_get_part_enum();
U2B2_CDB_API CDB_ATOM_NETLIST* u2b2_get_atom_netlist(CDB_CHIP_DB_ENTRY* chip);
U2B2_CDB_API CDB_RE_NETLIST* u2b2_get_re_netlist(CDB_CHIP_DB_ENTRY* chip);
U2B2_CDB_API CDB_RE_NETWORK* u2b2_get_blc_re_network(CDB_CHIP_DB_ENTRY* chip);
U2B2_CDB_API CDB_RE_NETWORK* u2b2_get_fcd_re_network(CDB_CHIP_DB_ENTRY* chip);
/// The x, y and sub-location of the top-level place block that holds the placed atom, on layer 0. An
/// unplaced atom is fatal ("gid != DEV_ILLEGAL_GLOBAL_ID").
U2B2_CDB_API GEN_COORD u2b2_get_top_level_location(CDB_ATOM_NODE* node);

/// The global id itself for a top-level block, else its outermost ancestor.
unsigned u2b2_lift_to_top_level(unsigned gid);
/// (x, y, sub-location, layer) of the place block with that global id.
GEN_COORD u2b2_place_block_location(unsigned gid, int layer);
