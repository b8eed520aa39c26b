#include "sample/devices/korbanel_lab_graph.h"

#include "host/design/cdb_ibr_graph_builder.h"
#include "host/design/cdb_ibr_manager.h"
#include "host/names/dev_family_enum.h"
#include "sample/devices/korbanel_sample_device.h"

#include <fmt/format.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using EDGE_KIND = CDB_IBR_GRAPH_BUILDER::EDGE_KIND;
constexpr EDGE_KIND FIXED = CDB_IBR_GRAPH_BUILDER::FIXED;
constexpr EDGE_KIND SWITCHABLE = CDB_IBR_GRAPH_BUILDER::SWITCHABLE;

constexpr int KORBANEL_ALM_LEIMS = 8;

// clang-format off
constexpr KORBANEL_LAB_TILE_BUS s_tile_buses[] = {
    // name         width                              input  rpi
    {"leim",        KORBANEL_LEIMS,                    true,  false},
    {"labclk",      4,                                 true,  true},
    {"out",         KORBANEL_LAB_OUTPUTS,              false, false},
    {"alm_leim",    KORBANEL_ALMS_PER_LAB * KORBANEL_ALM_LEIMS, true, false},
    {"local_out",   2 * KORBANEL_ALMS_PER_LAB,         false, false},
    {"lsim",        6,                                 true,  true},
    {"cin",         1,                                 true,  false},
    {"sharein",     1,                                 true,  false},
    {"cout",        1,                                 false, false},
    {"shareout",    1,                                 false, false},
};

constexpr KORBANEL_LAB_LEAF_PORT s_lut_ports[] = {
    {"dataa", true, false}, {"datab", true, false}, {"datac", true, false}, {"datad", true, false},
    {"datae", true, false}, {"dataf", true, false}, {"datag", true, false}, {"cin", true, false},
    {"sharein", true, false}, {"combout", false, false}, {"cout", false, false}, {"shareout", false, false},
};

constexpr KORBANEL_LAB_LEAF_PORT s_ff_ports[] = {
    {"clk", true, true},    {"ena", true, true},   {"d", true, false},     {"q", false, false},
    {"sdata", true, false}, {"sclr", true, false}, {"sload", true, false}, {"clrn", true, true},
};

/// A node of one ALM, named "aleN_" + suffix. A block port on a LUT or a flip-flop belongs to the
/// sub-instance "almN/lutL" or "almN/ffF"; a top-level one is bit (ALM * stride + offset) of a tile bus.
struct ALM_NODE {
    char const* m_suffix;
    char const* m_bcm_port;
    /// "lut0", "ff2" ... for a sub-instance port; null for a top-level port or none.
    char const* m_leaf;
    int m_stride;
    int m_offset;
    bool m_timing_at_top_level;
};

/// The LEIMs in the order of the ALM description's blocks, then the outputs: the first output of each half
/// drives the tile's output, the second its local line.
constexpr ALM_NODE s_alm_top_level_nodes[] = {
    {"leimf0",  "alm_leim",  nullptr, 8, 0, false},
    {"leime0",  "alm_leim",  nullptr, 8, 1, false},
    {"leimdc0", "alm_leim",  nullptr, 8, 2, false},
    {"leima",   "alm_leim",  nullptr, 8, 3, false},
    {"leimb",   "alm_leim",  nullptr, 8, 4, false},
    {"leimdc1", "alm_leim",  nullptr, 8, 5, false},
    {"leime1",  "alm_leim",  nullptr, 8, 6, false},
    {"leimf1",  "alm_leim",  nullptr, 8, 7, false},
    {"out0",    "out",       nullptr, 2, 0, false},
    {"out1",    "local_out", nullptr, 2, 0, false},
    {"out2",    "out",       nullptr, 2, 1, false},
    {"out3",    "local_out", nullptr, 2, 1, false},
};

/// The pins of LUT L ("lutL_" + suffix), with the LUT sub-instance's port.
constexpr struct {
    char const* m_suffix;
    char const* m_bcm_port;
} s_lut_pins[] = {
    {"a", "dataa"}, {"b", "datab"}, {"c", "datac"}, {"d", "datad"}, {"e", "datae"}, {"f", "dataf"},
    {"g", "datag"}, {"cin", "cin"}, {"atscin", "sharein"},
    {"combout", "combout"}, {"cout", "cout"}, {"atscout", "shareout"},
};

/// The pins of flip-flop F ("ffF_" + suffix), with the flip-flop sub-instance's port. The clock, the
/// enable and the clear are timed at the tile's control lines.
constexpr struct {
    char const* m_suffix;
    char const* m_bcm_port;
    bool m_timing_at_top_level;
} s_ff_pins[] = {
    {"din", "d", false},     {"sdata", "sdata", false}, {"sclear", "sclr", false}, {"sload", "sload", false},
    {"clk", "clk", true},    {"ce", "ena", true},       {"clr", "clrn", true},     {"out", "q", false},
};

/// Nodes of one ALM without a block port.
constexpr char const* s_alm_inner_nodes[] = {
    "e0_select", "d0_select", "d1_select", "e1_select", "ble0_qfb_sel", "ble1_qfb_sel",
    "clkin_0", "clkin_1", "clkin_2", "cein_0", "cein_1", "cein_2", "clrin_0", "clrin_1",
    "clksel_top", "clksel_bot", "cesel_top", "cesel_bot", "clrsel_top", "clrsel_bot",
    "sclear", "sload",
};

/// Edges inside one ALM, both ends named without the "aleN_" prefix.
struct ALM_EDGE {
    char const* m_from;
    char const* m_to;
    EDGE_KIND m_kind;
};

constexpr ALM_EDGE s_alm_edges[] = {
    // LEIMs and selectors into the LUT inputs.
    {"leima",   "lut0_a",    SWITCHABLE}, {"leima",   "lut1_a",    SWITCHABLE},
    {"leimb",   "lut0_b",    SWITCHABLE}, {"leimb",   "lut1_b",    SWITCHABLE},
    {"leimdc0", "lut0_c",    SWITCHABLE}, {"leimdc1", "lut1_c",    SWITCHABLE},
    {"leime0",  "d0_select", SWITCHABLE}, {"leimdc1", "d0_select", SWITCHABLE},
    {"leime1",  "d1_select", SWITCHABLE}, {"leimdc0", "d1_select", SWITCHABLE},
    {"d0_select", "lut0_d",  SWITCHABLE}, {"d1_select", "lut1_d",  SWITCHABLE},
    {"leime0",  "e0_select", SWITCHABLE}, {"leime1",  "e1_select", SWITCHABLE},
    {"e0_select", "lut0_e",  SWITCHABLE}, {"e1_select", "lut1_e",  SWITCHABLE},
    {"leimf0",  "lut0_f",    SWITCHABLE}, {"leimf1",  "lut1_f",    SWITCHABLE},
    // A wire LUT passes one input to its output.
    {"lut0_a", "lut0_combout", SWITCHABLE}, {"lut0_b", "lut0_combout", SWITCHABLE},
    {"lut0_c", "lut0_combout", SWITCHABLE}, {"lut0_d", "lut0_combout", SWITCHABLE},
    {"lut0_e", "lut0_combout", SWITCHABLE}, {"lut0_f", "lut0_combout", SWITCHABLE},
    {"lut1_a", "lut1_combout", SWITCHABLE}, {"lut1_b", "lut1_combout", SWITCHABLE},
    {"lut1_c", "lut1_combout", SWITCHABLE}, {"lut1_d", "lut1_combout", SWITCHABLE},
    {"lut1_e", "lut1_combout", SWITCHABLE}, {"lut1_f", "lut1_combout", SWITCHABLE},
    // The LUTs and registers onto the outputs, and the LUTs into the registers of their half.
    {"lut0_combout", "out0",    SWITCHABLE}, {"lut0_combout", "out1",    SWITCHABLE},
    {"lut1_combout", "out2",    SWITCHABLE}, {"lut1_combout", "out3",    SWITCHABLE},
    {"ff0_out",      "out0",    SWITCHABLE}, {"ff1_out",      "out1",    SWITCHABLE},
    {"ff2_out",      "out2",    SWITCHABLE}, {"ff3_out",      "out3",    SWITCHABLE},
    {"lut0_combout", "ff0_din", SWITCHABLE}, {"lut0_combout", "ff1_din", SWITCHABLE},
    {"lut1_combout", "ff2_din", SWITCHABLE}, {"lut1_combout", "ff3_din", SWITCHABLE},
    // Synchronous data: the top half's registers from E0 or F1, the bottom half's from E1 or F0.
    {"leime0", "ff0_sdata", SWITCHABLE}, {"leime0", "ff1_sdata", SWITCHABLE},
    {"leimf1", "ff0_sdata", SWITCHABLE}, {"leimf1", "ff1_sdata", SWITCHABLE},
    {"leime1", "ff2_sdata", SWITCHABLE}, {"leime1", "ff3_sdata", SWITCHABLE},
    {"leimf0", "ff2_sdata", SWITCHABLE}, {"leimf0", "ff3_sdata", SWITCHABLE},
    // Register feedback through the half's feedback selector into its E and D selectors.
    {"ff0_out", "ble0_qfb_sel", SWITCHABLE}, {"ff1_out", "ble0_qfb_sel", SWITCHABLE},
    {"ff2_out", "ble1_qfb_sel", SWITCHABLE}, {"ff3_out", "ble1_qfb_sel", SWITCHABLE},
    {"ble0_qfb_sel", "e0_select", SWITCHABLE}, {"ble0_qfb_sel", "d0_select", SWITCHABLE},
    {"ble1_qfb_sel", "e1_select", SWITCHABLE}, {"ble1_qfb_sel", "d1_select", SWITCHABLE},
    // The ALM's synchronous clear and load into every register.
    {"sclear", "ff0_sclear", SWITCHABLE}, {"sclear", "ff1_sclear", SWITCHABLE},
    {"sclear", "ff2_sclear", SWITCHABLE}, {"sclear", "ff3_sclear", SWITCHABLE},
    {"sload",  "ff0_sload",  SWITCHABLE}, {"sload",  "ff1_sload",  SWITCHABLE},
    {"sload",  "ff2_sload",  SWITCHABLE}, {"sload",  "ff3_sload",  SWITCHABLE},
    // Control inputs into the selectors; the top selectors feed registers 0 and 3, the bottom ones 1 and 2.
    {"clkin_0", "clksel_top", SWITCHABLE}, {"clkin_0", "clksel_bot", SWITCHABLE},
    {"clkin_1", "clksel_top", SWITCHABLE}, {"clkin_1", "clksel_bot", SWITCHABLE},
    {"clkin_2", "clksel_top", SWITCHABLE}, {"clkin_2", "clksel_bot", SWITCHABLE},
    {"cein_0",  "cesel_top",  SWITCHABLE}, {"cein_0",  "cesel_bot",  SWITCHABLE},
    {"cein_1",  "cesel_top",  SWITCHABLE}, {"cein_1",  "cesel_bot",  SWITCHABLE},
    {"cein_2",  "cesel_top",  SWITCHABLE}, {"cein_2",  "cesel_bot",  SWITCHABLE},
    {"clrin_0", "clrsel_top", SWITCHABLE}, {"clrin_0", "clrsel_bot", SWITCHABLE},
    {"clrin_1", "clrsel_top", SWITCHABLE}, {"clrin_1", "clrsel_bot", SWITCHABLE},
    {"clksel_top", "ff0_clk", FIXED}, {"clksel_top", "ff3_clk", FIXED},
    {"clksel_bot", "ff1_clk", FIXED}, {"clksel_bot", "ff2_clk", FIXED},
    {"cesel_top",  "ff0_ce",  FIXED}, {"cesel_top",  "ff3_ce",  FIXED},
    {"cesel_bot",  "ff1_ce",  FIXED}, {"cesel_bot",  "ff2_ce",  FIXED},
    {"clrsel_top", "ff0_clr", FIXED}, {"clrsel_top", "ff3_clr", FIXED},
    {"clrsel_bot", "ff1_clr", FIXED}, {"clrsel_bot", "ff2_clr", FIXED},
    // The chains from the first LUT to the second.
    {"lut0_cout", "lut1_cin", FIXED}, {"lut0_atscout", "lut1_atscin", FIXED},
};

/// Edges from a LAB-wide node to a node of every ALM.
constexpr struct {
    char const* m_from;
    char const* m_to;
} s_lab_to_alm_edges[] = {
    {"lab_clk0_clk", "clkin_0"}, {"lab_clk1_clk", "clkin_1"}, {"lab_clk2_clk", "clkin_2"},
    {"lab_clk0_ce",  "cein_0"},  {"lab_clk1_ce",  "cein_1"},  {"lab_clk2_ce",  "cein_2"},
    {"lab_nclr0",    "clrin_0"}, {"lab_nclr1",    "clrin_1"},
    {"lab_synclr",   "sclear"},  {"lab_sldorclr", "sload"},
};

/// The LAB's control lines and chain ends, which are tile ports.
constexpr struct {
    char const* m_name;
    char const* m_bus;
    int m_bit;
} s_lab_top_level_nodes[] = {
    {"labclka", "labclk", 0}, {"labclkb", "labclk", 1}, {"labclkc", "labclk", 2}, {"labclkd", "labclk", 3},
    {"lsima",   "lsim",   0}, {"lsimb",   "lsim",   1}, {"lsimc",   "lsim",   2}, {"lsimd",   "lsim",   3},
    {"lsime",   "lsim",   4}, {"lsimf",   "lsim",   5},
    {"lab_cin", "cin",    0}, {"lab_atscin", "sharein", 0}, {"lab_cout", "cout", 0},
    {"lab_atscout", "shareout", 0},
};

/// The three clock outputs: the node between the clock lines and the output, and the enable line.
constexpr struct {
    char const* m_middle;
    char const* m_enable_line;
} s_clock_outputs[] = {
    {"dft_out0", "lsimc"}, {"dft_out1", "lsimb"}, {"A", "lsime"},
};

/// The two asynchronous clear outputs: global line, local line and the node between them and the output.
constexpr struct {
    char const* m_global_line;
    char const* m_local_line;
    char const* m_middle;
} s_clear_outputs[] = {
    {"labclkc", "lsimb", "dft_out2"}, {"labclkd", "lsimf", "dft_out3"},
};

/// Local control inputs with an inverter and a programmable inverter behind them.
constexpr char const* s_inverted_lines[] = {"lsimb", "lsimc", "lsimd", "lsime", "lsimf"};

/// LAB-wide edges that no table above describes.
constexpr struct {
    char const* m_from;
    char const* m_to;
} s_lab_edges[] = {
    {"labclka", "labclka_int"}, {"lsima", "labclka_int"},
    {"labclkb", "labclkb_int"}, {"lsimd", "labclkb_int"},
    {"lsimf~pinv", "lab_nsynclr"}, {"lab_nsynclr", "lab_synclr"}, {"lab_nsynclr", "lab_sldorclr"},
    {"lsimd~pinv", "lab_sload"},   {"lab_sload",   "lab_sldorclr"},
};

constexpr char const* s_lab_inner_nodes[] = {
    "labclka_int", "labclkb_int", "lab_nsynclr", "lab_synclr", "lab_sload", "lab_sldorclr",
};
// clang-format on

/// Fills one graph, naming every node in one place.
class LAB_GRAPH_WRITER {
public:
    explicit LAB_GRAPH_WRITER(CDB_IBR_GRAPH& graph) : m_build(graph) {}

    void write() {
        for (int alm = 0; alm < KORBANEL_ALMS_PER_LAB; ++alm)
            add_alm_nodes(alm);
        add_lab_nodes();
        for (int alm = 0; alm < KORBANEL_ALMS_PER_LAB; ++alm)
            add_alm_edges(alm);
        add_lab_edges();
        add_chains();
    }

private:
    static std::string alm_name(int alm, std::string_view suffix) {
        return fmt::format("ale{}_{}", alm, suffix);
    }
    static BCM_SYMBOL bit(std::string_view bus, int index) {
        return BCM_SYMBOL(fmt::format("{}[{}]", bus, index));
    }

    void port(std::string const& name, BCM_SYMBOL bcm = {}, std::string path = {}, bool top_level = false,
              bool timing_at_top_level = false) {
        m_build.add_port(CDB_IBR_SYMBOL(name), bcm, std::move(path), top_level, timing_at_top_level);
    }
    void edge(std::string const& from, std::string const& to, EDGE_KIND kind = SWITCHABLE) {
        m_build.add_edge(CDB_IBR_SYMBOL(from), CDB_IBR_SYMBOL(to), kind);
    }

    void add_alm_nodes(int alm) {
        for (ALM_NODE const& node : s_alm_top_level_nodes)
            port(alm_name(alm, node.m_suffix), bit(node.m_bcm_port, alm * node.m_stride + node.m_offset), "",
                 true);
        for (int lut = 0; lut < 2; ++lut) {
            std::string const path = fmt::format("alm{}/lut{}", alm, lut);
            for (auto const& pin : s_lut_pins)
                port(alm_name(alm, fmt::format("lut{}_{}", lut, pin.m_suffix)), BCM_SYMBOL(pin.m_bcm_port),
                     path);
        }
        for (int ff = 0; ff < 4; ++ff) {
            std::string const path = fmt::format("alm{}/ff{}", alm, ff);
            for (auto const& pin : s_ff_pins)
                port(alm_name(alm, fmt::format("ff{}_{}", ff, pin.m_suffix)), BCM_SYMBOL(pin.m_bcm_port),
                     path, false, pin.m_timing_at_top_level);
        }
        for (char const* node : s_alm_inner_nodes)
            port(alm_name(alm, node));
    }

    void add_lab_nodes() {
        for (auto const& node : s_lab_top_level_nodes)
            port(node.m_name, bit(node.m_bus, node.m_bit), "", true);
        for (char const* node : s_lab_inner_nodes)
            port(node);
        for (char const* line : s_inverted_lines) {
            port(fmt::format("{}~inv", line));
            port(fmt::format("{}~pinv", line));
        }
        for (int n = 0; n < 3; ++n) {
            port(s_clock_outputs[n].m_middle);
            port(fmt::format("{}~inv", s_clock_outputs[n].m_middle));
            port(fmt::format("lab_clk{}_clk", n));
            port(fmt::format("lab_clk{}_ce", n));
        }
        for (int k = 0; k < 2; ++k) {
            std::string const middle = s_clear_outputs[k].m_middle;
            port(middle);
            port(middle + "~inv");
            port(middle + "~pinv");
            port(fmt::format("lab_nclr{}", k));
        }
    }

    void add_alm_edges(int alm) {
        for (ALM_EDGE const& e : s_alm_edges)
            edge(alm_name(alm, e.m_from), alm_name(alm, e.m_to), e.m_kind);
        for (auto const& e : s_lab_to_alm_edges)
            edge(e.m_from, alm_name(alm, e.m_to));
    }

    void add_lab_edges() {
        for (char const* line : s_inverted_lines) {
            std::string const inv = fmt::format("{}~inv", line);
            std::string const pinv = fmt::format("{}~pinv", line);
            edge(line, pinv);
            edge(line, inv);
            edge(inv, pinv);
        }
        for (int n = 0; n < 3; ++n) {
            std::string const middle = s_clock_outputs[n].m_middle;
            std::string const output = fmt::format("lab_clk{}_clk", n);
            edge("labclka_int", middle);
            edge("labclkb_int", middle);
            edge(middle, output);
            edge(middle, middle + "~inv");
            edge(middle + "~inv", output);
            edge(fmt::format("{}~pinv", s_clock_outputs[n].m_enable_line), fmt::format("lab_clk{}_ce", n));
        }
        for (int k = 0; k < 2; ++k) {
            std::string const middle = s_clear_outputs[k].m_middle;
            edge(s_clear_outputs[k].m_global_line, middle);
            edge(s_clear_outputs[k].m_local_line, middle);
            edge(middle, middle + "~inv");
            edge(middle + "~inv", middle + "~pinv");
            edge(middle, middle + "~pinv");
            edge(middle + "~pinv", fmt::format("lab_nclr{}", k));
        }
        for (auto const& e : s_lab_edges)
            edge(e.m_from, e.m_to);
    }

    /// The carry and share chains run from the tile's inputs through the ALMs in order to its outputs.
    void add_chains() {
        constexpr struct {
            char const* m_in;
            char const* m_out;
        } s_chains[] = {{"cin", "cout"}, {"atscin", "atscout"}};
        int const last = KORBANEL_ALMS_PER_LAB - 1;
        for (auto const& [in, out] : s_chains) {
            edge(fmt::format("lab_{}", in), alm_name(0, fmt::format("lut0_{}", in)), FIXED);
            for (int alm = 0; alm < last; ++alm)
                edge(alm_name(alm, fmt::format("lut1_{}", out)),
                     alm_name(alm + 1, fmt::format("lut0_{}", in)), FIXED);
            edge(alm_name(last, fmt::format("lut1_{}", out)), fmt::format("lab_{}", out), FIXED);
        }
    }

    CDB_IBR_GRAPH_BUILDER m_build;
};

} // namespace

std::span<KORBANEL_LAB_TILE_BUS const> korbanel_lab_tile_buses() {
    return s_tile_buses;
}

std::span<KORBANEL_LAB_LEAF_PORT const> korbanel_lab_lut_ports() {
    return s_lut_ports;
}

std::span<KORBANEL_LAB_LEAF_PORT const> korbanel_lab_ff_ports() {
    return s_ff_ports;
}

CDB_IBR_GRAPH* korbanel_build_lab_graph() {
    std::unique_ptr<CDB_IBR_GRAPH> graph = CDB_IBR_GRAPH_BUILDER::new_graph(CDB_IBR_SYMBOL("la_lab"));
    LAB_GRAPH_WRITER(*graph).write();
    return graph.release();
}

CDB_IBR_GRAPH* korbanel_build_mlab_graph() {
    std::unique_ptr<CDB_IBR_GRAPH> graph = CDB_IBR_GRAPH_BUILDER::new_graph(CDB_IBR_SYMBOL("la_mlab"));
    LAB_GRAPH_WRITER(*graph).write();
    return graph.release();
}

CDB_IBR_GRAPH const* korbanel_register_lab_graph() {
    CDB_IBR_GRAPH_REGISTRY& registry = CDB_IBR_GRAPH_REGISTRY::get();
    if (CDB_IBR_GRAPH const* const known = registry.find(DEV_FAMILY_KORBANEL, CDB_IBR_SYMBOL("la_lab")))
        return known;
    return registry.register_graph(DEV_FAMILY_KORBANEL, korbanel_build_lab_graph(),
                                   {DEV_ELEMENT_LAB, DEV_ELEMENT_MLAB});
}

CDB_IBR_GRAPH const* korbanel_register_mlab_graph() {
    CDB_IBR_GRAPH_REGISTRY& registry = CDB_IBR_GRAPH_REGISTRY::get();
    if (CDB_IBR_GRAPH const* const known = registry.find(DEV_FAMILY_KORBANEL, CDB_IBR_SYMBOL("la_mlab")))
        return known;
    return registry.register_graph(DEV_FAMILY_KORBANEL, korbanel_build_mlab_graph(), {DEV_ELEMENT_MLAB});
}
