#include "host/timing/nlspc_engine.h"

#include "host/die/zord_route_timing_info.h"

#include <array>
#include <memory>

namespace {

std::array<std::unique_ptr<NLSPC_ENGINE>, 2>& engines() {
    static std::array<std::unique_ptr<NLSPC_ENGINE>, 2> s_engines;
    return s_engines;
}

} // namespace

NLSPC_ENGINE* NLSPC_ENGINE::get_nlspc_engine(dat_timing_models model, ZORD_ROUTE_TIMING_INFO const* timing) {
    HM_CHECK(model == DAT_SLOW_MODEL || model == DAT_FAST_MODEL);
    HM_CHECK(timing != nullptr);
    std::unique_ptr<NLSPC_ENGINE>& slot = engines()[static_cast<std::size_t>(model)];
    if (!slot)
        slot.reset(new NLSPC_ENGINE);
    slot->m_timing = timing;
    return slot.get();
}

void NLSPC_ENGINE::delete_nlspc_engine(bool /*all*/) {
    for (std::unique_ptr<NLSPC_ENGINE>& slot : engines())
        slot.reset();
}

double NLSPC_ENGINE::get_input_capacitance(DEV_ROUTING_SWITCH_ENUM driver_type) const {
    return m_timing->get_input_capacitance_for_driver(driver_type);
}

double NLSPC_ENGINE::get_cell_input_capacitance(DB_INPUT_PORT_TYPE /*port*/) const {
    return CELL_INPUT_CAPACITANCE;
}
