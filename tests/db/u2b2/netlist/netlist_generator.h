// A random atom netlist with its routing, and the generator's own account of it: every connection in the
// order it was made, every tie, and the routing id given to each atom term. Tests compare what the views
// answer with this account, never with the compiler database's own lists.
#pragma once

#include "host/design/cdb_chip_db_entry.h"
#include "host/design/cdb_re_netlist.h"

#include <map>
#include <random>
#include <tuple>
#include <vector>

/// One input or output term, as the generator names it.
struct GEN_TERM {
    unsigned m_atom;
    int m_type;
    unsigned m_index;
    auto operator<=>(GEN_TERM const&) const = default;
};

struct GEN_INPUT {
    GEN_TERM m_term;
    bool m_connected = false;
    bool m_has_source = false;
    GEN_TERM m_source{};
    bool m_inverted = false;
    int m_global_code = 0;
    unsigned m_routing_id = 0xFFFFFFFF;
};

struct GEN_OUTPUT {
    GEN_TERM m_term;
    /// The fed inputs in the order in which they were connected.
    std::vector<GEN_TERM> m_fanout;
    unsigned m_routing_id = 0xFFFFFFFF;
};

struct GENERATED_NETLIST {
    CDB_CHIP_DB_ENTRY chip;
    std::vector<CDB_ATOM_TYPE> atom_types;
    /// By term, in the generator's own order.
    std::map<GEN_TERM, GEN_INPUT> inputs;
    std::map<GEN_TERM, GEN_OUTPUT> outputs;
    /// Per atom, its input slots in order; a slot without a term is marked by type 0.
    std::vector<std::vector<GEN_TERM>> input_slots;
    std::vector<std::vector<GEN_TERM>> output_slots;
    /// Routing ids that no atom term uses.
    std::vector<unsigned> free_routing_ids;
};

inline constexpr DB_INPUT_PORT_TYPE GEN_INPUT_TYPES[] = {DB_IPORT_DATAA, DB_IPORT_DATAB, DB_IPORT_DATAC,
                                                         DB_IPORT_CLK,   DB_IPORT_ENA,   DB_IPORT_SCLR};
inline constexpr DB_OUTPUT_PORT_TYPE GEN_OUTPUT_TYPES[] = {DB_OPORT_COMBOUT, DB_OPORT_REGOUT, DB_OPORT_COUT};

/// `atoms` atoms of two types, with up to six input slots and two outputs each, connected, tied, inverted
/// and routed at random from `seed`.
inline void generate_netlist(GENERATED_NETLIST& out, unsigned atoms, unsigned seed) {
    std::mt19937 random(seed);
    auto* const netlist = new CDB_ATOM_NETLIST;
    out.chip.set_atom_netlist(netlist);
    auto* const routing = new CDB_RE_NETLIST(netlist);
    out.chip.set_re_netlist(routing);

    std::vector<CDB_ATOM_NODE*> nodes;
    for (unsigned id = 0; id < atoms; ++id) {
        CDB_ATOM_TYPE const type = random() % 2 ? CDB_KORBANEL_LCELL_COMB : CDB_KORBANEL_FF;
        nodes.push_back(netlist->create_node(type, "atom" + std::to_string(id)));
        out.atom_types.push_back(type);
        out.input_slots.emplace_back();
        out.output_slots.emplace_back();
        for (unsigned o = 0; o < 1 + random() % 2; ++o) {
            GEN_TERM const term{id, GEN_OUTPUT_TYPES[o], static_cast<unsigned>(random() % 2)};
            netlist->create_output_term(nodes[id], static_cast<DB_OUTPUT_PORT_TYPE>(term.m_type),
                                        term.m_index);
            out.outputs[term].m_term = term;
            out.output_slots[id].push_back(term);
        }
        for (DB_INPUT_PORT_TYPE const type : GEN_INPUT_TYPES) {
            unsigned const roll = random() % 10;
            if (roll < 2)
                continue;
            if (roll == 2) {
                netlist->add_empty_input_slot(nodes[id]);
                out.input_slots[id].push_back({id, 0, 0});
                continue;
            }
            GEN_TERM const term{id, type, 0};
            netlist->create_input_term(nodes[id], type, 0);
            out.inputs[term].m_term = term;
            out.input_slots[id].push_back(term);
        }
    }

    // Connections: each input is driven by a random output of a lower or equal atom, tied, or left open.
    for (auto& [term, input] : out.inputs) {
        CDB_ATOM_ITERM* const sink =
            nodes[term.m_atom]->get_input_term_by_type(static_cast<DB_INPUT_PORT_TYPE>(term.m_type), 0);
        unsigned const roll = random() % 10;
        if (roll < 6) {
            unsigned const from = random() % atoms;
            auto const& candidates = out.output_slots[from];
            GEN_TERM const source = candidates[random() % candidates.size()];
            nodes[from]
                ->get_output_term_by_type(static_cast<DB_OUTPUT_PORT_TYPE>(source.m_type), source.m_index)
                ->insert_fanout(sink);
            input.m_connected = input.m_has_source = true;
            input.m_source = source;
            out.outputs[source].m_fanout.push_back(term);
        } else if (roll < 8) {
            bool const ground = roll == 7;
            sink->tie(ground ? CDB_TIE_GND : CDB_TIE_VCC);
            input.m_connected = true;
            input.m_inverted = ground;
        }
        if (random() % 4 == 0) {
            input.m_inverted = !input.m_inverted;
            sink->set_inverted(input.m_inverted);
        }
        input.m_global_code = static_cast<int>(random() % 32) - 16;
        sink->set_global_routing_code(input.m_global_code);
    }

    // Routing: every connected input and every output gets a routing node of its own, ids ascending by
    // a stride so that the free ids between them belong to routing nodes that carry no atom term.
    unsigned next_id = 0x40000000;
    auto free_node = [&] {
        routing->create_node(CDB_RE_NODE::WIRE, next_id, DEV_ELEMENT_LAB_LINE);
        out.free_routing_ids.push_back(next_id++);
    };
    for (auto& [term, input] : out.inputs) {
        if (!input.m_connected)
            continue;
        CDB_RE_NODE* const node = routing->create_node(CDB_RE_NODE::WIRE, next_id, DEV_ELEMENT_LAB_LINE);
        CDB_RE_NETLIST::attach(
            nodes[term.m_atom]->get_input_term_by_type(static_cast<DB_INPUT_PORT_TYPE>(term.m_type), 0),
            routing->create_input_term(node, static_cast<DB_INPUT_PORT_TYPE>(term.m_type), 0));
        input.m_routing_id = next_id++;
        if (random() % 3 == 0)
            free_node();
    }
    for (auto& [term, output] : out.outputs) {
        CDB_RE_NODE* const node = routing->create_node(CDB_RE_NODE::WIRE, next_id, DEV_ELEMENT_LAB_LINE);
        CDB_RE_NETLIST::attach(
            nodes[term.m_atom]->get_output_term_by_type(static_cast<DB_OUTPUT_PORT_TYPE>(term.m_type),
                                                        term.m_index),
            routing->create_output_term(node, static_cast<DB_OUTPUT_PORT_TYPE>(term.m_type)));
        output.m_routing_id = next_id++;
    }
    free_node();
}
