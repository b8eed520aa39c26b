// The timing engines' own face, for the tests and the sample flow; no library includes this header.
//
// The characterisation that every engine of the process shares (driver values, port delays, the fast
// model's factor), which a caller may plant; a watch on what the engines are asked to time, for tests that
// must tell the routes that a caller had timed from those it never had; and a reader of the capacitance
// engines that makes none. While no observer is installed an annotation costs one test of a null pointer
// more.
#pragma once

#include "host/design/hm_module.h"
#include "host/names/dat_timing_models.h"
#include "host/names/db_port_type_enums.h"
#include "host/names/dev_routing_switch_enum.h"

class NLSPC_ENGINE;
struct s_tim_delay_tree_node;

/// One driver's characterisation: seconds and ohms, rise then fall.
struct TIM_DRIVER_MODEL {
    double intrinsic[2] = {0.0, 0.0};
    double resistance[2] = {0.0, 0.0};
};

/// A port's delay: seconds, rise then fall.
struct TIM_PORT_DELAY {
    double delay[2] = {0.0, 0.0};
};

/// The engine library's characterisation: values that nobody planted are computed from the switch or port
/// type, so drivers differ by switch type, ports by port type, and fall is always a little faster than rise.
class HM_API TIM_CHARACTERISATION {
public:
    static TIM_DRIVER_MODEL get_driver_model(DEV_ROUTING_SWITCH_ENUM driver_type);
    static void set_driver_model(DEV_ROUTING_SWITCH_ENUM driver_type, TIM_DRIVER_MODEL model);
    static TIM_PORT_DELAY get_input_port_delay(DB_INPUT_PORT_TYPE port);
    static void set_input_port_delay(DB_INPUT_PORT_TYPE port, TIM_PORT_DELAY delay);
    static TIM_PORT_DELAY get_output_port_delay(DB_OUTPUT_PORT_TYPE port);
    static void set_output_port_delay(DB_OUTPUT_PORT_TYPE port, TIM_PORT_DELAY delay);
    /// Timing model 1's delays over model 0's.
    static double get_fast_model_factor();
    static void set_fast_model_factor(double factor);
    /// How much slower a power-dependent driver is in a tile of setting 1; fixed.
    static double get_low_power_factor();
};

class TIM_ANNOTATION_OBSERVER {
public:
    virtual ~TIM_ANNOTATION_OBSERVER() = default;
    /// Called by an engine each time it has annotated a tree, with the tree's root and the engine's timing
    /// model. The tree is the annotating caller's and lives only during the call.
    virtual void tree_annotated(s_tim_delay_tree_node const& root, dat_timing_models model) = 0;
};

/// Makes the observer the one that every engine of the process tells, or none when null, and returns the
/// one it replaces. The caller keeps the observer alive while it is installed.
HM_API TIM_ANNOTATION_OBSERVER* tim_set_annotation_observer(TIM_ANNOTATION_OBSERVER* observer);

/// Installs an observer for its own lifetime and then puts back the one it replaced.
class TIM_SCOPED_ANNOTATION_OBSERVER {
public:
    explicit TIM_SCOPED_ANNOTATION_OBSERVER(TIM_ANNOTATION_OBSERVER& observer)
        : m_replaced(tim_set_annotation_observer(&observer)) {}
    ~TIM_SCOPED_ANNOTATION_OBSERVER() { tim_set_annotation_observer(m_replaced); }
    TIM_SCOPED_ANNOTATION_OBSERVER(TIM_SCOPED_ANNOTATION_OBSERVER const&) = delete;
    TIM_SCOPED_ANNOTATION_OBSERVER& operator=(TIM_SCOPED_ANNOTATION_OBSERVER const&) = delete;

private:
    TIM_ANNOTATION_OBSERVER* m_replaced;
};

/// Reads the capacitance engines back.
class HM_API NLSPC_ENGINE_READER {
public:
    /// Farads seen by a cell input; the same for every port of every cell.
    static double const CELL_INPUT_CAPACITANCE;
    /// The engine of a model if one lives, without making one; null otherwise.
    static NLSPC_ENGINE const* find_nlspc_engine(dat_timing_models model);
    static double get_cell_input_capacitance(NLSPC_ENGINE const& engine, DB_INPUT_PORT_TYPE port);
};
