/*
 * Derives the graph's nodes, the block model's ports and the die's ports of a UIB block from one
 * table of node groups, so that names and widths agree in all three. The graph and the model name
 * each bit separately through a shared visitor, while the die gets whole buses. Placing blocks
 * registers the graph first, then adds the types, then gives each column a tile, its slices and an
 * instance.
 */
#include "sample/devices/korbanel_uib_block.h"

#include "host/design/cdb_ibr_graph_builder.h"
#include "host/design/cdb_ibr_manager.h"
#include "host/names/dev_family_enum.h"
#include "host/names/dev_location_enum.h"

#include <fmt/format.h>

#include <memory>
#include <string>

namespace {

constexpr int PAIRS = KORBANEL_UIB_SLICES / 2;
// Must equal the number of suffixes in every per-pair group. The visitor starts pair k at bit 4k,
// while the bus width counts suffixes, so a mismatch would make bits overlap or leave gaps.
constexpr int DATA_BITS_PER_PAIR = 4;

/// A group of graph nodes and the block-model bus behind them: node n of the group is `m_prefix`, the pair
/// for a data group, then suffix n, and stands for bit n of the bus (4k + n for pair k).
struct NODE_GROUP {
    char const* m_prefix;
    bool m_per_pair;
    // Only a view of an array. The arrays live as long as the table because its entries are
    // initialized in place; a group filled from a temporary list would dangle.
    std::initializer_list<char const*> m_suffixes;
    char const* m_bus;
    IHC_PORT_TYPE m_direction;
};

// clang-format off
NODE_GROUP const s_groups[] = {
    {"wdrc", true,  {"_leima", "_leimdc0", "_leime0", "_leimf0"},                 "din",   IHC_PORT_INPUT},
    {"rdrc", true,  {"_uibouta_l", "_uiboutb_l", "_uibouta_r", "_uiboutb_r"},     "dout",  IHC_PORT_OUTPUT},
    {"lsim", false, {"a", "b", "c", "d", "e", "f"},                               "lsim",  IHC_PORT_INPUT},
    {"clkmx", false, {"0", "1", "2", "3"},                                        "clkmx", IHC_PORT_INPUT},
};
// clang-format on

int bus_width(NODE_GROUP const& group) {
    // With ten pairs this gives 40 bits each for din and dout, 6 for lsim and 4 for clkmx.
    return static_cast<int>(group.m_suffixes.size()) * (group.m_per_pair ? PAIRS : 1);
}

/// Calls `visit(node name, block port name, direction)` for every node that has a block port.
template <class VISIT>
void for_each_port_node(VISIT&& visit) {
    for (NODE_GROUP const& group : s_groups) {
        for (int pair = 0; pair < (group.m_per_pair ? PAIRS : 1); ++pair) {
            // Pair 3 starts at bit 12, so its third suffix makes "wdrc3_leime0" stand for
            // "din[14]". Groups without pairs run once from bit 0.
            int bit = group.m_per_pair ? DATA_BITS_PER_PAIR * pair : 0;
            for (char const* suffix : group.m_suffixes) {
                std::string const node = group.m_per_pair
                                             ? fmt::format("{}{}{}", group.m_prefix, pair, suffix)
                                             : fmt::format("{}{}", group.m_prefix, suffix);
                visit(node, fmt::format("{}[{}]", group.m_bus, bit++), group.m_direction);
            }
        }
    }
}

std::vector<IHC_PORT> block_ports() {
    std::vector<IHC_PORT> ports;
    for_each_port_node([&](std::string const&, std::string const& port, IHC_PORT_TYPE direction) {
        ports.push_back({BCM_SYMBOL(port), direction});
    });
    return ports;
}

std::vector<ZORD_BLK_PORT> die_ports() {
    std::vector<ZORD_BLK_PORT> ports;
    for (NODE_GROUP const& group : s_groups)
        ports.push_back({group.m_bus, group.m_direction == IHC_PORT_INPUT ? 'I' : 'O', 0,
                         static_cast<unsigned>(bus_width(group))});
    return ports;
}

} // namespace

void korbanel_register_uib_graph() {
    CDB_IBR_SYMBOL const type(KORBANEL_UIB_TYPE);
    CDB_IBR_GRAPH_REGISTRY& registry = CDB_IBR_GRAPH_REGISTRY::get();
    // Makes repeated calls harmless, so every placement can ask for the graph without registering
    // it twice.
    if (registry.find(DEV_FAMILY_KORBANEL, type))
        return;
    std::unique_ptr<CDB_IBR_GRAPH> graph = CDB_IBR_GRAPH_BUILDER::new_graph(type);
    CDB_IBR_GRAPH_BUILDER build(*graph);
    for_each_port_node([&](std::string const& node, std::string const& port, IHC_PORT_TYPE) {
        build.add_port(CDB_IBR_SYMBOL(node), BCM_SYMBOL(port), "", true);
    });
    // Ownership passes to the registry here, so all nodes are added beforehand.
    registry.register_graph(DEV_FAMILY_KORBANEL, graph.release(), {DEV_ELEMENT_UIB});
}

void korbanel_add_uib_blocks(ZORD_DIE_BUILDER& die, DBCM_DEVICE_BUILDER& model, int count, int first_x,
                             int y) {
    korbanel_register_uib_graph();
    die.add_block_type(DEV_ELEMENT_UIB, die_ports());
    die.add_block_type(DEV_ELEMENT_UIB_SLICE);
    std::vector<IHC_PORT> ports = block_ports();
    // One block and one intent serve every instance, so they are made outside the loop, even when
    // `count` is zero.
    IHC_BLOCK const* const block = model.add_block(BCM_SYMBOL("uib"), std::move(ports));
    DBCM_INTENT const* const intent = model.add_intent(BCM_SYMBOL(KORBANEL_UIB_TYPE), block);
    // With `first_x` 4 and `count` 2 this visits x = 4 and then 3.
    for (int x = first_x; x > first_x - count; --x) {
        unsigned const tile = die.add_block(DEV_ELEMENT_UIB, x, y, 0);
        die.set_name(tile, DEV_LOCATION_INVALID, fmt::format("UIB_X{}_Y{}", x, y));
        die.set_name(tile, DEV_LOCATION_INDEX, "UIB");
        die.set_name(tile, 12, fmt::format("X{}Y{}", x, y));
        DBCM_INTENT_INSTANCE const* const instance =
            model.add_instance(nullptr, BCM_SYMBOL(fmt::format("uib_x{}_y{}", x, y)), intent, {x, y, 0});
        for (int slice = 0; slice < KORBANEL_UIB_SLICES; ++slice) {
            std::string const name = fmt::format("slice{}", slice);
            unsigned const place = die.add_block(DEV_ELEMENT_UIB_SLICE, x, y, slice, tile, name);
            die.set_name(place, DEV_LOCATION_X, name);
            // Slice 0 shares sub-location 0 with the tile, which the instance already holds from
            // its creation; slices 1 to 19 still need their coordinates.
            if (slice > 0)
                model.add_coordinate({x, y, slice}, instance);
        }
    }
}
