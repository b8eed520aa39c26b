// The LAB's port maps: from the graph port that the solvers bound to an atom port, a walk over the routed
// block reaches the graph nodes that stand for block ports. Timing takes the first block port found, where
// it lies; the top level takes the block's own ports only.
#include "db/u2b2/config/u2b2_config.h"
#include "db/u2b2/framework/u2b2_port_map_db.h"
#include "db/u2b2/logic/u2b2_kd_lab_config_creator_module.h"
#include "db/u2b2/logic/u2b2_kd_lab_config_creator_module_shared.h"
#include "db/u2b2/netlist/u2b2_netlist.h"
#include "host/design/cdb_ibr_graph.h"
#include "host/design/dbcm_chip.h"
#include "host/design/dbcm_device.h"
#include "host/design/vsym_hpath.h"
#include "host/design/vsym_property_table.h"

#include <fmt/format.h>

#include <algorithm>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace {

// Writes the TIMING and TOP_LEVEL entries of a logic LAB's atom ports into the port map database.
// Both map methods start with start_map, which turns away configurations that get no map and
// gathers the block, path, device and netlist they work on. They then take the atoms in order,
// hand each term to an input or output callback, look up the graph ports bound to it and walk the
// routed graph from the first one. What the walk collects decides between a map entry and an
// unmap. The block must be solved beforehand, since an unbound port gives the walk nowhere to
// start.
enum class DIRECTION { FANIN, FANOUT };

// The walks keep pointers into what these return: a copy returned by value would die under them.
static_assert(std::is_reference_v<decltype(std::declval<CDB_IBR_GRAPH const&>().ibr_node_to_bcm_port(
                  std::declval<CDB_IBR_SYMBOL>()))>);
static_assert(
    std::is_reference_v<decltype(std::declval<CDB_IBR_BLOCK const&>().get_graph_ports_from_logical_port(
        std::declval<CDB_IBR_LOGICAL_PORT const&>()))>);

/// Depth first from `port` to the nodes with a block port (top-level ones only, with `top_level_only`),
/// handing each to `found`; the walk does not go past such a node. The graphs have no cycle along routed
/// edges; a walk that comes back to a port on its own way there would run in one, and is fatal. `way`
/// holds the ports between the start and `port`.
template <class FOUND>
void walk(CDB_IBR_BLOCK const* block, unsigned port, DIRECTION direction, bool top_level_only,
          FOUND const& found, std::vector<unsigned>& way) {
    // A graph node that stands for no block port carries this name in its record. The static keeps
    // the recursion from making the symbol again at each step.
    static BCM_SYMBOL const undefined("UNDEFINED");
    // The way holds just the ports on the current branch, so a port reached along two branches is
    // no cycle. With routes 1-2-4 and 1-3-4 the second visit to 4 sees a way of 1 and 3, passes
    // the check and reports 4 again.
    U2B2_CDB_CHECK_MSG(std::ranges::find(way, port) == way.end(),
                       "The in-block routing walk runs in a cycle");
    CDB_IBR_BCM_PORT const& bcm = block->graph()->ibr_node_to_bcm_port(block->get_port_name(port));
    // With top_level_only, an inner block port is treated as an ordinary node and the walk goes on
    // through it; without it, the same port ends the branch.
    if (bcm.m_port != undefined && (bcm.m_top_level || !top_level_only)) {
        found(bcm);
        return;
    }
    // Pushed after the stop test and popped once the branches are done, so the way is back to its
    // old contents when the call returns and sibling branches do not see one another.
    way.push_back(port);
    if (direction == DIRECTION::FANIN) {
        for (auto it = block->begin_fanin(port), end = block->end_fanin(port); it != end; ++it)
            walk(block, *it, direction, top_level_only, found, way);
    } else {
        for (auto it = block->begin_fanout(port), end = block->end_fanout(port); it != end; ++it)
            walk(block, *it, direction, top_level_only, found, way);
    }
    way.pop_back();
}

template <class FOUND>
void walk(CDB_IBR_BLOCK const* block, unsigned port, DIRECTION direction, bool top_level_only,
          FOUND const& found) {
    std::vector<unsigned> way;
    walk(block, port, direction, top_level_only, found, way);
}

/// The instance path that owns a block port: the LAB's own for a top-level port, else the sub-instance
/// that the port's path text names, one "/"-separated element at a time.
BCM_HPATH const* owner_path(BCM_HPATH const* lab, CDB_IBR_BCM_PORT const& port) {
    if (port.m_top_level)
        return lab;
    BCM_HPATH const* path = lab;
    std::string_view rest = port.m_path;
    while (!rest.empty()) {
        // For the path a/b the first round takes a and leaves b; the second finds no slash, takes
        // b whole and leaves nothing, which ends the loop. An empty path skips the loop and gives
        // the LAB itself.
        std::size_t const slash = rest.find('/');
        std::string_view const name = rest.substr(0, slash);
        path = path->get_element(BCM_SYMBOL(std::string(name)));
        U2B2_CDB_CHECK_MSG(path, "path");
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
    }
    return path;
}

/// What both maps need of one configuration.
struct LAB_MAP_CONTEXT {
    // Borrowed pointers that start_map sets together. They are left unset when it returns false,
    // so callers must leave at once in that case.
    CDB_IBR_BLOCK* m_block;
    BCM_HPATH const* m_path;
    DBCM_DEVICE const* m_device;
    U2B2_NETLIST::NETLIST* m_atoms;
};

/// Null for a configuration that gets no map: one without atoms, or no logic LAB.
bool start_map(U2B2_CONFIG const* config, DBCM_CHIP const* chip, LAB_MAP_CONTEXT& context) {
    // The atom test comes first, so the LAB test, which needs the netlist bridge, is not called
    // for an empty configuration.
    if (config->m_atom_ids.empty() || !tmp_is_this_a_logic_lab(config))
        return false;
    BCM_SYMBOL const uid(config->m_settings->get_symbol(lab_uid_key()));
    DBCM_INSTANCE const* const instance = chip->get_instance(uid);
    U2B2_CDB_CHECK(instance != NULL);
    context = {config->m_block, instance->get_path(), chip->get_device(),
               config->get_netlist_bridge()->get_atom_netlist()};
    return true;
}

/// Calls `input` for each input term and `output` for each output term of the atom, in its order.
template <class INPUT, class OUTPUT>
void for_each_term(U2B2_NETLIST::NODE& node, INPUT const& input, OUTPUT const& output) {
    // The iterators come through pointers: one dereference gives the iterator and two give the
    // term, so the loop must compare and advance *term. Advancing term itself would move the
    // pointer.
    for (U2B2_NETLIST::ITERM_ITERATOR_PTR term = node.iterm_begin(), end = node.iterm_end(); *term != *end;
         ++*term) {
        U2B2_NETLIST::ITERM_PTR const iterm = **term;
        if (iterm)
            input(*iterm);
    }
    for (U2B2_NETLIST::OTERM_ITERATOR_PTR term = node.oterm_begin(), end = node.oterm_end(); *term != *end;
         ++*term) {
        U2B2_NETLIST::OTERM_PTR const oterm = **term;
        if (oterm)
            output(*oterm);
    }
}

// The key is atom, port type and index together. The result refers to the block's own list, which
// is empty for a port that was not bound, and callers must test for that before taking its first
// entry.
std::vector<unsigned> const& bound_ports(CDB_IBR_BLOCK const* block, unsigned atom, VSYM type,
                                         unsigned index) {
    return block->get_graph_ports_from_logical_port(CDB_IBR_LOGICAL_PORT(atom, type, index));
}

} // namespace

void U2B2_KD_LAB_CONFIG_CREATOR_MODULE::find_top_level_outputs(CDB_IBR_BLOCK* block, unsigned int port,
                                                               std::vector<BCM_SYMBOL>& found) {
    walk(block, port, DIRECTION::FANOUT, true,
         [&](CDB_IBR_BCM_PORT const& bcm) { found.push_back(bcm.m_port); });
}

void U2B2_KD_LAB_CONFIG_CREATOR_MODULE::find_timing_output(CDB_IBR_BLOCK* block, unsigned int port,
                                                           std::vector<CDB_IBR_BCM_PORT const*>& found) {
    walk(block, port, DIRECTION::FANOUT, false, [&](CDB_IBR_BCM_PORT const& bcm) { found.push_back(&bcm); });
}

void U2B2_KD_LAB_CONFIG_CREATOR_MODULE::find_top_level_inputs(CDB_IBR_BLOCK* block, unsigned int port,
                                                              std::vector<CDB_IBR_BCM_PORT const*>& found) {
    walk(block, port, DIRECTION::FANIN, true, [&](CDB_IBR_BCM_PORT const& bcm) { found.push_back(&bcm); });
}

void U2B2_KD_LAB_CONFIG_CREATOR_MODULE::find_timing_input(CDB_IBR_BLOCK* block, unsigned int port,
                                                          std::vector<CDB_IBR_BCM_PORT const*>& found) {
    walk(block, port, DIRECTION::FANIN, false, [&](CDB_IBR_BCM_PORT const& bcm) { found.push_back(&bcm); });
}

// Works in two passes: the terms of each atom, then the register port of each flip-flop, which is
// no term and so is not met in the first pass. A term that ends without a block port gets
// timing_unmap, while a register in that case gets no entry.
void U2B2_KD_LAB_CONFIG_CREATOR_MODULE::port_map_timing(U2B2_PORT_MAP_DB* db, U2B2_CONFIG const* config,
                                                        DBCM_CHIP const* chip) {
    static VSYM const ff_clk = U2B2_NETLIST::iterm_type_symbol(DB_IPORT_CLK);
    static ATOM_TYPE_SYMBOL const korbanel_ff("KORBANEL_FF");
    LAB_MAP_CONTEXT lab;
    if (!start_map(config, chip, lab))
        return;
    // One vector serves the whole call. It must be cleared before each walk, because the walks
    // append and map_first takes the front, and map_first must not be called while it is empty.
    std::vector<CDB_IBR_BCM_PORT const*> found;
    auto const map_first = [&](U2B2_LOGICAL_PORT const& port) {
        CDB_IBR_BCM_PORT const& bcm = *found.front();
        db->map(port, lab.m_device->get_port_id(owner_path(lab.m_path, bcm), bcm.m_port), TIMING);
    };
    for (unsigned const atom : config->m_atom_ids) {
        U2B2_NETLIST::NODE_PTR const node = lab.m_atoms->get_node(atom);
        U2B2_CDB_CHECK_MSG(node, "!atom_node.is_null()");
        for_each_term(
            *node,
            [&](U2B2_NETLIST::ITERM const& term) {
                U2B2_LOGICAL_PORT const port(atom, term.get_type(), term.get_index());
                if (!term.get_source()) {
                    db->timing_unmap(port);
                    return;
                }
                std::vector<unsigned> const& graph_ports =
                    bound_ports(lab.m_block, atom, term.get_type(), term.get_index());
                if (graph_ports.empty()) {
                    u2b2_cdb_msg_debug("Atom %d Port %s has no IBR entry", atom, term.get_type().cname());
                    db->timing_unmap(port);
                    return;
                }
                // An input is walked from a single graph port, so several bindings would leave the
                // choice open. The messages come before the fatal call so that the nodes are on
                // record.
                if (graph_ports.size() > 1) {
                    for (std::size_t i = 0; i < graph_ports.size(); ++i)
                        u2b2_cdb_msg_debug("Mapping %d Atom %d Port %s mapped to IBR node %s",
                                           static_cast<int>(i), atom, term.get_type().cname(),
                                           lab.m_block->get_port_name(graph_ports[i]).cname());
                    U2B2_CDB_FATAL(fmt::format("Atom {} has {} port maps", atom, graph_ports.size()));
                }
                unsigned const graph_port = graph_ports.front();
                found.clear();
                // A flagged graph port looks for the LAB's own ports first. If that walk finds
                // none, found is still empty and the search falls back to the first block port of
                // either level.
                if (lab.m_block->graph()->get_port(graph_port).is_using_top_level_port_as_timing_port())
                    find_top_level_inputs(lab.m_block, graph_port, found);
                if (found.empty())
                    find_timing_input(lab.m_block, graph_port, found);
                if (found.empty()) {
                    u2b2_cdb_msg_debug("Atom %d Port %s has no IBR entry", atom, term.get_type().cname());
                    db->timing_unmap(port);
                    return;
                }
                map_first(port);
            },
            [&](U2B2_NETLIST::OTERM const& term) {
                U2B2_LOGICAL_PORT const port(atom, term.get_type(), term.get_index());
                std::vector<unsigned> const& graph_ports =
                    bound_ports(lab.m_block, atom, term.get_type(), term.get_index());
                // Cleared even when there is nothing to walk from: the test below would otherwise
                // map this output to the block port of the term before it.
                found.clear();
                if (!graph_ports.empty())
                    find_timing_output(lab.m_block, graph_ports.front(), found);
                if (found.empty())
                    db->timing_unmap(port);
                else
                    map_first(port);
            });
    }

    // Each register is timed at its clock's block port.
    for (unsigned const atom : config->m_atom_ids) {
        U2B2_NETLIST::NODE_PTR const node = lab.m_atoms->get_node(atom);
        U2B2_CDB_CHECK_MSG(node, "!atom_node.is_null()");
        if (ATOM_TYPE_SYMBOL(node->get_type()) != korbanel_ff)
            continue;
        U2B2_LOGICAL_PORT const reg = U2B2_LOGICAL_PORT_FACTORY::create_register_port(atom, "", 0);
        U2B2_NETLIST::ITERM_PTR const clock = node->get_iterm_by_type(ITERM_SYMBOL(ff_clk), 0);
        if (!clock || !clock->get_source())
            continue;
        U2B2_CDB_CHECK_MSG(clock->get_type() == ff_clk, "type == ff_clk");
        U2B2_CDB_CHECK_MSG(clock->get_index() == 0, "index == 0");
        std::vector<unsigned> const& graph_ports = bound_ports(lab.m_block, atom, ff_clk, 0);
        if (graph_ports.empty())
            continue;
        found.clear();
        // Asks for a block port of either level at once, without the top-level preference that the
        // clock term's own mapping follows, so register and clock term can end at different block
        // ports.
        find_timing_input(lab.m_block, graph_ports.front(), found);
        if (!found.empty())
            map_first(reg);
    }
}

// Differs from the timing map in what it leaves alone: a driven input or an output without a bound
// graph port keeps whatever entry the database has, while one that is bound but reaches no LAB
// port is unmapped.
void U2B2_KD_LAB_CONFIG_CREATOR_MODULE::port_map_top_level(U2B2_PORT_MAP_DB* db, U2B2_CONFIG const* config,
                                                           DBCM_CHIP const* chip) {
    LAB_MAP_CONTEXT lab;
    if (!start_map(config, chip, lab))
        return;
    std::vector<CDB_IBR_BCM_PORT const*> inputs;
    std::vector<BCM_SYMBOL> outputs;
    for (unsigned const atom : config->m_atom_ids) {
        U2B2_NETLIST::NODE_PTR const node = lab.m_atoms->get_node(atom);
        U2B2_CDB_CHECK_MSG(node, "!atom_node.is_null()");
        for_each_term(
            *node,
            [&](U2B2_NETLIST::ITERM const& term) {
                U2B2_LOGICAL_PORT const port(atom, term.get_type(), term.get_index());
                if (!term.get_source()) {
                    db->unmap(port);
                    return;
                }
                std::vector<unsigned> const& graph_ports =
                    bound_ports(lab.m_block, atom, term.get_type(), term.get_index());
                if (graph_ports.empty())
                    return;
                inputs.clear();
                find_top_level_inputs(lab.m_block, graph_ports.front(), inputs);
                if (inputs.empty()) {
                    db->unmap(port);
                    return;
                }
                // An input may reach several lines (a load beside a clear reaches both): the first one found
                // is the one it takes.
                U2B2_CDB_CHECK_MSG(inputs.front()->m_top_level, "ports[0]->m_top_level");
                db->map(port, lab.m_device->get_port_id(lab.m_path, inputs.front()->m_port), TOP_LEVEL);
            },
            [&](U2B2_NETLIST::OTERM const& term) {
                U2B2_LOGICAL_PORT const port(atom, term.get_type(), term.get_index());
                std::vector<unsigned> const& graph_ports =
                    bound_ports(lab.m_block, atom, term.get_type(), term.get_index());
                if (graph_ports.empty())
                    return;
                outputs.clear();
                find_top_level_outputs(lab.m_block, graph_ports.front(), outputs);
                if (outputs.empty()) {
                    db->unmap(port);
                    return;
                }
                // The count is of finds and not of different ports: an output that reaches one LAB
                // port along two branches gives 2 and stops here as well. Inputs are treated
                // otherwise and take their first find.
                if (outputs.size() > 1)
                    U2B2_CDB_FATAL(fmt::format("There were {} mappings for oterm {} on atom {}",
                                               outputs.size(), term.get_type().cname(), atom));
                db->map(port, lab.m_device->get_port_id(lab.m_path, outputs.front()), TOP_LEVEL);
            });
    }
}
