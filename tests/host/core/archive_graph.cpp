/*
 * Builds the object graphs that the archive tests store, and turns a graph into text so that two
 * can be compared without regard to addresses. The pdb_fields functions list what is stored of
 * each class, in order. GRAPH owns the nodes and shapes through unique pointers; the pointers
 * between them are plain, and describe() gives them as positions in the owning lists.
 */
#include "tests/host/core/archive_graph.h"

#include <fmt/format.h>

#include <algorithm>

namespace archive_graph {

void SHAPE::pdb_fields(PDB_FIELDS<SHAPE>& fields) {
    fields.seed(0x51a9e001);
    PDB_FIELD(m_label);
}

// The base's label is listed before the radius. The order of these calls is part of the layout,
// and the seed starts the layout hash, so changing either makes stored files unreadable.
void CIRCLE::pdb_fields(PDB_FIELDS<CIRCLE>& fields) {
    fields.seed(0x51a9e002);
    fields.base<SHAPE>();
    PDB_FIELD(m_radius);
}

void POLYGON::pdb_fields(PDB_FIELDS<POLYGON>& fields) {
    fields.seed(0x51a9e003);
    fields.base<SHAPE>();
    PDB_FIELD(m_coordinates);
    PDB_FIELD(m_owner);
}

void NODE::pdb_fields(PDB_FIELDS<NODE>& fields) {
    fields.seed(0x51a9e004);
    PDB_FIELD(m_value);
    PDB_FIELD(m_next);
    PDB_FIELD(m_shape);
}

void GRAPH::pdb_fields(PDB_FIELDS<GRAPH>& fields) {
    fields.seed(0x51a9e005);
    PDB_FIELD(m_entry);
    PDB_FIELD(m_nodes);
    PDB_FIELD(m_shapes);
    PDB_FIELD(m_missing);
}

namespace {

// The comma expression exists to run the registration during static initialisation, before main()
// reads or writes an archive.
[[maybe_unused]] bool const s_registered =
    (pdb_register_classes<SHAPE, CIRCLE, POLYGON, NODE, GRAPH>(), true);

template <class T, class OWNERS>
std::string position_of(T const* object, OWNERS const& owners) {
    if (!object)
        return "null";
    // A linear search by address, so describe() takes quadratic time in the size of the graph.
    auto const found = std::ranges::find(owners, object, [](auto const& owner) { return owner.get(); });
    return found == owners.end() ? "?" : std::to_string(found - owners.begin());
}

} // namespace

std::string CIRCLE::describe() const {
    return fmt::format("circle {} r={}", m_label, m_radius);
}

std::string POLYGON::describe() const {
    return fmt::format("polygon {} [{}]", m_label, fmt::join(m_coordinates, " "));
}

std::unique_ptr<GRAPH> make_small_graph() {
    auto graph = std::make_unique<GRAPH>();
    for (int value : {10, 20, 30, 40}) {
        graph->m_nodes.push_back(std::make_unique<NODE>());
        graph->m_nodes.back()->m_value = value;
    }
    auto& nodes = graph->m_nodes;

    auto circle = std::make_unique<CIRCLE>();
    circle->m_label = "sun";
    circle->m_radius = 1.5;
    auto polygon = std::make_unique<POLYGON>();
    polygon->m_label = "sail";
    polygon->m_coordinates = {0, 0, 4, 0, 0, 3};
    polygon->m_owner = nodes[1].get();

    nodes[0]->m_next = nodes[1].get();
    nodes[1]->m_next = nodes[0].get();
    nodes[2]->m_next = nodes[2].get();
    nodes[0]->m_shape = circle.get();
    nodes[1]->m_shape = polygon.get();
    nodes[2]->m_shape = circle.get();
    graph->m_entry = nodes[2].get();
    // Moving the unique pointer leaves the circle at its address, so the plain pointers taken
    // above stay valid. They had to be taken before the move, which empties the local pointer.
    graph->m_shapes.push_back(std::move(circle));
    graph->m_shapes.push_back(std::move(polygon));
    return graph;
}

// The count must be at least 1, since the first node becomes the entry. Shape k belongs to node 10
// * k, so node 30 has shape 3.
std::unique_ptr<GRAPH> make_tree(int count) {
    auto graph = std::make_unique<GRAPH>();
    for (int i = 0; i < count; ++i) {
        graph->m_nodes.push_back(std::make_unique<NODE>());
        graph->m_nodes.back()->m_value = i;
        if (i % 10 == 0) {
            auto circle = std::make_unique<CIRCLE>();
            circle->m_label = "ring circle " + std::to_string(i);
            circle->m_radius = i;
            graph->m_nodes.back()->m_shape = circle.get();
            graph->m_shapes.push_back(std::move(circle));
        }
    }
    // Node 7 leads to node 3 and node 0 to itself, so a node never leads to a later one.
    for (int i = 0; i < count; ++i)
        graph->m_nodes[i]->m_next = graph->m_nodes[i / 2].get();
    graph->m_entry = graph->m_nodes.front().get();
    return graph;
}

std::string describe(GRAPH const& graph) {
    std::string text = fmt::format("entry={} missing={}", position_of(graph.m_entry, graph.m_nodes),
                                   position_of(graph.m_missing, graph.m_shapes));
    for (auto const& node : graph.m_nodes) {
        text +=
            fmt::format("; node {} next={} shape={}", node->m_value, position_of(node->m_next, graph.m_nodes),
                        position_of(node->m_shape, graph.m_shapes));
    }
    for (auto const& shape : graph.m_shapes) {
        text += "; " + shape->describe();
        // The owner is added here because POLYGON::describe() has no graph in which to look up the
        // position.
        if (auto const* polygon = dynamic_cast<POLYGON const*>(shape.get()))
            text += " owner=" + position_of(polygon->m_owner, graph.m_nodes);
    }
    return text;
}

} // namespace archive_graph
