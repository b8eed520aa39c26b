// A small die for the shared steps of the creators, made current for the test that builds it.
//
// Two LABs at (1, 1) and (2, 1), each with twenty LUT cells nested at sub-locations 0, 3, ... 57; a
// multi-purpose MLAB at (3, 1) that hosts ALM atoms, beside a block type of ALMs of which the die has none;
// two I/O pads at (0, 1). A group is six sub-locations
// holding two chain atoms, ten groups to a block: chain atoms lie 3 apart, up to 20 to a block.
#pragma once

#include "ddb/dev/model/dev_basic_info.h"
#include "ddb/dev/model/dev_basic_info_body.h"
#include "ddb/dev/model/dev_device.h"
#include "ddb/dev/model/dev_element_desc.h"
#include "host/design/dmgr_utility.h"
#include "host/die/zord_die_builder.h"
#include "host/names/dev_basic_info_keys.h"
#include "host/names/dev_family_enum.h"

#include <array>

struct FRAMEWORK_DIE {
    std::array<unsigned, 2> m_labs{};
    /// By LAB, then by sub-location / 3.
    std::array<std::array<unsigned, 20>, 2> m_luts{};
    unsigned m_mlab = 0;
    std::array<unsigned, 2> m_pads{};
};

/// Makes the die's device current. With `bad_multi_purpose_row`, a second multi-purpose type, after the
/// MLAB, lists a host row of three values.
inline FRAMEWORK_DIE framework_make_current_die(bool bad_multi_purpose_row = false) {
    auto* const info = new DEV_BASIC_INFO_BODY;
    info->set_enum_data(DEV_BASIC_INFO_ENUM_DEVICE, DEV_DEVICE_GENERIC);
    info->set_enum_data(DEV_BASIC_INFO_ENUM_FAMILY, DEV_FAMILY_KORBANEL);
    info->set_int_data(DEV_BASIC_INFO_INT_GROUPS_PER_BLOCK, 10);
    info->set_int_data(DEV_BASIC_INFO_INT_SUB_LOCATIONS_PER_GROUP, 6);
    info->set_int_data(DEV_BASIC_INFO_INT_CHAIN_ATOMS_PER_GROUP, 2);
    auto const add_element = [&](DEV_ELEMENT_ENUM element, DEV_2D_INT_ARRAY hosted) {
        auto* const body = new DEV_ELEMENT_DESC_BODY;
        body->set_int_data(DEV_ELEMENT_DESC_INT_ELEMENT_TYPE, element);
        body->set_string_data(DEV_ELEMENT_DESC_STRING_DEBUG_NAME, dstr_get_debug_string(element));
        if (!hosted.empty())
            body->set_2d_int_data(DEV_ELEMENT_DESC_2D_INT_MULTI_PURPOSE_TYPES, hosted);
        info->add_element(new DEV_ELEMENT_DESC(body));
    };
    add_element(DEV_ELEMENT_LAB, {});
    add_element(DEV_ELEMENT_LUT_CELL, {});
    add_element(DEV_ELEMENT_MLAB, {{DEV_ELEMENT_REGISTER, 4}, {DEV_ELEMENT_ALM, 1}});
    add_element(DEV_ELEMENT_LAB_LINE, {{DEV_ELEMENT_IO_OUTPUT, 1, 2}});
    add_element(DEV_ELEMENT_IO_PAD, {});

    auto* const body = new DEV_DEVICE_BODY;
    auto* const device = new DEV_DEVICE(body);
    body->m_basic_info = new DEV_BASIC_INFO(info);
    auto* const die = new ZORD_DIE_INFO(device);
    body->m_die_info = die;

    ZORD_DIE_BUILDER builder(die, 5, 3);
    builder.add_block_type(DEV_ELEMENT_LAB);
    builder.add_block_type(DEV_ELEMENT_LUT_CELL);
    builder.add_block_type(DEV_ELEMENT_ALM);
    builder.add_block_type(DEV_ELEMENT_MLAB, {}, true);
    if (bad_multi_purpose_row)
        builder.add_block_type(DEV_ELEMENT_LAB_LINE, {}, true);
    builder.add_block_type(DEV_ELEMENT_IO_PAD);
    FRAMEWORK_DIE blocks;
    for (int lab = 0; lab < 2; ++lab) {
        blocks.m_labs[lab] = builder.add_block(DEV_ELEMENT_LAB, lab + 1, 1, 0);
        for (int lut = 0; lut < 20; ++lut)
            blocks.m_luts[lab][lut] =
                builder.add_block(DEV_ELEMENT_LUT_CELL, lab + 1, 1, 3 * lut, blocks.m_labs[lab]);
    }
    blocks.m_mlab = builder.add_block(DEV_ELEMENT_MLAB, 3, 1, 0);
    if (bad_multi_purpose_row)
        builder.add_block(DEV_ELEMENT_LAB_LINE, 4, 1, 0);
    for (int pad = 0; pad < 2; ++pad)
        blocks.m_pads[pad] = builder.add_block(DEV_ELEMENT_IO_PAD, 0, 1, pad);
    DMGR_UTILITY::set_current_device(device);
    return blocks;
}
