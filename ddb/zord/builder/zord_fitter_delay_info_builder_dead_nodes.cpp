// Dead nodes: before the connection lookup table records any fanin or fanout, the nodes from which no live
// route continues and the nodes that nothing drives are marked not valid, so that the choices of the table
// prefer live nodes.
//
// Takes: the fresh table (every entry valid), the wire types and the routing graph. Leaves: the validity of
// the dead nodes and m_num_dead_nodes, one count per element index.

#include "ddb/zord/builder/zord_fdi_element_types.h"
#include "ddb/zord/builder/zord_fitter_delay_info_builder.h"
#include "ddb/zord/builder/zord_fitter_delay_info_builder_non_redundant_fanouts.h"
#include "host/die/zord_die_info.h"

#include <algorithm>
#include <cstdio>
#include <memory>

using namespace zord_fdi;

namespace {

constexpr int WIRE_TYPE_NONE = 0;

/// Base families whose dies have dead nodes worth eliminating.
constexpr int s_families_with_dead_nodes[] = {6, 14, 42, 44, 48, 50, 51};

} // namespace

void ZORD_FITTER_DELAY_INFO_BUILDER::eliminate_dead_nodes() {
    m_num_dead_nodes.assign(static_cast<std::size_t>(m_num_cached_dev_elements), 0);
    if (std::find(std::begin(s_families_with_dead_nodes), std::end(s_families_with_dead_nodes),
                  static_cast<int>(m_base_family_enum)) == std::end(s_families_with_dead_nodes))
        return;
    ZORD_CHECK(!m_connection_lookup.empty());
    ZORD_CHECK(m_element_info.size() != 0);
    ZORD_CHECK(m_dev_elem_to_elem_idx_map.size() != 0);
    zord_fdi_msg_debug("eliminating dead nodes from the connection lookup table with no fanouts\n");

    auto const wire_type_of = [this](DEV_ELEMENT_ENUM type) {
        return static_cast<std::size_t>(type) < m_wire_type.size()
                   ? m_wire_type[static_cast<std::size_t>(type)]
                   : WIRE_TYPE_NONE;
    };
    MEM_VECTOR<MEM_VECTOR<NODE_TRAVERSAL_INFO>> traversal(m_element_info.size());
    for (std::size_t index = 0; index < m_element_info.size(); ++index)
        traversal[index].resize(m_connection_lookup[index].size());
    /// The traversal record of a node; null when its type has no element index, and so no record.
    auto const record_of = [&](unsigned gid) -> NODE_TRAVERSAL_INFO* {
        DEV_ELEMENT_ENUM const type = get_re_node_type(gid);
        int const index = get_element_index(type);
        if (index == OPEN)
            return nullptr;
        auto const node = static_cast<std::size_t>(
            get_route_record(gid) -
            (*m_vector_route_element_list_info_ptr)[static_cast<std::size_t>(type)].first);
        MEM_VECTOR<NODE_TRAVERSAL_INFO>& records = traversal[static_cast<std::size_t>(index)];
        return node < records.size() ? &records[node] : nullptr;
    };

    for (int iteration = 1;; ++iteration) {
        zord_fdi_msg_debug("executing iteration %d", iteration);
        int found = 0;
        for (std::size_t index = 0; index < m_element_info.size(); ++index) {
            DEV_ELEMENT_ENUM const type = m_element_info[index].m_re_type;
            if (wire_type_of(type) == WIRE_TYPE_NONE)
                continue;
            for (std::size_t node = 0; node < traversal[index].size(); ++node) {
                NODE_TRAVERSAL_INFO& record = traversal[index][node];
                if (record.visited)
                    continue;
                unsigned const gid = get_node_gid(type, static_cast<int>(node));
                ZORD_ROUTE_ELEMENT const* const route_element = get_route_element(gid);
                ZORD_CHECK(route_element != NULL);
                bool dead_eligible = true;
                bool all_fanouts_visited = true;
                for (unsigned const fanout : zord_fdi_non_redundant_fanouts(*route_element)) {
                    if (wire_type_of(get_re_node_type(fanout)) == WIRE_TYPE_NONE)
                        continue;
                    // A fanout of a type that is not sampled has no record and no entry: it is no live
                    // continuation, and nothing here can be said of it.
                    NODE_TRAVERSAL_INFO* const fanout_record = record_of(fanout);
                    if (!fanout_record)
                        continue;
                    ++fanout_record->num_fanins;
                    if (is_element_valid_for_sampling(fanout) && !is_dead_loop(gid, fanout))
                        dead_eligible = false;
                    if (!fanout_record->visited)
                        all_fanouts_visited = false;
                }
                if (dead_eligible) {
                    if (!m_is_route_sink.get_value(type)) {
                        find_connection_lookup_entry(gid)->valid = false;
                        ++m_num_dead_nodes[index];
                        ++found;
                    }
                    record.visited = true;
                }
                if (all_fanouts_visited)
                    record.visited = true;
            }
        }
        zord_fdi_msg_debug("number of dead nodes found = %d", found);
        if (found == 0)
            break;
    }

    zord_fdi_msg_debug("eliminating dead nodes from the connection lookup table with no fanins\n");
    int total = 0;
    for (std::size_t index = 0; index < m_element_info.size(); ++index) {
        DEV_ELEMENT_ENUM const type = m_element_info[index].m_re_type;
        if (m_is_route_src.get_value(type))
            continue;
        for (std::size_t node = 0; node < traversal[index].size(); ++node) {
            connection_lookup& entry = m_connection_lookup[index][node];
            // A node that the fanout pass made dead is counted there already.
            if (traversal[index][node].num_fanins != 0 || !entry.valid)
                continue;
            entry.valid = false;
            ++m_num_dead_nodes[index];
            ++total;
        }
    }
    zord_fdi_msg_debug("number of dead nodes found = %d", total);
}

bool ZORD_FITTER_DELAY_INFO_BUILDER::is_dead_loop(unsigned int from_gid, unsigned int to_gid) const {
    if (get_re_node_type(to_gid) != LOOP_BACK)
        return false;
    ZORD_ROUTE_ELEMENT const* const route_element = get_route_element(to_gid);
    ZORD_CHECK(route_element != NULL);
    ZORD_FDI_NON_REDUNDANT_FANOUTS const fanouts = zord_fdi_non_redundant_fanouts(*route_element);
    return fanouts.size() == 1 && fanouts.front() == from_gid;
}

void ZORD_FITTER_DELAY_INFO_BUILDER::print_dead_node_stats() const {
    if (m_element_info.empty())
        return;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(
        std::fopen((m_file_prefix + "_dead_node_stats.txt").c_str(), "w"), &std::fclose);
    if (!file)
        return;
    for (std::size_t index = 0; index < m_element_info.size(); ++index) {
        ELEMENT_INFO const& info = m_element_info[index];
        int const dead = index < m_num_dead_nodes.size() ? m_num_dead_nodes[index] : 0;
        int const nodes = info.m_num_nodes;
        int const percent = nodes > 0 ? static_cast<int>(dead * 100.0 / nodes) : 0;
        std::fprintf(file.get(), "%s = %d/%d (%d%%)\n", get_re_name_string(info.m_re_type).c_str(), dead,
                     nodes, percent);
    }
}
