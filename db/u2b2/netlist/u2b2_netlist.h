// The netlist abstraction that the creators read the design through: the atom view, the routing view,
// the light atom view, and the factory that makes them with the bridge between the first two.
#pragma once

#include "db/u2b2/netlist/u2b2_atom_netlist.h"
#include "db/u2b2/netlist/u2b2_atom_netlist_abstraction.h"
#include "db/u2b2/netlist/u2b2_netlist_factory.h"
#include "db/u2b2/netlist/u2b2_route_netlist.h"
