/*
 * Tests U2B2_PORT_MAP_DB, which records for a logical atom port the ids of the device ports it
 * maps to, in separate TIMING and TOP_LEVEL maps. The tests build upwards: first the id list, then
 * the logical port with its hash and ordering, then the database with mapping, unmapping, reset,
 * dumps and the statistics logged on destruction. The port offset is the last word added to the
 * hash, and the dump and statistics tests use this to steer entries into chosen buckets. The last
 * test lists the calls that end in a fatal error.
 */
#include "db/u2b2/framework/u2b2_port_map_db.h"
#include "ddb/dev/model/dev_device.h"
#include "h/vsym_sys.h"
#include "host/design/cdb_atom_netlist.h"
#include "host/design/dbcm_device.h"
#include "sample/devices/korbanel_sample_device.h"
#include "tests/support/debug_log.h"
#include "tests/support/fatal.h"
#include "tests/support/files.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Adds the colon before a message and the newline after it, so that a match covers the full text
// and a longer message with the same words inside does not pass.
std::string whole(std::string const& message) {
    return ": " + message + "\n";
}

using DB = U2B2_PORT_MAP_DB;
using IDS = DB::PORT_ID_LIST;

// The ITERM namespace is part of the port's identity: the constructor refuses names outside
// REGISTER, ITERM and OTERM.
U2B2_LOGICAL_PORT iport(unsigned atom, char const* name, unsigned offset) {
    return U2B2_LOGICAL_PORT(atom, ITERM_SYMBOL(name), offset);
}

/// Lists of every length around the four ids that a list holds in place, against a vector of the same ids.
TEST(PortIdList, KeepsItsIdsInOrderAtEveryLengthThroughCopiesAndMoves) {
    // Reads the list through its iterators, so that the comparison covers order and length
    // together.
    auto const ids_of = [](IDS const& list) { return std::vector<VGL::UID32>(list.begin(), list.end()); };
    // 3, 4 and 5 straddle the point where the ids no longer fit in place, and 8 and 9 straddle
    // twice that size.
    for (unsigned const length : {0u, 1u, 3u, 4u, 5u, 8u, 9u, 40u}) {
        SCOPED_TRACE(length);
        IDS list;
        std::vector<VGL::UID32> expected;
        for (unsigned i = 0; i < length; ++i) {
            // The ids 3, 10, 17 and so on are distinct and differ from their indexes, so a lost,
            // repeated or swapped element shows up.
            list.push_back(7 * i + 3);
            expected.push_back(7 * i + 3);
        }
        ASSERT_EQ(ids_of(list), expected);
        EXPECT_EQ(list.size(), length);
        EXPECT_EQ(list.empty(), length == 0);

        IDS copy(list);
        IDS moved(std::move(copy));
        EXPECT_EQ(ids_of(moved), expected);
        EXPECT_TRUE(copy.empty()) << "a moved-from list is empty and still usable";
        // Adding to the moved-from list must not disturb the one that took its ids, nor bring old
        // ids back.
        copy.push_back(1);
        EXPECT_EQ(ids_of(copy), std::vector<VGL::UID32>{1});

        // One target holds its ids in place and the other, with seven, has outgrown that space.
        // Assigning the same source to both covers growing, shrinking and switching between the
        // two kinds of storage.
        IDS short_list{11, 12};
        IDS long_list{1, 2, 3, 4, 5, 6, 7};
        short_list = list;
        long_list = list;
        EXPECT_EQ(ids_of(short_list), expected);
        EXPECT_EQ(ids_of(long_list), expected);
        EXPECT_EQ(short_list, list);
        // The target already holds ids of its own here, unlike in the move construction above.
        long_list = std::move(short_list);
        EXPECT_EQ(ids_of(long_list), expected);
        long_list.push_back(99);
        expected.push_back(99);
        EXPECT_EQ(ids_of(long_list), expected) << "growing after a copy and a move";
    }
}

TEST(LogicalPort, DefaultNamesNothing) {
    U2B2_LOGICAL_PORT const port;
    // All bits set marks an unset atom or offset, which leaves 0 usable as a real value for both.
    EXPECT_EQ(port.m_atom_id, 0xFFFFFFFFu);
    EXPECT_TRUE(port.m_port_id.is_null());
    EXPECT_EQ(port.m_port_offset, 0xFFFFFFFFu);
    EXPECT_FALSE(port.m_is_register || port.m_is_unregister);
}

TEST(LogicalPort, TermsGiveTheirAtomPortTypeAndBit) {
    CDB_ATOM_NETLIST netlist;
    // The spacer is made first so that the atom under test is not the first node, and a port that
    // always named the first one would fail.
    netlist.create_node(CDB_LOGIC_ATOM, "spacer");
    CDB_ATOM_NODE* const atom = netlist.create_node(CDB_LOGIC_ATOM, "lut");
    CDB_ATOM_ITERM const* const in = netlist.create_input_term(atom, DB_IPORT_DATAC, 3);
    CDB_ATOM_OTERM const* const out = netlist.create_output_term(atom, DB_OPORT_COMBOUT, 1);

    // The kind of term selects the namespace: an input term gives ITERM and an output term OTERM,
    // while atom and bit are taken over unchanged.
    U2B2_LOGICAL_PORT const from_in(in);
    EXPECT_EQ(from_in.m_atom_id, atom->get_id());
    EXPECT_EQ(from_in.m_port_id.get_full_name(), "ITERM::DATAC");
    EXPECT_EQ(from_in.m_port_offset, 3u);
    U2B2_LOGICAL_PORT const from_out(out);
    EXPECT_EQ(from_out.m_port_id.get_full_name(), "OTERM::COMBOUT");
    EXPECT_EQ(from_out.m_port_offset, 1u);
    EXPECT_FALSE(from_out.m_is_register || from_out.m_is_unregister);
}

TEST(LogicalPort, FactoryNamesRegisterPortsAndFlagsThem) {
    U2B2_LOGICAL_PORT const reg = U2B2_LOGICAL_PORT_FACTORY::create_register_port(7, "q", 2);
    U2B2_LOGICAL_PORT const unreg = U2B2_LOGICAL_PORT_FACTORY::create_unregister_port(7, std::string("q"), 2);
    EXPECT_EQ(reg.m_port_id.get_full_name(), "REGISTER::q");
    // Both kinds share one port id, so only the two flags tell a register port from an unregister
    // port.
    EXPECT_EQ(reg.m_port_id, unreg.m_port_id);
    EXPECT_TRUE(reg.m_is_register && !reg.m_is_unregister);
    EXPECT_TRUE(unreg.m_is_unregister && !unreg.m_is_register);
    // The overloads for a literal and for a std::string have to arrive at the same symbol, or a
    // port mapped through one would not be found through the other.
    EXPECT_EQ(U2B2_LOGICAL_PORT_FACTORY::create_register_port(7, std::string("q"), 2).m_port_id,
              reg.m_port_id);
}

TEST(LogicalPortOps, HashesThreeWordsAndComparesFive) {
    U2B2_LOGICAL_PORT const port = iport(5, "DATAA", 9);
    // The expected hash is worked out step by step in unsigned 32-bit arithmetic, which wraps.
    // Each step multiplies the running value by 257 and adds the next word: first the port handle,
    // then the offset. Since the offset comes last, raising it by one raises the hash by one.
    std::uint32_t const h0 = 5 + 0x100F0F1u;
    std::uint32_t const h1 = h0 + port.m_port_id.get_handle() + h0 * 256u;
    EXPECT_EQ(U2B2_LOGICAL_PORT_OPS::hash(port), h1 + 9 + h1 * 256u);

    U2B2_LOGICAL_PORT flagged = port;
    flagged.m_is_register = true;
    // The flags stay out of the hash, so flagged and plain ports fall into the same bucket and
    // equality alone has to separate them.
    EXPECT_EQ(U2B2_LOGICAL_PORT_OPS::hash(flagged), U2B2_LOGICAL_PORT_OPS::hash(port));
    EXPECT_FALSE(U2B2_LOGICAL_PORT_OPS::equal(flagged, port));

    // The ports differ from the first in the flag, the atom and the offset in turn. The loops
    // check that no port is less than itself and that of two unequal ones exactly one is less, as
    // sorting requires.
    std::vector<U2B2_LOGICAL_PORT> ports = {port, flagged, iport(4, "DATAA", 9), iport(5, "DATAA", 10)};
    for (auto const& a : ports) {
        EXPECT_FALSE(U2B2_LOGICAL_PORT_OPS::less(a, a));
        for (auto const& b : ports) {
            if (!U2B2_LOGICAL_PORT_OPS::equal(a, b)) {
                EXPECT_NE(U2B2_LOGICAL_PORT_OPS::less(a, b), U2B2_LOGICAL_PORT_OPS::less(b, a));
            }
        }
    }
    EXPECT_TRUE(U2B2_LOGICAL_PORT_OPS::less(port, flagged)) << "false before true";
    // The atom id is compared before the flags and the offset: 4 comes before 5.
    EXPECT_TRUE(U2B2_LOGICAL_PORT_OPS::less(ports[2], port));
}

TEST(PortMapDb, KeepsIdsInMappingOrderWithRepeats) {
    DB db;
    U2B2_LOGICAL_PORT const a = iport(1, "DATAA", 0);
    db.map(a, 30, TIMING);
    db.map(a, 10, TIMING);
    db.map(a, 30, TIMING);
    db.map(a, 5, TOP_LEVEL);
    // A repeated id is kept and nothing is sorted; the id mapped as TOP_LEVEL does not appear
    // among these.
    EXPECT_EQ(db.get(a, TIMING), (IDS{30, 10, 30}));
    EXPECT_EQ(db.get(a, TOP_LEVEL), (IDS{5}));

    IDS const& none = db.get(iport(1, "DATAA", 1), TIMING);
    EXPECT_TRUE(none.empty());
    EXPECT_EQ(&db.get(iport(2, "DATAB", 0), TOP_LEVEL), &none) << "one shared empty list";
    // Even another, temporary database returns this same list, so the empty list belongs to no
    // single database. A miss returns a reference to it and adds no entry.
    EXPECT_EQ(&DB().get(a, TIMING), &none);
}

TEST(PortMapDb, FlaggedPortsAreDifferentKeysAndListedUnderTheirAtomAtEachTimingMap) {
    DB db;
    U2B2_LOGICAL_PORT const reg = U2B2_LOGICAL_PORT_FACTORY::create_register_port(4, "ff", 0);
    U2B2_LOGICAL_PORT const unreg = U2B2_LOGICAL_PORT_FACTORY::create_unregister_port(4, "ff", 0);
    // Same atom, port id and offset as the two above but without flags; it hashes like them and
    // must still find nothing.
    U2B2_LOGICAL_PORT const plain(4, reg.m_port_id, 0);
    db.map(reg, 1, TIMING);
    db.map(reg, 2, TIMING);
    db.map(reg, 3, TOP_LEVEL);
    db.map(unreg, 8, TIMING);
    EXPECT_EQ(db.get(reg, TIMING), (IDS{1, 2}));
    EXPECT_EQ(db.get(unreg, TIMING), (IDS{8}));
    EXPECT_TRUE(db.get(plain, TIMING).empty());

    auto const& registers = db.get_logical_registers_for_atom(4);
    // The list is a record of calls, not a set: two TIMING maps of one port leave two equal
    // entries, and callers who want distinct ports have to filter them.
    ASSERT_EQ(registers.size(), 2u) << "once per timing map, none for the top level";
    EXPECT_TRUE(U2B2_LOGICAL_PORT_OPS::equal(registers[0], reg) &&
                U2B2_LOGICAL_PORT_OPS::equal(registers[1], reg));
    ASSERT_EQ(db.get_logical_unregisters_for_atom(4).size(), 1u);
    EXPECT_TRUE(db.get_logical_registers_for_atom(5).empty());
    EXPECT_EQ(&db.get_logical_unregisters_for_atom(5), &DB().get_logical_unregisters_for_atom(9));
}

TEST(PortMapDb, UnmapsOfTheTwoKindsAreIndependentAndSurviveAReset) {
    DB db;
    U2B2_LOGICAL_PORT const a = iport(1, "DATAA", 0);
    U2B2_LOGICAL_PORT const b = iport(1, "DATAB", 0);
    db.map(a, 1, TIMING);
    // Accepted although a has a TIMING map, because unmap looks only at the top level;
    // timing_unmap in turn looks only at TIMING.
    db.unmap(a);
    db.timing_unmap(b);
    db.map(b, 2, TOP_LEVEL);
    db.map(a, 3, TOP_LEVEL); // accepted after the unmap; both records stand
    EXPECT_TRUE(db.has_unmap(a) && !db.has_timing_unmap(a));
    EXPECT_TRUE(db.has_timing_unmap(b) && !db.has_unmap(b));
    EXPECT_EQ(db.get(a, TOP_LEVEL), (IDS{3}));

    // Gives the atom a register entry, so that the check after the reset does not pass on a list
    // that was empty all along.
    db.map(U2B2_LOGICAL_PORT_FACTORY::create_register_port(1, "r", 0), 4, TIMING);
    // Reset drops both maps and the register lists but keeps the unmap records, so has_unmap can
    // still be true for a port in an otherwise emptied database.
    db.reset();
    for (auto const kind : {TIMING, TOP_LEVEL}) {
        EXPECT_TRUE(db.get(a, kind).empty());
        EXPECT_TRUE(db.get(b, kind).empty());
    }
    EXPECT_TRUE(db.get_logical_registers_for_atom(1).empty());
    EXPECT_TRUE(db.has_unmap(a) && db.has_timing_unmap(b));
}

TEST(PortMapDb, DumpsOneLinePerIdOrderedByPort) {
    TEMPORARY_FOLDER const folder;
    DB db;
    db.map(iport(9, "DATAB", 1), 70, TOP_LEVEL);
    db.map(iport(2, "DATAA", 4), 12, TOP_LEVEL);
    db.map(iport(2, "DATAA", 4), 11, TOP_LEVEL);
    db.map(iport(2, "DATAA", 0), 13, TOP_LEVEL);
    // A TIMING entry with an offset between the others; it must be missing from the TOP_LEVEL
    // dump.
    db.map(iport(2, "DATAA", 3), 99, TIMING);
    // Bits whose buckets do not follow their order (the hash grows by one for each bit, modulo 67).
    for (unsigned const offset : {120u, 90u, 60u, 30u})
        db.map(iport(5, "DATAB", offset), offset, TOP_LEVEL);
    // Without a device the ids cannot be resolved, and path and name are each written as two
    // dashes.
    db.debug_dump("dump.txt", TOP_LEVEL, nullptr);
    EXPECT_EQ(read_file("dump.txt"), "2,ITERM::DATAA,0 ==> --/--\n"
                                     "2,ITERM::DATAA,4 ==> --/--\n"
                                     "2,ITERM::DATAA,4 ==> --/--\n"
                                     "5,ITERM::DATAB,30 ==> --/--\n"
                                     "5,ITERM::DATAB,60 ==> --/--\n"
                                     "5,ITERM::DATAB,90 ==> --/--\n"
                                     "5,ITERM::DATAB,120 ==> --/--\n"
                                     "9,ITERM::DATAB,1 ==> --/--\n");
    db.debug_dump("no_such_folder/dump.txt", TIMING, nullptr); // no output and no error
}

TEST(PortMapDb, DumpsTheBlockPathAndPortNameOfEachId) {
    TEMPORARY_FOLDER const folder;
    std::unique_ptr<DBCM_DEVICE> const model = korbanel_build_sample_device({}).m_block_model;
    DBCM_INTENT_INSTANCE const* const lab = model->get_intent_instance_by_name(BCM_SYMBOL("lab_x1_y1"));
    ASSERT_NE(lab, nullptr);
    DB db;
    // leim is mapped before labclk and is expected first in the file: lines are sorted by logical
    // port, but the ids of one port keep their mapping order, not that of their names.
    db.map(iport(2, "DATAA", 0), model->get_port_id(lab->get_path(), BCM_SYMBOL("leim[3]")), TIMING);
    db.map(iport(2, "DATAA", 0), model->get_port_id(lab->get_path(), BCM_SYMBOL("labclk[1]")), TIMING);
    db.debug_dump("dump.txt", TIMING, model.get());
    EXPECT_EQ(read_file("dump.txt"), "2,ITERM::DATAA,0 ==> lab_x1_y1/leim[3]\n"
                                     "2,ITERM::DATAA,0 ==> lab_x1_y1/labclk[1]\n");
}

TEST(PortMapDb, ReportsTheSpreadOfBothMapsWhenDestroyed) {
    // The log has to be open before a database goes out of scope, because the statistics are
    // written by the destructor; the inner blocks below set that moment.
    DEBUG_LOG log(U2B2_CDB_MODULE_TAG);
    { DB const empty; }
    std::vector<std::string> const empty_map = {
        "  Size (node count): 0",         "  Bucket count: 67",
        "  Load factor: 0.000",           "  Resize threshold: 50",
        "  Used bucket (entry) count: 0", "  Collision count: 0",
        "  Max node chain length: 0",     "  Average lookup cost: 0.0000"};
    // The timing map is reported first. Each map gives a title and eight figures, nine lines in
    // all, so a database leaves 18.
    std::vector<std::string> expected = {"U2B2_PORT_MAP_DB port map timing hash statistics:"};
    expected.insert(expected.end(), empty_map.begin(), empty_map.end());
    expected.push_back("U2B2_PORT_MAP_DB port map top level hash statistics:");
    expected.insert(expected.end(), empty_map.begin(), empty_map.end());
    EXPECT_EQ(log.take(), expected);

    {
        DB db;
        db.map(iport(1, "DATAA", 0), 1, TIMING);
        db.map(iport(1, "DATAA", 0), 2, TIMING); // one entry, two ids
    }
    std::vector<std::string> const lines = log.take();
    ASSERT_EQ(lines.size(), 18u);
    EXPECT_EQ(lines[1], "  Size (node count): 1");
    EXPECT_EQ(lines[5], "  Used bucket (entry) count: 1");
    EXPECT_EQ(lines[8], "  Average lookup cost: 1.0000");

    // The hash grows with the offset by one for each bit, so offsets 0 and 67 share a bucket of the 67 and
    // offset 1 has one of its own: two used buckets, one collision, a chain of two, (1 + 2 + 1) / 3 probes.
    {
        DB db;
        for (unsigned const offset : {0u, 67u, 1u})
            db.map(iport(1, "DATAA", offset), 1, TOP_LEVEL);
    }
    std::vector<std::string> const top_level(log.take());
    ASSERT_EQ(top_level.size(), 18u);
    // The load factor is 3 / 67, about 0.045, and the average lookup 4 / 3, about 1.3333.
    std::vector<std::string> const expected_top_level = {
        "U2B2_PORT_MAP_DB port map top level hash statistics:",
        "  Size (node count): 3",
        "  Bucket count: 67",
        "  Load factor: 0.045",
        "  Resize threshold: 50",
        "  Used bucket (entry) count: 2",
        "  Collision count: 1",
        "  Max node chain length: 2",
        "  Average lookup cost: 1.3333"};
    // Skips the nine lines of the timing map, which stayed empty in this case.
    EXPECT_EQ(std::vector<std::string>(top_level.begin() + 9, top_level.end()), expected_top_level);
}

TEST(PortMapDbDeath, RefusesWhatCannotBeRecorded) {
    struct CASE {
        char const* what;
        std::function<void()> run;
        std::string message;
    };
    // Matches neither TIMING nor TOP_LEVEL. Mapping, getting and dumping each branch on the kind,
    // so each is checked for refusing it.
    auto const bad = static_cast<U2B2_PORT_MAP_TYPE_ENUM>(2);
    std::vector<CASE> const cases = {
        {"a port of the BCM namespace", [] { U2B2_LOGICAL_PORT(1, BCM_SYMBOL("DATAA"), 0); },
         "Port name BCM::DATAA is not a REGISTER, ITERM or OTERM"},
        {"a null input term", [] { U2B2_LOGICAL_PORT(static_cast<CDB_ATOM_ITERM const*>(nullptr)); },
         "iterm != NULL"},
        {"a null output term", [] { U2B2_LOGICAL_PORT(static_cast<CDB_ATOM_OTERM const*>(nullptr)); },
         "oterm != NULL"},
        {"mapping another kind", [&] { DB().map(iport(1, "DATAA", 0), 1, bad); }, "unhandled"},
        {"getting another kind", [&] { DB().get(iport(1, "DATAA", 0), bad); }, "unhandled"},
        {"dumping another kind", [&] { DB().debug_dump("/dev/null", bad, nullptr); }, "unhandled"},
        {"unmapping a top-level mapped port",
         [] {
             // The order matters: unmapping a port that is already mapped in the same kind is
             // fatal, while mapping it after an unmap is accepted, as the reset test shows.
             DB db;
             db.map(iport(1, "DATAA", 0), 1, TOP_LEVEL);
             db.unmap(iport(1, "DATAA", 0));
         },
         "Can't unportmap; there exists a top-level port map"},
        {"timing-unmapping a timing mapped port",
         [] {
             DB db;
             db.map(iport(1, "DATAA", 0), 1, TIMING);
             db.timing_unmap(iport(1, "DATAA", 0));
         },
         "Can't unportmap; there exists a timing port map"},
    };
    for (CASE const& each : cases)
        EXPECT_FATAL(each.run(), whole(each.message)) << each.what;
}

} // namespace
