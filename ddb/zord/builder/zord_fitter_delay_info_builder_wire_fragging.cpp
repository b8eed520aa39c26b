// Wire fragging: the partial delay of a long wire that a route leaves before its far end.
//
// For the first node of each wire class of the long-wire types, the representative route is timed once for
// every logical position at which a load can leave the wire. The raw delays are kept per (wire class,
// position); scaled to the type's full-length average delay and weighted by the classes' node counts, they
// give one average partial-wire delay per (type, position).
#include "ddb/zord/builder/zord_fitter_delay_info_builder.h"
#include "ddb/zord/builder/zord_fitter_delay_info_builder_time_route.h"
#include "ddb/zord/builder/zord_fitter_delay_info_builder_to_picoseconds.h"
#include "ddb/zord/model/zord_fitter_delay_element.h"
#include "ddb/zord/model/zord_fitter_delay_info_body.h"
#include "host/die/zord_place_info.h"
#include "host/die/zord_route_info.h"

// Accepts a node whose driver length is the type's representative full length, which has a load at
// its far end and which does not lie on the tested grid edges. The cheap tests come first, and the
// illegal gid must be ruled out before the element is fetched.
bool ZORD_FITTER_DELAY_INFO_BUILDER::node_is_good_for_wire_frag_sampling(unsigned int gid) {
    if (gid == ZORD_ILLEGAL_GLOBAL_ID)
        return false;
    ZORD_ROUTE_ELEMENT const* const re = get_route_element(gid);
    ZORD_CHECK(re != NULL);
    int const logical_length = re->get_length();
    if (logical_length < 1)
        return false;
    int const idx = get_element_index(re->get_element_enum());
    ZORD_CHECK(idx != OPEN);
    SWITCH_DRIVER_INFO const& driver =
        m_driver_info[static_cast<std::size_t>(idx)][static_cast<std::size_t>(get_node_index(gid))];
    if (driver.length != m_element_info[static_cast<std::size_t>(idx)].m_representative_full_length)
        return false;
    // This asks for the same far-end load that new_sample_wire_fragging looks up at its last
    // position, so the check there relies on it.
    if (get_representative_fanout_at_load_pos(gid, static_cast<short>(logical_length), true) ==
        ZORD_ILLEGAL_GLOBAL_ID)
        return false;
    // The edges are compared with the grid's size, not with its last column and row.
    int const nx = m_place_info->get_nx();
    int const ny = m_place_info->get_ny();
    return re->get_x() != 0 && re->get_x() != nx && re->get_y() != 0 && re->get_y() != ny;
}

// Works in two stages per type: it times the first node of each wire class at its load positions,
// then averages the scaled delays over the classes. The nodes must already have their wire class
// ids in m_delays, and the full-length average delay of the type must be known, since both are
// read here.
void ZORD_FITTER_DELAY_INFO_BUILDER::new_sample_wire_fragging(
    PARTIAL_WIRE_DELAY_STATS& partial_wire_delay_stats) {
    for (int t = 0; t < DEV_ELEMENT_MAX; ++t) {
        auto const type = static_cast<DEV_ELEMENT_ENUM>(t);
        if (!should_sample_wire_position_delays(type) || m_zord_route_info->get_num_element(type) == 0 ||
            !m_is_wire_with_length[type])
            continue;
        int const idx = get_element_index(type);
        ZORD_CHECK(idx != OPEN);
        ELEMENT_INFO const& info = m_element_info[static_cast<std::size_t>(idx)];
        int const full_length = info.m_representative_full_length;
        // Taking the maximum with 0 keeps the size at one or more when the type has no full length
        // (-1); the loops bounded by full_length then do nothing.
        MEM_VECTOR<ZORD_DELAY> weighted_sums(static_cast<std::size_t>(std::max(full_length, 0)) + 1,
                                             ZORD_DELAY(0.0f, 0.0f));
        MEM_VECTOR<int> weights(weighted_sums.size(), 0);
        MEM_SET<short> classes_seen;

        for (int index = 0; index < m_zord_route_info->get_num_element(type); ++index) {
            unsigned const node = m_zord_route_info->get_global_id(type, index);
            RC_WIRE_CLASSIFICATION* const wire_class = find_re_classification(node);
            if (wire_class == nullptr)
                continue;
            short const wcid = get_wire_class_id(wire_class);
            // The weight is the node count of the whole class, so the single node that is timed
            // stands for all its members.
            int const weight = wire_class->num_nodes;
            // Only the first node met of a class is fragged, fit or not.
            if (!classes_seen.insert(wcid).second || !node_is_good_for_wire_frag_sampling(node))
                continue;

            int const logical_length = get_route_element(node)->get_length();
            // Positions that are skipped below keep the illegal delay, which is how the later
            // loops recognise them.
            MEM_VECTOR<ZORD_DELAY> position_delays(static_cast<std::size_t>(logical_length) + 1,
                                                   ZORD_DELAY::ILLEGAL_ZORD_DELAY);
            int last = 0;
            bool rising = true;
            // Positions are visited from the near end to the far end, since the rising test
            // compares a delay with the last accepted one.
            for (int position = 0; position <= logical_length && rising; ++position) {
                unsigned const to_gid =
                    get_representative_fanout_at_load_pos(node, static_cast<short>(position), true);
                if (to_gid == ZORD_ILLEGAL_GLOBAL_ID) {
                    // A gap in the middle of the wire is tolerated, but the far end was already
                    // found by node_is_good_for_wire_frag_sampling.
                    ZORD_CHECK_MSG(position < logical_length, "to_gid != DEV_ILLEGAL_GLOBAL_ID");
                    continue;
                }
                // Each stage keeps within MAX_ROUTE_NODES, or comes back empty; their join may be longer.
                ROUTE route;
                // The first part leads up to the wire and the second starts from the load;
                // node_idx is the wire's place in the first part and stays valid after the join
                // because the second part is appended.
                int const node_idx = find_gid_path_for_re(node, route, false, true);
                ROUTE second_part;
                find_gid_path_for_re(to_gid, second_part, true, false);
                if (route.empty() || second_part.empty())
                    continue;
                route.insert(route.end(), second_part.begin(), second_part.end());
                // An index below 1 leaves no element in front of the wire, so it must be excluded
                // before node_idx - 1 is used. The fanin has to be of the preferred type, or
                // delays of different positions and classes would not be comparable.
                if (!is_path_valid_for_delay_sampling(route) || node_idx < 1 ||
                    get_re_node_type(route[static_cast<std::size_t>(node_idx - 1)]) !=
                        info.m_preferred_fanin_type)
                    continue;
                ZORD_DELAY const delay = time_route(route).delay_of_nth_re(node_idx + 1);
                ZORD_CHECK(delay.is_legal());
                int const picoseconds = zord_to_picoseconds(delay.fall_delay);
                // Equal values pass, so positions that differ by less than the picosecond
                // conversion resolves are still kept. With fall delays of 40, 55 and 50, the first
                // two are stored and the third ends the search.
                if (last <= picoseconds) {
                    position_delays[static_cast<std::size_t>(position)] = delay;
                    last = picoseconds;
                } else {
                    rising = false;
                }
            }

            for (int position = 0; position <= logical_length; ++position) {
                ZORD_DELAY const& delay = position_delays[static_cast<std::size_t>(position)];
                if (!delay.is_legal())
                    continue;
                // The raw delays accepted before a drop are recorded too; only the average below
                // requires a complete rising series.
                std::pair<short, short> const wire_class_pos_pair{wcid, static_cast<short>(position)};
                ZORD_CHECK_MSG(
                    !m_wire_pos_delay_map.contains(wire_class_pos_pair),
                    "m_wire_pos_delay_map.find (wire_class_pos_pair) == m_wire_pos_delay_map.end()");
                m_wire_pos_delay_map.emplace(wire_class_pos_pair, delay);
            }
            // The far-end delay is the divisor of the scaling, so a class without one cannot
            // contribute to the average.
            ZORD_DELAY const& full = position_delays[static_cast<std::size_t>(logical_length)];
            if (!rising || !full.is_legal())
                continue;
            // The second bound protects the sums, which are sized by the type's full length and
            // not by this wire's length.
            for (int position = 0; position <= logical_length && position <= full_length; ++position) {
                ZORD_DELAY const& delay = position_delays[static_cast<std::size_t>(position)];
                if (!delay.is_legal())
                    continue;
                // Scaling brings classes of different speed to a common full-length delay. With a
                // type average of 200 and a full delay of 100, a partial delay of 40 becomes 80.
                // If that class has 3 nodes and another with 1 node gives 60, the position
                // averages (3 * 80 + 60) / 4 = 75.
                float const rise =
                    delay.rise_delay * info.m_full_length_average_delay.rise_delay / full.rise_delay;
                float const fall =
                    delay.fall_delay * info.m_full_length_average_delay.fall_delay / full.fall_delay;
                weighted_sums[static_cast<std::size_t>(position)].rise_delay +=
                    static_cast<float>(weight) * rise;
                weighted_sums[static_cast<std::size_t>(position)].fall_delay +=
                    static_cast<float>(weight) * fall;
                weights[static_cast<std::size_t>(position)] += weight;
            }
        }

        for (int position = 0; position <= full_length; ++position) {
            // Weights are kept per position because a class may lack some positions; one without
            // any sample gets no entry.
            int const weight = weights[static_cast<std::size_t>(position)];
            if (weight <= 0)
                continue;
            std::pair<DEV_ELEMENT_ENUM, short> const partial_wire{type, static_cast<short>(position)};
            ZORD_CHECK_MSG(!partial_wire_delay_stats.contains(partial_wire),
                           "partial_wire_stats.find(partial_wire) == partial_wire_stats.end()");
            ZORD_DELAY const& sum = weighted_sums[static_cast<std::size_t>(position)];
            partial_wire_delay_stats.emplace(
                partial_wire, std::pair{ZORD_DELAY(sum.rise_delay / static_cast<float>(weight),
                                                   sum.fall_delay / static_cast<float>(weight)),
                                        1});
        }
    }
    // The copy into m_delays waits until all types are done, because it walks the whole map.
    for (auto const& [key, delay] : m_wire_pos_delay_map)
        m_delays->add_entry_to_wire_pos_delay_map(key.first, key.second, delay);
}
