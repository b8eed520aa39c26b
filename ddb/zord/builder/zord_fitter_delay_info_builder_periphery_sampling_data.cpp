// Stage "setup_periphery_sampling_data", second step: one walk of the routing graph derives which types
// connect to which, one record per periphery type with its preferred fan-in and fan-out types, and the
// nodes from which the periphery search starts; it also settles the last wire-type corrections. Takes
// m_wire_type and the routing graph; leaves m_chip_conn_matrix, m_periphery_conn_matrix,
// m_periphery_re_type_info and m_periphery_starting_points_set. The result goes to the cache as one
// preparation-data object, which a later build replays instead of walking.
#include "ddb/zord/builder/zord_fdi_wire_types.h"
#include "ddb/zord/builder/zord_fitter_delay_info_builder.h"
#include "ddb/zord/cache/zord_fdi_cache.h"
#include "host/die/zord_die_info.h"

#include <memory>
#include <set>

namespace {

// Classifies connections by counting graph edges per ordered pair of types. The walk fills a count
// table, a connection matrix and one start bit per periphery node; later steps read only these,
// except the last, which visits the interface nodes again. Steps share m_wire_type and read it
// live, so a correction made in one step changes which branch the following steps take for that
// type. The order is therefore fixed: count, check, choose preferred types, override them,
// reclassify, then collect starting points.
constexpr std::size_t s_num_types = DEV_ELEMENT_MAX;
constexpr DEV_ELEMENT_ENUM s_lab_line = DEV_ELEMENT_LAB_LINE;

/// Connections that no step below looks at, by base family.
struct IGNORED_PAIR {
    // Compared with the base family, not the internal one. The pair is directed: on 56, an edge
    // from 301 to 315 is skipped, while one from 315 to 301 would still count.
    int base_family;
    int from;
    int to;
};
constexpr IGNORED_PAIR s_ignored_pairs[] = {{56, 301, 315}, {56, 326, 311}, {48, 850, 856}};

/// A dense table of one value per (from-type, to-type), on the heap.
template <class T>
class TYPE_PAIR_TABLE {
public:
    // The users depend on zero as the initial value: a zero flag means not ignored, and the edge
    // counts are incremented without being set first.
    TYPE_PAIR_TABLE() : m_values(s_num_types * s_num_types) {}
    // Row-major and without a range check, so both arguments must be below s_num_types.
    T& at(std::size_t from, std::size_t to) { return m_values[from * s_num_types + to]; }

private:
    MEM_VECTOR<T> m_values;
};

} // namespace

// Needs m_wire_type to hold an entry for every type below DEV_ELEMENT_MAX. Either replays a cached
// result and returns early, or runs the steps and stores their result.
void ZORD_FITTER_DELAY_INFO_BUILDER::compute_periphery_sampling_data() {
    // Called on both the replay path and the computing path, each time after the members are
    // final, because it reads the corrected wire types and the finished records.
    auto const print_statistics = [this] {
        // Indexed directly by wire type, so the wire type values must stay below 4.
        int totals[4] = {};
        for (std::size_t type = 0; type < s_num_types; ++type) {
            int const wire_type = m_wire_type[type];
            if (wire_type == WIRE_TYPE_UNKNOWN)
                continue;
            DEV_ELEMENT_ENUM const element = static_cast<DEV_ELEMENT_ENUM>(type);
            int const count = m_zord_route_info->get_num_element(element);
            zord_fdi_msg_debug("%s : type = %s, count = %d", dstr_get_debug_string(element),
                               WIRE_TYPE_NAMES[wire_type], count);
            totals[wire_type] += count;
        }
        zord_fdi_msg_debug("%s", "");
        zord_fdi_msg_debug("%s", "Statistics:");
        for (int wire_type = WIRE_TYPE_CORE; wire_type <= WIRE_TYPE_PERIPHERY; ++wire_type)
            zord_fdi_msg_debug("wire type %s : total count = %d", WIRE_TYPE_NAMES[wire_type],
                               totals[wire_type]);
        zord_fdi_msg_debug("%s", "Periphery RE type info:");
        for (periphery_re_type_info const& record : m_periphery_re_type_info)
            zord_fdi_msg_debug("RE %s : is_src %d, is_sink %d, preferred fanin %s, preferred fanout %s",
                               dstr_get_debug_string(record.re_type), record.is_src ? 1 : 0,
                               record.is_sink ? 1 : 0,
                               get_re_name_string(record.preferred_fanin_re_type).c_str(),
                               get_re_name_string(record.preferred_fanout_re_type).c_str());
    };

    if (m_fdi_cache && m_fdi_cache->get_cache_type_loaded(ZORD_FDI_CACHE_TYPE_PREPARATION_DATA)) {
        ZORD_FDI_PREPARATION_DATA* const cached =
            m_fdi_cache->get_next_object(ZORD_FDI_CACHE_TYPE_PREPARATION_DATA)->cast_to_preparation_data();
        // The wire types are restored too, because steps 5 and 7 change them: the stored copy is
        // the corrected one, not the one this method started with.
        m_wire_type = cached->m_wire_type;
        m_use_route_block_interface_info = cached->m_use_route_block_interface_info;
        m_periphery_re_type_info = cached->m_periphery_re_type_info;
        m_chip_conn_matrix = cached->m_chip_conn_matrix;
        m_periphery_conn_matrix = cached->m_periphery_conn_matrix;
        m_periphery_starting_points_set = cached->m_periphery_starting_points_set;
        print_statistics();
        return;
    }

    // Reads the member at each call instead of a snapshot, which lets steps 7 and 8 see the
    // corrections made before them.
    auto const wire_type = [this](std::size_t type) { return m_wire_type[type]; };
    auto const considered = [&](std::size_t type) { return wire_type(type) != WIRE_TYPE_UNKNOWN; };
    auto const route_element = [this](unsigned gid) {
        ZORD_ROUTE_ELEMENT const* const element = m_zord_route_info->get_route_element(gid);
        ZORD_CHECK_MSG(element != NULL, "route_element != NULL");
        return element;
    };

    // Step 1: a record and start bits for each periphery type; fresh rows of both matrices.
    MEM_VECTOR<periphery_re_type_info> records(s_num_types);
    // One bit per instance, filled for periphery types only. The other entries stay empty and must
    // not be indexed.
    MEM_VECTOR<VTL_BOOL_VECTOR> start_bits(s_num_types);
    m_chip_conn_matrix.resize(s_num_types);
    m_periphery_conn_matrix.resize(s_num_types);
    for (std::size_t type = 0; type < s_num_types; ++type) {
        DEV_ELEMENT_ENUM const element = static_cast<DEV_ELEMENT_ENUM>(type);
        if (wire_type(type) == WIRE_TYPE_PERIPHERY) {
            periphery_re_type_info& record = records[type];
            record.re_type = element;
            // The base for turning a global id into a bit index, which needs the ids of one type
            // to be consecutive: with start_gid 1000, node 1007 owns bit 7.
            record.start_gid = m_zord_route_info->get_global_id(element, 0);
            record.nelem = m_zord_route_info->get_num_element(element);
            // Both flags start true and the walk disproves them: a considered fanout clears
            // is_sink, and a driver of core or periphery type clears is_src. An interface driver
            // leaves is_src alone.
            record.is_src = record.is_sink = true;
            record.preferred_fanin_re_type = record.preferred_fanout_re_type = DEV_ELEMENT_INVALID;
            // Bits are only ever cleared after this, so a type that may not start a route
            // contributes no starting point from here on.
            start_bits[type].assign(static_cast<unsigned>(record.nelem),
                                    re_can_be_periphery_starting_point(element));
        }
        m_chip_conn_matrix[type].assign(static_cast<unsigned>(s_num_types), false);
        m_periphery_conn_matrix[type].assign(static_cast<unsigned>(s_num_types), false);
    }

    // Step 2.
    auto ignored = std::make_unique<TYPE_PAIR_TABLE<char>>();
    for (IGNORED_PAIR const& pair : s_ignored_pairs)
        if (m_base_family_enum == DEV_FAMILY_ENUM{pair.base_family})
            ignored->at(static_cast<std::size_t>(pair.from), static_cast<std::size_t>(pair.to)) = 1;

    // Step 3: one walk over every fanout of every considered node.
    auto count = std::make_unique<TYPE_PAIR_TABLE<int>>();
    // Valid for nodes of periphery types only, since no other type has a start_gid or bits. Both
    // callers test the wire type first.
    auto const clear_start_bit = [&](std::size_t type, unsigned gid) {
        start_bits[type].set_value(gid - records[type].start_gid, false);
    };
    for (std::size_t i = 0; i < s_num_types; ++i) {
        if (!considered(i))
            continue;
        DEV_ELEMENT_ENUM const element = static_cast<DEV_ELEMENT_ENUM>(i);
        int const instances = m_zord_route_info->get_num_element(element);
        for (int k = 0; k < instances; ++k) {
            unsigned const g = m_zord_route_info->get_global_id(element, k);
            ZORD_ROUTE_ELEMENT const* const node = route_element(g);
            // The index of the first purely redundant edge serves as the loop bound, so those
            // edges are left out although the accessor used below can return them.
            int const n = node->get_first_purely_redundant_edge();
            // A periphery node without a usable fanout leads nowhere, so a search must not start
            // from it.
            if (wire_type(i) == WIRE_TYPE_PERIPHERY && n <= 0) {
                clear_start_bit(i, g);
                continue;
            }
            for (int f = 0; f < n; ++f) {
                unsigned const h = node->get_fanout_incl_purely_redundant_edges(f);
                std::size_t const j = static_cast<std::size_t>(route_element(h)->get_element_enum());
                // A skipped edge leaves no trace: no matrix entry, no count and no cleared flag. A
                // type whose fanouts are all skipped therefore still counts as a sink.
                if (!considered(j) || ignored->at(i, j))
                    continue;
                m_chip_conn_matrix[i].set_value(static_cast<unsigned>(j), true);
                if (wire_type(i) == WIRE_TYPE_PERIPHERY) {
                    records[i].is_sink = false;
                    if (wire_type(j) == WIRE_TYPE_PERIPHERY) {
                        // Another periphery node already leads to this one, so it need not be a
                        // start itself. Only this instance loses its bit, while is_src is cleared
                        // for the whole type.
                        clear_start_bit(j, h);
                        records[j].is_src = false;
                    }
                }
                // Being driven from the core ends the type's source status but keeps the node's
                // start bit, since this is where a route enters the periphery.
                if (wire_type(i) == WIRE_TYPE_CORE && wire_type(j) == WIRE_TYPE_PERIPHERY)
                    records[j].is_src = false;
                // Counts edges, not nodes: one node with three fanouts of type j adds 3. Pairs
                // without a periphery type are left out because step 5 reads only the rows and
                // columns of periphery types.
                if (wire_type(i) == WIRE_TYPE_PERIPHERY || wire_type(j) == WIRE_TYPE_PERIPHERY)
                    ++count->at(i, j);
            }
        }
    }

    // Step 4: interface and core types meet only through periphery types.
    for (std::size_t i = 0; i < s_num_types; ++i)
        for (std::size_t j = 0; j < s_num_types; ++j) {
            if (!m_chip_conn_matrix[i][static_cast<unsigned>(j)])
                continue;
            // A direct edge between interface and core would be in no count, and so would be
            // missing from the periphery pairs without notice.
            ZORD_CHECK_MSG(
                !(wire_type(i) == WIRE_TYPE_INTERFACE && wire_type(j) == WIRE_TYPE_CORE),
                "!(m_wire_type[itype] == WIRE_TYPE_INTERFACE && m_wire_type[to_type] == WIRE_TYPE_CORE)");
            ZORD_CHECK_MSG(
                !(wire_type(i) == WIRE_TYPE_CORE && wire_type(j) == WIRE_TYPE_INTERFACE),
                "!(m_wire_type[itype] == WIRE_TYPE_CORE && m_wire_type[to_type] == WIRE_TYPE_INTERFACE)");
            ZORD_CHECK_MSG(wire_type(i) != WIRE_TYPE_UNKNOWN, "m_wire_type[itype] != WIRE_TYPE_UNKNOWN");
            ZORD_CHECK_MSG(wire_type(j) != WIRE_TYPE_UNKNOWN, "m_wire_type[to_type] != WIRE_TYPE_UNKNOWN");
        }

    // Step 5: the periphery pairs and the preferred types, the lowest type on a tie.
    for (std::size_t i = 0; i < s_num_types; ++i) {
        if (wire_type(i) != WIRE_TYPE_PERIPHERY)
            continue;
        // Starting at zero with a strict comparison makes the first largest count win: counts of 4
        // for type 5, 7 for type 9 and 7 for type 12 select type 9.
        int most_out = 0;
        int most_in = 0;
        std::size_t fanout_type = 0;
        std::size_t fanin_type = 0;
        for (std::size_t j = 0; j < s_num_types; ++j) {
            // The row of i holds its fanout edges and the column its fan-in edges. The fan-in side
            // also sets bits in the rows of core and interface types that drive i.
            int const out = count->at(i, j);
            int const in = count->at(j, i);
            if (out > 0)
                m_periphery_conn_matrix[i].set_value(static_cast<unsigned>(j), true);
            if (in > 0)
                m_periphery_conn_matrix[j].set_value(static_cast<unsigned>(i), true);
            if (out > most_out) {
                most_out = out;
                fanout_type = j;
            }
            if (in > most_in) {
                most_in = in;
                fanin_type = j;
            }
        }
        DEV_ELEMENT_ENUM const element = static_cast<DEV_ELEMENT_ENUM>(i);
        // On this family an unconnected type is dropped here, so steps 7 and 8 pass over it and it
        // gets no record. On other families it stays periphery until step 7.
        if (m_base_family_enum == DEV_FAMILY_FULMAR && most_out == 0 && most_in == 0) {
            std::string const line = std::string("ERROR: Type ") + dstr_get_debug_string(element) +
                                     " has no fanin or fanout for any instance!";
            zord_fdi_msg_debug("%s", line.c_str());
            m_wire_type[i] = WIRE_TYPE_UNKNOWN;
        }
        records[i].preferred_fanin_re_type = static_cast<DEV_ELEMENT_ENUM>(fanin_type);
        records[i].preferred_fanout_re_type = static_cast<DEV_ELEMENT_ENUM>(fanout_type);
        // Restores the source status that the walk may have cleared. It is decided on the counted
        // fan-in, before the overrides, so an overridden fan-in type does not affect it.
        if (records[i].preferred_fanin_re_type == s_lab_line)
            records[i].is_src = true;
    }

    // Steps 6 and 7.
    override_periphery_re_preferred_fanin_fanout_types(records);
    // Runs after the overrides, so a type that received a fixed preferred type there is not taken
    // for an unconnected one.
    for (std::size_t type = 0; type < s_num_types; ++type) {
        if (wire_type(type) != WIRE_TYPE_PERIPHERY ||
            records[type].preferred_fanin_re_type != DEV_ELEMENT_INVALID ||
            records[type].preferred_fanout_re_type != DEV_ELEMENT_INVALID)
            continue;
        if (m_use_route_block_interface_info)
            ZORD_FATAL(std::string("Problem with ") +
                       dstr_get_debug_string(static_cast<DEV_ELEMENT_ENUM>(type)) +
                       ". Either this RE is a periphery RE that has no fanin nor fanout, " +
                       "or it is an interface RE that has no LL interface port mapping defined.");
        // Reached only when the interfaces come from the fixed list. Step 8 then treats the type
        // as an interface and writes no record for it.
        m_wire_type[type] = WIRE_TYPE_INTERFACE;
    }

    // Step 8: the starting points. One interface instance per (interface type, target type) starts routes.
    std::set<std::pair<std::size_t, std::size_t>> served;
    for (std::size_t i = 0; i < s_num_types; ++i) {
        DEV_ELEMENT_ENUM const element = static_cast<DEV_ELEMENT_ENUM>(i);
        int const instances = m_zord_route_info->get_num_element(element);
        if (wire_type(i) == WIRE_TYPE_PERIPHERY) {
            for (int k = 0; k < instances; ++k)
                if (start_bits[i][static_cast<unsigned>(k)])
                    m_periphery_starting_points_set.insert(m_zord_route_info->get_global_id(element, k));
            // Appends in rising type order and does not clear the member first, so the member has
            // to be empty on entry.
            m_periphery_re_type_info.push_back(records[i]);
        } else if (wire_type(i) == WIRE_TYPE_INTERFACE) {
            for (int k = 0; k < instances; ++k) {
                unsigned const g = m_zord_route_info->get_global_id(element, k);
                ZORD_ROUTE_ELEMENT const* const node = route_element(g);
                for (int f = 0; f < node->get_first_purely_redundant_edge(); ++f) {
                    std::size_t const j = static_cast<std::size_t>(
                        route_element(node->get_fanout_incl_purely_redundant_edges(f))->get_element_enum());
                    if ((wire_type(j) != WIRE_TYPE_INTERFACE && wire_type(j) != WIRE_TYPE_PERIPHERY) ||
                        ignored->at(i, j))
                        continue;
                    // The first instance to reach a target type is taken. If 40 instances of one
                    // interface type all drive the same two types, at most two become starting
                    // points, or one if the first instance drives both.
                    if (served.insert({i, j}).second) {
                        m_periphery_starting_points_set.insert(g);
                        m_periphery_conn_matrix[i].set_value(static_cast<unsigned>(j), true);
                    }
                }
            }
        }
    }

    // Step 9.
    if (m_fdi_cache) {
        // Has to carry each member that the replay branch copies back; a member added to one side
        // must be added to the other. The pointer is handed to the cache and not deleted here.
        auto* const prepared = new ZORD_FDI_PREPARATION_DATA;
        prepared->set_wire_type(m_wire_type);
        prepared->m_use_route_block_interface_info = m_use_route_block_interface_info;
        prepared->set_periphery_re_type_info(m_periphery_re_type_info);
        prepared->set_chip_conn_matrix(m_chip_conn_matrix);
        prepared->set_periphery_conn_matrix(m_periphery_conn_matrix);
        prepared->set_periphery_starting_points_set(m_periphery_starting_points_set);
        m_fdi_cache->add_object(prepared);
        m_fdi_cache->set_cache_type_loaded(ZORD_FDI_CACHE_TYPE_PREPARATION_DATA);
    }
    print_statistics();
}
