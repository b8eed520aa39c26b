// The output side of one pad, upstream from its output buffer against the signal flow: first the data
// path through at most one delay chain to the output register, then the output enable through at most
// one delay chain to the enable register. The enable register's mode follows the output register's: it
// is registered only beside a registered data path.
#include "db/u2b2/io/u2b2_kd_io48tile_config_creator_module.h"

#include "db/u2b2/config/u2b2_config.h"
#include "db/u2b2/io/u2b2_io_tile_vocabulary.h"
#include "db/u2b2/io/u2b2_io_tile_walk.h"

using namespace U2B2_NETLIST;
using namespace U2B2_IO_TILE;

namespace {

using VOCABULARY = U2B2_IO_TILE_VOCABULARY;

/// Where an upstream walk stopped: the last atom and the atom next downstream of it.
struct UPSTREAM_WALK_END {
    // Null after a data walk that met a SERDES or lane atom. The enable walk sets it even when it
    // reports no enable; it is then the buffer.
    NODE_PTR m_last;
    // Set on every return, since both walks seed it with the buffer. It equals m_last when the
    // walk gets no further than the buffer.
    NODE_PTR m_previous;
    /// Data walk: false when the path comes from a SERDES or lane atom, which own it. Enable walk: false
    /// when the output enable is absent or open.
    bool m_go_on = true;
};

/// The driver's output of an input that the walk must pass through. The input must exist.
OTERM_PTR source_of_required_input(NODE& atom, ITERM_SYMBOL input) {
    ITERM_PTR const iterm = atom.get_iterm_by_type(input, 0);
    U2B2_CDB_CHECK_MSG(iterm, "!data_iterm.is_null()");
    // A null result is not an error here: both walks take it as the end of the path and report the
    // atom whose input has no driver.
    return iterm->get_source();
}

// Starts at the buffer's output, so the first pass visits the buffer itself, and each later pass
// visits the driver of the input just followed. For a buffer fed by a delay chain fed by an FF,
// the passes see the buffer, the delay chain and the FF; m_last is then the FF and m_previous the
// delay chain. The buffer's output must exist, which the caller has established by finding the pad
// behind it.
UPSTREAM_WALK_END walk_data_upstream(NODE& buffer) {
    VOCABULARY const& v = VOCABULARY::get();
    BASIC_ATOM_TYPE_SYMBOL const obuf = v.io_obuf;
    BASIC_ATOM_TYPE_SYMBOL const delay_chain = v.delay_chain;
    OTERM_PTR oterm = buffer.get_oterm_by_type(v.buffer_out, 0);
    UPSTREAM_WALK_END walk;
    walk.m_previous = oterm->get_my_node();
    for (;;) {
        NODE_PTR current = oterm->get_my_node();
        BASIC_ATOM_TYPE_SYMBOL const type = basic_type_of(*current);
        if (type == obuf) {
            oterm = source_of_required_input(*current, v.obuf_in);
        } else if (type == delay_chain) {
            // Limits the path to one delay chain: a second one would find the first as its
            // predecessor and trip the check.
            BASIC_ATOM_TYPE_SYMBOL const prev_atom_type = basic_type_of(*walk.m_previous);
            U2B2_CDB_CHECK(prev_atom_type == obuf);
            oterm = source_of_required_input(*current, v.datain);
        } else if (type == v.io_serdes_dpa || type == v.io_12_lane) {
            // Leaves m_last null, so the caller must return before it looks at the end atom.
            walk.m_go_on = false;
            return walk;
        } else {
            if (type == v.ff || type == v.ddio_out) {
                BASIC_ATOM_TYPE_SYMBOL const prev_atom_type = basic_type_of(*walk.m_previous);
                U2B2_CDB_CHECK((prev_atom_type == obuf) || (prev_atom_type == delay_chain));
            }
            walk.m_last = std::move(current);
            return walk;
        }
        if (!oterm) {
            // An input without a driver ends the path here. For an undriven delay chain, m_last is
            // the delay chain and m_previous the buffer.
            walk.m_last = std::move(current);
            return walk;
        }
        walk.m_previous = std::move(current);
    }
}

// Works like the data walk but leaves the buffer through its enable input. SERDES and lane atoms
// get no case of their own: like any other atom that is neither buffer nor delay chain, they end
// the walk as m_last with m_go_on still true. For an FF that drives the enable directly, two
// passes give the FF as m_last and the buffer as m_previous.
UPSTREAM_WALK_END walk_enable_upstream(NODE& buffer) {
    VOCABULARY const& v = VOCABULARY::get();
    BASIC_ATOM_TYPE_SYMBOL const obuf = v.io_obuf;
    OTERM_PTR oterm = buffer.get_oterm_by_type(v.buffer_out, 0);
    UPSTREAM_WALK_END walk;
    walk.m_previous = oterm->get_my_node();
    for (;;) {
        NODE_PTR current = oterm->get_my_node();
        BASIC_ATOM_TYPE_SYMBOL const type = basic_type_of(*current);
        if (type == obuf) {
            ITERM_PTR const oe_iterm = current->get_iterm_by_type(v.oe, 0);
            // The test comes before get_source because the enable port may be absent. The caller
            // answers this result with a static enable, not with an early exit from the whole
            // output path.
            if (!is_connected(oe_iterm)) {
                walk.m_go_on = false;
                walk.m_last = std::move(current);
                return walk;
            }
            oterm = oe_iterm->get_source();
        } else if (type == v.delay_chain) {
            // The same limit as on the data path: only the buffer may follow a delay chain, so two
            // in a row trip the check.
            BASIC_ATOM_TYPE_SYMBOL const prev_atom_type = basic_type_of(*walk.m_previous);
            U2B2_CDB_CHECK(prev_atom_type == obuf);
            oterm = source_of_required_input(*current, v.datain);
        } else {
            walk.m_last = std::move(current);
            return walk;
        }
        if (!oterm) {
            walk.m_last = std::move(current);
            return walk;
        }
        walk.m_previous = std::move(current);
    }
}

/// The output-enable stage of an output buffer's call, after the data path has been placed.
void place_output_enable(U2B2_KD_IO48TILE_CONFIG_CREATOR_MODULE const& creator, U2B2_CONFIG const* tile,
                         NETLIST* netlist, NODE& buffer, U2B2_CONFIG* gpio_reg_config,
                         U2B2_CONFIG const* gpio_oreg_config) {
    VOCABULARY const& v = VOCABULARY::get();
    BCM_SYMBOL const DDR_MODE = v.ddr_mode;
    BCM_SYMBOL const SDR_MODE = v.sdr_mode;
    UPSTREAM_WALK_END const walk = walk_enable_upstream(buffer);

    // Resolved before the test for a missing enable, because this configuration receives settings
    // in that case too.
    U2B2_CONFIG* const gpio_ereg_config =
        required_child(gpio_reg_config, v.xio_gpio_ereg, "gpio_ereg_config != NULL");
    U2B2_CONFIG* const oe_delay_chain_config =
        required_child(gpio_reg_config, v.xio_gpio_oe_dly_chn, "oe_delay_chain_config != NULL");
    REGISTER_SETTINGS values;
    if (!walk.m_go_on) {
        // A missing or open enable still gets its mode written, but no atom is placed, not even
        // the buffer.
        values.m_mode = v.static_mode;
        values.write(*gpio_ereg_config->m_settings, true);
        return;
    }

    // Once the enable is connected, the buffer belongs to this configuration whatever drives the
    // enable.
    add_atom_if_absent(gpio_ereg_config, buffer.get_id());
    NODE& last = *walk.m_last;
    NODE& previous = *walk.m_previous;
    BASIC_ATOM_TYPE_SYMBOL const prev_atom_type = basic_type_of(previous);
    PHYS_IMPL_SYMBOL const phys_impl = netlist->get_phys_impl(last.get_id());
    // Compares the last atom with its neighbour on the path: the delay chain if there is one, else
    // the buffer.
    bool const same_io = creator.is_same_io(netlist, *tile->m_settings, previous.get_id(), last.get_id());

    // All three conditions must hold. An FF that shares the I/O element but is not implemented as
    // io_oe_ff is treated like plain logic in the else branch.
    if (basic_type_of(last) == v.ff && same_io && phys_impl == v.io_oe_ff) {
        add_atom_if_absent(gpio_reg_config, last.get_id());
        add_atom_if_absent(gpio_ereg_config, last.get_id());
        // This table was filled by the data stage, so its settings must be written before this
        // function is called.
        VSYM_PROPERTY_TABLE const& oreg_settings = *gpio_oreg_config->m_settings;
        U2B2_CDB_CHECK_MSG(oreg_settings.has_symbol(v.mode), "oreg_mode_sym != NULL");
        BCM_SYMBOL const oreg_mode_sym = oreg_settings.get_symbol(v.mode);
        // A packed enable register beside a data path in any other mode trips this check.
        U2B2_CDB_CHECK(oreg_mode_sym == DDR_MODE || oreg_mode_sym == SDR_MODE);
        // sdr_mode on the data side gives reg_mode here and ddr_mode gives reg_dly_mode; the check
        // above rules out a third value.
        values.m_mode = oreg_mode_sym == SDR_MODE ? v.reg_mode : v.reg_dly_mode;
        values.m_async_mode = reset_mode_of_inputs(last, v.clrn, v.aload);
        values.m_sync_mode = reset_mode_of_inputs(last, v.sclr, v.sload);
        if (prev_atom_type == v.delay_chain) {
            add_atom_if_absent(oe_delay_chain_config, previous.get_id());
            values.m_has_delay_chain = true;
        }
        // A DDIO register in front makes the enable half rate; an open or tied input means none.
        NODE_PTR const driver = driver_of(last.get_iterm_by_type(v.datain, 0));
        // Half rate changes only m_rate; the mode taken from the data side stays.
        if (driver && basic_type_of(*driver) == v.ddio_out) {
            add_atom_if_absent(gpio_reg_config, driver->get_id());
            add_atom_if_absent(gpio_ereg_config, driver->get_id());
            values.m_rate = v.half_rate;
        }
    } else {
        // No type test is needed, as the walk steps only past the buffer and a delay chain. Logic
        // that drives the enable through a delay chain places the delay chain and sets the flag;
        // logic that drives it directly places the buffer and leaves the flag false.
        add_atom_if_absent(gpio_reg_config, previous.get_id());
        add_atom_if_absent(gpio_ereg_config, previous.get_id());
        values.m_has_delay_chain = prev_atom_type == v.delay_chain;
    }
    values.write(*gpio_ereg_config->m_settings, true);
}

} // namespace

// Places the data path first and the output enable last, because the enable stage reads the data
// stage's mode back from gpio_oreg_config. Both stages start from the same buffer and share
// gpio_reg_config.
void U2B2_KD_IO48TILE_CONFIG_CREATOR_MODULE::traverse_output_path(U2B2_CONFIG* config, NETLIST* netlist,
                                                                  NODE_PTR node) {
    VOCABULARY const& v = VOCABULARY::get();
    BASIC_ATOM_TYPE_SYMBOL const obuf = v.io_obuf;
    BASIC_ATOM_TYPE_SYMBOL const delay_chain = v.delay_chain;
    unsigned int const buffer_id = node->get_id();

    U2B2_CONFIG* const ioereg_config = get_ioereg_config(config, static_cast<int>(buffer_id));
    U2B2_CDB_CHECK_MSG(ioereg_config != nullptr, "ioereg_config != NULL");
    U2B2_CONFIG* const gpio_wrapper_config =
        required_child(ioereg_config, v.gpio_wrapper, "gpio_wrapper_config != NULL");
    U2B2_CONFIG* const gpio_reg_config =
        required_child(gpio_wrapper_config, v.gpio_reg, "gpio_reg_config != NULL");
    // The pad is the first sink of the buffer's output. Finding it also shows that this output
    // exists, and both walks start from it.
    ITERM_PTR const pad_iterm = first_fanout(node->get_oterm_by_type(v.buffer_out, 0));
    U2B2_CDB_CHECK_MSG(pad_iterm, "!pad_iterm.is_null()");
    NODE_PTR const pad = pad_iterm->get_my_node();

    UPSTREAM_WALK_END const walk = walk_data_upstream(*node);
    // This return also skips the output enable, so data from a SERDES or lane atom leaves the
    // output and enable configurations untouched by this call.
    if (!walk.m_go_on)
        return;
    NODE& end = *walk.m_last;
    NODE& previous = *walk.m_previous;
    BASIC_ATOM_TYPE_SYMBOL const end_type = basic_type_of(end);
    BASIC_ATOM_TYPE_SYMBOL const prev_atom_type = basic_type_of(previous);

    U2B2_CONFIG* const gpio_oreg_config =
        required_child(gpio_reg_config, v.xio_gpio_oreg, "gpio_oreg_config != NULL");
    U2B2_CONFIG* const delay_chain_config =
        required_child(gpio_reg_config, v.xio_gpio_out_dly_chn, "delay_chain_config != NULL");
    REGISTER_SETTINGS values;
    PHYS_IMPL_SYMBOL const phys_impl = netlist->get_phys_impl(end.get_id());
    bool const same_io = is_same_io(netlist, *config->m_settings, previous.get_id(), end.get_id());
    U2B2_CONFIG* const xinv_nceout_config =
        required_child(gpio_reg_config, v.xinv_nceout, "xinv_nceout_config != NULL");
    add_atom_if_absent(gpio_oreg_config, pad->get_id());
    add_atom_if_absent(gpio_oreg_config, buffer_id);

    // A DDIO_OUT needs only to share the I/O element, while an FF must also be implemented as
    // io_out_ff. An FF elsewhere in the device therefore counts as the end of the path but not as
    // its register.
    bool const packed = same_io && (end_type == v.ddio_out || (end_type == v.ff && phys_impl == v.io_out_ff));
    if (packed) {
        add_atom_if_absent(gpio_reg_config, end.get_id());
        add_atom_if_absent(gpio_oreg_config, end.get_id());
        if (end_type == v.ff) {
            values.m_mode = v.sdr_mode;
            values.m_async_mode = reset_mode_of_inputs(end, v.clrn, v.aload);
            values.m_sync_mode = reset_mode_of_inputs(end, v.sclr, v.sload);
        } else {
            values.m_mode = v.ddr_mode;
            values.m_sync_mode = reset_mode_of_parameter(end, IO_ENUM_SYNC_RESET_MODE);
            values.m_async_mode = reset_mode_of_parameter(end, IO_ENUM_ASYNC_RESET_MODE);
        }
        if (prev_atom_type == delay_chain) {
            // As on the input side, the delay chain has its own configuration only beside a packed
            // register; otherwise the branch below adds it to the register configurations.
            add_atom_if_absent(delay_chain_config, previous.get_id());
            values.m_has_delay_chain = true;
        }
    } else if (prev_atom_type == obuf || prev_atom_type == delay_chain) {
        add_atom_if_absent(gpio_reg_config, previous.get_id());
        add_atom_if_absent(gpio_oreg_config, previous.get_id());
        values.m_has_delay_chain = prev_atom_type == delay_chain;
    }

    // Half rate: a second DDIO register on the high data input, packed or not. Constant or open data
    // inputs mean no second stage; a second stage needs its low atom.
    if (end_type == v.ddio_out) {
        NODE_PTR const hr_ddio_hi = driver_of(end.get_iterm_by_type(v.datainhi, 0));
        if (hr_ddio_hi && basic_type_of(*hr_ddio_hi) == v.ddio_out) {
            add_atom_if_absent(gpio_reg_config, hr_ddio_hi->get_id());
            add_atom_if_absent(gpio_oreg_config, hr_ddio_hi->get_id());
            // Half rate is a separate setting here and leaves the mode alone, unlike the input
            // path, where it is a mode of its own.
            values.m_rate = v.half_rate;
            gpio_oreg_config->m_settings->set_int(v.hr_ddio_hi, static_cast<int>(hr_ddio_hi->get_id()));
            NODE_PTR const hr_ddio_lo = driver_of(end.get_iterm_by_type(v.datainlo, 0));
            U2B2_CDB_CHECK_MSG(hr_ddio_lo, "!hr_ddio_lo.is_null()");
            add_atom_if_absent(gpio_reg_config, hr_ddio_lo->get_id());
            add_atom_if_absent(gpio_oreg_config, hr_ddio_lo->get_id());
            gpio_oreg_config->m_settings->set_int(v.hr_ddio_lo, static_cast<int>(hr_ddio_lo->get_id()));
        }
    }

    // Has to follow the half-rate block, which may still change the rate, and precede
    // place_output_enable, which depends on the stored mode.
    values.write(*gpio_oreg_config->m_settings, true);
    // True in sdr_mode and ddr_mode and false in any other mode; it is written either way.
    xinv_nceout_config->m_settings->set_bool(v.is_inverted,
                                             values.m_mode == v.sdr_mode || values.m_mode == v.ddr_mode);

    place_output_enable(*this, config, netlist, *node, gpio_reg_config, gpio_oreg_config);
}
