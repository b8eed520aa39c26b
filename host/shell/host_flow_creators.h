// The configuration creators that the mapping flow runs: one row for each block type of each family. The
// subsystems that bring a creator add its row here; the flow runs the rows of the chip's family only,
// because creators of two families may claim the same configuration type.
//
// A row may also name an atom type: it then claims only the configurations of its type that hold such an
// atom, and is tried before the rows that name none. This is how blocks of one type whose atom is of
// another kind (a floating-point DSP block) reach their own creator.
#pragma once

#include "host/shell/hostflow_api.h"

#include "host/names/cdb_atom_type_enums.h"
#include "host/names/dev_family_enum.h"

#include <span>

class DBCM_CHIP;
class U2B2_CONFIG;
class U2B2_CONFIG_CREATOR_MODULE;

struct HOST_FLOW_CREATOR {
    DEV_FAMILY_ENUM m_family;
    /// The configuration type whose configurations the creator populates and maps, as the block model
    /// names it ("la_lab").
    char const* m_config_type;
    /// A new creator, which the flow deletes.
    U2B2_CONFIG_CREATOR_MODULE* (*m_make)();
    /// The atom type of the configurations that the row claims, or CDB_MAXIMUM_WYSIWYG_TYPE_ENUM for all
    /// of its configuration type.
    CDB_ATOM_TYPE m_atom_type = CDB_MAXIMUM_WYSIWYG_TYPE_ENUM;
    /// Sets what the configuration's block instance takes from its routed configuration, once both of its
    /// port maps are made; null where there is nothing more.
    void (*m_settle)(U2B2_CONFIG const* config, DBCM_CHIP* chip) = nullptr;
};

/// Every row, in the order in which the flow constructs the creators.
HOSTFLOW_API std::span<HOST_FLOW_CREATOR const> host_flow_creators();
