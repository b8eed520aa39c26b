// A node's fanouts as every step of the builder sees them: the real edges of its route element, in the
// die's order, before the purely redundant ones, which only duplicate a connection and are never used.
#pragma once

#include "host/die/zord_route_info.h"

#include <cstddef>
#include <iterator>

/// The real fanout edges of one route element, read edge by edge through the element.
class ZORD_FDI_NON_REDUNDANT_FANOUTS {
public:
    class iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = unsigned;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = unsigned;

        iterator() = default;
        iterator(ZORD_ROUTE_ELEMENT const* element, int edge) : m_element(element), m_edge(edge) {}
        unsigned operator*() const { return m_element->get_fanout_incl_purely_redundant_edges(m_edge); }
        iterator& operator++() {
            ++m_edge;
            return *this;
        }
        iterator operator++(int) {
            iterator const before = *this;
            ++m_edge;
            return before;
        }
        bool operator==(iterator const& other) const { return m_edge == other.m_edge; }

    private:
        ZORD_ROUTE_ELEMENT const* m_element = nullptr;
        int m_edge = 0;
    };

    explicit ZORD_FDI_NON_REDUNDANT_FANOUTS(ZORD_ROUTE_ELEMENT const& element)
        : m_element(&element), m_count(element.get_first_purely_redundant_edge()) {}
    std::size_t size() const { return static_cast<std::size_t>(m_count); }
    bool empty() const { return m_count == 0; }
    /// The element that real edge `position` drives.
    unsigned operator[](std::size_t position) const {
        return m_element->get_fanout_incl_purely_redundant_edges(static_cast<int>(position));
    }
    unsigned front() const { return (*this)[0]; }
    iterator begin() const { return {m_element, 0}; }
    iterator end() const { return {m_element, m_count}; }

private:
    ZORD_ROUTE_ELEMENT const* m_element;
    int m_count;
};

/// Position i of the result is fanout edge i of the route element.
inline ZORD_FDI_NON_REDUNDANT_FANOUTS
zord_fdi_non_redundant_fanouts(ZORD_ROUTE_ELEMENT const& route_element) {
    return ZORD_FDI_NON_REDUNDANT_FANOUTS(route_element);
}
