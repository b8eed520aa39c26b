// The LAB control-block solver's placement: collecting the flip-flops' control signals, and the greedy
// passes that put them on the LAB's lines and control outputs.
#include "db/u2b2/logic/u2b2_kd_lab_ibr_module_lcb.h"

#include "db/u2b2/config/u2b2_config.h"
#include "db/u2b2/framework/a2c_interface_impl.h"
#include "db/u2b2/logic/u2b2_kd_lab_ibr_module_lcb_tables.h"
#include "db/u2b2/netlist/u2b2_atom_netlist_abstraction.h"
#include "host/core/cfg_settings.h"
#include "host/core/gen_profile_bins.h"
#include "host/core/mem_containers.h"
#include "host/design/cdb_ibr_graph.h"

#include <fmt/format.h>

using U2B2_NETLIST::ATOM_ITERM_ABSTRACTION;
using U2B2_NETLIST::ATOM_NODE_ABSTRACTION;
using U2B2_NETLIST::ATOM_OTERM_ABSTRACTION;

namespace u2b2_kd_lcb {

// Chooses which LAB lines and control outputs carry the clocks, enables, clears and loads of a
// LAB's flip-flops. solve_lcb has populate_signals turn the control inputs of each flip-flop into
// shared signals and give new ones a named slot; this must be finished for the whole LAB before
// placement starts. The solve_kd_lcb that takes the configuration then queues the named signals
// and runs attempts on copies of the occupancy, while the one that takes the queue places them
// greedily. A failed attempt passes on just the raised priority of the signal that did not fit. A
// success is written to the block.
CDB_IBR_SYMBOL suffixed(char const* name, char const* suffix) {
    struct KEY_HASH {
        std::size_t operator()(std::pair<char const*, char const*> const& key) const {
            return std::hash<char const*>()(key.first) * 31 + std::hash<char const*>()(key.second);
        }
    };
    // The key is the two addresses, not the text, so callers must pass strings that stay in place
    // with unchanged contents, such as literals or table entries. A reused buffer would get the
    // symbol of its earlier text.
    static MEM_UNORDERED_MAP<std::pair<char const*, char const*>, CDB_IBR_SYMBOL, KEY_HASH> s_symbols;
    auto const [at, added] = s_symbols.try_emplace({name, suffix});
    if (added)
        at->second = CDB_IBR_SYMBOL(fmt::format("{}{}", name, suffix).c_str());
    return at->second;
}

ALE_PORTS const& ale_ports(int ale) {
    // Built whole on the first call, for all ALES, and indexed from then on. The index is not
    // checked, so ale must lie from 0 to ALES - 1.
    static std::array<ALE_PORTS, ALES> const s_ports = [] {
        std::array<ALE_PORTS, ALES> ports;
        for (int a = 0; a < ALES; ++a) {
            // The ALE number fills the first brace pair and the optional index the second: with a
            // = 0 and n = 1, ale{}_clkin_{} gives ale0_clkin_1. The format is a parameter, so fmt
            // needs runtime() to accept it.
            auto const port = [a](char const* format, auto... index) {
                return CDB_IBR_SYMBOL(fmt::format(fmt::runtime(format), a, index...).c_str());
            };
            ALE_PORTS& p = ports[static_cast<std::size_t>(a)];
            for (int n = 0; n < CLOCK_OUTPUTS; ++n) {
                p.m_clock_in[static_cast<std::size_t>(n)] = port("ale{}_clkin_{}", n);
                p.m_enable_in[static_cast<std::size_t>(n)] = port("ale{}_cein_{}", n);
            }
            for (int k = 0; k < CLEAR_OUTPUTS; ++k)
                p.m_clear_in[static_cast<std::size_t>(k)] = port("ale{}_clrin_{}", k);
            p.m_clock_select_top = port("ale{}_clksel_top");
            p.m_clock_select_bottom = port("ale{}_clksel_bot");
            p.m_enable_select_top = port("ale{}_cesel_top");
            p.m_enable_select_bottom = port("ale{}_cesel_bot");
            p.m_clear_select_top = port("ale{}_clrsel_top");
            p.m_clear_select_bottom = port("ale{}_clrsel_bot");
            p.m_synch_clear = port("ale{}_sclear");
            p.m_synch_load = port("ale{}_sload");
        }
        return ports;
    }();
    return s_ports[static_cast<std::size_t>(ale)];
}

namespace {

CDB_IBR_SYMBOL disconnected_symbol() {
    static CDB_IBR_SYMBOL const s_disconnected("DISCONNECTED");
    return s_disconnected;
}

// Makes a signal without a net: driver id 0, type DISCONNECTED and index 0, so tied-off inputs of
// one kind differ in their flags alone.
MEM_AUTO_PTR<CDB_IBR_SIGNAL> disconnected(SIGNAL_KIND_ROW const& kind, unsigned flags) {
    return std::make_unique<CDB_IBR_SIGNAL>(interned<CDB_IBR_SYMBOL>(kind.m_name), kind.m_type, 0,
                                            disconnected_symbol(), 0, flags);
}

/// A pair over two stored (or looked-up) components.
MEM_AUTO_PTR<CDB_IBR_SIGNAL> pair_of(char const* name, CDB_IBR_SIGNAL_TYPE_ENUM type, unsigned priority,
                                     CDB_IBR_SIGNAL const* first, CDB_IBR_SIGNAL const* second) {
    // The pair has no driver of its own; its nets are those of the components. It keeps plain
    // pointers to them, so they must outlive it.
    auto pair = std::make_unique<CDB_IBR_SIGNAL>(interned<CDB_IBR_SYMBOL>(name), type, 0, VSYM(), 0, 0);
    pair->m_priority = priority;
    pair->m_component0 = first;
    pair->m_component1 = second;
    return pair;
}

MEM_AUTO_PTR<CDB_IBR_SIGNAL> clock_enable_pair(CDB_IBR_SIGNAL const* clock, CDB_IBR_SIGNAL const* enable) {
    return pair_of("clkena", CDB_IBR_SIGNAL_CLOCK_WITH_ENABLE, CLOCK_WITH_ENABLE_PRIORITY, clock, enable);
}

MEM_AUTO_PTR<CDB_IBR_SIGNAL> sldorclr_pair(CDB_IBR_SIGNAL const* load, CDB_IBR_SIGNAL const* clear) {
    return pair_of("sldorclr", CDB_IBR_SIGNAL_SYNC_LOAD_OR_CLEAR, SLDORCLR_PRIORITY, load, clear);
}

} // namespace

// Builds a new signal from the input at index 0 and stores nothing. The row's tie-off decides what
// a missing input or driver gives: null for TIE_OFF_NONE, else a disconnected signal. The priority
// is left to the storing overload.
MEM_AUTO_PTR<CDB_IBR_SIGNAL> get_signal(ATOM_NODE_ABSTRACTION const& node, SIGNAL_KIND_ROW const& kind) {
    ATOM_ITERM_ABSTRACTION const term = node.get_iterm_by_type(interned<ITERM_SYMBOL>(kind.m_input), 0);
    if (term.is_null()) {
        if (kind.m_tie_off == TIE_OFF_NONE)
            return nullptr;
        // This tie-off makes a missing input count as global as well, so placement picks a global
        // line for it. An input that is present but has no driver does not get the flag this way.
        unsigned const global =
            kind.m_tie_off == TIE_OFF_DISCONNECTED_GLOBAL_WHEN_ABSENT ? unsigned{CDB_IBR_SIGNAL::GLOBAL} : 0u;
        return disconnected(kind, CDB_IBR_SIGNAL::DISCONNECTED | global);
    }
    MEM_AUTO_PTR<CDB_IBR_SIGNAL> signal;
    ATOM_OTERM_ABSTRACTION const driver = term.get_driver_oterm();
    if (driver.is_null()) {
        if (kind.m_tie_off == TIE_OFF_NONE)
            return nullptr;
        signal = disconnected(kind, CDB_IBR_SIGNAL::DISCONNECTED);
    } else {
        signal = std::make_unique<CDB_IBR_SIGNAL>(interned<CDB_IBR_SYMBOL>(kind.m_name), kind.m_type,
                                                  driver.get_id(), driver.get_type(), driver.get_index(), 0);
    }
    if (kind.m_global == SIGNAL_ALWAYS_GLOBAL ||
        (kind.m_global == SIGNAL_GLOBAL_WHEN_INPUT_IS && term.is_global()))
        signal->m_flags |= CDB_IBR_SIGNAL::GLOBAL;
    if (term.is_inverted())
        signal->m_flags |= CDB_IBR_SIGNAL::INVERTED;
    return signal;
}

// Adds the signal to the set with the row's priority, the starting value that failed attempts
// later double. Callers must go on with the pointer that the set returns, as pairs and slots refer
// to it.
CDB_IBR_SIGNAL* get_signal(CDB_IBR_SIGNALS& signals, ATOM_NODE_ABSTRACTION const& node,
                           SIGNAL_KIND_ROW const& kind) {
    MEM_AUTO_PTR<CDB_IBR_SIGNAL> const signal = get_signal(node, kind);
    if (!signal)
        return nullptr;
    signal->m_priority = kind.m_priority;
    return signals.add(signal);
}

CDB_IBR_SIGNAL const* get_signal(CDB_IBR_SIGNALS const& signals, ATOM_NODE_ABSTRACTION const& node,
                                 SIGNAL_KIND_ROW const& kind) {
    MEM_AUTO_PTR<CDB_IBR_SIGNAL> const signal = get_signal(node, kind);
    return signal ? signals.get(signal.get()) : nullptr;
}

CDB_IBR_SIGNAL* get_clock_enable_signal(CDB_IBR_SIGNALS& signals, ATOM_NODE_ABSTRACTION const& node) {
    // Both components go into the set before the pair, since the pair keeps pointers to them.
    CDB_IBR_SIGNAL const* const clock = get_signal(signals, node, CLOCK_KIND);
    CDB_IBR_SIGNAL const* const enable = get_signal(signals, node, ENABLE_KIND);
    return signals.add(clock_enable_pair(clock, enable));
}

CDB_IBR_SIGNAL const* get_clock_enable_signal(CDB_IBR_SIGNALS const& signals,
                                              ATOM_NODE_ABSTRACTION const& node) {
    CDB_IBR_SIGNAL const* const clock = get_signal(signals, node, CLOCK_KIND);
    CDB_IBR_SIGNAL const* const enable = get_signal(signals, node, ENABLE_KIND);
    return signals.get(clock_enable_pair(clock, enable).get());
}

CDB_IBR_SIGNAL* get_sldorclr_signal(CDB_IBR_SIGNALS& signals, ATOM_NODE_ABSTRACTION const& node) {
    CDB_IBR_SIGNAL const* const load = get_signal(signals, node, SYNCH_LOAD_KIND);
    CDB_IBR_SIGNAL const* const clear = get_signal(signals, node, SYNCH_CLEAR_KIND);
    // One of the two is enough. The missing one stays null in the pair, and
    // try_to_route_lab_sldorclr skips it; clock pairs, by contrast, need both components.
    if (!load && !clear)
        return nullptr;
    return signals.add(sldorclr_pair(load, clear));
}

CDB_IBR_SIGNAL const* get_sldorclr_signal(CDB_IBR_SIGNALS const& signals, ATOM_NODE_ABSTRACTION const& node) {
    CDB_IBR_SIGNAL const* const load = get_signal(signals, node, SYNCH_LOAD_KIND);
    CDB_IBR_SIGNAL const* const clear = get_signal(signals, node, SYNCH_CLEAR_KIND);
    if (!load && !clear)
        return nullptr;
    return signals.get(sldorclr_pair(load, clear).get());
}

} // namespace u2b2_kd_lcb

using namespace u2b2_kd_lcb;

namespace {

void priority_override(CDB_IBR_SIGNAL const* signal, unsigned priority) {
    signal->m_priority = priority;
}

/// The slots of the signal set: the LAB's limits for each kind of signal.
struct SLOTS {
    // Three clock and enable pairs, two clears, one synchronous clear and one load or clear pair
    // make seven slots, so placement has seven signals at most to queue.
    CDB_IBR_SYMBOL m_clock[CLOCK_OUTPUTS] = {CDB_IBR_SYMBOL("clk[0]"), CDB_IBR_SYMBOL("clk[1]"),
                                             CDB_IBR_SYMBOL("clk[2]")};
    CDB_IBR_SYMBOL m_clear[CLEAR_OUTPUTS] = {CDB_IBR_SYMBOL("nclr[0]"), CDB_IBR_SYMBOL("nclr[1]")};
    CDB_IBR_SYMBOL m_synch_clear{"sclr"};
    CDB_IBR_SYMBOL m_sldorclr{"sldorclr"};
};

SLOTS const& slots() {
    static SLOTS const s_slots;
    return s_slots;
}

/// Gives the signal the first free slot of the list; false when all are taken.
template <std::size_t N>
bool take_slot(CDB_IBR_SIGNALS& signals, CDB_IBR_SYMBOL const (&list)[N], CDB_IBR_SIGNAL const* signal) {
    // Does not look whether the signal already has a slot. Callers ask named_signal_exists first,
    // or one signal would fill two.
    for (CDB_IBR_SYMBOL const slot : list) {
        if (!signals.exists(slot)) {
            signals.add_named_signal(slot, signal);
            return true;
        }
    }
    return false;
}

/// The ports that placement names, interned once.
struct PLACEMENT_PORTS {
    // Entry n of the clock and enable lists belongs together, as does entry k of the three clear
    // lists, so an output is tried with the lines of its own table row.
    CDB_IBR_SYMBOL m_clock[CLOCK_OUTPUTS];
    CDB_IBR_SYMBOL m_enable_line[CLOCK_OUTPUTS];
    CDB_IBR_SYMBOL m_side_global[2];
    CDB_IBR_SYMBOL m_side_local[2];
    CDB_IBR_SYMBOL m_clear[CLEAR_OUTPUTS];
    CDB_IBR_SYMBOL m_clear_global[CLEAR_OUTPUTS];
    CDB_IBR_SYMBOL m_clear_local[CLEAR_OUTPUTS];
    CDB_IBR_SYMBOL m_internal_a{CLOCK_SIDE_ROWS[0].m_internal};
    CDB_IBR_SYMBOL m_internal_b{CLOCK_SIDE_ROWS[1].m_internal};
    CDB_IBR_SYMBOL m_synch_clear{SYNCH_CLEAR_OUTPUT};
    CDB_IBR_SYMBOL m_sldorclr{SLDORCLR_OUTPUT};
    CDB_IBR_SYMBOL m_synch_clear_line{SYNCH_CLEAR_LINE};
    CDB_IBR_SYMBOL m_synch_load_line{SYNCH_LOAD_LINE};

    PLACEMENT_PORTS() {
        for (int n = 0; n < CLOCK_OUTPUTS; ++n) {
            m_clock[n] = CDB_IBR_SYMBOL(CLOCK_OUTPUT_ROWS[n].m_clock);
            m_enable_line[n] = CDB_IBR_SYMBOL(CLOCK_OUTPUT_ROWS[n].m_enable_line);
        }
        for (int side = 0; side < 2; ++side) {
            m_side_global[side] = CDB_IBR_SYMBOL(CLOCK_SIDE_ROWS[side].m_global);
            m_side_local[side] = CDB_IBR_SYMBOL(CLOCK_SIDE_ROWS[side].m_local);
        }
        for (int k = 0; k < CLEAR_OUTPUTS; ++k) {
            m_clear[k] = CDB_IBR_SYMBOL(CLEAR_OUTPUT_ROWS[k].m_output);
            m_clear_global[k] = CDB_IBR_SYMBOL(CLEAR_OUTPUT_ROWS[k].m_global);
            m_clear_local[k] = CDB_IBR_SYMBOL(CLEAR_OUTPUT_ROWS[k].m_local);
        }
    }
};

PLACEMENT_PORTS const& placement_ports() {
    static PLACEMENT_PORTS const s_ports;
    return s_ports;
}

bool is_global(CDB_IBR_SIGNAL const* signal) {
    return (signal->m_flags & CDB_IBR_SIGNAL::GLOBAL) != 0;
}

bool is_driven(CDB_IBR_SIGNAL const* signal) {
    return (signal->m_flags & CDB_IBR_SIGNAL::DISCONNECTED) == 0;
}

/// Free, or held by the signal's net.
bool is_free_for(CDB_IBR_OCCUPANCY_MANAGER const& occupancy, CDB_IBR_SYMBOL port,
                 CDB_IBR_SIGNAL const* signal) {
    // Being held by the same net counts as free, which lets several signals share one line, such
    // as two pairs with the same clock and different enables.
    return !occupancy.is_occupied(port) || occupancy.is_equivalent(port, signal);
}

// Leaves a held port as it is without comparing nets, so is_free_for must have been asked before.
void occupy_if_free(CDB_IBR_OCCUPANCY_MANAGER& occupancy, CDB_IBR_SYMBOL port, CDB_IBR_SIGNAL const* signal) {
    if (!occupancy.is_occupied(port))
        occupancy.occupy(port, signal);
}

VSYM uid_key() {
    static BCM_SYMBOL const s_uid("UID");
    return s_uid;
}

} // namespace

U2B2_KD_LAB_LCB_SOLVER::U2B2_KD_LAB_LCB_SOLVER()
    : m_a2c(A2C_INTERFACE::get_instance()), m_true("TRUE"), m_false("FALSE") {
    U2B2_CDB_CHECK_MSG(m_a2c != nullptr, "A2C database was not initialized");
}

// Returns true or does not return: a LAB that cannot be placed ends in a fatal call. The
// configuration must already have its bridge, netlist abstraction and block.
bool U2B2_KD_LAB_LCB_SOLVER::solve_lcb(U2B2_CONFIG* config) {
    GEN_PROFILE_SCOPE const profile(U2B2_CDB_MODULE_TAG, "LCB solver", 0x7ffffeff);
    U2B2_NETLIST::ATOM_ROUTE_NETLIST_BRIDGE const* const bridge = config->get_netlist_bridge();
    U2B2_CDB_CHECK(bridge != NULL);
    U2B2_NETLIST::ATOM_NETLIST_ABSTRACTION const* const atom_netlist_abstraction =
        config->get_netlist_abstraction();
    U2B2_CDB_CHECK(atom_netlist_abstraction != NULL);
    CDB_IBR_BLOCK* const block = config->m_block;
    U2B2_CDB_CHECK(block != NULL);
    CDB_IBR_GRAPH const* const static_graph = block->graph();
    U2B2_CDB_CHECK(static_graph != NULL);

    static BASIC_ATOM_TYPE_SYMBOL const s_ff("FF");
    CDB_IBR_SIGNALS signals;
    CDB_IBR_OCCUPANCY_MANAGER occupancy(static_graph);
    // Signals of the whole LAB are collected first, because slot limits and placement concern them
    // together. Atoms that are not flip-flops add nothing.
    for (unsigned const atom : config->m_atom_ids) {
        ATOM_NODE_ABSTRACTION const node = atom_netlist_abstraction->get_node(atom);
        if (BASIC_ATOM_TYPE_SYMBOL(node.get_basic_type()) == s_ff)
            populate_signals(node, signals, occupancy);
    }
    solve_kd_lcb(config, signals, occupancy, block);
    return true;
}

// Gives a flip-flop's control signals their slots. A signal that an earlier flip-flop already
// brought in keeps its slot, so the limits count different signals and not flip-flops.
bool U2B2_KD_LAB_LCB_SOLVER::populate_signals(ATOM_NODE_ABSTRACTION const& node, CDB_IBR_SIGNALS& signals,
                                              CDB_IBR_OCCUPANCY_MANAGER& /*occupancy*/) {
    unsigned const node_id = node.get_id();
    U2B2_CDB_CHECK(node_id != 0xFFFFFFFF);
    SLOTS const& slot = slots();

    CDB_IBR_SIGNAL const* const pair = get_clock_enable_signal(signals, node);
    // Ten flip-flops with one clock and enable take clk[0] once. Clock and enable count as a pair:
    // one clock with four different enables needs four slots, and the fourth finds clk[0] to
    // clk[2] taken.
    if (!signals.named_signal_exists(pair) && !take_slot(signals, slot.m_clock, pair))
        signals.internal_error(pair, "Too many clock/enable signals");

    // CLEAR_KIND must have a tie-off, because the clear is used here without a null test; the
    // synchronous signals below may be absent.
    CDB_IBR_SIGNAL const* const clear = get_signal(signals, node, CLEAR_KIND);
    if (!signals.named_signal_exists(clear)) {
        priority_override(clear, is_global(clear) ? GLOBAL_CLEAR_PRIORITY : CLEAR_KIND.m_priority);
        if (!take_slot(signals, slot.m_clear, clear))
            signals.internal_error(clear, "Too many asynchronous clear signals");
    }

    CDB_IBR_SIGNAL const* const synch_clear = get_signal(signals, node, SYNCH_CLEAR_KIND);
    if (synch_clear && !signals.named_signal_exists(synch_clear)) {
        if (signals.exists(slot.m_synch_clear))
            signals.internal_error(synch_clear, "Too many synchronous clear signals");
        signals.add_named_signal(slot.m_synch_clear, synch_clear);
    }

    // A synchronous clear without a load still makes a pair, so it takes two slots and is placed
    // twice. Both placements use the same clear line, which is_free_for allows for one net.
    CDB_IBR_SIGNAL const* const sldorclr = get_sldorclr_signal(signals, node);
    if (sldorclr && !signals.named_signal_exists(sldorclr)) {
        if (signals.exists(slot.m_sldorclr))
            signals.internal_error(sldorclr, "Too many sload/sclr signals");
        signals.add_named_signal(slot.m_sldorclr, sldorclr);
    }
    return true;
}

// True when a driven synchronous clear meets two non-global asynchronous clears and shares its
// driver id with neither. None of these tests depends on priorities, so further attempts could not
// change the answer.
bool U2B2_KD_LAB_LCB_SOLVER::check_for_deterministic_failures(CDB_IBR_SIGNALS const& signals) {
    SLOTS const& slot = slots();
    if (!signals.exists(slot.m_synch_clear) || !signals.exists(slot.m_clear[0]) ||
        !signals.exists(slot.m_clear[1]))
        return false;
    CDB_IBR_SIGNAL const* const synch_clear = signals.get(slot.m_synch_clear);
    CDB_IBR_SIGNAL const* const clear0 = signals.get(slot.m_clear[0]);
    CDB_IBR_SIGNAL const* const clear1 = signals.get(slot.m_clear[1]);
    if (is_global(clear0) || is_global(clear1))
        return false;
    if (synch_clear->m_id == clear0->m_id || synch_clear->m_id == clear1->m_id)
        return false;
    return is_driven(synch_clear);
}

// The signals are const, yet their priorities change while attempts run. That is how one attempt
// tells the next which signal to treat differently. Returns true on success and is fatal
// otherwise.
bool U2B2_KD_LAB_LCB_SOLVER::solve_kd_lcb(U2B2_CONFIG* config, CDB_IBR_SIGNALS const& signals,
                                          CDB_IBR_OCCUPANCY_MANAGER const& occupancy, CDB_IBR_BLOCK* block) {
    SLOTS const& slot = slots();
    MEM_VECTOR<CDB_IBR_SIGNAL const*> queued;
    for (CDB_IBR_SYMBOL const name : {slot.m_synch_clear, slot.m_sldorclr, slot.m_clear[0], slot.m_clear[1],
                                      slot.m_clock[0], slot.m_clock[1], slot.m_clock[2]})
        if (signals.exists(name))
            queued.push_back(signals.get(name));

    if (check_for_deterministic_failures(signals)) {
        signals.debug();
        U2B2_CDB_FATAL("There was a deterministic failure");
    }

    constexpr int ATTEMPT_LIMIT = 4096;
    for (int attempt = 0; attempt < ATTEMPT_LIMIT; ++attempt) {
        // A fresh copy for each attempt, so lines taken by a failed one are free again.
        CDB_IBR_OCCUPANCY_MANAGER trial = occupancy;
        // Built afresh each time, since the last failure raised a priority.
        U2B2_KD_LCB_QUEUE queue(CDB_IBR_SIGNAL_SORT_BY_PRIORITY(), queued);
        if (!solve_kd_lcb(trial, std::move(queue)))
            continue;
        // The block is written once the whole queue has been placed, so failed attempts leave no
        // routes in it. Without a configuration there are no atoms to bind.
        convert_to_block(trial, signals, block);
        if (config)
            bind_to_ale(config, trial, signals, block);
        if (cfg_is_on("u2b2_debug_msg", false)) {
            std::string const name =
                config ? fmt::format("{}.lcb.dot", config->m_settings->get_symbol(uid_key()).cname())
                       : std::string("lcb.dot");
            block->write_dot_file(name);
        }
        return true;
    }
    u2b2_cdb_msg_debug("Could not find solution for %s",
                       config ? config->m_settings->get_symbol(uid_key()).cname() : "");
    signals.debug();
    U2B2_CDB_FATAL("LCB solver could not find a legal solution");
}

// One greedy pass: a placed signal is not moved again. On failure the occupancy stays half filled,
// so the caller must drop it. The queue is taken by value because the pass empties it.
bool U2B2_KD_LAB_LCB_SOLVER::solve_kd_lcb(CDB_IBR_OCCUPANCY_MANAGER& occupancy, U2B2_KD_LCB_QUEUE queue) {
    PLACEMENT_PORTS const& port = placement_ports();
    while (!queue.empty()) {
        CDB_IBR_SIGNAL const* const signal = queue.top();
        queue.pop();
        bool placed = false;
        switch (signal->m_type) {
        case CDB_IBR_SIGNAL_CLOCK_WITH_ENABLE:
            for (int const n : CLOCK_OUTPUT_TRIALS) {
                placed = try_to_route_lab_clock(occupancy, signal, port.m_clock[n], port.m_side_global[0],
                                                port.m_side_global[1], port.m_side_local[0],
                                                port.m_side_local[1], port.m_enable_line[n]);
                if (placed)
                    break;
            }
            break;
        case CDB_IBR_SIGNAL_SYNC_LOAD_OR_CLEAR:
            placed = try_to_route_lab_sldorclr(occupancy, signal, port.m_sldorclr, port.m_synch_load_line,
                                               port.m_synch_clear_line);
            break;
        case CDB_IBR_SIGNAL_ASYNC_CLEAR:
            for (int const k : CLEAR_OUTPUT_TRIALS) {
                placed = try_to_route_lab_clear(occupancy, signal, port.m_clear[k], port.m_clear_global[k],
                                                port.m_clear_local[k]);
                if (placed)
                    break;
            }
            break;
        case CDB_IBR_SIGNAL_SYNC_CLEAR:
            placed = try_to_route_lab_sclear(occupancy, signal, port.m_synch_clear, port.m_synch_clear_line);
            break;
        default:
            U2B2_CDB_FATAL(fmt::format("Unknown signal '{}' {}", signal->m_name.cname(),
                                       cdb_ibr_get_debug_string(signal->m_type)));
        }
        if (!placed) {
            // The signal that did not fit gets twice its priority, so 8 becomes 32 after two
            // failures. The queue in hand is not reordered; the change counts when the next
            // attempt builds its own.
            priority_override(signal, signal->m_priority * 2u);
            return false;
        }
    }
    return true;
}

// Puts a clock and enable pair on one output. The clock uses side a or b, each holding one net, so
// the outputs together can carry two different clocks: clocks A, A and B fit, with A shared on
// side a and B on side b, while A, B and C do not.
bool U2B2_KD_LAB_LCB_SOLVER::try_to_route_lab_clock(CDB_IBR_OCCUPANCY_MANAGER& occupancy,
                                                    CDB_IBR_SIGNAL const* pair, CDB_IBR_SYMBOL sink,
                                                    CDB_IBR_SYMBOL global_a, CDB_IBR_SYMBOL global_b,
                                                    CDB_IBR_SYMBOL local_a, CDB_IBR_SYMBOL local_b,
                                                    CDB_IBR_SYMBOL enable) {
    CDB_IBR_SIGNAL const* const clk = pair->m_component0;
    CDB_IBR_SIGNAL const* const ena = pair->m_component1;
    U2B2_CDB_CHECK(clk != NULL);
    U2B2_CDB_CHECK(ena != NULL);
    if (occupancy.is_occupied(sink))
        return occupancy.is_equivalent(sink, pair);
    // Tested before a line is taken, so a refusal leaves the occupancy as it was. A tied-off
    // enable needs no line and cannot conflict.
    if (is_driven(ena) && !is_free_for(occupancy, enable, ena))
        return false;

    PLACEMENT_PORTS const& port = placement_ports();
    CDB_IBR_SYMBOL const line_a = is_global(clk) ? global_a : local_a;
    if (is_free_for(occupancy, port.m_internal_a, clk) && is_free_for(occupancy, line_a, clk)) {
        occupy_if_free(occupancy, line_a, clk);
        occupy_if_free(occupancy, port.m_internal_a, clk);
    } else {
        CDB_IBR_SYMBOL const line_b = is_global(clk) ? global_b : local_b;
        // Tested ahead of attempt, so line b is not taken for a clock that the internal port would
        // refuse.
        if (!is_free_for(occupancy, port.m_internal_b, clk))
            return false;
        if (!occupancy.attempt(line_b, clk))
            return false;
        occupancy.attempt(port.m_internal_b, clk);
    }
    if (is_driven(ena))
        occupy_if_free(occupancy, enable, ena);
    occupancy.occupy(sink, pair);
    return true;
}

bool U2B2_KD_LAB_LCB_SOLVER::try_to_route_lab_clear(CDB_IBR_OCCUPANCY_MANAGER& occupancy,
                                                    CDB_IBR_SIGNAL const* signal, CDB_IBR_SYMBOL sink,
                                                    CDB_IBR_SYMBOL global_line, CDB_IBR_SYMBOL local_line) {
    if (occupancy.is_occupied(sink))
        return occupancy.is_equivalent(sink, signal);
    // The output has one line for global and one for local clears. If the line is held by another
    // net the caller goes on to the next output, and nothing has been taken.
    CDB_IBR_SYMBOL const line = is_global(signal) ? global_line : local_line;
    if (!is_free_for(occupancy, line, signal))
        return false;
    occupy_if_free(occupancy, line, signal);
    occupancy.occupy(sink, signal);
    return true;
}

bool U2B2_KD_LAB_LCB_SOLVER::try_to_route_lab_sclear(CDB_IBR_OCCUPANCY_MANAGER& occupancy,
                                                     CDB_IBR_SIGNAL const* signal, CDB_IBR_SYMBOL sink,
                                                     CDB_IBR_SYMBOL line) {
    if (occupancy.is_occupied(sink))
        return occupancy.is_equivalent(sink, signal);
    U2B2_CDB_CHECK_MSG(!is_global(signal), "SCLR signal cannot be global");
    // The load or clear pair may have taken this line already with the same net; that passes,
    // whichever of the two is placed first.
    if (!is_free_for(occupancy, line, signal))
        return false;
    occupy_if_free(occupancy, line, signal);
    occupancy.occupy(sink, signal);
    return true;
}

bool U2B2_KD_LAB_LCB_SOLVER::try_to_route_lab_sldorclr(CDB_IBR_OCCUPANCY_MANAGER& occupancy,
                                                       CDB_IBR_SIGNAL const* pair, CDB_IBR_SYMBOL sink,
                                                       CDB_IBR_SYMBOL load_line, CDB_IBR_SYMBOL clear_line) {
    if (occupancy.is_occupied(sink))
        return occupancy.is_equivalent(sink, pair);
    if (CDB_IBR_SIGNAL const* const load = pair->m_component0) {
        U2B2_CDB_CHECK_MSG(!is_global(load), "SLOAD signal cannot be global");
        if (!is_free_for(occupancy, load_line, load))
            return false;
        // Stays taken if the clear line is refused below. Nothing is undone, as this signal has a
        // single output to try and the caller drops the failed attempt's occupancy.
        occupy_if_free(occupancy, load_line, load);
    }
    if (CDB_IBR_SIGNAL const* const clear = pair->m_component1) {
        U2B2_CDB_CHECK_MSG(!is_global(clear), "SCLR signal cannot be global");
        if (!is_free_for(occupancy, clear_line, clear))
            return false;
        occupy_if_free(occupancy, clear_line, clear);
    }
    occupancy.occupy(sink, pair);
    return true;
}

void U2B2_KD_LAB_LCB_SOLVER::write_dot_file(char const* name, CDB_IBR_GRAPH const* graph) const {
    graph->write_dot_file(name);
}

bool U2B2_KD_LAB_LCB_SOLVER::has_a2c_mapping(ATOM_NODE_ABSTRACTION const& node, ITERM_SYMBOL port) const {
    // Asks about index 0 of the port alone; an empty answer means no mapping.
    return !m_a2c->get_atom_mapping(U2B2_LOGICAL_PORT(node.get_id(), port, 0)).empty();
}
