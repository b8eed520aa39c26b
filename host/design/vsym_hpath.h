// A tree of named elements: the hierarchical paths of the block configuration model and of the
// configurations that mirror it.
//
// An element is made once for each name under its parent and keeps its address until the tree is destroyed,
// so callers hold element pointers as keys. Children keep the order in which they were first used.
#pragma once

#include "host/design/vsym.h"

#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

class HM_API VSYM_HPATH : public MEM_TRACKED<VSYM_HPATH> {
public:
    /// A root: no name and no parent.
    VSYM_HPATH() = default;
    ~VSYM_HPATH();

    VSYM_HPATH(VSYM_HPATH const&) = delete;
    VSYM_HPATH& operator=(VSYM_HPATH const&) = delete;

    /// The child of that name, made the first time; the same object on every later call. The tree keeps it.
    VSYM_HPATH* use_element(VSYM name);
    /// The child of that name, or null. Makes nothing.
    VSYM_HPATH* get_element(VSYM name) const;
    bool element_exists(VSYM name) const { return get_element(name) != nullptr; }

    VSYM get_name() const { return m_name; }
    VSYM_HPATH* get_parent() const { return m_parent; }

    /// The children in the order of their first use.
    std::span<VSYM_HPATH* const> children() const { return m_children; }

    /// The names from the outermost element down to this one, joined by `separator`. With `skip_root` the
    /// root's own name is left out, as every root of the models has none.
    std::string get_path(char const* separator = "/", bool skip_root = true) const;
    /// The names from below the root down to this one.
    std::vector<VSYM> get_names() const;

private:
    VSYM_HPATH(VSYM name, VSYM_HPATH* parent) : m_name(name), m_parent(parent) {}

    /// Up to this many children are found by a scan; an element with more indexes them by name.
    static constexpr std::size_t SCANNED_CHILDREN = 16;

    VSYM m_name;
    VSYM_HPATH* m_parent = nullptr;
    /// Owned; deleted with this element.
    std::vector<VSYM_HPATH*> m_children;
    /// Null while the element has no more than SCANNED_CHILDREN children: most elements of a model are
    /// leaves or have a few.
    std::unique_ptr<MEM_UNORDERED_MAP<VSYM, VSYM_HPATH*>> m_children_by_name;
};
