// Which port of an M20K block's in-block routing graph each port bit of the block's RAM slices takes.
//
// Nothing is searched: data, address and byte-enable bits follow fixed formulas of the slice index, the bit
// index and the two ports' width modes, and each control input has a row of two candidate lines. A block
// holds one RAM, or in pack mode a second one on its physical port B, whose slices start right after port
// A's data width. Only the control pass of that second RAM ever takes a row's second line: when the first
// already carries another driver of that pass.
//
// The binder lives for one populate step on the caller's stack. Its lasting effect is in the block: the
// routed marks are cleared, then every bound bit gets one binding, read back by the creator's port maps
// with the same (atom, port type, bit) keys; control ports use bit 0.
#pragma once

#include "db/u2b2/framework/u2b2_cdb_module.h"
#include "h/cdb_ibr_netlist_sys.h"
#include "h/u2b2_netlist_sys.h"
#include "host/core/mem_containers.h"
#include "host/design/cdb_ibr_graph.h"

#include <string>

class U2B2_CONFIG;

/// One control input of the block and its candidate lines: a LEIM line for a signal of ordinary routing,
/// a memory clock line for one of a global network, each with a second choice for the packed RAM.
struct CONTROL_SIGNAL_ASSIGNMENT {
    std::string m_port;
    std::string m_first_leim;
    std::string m_first_memclk;
    std::string m_second_leim;
    std::string m_second_memclk;
};

/// The fourteen control inputs, in the order in which they are bound.
U2B2_CDB_API extern MEM_VECTOR<CONTROL_SIGNAL_ASSIGNMENT> const control_signal_assignments;

class U2B2_CDB_API U2B2_KD_M20K_IBR_SOLVER {
public:
    using NODE_PTR = U2B2_NETLIST::U2B2_AUTO_PTR<U2B2_NETLIST::NODE>;
    using ITERM_PTR = U2B2_NETLIST::U2B2_AUTO_PTR<U2B2_NETLIST::ITERM>;
    using OTERM_PTR = U2B2_NETLIST::U2B2_AUTO_PTR<U2B2_NETLIST::OTERM>;

    /// Data pins of one port; positions beyond continue on the other port's pins.
    static constexpr unsigned MAX_DATA_WIDTH_PER_PORT = 20;

    /// Reads the netlist and the block from the configuration and copies its atom ids; the block and the
    /// netlist stay the caller's.
    explicit U2B2_KD_M20K_IBR_SOLVER(U2B2_CONFIG* config);
    ~U2B2_KD_M20K_IBR_SOLVER();

    U2B2_KD_M20K_IBR_SOLVER(U2B2_KD_M20K_IBR_SOLVER const&) = delete;
    U2B2_KD_M20K_IBR_SOLVER& operator=(U2B2_KD_M20K_IBR_SOLVER const&) = delete;

    /// Clears the block's routed marks and binds every port of every atom. Fatal without a netlist or a
    /// block, for slices that disagree on the width modes, for a composite slice that is not the first, and
    /// for a control row whose two lines both carry other drivers.
    void populate_ibr();

    /// The slice's place in the block's data bus: its sub-location, less port A's width for a slice of
    /// physical port B.
    unsigned get_slice_index(NODE_PTR const& node);

    void bind_dataout_ports(NODE_PTR const& node);
    void bind_dataout_port(NODE_PTR const& node, unsigned slice_index, OTERM_PTR const& term,
                           OTERM_SYMBOL const& port_type, bool parity_spacing, unsigned width);
    void bind_datain_ports(NODE_PTR const& node);
    void bind_datain_port(NODE_PTR const& node, unsigned slice_index, unsigned bit,
                          ITERM_SYMBOL const& port_type, bool parity_spacing, unsigned width);
    void bind_address_ports(NODE_PTR const& node);
    void bind_address_port(NODE_PTR const& node, unsigned bit, ITERM_SYMBOL const& port_type,
                           unsigned address_width);
    void bind_byte_enables(NODE_PTR const& node);
    void bind_byte_enable_port(NODE_PTR const& node, unsigned slice_index, unsigned bit, unsigned byte_width,
                               unsigned smaller_width_mode, unsigned width, ITERM_SYMBOL const& port_type);
    /// Binds the fourteen control inputs. The first pass takes every row's first line and records nothing;
    /// the second, for the packed RAM, acquires its lines.
    void bind_control_ports(NODE_PTR const& node, bool second_pass);
    /// The first line when it is free or carries the term's own driver, else the second on the same terms;
    /// the line is then recorded as carrying that driver.
    CDB_IBR_SYMBOL acquire_graph_port(ITERM_PTR const& term, CDB_IBR_SYMBOL first, CDB_IBR_SYMBOL second);

    /// The address width of a port mode, as the RAM utilities give it.
    static unsigned get_address_width_by_data_width_mode(unsigned mode);
    /// How many bits of a slice's data input one input of that port mode feeds.
    static unsigned get_num_bits_to_connect_per_input(unsigned mode);

private:
    void bind(CDB_IBR_SYMBOL port, unsigned atom_id, VSYM port_type, unsigned bit);

    U2B2_NETLIST::NETLIST* m_atom_netlist = nullptr;
    CDB_IBR_BLOCK* m_block = nullptr;
    MEM_VECTOR<unsigned> m_atom_ids;
    bool m_has_physical_port_b = false;
    unsigned m_port_a_width_mode = 0;
    unsigned m_port_b_width_mode = 0;
    MEM_MAP<CDB_IBR_SYMBOL, CDB_IBR_LOGICAL_PORT> m_occupied_ports;
};
