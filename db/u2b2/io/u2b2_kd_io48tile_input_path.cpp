// The input path of one pad: downstream from the input buffer, along the first fanout of each buffer and
// delay chain, to the first atom that is neither. That atom is the pad's input register when it sits in
// the pad's own I/O element: a "DDIO_IN" there always is, an "FF" only as the I/O input flip-flop.
#include "db/u2b2/io/u2b2_kd_io48tile_config_creator_module.h"

#include "db/u2b2/config/u2b2_config.h"
#include "db/u2b2/io/u2b2_io_tile_vocabulary.h"
#include "db/u2b2/io/u2b2_io_tile_walk.h"

using namespace U2B2_NETLIST;
using namespace U2B2_IO_TILE;

namespace {

using VOCABULARY = U2B2_IO_TILE_VOCABULARY;

/// Where the walk stopped: the end atom and the atom visited just before it.
struct INPUT_WALK_END {
    // Stays null when m_ours is false, so the flag has to be tested before this pointer is
    // dereferenced. When the path runs out of fanout, this is the last buffer or delay chain
    // itself.
    NODE_PTR m_end;
    // Seeded with the pad's buffer, so it is set on every return. For a buffer without fanout,
    // both pointers name that same buffer.
    NODE_PTR m_previous;
    /// False when the path reaches a SERDES or lane atom, which own the path.
    bool m_ours = true;
};

/// The next input along a buffer's or delay chain's output. The output must exist; without fanout there
/// is no next input.
ITERM_PTR next_input(NODE& atom, OTERM_SYMBOL output) {
    OTERM_PTR const oterm = atom.get_oterm_by_type(output, 0);
    U2B2_CDB_CHECK_MSG(oterm, "!next_oterm.is_null()");
    return first_fanout(oterm);
}

// Starts on the buffer's own input, so the first pass visits the buffer itself. Each pass looks at
// the atom that owns the current input and either steps through it or stops. For a buffer, a delay
// chain and an FF in a row, three passes return the FF as the end and the delay chain as the
// previous atom. Several delay chains in a row are accepted.
INPUT_WALK_END walk_downstream(ITERM_PTR iterm, NODE_PTR buffer) {
    VOCABULARY const& v = VOCABULARY::get();
    BASIC_ATOM_TYPE_SYMBOL const ibuf = v.io_ibuf;
    BASIC_ATOM_TYPE_SYMBOL const delay_chain = v.delay_chain;
    INPUT_WALK_END walk;
    walk.m_previous = std::move(buffer);
    for (;;) {
        NODE_PTR current = iterm->get_my_node();
        BASIC_ATOM_TYPE_SYMBOL const type = basic_type_of(*current);
        ITERM_PTR next;
        if (type == ibuf) {
            next = next_input(*current, v.buffer_out);
        } else if (type == delay_chain) {
            next = next_input(*current, v.dataout);
        } else if (type == v.io_serdes_dpa || type == v.io_12_lane) {
            // m_end is left empty. The caller returns on this flag before it adds any atom or
            // writes any setting.
            walk.m_ours = false;
            return walk;
        } else {
            if (type == v.ff || type == v.ddio_in) {
                // The walk steps only past buffers and delay chains; any other atom would have
                // ended it earlier. The check holds that invariant for the register found here and
                // does not select a case.
                BASIC_ATOM_TYPE_SYMBOL const prev_atom_type = basic_type_of(*walk.m_previous);
                U2B2_CDB_CHECK((prev_atom_type == ibuf) || (prev_atom_type == delay_chain));
            }
            walk.m_end = std::move(current);
            return walk;
        }
        if (!next) {
            // Dead end: m_previous still names the atom before this one. For a buffer followed by
            // a delay chain without fanout, the end is the delay chain and the previous atom is
            // the buffer.
            walk.m_end = std::move(current);
            return walk;
        }
        walk.m_previous = std::move(current);
        iterm = std::move(next);
    }
}

} // namespace

void U2B2_KD_IO48TILE_CONFIG_CREATOR_MODULE::traverse_input_path(U2B2_CONFIG* config, NETLIST* netlist,
                                                                 NODE_PTR node) {
    VOCABULARY const& v = VOCABULARY::get();
    BASIC_ATOM_TYPE_SYMBOL const ibuf = v.io_ibuf;
    BASIC_ATOM_TYPE_SYMBOL const delay_chain = v.delay_chain;
    VSYM_PROPERTY_TABLE const& tile_settings = *config->m_settings;
    unsigned int const buffer_id = node->get_id();

    // These lookups come before the walk, so a missing configuration trips its check even for a
    // path that a SERDES or lane atom turns out to own.
    U2B2_CONFIG* const ioereg_config = get_ioereg_config(config, static_cast<int>(buffer_id));
    U2B2_CDB_CHECK_MSG(ioereg_config != nullptr, "ioereg_config != NULL");
    U2B2_CONFIG* const gpio_wrapper_config =
        required_child(ioereg_config, v.gpio_wrapper, "gpio_wrapper_config != NULL");
    U2B2_CONFIG* const gpio_reg_config =
        required_child(gpio_wrapper_config, v.gpio_reg, "gpio_reg_config != NULL");

    // The pads that drive the buffer.
    ITERM_PTR iterm = node->get_iterm_by_type(v.ibuf_in, 0);
    U2B2_CDB_CHECK_MSG(iterm.get() != nullptr, "iterm.get() != NULL");
    OTERM_PTR const pad_oterm = iterm->get_source();
    U2B2_CDB_CHECK_MSG(pad_oterm, "!pad_oterm.is_null()");
    NODE_PTR const pad = pad_oterm->get_my_node();
    // Stays null when the buffer has no second input. A second input that exists must have a
    // source.
    NODE_PTR pad_b;
    if (ITERM_PTR const iterm_b = node->get_iterm_by_type(v.ibuf_in_b, 0)) {
        OTERM_PTR const pad_oterm_b = iterm_b->get_source();
        U2B2_CDB_CHECK_MSG(pad_oterm_b, "!pad_oterm_b.is_null()");
        pad_b = pad_oterm_b->get_my_node();
    }

    // Both arguments are moved away, so iterm and node must not be used below. That is why the
    // pads and buffer_id are fetched beforehand.
    INPUT_WALK_END const walk = walk_downstream(std::move(iterm), std::move(node));
    if (!walk.m_ours)
        return;
    NODE& end = *walk.m_end;
    NODE& previous = *walk.m_previous;
    BASIC_ATOM_TYPE_SYMBOL const end_type = basic_type_of(end);
    BASIC_ATOM_TYPE_SYMBOL const prev_atom_type = basic_type_of(previous);

    U2B2_CONFIG* const gpio_ireg_config =
        required_child(gpio_reg_config, v.xio_gpio_ireg, "gpio_ireg_config != NULL");
    U2B2_CONFIG* const delay_chain_config =
        required_child(gpio_reg_config, v.xin_dlychn0, "delay_chain_config != NULL");
    REGISTER_SETTINGS values;
    bool clock_inverted = false;
    PHYS_IMPL_SYMBOL const phys_impl = netlist->get_phys_impl(end.get_id());
    // Compares the end atom with its direct predecessor, which may be a delay chain rather than
    // the buffer. For an FF the answer is provisional: the physical implementation has the last
    // word below.
    bool packed = is_same_io(netlist, tile_settings, previous.get_id(), end.get_id());

    add_atom_if_absent(gpio_ireg_config, pad->get_id());
    add_atom_if_absent(gpio_ireg_config, buffer_id);
    if (pad_b)
        add_atom_if_absent(gpio_ireg_config, pad_b->get_id());

    if (end_type == v.ff && packed)
        packed = phys_impl == v.io_in_ff;
    // Resolved for registered and unregistered inputs alike, because its setting is written at the
    // end in both cases.
    U2B2_CONFIG* const xinv_ncein_config =
        required_child(gpio_reg_config, v.xinv_ncein, "xinv_ncein_config != NULL");
    U2B2_CONFIG* const xinv_fr_in_clk_config =
        required_child(gpio_reg_config, v.xinv_fr_in_clk, "xinv_fr_in_clk_config != NULL");

    // Sharing an I/O element says nothing about the atom's type, so the type test keeps an end
    // atom that is no register from selecting a register mode.
    bool const packed_register = packed && (end_type == v.ddio_in || end_type == v.ff);
    if (packed_register) {
        add_atom_if_absent(gpio_reg_config, end.get_id());
        add_atom_if_absent(gpio_ireg_config, end.get_id());
        if (end_type == v.ff) {
            // An FF's reset modes are derived from its control inputs, while a DDIO atom holds
            // them as parameters, hence the different helpers in the two branches.
            values.m_mode = v.reg_mode;
            values.m_async_mode = reset_mode_of_inputs(end, v.clrn, v.aload);
            values.m_sync_mode = reset_mode_of_inputs(end, v.sclr, v.sload);
        } else {
            values.m_mode = v.fr_mode;
            values.m_sync_mode = reset_mode_of_parameter(end, IO_ENUM_SYNC_RESET_MODE);
            values.m_async_mode = reset_mode_of_parameter(end, IO_ENUM_ASYNC_RESET_MODE);
        }
        ITERM_PTR const clk_iterm = end.get_iterm_by_type(v.clk, 0);
        U2B2_CDB_CHECK_MSG(clk_iterm, "!clk_iterm.is_null()");
        clock_inverted = clk_iterm->is_inverted();
        if (prev_atom_type == delay_chain) {
            // Beside a packed register the delay chain goes into its own configuration. Without
            // one, the branch below puts it into the two register configurations instead.
            add_atom_if_absent(delay_chain_config, previous.get_id());
            values.m_has_delay_chain = true;
        }
    } else if (prev_atom_type == ibuf || prev_atom_type == delay_chain) {
        // Without a packed register, the atom before the end stands for the path. If the buffer
        // feeds plain logic directly, that atom is the buffer, which gpio_ireg_config already
        // holds; adding only absent atoms avoids a duplicate.
        add_atom_if_absent(gpio_reg_config, previous.get_id());
        add_atom_if_absent(gpio_ireg_config, previous.get_id());
        values.m_has_delay_chain = prev_atom_type == delay_chain;
    }

    // A half-rate input: a second DDIO stage behind the first one's high output. An unused high output
    // means no second stage; a second stage needs its low atom.
    if (packed_register && end_type == v.ddio_in) {
        NODE_PTR const hr_ddio_hi = node_of_first_fanout(end.get_oterm_by_type(v.regouthi, 0));
        if (hr_ddio_hi && basic_type_of(*hr_ddio_hi) == v.ddio_in) {
            add_atom_if_absent(gpio_reg_config, hr_ddio_hi->get_id());
            add_atom_if_absent(gpio_ireg_config, hr_ddio_hi->get_id());
            // Replaces the fr_mode chosen above, so the settings can be written only after this
            // block.
            values.m_mode = v.hr_mode;
            gpio_ireg_config->m_settings->set_int(v.hr_ddio_hi, static_cast<int>(hr_ddio_hi->get_id()));
            NODE_PTR const hr_ddio_lo = node_of_first_fanout(end.get_oterm_by_type(v.regoutlo, 0));
            U2B2_CDB_CHECK_MSG(hr_ddio_lo, "!hr_ddio_lo.is_null()");
            add_atom_if_absent(gpio_reg_config, hr_ddio_lo->get_id());
            add_atom_if_absent(gpio_ireg_config, hr_ddio_lo->get_id());
            gpio_ireg_config->m_settings->set_int(v.hr_ddio_lo, static_cast<int>(hr_ddio_lo->get_id()));
        }
    }

    values.write(*gpio_ireg_config->m_settings, false);
    bool const registered =
        values.m_mode == v.hr_mode || values.m_mode == v.fr_mode || values.m_mode == v.reg_mode;
    // Written in either case, whereas the clock inversion is stored only for a registered input
    // and otherwise left as it was.
    xinv_ncein_config->m_settings->set_bool(v.is_inverted, registered);
    if (registered)
        xinv_fr_in_clk_config->m_settings->set_bool(v.is_inverted, clock_inverted);
}
