// Element types, power-tile settings and driver types by number, for the tests of the delay library: the
// sample dies and the hand-written delay files that the tests use name them by value.
#pragma once

#include "host/names/cdb_pwr_tile_setting_enum.h"
#include "host/names/dev_element_enum.h"
#include "host/names/dev_routing_switch_enum.h"

inline DEV_ELEMENT_ENUM type(int value) {
    return static_cast<DEV_ELEMENT_ENUM>(value);
}
inline CDB_PWR_TILE_SETTING_ENUM setting(int value) {
    return static_cast<CDB_PWR_TILE_SETTING_ENUM>(value);
}
inline DEV_ROUTING_SWITCH_ENUM driver(int value) {
    return static_cast<DEV_ROUTING_SWITCH_ENUM>(value);
}
