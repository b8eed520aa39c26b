// The LAB control block's multiplexer settings on the block model, read back from the paths that the
// control-block solver routed and from the settings that its ALE binding wrote.
#include "db/u2b2/config/u2b2_config.h"
#include "db/u2b2/logic/u2b2_kd_lab_ibr_module_lcb.h"
#include "db/u2b2/logic/u2b2_kd_lab_ibr_module_lcb_tables.h"
#include "host/design/cdb_ibr_graph.h"
#include "host/design/dbcm_chip.h"

#include <fmt/format.h>

#include <string_view>

using namespace u2b2_kd_lcb;

namespace {

/// The clock generators' pins, by generator number.
constexpr char const* s_clock_enable_sources[CLOCK_OUTPUTS] = {"lsimc~pinv", "lsimb~pinv", "lsime~pinv"};
// Both arrays follow the row order of CLOCK_OUTPUT_ROWS. Entry n here is that row's m_middle with
// "~inv" appended, and entry n above is its m_enable_line with "~pinv", so a change to the rows
// has to be repeated in both arrays.
constexpr char const* s_inverted_clock_sources[CLOCK_OUTPUTS] = {"dft_out0~inv", "dft_out1~inv", "A~inv"};

bool routed(U2B2_CONFIG const* config, char const* source, char const* destination) {
    return U2B2_KD_LAB_LCB_SOLVER::is_routed(config, source, destination);
}

/// Sets the attribute to `when` or `otherwise`.
void set_choice(DBCM_INSTANCE& instance, char const* attribute, bool condition, char const* when,
                char const* otherwise) {
    // interned() caches by address, so all three texts must be literals or table entries that stay
    // in place. A reused buffer would get back the symbol of whatever text it held first.
    instance.set_symbol(interned<BCM_SYMBOL>(attribute), interned<BCM_SYMBOL>(condition ? when : otherwise));
}

/// A routed path from a line through its inverter keeps the line's own name; only the plain path is
/// called inverted.
void set_enable_polarity(U2B2_CONFIG const* config, DBCM_INSTANCE& instance, char const* attribute,
                         char const* line, char const* plain, char const* inverted) {
    // The test asks only about the path through the inverter, so a line that is not routed at all
    // also reads as inverted. For "lsimc", a path from lsimc~inv to lsimc~pinv gives "LSIMC", and
    // anything else gives "LSIMC_INV".
    set_choice(instance, attribute,
               routed(config, suffixed(line, "~inv").cname(), suffixed(line, "~pinv").cname()), plain,
               inverted);
}

/// A carry-in selection of the configuration, "TRUE" when absent.
void set_carry_selection(U2B2_CONFIG const* config, DBCM_INSTANCE& instance, char const* attribute,
                         BCM_SYMBOL true_value, BCM_SYMBOL false_value, char const* enable,
                         char const* disable) {
    // The setting is looked up under the attribute's own name, so the same text serves as the key
    // read here and the attribute written below.
    BCM_SYMBOL const key = interned<BCM_SYMBOL>(attribute);
    BCM_SYMBOL const value =
        config->m_settings->has_symbol(key) ? BCM_SYMBOL(config->m_settings->get_symbol(key)) : true_value;
    // An absent setting has already become true_value and passes. Only a stored symbol that is
    // neither of the two stops here, so that it is not silently read as a disable.
    if (value != true_value && value != false_value)
        U2B2_CDB_FATAL(fmt::format("Unknown {} setting: {}", attribute, value.cname()));
    set_choice(instance, attribute, value == true_value, enable, disable);
}

/// An asynchronous clear's source: the local line, else the global one, each inverted unless the node's
/// programmable inverter passes it.
struct CLEAR_SOURCE_VALUES {
    char const* m_local;
    char const* m_local_inverted;
    char const* m_global;
    char const* m_global_inverted;
};

// Two independent questions pick the value: which line reaches the node, and whether the node goes
// straight to its programmable inverter. For row 0, lsimb routed to dft_out2 together with
// dft_out2 routed to dft_out2~pinv gives m_local; without the second path it gives
// m_local_inverted. The local line is asked first and wins if both lines are routed.
void set_clear_source(U2B2_CONFIG const* config, DBCM_INSTANCE& instance, char const* attribute,
                      CLEAR_OUTPUT_ROW const& row, CLEAR_SOURCE_VALUES const& values) {
    bool const plain =
        U2B2_KD_LAB_LCB_SOLVER::is_routed(config, row.m_node, suffixed(row.m_node, "~pinv").cname());
    // This value stands when neither line reaches the node. It is the uninverted global one
    // whatever `plain` says, so an unused clear still gets a definite setting.
    char const* value = values.m_global;
    if (routed(config, row.m_local, row.m_node))
        value = plain ? values.m_local : values.m_local_inverted;
    else if (routed(config, row.m_global, row.m_node))
        value = plain ? values.m_global : values.m_global_inverted;
    instance.set_symbol(interned<BCM_SYMBOL>(attribute), interned<BCM_SYMBOL>(value));
}

} // namespace

// A configuration without a block answers false to every query, so the routing-based attributes
// then take their fallback values instead of failing.
bool U2B2_KD_LAB_LCB_SOLVER::is_routed(U2B2_CONFIG const* config, char const* source,
                                       char const* destination) {
    // Callers may pass texts of their own, so these are interned as texts, not cached by address.
    return config->m_block && config->m_block->is_routed(CDB_IBR_SYMBOL(source), CDB_IBR_SYMBOL(destination));
}

// Resolves every child instance before the first attribute is written, so a child that is missing
// from the hierarchy is reported before the settings are half done. The configuration may lack a
// block, but m_settings must be present, because the carry and pulse-delay steps dereference it
// unconditionally.
bool U2B2_KD_LAB_LCB_SOLVER::translate_lcb(U2B2_CONFIG const* config, DBCM_CHIP* chip, DBCM_INSTANCE& lab) {
    auto const child = [](BCM_HPATH const* parent, char const* name) {
        BCM_HPATH const* const path = parent->get_element(BCM_SYMBOL(name));
        U2B2_CDB_CHECK_MSG(path != nullptr, fmt::format("LAB instance has no child {}", name));
        return path;
    };
    auto const instance = [chip](BCM_HPATH const* path) -> DBCM_INSTANCE& {
        DBCM_INSTANCE* const found = chip->get_instance(path);
        U2B2_CDB_CHECK_MSG(found != nullptr, fmt::format("No block instance at {}", path->get_path()));
        return *found;
    };
    // The clock instances sit one level deeper than the others: xatsc, xclear_pkreg and xbbias_inv
    // are children of xsecmux, while xleim, xbuffers, xtdf and the clock generators are children
    // of xsecmux's child xlabclk.
    BCM_HPATH const* const xsecmux = child(lab.get_path(), "xsecmux");
    BCM_HPATH const* const xlabclk = child(xsecmux, "xlabclk");
    DBCM_INSTANCE& xatsc = instance(child(xsecmux, "xatsc"));
    DBCM_INSTANCE& xclear_pkreg = instance(child(xsecmux, "xclear_pkreg"));
    DBCM_INSTANCE& xbbias_inv = instance(child(xsecmux, "xbbias_inv"));
    DBCM_INSTANCE& xleim = instance(child(xlabclk, "xleim"));
    DBCM_INSTANCE& xbuffers = instance(child(xlabclk, "xbuffers"));
    // Indexed by generator number, with the instance names taken from CLOCK_OUTPUT_ROWS, so entry
    // n belongs to the same output as row n in the per-generator steps below.
    DBCM_INSTANCE* xclkgen[CLOCK_OUTPUTS];
    for (int n = 0; n < CLOCK_OUTPUTS; ++n)
        xclkgen[n] = &instance(child(xlabclk, CLOCK_OUTPUT_ROWS[n].m_generator));
    DBCM_INSTANCE& xtdf = instance(child(xlabclk, "xtdf"));

    // No step reads an attribute that another step has written. Each value comes from the
    // configuration, the instance's name or a constant, so the order of the calls does not affect
    // the values.
    xlabclk__xleim__smxclk0_ens(config, chip, xleim);
    xlabclk__xleim__smxclk1_ens(config, chip, xleim);
    xlabclk__xleim__smxclk2_ens(config, chip, xleim);
    xlabclk__xleim__smx_clkmx3(config, chip, xleim);
    xlabclk__xleim__smx_clkmx6(config, chip, xleim);
    xatsc__secmux_bto(config, chip, xatsc);
    xatsc__secmux_bypass(config, chip, xatsc);
    xatsc__secmux_tto(config, chip, xatsc);
    xlabclk__xbuffers__dft_mode(config, chip, xbuffers);
    for (int n = 0; n < CLOCK_OUTPUTS; ++n)
        xlabclk__xclkgenX__pulgen_del_setting(config, chip, *xclkgen[n], n);
    for (int n = 0; n < CLOCK_OUTPUTS; ++n)
        xlabclk__xclkgenX__secmux_labclk_ens(config, chip, *xclkgen[n], n);
    for (int n = 0; n < CLOCK_OUTPUTS; ++n)
        xlabclk__xclkgenX__smxclk_inputs(config, chip, *xclkgen[n], n);
    xlabclk__xtdf__smx_tdfdft(config, chip, xtdf);
    xclear_pkreg__secmux_synclr_sldorclr(config, chip, xclear_pkreg);
    xclear_pkreg__secmux_synclr_source(config, chip, xclear_pkreg);
    xclear_pkreg__secmux_sldorclr_source(config, chip, xclear_pkreg);
    xclear_pkreg__secmux_lab_clr0(config, chip, xclear_pkreg);
    xclear_pkreg__secmux_lab_clr1(config, chip, xclear_pkreg);
    xbbias_inv__pwrmgmt_wbias_speed_dft(config, chip, xbbias_inv);
    // There is no failing return: a missing instance or an unacceptable setting is caught by the
    // checks along the way.
    return true;
}

// The line is the enable line of clock output 0 in CLOCK_OUTPUT_ROWS. The two methods below do the
// same for outputs 1 and 2 with lsimb and lsime. The names are written out here, so they must be
// kept in step with the table.
void U2B2_KD_LAB_LCB_SOLVER::xlabclk__xleim__smxclk0_ens(U2B2_CONFIG const* config, DBCM_CHIP*,
                                                         DBCM_INSTANCE& instance) {
    set_enable_polarity(config, instance, "smxclk0_ens", "lsimc", "LSIMC", "LSIMC_INV");
}

void U2B2_KD_LAB_LCB_SOLVER::xlabclk__xleim__smxclk1_ens(U2B2_CONFIG const* config, DBCM_CHIP*,
                                                         DBCM_INSTANCE& instance) {
    set_enable_polarity(config, instance, "smxclk1_ens", "lsimb", "LSIMB", "LSIMB_INV");
}

void U2B2_KD_LAB_LCB_SOLVER::xlabclk__xleim__smxclk2_ens(U2B2_CONFIG const* config, DBCM_CHIP*,
                                                         DBCM_INSTANCE& instance) {
    set_enable_polarity(config, instance, "smxclk2_ens", "lsime", "LSIME", "LSIME_INV");
}

// Decides what feeds labclkb_int, the internal node of the second row of CLOCK_SIDE_ROWS. Only the
// global line is tested; the local line lsimd is the answer in every other case, including when
// nothing is routed to the node.
void U2B2_KD_LAB_LCB_SOLVER::xlabclk__xleim__smx_clkmx3(U2B2_CONFIG const* config, DBCM_CHIP*,
                                                        DBCM_INSTANCE& instance) {
    set_choice(instance, "smx_clkmx3", routed(config, "labclkb", "labclkb_int"), "LABCLKB", "LSIMD");
}

// The same decision for labclka_int, the node of the first row, with lsima as the fallback.
void U2B2_KD_LAB_LCB_SOLVER::xlabclk__xleim__smx_clkmx6(U2B2_CONFIG const* config, DBCM_CHIP*,
                                                        DBCM_INSTANCE& instance) {
    set_choice(instance, "smx_clkmx6", routed(config, "labclka", "labclka_int"), "LABCLKA", "LSIMA");
}

// An absent "secmux_bto" setting gives ENABLE_BTO, so disabling needs an explicit m_false in the
// configuration. secmux_tto below follows the same rule.
void U2B2_KD_LAB_LCB_SOLVER::xatsc__secmux_bto(U2B2_CONFIG const* config, DBCM_CHIP*,
                                               DBCM_INSTANCE& instance) {
    set_carry_selection(config, instance, "secmux_bto", m_true, m_false, "ENABLE_BTO", "DISABLE_BTO");
}

// The value is fixed and the configuration is not consulted. The static flag limits the messages
// to the first call in the process, while the attribute is written on every call.
void U2B2_KD_LAB_LCB_SOLVER::xatsc__secmux_bypass(U2B2_CONFIG const*, DBCM_CHIP*, DBCM_INSTANCE& instance) {
    static bool s_warned = false;
    if (!s_warned) {
        s_warned = true;
        u2b2_cdb_msg_debug("****** HACK WARNING ******");
        u2b2_cdb_msg_debug("%s:%d (case 93141)", __FILE__, __LINE__);
        u2b2_cdb_msg_debug("\tDescription: %s.", "LAB attribute secmux_bypass is set to DISABLE_BYPASS");
        u2b2_cdb_msg_debug("**** END HACK WARNING ****");
    }
    instance.set_symbol(interned<BCM_SYMBOL>("secmux_bypass"), interned<BCM_SYMBOL>("DISABLE_BYPASS"));
}

void U2B2_KD_LAB_LCB_SOLVER::xatsc__secmux_tto(U2B2_CONFIG const* config, DBCM_CHIP*,
                                               DBCM_INSTANCE& instance) {
    set_carry_selection(config, instance, "secmux_tto", m_true, m_false, "ENABLE_TTO", "DISABLE_TTO");
}

void U2B2_KD_LAB_LCB_SOLVER::xlabclk__xbuffers__dft_mode(U2B2_CONFIG const*, DBCM_CHIP*,
                                                         DBCM_INSTANCE& instance) {
    instance.set_symbol(interned<BCM_SYMBOL>("dft_mode"), interned<BCM_SYMBOL>("DISABLE_DFT"));
}

void U2B2_KD_LAB_LCB_SOLVER::xlabclk__xclkgenX__pulgen_del_setting(U2B2_CONFIG const* config, DBCM_CHIP*,
                                                                   DBCM_INSTANCE& instance,
                                                                   int /*generator*/) {
    // The instance's own name picks the delay, whatever the generator number.
    std::string_view const name = instance.get_name().cname();
    // A name that matches no row leaves n equal to CLOCK_OUTPUTS, one past the last row, so the
    // check has to come before n is used as an index.
    int n = 0;
    while (n < CLOCK_OUTPUTS && name != CLOCK_OUTPUT_ROWS[n].m_generator)
        ++n;
    U2B2_CDB_CHECK_MSG(n < CLOCK_OUTPUTS, "Error");
    static char const* const s_delays[] = {"NDLY0", "NDLY1", "NDLY2"};
    BCM_SYMBOL const key = interned<BCM_SYMBOL>(CLOCK_OUTPUT_ROWS[n].m_pulse_delay);
    // This stays when the configuration has no delay for the output. For the instance "xclkgen1"
    // the key is PULSE_DELAY_1: a stored 2 gives "NDLY2", a stored 0 gives "NDLY0", and no entry
    // gives "NO_PULGEN".
    char const* value = "NO_PULGEN";
    if (config->m_settings->has_int(key)) {
        int const delay = config->m_settings->get_int(key);
        // The delay indexes s_delays directly, so the accepted range has to match the length of
        // that array.
        U2B2_CDB_CHECK_MSG(delay >= 0 && delay <= 2, "Error");
        value = s_delays[delay];
    }
    instance.set_symbol(interned<BCM_SYMBOL>("pulgen_del_setting"), interned<BCM_SYMBOL>(value));
}

void U2B2_KD_LAB_LCB_SOLVER::xlabclk__xclkgenX__secmux_labclk_ens(U2B2_CONFIG const* config, DBCM_CHIP*,
                                                                  DBCM_INSTANCE& instance, int generator) {
    // The clock counts as enabled only if the enable path reaches the output itself. For generator
    // 0 that is lsimc~pinv routed to lab_clk0_ce.
    set_choice(instance, "secmux_labclk_ens",
               routed(config, s_clock_enable_sources[generator], CLOCK_OUTPUT_ROWS[generator].m_enable),
               "ENLABCLK_ENS", "DISLABCLK_ENS");
}

void U2B2_KD_LAB_LCB_SOLVER::xlabclk__xclkgenX__smxclk_inputs(U2B2_CONFIG const* config, DBCM_CHIP*,
                                                              DBCM_INSTANCE& instance, int generator) {
    CLOCK_OUTPUT_ROW const& row = CLOCK_OUTPUT_ROWS[generator];
    bool const inverted = routed(config, s_inverted_clock_sources[generator], row.m_clock);
    // Side B needs both answers: the first side must not reach the middle node and the second
    // must. An output with neither side routed therefore reads as side A, and so does one with
    // both.
    bool const side_b = !routed(config, CLOCK_SIDE_ROWS[0].m_internal, row.m_middle) &&
                        routed(config, CLOCK_SIDE_ROWS[1].m_internal, row.m_middle);
    // The first index is the side and the second the inversion, each bool converting to 0 or 1.
    // For generator 2, with labclkb_int but not labclka_int routed to A, and A~inv routed to
    // lab_clk2_clk, the entry is values[1][1], "NCLK1MX".
    char const* const values[2][2] = {{"CLK0MX", "NCLK0MX"}, {"CLK1MX", "NCLK1MX"}};
    instance.set_symbol(interned<BCM_SYMBOL>("smxclk_inputs"),
                        interned<BCM_SYMBOL>(values[side_b][inverted]));
}

void U2B2_KD_LAB_LCB_SOLVER::xlabclk__xtdf__smx_tdfdft(U2B2_CONFIG const*, DBCM_CHIP*,
                                                       DBCM_INSTANCE& instance) {
    instance.set_symbol(interned<BCM_SYMBOL>("smx_tdfdft"), interned<BCM_SYMBOL>("NREGSCAN"));
}

void U2B2_KD_LAB_LCB_SOLVER::xclear_pkreg__secmux_synclr_sldorclr(U2B2_CONFIG const* config, DBCM_CHIP*,
                                                                  DBCM_INSTANCE& instance) {
    // Either polarity of lsimf counts. These are the same two paths that secmux_synclr_source
    // tests, so the "EN_BY_F" value is chosen exactly when that attribute is something other than
    // "F_LOW".
    set_choice(instance, "secmux_synclr_sldorclr",
               routed(config, "lsimf~inv", "lsimf~pinv") || routed(config, "lsimf", "lsimf~pinv"),
               "SLDORCLR_BY_D_EN_BY_F", "SLDORCLR_BY_D");
}

void U2B2_KD_LAB_LCB_SOLVER::xclear_pkreg__secmux_synclr_source(U2B2_CONFIG const* config, DBCM_CHIP*,
                                                                DBCM_INSTANCE& instance) {
    // "F_LOW" means that neither path is routed. Here the path through the inverter gives the
    // "_INV" name, the opposite of the clock enables, so set_enable_polarity cannot be used for
    // this line.
    char const* value = "F_LOW";
    if (routed(config, "lsimf~inv", "lsimf~pinv"))
        value = "LSIMF1_INV";
    else if (routed(config, "lsimf", "lsimf~pinv"))
        value = "LSIMF1";
    instance.set_symbol(interned<BCM_SYMBOL>("secmux_synclr_source"), interned<BCM_SYMBOL>(value));
}

void U2B2_KD_LAB_LCB_SOLVER::xclear_pkreg__secmux_sldorclr_source(U2B2_CONFIG const* config, DBCM_CHIP*,
                                                                  DBCM_INSTANCE& instance) {
    // Works like the synchronous clear's source, on lsimd, but the value for an unrouted line is
    // "D_HIGH" rather than a low one.
    char const* value = "D_HIGH";
    if (routed(config, "lsimd~inv", "lsimd~pinv"))
        value = "LSIMD_INV";
    else if (routed(config, "lsimd", "lsimd~pinv"))
        value = "LSIMD";
    instance.set_symbol(interned<BCM_SYMBOL>("secmux_sldorclr_source"), interned<BCM_SYMBOL>(value));
}

void U2B2_KD_LAB_LCB_SOLVER::xclear_pkreg__secmux_lab_clr0(U2B2_CONFIG const* config, DBCM_CHIP*,
                                                           DBCM_INSTANCE& instance) {
    // The four names must match the row's lines in the order of CLEAR_SOURCE_VALUES: the local
    // lsimb first, then the global labclkc. With neither routed to dft_out2, the result is
    // "LABCLKC".
    set_clear_source(config, instance, "secmux_lab_clr0", CLEAR_OUTPUT_ROWS[0],
                     {"LSIMB", "LSIMB_INV", "LABCLKC", "LABCLKC_INV"});
}

void U2B2_KD_LAB_LCB_SOLVER::xclear_pkreg__secmux_lab_clr1(U2B2_CONFIG const* config, DBCM_CHIP*,
                                                           DBCM_INSTANCE& instance) {
    // Row 1 reads dft_out3, with lsimf as the local line and labclkd as the global one, so an
    // unrouted clear gives "LABCLKD".
    set_clear_source(config, instance, "secmux_lab_clr1", CLEAR_OUTPUT_ROWS[1],
                     {"LSIMF", "LSIMF_INV", "LABCLKD", "LABCLKD_INV"});
}

void U2B2_KD_LAB_LCB_SOLVER::xbbias_inv__pwrmgmt_wbias_speed_dft(U2B2_CONFIG const*, DBCM_CHIP*,
                                                                 DBCM_INSTANCE& instance) {
    instance.set_symbol(interned<BCM_SYMBOL>("pwrmgmt_wbias_speed_dft"),
                        interned<BCM_SYMBOL>("ENABLE_HS_WBIAS"));
}
