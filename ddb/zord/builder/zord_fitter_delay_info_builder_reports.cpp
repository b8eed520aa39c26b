// Debug and report aids: the test route given by hand, the node sampling statistics, the per-type summary of
// the node-delay sampling, and printers of routes and fanouts.
//
// The test route is a file "test_route.txt" in the current directory, switched on by a setting: one node
// global id a line, blocks ended by an empty line and by the end of the file. At each block end every
// prefix of the nodes read so far is extended to a route sink, timed and logged; the list is never emptied,
// so a later block extends the earlier ones. The mode ends the run once the file is read.
#include "ddb/zord/builder/zord_fitter_delay_info_builder.h"
#include "ddb/zord/builder/zord_fitter_delay_info_builder_time_route.h"
#include "ddb/zord/model/zord_fitter_delay_element.h"
#include "ddb/zord/model/zord_fitter_delay_info_body.h"
#include "host/die/zord_die_info.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <set>
#include <string>

namespace {

constexpr char const* s_test_route_file = "test_route.txt";
/// Longest line of the test-route file, its line end not counted.
constexpr std::size_t s_max_test_route_line = 255;

/// The node id at the start of a line, as "%u" reads it: leading white space skipped, text after the
/// number ignored.
bool read_node_id(std::string const& line, unsigned& gid) {
    return std::sscanf(line.c_str(), "%u", &gid) == 1;
}

} // namespace

// Without the file it returns and the run goes on. With it, the call does not come back normally:
// the final fatal message also ends a successful read.
void ZORD_FITTER_DELAY_INFO_BUILDER::sample_test_route() {
    std::ifstream file(s_test_route_file, std::ios::binary);
    if (!file)
        return;
    zord_fdi_msg_debug("sampling test routes from file %s", s_test_route_file);

    ROUTE nodes;
    // Works on the nodes read so far by reference, so each call sees the list as it has grown. A
    // list of 3 nodes gives 3 routes, and a later call repeats the earlier prefixes.
    auto const time_block = [&] {
        ZORD_CHECK_MSG(is_path_valid_for_delay_sampling(nodes, true, true, -1),
                       "is_path_valid_for_delay_sampling(path)");
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            // Takes the nodes before i only, since the continuation begins with node i itself. For
            // nodes a, b, c and i = 2 the route is a, b, then c and its way to a sink.
            ROUTE route(nodes.begin(), nodes.begin() + static_cast<std::ptrdiff_t>(i));
            ROUTE continuation;
            find_gid_path_for_re(nodes[i], continuation, true, false);
            route.insert(route.end(), continuation.begin(), continuation.end());
            SAMPLED_ROUTE sampled_route;
            {
                TIMED_ROUTE const timed = time_route(route);
                sampled_route = convert_delay_tree_to_sampled_route(timed.root());
            }
            for (std::size_t position = 0; position < sampled_route.size(); ++position) {
                auto const& [gid, delay] = sampled_route[position];
                // S marks the route's first node and E the last one taken from the file; what
                // follows E was added by the search. For i = 0 both are the same node and S wins.
                char const mark = position == 0 ? 'S' : (i != 0 && position == i) ? 'E' : ' ';
                zord_fdi_msg_debug(
                    "%c GID %u (%s) [%g,%g]", mark, gid, get_re_name_string(get_re_node_type(gid)).c_str(),
                    static_cast<double>(delay.rise_delay), static_cast<double>(delay.fall_delay));
            }
            zord_fdi_msg_debug("%s", "");
        }
    };

    std::string line;
    while (std::getline(file, line)) {
        bool const terminated = !file.eof();
        // The offending line is logged before the fatal message, so that the log shows where the
        // parse stopped.
        if (line.size() > s_max_test_route_line) {
            zord_fdi_msg_debug("%s", line.c_str());
            ZORD_FATAL("test route file parse error");
        }
        // The file is read in binary mode, so an empty line of a file with CR LF ends arrives as a
        // lone carriage return.
        if (!terminated || line.empty() || line.front() == '\r') {
            time_block();
            continue;
        }
        unsigned gid = 0;
        // The parse comes first, since gid holds no id from the line if it fails; then the id must
        // pass the die's is_router_id.
        if (!read_node_id(line, gid) ||
            !m_zord_die_info->get_body()->cast_to_zor_die_info()->is_router_id(gid)) {
            zord_fdi_msg_debug("%s", line.c_str());
            ZORD_FATAL("test route file parse error");
        }
        nodes.push_back(gid);
    }
    file.close();
    time_block();
    ZORD_FATAL("test route sampling finished");
}

// Writes one line per wire type, sampled nodes over nodes that are not dead. What counts as
// sampled depends on the type's sampling method. If the file cannot be opened, no report is
// written and nothing is logged.
void ZORD_FITTER_DELAY_INFO_BUILDER::output_node_sampling_stats() {
    std::string const file_name = m_file_prefix + "_node_sampling_stats.txt";
    int const descriptor = ::open(file_name.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
    if (descriptor < 0)
        return;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(::fdopen(descriptor, "w"), &std::fclose);
    // No FILE owns the descriptor when fdopen fails, so it must be closed by hand; otherwise the
    // unique_ptr closes both.
    if (!file) {
        ::close(descriptor);
        return;
    }
    std::fprintf(file.get(), "#sampled / #non-dead nodes\n");

    // Gathers the ids of classes whose representative got a legal delay. The element keeps a class
    // id per node, so the RC case below can look each node up here.
    std::set<short> timed_classes;
    for (MEM_VECTOR<WIRE_CLASS_MAP> const& by_length : m_wire_classifications)
        for (WIRE_CLASS_MAP const& classes : by_length)
            for (auto const& [key, classification] : classes)
                if (classification->delay.is_legal())
                    timed_classes.insert(get_wire_class_id(classification));

    for (std::size_t idx = 0; idx < m_element_info.size(); ++idx) {
        ELEMENT_INFO const& info = m_element_info[idx];
        std::size_t const type = static_cast<std::size_t>(info.m_re_type);
        if (type >= m_wire_type.size() || m_wire_type[type] == 0)
            continue;
        // The dead-node vector may be shorter than the type table; a missing entry counts as none
        // dead.
        int const dead = idx < m_num_dead_nodes.size() ? m_num_dead_nodes[idx] : 0;
        int const non_dead = info.m_num_nodes - dead;
        int sampled = 0;
        switch (info.m_sampling_method) {
        // Each live node counts as sampled, so such a type reports 100%, or 0% when it has no live
        // node.
        case SAMPLING_METHOD_CONSTANT: sampled = non_dead; break;
        case SAMPLING_METHOD_ALL:
            if (idx < m_cached_all_route_delay.size())
                for (int node = 0;
                     node < info.m_num_nodes && node < static_cast<int>(m_cached_all_route_delay[idx].size());
                     ++node)
                    sampled +=
                        m_cached_all_route_delay[idx][static_cast<std::size_t>(node)].is_legal() ? 1 : 0;
            break;
        case SAMPLING_METHOD_RC: {
            // A node is sampled if its class was timed, even if the node itself was not: one legal
            // representative covers a class of 500 nodes.
            ZORD_FITTER_DELAY_ELEMENT const* const element =
                m_delays->get_fitter_delay_element(info.m_re_type);
            ZORD_FITTER_DELAY_ELEMENT_RC const* const rc = element ? element->cast_to_rc_pattern() : nullptr;
            if (rc)
                for (int node = 0;
                     node < info.m_num_nodes && node < static_cast<int>(rc->m_vec_of_wire_class_id.size());
                     ++node)
                    sampled +=
                        timed_classes.contains(rc->m_vec_of_wire_class_id[static_cast<std::size_t>(node)])
                            ? 1
                            : 0;
            break;
        }
        default: ZORD_FATAL("Unsupported sampling method");
        }
        // A type without a live node has sampled none of them.
        int const percentage = non_dead > 0 ? static_cast<int>(sampled * 100.0 / non_dead) : 0;
        // The percentage is cut, not rounded: 199 of 200 nodes print as 99%.
        std::fprintf(file.get(), "%s = %d/%d (%d%%)\n", get_re_name_string(info.m_re_type).c_str(), sampled,
                     non_dead, percentage);
    }
}

// total_count is a number of nodes, not of classes, and sum_delay must be weighted the same way
// for the average to hold. At a count of zero it stops before the delays, whose start values of
// 1e30 would otherwise be printed.
void ZORD_FITTER_DELAY_INFO_BUILDER::print_re_summary(int total_count, int num_sampled, ZORD_DELAY max_delay,
                                                      ZORD_DELAY min_delay, ZORD_DELAY sum_delay) const {
    zord_fdi_msg_debug("total count = %d", total_count);
    zord_fdi_msg_debug("number of delays sampled = %d", num_sampled);
    if (total_count <= 0)
        return;
    zord_fdi_msg_debug("max delay = (%g, %g)", static_cast<double>(max_delay.rise_delay),
                       static_cast<double>(max_delay.fall_delay));
    zord_fdi_msg_debug("min delay = (%g, %g)", static_cast<double>(min_delay.rise_delay),
                       static_cast<double>(min_delay.fall_delay));
    zord_fdi_msg_debug("avg delay = (%g, %g)",
                       static_cast<double>(sum_delay.rise_delay / static_cast<float>(total_count)),
                       static_cast<double>(sum_delay.fall_delay / static_cast<float>(total_count)));
}

// Looks at the two ends only; whether neighbouring nodes are connected is not tested.
bool ZORD_FITTER_DELAY_INFO_BUILDER::check_path(MEM_VECTOR<unsigned int> const& path) const {
    if (path.empty())
        return false;
    return m_is_route_src.get_value(get_re_node_type(path.front())) &&
           m_is_route_sink.get_value(get_re_node_type(path.back()));
}

void ZORD_FITTER_DELAY_INFO_BUILDER::print_path(MEM_VECTOR<unsigned int> const& path) const {
    std::string text = "Path: ";
    for (unsigned int const gid : path) {
        ZORD_ROUTE_ELEMENT const* const re = get_route_element(gid);
        ZORD_CHECK(re != NULL);
        // snprintf cuts an entry at 159 characters, so a long type name shortens the line but
        // cannot overrun the buffer.
        char entry[160];
        std::snprintf(entry, sizeof(entry), "%u (%s at %d,%d length %d), ", gid,
                      get_re_name_string(re->get_element_enum()).c_str(), re->get_x(), re->get_y(),
                      re->get_length());
        text += entry;
    }
    zord_fdi_msg_debug("%s", text.c_str());
}

void ZORD_FITTER_DELAY_INFO_BUILDER::print_path_for_debug(MEM_VECTOR<unsigned int> const&) {}

void ZORD_FITTER_DELAY_INFO_BUILDER::print_re_with_fanouts(unsigned int gid) const {
    ZORD_CHECK_MSG(gid != DEV_ILLEGAL_GLOBAL_ID, "gid != DEV_ILLEGAL_GLOBAL_ID");
    ZORD_ROUTE_ELEMENT const* const re = get_route_element(gid);
    ZORD_CHECK(re != NULL);
    int const length = m_zord_route_timing_info->get_timing_node(gid).get_length();
    zord_fdi_msg_debug("FDI_RE_DEBUG_INFO: Info for fanouts of %s (GID = %u, Length = %d)",
                       m_zord_route_info->get_string_representation(gid).c_str(), gid, length);
    // The loop stops at the first purely redundant edge, so the edges from there on are not
    // listed; below that bound the index is valid for the accessor that includes them.
    for (int edge = 0; edge < re->get_first_purely_redundant_edge(); ++edge) {
        unsigned int const fanout = re->get_fanout_incl_purely_redundant_edges(edge);
        zord_fdi_msg_debug("Fanout #%d: %s (GID=%u) at a distance of %d microns (Loading position %d)", edge,
                           m_zord_route_info->get_string_representation(fanout).c_str(), fanout,
                           get_load_position_in_microns(gid, fanout),
                           static_cast<int>(static_cast<short>(get_load_position_phys_based(gid, fanout))));
    }
}
