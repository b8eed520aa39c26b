// The netlist ports of each atom type: which port type and direction a port name stands for, and back.
//
// The hard-cell files name their ports as the atom types do ("dataa", "clk"); this table turns those names
// into port types. Port names are unique within one atom type and direction.
#pragma once

#include "host/names/db_port_type_enums.h"

#include <string_view>

enum WYS_PORT_DIRECTION : int { WYS_PORT_INPUT = 1, WYS_PORT_OUTPUT = 2 };

struct WYS_PORT_MAP_VALUE {
    int m_port_type = 0;
    WYS_PORT_DIRECTION m_direction = WYS_PORT_INPUT;
};

class HOST_API WYS_INFO {
public:
    /// The port of that name on atoms of `type`; false when they have none. Only physical implementation 1,
    /// the atom's own, has ports here.
    static bool get_port_map_value(std::string_view name, CDB_ATOM_TYPE type, int physical_implementation,
                                   WYS_PORT_MAP_VALUE* value);
    /// The name of that port on atoms of `type`; null when they have none.
    static char const* get_input_port_map_value(CDB_ATOM_TYPE type, DB_INPUT_PORT_TYPE port,
                                                int physical_implementation);
    static char const* get_output_port_map_value(CDB_ATOM_TYPE type, DB_OUTPUT_PORT_TYPE port,
                                                 int physical_implementation);
};
