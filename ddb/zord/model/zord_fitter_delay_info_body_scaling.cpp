// The multicorner scaling factors: by how much a delay known at the default corner is multiplied to estimate
// it at another corner, for each route type, power setting and base and output edge.

#include "ddb/zord/model/zord_fitter_delay_info_body.h"
#include "host/core/cfg_settings.h"

#include <algorithm>
#include <cmath>

namespace {

/// Families whose factors are averages of the folded samples, reduced by (low, high) for the lower factor.
struct AVERAGING_FAMILY {
    // Compared with m_internal_family to find the entry. The two floats are multipliers, so 0.92
    // makes the lower factor 92% of the averaged upper one.
    int family;
    float low;
    float high;
};

// A family listed here takes the averaging path even when the configuration setting is off, so
// adding a row changes how its factors are gathered as well as how far they are reduced.
constexpr AVERAGING_FAMILY s_averaging_families[] = {
    {7, 0.92f, 0.975f}, {9, 0.92f, 0.975f},  {14, 0.94f, 0.96f}, {16, 0.94f, 0.96f},  {42, 0.92f, 0.975f},
    {44, 0.94f, 0.96f}, {48, 0.92f, 0.975f}, {49, 0.94f, 0.96f}, {50, 0.92f, 0.975f}, {51, 0.94f, 0.975f},
};

// Returns a pointer into the static table, or null for an unlisted family. Callers use null both
// as "does not average by default" and as "apply no reduction".
AVERAGING_FAMILY const* averaging_family(int family) {
    auto const found = std::ranges::find(s_averaging_families, family, &AVERAGING_FAMILY::family);
    return found == std::end(s_averaging_families) ? nullptr : &*found;
}

/// The sum table of a base and an output edge; its count table follows it.
int sum_table(bool fall_based, bool rising) {
    // Sum tables have even numbers and each count table is the next odd one: rise-based rising is
    // 0, rise-based falling 2, fall-based rising 4 and fall-based falling 6. A fall-based falling
    // lookup therefore reads sums from table 6 and counts from table 7.
    return (fall_based ? 4 : 0) + (rising ? 0 : 2);
}

constexpr std::size_t s_route_types = ZORD_FITTER_DELAY_INFO::SCALING_FACTOR_ROUTE_MAX;

} // namespace

// Only the rise-based rising sum table is measured, standing in for the others, so all of them
// must keep the same dimensions. The power setting is checked first because it is used as an index
// on the next line.
void ZORD_FITTER_DELAY_INFO_BODY::check_scaling_slot(int route_type, int corner, int pwr_setting) const {
    ZORD_CHECK_PWR_SETTING(pwr_setting);
    SCALING_FACTORS const& sum = m_rise_based_rising_scaling_factors_sum[pwr_setting];
    ZORD_CHECK_MSG(route_type >= 0 && route_type < static_cast<int>(sum.size()),
                   "route_type < (int)(*sum).size()");
    ZORD_CHECK_MSG(corner >= 0 && corner < static_cast<int>(sum[route_type].size()),
                   "corner < (int)(*sum)[route_type].size()");
}

// Does no range checking of its own; the indices have to be validated beforehand. Note that the
// power setting is the outermost index, ahead of route type and corner.
std::pair<float, float>& ZORD_FITTER_DELAY_INFO_BODY::scaling_slot(int table, int route_type, int corner,
                                                                   int pwr_setting) {
    return scaling_table(table)[pwr_setting][route_type][corner];
}

std::pair<float, float>
ZORD_FITTER_DELAY_INFO_BODY::get_delay_scaling_factors(int route_type, dat_timing_models corner,
                                                       bool fall_based, CDB_PWR_TILE_SETTING_ENUM pwr_setting,
                                                       bool rising) const {
    check_scaling_slot(route_type, corner, pwr_setting);
    int const table = sum_table(fall_based, rising);
    auto const& sum = get_scaling_factor_table(table)[pwr_setting][route_type][corner];
    auto const& count = get_scaling_factor_table(table + 1)[pwr_setting][route_type][corner];
    // Testing the first count is enough to guard both divisions, because the writers in this file
    // always set the two counts to the same value.
    if (count.first > 0)
        return {sum.first / count.first, sum.second / count.second};
    zord_fdi_msg_debug(
        "zord_fitter_delay_info_body::get_delay_scaling_factors - warning, asked for scaling factor, "
        "but have no data, returning ILLEGAL_DELAY");
    // With no data the pair holds an illegal delay and zero, so callers must test the first value
    // before scaling with it.
    return {ZORD_DELAY::ILLEGAL_DELAY, 0.0f};
}

void ZORD_FITTER_DELAY_INFO_BODY::set_delay_scaling_factors(int route_type, dat_timing_models corner,
                                                            bool fall_based, bool rising,
                                                            std::pair<float, float> factors,
                                                            CDB_PWR_TILE_SETTING_ENUM pwr_setting) {
    check_scaling_slot(route_type, corner, pwr_setting);
    int const table = sum_table(fall_based, rising);
    // Replaces whatever the slot held. With both counts at one, the division in
    // get_delay_scaling_factors gives these factors back unchanged.
    scaling_slot(table, route_type, corner, pwr_setting) = factors;
    scaling_slot(table + 1, route_type, corner, pwr_setting) = {1.0f, 1.0f};
}

void ZORD_FITTER_DELAY_INFO_BODY::update_delay_scaling_factors(int route_type, dat_timing_models corner,
                                                               bool fall_based, bool rising, float factor,
                                                               CDB_PWR_TILE_SETTING_ENUM pwr_setting) {
    check_scaling_slot(route_type, corner, pwr_setting);
    int const table = sum_table(fall_based, rising);
    // In this mode the "sum" slot holds a running minimum and maximum instead of a total. A slot
    // at {0.8, 1.1} that receives 0.7 becomes {0.7, 1.1}. The counts stay at one, however many
    // factors arrive, so that the range is never divided down.
    std::pair<float, float>& sum = scaling_slot(table, route_type, corner, pwr_setting);
    if (sum.first > factor)
        sum.first = factor;
    if (factor > sum.second)
        sum.second = factor;
    scaling_slot(table + 1, route_type, corner, pwr_setting) = {1.0f, 1.0f};
}

bool ZORD_FITTER_DELAY_INFO_BODY::uses_average_scaling_factors() const {
    // The setting lets an unlisted family average too, and it then gets no reduction.
    return averaging_family(m_internal_family) || cfg_is_on("zord_compute_average_scaling_factors", false);
}

void ZORD_FITTER_DELAY_INFO_BODY::update_scaling_factors_with_delays(int route_type,
                                                                     CDB_PWR_TILE_SETTING_ENUM pwr_setting,
                                                                     ZORD_DELAY const& default_delay,
                                                                     ZORD_DELAY const& min_delay,
                                                                     bool risefall_support) {
    ZORD_DELAY const& d = default_delay;
    ZORD_DELAY const& m = min_delay;
    // Both default delays serve as divisors below, so neither may be zero.
    ZORD_CHECK(d.rise_delay != 0 && d.fall_delay != 0);
    // One pessimistically low ratio for both edges: the smallest fast delay over the largest
    // default delay. Fast delays of 60 and 66 against defaults of 100 and 120 give 60 / 120 = 0.5.
    float const single_edge_factor =
        std::min(m.rise_delay, m.fall_delay) / std::max(d.rise_delay, d.fall_delay);

    if (uses_average_scaling_factors() && risefall_support) {
        ZORD_CHECK_MSG(route_type == ZORD_FITTER_DELAY_INFO::SCALING_FACTOR_ROUTE_LOCAL ||
                           route_type == ZORD_FITTER_DELAY_INFO::SCALING_FACTOR_ROUTE_GLOBAL,
                       "Unexpected scaling factor route type");
        ZORD_CHECK_PWR_SETTING(pwr_setting);
        AVERAGING_FAMILY const* const reduction = averaging_family(m_internal_family);
        float const low = reduction ? reduction->low : 1.0f;
        float const high = reduction ? reduction->high : 1.0f;
        // Local routes take the full low reduction, while global routes lean three quarters
        // towards the high one. For 0.92 and 0.975, k is 0.92 for local and 0.23 + 0.73125 =
        // 0.96125 for global. Without a table entry k is 1 and both factors come out equal.
        float const k = route_type == ZORD_FITTER_DELAY_INFO::SCALING_FACTOR_ROUTE_LOCAL
                            ? low
                            : 0.25f * low + 0.75f * high;
        for (bool const fall_based : {false, true})
            for (bool const rising : {true, false}) {
                int const table = sum_table(fall_based, rising);
                float const base = fall_based ? d.fall_delay : d.rise_delay;
                float const at_default = rising ? d.rise_delay : d.fall_delay;
                float const at_fast = rising ? m.rise_delay : m.fall_delay;
                // Indexed by the corner constant below, so the order must match the enum values,
                // slow first. With default rise 100 and fall 120 and a fast fall of 66, the
                // rise-based falling samples are 1.2 and 0.66.
                float const samples[] = {at_default / base, at_fast / base};
                for (int corner : {DAT_SLOW_MODEL, DAT_FAST_MODEL}) {
                    std::pair<float, float>& sum = scaling_slot(table, route_type, corner, pwr_setting);
                    std::pair<float, float>& count = scaling_slot(table + 1, route_type, corner, pwr_setting);
                    // The second members accumulate and the first are derived from them, so k is
                    // applied once to the whole total and never compounds. Samples 0.6 and 0.7 in
                    // an empty slot give 1.3 over 2, an upper factor of 0.65, and with k = 0.92 a
                    // lower factor of 0.598.
                    count.second += 1;
                    sum.second += samples[corner];
                    count.first = count.second;
                    sum.first = sum.second * k;
                }
            }
    } else if (uses_average_scaling_factors()) {
        // Without separate edges nothing is averaged: each call overwrites the last one, and both
        // bases receive the same values, in the rising-output tables only.
        for (bool const fall_based : {false, true}) {
            set_delay_scaling_factors(route_type, DAT_SLOW_MODEL, fall_based, true, {1.0f, 1.0f},
                                      pwr_setting);
            set_delay_scaling_factors(route_type, DAT_FAST_MODEL, fall_based, true,
                                      {single_edge_factor, single_edge_factor}, pwr_setting);
        }
    } else if (risefall_support) {
        // The output edge is fixed to rising, so that one slot per base and corner holds a range
        // spanning both output edges.
        auto const widen = [&](bool fall_based, dat_timing_models corner, float factor) {
            update_delay_scaling_factors(route_type, corner, fall_based, true, factor, pwr_setting);
        };
        // The slow corner is the default one, so the same edge scales by exactly 1 and the
        // opposite edge by the ratio of the two default delays. Defaults of 100 and 120 with fast
        // delays of 60 and 66 widen the rise-based ranges to cover 1.0 to 1.2 (slow) and 0.6 to
        // 0.66 (fast).
        widen(false, DAT_SLOW_MODEL, 1.0f);
        widen(false, DAT_SLOW_MODEL, d.fall_delay / d.rise_delay);
        widen(false, DAT_FAST_MODEL, m.rise_delay / d.rise_delay);
        widen(false, DAT_FAST_MODEL, m.fall_delay / d.rise_delay);
        // The same delays divided by the default fall delay: 0.833 to 1.0 for slow and 0.5 to 0.55
        // for fast.
        widen(true, DAT_SLOW_MODEL, 1.0f);
        widen(true, DAT_SLOW_MODEL, d.rise_delay / d.fall_delay);
        widen(true, DAT_FAST_MODEL, m.rise_delay / d.fall_delay);
        widen(true, DAT_FAST_MODEL, m.fall_delay / d.fall_delay);
    } else {
        for (bool const fall_based : {false, true}) {
            update_delay_scaling_factors(route_type, DAT_SLOW_MODEL, fall_based, true, 1.0f, pwr_setting);
            update_delay_scaling_factors(route_type, DAT_FAST_MODEL, fall_based, true, single_edge_factor,
                                         pwr_setting);
        }
    }
}

void ZORD_FITTER_DELAY_INFO_BODY::add_scaling_factor_computation_data(int route_type,
                                                                      CDB_PWR_TILE_SETTING_ENUM pwr_setting,
                                                                      ZORD_DELAY const& delay) {
    ZORD_CHECK_MSG(route_type >= 0 && route_type < ZORD_FITTER_DELAY_INFO::SCALING_FACTOR_ROUTE_MAX,
                   "route_type >= 0 && route_type < ZORD_FITTER_DELAY_INFO::SCALING_FACTOR_ROUTE_MAX");
    ZORD_CHECK_PWR_SETTING(pwr_setting);
    ZORD_CHECK(delay.is_legal());
    // The route type by power setting grid is sized on the first sample, so it stays empty until
    // data arrives, and code reading it must allow for that.
    if (m_scaling_factor_computation_data.empty())
        m_scaling_factor_computation_data.assign(
            s_route_types, MEM_VECTOR<MEM_VECTOR<ZORD_DELAY>>(CDB_PWR_TILE_SETTING_MAX));
    m_scaling_factor_computation_data[route_type][pwr_setting].push_back(delay);
}

// Delay summaries

ZORD_DELAY ZORD_FITTER_DELAY_INFO_BODY::get_average_re_delay(DEV_ELEMENT_ENUM re_type) const {
    ZORD_CHECK_MSG(has_fitter_delay_element(re_type), "has_fitter_delay_element(re_type)");
    // Averages at the highest power setting only. CDB_PWR_TILE_SETTING_MAX_SETTING is a usable
    // setting, unlike CDB_PWR_TILE_SETTING_MAX, which sizes arrays above.
    ZORD_DELAY const delay =
        get_fitter_delay_element(re_type)->get_average_linear_delays(CDB_PWR_TILE_SETTING_MAX_SETTING);
    ZORD_CHECK(delay.is_legal());
    return delay;
}

ZORD_DELAY ZORD_FITTER_DELAY_INFO_BODY::get_average_switch_delay(DEV_ELEMENT_ENUM from_re_type,
                                                                 DEV_ELEMENT_ENUM to_re_type) const {
    ZORD_CHECK(has_switch_property(from_re_type, to_re_type));
    ZORD_DELAY_ID_PAIR const& ids =
        get_switch_property(from_re_type, to_re_type).delay_id[CDB_PWR_TILE_SETTING_MAX_SETTING];
    // Held as a signed int so that the range checks below compare signed values and a negative id
    // is caught before it indexes the lookup.
    int const num_switch_delays = static_cast<int>(m_switch_delay_lookup.size());
    short const rise_delay_id = ids.rise_delay_id;
    short const fall_delay_id = ids.fall_delay_id;
    ZORD_CHECK(rise_delay_id >= 0 && rise_delay_id < num_switch_delays);
    ZORD_CHECK(fall_delay_id >= 0 && fall_delay_id < num_switch_delays);
    // Lookup entries are in picoseconds and the returned delay is in seconds, so an entry of 250
    // becomes 2.5e-10.
    constexpr float picosecond = 1e-12f;
    ZORD_DELAY const delay(static_cast<float>(m_switch_delay_lookup[rise_delay_id]) * picosecond,
                           static_cast<float>(m_switch_delay_lookup[fall_delay_id]) * picosecond);
    ZORD_CHECK(delay.is_legal());
    return delay;
}
