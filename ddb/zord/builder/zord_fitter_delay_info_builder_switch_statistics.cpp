// The statistics of type-to-type switches: sums of delays and the number of samples behind them.
#include "ddb/zord/builder/zord_fitter_delay_info_builder.h"

void ZORD_FITTER_DELAY_INFO_BUILDER::add_to_switch_stats(SWITCH_STATS_MAP& switch_stats,
                                                         ZORD_ELEM_PAIR const& pair, ZORD_DELAY const& delay,
                                                         int count) {
    SWITCH_STATS_DATA& stats = switch_stats[pair];
    stats.delay_sum.rise_delay += static_cast<float>(count) * delay.rise_delay;
    stats.delay_sum.fall_delay += static_cast<float>(count) * delay.fall_delay;
    stats.num_samples += count;
}
