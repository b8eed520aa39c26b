// Route experiments: the recipes of the characteristic switch table as the die's wires shape them, the
// depth-first search for a route that follows a recipe, and the cache that records each search.
#include "ddb/dev/catalogue/dev_family_info_mgr_body.h"
#include "ddb/zord/cache/zord_fdi_cache.h"
#include "ddb/zord/model/zord_fitter_delay_element.h"
#include "host/timing/tapi_advanced_spice_rc.h"
#include "host/timing/tim_engine_builder.h"
#include "sample/devices/fdi_sample_die.h"
#include "tests/ddb/zord/builder/builder_fixture.h"
#include "tests/support/debug_log.h"
#include "tests/support/fatal.h"
#include "tests/support/files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using BUILDER = ZORD_FITTER_DELAY_INFO_BUILDER;

constexpr DEV_ELEMENT_ENUM LE_BUFFER = re(45);
constexpr DEV_ELEMENT_ENUM H4 = re(264);
constexpr DEV_ELEMENT_ENUM LAB_LINE = re(276);
constexpr DEV_ELEMENT_ENUM LAB = re(227);

/// The experiments that the characteristic step accepted, by name.
BUILDER::ROUTE_EXPERIMENT const* find(BUILDER& builder, std::string const& name) {
    // The returned pointer points into the builder's own list, so it holds only as long as that
    // list is left alone. A null result means the characteristic step dropped the experiment, so
    // callers assert on it before reading a field.
    for (BUILDER::ROUTE_EXPERIMENT const& exp : PROBE::experiments(builder))
        if (exp.m_name == name)
            return &exp;
    return nullptr;
}

// The names keep the order of the builder's list, so comparing the whole vector checks the order
// and the absence of further experiments as well as the names.
std::vector<std::string> names(BUILDER& builder) {
    std::vector<std::string> result;
    for (BUILDER::ROUTE_EXPERIMENT const& exp : PROBE::experiments(builder))
        result.push_back(exp.m_name);
    return result;
}

// The recipe is shaped by which node types the die holds: one node of type 267 or 268 decides the
// long line, and one node of type 510 puts a driver in front of it.
TEST(RouteExperiments, TheLongHorizontalExperimentFollowsTheDiesLongLineAndItsDriver) {
    struct CASE {
        char const* name;
        int long_line;
        bool with_driver;
        int nx;
        std::vector<int> elements;
        // The indices count positions in elements. The driver is inserted between the first H4 and
        // the long line, so the start stays at 1 while the end moves from 3 to 4.
        int start, end, dx;
        bool checks_end;
    };
    // The offset grows with the long line: 20 columns give 27 and 24 give 31, seven more in both
    // cases. The driver adds an element but no distance.
    CASE const cases[] = {
        {"length 20, no driver", 267, false, 40, {45, 264, 267, 264, 276}, 1, 3, 27, true},
        {"length 24, no driver", 268, false, 40, {45, 264, 268, 264, 276}, 1, 3, 31, true},
        {"length 24 behind its driver", 268, true, 40, {45, 264, 510, 268, 264, 276}, 1, 4, 31, true},
        // 31 columns do not fit into a die 33 wide: the route stays, the end condition goes.
        {"too wide for the die", 268, false, 33, {45, 264, 268, 264, 276}, 1, 3, 0, false},
    };
    for (CASE const& c : cases) {
        SCOPED_TRACE(c.name);
        SMALL_DIE die(DEV_FAMILY_CORVANE, c.nx, 10);
        die.add_nodes(LE_BUFFER, 1);
        die.add_nodes(H4, 1);
        die.add_nodes(re(c.long_line), 1);
        die.add_nodes(LAB_LINE, 1);
        if (c.with_driver)
            die.add_nodes(re(510), 1);
        auto builder = die.make_builder();
        builder->sample_characteristic_switch_delays();

        BUILDER::ROUTE_EXPERIMENT const* const right = find(*builder, "LONG_H right");
        // Stops here when the experiment is absent, since the checks below read through the
        // pointer.
        ASSERT_NE(right, nullptr);
        std::vector<int> elements;
        for (DEV_ELEMENT_ENUM const type : right->m_route_elements)
            elements.push_back(type);
        EXPECT_EQ(elements, c.elements);
        EXPECT_EQ(right->m_idx_start, c.start);
        EXPECT_EQ(right->m_idx_end, c.end);
        EXPECT_EQ(right->m_dx, c.dx);
        EXPECT_EQ(right->m_check_end_offset, c.checks_end);
        BUILDER::ROUTE_EXPERIMENT const* const left = find(*builder, "LONG_H left");
        ASSERT_NE(left, nullptr);
        EXPECT_EQ(left->m_route_elements, right->m_route_elements);
        // The mirrored experiment differs in sign only. In the too-wide case both offsets are 0,
        // so the comparison holds there too.
        EXPECT_EQ(left->m_dx, -c.dx);
    }
}

// The die has no vertical wires, no H8 and no type 301, so table rows that name one of them drop
// out. The rest keep their relative order. At 60 columns even the offset of 48 for two long lines
// fits.
TEST(RouteExperiments, OnlyExperimentsWhoseTypesAllExistAreRunInTableOrder) {
    SMALL_DIE die(DEV_FAMILY_CORVANE, 60, 10);
    die.add_nodes(LE_BUFFER, 1);
    die.add_nodes(H4, 1);
    die.add_nodes(re(268), 1);
    die.add_nodes(LAB_LINE, 1);
    die.add_nodes(re(510), 1);
    auto builder = die.make_builder();
    // Opened before the sampling call, because the count of failed searches below is taken from
    // the lines logged during it.
    DEBUG_LOG log("ZORD_FDI");
    builder->sample_characteristic_switch_delays();
    EXPECT_EQ(names(*builder),
              (std::vector<std::string>{"LL right", "LL left", "H4 right", "H4 left", "LONG_H right",
                                        "LONG_H left", "H4->H4 right", "H4->H4 left", "H4->H4->H4 right",
                                        "H4->H4->H4 left", "LONG_H->LONG_H"}));
    // Two marked long lines: the segment opens at the first one's driver and closes at the second line.
    BUILDER::ROUTE_EXPERIMENT const* const twice = find(*builder, "LONG_H->LONG_H");
    EXPECT_EQ(twice->m_route_elements, (MEM_VECTOR<DEV_ELEMENT_ENUM>{LE_BUFFER, H4, re(510), re(268), re(510),
                                                                     re(268), H4, LAB_LINE}));
    // Counting from 0, the elements are buffer, H4, driver, long line, driver, long line, H4, LAB
    // line. The first driver is therefore index 2 and the second long line index 5; the offset is
    // 2 * 24 = 48 columns.
    EXPECT_EQ(twice->m_idx_start, 2);
    EXPECT_EQ(twice->m_idx_end, 5);
    EXPECT_EQ(twice->m_dx, 48);
    // Family 6 forbids three switch types on every experiment route.
    for (int forbidden : {222, 211, 47})
        EXPECT_TRUE(twice->m_is_forbidden_driver_type[static_cast<std::size_t>(forbidden)]) << forbidden;
    // The flags are indexed by switch type. Type 1 is checked as well to show that the flags are
    // set one by one and not for the whole range.
    EXPECT_FALSE(twice->m_is_forbidden_driver_type[1]);
    // The die's nodes have no edges: every search fails, and the build goes on.
    EXPECT_EQ(std::count(log.lines().begin(), log.lines().end(), "... FAILED"), 11);
    // A failed search must leave no route behind, otherwise later steps would work with a path
    // that was never found.
    EXPECT_TRUE(PROBE::sampled_routes(*builder).empty());
}

TEST(RouteExperiments, EveryRowOfTheCharacteristicTableOnADieWithAllItsWires) {
    struct ROW {
        char const* name;
        std::vector<int> elements;
        // start and end bound the measured segment, whereas dx and dy are the distance from the
        // first node of the route to its last. "H4->H4->H4 right" measures elements 1 to 2 only,
        // yet its offset covers all three wires: 3 * 4 = 12 columns.
        int start, end, dx, dy;
        bool end_at_lab;
    };
    // Worked from the table with the long lines 268 (24 columns) and 275 (16 rows) and no long-line driver.
    ROW const rows[] = {
        {"LL right", {45, 276}, 0, 1, 1, 0, true},
        {"LL left", {45, 276}, 0, 1, -1, 0, true},
        {"H4 right", {45, 264, 276}, 0, 2, 4, 0, true},
        {"H4 left", {45, 264, 276}, 0, 2, -4, 0, true},
        {"V4 up", {45, 269, 276}, 0, 2, 0, 4, true},
        {"V4 down", {45, 269, 276}, 0, 2, 0, -4, true},
        {"H8 right", {45, 266, 276}, 0, 2, 8, 0, true},
        {"H8 left", {45, 266, 276}, 0, 2, -8, 0, true},
        {"H8->H8", {45, 266, 266, 276}, 1, 2, 16, 0, true},
        {"V8 up", {45, 272, 276}, 0, 2, 0, 8, true},
        {"V8 down", {45, 272, 276}, 0, 2, 0, -8, true},
        {"V8->V8", {45, 272, 272, 276}, 1, 2, 0, 16, true},
        {"LONG_H right", {45, 264, 268, 264, 276}, 1, 3, 31, 0, true},
        {"LONG_H left", {45, 264, 268, 264, 276}, 1, 3, -31, 0, true},
        {"LONG_V up", {45, 264, 275, 264, 276}, 1, 3, 0, 16, true},
        {"LONG_V down", {45, 264, 275, 264, 276}, 1, 3, 0, -16, true},
        {"H4->H4 right", {45, 264, 264, 276}, 1, 2, 8, 0, true},
        {"H4->H4 left", {45, 264, 264, 276}, 1, 2, -8, 0, true},
        {"H4->H4->H4 right", {45, 264, 264, 264, 276}, 1, 2, 12, 0, true},
        {"H4->H4->H4 left", {45, 264, 264, 264, 276}, 1, 2, -12, 0, true},
        {"V4->V4 up", {45, 269, 269, 276}, 1, 2, 0, 8, true},
        {"V4->V4 down", {45, 269, 269, 276}, 1, 2, 0, -8, true},
        {"V4->V4->V4 up", {45, 269, 269, 269, 276}, 1, 2, 0, 12, true},
        {"V4->V4->V4 down", {45, 269, 269, 269, 276}, 1, 2, 0, -12, true},
        {"H4->V4", {45, 264, 269, 276}, 1, 2, 4, -4, true},
        {"V4->H4", {45, 269, 264, 276}, 1, 2, 4, -4, true},
        {"H4->LONG_V", {45, 264, 275, 264, 276}, 1, 3, 4, -16, true},
        {"LONG_V->V4", {45, 264, 275, 269, 264, 276}, 2, 3, 0, 20, true},
        {"LONG_H->V4", {45, 264, 268, 269, 276}, 2, 3, 24, -4, true},
        {"H8->V8", {45, 266, 272, 276}, 1, 2, 8, -8, true},
        {"V8->H8", {45, 272, 266, 276}, 1, 2, 8, -8, true},
        {"LONG_V->LONG_H", {45, 264, 275, 268, 264, 276}, 2, 3, 24, 16, true},
        {"LONG_H->LONG_V", {45, 264, 268, 275, 264, 276}, 2, 3, 24, 16, true},
        {"LONG_V->LONG_V", {45, 264, 275, 275, 264, 276}, 2, 3, 0, 32, true},
        {"LONG_H->LONG_H", {45, 264, 268, 268, 264, 276}, 2, 3, 48, 0, true},
        {"IO_DATAIN->LL", {301, 276}, 0, 1, 1, 0, false},
    };
    // Large enough for the widest offsets in the table, 48 columns and 32 rows, so no experiment
    // loses its end condition for lack of room.
    SMALL_DIE die(DEV_FAMILY_CORVANE, 80, 60);
    for (int type : {45, 276, 264, 269, 266, 272, 268, 275, 301})
        die.add_nodes(re(type), 1);
    auto builder = die.make_builder();
    builder->sample_characteristic_switch_delays();

    MEM_VECTOR<BUILDER::ROUTE_EXPERIMENT> const& experiments = PROBE::experiments(*builder);
    // Must hold before the loop, which reads both lists by the same index. It also catches an
    // experiment that is missing or added at the end.
    ASSERT_EQ(experiments.size(), std::size(rows));
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        ROW const& row = rows[i];
        BUILDER::ROUTE_EXPERIMENT const& exp = experiments[i];
        SCOPED_TRACE(row.name);
        EXPECT_EQ(exp.m_name, row.name);
        std::vector<int> elements;
        for (DEV_ELEMENT_ENUM const type : exp.m_route_elements)
            elements.push_back(type);
        EXPECT_EQ(elements, row.elements);
        EXPECT_EQ(exp.m_idx_start, row.start);
        EXPECT_EQ(exp.m_idx_end, row.end);
        EXPECT_EQ(exp.m_dx, row.dx);
        EXPECT_EQ(exp.m_dy, row.dy);
        EXPECT_TRUE(exp.m_check_end_offset);
        EXPECT_EQ(exp.m_end_at_lab, row.end_at_lab);
        // DEV_ELEMENT_MAX equals none of the route's types, so no element of these experiments is
        // held to a fixed length.
        EXPECT_EQ(exp.m_fixed_length_re_type, DEV_ELEMENT_MAX);
    }
}

// Only the base family is changed, after the builder is made. The buffer and the LAB line are
// enough for the two LL experiments on family 6, so an empty list here comes from the family and
// not from missing wires.
TEST(RouteExperiments, SomeBaseFamiliesRunNoCharacteristicExperiment) {
    for (int family : {50, 51, 42, 14, 44, 48}) {
        SCOPED_TRACE(family);
        SMALL_DIE die(DEV_FAMILY_CORVANE, 40, 10);
        die.add_nodes(LE_BUFFER, 1);
        die.add_nodes(LAB_LINE, 1);
        auto builder = die.make_builder();
        PROBE::base_family(*builder) = DEV_FAMILY_ENUM{family};
        builder->sample_characteristic_switch_delays();
        EXPECT_TRUE(PROBE::experiments(*builder).empty());
    }
}

// The first mark sets the start of the measured segment and the second its end. A third has no
// place to go and trips the check that the end is still open.
TEST(RouteExperiments, AMarkOnAThirdElementIsFatal) {
    BUILDER::ROUTE_EXPERIMENT exp(false);
    exp.add_re(LE_BUFFER, true);
    exp.add_re(H4, true);
    EXPECT_FATAL(exp.add_re(LAB_LINE, true), "m_idx_end == OPEN");
    // The fatal call ran in a child process, so here the experiment still has its two marks and
    // reset has something to clear.
    exp.reset();
    EXPECT_EQ(exp.m_name, "UNKNOWN");
    EXPECT_TRUE(exp.m_route_elements.empty());
    EXPECT_EQ(exp.m_idx_start, BUILDER::OPEN);
    // The flags for forbidden drivers are kept at full size after a reset, so a switch type can
    // index them without a bounds check.
    EXPECT_EQ(exp.m_is_forbidden_driver_type.size(), 426u);
}

/// An LE buffer at (6, 2) with two H4 fanouts: the first reaches a LAB line at (9, 2), the second one at
/// (10, 2). Only the second LAB line lies at a LAB.
class ExperimentSearch : public testing::Test {
protected:
    void SetUp() override {
        ZORD_DIE_BUILDER& build = m_die.build();
        build.add_block(LAB, 10, 2, 0);
        m_buffer = m_die.add_nodes(LE_BUFFER, 1, 6, 2).front();
        // The second H4 is addressed as the first plus one, which relies on nodes added in one
        // call having consecutive global ids.
        m_near_h4 = m_die.add_nodes(H4, 2, 6, 2, 4, 1)[0];
        m_far_h4 = m_near_h4 + 1;
        m_near_line = m_die.add_nodes(LAB_LINE, 1, 9, 2).front();
        m_far_line = m_die.add_nodes(LAB_LINE, 1, 10, 2).front();
        // The order of these edges matters: the search tries fanouts in edge order, so the near H4
        // is met first and wins whenever no end condition rules it out.
        build.add_edge(m_buffer, m_near_h4);
        build.add_edge(m_buffer, m_far_h4);
        build.add_edge(m_near_h4, m_near_line);
        build.add_edge(m_far_h4, m_far_line);
        m_exp.m_name = "H4 right";
        m_exp.m_dx = 4;
        m_exp.m_check_end_offset = true;
        m_exp.m_end_at_lab = true;
        // The marks are on the first and the last element, so the whole route from index 0 to 2 is
        // the measured segment.
        m_exp.add_re(LE_BUFFER, true);
        m_exp.add_re(H4, false);
        m_exp.add_re(LAB_LINE, true);
    }

    // Makes a new builder on each call, so changes a test makes to the die or to m_exp beforehand
    // take effect. An empty result means that no route was found.
    std::vector<unsigned> search() {
        m_builder = m_die.make_builder();
        EXPECT_TRUE(m_builder->check_route_experiment(m_exp));
        m_builder->set_current_route_experiment(m_exp);
        // The route is given its full length, one slot per element of the experiment, before the
        // search starts.
        PROBE::temp_route(*m_builder).assign(3, 0);
        if (!m_builder->find_sampling_path_for_route_experiment(2147483647, false))
            return {};
        MEM_VECTOR<unsigned> const& route = PROBE::temp_route(*m_builder);
        return {route.begin(), route.end()};
    }

    SMALL_DIE m_die{DEV_FAMILY_CORVANE, 20, 10};
    unsigned m_buffer = 0, m_near_h4 = 0, m_far_h4 = 0, m_near_line = 0, m_far_line = 0;
    BUILDER::ROUTE_EXPERIMENT m_exp{false};
    // Declared after the die so that it is destroyed first, while the die it was made from still
    // exists.
    std::unique_ptr<BUILDER> m_builder;
};

TEST_F(ExperimentSearch, TimingAPathThatNoSourceBeginsIsFatal) {
    // This is also the setup: search() creates the builder and sets the current experiment that
    // the fatal call below needs.
    ASSERT_FALSE(search().empty());
    PROBE::set_up_elements(*m_builder);
    // Backwards: the LAB line ends routes, it begins none.
    PROBE::temp_route(*m_builder) = {m_far_line, m_far_h4, m_buffer};
    EXPECT_FATAL(m_builder->sample_switch_delay_for_route_experiment(),
                 "is_path_valid_for_delay_sampling(m_temp_route)");
}

TEST_F(ExperimentSearch, TheRouteEndsAtTheRequiredOffset) {
    // No node is valid for sampling before the lookup table exists: the strict pass finds nothing and the
    // relaxed pass takes the second fanout, the first whose route ends four columns on.
    EXPECT_EQ(search(), (std::vector<unsigned>{m_buffer, m_far_h4, m_far_line}));
}

TEST_F(ExperimentSearch, AnOffsetThatNoRouteReachesFindsNothing) {
    // The end would have to be in column 11, which is inside the die but holds no LAB line.
    m_exp.m_dx = 5;
    EXPECT_TRUE(search().empty());
}

TEST_F(ExperimentSearch, AForbiddenDriverClosesItsEdge) {
    // The far H4 is driven by switch type 47, which family 6 forbids on experiment routes.
    m_die.build().set_timing_node(m_far_h4, 50.0f, 1.0f, 1.0f, {sw(47)});
    // The near H4 is still open, but its route ends one column short of the offset, so closing the
    // far edge leaves nothing.
    EXPECT_TRUE(search().empty());
}

TEST_F(ExperimentSearch, AnEndOutsideALabFailsWhereTheExperimentAsksForALab) {
    // Column 6 + 3 = 9 is where the near line lies, so the offset is met and the missing LAB alone
    // makes the search fail.
    m_exp.m_dx = 3;
    EXPECT_TRUE(search().empty());
    m_exp.m_end_at_lab = false;
    EXPECT_EQ(search(), (std::vector<unsigned>{m_buffer, m_near_h4, m_near_line}));
    // Without any end condition the first fanout wins.
    m_exp.m_check_end_offset = false;
    EXPECT_EQ(search(), (std::vector<unsigned>{m_buffer, m_near_h4, m_near_line}));
}

TEST_F(ExperimentSearch, AFailedSearchIsCachedAndReplayedWithoutSearching) {
    m_exp.m_dx = 5;
    m_builder = m_die.make_builder();
    ZORD_FDI_CACHE cache;
    // The builder gets the address of a local object. The fixture's builder outlives this test
    // body, so the pointer is cleared again at the end.
    PROBE::cache(*m_builder) = &cache;
    ASSERT_TRUE(m_builder->check_route_experiment(m_exp));
    m_builder->set_current_route_experiment(m_exp);
    {
        DEBUG_LOG log("ZORD_FDI");
        m_builder->run_current_route_experiment();
        EXPECT_EQ(log.lines().back(), "... FAILED");
    }
    // The failure is recorded like a result, which lets a later run skip the search altogether.
    ASSERT_EQ(cache.get_objects(ZORD_FDI_CACHE_TYPE_PATH_CHARACTERISTIC_SWITCH).size(), 1u);
    auto const* const recorded = cache.get_objects(ZORD_FDI_CACHE_TYPE_PATH_CHARACTERISTIC_SWITCH)
                                     .front()
                                     ->cast_to_path()
                                     ->cast_to_characteristic_switch();
    EXPECT_FALSE(recorded->m_success);

    // The replay takes the recorded object even where a search would now succeed.
    m_exp.m_dx = 4;
    // Marking the type as loaded makes the next run read recorded objects instead of searching,
    // and resetting the iterators takes it back to the first one.
    cache.set_cache_type_loaded(ZORD_FDI_CACHE_TYPE_PATH_CHARACTERISTIC_SWITCH);
    cache.reset_object_iterators();
    {
        DEBUG_LOG log("ZORD_FDI");
        m_builder->run_current_route_experiment();
        EXPECT_EQ(log.lines().back(), "... FAILED");
    }
    // Still one object: a replay reads the record and does not add another.
    EXPECT_EQ(cache.get_objects(ZORD_FDI_CACHE_TYPE_PATH_CHARACTERISTIC_SWITCH).size(), 1u);
    PROBE::cache(*m_builder) = nullptr;
}

// Both marks are required: without the first the start is negative, and with only the first the
// end is still open. The last check covers a builder on which no experiment has been set.
TEST_F(ExperimentSearch, AnExperimentNeedsAMeasuredSegment) {
    m_builder = m_die.make_builder();
    BUILDER::ROUTE_EXPERIMENT unmarked(false);
    unmarked.add_re(LE_BUFFER, false);
    EXPECT_FATAL(m_builder->check_route_experiment(unmarked), "exp.m_idx_start >= 0");
    BUILDER::ROUTE_EXPERIMENT open_ended(false);
    open_ended.add_re(LE_BUFFER, true);
    EXPECT_FATAL(m_builder->check_route_experiment(open_ended),
                 "exp.m_idx_end != OPEN && exp.m_idx_end < static_cast<int>(exp.m_route_elements.size())");
    EXPECT_FATAL(m_builder->run_current_route_experiment(), "m_current_route_experiment != 0");
}

} // namespace

namespace {

/// The experiment search by its rules alone: every start of the first type in order, strict and then
/// relaxed, depth first along the non-redundant fanouts, with no memory of what failed before.
struct PLAIN_EXPERIMENT_SEARCH {
    BUILDER& builder;
    ZORD_ROUTE_INFO_BODY const& route;
    int nx;
    int ny;
    BUILDER::ROUTE_EXPERIMENT const& exp;
    // Position of the current start node. search() sets it before each descent, and step()
    // measures the end offset from it.
    int start_x = -1;
    int start_y = -1;
    std::vector<unsigned> found;

    // Tries to place gid at position depth of the recipe and, through recursion, the rest of the
    // route behind it. Slots of found are written only on success, from the last element back to
    // the first, so dead ends leave no trace.
    bool step(unsigned gid, std::size_t depth, bool relaxed) {
        ZORD_ROUTE_ELEMENT const* const element = route.get_route_element(gid);
        if (element->get_element_enum() != exp.m_route_elements[depth])
            return false;
        int const at = static_cast<int>(depth);
        // In the strict pass only nodes within the measured segment must be valid for sampling.
        // Nodes that merely lead to or from it are accepted either way.
        if (!relaxed && exp.m_idx_start <= at && at <= exp.m_idx_end &&
            !builder.is_element_valid_for_sampling(gid))
            return false;
        if (exp.m_route_elements[depth] == exp.m_fixed_length_re_type &&
            element->get_length() !=
                PROBE::element_info_of(builder, exp.m_fixed_length_re_type).m_representative_full_length)
            return false;
        // The end conditions can be judged only at the last element. A failure here sends the
        // search back to the next fanout of the node before it.
        if (depth + 1 == exp.m_route_elements.size()) {
            if (exp.m_end_at_lab && !builder.is_lab_position(element->get_x(), element->get_y()))
                return false;
            if (exp.m_check_end_offset &&
                (element->get_x() != start_x + exp.m_dx || element->get_y() != start_y + exp.m_dy))
                return false;
            found[depth] = gid;
            return true;
        }
        // Purely redundant edges come after the others, so stopping at the first of them leaves
        // them out.
        for (int edge = 0; edge < element->get_first_purely_redundant_edge(); ++edge) {
            unsigned const to = element->get_fanout_incl_purely_redundant_edges(edge);
            // The driver belongs to the edge and not to the target node alone, so it is looked up
            // with both ends and the edge index.
            if (exp.m_is_forbidden_driver_type[builder.get_fanout_driver_type(gid, to, edge)])
                continue;
            if (step(to, depth + 1, relaxed)) {
                found[depth] = gid;
                return true;
            }
        }
        return false;
    }

    std::vector<unsigned> search() {
        found.assign(exp.m_route_elements.size(), 0);
        DEV_ELEMENT_ENUM const first = exp.m_route_elements.front();
        // All starts are tried strictly before any is tried relaxed, so a valid route from a late
        // start beats a relaxed one from an early start.
        for (bool const relaxed : {false, true})
            for (int i = 0; i < route.get_num_element(first); ++i) {
                unsigned const gid = route.get_global_id(first, i);
                ZORD_ROUTE_ELEMENT const* const element = route.get_route_element(gid);
                int const x = element->get_x();
                int const y = element->get_y();
                // Skips a start whose required end would fall on the outermost columns or rows or
                // beyond. With nx = 20 and dx = 4 the last usable start is column 14, since 14 + 4
                // = 18 = nx - 2.
                if (exp.m_end_at_lab && exp.m_check_end_offset &&
                    !(1 <= x + exp.m_dx && x + exp.m_dx <= nx - 2 && 1 <= y + exp.m_dy &&
                      y + exp.m_dy <= ny - 2))
                    continue;
                start_x = x;
                start_y = y;
                if (step(gid, 0, relaxed))
                    return found;
            }
        return {};
    }
};

// Runs the builder's search and the plain one on the same die and experiments and expects the same
// route node by node, so whatever shortcuts the builder takes must not change which route comes
// first.
TEST(ExperimentSearchOnASampleDie, FindsTheRouteThatAPlainSearchFindsForEveryCharacteristicExperiment) {
    TEMPORARY_FOLDER folder;
    DEV_FAMILY_INFO_MGR_BODY::get_instance()->read_default_family_data();
    // Many logic-element outputs per LAB, each reaching several tracks: the starts of one position share
    // most of what they search.
    FDI_SAMPLE_RECIPE recipe = FDI_SAMPLE_FAMILY_6;
    recipe.m_tracks = 4;
    recipe.m_spread = 3;
    DEV_DEVICE* const device = fdi_build_sample_device(recipe).release();
    DMGR_UTILITY::set_current_device(device);
    ZORD_DIE_INFO* const die = device->get_die_info()->cast_to_zor_die_info();
    ZORD_FITTER_DELAY_INFO_BODY body;
    body.set_transient_data_members(die);
    BUILDER builder(&body, BUILDER::DEFAULT_CONTROLS);
    PROBE::make_all_core(builder, die);
    // Without the lookup table no node counts as valid for sampling, and the strict pass would
    // never find a route.
    PROBE::build_table(builder);
    builder.sample_characteristic_switch_delays();
    auto& experiments = PROBE::experiments(builder);
    // Guards against a comparison that passes because hardly any experiment was set up.
    ASSERT_GT(experiments.size(), 20u);
    int found = 0;
    for (BUILDER::ROUTE_EXPERIMENT& exp : experiments) {
        SCOPED_TRACE(exp.m_name);
        builder.set_current_route_experiment(exp);
        // Experiments differ in length, so the route is resized for each one.
        PROBE::temp_route(builder).assign(exp.m_route_elements.size(), 0);
        bool const success = builder.find_sampling_path_for_route_experiment(2147483647, false);
        MEM_VECTOR<unsigned> const& route = PROBE::temp_route(builder);
        PLAIN_EXPERIMENT_SEARCH plain{
            builder, *die->get_route_info()->get_body(), recipe.m_nx, recipe.m_ny, exp, -1, -1, {}};
        std::vector<unsigned> const expected = plain.search();
        // Both searches must also agree on failure, which the plain search reports as an empty
        // route.
        EXPECT_EQ(success, !expected.empty());
        if (success) {
            EXPECT_EQ(std::vector<unsigned>(route.begin(), route.end()), expected);
        }
        found += success ? 1 : 0;
    }
    // Two searches that both find nothing would agree as well, so some routes must really have
    // been found.
    EXPECT_GT(found, 5);
    DMGR_UTILITY::set_current_device(nullptr);
}

/// An LE buffer at (6, 2) drives one H4 wire of 50 microns that runs along x and feeds a LAB line in each
/// of the five columns 6 to 10, each at a LAB, at 0, 12, 25, 37 and 50 microns along the wire. Wire
/// positions are sampled off the default controls only, on family 6.
void wirePositionDelaysAreTheWiresOwnStageAtEachLoad() {
    SMALL_DIE die(DEV_FAMILY_CORVANE, 20, 10);
    ZORD_DIE_BUILDER& build = die.build();
    unsigned const buffer = die.add_nodes(LE_BUFFER, 1, 6, 2).front();
    unsigned const wire = die.add_nodes(H4, 1, 6, 2, 4, 1).front();
    build.add_edge(buffer, wire);
    // Four column steps over 50 microns are 12.5 microns each, cut to whole microns: 12.5 becomes
    // 12 and 37.5 becomes 37.
    int const microns[5] = {0, 12, 25, 37, 50};
    std::vector<ZORD_ROUTE_TIMING_LOAD> loads;
    for (int column = 0; column < 5; ++column) {
        build.add_block(LAB, 6 + column, 2, 0);
        unsigned const line = die.add_nodes(LAB_LINE, 1, 6 + column, 2).front();
        build.add_edge(wire, line);
        loads.push_back({0, microns[column]});
    }
    // The loads are matched to the fanouts by order, so they are collected in the same loop that
    // adds the edges.
    build.set_loads(wire, loads);
    // The wire and the lines are entered through switch type 1: its driver, and its input load.
    TIM_DRIVER_MODEL driver;
    driver.intrinsic[0] = 20e-12;
    driver.intrinsic[1] = 18e-12;
    driver.resistance[0] = 500.0;
    driver.resistance[1] = 400.0;
    TIM_CHARACTERISATION::set_driver_model(sw(1), driver);
    double const load = 3e-15;
    build.set_input_capacitance(sw(1), load);

    auto builder = die.make_builder();
    PROBE::set_up_elements(*builder);
    ZORD_FITTER_DELAY_ELEMENT_CONSTANT element(H4);
    // A maximum length of 4 gives the five positions 0 to 4, one for each column the wire touches.
    element.set_maximum_length(4);
    // With this control on, the call must return without storing anything. The same element is
    // then used again with the control off, so the delays below can only come from the second
    // call.
    PROBE::controls(*builder).exhaustive_switch_sampling = true;
    builder->sample_wire_position_delays_for_wire(H4, &element);
    EXPECT_FALSE(element.has_wire_position_delay_at_pos(0)) << "sampled under the default controls";

    PROBE::controls(*builder).exhaustive_switch_sampling = false;
    DEBUG_LOG log("ZORD_FDI");
    builder->sample_wire_position_delays_for_wire(H4, &element);
    // The wire's own stage with its one load x microns along it: the driver into the wire's and the load's
    // capacitance, and the Elmore delay of the wire up to the load. 50 microns at 1 ohm and 1 fF a micron.
    double const r = 1.0;
    double const c = 1e-15;
    double const length = 50.0;
    ASSERT_EQ(element.get_wire_position_delays().size(), 5u);
    for (int position = 0; position < 5; ++position) {
        SCOPED_TRACE(position);
        double const x = microns[position];
        // Index 0 is rise and 1 is fall. For position 2, x = 25, the rise delay is 20 ps + 500 *
        // 53 fF = 46.5 ps for the driver, plus 0.9375 ps for the wire and 0.075 ps for the load
        // behind it, 47.5125 ps in all.
        double expected[2];
        for (int half = 0; half < 2; ++half)
            expected[half] = driver.intrinsic[half] + driver.resistance[half] * (c * length + load) +
                             r * c * (x * length - x * x / 2.0) + r * x * load;
        ZORD_DELAY const& got = element.get_wire_position_delay(position);
        ASSERT_TRUE(got.is_legal());
        // The tolerance is relative, about 0.0005 ps here. That leaves room for single-precision
        // rounding but is far below the difference between neighbouring positions.
        EXPECT_NEAR(got.rise_delay, expected[0], 1e-5 * expected[0]);
        EXPECT_NEAR(got.fall_delay, expected[1], 1e-5 * expected[1]);
    }
    // The wire is handled once, and its highest position is sampled once, not again for each load.
    EXPECT_EQ(std::count(log.lines().begin(), log.lines().end(), "wire position delay"), 1);
    EXPECT_EQ(std::count(log.lines().begin(), log.lines().end(), "sampling position 4"), 1);
}

TEST(WirePositions, EachPositionIsTheWiresOwnStageWithItsLoadThere) {
    // The driver model is set through a static call and not on the die, so the body runs in a
    // child process to keep it from other tests.
    IN_CHILD_PROCESS(wirePositionDelaysAreTheWiresOwnStageAtEachLoad());
}

TEST(WirePositions, AWireTypeWithoutExperimentsIsRefused) {
    SMALL_DIE die;
    die.add_nodes(H4, 1);
    auto builder = die.make_builder();
    PROBE::set_up_elements(*builder);
    // Must be off, because with the control on the call returns early, as the test above shows,
    // and might not reach the refusal.
    PROBE::controls(*builder).exhaustive_switch_sampling = false;
    ZORD_FITTER_DELAY_ELEMENT_CONSTANT element(re(267));
    EXPECT_FATAL(builder->sample_wire_position_delays_for_wire(re(267), &element), "Unsupported wire");
}

} // namespace
