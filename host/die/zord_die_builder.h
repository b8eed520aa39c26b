// Fills a die in memory. For the sample devices and the tests; no library includes it.
#pragma once

#include "host/die/zord_die_info.h"

#include <string>
#include <utility>
#include <vector>

/// Every element that a routing element drives, in edge order, purely redundant edges included.
inline std::vector<unsigned> zord_die_fanouts(ZORD_ROUTE_ELEMENT const& element) {
    std::vector<unsigned> fanouts;
    for (int edge = 0; edge < element.get_num_edges(); ++edge)
        fanouts.push_back(element.get_fanout_incl_purely_redundant_edges(edge));
    return fanouts;
}

/// Reads back what no platform operation answers: a routing element's own id, a node value, the number of
/// routing elements and the block port of an element. For the tests and the sample devices.
class ZORD_DIE_READER {
public:
    static unsigned gid(ZORD_ROUTE_ELEMENT const& element) { return element.get_global_id(); }
    /// The node value of a routing element's id; -1 for any other id.
    static long node_value(ZORD_ROUTE_INFO const& route, unsigned gid) {
        return route.get_body()->get_node_value(gid);
    }
    static unsigned num_elements(ZORD_ROUTE_INFO const& route) {
        return route.get_body()->get_num_elements();
    }
    /// Null for an id at no block port.
    static ZORD_BLOCK_PORT_ELEMENT const* block_port(ZORD_ROUTE_INFO const& route, unsigned gid) {
        return route.get_body()->get_block_port(gid);
    }
};

class ZORD_DIE_BUILDER {
public:
    /// Makes a kind of the die's data load or fail, as an incomplete installation would.
    static void set_die_data_missing(ZORD_DIE_INFO* die, int kind, bool missing) {
        die->body()->m_missing_kinds[kind & 31] = missing;
    }
    /// Lets the die hold a delay information handle, or none; the die does not own it.
    static void set_fitter_delay_info(ZORD_DIE_INFO* die, ZORD_FITTER_DELAY_INFO* info) {
        die->m_fitter_delay_info = info;
    }

    ZORD_DIE_BUILDER(ZORD_DIE_INFO* die, int nx, int ny) : m_die(die->body()) {
        place().m_nx = nx;
        place().m_ny = ny;
    }
    /// Gives back the room that the die's arrays grew beyond their use: for a large die, once it is built,
    /// since it is only read from then on. Adding more afterwards is allowed, and grows them again.
    void shrink_to_fit() {
        ZORD_PLACE_INFO_BODY& place = this->place();
        ZORD_ROUTE_INFO_BODY& route = this->route();
        place.m_blocks.shrink_to_fit();
        for (auto& [element, gids] : place.m_by_type)
            gids.shrink_to_fit();
        route.m_elements.shrink_to_fit();
        route.m_block_ports.shrink_to_fit();
        for (auto& [element, gids] : route.m_by_type)
            gids.shrink_to_fit();
        for (auto& [position, gids] : route.m_by_position)
            gids.shrink_to_fit();
    }

    /// A block type; giving one twice is fatal.
    void add_block_type(DEV_ELEMENT_ENUM element, std::vector<ZORD_BLK_PORT> ports = {},
                        bool is_multi_purpose = false) {
        ZORD_PLACE_INFO_BODY& place = this->place();
        HM_CHECK(!place.m_type_index.contains(element));
        ZORD_BLK_TYPE_INFO& type = place.m_types.emplace_back();
        type.m_element = element;
        type.m_is_multi_purpose = is_multi_purpose;
        type.m_ports = std::move(ports);
        place.m_type_index.emplace(element, static_cast<unsigned>(place.m_types.size() - 1));
        place.m_type_list.clear();
        for (ZORD_BLK_TYPE_INFO const& each : place.m_types)
            place.m_type_list.push_back(&each);
    }

    /// Makes a block type composite, its physical implementation `phys_impl` built of these subblocks (the
    /// implementation is added when the type lacks it). Blocks of the type added afterwards are composite.
    void add_physical_implementation(DEV_ELEMENT_ENUM element, int phys_impl,
                                     std::vector<ZORD_BLK_SUBBLOCK_INFO> subblocks) {
        ZORD_PLACE_INFO_BODY& place = this->place();
        HM_CHECK(place.m_type_index.contains(element));
        ZORD_BLK_TYPE_INFO& type = place.m_types[place.m_type_index.at(element)];
        type.m_is_composite = true;
        implementation_of(type, phys_impl).m_subblocks = std::move(subblocks);
    }

    /// Ends a known type's list of physical implementations with a null entry, as the platform's list may
    /// hold one; implementations added afterwards follow it. The libraries refuse such a die.
    void add_null_physical_implementation(DEV_ELEMENT_ENUM element) {
        ZORD_PLACE_INFO_BODY& place = this->place();
        HM_CHECK(place.m_type_index.contains(element));
        place.m_types[place.m_type_index.at(element)].m_implementation_list.push_back(nullptr);
    }

    /// One more port of a type's physical implementation, by its place in the type's list.
    void add_physical_implementation_port(DEV_ELEMENT_ENUM element, std::size_t implementation,
                                          ZORD_BLK_PORT_INFO port) {
        ZORD_PLACE_INFO_BODY& place = this->place();
        HM_CHECK(place.m_type_index.contains(element));
        ZORD_BLK_TYPE_INFO& type = place.m_types[place.m_type_index.at(element)];
        HM_CHECK(implementation < type.m_implementation_list.size() &&
                 type.m_implementation_list[implementation] != nullptr);
        type.m_implementation_list[implementation]->m_ports.push_back(port);
    }

    /// The die's third placement dimension.
    void set_third_dimension(int dimension) { place().m_third_dimension = dimension; }

    /// A block anchored elsewhere also covers (x, y).
    void add_block_overlap(unsigned gid, int x, int y) {
        block_at(gid);
        place().m_overlaps[ZORD_PLACE_INFO_BODY::coordinate_key(x, y)].push_back(gid);
    }

    /// How far long lines running across blocks of a known type extend past them, in grid cells, for its
    /// physical implementation `phys_impl`; an implementation that the type does not list yet is added.
    void set_long_line_extension(DEV_ELEMENT_ENUM element, int phys_impl, short horizontal, short vertical) {
        ZORD_PLACE_INFO_BODY& place = this->place();
        HM_CHECK(place.m_type_index.contains(element));
        ZORD_BLK_TYPE_INFO& type = place.m_types[place.m_type_index.at(element)];
        ZORD_BLK_PHYSICAL_IMPLEMENTATION& implementation = implementation_of(type, phys_impl);
        implementation.m_horizontal_extension = horizontal;
        implementation.m_vertical_extension = vertical;
    }

    /// A place block of a known type; its parent, when given, must be a place block already. A nested block
    /// takes its parent's x and y.
    unsigned add_block(DEV_ELEMENT_ENUM element, int x, int y, int sub_location,
                       unsigned parent = ZORD_ILLEGAL_GID, std::string subblock_name = {}, int z = -1,
                       int physical_implementation = 0) {
        ZORD_PLACE_INFO_BODY& place = this->place();
        HM_CHECK(place.m_type_index.contains(element));
        unsigned const gid =
            new_gid(ZORD_DIE_INFO_BODY::GID_PLACE_BLOCK, static_cast<unsigned>(place.m_blocks.size()));
        ZORD_PLACE_BLOCK& block = place.m_blocks.emplace_back();
        block.m_gid = gid;
        block.m_element = element;
        block.m_x = x;
        block.m_y = y;
        block.m_z = z;
        block.m_sub_location = sub_location;
        block.m_physical_implementation =
            &implementation_of(place.m_types[place.m_type_index.at(element)], physical_implementation);
        block.m_is_composite = place.get_blk_type_info(element)->is_composite();
        block.m_parent = parent;
        if (parent == ZORD_ILLEGAL_GID) {
            place.m_top_level_at[ZORD_PLACE_INFO_BODY::coordinate_key(x, y)].push_back(gid);
        } else {
            ZORD_PLACE_BLOCK& up = block_at(parent);
            HM_CHECK(up.m_x == x && up.m_y == y);
            if (up.m_last_child == ZORD_ILLEGAL_GID)
                up.m_first_child = gid;
            else
                block_at(up.m_last_child).m_next_sibling = gid;
            up.m_last_child = gid;
        }
        if (!subblock_name.empty())
            block.m_subblock_name = place.m_block_names.intern(std::move(subblock_name));
        place.m_by_type[element].push_back(gid);

        // The innermost block holds the place.
        auto const [slot, is_new] =
            place.m_by_place.insert(ZORD_PLACE_INFO_BODY::place_key(x, y, sub_location), gid);
        if (!is_new && depth(gid) >= depth(slot->second))
            slot->second = gid;
        return gid;
    }

    /// The block's name for a location kind.
    void set_name(unsigned gid, int selector, std::string name) {
        m_die->m_names[std::uint64_t{gid} << 8 | (static_cast<unsigned>(selector) & 0xFF)] =
            place().m_block_names.intern(std::move(name));
    }

    /// A routing element at grid cell (x, y). `z` is its sub-location in the cell, -1 on a die without a
    /// third dimension (found there as sub-location 0); its index counts the elements of its type at the same
    /// cell and sub-location.
    unsigned add_route_element(DEV_ELEMENT_ENUM element, int x, int y, int z = -1) {
        ZORD_ROUTE_INFO_BODY& route = this->route();
        unsigned const gid =
            new_gid(ZORD_DIE_INFO_BODY::GID_ROUTE_ELEMENT, static_cast<unsigned>(route.m_elements.size()));
        // Positions key on 24 bits of each coordinate.
        HM_CHECK(x >= -1 && x < 0xFFFFFF && y >= -1 && y < 0xFFFFFF && z >= -1);
        MEM_VECTOR<unsigned>& of_type = route.m_by_type[element];
        std::uint64_t const position = ZORD_ROUTE_INFO_BODY::position_key(element, x, y);
        MEM_VECTOR<unsigned>& at_position =
            z <= 0 ? route.m_by_position[position] : route.m_by_sub_position[position][z];
        ZORD_ROUTE_ELEMENT& wire = route.m_elements.emplace_back();
        wire.m_gid = gid;
        wire.m_element = element;
        wire.m_index = static_cast<int>(at_position.size());
        wire.m_x = x;
        wire.m_y = y;
        wire.m_z = z;
        of_type.push_back(gid);
        at_position.push_back(gid);
        MEM_VECTOR<unsigned>& first_of_index = route.m_first_of_index[element];
        if (first_of_index.size() <= static_cast<std::size_t>(wire.m_index))
            first_of_index.push_back(gid);
        route.m_list_info.clear();
        return gid;
    }

    /// A routing element at bit `bit` of a block's port. The port must be one of the block type's.
    unsigned add_block_port_element(DEV_ELEMENT_ENUM element, unsigned place_block, char direction,
                                    std::string const& port_name, int bit) {
        ZORD_PLACE_BLOCK const& block = block_at(place_block);
        ZORD_BLK_TYPE_INFO const* const type = place().get_blk_type_info(block.m_element);
        ZORD_BLK_PORT const* const port = type->find_port(port_name, direction);
        HM_CHECK_MSG(port && bit >= 0 && static_cast<unsigned>(bit) < port->m_width,
                     "No port " + port_name + " of that width on " + dstr_get_debug_string(block.m_element));
        auto const place = static_cast<std::size_t>(port - type->get_ports().data());
        HM_CHECK(ZORD_ROUTE_INFO_BODY::fits_block_port_key(place, static_cast<unsigned>(bit)));
        unsigned const gid = add_route_element(element, block.m_x, block.m_y);
        ZORD_ROUTE_INFO_BODY& route = this->route();
        route_element(gid).m_block_port = static_cast<unsigned>(route.m_block_ports.size());
        route.m_block_ports.push_back({place_block, direction, port->m_name, bit, port->m_port_type});
        route.m_by_block_port.insert(
            ZORD_ROUTE_INFO_BODY::block_port_key(place_block, place, static_cast<unsigned>(bit)), gid);
        return gid;
    }

    /// An edge; a purely redundant one only duplicates a connection, and comes after every real one.
    void add_edge(unsigned from, unsigned to, bool purely_redundant = false) {
        ZORD_ROUTE_INFO_BODY& route = this->route();
        long const source = route.get_node_value(from);
        long const sink = route.get_node_value(to);
        HM_CHECK(source >= 0 && sink >= 0);
        ZORD_ROUTE_ELEMENT& driver = route.m_elements[static_cast<std::size_t>(source)];
        if (purely_redundant && driver.m_first_redundant_edge < 0)
            driver.m_first_redundant_edge = driver.get_num_edges();
        HM_CHECK_MSG(purely_redundant || driver.m_first_redundant_edge < 0,
                     "real edges come before redundant ones");
        driver.edges().m_fanouts.push_back(to);
    }

    void set_length(unsigned wire, int length) { route_element(wire).m_length = length; }
    void set_direction(unsigned wire, int direction) { route_element(wire).m_direction = direction; }

    /// Where each driver input of a wire with a timing node enters it, in microns.
    void set_driver_positions(unsigned wire, std::vector<int> const& positions) {
        given_record(wire).m_driver_positions.assign(positions.begin(), positions.end());
    }

    /// The wire of a routing element: whole microns, resistance and capacitance per micron, and the switch
    /// type of each driver input.
    void set_timing_node(unsigned wire, float length, float resistance_per_micron,
                         float capacitance_per_micron,
                         std::vector<DEV_ROUTING_SWITCH_ENUM> const& driver_types) {
        route_element(wire);
        HM_CHECK_MSG(length >= 0.0f && length < 1e9f &&
                         length == static_cast<float>(static_cast<int>(length)),
                     "a wire's length is whole microns");
        ZORD_ROUTE_TIMING_INFO_BODY::RECORD& node = timing().give_record(wire);
        node.m_length = static_cast<int>(length);
        node.m_resistance_per_micron = resistance_per_micron;
        node.m_capacitance_per_micron = capacitance_per_micron;
        node.m_driver_types.assign(driver_types.begin(), driver_types.end());
        node.m_given = true;
    }

    /// For each fanout edge of a wire that has a timing node, in edge order: the load's driver input and
    /// position; the load's grid cell is that of the element the edge drives.
    void set_loads(unsigned wire, std::vector<ZORD_ROUTE_TIMING_LOAD> const& loads) {
        ZORD_ROUTE_ELEMENT const& from = route_element(wire);
        HM_CHECK(static_cast<int>(loads.size()) == from.get_num_edges());
        MEM_VECTOR<ZORD_ROUTE_TIMING_LOAD>& given = given_record(wire).m_loads;
        given.assign(loads.begin(), loads.end());
        for (int edge = 0; edge < from.get_num_edges(); ++edge) {
            ZORD_ROUTE_ELEMENT const& to = route_element(from.get_fanout_incl_purely_redundant_edges(edge));
            given[static_cast<std::size_t>(edge)].x = to.get_x();
            given[static_cast<std::size_t>(edge)].y = to.get_y();
        }
    }

    void set_input_capacitance(DEV_ROUTING_SWITCH_ENUM driver_type, double capacitance) {
        timing().m_input_capacitances[driver_type] = capacitance;
    }

    /// The cell's block interface of that kind is the one of that name.
    void set_block_interface(int x, int y, std::string const& name,
                             ZORD_BLOCK_INTERFACE_TYPE kind = ZORD_BLOCK_INTERFACE_TYPE_ROUTING) {
        place().m_blk_interfaces.m_names[ZORD_BLK_INTERFACES_INFO::key(kind, x, y)] = name;
    }

    /// Names the node of a type at an index of the routing block interface of that name; the interface and
    /// the node exist from then on.
    void add_node_group(std::string const& interface_name, DEV_ELEMENT_ENUM element, short index,
                        std::string const& group_name) {
        interface_node(route().m_block_interfaces[interface_name], element, index).m_name = group_name;
    }

    /// Gives the routing block interface of that name a node of a type at an index, with its fanouts into
    /// other interfaces' node groups; the interface and the node exist from then on.
    void add_interface_node(std::string const& interface_name, DEV_ELEMENT_ENUM element, int index,
                            std::vector<ZORD_ROUTE_BLOCK_INTERFACE_NODE::FANOUT> fanouts) {
        interface_node(route().m_block_interfaces[interface_name], element, index).m_fanout_list =
            std::move(fanouts);
    }

    /// Gives the local-interconnect-mux interface of that name a node of a type at an index, with its fanouts
    /// into the local input muxes of the routing interface of the same name.
    void add_lim_interface_node(std::string const& interface_name, DEV_ELEMENT_ENUM element, int index,
                                std::vector<ZORD_ROUTE_BLOCK_INTERFACE_NODE::FANOUT> fanouts) {
        interface_node(route().m_lim_block_interfaces[interface_name], element, index).m_fanout_list =
            std::move(fanouts);
    }

    /// Lets a logic-block or local line feed `count` local input muxes, as the die says it: the line's node
    /// in the local-interconnect interface at its coordinate gets that many fanouts. A cell without such an
    /// interface gets one of its own.
    void set_num_leim_fanouts(unsigned wire, int count) {
        ZORD_ROUTE_ELEMENT const& line = route_element(wire);
        auto& names = place().m_blk_interfaces.m_names;
        auto const key = ZORD_BLK_INTERFACES_INFO::key(ZORD_BLOCK_INTERFACE_TYPE_LIM, line.m_x, line.m_y);
        auto found = names.find(key);
        if (found == names.end())
            found =
                names.emplace(key, "LIM(" + std::to_string(line.m_x) + "," + std::to_string(line.m_y) + ")")
                    .first;
        std::vector<ZORD_ROUTE_BLOCK_INTERFACE_NODE::FANOUT> fanouts;
        for (int i = 0; i < count; ++i)
            fanouts.push_back({static_cast<DEV_ELEMENT_ENUM>(532), static_cast<short>(i)});
        add_lim_interface_node(found->second, line.m_element, line.m_index, std::move(fanouts));
    }

private:
    ZORD_PLACE_INFO_BODY& place() { return *m_die->m_place->get_body(); }
    ZORD_ROUTE_INFO_BODY& route() { return *m_die->m_route->get_body(); }
    ZORD_ROUTE_TIMING_INFO_BODY& timing() { return *m_die->m_route_timing->get_body(); }
    /// The timing record of a wire that was given a timing node.
    ZORD_ROUTE_TIMING_INFO_BODY::RECORD& given_record(unsigned wire) {
        ZORD_ROUTE_TIMING_INFO_BODY::RECORD& record = timing().give_record(wire);
        HM_CHECK_MSG(record.m_given, "the wire has no timing node yet");
        return record;
    }

    ZORD_ROUTE_ELEMENT& route_element(unsigned gid) {
        long const value = route().get_node_value(gid);
        HM_CHECK(value >= 0);
        return route().m_elements[static_cast<std::size_t>(value)];
    }

    /// The type's implementation of that number; one that the type does not list yet is added. A planted
    /// null entry is passed over.
    static ZORD_BLK_PHYSICAL_IMPLEMENTATION& implementation_of(ZORD_BLK_TYPE_INFO& type, int phys_impl) {
        for (ZORD_BLK_PHYSICAL_IMPLEMENTATION* each : type.m_implementation_list)
            if (each && each->m_phys_impl == phys_impl)
                return *each;
        ZORD_BLK_PHYSICAL_IMPLEMENTATION& added =
            *type.m_implementations.emplace_back(new ZORD_BLK_PHYSICAL_IMPLEMENTATION);
        added.m_phys_impl = phys_impl;
        type.m_implementation_list.push_back(&added);
        return added;
    }

    /// The interface's node of a type at a 16-bit index, made when it has none.
    static ZORD_ROUTE_BLOCK_INTERFACE_NODE& interface_node(ZORD_ROUTE_BLOCK_INTERFACE& interface,
                                                           DEV_ELEMENT_ENUM element, int index) {
        HM_CHECK(index >= 0 && index <= 0x7FFF);
        auto& group = interface.m_groups[element];
        if (group.size() <= static_cast<std::size_t>(index))
            group.resize(static_cast<std::size_t>(index) + 1, nullptr);
        auto& slot = group[static_cast<std::size_t>(index)];
        if (!slot) {
            ZORD_ROUTE_BLOCK_INTERFACE_NODE& node = interface.m_nodes.emplace_back();
            node.m_index = static_cast<short>(index);
            slot = &node;
        }
        return const_cast<ZORD_ROUTE_BLOCK_INTERFACE_NODE&>(*slot);
    }

    static unsigned new_gid(ZORD_DIE_INFO_BODY::GID_KIND kind, unsigned index) {
        HM_CHECK(index < ZORD_GID_INDEX_LIMIT);
        return (kind == ZORD_DIE_INFO_BODY::GID_PLACE_BLOCK ? ZORD_PLACE_GID_MASK : ZORD_ROUTE_GID_MASK) |
               index;
    }

    ZORD_PLACE_BLOCK& block_at(unsigned gid) {
        HM_CHECK(m_die->get_gid_kind(gid) == ZORD_DIE_INFO_BODY::GID_PLACE_BLOCK);
        return place().m_blocks[gid - ZORD_PLACE_GID_MASK];
    }

    unsigned depth(unsigned gid) {
        unsigned levels = 0;
        for (unsigned up = block_at(gid).m_parent; up != ZORD_ILLEGAL_GID; up = block_at(up).m_parent)
            ++levels;
        return levels;
    }

    ZORD_DIE_INFO_BODY* m_die;
};
