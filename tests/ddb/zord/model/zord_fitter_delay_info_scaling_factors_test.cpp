/*
 * Folds pairs of delays, one at the default corner and one at the fast corner, into low and high
 * scaling factors and reads the slots back. Whether samples are averaged or only widen a range
 * depends on the family the body is bound to and on a setting, so each block makes its own body,
 * binds it where the mode matters, folds and then reads. A slot is chosen by route type, corner,
 * the edge that divides and the edge that is scaled. The last test checks the arguments that
 * folding refuses in either mode.
 */
#include "host/core/cfg_settings.h"
#include "tests/ddb/zord/model/delay_queries_fixture.h"
#include "tests/support/fatal.h"

#include <gtest/gtest.h>

namespace {

/// The factor pair of a slot, by the getter.
std::pair<float, float> factor(ZORD_FITTER_DELAY_INFO_BODY const& body, int route_type, int corner,
                               bool fall_based, bool rising) {
    // The power setting is fixed at 0, so slots of setting 1 are read from the body directly.
    return body.get_delay_scaling_factors(route_type, static_cast<dat_timing_models>(corner), fall_based,
                                          setting(0), rising);
}

void expect_factor(std::pair<float, float> got, float low, float high) {
    // The tolerance suits factors near 1. For the 1e30 of an untouched slot it amounts to an exact
    // match, as neighbouring floats there lie much further apart.
    EXPECT_NEAR(got.first, low, 1e-6f);
    EXPECT_NEAR(got.second, high, 1e-6f);
}

/// Each sample has D = (10, 20) ps at the default corner; the fast corner gives M. Worked by hand:
/// averaging family 7 reduces the low factor by 0.92 for local routing and by 0.25 x 0.92 + 0.75 x 0.975 =
/// 0.96125 for global routing; a family outside the list averages only with the setting on, unreduced;
/// without rise/fall support one factor f = min(M) / max(D) is set, or widened in the min/max mode.
TEST_F(DelayQueries, SamplesFoldIntoTheFactorsByTheFamilysMode) {
    ZORD_DELAY const d(10e-12f, 20e-12f);
    ZORD_DELAY const m[] = {{8e-12f, 16e-12f}, {9e-12f, 18e-12f}, {10e-12f, 20e-12f}};
    auto const fold_all = [&](ZORD_FITTER_DELAY_INFO_BODY& body, int route_type, bool risefall) {
        for (ZORD_DELAY const& fast : m)
            body.update_scaling_factors_with_delays(route_type, setting(0), d, fast, risefall);
    };
    {
        SCOPED_TRACE("averaging family 7, local routing: the ratios 0.8, 0.9 and 1.0 of M.rise to D.rise");
        ZORD_FITTER_DELAY_INFO_BODY body;
        bind_as_family(body, m_die.get(), 7);
        fold_all(body, 0, true);
        // The fall-based flag picks the divisor from D and the rising flag picks the delay that is
        // divided. At the default corner that gives 10 / 10 = 1 here, 20 / 10 = 2 for a rise-based
        // fall and 10 / 20 = 0.5 for a fall-based rise. At the fast corner the rise-based fall
        // averages 1.6, 1.8 and 2.0 to 1.8.
        expect_factor(factor(body, 0, 0, false, true), 0.92f, 1.0f);
        expect_factor(factor(body, 0, 1, false, true), 0.92f * 0.9f, 0.9f);
        expect_factor(factor(body, 0, 0, false, false), 0.92f * 2.0f, 2.0f);
        expect_factor(factor(body, 0, 1, false, false), 0.92f * 1.8f, 1.8f);
        expect_factor(factor(body, 0, 0, true, true), 0.92f * 0.5f, 0.5f);
        expect_factor(factor(body, 0, 1, true, false), 0.92f * 0.9f, 0.9f);
        EXPECT_EQ(body.get_scaling_factor_table(1)[0][0][1], std::pair(3.0f, 3.0f)) << "three samples";
    }
    {
        SCOPED_TRACE("averaging family 7, global routing");
        ZORD_FITTER_DELAY_INFO_BODY body;
        bind_as_family(body, m_die.get(), 7);
        fold_all(body, 1, true);
        expect_factor(factor(body, 1, 1, false, true), 0.96125f * 0.9f, 0.9f);
        // Folding global samples leaves the local slot at its start values, low 1e30 and high 0.
        expect_factor(factor(body, 0, 1, false, true), 1e30f, 0.0f);
    }
    {
        SCOPED_TRACE("a family outside the list, with the setting on");
        // The setting is on while the body is made, bound and folded, and off again before the
        // factor is read, so the average must already be settled by the folding.
        cfg_set_value("zord_compute_average_scaling_factors", "on");
        ZORD_FITTER_DELAY_INFO_BODY body;
        bind_as_family(body, m_die.get(), 41);
        fold_all(body, 0, true);
        cfg_set_value("zord_compute_average_scaling_factors", "off");
        expect_factor(factor(body, 0, 1, false, true), 0.9f, 0.9f);
    }
    {
        SCOPED_TRACE("averaging without rise/fall: the last sample's f = 10 / 20 stands");
        ZORD_FITTER_DELAY_INFO_BODY body;
        bind_as_family(body, m_die.get(), 7);
        fold_all(body, 0, false);
        for (bool const fall_based : {false, true}) {
            expect_factor(factor(body, 0, 0, fall_based, true), 1.0f, 1.0f);
            expect_factor(factor(body, 0, 1, fall_based, true), 0.5f, 0.5f);
            // Only the rising slots are set in this mode; the falling ones keep their start
            // values.
            expect_factor(factor(body, 0, 1, fall_based, false), 1e30f, 0.0f);
        }
    }
    {
        SCOPED_TRACE("min/max without rise/fall: f of 8 / 20, 9 / 20 and 10 / 20 spans 0.4 to 0.5");
        ZORD_FITTER_DELAY_INFO_BODY body;
        // This is the same family as in the averaging block above, but with the setting off it
        // widens the range instead.
        bind_as_family(body, m_die.get(), 41);
        fold_all(body, 0, false);
        for (bool const fall_based : {false, true}) {
            expect_factor(factor(body, 0, 0, fall_based, true), 1.0f, 1.0f);
            expect_factor(factor(body, 0, 1, fall_based, true), 0.4f, 0.5f);
        }
    }
    {
        SCOPED_TRACE("widening a fresh slot, and by a factor below 0");
        ZORD_FITTER_DELAY_INFO_BODY body;
        // A fresh slot starts at low 1e30 and high 0, so the first factor 0.7 becomes both ends
        // and 1.2 then raises only the high one. A first factor of -0.5 lowers the low end, but
        // the high end stays at 0 because 0 is larger.
        body.update_delay_scaling_factors(0, DAT_FAST_MODEL, false, true, 0.7f, setting(1));
        EXPECT_EQ(body.get_delay_scaling_factors(0, DAT_FAST_MODEL, false, setting(1), true),
                  std::pair(0.7f, 0.7f));
        body.update_delay_scaling_factors(0, DAT_FAST_MODEL, false, true, 1.2f, setting(1));
        EXPECT_EQ(body.get_delay_scaling_factors(0, DAT_FAST_MODEL, false, setting(1), true),
                  std::pair(0.7f, 1.2f));
        body.update_delay_scaling_factors(1, DAT_SLOW_MODEL, true, true, -0.5f, setting(0));
        EXPECT_EQ(body.get_delay_scaling_factors(1, DAT_SLOW_MODEL, true, setting(0), true),
                  std::pair(-0.5f, 0.0f));
    }
}

TEST_F(DelayQueriesDeathTest, FoldingChecksItsRouteTypeAndSetting) {
    ZORD_FITTER_DELAY_INFO_BODY averaging;
    bind_as_family(averaging, m_die.get(), 7);
    ZORD_DELAY const d(10e-12f, 20e-12f);
    // Route types are 0 for local and 1 for global, so 2 is the first one out of range.
    EXPECT_FATAL(averaging.update_scaling_factors_with_delays(2, setting(0), d, d, true),
                 "Unexpected scaling factor route type");
    EXPECT_FATAL(averaging.update_scaling_factors_with_delays(0, setting(2), d, d, true),
                 "pwr_setting >= 0 && pwr_setting < CDB_PWR_TILE_SETTING_MAX");
    // The delays at the default corner are divisors, so a zero in either edge is refused.
    EXPECT_FATAL(
        averaging.update_scaling_factors_with_delays(0, setting(0), ZORD_DELAY(0.0f, 20e-12f), d, true),
        "d.rise_delay != 0 && d.fall_delay != 0");
    // Left unbound, this body does not average, and the same bad route type is caught by the
    // bounds check of its table with a different message.
    ZORD_FITTER_DELAY_INFO_BODY min_max;
    EXPECT_FATAL(min_max.update_scaling_factors_with_delays(2, setting(0), d, d, true),
                 "route_type < (int)(*sum).size()");
}

} // namespace
