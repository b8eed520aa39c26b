// The names that the I/O tile creator reads and writes: configuration and intent types, child names,
// setting keys and values, atom types and the atom port types of the register maps. They are interned once,
// on first use, and kept for the life of the process, so the creator's loops compare handles only.
#pragma once

#include "h/vsym_sys.h"
#include "host/names/db_port_type_enums.h"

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
    BCM_SYMBOL io_12_lane{"io_12_lane"};
    BCM_SYMBOL io_serdes_dpa{"io_serdes_dpa"};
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
    BASIC_ATOM_TYPE_SYMBOL io_12_lane_atom{"IO_12_LANE"};
    BASIC_ATOM_TYPE_SYMBOL io_serdes_dpa_atom{"IO_SERDES_DPA"};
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
    ITERM_SYMBOL ibuf_in = io_iterm_symbol(DB_IPORT_IBUF_IN);
    ITERM_SYMBOL ibuf_in_b = io_iterm_symbol(DB_IPORT_IBUF_IN_B);
    ITERM_SYMBOL obuf_in = io_iterm_symbol(DB_IPORT_OBUF_IN);
    ITERM_SYMBOL io_pad_pad_in = io_iterm_symbol(DB_IPORT_PADIN);
    OTERM_SYMBOL dataout = io_oterm_symbol(DB_OPORT_COUT);
    OTERM_SYMBOL q = io_oterm_symbol(DB_OPORT_Q);
    OTERM_SYMBOL buf_out = io_oterm_symbol(DB_OPORT_BUF_OUT);
    OTERM_SYMBOL io_pad_pad_out = io_oterm_symbol(DB_OPORT_PADOUT);
    OTERM_SYMBOL regoutlo = io_oterm_symbol(DB_OPORT_REGOUTLO);
    OTERM_SYMBOL regouthi = io_oterm_symbol(DB_OPORT_REGOUTHI);

    /// The one vocabulary, made on the first call.
    static U2B2_IO_TILE_VOCABULARY const& get();
};
