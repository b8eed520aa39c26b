/*
 * Tests control signals, the set that stores and numbers them, and the manager that assigns their
 * nets to ports. A signal is first built on its own, then added to a CDB_IBR_SIGNALS set, which
 * keeps one copy of equal signals and gives it a net id. Signals of different types with the same
 * driver and flags share that id, and the occupancy manager relies on it to decide whether two
 * signals may use one port. The order, the printed form and the storage of signals are checked as
 * well, because the set and its log output build on them.
 */
#include "h/cdb_ibr_netlist_sys.h"
#include "host/core/mem_manager.h"
#include "host/design/cdb_ibr_graph.h"
#include "host/design/cdb_ibr_graph_builder.h"
#include "tests/support/asked_bytes_allocator.h"
#include "tests/support/debug_log.h"
#include "tests/support/fatal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace {

VSYM oterm(char const* name) {
    return VSYM::use(VSYM::use_namespace("OTERM"), name);
}

// Builds a signal on the COMBOUT terminal of an atom. The name defaults to "clock" whatever the
// type, which does no harm because names take no part in comparisons.
MEM_AUTO_PTR<CDB_IBR_SIGNAL> make(CDB_IBR_SIGNAL_TYPE_ENUM type, unsigned atom, unsigned index = 0,
                                  unsigned flags = 0, char const* name = "clock") {
    return std::make_unique<CDB_IBR_SIGNAL>(CDB_IBR_SYMBOL(name), type, atom, oterm("COMBOUT"), index, flags);
}

// Gives a std::string, so that the expected texts below can be joined with + to literals.
std::string type_name(CDB_IBR_SIGNAL_TYPE_ENUM type) {
    return cdb_ibr_get_debug_string(type);
}

} // namespace

// An ordering used for lookup has to agree with equality: two signals are equal exactly when
// neither comes before the other. The null cases and the comparison of a signal with itself check
// that the order is strict.
TEST(ControlSignals, OrderAgreesWithEqualityAndPutsNullFirst) {
    auto const clock = make(CDB_IBR_SIGNAL_CLOCK, 4);
    auto const same = make(CDB_IBR_SIGNAL_CLOCK, 4, 0, 0, "another name");
    same->m_priority = 9;
    same->m_id = 3;
    EXPECT_TRUE(CDB_IBR_SIGNAL::components_are_equal(nullptr, nullptr));
    EXPECT_FALSE(CDB_IBR_SIGNAL::compare_components(nullptr, nullptr));
    EXPECT_TRUE(CDB_IBR_SIGNAL::compare_components(nullptr, clock.get()));
    EXPECT_FALSE(CDB_IBR_SIGNAL::compare_components(clock.get(), nullptr));
    EXPECT_FALSE(CDB_IBR_SIGNAL::compare_components(clock.get(), clock.get()));
    EXPECT_TRUE(CDB_IBR_SIGNAL::components_are_equal(clock.get(), same.get()))
        << "name, id and priority do not count";
    EXPECT_FALSE(CDB_IBR_SIGNAL::compare_components(clock.get(), same.get()));
    EXPECT_FALSE(CDB_IBR_SIGNAL::compare_components(same.get(), clock.get()));

    // Each pair differs in one field, the first being the smaller, in the order in which fields decide.
    struct CASE {
        char const* name;
        MEM_AUTO_PTR<CDB_IBR_SIGNAL> first;
        MEM_AUTO_PTR<CDB_IBR_SIGNAL> second;
    };
    std::vector<CASE> cases;
    // Later fields point the other way on purpose. Here atom 9 against atom 1 would reverse the
    // result if the atom were compared before the type.
    cases.push_back({"type before atom", make(CDB_IBR_SIGNAL_CLOCK, 9), make(CDB_IBR_SIGNAL_ASYNC_CLEAR, 1)});
    cases.push_back({"atom", make(CDB_IBR_SIGNAL_SYNC_CLEAR, 2, 5), make(CDB_IBR_SIGNAL_SYNC_CLEAR, 3, 0)});
    cases.push_back(
        {"index before flags", make(CDB_IBR_SIGNAL_CLOCK, 2, 1, 8), make(CDB_IBR_SIGNAL_CLOCK, 2, 2, 0)});
    cases.push_back({"flags", make(CDB_IBR_SIGNAL_CLOCK, 2, 1, 4), make(CDB_IBR_SIGNAL_CLOCK, 2, 1, 8)});
    auto const sclr = make(CDB_IBR_SIGNAL_SYNC_CLEAR, 6);
    auto const sload = make(CDB_IBR_SIGNAL_SYNC_LOAD, 7);
    auto without_load = make(CDB_IBR_SIGNAL_SYNC_LOAD_OR_CLEAR, 0, 0, 0, "sldorclr");
    // Component 0 stays null, so the pair with both components must sort after this one.
    // Components are plain pointers and do not own sclr or sload.
    without_load->m_component1 = sclr.get();
    auto with_load = make(CDB_IBR_SIGNAL_SYNC_LOAD_OR_CLEAR, 0, 0, 0, "sldorclr");
    with_load->m_component0 = sload.get();
    with_load->m_component1 = sclr.get();
    cases.push_back({"a missing component", std::move(without_load), std::move(with_load)});
    // Checks both directions, since a comparison that answered true both ways would pass a
    // one-sided test.
    for (CASE const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(CDB_IBR_SIGNAL::compare_components(c.first.get(), c.second.get()));
        EXPECT_FALSE(CDB_IBR_SIGNAL::compare_components(c.second.get(), c.first.get()));
        EXPECT_FALSE(CDB_IBR_SIGNAL::components_are_equal(c.first.get(), c.second.get()));
    }
}

TEST(ControlSignals, PrintedFormNestsComponentsInsideThePair) {
    auto const clock = make(CDB_IBR_SIGNAL_CLOCK, 12, 3, 0x8, "clock");
    auto const enable = std::make_unique<CDB_IBR_SIGNAL>(
        CDB_IBR_SYMBOL("enable"), CDB_IBR_SIGNAL_CLOCK_ENABLE, 0, CDB_IBR_SYMBOL("DISCONNECTED"), 0, 0x1);
    // The empty symbol prints as nothing, which is why the expected text has two colons in a row
    // in 0::0.
    auto pair = std::make_unique<CDB_IBR_SIGNAL>(CDB_IBR_SYMBOL("clkena"), CDB_IBR_SIGNAL_CLOCK_WITH_ENABLE,
                                                 0, VSYM{}, 0, 0);
    pair->m_component0 = clock.get();
    pair->m_component1 = enable.get();
    clock->m_id = 2;
    // The form is id, type, quoted name, atom:terminal:index and flags in hexadecimal, with the
    // components before the closing bracket. The clock gives 12:COMBOUT:3/0x8 under its id 2. The
    // other two have no id yet and print 4294967295, the largest 32-bit unsigned value.
    std::string const expected =
        "(4294967295/" + type_name(CDB_IBR_SIGNAL_CLOCK_WITH_ENABLE) + "/\"clkena\"/0::0/0x0 0:(2/" +
        type_name(CDB_IBR_SIGNAL_CLOCK) + "/\"clock\"/12:COMBOUT:3/0x8) 1:(4294967295/" +
        type_name(CDB_IBR_SIGNAL_CLOCK_ENABLE) + "/\"enable\"/0:DISCONNECTED:0/0x1))";
    EXPECT_EQ(pair->debug_string(), expected);
}

TEST(ControlSignals, PriorityQueueServesTheHighestPriorityThenTheLastInOrder) {
    auto const low = make(CDB_IBR_SIGNAL_CLOCK, 1);
    auto const high_first = make(CDB_IBR_SIGNAL_CLOCK, 2);
    // Has the lower atom but the later type, and the type decides first. It therefore sorts after
    // high_first and is served before it at the same priority of 5.
    auto const high_last = make(CDB_IBR_SIGNAL_ASYNC_CLEAR, 1);
    high_first->m_priority = 5;
    high_last->m_priority = 5;
    std::vector<CDB_IBR_SIGNAL const*> heap = {low.get(), high_first.get(), high_last.get()};
    std::make_heap(heap.begin(), heap.end(), CDB_IBR_SIGNAL_SORT_BY_PRIORITY());
    std::vector<CDB_IBR_SIGNAL const*> served;
    while (!heap.empty()) {
        // pop_heap moves the top element to the back of the vector, so it must be read there
        // before pop_back removes it.
        std::pop_heap(heap.begin(), heap.end(), CDB_IBR_SIGNAL_SORT_BY_PRIORITY());
        served.push_back(heap.back());
        heap.pop_back();
    }
    EXPECT_EQ(served, (std::vector<CDB_IBR_SIGNAL const*>{high_last.get(), high_first.get(), low.get()}));
}

TEST(ControlSignals, TheSetStoresEachSignalOnceAndNumbersNets) {
    CDB_IBR_SIGNALS signals;
    auto const clock = make(CDB_IBR_SIGNAL_CLOCK, 4);
    CDB_IBR_SIGNAL* const stored = signals.add(clock);
    EXPECT_NE(stored, clock.get()) << "a copy is stored";
    EXPECT_EQ(stored->m_id, 0u);
    // Equal to the stored clock but a separate object with another priority. The set must return
    // the stored signal and ignore the new priority.
    auto const again = make(CDB_IBR_SIGNAL_CLOCK, 4);
    again->m_priority = 7;
    EXPECT_EQ(signals.add(again), stored);
    EXPECT_EQ(stored->m_priority, 1u) << "an equal signal leaves the stored priority alone";

    // The same driver and flags as another kind of signal: the same net.
    CDB_IBR_SIGNAL* const enable = signals.add(make(CDB_IBR_SIGNAL_CLOCK_ENABLE, 4, 0, 0, "enable"));
    EXPECT_NE(enable, stored);
    EXPECT_EQ(enable->m_id, stored->m_id);
    EXPECT_EQ(signals.add(make(CDB_IBR_SIGNAL_CLOCK, 4, 0, 0x8))->m_id, 1u) << "inverted is another net";
    // Makes a new object on each call, so adding it twice tests equality of the contents and not
    // of the address.
    auto const disconnected = [] {
        return std::make_unique<CDB_IBR_SIGNAL>(CDB_IBR_SYMBOL("sclr"), CDB_IBR_SIGNAL_SYNC_CLEAR, 0,
                                                CDB_IBR_SYMBOL("DISCONNECTED"), 0, 0x1);
    };
    CDB_IBR_SIGNAL* const open = signals.add(disconnected());
    EXPECT_EQ(open->m_id, 2u);
    EXPECT_EQ(signals.add(disconnected()), open) << "still stored once";
    auto pair = make(CDB_IBR_SIGNAL_CLOCK_WITH_ENABLE, 0, 0, 0, "clkena");
    pair->m_component0 = stored;
    pair->m_component1 = enable;
    CDB_IBR_SIGNAL* const stored_pair = signals.add(pair);
    // The ids so far are 0 for the clock and its enable, 1 for the inverted clock, 2 for the open
    // clear and 3 for the pair.
    EXPECT_EQ(stored_pair->m_id, 3u) << "a pair is a net of its own";

    // Adds 300 signals to make the storage grow. Pointers handed out earlier must survive that,
    // since pairs refer to their components by address.
    for (unsigned atom = 100; atom < 400; ++atom)
        signals.add(make(CDB_IBR_SIGNAL_CLOCK, atom));
    EXPECT_EQ(signals.get(stored), stored) << "stored signals keep their addresses";
    EXPECT_EQ(signals.get(3u), stored_pair);
    EXPECT_EQ(signals.resolve(again.get()), 0u);
    // Atom 99 lies just below the range added above, so no equal signal is stored. An unknown
    // signal resolves to ILLEGAL and is not added by the question.
    EXPECT_EQ(signals.resolve(make(CDB_IBR_SIGNAL_CLOCK, 99).get()), CDB_IBR_SIGNAL::ILLEGAL);
    EXPECT_FALSE(signals.exists(make(CDB_IBR_SIGNAL_CLOCK, 99).get()));

    CDB_IBR_SYMBOL const slot("clk[0]");
    EXPECT_FALSE(signals.exists(slot));
    signals.add_named_signal(slot, stored);
    EXPECT_TRUE(signals.exists(slot));
    EXPECT_EQ(signals.get(slot), stored);
    // The lookup goes by equality, as again was never stored itself. The enable on the next line
    // shares the clock's net id but is not found, so the id alone is not enough.
    EXPECT_TRUE(signals.named_signal_exists(again.get()));
    EXPECT_FALSE(signals.named_signal_exists(enable));
    // The message is followed by the signal's printed form, which begins with its id, here 0.
    EXPECT_FATAL(signals.internal_error(stored, "clock without a line"), "clock without a line (0/");
}

// The signals are stored in a double-ended queue, which takes its index of blocks and a first block as soon
// as it is made: booked, while the set lives, to the code that holds the set, in the library the library's,
// here this program's.
TEST(ControlSignals, TheSetBooksTheStorageOfItsSignals) {
    auto const booked = [] { return MEM_MANAGER::current_memory(MSG_MODULE_TAG); };
    g_bytes_asked = 0;
    // An empty queue of the same element type with a counting allocator measures what the library
    // asks for, so that the test holds no size that differs between libraries.
    std::deque<CDB_IBR_SIGNAL, ASKED_BYTES_ALLOCATOR<CDB_IBR_SIGNAL>> const storage;
    std::size_t const empty_storage = g_bytes_asked;
    // With an empty queue that asked for nothing, the comparison below would hold without showing
    // that anything was booked.
    ASSERT_GT(empty_storage, 0u);

    std::uint64_t const before = booked();
    {
        // Lives in a scope of its own so that its destruction can be observed right after it.
        CDB_IBR_SIGNALS const signals;
        EXPECT_EQ(booked() - before, empty_storage);
    }
    EXPECT_EQ(booked(), before) << "all given back with the set";
}

// A port belongs to a net id, not to a signal. The clock and the enable on atom 4 both have id 0
// and can share a port, while the clock on atom 5 has id 1 and is refused.
TEST(ControlSignals, OccupancyLetsOneNetShareAPortAndRefusesAnother) {
    std::unique_ptr<CDB_IBR_GRAPH> const graph_owner =
        CDB_IBR_GRAPH_BUILDER::new_graph(CDB_IBR_SYMBOL("test_block"));
    CDB_IBR_GRAPH& graph = *graph_owner;
    CDB_IBR_GRAPH_BUILDER builder(graph);
    builder.add_port(CDB_IBR_SYMBOL("clk[0]"));
    builder.add_port(CDB_IBR_SYMBOL("clk[1]"));
    CDB_IBR_SIGNALS signals;
    CDB_IBR_SIGNAL* const clock = signals.add(make(CDB_IBR_SIGNAL_CLOCK, 4));
    CDB_IBR_SIGNAL* const enable = signals.add(make(CDB_IBR_SIGNAL_CLOCK_ENABLE, 4));
    CDB_IBR_SIGNAL* const other = signals.add(make(CDB_IBR_SIGNAL_CLOCK, 5));
    CDB_IBR_SYMBOL const line0("clk[0]");
    CDB_IBR_SYMBOL const line1("clk[1]");

    CDB_IBR_OCCUPANCY_MANAGER occupancy(&graph);
    auto fresh = make(CDB_IBR_SIGNAL_CLOCK, 4);
    // The id is copied by hand because this signal never enters the set, which would otherwise
    // assign it.
    fresh->m_id = clock->m_id;
    EXPECT_FALSE(occupancy.is_equivalent(line0, fresh.get())) << "a free port matches nothing";
    EXPECT_TRUE(occupancy.attempt(line0, clock));
    EXPECT_TRUE(occupancy.attempt(line0, enable)) << "one net";
    EXPECT_FALSE(occupancy.attempt(line0, other));
    // Neither the shared attempt nor the refused one adds an entry; the map still holds the one
    // port with its net id.
    EXPECT_EQ(occupancy.get_map().size(), 1u);
    EXPECT_EQ(occupancy.get_map().at(graph.get_port_id(line0)), clock->m_id);
    CDB_IBR_OCCUPANCY_MANAGER copy = occupancy;
    copy.occupy(line1, other);
    EXPECT_FALSE(occupancy.is_occupied(line1)) << "an attempt's copy is its own";
    // Unlike attempt(), occupy() insists on a vacant port and is fatal even for the net that
    // already holds it.
    EXPECT_FATAL(occupancy.occupy(line0, clock), "is_vacant(name)");
    EXPECT_FATAL(occupancy.is_occupied(CDB_IBR_SYMBOL("no such port")), "");

    DEBUG_LOG log("U2B2_CDB");
    copy.debug();
    EXPECT_EQ(log.take(), (std::vector<std::string>{"Occupancy map:", "==============", "\tclk[0] -> 0",
                                                    "\tclk[1] -> 1"}));
    CDB_IBR_SIGNALS empty;
    empty.debug();
    EXPECT_EQ(log.take(),
              (std::vector<std::string>{
                  "Signals set (0 signals):", "=========================", "Signal ID map (0 signals):",
                  "=========================", "Signals map (0 signals):", "========================="}));
    signals.add_named_signal(CDB_IBR_SYMBOL("clk[0]"), clock);
    signals.debug();
    std::vector<std::string> const lines = log.take();
    // Each section has a title and a rule above its entries: 2 + 3 signals, 2 + 3 ids and 2 + 1
    // named signals make 13 lines. The second title therefore stands at index 5.
    ASSERT_EQ(lines.size(), 3u + 3u + 3u + 1u + 3u);
    EXPECT_EQ(lines[0], "Signals set (3 signals):");
    EXPECT_EQ(lines[1 + 1 + 3], "Signal ID map (3 signals):");
    EXPECT_EQ(lines.back(), "\tclk[0]: " + clock->debug_string());
}
