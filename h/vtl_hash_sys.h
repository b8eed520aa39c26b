#pragma once

#include "h/pdb_stl_sys.h"
#include "h/vtl_ops_sys.h"
#include "host/core/mem_containers.h"
#include "host/core/vtl_hash_sizes.h"

#include <iterator>
#include <utility>

template <class K, class V>
struct VTL_HASH_NODE : MEM_TRACKED<VTL_HASH_NODE<K, V>> {
    explicit VTL_HASH_NODE(K key) : m_entry(std::move(key), V{}) {}

    std::pair<K const, V> m_entry;
    VTL_HASH_NODE* m_next = nullptr;
    VTL_HASH_NODE* m_prev = nullptr;
};

/// The product's chained hash map.
///
/// It is no standard map because its iteration order shows in written files and in query results: buckets in
/// index order, and within a bucket the entry linked last first. Entries never move, so references to them
/// survive growth.
template <class K, class V, class OPS = VTL_OPS<K>>
class VTL_HASH {
    using NODE = VTL_HASH_NODE<K, V>;
    using LOOKUP_KEY = typename VTL_LOOKUP<K, OPS>::type;

    template <class ENTRY>
    class ITERATOR {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = std::pair<K const, V>;
        using difference_type = std::ptrdiff_t;
        using pointer = ENTRY*;
        using reference = ENTRY&;

        ITERATOR() = default;
        operator ITERATOR<value_type const>() const { return {m_table, m_node}; }

        ENTRY& operator*() const { return m_node->m_entry; }
        ENTRY* operator->() const { return &m_node->m_entry; }
        bool operator==(ITERATOR const& other) const { return m_node == other.m_node; }

        /// The bucket is found from the key, so an iterator stays usable when the table grows.
        ITERATOR& operator++() {
            m_node = m_node->m_next ? m_node->m_next
                                    : m_table->first_node_from(m_table->bucket_of(m_node->m_entry.first) + 1);
            return *this;
        }
        ITERATOR operator++(int) { return std::exchange(*this, ++ITERATOR(*this)); }

    private:
        friend VTL_HASH;
        template <class>
        friend class ITERATOR;

        ITERATOR(VTL_HASH const* table, NODE* node) : m_table(table), m_node(node) {}

        VTL_HASH const* m_table = nullptr;
        NODE* m_node = nullptr;
    };

public:
    using value_type = std::pair<K const, V>;
    using iterator = ITERATOR<value_type>;
    using const_iterator = ITERATOR<value_type const>;

    static constexpr unsigned DEFAULT_BUCKET_COUNT = 61;

    VTL_HASH() = default;
    explicit VTL_HASH(unsigned expected_size)
        : m_bucket_count(vtl_hash_50_percent_increase_size(expected_size)) {}
    VTL_HASH(VTL_HASH const& other) { *this = other; }
    VTL_HASH(VTL_HASH&& other) noexcept { swap(other); }
    ~VTL_HASH() { clear(); }

    /// Takes the other's bucket count and inserts its entries in its iteration order.
    VTL_HASH& operator=(VTL_HASH const& other) {
        if (this != &other) {
            clear();
            m_buckets.clear();
            m_bucket_count = other.m_bucket_count;
            for (auto const& [key, value] : other)
                (*this)[key] = value;
        }
        return *this;
    }

    VTL_HASH& operator=(VTL_HASH&& other) noexcept {
        VTL_HASH(std::move(other)).swap(*this);
        return *this;
    }

    void swap(VTL_HASH& other) noexcept {
        std::swap(m_bucket_count, other.m_bucket_count);
        std::swap(m_size, other.m_size);
        m_buckets.swap(other.m_buckets);
    }

    unsigned size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    unsigned bucket_count() const { return m_bucket_count; }

    iterator begin() { return {this, first_node_from(0)}; }
    iterator end() { return {this, nullptr}; }
    const_iterator begin() const { return {this, first_node_from(0)}; }
    const_iterator end() const { return {this, nullptr}; }

    iterator find(LOOKUP_KEY key) { return {this, find_node(key, bucket_of(key))}; }
    const_iterator find(LOOKUP_KEY key) const { return {this, find_node(key, bucket_of(key))}; }
    bool contains(LOOKUP_KEY key) const { return find(key) != end(); }

    /// The key's value; an absent key is first inserted with a value-initialised one.
    V& operator[](K const& key) {
        unsigned const bucket = bucket_of(key);
        NODE* node = find_node(key, bucket);
        if (!node) {
            m_buckets.resize(m_bucket_count);
            node = new NODE(key);
            link(node, bucket);
            resize(++m_size);
        }
        return node->m_entry.second;
    }

    /// Returns the iterator to the entry after it.
    iterator erase(const_iterator position) {
        NODE* const node = position.m_node;
        iterator const next = ++iterator(this, node);
        (node->m_prev ? node->m_prev->m_next : m_buckets[bucket_of(node->m_entry.first)]) = node->m_next;
        if (node->m_next)
            node->m_next->m_prev = node->m_prev;
        delete node;
        --m_size;
        return next;
    }

    /// Whether there was such a key.
    bool erase(LOOKUP_KEY key) {
        auto const position = find(key);
        if (position == end())
            return false;
        erase(position);
        return true;
    }

    /// Grows the table, if need be, for that many entries.
    void resize(unsigned entries) {
        unsigned const wanted = entries / 4 * 5;
        if (wanted <= m_bucket_count)
            return;
        m_bucket_count = vtl_hash_50_percent_increase_size(wanted);
        for (NODE* node : std::exchange(m_buckets, MEM_VECTOR<NODE*>(m_bucket_count))) {
            while (node) {
                NODE* const moving = std::exchange(node, node->m_next);
                link(moving, bucket_of(moving->m_entry.first));
            }
        }
    }

    /// The bucket count stays.
    void clear() {
        for (NODE*& head : m_buckets) {
            while (head)
                delete std::exchange(head, head->m_next);
        }
        m_size = 0;
    }

    friend PDB_SEGMENT& operator<<(VTL_HASH& table, PDB_SEGMENT& segment) {
        return pdb_transfer_map<K>(
            table, segment, [&](std::uint32_t count) { table.resize(count); },
            [&](K&& key) -> V& { return table[key]; });
    }

private:
    unsigned bucket_of(LOOKUP_KEY key) const { return OPS::hash(key) % m_bucket_count; }

    NODE* find_node(LOOKUP_KEY key, unsigned bucket) const {
        NODE* node = m_size == 0 ? nullptr : m_buckets[bucket];
        while (node && !OPS::equal(node->m_entry.first, key))
            node = node->m_next;
        return node;
    }

    NODE* first_node_from(unsigned bucket) const {
        for (; bucket < m_buckets.size(); ++bucket) {
            if (m_buckets[bucket])
                return m_buckets[bucket];
        }
        return nullptr;
    }

    void link(NODE* node, unsigned bucket) {
        node->m_prev = nullptr;
        node->m_next = std::exchange(m_buckets[bucket], node);
        if (node->m_next)
            node->m_next->m_prev = node;
    }

    unsigned m_bucket_count = DEFAULT_BUCKET_COUNT;
    unsigned m_size = 0;
    /// Empty until the first insertion, because most tables of most records stay empty.
    MEM_VECTOR<NODE*> m_buckets;
};
