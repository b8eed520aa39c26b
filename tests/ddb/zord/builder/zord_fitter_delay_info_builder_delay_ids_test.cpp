// Delay ids: one id per distinct picosecond value while sampling, then at most a thousand quantised values
// at a common resolution, and the switch maps handed to the body with their ids rewritten.
#include "ddb/zord/builder/zord_fitter_delay_info_builder_to_picoseconds.h"
#include "ddb/zord/model/zord_fitter_delay_info_body.h"
#include "tests/ddb/zord/builder/builder_fixture.h"
#include "tests/support/debug_log.h"
#include "tests/support/fatal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using BUILDER = ZORD_FITTER_DELAY_INFO_BUILDER;
using MANAGER = BUILDER::DELAY_ID_MANAGER;

/// The quantised picosecond value that each delay's id names after compression.
std::vector<int> quantised(MANAGER& manager, std::vector<int> const& picoseconds) {
    // Ids are taken in input order before the one compression, so the result has one entry per
    // input, in that order. A repeated picosecond value gets the id it already had and repeats its
    // quantised value.
    std::vector<short> ids;
    for (int const ps : picoseconds)
        ids.push_back(manager.get_delay_id(ps));
    manager.compress_delays();
    std::vector<int> values;
    // Two steps lead back to picoseconds: the id from sampling is turned into a compressed id, and
    // that one indexes the table. The sampling id must not index this table directly, because
    // compression sorts it.
    for (short const id : ids)
        values.push_back(manager.get_post_compress_switch_delay_lookup()[manager.get_compressed_id(id)]);
    return values;
}

// Both ends are included, so range(0, 999) has 1000 values and range(0, 1000) has 1001, one on
// each side of the limit the tests below probe. The result is empty when last is below first.
std::vector<int> range(int first, int last) {
    std::vector<int> values;
    for (int v = first; v <= last; ++v)
        values.push_back(v);
    return values;
}

TEST(DelayIds, OneIdPerDistinctPicosecondValue) {
    MANAGER manager;
    short const a = manager.get_delay_id(25);
    short const b = manager.get_delay_id(-3);
    EXPECT_EQ(manager.get_delay_id(25), a);
    EXPECT_NE(a, b);
    // The table used while sampling holds seconds in single precision, in the order of first
    // request. The repeated 25 adds no entry. The comparison is exact, so the expected numbers are
    // formed by the same float product.
    EXPECT_EQ(manager.get_pre_compress_switch_delay_lookup(), (MEM_VECTOR<float>{25 * 1e-12f, -3 * 1e-12f}));
}

TEST(DelayIds, SecondsBecomeWholePicosecondsTruncatedTowardZero) {
    struct CASE {
        float seconds;
        int picoseconds;
    };
    // Never rounded: 60.9 ps is 60, and a negative switch delay loses its fraction towards zero.
    CASE const cases[] = {{60.9e-12f, 60}, {60.2e-12f, 60}, {0.7e-12f, 0},
                          {-2.6e-12f, -2}, {-0.4e-12f, 0},  {1234.75e-12f, 1234}};
    for (CASE const& each : cases)
        EXPECT_EQ(zord_to_picoseconds(each.seconds), each.picoseconds) << each.seconds;
}

TEST(DelayIds, NoDelayAtAllCompressesToAnEmptyTableAtOnePicosecond) {
    // The log has to exist before the compression, because the lines searched for below are
    // written during that call.
    DEBUG_LOG log("ZORD_FDI");
    MANAGER manager;
    manager.compress_delays();
    EXPECT_TRUE(manager.get_post_compress_switch_delay_lookup().empty());
    EXPECT_EQ(manager.get_resolution(), 1);
    std::vector<std::string> const& lines = log.lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "number of switches = 0"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "resolution = 1 ps"), lines.end());
}

TEST(DelayIds, AThousandValuesKeepOnePicosecondAndComeOutSorted) {
    MANAGER manager;
    std::vector<int> values = range(0, 999);
    // Reversing makes the order of the ids the opposite of the order of the values, so a table
    // that merely kept the order of request would fail the sorted check below.
    std::reverse(values.begin(), values.end());
    EXPECT_EQ(quantised(manager, values), values);
    EXPECT_EQ(manager.get_resolution(), 1);
    MEM_VECTOR<int> const& lookup = manager.get_post_compress_switch_delay_lookup();
    EXPECT_EQ(std::vector<int>(lookup.begin(), lookup.end()), range(0, 999));
    // The first id handed out was 999 ps, the largest value, so it gets the last compressed id.
    EXPECT_EQ(manager.get_compressed_id(0), 999);
}

TEST(DelayIds, OneValueMoreDoublesTheResolution) {
    MANAGER manager;
    std::vector<int> const values = quantised(manager, range(0, 1000));
    EXPECT_EQ(manager.get_resolution(), 2);
    // The values 0 to 1000 at 2 ps become the multiples 0, 2, up to 1000, which makes 501 entries
    // and is within the limit again after a single doubling.
    EXPECT_EQ(manager.get_post_compress_switch_delay_lookup().size(), 501u);
    // Halves round away from zero: 1 and 2 ps share 2 ps, 3 and 4 ps share 4 ps.
    EXPECT_EQ(std::vector<int>(values.begin(), values.begin() + 5), (std::vector<int>{0, 2, 2, 4, 4}));
    EXPECT_EQ(values.back(), 1000);
}

TEST(DelayIds, LookupValuesAreWholeMultiplesOfTheResolution) {
    // 61 ps is 60.99... ps in single precision; the table keeps integer products.
    MANAGER one;
    EXPECT_EQ(quantised(one, {61, 117, 127}), (std::vector<int>{61, 117, 127}));

    // At 2 ps a value on the half step goes by its single-precision form: 61 ps lies a hair below 61, so
    // it falls to 30 units, while 63 ps lies a hair above and rises to 32.
    MANAGER two;
    // The 1001 distinct values force the resolution to 2 ps. The extra 61 and 63 are duplicates
    // that add no id; they are appended so that their results can be read from the end of the
    // list.
    std::vector<int> values = range(0, 1000);
    values.push_back(61);
    values.push_back(63);
    std::vector<int> const two_ps = quantised(two, values);
    EXPECT_EQ(two_ps[two_ps.size() - 2], 60);
    EXPECT_EQ(two_ps.back(), 64);
}

TEST(DelayIds, NegativeDelaysQuantiseSymmetrically) {
    // The factor is the delay divided by the resolution, rounded to the nearest integer with
    // halves going away from zero: -5 ps at 4 ps is -1.25 and gives -1, while -6 ps is -1.5 and
    // gives -2.
    struct CASE {
        int picoseconds;
        int resolution_ps;
        int factor;
    };
    CASE const cases[] = {
        {-1, 2, -1}, {-2, 2, -1}, {-3, 2, -2}, {1, 2, 1},   {3, 2, 2},
        {-1, 4, 0},  {-2, 4, -1}, {-5, 4, -1}, {-6, 4, -2}, {2, 4, 1},
    };
    MANAGER const manager;
    for (CASE const& c : cases) {
        SCOPED_TRACE(testing::Message() << c.picoseconds << " ps at " << c.resolution_ps << " ps");
        float resolution = MANAGER::MIN_DELAY_RESOLUTION;
        // For 4 ps the loop runs with r = 1 and r = 2 and doubles the minimum twice. Doubling a
        // float is exact, so no rounding error enters the resolution before the half-step cases
        // are judged.
        for (int r = 1; r < c.resolution_ps; r *= 2)
            resolution = resolution + resolution;
        EXPECT_EQ(manager.get_compress_factor(static_cast<float>(c.picoseconds) * 1e-12f, resolution),
                  c.factor);
    }
}

TEST(DelayIds, EightPicosecondsIsTheCoarsestResolution) {
    // Multiples of 8 ps: 1001 of them are distinct at 8 ps, and 501 at 16 ps.
    MANAGER eight;
    std::vector<int> spread;
    for (int v = 0; v <= 8 * 1000; v += 8)
        spread.push_back(v);
    // At 1, 2, 4 and 8 ps the 1001 values stay distinct, so the count never drops to a thousand
    // and the next doubling would leave the permitted range.
    EXPECT_FATAL(quantised(eight, spread), "resolution <= MAX_DELAY_RESOLUTION");

    MANAGER four;
    std::vector<int> fine;
    for (int v = 0; v <= 4 * 1000; v += 4)
        fine.push_back(v);
    // The 1001 multiples of 4 ps stay distinct up to 4 ps and merge into 501 at 8 ps, which shows
    // that the coarsest resolution itself is still accepted.
    quantised(four, fine);
    EXPECT_EQ(four.get_resolution(), 8);
}

TEST(DelayIds, Refusals) {
    MANAGER manager;
    manager.get_delay_id(3);
    manager.compress_delays();
    // One delay was registered, so 0 is the one valid old id. Id 1 is the first past the end, and
    // -1 checks the lower bound, which matters because the ids are signed.
    EXPECT_FATAL(manager.get_compressed_id(1),
                 "old_id >= 0 && old_id < static_cast<int>(m_id_conv_lookup.size())");
    EXPECT_FATAL(manager.get_compressed_id(-1),
                 "old_id >= 0 && old_id < static_cast<int>(m_id_conv_lookup.size())");
    // The loop asks for MAX_DELAY_ID + 2 distinct values on a manager of its own, enough to run
    // past the size limit. Distinct values are needed because a repeated one would return its old
    // id.
    auto const overfill = [] {
        MANAGER full;
        for (int ps = 0; ps <= MANAGER::MAX_DELAY_ID + 1; ++ps)
            full.get_delay_id(ps);
    };
    EXPECT_FATAL(overfill(), "delay_size >= 0 && delay_size <= MAX_DELAY_ID");
}

/// The maps of a build handed to the body.
class CompressedSwitchMaps : public testing::Test {
protected:
    void SetUp() override { m_builder = m_die.make_builder(); }

    // The ids must come from the manager inside the builder, since that is the one whose ids
    // build_compressed_switch_maps rewrites.
    BUILDER::DELAY_ID_MANAGER& ids() { return PROBE::delay_id_manager(*m_builder); }
    // The order in which the two arguments are evaluated is unspecified, so either delay may get
    // the lower id. Tests should compare picoseconds, not raw id numbers.
    ZORD_DELAY_ID_PAIR pair(int rise_ps, int fall_ps) {
        return ZORD_DELAY_ID_PAIR(ids().get_delay_id(rise_ps), ids().get_delay_id(fall_ps));
    }
    /// The picoseconds that the body answers for an id pair.
    std::pair<int, int> in_body(ZORD_DELAY_ID_PAIR const& ids) {
        // This takes ids read back from the body after the build. The pairs made by pair() hold
        // ids from sampling and would pick wrong entries here.
        MEM_VECTOR<int> const& lookup = m_die.body()->get_switch_delay_lookup();
        return {lookup[static_cast<std::size_t>(ids.rise_delay_id)],
                lookup[static_cast<std::size_t>(ids.fall_delay_id)]};
    }

    // Declared before the builder, so it is destroyed after the builder that was made from it.
    SMALL_DIE m_die;
    std::unique_ptr<BUILDER> m_builder;
    BUILDER::SWITCH_MAP m_switch_map;
    BUILDER::GID_SWITCH_MAP m_gid_map;
    BUILDER::RC_SWITCH_MAP m_rc_map;
};

TEST_F(CompressedSwitchMaps, TheBodyAnswersEverySetIdThroughTheQuantisedTable) {
    ZORD_ELEM_PAIR const lab_line_in(re(264), re(276));
    m_switch_map[lab_line_in].delay_id[0] = pair(40, 42);
    m_switch_map[lab_line_in].delay_id[1] = pair(55, 42);
    m_switch_map[lab_line_in].is_front_delay_lumped = true;
    m_gid_map[{7u, 9u}][0] = pair(42, 40);
    m_rc_map[{3, 4}][0] = pair(-5, 40);
    // The three maps share one id table. Their distinct delays -5, 40, 42 and 55 become the
    // compressed ids 0 to 3 in that order.
    m_builder->build_compressed_switch_maps(m_switch_map, m_gid_map, m_rc_map);

    ZORD_FITTER_DELAY_INFO_BODY const* const body = m_die.body();
    EXPECT_EQ(body->get_switch_delay_lookup(), (MEM_VECTOR<int>{-5, 40, 42, 55}));
    EXPECT_EQ(body->get_switch_delay_resolution(), 1);
    ZORD_FITTER_DELAY_INFO::SWITCH_PROPERTY const& property = body->get_switch_property(re(264), re(276));
    EXPECT_EQ(in_body(property.delay_id[0]), std::make_pair(40, 42));
    EXPECT_EQ(in_body(property.delay_id[1]), std::make_pair(55, 42));
    EXPECT_TRUE(property.is_front_delay_lumped);
    // An enum value of {} is 0 and selects delay_id[0], the setting filled above.
    EXPECT_EQ(in_body(body->get_gid_based_switch_property(7u, 9u, CDB_PWR_TILE_SETTING_ENUM{})),
              std::make_pair(42, 40));
    EXPECT_EQ(in_body(body->get_rc_based_switch_property(3, 4, CDB_PWR_TILE_SETTING_ENUM{})),
              std::make_pair(-5, 40));
}

TEST_F(CompressedSwitchMaps, WithoutExhaustiveSamplingAnUnsetSettingZeroIsLeftOut) {
    PROBE::controls(*m_builder).exhaustive_switch_sampling = false;
    m_switch_map[ZORD_ELEM_PAIR(re(264), re(276))].delay_id[1] = pair(30, 30);
    m_gid_map[{7u, 9u}][1] = pair(31, 31);
    m_rc_map[{3, 4}][1] = pair(32, 32);
    m_builder->build_compressed_switch_maps(m_switch_map, m_gid_map, m_rc_map);

    ZORD_FITTER_DELAY_INFO_BODY const* const body = m_die.body();
    // The element pair with only setting 1 filled has no property in the body at all, whereas the
    // node and wire-class pairs below still answer for setting 1.
    EXPECT_FALSE(body->has_switch_property(re(264), re(276)));
    EXPECT_EQ(in_body(body->get_gid_based_switch_property(7u, 9u, CDB_PWR_TILE_SETTING_ENUM{1})),
              std::make_pair(31, 31));
    EXPECT_EQ(in_body(body->get_rc_based_switch_property(3, 4, CDB_PWR_TILE_SETTING_ENUM{1})),
              std::make_pair(32, 32));
}

TEST_F(CompressedSwitchMaps, WithExhaustiveSamplingAnUnsetSettingZeroIsFatal) {
    struct CASE {
        char const* map;
        int which;
    };
    for (CASE const c : {CASE{"element pairs", 0}, CASE{"node pairs", 1}, CASE{"wire-class pairs", 2}}) {
        SCOPED_TRACE(c.map);
        // Each case fills setting 1 of one kind of map and leaves setting 0 unset. The control
        // switched off in the test above is left as make_builder sets it.
        auto const build_with_only_low_power_ids = [&] {
            ZORD_DELAY_ID_PAIR const only_low_power = pair(30, 30);
            if (c.which == 0)
                m_switch_map[ZORD_ELEM_PAIR(re(264), re(276))].delay_id[1] = only_low_power;
            if (c.which == 1)
                m_gid_map[{7u, 9u}][1] = only_low_power;
            if (c.which == 2)
                m_rc_map[{3, 4}][1] = only_low_power;
            m_builder->build_compressed_switch_maps(m_switch_map, m_gid_map, m_rc_map);
        };
        EXPECT_FATAL(build_with_only_low_power_ids(), "illegal switch/power mode combination");
    }
}

} // namespace
