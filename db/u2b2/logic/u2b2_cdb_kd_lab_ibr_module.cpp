/*
 * Turns a LAB's atoms into solved ALMs and then into routed edges and port bindings of the block's
 * graph. SOLVER_HARDWARE_LAB::populate_from_u2b_cfg files each atom under its sub-location in
 * m_atoms, then populates and solves each ALM that holds one.
 * SOLVER_HARDWARE_LAB::commit_decisions_to_ibr_graph reads the same m_atoms and the solved
 * netlists, so it has to follow a populate for the same LAB. The table solver_ale_to_ibr
 * translates block and pin numbers of an ALM's netlist into graph port names, which are spelled
 * out per ALM once and then reused.
 */
#include "db/u2b2/logic/u2b2_cdb_kd_lab_ibr_module.h"

#include "db/u2b2/config/u2b2_config.h"
#include "db/u2b2/framework/a2c_interface_impl.h"
#include "db/u2b2/netlist/u2b2_atom_netlist_abstraction.h"
#include "db/u2b2/netlist/u2b2_netlist.h"
#include "host/core/gen_profile_bins.h"
#include "host/design/cdb_ibr_graph.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <string>

// clang-format off
SOLVER_ALE_TO_IBR_ROW const solver_ale_to_ibr[70] = {
    // source       destination   graph source            graph destination
    {2, 0,   14, 5,   "aleX_leimf0",        "aleX_lut0_f"},
    {3, 0,   10, 0,   "aleX_leime0",        "aleX_e0_select"},
    {10, 0,  14, 4,   "aleX_e0_select",     "aleX_lut0_e"},
    {7, 0,   11, 1,   "aleX_leimdc1",       "aleX_d0_select"},
    {3, 0,   11, 0,   "aleX_leime0",        "aleX_d0_select"},
    {11, 0,  14, 3,   "aleX_d0_select",     "aleX_lut0_d"},
    {4, 0,   14, 2,   "aleX_leimdc0",       "aleX_lut0_c"},
    {6, 0,   14, 1,   "aleX_leimb",         "aleX_lut0_b"},
    {6, 0,   15, 1,   "aleX_leimb",         "aleX_lut1_b"},
    {5, 0,   14, 0,   "aleX_leima",         "aleX_lut0_a"},
    {5, 0,   15, 0,   "aleX_leima",         "aleX_lut1_a"},
    {7, 0,   15, 2,   "aleX_leimdc1",       "aleX_lut1_c"},
    {4, 0,   12, 1,   "aleX_leimdc0",       "aleX_d1_select"},
    {8, 0,   12, 0,   "aleX_leime1",        "aleX_d1_select"},
    {12, 0,  15, 3,   "aleX_d1_select",     "aleX_lut1_d"},
    {8, 0,   13, 0,   "aleX_leime1",        "aleX_e1_select"},
    {13, 0,  15, 4,   "aleX_e1_select",     "aleX_lut1_e"},
    {9, 0,   15, 5,   "aleX_leimf1",        "aleX_lut1_f"},
    {14, 1,  20, 0,   "aleX_lut0_combout",  "aleX_out0"},
    {14, 0,  20, 0,   "aleX_lut0_combout",  "aleX_out0"},
    {14, 1,  21, 0,   "aleX_lut0_combout",  "aleX_out1"},
    {14, 0,  21, 0,   "aleX_lut0_combout",  "aleX_out1"},
    {15, 1,  22, 0,   "aleX_lut1_combout",  "aleX_out2"},
    {15, 0,  22, 0,   "aleX_lut1_combout",  "aleX_out2"},
    {15, 1,  23, 0,   "aleX_lut1_combout",  "aleX_out3"},
    {15, 0,  23, 0,   "aleX_lut1_combout",  "aleX_out3"},
    {16, 0,  20, 0,   "aleX_ff0_out",       "aleX_out0"},
    {17, 0,  21, 0,   "aleX_ff1_out",       "aleX_out1"},
    {18, 0,  22, 0,   "aleX_ff2_out",       "aleX_out2"},
    {19, 0,  23, 0,   "aleX_ff3_out",       "aleX_out3"},
    {14, 1,  16, 0,   "aleX_lut0_combout",  "aleX_ff0_din"},
    {14, 0,  16, 0,   "aleX_lut0_combout",  "aleX_ff0_din"},
    {14, 1,  17, 0,   "aleX_lut0_combout",  "aleX_ff1_din"},
    {14, 0,  17, 0,   "aleX_lut0_combout",  "aleX_ff1_din"},
    {15, 1,  18, 0,   "aleX_lut1_combout",  "aleX_ff2_din"},
    {15, 0,  18, 0,   "aleX_lut1_combout",  "aleX_ff2_din"},
    {15, 1,  19, 0,   "aleX_lut1_combout",  "aleX_ff3_din"},
    {15, 0,  19, 0,   "aleX_lut1_combout",  "aleX_ff3_din"},
    {3, 0,   16, 1,   "aleX_leime0",        "aleX_ff0_sdata"},
    {3, 0,   17, 1,   "aleX_leime0",        "aleX_ff1_sdata"},
    {9, 0,   16, 1,   "aleX_leimf1",        "aleX_ff0_sdata"},
    {9, 0,   17, 1,   "aleX_leimf1",        "aleX_ff1_sdata"},
    {8, 0,   18, 1,   "aleX_leime1",        "aleX_ff2_sdata"},
    {8, 0,   19, 1,   "aleX_leime1",        "aleX_ff3_sdata"},
    {2, 0,   18, 1,   "aleX_leimf0",        "aleX_ff2_sdata"},
    {2, 0,   19, 1,   "aleX_leimf0",        "aleX_ff3_sdata"},
    {16, 0,  10, 1,   "aleX_ff0_out",       "aleX_ble0_qfb_sel"},
    {16, 0,  10, 1,   "aleX_ble0_qfb_sel",  "aleX_e0_select"},
    {17, 0,  10, 1,   "aleX_ff1_out",       "aleX_ble0_qfb_sel"},
    {17, 0,  10, 1,   "aleX_ble0_qfb_sel",  "aleX_e0_select"},
    {18, 0,  13, 1,   "aleX_ff2_out",       "aleX_ble1_qfb_sel"},
    {18, 0,  13, 1,   "aleX_ble1_qfb_sel",  "aleX_e1_select"},
    {19, 0,  13, 1,   "aleX_ff3_out",       "aleX_ble1_qfb_sel"},
    {19, 0,  13, 1,   "aleX_ble1_qfb_sel",  "aleX_e1_select"},
    {16, 0,  11, 2,   "aleX_ff0_out",       "aleX_ble0_qfb_sel"},
    {16, 0,  11, 2,   "aleX_ble0_qfb_sel",  "aleX_d0_select"},
    {17, 0,  11, 2,   "aleX_ff1_out",       "aleX_ble0_qfb_sel"},
    {17, 0,  11, 2,   "aleX_ble0_qfb_sel",  "aleX_d0_select"},
    {18, 0,  12, 2,   "aleX_ff2_out",       "aleX_ble1_qfb_sel"},
    {18, 0,  12, 2,   "aleX_ble1_qfb_sel",  "aleX_d1_select"},
    {19, 0,  12, 2,   "aleX_ff3_out",       "aleX_ble1_qfb_sel"},
    {19, 0,  12, 2,   "aleX_ble1_qfb_sel",  "aleX_d1_select"},
    {24, 8,  16, 5,   "aleX_sclear",        "aleX_ff0_sclear"},
    {24, 8,  17, 5,   "aleX_sclear",        "aleX_ff1_sclear"},
    {24, 8,  18, 5,   "aleX_sclear",        "aleX_ff2_sclear"},
    {24, 8,  19, 5,   "aleX_sclear",        "aleX_ff3_sclear"},
    {24, 7,  16, 3,   "aleX_sload",         "aleX_ff0_sload"},
    {24, 7,  17, 3,   "aleX_sload",         "aleX_ff1_sload"},
    {24, 7,  18, 3,   "aleX_sload",         "aleX_ff2_sload"},
    {24, 7,  19, 3,   "aleX_sload",         "aleX_ff3_sload"},
};
// clang-format on

namespace {

// The table is declared with 70 rows. Deleting a row without lowering that number would leave a
// zeroed row whose null names for_ale cannot turn into a string.
constexpr std::size_t SOLVER_ALE_TO_IBR_ROWS = std::size(solver_ale_to_ibr);

/// The graph edges of the table for one ALM, named once per process.
struct ALE_EDGE_NAMES {
    // Indexed by table row: entry n here and in m_destination belongs to solver_ale_to_ibr[n].
    CDB_IBR_SYMBOL m_source[SOLVER_ALE_TO_IBR_ROWS];
    CDB_IBR_SYMBOL m_destination[SOLVER_ALE_TO_IBR_ROWS];
};

// Overwrites the character at index 3, the X of "aleX", so "aleX_lut0_f" for ALM 7 becomes
// "ale7_lut0_f". This works only for names with that prefix and for one-digit ALM numbers.
CDB_IBR_SYMBOL for_ale(char const* name, int ale) {
    std::string text = name;
    text[3] = static_cast<char>('0' + ale);
    return CDB_IBR_SYMBOL(text);
}

// The first call builds the names for every ALM of a LAB; later calls only index the array. `ale`
// is used as the index directly, so it must lie in 0 to 9.
ALE_EDGE_NAMES const& edge_names(int ale) {
    static auto const names = [] {
        std::array<ALE_EDGE_NAMES, SOLVER_ALMS_PER_LAB> all;
        for (std::size_t i = 0; i < all.size(); ++i)
            for (std::size_t row = 0; row < SOLVER_ALE_TO_IBR_ROWS; ++row) {
                all[i].m_source[row] = for_ale(solver_ale_to_ibr[row].m_source, static_cast<int>(i));
                all[i].m_destination[row] =
                    for_ale(solver_ale_to_ibr[row].m_destination, static_cast<int>(i));
            }
        return all;
    }();
    return names[static_cast<std::size_t>(ale)];
}

/// Marks an edge and requires the block to report it routed.
void route(CDB_IBR_BLOCK* block, CDB_IBR_SYMBOL source, CDB_IBR_SYMBOL destination) {
    // Reading the edge back turns one that the graph did not take into a failed check here,
    // instead of a connection that is silently missing from the block.
    block->set_routed(source, destination, true);
    U2B2_CDB_CHECK_MSG(block->is_routed(source, destination), "block->is_routed( ibr_src, ibr_dst )");
}

// An atom id of 0xFFFFFFFF marks a record that no atom port uses. Skipping it leaves the graph
// port as it was.
void bind_if_used(CDB_IBR_BLOCK* block, CDB_IBR_SYMBOL port, CDB_IBR_LOGICAL_PORT const& record) {
    if (record.get_atom_id() != 0xFFFFFFFF)
        block->bind_graph_port_to_logical_port(port, record);
}

// Offsets of LUT 0 and LUT 1 among the six places of an ALM. In ALM 2, LUT 1 is m_atoms[2 * 6 +
// 3], entry 15.
constexpr int s_lut_fragments[XJ_NUM_LUTS] = {0, 3};
// The offsets that the LUTs leave free, in FF order: FF 2 of ALM 3 is m_atoms[3 * 6 + 4], entry
// 22.
constexpr int s_ff_fragments[XJ_NUM_FFS] = {1, 2, 4, 5};

/// The atoms' places in the LAB, checked as they are filled.
void place_atoms(U2B2_CONFIG const& config, int* atoms) {
    // One solver is used for LAB after LAB, so the places of the previous one are wiped first; a
    // leftover atom would look like a collision below.
    std::fill(atoms, atoms + SOLVER_ALMS_PER_LAB * SOLVER_ATOMS_PER_ALM, -1);
    bool first = true;
    GEN_COORD first_coord;
    for (unsigned const atom : config.m_atom_ids) {
        GEN_COORD const coord = config.get_location(atom, false);
        if (first) {
            first_coord = coord;
            first = false;
        }
        // Only the sub-location selects a place, so an atom of another LAB would land among these
        // unnoticed. Each atom is therefore compared with the first one's coordinates.
        U2B2_CDB_CHECK_MSG(first_coord.x() == coord.x(), "first_coord.get_x() == coord.get_x()");
        U2B2_CDB_CHECK_MSG(first_coord.y() == coord.y(), "first_coord.get_y() == coord.get_y()");
        int const sub = coord.subloc();
        // Both bounds are checked before the sub-location is used as an index. The last valid one
        // is 59, fragment 5 of ALM 9.
        U2B2_CDB_CHECK_MSG(sub >= 0, "sub >= 0");
        U2B2_CDB_CHECK_MSG(static_cast<std::size_t>(sub) < SOLVER_ALMS_PER_LAB * SOLVER_ATOMS_PER_ALM,
                           "(size_t)sub < SOLVER_ALMS_PER_LAB * SOLVER_ATOMS_PER_ALM");
        int& place = atoms[sub];
        // The message splits the sub-location again: 27 is reported as ALE 4, FRAG 3, since 27 / 6
        // is 4 with 3 left over.
        if (place != -1) {
            U2B2_CDB_FATAL(
                fmt::format("Can't place atom {} at ALE {}, FRAG {} because atom {} is already placed there",
                            atom, sub / static_cast<int>(SOLVER_ATOMS_PER_ALM),
                            sub % static_cast<int>(SOLVER_ATOMS_PER_ALM), static_cast<unsigned>(place)));
        }
        place = static_cast<int>(atom);
    }
}

// `atoms` points at the first of an ALM's places, and the SOLVER_ATOMS_PER_ALM entries from there
// on are read.
bool ale_is_empty(int const* atoms) {
    return std::all_of(atoms, atoms + SOLVER_ATOMS_PER_ALM, [](int atom) { return atom == -1; });
}

/// The routed edges of one solved ALM: each table row whose connection the netlist makes.
void commit_edges(SOLVER_HARDWARE_NETLIST const& netlist, int ale, CDB_IBR_BLOCK* block) {
    ALE_EDGE_NAMES const& names = edge_names(ale);
    for (std::size_t row = 0; row < SOLVER_ALE_TO_IBR_ROWS; ++row) {
        SOLVER_ALE_TO_IBR_ROW const& r = solver_ale_to_ibr[row];
        // The test starts at the destination because an input pin records the one output that
        // drives it. If pin 0 of block 20 is driven by block 14, pin 0, the edge
        // "aleX_lut0_combout" to "aleX_out0" is routed. Flip-flop feedback needs two graph edges
        // for one connection, so the table repeats the row: a match on {16, 0, 10, 1} routes
        // "aleX_ff0_out" to "aleX_ble0_qfb_sel" and from there to "aleX_e0_select".
        SOLVER_HARDWARE_NETLIST_EDGE const& edge =
            netlist.get_input_pin_const(r.m_destination_block, r.m_destination_pin)->edge;
        if (edge.connecting_block == r.m_source_block && edge.connecting_pin == r.m_source_pin)
            route(block, names.m_source[row], names.m_destination[row]);
    }
}

/// A wire LUT passes its one input straight to its output.
void commit_wire_luts(SOLVER_HARDWARE_NETLIST const& netlist, int ale, CDB_IBR_BLOCK* block) {
    SOLVER_ALE_GRAPH_NAMES const& names = solver_ale_graph_names(ale);
    for (int lut = 0; lut < XJ_NUM_LUTS; ++lut) {
        int const block_id = XJ_ALE_NETLIST_LUT_0 + lut;
        // An atom id of -2 marks a wire LUT; LUTs with another id are left alone. The table has
        // rows into the LUT data inputs and out of the combout but none across the LUT, so that
        // edge has to be added here.
        if (netlist.get_block(block_id).atom_id != -2)
            continue;
        // `found_input` ends as the last connected pin, and the check that the count is 1 makes it
        // the only one. With just pin 2 of LUT 1 connected, "ale0_lut1_c" to "ale0_lut1_combout"
        // is routed for ALM 0.
        int num_inputs = 0;
        int found_input = -1;
        for (int pin = 0; pin < XJ_NUM_LUT_DATA_INPUTS; ++pin)
            if (netlist.get_input_pin_const(block_id, pin)->edge.connecting_block != SOLVER_UNCONNECTED) {
                ++num_inputs;
                found_input = pin;
            }
        // Nothing enters this LUT, so there is no path to mark and it is no error.
        if (num_inputs == 0)
            continue;
        U2B2_CDB_CHECK_MSG(num_inputs == 1, "num_inputs == 1");
        // No table row ends at input G, so a wire through it would have no routed edge leading
        // into the LUT.
        U2B2_CDB_CHECK_MSG(found_input != XJ_ALE_LUT_IN_G, "found_input != 6");
        route(block, names.m_lut_data[lut][found_input], names.m_lut_combout[lut]);
    }
}

} // namespace

// The first directive found settles the answer. It is one flag for the whole LAB:
// populate_from_u2b_cfg hands it to the solve of each ALM, including those whose own LUTs have
// none.
bool has_a2c_directives(U2B2_CONFIG const& config) {
    static BASIC_ATOM_TYPE_SYMBOL const lcell_comb("LCELL_COMB");
    A2C_INTERFACE const* const a2c = A2C_INTERFACE::get_instance();
    U2B2_CDB_CHECK_MSG(a2c != NULL, "a2c != NULL");
    U2B2_CDB_CHECK(config.get_netlist_bridge() != NULL);
    U2B2_NETLIST::NETLIST* const atoms = config.get_netlist_bridge()->get_atom_netlist();
    for (unsigned const atom : config.m_atom_ids) {
        U2B2_NETLIST::NODE_PTR const node = atoms->get_node(atom);
        // Flip-flops and ids without a node are passed over; the null test has to come before the
        // type is read.
        if (!node || node->get_basic_type() != lcell_comb)
            continue;
        for (int pin = 0; pin < XJ_NUM_LUT_DATA_INPUTS; ++pin)
            if (!a2c->get_atom_mapping(U2B2_LOGICAL_PORT(atom, solver_lut_data_symbol(pin), 0)).empty())
                return true;
    }
    return false;
}

// The initializer leaves zeros in m_atoms, not the -1 of an empty place, so the array means
// nothing until place_atoms has filled it.
SOLVER_HARDWARE_LAB::SOLVER_HARDWARE_LAB() : m_atoms{}, m_ales{} {
    if (!meta_data_inited)
        u2b_config_xj_lab_alm_alloc_and_load();
    for (SOLVER_HARDWARE_ALE*& ale : m_ales)
        ale = new SOLVER_HARDWARE_ALE;
}

// The ALMs belong to the solver, so pointers obtained from get_hardware_ale end with it.
SOLVER_HARDWARE_LAB::~SOLVER_HARDWARE_LAB() {
    for (SOLVER_HARDWARE_ALE*& ale : m_ales) {
        delete ale;
        ale = nullptr;
    }
}

SOLVER_HARDWARE_ALE* SOLVER_HARDWARE_LAB::get_hardware_ale(int iale) {
    U2B2_CDB_CHECK(iale >= 0);
    U2B2_CDB_CHECK_MSG(static_cast<std::size_t>(iale) < SOLVER_ALMS_PER_LAB,
                       "(size_t)iale < SOLVER_ALMS_PER_LAB");
    return m_ales[iale];
}

void SOLVER_HARDWARE_LAB::populate_from_u2b_cfg(U2B2_CONFIG const& config) {
    GEN_PROFILE_SCOPE const profile(U2B2_CDB_MODULE_TAG, "ALE solver", 0x7ffffeff);
    place_atoms(config, m_atoms);
    bool const a2c = has_a2c_directives(config);
    U2B2_NETLIST::ATOM_NETLIST_ABSTRACTION* const netlist = config.get_netlist_abstraction();
    U2B2_CDB_CHECK(netlist != NULL);
    for (std::size_t i = 0; i < SOLVER_ALMS_PER_LAB; ++i) {
        SOLVER_HARDWARE_ALE* const ale = m_ales[i];
        U2B2_CDB_CHECK_MSG(ale != NULL, "ale != NULL");
        // The reset comes before the test for an empty ALM on purpose. commit_edges walks the
        // netlist of empty ALMs too, and would otherwise route connections left over from the LAB
        // solved before.
        ale->reset();
        int* const atoms = &m_atoms[SOLVER_ATOMS_PER_ALM * i];
        if (ale_is_empty(atoms))
            continue;
        ale->populate_xj_style_ale(atoms, *netlist);
        t_xj_ale_error_status status;
        char const* reason = nullptr;
        e_xj_ale_status const return_status =
            ale->solve_ale(&status, 0, &reason, false, E_ALM_FAMILY_SHARED_PAIR_CONTROLS, a2c);
        if (return_status != E_XJ_ALE_SOLUTION_FOUND) {
            // The rerun starts from the netlist that the failed attempt left, so its trace may stop earlier.
            u2b2_cdb_msg_debug("ALM SOLVER FAILURE!!!");
            // An occupied ALM means that the configuration has at least one atom, so begin() can
            // be dereferenced. Its coordinates stand for the whole LAB, as place_atoms has
            // compared them all.
            u2b2_cdb_msg_debug("ALE %d at (%d,%d): %s (error %d, %d, %d)", static_cast<int>(i),
                               config.get_location(*config.m_atom_ids.begin(), false).x(),
                               config.get_location(*config.m_atom_ids.begin(), false).y(),
                               reason ? reason : "no reason given", status.error_code, status.first_id,
                               status.second_id);
            // Run for its trace only: the second argument is 1 instead of 0 and the result is not
            // looked at. The netlist is printed before the fatal error, which ends the work on
            // this LAB.
            ale->solve_ale(&status, 1, &reason, false, E_ALM_FAMILY_SHARED_PAIR_CONTROLS, a2c);
            ale->get_hardware_netlist()->print_netlist();
            U2B2_CDB_FATAL("return_status == E_XJ_ALE_SOLUTION_FOUND");
        }
    }
}

void SOLVER_HARDWARE_LAB::commit_decisions_to_ibr_graph(CDB_IBR_BLOCK* block) {
    GEN_PROFILE_SCOPE const profile(U2B2_CDB_MODULE_TAG, "ALE commit", 0x7ffffeff);
    U2B2_CDB_CHECK(block != NULL);
    for (std::size_t i = 0; i < SOLVER_ALMS_PER_LAB; ++i) {
        int const ale_index = static_cast<int>(i);
        SOLVER_HARDWARE_ALE const& ale = *m_ales[i];
        SOLVER_HARDWARE_NETLIST const& netlist = *ale.get_hardware_netlist();
        int const* const atoms = &m_atoms[SOLVER_ATOMS_PER_ALM * i];
        SOLVER_ALE_GRAPH_NAMES const& names = solver_ale_graph_names(ale_index);
        // Done for each ALM, occupied or not; an empty one contributes only what its reset netlist
        // holds.
        commit_edges(netlist, ale_index, block);

        // One atom in either LUT place is enough to go through both LUTs, and bind_if_used drops
        // the records without an atom.
        if (atoms[s_lut_fragments[0]] != -1 || atoms[s_lut_fragments[1]] != -1) {
            auto const ports = solver_lut_ports();
            for (int lut = 0; lut < XJ_NUM_LUTS; ++lut) {
                for (int pin = 0; pin < XJ_NUM_LUT_DATA_INPUTS; ++pin)
                    bind_if_used(block, names.m_lut_data[lut][pin], ale.m_logical_to_lut_input_map[lut][pin]);
                // `row` selects the same port in both arrays: the member pointer picks the ALM's
                // binding array and `lut` the record in it. Row 2 binds m_logical_to_cout_map[1]
                // to "ale0_lut1_cout" for LUT 1 of ALM 0.
                for (std::size_t row = 0; row < ports.size(); ++row)
                    bind_if_used(block, names.m_lut_ports[lut][row], (ale.*ports[row].m_binding)[lut]);
            }
        }
        auto const ff_ports = solver_ff_ports();
        for (int ff = 0; ff < XJ_NUM_FFS; ++ff) {
            // Unlike the LUTs, each flip-flop is judged by its own place.
            if (atoms[s_ff_fragments[ff]] == -1)
                continue;
            for (std::size_t row = 0; row < ff_ports.size(); ++row)
                bind_if_used(block, names.m_ff_ports[ff][row], (ale.*ff_ports[row].m_binding)[ff]);
        }
        // Stands outside the LUT test above because a wire LUT is recognised by its netlist block
        // and not by an entry in m_atoms.
        commit_wire_luts(netlist, ale_index, block);
    }
}
