// The quantisation of the switch delays that the delay builder measures into 16-bit ids.
#pragma once

#include "ddb/zord/zord_module.h"
#include "host/core/mem_containers.h"

/// Quantises switch delays: sampling-time ids while sampling, at most MAX_NUM_DELAYS compressed ids
/// after compress_delays().
class ZORD_API ZORD_DELAY_ID_MANAGER {
public:
    static constexpr float MIN_DELAY_RESOLUTION = 1e-12f;
    static constexpr float MAX_DELAY_RESOLUTION = 1e-11f;
    static constexpr int MAX_NUM_DELAYS = 1000;
    static constexpr int MAX_DELAY_ID = 32767;

    ZORD_DELAY_ID_MANAGER() = default;
    ~ZORD_DELAY_ID_MANAGER() = default;

    /// The sampling-time id of a delay in whole picoseconds.
    short get_delay_id(int delay_in_ps);
    int get_compress_factor(float delay, float resolution) const;
    void compress_delays();
    short get_compressed_id(short old_id) const;
    MEM_VECTOR<float> const& get_pre_compress_switch_delay_lookup() const {
        return m_pre_compress_switch_delay_lookup;
    }
    MEM_VECTOR<int> const& get_post_compress_switch_delay_lookup() const {
        return m_post_compress_switch_delay_lookup;
    }
    int get_resolution() const { return m_resolution; }

private:
    MEM_VECTOR<float> m_pre_compress_switch_delay_lookup;
    MEM_MAP<int, short> m_delay_to_id_map;
    MEM_VECTOR<short> m_id_conv_lookup;
    MEM_VECTOR<int> m_post_compress_switch_delay_lookup;
    int m_resolution = 0;
};
