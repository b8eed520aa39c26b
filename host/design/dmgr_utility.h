// The device manager: the one current device of the process, and the timing models loaded for it.
//
// Devices come from a source that the host registers (for this repository, the sample devices); the
// manager itself knows no device.
#pragma once

#include "host/design/hm_module.h"
#include "host/names/dev_device_list.h"
#include "host/names/dev_timing_model_enum.h"

#include <functional>
#include <string>

class DEV_DEVICE;

class HM_API DMGR_UTILITY {
public:
    /// Makes the part's device current, replacing and deleting the one before. False, leaving no current
    /// device, when the source has no device for the part.
    static bool create_device(DEV_PART_ENUM part);
    /// Null when there is none. The manager keeps it.
    static DEV_DEVICE* get_current_device();
    /// Makes `device` current; the manager owns it. Null deletes the current one.
    static void set_current_device(DEV_DEVICE* device);

    /// The timing model loaded for a corner (0 slow, 1 fast); DEV_TIMING_MODEL_INVALID before any is.
    static DEV_TIMING_MODEL_ENUM get_loaded_timing_model_enum(int corner);
    static void set_loaded_timing_model_enum(int corner, DEV_TIMING_MODEL_ENUM model);
    /// The speed grade and the model, as "<grade>_<model identifier>", or with the model's user text.
    static std::string get_speed_grade_timing_model_string(int corner, DEV_TIMING_MODEL_ENUM model,
                                                           bool user_text);
    static void set_speed_grade(std::string grade);

    using SOURCE = std::function<DEV_DEVICE*(DEV_PART_ENUM part)>;
    /// Sets where devices come from; returns the source that it replaces.
    static SOURCE set_source(SOURCE source);
};
