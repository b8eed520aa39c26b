// The logic block of the delay builder's sample dies: a composite LAB of LUT cells at even positions and
// registers at odd ones, with the element descriptors that the timing interface reads. Families with z
// coordinates (INT 50 = 15) place the cells by z; the others by sub-location alone.
//
// For the sample dies and the tests; no library includes it.
#pragma once

#include "ddb/dev/model/dev_basic_info_body.h"
#include "ddb/dev/model/dev_element_desc.h"
#include "host/die/zord_die_builder.h"
#include "host/names/dev_element_desc_keys.h"
#include "host/names/dev_family_enum.h"

#include <vector>

inline constexpr DEV_ELEMENT_ENUM FDI_SAMPLE_LAB = DEV_ELEMENT_LAB;
inline constexpr DEV_ELEMENT_ENUM FDI_SAMPLE_LUT = DEV_ELEMENT_LUT_CELL;
/// The register of family 6, and that of the families with z coordinates in its implementation 390.
inline constexpr DEV_ELEMENT_ENUM FDI_SAMPLE_PLAIN_REGISTER = DEV_ELEMENT_ENUM{509};
inline constexpr DEV_ELEMENT_ENUM FDI_SAMPLE_REGISTER = DEV_ELEMENT_REGISTER;
inline constexpr int FDI_SAMPLE_REGISTER_IMPLEMENTATION = 390;

struct FDI_SAMPLE_CELLS {
    DEV_ELEMENT_ENUM m_register;
    int m_register_implementation;
};

inline FDI_SAMPLE_CELLS fdi_sample_cells(DEV_FAMILY_ENUM family) {
    return family == DEV_FAMILY_CORVANE
               ? FDI_SAMPLE_CELLS{FDI_SAMPLE_PLAIN_REGISTER, 0}
               : FDI_SAMPLE_CELLS{FDI_SAMPLE_REGISTER, FDI_SAMPLE_REGISTER_IMPLEMENTATION};
}

/// A descriptor for the element, which the basic info takes.
inline DEV_ELEMENT_DESC_BODY* fdi_sample_describe(DEV_BASIC_INFO_BODY* basic, DEV_ELEMENT_ENUM element) {
    auto* const body = new DEV_ELEMENT_DESC_BODY;
    body->set_int_data(DEV_ELEMENT_DESC_INT_ELEMENT_TYPE, element);
    body->set_bool_data(DEV_ELEMENT_DESC_BOOL_IS_MULTI_PURPOSE, false);
    basic->add_element(new DEV_ELEMENT_DESC(body));
    return body;
}

/// The block types of the logic block, its implementation 0 of `luts` LUT and register pairs.
inline void fdi_sample_add_logic_block_types(ZORD_DIE_BUILDER& build, DEV_FAMILY_ENUM family, int luts,
                                             std::vector<ZORD_BLK_PORT> lab_ports = {},
                                             std::vector<ZORD_BLK_PORT> lut_ports = {}) {
    FDI_SAMPLE_CELLS const cells = fdi_sample_cells(family);
    build.add_block_type(FDI_SAMPLE_LAB, std::move(lab_ports));
    build.add_block_type(FDI_SAMPLE_LUT, std::move(lut_ports));
    build.add_block_type(cells.m_register);
    std::vector<ZORD_BLK_SUBBLOCK_INFO> subblocks;
    for (int i = 0; i < luts; ++i) {
        subblocks.emplace_back(FDI_SAMPLE_LUT, 0, 0, 0, 2 * i);
        subblocks.emplace_back(cells.m_register, cells.m_register_implementation, 0, 0, 2 * i + 1);
    }
    build.add_physical_implementation(FDI_SAMPLE_LAB, 0, std::move(subblocks));
}

/// A logic block at (x, y) with its cells; the LAB's id. The LUTs' ids, in order, go to `lut_ids` when given.
inline unsigned fdi_sample_add_logic_block(ZORD_DIE_BUILDER& build, DEV_FAMILY_ENUM family, int luts, int x,
                                           int y, bool use_z, std::vector<unsigned>* lut_ids = nullptr) {
    FDI_SAMPLE_CELLS const cells = fdi_sample_cells(family);
    unsigned const lab = build.add_block(FDI_SAMPLE_LAB, x, y, 0, ZORD_ILLEGAL_GID, {}, use_z ? 0 : -1);
    for (int i = 0; i < luts; ++i) {
        unsigned const lut = build.add_block(FDI_SAMPLE_LUT, x, y, 2 * i, lab, {}, use_z ? 2 * i : -1);
        if (lut_ids)
            lut_ids->push_back(lut);
        build.add_block(cells.m_register, x, y, 2 * i + 1, lab, {}, use_z ? 2 * i + 1 : -1,
                        cells.m_register_implementation);
    }
    return lab;
}
