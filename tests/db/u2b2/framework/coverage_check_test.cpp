/*
 * Checks how many of the connected atom ports on a small placed design have a port map, and what
 * is reported about the rest. The fixture sets up a sample device, three atoms, their connections
 * and a port map database, and ties them together in a bundle of plain pointers. A check built on
 * that bundle runs for the top level or for timing, adds to its counts per LAB type, logs the
 * statistics and, if switched on, writes a report of the uncovered ports. The current device, the
 * settings and the regression test mode are shared by the whole process, so the tests have to put
 * them back.
 */
#include "db/u2b2/framework/u2b2_port_map_db.h"
#include "db/u2b2/framework/u2b2_port_mapping_coverage_check_op.h"
#include "ddb/dev/model/dev_device.h"
#include "h/vsym_sys.h"
#include "host/core/cfg_settings.h"
#include "host/core/tst_state.h"
#include "host/design/cdb_atom_netlist.h"
#include "host/design/dbcm_chip.h"
#include "host/design/dmgr_utility.h"
#include "host/die/zord_die_info.h"
#include "host/die/zord_place_info.h"
#include "sample/devices/korbanel_sample_device.h"
#include "tests/support/debug_log.h"
#include "tests/support/fatal.h"
#include "tests/support/files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

using CHECK = U2B2_PORT_MAP_COVERAGE_CHECK_OP;

// Both names are relative, so the reports are expected in the working directory.
char const* const s_top_level_report = "U2B2_TOP_LEVEL_PORT_MAP_COVERAGE_CHECK_STATS.txt";
char const* const s_timing_report = "U2B2_TIMING_PORT_MAP_COVERAGE_CHECK_STATS.txt";
// Compared character by character with the start of a report, including the space before the line
// break after "database.".
std::string const s_header = "# U2B 2.0 Port Mapping Coverage Check\n#\n"
                             "# The lines in this file indicate logical iterms/oterms that did\n"
                             "# not have an associated port map in the port map database. \n#\n\n";

/// Three atoms on the sample die: a LUT `l` and a register `r` in the LAB at (1, 1), feeding each other,
/// and a LUT `m` in the MLAB at (3, 1) whose ports need no map. The port maps cover the LUT for the top
/// level (one input declared unmapped, the output under a shareable type), and the register for timing.
class Coverage : public testing::Test {
protected:
    Coverage() {
        KORBANEL_SAMPLE_DEVICE sample = korbanel_build_sample_device({});
        m_model = std::move(sample.m_block_model);
        // Must come before the first atom is placed, since placing reads the current device. After
        // the release the fixture no longer owns the device and does not delete it.
        DMGR_UTILITY::set_current_device(sample.m_device.release());
        m_chip = std::make_unique<DBCM_CHIP>(m_model.get(), 0);

        CDB_ATOM_NODE* const l = place(m_netlist.create_node(CDB_LOGIC_ATOM, "l"), 1, 1, 0);
        CDB_ATOM_NODE* const r = place(m_netlist.create_node(CDB_REGISTER_ATOM, "r"), 1, 1, 1);
        CDB_ATOM_NODE* const m = place(m_netlist.create_node(CDB_LOGIC_ATOM, "m"), 3, 1, 0);
        // Only ports with a connection count. In the LAB these are DATAA, DATAB and COMBOUT of the
        // LUT and DATAA and REGOUT of the register, which makes the total of 5 that the tests
        // expect.
        m_netlist.connect(r, DB_OPORT_REGOUT, 0, l, DB_IPORT_DATAA, 0);
        m_netlist.connect(r, DB_OPORT_REGOUT, 0, l, DB_IPORT_DATAB, 0);
        m_netlist.create_input_term(l, DB_IPORT_DATAC, 0); // not connected
        m_netlist.connect(l, DB_OPORT_COMBOUT, 0, r, DB_IPORT_DATAA, 0);
        m_netlist.create_input_term(r, DB_IPORT_CLK, 0);
        m_netlist.create_input_term(m, DB_IPORT_DATAA, 0);
        m_netlist.create_output_term(m, DB_OPORT_COMBOUT, 0); // no fan-out
        // The LUT's COMBOUT may be covered by a map for REGOUT or COUT. The database has one only
        // for COUT, the second in the list, so the search has to go past the first. The types
        // shared by the register have no map at all.
        l->set_shareable_port_types({DB_IPORT_DATAE, DB_IPORT_DATAF}, {DB_OPORT_REGOUT, DB_OPORT_COUT});
        r->set_shareable_port_types({DB_IPORT_DATAC}, {DB_OPORT_COMBOUT});
        m_l = l->get_id();
        m_r = r->get_id();

        m_ports.map(in(m_l, "DATAA"), 5, TOP_LEVEL);
        // A port declared unmapped counts as covered, but only for the kind it was declared for:
        // this one for the top level, the register's DATAA below for timing.
        m_ports.unmap(in(m_l, "DATAB"));
        m_ports.map(out(m_l, "COUT"), 6, TOP_LEVEL);
        m_ports.timing_unmap(in(m_r, "DATAA"));
        m_ports.map(out(m_r, "REGOUT"), 7, TIMING);

        // The bundle only points at the fixture's members, so a test can take out a single part by
        // setting its pointer to null.
        m_bundle.m_chip = m_chip.get();
        m_bundle.m_atom_netlist = &m_netlist;
        m_bundle.m_port_map_db = &m_ports;
    }
    ~Coverage() override {
        // The setting outlives the fixture, and a later test that expects no report would
        // otherwise find it switched on.
        cfg_set_value("u2b2_write_port_map_coverage_report", "");
        DMGR_UTILITY::set_current_device(nullptr);
    }

    static U2B2_LOGICAL_PORT in(unsigned atom, char const* type) {
        return U2B2_LOGICAL_PORT(atom, ITERM_SYMBOL(type), 0);
    }
    static U2B2_LOGICAL_PORT out(unsigned atom, char const* type) {
        return U2B2_LOGICAL_PORT(atom, VSYM::use(OTERM_SYMBOL::my_namespace(), type), 0);
    }
    /// Puts the atom in the die's place block at that place.
    static CDB_ATOM_NODE* place(CDB_ATOM_NODE* atom, int x, int y, int sub_location) {
        ZORD_PLACE_INFO const* const place =
            DMGR_UTILITY::get_current_device()->get_die_info()->cast_to_zor_die_info()->get_place_info();
        // All atoms are placed as LUT cells, the register too; the sub-location keeps the LUT and
        // the register at (1, 1) apart.
        atom->set_location(DEV_ELEMENT_LUT_CELL, place->get_global_id(0, x, y, sub_location));
        return atom;
    }
    // Copied into an ordered map keyed by the type's name, so that results compare equal whatever
    // order the check's own table has.
    static std::map<std::string, CHECK::COUNTS> stats_of(CHECK const& check) {
        std::map<std::string, CHECK::COUNTS> stats;
        for (auto const& [type, counts] : check.m_intent_type_stats)
            stats[type.cname()] = counts;
        return stats;
    }

    // Declared first and therefore destroyed last, after everything else in the fixture.
    TEMPORARY_FOLDER m_folder;
    std::unique_ptr<DBCM_DEVICE> m_model;
    std::unique_ptr<DBCM_CHIP> m_chip;
    CDB_ATOM_NETLIST m_netlist;
    U2B2_PORT_MAP_DB m_ports;
    DBCM_BUNDLE m_bundle;
    unsigned m_l = 0;
    unsigned m_r = 0;
};

TEST_F(Coverage, CountsTopLevelPortsAndReportsTheUncoveredUnderTheirOwnType) {
    cfg_set_value("u2b2_write_port_map_coverage_report", "on");
    DEBUG_LOG log(U2B2_CDB_MODULE_TAG);
    {
        // The inner block destroys the check before the report is read, so everything written has
        // reached the file by then.
        CHECK check(&m_bundle);
        check.work(TOP_LEVEL);
        // Covered ports come first, then all counted ones. The LUT brings three of three, by a
        // map, a declaration and a shared type, and the register none of two, which gives 3/5 or
        // 60%. The MLAB type is listed although nothing in it counts.
        std::map<std::string, CHECK::COUNTS> const expected = {{"la_lab", {3, 5}}, {"la_mlab", {0, 0}}};
        EXPECT_EQ(stats_of(check), expected);
    }
    std::vector<std::string> lines = log.take();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "Mapping statistics:");
    std::sort(lines.begin() + 1, lines.end()); // the table's order is its own
    EXPECT_EQ(lines[1], "\tla_lab\t3/5 (60.00%)");
    // Zero divided by zero is not a number, and its printed form may carry a sign, so the line is
    // only searched for "nan".
    EXPECT_TRUE(lines[2].starts_with("\tla_mlab\t0/0 (") && lines[2].find("nan") != std::string::npos)
        << lines[2];
    // The register's two ports have no top-level map under any of their types; the lines name their own.
    EXPECT_EQ(read_file(s_top_level_report), s_header + "Atom:" + std::to_string(m_r) +
                                                 " Port:DATAA Offset:0\n" + "Atom:" + std::to_string(m_r) +
                                                 " Port:REGOUT Offset:0\n");
}

TEST_F(Coverage, CountsTimingPortsAndWritesNoReportWhenSwitchedOff) {
    // The regression test mode switches the report on by itself, so leaving the setting empty
    // would not be enough.
    tst_set_regtest_mode(false);
    CHECK check(&m_bundle);
    check.work(TIMING);
    // For timing only the register's DATAA and REGOUT are covered; the LUT's three ports have no
    // timing map.
    std::map<std::string, CHECK::COUNTS> const expected = {{"la_lab", {2, 5}}, {"la_mlab", {0, 0}}};
    EXPECT_EQ(stats_of(check), expected);
    EXPECT_FALSE(std::filesystem::exists(s_timing_report));
    EXPECT_FALSE(std::filesystem::exists(s_top_level_report));
}

TEST_F(Coverage, ASecondRunAddsToTheCountsAndReplacesTheReport) {
    // Counts the process's open files through the Linux /proc folder. Listing the folder opens a
    // descriptor too, but does so in both counts, so the comparison holds.
    auto const open_files = [] {
        return std::distance(std::filesystem::directory_iterator("/proc/self/fd"),
                             std::filesystem::directory_iterator());
    };
    cfg_set_value("u2b2_write_port_map_coverage_report", "on");
    auto const files_before = open_files();
    {
        CHECK check(&m_bundle);
        check.work(TIMING);
        check.work(TIMING);
        // Two runs of 2/5 add up to 4/10 in the same check, while the report below lists each port
        // once. The inner parentheses keep the macro from splitting the braces at the comma.
        EXPECT_EQ(stats_of(check)["la_lab"], (CHECK::COUNTS{4, 10}));
        check.work(TOP_LEVEL);
    }
    EXPECT_EQ(open_files(), files_before) << "every report is closed";
    std::string const lut = "Atom:" + std::to_string(m_l);
    EXPECT_EQ(read_file(s_timing_report), s_header + lut + " Port:DATAA Offset:0\n" + lut +
                                              " Port:DATAB Offset:0\n" + lut + " Port:COMBOUT Offset:0\n");
    EXPECT_TRUE(std::filesystem::exists(s_top_level_report));
}

TEST_F(Coverage, AReportThatCannotBeOpenedCostsOneLine) {
    // A folder of the report's name makes opening it for writing fail, whatever rights the user
    // has.
    std::filesystem::create_directory(s_top_level_report);
    tst_set_regtest_mode(true);
    DEBUG_LOG log(U2B2_CDB_MODULE_TAG);
    CHECK check(&m_bundle);
    check.work(TOP_LEVEL);
    // Switched back before the first expectation, so that a failed assertion cannot leave the mode
    // on for later tests.
    tst_set_regtest_mode(false);
    EXPECT_EQ(stats_of(check)["la_lab"], (CHECK::COUNTS{3, 5}));
    ASSERT_FALSE(log.lines().empty());
    EXPECT_EQ(log.lines()[0],
              std::string("Could not open the port map coverage report ") + s_top_level_report);
    EXPECT_EQ(log.lines()[1], "Mapping statistics:");
}

TEST_F(Coverage, TermsThatNeedNoMapAreNotCounted) {
    CHECK check(&m_bundle);
    CHECK::COUNTS counts{0, 0};
    CDB_ATOM_NODE* const lut = m_netlist.get_node(m_l);
    // True means that nothing is missing. An unconnected term and a null one both give that answer
    // without touching the counts; the cast picks the overload for output terms.
    EXPECT_TRUE(check.record_port_map(TOP_LEVEL, counts, lut->get_input_term_by_type(DB_IPORT_DATAC, 0)));
    EXPECT_TRUE(check.record_port_map(TOP_LEVEL, counts, static_cast<CDB_ATOM_OTERM*>(nullptr)));
    EXPECT_EQ(counts, (CHECK::COUNTS{0, 0}));
    EXPECT_FALSE(check.record_port_map(TIMING, counts, lut->get_input_term_by_type(DB_IPORT_DATAB, 0)));
    EXPECT_EQ(counts, (CHECK::COUNTS{0, 1})) << "declared unmapped only for the top level";
}

TEST_F(Coverage, RefusesAnIncompleteBundleAndUnplacedAtoms) {
    struct CASE {
        char const* what;
        std::function<void()> run;
        char const* message;
    };
    // Each case expects the fixture's bundle to be whole except for the part it breaks itself, so
    // a change made by one must not reach the next.
    std::vector<CASE> const cases = {
        {"no bundle", [] { CHECK(nullptr).work(TOP_LEVEL); }, "bundle != NULL"},
        {"no atoms", [&] { m_bundle.m_atom_netlist = nullptr, CHECK(&m_bundle).work(TIMING); },
         "netlist != NULL"},
        {"no port maps", [&] { m_bundle.m_port_map_db = nullptr, CHECK(&m_bundle).work(TIMING); },
         "db != NULL"},
        {"no device", [&] { m_bundle.m_chip = nullptr, CHECK(&m_bundle).work(TIMING); }, "device != NULL"},
        {"an unplaced atom",
         [&] {
             // The bundle points at this same netlist, so the check meets the new atom, which was
             // never given a location.
             m_netlist.create_node(CDB_LOGIC_ATOM, "loose");
             CHECK(&m_bundle).work(TOP_LEVEL);
         },
         "gid != DEV_ILLEGAL_GLOBAL_ID"},
        {"an atom where the device has no block instance",
         [&] {
             // The atoms keep their valid places, but this model has no instance at them, so the
             // failure comes one step later than for an unplaced atom.
             DBCM_DEVICE const empty;
             DBCM_CHIP chip(&empty, 0);
             m_bundle.m_chip = &chip;
             CHECK(&m_bundle).work(TIMING);
         },
         "instance != NULL"},
        {"a null term",
         [&] { CHECK(&m_bundle).check_shareable_maps(TIMING, static_cast<CDB_ATOM_ITERM*>(nullptr)); },
         "term != NULL"},
    };
    for (CASE const& each : cases)
        EXPECT_FATAL(each.run(), std::string(": ") + each.message + "\n") << each.what;
}

} // namespace
