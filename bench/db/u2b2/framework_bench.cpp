/*
 * Times the clustering of carry chains and the locating of atoms at two netlist sizes, and bounds
 * how the cost grows between them. One small die is built on first use and stays current for both
 * sizes, while each benchmark run builds its own netlist on that die outside the timed loop. An
 * iteration clears the clusters, forms them from the chains, then locates the atoms. The cluster
 * and location singletons are destroyed after the loop, so the next run starts without them.
 */
#include "bench/support/bench.h"
#include "db/u2b2/config/u2b2_cfg_db_manager.h"
#include "db/u2b2/framework/a2c_interface_impl.h"
#include "db/u2b2/framework/u2b2_config_creator_module.h"
#include "ddb/dev/model/dev_basic_info.h"
#include "ddb/dev/model/dev_basic_info_body.h"
#include "ddb/dev/model/dev_device.h"
#include "ddb/dev/model/dev_element_desc.h"
#include "host/design/cdb_atom_netlist.h"
#include "host/design/cdb_chip_db_entry.h"
#include "host/design/dmgr_utility.h"
#include "host/die/zord_die_builder.h"
#include "host/names/dev_basic_info_keys.h"
#include "host/names/dev_family_enum.h"

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

namespace {

using CREATOR = U2B2_CONFIG_CREATOR_MODULE;

constexpr int s_labs = 40;
constexpr int s_luts_per_lab = 20;

/// A row of LABs with twenty LUT cells each, three sub-locations apart; chains of twenty fill a LAB.
std::vector<unsigned> make_current_die() {
    auto* const info = new DEV_BASIC_INFO_BODY;
    info->set_enum_data(DEV_BASIC_INFO_ENUM_DEVICE, DEV_DEVICE_GENERIC);
    info->set_enum_data(DEV_BASIC_INFO_ENUM_FAMILY, DEV_FAMILY_KORBANEL);
    // Ten groups of two chain atoms give the twenty LUT cells of a LAB, and ten groups of six
    // sub-locations give its range of 60.
    info->set_int_data(DEV_BASIC_INFO_INT_GROUPS_PER_BLOCK, 10);
    info->set_int_data(DEV_BASIC_INFO_INT_SUB_LOCATIONS_PER_GROUP, 6);
    info->set_int_data(DEV_BASIC_INFO_INT_CHAIN_ATOMS_PER_GROUP, 2);
    for (DEV_ELEMENT_ENUM const element : {DEV_ELEMENT_LAB, DEV_ELEMENT_LUT_CELL}) {
        auto* const body = new DEV_ELEMENT_DESC_BODY;
        body->set_int_data(DEV_ELEMENT_DESC_INT_ELEMENT_TYPE, element);
        info->add_element(new DEV_ELEMENT_DESC(body));
    }
    auto* const body = new DEV_DEVICE_BODY;
    auto* const device = new DEV_DEVICE(body);
    body->m_basic_info = new DEV_BASIC_INFO(info);
    auto* const die = new ZORD_DIE_INFO(device);
    body->m_die_info = die;
    // Blocks stand at x 1 to 40 and y 1, so the 42 by 3 grid leaves an empty border on each side.
    ZORD_DIE_BUILDER builder(die, s_labs + 2, 3);
    builder.add_block_type(DEV_ELEMENT_LAB);
    builder.add_block_type(DEV_ELEMENT_LUT_CELL);
    std::vector<unsigned> luts;
    for (int x = 1; x <= s_labs; ++x) {
        unsigned const lab = builder.add_block(DEV_ELEMENT_LAB, x, 1, 0);
        // Sub-locations run 0, 3, 6 up to 57, which stays below the 60 declared above.
        for (int lut = 0; lut < s_luts_per_lab; ++lut)
            luts.push_back(builder.add_block(DEV_ELEMENT_LUT_CELL, x, 1, 3 * lut, lab));
    }
    DMGR_UTILITY::set_current_device(device);
    return luts;
}

/// Half the atoms in carry chains of 2 to 10,000 atoms, the other half placed on the die's LUT cells. The
/// compiler numbers a chain's atoms one after the other; the placed atoms are scattered over the die.
std::unique_ptr<CDB_CHIP_DB_ENTRY> make_design(int atoms, std::vector<unsigned> const& luts) {
    // The fixed seed gives the same design on each run, which keeps timings comparable.
    std::mt19937 random(500);
    auto* const netlist = new CDB_ATOM_NETLIST;
    std::vector<CDB_ATOM_NODE*> nodes;
    for (int i = 0; i < atoms; ++i)
        nodes.push_back(netlist->create_node(CDB_KORBANEL_LCELL_COMB));
    int const chained = atoms / 2;
    for (int first = 0; first < chained;) {
        // The draw is 2 plus 0 to 9,998. The minimum cuts the last chain to the atoms left, so
        // that one can be a single atom.
        int const length = std::min(chained - first, 2 + static_cast<int>(random() % 9999));
        for (int i = first; i < first + length; ++i) {
            // Chained atoms get an element type but no place on the die, unlike the second half.
            nodes[i]->set_location(DEV_ELEMENT_LUT_CELL, ZORD_ILLEGAL_GID);
            nodes[i]->set_can_join_carry_chain(true);
            if (i > first)
                netlist->connect(nodes[i - 1], U2B2_CARRY_OUTPUT_PORT_TYPE, 0, nodes[i],
                                 U2B2_CARRY_INPUT_PORT_TYPE, 0);
        }
        first += length;
    }
    // Cells are drawn with repetition: 2,500,000 atoms on 800 cells put about 3,125 on each. The
    // list must not be empty, as its size is the divisor.
    for (int i = chained; i < atoms; ++i)
        nodes[i]->set_location(DEV_ELEMENT_LUT_CELL, luts[random() % luts.size()]);
    auto chip = std::make_unique<CDB_CHIP_DB_ENTRY>();
    chip->set_atom_netlist(netlist);
    return chip;
}

std::vector<unsigned> const& die() {
    static std::vector<unsigned> const luts = make_current_die();
    return luts;
}

/// Clusters the chains and locates every atom, from an empty store each time.
void cluster_and_locate(benchmark::State& state, int atoms) {
    std::unique_ptr<CDB_CHIP_DB_ENTRY> const chip = make_design(atoms, die());
    A2C_INTERFACE* const a2c = A2C_INTERFACE::get_or_create_instance();
    for (auto _ : state) {
        a2c->clear_atom_clusters();
        CREATOR::process_carry_chains(chip.get());
        CREATOR::set_atom_locations(chip.get());
        benchmark::DoNotOptimize(U2B2_CFG_DB_MANAGER::get_instance()->get_num_layers());
    }
    // Each iteration clears first, so this is the count of the last iteration, not a sum.
    state.counters["clusters"] = a2c->get_num_clusters();
    U2B2_CFG_DB_MANAGER::destroy_instance();
    A2C_INTERFACE::destroy_instance();
}

void locate_five_million(benchmark::State& state) {
    cluster_and_locate(state, bench_size(5'000'000, 20'000));
}
BENCHMARK(locate_five_million)->Unit(benchmark::kMillisecond)->Iterations(2);

void locate_half_a_million(benchmark::State& state) {
    cluster_and_locate(state, bench_size(500'000, 2'000));
}
BENCHMARK(locate_half_a_million)->Unit(benchmark::kMillisecond)->Iterations(10);

// Linear cost would give a ratio of 10, so 13.0 leaves room for some growth per atom but not for
// quadratic cost, which would give 100.
BENCH_RATIO("framework: ten times the atoms, cluster and locate / half a million", locate_five_million,
            locate_half_a_million, 13.0);

} // namespace
