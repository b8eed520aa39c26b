// Block type preferences: which subblock of a composite block and which port of a block a sample route
// uses, per base family, with overrides for special samples; and the compatibility of a cell's element
// with wanted (element, implementation) pairs.
#include "ddb/dev/model/dev_basic_info.h"
#include "ddb/dev/model/dev_device.h"
#include "ddb/dev/model/dev_element_desc.h"
#include "ddb/zord/builder/zord_fdi_element_types.h"
#include "ddb/zord/builder/zord_tim_interface.h"
#include "host/die/zord_die_info.h"

#include <algorithm>
#include <span>

namespace {

using namespace zord_fdi;

/// A port row's input port may be the fastest LUT input, which depends on the device.
constexpr int s_fastest = -1;

// One row of the preference tables below. The kind tells load_block_type_preferences which setter
// gets the row, so both kinds can share one table and are applied in written order.
struct PREFERENCE_ROW {
    enum KIND { SUBBLOCKS, PORTS } kind;
    // Kept as a plain int and turned into DEV_ELEMENT_ENUM when the row is applied.
    int element;
    /// SUBBLOCKS: the source and sink pairs. PORTS: the output port in `source.first`, the input port in
    /// `sink.first` (s_fastest for the fastest LUT input).
    std::pair<int, int> source;
    std::pair<int, int> sink;
};

constexpr PREFERENCE_ROW subblocks(int element, std::pair<int, int> source, std::pair<int, int> sink) {
    return {PREFERENCE_ROW::SUBBLOCKS, element, source, sink};
}
// Puts each port in the first half of a pair; the second halves stay 0 and are not read for this
// kind.
constexpr PREFERENCE_ROW ports(int element, int oport, int iport) {
    return {PREFERENCE_ROW::PORTS, element, {oport, 0}, {iport, 0}};
}

// Applied before the family's own rows, so a family row for the same element would overwrite the
// one here. An element that the device lacks is skipped by the setters, which is why types missing
// on some families may be listed.
constexpr PREFERENCE_ROW s_every_family[] = {
    subblocks(259, {25, 0}, {25, 0}),
    subblocks(260, {25, 0}, {25, 0}),
    subblocks(261, {25, 0}, {25, 0}),
    ports(25, DB_OPORT_PORTADATAOUT, DB_IPORT_PORTADATAIN),
    ports(281, DB_OPORT_COUT, DB_IPORT_DATAA),
    ports(282, DB_OPORT_COUT, DB_IPORT_DATAA),
    ports(50, 22, DB_IPORT_CLK),
    ports(66, DB_OPORT_COUT, DB_IPORT_DATAIN),
    ports(67, DB_OPORT_COUT, DB_IPORT_DATAIN),
};

constexpr PREFERENCE_ROW s_families_6_15[] = {
    subblocks(LAB_BLOCK, {PLAIN_REGISTER, 0}, {LUT_CELL, 0}),
    subblocks(262, {282, 0}, {281, 0}),
    ports(511, 22, 69),
    ports(LUT_CELL, 9, s_fastest),
    ports(PLAIN_REGISTER, DB_OPORT_Q, DB_IPORT_DATAIN),
    ports(IO_BLOCK, DB_OPORT_Q, DB_IPORT_DATAIN),
};

// Element 262 gets a port row here, while the other three family tables give it subblock rows. The
// kind has to fit the device: the setters check that a block with ports is not composite and that
// one with subblocks is.
constexpr PREFERENCE_ROW s_families_9_48[] = {
    ports(262, DB_OPORT_COUT, DB_IPORT_DATAA),
    subblocks(LAB_BLOCK, {REGISTER, 390}, {LUT_CELL, 0}),
    subblocks(IO_BLOCK, {REGISTER, 394}, {DEV_ELEMENT_IO_OUTPUT, 0}),
    ports(511, 22, 69),
    ports(LUT_CELL, 9, s_fastest),
    ports(REGISTER, DB_OPORT_Q, DB_IPORT_DATAIN),
    ports(DEV_ELEMENT_IO_OUTPUT, DB_OPORT_BUF_OUT, DB_IPORT_OBUF_IN),
    ports(692, 22, 69),
    ports(694, 22, 69),
    ports(691, 22, 69),
    ports(693, 22, 69),
};

// REGISTER occurs with two implementations, 390 inside a LAB and 394 inside an IO block. An
// implementation of 0, as for LUT_CELL, accepts whichever one the subblock has.
constexpr PREFERENCE_ROW s_families_14_42_44_50_51[] = {
    subblocks(LAB_BLOCK, {REGISTER, 390}, {LUT_CELL, 0}),
    subblocks(IO_BLOCK, {REGISTER, 394}, {DEV_ELEMENT_IO_OUTPUT, 0}),
    subblocks(262, {282, 0}, {281, 0}),
    ports(511, 22, 69),
    ports(LUT_CELL, 9, s_fastest),
    ports(REGISTER, DB_OPORT_Q, DB_IPORT_DATAIN),
    ports(DEV_ELEMENT_IO_OUTPUT, DB_OPORT_BUF_OUT, DB_IPORT_OBUF_IN),
    ports(692, 22, 69),
    ports(694, 22, 69),
    ports(691, 22, 69),
    ports(693, 22, 69),
};

// LOGIC_CELL is both source and sink of a LAB here, so its single port row has to serve both ends:
// Q going out and the fastest LUT input coming in.
constexpr PREFERENCE_ROW s_family_56[] = {
    subblocks(LAB_BLOCK, {LOGIC_CELL, 0}, {LOGIC_CELL, 0}),
    subblocks(262, {282, 0}, {281, 0}),
    ports(LOGIC_CELL, DB_OPORT_Q, s_fastest),
    ports(IO_BLOCK, DB_OPORT_Q, DB_IPORT_DATAIN),
};

struct FAMILY_ROWS {
    std::span<PREFERENCE_ROW const> rows;
    std::initializer_list<DEV_FAMILY_ENUM> base_families;
};

// The first entry that lists the base family wins and the search stops there, so a family belongs
// in one entry. A family in none of them ends in the fatal error of load_block_type_preferences.
FAMILY_ROWS const s_family_rows[] = {
    {s_families_6_15, {DEV_FAMILY_CORVANE, DEV_FAMILY_IBIS}},
    {s_families_9_48, {DEV_FAMILY_FENNEL, DEV_FAMILY_FULMAR}},
    {s_families_14_42_44_50_51,
     {DEV_FAMILY_HERON, DEV_FAMILY_AVOCET, DEV_FAMILY_CAMPION, DEV_FAMILY_GALDERMOOR, DEV_FAMILY_HAWFINCH}},
    {s_family_56, {DEV_FAMILY_OUZEL}},
};

/// The block type that sources a route next to a routing element of the type.
constexpr std::pair<int, int> s_preferred_source_blocks[] = {
    {69, 50}, {289, 289}, {751, 692}, {750, 694}, {755, 692}, {754, 694}, {753, 691}, {752, 693},
};

constexpr ZORD_TIM_INTERFACE::ELEMENT_AND_IMPL pair_of(std::pair<int, int> row) {
    return {DEV_ELEMENT_ENUM{row.first}, row.second};
}

} // namespace

// Builds two structures that work together: a vector with one record per block type of the device,
// and a table from element to position in that vector, -1 where the device has no such block. Both
// must be complete before the rows are loaded, since the setters find their record through the
// table.
void ZORD_TIM_INTERFACE::alloc_and_load_block_type_preferences() {
    m_block_type_index_for_dev_element.assign(DEV_ELEMENT_MAX, -1);
    m_block_type_preferences.clear();
    for (ZORD_BLK_TYPE_INFO const* const type : m_place_info->get_blk_type_info_list()) {
        // The size before the append is the position of the record about to be added: the third
        // type in the list gets index 2.
        m_block_type_index_for_dev_element[type->get_element_enum()] =
            static_cast<int>(m_block_type_preferences.size());
        m_block_type_preferences.emplace_back();
    }
    load_block_type_preferences();
}

// Writes into records that already exist and allocates none, so it can run again later to bring
// the table values back.
void ZORD_TIM_INTERFACE::load_block_type_preferences() {
    auto const apply = [this](std::span<PREFERENCE_ROW const> rows) {
        for (PREFERENCE_ROW const& row : rows) {
            DEV_ELEMENT_ENUM const element{row.element};
            if (row.kind == PREFERENCE_ROW::SUBBLOCKS) {
                set_preferred_subblock_types(element, pair_of(row.source), pair_of(row.sink));
            } else {
                // The marker -1 is no real port, so it is replaced here, where the device is
                // known, before anything is cast to the port enum.
                DB_INPUT_PORT_TYPE const iport = row.sink.first == s_fastest
                                                     ? get_fastest_lut_input_port()
                                                     : DB_INPUT_PORT_TYPE{row.sink.first};
                set_preferred_port_types(element, DB_OUTPUT_PORT_TYPE{row.source.first}, iport);
            }
        }
    };
    apply(s_every_family);
    for (FAMILY_ROWS const& family : s_family_rows)
        if (std::ranges::find(family.base_families, m_base_family_enum) != family.base_families.end()) {
            apply(family.rows);
            return;
        }
    ZORD_FATAL("unsupported architecture");
}

// Maps out-of-range values, DEV_ELEMENT_MAX among them, to -1 as well, so callers need one test
// for "no such block type".
int ZORD_TIM_INTERFACE::block_type_index(DEV_ELEMENT_ENUM element) const {
    if (element < 0 || element >= DEV_ELEMENT_MAX)
        return -1;
    return m_block_type_index_for_dev_element[element];
}

// Gives nullptr for a type without a record. The pointer leads into the vector, so it must not be
// kept across another alloc_and_load_block_type_preferences; a restore changes the record in
// place.
ZORD_TIM_INTERFACE::BLOCK_TYPE_PREFERENCES const*
ZORD_TIM_INTERFACE::get_block_type_preferences(DEV_ELEMENT_ENUM element) const {
    int const index = block_type_index(element);
    return index < 0 ? nullptr : &m_block_type_preferences[static_cast<std::size_t>(index)];
}

// The lenient way in, used for the tables: a type that the device lacks is passed over, whereas
// the override below treats it as an error.
void ZORD_TIM_INTERFACE::set_preferred_port_types(DEV_ELEMENT_ENUM element, DB_OUTPUT_PORT_TYPE oport,
                                                  DB_INPUT_PORT_TYPE iport) {
    if (block_type_index(element) < 0)
        return;
    set_preferred_port_types_override(element, oport, iport);
}

void ZORD_TIM_INTERFACE::set_preferred_port_types_override(DEV_ELEMENT_ENUM element,
                                                           DB_OUTPUT_PORT_TYPE oport,
                                                           DB_INPUT_PORT_TYPE iport) {
    int const blk_type_index = block_type_index(element);
    ZORD_CHECK_MSG(blk_type_index >= 0 && blk_type_index < (int)m_block_type_preferences.size(),
                   "blk_type_index >= 0 && blk_type_index < (int)m_block_type_preferences.size()");
    ZORD_BLK_TYPE_INFO const* const blk_type_info = m_place_info->get_block_type(element);
    // A composite block is described by its preferred subblocks, so ports are accepted for plain
    // blocks only.
    ZORD_CHECK_MSG(!blk_type_info->is_composite(), "!blk_type_info->is_composite()");
    BLOCK_TYPE_PREFERENCES& record = m_block_type_preferences[static_cast<std::size_t>(blk_type_index)];
    record.m_preferred_oport_type = oport;
    record.m_preferred_iport_type = iport;
}

// Stores the preference in one of two forms. With z coordinates the wanted pairs are kept as they
// are; otherwise they are resolved now to a concrete source and sink subblock for each physical
// implementation of the block.
void ZORD_TIM_INTERFACE::set_preferred_subblock_types(DEV_ELEMENT_ENUM element, ELEMENT_AND_IMPL source,
                                                      ELEMENT_AND_IMPL sink) {
    int const blk_type_index = block_type_index(element);
    if (blk_type_index < 0)
        return;
    ZORD_BLK_TYPE_INFO const* const blk_type_info = m_place_info->get_block_type(element);
    ZORD_CHECK_MSG(blk_type_info->is_composite(), "blk_type_info->is_composite()");
    BLOCK_TYPE_PREFERENCES& record = m_block_type_preferences[static_cast<std::size_t>(blk_type_index)];
    if (m_arch_use_z_coordinates) {
        record.m_preferred_src_subblock_type = source;
        record.m_preferred_sink_subblock_type = sink;
        return;
    }
    // For example {REGISTER, 390} needs both values to agree, while {LUT_CELL, 0} takes the first
    // LUT_CELL whatever its implementation.
    auto const meets = [](ZORD_BLK_SUBBLOCK_INFO const& subblock, ELEMENT_AND_IMPL wanted) {
        return subblock.get_element_enum() == wanted.first &&
               (wanted.second == 0 || subblock.get_phys_impl_enum() == wanted.second);
    };
    for (ZORD_BLK_PHYSICAL_IMPLEMENTATION const* const implementation :
         blk_type_info->get_physical_implementation_list()) {
        ZORD_CHECK_MSG(implementation != 0, "phys_impl != 0");
        // The lookup maps keep pointers to elements of this vector, so it must stay a reference to
        // the implementation's own list and that list must outlive the records.
        std::vector<ZORD_BLK_SUBBLOCK_INFO> const& subblocks = implementation->get_subblocks();
        ZORD_CHECK_MSG(subblocks.size() > 0, "subblocks.size() > 0");
        auto const src =
            std::ranges::find_if(subblocks, [&](auto const& each) { return meets(each, source); });
        // When no subblock fits, nothing is written for this implementation, so readers of the map
        // must allow for a missing key.
        if (src != subblocks.end())
            record.m_src_subblk_lookup_map[implementation] = &*src;
        auto const dst = std::ranges::find_if(subblocks, [&](auto const& each) { return meets(each, sink); });
        if (dst != subblocks.end())
            record.m_sink_subblk_lookup_map[implementation] = &*dst;
    }
}

// Unlike the port override, this one silently ignores a type that the device lacks, because it
// shares the lenient setter.
void ZORD_TIM_INTERFACE::set_preferred_subblock_types_override(DEV_ELEMENT_ENUM element,
                                                               ELEMENT_AND_IMPL source,
                                                               ELEMENT_AND_IMPL sink) {
    set_preferred_subblock_types(element, source, sink);
}

// Resets what the table rows name. An override on an element without a row in the applied tables
// is not undone by this.
void ZORD_TIM_INTERFACE::restore_preferred_subblock_and_port_types() {
    load_block_type_preferences();
}

// DEV_ELEMENT_MAX stands for "no preference". The whole table must be reset to it first, because
// the setter refuses an entry that is already filled.
void ZORD_TIM_INTERFACE::alloc_and_load_preferred_src_blk_type_for_dev_element() {
    m_preferred_src_blk_type_for_dev_element.assign(DEV_ELEMENT_MAX, DEV_ELEMENT_MAX);
    for (auto const& [re_type, block_type] : s_preferred_source_blocks)
        set_preferred_src_blk_type_for_dev_element(DEV_ELEMENT_ENUM{re_type}, DEV_ELEMENT_ENUM{block_type});
}

void ZORD_TIM_INTERFACE::set_preferred_src_blk_type_for_dev_element(DEV_ELEMENT_ENUM elem,
                                                                    DEV_ELEMENT_ENUM blk_type) {
    ZORD_CHECK_MSG(m_preferred_src_blk_type_for_dev_element[elem] == DEV_ELEMENT_MAX,
                   "m_preferred_src_blk_type_for_dev_element[elem] == DEV_ELEMENT_MAX");
    m_preferred_src_blk_type_for_dev_element[elem] = blk_type;
}

// Walks the candidates in order and stops at the first that fits, so their order is their
// priority. On false, matched is left untouched and the caller must not rely on it.
bool ZORD_TIM_INTERFACE::elements_are_compatible(DEV_ELEMENT_ENUM element,
                                                 std::vector<ELEMENT_AND_IMPL> const& candidates,
                                                 DEV_ELEMENT_ENUM& matched) const {
    ZORD_CHECK_MSG(m_dev_device != 0, "m_dev_device != 0");
    DEV_BASIC_INFO const* const basic_info = m_dev_device->get_basic_info();
    ZORD_CHECK_MSG(basic_info != 0, "basic_info != 0");
    // Asks whether the flag is valid for this element before reading it; a missing description
    // counts as not multi-purpose.
    auto const is_multi_purpose = [](DEV_ELEMENT_DESC const* desc) {
        return desc && desc->is_valid_bool_enum(DEV_ELEMENT_DESC_BOOL_IS_MULTI_PURPOSE) &&
               desc->get_bool_data(DEV_ELEMENT_DESC_BOOL_IS_MULTI_PURPOSE);
    };
    // An element that the device does not describe is not multi-purpose: it meets only its own type.
    DEV_ELEMENT_DESC const* const elem_desc =
        element > 0 && element < DEV_ELEMENT_GENERIC ? basic_info->get_element_by_enum(element) : nullptr;
    bool const multi_purpose = is_multi_purpose(elem_desc);
    if (multi_purpose)
        ZORD_CHECK_MSG(elem_desc->is_valid_2d_int_enum(DEV_ELEMENT_DESC_2D_INT_MULTI_PURPOSE_TYPES),
                       "elem_desc->is_valid_2d_int_enum(DEV_ELEMENT_DESC_2D_INT_MULTI_PURPOSE_TYPES)");
    for (auto const& [candidate, impl] : candidates) {
        DEV_ELEMENT_DESC const* const desc = basic_info->get_element_by_enum(candidate);
        if (!desc)
            continue;
        // Candidates must be concrete types. Only the cell's own element may be multi-purpose, and
        // its list of types is what they are compared with.
        ZORD_CHECK_MSG(!is_multi_purpose(desc),
                       "!(desc->is_valid_bool_enum(DEV_ELEMENT_DESC_BOOL_IS_MULTI_PURPOSE) && "
                       "desc->get_bool_data(DEV_ELEMENT_DESC_BOOL_IS_MULTI_PURPOSE))");
        if (multi_purpose) {
            // Column 0 of a row is a type the element can take on, column 1 the implementation. A
            // row {REGISTER, 390} meets the candidates {REGISTER, 390} and {REGISTER, 0}, but not
            // {REGISTER, 394}.
            for (auto const& row : elem_desc->get_2d_int_data(DEV_ELEMENT_DESC_2D_INT_MULTI_PURPOSE_TYPES))
                if (row.size() >= 2 && row[0] == candidate && (impl == 0 || row[1] == impl)) {
                    // Reports the concrete type that was asked for, not the multi-purpose element,
                    // so the caller can label its node with it.
                    matched = candidate;
                    return true;
                }
        } else if (candidate == element) {
            // For an ordinary element the type alone decides; the candidate's implementation is
            // not compared.
            matched = element;
            return true;
        }
    }
    return false;
}
