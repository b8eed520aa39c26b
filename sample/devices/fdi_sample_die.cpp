#include "sample/devices/fdi_sample_die.h"

#include "ddb/dev/model/dev_basic_info.h"
#include "ddb/dev/model/dev_basic_info_body.h"
#include "ddb/dev/model/dev_device.h"
#include "host/core/msg.h"
#include "host/die/zord_die_builder.h"
#include "host/names/db_port_type_enums.h"
#include "host/names/dev_family_enum.h"
#include "sample/devices/fdi_sample_logic_block.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <map>
#include <optional>
#include <set>
#include <vector>

namespace {

constexpr DEV_ELEMENT_ENUM element(int value) {
    return static_cast<DEV_ELEMENT_ENUM>(value);
}
constexpr DEV_ROUTING_SWITCH_ENUM driver(int value) {
    return static_cast<DEV_ROUTING_SWITCH_ENUM>(value);
}

constexpr DEV_ELEMENT_ENUM LOCAL = element(43);
constexpr DEV_ELEMENT_ENUM LE_BUFFER = element(45);
constexpr DEV_ELEMENT_ENUM LAB_LINE = element(276);
/// The local input muxes.
constexpr DEV_ELEMENT_ENUM LEIM = element(532);
constexpr DEV_ELEMENT_ENUM H4 = element(264);
constexpr DEV_ELEMENT_ENUM V4 = element(269);
constexpr DEV_ELEMENT_ENUM LONG_LINE_DRIVER = element(510);
constexpr DEV_ELEMENT_ENUM CLOCK_SPINE = element(294);
constexpr DEV_ELEMENT_ENUM LAB_CLOCK = element(560);
constexpr DEV_ELEMENT_ENUM CLOCK_SOURCES[] = {element(289), element(513), element(515), element(292),
                                              element(293)};
/// Interface nodes; the last one only on dies with z coordinates.
constexpr DEV_ELEMENT_ENUM INTERFACE_NODES[] = {element(358), element(516), element(532)};

/// The long lines by family: horizontal and vertical, and the longest length the builder's rules give.
struct LONG_LINES {
    DEV_ELEMENT_ENUM m_horizontal;
    int m_horizontal_cap;
    DEV_ELEMENT_ENUM m_vertical;
    int m_vertical_cap;
};
constexpr LONG_LINES s_family_50_long_lines{element(267), 20, element(273), 12};
constexpr LONG_LINES s_family_6_long_lines{element(268), 24, element(275), 16};

constexpr int SHORT_LENGTH = 4;

LONG_LINES const& long_lines_of(FDI_SAMPLE_RECIPE const& recipe) {
    return recipe.m_family == DEV_FAMILY_GALDERMOOR ? s_family_50_long_lines : s_family_6_long_lines;
}

// clang-format off
constexpr FDI_SAMPLE_WIRE_TYPE s_wire_types[] = {
    // type             ohm/um  fF/um   driver
    {LOCAL,             0.30f,  0.40f,  driver(11)},
    {LE_BUFFER,         0.25f,  0.35f,  driver(10)},
    {LAB_LINE,          0.20f,  0.30f,  driver(30)},
    {H4,                0.10f,  0.22f,  driver(20)},
    {V4,                0.12f,  0.24f,  driver(21)},
    // Entered through type 24 on the families of the newer generation, 22 on the others: see
    // fdi_sample_driver.
    {LONG_LINE_DRIVER,  0.40f,  0.50f,  driver(24)},
    {element(267),      0.05f,  0.18f,  driver(41)},
    {element(268),      0.05f,  0.18f,  driver(41)},
    {element(273),      0.06f,  0.20f,  driver(42)},
    {element(275),      0.06f,  0.20f,  driver(42)},
    {element(289),      0.50f,  0.50f,  driver(52)},
    {element(513),      0.50f,  0.50f,  driver(52)},
    {element(515),      0.50f,  0.50f,  driver(52)},
    {element(292),      0.50f,  0.50f,  driver(52)},
    {element(293),      0.50f,  0.50f,  driver(52)},
    {CLOCK_SPINE,       0.08f,  0.25f,  driver(51)},
    {LAB_CLOCK,         0.15f,  0.30f,  driver(50)},
    {element(358),      0.30f,  0.30f,  driver(60)},
    {element(516),      0.30f,  0.30f,  driver(60)},
    {element(532),      0.30f,  0.30f,  driver(60)},
    {element(590),      0.30f,  0.30f,  driver(60)},
    {element(300),      0.30f,  0.30f,  driver(60)},
};

/// Farads of a load driven through each switch type. A long-line driver is entered through 22 or 24, by the
/// family's generation; a local input mux through 74.
constexpr std::pair<int, double> s_input_capacitances[] = {
    {10, 1.0e-15}, {11, 1.1e-15}, {20, 2.0e-15}, {21, 2.1e-15}, {22, 2.8e-15}, {24, 3.2e-15}, {30, 1.5e-15},
    {41, 2.5e-15}, {42, 2.6e-15}, {47, 1.8e-15}, {50, 1.2e-15}, {51, 2.2e-15}, {52, 1.3e-15}, {60, 1.0e-15},
    {74, 0.9e-15},
};
// clang-format on

/// The families whose long-line drivers are entered through switch type 24; the others' through 22.
constexpr DEV_FAMILY_ENUM s_newer_generation[] = {DEV_FAMILY_DUNLIN,     DEV_FAMILY_FENNEL,
                                                  DEV_FAMILY_AVOCET,     DEV_FAMILY_FULMAR,
                                                  DEV_FAMILY_GALDERMOOR, DEV_FAMILY_HAWFINCH};
constexpr DEV_ROUTING_SWITCH_ENUM s_older_long_line_driver = driver(22);

/// The names of the local-input-mux groups that the LAB lines and local lines reach, in turn.
constexpr char const* s_mux_names[] = {"0_A", "0_B", "0_DC0", "0_DC1", "0_E0", "0_F0"};
/// The LUT data inputs that each of those muxes feeds; a mux of the C and D pair feeds both of its inputs.
constexpr std::array<int, 2> s_mux_ports[] = {
    {DB_IPORT_DATAA, DB_IPORT_DATAA}, {DB_IPORT_DATAB, DB_IPORT_DATAB}, {DB_IPORT_DATAC, DB_IPORT_DATAD},
    {DB_IPORT_DATAC, DB_IPORT_DATAD}, {DB_IPORT_DATAE, DB_IPORT_DATAE}, {DB_IPORT_DATAF, DB_IPORT_DATAF}};
/// The LUT's data inputs A to F, whose netlist port types follow each other from DATAA.
constexpr char const* s_lut_data_ports[] = {"dataa", "datab", "datac", "datad", "datae", "dataf"};
constexpr int s_first_data_port_type = DB_IPORT_DATAA;
/// The routing elements at the LUTs' data inputs, which LAB lines and local lines drive: of a type that the
/// delay builder leaves out of its sampling on the die's family.
constexpr DEV_ELEMENT_ENUM s_family_50_data_input = element(590);
constexpr DEV_ELEMENT_ENUM s_family_6_data_input = element(300);

constexpr DEV_DEVICE_ENUM s_cv10{1};
constexpr DEV_DEVICE_ENUM s_gm40{441};
/// The LAB's clock input, which names the 358 node of its LAB on families with z coordinates.
constexpr int s_clock_port_type = 2;

struct POINT {
    int x;
    int y;
};

/// One fanout edge as the generator plans it: the load, its driver input and its position in microns.
struct LOAD {
    unsigned to;
    int idriver;
    int position;
    bool redundant = false;
};

class GENERATOR {
public:
    GENERATOR(FDI_SAMPLE_RECIPE const& recipe, ZORD_DIE_BUILDER& build)
        : m_recipe(recipe), m_build(build), m_long(long_lines_of(recipe)),
          m_use_z(recipe.m_family == DEV_FAMILY_GALDERMOOR) {
        for (int x = 6; x <= recipe.m_nx - 2; ++x)
            for (int y = 2; y <= recipe.m_ny - 2; ++y)
                m_labs.push_back({x, y});
        HM_CHECK_MSG(!m_labs.empty() && recipe.m_nx >= 12 && recipe.m_ny >= 11,
                     "the grid has room for no LAB");
        HM_CHECK_MSG(recipe.m_tracks >= 1 && recipe.m_spread >= 1 && recipe.m_rc_steps >= 1,
                     "a die needs a track, a spread and an rc step at least");
    }

    void run() {
        add_blocks();
        add_nodes();
        add_edges();
        add_timing();
        add_interfaces();
    }

private:
    int tracks() const { return m_recipe.m_tracks; }
    int spread() const { return std::min(m_recipe.m_spread, tracks()); }
    int lab_lines() const { return 2 * tracks(); }
    int le_buffers() const { return 2 * tracks(); }
    int cell(POINT p) const { return p.x * m_recipe.m_ny + p.y; }
    int num_cells() const { return m_recipe.m_nx * m_recipe.m_ny; }
    /// The LAB's index, or -1 where there is none.
    int lab(POINT p) const {
        if (p.x < 6 || p.x > m_recipe.m_nx - 2 || p.y < 2 || p.y > m_recipe.m_ny - 2)
            return -1;
        return (p.x - 6) * (m_recipe.m_ny - 3) + (p.y - 2);
    }
    unsigned node(DEV_ELEMENT_ENUM type, int index) const {
        return m_nodes.at(type).at(static_cast<std::size_t>(index));
    }

    void add_blocks() {
        std::vector<ZORD_BLK_PORT> ports;
        if (m_use_z)
            ports.push_back({"clkin", 'I', s_clock_port_type, 1});
        std::vector<ZORD_BLK_PORT> lut_ports;
        for (std::size_t p = 0; p < std::size(s_lut_data_ports); ++p)
            lut_ports.push_back({s_lut_data_ports[p], 'I', s_first_data_port_type + static_cast<int>(p), 1});
        fdi_sample_add_logic_block_types(m_build, m_recipe.m_family, le_buffers(), std::move(ports),
                                         std::move(lut_ports));
        if (m_use_z) {
            m_build.set_third_dimension(15);
            // The LAB's local input muxes drive its sector input without a routing switch.
            m_build.add_physical_implementation_port(
                FDI_SAMPLE_LAB, 0,
                ZORD_BLK_PORT_INFO(ZORD_BLK_PORT_INFO::TYPE_IMPLICITLY_DRIVEN, element(358)));
        }
        for (POINT const p : m_labs)
            m_lab_blocks.push_back(fdi_sample_add_logic_block(m_build, m_recipe.m_family, le_buffers(), p.x,
                                                              p.y, m_use_z, &m_luts));
    }

    /// Nodes of one type driven from the given points, `count` at each; the die keeps a type's nodes
    /// together. A wire lies at its low corner, the end with the smaller coordinate, whichever end drives it.
    void add_type(DEV_ELEMENT_ENUM type, std::vector<POINT> const& points, int count) {
        std::vector<unsigned>& nodes = m_nodes[type];
        for (POINT const p : points)
            for (int i = 0; i < count; ++i) {
                std::optional<RUN> const run = run_of(type, p);
                POINT const corner = run ? low_corner(p, *run) : p;
                unsigned const gid = m_build.add_route_element(type, corner.x, corner.y);
                nodes.push_back(gid);
                m_at[gid] = p;
                if (run)
                    m_runs[gid] = *run;
            }
    }

    void add_nodes() {
        std::vector<POINT> cells;
        for (int x = 0; x < m_recipe.m_nx; ++x)
            for (int y = 0; y < m_recipe.m_ny; ++y)
                cells.push_back({x, y});
        add_type(LOCAL, m_labs, 2);
        add_type(LE_BUFFER, m_labs, le_buffers());
        add_type(LAB_LINE, m_labs, lab_lines());
        add_type(H4, cells, tracks());
        add_type(V4, cells, tracks());
        add_type(LONG_LINE_DRIVER, cells, 1);
        add_type(m_long.m_horizontal, cells, 1);
        add_type(m_long.m_vertical, cells, 1);
        for (DEV_ELEMENT_ENUM const source : CLOCK_SOURCES)
            add_type(source, {m_labs.front()}, 1);
        std::vector<POINT> rows;
        for (int y = 2; y <= m_recipe.m_ny - 2; ++y)
            rows.push_back({6, y});
        add_type(CLOCK_SPINE, rows, 1);
        add_type(LAB_CLOCK, m_labs, 1);
        for (DEV_ELEMENT_ENUM const type : INTERFACE_NODES) {
            if ((type == element(532) && !m_use_z) || (type == element(358) && m_recipe.m_without_358) ||
                (type == element(516) && m_recipe.m_without_516))
                continue;
            if (type == element(358) && m_use_z) {
                // The LAB's clock input names it.
                std::vector<unsigned>& nodes = m_nodes[type];
                for (std::size_t i = 0; i < m_labs.size(); ++i)
                    nodes.push_back(m_build.add_block_port_element(type, m_lab_blocks[i], 'I', "clkin", 0));
                continue;
            }
            add_type(type, m_labs, 1);
        }
        // The data inputs of every LUT, LAB by LAB.
        std::vector<unsigned>& inputs = m_nodes[data_input()];
        for (unsigned const lut : m_luts)
            for (char const* const port : s_lut_data_ports)
                inputs.push_back(m_build.add_block_port_element(data_input(), lut, 'I', port, 0));
    }

    DEV_ELEMENT_ENUM data_input() const { return m_use_z ? s_family_50_data_input : s_family_6_data_input; }
    /// The element at data input `port` (a netlist port type) of LUT `lut` of LAB `l`.
    unsigned data_input_of(int l, int lut, int port) const {
        return node(data_input(), (l * le_buffers() + lut) * static_cast<int>(std::size(s_lut_data_ports)) +
                                      port - s_first_data_port_type);
    }
    /// A line feeds, in every LUT of its LAB, the data inputs that its local input muxes feed. With
    /// `past_first_lut` its edges at the first LUT go to the next input of the LAB's last LUT instead (B for
    /// A, F for E), so that the line reaches no port of the first LUT, only its muxes, and keeps its loads.
    void connect_to_data_inputs(unsigned line, int l, std::initializer_list<int> muxes,
                                bool past_first_lut = false) {
        int const point = static_cast<int>(FDI_SAMPLE_POINT_LENGTH);
        for (int lut = 0; lut < le_buffers(); ++lut) {
            std::set<int> ports;
            for (int const mux : muxes)
                for (int const port : s_mux_ports[static_cast<std::size_t>(mux) % std::size(s_mux_ports)])
                    ports.insert(port);
            for (int const port : ports)
                connect(line,
                        past_first_lut && lut == 0 ? data_input_of(l, le_buffers() - 1, port + 1)
                                                   : data_input_of(l, lut, port),
                        0, point);
        }
    }

    /// The length and direction of a wire from p, towards the side with room: `step` is +1 or -1.
    struct RUN {
        int length;
        int step;
        bool vertical;
    };
    RUN short_run(POINT p, bool vertical) const {
        int const coordinate = vertical ? p.y : p.x;
        int const last = (vertical ? m_recipe.m_ny : m_recipe.m_nx) - 1;
        return {SHORT_LENGTH, coordinate + SHORT_LENGTH <= last ? 1 : -1, vertical};
    }
    RUN long_run(POINT p, bool vertical) const {
        int const coordinate = vertical ? p.y : p.x;
        int const last = (vertical ? m_recipe.m_ny : m_recipe.m_nx) - 1;
        int const full = std::min(last - 2, vertical ? m_long.m_vertical_cap : m_long.m_horizontal_cap);
        if (coordinate - full >= 0)
            return {full, -1, vertical};
        if (coordinate + full <= last)
            return {full, 1, vertical};
        return coordinate >= last - coordinate ? RUN{coordinate, -1, vertical}
                                               : RUN{last - coordinate, 1, vertical};
    }
    /// The run of a wire driven from p; none for what is no wire.
    std::optional<RUN> run_of(DEV_ELEMENT_ENUM type, POINT p) const {
        if (type == H4 || type == V4)
            return short_run(p, type == V4);
        if (type == m_long.m_horizontal || type == m_long.m_vertical)
            return long_run(p, type == m_long.m_vertical);
        return std::nullopt;
    }
    static POINT along(POINT p, RUN run, int k) {
        return run.vertical ? POINT{p.x, p.y + run.step * k} : POINT{p.x + run.step * k, p.y};
    }
    /// The low corner of a wire driven from p: p itself, or its far end when it runs down (directions 1 and
    /// 4).
    static POINT low_corner(POINT p, RUN run) { return run.step > 0 ? p : along(p, run, run.length); }
    static int direction(RUN run) {
        if (run.vertical)
            return run.step > 0 ? 3 : 4;
        return run.step > 0 ? 2 : 1;
    }
    /// Where along a wire a load k cells away sits; the far end of a vertical wire lies one pitch further.
    static int position(RUN run, int k) {
        int const pitches = run.vertical && k == run.length ? k + 1 : k;
        return static_cast<int>(FDI_SAMPLE_PITCH) * pitches;
    }
    static float microns(RUN run) {
        return FDI_SAMPLE_PITCH * static_cast<float>(run.vertical ? run.length + 1 : run.length);
    }

    void connect(unsigned from, unsigned to, int idriver, int position, bool redundant = false) {
        m_loads[from].push_back({to, idriver, position, redundant});
    }

    void add_wire_edges(DEV_ELEMENT_ENUM type, bool vertical) {
        std::vector<unsigned> const& wires = m_nodes.at(type);
        for (std::size_t i = 0; i < wires.size(); ++i) {
            unsigned const wire = wires[i];
            int const track = static_cast<int>(i) % tracks();
            POINT const p = m_at.at(wire);
            RUN const run = m_runs.at(wire);
            // The last track of the first column leads nowhere, and nothing drives it: a dead wire.
            if (p.x == 0 && track == tracks() - 1)
                continue;
            for (int k = 1; k < run.length; ++k)
                if (int const l = lab(along(p, run, k)); l >= 0)
                    for (int s = 0; s < spread(); ++s)
                        connect(wire, node(LAB_LINE, l * lab_lines() + (2 * track + 2 * s) % lab_lines()), 0,
                                position(run, k));
            POINT const far = along(p, run, run.length);
            int const far_cell = cell(far);
            int const at_end = position(run, run.length);
            // Onward along the same direction only, so that no two wires drive each other.
            if (short_run(far, vertical).step == run.step)
                connect(wire, node(type, far_cell * tracks() + track), 0, at_end);
            connect(wire, node(vertical ? H4 : V4, far_cell * tracks() + track), 0, at_end);
            connect(wire, node(LONG_LINE_DRIVER, far_cell), 0, at_end);
            if (int const l = lab(far); l >= 0) {
                connect(wire, node(LAB_LINE, l * lab_lines() + 2 * track + 1), 0, at_end);
                // The first track also reaches the other LAB line through the secondary driver input.
                if (track == 0)
                    connect(wire, node(LAB_LINE, l * lab_lines()), 1, at_end);
            }
        }
    }

    void add_long_line_edges(DEV_ELEMENT_ENUM type) {
        std::vector<unsigned> const& lines = m_nodes.at(type);
        for (std::size_t c = 0; c < lines.size(); ++c) {
            unsigned const line = lines[c];
            POINT const p = m_at.at(line);
            RUN const run = m_runs.at(line);
            for (int k = SHORT_LENGTH; k <= run.length; k += SHORT_LENGTH)
                if (k != run.length) {
                    int const crossed = cell(along(p, run, k));
                    connect(line, node(H4, crossed * tracks()), 0, position(run, k));
                    connect(line, node(V4, crossed * tracks()), 0, position(run, k));
                }
            int const far = cell(along(p, run, run.length));
            connect(line, node(H4, far * tracks()), 0, position(run, run.length));
            connect(line, node(V4, far * tracks()), 0, position(run, run.length));
        }
    }

    void add_edges() {
        int const point = static_cast<int>(FDI_SAMPLE_POINT_LENGTH);
        for (std::size_t l = 0; l < m_labs.size(); ++l) {
            int const c = cell(m_labs[l]);
            for (int k = 0; k < le_buffers(); ++k) {
                unsigned const buffer = node(LE_BUFFER, static_cast<int>(l) * le_buffers() + k);
                unsigned const line = node(LAB_LINE, static_cast<int>(l) * lab_lines() + k % lab_lines());
                connect(buffer, line, 0, point);
                for (int s = 0; s < spread(); ++s) {
                    connect(buffer, node(H4, c * tracks() + (k + s) % tracks()), 0, point);
                    connect(buffer, node(V4, c * tracks() + (k + s) % tracks()), 0, point);
                }
                connect(buffer, line, 0, point, true);
            }
        }
        add_wire_edges(H4, false);
        add_wire_edges(V4, true);
        for (int c = 0; c < num_cells(); ++c) {
            connect(node(LONG_LINE_DRIVER, c), node(m_long.m_horizontal, c), 0, point);
            connect(node(LONG_LINE_DRIVER, c), node(m_long.m_vertical, c), 0, point);
        }
        add_long_line_edges(m_long.m_horizontal);
        add_long_line_edges(m_long.m_vertical);

        for (std::size_t i = 0; i + 1 < std::size(CLOCK_SOURCES); ++i)
            connect(node(CLOCK_SOURCES[i], 0), node(CLOCK_SOURCES[i + 1], 0), 0, point);
        int const rows = m_recipe.m_ny - 3;
        for (int row = 0; row < rows; ++row)
            connect(node(CLOCK_SOURCES[std::size(CLOCK_SOURCES) - 1], 0), node(CLOCK_SPINE, row), 0, point);
        for (std::size_t l = 0; l < m_labs.size(); ++l) {
            int const row = m_labs[l].y - 2;
            connect(node(CLOCK_SPINE, row), node(LAB_CLOCK, static_cast<int>(l)), 0, point);
            for (int j = 0; j < lab_lines(); ++j)
                connect(node(LAB_CLOCK, static_cast<int>(l)),
                        node(LAB_LINE, static_cast<int>(l) * lab_lines() + j), 1, point);
        }
        // The local-interconnect side as add_interfaces describes it: LAB line j feeds the muxes j and
        // lab_lines() + j % 2, local line j the muxes lab_lines() + j and j. With z coordinates, LAB line 0
        // reaches the first LUT, where a route that ends on it finds its sink, through its muxes alone.
        for (std::size_t l = 0; l < m_labs.size(); ++l) {
            int const lab_index = static_cast<int>(l);
            for (int j = 0; j < lab_lines(); ++j)
                connect_to_data_inputs(node(LAB_LINE, lab_index * lab_lines() + j), lab_index,
                                       {j, lab_lines() + j % 2}, m_use_z && j == 0);
            for (int j = 0; j < 2; ++j)
                connect_to_data_inputs(node(LOCAL, lab_index * 2 + j), lab_index, {lab_lines() + j, j});
        }
        if (m_recipe.m_core_to_interface_edge)
            connect(node(H4, 0), node(element(358), 0), 0, static_cast<int>(FDI_SAMPLE_PITCH));
        for (auto& [from, loads] : m_loads) {
            std::stable_partition(loads.begin(), loads.end(),
                                  [](LOAD const& load) { return !load.redundant; });
            for (LOAD const& load : loads)
                m_build.add_edge(from, load.to, load.redundant);
        }
    }

    /// Where a LAB line or local line is driven, in microns along its stub: the even lines of a LAB at half
    /// its length, the odd ones a micron further. A sink that such a line feeds is chosen by that place on
    /// families with z coordinates: the LUT at z 0 for the even lines, at z 4 for the odd ones.
    int line_driver_position(DEV_ELEMENT_ENUM type, int index) const {
        int const per_lab = type == LAB_LINE ? lab_lines() : 2;
        return static_cast<int>(FDI_SAMPLE_POINT_LENGTH) / 2 + index % per_lab % 2;
    }

    void add_timing() {
        for (auto const& [type, nodes] : m_nodes) {
            FDI_SAMPLE_WIRE_TYPE const* const row = fdi_sample_wire_type(type);
            HM_CHECK(row != nullptr);
            for (std::size_t i = 0; i < nodes.size(); ++i) {
                unsigned const gid = nodes[i];
                auto const found = m_runs.find(gid);
                float length = FDI_SAMPLE_POINT_LENGTH;
                if (found != m_runs.end()) {
                    m_build.set_length(gid, found->second.length);
                    m_build.set_direction(gid, direction(found->second));
                    length = microns(found->second);
                }
                std::vector<DEV_ROUTING_SWITCH_ENUM> drivers{fdi_sample_driver(type, m_recipe.m_family)};
                if (type == LAB_LINE)
                    drivers.push_back(FDI_SAMPLE_SECONDARY_DRIVER);
                m_build.set_timing_node(
                    gid, length,
                    fdi_sample_resistance_per_micron(type, static_cast<int>(i), m_recipe.m_rc_steps),
                    fdi_sample_capacitance_per_micron(type, static_cast<int>(i)), drivers);
                if (type == LAB_LINE || type == LOCAL)
                    m_build.set_driver_positions(gid, {line_driver_position(type, static_cast<int>(i))});
                std::vector<ZORD_ROUTE_TIMING_LOAD> loads;
                auto const planned = m_loads.find(gid);
                if (planned != m_loads.end())
                    for (LOAD const& load : planned->second)
                        loads.push_back({load.idriver, load.position});
                m_build.set_loads(gid, loads);
            }
        }
        for (auto const& [switch_type, capacitance] : s_input_capacitances)
            m_build.set_input_capacitance(driver(switch_type), capacitance);
    }

    void add_interfaces() {
        for (POINT const p : m_labs) {
            m_build.set_block_interface(p.x, p.y, "LAB");
            m_build.set_block_interface(p.x, p.y, "LAB", ZORD_BLOCK_INTERFACE_TYPE_LIM);
        }
        // The local input muxes, by the block input that each feeds: one for each LAB line, then one for
        // each local line.
        for (int j = 0; j < lab_lines() + 2; ++j)
            m_build.add_node_group("LAB", LEIM, static_cast<short>(j),
                                   s_mux_names[static_cast<std::size_t>(j) % std::size(s_mux_names)]);
        // The local-interconnect side: LAB line j reaches the local input mux that names it and one of the
        // two that the local lines name, so that every data input's mux is reached; local line j reaches its
        // own mux and that of LAB line j.
        for (int j = 0; j < lab_lines(); ++j)
            m_build.add_lim_interface_node(
                "LAB", LAB_LINE, j,
                {{LEIM, static_cast<short>(j)}, {LEIM, static_cast<short>(lab_lines() + j % 2)}});
        for (int j = 0; j < 2; ++j)
            m_build.add_lim_interface_node(
                "LAB", LOCAL, j,
                {{LEIM, static_cast<short>(lab_lines() + j)}, {LEIM, static_cast<short>(j)}});
    }

    FDI_SAMPLE_RECIPE m_recipe;
    ZORD_DIE_BUILDER& m_build;
    LONG_LINES m_long;
    bool m_use_z;
    std::vector<POINT> m_labs;
    std::vector<unsigned> m_lab_blocks;
    /// Every LAB's LUTs, LAB by LAB.
    std::vector<unsigned> m_luts;
    std::map<DEV_ELEMENT_ENUM, std::vector<unsigned>> m_nodes;
    /// Where each node is driven from: a wire's driving end, which is not where it lies when it runs down.
    std::map<unsigned, POINT> m_at;
    std::map<unsigned, RUN> m_runs;
    std::map<unsigned, std::vector<LOAD>> m_loads;
};

} // namespace

FDI_SAMPLE_WIRE_TYPE const* fdi_sample_wire_type(DEV_ELEMENT_ENUM type) {
    for (FDI_SAMPLE_WIRE_TYPE const& row : s_wire_types)
        if (row.m_type == type)
            return &row;
    return nullptr;
}

DEV_ROUTING_SWITCH_ENUM fdi_sample_driver(DEV_ELEMENT_ENUM type, DEV_FAMILY_ENUM family) {
    FDI_SAMPLE_WIRE_TYPE const* const row = fdi_sample_wire_type(type);
    HM_CHECK(row != nullptr);
    if (type == LONG_LINE_DRIVER &&
        std::ranges::find(s_newer_generation, family) == std::end(s_newer_generation))
        return s_older_long_line_driver;
    return row->m_driver;
}

float fdi_sample_resistance_per_micron(DEV_ELEMENT_ENUM type, int index, int rc_steps) {
    return fdi_sample_wire_type(type)->m_resistance_per_micron *
           (1.0f + 0.15f * static_cast<float>(index % 3)) *
           (1.0f + 0.004f * static_cast<float>(index / 6 % rc_steps));
}

float fdi_sample_capacitance_per_micron(DEV_ELEMENT_ENUM type, int index) {
    return fdi_sample_wire_type(type)->m_capacitance_per_micron *
           (1.0f + 0.1f * static_cast<float>(index % 2));
}

double fdi_sample_input_capacitance(DEV_ROUTING_SWITCH_ENUM switch_type) {
    for (auto const& [each, capacitance] : s_input_capacitances)
        if (each == switch_type)
            return capacitance;
    return 0.0;
}

std::array<DEV_ELEMENT_ENUM, 4> fdi_sample_shown_wire_types(FDI_SAMPLE_RECIPE const& recipe) {
    return {H4, V4, long_lines_of(recipe).m_horizontal, LAB_LINE};
}

std::unique_ptr<DEV_DEVICE> fdi_build_sample_device(FDI_SAMPLE_RECIPE const& recipe) {
    HM_CHECK_MSG(recipe.m_family == DEV_FAMILY_GALDERMOOR || recipe.m_family == DEV_FAMILY_CORVANE,
                 "the sample dies are of families 6 and 50");
    auto* const basic = new DEV_BASIC_INFO_BODY;
    basic->set_enum_data(DEV_BASIC_INFO_ENUM_DEVICE,
                         recipe.m_family == DEV_FAMILY_GALDERMOOR ? s_gm40 : s_cv10);
    basic->set_enum_data(DEV_BASIC_INFO_ENUM_FAMILY, recipe.m_family);
    auto* const body = new DEV_DEVICE_BODY;
    std::unique_ptr<DEV_DEVICE> device(new DEV_DEVICE(body));
    body->m_basic_info = new DEV_BASIC_INFO(basic);
    HM_CHECK(body->m_basic_info->load_data(nullptr));
    auto* const die = new ZORD_DIE_INFO(device.get());
    body->m_die_info = die;
    ZORD_DIE_BUILDER build(die, recipe.m_nx, recipe.m_ny);
    GENERATOR(recipe, build).run();
    return device;
}
