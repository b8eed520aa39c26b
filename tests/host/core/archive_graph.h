// A small family of persisted classes whose graph has every kind of pointer: null, shared, cyclic and
// polymorphic. The archive tests and the separate writer program both use it, so that a graph written by one
// process is read by another.
#pragma once

#include "h/pdb_stl_sys.h"

#include <memory>
#include <string>

namespace archive_graph {

class NODE;

class SHAPE : public PDB_VIRTUAL_OBJECT<SHAPE> {
public:
    virtual std::string describe() const = 0;

    std::string m_label;

protected:
    friend PDB_ACCESS;
    static void pdb_fields(PDB_FIELDS<SHAPE>& fields);
};

class CIRCLE final : public SHAPE {
public:
    std::string describe() const override;

    double m_radius = 0;

private:
    friend PDB_ACCESS;
    static void pdb_fields(PDB_FIELDS<CIRCLE>& fields);
};

/// Points back at a node, so that a cycle runs through a polymorphic object.
class POLYGON final : public SHAPE {
public:
    std::string describe() const override;

    MEM_VECTOR<int> m_coordinates;
    NODE* m_owner = nullptr;

private:
    friend PDB_ACCESS;
    static void pdb_fields(PDB_FIELDS<POLYGON>& fields);
};

class NODE : public PDB_OBJECT<NODE> {
public:
    int m_value = 0;
    NODE* m_next = nullptr;
    SHAPE* m_shape = nullptr;

private:
    friend PDB_ACCESS;
    static void pdb_fields(PDB_FIELDS<NODE>& fields);
};

/// Owns the nodes and shapes. Its first field reaches a node before the node's owner does.
class GRAPH : public PDB_OBJECT<GRAPH> {
public:
    NODE* m_entry = nullptr;
    MEM_VECTOR<std::unique_ptr<NODE>> m_nodes;
    MEM_VECTOR<std::unique_ptr<SHAPE>> m_shapes;
    SHAPE* m_missing = nullptr;

private:
    friend PDB_ACCESS;
    static void pdb_fields(PDB_FIELDS<GRAPH>& fields);
};

/// Four nodes in two cycles (0 and 1 lead to each other, 2 to itself), one without a successor; a circle that
/// nodes 0 and 2 share, a polygon that points back at node 1, and node 2 as the entry.
std::unique_ptr<GRAPH> make_small_graph();

/// `count` nodes, each leading to the one at half its position, and every tenth with a shape of its own. Its
/// archive is large. (Each node is first met through its owner: reading follows a chain of first mentions
/// by recursion, so a list of this length would be read ten thousand frames deep.)
std::unique_ptr<GRAPH> make_tree(int count);

/// The graph in words, by the positions of its objects: a pointer that leads to no owned object shows as "?".
std::string describe(GRAPH const& graph);

} // namespace archive_graph
