// Which counted wire-class pairs get a delay of their own, and the share of switches that use them.
#include "host/core/cfg_settings.h"
#include "tests/ddb/zord/builder/node_die.h"
#include "tests/support/debug_log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using BUILDER = ZORD_FITTER_DELAY_INFO_BUILDER;

class WireClassSelection : public testing::Test {
protected:
    void SetUp() override {
        m_die.add_nodes(re(264), 1);
        m_builder = m_die.make_builder();
        for (short wcid = 0; wcid < 4; ++wcid)
            PROBE::wcid_to_re(*m_builder)[wcid] = re(264);
    }

    /// The selection's closing lines.
    std::vector<std::string> select() {
        DEBUG_LOG log("ZORD_FDI");
        PROBE::select(*m_builder, m_rc_map, m_count, m_conn, m_switch_map, m_stats);
        std::vector<std::string> closing;
        for (std::string const& line : log.lines())
            if (line.find("paths sampled") != std::string::npos ||
                line.find("wcid->wcid") != std::string::npos)
                closing.push_back(line);
        return closing;
    }

    NODE_DIE m_die;
    std::unique_ptr<BUILDER> m_builder;
    BUILDER::RC_SWITCH_MAP m_rc_map;
    BUILDER::WCID_SWITCH_COUNT m_count;
    BUILDER::WCID_SWITCH_CONN m_conn;
    BUILDER::SWITCH_MAP m_switch_map;
    BUILDER::SWITCH_STATS_MAP m_stats;
};

TEST_F(WireClassSelection, APassThatCountedNoSwitchHasNoneUsingWireClasses) {
    EXPECT_EQ(select(),
              (std::vector<std::string>{"0 paths sampled", "0.00% switches are using wcid->wcid sampling"}));
}

TEST_F(WireClassSelection, TheShareRuleWantsMoreThanItsShareAndCountsPairsThatHaveIds) {
    // A type pair of 1000 switches: a pair counted once is no more than 0.1 % of it; the other has its ids.
    m_count[{0, 1}] = 1;
    m_count[{2, 3}] = 999;
    m_rc_map[{2, 3}][0] = ZORD_DELAY_ID_PAIR(4, 5);
    EXPECT_EQ(select(),
              (std::vector<std::string>{"0 paths sampled", "99.90% switches are using wcid->wcid sampling"}));
    EXPECT_FALSE(m_rc_map.contains({0, 1}));
    EXPECT_TRUE(m_stats.empty());
}

TEST(WireClassSelectionControls, TheThresholdsDefaultToATenthOfAPercentATenthAndAHundredPairs) {
    BUILDER::SAMPLING_CONTROLS const& controls = BUILDER::DEFAULT_CONTROLS;
    EXPECT_FLOAT_EQ(controls.wc_switch_fraction_threshold, 0.001f);
    EXPECT_FLOAT_EQ(controls.wc_switch_coverage_threshold, 0.1f);
    EXPECT_FLOAT_EQ(controls.wc_switch_min_pairs, 100.0f);
    EXPECT_EQ(controls.wc_max_samples, 100);
    EXPECT_TRUE(controls.exhaustive_switch_sampling);
    EXPECT_FALSE(controls.refine_src_wire_classes);
}

TEST_F(WireClassSelection, APairOfExactlyItsShareIsNotChosen) {
    // Half of a type pair of two switches is one switch: a pair counted once is not more than that.
    PROBE::controls(*m_builder).wc_switch_fraction_threshold = 0.5f;
    m_count[{0, 1}] = 1;
    m_count[{2, 3}] = 1;
    EXPECT_EQ(select(),
              (std::vector<std::string>{"0 paths sampled", "0.00% switches are using wcid->wcid sampling"}));
    EXPECT_TRUE(m_rc_map.empty());
}

TEST_F(WireClassSelection, ALaterPassTimesOnlyPairsTimedInTheFirst) {
    PROBE::second_pass(*m_builder) = true;
    PROBE::power_mode(*m_builder) = CDB_PWR_TILE_SETTING_ENUM{1};
    // Counted often, but without setting-0 ids: not timed in the first pass, so not now either.
    m_count[{0, 1}] = 500;
    m_count[{2, 3}] = 500;
    m_rc_map[{2, 3}][1] = ZORD_DELAY_ID_PAIR(4, 5);
    EXPECT_EQ(select(),
              (std::vector<std::string>{"0 paths sampled", "50.00% switches are using wcid->wcid sampling"}));
    EXPECT_FALSE(m_rc_map.contains({0, 1}));
}

TEST_F(WireClassSelection, ThePrintSwitchLogsEveryCountedPairOnceInTheOrderOfItsRule) {
    // Neither pair is timed: one is no more than its share, the other has its ids already.
    m_count[{0, 1}] = 1;
    m_count[{2, 3}] = 999;
    m_rc_map[{2, 3}][0] = ZORD_DELAY_ID_PAIR(4, 5);
    struct CASE {
        char const* rule;
        char const* coverage;
        std::vector<std::string> logged;
    };
    CASE const cases[] = {
        // The share rule goes by the pairs' keys; the coverage rule by count within the type pair, and says
        // which pairs it timed.
        {"share", "off", {"1 : 0->1 / 1000 264->264\n", "999 : 2->3 / 1000 264->264\n"}},
        {"coverage", "on", {"999 : 2->3 / 1000 264->264 \n", "1 : 0->1 / 1000 264->264 \n"}},
    };
    // A later pass, so that the coverage rule does not time the pair that has no entry.
    PROBE::second_pass(*m_builder) = true;
    for (CASE const& c : cases) {
        SCOPED_TRACE(c.rule);
        cfg_set_value("fdi_wcid_sampling_use_total_switch_threshold", c.coverage);
        cfg_set_value("fdi_builder_print_wcid_based_switch_stats", "on");
        DEBUG_LOG log("ZORD_FDI");
        PROBE::select(*m_builder, m_rc_map, m_count, m_conn, m_switch_map, m_stats);
        cfg_set_value("fdi_builder_print_wcid_based_switch_stats", "");
        cfg_set_value("fdi_wcid_sampling_use_total_switch_threshold", "");
        std::vector<std::string> pairs;
        for (std::string const& line : log.lines())
            if (line.find(" : ") != std::string::npos)
                pairs.push_back(line);
        EXPECT_EQ(pairs, c.logged);
        EXPECT_FALSE(m_rc_map.contains({0, 1}));
    }
    // Off, nothing of the kind is logged.
    DEBUG_LOG log("ZORD_FDI");
    PROBE::select(*m_builder, m_rc_map, m_count, m_conn, m_switch_map, m_stats);
    EXPECT_TRUE(std::none_of(log.lines().begin(), log.lines().end(),
                             [](std::string const& line) { return line.find(" : ") != std::string::npos; }));
}

} // namespace
