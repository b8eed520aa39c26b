/*
 * Builds the M20K's routing graph and port list, and places the blocks on the die and in the block
 * model. One port list, made from the two tables, feeds both the graph's nodes and the block
 * model's ports, so a name changed in a table changes on both sides. Placing blocks looks up or
 * registers the graph first, then declares the die type, the block and its intent before it adds
 * the tiles that use them.
 */
#include "sample/devices/korbanel_m20k_graph.h"

#include "host/design/cdb_ibr_graph_builder.h"
#include "host/design/cdb_ibr_manager.h"
#include "host/design/dbcm_device_builder.h"
#include "host/die/zord_die_builder.h"
#include "host/names/dev_family_enum.h"
#include "host/names/dev_location_enum.h"

#include <fmt/format.h>

#include <memory>
#include <string>

namespace {

/// The pin buses of the block: base name, width, direction.
constexpr struct {
    char const* m_name;
    int m_width;
    IHC_PORT_TYPE m_type;
} s_pin_buses[] = {
    {"A_DIN", 20, IHC_PORT_INPUT},   {"B_DIN", 20, IHC_PORT_INPUT}, {"A_DOUT", 20, IHC_PORT_OUTPUT},
    {"B_DOUT", 20, IHC_PORT_OUTPUT}, {"A_ADD", 14, IHC_PORT_INPUT}, {"B_ADD", 14, IHC_PORT_INPUT},
    {"A_BE", 2, IHC_PORT_INPUT},     {"B_BE", 2, IHC_PORT_INPUT},
};

/// The control lines: a LEIM line for each control input, and the memory clock lines of global networks.
constexpr char const* s_control_lines[] = {
    "LEIMCLK0", "LEIMCLK1", "LEIMCE00", "LEIMCE01", "LEIMCE10", "LEIMCE11",   "LEIMCLR0",
    "LEIMCLR1", "LEIMRE0",  "LEIMRE1",  "LEIMWE0",  "LEIMWE1",  "LEIMADDCE0", "LEIMADDCE1",
    "MEMCLKA",  "MEMCLKB",  "MEMCLKC",  "MEMCLKD",  "MEMCLKE",  "MEMCLKF",
};

} // namespace

std::vector<IHC_PORT> korbanel_m20k_block_ports() {
    std::vector<IHC_PORT> ports;
    // Bus bits are numbered without brackets, so A_ADD with width 14 yields A_ADD0 to A_ADD13. The
    // tables give 112 bus pins and then 20 control lines, 132 ports in all.
    for (auto const& bus : s_pin_buses)
        for (int bit = 0; bit < bus.m_width; ++bit)
            ports.push_back({BCM_SYMBOL(fmt::format("{}{}", bus.m_name, bit)), bus.m_type});
    for (char const* line : s_control_lines)
        ports.push_back({BCM_SYMBOL(line), IHC_PORT_INPUT});
    return ports;
}

CDB_IBR_GRAPH const* korbanel_m20k_graph() {
    // Every library and program that links the samples has its own copy of this code, and the registry is
    // one for the process: whoever comes first registers the graph.
    CDB_IBR_SYMBOL const block_type("mm_m20k");
    CDB_IBR_GRAPH_REGISTRY& registry = CDB_IBR_GRAPH_REGISTRY::get();
    if (CDB_IBR_GRAPH const* const registered = registry.find(DEV_FAMILY_KORBANEL, block_type))
        return registered;
    // The unique pointer owns the graph until release hands it to the registry, so the graph is
    // registered only after all its ports are in.
    std::unique_ptr<CDB_IBR_GRAPH> graph = CDB_IBR_GRAPH_BUILDER::new_graph(block_type);
    CDB_IBR_GRAPH_BUILDER build(*graph);
    for (IHC_PORT const& port : korbanel_m20k_block_ports())
        build.add_port(CDB_IBR_SYMBOL(port.m_name.cname()), port.m_name, "", true);
    return registry.register_graph(DEV_FAMILY_KORBANEL, graph.release(), {DEV_ELEMENT_M20K});
}

void korbanel_add_m20k_blocks(ZORD_DIE_BUILDER& die, DBCM_DEVICE_BUILDER& model, int count, int y) {
    korbanel_m20k_graph();
    die.add_block_type(DEV_ELEMENT_M20K);
    std::vector<IHC_PORT> ports = korbanel_m20k_block_ports();
    IHC_BLOCK const* const block = model.add_block(BCM_SYMBOL("m20k"), std::move(ports));
    DBCM_INTENT const* const intent = model.add_intent(BCM_SYMBOL("mm_m20k"), block);
    for (int x = 1; x <= count; ++x) {
        unsigned const tile = die.add_block(DEV_ELEMENT_M20K, x, y, 0);
        die.set_name(tile, DEV_LOCATION_INVALID, fmt::format("M20K_X{}_Y{}", x, y));
        die.set_name(tile, DEV_LOCATION_INDEX, "M20K");
        die.set_name(tile, 12, fmt::format("X{}Y{}", x, y));
        DBCM_INTENT_INSTANCE const* const instance =
            model.add_instance(nullptr, BCM_SYMBOL(fmt::format("m20k_x{}_y{}", x, y)), intent, {x, y, 0});
        // Sub-location 0 is the tile itself, so the slices run from 1 to 79. On the die each slice
        // is a child block of the tile; in the block model it is only a further coordinate of the
        // tile's one instance.
        for (int sub_location = 1; sub_location < KORBANEL_M20K_SUB_LOCATIONS; ++sub_location) {
            die.add_block(DEV_ELEMENT_M20K, x, y, sub_location, tile, fmt::format("slice{}", sub_location));
            model.add_coordinate({x, y, sub_location}, instance);
        }
    }
}
