// The post-fit package in a real interpreter: its registration, and the commands that read, write and
// change the netlists, with the errors they give before the state they need exists.

#include "db/u2b2/tcl/u2b2_cdb_tcl_args_auto.h"
#include "db/u2b2/tcl/u2b2_cdb_tcl_impl.h"
#include "ddb/dev/catalogue/dev_part_info.h"
#include "ddb/dev/model/dev_device.h"
#include "host/core/gen_installation.h"
#include "host/core/ztcl_package.h"
#include "host/design/cdb_chip_db_entry.h"
#include "host/design/dbcm_chip.h"
#include "host/design/dmgr_utility.h"
#include "host/design/project.h"
#include "host/die/zord_die_info.h"
#include "host/die/zord_place_info.h"
#include "host/names/dev_device_list.h"
#include "sample/devices/korbanel_sample_device.h"
#include "tests/support/debug_log.h"
#include "tests/support/fatal.h"
#include "tests/support/files.h"
#include "tests/support/tcl_session.h"

#include <gmock/gmock.h>
#include <tcl.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

// The order matters: the registration test compares this list with the callback table row by row.
// A command added to the package needs an entry at the same position here, and the literal counts
// of 9 in the tests below have to grow with it.
std::vector<std::string> const s_commands = {
    "u2b2_load_post_fit_db", "u2b2_read_atom_netlist", "u2b2_read_re_netlist",
    "u2b2_write_re_netlist", "u2b2_set_location",      "u2b2_atom_netlist_proxy_test",
    "get_port_mapping",      "get_all_port_mappings",  "run_port_map_check",
};

/// A LUT feeding a register, as the atoms package would have read it, for the sample part.
struct READ_NETLIST {
    // The entry belongs to this object, while the tests hand out bare pointers from get(). A test
    // therefore keeps its READ_NETLIST alive for as long as it runs commands on the netlist.
    std::unique_ptr<CDB_CHIP_DB_ENTRY> m_entry = std::make_unique<CDB_CHIP_DB_ENTRY>();
    CDB_ATOM_NODE* m_lut = nullptr;
    CDB_ATOM_NODE* m_ff = nullptr;

    READ_NETLIST() {
        auto* const atoms = new CDB_ATOM_NETLIST;
        // Creation order gives the ids: the LUT becomes atom 0 and the register atom 1. The tests
        // rely on this when they pass -atom_id 1 for the register, or write a route from atom 0 to
        // atom 1.
        m_lut = atoms->create_node(CDB_KORBANEL_LCELL_COMB, "lut");
        m_ff = atoms->create_node(CDB_KORBANEL_FF, "ff");
        // The route file used further down names exactly these two ends: bit 0 of PORTADATAOUT on
        // atom 0 and bit 0 of CLK on atom 1.
        atoms->connect(m_lut, DB_OPORT_PORTADATAOUT, 0, m_ff, DB_IPORT_CLK, 0);
        m_entry->set_atom_netlist(atoms);
        // Reading the netlist opens a device for this part, so the name has to be one that the
        // installed sample source can build. The death tests overwrite the value to provoke a
        // mismatch.
        m_entry->set_part_enum(dstr_get_dev_part_enum_by_string("KB120F484C2"));
    }
};

class U2b2CdbTcl : public testing::Test {
protected:
    // Every fixture test starts with the commands registered and a device source installed, but
    // with no interface, no bundle and no open device. Tests that need those create them
    // themselves.
    void SetUp() override {
        korbanel_install_sample_sources({});
        ASSERT_EQ(U2b2_cdb_Init(m_tcl.interp()), TCL_OK);
    }

    // What is cleared here is process-wide and would leak into the next test. Above all, creating
    // a second interface while one exists is fatal, so the instance has to go even after a test
    // that failed halfway.
    void TearDown() override {
        U2B2_TCL_INTERFACE::destroy_instance();
        // Tests that neither read a netlist nor publish a bundle arrive here without one, hence
        // the question before destroying it.
        if (DBCM_BUNDLE_SINGLETON::get_bundle())
            DBCM_BUNDLE_SINGLETON::destroy_instance();
        DBCM_DB_MANAGER::destroy_instance();
        // The test's local READ_NETLIST is already destroyed when TearDown runs, so the registered
        // pointer must be dropped before another test can pick it up.
        ctcl_set_tcl_atom_netlist_chip_db_entry(nullptr);
        DMGR_UTILITY::set_current_device(nullptr);
    }

    std::string run(std::string const& command) { return m_tcl.eval("::veltrix::u2b2_cdb::" + command); }
    // Counterpart of run() for commands that are expected to fail: it returns the error message
    // instead of the result.
    std::string error_of(std::string const& command) {
        return m_tcl.error_of("::veltrix::u2b2_cdb::" + command);
    }

    // Being a member, the interpreter is made anew for each test, exists before SetUp registers
    // into it and outlives TearDown.
    TCL_SESSION m_tcl;
};

TEST_F(U2b2CdbTcl, InitCreatesTheNineCommandsInTableOrderAndProvidesThePackage) {
    std::vector<std::string> in_table;
    // The table has no count; a row without a handler ends it.
    for (ZTCL_CALLBACK const* row = u2b2_cdb_u2b2_cdb_tcl_callbacks; row->m_handler; ++row) {
        in_table.emplace_back(row->m_name);
        EXPECT_EQ(row->m_client_data, nullptr);
    }
    EXPECT_EQ(in_table, s_commands);
    // Without a version argument, Tcl's package provide answers with the version that is provided,
    // or with an empty string when there is none. The same query therefore serves for the check
    // after unloading.
    EXPECT_EQ(m_tcl.eval("package provide ::veltrix::u2b2_cdb"), "1.0");
    EXPECT_EQ(m_tcl.eval("llength [info commands ::veltrix::u2b2_cdb::*]"), "9");

    EXPECT_EQ(U2b2_cdb_Unload(), 0);
    EXPECT_EQ(m_tcl.eval("info commands ::veltrix::u2b2_cdb::*"), "");
    EXPECT_EQ(m_tcl.eval("package provide ::veltrix::u2b2_cdb"), "");
}

TEST_F(U2b2CdbTcl, InitReportsAProvidedPackageOfAnotherVersion) {
    // SetUp has already provided 1.0, and Tcl refuses to provide a second, different version. The
    // package has to be withdrawn before 2.0 can be claimed, which then makes Init fail on the
    // same conflict.
    U2b2_cdb_Unload();
    m_tcl.eval("package provide ::veltrix::u2b2_cdb 2.0");
    EXPECT_EQ(U2b2_cdb_Init(m_tcl.interp()), TCL_ERROR);
}

TEST_F(U2b2CdbTcl, LoadingTheLibraryAnnouncedTheStaticPackage) {
    // With the commands of SetUp removed, those counted below can only come from the load.
    U2b2_cdb_Unload();
    // An empty file name makes Tcl search the packages announced as statically linked, so this
    // succeeds only if the package was announced under exactly this name.
    m_tcl.eval("load {} U2b2_cdb");
    EXPECT_EQ(m_tcl.eval("package provide ::veltrix::u2b2_cdb"), "1.0");
    EXPECT_EQ(m_tcl.eval("llength [info commands ::veltrix::u2b2_cdb::*]"), "9");
}

TEST_F(U2b2CdbTcl, OnlyTheGraphicalHostUnregistersWhenTheLibraryUnloads) {
    for (bool const is_qt : {false, true}) {
        SCOPED_TRACE(is_qt);
        gen_set_is_qt(is_qt);
        // In the first round the package is still registered from SetUp, so this also shows that
        // repeating Init with the same version is accepted. In the second round it makes sure that
        // there are commands to remove.
        ASSERT_EQ(U2b2_cdb_Init(m_tcl.interp()), TCL_OK);
        { U2B2_CDB_AUTO_U2B2_CDB_TCL_INIT const unloading_library; }
        // The object in the braces above is destroyed before this line, and its destructor does
        // the unloading: all 9 commands survive it while the Qt flag is off, and none when it is
        // on.
        EXPECT_EQ(m_tcl.eval("llength [info commands ::veltrix::u2b2_cdb::*]"), is_qt ? "0" : "9");
    }
    // The library's own object unloads at exit, when this process has no interpreter any more.
    gen_set_is_qt(false);
}

TEST_F(U2b2CdbTcl, HelpIsPrintedAndNothingElseHappens) {
    // No interface exists here, yet the command does not complain about it: help is dealt with
    // before any state is looked at.
    EXPECT_EQ(run("u2b2_read_atom_netlist -help"), "");
    EXPECT_THAT(m_tcl.take_printed(),
                testing::HasSubstr("Takes the atom netlist that the atoms package has read."));
    EXPECT_EQ(run("get_port_mapping -long_hel"), "");
    EXPECT_THAT(m_tcl.take_printed(), testing::HasSubstr("-atom_id"));
    // The word -t fits both -timing and -top_level, so the parser rejects it. The ERROR: prefix
    // tells the parser's messages from those of the commands themselves.
    EXPECT_THAT(error_of("get_port_mapping -t"), testing::StartsWith("ERROR:"));
    // The id is not a number, which is noticed while parsing. Otherwise the answer would be that
    // the device is not loaded, since none is open.
    EXPECT_THAT(error_of("u2b2_set_location -atom_id x REGISTER_X1_Y1_N1"), testing::StartsWith("ERROR:"));
}

TEST_F(U2b2CdbTcl, EachCommandsHelpSaysWhatItDoesAndNamesItsOptions) {
    struct CASE {
        char const* m_command;
        char const* m_summary;
        // A piece of text that the usage must contain. Commands without arguments of their own are
        // checked for -help instead.
        char const* m_option;
    };
    CASE const cases[] = {
        {"u2b2_load_post_fit_db", "Loads the post-fit results of the current project's revision.", "-help"},
        {"u2b2_read_atom_netlist", "Takes the atom netlist that the atoms package has read.", "filename"},
        {"u2b2_read_re_netlist", "Reads the routes of a routing-constraints file into the netlists.",
         "filename"},
        {"u2b2_write_re_netlist", "Writes the routes of the loaded netlists to a routing-constraints file.",
         "filename"},
        {"u2b2_set_location", "Places an atom at a location given by its name.", "-atom_id"},
        {"u2b2_atom_netlist_proxy_test", "Loads the post-fit results and prints every atom's id.", "-help"},
        {"get_port_mapping", "Lists the block ports that one bit of an atom port is mapped to.", "-offset"},
        {"get_all_port_mappings", "Lists the block ports of every mapped atom port bit.", "-top_level"},
        {"run_port_map_check", "Counts, for each block type, the atom ports that have a map.", "-timing"},
    };
    for (CASE const& c : cases) {
        SCOPED_TRACE(c.m_command);
        // The shortest accepted abbreviation of -help is used, because -h is an option in its own
        // right.
        EXPECT_EQ(run(std::string(c.m_command) + " -he"), "");
        std::string const printed = m_tcl.take_printed();
        EXPECT_THAT(printed, testing::HasSubstr(std::string("Usage: ") + c.m_command));
        EXPECT_THAT(printed, testing::HasSubstr(c.m_summary));
        EXPECT_THAT(printed, testing::HasSubstr(c.m_option));
    }
}

TEST_F(U2b2CdbTcl, WithoutTheInterfaceOrADeviceTheCommandsSayWhatIsMissing) {
    for (char const* command :
         {"u2b2_read_atom_netlist", "u2b2_read_re_netlist in.rcf", "u2b2_write_re_netlist out.rcf"}) {
        SCOPED_TRACE(command);
        // All three ask for the interface before anything else, so it does not matter that the
        // files named do not exist.
        EXPECT_EQ(error_of(command), "Must call u2b2_initialize first");
    }
    // Placing an atom looks for the device first and gets this far without the interface, unlike
    // the three commands above.
    EXPECT_EQ(error_of("u2b2_set_location -atom_id 0 REGISTER_X1_Y1_N1"), "Device is not loaded");
    // A device around an empty body is open but has no part info, which reaches the second check.
    DMGR_UTILITY::set_current_device(new DEV_DEVICE(new DEV_DEVICE_BODY));
    EXPECT_EQ(error_of("u2b2_set_location -atom_id 0 REGISTER_X1_Y1_N1"), "Could not get part info");
    DMGR_UTILITY::set_current_device(nullptr);

    // With the interface in place but no netlist read, each command names the next step that it
    // lacks.
    U2B2_TCL_INTERFACE::create_instance(nullptr);
    EXPECT_EQ(error_of("u2b2_read_atom_netlist"), "Call ::veltrix::atoms::read_atom_netlist first");
    EXPECT_EQ(error_of("u2b2_read_re_netlist in.rcf"), "Call u2b2_read_atom_netlist first");
    EXPECT_EQ(error_of("u2b2_write_re_netlist out.rcf"), "Must call u2b2_load_post_fit_db first");
    // The refused commands must not have published a half-filled bundle.
    EXPECT_EQ(DBCM_BUNDLE_SINGLETON::get_bundle(), nullptr);
}

TEST_F(U2b2CdbTcl, ReadingTheAtomNetlistTwiceBorrowsTheSameEntry) {
    READ_NETLIST read;
    ctcl_set_tcl_atom_netlist_chip_db_entry(read.m_entry.get());
    U2B2_TCL_INTERFACE::create_instance(nullptr);

    // The file name is accepted but not used: the netlist comes from the registered entry, and no
    // such file exists.
    EXPECT_EQ(run("u2b2_read_atom_netlist ignored.netlist"), "1");
    U2B2_TCL_INTERFACE const* const tcl_interface = U2B2_TCL_INTERFACE::get_instance();
    EXPECT_EQ(tcl_interface->get_chip_entry(), read.m_entry.get());
    ASSERT_NE(DMGR_UTILITY::get_current_device(), nullptr);
    EXPECT_EQ(DMGR_UTILITY::get_current_device()->get_part_info()->get_part(), read.m_entry->get_part_enum());
    DBCM_BUNDLE const* const bundle = DBCM_BUNDLE_SINGLETON::get_bundle();
    ASSERT_NE(bundle, nullptr);
    EXPECT_NE(bundle->m_chip, nullptr);
    // A read publishes a bundle with a chip alone. The netlist, port maps and walker stay null
    // until u2b2_load_post_fit_db fills them.
    EXPECT_EQ(bundle->m_atom_netlist, nullptr);
    EXPECT_EQ(bundle->m_port_map_db, nullptr);
    EXPECT_EQ(bundle->m_walker, nullptr);

    DEV_DEVICE const* const device = DMGR_UTILITY::get_current_device();
    EXPECT_EQ(run("u2b2_read_atom_netlist"), "1");
    EXPECT_EQ(tcl_interface->get_chip_entry(), read.m_entry.get());
    EXPECT_EQ(DMGR_UTILITY::get_current_device(), device) << "the open device is kept";
    EXPECT_EQ(DBCM_BUNDLE_SINGLETON::get_bundle(), bundle) << "the bundle is kept";
    EXPECT_EQ(tcl_interface->get_atom(1), read.m_ff) << "the entry is still whole";
    // Ids run from 0 to 1 here, so 2 is the first one past the end and gives null, not an error.
    EXPECT_EQ(tcl_interface->get_atom(2), nullptr);
}

TEST_F(U2b2CdbTcl, RoutesAreReadAndWrittenAndAFailureIsReportedTruly) {
    TEMPORARY_FOLDER const folder;
    READ_NETLIST read;
    ctcl_set_tcl_atom_netlist_chip_db_entry(read.m_entry.get());
    U2B2_TCL_INTERFACE::create_instance(nullptr);
    run("u2b2_read_atom_netlist");

    // The route ends at atom 7, while the netlist has atoms 0 and 1 alone.
    write_file("bad.rcf", "route 0 PORTADATAOUT 0 : 10 : 7 CLK 0\n");
    // A folder under the expected name exists, as the missing file does not, but has no contents
    // to read as a file.
    std::filesystem::create_directory("folder.rcf");
    for (char const* refused : {"bad.rcf", "missing.rcf", "folder.rcf"}) {
        SCOPED_TRACE(refused);
        EXPECT_EQ(error_of(std::string("u2b2_read_re_netlist ") + refused), "Could not read the RE netlist");
    }
    EXPECT_TRUE(read.m_entry->get_re_netlist()->nodes().empty()) << "nothing of a refused file is kept";

    // One route: bit 0 of PORTADATAOUT on atom 0, two routing nodes in hexadecimal, then bit 0 of
    // CLK on atom 1. The two nodes are the ones counted below.
    write_file("in.rcf", "route 0 PORTADATAOUT 0 : 40000010 4000001f : 1 CLK 0\n");
    // Opened after the refused reads, so the exact comparison sees the messages of the good read
    // alone.
    DEBUG_LOG log("U2B2_CDB");
    EXPECT_EQ(run("u2b2_read_re_netlist in.rcf"), "1");
    EXPECT_EQ(log.take(), std::vector<std::string>{"Successfully read RCF file"});
    EXPECT_EQ(read.m_entry->get_re_netlist()->nodes().size(), 2U);

    EXPECT_EQ(run("u2b2_write_re_netlist out.rcf"), "1");
    // Writing gives back the text that was read, character for character, including the lower-case
    // hexadecimal digits.
    EXPECT_EQ(read_file("out.rcf"), "route 0 PORTADATAOUT 0 : 40000010 4000001f : 1 CLK 0\n");
    EXPECT_EQ(error_of("u2b2_write_re_netlist no_such_folder/out.rcf"), "Could not write the RE netlist");
}

TEST_F(U2b2CdbTcl, AnAtomIsPlacedByTheNameOfItsLocationOrLeftWhereItWas) {
    READ_NETLIST read;
    ctcl_set_tcl_atom_netlist_chip_db_entry(read.m_entry.get());
    U2B2_TCL_INTERFACE::create_instance(nullptr);
    run("u2b2_read_atom_netlist");
    ZORD_PLACE_INFO const* const place =
        DMGR_UTILITY::get_current_device()->get_die_info()->cast_to_zor_die_info()->get_place_info();

    EXPECT_EQ(run("u2b2_set_location -atom_id 1 REGISTER_X2_Y1_N7"), "1");
    // The numbers in the name become the last three arguments: X2, Y1 and N7 ask for position 2,
    // 1, 7. The word before them selects the element type.
    EXPECT_EQ(read.m_ff->get_location_index(), place->get_global_id(0, 2, 1, 7));
    EXPECT_EQ(read.m_ff->get_device_element_type(), DEV_ELEMENT_REGISTER);

    // In turn: a number next to the accepted one, another position, an unknown element word and no
    // element word. Each gives the result 0 rather than a Tcl error, and the register keeps its
    // earlier place.
    for (char const* refused : {"REGISTER_X2_Y1_N6", "REGISTER_X0_Y0_N0", "NO_SUCH_X2_Y1_N7", "X2_Y1_N7"}) {
        SCOPED_TRACE(refused);
        EXPECT_EQ(run(std::string("u2b2_set_location -a 1 ") + refused), "0");
        EXPECT_EQ(read.m_ff->get_location_index(), place->get_global_id(0, 2, 1, 7));
    }
    EXPECT_EQ(run("u2b2_set_location -atom_id 2 REGISTER_X2_Y1_N1"), "0") << "no atom has the id";
    // An atom that has not been placed has all bits set in its location index, so the refused call
    // must not have touched the LUT either.
    EXPECT_EQ(read.m_lut->get_location_index(), 0xFFFFFFFFU);
}

// There is no fixture, so each statement sets up what it needs and calls the C++ function
// directly, without an interpreter.
TEST(U2b2CdbTclDeathTest, ReadingANetlistWhosePartHasNoDeviceIsFatal) {
    EXPECT_FATAL(
        {
            READ_NETLIST read;
            DMGR_UTILITY::set_source({});
            ctcl_set_tcl_atom_netlist_chip_db_entry(read.m_entry.get());
            u2b2_read_atom_netlist();
        },
        "success");
    // The part is turned into a device name and looked up again; an invalid part fails that
    // lookup.
    EXPECT_FATAL(
        {
            READ_NETLIST read;
            read.m_entry->set_part_enum(DEV_PART_INVALID);
            ctcl_set_tcl_atom_netlist_chip_db_entry(read.m_entry.get());
            u2b2_read_atom_netlist();
        },
        "::dstr_exists_dev_part_enum_by_string( device_name.c_str() )");
    // A device is already open for the sample part while the entry names the next enum value. An
    // open device is reused, so its part must be the netlist's.
    EXPECT_FATAL(
        {
            READ_NETLIST read;
            korbanel_install_sample_sources({});
            DMGR_UTILITY::create_device(dstr_get_dev_part_enum_by_string("KB120F484C2"));
            read.m_entry->set_part_enum(DEV_PART_ENUM(read.m_entry->get_part_enum() + 1));
            ctcl_set_tcl_atom_netlist_chip_db_entry(read.m_entry.get());
            u2b2_read_atom_netlist();
        },
        "part_info->get_part() == part");
}

TEST(U2b2CdbTclDeathTest, ASecondInterfaceIsFatal) {
    EXPECT_FATAL(
        {
            U2B2_TCL_INTERFACE::create_instance(nullptr);
            U2B2_TCL_INTERFACE::create_instance(nullptr);
        },
        "s_instance == NULL");
}

} // namespace
