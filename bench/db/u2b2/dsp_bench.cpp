/*
 * Times the DSP configuration creator on a fixed number of blocks, once among many logic atoms and
 * once among a tenth of them, and sets it against a pass over all connected terms of the larger
 * design. Building creates the atoms and one configuration per block; the timed part populates
 * each configuration and then enters its timing and top-level maps. A design is built at first use
 * and kept until one of another size is asked for, since only one may hold the current parameter
 * interface.
 */
#include "bench/db/u2b2/block_design.h"
#include "bench/support/bench.h"
#include "db/u2b2/config/u2b2_cfg_db.h"
#include "db/u2b2/config/u2b2_cfg_db_manager.h"
#include "db/u2b2/config/u2b2_config.h"
#include "db/u2b2/dsp/u2b2_kd_dsp_config_creator_module.h"
#include "db/u2b2/framework/u2b2_port_map_db.h"
#include "db/u2b2/netlist/u2b2_netlist.h"
#include "host/design/cdb_chip_db_entry.h"
#include "host/design/cga_interface.h"
#include "host/design/dbcm_chip.h"
#include "host/design/dbcm_device_builder.h"
#include "host/design/dbcm_dsp_block.h"

#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

namespace {

/// `blocks` DSP blocks, each holding one 18x19 MAC whose data inputs, clocks and results are wired to
/// logic, after `logic` LUT atoms that drive one another in a chain of four inputs each.
class DESIGN : public BENCH_BLOCK_DESIGN {
public:
    // The logic atoms come first because `add_mac` picks its drivers and sinks among them by id;
    // it takes ids modulo `logic`, which therefore must not be zero.
    DESIGN(int blocks, int logic) {
        CDB_ATOM_NODE* previous = nullptr;
        for (int a = 0; a < logic; ++a) {
            CDB_ATOM_NODE* const atom = m_atoms->create_node(CDB_KORBANEL_LCELL_COMB);
            for (DB_INPUT_PORT_TYPE input :
                 {DB_IPORT_DATAA, DB_IPORT_DATAB, DB_IPORT_DATAC, DB_IPORT_DATAD}) {
                // The first atom has none before it, so its inputs exist but stay unconnected, and
                // the baseline pass does not count them.
                if (previous)
                    m_atoms->connect(previous, DB_OPORT_COMBOUT, 0, atom, input, 0);
                else
                    m_atoms->create_input_term(atom, input, 0);
            }
            previous = atom;
        }

        DBCM_DEVICE_BUILDER build(m_model);
        DBCM_INTENT const* const intent =
            build.add_intent(BCM_SYMBOL(DBCM_DSP_INTENT_TYPE),
                             build.add_block(BCM_SYMBOL(DBCM_DSP_BLOCK_NAME), dbcm_dsp_block_ports()));
        U2B2_KD_DSP_CONFIG_CREATOR_MODULE creator;
        for (int b = 0; b < blocks; ++b) {
            CDB_ATOM_NODE* const mac = add_mac(logic);
            DBCM_INTENT_INSTANCE const* const instance = build.add_instance(
                nullptr, BCM_SYMBOL("dsp_" + std::to_string(b)), intent, {b % 100, b / 100, 0});
            // The configuration is entered in the store under the instance's path name and fetched
            // back by that name. `m_configs` holds bare pointers, which the base class drops
            // before it drops the store.
            creator.create_configs(instance, m_store.get());
            U2B2_CONFIG* const config = m_store->get_config(instance->get_path()->get_name());
            config->add_atom(mac->get_id());
            m_configs.push_back(config);
        }
        attach_views();
    }

    /// Populates every block and fills both of its maps.
    std::size_t populate_and_map() {
        // A new map for each pass, so that each starts from an empty one; every configuration is
        // populated before its two maps are made.
        U2B2_PORT_MAP_DB maps;
        for (U2B2_CONFIG* config : m_configs) {
            m_creator.populate_config(config, &m_chip, nullptr);
            m_creator.port_map_timing(&maps, config, m_bcm_chip.get());
            m_creator.port_map_top_level(&maps, config, m_bcm_chip.get());
        }
        return m_configs.size();
    }

private:
    CDB_ATOM_NODE* add_mac(int logic) {
        CDB_ATOM_NODE* const mac = m_atoms->create_node(CDB_KORBANEL_MAC);
        unsigned const id = mac->get_id();
        // Parameters are stored under the atom's id, so every MAC sets its own. The mode is set to
        // 2, the MAX operand source to 1 and the remaining keys to 0.
        for (CGA_ENUM_DATA_ENUM const key :
             {CGA_ENUM_DATA_MAC_MODE, CGA_ENUM_DATA_MAC_OPERAND_SOURCE_MAX,
              CGA_ENUM_DATA_MAC_OPERAND_SOURCE_MAY, CGA_ENUM_DATA_MAC_OPERAND_SOURCE_MBX,
              CGA_ENUM_DATA_MAC_OPERAND_SOURCE_MBY, CGA_ENUM_DATA_MAC_CLOCK_AX_COEF,
              CGA_ENUM_DATA_MAC_CLOCK_BX, CGA_ENUM_DATA_MAC_CLOCK_DYNAMIC_DEC, CGA_ENUM_DATA_MAC_CLOCK_AX,
              CGA_ENUM_DATA_MAC_CLOCK_BX_COEF, CGA_ENUM_DATA_MAC_CLOCK_Z_27X27,
              CGA_ENUM_DATA_MAC_CLOCK_DYNAMIC_PRELOAD, CGA_ENUM_DATA_MAC_CLOCK_BY,
              CGA_ENUM_DATA_MAC_CLOCK_DYNAMIC_ACC, CGA_ENUM_DATA_MAC_CLOCK_DYNAMIC_SUB,
              CGA_ENUM_DATA_MAC_CLOCK_AY, CGA_ENUM_DATA_MAC_CLOCK_OUTPUT, CGA_ENUM_DATA_MAC_CLOCK_PIPELINE,
              CGA_ENUM_DATA_MAC_CLOCK_Z_PREADDER})
            m_parameters.set_enum(id, key,
                                  key == CGA_ENUM_DATA_MAC_MODE                 ? 2
                                  : key == CGA_ENUM_DATA_MAC_OPERAND_SOURCE_MAX ? 1
                                                                                : 0);
        for (CGA_BOOL_DATA_ENUM const key :
             {CGA_BOOL_DATA_MAC_PREADDER_SUBTRACT_A, CGA_BOOL_DATA_MAC_PREADDER_SUBTRACT_B,
              CGA_BOOL_DATA_MAC_SIGNED_AX_18X19, CGA_BOOL_DATA_MAC_SIGNED_AY_18X19,
              CGA_BOOL_DATA_MAC_SIGNED_BY, CGA_BOOL_DATA_MAC_SIGNED_BX, CGA_BOOL_DATA_MAC_DOUBLE_ACCUMULATE,
              CGA_BOOL_DATA_MAC_USE_CHAINADDER, CGA_BOOL_DATA_MAC_CASCADE_18X19,
              CGA_BOOL_DATA_MAC_CASCADE_DELAY_BY, CGA_BOOL_DATA_MAC_CASCADE_DELAY_AY,
              CGA_BOOL_DATA_MAC_CASCADE_FIRST})
            m_parameters.set_bool(id, key, false);
        // Each coefficient gets the number of its own key as its value, so the sixteen differ.
        for (CGA_INT_DATA_ENUM const key :
             {CGA_INT_DATA_MAC_COEF_LOW_0, CGA_INT_DATA_MAC_COEF_LOW_1, CGA_INT_DATA_MAC_COEF_LOW_2,
              CGA_INT_DATA_MAC_COEF_LOW_3, CGA_INT_DATA_MAC_COEF_LOW_4, CGA_INT_DATA_MAC_COEF_LOW_5,
              CGA_INT_DATA_MAC_COEF_LOW_6, CGA_INT_DATA_MAC_COEF_LOW_7, CGA_INT_DATA_MAC_COEF_HIGH_0,
              CGA_INT_DATA_MAC_COEF_HIGH_1, CGA_INT_DATA_MAC_COEF_HIGH_2, CGA_INT_DATA_MAC_COEF_HIGH_3,
              CGA_INT_DATA_MAC_COEF_HIGH_4, CGA_INT_DATA_MAC_COEF_HIGH_5, CGA_INT_DATA_MAC_COEF_HIGH_6,
              CGA_INT_DATA_MAC_COEF_HIGH_7})
            m_parameters.set_int(id, key, key);
        for (CGA_UINT_DATA_ENUM const key :
             {CGA_UINT_DATA_MAC_LOAD_CONST_VALUE, CGA_UINT_DATA_MAC_SUB_LOCATION})
            m_parameters.set_uint(id, key, 0);
        // One LUT drives all 18 + 18 + 19 + 19 + 3 = 77 input bits of a MAC, and MACs with
        // neighbouring ids get neighbouring LUTs.
        auto* const driver = m_atoms->get_node(id % static_cast<unsigned>(logic));
        for (auto [type, width] :
             {std::tuple(DB_IPORT_AX, 18u), std::tuple(DB_IPORT_BX, 18u), std::tuple(DB_IPORT_AY, 19u),
              std::tuple(DB_IPORT_BY, 19u), std::tuple(DB_IPORT_CLK, 3u)})
            for (unsigned bit = 0; bit < width; ++bit)
                m_atoms->connect(driver, DB_OPORT_COMBOUT, 0, mac, type, bit);
        // The 74 result bits go to 74 LUTs in a row, wrapping past the last: with 500 LUTs and id
        // 519, bit 0 goes to atom 19 and bit 73 to atom 92. The bit also numbers the DATAE input,
        // so two MACs meet on one input only if their ids are equal modulo `logic`.
        for (unsigned bit = 0; bit < 74; ++bit)
            m_atoms->connect(mac, DB_OPORT_RESULTA, bit,
                             m_atoms->get_node((id + bit) % static_cast<unsigned>(logic)), DB_IPORT_DATAE,
                             bit);
        return mac;
    }

    U2B2_KD_DSP_CONFIG_CREATOR_MODULE m_creator;
};

// The returned reference holds until a call with another count, which destroys the design behind
// it.
DESIGN& design(int logic) {
    // One design at a time: each makes its atom-parameter interface current.
    static std::unique_ptr<DESIGN> current;
    static int current_logic = 0;
    if (!current || current_logic != logic) {
        // The old design has to be gone before the new one is made: its destructor clears the
        // current parameter interface and destroys the configuration manager, which would
        // otherwise hit the new design.
        current.reset();
        current = std::make_unique<DESIGN>(bench_size(2'000, 20), logic);
        current_logic = logic;
    }
    return *current;
}

void dsp_blocks_among_500k_atoms(benchmark::State& state) {
    DESIGN& chip = design(bench_size(500'000, 5'000));
    for (auto _ : state)
        benchmark::DoNotOptimize(chip.populate_and_map());
}
BENCHMARK(dsp_blocks_among_500k_atoms)->Unit(benchmark::kMillisecond)->Iterations(5);

void connected_terms_of_500k_atoms(benchmark::State& state) {
    DESIGN& chip = design(bench_size(500'000, 5'000));
    for (auto _ : state)
        benchmark::DoNotOptimize(chip.enter_connected_terms());
}
BENCHMARK(connected_terms_of_500k_atoms)->Unit(benchmark::kMillisecond)->Iterations(5);

void dsp_blocks_among_50k_atoms(benchmark::State& state) {
    DESIGN& chip = design(bench_size(50'000, 500));
    for (auto _ : state)
        benchmark::DoNotOptimize(chip.populate_and_map());
}
BENCHMARK(dsp_blocks_among_50k_atoms)->Unit(benchmark::kMillisecond)->Iterations(5);

BENCH_RATIO(
    "mapforge: DSP populate and both port maps, 2,000 blocks among 500,000 atoms / one pass over their "
    "terms",
    dsp_blocks_among_500k_atoms, connected_terms_of_500k_atoms, 10.0);
// The number of blocks is the same on both sides, so 1.3 allows for little growth when the logic
// around them grows tenfold.
BENCH_RATIO("mapforge: DSP populate and both port maps, among 500,000 atoms / among 50,000",
            dsp_blocks_among_500k_atoms, dsp_blocks_among_50k_atoms, 1.3);

} // namespace
