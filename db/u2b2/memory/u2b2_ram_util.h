// What the block-RAM code asks of a RAM atom: its operating mode and per-port mode flags, its port widths
// and address range, which physical port and which view of its initial content it uses, which clock,
// clear and clock enable its registers take; and the initial content of a whole RAM block, rebuilt from
// the contents of the block's slice atoms.
//
// Every query reads the atom's parameters afresh through the node's typed accessors; nothing is cached but
// the BIST switch and two interned symbols. A parameter that the atom lacks stops the run in the accessor,
// and every broken expectation here is a fatal internal error.
#pragma once

#include "db/u2b2/framework/u2b2_cdb_module.h"
#include "h/u2b2_netlist_sys.h"
#include "h/vtl_enum_flag_sys.h"
#include "host/names/cdb_ram_enums.h"
#include "host/names/cga_data_enums.h"
#include "host/names/db_port_type_enums.h"

class U2B2_CONFIG;

/// The port type that the register queries answer when the register uses none.
inline constexpr DB_INPUT_PORT_TYPE U2B2_RAM_NO_PORT = DB_IPORT_MAX;

class U2B2_CDB_API U2B2_RAM_UTIL {
public:
    using NODE_PTR = U2B2_NETLIST::U2B2_AUTO_PTR<U2B2_NETLIST::NODE>;
    using OTERM_PTR = U2B2_NETLIST::U2B2_AUTO_PTR<U2B2_NETLIST::OTERM>;
    /// The 87 mode flags of one port.
    using RAM_MODE = VTL_ENUM_FLAG<CDB_RAM_FLAG_ENUM, CDB_RAM_FLAG_COUNT>;

    /// The groups of enable flags that get_enable_for_clock chooses between.
    enum REGISTER_TYPE : int { INPUT_REGISTER = 0, OUTPUT_REGISTER = 1, ECC_REGISTER = 2 };

    U2B2_RAM_UTIL() = delete;

    // Modes and flags. Each flag query reads the atom's flags again.

    /// Fatal unless the port's flag vector holds exactly 87 flags.
    static RAM_MODE get_ram_mode_by_value(NODE_PTR const& node, CDB_RAM_PORT_ENUM port);
    /// Fatal for CDB_RAM_FLAG_INVALID.
    static bool ram_mode_is(NODE_PTR const& node, CDB_RAM_PORT_ENUM port, CDB_RAM_FLAG_ENUM flag);
    /// The first of the ROM, simple dual-port, single-port and true dual-port flags that port A carries,
    /// else CDB_RAM_FLAG_INVALID.
    static CDB_RAM_FLAG_ENUM get_ram_mode(NODE_PTR const& node);
    /// Whether a read on the port returns the data written in the same cycle; fatal when the port also
    /// asks for the old data.
    static bool get_same_port_flow_thru(NODE_PTR const& node, CDB_RAM_PORT_ENUM port);
    /// The first of the new-data, old-data and don't-care write flags that the port carries, else
    /// CDB_RAM_FLAG_INVALID.
    static CDB_RAM_FLAG_ENUM get_write_mode(NODE_PTR const& node, CDB_RAM_PORT_ENUM port);
    static int get_ecc_pipeline_stage_enabled(NODE_PTR const& node);
    /// 1, without reading the atom, unless "m20k_allow_use_of_bist_feature" was on at the first call of the
    /// process; then the atom's BIST enable.
    static int get_bist_ena(NODE_PTR const& node);

    // Widths and addresses, as the atom stores them.

    static unsigned get_address_width(NODE_PTR const& node, CDB_RAM_PORT_ENUM port);
    static unsigned get_data_width(NODE_PTR const& node, CDB_RAM_PORT_ENUM port);
    static unsigned get_data_width_mode(NODE_PTR const& node, CDB_RAM_PORT_ENUM port);
    static unsigned get_byte_enable_width(NODE_PTR const& node, CDB_RAM_PORT_ENUM port);
    static unsigned get_first_address(NODE_PTR const& node, CDB_RAM_PORT_ENUM port);
    static unsigned get_last_address(NODE_PTR const& node, CDB_RAM_PORT_ENUM port);
    /// The address width of a port whose words are `mode` bits wide: a block holds 16384 bits, or 20480
    /// with parity. Fatal for a mode that the block does not offer.
    static unsigned get_address_width_by_data_width_mode(unsigned mode);

    // Content and placement.

    /// A copy of the atom's initial content, data bit i of every word in the i-th column.
    static VTL_BOOL_VECTOR get_content(NODE_PTR const& node);
    /// The port whose widths and addresses describe the content.
    static CDB_RAM_PORT_ENUM get_content_view(NODE_PTR const& node);
    /// 1 for a slice placed on the block's physical port B.
    static int get_physical_port(NODE_PTR const& node);
    /// The slice information of one data output bit of a RAM or LUTRAM atom; the atom keeps it. Fatal for a
    /// null term, an output that is no data output, and an atom of another basic type.
    static void* get_slice_info(NODE_PTR const& node, OTERM_PTR const& oterm);

    // Registers. Each answers U2B2_RAM_NO_PORT for a register that uses no such port, and is fatal for a
    // port that has no register of that kind.

    static DB_INPUT_PORT_TYPE get_clock_used(NODE_PTR const& node, DB_INPUT_PORT_TYPE input);
    static DB_INPUT_PORT_TYPE get_clock_used(NODE_PTR const& node, DB_OUTPUT_PORT_TYPE output);
    static DB_INPUT_PORT_TYPE get_clear_used(NODE_PTR const& node, DB_INPUT_PORT_TYPE input);
    static DB_INPUT_PORT_TYPE get_clear_used(NODE_PTR const& node, DB_OUTPUT_PORT_TYPE output);
    /// The clock enable of a register of that type on `clock`, which must be CLK0 or CLK1.
    static DB_INPUT_PORT_TYPE get_enable_for_clock(NODE_PTR const& node, DB_INPUT_PORT_TYPE clock,
                                                   REGISTER_TYPE register_type);

    // The block's initial content.

    /// Copies data column `column` of an atom whose words are `logical_depth` deep from `old_content` into
    /// `content` as column `new_literal`, from `new_literal` * `depth` + `offset` on. Copies nothing when
    /// either vector is empty; a column that lies past the end of either is fatal.
    static void set_mif(VTL_BOOL_VECTOR& content, int new_literal, VTL_BOOL_VECTOR const& old_content,
                        int column, int offset, int logical_depth, int depth);
    /// Rebuilds the content of the block from its slice atoms into `out`: physical-port-A columns from the
    /// start, physical-port-B columns from n / 2 on. Leaves `out` alone when the block holds no bits.
    /// Needs the configuration's netlist bridge.
    static void pre_process_memory_initialization(U2B2_CONFIG const* config, int n, VTL_BOOL_VECTOR* out);
};
