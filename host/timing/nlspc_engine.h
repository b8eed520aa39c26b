// The capacitance engines: per timing model, the input capacitance of a load by the switch type that drives
// it, and of a cell's input port.
//
// An engine characterises the current device: it reads the switch capacitances of the current device's die,
// so that a delay and the node rc of the delay information see the same loads. Engines are created on first
// use, one per timing model, and live until delete_nlspc_engine; whoever asks for one first (a timing engine,
// or the delay information's node rc) leaves it to the process, and the delay builder's timing interface
// frees them all when it goes. So a user asks for the engine where it needs it and keeps no pointer to it.
#pragma once

#include "host/design/hm_module.h"
#include "host/names/dat_timing_models.h"
#include "host/names/db_port_type_enums.h"

class ZORD_ROUTE_TIMING_INFO;

/// How a driver is characterised. This engine knows a driver only as the load that its input puts on the
/// wire before it.
enum t_nlspc_driver_mode : int { NLSPC_DRIVER_MODE_INPUT_LOAD = 1 };

class HM_API NLSPC_ENGINE {
public:
    /// The engine of a timing model, over the current device's die; fatal without a current device that has
    /// a die. The engine belongs to this class; a second call for the same model returns the same engine,
    /// bound to the device that is current then.
    static NLSPC_ENGINE* get_nlspc_engine(dat_timing_models model);
    /// Frees every engine. The flag is accepted for the callers' sake; every engine goes.
    static void delete_nlspc_engine(bool all);

    /// Farads of a load driven through that switch type; 0 for a type the die does not give. The engine
    /// has one characterisation of each switch type: a mode other than the input load, or a variant other
    /// than 0, is fatal.
    double get_input_capacitance_for_driver(int driver_type, t_nlspc_driver_mode mode,
                                            unsigned variant) const;

private:
    /// The timing engines load a sink cell through its input port; tests read the engines back.
    friend class TAPI_ADVANCED_SPICE_RC;
    friend class NLSPC_ENGINE_READER;

    /// Farads seen by a cell input; the same for every port of every cell.
    static constexpr double CELL_INPUT_CAPACITANCE = 2e-15;

    NLSPC_ENGINE() = default;
    /// The engine of a model if one lives, without making one; null otherwise.
    static NLSPC_ENGINE const* find_nlspc_engine(dat_timing_models model);
    /// Farads of a cell's input port.
    double get_cell_input_capacitance(DB_INPUT_PORT_TYPE port) const;
    ZORD_ROUTE_TIMING_INFO const* m_timing = nullptr;
};
