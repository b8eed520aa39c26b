// The names of in-block routing: blocks, graph ports and signals, all in the namespace "CDB_IBR"; and the
// control signals that the LAB control-block solver places, with the set that numbers them and the
// occupancy map that records which signal holds which graph port during one attempt.
//
// Two signals are one control signal when their kind, driver and flags agree, components included; the
// set keeps one of each and hands out the stored one. Two stored signals with the same id are one net, so
// they may share a port. Everything here is used from one thread at a time.
#pragma once

#include "h/vsym_typed_sys.h"
#include "host/core/host_api.h"
#include "host/core/mem_containers.h"
#include "host/core/msg.h"
#include "host/names/cdb_ibr_signal_type_enum.h"

#include <cstdarg>
#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

VSYM_TYPED_KIND(CDB_IBR_SYMBOL, "CDB_IBR")

using CDB_IBR_SYMBOL_LIST = std::vector<CDB_IBR_SYMBOL>;

class CDB_IBR_GRAPH;

/// Owns a signal that no set holds yet.
template <class T>
using MEM_AUTO_PTR = std::unique_ptr<T>;

namespace cdb_ibr_detail {

/// One line of the mapping library's debug log.
inline void debug_line(char const* format, ...) HOST_PRINTF(1, 2);
inline void debug_line(char const* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    msg_local_vdebug("U2B2_CDB", MSG_D_NORMAL, format, arguments);
    va_end(arguments);
}

[[noreturn]] inline void fatal(std::string const& text, int line) {
    MSG_INTERNAL_ERROR::report(text, "U2B2_CDB", "h/cdb_ibr_netlist_sys.h", line);
}

inline char const* text_of(VSYM symbol) {
    return symbol.is_null() ? "" : symbol.cname();
}

} // namespace cdb_ibr_detail

/// One control signal of a LAB.
class CDB_IBR_SIGNAL : public MEM_TRACKED<CDB_IBR_SIGNAL> {
public:
    static constexpr unsigned ILLEGAL = 0xFFFFFFFF;

    enum FLAGS : unsigned { DISCONNECTED = 0x1, GLOBAL = 0x4, INVERTED = 0x8 };

    CDB_IBR_SIGNAL() = default;
    CDB_IBR_SIGNAL(CDB_IBR_SYMBOL name, CDB_IBR_SIGNAL_TYPE_ENUM type, unsigned driver_atom,
                   VSYM driver_output_type, unsigned driver_output_index, unsigned flags)
        : m_name(name), m_type(type), m_driver_atom(driver_atom), m_driver_output_type(driver_output_type),
          m_driver_output_index(driver_output_index), m_flags(flags) {}
    CDB_IBR_SIGNAL(CDB_IBR_SIGNAL const&) = default;
    CDB_IBR_SIGNAL& operator=(CDB_IBR_SIGNAL const&) = default;
    ~CDB_IBR_SIGNAL() {
        m_name = CDB_IBR_SYMBOL();
        m_driver_output_type = VSYM();
        m_type = CDB_IBR_SIGNAL_TYPE_ENUM(-1);
        m_driver_atom = 0;
        m_driver_output_index = 0;
        m_id = ILLEGAL;
        m_priority = 0;
    }

    /// Equal kind, driver and flags, components included; name, id and priority take no part.
    static bool components_are_equal(CDB_IBR_SIGNAL const* a, CDB_IBR_SIGNAL const* b) {
        if (a == b)
            return true;
        if (!a || !b)
            return false;
        return a->m_type == b->m_type && a->m_driver_atom == b->m_driver_atom &&
               a->m_driver_output_type == b->m_driver_output_type &&
               a->m_driver_output_index == b->m_driver_output_index && a->m_flags == b->m_flags &&
               components_are_equal(a->m_component0, b->m_component0) &&
               components_are_equal(a->m_component1, b->m_component1);
    }

    /// The strict order that agrees with components_are_equal; null comes first.
    static bool compare_components(CDB_IBR_SIGNAL const* a, CDB_IBR_SIGNAL const* b) {
        if (!a)
            return b != nullptr;
        if (!b || a == b)
            return false;
        if (a->m_type != b->m_type)
            return static_cast<std::int32_t>(a->m_type) < static_cast<std::int32_t>(b->m_type);
        if (a->m_driver_atom != b->m_driver_atom)
            return a->m_driver_atom < b->m_driver_atom;
        if (a->m_driver_output_type != b->m_driver_output_type)
            return a->m_driver_output_type.get_handle() < b->m_driver_output_type.get_handle();
        if (a->m_driver_output_index != b->m_driver_output_index)
            return a->m_driver_output_index < b->m_driver_output_index;
        if (a->m_flags != b->m_flags)
            return a->m_flags < b->m_flags;
        if (!components_are_equal(a->m_component0, b->m_component0))
            return compare_components(a->m_component0, b->m_component0);
        return compare_components(a->m_component1, b->m_component1);
    }

    /// "(id/type/"name"/atom:output:index/0xFLAGS", then " 0:" and " 1:" with the components, then ")".
    std::string debug_string() const {
        char buffer[512];
        std::snprintf(buffer, sizeof buffer, "(%u/%s/\"%s\"/%u:%s:%u/0x%X", m_id,
                      cdb_ibr_get_debug_string(m_type), cdb_ibr_detail::text_of(m_name), m_driver_atom,
                      cdb_ibr_detail::text_of(m_driver_output_type), m_driver_output_index, m_flags);
        std::string text = buffer;
        if (m_component0)
            text += " 0:" + m_component0->debug_string();
        if (m_component1)
            text += " 1:" + m_component1->debug_string();
        return text + ")";
    }

    CDB_IBR_SYMBOL m_name;
    CDB_IBR_SIGNAL_TYPE_ENUM m_type = CDB_IBR_SIGNAL_TYPE_ENUM(0);
    unsigned m_driver_atom = 0;
    /// In "OTERM", or "DISCONNECTED" in "CDB_IBR" when nothing drives the signal.
    VSYM m_driver_output_type;
    unsigned m_driver_output_index = 0;
    unsigned m_id = ILLEGAL;
    /// Takes no part in equality or order, so the solver raises it in place on stored signals.
    mutable unsigned m_priority = 1;
    CDB_IBR_SIGNAL const* m_component0 = nullptr;
    CDB_IBR_SIGNAL const* m_component1 = nullptr;
    unsigned m_flags = 0;
};

/// The order of the control-block solver's max-heap: higher priority first, then later in component order.
struct CDB_IBR_SIGNAL_SORT_BY_PRIORITY {
    bool operator()(CDB_IBR_SIGNAL const* a, CDB_IBR_SIGNAL const* b) const {
        if (a->m_priority != b->m_priority)
            return a->m_priority < b->m_priority;
        return CDB_IBR_SIGNAL::compare_components(a, b);
    }
};

struct CDB_IBR_SIGNAL_LESS {
    using is_transparent = void;
    bool operator()(CDB_IBR_SIGNAL const* a, CDB_IBR_SIGNAL const* b) const {
        return CDB_IBR_SIGNAL::compare_components(a, b);
    }
};

/// The control signals of one LAB, each stored once and numbered, with the slots ("clk[0]", ...) that the
/// solver names. Stored signals keep their addresses for the set's life.
class CDB_IBR_SIGNALS {
public:
    CDB_IBR_SIGNALS() = default;
    CDB_IBR_SIGNALS(CDB_IBR_SIGNALS const&) = delete;
    CDB_IBR_SIGNALS& operator=(CDB_IBR_SIGNALS const&) = delete;

    /// The stored signal equal to `signal`, stored now as a copy when new; its id is set. An equal signal
    /// stored before keeps its name and priority.
    CDB_IBR_SIGNAL* add(MEM_AUTO_PTR<CDB_IBR_SIGNAL> const& signal) {
        if (CDB_IBR_SIGNAL* const stored = get(signal.get()))
            return stored;
        CDB_IBR_SIGNAL* const stored = &m_storage.emplace_back(*signal);
        stored->m_id = new_id(*stored);
        m_signals.insert(stored);
        m_ids.emplace(stored, stored->m_id);
        m_by_id.resize(std::max<std::size_t>(m_by_id.size(), stored->m_id + 1), nullptr);
        if (!m_by_id[stored->m_id])
            m_by_id[stored->m_id] = stored;
        return stored;
    }
    /// The stored signal equal to `signal`, or null.
    CDB_IBR_SIGNAL* get(CDB_IBR_SIGNAL const* signal) const {
        auto const found = m_signals.find(signal);
        return found == m_signals.end() ? nullptr : *found;
    }
    /// The first signal stored with that id, or null.
    CDB_IBR_SIGNAL* get(unsigned id) const { return id < m_by_id.size() ? m_by_id[id] : nullptr; }
    /// The id of the stored equal signal, or ILLEGAL.
    unsigned resolve(CDB_IBR_SIGNAL const* signal) const {
        auto const found = m_ids.find(signal);
        return found == m_ids.end() ? CDB_IBR_SIGNAL::ILLEGAL : found->second;
    }
    bool exists(CDB_IBR_SIGNAL const* signal) const { return get(signal) != nullptr; }

    /// Names a stored signal by a slot; a slot keeps the first signal given to it.
    void add_named_signal(CDB_IBR_SYMBOL slot, CDB_IBR_SIGNAL const* signal) {
        m_named.emplace(slot, signal);
    }
    bool exists(CDB_IBR_SYMBOL slot) const { return m_named.count(slot) != 0; }
    /// The signal of a slot, or null.
    CDB_IBR_SIGNAL const* get(CDB_IBR_SYMBOL slot) const {
        auto const found = m_named.find(slot);
        return found == m_named.end() ? nullptr : found->second;
    }
    /// Whether some slot names a signal equal to `signal`.
    bool named_signal_exists(CDB_IBR_SIGNAL const* signal) const {
        for (auto const& [slot, named] : m_named)
            if (CDB_IBR_SIGNAL::components_are_equal(named, signal))
                return true;
        return false;
    }

    /// A broken rule about `signal`: a fatal internal error that prints it.
    [[noreturn]] void internal_error(CDB_IBR_SIGNAL const* signal, char const* text) const {
        cdb_ibr_detail::fatal(
            std::string(text) + " " + (signal ? signal->debug_string() : std::string("(null)")), __LINE__);
    }

    /// The three collections, each under its heading.
    void debug() const {
        char const* const rule = "=========================";
        cdb_ibr_detail::debug_line("Signals set (%u signals):", static_cast<unsigned>(m_signals.size()));
        cdb_ibr_detail::debug_line("%s", rule);
        for (CDB_IBR_SIGNAL const* signal : m_signals)
            cdb_ibr_detail::debug_line("\t%s", signal->debug_string().c_str());
        cdb_ibr_detail::debug_line("Signal ID map (%u signals):", static_cast<unsigned>(m_ids.size()));
        cdb_ibr_detail::debug_line("%s", rule);
        for (auto const& [signal, id] : m_ids)
            cdb_ibr_detail::debug_line("\t%u: %s", id, signal->debug_string().c_str());
        cdb_ibr_detail::debug_line("Signals map (%u signals):", static_cast<unsigned>(m_named.size()));
        cdb_ibr_detail::debug_line("%s", rule);
        for (auto const& [slot, signal] : m_named)
            cdb_ibr_detail::debug_line("\t%s: %s", cdb_ibr_detail::text_of(slot),
                                       signal->debug_string().c_str());
    }

private:
    /// Driven single signals from one output term with the same flags are one net; pairs and disconnected
    /// signals are nets of their own.
    unsigned new_id(CDB_IBR_SIGNAL const& signal) {
        bool const shares = !(signal.m_flags & CDB_IBR_SIGNAL::DISCONNECTED) && !signal.m_component0 &&
                            !signal.m_component1 && signal.m_type != CDB_IBR_SIGNAL_CLOCK_WITH_ENABLE &&
                            signal.m_type != CDB_IBR_SIGNAL_SYNC_LOAD_OR_CLEAR;
        if (!shares)
            return m_next_id++;
        auto const key = std::make_tuple(signal.m_driver_atom, signal.m_driver_output_type.get_handle(),
                                         signal.m_driver_output_index, signal.m_flags);
        auto const [at, added] = m_net_ids.emplace(key, m_next_id);
        if (added)
            ++m_next_id;
        return at->second;
    }

    MEM_DEQUE<CDB_IBR_SIGNAL> m_storage;
    MEM_SET<CDB_IBR_SIGNAL*, CDB_IBR_SIGNAL_LESS> m_signals;
    MEM_MAP<CDB_IBR_SIGNAL const*, unsigned, CDB_IBR_SIGNAL_LESS> m_ids;
    MEM_MAP<CDB_IBR_SYMBOL, CDB_IBR_SIGNAL const*> m_named;
    MEM_MAP<std::tuple<unsigned, std::uint32_t, unsigned, unsigned>, unsigned> m_net_ids;
    MEM_VECTOR<CDB_IBR_SIGNAL*> m_by_id;
    unsigned m_next_id = 0;
};

/// Which signal holds which port of one LAB's graph during one attempt; copied for every attempt.
class HOST_EXPORT CDB_IBR_OCCUPANCY_MANAGER {
public:
    explicit CDB_IBR_OCCUPANCY_MANAGER(CDB_IBR_GRAPH const* graph) : m_graph(graph) {}

    bool is_occupied(CDB_IBR_SYMBOL port) const { return m_map.count(port_id(port)) != 0; }
    /// Whether the port is held by the signal's net.
    bool is_equivalent(CDB_IBR_SYMBOL port, CDB_IBR_SIGNAL const* signal) const {
        auto const found = m_map.find(port_id(port));
        return found != m_map.end() && found->second == signal->m_id;
    }
    /// Gives a free port to the signal; an occupied one is fatal.
    void occupy(CDB_IBR_SYMBOL port, CDB_IBR_SIGNAL const* signal) {
        if (is_occupied(port))
            cdb_ibr_detail::fatal("is_vacant(name)", __LINE__);
        m_map.emplace(port_id(port), signal->m_id);
    }
    /// Occupies a free port and answers true, or answers whether the signal's net already holds it.
    bool attempt(CDB_IBR_SYMBOL port, CDB_IBR_SIGNAL const* signal) {
        if (!is_occupied(port)) {
            occupy(port, signal);
            return true;
        }
        return is_equivalent(port, signal);
    }
    void debug() const {
        cdb_ibr_detail::debug_line("Occupancy map:");
        cdb_ibr_detail::debug_line("==============");
        for (auto const& [port, id] : m_map)
            cdb_ibr_detail::debug_line("\t%s -> %u", port_name(port).cname(), id);
    }

    CDB_IBR_GRAPH const* get_graph() const { return m_graph; }
    /// Graph port id to signal id; a free port has no entry.
    MEM_MAP<unsigned, unsigned> const& get_map() const { return m_map; }

private:
    // The graph's own lookups, in the mapping library, so that this header needs no graph.
    unsigned port_id(CDB_IBR_SYMBOL port) const;
    CDB_IBR_SYMBOL port_name(unsigned id) const;

    CDB_IBR_GRAPH const* m_graph;
    MEM_MAP<unsigned, unsigned> m_map;
};
