/*
 * Keeps at most one capacitance engine per timing model in a process-wide pair of slots and
 * answers input capacitances from it. get_nlspc_engine fills a slot on demand and binds it to the
 * current die at each call, while find_nlspc_engine only looks. Switch loads come from the die's
 * route timing data, and a cell's load is a constant.
 */
#include "host/timing/nlspc_engine.h"

#include "ddb/dev/model/dev_device.h"
#include "host/design/dmgr_utility.h"
#include "host/die/zord_die_info.h"
#include "host/timing/tim_engine_builder.h"

#include <array>
#include <memory>

namespace {

// The model's enum value is the index, so callers check the model before they use it.
std::array<std::unique_ptr<NLSPC_ENGINE>, 2>& engines() {
    static std::array<std::unique_ptr<NLSPC_ENGINE>, 2> s_engines;
    return s_engines;
}

} // namespace

NLSPC_ENGINE* NLSPC_ENGINE::get_nlspc_engine(dat_timing_models model) {
    HM_CHECK(model == DAT_SLOW_MODEL || model == DAT_FAST_MODEL);
    DEV_DEVICE* const device = DMGR_UTILITY::get_current_device();
    HM_CHECK_MSG(device && device->get_die_info() && device->get_die_info()->cast_to_zor_die_info(),
                 "A capacitance engine needs a current device with a die");
    std::unique_ptr<NLSPC_ENGINE>& slot = engines()[static_cast<std::size_t>(model)];
    // The constructor is private, which rules out make_unique.
    if (!slot)
        slot.reset(new NLSPC_ENGINE);
    // Set on every call, not only for a new engine, because the current device may have changed
    // since the last one.
    slot->m_timing = device->get_die_info()->cast_to_zor_die_info()->get_route_timing_info();
    return slot.get();
}

// Pointers handed out earlier dangle after this; the next get_nlspc_engine makes a fresh engine.
void NLSPC_ENGINE::delete_nlspc_engine(bool /*all*/) {
    for (std::unique_ptr<NLSPC_ENGINE>& slot : engines())
        slot.reset();
}

NLSPC_ENGINE const* NLSPC_ENGINE::find_nlspc_engine(dat_timing_models model) {
    HM_CHECK(model == DAT_SLOW_MODEL || model == DAT_FAST_MODEL);
    return engines()[static_cast<std::size_t>(model)].get();
}

double NLSPC_ENGINE::get_input_capacitance_for_driver(int driver_type, t_nlspc_driver_mode mode,
                                                      unsigned variant) const {
    HM_CHECK_MSG(mode == NLSPC_DRIVER_MODE_INPUT_LOAD && variant == 0,
                 "The capacitance engine characterises a driver only as its input load, in variant 0");
    // The timing data is read at each call and nothing is cached here, so the die must still live.
    return m_timing->get_body()->get_input_capacitance_for_driver(
        static_cast<DEV_ROUTING_SWITCH_ENUM>(driver_type));
}

double NLSPC_ENGINE::get_cell_input_capacitance(DB_INPUT_PORT_TYPE /*port*/) const {
    return CELL_INPUT_CAPACITANCE;
}

// Copies the private constant out for users that are no friends of the engine.
double const NLSPC_ENGINE_READER::CELL_INPUT_CAPACITANCE = NLSPC_ENGINE::CELL_INPUT_CAPACITANCE;

NLSPC_ENGINE const* NLSPC_ENGINE_READER::find_nlspc_engine(dat_timing_models model) {
    return NLSPC_ENGINE::find_nlspc_engine(model);
}

double NLSPC_ENGINE_READER::get_cell_input_capacitance(NLSPC_ENGINE const& engine, DB_INPUT_PORT_TYPE port) {
    return engine.get_cell_input_capacitance(port);
}
