// The ALM solver: whether the atoms placed in one ALM (at most two LUTs and four flip-flops) fit together,
// in which mode its LUTs run, and how every signal enters, crosses and leaves it.
//
// The ALM is described once per process by constant tables (its blocks, pins, fixed wires and the rewrite
// rows that the solver applies); the LUT-to-LEIM data is derived from the same pull rows that route the
// LUT inputs, so the two cannot disagree. An attempt is a fixed sequence of named stages over the ALM's
// pin netlist; the LUT-input stage looks its work up in a table by mode. A solve makes at most four
// attempts, all from one saved copy of the populated netlist, and allocates nothing.
#pragma once

#include "db/u2b2/logic/u2b2_cdb_kd_lab_ibr_module_netlist.h"
#include "host/design/cdb_ibr_graph.h"

class A2C_INTERFACE;

namespace U2B2_NETLIST {
class ATOM_NETLIST_ABSTRACTION;
}

// The blocks and pins that the solver names.

enum : int {
    XJ_ALE_NETLIST_INPUTS = 0,
    XJ_ALE_NETLIST_OUTPUTS = 1,
    XJ_ALE_NETLIST_LEIM_F0 = 2,
    XJ_ALE_NETLIST_LEIM_E0 = 3,
    XJ_ALE_NETLIST_LEIM_DC0 = 4,
    XJ_ALE_NETLIST_LEIM_A = 5,
    XJ_ALE_NETLIST_LEIM_B = 6,
    XJ_ALE_NETLIST_LEIM_DC1 = 7,
    XJ_ALE_NETLIST_LEIM_E1 = 8,
    XJ_ALE_NETLIST_LEIM_F1 = 9,
    XJ_ALE_NETLIST_E0_SELECTOR = 10,
    XJ_ALE_NETLIST_D0_SELECTOR = 11,
    XJ_ALE_NETLIST_D1_SELECTOR = 12,
    XJ_ALE_NETLIST_E1_SELECTOR = 13,
    XJ_ALE_NETLIST_LUT_0 = 14,
    XJ_ALE_NETLIST_LUT_1 = 15,
    XJ_ALE_NETLIST_FF_0 = 16,
    XJ_ALE_NETLIST_FF_1 = 17,
    XJ_ALE_NETLIST_FF_2 = 18,
    XJ_ALE_NETLIST_FF_3 = 19,
    XJ_ALE_NETLIST_OUTPUT_B0_LEOUT0 = 20,
    XJ_ALE_NETLIST_OUTPUT_B0_LEOUT1 = 21,
    XJ_ALE_NETLIST_OUTPUT_B1_LEOUT0 = 22,
    XJ_ALE_NETLIST_OUTPUT_B1_LEOUT1 = 23,
    XJ_ALE_NETLIST_LAB_CONTROL_INPUTS = 24,
    XJ_ALE_NETLIST_LAB_CONTROL_OUTPUTS = 25,
    XJ_NUM_ALM_BLOCKS = 26,
};

enum : int {
    XJ_ALE_LUT_IN_A = 0,
    XJ_ALE_LUT_IN_B = 1,
    XJ_ALE_LUT_IN_C = 2,
    XJ_ALE_LUT_IN_D = 3,
    XJ_ALE_LUT_IN_E = 4,
    XJ_ALE_LUT_IN_F = 5,
    XJ_ALE_LUT_IN_G = 6,
    XJ_ALE_LUT_IN_CIN = 7,
    XJ_ALE_LUT_IN_SHAREIN = 8,
    XJ_ALE_LUT_OUT_SUMOUT = 0,
    XJ_ALE_LUT_OUT_COMBOUT = 1,
    XJ_ALE_LUT_OUT_COUT = 2,
    XJ_ALE_LUT_OUT_SHAREOUT = 3,
    XJ_ALE_FF_IN_D = 0,
    XJ_ALE_FF_IN_SDATA = 1,
    XJ_ALE_FF_IN_CLK = 2,
    XJ_ALE_FF_IN_SLOAD = 3,
    XJ_ALE_FF_IN_CLR = 4,
    XJ_ALE_FF_IN_SCLR = 5,
    XJ_ALE_FF_OUT_Q = 0,
};

/// The ALM's LUT data inputs, LEIMs and LUTs.
inline constexpr int XJ_NUM_LUT_DATA_INPUTS = 7;
inline constexpr int XJ_NUM_LEIMS = 8;
inline constexpr int XJ_NUM_LUTS = 2;
inline constexpr int XJ_NUM_FFS = 4;
inline constexpr int XJ_NUM_ALE_MODES = 10;

enum e_xj_ale_mode : int {
    E_XJ_ALE_NO_MODE = -1,
    E_XJ_ALE_FRACTURED_MODE = 0,
    E_XJ_ALE_6LUT_TOP_MODE = 1,
    E_XJ_ALE_7LUT_TOP_MODE = 2,
    E_XJ_ALE_6LUT_BOT_MODE = 3,
    E_XJ_ALE_7LUT_BOT_MODE = 4,
    E_XJ_ALE_ADDER_SHARE_IN_MODE = 5,
    E_XJ_ALE_ADDER_SHARE_OUT_MODE = 6,
    E_XJ_ALE_ADDER_COMBOUT_MODE = 7,
    E_XJ_ALE_ADDER_MODE = 8,
    E_XJ_ALE_6LUT_PAIR_MODE = 9,
};

enum e_xj_ale_status : int {
    E_XJ_ALE_SOLUTION_FOUND = 0,
    /// From a stage: it succeeded, go on. From an attempt: a LUT input is left without a route.
    E_XJ_ALE_NO_SOLUTION_FOUND = 1,
    E_XJ_ALE_NO_SOLUTION_POSSIBLE = 2,
};

enum E_ALM_FAMILY : int {
    E_ALM_FAMILY_NONE = 0,
    /// Flip-flops of a pair fed by LUTs share their SClear and SData drivers.
    E_ALM_FAMILY_SHARED_PAIR_CONTROLS = 1,
};

/// Why the last attempt failed; error_code 0 when none is recorded.
struct t_xj_ale_error_status {
    int error_code = 0;
    int first_id = 0;
    int second_id = 0;
};

/// The failure codes of t_xj_ale_error_status.
enum : int {
    XJ_ALE_ERROR_FF_UNROUTABLE = 2,
    XJ_ALE_ERROR_NO_MODE = 3,
    XJ_ALE_ERROR_UNROUTED_PIN = 4,
    XJ_ALE_ERROR_NO_VCC_LUT = 6,
};

// The ALM's tables.

extern U2B2_CDB_API SOLVER_HARDWARE_DESC_BLOCK_TYPE const l_xj_alm_meta_blocks[10];
extern U2B2_CDB_API SOLVER_HARDWARE_DESC_BLOCK const xj_alm_blocks[XJ_NUM_ALM_BLOCKS];
extern U2B2_CDB_API SOLVER_HARDWARE_DESC_BLOCK_PIN const xj_alm_meta_block_pins[53];
extern U2B2_CDB_API SOLVER_HARDWARE_DESC_NET_CONNECTION const l_xj_ale_dedicated_connections[70];
extern U2B2_CDB_API SOLVER_HARDWARE_DESC_NET_CONNECTION const l_xj_ale_absorbable_dedicated_connections[10];
extern U2B2_CDB_API SOLVER_HARDWARE_DESC_PUSH_CONNECTION const l_xj_ale_pushable_connections[16];
extern U2B2_CDB_API SOLVER_HARDWARE_DESC_PULL_CONNECTION const
    l_xj_ale_top_sdata_from_f1_pullable_connections[2];
extern U2B2_CDB_API SOLVER_HARDWARE_DESC_PULL_CONNECTION const
    l_xj_ale_bot_sdata_from_f0_pullable_connections[2];
extern U2B2_CDB_API SOLVER_HARDWARE_DESC_PULL_CONNECTION const l_xj_ale_general_pullable_connections[22];
extern U2B2_CDB_API SOLVER_HARDWARE_DESC_PULL_CONNECTION const
    l_xj_ale_pullable_fractured_mode_lut_connections[12];
extern U2B2_CDB_API SOLVER_HARDWARE_DESC_PULL_CONNECTION const
    l_xj_ale_pullable_6lut_mode_lut_connections[16];
extern U2B2_CDB_API SOLVER_HARDWARE_DESC_PULL_CONNECTION const
    l_xj_ale_pullable_7lut_top_mode_lut_connections[10];
extern U2B2_CDB_API SOLVER_HARDWARE_DESC_PULL_CONNECTION const
    l_xj_ale_pullable_7lut_bot_mode_lut_connections[10];
extern U2B2_CDB_API int const xj_lut_blocks[XJ_NUM_LUTS];
extern U2B2_CDB_API int const xj_leim_blocks[XJ_NUM_LEIMS];

/// The QFB rows by flip-flop 0 to 3: fractured modes feed back through a D selector, 6-LUT modes through
/// an E selector, and the empty tables stand for no feedback.
extern U2B2_CDB_API SOLVER_HARDWARE_DESC_PULL_CONNECTION const* const l_frac_mode_qfb_by_ff[XJ_NUM_FFS];
extern U2B2_CDB_API int const l_num_frac_mode_qfb_by_ff[XJ_NUM_FFS];
extern U2B2_CDB_API SOLVER_HARDWARE_DESC_PULL_CONNECTION const* const l_6lut_mode_qfb_by_ff[XJ_NUM_FFS];
extern U2B2_CDB_API int const l_num_6lut_mode_qfb_by_ff[XJ_NUM_FFS];
extern U2B2_CDB_API SOLVER_HARDWARE_DESC_PULL_CONNECTION const* const l_qfb_by_ff_for_no_qfb[XJ_NUM_FFS];
extern U2B2_CDB_API int const l_num_qfb_by_ff_if_no_qfb_allowed[XJ_NUM_FFS];

// LEIM allocation.

/// The pull rows that route one ALE mode's LUT inputs.
struct t_ale_hardware_desc_pull_data_for_alm_mode {
    int num_rows;
    SOLVER_HARDWARE_DESC_PULL_CONNECTION const* rows;
};

/// For one ALE mode: per LUT, per data input A to G, the mask of LEIMs that may feed it (bit j is LEIM j).
struct t_lut_input_to_leim_map {
    int const* luts[XJ_NUM_LUTS];
};

extern U2B2_CDB_API t_ale_hardware_desc_pull_data_for_alm_mode const
    l_xj_pull_data_for_alm_mode[XJ_NUM_ALE_MODES];
/// Entries 0 to 9 by mode with rotation, 10 to 19 the same modes without.
extern U2B2_CDB_API t_lut_input_to_leim_map const* const l_lut_input_to_leim[2 * XJ_NUM_ALE_MODES];

/// The search order of the LEIM allocation.
enum e_ale_map_mode : int {
    E_ALE_MAP_TO_PRE_ALLOCATED_LEIMS = 0,
    E_ALE_MAP_TO_QFB_FAKE_LEIMS = 1,
    E_ALE_MAP_TO_SHARED_LEIMS = 2,
    E_ALE_MAP_TO_FREE_LEIMS = 3,
};

/// One driven data input of a LUT during the search.
struct SOLVER_HARDWARE_NETLIST_lut_input {
    int net_id;
    int sharable;
    int partner_input;
    int feasible_leim_ids;
    int num_feasible_leim_ids;
    int pre_allocated_leim_ids;
    int qfb_fake_leim_ids;
    int allocated_leim;
    int allocated_qfb_leim;
    int input_is_routed_to_this_lut_block_pin;
    int logical_input;
};

struct SOLVER_HARDWARE_NETLIST_lut_inputs {
    SOLVER_HARDWARE_NETLIST_lut_input inputs[XJ_NUM_LUT_DATA_INPUTS];
    int num_inputs;
};

struct SOLVER_HARDWARE_NETLIST_lut_input_to_leim_map
    : MEM_TRACKED<SOLVER_HARDWARE_NETLIST_lut_input_to_leim_map> {
    SOLVER_HARDWARE_NETLIST_lut_inputs lut_inputs[XJ_NUM_LUTS];
};

/// The process-wide data derived from the tables. Fields 2 and 3 follow each mode's pull rows back from a
/// LUT input to the LEIM that naturally feeds it.
struct t_leim_allocation_data {
    int num_luts = 0;
    int num_leims = 0;
    int num_lut_inputs = 0;
    int num_alm_modes = 0;
    int lut_input_to_leim[XJ_NUM_ALE_MODES][XJ_NUM_LUTS][XJ_NUM_LUT_DATA_INPUTS] = {};
    int leim_to_lut_input[XJ_NUM_ALE_MODES][XJ_NUM_LUTS][XJ_NUM_LEIMS] = {};
    int potentially_sharable_leims[XJ_NUM_ALE_MODES] = {};
    int leim_mask_bit_count[1 << XJ_NUM_LEIMS] = {};
    int lut_blocks[XJ_NUM_LUTS] = {};
    int leim_blocks[XJ_NUM_LEIMS] = {};
    int source_block = 0;
    int first_lut_block = 0;
    t_lut_input_to_leim_map const* const* lut_input_to_leim_maps = nullptr;
};

U2B2_CDB_API extern t_leim_allocation_data leim_allocation_data;
U2B2_CDB_API extern bool leim_allocation_data_initted;

U2B2_CDB_API void a2c_legality_netlist_alloc_and_load_lut_leim_allocation_data(
    int num_alm_modes, int num_luts, int num_lut_inputs, int num_leims, int first_lut_input_pin,
    int const* lut_blocks, int const* leim_blocks, int source_block,
    t_ale_hardware_desc_pull_data_for_alm_mode const* pull_data,
    t_lut_input_to_leim_map const* const* tables);
U2B2_CDB_API void a2c_legality_netlist_free_lut_leim_allocation_data();
/// A new map for one ALE; a2c_legality_free_input_to_leim_map frees it.
U2B2_CDB_API SOLVER_HARDWARE_NETLIST_lut_input_to_leim_map* a2c_legality_alloc_and_load_input_to_leim_map();
U2B2_CDB_API void a2c_legality_free_input_to_leim_map(SOLVER_HARDWARE_NETLIST_lut_input_to_leim_map* map);
/// The block of the LEIM that naturally feeds the LUT input in that mode, or -1.
U2B2_CDB_API int a2c_legality_netlist_lut_input_to_leim(int mode, int lut_block, int input);

class U2B2_CDB_API SOLVER_HARDWARE_ALE_LUT_TO_LEIM_HELPER {
public:
    /// All bits set but those of LEIMs whose input is driven.
    static int mask_off_used_leims(SOLVER_HARDWARE_NETLIST const& netlist);
    /// Gives every driven LUT data input a LEIM (or a flip-flop's feedback) in `map`: 1 when all got one,
    /// else 2. The netlist is not changed.
    static int arm_style_lut_to_leim_map(SOLVER_HARDWARE_NETLIST const& netlist,
                                         SOLVER_HARDWARE_NETLIST_lut_input_to_leim_map* map, int mode,
                                         int const qfb_flip_flops[2], int const qfb_fake_leims[2],
                                         bool no_rotation);
};

/// True, with the lowest such LUT input, when the flip-flop's output leaves the ALM and comes back into
/// one of the LUT's data inputs.
U2B2_CDB_API bool l_is_a_qfb_possible(SOLVER_HARDWARE_NETLIST const& netlist, int lut_block, int ff_block,
                                      int* input);

// The solver.

class U2B2_CDB_API SOLVER_HARDWARE_NETLIST_INTERFACE {
public:
    virtual SOLVER_HARDWARE_NETLIST* get_hardware_netlist() const = 0;

protected:
    ~SOLVER_HARDWARE_NETLIST_INTERFACE() = default;
};

/// One ALM of a LAB, reused for each ALM that the LAB solver populates and solves.
class U2B2_CDB_API SOLVER_HARDWARE_ALE final : public SOLVER_HARDWARE_NETLIST_INTERFACE,
                                               public MEM_TRACKED<SOLVER_HARDWARE_ALE> {
public:
    /// The process-wide ALM description must exist.
    SOLVER_HARDWARE_ALE();
    ~SOLVER_HARDWARE_ALE();
    SOLVER_HARDWARE_ALE(SOLVER_HARDWARE_ALE const&) = delete;
    SOLVER_HARDWARE_ALE& operator=(SOLVER_HARDWARE_ALE const&) = delete;

    /// An empty netlist and no mode; the atom-port records are left to population.
    void reset();
    SOLVER_HARDWARE_NETLIST* get_hardware_netlist() const override { return m_ale_netlist; }

    /// Solves the populated ALM: 0 found, 1 a LUT input stays unrouted, 2 impossible. On failure `status`
    /// and `reason` describe the last attempt, whose state the netlist keeps.
    e_xj_ale_status solve_ale(t_xj_ale_error_status* status, int verbose, char const** reason, bool no_qfb,
                              E_ALM_FAMILY family, bool no_rotation);
    /// One attempt; `option` bit 0 feeds the top flip-flops' SData through LEIM F1, bit 1 the bottom ones'
    /// through LEIM F0. `sdata_mask` receives which halves use SData.
    e_xj_ale_status solve_ale_with_sdata_feedback(t_xj_ale_error_status* status, int verbose, int option,
                                                  int* sdata_mask, char const** reason, bool no_qfb,
                                                  E_ALM_FAMILY family, bool no_rotation);
    /// Gives each flip-flop fed straight from outside a wire LUT or its SData input: 1, or 2 when one can
    /// have neither.
    e_xj_ale_status create_wireluts_where_needed(SOLVER_HARDWARE_NETLIST* netlist,
                                                 t_xj_ale_error_status* status, e_xj_ale_mode mode);
    /// Moves a flip-flop's outside D net to its SData input: 1, or 2 when SData is taken or D is VCC.
    e_xj_ale_status try_to_convert_a_d_to_sdata(SOLVER_HARDWARE_NETLIST* netlist, int ff_block);

    /// Assigns the LUT inputs their LEIMs and rewires them onto their routed pins: 1, or 2.
    e_xj_ale_status perform_leim_allocation(e_xj_ale_mode mode, int const* qfb_counts,
                                            SOLVER_HARDWARE_DESC_PULL_CONNECTION const* const* qfb_rows,
                                            bool no_rotation);
    e_xj_ale_status perform_7lut_top_mode_leim_allocation();
    e_xj_ale_status perform_7lut_bot_mode_leim_allocation();

    // Population from the atoms placed in the ALM. `atoms` holds six ids, by fragment: LUT 0, FF 0, FF 1,
    // LUT 1, FF 2, FF 3; -1 for an empty fragment. The netlist must have been reset. The records of every
    // fragment are set to the undefined port before the fragment is filled, so none survives from an
    // earlier ALM. Every failure is fatal.

    /// Ties the atoms' ports into the pin netlist and records them.
    void populate_xj_style_ale(int* atoms, U2B2_NETLIST::ATOM_NETLIST_ABSTRACTION& netlist);
    void populate_xj_style_ale_netlist(int* atoms, U2B2_NETLIST::ATOM_NETLIST_ABSTRACTION& netlist);
    /// The LUTs with each data input on the pin of its letter.
    void do_lut_part(int* atoms, U2B2_NETLIST::ATOM_NETLIST_ABSTRACTION& netlist);
    /// The LUTs with each connected data input on the pin that its one directive names; no shared
    /// arithmetic.
    void do_lut_part_a2c(int* atoms, U2B2_NETLIST::ATOM_NETLIST_ABSTRACTION& netlist);
    /// The flip-flops; the clock enable is recorded but not tied.
    void do_ff_part(int* atoms, U2B2_NETLIST::ATOM_NETLIST_ABSTRACTION& netlist);
    /// Whether the LUTs take their pins from directives: the first LUT atom's answer, else the second's.
    bool ale_has_a2c_directives(int* atoms) const;
    /// Whether a directive names a pin for one of the atom's data inputs. Fatal without a directive store.
    bool atom_has_a2c_directives(unsigned int atom) const;

    // The atom port that each pin carries: filled by population, moved by the solver, read by the commit.
    CDB_IBR_LOGICAL_PORT m_logical_to_lut_input_map[XJ_NUM_LUTS][XJ_NUM_LUT_DATA_INPUTS];
    CDB_IBR_LOGICAL_PORT m_logical_to_combout_map[XJ_NUM_LUTS];
    CDB_IBR_LOGICAL_PORT m_logical_to_sumout_map[XJ_NUM_LUTS];
    CDB_IBR_LOGICAL_PORT m_logical_to_cin_map[XJ_NUM_LUTS];
    CDB_IBR_LOGICAL_PORT m_logical_to_sharein_map[XJ_NUM_LUTS];
    CDB_IBR_LOGICAL_PORT m_logical_to_cout_map[XJ_NUM_LUTS];
    CDB_IBR_LOGICAL_PORT m_logical_to_shareout_map[XJ_NUM_LUTS];
    CDB_IBR_LOGICAL_PORT m_logical_to_out_map[XJ_NUM_FFS];
    CDB_IBR_LOGICAL_PORT m_logical_to_d_map[XJ_NUM_FFS];
    CDB_IBR_LOGICAL_PORT m_logical_to_sdata_map[XJ_NUM_FFS];
    CDB_IBR_LOGICAL_PORT m_logical_to_sclr_map[XJ_NUM_FFS];
    CDB_IBR_LOGICAL_PORT m_logical_to_sload_map[XJ_NUM_FFS];
    CDB_IBR_LOGICAL_PORT m_logical_to_clk_map[XJ_NUM_FFS];
    CDB_IBR_LOGICAL_PORT m_logical_to_clr_map[XJ_NUM_FFS];
    CDB_IBR_LOGICAL_PORT m_logical_to_ena_map[XJ_NUM_FFS];

    SOLVER_HARDWARE_NETLIST* m_ale_netlist;
    e_xj_ale_mode m_ale_mode;
    A2C_INTERFACE* m_a2c_interface;
    SOLVER_HARDWARE_NETLIST_lut_input_to_leim_map* m_input_to_leim_map;

    /// The record of a pin that carries no atom port: atom id all ones, the input port "UNDEFINED", index
    /// all ones (-1).
    static CDB_IBR_LOGICAL_PORT const UNDEFINED_PORT;
};

/// The LUT pin that a directive's name gives: its fifth character 'a' or 'b' for A or B, 'd' with a
/// seventh character '0' or '1' for C or D, 'e' with a sixth '0' or '1' for E or F, 'f' with a sixth '0'
/// for G. Any other name is fatal ("Unknown LUT pin: %s"). `mode` does not change the answer.
U2B2_CDB_API int get_lut_pin_for_name(VSYM name, VSYM mode);

/// Builds the process-wide ALM description, LEIM data and backup netlist; building twice is fatal.
U2B2_CDB_API void u2b_config_xj_lab_alm_alloc_and_load();
/// Releases them; they can be built again afterwards.
U2B2_CDB_API void u2b_config_xj_lab_alm_free();
U2B2_CDB_API extern SOLVER_HARDWARE_DESC* alm_desc;
U2B2_CDB_API extern bool meta_data_inited;
/// The solver's backup netlist, by thread_get_id (always 0).
U2B2_CDB_API extern SOLVER_HARDWARE_NETLIST* l_backup_ales[1];
U2B2_CDB_API int thread_get_id();
