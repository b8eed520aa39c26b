// The whole mapping flow on a large mixed design, from the carry-chain clusters to the saved files, against
// one plain pass that enters every connected term of the design in a hash table, and against the same flow
// on a tenth of the design. The flow is timed as the host runs it, so each run also opens the device and its
// block model first, at the size of the design's device.
//
// The design fills a square sample device of the size that its atom count asks for: every LAB a full one
// (ten ALMs of two LUT cells and two registers; those two columns after an MLAB column, a third of them,
// hold a twenty-bit counter on a carry chain instead, which reads nothing from outside),
// every MLAB a LUT RAM of ten two-bit words, an M20K row of forty-slice RAMs, a DSP row of 18x19
// multipliers, and in each DDR I/O tile two registered inputs and a registered output with a registered
// enable. Each block reads the outputs of the logic block made before it, so that every output has a load;
// a global clock enters on the first tile's first pad.

#include "bench/db/u2b2/block_design.h"
#include "bench/support/bench.h"
#include "db/u2b2/framework/u2b2_config_creator_module.h"
#include "ddb/dev/model/dev_device.h"
#include "host/core/msg.h"
#include "host/design/cdb_atom_netlist.h"
#include "host/design/cdb_chip_db_entry.h"
#include "host/design/cga_interface.h"
#include "host/design/dbcm_chip.h"
#include "host/design/dbcm_device.h"
#include "host/design/dmgr_utility.h"
#include "host/design/project.h"
#include "host/die/zord_die_info.h"
#include "host/die/zord_place_info.h"
#include "host/names/cdb_ram_enums.h"
#include "host/names/dev_family_enum.h"
#include "host/shell/host_mapping_flow.h"
#include "sample/designs/sample_design.h"
#include "sample/designs/sample_memory.h"
#include "sample/devices/korbanel_io_tile.h"
#include "sample/devices/korbanel_sample_device.h"

#include <cmath>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr char PART[] = "KB120F484C2";

/// The atoms of one LAB, MLAB and M20K block, for sizing the device.
constexpr int LAB_ATOMS = 4 * KORBANEL_ALMS_PER_LAB;
constexpr int MLAB_WORDS = KORBANEL_ALMS_PER_LAB;
/// Every fourth column of logic blocks holds MLABs.
constexpr double ATOMS_PER_LOGIC_TILE = 0.75 * LAB_ATOMS + 0.25 * MLAB_WORDS;

constexpr int M20K_SLICES = 40;
constexpr unsigned M20K_ADDRESS_WIDTH = 9;
/// Its slices: port A writes without reading the old data, port B reads; word w holds a bit of w.
constexpr HOST_RAM_SLICE_SHAPE M20K_SHAPE = {M20K_SLICES, M20K_ADDRESS_WIDTH, false};
constexpr unsigned LUTRAM_ADDRESS_WIDTH = 5;

/// The registers' pulse width, which the control block copies into its clock outputs' settings.
constexpr CGA_ENUM_DATA_ENUM FF_PULSE_WIDTH = CGA_ENUM_DATA_FF_PULSE_WIDTH;
/// A network code of the netlist view's global kind.
constexpr int GLOBAL_CLOCK = 1;
constexpr std::uint64_t COUNTER_LUT_MASK = 0x6666;

// The pads of a DDR tile that the design uses, by buffer pair: the clock on the first tile's pair 0, two
// registered inputs and a registered output with its enable.
constexpr int CLOCK_PAIR = 0;
constexpr int INPUT_PAIRS[] = {1, 4};
constexpr int OUTPUT_PAIR = 2;

std::string pair_path(int pair, char const* block) {
    return "xio_lane_ddr_wrapper_0/xio_ddrio_buf_x2_" + std::to_string(pair) + "/" + block;
}
std::string register_path(int pair, char const* reg) {
    return "xio_lane_ddr_wrapper_0/xio_12_lane/ioereg_top_" + std::to_string(pair) +
           "_/gpio_wrapper/gpio_reg/" + reg;
}

/// An output that later blocks read: an atom, its port and the port's bit.
struct SIGNAL {
    CDB_ATOM_NODE* m_atom;
    DB_OUTPUT_PORT_TYPE m_port;
    unsigned m_bit = 0;
};

/// The design and the device it is placed on. Installs the device's sources at the design's size.
class MIXED_DESIGN {
public:
    explicit MIXED_DESIGN(int atoms) {
        int const side = 2 + static_cast<int>(std::ceil(std::sqrt(atoms / ATOMS_PER_LOGIC_TILE)));
        m_size = {.m_nx = side, .m_ny = side, .m_dsp_blocks = side - 2, .m_m20k_blocks = side - 2};
        korbanel_install_sample_sources(m_size);
        DEV_PART_ENUM const part = dstr_get_dev_part_enum_by_string(PART);
        MSG_CHECK_MSG(DMGR_UTILITY::create_device(part), "The sample device cannot be opened");
        m_place =
            DMGR_UTILITY::get_current_device()->get_die_info()->cast_to_zor_die_info()->get_place_info();
        m_chip->set_atom_netlist(m_atoms);
        m_chip->set_part_enum(part);
        m_chip->set_user_family_enum(DEV_FAMILY_KORBANEL);
        m_chip->set_base_family_enum(DEV_FAMILY_KORBANEL);

        add_clock();
        for (int y = 1; y < side - 1; ++y)
            add_io_inputs(y);
        m_previous = {row_input(1, 0), row_input(1, 1)};
        for (int y = 1; y < side - 1; ++y) {
            for (int x = 1; x < side - 1; ++x) {
                if (x % 4 == 3)
                    add_lutram(x, y);
                else
                    add_lab(x, y, x % 4 == 1 && x != 1);
            }
            add_io_output(y);
        }
        for (int x = 1; x <= m_size.m_m20k_blocks; ++x)
            add_m20k(x, side - 1);
        for (int x = 1; x <= m_size.m_dsp_blocks; ++x)
            add_dsp(x, 0);
        DMGR_UTILITY::set_current_device(nullptr);
    }

    CDB_CHIP_DB_ENTRY* chip() const { return m_chip.get(); }
    unsigned atom_count() const { return static_cast<unsigned>(m_atoms->size()); }

    CDB_ATOM_NETLIST const& atoms() const { return *m_atoms; }

private:
    CDB_ATOM_NODE* place(CDB_ATOM_TYPE type, DEV_ELEMENT_ENUM element, int x, int y, int sub_location) {
        CDB_ATOM_NODE* const atom = m_atoms->create_node(type);
        unsigned const gid = m_place->get_global_id(0, x, y, sub_location);
        MSG_CHECK_MSG(gid != ZORD_ILLEGAL_GID, "The mixed design names a place that the device lacks");
        atom->set_location(element, gid);
        return atom;
    }
    CDB_ATOM_NODE* place_in_io_tile(CDB_ATOM_TYPE type, DEV_ELEMENT_ENUM element, int y,
                                    std::string const& path) {
        CDB_ATOM_NODE* const atom = m_atoms->create_node(type);
        atom->set_location(element, korbanel_io_tile_block(m_place, 0, y, path));
        return atom;
    }

    void connect(SIGNAL const& source, CDB_ATOM_NODE* sink, DB_INPUT_PORT_TYPE input, unsigned bit = 0) {
        m_atoms->connect(source.m_atom, source.m_port, source.m_bit, sink, input, bit);
    }
    /// The `n`th output of the logic block made last, round and round.
    SIGNAL const& previous(unsigned n) const { return m_previous[n % m_previous.size()]; }

    void add_clock() {
        CDB_ATOM_NODE* const pad =
            place_in_io_tile(CDB_KORBANEL_IO_PAD, DEV_ELEMENT_IO_PAD, 1, pair_path(CLOCK_PAIR, "xpad0"));
        CDB_ATOM_NODE* const buffer =
            place_in_io_tile(CDB_KORBANEL_IO_IBUF, DEV_ELEMENT_IO_INPUT, 1, pair_path(CLOCK_PAIR, "xibuf0"));
        m_atoms->connect(pad, DB_OPORT_PADOUT, 0, buffer, DB_IPORT_IBUF_IN, 0);
        m_clock = {buffer, DB_OPORT_BUF_OUT};
    }

    void global_clock(CDB_ATOM_NODE* sink, DB_INPUT_PORT_TYPE input) {
        connect(m_clock, sink, input);
        CDB_ATOM_ITERM* const term = sink->get_input_term_by_type(input, 0);
        term->set_global_routing(1);
        term->set_global_routing_code(GLOBAL_CLOCK);
    }

    /// The row's enable and clear: registered inputs of the row's DDR tile, clocked later by the row's first
    /// LAB.
    void add_io_inputs(int y) {
        for (int const pair : INPUT_PAIRS) {
            CDB_ATOM_NODE* const pad =
                place_in_io_tile(CDB_KORBANEL_IO_PAD, DEV_ELEMENT_IO_PAD, y, pair_path(pair, "xpad0"));
            CDB_ATOM_NODE* const buffer =
                place_in_io_tile(CDB_KORBANEL_IO_IBUF, DEV_ELEMENT_IO_INPUT, y, pair_path(pair, "xibuf0"));
            CDB_ATOM_NODE* const reg = place_in_io_tile(CDB_KORBANEL_FF, DEV_ELEMENT_REGISTER, y,
                                                        register_path(pair, "xio_gpio_ireg"));
            m_atoms->connect(pad, DB_OPORT_PADOUT, 0, buffer, DB_IPORT_IBUF_IN, 0);
            m_atoms->connect(buffer, DB_OPORT_BUF_OUT, 0, reg, DB_IPORT_DATAIN, 0);
            m_parameters.set_enum(reg->get_id(), FF_PULSE_WIDTH, 1);
            m_row_inputs.push_back(reg);
        }
    }

    /// The enable or the clear of row `y`.
    SIGNAL row_input(int y, int which) const {
        return {m_row_inputs[static_cast<std::size_t>(2 * (y - 1) + which)], DB_OPORT_Q};
    }

    /// A register of a LAB on the global clock, the row's enable and clear.
    CDB_ATOM_NODE* add_register(int x, int y, int sub_location) {
        CDB_ATOM_NODE* const ff = place(CDB_KORBANEL_FF, DEV_ELEMENT_REGISTER, x, y, sub_location);
        m_parameters.set_enum(ff->get_id(), FF_PULSE_WIDTH, 1);
        global_clock(ff, DB_IPORT_CLK);
        connect(row_input(y, 0), ff, DB_IPORT_ENA);
        connect(row_input(y, 1), ff, DB_IPORT_ACLR);
        return ff;
    }

    /// Two four-input LUT cells in each ALM, each feeding the first register of its half; or, for a counter,
    /// twenty adders on one carry chain, each adding its register's bit.
    void add_lab(int x, int y, bool counter) {
        std::vector<SIGNAL> outputs;
        constexpr DB_INPUT_PORT_TYPE data[] = {DB_IPORT_DATAA, DB_IPORT_DATAB, DB_IPORT_DATAC,
                                               DB_IPORT_DATAD};
        CDB_ATOM_NODE* carry = nullptr;
        unsigned input = 0;
        for (int alm = 0; alm < KORBANEL_ALMS_PER_LAB; ++alm)
            for (int half = 0; half < 2; ++half) {
                int const sub = 6 * alm + 3 * half;
                CDB_ATOM_NODE* const lut = place(CDB_KORBANEL_LCELL_COMB, DEV_ELEMENT_LUT_CELL, x, y, sub);
                CDB_ATOM_NODE* const ff = add_register(x, y, sub + 1);
                if (counter) {
                    lut->set_lutmask(COUNTER_LUT_MASK);
                    m_atoms->connect(ff, DB_OPORT_REGOUT, 0, lut, DB_IPORT_DATAA, 0);
                    m_atoms->create_input_term(lut, DB_IPORT_DATAB, 0)
                        ->tie(carry ? CDB_TIE_GND : CDB_TIE_VCC);
                    if (carry)
                        m_atoms->connect(carry, U2B2_CARRY_OUTPUT_PORT_TYPE, 0, lut,
                                         U2B2_CARRY_INPUT_PORT_TYPE, 0);
                    m_atoms->connect(lut, DB_OPORT_SUMOUT, 0, ff, DB_IPORT_DATAIN, 0);
                    carry = lut;
                } else {
                    lut->set_lutmask(0x6996'A5C3'0FF0'9C63ULL + static_cast<unsigned>(x + y + alm));
                    for (DB_INPUT_PORT_TYPE const port : data)
                        connect(previous(input++), lut, port);
                    m_atoms->connect(lut, DB_OPORT_COMBOUT, 0, ff, DB_IPORT_DATAIN, 0);
                }
                outputs.push_back({ff, DB_OPORT_REGOUT});
                if (x == 1 && alm == 0 && half == 0)
                    m_row_clock = {lut, DB_OPORT_COMBOUT};
            }
        m_previous = std::move(outputs);
    }

    /// Ten two-bit words, one in each ALM, written and read at addresses from the logic before; the next
    /// block reads the words.
    void add_lutram(int x, int y) {
        std::vector<SIGNAL> outputs;
        unsigned input = 0;
        for (int word = 0; word < MLAB_WORDS; ++word) {
            CDB_ATOM_NODE* const ram = place(CDB_KORBANEL_LUTRAM, DEV_ELEMENT_LUT_CELL, x, y, 6 * word);
            for (unsigned bit = 0; bit < 2; ++bit) {
                connect(previous(input++), ram, DB_IPORT_PORTADATAIN, bit);
                outputs.push_back({ram, DB_OPORT_PORTBDATAOUT, bit});
            }
            for (unsigned bit = 0; bit < LUTRAM_ADDRESS_WIDTH; ++bit) {
                connect(previous(input++), ram, DB_IPORT_PORTAADDR, bit);
                connect(previous(input++), ram, DB_IPORT_PORTBADDR, bit);
            }
            connect(previous(input++), ram, DB_IPORT_ENA0);
            global_clock(ram, DB_IPORT_CLK0);
        }
        m_previous = std::move(outputs);
    }

    /// The row's last registers leave on the row's DDR tile through a registered output and enable, which
    /// the row's first LAB clocks like the row's registered inputs.
    void add_io_output(int y) {
        SIGNAL const clock = m_row_clock;
        for (int const n : {0, 1}) {
            CDB_ATOM_NODE* const input = m_row_inputs[static_cast<std::size_t>(2 * (y - 1) + n)];
            connect(clock, input, DB_IPORT_CLK);
        }
        CDB_ATOM_NODE* const data = place_in_io_tile(CDB_KORBANEL_FF, DEV_ELEMENT_REGISTER, y,
                                                     register_path(OUTPUT_PAIR, "xio_gpio_oreg"));
        CDB_ATOM_NODE* const enable = place_in_io_tile(CDB_KORBANEL_FF, DEV_ELEMENT_REGISTER, y,
                                                       register_path(OUTPUT_PAIR, "xio_gpio_ereg"));
        CDB_ATOM_NODE* const buffer = place_in_io_tile(CDB_KORBANEL_IO_OBUF, DEV_ELEMENT_IO_OUTPUT, y,
                                                       pair_path(OUTPUT_PAIR, "xobuf0"));
        CDB_ATOM_NODE* const pad =
            place_in_io_tile(CDB_KORBANEL_IO_PAD, DEV_ELEMENT_IO_PAD, y, pair_path(OUTPUT_PAIR, "xpad0"));
        for (CDB_ATOM_NODE* const reg : {data, enable}) {
            m_parameters.set_enum(reg->get_id(), FF_PULSE_WIDTH, 1);
            connect(clock, reg, DB_IPORT_CLK);
        }
        connect(previous(0), data, DB_IPORT_DATAIN);
        connect(previous(1), enable, DB_IPORT_DATAIN);
        m_atoms->connect(data, DB_OPORT_Q, 0, buffer, DB_IPORT_OBUF_IN, 0);
        m_atoms->connect(enable, DB_OPORT_Q, 0, buffer, DB_IPORT_OE, 0);
        m_atoms->connect(buffer, DB_OPORT_BUF_OUT, 0, pad, DB_IPORT_PADIN, 0);
    }

    /// A simple dual-port RAM of width mode 40 in forty one-bit slices; the first slice's read data feeds
    /// the logic block made last.
    void add_m20k(int x, int y) {
        unsigned input = 0;
        for (int sub = 0; sub < M20K_SLICES; ++sub) {
            CDB_ATOM_NODE* const slice = place(CDB_RAM_ATOM, DEV_ELEMENT_M20K, x, y, sub);
            host_set_ram_slice_parameters(m_parameters, slice->get_id(), M20K_SHAPE,
                                          static_cast<unsigned>(sub) % M20K_ADDRESS_WIDTH);
            connect(previous(input++), slice, DB_IPORT_PORTADATAIN);
            for (unsigned bit = 0; bit < M20K_ADDRESS_WIDTH; ++bit) {
                SIGNAL const& address = previous(input++);
                connect(address, slice, DB_IPORT_PORTAADDR, bit);
                connect(address, slice, DB_IPORT_PORTBADDR, bit);
            }
            connect(m_clock, slice, DB_IPORT_CLK0);
            m_atoms->create_input_term(slice, DB_IPORT_PORTAWE, 0)->tie(CDB_TIE_VCC);
            m_atoms->create_output_term(slice, DB_OPORT_PORTBDATAOUT, 0);
        }
    }

    /// An 18x19 multiplier whose operands are registers of the logic before; its results await their loads.
    void add_dsp(int x, int y) {
        CDB_ATOM_NODE* const mac = place(CDB_KORBANEL_MAC, DEV_ELEMENT_DSP, x, y, 0);
        host_set_sample_mac_parameters(m_parameters, mac->get_id());
        constexpr struct {
            DB_INPUT_PORT_TYPE m_type;
            unsigned m_width;
        } operands[] = {{DB_IPORT_AX, 18}, {DB_IPORT_BX, 18}, {DB_IPORT_AY, 19}, {DB_IPORT_BY, 19}};
        unsigned input = static_cast<unsigned>(x);
        for (auto const& operand : operands)
            for (unsigned bit = 0; bit < operand.m_width; ++bit)
                connect(previous(input++), mac, operand.m_type, bit);
        for (unsigned bit = 0; bit < 37; ++bit)
            m_atoms->create_output_term(mac, DB_OPORT_RESULTA, bit);
    }

    KORBANEL_SAMPLE_SIZE m_size;
    ZORD_PLACE_INFO const* m_place = nullptr;
    std::unique_ptr<CDB_CHIP_DB_ENTRY> m_chip = std::make_unique<CDB_CHIP_DB_ENTRY>();
    CDB_ATOM_NETLIST* m_atoms = new CDB_ATOM_NETLIST;
    CGA_INTERFACE m_parameters{m_atoms};
    SIGNAL m_clock{};
    SIGNAL m_row_clock{};
    std::vector<CDB_ATOM_NODE*> m_row_inputs;
    /// The outputs of the logic block made last; the first row's inputs before the first.
    std::vector<SIGNAL> m_previous;
};

/// The largest resident set that the process has had, in MiB.
double peak_resident_mib() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("VmHWM:"))
            return std::stod(line.substr(6)) / 1024.0;
    MSG_CHECK_MSG(false, "The process status has no peak resident set");
    return 0.0;
}

/// One design at a time: each installs the device's sources at its size.
MIXED_DESIGN& design(int atoms) {
    static std::unique_ptr<MIXED_DESIGN> current;
    static int current_atoms = 0;
    if (!current || current_atoms != atoms) {
        current.reset();
        current = std::make_unique<MIXED_DESIGN>(atoms);
        current_atoms = atoms;
    }
    return *current;
}

int full_size() {
    return bench_size(1'000'000, 20'000);
}

void run_flow(benchmark::State& state, int atoms) {
    MIXED_DESIGN& mixed = design(atoms);
    auto project = std::make_shared<PJC_PROJECT>("mixed", ".");
    project->set_current_revision(std::make_shared<PJC_REVISION>("large"));
    PJC_PROJECT::set_current_project(project);
    HOST_FLOW_RESULT result;
    for (auto _ : state) {
        result = host_run_mapping_flow(mixed.chip());
        MSG_CHECK_MSG(result.m_saved, result.m_error);
    }
    DBCM_DB_MANAGER::destroy_instance();
    DMGR_UTILITY::set_current_device(nullptr);
    PJC_PROJECT::set_current_project(nullptr);
    state.counters["atoms"] = mixed.atom_count();
    state.counters["configurations"] = result.m_configurations;
    state.counters["peak_resident_mib"] = peak_resident_mib();
}

void mapping_flow_of_a_million_atoms(benchmark::State& state) {
    run_flow(state, full_size());
}
BENCHMARK(mapping_flow_of_a_million_atoms)->Unit(benchmark::kMillisecond)->Iterations(1);

void connected_terms_of_a_million_atoms(benchmark::State& state) {
    MIXED_DESIGN const& mixed = design(full_size());
    for (auto _ : state)
        benchmark::DoNotOptimize(bench_enter_connected_terms(mixed.atoms()));
}
BENCHMARK(connected_terms_of_a_million_atoms)->Unit(benchmark::kMillisecond)->Iterations(3);

void mapping_flow_of_a_tenth(benchmark::State& state) {
    run_flow(state, full_size() / 10);
}
BENCHMARK(mapping_flow_of_a_tenth)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCH_RATIO("flow: the mapping flow, a million atoms of every block type / one pass over their terms",
            mapping_flow_of_a_million_atoms, connected_terms_of_a_million_atoms, 15.0);
BENCH_RATIO("flow: the mapping flow, a million atoms / a tenth of them", mapping_flow_of_a_million_atoms,
            mapping_flow_of_a_tenth, 12.0);
BENCH_FIGURE("flow: the mapping flow, a million atoms, peak resident memory in MiB",
             mapping_flow_of_a_million_atoms, "peak_resident_mib", 3072.0);
