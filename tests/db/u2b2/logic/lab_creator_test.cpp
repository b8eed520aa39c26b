// The LAB creator end to end: seeded LABs of many kinds of ALM are populated on the sample device, and the
// routed block is read back on its own terms: every data input traced to one source, every LUT computing
// its atom's function through the pins it was given, and the port maps naming what the trace found.

#include "db/u2b2/logic/u2b2_cdb_kd_lab_ibr_module.h"
#include "db/u2b2/netlist/u2b2_atom_netlist.h"
#include "host/core/cfg_settings.h"
#include "host/design/cdb_ibr_graph_builder.h"
#include "host/design/vsym_property_table.h"
#include "sample/devices/korbanel_lab_graph.h"
#include "tests/db/u2b2/logic/lab_fixture.h"
#include "tests/db/u2b2/logic/lab_trace.h"
#include "tests/support/fatal.h"
#include "tests/support/files.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr DB_INPUT_PORT_TYPE s_data_inputs[] = {DB_IPORT_DATAA, DB_IPORT_DATAB, DB_IPORT_DATAC,
                                                DB_IPORT_DATAD, DB_IPORT_DATAE, DB_IPORT_DATAF,
                                                DB_IPORT_DATAG};

/// Builds one LAB's atoms, ALM by ALM, from a seeded generator.
class LAB_BUILDER {
public:
    LAB_BUILDER(LAB_TEST_CHIP& chip, int x, int y, unsigned seed)
        : m_chip(chip), m_x(x), m_y(y), m_random(seed) {
        for (int i = 0; i < 10; ++i)
            m_pool.push_back(chip.driver());
        m_clock = chip.driver();
        m_sink = chip.driver();
    }

    /// An ALM of one kind at ALM `alm`.
    void alm(std::string const& kind, int alm) {
        int const base = 6 * alm;
        if (kind == "fractured") {
            CDB_ATOM_NODE* const a = lut(base + 0, pick(2 + roll(3)));
            CDB_ATOM_NODE* const b = lut(base + 3, pick(2 + roll(3)));
            reg(base + 1, a, DB_OPORT_COMBOUT);
            reg(base + 4, b, DB_OPORT_COMBOUT);
        } else if (kind == "6lut top") {
            reg(base + 1, lut(base + 0, pick(6)), DB_OPORT_COMBOUT);
        } else if (kind == "6lut bottom") {
            leave(lut(base + 3, pick(6)), DB_OPORT_COMBOUT);
        } else if (kind == "7lut top") {
            leave(lut(base + 0, pick(7)), DB_OPORT_COMBOUT);
        } else if (kind == "7lut bottom") {
            reg(base + 4, lut(base + 3, pick(7)), DB_OPORT_COMBOUT);
        } else if (kind == "adder") {
            CDB_ATOM_NODE* const low = lut(base + 0, pick(2));
            CDB_ATOM_NODE* const high = lut(base + 3, pick(2));
            m_chip.connect(low, DB_OPORT_COUT, high, DB_IPORT_CIN);
            reg(base + 1, low, DB_OPORT_SUMOUT);
            reg(base + 4, high, DB_OPORT_SUMOUT);
        } else if (kind == "adder with combout") {
            CDB_ATOM_NODE* const low = lut(base + 0, pick(2));
            CDB_ATOM_NODE* const high = lut(base + 3, pick(2));
            m_chip.connect(low, DB_OPORT_COUT, high, DB_IPORT_CIN);
            leave(low, DB_OPORT_COMBOUT);
            reg(base + 4, high, DB_OPORT_SUMOUT);
        } else if (kind == "shared adder") {
            CDB_ATOM_NODE* const low = lut(base + 0, pick(3));
            CDB_ATOM_NODE* const high = lut(base + 3, pick(3));
            m_chip.connect(low, DB_OPORT_COUT, high, DB_IPORT_CIN);
            m_chip.connect(low, DB_OPORT_SHAREOUT, high, DB_IPORT_SHAREIN);
            reg(base + 1, low, DB_OPORT_SUMOUT);
            reg(base + 4, high, DB_OPORT_SUMOUT);
        } else if (kind == "adder sharing out") {
            // The first LUT hands its shared sum on past a second LUT that only carries.
            CDB_ATOM_NODE* const low = lut(base + 0, pick(3));
            CDB_ATOM_NODE* const high = lut(base + 3, pick(2));
            m_chip.connect(low, DB_OPORT_COUT, high, DB_IPORT_CIN);
            leave(low, DB_OPORT_SHAREOUT);
            reg(base + 1, low, DB_OPORT_SUMOUT);
            reg(base + 4, high, DB_OPORT_SUMOUT);
        } else if (kind == "feedback") {
            CDB_ATOM_NODE* const logic = lut(base + 0, pick(2));
            CDB_ATOM_NODE* const state = reg(base + 1, logic, DB_OPORT_COMBOUT);
            m_chip.connect(state, DB_OPORT_REGOUT, logic, DB_IPORT_DATAC);
        } else if (kind == "wire") {
            // A register fed from outside needs a wire LUT or its synchronous data input.
            CDB_ATOM_NODE* const state = reg_from(base + 1, m_pool[roll(m_pool.size())], DB_OPORT_COMBOUT);
            (void)state;
            leave(lut(base + 3, pick(3)), DB_OPORT_COMBOUT);
        } else if (kind == "sdata") {
            // The first register takes its LUT; the second, fed from outside, its synchronous data input.
            CDB_ATOM_NODE* const logic = lut(base + 0, pick(4));
            reg(base + 1, logic, DB_OPORT_COMBOUT);
            reg_from(base + 2, m_pool[roll(m_pool.size())], DB_OPORT_COMBOUT);
        } else if (kind == "shared inputs") {
            // One net on two inputs of a LUT, twice.
            std::vector<CDB_ATOM_NODE*> inputs = pick(4);
            inputs.push_back(inputs[0]);
            inputs.push_back(inputs[1]);
            reg(base + 1, lut(base + 0, inputs), DB_OPORT_COMBOUT);
        } else if (kind == "fractured sharing") {
            // Two LUTs on the same nets, on other inputs of each.
            std::vector<CDB_ATOM_NODE*> const nets = pick(4);
            CDB_ATOM_NODE* const a = lut(base + 0, {nets[0], nets[1], nets[2]});
            CDB_ATOM_NODE* const b = lut(base + 3, {nets[1], nets[0], nets[3], nets[2]});
            reg(base + 1, a, DB_OPORT_COMBOUT);
            leave(b, DB_OPORT_COMBOUT);
        } else if (kind == "7lut top sharing" || kind == "7lut bottom sharing") {
            // A seven-input LUT whose last input shares the first one's net.
            std::vector<CDB_ATOM_NODE*> inputs = pick(6);
            inputs.push_back(inputs[0]);
            leave(lut(kind == "7lut top sharing" ? base + 0 : base + 3, inputs), DB_OPORT_COMBOUT);
        } else if (kind == "constant") {
            CDB_ATOM_NODE* const logic = lut(base + 0, pick(2));
            m_chip.tie(logic, DB_IPORT_DATAC, CDB_TIE_VCC);
            reg(base + 1, logic, DB_OPORT_COMBOUT);
        } else {
            FAIL() << "no ALM kind " << kind;
        }
    }

    std::vector<CDB_ATOM_NODE*> const& atoms() const { return m_atoms; }

private:
    unsigned roll(std::size_t n) { return static_cast<unsigned>(m_random() % n); }

    /// `count` distinct drivers of the pool.
    std::vector<CDB_ATOM_NODE*> pick(int count) {
        std::vector<CDB_ATOM_NODE*> drivers = m_pool;
        std::shuffle(drivers.begin(), drivers.end(), m_random);
        drivers.resize(static_cast<std::size_t>(count));
        return drivers;
    }

    CDB_ATOM_NODE* lut(int sub, std::vector<CDB_ATOM_NODE*> const& inputs) {
        CDB_ATOM_NODE* const atom = m_chip.place(CDB_KORBANEL_LCELL_COMB, m_x, m_y, sub);
        atom->set_lutmask((std::uint64_t{m_random()} << 32) | m_random());
        for (std::size_t k = 0; k < inputs.size(); ++k)
            m_chip.connect(inputs[k], DB_OPORT_COMBOUT, atom, s_data_inputs[k]);
        m_atoms.push_back(atom);
        return atom;
    }
    CDB_ATOM_NODE* reg_from(int sub, CDB_ATOM_NODE* source, DB_OUTPUT_PORT_TYPE output) {
        CDB_ATOM_NODE* const atom = m_chip.place(CDB_KORBANEL_FF, m_x, m_y, sub);
        m_chip.connect(source, output, atom, DB_IPORT_DATAIN);
        m_chip.connect(m_clock, DB_OPORT_COMBOUT, atom, DB_IPORT_CLK);
        leave(atom, DB_OPORT_REGOUT);
        m_atoms.push_back(atom);
        return atom;
    }
    CDB_ATOM_NODE* reg(int sub, CDB_ATOM_NODE* source, DB_OUTPUT_PORT_TYPE output) {
        return reg_from(sub, source, output);
    }
    void leave(CDB_ATOM_NODE* atom, DB_OUTPUT_PORT_TYPE output) {
        m_chip.m_atoms->connect(atom, output, 0, m_sink, DB_IPORT_DATAA, m_sink_bits++);
    }

    LAB_TEST_CHIP& m_chip;
    int m_x;
    int m_y;
    std::mt19937 m_random;
    std::vector<CDB_ATOM_NODE*> m_pool;
    CDB_ATOM_NODE* m_clock;
    CDB_ATOM_NODE* m_sink;
    unsigned m_sink_bits = 0;
    std::vector<CDB_ATOM_NODE*> m_atoms;
};

char const* const s_alm_kinds[] = {"fractured",        "6lut top", "6lut bottom",        "7lut top",
                                   "7lut bottom",      "adder",    "adder with combout", "shared adder",
                                   "feedback",         "wire",     "constant",           "sdata",
                                   "adder sharing out"};

/// A LAB of ten ALMs of seeded kinds; ALM i of LAB `seed` is kind (seed + i) mod the kinds, so that the
/// seeds together cover every kind in every ALM position.
/// The directives that put each LUT data input on the pin of its own letter.
char const* const s_pin_directives[] = {"lut_a", "lut_b", "lut_d_0", "lut_d_1", "lut_e0", "lut_e1", "lut_f0"};

/// One LAB of the tests below: its ALMs' kinds, the generator's seed, and whether directives name the
/// pins of its LUTs.
struct LAB_CASE {
    std::string m_name;
    std::vector<std::string> m_kinds;
    unsigned m_seed;
    bool m_directed = false;
};

/// ALM i of seed s is kind (s + i) mod the kinds, so that the seeds together cover every kind in every ALM
/// position; two more LABs take their LUT pins from directives.
std::vector<LAB_CASE> lab_cases() {
    std::vector<LAB_CASE> cases;
    for (unsigned seed = 0; seed < std::size(s_alm_kinds); ++seed) {
        LAB_CASE c{"seed " + std::to_string(seed), {}, seed};
        for (unsigned alm = 0; alm < 10; ++alm)
            c.m_kinds.emplace_back(s_alm_kinds[(seed + alm) % std::size(s_alm_kinds)]);
        cases.push_back(c);
    }
    // With the pins fixed, an ALM's two LUTs could only share A and B on one net: these ALMs use one LUT.
    cases.push_back({"directed",
                     {"6lut top", "sdata", "feedback", "wire", "6lut bottom", "constant", "7lut top",
                      "feedback", "6lut top", "sdata"},
                     21,
                     true});
    cases.push_back({"directed again",
                     {"7lut bottom", "constant", "sdata", "6lut bottom", "wire", "feedback", "6lut top",
                      "constant", "sdata", "7lut top"},
                     22,
                     true});
    return cases;
}

struct SEEDED_LAB {
    LAB_TEST_CHIP chip;
    U2B2_KD_LAB_CONFIG_CREATOR_MODULE creator;
    U2B2_CONFIG* config = nullptr;
    std::vector<unsigned> ids;

    explicit SEEDED_LAB(LAB_CASE const& c) {
        LAB_BUILDER build(chip, 1, 1, c.m_seed);
        for (int alm = 0; alm < 10; ++alm)
            build.alm(c.m_kinds[static_cast<std::size_t>(alm)], alm);
        for (CDB_ATOM_NODE* atom : build.atoms()) {
            ids.push_back(atom->get_id());
            if (!c.m_directed || atom->get_atom_type() != CDB_KORBANEL_LCELL_COMB)
                continue;
            for (std::size_t k = 0; k < std::size(s_pin_directives); ++k)
                if (CDB_ATOM_ITERM* const term = atom->get_input_term_by_type(s_data_inputs[k], 0))
                    A2C_INTERFACE::get_instance()->set_atom_mapping(term, BCM_SYMBOL(s_pin_directives[k]));
        }
        config = chip.configure(creator, 1, 1, build.atoms());
        chip.populate(creator, config);
    }
};

/// The net on an atom input: its driver's output, or the constant it is tied to.
std::string net_of(CDB_ATOM_ITERM const* term) {
    if (term->is_vcc())
        return "VCC";
    if (term->is_gnd())
        return "GND";
    CDB_ATOM_OTERM const* const source = term->get_source();
    return source ? std::to_string(source->get_my_node()->get_id()) + ":" +
                        U2B2_NETLIST::oterm_type_symbol(source->get_type()).cname()
                  : std::string();
}

std::string net_of(CDB_IBR_LOGICAL_PORT const& output) {
    return std::to_string(output.get_atom_id()) + ":" + CDB_IBR_GRAPH_READER::port_type(output).cname();
}

bool is_lut_or_register_data(DB_INPUT_PORT_TYPE type) {
    return std::ranges::find(s_data_inputs, type) != std::end(s_data_inputs) || type == DB_IPORT_DATAIN ||
           type == DB_IPORT_SDATA;
}

std::set<std::string> s_modes_seen;

/// The LUT modes of a used ALM, and the modes that the solver gives a LAB's ALMs.
std::set<std::string> const s_used_alm_modes = {
    "KD_ALM_FRACTURED_MODE", "KD_ALM_NORMAL_MODE",          "KD_ALM_7LUT_TOP",
    "KD_ALM_7LUT_BOTTOM",    "KD_ALM_ARITHMETIC_ATSC_MODE", "KD_ALM_ARITHMETIC_MODE"};
std::set<int> const s_solved_alm_modes = {
    E_XJ_ALE_FRACTURED_MODE,       E_XJ_ALE_6LUT_TOP_MODE,      E_XJ_ALE_7LUT_TOP_MODE,
    E_XJ_ALE_6LUT_BOT_MODE,        E_XJ_ALE_7LUT_BOT_MODE,      E_XJ_ALE_ADDER_SHARE_IN_MODE,
    E_XJ_ALE_ADDER_SHARE_OUT_MODE, E_XJ_ALE_ADDER_COMBOUT_MODE, E_XJ_ALE_ADDER_MODE};

TEST(LabCreator, EveryBoundDataInputTracesBackToOneSourceThatCarriesItsNet) {
    std::set<int> solved_modes;
    for (LAB_CASE const& c : lab_cases()) {
        SCOPED_TRACE(c.m_name);
        SEEDED_LAB lab(c);
        CDB_IBR_BLOCK const& block = *lab.config->m_block;
        CDB_IBR_GRAPH const& graph = *block.graph();
        auto const bindings = bindings_by_port(block, *lab.chip.m_atoms, lab.ids);
        lab.creator.port_map_top_level(&lab.chip.m_maps, lab.config, lab.chip.m_bcm_chip.get());
        std::map<unsigned, std::set<std::string>> nets_by_tile_port;
        unsigned traced = 0;
        for (unsigned const id : lab.ids) {
            for (CDB_ATOM_ITERM const* term : lab.chip.m_atoms->get_node(id)->input_terms()) {
                if (!term || !is_lut_or_register_data(term->get_type()))
                    continue;
                VSYM const type = U2B2_NETLIST::iterm_type_symbol(term->get_type());
                auto const& ports =
                    block.get_graph_ports_from_logical_port(CDB_IBR_LOGICAL_PORT(id, type, 0));
                ASSERT_EQ(ports.size(), 1U) << "atom " << id << " " << type.cname();
                auto const data = std::ranges::find(s_data_inputs, term->get_type());
                // A seven-input LUT spans both halves, and the solver moves its inputs between them.
                bool const seven_inputs =
                    lab.chip.m_atoms->get_node(id)->get_input_term_by_type(DB_IPORT_DATAG, 0);
                if (c.m_directed && data != std::end(s_data_inputs) && !seven_inputs) {
                    EXPECT_EQ(std::string(block.get_port_name(ports.front()).cname()).back(),
                              'a' + (data - std::begin(s_data_inputs)))
                        << "the directive names the pin";
                }
                TRACED_SOURCE const source = trace_source(block, bindings, ports.front());
                std::string const what = "atom " + std::to_string(id) + " " + type.cname();
                ++traced;
                switch (source.m_kind) {
                case TRACED_SOURCE::TILE_PORT: {
                    nets_by_tile_port[source.m_port].insert(net_of(term));
                    CDB_IBR_BCM_PORT const& bcm = CDB_IBR_GRAPH_READER::bcm_port(graph, source.m_port);
                    // A constant comes from no routing outside, so it has no top-level port.
                    std::vector<std::string> const expected =
                        term->is_vcc_or_gnd()
                            ? std::vector<std::string>{}
                            : std::vector<std::string>{std::string("lab_x1_y1/") + bcm.m_port.cname()};
                    EXPECT_EQ(lab.chip.mapped(id, type, TOP_LEVEL), expected) << what;
                    break;
                }
                case TRACED_SOURCE::ATOM_OUTPUT: {
                    std::set<std::string> outputs;
                    for (CDB_IBR_LOGICAL_PORT const& output : source.m_outputs)
                        outputs.insert(net_of(output));
                    EXPECT_TRUE(outputs.contains(net_of(term))) << what << " is fed by another output";
                    break;
                }
                case TRACED_SOURCE::NONE: ADD_FAILURE() << what << " has no route"; break;
                }
            }
        }
        EXPECT_GT(traced, 20U);
        for (int alm = 0; alm < 10; ++alm) {
            s_modes_seen.insert(
                lab.config->m_settings->get_symbol(BCM_SYMBOL(fmt::format("ALM_{}_LUT_MODE", alm))).cname());
            solved_modes.insert(lab.creator.m_lab_solver->get_hardware_ale(alm)->m_ale_mode);
        }
        for (auto const& [port, nets] : nets_by_tile_port)
            EXPECT_EQ(nets.size(), 1U) << graph.get_port(port).get_name().cname() << " carries two nets";
    }
    EXPECT_EQ(s_modes_seen, s_used_alm_modes) << "the seeds cover every mode of a used ALM";
    EXPECT_EQ(solved_modes, s_solved_alm_modes) << "the seeds solve every mode that a LAB can use";
}

/// The block ports that a map records for an atom's port bit 0, each by its whole path below the chip,
/// as "lab_x1_y1/alm3/lut0/datac" or "lab_x1_y1/lsim[2]".
std::vector<std::string> mapped_paths(LAB_TEST_CHIP const& chip, unsigned atom, VSYM type,
                                      U2B2_PORT_MAP_TYPE_ENUM kind) {
    std::vector<std::string> paths;
    for (VGL::UID32 const id : chip.m_maps.get(U2B2_LOGICAL_PORT(atom, type, 0), kind))
        paths.push_back(chip.m_model->get_port_path(id)->get_path("/") + "/" +
                        chip.m_model->get_port_name(id).cname());
    return paths;
}

/// Where the router delivers each net, and what the block holds at each of its ports, as the port maps
/// record them: a tile port carries the nets of the inputs whose top-level map names it, and a port inside
/// the block the net of the output whose timing map names it.
class MAPPED_NETS {
public:
    MAPPED_NETS(LAB_TEST_CHIP& chip, CDB_IBR_BLOCK const& block, std::vector<unsigned> const& ids)
        : m_graph(*block.graph()) {
        for (unsigned port = 0; port < CDB_IBR_GRAPH_READER::port_count(m_graph); ++port) {
            CDB_IBR_BCM_PORT const& bcm = CDB_IBR_GRAPH_READER::bcm_port(m_graph, port);
            if (bcm.m_port != BCM_SYMBOL("UNDEFINED"))
                m_port_by_name[name_of(bcm)] = port;
        }
        for (unsigned const id : ids) {
            CDB_ATOM_NODE const* const atom = chip.m_atoms->get_node(id);
            for (CDB_ATOM_ITERM const* term : atom->input_terms())
                if (term && term->get_source())
                    for (std::string const& name :
                         mapped_paths(chip, id, U2B2_NETLIST::iterm_type_symbol(term->get_type()), TOP_LEVEL))
                        m_nets[port_named(name)].insert(net_of(term));
            for (CDB_ATOM_OTERM const* term : atom->output_terms())
                if (term)
                    for (std::string const& name :
                         mapped_paths(chip, id, U2B2_NETLIST::oterm_type_symbol(term->get_type()), TIMING))
                        m_nets[port_named(name)].insert(
                            std::to_string(id) + ":" +
                            U2B2_NETLIST::oterm_type_symbol(term->get_type()).cname());
        }
    }

    /// The graph port of a block port read back from a map, "lab_x1_y1/alm3/lut0/datac" or
    /// "lab_x1_y1/lsim[2]".
    unsigned port_named(std::string const& name) const {
        auto const found = m_port_by_name.find(name);
        if (found == m_port_by_name.end()) {
            ADD_FAILURE() << "the map names " << name << ", which no graph port stands for";
            return 0;
        }
        return found->second;
    }

    /// The net that the routed edges bring to `port`: followed back, one driver at a time, to a tile port
    /// or to a port where an output of the block's atoms lies; empty for a tile port that no map names.
    std::string net_at(CDB_IBR_BLOCK const& block, unsigned port) const {
        for (unsigned hops = 0; hops < CDB_IBR_GRAPH_READER::port_count(m_graph); ++hops) {
            std::vector<unsigned> const drivers(block.begin_fanin(port), block.end_fanin(port));
            if (drivers.size() != 1) {
                ADD_FAILURE() << m_graph.get_port(port).get_name().cname() << " has " << drivers.size()
                              << " drivers";
                return "?";
            }
            port = drivers.front();
            auto const nets = m_nets.find(port);
            bool const tile_port = CDB_IBR_GRAPH_READER::bcm_port(m_graph, port).m_top_level;
            if (nets != m_nets.end()) {
                if (nets->second.size() != 1) {
                    ADD_FAILURE() << m_graph.get_port(port).get_name().cname() << " carries "
                                  << nets->second.size() << " nets by the maps";
                    return "?";
                }
                return *nets->second.begin();
            }
            if (tile_port)
                return {};
        }
        ADD_FAILURE() << "the routed edges run in a cycle";
        return "?";
    }

private:
    std::string name_of(CDB_IBR_BCM_PORT const& bcm) const {
        std::string const lab = "lab_x1_y1/";
        return bcm.m_top_level ? lab + bcm.m_port.cname() : lab + bcm.m_path + "/" + bcm.m_port.cname();
    }

    CDB_IBR_GRAPH const& m_graph;
    std::map<std::string, unsigned> m_port_by_name;
    std::map<unsigned, std::set<std::string>> m_nets;
};

/// The LABs of the LUT test: the seeded ones, and one whose LUTs have inputs on one net.
std::vector<LAB_CASE> lut_cases() {
    std::vector<LAB_CASE> cases = lab_cases();
    cases.push_back(
        {"shared nets",
         {"shared inputs", "fractured sharing", "7lut top sharing", "shared inputs", "7lut bottom sharing",
          "fractured sharing", "shared inputs", "fractured sharing", "feedback", "shared inputs"},
         23});
    return cases;
}

/// The atom's own function of its inputs A to G (bit k of `inputs` is input k). An atom's mask has 64
/// bits, the rows of six inputs, and nothing stored says what a seven-input LUT makes of G. This test gives
/// its seven-input LUTs a function of its own: the row of A to F with G low, its inverse with G high. Both
/// sides of the comparison are evaluated by it, so any function that depends on G serves; it only makes
/// the comparison see where G's net arrives.
bool atom_function(std::uint64_t mask, unsigned inputs) {
    return ((mask >> (inputs & 63U) ^ inputs >> 6) & 1U) != 0;
}

TEST(LabCreator, EachLutComputesItsAtomsFunctionThroughTheRoutedPins) {
    // Three records that different code writes must agree: the top-level map (where each net enters), the
    // routed edges inside the block (which port each LUT pin listens to), and the timing map (which pin
    // holds each of the atom's inputs); none of them is what the atom's function is compared with.
    std::set<std::string> modes_checked;
    std::set<int> solved_modes_checked;
    for (LAB_CASE const& c : lut_cases()) {
        SCOPED_TRACE(c.m_name);
        SEEDED_LAB lab(c);
        lab.creator.port_map_timing(&lab.chip.m_maps, lab.config, lab.chip.m_bcm_chip.get());
        lab.creator.port_map_top_level(&lab.chip.m_maps, lab.config, lab.chip.m_bcm_chip.get());
        CDB_IBR_BLOCK const& block = *lab.config->m_block;
        MAPPED_NETS const mapped(lab.chip, block, lab.ids);

        unsigned checked = 0;
        for (unsigned const id : lab.ids) {
            CDB_ATOM_NODE const* const atom = lab.chip.m_atoms->get_node(id);
            if (atom->get_atom_type() != CDB_KORBANEL_LCELL_COMB)
                continue;
            // Each input: the net on it, and the net that the routing brings to the pin its timing map names.
            std::vector<std::string> atom_nets;
            std::vector<std::string> pin_nets;
            std::string alm;
            for (DB_INPUT_PORT_TYPE const input : s_data_inputs) {
                CDB_ATOM_ITERM const* const term = atom->get_input_term_by_type(input, 0);
                if (!term)
                    continue;
                VSYM const type = U2B2_NETLIST::iterm_type_symbol(input);
                atom_nets.push_back(net_of(term));
                // A constant comes from no routing outside and has no map: the LUT holds it as it is.
                if (term->is_vcc_or_gnd()) {
                    EXPECT_TRUE(lab.chip.m_maps.has_timing_unmap(U2B2_LOGICAL_PORT(id, type, 0)));
                    pin_nets.push_back(atom_nets.back());
                    continue;
                }
                std::vector<std::string> const pins = mapped_paths(lab.chip, id, type, TIMING);
                ASSERT_EQ(pins.size(), 1U) << "atom " << id << " " << type.cname();
                pin_nets.push_back(mapped.net_at(block, mapped.port_named(pins.front())));
                if (pin_nets.back().empty())
                    ADD_FAILURE() << "atom " << id << " " << type.cname() << " reads " << pins.front()
                                  << ", where no net arrives";
                alm = pins.front().substr(0, pins.front().find("/lut"));
            }
            if (atom_nets.empty())
                continue;
            int const alm_index = std::stoi(alm.substr(alm.find("/alm") + 4));
            modes_checked.insert(
                lab.config->m_settings->get_symbol(BCM_SYMBOL(fmt::format("ALM_{}_LUT_MODE", alm_index)))
                    .cname());
            solved_modes_checked.insert(lab.creator.m_lab_solver->get_hardware_ale(alm_index)->m_ale_mode);

            // Every assignment of values to the atom's nets.
            std::vector<std::string> nets;
            for (std::string const& net : atom_nets)
                if (net != "VCC" && net != "GND" && std::ranges::find(nets, net) == nets.end())
                    nets.push_back(net);
            std::uint64_t const mask = atom->get_lutmask();
            for (unsigned assignment = 0; assignment < 1U << nets.size(); ++assignment) {
                std::map<std::string, bool> value{{"VCC", true}, {"GND", false}};
                for (std::size_t n = 0; n < nets.size(); ++n)
                    value[nets[n]] = (assignment >> n & 1) != 0;
                unsigned atom_inputs = 0;
                unsigned hardware_inputs = 0;
                for (std::size_t k = 0; k < atom_nets.size(); ++k) {
                    atom_inputs |= unsigned{value.at(atom_nets[k])} << k;
                    hardware_inputs |= unsigned{value.contains(pin_nets[k]) && value.at(pin_nets[k])} << k;
                }
                ASSERT_EQ(atom_function(mask, hardware_inputs), atom_function(mask, atom_inputs))
                    << "atom " << id << " in " << alm << " under assignment " << assignment;
            }
            ++checked;
        }
        EXPECT_GT(checked, 5U);
    }
    EXPECT_EQ(modes_checked, s_used_alm_modes) << "a LUT of every mode of a used ALM is checked";
    EXPECT_EQ(solved_modes_checked, s_solved_alm_modes)
        << "a LUT of every mode that the solver gives is checked";
}

/// What a populated LAB leaves: its block's routed switchable edges, the graph ports of every port of its
/// atoms, and its settings.
std::vector<std::string> snapshot(LAB_TEST_CHIP& chip, U2B2_CONFIG const* config,
                                  std::vector<unsigned> const& ids) {
    std::vector<std::string> lines;
    CDB_IBR_BLOCK const& block = *config->m_block;
    CDB_IBR_GRAPH const& graph = *block.graph();
    for (unsigned edge = 0; edge < CDB_IBR_GRAPH_READER::edge_count(graph); ++edge) {
        CDB_IBR_GRAPH_READER::EDGE const& e = CDB_IBR_GRAPH_READER::edge(graph, edge);
        if (e.m_kind == CDB_IBR_GRAPH_READER::SWITCHABLE &&
            block.is_routed(graph.get_port(e.m_from).get_name(), graph.get_port(e.m_to).get_name()))
            lines.push_back(std::string(graph.get_port(e.m_from).get_name().cname()) + " -> " +
                            graph.get_port(e.m_to).get_name().cname());
    }
    for (auto const& [port, logicals] : bindings_by_port(block, *chip.m_atoms, ids))
        for (CDB_IBR_LOGICAL_PORT const& logical : logicals)
            lines.push_back(std::string(graph.get_port(port).get_name().cname()) + " serves " +
                            std::to_string(logical.get_atom_id()) + " " +
                            CDB_IBR_GRAPH_READER::port_type(logical).cname());
    for (int alm = 0; alm < 10; ++alm)
        lines.push_back(
            config->m_settings->get_symbol(BCM_SYMBOL(fmt::format("ALM_{}_LUT_MODE", alm))).cname());
    lines.push_back(config->m_settings->get_bool(BCM_SYMBOL("HSLP_TILE_SETTING")) ? "HSLP" : "no HSLP");
    return lines;
}

TEST(LabCreator, ALabAfterAnotherEqualsItOnAFreshCreatorAndAgain) {
    LAB_TEST_CHIP chip;
    std::vector<CDB_ATOM_NODE*> a_atoms;
    std::vector<CDB_ATOM_NODE*> b_atoms;
    {
        LAB_BUILDER a(chip, 1, 1, 3);
        LAB_BUILDER b(chip, 2, 1, 8);
        for (int alm = 0; alm < 10; ++alm) {
            a.alm(s_alm_kinds[(3 + alm) % std::size(s_alm_kinds)], alm);
            // B leaves some ALMs empty that A uses, and uses fewer ports where it reuses them.
            if (alm % 3 != 1)
                b.alm(s_alm_kinds[(8 + 2 * alm) % std::size(s_alm_kinds)], alm);
        }
        a_atoms = a.atoms();
        b_atoms = b.atoms();
    }
    std::vector<unsigned> b_ids;
    for (CDB_ATOM_NODE* atom : b_atoms)
        b_ids.push_back(atom->get_id());

    U2B2_KD_LAB_CONFIG_CREATOR_MODULE used;
    U2B2_CONFIG* const lab_a = chip.configure(used, 1, 1, a_atoms);
    U2B2_CONFIG* const lab_b = chip.configure(used, 2, 1, b_atoms);
    chip.populate(used, lab_a);
    chip.populate(used, lab_b);
    std::vector<std::string> const after_a = snapshot(chip, lab_b, b_ids);
    EXPECT_GT(after_a.size(), 50U);

    U2B2_KD_LAB_CONFIG_CREATOR_MODULE fresh;
    chip.populate(fresh, lab_b);
    EXPECT_EQ(snapshot(chip, lab_b, b_ids), after_a) << "B on a fresh creator";
    chip.populate(fresh, lab_b);
    EXPECT_EQ(snapshot(chip, lab_b, b_ids), after_a) << "B populated twice";
}

TEST(LabCreator, EachAlmsLutModeSettingFollowsWhatItsLutsDo) {
    // ALM by ALM: the kind of logic it holds and the LUT mode that the hardware runs it in.
    struct ALM {
        char const* m_kind;
        char const* m_mode;
    };
    ALM const alms[] = {
        {"fractured", "KD_ALM_FRACTURED_MODE"},
        {"6lut top", "KD_ALM_NORMAL_MODE"},
        {"6lut bottom", "KD_ALM_NORMAL_MODE"},
        {"7lut top", "KD_ALM_7LUT_TOP"},
        {"7lut bottom", "KD_ALM_7LUT_BOTTOM"},
        {"adder", "KD_ALM_ARITHMETIC_MODE"},
        {"adder with combout", "KD_ALM_ARITHMETIC_MODE"},
        {"shared adder", "KD_ALM_ARITHMETIC_ATSC_MODE"},
        {nullptr, "KD_ALM_NO_LUT_MODE"},
        {"7lut bottom", "KD_ALM_7LUT_BOTTOM"},
    };
    LAB_TEST_CHIP chip;
    LAB_BUILDER build(chip, 1, 1, 11);
    for (int alm = 0; alm < 10; ++alm)
        if (alms[alm].m_kind)
            build.alm(alms[alm].m_kind, alm);
    U2B2_KD_LAB_CONFIG_CREATOR_MODULE creator;
    U2B2_CONFIG* const config = chip.configure(creator, 1, 1, build.atoms());
    chip.populate(creator, config);
    for (int alm = 0; alm < 10; ++alm)
        EXPECT_EQ(
            std::string(
                config->m_settings->get_symbol(BCM_SYMBOL(fmt::format("ALM_{}_LUT_MODE", alm))).cname()),
            alms[alm].m_mode)
            << "ALM " << alm << " " << (alms[alm].m_kind ? alms[alm].m_kind : "empty");
}

TEST(LabCreator, EveryFlipFlopPortIsBoundToThePinOfItsPlace) {
    LAB_TEST_CHIP chip;
    CDB_ATOM_NODE* const clock = chip.driver();
    CDB_ATOM_NODE* const enable = chip.driver();
    CDB_ATOM_NODE* const clear = chip.driver();
    CDB_ATOM_NODE* const synch_clear = chip.driver();
    CDB_ATOM_NODE* const synch_load = chip.driver();
    CDB_ATOM_NODE* const sink = chip.driver();
    // ALM 1: each LUT feeds one register of its half, the first and the last of the ALM.
    std::vector<CDB_ATOM_NODE*> atoms;
    std::vector<std::pair<CDB_ATOM_NODE*, int>> registers;
    for (auto const [lut_sub, ff_sub, ff] : {std::array<int, 3>{6, 7, 0}, std::array<int, 3>{9, 11, 3}}) {
        CDB_ATOM_NODE* const lut = chip.place(CDB_KORBANEL_LCELL_COMB, 1, 1, lut_sub);
        chip.connect(chip.driver(), DB_OPORT_COMBOUT, lut, DB_IPORT_DATAA);
        chip.connect(chip.driver(), DB_OPORT_COMBOUT, lut, DB_IPORT_DATAB);
        CDB_ATOM_NODE* const reg = chip.place(CDB_KORBANEL_FF, 1, 1, ff_sub);
        chip.connect(lut, DB_OPORT_COMBOUT, reg, DB_IPORT_DATAIN);
        chip.connect(clock, DB_OPORT_COMBOUT, reg, DB_IPORT_CLK);
        chip.connect(enable, DB_OPORT_COMBOUT, reg, DB_IPORT_ENA);
        chip.connect(clear, DB_OPORT_COMBOUT, reg, DB_IPORT_ACLR);
        chip.connect(synch_clear, DB_OPORT_COMBOUT, reg, DB_IPORT_SCLR);
        chip.connect(synch_load, DB_OPORT_COMBOUT, reg, DB_IPORT_SLOAD);
        chip.m_atoms->connect(reg, DB_OPORT_REGOUT, 0, sink, DB_IPORT_DATAA, static_cast<unsigned>(ff));
        atoms.insert(atoms.end(), {lut, reg});
        registers.emplace_back(reg, ff);
    }
    U2B2_KD_LAB_CONFIG_CREATOR_MODULE creator;
    U2B2_CONFIG* const config = chip.configure(creator, 1, 1, atoms);
    chip.populate(creator, config);
    creator.port_map_top_level(&chip.m_maps, config, chip.m_bcm_chip.get());
    CDB_IBR_BLOCK const& block = *config->m_block;

    struct PIN {
        VSYM m_port;
        char const* m_graph_port;
    };
    PIN const pins[] = {
        {U2B2_NETLIST::iterm_type_symbol(DB_IPORT_DATAIN), "din"},
        {U2B2_NETLIST::iterm_type_symbol(DB_IPORT_CLK), "clk"},
        {U2B2_NETLIST::iterm_type_symbol(DB_IPORT_ENA), "ce"},
        {U2B2_NETLIST::iterm_type_symbol(DB_IPORT_ACLR), "clr"},
        {U2B2_NETLIST::iterm_type_symbol(DB_IPORT_SCLR), "sclear"},
        {U2B2_NETLIST::iterm_type_symbol(DB_IPORT_SLOAD), "sload"},
        {U2B2_NETLIST::oterm_type_symbol(DB_OPORT_REGOUT), "out"},
    };
    for (auto const& [reg, ff] : registers) {
        for (PIN const& pin : pins) {
            SCOPED_TRACE(fmt::format("register {} {}", ff, pin.m_port.cname()));
            std::vector<std::string> bound;
            for (unsigned const port :
                 block.get_graph_ports_from_logical_port(CDB_IBR_LOGICAL_PORT(reg->get_id(), pin.m_port, 0)))
                bound.push_back(block.get_port_name(port).cname());
            EXPECT_EQ(bound, std::vector<std::string>{fmt::format("ale1_ff{}_{}", ff, pin.m_graph_port)});
        }
        // The synchronous clear reaches the LAB's only clear line, through the ALM's clear into the register.
        EXPECT_EQ(chip.mapped(reg->get_id(), U2B2_NETLIST::iterm_type_symbol(DB_IPORT_SCLR), TOP_LEVEL),
                  std::vector<std::string>{"lab_x1_y1/lsim[5]"})
            << "register " << ff;
        // The load reaches two lines: its own, lsimd, through the load node, and the clear's, lsimf, through
        // the node that joins the clear to it. The control block routes the load's part of that node before
        // the clear's, so the walk over its fan-in meets the load's own line first, and maps that one.
        EXPECT_EQ(chip.mapped(reg->get_id(), U2B2_NETLIST::iterm_type_symbol(DB_IPORT_SLOAD), TOP_LEVEL),
                  std::vector<std::string>{"lab_x1_y1/lsim[3]"})
            << "register " << ff;
    }
}

TEST(LabCreator, ALabOfOtherCellsIsALogicLab) {
    LAB_TEST_CHIP chip;
    U2B2_KD_LAB_CONFIG_CREATOR_MODULE creator;
    // A cell that is neither LUT, register nor LUTRAM: its undriven input is unmapped, as in any logic LAB.
    CDB_ATOM_NODE* const other = chip.place(CDB_KORBANEL_IO_PAD, 1, 1, 0);
    chip.m_atoms->create_input_term(other, DB_IPORT_DATAIN, 0);
    U2B2_CONFIG* const config = chip.configure(creator, 1, 1, {other});
    std::unique_ptr<CDB_IBR_BLOCK> const block_owner =
        CDB_IBR_GRAPH_BUILDER::new_block(korbanel_register_lab_graph(), GEN_COORD(1, 1, 0, 0));
    CDB_IBR_BLOCK& block = *block_owner;
    config->m_block = &block;
    creator.port_map_top_level(&chip.m_maps, config, chip.m_bcm_chip.get());
    EXPECT_TRUE(chip.m_maps.has_unmap(
        U2B2_LOGICAL_PORT(other->get_id(), U2B2_NETLIST::iterm_type_symbol(DB_IPORT_DATAIN), 0)));
}

TEST(LabCreator, ARoadWithoutAtomsOrWithoutABlockIsFatal) {
    LAB_TEST_CHIP chip;
    U2B2_KD_LAB_CONFIG_CREATOR_MODULE creator;
    // The atoms lie in a column of pads, where the device has no LAB.
    CDB_ATOM_NODE* const astray = chip.place(CDB_KORBANEL_FF, 0, 1, 1);
    U2B2_CONFIG* const empty = chip.configure(creator, 1, 1, {});
    EXPECT_FATAL(creator.populate_config_nonempty(empty, &chip.m_chip, chip.m_model.get()),
                 "this is not the empty populate configs function");
    U2B2_CONFIG* const config = chip.configure(creator, 2, 1, {astray});
    EXPECT_FATAL(chip.populate(creator, config), "config->m_block != NULL");
}

TEST(LabCreator, OnlyALutsDataInputDirectivesChooseTheDirectedPopulation) {
    LAB_TEST_CHIP chip;
    CDB_ATOM_NODE* const lut = chip.place(CDB_KORBANEL_LCELL_COMB, 1, 1, 0);
    CDB_ATOM_NODE* const reg = chip.place(CDB_KORBANEL_FF, 1, 1, 1);
    chip.connect(chip.driver(), DB_OPORT_COMBOUT, lut, DB_IPORT_DATAC);
    chip.connect(lut, DB_OPORT_COMBOUT, reg, DB_IPORT_DATAIN);
    U2B2_CONFIG config(BCM_SYMBOL("lab"), BCM_SYMBOL("la_lab"));
    config.add_atom(lut->get_id());
    config.add_atom(reg->get_id());
    config.set_netlist_bridge(chip.bridge());
    A2C_INTERFACE* const a2c = A2C_INTERFACE::get_instance();
    EXPECT_FALSE(has_a2c_directives(config));
    // A directive on a register's data-named input, or on a LUT's register input, is not a LUT pin.
    a2c->set_atom_mapping(chip.m_atoms->create_input_term(reg, DB_IPORT_DATAA, 0), BCM_SYMBOL("lut_a"));
    a2c->set_atom_mapping(chip.m_atoms->create_input_term(lut, DB_IPORT_DATAIN, 0), BCM_SYMBOL("lut_a"));
    EXPECT_FALSE(has_a2c_directives(config));
    a2c->set_atom_mapping(lut->get_input_term_by_type(DB_IPORT_DATAC, 0), BCM_SYMBOL("lut_b"));
    EXPECT_TRUE(has_a2c_directives(config));
    A2C_INTERFACE::destroy_instance();
    EXPECT_FATAL(has_a2c_directives(config), "a2c != NULL");
    A2C_INTERFACE::get_or_create_instance();
    for (unsigned const atom : {lut->get_id(), reg->get_id()})
        config.remove_atom(atom);
}

TEST(LabCreator, AnAlmWithoutSolutionLeavesItsNetlistAndEndsTheRun) {
    TEMPORARY_FOLDER const folder;
    LAB_TEST_CHIP chip;
    LAB_BUILDER build(chip, 1, 1, 0);
    build.alm("6lut top", 0);
    build.alm("6lut bottom", 0);
    U2B2_KD_LAB_CONFIG_CREATOR_MODULE creator;
    U2B2_CONFIG* const config = chip.configure(creator, 1, 1, build.atoms());
    EXPECT_FATAL_LOGGED(chip.populate(creator, config), "ALM SOLVER FAILURE!!!",
                        "return_status == E_XJ_ALE_SOLUTION_FOUND");
    EXPECT_TRUE(std::filesystem::exists("netlist.dot"));
}

TEST(LabCreator, TheAlmSolverRefusesAtomsItCannotPlace) {
    LAB_TEST_CHIP chip;
    U2B2_KD_LAB_CONFIG_CREATOR_MODULE creator;
    struct CASE {
        char const* name;
        std::vector<std::array<int, 3>> places;
        std::string message;
    };
    CASE const cases[] = {
        {"sub-location 60", {{1, 1, 60}}, "(size_t)sub < SOLVER_ALMS_PER_LAB * SOLVER_ATOMS_PER_ALM"},
        {"negative sub-location", {{1, 1, -1}}, "sub >= 0"},
        {"another column", {{1, 1, 0}, {2, 1, 3}}, "first_coord.get_x() == coord.get_x()"},
        {"another row", {{1, 1, 0}, {1, 2, 3}}, "first_coord.get_y() == coord.get_y()"},
        {"one place twice",
         {{1, 1, 8}, {1, 1, 8}},
         "Can't place atom {1} at ALE 1, FRAG 2 because atom {0} is already placed there"},
    };
    for (CASE const& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<CDB_ATOM_NODE*> atoms;
        for (auto const& [x, y, sub] : c.places)
            atoms.push_back(chip.place(CDB_KORBANEL_FF, x, y, sub));
        U2B2_CONFIG config(BCM_SYMBOL("lab"), BCM_SYMBOL("la_lab"));
        for (CDB_ATOM_NODE* atom : atoms)
            config.add_atom(atom->get_id());
        config.set_netlist_bridge(chip.bridge());
        config.set_netlist_abstraction(chip.abstraction());
        std::string message = c.message;
        if (atoms.size() == 2)
            message = fmt::format(fmt::runtime(message), atoms[0]->get_id(), atoms[1]->get_id());
        EXPECT_FATAL(creator.m_lab_solver->populate_from_u2b_cfg(config), message);
        for (CDB_ATOM_NODE* atom : atoms)
            config.remove_atom(atom->get_id());
    }
    EXPECT_FATAL(creator.m_lab_solver->get_hardware_ale(10), "(size_t)iale < SOLVER_ALMS_PER_LAB");
    EXPECT_FATAL(creator.m_lab_solver->get_hardware_ale(-1), "iale >= 0");
}

TEST(LabCreator, MakesOneLabConfigurationPerLabInstanceAndKeepsTheFirst) {
    LAB_TEST_CHIP chip;
    U2B2_KD_LAB_CONFIG_CREATOR_MODULE creator;
    creator.create_configs(chip.m_model->get_instance(0, 1, 0), chip.m_store.get());
    EXPECT_FALSE(chip.m_store->config_exists(BCM_SYMBOL("pad_x0_y1_n0"))) << "a pad is no LAB";
    U2B2_CONFIG* const config = chip.configure(creator, 1, 1, {});
    EXPECT_EQ(config->m_config_type, BCM_SYMBOL("lab"));
    EXPECT_EQ(config->m_intent_type, BCM_SYMBOL("la_lab"));
    EXPECT_EQ(BCM_SYMBOL(config->m_settings->get_symbol(BCM_SYMBOL("UID"))), BCM_SYMBOL("lab_x1_y1"));
    EXPECT_EQ(config->m_instance_path, chip.m_model->get_instance(1, 1, 0)->get_path());
    config->m_settings->set_symbol(BCM_SYMBOL("UID"), BCM_SYMBOL("kept"));
    creator.create_configs(chip.m_model->get_instance(1, 1, 0), chip.m_store.get());
    EXPECT_EQ(chip.m_store->get_config(BCM_SYMBOL("lab_x1_y1")), config);
    EXPECT_EQ(BCM_SYMBOL(config->m_settings->get_symbol(BCM_SYMBOL("UID"))), BCM_SYMBOL("kept"));
    EXPECT_FALSE(creator.run_on_empty_blocks());
}

TEST(LabCreator, AnEmptyLabHasNoBlockAndNoLutModesAndALutramLabIsLeftAlone) {
    LAB_TEST_CHIP chip;
    U2B2_KD_LAB_CONFIG_CREATOR_MODULE creator;
    CDB_IBR_BLOCK* const elsewhere = reinterpret_cast<CDB_IBR_BLOCK*>(&chip);
    CDB_ATOM_NODE* const memory_cell = chip.place(CDB_KORBANEL_LUTRAM, 2, 1, 0);

    U2B2_CONFIG* const empty = chip.configure(creator, 1, 1, {});
    empty->m_block = elsewhere;
    chip.populate(creator, empty);
    EXPECT_EQ(empty->m_block, nullptr);
    EXPECT_FALSE(empty->m_settings->get_bool(BCM_SYMBOL("HSLP_TILE_SETTING")));
    for (int alm = 0; alm < 10; ++alm)
        EXPECT_EQ(BCM_SYMBOL(empty->m_settings->get_symbol(BCM_SYMBOL(fmt::format("ALM_{}_LUT_MODE", alm)))),
                  BCM_SYMBOL("KD_ALM_NO_LUT_MODE"));

    U2B2_CONFIG* const lutram = chip.configure(creator, 2, 1, {memory_cell});
    lutram->m_block = elsewhere;
    chip.populate(creator, lutram);
    EXPECT_EQ(lutram->m_block, elsewhere);
    EXPECT_FALSE(lutram->m_settings->exists(BCM_SYMBOL("HSLP_TILE_SETTING")));
    EXPECT_EQ(chip.m_chip.get_ibr_manager(), nullptr) << "no routing manager for a LAB that is not routed";
    creator.port_map_timing(&chip.m_maps, lutram, chip.m_bcm_chip.get());
    creator.port_map_top_level(&chip.m_maps, lutram, chip.m_bcm_chip.get());
    EXPECT_TRUE(chip.m_maps.m_port_map_timing.empty());
    EXPECT_TRUE(chip.m_maps.m_port_map_top_level.empty());
}

TEST(LabCreator, AnAtomThatTheNetlistLacksIsNamedInsteadOfFollowed) {
    LAB_TEST_CHIP chip;
    U2B2_KD_LAB_CONFIG_CREATOR_MODULE creator;
    U2B2_CONFIG* const config = chip.configure(creator, 1, 1, {});
    config->add_atom(12345);
    EXPECT_FATAL(chip.populate(creator, config), "!atom_node.is_null()");
    EXPECT_FATAL(creator.port_map_top_level(&chip.m_maps, config, chip.m_bcm_chip.get()),
                 "!atom_node.is_null()");
}

TEST(LabCreator, FindsTheBlockAtTheFirstAtomsLabAndWritesItsGraphWhenAsked) {
    TEMPORARY_FOLDER const folder;
    LAB_TEST_CHIP chip;
    U2B2_KD_LAB_CONFIG_CREATOR_MODULE creator;
    LAB_BUILDER build(chip, 2, 2, 5);
    build.alm("adder", 9);
    build.alm("fractured", 4);
    U2B2_CONFIG* const config = chip.configure(creator, 2, 2, build.atoms());
    cfg_set_value("u2b2_debug_msg", "on");
    chip.populate(creator, config);
    cfg_set_value("u2b2_debug_msg", "off");
    ASSERT_NE(config->m_block, nullptr);
    EXPECT_EQ(CDB_IBR_GRAPH_READER::coord(*config->m_block), GEN_COORD(2, 2, 0, 0));
    EXPECT_TRUE(config->m_settings->get_bool(BCM_SYMBOL("HSLP_TILE_SETTING")));
    EXPECT_TRUE(std::filesystem::exists("lab_x2_y2.lab.ibr.dot"));
    std::vector<std::string> modes;
    for (int alm = 0; alm < 10; ++alm)
        modes.push_back(
            config->m_settings->get_symbol(BCM_SYMBOL(fmt::format("ALM_{}_LUT_MODE", alm))).cname());
    EXPECT_EQ(modes,
              (std::vector<std::string>{"KD_ALM_NO_LUT_MODE", "KD_ALM_NO_LUT_MODE", "KD_ALM_NO_LUT_MODE",
                                        "KD_ALM_NO_LUT_MODE", "KD_ALM_FRACTURED_MODE", "KD_ALM_NO_LUT_MODE",
                                        "KD_ALM_NO_LUT_MODE", "KD_ALM_NO_LUT_MODE", "KD_ALM_NO_LUT_MODE",
                                        "KD_ALM_ARITHMETIC_MODE"}));
}

} // namespace
