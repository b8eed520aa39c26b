// Block interfaces: which kind of block interface each placement cell has, by name, and for each named
// route block interface its node groups: for each routing-element type, the interface's nodes of that type
// by their 16-bit index, each with its name, which tells which block input it feeds ("3_E1"), and its fanouts
// into the node groups of another interface. The local-interconnect kind lists a block's LAB lines and local
// lines, whose fanouts are the local input muxes of the routing kind of the same name.
//
// Building the interfaces is the die builder's (host/die/zord_die_builder.h).
#pragma once

#include "host/core/mem_containers.h"
#include "host/design/hm_module.h"
#include "host/names/dev_element_enum.h"

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

/// The kinds of block interface: the local interconnect muxes of a block, whose nodes are its LAB lines, and
/// the routing kind, whose nodes include its local input muxes.
enum ZORD_BLOCK_INTERFACE_TYPE : int {
    ZORD_BLOCK_INTERFACE_TYPE_LIM = 0,
    ZORD_BLOCK_INTERFACE_TYPE_ROUTING = 1,
    ZORD_BLOCK_INTERFACE_TYPE_LEIM = ZORD_BLOCK_INTERFACE_TYPE_ROUTING,
};

/// One node of a route block interface: its index within its type's group, its name, and the nodes it fans
/// out to.
class HM_API ZORD_ROUTE_BLOCK_INTERFACE_NODE {
public:
    /// One fanout into another interface: the element type of the node group it reaches and the index of
    /// the group's node.
    struct FANOUT {
        DEV_ELEMENT_ENUM element;
        short index;
    };

    short get_index() const { return m_index; }
    /// Empty for a node that the die names not.
    std::string const& get_name() const { return m_name; }
    /// The fanouts, in the die's order; empty when the die gives none.
    std::vector<FANOUT> const& get_fanout_list() const { return m_fanout_list; }

private:
    friend class ZORD_DIE_BUILDER;
    short m_index = -1;
    std::string m_name;
    std::vector<FANOUT> m_fanout_list;
};

class HM_API ZORD_ROUTE_BLOCK_INTERFACE {
public:
    /// The interface's nodes of that element type, by their index: entry i is the node of index i, null
    /// where the interface has none. Empty when it has no node of the type. The interface keeps the nodes.
    MEM_VECTOR<ZORD_ROUTE_BLOCK_INTERFACE_NODE const*> const& get_node_group(DEV_ELEMENT_ENUM element) const {
        static MEM_VECTOR<ZORD_ROUTE_BLOCK_INTERFACE_NODE const*> const none;
        auto const found = m_groups.find(element);
        return found == m_groups.end() ? none : found->second;
    }

private:
    friend class ZORD_DIE_BUILDER;
    MEM_UNORDERED_MAP<int, MEM_VECTOR<ZORD_ROUTE_BLOCK_INTERFACE_NODE const*>> m_groups;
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
