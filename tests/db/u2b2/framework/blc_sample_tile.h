// A small die with one tile whose inside routing the walker follows, invented for the tests.
//
// At (2, 1) stand two top-level blocks: an I/O pad (z 0) and a LAB (z 1), which the walker must pick. The
// LAB holds the sub-block "alm0", which holds a LUT cell "lut" (sub-location 3) and a register "ff"
// (sub-location 4). Atom A, a LUT, sits in the LUT cell; atom B, a register, in the register.
//
// The BLC network's first slot is free. Its trees:
//   din[0] (LAB input)      -> ain[0] (ALM) -> dataa[0] (A)      a branching tree: din[0] also reaches
//                           -> ain[1] (ALM, nothing behind it)   a leaf that is no atom input
//   combout[0] (A's output) -> d[0] (B)                          from atom to atom
//                           -> dout[0] (LAB output)              to an output port
//                           -> dout[1] (LAB output)              and to a second one, later in walk order
//   q[0] (B's output)       -> datab[0] (A)                      the feedback route
//   clkin[0] (LAB bidir)    -> clk[0] (B)
// A's third input, datac[0], is not connected; din[1] has no tree.
#pragma once

#include "db/u2b2/config/u2b2_cfg_db_manager.h"
#include "db/u2b2/config/u2b2_config.h"
#include "db/u2b2/netlist/u2b2_netlist_factory.h"
#include "ddb/dev/model/dev_basic_info.h"
#include "ddb/dev/model/dev_basic_info_body.h"
#include "ddb/dev/model/dev_device.h"
#include "ddb/dev/model/dev_element_desc.h"
#include "host/design/cdb_atom_netlist.h"
#include "host/design/cdb_chip_db_entry.h"
#include "host/design/dbcm_device_builder.h"
#include "host/design/dmgr_utility.h"
#include "host/die/zord_die_builder.h"

#include <map>
#include <memory>
#include <string>

class BLC_SAMPLE_TILE {
public:
    BLC_SAMPLE_TILE() {
        auto* const body = new DEV_DEVICE_BODY;
        auto* const device = new DEV_DEVICE(body);
        body->m_basic_info = make_basic_info();
        auto* const die = new ZORD_DIE_INFO(device);
        body->m_die_info = die;
        build_die(die);
        DMGR_UTILITY::set_current_device(device); // the manager owns it
        build_block_model();
        build_atoms();
    }

    ~BLC_SAMPLE_TILE() {
        m_config.reset();
        U2B2_CFG_DB_MANAGER::destroy_instance();
        DMGR_UTILITY::set_current_device(nullptr);
    }

    BLC_SAMPLE_TILE(BLC_SAMPLE_TILE const&) = delete;
    BLC_SAMPLE_TILE& operator=(BLC_SAMPLE_TILE const&) = delete;

    U2B2_CONFIG* config() { return m_config.get(); }
    CDB_CHIP_DB_ENTRY* chip() { return &m_chip; }
    DBCM_DEVICE const* model() const { return &m_model; }
    CDB_RE_NETWORK* network() { return m_chip.get_blc_re_network(); }
    /// The network node of a block port, by its name ("din[0]").
    VGL::UID32 node(std::string const& port) const { return m_nodes.at(port); }

    unsigned m_atom_a = 0;
    unsigned m_atom_b = 0;

private:
    static DEV_BASIC_INFO* make_basic_info() {
        auto* const body = new DEV_BASIC_INFO_BODY;
        for (DEV_ELEMENT_ENUM const element : {DEV_ELEMENT_LOCAL, DEV_ELEMENT_LAB, DEV_ELEMENT_IO_PAD,
                                               DEV_ELEMENT_ALM, DEV_ELEMENT_LUT_CELL, DEV_ELEMENT_REGISTER}) {
            auto* const element_body = new DEV_ELEMENT_DESC_BODY;
            element_body->set_int_data(DEV_ELEMENT_DESC_INT_ELEMENT_TYPE, element);
            body->add_element(new DEV_ELEMENT_DESC(element_body));
        }
        return new DEV_BASIC_INFO(body);
    }

    void build_die(ZORD_DIE_INFO* die) {
        ZORD_DIE_BUILDER builder(die, 4, 3);
        builder.add_block_type(DEV_ELEMENT_IO_PAD, {{"padin", 'O', 0, 1}});
        builder.add_block_type(DEV_ELEMENT_LAB,
                               {{"din", 'I', 0, 2}, {"clkin", 'R', 0, 1}, {"dout", 'O', 0, 2}});
        builder.add_block_type(DEV_ELEMENT_ALM, {{"ain", 'R', 0, 2}});
        builder.add_block_type(DEV_ELEMENT_LUT_CELL, {{"dataa", 'I', DB_IPORT_DATAA, 1},
                                                      {"datab", 'I', DB_IPORT_DATAB, 1},
                                                      {"datac", 'I', DB_IPORT_DATAC, 1},
                                                      {"combout", 'O', DB_OPORT_COMBOUT, 1}});
        builder.add_block_type(
            DEV_ELEMENT_REGISTER,
            {{"d", 'I', DB_IPORT_DATAA, 1}, {"clk", 'I', DB_IPORT_CLK, 1}, {"q", 'O', DB_OPORT_REGOUT, 1}});
        builder.add_block(DEV_ELEMENT_IO_PAD, 2, 1, 0, ZORD_ILLEGAL_GID, {}, 0);
        unsigned const lab = builder.add_block(DEV_ELEMENT_LAB, 2, 1, 1, ZORD_ILLEGAL_GID, {}, 1);
        unsigned const alm = builder.add_block(DEV_ELEMENT_ALM, 2, 1, 2, lab, "alm0");
        unsigned const lut = builder.add_block(DEV_ELEMENT_LUT_CELL, 2, 1, 3, alm, "lut");
        unsigned const ff = builder.add_block(DEV_ELEMENT_REGISTER, 2, 1, 4, alm, "ff");

        ZORD_ROUTE_INFO const& route = *die->get_route_info();
        auto const port = [&](unsigned block, char direction, char const* name, int bit) {
            unsigned const gid =
                builder.add_block_port_element(DEV_ELEMENT_LOCAL, block, direction, name, bit);
            return static_cast<VGL::UID32>(ZORD_DIE_READER::node_value(route, gid));
        };
        std::map<std::string, VGL::UID32> value = {
            {"din[0]", port(lab, 'I', "din", 0)},         {"din[1]", port(lab, 'I', "din", 1)},
            {"clkin[0]", port(lab, 'R', "clkin", 0)},     {"dout[0]", port(lab, 'O', "dout", 0)},
            {"dout[1]", port(lab, 'O', "dout", 1)},       {"ain[0]", port(alm, 'R', "ain", 0)},
            {"ain[1]", port(alm, 'R', "ain", 1)},         {"dataa[0]", port(lut, 'I', "dataa", 0)},
            {"datab[0]", port(lut, 'I', "datab", 0)},     {"datac[0]", port(lut, 'I', "datac", 0)},
            {"combout[0]", port(lut, 'O', "combout", 0)}, {"d[0]", port(ff, 'I', "d", 0)},
            {"clk[0]", port(ff, 'I', "clk", 0)},          {"q[0]", port(ff, 'O', "q", 0)},
        };

        auto* const network = new CDB_RE_NETWORK;
        network->remove(network->add_root(value.at("dout[0]"))); // the first slot stays free
        auto const root = [&](char const* name) { return m_nodes[name] = network->add_root(value.at(name)); };
        auto const child = [&](VGL::UID32 parent, char const* name) {
            return m_nodes[name] = network->add_child(parent, value.at(name));
        };
        VGL::UID32 const din = root("din[0]");
        child(child(din, "ain[0]"), "dataa[0]");
        child(din, "ain[1]");
        VGL::UID32 const combout = root("combout[0]");
        child(combout, "d[0]");
        child(combout, "dout[0]");
        child(combout, "dout[1]");
        child(root("q[0]"), "datab[0]");
        child(root("clkin[0]"), "clk[0]");
        m_chip.set_blc_re_network(network);
    }

    void build_block_model() {
        DBCM_DEVICE_BUILDER model(m_model);
        DBCM_INTENT const* const intent =
            model.add_intent(BCM_SYMBOL("la_tile"), model.add_block(BCM_SYMBOL("tile"), {}));
        m_instance = model.add_instance(nullptr, BCM_SYMBOL("tile_x2_y1"), intent, {2, 1, 1});
    }

    void build_atoms() {
        auto* const netlist = new CDB_ATOM_NETLIST;
        m_chip.set_atom_netlist(netlist);
        CDB_ATOM_NODE* const a = netlist->create_node(CDB_LOGIC_ATOM, "a");
        CDB_ATOM_NODE* const b = netlist->create_node(CDB_REGISTER_ATOM, "b");
        netlist->create_input_term(a, DB_IPORT_DATAA, 0);
        netlist->connect(b, DB_OPORT_REGOUT, 0, a, DB_IPORT_DATAB, 0);
        netlist->create_input_term(a, DB_IPORT_DATAC, 0);
        netlist->connect(a, DB_OPORT_COMBOUT, 0, b, DB_IPORT_DATAA, 0);
        netlist->create_input_term(b, DB_IPORT_CLK, 0);
        m_atom_a = a->get_id();
        m_atom_b = b->get_id();

        m_view.reset(U2B2_NETLIST_FACTORY::create(nullptr, netlist, nullptr));
        m_bridge = std::make_unique<ATOM_ROUTE_NETLIST_BRIDGE_IMPL>(m_view.get(), nullptr);
        U2B2_CFG_DB_MANAGER* const manager = U2B2_CFG_DB_MANAGER::get_or_create_instance();
        manager->set_location(m_atom_a, GEN_COORD{2, 1, 3, 0});
        manager->set_location(m_atom_b, GEN_COORD{2, 1, 4, 0});
        m_config = std::make_unique<U2B2_CONFIG>(BCM_SYMBOL("tile"), BCM_SYMBOL("la_tile"));
        m_config->m_instance_path = m_instance->get_path();
        m_config->add_atom(m_atom_b);
        m_config->add_atom(m_atom_a);
        m_config->set_netlist_bridge(m_bridge.get());
    }

    DBCM_DEVICE m_model;
    DBCM_INTENT_INSTANCE const* m_instance = nullptr;
    CDB_CHIP_DB_ENTRY m_chip;
    std::unique_ptr<U2B2_NETLIST::NETLIST> m_view;
    std::unique_ptr<ATOM_ROUTE_NETLIST_BRIDGE_IMPL> m_bridge;
    std::unique_ptr<U2B2_CONFIG> m_config;
    std::map<std::string, VGL::UID32> m_nodes;
};
