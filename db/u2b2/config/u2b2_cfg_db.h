// The top-level configurations of one layer, each under the name of its instance, and the set of the
// configuration types that were added. The store owns the configurations it maps.
#pragma once

#include "db/u2b2/config/u2b2_config.h"

class U2B2_CFG_API U2B2_CFG_DB : public MEM_TRACKED<U2B2_CFG_DB> {
public:
    using CONFIG_MAP = MEM_MAP<BCM_HPATH const*, U2B2_CONFIG*>;
    using TYPE_SET = MEM_SET<BCM_SYMBOL>;

    U2B2_CFG_DB() = default;
    /// Deletes every configuration of the store.
    virtual ~U2B2_CFG_DB();

    U2B2_CFG_DB(U2B2_CFG_DB const&) = delete;
    U2B2_CFG_DB& operator=(U2B2_CFG_DB const&) = delete;

    /// Takes `config` over under `name`, unless the name is mapped already: then the first configuration
    /// stays and `config` remains the caller's. The configuration's type is recorded either way. A null
    /// configuration is fatal.
    void add_config(BCM_SYMBOL name, U2B2_CONFIG* config);
    /// Fatal for a name that is not mapped.
    U2B2_CONFIG* get_config(BCM_SYMBOL name) const;
    /// Makes nothing.
    bool config_exists(BCM_SYMBOL name) const;
    bool has_configs_of_type(BCM_SYMBOL type) const { return m_config_types.contains(type); }

    /// Deletes every configuration and forgets every type.
    void cleanup() { cleanup(BCM_SYMBOL()); }
    /// With the null symbol, as `cleanup()`. Otherwise deletes the configurations whose intent-instance type
    /// is `type`, each once, and then keeps the types of those that remain.
    void cleanup(BCM_SYMBOL type);

    CONFIG_MAP m_path_to_config_map;
    /// Every name added is one element below this root, made once.
    BCM_HPATH m_root_path;
    TYPE_SET m_config_types;
};
