/*
 * Fronts the delay tables of one die: the handle owns a single body and passes queries on to it,
 * the const ones through body(), which checks the pointer first. Loading from an archive builds a
 * separate body and swaps it in only once it exists, so a read that yields nothing leaves the old
 * tables in place. With several operating conditions, the load also pairs up delay samples and
 * folds them into the scaling factors. References handed out by the queries point into the current
 * body and end with its data. The plain functions at the end offer the host the same operations
 * through a pointer.
 */
#include "ddb/zord/model/zord_fitter_delay_info.h"

#include "ddb/zord/model/zord_fitter_delay_info_body.h"

#include <memory>
#include <utility>

namespace {

/// The samples of a route type and setting; computation data that lacks them holds none.
MEM_VECTOR<ZORD_DELAY> const& samples_of(ZORD_FITTER_DELAY_INFO_BODY::COMPUTATION_DATA const& data,
                                         int route_type, int pwr_setting) {
    // Callers keep the result by reference, so the empty answer has to outlive the call; a plain
    // local vector would leave them with a dangling reference.
    static MEM_VECTOR<ZORD_DELAY> const none;
    // The casts turn a negative index into a huge unsigned one, so -1 gets the empty answer just
    // as an index past the end does. The route type is tested first because the second test
    // already indexes data with it. With data for one route type, type 1 stops at the first test,
    // since 1 >= 1.
    if (static_cast<std::size_t>(route_type) >= data.size() ||
        static_cast<std::size_t>(pwr_setting) >= data[route_type].size())
        return none;
    return data[route_type][pwr_setting];
}

} // namespace

// A body exists from here on, so m_body is null only after replace_body(nullptr) or once the
// destructor has taken the body out.
ZORD_FITTER_DELAY_INFO::ZORD_FITTER_DELAY_INFO() : m_body(new ZORD_FITTER_DELAY_INFO_BODY()) {}

// Empties the body and then deletes it. The exchange clears m_body ahead of the delete, so the
// member does not point at a body under destruction.
ZORD_FITTER_DELAY_INFO::~ZORD_FITTER_DELAY_INFO() {
    destroy_data();
    delete std::exchange(m_body, nullptr);
}

// The gate for the const queries: they reach the body through here and so share one null check.
// Members that change the body test m_body themselves, because this one returns a const reference.
ZORD_FITTER_DELAY_INFO_BODY const& ZORD_FITTER_DELAY_INFO::body() const {
    ZORD_CHECK(m_body != NULL);
    return *m_body;
}

bool ZORD_FITTER_DELAY_INFO::is_data_loaded() const {
    return body().is_data_loaded();
}

void ZORD_FITTER_DELAY_INFO::destroy_data() {
    // A null body is accepted here, unlike in the queries, so the destructor also works on a
    // handle whose body was replaced by null.
    if (m_body)
        m_body->destroy_data();
}

// Takes ownership of the given body. It must not be the one already held, because the old body is
// deleted on return and m_body would be left pointing at it.
void ZORD_FITTER_DELAY_INFO::replace_body(ZORD_FITTER_DELAY_INFO_BODY* body) {
    // The swap comes first, so the handle already shows the new body while the old one is being
    // emptied; the unique_ptr then deletes the old one at the end of the scope.
    std::unique_ptr<ZORD_FITTER_DELAY_INFO_BODY> const old(std::exchange(m_body, body));
    if (old)
        old->destroy_data();
}

// Needs a body that is bound to a die, as the die info is read from the current body and handed to
// the loader of the new one.
bool ZORD_FITTER_DELAY_INFO::load_data(bool optimize_fast_corner) {
    ZORD_CHECK(m_body != 0);
    ZORD_DIE_INFO* const die_info = m_body->get_die_info();
    ZORD_CHECK(die_info != 0);
    // Data that is already there wins: a second call returns true without reading, and its
    // optimize_fast_corner has no effect. To load again, call destroy_data first.
    if (m_body->is_data_loaded())
        return true;
    // Only the branch for several operating conditions looks at optimize_fast_corner; the other
    // reads the normal corner and folds no samples here.
    ZORD_FITTER_DELAY_INFO_BODY* const body =
        m_body->has_multiple_operating_conditions()
            ? load_body_based_on_operating_conditions(optimize_fast_corner)
            : ZORD_FITTER_DELAY_INFO_BODY::load_data(die_info, false);
    if (!body)
        return false;
    replace_body(body);
    return true;
}

// Reads up to two bodies, keeps only the samples of the fast one, and feeds the sample pairs into
// the normal one, which is returned. The handle's own body merely supplies the die info and is not
// changed, so the caller has to install the result, as load_data does with replace_body.
ZORD_FITTER_DELAY_INFO_BODY*
ZORD_FITTER_DELAY_INFO::load_body_based_on_operating_conditions(bool optimize_fast_corner) {
    ZORD_CHECK(m_body != 0);
    ZORD_DIE_INFO* const die_info = m_body->get_die_info();
    using COMPUTATION_DATA = ZORD_FITTER_DELAY_INFO_BODY::COMPUTATION_DATA;
    // An object of its own rather than a reference, because the fast body that supplies the
    // samples is gone by the time they are used.
    COMPUTATION_DATA fast_sc_data;
    if (optimize_fast_corner) {
        std::unique_ptr<ZORD_FITTER_DELAY_INFO_BODY> const fdi_ptr(
            ZORD_FITTER_DELAY_INFO_BODY::load_data(die_info, true));
        ZORD_CHECK(fdi_ptr != 0);
        // The samples must be taken before destroy_data, which clears them in the body. The fast
        // body is deleted at the end of this block, before the normal one is read, so the two do
        // not occupy memory together.
        fast_sc_data = fdi_ptr->get_scaling_factor_computation_data();
        fdi_ptr->destroy_data();
    }
    std::unique_ptr<ZORD_FITTER_DELAY_INFO_BODY> fdi_ptr(
        ZORD_FITTER_DELAY_INFO_BODY::load_data(die_info, false));
    ZORD_CHECK(fdi_ptr != 0);
    // A reference into the normal body, so fdi_ptr must keep its data until the folding below is
    // finished.
    COMPUTATION_DATA const& sc_data = fdi_ptr->get_scaling_factor_computation_data();
    // With the fast corner, both corners must cover the same, nonzero number of route types.
    // Without it, fast_sc_data stays empty and the check passes on its first term.
    ZORD_CHECK_MSG(
        !optimize_fast_corner || (fast_sc_data.size() == sc_data.size() && fast_sc_data.size() > 0),
        "!optimize_fast_corner || fast_sc_data.size() == sc_data.size() && fast_sc_data.size() > 0");
    bool const risefall_support = fdi_ptr->has_risefall_support();
    // Visits each combination of route type, 0 and 1, and power setting. Combinations without
    // samples yield an empty vector from samples_of, and the inner loop then does nothing.
    for (int itype = 0; itype < SCALING_FACTOR_ROUTE_MAX; ++itype)
        for (int ipwr = 0; ipwr < CDB_PWR_TILE_SETTING_MAX; ++ipwr) {
            MEM_VECTOR<ZORD_DELAY> const& samples = samples_of(sc_data, itype, ipwr);
            // Without the fast corner each sample is its own partner. Both branches are
            // references, so no vector is copied.
            MEM_VECTOR<ZORD_DELAY> const& partners =
                optimize_fast_corner ? samples_of(fast_sc_data, itype, ipwr) : samples;
            // The loop below indexes partners with the positions of samples. Three normal samples
            // against two fast ones would read partners[2], past the end, so the counts must
            // agree.
            ZORD_CHECK_MSG(
                !optimize_fast_corner || partners.size() == samples.size(),
                "!optimize_fast_corner || fast_sc_data[itype][ipwr].size() == sc_data[itype][ipwr].size()");
            for (std::size_t i = 0; i < samples.size(); ++i)
                fdi_ptr->update_scaling_factors_with_delays(itype,
                                                            static_cast<CDB_PWR_TILE_SETTING_ENUM>(ipwr),
                                                            samples[i], partners[i], risefall_support);
        }
    // Gives up ownership to the caller; up to this point the unique_ptr deletes the body if an
    // exception leaves the method.
    return fdi_ptr.release();
}

std::pair<float, float>
ZORD_FITTER_DELAY_INFO::get_delay_scaling_factors(int route_type, dat_timing_models corner, bool fall_based,
                                                  CDB_PWR_TILE_SETTING_ENUM pwr_setting, bool rising) const {
    return body().get_delay_scaling_factors(route_type, corner, fall_based, pwr_setting, rising);
}

// Goes to m_body directly, since preparing the query data changes the body and body() only gives
// const access.
void ZORD_FITTER_DELAY_INFO::load_delay_query_data(bool need_timing) {
    ZORD_CHECK(m_body != NULL);
    m_body->load_delay_query_data(need_timing);
}

void ZORD_FITTER_DELAY_INFO::free_delay_query_data() {
    ZORD_CHECK(m_body != NULL);
    m_body->free_delay_query_data();
}

ZORD_DELAY ZORD_FITTER_DELAY_INFO::query_switch_delay(unsigned from_gid, unsigned to_gid,
                                                      CDB_PWR_TILE_SETTING_ENUM from_setting,
                                                      CDB_PWR_TILE_SETTING_ENUM to_setting) const {
    return body().query_switch_delay(from_gid, to_gid, from_setting, to_setting);
}

ZORD_DELAY ZORD_FITTER_DELAY_INFO::query_wire_delay(unsigned wire_gid,
                                                    CDB_PWR_TILE_SETTING_ENUM pwr_state) const {
    return body().query_wire_delay(wire_gid, pwr_state);
}

ZORD_DELAY ZORD_FITTER_DELAY_INFO::query_leim_delta_delay(unsigned int node_gid, int leim_index,
                                                          CDB_PWR_TILE_SETTING_ENUM unused_setting,
                                                          CDB_PWR_TILE_SETTING_ENUM pwr_setting) const {
    return body().query_leim_delta_delay(node_gid, leim_index, unused_setting, pwr_setting);
}

ZORD_DELAY ZORD_FITTER_DELAY_INFO::query_oterm_delta_delay(unsigned int block_gid, DB_OUTPUT_PORT_TYPE oport,
                                                           unsigned int unused, unsigned int node_gid,
                                                           CDB_PWR_TILE_SETTING_ENUM unused_setting,
                                                           CDB_PWR_TILE_SETTING_ENUM pwr_setting) const {
    return body().query_oterm_delta_delay(block_gid, oport, unused, node_gid, unused_setting, pwr_setting);
}

ZORD_DELAY ZORD_FITTER_DELAY_INFO::query_fanout_effect_delay(unsigned int from_gid, unsigned int to_gid,
                                                             CDB_PWR_TILE_SETTING_ENUM from_setting,
                                                             CDB_PWR_TILE_SETTING_ENUM to_setting) const {
    return body().query_fanout_effect_delay(from_gid, to_gid, from_setting, to_setting);
}

ZORD_DELAY ZORD_FITTER_DELAY_INFO::get_cached_path_delay(PATH_DELAY_TYPE path_type) const {
    return body().get_cached_path_delay(path_type);
}

// The body's tables.

#define ZORD_FORWARD(result, name, params, args) \
    result ZORD_FITTER_DELAY_INFO::name params const { \
        return body().name args; \
    }

// Each use becomes a const member that calls the body's member of the same name: the second one
// expands to return body().has_fitter_delay_element(type). Parameters and arguments keep their own
// parentheses, which stops their commas from splitting the macro's arguments. Results declared as
// references point into the body's tables and must not be kept across destroy_data or
// replace_body.
ZORD_FORWARD(ZORD_FITTER_DELAY_ELEMENT const*, get_fitter_delay_element, (DEV_ELEMENT_ENUM type), (type))
ZORD_FORWARD(bool, has_fitter_delay_element, (DEV_ELEMENT_ENUM type), (type))
ZORD_FORWARD(MEM_VECTOR<DEV_ELEMENT_ENUM> const&, get_vector_of_contained_elements, (), ())
ZORD_FORWARD(bool, has_switch_property, (DEV_ELEMENT_ENUM from, DEV_ELEMENT_ENUM to), (from, to))
ZORD_FORWARD(ZORD_FITTER_DELAY_INFO::SWITCH_PROPERTY const&, get_switch_property,
             (DEV_ELEMENT_ENUM from, DEV_ELEMENT_ENUM to), (from, to))
ZORD_FORWARD(bool, has_gid_based_switch_property, (unsigned from, unsigned to), (from, to))
ZORD_FORWARD(ZORD_DELAY_ID_PAIR const&, get_gid_based_switch_property,
             (unsigned from, unsigned to, CDB_PWR_TILE_SETTING_ENUM setting), (from, to, setting))
ZORD_FORWARD(bool, has_rc_based_switch_property, (short from, short to), (from, to))
ZORD_FORWARD(ZORD_DELAY_ID_PAIR const&, get_rc_based_switch_property,
             (short from, short to, CDB_PWR_TILE_SETTING_ENUM setting), (from, to, setting))
ZORD_FORWARD(MEM_VECTOR<ZORD_ELEM_PAIR> const&, get_switch_delay_list, (), ())
ZORD_FORWARD(MEM_VECTOR<ZORD_GID_PAIR> const&, get_gid_based_switch_delay_list, (), ())
ZORD_FORWARD(MEM_VECTOR<ZORD_WCID_PAIR> const&, get_rc_based_switch_delay_list, (), ())
ZORD_FORWARD(MEM_VECTOR<int> const&, get_switch_delay_lookup, (), ())
ZORD_FORWARD(bool, has_leim_switch_adjustment_delay, (DB_INPUT_PORT_TYPE iport), (iport))
ZORD_FORWARD(ZORD_DELAY const&, get_leim_switch_adjustment_delay,
             (DB_INPUT_PORT_TYPE iport, CDB_PWR_TILE_SETTING_ENUM setting), (iport, setting))
ZORD_FORWARD(bool, has_lab_output_mode_delta_delay, (DB_OUTPUT_PORT_TYPE oport), (oport))
ZORD_FORWARD(ZORD_DELAY const&, get_lab_output_mode_delta_delay,
             (DB_OUTPUT_PORT_TYPE oport, CDB_PWR_TILE_SETTING_ENUM setting), (oport, setting))
ZORD_FORWARD(bool, has_refined_src_wire_class_id, (ZORD_WCID_PAIR & key), (key))
ZORD_FORWARD(short, get_refined_src_wire_class_id, (ZORD_WCID_PAIR & key), (key))
ZORD_FORWARD(bool, has_refined_dest_wire_class_id, (ZORD_WCID_SWITCH_PAIR & key), (key))
ZORD_FORWARD(short, get_refined_dest_wire_class_id, (ZORD_WCID_SWITCH_PAIR & key), (key))
ZORD_FORWARD(bool, has_elem_pair_switch_type, (ZORD_ELEM_PAIR & key), (key))
ZORD_FORWARD(ZORD_SWITCH_SAMPLING_TYPE_ENUM, get_elem_pair_switch_type, (ZORD_ELEM_PAIR & key), (key))
ZORD_FORWARD(MEM_VECTOR<ZORD_ELEM_PAIR> const&, get_elem_pair_switch_type_list, (), ())
ZORD_FORWARD(MEM_VECTOR<ZORD_WCID_PAIR> const&, get_refined_src_wire_class_id_pair_list, (), ())
ZORD_FORWARD(MEM_VECTOR<ZORD_WCID_SWITCH_PAIR> const&, get_refined_dest_wire_class_id_pair_list, (), ())
ZORD_FORWARD(ZORD_WCID_TO_RC_MAP const&, get_wcid_to_rc_map, (), ())
ZORD_FORWARD(ZORD_WIRE_POS_DELAY_MAP const&, get_wire_pos_delay_map, (), ())

#undef ZORD_FORWARD

ZORD_DELAY ZORD_FITTER_DELAY_INFO::get_per_wc_wire_position_delay(short wcid, short pos) const {
    // The preset answer for a pair that is not in the map, so a missing position is reported by
    // value and does not fail a check. Callers have to test the result before they calculate with
    // it.
    ZORD_DELAY delay = ZORD_DELAY::ILLEGAL_ZORD_DELAY;
    auto const* const wire_pos_delay_map_ptr = &body().get_wire_pos_delay_map();
    ZORD_CHECK(wire_pos_delay_map_ptr != NULL);
    auto const map_i = wire_pos_delay_map_ptr->find({wcid, pos});
    if (map_i != wire_pos_delay_map_ptr->end())
        delay = map_i->second;
    return delay;
}

// The C entries, which the host finds by name.

ZORD_FITTER_DELAY_INFO* zord_fdi_drl_mem_new() {
    // The caller owns the handle and gives it back through zord_fdi_drl_mem_delete.
    return new ZORD_FITTER_DELAY_INFO();
}

void zord_fdi_drl_mem_delete(ZORD_FITTER_DELAY_INFO* fdi_ptr) {
    // Stricter than delete itself, which would accept a null pointer.
    ZORD_CHECK(fdi_ptr != NULL);
    delete fdi_ptr;
}

bool zord_fdi_drl_is_data_loaded(ZORD_FITTER_DELAY_INFO* fdi_ptr) {
    ZORD_CHECK(fdi_ptr != NULL);
    return fdi_ptr->is_data_loaded();
}

// The spelling is part of the name by which the host finds this entry, so it has to stay as it is.
void zord_fdi_drl_destory_data(ZORD_FITTER_DELAY_INFO* fdi_ptr) {
    ZORD_CHECK(fdi_ptr != NULL);
    fdi_ptr->destroy_data();
}

void zord_fdi_drl_set_die_info(ZORD_FITTER_DELAY_INFO* fdi_ptr, ZORD_DIE_INFO* die_info) {
    ZORD_CHECK(fdi_ptr != NULL);
    // Binds the body held at this moment. This has to come before zord_fdi_drl_load_data, which
    // checks that the body has die info.
    fdi_ptr->get_body()->set_die_info(die_info);
}

bool zord_fdi_drl_write_data_to_pdb(ZORD_FITTER_DELAY_INFO* fdi_ptr, FIO_PATH& path) {
    ZORD_CHECK(fdi_ptr != NULL);
    return fdi_ptr->get_body()->write_data_to_pdb(path);
}

bool zord_fdi_drl_load_data(ZORD_FITTER_DELAY_INFO* fdi_ptr) {
    ZORD_CHECK(fdi_ptr != NULL);
    // This entry does not ask for the fast corner, so any folding pairs each normal sample with
    // itself.
    return fdi_ptr->load_data(false);
}

// Takes the die info as an argument, so no earlier binding is needed. Unlike load_data it does not
// ask whether data is loaded: a body that was read replaces the current one in either case, and
// with a null result the current one stays.
bool zord_fdi_drl_load_data_from_pdb(ZORD_FITTER_DELAY_INFO* fdi_ptr, ZORD_DIE_INFO* die_info) {
    ZORD_CHECK(fdi_ptr != NULL);
    ZORD_FITTER_DELAY_INFO_BODY* const body =
        ZORD_FITTER_DELAY_INFO_BODY::load_data_from_pdb(die_info, false);
    if (!body)
        return false;
    fdi_ptr->replace_body(body);
    return true;
}

bool zord_fdi_drl_load_data_from_ascii(ZORD_FITTER_DELAY_INFO* fdi_ptr, ZORD_DIE_INFO* die_info,
                                       FIO_PATH& path) {
    ZORD_CHECK(fdi_ptr != NULL);
    // Fills the existing body in place, with no second body and no swap.
    return fdi_ptr->get_body()->load_data_from_ascii(die_info, path);
}
