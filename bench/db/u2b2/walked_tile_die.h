// The die of the walker's benchmarks: a tile (a LAB's type) with one input and one output, an inner block
// (an ALM's type) whose routing elements form the tree that the walker follows, and a cell (a LUT's type)
// with one input and one output. For the benchmarks only.
#pragma once

#include "ddb/dev/model/dev_basic_info.h"
#include "ddb/dev/model/dev_basic_info_body.h"
#include "ddb/dev/model/dev_device.h"
#include "ddb/dev/model/dev_element_desc.h"
#include "host/design/dmgr_utility.h"
#include "host/die/zord_die_builder.h"

/// A device of the four element types that the tiles use, made the current device; the device manager owns
/// it. Returns its empty die.
inline ZORD_DIE_INFO* bench_make_current_walked_tile_device() {
    auto* const body = new DEV_DEVICE_BODY;
    auto* const device = new DEV_DEVICE(body);
    auto* const basic = new DEV_BASIC_INFO_BODY;
    for (DEV_ELEMENT_ENUM const element :
         {DEV_ELEMENT_LOCAL, DEV_ELEMENT_LAB, DEV_ELEMENT_ALM, DEV_ELEMENT_LUT_CELL}) {
        auto* const element_body = new DEV_ELEMENT_DESC_BODY;
        element_body->set_int_data(DEV_ELEMENT_DESC_INT_ELEMENT_TYPE, element);
        basic->add_element(new DEV_ELEMENT_DESC(element_body));
    }
    body->m_basic_info = new DEV_BASIC_INFO(basic);
    auto* const die = new ZORD_DIE_INFO(device);
    body->m_die_info = die;
    DMGR_UTILITY::set_current_device(device);
    return die;
}

/// The tile, inner block and cell types, the inner block with `inner_elements` routing elements.
inline void bench_add_walked_tile_types(ZORD_DIE_BUILDER& builder, int inner_elements) {
    builder.add_block_type(DEV_ELEMENT_LAB, {{"din", 'I', 0, 1}, {"dout", 'O', 0, 1}}, false);
    builder.add_block_type(DEV_ELEMENT_ALM, {{"r", 'R', 0, static_cast<unsigned>(inner_elements)}});
    builder.add_block_type(DEV_ELEMENT_LUT_CELL,
                           {{"dataa", 'I', DB_IPORT_DATAA, 1}, {"combout", 'O', DB_OPORT_COMBOUT, 1}});
}
