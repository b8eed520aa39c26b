// Turns the rows of every header below into tables, which are built and checked as the host starts.
#define NAMES_DEFINE_TABLES

#include "host/names/dev_element_enum.h"
#include "host/names/dev_family_enum.h"
#include "host/names/dev_location_enum.h"
#include "host/names/dev_port_desc_keys.h"
#include "host/names/dev_routing_switch_enum.h"
#include "host/names/dev_trait_enums.h"
#include "host/names/dev_family_variant_enum.h"
#include "host/names/dev_grade_revision_enum.h"
#include "host/names/dev_operating_conditions_enum.h"
#include "host/names/dev_pkg_enum.h"
#include "host/names/dev_power_model_status_enum.h"
#include "host/names/dev_resource_enum.h"
#include "host/names/dev_speed_enum.h"
#include "host/names/dev_temperature_enum.h"
#include "host/names/dev_timing_model_enum.h"
#include "host/names/dev_voltage_enum.h"
