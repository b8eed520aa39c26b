// The skeleton that every sample device starts from: a device whose body has its basic information, an
// empty die to build and an initialised part.
#pragma once

#include "ddb/dev/model/dev_device.h"
#include "host/die/zord_die_builder.h"
#include "host/names/dev_device_list.h"

#include <memory>

/// The new body and its die; `device` owns both.
struct SAMPLE_DEVICE_BODY {
    DEV_DEVICE_BODY* m_body;
    ZORD_DIE_INFO* m_die;
};

/// Makes `device` a new device of `part` with `basic_info` (taken over) and returns its body and die.
SAMPLE_DEVICE_BODY sample_device_body(std::unique_ptr<DEV_DEVICE>& device, DEV_BASIC_INFO* basic_info,
                                      DEV_PART_ENUM part);
