// Block output port delays: how much the local line and the LE buffer of a LAB slow down when the LAB's cell
// drives them from its register or sum output instead of its combinational output.
//
// Each mode times the local line and the LE buffer of the sampling LAB with the timing interface's
// preferences overridden, so that the route starts at that output of the cell. The body keeps, per output
// port type and power-tile setting, half the summed difference to the combinational output.
#include "ddb/zord/builder/zord_fdi_element_types.h"
#include "ddb/zord/builder/zord_fitter_delay_info_builder.h"
#include "ddb/zord/builder/zord_tim_interface.h"
#include "ddb/zord/model/zord_fitter_delay_info_body.h"
#include "host/die/zord_die_info.h"

using namespace zord_fdi;

namespace {

constexpr int REGISTER_IMPLEMENTATION = 390;
constexpr DB_INPUT_PORT_TYPE REGISTER_INPUT = DB_IPORT_DATAIN;
constexpr DB_OUTPUT_PORT_TYPE SUM_OUT = DB_OPORT_SUMOUT;
constexpr DB_OUTPUT_PORT_TYPE REG_OUT = DB_OPORT_Q;

/// The output modes, in the order of the body calls and of the debug lines.
struct OUTPUT_MODE {
    DB_OUTPUT_PORT_TYPE port;
    char const* name;
    /// Sampled only on devices with ALMs.
    bool alm_only;
};
constexpr OUTPUT_MODE s_output_modes[] = {
    {COMB_OUT, "COMB", false},
    {REG_OUT, "REG", false},
    {SUM_OUT, "SUM", true},
};

constexpr DEV_FAMILY_ENUM s_plain_register_families[] = {DEV_FAMILY_CORVANE, DEV_FAMILY_IBIS};
constexpr DEV_FAMILY_ENUM s_register_families[] = {DEV_FAMILY_HERON,      DEV_FAMILY_AVOCET,
                                                   DEV_FAMILY_CAMPION,    DEV_FAMILY_FULMAR,
                                                   DEV_FAMILY_GALDERMOOR, DEV_FAMILY_HAWFINCH};
constexpr DEV_FAMILY_ENUM s_logic_cell_family = DEV_FAMILY_OUZEL;

template <std::size_t N>
bool is_one_of(DEV_FAMILY_ENUM family, DEV_FAMILY_ENUM const (&families)[N]) {
    for (DEV_FAMILY_ENUM const each : families)
        if (each == family)
            return true;
    return false;
}

} // namespace

ZORD_DELAY ZORD_FITTER_DELAY_INFO_BUILDER::sample_output_port_delay(DEV_ELEMENT_ENUM re_type, int index,
                                                                    DB_OUTPUT_PORT_TYPE out) {
    ZORD_CHECK_MSG(re_type == LE_BUFFER || re_type == LOCAL_LINE || re_type == IO_DATAIN,
                   "re_type == DEV_ELEMENT_LE_BUFFER || re_type == DEV_ELEMENT_LOCAL || re_type == "
                   "DEV_ELEMENT_IO_DATAIN");
    ZORD_CHECK_MSG(
        out == COMB_OUT || out == REG_OUT || out == SUM_OUT,
        "out_port_type == DB_COMB_OUT || out_port_type == DB_REG_OUT || out_port_type == DB_SUM_OUT");
    ZORD_CHECK(index >= 0 && index <= 1);

    unsigned int const lab = find_best_lab_for_sampling();
    ZORD_PLACE_BLOCK const* const block = m_place_info->get_place_block(lab);
    ZORD_CHECK(block != NULL);
    unsigned int const gid =
        m_zord_route_info->get_global_id(re_type, block->get_x(), block->get_y(), 0, index);

    DEV_ELEMENT_ENUM cell = LUT_CELL;
    DB_INPUT_PORT_TYPE input = get_fastest_lut_input_port();
    if (re_type == IO_DATAIN) {
        cell = IO_BLOCK; // whose ports serve the I/O data input
        input = REGISTER_INPUT;
    } else if (is_one_of(m_base_family_enum, s_plain_register_families) ||
               is_one_of(m_base_family_enum, s_register_families)) {
        bool const plain = is_one_of(m_base_family_enum, s_plain_register_families);
        ZORD_TIM_INTERFACE::ELEMENT_AND_IMPL source{LUT_CELL, 0};
        if (out == REG_OUT) {
            cell = plain ? PLAIN_REGISTER : REGISTER;
            input = REGISTER_INPUT;
            source = {cell, plain ? 0 : REGISTER_IMPLEMENTATION};
        }
        m_tim_interface_ptr->set_preferred_subblock_types_override(LAB_BLOCK, source, {LUT_CELL, 0});
    } else if (m_base_family_enum == s_logic_cell_family) {
        cell = LOGIC_CELL;
    } else {
        ZORD_FATAL("Unsupported family!");
    }
    m_tim_interface_ptr->set_preferred_port_types_override(cell, out, input);

    ZORD_DELAY const delay = get_delay_of_re(gid, false, false, false, false);
    ZORD_CHECK(delay.is_legal());
    return delay;
}

void ZORD_FITTER_DELAY_INFO_BUILDER::sample_lab_output_port_delays() {
    ZORD_DELAY entries[std::size(s_output_modes)] = {
        ZORD_DELAY::ILLEGAL_ZORD_DELAY, ZORD_DELAY::ILLEGAL_ZORD_DELAY, ZORD_DELAY::ILLEGAL_ZORD_DELAY};
    bool const alm = use_alm();
    for (std::size_t mode = 0; mode < std::size(s_output_modes); ++mode) {
        if (s_output_modes[mode].alm_only && !alm)
            continue;
        ZORD_DELAY const local = sample_output_port_delay(LOCAL_LINE, 0, s_output_modes[mode].port);
        ZORD_DELAY const buffer = sample_output_port_delay(LE_BUFFER, 0, s_output_modes[mode].port);
        entries[mode] = {local.rise_delay + buffer.rise_delay, local.fall_delay + buffer.fall_delay};
    }
    // The mean, over the local line and the LE buffer, of each mode's extra delay over the combinational
    // output; the combinational mode itself so becomes {0, 0}.
    ZORD_DELAY const base = entries[0];
    for (ZORD_DELAY& entry : entries)
        if (entry.is_legal())
            entry = {(entry.rise_delay - base.rise_delay) * 0.5f,
                     (entry.fall_delay - base.fall_delay) * 0.5f};

    for (std::size_t mode = 0; mode < std::size(s_output_modes); ++mode)
        if (!s_output_modes[mode].alm_only || alm)
            m_delays->set_lab_output_mode_delta_delay(s_output_modes[mode].port, entries[mode],
                                                      m_current_sampling_power_mode);
    zord_fdi_msg_debug("%s", "");
    for (std::size_t mode = 0; mode < std::size(s_output_modes); ++mode)
        if (entries[mode].is_legal())
            zord_fdi_msg_debug("LAB output port delay for mode %s is (%g,%g)", s_output_modes[mode].name,
                               static_cast<double>(entries[mode].rise_delay),
                               static_cast<double>(entries[mode].fall_delay));
    m_tim_interface_ptr->restore_preferred_subblock_and_port_types();
}
