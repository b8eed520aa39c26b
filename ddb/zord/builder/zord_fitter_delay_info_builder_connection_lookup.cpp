// The connection lookup table: for every node of every sampled type, the one node chosen to drive it and
// the one it is chosen to drive, so that a sample route is read off by following pointers.
//
// Takes: the sampled types and their order (element set-up), the periphery and chip connection matrices,
// the forbidden switch types, the routing graph and the cache. Leaves: the physical and sampled connection
// matrices, m_connection_lookup with each node's validity, m_num_dead_nodes, and the connectivity graph in
// the cache when the table was built here.

#include "ddb/zord/builder/zord_fdi_element_types.h"
#include "ddb/zord/builder/zord_fitter_delay_info_builder.h"
#include "ddb/zord/builder/zord_fitter_delay_info_builder_non_redundant_fanouts.h"
#include "ddb/zord/cache/zord_fdi_cache.h"
#include "host/die/zord_die_info.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <numeric>

using namespace zord_fdi;

namespace {

// A type's wire class gates its part in the build: NONE types are neither recorded as drivers nor
// as targets, CORE is required at both ends of a chip matrix connection, and PERIPHERY only leads
// to a warning about size.
constexpr int WIRE_TYPE_NONE = 0;
constexpr int WIRE_TYPE_CORE = 1;
constexpr int WIRE_TYPE_PERIPHERY = 3;
// OPEN recast to the unsigned type of the global ids, so that an empty fanin or fanout can be
// compared with a gid without a signed conversion at each test.
constexpr unsigned s_open = static_cast<unsigned>(ZORD_FITTER_DELAY_INFO_BUILDER::OPEN);
/// A recorded chain longer than this is taken for a loop.
constexpr int s_longest_chain = 50;
// Exceeding this count only prints a debug warning; the build goes on. The message spells out 1000
// in its text, so the two have to change together.
constexpr int s_periphery_warning_nodes = 1000;
/// Weight of the fanin-to-fanout span against the node-to-fanout span in the end-to-end measure.
constexpr int s_span_weight = 1000;

bool is_in(DEV_FAMILY_ENUM value, std::initializer_list<DEV_FAMILY_ENUM> families) {
    return std::find(families.begin(), families.end(), value) != families.end();
}

// These two types are the ones whose leim fanout count is consulted: where that count is zero, a
// line may be refused as a fanout, replaced as a choice or ruled invalid.
bool is_lab_or_local_line(DEV_ELEMENT_ENUM type) {
    return type == LAB_LINE || type == LOCAL_LINE;
}

using PAIR = std::pair<DEV_ELEMENT_ENUM, DEV_ELEMENT_ENUM>;

/// Connections of the logic element and the short wires, recorded on every family.
constexpr PAIR s_basic_sampled[] = {
    {LE_BUFFER, LAB_LINE}, {LE_BUFFER, H4},       {LE_BUFFER, V4}, {H4, LAB_LINE}, {H4, H4},
    {V4, LAB_LINE},        {IO_DATAIN, LAB_LINE},
};
// Marking these pairs sets the physical bit and leaves the sampled bit as it is. A pair listed
// here can therefore still be sampled if the periphery matrix, the chip matrix or a family table
// marks it so.
constexpr PAIR s_short_wire_physical[] = {
    {H4, V4},           {V4, H4},           {V4, V4},           {element(277), H4}, {element(277), V4},
    {element(278), H4}, {element(278), V4}, {element(280), H4}, {element(280), V4},
};

/// The connections that a family records beyond the common ones: S marks sampled, P physical only.
struct FAMILY_CONNECTION {
    // Picks between mark_sampled_connection and mark_physical_connection when the table is
    // applied. A physical-only pair answers true to is_connection_physical but is passed over when
    // the lookup table is filled.
    bool sampled;
    PAIR pair;
};
constexpr bool S = true;
constexpr bool P = false;

// Applied alone for DEV_FAMILY_CORVANE, and together with the three element(590) entries for
// DEV_FAMILY_DIPPER and DEV_FAMILY_EIDER, so an edit here reaches three families.
constexpr FAMILY_CONNECTION s_family_6_connections[] = {
    {S, {H4, LONG_LINE_DRIVER}},
    {S, {H24, LONG_LINE_DRIVER}},
    {S, {V16, LONG_LINE_DRIVER}},
    {S, {LONG_LINE_DRIVER, H24}},
    {S, {LONG_LINE_DRIVER, V16}},
    {S, {H24, H4}},
    {S, {H24, V4}},
    {S, {V16, H4}},
    {S, {V16, V4}},
    {S, {element(279), H24}},
    {S, {IO_DATAIN, H24}},
    {S, {IO_DATAIN, V16}},
    {P, {IO_DATAIN, V4}},
    {P, {IO_DATAIN, H4}},
};
// An addition to the family 6 table rather than a replacement: the branch that applies it applies
// that one too.
constexpr FAMILY_CONNECTION s_family_46_47_connections[] = {
    {S, {element(590), H4}},
    {S, {element(590), H24}},
    {S, {element(590), V4}},
};
// Applied for DEV_FAMILY_IBIS only. Unlike the family 6 table it joins H4 and V4 to H24 and V16
// directly, with no LONG_LINE_DRIVER between them.
constexpr FAMILY_CONNECTION s_family_15_connections[] = {
    {S, {H4, H24}},        {S, {H4, V16}},        {S, {V4, H24}},       {S, {V4, V16}},
    {S, {H24, H24}},       {S, {H24, V16}},       {S, {V16, V16}},      {S, {V16, H24}},
    {S, {H24, H4}},        {S, {H24, V4}},        {S, {V16, H4}},       {S, {V16, V4}},
    {S, {IO_DATAIN, H24}}, {S, {IO_DATAIN, V16}}, {P, {IO_DATAIN, V4}}, {P, {IO_DATAIN, H4}},
};
// Shared by DEV_FAMILY_HAZEL and DEV_FAMILY_OUZEL. LAB_LINE is reached here both straight from H8
// and V8 and by way of element(283) and element(288), and the long wires turn a corner only as
// physical connections.
constexpr FAMILY_CONNECTION s_family_12_56_connections[] = {
    {S, {LE_BUFFER, H8}},
    {S, {LE_BUFFER, V8}},
    {S, {H8, LAB_LINE}},
    {S, {H8, element(283)}},
    {S, {V8, LAB_LINE}},
    {S, {V8, element(283)}},
    {S, {H4, H24}},
    {S, {H4, V16}},
    {S, {H24, H4}},
    {S, {H24, H24}},
    {S, {V16, H4}},
    {S, {V16, V16}},
    {S, {IO_DATAIN, V16}},
    {S, {element(283), element(288)}},
    {S, {element(288), LAB_LINE}},
    {P, {H24, V4}},
    {P, {H24, V16}},
    {P, {V16, H24}},
    {P, {V16, V4}},
    {P, {H8, V8}},
    {P, {H8, H8}},
    {P, {V8, H8}},
    {P, {V8, V8}},
    {P, {element(277), H8}},
    {P, {element(277), V8}},
    {P, {element(278), H8}},
    {P, {element(278), V8}},
    {P, {element(279), H8}},
    {P, {element(279), V8}},
    {P, {element(279), V16}},
    {P, {element(279), H24}},
    {P, {element(280), H8}},
    {P, {element(280), V8}},
    {P, {IO_DATAIN, V8}},
    {P, {IO_DATAIN, V4}},
    {P, {IO_DATAIN, H4}},
    {P, {IO_DATAIN, H8}},
    {P, {IO_DATAIN, H24}},
};
// Shared by DEV_FAMILY_YARROW, DEV_FAMILY_JACKDAW and DEV_FAMILY_LAPWING, which otherwise rely on
// the common marks, the periphery matrix and the clock connections.
constexpr FAMILY_CONNECTION s_family_40_52_53_connections[] = {
    {S, {IO_DATAIN, V4}},
    {P, {IO_DATAIN, H4}},
};

} // namespace

// The matrices.

void ZORD_FITTER_DELAY_INFO_BUILDER::mark_physical_connection(DEV_ELEMENT_ENUM from, DEV_ELEMENT_ENUM to) {
    // The matrix is one flat bit vector with a row per driving type: from = 2 and to = 5 land on
    // bit 2 * DEV_ELEMENT_MAX + 5. The readers below use the same formula, so the two must stay in
    // step.
    m_physical_conn_matrix.set_value(static_cast<unsigned>(from) * DEV_ELEMENT_MAX + to, true);
}

void ZORD_FITTER_DELAY_INFO_BUILDER::mark_sampled_connection(DEV_ELEMENT_ENUM from, DEV_ELEMENT_ENUM to) {
    // Keeps the rule that a sampled connection is also a physical one. Setting the sampled bit
    // directly elsewhere would break it.
    mark_physical_connection(from, to);
    m_sampled_conn_matrix.set_value(static_cast<unsigned>(from) * DEV_ELEMENT_MAX + to, true);
}

bool ZORD_FITTER_DELAY_INFO_BUILDER::is_connection_physical(DEV_ELEMENT_ENUM from,
                                                            DEV_ELEMENT_ENUM to) const {
    return m_physical_conn_matrix.get_value(static_cast<unsigned>(from) * DEV_ELEMENT_MAX + to);
}

bool ZORD_FITTER_DELAY_INFO_BUILDER::is_connection_sampled(DEV_ELEMENT_ENUM from, DEV_ELEMENT_ENUM to) const {
    return m_sampled_conn_matrix.get_value(static_cast<unsigned>(from) * DEV_ELEMENT_MAX + to);
}

// Fills both matrices from the common pairs, the periphery matrix, the clock network, the family's
// own pairs and the route sources. It must run once, on empty matrices, and before the lookup
// table is built, which asks is_connection_sampled for each edge. Each step only sets bits, so a
// pair named twice does no harm and no step can undo another.
void ZORD_FITTER_DELAY_INFO_BUILDER::build_acceptable_connection_matrix() {
    ZORD_CHECK(m_physical_conn_matrix.size() == 0);
    ZORD_CHECK(m_sampled_conn_matrix.size() == 0);
    m_physical_conn_matrix.resize(DEV_ELEMENT_MAX * DEV_ELEMENT_MAX, false);
    m_sampled_conn_matrix.resize(DEV_ELEMENT_MAX * DEV_ELEMENT_MAX, false);
    // The clock connections depend on the device at hand and not just on its family, because a
    // clock level without nodes has to be bridged.
    auto const has_nodes = [this](DEV_ELEMENT_ENUM type) {
        return m_zord_route_info->get_num_element(type) > 0;
    };
    auto const add = [this](FAMILY_CONNECTION const& connection) {
        if (connection.sampled)
            mark_sampled_connection(connection.pair.first, connection.pair.second);
        else
            mark_physical_connection(connection.pair.first, connection.pair.second);
    };

    for (auto const& [from, to] : s_basic_sampled)
        mark_sampled_connection(from, to);

    // Row and column numbers are element type numbers, so a true cell at [from][to] is marked as
    // it stands. The inner bound is taken per row, which lets rows differ in length or be empty.
    for (std::size_t from = 0; from < m_periphery_conn_matrix.size(); ++from) {
        VTL_BOOL_VECTOR const& row = m_periphery_conn_matrix[from];
        for (unsigned to = 0; to < row.size(); ++to)
            if (row.get_value(to))
                mark_sampled_connection(element(static_cast<int>(from)), element(static_cast<int>(to)));
    }

    // This test reads the base family, while the choice of tables further down reads the internal
    // family; the two members are not interchangeable here.
    if (m_base_family_enum != DEV_FAMILY_FULMAR) {
        if (has_nodes(LAB_CLOCK)) {
            // The clock path is linked through the levels that have nodes. With both present it
            // runs CLOCK_SPINE, LAB_CLOCK, LAB_CLOCK_BUFFER, LAB_LINE; without the buffer
            // LAB_CLOCK drives LAB_LINE; without LAB_CLOCK the spine drives LAB_LINE itself.
            // Linking to a level without nodes would leave the chain with no way through to
            // LAB_LINE.
            mark_sampled_connection(CLOCK_SPINE, LAB_CLOCK);
            mark_sampled_connection(element(298), LAB_CLOCK);
            mark_sampled_connection(element(297), LAB_CLOCK);
            if (has_nodes(LAB_CLOCK_BUFFER)) {
                mark_sampled_connection(LAB_CLOCK, LAB_CLOCK_BUFFER);
                mark_sampled_connection(LAB_CLOCK_BUFFER, LAB_LINE);
            } else {
                mark_sampled_connection(LAB_CLOCK, LAB_LINE);
            }
        } else {
            mark_sampled_connection(CLOCK_SPINE, LAB_LINE);
        }
        if (has_nodes(CLOCK_SPINE_FEED)) {
            mark_sampled_connection(CLOCK_SPINE_FEED, CLOCK_SPINE);
            mark_sampled_connection(CLOCK_SPINE_FEED, element(298));
        }
    }

    mark_sampled_connection(element(279), V4);
    for (auto const& [from, to] : s_short_wire_physical)
        mark_physical_connection(from, to);

    DEV_FAMILY_ENUM const internal = m_internal_family_enum;
    // These families take their core connections from the chip matrix instead of a fixed table, so
    // what is sampled for them follows m_chip_conn_matrix and m_wire_type.
    if (is_in(internal,
              {DEV_FAMILY_DUNLIN, DEV_FAMILY_HERON, DEV_FAMILY_JUNIPER, DEV_FAMILY_AVOCET, DEV_FAMILY_CAMPION,
               DEV_FAMILY_FULMAR, DEV_FAMILY_GODWIT, DEV_FAMILY_GALDERMOOR, DEV_FAMILY_HAWFINCH})) {
        // A type number past the end of m_wire_type counts as not core, so the chip matrix may
        // have more rows or columns than there are wire types.
        auto const is_core = [this](std::size_t type) {
            return type < m_wire_type.size() && m_wire_type[type] == WIRE_TYPE_CORE;
        };
        for (std::size_t from = 0; from < m_chip_conn_matrix.size(); ++from) {
            if (!is_core(from))
                continue;
            VTL_BOOL_VECTOR const& row = m_chip_conn_matrix[from];
            // Both ends must be core. A chip matrix cell that touches a periphery type is ignored
            // here; such a connection is taken from the periphery matrix above.
            for (unsigned to = 0; to < row.size(); ++to)
                if (row.get_value(to) && is_core(to))
                    mark_sampled_connection(element(static_cast<int>(from)), element(static_cast<int>(to)));
        }
    } else if (is_in(internal, {DEV_FAMILY_DIPPER, DEV_FAMILY_EIDER})) {
        std::for_each(std::begin(s_family_46_47_connections), std::end(s_family_46_47_connections), add);
        std::for_each(std::begin(s_family_6_connections), std::end(s_family_6_connections), add);
    } else if (internal == DEV_FAMILY_CORVANE) {
        std::for_each(std::begin(s_family_6_connections), std::end(s_family_6_connections), add);
    } else if (internal == DEV_FAMILY_IBIS) {
        std::for_each(std::begin(s_family_15_connections), std::end(s_family_15_connections), add);
    } else if (is_in(internal, {DEV_FAMILY_HAZEL, DEV_FAMILY_OUZEL})) {
        std::for_each(std::begin(s_family_12_56_connections), std::end(s_family_12_56_connections), add);
    } else if (is_in(internal, {DEV_FAMILY_YARROW, DEV_FAMILY_JACKDAW, DEV_FAMILY_LAPWING})) {
        std::for_each(std::begin(s_family_40_52_53_connections), std::end(s_family_40_52_53_connections),
                      add);
    } else {
        // A family named in none of the branches stops the build, so supporting a new one means
        // adding it to a branch as well as giving it a table.
        ZORD_FATAL("unsupported architecture");
    }

    mark_sampled_connection(element(279), V4);
    mark_physical_connection(element(279), H4);
    // Whatever can start a route is allowed to drive a LAB_LINE directly, on every family that
    // gets this far.
    for (unsigned type = 0; type < m_is_route_src.size(); ++type)
        if (m_is_route_src.get_value(type))
            mark_sampled_connection(element(static_cast<int>(type)), LAB_LINE);
}

// The table.

connection_lookup* ZORD_FITTER_DELAY_INFO_BUILDER::find_connection_lookup_entry(unsigned int gid) {
    // Reuses the const overload so that the lookup is written once. Casting the const away is
    // permitted because this method is called on a non-const builder.
    return const_cast<connection_lookup*>(std::as_const(*this).find_connection_lookup_entry(gid));
}

// Fills the table from the cache if a graph is loaded there, and otherwise builds it: empty
// entries, dead-node pass, one offer of each usable edge to record_connection_lookup_table_entry,
// then validity from the finished chains. The element set-up must have run and the table must
// still be empty, so a second call fails the first check.
void ZORD_FITTER_DELAY_INFO_BUILDER::alloc_and_load_connection_lookup_table() {
    ZORD_CHECK(m_connection_lookup.size() == 0);
    ZORD_CHECK(m_element_info.size() != 0);
    ZORD_CHECK(m_dev_elem_to_elem_idx_map.size() != 0);
    zord_fdi_msg_debug("%s", "");
    zord_fdi_msg_debug("building connection lookup table");
    zord_fdi_msg_debug("%s", "");

    // Types beyond the end of m_wire_type are treated as NONE, which keeps the vector from being
    // read out of range.
    auto const wire_type_of = [this](DEV_ELEMENT_ENUM type) {
        return static_cast<std::size_t>(type) < m_wire_type.size()
                   ? m_wire_type[static_cast<std::size_t>(type)]
                   : WIRE_TYPE_NONE;
    };

    // A cached graph replaces the whole build, including the dead-node pass, the loop checks and
    // the validity walk. Both the table and the dead node count are restored, since the statistics
    // printed at the end are needed on this path too.
    if (m_fdi_cache && m_fdi_cache->get_cache_type_loaded(ZORD_FDI_CACHE_TYPE_CONNECTIVITY_GRAPH)) {
        ZORD_FDI_CONNECTIVITY_GRAPH const* const graph =
            m_fdi_cache->get_next_object(ZORD_FDI_CACHE_TYPE_CONNECTIVITY_GRAPH)
                ->cast_to_connectivity_graph();
        ZORD_CHECK(graph != 0);
        m_connection_lookup = graph->m_connection_lookup;
        m_num_dead_nodes = graph->m_num_dead_nodes;
    } else {
        m_connection_lookup.resize(m_element_info.size());
        for (std::size_t index = 0; index < m_element_info.size(); ++index) {
            int const nelem = m_zord_route_info->get_num_element(m_element_info[index].m_re_type);
            // A sampled type must have at least one node on the device; a type without any has to
            // be dropped during element set-up, before this point.
            ZORD_CHECK(nelem != 0);
            connection_lookup fresh;
            fresh.fanin = s_open;
            fresh.fanout = s_open;
            fresh.valid = true;
            m_connection_lookup[index].assign(static_cast<std::size_t>(nelem), fresh);
        }

        // Has to come after the entries exist and before any edge is offered: the periphery count
        // below reads the validity it leaves, and the recording rules ask
        // is_element_valid_for_sampling when they weigh one node against another.
        eliminate_dead_nodes();

        for (ELEMENT_INFO const& info : m_element_info) {
            if (wire_type_of(info.m_re_type) != WIRE_TYPE_PERIPHERY)
                continue;
            MEM_VECTOR<connection_lookup> const& entries =
                m_connection_lookup[static_cast<std::size_t>(get_element_index(info.m_re_type))];
            auto const valid = std::count_if(entries.begin(), entries.end(),
                                             [](connection_lookup const& entry) { return entry.valid; });
            if (valid > s_periphery_warning_nodes)
                zord_fdi_msg_debug(
                    "Warning: this periphery RE (%s) has more than 1000 elements, which may cause "
                    "FDI build time to explode. Consider changing it to a core RE, and sample it "
                    "manually",
                    get_re_name_string(info.m_re_type).c_str());
        }

        // The order of the types affects the result: the first offer takes an empty slot and later
        // ones must beat it. Sorting indices leaves m_element_info itself in place, and the stable
        // sort keeps types that compare equal in their set-up order, so the table is repeatable.
        MEM_VECTOR<int> order(m_element_info.size());
        std::iota(order.begin(), order.end(), 0);
        std::stable_sort(order.begin(), order.end(), RE_TYPE_COMPARE(this));

        // Neither end of an edge may be its own fanin, before the edge is entered and after.
        auto const check_not_own_fanin = [this](unsigned to_gid, unsigned gid) {
            ZORD_CHECK_MSG(get_connection_lookup_table_fanin(to_gid) != to_gid,
                           "get_connection_lookup_table_fanin( to_gid ) != to_gid");
            ZORD_CHECK_MSG(get_connection_lookup_table_fanin(gid) != gid,
                           "get_connection_lookup_table_fanin( gid ) != gid");
        };
        for (int const index : order) {
            ELEMENT_INFO const& info = m_element_info[static_cast<std::size_t>(index)];
            DEV_ELEMENT_ENUM const type = info.m_re_type;
            // A sink ends a route, so its own fanouts are not offered. It can still be recorded as
            // the fanout of another node.
            if (wire_type_of(type) == WIRE_TYPE_NONE || m_is_route_sink.get_value(type))
                continue;
            int const nelem = m_zord_route_info->get_num_element(type);
            ZORD_CHECK(nelem >= 0);
            zord_fdi_msg_debug("Starting connection lookup for type %s with %d nodes",
                               get_re_name_string(type).c_str(), nelem);
            for (int node = 0; node < nelem; ++node) {
                unsigned const gid = get_node_gid(type, node);
                ZORD_ROUTE_ELEMENT const* const route_element = get_route_element(gid);
                ZORD_CHECK(route_element != NULL);
                ZORD_FDI_NON_REDUNDANT_FANOUTS const fanouts = zord_fdi_non_redundant_fanouts(*route_element);
                // The driver type is looked up by position as well as by the two gids, and that
                // position counts within the reduced fanout list, not within the element's full
                // list.
                for (std::size_t position = 0; position < fanouts.size(); ++position) {
                    unsigned const to_gid = fanouts[position];
                    DEV_ROUTING_SWITCH_ENUM const driver =
                        get_fanout_driver_type(gid, to_gid, static_cast<int>(position));
                    if (is_driver_forbidden(driver, type))
                        continue;
                    // The new path construction refuses edges whose switch was not recorded, while
                    // the older one still accepts them if the other tests pass.
                    if (m_use_new_sampling_path_construction && driver == UNRECORDED_SWITCH)
                        continue;
                    DEV_ELEMENT_ENUM const to_type = get_re_node_type(to_gid);
                    // Physical-only connections drop out here, so neither pointer in the table can
                    // come from them through this loop.
                    if (wire_type_of(to_type) == WIRE_TYPE_NONE || !is_connection_sampled(type, to_type))
                        continue;
                    check_not_own_fanin(to_gid, gid);
                    // Keeps a two-node loop out. If 7 -> 9 has been recorded and 9 now offers 7,
                    // the fanin of 9 is already 7, so the edge is skipped; entering it could leave
                    // each node as the other's fanout, which the check after the build rejects.
                    // Both pointers are tested because the two ends choose separately and only one
                    // of them may hold the earlier edge.
                    if (arch_has_iqbus_loops() && (get_connection_lookup_table_fanin(gid) == to_gid ||
                                                   get_connection_lookup_table_fanout(to_gid) == gid))
                        continue;
                    record_connection_lookup_table_entry(type, to_type, gid, to_gid);
                    check_not_own_fanin(to_gid, gid);
                }
            }
        }

        // Validity is what the recorded chains allow; it replaces what the dead-node pass left. The walk
        // reads only fanins and fanouts, so the order of the updates does not matter.
        for (std::size_t index = 0; index < m_element_info.size(); ++index) {
            DEV_ELEMENT_ENUM const type = m_element_info[index].m_re_type;
            for (std::size_t node = 0; node < m_connection_lookup[index].size(); ++node)
                m_connection_lookup[index][node].valid =
                    can_node_form_valid_path(get_node_gid(type, static_cast<int>(node)));
        }

        // Catches two nodes that point at each other, by fanout or by fanin. Longer loops pass
        // these checks; the hop limit in can_node_form_valid_path marks a node invalid when its
        // walk gets caught in one.
        for (ELEMENT_INFO const& info : m_element_info) {
            if (wire_type_of(info.m_re_type) == WIRE_TYPE_NONE)
                continue;
            for (int node = 0; node < info.m_num_nodes; ++node) {
                unsigned const gid = get_node_gid(info.m_re_type, node);
                unsigned const fanout_gid = get_connection_lookup_table_fanout(gid);
                if (fanout_gid != s_open)
                    ZORD_CHECK(get_connection_lookup_table_fanout(fanout_gid) != gid);
                unsigned const fanin_gid = get_connection_lookup_table_fanin(gid);
                if (fanin_gid != s_open)
                    ZORD_CHECK(get_connection_lookup_table_fanin(fanin_gid) != gid);
            }
        }
        // Stored only after the validity update and the loop checks, so a later load gets the
        // finished table. The unique_ptr gives up ownership with release(), and the loaded flag is
        // set after the object is added, because the cached path above expects an object whenever
        // the flag is set.
        if (m_fdi_cache) {
            auto graph = std::make_unique<ZORD_FDI_CONNECTIVITY_GRAPH>();
            graph->set_connection_lookup(m_connection_lookup);
            graph->set_num_dead_nodes(m_num_dead_nodes);
            m_fdi_cache->add_object(graph.release());
            m_fdi_cache->set_cache_type_loaded(ZORD_FDI_CACHE_TYPE_CONNECTIVITY_GRAPH);
        }
    }

    // From here on both paths meet, so the statistics, the dump and the size check apply to a
    // cached table as well as to a new one.
    print_dead_node_stats();
    if (m_sampling_controls.dump_connection_lookup_table)
        dump_connection_lookup_table("fdi_connection_lookup_table.txt");
    ZORD_CHECK(get_num_cached_dev_elements() > 0);
    // Guards against a mismatch between the sampled types and the element count, such as a cached
    // table made for a different selection.
    ZORD_CHECK_MSG(static_cast<int>(m_element_info.size()) == get_num_cached_dev_elements(),
                   "m_element_info.size() == get_num_cached_dev_elements()");
    if (m_fdi_cache && m_fdi_cache->is_data_loaded_from_pdb())
        m_fdi_cache->free_temporary_data();
}

// Offers the edge node -> fanout to both of its ends. The node decides whether to take it as its
// fanout and the fanout decides whether to take the node as its fanin, each by its own rules. The
// choices need not agree: A may point to B while B keeps C as its fanin. Reverse lookups must
// therefore read the other end's entry instead of assuming symmetry.
void ZORD_FITTER_DELAY_INFO_BUILDER::record_connection_lookup_table_entry(DEV_ELEMENT_ENUM elem_re_type,
                                                                          DEV_ELEMENT_ENUM fanout_re_type,
                                                                          unsigned int node_gid,
                                                                          unsigned int fanout_gid) {
    ZORD_CHECK(m_element_info.size() != 0);
    ZORD_CHECK(m_dev_elem_to_elem_idx_map.size() != 0);
    ZORD_CHECK(node_gid != fanout_gid);
    ZORD_CHECK(node_gid != DEV_ILLEGAL_GLOBAL_ID && fanout_gid != DEV_ILLEGAL_GLOBAL_ID);
    int const re_idx = get_element_index(elem_re_type);
    int const fanout_re_idx = get_element_index(fanout_re_type);
    ZORD_CHECK(re_idx != OPEN);
    ZORD_CHECK(fanout_re_idx != OPEN);
    ZORD_ROUTE_ELEMENT const* const node_re = get_route_element(node_gid);
    ZORD_CHECK(node_re != NULL);
    // The node's number within its type is its record's distance from the first record of that
    // type. The check that follows turns it back into a gid, which fails if the caller passed a
    // type that does not belong to the node.
    int const node_index = static_cast<int>(
        get_route_record(node_gid) -
        (*m_vector_route_element_list_info_ptr)[static_cast<std::size_t>(elem_re_type)].first);
    ZORD_CHECK_MSG(m_zord_route_info->get_global_id(elem_re_type, node_index) == node_gid,
                   "m_zord_route_info->get_global_id( elem_re_type, node_index ) == node_gid");

    auto const has_leim_fanout = [this](unsigned gid) {
        return get_num_leim_fanout_from_lab_or_local_line(gid) > 0;
    };
    // Where lines may lead nowhere, such a line is turned away before either entry is touched. It
    // then cannot occupy an open slot and force a better line to displace it.
    if (arch_may_have_unconnected_lims() && is_lab_or_local_line(fanout_re_type) &&
        !has_leim_fanout(fanout_gid))
        return;

    connection_lookup* const lookup_entry = find_connection_lookup_entry(node_gid);
    connection_lookup* const fanout_lookup_entry = find_connection_lookup_entry(fanout_gid);
    ZORD_CHECK(lookup_entry != 0 && fanout_lookup_entry != 0);
    // Both references are written below, so they must not name the same entry; a shared one would
    // make a node its own neighbour.
    ZORD_CHECK_MSG(fanout_lookup_entry != lookup_entry, "&fanout_lookup_entry != &lookup_entry");
    connection_lookup& entry = *lookup_entry;
    connection_lookup& fanout_entry = *fanout_lookup_entry;

    ELEMENT_INFO const& node_info = m_element_info[static_cast<std::size_t>(re_idx)];
    ELEMENT_INFO const& fanout_info = m_element_info[static_cast<std::size_t>(fanout_re_idx)];

    // NOLINTBEGIN(bugprone-branch-clone): each chain below is a list of rules tried in order; an empty
    // branch keeps the current choice, and several rules make the same one.
    // The fanout of the node.
    if (m_use_new_sampling_path_construction) {
        // The offered fanout only triggers the search here; the choice comes from
        // get_best_full_length_fanout. Once that gives a node it is kept for the remaining offers,
        // and while it gives s_open the next offer asks again.
        if (entry.fanout == s_open)
            entry.fanout = get_best_full_length_fanout(node_gid);
    } else {
        unsigned const current = entry.fanout;
        // The first offer is taken without any test of its quality, so that a node with a single
        // usable edge still gets a fanout. Quality counts only from the second offer on.
        if (current == s_open) {
            entry.fanout = fanout_gid;
        } else if (is_lab_or_local_line(get_re_node_type(current)) && !has_leim_fanout(current)) {
            // A current line without leim fanout yields only to a lab or local line that has some.
            // Offers of other types are passed over in this state, whatever their distance or
            // preference.
            if (is_lab_or_local_line(fanout_re_type) && has_leim_fanout(fanout_gid))
                entry.fanout = fanout_gid;
        } else if (!is_element_valid_for_sampling(fanout_gid)) {
        } else if (!is_element_valid_for_sampling(current)) {
            entry.fanout = fanout_gid;
        } else {
            // With both candidates usable, the preferred type wins outright. If both or neither
            // are preferred, the larger measure wins, so long spans are favoured, and a tie keeps
            // the earlier choice because the comparison is strict. For example, a current measure
            // of 3002 stands against an offer of 2009 but gives way to 4001.
            DEV_ELEMENT_ENUM const preferred = node_info.m_preferred_fanout_type;
            bool const offered_preferred = fanout_re_type == preferred;
            bool const current_preferred = get_re_node_type(current) == preferred;
            if (offered_preferred && !current_preferred)
                entry.fanout = fanout_gid;
            else if (offered_preferred == current_preferred &&
                     get_end_to_end_distance_measure(entry.fanin, node_gid, current) <
                         get_end_to_end_distance_measure(entry.fanin, node_gid, fanout_gid))
                entry.fanout = fanout_gid;
        }
    }

    // The fanin of the fanout.
    unsigned const current = fanout_entry.fanin;
    // Read after the fanout part but from the other entry, so the choice just made for the node
    // does not change which fanin the fanout holds.
    if (current == s_open) {
        fanout_entry.fanin = node_gid;
    } else if (!is_element_valid_for_sampling(node_gid)) {
    } else if (!is_element_valid_for_sampling(current)) {
        fanout_entry.fanin = node_gid;
    } else {
        // The same ranking as for fanouts, using the type that the fanout prefers as its driver.
        // Preference is settled first, and distance matters only between candidates of equal
        // standing.
        DEV_ELEMENT_ENUM const preferred = fanout_info.m_preferred_fanin_type;
        DEV_ELEMENT_ENUM const current_type = get_re_node_type(current);
        bool const offered_preferred = elem_re_type == preferred;
        bool const current_preferred = current_type == preferred;
        if (offered_preferred && !current_preferred) {
            fanout_entry.fanin = node_gid;
        } else if (offered_preferred == current_preferred) {
            // Reached when an LE_BUFFER is wanted but neither candidate is one. The driver with
            // the smaller load position on this fanout then wins, the opposite of the distance
            // rule. Positions must both be positive to count: 40 replaces 90, but an offered 0
            // leaves 90 in place.
            if (m_use_new_sampling_path_construction && preferred == LE_BUFFER && current_type != LE_BUFFER) {
                int const offered_position = get_load_position_in_microns(node_gid, fanout_gid);
                int const current_position = get_load_position_in_microns(current, fanout_gid);
                if (offered_position > 0 && current_position > 0 && current_position > offered_position)
                    fanout_entry.fanin = node_gid;
            } else if (get_end_to_end_distance_measure(current, fanout_gid, fanout_entry.fanout) <
                       get_end_to_end_distance_measure(node_gid, fanout_gid, fanout_entry.fanout)) {
                fanout_entry.fanin = node_gid;
            }
        }
    }
    // NOLINTEND(bugprone-branch-clone)
}

// Follows fanins back to a route source and then fanouts on to a route sink, and holds only if
// both are reached within the hop limit. It reads no validity flags, which is why the caller may
// overwrite them during its loop. Since the ends choose separately, each direction follows the
// pointers of the node it stands on.
bool ZORD_FITTER_DELAY_INFO_BUILDER::can_node_form_valid_path(unsigned int gid) const {
    ZORD_CHECK(m_connection_lookup.size() != 0);
    // Such a line cannot carry a signal onward, so it is ruled out before any walking, even if its
    // recorded pointers would look complete.
    if (arch_may_have_unconnected_lims() && is_lab_or_local_line(get_re_node_type(gid)) &&
        get_num_leim_fanout_from_lab_or_local_line(gid) == 0)
        return false;
    // Counts the node itself, and the count runs on through both walks. With a source two steps
    // back and a sink one step on, it ends at 1 + 2 + 1 = 4. A chain of 50 nodes passes and one of
    // 51 does not.
    int hops = 1;
    unsigned n = gid;
    while (get_connection_lookup_table_fanin(n) != s_open) {
        ++hops;
        // Equality is enough because the count starts at 1 and rises by one. Without this exit a
        // loop of fanins that holds no source would never end.
        if (hops == s_longest_chain + 1) {
            zord_fdi_msg_debug("Warning: could not find path for %s after %d hops",
                               get_re_name_string(get_re_node_type(gid)).c_str(), hops);
            return false;
        }
        // Stops at the first source even if that source has a fanin recorded, so a loop that
        // passes through a source does not spoil the path.
        if (m_is_route_src.get_value(get_re_node_type(n)))
            break;
        n = get_connection_lookup_table_fanin(n);
    }
    // The walk can also end at a node that has no fanin. Unless that node is a source, the route
    // has no beginning and the forward walk is not needed.
    if (!m_is_route_src.get_value(get_re_node_type(n)))
        return false;
    // Restarts at the node itself, not at the source just found, so the forward half starts with
    // this node's own chosen fanout.
    unsigned m = gid;
    while (get_connection_lookup_table_fanout(m) != s_open) {
        ++hops;
        if (hops > s_longest_chain)
            return false;
        if (m_is_route_sink.get_value(get_re_node_type(m)))
            break;
        m = get_connection_lookup_table_fanout(m);
    }
    // As with the source, running out of fanouts is not enough: the last node has to be a sink.
    return m_is_route_sink.get_value(get_re_node_type(m));
}

// Geometry of route elements.

std::pair<int, int> ZORD_FITTER_DELAY_INFO_BUILDER::find_midpoint_of_re(unsigned int gid) const {
    ZORD_CHECK(gid != DEV_ILLEGAL_GLOBAL_ID);
    ZORD_ROUTE_ELEMENT const* const re = get_route_element(gid);
    ZORD_CHECK(re != NULL);
    // Narrowing to short gives the coordinate a sign, so a value of 65535 is read as -1.
    int const x = static_cast<short>(re->get_x());
    int const y = static_cast<short>(re->get_y());
    // Integer halving drops the odd unit: x = 10 with length 5 in direction 1 gives 12. Lengths 0
    // and 1 both give 0 and return the stored point before the direction is looked at, so
    // direction 0 is fatal only for longer elements.
    int const half = re->get_length() / 2;
    if (half == 0)
        return {x, y};
    switch (re->get_direction()) {
    // The half is added for both directions of an axis, so the stored coordinate serves as the low
    // end whichever way the element runs.
    case 1:
    case 2: return {x + half, y};
    case 3:
    case 4: return {x, y + half};
    case 0: ZORD_FATAL("unsupported architecture");
    default: return {x, y};
    }
}

// Gives the end at which the element finishes. Only directions 2 and 3 move away from the stored
// point; in directions 1 and 4 the far end is the stored point itself. With x = 10 and length 4,
// direction 2 gives 14 and direction 1 gives 10.
std::pair<int, int> ZORD_FITTER_DELAY_INFO_BUILDER::find_farpoint_of_re(unsigned int gid) const {
    ZORD_CHECK(gid != DEV_ILLEGAL_GLOBAL_ID);
    ZORD_ROUTE_ELEMENT const* const re = get_route_element(gid);
    ZORD_CHECK(re != NULL);
    int const x = static_cast<short>(re->get_x());
    int const y = static_cast<short>(re->get_y());
    int const length = re->get_length();
    if (length == 0)
        return {x, y};
    switch (re->get_direction()) {
    case 2: return {x + length, y};
    case 3: return {x, y + length};
    case 0: ZORD_FATAL("unsupported architecture");
    default: return {x, y};
    }
}

// Sums the horizontal and vertical distances between the two midpoints: (12, 3) and (10, 8) are 2
// + 5 = 7 apart. The result does not depend on the order of the arguments.
int ZORD_FITTER_DELAY_INFO_BUILDER::get_distance_between_res(unsigned int one, unsigned int two) const {
    ZORD_CHECK(one != DEV_ILLEGAL_GLOBAL_ID && two != DEV_ILLEGAL_GLOBAL_ID);
    auto const [x1, y1] = find_midpoint_of_re(one);
    auto const [x2, y2] = find_midpoint_of_re(two);
    return std::abs(x1 - x2) + std::abs(y1 - y2);
}

// Scores how far a route gets across fanin, node and fanout; callers prefer the larger value. With
// 3 from fanin to fanout and 2 from node to fanout it is 3 * 1000 + 2 = 3002, so the second
// distance mostly settles ties in the first.
int ZORD_FITTER_DELAY_INFO_BUILDER::get_end_to_end_distance_measure(unsigned int fanin, unsigned int node,
                                                                    unsigned int fanout) const {
    ZORD_CHECK(node != DEV_ILLEGAL_GLOBAL_ID);
    // An open fanout leaves nothing to measure to. An open fanin only drops the weighted part, so
    // scores taken with and without a fanin are on different scales and should not be compared.
    if (fanout == s_open)
        return 0;
    int measure = get_distance_between_res(node, fanout);
    if (fanin != s_open)
        measure += s_span_weight * get_distance_between_res(fanin, fanout);
    return measure;
}

bool ZORD_FITTER_DELAY_INFO_BUILDER::is_connection_crossing_slow_row(unsigned int, unsigned int) const {
    return false;
}

// Writes one line per node with its fanin and fanout, then a second section for the nodes not
// valid for sampling. If the file cannot be opened it returns quietly, as the dump is only an aid,
// and the unique_ptr closes the file on leaving.
void ZORD_FITTER_DELAY_INFO_BUILDER::dump_connection_lookup_table(char const* file_name) const {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(file_name, "w"), &std::fclose);
    if (!file)
        return;
    auto const part = [this](unsigned gid) {
        // An empty neighbour has no element to describe, so it is printed as a word and s_open is
        // never passed on as a gid. A node 12 without a fanin begins its line with "illegal -> ".
        if (gid == s_open)
            return std::string("illegal");
        return m_zord_route_info->get_string_representation(gid) + "(" + std::to_string(gid) + ")";
    };
    for (ELEMENT_INFO const& info : m_element_info)
        for (int node = 0; node < info.m_num_nodes; ++node) {
            unsigned const gid = get_node_gid(info.m_re_type, node);
            std::fprintf(file.get(), "%s -> %s -> %s\n", part(get_connection_lookup_table_fanin(gid)).c_str(),
                         part(gid).c_str(), part(get_connection_lookup_table_fanout(gid)).c_str());
        }
    std::fprintf(file.get(), "\ninvalid paths\n");
    for (ELEMENT_INFO const& info : m_element_info)
        for (int node = 0; node < info.m_num_nodes; ++node) {
            unsigned const gid = get_node_gid(info.m_re_type, node);
            if (is_element_valid_for_sampling(gid))
                continue;
            std::fprintf(file.get(), "%s(%u", m_zord_route_info->get_string_representation(gid).c_str(), gid);
            // Declared inside the loop so that each node starts with an empty path, because
            // emptiness is what the next test reports as a path that is too long.
            MEM_VECTOR<unsigned int> path;
            find_gid_path_for_re(gid, path, true, true);
            if (path.empty()) {
                std::fprintf(file.get(), ") : path too long");
            } else {
                std::fprintf(file.get(), ") : ");
                for (unsigned const each : path)
                    std::fprintf(file.get(), "%s -> ", part(each).c_str());
            }
            std::fprintf(file.get(), "\n");
        }
}
