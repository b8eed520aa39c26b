// The netlist ports of each atom type: their names, directions and port types. The hard-cell files name a
// cell's ports by these names, and the readers learn the port types from them.
#pragma once

#include "host/core/host_api.h"
#include "host/names/cdb_wysiwyg_type.h"
#include "host/names/db_port_type_enums.h"

#include <string>
#include <string_view>

struct HOST_API WYS_INFO {
    enum DIRECTION : int { INPUT = 0, OUTPUT = 1 };

    /// The name given to a port type that the atom type does not have.
    static constexpr char const* NO_PORT_NAME = "NO_PORT";

    /// The port type and direction of the atom type's port of that name (case counts); false when the atom
    /// type has no such port. Only the physical implementation 1 has ports.
    static bool get_port_map_value(std::string_view name, CDB_WYSIWYG_TYPE type, int physical_implementation,
                                   int* port_type, DIRECTION* direction);

    /// The name of the atom type's input or output port of that port type, or NO_PORT_NAME.
    static std::string get_input_port_map_value(CDB_WYSIWYG_TYPE type, int port_type,
                                                int physical_implementation);
    static std::string get_output_port_map_value(CDB_WYSIWYG_TYPE type, int port_type,
                                                 int physical_implementation);
};
