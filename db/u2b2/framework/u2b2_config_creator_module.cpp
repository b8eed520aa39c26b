/*
 * Turns carry chains and single atoms into block locations, and sets the RPI bits of block ports.
 * process_carry_chains cuts the chains into clusters and hands them to the A2C_INTERFACE instance;
 * set_atom_locations reads the clusters from there, so it has to run second. Placed atoms go to
 * layer 0 of their own block, while clusters and unplaced single atoms are stacked on further
 * layers of a default block, whose type get_place_element_for_atom_element chooses. The two
 * set_rpi functions leave ports without an RPI mux alone.
 */
#include "db/u2b2/framework/u2b2_config_creator_module.h"

#include "db/u2b2/config/u2b2_cfg_db_manager.h"
#include "db/u2b2/framework/a2c_interface_impl.h"
#include "db/u2b2/framework/u2b2_cdb_shared.h"
#include "ddb/dev/model/dev_basic_info.h"
#include "ddb/dev/model/dev_element_desc.h"
#include "host/core/gen_profile_bins.h"
#include "host/design/cdb_atom_netlist.h"
#include "host/design/cdb_chip_db_entry.h"
#include "host/design/dbcm_chip.h"
#include "host/die/zord_die_info.h"
#include "host/names/dev_basic_info_keys.h"

#include <fmt/format.h>

#include <cstdio>
#include <deque>

namespace {

constexpr unsigned PROFILE_BIN_MASK = 0x7ffffeff;
/// The number of blocks that the layer counters are sized for at the start.
constexpr unsigned LAYER_COUNTER_SIZE_HINT = 48;

/// Whether a chain may start at the atom: it can join one, is unplaced, and is linked by its carry input
/// or its carry output.
bool starts_chain(CDB_ATOM_NODE const& atom) {
    if (!atom.can_join_carry_chain() || atom.get_location_index() != ZORD_ILLEGAL_GID)
        return false;
    // Either term may be missing. One link is enough, so the first, a middle or the last atom of a
    // chain can be the start.
    CDB_ATOM_ITERM const* const carry_in = atom.get_input_term_by_type(U2B2_CARRY_INPUT_PORT_TYPE, 0);
    return (carry_in && carry_in->is_connected()) ||
           cdb_is_connected(atom.get_output_term_by_type(U2B2_CARRY_OUTPUT_PORT_TYPE, 0));
}

/// The whole chain through `start`, first atom first. Every atom but `start` is marked visited.
std::deque<CDB_ATOM_NODE*> collect_chain(CDB_ATOM_NODE* start, VTL_BOOL_VECTOR& visited_atoms) {
    // The chain grows at both ends, since the start can lie anywhere in it.
    std::deque<CDB_ATOM_NODE*> chain{start};
    // Walks back towards the head. An atom without a carry input, with an unconnected one, or with
    // one that has no source ends the walk and becomes the front of the chain.
    for (CDB_ATOM_ITERM const* carry_in = start->get_input_term_by_type(U2B2_CARRY_INPUT_PORT_TYPE, 0);
         carry_in && carry_in->is_connected() && carry_in->get_source();) {
        CDB_ATOM_NODE* const previous = carry_in->get_source()->get_my_node();
        unsigned const prev_id = previous->get_id();
        // No atom may belong to two chains. The check also ends a ring of carry links with a fatal
        // error, where the loop would otherwise go round forever.
        U2B2_CDB_CHECK_MSG(!visited_atoms[prev_id], "!visited_atoms.test( prev_id )");
        chain.push_front(previous);
        visited_atoms.set_value(prev_id, true);
        carry_in = previous->get_input_term_by_type(U2B2_CARRY_INPUT_PORT_TYPE, 0);
    }
    // Walks on towards the tail from the same start atom, which is already in the chain and is not
    // added again.
    for (CDB_ATOM_OTERM const* carry_out = start->get_output_term_by_type(U2B2_CARRY_OUTPUT_PORT_TYPE, 0);
         cdb_is_connected(carry_out);) {
        // Just the first fanout is followed, so a chain has no branches even if the carry output
        // drives more inputs.
        CDB_ATOM_NODE* const next = carry_out->get_first_fanout()->get_my_node();
        unsigned const fanout_id = next->get_id();
        U2B2_CDB_CHECK_MSG(!visited_atoms[fanout_id], "!visited_atoms.test( fanout_id )");
        chain.push_back(next);
        visited_atoms.set_value(fanout_id, true);
        carry_out = next->get_output_term_by_type(U2B2_CARRY_OUTPUT_PORT_TYPE, 0);
    }
    return chain;
}

/// Cuts the chain into clusters of at most `span` + 1 sub-locations, `step` apart, and hands them over.
void add_clusters(std::deque<CDB_ATOM_NODE*> const& chain, int span, int step, A2C_INTERFACE* a2c) {
    A2C_CLUSTER cluster;
    int offset = 0;
    for (CDB_ATOM_NODE* const atom : chain) {
        cluster.emplace_back(atom, static_cast<unsigned>(offset));
        // With a span of 39 and a step of 2, atoms take offsets 0, 2 and so on up to 38. The next
        // offset, 40, exceeds the span, so the cluster is handed over after 20 atoms, and a chain
        // of 25 atoms gives clusters of 20 and 5.
        offset += step;
        if (offset > span) {
            a2c->add_cluster_of_atoms(cluster);
            cluster.clear();
            offset = 0;
        }
    }
    // Hands over the shorter rest. A chain that exactly fills its last cluster leaves nothing
    // here, and an empty cluster must not get through because locate_cluster reads the front atom.
    if (!cluster.empty())
        a2c->add_cluster_of_atoms(cluster);
}

/// What the location step works with.
struct LOCATION_STEP {
    U2B2_CFG_DB_MANAGER* m_manager;
    ZORD_PLACE_INFO const* m_place;
    /// The last layer handed out at each block key.
    VTL_HASH_LITE<unsigned, unsigned> m_last_layer;
    /// The atoms located so far; the manager held no location when the step began.
    VTL_BOOL_VECTOR m_located;

    // Sets the manager's location and the flag together, because locate_atom relies on the flag to
    // skip atoms that a cluster has already located.
    void locate(unsigned atom_id, GEN_COORD const& where) {
        m_manager->set_location(atom_id, where);
        m_located.set_value(atom_id, true);
    }

    /// The atom's default block, and the next layer at its top-level block.
    std::pair<unsigned, int> default_block_and_layer(CDB_ATOM_NODE const& atom) {
        DEV_ELEMENT_ENUM const element =
            U2B2_CONFIG_CREATOR_MODULE::get_place_element_for_atom_element(atom.get_device_element_type());
        // Block 0 of the type stands in for all unplaced atoms that map to it; the layer, not the
        // block, tells them apart.
        unsigned const gid = m_place->get_global_id(element, 0);
        if (gid == ZORD_ILLEGAL_GID)
            U2B2_CDB_FATAL(fmt::format("Cannot find default gid for atom {}", atom.get_id()));
        // The counter belongs to the top-level block, so element types whose default blocks share
        // one top-level block do not land on the same layer. It is raised before use: a counter at
        // 0 gives layer 1, then 2, which leaves layer 0 to placed atoms.
        unsigned& last = m_last_layer[u2b2_lift_to_top_level(gid)];
        return {gid, static_cast<int>(++last)};
    }

    void locate_cluster(A2C_CLUSTER const& cluster) {
        // The first atom speaks for the whole cluster: it alone is checked, and its element type
        // picks the block.
        CDB_ATOM_NODE const& first = *cluster.front().first;
        U2B2_CDB_CHECK_MSG(first.get_location_index() == ZORD_ILLEGAL_GID,
                           "A2C cluster contains a placed block");
        U2B2_CDB_CHECK_MSG(m_manager->get_location(first.get_id(), false).is_invalid(),
                           "Atom in A2C cluster already assigned location");
        auto const [gid, layer] = default_block_and_layer(first);
        GEN_COORD const block = u2b2_place_block_location(gid, layer);
        // All atoms of the cluster share x, y and one layer. The offset from add_clusters takes
        // the place of the block's own sub-location, which keeps the chain order within the block.
        for (auto const& [atom, offset] : cluster)
            locate(atom->get_id(), GEN_COORD(block.x(), block.y(), static_cast<int>(offset), layer));
    }

    void locate_atom(CDB_ATOM_NODE const& atom) {
        if (m_located[atom.get_id()])
            return;
        unsigned const placed = atom.get_location_index();
        if (placed != ZORD_ILLEGAL_GID) {
            // A placed atom keeps the coordinates of its own place block, which is not lifted to
            // the top level here.
            locate(atom.get_id(), u2b2_place_block_location(placed, 0));
            return;
        }
        // Each unplaced atom outside a cluster uses up a layer of its own.
        auto const [gid, layer] = default_block_and_layer(atom);
        locate(atom.get_id(), u2b2_place_block_location(gid, layer));
    }
};

/// Whether the multi-purpose block type's element lists `element` among the atoms that it hosts.
bool hosts_as_multi_purpose(DEV_ELEMENT_DESC const* block, DEV_ELEMENT_ENUM element) {
    if (!block || !block->is_valid_2d_int_enum(DEV_ELEMENT_DESC_2D_INT_MULTI_PURPOSE_TYPES))
        return false;
    for (auto const& row : block->get_2d_int_data(DEV_ELEMENT_DESC_2D_INT_MULTI_PURPOSE_TYPES)) {
        // A row is a pair whose first entry is the hosted element; the second is not read here.
        U2B2_CDB_CHECK_MSG(row.size() == 2, "row.size() == 2");
        if (row[0] == element)
            return true;
    }
    return false;
}

} // namespace

void U2B2_CONFIG_CREATOR_MODULE::rpi_map(U2B2_PORT_MAP_DB const*, U2B2_CONFIG const*, DBCM_CHIP*) {}

bool U2B2_CONFIG_CREATOR_MODULE::run_on_empty_blocks() const {
    return true;
}

void U2B2_CONFIG_CREATOR_MODULE::process_carry_chains(CDB_CHIP_DB_ENTRY* chip) {
    GEN_PROFILE_SCOPE const profile(U2B2_CDB_MODULE_TAG, "Process carry chains", PROFILE_BIN_MASK);
    CDB_ATOM_NETLIST* const atom_netlist = u2b2_get_atom_netlist(chip);
    U2B2_CDB_CHECK_MSG(atom_netlist != nullptr, "atom_netlist != NULL");
    A2C_INTERFACE* const a2c = A2C_INTERFACE::get_instance();
    U2B2_CDB_CHECK_MSG(a2c != nullptr, "a2c != NULL");

    DEV_BASIC_INFO const* const basic_info = get_basic_info();
    // The span is the highest sub-location of a block, counted from 0. For example, 10 groups of 4
    // sub-locations give 39, and with 2 chain atoms per group the step below is 4 / 2 = 2.
    int const span = basic_info->get_int_data(DEV_BASIC_INFO_INT_GROUPS_PER_BLOCK) *
                         basic_info->get_int_data(DEV_BASIC_INFO_INT_SUB_LOCATIONS_PER_GROUP) -
                     1;
    int const step = basic_info->get_int_data(DEV_BASIC_INFO_INT_SUB_LOCATIONS_PER_GROUP) /
                     basic_info->get_int_data(DEV_BASIC_INFO_INT_CHAIN_ATOMS_PER_GROUP);

    // The bits are indexed by atom id, so the ids have to lie below the netlist's size.
    VTL_BOOL_VECTOR visited_atoms(static_cast<unsigned>(atom_netlist->size()));
    for (auto atom = atom_netlist->begin_node_list(); atom != atom_netlist->end_node_list(); ++atom) {
        // collect_chain gathers the whole chain from whichever member comes first in the list and
        // marks the others, so they are skipped here when their turn comes.
        if (!starts_chain(*atom) || visited_atoms[atom->get_id()])
            continue;
        add_clusters(collect_chain(&*atom, visited_atoms), span, step, a2c);
    }
}

void U2B2_CONFIG_CREATOR_MODULE::set_atom_locations(CDB_CHIP_DB_ENTRY* chip) {
    GEN_PROFILE_SCOPE const profile(U2B2_CDB_MODULE_TAG, "Set atom locations", PROFILE_BIN_MASK);
    U2B2_CFG_DB_MANAGER* const db_manager = U2B2_CFG_DB_MANAGER::get_or_create_instance();
    U2B2_CDB_CHECK_MSG(db_manager != nullptr, "db_manager != NULL");
    // Old locations have to go first, because locate_cluster treats an atom that already has one
    // as a fatal error.
    db_manager->clear_all_locations();
    CDB_ATOM_NETLIST* const atom_netlist = u2b2_get_atom_netlist(chip);
    U2B2_CDB_CHECK_MSG(atom_netlist != nullptr, "atom_netlist != NULL");
    A2C_INTERFACE* const a2c = A2C_INTERFACE::get_instance();
    U2B2_CDB_CHECK_MSG(a2c != nullptr, "a2c != NULL");

    LOCATION_STEP step{
        db_manager, get_place_info(), {}, VTL_BOOL_VECTOR(static_cast<unsigned>(atom_netlist->size()))};
    step.m_last_layer.reserve(LAYER_COUNTER_SIZE_HINT);
    // Clusters come before single atoms. In the other order, each chain atom would get a layer of
    // its own and the cluster's check would then fail.
    for (unsigned cluster = 0; cluster < a2c->get_num_clusters(); ++cluster)
        step.locate_cluster(a2c->get_cluster_of_atoms(cluster));
    for (auto atom = atom_netlist->begin_node_list(); atom != atom_netlist->end_node_list(); ++atom)
        step.locate_atom(*atom);

    // The count is read after all atoms are located. If it is 3, blocks on layer 3 and above are
    // deleted from the chip's manager, while those on lower layers stay.
    unsigned const layer_count = db_manager->get_num_layers();
    CDB_IBR_MANAGER* ibr_manager = chip->get_ibr_manager();
    if (ibr_manager == nullptr) {
        ibr_manager = new CDB_IBR_MANAGER();
        chip->set_ibr_manager(ibr_manager);
    }
    ibr_manager->delete_blocks_for_layer_and_above(static_cast<int>(layer_count));
}

void U2B2_CONFIG_CREATOR_MODULE::set_rpi_for_iterm(
    U2B2_NETLIST::U2B2_AUTO_PTR<U2B2_NETLIST::NODE> const& node,
    U2B2_NETLIST::U2B2_AUTO_PTR<U2B2_NETLIST::ITERM> const& iterm, VGL::UID32 port, DBCM_CHIP* chip) {
    DBCM_DEVICE const* const device = chip->get_device();
    if (!device->has_rpi_mux(port))
        return;
    DBCM_RPI* const rpi = chip->get_rpi(device->get_port_path(port));
    bool inverted;
    // A constant input is expressed relative to the level at which the port floats. On a port that
    // floats high, VCC gives false and GND gives true; on one that does not, VCC gives true and
    // GND gives false.
    if (iterm->is_vcc_or_gnd()) {
        DB_INPUT_PORT_TYPE const type =
            DBS_TRANSLATOR::get_input_port_type_by_string(iterm->get_type().cname());
        inverted = iterm->is_vcc() != node->floats_high(type);
    } else {
        inverted = iterm->is_inverted();
    }
    rpi->set_rpi_bit(port, inverted);
}

// Writes the caller's value as it stands, with no regard to inversion or floating level, for ports
// that have no input term at hand.
void U2B2_CONFIG_CREATOR_MODULE::set_rpi_for_bcm_port(bool value, VGL::UID32 port, DBCM_CHIP* chip) {
    DBCM_DEVICE const* const device = chip->get_device();
    if (!device->has_rpi_mux(port))
        return;
    chip->get_rpi(device->get_port_path(port))->set_rpi_bit(port, value);
}

DEV_ELEMENT_ENUM U2B2_CONFIG_CREATOR_MODULE::get_place_element_for_atom_element(DEV_ELEMENT_ENUM element) {
    ZORD_PLACE_INFO const* const place = get_place_info();
    // The first pass prefers a block type made for the element itself. The die must have at least
    // one such block, since default_block_and_layer asks for number 0.
    auto const& block_types = place->get_blk_type_info_list();
    for (ZORD_BLK_TYPE_INFO const* const type : block_types) {
        if (!type->is_multi_purpose() && type->get_element_enum() == element &&
            place->get_num_element(element) > 0)
            return element;
    }
    DEV_BASIC_INFO const* const basic_info = get_basic_info();
    // Without a dedicated block, the first multi-purpose type in list order that hosts the element
    // and occurs on the die is taken, so the result can differ from the element passed in.
    for (ZORD_BLK_TYPE_INFO const* const type : block_types) {
        if (!type->is_multi_purpose())
            continue;
        DEV_ELEMENT_ENUM const host = type->get_element_enum();
        if (hosts_as_multi_purpose(basic_info->get_element_by_enum(host), element) &&
            place->get_num_element(host) > 0)
            return host;
    }
    U2B2_CDB_FATAL(
        fmt::format("Could not find compatible block type for element {}", static_cast<int>(element)));
}

std::string u2b2_format_indexed(char const* format, unsigned index) {
    // The result is cut at 99 characters, as snprintf keeps the last byte for the terminator. The
    // format "A[%u]" with index 3 gives "A[3]".
    char buffer[100];
    std::snprintf(buffer, sizeof buffer, format, index); // NOLINT: the callers' formats take one unsigned
    return buffer;
}
