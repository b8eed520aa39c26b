/*
 * Times the port-map coverage check on one chain of LUT atoms at two sizes, ten to one. The design
 * builds the netlist, enters top-level maps for most of its port bits and hands netlist, maps and
 * chip to the check as a bundle of pointers, so it has to outlive every check run on it. It also
 * sets the current device and clears it at its end.
 */
#include "bench/support/bench.h"
#include "db/u2b2/framework/u2b2_port_map_db.h"
#include "db/u2b2/framework/u2b2_port_mapping_coverage_check_op.h"
#include "ddb/dev/model/dev_device.h"
#include "h/vsym_sys.h"
#include "host/design/cdb_atom_netlist.h"
#include "host/design/dbcm_chip.h"
#include "host/design/dmgr_utility.h"
#include "host/die/zord_die_info.h"
#include "host/die/zord_place_info.h"
#include "sample/devices/korbanel_sample_device.h"

#include <memory>
#include <vector>

namespace {

/// A chain of LUT atoms over the logic tiles of a 40 by 4 sample die: each atom's output drives the four
/// inputs of the next, so every atom has five port bits that need a map. All but one bit in eight have a
/// top-level map.
class DESIGN {
public:
    explicit DESIGN(int bits) {
        KORBANEL_SAMPLE_DEVICE sample = korbanel_build_sample_device({.m_nx = 40, .m_ny = 4});
        m_model = std::move(sample.m_block_model);
        DMGR_UTILITY::set_current_device(sample.m_device.release());
        m_chip = std::make_unique<DBCM_CHIP>(m_model.get(), 0);
        ZORD_PLACE_INFO const* const place =
            DMGR_UTILITY::get_current_device()->get_die_info()->cast_to_zor_die_info()->get_place_info();

        constexpr DB_INPUT_PORT_TYPE inputs[] = {DB_IPORT_DATAA, DB_IPORT_DATAB, DB_IPORT_DATAC,
                                                 DB_IPORT_DATAD};
        // Four input bits and one output bit per atom: 4,000,000 bits give 800,000 atoms. Fewer
        // than 5 bits would leave no last atom for the output term made below.
        int const atoms = bits / 5;
        CDB_ATOM_NODE* previous = nullptr;
        int bit = 0;
        for (int a = 0; a < atoms; ++a) {
            CDB_ATOM_NODE* const atom = m_netlist.create_node(CDB_LOGIC_ATOM);
            // The 76 logic tiles are taken in turn, y changing fastest: atom 75 goes to x = 1 + 37
            // = 38, y = 2, and atom 76 starts again at x = 1, y = 1.
            int const tile = a % (38 * 2);
            atom->set_location(DEV_ELEMENT_LUT_CELL, place->get_global_id(0, 1 + tile / 2, 1 + tile % 2,
                                                                          a % KORBANEL_LAB_SUB_LOCATIONS));
            for (DB_INPUT_PORT_TYPE const input : inputs) {
                if (previous)
                    m_netlist.connect(previous, DB_OPORT_COMBOUT, 0, atom, input, 0);
                else
                    m_netlist.create_input_term(atom, input, 0);
            }
            previous = atom;
        }
        // The last atom drives nothing, so its output term is made by hand to give it its fifth
        // bit too.
        m_netlist.create_output_term(previous, DB_OPORT_COMBOUT, 0);
        // A second pass, because an atom's output is connected only while the next atom is made.
        // `bit` runs on across atoms, so the bits without a map, 0, 8, 16 and so on, move through
        // the positions: the first input of atom 0, then the fourth input of atom 1.
        for (auto atom = m_netlist.begin_node_list(); atom != m_netlist.end_node_list(); ++atom) {
            for (CDB_ATOM_ITERM const* const term : atom->input_terms())
                if (bit++ % 8 != 0)
                    m_ports.map(U2B2_LOGICAL_PORT(term), 1, TOP_LEVEL);
            for (CDB_ATOM_OTERM const* const term : atom->output_terms())
                if (bit++ % 8 != 0)
                    m_ports.map(U2B2_LOGICAL_PORT(term), 2, TOP_LEVEL);
        }
        m_bundle.m_chip = m_chip.get();
        m_bundle.m_atom_netlist = &m_netlist;
        m_bundle.m_port_map_db = &m_ports;
    }
    ~DESIGN() { DMGR_UTILITY::set_current_device(nullptr); }

    DBCM_BUNDLE const* bundle() const { return &m_bundle; }

private:
    std::unique_ptr<DBCM_DEVICE> m_model;
    std::unique_ptr<DBCM_CHIP> m_chip;
    CDB_ATOM_NETLIST m_netlist;
    U2B2_PORT_MAP_DB m_ports;
    DBCM_BUNDLE m_bundle;
};

void check_coverage(benchmark::State& state, int bits) {
    DESIGN const design(bits);
    for (auto _ : state) {
        // Made anew for each iteration, so that the statistics of one check do not run into the
        // next.
        U2B2_PORT_MAP_COVERAGE_CHECK_OP check(design.bundle());
        check.work(TOP_LEVEL);
        benchmark::DoNotOptimize(check.m_intent_type_stats.size());
    }
}

void coverage_of_4m_bits(benchmark::State& state) {
    check_coverage(state, bench_size(4'000'000, 40'000));
}
BENCHMARK(coverage_of_4m_bits)->Unit(benchmark::kMillisecond)->Iterations(2);

void coverage_of_a_tenth(benchmark::State& state) {
    check_coverage(state, bench_size(400'000, 4'000));
}
BENCHMARK(coverage_of_a_tenth)->Unit(benchmark::kMillisecond)->Iterations(10);

// At a cost in proportion to the port bits the ratio would be 10.
BENCH_RATIO("mapforge: coverage check, ten times the port bits / a tenth", coverage_of_4m_bits,
            coverage_of_a_tenth, 13.0);

} // namespace
