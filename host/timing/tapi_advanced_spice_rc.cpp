/*
 * Annotates a delay tree with rise and fall arrival times, counted from zero at the root. A source
 * cell adds its output port delays; each routing wire below is one stage, whose driver sees the
 * whole load and whose wire adds an Elmore delay up to each child. Parents are done before
 * children, since a child's time builds on its parent's. The fast model scales the finished tree,
 * and only then does the observer see it. Driver and port values come from one process-wide
 * characterisation, read anew for each stage, so a value set later affects the trees annotated
 * after it.
 */
#include "host/timing/tapi_advanced_spice_rc.h"

#include "ddb/dev/model/dev_basic_info.h"
#include "ddb/dev/model/dev_device.h"
#include "ddb/dev/model/dev_element_desc.h"
#include "host/design/dmgr_utility.h"
#include "host/die/zord_die_info.h"
#include "host/timing/nlspc_engine.h"
#include "host/timing/tim_delay_tree_node.h"
#include "host/timing/tim_engine_builder.h"

#include <fmt/format.h>
#include <fmt/ostream.h>

#include <algorithm>
#include <ostream>
#include <unordered_map>
#include <utility>

namespace {

// Delays are computed in seconds and capacitances in farads; these factors bring picosecond and
// femtofarad figures to those units.
constexpr double s_pico = 1e-12;
constexpr double s_femto = 1e-15;
constexpr double s_default_fast_model_factor = 0.8;
constexpr double s_low_power_factor = 1.25;

/// The library's own characterisation, from which every value that nobody planted is computed: drivers
/// differ by switch type, ports by port type, and fall is always a little faster than rise.
TIM_DRIVER_MODEL default_driver_model(int driver_type) {
    // A negative type is treated as type 0. Type 12 gives 24 + 2 * 1 = 26 ps rise and 0.9 * 26 + 1
    // = 24.4 ps fall, with 600 + 40 * 12 = 1080 ohm rise and 918 ohm fall.
    int const k = std::max(driver_type, 0);
    TIM_DRIVER_MODEL model;
    model.intrinsic[0] = (24 + 2 * (k % 11)) * s_pico;
    model.intrinsic[1] = 0.9 * model.intrinsic[0] + 1 * s_pico;
    model.resistance[0] = 600.0 + 40.0 * (k % 13);
    model.resistance[1] = 0.85 * model.resistance[0];
    return model;
}

TIM_PORT_DELAY default_input_port_delay(int port) {
    // The end value of the enum stands for no port and adds no delay.
    if (port == DB_MAX_INPUT_PORT_TYPE)
        return {};
    TIM_PORT_DELAY delay;
    // Port 9 gives 8 + 2 = 10 ps rise and 11 ps fall; here fall is the slower half.
    delay.delay[0] = (8 + port % 7) * s_pico;
    delay.delay[1] = delay.delay[0] + 1 * s_pico;
    return delay;
}

TIM_PORT_DELAY default_output_port_delay(int port) {
    if (port == DB_MAX_OUTPUT_PORT_TYPE)
        return {};
    TIM_PORT_DELAY delay;
    // Port 7 gives 30 + 3 * 2 = 36 ps rise and 34.2 ps fall.
    delay.delay[0] = (30 + 3 * (port % 5)) * s_pico;
    delay.delay[1] = 0.95 * delay.delay[0];
    return delay;
}

// The maps hold only values that a setter planted; a missing key means that the default is
// computed.
struct CHARACTERISATION {
    std::unordered_map<int, TIM_DRIVER_MODEL> drivers;
    std::unordered_map<int, TIM_PORT_DELAY> inputs;
    std::unordered_map<int, TIM_PORT_DELAY> outputs;
    double fast_model_factor = s_default_fast_model_factor;
};

// One set for the process, shared by all engines and both timing models.
CHARACTERISATION& characterisation() {
    static CHARACTERISATION s_values;
    return s_values;
}

// Not owned; null when nobody observes.
TIM_ANNOTATION_OBSERVER* s_annotation_observer = nullptr;

/// The index of the first fanout edge of `from` that reaches `to`; -1 when none does.
int edge_between(ZORD_ROUTE_ELEMENT const* from, unsigned to) {
    if (!from)
        return -1;
    for (int edge = 0; edge < from->get_num_edges(); ++edge)
        if (from->get_fanout_incl_purely_redundant_edges(edge) == to)
            return edge;
    return -1;
}

} // namespace

/// One child of a stage: where it loads the wire and how much.
struct TAPI_ADVANCED_SPICE_RC::LOAD {
    s_tim_delay_tree_node* node;
    // Microns from the driven end of the wire, within 0 and its length.
    double position;
    // Farads.
    double capacitance;
};

TAPI_ADVANCED_SPICE_RC::TAPI_ADVANCED_SPICE_RC(DEV_FAMILY_ENUM /*family*/, int risefall,
                                               CDB_CHIP_DB_ENTRY* chip,
                                               TIM_ADVANCED_PARASITIC_DATA* parasitics,
                                               dat_timing_models model, bool use_parasitics, bool use_chip)
    : m_model(model) {
    // The parameters allow more than this engine computes, so any request other than both halves
    // without chip or parasitic data stops here.
    HM_CHECK(risefall == 1);
    HM_CHECK(chip == nullptr && parasitics == nullptr && !use_parasitics && !use_chip);
    HM_CHECK(model == DAT_SLOW_MODEL || model == DAT_FAST_MODEL);
    DEV_DEVICE* const device = DMGR_UTILITY::get_current_device();
    HM_CHECK_MSG(device && device->get_die_info() && device->get_die_info()->cast_to_zor_die_info(),
                 "A timing engine needs a current device with a die");
    m_die = device->get_die_info()->cast_to_zor_die_info();
    // One setting per column of the die, and at least one, so that the clamp in driver_slowdown
    // has a valid range. All columns start at the highest setting.
    m_tile_settings.assign(static_cast<std::size_t>(std::max(m_die->get_place_info()->get_nx(), 1)),
                           CDB_PWR_TILE_SETTING_MAX_SETTING);
    // Indexed by element type, hence the extra slot for DEV_ELEMENT_MAX itself. A type without a
    // description or without this flag stays 0 and is never slowed.
    m_power_dependent.assign(DEV_ELEMENT_MAX + 1, 0);
    if (DEV_BASIC_INFO const* const basic_info = m_die->get_device()->get_basic_info())
        for (DEV_ELEMENT_DESC const* const desc : basic_info->get_body()->get_element_descs()) {
            int const type = desc->get_element_enum();
            if (type > 0 && type <= DEV_ELEMENT_MAX &&
                desc->is_valid_bool_enum(DEV_ELEMENT_DESC_BOOL_IS_POWER_DEPENDENT))
                m_power_dependent[static_cast<std::size_t>(type)] =
                    desc->get_bool_data(DEV_ELEMENT_DESC_BOOL_IS_POWER_DEPENDENT) ? 1 : 0;
        }
}

TAPI_ADVANCED_SPICE_RC::~TAPI_ADVANCED_SPICE_RC() = default;

void TAPI_ADVANCED_SPICE_RC::annotate_delay_tree(s_tim_delay_tree_node* root) {
    // Times count from the root, so annotating from the middle of a tree would lose the delay
    // above it.
    HM_CHECK(root != nullptr && root->u.parent == nullptr);
    root->delay[0] = 0.0f;
    root->delay[1] = 0.0f;
    annotate_children(root);
    // Scaling waits until the tree is finished. Scaled on the way down, a node's time would carry
    // the factor of each stage above it once more. With 0.8, a node at 100 ps ends at 80 ps.
    if (m_model == DAT_FAST_MODEL) {
        double const factor = TIM_CHARACTERISATION::get_fast_model_factor();
        std::vector<s_tim_delay_tree_node*> pending{root};
        while (!pending.empty()) {
            s_tim_delay_tree_node* const node = pending.back();
            pending.pop_back();
            for (float& half : node->delay)
                half = static_cast<float>(half * factor);
            pending.insert(pending.end(), node->children, node->children + node->num_children);
        }
    }
    // Called after the scaling, so the observer gets the final times of either model.
    if (s_annotation_observer)
        s_annotation_observer->tree_annotated(*root, m_model);
}

void TAPI_ADVANCED_SPICE_RC::annotate_children(s_tim_delay_tree_node* node) {
    if (node->num_children == 0)
        return;
    // Tested before the parent, so a tree may also start at a routing wire; its root then gets a
    // stage like any other wire.
    if (is_route_element(node)) {
        annotate_stage(node);
    } else if (node->u.parent) {
        // A sink cell ends its path; nothing below it is driven through the routing graph.
        return;
    } else {
        // A source cell: each wire it drives starts at the cell's output port.
        for (unsigned i = 0; i < node->num_children; ++i) {
            s_tim_delay_tree_node* const child = node->children[i];
            // The port is stored on the child, so one cell can drive several wires from different
            // ports.
            TIM_PORT_DELAY const port = TIM_CHARACTERISATION::get_output_port_delay(child->oport_type);
            for (int half = 0; half < 2; ++half)
                child->delay[half] = static_cast<float>(node->delay[half] + port.delay[half]);
        }
    }
    // Recursion starts only after this node's children have their times, because each child's
    // stage adds to its own.
    for (unsigned i = 0; i < node->num_children; ++i)
        annotate_children(node->children[i]);
}

// Works in two passes: the driver delay depends on the sum of all loads, so every load is
// collected before any child gets its time.
void TAPI_ADVANCED_SPICE_RC::annotate_stage(s_tim_delay_tree_node* wire) {
    ZORD_ROUTE_INFO const* const route = m_die->get_route_info();
    ZORD_ROUTE_TIMING_INFO const* const timing = m_die->get_route_timing_info();
    ZORD_ROUTE_ELEMENT const* const element = route->get_route_element(wire->gid);
    // An element without timing data answers a node of zeros: no wire, and its driver inputs of no type.
    ZORD_ROUTE_TIMING_NODE const node = timing->get_timing_node(wire->gid);
    double const length = node.get_length();
    double const r = node.get_resistance_per_micron();
    // The timing node gives femtofarads per micron; the resistance needs no conversion.
    double const c = node.get_capacitance_per_micron() * s_femto;

    // The capacitance engines are asked for at each stage, never kept: any timing interface that goes frees
    // them, also while this engine lives on.
    NLSPC_ENGINE const* const capacitances = NLSPC_ENGINE::get_nlspc_engine(m_model);
    std::vector<LOAD> loads;
    loads.reserve(wire->num_children);
    // Starts with the capacitance of the wire itself.
    double total = c * length;
    for (unsigned i = 0; i < wire->num_children; ++i) {
        s_tim_delay_tree_node* const child = wire->children[i];
        // A child sits at the far end of the wire unless the graph has an edge that tells its
        // position.
        LOAD load{child, length, 0.0};
        if (is_route_element(child)) {
            int const edge = edge_between(element, child->gid);
            int idriver = 0;
            if (edge >= 0) {
                int position = 0;
                int x = 0;
                int y = 0;
                node.get_load(edge, position, x, y);
                // A position beyond the wire would break the Elmore formula below and put a cut
                // outside the wire in the dump.
                load.position = std::clamp<double>(position, 0.0, length);
                // The edge tells which driver input of the child this wire feeds; without an edge,
                // input 0 is taken.
                idriver = node.get_load_idriver(edge);
            }
            load.capacitance = capacitances->get_input_capacitance_for_driver(
                timing->get_timing_node(child->gid).get_driver_type(idriver), NLSPC_DRIVER_MODE_INPUT_LOAD,
                0);
        } else {
            load.capacitance = capacitances->get_cell_input_capacitance(child->iport_type);
        }
        total += load.capacitance;
        loads.push_back(load);
    }

    // This is the driver at the start of the wire, not the drivers of its children, which count
    // only as loads.
    TIM_DRIVER_MODEL const driver = TIM_CHARACTERISATION::get_driver_model(entering_driver_type(wire));
    double const slowdown = driver_slowdown(wire->gid);
    for (LOAD const& load : loads) {
        // The wire's own share: capacitance before the load counts as p * p / 2, and that behind
        // it as p * (length - p). For length 100 and position 40 that is 800 + 2400 = 3200, the
        // same as 40 * 100 - 800, times r * c.
        double wire_elmore = r * c * (load.position * length - load.position * load.position / 2.0);
        for (LOAD const& other : loads)
            wire_elmore += r * std::min(other.position, load.position) * other.capacitance;
        // Only a cell adds an input port delay; the driver of a following wire is counted in that
        // wire's own stage.
        TIM_PORT_DELAY const port = is_route_element(load.node)
                                        ? TIM_PORT_DELAY{}
                                        : TIM_CHARACTERISATION::get_input_port_delay(load.node->iport_type);
        for (int half = 0; half < 2; ++half) {
            // The slowdown scales the driver and not the wire. With 26 ps, 1080 ohm and a total of
            // 10 fF, the rise step is 26 + 10.8 = 36.8 ps plus the wire's share, or 46 ps plus
            // that share at a slowdown of 1.25.
            double const step =
                slowdown * (driver.intrinsic[half] + driver.resistance[half] * total) + wire_elmore;
            load.node->delay[half] = static_cast<float>(wire->delay[half] + step + port.delay[half]);
        }
    }
    // The dump describes the rise half only, with the slowdown already in the resistance.
    if (m_dump)
        dump_stage(wire, slowdown * driver.resistance[0], length, r, c, loads);
}

DEV_ROUTING_SWITCH_ENUM
TAPI_ADVANCED_SPICE_RC::entering_driver_type(s_tim_delay_tree_node const* wire) const {
    ZORD_ROUTE_TIMING_INFO const* const timing = m_die->get_route_timing_info();
    // Input 0 holds for a wire without a parent, one driven by a cell and one that no edge of its
    // parent reaches.
    int idriver = 0;
    s_tim_delay_tree_node const* const parent = wire->u.parent;
    if (parent && is_route_element(parent)) {
        ZORD_ROUTE_ELEMENT const* const from = m_die->get_route_info()->get_route_element(parent->gid);
        int const edge = edge_between(from, wire->gid);
        if (edge >= 0)
            idriver = timing->get_timing_node(parent->gid).get_load_idriver(edge);
    }
    return timing->get_timing_node(wire->gid).get_driver_type(idriver);
}

bool TAPI_ADVANCED_SPICE_RC::is_route_element(s_tim_delay_tree_node const* node) const {
    // The gid alone decides between wire and cell, and with it which fields of the node the
    // callers read.
    return m_die->get_body()->cast_to_zor_die_info()->is_router_id(node->gid);
}

double TAPI_ADVANCED_SPICE_RC::driver_slowdown(unsigned gid) const {
    ZORD_ROUTE_ELEMENT const* const element = m_die->get_route_info()->get_route_element(gid);
    int const type = element->get_element_enum();
    // The range test must precede the lookup, since the type is used as an index.
    if (type <= 0 || type > DEV_ELEMENT_MAX || !m_power_dependent[static_cast<std::size_t>(type)])
        return 1.0;
    // The column of the element selects the power tile; an x outside the columns takes the nearest
    // one.
    int const tile = std::clamp(element->get_x(), 0, get_num_power_tiles() - 1);
    // Only the setting with value 1 slows a driver; all other settings leave it at full speed.
    return m_tile_settings[static_cast<std::size_t>(tile)] == CDB_PWR_TILE_SETTING_ENUM{1}
               ? TIM_CHARACTERISATION::get_low_power_factor()
               : 1.0;
}

void TAPI_ADVANCED_SPICE_RC::set_load_dumping(bool on, std::ostream* stream) {
    // The stream stays the caller's and must live as long as dumping is on. Switching off forgets
    // it.
    HM_CHECK(!on || stream != nullptr);
    m_dump = on ? stream : nullptr;
}

// Takes effect with the next annotation; times already in a tree are not touched.
void TAPI_ADVANCED_SPICE_RC::set_power_tile(int tile, CDB_PWR_TILE_SETTING_ENUM setting) {
    HM_CHECK(tile >= 0 && tile < get_num_power_tiles());
    HM_CHECK(setting >= 0 && setting < CDB_PWR_TILE_SETTING_MAX);
    m_tile_settings[static_cast<std::size_t>(tile)] = setting;
}

// Writes one stage as a SPICE deck of its own: a step source, the driver as a resistor, the wire
// as a chain of resistors, and capacitors to ground.
void TAPI_ADVANCED_SPICE_RC::dump_stage(s_tim_delay_tree_node const* wire, double driver_resistance,
                                        double length, double r, double c,
                                        std::vector<LOAD> const& loads) const {
    // The wire is cut at every load position; each piece is a resistor with half its capacitance at either
    // end, which keeps the Elmore delay of every cut exact.
    std::vector<double> cuts{0.0, length};
    for (LOAD const& load : loads)
        cuts.push_back(load.position);
    std::ranges::sort(cuts);
    // unique drops only neighbours, so the sort must come first. Loads at the same position share
    // one node, and a wire of length 0 shrinks to w0 alone.
    cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
    auto const cut_of = [&](double position) {
        // Each load position was put into `cuts` unchanged, so the search finds exactly that value
        // and its index is the node number.
        return std::ranges::lower_bound(cuts, position) - cuts.begin();
    };
    // A resistor of no ohms is no SPICE element; a micro-ohm changes no delay that matters.
    auto const ohms = [](double value) { return std::max(value, 1e-6); };

    std::ostream& out = *m_dump;
    fmt::print(out, "* stage of gid {} timing model {}: rise half, drive {:.9g} ohm\n", wire->gid,
               static_cast<int>(m_model), driver_resistance);
    for (LOAD const& load : loads)
        fmt::print(out, "* load gid {} node w{} position {:.9g} um capacitance {:.9g} F\n", load.node->gid,
                   cut_of(load.position), load.position, load.capacitance);
    // A step from 0 to 1 volt within a femtosecond, so that the response shows the stage and not
    // the source.
    fmt::print(out, "vin in 0 pwl(0 0 1e-15 1)\n");
    fmt::print(out, "rdrv in w0 {:.9g}\n", ohms(driver_resistance));
    double total = 0.0;
    std::vector<double> node_capacitance(cuts.size(), 0.0);
    for (std::size_t i = 0; i + 1 < cuts.size(); ++i) {
        double const piece = cuts[i + 1] - cuts[i];
        fmt::print(out, "rw{} w{} w{} {:.9g}\n", i, i, i + 1, ohms(r * piece));
        // For the cuts 0, 40, 100 the wire puts 20c on w0, 20c + 30c on w1 and 30c on w2, together
        // the full 100c.
        node_capacitance[i] += c * piece / 2.0;
        node_capacitance[i + 1] += c * piece / 2.0;
    }
    // Added on top of the wire's halves; several loads at one cut add up there.
    for (LOAD const& load : loads)
        node_capacitance[static_cast<std::size_t>(cut_of(load.position))] += load.capacitance;
    for (std::size_t i = 0; i < cuts.size(); ++i) {
        total += node_capacitance[i];
        // A node without capacitance gets no capacitor line, but its zero still goes into the
        // total.
        if (node_capacitance[i] > 0.0)
            fmt::print(out, "cw{} w{} 0 {:.9g}\n", i, i, node_capacitance[i]);
    }
    // Long enough for the slowest node to settle: many times the largest Elmore delay.
    double const bound = (driver_resistance + r * length) * total;
    // The floor keeps the simulated time above zero for a stage without capacitance. The time step
    // is always a 20000th of the whole.
    double const stop = std::max(40.0 * bound, 1e-12);
    fmt::print(out, ".tran {:.6g} {:.6g}\n.end\n", stop / 20000.0, stop);
}

// A planted model wins; otherwise the default is computed at each call and not stored.
TIM_DRIVER_MODEL TIM_CHARACTERISATION::get_driver_model(DEV_ROUTING_SWITCH_ENUM driver_type) {
    auto const found = characterisation().drivers.find(driver_type);
    return found == characterisation().drivers.end() ? default_driver_model(driver_type) : found->second;
}

void TIM_CHARACTERISATION::set_driver_model(DEV_ROUTING_SWITCH_ENUM driver_type, TIM_DRIVER_MODEL model) {
    // Replaces an earlier model for the type and stays until it is set again.
    characterisation().drivers[driver_type] = model;
}

TIM_PORT_DELAY TIM_CHARACTERISATION::get_input_port_delay(DB_INPUT_PORT_TYPE port) {
    auto const found = characterisation().inputs.find(port);
    // Planting a value for one port leaves the defaults of the others in force.
    return found == characterisation().inputs.end() ? default_input_port_delay(port) : found->second;
}

void TIM_CHARACTERISATION::set_input_port_delay(DB_INPUT_PORT_TYPE port, TIM_PORT_DELAY delay) {
    characterisation().inputs[port] = delay;
}

TIM_PORT_DELAY TIM_CHARACTERISATION::get_output_port_delay(DB_OUTPUT_PORT_TYPE port) {
    auto const found = characterisation().outputs.find(port);
    return found == characterisation().outputs.end() ? default_output_port_delay(port) : found->second;
}

void TIM_CHARACTERISATION::set_output_port_delay(DB_OUTPUT_PORT_TYPE port, TIM_PORT_DELAY delay) {
    characterisation().outputs[port] = delay;
}

double TIM_CHARACTERISATION::get_fast_model_factor() {
    return characterisation().fast_model_factor;
}

void TIM_CHARACTERISATION::set_fast_model_factor(double factor) {
    // A factor of zero would wipe out all times of the fast model, and a negative one would turn
    // them round.
    HM_CHECK(factor > 0.0);
    characterisation().fast_model_factor = factor;
}

double TIM_CHARACTERISATION::get_low_power_factor() {
    return s_low_power_factor;
}

// Returns the observer that was set before, so a caller can put it back when it is done; null
// switches observing off.
TIM_ANNOTATION_OBSERVER* tim_set_annotation_observer(TIM_ANNOTATION_OBSERVER* observer) {
    return std::exchange(s_annotation_observer, observer);
}
