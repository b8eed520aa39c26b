/*
 * Keeps the delay tables of one die: elements by type, switches by three kinds of key, port
 * deltas, refined wire classes and the start values of the scaling factors. Installers mostly
 * accept a key or a slot once and check that the key lists match their maps, while most getters
 * check that the entry exists. When the tables for the router's queries are already built, the
 * installers that feed them update them too, and changes to switch data drop the stored fanout
 * switch answers. destroy_data returns the tables to their starting state for another load.
 */
#include "ddb/zord/model/zord_fitter_delay_info_body.h"

#include "host/core/cfg_settings.h"

#include <algorithm>

namespace {

/// The end markers of the two port enumerations, which no delta may be kept for.
constexpr int s_input_port_end = 9224;
constexpr int s_output_port_end = 9983;

// Equals SCALING_FACTOR_ROUTE_MAX in the handle's header, the bound up to which the loader numbers
// its route types. The two have to change together.
constexpr std::size_t s_route_types = 2;
// With two route types of four slots each, init_scaling_factors gives each SCALING_FACTORS 2 * 4 =
// 8 pairs.
constexpr std::size_t s_corner_slots = 4;

/// The per-setting installer of one switch map: one slot of a new or existing entry, whose key enters the
/// map's list on first sight.
template <class MAP, class LIST, class KEY>
ZORD_MULTI_DELAY_ID_PAIR const&
install_switch_setting(MAP& map, LIST& list, KEY const& key, ZORD_DELAY_ID_PAIR const& switch_prop,
                       CDB_PWR_TILE_SETTING_ENUM pwr_setting, char const* sizes_message) {
    // Legality doubles as the mark of a filled slot, so an illegal pair is refused: once stored,
    // it would look like an empty slot.
    ZORD_CHECK(switch_prop.is_legal());
    ZORD_CHECK_PWR_SETTING(pwr_setting);
    auto const map_i = map.find(key);
    if (map_i != map.end()) {
        ZORD_MULTI_DELAY_ID_PAIR& multi_delay_id_pair = map_i->second;
        // A slot is filled once. Another setting of the same key is welcome, but a second value
        // for the same setting fails here.
        ZORD_CHECK(!multi_delay_id_pair[pwr_setting].is_legal());
        multi_delay_id_pair[pwr_setting] = switch_prop;
    } else {
        // The other slots keep their default value, which must not be legal, or the check above
        // would refuse the remaining settings of this key later.
        ZORD_MULTI_DELAY_ID_PAIR multi_delay_id_pair;
        multi_delay_id_pair[pwr_setting] = switch_prop;
        map.emplace(key, multi_delay_id_pair);
        // Only a new key enters the list, so it keeps the order of first sight. Two settings
        // installed for one key leave the map and the list with one entry each.
        list.push_back(key);
    }
    ZORD_CHECK_MSG(map.size() == list.size(), sizes_message);
    // Returns the stored entry with the settings installed so far, which the callers copy into the
    // query tables.
    return map.at(key);
}

/// The whole-entry installer of one switch map.
template <class MAP, class LIST, class KEY>
ZORD_MULTI_DELAY_ID_PAIR const& install_switch_entry(MAP& map, LIST& list, KEY const& key,
                                                     ZORD_MULTI_DELAY_ID_PAIR const& switch_prop,
                                                     char const* absent_message, char const* sizes_message) {
    // Only this one slot is tested; the other settings of the entry may still be unset.
    ZORD_CHECK(switch_prop[CDB_PWR_TILE_SETTING_MAX_SETTING].is_legal());
    // Unlike the installer for one setting, this one does not merge: a key that already has even a
    // single setting is refused.
    ZORD_CHECK_MSG(!map.contains(key), absent_message);
    map.emplace(key, switch_prop);
    list.push_back(key);
    ZORD_CHECK_MSG(map.size() == list.size(), sizes_message);
    return map.at(key);
}

/// The per-setting lookup of one switch map, with the fallback to setting 0.
template <class MAP, class KEY>
ZORD_DELAY_ID_PAIR const& find_switch_setting(MAP const& map, KEY const& key,
                                              CDB_PWR_TILE_SETTING_ENUM pwr_setting,
                                              char const* absent_message) {
    // The setting is checked before the search, so a bad one fails even when the key is absent as
    // well.
    ZORD_CHECK_PWR_SETTING(pwr_setting);
    auto const map_i = map.find(key);
    ZORD_CHECK_MSG(map_i != map.end(), absent_message);
    return zord_setting_or_setting_zero(map_i->second, pwr_setting);
}

// Returns a reference to the value inside the map, not to anything in the key, so callers may pass
// a temporary key. The reference ends when the entry is removed.
template <class MAP, class KEY>
auto const& find_entry(MAP const& map, KEY const& key, char const* absent_message) {
    auto const map_i = map.find(key);
    ZORD_CHECK_MSG(map_i != map.end(), absent_message);
    return map_i->second;
}

/// The names of one port-delta map, for its messages.
struct PORT_DELTA_MESSAGES {
    // The one port number that the installers refuse; lookups do not test it, as it can have no
    // entry.
    int port_end;
    char const* port_message;
    char const* absent_message;
    char const* unsupported_message;
};

// The absent message belongs to add_port_delta, which refuses a port that is present, and the
// unsupported message to find_port_delta, which refuses one that is missing.
constexpr PORT_DELTA_MESSAGES s_leim_messages = {
    s_input_port_end, "input_port != DB_MAX_INPUT_PORT_TYPE",
    "m_leim_switch_adjustment_delays_port_to_delay_map.find(iport) == "
    "m_leim_switch_adjustment_delays_port_to_delay_map.end()",
    "unsupported leim switch adjustment delay"};
constexpr PORT_DELTA_MESSAGES s_lab_messages = {
    s_output_port_end, "output_port != DB_MAX_OUTPUT_PORT_TYPE",
    "m_lab_output_mode_delta_delays_port_to_delay_map.find(oport) == "
    "m_lab_output_mode_delta_delays_port_to_delay_map.end()",
    "unsupported LAB output mode delta delay"};

// Fills one setting of a port's entry and creates the entry on first sight, by the same slot rule
// as install_switch_setting. There is no key list to keep in step here.
void set_port_delta(MEM_MAP<int, ZORD_MULTI_DELAY>& map, PORT_DELTA_MESSAGES const& messages, int port,
                    ZORD_DELAY delay, CDB_PWR_TILE_SETTING_ENUM pwr_setting) {
    ZORD_CHECK_MSG(port != messages.port_end, messages.port_message);
    ZORD_CHECK(delay.is_legal());
    ZORD_CHECK_PWR_SETTING(pwr_setting);
    auto const map_i = map.find(port);
    if (map_i != map.end()) {
        ZORD_MULTI_DELAY& multi_delay = map_i->second;
        // A delay for this port and setting may be installed once; changing it takes a
        // destroy_data first.
        ZORD_CHECK(!multi_delay[pwr_setting].is_legal());
        multi_delay[pwr_setting] = delay;
    } else {
        ZORD_MULTI_DELAY multi_delay;
        multi_delay[pwr_setting] = delay;
        map.emplace(port, multi_delay);
    }
}

// Installs all settings of a port together and refuses a port that already has an entry, even one
// with a single setting.
void add_port_delta(MEM_MAP<int, ZORD_MULTI_DELAY>& map, PORT_DELTA_MESSAGES const& messages, int port,
                    ZORD_MULTI_DELAY const& multi_delay) {
    ZORD_CHECK_MSG(port != messages.port_end, messages.port_message);
    ZORD_CHECK(multi_delay[CDB_PWR_TILE_SETTING_MAX_SETTING].is_legal());
    ZORD_CHECK_MSG(!map.contains(port), messages.absent_message);
    map.emplace(port, multi_delay);
}

// The port must have an entry. If the wanted setting is not filled in it, the helper answers with
// setting 0, so a delta installed only for setting 0 serves the other settings too.
ZORD_DELAY const& find_port_delta(MEM_MAP<int, ZORD_MULTI_DELAY> const& map,
                                  PORT_DELTA_MESSAGES const& messages, int port,
                                  CDB_PWR_TILE_SETTING_ENUM pwr_setting) {
    ZORD_CHECK_PWR_SETTING(pwr_setting);
    return zord_setting_or_setting_zero(find_entry(map, port, messages.unsupported_message), pwr_setting);
}

/// The set-once installer of a map with its ascending key list.
template <class MAP, class LIST>
void install_map_with_keys(MAP& map, LIST& list, MAP const& value, char const* map_message,
                           char const* list_message) {
    // Both containers must be empty, so a filled map is installed once until destroy_data clears
    // it. Installing an empty map leaves both empty, and a later call still passes.
    ZORD_CHECK_MSG(map.empty(), map_message);
    ZORD_CHECK_MSG(list.empty(), list_message);
    map = value;
    for (auto const& entry : map)
        list.push_back(entry.first);
}

} // namespace

// The eight scaling-factor tables, in the order in which they are stored.
ZORD_FITTER_DELAY_INFO_BODY::SCALING_TABLE_OF const ZORD_FITTER_DELAY_INFO_BODY::s_scaling_tables[] = {
    [](ZORD_FITTER_DELAY_INFO_BODY const& body) { return &body.m_rise_based_rising_scaling_factors_sum; },
    [](ZORD_FITTER_DELAY_INFO_BODY const& body) { return &body.m_rise_based_rising_scaling_factors_count; },
    [](ZORD_FITTER_DELAY_INFO_BODY const& body) { return &body.m_rise_based_falling_scaling_factors_sum; },
    [](ZORD_FITTER_DELAY_INFO_BODY const& body) { return &body.m_rise_based_falling_scaling_factors_count; },
    [](ZORD_FITTER_DELAY_INFO_BODY const& body) { return &body.m_fall_based_rising_scaling_factors_sum; },
    [](ZORD_FITTER_DELAY_INFO_BODY const& body) { return &body.m_fall_based_rising_scaling_factors_count; },
    [](ZORD_FITTER_DELAY_INFO_BODY const& body) { return &body.m_fall_based_falling_scaling_factors_sum; },
    [](ZORD_FITTER_DELAY_INFO_BODY const& body) { return &body.m_fall_based_falling_scaling_factors_count; },
};

// The two configuration switches are read when the body is built. The scaling tables get their
// shape here, so they can be indexed before any data is loaded.
ZORD_FITTER_DELAY_INFO_BODY::ZORD_FITTER_DELAY_INFO_BODY()
    : m_use_elmore_for_rc(cfg_is_on("fdi_enable_elmore_rc_binning", false)),
      m_lump_labclk_delay_to_ff(cfg_is_on("tis_lump_labclk_delay_to_ff", true)) {
    init_scaling_factors();
}

// Calls delete_elements directly because destroy_data returns early when nothing is marked as
// loaded, and elements added one by one would then leak. The other containers free themselves.
ZORD_FITTER_DELAY_INFO_BODY::~ZORD_FITTER_DELAY_INFO_BODY() {
    delete_elements();
}

// Deletes the elements but leaves their keys in the hash with null pointers, so a second call only
// deletes null, which does nothing. Callers that go on using the body have to clear the hash, as
// destroy_data does.
void ZORD_FITTER_DELAY_INFO_BODY::delete_elements() {
    for (auto& [element_type, fitter_delay_element_ptr] : m_fitter_delay_element_hash)
        delete std::exchange(fitter_delay_element_ptr, nullptr);
    // A query that still runs finds no element rather than a deleted one.
    m_query_data.vec_of_element_ptrs.assign(m_query_data.vec_of_element_ptrs.size(), nullptr);
    // add_fitter_delay_element makes the same call, so both ways of changing the set of elements
    // are reported to the element class.
    ZORD_FITTER_DELAY_ELEMENT::note_wire_delay_edit();
}

void ZORD_FITTER_DELAY_INFO_BODY::init_scaling_factors() {
    for (int table = 0; table < NUM_SCALING_TABLES; ++table) {
        // Relies on s_scaling_tables alternating between sum and count: table 2 is a sum, as 2 % 2
        // is 0, and table 3 is its count. A table inserted or moved out of that order would get
        // the wrong start values.
        bool const is_count = table % 2 == 1;
        std::pair<float, float> const start = is_count ? std::pair(0.0f, 0.0f) : std::pair(1e30f, 0.0f);
        // assign replaces whatever is there, so the same loop shapes new tables and resets used
        // ones.
        for (SCALING_FACTORS& by_route_type : scaling_table(table))
            by_route_type.assign(s_route_types, MEM_VECTOR<std::pair<float, float>>(s_corner_slots, start));
    }
}

void ZORD_FITTER_DELAY_INFO_BODY::destroy_data() {
    // Makes a repeated call harmless: the flag is cleared at the end, and the next call stops
    // here.
    if (!m_data_loaded)
        return;
    // Checks all the pointers before the first one is deleted; a null here means that the elements
    // were already deleted while the hash kept their keys.
    for (auto const& [element_type, fitter_delay_element_ptr] : m_fitter_delay_element_hash)
        ZORD_CHECK(fitter_delay_element_ptr != 0);
    // Must run before the hash is cleared, since the hash holds the only owning pointers.
    delete_elements();
    m_fitter_delay_element_hash.clear();
    m_vector_of_contained_elements.clear();
    m_switch_map.clear();
    m_gid_based_switch_map.clear();
    m_rc_based_switch_map.clear();
    m_switch_list.clear();
    m_gid_based_switch_list.clear();
    m_rc_based_switch_list.clear();
    m_switch_delay_lookup.clear();
    // The stored answers were derived from the switch tables just cleared and would otherwise
    // outlive them.
    drop_fanout_switch_answers();
    m_refined_src_wire_class_id_map.clear();
    m_refined_src_wire_class_id_pair_list.clear();
    m_refined_dest_wire_class_id_map.clear();
    m_refined_dest_wire_class_id_pair_list.clear();
    m_wcid_to_rc_map.clear();
    m_wire_pos_delay_map.clear();
    m_elem_pair_switch_type_map.clear();
    m_elem_pair_switch_type_list.clear();
    m_leim_switch_adjustment_delays_port_to_delay_map.clear();
    m_lab_output_mode_delta_delays_port_to_delay_map.clear();
    m_scaling_factor_computation_data.clear();
    // The scaling tables are set back to their start values and not emptied, because the next load
    // expects them to have their full shape.
    init_scaling_factors();
    m_data_loaded = false;
}

// The elements

ZORD_FITTER_DELAY_ELEMENT const*
ZORD_FITTER_DELAY_INFO_BODY::get_fitter_delay_element(DEV_ELEMENT_ENUM element_type) const {
    auto const hash_iter = m_fitter_delay_element_hash.find(element_type);
    // Three conditions are checked in turn: the type is known, its element has not been deleted,
    // and the element agrees with the key under which it is stored.
    ZORD_CHECK(hash_iter != m_fitter_delay_element_hash.end());
    ZORD_FITTER_DELAY_ELEMENT const* const fitter_delay_element_ptr = hash_iter->second;
    ZORD_CHECK(fitter_delay_element_ptr != 0);
    ZORD_CHECK(fitter_delay_element_ptr->get_element_enum() == element_type);
    return fitter_delay_element_ptr;
}

// Reuses the checks of the const getter. Casting const away is allowed because the hash holds
// pointers to elements that are not const.
ZORD_FITTER_DELAY_ELEMENT*
ZORD_FITTER_DELAY_INFO_BODY::get_mutable_fitter_delay_element(DEV_ELEMENT_ENUM element_type) {
    return const_cast<ZORD_FITTER_DELAY_ELEMENT*>(get_fitter_delay_element(element_type));
}

bool ZORD_FITTER_DELAY_INFO_BODY::has_fitter_delay_element(DEV_ELEMENT_ENUM element_type) const {
    return m_fitter_delay_element_hash.contains(element_type);
}

// Takes ownership of the element, which must come from new. A type can be added once, and its
// place in the list of contained elements follows the order of the calls.
void ZORD_FITTER_DELAY_INFO_BODY::add_fitter_delay_element(
    ZORD_FITTER_DELAY_ELEMENT* fitter_delay_element_ptr) {
    ZORD_CHECK(fitter_delay_element_ptr != 0);
    // Owns the element until the hash does, so an exception from the checks or from emplace does
    // not leak it. The caller must not delete it afterwards, even if the call fails.
    std::unique_ptr<ZORD_FITTER_DELAY_ELEMENT> element(fitter_delay_element_ptr);
    DEV_ELEMENT_ENUM const element_type = element->get_element_enum();
    // Both ends are excluded, as neither DEV_ELEMENT_INVALID nor DEV_ELEMENT_MAX names an element.
    // The check also protects the vector below, which is indexed by the type.
    ZORD_CHECK_MSG(
        element_type > DEV_ELEMENT_INVALID && element_type < DEV_ELEMENT_MAX,
        "element_type >= 0 && element_type < DEV_ELEMENT_MAX && element_type != DEV_ELEMENT_INVALID");
    ZORD_CHECK(!has_fitter_delay_element(element_type));
    auto const hash_insert_result = m_fitter_delay_element_hash.emplace(element_type, element.get());
    ZORD_CHECK(hash_insert_result.second);
    // The query side keeps its own pointers, indexed by type; without this line a type added after
    // they were set up would stay unknown to queries. An empty vector has nothing to update.
    if (!m_query_data.vec_of_element_ptrs.empty())
        m_query_data.vec_of_element_ptrs[static_cast<std::size_t>(element_type)] = element.get();
    ZORD_FITTER_DELAY_ELEMENT::note_wire_delay_edit();
    // From here on the hash entry is the owner, and delete_elements frees the element. The cast
    // states that the returned pointer is dropped on purpose.
    static_cast<void>(element.release());
    m_vector_of_contained_elements.push_back(element_type);
}

// Switches

bool ZORD_FITTER_DELAY_INFO_BODY::has_switch_property(DEV_ELEMENT_ENUM from, DEV_ELEMENT_ENUM to) const {
    return m_switch_map.contains(ZORD_ELEM_PAIR(from, to));
}

ZORD_FITTER_DELAY_INFO_BODY::SWITCH_PROPERTY const&
ZORD_FITTER_DELAY_INFO_BODY::get_switch_property(DEV_ELEMENT_ENUM from, DEV_ELEMENT_ENUM to) const {
    return find_entry(m_switch_map, ZORD_ELEM_PAIR(from, to), "map_i != m_switch_map.end()");
}

// Adds one switch between two element types; a pair can be added once.
void ZORD_FITTER_DELAY_INFO_BODY::add_switch_property(DEV_ELEMENT_ENUM from, DEV_ELEMENT_ENUM to,
                                                      SWITCH_PROPERTY const& switch_prop) {
    ZORD_ELEM_PAIR const key(from, to);
    ZORD_CHECK_MSG(!m_switch_map.contains(key), "map_i == m_switch_map.end()");
    m_switch_map.emplace(key, switch_prop);
    m_switch_list.push_back(key);
    ZORD_CHECK(m_switch_map.size() == m_switch_list.size());
    // Queries read their own copies, so the flag is copied across and the type pair table is built
    // anew. That happens on each addition, which makes adding many switches before the query
    // tables exist the cheaper order.
    if (has_switch_query_tables()) {
        m_query_data.vec_of_front_delay_lumped_flags[from][to] = switch_prop.is_front_delay_lumped;
        build_type_pair_table();
    }
    // Done whether or not the query tables exist, since a stored answer may predate this switch.
    drop_fanout_switch_answers();
}

bool ZORD_FITTER_DELAY_INFO_BODY::has_gid_based_switch_property(unsigned from, unsigned to) const {
    return m_gid_based_switch_map.contains({from, to});
}

// Answers for one setting, with setting 0 standing in for an unfilled one; the overload without a
// setting returns the whole entry with its gaps.
ZORD_DELAY_ID_PAIR const&
ZORD_FITTER_DELAY_INFO_BODY::get_gid_based_switch_property(unsigned from, unsigned to,
                                                           CDB_PWR_TILE_SETTING_ENUM pwr_setting) const {
    return find_switch_setting(m_gid_based_switch_map, GID_PAIR(from, to), pwr_setting,
                               "map_i != m_gid_based_switch_map.end()");
}

ZORD_MULTI_DELAY_ID_PAIR const&
ZORD_FITTER_DELAY_INFO_BODY::get_gid_based_switch_property(unsigned from, unsigned to) const {
    return find_entry(m_gid_based_switch_map, GID_PAIR(from, to), "map_i != m_gid_based_switch_map.end()");
}

// Adds one power setting for a pair of nodes; further settings of the same pair come in through
// further calls.
void ZORD_FITTER_DELAY_INFO_BODY::add_gid_based_switch_property(unsigned from, unsigned to,
                                                                ZORD_DELAY_ID_PAIR const& switch_prop,
                                                                CDB_PWR_TILE_SETTING_ENUM pwr_setting) {
    ZORD_MULTI_DELAY_ID_PAIR const& installed = install_switch_setting(
        m_gid_based_switch_map, m_gid_based_switch_list, GID_PAIR(from, to), switch_prop, pwr_setting,
        "m_gid_based_switch_map.size() == m_gid_based_switch_list.size()");
    if (has_switch_query_tables()) {
        // Overwrites on purpose: when the second setting of a pair arrives, the copy made for the
        // first lacks it, and a plain insert would keep that older copy.
        m_query_data.gid_switch_entries.insert_or_assign(GID_PAIR(from, to), installed);
        // Only the source node is marked, so the mark says that some switch from this node has an
        // entry, not which one.
        mark_node_pair_switch(from);
    }
    drop_fanout_switch_answers();
}

// Installs all settings of a node pair together, then updates the query side in the same way as
// the overload for one setting.
void ZORD_FITTER_DELAY_INFO_BODY::add_gid_based_switch_property(unsigned from, unsigned to,
                                                                ZORD_MULTI_DELAY_ID_PAIR const& switch_prop) {
    ZORD_MULTI_DELAY_ID_PAIR const& installed =
        install_switch_entry(m_gid_based_switch_map, m_gid_based_switch_list, GID_PAIR(from, to), switch_prop,
                             "map_i == m_gid_based_switch_map.end()",
                             "m_gid_based_switch_map.size() == m_gid_based_switch_list.size()");
    if (has_switch_query_tables()) {
        m_query_data.gid_switch_entries.insert_or_assign(GID_PAIR(from, to), installed);
        mark_node_pair_switch(from);
    }
    drop_fanout_switch_answers();
}

bool ZORD_FITTER_DELAY_INFO_BODY::has_rc_based_switch_property(short from, short to) const {
    return m_rc_based_switch_map.contains({from, to});
}

// Works like the lookup by node pair, but with a pair of short ids as the key and a map of its
// own.
ZORD_DELAY_ID_PAIR const&
ZORD_FITTER_DELAY_INFO_BODY::get_rc_based_switch_property(short from, short to,
                                                          CDB_PWR_TILE_SETTING_ENUM pwr_setting) const {
    return find_switch_setting(m_rc_based_switch_map, WCID_PAIR(from, to), pwr_setting,
                               "map_i != m_rc_based_switch_map.end()");
}

ZORD_MULTI_DELAY_ID_PAIR const& ZORD_FITTER_DELAY_INFO_BODY::get_rc_based_switch_property(short from,
                                                                                          short to) const {
    return find_entry(m_rc_based_switch_map, WCID_PAIR(from, to), "map_i != m_rc_based_switch_map.end()");
}

// Follows the installer for node pairs, except that there is no node to mark: the copy in the
// query tables is all that has to be kept up to date.
void ZORD_FITTER_DELAY_INFO_BODY::add_rc_based_switch_property(short from, short to,
                                                               ZORD_DELAY_ID_PAIR const& switch_prop,
                                                               CDB_PWR_TILE_SETTING_ENUM pwr_setting) {
    ZORD_MULTI_DELAY_ID_PAIR const& installed = install_switch_setting(
        m_rc_based_switch_map, m_rc_based_switch_list, WCID_PAIR(from, to), switch_prop, pwr_setting,
        "m_rc_based_switch_map.size() == m_rc_based_switch_list.size()");
    if (has_switch_query_tables())
        m_query_data.wcid_switch_entries.insert_or_assign(WCID_PAIR(from, to), installed);
    drop_fanout_switch_answers();
}

void ZORD_FITTER_DELAY_INFO_BODY::add_rc_based_switch_property(short from, short to,
                                                               ZORD_MULTI_DELAY_ID_PAIR const& switch_prop) {
    ZORD_MULTI_DELAY_ID_PAIR const& installed =
        install_switch_entry(m_rc_based_switch_map, m_rc_based_switch_list, WCID_PAIR(from, to), switch_prop,
                             "map_i == m_rc_based_switch_map.end()",
                             "m_rc_based_switch_map.size() == m_rc_based_switch_list.size()");
    if (has_switch_query_tables())
        m_query_data.wcid_switch_entries.insert_or_assign(WCID_PAIR(from, to), installed);
    drop_fanout_switch_answers();
}

void ZORD_FITTER_DELAY_INFO_BODY::set_switch_delay_lookup(MEM_VECTOR<int> const& switch_delay_lookup) {
    // Can be set once while it holds data; an empty vector leaves it open for a later call.
    ZORD_CHECK(m_switch_delay_lookup.empty());
    m_switch_delay_lookup = switch_delay_lookup;
}

// Port deltas

bool ZORD_FITTER_DELAY_INFO_BODY::has_leim_switch_adjustment_delay(DB_INPUT_PORT_TYPE iport) const {
    return m_leim_switch_adjustment_delays_port_to_delay_map.contains(iport);
}

// Fails for a port without an entry, so ask has_leim_switch_adjustment_delay first when the port
// may have none.
ZORD_DELAY const&
ZORD_FITTER_DELAY_INFO_BODY::get_leim_switch_adjustment_delay(DB_INPUT_PORT_TYPE iport,
                                                              CDB_PWR_TILE_SETTING_ENUM pwr_setting) const {
    return find_port_delta(m_leim_switch_adjustment_delays_port_to_delay_map, s_leim_messages, iport,
                           pwr_setting);
}

void ZORD_FITTER_DELAY_INFO_BODY::set_leim_switch_adjustment_delay(DB_INPUT_PORT_TYPE iport, ZORD_DELAY delay,
                                                                   CDB_PWR_TILE_SETTING_ENUM pwr_setting) {
    set_port_delta(m_leim_switch_adjustment_delays_port_to_delay_map, s_leim_messages, iport, delay,
                   pwr_setting);
}

// The delay is taken by non-const reference but only read; the map stores its own copy.
void ZORD_FITTER_DELAY_INFO_BODY::set_leim_switch_adjustment_delay(DB_INPUT_PORT_TYPE iport,
                                                                   ZORD_MULTI_DELAY& multi_delay) {
    add_port_delta(m_leim_switch_adjustment_delays_port_to_delay_map, s_leim_messages, iport, multi_delay);
}

bool ZORD_FITTER_DELAY_INFO_BODY::has_lab_output_mode_delta_delay(DB_OUTPUT_PORT_TYPE oport) const {
    return m_lab_output_mode_delta_delays_port_to_delay_map.contains(oport);
}

ZORD_DELAY const&
ZORD_FITTER_DELAY_INFO_BODY::get_lab_output_mode_delta_delay(DB_OUTPUT_PORT_TYPE oport,
                                                             CDB_PWR_TILE_SETTING_ENUM pwr_setting) const {
    return find_port_delta(m_lab_output_mode_delta_delays_port_to_delay_map, s_lab_messages, oport,
                           pwr_setting);
}

// Shares its code with the leim deltas, so the map and the messages must be passed as a matching
// pair. With s_leim_messages here, the end marker 9983 would slip through, because only 9224 would
// be refused.
void ZORD_FITTER_DELAY_INFO_BODY::set_lab_output_mode_delta_delay(DB_OUTPUT_PORT_TYPE oport, ZORD_DELAY delay,
                                                                  CDB_PWR_TILE_SETTING_ENUM pwr_setting) {
    set_port_delta(m_lab_output_mode_delta_delays_port_to_delay_map, s_lab_messages, oport, delay,
                   pwr_setting);
}

void ZORD_FITTER_DELAY_INFO_BODY::set_lab_output_mode_delta_delay(DB_OUTPUT_PORT_TYPE oport,
                                                                  ZORD_MULTI_DELAY& multi_delay) {
    add_port_delta(m_lab_output_mode_delta_delays_port_to_delay_map, s_lab_messages, oport, multi_delay);
}

// Refined wire classes and sampling types

bool ZORD_FITTER_DELAY_INFO_BODY::has_refined_src_wire_class_id(WCID_PAIR& wcid_pos) const {
    return m_refined_src_wire_class_id_map.contains(wcid_pos);
}

// Returns a copy of the id and fails if the pair is missing, so callers test with
// has_refined_src_wire_class_id first. The key is not changed, although it is taken by non-const
// reference.
short ZORD_FITTER_DELAY_INFO_BODY::get_refined_src_wire_class_id(WCID_PAIR& wcid_pos) const {
    return find_entry(m_refined_src_wire_class_id_map, wcid_pos, "Invalid (wcid, pos) pair");
}

bool ZORD_FITTER_DELAY_INFO_BODY::has_refined_dest_wire_class_id(WCID_SWITCH_PAIR& wcid_switch) const {
    return m_refined_dest_wire_class_id_map.contains(wcid_switch);
}

short ZORD_FITTER_DELAY_INFO_BODY::get_refined_dest_wire_class_id(WCID_SWITCH_PAIR& wcid_switch) const {
    return find_entry(m_refined_dest_wire_class_id_map, wcid_switch, "Invalid (wcid, switch) pair");
}

// Besides the map it fills the list of its keys, and it drops the stored fanout switch answers,
// which may have been found without the refined classes.
void ZORD_FITTER_DELAY_INFO_BODY::set_refined_src_wire_class_id_map(REFINED_SRC_MAP const& refined_map) {
    install_map_with_keys(m_refined_src_wire_class_id_map, m_refined_src_wire_class_id_pair_list, refined_map,
                          "m_refined_src_wire_class_id_map.empty()",
                          "m_refined_src_wire_class_id_pair_list.empty()");
    drop_fanout_switch_answers();
}

void ZORD_FITTER_DELAY_INFO_BODY::set_refined_dest_wire_class_id_map(REFINED_DEST_MAP const& refined_map) {
    install_map_with_keys(m_refined_dest_wire_class_id_map, m_refined_dest_wire_class_id_pair_list,
                          refined_map, "m_refined_dest_wire_class_id_map.empty()",
                          "m_refined_dest_wire_class_id_pair_list.empty()");
    // The driver type table is built only when there are refined destination classes; an empty map
    // skips that work.
    if (has_switch_query_tables() && !m_refined_dest_wire_class_id_map.empty())
        build_driver_type_table();
    drop_fanout_switch_answers();
}

bool ZORD_FITTER_DELAY_INFO_BODY::has_elem_pair_switch_type(ZORD_ELEM_PAIR& elem_pair) const {
    return m_elem_pair_switch_type_map.contains(elem_pair);
}

ZORD_SWITCH_SAMPLING_TYPE_ENUM
ZORD_FITTER_DELAY_INFO_BODY::get_elem_pair_switch_type(ZORD_ELEM_PAIR& elem_pair) const {
    return find_entry(m_elem_pair_switch_type_map, elem_pair, "Invalid (re, re) pair");
}

void ZORD_FITTER_DELAY_INFO_BODY::set_elem_pair_switch_type_map(
    ELEM_PAIR_SWITCH_TYPE_MAP const& switch_type_map) {
    install_map_with_keys(m_elem_pair_switch_type_map, m_elem_pair_switch_type_list, switch_type_map,
                          "m_elem_pair_switch_type_map.empty()", "m_elem_pair_switch_type_list.empty()");
    // The type pair table is rebuilt here as it is after add_switch_property, so the two
    // installers may run in either order.
    if (has_switch_query_tables())
        build_type_pair_table();
    drop_fanout_switch_answers();
}

void ZORD_FITTER_DELAY_INFO_BODY::set_wcid_to_rc_map(WCID_TO_RC_MAP const& wcid_to_rc_map) {
    // Skips the copy when the caller passes back the map it got from this body. Unlike the refined
    // class maps, this one may be replaced while it is filled.
    if (&wcid_to_rc_map != &m_wcid_to_rc_map)
        m_wcid_to_rc_map = wcid_to_rc_map;
}

void ZORD_FITTER_DELAY_INFO_BODY::add_entry_to_wire_pos_delay_map(short wcid, short pos, ZORD_DELAY delay) {
    // The first delay for a position stays: after adding 10 and then 12 for the same wcid and pos,
    // the map still holds 10, and no check fails. The handle's get_per_wc_wire_position_delay
    // reads these entries.
    m_wire_pos_delay_map.try_emplace({wcid, pos}, delay);
}
