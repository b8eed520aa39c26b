// The switch answer of every edge of the die, worked out when the query tables are loaded: each node's edges
// lie in one run, and a switch query between the two nodes of an edge reads its answer there. With refined
// destination classes the same pass finds the driver type through which each edge between two wires enters
// its load, which the table of driver types keeps for the lookups.

#include "ddb/zord/model/zord_fitter_delay_info_body.h"
#include "host/die/zord_die_info.h"
#include "host/die/zord_route_info.h"
#include "host/die/zord_route_timing_info.h"

#include <algorithm>
#include <array>

namespace {

/// The switch types through which the real edges between two wires enter their loads: where edge j of a
/// wire enters its load, a wire, through driver input d > 0, the load's switch type of input d, as the load's
/// timing node gives it (the invalid type past its last input). A wire is a node of a type with wire classes;
/// a wire without timing data has a node of zeros, with no driver inputs and every edge at input 0.
class ENTERING_DRIVERS {
public:
    using NODE_ENTRY = ZORD_FITTER_DELAY_INFO_BODY::NODE_ENTRY;

    ENTERING_DRIVERS(ZORD_ROUTE_INFO const& route, ZORD_ROUTE_TIMING_INFO const& timing,
                     MEM_VECTOR<NODE_ENTRY> const& entries,
                     MEM_VECTOR<MEM_VECTOR<short> const*> const& wire_class_ptrs)
        : m_route(route), m_timing(timing), m_wire_drivers(entries.size()) {
        // The driver types of every wire, copied flat in node order: an edge then reads its load's type from
        // two compact arrays, where through the load's timing node it would wait on three scattered reads.
        for (std::size_t index = 0; index < entries.size(); ++index) {
            if (!wire_class_ptrs[entries[index].type])
                continue;
            ZORD_ROUTE_TIMING_NODE const node = timing.get_timing_node(gid_of(index));
            int const count = node.get_num_drivers();
            m_wire_drivers[index] = {static_cast<std::uint32_t>(m_driver_types.size()),
                                     static_cast<std::uint32_t>(count), true};
            for (int idriver = 0; idriver < count; ++idriver)
                m_driver_types.push_back(node.get_driver_type(idriver));
        }
    }

    /// Calls `found(fanout, switch type)` for each real edge of the node at that node value, a wire, that
    /// enters a wire through a driver input, in edge order.
    template <class FOUND>
    void of_wire(ZORD_ROUTE_ELEMENT const& node, std::size_t index, FOUND found) const {
        if (!m_wire_drivers[index].wire)
            return;
        ZORD_ROUTE_TIMING_NODE const timing_node = m_timing.get_timing_node(gid_of(index));
        int const real_edges = node.get_first_purely_redundant_edge();
        // The loads lie anywhere in the die: ask for all their driver records before the first is read.
        for (int edge = 0; edge < real_edges; ++edge) {
            std::size_t const load = (node.get_fanout_incl_purely_redundant_edges(edge) &
                                      ~ZORD_DIE_INFO_BODY::ZORD_ROUTE_INFO_ELEMENT_MASK);
            if (load < m_wire_drivers.size())
                __builtin_prefetch(&m_wire_drivers[load]);
        }
        // Then, a few edges at a time, where each driver type lies, asked for before the first is read: each
        // depends on its load's record, and read one after the other they would wait in turn.
        struct ENTERING {
            unsigned fanout;
            DEV_ROUTING_SWITCH_ENUM const* driver_type;
        };
        std::array<ENTERING, s_edges_at_a_time> entering;
        for (int first = 0; first < real_edges; first += static_cast<int>(s_edges_at_a_time)) {
            int const last = std::min(real_edges, first + static_cast<int>(s_edges_at_a_time));
            std::size_t count = 0;
            for (int edge = first; edge < last; ++edge) {
                unsigned const fanout = node.get_fanout_incl_purely_redundant_edges(edge);
                int const idriver = timing_node.get_load_idriver(edge);
                if (idriver <= 0)
                    continue;
                // Only a load that is a wire counts here; any other is left out.
                std::size_t const load = (fanout & ~ZORD_DIE_INFO_BODY::ZORD_ROUTE_INFO_ELEMENT_MASK);
                ZORD_CHECK_MSG(load < m_wire_drivers.size(), "re != NULL");
                WIRE_DRIVERS const drivers = m_wire_drivers[load];
                if (!drivers.wire)
                    continue;
                DEV_ROUTING_SWITCH_ENUM const* const driver_type =
                    static_cast<std::uint32_t>(idriver) < drivers.count
                        ? &m_driver_types[drivers.first + static_cast<std::uint32_t>(idriver)]
                        : nullptr;
                if (driver_type)
                    __builtin_prefetch(driver_type);
                entering[count++] = {fanout, driver_type};
            }
            for (std::size_t each = 0; each < count; ++each)
                found(entering[each].fanout,
                      entering[each].driver_type ? *entering[each].driver_type : DEV_ROUTING_SWITCH_INVALID);
        }
    }

private:
    static constexpr std::size_t s_edges_at_a_time = 16;

    unsigned gid_of(std::size_t index) const {
        return m_route.get_global_id(ZORD_GRAPH_TYPE_ROUTING, static_cast<unsigned>(index));
    }

    struct WIRE_DRIVERS {
        std::uint32_t first = 0;
        std::uint32_t count = 0;
        bool wire = false;
    };
    ZORD_ROUTE_INFO const& m_route;
    ZORD_ROUTE_TIMING_INFO const& m_timing;
    MEM_VECTOR<WIRE_DRIVERS> m_wire_drivers;
    MEM_VECTOR<DEV_ROUTING_SWITCH_ENUM> m_driver_types;
};

using DRIVEN_EDGES = MEM_VECTOR<std::pair<ZORD_GID_PAIR, DEV_ROUTING_SWITCH_ENUM>>;

/// Each edge gathered first, so that the table is sized for the edges that it takes, never grows while it is
/// filled and is written in the order of its slots; the last of two edges between the same nodes decides.
void insert_driven_edges(
    DRIVEN_EDGES const& driven,
    ZORD_FLAT_HASH_MAP<ZORD_GID_PAIR, DEV_ROUTING_SWITCH_ENUM, ZORD_FITTER_DELAY_INT_PAIR_HASHER>& table) {
    table.insert_or_assign_all(driven);
}

} // namespace

void ZORD_FITTER_DELAY_INFO_BODY::build_driver_type_table() {
    MEM_VECTOR<ZORD_ROUTE_ELEMENT> const& nodes = *m_query_data.vec_of_route_elements_ptr;
    MEM_VECTOR<NODE_ENTRY> const& entries = m_query_data.vec_of_node_entries;
    ENTERING_DRIVERS const drivers(*m_query_data.route_info, *m_query_data.route_timing_info, entries,
                                   m_query_data.vec_of_wire_class_id_ptrs);
    DRIVEN_EDGES driven;
    for (std::size_t index = 0; index < entries.size(); ++index) {
        unsigned const gid =
            m_query_data.route_info->get_global_id(ZORD_GRAPH_TYPE_ROUTING, static_cast<unsigned>(index));
        drivers.of_wire(nodes[index], index, [&](unsigned fanout, DEV_ROUTING_SWITCH_ENUM driver_type) {
            driven.emplace_back(ZORD_GID_PAIR(gid, fanout), driver_type);
        });
    }
    insert_driven_edges(driven, m_query_data.gid_pair_to_driver_type_map);
}

namespace {

struct WCID_SWITCH_PAIR_HASHER {
    std::uint32_t operator()(ZORD_WCID_SWITCH_PAIR const& pair) const {
        return static_cast<std::uint32_t>(static_cast<std::uint16_t>(pair.first)) * 0x9E3779B1u ^
               static_cast<std::uint32_t>(pair.second);
    }
};

/// How many edges ahead the walk that works out the answers asks for a load's node entry.
constexpr std::uint32_t s_load_look_ahead = 16;

/// The final ids of a switch in both settings, as one word, to find equal answers by.
std::uint64_t bits_of(ZORD_DELAY_ID_PAIR const (&ids)[CDB_PWR_TILE_SETTING_MAX]) {
    std::uint64_t bits = 0;
    for (ZORD_DELAY_ID_PAIR const& setting : ids)
        bits = bits << 32 | std::uint32_t{static_cast<std::uint16_t>(setting.rise_delay_id)} << 16 |
               static_cast<std::uint16_t>(setting.fall_delay_id);
    return bits;
}

} // namespace

void ZORD_FITTER_DELAY_INFO_BODY::lay_out_fanout_runs() {
    DELAY_QUERY_DATA& data = m_query_data;
    MEM_VECTOR<ZORD_ROUTE_ELEMENT> const& nodes = *data.vec_of_route_elements_ptr;
    std::size_t const num_nodes = data.vec_of_node_entries.size();
    std::size_t num_edges = 0;
    for (ZORD_ROUTE_ELEMENT const& node : nodes)
        num_edges += static_cast<std::size_t>(node.get_num_edges());
    ZORD_CHECK(num_edges < UINT32_MAX);
    data.vec_of_fanout_runs.resize(nodes.size() + 1);
    data.vec_of_fanout_switches.resize(num_edges);
    std::uint32_t edge = 0;
    for (std::size_t index = 0; index < nodes.size(); ++index) {
        data.vec_of_fanout_runs[index] = edge;
        for (int fanout_edge = 0; fanout_edge < nodes[index].get_num_edges(); ++fanout_edge) {
            unsigned const fanout = nodes[index].get_fanout_incl_purely_redundant_edges(fanout_edge);
            // A load that the die lacks is no edge: the long way refuses it.
            if ((fanout & ~ZORD_DIE_INFO_BODY::ZORD_ROUTE_INFO_ELEMENT_MASK) < num_nodes)
                data.vec_of_fanout_switches[edge++].to_gid = fanout;
        }
    }
    data.vec_of_fanout_runs[nodes.size()] = edge;
    data.vec_of_fanout_switches.resize(edge);
}

void ZORD_FITTER_DELAY_INFO_BODY::build_fanout_switch_table() {
    DELAY_QUERY_DATA& data = m_query_data;
    MEM_VECTOR<ZORD_ROUTE_ELEMENT> const& nodes = *data.vec_of_route_elements_ptr;
    MEM_VECTOR<NODE_ENTRY> const& entries = data.vec_of_node_entries;
    // Only a refinement asks through which driver an edge enters its load; the same pass then records it for
    // the long way as well.
    std::optional<ENTERING_DRIVERS> drivers;
    ZORD_FLAT_HASH_MAP<ZORD_WCID_SWITCH_PAIR, short, WCID_SWITCH_PAIR_HASHER> refinements;
    if (!m_refined_dest_wire_class_id_map.empty()) {
        drivers.emplace(*data.route_info, *data.route_timing_info, entries, data.vec_of_wire_class_id_ptrs);
        refinements.reserve(m_refined_dest_wire_class_id_map.size());
        for (auto const& [pair, refined] : m_refined_dest_wire_class_id_map)
            refinements.insert_or_assign(pair, refined);
    }
    DRIVEN_EDGES driven;
    MEM_VECTOR<std::pair<unsigned, DEV_ROUTING_SWITCH_ENUM>> node_drivers;

    // Equal answers share their entry: there are as many as distinct final ids, a few thousand at most.
    MEM_VECTOR<FANOUT_SWITCH_ANSWER>& answers = data.vec_of_fanout_switch_answers;
    ZORD_FLAT_HASH_MAP<std::uint64_t, std::uint32_t, std::hash<std::uint64_t>> slots[2];
    int const num_switch_delays = static_cast<int>(m_switch_delay_lookup.size());
    auto const answer_slot = [&](ZORD_DELAY_ID_PAIR const(&ids)[CDB_PWR_TILE_SETTING_MAX], bool lumped) {
        std::uint64_t const bits = bits_of(ids);
        if (std::uint32_t const* const slot = slots[lumped].find(bits))
            return *slot;
        FANOUT_SWITCH_ANSWER answer;
        answer.is_front_delay_lumped = lumped;
        for (int setting = 0; setting < CDB_PWR_TILE_SETTING_MAX; ++setting) {
            ZORD_DELAY_ID_PAIR const& each = ids[setting];
            answer.delay[setting] = ZORD_DELAY(0.0f, 0.0f);
            if (!each.is_legal())
                continue;
            if (each.rise_delay_id >= 0 && each.rise_delay_id < num_switch_delays &&
                each.fall_delay_id >= 0 && each.fall_delay_id < num_switch_delays)
                answer.delay[setting] = switch_delay_of(each);
            else
                answer.asks_the_long_way = true;
        }
        auto const slot = static_cast<std::uint32_t>(answers.size());
        slots[lumped].insert_or_assign(bits, slot);
        answers.push_back(answer);
        return slot;
    };
    ZORD_DELAY_ID_PAIR const unset[CDB_PWR_TILE_SETTING_MAX] = {};
    std::uint32_t const zero_slot = answer_slot(unset, false);
    FANOUT_SWITCH_ANSWER refused;
    refused.asks_the_long_way = true;
    auto const refused_slot = static_cast<std::uint32_t>(answers.size());
    answers.push_back(refused);
    // [type pair entry]: the slot of what the type pair answers alone, made when first asked.
    MEM_VECTOR<std::uint32_t> pair_slots(data.vec_of_type_pair_entries.size(), UINT32_MAX);
    auto const answer_of = [&](ZORD_MULTI_DELAY_ID_PAIR const* finer, TYPE_PAIR_ENTRY const& pair) {
        ZORD_DELAY_ID_PAIR const ids[CDB_PWR_TILE_SETTING_MAX] = {switch_ids_of(finer, pair, 0),
                                                                  switch_ids_of(finer, pair, 1)};
        return answer_slot(ids, pair.is_front_delay_lumped);
    };

    // The node-pair switches by (from, to), as the ordered map holds them: the walk over the nodes in order
    // moves through them alongside, instead of probing for each edge.
    using NODE_PAIR_SWITCH = std::pair<ZORD_GID_PAIR, ZORD_MULTI_DELAY_ID_PAIR const*>;
    MEM_VECTOR<NODE_PAIR_SWITCH> node_pair_switches;
    node_pair_switches.reserve(m_gid_based_switch_map.size());
    for (auto const& [pair, ids] : m_gid_based_switch_map)
        node_pair_switches.emplace_back(pair, &ids);
    auto next_node_pair_switch = node_pair_switches.begin();

    lay_out_fanout_runs();
    MEM_VECTOR<std::uint32_t> const& runs = data.vec_of_fanout_runs;
    ZORD_HUGE_PAGE_VECTOR<FANOUT_SWITCH>& edges = data.vec_of_fanout_switches;
    for (std::size_t index = 0; index < nodes.size(); ++index) {
        // What the node's edges share: its entry, its row of the type-pair grid, its node-pair switches, and
        // with a refinement the driver types through which its edges enter their loads.
        unsigned const gid =
            m_query_data.route_info->get_global_id(ZORD_GRAPH_TYPE_ROUTING, static_cast<unsigned>(index));
        NODE_ENTRY const from_node = entries[index];
        std::uint32_t const* const pair_row =
            data.vec_of_type_pair_grid.data() +
            std::size_t{data.vec_of_type_pair_rows[from_node.type]} * data.num_type_pair_columns;
        while (next_node_pair_switch != node_pair_switches.end() && next_node_pair_switch->first.first < gid)
            ++next_node_pair_switch;
        auto const own_node_pair_switches = next_node_pair_switch;
        while (next_node_pair_switch != node_pair_switches.end() && next_node_pair_switch->first.first == gid)
            ++next_node_pair_switch;
        node_drivers.clear();
        if (drivers && data.vec_of_wire_class_id_ptrs[from_node.type])
            drivers->of_wire(nodes[index], index, [&](unsigned fanout, DEV_ROUTING_SWITCH_ENUM driver_type) {
                node_drivers.emplace_back(fanout, driver_type);
                driven.emplace_back(ZORD_GID_PAIR(gid, fanout), driver_type);
            });

        for (std::uint32_t edge = runs[index]; edge < runs[index + 1]; ++edge) {
            // The loads' entries lie anywhere in the node table: ask for one a few edges ahead, so that the
            // reads overlap.
            if (edge + s_load_look_ahead < edges.size())
                __builtin_prefetch(&entries[edges[edge + s_load_look_ahead].to_gid &
                                            ~ZORD_DIE_INFO_BODY::ZORD_ROUTE_INFO_ELEMENT_MASK]);
            unsigned const fanout = edges[edge].to_gid;
            NODE_ENTRY const to_node = entries[fanout & ~ZORD_DIE_INFO_BODY::ZORD_ROUTE_INFO_ELEMENT_MASK];
            std::uint32_t const pair_index = pair_row[data.vec_of_type_pair_columns[to_node.type]];
            TYPE_PAIR_ENTRY const& pair = data.vec_of_type_pair_entries[pair_index];
            std::uint32_t& pair_slot = pair_slots[pair_index];
            std::uint32_t slot;
            if (pair.answers_zero) {
                slot = zero_slot;
            } else if (pair.sampling == ZORD_SWITCH_SAMPLING_TYPE_GID) {
                auto const found =
                    std::find_if(own_node_pair_switches, next_node_pair_switch,
                                 [&](NODE_PAIR_SWITCH const& each) { return each.first.second == fanout; });
                if (found != next_node_pair_switch)
                    slot = answer_of(found->second, pair);
                else
                    slot = pair_slot != UINT32_MAX ? pair_slot : (pair_slot = answer_of(nullptr, pair));
            } else {
                // As the driver table holds it: the last real edge into the load that gives a driver type.
                auto const refine_destination = [&](short to_class) {
                    if (!drivers)
                        return to_class;
                    auto const found =
                        std::ranges::find(node_drivers.rbegin(), node_drivers.rend(), fanout,
                                          &std::pair<unsigned, DEV_ROUTING_SWITCH_ENUM>::first);
                    if (found == node_drivers.rend())
                        return to_class;
                    short const* const refined =
                        refinements.find(ZORD_WCID_SWITCH_PAIR(to_class, found->second));
                    return refined ? *refined : to_class;
                };
                std::optional<ZORD_MULTI_DELAY_ID_PAIR const*> const finer =
                    find_finer_switch(gid, fanout, from_node, to_node, pair, refine_destination);
                if (!finer)
                    slot = refused_slot;
                else if (*finer)
                    slot = answer_of(*finer, pair);
                else
                    slot = pair_slot != UINT32_MAX ? pair_slot : (pair_slot = answer_of(nullptr, pair));
            }
            edges[edge].answer = slot;
        }
    }
    data.num_fanout_runs = static_cast<std::uint32_t>(nodes.size());
    insert_driven_edges(driven, data.gid_pair_to_driver_type_map);
}
