/*
 * Holds the delays known for one routing-element type and answers lookups by power setting, by
 * routing node, or by wire length, driving switch and rc. An element is created through the
 * factory and then filled by setters, which look for an unset slot before they write, wire
 * positions excepted. In the ID pattern a node leads to a group and the group to a delay, so a
 * group must be created before delays or nodes are put into it. In the RC pattern samples are kept
 * sorted by rc as they arrive, and the lookups depend on that order to stop early and to
 * interpolate between neighbours. Changes to averages, group delays and group membership also
 * advance one counter shared by the elements.
 */
#include "ddb/zord/model/zord_fitter_delay_element.h"

#include <memory>

namespace {

// Stricter than the range test of the fanout methods, which also accept type 0: an element itself
// must have a real type.
void check_element_type(DEV_ELEMENT_ENUM element_type) {
    ZORD_CHECK_MSG(
        element_type > DEV_ELEMENT_INVALID && element_type < DEV_ELEMENT_MAX,
        "element_type >= 0 && element_type < DEV_ELEMENT_MAX && element_type != DEV_ELEMENT_INVALID");
}

} // namespace

// The common part

std::uint64_t ZORD_FITTER_DELAY_ELEMENT::s_wire_delay_edits = 0;

// The members get their unset values first and the type is stored last, so a type that fails the
// check is not written to m_element_type.
ZORD_FITTER_DELAY_ELEMENT::ZORD_FITTER_DELAY_ELEMENT(DEV_ELEMENT_ENUM element_type) {
    initialize_member_variables();
    check_element_type(element_type);
    m_element_type = element_type;
}

// Shared by the public constructor and the one for archives, so both start from the same unset
// state. The setters recognise a free slot by exactly these values: -1 for a length, a null
// parent, and delays holding the marker.
void ZORD_FITTER_DELAY_ELEMENT::initialize_member_variables() {
    m_element_type = DEV_ELEMENT_INVALID;
    m_average_linear_delays = ZORD_MULTI_DELAY();
    m_minimum_length = -1;
    m_maximum_length = -1;
    m_representative_full_length = -1;
    m_parent_fitter_delay_body_ptr = nullptr;
    // Swapping with an empty temporary gives the storage back too, where clear() could keep the
    // capacity.
    MEM_VECTOR<ZORD_DELAY>().swap(m_wire_position_delays);
}

ZORD_FITTER_DELAY_ELEMENT*
ZORD_FITTER_DELAY_ELEMENT::allocate_fitter_delay_element(ZORD_TIMING_PATTERN_ENUM pattern_type,
                                                         DEV_ELEMENT_ENUM element_type) {
    // Rejects INVALID and the count enumerator before anything is allocated. The values left, 1 to
    // 3, each have a case below; a pattern added to the enum without a case would leave the
    // pointer null and fail the check after the switch.
    ZORD_CHECK_MSG(pattern_type > ZORD_TIMING_PATTERN_INVALID && pattern_type < NUM_ZORD_TIMING_PATTERNS,
                   "pattern_type > ZORD_TIMING_PATTERN_INVALID && pattern_type < NUM_ZORD_TIMING_PATTERNS");
    ZORD_FITTER_DELAY_ELEMENT* delay_element = nullptr;
    switch (pattern_type) {
    case ZORD_TIMING_PATTERN_CONSTANT:
        delay_element = new ZORD_FITTER_DELAY_ELEMENT_CONSTANT(element_type);
        break;
    case ZORD_TIMING_PATTERN_ID: delay_element = new ZORD_FITTER_DELAY_ELEMENT_ID(element_type); break;
    case ZORD_TIMING_PATTERN_RC: delay_element = new ZORD_FITTER_DELAY_ELEMENT_RC(element_type); break;
    default: break;
    }
    ZORD_CHECK(delay_element != NULL);
    return delay_element;
}

char const* ZORD_FITTER_DELAY_ELEMENT::get_element_debug_string() const {
    return dstr_get_debug_string(m_element_type);
}

ZORD_FITTER_DELAY_INFO_BODY* ZORD_FITTER_DELAY_ELEMENT::get_parent_fitter_delay_body_ptr() const {
    ZORD_CHECK(m_parent_fitter_delay_body_ptr != 0);
    return m_parent_fitter_delay_body_ptr;
}

// The parent can be set once. A second call is fatal even with the same pointer, so an element
// cannot be moved to another body through this setter.
void ZORD_FITTER_DELAY_ELEMENT::set_parent_fitter_delay_body_ptr(ZORD_FITTER_DELAY_INFO_BODY* parent_ptr) {
    ZORD_CHECK(parent_ptr != 0);
    ZORD_CHECK(m_parent_fitter_delay_body_ptr == 0);
    m_parent_fitter_delay_body_ptr = parent_ptr;
}

// The result refers into the element, so a later store to that slot shows through it. With setting
// 0 at 2e-10 s and setting 1 unset, asking for setting 1 yields 2e-10 s; with just setting 1
// stored, asking for setting 0 is fatal, since the fallback works in one direction.
ZORD_DELAY const&
ZORD_FITTER_DELAY_ELEMENT::get_average_linear_delays(CDB_PWR_TILE_SETTING_ENUM pwr_setting) const {
    ZORD_CHECK_PWR_SETTING(pwr_setting);
    ZORD_DELAY const& delay = zord_setting_or_setting_zero(m_average_linear_delays, pwr_setting);
    ZORD_CHECK_MSG(delay.is_legal(), "m_average_linear_delays[pwr_setting].is_legal()");
    return delay;
}

void ZORD_FITTER_DELAY_ELEMENT::set_average_linear_delays(ZORD_DELAY& average_linear_delays,
                                                          CDB_PWR_TILE_SETTING_ENUM pwr_setting) {
    ZORD_CHECK_PWR_SETTING(pwr_setting);
    // An illegal value must be refused here: once stored it would look like an unset slot, and the
    // test for a second store below would let it be overwritten.
    ZORD_CHECK(average_linear_delays.is_legal());
    ZORD_CHECK_MSG(!m_average_linear_delays[pwr_setting].is_legal(),
                   "! m_average_linear_delays[pwr_setting].is_legal()");
    m_average_linear_delays[pwr_setting] = average_linear_delays;
    // Tables that resolved wire delays before this store now hold old values; the changed count is
    // how they can tell.
    note_wire_delay_edit();
}

int ZORD_FITTER_DELAY_ELEMENT::get_minimum_length() const {
    ZORD_CHECK(m_minimum_length >= 0);
    return m_minimum_length;
}

int ZORD_FITTER_DELAY_ELEMENT::get_maximum_length() const {
    ZORD_CHECK(m_maximum_length >= 0);
    return m_maximum_length;
}

// Needs a value above 0, unlike the two getters before it, which accept 0. Code that may meet
// other values reads representative_full_length_field, which checks nothing.
int ZORD_FITTER_DELAY_ELEMENT::get_representative_full_length() const {
    ZORD_CHECK(m_representative_full_length > 0);
    return m_representative_full_length;
}

void ZORD_FITTER_DELAY_ELEMENT::set_minimum_length(int minimum_length) {
    ZORD_CHECK(minimum_length >= 0);
    // Compares with the initial -1 and not with "below or equal to 0", because 0 is a valid length
    // and counts as set.
    ZORD_CHECK(m_minimum_length == -1);
    m_minimum_length = minimum_length;
}

void ZORD_FITTER_DELAY_ELEMENT::set_maximum_length(int maximum_length) {
    ZORD_CHECK(maximum_length >= 0);
    ZORD_CHECK(m_maximum_length == -1);
    m_maximum_length = maximum_length;
    // A length of 4 gives five slots, 0 to 4. Delays already stored at those positions survive, as
    // resize fills just the new slots. The cast comes before the addition so that the largest int
    // cannot overflow.
    m_wire_position_delays.resize(static_cast<std::size_t>(maximum_length) + 1,
                                  ZORD_DELAY::ILLEGAL_ZORD_DELAY);
}

void ZORD_FITTER_DELAY_ELEMENT::set_representative_full_length(int representative_full_length) {
    ZORD_CHECK(representative_full_length >= 0);
    ZORD_CHECK(m_representative_full_length == -1);
    m_representative_full_length = representative_full_length;
}

bool ZORD_FITTER_DELAY_ELEMENT::has_fanout_effect_delay_of_element(DEV_ELEMENT_ENUM element_type) const {
    ZORD_CHECK(element_type >= 0 && element_type < DEV_ELEMENT_MAX);
    return m_fanout_effect_delays.contains(element_type);
}

ZORD_DELAY const&
ZORD_FITTER_DELAY_ELEMENT::get_fanout_effect_delay_of_element(DEV_ELEMENT_ENUM element_type) const {
    ZORD_CHECK(element_type >= 0 && element_type < DEV_ELEMENT_MAX);
    auto const hash_elem_iter = m_fanout_effect_delays.find(element_type);
    ZORD_CHECK(hash_elem_iter != m_fanout_effect_delays.end());
    ZORD_CHECK(hash_elem_iter->second.is_legal());
    return hash_elem_iter->second;
}

// Tighter at the bottom than is_legal: a delay of -1e-12 passes as an average but is refused here,
// since a fanout may not make a wire faster. NaN fails the comparisons and the marker is not below
// itself, so neither gets in. The edit count stays as it is, because fanout effects are not among
// the wire delays it tracks.
void ZORD_FITTER_DELAY_ELEMENT::add_fanout_effect_delay(DEV_ELEMENT_ENUM to_elem,
                                                        ZORD_DELAY& fanout_delay_effect) {
    ZORD_CHECK(to_elem >= 0 && to_elem < DEV_ELEMENT_MAX);
    double const rise = fanout_delay_effect.rise_delay;
    double const fall = fanout_delay_effect.fall_delay;
    ZORD_CHECK_MSG(
        rise >= 0.0 && fall >= 0.0 && rise < ZORD_DELAY::ILLEGAL_DELAY && fall < ZORD_DELAY::ILLEGAL_DELAY,
        "fanout_delay_effect.rise_delay >= 0.0 && fanout_delay_effect.fall_delay >= 0.0 && "
        "fanout_delay_effect.rise_delay < ZORD_DELAY::ILLEGAL_DELAY && fanout_delay_effect.fall_delay < "
        "ZORD_DELAY::ILLEGAL_DELAY");
    ZORD_CHECK(!has_fanout_effect_delay_of_element(to_elem));
    auto const hash_insert_result = m_fanout_effect_delays.emplace(to_elem, fanout_delay_effect);
    ZORD_CHECK(hash_insert_result.second);
}

// Accepts any position, negative ones included, and treats a slot that still holds the marker like
// one that does not exist.
bool ZORD_FITTER_DELAY_ELEMENT::has_wire_position_delay_at_pos(int pos) const {
    return pos >= 0 && static_cast<std::size_t>(pos) < m_wire_position_delays.size() &&
           m_wire_position_delays[pos].is_legal();
}

// A position inside the vector that was not filled returns the marker without an error, so callers
// that need a usable delay ask has_wire_position_delay_at_pos first.
ZORD_DELAY const& ZORD_FITTER_DELAY_ELEMENT::get_wire_position_delay(int pos) const {
    ZORD_CHECK(pos >= 0 && static_cast<std::size_t>(pos) < m_wire_position_delays.size());
    return m_wire_position_delays[pos];
}

// The delay is not checked, so storing the marker makes a position unset again. With five slots, a
// store at position 7 grows the vector to eight and leaves 5 and 6 unset; m_maximum_length does
// not follow.
void ZORD_FITTER_DELAY_ELEMENT::add_wire_position_delay(int pos, ZORD_DELAY delay) {
    ZORD_CHECK(pos >= 0);
    if (m_wire_position_delays.size() <= static_cast<std::size_t>(pos))
        m_wire_position_delays.resize(static_cast<std::size_t>(pos) + 1, ZORD_DELAY::ILLEGAL_ZORD_DELAY);
    m_wire_position_delays[pos] = delay;
}

// The ID pattern

void ZORD_FITTER_DELAY_ELEMENT_ID::check_group_id(int group_id) const {
    // A group id is an index into m_vector_of_simple_delays: with three groups, 0 to 2 pass. The
    // methods that call this then index the vector without a further test.
    ZORD_CHECK(group_id >= 0 && group_id < static_cast<int>(get_num_group_ids()));
}

// The new id is the old size, so ids stay dense. Growing the vector may move its storage, so
// references obtained from the group lookups should not be held across this call. A new group has
// no nodes yet, so no node's delay changes and no edit is counted.
int ZORD_FITTER_DELAY_ELEMENT_ID::add_new_group_id() {
    m_vector_of_simple_delays.emplace_back();
    return static_cast<int>(m_vector_of_simple_delays.size()) - 1;
}

void ZORD_FITTER_DELAY_ELEMENT_ID::add_simple_delays(int group_id, ZORD_DELAY& delay_value,
                                                     CDB_PWR_TILE_SETTING_ENUM pwr_setting) {
    check_group_id(group_id);
    ZORD_CHECK(delay_value.is_legal());
    ZORD_CHECK_PWR_SETTING(pwr_setting);
    // Tests this setting's own slot, without the fallback to setting 0; otherwise a group that has
    // setting 0 could not take setting 1.
    ZORD_CHECK_MSG(!m_vector_of_simple_delays[group_id][pwr_setting].is_legal(),
                   "! m_vector_of_simple_delays[group_id][pwr_setting].is_legal()");
    m_vector_of_simple_delays[group_id][pwr_setting] = delay_value;
    note_wire_delay_edit();
}

// The same pair goes into two maps, one for finding a node's group and one for walking a group's
// nodes. They must change together, or the two directions would disagree.
void ZORD_FITTER_DELAY_ELEMENT_ID::add_gid_to_group_id(unsigned int gid, int group_id) {
    check_group_id(group_id);
    ZORD_CHECK_MSG(gid != ZORD_ILLEGAL_GLOBAL_ID, "gid != DEV_ILLEGAL_GLOBAL_ID");
    auto const hash_iter = m_gid_to_group_id_map.find(gid);
    ZORD_CHECK(hash_iter == m_gid_to_group_id_map.end());
    auto const hash_insert_result = m_gid_to_group_id_map.emplace(gid, group_id);
    ZORD_CHECK(hash_insert_result.second);
    // The hint is the place just past the group's present nodes, which puts the new node last
    // among them. If group 1 holds node 40 and node 12 is added, a walk of the group gives 40,
    // then 12.
    m_group_id_to_gid_mmap.emplace_hint(m_group_id_to_gid_mmap.upper_bound(group_id), group_id, gid);
    note_wire_delay_edit();
}

unsigned ZORD_FITTER_DELAY_ELEMENT_ID::get_num_group_ids() const {
    check_sizes_of_data_structures();
    return static_cast<unsigned>(m_vector_of_simple_delays.size());
}

// The illegal id is a fatal error here, not a false answer; an ordinary node without a group gives
// false.
bool ZORD_FITTER_DELAY_ELEMENT_ID::has_gid_to_group_id_mapping(unsigned int gid) const {
    ZORD_CHECK_MSG(gid != ZORD_ILLEGAL_GLOBAL_ID, "gid != DEV_ILLEGAL_GLOBAL_ID");
    return m_gid_to_group_id_map.contains(gid);
}

int ZORD_FITTER_DELAY_ELEMENT_ID::get_gid_to_group_id_mapping(unsigned int gid) const {
    ZORD_CHECK_MSG(gid != ZORD_ILLEGAL_GLOBAL_ID, "gid != DEV_ILLEGAL_GLOBAL_ID");
    auto const hash_iter = m_gid_to_group_id_map.find(gid);
    ZORD_CHECK(hash_iter != m_gid_to_group_id_map.end());
    return hash_iter->second;
}

bool ZORD_FITTER_DELAY_ELEMENT_ID::has_simple_delays_by_group_id(int group_id) const {
    if (group_id < 0 || group_id >= static_cast<int>(get_num_group_ids()))
        return false;
    // Setting 0 alone decides, because it is the fallback: when it is present, a lookup in either
    // setting succeeds. A group that holds just setting 1 gives false here, although a lookup in
    // setting 1 would find its delay.
    return m_vector_of_simple_delays[group_id][CDB_PWR_TILE_SETTING_MAX_SETTING].is_legal();
}

bool ZORD_FITTER_DELAY_ELEMENT_ID::has_simple_delays(unsigned int gid) const {
    if (!has_gid_to_group_id_mapping(gid))
        return false;
    return has_simple_delays_by_group_id(get_gid_to_group_id_mapping(gid));
}

ZORD_DELAY const&
ZORD_FITTER_DELAY_ELEMENT_ID::get_simple_delays_by_group_id(int group_id,
                                                            CDB_PWR_TILE_SETTING_ENUM pwr_setting) const {
    check_group_id(group_id);
    ZORD_CHECK_PWR_SETTING(pwr_setting);
    ZORD_DELAY const& simple_delay =
        zord_setting_or_setting_zero(m_vector_of_simple_delays[group_id], pwr_setting);
    ZORD_CHECK(simple_delay.is_legal());
    return simple_delay;
}

// Resolves the node to its group, then reads the group's delay. If node 40 is in group 1 and that
// group has 3e-10 s in setting 0 alone, both settings yield 3e-10 s for the node.
ZORD_DELAY const&
ZORD_FITTER_DELAY_ELEMENT_ID::get_simple_delays(unsigned int gid,
                                                CDB_PWR_TILE_SETTING_ENUM pwr_setting) const {
    ZORD_CHECK_MSG(gid != ZORD_ILLEGAL_GLOBAL_ID, "gid != DEV_ILLEGAL_GLOBAL_ID");
    ZORD_CHECK_PWR_SETTING(pwr_setting);
    ZORD_CHECK_MSG(has_gid_to_group_id_mapping(gid), "has_gid_to_group_id_mapping (gid)");
    return get_simple_delays_by_group_id(get_gid_to_group_id_mapping(gid), pwr_setting);
}

// The RC pattern

void ZORD_FITTER_DELAY_ELEMENT_RC::add_length_to_length_set(int length) {
    // A repeat is normal, not an error: curves for the same length with different drivers, and
    // further samples of one curve, bring the same length again.
    if (m_set_of_valid_lengths.contains(length))
        return;
    auto const insert_result = m_set_of_valid_lengths.insert(length);
    ZORD_CHECK(insert_result.second);
}

void ZORD_FITTER_DELAY_ELEMENT_RC::add_driver_to_driver_set(DEV_ROUTING_SWITCH_ENUM driver) {
    if (m_set_of_valid_drivers.contains(driver))
        return;
    auto const insert_result = m_set_of_valid_drivers.insert(driver);
    ZORD_CHECK(insert_result.second);
}

// Finds or creates the curve of the pair, records the length and driver, then places the sample:
// at the end, into an existing sample of equal rc, or between two neighbours. A curve created here
// receives its first sample in the same call, so the readers can use front() and back() without
// testing for an empty curve.
void ZORD_FITTER_DELAY_ELEMENT_RC::add_simple_delays(int length, DEV_ROUTING_SWITCH_ENUM driver, float rc,
                                                     ZORD_DELAY const& delay_value, short wire_class_id,
                                                     CDB_PWR_TILE_SETTING_ENUM pwr_setting,
                                                     bool ignore_if_set) {
    ZORD_CHECK(delay_value.is_legal());
    ZORD_CHECK_PWR_SETTING(pwr_setting);
    auto hash_iter = m_hash_of_vec_of_simple_delays.find({length, driver});
    if (hash_iter == m_hash_of_vec_of_simple_delays.end()) {
        auto const hash_insert_result =
            m_hash_of_vec_of_simple_delays.emplace(LENGTH_DRIVER{length, driver}, CURVE());
        ZORD_CHECK(hash_insert_result.second);
        hash_iter = hash_insert_result.first;
    }
    add_length_to_length_set(length);
    add_driver_to_driver_set(driver);

    // The sample starts with both settings unset and gets one of them; a later call with the same
    // rc can fill the other.
    SAMPLE sample{rc, {wire_class_id, ZORD_MULTI_DELAY()}};
    sample.second.second[pwr_setting] = delay_value;
    CURVE& curve = hash_iter->second;
    // Samples that arrive in rising rc order are appended here without a search.
    if (curve.empty() || rc > curve.back().first) {
        curve.push_back(sample);
        return;
    }
    auto place = curve.begin();
    // Needs no end test: the last sample's rc is not below the one sought, so the loop stops there
    // at the latest.
    while (place->first < rc)
        ++place;
    // The comparison is exact, so two rc values that differ in the last bit make two samples. On a
    // match the sample keeps the wire class it was created with, and the one passed in is not
    // used.
    if (place->first == rc) {
        ZORD_MULTI_DELAY& multi_delay = place->second.second;
        if (!ignore_if_set)
            ZORD_CHECK(!multi_delay[pwr_setting].is_legal());
        if (!multi_delay[pwr_setting].is_legal())
            multi_delay[pwr_setting] = delay_value;
    } else {
        // Inserting before the first sample with a larger rc keeps the curve sorted and free of
        // duplicates.
        curve.insert(place, sample);
    }
}

ZORD_FITTER_DELAY_ELEMENT_RC::CURVE const&
ZORD_FITTER_DELAY_ELEMENT_RC::existing_curve(int length, DEV_ROUTING_SWITCH_ENUM driver) const {
    auto const hash_iter = m_hash_of_vec_of_simple_delays.find({length, driver});
    ZORD_CHECK(hash_iter != m_hash_of_vec_of_simple_delays.end());
    return hash_iter->second;
}

// Walks the curve to the sample equal to rc or to the pair of samples around it. For samples of
// 100 ps at rc 1.0 and 200 ps at rc 3.0, an rc of 1.5 gives t = 0.25 and so 125 ps.
ZORD_DELAY ZORD_FITTER_DELAY_ELEMENT_RC::get_simple_delays(int length, DEV_ROUTING_SWITCH_ENUM driver,
                                                           float rc,
                                                           CDB_PWR_TILE_SETTING_ENUM pwr_setting) const {
    // Starting from the marker lets the final check catch a walk that ends without a result.
    ZORD_DELAY delay_value = ZORD_DELAY::ILLEGAL_ZORD_DELAY;
    ZORD_CHECK(!delay_value.is_legal());
    ZORD_CHECK_PWR_SETTING(pwr_setting);
    CURVE const& curve = existing_curve(length, driver);
    SAMPLE const& first_pair = curve.front();
    SAMPLE const& last_pair = curve.back();
    ZORD_CHECK(first_pair.first <= last_pair.first);
    // There is no extrapolation: rc must lie between the end samples, ends included. A curve of
    // one sample therefore answers for its own rc alone.
    ZORD_CHECK(first_pair.first <= rc && last_pair.first >= rc);

    for (std::size_t i = 0; i < curve.size(); ++i) {
        SAMPLE const& lo = curve[i];
        if (lo.first == rc) {
            // At an exact hit the neighbours play no part, so the setting is chosen from this
            // sample alone, even where interpolation close by would use setting 0.
            delay_value = zord_setting_or_setting_zero(lo.second.second, pwr_setting);
            break;
        }
        // Keeps the read of the next sample below inside the curve.
        if (i + 1 == curve.size())
            break;
        SAMPLE const& hi = curve[i + 1];
        if (hi.first <= rc)
            continue;
        // Interpolating towards a sample that lacks the setting would leave the curve: both must hold it.
        int const setting =
            lo.second.second[pwr_setting].is_legal() && hi.second.second[pwr_setting].is_legal()
                ? pwr_setting
                : CDB_PWR_TILE_SETTING_MAX_SETTING;
        ZORD_DELAY const& low = lo.second.second[setting];
        ZORD_DELAY const& high = hi.second.second[setting];
        // The divisor is above zero, since the lower sample lies strictly below rc and the upper
        // one strictly above it. The arithmetic is done in double and rounded to float once, at
        // the end.
        double const t = (double{rc} - lo.first) / (double{hi.first} - lo.first);
        delay_value.rise_delay =
            static_cast<float>(low.rise_delay + (double{high.rise_delay} - low.rise_delay) * t);
        delay_value.fall_delay =
            static_cast<float>(low.fall_delay + (double{high.fall_delay} - low.fall_delay) * t);
        break;
    }
    // Also stops an interpolation that had to use setting 0 where a sample lacks it: with the
    // marker at the upper end and t = 0.25, the result is about 2.5e29, far outside the legal
    // range.
    ZORD_CHECK(delay_value.is_legal());
    return delay_value;
}

// Looks at the rc range and not at the settings, so true does not by itself say which settings the
// samples hold.
bool ZORD_FITTER_DELAY_ELEMENT_RC::has_simple_delays(int length, DEV_ROUTING_SWITCH_ENUM driver,
                                                     float rc) const {
    auto const hash_iter = m_hash_of_vec_of_simple_delays.find({length, driver});
    if (hash_iter == m_hash_of_vec_of_simple_delays.end())
        return false;
    SAMPLE const& first_pair = hash_iter->second.front();
    SAMPLE const& last_pair = hash_iter->second.back();
    ZORD_CHECK(first_pair.first <= last_pair.first);
    return first_pair.first <= rc && last_pair.first >= rc;
}

bool ZORD_FITTER_DELAY_ELEMENT_RC::has_exact_simple_delays(int length, DEV_ROUTING_SWITCH_ENUM driver,
                                                           float rc) const {
    auto const hash_iter = m_hash_of_vec_of_simple_delays.find({length, driver});
    if (hash_iter == m_hash_of_vec_of_simple_delays.end())
        return false;
    for (SAMPLE const& sample : hash_iter->second) {
        if (sample.first == rc)
            return true;
        // The curve is sorted, so once a sample lies above rc no later one can match.
        if (sample.first > rc)
            return false;
    }
    return false;
}

bool ZORD_FITTER_DELAY_ELEMENT_RC::is_length_driver_pair_used_for_simple_delays(
    int length, DEV_ROUTING_SWITCH_ENUM driver) const {
    return m_hash_of_vec_of_simple_delays.contains({length, driver});
}

// Fatal when the pair has no curve; is_length_driver_pair_used_for_simple_delays tells beforehand.
// The reference is to the stored curve itself, so samples added later change what it shows.
ZORD_FITTER_DELAY_ELEMENT_RC::CURVE const&
ZORD_FITTER_DELAY_ELEMENT_RC::get_rc_to_delays_function(int length, DEV_ROUTING_SWITCH_ENUM driver) const {
    return existing_curve(length, driver);
}
