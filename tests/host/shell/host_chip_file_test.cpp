// The host's record of a fitted chip: what it writes, that it reads back the same chip, and what it refuses.

#include "host/design/cdb_atom_netlist.h"
#include "host/design/cdb_chip_db_entry.h"
#include "host/design/rcf_wrapper.h"
#include "host/shell/host_chip_file.h"
#include "tests/support/files.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <sstream>
#include <string>
#include <unistd.h>

namespace {

/// A LUT whose output feeds a register twice over and a second LUT, one atom left unplaced.
std::unique_ptr<CDB_CHIP_DB_ENTRY> small_chip() {
    auto chip = std::make_unique<CDB_CHIP_DB_ENTRY>();
    auto* const atoms = new CDB_ATOM_NETLIST;
    // Ids follow the order of creation: lut is 0, ff is 1 and out is 2. The expected text, the
    // routes and the get_node calls below rely on this, so a new atom belongs after these.
    CDB_ATOM_NODE* const lut = atoms->create_node(CDB_KORBANEL_LCELL_COMB, "top|lut");
    CDB_ATOM_NODE* const ff = atoms->create_node(CDB_KORBANEL_FF, "top|ff");
    // This atom gets no location. It is written with element 0 and "-" for its place, and reads
    // back with the place 0xFFFFFFFF.
    CDB_ATOM_NODE* const out = atoms->create_node(CDB_KORBANEL_LCELL_COMB, "top|out");
    lut->set_location(DEV_ELEMENT_LUT_CELL, 0x10000012);
    lut->set_lutmask(0x8ACE);
    ff->set_location(DEV_ELEMENT_REGISTER, 0x10000013);
    atoms->connect(lut, DB_OPORT_COMBOUT, 0, ff, DB_IPORT_DATAA, 0);
    atoms->connect(lut, DB_OPORT_COMBOUT, 0, out, DB_IPORT_DATAB, 0);
    atoms->connect(ff, DB_OPORT_REGOUT, 0, out, DB_IPORT_DATAA, 1);
    // Connected last, yet written before the register's own connection: the file lists connections
    // by source atom, and within one output in fan-out order. Moving this call ahead of the others
    // from lut would change the expected text.
    atoms->connect(lut, DB_OPORT_COMBOUT, 0, ff, DB_IPORT_CLK, 0);
    // The connection above has made this input term, so it can be fetched only from here on.
    CDB_ATOM_ITERM* const clock = ff->get_input_term_by_type(DB_IPORT_CLK, 0);
    clock->set_inverted(true);
    clock->set_global_routing_code(1);
    // Tied inputs have no source and so no connect line; an input line carries them instead. The
    // expected text ends in "0 0" for vcc and "1 0" for gnd, though neither input is given an
    // inversion by a call here.
    atoms->create_input_term(out, DB_IPORT_DATAC, 0)->tie(CDB_TIE_VCC);
    atoms->create_input_term(out, DB_IPORT_DATAD, 0)->tie(CDB_TIE_GND);
    chip->set_atom_netlist(atoms);
    chip->set_part_enum(dstr_get_dev_part_enum_by_string("KB120F484C2"));
    return chip;
}

// Fixes the file format byte for byte. An atom line holds id, type, element, place in hexadecimal
// and name, and a LUT mask follows its atom directly; "out" has none set and gets no such line.
// Connections come next, then input lines for just those inputs that are tied, inverted or on a
// global network: the driven clock has one, the plain data inputs do not.
constexpr char s_small_chip_text[] = "part KB120F484C2\n"
                                     "atom 0 432 508 10000012 top|lut\n"
                                     "lutmask 0 8ace\n"
                                     "atom 1 433 596 10000013 top|ff\n"
                                     "atom 2 432 0 - top|out\n"
                                     "connect 0 COMBOUT 0 1 DATAA 0\n"
                                     "connect 0 COMBOUT 0 2 DATAB 0\n"
                                     "connect 0 COMBOUT 0 1 CLK 0\n"
                                     "connect 1 REGOUT 0 2 DATAA 1\n"
                                     "input 1 CLK 0 none 1 1\n"
                                     "input 2 DATAC 0 vcc 0 0\n"
                                     "input 2 DATAD 0 gnd 1 0\n";

TEST(HostChipFile, AChipIsWrittenAsItsAtomsAndConnectionsAndReadBackAlike) {
    TEMPORARY_FOLDER const folder;
    ASSERT_TRUE(host_write_chip_file(*small_chip(), "chip.txt"));
    EXPECT_EQ(read_file("chip.txt"), s_small_chip_text);

    std::string error;
    std::unique_ptr<CDB_CHIP_DB_ENTRY> const read = host_read_chip_file("chip.txt", error);
    // Everything below dereferences the chip, so a failed read has to end the test here, with the
    // reader's message.
    ASSERT_NE(read, nullptr) << error;
    EXPECT_EQ(read->get_part_enum(), dstr_get_dev_part_enum_by_string("KB120F484C2"));
    CDB_ATOM_NETLIST* const atoms = read->get_atom_netlist();
    ASSERT_EQ(atoms->size(), 3U);
    EXPECT_STREQ(atoms->get_node(1)->get_name(), "top|ff");
    EXPECT_EQ(atoms->get_node(1)->get_location_index(), 0x10000013U);
    EXPECT_EQ(atoms->get_node(2)->get_location_index(), 0xFFFFFFFFU);
    EXPECT_EQ(atoms->get_node(0)->get_lutmask(), 0x8ACEU);
    EXPECT_NE(read->get_re_netlist(), nullptr) << "an empty routing netlist, as the compiler leaves one";
    // Terms are found by port type and index, not by position: this is DATAA 1, the input that the
    // register drives.
    CDB_ATOM_ITERM const* const sink = atoms->get_node(2)->get_input_term_by_type(DB_IPORT_DATAA, 1);
    ASSERT_NE(sink, nullptr);
    EXPECT_EQ(sink->get_source()->get_my_node(), atoms->get_node(1));
    CDB_ATOM_ITERM const* const clock = atoms->get_node(1)->get_input_term_by_type(DB_IPORT_CLK, 0);
    EXPECT_TRUE(clock->is_inverted());
    EXPECT_EQ(clock->get_global_routing_code(), 1);
    // The clock's input line says "none", so it adds the inversion and the global code without
    // displacing the source that the connect line gave.
    EXPECT_NE(clock->get_source(), nullptr);
    EXPECT_TRUE(atoms->get_node(2)->get_input_term_by_type(DB_IPORT_DATAC, 0)->is_vcc());
    EXPECT_TRUE(atoms->get_node(2)->get_input_term_by_type(DB_IPORT_DATAD, 0)->is_gnd());

    // Writing the chip again compares all that the file holds, including what no check above asks
    // for, such as the element types.
    ASSERT_TRUE(host_write_chip_file(*read, "again.txt"));
    EXPECT_EQ(read_file("again.txt"), s_small_chip_text) << "fan-out order survives";
}

// The routes of the routing netlist are part of the chip: two routes that share their first element and a
// third of its own come back as they were laid, after the atoms' own records.
TEST(HostChipFile, TheRoutesOfTheChipAreWrittenLastAndLaidAgainWhenRead) {
    TEMPORARY_FOLDER const folder;
    // A route line names the source output, then its routing elements in hexadecimal, then the
    // sink input, parted by colons. The lines stand in another order than the writer's, so the
    // test shows that the order comes from the netlist and not from the input.
    std::string const routes = "route 0 COMBOUT 0 : a0 a1 : 1 DATAA 0\n"
                               "route 1 REGOUT 0 : 1f : 2 DATAA 1\n"
                               "route 0 COMBOUT 0 : a0 a2 b3 : 2 DATAB 0\n";
    std::unique_ptr<CDB_CHIP_DB_ENTRY> const chip = small_chip();
    RCF_WRAPPER laid;
    std::istringstream lines(routes);
    for (std::string line; std::getline(lines, line);)
        ASSERT_TRUE(laid.read_line(line, "routes")) << laid.get_error();
    // The lines are only collected by read_line; this call lays them all at once, and the
    // connections they name must exist in the atom netlist by then.
    ASSERT_TRUE(laid.apply_to_netlists(chip->get_atom_netlist(), chip->get_re_netlist())) << laid.get_error();
    // By sink atom, and within one atom in the order of its terms: its DATAB was connected first.
    std::string const in_order = "route 0 COMBOUT 0 : a0 a1 : 1 DATAA 0\n"
                                 "route 0 COMBOUT 0 : a0 a2 b3 : 2 DATAB 0\n"
                                 "route 1 REGOUT 0 : 1f : 2 DATAA 1\n";
    ASSERT_TRUE(host_write_chip_file(*chip, "chip.txt"));
    EXPECT_EQ(read_file("chip.txt"), s_small_chip_text + in_order);

    std::string error;
    std::unique_ptr<CDB_CHIP_DB_ENTRY> const read = host_read_chip_file("chip.txt", error);
    ASSERT_NE(read, nullptr) << error;
    // The text is made from the atom netlist alone, so the routes have to be reachable from the
    // atoms' terms after reading.
    EXPECT_EQ(RCF_WRAPPER::routes_text(*read->get_atom_netlist()), in_order);
    // The three routes mention 2 + 3 + 1 = 6 elements, and sharing a0 leaves 5.
    EXPECT_EQ(read->get_re_netlist()->nodes().size(), 5U) << "a0, a1, a2, b3 and 1f, each once";
}

TEST(HostChipFile, ABadFileIsRefusedWithItsLine) {
    TEMPORARY_FOLDER const folder;
    struct CASE {
        // The whole file. Where a later line is the bad one, those before it are valid, so that
        // the reader gets as far as the fault under test.
        char const* m_text;
        char const* m_error;
    };
    // Records may refer only to atoms declared above them, and atom ids must run up from 0 without
    // a gap: a first atom numbered 1 is out of order, and a mask for atom 0 before its atom line
    // names an unknown atom.
    CASE const cases[] = {
        {"part NO_SUCH_PART\n", "bad.txt, line 1: unknown part"},
        {"part KB120F484C2\natom 1 432 508 - a\n", "bad.txt, line 2: atoms out of order"},
        {"part KB120F484C2\n\natom 0 432 508 zz a\n", "bad.txt, line 3: malformed place id"},
        {"part KB120F484C2\natom 0 720 508 - a\n", "bad.txt, line 2: unknown atom type"},
        {"part KB120F484C2\natom 0 432 508\n", "bad.txt, line 2: malformed atom"},
        {"part KB120F484C2\natom 0 432 508 - a\nconnect 0 COMBOUT 0 1 DATAA 0\n",
         "bad.txt, line 3: unknown atom"},
        {"part KB120F484C2\natom 0 432 508 - a\nconnect 0 COMBOUT 0 0 NO_PORT 0\n",
         "bad.txt, line 3: unknown port type"},
        {"part KB120F484C2\natom 0 432 508 - a\nconnect 0 COMBOUT 0 0 DATAA 0\nconnect 0 REGOUT 0 0 DATAA "
         "0\n",
         "bad.txt, line 4: input driven twice"},
        {"part KB120F484C2\nlutmask 0 ff\n", "bad.txt, line 2: unknown atom"},
        {"route 0 COMBOUT\n", "bad.txt, line 1: malformed route"},
        {"part KB120F484C2\natom 0 432 508 - a\nroute 0 COMBOUT 0 : 5 : 0 DATAA 0\n",
         "bad.txt: A route names a connection that the netlist lacks"},
        {"record 0\n", "bad.txt, line 1: unknown record"},
        {"part KB120F484C2\natom 0 432 508 - a\ninput 0 DATAA 0 high 0 0\n", "bad.txt, line 3: unknown tie"},
        {"part KB120F484C2\natom 0 432 508 - a\ninput 0 DATAA 0 vcc 2 0\n",
         "bad.txt, line 3: malformed input"},
        {"part KB120F484C2\natom 0 432 508 - a\ninput 0 DATAA 0 vcc 0 99\n",
         "bad.txt, line 3: malformed input"},
        {"part KB120F484C2\natom 0 432 508 - a\ninput 1 DATAA 0 vcc 0 0\n", "bad.txt, line 3: unknown atom"},
        {"part KB120F484C2\natom 0 432 508 - a\nconnect 0 COMBOUT 0 0 DATAA 0\ninput 0 DATAA 0 gnd 1 0\n",
         "bad.txt, line 4: driven input tied"},
        {"atom 0 432 508 - a\n", "bad.txt: no part"},
    };
    for (CASE const& c : cases) {
        SCOPED_TRACE(c.m_text);
        write_file("bad.txt", c.m_text);
        // A fresh text for each case, so that a message from the case before cannot pass for this
        // one.
        std::string error;
        EXPECT_EQ(host_read_chip_file("bad.txt", error), nullptr);
        EXPECT_EQ(error, c.m_error);
    }
    std::string error;
    EXPECT_EQ(host_read_chip_file("missing.txt", error), nullptr);
    EXPECT_EQ(error, "Cannot open missing.txt");
}

TEST(HostChipFile, AFailedWriteLeavesTheFileBefore) {
    TEMPORARY_FOLDER const folder;
    // The writer does not create missing folders; it reports failure.
    EXPECT_FALSE(host_write_chip_file(*small_chip(), "no_such_folder/chip.txt"));
    write_file("chip.txt", "part KB120F484C2\n");
    // A folder that is not empty where the writer puts its unfinished copy.
    std::filesystem::create_directories("chip.txt.unfinished" + std::to_string(getpid()) + "/busy");
    // The unfinished copy's name ends in the process id, which is this test's own because the
    // writer runs in the same process. A folder cannot be opened as a file for writing, so no new
    // copy comes about and the old content must remain.
    EXPECT_FALSE(host_write_chip_file(*small_chip(), "chip.txt"));
    EXPECT_EQ(read_file("chip.txt"), "part KB120F484C2\n");
}

// A full disk, shown by a link to the device that is always full: the write fails through the link, which
// stays, and the message names the file and the reason.
TEST(HostChipFile, AWriteToAFullDiskSaysWhichFileAndWhy) {
    TEMPORARY_FOLDER const folder;
    // Opening /dev/full succeeds and only writing to it fails, with "No space left on device". The
    // writer therefore has to notice errors after the open, including those that appear when
    // buffered text is flushed.
    std::filesystem::create_symlink("/dev/full", "chip.txt");
    // Capturing must begin before the write, and fetching the text ends it.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(host_write_chip_file(*small_chip(), "chip.txt"));
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "error: Cannot write chip.txt: No space left on device\n");
    // Renaming a finished copy over chip.txt would have put a plain file in the link's place, so
    // the link's survival shows that the writer went through it.
    EXPECT_TRUE(std::filesystem::is_symlink("chip.txt"));
}

} // namespace
