// The frame of the builder: construction, the stages of build(), the cache and the stage report.

#include "ddb/zord/builder/zord_fitter_delay_info_builder.h"

#include "ddb/dev/catalogue/dev_family_manager.h"
#include "ddb/dev/model/dev_basic_info.h"
#include "ddb/dev/model/dev_device.h"
#include "ddb/dev/model/dev_element_desc.h"
#include "ddb/zord/builder/zord_fdi_element_types.h"
#include "ddb/zord/builder/zord_tim_interface.h"
#include "ddb/zord/cache/zord_fdi_cache.h"
#include "ddb/zord/model/zord_fitter_delay_info_body.h"
#include "host/core/cfg_settings.h"
#include "host/core/gen_string.h"
#include "host/design/dmgr_utility.h"
#include "host/die/zord_die_info.h"
#include "host/names/dev_basic_info_keys.h"
#include "host/names/dev_element_desc_keys.h"

#include <cstdio>
#include <ctime>
#include <memory>

using namespace zord_fdi;

// Frames a delay build: the constructor gathers the die's device, placement and route data and
// settles the options, and build() then drives the sampling. build() prepares the lookup data
// once, runs the sampling stages for each power-tile setting, and compresses the collected switch
// maps at the end. m_second_pass holds back the work that belongs to the first setting alone, such
// as the wire-class rc map and the saving of the cache. Each call of set_fdi_stage() records a
// time and a path count, from which dump_fdi_stage_info() derives what a stage cost. The timing
// interface, the wire classifications and the cache are owned here, while the delay body is
// borrowed.
ZORD_FITTER_DELAY_INFO_BUILDER::SAMPLING_CONTROLS const ZORD_FITTER_DELAY_INFO_BUILDER::DEFAULT_CONTROLS{};

namespace {

/// Internal families that always run the new wire fragging and sampling path construction.
constexpr DEV_FAMILY_ENUM s_new_construction_families[] = {
    DEV_FAMILY_DUNLIN, DEV_FAMILY_HERON,  DEV_FAMILY_JUNIPER,    DEV_FAMILY_AVOCET,   DEV_FAMILY_CAMPION,
    DEV_FAMILY_FULMAR, DEV_FAMILY_GODWIT, DEV_FAMILY_GALDERMOOR, DEV_FAMILY_HAWFINCH,
};
/// Base families whose long-line driver is a transitive element.
constexpr DEV_FAMILY_ENUM s_transitive_driver_families[] = {
    DEV_FAMILY_CORVANE, DEV_FAMILY_AVOCET, DEV_FAMILY_FULMAR, DEV_FAMILY_GALDERMOOR, DEV_FAMILY_HAWFINCH,
};
// Has to stay in s_new_construction_families too. setup_sampling_control_parameters() checks that
// the new path construction is on for this family, and without the entry that would hang on a
// setting that is off by default.
constexpr DEV_FAMILY_ENUM s_family_needing_new_construction = DEV_FAMILY_HAWFINCH;
// In seconds, 100 times the default rc_resolution of 1e-15.
constexpr float s_new_construction_rc_resolution = 1e-13f;
/// The device's placement reports z coordinates when this basic-info value is 15.
constexpr int s_third_dimension_with_z = 15;

// N is deduced from the array, so a family can be added to a list above without a count to
// maintain.
template <std::size_t N>
bool is_one_of(DEV_FAMILY_ENUM family, DEV_FAMILY_ENUM const (&families)[N]) {
    for (DEV_FAMILY_ENUM const each : families)
        if (each == family)
            return true;
    return false;
}

char const* setting_name(CDB_PWR_TILE_SETTING_ENUM setting) {
    return astr_get_user_string(setting);
}

} // namespace

// The controls are copied, so later changes here do not reach the caller's object. The order of
// the steps matters: the families decide the construction flags, the flags decide the controls,
// and the timing interface is created from the controls.
ZORD_FITTER_DELAY_INFO_BUILDER::ZORD_FITTER_DELAY_INFO_BUILDER(ZORD_FITTER_DELAY_INFO_BODY* delays,
                                                               SAMPLING_CONTROLS const& controls)
    : m_sampling_controls(controls), m_delays(delays) {
    ZORD_CHECK(m_delays != NULL);
    ZORD_DIE_INFO* const die = m_delays->get_die_info();
    ZORD_CHECK_MSG(die != 0, "m_zord_die_info != 0");
    m_dev_device = die->get_device();
    ZORD_CHECK_MSG(m_dev_device != NULL, "m_dev_device != NULL");
    // The device is taken from the general die object, while route, placement and timing data come
    // from the cast one. A null result of the cast stops the construction.
    m_zord_die_info = die->cast_to_zor_die_info();
    ZORD_CHECK(m_zord_die_info != 0);

    m_zord_route_timing_info = m_zord_die_info->get_route_timing_info();
    ZORD_CHECK(m_zord_route_timing_info != 0);
    // The timing data must have been loaded by the caller; the builder checks this and does not
    // load it.
    ZORD_CHECK(m_zord_route_timing_info->is_data_loaded());
    // A missing placement object is turned into a null body, so that the check below reports it
    // before anything is dereferenced. The route info is handled in the same way.
    m_place_info =
        m_zord_die_info->get_place_info() ? m_zord_die_info->get_place_info()->get_body() : nullptr;
    ZORD_CHECK(m_place_info != NULL);
    m_zord_route_info =
        m_zord_die_info->get_route_info() ? m_zord_die_info->get_route_info()->get_body() : nullptr;
    ZORD_CHECK(m_zord_route_info != NULL);

    DEV_BASIC_INFO const* const basic_info = m_dev_device->get_basic_info();
    ZORD_CHECK(basic_info != NULL);
    // Validity is tested first, so a device without this entry simply counts as having no z index.
    m_use_lab_z_index =
        basic_info->is_valid_int_enum(DEV_BASIC_INFO_INT_THIRD_DIMENSION) &&
        basic_info->get_int_data(DEV_BASIC_INFO_INT_THIRD_DIMENSION) == s_third_dimension_with_z;

    // These two pointers hold the addresses of lists that the route info hands out by reference,
    // so the route info must stay alive as long as the builder uses them.
    m_vector_route_elements_ptr = &m_zord_route_info->get_element_list();
    ZORD_CHECK(m_vector_route_elements_ptr != NULL);
    m_vector_route_element_list_info_ptr = &m_zord_route_info->get_route_element_list_info();
    ZORD_CHECK(m_vector_route_element_list_info_ptr != NULL);

    // The two enums are not interchangeable: the internal family selects the new construction, the
    // base family decides about transitive elements.
    m_internal_family_enum = basic_info->get_family_enum();
    m_base_family_enum = DEV_FAMILY_MANAGER().get_base_family_enum(m_internal_family_enum);

    // A listed family gets both flags whatever the settings say. For the others, each flag follows
    // its own setting and is off by default.
    if (is_one_of(m_internal_family_enum, s_new_construction_families)) {
        m_use_new_wire_fragging = true;
        m_use_new_sampling_path_construction = true;
    } else {
        m_use_new_wire_fragging = cfg_is_on("fdi_enable_new_wire_fragging", false);
        m_use_new_sampling_path_construction = cfg_is_on("fdi_enable_new_sampling_path_construction", false);
    }

    // Reads the internal family and the path construction flag, so it has to follow both
    // assignments.
    setup_sampling_control_parameters();
    m_tim_interface_ptr =
        new ZORD_TIM_INTERFACE(m_dev_device, m_sampling_controls.compute_multicorner_scaling_factors);

    DEV_DEVICE_ENUM const device = basic_info->get_device_enum();
    // Starts the names of the echo files and of the stage report, which keeps the output of
    // different devices and timing models apart.
    m_file_prefix =
        dstr_get_debug_string(device) + stl_tolower(DMGR_UTILITY::get_speed_grade_timing_model_string(
                                            0, DMGR_UTILITY::get_loaded_timing_model_enum(0), false));

    // Depends on m_base_family_enum, which is set above.
    init_transitive_re();
    setup_rb_iface_data();
    setup_extra_timing_model_data();

    m_enable_echo_files = cfg_is_on("fdi_enable_echo_files_during_generation", false);
    m_sample_all_wires_with_length = cfg_is_on("fdi_debug_sample_all_wires_with_length", false);
    // The evaluation echo in build() is written under the same two settings, so the table is sized
    // just when both are on.
    if (m_enable_echo_files && m_sample_all_wires_with_length)
        m_wire_class_nodes.resize(32767);
}

ZORD_FITTER_DELAY_INFO_BUILDER::~ZORD_FITTER_DELAY_INFO_BUILDER() {
    ZORD_CHECK(m_tim_interface_ptr != NULL);
    delete m_tim_interface_ptr;
    m_tim_interface_ptr = nullptr;
    m_delays = nullptr;
    // The maps hold owning pointers, so each classification is deleted here; the containers
    // themselves free only their nodes.
    for (MEM_VECTOR<WIRE_CLASS_MAP>& by_length : m_wire_classifications)
        for (WIRE_CLASS_MAP& classes : by_length)
            for (auto& [key, classification] : classes)
                delete classification;
    // Null when the cache was disabled by its setting.
    if (m_fdi_cache) {
        m_fdi_cache->destroy_data();
        delete m_fdi_cache;
    }
}

// Settles the options from three sources. The caller's dump flag is passed as the default of a
// setting, rise/fall support is taken from the delay body whatever the caller asked for, and the
// new path construction imposes its own rc quantisation.
void ZORD_FITTER_DELAY_INFO_BUILDER::setup_sampling_control_parameters() {
    m_sampling_controls.dump_connection_lookup_table = cfg_is_on(
        "fdi_builder_dump_connection_lookup_table", m_sampling_controls.dump_connection_lookup_table);
    m_sampling_controls.has_risefall_support = m_delays->has_risefall_support();
    if (m_internal_family_enum == s_family_needing_new_construction)
        ZORD_CHECK(m_use_new_sampling_path_construction);
    if (m_use_new_sampling_path_construction) {
        // For example, a caller who leaves quantize_rc false and rc_resolution at 1e-15 ends up
        // with true and 1e-13 on DEV_FAMILY_HERON, which is in the list of new-construction
        // families.
        m_sampling_controls.quantize_rc = true;
        m_sampling_controls.rc_resolution = s_new_construction_rc_resolution;
    }
}

void ZORD_FITTER_DELAY_INFO_BUILDER::init_transitive_re() {
    // The table may be set up just once.
    ZORD_CHECK(m_is_transitive_re.empty());
    // One flag for each element type, so that a type's value is its index; LONG_LINE_DRIVER, for
    // example, is entry 510.
    m_is_transitive_re.resize(DEV_ELEMENT_MAX, false);
    if (is_one_of(m_base_family_enum, s_transitive_driver_families))
        m_is_transitive_re.set_value(LONG_LINE_DRIVER, true);
}

void ZORD_FITTER_DELAY_INFO_BUILDER::setup_extra_timing_model_data() {
    m_pwr_dependent_re.resize(DEV_ELEMENT_MAX, false);
    DEV_BASIC_INFO const* const basic_info = m_dev_device->get_basic_info();
    // Runs from 1 to DEV_ELEMENT_MAX - 2, so type 0 and the last value below DEV_ELEMENT_MAX keep
    // the false from the resize.
    for (int type = 1; type <= DEV_ELEMENT_MAX - 2; ++type) {
        DEV_ELEMENT_DESC const* const desc = basic_info->get_element_by_enum(zord_fdi::element(type));
        // A type stays false if the device has no description of it, or if the description does
        // not carry this property.
        if (desc && desc->is_valid_bool_enum(DEV_ELEMENT_DESC_BOOL_IS_POWER_DEPENDENT) &&
            desc->get_bool_data(DEV_ELEMENT_DESC_BOOL_IS_POWER_DEPENDENT))
            m_pwr_dependent_re.set_value(static_cast<unsigned>(type), true);
    }
    // The logic block alone decides whether the device counts as having a low-power mode, and with
    // it whether build() samples one power-tile setting or all of them.
    m_has_low_power_mode = m_pwr_dependent_re.get_value(LAB_BLOCK);
    m_has_multiple_operating_conditions = m_delays->has_multiple_operating_conditions();
}

// Leaves m_fdi_cache unset when the cache is disabled, which is why build() tests the pointer
// before each use. Otherwise a stored cache is loaded, or an empty one is created and tied to this
// die for the build to fill and save.
void ZORD_FITTER_DELAY_INFO_BUILDER::load_or_create_fdi_cache() {
    if (cfg_is_on("fdi_builder_disable_fdi_cache", false))
        return;
    set_fdi_stage("loading FDI cache");
    m_fdi_cache = ZORD_FDI_CACHE::load_data(m_zord_die_info);
    if (m_fdi_cache) {
        m_fdi_cache->dump_stats();
    } else {
        m_fdi_cache = new ZORD_FDI_CACHE;
        m_fdi_cache->set_die_info(m_zord_die_info);
    }
}

void ZORD_FITTER_DELAY_INFO_BUILDER::setup_data_required_for_sampling() {
    set_fdi_stage("setup_periphery_sampling_data");
    assign_wire_types_for_periphery_sampling();
    compute_periphery_sampling_data();
    setup_additional_switch_sampling_data();

    set_fdi_stage("setup_data_for_building_connection_lookup_table");
    // count_and_setup_dev_element_info() runs twice, around the allocation of the building data:
    // the first call supplies the number of elements, and the second runs when that data exists.
    // The order of these steps has to stay as it is.
    m_num_cached_dev_elements = count_and_setup_dev_element_info(true);
    alloc_and_load_basic_building_data();
    count_and_setup_dev_element_info(false);
    build_acceptable_connection_matrix();
    alloc_and_load_forbidden_switch_types();
    alloc_and_load_data_for_special_cases();

    set_fdi_stage("building_connection_lookup_table");
    alloc_and_load_connection_lookup_table();
}

void ZORD_FITTER_DELAY_INFO_BUILDER::setup_sampling_environment_for_power_setting(
    CDB_PWR_TILE_SETTING_ENUM pwr_setting) {
    ZORD_CHECK(pwr_setting >= 0 && pwr_setting < CDB_PWR_TILE_SETTING_MAX);
    // Recorded even without a low-power mode; in that case just the timing interface is left
    // alone.
    m_current_sampling_power_mode = pwr_setting;
    if (m_has_low_power_mode) {
        ZORD_CHECK(m_tim_interface_ptr != 0);
        m_tim_interface_ptr->set_all_power_tiles_to_pwr_setting(pwr_setting);
    }
}

// Node delays come first for each setting, then the characteristic and periphery switches, then
// the wire-class based ones, and last the additional delays of muxes and block outputs. The three
// switch maps gather results over all settings, so compression waits until the loop is done.
void ZORD_FITTER_DELAY_INFO_BUILDER::build() {
    ZORD_CHECK(m_delays != NULL);
    load_or_create_fdi_cache();
    setup_data_required_for_sampling();
    if (cfg_is_on("fdi_builder_sample_test_route", false))
        sample_test_route();

    // Live for the whole build, across both power-tile settings.
    auto switch_map = std::make_unique<SWITCH_MAP>();
    auto gid_based_switch_map = std::make_unique<GID_SWITCH_MAP>();
    auto rc_based_switch_map = std::make_unique<RC_SWITCH_MAP>();

    // Without a low-power mode the loop runs once, with setting 0.
    int const num_settings = m_has_low_power_mode ? CDB_PWR_TILE_SETTING_MAX : 1;
    for (int setting = 0; setting < num_settings; ++setting) {
        auto const pwr_setting = static_cast<CDB_PWR_TILE_SETTING_ENUM>(setting);
        std::string const suffix = std::string(" : ") + setting_name(pwr_setting);
        // The cache object is shared by the settings, so its iterators are reset before each of
        // them.
        if (m_fdi_cache)
            m_fdi_cache->reset_object_iterators();
        setup_sampling_environment_for_power_setting(pwr_setting);

        set_fdi_stage("node_delay_sampling" + suffix);
        for (ELEMENT_INFO const& info : m_element_info) {
            print_re_name(info.m_re_type);
            switch (info.m_sampling_method) {
            case SAMPLING_METHOD_CONSTANT:
                cache_route_delays_sampled_using_constant_method(info.m_re_type);
                break;
            case SAMPLING_METHOD_ALL: cache_route_delays_sampled_using_all_method(info.m_re_type); break;
            case SAMPLING_METHOD_RC: cache_route_delays_sampled_using_rc_method(info.m_re_type); break;
            default: ZORD_FATAL("Unsupported sampling method");
            }
        }
        // Marked after the loop, when each entry of m_element_info has been through its sampling
        // method.
        if (m_fdi_cache) {
            m_fdi_cache->set_cache_type_loaded(ZORD_FDI_CACHE_TYPE_PATH_RE_NODE_CONSTANT);
            m_fdi_cache->set_cache_type_loaded(ZORD_FDI_CACHE_TYPE_RE_NODE_RC_SAMPLING_DATA);
            m_fdi_cache->set_cache_type_loaded(ZORD_FDI_CACHE_TYPE_PATH_RE_NODE_ALL);
        }
        // This report and the wire-class rc map are produced for the first setting only; the body
        // keeps that map for the later ones.
        if (!m_second_pass) {
            output_node_sampling_stats();
            zord_fdi_msg_debug("rc resolution = %g\n",
                               static_cast<double>(m_sampling_controls.rc_resolution));
            zord_fdi_msg_debug("number of basic wcids = %d\n", static_cast<int>(m_num_wire_class_ids));
            m_delays->set_wcid_to_rc_map(m_wcid_to_rc_map);
            if (m_enable_echo_files) {
                dump_wire_class_summary_to_disk((m_file_prefix + "_fdi_wire_class_summary.echo").c_str());
                if (m_sample_all_wires_with_length)
                    dump_wire_class_evaluation_to_disk(
                        (m_file_prefix + "_fdi_wire_class_evaluation.echo").c_str());
            }
        }
        // Holds on each pass because the end of the loop body sets the count back to zero.
        ZORD_CHECK(m_num_general_routes_sampled == 0);
        // Fixes the number of routes present after node sampling. Routes that later stages may add
        // to m_sampled_routes do not change it.
        m_num_general_routes_sampled = static_cast<int>(m_sampled_routes.size());

        set_fdi_stage("sample_characteristic_switch_delays" + suffix);
        sample_characteristic_switch_delays();

        set_fdi_stage("sample_periphery_switch_delays" + suffix);
        sample_periphery();

        // Made anew for each setting, unlike the switch maps, which live through the whole build.
        auto switch_stats = std::make_unique<SWITCH_STATS_MAP>();
        load_front_delay_lumped_switches(*switch_map);
        // Lends the local map to other methods through a member. It is a plain pointer without
        // ownership, cleared at the end of build().
        m_switch_map = switch_map.get();

        set_fdi_stage("sample_wire_class_based_switch_delays" + suffix);
        sample_wire_class_based_switch_delays(*rc_based_switch_map, *switch_map, *switch_stats);

        set_fdi_stage("sample_res_implicitly_driven_by_leims" + suffix);
        sample_res_implicitly_driven_by_leims();

        set_fdi_stage("sample_special_re_to_re_switches" + suffix);
        sample_special_re_to_re_switches();
        if (!m_second_pass)
            setup_elem_pair_switch_type_map();
        calculate_switch_delays(*rc_based_switch_map, *gid_based_switch_map, *switch_map, *switch_stats);

        set_fdi_stage("sample_additional_switch_delays" + suffix);
        sample_leim_switch_additional_delays();
        sample_lab_output_port_delays();

        if (!m_second_pass) {
            // Set at the end of the first setting, so the blocks above that test it were still
            // open during that whole pass.
            m_second_pass = true;
            // Saved once, after the first setting, and not if it was itself loaded from the
            // database.
            if (m_fdi_cache && !m_fdi_cache->is_data_loaded_from_pdb()) {
                set_fdi_stage("saving to FDI cache");
                bool const success = m_fdi_cache->write_data_to_pdb();
                ZORD_CHECK(success);
            }
        }
        // Both are reset for the next setting; the check after node sampling would stop the build
        // if the count were still set.
        m_num_general_routes_sampled = 0;
        m_sampled_routes.clear();
    }

    build_compressed_switch_maps(*switch_map, *gid_based_switch_map, *rc_based_switch_map);
    set_fdi_stage("end_of_fdi_delay_sampling");
    // Called after the closing stage has been set, because a stage's duration is known only from
    // the start of the next one.
    dump_fdi_stage_info();
    if (cfg_is_on("fdi_builder_only_build_one_fdi", false))
        ZORD_FATAL("finished building one FDI");
    // The map it points to is a local object that is destroyed when build() returns.
    m_switch_map = nullptr;
}

void ZORD_FITTER_DELAY_INFO_BUILDER::set_fdi_stage(std::string const& name) {
    int const now = static_cast<int>(std::time(nullptr));
    // Pushed before front() is read, so the list is not empty even for the first stage, which then
    // shows a start time of 0. A stage set 60 seconds after the first one shows 60.
    m_fdi_stage_info.push_back({name, now, m_tim_interface_ptr->get_num_fdi_paths_sampled()});
    int const since_start = now - m_fdi_stage_info.front().start_time;
    std::string const stars(72, '*');
    zord_fdi_msg_debug("%s", "");
    zord_fdi_msg_debug("%s", stars.c_str());
    zord_fdi_msg_debug("Stage=%s, start_time=%d, num_fdi_paths_sampled=%d", name.c_str(), since_start,
                       m_fdi_stage_info.back().num_fdi_paths_sampled);
    zord_fdi_msg_debug("%s", stars.c_str());
    zord_fdi_msg_debug("%s", "");
}

void ZORD_FITTER_DELAY_INFO_BUILDER::dump_fdi_stage_info() const {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(
        std::fopen((m_file_prefix + "_stage_info.txt").c_str(), "w"), &std::fclose);
    // Being unable to open the report is no error; the build goes on without it. With no stages
    // recorded, the file is created but stays empty.
    if (!file || m_fdi_stage_info.empty())
        return;
    std::fprintf(file.get(), "%-53s %10s %15s\n", "STAGE", "TIME", "SAMPLED_PATHS");
    // Each row is the difference between a stage and its successor, so the last stage gets no row
    // of its own. With starts at 100, 130 and 190 seconds and path counts 0, 40 and 100, the rows
    // are 30 s with 40 paths and 60 s with 60 paths, and the total is 90 s with 100 paths.
    // Comparing i + 1 with the size also avoids a subtraction that would wrap for an empty list.
    for (std::size_t i = 0; i + 1 < m_fdi_stage_info.size(); ++i) {
        FDI_STAGE_INFO const& stage = m_fdi_stage_info[i];
        FDI_STAGE_INFO const& next = m_fdi_stage_info[i + 1];
        std::fprintf(file.get(), "%-53s %10d %15d\n", stage.name.c_str(), next.start_time - stage.start_time,
                     next.num_fdi_paths_sampled - stage.num_fdi_paths_sampled);
    }
    std::fprintf(file.get(), "%s\n", std::string(80, '=').c_str());
    std::fprintf(file.get(), "%-53s %10d %15d\n", "ALL",
                 m_fdi_stage_info.back().start_time - m_fdi_stage_info.front().start_time,
                 m_fdi_stage_info.back().num_fdi_paths_sampled);
}

// Turns an index that counts within one element type into the global id of the node. The type must
// be a valid position in the route element list info, as it is used there unchecked.
unsigned int ZORD_FITTER_DELAY_INFO_BUILDER::get_node_gid(DEV_ELEMENT_ENUM type, int index) const {
    ZORD_ROUTE_ELEMENT_LIST_INFO const& range =
        (*m_vector_route_element_list_info_ptr)[static_cast<std::size_t>(type)];
    // The sign is tested first, because a negative index would become a huge number in the
    // unsigned comparison. With a count of 5, indices 0 to 4 pass.
    ZORD_CHECK(index >= 0 && static_cast<unsigned>(index) < range.count);
    return m_zord_route_info->get_global_id(type, index);
}

void ZORD_FITTER_DELAY_INFO_BUILDER::print_re_name(DEV_ELEMENT_ENUM type) const {
    zord_fdi_msg_debug("RE : %s", get_re_name_string(type).c_str());
}

std::string ZORD_FITTER_DELAY_INFO_BUILDER::get_re_name_string(DEV_ELEMENT_ENUM type) const {
    // The invalid type is named here and does not reach the string lookup.
    if (type == DEV_ELEMENT_INVALID)
        return "INVALID";
    return dstr_get_debug_string(type);
}
