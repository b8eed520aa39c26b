// The options of one delay build: plain values, so that a caller copies the defaults and changes what it
// needs.
#pragma once

/// What the caller may steer. Construction overwrites `has_risefall_support` always, and `quantize_rc`
/// and `rc_resolution` whenever the new sampling path construction is on.
struct ZORD_FDI_SAMPLING_CONTROLS {
    bool sample_fanout_effect = true;
    bool dump_connection_lookup_table = false;
    unsigned int num_fanout_effect_samples = 3;
    bool compute_multicorner_scaling_factors = true;
    bool has_risefall_support = false;
    bool exhaustive_switch_sampling = true;
    bool refine_src_wire_classes = false;
    float wc_switch_fraction_threshold = 0.001f;
    float wc_switch_coverage_threshold = 0.1f;
    float wc_switch_min_pairs = 100.0f;
    int wc_max_samples = 100;
    bool quantize_rc = false;
    /// Seconds.
    float rc_resolution = 1e-15f;
};
