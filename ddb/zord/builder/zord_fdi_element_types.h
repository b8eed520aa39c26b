// The routing-element, block and port types that the builder's rules name, each written once. Stored delay
// files and the device data fix their values; the names say what the builder uses them for.
#pragma once

#include "host/names/db_port_type_enums.h"
#include "host/names/dev_element_enum.h"
#include "host/names/dev_routing_switch_enum.h"

namespace zord_fdi {

constexpr DEV_ELEMENT_ENUM element(int value) {
    return static_cast<DEV_ELEMENT_ENUM>(value);
}
constexpr DEV_ROUTING_SWITCH_ENUM routing_switch(int value) {
    return static_cast<DEV_ROUTING_SWITCH_ENUM>(value);
}

// Logic-block side.
inline constexpr DEV_ELEMENT_ENUM LOCAL_LINE = DEV_ELEMENT_LOCAL;    // 43
inline constexpr DEV_ELEMENT_ENUM LE_BUFFER = DEV_ELEMENT_LE_BUFFER; // 45
inline constexpr DEV_ELEMENT_ENUM LAB_LINE = DEV_ELEMENT_LAB_LINE;   // 276
inline constexpr DEV_ELEMENT_ENUM LAB_BLOCK = DEV_ELEMENT_LAB;       // 227
inline constexpr DEV_ELEMENT_ENUM IO_DATAIN = DEV_ELEMENT_IO_DATAIN; // 301
inline constexpr DEV_ELEMENT_ENUM LEIM = element(532);
inline constexpr DEV_ELEMENT_ENUM LOOP_BACK = element(700);

// The cells of a logic block, and the I/O block.
inline constexpr DEV_ELEMENT_ENUM LUT_CELL = DEV_ELEMENT_LUT_CELL; // 508
inline constexpr DEV_ELEMENT_ENUM PLAIN_REGISTER = element(509);
inline constexpr DEV_ELEMENT_ENUM REGISTER = DEV_ELEMENT_REGISTER; // 596
/// The logic cell of the families without ALMs that have no LUT cell of their own.
inline constexpr DEV_ELEMENT_ENUM LOGIC_CELL = element(7);
inline constexpr DEV_ELEMENT_ENUM IO_BLOCK = DEV_ELEMENT_IO; // 163
/// The combinational output of a logic cell.
inline constexpr DB_OUTPUT_PORT_TYPE COMB_OUT = DB_OUTPUT_PORT_TYPE{9};

// Core wires, by direction and logical length, and the driver of the long ones.
inline constexpr DEV_ELEMENT_ENUM H4 = element(264);
inline constexpr DEV_ELEMENT_ENUM H8 = element(266);
inline constexpr DEV_ELEMENT_ENUM H20 = element(267);
inline constexpr DEV_ELEMENT_ENUM H24 = element(268);
inline constexpr DEV_ELEMENT_ENUM V4 = element(269);
inline constexpr DEV_ELEMENT_ENUM V8 = element(272);
inline constexpr DEV_ELEMENT_ENUM V12 = element(273);
inline constexpr DEV_ELEMENT_ENUM V16 = element(275);
inline constexpr DEV_ELEMENT_ENUM LONG_LINE_DRIVER = element(510);

// The clock chain into a logic block.
inline constexpr DEV_ELEMENT_ENUM CLKBUF_IN = DEV_ELEMENT_CLKBUF_IN; // 513
inline constexpr DEV_ELEMENT_ENUM CLOCK_SPINE = element(294);
inline constexpr DEV_ELEMENT_ENUM LAB_CLOCK = element(560);
inline constexpr DEV_ELEMENT_ENUM LAB_CLOCK_BUFFER = element(657);
inline constexpr DEV_ELEMENT_ENUM CLOCK_SPINE_FEED = element(659);
inline constexpr DEV_ELEMENT_ENUM REGISTER_CLOCK = element(516);
/// The LAB's sector input, fed by LAB lines and local lines, which drives the register clock.
inline constexpr DEV_ELEMENT_ENUM LAB_SECTOR = element(358);

/// The switch type that only a lab clock may use to drive what it feeds.
inline constexpr DEV_ROUTING_SWITCH_ENUM LAB_CLOCK_ONLY_SWITCH = routing_switch(47);
/// The switch type that the new sampling path construction never records.
inline constexpr DEV_ROUTING_SWITCH_ENUM UNRECORDED_SWITCH = routing_switch(48);
/// The driving switch types through which no sample leaves a wire.
inline constexpr DEV_ROUTING_SWITCH_ENUM UNSAMPLED_DRIVER_SWITCHES[] = {
    routing_switch(127), routing_switch(140), routing_switch(210)};

constexpr bool is_unsampled_driver(DEV_ROUTING_SWITCH_ENUM driver) {
    for (DEV_ROUTING_SWITCH_ENUM const each : UNSAMPLED_DRIVER_SWITCHES)
        if (each == driver)
            return true;
    return false;
}

} // namespace zord_fdi
