// The LAB's port maps on the sample device: a LAB is populated through the creator's whole road, and every
// atom port's top-level map must name the block port that the routed graph leads it to. The trace here
// follows the graph's own edge lists, keeping the edges that the block reports as routed, so it shares
// nothing with the walks under test.
#include "db/u2b2/config/u2b2_cfg_db.h"
#include "db/u2b2/framework/u2b2_config_creator_module.h"
#include "db/u2b2/framework/u2b2_port_map_db.h"
#include "db/u2b2/logic/u2b2_kd_lab_config_creator_module.h"
#include "ddb/dev/model/dev_device.h"
#include "host/design/cdb_chip_db_entry.h"
#include "host/design/cdb_ibr_graph_builder.h"
#include "host/design/dbcm_chip.h"
#include "host/design/dbcm_device_builder.h"
#include "host/design/dmgr_utility.h"
#include "sample/devices/korbanel_lab_graph.h"
#include "sample/devices/korbanel_sample_device.h"
#include "tests/db/u2b2/logic/lcb_control_sets.h"
#include "tests/support/debug_log.h"
#include "tests/support/fatal.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

/// One LAB of the sample device on the creator's whole road, with its own atoms, store and maps.
class LAB_ROAD {
public:
    // Builds bottom up: the device is made current and the LAB graph registered before the creator
    // exists, and lab() comes last because it uses the model, the creator and the store. The store
    // is there already, made by its member initializer before this body runs.
    LAB_ROAD() {
        KORBANEL_SAMPLE_DEVICE sample = korbanel_build_sample_device({});
        // The model moves into a member because DBCM_CHIP and the mapping calls work through a
        // plain pointer to it for as long as the road lives.
        m_model = std::move(sample.m_block_model);
        DMGR_UTILITY::set_current_device(sample.m_device.release());
        korbanel_register_lab_graph();
        // The destructor leaves this instance standing, so a later LAB_ROAD in the same process
        // finds it and must not create a second one.
        if (!A2C_INTERFACE::get_instance())
            A2C_INTERFACE::create_instance();
        U2B2_CFG_DB_MANAGER::get_or_create_instance();
        m_atoms = new CDB_ATOM_NETLIST;
        m_chip.set_atom_netlist(m_atoms);
        m_parameters = std::make_unique<CGA_INTERFACE>(m_atoms);
        cga_set_current_interface(m_parameters.get());
        m_bcm_chip = std::make_unique<DBCM_CHIP>(m_model.get(), 0);
        m_creator = std::make_unique<U2B2_KD_LAB_CONFIG_CREATOR_MODULE>();
        m_config = lab();
    }
    // The creator and the store go while the configuration manager still stands. Left to the
    // members' own destruction they would go after this body, when the manager is already
    // destroyed. The reset also ends the configurations before the bridge and the abstraction that
    // they point to.
    ~LAB_ROAD() {
        m_creator.reset();
        m_store.reset();
        cga_set_current_interface(nullptr);
        U2B2_CFG_DB_MANAGER::destroy_instance();
        DMGR_UTILITY::set_current_device(nullptr);
    }

    // The constructor sets process-wide state and the destructor takes it down, so two objects
    // must not share one setup.
    LAB_ROAD(LAB_ROAD const&) = delete;
    LAB_ROAD& operator=(LAB_ROAD const&) = delete;

    /// The configuration of the LAB at (1, 1).
    U2B2_CONFIG* lab() {
        // The name ties the road to one tile; place() writes the same (1, 1) into each atom's
        // location, so the two must change together.
        DBCM_INTENT_INSTANCE const* const intent =
            m_model->get_intent_instance_by_name(BCM_SYMBOL("lab_x1_y1"));
        m_creator->create_configs(intent, m_store.get());
        // The configuration stays in m_store; callers get a plain pointer that ends with the
        // store.
        return m_store->get_config(intent->get_path()->get_name());
    }

    /// An atom outside the LAB, whose COMBOUT is a net.
    CDB_ATOM_NODE* outside() { return m_atoms->create_node(CDB_KORBANEL_LCELL_COMB, "outside"); }
    // Each call makes a new atom, so two calls give two distinct nets. A net shared by several
    // ports needs one call whose result is kept.
    CDB_ATOM_NODE* net() { return outside(); }
    /// A flip-flop of the LAB with its clock, as lcb_build wants it.
    CDB_ATOM_NODE* ff(int sub_location, LCB_TEST_INPUT clock) {
        CDB_ATOM_NODE* const ff = place(CDB_KORBANEL_FF, sub_location);
        tie(ff, DB_IPORT_CLK, clock);
        return ff;
    }
    void tie(CDB_ATOM_NODE* atom, DB_INPUT_PORT_TYPE type, LCB_TEST_INPUT input) {
        lcb_tie(*m_atoms, atom, type, input);
    }
    // Registers the atom in three places: the netlist, the location database and the
    // configuration's atom set. It needs m_config, so it works only once the constructor has
    // finished. All atoms placed here are named "inside"; they are told apart by id.
    CDB_ATOM_NODE* place(CDB_ATOM_TYPE type, int sub_location) {
        U2B2_CONFIG* const config = m_config;
        CDB_ATOM_NODE* const atom = m_atoms->create_node(type, "inside");
        U2B2_CFG_DB_MANAGER::get_instance()->set_location(atom->get_id(), GEN_COORD(1, 1, sub_location, 0));
        config->add_atom(atom->get_id());
        // Only a flip-flop gets the pulse-width parameter, and it is set here so that it is in
        // place before populate_config runs.
        if (type == CDB_KORBANEL_FF)
            m_parameters->set_enum(atom->get_id(), LCB_TEST_PULSE_WIDTH, 0);
        return atom;
    }
    // Both ends are bit 0 of their ports, so buses cannot be wired with this helper.
    void wire(CDB_ATOM_NODE* from, DB_OUTPUT_PORT_TYPE output, CDB_ATOM_NODE* to, DB_INPUT_PORT_TYPE input) {
        m_atoms->connect(from, output, 0, to, input, 0);
    }

    /// Populates the configuration through the creator's road and makes both maps.
    void populate_and_map() {
        U2B2_CONFIG* const config = m_config;
        // The views are made here rather than in the constructor, after the test has placed and
        // wired its atoms. The configuration keeps plain pointers to them, so they live in members
        // and not in locals.
        m_view = std::make_unique<U2B2_NETLIST::ATOM_NETLIST>(m_atoms, nullptr);
        m_bridge = std::make_unique<ATOM_ROUTE_NETLIST_BRIDGE_IMPL>(m_view.get(), nullptr);
        m_abstraction = std::make_unique<U2B2_NETLIST::ATOM_NETLIST_ABSTRACTION>(m_atoms);
        config->set_netlist_bridge(m_bridge.get());
        config->set_netlist_abstraction(m_abstraction.get());
        // Populating comes before both maps, because it has to leave the routed block in m_block
        // that the maps and the later trace are read from.
        m_creator->populate_config(config, &m_chip, m_model.get());
        // A failed ASSERT returns from this function, so no map is attempted without a block. This
        // is also why the function returns void.
        ASSERT_NE(config->m_block, nullptr);
        m_creator->port_map_timing(&m_maps, config, m_bcm_chip.get());
        m_creator->port_map_top_level(&m_maps, config, m_bcm_chip.get());
    }

    /// The top-level block ports that the routed block joins to a graph port: backwards over fan-in for an
    /// input, forwards over fan-out for an output, stopping at each node that stands for one.
    std::set<std::string> traced(CDB_IBR_BLOCK const& block, unsigned start, bool backwards) const {
        CDB_IBR_GRAPH const& graph = *block.graph();
        std::set<std::string> found;
        // A depth-first walk with its own stack. The start port is tested like any other node, so
        // a start that itself stands for a tile port is the whole result.
        std::vector<unsigned> pending = {start};
        std::set<unsigned> seen;
        while (!pending.empty()) {
            unsigned const port = pending.back();
            pending.pop_back();
            // A node can be reached over several paths or round a loop; expanding it once keeps
            // the walk finite.
            if (!seen.insert(port).second)
                continue;
            CDB_IBR_BCM_PORT const bcm = graph.ibr_node_to_bcm_port(graph.get_port(port).get_name());
            // Both conditions are needed: a node marked top level whose port is UNDEFINED has no
            // name to report, so the walk passes through it like an inner node.
            if (bcm.m_top_level && bcm.m_port != BCM_SYMBOL("UNDEFINED")) {
                found.insert(bcm.m_port.cname());
                // Nothing behind a tile port is followed, so a port that lies beyond another one
                // is not reported.
                continue;
            }
            for (unsigned const id : backwards ? CDB_IBR_GRAPH_READER::fanin_edges(graph, port)
                                               : CDB_IBR_GRAPH_READER::fanout_edges(graph, port)) {
                CDB_IBR_GRAPH_READER::EDGE const& edge = CDB_IBR_GRAPH_READER::edge(graph, id);
                // The edge is asked for in its own direction, from driver to sink, whichever way
                // the walk runs; only the end that is pushed next depends on the direction.
                if (block.is_routed(graph.get_port(edge.m_from).get_name(),
                                    graph.get_port(edge.m_to).get_name()))
                    pending.push_back(backwards ? edge.m_from : edge.m_to);
            }
        }
        // An empty set means that no routed path leads to a tile port. The callers then expect no
        // name in the map.
        return found;
    }

    /// The names of the block ports that the top-level map gives the port.
    std::vector<std::string> top_level(U2B2_LOGICAL_PORT const& port) const {
        std::vector<std::string> names;
        for (VGL::UID32 const id : m_maps.get(port, TOP_LEVEL))
            names.push_back(m_model->get_port_name(id).cname());
        return names;
    }

    /// Checks every port of every atom of the configuration against the trace; returns how many were
    /// mapped.
    int expect_top_level_names_the_traced_ports() {
        // Each port falls into one of a few cases: no driver, no graph port, no traced tile port,
        // or a real comparison. The count covers only ports with exactly one traced tile port, so
        // the caller can tell a real check from a run in which nothing was routed.
        U2B2_CONFIG const* const config = m_config;
        int mapped = 0;
        CDB_IBR_BLOCK const& block = *config->m_block;
        for (unsigned const atom : config->m_atom_ids) {
            CDB_ATOM_NODE const* const node = m_atoms->get_node(atom);
            for (CDB_ATOM_ITERM const* term : node->input_terms()) {
                VSYM const type = U2B2_NETLIST::iterm_type_symbol(term->get_type());
                U2B2_LOGICAL_PORT const port(atom, type, term->get_index());
                SCOPED_TRACE(fmt::format("atom {} input {}", atom, type.cname()));
                auto const& bound = block.get_graph_ports_from_logical_port(
                    CDB_IBR_LOGICAL_PORT(atom, type, term->get_index()));
                // An input term without a source must be recorded as unmapped, whether or not a
                // graph port is bound to it.
                if (!term->get_source()) {
                    EXPECT_TRUE(m_maps.has_unmap(port));
                    continue;
                }
                // A driven input without a graph port must have no name. Whether it is recorded as
                // unmapped is left open here; the hand-made LAB below pins that down.
                if (bound.empty()) {
                    EXPECT_TRUE(top_level(port).empty());
                    continue;
                }
                // Looking at the first binding is enough: two graph ports on one input end the run
                // while the maps are made, as AmbiguousBindingsAndOutputsAreFatal shows.
                std::set<std::string> const ports = traced(block, bound.front(), true);
                std::vector<std::string> const names = top_level(port);
                if (ports.empty()) {
                    EXPECT_TRUE(names.empty());
                    EXPECT_TRUE(m_maps.has_unmap(port));
                    continue;
                }
                // The map must give exactly one name even where the trace finds several tile
                // ports; any of the traced ones is accepted. Such an ambiguous input is checked
                // but not counted.
                EXPECT_EQ(names.size(), 1u);
                if (!names.empty()) {
                    EXPECT_TRUE(ports.contains(names[0])) << names[0] << " is not traced";
                }
                if (ports.size() == 1)
                    ++mapped;
            }
            for (CDB_ATOM_OTERM const* term : node->output_terms()) {
                VSYM const type = U2B2_NETLIST::oterm_type_symbol(term->get_type());
                U2B2_LOGICAL_PORT const port(atom, type, term->get_index());
                SCOPED_TRACE(fmt::format("atom {} output {}", atom, type.cname()));
                auto const& bound = block.get_graph_ports_from_logical_port(
                    CDB_IBR_LOGICAL_PORT(atom, type, term->get_index()));
                // An output without a graph port is passed over without a check.
                if (bound.empty())
                    continue;
                std::set<std::string> const ports = traced(block, bound.front(), false);
                std::vector<std::string> const names = top_level(port);
                // Outputs are held to more than inputs: a routed output may reach one tile port at
                // most, and the map must equal the trace, so an empty trace demands an empty map.
                EXPECT_LE(ports.size(), 1u);
                EXPECT_EQ(names, std::vector<std::string>(ports.begin(), ports.end()));
                mapped += ports.size() == 1;
            }
        }
        return mapped;
    }

    // Declared before m_bcm_chip, which holds a pointer to it, so the model is destroyed after the
    // chip.
    std::unique_ptr<DBCM_DEVICE> m_model;
    CDB_CHIP_DB_ENTRY m_chip;
    CDB_ATOM_NETLIST* m_atoms = nullptr;
    std::unique_ptr<CGA_INTERFACE> m_parameters;
    std::unique_ptr<DBCM_CHIP> m_bcm_chip;
    std::unique_ptr<U2B2_KD_LAB_CONFIG_CREATOR_MODULE> m_creator;
    std::unique_ptr<U2B2_CFG_DB> m_store = std::make_unique<U2B2_CFG_DB>();
    U2B2_PORT_MAP_DB m_maps;
    // Points into m_store and is not owned.
    U2B2_CONFIG* m_config = nullptr;

private:
    // The bridge is built over this view; being declared first, the view outlives it.
    std::unique_ptr<U2B2_NETLIST::NETLIST> m_view;
    std::unique_ptr<U2B2_NETLIST::ATOM_ROUTE_NETLIST_BRIDGE> m_bridge;
    std::unique_ptr<U2B2_NETLIST::ATOM_NETLIST_ABSTRACTION> m_abstraction;
};

} // namespace

// Checks the map against the independent trace on twelve random LABs. Each round has its own
// LAB_ROAD, whose destructor clears the process-wide state before the next one is built.
TEST(LabPortMaps, TheTopLevelMapNamesTheTracedPort) {
    // The fixed seed makes each run draw the same LABs, so a failing round can be repeated by its
    // number.
    std::mt19937 random(77);
    int mapped = 0;
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE(fmt::format("round {}", round));
        // Random control sets on distinct nets, one flip-flop per ALM; the flip-flop takes LUT 0 of its
        // ALM as its data and drives an atom outside, and both LUTs have data inputs from outside, one of
        // them shared.
        LCB_CONTROL_SETS sets;
        // Draws again until the control sets fit their slots and an exhaustive search finds a
        // placement; otherwise a round could fail for want of a legal LAB and say nothing about
        // the maps. The size passed lies between 1 and 10.
        do
            sets = lcb_random_control_sets(random, 1 + static_cast<int>(random() % 10));
        while (!sets.fits_slots() || !lcb_exhaustive_placement_exists(sets));
        LAB_ROAD road;
        // lcb_build places the flip-flops through the road's own helpers, and the loop below takes
        // the index in this vector as the ALM number.
        std::vector<CDB_ATOM_NODE*> const ffs = lcb_build(road, sets);
        CDB_ATOM_NODE* const shared = road.outside();
        for (std::size_t alm = 0; alm < ffs.size(); ++alm) {
            // An ALM spans six sub-locations, with its LUTs at offsets 0 and 3: for ALM 2 the base
            // is 12 and the LUTs sit at 12 and 15.
            int const base = 6 * static_cast<int>(alm);
            CDB_ATOM_NODE* const lut0 = road.place(CDB_KORBANEL_LCELL_COMB, base);
            CDB_ATOM_NODE* const lut1 = road.place(CDB_KORBANEL_LCELL_COMB, base + 3);
            // One to three private inputs on top of the shared DATAA. With inputs equal to 2 each
            // LUT gets two new nets, on the two port types that follow DATAA, so the enumerators
            // must be consecutive.
            int const inputs = 1 + static_cast<int>(random() % 3);
            for (CDB_ATOM_NODE* const lut : {lut0, lut1}) {
                road.wire(shared, DB_OPORT_COMBOUT, lut, DB_IPORT_DATAA);
                for (int pin = 1; pin <= inputs; ++pin)
                    road.wire(road.outside(), DB_OPORT_COMBOUT, lut,
                              static_cast<DB_INPUT_PORT_TYPE>(DB_IPORT_DATAA + pin));
            }
            road.wire(lut0, DB_OPORT_COMBOUT, ffs[alm], DB_IPORT_DATAIN);
            // Without a sink outside the LAB, LUT 1 would drive nothing and its output would have
            // no reason to reach a tile port.
            road.wire(lut1, DB_OPORT_COMBOUT, road.outside(), DB_IPORT_DATAA);
            road.wire(ffs[alm], DB_OPORT_REGOUT, road.outside(), DB_IPORT_DATAA);
        }
        road.populate_and_map();
        mapped += road.expect_top_level_names_the_traced_ports();
    }
    // Guards against an empty success: ports without a route pass their checks too, so a router
    // that did nothing could go unnoticed. Twelve rounds must yield more than 200 clear matches,
    // about 17 a round.
    EXPECT_GT(mapped, 200) << "most ports reach one block port";
}

namespace {

/// A hand-made LAB: a tile instance "lab_x1_y1" with ports "in[0]", "out[0]" and "out[1]" and a nested
/// sub-instance "m/l" with ports "p" and "q"; a graph whose nodes stand for those ports; and one
/// flip-flop whose clock, data and output the test binds to graph ports.
class HAND_LAB {
public:
    // Builds by hand what LAB_ROAD gets from the sample device and populate_config, so that each
    // test can change a single binding or route before calling map_both().
    HAND_LAB() {
        if (!A2C_INTERFACE::get_instance())
            A2C_INTERFACE::create_instance();
        U2B2_CFG_DB_MANAGER::get_or_create_instance();
        DBCM_DEVICE_BUILDER build(m_model);
        // Makes a block and an intent of the same name. Each port is listed as an input, the out
        // ports too; the tests tell ports apart by name.
        auto const intent = [&build](char const* name, std::vector<char const*> ports) {
            std::vector<IHC_PORT> list;
            for (char const* port : ports)
                list.push_back({BCM_SYMBOL(port), IHC_PORT_INPUT});
            return build.add_intent(BCM_SYMBOL(name), build.add_block(BCM_SYMBOL(name), list));
        };
        DBCM_COORDINATE const place(1, 1, 0);
        // A null parent makes this instance the root, the tile that the configuration's UID names
        // below.
        DBCM_INTENT_INSTANCE const* const tile = build.add_instance(
            nullptr, BCM_SYMBOL("lab_x1_y1"), intent("la_lab", {"in[0]", "out[0]", "out[1]"}), place);
        // The middle instance has no ports of its own, so the path "m/l" has to be followed
        // through it to find "p" and "q".
        DBCM_INTENT_INSTANCE const* const middle =
            build.add_instance(tile, BCM_SYMBOL("m"), intent("mid", {}), place);
        build.add_instance(middle, BCM_SYMBOL("l"), intent("leaf", {"p", "q"}), place);
        m_bcm_chip = std::make_unique<DBCM_CHIP>(&m_model, 0);

        CDB_IBR_GRAPH_BUILDER graph(m_graph);
        graph.add_port(CDB_IBR_SYMBOL("in"), BCM_SYMBOL("in[0]"), "", true);
        graph.add_port(CDB_IBR_SYMBOL("out0"), BCM_SYMBOL("out[0]"), "", true);
        graph.add_port(CDB_IBR_SYMBOL("out1"), BCM_SYMBOL("out[1]"), "", true);
        // "x" stands for no block port, so a walk from "d" has to pass through it to reach "in".
        graph.add_port(CDB_IBR_SYMBOL("x"));
        graph.add_port(CDB_IBR_SYMBOL("d"), BCM_SYMBOL("p"), "m/l");
        // The trailing slash is deliberate: the output's timing test relies on this path leading
        // to the same instance as "m/l".
        graph.add_port(CDB_IBR_SYMBOL("q"), BCM_SYMBOL("q"), "m/l/");
        // "clk" and "d" both stand for "p" of the nested instance and differ in the last flag.
        // With it, the tests find the clock timed at the tile's in[0]; without it, the data is
        // timed at its own l:p.
        graph.add_port(CDB_IBR_SYMBOL("clk"), BCM_SYMBOL("p"), "m/l", false, true);
        graph.add_edge(CDB_IBR_SYMBOL("in"), CDB_IBR_SYMBOL("x"), CDB_IBR_GRAPH_BUILDER::SWITCHABLE);
        // A fixed wire is not switched on by route() below, yet the data input's top-level map has
        // to come through it to in[0].
        graph.add_edge(CDB_IBR_SYMBOL("x"), CDB_IBR_SYMBOL("d"), CDB_IBR_GRAPH_BUILDER::FIXED);
        graph.add_edge(CDB_IBR_SYMBOL("in"), CDB_IBR_SYMBOL("clk"), CDB_IBR_GRAPH_BUILDER::SWITCHABLE);
        graph.add_edge(CDB_IBR_SYMBOL("q"), CDB_IBR_SYMBOL("out0"), CDB_IBR_GRAPH_BUILDER::SWITCHABLE);
        graph.add_edge(CDB_IBR_SYMBOL("q"), CDB_IBR_SYMBOL("out1"), CDB_IBR_GRAPH_BUILDER::SWITCHABLE);
        m_block = CDB_IBR_GRAPH_BUILDER::new_block(&m_graph, GEN_COORD(1, 1, 0, 0));

        m_ff = m_atoms.create_node(CDB_KORBANEL_FF, "ff");
        CDB_ATOM_NODE* const driver = m_atoms.create_node(CDB_KORBANEL_LCELL_COMB, "driver");
        // The enable gets a driver but no binding below, which gives the tests their case of a
        // driven port without a graph port.
        for (DB_INPUT_PORT_TYPE const input : {DB_IPORT_CLK, DB_IPORT_DATAIN, DB_IPORT_ENA})
            m_atoms.connect(driver, DB_OPORT_COMBOUT, 0, m_ff, input, 0);
        // The term exists but has no source: the undriven case, as opposed to the enable.
        m_atoms.create_input_term(m_ff, DB_IPORT_ACLR, 0);
        m_atoms.connect(m_ff, DB_OPORT_REGOUT, 0, m_atoms.create_node(CDB_KORBANEL_LCELL_COMB, "sink"),
                        DB_IPORT_DATAA, 0);
        bind("clk", DB_IPORT_CLK);
        bind("d", DB_IPORT_DATAIN);
        m_block->bind_graph_port_to_logical_port(
            CDB_IBR_SYMBOL("q"), CDB_IBR_LOGICAL_PORT(m_ff->get_id(), oterm(DB_OPORT_REGOUT), 0));
        route("in", "x");
        route("in", "clk");
        // The edge from "q" to "out1" stays unrouted, so the output reaches out[0] alone until a
        // test routes the other one.
        route("q", "out0");

        // create_configs is not used here, so the UID that names the tile instance is set by hand.
        m_config.m_settings->set_symbol(BCM_SYMBOL("UID"), BCM_SYMBOL("lab_x1_y1"));
        m_config.add_atom(m_ff->get_id());
        // The block is already bound and routed, so populate_config is not needed; the
        // configuration only borrows it.
        m_config.m_block = m_block.get();
    }
    ~HAND_LAB() {
        // m_config is destroyed after this body, when the manager is gone; emptying the set first
        // means that it holds no atoms by then.
        m_config.m_atom_ids.clear();
        U2B2_CFG_DB_MANAGER::destroy_instance();
    }

    static VSYM iterm(DB_INPUT_PORT_TYPE type) { return U2B2_NETLIST::iterm_type_symbol(type); }
    static VSYM oterm(DB_OUTPUT_PORT_TYPE type) { return U2B2_NETLIST::oterm_type_symbol(type); }
    // Adds a binding and does not replace an earlier one: binding "x" to DATAIN as well leaves
    // that input with two graph ports, which the fatal tests use.
    void bind(char const* graph_port, DB_INPUT_PORT_TYPE type) {
        m_block->bind_graph_port_to_logical_port(CDB_IBR_SYMBOL(graph_port),
                                                 CDB_IBR_LOGICAL_PORT(m_ff->get_id(), iterm(type), 0));
    }
    void route(char const* from, char const* to) {
        m_block->set_routed(CDB_IBR_SYMBOL(from), CDB_IBR_SYMBOL(to), true);
    }

    /// Both maps, over a view of the atoms as they are now.
    void map_both() {
        // The view is made at the call, so terms and atoms that a test adds after construction are
        // part of it. Changes to the bindings and routes have to be made before this call too.
        m_view = std::make_unique<U2B2_NETLIST::ATOM_NETLIST>(&m_atoms, nullptr);
        m_bridge = std::make_unique<ATOM_ROUTE_NETLIST_BRIDGE_IMPL>(m_view.get(), nullptr);
        m_config.set_netlist_bridge(m_bridge.get());
        U2B2_KD_LAB_CONFIG_CREATOR_MODULE creator;
        creator.port_map_timing(&m_maps, &m_config, m_bcm_chip.get());
        creator.port_map_top_level(&m_maps, &m_config, m_bcm_chip.get());
    }

    /// The recorded ids of a port, each read back as "instance:port".
    std::vector<std::string> mapped(U2B2_LOGICAL_PORT const& port, U2B2_PORT_MAP_TYPE_ENUM kind) const {
        std::vector<std::string> names;
        // Gives the name of the innermost instance only, so "p" below "m/l" reads "l:p" and not
        // "m/l:p".
        for (VGL::UID32 const id : m_maps.get(port, kind))
            names.push_back(std::string(m_model.get_port_path(id)->get_name().cname()) + ":" +
                            m_model.get_port_name(id).cname());
        return names;
    }
    U2B2_LOGICAL_PORT in(DB_INPUT_PORT_TYPE type) const { return {m_ff->get_id(), iterm(type), 0}; }
    U2B2_LOGICAL_PORT out(DB_OUTPUT_PORT_TYPE type) const { return {m_ff->get_id(), oterm(type), 0}; }

    DBCM_DEVICE m_model;
    std::unique_ptr<DBCM_CHIP> m_bcm_chip;
    // m_graph refers to the object owned here, so the owner must be declared first. m_block is
    // built over the graph and follows both, so it is destroyed before the graph.
    std::unique_ptr<CDB_IBR_GRAPH> m_graph_owner =
        CDB_IBR_GRAPH_BUILDER::new_graph(CDB_IBR_SYMBOL("hand_lab"));
    CDB_IBR_GRAPH& m_graph = *m_graph_owner;
    std::unique_ptr<CDB_IBR_BLOCK> m_block;
    CDB_ATOM_NETLIST m_atoms;
    CDB_ATOM_NODE* m_ff = nullptr;
    U2B2_CONFIG m_config{BCM_SYMBOL("lab"), BCM_SYMBOL("la_lab")};
    U2B2_PORT_MAP_DB m_maps;

private:
    std::unique_ptr<U2B2_NETLIST::NETLIST> m_view;
    std::unique_ptr<U2B2_NETLIST::ATOM_ROUTE_NETLIST_BRIDGE> m_bridge;
};

} // namespace

TEST(LabPortMaps, TimingTakesTheFirstBlockPortWhereItLiesAndTheTopLevelTheTilesOwn) {
    HAND_LAB lab;
    lab.map_both();
    using NAMES = std::vector<std::string>;
    // The clock is timed at the tile's port, the data at the nested instance's, through "m" and "l".
    EXPECT_EQ(lab.mapped(lab.in(DB_IPORT_CLK), TIMING), NAMES{"lab_x1_y1:in[0]"});
    EXPECT_EQ(lab.mapped(lab.in(DB_IPORT_DATAIN), TIMING), NAMES{"l:p"});
    EXPECT_EQ(lab.mapped(lab.out(DB_OPORT_REGOUT), TIMING), NAMES{"l:q"})
        << "a path ending in / descends as far";
    EXPECT_EQ(lab.mapped(lab.in(DB_IPORT_CLK), TOP_LEVEL), NAMES{"lab_x1_y1:in[0]"});
    EXPECT_EQ(lab.mapped(lab.in(DB_IPORT_DATAIN), TOP_LEVEL), NAMES{"lab_x1_y1:in[0]"})
        << "through a fixed wire";
    // out[1] is connected to "q" in the graph too, but that edge is not routed and so must not
    // appear.
    EXPECT_EQ(lab.mapped(lab.out(DB_OPORT_REGOUT), TOP_LEVEL), NAMES{"lab_x1_y1:out[0]"});
    // The register is timed where its clock's own walk stops: the clock pin's nested port.
    U2B2_LOGICAL_PORT const reg = U2B2_LOGICAL_PORT_FACTORY::create_register_port(lab.m_ff->get_id(), "", 0);
    EXPECT_EQ(lab.mapped(reg, TIMING), NAMES{"l:p"});
    EXPECT_EQ(lab.m_maps.get_logical_registers_for_atom(lab.m_ff->get_id()).size(), 1u);
    // An enable with a driver but no graph port has no timing map, and no top-level record.
    EXPECT_TRUE(lab.m_maps.has_timing_unmap(lab.in(DB_IPORT_ENA)));
    // has_unmap speaks for the top-level map and has_timing_unmap for the timing map; the enable
    // shows that a port can have the one record without the other.
    EXPECT_FALSE(lab.m_maps.has_unmap(lab.in(DB_IPORT_ENA)));
    EXPECT_TRUE(lab.mapped(lab.in(DB_IPORT_ENA), TOP_LEVEL).empty());
    // A clear without a driver has neither.
    EXPECT_TRUE(lab.m_maps.has_timing_unmap(lab.in(DB_IPORT_ACLR)));
    EXPECT_TRUE(lab.m_maps.has_unmap(lab.in(DB_IPORT_ACLR)));
}

TEST(LabPortMaps, AnOutputThatReachesNoTilePortIsUnmapped) {
    HAND_LAB lab;
    // Takes away the only routed way out of "q". The timing map is unaffected, because "q" itself
    // stands for a block port and the walk ends there at once.
    lab.m_block->set_routed(CDB_IBR_SYMBOL("q"), CDB_IBR_SYMBOL("out0"), false);
    lab.map_both();
    EXPECT_TRUE(lab.m_maps.has_unmap(lab.out(DB_OPORT_REGOUT)));
    EXPECT_EQ(lab.mapped(lab.out(DB_OPORT_REGOUT), TIMING), std::vector<std::string>{"l:q"});
}

TEST(LabPortMaps, AmbiguousBindingsAndOutputsAreFatal) {
    {
        // Each case has its own scope, so the first fixture has destroyed the configuration
        // manager before the second asks for one.
        HAND_LAB lab;
        // Now "q" is routed to both out[0] and out[1], the two mappings that the message counts.
        lab.route("q", "out1");
        EXPECT_FATAL(lab.map_both(),
                     fmt::format("There were 2 mappings for oterm REGOUT on atom {}", lab.m_ff->get_id()));
    }
    {
        HAND_LAB lab;
        lab.bind("x", DB_IPORT_DATAIN);
        EXPECT_FATAL(lab.map_both(), fmt::format("Atom {} has 2 port maps", lab.m_ff->get_id()));
    }
}

TEST(LabPortMaps, ALutramCellBesideAFlipFlopLeavesALogicLab) {
    HAND_LAB lab;
    // The RAM cell takes the place of the flip-flop in the set, and the flip-flop is then put
    // back, so the LAB holds one of each.
    lab.m_config.m_atom_ids.clear();
    CDB_ATOM_NODE* const ram = lab.m_atoms.create_node(CDB_KORBANEL_LUTRAM, "ram");
    lab.m_config.m_atom_ids.insert(ram->get_id());
    lab.m_config.m_atom_ids.insert(lab.m_ff->get_id());
    lab.map_both();
    EXPECT_FALSE(lab.mapped(lab.in(DB_IPORT_CLK), TIMING).empty())
        << "a flip-flop beside it makes a logic LAB";
}

TEST(LabPortMaps, ABlockOfLutramCellsAloneGetsNoMap) {
    HAND_LAB only_ram;
    only_ram.m_config.m_atom_ids.clear();
    CDB_ATOM_NODE* const alone = only_ram.m_atoms.create_node(CDB_KORBANEL_LUTRAM, "ram");
    only_ram.m_config.m_atom_ids.insert(alone->get_id());
    only_ram.map_both();
    EXPECT_TRUE(only_ram.mapped(only_ram.in(DB_IPORT_CLK), TIMING).empty());
    // In a logic LAB this undriven clear would be recorded as unmapped, so the missing record
    // shows that the top-level map was not touched, rather than that it found no port.
    EXPECT_FALSE(only_ram.m_maps.has_unmap(only_ram.in(DB_IPORT_ACLR)));
}

TEST(LabPortMaps, APinTimedAtTheTileFallsBackToItsOwnPortWhenNoTilePortFeedsIt) {
    HAND_LAB lab;
    // The clock pin now has no routed driver, so the walk towards the tile finds nothing and
    // timing falls back to the pin's own port.
    lab.m_block->set_routed(CDB_IBR_SYMBOL("in"), CDB_IBR_SYMBOL("clk"), false);
    lab.map_both();
    EXPECT_EQ(lab.mapped(lab.in(DB_IPORT_CLK), TIMING), std::vector<std::string>{"l:p"});
    EXPECT_TRUE(lab.m_maps.has_unmap(lab.in(DB_IPORT_CLK)));
}

TEST(LabPortMaps, APortWithADriverButNoGraphPortIsNamedInTheDebugLog) {
    HAND_LAB lab;
    // The log has to be in place before the maps are made, since the lines are written during
    // map_both().
    DEBUG_LOG const log("U2B2_CDB");
    lab.map_both();
    std::vector<std::string> named;
    for (std::string const& line : log.lines())
        if (line.find("IBR entry") != std::string::npos)
            named.push_back(line);
    // Exactly one line is expected: the clear has no graph port either, but it has no driver and
    // is not reported.
    EXPECT_EQ(named,
              std::vector<std::string>{fmt::format("Atom {} Port ENA has no IBR entry", lab.m_ff->get_id())});
}

TEST(LabPortMaps, TwoGraphPortsOnOneInputAreListedBeforeTheRunEnds) {
    HAND_LAB lab;
    lab.bind("x", DB_IPORT_DATAIN);
    // "x" is bound after "d", so it is the mapping listed with number 1.
    EXPECT_FATAL_LOGGED(lab.map_both(),
                        fmt::format("Mapping 1 Atom {} Port DATAIN mapped to IBR node x", lab.m_ff->get_id()),
                        fmt::format("Atom {} has 2 port maps", lab.m_ff->get_id()));
}

TEST(LabPortMaps, ABlockPortOfAMissingSubInstanceIsFatal) {
    HAND_LAB lab;
    // The path breaks at its second step: "m" exists, but has no sub-instance "none".
    CDB_IBR_GRAPH_BUILDER(lab.m_graph).add_port(CDB_IBR_SYMBOL("lost"), BCM_SYMBOL("p"), "m/none");
    // Bound to the enable because the fixture leaves that input without a graph port; on DATAIN
    // the run would end over two bindings instead.
    lab.m_block->bind_graph_port_to_logical_port(
        CDB_IBR_SYMBOL("lost"), CDB_IBR_LOGICAL_PORT(lab.m_ff->get_id(), HAND_LAB::iterm(DB_IPORT_ENA), 0));
    EXPECT_FATAL(lab.map_both(), "path");
}

TEST(LabPortMaps, AnOutputWithoutAGraphPortHasNoTimingMapAndNoTopLevelRecord) {
    HAND_LAB lab;
    // SUMOUT gets a sink but no graph port, the output's counterpart to the enable.
    lab.m_atoms.connect(lab.m_ff, DB_OPORT_SUMOUT, 0,
                        lab.m_atoms.create_node(CDB_KORBANEL_LCELL_COMB, "sink"), DB_IPORT_DATAB, 0);
    lab.map_both();
    EXPECT_TRUE(lab.m_maps.has_timing_unmap(lab.out(DB_OPORT_SUMOUT)));
    // Differs from an output that has a graph port but no route out, which is recorded as
    // unmapped.
    EXPECT_FALSE(lab.m_maps.has_unmap(lab.out(DB_OPORT_SUMOUT)));
    EXPECT_TRUE(lab.mapped(lab.out(DB_OPORT_SUMOUT), TOP_LEVEL).empty());
}
