// The names that the I/O tile creator reads and writes: configuration and intent types, child names,
// setting keys and values, atom types and the atom port types of the register maps. They are interned once,
// on first use, and kept for the life of the process, so the creator's loops compare handles only.
#pragma once

#include "h/vsym_sys.h"
#include "host/names/cga_data_enums.h"
#include "host/names/db_port_type_enums.h"

/// The atom parameters that the traversals read, by the platform's key number. A DDIO register's reset
/// modes read 0 none, 1 clear, 2 preset; the SERDES mode reads 0 transmitter, 1, 3 and 4 the three
/// receivers, and 2 off.
inline constexpr auto IO_ENUM_SYNC_RESET_MODE = static_cast<CGA_ENUM_DATA_ENUM>(81);
inline constexpr auto IO_ENUM_ASYNC_RESET_MODE = static_cast<CGA_ENUM_DATA_ENUM>(82);
inline constexpr auto IO_ENUM_SERDES_MODE = static_cast<CGA_ENUM_DATA_ENUM>(8539);
inline constexpr auto IO_BOOL_SERDES_LOSE_LOCK_ON_ONE_CHANGE = static_cast<CGA_BOOL_DATA_ENUM>(39);
inline constexpr auto IO_BOOL_SERDES_RESET_FIFO_AT_FIRST_LOCK = static_cast<CGA_BOOL_DATA_ENUM>(40);
inline constexpr auto IO_BOOL_SERDES_ALIGN_TO_RISING_EDGE_ONLY = static_cast<CGA_BOOL_DATA_ENUM>(42);
inline constexpr auto IO_BOOL_SERDES_ENABLE_CLOCK_PIN_MODE = static_cast<CGA_BOOL_DATA_ENUM>(568);
inline constexpr auto IO_UINT_SERDES_DATA_WIDTH = static_cast<CGA_UINT_DATA_ENUM>(38);
inline constexpr auto IO_UINT_SERDES_BITSLIP_ROLLOVER = static_cast<CGA_UINT_DATA_ENUM>(516);
inline constexpr auto IO_UINT_SERDES_LOOPBACK_MODE = static_cast<CGA_UINT_DATA_ENUM>(517);

/// The type symbol of an input or output port type, as the atom views name their terms.
ITERM_SYMBOL io_iterm_symbol(DB_INPUT_PORT_TYPE type);
OTERM_SYMBOL io_oterm_symbol(DB_OUTPUT_PORT_TYPE type);

struct U2B2_IO_TILE_VOCABULARY {
    // Configuration and intent types.
    BCM_SYMBOL io48tile{"io48tile"};
    BCM_SYMBOL io_48_ddr_tile{"io_48_ddr_tile"};
    BCM_SYMBOL io_48_lvds_tile{"io_48_lvds_tile"};

    // Children found by name.
    BCM_SYMBOL xio_center{"xio_center"};
    BCM_SYMBOL xio_12_lane{"xio_12_lane"};
    BCM_SYMBOL xio_gpio_halfrate_oreg_ereg{"xio_gpio_halfrate_oreg_ereg"};
    BCM_SYMBOL gpio_reg{"gpio_reg"};
    BCM_SYMBOL xio_gpio_hrate_in0{"xio_gpio_hrate_in0"};
    BCM_SYMBOL xio_gpio_hrate_in1{"xio_gpio_hrate_in1"};
    BCM_SYMBOL xio_gpio_ddio_in{"xio_gpio_ddio_in"};
    BCM_SYMBOL xio_gpio_halfrate_oreg_ereg_0{"xio_gpio_halfrate_oreg_ereg_0"};
    BCM_SYMBOL xio_gpio_halfrate_oreg_ereg_1{"xio_gpio_halfrate_oreg_ereg_1"};
    BCM_SYMBOL xio_gpio_ddio_out{"xio_gpio_ddio_out"};

    // Block names of the configuration model.
    BCM_SYMBOL io_lane_ddr_wrapper{"io_lane_ddr_wrapper"};
    BCM_SYMBOL io_lane_lvds_wrapper{"io_lane_lvds_wrapper"};
    BCM_SYMBOL io_center{"io_center"};
    BCM_SYMBOL io_gpio_ireg{"io_gpio_ireg"};
    BCM_SYMBOL io_gpio_oreg{"io_gpio_oreg"};
    BCM_SYMBOL io_gpio_ereg{"io_gpio_ereg"};
    BCM_SYMBOL pm_iopll{"pm_iopll"};
    BCM_SYMBOL io_12_lane_block{"io_12_lane"};
    BCM_SYMBOL io_serdes_dpa_block{"io_serdes_dpa"};
    BCM_SYMBOL io_ioereg_top{"io_ioereg_top"};
    BCM_SYMBOL io_gpio_wrapper{"io_gpio_wrapper"};

    // Setting keys.
    BCM_SYMBOL uid{"UID"};
    BCM_SYMBOL io_std_type[2] = {BCM_SYMBOL("IO_STD_TYPE_0"), BCM_SYMBOL("IO_STD_TYPE_1")};
    BCM_SYMBOL io_mode[2] = {BCM_SYMBOL("IO_MODE_0"), BCM_SYMBOL("IO_MODE_1")};
    BCM_SYMBOL is_rzq[2] = {BCM_SYMBOL("IS_RZQ_0"), BCM_SYMBOL("IS_RZQ_1")};
    BCM_SYMBOL is_wkpullup[2] = {BCM_SYMBOL("IS_WKPULLUP_0"), BCM_SYMBOL("IS_WKPULLUP_1")};
    BCM_SYMBOL mode{"mode"};
    BCM_SYMBOL fr_hr{"fr_hr"};
    BCM_SYMBOL sync_mode{"sync_mode"};
    BCM_SYMBOL async_mode{"async_mode"};
    BCM_SYMBOL has_delay_chain{"has_delay_chain"};
    BCM_SYMBOL hr_ddio_hi{"hr_ddio_hi"};
    BCM_SYMBOL hr_ddio_lo{"hr_ddio_lo"};
    BCM_SYMBOL io_lane_idx{"io_lane_idx"};
    BCM_SYMBOL serdes_dpa_index{"serdes_dpa_index"};

    // Setting values.
    BCM_SYMBOL se_non_volt_ref{"SE_NON_VOLT_REF"};
    BCM_SYMBOL input{"INPUT"};
    BCM_SYMBOL output{"OUTPUT"};
    BCM_SYMBOL bidir{"BIDIR"};
    BCM_SYMBOL combi_mode{"COMBI_MODE"};
    BCM_SYMBOL reg_mode{"REG_MODE"};
    BCM_SYMBOL reg_dly_mode{"REG_DLY_MODE"};
    BCM_SYMBOL half_rate{"HALF_RATE"};
    BCM_SYMBOL full_rate{"FULL_RATE"};
    BCM_SYMBOL fr_mode{"FR_MODE"};
    BCM_SYMBOL hr_mode{"HR_MODE"};
    BCM_SYMBOL sdr_mode{"SDR_MODE"};
    BCM_SYMBOL ddr_mode{"DDR_MODE"};
    BCM_SYMBOL tx_mode{"TX_MODE"};
    BCM_SYMBOL clear{"CLEAR"};
    BCM_SYMBOL preset{"PRESET"};

    // Atom types.
    BASIC_ATOM_TYPE_SYMBOL io_pad{"IO_PAD"};
    BASIC_ATOM_TYPE_SYMBOL io_ibuf{"IO_IBUF"};
    BASIC_ATOM_TYPE_SYMBOL io_obuf{"IO_OBUF"};
    BASIC_ATOM_TYPE_SYMBOL ddio_out{"DDIO_OUT"};
    BASIC_ATOM_TYPE_SYMBOL ddio_in{"DDIO_IN"};
    BASIC_ATOM_TYPE_SYMBOL ff{"FF"};
    BASIC_ATOM_TYPE_SYMBOL iopll{"IOPLL"};

    // Top-level blocks of the tile.
    LOCATION_ELEMENT_SYMBOL io_48_ddr_tile_element{"IO_48_DDR_TILE"};
    LOCATION_ELEMENT_SYMBOL io_48_lvds_tile_element{"IO_48_LVDS_TILE"};

    // Atom port types.
    ITERM_SYMBOL oe = io_iterm_symbol(DB_IPORT_OE);
    ITERM_SYMBOL datain = io_iterm_symbol(DB_IPORT_DATAIN);
    ITERM_SYMBOL datainhi = io_iterm_symbol(DB_IPORT_DATAINHI);
    ITERM_SYMBOL datainlo = io_iterm_symbol(DB_IPORT_DATAINLO);
    ITERM_SYMBOL clk = io_iterm_symbol(DB_IPORT_CLK);
    ITERM_SYMBOL ena = io_iterm_symbol(DB_IPORT_ENA);
    ITERM_SYMBOL clrn = io_iterm_symbol(DB_IPORT_ACLR);
    ITERM_SYMBOL aload = io_iterm_symbol(DB_IPORT_ALOAD);
    ITERM_SYMBOL sclr = io_iterm_symbol(DB_IPORT_SCLR);
    ITERM_SYMBOL sload = io_iterm_symbol(DB_IPORT_SLOAD);
    ITERM_SYMBOL areset = io_iterm_symbol(DB_IPORT_ARESET);
    ITERM_SYMBOL sreset = io_iterm_symbol(DB_IPORT_SRESET);
    OTERM_SYMBOL dataout = io_oterm_symbol(DB_OPORT_COUT);
    OTERM_SYMBOL q = io_oterm_symbol(DB_OPORT_Q);

    // ---- What the path traversals of the populate step name ----

    // Children found by name.
    BCM_SYMBOL gpio_wrapper{"gpio_wrapper"};
    BCM_SYMBOL ioereg_pnr{"ioereg_pnr"};
    BCM_SYMBOL xio_gpio_ireg{"xio_gpio_ireg"};
    BCM_SYMBOL xin_dlychn0{"xin_dlychn0"};
    BCM_SYMBOL xio_gpio_oreg{"xio_gpio_oreg"};
    BCM_SYMBOL xio_gpio_out_dly_chn{"xio_gpio_out_dly_chn"};
    BCM_SYMBOL xio_gpio_ereg{"xio_gpio_ereg"};
    BCM_SYMBOL xio_gpio_oe_dly_chn{"xio_gpio_oe_dly_chn"};
    BCM_SYMBOL xinv_ncein{"xinv_ncein"};
    BCM_SYMBOL xinv_fr_in_clk{"xinv_fr_in_clk"};
    BCM_SYMBOL xinv_nceout{"xinv_nceout"};

    // Setting keys.
    BCM_SYMBOL is_inverted{"is_inverted"};
    BCM_SYMBOL pin_usage{"pin_usage"};
    BCM_SYMBOL align_to_rising_edge_only{"align_to_rising_edge_only"};
    BCM_SYMBOL bitslip_rollover{"bitslip_rollover"};
    BCM_SYMBOL data_width{"data_width"};
    BCM_SYMBOL lose_lock_on_one_change{"lose_lock_on_one_change"};
    BCM_SYMBOL reset_fifo_at_first_lock{"reset_fifo_at_first_lock"};
    BCM_SYMBOL enable_clock_pin_mode{"enable_clock_pin_mode"};
    BCM_SYMBOL loopback_mode{"loopback_mode"};

    // Setting values.
    BCM_SYMBOL static_mode{"STATIC_MODE"};
    BCM_SYMBOL no_reset{"NO_RESET"};
    BCM_SYMBOL tile_lvds{"TILE_LVDS"};
    BCM_SYMBOL pin_dpa_master{"PIN_DPA_MASTER"};
    BCM_SYMBOL pin_dpa_slave{"PIN_DPA_SLAVE"};
    BCM_SYMBOL dq_phy_mode{"DQ_PHY_MODE"};
    BCM_SYMBOL dpa_mode_fifo{"DPA_MODE_FIFO"};
    BCM_SYMBOL dpa_mode_cdr{"DPA_MODE_CDR"};
    BCM_SYMBOL non_dpa_mode{"NON_DPA_MODE"};

    // Atom types.
    BASIC_ATOM_TYPE_SYMBOL delay_chain{"DELAY_CHAIN"};
    BASIC_ATOM_TYPE_SYMBOL io_serdes_dpa{"IO_SERDES_DPA"};
    BASIC_ATOM_TYPE_SYMBOL io_12_lane{"IO_12_LANE"};
    BASIC_ATOM_TYPE_SYMBOL lvds_clock_tree{"LVDS_CLOCK_TREE"};

    // Physical implementations of the tile's register blocks.
    PHYS_IMPL_SYMBOL io_in_ff{"IO_IN_FF"};
    PHYS_IMPL_SYMBOL io_out_ff{"IO_OUT_FF"};
    PHYS_IMPL_SYMBOL io_oe_ff{"IO_OE_FF"};

    // Atom port types. A lane atom's data ports are `datain`, `dataout` and `dq_oe` by bit.
    ITERM_SYMBOL obuf_in = io_iterm_symbol(DB_IPORT_OBUF_IN);
    ITERM_SYMBOL ibuf_in = io_iterm_symbol(DB_IPORT_IBUF_IN);
    ITERM_SYMBOL ibuf_in_b = io_iterm_symbol(DB_IPORT_IBUF_IN_B);
    ITERM_SYMBOL pad_in = io_iterm_symbol(DB_IPORT_PADIN);
    ITERM_SYMBOL lvdsin = io_iterm_symbol(DB_IPORT_LVDSIN);
    ITERM_SYMBOL fclk = io_iterm_symbol(DB_IPORT_FCLK);
    OTERM_SYMBOL buffer_out = io_oterm_symbol(DB_OPORT_BUF_OUT);
    OTERM_SYMBOL pad_out = io_oterm_symbol(DB_OPORT_PADOUT);
    OTERM_SYMBOL regoutlo = io_oterm_symbol(DB_OPORT_REGOUTLO);
    OTERM_SYMBOL regouthi = io_oterm_symbol(DB_OPORT_REGOUTHI);
    OTERM_SYMBOL lvdsout = io_oterm_symbol(DB_OPORT_LVDSOUT);
    OTERM_SYMBOL dq_oe = io_oterm_symbol(DB_OPORT_DATA_OE);

    /// The one vocabulary, made on the first call.
    static U2B2_IO_TILE_VOCABULARY const& get();
};
