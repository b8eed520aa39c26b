// The red-black tree that holds one bucket of a string hash.
//
// A tree alone is an ordered map from strings to values. The hash that owns the trees also threads every
// node on one list in insertion order, so the node carries the two links of that list and the tree it
// lies in; the tree itself never touches them.
#pragma once

#include "host/core/mem_manager.h"
#include "host/core/msg.h"

#include <string>
#include <string_view>
#include <utility>

/// One entry: the key and its value.
template <class V>
struct GEN_STRING_PAIR {
    std::string m_key;
    V m_value{};
};

template <class V>
class GEN_STRING_RBTREE;

enum GEN_STRING_RBTREE_COLOUR : unsigned char { GEN_STRING_RBTREE_RED, GEN_STRING_RBTREE_BLACK };

template <class V>
struct GEN_STRING_RBTREE_NODE : MEM_TRACKED<GEN_STRING_RBTREE_NODE<V>> {
    GEN_STRING_PAIR<V> m_pair;
    GEN_STRING_RBTREE_NODE* m_parent = nullptr;
    GEN_STRING_RBTREE_NODE* m_left = nullptr;
    GEN_STRING_RBTREE_NODE* m_right = nullptr;
    /// The insertion list of the owning hash.
    GEN_STRING_RBTREE_NODE* m_prev = nullptr;
    GEN_STRING_RBTREE_NODE* m_next = nullptr;
    GEN_STRING_RBTREE<V>* m_tree = nullptr;
    GEN_STRING_RBTREE_COLOUR m_colour = GEN_STRING_RBTREE_BLACK;
};

/// Keys order as std::string compares them: by unsigned byte, a proper prefix first.
template <class V>
class GEN_STRING_RBTREE : public MEM_TRACKED<GEN_STRING_RBTREE<V>> {
public:
    using NODE = GEN_STRING_RBTREE_NODE<V>;

    GEN_STRING_RBTREE() {
        m_nil.m_parent = m_nil.m_left = m_nil.m_right = &m_nil;
        m_nil.m_tree = this;
        m_root = &m_nil;
    }
    GEN_STRING_RBTREE(GEN_STRING_RBTREE const&) = delete;
    GEN_STRING_RBTREE& operator=(GEN_STRING_RBTREE const&) = delete;
    ~GEN_STRING_RBTREE() { delete_tree(m_root); }

    /// The sentinel: black, carrying nothing. Every empty link of the tree points to it.
    NODE* nil() { return &m_nil; }
    NODE const* nil() const { return &m_nil; }
    NODE* root() const { return m_root; }
    unsigned size() const { return m_count; }

    /// A node that belongs to no tree yet; the caller hands it to rb_insert, which takes it over.
    NODE* create_node(std::string_view key, V value) {
        NODE* const node = new NODE;
        node->m_pair.m_key = key;
        node->m_pair.m_value = std::move(value);
        node->m_parent = node->m_left = node->m_right = nil();
        node->m_tree = this;
        return node;
    }

    /// The node of that key under `start`, or nil() when there is none.
    NODE* tree_search(NODE* start, std::string_view key) const {
        NODE* node = start;
        while (node != &m_nil) {
            int const order = std::string_view(node->m_pair.m_key).compare(key);
            if (order == 0)
                return node;
            node = order < 0 ? node->m_right : node->m_left;
        }
        return node;
    }

    /// Hangs the node into the tree and restores the red-black rules. The key must not be present.
    void rb_insert(NODE* node) {
        NODE* parent = nil();
        for (NODE* place = m_root; place != nil();) {
            parent = place;
            place = node->m_pair.m_key < place->m_pair.m_key ? place->m_left : place->m_right;
        }
        node->m_parent = parent;
        node->m_left = node->m_right = nil();
        node->m_tree = this;
        if (parent == nil())
            m_root = node;
        else if (node->m_pair.m_key < parent->m_pair.m_key)
            parent->m_left = node;
        else
            parent->m_right = node;
        ++m_count;
        node->m_colour = GEN_STRING_RBTREE_RED;
        repair_after_insert(node);
    }

    /// Deletes the node and everything under it, children first. The tree's root and count are the
    /// caller's to reset.
    void delete_tree(NODE* node) {
        if (node == nil())
            return;
        delete_tree(node->m_left);
        delete_tree(node->m_right);
        delete node;
    }

    /// Forgets every node without deleting it: the hash re-inserts them when it grows.
    void forget_nodes() {
        m_root = nil();
        m_count = 0;
    }

    /// Deletes every node.
    void clear() {
        delete_tree(m_root);
        forget_nodes();
    }

private:
    void repair_after_insert(NODE* node) {
        while (node != m_root && node->m_parent->m_colour == GEN_STRING_RBTREE_RED) {
            NODE* const parent = node->m_parent;
            NODE* const grandparent = parent->m_parent;
            bool const parent_is_left = parent == grandparent->m_left;
            NODE* const uncle = parent_is_left ? grandparent->m_right : grandparent->m_left;
            if (uncle->m_colour == GEN_STRING_RBTREE_RED) {
                parent->m_colour = uncle->m_colour = GEN_STRING_RBTREE_BLACK;
                grandparent->m_colour = GEN_STRING_RBTREE_RED;
                node = grandparent;
                continue;
            }
            if (parent_is_left && node == parent->m_right) {
                node = parent;
                left_rotate(node);
            } else if (!parent_is_left && node == parent->m_left) {
                node = parent;
                right_rotate(node);
            }
            node->m_parent->m_colour = GEN_STRING_RBTREE_BLACK;
            node->m_parent->m_parent->m_colour = GEN_STRING_RBTREE_RED;
            if (parent_is_left)
                right_rotate(node->m_parent->m_parent);
            else
                left_rotate(node->m_parent->m_parent);
        }
        m_root->m_colour = GEN_STRING_RBTREE_BLACK;
    }

    void left_rotate(NODE* x) {
        MSG_CHECK(x->m_right != this->nil());
        NODE* const y = x->m_right;
        x->m_right = y->m_left;
        if (y->m_left != nil())
            y->m_left->m_parent = x;
        replace_child(x, y);
        y->m_left = x;
        x->m_parent = y;
    }

    void right_rotate(NODE* x) {
        NODE* const y = x;
        MSG_CHECK(y->m_left != this->nil());
        NODE* const w = y->m_left;
        y->m_left = w->m_right;
        if (w->m_right != nil())
            w->m_right->m_parent = y;
        replace_child(y, w);
        w->m_right = y;
        y->m_parent = w;
    }

    /// Puts `replacement` where `node` hangs.
    void replace_child(NODE* node, NODE* replacement) {
        NODE* const parent = node->m_parent;
        replacement->m_parent = parent;
        if (parent == nil())
            m_root = replacement;
        else if (node == parent->m_left)
            parent->m_left = replacement;
        else
            parent->m_right = replacement;
    }

    NODE m_nil;
    NODE* m_root;
    unsigned m_count = 0;
};
