// Rows of the query tables checked one by one against values worked out by hand: the block input that each
// local input mux group feeds, and which driver's delay a wire class takes when two drivers share it.
#include "tests/ddb/zord/model/delay_queries_fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

/// A mux group's name suffix and the LAB input that the group feeds.
struct LEIM_GROUP {
    char const* suffix;
    int input_port;
};

// The eight suffixes of a LAB's local input mux groups. The second E and F groups feed the same inputs as
// the first.
constexpr LEIM_GROUP s_leim_groups[] = {
    {"A", 12}, {"B", 13}, {"DC0", 14}, {"DC1", 15}, {"E0", 16}, {"F0", 17}, {"E1", 16}, {"F1", 17},
};

/// The adjustment that the body holds for each input, different for every input: inputs 12 to 17 take
/// that many picoseconds rising and 100 more falling, but for input 16, whose adjustment the fixture
/// already holds.
ZORD_DELAY adjustment_of(int input_port) {
    if (input_port == DB_IPORT_DATAE)
        return ZORD_DELAY(2e-12f, 3e-12f);
    return ZORD_DELAY(static_cast<float>(input_port) * 1e-12f, static_cast<float>(input_port + 100) * 1e-12f);
}

TEST_F(DelayQueries, EachLeimGroupSuffixFeedsItsOwnLabInput) {
    // The fixture's LAB interface holds groups 0 to 3; these follow at 4 to 11, one for each suffix.
    ZORD_DIE_BUILDER build(m_die.get(), 2, 2);
    short index = 4;
    for (LEIM_GROUP const& group : s_leim_groups)
        build.add_node_group("LAB", type(532), index++, std::string("7_") + group.suffix);
    for (int input_port : {12, 13, 14, 15, 17})
        m_body.set_leim_switch_adjustment_delay(static_cast<DB_INPUT_PORT_TYPE>(input_port),
                                                adjustment_of(input_port), setting(0));
    m_body.load_delay_query_data(true);

    index = 4;
    for (LEIM_GROUP const& group : s_leim_groups) {
        SCOPED_TRACE(group.suffix);
        ZORD_DELAY const expected = adjustment_of(group.input_port);
        expect_delay(m_body.query_leim_delta_delay(leim_lines[0], index++, setting(0), setting(0)),
                     expected.rise_delay, expected.fall_delay);
    }
}

TEST_F(DelayQueries, AWireClassOfTwoDriversTakesTheDelayOfTheHigherNumberedDriver) {
    // Class 5 holds 10/11 ps (setting 0) and 12/13 ps (setting 1) through driver 2. Driver 9 gives it
    // 44/45 ps in setting 0 alone. Drivers are taken in ascending order and the entry taken last stands,
    // so the class is driver 9's whole: setting 0 its 44/45 ps, and setting 1, which driver 9 never
    // sampled, the element's average of 30/31 ps, not driver 2's 12/13 ps.
    ZORD_FITTER_DELAY_ELEMENT_RC* const wire =
        m_body.get_mutable_fitter_delay_element(type(s_wire))->cast_to_rc_pattern();
    ASSERT_NE(wire, nullptr);
    wire->add_simple_delays(4, driver(9), 1e-12f, ZORD_DELAY(44e-12f, 45e-12f), 5, setting(0), false);
    m_body.load_delay_query_data(true);

    WIRE_DELAY_CASE const cases[] = {
        {"class 5, setting 0: driver 9's delay", r_nodes[0], 0, 44e-12f, 45e-12f},
        {"class 5, setting 1: unset for driver 9, the element's average", r_nodes[0], 1, 30e-12f, 31e-12f},
    };
    expect_wire_delays(m_body, cases);
}

} // namespace
