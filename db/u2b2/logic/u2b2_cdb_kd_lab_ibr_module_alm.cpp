// The ALM solver's attempts: a fixed sequence of stages over the ALM's pin netlist, retried with the
// flip-flops' SData fed through the other half's LEIMs when only a LUT input was left without a route.
#include "db/u2b2/logic/u2b2_cdb_kd_lab_ibr_module_alm.h"

#include "db/u2b2/framework/a2c_interface_impl.h"

// Decides whether the contents of one ALM can be routed, by rewriting its pin netlist stage by
// stage until no pin is left unrouted. SOLVER_HARDWARE_ALE owns that netlist and the logical port
// records. solve_ale saves both, runs an attempt through solve_ale_with_sdata_feedback, and
// restores them before each retry. Within an attempt the stages share one ATTEMPT, and the mode
// picked by the first stage steers the later ones. u2b_config_xj_lab_alm_alloc_and_load must run
// before an ALE is constructed or solved, because both need the shared tables it builds.
SOLVER_HARDWARE_DESC* alm_desc = nullptr;
bool meta_data_inited = false;
// Scratch netlists for solve_ale, indexed by thread_get_id. There is one slot, so a thread_get_id
// that returned more than 0 would need a longer array, with a netlist allocated and freed for each
// slot.
SOLVER_HARDWARE_NETLIST* l_backup_ales[1] = {nullptr};

// Every caller gets slot 0 and therefore the same backup netlist. Two solve_ale calls must not
// overlap, or one would overwrite the state that the other restores from.
int thread_get_id() {
    return 0;
}

namespace {

// These texts reach the caller by pointer through the reason argument of solve_ale. They are
// string literals, so they outlive the attempt and must not be freed.
constexpr char const* REASON_INCOMPATIBLE = "the cells in the ALM contain incompatible equations";
constexpr char const* REASON_NO_VCC = "a VCC could not be routed to a FF's D Input";
constexpr char const* REASON_FF_INPUTS = "not all of the FF inputs are routable.";
constexpr char const* REASON_LUT_INPUTS = "not all of the LUT inputs are routable.";
constexpr char const* REASON_LUT_INPUTS_PAIR =
    "not all of the LUT inputs are routable. The cells in the ALM may contain incompatible equations.";
constexpr char const* REASON_UNROUTED = "not all of the LUT and FF inputs are routable.";

// Two flip-flops share each LUT: FF 0 and FF 1 give offset 0 / 2 and 1 / 2, both 0, so LUT 0; FF 2
// and FF 3 give 1, so LUT 1. This relies on the flip-flop blocks being numbered consecutively and
// the two LUT blocks being adjacent.
int lut_of_flip_flop(int ff_block) {
    return XJ_ALE_NETLIST_LUT_0 + (ff_block - XJ_ALE_NETLIST_FF_0) / 2;
}

// True for a driver inside the ALM as well as for one outside; outside_net tells the two apart.
bool is_driven(SOLVER_HARDWARE_NETLIST const& netlist, int block, int pin) {
    return netlist.get_input_pin_const(block, pin)->edge.connecting_block != SOLVER_UNCONNECTED;
}

/// The net that drives the pin from outside, or -1.
int outside_net(SOLVER_HARDWARE_NETLIST const& netlist, int block, int pin) {
    // For an edge from the inputs block the connecting pin serves as the net number. Net 0 is a
    // valid result and stands for VCC in the stages below, so callers must test for a negative
    // value, not for zero, to find out that there is no outside net.
    SOLVER_HARDWARE_NETLIST_EDGE const& edge = netlist.get_input_pin_const(block, pin)->edge;
    return edge.connecting_block == XJ_ALE_NETLIST_INPUTS ? edge.connecting_pin : -1;
}

bool has_fanout(SOLVER_HARDWARE_NETLIST const& netlist, int block, int pin) {
    return netlist.get_output_pin_const(block, pin)->pin_fanout > 0;
}

// Counts driven data pins, not distinct nets: a net that feeds two pins counts twice. The carry
// and share inputs are left out. The loop needs the pins A to G to be numbered consecutively.
int l_count_lut_inputs(SOLVER_HARDWARE_NETLIST const& netlist, int lut_block) {
    int count = 0;
    for (int pin = XJ_ALE_LUT_IN_A; pin <= XJ_ALE_LUT_IN_G; ++pin)
        count += is_driven(netlist, lut_block, pin);
    return count;
}

// Any one of these connections is enough. A LUT that merely ends a chain, with its carry input
// driven and no carry output used, still counts.
bool l_is_block_carry_chain(SOLVER_HARDWARE_NETLIST const& netlist, int lut_block) {
    return is_driven(netlist, lut_block, XJ_ALE_LUT_IN_CIN) ||
           has_fanout(netlist, lut_block, XJ_ALE_LUT_OUT_COUT) ||
           has_fanout(netlist, lut_block, XJ_ALE_LUT_OUT_SHAREOUT) ||
           has_fanout(netlist, lut_block, XJ_ALE_LUT_OUT_SUMOUT);
}

/// Stage 2: the mode that the LUTs' inputs, carry chains and shared arithmetic call for.
e_xj_ale_mode choose_mode(SOLVER_HARDWARE_NETLIST const& netlist, bool no_rotation) {
    SOLVER_HARDWARE_NETLIST_BLOCK const& lut0 = netlist.get_block(XJ_ALE_NETLIST_LUT_0);
    SOLVER_HARDWARE_NETLIST_BLOCK const& lut1 = netlist.get_block(XJ_ALE_NETLIST_LUT_1);
    // Here a and b are the data input counts of LUT 0 and LUT 1, ca and cb say whether each is in
    // a carry chain, and ea and eb whether each is empty. Empty means atom_id -1; the stages that
    // claim a free LUT for a constant or a wire run later, so they do not influence the mode.
    int const a = l_count_lut_inputs(netlist, XJ_ALE_NETLIST_LUT_0);
    int const b = l_count_lut_inputs(netlist, XJ_ALE_NETLIST_LUT_1);
    bool const ca = l_is_block_carry_chain(netlist, XJ_ALE_NETLIST_LUT_0);
    bool const cb = l_is_block_carry_chain(netlist, XJ_ALE_NETLIST_LUT_1);
    bool const ea = lut0.atom_id == -1;
    bool const eb = lut1.atom_id == -1;

    // An adder mode needs at least one carry LUT and no ordinary LUT beside it. The tests inside
    // are in priority order: shared arithmetic wins over a used combout of LUT 0, which wins over
    // a used share output of LUT 0.
    if ((ca || cb) && (ca || ea) && (cb || eb)) {
        if (lut0.uses_shared_arith && (eb || lut1.uses_shared_arith))
            return E_XJ_ALE_ADDER_SHARE_IN_MODE;
        if (has_fanout(netlist, XJ_ALE_NETLIST_LUT_0, XJ_ALE_LUT_OUT_COMBOUT))
            return E_XJ_ALE_ADDER_COMBOUT_MODE;
        if (has_fanout(netlist, XJ_ALE_NETLIST_LUT_0, XJ_ALE_LUT_OUT_SHAREOUT))
            return E_XJ_ALE_ADDER_SHARE_OUT_MODE;
        return E_XJ_ALE_ADDER_MODE;
    }
    // Reached with a carry LUT only when the other half holds an ordinary LUT. Input counts of 6
    // and 6 give the pair mode, and 6 beside an empty half gives a 6-LUT mode, but 6 beside 5
    // matches nothing and ends as E_XJ_ALE_NO_MODE. So does a 4-input carry LUT beside an ordinary
    // 4-input one.
    if (a > 5 || b > 5 || ca || cb) {
        if (a == 6 && b == 6)
            return E_XJ_ALE_6LUT_PAIR_MODE;
        if (a == 6 && eb)
            return E_XJ_ALE_6LUT_TOP_MODE;
        if (b == 6 && ea)
            return E_XJ_ALE_6LUT_BOT_MODE;
        if (eb && a == 7)
            return E_XJ_ALE_7LUT_TOP_MODE;
        if (ea && b == 7)
            return E_XJ_ALE_7LUT_BOT_MODE;
        return E_XJ_ALE_NO_MODE;
    }
    // With at most five inputs per LUT the fractured mode would normally do. When rotation is
    // ruled out and a lone LUT has its E pin driven, the 6-LUT mode of its half is taken instead,
    // even if fewer than six inputs are used.
    if (no_rotation && ea != eb) {
        int const used = ea ? XJ_ALE_NETLIST_LUT_1 : XJ_ALE_NETLIST_LUT_0;
        if (is_driven(netlist, used, XJ_ALE_LUT_IN_E))
            return used == XJ_ALE_NETLIST_LUT_0 ? E_XJ_ALE_6LUT_TOP_MODE : E_XJ_ALE_6LUT_BOT_MODE;
    }
    return E_XJ_ALE_FRACTURED_MODE;
}

/// How the LUT-input stage treats each mode.
enum LEIM_ALLOCATION : int { ALLOCATE_SEARCH, ALLOCATE_7LUT_TOP, ALLOCATE_7LUT_BOTTOM };
// Which pair of QFB tables the allocation search receives. The two "unless forbidden" values give
// way to the no-QFB tables when the caller sets no_qfb; QFB_FRACTURED_ALWAYS ignores that flag.
enum QFB_TABLES : int { QFB_FRACTURED_UNLESS_FORBIDDEN, QFB_FRACTURED_ALWAYS, QFB_6LUT_UNLESS_FORBIDDEN };

// One row per mode, looked up with the mode as index, so the rows of the table below must stay in
// the order of e_xj_ale_mode. E_XJ_ALE_NO_MODE never gets this far, since stage_choose_mode ends
// the attempt first.
struct LUT_INPUT_STAGE {
    LEIM_ALLOCATION allocation;
    QFB_TABLES qfb;
    /// Pull the mode's LUT rows even when the allocation failed.
    bool pull_after_failure;
    /// Try the allocation once more as the adder-with-combout mode.
    bool retry_as_combout_adder;
    // Null for the 7-LUT modes, whose allocation calls report no failure to this stage; a pin they
    // leave unrouted shows up in stage_final_check.
    char const* failure_reason;
    char const* trace;
};

constexpr char const* TRACE_FRACTURED = "ALE: Post Fractured Mode Pull From Input\n";
constexpr char const* TRACE_ADDER = "ALE: Post Adder Mode Pull From Input\n";
constexpr char const* TRACE_6LUT = "ALE: Post 6lut Mode Pull From Input\n";
constexpr char const* TRACE_7LUT = "ALE: Post 7lut Mode Pull From Input\n";

// clang-format off
constexpr LUT_INPUT_STAGE s_lut_input_stages[XJ_NUM_ALE_MODES] = {
    // allocation           qfb tables                      pull anyway retry   reason                   trace
    {ALLOCATE_SEARCH,       QFB_FRACTURED_UNLESS_FORBIDDEN, false,      false,  REASON_LUT_INPUTS,       TRACE_FRACTURED}, // fractured
    {ALLOCATE_SEARCH,       QFB_6LUT_UNLESS_FORBIDDEN,      true,       false,  REASON_LUT_INPUTS,       TRACE_6LUT},      // 6-LUT top
    {ALLOCATE_7LUT_TOP,     QFB_FRACTURED_ALWAYS,           true,       false,  nullptr,                 TRACE_7LUT},      // 7-LUT top
    {ALLOCATE_SEARCH,       QFB_6LUT_UNLESS_FORBIDDEN,      true,       false,  REASON_LUT_INPUTS,       TRACE_6LUT},      // 6-LUT bottom
    {ALLOCATE_7LUT_BOTTOM,  QFB_FRACTURED_ALWAYS,           true,       false,  nullptr,                 TRACE_7LUT},      // 7-LUT bottom
    {ALLOCATE_SEARCH,       QFB_FRACTURED_ALWAYS,           false,      true,   REASON_LUT_INPUTS,       TRACE_ADDER},     // adder, share in
    {ALLOCATE_SEARCH,       QFB_FRACTURED_ALWAYS,           false,      true,   REASON_LUT_INPUTS,       TRACE_ADDER},     // adder, share out
    {ALLOCATE_SEARCH,       QFB_FRACTURED_ALWAYS,           false,      true,   REASON_LUT_INPUTS,       TRACE_ADDER},     // adder, combout
    {ALLOCATE_SEARCH,       QFB_FRACTURED_ALWAYS,           false,      true,   REASON_LUT_INPUTS,       TRACE_ADDER},     // adder
    {ALLOCATE_SEARCH,       QFB_6LUT_UNLESS_FORBIDDEN,      true,       false,  REASON_LUT_INPUTS_PAIR,  TRACE_6LUT},      // 6-LUT pair
};
// clang-format on

/// The working state of one attempt.
struct ATTEMPT {
    // The ALE and its netlist are held by reference, so a stage edits the caller's objects
    // directly. Nothing is undone when a stage fails; solve_ale does that before its next attempt.
    SOLVER_HARDWARE_ALE& ale;
    SOLVER_HARDWARE_NETLIST& netlist;
    t_xj_ale_error_status* status;
    int verbose;
    int option;
    bool no_qfb;
    E_ALM_FAMILY family;
    bool no_rotation;
    // Set by the stage that fails and handed out once the attempt ends. A fresh ATTEMPT is built
    // for each try, so a reason from an earlier try does not linger here.
    char const* reason = nullptr;

    void trace(char const* heading) const {
        if (!verbose)
            return;
        u2b2_cdb_msg_debug("%s", heading);
        netlist.print_netlist();
    }
    // What the two numbers mean depends on the code: atom ids for the mode, VCC and flip-flop
    // errors, but a block and a net for an unrouted pin.
    void fail(int code, int first, int second) const { *status = {code, first, second}; }
};

// Must run first: the VCC, wire LUT and LUT input stages all read the mode recorded here. On
// failure the atom ids of both LUTs are reported, -1 standing for an empty one.
bool stage_choose_mode(ATTEMPT& attempt) {
    attempt.ale.m_ale_mode = choose_mode(attempt.netlist, attempt.no_rotation);
    if (attempt.ale.m_ale_mode != E_XJ_ALE_NO_MODE)
        return true;
    attempt.fail(XJ_ALE_ERROR_NO_MODE, attempt.netlist.get_block(XJ_ALE_NETLIST_LUT_0).atom_id,
                 attempt.netlist.get_block(XJ_ALE_NETLIST_LUT_1).atom_id);
    if (attempt.verbose)
        u2b2_cdb_msg_debug("ALE: Unable to get a valid ALM mode. Failing\n");
    attempt.reason = REASON_INCOMPATIBLE;
    return false;
}

bool stage_absorb(ATTEMPT& attempt) {
    // The same table and length, 10, are given to the hardware description in
    // u2b_config_xj_lab_alm_alloc_and_load; a change to the table has to be made in both places.
    attempt.netlist.absorb_dedicated_connections(10, l_xj_ale_absorbable_dedicated_connections,
                                                 XJ_ALE_NETLIST_INPUTS, XJ_ALE_NETLIST_OUTPUTS);
    attempt.trace("ALE: Post Dedicated Connection Absorbtion\n");
    return true;
}

/// A flip-flop whose D is VCC takes the constant from its half's free LUT.
bool stage_vcc_luts(ATTEMPT& attempt) {
    // Runs before stage_wire_luts because a constant cannot take the SData path used there:
    // try_to_convert_a_d_to_sdata refuses net 0. A half whose LUT is occupied, or a mode other
    // than fractured, therefore ends the attempt.
    SOLVER_HARDWARE_NETLIST& netlist = attempt.netlist;
    bool const fractured = attempt.ale.m_ale_mode == E_XJ_ALE_FRACTURED_MODE;
    bool ok = true;
    for (int ff = XJ_ALE_NETLIST_FF_0; ff <= XJ_ALE_NETLIST_FF_3 && ok; ++ff) {
        if (outside_net(netlist, ff, XJ_ALE_FF_IN_D) != 0)
            continue;
        int const lut = lut_of_flip_flop(ff);
        SOLVER_HARDWARE_NETLIST_BLOCK& lut_block = netlist.get_block(lut);
        if (fractured && lut_block.atom_id == -1) {
            // -2 marks the LUT as claimed without a real atom. It is no longer -1, so
            // create_wireluts_where_needed will not take it as a free LUT.
            lut_block.atom_id = -2;
            // The old edge from net 0 is removed before the LUT's output is attached to the same D
            // pin. The LUT itself gets no input here, as its output is a constant.
            netlist.disconnect(XJ_ALE_NETLIST_INPUTS, 0, ff, XJ_ALE_FF_IN_D);
            netlist.connect(lut, XJ_ALE_LUT_OUT_COMBOUT, ff, XJ_ALE_FF_IN_D);
            continue;
        }
        attempt.fail(XJ_ALE_ERROR_NO_VCC_LUT, netlist.get_block(ff).atom_id,
                     fractured ? lut_block.atom_id : -1);
        if (attempt.verbose)
            u2b2_cdb_msg_debug("ALE: VCC LUT Creation Impossible. Failing\n");
        attempt.reason = REASON_NO_VCC;
        ok = false;
    }
    attempt.trace("ALE: Post VCC Lut Creation\n");
    return ok;
}

bool stage_wire_luts(ATTEMPT& attempt) {
    // E_XJ_ALE_NO_SOLUTION_POSSIBLE is the one failing result here. E_XJ_ALE_NO_SOLUTION_FOUND is
    // what the call returns when everything went well, meaning that the search can go on.
    e_xj_ale_status const r =
        attempt.ale.create_wireluts_where_needed(&attempt.netlist, attempt.status, attempt.ale.m_ale_mode);
    if (r == E_XJ_ALE_NO_SOLUTION_POSSIBLE) {
        if (attempt.verbose)
            u2b2_cdb_msg_debug("ALE: Wire LUT Creation Impossible. Failing\n");
        attempt.reason = REASON_FF_INPUTS;
    }
    attempt.trace("ALE: Post Wire Lut Creation\n");
    return r != E_XJ_ALE_NO_SOLUTION_POSSIBLE;
}

bool stage_push_to_outputs(ATTEMPT& attempt) {
    attempt.netlist.push_to_output(16, l_xj_ale_pushable_connections, XJ_ALE_NETLIST_OUTPUTS);
    attempt.trace("ALE: Post Push to output\n");
    return true;
}

// Bit 1 stands for FF 0 and FF 1, bit 2 for FF 2 and FF 3. If only FF 2 has SData the mask is 2;
// if FF 1 and FF 3 have it, 3. The bits match those of the option in stage_control_and_sdata,
// which lets solve_ale pass a mask on as an option.
int sdata_mask(SOLVER_HARDWARE_NETLIST const& netlist) {
    int mask = 0;
    if (is_driven(netlist, XJ_ALE_NETLIST_FF_0, XJ_ALE_FF_IN_SDATA) ||
        is_driven(netlist, XJ_ALE_NETLIST_FF_1, XJ_ALE_FF_IN_SDATA))
        mask |= 1;
    if (is_driven(netlist, XJ_ALE_NETLIST_FF_2, XJ_ALE_FF_IN_SDATA) ||
        is_driven(netlist, XJ_ALE_NETLIST_FF_3, XJ_ALE_FF_IN_SDATA))
        mask |= 2;
    return mask;
}

bool stage_control_and_sdata(ATTEMPT& attempt) {
    SOLVER_HARDWARE_NETLIST& netlist = attempt.netlist;
    // The option's rows run ahead of the general table, so they get first claim on the SData
    // connections. Option 0, used for the first attempt, leaves SData to the general table alone.
    if (attempt.option & 1)
        netlist.pull_from_input(2, l_xj_ale_top_sdata_from_f1_pullable_connections, XJ_ALE_NETLIST_INPUTS);
    if (attempt.option & 2)
        netlist.pull_from_input(2, l_xj_ale_bot_sdata_from_f0_pullable_connections, XJ_ALE_NETLIST_INPUTS);
    netlist.pull_from_input(22, l_xj_ale_general_pullable_connections, XJ_ALE_NETLIST_INPUTS);
    attempt.trace("ALE: General Pull From Inputs\n");
    return true;
}

// Checks the two flip-flops of one half. It comes after the pulls of stage_control_and_sdata
// because it compares driving blocks: before them, signals from outside all have the inputs block
// as their driver and would look alike.
bool pair_is_routable(ATTEMPT const& attempt, int first, int second) {
    SOLVER_HARDWARE_NETLIST const& netlist = attempt.netlist;
    // Tests one direction only, hence the two calls below with the arguments swapped. A flip-flop
    // that uses SData without a synchronous clear cannot sit beside one that has the clear; if
    // both have it, or neither, this rule is met.
    auto const sdata_without_sclear_beside_sclear = [&](int ff, int other) {
        return is_driven(netlist, ff, XJ_ALE_FF_IN_SDATA) && !is_driven(netlist, ff, XJ_ALE_FF_IN_SCLR) &&
               is_driven(netlist, other, XJ_ALE_FF_IN_SCLR);
    };
    if (sdata_without_sclear_beside_sclear(first, second) ||
        sdata_without_sclear_beside_sclear(second, first))
        return false;

    if (attempt.family == E_ALM_FAMILY_NONE)
        return true;
    if (attempt.family != E_ALM_FAMILY_SHARED_PAIR_CONTROLS)
        U2B2_CDB_FATAL("need family support here");
    auto const driver = [&](int ff, int pin) {
        return netlist.get_input_pin_const(ff, pin)->edge.connecting_block;
    };
    // The undriven case is tested first because SOLVER_UNCONNECTED is not a block to look up. The
    // comparison is by block type, so either LUT counts as the source, not just LUT 0.
    auto const fed_by_lut = [&](int ff) {
        int const block = driver(ff, XJ_ALE_FF_IN_D);
        return block != SOLVER_UNCONNECTED && netlist.get_block(block).get_block_type() ==
                                                  netlist.get_block(XJ_ALE_NETLIST_LUT_0).get_block_type();
    };
    // The shared-control rule applies only when LUTs feed both D inputs. Two undriven control pins
    // compare equal and pass; one driven and one undriven fail.
    if (!fed_by_lut(first) || !fed_by_lut(second))
        return true;
    return driver(first, XJ_ALE_FF_IN_SCLR) == driver(second, XJ_ALE_FF_IN_SCLR) &&
           driver(first, XJ_ALE_FF_IN_SDATA) == driver(second, XJ_ALE_FF_IN_SDATA);
}

bool stage_flip_flop_pairs(ATTEMPT& attempt) {
    if (pair_is_routable(attempt, XJ_ALE_NETLIST_FF_0, XJ_ALE_NETLIST_FF_1) &&
        pair_is_routable(attempt, XJ_ALE_NETLIST_FF_2, XJ_ALE_NETLIST_FF_3))
        return true;
    attempt.reason = REASON_FF_INPUTS;
    return false;
}

// Finds a place for the LUT inputs in the allocation search, then pulls the connections of the
// mode's table from the ALM inputs. A false result lets solve_ale try again with another SData
// option.
bool stage_lut_inputs(ATTEMPT& attempt) {
    SOLVER_HARDWARE_ALE& ale = attempt.ale;
    e_xj_ale_mode const mode = ale.m_ale_mode;
    LUT_INPUT_STAGE const& stage = s_lut_input_stages[mode];
    bool allocated = true;
    switch (stage.allocation) {
    case ALLOCATE_7LUT_TOP: ale.perform_7lut_top_mode_leim_allocation(); break;
    case ALLOCATE_7LUT_BOTTOM: ale.perform_7lut_bot_mode_leim_allocation(); break;
    case ALLOCATE_SEARCH: {
        // Forbidden takes precedence over the other two choices. With no_qfb set, a fractured ALM
        // gets the no-QFB tables, while an adder ALM keeps the fractured ones. The counts and the
        // rows are chosen by the same conditions and must stay matched.
        bool const fractured = stage.qfb != QFB_6LUT_UNLESS_FORBIDDEN;
        bool const forbidden = attempt.no_qfb && stage.qfb != QFB_FRACTURED_ALWAYS;
        int const* const counts = forbidden   ? l_num_qfb_by_ff_if_no_qfb_allowed
                                  : fractured ? l_num_frac_mode_qfb_by_ff
                                              : l_num_6lut_mode_qfb_by_ff;
        SOLVER_HARDWARE_DESC_PULL_CONNECTION const* const* const rows = forbidden   ? l_qfb_by_ff_for_no_qfb
                                                                        : fractured ? l_frac_mode_qfb_by_ff
                                                                                    : l_6lut_mode_qfb_by_ff;
        // The allocator reports success as E_XJ_ALE_NO_SOLUTION_FOUND, so the comparison reads
        // inverted but yields true when the inputs were placed.
        allocated = ale.perform_leim_allocation(mode, counts, rows, attempt.no_rotation) ==
                    E_XJ_ALE_NO_SOLUTION_FOUND;
        // The recorded mode stays the one chosen above; only the allocation follows the combout adder.
        if (!allocated && stage.retry_as_combout_adder)
            allocated = ale.perform_leim_allocation(E_XJ_ALE_ADDER_COMBOUT_MODE, counts, rows,
                                                    attempt.no_rotation) == E_XJ_ALE_NO_SOLUTION_FOUND;
        break;
    }
    }
    // Pulling after a failed allocation does not rescue the attempt, as the result below is still
    // false. It does change the netlist that the trace prints.
    if (allocated || stage.pull_after_failure) {
        t_ale_hardware_desc_pull_data_for_alm_mode const& pulls = l_xj_pull_data_for_alm_mode[mode];
        attempt.netlist.pull_from_input(pulls.num_rows, pulls.rows, XJ_ALE_NETLIST_INPUTS);
    }
    if (!allocated)
        attempt.reason = stage.failure_reason;
    attempt.trace(stage.trace);
    return allocated;
}

// Accepts the ALM only if no pin is still unrouted. Otherwise the status carries the failing block
// and net, while the pin and its direction appear in the verbose output alone.
bool stage_final_check(ATTEMPT& attempt) {
    int block = 0;
    int pin = 0;
    int was_input = 0;
    int net = 0;
    if (attempt.netlist.check_for_unrouted_pins(XJ_ALE_NETLIST_INPUTS, XJ_ALE_NETLIST_OUTPUTS, &block, &pin,
                                                &was_input, &net))
        return true;
    attempt.fail(XJ_ALE_ERROR_UNROUTED_PIN, block, net);
    attempt.reason = REASON_UNROUTED;
    if (attempt.verbose) {
        u2b2_cdb_msg_debug("ALE: Unrouted Pins, FAILING\n");
        u2b2_cdb_msg_debug("ALE: Unrouted Pins, Failing ALM Block %d\n", block);
        u2b2_cdb_msg_debug("ALE: Unrouted Pins, Failing ALM Block Pin %d\n", pin);
        u2b2_cdb_msg_debug("ALE: Unrouted Pins, Failing ALM Block Was Input %d\n", was_input);
        u2b2_cdb_msg_debug("ALE: Unrouted Pins, Net ID of bad net %d\n", net);
        u2b2_cdb_msg_debug("ALE: Dumping Final Netlist\n");
        attempt.netlist.print_netlist();
    }
    return false;
}

using STAGE = bool (*)(ATTEMPT&);

/// Stages before the SData mask: a failure there is final for the attempt.
constexpr STAGE s_early_stages[] = {stage_choose_mode, stage_absorb, stage_vcc_luts, stage_wire_luts,
                                    stage_push_to_outputs};
/// Stages after it: the pair rules fail for good, the LUT inputs and the final check may succeed on a retry.
constexpr STAGE s_late_stages_final[] = {stage_control_and_sdata, stage_flip_flop_pairs};
constexpr STAGE s_late_stages_retryable[] = {stage_lut_inputs, stage_final_check};

} // namespace

// Marks a record that holds no logical port. It differs from the all-zero blank that the
// constructor writes, and try_to_convert_a_d_to_sdata checks for this value, not for the blank.
CDB_IBR_LOGICAL_PORT const SOLVER_HARDWARE_ALE::UNDEFINED_PORT{0xffffffff, ITERM_SYMBOL("UNDEFINED"),
                                                               0xffffffff};

// Fills every port record with the blank, then allocates the pin netlist and the input-to-LEIM
// map, both of which the destructor releases. The check on alm_desc comes first because the
// netlist is built from that description.
SOLVER_HARDWARE_ALE::SOLVER_HARDWARE_ALE()
    : m_ale_netlist(nullptr), m_ale_mode(E_XJ_ALE_NO_MODE), m_a2c_interface(A2C_INTERFACE::get_instance()),
      m_input_to_leim_map(nullptr) {
    CDB_IBR_LOGICAL_PORT const blank(0, VSYM{}, 0);
    auto const clear = [&blank](auto& records) {
        for (auto& record : records)
            record = blank;
    };
    for (auto& lut : m_logical_to_lut_input_map)
        clear(lut);
    clear(m_logical_to_combout_map);
    clear(m_logical_to_sumout_map);
    clear(m_logical_to_cin_map);
    clear(m_logical_to_sharein_map);
    clear(m_logical_to_cout_map);
    clear(m_logical_to_shareout_map);
    clear(m_logical_to_out_map);
    clear(m_logical_to_d_map);
    clear(m_logical_to_sdata_map);
    clear(m_logical_to_sclr_map);
    clear(m_logical_to_sload_map);
    clear(m_logical_to_clk_map);
    clear(m_logical_to_clr_map);
    clear(m_logical_to_ena_map);
    U2B2_CDB_CHECK(alm_desc != NULL);
    m_ale_netlist = new SOLVER_HARDWARE_NETLIST(alm_desc);
    m_input_to_leim_map = a2c_legality_alloc_and_load_input_to_leim_map();
}

SOLVER_HARDWARE_ALE::~SOLVER_HARDWARE_ALE() {
    delete m_ale_netlist;
    a2c_legality_free_input_to_leim_map(m_input_to_leim_map);
}

// Clears the netlist and the mode only. The port records keep their contents, so whoever reuses
// the ALE has to set them again.
void SOLVER_HARDWARE_ALE::reset() {
    U2B2_CDB_CHECK(m_ale_netlist);
    m_ale_netlist->reset();
    m_ale_mode = E_XJ_ALE_NO_MODE;
}

// Frees D by moving its outside net to SData, together with the logical port record, so that the
// record still names the pin in use. D must be driven from outside, and the SData record must be
// UNDEFINED_PORT. Returns E_XJ_ALE_NO_SOLUTION_FOUND after a successful move, and
// E_XJ_ALE_NO_SOLUTION_POSSIBLE, with nothing changed, if SData is taken or the net is 0.
e_xj_ale_status SOLVER_HARDWARE_ALE::try_to_convert_a_d_to_sdata(SOLVER_HARDWARE_NETLIST* netlist,
                                                                 int iblock) {
    if (is_driven(*netlist, iblock, XJ_ALE_FF_IN_SDATA))
        return E_XJ_ALE_NO_SOLUTION_POSSIBLE;
    SOLVER_HARDWARE_NETLIST_BLOCK const* const block = &netlist->get_block(iblock);
    U2B2_CDB_CHECK_MSG(block->input_is_connected_to_input_block(XJ_ALE_FF_IN_D),
                       "block->input_is_connected_to_input_block( XJ_ALE_FF_IN_D )");
    int const net = outside_net(*netlist, iblock, XJ_ALE_FF_IN_D);
    if (net == 0)
        return E_XJ_ALE_NO_SOLUTION_POSSIBLE;
    netlist->disconnect(XJ_ALE_NETLIST_INPUTS, net, iblock, XJ_ALE_FF_IN_D);
    netlist->connect(XJ_ALE_NETLIST_INPUTS, net, iblock, XJ_ALE_FF_IN_SDATA);
    CDB_IBR_LOGICAL_PORT const undefined = UNDEFINED_PORT;
    U2B2_CDB_CHECK_MSG(
        m_logical_to_sdata_map[iblock - XJ_ALE_NETLIST_FF_0] == undefined,
        "m_logical_to_sdata_map[ iblock - XJ_ALE_NETLIST_FF_0 ] == CDB_IBR_LOGICAL_PORT( 0xffffffff, "
        "undefined, 0xffffffff )");
    m_logical_to_sdata_map[iblock - XJ_ALE_NETLIST_FF_0] = m_logical_to_d_map[iblock - XJ_ALE_NETLIST_FF_0];
    m_logical_to_d_map[iblock - XJ_ALE_NETLIST_FF_0] = undefined;
    return E_XJ_ALE_NO_SOLUTION_FOUND;
}

// Gives each D input driven from outside a way in: through the half's free LUT in fractured mode,
// else through SData. With LUT 0 free, net 5 on FF 0 and FF 1 passes through LUT 0 to both. If FF
// 1 has net 6 instead, LUT 0 is already claimed by FF 0, so net 6 moves to FF 1's SData.
e_xj_ale_status SOLVER_HARDWARE_ALE::create_wireluts_where_needed(SOLVER_HARDWARE_NETLIST* netlist,
                                                                  t_xj_ale_error_status* status,
                                                                  e_xj_ale_mode mode) {
    for (int ff = XJ_ALE_NETLIST_FF_0; ff <= XJ_ALE_NETLIST_FF_3; ++ff) {
        int const net = outside_net(*netlist, ff, XJ_ALE_FF_IN_D);
        if (net < 0)
            continue;
        int const partner_lut = lut_of_flip_flop(ff);
        SOLVER_HARDWARE_NETLIST_BLOCK& lut = netlist->get_block(partner_lut);
        if (mode == E_XJ_ALE_FRACTURED_MODE && lut.atom_id == -1) {
            lut.atom_id = -2;
            netlist->disconnect(XJ_ALE_NETLIST_INPUTS, net, ff, XJ_ALE_FF_IN_D);
            netlist->connect(partner_lut, XJ_ALE_LUT_OUT_COMBOUT, ff, XJ_ALE_FF_IN_D);
            netlist->connect(XJ_ALE_NETLIST_INPUTS, net, partner_lut, XJ_ALE_LUT_IN_C);
            // Only the first flip-flop of a pair looks ahead. Once its partner's D has been moved
            // to the LUT, outside_net returns -1 for the partner and the loop passes over it.
            bool const first_of_pair = ff == XJ_ALE_NETLIST_FF_0 || ff == XJ_ALE_NETLIST_FF_2;
            if (first_of_pair && outside_net(*netlist, ff + 1, XJ_ALE_FF_IN_D) == net) {
                U2B2_CDB_CHECK_MSG(partner_lut >= 0 && partner_lut < ((int)XJ_NUM_ALM_BLOCKS),
                                   "partner_lut >= 0 && partner_lut < ((int) XJ_NUM_ALM_BLOCKS )");
                U2B2_CDB_CHECK_MSG(
                    netlist->get_block(partner_lut).input_is_connected_to_input_block(XJ_ALE_LUT_IN_C),
                    "ale->blocks[ partner_lut ].input_is_connected_to_input_block( XJ_ALE_LUT_IN_C )");
                netlist->disconnect(XJ_ALE_NETLIST_INPUTS, net, ff + 1, XJ_ALE_FF_IN_D);
                netlist->connect(partner_lut, XJ_ALE_LUT_OUT_COMBOUT, ff + 1, XJ_ALE_FF_IN_D);
            }
            continue;
        }
        if (try_to_convert_a_d_to_sdata(netlist, ff) == E_XJ_ALE_NO_SOLUTION_POSSIBLE) {
            *status = {XJ_ALE_ERROR_FF_UNROUTABLE, netlist->get_block(ff).atom_id,
                       mode == E_XJ_ALE_FRACTURED_MODE ? lut.atom_id : -1};
            return E_XJ_ALE_NO_SOLUTION_POSSIBLE;
        }
    }
    // Flip-flops of one half must agree on their SData source; one without SData agrees with
    // anything. If LUT 0 is occupied and FF 0 and FF 1 take D from nets 5 and 6, both are
    // converted and then clash here, so no solution is possible.
    auto const same_sdata = [netlist](int first, int second) {
        if (!is_driven(*netlist, first, XJ_ALE_FF_IN_SDATA) ||
            !is_driven(*netlist, second, XJ_ALE_FF_IN_SDATA))
            return true;
        SOLVER_HARDWARE_NETLIST_EDGE const& a = netlist->get_input_pin_const(first, XJ_ALE_FF_IN_SDATA)->edge;
        SOLVER_HARDWARE_NETLIST_EDGE const& b =
            netlist->get_input_pin_const(second, XJ_ALE_FF_IN_SDATA)->edge;
        return a.connecting_block == b.connecting_block && a.connecting_pin == b.connecting_pin;
    };
    if (!same_sdata(XJ_ALE_NETLIST_FF_0, XJ_ALE_NETLIST_FF_1) ||
        !same_sdata(XJ_ALE_NETLIST_FF_2, XJ_ALE_NETLIST_FF_3))
        return E_XJ_ALE_NO_SOLUTION_POSSIBLE;
    return E_XJ_ALE_NO_SOLUTION_FOUND;
}

// Runs one attempt in place. Even a failed one leaves the netlist and the D and SData records
// changed, so the caller must restore them before trying again.
e_xj_ale_status SOLVER_HARDWARE_ALE::solve_ale_with_sdata_feedback(t_xj_ale_error_status* status, int verbose,
                                                                   int option, int* sdata_mask_out,
                                                                   char const** reason, bool no_qfb,
                                                                   E_ALM_FAMILY family, bool no_rotation) {
    status->error_code = 0;
    ATTEMPT attempt{*this, *m_ale_netlist, status, verbose, option, no_qfb, family, no_rotation};
    auto const finish = [&](e_xj_ale_status result) {
        if (reason)
            *reason = attempt.reason;
        return result;
    };
    attempt.trace("ALE: Input ALM\n");

    // The mask is taken after the early stages, pass or fail, because the wire LUT stage may have
    // moved a D net to SData. Taken earlier, it would miss those flip-flops and solve_ale might
    // skip a useful retry.
    bool early_ok = true;
    for (STAGE const stage : s_early_stages)
        if (!stage(attempt)) {
            early_ok = false;
            break;
        }
    *sdata_mask_out = sdata_mask(*m_ale_netlist);
    if (!early_ok)
        return finish(E_XJ_ALE_NO_SOLUTION_POSSIBLE);

    // A failure here is returned as impossible, which stops solve_ale after its first attempt. A
    // failure in the next loop is returned as not found, which permits a retry.
    for (STAGE const stage : s_late_stages_final)
        if (!stage(attempt))
            return finish(E_XJ_ALE_NO_SOLUTION_POSSIBLE);
    for (STAGE const stage : s_late_stages_retryable)
        if (!stage(attempt))
            return finish(E_XJ_ALE_NO_SOLUTION_FOUND);
    attempt.reason = nullptr;
    return finish(E_XJ_ALE_SOLUTION_FOUND);
}

// The first attempt's result stands unless it is E_XJ_ALE_NO_SOLUTION_FOUND and some flip-flop
// uses SData. After the retries, not found is turned into impossible. The netlist and records are
// left as the last attempt made them, whether it succeeded or not.
e_xj_ale_status SOLVER_HARDWARE_ALE::solve_ale(t_xj_ale_error_status* status, int verbose,
                                               char const** reason, bool no_qfb, E_ALM_FAMILY family,
                                               bool no_rotation) {
    SOLVER_HARDWARE_NETLIST* const backup = l_backup_ales[thread_get_id()];
    U2B2_CDB_CHECK(backup != NULL);
    backup->copy_netlist(m_ale_netlist);
    // The records have to go back together with the netlist. An attempt may move a D record to
    // SData; if only the netlist were restored, the same conversion in the next attempt would find
    // the SData record occupied and fail its check.
    CDB_IBR_LOGICAL_PORT sdata[XJ_NUM_FFS];
    CDB_IBR_LOGICAL_PORT d[XJ_NUM_FFS];
    CDB_IBR_LOGICAL_PORT lut_inputs[XJ_NUM_LUTS][XJ_NUM_LUT_DATA_INPUTS];
    std::copy(std::begin(m_logical_to_sdata_map), std::end(m_logical_to_sdata_map), sdata);
    std::copy(std::begin(m_logical_to_d_map), std::end(m_logical_to_d_map), d);
    std::copy(&m_logical_to_lut_input_map[0][0],
              &m_logical_to_lut_input_map[0][0] + XJ_NUM_LUTS * XJ_NUM_LUT_DATA_INPUTS, &lut_inputs[0][0]);
    // The mode is not restored, because every attempt chooses it anew in its first stage.
    auto const restore = [&] {
        m_ale_netlist->copy_netlist(backup);
        std::copy(std::begin(sdata), std::end(sdata), m_logical_to_sdata_map);
        std::copy(std::begin(d), std::end(d), m_logical_to_d_map);
        std::copy(&lut_inputs[0][0], &lut_inputs[0][0] + XJ_NUM_LUTS * XJ_NUM_LUT_DATA_INPUTS,
                  &m_logical_to_lut_input_map[0][0]);
    };
    auto const attempt = [&](int option, int* mask) {
        return solve_ale_with_sdata_feedback(status, verbose, option, mask, reason, no_qfb, family,
                                             no_rotation);
    };

    int mask = 0;
    e_xj_ale_status r = attempt(0, &mask);
    if (r != E_XJ_ALE_NO_SOLUTION_FOUND || mask == 0)
        return r;
    int unused = 0;
    // SData in one half only: the mask doubles as the option, and there is a single retry. Mask 2,
    // for example, reruns with option 2, which applies just the bottom table.
    if (mask == 1 || mask == 2) {
        restore();
        r = attempt(mask, &unused);
        return r == E_XJ_ALE_NO_SOLUTION_FOUND ? E_XJ_ALE_NO_SOLUTION_POSSIBLE : r;
    }
    // With SData in both halves, the options are tried as top only, bottom only, then both. An
    // impossible result does not end the loop, and if nothing succeeds the outcome of option 3
    // decides the return value.
    for (int option = 1; option <= 3; ++option) {
        restore();
        r = attempt(option, &unused);
        if (r == E_XJ_ALE_SOLUTION_FOUND)
            return r;
    }
    return r == E_XJ_ALE_NO_SOLUTION_FOUND ? E_XJ_ALE_NO_SOLUTION_POSSIBLE : r;
}

// Must be called once before any ALE is created, and again only after u2b_config_xj_lab_alm_free;
// the two checks enforce this. The description is built first because the backup netlist is
// constructed from it.
void u2b_config_xj_lab_alm_alloc_and_load() {
    U2B2_CDB_CHECK(meta_data_inited == false);
    U2B2_CDB_CHECK(alm_desc == NULL);
    // Each literal count belongs to the table that follows it and has to change with that table.
    alm_desc = new SOLVER_HARDWARE_DESC(10, l_xj_alm_meta_blocks, XJ_NUM_ALM_BLOCKS, xj_alm_blocks, 53,
                                        xj_alm_meta_block_pins, 70, l_xj_ale_dedicated_connections, 10,
                                        l_xj_ale_absorbable_dedicated_connections);
    meta_data_inited = true;
    a2c_legality_netlist_alloc_and_load_lut_leim_allocation_data(
        XJ_NUM_ALE_MODES, XJ_NUM_LUTS, XJ_NUM_LUT_DATA_INPUTS, XJ_NUM_LEIMS, 0, xj_lut_blocks, xj_leim_blocks,
        XJ_ALE_NETLIST_INPUTS, l_xj_pull_data_for_alm_mode, l_lut_input_to_leim);
    l_backup_ales[thread_get_id()] = new SOLVER_HARDWARE_NETLIST(alm_desc);
}

// Deletes the backup netlist before the description it was built from. Resetting the pointers and
// the flag lets the load function run again, and makes the constructor's check stop an ALE created
// in between.
void u2b_config_xj_lab_alm_free() {
    U2B2_CDB_CHECK(meta_data_inited);
    delete l_backup_ales[thread_get_id()];
    l_backup_ales[thread_get_id()] = nullptr;
    delete alm_desc;
    alm_desc = nullptr;
    a2c_legality_netlist_free_lut_leim_allocation_data();
    meta_data_inited = false;
}
