// Location texts of a part: "REGISTER_X2_Y3_N5" names the block of type REGISTER at x 2, y 3 and
// sub-location 5 of the current device's die.
#pragma once

#include "host/design/hm_module.h"
#include "host/names/dev_device_list.h"
#include "host/names/dev_element_enum.h"

#include <string>

class ZORD_DIE_INFO;

class HM_API DLOC_TRANSLATOR : public MEM_TRACKED<DLOC_TRANSLATOR> {
public:
    explicit DLOC_TRANSLATOR(ZORD_DIE_INFO const* die) : m_die(die) {}

    /// The element type and global id that the text names; false, changing neither, for a text that is
    /// malformed, names an unknown type or names a place without such a block.
    bool get_element_and_gid(std::string const& text, DEV_ELEMENT_ENUM* element, unsigned* gid) const;

private:
    ZORD_DIE_INFO const* m_die;
};

/// The translator of the current device when it is of `part`; null otherwise. The device manager's device
/// keeps it valid until another device becomes current.
HM_API DLOC_TRANSLATOR const* dloc_get_translator(DEV_PART_ENUM part);
