/*
 * Checks that a port map database survives being saved to an archive and read back, and that the
 * saved form stays the same. The round-trip tests flatten a database into text records, so two
 * databases are compared by content and not by symbol handles. For that, a child process interns
 * names in one order, fills a database and saves it, and the parent interns them in another order
 * and reads. The other tests cover long lists, empty databases, failed reads and writes, the file
 * that belongs to the current revision, the stored bytes of a port and the layout hashes.
 */
#include "db/u2b2/framework/u2b2_port_map_db.h"
#include "host/core/pdb_class_info.h"
#include "host/design/project.h"
#include "tests/support/debug_log.h"
#include "tests/support/fatal.h"
#include "tests/support/files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace {

using DB = U2B2_PORT_MAP_DB;

/// A logical port as text, independent of this process's symbol handles.
using PORT_TEXT = std::tuple<unsigned, std::string, unsigned, bool, bool>;

// The full name carries the namespace, as in "ITERM::PMF_DATAA", so the same short name in two
// namespaces gives two different texts.
PORT_TEXT text_of(U2B2_LOGICAL_PORT const& port) {
    return {port.m_atom_id, port.m_port_id.get_full_name(), port.m_port_offset, port.m_is_register,
            port.m_is_unregister};
}

/// Every record of a database, flattened: (table, port, id) for the maps, (table, port, 0) for the unmaps
/// and the per-atom lists. Ids of one port keep their order.
std::multimap<std::pair<std::string, PORT_TEXT>, unsigned> records_of(DB const& db) {
    // A multimap keeps equal keys in insertion order, and comparing two of them goes element by
    // element. The ids 40, 41, 40 of one port therefore differ from 40, 40, 41, while the order in
    // which different ports are visited has no effect.
    std::multimap<std::pair<std::string, PORT_TEXT>, unsigned> records;
    auto const add_map = [&](char const* table, DB::PORT_MAP const& map) {
        for (auto const& [port, ids] : map)
            for (VGL::UID32 const id : ids)
                records.emplace(std::pair(table, text_of(port)), id);
    };
    // The value is copied as the table holds it, so the comparison covers it too; the sample
    // expects 1 for a port that was unmapped.
    auto const add_unmaps = [&](char const* table, DB::UNMAP_TABLE const& unmaps) {
        for (auto const& [port, value] : unmaps)
            records.emplace(std::pair(table, text_of(port)), value);
    };
    // The number recorded is the atom under which the list is filed, so a port filed under the
    // wrong atom shows up as a difference.
    auto const add_lists = [&](char const* table, DB::ATOM_PORT_TABLE const& lists) {
        for (auto const& [atom, ports] : lists)
            for (U2B2_LOGICAL_PORT const& port : ports)
                records.emplace(std::pair(table, text_of(port)), atom);
    };
    add_map("timing", db.m_port_map_timing);
    add_map("top", db.m_port_map_top_level);
    add_unmaps("unmap", db.m_unport_map);
    add_unmaps("timing_unmap", db.m_timing_unport_map);
    add_lists("registers", db.m_register_map);
    add_lists("unregisters", db.m_unregister_map);
    return records;
}

/// The names that the sample maps use, in the order in which a process first interns them.
std::vector<std::string> const s_names = {"PMF_DATAA", "PMF_DATAB", "PMF_CLK", "PMF_ENA", "PMF_SCLR"};

/// What the writer below maps, as the test sees it, written by hand.
std::multimap<std::pair<std::string, PORT_TEXT>, unsigned> expected_records() {
    auto const in = [](unsigned atom, char const* name, unsigned bit) {
        return PORT_TEXT{atom, std::string("ITERM::") + name, bit, false, false};
    };
    // Exactly one of the two flags is set: true gives (true, false) and false gives (false, true).
    // Both kinds of port have their names in the REGISTER namespace.
    auto const reg = [](unsigned atom, char const* name, bool is_register) {
        return PORT_TEXT{atom, std::string("REGISTER::") + name, 0, is_register, !is_register};
    };
    // Mapping a register or unregister port leaves two records: its id in the timing map and the
    // port in the list of its atom, here atom 8. The plain input ports of atoms 3 and 4 appear in
    // no list.
    return {
        {{"timing", in(3, "PMF_DATAA", 0)}, 40},       {{"timing", in(3, "PMF_DATAA", 0)}, 41},
        {{"timing", in(3, "PMF_DATAA", 0)}, 40},       {{"timing", in(3, "PMF_SCLR", 2)}, 7},
        {{"timing", reg(8, "PMF_CLK", true)}, 500},    {{"timing", reg(8, "PMF_ENA", false)}, 501},
        {{"top", in(3, "PMF_DATAA", 0)}, 4000000000u}, {{"top", in(4, "PMF_DATAB", 5)}, 0},
        {{"unmap", in(4, "PMF_CLK", 0)}, 1},           {{"timing_unmap", in(4, "PMF_ENA", 1)}, 1},
        {{"registers", reg(8, "PMF_CLK", true)}, 8},   {{"unregisters", reg(8, "PMF_ENA", false)}, 8},
    };
}

/// Interns the names in reverse order, after some of its own, then maps, unmaps and saves through `save`.
template <class SAVE>
void write_sample_in_another_order(SAVE save) {
    // The decoys take up symbols first, so the names that matter do not start at the same place in
    // the symbol table as in the reading process.
    for (int decoy = 0; decoy < 25; ++decoy)
        VSYM::use(VSYM::use_namespace("ITERM"), "PMF_DECOY_" + std::to_string(decoy));
    // Walks from PMF_SCLR back to PMF_DATAA, and interns each name in both namespaces that the
    // ports use.
    for (auto name = s_names.rbegin(); name != s_names.rend(); ++name) {
        ITERM_SYMBOL(name->c_str());
        VSYM::use(U2B2_LOGICAL_PORT::REGISTER, *name);
    }
    DB db;
    auto const in = [](unsigned atom, char const* name, unsigned bit) {
        return U2B2_LOGICAL_PORT(atom, ITERM_SYMBOL(name), bit);
    };
    // Id 40 is mapped twice with 41 between, which shows that a repeated id is kept and that the
    // order of mapping survives.
    db.map(in(3, "PMF_DATAA", 0), 40, TIMING);
    db.map(in(3, "PMF_DATAA", 0), 41, TIMING);
    db.map(in(3, "PMF_DATAA", 0), 40, TIMING);
    db.map(in(3, "PMF_SCLR", 2), 7, TIMING);
    db.map(U2B2_LOGICAL_PORT_FACTORY::create_register_port(8, "PMF_CLK", 0), 500, TIMING);
    db.map(U2B2_LOGICAL_PORT_FACTORY::create_unregister_port(8, "PMF_ENA", 0), 501, TIMING);
    // The same port is already in the timing map, so this checks that the two maps stay apart. The
    // id is above 2147483647 and would change if it passed through a signed 32-bit value.
    db.map(in(3, "PMF_DATAA", 0), 4000000000u, TOP_LEVEL);
    db.map(in(4, "PMF_DATAB", 5), 0, TOP_LEVEL);
    // The two unmap calls fill separate tables, and neither port has been mapped before.
    db.unmap(in(4, "PMF_CLK", 0));
    db.timing_unmap(in(4, "PMF_ENA", 1));
    // Compared before saving, so that a mistake in mapping is not taken for a fault of the file.
    EXPECT_EQ(records_of(db), expected_records()) << "the writer's own view";
    EXPECT_TRUE(save(db));
}

// Only the ITERM names are interned here; the REGISTER names of the ports are left for the read to
// bring in.
void intern_in_first_order() {
    for (std::string const& name : s_names)
        ITERM_SYMBOL(name.c_str());
}

/// An archive is named without its extension; the file adds ".cdb".
TEST(PortMapFile, ReadsBackWhatAProcessWithOtherHandlesWrote) {
    TEMPORARY_FOLDER const folder;
    // The writer runs before this process interns the sample names, so the two processes arrive at
    // them in different orders.
    IN_CHILD_PROCESS(write_sample_in_another_order([](DB& db) { return DB::write_to_pdb(&db, "ports"); }));
    intern_in_first_order();
    std::unique_ptr<DB> const read(DB::read_from_pdb("ports"));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(records_of(*read), expected_records());
    // The comparison above goes by text only. This lookup uses a port built from this process's
    // own symbol, so it fails if the read left the writer's handles in the keys.
    EXPECT_EQ(read->get(U2B2_LOGICAL_PORT(3, ITERM_SYMBOL("PMF_DATAA"), 0), TIMING),
              (DB::PORT_ID_LIST{40, 41, 40}))
        << "found by this process's handles, in mapping order";
    EXPECT_EQ(read->get_logical_registers_for_atom(8).size(), 1u);
}

// Stores one list of eleven ids and one of a single id for the same port in the two maps, and
// expects each back complete and in its own map.
TEST(PortMapFile, ListsLongerThanFourIdsReadBackWhole) {
    TEMPORARY_FOLDER const folder;
    DB db;
    U2B2_LOGICAL_PORT const wide(5, ITERM_SYMBOL("PMF_DATAC"), 2);
    DB::PORT_ID_LIST expected;
    // The ids fall from 1000 to 970 in steps of three, so a list that came back sorted or cut
    // short would not match.
    for (VGL::UID32 id = 0; id < 11; ++id) {
        db.map(wide, 1000 - 3 * id, TOP_LEVEL);
        expected.push_back(1000 - 3 * id);
    }
    db.map(wide, 77, TIMING);
    ASSERT_TRUE(DB::write_to_pdb(&db, "wide"));
    std::unique_ptr<DB> const read(DB::read_from_pdb("wide"));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->get(wide, TOP_LEVEL), expected);
    EXPECT_EQ(read->get(wide, TIMING), (DB::PORT_ID_LIST{77}));
}

// Saves a database without records and checks both the empty result and the exact log lines of a
// successful write and read.
TEST(PortMapFile, AnEmptyDatabaseReadsBackEmpty) {
    TEMPORARY_FOLDER const folder;
    DB empty;
    DEBUG_LOG log(U2B2_CDB_MODULE_TAG);
    ASSERT_TRUE(DB::write_to_pdb(&empty, "empty"));
    // Taking the lines also empties the log, which is why only the two lines of the read are
    // expected further down.
    EXPECT_EQ(log.take(), std::vector<std::string>{"U2B2_PORT_MAP_DB: Successfully wrote chip to disk"});
    std::unique_ptr<DB> const read(DB::read_from_pdb("empty"));
    ASSERT_NE(read, nullptr);
    EXPECT_TRUE(records_of(*read).empty());
    std::vector<std::string> const lines = log.take();
    // Stops the test on a different count, because the next checks index into the lines.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "U2B2_PORT_MAP_DB: Successfully read chip");
    // Only the start is compared, since the rest of the line depends on how much memory the read
    // took.
    EXPECT_TRUE(lines[1].starts_with("U2B2_PORT_MAP_DB::read_from_pdb() allocated ")) << lines[1];
}

// Provokes three failures in turn: no file, a file cut in half, and a path that cannot be opened
// for writing. Reads answer with null and writes with false, and each failure has its log line.
TEST(PortMapFile, MissingTruncatedOrUnwritableFilesFailAndSaySo) {
    TEMPORARY_FOLDER const folder;
    DEBUG_LOG log(U2B2_CDB_MODULE_TAG);
    // Keeps what the failures print out of the test output. The capture has to be ended by the
    // matching call at the end of the test, as googletest allows one capture of stderr at a time.
    testing::internal::CaptureStderr();
    EXPECT_EQ(DB::read_from_pdb("missing"), nullptr);
    EXPECT_EQ(log.take()[0], "U2B2_PORT_MAP_DB: Could not read chip");

    DB db;
    // Three hundred ports give the file enough content that half of it is far too short for the
    // records.
    for (unsigned atom = 0; atom < 300; ++atom)
        db.map(U2B2_LOGICAL_PORT(atom, ITERM_SYMBOL("DATAA"), 0), atom, TIMING);
    ASSERT_TRUE(DB::write_to_pdb(&db, "whole"));
    std::filesystem::resize_file("whole.cdb", std::filesystem::file_size("whole.cdb") / 2);
    // Drops the message of the successful write, so that the first line taken next comes from the
    // failed read.
    log.take();
    EXPECT_EQ(DB::read_from_pdb("whole"), nullptr);
    EXPECT_EQ(log.take()[0], "U2B2_PORT_MAP_DB: Could not read chip");

    // A folder under the archive's name cannot be opened as a file, whatever the user's
    // permissions are.
    std::filesystem::create_directory("taken.cdb");
    EXPECT_FALSE(DB::write_to_pdb(&db, "taken"));
    EXPECT_EQ(log.take(), std::vector<std::string>{"U2B2_PORT_MAP_DB: Could not write chip to disk"});
    testing::internal::GetCapturedStderr();
}

/// A project in a fresh folder with the revision "rev" loaded.
class InProject : public testing::Test {
protected:
    void SetUp() override {
        auto project = std::make_shared<PJC_PROJECT>("proj", ".");
        project->set_current_revision(std::make_shared<PJC_REVISION>("rev"));
        PJC_PROJECT::set_current_project(project);
    }
    // The current project is global to the process. Clearing it keeps the revision from reaching
    // later tests, one of which expects that no project is set.
    void TearDown() override { PJC_PROJECT::set_current_project(nullptr); }
    // As a member, the folder exists before SetUp runs and is removed only after TearDown.
    TEMPORARY_FOLDER folder;
};

// Without a name, reading and writing go to the file of the current revision, so the child and the
// parent meet at the same file through the project alone.
TEST_F(InProject, SavesAndReadsTheRevisionsFile) {
    EXPECT_EQ(DB::get_revision_name(), "rev");
    EXPECT_EQ(DB::read_from_pdb(), nullptr) << "nothing saved yet";
    IN_CHILD_PROCESS(write_sample_in_another_order([](DB& db) { return DB::write_to_pdb(&db); }));
    intern_in_first_order();
    std::unique_ptr<DB> const read(DB::read_from_pdb());
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(records_of(*read), expected_records());
}

TEST_F(InProject, AFailedSaveIsReportedToTheCaller) {
    // Builds the path from the revision name and the database type, so that the obstacle stands
    // exactly where the save will write.
    std::filesystem::path const file =
        gen_generate_pdb_filename("rev", U2B2_PORT_DB_PDB_TYPE, nullptr) + ".cdb";
    std::filesystem::create_directories(file); // a folder where the file belongs
    DB db;
    DEBUG_LOG log(U2B2_CDB_MODULE_TAG);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(DB::write_to_pdb(&db));
    EXPECT_FALSE(testing::internal::GetCapturedStderr().empty()) << "the failure reports itself";
    // Saving by revision logs another message than saving under a given name, which says "Could
    // not write chip to disk".
    EXPECT_EQ(log.lines(), std::vector<std::string>{"An error occurred while writing the database."});
}

// The case without a project stands before the one that sets a project, since it depends on none
// being current.
TEST(PortMapFileDeath, NeedsARevisionAndADatabase) {
    struct CASE {
        char const* what;
        std::function<void()> run;
        char const* message;
    };
    DB db;
    std::vector<CASE> const cases = {
        {"no project", [&] { DB::write_to_pdb(&db); }, "Could not get revision name from HDB or PJC"},
        {"no revision",
         [&] {
             PJC_PROJECT::set_current_project(std::make_shared<PJC_PROJECT>("p", "."));
             DB::read_from_pdb();
         },
         "Revision is not loaded"},
        {"a null database", [] { DB::write_to_pdb(nullptr, "x"); }, "port_map_db!= NULL"},
    };
    // The message must follow a colon and a space and end its line, so extra text after it would
    // not pass.
    for (CASE const& each : cases)
        EXPECT_FATAL(each.run(), std::string(": ") + each.message + "\n") << each.what;
}

/// The bytes of a port as the archive stores it: 32-bit values low byte first, a text as its length and its
/// bytes, a flag as one byte.
std::string stored_port(std::uint32_t atom, char const* name, std::uint32_t offset, bool is_register,
                        bool is_unregister) {
    // Takes the lowest eight bits first: 0x11223344 becomes the bytes 44 33 22 11.
    auto const word = [](std::uint32_t value) {
        std::string bytes;
        for (int shift = 0; shift < 32; shift += 8)
            bytes += static_cast<char>(value >> shift & 0xFF);
        return bytes;
    };
    // "PMF_Q" becomes 05 00 00 00 and then its five letters, without a closing zero.
    auto const text = [&](std::string const& value) {
        return word(static_cast<std::uint32_t>(value.size())) + value;
    };
    // For "PMF_Q" this makes 31 bytes: 4 for the atom, 12 for the namespace, 9 for the name, 4 for
    // the offset and 2 for the flags.
    return word(atom) + text("REGISTER") + text(name) + word(offset) + static_cast<char>(is_register) +
           static_cast<char>(is_unregister);
}

/// Files written by other builds must read the same: the fields of a port in their order, the flags apart.
TEST(PortMapFile, StoresAPortAsAtomNameBitAndFlagsInThatOrder) {
    TEMPORARY_FOLDER const folder;
    DB db;
    // The bytes within each number all differ, and the two ports have opposite flags, so swapped
    // fields, bytes or flags would break the match.
    db.map(U2B2_LOGICAL_PORT_FACTORY::create_register_port(0x11223344, "PMF_Q", 0x5A6B7C8D), 1, TIMING);
    db.map(U2B2_LOGICAL_PORT_FACTORY::create_unregister_port(0x01020304, "PMF_Q", 0x0A0B0C0D), 2, TIMING);
    ASSERT_TRUE(DB::write_to_pdb(&db, "ports"));
    std::string const bytes = read_file("ports.cdb");
    for (std::string const& port : {stored_port(0x11223344, "PMF_Q", 0x5A6B7C8D, true, false),
                                    stored_port(0x01020304, "PMF_Q", 0x0A0B0C0D, false, true)}) {
        EXPECT_NE(bytes.find(port), std::string::npos) << "in the timing map";
        // Searches again from one byte past the first match. If there was no first match, the sum
        // wraps to 0 and the search fails again.
        EXPECT_NE(bytes.find(port, bytes.find(port) + 1), std::string::npos) << "in its atom's list";
    }
}

TEST(PortMapFileClasses, AreRegisteredWithTheirLayoutHashes) {
    // The xor comes before the multiplication, and the product wraps at 32 bits, so the order in
    // which widths are folded affects the result.
    auto const fold_bytes = [](std::uint32_t hash, std::uint32_t bytes) {
        return (hash ^ bytes) * 16777619u;
    };
    std::uint32_t port_hash = pdb_type_id_hash(0xEB93F6A6, typeid(VSYM));
    port_hash = fold_bytes(fold_bytes(fold_bytes(port_hash, 4), 1), 1);
    EXPECT_EQ(PDB_CLASS_INFO::of(typeid(U2B2_LOGICAL_PORT)).m_layout_hash, port_hash);

    // The port maps keep the layout of maps of id vectors, which is how their lists are stored.
    using STORED_PORT_MAP = VTL_HASH_LITE<U2B2_LOGICAL_PORT, MEM_VECTOR<VGL::UID32>, U2B2_LOGICAL_PORT_OPS>;
    // Each table type occurs twice because the database holds two tables of each; both occurrences
    // go into the hash.
    std::uint32_t db_hash = 0xBB802C4F;
    for (std::type_info const* type :
         {&typeid(STORED_PORT_MAP), &typeid(STORED_PORT_MAP), &typeid(DB::UNMAP_TABLE),
          &typeid(DB::UNMAP_TABLE), &typeid(DB::ATOM_PORT_TABLE), &typeid(DB::ATOM_PORT_TABLE)})
        db_hash = pdb_type_id_hash(db_hash, *type);
    EXPECT_EQ(PDB_CLASS_INFO::of(typeid(DB)).m_layout_hash, db_hash);
    // The check above would still pass if the computed and the registered hash changed together.
    // The fixed number catches that, and with it a layout that no longer matches saved files.
    EXPECT_EQ(db_hash, 3781769627u) << "the hash that the saved port maps carry";
}

// Both classes must stop with a fatal error that names the class, even when called with null
// arguments.
TEST(PortMapFileClassesDeath, RefuseFieldByFieldComparison) {
    EXPECT_FATAL(U2B2_LOGICAL_PORT().is_auto_match_pdb_xfr(nullptr, nullptr),
                 "Auto-generation of U2B2_LOGICAL_PORT::is_auto_match_pdb_xfr is not enabled");
    EXPECT_FATAL(DB().is_auto_match_pdb_xfr(nullptr, nullptr),
                 "Auto-generation of U2B2_PORT_MAP_DB::is_auto_match_pdb_xfr is not enabled");
}

} // namespace
