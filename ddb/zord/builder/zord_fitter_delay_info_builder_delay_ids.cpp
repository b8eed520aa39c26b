// Delay ids: every switch delay that the builder measures is kept as two 16-bit ids per power-tile
// setting instead of a pair of floats.
//
// While sampling, each distinct whole-picosecond value gets an id of its own. At the end of the build the
// values are quantised to one common resolution, 1 ps doubled until at most MAX_NUM_DELAYS values remain,
// every id of the three switch maps is rewritten to the id of its quantised value, and the maps and the
// table of quantised delays go to the body, which answers every switch query through that table.
#include "ddb/zord/builder/zord_fitter_delay_info_builder.h"
#include "ddb/zord/model/zord_fitter_delay_info_body.h"

#include <set>

namespace {

/// The resolution in whole picoseconds: r is 1 ps doubled `doublings` times, so this is exact.
int resolution_in_ps(int doublings) {
    return 1 << doublings;
}

} // namespace

short ZORD_FITTER_DELAY_INFO_BUILDER::DELAY_ID_MANAGER::get_delay_id(int delay_in_ps) {
    auto const found = m_delay_to_id_map.find(delay_in_ps);
    if (found != m_delay_to_id_map.end())
        return found->second;
    int const delay_size = static_cast<int>(m_pre_compress_switch_delay_lookup.size());
    ZORD_CHECK(delay_size >= 0 && delay_size <= MAX_DELAY_ID);
    m_pre_compress_switch_delay_lookup.push_back(static_cast<float>(delay_in_ps) * MIN_DELAY_RESOLUTION);
    m_delay_to_id_map.emplace(delay_in_ps, static_cast<short>(delay_size));
    return static_cast<short>(delay_size);
}

int ZORD_FITTER_DELAY_INFO_BUILDER::DELAY_ID_MANAGER::get_compress_factor(float delay,
                                                                          float resolution) const {
    // Halves round away from zero; the quotient is taken wider than its operands and then brought back to
    // single precision, so that 2.9999999 units count as 3.
    long double const sign = delay < 0 ? -1.0L : 1.0L;
    long double const units =
        (static_cast<long double>(delay) + sign * static_cast<long double>(resolution) * 0.5L) /
        static_cast<long double>(resolution);
    return static_cast<int>(static_cast<float>(units));
}

void ZORD_FITTER_DELAY_INFO_BUILDER::DELAY_ID_MANAGER::compress_delays() {
    float resolution = MIN_DELAY_RESOLUTION;
    int doublings = 0;
    std::set<int> set_values;
    auto const quantise_all = [&] {
        set_values.clear();
        for (float const delay : m_pre_compress_switch_delay_lookup)
            set_values.insert(get_compress_factor(delay, resolution));
    };
    quantise_all();
    while (static_cast<int>(set_values.size()) > MAX_NUM_DELAYS) {
        resolution = resolution + resolution;
        ++doublings;
        quantise_all();
    }

    int const resolution_ps = resolution_in_ps(doublings);
    std::map<int, short> compressed_id;
    for (int const factor : set_values) {
        compressed_id.emplace(factor, static_cast<short>(compressed_id.size()));
        m_post_compress_switch_delay_lookup.push_back(factor * resolution_ps);
    }
    for (float const delay : m_pre_compress_switch_delay_lookup) {
        auto const map_iter = compressed_id.find(get_compress_factor(delay, resolution));
        ZORD_CHECK_MSG(map_iter != compressed_id.end(), "map_iter != set_values.end()");
        m_id_conv_lookup.push_back(map_iter->second);
    }

    zord_fdi_msg_debug("%s", "");
    zord_fdi_msg_debug("switch delay compression results:");
    zord_fdi_msg_debug("number of switches = %d", static_cast<int>(set_values.size()));
    zord_fdi_msg_debug("resolution = %d ps", resolution_ps);
    ZORD_CHECK(resolution <= MAX_DELAY_RESOLUTION);
    m_resolution = resolution_ps;
}

short ZORD_FITTER_DELAY_INFO_BUILDER::DELAY_ID_MANAGER::get_compressed_id(short old_id) const {
    ZORD_CHECK(old_id >= 0 && old_id < static_cast<int>(m_id_conv_lookup.size()));
    return m_id_conv_lookup[static_cast<std::size_t>(old_id)];
}

ZORD_DELAY ZORD_FITTER_DELAY_INFO_BUILDER::get_delay_from_id_pair(ZORD_DELAY_ID_PAIR id_pair) const {
    MEM_VECTOR<float> const& switch_delay_lookup = m_delay_id_manager.get_pre_compress_switch_delay_lookup();
    ZORD_CHECK(!switch_delay_lookup.empty());
    return {switch_delay_lookup[static_cast<std::size_t>(id_pair.rise_delay_id)],
            switch_delay_lookup[static_cast<std::size_t>(id_pair.fall_delay_id)]};
}

namespace {

/// Rewrites the id pair of one setting to compressed ids; a pair with an unset id stays as it is.
void compress_id_pair(ZORD_FITTER_DELAY_INFO_BUILDER::DELAY_ID_MANAGER const& manager,
                      ZORD_DELAY_ID_PAIR& pair) {
    if (!pair.is_legal())
        return;
    pair.rise_delay_id = manager.get_compressed_id(pair.rise_delay_id);
    pair.fall_delay_id = manager.get_compressed_id(pair.fall_delay_id);
}

} // namespace

void ZORD_FITTER_DELAY_INFO_BUILDER::build_compressed_switch_maps(SWITCH_MAP& switch_map,
                                                                  GID_SWITCH_MAP& gid_based_switch_map,
                                                                  RC_SWITCH_MAP& rc_based_switch_map) {
    m_delay_id_manager.compress_delays();
    for (int setting = 0; setting < CDB_PWR_TILE_SETTING_MAX; ++setting) {
        for (auto& [pair, property] : switch_map)
            compress_id_pair(m_delay_id_manager, property.delay_id[setting]);
        for (auto& [pair, ids] : gid_based_switch_map)
            compress_id_pair(m_delay_id_manager, ids[setting]);
        for (auto& [pair, ids] : rc_based_switch_map)
            compress_id_pair(m_delay_id_manager, ids[setting]);
    }

    bool const exhaustive = m_sampling_controls.exhaustive_switch_sampling;
    for (auto const& [pair, property] : switch_map) {
        bool const has_setting_0 = property.delay_id[0].is_legal();
        ZORD_CHECK_MSG(!exhaustive || has_setting_0, "illegal switch/power mode combination");
        if (has_setting_0)
            m_delays->add_switch_property(pair.first, pair.second, property);
    }
    for (auto const& [pair, ids] : gid_based_switch_map) {
        for (int setting = 0; setting < CDB_PWR_TILE_SETTING_MAX; ++setting)
            if (ids[setting].is_legal())
                m_delays->add_gid_based_switch_property(pair.first, pair.second, ids[setting],
                                                        static_cast<CDB_PWR_TILE_SETTING_ENUM>(setting));
        ZORD_CHECK_MSG(!exhaustive || ids[0].is_legal(), "illegal switch/power mode combination");
    }
    for (auto const& [pair, ids] : rc_based_switch_map) {
        for (int setting = 0; setting < CDB_PWR_TILE_SETTING_MAX; ++setting)
            if (ids[setting].is_legal())
                m_delays->add_rc_based_switch_property(pair.first, pair.second, ids[setting],
                                                       static_cast<CDB_PWR_TILE_SETTING_ENUM>(setting));
        ZORD_CHECK_MSG(!exhaustive || ids[0].is_legal(), "illegal switch/power mode combination");
    }
    m_delays->set_switch_delay_lookup(m_delay_id_manager.get_post_compress_switch_delay_lookup());
    m_delays->set_switch_delay_resolution(m_delay_id_manager.get_resolution());
}
