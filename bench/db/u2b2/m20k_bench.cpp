/*
 * Times the population of M20K configurations and the filling of their timing and top-level port
 * maps. The design is built outside the timed loop: a one-row die and block model first, then for
 * each block a configuration, its RAM slices with their parameters and nets, and a sink cell. A
 * timed pass then takes the configurations in turn, populates each one and enters it in two maps
 * held by a database that lives for that pass alone. The ratios set this against one pass over the
 * connected terms and against a tenth of the blocks.
 */
#include "bench/db/u2b2/block_design.h"
#include "bench/support/bench.h"
#include "db/u2b2/config/u2b2_cfg_db.h"
#include "db/u2b2/config/u2b2_cfg_db_manager.h"
#include "db/u2b2/config/u2b2_config.h"
#include "db/u2b2/framework/u2b2_port_map_db.h"
#include "db/u2b2/memory/u2b2_kd_m20k_config_creator_module.h"
#include "db/u2b2/netlist/u2b2_netlist.h"
#include "ddb/dev/model/dev_basic_info.h"
#include "ddb/dev/model/dev_basic_info_body.h"
#include "ddb/dev/model/dev_device.h"
#include "ddb/dev/model/dev_element_desc.h"
#include "host/core/mem_manager.h"
#include "host/design/cdb_chip_db_entry.h"
#include "host/design/cga_interface.h"
#include "host/design/dbcm_chip.h"
#include "host/design/dbcm_device_builder.h"
#include "host/design/dmgr_utility.h"
#include "host/die/zord_die_builder.h"
#include "host/names/cdb_ram_enums.h"
#include "sample/devices/korbanel_m20k_graph.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

// Serves both as the number of one-bit slices in a block and as the width mode written on each
// slice, so the slices of a block together fill its data width exactly.
constexpr int s_slices = 40;
// Nine bits address 512 words; at 40 bits each that is 20,480 bits, the whole of one M20K.
constexpr unsigned s_address_width = 9;

/// `blocks` M20K blocks in one row, each holding a simple dual-port RAM of width mode 40 in 40 one-bit
/// slices: data in, both addresses and the clock driven by logic, the read data feeding one logic cell of
/// each block.
class DESIGN : public BENCH_BLOCK_DESIGN {
public:
    explicit DESIGN(int blocks) : BENCH_BLOCK_DESIGN(true) {
        auto* const body = new DEV_DEVICE_BODY;
        auto* const device = new DEV_DEVICE(body);
        auto* const basic = new DEV_BASIC_INFO_BODY;
        auto* const element = new DEV_ELEMENT_DESC_BODY;
        element->set_int_data(DEV_ELEMENT_DESC_INT_ELEMENT_TYPE, DEV_ELEMENT_M20K);
        basic->add_element(new DEV_ELEMENT_DESC(element));
        body->m_basic_info = new DEV_BASIC_INFO(basic);
        // The die needs its device and the device's body needs the die, so the device is made
        // first around a body whose die pointer is filled in afterwards.
        auto* const die = new ZORD_DIE_INFO(device);
        body->m_die_info = die;
        DMGR_UTILITY::set_current_device(device);
        ZORD_DIE_BUILDER builder(die, blocks + 2, 1);
        DBCM_DEVICE_BUILDER model(m_model);
        korbanel_add_m20k_blocks(builder, model, blocks, 0);

        // One cell drives the whole design through different bits of COMBOUT: 0 to 39 carry data,
        // 0 to 8 also carry the addresses, and 63 is the clock.
        CDB_ATOM_NODE* const driver = m_atoms->create_node(CDB_KORBANEL_LCELL_COMB, "driver");
        U2B2_CFG_DB_MANAGER* const locations = U2B2_CFG_DB_MANAGER::get_or_create_instance();
        for (int x = 1; x <= blocks; ++x) {
            DBCM_INTENT_INSTANCE const* const instance =
                m_model.get_intent_instance_by_name(BCM_SYMBOL("m20k_x" + std::to_string(x) + "_y0"));
            // Files the new configuration in the store under the path name of the instance, which
            // is how the next line finds it.
            m_creator.create_configs(instance, m_store.get());
            U2B2_CONFIG* const config = m_store->get_config(instance->get_path()->get_name());
            CDB_ATOM_NODE* const sink = m_atoms->create_node(CDB_KORBANEL_LCELL_COMB, "sink");
            for (int sub = 0; sub < s_slices; ++sub) {
                CDB_ATOM_NODE* const slice = add_slice(driver, sink, static_cast<unsigned>(sub));
                // The slices of a block share its x and y and differ only in the third coordinate,
                // 0 to 39, which equals the data bit that the slice holds.
                locations->set_location(slice->get_id(), GEN_COORD{x, 0, sub, 0});
                config->add_atom(slice->get_id());
            }
            m_configs.push_back(config);
        }
        // Comes after the loop, when the netlist and the configurations are complete.
        attach_views();
    }

    /// Populates every block and fills both of its maps; the bytes that the bindings and maps hold.
    std::uint64_t populate_and_map() {
        std::uint64_t const before = MEM_MANAGER::current_total_memory();
        U2B2_PORT_MAP_DB maps;
        for (U2B2_CONFIG* config : m_configs) {
            m_creator.populate_config(config, &m_chip, &m_model);
            m_creator.port_map_timing(&maps, config, m_bcm_chip.get());
            m_creator.port_map_top_level(&maps, config, m_bcm_chip.get());
        }
        // The total is read while maps is still alive, so its tables count; they are freed only on
        // return.
        return MEM_MANAGER::current_total_memory() - before;
    }

private:
    CDB_ATOM_NODE* add_slice(CDB_ATOM_NODE* driver, CDB_ATOM_NODE* sink, unsigned bit) {
        CDB_ATOM_NODE* const slice = m_atoms->create_node(CDB_RAM_ATOM);
        unsigned const id = slice->get_id();
        for (int port = CDB_RAM_PORT_A; port <= CDB_RAM_PORT_B; ++port) {
            VTL_BOOL_VECTOR flags(CDB_RAM_FLAG_COUNT);
            flags.set_value(
                port == CDB_RAM_PORT_A ? CDB_RAM_FLAG_SIMPLE_DUAL_PORT : CDB_RAM_FLAG_INPUT_CLOCKED, true);
            m_parameters.set_flag_vec(id, CGA_FLAG_VEC_DATA_RAM_MODE_FLAGS, port, flags);
            m_parameters.set_uint_vec(id, CGA_UINT_VEC_DATA_RAM_ADDRESS_WIDTH, port, s_address_width);
            m_parameters.set_uint_vec(id, CGA_UINT_VEC_DATA_RAM_BYTE_ENABLE_WIDTH, port, 0);
            // Each slice is one bit wide while its width mode is 40: the first describes the atom,
            // the second the whole block.
            m_parameters.set_uint_vec(id, CGA_UINT_VEC_DATA_RAM_DATA_WIDTH, port, 1);
            m_parameters.set_uint_vec(id, CGA_UINT_VEC_DATA_RAM_DATA_WIDTH_MODE, port, s_slices);
        }
        m_parameters.set_enum(id, CGA_ENUM_DATA_RAM_PHYSICAL_PORT, 0);
        m_atoms->connect(driver, DB_OPORT_COMBOUT, bit, slice, DB_IPORT_PORTADATAIN, 0);
        for (unsigned address = 0; address < s_address_width; ++address) {
            m_atoms->connect(driver, DB_OPORT_COMBOUT, address, slice, DB_IPORT_PORTAADDR, address);
            m_atoms->connect(driver, DB_OPORT_COMBOUT, address, slice, DB_IPORT_PORTBADDR, address);
        }
        // Bit 63 lies above the data bits, which end at 39, so the clock shares no net with data
        // or addresses.
        m_atoms->connect(driver, DB_OPORT_COMBOUT, 63, slice, DB_IPORT_CLK0, 0);
        m_atoms->connect(slice, DB_OPORT_PORTBDATAOUT, 0, sink, DB_IPORT_DATAA, bit);
        return slice;
    }

    U2B2_KD_M20K_CONFIG_CREATOR_MODULE m_creator;
};

// Each benchmark makes its own design: a design makes its die and its atom-parameter interface current, and
// must be gone before the process ends.
void m20k_blocks(benchmark::State& state, int blocks) {
    DESIGN chip(blocks);
    std::uint64_t bytes = 0;
    for (auto _ : state)
        bytes = chip.populate_and_map();
    state.counters["bytes_per_block"] = static_cast<double>(bytes) / blocks;
    // The rate multiplies the blocks by the iterations and divides by the time; inverting it gives
    // seconds per block. Five passes of 20 ms over 2,000 blocks come to 10 microseconds.
    state.counters["time_per_block"] = benchmark::Counter(
        blocks, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void m20k_2000_blocks(benchmark::State& state) {
    m20k_blocks(state, bench_size(2'000, 20));
}
BENCHMARK(m20k_2000_blocks)->Unit(benchmark::kMillisecond)->Iterations(5);

void connected_terms_of_2000_blocks(benchmark::State& state) {
    DESIGN const chip(bench_size(2'000, 20));
    for (auto _ : state)
        benchmark::DoNotOptimize(chip.enter_connected_terms());
}
BENCHMARK(connected_terms_of_2000_blocks)->Unit(benchmark::kMillisecond)->Iterations(5);

void m20k_200_blocks(benchmark::State& state) {
    m20k_blocks(state, bench_size(200, 2));
}
BENCHMARK(m20k_200_blocks)->Unit(benchmark::kMillisecond)->Iterations(5);

BENCH_RATIO("mapforge: M20K populate and both port maps, 2,000 blocks of 40 slices / one pass over their "
            "terms",
            m20k_2000_blocks, connected_terms_of_2000_blocks, 10.0);
// Linear growth would give 10 here, so 12 leaves room for a fifth more.
BENCH_RATIO("mapforge: M20K populate and both port maps, 2,000 blocks / 200 blocks", m20k_2000_blocks,
            m20k_200_blocks, 12.0);

} // namespace
