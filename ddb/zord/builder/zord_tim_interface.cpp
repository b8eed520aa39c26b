// Construction, the engines, annotation, power tiles, load dumping and the architecture queries.
#include "ddb/zord/builder/zord_tim_interface.h"

#include "ddb/dev/catalogue/dev_family_manager.h"
#include "ddb/dev/model/dev_basic_info.h"
#include "ddb/dev/model/dev_device.h"
#include "host/core/cfg_settings.h"
#include "host/die/zord_die_info.h"
#include "host/timing/nlspc_engine.h"
#include "host/timing/tapi_advanced_spice_rc.h"
#include "host/timing/tim_delay_tree_node.h"

#include <algorithm>

namespace {

// The gid value that fix_up_vpr_delay_tree refuses to find in a tree.
constexpr unsigned s_illegal_gid = 0xFFFFFFFFu;
/// The placement enumeration of a die whose blocks and cells have a z coordinate.
constexpr int s_z_dimension = 15;
// These families use the new path construction regardless of the configuration; for others the
// setting decides, and it is off by default.
constexpr DEV_FAMILY_ENUM s_new_path_families[] = {
    DEV_FAMILY_DUNLIN,  DEV_FAMILY_FENNEL, DEV_FAMILY_HERON,  DEV_FAMILY_JUNIPER,    DEV_FAMILY_AVOCET,
    DEV_FAMILY_CAMPION, DEV_FAMILY_FULMAR, DEV_FAMILY_GODWIT, DEV_FAMILY_GALDERMOOR, DEV_FAMILY_HAWFINCH};
/// Base family 56 is timed only for these internal families.
constexpr DEV_FAMILY_ENUM s_base_56 = DEV_FAMILY_OUZEL;
// With the base family above, an internal family outside this list makes setup_delay_tree_api stop
// with a fatal error.
constexpr DEV_FAMILY_ENUM s_base_56_members[] = {DEV_FAMILY_LAPWING, DEV_FAMILY_YARROW};
/// The base family whose engines leave nodes untimed, which the interface repairs.
constexpr DEV_FAMILY_ENUM s_repaired_base_family = DEV_FAMILY_GALDERMOOR;
// Added to the parent's delay for an untimed node, so that the repaired delay still grows along
// the path.
constexpr float s_repair_step = 1e-10f;
/// The LUT inputs that are fastest with ALMs and without.
constexpr DB_INPUT_PORT_TYPE s_fastest_alm_input = DB_IPORT_DATAF;
constexpr DB_INPUT_PORT_TYPE s_fastest_le_input = DB_IPORT_DATAD;
// The number of sub-locations per group by which use_alm recognises a device with ALMs.
constexpr int s_alm_sub_locations = 4;

} // namespace

// The order matters: the family enums must be known before setup_delay_tree_api, which selects and
// checks the engines by them, and the place info must be known before the z coordinate test.
ZORD_TIM_INTERFACE::ZORD_TIM_INTERFACE(DEV_DEVICE* dev_device, bool multicorner) : m_dev_device(dev_device) {
    ZORD_CHECK_MSG(m_dev_device != NULL, "m_dev_device != NULL");
    DEV_BASIC_INFO* const basic_info = m_dev_device->get_basic_info();
    ZORD_CHECK_MSG(basic_info != 0, "dev_basic_info != 0");
    m_internal_family_enum = basic_info->get_internal_family_view()->get_internal_family_enum();
    m_base_family_enum = DEV_FAMILY_MANAGER().get_base_family_enum(m_internal_family_enum);

    DEV_DIE_INFO* const die = m_dev_device->get_die_info();
    // A missing die or body ends up as null here, so the one check below covers those cases
    // together with a failed cast.
    m_zord_die_info_body = die && die->get_body() ? die->get_body()->cast_to_zor_die_info() : nullptr;
    ZORD_CHECK_MSG(m_zord_die_info_body != NULL, "m_zord_die_info_body != NULL");
    m_place_info = m_zord_die_info_body->get_place_info();
    ZORD_CHECK_MSG(m_place_info != NULL, "m_place_info != NULL");
    m_arch_use_z_coordinates = m_place_info->get_body()->get_third_dimension_enum() == s_z_dimension;
    m_use_new_sampling_path_construction =
        std::ranges::find(s_new_path_families, m_internal_family_enum) != std::end(s_new_path_families)
            ? true
            : cfg_is_on("fdi_enable_new_sampling_path_construction", false);

    setup_delay_tree_api(multicorner);
    alloc_and_load_block_type_preferences();
    alloc_and_load_best_block_info_at_coordinate();
    alloc_and_load_preferred_src_blk_type_for_dev_element();
    set_last_resort_cell_info();
}

ZORD_TIM_INTERFACE::~ZORD_TIM_INTERFACE() {
    breakdown_delay_tree_api();
}

// Creates one engine per timing model. The slow model is set up in either case and the fast one
// only with multicorner, so annotate_delay_tree accepts DAT_FAST_MODEL only then.
void ZORD_TIM_INTERFACE::setup_delay_tree_api(bool multicorner) {
    std::vector<dat_timing_models> models{DAT_SLOW_MODEL};
    if (multicorner)
        models.push_back(DAT_FAST_MODEL);
    for (dat_timing_models const model : models) {
        if (m_base_family_enum == s_base_56 &&
            std::ranges::find(s_base_56_members, m_internal_family_enum) == std::end(s_base_56_members))
            ZORD_FATAL("Unsupported architecture.");
        auto tapi = std::make_unique<TAPI_ADVANCED_SPICE_RC>(m_internal_family_enum, 1, nullptr, nullptr,
                                                             model, false, false);
        if (tapi == NULL)
            ZORD_FATAL("Unsupported architecture.");
        m_tapi_advanced_spice_rc_container.try_emplace(model, std::move(tapi));
    }
}

void ZORD_TIM_INTERFACE::breakdown_delay_tree_api() {
    for (auto const& [model, tim] : m_tapi_advanced_spice_rc_container)
        ZORD_CHECK_MSG(tim != NULL, "tim != NULL");
    // The engines are destroyed before the NLSPC engine is deleted, so none of them is left when
    // it goes.
    m_tapi_advanced_spice_rc_container.clear();
    NLSPC_ENGINE::delete_nlspc_engine(true);
}

// Fills in the delays of a tree with the engine of the given model, which must have been set up by
// the constructor. The count goes up per call, so a path annotated for two models counts twice.
void ZORD_TIM_INTERFACE::annotate_delay_tree(s_tim_delay_tree_node* root, dat_timing_models model) {
    auto const tapi_i = m_tapi_advanced_spice_rc_container.find(model);
    ZORD_CHECK_MSG(tapi_i != m_tapi_advanced_spice_rc_container.end(),
                   "tapi_i != m_tapi_advanced_spice_rc_container.end()");
    TAPI_ADVANCED_SPICE_RC* const tapi = tapi_i->second.get();
    ZORD_CHECK_MSG(tapi != NULL, "tapi != NULL");
    tapi->annotate_delay_tree(root);
    // The repair has to follow the annotation, as it acts only on delays the engine has left
    // illegal. The configuration switch turns it off.
    if (m_base_family_enum == s_repaired_base_family && !cfg_is_on("do_not_fix_up_vpr_delay_tree", false))
        fix_up_vpr_delay_tree(root);
    ++m_num_fdi_paths_sampled;
}

// Walks the tree from the top down, so a parent already has a legal delay when its children are
// repaired. If a root and the two nodes below it in a chain are all untimed, they get 0, 1e-10 and
// 2e-10. Nodes with a legal delay are left alone.
void ZORD_TIM_INTERFACE::fix_up_vpr_delay_tree(s_tim_delay_tree_node* node) const {
    ZORD_CHECK_MSG(node->gid != s_illegal_gid, "node->gid != DEV_ILLEGAL_GLOBAL_ID");
    if (!ZORD_DELAY(node).is_legal()) {
        if (s_tim_delay_tree_node const* const parent = node->u.parent) {
            node->delay[0] = parent->delay[0] + s_repair_step;
            node->delay[1] = parent->delay[1] + s_repair_step;
        } else {
            node->delay[0] = 0.0f;
            node->delay[1] = 0.0f;
        }
    }
    for (unsigned ichild = 0; ichild < node->num_children; ++ichild)
        fix_up_vpr_delay_tree(node->children[ichild]);
}

// Applies the setting to the tiles of all engines, so the timing models do not diverge. The method
// is const only towards this object: the engines it points to do change.
void ZORD_TIM_INTERFACE::set_all_power_tiles_to_pwr_setting(CDB_PWR_TILE_SETTING_ENUM tile_setting) const {
    ZORD_CHECK_MSG(tile_setting >= 0 && tile_setting < CDB_PWR_TILE_SETTING_MAX,
                   "tile_setting >= 0 && tile_setting < CDB_PWR_TILE_SETTING_MAX");
    for (auto const& [model, tapi] : m_tapi_advanced_spice_rc_container) {
        ZORD_CHECK_MSG(tapi != NULL, "tapi != NULL");
        for (int tile = 0; tile < tapi->get_num_power_tiles(); ++tile)
            tapi->set_power_tile(tile, tile_setting);
    }
}

// Only one dump can run at a time. An existing file of that name is emptied.
void ZORD_TIM_INTERFACE::start_load_dumping(char const* file_name) {
    ZORD_CHECK_MSG(m_load_dumping_stream == NULL, "m_load_dumping_stream == NULL");
    m_load_dumping_stream = std::make_unique<std::ofstream>(file_name, std::ios::out | std::ios::trunc);
    for (auto const& [model, tim] : m_tapi_advanced_spice_rc_container) {
        ZORD_CHECK_MSG(tim != NULL, "tim != NULL");
        // The engines receive a plain pointer while this object keeps ownership, so the stream has
        // to live until stop_load_dumping detaches them.
        tim->set_load_dumping(true, m_load_dumping_stream.get());
    }
}

// Detaches the engines first and closes the stream afterwards; in the reverse order they would
// still hold a pointer to a destroyed stream. The reset lets start_load_dumping be called again.
void ZORD_TIM_INTERFACE::stop_load_dumping() {
    ZORD_CHECK_MSG(m_load_dumping_stream != NULL, "m_load_dumping_stream != NULL");
    for (auto const& [model, tim] : m_tapi_advanced_spice_rc_container) {
        ZORD_CHECK_MSG(tim != NULL, "tim != NULL");
        tim->set_load_dumping(false, nullptr);
    }
    m_load_dumping_stream->close();
    m_load_dumping_stream.reset();
}

bool ZORD_TIM_INTERFACE::use_alm() const {
    ZORD_CHECK_MSG(m_dev_device != 0, "m_dev_device != 0");
    DEV_BASIC_INFO const* const dev_basic_info = m_dev_device->get_basic_info();
    ZORD_CHECK_MSG(dev_basic_info != 0, "dev_basic_info != 0");
    // The validity test comes first so that the value is read only on a device that defines it; a
    // device without it counts as having no ALMs.
    return dev_basic_info->is_valid_int_enum(DEV_BASIC_INFO_INT_SUB_LOCATIONS_PER_GROUP) &&
           dev_basic_info->get_int_data(DEV_BASIC_INFO_INT_SUB_LOCATIONS_PER_GROUP) == s_alm_sub_locations;
}

DB_INPUT_PORT_TYPE ZORD_TIM_INTERFACE::get_fastest_lut_input_port() const {
    return use_alm() ? s_fastest_alm_input : s_fastest_le_input;
}

// Integer division groups neighbouring sub-locations: with 4 per ALE, sub-locations 4 to 7 all
// give 1. Where the device does not define the number, it is taken as 1 and the sub-location is
// returned unchanged. Only valid for a die with z coordinates.
int ZORD_TIM_INTERFACE::get_ale_number_from_sub_loc(int sub_loc) const {
    ZORD_CHECK_MSG(m_arch_use_z_coordinates, "m_arch_use_z_coordinates");
    ZORD_CHECK_MSG(m_dev_device != 0, "m_dev_device != 0");
    DEV_BASIC_INFO const* const dev_basic_info = m_dev_device->get_basic_info();
    ZORD_CHECK_MSG(dev_basic_info != 0, "dev_basic_info != 0");
    int per_ale = 1;
    if (dev_basic_info->is_valid_int_enum(DEV_BASIC_INFO_INT_SUB_LOCATIONS_PER_GROUP))
        per_ale = dev_basic_info->get_int_data(DEV_BASIC_INFO_INT_SUB_LOCATIONS_PER_GROUP);
    // A device that claims no sub-locations per ALE is broken; dividing by it would be undefined.
    ZORD_CHECK_MSG(per_ale != 0, "sub-locations per ALE != 0");
    return sub_loc / per_ale;
}

// Ties the release of the tree's nodes to the lifetime of this object. The interface does the
// releasing, so it must outlive the tree.
ZORD_TIM_INTERFACE::DELAY_TREE::~DELAY_TREE() {
    m_tim->release_nodes_in_tree(m_root);
}

// Ends the overrides made through this object on any way out of its scope, early returns included.
// The interface must still exist at that point.
ZORD_TIM_INTERFACE::PREFERENCE_OVERRIDE::~PREFERENCE_OVERRIDE() {
    m_tim->restore_preferred_subblock_and_port_types();
}

// The override is stored in the interface and not here, so it affects other users of the same
// interface until the destructor restores the preferences.
void ZORD_TIM_INTERFACE::PREFERENCE_OVERRIDE::set_port_types(DEV_ELEMENT_ENUM element,
                                                             DB_OUTPUT_PORT_TYPE oport,
                                                             DB_INPUT_PORT_TYPE iport) {
    m_tim->set_preferred_port_types_override(element, oport, iport);
}

// Follows the same rule as the port types: the choice of source and sink lasts until this object
// is destroyed.
void ZORD_TIM_INTERFACE::PREFERENCE_OVERRIDE::set_subblock_types(DEV_ELEMENT_ENUM element,
                                                                 ELEMENT_AND_IMPL source,
                                                                 ELEMENT_AND_IMPL sink) {
    m_tim->set_preferred_subblock_types_override(element, source, sink);
}

ZORD_BLK_PHYSICAL_IMPLEMENTATION const*
ZORD_TIM_INTERFACE::physical_implementation_of(ZORD_PLACE_BLOCK const& block) const {
    return block.get_physical_implementation();
}
