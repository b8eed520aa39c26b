#pragma once

#include "host/names/dev_family_enum.h"

#include <bitset>

/// The product's installed components: which families the user may target. All may, until told otherwise.
class HOST_API CPT_MANAGER {
public:
    /// Null in a host that has no such manager.
    static CPT_MANAGER* get_cpt_mgr();
    static void set_cpt_mgr_exists(bool exists);

    /// False for a number that is no family.
    bool available(DEV_FAMILY_ENUM family) const;
    void set_available(DEV_FAMILY_ENUM family, bool available);

private:
    std::bitset<DEV_FAMILY_MAX> m_missing;
};
