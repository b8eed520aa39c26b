// The query tables and the wire and switch queries: what the router asks, per routing node, in its innermost
// loop. Loading turns the body's per-type, per-pair and per-class data into tables indexed by node, type
// and class, so that each query is a few array reads and at most a couple of hash lookups, and works out
// the switch answer of every edge of the die (its own file), which a switch query between the two nodes of
// an edge then only reads. The lookups here answer every other pair, and are what the edges' answers are
// worked out from.

#include "ddb/zord/model/zord_fitter_delay_info_body.h"
#include "host/core/cfg_settings.h"
#include "host/die/zord_die_info.h"
#include "host/die/zord_route_info.h"
#include "host/die/zord_route_timing_info.h"
#include "host/timing/nlspc_engine.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <string_view>

namespace {

constexpr std::size_t s_num_types = DEV_ELEMENT_MAX;
// Gives 2048 slots, for types 0 to 2047. query_type_pair indexes the row and column tables by a
// node entry's type without a bounds check, so this has to cover whatever that field can hold, not
// just the types below DEV_ELEMENT_MAX.
constexpr std::size_t s_num_entry_types = 1 << 11;
// The switch delay lookup holds picoseconds while callers get seconds, so an entry of 120 is
// answered as 1.2e-10.
constexpr float s_picosecond = 1e-12f;

/// A switch from one of these lab-clock types into the register clock is lumped into the register when the
/// body is told to; it then costs nothing on its own.
constexpr int s_labclk_types[] = {560, 358};
constexpr int s_register_clock_type = 516;

// The direction matters: 560 into 516 matches, 516 into 560 does not. build_type_pair_table
// combines the result with m_lump_labclk_delay_to_ff, so a match alone does not make a switch
// free.
bool is_labclk_into_register(int from_type, int to_type) {
    return to_type == s_register_clock_type &&
           std::ranges::find(s_labclk_types, from_type) != std::end(s_labclk_types);
}

} // namespace

// Runs once per load. A later call builds nothing and just checks that the earlier load covers
// what is asked now: a body loaded with timing also serves a caller that needs none, but one
// loaded without timing fails the check for a caller that needs it. To change from one to the
// other, free_delay_query_data has to be called first.
void ZORD_FITTER_DELAY_INFO_BODY::load_delay_query_data(bool need_timing) {
    DELAY_QUERY_DATA const* const query_data = &m_query_data;
    if (m_query_data_loaded) {
        bool const need_timing_data = need_timing;
        ZORD_CHECK_MSG((need_timing_data && query_data->route_timing_info) ||
                           (!need_timing_data && query_data->route_info),
                       "need_timing_data && query_data->route_timing_info || !need_timing_data && "
                       "query_data->route_info");
        return;
    }
    // Starts from empty tables and null pointers. The null route_timing_info matters later,
    // because the queries take it as the sign that the body was loaded without timing.
    free_delay_query_data();
    ZORD_CHECK(m_die_info != 0);
    m_query_data.place_info = m_die_info->get_place_info();
    ZORD_CHECK(query_data->place_info != 0);
    ZORD_CHECK(query_data->place_info->load_data());
    m_query_data.route_info = m_die_info->get_route_info();
    ZORD_CHECK(query_data->route_info != 0);
    ZORD_CHECK(query_data->route_info->load_data());
    m_query_data.vec_of_route_elements_ptr = &m_query_data.route_info->get_element_list();
    ZORD_CHECK(query_data->vec_of_route_elements_ptr != 0);
    m_query_data.vec_of_route_element_list_info_ptr =
        &m_query_data.route_info->get_body()->get_route_element_list_info();
    ZORD_CHECK(query_data->vec_of_route_element_list_info_ptr != 0);
    // The flag goes up before any table is filled, so from here on methods that check it alone
    // will pass. A load without timing ends just below, with the place and route pointers set and
    // all the flat tables empty; query_node works in that state, query_node_entry does not.
    m_query_data_loaded = true;
    if (!need_timing)
        return;
    m_query_data.route_timing_info = m_die_info->get_route_timing_info();
    ZORD_CHECK(query_data->route_timing_info != 0);
    ZORD_CHECK(query_data->route_timing_info->load_data());

    // A dense square of type by type, false for pairs that the switch list does not name. It has
    // to be filled before build_type_pair_table, which copies the flag into each pair's entry.
    m_query_data.vec_of_front_delay_lumped_flags.assign(s_num_types, MEM_VECTOR<bool>(s_num_types, false));
    for (ZORD_ELEM_PAIR const& pair : m_switch_list)
        m_query_data.vec_of_front_delay_lumped_flags[pair.first][pair.second] =
            get_switch_property(pair.first, pair.second).is_front_delay_lumped;
    // The order of these calls matters. The wire class tables supply the class ids and the class
    // delays that the flat tables copy, and the wire delay table reads the node entries, element
    // pointers and class delays that the flat tables leave behind. Run earlier, it would find no
    // nodes and build an empty table.
    build_wire_class_tables();
    build_flat_query_tables();
    build_leim_tables();
    build_type_pair_table();
    build_wire_delay_table();
    // With the switch answers of the edges, the driver types of the edges between two wires, which only a
    // refinement reads and most bodies lack.
    build_fanout_switch_table();
}

// Copies what the hash maps hold into arrays, so that a query need not hash for an element, a
// node's type or a class delay. It needs build_wire_class_tables to have run, as
// query_wire_class_id reads the pointers set there.
void ZORD_FITTER_DELAY_INFO_BODY::build_flat_query_tables() {
    m_query_data.vec_of_element_ptrs.assign(s_num_types, nullptr);
    for (auto const& [type, element] : m_fitter_delay_element_hash)
        m_query_data.vec_of_element_ptrs[static_cast<std::size_t>(type)] = element;

    // Entries are stored in the order of the route element list, so the index left after masking a
    // global id finds both the node and its entry.
    MEM_VECTOR<ZORD_ROUTE_ELEMENT> const& nodes = *m_query_data.vec_of_route_elements_ptr;
    m_query_data.vec_of_node_entries.resize(nodes.size());
    for (std::size_t index = 0; index < nodes.size(); ++index) {
        NODE_ENTRY& entry = m_query_data.vec_of_node_entries[index];
        entry.type = static_cast<std::uint16_t>(nodes[index].get_element_enum());
        entry.wire_class_id = query_wire_class_id(nodes[index], index);
    }

    // Besides copying the node-pair switches, this flags each from node in its own entry. That is
    // why the entries must be filled first: mark_node_pair_switch skips an index beyond them
    // without complaint.
    m_query_data.gid_switch_entries.reserve(m_gid_based_switch_map.size());
    for (auto const& [pair, ids] : m_gid_based_switch_map) {
        m_query_data.gid_switch_entries.insert_or_assign(pair, ids);
        mark_node_pair_switch(pair.first);
    }
    m_query_data.wcid_switch_entries.reserve(m_rc_based_switch_map.size());
    for (auto const& [pair, ids] : m_rc_based_switch_map)
        m_query_data.wcid_switch_entries.insert_or_assign(pair, ids);

    // Wire class ids are 16-bit, so the flat table spans at most 65,536 classes, and usually a few thousand.
    auto const& delays = m_query_data.wcid_to_delay_map;
    // Without any class delay the table stays empty and the lowest id stays 0. Each slot computed
    // later then fails its test against size 0, and the wire delay falls back to the element's
    // average.
    if (delays.empty())
        return;
    // The table starts at the lowest id in use instead of at 0. With ids 100 and 103 it gets 103 -
    // 100 + 1 = 4 slots; id 103 goes to slot 3, and slots 1 and 2, which no curve filled, keep a
    // default-built delay.
    auto const [lowest, highest] =
        std::ranges::minmax_element(delays, {}, [](auto const& e) { return e.first; });
    m_query_data.lowest_wire_class_id = lowest->first;
    m_query_data.vec_of_wire_class_delays.assign(static_cast<std::size_t>(highest->first - lowest->first) + 1,
                                                 ZORD_MULTI_DELAY());
    for (auto const& [wcid, delay] : delays)
        m_query_data.vec_of_wire_class_delays[static_cast<std::size_t>(wcid - lowest->first)] = delay;
}

namespace {

/// The bits of a wire delay in both settings, to find equal delays by.
using WIRE_DELAY_BITS = std::pair<std::uint64_t, std::uint64_t>;
struct WIRE_DELAY_BITS_HASHER {
    // The factor makes the two settings count differently, so that swapping them generally changes
    // the hash. Unsigned overflow wraps and is harmless, and a collision costs time but not
    // correctness, since the map still compares the full bits.
    std::uint64_t operator()(WIRE_DELAY_BITS const& bits) const { return bits.first * 31u + bits.second; }
};
// Packs rise into the upper and fall into the lower 32 bits of one number per setting. Comparing
// bits instead of floats makes the key exact: 0.0 and -0.0 count as different delays, and a NaN
// equals itself, where a float comparison would give it a new slot each time.
WIRE_DELAY_BITS bits_of(ZORD_MULTI_DELAY const& delay) {
    auto const half = [](ZORD_DELAY const& setting) {
        // The value is widened to 64 bits before the shift; shifting a 32-bit number by 32 would
        // be undefined.
        return std::uint64_t{std::bit_cast<std::uint32_t>(setting.rise_delay)} << 32 |
               std::bit_cast<std::uint32_t>(setting.fall_delay);
    };
    return {half(delay[0]), half(delay[1])};
}

} // namespace

// Works out each node's wire delay ahead of time, in the order of preference that
// resolve_wire_delay follows, and stores equal results once. A reader takes the node's slot s and
// finds setting p at p * num_wire_delays_per_setting + s; with 3 distinct delays, slot 2 in
// setting 1 is at index 5. A change to how one of the two methods resolves a delay has to be made
// in the other as well, or the table and the slow path will disagree.
void ZORD_FITTER_DELAY_INFO_BODY::build_wire_delay_table() {
    MEM_VECTOR<NODE_ENTRY> const& nodes = m_query_data.vec_of_node_entries;
    // The element's average where it answers, else the marker that sends the query to the element.
    auto const average = [](ZORD_FITTER_DELAY_ELEMENT const& element, int setting) {
        ZORD_DELAY const& delay = zord_setting_or_setting_zero(element.get_average_linear_delays(), setting);
        // Any illegal average is replaced by the one marker value, so that all of them share the
        // same bits and end up in a single slot.
        return delay.is_legal() ? delay : ZORD_DELAY::ILLEGAL_ZORD_DELAY;
    };
    MEM_VECTOR<ZORD_MULTI_DELAY> resolved(nodes.size());
    auto const& class_delays = m_query_data.vec_of_wire_class_delays;
    for (std::size_t index = 0; index < nodes.size(); ++index) {
        ZORD_FITTER_DELAY_ELEMENT const* const element = query_element(nodes[index].type);
        for (int setting = 0; setting < CDB_PWR_TILE_SETTING_MAX; ++setting) {
            // A type without an element costs nothing, which is also what resolve_wire_delay
            // answers for it.
            if (!element) {
                resolved[index][setting] = ZORD_DELAY(0.0f, 0.0f);
                continue;
            }
            ZORD_DELAY delay = ZORD_DELAY::ILLEGAL_ZORD_DELAY;
            if (element->get_timing_pattern_type() == ZORD_TIMING_PATTERN_RC) {
                // One comparison covers both ends of the range. A node of class 5 with a lowest
                // class of 10 gives -5, which becomes a huge unsigned number and fails the test
                // below, just as a class above the highest does.
                std::size_t const slot =
                    static_cast<std::size_t>(nodes[index].wire_class_id - m_query_data.lowest_wire_class_id);
                if (slot < class_delays.size())
                    delay = class_delays[slot].delay[setting];
            }
            resolved[index][setting] = delay.is_legal() ? delay : average(*element, setting);
        }
    }
    // Grouped nodes take their group's delay: one pass over the groups, not a lookup for every node.
    for (ZORD_FITTER_DELAY_ELEMENT const* const element : m_query_data.vec_of_element_ptrs) {
        ZORD_FITTER_DELAY_ELEMENT_ID const* const grouped = element ? element->cast_to_id_pattern() : nullptr;
        if (!grouped)
            continue;
        for (auto const& [gid, group] : grouped->get_gid_to_group_id_map()) {
            // The group map is keyed by global id, so the index has to be cut out of it. The type
            // comparison keeps a group from writing onto a node that belongs to another element,
            // and a group without simple delays leaves the average from the first pass in place.
            std::size_t const index = (gid & ~ZORD_DIE_INFO_BODY::ZORD_ROUTE_INFO_ELEMENT_MASK);
            if (index < nodes.size() && nodes[index].type == grouped->get_element_enum() &&
                grouped->has_simple_delays_by_group_id(group))
                for (int setting = 0; setting < CDB_PWR_TILE_SETTING_MAX; ++setting)
                    resolved[index][setting] = grouped->get_simple_delays_by_group_id(
                        group, static_cast<CDB_PWR_TILE_SETTING_ENUM>(setting));
        }
    }
    // A die has far fewer distinct wire delays than nodes: each node keeps the slot of its own.
    ZORD_FLAT_HASH_MAP<WIRE_DELAY_BITS, std::uint32_t, WIRE_DELAY_BITS_HASHER> slots;
    MEM_VECTOR<std::uint32_t>& node_slots = m_query_data.vec_of_node_wire_delay_slots;
    // The illegal global id, once masked, must lie at or beyond the last node. A plain bounds test
    // on the index then also turns away an illegal id, instead of reading some real node's slot. A
    // die with more nodes than that stops here.
    ZORD_CHECK(nodes.size() <= (ZORD_ILLEGAL_GLOBAL_ID & ~ZORD_DIE_INFO_BODY::ZORD_ROUTE_INFO_ELEMENT_MASK));
    node_slots.resize(nodes.size());
    MEM_VECTOR<ZORD_MULTI_DELAY> distinct;
    for (std::size_t index = 0; index < nodes.size(); ++index) {
        // Slots are numbered in the order in which delays first appear. If nodes 0 and 2 share a
        // delay and node 1 differs, the slots are 0, 1, 0, and the distinct list holds two delays.
        // The slot has to be taken from the list's size before the push.
        WIRE_DELAY_BITS const bits = bits_of(resolved[index]);
        std::uint32_t const* const slot = slots.find(bits);
        if (slot) {
            node_slots[index] = *slot;
            continue;
        }
        node_slots[index] = static_cast<std::uint32_t>(distinct.size());
        slots.insert_or_assign(bits, node_slots[index]);
        distinct.push_back(resolved[index]);
    }
    // Setting by setting: a router asks in one setting at a time, and then reads only that setting's half.
    MEM_VECTOR<ZORD_DELAY>& delays = m_query_data.vec_of_wire_delays;
    delays.reserve(distinct.size() * CDB_PWR_TILE_SETTING_MAX);
    for (int setting = 0; setting < CDB_PWR_TILE_SETTING_MAX; ++setting)
        for (ZORD_MULTI_DELAY const& delay : distinct)
            delays.push_back(delay[setting]);
    m_query_data.num_wire_delays_per_setting = static_cast<std::uint32_t>(distinct.size());
    // The count is shared by all elements, not kept for this body. Recording it with the table
    // lets a reader notice that some element's wire delay was edited afterwards and that these
    // stored delays may be out of date.
    m_query_data.wire_delay_edit_count = ZORD_FITTER_DELAY_ELEMENT::wire_delay_edit_count();
    m_query_data.num_node_wire_delay_slots = static_cast<std::uint32_t>(node_slots.size());
}

// An id whose index lies beyond the entries is ignored instead of failing, unlike in
// query_node_entry. The entries must therefore exist before the first call, or the mark is lost
// silently.
void ZORD_FITTER_DELAY_INFO_BODY::mark_node_pair_switch(unsigned from_gid) {
    std::size_t const index = (from_gid & ~ZORD_DIE_INFO_BODY::ZORD_ROUTE_INFO_ELEMENT_MASK);
    if (index < m_query_data.vec_of_node_entries.size())
        m_query_data.vec_of_node_entries[index].starts_node_pair_switch = 1;
}

// Replaces a hash lookup per type pair by a small grid. Sampled from types get rows and sampled to
// types get columns, and each cell holds an index into the entries. Take the pairs (10,20),
// (10,30) and (11,20), met in that order: 10 and 11 get rows 1 and 2, 20 and 30 get columns 1 and
// 2, and the grid is 3 by 3. The pair (11,20) is cell 2 * 3 + 1 = 7, while cell 8, for the
// unsampled (11,30), stays 0 and leads to the default entry.
void ZORD_FITTER_DELAY_INFO_BODY::build_type_pair_table() {
    DELAY_QUERY_DATA& data = m_query_data;
    // Every value that a node entry's type can hold has its row and column.
    data.vec_of_type_pair_rows.assign(s_num_entry_types, 0);
    data.vec_of_type_pair_columns.assign(s_num_entry_types, 0);
    // Row and column 0 stand for every type without a sampled pair.
    std::uint16_t rows = 1;
    std::uint16_t columns = 1;
    // The first pass just hands out numbers, because a cell's position depends on the final number
    // of columns. A stored 0 means that the type has no number yet, which is why counting starts
    // at 1.
    for (auto const& [pair, sampling] : m_elem_pair_switch_type_map) {
        if (data.vec_of_type_pair_rows[pair.first] == 0)
            data.vec_of_type_pair_rows[pair.first] = rows++;
        if (data.vec_of_type_pair_columns[pair.second] == 0)
            data.vec_of_type_pair_columns[pair.second] = columns++;
    }
    data.num_type_pair_columns = columns;
    data.vec_of_type_pair_grid.assign(std::size_t{rows} * columns, 0);
    data.vec_of_type_pair_entries.assign(1, TYPE_PAIR_ENTRY());
    for (auto const& [pair, sampling] : m_elem_pair_switch_type_map) {
        TYPE_PAIR_ENTRY entry;
        entry.sampling = sampling;
        entry.answers_zero = m_lump_labclk_delay_to_ff && is_labclk_into_register(pair.first, pair.second);
        entry.is_front_delay_lumped = data.vec_of_front_delay_lumped_flags[pair.first][pair.second];
        // The type pair's own ids are optional. has_property records whether there are any, so
        // that switch_ids_of does not read ids that were never set.
        auto const property = m_switch_map.find(pair);
        entry.has_property = property != m_switch_map.end();
        if (entry.has_property)
            entry.property_ids = property->second.delay_id;
        std::size_t const cell = std::size_t{data.vec_of_type_pair_rows[pair.first]} * columns +
                                 data.vec_of_type_pair_columns[pair.second];
        // Takes the size before the push, which is the index the new entry is about to get. The
        // first sampled pair thus gets 1, and 0 stays with the default entry made above.
        data.vec_of_type_pair_grid[cell] = static_cast<std::uint32_t>(data.vec_of_type_pair_entries.size());
        data.vec_of_type_pair_entries.push_back(entry);
    }
}

// Needs no test for unknown pairs: a type that was not sampled on its side maps to row or column
// 0, whose cells all hold 0, and so reaches the default entry. It does need the tables of a load
// with timing, since it indexes them unchecked; query_switch_delay_checked makes sure of that
// first.
ZORD_FITTER_DELAY_INFO_BODY::TYPE_PAIR_ENTRY const&
ZORD_FITTER_DELAY_INFO_BODY::query_type_pair(unsigned from_type, unsigned to_type) const {
    DELAY_QUERY_DATA const& data = m_query_data;
    std::size_t const cell = std::size_t{data.vec_of_type_pair_rows[from_type]} * data.num_type_pair_columns +
                             data.vec_of_type_pair_columns[to_type];
    return data.vec_of_type_pair_entries[data.vec_of_type_pair_grid[cell]];
}

namespace {

constexpr int s_lab_line = DEV_ELEMENT_LAB_LINE;
constexpr DEV_ELEMENT_ENUM s_leim_group_type = static_cast<DEV_ELEMENT_ENUM>(532);

/// The block input that a local input mux group feeds, by the suffix of its name; the second E and F
/// groups feed the same inputs as the first.
struct LEIM_PORT {
    char const* suffix;
    int port;
};
constexpr LEIM_PORT s_alias_port_map[] = {{"A", 12},  {"B", 13},  {"DC0", 14}, {"DC1", 15},
                                          {"E0", 16}, {"F0", 17}, {"E1", 16},  {"F1", 17}};

} // namespace

// Prepares two steps for query_leim_delta_delay: from a position on the die to its logic block
// interface, and from that interface and a mux group's index to the block input it feeds. The
// names are parsed here once per distinct interface, so that the query compares no strings.
void ZORD_FITTER_DELAY_INFO_BODY::build_leim_tables() {
    ZORD_BLK_INTERFACES_INFO const* const blk_interfaces_info =
        m_query_data.place_info->get_blk_interfaces_info();
    ZORD_CHECK(blk_interfaces_info != 0);
    int const nx = m_query_data.place_info->get_nx();
    int const ny = m_query_data.place_info->get_ny();
    m_query_data.xy_to_rb_iface_vec.assign(
        static_cast<std::size_t>(nx),
        MEM_VECTOR<ZORD_ROUTE_BLOCK_INTERFACE const*>(static_cast<std::size_t>(ny)));
    MEM_VECTOR<ZORD_ROUTE_BLOCK_INTERFACE const*> interfaces;
    for (int x = 0; x < nx; ++x)
        for (int y = 0; y < ny; ++y) {
            std::string const& name =
                blk_interfaces_info->get_interface_name(ZORD_BLOCK_INTERFACE_TYPE_ROUTING, x, y);
            // Positions with any other interface keep a null pointer, and the query answers zero
            // there.
            if (name != "LAB")
                continue;
            ZORD_ROUTE_BLOCK_INTERFACE const* const iface =
                m_query_data.route_info->get_block_interface(ZORD_BLOCK_INTERFACE_TYPE_ROUTING, name);
            m_query_data.xy_to_rb_iface_vec[x][y] = iface;
            // Many positions can share one interface, so each is listed once and its groups are
            // parsed once. A null interface is left out of the list, which means that the map
            // below has an entry for each non-null pointer in the grid.
            if (iface && std::ranges::find(interfaces, iface) == interfaces.end())
                interfaces.push_back(iface);
        }
    for (ZORD_ROUTE_BLOCK_INTERFACE const* const iface : interfaces) {
        MEM_VECTOR<ZORD_ROUTE_BLOCK_INTERFACE_NODE const*> const& groups =
            iface->get_node_group(s_leim_group_type);
        // Ports are indexed by the group's own index. DB_MAX_INPUT_PORT_TYPE stays wherever no
        // group names an input, and the query refuses to answer for such an index.
        MEM_VECTOR<DB_INPUT_PORT_TYPE> ports(groups.size(), DB_MAX_INPUT_PORT_TYPE);
        for (ZORD_ROUTE_BLOCK_INTERFACE_NODE const* const group : groups) {
            if (!group)
                continue;
            // "<number>_<suffix>"; a group without a number, or numbered -1, feeds no input.
            std::string const& name = group->get_name();
            // For "3_DC1" the number is 3 and the suffix DC1, so the group's index gets port 15;
            // the number is tested but not stored. "_A" has no digits and is skipped. "12" has no
            // underscore: the whole name is read as the number, the suffix is empty, and the check
            // on the suffix below fails because the table has no empty one.
            std::size_t const underscore = name.find('_');
            int number = -1;
            char const* const digits = name.data();
            auto const [end, error] =
                std::from_chars(digits, digits + std::min(underscore, name.size()), number);
            if (error != std::errc() || end == digits || number == -1)
                continue;
            std::string_view const suffix = underscore == std::string::npos
                                                ? std::string_view()
                                                : std::string_view(name).substr(underscore + 1);
            auto const iter = std::ranges::find(s_alias_port_map, suffix, &LEIM_PORT::suffix);
            ZORD_CHECK_MSG(iter != std::end(s_alias_port_map), "iter != alias_port_map.end()");
            ZORD_CHECK(group->get_index() >= 0 &&
                       static_cast<std::size_t>(group->get_index()) < ports.size());
            ports[static_cast<std::size_t>(group->get_index())] = static_cast<DB_INPUT_PORT_TYPE>(iter->port);
        }
        m_query_data.rb_iface_to_vec_of_iport_map.emplace(iface, std::move(ports));
    }
}

// Answers the extra delay of entering a block through one particular local input mux. The result
// is zero for nodes that are not logic-block lines, for positions without a logic block interface
// and for inputs without an adjustment. A mux index that is out of range or feeds no input is
// treated as a caller's error and fails a check. Of the two settings, the second selects the
// delay.
ZORD_DELAY ZORD_FITTER_DELAY_INFO_BODY::query_leim_delta_delay(unsigned int node_gid, int leim_index,
                                                               CDB_PWR_TILE_SETTING_ENUM /*unused_setting*/,
                                                               CDB_PWR_TILE_SETTING_ENUM pwr_setting) const {
    ZORD_CHECK(m_query_data_loaded);
    ZORD_CHECK(m_query_data.route_timing_info);
    ZORD_ROUTE_ELEMENT const& node = query_node(node_gid);
    if (node.get_element_enum() != s_lab_line)
        return {0.0f, 0.0f};
    DELAY_QUERY_DATA const* const query_data = &m_query_data;
    auto const& grid = query_data->xy_to_rb_iface_vec;
    // The tests run left to right: x has to be known to be within the grid before its column is
    // asked for its size.
    ZORD_CHECK(node.get_x() >= 0 && static_cast<std::size_t>(node.get_x()) < grid.size() &&
               node.get_y() >= 0 && static_cast<std::size_t>(node.get_y()) < grid[node.get_x()].size());
    ZORD_ROUTE_BLOCK_INTERFACE const* const iface = grid[node.get_x()][node.get_y()];
    if (!iface)
        return {0.0f, 0.0f};
    auto const iter = query_data->rb_iface_to_vec_of_iport_map.find(iface);
    ZORD_CHECK(iter != query_data->rb_iface_to_vec_of_iport_map.end());
    ZORD_CHECK(leim_index >= 0 && static_cast<std::size_t>(leim_index) < iter->second.size());
    DB_INPUT_PORT_TYPE const input_port = iter->second[static_cast<std::size_t>(leim_index)];
    ZORD_CHECK(input_port != DB_MAX_INPUT_PORT_TYPE);
    if (!has_leim_switch_adjustment_delay(input_port))
        return {0.0f, 0.0f};
    return get_leim_switch_adjustment_delay(input_port, pwr_setting);
}

namespace {

/// A fanout into a long-line driver is entered through a switch type of the family's generation.
constexpr int s_long_line_driver_type = 510;
constexpr int s_newer_families[] = {DEV_FAMILY_DUNLIN, DEV_FAMILY_FENNEL,     DEV_FAMILY_AVOCET,
                                    DEV_FAMILY_FULMAR, DEV_FAMILY_GALDERMOOR, DEV_FAMILY_HAWFINCH};
constexpr DEV_ROUTING_SWITCH_ENUM s_long_line_driver_entry_newer = static_cast<DEV_ROUTING_SWITCH_ENUM>(24);
constexpr DEV_ROUTING_SWITCH_ENUM s_long_line_driver_entry_older = static_cast<DEV_ROUTING_SWITCH_ENUM>(22);
/// A driver input of this switch type adds no load.
constexpr DEV_ROUTING_SWITCH_ENUM s_unloaded_driver = static_cast<DEV_ROUTING_SWITCH_ENUM>(2);
/// Logic-block and local lines feed local input muxes, whose inputs are driven through this switch type.
constexpr int s_lab_line_types[] = {DEV_ELEMENT_LAB_LINE, DEV_ELEMENT_LOCAL};
constexpr DEV_ROUTING_SWITCH_ENUM s_leim_driver = static_cast<DEV_ROUTING_SWITCH_ENUM>(74);
constexpr double s_femto = 1e-15;
/// Of the capacitance engine's variants of a driver's input load, the node rc takes the first.
constexpr unsigned s_driver_variant = 0;

} // namespace

// Adds up the load that a wire's driver sees and derives one rc figure from it. It reads the die's
// route and timing information directly instead of the query tables, so it does not depend on
// load_delay_query_data. Trouble ends in a failed check, and the return value is true in all other
// cases.
bool ZORD_FITTER_DELAY_INFO_BODY::find_node_rc(unsigned int gid,
                                               ZORD_FITTER_DELAY_INFO::NODE_RC_PROPERTIES& props) const {
    ZORD_CHECK_MSG(gid != ZORD_ILLEGAL_GLOBAL_ID, "gid != DEV_ILLEGAL_GLOBAL_ID");
    ZORD_CHECK(m_die_info != NULL);
    ZORD_ROUTE_INFO_BODY const* const route_info =
        m_die_info->get_route_info() ? m_die_info->get_route_info()->get_body() : nullptr;
    ZORD_CHECK(route_info != NULL);
    ZORD_ROUTE_TIMING_INFO_BODY const* const timing_info =
        m_die_info->get_route_timing_info() ? m_die_info->get_route_timing_info()->get_body() : nullptr;
    ZORD_CHECK(timing_info != NULL);
    ZORD_ROUTE_ELEMENT const* const ire = route_info->get_route_element(gid);
    ZORD_CHECK(ire != NULL);
    // A node without timing data answers zeros: no wire, so no resistance. Its loads still count: its rc is
    // then the capacitance that its fanouts and local input muxes add, and its type's number times 1e-15
    // only where they add none.
    ZORD_ROUTE_TIMING_NODE const timing_node = timing_info->get_timing_node(gid);

    auto const length = static_cast<float>(timing_node.get_length());
    float const r = timing_node.get_resistance_per_micron();
    float const c = timing_node.get_capacitance_per_micron();
    props.resistance = length * r;
    // The capacitance per micron is in femtofarads. With 0.2 per micron, 100 microns give 20,
    // stored as 2e-14; at 2 ohms per micron the same wire has a resistance of 200.
    props.own_capacitance = static_cast<float>(c * length * s_femto);
    props.logical_length = ire->get_length();
    props.driver_type = timing_node.get_driver_type(0);
    props.capacitance = props.own_capacitance;
    double elmore = 0.0;

    // Input capacitances are those of timing model 0's capacitance engine, which the timing interface frees.
    NLSPC_ENGINE const* const engine = NLSPC_ENGINE::get_nlspc_engine(DAT_SLOW_MODEL);
    bool const newer_family = std::ranges::find(s_newer_families, static_cast<int>(m_internal_family)) !=
                              std::end(s_newer_families);
    for (int edge = 0; edge < ire->get_num_edges(); ++edge) {
        unsigned const fanout = ire->get_fanout_incl_purely_redundant_edges(edge);
        ZORD_ROUTE_ELEMENT const* const load = route_info->get_route_element(fanout);
        ZORD_CHECK(load != NULL);
        DEV_ROUTING_SWITCH_ENUM driver_type;
        if (load->get_element_enum() == s_long_line_driver_type) {
            driver_type = newer_family ? s_long_line_driver_entry_newer : s_long_line_driver_entry_older;
        } else {
            // A node can have several drivers. The edge tells which of the load's drivers it is,
            // and that driver's switch type decides how much input capacitance counts. An unloaded
            // one adds neither capacitance nor an Elmore term.
            driver_type =
                timing_info->get_timing_node(fanout).get_driver_type(timing_node.get_load_idriver(edge));
            if (driver_type == s_unloaded_driver)
                continue;
        }
        double const input_capacitance = engine->get_input_capacitance_for_driver(
            driver_type, NLSPC_DRIVER_MODE_INPUT_LOAD, s_driver_variant);
        props.capacitance = static_cast<float>(props.capacitance + input_capacitance);
        if (m_use_elmore_for_rc) {
            int position = 0;
            int x = 0;
            int y = 0;
            timing_node.get_load(edge, position, x, y);
            // Each load is charged through the stretch of wire before it, so its term is position
            // times resistance per micron times its capacitance. A load of 1e-15 at position 50 on
            // a wire of 2 ohms per micron adds 1e-13.
            elmore += position * input_capacitance * r;
        }
    }
    if (std::ranges::find(s_lab_line_types, static_cast<int>(ire->get_element_enum())) !=
        std::end(s_lab_line_types)) {
        int const leim_fanouts = route_info->get_num_leim_fanout_from_lab_or_local_line(gid);
        if (leim_fanouts > 0) {
            double const leim_load =
                leim_fanouts * engine->get_input_capacitance_for_driver(
                                   s_leim_driver, NLSPC_DRIVER_MODE_INPUT_LOAD, s_driver_variant);
            props.capacitance = static_cast<float>(props.capacitance + leim_load);
            if (m_use_elmore_for_rc)
                elmore += leim_load * r * props.logical_length;
        }
    }
    // The Elmore form counts the wire's own capacitance at half its resistance and adds the terms
    // gathered per load; the simple form multiplies the full resistance by all the capacitance.
    // For a resistance of 200, an own capacitance of 2e-14 and loads of 3e-14, the simple form
    // gives 200 * 5e-14 = 1e-11, while the wire's own part of the Elmore form is 0.5 * 200 * 2e-14
    // = 2e-12.
    if (props.resistance != 0.0f)
        props.rc = m_use_elmore_for_rc
                       ? static_cast<float>(0.5 * c * props.resistance * length * s_femto + elmore)
                       : props.resistance * props.capacitance;
    else
        props.rc = props.capacitance != 0.0f
                       ? props.capacitance
                       : static_cast<float>(static_cast<int>(ire->get_element_enum()) * s_femto);
    return true;
}

// Collects, over the elements with the rc pattern, where each node's class id is found and which
// delay each class has. An element of another pattern keeps a null pointer, from which
// query_wire_class_id answers -1.
void ZORD_FITTER_DELAY_INFO_BODY::build_wire_class_tables() {
    m_query_data.vec_of_wire_class_id_ptrs.assign(s_num_types, nullptr);
    MEM_VECTOR<DEV_ELEMENT_ENUM> const types = m_vector_of_contained_elements;
    for (DEV_ELEMENT_ENUM const type : types) {
        ZORD_FITTER_DELAY_ELEMENT_RC const* const rc = get_fitter_delay_element(type)->cast_to_rc_pattern();
        if (!rc)
            continue;
        // Delay information made for another die would answer for nodes it does not know.
        ZORD_CHECK(static_cast<int>(rc->m_vec_of_wire_class_id.size()) >=
                   m_query_data.route_info->get_num_element(type));
        // Points into the element instead of copying, so the element and its vector must stay in
        // place until free_delay_query_data drops the pointer.
        m_query_data.vec_of_wire_class_id_ptrs[type] = &rc->m_vec_of_wire_class_id;
        // Drivers ascending, lengths descending, each curve from its highest rc down: the entry stored last,
        // the shortest length and the lowest rc of a driver, wins.
        MEM_VECTOR<DEV_ROUTING_SWITCH_ENUM> drivers(rc->get_set_of_valid_drivers().begin(),
                                                    rc->get_set_of_valid_drivers().end());
        // Sorting settles which driver writes last, whatever order the set hands them out in.
        std::ranges::sort(drivers);
        for (DEV_ROUTING_SWITCH_ENUM const driver : drivers)
            for (int length = rc->maximum_length_field(); length >= 0; --length) {
                if (!rc->is_length_driver_pair_used_for_simple_delays(length, driver))
                    continue;
                // Each curve maps an rc to a wire class id and its delay. Where class 17 occurs
                // for one driver at lengths 4 and 2, length 4 is written first and length 2
                // overwrites it; where two drivers share a class, the higher driver's delay
                // remains.
                auto const& curve = rc->get_rc_to_delays_function(length, driver);
                for (auto entry = curve.rbegin(); entry != curve.rend(); ++entry)
                    m_query_data.wcid_to_delay_map[entry->second.first] = entry->second.second;
            }
    }
}

// Returns the body to the state before loading. The pointers are dropped and not deleted, as this
// data does not own what they lead to. Vectors are swapped with empty ones because clear() would
// keep their memory.
void ZORD_FITTER_DELAY_INFO_BODY::free_delay_query_data() {
    m_query_data.place_info = nullptr;
    m_query_data.route_info = nullptr;
    m_query_data.route_timing_info = nullptr;
    m_query_data.vec_of_route_elements_ptr = nullptr;
    m_query_data.vec_of_route_element_list_info_ptr = nullptr;
    MEM_VECTOR<MEM_VECTOR<bool>>().swap(m_query_data.vec_of_front_delay_lumped_flags);
    MEM_VECTOR<MEM_VECTOR<short> const*>().swap(m_query_data.vec_of_wire_class_id_ptrs);
    m_query_data.gid_pair_to_driver_type_map.clear();
    decltype(m_query_data.wcid_to_delay_map)().swap(m_query_data.wcid_to_delay_map);
    decltype(m_query_data.xy_to_rb_iface_vec)().swap(m_query_data.xy_to_rb_iface_vec);
    m_query_data.rb_iface_to_vec_of_iport_map.clear();
    MEM_VECTOR<NODE_ENTRY>().swap(m_query_data.vec_of_node_entries);
    MEM_VECTOR<ZORD_FITTER_DELAY_ELEMENT const*>().swap(m_query_data.vec_of_element_ptrs);
    MEM_VECTOR<ZORD_MULTI_DELAY>().swap(m_query_data.vec_of_wire_class_delays);
    MEM_VECTOR<std::uint32_t>().swap(m_query_data.vec_of_node_wire_delay_slots);
    // The counts stand for the sizes of the vectors, so they must go to 0 along with them; a stale
    // count would let an index pass into a vector that is now empty.
    m_query_data.num_node_wire_delay_slots = 0;
    m_query_data.num_wire_delays_per_setting = 0;
    MEM_VECTOR<ZORD_DELAY>().swap(m_query_data.vec_of_wire_delays);
    m_query_data.lowest_wire_class_id = 0;
    MEM_VECTOR<std::uint16_t>().swap(m_query_data.vec_of_type_pair_rows);
    MEM_VECTOR<std::uint16_t>().swap(m_query_data.vec_of_type_pair_columns);
    m_query_data.num_type_pair_columns = 0;
    MEM_VECTOR<std::uint32_t>().swap(m_query_data.vec_of_type_pair_grid);
    MEM_VECTOR<TYPE_PAIR_ENTRY>().swap(m_query_data.vec_of_type_pair_entries);
    m_query_data.gid_switch_entries.clear();
    m_query_data.wcid_switch_entries.clear();
    MEM_VECTOR<std::uint32_t>().swap(m_query_data.vec_of_fanout_runs);
    ZORD_HUGE_PAGE_VECTOR<FANOUT_SWITCH>().swap(m_query_data.vec_of_fanout_switches);
    MEM_VECTOR<FANOUT_SWITCH_ANSWER>().swap(m_query_data.vec_of_fanout_switch_answers);
    m_query_data.num_fanout_runs = 0;
    m_query_data_loaded = false;
}

// Finds a node by the index part of its global id. This works after a load without timing too,
// since it needs nothing but the route element list. The loaded check comes first because the list
// pointer is null until then.
ZORD_ROUTE_ELEMENT const& ZORD_FITTER_DELAY_INFO_BODY::query_node(unsigned gid) const {
    ZORD_CHECK(m_query_data_loaded);
    MEM_VECTOR<ZORD_ROUTE_ELEMENT> const& list = *m_query_data.vec_of_route_elements_ptr;
    unsigned const index = (gid & ~ZORD_DIE_INFO_BODY::ZORD_ROUTE_INFO_ELEMENT_MASK);
    ZORD_ROUTE_ELEMENT const* const re = index < list.size() ? &list[index] : nullptr;
    ZORD_CHECK(re != NULL);
    return *re;
}

// Takes the node's position in the list of all nodes and turns it into a position within its type.
// If a type's nodes start at 5000, node 5003 reads class entry 3. The read is not checked here:
// build_wire_class_tables has already made sure that the element holds a class for each node of
// its type on this die.
short ZORD_FITTER_DELAY_INFO_BODY::query_wire_class_id(ZORD_ROUTE_ELEMENT const& node,
                                                       std::size_t node_value) const {
    DEV_ELEMENT_ENUM const type = node.get_element_enum();
    MEM_VECTOR<short> const* const classes = m_query_data.vec_of_wire_class_id_ptrs[type];
    if (!classes)
        return short{-1};
    std::size_t const position = node_value - (*m_query_data.vec_of_route_element_list_info_ptr)[type].first;
    return (*classes)[position];
}

// Works after a load with timing. Without one the entries are empty, so any id fails the check
// instead of getting a default entry. The entry is small and is returned as a copy.
ZORD_FITTER_DELAY_INFO_BODY::NODE_ENTRY ZORD_FITTER_DELAY_INFO_BODY::query_node_entry(unsigned gid) const {
    MEM_VECTOR<NODE_ENTRY> const& entries = m_query_data.vec_of_node_entries;
    unsigned const index = (gid & ~ZORD_DIE_INFO_BODY::ZORD_ROUTE_INFO_ELEMENT_MASK);
    ZORD_CHECK_MSG(index < entries.size(), "re != NULL");
    return entries[index];
}

// After a load with timing the element comes from the array, and a type beyond its end has none.
// Without timing the array is empty and the hash is asked instead, so callers need not know how
// the body was loaded.
ZORD_FITTER_DELAY_ELEMENT const* ZORD_FITTER_DELAY_INFO_BODY::query_element(unsigned type) const {
    if (!m_query_data.vec_of_element_ptrs.empty())
        return type < m_query_data.vec_of_element_ptrs.size() ? m_query_data.vec_of_element_ptrs[type]
                                                              : nullptr;
    auto const found = m_fitter_delay_element_hash.find(static_cast<int>(type));
    return found == m_fitter_delay_element_hash.end() ? nullptr : found->second;
}

// Turns a pair of ids into seconds. Rise and fall are looked up separately: if lookup entries 2
// and 3 hold 120 and 135, the ids (2, 3) give 1.2e-10 and 1.35e-10. An id of -1 fails the check,
// so callers for whom a missing id is normal have to test is_legal first.
ZORD_DELAY ZORD_FITTER_DELAY_INFO_BODY::switch_delay_of(ZORD_DELAY_ID_PAIR const& ids) const {
    int const num_switch_delays = static_cast<int>(m_switch_delay_lookup.size());
    short const rise_delay_id = ids.rise_delay_id;
    short const fall_delay_id = ids.fall_delay_id;
    ZORD_CHECK(rise_delay_id >= 0 && rise_delay_id < num_switch_delays);
    ZORD_CHECK(fall_delay_id >= 0 && fall_delay_id < num_switch_delays);
    return {static_cast<float>(m_switch_delay_lookup[rise_delay_id]) * s_picosecond,
            static_cast<float>(m_switch_delay_lookup[fall_delay_id]) * s_picosecond};
}

// Tries up to four sources in turn: the finer entry at the setting, the finer entry at setting 0,
// then the type pair in the same two steps. The result can still be illegal, and the caller has to
// deal with that. Without a finer entry, the type pair is reached because default-built ids test
// as illegal.
ZORD_DELAY_ID_PAIR ZORD_FITTER_DELAY_INFO_BODY::switch_ids_of(ZORD_MULTI_DELAY_ID_PAIR const* finer,
                                                              TYPE_PAIR_ENTRY const& pair, int setting) {
    ZORD_DELAY_ID_PAIR ids;
    if (finer)
        ids = zord_setting_or_setting_zero(*finer, setting);
    // The finer entry answers with its setting 0 before the type pair is asked; the type pair only where
    // that too holds a -1.
    if (!ids.is_legal() && pair.has_property)
        ids = zord_setting_or_setting_zero(pair.property_ids, setting);
    return ids;
}

// Works out a switch delay from the lookups: the type pair decides whether the switch costs
// anything and whose power setting counts, then a node-pair or wire-class entry is preferred over
// the pair's own ids. If none of them holds legal ids, the switch costs zero.
ZORD_DELAY
ZORD_FITTER_DELAY_INFO_BODY::query_switch_delay_checked(unsigned from_gid, unsigned to_gid,
                                                        CDB_PWR_TILE_SETTING_ENUM from_setting,
                                                        CDB_PWR_TILE_SETTING_ENUM to_setting) const {
    ZORD_CHECK(m_query_data_loaded);
    // Without timing data the tables are empty and every answer would be a silent fallback.
    ZORD_CHECK(m_query_data.route_timing_info);
    NODE_ENTRY const from_node = query_node_entry(from_gid);
    NODE_ENTRY const to_node = query_node_entry(to_gid);
    // A pair without a sampling type answers zero, and so does the lab clock into the register while it is
    // lumped there.
    TYPE_PAIR_ENTRY const& pair = query_type_pair(from_node.type, to_node.type);
    if (pair.answers_zero)
        return {0.0f, 0.0f};
    // A lumped front delay goes by the power setting of the node that the signal leaves, any other
    // switch by that of the node it enters.
    CDB_PWR_TILE_SETTING_ENUM const setting = pair.is_front_delay_lumped ? from_setting : to_setting;
    // The driver type through which the edge enters the to node only matters to a refinement; most bodies
    // have none.
    auto const refine_destination = [&](short to_class) {
        if (m_refined_dest_wire_class_id_map.empty())
            return to_class;
        DEV_ROUTING_SWITCH_ENUM const* const driver =
            m_query_data.gid_pair_to_driver_type_map.find(ZORD_GID_PAIR(from_gid, to_gid));
        // Both lookups may miss: an edge without a recorded driver type, or a class and driver
        // without a refinement, keeps the class it came with.
        if (!driver)
            return to_class;
        auto const refined = m_refined_dest_wire_class_id_map.find(WCID_SWITCH_PAIR(to_class, *driver));
        return refined == m_refined_dest_wire_class_id_map.end() ? to_class : refined->second;
    };
    // There are three outcomes to keep apart. No value means that the lookup could not be carried
    // out and fails the check below, a null pointer means that there is no finer entry and the
    // type pair decides, and any other pointer is the entry to use.
    std::optional<ZORD_MULTI_DELAY_ID_PAIR const*> const finer =
        find_finer_switch(from_gid, to_gid, from_node, to_node, pair, refine_destination);
    ZORD_CHECK_MSG(finer.has_value(), "m_refined_src_wire_class_id_map.empty()");
    // The setting is refused where its ids are first read: after the wire classes have been looked up.
    ZORD_CHECK_PWR_SETTING(setting);
    ZORD_DELAY_ID_PAIR const ids = switch_ids_of(*finer, pair, setting);
    // Ids come from files: the final pair is checked against the lookup before it indexes it.
    return ids.is_legal() ? switch_delay_of(ids) : ZORD_DELAY(0.0f, 0.0f);
}

// The slow path for a wire delay: it validates its arguments and works the answer out again
// instead of reading the prepared delays, so it stays correct when those are out of date.
ZORD_DELAY ZORD_FITTER_DELAY_INFO_BODY::query_wire_delay_checked(unsigned wire_gid,
                                                                 CDB_PWR_TILE_SETTING_ENUM pwr_state) const {
    ZORD_CHECK(m_query_data_loaded);
    ZORD_CHECK_MSG(wire_gid != ZORD_ILLEGAL_GLOBAL_ID, "wire_gid != DEV_ILLEGAL_GLOBAL_ID");
    ZORD_CHECK_MSG(static_cast<unsigned>(pwr_state) < CDB_PWR_TILE_SETTING_MAX,
                   "pwr_state >= 0 && pwr_state < CDB_PWR_TILE_SETTING_MAX");
    // Loaded without timing, only the nodes themselves say what they are.
    if (!m_query_data.route_timing_info) {
        // This entry carries the type but no real wire class. That is enough for elements answered
        // by node id or by average; an element with the rc pattern fails the timing check in
        // resolve_wire_delay.
        NODE_ENTRY node;
        node.type = static_cast<std::uint16_t>(query_node(wire_gid).get_element_enum());
        return resolve_wire_delay(wire_gid, node, pwr_state);
    }
    // The node is unknown, an element changed since the tables were built, or the node's element decides
    // only when asked.
    return resolve_wire_delay(wire_gid, query_node_entry(wire_gid), pwr_state);
}

// Asks the element's own pattern first: by wire class for rc, by node id for the grouped pattern.
// Other patterns, an unknown class or node, and an illegal stored delay all end at the element's
// average for the same setting. build_wire_delay_table follows the same preferences.
ZORD_DELAY ZORD_FITTER_DELAY_INFO_BODY::resolve_wire_delay(unsigned wire_gid, NODE_ENTRY node,
                                                           CDB_PWR_TILE_SETTING_ENUM pwr_state) const {
    ZORD_FITTER_DELAY_ELEMENT const* const element = query_element(node.type);
    if (!element)
        return {0.0f, 0.0f};
    ZORD_DELAY result = ZORD_DELAY::ILLEGAL_ZORD_DELAY;
    switch (element->get_timing_pattern_type()) {
    case ZORD_TIMING_PATTERN_RC: {
        ZORD_CHECK(m_query_data.route_timing_info);
        auto const& delays = m_query_data.vec_of_wire_class_delays;
        std::size_t const slot =
            static_cast<std::size_t>(node.wire_class_id - m_query_data.lowest_wire_class_id);
        if (slot < delays.size())
            result = delays[slot].delay[pwr_state];
        break;
    }
    case ZORD_TIMING_PATTERN_ID: {
        ZORD_FITTER_DELAY_ELEMENT_ID const* const id = element->cast_to_id_pattern();
        if (id->has_simple_delays(wire_gid))
            result = id->get_simple_delays(wire_gid, pwr_state);
        break;
    }
    default: break;
    }
    return result.is_legal() ? result : element->get_average_linear_delays(pwr_state);
}

// Finds the smallest and largest sum of a from node's wire delay and its switch delay over the
// sampled node pairs of two types, both at the maximum setting. The type pair must be sampled by
// node, or the check fails. It walks the whole switch list on each call, so it does not belong in
// an inner loop.
void ZORD_FITTER_DELAY_INFO_BODY::get_range_for_gid_based_re_delay(DEV_ELEMENT_ENUM from_re_type,
                                                                   DEV_ELEMENT_ENUM to_re_type,
                                                                   ZORD_DELAY& minimum,
                                                                   ZORD_DELAY& maximum) const {
    ZORD_CHECK(m_query_data_loaded);
    auto const map_iter = m_elem_pair_switch_type_map.find(ZORD_ELEM_PAIR(from_re_type, to_re_type));
    ZORD_CHECK(map_iter != m_elem_pair_switch_type_map.end() &&
               (*map_iter).second == ZORD_SWITCH_SAMPLING_TYPE_GID);
    // The illegal delay and its negation serve as the starting bounds, which relies on real delays
    // lying between them. If no pair of these types is in the list, the caller gets both bounds
    // back unchanged.
    minimum = ZORD_DELAY::ILLEGAL_ZORD_DELAY;
    maximum = ZORD_DELAY(0.0f - ZORD_DELAY::ILLEGAL_ZORD_DELAY.rise_delay,
                         0.0f - ZORD_DELAY::ILLEGAL_ZORD_DELAY.fall_delay);
    for (GID_PAIR const& pair : m_gid_based_switch_list) {
        if (query_node(pair.first).get_element_enum() != from_re_type ||
            query_node(pair.second).get_element_enum() != to_re_type)
            continue;
        ZORD_DELAY const switch_delay =
            switch_delay_of(m_gid_based_switch_map.at(pair)[CDB_PWR_TILE_SETTING_MAX_SETTING]);
        ZORD_CHECK(has_fitter_delay_element(from_re_type));
        ZORD_FITTER_DELAY_ELEMENT const* const element = get_fitter_delay_element(from_re_type);
        ZORD_FITTER_DELAY_ELEMENT_ID const* const id = element->cast_to_id_pattern();
        ZORD_DELAY const node_delay =
            id && id->has_simple_delays(pair.first)
                ? id->get_simple_delays(pair.first, CDB_PWR_TILE_SETTING_MAX_SETTING)
                : element->get_average_linear_delays(CDB_PWR_TILE_SETTING_MAX_SETTING);
        ZORD_DELAY const candidate(switch_delay.rise_delay + node_delay.rise_delay,
                                   switch_delay.fall_delay + node_delay.fall_delay);
        // Rise alone decides, and the fall of the same pair goes with it. From (100, 140) and
        // (110, 120) the minimum is (100, 140) and the maximum (110, 120), so the fall values are
        // not a range of their own.
        if (candidate.rise_delay < minimum.rise_delay)
            minimum = candidate;
        if (candidate.rise_delay > maximum.rise_delay)
            maximum = candidate;
    }
}

namespace {

/// A block inside a logic block drives the block's output lines, whose deltas depend on the output mode.
constexpr int s_logic_block_type = 227;
constexpr int s_output_line_types[] = {45, 43};

} // namespace

// The output mode's delta applies to an output port of a block inside a logic block that drives
// one of the output line types. Each test that fails answers zero, and the port is tested for a
// delta before the delta is read. The second of the two settings selects it.
ZORD_DELAY ZORD_FITTER_DELAY_INFO_BODY::query_oterm_delta_delay(
    unsigned int block_gid, DB_OUTPUT_PORT_TYPE oport, unsigned int /*unused*/, unsigned int node_gid,
    CDB_PWR_TILE_SETTING_ENUM /*unused_setting*/, CDB_PWR_TILE_SETTING_ENUM pwr_setting) const {
    ZORD_CHECK(m_query_data_loaded);
    ZORD_PLACE_BLOCK const* const place_block = m_query_data.place_info->get_place_block(block_gid);
    ZORD_CHECK(place_block != 0);
    // The outermost block that holds it.
    ZORD_PLACE_BLOCK_HIERARCHY_INFO const* const hierarchy = m_query_data.place_info->get_hierarchy_info();
    // Climbs from parent to parent until there is none. A block without a parent is its own
    // outermost block.
    unsigned outermost = block_gid;
    for (unsigned parent = hierarchy->get_parent(outermost); parent != ZORD_ILLEGAL_GLOBAL_ID;
         parent = hierarchy->get_parent(outermost))
        outermost = parent;
    if (m_query_data.place_info->get_place_block(outermost)->get_element_enum() != s_logic_block_type)
        return {0.0f, 0.0f};
    int const node_type = query_node(node_gid).get_element_enum();
    if (std::ranges::find(s_output_line_types, node_type) == std::end(s_output_line_types))
        return {0.0f, 0.0f};
    if (!has_lab_output_mode_delta_delay(oport))
        return {0.0f, 0.0f};
    return get_lab_output_mode_delta_delay(oport, pwr_setting);
}

// The effect depends on the two element types alone, not on the particular nodes or their
// settings. It reads the element hash and not the tables, so a load without timing is enough.
ZORD_DELAY
ZORD_FITTER_DELAY_INFO_BODY::query_fanout_effect_delay(unsigned int from_gid, unsigned int to_gid,
                                                       CDB_PWR_TILE_SETTING_ENUM /*from_setting*/,
                                                       CDB_PWR_TILE_SETTING_ENUM /*to_setting*/) const {
    ZORD_CHECK(m_query_data_loaded);
    DEV_ELEMENT_ENUM const from_type = query_node(from_gid).get_element_enum();
    DEV_ELEMENT_ENUM const to_type = query_node(to_gid).get_element_enum();
    auto const found = m_fitter_delay_element_hash.find(from_type);
    if (found == m_fitter_delay_element_hash.end() ||
        !found->second->has_fanout_effect_delay_of_element(to_type))
        return {0.0f, 0.0f};
    return found->second->get_fanout_effect_delay_of_element(to_type);
}

namespace {

constexpr int s_path_families[] = {6, 7, 14, 15, 40, 42, 44, 46, 47, 50, 51, 53};

/// One standard path between its fixed start and end: the types after the start, and before the end, and
/// which of them the path takes only where the body holds their element (0 for none).
struct PATH_KIND {
    int middle[2];
    int optional_middle;
    int optional_end;
    int end;
};

constexpr int s_num_path_kinds = 16;
// The path type is used directly as the row index, so the rows have to stay in the order of
// PATH_DELAY_TYPE. A new kind also needs s_num_path_kinds raised, as that is the limit the
// argument is checked against.
constexpr PATH_KIND s_path_kinds[s_num_path_kinds] = {
    {{292, 0}, 293, 0, 294},   {{292, 0}, 293, 559, 297}, {{292, 0}, 293, 0, 298}, {{295, 296}, 0, 0, 294},
    {{295, 296}, 0, 559, 297}, {{295, 296}, 0, 0, 298},   {{609, 612}, 0, 0, 294}, {{609, 612}, 0, 0, 298},
    {{613, 612}, 0, 0, 294},   {{613, 612}, 0, 0, 298},   {{611, 612}, 0, 0, 294}, {{611, 612}, 0, 0, 298},
    {{610, 612}, 0, 0, 294},   {{610, 612}, 0, 0, 298},   {{614, 612}, 0, 0, 294}, {{614, 612}, 0, 0, 298},
};
constexpr int s_path_start = 515;
constexpr int s_path_start_fallback = 289;
constexpr int s_path_lab_clock = 560;
constexpr int s_path_register_clock = 516;

} // namespace

// Adds up the delay of a standard path of element types. Nothing is kept between calls: the path
// is put together and summed each time. Type 1, in a body that holds all the optional elements,
// gives 515, 292, 293, 559, 297, 560. The first switch contributes the largest sampled delay, the
// rest of the path averages.
ZORD_DELAY
ZORD_FITTER_DELAY_INFO_BODY::get_cached_path_delay(ZORD_FITTER_DELAY_INFO::PATH_DELAY_TYPE path_type) const {
    ZORD_CHECK(m_query_data_loaded);
    if (std::ranges::find(s_path_families, static_cast<int>(m_internal_family)) == std::end(s_path_families))
        ZORD_FATAL("Unsupported architecture");
    if (path_type < 0 || path_type >= s_num_path_kinds)
        ZORD_FATAL("Unsupported path delay type");
    PATH_KIND const& kind = s_path_kinds[path_type];
    auto const held = [this](int element) {
        return has_fitter_delay_element(static_cast<DEV_ELEMENT_ENUM>(element));
    };

    // At most seven types: start, two middle, one optional, optional end, end, lab clock, register clock.
    DEV_ELEMENT_ENUM path[8];
    std::size_t size = 0;
    auto const append = [&](int element) { path[size++] = static_cast<DEV_ELEMENT_ENUM>(element); };
    append(held(s_path_start) ? s_path_start : s_path_start_fallback);
    for (int const element : kind.middle)
        if (element != 0)
            append(element);
    if (kind.optional_middle != 0 && held(kind.optional_middle))
        append(kind.optional_middle);
    if (kind.optional_end != 0 && held(kind.optional_end))
        append(kind.optional_end);
    append(kind.end);
    if (held(s_path_lab_clock))
        append(s_path_lab_clock);
    if (cfg_is_on("vpr_route_test_spr275166", false))
        append(s_path_register_clock);
    ZORD_CHECK_MSG(size >= 2, "path.size() >= 2");

    ZORD_DELAY minimum;
    ZORD_DELAY maximum;
    // The first pair has to be sampled by node, as the range query checks. Its maximum already
    // contains the start element's wire delay and the first switch.
    get_range_for_gid_based_re_delay(path[0], path[1], minimum, maximum);
    ZORD_DELAY delay = maximum;
    for (std::size_t i = 1; i < size; ++i) {
        ZORD_DELAY const element = get_average_re_delay(path[i]);
        delay = ZORD_DELAY(delay.rise_delay + element.rise_delay, delay.fall_delay + element.fall_delay);
        // The hop from type 0 to type 1 is part of the starting value, so hops are added from the
        // third type on. A path of six types thus adds five wire averages and four switch
        // averages.
        if (i >= 2) {
            ZORD_DELAY const hop = get_average_switch_delay(path[i - 1], path[i]);
            delay = ZORD_DELAY(delay.rise_delay + hop.rise_delay, delay.fall_delay + hop.fall_delay);
        }
    }
    return delay;
}
