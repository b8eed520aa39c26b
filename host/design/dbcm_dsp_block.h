// The port list of the DSP block type, for the builders of block configuration models. No library includes
// it: the creators know the block only by the port names that they look up.
//
// Inputs reach the block on its "leim" lines, or on its "labclk" lines for clocks and clears fed by a
// global network; results leave on "macoutl" and "macoutr"; the cascade and chain buses run between
// neighbouring blocks. Only the "labclk" lines carry an inversion multiplexer.
#pragma once

#include "host/design/dbcm_device.h"

#include <string>
#include <vector>

/// The block type's name in the model.
inline constexpr char const* DBCM_DSP_BLOCK_NAME = "dsp";
/// The intent-instance type of a DSP block.
inline constexpr char const* DBCM_DSP_INTENT_TYPE = "ds_dsp";

/// Every bus of the block, in the block's port order.
inline constexpr struct {
    char const* m_name;
    int m_width;
    IHC_PORT_TYPE m_type;
    bool m_has_rpi_mux;
} DBCM_DSP_BLOCK_BUSES[] = {
    {"leim", 150, IHC_PORT_INPUT, false},     {"labclk", 5, IHC_PORT_INPUT, true},
    {"macoutl", 38, IHC_PORT_OUTPUT, false},  {"macoutr", 37, IHC_PORT_OUTPUT, false},
    {"cascadein", 27, IHC_PORT_INPUT, false}, {"cascadeout", 27, IHC_PORT_OUTPUT, false},
    {"chainin", 64, IHC_PORT_INPUT, false},   {"chainout", 64, IHC_PORT_OUTPUT, false},
};

/// The ports of the block, one for each bit of each bus, named "bus[bit]".
inline std::vector<IHC_PORT> dbcm_dsp_block_ports() {
    std::vector<IHC_PORT> ports;
    for (auto const& bus : DBCM_DSP_BLOCK_BUSES)
        for (int bit = 0; bit < bus.m_width; ++bit)
            ports.push_back({BCM_SYMBOL(std::string(bus.m_name) + "[" + std::to_string(bit) + "]"),
                             bus.m_type, bus.m_has_rpi_mux});
    return ports;
}
