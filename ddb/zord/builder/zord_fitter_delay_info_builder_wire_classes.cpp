// RC classification and wire class ids.
//
// The nodes of an rc-sampled type fall into wire classes: one logical length, one driver switch type and
// one rc product at a grain of 1e-15 s. Each class gets a small id when it is first registered; ids are
// shared by the base classes of every type and by the refined classes that the wire-class switch sampling
// splits off them (by load position on the source wire, by the driver switch reaching the destination).
// Ids run from 0 to MAX_WIRE_CLASS_ID - 1; -1 means that a node or switch end has no class.
#include "ddb/zord/builder/zord_fitter_delay_info_builder.h"
#include "ddb/zord/cache/zord_fdi_cache.h"
#include "ddb/zord/model/zord_fitter_delay_element.h"
#include "ddb/zord/model/zord_fitter_delay_info_body.h"
#include "host/die/zord_route_info.h"
#include "host/die/zord_route_timing_info.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

/// Nodes that the wire-class evaluation measures besides the wires longer than one.
constexpr int s_evaluated_short_types[] = {276, 43, 45};

} // namespace

// The key packs the rc product and the driver type into one int, so two nodes compare equal when
// their rc falls into the same grain and their switch type matches. If DEV_ROUTING_SWITCH_MAX were
// 100, an rc of 2.504e-13 would truncate to 250 and with driver type 7 give 25007; an rc of
// 2.509e-13 would land on the same key. The logical length is not part of the key because the
// classes are kept in a separate map per length.
ZORD_FITTER_DELAY_INFO_BUILDER::RC_CLASSIFICATION_KEY::RC_CLASSIFICATION_KEY(
    ZORD_FITTER_DELAY_INFO::NODE_RC_PROPERTIES const& properties) {
    // The bound is tested on the product, before it becomes an int that it might not fit.
    double const truncated = std::trunc(1e15 * static_cast<double>(properties.rc));
    // The strict limit leaves one whole step of DEV_ROUTING_SWITCH_MAX free, so adding the driver
    // type to the product cannot overflow. A NaN fails here too, since its comparison is false.
    ZORD_CHECK_MSG(truncated + 1 < INT_MAX / DEV_ROUTING_SWITCH_MAX,
                   "int_rc + 1 < INT_MAX / DEV_ROUTING_SWITCH_MAX");
    int const int_rc = static_cast<int>(truncated);
    m_key = int_rc * DEV_ROUTING_SWITCH_MAX + static_cast<int>(properties.driver_type);
}

// The rc is left out because members of a class agree on it only up to the grain; an exact
// comparison would reject legitimate members.
bool ZORD_FITTER_DELAY_INFO_BUILDER::compare_class_entries(
    ZORD_FITTER_DELAY_INFO::NODE_RC_PROPERTIES const& one,
    ZORD_FITTER_DELAY_INFO::NODE_RC_PROPERTIES const& two) const {
    return one.logical_length == two.logical_length && one.driver_type == two.driver_type;
}

// Looks up the node's key in the map of its logical length and returns the class it joins or
// founds. With merge set, a known key raises that class's node count and created stays false.
// Without merge a new class is made even if the key exists, which the restore from the cache
// relies on.
ZORD_FITTER_DELAY_INFO_BUILDER::RC_WIRE_CLASSIFICATION*
ZORD_FITTER_DELAY_INFO_BUILDER::classify_one_rc_re_with_rc_properties(
    ZORD_FITTER_DELAY_INFO::NODE_RC_PROPERTIES wire_rc, MEM_VECTOR<WIRE_CLASS_MAP>& inout_classifications,
    bool& created, bool merge) {
    // The length is used directly as an index, so the caller must have sized inout_classifications
    // to the largest length plus one.
    ZORD_CHECK(wire_rc.logical_length >= 0);
    ZORD_CHECK(wire_rc.logical_length < (int)inout_classifications.size());
    WIRE_CLASS_MAP& classes = inout_classifications[static_cast<std::size_t>(wire_rc.logical_length)];
    created = false;
    RC_CLASSIFICATION_KEY const key(wire_rc);
    // lower_bound gives the first entry whose key is not less, so one comparison in the other
    // direction is enough to tell an equal key from a greater one.
    auto const found = classes.lower_bound(key);
    bool const exists = found != classes.end() && !(key < found->first);
    if (exists && merge) {
        RC_WIRE_CLASSIFICATION* const wire_class = found->second;
        ++wire_class->num_nodes;
        // The map and the key already fix length and driver type, so a mismatch means that the
        // stored properties no longer fit the place where the class is filed.
        if (!compare_class_entries(wire_class->rc_properties, wire_rc))
            ZORD_FATAL("RC Classification Engine is Broken!");
        return wire_class;
    }
    // A new class goes after every class of an equal key: restored classes stay apart.
    auto* const wire_class = new RC_WIRE_CLASSIFICATION();
    wire_class->rc_properties = wire_rc;
    // The map holds the raw pointer, and get_wire_class_id uses the same address as its lookup
    // key, so a class has to keep its address once it is filed.
    classes.emplace(key, wire_class);
    created = true;
    return wire_class;
}

// Returns null when the node's rc properties cannot be had, which get_wire_class_id then turns
// into -1. On success out_props holds this node's own values; its rc may differ from the one
// stored in the class by less than a grain.
ZORD_FITTER_DELAY_INFO_BUILDER::RC_WIRE_CLASSIFICATION* ZORD_FITTER_DELAY_INFO_BUILDER::classify_one_rc_re(
    unsigned int gid, MEM_VECTOR<WIRE_CLASS_MAP>& inout_classifications,
    ZORD_FITTER_DELAY_INFO::NODE_RC_PROPERTIES& out_props, bool merge) {
    if (!get_node_rc_property(gid, out_props))
        return nullptr;
    bool created = false;
    return classify_one_rc_re_with_rc_properties(out_props, inout_classifications, created, merge);
}

// The counter is the next free id. Base and refined classes both draw from it, so the limit
// applies to their sum.
short ZORD_FITTER_DELAY_INFO_BUILDER::allocate_wire_class_id(char const* message) {
    ZORD_CHECK_MSG(m_num_wire_class_ids < MAX_WIRE_CLASS_ID, message);
    return m_num_wire_class_ids++;
}

// The first two maps must stay inverse to each other. The rc is a copy, so code that later changes
// a class's rc_properties has to update m_wcid_to_rc_map as well, as classify_rc_element_type
// does.
void ZORD_FITTER_DELAY_INFO_BUILDER::register_wire_class_id(RC_WIRE_CLASSIFICATION* wire_class, short wcid) {
    m_wire_class_to_id_map[wire_class] = wcid;
    m_id_to_wire_class_map[wcid] = wire_class;
    m_wcid_to_rc_map[wcid] = wire_class->rc_properties.rc;
}

// Ids are handed out on first request and therefore follow the order in which the nodes are met; a
// null class takes no id.
short ZORD_FITTER_DELAY_INFO_BUILDER::get_wire_class_id(RC_WIRE_CLASSIFICATION* wire_class) {
    if (wire_class == nullptr)
        return -1;
    auto const found = m_wire_class_to_id_map.find(wire_class);
    if (found != m_wire_class_to_id_map.end())
        return found->second;
    short const id = allocate_wire_class_id("id < MAX_WIRE_CLASS_ID");
    register_wire_class_id(wire_class, id);
    return id;
}

// Gives the class id of each node of the type, indexed by node index, with -1 for a node without a
// class. The classes come either from the cache or from a pass over all nodes, whose result is
// then stored in the cache if there is one.
MEM_VECTOR<short> ZORD_FITTER_DELAY_INFO_BUILDER::classify_rc_element_type(DEV_ELEMENT_ENUM type, int idx) {
    MEM_VECTOR<WIRE_CLASS_MAP>& classes = m_wire_classifications[static_cast<std::size_t>(idx)];
    ELEMENT_INFO const& info = m_element_info[static_cast<std::size_t>(idx)];
    ZORD_FITTER_DELAY_INFO::NODE_RC_PROPERTIES props;

    if (m_fdi_cache && m_fdi_cache->get_cache_type_loaded(ZORD_FDI_CACHE_TYPE_RE_NODE_RC_SAMPLING_DATA)) {
        // The lookup is not told which type is wanted, so the types must be classified in the same
        // order as when the cache was filled.
        ZORD_FDI_RE_NODE_RC_SAMPLING_DATA const* const cached =
            m_fdi_cache->get_next_object(ZORD_FDI_CACHE_TYPE_RE_NODE_RC_SAMPLING_DATA)
                ->cast_to_re_node_rc_sampling_data();
        ZORD_CHECK(cached != NULL);
        for (auto const& [wcid, details] : cached->m_wcid_details_map) {
            // Only the sampled node is cached, not its rc, so the properties are read from that
            // node again. Merging is off so that a saved id gets a class object of its own.
            RC_WIRE_CLASSIFICATION* const wire_class =
                classify_one_rc_re(details.sampled_gid, classes, props, false);
            ZORD_CHECK(wire_class != NULL);
            wire_class->sampled_gid = details.sampled_gid;
            wire_class->num_nodes = details.num_nodes;
            register_wire_class_id(wire_class, wcid);
            m_wcid_to_re_map[wcid] = details.re_type;
            // Later allocations must start above the restored ids. With the counter at 3,
            // restoring id 7 moves it to 8; without this, a refined class could be given an id
            // already in use.
            if (wcid >= m_num_wire_class_ids)
                m_num_wire_class_ids = static_cast<short>(wcid + 1);
        }
        return cached->m_vec_of_wire_class_id;
    }

    bool const keep_nodes_for_evaluation = m_enable_echo_files && m_sample_all_wires_with_length;
    MEM_VECTOR<short> per_node_ids(static_cast<std::size_t>(info.m_num_nodes), short{-1});
    for (int index = 0; index < info.m_num_nodes; ++index) {
        unsigned const gid = m_zord_route_info->get_global_id(type, index);
        RC_WIRE_CLASSIFICATION* const wire_class = classify_one_rc_re(gid, classes, props, true);
        short const wcid = get_wire_class_id(wire_class);
        // The id is stored before the null test, so a node without a class is recorded as -1.
        per_node_ids[static_cast<std::size_t>(index)] = wcid;
        if (wire_class == nullptr)
            continue;
        m_wcid_to_re_map[wcid] = type;
        // The class is represented by one node, and a better candidate replaces it during the
        // pass. Gid, properties and the rc map must change together, or the rc on record would
        // belong to a node that is no longer sampled. The class keeps its key, since the new node
        // shares it.
        if (prefer_sampling_of_second_node_to_first(idx, wire_class->sampled_gid, gid)) {
            wire_class->sampled_gid = gid;
            wire_class->rc_properties = props;
            m_wcid_to_rc_map[wcid] = props.rc;
        }
        if (keep_nodes_for_evaluation && gid != ZORD_ILLEGAL_GLOBAL_ID) {
            bool const evaluated = props.logical_length > 1 ||
                                   std::ranges::find(s_evaluated_short_types, static_cast<int>(type)) !=
                                       std::end(s_evaluated_short_types);
            if (evaluated) {
                ZORD_CHECK(wcid < MAX_WIRE_CLASS_ID);
                m_wire_class_nodes[static_cast<std::size_t>(wcid)].push_back(gid);
            }
        }
    }
    // The details are written only after the pass, because the node counts and sampled nodes can
    // change up to the last node.
    if (m_fdi_cache) {
        auto* const cached = new ZORD_FDI_RE_NODE_RC_SAMPLING_DATA();
        cached->m_vec_of_wire_class_id = per_node_ids;
        for (WIRE_CLASS_MAP const& of_length : classes)
            for (auto const& [key, wire_class] : of_length) {
                wcid_details details;
                details.sampled_gid = wire_class->sampled_gid;
                details.num_nodes = wire_class->num_nodes;
                details.re_type = type;
                // The classes founded in the pass above already have their ids, so for them this
                // is only a lookup.
                cached->m_wcid_details_map[get_wire_class_id(wire_class)] = details;
            }
        m_fdi_cache->add_object(cached);
    }
    return per_node_ids;
}

// Yields -1 for a type that is not rc-sampled and for a class listed as having an illegal delay,
// so callers need only one test. It reads the ids from the delay element in m_delays, which must
// be in place before the first call.
short ZORD_FITTER_DELAY_INFO_BUILDER::get_base_wire_class_id(unsigned int gid) const {
    DEV_ELEMENT_ENUM const type = get_re_node_type(gid);
    int const itype = get_element_index(type);
    ZORD_CHECK(itype != OPEN);
    if (m_element_info[static_cast<std::size_t>(itype)].m_sampling_method != SAMPLING_METHOD_RC)
        return -1;
    ZORD_FITTER_DELAY_ELEMENT_RC const* const element =
        m_delays->get_fitter_delay_element(type)->cast_to_rc_pattern();
    ZORD_CHECK(element != NULL);
    short const wcid = element->m_vec_of_wire_class_id[static_cast<std::size_t>(get_node_index(gid))];
    return m_wcids_with_illegal_delay.contains(wcid) ? short{-1} : wcid;
}

// Unlike get_base_wire_class_id, this does not filter out classes with an illegal delay, and it
// stops on a type without an rc element instead of returning null. Null means only that the node
// has no class.
ZORD_FITTER_DELAY_INFO_BUILDER::RC_WIRE_CLASSIFICATION*
ZORD_FITTER_DELAY_INFO_BUILDER::find_re_classification(unsigned int gid) const {
    DEV_ELEMENT_ENUM const type = get_re_node_type(gid);
    ZORD_FITTER_DELAY_ELEMENT_RC const* const delay_element =
        m_delays->has_fitter_delay_element(type)
            ? m_delays->get_fitter_delay_element(type)->cast_to_rc_pattern()
            : nullptr;
    ZORD_CHECK(delay_element != 0);
    short const wcid = delay_element->m_vec_of_wire_class_id[static_cast<std::size_t>(get_node_index(gid))];
    if (wcid == -1)
        return nullptr;
    auto const map_iter = m_id_to_wire_class_map.find(wcid);
    ZORD_CHECK(map_iter != m_id_to_wire_class_map.end());
    return map_iter->second;
}

// Splits the source's base class by load position. If base class 4 is first met at position 2
// while the counter stands at 30, the pair gets id 30, and later calls with the same pair find 30
// again. A missing position, or refinement being switched off, leaves the base id.
short ZORD_FITTER_DELAY_INFO_BUILDER::get_src_wire_class_id(unsigned int src_gid, unsigned int dest_gid) {
    short const base = get_base_wire_class_id(src_gid);
    if (base == -1)
        return -1;
    short load_position = -1;
    if (m_is_wc_switch_src[get_re_node_type(src_gid)] && m_is_wc_switch_dest[get_re_node_type(dest_gid)])
        load_position = get_load_position(src_gid, dest_gid);
    if (!m_sampling_controls.refine_src_wire_classes || load_position == -1)
        return base;

    auto const [entry, is_new] =
        m_refined_src_wire_class_id_map.try_emplace({base, load_position}, short{-1});
    // The -1 put in by try_emplace is only a placeholder and has to be replaced before the entry
    // is returned. A refined id gets a node type here but no class object, so it must not be
    // looked up in m_id_to_wire_class_map.
    if (is_new) {
        entry->second = allocate_wire_class_id("wire_class_id < MAX_WIRE_CLASS_ID");
        m_wcid_to_re_map[entry->second] = get_re_node_type(src_gid);
    }
    return entry->second;
}

// Splits the fanout's base class by the driver through which the source reaches it. Driver index
// 0, and a driver that is not forbidden for the source's type, stay in the base class; the others
// share one id per pair of base class and driver type.
short ZORD_FITTER_DELAY_INFO_BUILDER::get_fanout_wire_class_id(unsigned int src_gid, unsigned int fanout_gid,
                                                               int fanout_index) {
    short const base = get_base_wire_class_id(fanout_gid);
    if (base == -1)
        return -1;
    int const load_driver = m_zord_route_timing_info->get_timing_node(src_gid).get_load_idriver(fanout_index);
    if (load_driver == 0)
        return base;
    ZORD_ROUTE_TIMING_NODE const fanout_timing_node = m_zord_route_timing_info->get_timing_node(fanout_gid);
    // The index comes from the source's timing node but selects a driver of the fanout's, so the
    // two records must agree before it is used.
    ZORD_CHECK_MSG(load_driver < fanout_timing_node.get_num_drivers(),
                   "load_driver < fanout_timing_node.get_num_drivers()");
    DEV_ROUTING_SWITCH_ENUM const driver = fanout_timing_node.get_driver_type(load_driver);
    if (!is_driver_forbidden(driver, get_re_node_type(src_gid)))
        return base;

    auto const [entry, is_new] = m_refined_dest_wire_class_id_map.try_emplace({base, driver}, short{-1});
    if (is_new) {
        entry->second = allocate_wire_class_id("wire_class_id < MAX_WIRE_CLASS_ID");
        m_wcid_to_re_map[entry->second] = get_re_node_type(fanout_gid);
    }
    return entry->second;
}

// Collects the fanouts of a node, looking through one level of transitive nodes. The record can be
// reused: old slots are overwritten, and entries from num_fanouts onwards are leftovers that
// readers must ignore.
void ZORD_FITTER_DELAY_INFO_BUILDER::compute_transitive_fanout_info(unsigned int gid,
                                                                    TRANSITIVE_FANOUT_INFO& info) {
    ZORD_ROUTE_ELEMENT const* const route_element = get_route_element(gid);
    ZORD_CHECK(route_element != NULL);
    info.num_fanouts = 0;
    // A node may have more fanouts than the record was first sized for; it grows then.
    auto const append = [&info](TRANSITIVE_SINGLE_FANOUT_INFO const& entry) {
        if (info.num_fanouts < static_cast<int>(info.fanouts.size()))
            info.fanouts[static_cast<std::size_t>(info.num_fanouts)] = entry;
        else
            info.fanouts.push_back(entry);
        ++info.num_fanouts;
    };
    auto const wire_class_of_fanout = [this](unsigned source, unsigned fanout, int index) {
        int const fanout_idx = get_element_index(get_re_node_type(fanout));
        // This test has to come first, because get_base_wire_class_id stops on a type without an
        // element index.
        if (fanout_idx == OPEN ||
            m_element_info[static_cast<std::size_t>(fanout_idx)].m_sampling_method != SAMPLING_METHOD_RC)
            return short{-1};
        return get_fanout_wire_class_id(source, fanout, index);
    };

    for (int i = 0; i < route_element->get_first_purely_redundant_edge(); ++i) {
        unsigned const fanout = route_element->get_fanout_incl_purely_redundant_edges(i);
        // The source class is taken from the direct fanout, even when that is a transitive node,
        // and then serves all entries reached through it.
        short const src_wcid = get_src_wire_class_id(gid, fanout);
        if (!m_is_transitive_re[get_re_node_type(fanout)]) {
            append({fanout, ZORD_ILLEGAL_GLOBAL_ID, src_wcid, wire_class_of_fanout(gid, fanout, i)});
            continue;
        }
        ZORD_ROUTE_ELEMENT const* const mux_route_element = get_route_element(fanout);
        ZORD_CHECK(mux_route_element != NULL);
        for (int j = 0; j < mux_route_element->get_first_purely_redundant_edge(); ++j) {
            unsigned const to = mux_route_element->get_fanout_incl_purely_redundant_edges(j);
            DEV_ELEMENT_ENUM const mux_to_type = get_re_node_type(to);
            // Only one level is looked through, so a transitive node that feeds another one would
            // break the walk.
            ZORD_CHECK(!m_is_transitive_re[mux_to_type]);
            // The destination class belongs to the hop from the transitive node, hence fanout and
            // j are passed and not gid and i.
            append({to, fanout, src_wcid, wire_class_of_fanout(fanout, to, j)});
        }
    }
}

// Returns true at the first criterion that speaks for the second class. Classes that are equal in
// all of them give false, so the current candidate stays. A null first class loses at once, which
// lets a search start without a candidate.
bool ZORD_FITTER_DELAY_INFO_BUILDER::prefer_second_wire_class_for_fanout_sampling(
    unsigned int element_index, RC_WIRE_CLASSIFICATION const* first,
    RC_WIRE_CLASSIFICATION const* second) const {
    ZORD_CHECK(second != NULL);
    if (first == nullptr)
        return true;
    if (is_gid_on_lab_location(second->sampled_gid) && !is_gid_on_lab_location(first->sampled_gid))
        return true;
    int const full_length = m_element_info[element_index].m_representative_full_length;
    // A representative full length of -1 means that the type has none, and the criterion is then
    // skipped.
    if (full_length != -1 && first->rc_properties.logical_length != full_length &&
        second->rc_properties.logical_length == full_length)
        return true;
    if (second->num_nodes > first->num_nodes)
        return true;
    return second->rc_properties.logical_length > first->rc_properties.logical_length;
}
