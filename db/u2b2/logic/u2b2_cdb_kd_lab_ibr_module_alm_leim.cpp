// LEIM allocation: which LEIM (or which flip-flop's feedback) feeds each used LUT data input, and the
// rewiring of the LUT inputs onto the pins that those LEIMs naturally feed.
//
// Everything is a bit mask over the eight LEIMs. The natural LEIM of a LUT input is not a table of its own:
// it is found by following the mode's pull rows back from the input until a LEIM is reached.
#include "db/u2b2/logic/u2b2_cdb_kd_lab_ibr_module_alm.h"

#include <bit>
#include <cassert>

// Serves each driven LUT data input with a LEIM, or with a flip-flop's feedback standing in for
// one, then moves the nets to the pins that follow from that choice. The lookup data in
// leim_allocation_data is shared by the whole process and must be built before any map is
// allocated or search is run. perform_leim_allocation tries feedback choices one after another,
// lets arm_style_lut_to_leim_map fill the ALM's map for each, and touches the netlist only once a
// search has succeeded. The two 7-LUT stages need no search: each moves fixed pins between the
// LUTs. The atom-port records move along with the nets.
t_leim_allocation_data leim_allocation_data;
// Guards the build and release order: building while this is set is fatal, and so is releasing,
// allocating a map or searching while it is clear.
bool leim_allocation_data_initted = false;

namespace {

// These LEIM numbers serve twice: as the bits that the search may hand to a feedback, and
// afterwards as the key that tells whether an allocated feedback belongs to the top or the bottom
// flip-flop.
int const QFB_FAKE_LEIMS[2] = {1, 6}; // E0 for the top LUT, E1 for the bottom one

// Turns a block id into a LEIM number by a linear search of the loaded LEIM blocks; `leim` is
// written only when the answer is true.
bool is_leim_block(int block, int& leim) {
    for (int ileim = 0; ileim < leim_allocation_data.num_leims; ++ileim)
        if (leim_allocation_data.leim_blocks[ileim] == block) {
            leim = ileim;
            return true;
        }
    return false;
}

/// Follows the pull rows back from (block, pin) to the LEIM that feeds it, or -1.
int natural_leim(t_ale_hardware_desc_pull_data_for_alm_mode const& pulls, int block, int pin) {
    int leim = -1;
    // Each step goes from a pin to the input of the block that the row routes through, so the walk
    // ends at a LEIM or at a pin that no row drives. Rows that formed a cycle without a LEIM would
    // keep it running forever.
    while (!is_leim_block(block, leim)) {
        SOLVER_HARDWARE_DESC_PULL_CONNECTION const* found = nullptr;
        // The first matching row wins, so the order of rows matters where two of them name the
        // same destination pin.
        for (int irow = 0; irow < pulls.num_rows && !found; ++irow)
            if (pulls.rows[irow].destination_block == block && pulls.rows[irow].destination_pin == pin)
                found = &pulls.rows[irow];
        if (!found)
            return -1;
        block = found->via_block;
        pin = found->via_input_pin;
    }
    return leim;
}

/// The LEIMs (as a mask) that forward `net`.
int leims_forwarding(SOLVER_HARDWARE_NETLIST const& netlist, int net) {
    int mask = 0;
    for (int ileim = 0; ileim < leim_allocation_data.num_leims; ++ileim) {
        SOLVER_HARDWARE_NETLIST_OUTPUT_PIN const* const pin =
            netlist.get_output_pin_const(leim_allocation_data.leim_blocks[ileim], 0);
        // The routed input number is compared only when the output has fanout; a LEIM that drives
        // nothing never counts as forwarding.
        if (pin->pin_fanout > 0 && pin->ale_input_routed_by_output == net)
            mask |= 1 << ileim;
    }
    return mask;
}

// The same test as for LEIMs, applied to a flip-flop's Q output: does it leave the ALM and return
// on the input that carries `net`?
bool forwards(SOLVER_HARDWARE_NETLIST const& netlist, int block, int net) {
    SOLVER_HARDWARE_NETLIST_OUTPUT_PIN const* const pin =
        netlist.get_output_pin_const(block, XJ_ALE_FF_OUT_Q);
    return pin->pin_fanout > 0 && pin->ale_input_routed_by_output == net;
}

int highest_bit(int mask) {
    // For mask 0b00101100 there are 26 leading zeros, so the result is 31 - 26 = 5. Zero is
    // handled apart because it has no highest bit.
    return mask == 0 ? -1 : 31 - std::countl_zero(static_cast<unsigned>(mask));
}

// Takes only masks within the eight LEIM bits. The search's running masks start with all higher
// bits set, so they must be ANDed with a record's LEIM mask before they come here.
int bit_count(int mask) {
    U2B2_CDB_CHECK(mask >= 0 && mask < (1 << XJ_NUM_LEIMS));
    return leim_allocation_data.leim_mask_bit_count[mask];
}

} // namespace

void a2c_legality_netlist_alloc_and_load_lut_leim_allocation_data(
    int num_alm_modes, int num_luts, int num_lut_inputs, int num_leims, int first_lut_input_pin,
    int const* lut_blocks, int const* leim_blocks, int source_block,
    t_ale_hardware_desc_pull_data_for_alm_mode const* pull_data,
    t_lut_input_to_leim_map const* const* tables) {
    U2B2_CDB_CHECK(!leim_allocation_data_initted);
    U2B2_CDB_CHECK(num_luts <= 2);
    U2B2_CDB_CHECK(num_alm_modes <= XJ_NUM_ALE_MODES && num_lut_inputs <= XJ_NUM_LUT_DATA_INPUTS &&
                   num_leims <= XJ_NUM_LEIMS);
    // The LUT blocks must have consecutive ids, as LUT_0 = 14 and LUT_1 = 15 do.
    for (int ilut = 1; ilut < num_luts; ++ilut)
        U2B2_CDB_CHECK_MSG(lut_blocks[ilut] == lut_blocks[ilut - 1] + 1,
                           "lut_blocks[ ilut ] == lut_blocks[ ilut - 1 ] + 1");

    t_leim_allocation_data& data = leim_allocation_data;
    data = t_leim_allocation_data{};
    data.num_luts = num_luts;
    data.num_leims = num_leims;
    data.num_lut_inputs = num_lut_inputs;
    data.num_alm_modes = num_alm_modes;
    for (int ilut = 0; ilut < num_luts; ++ilut)
        data.lut_blocks[ilut] = lut_blocks[ilut];
    // The LEIM blocks and their number must be stored before natural_leim runs below, because
    // is_leim_block reads them from this shared data and not from the arguments.
    for (int ileim = 0; ileim < num_leims; ++ileim)
        data.leim_blocks[ileim] = leim_blocks[ileim];
    data.source_block = source_block;
    data.first_lut_block = lut_blocks[0];
    // Only the pointer is kept, so the tables must outlive this data. A search without rotation
    // reads entry mode + 10, so the array needs both halves.
    data.lut_input_to_leim_maps = tables;

    for (int mode = 0; mode < num_alm_modes; ++mode)
        for (int ilut = 0; ilut < num_luts; ++ilut) {
            // Filled with -1 first because 0 is a real answer, input A. A LEIM that feeds no input
            // of this LUT in this mode keeps the -1.
            for (int ileim = 0; ileim < num_leims; ++ileim)
                data.leim_to_lut_input[mode][ilut][ileim] = -1;
            for (int input = 0; input < num_lut_inputs; ++input) {
                int const leim = natural_leim(pull_data[mode], lut_blocks[ilut], first_lut_input_pin + input);
                data.lut_input_to_leim[mode][ilut][input] = leim;
                // This is the inverse of the line above. If two inputs led back to the same LEIM,
                // the higher input would overwrite the lower one.
                if (leim >= 0)
                    data.leim_to_lut_input[mode][ilut][leim] = input;
            }
        }

    for (int mode = 0; mode < num_alm_modes; ++mode) {
        // Collects per LUT every LEIM that at least one of its inputs may use; the intersection is
        // what both LUTs can reach. Unions 0b00111100 and 0b00011110 give 0b00011100, LEIMs 2 to
        // 4. Only the first table of each mode, the one with rotation, is consulted.
        int unions[2] = {0, 0};
        for (int ilut = 0; ilut < num_luts; ++ilut)
            for (int input = 0; input < num_lut_inputs; ++input)
                unions[ilut] |= tables[mode]->luts[ilut][input];
        data.potentially_sharable_leims[mode] = unions[0] & unions[1];
    }
    for (int mask = 0; mask < (1 << num_leims); ++mask)
        data.leim_mask_bit_count[mask] = std::popcount(static_cast<unsigned>(mask));
    leim_allocation_data_initted = true;
}

// Drops the derived data and the pointer to the tables, not the tables themselves. Maps already
// handed out are separate objects and have to be freed by their owners.
void a2c_legality_netlist_free_lut_leim_allocation_data() {
    U2B2_CDB_CHECK(leim_allocation_data_initted);
    leim_allocation_data = t_leim_allocation_data{};
    leim_allocation_data_initted = false;
}

SOLVER_HARDWARE_NETLIST_lut_input_to_leim_map* a2c_legality_alloc_and_load_input_to_leim_map() {
    U2B2_CDB_CHECK(leim_allocation_data_initted);
    // The braces zero the map, so both LUTs start with no records; each search rebuilds the
    // records from the netlist.
    auto* const map = new SOLVER_HARDWARE_NETLIST_lut_input_to_leim_map{};
    return map;
}

void a2c_legality_free_input_to_leim_map(SOLVER_HARDWARE_NETLIST_lut_input_to_leim_map* map) {
    delete map;
}

// `lut` is the LUT's index, 0 or 1, and not its block id, whereas the result is a block id and not
// a LEIM number.
int a2c_legality_netlist_lut_input_to_leim(int alm_mode, int lut, int input) {
    U2B2_CDB_CHECK(leim_allocation_data_initted);
    U2B2_CDB_CHECK(alm_mode >= 0 && alm_mode < leim_allocation_data.num_alm_modes);
    U2B2_CDB_CHECK(lut >= 0 && lut < leim_allocation_data.num_luts);
    U2B2_CDB_CHECK(input >= 0 && input < leim_allocation_data.num_lut_inputs);
    int const leim = leim_allocation_data.lut_input_to_leim[alm_mode][lut][input];
    return leim < 0 ? -1 : leim_allocation_data.leim_blocks[leim];
}

int SOLVER_HARDWARE_ALE_LUT_TO_LEIM_HELPER::mask_off_used_leims(SOLVER_HARDWARE_NETLIST const& netlist) {
    U2B2_CDB_CHECK(leim_allocation_data_initted);
    // Starts with every bit set and clears the driven LEIMs: with LEIMs 1 and 3 driven, the low
    // eight bits are 11110101. The bits above the last LEIM stay set, so the result has to be
    // ANDed with a real LEIM mask.
    int mask = -1;
    for (int ileim = 0; ileim < leim_allocation_data.num_leims; ++ileim)
        if (netlist.get_input_pin_const(leim_allocation_data.leim_blocks[ileim], 0)->edge.connecting_block !=
            SOLVER_UNCONNECTED)
            mask &= ~(1 << ileim);
    return mask;
}

int SOLVER_HARDWARE_ALE_LUT_TO_LEIM_HELPER::arm_style_lut_to_leim_map(
    SOLVER_HARDWARE_NETLIST const& netlist, SOLVER_HARDWARE_NETLIST_lut_input_to_leim_map* input_to_leim_map,
    int mode, int const qfb_flip_flops[2], int const qfb_fake_leims[2], bool no_rotation) {
    U2B2_CDB_CHECK(leim_allocation_data_initted);
    U2B2_CDB_CHECK(leim_allocation_data.num_luts == 2);
    U2B2_CDB_CHECK_MSG(mode >= 0 && mode < leim_allocation_data.num_alm_modes,
                       "alm_mode >= 0 && alm_mode < leim_allocation_data.num_alm_modes");
    // Despite its name, a set bit here means that the LEIM is still free; taking a LEIM clears its
    // bit.
    int used_leim_mask = mask_off_used_leims(netlist);
    int const potentially_sharable_leims = leim_allocation_data.potentially_sharable_leims[mode];
    t_lut_input_to_leim_map const* const table =
        leim_allocation_data.lut_input_to_leim_maps[mode + (no_rotation ? XJ_NUM_ALE_MODES : 0)];

    // The records: one per driven data input.
    for (int lut = 0; lut < 2; ++lut) {
        SOLVER_HARDWARE_NETLIST_lut_inputs& records = input_to_leim_map->lut_inputs[lut];
        records.num_inputs = 0;
        SOLVER_HARDWARE_NETLIST_BLOCK const* const block =
            &netlist.get_block(leim_allocation_data.lut_blocks[lut]);
        for (int iinput = 0; iinput < leim_allocation_data.num_lut_inputs; ++iinput) {
            U2B2_CDB_CHECK(iinput < block->get_num_input_pins());
            SOLVER_HARDWARE_NETLIST_EDGE const& edge =
                block->input_pins[static_cast<std::size_t>(iinput)].edge;
            if (edge.connecting_block == SOLVER_UNCONNECTED)
                continue;
            // The number of the driving pin serves as the net id. perform_leim_allocation later
            // uses it as a pin of the ALM inputs, so the LUT inputs must still hang directly on
            // that block.
            int const net = edge.connecting_pin;
            int const mask = table->luts[lut][iinput];
            int const forwarding = leims_forwarding(netlist, net);
            int qfb = 0;
            // A side whose flip-flop is -1 offers no feedback. The other side offers its fake LEIM
            // only to inputs whose net really is that flip-flop's returning output.
            for (int side = 0; side < 2; ++side)
                if (qfb_flip_flops[side] != -1 && forwards(netlist, qfb_flip_flops[side], net))
                    qfb |= 1 << qfb_fake_leims[side];
            SOLVER_HARDWARE_NETLIST_lut_input& record = records.inputs[records.num_inputs++];
            record.net_id = net;
            record.logical_input = iinput;
            record.pre_allocated_leim_ids = mask & forwarding;
            record.qfb_fake_leim_ids = mask & qfb;
            // A LEIM is feasible if the table allows it and it is either free or already carrying
            // this very net. With table mask 0b0111, LEIM 0 free and LEIM 2 forwarding the net,
            // the result is 0b0101.
            record.feasible_leim_ids = mask & (forwarding | used_leim_mask);
            record.num_feasible_leim_ids = std::popcount(static_cast<unsigned>(record.feasible_leim_ids));
            record.sharable = (record.feasible_leim_ids & potentially_sharable_leims) != 0;
            record.partner_input = -1;
            record.allocated_leim = -1;
            record.allocated_qfb_leim = -1;
            record.input_is_routed_to_this_lut_block_pin = SOLVER_UNCONNECTED;
        }
    }

    // Pairs: one net on both LUTs, on inputs that could share a LEIM.
    if (potentially_sharable_leims != 0) {
        // Pairing is greedy and one to one: a net on two top inputs and one bottom input pairs
        // only the first top input that fits. The common LEIM tested here need not be a sharable
        // one; if it is not, the shared pass finds an empty mask and leaves both records to the
        // free pass.
        SOLVER_HARDWARE_NETLIST_lut_inputs& top = input_to_leim_map->lut_inputs[0];
        SOLVER_HARDWARE_NETLIST_lut_inputs& bottom = input_to_leim_map->lut_inputs[1];
        for (int a = 0; a < top.num_inputs; ++a)
            for (int b = 0; b < bottom.num_inputs; ++b) {
                SOLVER_HARDWARE_NETLIST_lut_input& ra = top.inputs[a];
                SOLVER_HARDWARE_NETLIST_lut_input& rb = bottom.inputs[b];
                if (ra.net_id == rb.net_id && ra.sharable && rb.sharable && ra.partner_input == -1 &&
                    rb.partner_input == -1 && (ra.feasible_leim_ids & rb.feasible_leim_ids) != 0) {
                    ra.partner_input = b;
                    rb.partner_input = a;
                }
            }
    }

    // The search: the most constrained record first, in four passes.
    int unusable_lut_inputs_by_leim = -1;
    // The passes run from the least to the most costly source: LEIMs that carry the net already,
    // feedback, one new LEIM for two inputs, and one new LEIM for one input. The mode only moves
    // forward, so an earlier pass is never resumed.
    int map_mode = E_ALE_MAP_TO_PRE_ALLOCATED_LEIMS;
    auto const is_allocated = [](SOLVER_HARDWARE_NETLIST_lut_input const& record) {
        return record.allocated_leim != -1 || record.allocated_qfb_leim != -1;
    };
    for (;;) {
        // Free LEIMs must be a subset of those whose LUT pin is still open. A pass that closes a
        // pin therefore has to leave the LEIM's free bit clear as well, or this check ends the
        // run.
        U2B2_CDB_CHECK_MSG((used_leim_mask | unusable_lut_inputs_by_leim) == unusable_lut_inputs_by_leim,
                           "( used_leim_mask | unusable_lut_inputs_by_leim ) == unusable_lut_inputs_by_leim");
        int best_lut = -1;
        int best_input = -1;
        int best_count = 10000;
        int leim_mask = 0;
        for (int lut = 0; lut < 2; ++lut) {
            SOLVER_HARDWARE_NETLIST_lut_inputs& records = input_to_leim_map->lut_inputs[lut];
            for (int input = 0; input < records.num_inputs; ++input) {
                SOLVER_HARDWARE_NETLIST_lut_input const& record = records.inputs[input];
                if (is_allocated(record))
                    continue;
                int mask = 0;
                switch (map_mode) {
                case E_ALE_MAP_TO_PRE_ALLOCATED_LEIMS:
                    mask = record.pre_allocated_leim_ids & unusable_lut_inputs_by_leim;
                    break;
                case E_ALE_MAP_TO_QFB_FAKE_LEIMS:
                    mask = record.qfb_fake_leim_ids & unusable_lut_inputs_by_leim;
                    break;
                case E_ALE_MAP_TO_SHARED_LEIMS: {
                    if (record.partner_input == -1)
                        continue;
                    SOLVER_HARDWARE_NETLIST_lut_input const& partner =
                        input_to_leim_map->lut_inputs[1 - lut].inputs[record.partner_input];
                    // Sharing makes sense only while neither half of the pair is placed; an
                    // earlier pass may have served one of them, and the other then goes on alone.
                    if (is_allocated(partner))
                        continue;
                    mask = used_leim_mask & record.feasible_leim_ids & partner.feasible_leim_ids &
                           potentially_sharable_leims;
                    break;
                }
                case E_ALE_MAP_TO_FREE_LEIMS: mask = used_leim_mask & record.feasible_leim_ids; break;
                default: U2B2_CDB_FATAL("bad internal state");
                }
                // An empty mask is no failure in the first three passes, since a later one may
                // still place the record. In the free pass it stays a candidate, and its count of
                // 0 makes it win at once and end the search.
                if (mask == 0 && map_mode != E_ALE_MAP_TO_FREE_LEIMS)
                    continue;
                int const count = bit_count(mask);
                // The record with the fewest choices goes first. With free masks 0b1100 and 0b1000
                // the second takes LEIM 3 and the first is left with LEIM 2; in the other order
                // the highest-bit rule would give LEIM 3 to the first and strand the second. Ties
                // go to LUT 0, then to the earlier record.
                if (count < best_count) {
                    best_count = count;
                    best_lut = lut;
                    best_input = input;
                    leim_mask = mask;
                }
            }
        }

        // No candidate is left in this pass. In the free pass every unplaced record is a
        // candidate, so running out there proves that all are placed; a LUT pair with no driven
        // inputs ends here too.
        if (best_lut == -1) {
            if (++map_mode > E_ALE_MAP_TO_FREE_LEIMS)
                return 1;
            continue;
        }
        // Reached only in the free pass. The search does not backtrack, so the caller must retry
        // with another choice of feedback.
        if (leim_mask == 0)
            return 2;

        if (map_mode == E_ALE_MAP_TO_PRE_ALLOCATED_LEIMS || map_mode == E_ALE_MAP_TO_QFB_FAKE_LEIMS)
            U2B2_CDB_CHECK_MSG((leim_mask | unusable_lut_inputs_by_leim) == unusable_lut_inputs_by_leim,
                               "( leim_mask | unusable_lut_inputs_by_leim ) == unusable_lut_inputs_by_leim");
        // LEIMs that both LUTs can reach are saved for later records as long as another choice
        // exists: 0b00010110 with sharable LEIMs 0b00010100 becomes 0b00000010. If only sharable
        // ones remain, the mask is left as it is.
        if (map_mode == E_ALE_MAP_TO_FREE_LEIMS && (leim_mask & ~potentially_sharable_leims) != 0)
            leim_mask &= ~potentially_sharable_leims;
        if (map_mode == E_ALE_MAP_TO_SHARED_LEIMS)
            U2B2_CDB_CHECK_MSG((leim_mask | potentially_sharable_leims) == potentially_sharable_leims,
                               "( leim_mask | potentially_sharable_leims ) == potentially_sharable_leims");
        int const leim = highest_bit(leim_mask);
        U2B2_CDB_CHECK(leim >= 0);

        int const lut = best_lut;
        int const input = best_input;
        SOLVER_HARDWARE_NETLIST_lut_input& record = input_to_leim_map->lut_inputs[lut].inputs[input];
        // The chosen LEIM decides the physical pin, which may differ from the pin the net came in
        // on. Because each LEIM leads to one pin of this LUT, closing the LEIM also closes that
        // pin to other nets.
        int const routed_pin = leim_allocation_data.leim_to_lut_input[mode][lut][leim];
        if (map_mode == E_ALE_MAP_TO_QFB_FAKE_LEIMS) {
            record.allocated_qfb_leim = leim;
            record.input_is_routed_to_this_lut_block_pin = routed_pin;
            U2B2_CDB_CHECK_MSG(
                input_to_leim_map->lut_inputs[lut].inputs[input].input_is_routed_to_this_lut_block_pin !=
                    SOLVER_UNCONNECTED,
                "input_to_leim_map->lut_inputs[ lut ].inputs[ input ].input_is_routed_to_this_lut_block_pin "
                "!= "
                "SOLVER_UNCONNECTED");
            // Feedback takes over the LUT pin that this LEIM would feed, so the LEIM leaves both
            // masks; if it stayed free, a later pass could put a second net on the same pin.
            // allocated_leim stays -1 to keep the two kinds apart.
            used_leim_mask &= ~(1 << leim);
            U2B2_CDB_CHECK_MSG(unusable_lut_inputs_by_leim & (1 << leim),
                               "unusable_lut_inputs_by_leim & ( 1 << leim )");
            unusable_lut_inputs_by_leim &= ~(1 << leim);
            continue;
        }
        U2B2_CDB_CHECK_MSG(
            (used_leim_mask & (1 << leim)) || map_mode == E_ALE_MAP_TO_PRE_ALLOCATED_LEIMS ||
                map_mode == E_ALE_MAP_TO_QFB_FAKE_LEIMS,
            "( used_leim_mask & ( 1 << leim )) || map_mode == E_ALE_MAP_TO_PRE_ALLOCATED_LEIMS || "
            "map_mode == E_ALE_MAP_TO_QFB_FAKE_LEIMS");
        record.allocated_leim = leim;
        record.input_is_routed_to_this_lut_block_pin = routed_pin;
        U2B2_CDB_CHECK_MSG(
            input_to_leim_map->lut_inputs[lut].inputs[input].input_is_routed_to_this_lut_block_pin !=
                SOLVER_UNCONNECTED,
            "input_to_leim_map->lut_inputs[ lut ].inputs[ input ].input_is_routed_to_this_lut_block_pin != "
            "SOLVER_UNCONNECTED");
        if (map_mode == E_ALE_MAP_TO_PRE_ALLOCATED_LEIMS) {
            U2B2_CDB_CHECK_MSG(unusable_lut_inputs_by_leim & (1 << leim),
                               "unusable_lut_inputs_by_leim & ( 1 << leim )");
            // Only the open-pin bit is cleared, because a LEIM that forwards a net is driven and
            // so was never free. It serves one record: a second input on the same net has to find
            // another source.
            unusable_lut_inputs_by_leim &= ~(1 << leim);
            continue;
        }
        U2B2_CDB_CHECK_MSG(used_leim_mask & (1 << leim), "used_leim_mask & ( 1 << leim )");
        // Cleared once even when two inputs share the LEIM, since both are fed by the same net.
        used_leim_mask &= ~(1 << leim);
        if (map_mode == E_ALE_MAP_TO_SHARED_LEIMS) {
            int const partner_lut = 1 - lut;
            int const partner_input = record.partner_input;
            U2B2_CDB_CHECK(partner_input >= 0);
            U2B2_CDB_CHECK_MSG(
                input_to_leim_map->lut_inputs[partner_lut].inputs[partner_input].feasible_leim_ids &
                    (1 << leim),
                "input_to_leim_map->lut_inputs[ partner_lut ].inputs[ partner_input ].feasible_leim_ids "
                "& ( 1 << leim )");
            SOLVER_HARDWARE_NETLIST_lut_input& partner =
                input_to_leim_map->lut_inputs[partner_lut].inputs[partner_input];
            partner.allocated_leim = leim;
            // The partner receives the pin number looked up for the chosen LUT, so a sharable LEIM
            // must lead to the same input letter on both LUTs in this mode.
            partner.input_is_routed_to_this_lut_block_pin = routed_pin;
        }
    }
}

bool l_is_a_qfb_possible(SOLVER_HARDWARE_NETLIST const& netlist, int lut_block, int ff_block, int* input) {
    *input = -1;
    // A flip-flop without an atom cannot feed back, and neither can one whose output does not
    // return through an ALM input.
    if (netlist.get_block(ff_block).atom_id == -1)
        return false;
    SOLVER_HARDWARE_NETLIST_OUTPUT_PIN const* const q =
        netlist.get_output_pin_const(ff_block, XJ_ALE_FF_OUT_Q);
    if (q->pin_fanout == 0 || q->ale_input_routed_by_output == SOLVER_UNCONNECTED)
        return false;
    for (int pin = XJ_ALE_LUT_IN_A; pin <= XJ_ALE_LUT_IN_G; ++pin) {
        SOLVER_HARDWARE_NETLIST_EDGE const& edge = netlist.get_input_pin_const(lut_block, pin)->edge;
        // Compares against direct connections from the ALM inputs, so the test has to run before
        // the LUT inputs are rewired.
        if (edge.connecting_block == XJ_ALE_NETLIST_INPUTS &&
            edge.connecting_pin == q->ale_input_routed_by_output) {
            *input = pin;
            return true;
        }
    }
    return false;
}

e_xj_ale_status
SOLVER_HARDWARE_ALE::perform_leim_allocation(e_xj_ale_mode mode, int const* qfb_counts,
                                             SOLVER_HARDWARE_DESC_PULL_CONNECTION const* const* qfb_rows,
                                             bool no_rotation) {
    SOLVER_HARDWARE_NETLIST& netlist = *m_ale_netlist;
    // The feedback candidates: the top flip-flop outside, the bottom one inside, a named one only where
    // its output really comes back into its LUT.
    static constexpr int top_candidates[] = {XJ_ALE_NETLIST_FF_1, XJ_ALE_NETLIST_FF_0, -1};
    // With -1 last on both sides, up to nine pairs are tried, from FF 1 with FF 3 down to no
    // feedback at all. The first success wins, so feedback is preferred to using more LEIMs.
    static constexpr int bottom_candidates[] = {XJ_ALE_NETLIST_FF_3, XJ_ALE_NETLIST_FF_2, -1};
    int found_top = -1;
    int found_bottom = -1;
    bool found = false;
    if (mode != E_XJ_ALE_6LUT_PAIR_MODE)
        for (int const top : top_candidates) {
            int unused = 0;
            if (top != -1 && !l_is_a_qfb_possible(netlist, XJ_ALE_NETLIST_LUT_0, top, &unused))
                continue;
            for (int const bottom : bottom_candidates) {
                if (bottom != -1 && !l_is_a_qfb_possible(netlist, XJ_ALE_NETLIST_LUT_1, bottom, &unused))
                    continue;
                int const flip_flops[2] = {top, bottom};
                // Each try rebuilds the map from the unchanged netlist, so a failed pair leaves
                // nothing behind for the next one.
                if (SOLVER_HARDWARE_ALE_LUT_TO_LEIM_HELPER::arm_style_lut_to_leim_map(
                        netlist, m_input_to_leim_map, mode, flip_flops, QFB_FAKE_LEIMS, no_rotation) == 1) {
                    found = true;
                    found_top = top;
                    found_bottom = bottom;
                    break;
                }
            }
            if (found)
                break;
        }
    // Also the outcome for the 6-LUT pair mode, for which no search is made. The netlist and the
    // port records are still untouched here.
    if (!found)
        return E_XJ_ALE_NO_SOLUTION_POSSIBLE;

    // Every LUT data input leaves the ALM inputs, then comes back on its routed pin with its atom port.
    CDB_IBR_LOGICAL_PORT kept[XJ_NUM_LUTS][XJ_NUM_LUT_DATA_INPUTS];
    for (int lut = 0; lut < XJ_NUM_LUTS; ++lut)
        for (int pin = 0; pin < XJ_NUM_LUT_DATA_INPUTS; ++pin) {
            // All pins of both LUTs are saved and cleared before any is reconnected, because the
            // routing can permute them: if A goes to C and C to A, moving them one at a time would
            // overwrite a record and drive a pin twice.
            kept[lut][pin] = m_logical_to_lut_input_map[lut][pin];
            int const lut_block = xj_lut_blocks[lut];
            // Copied by value, since the disconnect below changes the edge that it would otherwise
            // refer to.
            SOLVER_HARDWARE_NETLIST_EDGE const edge = netlist.get_input_pin_const(lut_block, pin)->edge;
            if (edge.connecting_block != SOLVER_UNCONNECTED) {
                int const block_id = edge.connecting_block;
                U2B2_CDB_CHECK(block_id == XJ_ALE_NETLIST_INPUTS);
                netlist.disconnect(block_id, edge.connecting_pin, lut_block, pin);
            }
            m_logical_to_lut_input_map[lut][pin] = UNDEFINED_PORT;
        }

    for (int n_lut = 0; n_lut < XJ_NUM_LUTS; ++n_lut) {
        assert(n_lut >= 0 && n_lut <= 1);
        SOLVER_HARDWARE_NETLIST_lut_inputs const& records = m_input_to_leim_map->lut_inputs[n_lut];
        for (int irecord = 0; irecord < records.num_inputs; ++irecord) {
            SOLVER_HARDWARE_NETLIST_lut_input const* const input = &records.inputs[irecord];
            int const logical_input = input->logical_input;
            assert(input->input_is_routed_to_this_lut_block_pin >= 0 &&
                   input->input_is_routed_to_this_lut_block_pin <= 6);
            assert(logical_input >= 0 && logical_input <= 6);
            int const pin = input->input_is_routed_to_this_lut_block_pin;
            netlist.connect(XJ_ALE_NETLIST_INPUTS, input->net_id, xj_lut_blocks[n_lut], pin);
            // The atom port follows its net: an input that arrived on C (2) and is routed to A (0)
            // takes kept entry 2 into slot 0.
            m_logical_to_lut_input_map[n_lut][pin] = kept[n_lut][logical_input];
            if (input->allocated_qfb_leim == -1)
                continue;
            // The fake LEIM, not the LUT, identifies the flip-flop. A feedback candidate that the
            // search did not need never gets this far, so its rows are not applied.
            int const flip_flop = input->allocated_qfb_leim == QFB_FAKE_LEIMS[0]   ? found_top
                                  : input->allocated_qfb_leim == QFB_FAKE_LEIMS[1] ? found_bottom
                                                                                   : -1;
            U2B2_CDB_CHECK_MSG(flip_flop != -1, "inconsistent state");
            // Converts the block id to the flip-flop number that indexes the tables: FF_1 is block
            // 17, so 17 - 16 = 1.
            int const index = flip_flop - XJ_ALE_NETLIST_FF_0;
            netlist.pull_from_input(qfb_counts[index], qfb_rows[index], XJ_ALE_NETLIST_INPUTS);
        }
    }
    return E_XJ_ALE_NO_SOLUTION_FOUND;
}

// Moves the seventh input, G of LUT 0, to input D of LUT 1. G must be driven straight from the ALM
// inputs, and D of LUT 1 must carry no atom port; both are checked.
e_xj_ale_status SOLVER_HARDWARE_ALE::perform_7lut_top_mode_leim_allocation() {
    SOLVER_HARDWARE_NETLIST& netlist = *m_ale_netlist;
    SOLVER_HARDWARE_NETLIST_EDGE const edge =
        netlist.get_input_pin_const(XJ_ALE_NETLIST_LUT_0, XJ_ALE_LUT_IN_G)->edge;
    int const block_id = edge.connecting_block;
    U2B2_CDB_CHECK(block_id == XJ_ALE_NETLIST_INPUTS);
    netlist.disconnect(block_id, edge.connecting_pin, XJ_ALE_NETLIST_LUT_0, XJ_ALE_LUT_IN_G);
    netlist.connect(block_id, edge.connecting_pin, XJ_ALE_NETLIST_LUT_1, XJ_ALE_LUT_IN_D);
    CDB_IBR_LOGICAL_PORT const tmp = m_logical_to_lut_input_map[1][XJ_ALE_LUT_IN_D];
    U2B2_CDB_CHECK(tmp.get_atom_id() == 0xffffffff);
    m_logical_to_lut_input_map[1][XJ_ALE_LUT_IN_D] = m_logical_to_lut_input_map[0][XJ_ALE_LUT_IN_G];
    // `tmp` was just checked to be an undefined record, so this swap also marks G as empty.
    m_logical_to_lut_input_map[0][XJ_ALE_LUT_IN_G] = tmp;
    return E_XJ_ALE_NO_SOLUTION_FOUND;
}

// Shifts two inputs of LUT 1: C goes to D of LUT 0, and G takes the place that C leaves. Both must
// come straight from the ALM inputs, and D of LUT 0 must be unused, because its record is
// overwritten.
e_xj_ale_status SOLVER_HARDWARE_ALE::perform_7lut_bot_mode_leim_allocation() {
    SOLVER_HARDWARE_NETLIST& netlist = *m_ale_netlist;
    SOLVER_HARDWARE_NETLIST_EDGE const g =
        netlist.get_input_pin_const(XJ_ALE_NETLIST_LUT_1, XJ_ALE_LUT_IN_G)->edge;
    SOLVER_HARDWARE_NETLIST_EDGE const c =
        netlist.get_input_pin_const(XJ_ALE_NETLIST_LUT_1, XJ_ALE_LUT_IN_C)->edge;
    int const g_block_id = g.connecting_block;
    int const c_block_id = c.connecting_block;
    U2B2_CDB_CHECK(g_block_id == XJ_ALE_NETLIST_INPUTS);
    U2B2_CDB_CHECK(c_block_id == XJ_ALE_NETLIST_INPUTS);
    // Both nets are detached and both records saved before anything is reconnected, since C is the
    // source of one move and the target of the other.
    netlist.disconnect(g_block_id, g.connecting_pin, XJ_ALE_NETLIST_LUT_1, XJ_ALE_LUT_IN_G);
    netlist.disconnect(c_block_id, c.connecting_pin, XJ_ALE_NETLIST_LUT_1, XJ_ALE_LUT_IN_C);
    CDB_IBR_LOGICAL_PORT const g_record = m_logical_to_lut_input_map[1][XJ_ALE_LUT_IN_G];
    CDB_IBR_LOGICAL_PORT const c_record = m_logical_to_lut_input_map[1][XJ_ALE_LUT_IN_C];
    m_logical_to_lut_input_map[1][XJ_ALE_LUT_IN_G] = UNDEFINED_PORT;
    m_logical_to_lut_input_map[1][XJ_ALE_LUT_IN_C] = UNDEFINED_PORT;
    netlist.connect(c_block_id, c.connecting_pin, XJ_ALE_NETLIST_LUT_0, XJ_ALE_LUT_IN_D);
    m_logical_to_lut_input_map[0][XJ_ALE_LUT_IN_D] = c_record;
    netlist.connect(g_block_id, g.connecting_pin, XJ_ALE_NETLIST_LUT_1, XJ_ALE_LUT_IN_C);
    m_logical_to_lut_input_map[1][XJ_ALE_LUT_IN_C] = g_record;
    return E_XJ_ALE_NO_SOLUTION_FOUND;
}
