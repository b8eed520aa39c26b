// A forest of valued nodes in numbered slots: each node knows its parent, its first child and its next
// sibling, so children keep the order in which they were added. Removing a node frees its slot and those
// of its subtree; the other slots keep their numbers.
#pragma once

#include "host/core/msg.h"

#include <cstdint>
#include <vector>

namespace VGL {

using UID32 = std::uint32_t;
inline constexpr UID32 ILLEGAL_UID32 = 0xFFFFFFFF;

template <class VALUE, class ID = UID32>
class FOREST {
public:
    static constexpr ID NONE = static_cast<ID>(-1);

    /// A new tree of one node; its id.
    ID add_root(VALUE const& value) { return add(value, NONE); }
    /// A new last child of `parent`, which must hold a node.
    ID add_child(ID parent, VALUE const& value) {
        MSG_CHECK(is_node(parent));
        return add(value, parent);
    }

    /// Frees the node's slot and those of its subtree.
    void remove(ID id) {
        MSG_CHECK(is_node(id));
        while (m_slots[id].m_first_child != NONE)
            remove(m_slots[id].m_first_child);
        SLOT& slot = m_slots[id];
        ID* link = slot.m_parent == NONE ? &m_first_root : &m_slots[slot.m_parent].m_first_child;
        while (*link != id)
            link = &m_slots[*link].m_next_sibling;
        *link = slot.m_next_sibling;
        slot = SLOT{};
        --m_node_count;
    }

    /// Slots are numbered from 0 to slot_count() - 1; some may be free.
    ID slot_count() const { return static_cast<ID>(m_slots.size()); }
    std::size_t node_count() const { return m_node_count; }
    bool is_node(ID id) const { return id < m_slots.size() && m_slots[id].m_is_used; }

    VALUE const& get_value(ID id) const {
        MSG_CHECK(is_node(id));
        return m_slots[id].m_value;
    }
    ID get_parent(ID id) const { return slot(id).m_parent; }
    ID get_first_child(ID id) const { return slot(id).m_first_child; }
    ID get_next_sibling(ID id) const { return slot(id).m_next_sibling; }
    bool has_children(ID id) const { return get_first_child(id) != NONE; }

private:
    struct SLOT {
        VALUE m_value{};
        ID m_parent = NONE;
        ID m_first_child = NONE;
        ID m_next_sibling = NONE;
        bool m_is_used = false;
    };

    SLOT const& slot(ID id) const {
        MSG_CHECK(is_node(id));
        return m_slots[id];
    }

    ID add(VALUE const& value, ID parent) {
        auto const id = static_cast<ID>(m_slots.size());
        m_slots.push_back(SLOT{value, parent, NONE, NONE, true});
        ID* first = parent == NONE ? &m_first_root : &m_slots[parent].m_first_child;
        if (*first == NONE) {
            *first = id;
        } else {
            ID last = *first;
            while (m_slots[last].m_next_sibling != NONE)
                last = m_slots[last].m_next_sibling;
            m_slots[last].m_next_sibling = id;
        }
        ++m_node_count;
        return id;
    }

    std::vector<SLOT> m_slots;
    ID m_first_root = NONE;
    std::size_t m_node_count = 0;
};

} // namespace VGL
