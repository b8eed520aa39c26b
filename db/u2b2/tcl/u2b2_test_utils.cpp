/*
 * Builds a small in-memory design on a real device so that configuration code can run against it.
 * create_fitter_environment opens the device, then strings together the action point instance,
 * chip entry, empty netlist and facade, and later calls add placed atoms and connections to that
 * netlist. Two pieces of state tie the steps together: m_chip_entry, through which atoms reach
 * their netlist, and the process-wide current device, which placement consults. The environment
 * therefore has to exist before atoms are made or connected.
 */
#include "db/u2b2/tcl/u2b2_test_utils.h"

#include "db/u2b2/config/u2b2_cfg_db_manager.h"
#include "db/u2b2/framework/a2c_interface_impl.h"
#include "ddb/dev/catalogue/dev_family_manager.h"
#include "ddb/dev/model/dev_basic_info.h"
#include "ddb/dev/model/dev_device.h"
#include "ddb/dev/model/dev_die_info.h"
#include "host/core/gen_string.h"
#include "host/design/cdb_atom_netlist.h"
#include "host/design/cdb_chip_db_entry.h"
#include "host/design/dbcm_device.h"
#include "host/design/dmgr_utility.h"
#include "host/design/project.h"
#include "host/die/zord_die_info.h"
#include "host/die/zord_place_info.h"

#include <fmt/format.h>

#include <string>

namespace {

/// The executable kind that the compiler context is set up for.
constexpr int TEST_EXECUTABLE = 31;
/// Assignment variables: the family and the top-level entity.
constexpr int ACF_FAMILY = 303;
constexpr int ACF_TOP_LEVEL_ENTITY = 309;
/// The die data that a test device loads, by the kind that the die loads them under.
constexpr int s_die_data_kinds[] = {4, 2, 1};

/// The compiler framework that the context needs; it runs nothing.
class U2B2_TEST_UTILS_FRAMEWORK final : public VCU_FRAMEWORK {
public:
    // The kind goes to the base here and again through setup_exe_info, so both use the one
    // constant.
    U2B2_TEST_UTILS_FRAMEWORK() : VCU_FRAMEWORK(TEST_EXECUTABLE) {}

    // These hooks report success without doing work, so a caller that tests their result carries
    // on; only create_facade keeps the base behaviour.
    bool post_check_arguments() override { return true; }
    bool create_facade() override { return VCU_FRAMEWORK::create_facade(); }
    bool initialize_databases() override { return true; }
    bool execute() override { return true; }
    bool write_reports(bool, char const*) override { return true; }
    bool write_databases(bool) override { return true; }
    bool release_databases() override { return true; }
};

// Works on whichever device is current, so one must have been opened first. Each missing link,
// from the device to the cast die, is fatal, which lets callers use the result without a null
// test.
ZORD_DIE_INFO* current_die() {
    DEV_DEVICE const* const device = DMGR_UTILITY::get_current_device();
    U2B2_CDB_CHECK(device != NULL);
    DEV_DIE_INFO* const die_info = device->get_die_info();
    U2B2_CDB_CHECK(die_info != NULL);
    ZORD_DIE_INFO* const zord_die_info = die_info->cast_to_zor_die_info();
    U2B2_CDB_CHECK(zord_die_info != NULL);
    return zord_die_info;
}

/// One row of the atom kinds that the kit makes.
struct ATOM_KIND {
    // Pairs the netlist's type for an atom with the element it is placed as; create_atom needs
    // both, and keeping them in one row stops them from drifting apart.
    CDB_ATOM_TYPE m_type;
    DEV_ELEMENT_ENUM m_element;
};

constexpr ATOM_KIND PAD{CDB_KORBANEL_IO_PAD, DEV_ELEMENT_IO_PAD};
constexpr ATOM_KIND INPUT{CDB_KORBANEL_IO_IBUF, DEV_ELEMENT_IO_INPUT};
constexpr ATOM_KIND OUTPUT{CDB_KORBANEL_IO_OBUF, DEV_ELEMENT_IO_OUTPUT};
constexpr ATOM_KIND LCELL{CDB_KORBANEL_LCELL_COMB, DEV_ELEMENT_LUT_CELL};
constexpr ATOM_KIND FF{CDB_KORBANEL_FF, DEV_ELEMENT_REGISTER};

} // namespace

unsigned int U2B2_TEST_UTILS::s_atom_count = 0;

// Constructor and destructor are defined here because the header only forward-declares the chip
// entry and facade classes, and the unique_ptr members need the complete types to delete them.
U2B2_TEST_UTILS::U2B2_TEST_UTILS() = default;

U2B2_TEST_UTILS::~U2B2_TEST_UTILS() = default;

CDB_CHIP_DB_ENTRY* U2B2_TEST_UTILS::create_fitter_environment(char const* part_name) {
    DEV_PART_ENUM const part = dstr_get_dev_part_enum_by_string(part_name);
    // The device comes first: the families below are read from it, and set_atom_location later
    // looks up places on the current device.
    DEV_DEVICE const* const device = u2b2_device_loader()->load_zord_device(part);
    DEV_FAMILY_ENUM const family = device->get_basic_info()->get_family_enum();
    DEV_FAMILY_ENUM const base_family = DEV_FAMILY_MANAGER().get_base_family_enum(family);

    // The name manager is initialised on this instance, and m_root is taken from it; all names
    // that the kit creates hang below that root.
    m_instance =
        HDB_CMP_ACTION_PT_INSTANCE::create("hdb_test_dummy_cap", "hdb_test_dummy_cap", "UNKNOWN", "V1");
    HDB_NAME_MGR::init(m_instance);
    m_root = m_instance->get_m_rooted_at();

    auto* const netlist = new CDB_ATOM_NETLIST;
    netlist->set_own_all_nodes(true);
    // The vector owns the entry and m_chip_entry only points at it. Growth of the vector moves the
    // unique_ptrs, not the entries, so pointers handed out for earlier environments stay valid.
    m_chip_entry = m_chip_entries.emplace_back(new CDB_CHIP_DB_ENTRY(0)).get();
    m_chip_entry->set_atom_netlist(netlist);
    m_chip_entry->set_user_family_enum(family);
    m_chip_entry->set_base_family_enum(base_family);
    m_chip_entry->set_part_enum(part);

    HDB_CHIP* const hdb_chip = m_instance->create_chip("fdi_build_chip", 4);
    U2B2_CDB_CHECK(hdb_chip != NULL);
    m_chip_entry->set_chip(hdb_chip);

    // Registered with the instance, which is how destroy_fitter_environment releases it;
    // m_db_entries is not an owner.
    m_db_entries = new CDB_DB_ENTRIES(m_instance);
    CDB_CMP_ENTRY::set_db_entries(m_instance, m_db_entries);
    m_db_entries->set_chip_db_entry(0, m_chip_entry);

    // One framework serves the whole process; each new environment repeats the setup and puts its
    // own facade in.
    static U2B2_TEST_UTILS_FRAMEWORK framework;
    framework.setup_exe_info(TEST_EXECUTABLE);
    m_facade = m_facades.emplace_back(vcu_create_facade("./fdi_build", ".", "fdi_build")).get();
    framework.set_facade(m_facade);
    // The facade gets its instance and chip entry before the operating conditions are handled,
    // since those are read through the facade and stored in the chip entry.
    m_facade->set_action_point_instance(m_instance, 0);
    m_facade->set_chip_db_entry(m_chip_entry);

    CUT_OPERATING_CONDITIONS conditions(m_facade);
    conditions.read_and_verify_operating_conditions_from_acf(false);
    conditions.store_operating_conditions_in_chip_entry();
    vcu_set_assignment(m_facade, ACF_FAMILY, dstr_get_user_string(family));
    vcu_set_assignment(m_facade, ACF_TOP_LEVEL_ENTITY, "top");

    A2C_INTERFACE::create_instance();
    U2B2_CFG_DB_MANAGER* const mgr = U2B2_CFG_DB_MANAGER::create_instance();
    U2B2_CDB_CHECK(mgr != NULL);
    // Called for its effect of making layer 0; the pointer is only checked.
    U2B2_CFG_DB const* const cfg_db = mgr->get_or_create(0);
    U2B2_CDB_CHECK(cfg_db != NULL);
    return m_chip_entry;
}

// Takes down the shared managers, then the name manager last. m_chip_entry is left set, so
// get_family still answers afterwards.
void U2B2_TEST_UTILS::destroy_fitter_environment() {
    U2B2_CDB_CHECK(m_instance != NULL);
    CDB_CMP_ENTRY::release_db_entries(m_instance);
    m_db_entries = nullptr;
    U2B2_CFG_DB_MANAGER::destroy_instance();
    A2C_INTERFACE::destroy_instance();
    HDB_NAME_MGR::uninit();
}

DEV_FAMILY_ENUM U2B2_TEST_UTILS::get_family() const {
    // The base family is what the kind-specific makers compare with, so a part whose own family
    // differs passes if its base is KORBANEL.
    U2B2_CDB_CHECK(m_chip_entry != NULL);
    return m_chip_entry->get_base_family_enum();
}

CDB_ATOM_NODE* U2B2_TEST_UTILS::create_atom(CDB_ATOM_TYPE type, DEV_ELEMENT_ENUM element, char const* name,
                                            unsigned int x, unsigned int y, unsigned int sub_location) {
    U2B2_CDB_CHECK(m_chip_entry != NULL);
    CDB_ATOM_NODE* const node = CDB_ATOM_FACTORY::create_node(type, false);
    // Placement precedes add_node, so an invalid location is reported before the netlist has the
    // node.
    set_atom_location(node, element, x, y, sub_location);
    CDB_ATOM_NETLIST* const netlist = m_chip_entry->get_atom_netlist();
    U2B2_CDB_CHECK(netlist != NULL);
    netlist->add_node(node);

    // The counter advances for named atoms too: if the first atom of the process is called "a" and
    // the second has no name, the second becomes "atom1", not "atom0". It does not restart with a
    // new environment, so tests should not rely on a generated name.
    std::string const text =
        name && *name ? std::string(name) : "atom" + gen_itoa(static_cast<int>(s_atom_count), 10);
    node->set_hdb_name(create_hdb_instance_name(text.c_str()));
    node->set_name(text);
    ++s_atom_count;
    return node;
}

// Generates one maker per kind that needs nothing beyond a name and a place. The family check runs
// before the atom is made; create_lcell is written out separately because of its mask.
#define U2B2_TEST_UTILS_KIND(operation, KIND) \
    CDB_ATOM_NODE* U2B2_TEST_UTILS::operation(char const* name, unsigned int x, unsigned int y, \
                                              unsigned int sub_location) { \
        U2B2_CDB_CHECK(get_family() == DEV_FAMILY_KORBANEL); \
        return create_atom(KIND.m_type, KIND.m_element, name, x, y, sub_location); \
    }
U2B2_TEST_UTILS_KIND(create_pad, PAD)
U2B2_TEST_UTILS_KIND(create_input, INPUT)
U2B2_TEST_UTILS_KIND(create_output, OUTPUT)
U2B2_TEST_UTILS_KIND(create_ff, FF)
#undef U2B2_TEST_UTILS_KIND

CDB_ATOM_NODE* U2B2_TEST_UTILS::create_lcell(char const* name, unsigned int x, unsigned int y,
                                             unsigned int sub_location, std::uint64_t lut_mask) {
    U2B2_CDB_CHECK(get_family() == DEV_FAMILY_KORBANEL);
    CDB_ATOM_NODE* const node = create_atom(LCELL.m_type, LCELL.m_element, name, x, y, sub_location);
    CDB_LUTMASK mask;
    // Six inputs give 2^6 = 64 input combinations, so the mask uses every bit of the 64-bit
    // argument.
    mask.set_value(6, lut_mask);
    node->set_lutmask(mask, 0);
    return node;
}

void U2B2_TEST_UTILS::connect(CDB_ATOM_NODE* source, DB_OUTPUT_PORT_TYPE out_type, CDB_ATOM_NODE* sink,
                              DB_INPUT_PORT_TYPE in_type) {
    CDB_ATOM_NETLIST* const netlist = m_chip_entry->get_atom_netlist();
    // Both terms are looked up before anything is created, so a source that already drives one
    // sink reuses its output term for the next. New terms go into this environment's netlist,
    // where both atoms should therefore live.
    CDB_ATOM_ITERM* iterm = sink->get_input_term_by_type(in_type, 0);
    CDB_ATOM_OTERM* oterm = source->get_output_term_by_type(out_type, 0);
    if (!iterm) {
        iterm = netlist->create_input_term(sink, in_type, 0);
        // Only a newly made input term has its usage set; an existing one keeps what it had.
        iterm->set_usage(in_type);
    }
    if (!oterm)
        oterm = netlist->create_output_term(source, out_type, 0);
    oterm->insert_fanout(iterm);
}

void U2B2_TEST_UTILS::set_atom_location(CDB_ATOM_NODE* node, DEV_ELEMENT_ENUM element, unsigned int x,
                                        unsigned int y, unsigned int sub_location) const {
    // The grid is that of the current device, not of the chip entry's part. Opening another part
    // through the loader between two placements changes where the second one is looked up.
    ZORD_PLACE_INFO const* const place_info = current_die()->get_place_info();
    U2B2_CDB_CHECK(place_info != NULL);
    unsigned const gid = place_info->get_global_id(0, static_cast<int>(x), static_cast<int>(y),
                                                   static_cast<int>(sub_location));
    if (gid == ZORD_ILLEGAL_GID)
        MSG_INTERNAL_ERROR::report(fmt::format("({},{},{}) is not a valid location", x, y, sub_location),
                                   U2B2_CDB_MODULE_TAG, __FILE__, __LINE__);
    node->set_location(element, gid);
}

HDB_INSTANCE_NAME* U2B2_TEST_UTILS::create_hdb_instance_name(char const* name) {
    // Needs an environment, which supplies both the instance and the root.
    return m_instance->create_name(m_root, name);
}

U2B2_DEVICE_LOADER::~U2B2_DEVICE_LOADER() {
    // The map holds plain pointers that the loader owns, so callers must not delete a block model.
    // Devices from load_zord_device are not in the map.
    for (auto& [part, device] : m_devices)
        delete device;
}

DEV_DEVICE* U2B2_DEVICE_LOADER::load_zord_device(DEV_PART_ENUM part) {
    // A matching current device is returned as it stands; the die data is loaded only when the
    // device is opened here.
    if (DEV_DEVICE* const current = DMGR_UTILITY::get_current_device();
        current && current->get_basic_info()->get_part_enum() == part)
        return current;

    bool const success = DMGR_UTILITY::create_device(part);
    U2B2_CDB_CHECK(success == true);
    DEV_DEVICE* const device = DMGR_UTILITY::get_current_device();
    U2B2_CDB_CHECK(device != NULL);
    DEV_BASIC_INFO const* const basic_info = device->get_basic_info();
    U2B2_CDB_CHECK(basic_info != NULL);
    ZORD_DIE_INFO* const zord_die_info = current_die();
    for (int const kind : s_die_data_kinds)
        zord_die_info->load_die_data(kind);
    return device;
}

DBCM_DEVICE* U2B2_DEVICE_LOADER::load_bcm_device(DEV_PART_ENUM part) {
    if (auto const found = m_devices.find(part); found != m_devices.end())
        return found->second;
    u2b2_cdb_msg_debug("U2B2_DEVICE_LOADER is loading %s", dstr_get_debug_string(part));
    DBCM_DEVICE* const device = DBCM_DEVICE::read_from_pdb(part);
    // Cached by part, so later calls return the same pointer without reading again.
    m_devices[part] = device;
    return device;
}

U2B2_DEVICE_LOADER* u2b2_device_loader() {
    // Every caller shares this one loader, and with it the cached block models.
    static U2B2_DEVICE_LOADER loader;
    return &loader;
}
