// The host's own record of a fitted chip: the part, every atom with its type, name and placement, its LUT
// masks and every connection between atom ports. The flow saves it beside the libraries' files of the
// revision, and a later process reads it back before it asks the libraries about the saved results.
//
// One record a line, in atom id order, connections in the order of each driver's fan-out chain:
//
//     part KB120F484C2
//     atom <id> <atom type number> <element number> <place gid in hex, or "-"> <name>
//     lutmask <id> <mask in hex>
//     connect <source id> <output port type> <index> <sink id> <input port type> <index>
//     input <id> <input port type> <index> <tie: none, gnd or vcc> <inverted: 0 or 1> <global routing code>
//     route <source id> <output port type> <index> : <gid> ... : <sink id> <input port type> <index>
//
// An "input" record follows the connections; it is written for an input that is tied to a constant,
// inverted or routed over a global network, and makes the term when no connection did. The "route" records
// come last: one for each routed connection, the routing elements of the chip's routing netlist from the
// driver to the sink, in the form of a routing-constraints file.
#pragma once

#include "host/shell/hostflow_api.h"

#include <memory>
#include <string>

class CDB_CHIP_DB_ENTRY;

/// Writes the chip's atoms and connections; false when the file cannot be written, in which case a file
/// that was there before is left as it was.
HOSTFLOW_API bool host_write_chip_file(CDB_CHIP_DB_ENTRY const& chip, std::string const& path);

/// The chip that the file describes, its routes laid in its routing netlist. Null, with the file, line and
/// reason in `error`, for a file that cannot be read or holds a malformed or inconsistent line, or a route
/// over a connection that the file does not make.
HOSTFLOW_API std::unique_ptr<CDB_CHIP_DB_ENTRY> host_read_chip_file(std::string const& path,
                                                                    std::string& error);
