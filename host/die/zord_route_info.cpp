/*
 * Answers routing queries for a die: it converts between global ids, node values, positions and
 * text, and ties routing elements to the ports of place blocks. An element is found by its index
 * in `m_elements`, and a port element leads on to its record in `m_block_ports`. In the other
 * direction, a block, a port and a bit form one key into `m_by_block_port`, and the lookups by
 * port type or port name end there. Queries on LAB and local lines go through the block interfaces
 * of the line's own cell. Blocks, their types and interface names come from the die's placement
 * body, so that must be in place before these queries run.
 */
#include "host/die/zord_die_info.h"

#include <fmt/format.h>

#include <charconv>

// Node values exist for the routing graph only, where they are indexes into `m_elements`; another
// graph or a value past the end gives ZORD_ILLEGAL_GID.
unsigned ZORD_ROUTE_INFO_BODY::get_global_id(ZORD_GRAPH_TYPE graph, unsigned node_value) const {
    if (graph != ZORD_GRAPH_TYPE_ROUTING || node_value >= m_elements.size())
        return ZORD_ILLEGAL_GID;
    return m_elements[node_value].m_gid;
}

// The kind is tested first, because clearing the mask bits yields a usable index for a routing
// element's id alone. The result is signed so that -1 can stand for every other id.
long ZORD_ROUTE_INFO_BODY::get_node_value(unsigned gid) const {
    if (m_die->get_gid_kind(gid) != ZORD_DIE_INFO_BODY::GID_ROUTE_ELEMENT)
        return -1;
    return static_cast<long>(gid & ~ZORD_DIE_INFO_BODY::ZORD_ROUTE_INFO_ELEMENT_MASK);
}

ZORD_ROUTE_ELEMENT const* ZORD_ROUTE_INFO_BODY::get_route_element(unsigned gid) const {
    long const value = get_node_value(gid);
    return value < 0 ? nullptr : &m_elements[static_cast<std::size_t>(value)];
}

// `index` counts within the list that `sub_position` selects: 0 selects all that is filed for the
// type at (x, y), another value only what is filed under that sub-position. The same index can
// therefore name different elements in the two cases.
unsigned ZORD_ROUTE_INFO_BODY::get_global_id(DEV_ELEMENT_ENUM element, int x, int y, int sub_position,
                                             int index) const {
    MEM_VECTOR<unsigned> const* at_position = nullptr;
    if (sub_position == 0) {
        auto const found = m_by_position.find(position_key(element, x, y));
        at_position = found == m_by_position.end() ? nullptr : &found->second;
    } else if (auto const found = m_by_sub_position.find(position_key(element, x, y));
               found != m_by_sub_position.end()) {
        auto const at_sub = found->second.find(sub_position);
        at_position = at_sub == found->second.end() ? nullptr : &at_sub->second;
    }
    if (!at_position || index < 0 || static_cast<std::size_t>(index) >= at_position->size())
        return ZORD_ILLEGAL_GID;
    return (*at_position)[static_cast<std::size_t>(index)];
}

unsigned ZORD_ROUTE_INFO_BODY::get_global_id(DEV_ELEMENT_ENUM element, int index) const {
    auto const found = m_by_type.find(element);
    if (found == m_by_type.end() || index < 0 || static_cast<std::size_t>(index) >= found->second.size())
        return ZORD_ILLEGAL_GID;
    return found->second[static_cast<std::size_t>(index)];
}

unsigned ZORD_ROUTE_INFO_BODY::first_of_index(DEV_ELEMENT_ENUM element, int index) const {
    auto const found = m_first_of_index.find(element);
    if (found == m_first_of_index.end() || index < 0 ||
        static_cast<std::size_t>(index) >= found->second.size())
        return ZORD_ILLEGAL_GID;
    return found->second[static_cast<std::size_t>(index)];
}

// Gives "type:index", or an empty string for an id that is no routing element. If the first
// element of a type has node value 1200, the one with node value 1207 gets index 7.
std::string ZORD_ROUTE_INFO_BODY::get_string_representation(unsigned gid) const {
    ZORD_ROUTE_ELEMENT const* const element = get_route_element(gid);
    if (!element)
        return {};
    // The index within the type, which names one element; the index at its position does not.
    auto const value = static_cast<unsigned>(get_node_value(gid));
    unsigned const first =
        get_route_element_list_info()[static_cast<std::size_t>(element->get_element_enum())].first;
    return fmt::format("{}:{}", dstr_get_debug_string(element->get_element_enum()), value - first);
}

// Reverses get_string_representation. The split is at the last colon, and the type's name is
// checked for existence before it is converted.
unsigned ZORD_ROUTE_INFO_BODY::get_global_id(std::string const& text) const {
    std::size_t const colon = text.rfind(':');
    if (colon == std::string::npos || !dstr_exists_dev_element_enum_by_string(text.substr(0, colon)))
        return ZORD_ILLEGAL_GID;
    int index = 0;
    auto const [end, error] = std::from_chars(text.data() + colon + 1, text.data() + text.size(), index);
    // The digits must run to the end of the text, so "7x", a missing number and one too large for
    // an int all fail. A negative number does parse, but the lookup by type and index turns it
    // down.
    if (error != std::errc() || end != text.data() + text.size() || colon + 1 == text.size())
        return ZORD_ILLEGAL_GID;
    return get_global_id(dstr_get_dev_element_enum_by_string(text.substr(0, colon)), index);
}

// Null both for an id that is no routing element and for an element that belongs to no block port;
// callers need not tell the two apart.
ZORD_BLOCK_PORT_ELEMENT const* ZORD_ROUTE_INFO_BODY::get_block_port(unsigned gid) const {
    ZORD_ROUTE_ELEMENT const* const element = get_route_element(gid);
    if (!element || element->m_block_port == ZORD_ROUTE_ELEMENT::NO_BLOCK_PORT)
        return nullptr;
    return &m_block_ports[element->m_block_port];
}

// Describes the port through the element that first_of_index gives for the type and index. The
// outputs are written only on success, and none of the three pointers may be null.
bool ZORD_ROUTE_INFO_BODY::get_blc_identifiers(DEV_ELEMENT_ENUM element, int index,
                                               DEV_ELEMENT_ENUM* block_type, std::string* direction,
                                               std::string* port_name) const {
    ZORD_BLOCK_PORT_ELEMENT const* const port = get_block_port(first_of_index(element, index));
    if (!port)
        return false;
    // The block may be absent even though the port is known; the type then reads
    // DEV_ELEMENT_GENERIC and the call still succeeds.
    ZORD_PLACE_BLOCK const* const block =
        m_die->get_place_info()->get_body()->get_place_block(port->m_place_block);
    *block_type = block ? block->get_element_enum() : DEV_ELEMENT_GENERIC;
    *direction = std::string(1, port->m_direction);
    *port_name = fmt::format("{}[{}]", port->m_port_name, port->m_bit);
    return true;
}

bool ZORD_ROUTE_INFO_BODY::get_blc_icd_port_name(unsigned gid, std::string* port_name) const {
    ZORD_BLOCK_PORT_ELEMENT const* const port = get_block_port(gid);
    if (!port)
        return false;
    *port_name = fmt::format("{}[{}]", port->m_port_name, port->m_bit);
    return true;
}

// Answers only for ports of nested blocks. get_parent gives ZORD_ILLEGAL_GID for a top-level block
// and for an id that is no place block, so both are refused before get_blc_identifiers fills the
// outputs.
bool ZORD_ROUTE_INFO_BODY::get_blc_icd_port_name(DEV_ELEMENT_ENUM element, int index,
                                                 DEV_ELEMENT_ENUM* block_type, std::string* direction,
                                                 std::string* port_name) const {
    ZORD_BLOCK_PORT_ELEMENT const* const port = get_block_port(first_of_index(element, index));
    if (!port || m_die->get_place_info()->get_body()->get_hierarchy_info()->get_parent(port->m_place_block) ==
                     ZORD_ILLEGAL_GID)
        return false;
    return get_blc_identifiers(element, index, block_type, direction, port_name);
}

// `index` receives the port's bit, not a position in a list of elements. On failure the three
// outputs keep their old values.
bool ZORD_ROUTE_INFO_BODY::get_block_port_info(unsigned gid, unsigned* place_block, int* port_type,
                                               int* index) const {
    ZORD_BLOCK_PORT_ELEMENT const* const port = get_block_port(gid);
    if (!port)
        return false;
    *place_block = port->m_place_block;
    *port_type = port->m_port_type;
    *index = port->m_bit;
    return true;
}

// Finds the port by its netlist type and direction, then leaves the lookup of the bit to
// block_port_gid. The first matching port decides: if it has no element for `index`, later ports
// of the same type are not tried.
unsigned ZORD_ROUTE_INFO_BODY::port_type_gid(unsigned place_block, char direction, int type,
                                             int index) const {
    ZORD_PLACE_BLOCK const* const block = m_die->get_place_info()->get_body()->get_place_block(place_block);
    ZORD_BLK_TYPE_INFO const* const info =
        block ? m_die->get_place_info()->get_body()->get_blk_type_info(block->get_element_enum()) : nullptr;
    // Type 0 marks a port without a netlist type, so searching for it would match unrelated ports.
    if (!info || type == 0)
        return ZORD_ILLEGAL_GID;
    for (ZORD_BLK_PORT const& port : info->get_ports()) {
        // The elements of a port are filed under the first port of its name and direction.
        if (port.m_port_type == type && port.m_direction == direction)
            return index < 0 ? ZORD_ILLEGAL_GID
                             : block_port_gid(place_block, info->find_port(port.m_name, direction),
                                              static_cast<unsigned>(index));
    }
    return ZORD_ILLEGAL_GID;
}

// `port` must be null or point into the port list of this block's own type, because its distance
// from the start of that list is part of the key. Passing the result of find_port on that type
// meets this.
unsigned ZORD_ROUTE_INFO_BODY::block_port_gid(unsigned place_block, ZORD_BLK_PORT const* port,
                                              unsigned bit) const {
    ZORD_PLACE_BLOCK const* const block = m_die->get_place_info()->get_body()->get_place_block(place_block);
    ZORD_BLK_TYPE_INFO const* const type =
        block ? m_die->get_place_info()->get_body()->get_blk_type_info(block->get_element_enum()) : nullptr;
    if (!type || !port)
        return ZORD_ILLEGAL_GID;
    auto const place = static_cast<std::size_t>(port - type->get_ports().data());
    // The place and the bit are checked before they are packed into the key; a pair that does not
    // fit is treated as a miss.
    if (!fits_block_port_key(place, bit))
        return ZORD_ILLEGAL_GID;
    auto const found = m_by_block_port.find(block_port_key(place_block, place, bit));
    return found == m_by_block_port.end() ? ZORD_ILLEGAL_GID : found->second;
}

// The direction letter keeps output and input types apart, even where the two enumerations use the
// same number.
unsigned ZORD_ROUTE_INFO_BODY::get_block_port_gid(unsigned place_block, DB_OUTPUT_PORT_TYPE type,
                                                  int index) const {
    return port_type_gid(place_block, 'O', type, index);
}

unsigned ZORD_ROUTE_INFO_BODY::get_block_port_gid(unsigned place_block, DB_INPUT_PORT_TYPE type,
                                                  int index) const {
    return port_type_gid(place_block, 'I', type, index);
}

// Translates the direction's word to the letter that the ports carry. The match is exact, so
// "input" in lower case finds nothing.
unsigned ZORD_ROUTE_INFO_BODY::get_block_icd_port_gid(unsigned place_block, std::string const& direction,
                                                      std::string const& name) const {
    // clang-format off
    static constexpr struct { char const* m_name; char m_letter; } s_directions[] = {
        {"INPUT", 'I'}, {"OUTPUT", 'O'}, {"BIDIR", 'R'},
    };
    // clang-format on
    for (auto const& [direction_name, letter] : s_directions) {
        if (direction == direction_name)
            return get_block_icd_port_gid(place_block, letter, name);
    }
    return ZORD_ILLEGAL_GID;
}

unsigned ZORD_ROUTE_INFO_BODY::get_block_icd_port_gid(unsigned place_block, char direction,
                                                      std::string const& name) const {
    // "name[bit]", the bit in decimal digits without a leading zero, as the die writes it.
    std::size_t const open = name.rfind('[');
    // At least one character must stand between the brackets. For "dataa[12]" the bracket is at 5
    // and the size is 9, so the digits start at 6 and are 9 - 5 - 2 = 2 long; "dataa[]" has size
    // 7, below 5 + 3, and is refused.
    if (open == std::string::npos || name.size() < open + 3 || name.back() != ']')
        return ZORD_ILLEGAL_GID;
    std::string_view const digits(name.data() + open + 1, name.size() - open - 2);
    unsigned bit = 0;
    // Parsing into an unsigned refuses a minus sign, and a number too large for it sets the error.
    // With "[01]" refused as well, each bit has a single spelling.
    auto const [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), bit);
    if (error != std::errc() || end != digits.data() + digits.size() ||
        (digits.size() > 1 && digits[0] == '0'))
        return ZORD_ILLEGAL_GID;
    ZORD_PLACE_BLOCK const* const block = m_die->get_place_info()->get_body()->get_place_block(place_block);
    ZORD_BLK_TYPE_INFO const* const type =
        block ? m_die->get_place_info()->get_body()->get_blk_type_info(block->get_element_enum()) : nullptr;
    if (!type)
        return ZORD_ILLEGAL_GID;
    // find_port returns null for an unknown name or direction, which block_port_gid turns into
    // ZORD_ILLEGAL_GID.
    return block_port_gid(place_block, type->find_port(std::string_view(name).substr(0, open), direction),
                          bit);
}

// Built on the first call and returned as it stands afterwards, so the elements must be complete
// by then. That first call writes a member although the method is const. A type without elements
// keeps its default entry.
MEM_VECTOR<ZORD_ROUTE_ELEMENT_LIST_INFO> const& ZORD_ROUTE_INFO_BODY::get_route_element_list_info() const {
    if (!m_list_info.empty())
        return m_list_info;
    m_list_info.assign(DEV_ELEMENT_MAX, ZORD_ROUTE_ELEMENT_LIST_INFO{});
    for (auto const& [element, gids] : m_by_type) {
        HM_CHECK(element > 0 && element < DEV_ELEMENT_MAX);
        // A type that has an entry in `m_by_type` must have at least one element, since the front
        // of its list is read unchecked.
        auto const first = static_cast<unsigned>(get_node_value(gids.front()));
        for (std::size_t index = 0; index < gids.size(); ++index)
            HM_CHECK_MSG(static_cast<std::size_t>(get_node_value(gids[index])) == first + index,
                         std::string("the elements of type ") +
                             dstr_get_debug_string(static_cast<DEV_ELEMENT_ENUM>(element)) +
                             " are not consecutive");
        // A first value and a count describe a type only if its node values have no gaps and
        // follow the list's order: 40, 41, 42 pass the check above, while 40, 42 fail it.
        // get_string_representation depends on this when it subtracts the first value to get an
        // index.
        m_list_info[static_cast<std::size_t>(element)] = {first, static_cast<unsigned>(gids.size())};
    }
    return m_list_info;
}

// Looks one step along the line's fanouts and keeps the input ports of the block `sink_gid`;
// bidirectional ports are left out. Results are added to what `ports` already holds, and a
// multimap is needed because several bits can share one port type.
void ZORD_ROUTE_INFO_BODY::get_list_of_ports_reachable_from_lab_or_local_line(
    unsigned line_gid, unsigned sink_gid, std::multimap<DB_INPUT_PORT_TYPE, int>& ports) const {
    ZORD_ROUTE_ELEMENT const* const line = get_route_element(line_gid);
    if (!line)
        return;
    for (unsigned const fanout : line->fanouts()) {
        ZORD_BLOCK_PORT_ELEMENT const* const port = get_block_port(fanout);
        if (port && port->m_direction == 'I' && port->m_place_block == sink_gid)
            ports.emplace(static_cast<DB_INPUT_PORT_TYPE>(port->m_port_type), port->m_bit);
    }
}

// Maps a LAB or local line to its node in the LIM interface of its own cell. The line's index is
// its place in the node group for its element type, so index 3 takes the fourth node. Null for a
// null line, another element type, a cell without such an interface or an index outside the group.
ZORD_ROUTE_BLOCK_INTERFACE_NODE const* ZORD_ROUTE_INFO_BODY::lim_node(ZORD_ROUTE_ELEMENT const* line) const {
    if (!line ||
        (line->get_element_enum() != DEV_ELEMENT_LAB_LINE && line->get_element_enum() != DEV_ELEMENT_LOCAL))
        return nullptr;
    std::string const& name =
        m_die->get_place_info()->get_body()->get_blk_interfaces_info()->get_interface_name(
            ZORD_BLOCK_INTERFACE_TYPE_LIM, line->get_x(), line->get_y());
    ZORD_ROUTE_BLOCK_INTERFACE const* const interface =
        get_block_interface(ZORD_BLOCK_INTERFACE_TYPE_LIM, name);
    if (!interface)
        return nullptr;
    auto const& nodes = interface->get_node_group(line->get_element_enum());
    if (line->get_index() < 0 || static_cast<std::size_t>(line->get_index()) >= nodes.size())
        return nullptr;
    return nodes[static_cast<std::size_t>(line->get_index())];
}

// Collects the names of the routing-interface nodes that the line's LIM node fans out to, provided
// the sink stands at the line's cell. Names are added to what `leims` already holds, and the set
// keeps a repeated name once.
void ZORD_ROUTE_INFO_BODY::get_list_of_leims_reachable_from_lab_or_local_line(
    unsigned line_gid, unsigned sink_gid, std::set<std::string>& leims) const {
    ZORD_ROUTE_ELEMENT const* const line = get_route_element(line_gid);
    // lim_node gives null for a null line, so testing the node below also covers the line before
    // its coordinates are read.
    ZORD_ROUTE_BLOCK_INTERFACE_NODE const* const node = lim_node(line);
    ZORD_PLACE_INFO_BODY const* const place = m_die->get_place_info()->get_body();
    ZORD_PLACE_BLOCK const* const sink = place->get_place_block(sink_gid);
    // A line's muxes feed the cells of the block at its own cell only.
    if (!node || !sink || sink->get_x() != line->get_x() || sink->get_y() != line->get_y())
        return;
    // The fanouts of a LIM node are given as an element type and an index, which have to be
    // resolved in the cell's routing interface, a different one from that holding the node.
    ZORD_ROUTE_BLOCK_INTERFACE const* const muxes =
        get_block_interface(ZORD_BLOCK_INTERFACE_TYPE_ROUTING,
                            place->get_blk_interfaces_info()->get_interface_name(
                                ZORD_BLOCK_INTERFACE_TYPE_ROUTING, sink->get_x(), sink->get_y()));
    if (!muxes)
        return;
    for (ZORD_ROUTE_BLOCK_INTERFACE_NODE::FANOUT const& fanout : node->get_fanout_list()) {
        auto const& group = muxes->get_node_group(fanout.element);
        auto const index = static_cast<std::size_t>(fanout.index);
        // The sign is tested on the original index, because a negative one has become a huge value
        // in the cast. A group may hold null entries and nodes without a name, and neither adds
        // anything to the set.
        if (fanout.index >= 0 && index < group.size() && group[index] && !group[index]->get_name().empty())
            leims.insert(group[index]->get_name());
    }
}

// Counts every entry of the fanout list, including repeated, unnamed or unresolved ones, so the
// number can exceed the count of names that get_list_of_leims_reachable_from_lab_or_local_line
// collects. A line without a LIM node gives 0.
int ZORD_ROUTE_INFO_BODY::get_num_leim_fanout_from_lab_or_local_line(unsigned gid) const {
    ZORD_ROUTE_BLOCK_INTERFACE_NODE const* const node = lim_node(get_route_element(gid));
    return node ? static_cast<int>(node->get_fanout_list().size()) : 0;
}
