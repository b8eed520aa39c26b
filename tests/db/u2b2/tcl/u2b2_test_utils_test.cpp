// The test kit: the environment it builds, the atoms it makes and places, and what it refuses.

#include "db/u2b2/config/u2b2_cfg_db_manager.h"
#include "db/u2b2/framework/a2c_interface_impl.h"
#include "db/u2b2/tcl/u2b2_test_utils.h"
#include "ddb/dev/model/dev_basic_info.h"
#include "ddb/dev/model/dev_device.h"
#include "host/design/cdb_atom_netlist.h"
#include "host/design/cdb_chip_db_entry.h"
#include "host/design/dbcm_device.h"
#include "host/design/dmgr_utility.h"
#include "host/design/project.h"
#include "host/die/zord_die_info.h"
#include "host/die/zord_place_info.h"
#include "sample/devices/korbanel_sample_device.h"
#include "tests/support/debug_log.h"
#include "tests/support/fatal.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The part these scenarios build on. The literal coordinates further down depend on its floor
// plan: (1,1,1) has to be a location and (5,7,0) must not be one, so another part means checking
// them again.
constexpr char PART[] = "KB120F484C2";

// Lists the ids of the atoms that a non-null output term drives, in the order of its fan-out
// chain. There is one entry per sink term, not per atom, so an atom driven twice shows up twice,
// which is how a duplicated connection becomes visible. A term without fan-out gives an empty
// vector.
std::vector<unsigned> fanout_atoms(CDB_ATOM_OTERM const* term) {
    std::vector<unsigned> atoms;
    for (CDB_ATOM_ITERM const* sink = term->get_first_fanout(); sink; sink = sink->get_next_fanout())
        atoms.push_back(sink->get_my_node()->get_id());
    return atoms;
}

// Works out the expected location index from the current device's own place info, apart from the
// kit. No link of the chain is checked for null, so call it only once an environment has been
// created.
unsigned gid_at(int x, int y, int sub_location) {
    return DMGR_UTILITY::get_current_device()
        ->get_die_info()
        ->cast_to_zor_die_info()
        ->get_place_info()
        ->get_global_id(0, x, y, sub_location);
}

// The framework builds a new fixture for each test, so an m_kit never passes from one test to the
// next.
class U2b2TestUtils : public testing::Test {
protected:
    // Runs before the test body, so the sample sources are in place when the kit or the loader
    // first asks for a device.
    void SetUp() override { korbanel_install_sample_sources({}); }
    U2B2_TEST_UTILS m_kit;
};

// Each scenario runs in a child, since the kit's counter and singletons live for the process.
TEST_F(U2b2TestUtils, TheEnvironmentHoldsAnEmptyNetlistAndTheDatabasesTheCreatorsNeed) {
    // The steps build on each other: create, inspect, destroy, inspect again, create once more.
    // Both pointers taken before the destroy are used after it, but differently: instance serves
    // only as a lookup key, while chip is dereferenced, which relies on the chip entry outliving
    // the environment.
    IN_CHILD_PROCESS({
        CDB_CHIP_DB_ENTRY* const chip = m_kit.create_fitter_environment(PART);
        ASSERT_NE(chip, nullptr);
        EXPECT_EQ(chip->get_part_enum(), dstr_get_dev_part_enum_by_string(PART));
        EXPECT_EQ(m_kit.get_family(), DEV_FAMILY_KORBANEL);
        EXPECT_EQ(chip->get_user_family_enum(), DEV_FAMILY_KORBANEL);
        ASSERT_NE(chip->get_atom_netlist(), nullptr);
        EXPECT_EQ(chip->get_atom_netlist()->size(), 0U);
        ASSERT_NE(chip->get_chip(), nullptr);
        EXPECT_EQ(chip->get_chip()->m_name, "fdi_build_chip");
        EXPECT_NE(A2C_INTERFACE::get_instance(), nullptr);
        ASSERT_NE(U2B2_CFG_DB_MANAGER::get_instance(), nullptr);
        HDB_CMP_ACTION_PT_INSTANCE* const instance = hdb_get_current_name_mgr()->get_compiler_instance();
        EXPECT_EQ(instance->get_name(), "hdb_test_dummy_cap");
        EXPECT_EQ(CDB_CMP_ENTRY::get_db_entries(instance)->get_chip_db_entry(0), chip);
        // The compiler context as a test executable (31) sees it, with the family's user name and the
        // top-level entity "top" assigned (variables 303 and 309).
        VCU_FRAMEWORK const* const framework = VCU_FRAMEWORK::get_current();
        ASSERT_NE(framework, nullptr);
        EXPECT_EQ(framework->get_executable(), 31);
        CMP_FACADE const* const facade = framework->get_facade();
        ASSERT_NE(facade, nullptr);
        EXPECT_EQ(facade->get_project_name(), "./fdi_build");
        EXPECT_EQ(facade->get_database_path(), ".");
        EXPECT_EQ(facade->get_revision_name(), "fdi_build");
        EXPECT_EQ(facade->get_current_action_point_instance(), instance);
        EXPECT_EQ(facade->get_chip_db_entry(), chip);
        ASSERT_NE(facade->get_assignment(303), nullptr);
        EXPECT_EQ(*facade->get_assignment(303), "Korbanel");
        ASSERT_NE(facade->get_assignment(309), nullptr);
        EXPECT_EQ(*facade->get_assignment(309), "top");

        m_kit.destroy_fitter_environment();
        EXPECT_EQ(A2C_INTERFACE::get_instance(), nullptr);
        EXPECT_EQ(U2B2_CFG_DB_MANAGER::get_instance(), nullptr);
        EXPECT_EQ(hdb_get_current_name_mgr(), nullptr);
        EXPECT_EQ(CDB_CMP_ENTRY::get_db_entries(instance), nullptr);
        EXPECT_EQ(chip->get_atom_netlist()->size(), 0U) << "the chip entry stays";
        EXPECT_NE(m_kit.create_fitter_environment(PART), nullptr) << "a fresh one after a destroy";
    });
}

// The default name uses a count that each created atom advances. The pad takes 0, the LUT 1 (an
// empty name counts as none, like a null one), the named flip-flop uses up 2, so the input becomes
// atom3. Ids follow the same order, which is why the flip-flop has id 2 and the fan-out check
// expects {2}.
TEST_F(U2b2TestUtils, AtomsAreNamedCountedPlacedAndConnected) {
    // The pad, the input and the output all sit at (0,1,0), so the kit accepts several atoms on
    // one location. The LUT to flip-flop connection is made twice with another one in between, to
    // show that the repeat finds the existing input term instead of adding a sink or a second
    // term.
    IN_CHILD_PROCESS({
        CDB_CHIP_DB_ENTRY* const chip = m_kit.create_fitter_environment(PART);
        CDB_ATOM_NODE* const pad = m_kit.create_pad(nullptr, 0, 1, 0);
        CDB_ATOM_NODE* const lut = m_kit.create_lcell("", 1, 1, 0, 0xF0F0);
        CDB_ATOM_NODE* const ff = m_kit.create_ff("state", 1, 1, 1);
        CDB_ATOM_NODE* const in = m_kit.create_input(nullptr, 0, 1, 0);
        EXPECT_STREQ(pad->get_name(), "atom0");
        EXPECT_STREQ(lut->get_name(), "atom1");
        EXPECT_STREQ(ff->get_name(), "state");
        EXPECT_STREQ(in->get_name(), "atom3") << "a named atom advances the count too";
        EXPECT_EQ(ff->get_hdb_name()->get_full_name(), "state");
        EXPECT_EQ(chip->get_atom_netlist()->size(), 4U);
        EXPECT_EQ(ff->get_id(), 2U);

        EXPECT_EQ(pad->get_atom_type(), CDB_KORBANEL_IO_PAD);
        EXPECT_EQ(pad->get_device_element_type(), DEV_ELEMENT_IO_PAD);
        EXPECT_EQ(lut->get_device_element_type(), DEV_ELEMENT_LUT_CELL);
        EXPECT_EQ(ff->get_atom_type(), CDB_KORBANEL_FF);
        EXPECT_EQ(ff->get_location_index(), gid_at(1, 1, 1));
        EXPECT_EQ(lut->get_lutmask(), 0xF0F0U);
        EXPECT_EQ(in->get_atom_type(), CDB_KORBANEL_IO_IBUF);
        EXPECT_EQ(in->get_device_element_type(), DEV_ELEMENT_IO_INPUT);
        CDB_ATOM_NODE* const out = m_kit.create_output("drive", 0, 1, 0);
        EXPECT_STREQ(out->get_name(), "drive");
        EXPECT_EQ(out->get_atom_type(), CDB_KORBANEL_IO_OBUF);
        EXPECT_EQ(out->get_device_element_type(), DEV_ELEMENT_IO_OUTPUT);
        EXPECT_EQ(out->get_location_index(), gid_at(0, 1, 0));

        m_kit.connect(lut, DB_OPORT_COMBOUT, ff, DB_IPORT_DATAA);
        m_kit.connect(pad, DB_OPORT_COMBOUT, lut, DB_IPORT_DATAB);
        m_kit.connect(lut, DB_OPORT_COMBOUT, ff, DB_IPORT_DATAA);
        CDB_ATOM_OTERM const* const combout = lut->get_output_term_by_type(DB_OPORT_COMBOUT, 0);
        ASSERT_NE(combout, nullptr);
        EXPECT_EQ(fanout_atoms(combout), std::vector<unsigned>{2}) << "connecting again leaves one fan-out";
        CDB_ATOM_ITERM const* const data = ff->get_input_term_by_type(DB_IPORT_DATAA, 0);
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(data->get_source(), combout);
        EXPECT_EQ(data->get_any_usage_as(), DB_IPORT_DATAA);
        EXPECT_EQ(ff->input_terms().size(), 1U) << "the term is reused";
    });
}

// Keeping is checked by pointer equality, first for the device and then for its block model. The
// log opens only after both device loads, so the single expected line belongs to the first
// load_bcm_device call, and the second call must add none.
TEST_F(U2b2TestUtils, TheLoaderOpensADeviceOnceAndKeepsEachBlockModel) {
    // No environment is created here: the loader works with just the sources from SetUp. The
    // closing check compares two calls of the accessor, since the kept device and model are found
    // again only if both reach the same loader.
    IN_CHILD_PROCESS({
        DEV_PART_ENUM const part = dstr_get_dev_part_enum_by_string(PART);
        DEV_DEVICE* const device = u2b2_device_loader()->load_zord_device(part);
        ASSERT_NE(device, nullptr);
        EXPECT_EQ(device->get_basic_info()->get_part_enum(), part);
        EXPECT_EQ(u2b2_device_loader()->load_zord_device(part), device) << "the open device is kept";
        DEBUG_LOG log("U2B2_CDB");
        DBCM_DEVICE* const model = u2b2_device_loader()->load_bcm_device(part);
        ASSERT_NE(model, nullptr);
        EXPECT_FALSE(model->get_top_level_instances().empty());
        EXPECT_EQ(u2b2_device_loader()->load_bcm_device(part), model);
        EXPECT_EQ(log.lines(), std::vector<std::string>{std::string("U2B2_DEVICE_LOADER is loading ") + PART})
            << "the first read only";
        EXPECT_EQ(u2b2_device_loader(), u2b2_device_loader());
    });
}

// Each case pairs a statement with text expected in its fatal message. The cases must not share
// state: an environment left by an earlier one would stop a later one at the s_instance check,
// before it reached its own.
TEST_F(U2b2TestUtils, MisuseIsFatal) {
    // The kit has no chip entry until create_fitter_environment has run, so even this plain query
    // is refused.
    EXPECT_FATAL(m_kit.get_family(), "m_chip_entry != NULL");
    // The same location is accepted once an environment exists, so the missing chip entry is what
    // stops the call.
    EXPECT_FATAL(m_kit.create_atom(CDB_KORBANEL_FF, DEV_ELEMENT_REGISTER, "x", 1, 1, 1),
                 "m_chip_entry != NULL");
    // The environment itself must come up, so that the failure comes from placing the atom. The
    // message gives the location as x, y and sub-location.
    EXPECT_FATAL(
        {
            m_kit.create_fitter_environment(PART);
            m_kit.create_ff("nowhere", 5, 7, 0);
        },
        "(5,7,0) is not a valid location");
    // Two creates need a destroy between them; the environment scenario shows the permitted order.
    EXPECT_FATAL(
        {
            m_kit.create_fitter_environment(PART);
            m_kit.create_fitter_environment(PART);
        },
        "s_instance == NULL");
    // The value 40 serves as a family other than Korbanel. It is set after the environment is
    // built, so this also shows that the creators check the chip's family on each call instead of
    // remembering it from creation. The same create_ff arguments work with the family unchanged.
    EXPECT_FATAL(
        {
            CDB_CHIP_DB_ENTRY* const chip = m_kit.create_fitter_environment(PART);
            chip->set_base_family_enum(DEV_FAMILY_ENUM(40));
            m_kit.create_ff("other", 1, 1, 1);
        },
        "get_family() == DEV_FAMILY_KORBANEL");
    // The empty source replaces the one from SetUp, so the device cannot be opened. This has to be
    // the first load in its process, because a device already open would be returned again.
    EXPECT_FATAL(
        {
            DMGR_UTILITY::set_source({});
            u2b2_device_loader()->load_zord_device(dstr_get_dev_part_enum_by_string(PART));
        },
        "success == true");
}

} // namespace
