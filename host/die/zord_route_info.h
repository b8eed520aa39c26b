// The routing side of a die: its routing elements, the edges between them, and the block ports at which
// routing meets blocks.
//
// A routing element is the node of the routing graph with value n, the n-th element of the die. Its index
// counts the elements of its type at its position; its index within its type is its value less that of
// its type's first element. Block-port elements name their block and port ("dataa[3]" is bit 3 of port
// "dataa"); walks over a block's internal routing go from these names to ids and back.
//
// ZORD_ROUTE_INFO is the handle that the die gives out; its body holds the graph and answers for it.
#pragma once

#include "host/die/zord_place_info.h"

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

/// The routing graph of a die; the only kind this die has.
enum ZORD_GRAPH_TYPE : int { ZORD_GRAPH_TYPE_ROUTING = 0 };

class HM_API ZORD_ROUTE_ELEMENT {
public:
    DEV_ELEMENT_ENUM get_element_enum() const { return m_element; }
    /// The element's index among the elements of its type at its position (x, y).
    int get_index() const { return m_index; }
    int get_x() const { return m_x; }
    int get_y() const { return m_y; }
    /// Fanout edges, in the die's order: the real ones first, then those that only duplicate a connection.
    int get_num_edges() const { return static_cast<int>(fanouts().size()); }
    /// The first edge that only duplicates a connection; get_num_edges() when there is none.
    int get_first_purely_redundant_edge() const {
        return m_first_redundant_edge < 0 ? get_num_edges() : m_first_redundant_edge;
    }
    /// The element that fanout edge `edge` drives.
    unsigned get_fanout_incl_purely_redundant_edges(int edge) const {
        return fanouts()[static_cast<std::size_t>(edge)];
    }
    /// The logical length of a wire, in the grid's cells; 0 for what is no wire.
    int get_length() const { return m_length; }
    /// The DEV_DIRECTION_ENUM in which a wire runs from its driver: 1 and 2 along x, 3 and 4 along y; 0 for
    /// what has no direction.
    int get_direction() const { return m_direction; }
    /// The element's sub-location on a die with a third dimension; -1 otherwise.
    int get_z() const { return m_z; }

private:
    friend class ZORD_DIE_BUILDER;
    friend class ZORD_DIE_READER;
    friend class ZORD_ROUTE_INFO_BODY;
    unsigned get_global_id() const { return m_gid; }
    std::span<unsigned const> fanouts() const { return m_edges ? m_edges->m_fanouts : NO_EDGES; }
    unsigned m_gid = ZORD_ILLEGAL_GID;
    DEV_ELEMENT_ENUM m_element = DEV_ELEMENT_INVALID;
    int m_index = -1;
    int m_x = -1;
    int m_y = -1;
    int m_length = 0;
    int m_direction = 0;
    int m_z = -1;
    int m_first_redundant_edge = -1;
    static constexpr unsigned NO_BLOCK_PORT = 0xFFFFFFFF;
    /// The element's entry among the die's block ports; NO_BLOCK_PORT for an element at none.
    unsigned m_block_port = NO_BLOCK_PORT;
    /// The edges of an element that has any; most elements at block ports have none.
    struct EDGES : MEM_TRACKED<EDGES> {
        MEM_VECTOR<unsigned> m_fanouts;
    };
    static constexpr std::span<unsigned const> NO_EDGES{};
    EDGES& edges() {
        if (!m_edges)
            m_edges = std::make_unique<EDGES>();
        return *m_edges;
    }
    std::unique_ptr<EDGES> m_edges;
};

/// Where the routing elements of one type lie in the element list.
struct ZORD_ROUTE_ELEMENT_LIST_INFO {
    /// The node value of the type's first element.
    unsigned first = 0;
    unsigned count = 0;
};

/// Where a routing element meets a block port.
struct ZORD_BLOCK_PORT_ELEMENT {
    unsigned m_place_block = ZORD_ILLEGAL_GID;
    /// 'I', 'O' or 'R'.
    char m_direction = 'I';
    std::string m_port_name;
    int m_bit = 0;
    /// The netlist port type of the port; 0 when none.
    int m_port_type = 0;
};

class ZORD_DIE_INFO_BODY;

class HM_API ZORD_ROUTE_INFO_BODY : public MEM_TRACKED<ZORD_ROUTE_INFO_BODY> {
public:
    ZORD_ROUTE_INFO_BODY(ZORD_ROUTE_INFO_BODY const&) = delete;
    ZORD_ROUTE_INFO_BODY& operator=(ZORD_ROUTE_INFO_BODY const&) = delete;

    /// Null for an id that is no routing element.
    ZORD_ROUTE_ELEMENT const* get_route_element(unsigned gid) const;
    /// The element of that type with that index within its type; ZORD_ILLEGAL_GID when there is none.
    unsigned get_global_id(DEV_ELEMENT_ENUM element, int index) const;
    /// The element of that type at grid cell (x, y) and sub-location `sub_position` with that index there;
    /// ZORD_ILLEGAL_GID when there is none. Elements without a sub-location are found at 0.
    unsigned get_global_id(DEV_ELEMENT_ENUM element, int x, int y, int sub_position, int index) const;
    /// Every routing element, by node value: entry (id with the routing mask cleared) is that id's element.
    MEM_VECTOR<ZORD_ROUTE_ELEMENT> const& get_element_list() const { return m_elements; }
    /// How many routing elements of that type the die has.
    int get_num_element(DEV_ELEMENT_ENUM element) const {
        auto const found = m_by_type.find(element);
        return found == m_by_type.end() ? 0 : static_cast<int>(found->second.size());
    }
    /// By DEV_ELEMENT_ENUM (DEV_ELEMENT_MAX entries): where the elements of each type lie in the element
    /// list, {0, 0} for a type without elements. A type's elements must be consecutive there, as a die
    /// builder makes them that adds each type's elements together; scattered ones are fatal.
    MEM_VECTOR<ZORD_ROUTE_ELEMENT_LIST_INFO> const& get_route_element_list_info() const;
    /// The text of a routing element: its type's identifier and its index within its type, as
    /// "LOCAL_LINE:17". Empty for an id that is no routing element.
    std::string get_string_representation(unsigned gid) const;
    /// The routing element of such a text; ZORD_ILLEGAL_GID when the die has none.
    unsigned get_global_id(std::string const& text) const;

    /// The route block interface of that kind and name; null when the die has none.
    ZORD_ROUTE_BLOCK_INTERFACE const* get_block_interface(ZORD_BLOCK_INTERFACE_TYPE type,
                                                          std::string const& name) const {
        auto const& interfaces =
            type == ZORD_BLOCK_INTERFACE_TYPE_LIM ? m_lim_block_interfaces : m_block_interfaces;
        auto const found = interfaces.find(name);
        return (type == ZORD_BLOCK_INTERFACE_TYPE_ROUTING || type == ZORD_BLOCK_INTERFACE_TYPE_LIM) &&
                       found != interfaces.end()
                   ? &found->second
                   : nullptr;
    }

    /// Adds to `ports`, for each fanout of a logic-block or local line that is an input port of the sink
    /// block itself, the port's netlist type and bit. The ports of a block that holds the sink are not the
    /// sink's: a cell is never moved onto a port of its LAB.
    void
    get_list_of_ports_reachable_from_lab_or_local_line(unsigned line_gid, unsigned sink_gid,
                                                       std::multimap<DB_INPUT_PORT_TYPE, int>& ports) const;
    /// Adds to `leims` the names of the local input muxes that a logic-block or local line reaches in the
    /// block of the sink: for each entry of the fanout list of the line's node in the local-interconnect
    /// interface at its coordinate (as get_num_leim_fanout_from_lab_or_local_line finds it), the name of the
    /// node of that type and index in the routing interface at the sink's coordinate. Nothing for a sink at
    /// another coordinate than the line, whose muxes it cannot reach, nor for a fanout that names no node or
    /// an unnamed one.
    void get_list_of_leims_reachable_from_lab_or_local_line(unsigned line_gid, unsigned sink_gid,
                                                            std::set<std::string>& leims) const;
    /// How many local input muxes a logic-block line or local line feeds: the length of the fanout list of
    /// its node in the local-interconnect interface at its coordinate, by its type and its index there. 0
    /// for any other element, and where the coordinate, the interface or the node is missing.
    int get_num_leim_fanout_from_lab_or_local_line(unsigned gid) const;

private:
    friend class ZORD_DIE_BUILDER;
    friend class ZORD_DIE_READER;
    friend class ZORD_DIE_INFO_BODY;
    /// The handle answers the die's block-port queries and node values through these.
    friend class ZORD_ROUTE_INFO;

    /// The node of a logic-block or local line in the local-interconnect interface at its coordinate, by its
    /// type and its index there; null for any other element, and where the interface or the node is missing.
    ZORD_ROUTE_BLOCK_INTERFACE_NODE const* lim_node(ZORD_ROUTE_ELEMENT const* line) const;

    /// The data are in memory; loading always succeeds.
    bool load_data() const { return true; }

    /// The global id of the routing element with that node value; ZORD_ILLEGAL_GID when the die has none.
    unsigned get_global_id(ZORD_GRAPH_TYPE graph, unsigned node_value) const;
    /// The node value of a routing element's id, the inverse of get_global_id; -1 for any other id.
    long get_node_value(unsigned gid) const;
    unsigned get_num_elements() const { return static_cast<unsigned>(m_elements.size()); }
    /// For the routing elements of that type and index at their position at a block port: the block's
    /// element type, its direction letter and the port with its bracketed bit, which every block of the type
    /// shares. False when no such element is at a block port.
    bool get_blc_identifiers(DEV_ELEMENT_ENUM element, int index, DEV_ELEMENT_ENUM* block_type,
                             std::string* direction, std::string* port_name) const;
    /// The bracketed port name of a block-port element; false for any other id.
    bool get_blc_icd_port_name(unsigned gid, std::string* port_name) const;
    /// As get_blc_identifiers, but only for the ports of a block nested in another, which no routing from
    /// outside the top-level block reaches; false for every other element.
    bool get_blc_icd_port_name(DEV_ELEMENT_ENUM element, int index, DEV_ELEMENT_ENUM* block_type,
                               std::string* direction, std::string* port_name) const;
    /// The place block, port type and bit of a block-port element; false for any other id.
    bool get_block_port_info(unsigned gid, unsigned* place_block, int* port_type, int* index) const;
    /// The routing element at a block's port of that netlist type and bit; ZORD_ILLEGAL_GID when none.
    unsigned get_block_port_gid(unsigned place_block, DB_OUTPUT_PORT_TYPE type, int index) const;
    unsigned get_block_port_gid(unsigned place_block, DB_INPUT_PORT_TYPE type, int index) const;
    /// The routing element at a block's port of that direction and bracketed name; ZORD_ILLEGAL_GID when
    /// none.
    unsigned get_block_icd_port_gid(unsigned place_block, char direction, std::string const& name) const;
    /// The same with the direction's name: "INPUT", "OUTPUT" or "BIDIR". ZORD_ILLEGAL_GID for any other
    /// name.
    unsigned get_block_icd_port_gid(unsigned place_block, std::string const& direction,
                                    std::string const& name) const;
    /// Null for an id at no block port.
    ZORD_BLOCK_PORT_ELEMENT const* get_block_port(unsigned gid) const;

    explicit ZORD_ROUTE_INFO_BODY(ZORD_DIE_INFO_BODY const* die) : m_die(die) {}
    /// The first element of that type with that index at its position; ZORD_ILLEGAL_GID when none.
    unsigned first_of_index(DEV_ELEMENT_ENUM element, int index) const;
    static std::uint64_t position_key(int type, int x, int y) {
        return static_cast<std::uint64_t>(static_cast<std::uint16_t>(type)) << 48 |
               static_cast<std::uint64_t>(static_cast<std::uint32_t>(x) & 0xffffffu) << 24 |
               (static_cast<std::uint32_t>(y) & 0xffffffu);
    }
    unsigned port_type_gid(unsigned place_block, char direction, int type, int index) const;

    /// The key of a block port: the place block, the port's place in its type's list and the bit.
    static std::uint64_t block_port_key(unsigned place_block, std::size_t port, unsigned bit) {
        return std::uint64_t{place_block} << 32 | std::uint64_t{port} << 16 | bit;
    }
    /// Whether a port's place and bit fit in their fields of the key.
    static bool fits_block_port_key(std::size_t port, unsigned bit) {
        return port <= 0xFFFF && bit <= 0xFFFF;
    }
    /// The element at that block's port and bit; ZORD_ILLEGAL_GID when none is there.
    unsigned block_port_gid(unsigned place_block, ZORD_BLK_PORT const* port, unsigned bit) const;

    ZORD_DIE_INFO_BODY const* m_die;
    /// Made on the first request after the last element was added.
    mutable MEM_VECTOR<ZORD_ROUTE_ELEMENT_LIST_INFO> m_list_info;
    /// By node value.
    MEM_VECTOR<ZORD_ROUTE_ELEMENT> m_elements;
    /// The block ports of elements in the order in which they were added.
    MEM_VECTOR<ZORD_BLOCK_PORT_ELEMENT> m_block_ports;
    /// The element at each block port, by block_port_key.
    VTL_HASH_LITE<std::uint64_t, unsigned, VTL_MIXED_OPS<std::uint64_t>> m_by_block_port;
    MEM_UNORDERED_MAP<int, MEM_VECTOR<unsigned>> m_by_type;
    /// Each type's elements by grid cell, by their index there: those at sub-location 0 or without one.
    MEM_UNORDERED_MAP<std::uint64_t, MEM_VECTOR<unsigned>> m_by_position;
    /// The same for the elements at the other sub-locations, by sub-location.
    MEM_UNORDERED_MAP<std::uint64_t, MEM_MAP<int, MEM_VECTOR<unsigned>>> m_by_sub_position;
    /// By type: the first element of each index at a position, which names the index's block port.
    MEM_UNORDERED_MAP<int, MEM_VECTOR<unsigned>> m_first_of_index;
    MEM_UNORDERED_MAP<std::string, ZORD_ROUTE_BLOCK_INTERFACE> m_block_interfaces;
    /// The local-interconnect-mux interfaces, by name.
    MEM_UNORDERED_MAP<std::string, ZORD_ROUTE_BLOCK_INTERFACE> m_lim_block_interfaces;
};

/// The routing graph of a die, as the die gives it out; its body answers.
class HM_API ZORD_ROUTE_INFO : public MEM_TRACKED<ZORD_ROUTE_INFO> {
public:
    ZORD_ROUTE_INFO(ZORD_ROUTE_INFO const&) = delete;
    ZORD_ROUTE_INFO& operator=(ZORD_ROUTE_INFO const&) = delete;

    ZORD_ROUTE_INFO_BODY* get_body() const { return m_body.get(); }

    bool load_data() const { return m_body->load_data(); }
    unsigned get_global_id(ZORD_GRAPH_TYPE graph, unsigned node_value) const {
        return m_body->get_global_id(graph, node_value);
    }
    unsigned get_global_id(DEV_ELEMENT_ENUM element, int index) const {
        return m_body->get_global_id(element, index);
    }
    ZORD_ROUTE_ELEMENT const* get_route_element(unsigned gid) const { return m_body->get_route_element(gid); }
    MEM_VECTOR<ZORD_ROUTE_ELEMENT> const& get_element_list() const { return m_body->get_element_list(); }
    int get_num_element(DEV_ELEMENT_ENUM element) const { return m_body->get_num_element(element); }
    ZORD_ROUTE_BLOCK_INTERFACE const* get_block_interface(ZORD_BLOCK_INTERFACE_TYPE type,
                                                          std::string const& name) const {
        return m_body->get_block_interface(type, name);
    }
    bool get_blc_identifiers(DEV_ELEMENT_ENUM element, int index, DEV_ELEMENT_ENUM* block_type,
                             std::string* direction, std::string* port_name) const {
        return m_body->get_blc_identifiers(element, index, block_type, direction, port_name);
    }
    bool get_blc_icd_port_name(unsigned gid, std::string* port_name) const {
        return m_body->get_blc_icd_port_name(gid, port_name);
    }
    bool get_blc_icd_port_name(DEV_ELEMENT_ENUM element, int index, DEV_ELEMENT_ENUM* block_type,
                               std::string* direction, std::string* port_name) const {
        return m_body->get_blc_icd_port_name(element, index, block_type, direction, port_name);
    }
    bool get_block_port_info(unsigned gid, unsigned* place_block, int* port_type, int* index) const {
        return m_body->get_block_port_info(gid, place_block, port_type, index);
    }
    unsigned get_block_port_gid(unsigned place_block, DB_OUTPUT_PORT_TYPE type, int index) const {
        return m_body->get_block_port_gid(place_block, type, index);
    }
    unsigned get_block_port_gid(unsigned place_block, DB_INPUT_PORT_TYPE type, int index) const {
        return m_body->get_block_port_gid(place_block, type, index);
    }
    unsigned get_block_icd_port_gid(unsigned place_block, char direction, std::string const& name) const {
        return m_body->get_block_icd_port_gid(place_block, direction, name);
    }
    unsigned get_block_icd_port_gid(unsigned place_block, std::string const& direction,
                                    std::string const& name) const {
        return m_body->get_block_icd_port_gid(place_block, direction, name);
    }

private:
    friend class ZORD_DIE_INFO_BODY;
    explicit ZORD_ROUTE_INFO(ZORD_ROUTE_INFO_BODY* body) : m_body(body) {}
    std::unique_ptr<ZORD_ROUTE_INFO_BODY> m_body;
};
