// The post-fit load and the port-map queries in a real interpreter, over a project whose port maps the test
// saved itself.

#include "db/u2b2/framework/a2c_interface_impl.h"
#include "db/u2b2/framework/u2b2_blc_walker.h"
#include "db/u2b2/framework/u2b2_port_map_db.h"
#include "db/u2b2/tcl/u2b2_cdb_tcl_args_auto.h"
#include "db/u2b2/tcl/u2b2_cdb_tcl_impl.h"
#include "ddb/dev/model/dev_device.h"
#include "host/core/cfg_settings.h"
#include "host/design/cdb_chip_db_entry.h"
#include "host/design/dbcm_chip.h"
#include "host/design/dbcm_device.h"
#include "host/design/dmgr_utility.h"
#include "host/design/project.h"
#include "host/die/zord_die_builder.h"
#include "host/die/zord_die_info.h"
#include "sample/designs/sample_design.h"
#include "sample/devices/korbanel_sample_device.h"
#include "tests/support/debug_log.h"
#include "tests/support/fatal.h"
#include "tests/support/files.h"
#include "tests/support/tcl_session.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <memory>

namespace {

// The block model is built for this part, and the port ids saved by the fixture belong to its
// device.
constexpr char PART[] = "KB120F484C2";

/// A saved project of the sample design: its block model chip and the port maps of two atom ports.
class U2b2CdbPostFit : public testing::Test {
protected:
    // Works in two halves. First it builds the project, its block model and its port maps in
    // memory and saves them; then it drops the in-memory model and device, so that
    // u2b2_load_post_fit_db has to find everything again from what was saved.
    void SetUp() override {
        korbanel_install_sample_sources(HOST_SAMPLE_DESIGN_SIZE);
        // The project lies in the current folder, which m_folder has prepared before SetUp starts.
        auto project = std::make_shared<PJC_PROJECT>("blinky", ".");
        project->set_current_revision(std::make_shared<PJC_REVISION>("first"));
        PJC_PROJECT::set_current_project(project);
        std::unique_ptr<CMP_FACADE> const facade(vcu_create_facade("blinky", "./db", "first"));
        // The revision name has to be the one set on the project above, because the load starts
        // from the current project and its current revision to find these entries.
        m_instance = facade->get_action_point_instance("first", 0);
        m_chip = host_build_sample_design();
        auto* const entries = new CDB_DB_ENTRIES(m_instance);
        // The entries receive a bare pointer, and m_chip keeps the ownership. The entry has to
        // stay alive until the entries are released in TearDown.
        entries->set_chip_db_entry(0, m_chip.get());
        CDB_CMP_ENTRY::set_db_entries(m_instance, entries);

        // The model manager needs its device before a chip can be made for it. The chip is then
        // requested by its index, the same 0 under which the entry was stored, so that there is
        // one to write.
        DBCM_DB_MANAGER* const models = DBCM_DB_MANAGER::get_or_create_instance();
        models->set_device(DBCM_DEVICE::read_from_pdb(dstr_get_dev_part_enum_by_string(PART)));
        models->get_chip(0);
        ASSERT_TRUE(models->write_chip());
        DBCM_DEVICE const* const device = models->get_device();
        // The path is walked one level at a time from the root. The names of the levels, joined by
        // slashes, are what the commands answer, as in lab_x1_y1/alm0/ff0/d.
        BCM_HPATH const* const alm =
            device->get_root_path()->get_element(BCM_SYMBOL("lab_x1_y1"))->get_element(BCM_SYMBOL("alm0"));
        VGL::UID32 const ff_d = device->get_port_id(alm->get_element(BCM_SYMBOL("ff0")), BCM_SYMBOL("d"));
        VGL::UID32 const ff_ena = device->get_port_id(alm->get_element(BCM_SYMBOL("ff0")), BCM_SYMBOL("ena"));
        VGL::UID32 const lut_b =
            device->get_port_id(alm->get_element(BCM_SYMBOL("lut0")), BCM_SYMBOL("datab"));
        // This port sits on the LAB itself and not inside an ALM. Its brackets are special to Tcl,
        // so in a list result the path appears in braces.
        VGL::UID32 const lab_clk = device->get_port_id(
            device->get_root_path()->get_element(BCM_SYMBOL("lab_x1_y1")), BCM_SYMBOL("labclk[1]"));

        U2B2_PORT_MAP_DB port_maps;
        // Bit 0 of the input DATAIN on atom 2. It is mapped to two ports for timing and to another
        // one for the top level, so an answer shows which of the two maps was used and that all
        // ports of a bit are listed.
        U2B2_LOGICAL_PORT const ff_data(2, VSYM::use(U2B2_LOGICAL_PORT::ITERM, "DATAIN"), 0);
        port_maps.map(ff_data, ff_d, TIMING);
        port_maps.map(ff_data, ff_ena, TIMING);
        port_maps.map(ff_data, lab_clk, TOP_LEVEL);
        // Atom 1 has a map for the top level alone, which is why the coverage check finds one port
        // more there than for timing.
        port_maps.map(U2B2_LOGICAL_PORT(1, VSYM::use(U2B2_LOGICAL_PORT::ITERM, "DATAB"), 0), lut_b,
                      TOP_LEVEL);
        // This name is a register's and not a port's. The coverage check counts connected ports,
        // so this map does not add to the 1 it reports for la_lab.
        U2B2_LOGICAL_PORT held = U2B2_LOGICAL_PORT_FACTORY::create_register_port(2, "state_q", 0);
        port_maps.map(held, ff_d, TIMING);
        // The maps are written from a local object that ends with SetUp; the commands can reach
        // them through the saved copy alone.
        ASSERT_TRUE(U2B2_PORT_MAP_DB::write_to_pdb(&port_maps));
        // Without these two resets the load could be answered by the model and device that are
        // still in memory, and the tests would not show that the saved data can be read.
        DBCM_DB_MANAGER::destroy_instance();
        DMGR_UTILITY::set_current_device(nullptr);

        ASSERT_EQ(U2b2_cdb_Init(m_tcl.interp()), ZTCL_OK);
        // Only the interface is made here. Loading is left to the tests, since some of them check
        // what the commands say before a load.
        U2B2_TCL_INTERFACE::create_instance(nullptr);
    }

    // Undoes the process-wide state in the presence of tests that loaded and tests that did not,
    // which is why the objects a load creates are asked for first.
    void TearDown() override {
        U2B2_TCL_INTERFACE::destroy_instance();
        // Loading the post-fit database makes the atom-to-configuration interface; the next test makes its
        // own.
        if (A2C_INTERFACE::get_instance())
            A2C_INTERFACE::destroy_instance();
        if (DBCM_BUNDLE_SINGLETON::get_bundle())
            DBCM_BUNDLE_SINGLETON::destroy_instance();
        DBCM_DB_MANAGER::destroy_instance();
        // The entries are found through the instance and hold a pointer to m_chip, so they are
        // released while both are still there. The chip itself is freed with the fixture's
        // members.
        CDB_CMP_ENTRY::release_db_entries(m_instance);
        PJC_PROJECT::set_current_project(nullptr);
        DMGR_UTILITY::set_current_device(nullptr);
    }

    std::string run(std::string const& command) { return m_tcl.eval("::veltrix::u2b2_cdb::" + command); }
    std::string error_of(std::string const& command) {
        return m_tcl.error_of("::veltrix::u2b2_cdb::" + command);
    }

    // Declared first, so it exists before the other members and is destroyed after them.
    TEMPORARY_FOLDER m_folder;
    // Obtained from a facade that is local to SetUp, and kept because TearDown needs it to release
    // the entries. The fixture does not delete it.
    HDB_CMP_ACTION_PT_INSTANCE* m_instance = nullptr;
    // Owner of the sample design's entry. The load finds this same object through the stored
    // entries and hands it to the interface, without making a copy.
    std::unique_ptr<CDB_CHIP_DB_ENTRY> m_chip;
    TCL_SESSION m_tcl;
};

TEST_F(U2b2CdbPostFit, PortBitsAnswerWithThePathsOfTheirBlockPorts) {
    EXPECT_EQ(run("u2b2_load_post_fit_db"), "1");
    // The same address shows that the interface borrows the fixture's entry.
    EXPECT_EQ(U2B2_TCL_INTERFACE::get_instance()->get_chip_entry(), m_chip.get());

    struct CASE {
        char const* m_command;
        char const* m_answer;
    };
    // With both options given, the timing map answers. A bit, port or name without a map gives 0
    // and no error, even for a name that the design does not have. Options may be shortened, as in
    // -a, -p, -o and -ti.
    CASE const cases[] = {
        {"get_port_mapping -atom_id 2 -port DATAIN -offset 0 -timing",
         "lab_x1_y1/alm0/ff0/d lab_x1_y1/alm0/ff0/ena"},
        {"get_port_mapping -a 2 -p DATAIN -o 0 -top_level", "{lab_x1_y1/labclk[1]}"},
        {"get_port_mapping -atom_id 2 -port DATAIN -offset 0 -top_level -timing",
         "lab_x1_y1/alm0/ff0/d lab_x1_y1/alm0/ff0/ena"},
        {"get_port_mapping -atom_id 2 -port DATAIN -offset 1 -timing", "0"},
        {"get_port_mapping -atom_id 1 -port DATAA -offset 0 -timing", "0"},
        {"get_port_mapping -atom_id 2 -port NEVER_NAMED -offset 0 -timing", "0"},
        {"get_port_mapping -atom_id 2 -port state_q -offset 0 -ti", "lab_x1_y1/alm0/ff0/d"},
        // The map's own iteration order follows its hash, which the order of interning decides.
        {"lsort [::veltrix::u2b2_cdb::get_all_port_mappings -timing]",
         "lab_x1_y1/alm0/ff0/d {lab_x1_y1/alm0/ff0/d lab_x1_y1/alm0/ff0/ena}"},
        {"llength [::veltrix::u2b2_cdb::get_all_port_mappings -top_level]", "2"},
    };
    for (CASE const& c : cases) {
        SCOPED_TRACE(c.m_command);
        // These rows are whole scripts with the qualified command nested inside, so they are
        // evaluated as they stand. The others need the namespace that run() puts in front.
        if (std::string(c.m_command).starts_with("llength") || std::string(c.m_command).starts_with("lsort"))
            EXPECT_EQ(m_tcl.eval(c.m_command), c.m_answer);
        else
            EXPECT_EQ(run(c.m_command), c.m_answer);
    }
    // The two query commands need at least one of the options and accept both, as the third row
    // above shows.
    EXPECT_EQ(error_of("get_port_mapping -atom_id 2 -port DATAIN -offset 0"),
              "Must specify timing or top-level map");
    EXPECT_EQ(error_of("get_all_port_mappings"), "Must specify timing or top-level map");
    // The coverage check is stricter: it wants exactly one of the two and gives the same message
    // for none and for both.
    EXPECT_EQ(error_of("run_port_map_check"), "Must specify either timing or top_level");
    EXPECT_EQ(error_of("run_port_map_check -timing -top_level"), "Must specify either timing or top_level");
}

TEST_F(U2b2CdbPostFit, TheCoverageCheckCountsEachBlockTypesPortsAndListsTheUncoveredOnes) {
    run("u2b2_load_post_fit_db");
    // Opened after the load, so it collects what the check itself reports.
    DEBUG_LOG log("U2B2_CDB");
    // The connected ports of the blocks that the fixture gives no map have none here. The block types come
    // in the order of a hash on interned symbols, which depends on what the process interned before.
    auto const sorted = [&](std::string const& command) {
        // Sorting in Tcl makes the answer comparable: each element begins with the block type, so
        // the elements line up by name.
        return m_tcl.eval("lsort [::veltrix::u2b2_cdb::" + command + "]");
    };
    // Each element is a block type with two counts: the ports that have a map and all connected
    // ports. For la_lab that is 1 of 65, from DATAIN on atom 2; its two timing ports count once,
    // since the atom's port bit is what is counted.
    EXPECT_EQ(sorted("run_port_map_check -timing"),
              "{cc_dcm_io_b_0 {0 3}} {ds_dsp {0 8}} {hssi_tile {0 7}} {io_48_ddr_tile {0 35}} "
              "{io_48_lvds_tile {0 3}} "
              "{la_lab {1 65}} {la_mlab {0 9}} {mm_m20k {0 11}} {pm_iopll {0 4}} {ui_uib {0 10}}");
    EXPECT_THAT(log.take(), testing::Contains("Running timing port map check"));
    EXPECT_FALSE(std::filesystem::exists("U2B2_TIMING_PORT_MAP_COVERAGE_CHECK_STATS.txt"))
        << "no report unless asked";

    // The report is governed by this setting and not by an option of the command. The setting is
    // process-wide, so it is turned off again once the command has run.
    cfg_set_value("u2b2_write_port_map_coverage_report", "on");
    // The shortest unambiguous form of -top_level. The totals stay as they were, because they come
    // from the design, and la_lab rises to 2 with DATAB on atom 1.
    EXPECT_EQ(sorted("run_port_map_check -to"),
              "{cc_dcm_io_b_0 {0 3}} {ds_dsp {0 8}} {hssi_tile {0 7}} {io_48_ddr_tile {0 35}} "
              "{io_48_lvds_tile {0 3}} "
              "{la_lab {2 65}} {la_mlab {0 9}} {mm_m20k {0 11}} {pm_iopll {0 4}} {ui_uib {0 10}}");
    EXPECT_THAT(log.take(), testing::Contains("Running top-level port map check"));
    cfg_set_value("u2b2_write_port_map_coverage_report", "off");
    // One line for each connected port bit without a map, ordered by atom id. The totals above add
    // up to 155 and two bits are covered, which leaves 153 lines. The two covered ones are the
    // gaps to look for: atom 1 has no line for DATAB and atom 2 has none for DATAIN. A change to
    // the sample design changes both this text and the totals.
    EXPECT_EQ(read_file("U2B2_TOP_LEVEL_PORT_MAP_COVERAGE_CHECK_STATS.txt"),
              "# U2B 2.0 Port Mapping Coverage Check\n"
              "#\n"
              "# The lines in this file indicate logical iterms/oterms that did\n"
              "# not have an associated port map in the port map database. \n"
              "#\n"
              "\n"
              "Atom:0 Port:PADOUT Offset:0\n"
              "Atom:1 Port:DATAA Offset:0\n"
              "Atom:1 Port:COMBOUT Offset:0\n"
              "Atom:2 Port:REGOUT Offset:0\n"
              "Atom:3 Port:DATAA Offset:0\n"
              "Atom:3 Port:DATAC Offset:0\n"
              "Atom:3 Port:DATAD Offset:0\n"
              "Atom:3 Port:COMBOUT Offset:0\n"
              "Atom:4 Port:AX Offset:3\n"
              "Atom:4 Port:BY Offset:0\n"
              "Atom:4 Port:BY Offset:1\n"
              "Atom:4 Port:RESULTA Offset:36\n"
              "Atom:4 Port:RESULTA Offset:37\n"
              "Atom:5 Port:AX Offset:31\n"
              "Atom:5 Port:AX Offset:9\n"
              "Atom:5 Port:RESULTB Offset:0\n"
              // The counter and the controller: pads, then every connected port of the LAB cells.
              "Atom:6 Port:PADOUT Offset:0\n"
              "Atom:7 Port:PADOUT Offset:0\n"
              "Atom:8 Port:DATAA Offset:0\n"
              "Atom:8 Port:DATAB Offset:0\n"
              "Atom:8 Port:COUT Offset:0\n"
              "Atom:8 Port:SUMOUT Offset:0\n"
              "Atom:9 Port:DATAA Offset:0\n"
              "Atom:9 Port:CIN Offset:0\n"
              "Atom:9 Port:DATAB Offset:0\n"
              "Atom:9 Port:COUT Offset:0\n"
              "Atom:9 Port:SUMOUT Offset:0\n"
              "Atom:10 Port:DATAA Offset:0\n"
              "Atom:10 Port:CIN Offset:0\n"
              "Atom:10 Port:DATAB Offset:0\n"
              "Atom:10 Port:COUT Offset:0\n"
              "Atom:10 Port:SUMOUT Offset:0\n"
              "Atom:11 Port:DATAA Offset:0\n"
              "Atom:11 Port:CIN Offset:0\n"
              "Atom:11 Port:DATAB Offset:0\n"
              "Atom:11 Port:SUMOUT Offset:0\n"
              "Atom:12 Port:DATAIN Offset:0\n"
              "Atom:12 Port:CLK Offset:0\n"
              "Atom:12 Port:ACLR Offset:0\n"
              "Atom:12 Port:ENA Offset:0\n"
              "Atom:12 Port:REGOUT Offset:0\n"
              "Atom:13 Port:DATAIN Offset:0\n"
              "Atom:13 Port:CLK Offset:0\n"
              "Atom:13 Port:ACLR Offset:0\n"
              "Atom:13 Port:ENA Offset:0\n"
              "Atom:13 Port:REGOUT Offset:0\n"
              "Atom:14 Port:DATAIN Offset:0\n"
              "Atom:14 Port:CLK Offset:0\n"
              "Atom:14 Port:ACLR Offset:0\n"
              "Atom:14 Port:ENA Offset:0\n"
              "Atom:14 Port:REGOUT Offset:0\n"
              "Atom:15 Port:DATAIN Offset:0\n"
              "Atom:15 Port:CLK Offset:0\n"
              "Atom:15 Port:ACLR Offset:0\n"
              "Atom:15 Port:ENA Offset:0\n"
              "Atom:15 Port:REGOUT Offset:0\n"
              "Atom:16 Port:DATAA Offset:0\n"
              "Atom:16 Port:DATAB Offset:0\n"
              "Atom:16 Port:DATAC Offset:0\n"
              "Atom:16 Port:COMBOUT Offset:0\n"
              "Atom:17 Port:DATAA Offset:0\n"
              "Atom:17 Port:DATAB Offset:0\n"
              "Atom:17 Port:DATAC Offset:0\n"
              "Atom:17 Port:COMBOUT Offset:0\n"
              "Atom:18 Port:DATAIN Offset:0\n"
              "Atom:18 Port:CLK Offset:0\n"
              "Atom:18 Port:ACLR Offset:0\n"
              "Atom:18 Port:REGOUT Offset:0\n"
              "Atom:19 Port:DATAIN Offset:0\n"
              "Atom:19 Port:CLK Offset:0\n"
              "Atom:19 Port:ACLR Offset:0\n"
              "Atom:19 Port:ENA Offset:0\n"
              "Atom:19 Port:SCLR Offset:0\n"
              "Atom:19 Port:REGOUT Offset:0\n"
              // The UIB's write and read slices.
              "Atom:20 Port:DATAIN Offset:0\n"
              "Atom:20 Port:DATAIN Offset:1\n"
              "Atom:20 Port:CLK0 Offset:0\n"
              "Atom:20 Port:EXT_CLK Offset:0\n"
              "Atom:20 Port:ENA0 Offset:0\n"
              "Atom:20 Port:DATAIN Offset:2\n"
              "Atom:21 Port:CLK0 Offset:0\n"
              "Atom:21 Port:CLK1 Offset:0\n"
              "Atom:21 Port:ACLR Offset:0\n"
              "Atom:21 Port:DATAOUT Offset:0\n"
              // The I/O tile's pads, buffers, registers and PLL.
              "Atom:22 Port:PADOUT Offset:0\n"
              "Atom:23 Port:IBUF_IN Offset:0\n"
              "Atom:23 Port:BUF_OUT Offset:0\n"
              "Atom:24 Port:DATAIN Offset:0\n"
              "Atom:24 Port:CLK Offset:0\n"
              "Atom:24 Port:Q Offset:0\n"
              "Atom:25 Port:DATAIN Offset:0\n"
              "Atom:25 Port:CLK Offset:0\n"
              "Atom:25 Port:Q Offset:0\n"
              "Atom:26 Port:DATAIN Offset:0\n"
              "Atom:26 Port:CLK Offset:0\n"
              "Atom:26 Port:Q Offset:0\n"
              "Atom:27 Port:OBUF_IN Offset:0\n"
              "Atom:27 Port:OE Offset:0\n"
              "Atom:27 Port:BUF_OUT Offset:0\n"
              "Atom:28 Port:PADIN Offset:0\n"
              "Atom:29 Port:CLK Offset:0\n"
              "Atom:29 Port:DATAINHI Offset:0\n"
              "Atom:29 Port:DATAINLO Offset:0\n"
              "Atom:29 Port:COUT Offset:0\n"
              "Atom:30 Port:OBUF_IN Offset:0\n"
              "Atom:30 Port:BUF_OUT Offset:0\n"
              "Atom:31 Port:PADIN Offset:0\n"
              "Atom:32 Port:RST_N Offset:0\n"
              "Atom:32 Port:CORE_REFCLK Offset:0\n"
              "Atom:32 Port:OUTCLK Offset:0\n"
              // The block RAM's two slices.
              "Atom:33 Port:PORTADATAIN Offset:0\n"
              "Atom:33 Port:PORTAADDR Offset:0\n"
              "Atom:33 Port:PORTBADDR Offset:0\n"
              "Atom:33 Port:CLK0 Offset:0\n"
              "Atom:33 Port:PORTAWE Offset:0\n"
              "Atom:33 Port:PORTBDATAOUT Offset:0\n"
              "Atom:34 Port:PORTADATAIN Offset:0\n"
              "Atom:34 Port:PORTAADDR Offset:0\n"
              "Atom:34 Port:PORTBADDR Offset:0\n"
              "Atom:34 Port:CLK0 Offset:0\n"
              "Atom:34 Port:PORTAWE Offset:0\n"
              // The LUT RAM's slice and the pad that its word leaves by.
              "Atom:35 Port:PORTADATAIN Offset:0\n"
              "Atom:35 Port:PORTADATAIN Offset:1\n"
              "Atom:35 Port:PORTAADDR Offset:0\n"
              "Atom:35 Port:PORTAADDR Offset:1\n"
              "Atom:35 Port:PORTBADDR Offset:0\n"
              "Atom:35 Port:PORTBADDR Offset:1\n"
              "Atom:35 Port:CLK0 Offset:0\n"
              "Atom:35 Port:ENA0 Offset:0\n"
              "Atom:35 Port:PORTBDATAOUT Offset:0\n"
              "Atom:36 Port:PADIN Offset:0\n"
              // The clock cell, the transceiver channel and the top-level PLL.
              "Atom:37 Port:CLK Offset:0\n"
              "Atom:37 Port:ENA Offset:0\n"
              "Atom:37 Port:REGOUT Offset:0\n"
              "Atom:38 Port:CLK Offset:0\n"
              "Atom:38 Port:DATAA Offset:0\n"
              "Atom:38 Port:DATAA Offset:1\n"
              "Atom:38 Port:DATAB Offset:0\n"
              "Atom:38 Port:ENA Offset:0\n"
              "Atom:38 Port:COMBOUT Offset:0\n"
              "Atom:38 Port:REGOUT Offset:0\n"
              "Atom:39 Port:RST_N Offset:0\n"
              "Atom:39 Port:DPRIO_ADDRESS Offset:5\n"
              "Atom:39 Port:OUTCLK Offset:0\n"
              "Atom:39 Port:LOCK Offset:0\n"
              // The buffers of the design's and the logic's input pads and of the LUT RAM's output pad.
              "Atom:40 Port:IBUF_IN Offset:0\n"
              "Atom:40 Port:BUF_OUT Offset:0\n"
              "Atom:41 Port:IBUF_IN Offset:0\n"
              "Atom:41 Port:BUF_OUT Offset:0\n"
              "Atom:42 Port:IBUF_IN Offset:0\n"
              "Atom:42 Port:BUF_OUT Offset:0\n"
              "Atom:43 Port:OBUF_IN Offset:0\n"
              "Atom:43 Port:BUF_OUT Offset:0\n");
}

// The port-map commands check the published bundle in order: that there is one, that its chip has a device,
// and that it holds port maps.
TEST_F(U2b2CdbPostFit, ThePortMapCommandsNameWhatThePublishedBundleLacks) {
    // Each command is given valid options, so that the errors below come from the bundle and not
    // from the arguments.
    char const* const commands[] = {"get_port_mapping -atom_id 2 -port DATAIN -offset 0 -timing",
                                    "get_all_port_mappings -timing", "run_port_map_check -timing"};
    // The interface exists, but nothing has been read or loaded, so no bundle is published.
    for (char const* command : commands)
        EXPECT_EQ(error_of(command), "No bundle") << command;
    // An empty bundle passes the first check and fails the second, because it has no chip to take
    // a device from. TearDown destroys it through the singleton.
    DBCM_BUNDLE_SINGLETON::create_instance(new DBCM_BUNDLE);
    for (char const* command : commands)
        EXPECT_EQ(error_of(command), "No device") << command;
}

TEST_F(U2b2CdbPostFit, ALoadReplacesTheBundleOfTheLoadOrReadBefore) {
    // The read command takes its netlist from this registration, whereas the load goes through the
    // project.
    ctcl_set_tcl_atom_netlist_chip_db_entry(m_chip.get());
    EXPECT_EQ(run("u2b2_read_atom_netlist"), "1");
    // The bundle of a read has a chip and thus a device, so the commands get as far as the third
    // check.
    EXPECT_EQ(error_of("get_all_port_mappings -timing"), "No port map") << "a read publishes no port maps";

    // A bundle is already published by the read. The load has to replace it, and must not stop at
    // it or fill it up.
    EXPECT_EQ(run("u2b2_load_post_fit_db"), "1");
    DBCM_BUNDLE const* const first = DBCM_BUNDLE_SINGLETON::get_bundle();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(first->m_port_map_db, nullptr);
    EXPECT_NE(first->m_walker, nullptr);
    // The bundle points at the netlist inside the fixture's entry, so the entry must outlive the
    // bundle.
    EXPECT_EQ(first->m_atom_netlist, m_chip->get_atom_netlist());
    // From here on, the pointer called first must not be followed, because this load replaces the
    // bundle that it refers to.
    EXPECT_EQ(run("u2b2_load_post_fit_db"), "1");
    DBCM_BUNDLE const* const second = DBCM_BUNDLE_SINGLETON::get_bundle();
    ASSERT_NE(second, nullptr);
    // A query after the second load shows that the new bundle is complete, which its address alone
    // would not tell.
    EXPECT_EQ(run("get_port_mapping -atom_id 2 -port DATAIN -offset 0 -top_level"), "{lab_x1_y1/labclk[1]}");
    // TearDown of this fixture does not reset the registration, and m_chip dies with the fixture,
    // so the pointer is withdrawn here.
    ctcl_set_tcl_atom_netlist_chip_db_entry(nullptr);
}

TEST_F(U2b2CdbPostFit, APortNameIsAnInputThenAnOutputThenARegisterAndAReloadAnswersFromTheNewMaps) {
    EXPECT_EQ(run("u2b2_load_post_fit_db"), "1");
    // The model was dropped in SetUp, so the device is taken from the bundle that has just been
    // loaded. The port ids are kept as plain numbers and are used to write the new maps.
    DBCM_DEVICE const* const device = DBCM_BUNDLE_SINGLETON::get_bundle()->get_device();
    BCM_HPATH const* const alm =
        device->get_root_path()->get_element(BCM_SYMBOL("lab_x1_y1"))->get_element(BCM_SYMBOL("alm0"));
    VGL::UID32 const ff_d = device->get_port_id(alm->get_element(BCM_SYMBOL("ff0")), BCM_SYMBOL("d"));
    VGL::UID32 const ff_ena = device->get_port_id(alm->get_element(BCM_SYMBOL("ff0")), BCM_SYMBOL("ena"));
    VGL::UID32 const lut_b = device->get_port_id(alm->get_element(BCM_SYMBOL("lut0")), BCM_SYMBOL("datab"));

    // Each name of atom 9 is mapped under several of its readings, each reading to a port of its own.
    U2B2_PORT_MAP_DB port_maps;
    // Builds a port of atom 9, bit 0, directly in the given name space. For registers this differs
    // from what the factory functions build, and the cases below tell the two apart.
    auto const plain = [](VSYM name_space, char const* name) {
        return U2B2_LOGICAL_PORT(9, VSYM::use(name_space, name), 0);
    };
    // The output is mapped before the input, yet the input's port is the expected answer. The
    // order of the readings decides, not the order of mapping.
    port_maps.map(plain(U2B2_LOGICAL_PORT::OTERM, "both"), ff_ena, TIMING);
    port_maps.map(plain(U2B2_LOGICAL_PORT::ITERM, "both"), lut_b, TIMING);
    // Mapped as a register and as an output, but not as an input: the output is tried before any
    // register reading, so ff0/d is expected.
    port_maps.map(plain(U2B2_LOGICAL_PORT::REGISTER, "out_or_reg"), lut_b, TIMING);
    port_maps.map(plain(U2B2_LOGICAL_PORT::OTERM, "out_or_reg"), ff_d, TIMING);
    // Three register readings of one name. The one from create_register_port is expected to win
    // with ff0/d, ahead of the unregister port and the plain name.
    port_maps.map(plain(U2B2_LOGICAL_PORT::REGISTER, "q"), lut_b, TIMING);
    port_maps.map(U2B2_LOGICAL_PORT_FACTORY::create_unregister_port(9, "q", 0), ff_ena, TIMING);
    port_maps.map(U2B2_LOGICAL_PORT_FACTORY::create_register_port(9, "q", 0), ff_d, TIMING);
    // Without a create_register_port reading, the unregister port comes next and gives ff0/ena.
    // The plain register name is the last resort.
    port_maps.map(plain(U2B2_LOGICAL_PORT::REGISTER, "u"), lut_b, TIMING);
    port_maps.map(U2B2_LOGICAL_PORT_FACTORY::create_unregister_port(9, "u", 0), ff_ena, TIMING);
    // Here the plain register name is the one reading that carries this name, so the search has to
    // go through all the others and end at lut0/datab.
    port_maps.map(plain(U2B2_LOGICAL_PORT::REGISTER, "n"), lut_b, TIMING);
    port_maps.map(U2B2_LOGICAL_PORT_FACTORY::create_unregister_port(9, "", 0), ff_d, TIMING);
    // Mapped for the top level alone. The timing query has to answer 0, since a miss in one map is
    // not looked up in the other.
    port_maps.map(plain(U2B2_LOGICAL_PORT::ITERM, "top_only"), ff_d, TOP_LEVEL);
    ASSERT_TRUE(U2B2_PORT_MAP_DB::write_to_pdb(&port_maps));
    // Saving changes what is stored but not what is loaded; the commands go on answering from the
    // maps of the last load.
    EXPECT_EQ(run("get_port_mapping -atom_id 9 -port both -offset 0 -timing"), "0") << "not loaded yet";

    EXPECT_EQ(run("u2b2_load_post_fit_db"), "1");
    struct CASE {
        char const* m_port;
        char const* m_answer;
    };
    // Each answer names the reading that won, since the readings of one name lead to different
    // ports. DATAA is a port name of the design but has no map on atom 9, so it gives 0.
    CASE const cases[] = {
        {"both", "lab_x1_y1/alm0/lut0/datab"},
        {"out_or_reg", "lab_x1_y1/alm0/ff0/d"},
        {"q", "lab_x1_y1/alm0/ff0/d"},
        {"u", "lab_x1_y1/alm0/ff0/ena"},
        {"n", "lab_x1_y1/alm0/lut0/datab"},
        {"{}", "lab_x1_y1/alm0/ff0/d"},
        {"top_only", "0"},
        {"DATAA", "0"},
    };
    for (CASE const& c : cases) {
        SCOPED_TRACE(c.m_port);
        EXPECT_EQ(run(std::string("get_port_mapping -atom_id 9 -offset 0 -timing -port ") + c.m_port),
                  c.m_answer);
    }
    EXPECT_EQ(run("get_port_mapping -atom_id 9 -offset 0 -top_level -port top_only"), "lab_x1_y1/alm0/ff0/d");
    // This bit was mapped by SetUp and answered after the first load. Writing the new maps
    // replaced the saved ones and did not merge with them, so nothing is left for atom 2.
    EXPECT_EQ(run("get_port_mapping -atom_id 2 -port DATAIN -offset 0 -top_level"), "0")
        << "the maps of the load before are gone";
}

TEST_F(U2b2CdbPostFit, ADieWithoutOneKindOfDataStillLoadsAndAnswers0) {
    // One kind of data is marked as missing in each round, and the other two stay present, so each
    // kind is shown to matter by itself.
    for (int const kind : {4, 2, 1}) {
        SCOPED_TRACE(kind);
        // Replaces the source that SetUp installed, so that a device built for the load comes with
        // the gap. The kind is captured by value, because the source outlives the loop round that
        // set it.
        DMGR_UTILITY::set_source([kind](DEV_PART_ENUM part) {
            // The device is released from its smart pointer because the source has to return a
            // bare pointer, leaving it to the caller.
            DEV_DEVICE* const device =
                korbanel_build_sample_device(HOST_SAMPLE_DESIGN_SIZE, part).m_device.release();
            ZORD_DIE_BUILDER::set_die_data_missing(device->get_die_info()->cast_to_zor_die_info(), kind,
                                                   true);
            return device;
        });
        // The result 0 reports the gap in the die data and is not a Tcl error; run() still gets a
        // normal answer.
        EXPECT_EQ(run("u2b2_load_post_fit_db"), "0");
        // The port maps do not depend on the missing data, so the bundle has to be published in
        // spite of the 0.
        EXPECT_EQ(run("get_port_mapping -atom_id 2 -port DATAIN -offset 0 -top_level"),
                  "{lab_x1_y1/labclk[1]}")
            << "the results are loaded all the same";
    }
}

TEST(U2b2CdbPostFitDeathTest, ALoadWithoutWhatItNeedsIsFatal) {
    // The three cases go one step further each: no project, a project without a revision, then a
    // revision without stored entries. All of them create the interface first, because without it
    // the load returns before it looks at the project.
    EXPECT_FATAL(
        {
            U2B2_TCL_INTERFACE::create_instance(nullptr);
            u2b2_load_post_fit_db();
        },
        "project != NULL");
    EXPECT_FATAL(
        {
            PJC_PROJECT::set_current_project(std::make_shared<PJC_PROJECT>("blinky", "."));
            U2B2_TCL_INTERFACE::create_instance(nullptr);
            u2b2_load_post_fit_db();
        },
        "revision != NULL");
    // The project and revision are complete, but no entries were stored for the revision named
    // empty, which is found out last.
    EXPECT_FATAL(
        {
            auto project = std::make_shared<PJC_PROJECT>("blinky", ".");
            project->set_current_revision(std::make_shared<PJC_REVISION>("empty"));
            PJC_PROJECT::set_current_project(project);
            U2B2_TCL_INTERFACE::create_instance(nullptr);
            u2b2_load_post_fit_db();
        },
        "db_entries != NULL");
    // A missing interface is an ordinary failure with the result false, unlike the cases above.
    // The check depends on those blocks leaving no interface behind in this process.
    EXPECT_FALSE(u2b2_load_post_fit_db()) << "without the interface nothing is loaded";
}

} // namespace
