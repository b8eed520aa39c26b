// The configuration that a creator makes for one top-level block instance, registered under the name of
// the instance's path. Most creators also write the instance's name under "UID" and keep the path itself,
// so that the port maps can name the instance's ports; the others ask for less.
#pragma once

#include "db/u2b2/framework/u2b2_cdb_module.h"
#include "h/vsym_sys.h"

class DBCM_INTENT_INSTANCE;
class U2B2_CFG_DB;
class U2B2_CONFIG;

/// What a new instance configuration records of its instance, beyond its intent type.
enum U2B2_INSTANCE_CONFIG_RECORDS : unsigned {
    U2B2_RECORD_NOTHING = 0,
    /// The symbol setting "UID" = the instance's name.
    U2B2_RECORD_UID = 1u << 0,
    /// The configuration's instance path.
    U2B2_RECORD_PATH = 1u << 1,
    U2B2_RECORD_UID_AND_PATH = U2B2_RECORD_UID | U2B2_RECORD_PATH,
};

/// Adds to `db` a configuration of type `config_type` for `instance`, whose intent-instance type it takes,
/// records what `records` asks for, and returns it; the store owns it. When the store holds a configuration
/// under the path's name already, that one stays, nothing is made and the result is null.
U2B2_CDB_API U2B2_CONFIG* u2b2_create_instance_config(DBCM_INTENT_INSTANCE const* instance, U2B2_CFG_DB* db,
                                                      BCM_SYMBOL config_type,
                                                      unsigned records = U2B2_RECORD_UID_AND_PATH);
