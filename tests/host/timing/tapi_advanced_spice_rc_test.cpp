#include "host/die/zord_die_builder.h"
#include "host/timing/nlspc_engine.h"
#include "host/timing/tapi_advanced_spice_rc.h"
#include "host/timing/tim_delay_tree_node.h"
#include "host/timing/tim_engine_builder.h"
#include "tests/host/timing/timed_test_device.h"
#include "tests/support/fatal.h"
#include "tests/support/files.h"
#include "tests/support/process.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace {

constexpr double ps = 1e-12;
constexpr double fF = 1e-15;

auto const type = [](int value) { return static_cast<DEV_ELEMENT_ENUM>(value); };
auto const driver = [](int value) { return static_cast<DEV_ROUTING_SWITCH_ENUM>(value); };

/// A tree node that the test owns.
struct NODE {
    s_tim_delay_tree_node node{};
    std::vector<s_tim_delay_tree_node*> children;
    explicit NODE(unsigned gid) {
        node.gid = gid;
        node.element = DEV_ELEMENT_MAX;
        node.oport_type = DB_MAX_OUTPUT_PORT_TYPE;
        node.iport_type = DB_MAX_INPUT_PORT_TYPE;
        node.delay[0] = node.delay[1] = 1e30f;
    }
    NODE& add(NODE& child) {
        children.push_back(&child.node);
        node.children = children.data();
        node.num_children = static_cast<unsigned>(children.size());
        child.node.u.parent = &node;
        return child;
    }
    double rise() const { return node.delay[0]; }
    double fall() const { return node.delay[1]; }
};

/// Wires W (264, power dependent), X (269), Y (267) and Z (273) and three cells. W drives X through X's
/// driver input 1 at 60 microns and Y through Y's input 0 at its far end, 100 microns; nothing drives Z.
/// Every value but the engine library's own low-power factor, 1.25, is planted, so that each expected delay
/// below is worked out by hand:
///   W: 100 um, 2 ohm/um, 0.2 fF/um, entered through switch 3 (10/12 ps, 1000/800 ohm)
///   X:  50 um, 1 ohm/um, 0.1 fF/um, entered from W through switch 9 (7/8 ps, 500/400 ohm), loads 3 fF
///   Y:  80 um, entered through switch 11, loads 4 fF;  Z: 40 um, entered through switch 13, loads 1 fF
///   the source's output port 9 takes 20/18 ps, a sink's input port 15 takes 5/6 ps, a cell input 2 fF.
class TimingEngine : public testing::Test {
protected:
    void SetUp() override {
        build_and_plant();
        TIM_CHARACTERISATION::set_fast_model_factor(0.8);
    }
    void TearDown() override {
        NLSPC_ENGINE::delete_nlspc_engine(true);
        DMGR_UTILITY::set_current_device(nullptr);
    }

    /// The die and every value above but the fast model's factor.
    void build_and_plant() {
        ZORD_DIE_INFO* const die =
            make_current_test_device(DEV_FAMILY_ENUM{50}, {{264, true}, {269}, {267}, {273}, {508}});
        ZORD_DIE_BUILDER build(die, 4, 2);
        build.add_block_type(type(508));
        source = build.add_block(type(508), 0, 0, 0);
        sink = build.add_block(type(508), 1, 0, 0);
        second_sink = build.add_block(type(508), 2, 0, 0);
        w = build.add_route_element(type(264), 0, 0);
        x = build.add_route_element(type(269), 1, 0);
        y = build.add_route_element(type(267), 2, 0);
        z = build.add_route_element(type(273), 3, 0);
        build.add_edge(w, x);
        build.add_edge(w, y);
        build.set_timing_node(w, 100.0f, 2.0f, 0.2f, {driver(3), driver(3)});
        build.set_timing_node(x, 50.0f, 1.0f, 0.1f, {driver(5), driver(9)});
        build.set_timing_node(y, 80.0f, 1.5f, 0.15f, {driver(11)});
        build.set_timing_node(z, 40.0f, 1.0f, 0.1f, {driver(13)});
        build.set_loads(w, {{1, 60}, {0, 100}});
        build.set_input_capacitance(driver(9), 3 * fF);
        build.set_input_capacitance(driver(11), 4 * fF);
        build.set_input_capacitance(driver(13), 1 * fF);
        TIM_CHARACTERISATION::set_driver_model(driver(3), {{10 * ps, 12 * ps}, {1000, 800}});
        TIM_CHARACTERISATION::set_driver_model(driver(9), {{7 * ps, 8 * ps}, {500, 400}});
        TIM_CHARACTERISATION::set_driver_model(driver(11), {{5 * ps, 5 * ps}, {300, 300}});
        TIM_CHARACTERISATION::set_driver_model(driver(13), {{6 * ps, 6 * ps}, {200, 200}});
        TIM_CHARACTERISATION::set_output_port_delay(DB_OUTPUT_PORT_TYPE{9}, {{20 * ps, 18 * ps}});
        TIM_CHARACTERISATION::set_input_port_delay(DB_IPORT_DATAD, {{5 * ps, 6 * ps}});
    }

    /// Source -> W -> `next` -> a sink cell on port 15; the source drives W through output port 9.
    void chain(NODE& root, NODE& wire, NODE& next, NODE& cell) {
        root.add(wire);
        wire.node.oport_type = DB_OUTPUT_PORT_TYPE{9};
        wire.add(next).add(cell);
        cell.node.iport_type = DB_IPORT_DATAD;
    }

    unsigned source = 0, sink = 0, second_sink = 0, w = 0, x = 0, y = 0, z = 0;
};

// W's load: 20 fF of wire + 3 fF of X = 23 fF. Its wire to X at 60 um: 2 * 0.2e-15 * (60 * 100 - 60^2 / 2)
// + 2 * 60 * 3e-15 = 1.68 + 0.36 = 2.04 ps. X's load: 5 + 2 = 7 fF; its wire to the sink at its far end:
// 0.1e-15 * 1250 + 50 * 2e-15 = 0.225 ps.
TEST_F(TimingEngine, ChainDelaysAreTheHandWorkedElmoreSums) {
    NODE root(source), wire(w), next(x), cell(sink);
    chain(root, wire, next, cell);
    TAPI_ADVANCED_SPICE_RC engine(DEV_FAMILY_ENUM{50}, 1, nullptr, nullptr, DAT_SLOW_MODEL, false, false);
    engine.annotate_delay_tree(&root.node);

    struct EXPECTED {
        char const* name;
        NODE const& node;
        double rise;
        double fall;
    } const expected[] = {
        {"source", root, 0.0, 0.0},
        {"W: the output port", wire, 20 * ps, 18 * ps},
        {"X: W's driver, load and wire", next, (20 + 10 + 23 + 2.04) * ps, (18 + 12 + 18.4 + 2.04) * ps},
        {"sink: X's stage and the input port", cell, (55.04 + 7 + 3.5 + 0.225 + 5) * ps,
         (50.44 + 8 + 2.8 + 0.225 + 6) * ps},
    };
    for (EXPECTED const& each : expected) {
        SCOPED_TRACE(each.name);
        EXPECT_NEAR(each.node.rise(), each.rise, 1e-5 * ps);
        EXPECT_NEAR(each.node.fall(), each.fall, 1e-5 * ps);
    }
}

/// The capacitance engines go whenever a timing interface goes, which may be while another interface's
/// engine still lives: that engine then takes its loads from the engines that live when it annotates.
TEST_F(TimingEngine, AnEngineTimesOnAfterTheCapacitanceEnginesItMetAreFreed) {
    NODE root(source), wire(w), next(x), cell(sink);
    chain(root, wire, next, cell);
    TAPI_ADVANCED_SPICE_RC engine(DEV_FAMILY_ENUM{50}, 1, nullptr, nullptr, DAT_SLOW_MODEL, false, false);
    NLSPC_ENGINE::delete_nlspc_engine(true);
    engine.annotate_delay_tree(&root.node);
    // W's load is 23 fF and X's 7 fF, as in the chain above.
    EXPECT_NEAR(next.rise(), (20 + 10 + 23 + 2.04) * ps, 1e-5 * ps);
    EXPECT_NEAR(cell.rise(), (55.04 + 7 + 3.5 + 0.225 + 5) * ps, 1e-5 * ps);
}

TEST_F(TimingEngine, EveryBranchLoadsTheWireThatDrivesIt) {
    NODE root(source), wire(w), next(x), cell(sink), branch(y), branch_cell(second_sink);
    chain(root, wire, next, cell);
    wire.add(branch).add(branch_cell);
    TAPI_ADVANCED_SPICE_RC engine(DEV_FAMILY_ENUM{50}, 1, nullptr, nullptr, DAT_SLOW_MODEL, false, false);
    engine.annotate_delay_tree(&root.node);
    // W's load grows by Y's 4 fF to 27 fF; X sees 2 * 60 um * 4 fF more wire delay, Y at 100 um sees
    // 2 * 0.2e-15 * 5000 + 2 * (60 * 3 + 100 * 4) fF.
    EXPECT_NEAR(next.rise(), (20 + 10 + 27 + 2.52) * ps, 1e-5 * ps);
    EXPECT_NEAR(branch.rise(), (20 + 10 + 27 + 2.0 + 1.16) * ps, 1e-5 * ps);
}

TEST_F(TimingEngine, AHopThatIsNoEdgeEntersThroughDriverZeroAtTheFarEnd) {
    NODE root(source), wire(w), next(z), cell(sink);
    chain(root, wire, next, cell);
    TAPI_ADVANCED_SPICE_RC engine(DEV_FAMILY_ENUM{50}, 1, nullptr, nullptr, DAT_SLOW_MODEL, false, false);
    engine.annotate_delay_tree(&root.node);
    // Z loads 1 fF (switch 13, its input 0) at W's far end.
    EXPECT_NEAR(next.rise(), (20 + 10 + 21 + 2.0 + 0.2) * ps, 1e-5 * ps);
    // Z's own stage is entered through switch 13: 6 ps and 200 ohm * (4 + 2) fF + 0.1e-15 * 800 + 40 * 2 fF.
    EXPECT_NEAR(cell.rise(), next.rise() + (6 + 1.2 + 0.08 + 0.08 + 5) * ps, 1e-5 * ps);
}

TEST_F(TimingEngine, TheFastModelScalesTheSlowModelAndLowPowerSlowsOnlyMarkedTypes) {
    NODE root(source), wire(w), next(x), cell(sink);
    chain(root, wire, next, cell);
    TAPI_ADVANCED_SPICE_RC slow(DEV_FAMILY_ENUM{50}, 1, nullptr, nullptr, DAT_SLOW_MODEL, false, false);
    TAPI_ADVANCED_SPICE_RC fast(DEV_FAMILY_ENUM{50}, 1, nullptr, nullptr, DAT_FAST_MODEL, false, false);
    slow.annotate_delay_tree(&root.node);
    double const slow_rise = cell.rise();
    double const slow_fall = cell.fall();
    fast.annotate_delay_tree(&root.node);
    EXPECT_NEAR(cell.rise(), 0.8 * slow_rise, 1e-5 * ps);
    EXPECT_NEAR(cell.fall(), 0.8 * slow_fall, 1e-5 * ps);

    ASSERT_EQ(slow.get_num_power_tiles(), 4);
    for (int tile = 0; tile < slow.get_num_power_tiles(); ++tile)
        slow.set_power_tile(tile, CDB_PWR_TILE_SETTING_ENUM{1});
    slow.annotate_delay_tree(&root.node);
    // Only W (264) is power dependent: its driver part, 10 + 23 ps, grows by a quarter; X's stage does not.
    EXPECT_NEAR(next.rise(), (20 + 1.25 * 33 + 2.04) * ps, 1e-5 * ps);
    EXPECT_NEAR(cell.rise() - next.rise(), (7 + 3.5 + 0.225 + 5) * ps, 1e-5 * ps);
}

/// Every annotation that it is told of: the root, the model and the sink's delay as it then stands.
struct TOLD_ANNOTATIONS : TIM_ANNOTATION_OBSERVER {
    struct TOLD {
        s_tim_delay_tree_node const* root;
        dat_timing_models model;
        float sink_rise;
    };
    std::vector<TOLD> told;
    void tree_annotated(s_tim_delay_tree_node const& root, dat_timing_models model) override {
        s_tim_delay_tree_node const* sink = &root;
        while (sink->num_children > 0)
            sink = sink->children[0];
        told.push_back({&root, model, sink->delay[0]});
    }
};

TEST_F(TimingEngine, AnInstalledObserverIsToldOfEveryTimedTreeOnceItsDelaysAreWritten) {
    NODE root(source), wire(w), next(x), cell(sink);
    chain(root, wire, next, cell);
    TAPI_ADVANCED_SPICE_RC slow(DEV_FAMILY_ENUM{50}, 1, nullptr, nullptr, DAT_SLOW_MODEL, false, false);
    TAPI_ADVANCED_SPICE_RC fast(DEV_FAMILY_ENUM{50}, 1, nullptr, nullptr, DAT_FAST_MODEL, false, false);
    TOLD_ANNOTATIONS outer, inner;
    {
        TIM_SCOPED_ANNOTATION_OBSERVER const watching(outer);
        slow.annotate_delay_tree(&root.node);
        double const slow_rise = cell.rise();
        {
            TIM_SCOPED_ANNOTATION_OBSERVER const watching_closer(inner);
            fast.annotate_delay_tree(&root.node);
        }
        fast.annotate_delay_tree(&root.node);
        ASSERT_EQ(outer.told.size(), 2u);
        ASSERT_EQ(inner.told.size(), 1u);
        EXPECT_EQ(outer.told[0].root, &root.node);
        EXPECT_EQ(outer.told[0].model, DAT_SLOW_MODEL);
        EXPECT_EQ(outer.told[0].sink_rise, static_cast<float>(slow_rise));
        EXPECT_EQ(inner.told[0].model, DAT_FAST_MODEL);
        EXPECT_EQ(outer.told[1].model, DAT_FAST_MODEL);
        EXPECT_NEAR(outer.told[1].sink_rise, 0.8 * slow_rise, 1e-5 * ps);
    }
    // Gone with its scope: nobody is told any more.
    slow.annotate_delay_tree(&root.node);
    EXPECT_EQ(outer.told.size(), 2u);
    EXPECT_EQ(tim_set_annotation_observer(nullptr), nullptr);
}

/// The same die and values, with the fast model's factor left at the engine library's own.
class TimingEngineDefaults : public TimingEngine {
protected:
    void SetUp() override { build_and_plant(); }
};

// Every fast-corner delay of a run that plants nothing is four fifths of the slow one: the chain's slow
// delays above, 20/18 ps at W and 70.765/67.465 ps at the sink, become 16/14.4 and 56.612/53.972 ps.
TEST_F(TimingEngineDefaults, TheFastModelTakesFourFifthsOfTheSlowModelUnlessTold) {
    // The factor is shared by the whole process, and earlier tests plant theirs.
    IN_FRESH_PROCESS({
        NODE root(source), wire(w), next(x), cell(sink);
        chain(root, wire, next, cell);
        TAPI_ADVANCED_SPICE_RC fast(DEV_FAMILY_ENUM{50}, 1, nullptr, nullptr, DAT_FAST_MODEL, false, false);
        fast.annotate_delay_tree(&root.node);
        EXPECT_NEAR(wire.rise(), 16 * ps, 1e-5 * ps);
        EXPECT_NEAR(wire.fall(), 14.4 * ps, 1e-5 * ps);
        EXPECT_NEAR(cell.rise(), 56.612 * ps, 1e-5 * ps);
        EXPECT_NEAR(cell.fall(), 53.972 * ps, 1e-5 * ps);
    });
}

TEST_F(TimingEngine, RefusesWhatItCannotTime) {
    EXPECT_FATAL(
        TAPI_ADVANCED_SPICE_RC(DEV_FAMILY_ENUM{50}, 1, nullptr, nullptr, DAT_SLOW_MODEL, true, false),
        "chip == nullptr");
    TAPI_ADVANCED_SPICE_RC engine(DEV_FAMILY_ENUM{50}, 1, nullptr, nullptr, DAT_SLOW_MODEL, false, false);
    EXPECT_FATAL(engine.set_power_tile(4, CDB_PWR_TILE_SETTING_ENUM{1}), "tile >= 0");
    DMGR_UTILITY::set_current_device(nullptr);
    EXPECT_FATAL(
        TAPI_ADVANCED_SPICE_RC(DEV_FAMILY_ENUM{50}, 1, nullptr, nullptr, DAT_SLOW_MODEL, false, false),
        "A timing engine needs a current device with a die");
}

/// One stage of a load dump: its text and, by load gid, the node whose voltage reaches that load.
struct DUMPED_STAGE {
    std::string netlist;
    std::map<unsigned, std::string> load_nodes;
};

std::map<unsigned, DUMPED_STAGE> read_stages(std::string const& dump) {
    std::map<unsigned, DUMPED_STAGE> stages;
    std::istringstream lines(dump);
    std::string line;
    DUMPED_STAGE current;
    unsigned gid = 0;
    while (std::getline(lines, line)) {
        unsigned load = 0;
        char node[32] = {};
        if (std::sscanf(line.c_str(), "* stage of gid %u", &gid) == 1)
            current = {};
        else if (std::sscanf(line.c_str(), "* load gid %u node %31s", &load, node) == 2)
            current.load_nodes[load] = node;
        if (line == ".end")
            stages[gid] = current;
        else
            current.netlist += line + "\n";
    }
    return stages;
}

/// The integral of 1 - v(t) of a node under the stage's unit step, from ngspice's transient analysis.
double simulated_elmore_delay(DUMPED_STAGE const& stage, std::string const& node) {
    std::string const data = std::filesystem::absolute("wave.txt").string();
    std::string const deck = write_file("stage.cir", "* stage\n" + stage.netlist + ".control\nrun\nwrdata " +
                                                         data + " v(" + node + ")\nquit\n.endc\n.end\n");
    PROCESS_RESULT const run = run_process({"ngspice", "-n", deck});
    EXPECT_EQ(run.m_status, 0) << run.m_output << run.m_errors;
    std::istringstream samples(read_file(data));
    double time = 0, value = 0, last_time = 0, last_value = 0, integral = 0;
    bool first = true;
    while (samples >> time >> value) {
        if (!first)
            integral += (time - last_time) * (1.0 - (value + last_value) / 2.0);
        first = false;
        last_time = time;
        last_value = value;
    }
    return integral;
}

TEST_F(TimingEngine, DumpedStagesSimulateToTheEnginesRcDelays) {
    ASSERT_EQ(run_process({"sh", "-c", "command -v ngspice"}).m_status, 0)
        << "ngspice, which simulates the dumped stages, is not installed (cmake/packages.txt lists it)";
    TEMPORARY_FOLDER folder;
    NODE root(source), wire(w), next(x), cell(sink), branch(y), branch_cell(second_sink);
    chain(root, wire, next, cell);
    wire.add(branch).add(branch_cell);
    TAPI_ADVANCED_SPICE_RC engine(DEV_FAMILY_ENUM{50}, 1, nullptr, nullptr, DAT_SLOW_MODEL, false, false);
    std::ostringstream dump;
    engine.set_load_dumping(true, &dump);
    engine.annotate_delay_tree(&root.node);
    engine.set_load_dumping(false, nullptr);
    std::map<unsigned, DUMPED_STAGE> const stages = read_stages(dump.str());

    // The engine's rc part of a step is the step less the planted intrinsic delay (and a sink's port).
    struct CASE {
        char const* name;
        unsigned stage;
        NODE const& from;
        NODE const& to;
        double intrinsic;
    } const cases[] = {
        {"W, branched, to X", w, wire, next, 10 * ps},
        {"W, branched, to Y", w, wire, branch, 10 * ps},
        {"X to its sink", x, next, cell, (7 + 5) * ps},
    };
    for (CASE const& each : cases) {
        SCOPED_TRACE(each.name);
        ASSERT_TRUE(stages.contains(each.stage));
        DUMPED_STAGE const& stage = stages.at(each.stage);
        ASSERT_TRUE(stage.load_nodes.contains(each.to.node.gid));
        double const engine_rc = each.to.rise() - each.from.rise() - each.intrinsic;
        double const simulated = simulated_elmore_delay(stage, stage.load_nodes.at(each.to.node.gid));
        EXPECT_NEAR(simulated, engine_rc, 0.01 * engine_rc);
    }
}

} // namespace
