// The dotted path of a placed block, which the atom view and the routing view give their nodes.
#include "db/u2b2/netlist/u2b2_atom_netlist.h"

#include "db/u2b2/framework/u2b2_cdb_shared.h"
#include "ddb/dev/model/dev_die_info.h"
#include "host/design/dbcm_chip.h"
#include "host/die/zord_die_info.h"

#include <algorithm>

namespace U2B2_NETLIST {

namespace {

/// The die's name of a nested block within its parent.
constexpr int LOCATION_NAME_IN_PARENT = 13;

} // namespace

std::string get_block_full_path(unsigned int global_id) {
    U2B2_CDB_CHECK_MSG(global_id != DEV_ILLEGAL_GLOBAL_ID, "global_id != DEV_ILLEGAL_GLOBAL_ID");
    ZORD_DIE_INFO const* const die = get_die_info();
    ZORD_PLACE_INFO const* const place = get_place_info();
    ZORD_PLACE_BLOCK_HIERARCHY_INFO const* const hierarchy = get_hierarchy_info();

    // Built backwards, each part reversed, so that one reversal at the end puts the top level first.
    std::string path;
    unsigned int block = global_id;
    unsigned int const top_level = hierarchy->get_top_level_parent(global_id);
    if (top_level != DEV_ILLEGAL_GLOBAL_ID && top_level != global_id) {
        while (block != top_level) {
            append_dot_small_reverse(path, die->get_name(block, LOCATION_NAME_IN_PARENT));
            block = hierarchy->get_parent(block);
        }
    }

    ZORD_PLACE_BLOCK const* const place_block = place->get_place_block(block);
    U2B2_CDB_CHECK_MSG(place_block != nullptr, "place_block != NULL");
    DBCM_BUNDLE const* const bundle = DBCM_BUNDLE_SINGLETON::get_bundle();
    U2B2_CDB_CHECK_MSG(bundle != nullptr, "bundle != NULL");
    DBCM_DEVICE const* const device = bundle->get_device();
    U2B2_CDB_CHECK_MSG(device != nullptr, "device != NULL");
    DBCM_INTENT_INSTANCE const* const instance =
        device->get_instance(place_block->get_x(), place_block->get_y(), place_block->get_sub_location());
    U2B2_CDB_CHECK_MSG(instance != nullptr, "instance != NULL");
    append_dot_small_reverse(path, instance->get_name().cname());

    std::reverse(path.begin(), path.end());
    return path;
}

} // namespace U2B2_NETLIST
