// The pin graph of one ALM as the ALM solver sees it: the static description of its blocks, pins and fixed
// wires, and the working netlist of the connections that exist between them while one ALM is solved.
//
// Population first ties every atom port straight to the two port blocks ("ALM Inputs" drives every net
// into the ALM, "ALM Outputs" takes every net out of it). The solver then rewrites those ties, with the
// table-driven operations below, into connections that the hardware can make: a dedicated wire in place of
// a path out and back in (absorb), an output driver in front of an ALM output (push), LEIMs, selector
// multiplexers and control lines behind an ALM input (pull). Nothing here is specific to the ALM: the ALM
// is what its tables describe.
//
// A netlist's arrays are sized once from the description and never grow, so a reset, a connection or a
// copy allocates nothing.
#pragma once

#include "db/u2b2/framework/u2b2_cdb_module.h"
#include "h/vsym_sys.h"
#include "host/core/mem_containers.h"

#include <cstdio>

namespace U2B2_NETLIST {
class ATOM_NODE_ABSTRACTION;
class ATOM_OTERM_ABSTRACTION;
} // namespace U2B2_NETLIST

/// The end of an edge that goes nowhere, and a net that is not set.
inline constexpr int SOLVER_UNCONNECTED = -1;
/// Nets per ALM: the output pins of "ALM Inputs". Nets 0 and 1 are VCC and GND.
inline constexpr int MAX_SOLVER_NETS = 40;

struct SOLVER_HARDWARE_DESC_BLOCK_TYPE {
    int block_type_id; ///< the row's own index
    int num_input_pins;
    int num_output_pins;
    int wide_fanout;        ///< each output pin's base fan-out limit is num_output_pins instead of 1
    int accepts_alm_inputs; ///< input pins may stay driven by "ALM Inputs"
    int drives_alm_outputs; ///< output pins may drive "ALM Outputs"
};

struct SOLVER_HARDWARE_DESC_BLOCK {
    int block_id;
    int block_type;
    char const* name;
};

/// Names one pin of every block of a type.
struct SOLVER_HARDWARE_DESC_BLOCK_PIN {
    int block_type;
    int pin_id;
    int is_output;
    char const* name;
};

struct SOLVER_HARDWARE_DESC_NET_CONNECTION {
    int output_block;
    int output_pin;
    int input_block;
    int input_pin;
};

/// Puts a block between a source pin and the ALM outputs.
struct SOLVER_HARDWARE_DESC_PUSH_CONNECTION {
    int source_block;
    int source_pin;
    int through_block;
    int through_input_pin;
    int through_output_pin;
};

/// Puts a block between the ALM inputs and a destination pin.
struct SOLVER_HARDWARE_DESC_PULL_CONNECTION {
    int via_block;
    int via_output_pin;
    int via_input_pin;
    int destination_block;
    int destination_pin;
};

/// The pin names of one block type; null where the pin table names no pin.
struct SOLVER_HARDWARE_DESC_BLOCK_DEBUG_DATA {
    MEM_VECTOR<char const*> input_pin_names;
    MEM_VECTOR<char const*> output_pin_names;
};

/// The immutable description of a pin graph, shared by every netlist built over it. The tables are
/// borrowed and must outlive the description; every inconsistency in them is a fatal internal error.
class U2B2_CDB_API SOLVER_HARDWARE_DESC : public MEM_TRACKED<SOLVER_HARDWARE_DESC> {
public:
    SOLVER_HARDWARE_DESC(int num_block_types, SOLVER_HARDWARE_DESC_BLOCK_TYPE const* block_types,
                         int num_blocks, SOLVER_HARDWARE_DESC_BLOCK const* blocks, int num_pins,
                         SOLVER_HARDWARE_DESC_BLOCK_PIN const* pins, int num_dedicated_connections,
                         SOLVER_HARDWARE_DESC_NET_CONNECTION const* dedicated_connections,
                         int num_absorbable_connections,
                         SOLVER_HARDWARE_DESC_NET_CONNECTION const* absorbable_connections);
    SOLVER_HARDWARE_DESC(SOLVER_HARDWARE_DESC const&) = delete;
    SOLVER_HARDWARE_DESC& operator=(SOLVER_HARDWARE_DESC const&) = delete;

    int get_num_block_types() const { return m_num_block_types; }
    SOLVER_HARDWARE_DESC_BLOCK_TYPE const& get_block_type(int block_type) const;
    int get_num_blocks() const { return m_num_blocks; }
    SOLVER_HARDWARE_DESC_BLOCK const& get_block(int block) const;
    /// The type of a block, after the range checks.
    SOLVER_HARDWARE_DESC_BLOCK_TYPE const& get_type_of_block(int block) const;
    /// How many inputs output pin `pin` of `block` may drive: the type's output count for a wide type, else
    /// 1, plus one for each dedicated connection that leaves the pin.
    int get_fanout_limit(int block, int pin) const;
    int get_num_dedicated_connections() const { return m_num_dedicated_connections; }
    SOLVER_HARDWARE_DESC_NET_CONNECTION const* get_dedicated_connections() const {
        return m_dedicated_connections;
    }
    int get_num_absorbable_connections() const { return m_num_absorbable_connections; }
    SOLVER_HARDWARE_DESC_NET_CONNECTION const* get_absorbable_connections() const {
        return m_absorbable_connections;
    }

    /// Copy a name into `buffer`, which holds 256 characters. An unnamed pin is "IPin %d" or "OPin %d".
    void get_block_debug_name(char* buffer, int block) const;
    void get_input_pin_debug_name(char* buffer, int block, int pin) const;
    void get_output_pin_debug_name(char* buffer, int block, int pin) const;

    /// The Graphviz body: blocks as records, dedicated wires in red, absorbable ones in blue.
    void write_dot_file(FILE* stream) const;
    /// A whole Graphviz file; one that cannot be opened is not written.
    void write_dot_file(char const* path) const;

private:
    void log_description() const;

    int m_num_block_types;
    SOLVER_HARDWARE_DESC_BLOCK_TYPE const* m_block_types;
    MEM_VECTOR<SOLVER_HARDWARE_DESC_BLOCK_DEBUG_DATA> m_block_debug_data;
    int m_num_blocks;
    SOLVER_HARDWARE_DESC_BLOCK const* m_blocks;
    /// Per block, one limit per output pin; empty for a block without output pins.
    MEM_VECTOR<MEM_VECTOR<int>> m_fanout_limits;
    int m_num_dedicated_connections;
    SOLVER_HARDWARE_DESC_NET_CONNECTION const* m_dedicated_connections;
    int m_num_absorbable_connections;
    SOLVER_HARDWARE_DESC_NET_CONNECTION const* m_absorbable_connections;
};

struct SOLVER_HARDWARE_NETLIST_EDGE {
    int connecting_block = SOLVER_UNCONNECTED;
    int connecting_pin = SOLVER_UNCONNECTED;
};

struct SOLVER_HARDWARE_NETLIST_INPUT_PIN {
    /// The output pin that drives this input.
    SOLVER_HARDWARE_NETLIST_EDGE edge;
};

struct SOLVER_HARDWARE_NETLIST_OUTPUT_PIN {
    /// The net that this pin forwards once the solver put its block into the net's path.
    int ale_input_routed_by_output = SOLVER_UNCONNECTED;
    int pin_fanout = 0;
    int pin_max_fanout = 0;
    /// The first pin_fanout entries name the inputs driven, in no particular order.
    MEM_VECTOR<SOLVER_HARDWARE_NETLIST_EDGE> edges;
};

class U2B2_CDB_API SOLVER_HARDWARE_NETLIST_BLOCK {
public:
    void alloc_block(int block, int block_type_id, SOLVER_HARDWARE_DESC_BLOCK_TYPE const* block_type,
                     SOLVER_HARDWARE_DESC const* description);
    void free_block_memory();
    /// Whether the input pin is driven by block 0, "ALM Inputs".
    bool input_is_connected_to_input_block(int pin) const;
    int get_block_type() const { return m_block_type; }
    int get_num_input_pins() const { return m_num_input_pins; }
    int get_num_output_pins() const { return m_num_output_pins; }

    /// The atom placed in the block: -1 for none, -2 for a LUT that the solver made a wire or constant LUT.
    int atom_id = -1;
    /// Set by population when a LUT's atom uses its share-in or share-out port.
    int uses_shared_arith = 0;
    MEM_VECTOR<SOLVER_HARDWARE_NETLIST_INPUT_PIN> input_pins;
    MEM_VECTOR<SOLVER_HARDWARE_NETLIST_OUTPUT_PIN> output_pins;

private:
    int m_block_type = -1;
    int m_num_input_pins = 0;
    int m_num_output_pins = 0;
};

/// A net that enters or leaves the ALM: the output term that drives it.
struct SOLVER_HARDWARE_NETLIST_NET {
    unsigned atom_id = 0;
    OTERM_SYMBOL oterm_type;
    int bus_index = 0;
    /// Sinks that still reach the net through the ALM's ports, counted up to 5.
    int remaining_external_pins = 0;
};

/// The connections of one ALM. Every range and consistency check is a fatal internal error.
class U2B2_CDB_API SOLVER_HARDWARE_NETLIST : public MEM_TRACKED<SOLVER_HARDWARE_NETLIST> {
public:
    /// All blocks and pins of the description, with no connection.
    explicit SOLVER_HARDWARE_NETLIST(SOLVER_HARDWARE_DESC const* description);
    ~SOLVER_HARDWARE_NETLIST();
    SOLVER_HARDWARE_NETLIST(SOLVER_HARDWARE_NETLIST const&) = delete;
    SOLVER_HARDWARE_NETLIST& operator=(SOLVER_HARDWARE_NETLIST const&) = delete;

    /// No connection, no atom, nets VCC and GND only.
    void reset();
    /// Makes this netlist's state equal to `source`'s, which has the same blocks; allocates nothing.
    void copy_netlist(SOLVER_HARDWARE_NETLIST const* source);

    /// The net of (atom, the driver's output type, bus index), made when new.
    int get_id_for_net(int atom_id, U2B2_NETLIST::ATOM_OTERM_ABSTRACTION& driver, int bus_index);
    /// A net keyed by atom and index alone.
    int get_id_for_composite(int atom_id, int index);
    /// The net of the atom's input port (bit 0): true when the port exists and is driven or tied.
    bool get_hardware_net_for_veltrix_iterm(U2B2_NETLIST::ATOM_NODE_ABSTRACTION& atom, ITERM_SYMBOL port,
                                            int* net);
    /// The net of the atom's output port (bit 0): true when the port exists and has fan-out.
    bool get_hardware_net_for_veltrix_oterm(U2B2_NETLIST::ATOM_NODE_ABSTRACTION& atom, OTERM_SYMBOL port,
                                            int* net);

    SOLVER_HARDWARE_NETLIST_INPUT_PIN* get_input_pin(int block, int pin);
    SOLVER_HARDWARE_NETLIST_INPUT_PIN const* get_input_pin_const(int block, int pin) const;
    SOLVER_HARDWARE_NETLIST_OUTPUT_PIN* get_output_pin(int block, int pin);
    SOLVER_HARDWARE_NETLIST_OUTPUT_PIN const* get_output_pin_const(int block, int pin) const;

    /// Joins a free input pin to an output pin that has room.
    void connect(int output_block, int output_pin, int input_block, int input_pin);
    /// Removes an existing connection; an output pin left without fan-out forwards no net any more.
    void disconnect(int output_block, int output_pin, int input_block, int input_pin);
    /// Records that the output pin forwards `net`; it must forward none yet.
    void set_routed_by_output(int output_block, int output_pin, int net);

    /// For each row in order whose through input is free: moves the source pin's tie to the target block
    /// behind the through block.
    void push_to_output(int count, SOLVER_HARDWARE_DESC_PUSH_CONNECTION const* rows, int target_block);
    /// For each row in order whose destination is tied to the source block: routes it through the via
    /// block, which must be unused or already forward the same net.
    void pull_from_input(int count, SOLVER_HARDWARE_DESC_PULL_CONNECTION const* rows, int source_block);
    /// For each row in order whose output produces the net that its input takes from outside: joins them
    /// directly; the net stops leaving the ALM once no outside sink is left.
    void absorb_dedicated_connections(int count, SOLVER_HARDWARE_DESC_NET_CONNECTION const* rows,
                                      int inputs_block, int outputs_block);
    /// True when no block but those allowed to is tied to a port block; else false and the first pin that is
    /// (block, pin, 1 for an input, the net).
    bool check_for_unrouted_pins(int inputs_block, int outputs_block, int* block, int* pin, int* was_input,
                                 int* net) const;

    /// Lists the netlist on standard output and writes it to "netlist.dot" in the working directory.
    void print_netlist() const;

    SOLVER_HARDWARE_DESC const* get_hardware_desc() const { return m_hardware_desc; }
    int get_num_blocks() const { return num_blocks; }
    SOLVER_HARDWARE_NETLIST_BLOCK& get_block(int block);
    SOLVER_HARDWARE_NETLIST_BLOCK const& get_block(int block) const;
    int get_num_alm_nets() const { return num_alm_nets; }
    SOLVER_HARDWARE_NETLIST_NET const& get_net(int net) const;

private:
    int new_net_slot() const;

    SOLVER_HARDWARE_DESC const* m_hardware_desc;
    int num_blocks;
    MEM_VECTOR<SOLVER_HARDWARE_NETLIST_BLOCK> blocks;
    int num_alm_nets;
    SOLVER_HARDWARE_NETLIST_NET nets[MAX_SOLVER_NETS];
};
