// The capacitance engines: per timing model, the input capacitance of a load by the switch type that drives
// it, and of a cell's input port.
//
// An engine reads the switch capacitances of the current device's die, so that a delay and the node rc of
// the delay information see the same loads. Engines are created on first use and live until
// delete_nlspc_engine.
#pragma once

#include "host/design/hm_module.h"
#include "host/names/dat_timing_models.h"
#include "host/names/db_port_type_enums.h"
#include "host/names/dev_routing_switch_enum.h"

class ZORD_ROUTE_TIMING_INFO;

class HM_API NLSPC_ENGINE {
public:
    /// Farads seen by a cell input; the same for every port of every cell.
    static constexpr double CELL_INPUT_CAPACITANCE = 2e-15;

    /// The engine of a timing model over a die's route-timing data, which the caller keeps alive. The
    /// engine belongs to this class; a second call for the same model returns the same engine, rebound.
    static NLSPC_ENGINE* get_nlspc_engine(dat_timing_models model, ZORD_ROUTE_TIMING_INFO const* timing);
    /// Frees every engine. The flag is accepted for the callers' sake; every engine goes.
    static void delete_nlspc_engine(bool all);

    /// Farads of a load driven through that switch type; 0 for a type the die does not give.
    double get_input_capacitance(DEV_ROUTING_SWITCH_ENUM driver_type) const;
    /// Farads of a cell's input port.
    double get_cell_input_capacitance(DB_INPUT_PORT_TYPE port) const;

private:
    NLSPC_ENGINE() = default;
    ZORD_ROUTE_TIMING_INFO const* m_timing = nullptr;
};
