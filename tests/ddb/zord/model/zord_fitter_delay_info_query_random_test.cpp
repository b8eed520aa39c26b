// The wire and switch queries on randomly filled bodies and dies, against answers worked out the long way:
// every wire delay against the query that decides from the node's element on each call, and every switch
// delay, for every pair of nodes and every pair of settings, against a twin written here from the body's
// own maps and the die's edges. Both must agree to the bit.

#include "tests/ddb/zord/model/random_delay_body.h"

#include <gtest/gtest.h>

namespace {

using namespace random_delays;

void expect_queries_as_worked_out(RandomBody& random) {
    ZORD_FITTER_DELAY_INFO_BODY& body = random.body();
    body.load_delay_query_data(true);
    int mismatches = 0;
    for (unsigned const node : random.nodes())
        for (int pwr : {0, 1}) {
            ZORD_DELAY const fast = body.query_wire_delay(node, setting(pwr));
            ZORD_DELAY const slow = body.query_wire_delay_checked(node, setting(pwr));
            if (!same_bits(fast, slow) && ++mismatches <= 5)
                ADD_FAILURE() << "wire delay of node " << std::hex << node << " in setting " << pwr;
        }
    int non_zero = 0;
    for (unsigned const from : random.nodes())
        for (unsigned const to : random.nodes())
            for (int from_setting : {0, 1})
                for (int to_setting : {0, 1}) {
                    ZORD_DELAY const found =
                        body.query_switch_delay(from, to, setting(from_setting), setting(to_setting));
                    ZORD_DELAY const expected =
                        random.expected_switch_delay(from, to, from_setting, to_setting);
                    non_zero += found.rise_delay != 0.0f;
                    if (!same_bits(found, expected) && ++mismatches <= 5)
                        ADD_FAILURE() << "switch delay from " << std::hex << from << " to " << to
                                      << " in settings " << from_setting << ", " << to_setting;
                }
    EXPECT_EQ(mismatches, 0);
    EXPECT_GT(non_zero, 0) << "the body answers something";
    body.free_delay_query_data();
}

TEST(RandomDelayQueries, AnswerAsWorkedOutTheLongWay) {
    for (unsigned seed = 1; seed <= 6; ++seed)
        for (bool refined : {false, true}) {
            SCOPED_TRACE(testing::Message() << "seed " << seed << (refined ? ", refined" : ""));
            RandomBody random(seed, refined);
            expect_queries_as_worked_out(random);
        }
}

TEST(RandomDelayQueries, TablesInstalledWhileTheTablesAreLoadedAnswerAtOnce) {
    RandomBody random(11, false);
    ZORD_FITTER_DELAY_INFO_BODY& body = random.body();
    body.load_delay_query_data(true);
    // Lumped type-pair switches where the pairs had none, and refinements of every class.
    ZORD_FITTER_DELAY_INFO::SWITCH_PROPERTY lumped;
    lumped.delay_id = ids(1, 2, 3, 4);
    lumped.is_front_delay_lumped = true;
    int added = 0;
    for (int const from : s_types)
        for (int const to : s_types)
            if (!body.has_switch_property(type(from), type(to))) {
                body.add_switch_property(type(from), type(to), lumped);
                ++added;
            }
    ASSERT_GT(added, 0);
    ZORD_FITTER_DELAY_INFO_BODY::REFINED_DEST_MAP refined;
    for (short wcid = 0; wcid < s_classes; ++wcid)
        for (int each = 0; each <= s_drivers; ++each)
            refined[ZORD_WCID_SWITCH_PAIR(wcid, driver(each))] =
                static_cast<short>((wcid + each) % s_classes);
    body.set_refined_dest_wire_class_id_map(refined);
    int mismatches = 0;
    for (unsigned const from : random.nodes())
        for (unsigned const to : random.nodes()) {
            ZORD_DELAY const found = body.query_switch_delay(from, to, setting(1), setting(0));
            if (!same_bits(found, random.expected_switch_delay(from, to, 1, 0)))
                ++mismatches;
        }
    EXPECT_EQ(mismatches, 0);
}

} // namespace
