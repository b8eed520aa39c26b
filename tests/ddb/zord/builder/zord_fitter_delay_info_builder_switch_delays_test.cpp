// Switch delays from sampled routes: the annotated delay of the node that carries a switch less that
// node's sampled wire delay, averaged per type pair, kept per node pair between periphery types, then the
// tweak of the LAB sector switch and the coverage check.
//
// The routes and wire delays are planted, so every expected value is the difference of two planted numbers.
// Delays are truncated to whole picoseconds, so the planted numbers are chosen to give whole picoseconds in
// single precision (90 - 40 ps gives 50 ps; 250 - 200 ps would give 49).
#include "ddb/zord/model/zord_fitter_delay_info_body.h"
#include "tests/ddb/zord/builder/builder_fixture.h"
#include "tests/support/debug_log.h"
#include "tests/support/fatal.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using BUILDER = ZORD_FITTER_DELAY_INFO_BUILDER;

// The values matter as well as the names: the LAB sector tweak asks for its switches by type on
// its own, as the last test shows by planting neither. Core, periphery and transitive, by
// contrast, are properties that SetUp() plants.
constexpr DEV_ELEMENT_ENUM LOCAL = re(43);
constexpr DEV_ELEMENT_ENUM H4 = re(264);
constexpr DEV_ELEMENT_ENUM V4 = re(269);
constexpr DEV_ELEMENT_ENUM LAB_LINE = re(276);
constexpr DEV_ELEMENT_ENUM LAB_SECTOR = re(358);
constexpr DEV_ELEMENT_ENUM DRIVER = re(510);
constexpr DEV_ELEMENT_ENUM REGISTER_CLOCK = re(516);
constexpr DEV_ELEMENT_ENUM PAD_IN = re(600);
constexpr DEV_ELEMENT_ENUM PAD_OUT = re(601);

// Takes picoseconds and returns seconds in single precision. The product is rounded, so a
// difference of two such values can fall just under a whole picosecond and be truncated to the one
// below.
ZORD_DELAY ps(float rise, float fall) {
    return {rise * 1e-12f, fall * 1e-12f};
}

class SwitchDelays : public testing::Test {
protected:
    void SetUp() override {
        m_h4 = m_die.add_nodes(H4, 2);
        m_v4 = m_die.add_nodes(V4, 1).front();
        m_driver = m_die.add_nodes(DRIVER, 1).front();
        m_lab_line = m_die.add_nodes(LAB_LINE, 1).front();
        m_local = m_die.add_nodes(LOCAL, 1).front();
        m_lab_sector = m_die.add_nodes(LAB_SECTOR, 1).front();
        m_register_clock = m_die.add_nodes(REGISTER_CLOCK, 1).front();
        m_pad_in = m_die.add_nodes(PAD_IN, 1).front();
        m_pad_out = m_die.add_nodes(PAD_OUT, 1).front();
        m_builder = m_die.make_builder();

        BUILDER& b = *m_builder;
        // Starts with no connections, so the coverage check judges just those a test declares
        // through connect().
        PROBE::clear_connections(b);
        for (DEV_ELEMENT_ENUM type : {LOCAL, H4, V4, DRIVER, LAB_LINE, LAB_SECTOR, REGISTER_CLOCK})
            PROBE::set_wire_type(b, type, WIRE_CORE);
        PROBE::set_wire_type(b, PAD_IN, WIRE_PERIPHERY);
        PROBE::set_wire_type(b, PAD_OUT, WIRE_PERIPHERY);
        PROBE::set_transitive(b, DRIVER);
        // Only H4 and V4 have a wire delay to subtract. On a node of another type the annotated
        // delay is the switch delay itself: a LAB line annotated 10/30 ps gives a switch of 10/30
        // ps.
        PROBE::set_wire_delays(b, {{H4, ps(100, 100)},
                                   {V4, ps(40, 40)},
                                   {DRIVER, ps(0, 0)},
                                   {LAB_LINE, ps(0, 0)},
                                   {LOCAL, ps(0, 0)},
                                   {LAB_SECTOR, ps(0, 0)},
                                   {REGISTER_CLOCK, ps(0, 0)},
                                   {PAD_IN, ps(0, 0)},
                                   {PAD_OUT, ps(0, 0)}});
        ZORD_FITTER_DELAY_INFO_BODY::ELEM_PAIR_SWITCH_TYPE_MAP types;
        types[ZORD_ELEM_PAIR(LAB_LINE, LAB_SECTOR)] = ZORD_SWITCH_SAMPLING_TYPE_RE;
        types[ZORD_ELEM_PAIR(LOCAL, LAB_SECTOR)] = ZORD_SWITCH_SAMPLING_TYPE_RE;
        m_die.body()->set_elem_pair_switch_type_map(types);

        // Every pass samples the two switches into the LAB sector, which the tweak needs.
        connect(LAB_LINE, LAB_SECTOR);
        connect(LOCAL, LAB_SECTOR);
        // The two switches get different delays, 21/23 and 31/33 ps, so that a value copied from
        // one to the other by the tweak can be told from a sampled one. The local line's route
        // must stay last: a later test removes it with pop_back().
        route({{m_lab_line, ps(0, 0)}, {m_lab_sector, ps(21, 23)}});
        route({{m_local, ps(0, 0)}, {m_lab_sector, ps(31, 33)}});
    }

    void connect(DEV_ELEMENT_ENUM from, DEV_ELEMENT_ENUM to, bool periphery = false) {
        PROBE::connect(*m_builder, from, to, periphery);
    }
    void route(BUILDER::SAMPLED_ROUTE nodes, bool general = true) {
        PROBE::add_sampled_route(*m_builder, std::move(nodes), general);
    }
    // The maps belong to the fixture and are not cleared here. Entries planted before the call are
    // seen by it, and a second call works on the results of the first.
    void calculate() { m_builder->calculate_switch_delays(m_rc_map, m_gid_map, m_switch_map, m_stats); }

    /// The sampling-time id pair of a delay in whole picoseconds.
    ZORD_DELAY_ID_PAIR ids(int rise_ps, int fall_ps) {
        BUILDER::DELAY_ID_MANAGER& manager = PROBE::delay_id_manager(*m_builder);
        return ZORD_DELAY_ID_PAIR(manager.get_delay_id(rise_ps), manager.get_delay_id(fall_ps));
    }
    ZORD_DELAY_ID_PAIR switch_ids(DEV_ELEMENT_ENUM from, DEV_ELEMENT_ENUM to, int setting = 0) {
        // A pair without an entry makes at() throw, which fails the test. Setting 0 holds the ids
        // of the first pass and setting 1 those of the low-power pass.
        return m_switch_map.at(ZORD_ELEM_PAIR(from, to)).delay_id[setting];
    }
    // Matches a whole line, not a part of one.
    bool logged(std::string const& line) const {
        return std::find(m_log.lines().begin(), m_log.lines().end(), line) != m_log.lines().end();
    }

    // Declared ahead of the builder made from it, so it is destroyed after the builder.
    SMALL_DIE m_die;
    std::vector<unsigned> m_h4;
    unsigned m_v4 = 0, m_driver = 0, m_lab_line = 0, m_local = 0, m_lab_sector = 0, m_register_clock = 0;
    unsigned m_pad_in = 0, m_pad_out = 0;
    std::unique_ptr<BUILDER> m_builder;
    BUILDER::SWITCH_MAP m_switch_map;
    BUILDER::GID_SWITCH_MAP m_gid_map;
    BUILDER::RC_SWITCH_MAP m_rc_map;
    BUILDER::SWITCH_STATS_MAP m_stats;
    DEBUG_LOG m_log{"ZORD_FDI"};
};

TEST_F(SwitchDelays, GeneralSamplesOfATypePairAreAveraged) {
    connect(H4, LAB_LINE);
    // The LAB line has no wire delay, so the samples are 10/30 and 20/50 ps, and their average is
    // 15/40 ps. H4, the first node, carries no switch.
    route({{m_h4[0], ps(100, 100)}, {m_lab_line, ps(10, 30)}});
    route({{m_h4[1], ps(100, 100)}, {m_lab_line, ps(20, 50)}});
    route({{m_h4[0], ps(100, 100)}}); // one node: no switch
    calculate();
    EXPECT_EQ(switch_ids(H4, LAB_LINE), ids(15, 40));
    EXPECT_EQ(switch_ids(LAB_LINE, LAB_SECTOR), ids(21, 23));
    EXPECT_TRUE(logged("Perfect. All switches are sampled"));
}

TEST_F(SwitchDelays, ASwitchPastATransitiveNodeIsCarriedByTheNodeAfterIt) {
    // H4 -> long-line driver -> V4: the V4 node's annotated 90 ps less its sampled 40 ps. The driver's own
    // annotated 30 ps plays no part.
    connect(H4, DRIVER);
    connect(DRIVER, V4);
    route({{m_h4[0], ps(100, 100)}, {m_driver, ps(30, 30)}, {m_v4, ps(90, 90)}});
    calculate();
    EXPECT_EQ(switch_ids(H4, V4), ids(50, 50));
    // Neither half of the path gets an entry of its own, and the coverage check still counts both
    // connections as covered.
    EXPECT_FALSE(m_switch_map.contains(ZORD_ELEM_PAIR(H4, DRIVER)));
    EXPECT_FALSE(m_switch_map.contains(ZORD_ELEM_PAIR(DRIVER, V4)));
    EXPECT_TRUE(logged("Perfect. All switches are sampled"));
}

// The driver is last, so no later node can carry the switch that starts at H4.
TEST_F(SwitchDelays, ARouteEndingInATransitiveNodeIsFatal) {
    route({{m_h4[0], ps(100, 100)}, {m_driver, ps(30, 30)}});
    EXPECT_FATAL(calculate(), "inode < sampled_route.size() - 1");
}

TEST_F(SwitchDelays, WireClassStatisticsOfAPairWinOverItsRoutes) {
    connect(H4, LAB_LINE);
    // The statistics hold a sum and a sample count: 60/80 ps over 2 samples gives 30/40 ps. The
    // route alone would have given 500 ps.
    m_stats[ZORD_ELEM_PAIR(H4, LAB_LINE)] = {ps(60, 80), 2};
    route({{m_h4[0], ps(100, 100)}, {m_lab_line, ps(500, 500)}});
    calculate();
    EXPECT_EQ(switch_ids(H4, LAB_LINE), ids(30, 40));
}

TEST_F(SwitchDelays, APeripherySwitchKeepsItsLatestNodeSampleAndAveragesItsTypePair) {
    connect(PAD_IN, PAD_OUT, true);
    route({{m_pad_in, ps(0, 0)}, {m_pad_out, ps(10, 10)}}, false);
    route({{m_pad_in, ps(0, 0)}, {m_pad_out, ps(30, 30)}}, false);
    calculate();
    // The node pair keeps the second sample, 30 ps, while the type pair averages both: (10 + 30) /
    // 2 = 20 ps.
    EXPECT_EQ(m_gid_map.at({m_pad_in, m_pad_out})[0], ids(30, 30));
    EXPECT_EQ(switch_ids(PAD_IN, PAD_OUT), ids(20, 20));
}

TEST_F(SwitchDelays, AFrontDelayLumpedSwitchIsCarriedByItsDrivingNode) {
    connect(LAB_SECTOR, REGISTER_CLOCK);
    // The flag is read from the map entry, so it has to be planted before the calculation. With it
    // the switch takes the LAB sector's 70/60 ps; the register clock's 5/5 ps is not used.
    m_switch_map[ZORD_ELEM_PAIR(LAB_SECTOR, REGISTER_CLOCK)].is_front_delay_lumped = true;
    route({{m_lab_sector, ps(70, 60)}, {m_register_clock, ps(5, 5)}}, false);
    calculate();
    EXPECT_EQ(switch_ids(LAB_SECTOR, REGISTER_CLOCK), ids(70, 60));
}

TEST_F(SwitchDelays, TheLocalLineTakesTheLabLineSwitchIntoTheLabSector) {
    calculate();
    // The local line's own sample was 31/33 ps, so 21/23 ps can only come from the LAB line's
    // switch.
    EXPECT_EQ(switch_ids(LOCAL, LAB_SECTOR), ids(21, 23));
    EXPECT_EQ(switch_ids(LOCAL, LAB_SECTOR), switch_ids(LAB_LINE, LAB_SECTOR));
}

TEST_F(SwitchDelays, TheLowPowerPassSetsOnlySwitchesThatFollowThePowerSetting) {
    connect(H4, LAB_LINE);
    route({{m_h4[0], ps(100, 100)}, {m_lab_line, ps(10, 30)}});
    calculate();

    // Only LAB lines depend on the power setting: H4 -> LAB line does, the switches into the LAB sector
    // do not, and the tweak leaves the local line's low-power ids alone.
    PROBE::set_power_dependent(*m_builder, LAB_LINE);
    PROBE::set_switch_map(*m_builder, &m_switch_map);
    PROBE::set_pass(*m_builder, 1);
    // Drops the first pass's routes, so that its 10/30 ps sample is not averaged into the 12/32 ps
    // of this pass.
    PROBE::sampled_routes(*m_builder).clear();
    // Gives the LAB sector switch a sample in this pass too, so its illegal id below shows that
    // the switch was skipped and not that it lacked a sample.
    route({{m_lab_line, ps(0, 0)}, {m_lab_sector, ps(25, 25)}});
    route({{m_h4[0], ps(100, 100)}, {m_lab_line, ps(12, 32)}});
    calculate();
    EXPECT_EQ(switch_ids(H4, LAB_LINE, 1), ids(12, 32));
    EXPECT_FALSE(switch_ids(LAB_LINE, LAB_SECTOR, 1).is_legal());
    EXPECT_FALSE(switch_ids(LOCAL, LAB_SECTOR, 1).is_legal());
    // The second pass writes beside the first one's ids and leaves them as they were.
    EXPECT_EQ(switch_ids(H4, LAB_LINE, 0), ids(10, 30));
}

TEST_F(SwitchDelays, TheCoverageCheckJudgesUnsampledConnections) {
    // A case sets either `fatal`, the message the run must stop with, or `logged`, the line a
    // completed run must write.
    struct CASE {
        char const* name;
        DEV_ELEMENT_ENUM from, to;
        bool periphery, exhaustive;
        char const* fatal;
        char const* logged;
    };
    // "core into periphery" is connected as a core switch, yet it is judged peripheral because
    // PAD_OUT has a periphery wire type. Periphery gaps are fatal even without exhaustive
    // sampling; core gaps are fatal only with it.
    CASE const cases[] = {
        {"core, tolerated", V4, LAB_LINE, false, false, nullptr,
         "Some core switches are not sampled, but that's ok"},
        {"core, exhaustive", V4, LAB_LINE, false, true, "Some core switches are not sampled, exiting",
         nullptr},
        {"periphery", PAD_IN, PAD_OUT, true, false, "Some peripheral switches are not sampled, exiting",
         nullptr},
        {"core into periphery", H4, PAD_OUT, false, false,
         "Some peripheral switches are not sampled, exiting", nullptr},
        {"through a transitive type", H4, DRIVER, false, true, nullptr, "Perfect. All switches are sampled"},
    };
    for (CASE const& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case runs in a process of its own, on the fixture's state as SetUp() left it.
        auto const run_case = [&] {
            // Connections add up, so in a shared process the unsampled V4 -> LAB line of the first
            // case would still be there to alter the verdict on later ones.
            connect(c.from, c.to, c.periphery);
            PROBE::controls(*m_builder).exhaustive_switch_sampling = c.exhaustive;
            calculate();
        };
        if (c.fatal) {
            EXPECT_FATAL(run_case(), c.fatal);
            continue;
        }
        // The expectations run inside the child, because the lines it logs do not reach the
        // parent's m_log.
        IN_CHILD_PROCESS({
            run_case();
            EXPECT_TRUE(logged(c.logged));
            if (c.from != H4) {
                EXPECT_TRUE(logged(m_builder->get_re_name_string(c.from) + " -> " +
                                   m_builder->get_re_name_string(c.to) + " not sampled"));
            }
        });
    }
}

TEST_F(SwitchDelays, WithExhaustiveSamplingAMapEntryWithoutIdsIsFatal) {
    // Indexing creates the entry with no delay ids, and no route supplies them.
    m_switch_map[ZORD_ELEM_PAIR(V4, LAB_LINE)].is_front_delay_lumped = true;
    EXPECT_FATAL(calculate(), std::string("RE->RE switch (") + dstr_get_debug_string(V4) + " -> " +
                                  dstr_get_debug_string(LAB_LINE) +
                                  ") is not sampled, there're probably some disconnected MCF elements");

    // The V4 entry has to go, or the next run could stop on it again before reaching the planted 4
    // -> 7 entry.
    m_switch_map.clear();
    m_rc_map[{4, 7}] = ZORD_MULTI_DELAY_ID_PAIR{};
    EXPECT_FATAL(calculate(), "WCID->WCID switch (4 -> 7) is not sampled");
}

TEST_F(SwitchDelays, TheLabSectorTweakNeedsBothSwitches) {
    // Removes the local line's route, the last one SetUp() planted. The LAB line's sample remains,
    // so the local line's entry is the one not found.
    PROBE::sampled_routes(*m_builder).pop_back();
    EXPECT_FATAL(calculate(), "switch_map.find(lo_lsec_switch_id) != switch_map.end()");
}

} // namespace

namespace {

// Does without the fixture, whose SetUp() registers the very switch types that must be absent
// here. No route is sampled either, so the message also shows that the type is checked before the
// switch map is searched for its entries.
TEST(SwitchDelayTweak, TheBodyMustKnowTheLabLineSwitchIntoTheLabSector) {
    SMALL_DIE die;
    die.add_nodes(re(264), 1);
    auto builder = die.make_builder();
    PROBE::clear_connections(*builder);
    PROBE::set_wire_delays(*builder, {});
    BUILDER::SWITCH_MAP switch_map;
    BUILDER::GID_SWITCH_MAP gid_map;
    BUILDER::RC_SWITCH_MAP rc_map;
    BUILDER::SWITCH_STATS_MAP stats;
    EXPECT_FATAL(builder->calculate_switch_delays(rc_map, gid_map, switch_map, stats),
                 "m_delays->has_elem_pair_switch_type(ll_lsec_switch_id)");
}

} // namespace
