// One LAB for the control-block tests: the LAB's real in-block routing graph with a block over it, an atom
// netlist of flip-flops, LUT cells and the drivers of their control inputs, the atoms' locations, and the
// configuration that the solver reads. Control nets are drivers' COMBOUT terms; a flip-flop input is
// absent, present but undriven, or driven, and a driven one may be global or inverted.
#pragma once

#include "db/u2b2/config/u2b2_cfg_db_manager.h"
#include "db/u2b2/config/u2b2_config.h"
#include "db/u2b2/framework/a2c_interface_impl.h"
#include "db/u2b2/logic/u2b2_kd_lab_ibr_module_lcb.h"
#include "db/u2b2/netlist/u2b2_atom_netlist_abstraction.h"
#include "db/u2b2/netlist/u2b2_netlist_factory.h"
#include "host/design/cdb_atom_netlist.h"
#include "host/design/cdb_ibr_graph.h"
#include "host/design/cdb_ibr_graph_builder.h"
#include "host/design/cga_interface.h"
#include "sample/devices/korbanel_lab_graph.h"

#include <memory>
#include <string>

/// The parameter that a flip-flop's clock output copies as its pulse width.
inline constexpr CGA_ENUM_DATA_ENUM LCB_TEST_PULSE_WIDTH = CGA_ENUM_DATA_FF_PULSE_WIDTH;

/// How a flip-flop input is tied.
struct LCB_TEST_INPUT {
    /// Null: the input is absent, unless `undriven` makes it present without a driver.
    CDB_ATOM_NODE* m_driver = nullptr;
    bool m_global = false;
    bool m_inverted = false;
    bool m_undriven = false;
};

/// Ties one input of an atom of `atoms`.
inline void lcb_tie(CDB_ATOM_NETLIST& atoms, CDB_ATOM_NODE* atom, DB_INPUT_PORT_TYPE type,
                    LCB_TEST_INPUT input) {
    if (!input.m_driver && !input.m_undriven)
        return;
    CDB_ATOM_ITERM* term = atoms.create_input_term(atom, type, 0);
    if (input.m_driver) {
        atoms.connect(input.m_driver, DB_OPORT_COMBOUT, 0, atom, type, 0);
        term = atom->get_input_term_by_type(type, 0);
    }
    term->set_inverted(input.m_inverted);
    if (input.m_global)
        term->set_global_routing_code(1);
}

class LCB_TEST_LAB {
public:
    static constexpr char const* UID = "lab_x1_y1";

    LCB_TEST_LAB() : m_atoms(std::make_unique<CDB_ATOM_NETLIST>()), m_parameters(m_atoms.get()) {
        if (!A2C_INTERFACE::get_instance())
            A2C_INTERFACE::create_instance();
        U2B2_CFG_DB_MANAGER::get_or_create_instance();
        cga_set_current_interface(&m_parameters);
        m_config = std::make_unique<U2B2_CONFIG>(BCM_SYMBOL("lab"), BCM_SYMBOL("la_lab"));
        m_config->m_settings->set_symbol(BCM_SYMBOL("UID"), BCM_SYMBOL(UID));
    }

    ~LCB_TEST_LAB() {
        cga_set_current_interface(nullptr);
        m_config.reset();
        U2B2_CFG_DB_MANAGER::destroy_instance();
    }

    LCB_TEST_LAB(LCB_TEST_LAB const&) = delete;
    LCB_TEST_LAB& operator=(LCB_TEST_LAB const&) = delete;

    /// A new control net.
    CDB_ATOM_NODE* net() { return m_atoms->create_node(CDB_KORBANEL_LCELL_COMB, "driver"); }

    /// A flip-flop of the LAB at that sub-location with its clock; its pulse-width parameter is
    /// `pulse_width`.
    CDB_ATOM_NODE* ff(int sub_location, LCB_TEST_INPUT clock, int pulse_width = 0) {
        CDB_ATOM_NODE* const ff = place(m_atoms->create_node(CDB_KORBANEL_FF, "ff"), sub_location);
        m_parameters.set_enum(ff->get_id(), LCB_TEST_PULSE_WIDTH, pulse_width);
        tie(ff, DB_IPORT_CLK, clock);
        return ff;
    }

    /// A LUT cell of the LAB at that sub-location; its carry-in is driven when `carried`.
    CDB_ATOM_NODE* lut(int sub_location, bool carried) {
        CDB_ATOM_NODE* const lut = place(m_atoms->create_node(CDB_KORBANEL_LCELL_COMB, "lut"), sub_location);
        m_atoms->create_input_term(lut, DB_IPORT_CIN, 0);
        if (carried)
            m_atoms->connect(net(), DB_OPORT_COMBOUT, 0, lut, DB_IPORT_CIN, 0);
        return lut;
    }

    /// Ties one input of an atom.
    void tie(CDB_ATOM_NODE* atom, DB_INPUT_PORT_TYPE type, LCB_TEST_INPUT input) {
        lcb_tie(*m_atoms, atom, type, input);
    }

    /// Gives the configuration its views and block, and solves it.
    void solve() {
        bind();
        U2B2_KD_LAB_LCB_SOLVER solver;
        solver.solve_lcb(m_config.get());
    }

    /// Gives the configuration its views and its block, with no routed mark.
    void bind() {
        m_view = std::make_unique<U2B2_NETLIST::ATOM_NETLIST>(m_atoms.get(), nullptr);
        m_bridge = std::make_unique<ATOM_ROUTE_NETLIST_BRIDGE_IMPL>(m_view.get(), nullptr);
        m_abstraction = std::make_unique<U2B2_NETLIST::ATOM_NETLIST_ABSTRACTION>(m_atoms.get());
        m_config->set_netlist_bridge(m_bridge.get());
        m_config->set_netlist_abstraction(m_abstraction.get());
        m_block.reset_all_routed();
        m_config->m_block = &m_block;
    }

    bool routed(std::string const& from, std::string const& to) const {
        return m_block.is_routed(CDB_IBR_SYMBOL(from.c_str()), CDB_IBR_SYMBOL(to.c_str()));
    }

    /// Whether the LAB's graph has a switchable edge from `from` to `to`: one that is routed only when a
    /// solver marks it, so that reading it routed tells that the solver named it.
    static bool is_switchable_edge(std::string const& from, std::string const& to) {
        CDB_IBR_GRAPH const& lab_graph = *graph();
        unsigned const source = CDB_IBR_GRAPH_READER::find_port(lab_graph, CDB_IBR_SYMBOL(from.c_str()));
        unsigned const sink = CDB_IBR_GRAPH_READER::find_port(lab_graph, CDB_IBR_SYMBOL(to.c_str()));
        if (source == CDB_IBR_GRAPH_READER::NONE || sink == CDB_IBR_GRAPH_READER::NONE)
            return false;
        for (unsigned const edge : CDB_IBR_GRAPH_READER::fanout_edges(lab_graph, source)) {
            CDB_IBR_GRAPH_READER::EDGE const& e = CDB_IBR_GRAPH_READER::edge(lab_graph, edge);
            if (e.m_to == sink)
                return e.m_kind == CDB_IBR_GRAPH_READER::SWITCHABLE;
        }
        return false;
    }

    U2B2_CONFIG& config() { return *m_config; }
    CDB_IBR_BLOCK& block() { return m_block; }
    CDB_ATOM_NETLIST& atoms() { return *m_atoms; }
    static CDB_IBR_GRAPH const* graph() {
        static std::unique_ptr<CDB_IBR_GRAPH> const s_graph(korbanel_build_lab_graph());
        return s_graph.get();
    }

private:
    CDB_ATOM_NODE* place(CDB_ATOM_NODE* atom, int sub_location) {
        U2B2_CFG_DB_MANAGER::get_instance()->set_location(atom->get_id(), GEN_COORD(1, 1, sub_location, 0));
        m_config->add_atom(atom->get_id());
        return atom;
    }

    std::unique_ptr<CDB_ATOM_NETLIST> m_atoms;
    CGA_INTERFACE m_parameters;
    std::unique_ptr<U2B2_CONFIG> m_config;
    std::unique_ptr<CDB_IBR_BLOCK> m_block_owner =
        CDB_IBR_GRAPH_BUILDER::new_block(graph(), GEN_COORD(1, 1, 0, 0));
    CDB_IBR_BLOCK& m_block = *m_block_owner;
    std::unique_ptr<U2B2_NETLIST::NETLIST> m_view;
    std::unique_ptr<U2B2_NETLIST::ATOM_ROUTE_NETLIST_BRIDGE> m_bridge;
    std::unique_ptr<U2B2_NETLIST::ATOM_NETLIST_ABSTRACTION> m_abstraction;
};
