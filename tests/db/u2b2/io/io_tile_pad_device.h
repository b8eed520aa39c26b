// A current device for the population step: a die of pad blocks at (1, 1, s), and a pad database in which
// the block at sub-location s is a pad with the given tile pad index, or no pad at all.
#pragma once

#include "ddb/dev/model/dev_basic_info.h"
#include "ddb/dev/model/dev_basic_info_body.h"
#include "ddb/dev/model/dev_device.h"
#include "ddb/dev/model/dev_element_desc.h"
#include "ddb/dev/pads/dev_pad.h"
#include "ddb/dev/pads/dev_pad_info.h"
#include "host/design/dmgr_utility.h"
#include "host/die/zord_die_builder.h"
#include "host/names/dev_basic_info_keys.h"
#include "host/names/dev_family_enum.h"

#include <optional>
#include <vector>

namespace IO_TEST {

/// Sub-locations whose index is std::nullopt hold a block but no pad.
inline void make_current_pad_device(std::vector<std::optional<int>> const& tile_pad_indices) {
    auto* const info = new DEV_BASIC_INFO_BODY;
    info->set_enum_data(DEV_BASIC_INFO_ENUM_DEVICE, DEV_DEVICE_GENERIC);
    info->set_enum_data(DEV_BASIC_INFO_ENUM_FAMILY, DEV_FAMILY_KORBANEL);
    auto* const element = new DEV_ELEMENT_DESC_BODY;
    element->set_int_data(DEV_ELEMENT_DESC_INT_ELEMENT_TYPE, DEV_ELEMENT_IO_PAD);
    element->set_string_data(DEV_ELEMENT_DESC_STRING_DEBUG_NAME, dstr_get_debug_string(DEV_ELEMENT_IO_PAD));
    info->add_element(new DEV_ELEMENT_DESC(element));

    auto* const body = new DEV_DEVICE_BODY;
    auto* const device = new DEV_DEVICE(body);
    body->m_basic_info = new DEV_BASIC_INFO(info);
    auto* const die = new ZORD_DIE_INFO(body->m_basic_info);
    body->m_die_info = die;
    ZORD_DIE_BUILDER builder(die, 3, 3);
    builder.add_block_type(DEV_ELEMENT_IO_PAD);

    auto* const pads = new DEV_PAD_INFO_BODY(0);
    int pad_count = 0;
    for (std::size_t sub_location = 0; sub_location < tile_pad_indices.size(); ++sub_location) {
        unsigned const gid = builder.add_block(DEV_ELEMENT_IO_PAD, 1, 1, static_cast<int>(sub_location));
        if (!tile_pad_indices[sub_location])
            continue;
        auto* const pad = new DEV_PAD_BODY(pads->get_default_pad_body());
        pad->set_int_data(DEV_PAD_INT_TILE_PAD_INDEX, *tile_pad_indices[sub_location]);
        pads->add_pad(new DEV_PAD(pad));
        pads->add_to_ids_by_global_id_hash(gid, static_cast<unsigned>(pad_count++), true);
    }
    pads->set_int_data(DEV_PAD_INFO_INT_PAD_COUNT, pad_count);
    body->m_pad_info = new DEV_PAD_INFO(pads);
    DMGR_UTILITY::set_current_device(device);
}

} // namespace IO_TEST
