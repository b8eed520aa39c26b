// Source and sink cells: the best block at each grid coordinate, the coordinate that serves a routing
// element, the cell inside a composite block, and the last-resort cell when nothing better stands nearby.
#include "ddb/zord/builder/zord_fdi_element_types.h"
#include "ddb/zord/builder/zord_tim_interface.h"

#include "host/die/zord_die_info.h"
#include "host/timing/tim_delay_tree_node.h"

#include <algorithm>

namespace {

// Marks a failed global id lookup; lookups below are compared with it before their result is used.
constexpr unsigned s_illegal_gid = 0xFFFFFFFFu;
constexpr DEV_ELEMENT_ENUM s_logic_block = DEV_ELEMENT_LAB;
/// A block of this type may source a route but never sinks one, except on internal family 56.
constexpr DEV_ELEMENT_ENUM s_source_only_block = DEV_ELEMENT_IO;
constexpr DEV_FAMILY_ENUM s_family_sinking_everywhere = DEV_FAMILY_OUZEL;

/// Which block at a coordinate serves as its cell; 0 never does.
constexpr std::pair<int, int> s_block_priorities[] = {
    {DEV_ELEMENT_IO, 3}, {289, 2}, {50, 1}, {DEV_ELEMENT_LAB, 1}, {259, 1}, {260, 1}, {261, 1}, {262, 1},
};

// Searches the table by its first member. An unlisted type gets 0, and since the scan of a
// coordinate only accepts a priority above its current best, which starts at 0, such a block is
// passed over.
int priority_of(DEV_ELEMENT_ENUM element) {
    auto const found =
        std::ranges::find(s_block_priorities, static_cast<int>(element), &std::pair<int, int>::first);
    return found == std::end(s_block_priorities) ? 0 : found->second;
}

/// Routing elements of these types start two rows above their source on internal families 50 and 7.
constexpr DEV_ELEMENT_ENUM s_lowered_sources[] = {DEV_ELEMENT_ENUM{752}, DEV_ELEMENT_ENUM{753}};
constexpr DEV_FAMILY_ENUM s_lowering_families[] = {DEV_FAMILY_GALDERMOOR, DEV_FAMILY_DUNLIN};
// Rows subtracted from y in find_best_cell_coordinates, and only when a source is sought: an
// element at row 7 looks for its source at row 5.
constexpr int s_lowering_rows = 2;

/// Where the last-resort cell may come from in the first LAB, in this order.
ZORD_TIM_INTERFACE::ELEMENT_AND_IMPL const s_last_resort_candidates[] = {
    {zord_fdi::PLAIN_REGISTER, 0}, {zord_fdi::LOGIC_CELL, 0}, {DEV_ELEMENT_REGISTER, 390}};

/// The wire directions along x and along y.
constexpr int s_directions_along_x[] = {1, 2};
constexpr int s_directions_along_y[] = {3, 4};

} // namespace

// Scans the blocks at each coordinate and keeps the one of highest priority. A composite block
// competes only if its implementation holds both a subblock fit to be the source and one fit to be
// the sink. The block type preferences must be loaded first, because the table reflects those in
// force during this call.
void ZORD_TIM_INTERFACE::alloc_and_load_best_block_info_at_coordinate() {
    int const nx = m_place_info->get_nx();
    int const ny = m_place_info->get_ny();
    // Resets entries from an earlier load as well. The factors are widened before the
    // multiplication, so the product is not formed in int.
    m_best_block_info_at_coord.assign(static_cast<std::size_t>(nx) * static_cast<std::size_t>(ny),
                                      BLOCK_INFO{DEV_ELEMENT_MAX, BAD_SUBLOCATION});
    std::vector<unsigned> blocks;
    for (int x = 0; x < nx; ++x)
        for (int y = 0; y < ny; ++y) {
            int best_priority = 0;
            BLOCK_INFO best{DEV_ELEMENT_MAX, BAD_SUBLOCATION};
            m_place_info->get_blocks_at_coordinate(x, y, blocks);
            for (unsigned const gid : blocks) {
                ZORD_PLACE_BLOCK const* const place_block = m_place_info->get_place_block(gid);
                ZORD_CHECK_MSG(place_block != NULL, "place_block != NULL");
                int const priority = priority_of(place_block->get_element_enum());
                // Ties keep the earlier block: of two LABs (priority 1) the first stays, while an
                // IO (3) that comes later replaces either. A composite block rejected further down
                // does not raise best_priority, so a lower-ranked block after it can still win.
                if (priority <= best_priority)
                    continue;
                if (place_block->is_composite()) {
                    int const blk_index = block_type_index(place_block->get_element_enum());
                    ZORD_CHECK_MSG(blk_index != -1, "blk_index != -1");
                    BLOCK_TYPE_PREFERENCES const& record =
                        m_block_type_preferences[static_cast<std::size_t>(blk_index)];
                    ZORD_BLK_PHYSICAL_IMPLEMENTATION const* const implementation =
                        physical_implementation_of(*place_block);
                    // DEV_ELEMENT_MAX means that no preference is named; it survives the lookups
                    // below when a map has no entry for this implementation.
                    ELEMENT_AND_IMPL source{DEV_ELEMENT_MAX, 0};
                    ELEMENT_AND_IMPL sink{DEV_ELEMENT_MAX, 0};
                    // With z the preference is one type for the whole block type. Without z it
                    // depends on the implementation, so the maps are asked, and a block without a
                    // listed implementation keeps both values unset.
                    if (m_arch_use_z_coordinates) {
                        source = record.m_preferred_src_subblock_type;
                        sink = record.m_preferred_sink_subblock_type;
                    } else if (implementation) {
                        auto const src = record.m_src_subblk_lookup_map.find(implementation);
                        auto const dst = record.m_sink_subblk_lookup_map.find(implementation);
                        if (src != record.m_src_subblk_lookup_map.end())
                            source = {src->second->get_element_enum(), src->second->get_phys_impl_enum()};
                        if (dst != record.m_sink_subblk_lookup_map.end())
                            sink = {dst->second->get_element_enum(), dst->second->get_phys_impl_enum()};
                    }
                    // A composite block whose preferences name no source or no sink cannot serve.
                    if (source.first == DEV_ELEMENT_MAX || sink.first == DEV_ELEMENT_MAX || !implementation)
                        continue;
                    std::vector<ZORD_BLK_SUBBLOCK_INFO> const& subblocks = implementation->get_subblocks();
                    // An implementation without subblocks is a fatal error, unlike one whose
                    // subblocks merely do not fit, which only drops the block from the choice.
                    ZORD_CHECK_MSG(subblocks.size() > 0, "subblocks.size() > 0");
                    // Both flags stay set once true, so source and sink may be met by two
                    // different subblocks or by the same one.
                    bool found_source = false;
                    bool found_sink = false;
                    for (ZORD_BLK_SUBBLOCK_INFO const& subblock : subblocks) {
                        DEV_ELEMENT_ENUM matched = DEV_ELEMENT_MAX;
                        found_source = found_source || elements_are_compatible(subblock.get_element_enum(),
                                                                               {source}, matched);
                        found_sink = found_sink ||
                                     elements_are_compatible(subblock.get_element_enum(), {sink}, matched);
                        if (found_source && found_sink)
                            break;
                    }
                    if (!found_source || !found_sink)
                        continue;
                }
                // Only a block that passed every test gets here. Its z may be -1, which
                // get_best_cell_node_at_location requires of composite blocks without z, so an
                // empty entry must be recognised by BAD_SUBLOCATION and not by a negative z.
                best = {place_block->get_element_enum(), place_block->get_z()};
                best_priority = priority;
            }
            set_best_block_info_at_coord({x, y}, best);
        }
}

// Takes the first subblock of LAB 0 that meets any of the candidates; the order of the subblocks
// decides which one that is. create_best_cell_node falls back on the result, so this must run
// before cells are created.
void ZORD_TIM_INTERFACE::set_last_resort_cell_info() {
    unsigned const lab_gid = m_place_info->get_body()->get_global_id(s_logic_block, 0);
    ZORD_CHECK_MSG(lab_gid != s_illegal_gid, "lab_gid != DEV_ILLEGAL_GLOBAL_ID");
    std::vector<ELEMENT_AND_IMPL> const candidates(std::begin(s_last_resort_candidates),
                                                   std::end(s_last_resort_candidates));
    ZORD_PLACE_SUBBLOCK_ITERATOR subblk_iterator(m_place_info, lab_gid);
    for (; !subblk_iterator.done(); ++subblk_iterator) {
        unsigned const subblk_gid = *subblk_iterator;
        ZORD_CHECK_MSG(subblk_gid != s_illegal_gid, "subblk_gid != DEV_ILLEGAL_GLOBAL_ID");
        ZORD_PLACE_BLOCK const* const place_subblk = m_place_info->get_place_block(subblk_gid);
        ZORD_CHECK_MSG(place_subblk != NULL, "place_subblk != NULL");
        DEV_ELEMENT_ENUM matched = DEV_ELEMENT_MAX;
        if (elements_are_compatible(place_subblk->get_element_enum(), candidates, matched)) {
            m_last_resort_cell_gid = subblk_gid;
            // Keeps the subblock's own type, not the type it matched as. create_best_cell_node
            // looks up the port preferences under this type, so it needs a preference record of
            // its own.
            m_last_resort_cell_element = place_subblk->get_element_enum();
            return;
        }
    }
    // Reached only when the loop has run out of subblocks, so the check fails here: a first LAB
    // without a fitting subblock is a fatal error.
    ZORD_CHECK_MSG(!subblk_iterator.done(), "!subblk_iterator.done()");
}

// Entries lie row by row: with nx 10, coordinate (3, 2) is entry 2 * 10 + 3 = 23. The check
// compares the table size with the grid, which catches a table that was not loaded; the caller
// must pass a coordinate inside the grid.
void ZORD_TIM_INTERFACE::set_best_block_info_at_coord(POSITION pos, BLOCK_INFO info) {
    int const nx = m_place_info->get_nx();
    ZORD_CHECK_MSG(m_best_block_info_at_coord.size() == static_cast<std::size_t>(nx * m_place_info->get_ny()),
                   "m_best_block_info_at_coord.size() == nx * ny");
    int const index = pos.second * nx + pos.first;
    m_best_block_info_at_coord[static_cast<std::size_t>(index)] = info;
}

// Uses the same row-by-row index as the setter. The (-1, -1) that stands for no coordinate must be
// filtered out before the call. An empty coordinate comes back with z BAD_SUBLOCATION.
ZORD_TIM_INTERFACE::BLOCK_INFO ZORD_TIM_INTERFACE::get_best_block_info_at_coord(POSITION pos) const {
    int const nx = m_place_info->get_nx();
    ZORD_CHECK_MSG(m_best_block_info_at_coord.size() == static_cast<std::size_t>(nx * m_place_info->get_ny()),
                   "m_best_block_info_at_coord.size() == nx * ny");
    int const index = pos.second * nx + pos.first;
    return m_best_block_info_at_coord[static_cast<std::size_t>(index)];
}

// Finds the block that serves a routing element, in steps: a coordinate on the element, a row
// shift for some sources, the preferred source type, the table entry, and last the block that
// overlaps the coordinate. The answer is valid only if info.second is not BAD_SUBLOCATION; pos
// alone does not tell, as it can hold a coordinate even when no cell was found.
void ZORD_TIM_INTERFACE::find_best_cell_coordinates(s_tim_delay_tree_node const* node, bool source,
                                                    POSITION& pos, BLOCK_INFO& info) const {
    pos = {-1, -1};
    ZORD_ROUTE_ELEMENT const* const re = m_zord_die_info_body->get_route_info()->get_route_element(node->gid);
    ZORD_CHECK_MSG(re != NULL, "re != NULL");
    int const direction = re->get_direction();
    // Steps along one axis over the element's length and leaves pos at the first coordinate with a
    // table entry. An element at x 4 with length 3 tries 4, 5 and 6. If none has an entry, or the
    // length is 0, pos ends as (-1, -1).
    auto const walk = [&](int POSITION::*axis, int limit, char const* message) {
        pos = {re->get_x(), re->get_y()};
        int const start = pos.*axis;
        for (int at = start; at < start + re->get_length(); ++at) {
            pos.*axis = at;
            // Must precede the lookup: with nx 10, x = 10 in row 2 would give index 30, which is
            // the entry of (0, 3). An element reaching past the grid fails only if no earlier
            // coordinate ended the walk.
            ZORD_CHECK_MSG(at < limit, message);
            if (get_best_block_info_at_coord(pos).second != BAD_SUBLOCATION)
                return;
        }
        pos = {-1, -1};
    };
    // Elements of other directions keep their own coordinate even if its table entry is empty; the
    // overlap search further down can still find a block for them.
    if (std::ranges::find(s_directions_along_x, direction) != std::end(s_directions_along_x))
        walk(&POSITION::first, m_place_info->get_nx(), "pos.first < m_place_info->get_nx()");
    else if (std::ranges::find(s_directions_along_y, direction) != std::end(s_directions_along_y))
        walk(&POSITION::second, m_place_info->get_ny(), "pos.second < m_place_info->get_ny()");
    else
        pos = {re->get_x(), re->get_y()};

    DEV_ELEMENT_ENUM const re_type = re->get_element_enum();
    if (source &&
        std::ranges::find(s_lowering_families, m_internal_family_enum) != std::end(s_lowering_families) &&
        std::ranges::find(s_lowered_sources, re_type) != std::end(s_lowered_sources)) {
        pos.second -= s_lowering_rows;
        ZORD_CHECK_MSG(pos.second >= 0, "pos.second >= 0");
    }
    // Leaves before pos is used as an index. The caller sees BAD_SUBLOCATION and takes the
    // last-resort cell.
    if (pos.first == -1 || pos.second == -1) {
        info = {DEV_ELEMENT_MAX, BAD_SUBLOCATION};
        return;
    }

    bool found = false;
    // Only a source can have a preferred block type, and it goes ahead of the table, so a block of
    // lower priority, or one the table rejected, can be chosen here. DEV_ELEMENT_MAX means no
    // preference.
    DEV_ELEMENT_ENUM const preferred =
        source ? m_preferred_src_blk_type_for_dev_element[re_type] : DEV_ELEMENT_MAX;
    if (preferred != DEV_ELEMENT_MAX) {
        std::vector<unsigned> blocks;
        m_place_info->get_blocks_at_coordinate(pos.first, pos.second, blocks);
        for (unsigned const gid_at_loc : blocks) {
            ZORD_CHECK_MSG(gid_at_loc != s_illegal_gid, "gid_at_loc != DEV_ILLEGAL_GLOBAL_ID");
            ZORD_PLACE_BLOCK const* const block = m_place_info->get_place_block(gid_at_loc);
            if (block->get_element_enum() == preferred) {
                info = {preferred, block->get_z()};
                found = true;
                break;
            }
        }
        if (!found)
            for (unsigned const overlap : m_place_info->get_block_overlaps(pos.first, pos.second)) {
                ZORD_PLACE_BLOCK const* const overlap_blk = m_place_info->get_place_block(overlap);
                ZORD_CHECK_MSG(overlap_blk != 0, "overlap_blk != 0");
                if (overlap_blk->get_element_enum() == preferred) {
                    // The overlapping block may be placed at another coordinate. pos moves to the
                    // block's own, because the global id lookup at the end combines type,
                    // coordinate and z and would miss it otherwise.
                    pos = {overlap_blk->get_x(), overlap_blk->get_y()};
                    info = {preferred, overlap_blk->get_z()};
                    found = true;
                    break;
                }
            }
    }
    if (!found) {
        info = get_best_block_info_at_coord(pos);
        if (info.second == BAD_SUBLOCATION) {
            // The coordinate has no entry, so a block covering it is sought by the routing
            // element's z, and the table is then read again at that block's own coordinate.
            POSITION const anchor = get_position_of_overlapped_block_if_exists(pos, re->get_z());
            if (anchor.first == -1 || anchor.second == -1) {
                pos = anchor;
                info.second = BAD_SUBLOCATION;
                return;
            }
            pos = anchor;
            info = get_best_block_info_at_coord(pos);
            // The block found may itself have no table entry, for example because its type has
            // priority 0. info then still says BAD_SUBLOCATION.
            if (info.second == BAD_SUBLOCATION)
                return;
        }
    }
    unsigned const gid = m_place_info->get_global_id(info.first, pos.first, pos.second, info.second);
    ZORD_PLACE_BLOCK const* const place_block = m_place_info->get_place_block(gid);
    ZORD_CHECK_MSG(place_block != NULL, "place_block != NULL");
    // The table keeps one block per coordinate and IO has the highest priority, so there is no
    // second choice to turn to here. Only the z is invalidated, which sends the caller to the
    // last-resort cell.
    if (!source && m_internal_family_enum != s_family_sinking_everywhere &&
        place_block->get_element_enum() == s_source_only_block)
        info.second = BAD_SUBLOCATION;
}

// Returns the coordinate at which a block with the given z is placed, first looking among blocks
// at pos itself, then among those that overlap it; (-1, -1) if neither has one. pos must lie
// inside the grid.
ZORD_TIM_INTERFACE::POSITION ZORD_TIM_INTERFACE::get_position_of_overlapped_block_if_exists(POSITION pos,
                                                                                            int z) const {
    ZORD_CHECK_MSG(pos.first >= 0 && pos.first < m_place_info->get_nx(),
                   "pos.first >= 0 && pos.first < m_place_info->get_nx()");
    ZORD_CHECK_MSG(pos.second >= 0 && pos.second < m_place_info->get_ny(),
                   "pos.second >= 0 && pos.second < m_place_info->get_ny()");
    auto const first_overlap_with_z = [&]() -> POSITION {
        for (unsigned const overlap : m_place_info->get_block_overlaps(pos.first, pos.second)) {
            ZORD_PLACE_BLOCK const* const place_block = m_place_info->get_place_block(overlap);
            ZORD_CHECK_MSG(place_block != 0, "place_block != 0");
            // Contained blocks are skipped only with z coordinates; without them the z alone
            // decides.
            if ((!m_arch_use_z_coordinates || !place_block->is_contained()) && place_block->get_z() == z)
                return {place_block->get_x(), place_block->get_y()};
        }
        return {-1, -1};
    };
    if (m_arch_use_z_coordinates) {
        std::vector<unsigned> blocks;
        m_place_info->get_blocks_at_coordinate(pos.first, pos.second, blocks);
        for (unsigned const gid : blocks) {
            ZORD_PLACE_BLOCK const* const place_block = m_place_info->get_place_block(gid);
            ZORD_CHECK_MSG(place_block != NULL, "place_block != NULL");
            if (!place_block->is_contained() && place_block->get_z() == z)
                return {place_block->get_x(), place_block->get_y()};
        }
        return first_overlap_with_z();
    }
    // Any block at exactly this coordinate and z makes pos its own answer, and the overlaps are
    // not tried. find_best_cell_coordinates then reads the same empty entry again and reports no
    // cell.
    if (m_place_info->get_global_id(pos.first, pos.second, z) != s_illegal_gid)
        return pos;
    return first_overlap_with_z();
}

// Turns a chosen block into the global id of the actual cell and sets element to match. A plain
// block is its own cell; a composite one is replaced by a subblock. info must be a real entry, and
// ending without a cell is a fatal error.
unsigned int ZORD_TIM_INTERFACE::get_best_cell_node_at_location(POSITION pos, BLOCK_INFO info, bool source,
                                                                DEV_ELEMENT_ENUM& element, bool match_sub_loc,
                                                                int sub_loc) const {
    unsigned const upper_gid = m_place_info->get_global_id(info.first, pos.first, pos.second, info.second);
    ZORD_PLACE_BLOCK const* const upper_block = m_place_info->get_place_block(upper_gid);
    ZORD_CHECK_MSG(upper_block != NULL, "upper_block != NULL");
    element = upper_block->get_element_enum();
    unsigned gid = upper_gid;
    if (upper_block->is_composite()) {
        BLOCK_TYPE_PREFERENCES const* const record = get_block_type_preferences(element);
        ZORD_CHECK_MSG(record != NULL,
                       "blk_type_index >= 0 && blk_type_index < (int)m_block_type_preferences.size()");
        if (!m_arch_use_z_coordinates) {
            auto const& subblk_lookup_map =
                source ? record->m_src_subblk_lookup_map : record->m_sink_subblk_lookup_map;
            auto const iter = subblk_lookup_map.find(physical_implementation_of(*upper_block));
            // A block chosen from the table had entries in both maps when the table was built. One
            // chosen through the preferred source type never went through that test, so a missing
            // entry is caught here.
            ZORD_CHECK_MSG(iter != subblk_lookup_map.end(), "iter != subblk_lookup_map.end()");
            ZORD_BLK_SUBBLOCK_INFO const* const subblk_info_ptr = iter->second;
            ZORD_CHECK_MSG(subblk_info_ptr != NULL, "subblk_info_ptr != NULL");
            ZORD_CHECK_MSG(upper_block->get_z() == -1, "upper_block->get_z() == -1");
            // Subblock offsets are relative to the composite block: a block at (10, 4) with offset
            // (1, 0) has its cell at (11, 4), at the subblock's own sub-location.
            gid = m_place_info->get_global_id(pos.first + subblk_info_ptr->get_x_offset(),
                                              pos.second + subblk_info_ptr->get_y_offset(),
                                              subblk_info_ptr->get_sub_location());
            element = subblk_info_ptr->get_element_enum();
        } else {
            ELEMENT_AND_IMPL const wanted =
                source ? record->m_preferred_src_subblock_type : record->m_preferred_sink_subblock_type;
            // Integer division groups sub-locations in pairs: sub_loc 5 gives 2, which is met by a
            // subblock with z 4 or 5.
            int const half = sub_loc / 2;
            unsigned first_match = s_illegal_gid;
            unsigned last_match = s_illegal_gid;
            unsigned half_match = s_illegal_gid;
            for (ZORD_PLACE_SUBBLOCK_ITERATOR subblk(m_place_info, upper_gid); !subblk.done(); ++subblk) {
                unsigned const subblk_gid = *subblk;
                ZORD_CHECK_MSG(subblk_gid != s_illegal_gid, "subblk_gid != DEV_ILLEGAL_GLOBAL_ID");
                ZORD_PLACE_BLOCK const* const place_subblk = m_place_info->get_place_block(subblk_gid);
                ZORD_CHECK_MSG(place_subblk != NULL, "place_subblk != NULL");
                if (!subblock_matches(wanted, place_subblk->get_element_enum(),
                                      place_subblk->get_physical_implementation()->get_phys_impl_enum()))
                    continue;
                if (first_match == s_illegal_gid)
                    first_match = subblk_gid;
                last_match = subblk_gid;
                if (half_match == s_illegal_gid && place_subblk->get_z() / 2 == half)
                    half_match = subblk_gid;
                // Without sub-location matching the first fit is enough. With it the scan goes on
                // until the pair is met, or to the end so that last_match holds the final fit.
                if (!match_sub_loc || half_match != s_illegal_gid)
                    break;
            }
            // With fitting subblocks at z 0, 2 and 4 in that order, sub_loc 3 picks z 2, sub_loc 9
            // finds no pair and picks the last, z 4, and without matching z 0 is taken.
            gid = !match_sub_loc ? first_match : half_match != s_illegal_gid ? half_match : last_match;
            if (gid != s_illegal_gid)
                element = wanted.first;
        }
    }
    ZORD_CHECK_MSG(gid != s_illegal_gid, "gid != DEV_ILLEGAL_GLOBAL_ID");
    return gid;
}

// An equal type passes at once if the wanted implementation is 0 or equals the subblock's.
// Otherwise elements_are_compatible decides, and it is given the wanted implementation but not the
// subblock's.
bool ZORD_TIM_INTERFACE::subblock_matches(ELEMENT_AND_IMPL wanted, DEV_ELEMENT_ENUM element,
                                          int phys_impl) const {
    if (element == wanted.first && (wanted.second == 0 || wanted.second == phys_impl))
        return true;
    DEV_ELEMENT_ENUM matched = DEV_ELEMENT_MAX;
    return elements_are_compatible(element, {wanted}, matched);
}

// Creates the source or sink cell node for a routing element: coordinates first, then the cell
// there, then the preferred port. The node is returned unconnected, so joining it to the tree is
// up to the caller.
s_tim_delay_tree_node* ZORD_TIM_INTERFACE::create_best_cell_node(s_tim_delay_tree_node const* node,
                                                                 bool source, bool match_sub_loc,
                                                                 int sub_loc) const {
    POSITION pos{-1, -1};
    BLOCK_INFO info{DEV_ELEMENT_MAX, BAD_SUBLOCATION};
    find_best_cell_coordinates(node, source, pos, info);
    // The last-resort cell stands unless a block was found; set_last_resort_cell_info must have
    // filled these members by now.
    unsigned gid = m_last_resort_cell_gid;
    DEV_ELEMENT_ENUM element = m_last_resort_cell_element;
    if (info.second != BAD_SUBLOCATION)
        gid = get_best_cell_node_at_location(pos, info, source, element, match_sub_loc, sub_loc);
    s_tim_delay_tree_node* const cell = create_node(gid, element);
    // After a composite block, element names the subblock type, so the ports come from the
    // subblock's record and not from the enclosing block's. A type without a record is a fatal
    // error.
    int const blk_type_index = block_type_index(element);
    ZORD_CHECK_MSG(blk_type_index >= 0 && blk_type_index < (int)m_block_type_preferences.size(),
                   "blk_type_index >= 0 && blk_type_index < (int)m_block_type_preferences.size()");
    BLOCK_TYPE_PREFERENCES const& record = m_block_type_preferences[static_cast<std::size_t>(blk_type_index)];
    // A source gets only an output port and a sink only an input port. The record is read at this
    // moment, so preferences changed since the table was built count here. The MAX values mean
    // that no port was set for the type, which is fatal.
    if (source) {
        cell->oport_type = record.m_preferred_oport_type;
        ZORD_CHECK_MSG(cell->oport_type != DB_MAX_OUTPUT_PORT_TYPE,
                       "node->oport_type != DB_MAX_OUTPUT_PORT_TYPE");
    } else {
        cell->iport_type = record.m_preferred_iport_type;
        ZORD_CHECK_MSG(cell->iport_type != DB_MAX_INPUT_PORT_TYPE,
                       "node->iport_type != DB_MAX_INPUT_PORT_TYPE");
    }
    return cell;
}
