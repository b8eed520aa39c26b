// The four kinds into which the builder sorts every routing-element type before it samples: the core
// fabric, the interfaces between block ports and the core, the periphery reached only through routes, and
// the types that periphery sampling ignores. The builder keeps one per type in m_wire_type, as an int.
#pragma once

enum WIRE_TYPE_ENUM : int {
    WIRE_TYPE_UNKNOWN = 0,
    WIRE_TYPE_CORE = 1,
    WIRE_TYPE_INTERFACE = 2,
    WIRE_TYPE_PERIPHERY = 3,
};

/// The statistics' names of the wire types, by value.
inline constexpr char const* WIRE_TYPE_NAMES[] = {"UNKNOWN", "CORE", "INTERFACE", "PERIPHERY"};
