#include "ddb/dev/catalogue/dev_family_info_mgr_body.h"
#include "ddb/zord/builder/zord_tim_interface.h"
#include "host/core/cfg_settings.h"
#include "host/core/mem_manager.h"
#include "host/die/zord_die_builder.h"
#include "host/timing/nlspc_engine.h"
#include "host/timing/tapi_advanced_spice_rc.h"
#include "host/timing/tim_delay_tree_node.h"
#include "host/timing/tim_engine_builder.h"
#include "tests/host/timing/timed_test_device.h"
#include "tests/support/fatal.h"
#include "tests/support/files.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

namespace {

auto const type = [](int value) { return static_cast<DEV_ELEMENT_ENUM>(value); };
auto const iport = [](int value) { return static_cast<DB_INPUT_PORT_TYPE>(value); };
auto const driver = [](int value) { return static_cast<DEV_ROUTING_SWITCH_ENUM>(value); };

constexpr int LAB = 227, LUT = 508, REG = 596, LOCAL = 43, LAB_LINE = 276, WIRE = 264, MUX = 532;
constexpr int REG_IMPL = 390;
constexpr unsigned ILLEGAL = 0xFFFFFFFFu;

/// The layout of the small dies below, on an 8 by 4 grid:
///   a LAB at (2, 1) and one at (5, 1), each of LUT cells at z 0, 2, 4 and registers at z 1, 3;
///   wire W (264) at (0, 1) running 3 columns along x, so that its cells are found in the LAB at (2, 1);
///   local lines 0 to 2 and a LAB line at (2, 1); a LAB line L at (5, 1) that reaches the input ports 16
///   and 20 of that LAB's first LUT, the LAB's own input port 17 and (through the LAB's local interconnect)
///   the local input mux "0_F0", and a LAB line M there that reaches only the mux, and a LAB line N there
///   that reaches the first LUT's input ports 14 and 16, and a LAB line O there that reaches only the muxes
///   "0_F0" and "0_E0".
struct SMALL_DIE {
    ZORD_DIE_INFO* die = nullptr;
    unsigned lab = 0, second_lab = 0, w = 0, lab_line = 0, far_line = 0, mux_line = 0, low_line = 0,
             both_line = 0;
    unsigned locals[3] = {};
    std::vector<unsigned> cells;

    /// Family 50 has z coordinates; family 6 does not.
    explicit SMALL_DIE(int family, int sub_locations_per_ale = 4) {
        bool const with_z = family == 50;
        die = make_current_test_device(DEV_FAMILY_ENUM{family},
                                       {{LAB}, {LUT}, {REG}, {509}, {LOCAL}, {LAB_LINE}, {WIRE}, {MUX}},
                                       sub_locations_per_ale);
        ZORD_DIE_BUILDER build(die, 8, 4);
        if (with_z)
            build.set_third_dimension(15);
        build.add_block_type(type(LAB), {{"a", 'I', 16, 1}, {"b", 'I', 20, 1}, {"c", 'I', 17, 1}});
        build.add_block_type(type(LUT),
                             {{"dataa", 'I', 16, 1}, {"datab", 'I', 20, 1}, {"datac", 'I', 14, 1}});
        build.add_block_type(type(REG));
        build.add_block_type(type(509));
        int const reg = with_z ? REG : 509;
        build.add_physical_implementation(type(LAB), 0,
                                          {{type(LUT), 0, 0, 0, 0},
                                           {type(reg), REG_IMPL, 0, 0, 1},
                                           {type(LUT), 0, 0, 0, 2},
                                           {type(reg), REG_IMPL, 0, 0, 3},
                                           {type(LUT), 0, 0, 0, 4}});
        for (int x : {2, 5}) {
            unsigned const block = build.add_block(type(LAB), x, 1, 0, ILLEGAL, {}, with_z ? 0 : -1);
            (x == 2 ? lab : second_lab) = block;
            for (int z = 0; z < 5; ++z)
                cells.push_back(build.add_block(type(z % 2 ? reg : LUT), x, 1, z, block, {}, with_z ? z : -1,
                                                z % 2 ? REG_IMPL : 0));
        }
        w = build.add_route_element(type(WIRE), 0, 1);
        build.set_direction(w, 1);
        build.set_length(w, 3);
        build.set_timing_node(w, 120.0f, 1.0f, 0.2f, {driver(7)});
        for (unsigned& local : locals) {
            local = build.add_route_element(type(LOCAL), 2, 1);
            build.set_timing_node(local, 30.0f, 2.0f, 0.1f, {driver(7)});
        }
        build.set_input_capacitance(driver(7), 3e-15);
        lab_line = build.add_route_element(type(LAB_LINE), 2, 1);
        build.set_timing_node(lab_line, 40.0f, 1.0f, 0.1f, {driver(3)});
        far_line = build.add_route_element(type(LAB_LINE), 5, 1);
        unsigned const far_lut = cells[5];
        unsigned const far_dataa = build.add_block_port_element(type(LOCAL), far_lut, 'I', "dataa", 0);
        build.add_edge(far_line, far_dataa);
        build.add_edge(far_line, build.add_block_port_element(type(LOCAL), second_lab, 'I', "c", 0));
        build.add_edge(far_line, build.add_block_port_element(type(LOCAL), far_lut, 'I', "datab", 0));
        mux_line = build.add_route_element(type(LAB_LINE), 5, 1);
        low_line = build.add_route_element(type(LAB_LINE), 5, 1);
        build.add_edge(low_line, build.add_block_port_element(type(LOCAL), far_lut, 'I', "datac", 0));
        build.add_edge(low_line, far_dataa);
        both_line = build.add_route_element(type(LAB_LINE), 5, 1);
        // L and M reach the mux through the LAB's local interconnect: L is LAB line 0 there, M line 1.
        build.set_block_interface(5, 1, "LAB");
        build.set_block_interface(5, 1, "LAB", ZORD_BLOCK_INTERFACE_TYPE_LIM);
        build.add_node_group("LAB", type(MUX), 0, "0_F0");
        for (int line : {0, 1})
            build.add_lim_interface_node("LAB", type(LAB_LINE), line, {{type(MUX), 0}});
        // O is LAB line 3 there.
        build.add_node_group("LAB", type(MUX), 1, "0_E0");
        build.add_lim_interface_node("LAB", type(LAB_LINE), 3, {{type(MUX), 0}, {type(MUX), 1}});
    }
};

class TimInterface : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(DEV_FAMILY_INFO_MGR_BODY::get_instance()->read_default_family_data());
    }
    void TearDown() override {
        m_tim.reset();
        DMGR_UTILITY::set_current_device(nullptr);
    }
    ZORD_TIM_INTERFACE& make(int family, bool multicorner = false, int sub_locations_per_ale = 4) {
        m_die = std::make_unique<SMALL_DIE>(family, sub_locations_per_ale);
        m_tim = std::make_unique<ZORD_TIM_INTERFACE>(DMGR_UTILITY::get_current_device(), multicorner);
        return *m_tim;
    }
    /// A chain of routing-element nodes under a source cell node, all owned by the returned guard.
    ZORD_TIM_INTERFACE::DELAY_TREE chain(std::vector<unsigned> const& gids) const {
        return m_tim->build_delay_tree(gids);
    }

    std::unique_ptr<SMALL_DIE> m_die;
    std::unique_ptr<ZORD_TIM_INTERFACE> m_tim;
};

TEST_F(TimInterface, EnginesExistForTheModelsSetUpAndEveryAnnotationCounts) {
    ZORD_TIM_INTERFACE& tim = make(50, true);
    auto const tree = chain({m_die->w});
    tim.annotate_delay_tree(tree.get(), DAT_SLOW_MODEL);
    ZORD_DELAY const slow = tim.get_delay_for_single_fanout_delay_tree(tree.get());
    tim.annotate_delay_tree(tree.get(), DAT_FAST_MODEL);
    ZORD_DELAY const fast = tim.get_delay_for_single_fanout_delay_tree(tree.get());
    EXPECT_EQ(tim.get_num_fdi_paths_sampled(), 2);
    EXPECT_GT(slow.rise_delay, 0.0f);
    EXPECT_FLOAT_EQ(fast.rise_delay,
                    static_cast<float>(slow.rise_delay * TIM_CHARACTERISATION::get_fast_model_factor()));

    ZORD_TIM_INTERFACE& single = make(50, false);
    auto const other = chain({m_die->w});
    EXPECT_FATAL(single.annotate_delay_tree(other.get(), DAT_FAST_MODEL),
                 "tapi_i != m_tapi_advanced_spice_rc_container.end()");
}

TEST_F(TimInterface, ItsEnginesAreBookedToTheDelayLibraryAndGivenBack) {
    m_die = std::make_unique<SMALL_DIE>(50, 4);
    std::uint64_t const before = MEM_MANAGER::current_memory("ZORD_FDI");
    // The interface itself is booked to whoever makes it; its two engines to the library that makes them.
    auto tim = std::make_unique<ZORD_TIM_INTERFACE>(DMGR_UTILITY::get_current_device(), true);
    EXPECT_GE(MEM_MANAGER::current_memory("ZORD_FDI"), before + 2 * sizeof(TAPI_ADVANCED_SPICE_RC));
    tim.reset();
    EXPECT_EQ(MEM_MANAGER::current_memory("ZORD_FDI"), before);
}

/// The capacitance engines, whoever asked for them (an engine, or the delay information's node rc), live
/// until the interface goes, which frees every one of them.
TEST_F(TimInterface, GoingItFreesTheCapacitanceEngines) {
    make(50);
    NLSPC_ENGINE::get_nlspc_engine(DAT_SLOW_MODEL);
    NLSPC_ENGINE::get_nlspc_engine(DAT_FAST_MODEL);
    EXPECT_NE(NLSPC_ENGINE_READER::find_nlspc_engine(DAT_SLOW_MODEL), nullptr);
    EXPECT_NE(NLSPC_ENGINE_READER::find_nlspc_engine(DAT_FAST_MODEL), nullptr);
    m_tim.reset();
    EXPECT_EQ(NLSPC_ENGINE_READER::find_nlspc_engine(DAT_SLOW_MODEL), nullptr);
    EXPECT_EQ(NLSPC_ENGINE_READER::find_nlspc_engine(DAT_FAST_MODEL), nullptr);
}

TEST_F(TimInterface, RefusesArchitecturesAndRequestsItCannotServe) {
    EXPECT_FATAL(
        {
            DEV_FAMILY_INFO_MGR_BODY::get_instance()->get_desc_of(DEV_FAMILY_ENUM{50})->base_family_id =
                DEV_FAMILY_ENUM{56};
            make(50);
        },
        "Unsupported architecture.");
    EXPECT_FATAL(
        {
            DEV_FAMILY_INFO_MGR_BODY::get_instance()->get_desc_of(DEV_FAMILY_ENUM{50})->base_family_id =
                DEV_FAMILY_ENUM{3};
            make(50);
        },
        "unsupported architecture");
    // Base family 56 is timed for internal families 53 and 40 only.
    for (int const member : {53, 40}) {
        SCOPED_TRACE(member);
        DEV_FAMILY_ENUM& base =
            DEV_FAMILY_INFO_MGR_BODY::get_instance()->get_desc_of(DEV_FAMILY_ENUM{member})->base_family_id;
        DEV_FAMILY_ENUM const kept = base;
        base = DEV_FAMILY_ENUM{56};
        make(member);
        EXPECT_EQ(m_tim->get_num_fdi_paths_sampled(), 0);
        m_tim.reset();
        base = kept;
    }
    ZORD_TIM_INTERFACE& tim = make(50);
    EXPECT_FATAL(tim.set_all_power_tiles_to_pwr_setting(CDB_PWR_TILE_SETTING_ENUM{2}),
                 "tile_setting >= 0 && tile_setting < CDB_PWR_TILE_SETTING_MAX");
    EXPECT_FATAL(tim.stop_load_dumping(), "m_load_dumping_stream != NULL");
    TEMPORARY_FOLDER folder;
    EXPECT_FATAL(
        {
            tim.start_load_dumping("loads.sp");
            tim.start_load_dumping("loads.sp");
        },
        "m_load_dumping_stream == NULL");
}

TEST_F(TimInterface, LoadDumpingWritesEachAnnotatedStage) {
    ZORD_TIM_INTERFACE& tim = make(50);
    TEMPORARY_FOLDER folder;
    tim.start_load_dumping("loads.sp");
    auto const tree = chain({m_die->w});
    tim.annotate_delay_tree(tree.get(), DAT_SLOW_MODEL);
    tim.stop_load_dumping();
    std::string const dump = read_file("loads.sp");
    EXPECT_NE(dump.find("* stage of gid " + std::to_string(m_die->w)), std::string::npos) << dump;
    EXPECT_NE(dump.find(".end\n"), std::string::npos);
}

TEST_F(TimInterface, RepairGivesUntimedNodesTheirParentsDelayPlusATenthOfANanosecond) {
    ZORD_TIM_INTERFACE& tim = make(50);
    auto const tree = chain({m_die->w, m_die->locals[0], m_die->locals[1]});
    // Root, W and local 0 untimed; local 1 timed; the sink below it untimed.
    s_tim_delay_tree_node* const root = tree.get();
    s_tim_delay_tree_node* const first = root->children[0];
    s_tim_delay_tree_node* const second = first->children[0];
    s_tim_delay_tree_node* const third = second->children[0];
    third->delay[0] = 5e-10f;
    third->delay[1] = 6e-10f;
    tim.fix_up_vpr_delay_tree(root);
    EXPECT_EQ(root->delay[0], 0.0f);
    EXPECT_EQ(first->delay[0], 1e-10f);
    EXPECT_EQ(second->delay[1], 1e-10f + 1e-10f);
    EXPECT_EQ(third->delay[0], 5e-10f);
    EXPECT_EQ(third->children[0]->delay[1], 6e-10f + 1e-10f);
}

TEST_F(TimInterface, AnnotationRepairsOnlyOnBaseFamilyFiftyAndOnlyUnlessSwitchedOff) {
    struct CASE {
        char const* name;
        int family;
        char const* switch_off;
        bool repaired;
    } const cases[] = {
        {"family 50", 50, "", true},
        {"family 50, switched off", 50, "on", false},
        {"family 6", 6, "", false},
    };
    for (CASE const& each : cases) {
        SCOPED_TRACE(each.name);
        cfg_set_value("do_not_fix_up_vpr_delay_tree", each.switch_off);
        ZORD_TIM_INTERFACE& tim = make(each.family);
        auto const tree = chain({m_die->w});
        // An extra leaf that is no element of the die stays untimed by the engine.
        s_tim_delay_tree_node* const sink = tree.get()->children[0]->children[0];
        tim.connect_delay_tree_nodes(sink, tim.create_node(m_die->cells[0], type(LUT)));
        tim.annotate_delay_tree(tree.get(), DAT_SLOW_MODEL);
        float const leaf = sink->children[0]->delay[0];
        if (each.repaired)
            EXPECT_FLOAT_EQ(leaf, sink->delay[0] + 1e-10f);
        else
            EXPECT_EQ(leaf, ZORD_DELAY::ILLEGAL_DELAY);
    }
    cfg_set_value("do_not_fix_up_vpr_delay_tree", "");
}

TEST_F(TimInterface, AleNumbersDivideBySubLocationsPerAle) {
    EXPECT_EQ(make(50, false, 4).get_ale_number_from_sub_loc(7), 1);
    EXPECT_TRUE(m_tim->use_alm());
    EXPECT_EQ(m_tim->get_fastest_lut_input_port(), iport(17));
    EXPECT_EQ(make(50, false, 0).get_ale_number_from_sub_loc(7), 7);
    EXPECT_FALSE(m_tim->use_alm());
    EXPECT_EQ(m_tim->get_fastest_lut_input_port(), iport(15));
    EXPECT_FATAL(make(6).get_ale_number_from_sub_loc(7), "m_arch_use_z_coordinates");
    // A device claiming no sub-locations per ALE would divide by zero.
    EXPECT_FATAL(
        {
            make(50);
            DMGR_UTILITY::get_current_device()->get_basic_info()->get_body()->set_int_data(
                DEV_BASIC_INFO_INT_SUB_LOCATIONS_PER_GROUP, 0);
            m_tim->get_ale_number_from_sub_loc(7);
        },
        "sub-locations per ALE != 0");
}

TEST_F(TimInterface, APathBecomesSourceCellPathSinkCell) {
    ZORD_TIM_INTERFACE& tim = make(50);
    auto const tree = chain({m_die->w});
    s_tim_delay_tree_node const* const root = tree.get();
    ASSERT_EQ(root->num_children, 1u);
    s_tim_delay_tree_node const* const wire = root->children[0];
    ASSERT_EQ(wire->num_children, 1u);
    s_tim_delay_tree_node const* const sink = wire->children[0];
    // In the LAB at (2, 1): the first register of implementation 390 sources through port 10 and the first
    // LUT sinks through the fastest LUT input.
    EXPECT_EQ(root->gid, m_die->cells[1]);
    EXPECT_EQ(root->element, type(REG));
    EXPECT_EQ(root->oport_type, DB_MAX_OUTPUT_PORT_TYPE);
    EXPECT_EQ(wire->oport_type, DB_OUTPUT_PORT_TYPE{10});
    EXPECT_EQ(sink->gid, m_die->cells[0]);
    EXPECT_EQ(sink->iport_type, iport(17));
    EXPECT_EQ(tim.get_num_res_in_tree(root), 1);

    tim.annotate_delay_tree(tree.get(), DAT_SLOW_MODEL);
    ZORD_DELAY const first = tim.get_delay_for_nth_re(tree.get(), 1, false);
    EXPECT_EQ(first, tim.get_delay_to_reach_re(sink));
    EXPECT_EQ(first, tim.get_delay_for_single_fanout_delay_tree(root));
    EXPECT_FATAL(tim.get_node_for_nth_re(tree.get(), 0), "n >= 1");
    EXPECT_FATAL(tim.get_node_for_nth_re(tree.get(), 2), "curr->num_children == 1");
}

TEST_F(TimInterface, BranchesAndExtraSinksAddLoadAndCountTheirElements) {
    ZORD_TIM_INTERFACE& tim = make(50);
    auto const tree = chain({m_die->w, m_die->locals[0]});
    tim.annotate_delay_tree(tree.get(), DAT_SLOW_MODEL);
    ZORD_DELAY const alone = tim.get_delay_for_nth_re(tree.get(), 1, false);

    tim.add_fanout_to_nth_tree_node(tree.get(), 1, {m_die->locals[1], m_die->locals[2]});
    EXPECT_EQ(tim.get_num_res_in_tree(tree.get()), 4);
    tim.annotate_delay_tree(tree.get(), DAT_SLOW_MODEL);
    ZORD_DELAY const branched = tim.get_delay_for_nth_re(tree.get(), 1, false);
    EXPECT_GT(branched.rise_delay, alone.rise_delay);
    EXPECT_GT(branched.fall_delay, alone.fall_delay);

    auto const single = chain({m_die->locals[0]});
    ASSERT_TRUE(tim.add_extra_sink(single.get()));
    s_tim_delay_tree_node const* const sink_parent = single.get()->children[0];
    ASSERT_EQ(sink_parent->num_children, 2u);
    EXPECT_NE(sink_parent->children[1]->gid, sink_parent->children[0]->gid);
    EXPECT_EQ(sink_parent->children[1]->iport_type, sink_parent->children[0]->iport_type);
    // Every LUT of the LAB sinks once; then no subblock is left.
    EXPECT_TRUE(tim.add_extra_sink(single.get()));
    EXPECT_FALSE(tim.add_extra_sink(single.get()));
    EXPECT_EQ(sink_parent->num_children, 3u);
}

TEST_F(TimInterface, AnElementsDelayIsItsOwnStepWithRoundingNoiseCleared) {
    ZORD_TIM_INTERFACE& tim = make(50);
    auto const tree = chain({m_die->w, m_die->locals[0], m_die->locals[1]});
    s_tim_delay_tree_node* const first = tree.get()->children[0];
    s_tim_delay_tree_node* const second = first->children[0];
    s_tim_delay_tree_node* const third = second->children[0];
    tree.get()->delay[0] = tree.get()->delay[1] = 0.0f;
    first->delay[0] = first->delay[1] = 1e-10f;
    second->delay[0] = second->delay[1] = 1e-9f + 5e-15f;
    third->delay[0] = 1e-9f;
    third->delay[1] = 1e-9f + 5e-15f - 2e-14f;
    EXPECT_EQ(tim.get_delay_for_re(first, false), ZORD_DELAY(second->delay[0], second->delay[1]));
    ZORD_DELAY const step = tim.get_delay_for_re(second, false);
    EXPECT_EQ(step.rise_delay, 0.0f);
    EXPECT_FLOAT_EQ(step.fall_delay, third->delay[1] - second->delay[1]);
    EXPECT_LT(step.fall_delay, 0.0f);
    EXPECT_EQ(tim.get_delay_for_re(second, true), ZORD_DELAY(third->delay[0], third->delay[1]));
}

TEST_F(TimInterface, ATreeIsPrintedFromItsSourceCellDownToItsSinkCell) {
    ZORD_TIM_INTERFACE& tim = make(50);
    auto const tree = chain({m_die->w});
    s_tim_delay_tree_node* const root = tree.get();
    s_tim_delay_tree_node* const wire = root->children[0];
    s_tim_delay_tree_node* const sink = wire->children[0];
    // Arrival times planted by hand; a wire's printed delay is the arrival at what it drives.
    root->delay[0] = root->delay[1] = 0.0f;
    wire->delay[0] = wire->delay[1] = 1e-10f;
    sink->delay[0] = 4e-10f;
    sink->delay[1] = 3e-10f;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::tmpfile(), &std::fclose);
    ASSERT_NE(file, nullptr);
    tim.print_delay_tree(root, file.get());
    tim.print_delay_tree(nullptr, file.get());
    std::rewind(file.get());
    std::string printed;
    for (int c; (c = std::fgetc(file.get())) != EOF;)
        printed += static_cast<char>(c);
    EXPECT_EQ(printed, "child source (gid = " + std::to_string(root->gid) +
                           ") with 1 children.\n"
                           "Child 0: gid " +
                           std::to_string(m_die->w) + " delay [4e-10/3e-10] type " +
                           dstr_get_debug_string(type(WIRE)) +
                           " at (0, 1) with 1 children\n"
                           "Child 0: child sink (gid = " +
                           std::to_string(sink->gid) + ")\n");
}

TEST_F(TimInterface, LocalInputMuxAliasesAndAlternativePorts) {
    ZORD_TIM_INTERFACE& old_path = make(6);
    struct CASE {
        int sub_loc;
        int port;
        char const* alias;
    } const cases[] = {{8, 16, "8_E0"}, {6, 17, "6_F1"}, {3, 14, "3_C"}, {3, 15, "3_D"}, {5, 12, ""}};
    for (CASE const& each : cases)
        EXPECT_EQ(old_path.infer_leim_alias(each.sub_loc, iport(each.port)), each.alias) << each.sub_loc;
    EXPECT_FATAL(old_path.infer_leim_alias(3, iport(16)), "(block_sub_loc % 2) == 0");
    EXPECT_EQ(old_path.get_alternative_input_port(iport(14)), iport(15));
    EXPECT_EQ(old_path.get_alternative_input_port(iport(17)), iport(16));
    EXPECT_EQ(old_path.get_alternative_input_port(iport(20)), iport(20));
    // The new path construction numbers aliases by ALE.
    EXPECT_EQ(make(50).infer_leim_alias(8, iport(16)), "2_E0");
}

TEST_F(TimInterface, ASinkFedByALineMovesToAPortTheLineReaches) {
    ZORD_TIM_INTERFACE& tim = make(50);
    unsigned const far_lut = m_die->cells[5];
    struct CASE {
        unsigned line;
        int port;
        int expected;
    } const cases[] = {
        // The line reaches the LUT's ports 16 and 20; port 17, which it reaches too, is the LAB's, not the
        // LUT's, so a LUT on port 17 moves to its alternative 16.
        {m_die->far_line, 17, 16},
        {m_die->far_line, 16, 16},
        {m_die->far_line, 20, 20},
        {m_die->far_line, 15, 16},
        // A line that reaches the LUT's ports 14 and 16: a LUT on port 17 moves to its alternative 16, not to
        // the lowest port reached; one on 15 to its alternative 14; one on 20, whose alternative is itself,
        // to
        // the lowest port, 14.
        {m_die->low_line, 17, 16},
        {m_die->low_line, 15, 14},
        {m_die->low_line, 20, 14},
        {m_die->low_line, 16, 16},
        {m_die->low_line, 14, 14},
        // A line that reaches no port but a local input mux: port 16 would be "0_E0", its alternative 17 is
        // "0_F0", which the line reaches; port 14 ("0_C") has an alternative that the line misses too.
        {m_die->mux_line, 16, 17},
        {m_die->mux_line, 17, 17},
        {m_die->mux_line, 14, 14},
        // A line that reaches the muxes of both a port and its alternative leaves the sink on its port.
        {m_die->both_line, 16, 16},
        {m_die->both_line, 17, 17},
        {m_die->both_line, 15, 15},
    };
    for (CASE const& each : cases) {
        SCOPED_TRACE(testing::Message() << "line " << each.line << ", port " << each.port);
        s_tim_delay_tree_node* const line = tim.create_node(each.line, DEV_ELEMENT_MAX);
        s_tim_delay_tree_node* const sink = tim.create_node(far_lut, type(LUT));
        sink->iport_type = iport(each.port);
        tim.update_input_port_for_connection_using_lab_line(line, sink);
        EXPECT_EQ(sink->iport_type, iport(each.expected));
        tim.release_nodes_in_tree(line);
        tim.release_nodes_in_tree(sink);
    }
}

TEST_F(TimInterface, OnFamilyFiftyASinkLinesDriverPositionPicksTheSinksSubLocation) {
    struct CASE {
        int driver_position;
        int expected_z;
    } const cases[] = {{0, 4}, {20, 0}, {40, 4}};
    // The wish is 39 - s or s - 20; no LUT has that z / 2, so the last match (z 4) serves, except for s = 20
    // (wish 0, the LUT at z 0).
    for (CASE const& each : cases) {
        SCOPED_TRACE(each.driver_position);
        make(50);
        ZORD_DIE_BUILDER(m_die->die, 8, 4).set_driver_positions(m_die->lab_line, {each.driver_position});
        auto const tree = chain({m_die->lab_line});
        s_tim_delay_tree_node const* const sink = tree.get()->children[0]->children[0];
        EXPECT_EQ(m_die->die->get_place_info()->get_place_block(sink->gid)->get_z(), each.expected_z);
    }
    // Driver position 19 of 40 gives s = 19 and the wish 39 - 19 = 20: of two LUTs added at z 20 and 22,
    // the one at z 20, though the one at z 22 comes last.
    m_tim.reset();
    m_die = std::make_unique<SMALL_DIE>(50);
    {
        ZORD_DIE_BUILDER build(m_die->die, 8, 4);
        for (int z : {20, 22})
            build.add_block(type(LUT), 2, 1, z, m_die->lab, {}, z);
        build.set_driver_positions(m_die->lab_line, {19});
    }
    m_tim = std::make_unique<ZORD_TIM_INTERFACE>(DMGR_UTILITY::get_current_device(), false);
    {
        auto const tree = chain({m_die->lab_line});
        s_tim_delay_tree_node const* const sink = tree.get()->children[0]->children[0];
        EXPECT_EQ(m_die->die->get_place_info()->get_place_block(sink->gid)->get_z(), 20);
    }
    ZORD_TIM_INTERFACE& tim = make(50);
    ZORD_DIE_BUILDER(m_die->die, 8, 4).set_timing_node(m_die->lab_line, 0.0f, 1.0f, 0.1f, {driver(3)});
    EXPECT_FATAL(tim.build_delay_tree({m_die->lab_line}), "sink line length != 0");
}

TEST_F(TimInterface, ConnectingAChildThatHasAParentIsFatal) {
    ZORD_TIM_INTERFACE& tim = make(50);
    auto const tree = chain({m_die->w});
    EXPECT_FATAL(tim.connect_delay_tree_nodes(tree.get(), tree.get()->children[0]),
                 "child_node->u.parent == NULL");
}

TEST_F(TimInterface, SubLocationMatchingPicksTheCellOfTheLocalLinesAle) {
    make(50);
    struct CASE {
        int local;
        unsigned source;
        unsigned sink;
    } const cases[] = {
        // Local line i asks for sub-location 2i: the first register whose z / 2 is i, else the last. On
        // family 50 the sink follows the line's driver position instead: at 0 it asks for 39, which no LUT
        // has, so the last LUT serves.
        {0, m_die->cells[1], m_die->cells[4]},
        {1, m_die->cells[3], m_die->cells[4]},
        {2, m_die->cells[3], m_die->cells[4]},
    };
    for (CASE const& each : cases) {
        SCOPED_TRACE(each.local);
        auto const tree = chain({m_die->locals[each.local]});
        EXPECT_EQ(tree.get()->gid, each.source);
        EXPECT_EQ(tree.get()->children[0]->children[0]->gid, each.sink);
    }
}

TEST_F(TimInterface, WithoutZTheImplementationsSubblocksServeAndAnOverrideLastsItsScope) {
    ZORD_TIM_INTERFACE& tim = make(6);
    ZORD_TIM_INTERFACE::BLOCK_TYPE_PREFERENCES const* const lab = tim.get_block_type_preferences(type(LAB));
    ASSERT_NE(lab, nullptr);
    ASSERT_EQ(lab->m_src_subblk_lookup_map.size(), 1u);
    EXPECT_EQ(lab->m_src_subblk_lookup_map.begin()->second->get_element_enum(), type(509));
    EXPECT_EQ(lab->m_sink_subblk_lookup_map.begin()->second->get_sub_location(), 0);
    EXPECT_EQ(chain({m_die->w}).get()->gid, m_die->cells[1]);
    auto const ports_of = [&](int element) {
        ZORD_TIM_INTERFACE::BLOCK_TYPE_PREFERENCES const* const record =
            tim.get_block_type_preferences(type(element));
        return std::pair(static_cast<int>(record->m_preferred_oport_type),
                         static_cast<int>(record->m_preferred_iport_type));
    };
    std::pair<int, int> const register_ports = ports_of(509);
    {
        ZORD_TIM_INTERFACE::PREFERENCE_OVERRIDE special(&tim);
        special.set_subblock_types(type(LAB), {type(LUT), 0}, {type(LUT), 0});
        EXPECT_EQ(chain({m_die->w}).get()->gid, m_die->cells[0]);
        special.set_port_types(type(509), DB_OUTPUT_PORT_TYPE{9}, iport(17));
        EXPECT_EQ(ports_of(509), std::pair(9, 17));
    }
    EXPECT_EQ(chain({m_die->w}).get()->gid, m_die->cells[1]);
    EXPECT_EQ(ports_of(509), register_ports);
    EXPECT_NE(register_ports, std::pair(9, 17));

    tim.set_preferred_port_types(type(1700), DB_OUTPUT_PORT_TYPE{3}, iport(4));
    EXPECT_FATAL(tim.set_preferred_port_types_override(type(1700), DB_OUTPUT_PORT_TYPE{3}, iport(4)),
                 "blk_type_index >= 0 && blk_type_index < (int)m_block_type_preferences.size()");
    EXPECT_FATAL(tim.set_preferred_src_blk_type_for_dev_element(type(69), type(50)),
                 "m_preferred_src_blk_type_for_dev_element[elem] == DEV_ELEMENT_MAX");
    EXPECT_EQ(tim.get_preferred_src_blk_type(type(751)), type(692));
}

TEST_F(TimInterface, WithoutZASubblockAtAnOffsetIsFoundThatFarAlongEachAxis) {
    // Family 6: a third LAB at (6, 2) of an implementation whose LUT stands one row up, at sub-location 0,
    // and whose register one column across, at sub-location 1. Its cells are then the register at (7, 2)
    // and the LUT at (6, 3). Each place that the offsets would reach if swapped, or without one of them,
    // holds a cell of its own, so a wrong place gives a wrong cell.
    m_die = std::make_unique<SMALL_DIE>(6);
    ZORD_DIE_BUILDER build(m_die->die, 8, 4);
    build.add_physical_implementation(type(LAB), 1,
                                      {{type(LUT), 0, 0, 1, 0}, {type(509), REG_IMPL, 1, 0, 1}});
    unsigned const lab = build.add_block(type(LAB), 6, 2, 0, ILLEGAL, {}, -1, 1);
    unsigned const register_cell = build.add_block(type(509), 7, 2, 1, ILLEGAL, {}, -1, REG_IMPL);
    unsigned const lut_cell = build.add_block(type(LUT), 6, 3, 0);
    struct DECOY {
        int x, y, sub_location;
        bool in_lab;
    } const decoys[] = {
        {6, 3, 1, false}, // the register, its offsets swapped
        {7, 2, 0, false}, // the LUT, its offsets swapped
        {6, 2, 1, true},  // the register without its x offset
        {6, 2, 0, true},  // the LUT without its y offset
    };
    for (DECOY const& decoy : decoys)
        build.add_block(type(decoy.sub_location ? 509 : LUT), decoy.x, decoy.y, decoy.sub_location,
                        decoy.in_lab ? lab : ILLEGAL);
    unsigned const wire = build.add_route_element(type(WIRE), 6, 2);
    build.set_timing_node(wire, 40.0f, 1.0f, 0.1f, {driver(7)});
    m_tim = std::make_unique<ZORD_TIM_INTERFACE>(DMGR_UTILITY::get_current_device(), false);

    // The wire has no direction, so the LAB at its own coordinate serves both ends.
    auto const tree = chain({wire});
    EXPECT_EQ(tree.get()->gid, register_cell);
    EXPECT_EQ(tree.get()->children[0]->children[0]->gid, lut_cell);
}

TEST_F(TimInterface, CompatibilityFollowsTheMultiPurposeRows) {
    ZORD_TIM_INTERFACE& tim = make(50);
    DEV_BASIC_INFO_BODY* const basic = DMGR_UTILITY::get_current_device()->get_basic_info()->get_body();
    auto* const desc = new DEV_ELEMENT_DESC_BODY;
    desc->set_int_data(DEV_ELEMENT_DESC_INT_ELEMENT_TYPE, 600);
    desc->set_bool_data(DEV_ELEMENT_DESC_BOOL_IS_MULTI_PURPOSE, true);
    desc->set_2d_int_data(DEV_ELEMENT_DESC_2D_INT_MULTI_PURPOSE_TYPES, DEV_2D_INT_ARRAY{{LUT, 0}, {509, 0}});
    basic->add_element(new DEV_ELEMENT_DESC(desc));
    struct CASE {
        char const* name;
        int element;
        std::vector<ZORD_TIM_INTERFACE::ELEMENT_AND_IMPL> candidates;
        bool compatible;
        int matched;
    } const cases[] = {
        {"a plain element meets itself", LUT, {{type(7), 0}, {type(LUT), 0}}, true, LUT},
        {"a plain element meets nothing else", LUT, {{type(509), 0}}, false, 0},
        {"a row of any implementation", 600, {{type(509), 0}}, true, 509},
        {"a row of implementation 0 is not 3", 600, {{type(509), 3}}, false, 0},
        {"an element without descriptor is not multi-purpose", 1700, {{type(LUT), 0}}, false, 0},
        {"nor is one past the described range", DEV_ELEMENT_GENERIC, {{type(LUT), 0}}, false, 0},
        {"a candidate without descriptor is skipped", LUT, {{type(1701), 0}, {type(LUT), 0}}, true, LUT},
    };
    for (CASE const& each : cases) {
        SCOPED_TRACE(each.name);
        DEV_ELEMENT_ENUM matched = DEV_ELEMENT_INVALID;
        EXPECT_EQ(tim.elements_are_compatible(type(each.element), each.candidates, matched), each.compatible);
        EXPECT_EQ(matched, each.compatible ? type(each.matched) : DEV_ELEMENT_INVALID);
    }
    EXPECT_FATAL(
        {
            DEV_ELEMENT_ENUM matched = DEV_ELEMENT_INVALID;
            tim.elements_are_compatible(type(LUT), {{type(600), 0}}, matched);
        },
        "!(desc->is_valid_bool_enum(DEV_ELEMENT_DESC_BOOL_IS_MULTI_PURPOSE)");
}

TEST_F(TimInterface, TheBestBlockIsTheFirstAcceptableOfTheHighestPriority) {
    for (int family : {50, 6}) {
        SCOPED_TRACE(family);
        ZORD_TIM_INTERFACE& tim = make(family);
        auto const best = [&](int x, int y) { return tim.get_best_block_info_at_coord({x, y}); };
        EXPECT_EQ(best(2, 1), ZORD_TIM_INTERFACE::BLOCK_INFO(type(LAB), family == 50 ? 0 : -1));
        // Subblocks have no priority.
        EXPECT_EQ(best(3, 1).second, ZORD_TIM_INTERFACE::BAD_SUBLOCATION);
        EXPECT_EQ(tim.get_last_resort_cell_gid(), m_die->cells[1]);
    }
}

TEST_F(TimInterface, ACompositeBlockWithoutSubblockPreferencesIsNoCell) {
    for (int family : {50, 6}) {
        SCOPED_TRACE(family);
        m_tim.reset();
        m_die = std::make_unique<SMALL_DIE>(family);
        // Type 289 ranks above the LAB, but no row gives it subblocks.
        ZORD_DIE_BUILDER build(m_die->die, 8, 4);
        build.add_block_type(type(289));
        build.add_physical_implementation(type(289), 0, {{type(LUT), 0, 0, 0, 0}});
        unsigned const block = build.add_block(type(289), 2, 1, 7, ILLEGAL, {}, family == 50 ? 7 : -1);
        build.add_block(type(LUT), 2, 1, 8, block, {}, family == 50 ? 8 : -1);
        m_tim = std::make_unique<ZORD_TIM_INTERFACE>(DMGR_UTILITY::get_current_device(), false);
        EXPECT_EQ(m_tim->get_best_block_info_at_coord({2, 1}).first, type(LAB));
    }
}

TEST_F(TimInterface, ABlockOfType163OutranksTheLabAndSourcesButNeverSinks) {
    // Family 6 gives type 163 ports of its own, so it stands as a plain block beside the second LAB.
    m_die = std::make_unique<SMALL_DIE>(6);
    ZORD_DIE_BUILDER build(m_die->die, 8, 4);
    build.add_block_type(type(163));
    build.add_block(type(163), 5, 1, 7, ILLEGAL, {}, -1);
    m_tim = std::make_unique<ZORD_TIM_INTERFACE>(DMGR_UTILITY::get_current_device(), false);
    EXPECT_EQ(m_tim->get_best_block_info_at_coord({5, 1}), ZORD_TIM_INTERFACE::BLOCK_INFO(type(163), -1));
    EXPECT_EQ(m_tim->get_best_block_info_at_coord({2, 1}), ZORD_TIM_INTERFACE::BLOCK_INFO(type(LAB), -1));

    // The LAB line at (5, 1) has no direction: its own coordinate serves, for a source as the 163 block
    // and for a sink as no block at all.
    s_tim_delay_tree_node* const node = m_tim->create_node(m_die->far_line, DEV_ELEMENT_MAX);
    for (bool const source : {true, false}) {
        SCOPED_TRACE(source);
        ZORD_TIM_INTERFACE::POSITION pos;
        ZORD_TIM_INTERFACE::BLOCK_INFO info;
        m_tim->find_best_cell_coordinates(node, source, pos, info);
        EXPECT_EQ(pos, ZORD_TIM_INTERFACE::POSITION(5, 1));
        EXPECT_EQ(info, ZORD_TIM_INTERFACE::BLOCK_INFO(type(163),
                                                       source ? -1 : ZORD_TIM_INTERFACE::BAD_SUBLOCATION));
    }
    m_tim->release_nodes_in_tree(node);
}

TEST_F(TimInterface, AWireWalksToTheFirstColumnWithABlockOrFallsBackToTheLastResortCell) {
    ZORD_TIM_INTERFACE& tim = make(50);
    ZORD_DIE_BUILDER build(m_die->die, 8, 4);
    unsigned const short_wire = build.add_route_element(type(WIRE), 0, 1);
    build.set_direction(short_wire, 1);
    build.set_length(short_wire, 2);
    unsigned const vertical = build.add_route_element(type(WIRE), 5, 0);
    build.set_direction(vertical, 3);
    build.set_length(vertical, 2);
    struct CASE {
        char const* name;
        unsigned wire;
        ZORD_TIM_INTERFACE::POSITION position;
    } const cases[] = {
        {"along x to column 2", m_die->w, {2, 1}},
        {"along x, short of the LAB", short_wire, {-1, -1}},
        {"along y to row 1", vertical, {5, 1}},
    };
    for (CASE const& each : cases) {
        SCOPED_TRACE(each.name);
        s_tim_delay_tree_node* const node = tim.create_node(each.wire, DEV_ELEMENT_MAX);
        ZORD_TIM_INTERFACE::POSITION pos;
        ZORD_TIM_INTERFACE::BLOCK_INFO info;
        tim.find_best_cell_coordinates(node, false, pos, info);
        EXPECT_EQ(pos, each.position);
        if (each.position.first < 0) {
            EXPECT_EQ(info.second, ZORD_TIM_INTERFACE::BAD_SUBLOCATION);
            s_tim_delay_tree_node* const cell = tim.create_best_cell_node(node, true, false, -1);
            EXPECT_EQ(cell->gid, tim.get_last_resort_cell_gid());
            tim.release_nodes_in_tree(cell);
        }
        tim.release_nodes_in_tree(node);
    }
}

TEST_F(TimInterface, ASourceTakesItsTypesPreferredBlockAndAnEmptyCoordinateTheBlockThatCoversIt) {
    // Routing-element type 69 prefers blocks of type 50 as its source. On family 6: a type-50 block beside
    // the second LAB at (5, 1), and one anchored at (6, 2) that also covers (4, 1).
    m_die = std::make_unique<SMALL_DIE>(6);
    ZORD_DIE_BUILDER build(m_die->die, 8, 4);
    build.add_block_type(type(50));
    build.add_block(type(50), 5, 1, 7, ILLEGAL, {}, -1);
    unsigned const covering = build.add_block(type(50), 6, 2, 0, ILLEGAL, {}, -1);
    build.add_block_overlap(covering, 4, 1);
    unsigned const beside_lab = build.add_route_element(type(69), 5, 1);
    unsigned const covered = build.add_route_element(type(69), 4, 1);
    unsigned const alone = build.add_route_element(type(69), 7, 3);
    m_tim = std::make_unique<ZORD_TIM_INTERFACE>(DMGR_UTILITY::get_current_device(), false);
    // Both rank alike, so the LAB, listed first, is the coordinate's best block.
    ASSERT_EQ(m_tim->get_best_block_info_at_coord({5, 1}), ZORD_TIM_INTERFACE::BLOCK_INFO(type(LAB), -1));

    using POSITION = ZORD_TIM_INTERFACE::POSITION;
    using INFO = ZORD_TIM_INTERFACE::BLOCK_INFO;
    INFO const none(DEV_ELEMENT_MAX, ZORD_TIM_INTERFACE::BAD_SUBLOCATION);
    struct CASE {
        char const* name;
        unsigned gid;
        bool source;
        POSITION position;
        INFO info;
    };
    CASE const cases[] = {
        {"a source beside the LAB takes the preferred block", beside_lab, true, {5, 1}, {type(50), -1}},
        {"a sink there takes the best block", beside_lab, false, {5, 1}, {type(LAB), -1}},
        {"a source finds the preferred block among the coverings", covered, true, {6, 2}, {type(50), -1}},
        {"a sink moves to the anchor of the covering block", covered, false, {6, 2}, {type(50), -1}},
        {"nothing at or over the coordinate", alone, false, {-1, -1}, none},
    };
    for (CASE const& c : cases) {
        SCOPED_TRACE(c.name);
        s_tim_delay_tree_node* const node = m_tim->create_node(c.gid, DEV_ELEMENT_MAX);
        POSITION pos;
        INFO info;
        m_tim->find_best_cell_coordinates(node, c.source, pos, info);
        EXPECT_EQ(pos, c.position);
        EXPECT_EQ(info, c.info);
        m_tim->release_nodes_in_tree(node);
    }
    EXPECT_EQ(m_tim->get_position_of_overlapped_block_if_exists({4, 1}, -1), POSITION(6, 2));
    // A block placed at the coordinate itself is its own answer; a covering block of another z is none.
    EXPECT_EQ(m_tim->get_position_of_overlapped_block_if_exists({5, 1}, 7), POSITION(5, 1));
    EXPECT_EQ(m_tim->get_position_of_overlapped_block_if_exists({4, 1}, 3), POSITION(-1, -1));
}

TEST_F(TimInterface, ASourceOfType752Or753StandsTwoRowsLowerOnTheFamiliesThatLowerIt) {
    // Elements without direction at (2, 3), two rows above the first LAB at (2, 1), whose coordinate's best
    // block is that LAB at z 0 on family 50. Nothing stands at or over (2, 3) itself. (Family 7, the other
    // family that lowers, has no base family in the sample catalogue, so no timing interface serves it.)
    using POSITION = ZORD_TIM_INTERFACE::POSITION;
    using INFO = ZORD_TIM_INTERFACE::BLOCK_INFO;
    struct CASE {
        char const* name;
        int family;
        int element;
        bool source;
        POSITION position;
        int z;
    } const cases[] = {
        {"752 as a source on family 50", 50, 752, true, {2, 1}, 0},
        {"753 as a source on family 50", 50, 753, true, {2, 1}, 0},
        {"752 as a sink stays", 50, 752, false, {-1, -1}, ZORD_TIM_INTERFACE::BAD_SUBLOCATION},
        {"another type stays", 50, 751, true, {-1, -1}, ZORD_TIM_INTERFACE::BAD_SUBLOCATION},
        {"family 6 does not lower", 6, 752, true, {-1, -1}, ZORD_TIM_INTERFACE::BAD_SUBLOCATION},
    };
    for (CASE const& c : cases) {
        SCOPED_TRACE(c.name);
        m_die = std::make_unique<SMALL_DIE>(c.family);
        unsigned const gid = ZORD_DIE_BUILDER(m_die->die, 8, 4).add_route_element(type(c.element), 2, 3);
        m_tim = std::make_unique<ZORD_TIM_INTERFACE>(DMGR_UTILITY::get_current_device(), false);
        s_tim_delay_tree_node* const node = m_tim->create_node(gid, DEV_ELEMENT_MAX);
        POSITION pos;
        INFO info;
        m_tim->find_best_cell_coordinates(node, c.source, pos, info);
        EXPECT_EQ(pos, c.position);
        EXPECT_EQ(info.second, c.z);
        if (c.z != ZORD_TIM_INTERFACE::BAD_SUBLOCATION) {
            EXPECT_EQ(info.first, type(LAB));
        }
        m_tim->release_nodes_in_tree(node);
        m_tim.reset();
    }
}

TEST_F(TimInterface, ASourceOfType752LoweredOffTheGridIsFatal) {
    // At row 1, two rows lower is row -1. Row 2 lowers to row 0, which holds nothing: no cell, no error.
    {
        m_die = std::make_unique<SMALL_DIE>(50);
        ZORD_DIE_BUILDER build(m_die->die, 8, 4);
        unsigned const at_edge = build.add_route_element(type(752), 2, 1);
        unsigned const above_edge = build.add_route_element(type(753), 2, 2);
        m_tim = std::make_unique<ZORD_TIM_INTERFACE>(DMGR_UTILITY::get_current_device(), false);
        s_tim_delay_tree_node* const low = m_tim->create_node(above_edge, DEV_ELEMENT_MAX);
        ZORD_TIM_INTERFACE::POSITION pos;
        ZORD_TIM_INTERFACE::BLOCK_INFO info;
        m_tim->find_best_cell_coordinates(low, true, pos, info);
        EXPECT_EQ(pos, ZORD_TIM_INTERFACE::POSITION(-1, -1));
        EXPECT_EQ(info.second, ZORD_TIM_INTERFACE::BAD_SUBLOCATION);
        m_tim->release_nodes_in_tree(low);
        s_tim_delay_tree_node* const edge = m_tim->create_node(at_edge, DEV_ELEMENT_MAX);
        EXPECT_FATAL(m_tim->find_best_cell_coordinates(edge, true, pos, info), "pos.second >= 0");
        // As a sink it is not lowered.
        m_tim->find_best_cell_coordinates(edge, false, pos, info);
        EXPECT_EQ(pos, ZORD_TIM_INTERFACE::POSITION(2, 1));
        m_tim->release_nodes_in_tree(edge);
        m_tim.reset();
    }
}

TEST_F(TimInterface, WithZTheCoveringBlockMustBeOfTheElementsZ) {
    // Family 50: the first LAB, at (2, 1) with z 0, also covers (3, 1).
    m_die = std::make_unique<SMALL_DIE>(50);
    ZORD_DIE_BUILDER build(m_die->die, 8, 4);
    build.add_block_overlap(m_die->lab, 3, 1);
    m_tim = std::make_unique<ZORD_TIM_INTERFACE>(DMGR_UTILITY::get_current_device(), false);
    using POSITION = ZORD_TIM_INTERFACE::POSITION;
    EXPECT_EQ(m_tim->get_position_of_overlapped_block_if_exists({3, 1}, 0), POSITION(2, 1));
    EXPECT_EQ(m_tim->get_position_of_overlapped_block_if_exists({3, 1}, 1), POSITION(-1, -1));
    // At the LAB's own coordinate the LAB counts, but not its subblocks, which it contains.
    EXPECT_EQ(m_tim->get_position_of_overlapped_block_if_exists({2, 1}, 0), POSITION(2, 1));
    EXPECT_EQ(m_tim->get_position_of_overlapped_block_if_exists({2, 1}, 2), POSITION(-1, -1));
    EXPECT_FATAL(m_tim->get_position_of_overlapped_block_if_exists({8, 1}, 0),
                 "pos.first >= 0 && pos.first < m_place_info->get_nx()");
}

} // namespace
