// The configuration that a creator makes for one top-level block instance: registered under the name of
// the instance's path, with the instance's name under "UID" and the path itself, so that the port maps can
// name the instance's ports.
#pragma once

#include "db/u2b2/framework/u2b2_cdb_module.h"
#include "h/vsym_sys.h"

class DBCM_INTENT_INSTANCE;
class U2B2_CFG_DB;
class U2B2_CONFIG;

/// Adds to `db` a configuration of type `config_type` for `instance`, whose intent-instance type it takes,
/// and returns it; the store owns it. When the store holds a configuration under the path's name already,
/// that one stays, nothing is made and the result is null.
U2B2_CDB_API U2B2_CONFIG* u2b2_create_instance_config(DBCM_INTENT_INSTANCE const* instance, U2B2_CFG_DB* db,
                                                      BCM_SYMBOL config_type);
