/*
 * Builds the configuration tree of an "ir_ioregdqs16" instance, sorts the group's atoms into its
 * children and maps their terms for timing. Creation stores a table from name tokens to x4
 * children in the settings; populate_config reads it to route I/O registers, while a static table
 * routes DQS atoms. Placement leaves a same-type index in the settings of the configurations it
 * adds an atom to, and get_atom needs it in the delay-chain pass. The atom map, refilled by
 * populate_config, turns ids into nodes for both passes. Creation, placement and the delay-chain
 * pass must therefore run in that order.
 */
#include "db/u2b2/io/u2b2_gk_ioregdqs_config_creator_module.h"

#include "db/u2b2/config/u2b2_cfg_db.h"
#include "db/u2b2/config/u2b2_config.h"
#include "db/u2b2/framework/u2b2_cdb_shared.h"
#include "db/u2b2/framework/u2b2_port_map_db.h"
#include "ddb/dev/model/dev_device.h"
#include "ddb/dev/model/dev_die_info.h"
#include "ddb/dev/model/dev_element_desc.h"
#include "ddb/dev/model/dev_location.h"
#include "host/core/cfg_settings.h"
#include "host/core/vtl_tokenizer.h"
#include "host/design/cdb_atom_netlist.h"
#include "host/design/dbcm_chip.h"
#include "host/die/zord_die_info.h"
#include "host/die/zord_place_info.h"

#include <array>
#include <string>

namespace {

/// The names of the group's model, interned on first use.
struct GROUP_VOCABULARY {
    BCM_SYMBOL ioregdqs{"ioregdqs"};
    BCM_SYMBOL ir_ioregdqs16{"ir_ioregdqs16"};
    BCM_SYMBOL ir_dqs_lgc_top{"ir_dqs_lgc_top"};
    // The order is the mapping: entry i belongs to token i + 1 of the group's name, so reordering
    // the entries would send I/O atoms to the wrong x4 child.
    std::array<BCM_SYMBOL, 4> x4_children{BCM_SYMBOL("x1"), BCM_SYMBOL("x17"), BCM_SYMBOL("x18"),
                                          BCM_SYMBOL("x19")};
    BCM_SYMBOL x0{"x0"};
    // The same symbol serves at two levels: as the first x4 child of the group, and as the child
    // below each "xioereg_top_" configuration that holds the register children.
    BCM_SYMBOL x1{"x1"};
    BCM_SYMBOL x5{"x5"};
    BCM_SYMBOL x18{"x18"};
    BCM_SYMBOL xioereg_top_0_{"xioereg_top_0_"};
    BCM_SYMBOL xir_oreg{"xir_oreg"};
    BCM_SYMBOL xir_ireg{"xir_ireg"};
    BCM_SYMBOL xir_ereg{"xir_ereg"};
    BCM_SYMBOL rb_ireg_t1_sel{"rb_ireg_t1_sel[0]"};
    BCM_SYMBOL dqs_delay_chain_driver{"DQS_DELAY_CHAIN_DRIVER"};
    BCM_SYMBOL undriven{"UNDRIVEN"};
    BCM_SYMBOL core{"CORE"};
    BCM_SYMBOL left{"LEFT"};
    BCM_SYMBOL right{"RIGHT"};

    static GROUP_VOCABULARY const& get() {
        static GROUP_VOCABULARY const vocabulary;
        return vocabulary;
    }
};

/// The die name kinds that the placement asks for: the x4 group's name and the I/O's own name.
constexpr int X4_IO_GROUP_NAME = 1;
constexpr int X1_IO_NAME = 12;

// Writer and reader both build the key here, so they cannot drift apart. Atom 42 gets
// "SAME_TYPE_INDEX_42".
BCM_SYMBOL same_type_index_key(unsigned int atom) {
    return BCM_SYMBOL("SAME_TYPE_INDEX_" + std::to_string(atom));
}

/// The children that receive an atom of a DQS logic sub-block, from x0 / x0 (base 0) or its child x5
/// (base 1), in the order in which they receive it.
struct DQS_TARGET {
    // An index into the bases array of populate_config, given as X00 or X5.
    int m_base;
    // Child names to descend through from the base, outermost first; shorter paths are padded with
    // null, which the walk skips.
    std::array<char const*, 3> m_path;
};

// Ties the element of the block directly above an atom to the one or two children that receive the
// atom. An element may head one row at most, since the lookup in populate_config keeps the last
// match.
struct DQS_ROW {
    DEV_ELEMENT_ENUM m_parent;
    std::array<DQS_TARGET, 2> m_targets;
    // How many targets are in use. An unused second target is zero-initialised, which reads as
    // base X00 with an empty path and would put the atom into x0 / x0 itself, so loops must stop
    // at this count.
    int m_count;
};

// These values must match the order of the bases array in populate_config, which they index.
constexpr int X00 = 0;
constexpr int X5 = 1;

// clang-format off
constexpr DQS_ROW s_dqs_rows[] = {
    {GK_ELEMENT_DQS_OCT,             {{{X5, {"xir_oct_reg", "xir_oct", nullptr}},
                                       {X5, {"xir_oct_reg", "xir_oct_clk_rst_gen", nullptr}}}}, 2},
    {GK_ELEMENT_DQS_CLOCK_GENERATOR, {{{X5, {"xir_dqs_clk_gen", nullptr, nullptr}}}}, 1},
    {GK_ELEMENT_DQS_POSTAMBLE,       {{{X5, {"xir_dqs_path", "xir_pstamble_reg", "xir_pstamble_clk_rst_gen"}},
                                       {X5, {"xir_dqs_path", "xir_pstamble_reg", "xir_pst_reg"}}}}, 2},
    {GK_ELEMENT_DQS_DELAY,           {{{X00, {"x1", nullptr, nullptr}}, {X00, {"x3", nullptr, nullptr}}}}, 2},
    {GK_ELEMENT_DQS_SCAN_CHAIN,      {{{X5, {"xir_ip_scn_chn", nullptr, nullptr}}}}, 1},
    {GK_ELEMENT_DQS_FIFO_CONTROL,    {{{X5, {"xir_fifo_ctrl", nullptr, nullptr}}}}, 1},
};
// clang-format on

/// The atom netlist of the configuration's bridge. The group's steps name one failure for both a missing
/// bridge and a bridge without atoms, "atom_netlist != NULL", where the shared accessor tells them apart.
U2B2_NETLIST::NETLIST* group_atom_netlist(U2B2_CONFIG const* config) {
    U2B2_NETLIST::ATOM_ROUTE_NETLIST_BRIDGE* const bridge = config->get_netlist_bridge();
    U2B2_NETLIST::NETLIST* const atom_netlist = bridge ? bridge->get_atom_netlist() : nullptr;
    U2B2_CDB_CHECK_MSG(atom_netlist != nullptr, "atom_netlist != NULL");
    return atom_netlist;
}

/// The die and its placement grid, from the current device.
struct DIE_VIEW {
    DEV_DIE_INFO* m_die;
    ZORD_PLACE_INFO* m_place;
    ZORD_PLACE_BLOCK_HIERARCHY_INFO const* m_hierarchy;
};

// Looks the die up afresh on each call, and each link must exist before the next one is followed.
// The pointers in the result are borrowed from the device.
DIE_VIEW current_die() {
    DEV_DEVICE* const device = get_device();
    U2B2_CDB_CHECK_MSG(device != nullptr, "device != NULL");
    DEV_DIE_INFO* const die = device->get_die_info();
    U2B2_CDB_CHECK_MSG(die != nullptr, "die_info != NULL");
    ZORD_DIE_INFO* const zord_die = die->cast_to_zor_die_info();
    U2B2_CDB_CHECK_MSG(zord_die != nullptr, "zord_die_info != NULL");
    ZORD_PLACE_INFO* const place = zord_die->get_place_info();
    return {die, place, place->get_hierarchy_info()};
}

} // namespace

void U2B2_GK_IOREGDQS_CONFIG_CREATOR_MODULE::create_configs(DBCM_INTENT_INSTANCE const* intent,
                                                            U2B2_CFG_DB* cfg_db) {
    GROUP_VOCABULARY const& v = GROUP_VOCABULARY::get();
    if (intent->get_type() != v.ir_ioregdqs16)
        return;
    BCM_HPATH const* const path = intent->get_path();
    BCM_SYMBOL const name = path->get_name();
    // The store keeps the first configuration of a name; a second tree would stay ours to delete.
    if (cfg_db->config_exists(name))
        return;
    auto* const config = new U2B2_CONFIG(v.ioregdqs, v.ir_ioregdqs16);
    config->create_hier_config(path);
    // Runs before the tree is registered, so a malformed name is fatal before the store has seen
    // the configuration.
    annotate_x16_to_x4_mapping(config);
    cfg_db->add_config(name, config);
}

void U2B2_GK_IOREGDQS_CONFIG_CREATOR_MODULE::annotate_x16_to_x4_mapping(U2B2_CONFIG* config) {
    GROUP_VOCABULARY const& v = GROUP_VOCABULARY::get();
    char const* const name = config->m_instance_path->get_name().cname();
    // For a name such as "g_a1_a2_a3_a4" the tokens are g, a1, a2, a3 and a4. The first one is
    // read but maps to nothing, and reading stops at five, so a longer name is accepted and its
    // tail ignored.
    VTL_TOKENIZER tokenizer(name, "_");
    std::string token;
    std::vector<std::string> tokens;
    while (tokens.size() < 5 && tokenizer.get_token(token))
        tokens.push_back(token);
    U2B2_CDB_CHECK_MSG(tokens.size() == 5, std::string("The I/O group name ") + name +
                                               " has fewer than five \"_\"-separated tokens");
    // Each token becomes a settings key whose value is the child's name. In the example above, a1
    // gives x1, a2 gives x17, a3 gives x18 and a4 gives x19. populate_config looks these keys up
    // with the group name that the die reports.
    for (std::size_t group = 0; group < v.x4_children.size(); ++group)
        config->m_settings->set_symbol(BCM_SYMBOL(tokens[group + 1]), v.x4_children[group]);
}

void U2B2_GK_IOREGDQS_CONFIG_CREATOR_MODULE::port_map_top_level(U2B2_PORT_MAP_DB*, U2B2_CONFIG const*,
                                                                DBCM_CHIP const*) {}

// ---- Placement ----

void U2B2_GK_IOREGDQS_CONFIG_CREATOR_MODULE::populate_config(U2B2_CONFIG* config, CDB_CHIP_DB_ENTRY* chip,
                                                             DBCM_DEVICE const* device) {
    // Works in three stages: refill the atom map, place each atom by the blocks above it, then run
    // the delay-chain pass over the whole tree. The tree must already carry the token keys from
    // annotate_x16_to_x4_mapping, or the first I/O register atom is fatal.
    GROUP_VOCABULARY const& v = GROUP_VOCABULARY::get();
    CDB_ATOM_NETLIST* const netlist = chip ? chip->get_atom_netlist() : nullptr;
    U2B2_CDB_CHECK_MSG(netlist != nullptr, "atom_netlist != NULL");
    DIE_VIEW const die = current_die();
    // Must come before the loop, as get_atom_from_id knows just what this call loads. The
    // delay-chain pass at the end relies on the same map when get_atom turns its match into a
    // node.
    sync_atom_map(netlist);

    // The group holds every atom already, so the walk adds none to it; the copy keeps that obvious.
    std::vector<unsigned int> const atoms(config->m_atom_ids.begin(), config->m_atom_ids.end());
    // One vector is reused for all atoms; populate_software_hier_vector empties it before each
    // fill.
    ELEMENT_CHAIN chain;
    for (unsigned int const id : atoms) {
        CDB_ATOM_NODE* const node = get_atom_from_id(id);
        U2B2_CDB_CHECK_MSG(node != nullptr, "node != NULL");
        unsigned int const gid = node->get_location_index();
        U2B2_CDB_CHECK(gid != DEV_ILLEGAL_GLOBAL_ID);
        populate_software_hier_vector(gid, chain, die.m_die, die.m_hierarchy);
        // The walk ends at the block without a parent, so the last entry is the top of the
        // hierarchy. It decides between the I/O branch and the DQS branch below.
        DEV_ELEMENT_ENUM const top_element = chain.back().first;
        U2B2_CDB_CHECK_MSG(top_element == DEV_ELEMENT_DQS_LOGIC || top_element == DEV_ELEMENT_IO,
                           "top_element == DEV_ELEMENT_DQS_LOGIC || top_element == DEV_ELEMENT_IO");
        // This call also insists that the block has a parent, so by the time entry 1 is read below
        // the chain holds at least two entries.
        int const index = get_index_relative_to_blocks_of_same_type(gid, die.m_place, die.m_hierarchy);
        DEV_ELEMENT_ENUM const parent_element = chain.at(1).first;

        if (top_element == DEV_ELEMENT_IO) {
            unsigned int const top = chain.back().second;
            // The die's group name carries a three-character prefix that the tokens lack. A name
            // "xyza3" becomes "a3", which for the group "g_a1_a2_a3_a4" selects child x18. The
            // size check keeps at least one character after the cut.
            std::string group = die.m_die->get_name(top, X4_IO_GROUP_NAME);
            U2B2_CDB_CHECK_MSG(!group.empty(), "x4_io_group_icd_name != \"\"");
            U2B2_CDB_CHECK_MSG(group.size() > 3, "The x4 I/O group name " + group + " is too short");
            group.erase(0, 3);
            BCM_SYMBOL const group_key(group);
            U2B2_CDB_CHECK_MSG(config->m_settings->exists(group_key),
                               "The x4 I/O group " + group + " is not annotated in the x16 group");
            U2B2_CONFIG* const x4 = config->get_child(config->m_settings->get_symbol(group_key));
            std::string const io = die.m_die->get_name(top, X1_IO_NAME);
            U2B2_CDB_CHECK_MSG(!io.empty(), "x1_io_name != \"\"");
            // The last character of the I/O's name picks the register block: a name ending in 2
            // leads to "xioereg_top_2_" and then to its child x1.
            U2B2_CONFIG* const reg =
                x4->get_child(BCM_SYMBOL("xioereg_top_" + std::string(1, io.back()) + "_"))->get_child(v.x1);
            // The block right above the atom selects the output-enable, output or input register
            // child. An atom whose parent is the I/O block itself belongs to none of them: it is
            // skipped, so it stays in the group without going to a child and gets no same-type
            // index here.
            BCM_SYMBOL register_child;
            if (parent_element == GK_ELEMENT_IO_OE_REGISTER)
                register_child = v.xir_ereg;
            else if (parent_element == GK_ELEMENT_IO_OUTPUT_REGISTER)
                register_child = v.xir_oreg;
            else if (parent_element == GK_ELEMENT_IO_INPUT_REGISTER)
                register_child = v.xir_ireg;
            else if (parent_element == DEV_ELEMENT_IO)
                continue;
            else
                U2B2_CDB_FATAL("Unexpected element");
            add_atom_to_config_hier(reg->get_child(register_child), id, index);
            continue;
        }

        // What is left has the DQS logic at its top. All its targets lie below x0 / x0, so no
        // group name is needed here.
        U2B2_CONFIG* const x00 = config->get_child(v.x0)->get_child(v.x0);
        // Indexed by DQS_TARGET::m_base, so x0 / x0 must stay at X00 and its child x5 at X5.
        U2B2_CONFIG* const bases[] = {x00, x00->get_child(v.x5)};
        DQS_ROW const* row = nullptr;
        for (DQS_ROW const& each : s_dqs_rows)
            if (each.m_parent == parent_element)
                row = &each;
        U2B2_CDB_CHECK_MSG(row != nullptr, "Unexpected dev element parent");
        // An atom can go to two children and carries the same index in both. For
        // GK_ELEMENT_DQS_OCT the first target starts at x5 and descends through "xir_oct_reg" to
        // "xir_oct"; the null third name is skipped. The second ends in "xir_oct_clk_rst_gen"
        // beside it.
        for (int target = 0; target < row->m_count; ++target) {
            U2B2_CONFIG* child = bases[row->m_targets[target].m_base];
            for (char const* const name : row->m_targets[target].m_path)
                if (name != nullptr)
                    child = child->get_child(BCM_SYMBOL(name));
            add_atom_to_config_hier(child, id, index);
        }
    }

    // Dumping after the loop shows the atoms in their final children. The drivers set by the next
    // call are settings, which the dump does not list.
    if (cfg_is_on("u2b2_ioregdqs_dump_configs", false))
        dump_config(config);
    // Has to follow placement: the driver lookup searches the atoms and same-type indices that the
    // loop above has just written into the DQS logic configurations.
    populate_config_hier(config, chip, device);
}

void U2B2_GK_IOREGDQS_CONFIG_CREATOR_MODULE::sync_atom_map(CDB_ATOM_NETLIST* netlist) {
    // Drops the nodes of an earlier netlist, so an id cannot resolve to a node left from a
    // previous run. The stored pointers are good for as long as the netlist keeps its nodes.
    m_atom_map.clear();
    for (auto it = netlist->begin_node_list(); it != netlist->end_node_list(); ++it) {
        CDB_ATOM_NODE* const node = it.operator->();
        U2B2_CDB_CHECK_MSG(node != nullptr, "node != NULL");
        m_atom_map[node->get_id()] = node;
    }
}

CDB_ATOM_NODE* U2B2_GK_IOREGDQS_CONFIG_CREATOR_MODULE::get_atom_from_id(unsigned int id) const {
    auto const it = m_atom_map.find(id);
    U2B2_CDB_CHECK(it != m_atom_map.end());
    return it->second;
}

void U2B2_GK_IOREGDQS_CONFIG_CREATOR_MODULE::populate_software_hier_vector(
    unsigned int gid, ELEMENT_CHAIN& chain, DEV_DIE_INFO* die,
    ZORD_PLACE_BLOCK_HIERARCHY_INFO const* hierarchy) {
    U2B2_CDB_CHECK(gid != DEV_ILLEGAL_GLOBAL_ID);
    chain.clear();
    // Climbs from the atom's block to the top, one entry per level. The illegal id marks the end
    // of the climb, which is why it is refused as a starting point: the chain would come back
    // empty and the caller reads its last entry.
    for (unsigned int block = gid; block != DEV_ILLEGAL_GLOBAL_ID; block = hierarchy->get_parent(block)) {
        DEV_ELEMENT_DESC const* const desc = die->get_element_desc(block);
        U2B2_CDB_CHECK_MSG(desc != nullptr, "desc != NULL");
        DEV_ELEMENT_ENUM const element = desc->get_element_enum();
        U2B2_CDB_CHECK(element != DEV_ELEMENT_INVALID);
        chain.emplace_back(element, block);
    }
}

int U2B2_GK_IOREGDQS_CONFIG_CREATOR_MODULE::get_index_relative_to_blocks_of_same_type(
    unsigned int gid, ZORD_PLACE_INFO* place, ZORD_PLACE_BLOCK_HIERARCHY_INFO const* hierarchy) const {
    unsigned int const parent = hierarchy->get_parent(gid);
    U2B2_CDB_CHECK_MSG(parent != DEV_ILLEGAL_GLOBAL_ID, "relative_idx != -1");
    ZORD_PLACE_BLOCK const* const block = place->get_place_block(gid);
    U2B2_CDB_CHECK_MSG(block != nullptr, "place_block != NULL");
    // Starting at -1 makes the first matching sibling number 0. For siblings of kinds A, B, A and
    // the third one as gid, the count goes from -1 to 0, stays at 0 for B and ends at 1.
    int relative_idx = -1;
    for (unsigned int child = hierarchy->get_first_child(parent); child != DEV_ILLEGAL_GLOBAL_ID;
         child = hierarchy->get_next_sibling(child)) {
        ZORD_PLACE_BLOCK const* const sibling = place->get_place_block(child);
        // Both the element and the physical implementation must agree; a sibling that shares just
        // one of them does not advance the count.
        if (sibling->get_element_enum() == block->get_element_enum() &&
            sibling->get_physical_implementation()->get_phys_impl_enum() ==
                block->get_physical_implementation()->get_phys_impl_enum())
            ++relative_idx;
        // The block is counted before the loop stops, because it matches itself. Breaking before
        // the count would give an index one too low.
        if (child == gid)
            break;
    }
    U2B2_CDB_CHECK(relative_idx != -1);
    return relative_idx;
}

void U2B2_GK_IOREGDQS_CONFIG_CREATOR_MODULE::add_atom_to_config(U2B2_CONFIG* config, unsigned int atom,
                                                                int index) {
    config->add_atom(atom);
    // The index is stored per configuration, since get_atom reads it from the settings of the
    // configuration it searches.
    config->m_settings->set_int(same_type_index_key(atom), index);
}

void U2B2_GK_IOREGDQS_CONFIG_CREATOR_MODULE::add_atom_to_config_hier(U2B2_CONFIG* config, unsigned int atom,
                                                                     int index) {
    add_atom_to_config(config, atom, index);
    // An ancestor that already holds the atom is left untouched, settings included. The second
    // target of a DQS atom thus adds nothing to ancestors shared with the first, and the group,
    // which holds its atoms from the start, receives no index from this walk.
    for (U2B2_CONFIG* ancestor = config->m_parent; ancestor != nullptr; ancestor = ancestor->m_parent)
        if (!ancestor->has_atom(atom))
            add_atom_to_config(ancestor, atom, index);
}

int U2B2_GK_IOREGDQS_CONFIG_CREATOR_MODULE::get_same_type_index(int atom, U2B2_CONFIG* config) const {
    // Ids are unsigned in the atom lists; casting back gives the same value, and so the same key,
    // that add_atom_to_config used.
    int const relative_idx =
        config->m_settings->get_int(same_type_index_key(static_cast<unsigned int>(atom)));
    U2B2_CDB_CHECK(relative_idx != -1);
    return relative_idx;
}

// ---- DQS delay-chain drivers ----

void U2B2_GK_IOREGDQS_CONFIG_CREATOR_MODULE::populate_config_hier(U2B2_CONFIG* config,
                                                                  CDB_CHIP_DB_ENTRY* chip,
                                                                  DBCM_DEVICE const* device) {
    populate_config_level(config, chip, device);
    for (auto const& [name, child] : config->m_children)
        populate_config_hier(child, chip, device);
}

void U2B2_GK_IOREGDQS_CONFIG_CREATOR_MODULE::populate_config_level(U2B2_CONFIG* config,
                                                                   CDB_CHIP_DB_ENTRY* chip,
                                                                   DBCM_DEVICE const* device) {
    BCM_HPATH const* const bcm_hpath = config->m_instance_path;
    U2B2_CDB_CHECK(bcm_hpath != NULL);
    U2B2_CDB_CHECK_MSG(device != nullptr, "device != NULL");
    // A configuration does not decide its own handling: its path is looked up in the device, and
    // the type of the instance found there does. Each configuration in the tree therefore needs an
    // intent instance.
    DBCM_INTENT_INSTANCE const* const instance = device->get_intent_instance(bcm_hpath);
    U2B2_CDB_CHECK_MSG(instance != nullptr, "No intent instance at " + bcm_hpath->get_path());
    if (instance->get_type() == GROUP_VOCABULARY::get().ir_dqs_lgc_top)
        populate_ir_dqs_lgc_top(config, chip, device);
}

void U2B2_GK_IOREGDQS_CONFIG_CREATOR_MODULE::populate_ir_dqs_lgc_top(U2B2_CONFIG* config, CDB_CHIP_DB_ENTRY*,
                                                                     DBCM_DEVICE const*) {
    GROUP_VOCABULARY const& v = GROUP_VOCABULARY::get();
    DIE_VIEW const die = current_die();
    VSYM_PROPERTY_TABLE& settings = *config->m_settings;
    // Index 0 asks for the first delay chain among its like siblings, with any physical
    // implementation. Finding none is a normal outcome and is recorded as "UNDRIVEN", so the
    // setting is present either way.
    CDB_ATOM_NODE const* const atom =
        get_atom(config, GK_BASIC_DELAY_CHAIN, GK_ELEMENT_DQS_DELAY_CHAIN, GK_ANY_PHYS_IMPL, 0);
    if (atom == nullptr) {
        settings.set_symbol(v.dqs_delay_chain_driver, v.undriven);
        return;
    }
    // Once a delay chain exists, its delay control must come from a real signal. A missing,
    // unconnected or constant input is fatal, because there would be no driving atom to locate.
    CDB_ATOM_ITERM const* const delay_ctrl_in_iterm = atom->get_input_term_by_type(GK_IPORT_DELAY_CONTROL, 0);
    U2B2_CDB_CHECK_MSG(delay_ctrl_in_iterm != nullptr && !delay_ctrl_in_iterm->is_vcc_or_gnd() &&
                           delay_ctrl_in_iterm->is_connected(),
                       "delay_ctrl_in_iterm != NULL && !delay_ctrl_in_iterm->is_vcc_or_gnd() && "
                       "::cdb_is_connected(delay_ctrl_in_iterm)");
    CDB_ATOM_OTERM const* const driving_oterm = delay_ctrl_in_iterm->get_source();
    U2B2_CDB_CHECK(driving_oterm != NULL);
    CDB_ATOM_NODE const* const driving_atom = driving_oterm->get_my_node();
    U2B2_CDB_CHECK(driving_atom != NULL);
    // Decided before the location is read, so a driver in the core needs no legal location index.
    if (!driving_atom->is_in_periphery()) {
        settings.set_symbol(v.dqs_delay_chain_driver, v.core);
        return;
    }
    unsigned int const gid = driving_atom->get_location_index();
    U2B2_CDB_CHECK(gid != DEV_ILLEGAL_GLOBAL_ID);
    DEV_LOCATION location;
    die.m_die->get_location(gid, location);
    int const x = location[DEV_LOCATION_X];
    // Integer division, and the middle column counts as left: with 101 columns half is 50, so x =
    // 50 gives "LEFT" and x = 51 gives "RIGHT".
    int const half = die.m_place->get_nx() / 2;
    settings.set_symbol(v.dqs_delay_chain_driver, x > half ? v.right : v.left);
}

CDB_ATOM_NODE* U2B2_GK_IOREGDQS_CONFIG_CREATOR_MODULE::get_atom(U2B2_CONFIG* config,
                                                                CDB_ATOM_BASIC_TYPE basic_type,
                                                                DEV_ELEMENT_ENUM element,
                                                                DEV_PHYS_IMPL_ENUM phys_impl,
                                                                int index) const {
    BASIC_ATOM_TYPE_SYMBOL const basic_type_symbol(dstr_get_debug_string(basic_type));
    LOCATION_ELEMENT_SYMBOL const element_symbol(dstr_get_debug_string(element));
    // The numeric wildcard becomes the null symbol, which is the one the symbol overload tests
    // for. Passing its debug string instead would make the search demand an implementation of that
    // name.
    PHYS_IMPL_SYMBOL const phys_impl_symbol = phys_impl == GK_ANY_PHYS_IMPL
                                                  ? PHYS_IMPL_SYMBOL(VSYM::NULL_VALUE())
                                                  : PHYS_IMPL_SYMBOL(dstr_get_debug_string(phys_impl));
    return get_atom(config, basic_type_symbol, element_symbol, phys_impl_symbol, index);
}

CDB_ATOM_NODE* U2B2_GK_IOREGDQS_CONFIG_CREATOR_MODULE::get_atom(U2B2_CONFIG* config,
                                                                BASIC_ATOM_TYPE_SYMBOL basic_type,
                                                                LOCATION_ELEMENT_SYMBOL element,
                                                                PHYS_IMPL_SYMBOL phys_impl, int index) const {
    U2B2_NETLIST::NETLIST* const atom_netlist = group_atom_netlist(config);
    // The search does not stop at the first hit. It goes through all atoms of the configuration so
    // that a second match is noticed and reported as fatal instead of being hidden by the order of
    // the ids.
    bool found = false;
    unsigned int match = 0;
    for (unsigned int const id : config->m_atom_ids) {
        U2B2_NETLIST::NODE_PTR const node = atom_netlist->get_node(id);
        U2B2_CDB_CHECK_MSG(node, "node != NULL");
        VSYM const atom_basic_type = node->get_basic_type();
        VSYM const atom_element = atom_netlist->get_location_element(id, false);
        VSYM const atom_phys_impl = atom_netlist->get_phys_impl(id);
        // Read for each atom before any comparison, so even atoms of other types need an index in
        // this configuration. Search configurations that were filled through add_atom_to_config.
        int const atom_index = get_same_type_index(static_cast<int>(id), config);
        bool const matches = atom_basic_type == basic_type && atom_element == element &&
                             atom_index == index &&
                             (phys_impl == VSYM::NULL_VALUE() || atom_phys_impl == phys_impl);
        if (!matches)
            continue;
        U2B2_CDB_CHECK_MSG(!found, "Found more than one result for get_atom");
        found = true;
        match = id;
    }
    // The attributes came from the bridge's netlist, but the node returned comes from the atom
    // map, so the id must be in both and sync_atom_map must have run.
    return found ? get_atom_from_id(match) : nullptr;
}

// ---- Timing map and dump ----

void U2B2_GK_IOREGDQS_CONFIG_CREATOR_MODULE::port_map_timing(U2B2_PORT_MAP_DB* db, U2B2_CONFIG const* config,
                                                             DBCM_CHIP const* chip) {
    GROUP_VOCABULARY const& v = GROUP_VOCABULARY::get();
    DBCM_INSTANCE const* const instance = chip->get_instance(config->m_instance_path->get_name());
    U2B2_CDB_CHECK_MSG(instance != nullptr, "No block instance for " + config->m_instance_path->get_path());
    BCM_HPATH const* path = instance->get_path();
    // Descends one element per name, and path ends at x0. The order of the list is the order of
    // the levels; a name missing at its level is fatal.
    for (BCM_SYMBOL const name : {v.x18, v.xioereg_top_0_, v.x0}) {
        BCM_HPATH const* const child = path->get_element(name);
        U2B2_CDB_CHECK_MSG(child != nullptr,
                           "The path " + path->get_path() + " has no child " + name.cname());
        path = child;
    }
    // Resolved once, before the loops, because input and output terms of all atoms share this
    // single port.
    VGL::UID32 const port = chip->get_device()->get_port_id(path, v.rb_ireg_t1_sel);
    U2B2_NETLIST::NETLIST* const atom_netlist = group_atom_netlist(config);
    for (unsigned int const id : config->m_atom_ids) {
        U2B2_NETLIST::NODE_PTR const node = atom_netlist->get_node(id);
        U2B2_CDB_CHECK_MSG(node, "node != NULL");
        auto const iterm_end = node->iterm_end();
        // The iterators sit behind a handle, hence the extra dereference: *it is the iterator that
        // is compared and advanced, and **it is the term. Comparing or incrementing the handle
        // itself would not walk the terms. Null terms are passed over.
        for (auto it = node->iterm_begin(); *it != *iterm_end; ++*it) {
            U2B2_NETLIST::ITERM_PTR const term = **it;
            if (term)
                db->map(U2B2_LOGICAL_PORT(id, term->get_type(), term->get_index()), port, TIMING);
        }
        auto const oterm_end = node->oterm_end();
        // Output terms are walked the same way and land on the same port; the logical port's type
        // and index keep the terms of one atom apart.
        for (auto it = node->oterm_begin(); *it != *oterm_end; ++*it) {
            U2B2_NETLIST::OTERM_PTR const term = **it;
            if (term)
                db->map(U2B2_LOGICAL_PORT(id, term->get_type(), term->get_index()), port, TIMING);
        }
    }
}

// The dump names the path from the group's own element down, so that the file lies below the working
// directory; the model's root has no name and would make the path absolute.
void U2B2_GK_IOREGDQS_CONFIG_CREATOR_MODULE::dump_config(U2B2_CONFIG* config) {
    // With "/" as separator, the levels of the path become directories. fopen does not create
    // them, so they must exist already; an older dump of the same name is overwritten.
    std::string const name = config->m_instance_path->get_path("/") + ".dump";
    FILE* const file = std::fopen(name.c_str(), "w");
    if (file == nullptr) {
        u2b2_cdb_msg_debug("Cannot open %s to dump the I/O group's configurations", name.c_str());
        return;
    }
    dump_config_helper(config, file);
    std::fclose(file);
}

// Writes a configuration's path, then one tab-indented "name => type" line per atom, then the
// children in the same form. An atom appears under each configuration that holds it, so it shows
// up again at each level down to its final child.
void U2B2_GK_IOREGDQS_CONFIG_CREATOR_MODULE::dump_config_helper(U2B2_CONFIG* config, FILE* file) {
    std::string const path = config->m_instance_path->get_path("/") + "\n";
    // fputs writes the text as it is, so a percent sign in a path or atom name is not taken for a
    // format.
    std::fputs(path.c_str(), file);
    U2B2_NETLIST::NETLIST* const atom_netlist = group_atom_netlist(config);
    for (unsigned int const id : config->m_atom_ids) {
        U2B2_NETLIST::NODE_PTR const node = atom_netlist->get_node(id);
        U2B2_CDB_CHECK_MSG(node, "node != NULL");
        std::string const line = "\t" + node->name() + " => " + node->get_type().cname() + "\n";
        std::fputs(line.c_str(), file);
    }
    for (auto const& [name, child] : config->m_children)
        dump_config_helper(child, file);
}
