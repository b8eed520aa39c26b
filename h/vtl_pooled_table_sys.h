#pragma once

#include "h/vtl_ops_sys.h"
#include "host/core/mem_containers.h"
#include "host/core/vtl_hash_sizes.h"
#include "host/core/vtl_mem_pool.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <utility>

template <class ENTRY>
struct VTL_HASH_SET_LITE_NODE {
    ENTRY m_entry;
    VTL_HASH_SET_LITE_NODE* m_next;
};

/// What VTL_HASH_SET_LITE and VTL_HASH_LITE share: a chained hash table whose nodes come from a pool and are
/// recycled, and that allocates nothing until the first insertion.
///
/// ENTRY is `K const` for a set and a pair of key and value for a map. Entries never move.
template <class K, class ENTRY, class OPS>
class VTL_POOLED_TABLE {
protected:
    using NODE = VTL_HASH_SET_LITE_NODE<ENTRY>;
    using LOOKUP_KEY = typename VTL_LOOKUP<K, OPS>::type;

    template <class VIEWED>
    class ITERATOR {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = std::remove_const_t<ENTRY>;
        using difference_type = std::ptrdiff_t;
        using pointer = VIEWED*;
        using reference = VIEWED&;

        ITERATOR() = default;
        ITERATOR(VTL_POOLED_TABLE const* table, NODE* node) : m_table(table), m_node(node) {}
        operator ITERATOR<ENTRY const>() const requires(!std::is_const_v<VIEWED>) {
            return {m_table, m_node};
        }

        VIEWED& operator*() const { return m_node->m_entry; }
        VIEWED* operator->() const { return &m_node->m_entry; }
        bool operator==(ITERATOR const& other) const { return m_node == other.m_node; }

        ITERATOR& operator++() {
            m_node = m_node->m_next ? m_node->m_next
                                    : m_table->first_node_from(m_table->bucket_of(key_of(m_node)) + 1);
            return *this;
        }
        ITERATOR operator++(int) { return std::exchange(*this, ++ITERATOR(*this)); }

    private:
        VTL_POOLED_TABLE const* m_table = nullptr;
        NODE* m_node = nullptr;
    };

public:
    using value_type = std::remove_const_t<ENTRY>;
    using iterator = ITERATOR<ENTRY>;
    using const_iterator = ITERATOR<ENTRY const>;

    VTL_POOLED_TABLE() { set_bucket_count(first_bucket_count()); }
    VTL_POOLED_TABLE(VTL_POOLED_TABLE const& other) {
        set_bucket_count(other.m_bucket_count);
        for (ENTRY const& entry : other)
            find_or_insert(key_of(entry), [&]() -> ENTRY const& { return entry; });
    }
    VTL_POOLED_TABLE(VTL_POOLED_TABLE&& other) noexcept : VTL_POOLED_TABLE() { swap(other); }
    ~VTL_POOLED_TABLE() { destroy_entries(false); }

    VTL_POOLED_TABLE& operator=(VTL_POOLED_TABLE other) noexcept {
        swap(other);
        return *this;
    }

    void swap(VTL_POOLED_TABLE& other) noexcept {
        std::swap(m_size, other.m_size);
        std::swap(m_bucket_count, other.m_bucket_count);
        std::swap(m_resize_threshold, other.m_resize_threshold);
        std::swap(m_buckets, other.m_buckets);
        std::swap(m_free_list, other.m_free_list);
        std::swap(m_pool, other.m_pool);
    }

    unsigned size() const { return m_size; }
    bool empty() const { return m_size == 0; }

    unsigned bucket_count() const { return m_bucket_count; }
    /// The table grows when an insertion takes it past this many entries.
    unsigned resize_threshold() const { return m_resize_threshold; }
    unsigned bucket_size(unsigned bucket) const {
        unsigned length = 0;
        for (NODE const* node = m_buckets.empty() ? nullptr : m_buckets[bucket]; node; node = node->m_next)
            ++length;
        return length;
    }

    iterator begin() { return {this, first_node_from(0)}; }
    iterator end() { return {this, nullptr}; }
    const_iterator begin() const { return {this, first_node_from(0)}; }
    const_iterator end() const { return {this, nullptr}; }

    iterator find(LOOKUP_KEY key) { return {this, find_node(key)}; }
    const_iterator find(LOOKUP_KEY key) const { return {this, find_node(key)}; }
    bool contains(LOOKUP_KEY key) const { return find_node(key) != nullptr; }

    /// Whether there was such a key.
    bool erase(LOOKUP_KEY key) {
        if (empty())
            return false;
        for (NODE** link = &m_buckets[bucket_of(key)]; *link; link = &(*link)->m_next) {
            if (OPS::equal(key_of(*link), key)) {
                recycle(std::exchange(*link, (*link)->m_next));
                --m_size;
                return true;
            }
        }
        return false;
    }

    /// Rehashes into that many buckets; 0 asks for the next larger count.
    void resize_set(unsigned bucket_count) {
        set_bucket_count(bucket_count ? bucket_count
                                      : vtl_hash_lite_50_percent_increase_size(m_bucket_count));
        if (m_buckets.empty())
            return;
        for (NODE* node : std::exchange(m_buckets, MEM_VECTOR<NODE*>(m_bucket_count))) {
            while (node) {
                NODE* const moving = std::exchange(node, node->m_next);
                moving->m_next = std::exchange(m_buckets[bucket_of(key_of(moving))], moving);
            }
        }
    }

    /// Makes room for that many entries at once.
    void reserve(unsigned entries) {
        if (entries > m_resize_threshold)
            resize_set(bucket_count_for(entries));
    }

    void create_node_pool() {
        constexpr VTL_MEM_POOL_SETUP_TABLE setup{4, 256, 4096, 4, 3};
        if (!m_pool)
            m_pool = std::make_unique<VTL_MEM_POOL>(setup, mem_this_module());
    }

    /// With both flags false the table is as new; with both true, filling it again allocates nothing.
    void clear(bool keep_buckets = false, bool keep_pool = false) {
        destroy_entries(keep_pool);
        m_size = 0;
        if (!keep_pool) {
            m_free_list = nullptr;
            m_pool.reset();
        }
        if (keep_buckets) {
            std::ranges::fill(m_buckets, nullptr);
        } else if (!m_buckets.empty()) {
            m_buckets = MEM_VECTOR<NODE*>();
            set_bucket_count(first_bucket_count());
        }
        if (m_pool || !m_buckets.empty())
            allocate();
    }

protected:
    /// The entry of `key`, which is built from `make_entry()` if it is absent, and whether it was.
    template <class MAKE_ENTRY>
    std::pair<iterator, bool> find_or_insert(K const& key, MAKE_ENTRY make_entry) {
        if (!m_pool || m_buckets.empty())
            allocate();
        NODE*& head = m_buckets[bucket_of(key)];
        if (NODE* const present = find_in_chain(head, key))
            return {{this, present}, false};

        void* const place = m_free_list ? std::exchange(m_free_list, m_free_list->m_next)
                                        : m_pool->allocate(sizeof(NODE), alignof(NODE));
        NODE* const node = head = ::new (place) NODE{make_entry(), head};
        if (++m_size > m_resize_threshold)
            resize_set(0);
        return {{this, node}, true};
    }

private:
    struct FREE_NODE {
        FREE_NODE* m_next;
    };

    static K const& key_of(ENTRY const& entry) {
        if constexpr (std::is_same_v<ENTRY, K const>)
            return entry;
        else
            return entry.first;
    }
    static K const& key_of(NODE* node) { return key_of(node->m_entry); }

    static unsigned bucket_count_for(unsigned entries) {
        auto const [numerator, denominator] = vtl_hash_load_factor_to_resize;
        return vtl_hash_lite_get_next_prime(
            static_cast<unsigned>((std::uint64_t{entries} * denominator + numerator - 1) / numerator));
    }

    static unsigned first_bucket_count() {
        constexpr unsigned entries_before_first_growth = 48;
        static unsigned const count = bucket_count_for(entries_before_first_growth);
        return count;
    }

    static NODE* find_in_chain(NODE* node, LOOKUP_KEY key) {
        while (node && !OPS::equal(key_of(node), key))
            node = node->m_next;
        return node;
    }

    void set_bucket_count(unsigned count) {
        auto const [numerator, denominator] = vtl_hash_load_factor_to_resize;
        m_bucket_count = count;
        m_resize_threshold = static_cast<unsigned>(std::uint64_t{count} * numerator / denominator);
    }

    void allocate() {
        m_buckets.resize(m_bucket_count);
        create_node_pool();
    }

    unsigned bucket_of(LOOKUP_KEY key) const { return OPS::hash(key) % m_bucket_count; }

    NODE* find_node(LOOKUP_KEY key) const {
        return empty() ? nullptr : find_in_chain(m_buckets[bucket_of(key)], key);
    }

    NODE* first_node_from(unsigned bucket) const {
        for (; bucket < m_buckets.size(); ++bucket) {
            if (m_buckets[bucket])
                return m_buckets[bucket];
        }
        return nullptr;
    }

    void recycle(NODE* node) {
        node->~NODE();
        m_free_list = ::new (static_cast<void*>(node)) FREE_NODE{m_free_list};
    }

    void destroy_entries(bool nodes_are_reused) {
        if (!nodes_are_reused && std::is_trivially_destructible_v<ENTRY>)
            return;
        for (NODE* node : m_buckets) {
            while (node)
                recycle(std::exchange(node, node->m_next));
        }
    }

    unsigned m_size = 0;
    unsigned m_bucket_count = 0;
    unsigned m_resize_threshold = 0;
    MEM_VECTOR<NODE*> m_buckets;
    FREE_NODE* m_free_list = nullptr;
    std::unique_ptr<VTL_MEM_POOL> m_pool;
};
