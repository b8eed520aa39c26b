// Route experiments: named recipes for one sample route each, and the characteristic switches that a fixed
// table of them measures.
//
// An experiment lists the routing-element types that its route passes, in driving order, marks the segment
// whose switches are measured, and may say where the route must end. The search walks fanout edges depth
// first from every node of the first type, without memory of visited nodes: the route length bounds it.
// A found route is timed and its measured segment stored as a sampled route; the switch delay calculation
// later turns it into switch delays. The cache keeps each experiment's route, found or not, so that a later
// run replays the searches in order.
#include "ddb/zord/builder/zord_fdi_element_types.h"
#include "ddb/zord/builder/zord_fitter_delay_info_builder.h"
#include "ddb/zord/builder/zord_fitter_delay_info_builder_time_route.h"
#include "ddb/zord/cache/zord_fdi_cache.h"
#include "host/die/zord_die_info.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <memory>

using namespace zord_fdi;

namespace {

/// Base families that forbid the three switch types below on every experiment route.
constexpr DEV_FAMILY_ENUM s_forbidding_families[] = {DEV_FAMILY_CORVANE, DEV_FAMILY_GALDERMOOR,
                                                     DEV_FAMILY_HAWFINCH, DEV_FAMILY_AVOCET};
constexpr DEV_ROUTING_SWITCH_ENUM s_experiment_forbidden_switches[] = {
    routing_switch(222), routing_switch(211), LAB_CLOCK_ONLY_SWITCH};
/// Base families whose characteristic switches the other sampling steps measure.
constexpr DEV_FAMILY_ENUM s_families_without_characteristic_experiments[] = {
    DEV_FAMILY_GALDERMOOR, DEV_FAMILY_HAWFINCH, DEV_FAMILY_AVOCET,
    DEV_FAMILY_HERON,      DEV_FAMILY_CAMPION,  DEV_FAMILY_FULMAR};

template <std::size_t N>
bool is_one_of(DEV_FAMILY_ENUM family, DEV_FAMILY_ENUM const (&families)[N]) {
    for (DEV_FAMILY_ENUM const each : families)
        if (each == family)
            return true;
    return false;
}

bool is_long_line(DEV_ELEMENT_ENUM type) {
    return type == H20 || type == H24 || type == V12 || type == V16;
}

/// The element at this place of a row: a fixed type, or the long horizontal or vertical line of the die.
enum ROW_ELEMENT : int { LH = -1, LV = -2 };

/// Offsets in multiples of the long lines' lengths, plus a constant.
struct OFFSET {
    // With lh = 1, lv = 0 and constant = 7 the offset is 24 + 7 = 31 on a die with H24, and 20 + 7
    // = 27 on one without it.
    int lh = 0;
    int lv = 0;
    int constant = 0;
};

/// One row of the characteristic switch table. An element of `marked` is appended with mark = true. A
/// row that keeps its elements (`reset_after` false) is followed by its mirror, which has no elements of
/// its own.
struct EXPERIMENT_ROW {
    char const* name;
    int elements[6];
    // Two entries of each row that has elements are marked: the first and the last node of the
    // measured segment. Nodes between them belong to it too.
    bool marked[6];
    OFFSET dx;
    OFFSET dy;
    bool end_at_lab;
    bool reset_after;
};

// Must stay 0, the value that the unset places of a row get from the initialisation; with another
// value a short row or a mirror row would append those zeros as elements.
constexpr int NONE = 0;
constexpr bool X = true;
constexpr bool o = false;

// clang-format off
constexpr EXPERIMENT_ROW s_characteristic_experiments[] = {
    // name                 elements                               marked             dx           dy          lab  reset
    {"LL right",            {LE_BUFFER, LAB_LINE},                 {X, X},            {0, 0, 1},   {},           true, false},
    {"LL left",             {},                                    {},                {0, 0, -1},  {},           true, true},
    {"H4 right",            {LE_BUFFER, H4, LAB_LINE},             {X, o, X},         {0, 0, 4},   {},           true, false},
    {"H4 left",             {},                                    {},                {0, 0, -4},  {},           true, true},
    {"V4 up",               {LE_BUFFER, V4, LAB_LINE},             {X, o, X},         {},          {0, 0, 4},    true, false},
    {"V4 down",             {},                                    {},                {},          {0, 0, -4},   true, true},
    {"H8 right",            {LE_BUFFER, H8, LAB_LINE},             {X, o, X},         {0, 0, 8},   {},           true, false},
    {"H8 left",             {},                                    {},                {0, 0, -8},  {},           true, true},
    {"H8->H8",              {LE_BUFFER, H8, H8, LAB_LINE},         {o, X, X, o},      {0, 0, 16},  {},           true, true},
    {"V8 up",               {LE_BUFFER, V8, LAB_LINE},             {X, o, X},         {},          {0, 0, 8},    true, false},
    {"V8 down",             {},                                    {},                {},          {0, 0, -8},   true, true},
    {"V8->V8",              {LE_BUFFER, V8, V8, LAB_LINE},         {o, X, X, o},      {},          {0, 0, 16},   true, true},
    {"LONG_H right",        {LE_BUFFER, H4, LH, H4, LAB_LINE},     {o, X, o, X, o},   {1, 0, 7},   {},           true, false},
    {"LONG_H left",         {},                                    {},                {-1, 0, -7}, {},           true, true},
    {"LONG_V up",           {LE_BUFFER, H4, LV, H4, LAB_LINE},     {o, X, o, X, o},   {},          {0, 1, 0},    true, false},
    {"LONG_V down",         {},                                    {},                {},          {0, -1, 0},   true, true},
    {"H4->H4 right",        {LE_BUFFER, H4, H4, LAB_LINE},         {o, X, X, o},      {0, 0, 8},   {},           true, false},
    {"H4->H4 left",         {},                                    {},                {0, 0, -8},  {},           true, true},
    {"H4->H4->H4 right",    {LE_BUFFER, H4, H4, H4, LAB_LINE},     {o, X, X, o, o},   {0, 0, 12},  {},           true, false},
    {"H4->H4->H4 left",     {},                                    {},                {0, 0, -12}, {},           true, true},
    {"V4->V4 up",           {LE_BUFFER, V4, V4, LAB_LINE},         {o, X, X, o},      {},          {0, 0, 8},    true, false},
    {"V4->V4 down",         {},                                    {},                {},          {0, 0, -8},   true, true},
    {"V4->V4->V4 up",       {LE_BUFFER, V4, V4, V4, LAB_LINE},     {o, X, X, o, o},   {},          {0, 0, 12},   true, false},
    {"V4->V4->V4 down",     {},                                    {},                {},          {0, 0, -12},  true, true},
    {"H4->V4",              {LE_BUFFER, H4, V4, LAB_LINE},         {o, X, X, o},      {0, 0, 4},   {0, 0, -4},   true, true},
    {"V4->H4",              {LE_BUFFER, V4, H4, LAB_LINE},         {o, X, X, o},      {0, 0, 4},   {0, 0, -4},   true, true},
    {"H4->LONG_V",          {LE_BUFFER, H4, LV, H4, LAB_LINE},     {o, X, o, X, o},   {0, 0, 4},   {0, -1, 0},   true, true},
    {"LONG_V->V4",          {LE_BUFFER, H4, LV, V4, H4, LAB_LINE}, {o, o, X, X, o, o},{},          {0, 1, 4},    true, true},
    {"LONG_H->V4",          {LE_BUFFER, H4, LH, V4, LAB_LINE},     {o, o, X, X, o},   {1, 0, 0},   {0, 0, -4},   true, true},
    {"H8->V8",              {LE_BUFFER, H8, V8, LAB_LINE},         {o, X, X, o},      {0, 0, 8},   {0, 0, -8},   true, true},
    {"V8->H8",              {LE_BUFFER, V8, H8, LAB_LINE},         {o, X, X, o},      {0, 0, 8},   {0, 0, -8},   true, true},
    {"LONG_V->LONG_H",      {LE_BUFFER, H4, LV, LH, H4, LAB_LINE}, {o, o, X, X, o, o},{1, 0, 0},   {0, 1, 0},    true, true},
    {"LONG_H->LONG_V",      {LE_BUFFER, H4, LH, LV, H4, LAB_LINE}, {o, o, X, X, o, o},{1, 0, 0},   {0, 1, 0},    true, true},
    {"LONG_V->LONG_V",      {LE_BUFFER, H4, LV, LV, H4, LAB_LINE}, {o, o, X, X, o, o},{},          {0, 2, 0},    true, true},
    {"LONG_H->LONG_H",      {LE_BUFFER, H4, LH, LH, H4, LAB_LINE}, {o, o, X, X, o, o},{2, 0, 0},   {},           true, true},
    {"IO_DATAIN->LL",       {IO_DATAIN, LAB_LINE},                 {X, X},            {0, 0, 1},   {},           false, true},
};
// clang-format on

} // namespace

// The flag given here outlives reset, so one object can be refilled for row after row on the same
// die.
ZORD_FITTER_DELAY_INFO_BUILDER::ROUTE_EXPERIMENT::ROUTE_EXPERIMENT(bool add_long_line_driver)
    : m_add_long_line_driver(add_long_line_driver) {
    reset();
}

void ZORD_FITTER_DELAY_INFO_BUILDER::ROUTE_EXPERIMENT::reset() {
    m_name = "UNKNOWN";
    MEM_VECTOR<DEV_ELEMENT_ENUM>().swap(m_route_elements);
    m_is_forbidden_driver_type.assign(DEV_ROUTING_SWITCH_MAX, false);
    m_fixed_length_re_type = DEV_ELEMENT_MAX;
    m_dx = m_dy = 0;
    m_idx_start = m_idx_end = OPEN;
    // No start yet: -1 matches no position on the die, so the first start counts as moved.
    m_start_x = m_start_y = -1;
    m_check_end_offset = m_end_at_lab = false;
}

// The first mark opens the measured segment, the second closes it, and a third one fails the
// check. The index is that of the element just appended, so the order of the calls is the order of
// the route.
void ZORD_FITTER_DELAY_INFO_BUILDER::ROUTE_EXPERIMENT::add_single_re(DEV_ELEMENT_ENUM type, bool mark) {
    m_route_elements.push_back(type);
    if (!mark)
        return;
    int const index = static_cast<int>(m_route_elements.size()) - 1;
    if (m_idx_start == OPEN) {
        m_idx_start = index;
    } else {
        ZORD_CHECK(m_idx_end == OPEN);
        m_idx_end = index;
    }
}

void ZORD_FITTER_DELAY_INFO_BUILDER::ROUTE_EXPERIMENT::add_long_line_re(DEV_ELEMENT_ENUM type, bool mark) {
    if (!m_add_long_line_driver) {
        add_single_re(type, mark);
        return;
    }
    // A marked long line opens the measured segment at its driver and closes it at itself.
    bool const opens = m_idx_start == OPEN;
    add_single_re(LONG_LINE_DRIVER, mark && opens);
    add_single_re(type, mark && !opens);
}

void ZORD_FITTER_DELAY_INFO_BUILDER::ROUTE_EXPERIMENT::add_re(DEV_ELEMENT_ENUM type, bool mark) {
    if (is_long_line(type))
        add_long_line_re(type, mark);
    else
        add_single_re(type, mark);
}

// Decides whether an experiment can run on this die and may change it on the way: it sets
// forbidden switches and can drop the end condition. Both marks must have been made before. A
// route type with no element on the die makes it return false, which spares a search that could
// not succeed.
bool ZORD_FITTER_DELAY_INFO_BUILDER::check_route_experiment(ROUTE_EXPERIMENT& exp) {
    ZORD_CHECK(exp.m_idx_start >= 0);
    ZORD_CHECK(exp.m_idx_end != OPEN && exp.m_idx_end < static_cast<int>(exp.m_route_elements.size()));
    if (is_one_of(m_base_family_enum, s_forbidding_families))
        for (DEV_ROUTING_SWITCH_ENUM const forbidden : s_experiment_forbidden_switches)
            exp.m_is_forbidden_driver_type[forbidden] = true;
    // An experiment longer than the die keeps its route but loses its end condition; one with a fixed-length
    // type keeps its offsets.
    if (exp.m_fixed_length_re_type == DEV_ELEMENT_MAX && (std::abs(exp.m_dx) >= m_place_info->get_nx() - 2 ||
                                                          std::abs(exp.m_dy) >= m_place_info->get_ny() - 2)) {
        // On a die 30 wide, a dx of 28 meets the limit 30 - 2 and is dropped, while 27 is kept.
        // With the test off the route may end at any offset, but a wanted LAB end still holds.
        exp.m_check_end_offset = false;
        exp.m_dx = exp.m_dy = 0;
    }
    for (DEV_ELEMENT_ENUM const type : exp.m_route_elements)
        if (m_zord_route_info->get_num_element(type) == 0)
            return false;
    return true;
}

// The list takes a copy, so resetting or refilling exp later does not touch it. Without a reset
// exp keeps its elements and marks for the mirror row. The reset does not depend on whether the
// experiment was accepted.
void ZORD_FITTER_DELAY_INFO_BUILDER::check_and_add_route_experiment(ROUTE_EXPERIMENT& exp, bool reset_after) {
    if (check_route_experiment(exp))
        m_route_experiments.push_back(exp);
    if (reset_after)
        exp.reset();
}

// Keeps only the address, so the experiment must stay where it is while in use; growing
// m_route_experiments meanwhile could move it.
void ZORD_FITTER_DELAY_INFO_BUILDER::set_current_route_experiment(ROUTE_EXPERIMENT& exp) {
    m_current_route_experiment = &exp;
}

// Tries the elements of the first type as starts, in a strict pass and then a relaxed one, until a
// search succeeds; the route is then in m_temp_route, which the caller must have sized to the
// number of route elements. Starts rejected for their offset are not counted as tries. Each pass
// has its own count, and with count_distinct_positions consecutive starts at one position count
// once.
bool ZORD_FITTER_DELAY_INFO_BUILDER::find_sampling_path_for_route_experiment(int max_start_tries,
                                                                             bool count_distinct_positions) {
    ZORD_CHECK(m_current_route_experiment != 0);
    ROUTE_EXPERIMENT* const exp = m_current_route_experiment;
    ZORD_CHECK(exp->m_route_elements.size() > 0);
    DEV_ELEMENT_ENUM const first = exp->m_route_elements.front();
    int const num_candidates = m_zord_route_info->get_num_element(first);
    int const width = m_place_info->get_nx();
    int const height = m_place_info->get_ny();

    // Where a search from one start failed, a search from the next start at the same position fails too: the
    // end condition depends on the start's position alone. The many starts of one block share their dead
    // ends.
    struct FORGET_DEAD_ENDS {
        ZORD_FITTER_DELAY_INFO_BUILDER& builder;
        // Runs on each way out, the early return with a route included, so that no later search
        // finds the memory switched on or marks of this experiment current.
        ~FORGET_DEAD_ENDS() {
            builder.m_remember_experiment_dead_ends = false;
            builder.forget_experiment_dead_ends();
        }
    } const forget{*this};
    std::size_t const num_records = m_vector_route_elements_ptr->size();
    // One vector per depth, with one entry per route record: the same node can be a dead end at
    // one depth and not at another, as other types are still to follow. The outer vector only
    // grows, so a shorter experiment leaves the extra depths unused.
    if (m_experiment_dead_ends.size() < exp->m_route_elements.size())
        m_experiment_dead_ends.resize(exp->m_route_elements.size());
    for (MEM_VECTOR<unsigned int>& by_record : m_experiment_dead_ends)
        if (by_record.size() != num_records)
            by_record.assign(num_records, 0);
    forget_experiment_dead_ends();
    m_remember_experiment_dead_ends = true;

    // The relaxed search differs from the strict one only where the strict one refused a node that is not
    // valid for sampling. The starts of one position share their dead ends, so a position whose strict
    // search refused none fails again from each of its starts and is not searched again.
    MEM_VECTOR<int> position_of_start(static_cast<std::size_t>(num_candidates), OPEN);
    MEM_VECTOR<char> position_met_invalid_node;
    for (bool const relaxed : {false, true}) {
        if (relaxed &&
            std::ranges::find(position_met_invalid_node, char{1}) == position_met_invalid_node.end())
            break;
        int tries = 0;
        std::pair<int, int> last_counted(-1, -1);
        // The relaxed pass must not inherit the strict one's dead ends, as those may come from
        // nodes that it would now accept.
        forget_experiment_dead_ends();
        for (int i = 0; i < num_candidates; ++i) {
            unsigned const gid = m_zord_route_info->get_global_id(first, i);
            ZORD_ROUTE_ELEMENT const* const re = get_route_element(gid);
            ZORD_CHECK(re != NULL);
            int const x = re->get_x();
            int const y = re->get_y();
            // The end must lie in columns 1 to width - 2 and rows 1 to height - 2. With width 50
            // and dx 4 a start at x = 44 ends at 48 and can be searched; one at 45 is skipped
            // before any search.
            if (exp->m_end_at_lab && exp->m_check_end_offset &&
                !(1 <= x + exp->m_dx && x + exp->m_dx <= width - 2 && 1 <= y + exp->m_dy &&
                  y + exp->m_dy <= height - 2))
                continue;
            bool const moved = x != exp->m_start_x || y != exp->m_start_y;
            if (moved)
                forget_experiment_dead_ends();
            exp->m_start_x = x;
            exp->m_start_y = y;
            std::size_t const start = static_cast<std::size_t>(i);
            bool found = false;
            if (!relaxed) {
                // The empty test covers a first start at the very position that exp still holds
                // from an earlier search, where moved is false; back() below needs an entry.
                if (moved || position_met_invalid_node.empty())
                    position_met_invalid_node.push_back(0);
                position_of_start[start] = static_cast<int>(position_met_invalid_node.size()) - 1;
                m_experiment_met_invalid_node = false;
                found = find_sampling_path_for_route_experiment_by_dfs(gid, 0, false);
                // Raised but not lowered by later starts: a later start at the position can skip
                // the invalid node's branch as a known dead end and so not meet it again.
                if (m_experiment_met_invalid_node)
                    position_met_invalid_node.back() = 1;
            } else if (position_of_start[start] == OPEN ||
                       position_met_invalid_node[static_cast<std::size_t>(position_of_start[start])]) {
                // Reached for positions where the strict pass refused a node, and for starts it
                // never came to because its tries ran out.
                found = find_sampling_path_for_route_experiment_by_dfs(gid, 0, true);
            }
            if (found)
                return true;
            if (!count_distinct_positions || std::make_pair(x, y) != last_counted) {
                last_counted = {x, y};
                if (++tries > max_start_tries)
                    break;
            }
        }
    }
    return false;
}

// Matches gid against the type at this depth and walks on through its fanouts. m_temp_route is
// written only on the way back from success, last node first, so a failed branch leaves it as it
// was.
bool ZORD_FITTER_DELAY_INFO_BUILDER::find_sampling_path_for_route_experiment_by_dfs(unsigned int gid,
                                                                                    int depth, bool relaxed) {
    ZORD_CHECK(m_current_route_experiment != 0);
    ROUTE_EXPERIMENT const& exp = *m_current_route_experiment;
    int const k = static_cast<int>(exp.m_route_elements.size());
    DEV_ELEMENT_ENUM const wanted = exp.m_route_elements[static_cast<std::size_t>(depth)];
    ZORD_ROUTE_ELEMENT const* const re = get_route_element(gid);
    ZORD_CHECK(re != NULL);
    if (re->get_element_enum() != wanted)
        return false;
    // The strict pass asks for valid nodes just within the measured segment, both ends included;
    // nodes before and after it may be invalid.
    if (!relaxed && exp.m_idx_start <= depth && depth <= exp.m_idx_end &&
        !is_element_valid_for_sampling(gid)) {
        m_experiment_met_invalid_node = true;
        return false;
    }
    if (wanted == exp.m_fixed_length_re_type) {
        int const idx = get_element_index(wanted);
        ZORD_CHECK(idx != OPEN);
        if (re->get_length() != m_element_info[static_cast<std::size_t>(idx)].m_representative_full_length)
            return false;
    }

    if (depth < k - 1) {
        DEV_ELEMENT_ENUM const next = exp.m_route_elements[static_cast<std::size_t>(depth) + 1];
        bool const next_ends = depth + 1 == k - 1;
        for (int edge = 0; edge < re->get_first_purely_redundant_edge(); ++edge) {
            unsigned const fanout = re->get_fanout_incl_purely_redundant_edges(edge);
            // The type decides most edges, and it is the cheapest test; where the fanout would end the route,
            // its place decides most of the rest. Both come before the driver's lookup.
            ZORD_ROUTE_ELEMENT const* const fanout_re = get_route_element(fanout);
            if (fanout_re == NULL || fanout_re->get_element_enum() != next)
                continue;
            if (next_ends && !ends_route_experiment(exp, *fanout_re))
                continue;
            // Looks up the mark for the fanout at its own depth; null while the memory is off, and
            // then each branch is searched. The pointer stays good through the recursion, because
            // the vectors are sized before the search.
            unsigned int* const dead_end =
                m_remember_experiment_dead_ends
                    ? &m_experiment_dead_ends[static_cast<std::size_t>(depth) + 1]
                                             [static_cast<std::size_t>(get_route_record(fanout))]
                    : nullptr;
            // Equal to the current number means that this node failed at this depth for this start
            // position; another value is from an older search, or 0 for no mark.
            if (dead_end && *dead_end == m_experiment_search_position)
                continue;
            // Depends on the edge, not on the fanout alone, so a refusal here is not marked as a
            // dead end: another driver may reach the same node through an allowed switch.
            if (exp.m_is_forbidden_driver_type[get_fanout_driver_type(gid, fanout, edge)])
                continue;
            if (find_sampling_path_for_route_experiment_by_dfs(fanout, depth + 1, relaxed)) {
                m_temp_route[static_cast<std::size_t>(depth)] = gid;
                return true;
            }
            if (dead_end)
                *dead_end = m_experiment_search_position;
        }
        return false;
    }

    if (!ends_route_experiment(exp, *re))
        return false;
    m_temp_route[static_cast<std::size_t>(depth)] = gid;
    return true;
}

// Makes all marks stale at once by moving to a new number: marks of 7 no longer match once the
// number is 8. This is cheap enough to do at each new start position, where clearing the vectors
// would cost one write per record and depth.
void ZORD_FITTER_DELAY_INFO_BUILDER::forget_experiment_dead_ends() {
    // Number 0 marks no dead end; after the last number every mark is wiped once.
    if (++m_experiment_search_position == 0) {
        for (MEM_VECTOR<unsigned int>& by_record : m_experiment_dead_ends)
            std::ranges::fill(by_record, 0u);
        m_experiment_search_position = 1;
    }
}

// With the offset test on, the end must match exactly: start (10, 5) with dx 4 and dy 0 accepts
// only (14, 5). Without it the place is free, except that a LAB may be asked for.
bool ZORD_FITTER_DELAY_INFO_BUILDER::ends_route_experiment(ROUTE_EXPERIMENT const& exp,
                                                           ZORD_ROUTE_ELEMENT const& re) const {
    if (exp.m_check_end_offset &&
        (re.get_x() != exp.m_start_x + exp.m_dx || re.get_y() != exp.m_start_y + exp.m_dy))
        return false;
    return !exp.m_end_at_lab || is_lab_position(re.get_x(), re.get_y());
}

void ZORD_FITTER_DELAY_INFO_BUILDER::run_current_route_experiment() {
    ZORD_CHECK(m_current_route_experiment != 0);
    ROUTE_EXPERIMENT const& exp = *m_current_route_experiment;
    m_temp_route.resize(exp.m_route_elements.size(), 0);
    zord_fdi_msg_debug("%s", "");
    zord_fdi_msg_debug("running switch sampling experiment %s", exp.m_name.c_str());

    if (m_fdi_cache && m_fdi_cache->get_cache_type_loaded(ZORD_FDI_CACHE_TYPE_PATH_CHARACTERISTIC_SWITCH)) {
        // Each experiment takes one object, so the experiments must run in the same number and
        // order as when the cache was filled.
        ZORD_FDI_CACHE_OBJECT* const object =
            m_fdi_cache->get_next_object(ZORD_FDI_CACHE_TYPE_PATH_CHARACTERISTIC_SWITCH);
        ZORD_FDI_PATH* const path = object ? object->cast_to_path() : nullptr;
        ZORD_FDI_PATH_CHARACTERISTIC_SWITCH const* const cached =
            path ? path->cast_to_characteristic_switch() : nullptr;
        ZORD_CHECK(cached != 0);
        m_temp_route = cached->m_path;
        if (cached->m_success) {
            zord_fdi_msg_debug("... SUCCESS");
            sample_switch_delay_for_route_experiment();
        } else {
            zord_fdi_msg_debug("... FAILED");
        }
        return;
    }

    bool const success = find_sampling_path_for_route_experiment(2147483647, false);
    if (m_fdi_cache) {
        auto cached = std::make_unique<ZORD_FDI_PATH_CHARACTERISTIC_SWITCH>();
        cached->m_path = m_temp_route;
        // A failure is stored too; leaving it out would shift the replay of each later experiment
        // by one.
        cached->m_success = success;
        m_fdi_cache->add_object(cached.release());
    }
    if (success) {
        zord_fdi_msg_debug("... SUCCESS");
        sample_switch_delay_for_route_experiment();
    } else {
        zord_fdi_msg_debug("... FAILED");
    }
}

void ZORD_FITTER_DELAY_INFO_BUILDER::sample_switch_delay_for_route_experiment() {
    ZORD_CHECK(m_current_route_experiment != 0);
    ZORD_CHECK_MSG(is_path_valid_for_delay_sampling(m_temp_route, true, true, -1),
                   "is_path_valid_for_delay_sampling(m_temp_route)");
    SAMPLED_ROUTE sampled_route;
    {
        TIMED_ROUTE const timed = time_route(m_temp_route);
        sampled_route = convert_delay_tree_to_sampled_route(timed.root());
    }
    for (auto const& [gid, delay] : sampled_route) {
        ZORD_ROUTE_ELEMENT const* const re = get_route_element(gid);
        ZORD_CHECK(re != NULL);
        zord_fdi_msg_debug("%s(%d,%d) [%g/%g]", dstr_get_debug_string(re->get_element_enum()), re->get_x(),
                           re->get_y(), static_cast<double>(delay.rise_delay),
                           static_cast<double>(delay.fall_delay));
    }
    ROUTE_EXPERIMENT const& exp = *m_current_route_experiment;
    ZORD_CHECK(exp.m_idx_end < static_cast<int>(sampled_route.size()));
    // Relies on the sampled route having one entry per route node, in order. The end mark is
    // inclusive, hence the + 1: for H4->V4 the marks are 1 and 2, and the entries of H4 and V4 are
    // stored, not those of LE_BUFFER and LAB_LINE.
    store_sampled_route(
        SAMPLED_ROUTE(sampled_route.begin() + exp.m_idx_start, sampled_route.begin() + exp.m_idx_end + 1));
}

void ZORD_FITTER_DELAY_INFO_BUILDER::sample_characteristic_switch_delays() {
    if (is_one_of(m_base_family_enum, s_families_without_characteristic_experiments))
        return;
    m_route_experiments.clear();
    // On a die with long line drivers, add_re puts one before each long line of a route.
    ROUTE_EXPERIMENT exp(m_zord_route_info->get_num_element(LONG_LINE_DRIVER) != 0);

    bool const has_h24 = m_zord_route_info->get_num_element(H24) != 0;
    bool const has_v16 = m_zord_route_info->get_num_element(V16) != 0;
    // If the die has neither type, this names H20 and check_route_experiment drops the rows that
    // use it.
    DEV_ELEMENT_ENUM const long_h = has_h24 ? H24 : H20;
    int const long_h_length = has_h24 ? 24 : 20;
    DEV_ELEMENT_ENUM const long_v = has_v16 ? V16 : V12;
    int const long_v_length = has_v16 ? 16 : 12;
    auto const offset = [&](OFFSET const& by) {
        return by.lh * long_h_length + by.lv * long_v_length + by.constant;
    };

    for (EXPERIMENT_ROW const& row : s_characteristic_experiments) {
        exp.m_name = row.name;
        // Set anew for each row, as a mirror row differs in sign and check_route_experiment may
        // have zeroed the offsets and turned the test off.
        exp.m_dx = offset(row.dx);
        exp.m_dy = offset(row.dy);
        exp.m_check_end_offset = true;
        exp.m_end_at_lab = row.end_at_lab;
        for (std::size_t i = 0; i < std::size(row.elements) && row.elements[i] != NONE; ++i) {
            int const value = row.elements[i];
            DEV_ELEMENT_ENUM const type = value == LH ? long_h : value == LV ? long_v : element(value);
            exp.add_re(type, row.marked[i]);
        }
        check_and_add_route_experiment(exp, row.reset_after);
    }

    // Runs only after the list is complete, because the current experiment is a pointer into it
    // and the list must not grow meanwhile.
    for (ROUTE_EXPERIMENT& each : m_route_experiments) {
        set_current_route_experiment(each);
        run_current_route_experiment();
    }
    // Set only after the last experiment: once it is set, run_current_route_experiment reads from
    // the cache, so setting it earlier would stop the searches midway.
    if (m_fdi_cache && !m_fdi_cache->get_cache_type_loaded(ZORD_FDI_CACHE_TYPE_PATH_CHARACTERISTIC_SWITCH))
        m_fdi_cache->set_cache_type_loaded(ZORD_FDI_CACHE_TYPE_PATH_CHARACTERISTIC_SWITCH);
}
