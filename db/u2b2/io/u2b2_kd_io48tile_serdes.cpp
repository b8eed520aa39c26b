// One LVDS SERDES of the tile. Its serial-side buffer's pad picks the pad pair, and with it the lane and
// the SERDES slot: SERDES s = pad / 2 serves pads 2k and 2k + 1 of lane s / 6, with k = s % 6.
#include "db/u2b2/io/u2b2_kd_io48tile_config_creator_module.h"

#include "db/u2b2/config/u2b2_config.h"
#include "db/u2b2/io/u2b2_io_tile_vocabulary.h"
#include "db/u2b2/io/u2b2_io_tile_walk.h"

#include <optional>

using namespace U2B2_NETLIST;
using namespace U2B2_IO_TILE;

namespace {

using VOCABULARY = U2B2_IO_TILE_VOCABULARY;

/// What the SERDES mode parameter selects.
struct SERDES_MODE {
    int m_value;
    BCM_SYMBOL VOCABULARY::*m_mode;
    /// True: the serial side is the output buffer that the SERDES feeds; false: the input buffer that
    /// drives it.
    bool m_transmitter;
};

constexpr SERDES_MODE s_serdes_modes[] = {
    {0, &VOCABULARY::tx_mode, true},
    {1, &VOCABULARY::dpa_mode_fifo, false},
    {3, &VOCABULARY::dpa_mode_cdr, false},
    {4, &VOCABULARY::non_dpa_mode, false},
};

/// One atom parameter copied onto the SERDES configuration; an unsigned one keeps its 32 bits as an int.
struct SERDES_PARAMETER {
    BCM_SYMBOL VOCABULARY::*m_key;
    std::optional<CGA_BOOL_DATA_ENUM> m_bool;
    std::optional<CGA_UINT_DATA_ENUM> m_uint;
};

// In the order in which they are written.
SERDES_PARAMETER const s_serdes_parameters[] = {
    {&VOCABULARY::align_to_rising_edge_only, IO_BOOL_SERDES_ALIGN_TO_RISING_EDGE_ONLY, {}},
    {&VOCABULARY::bitslip_rollover, {}, IO_UINT_SERDES_BITSLIP_ROLLOVER},
    {&VOCABULARY::data_width, {}, IO_UINT_SERDES_DATA_WIDTH},
    {&VOCABULARY::lose_lock_on_one_change, IO_BOOL_SERDES_LOSE_LOCK_ON_ONE_CHANGE, {}},
    {&VOCABULARY::reset_fifo_at_first_lock, IO_BOOL_SERDES_RESET_FIFO_AT_FIRST_LOCK, {}},
    {&VOCABULARY::enable_clock_pin_mode, IO_BOOL_SERDES_ENABLE_CLOCK_PIN_MODE, {}},
    {&VOCABULARY::loopback_mode, {}, IO_UINT_SERDES_LOOPBACK_MODE},
};

SERDES_MODE const* serdes_mode_of(int value) {
    for (SERDES_MODE const& mode : s_serdes_modes)
        if (mode.m_value == value)
            return &mode;
    return nullptr;
}

/// The buffer on the SERDES's serial side: the first atom that its serial output feeds, or the atom that
/// drives its serial input.
NODE_PTR serial_buffer_of(NODE& serdes, bool transmitter) {
    VOCABULARY const& v = VOCABULARY::get();
    BASIC_ATOM_TYPE_SYMBOL const obuf = v.io_obuf;
    BASIC_ATOM_TYPE_SYMBOL const ibuf = v.io_ibuf;
    if (transmitter) {
        OTERM_PTR const oterm = serdes.get_oterm_by_type(v.lvdsout, 0);
        U2B2_CDB_CHECK_MSG(oterm && oterm->has_fanout(), "is_connected(oterm)");
        ITERM_PTR const sink = first_fanout(oterm);
        U2B2_CDB_CHECK_MSG(sink, "!lvdsout_iterm.is_null()");
        NODE_PTR buffer = sink->get_my_node();
        BASIC_ATOM_TYPE_SYMBOL const type = basic_type_of(*buffer);
        U2B2_CDB_CHECK(type == obuf);
        return buffer;
    }
    ITERM_PTR const iterm = serdes.get_iterm_by_type(v.lvdsin, 0);
    U2B2_CDB_CHECK(is_connected(iterm));
    OTERM_PTR const source = iterm->get_source();
    U2B2_CDB_CHECK_MSG(source, "!lvdsin_oterm.is_null()");
    NODE_PTR buffer = source->get_my_node();
    BASIC_ATOM_TYPE_SYMBOL const type = basic_type_of(*buffer);
    U2B2_CDB_CHECK(type == ibuf);
    return buffer;
}

/// The clock tree on the fast clock: bit 0, or bit 1 when bit 0 is absent or open.
NODE_PTR clock_tree_of(NODE& serdes) {
    VOCABULARY const& v = VOCABULARY::get();
    BASIC_ATOM_TYPE_SYMBOL const lvds_clock_tree = v.lvds_clock_tree;
    ITERM_PTR fclk_iterm = serdes.get_iterm_by_type(v.fclk, 0);
    if (!is_connected(fclk_iterm))
        fclk_iterm = serdes.get_iterm_by_type(v.fclk, 1);
    U2B2_CDB_CHECK(is_connected(fclk_iterm));
    OTERM_PTR const source = fclk_iterm->get_source();
    U2B2_CDB_CHECK_MSG(source, "!fclk_oterm.is_null()");
    NODE_PTR lvds_clock_tree_node = source->get_my_node();
    U2B2_CDB_CHECK(lvds_clock_tree_node->get_basic_type() == lvds_clock_tree);
    return lvds_clock_tree_node;
}

BCM_SYMBOL serdes_slot_name(int slot) {
    return BCM_SYMBOL("xio_serdes_dpa" + std::to_string(slot));
}

} // namespace

void U2B2_KD_IO48TILE_CONFIG_CREATOR_MODULE::traverse_lvds(U2B2_CONFIG* config, NETLIST*, NODE_PTR node) {
    VOCABULARY const& v = VOCABULARY::get();
    unsigned int const serdes_id = node->get_id();

    SERDES_MODE const* const mode = serdes_mode_of(node->get_enum_data(IO_ENUM_SERDES_MODE).get_int());
    U2B2_CDB_CHECK_MSG(mode != nullptr, "SERDES_DPA is OFF_MODE");
    NODE_PTR const buffer = serial_buffer_of(*node, mode->m_transmitter);
    // Without a pad the index would select lane 0 and slot 0, whatever the SERDES serves.
    int const pad_idx = get_pad_idx(buffer->get_id(), *config->m_settings);
    U2B2_CDB_CHECK(pad_idx != -1);
    int const serdes_index = pad_idx / 2;
    int const lane = serdes_index / 6;
    int const slot = serdes_index % 6;
    NODE_PTR const clock_tree = clock_tree_of(*node);

    U2B2_CONFIG* const io_center_config = required_child(config, v.xio_center, "io_center_config != NULL");
    io_center_config->m_settings->set_symbol(v.mode, v.tile_lvds);
    add_atom_if_absent(io_center_config, clock_tree->get_id());

    U2B2_CONFIG* const io_12_lane_wrapper_config =
        required_child(config, BCM_SYMBOL("xio_lane_lvds_wrapper_" + std::to_string(lane)),
                       "io_12_lane_wrapper_config != NULL");
    U2B2_CONFIG* const serdes_dpa_config =
        required_child(io_12_lane_wrapper_config, serdes_slot_name(slot), "serdes_dpa_config != NULL");
    U2B2_CONFIG* const io_12_lane_config =
        required_child(io_12_lane_wrapper_config, v.xio_12_lane, "io_12_lane_config != NULL");
    for (int side = 0; side < 2; ++side) {
        U2B2_CONFIG* const io_ioereg_top_config = required_child(
            io_12_lane_config, register_group_name(2 * slot + side), "io_ioereg_top_config != NULL");
        U2B2_CONFIG* const io_ioereg_pnr_config =
            required_child(io_ioereg_top_config, v.ioereg_pnr, "io_ioereg_pnr_config != NULL");
        io_ioereg_pnr_config->m_settings->set_symbol(v.pin_usage,
                                                     side == 0 ? v.pin_dpa_master : v.pin_dpa_slave);
        U2B2_CONFIG* const io_gpio_wrapper_config =
            required_child(io_ioereg_top_config, v.gpio_wrapper, "io_gpio_wrapper_config != NULL");
        U2B2_CONFIG* const io_gpio_reg_config =
            required_child(io_gpio_wrapper_config, v.gpio_reg, "io_gpio_reg_config != NULL");
        io_gpio_reg_config->m_settings->set_symbol(v.mode, v.dq_phy_mode);
    }

    add_atom_if_absent(serdes_dpa_config, serdes_id);
    VSYM_PROPERTY_TABLE& settings = *serdes_dpa_config->m_settings;
    settings.set_symbol(v.mode, v.*mode->m_mode);
    for (SERDES_PARAMETER const& parameter : s_serdes_parameters) {
        if (parameter.m_bool)
            settings.set_bool(v.*parameter.m_key, node->get_bool_data(*parameter.m_bool));
        else
            settings.set_int(v.*parameter.m_key, static_cast<int>(node->get_uint_data(*parameter.m_uint)));
    }
    settings.set_int(v.serdes_dpa_index, serdes_index);
}
