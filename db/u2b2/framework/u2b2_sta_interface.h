// What the host's timing analysis asks of the mapping: the block instance that holds an atom.
#pragma once

#include "db/u2b2/framework/u2b2_cdb_module.h"

class CDB_ATOM_NODE;
class DBCM_INSTANCE;

class U2B2_CDB_API U2B2_STA_INTERFACE {
public:
    /// The instance of the block configuration model that holds the atom, from the chip of the atom's layer,
    /// which goes to `layer`. An atom without a stored location stands at its placement's top-level block on
    /// layer 0. Null when the chip has no instance there. A null atom is fatal ("node != NULL"), and so is
    /// an atom that has neither a stored location nor a placement.
    static DBCM_INSTANCE* get_instance(CDB_ATOM_NODE* node, unsigned& layer);
};
