// Block interfaces: which kind of block interface each placement cell has, by name, and for each named
// route block interface its node groups: numbered groups of routing nodes of one element type, such as the
// local input muxes of a logic block, whose names tell which block input the group feeds ("3_E1").
#pragma once

#include "host/core/mem_containers.h"
#include "host/design/hm_module.h"
#include "host/names/dev_element_enum.h"

#include <deque>
#include <map>
#include <string>
#include <utility>
#include <vector>

/// The kinds of block interface: the local interconnect muxes of a block, whose nodes are its LAB lines, and
/// the routing kind, whose nodes include its local input muxes.
enum ZORD_BLOCK_INTERFACE_TYPE : int {
    ZORD_BLOCK_INTERFACE_TYPE_LIM = 0,
    ZORD_BLOCK_INTERFACE_TYPE_ROUTING = 1,
    ZORD_BLOCK_INTERFACE_TYPE_LEIM = ZORD_BLOCK_INTERFACE_TYPE_ROUTING,
};

struct ZORD_NODE_GROUP {
    short index = -1;
    std::string name;
};

/// One routing node of a route block interface, with the nodes it fans out to.
class HM_API ZORD_ROUTE_BLOCK_INTERFACE_NODE {
public:
    /// One fanout into another interface: the element type of the node group it reaches and the index of
    /// the group's node.
    struct FANOUT {
        DEV_ELEMENT_ENUM element;
        short index;
    };

    /// The fanouts into the local input muxes, in the die's order; empty when the die gives none.
    std::vector<FANOUT> const& get_fanout_list() const { return m_fanout_list; }

private:
    friend class ZORD_DIE_BUILDER;
    std::vector<FANOUT> m_fanout_list;
};

class HM_API ZORD_ROUTE_BLOCK_INTERFACE {
public:
    /// By routing-element type, in type order: the interface's nodes of that type by their index, null
    /// where the interface has no node at an index.
    std::map<int, std::vector<ZORD_ROUTE_BLOCK_INTERFACE_NODE const*>> const& get_node_lists() const {
        return m_node_lists;
    }

    /// The interface's node groups of that element type, in the die's order; empty when it has none.
    MEM_VECTOR<ZORD_NODE_GROUP> const& get_node_group(DEV_ELEMENT_ENUM element) const {
        static MEM_VECTOR<ZORD_NODE_GROUP> const none;
        auto const found = m_groups.find(element);
        return found == m_groups.end() ? none : found->second;
    }

private:
    friend class ZORD_DIE_BUILDER;
    MEM_UNORDERED_MAP<int, MEM_VECTOR<ZORD_NODE_GROUP>> m_groups;
    std::map<int, std::vector<ZORD_ROUTE_BLOCK_INTERFACE_NODE const*>> m_node_lists;
    std::deque<ZORD_ROUTE_BLOCK_INTERFACE_NODE> m_nodes;
};

class HM_API ZORD_BLK_INTERFACES_INFO {
public:
    /// The name of the cell's block interface of that kind; empty for a cell without one.
    std::string const& get_interface_name(ZORD_BLOCK_INTERFACE_TYPE type, int x, int y) const {
        static std::string const none;
        auto const found = m_names.find(key(type, x, y));
        return found == m_names.end() ? none : found->second;
    }

private:
    friend class ZORD_DIE_BUILDER;
    static std::uint64_t key(int type, int x, int y) {
        return (std::uint64_t{static_cast<std::uint32_t>(type)} << 48) ^
               (std::uint64_t{static_cast<std::uint32_t>(x)} << 24) ^ static_cast<std::uint32_t>(y);
    }
    MEM_UNORDERED_MAP<std::uint64_t, std::string> m_names;
};
