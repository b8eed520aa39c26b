// Turns the rows of every header below into tables, which are built and checked as the host starts.
#define NAMES_DEFINE_TABLES

#include "host/names/dev_element_enum.h"
#include "host/names/dev_family_enum.h"
#include "host/names/dev_gly_template_enum.h"
#include "host/names/dev_location_enum.h"
#include "host/names/dev_port_desc_keys.h"
#include "host/names/dev_routing_switch_enum.h"
#include "host/names/dev_trait_enums.h"
