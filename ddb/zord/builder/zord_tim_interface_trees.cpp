// Delay trees: making, linking and freeing nodes, the cells around a path, extra sinks and branches, the
// sink's input port behind a LAB line or local line, and the delay readers.
#include "ddb/zord/builder/zord_fdi_element_types.h"
#include "ddb/zord/builder/zord_tim_interface.h"

#include "ddb/dev/model/dev_device.h"
#include "host/core/mem_manager.h"
#include "host/die/zord_die_info.h"
#include "host/timing/tim_delay_tree_node.h"

#include <algorithm>
#include <cstring>
#include <set>

namespace {

// The all-ones id marks "no block"; add_extra_sink checks ids against it before looking the block
// up.
constexpr unsigned s_illegal_gid = 0xFFFFFFFFu;
constexpr DEV_ELEMENT_ENUM s_local_line = DEV_ELEMENT_LOCAL;
constexpr DEV_ELEMENT_ENUM s_lab_line = DEV_ELEMENT_LAB_LINE;
/// A routing element whose index names the source sub-location directly.
constexpr DEV_ELEMENT_ENUM s_indexed_source = DEV_ELEMENT_LE_BUFFER;
constexpr DEV_ELEMENT_ENUM s_logic_block = DEV_ELEMENT_LAB;
/// On this internal family a sink line's driver position picks the sink's sub-location.
constexpr DEV_FAMILY_ENUM s_positional_sink_family = DEV_FAMILY_GALDERMOOR;
constexpr int s_sink_sub_locations = 40;
/// What may serve as a second sink in a LAB, in this order.
ZORD_TIM_INTERFACE::ELEMENT_AND_IMPL const s_extra_sink_candidates[] = {{DEV_ELEMENT_LUT_CELL, 0},
                                                                        {zord_fdi::LOGIC_CELL, 0}};
/// Input ports that reach a local input mux, with its letter.
struct LEIM_LETTER {
    int port;
    char const* even;
    char const* odd;
    // Set where the letter depends on the sub-location. Such ports are expected at even
    // sub-locations, where 0 and 4 give the even text and 2 and 6 the odd one.
    bool needs_even_sub_location;
};
constexpr LEIM_LETTER s_leim_letters[] = {
    {14, "C", "C", false},
    {15, "D", "D", false},
    {16, "E0", "E1", true},
    {17, "F0", "F1", true},
};
/// Input ports that are each other's alternative.
constexpr std::pair<int, int> s_alternative_ports[] = {{14, 15}, {16, 17}};
// Scaled by the delay itself in get_delay_for_re, so the tolerance grows with the length of the
// path.
constexpr float s_relative_noise = 1e-5f;

bool is_line_type(DEV_ELEMENT_ENUM type) {
    return type == s_lab_line || type == s_local_line;
}

} // namespace

s_tim_delay_tree_node* ZORD_TIM_INTERFACE::create_and_setup_delay_tree_node(unsigned int gid,
                                                                            DEV_ELEMENT_ENUM element) const {
    return create_node(gid, element);
}

// The memory comes without a constructor call, so the fields must be set by hand, including any
// that is added later. The two MAX port values mean "not set", and the delays stay illegal until a
// real value is stored. The null children pointer matters to connect_delay_tree_nodes, which hands
// the old array to the free call even on the first link.
s_tim_delay_tree_node* ZORD_TIM_INTERFACE::create_node(unsigned int gid, DEV_ELEMENT_ENUM element) const {
    auto* const node = static_cast<s_tim_delay_tree_node*>(
        mem_malloc_wrapper(sizeof(s_tim_delay_tree_node), mem_this_module()));
    node->gid = gid;
    node->element = element;
    node->oport_type = DB_MAX_OUTPUT_PORT_TYPE;
    node->iport_type = DB_MAX_INPUT_PORT_TYPE;
    node->num_children = 0;
    node->children = nullptr;
    node->u.parent = nullptr;
    node->delay[0] = ZORD_DELAY::ILLEGAL_DELAY;
    node->delay[1] = ZORD_DELAY::ILLEGAL_DELAY;
    return node;
}

// Links both ways and appends, so existing children keep their index: adding B to [A] gives [A,
// B]. The walks that follow children[0] rely on this to stay on the first path. A child may have
// one parent only, which keeps the structure a tree and lets release_nodes_in_tree free each node
// once.
void ZORD_TIM_INTERFACE::connect_delay_tree_nodes(s_tim_delay_tree_node* parent_node,
                                                  s_tim_delay_tree_node* child_node) const {
    ZORD_CHECK_MSG(parent_node != 0, "parent_node != 0");
    ZORD_CHECK_MSG(child_node != 0, "child_node != 0");
    ZORD_CHECK_MSG(child_node->u.parent == NULL, "child_node->u.parent == NULL");
    unsigned const count = parent_node->num_children;
    // The array grows by exactly one slot per link. The old one may be freed only after its
    // pointers have been copied, and the copy is skipped at zero children, where the source
    // pointer is null.
    auto** const children = static_cast<s_tim_delay_tree_node**>(
        mem_malloc_wrapper(sizeof(s_tim_delay_tree_node*) * (count + 1), mem_this_module()));
    if (count > 0)
        std::memcpy(children, parent_node->children, sizeof(s_tim_delay_tree_node*) * count);
    mem_free_wrapper(parent_node->children);
    children[count] = child_node;
    parent_node->children = children;
    parent_node->num_children = count + 1;
    child_node->u.parent = parent_node;
}

// Frees children before their parent, since the child array is needed to reach them. The parent of
// the given node is not updated, so releasing a subtree would leave a dangling entry there; pass
// the root.
void ZORD_TIM_INTERFACE::release_nodes_in_tree(s_tim_delay_tree_node* root) const {
    if (!root)
        return;
    for (unsigned ichild = 0; ichild < root->num_children; ++ichild)
        release_nodes_in_tree(root->children[ichild]);
    mem_free_wrapper(root->children);
    mem_free_wrapper(root);
}

// Counts routing elements only. A path of source cell, three routing elements and sink cell gives
// 3.
int ZORD_TIM_INTERFACE::get_num_res_in_tree(s_tim_delay_tree_node const* root) const {
    if (!root)
        return 0;
    int count = m_zord_die_info_body->is_router_id(root->gid) ? 1 : 0;
    for (unsigned ichild = 0; ichild < root->num_children; ++ichild)
        count += get_num_res_in_tree(root->children[ichild]);
    return count;
}

// Chains the ids in the order given, from source side to sink side, then puts a cell at each end.
// The returned root is therefore the source cell and not the node of the first id. One id is
// enough: it is then both first and last routing element.
s_tim_delay_tree_node*
ZORD_TIM_INTERFACE::build_single_fanout_delay_tree(std::vector<unsigned int> const& gids) const {
    ZORD_CHECK_MSG(gids.size() >= 1, "gids.size() >= 1");
    s_tim_delay_tree_node* first = nullptr;
    s_tim_delay_tree_node* last = nullptr;
    for (unsigned const gid : gids) {
        // Routing nodes carry DEV_ELEMENT_MAX as their element; a concrete type is for the cell
        // nodes.
        s_tim_delay_tree_node* const curr_node = create_and_setup_delay_tree_node(gid, DEV_ELEMENT_MAX);
        ZORD_CHECK_MSG(curr_node != NULL, "curr_node != NULL");
        if (last)
            connect_delay_tree_nodes(last, curr_node);
        else
            first = curr_node;
        last = curr_node;
    }
    return create_final_delay_tree_from_re_path(first, last);
}

ZORD_TIM_INTERFACE::DELAY_TREE
ZORD_TIM_INTERFACE::build_delay_tree(std::vector<unsigned int> const& gids) const {
    return DELAY_TREE(this, build_single_fanout_delay_tree(gids));
}

// Picks a source and a sink cell for a finished chain of routing elements and links them on. First
// it works out which sub-locations the cells should have, where the path's ends tell; without such
// a hint the flags stay false and the sub-locations -1, and create_best_cell_node chooses without
// one.
s_tim_delay_tree_node*
ZORD_TIM_INTERFACE::create_final_delay_tree_from_re_path(s_tim_delay_tree_node* first_re_node,
                                                         s_tim_delay_tree_node* last_re_node) const {
    ZORD_CHECK_MSG(first_re_node != NULL && last_re_node != NULL,
                   "first_re_node != NULL && last_re_node != NULL");
    bool source_matching = false;
    bool sink_matching = false;
    int source_sub_loc = -1;
    int sink_sub_loc = -1;
    ZORD_ROUTE_INFO const* const route_info = m_zord_die_info_body->get_route_info();
    if (m_arch_use_z_coordinates && m_use_new_sampling_path_construction) {
        ZORD_CHECK_MSG(route_info != NULL, "route_info != NULL");
        ZORD_ROUTE_TIMING_INFO const* const route_timing_info = m_zord_die_info_body->get_route_timing_info();
        ZORD_CHECK_MSG(route_timing_info != NULL, "route_timing_info != NULL");
        ZORD_ROUTE_ELEMENT const* const source_re = route_info->get_route_element(first_re_node->gid);
        ZORD_CHECK_MSG(source_re != NULL, "source_re != NULL");
        // A local line's index counts pairs of sub-locations, so index 7 asks for sub-location 14.
        // The next case takes the index as it is. Both hints apply to the sink as well, unless the
        // positional rule below replaces it.
        if (source_re->get_element_enum() == s_local_line) {
            source_matching = sink_matching = true;
            source_sub_loc = sink_sub_loc = 2 * source_re->get_index();
        } else if (source_re->get_element_enum() == s_indexed_source) {
            source_matching = sink_matching = true;
            source_sub_loc = sink_sub_loc = source_re->get_index();
        }
        if (m_internal_family_enum == s_positional_sink_family) {
            ZORD_ROUTE_ELEMENT const* const sink_re = route_info->get_route_element(last_re_node->gid);
            ZORD_CHECK_MSG(sink_re != NULL, "sink_re != NULL");
            if (is_line_type(sink_re->get_element_enum())) {
                ZORD_ROUTE_TIMING_NODE const timing_node =
                    route_timing_info->get_timing_node(last_re_node->gid);
                int const length = timing_node.get_length();
                // The wish divides by the line's length; a line of no length has no position to speak of.
                ZORD_CHECK_MSG(length != 0, "sink line length != 0");
                // Scales the driver's position along the line to 0..39. With length 100, position
                // 25 gives 10 and position 75 gives 30. The clamp keeps a driver at the very end,
                // which would give 40, inside the range.
                int const s = std::clamp(timing_node.get_driver_pos(0) * s_sink_sub_locations / length, 0,
                                         s_sink_sub_locations - 1);
                // Folds the line in the middle: the first half counts down from 39 to 20, the
                // second half counts up from 0 to 19. So 10 becomes 29 and 30 becomes 10.
                sink_sub_loc = s <= s_sink_sub_locations / 2 - 1 ? s_sink_sub_locations - 1 - s
                                                                 : s - s_sink_sub_locations / 2;
                sink_matching = true;
            }
        }
    }
    s_tim_delay_tree_node* const source =
        create_best_cell_node(first_re_node, true, source_matching, source_sub_loc);
    s_tim_delay_tree_node* const sink =
        create_best_cell_node(last_re_node, false, sink_matching, sink_sub_loc);
    ZORD_ROUTE_ELEMENT const* const last_re = route_info->get_route_element(last_re_node->gid);
    if (last_re && is_line_type(last_re->get_element_enum()))
        update_input_port_for_connection_using_lab_line(last_re_node, sink);
    connect_delay_tree_nodes(source, first_re_node);
    connect_delay_tree_nodes(last_re_node, sink);
    // Has to come after the links, because it hands the source's output port to its children and
    // checks that there is at least one.
    post_process_source_cell_node(source);
    return source;
}

// Moves the output port from the source cell to the nodes it drives, so the port is stored at the
// receiving end of the connection. The source's own value is cleared, so a second call on the same
// node would fail the first port check.
void ZORD_TIM_INTERFACE::post_process_source_cell_node(s_tim_delay_tree_node* delay_tree_node) const {
    ZORD_CHECK_MSG(delay_tree_node != NULL, "delay_tree_node != NULL");
    ZORD_CHECK_MSG(!m_zord_die_info_body->is_router_id(delay_tree_node->gid),
                   "!m_zord_die_info_body->is_router_id( delay_tree_node->gid )");
    ZORD_CHECK_MSG(delay_tree_node->oport_type != DB_MAX_OUTPUT_PORT_TYPE,
                   "delay_tree_node->oport_type != DB_MAX_OUTPUT_PORT_TYPE");
    ZORD_CHECK_MSG(delay_tree_node->num_children >= 1, "delay_tree_node->num_children >= 1");
    for (unsigned ichild = 0; ichild < delay_tree_node->num_children; ++ichild) {
        ZORD_CHECK_MSG(delay_tree_node->children[ichild]->oport_type == DB_MAX_OUTPUT_PORT_TYPE,
                       "delay_tree_node->children[ichild]->oport_type == DB_MAX_OUTPUT_PORT_TYPE");
        delay_tree_node->children[ichild]->oport_type = delay_tree_node->oport_type;
    }
    delay_tree_node->oport_type = DB_MAX_OUTPUT_PORT_TYPE;
}

// Gives the last routing element of a path a further sink in the same LAB. Returns false, with the
// tree unchanged, when no cell location is found, when that location is not a LAB, or when no free
// compatible subblock is left.
bool ZORD_TIM_INTERFACE::add_extra_sink(s_tim_delay_tree_node* root) const {
    s_tim_delay_tree_node* sink_parent = root;
    // Stops at the node whose first child is a leaf. Nodes above it must have a single child, but
    // this last one may already have several sinks, so the method can be called again to add more.
    while (sink_parent->children[0]->num_children != 0) {
        ZORD_CHECK_MSG(sink_parent->num_children == 1, "sink_parent->num_children == 1");
        sink_parent = sink_parent->children[0];
    }
    // Ids of the sinks already attached, so that the same cell is not added twice.
    std::set<unsigned> sinks;
    for (unsigned ichild = 0; ichild < sink_parent->num_children; ++ichild)
        sinks.insert(sink_parent->children[ichild]->gid);

    POSITION pos{-1, -1};
    BLOCK_INFO info{DEV_ELEMENT_MAX, BAD_SUBLOCATION};
    find_best_cell_coordinates(sink_parent, false, pos, info);
    if (info.second == BAD_SUBLOCATION)
        return false;
    unsigned const lab_gid = m_place_info->get_global_id(info.first, pos.first, pos.second, info.second);
    ZORD_CHECK_MSG(lab_gid != s_illegal_gid, "lab_gid != DEV_ILLEGAL_GLOBAL_ID");
    ZORD_PLACE_BLOCK const* const lab_place_block = m_place_info->get_place_block(lab_gid);
    ZORD_CHECK_MSG(lab_place_block != NULL, "lab_place_block != NULL");
    if (lab_place_block->get_element_enum() != s_logic_block)
        return false;

    std::vector<ELEMENT_AND_IMPL> const candidates(std::begin(s_extra_sink_candidates),
                                                   std::end(s_extra_sink_candidates));
    // The first subblock that fits wins, so the LAB's iteration order decides between cells; the
    // candidate order matters only within one subblock.
    for (ZORD_PLACE_SUBBLOCK_ITERATOR subblk(m_place_info, lab_gid); !subblk.done(); ++subblk) {
        unsigned const subblk_gid = *subblk;
        ZORD_CHECK_MSG(subblk_gid != s_illegal_gid, "subblk_gid != DEV_ILLEGAL_GLOBAL_ID");
        ZORD_PLACE_BLOCK const* const place_subblk = m_place_info->get_place_block(subblk_gid);
        ZORD_CHECK_MSG(place_subblk != NULL, "place_subblk != NULL");
        DEV_ELEMENT_ENUM matched = DEV_ELEMENT_MAX;
        if (sinks.contains(subblk_gid) ||
            !elements_are_compatible(place_subblk->get_element_enum(), candidates, matched))
            continue;
        s_tim_delay_tree_node* const extra = create_node(subblk_gid, matched);
        // The new sink enters through the same input port as the first one, since create_node
        // leaves the port unset.
        extra->iport_type = sink_parent->children[0]->iport_type;
        connect_delay_tree_nodes(sink_parent, extra);
        return true;
    }
    return false;
}

// Here n counts steps from the root, so 0 is the root itself and, as the root is normally the
// source cell, 1 is the first routing element. The nodes passed on the way must not branch yet.
void ZORD_TIM_INTERFACE::add_fanout_to_nth_tree_node(s_tim_delay_tree_node* root, int n,
                                                     std::vector<unsigned int> const& gids) const {
    s_tim_delay_tree_node* fanout_node = root;
    for (int step = 0; step < n; ++step) {
        ZORD_CHECK_MSG(fanout_node->num_children == 1, "fanout_node->num_children == 1");
        fanout_node = fanout_node->children[0];
    }
    // The branch point must already lead somewhere: a sink cell at the end of a path cannot take a
    // fanout.
    ZORD_CHECK_MSG(fanout_node->num_children != 0, "fanout_node->num_children != 0");
    ZORD_CHECK_MSG(gids.size() >= 1, "gids.size() >= 1");
    s_tim_delay_tree_node* last = fanout_node;
    for (unsigned const gid : gids) {
        s_tim_delay_tree_node* const curr_node = create_and_setup_delay_tree_node(gid, DEV_ELEMENT_MAX);
        ZORD_CHECK_MSG(curr_node != NULL, "curr_node != NULL");
        connect_delay_tree_nodes(last, curr_node);
        last = curr_node;
    }
    // No sub-location is asked for on a branch, unlike the sink of the main path, which may get a
    // hint from the ends of the route.
    s_tim_delay_tree_node* const sink = create_best_cell_node(last, false, false, -1);
    ZORD_ROUTE_ELEMENT const* const last_re =
        m_zord_die_info_body->get_route_info()->get_route_element(last->gid);
    if (last_re && is_line_type(last_re->get_element_enum()))
        update_input_port_for_connection_using_lab_line(last, sink);
    connect_delay_tree_nodes(last, sink);
}

// Here n starts at 1 and counts routing elements only, so the source cell is passed over. The
// wanted node may itself branch, since the search stops before its children are checked. If n is
// larger than the number of routing elements, the walk reaches the sink and fails the single-child
// check there.
s_tim_delay_tree_node* ZORD_TIM_INTERFACE::get_node_for_nth_re(s_tim_delay_tree_node* root, int n) const {
    ZORD_CHECK_MSG(root != NULL, "delay_tree != NULL");
    ZORD_CHECK_MSG(n >= 1, "n >= 1");
    s_tim_delay_tree_node* result = nullptr;
    int count = 0;
    for (s_tim_delay_tree_node* curr = root; curr;) {
        if (m_zord_die_info_body->is_router_id(curr->gid) && ++count == n) {
            result = curr;
            break;
        }
        ZORD_CHECK_MSG(curr->num_children == 1, "curr->num_children == 1");
        curr = curr->children[0];
    }
    ZORD_CHECK_MSG(result != NULL, "result != NULL");
    return result;
}

ZORD_DELAY ZORD_TIM_INTERFACE::get_delay_to_reach_re(s_tim_delay_tree_node const* node) const {
    ZORD_CHECK_MSG(node != NULL, "node != NULL");
    return ZORD_DELAY(node);
}

// A node's stored delay is the time to reach it, so the delay through a routing element is read at
// its first child. Reaching the node at 100 and its child at 140 gives 140 when cumulative and 40
// otherwise. The first routing element has a cell as parent, so nothing is subtracted and the part
// from the source cell stays included.
ZORD_DELAY ZORD_TIM_INTERFACE::get_delay_for_re(s_tim_delay_tree_node const* node, bool cumulative) const {
    ZORD_CHECK_MSG(node != NULL, "node != NULL");
    ZORD_CHECK_MSG(m_zord_die_info_body->is_router_id(node->gid),
                   "m_zord_die_info_body->is_router_id( node->gid )");
    ZORD_CHECK_MSG(node->num_children >= 1, "node->num_children >= 1");
    ZORD_DELAY const child = get_delay_to_reach_re(node->children[0]);
    s_tim_delay_tree_node const* const parent = node->u.parent;
    if (cumulative || !parent || !m_zord_die_info_body->is_router_id(parent->gid))
        return child;
    ZORD_DELAY const own = get_delay_to_reach_re(node);
    // The engine's rounding may leave a hair below zero; a real negative step stays.
    auto const step = [](float reach, float from) {
        float const difference = reach - from;
        return difference < 0.0f && difference > -s_relative_noise * reach ? 0.0f : difference;
    };
    return ZORD_DELAY(step(child.rise_delay, own.rise_delay), step(child.fall_delay, own.fall_delay));
}

ZORD_DELAY ZORD_TIM_INTERFACE::get_delay_for_nth_re(s_tim_delay_tree_node* root, int n,
                                                    bool cumulative) const {
    return get_delay_for_re(get_node_for_nth_re(root, n), cumulative);
}

// Returns the delay stored at the leaf, which covers the whole path. A tree that has been given an
// extra sink or a branch fails the check, as there is no longer one end to read.
ZORD_DELAY
ZORD_TIM_INTERFACE::get_delay_for_single_fanout_delay_tree(s_tim_delay_tree_node const* delay_tree) const {
    ZORD_CHECK_MSG(delay_tree != NULL, "delay_tree != NULL");
    s_tim_delay_tree_node const* node = delay_tree;
    while (node->num_children != 0) {
        ZORD_CHECK_MSG(node->num_children == 1, "node->num_children == 1");
        node = node->children[0];
    }
    return ZORD_DELAY(node);
}

// Makes the sink's input port one that the line can really reach. The list of reachable ports is
// asked first; the local input mux names are used only if that list is empty. If neither tells
// anything, the port stays as chosen.
void ZORD_TIM_INTERFACE::update_input_port_for_connection_using_lab_line(
    s_tim_delay_tree_node const* last_re_node, s_tim_delay_tree_node* sink_node) const {
    ZORD_CHECK_MSG(last_re_node != NULL, "last_re_node != NULL");
    ZORD_CHECK_MSG(sink_node != NULL, "sink_node != NULL");
    DB_INPUT_PORT_TYPE const port = sink_node->iport_type;
    DB_INPUT_PORT_TYPE const alternative = get_alternative_input_port(port);
    ZORD_ROUTE_INFO_BODY const* const route_info = m_zord_die_info_body->get_route_info()->get_body();
    std::multimap<DB_INPUT_PORT_TYPE, int> ports;
    route_info->get_list_of_ports_reachable_from_lab_or_local_line(last_re_node->gid, sink_node->gid, ports);
    if (!ports.empty()) {
        if (ports.contains(port))
            return;
        // Prefers the paired port, then the lowest reachable one, since a multimap is sorted by
        // key. With port 14 wanted and 15 and 17 reachable the result is 15; with only 16 and 17
        // reachable it is 16.
        sink_node->iport_type = ports.contains(alternative) ? alternative : ports.begin()->first;
        return;
    }
    std::set<std::string> leims;
    route_info->get_list_of_leims_reachable_from_lab_or_local_line(last_re_node->gid, sink_node->gid, leims);
    if (leims.empty())
        return;
    ZORD_PLACE_BLOCK const* const place_block = m_place_info->get_place_block(sink_node->gid);
    ZORD_CHECK_MSG(place_block != NULL, "place_block != NULL");
    int const block_sub_loc = place_block->get_z();
    ZORD_CHECK_MSG(block_sub_loc >= 0, "block_sub_loc >= 0");
    // The current port is tried before its alternative, so a port that already works is kept. If
    // neither name is in the set, the port is left alone.
    if (leims.contains(infer_leim_alias(block_sub_loc, port)))
        return;
    if (leims.contains(infer_leim_alias(block_sub_loc, alternative)))
        sink_node->iport_type = alternative;
}

// Builds the mux name as number, underscore, letter. Port 16 at sub-location 6 gives "6_E1" and at
// sub-location 4 "4_E0" when the sub-location is used as the number; under the new path
// construction the number comes from get_ale_number_from_sub_loc instead. A port without a letter
// has no name.
std::string ZORD_TIM_INTERFACE::infer_leim_alias(int block_sub_loc, DB_INPUT_PORT_TYPE port) const {
    auto const letter = std::ranges::find(s_leim_letters, static_cast<int>(port), &LEIM_LETTER::port);
    if (letter == std::end(s_leim_letters))
        return {};
    if (letter->needs_even_sub_location)
        ZORD_CHECK_MSG((block_sub_loc % 2) == 0, "(block_sub_loc % 2) == 0");
    char const* const text = block_sub_loc % 4 == 0 ? letter->even : letter->odd;
    int const number =
        m_use_new_sampling_path_construction ? get_ale_number_from_sub_loc(block_sub_loc) : block_sub_loc;
    return std::to_string(number) + "_" + text;
}

// Works in both directions, 14 with 15 and 16 with 17. A port outside these pairs is returned as
// it is, so callers must expect the alternative to equal the port.
DB_INPUT_PORT_TYPE ZORD_TIM_INTERFACE::get_alternative_input_port(DB_INPUT_PORT_TYPE port) const {
    for (auto const& [one, other] : s_alternative_ports) {
        if (port == one)
            return DB_INPUT_PORT_TYPE{other};
        if (port == other)
            return DB_INPUT_PORT_TYPE{one};
    }
    return port;
}

// Prints depth first, one line per node. A routing element needs at least one child, because its
// delay is read there, so call this on a tree whose sinks are attached. Cells are told apart by
// their parent: without one it is the source, otherwise a sink.
void ZORD_TIM_INTERFACE::print_delay_tree(s_tim_delay_tree_node const* root, FILE* stream) const {
    if (!root)
        return;
    if (m_zord_die_info_body->is_router_id(root->gid)) {
        ZORD_ROUTE_ELEMENT const* const re =
            m_zord_die_info_body->get_route_info()->get_route_element(root->gid);
        ZORD_DELAY const delay = get_delay_for_re(root, true);
        std::fprintf(stream, "gid %u delay [%g/%g] type %s at (%d, %d) with %d children\n", root->gid,
                     static_cast<double>(delay.rise_delay), static_cast<double>(delay.fall_delay),
                     dstr_get_debug_string(re->get_element_enum()), re->get_x(), re->get_y(),
                     static_cast<int>(root->num_children));
    } else if (root->u.parent) {
        std::fprintf(stream, "child sink (gid = %u)\n", root->gid);
    } else {
        std::fprintf(stream, "child source (gid = %u) with %d children.\n", root->gid,
                     static_cast<int>(root->num_children));
    }
    for (unsigned ichild = 0; ichild < root->num_children; ++ichild) {
        std::fprintf(stream, "Child %d: ", static_cast<int>(ichild));
        print_delay_tree(root->children[ichild], stream);
    }
}
