// A map from strings to values whose buckets are red-black trees and whose entries keep their insertion
// order.
//
// The trees bound the cost of a crowded bucket by a logarithm, so a poor spread of names never turns a
// lookup into a list scan. The insertion list makes iteration, and with it the stored form, independent of
// the bucket count: a table written and read back lists its entries as they were entered. Keys compare
// byte for byte; callers that want case-blind names fold them before every call.
#pragma once

#include "h/gen_string_rbtree_sys.h"
#include "h/pdb_stl_sys.h"
#include "h/vtl_ops_sys.h"
#include "host/core/mem_containers.h"
#include "host/core/pdb_segment.h"
#include "host/core/vtl_hash_sizes.h"

#include <cstdint>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>

template <class V>
class GEN_STRING_HASH {
public:
    using TREE = GEN_STRING_RBTREE<V>;
    using NODE = GEN_STRING_RBTREE_NODE<V>;

    template <class PAIR>
    class ITERATOR {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = GEN_STRING_PAIR<V>;
        using difference_type = std::ptrdiff_t;
        using pointer = PAIR*;
        using reference = PAIR&;

        ITERATOR() = default;
        explicit ITERATOR(NODE* node) : m_node(node) {}
        PAIR& operator*() const { return m_node->m_pair; }
        PAIR* operator->() const { return &m_node->m_pair; }
        ITERATOR& operator++() {
            m_node = m_node->m_next;
            return *this;
        }
        ITERATOR operator++(int) {
            ITERATOR const before = *this;
            m_node = m_node->m_next;
            return before;
        }
        bool operator==(ITERATOR const& other) const { return m_node == other.m_node; }

    private:
        NODE* m_node = nullptr;
    };
    using iterator = ITERATOR<GEN_STRING_PAIR<V>>;
    using const_iterator = ITERATOR<GEN_STRING_PAIR<V> const>;

    /// All buckets start without a tree. With `grow`, the table doubles whenever it holds as many entries as
    /// it has buckets.
    GEN_STRING_HASH(int bucket_count, bool grow) : m_bucket_count(bucket_count), m_grow(grow) {
        MSG_CHECK(bucket_count > 0);
        m_buckets.resize(static_cast<std::size_t>(bucket_count));
    }
    GEN_STRING_HASH(GEN_STRING_HASH const&) = delete;
    GEN_STRING_HASH& operator=(GEN_STRING_HASH const&) = delete;
    ~GEN_STRING_HASH() = default;

    int bucket_count() const { return m_bucket_count; }
    unsigned size() const { return m_count; }
    bool empty() const { return m_count == 0; }

    /// The bucket hash, the one of VTL_STL_STRING_OPS.
    static unsigned hash(std::string_view key) { return VTL_STL_STRING_OPS::hash(key); }
    int bucket_of(std::string_view key) const {
        return static_cast<int>(hash(key) % static_cast<unsigned>(m_bucket_count));
    }
    /// The tree of a bucket, or null while no entry has fallen into it.
    TREE* tree_of(int bucket) const { return m_buckets[static_cast<std::size_t>(bucket)].get(); }

    /// The key's value; an absent key is entered, at the end of the insertion order, with a
    /// value-initialised one. The reference stays valid while the table lives and is not cleared.
    V& operator[](std::string_view key) {
        std::unique_ptr<TREE>& tree = m_buckets[static_cast<std::size_t>(bucket_of(key))];
        if (tree) {
            NODE* const found = tree->tree_search(tree->root(), key);
            if (found != tree->nil())
                return found->m_pair.m_value;
        } else {
            tree = std::make_unique<TREE>();
        }
        NODE* const node = tree->create_node(key, V{});
        tree->rb_insert(node);
        append_to_list(node);
        if (m_grow && m_count >= static_cast<unsigned>(m_bucket_count))
            resize(static_cast<int>(gen_hash_next_size(2 * m_count)));
        return node->m_pair.m_value;
    }
    V& operator[](char const* key) { return (*this)[std::string_view(key)]; }

    /// The entry of that key, or null. Never inserts.
    GEN_STRING_PAIR<V> const* find(std::string_view key) const {
        TREE const* const tree = tree_of(bucket_of(key));
        if (!tree)
            return nullptr;
        NODE const* const node = tree->tree_search(tree->root(), key);
        return node == tree->nil() ? nullptr : &node->m_pair;
    }

    /// Takes `n` buckets when that is more than it has and re-inserts every entry in insertion order;
    /// otherwise nothing. No entry moves or is copied.
    void resize(int n) {
        if (n <= m_bucket_count)
            return;
        for (auto& tree : m_buckets) {
            if (tree)
                tree->forget_nodes();
        }
        m_buckets.resize(static_cast<std::size_t>(n));
        m_bucket_count = n;
        for (NODE* node = m_first; node; node = node->m_next) {
            std::unique_ptr<TREE>& tree = m_buckets[static_cast<std::size_t>(bucket_of(node->m_pair.m_key))];
            if (!tree)
                tree = std::make_unique<TREE>();
            tree->rb_insert(node);
        }
    }

    /// Deletes every entry. The trees and the bucket count stay.
    void clear() {
        for (auto& tree : m_buckets) {
            if (tree)
                tree->clear();
        }
        m_count = 0;
        m_first = m_last = nullptr;
    }

    iterator begin() { return iterator(m_first); }
    iterator end() { return iterator(); }
    const_iterator begin() const { return const_iterator(m_first); }
    const_iterator end() const { return const_iterator(); }

    /// The count, then key and value of each entry in insertion order. Reading empties the table first and
    /// enters the entries as operator[] does, so a key stored twice keeps one entry with the later value.
    friend PDB_SEGMENT& operator<<(GEN_STRING_HASH& table, PDB_SEGMENT& segment) {
        std::uint32_t const count = segment.stl_begin(table.m_count);
        if (segment.is_reading()) {
            table.clear();
            for (std::uint32_t i = 0; i < count; ++i) {
                std::string key;
                segment.transfer(key);
                segment.transfer(table[key]);
            }
        } else {
            for (NODE* node = table.m_first; node; node = node->m_next) {
                segment.transfer(node->m_pair.m_key);
                segment.transfer(node->m_pair.m_value);
            }
        }
        segment.stl_end();
        return segment;
    }

private:
    void append_to_list(NODE* node) {
        node->m_prev = m_last;
        node->m_next = nullptr;
        (m_last ? m_last->m_next : m_first) = node;
        m_last = node;
        ++m_count;
    }

    int m_bucket_count;
    unsigned m_count = 0;
    bool m_grow;
    NODE* m_first = nullptr;
    NODE* m_last = nullptr;
    MEM_VECTOR<std::unique_ptr<TREE>> m_buckets;
};
