/*
 * Describes a small hardware block fabric and keeps a trial wiring of it that can be rewritten
 * step by step. The description checks the caller's tables once, derives fanout limits and pin
 * names from them, and then sizes the blocks of every netlist built on it. A netlist stores each
 * connection at both ends, and connect and disconnect keep the two ends in step. Signals get net
 * numbers first; the push, pull and absorb passes then move direct edges onto paths through other
 * blocks, using pin numbers on the boundary blocks as net numbers. A final scan reports the first
 * boundary edge that remains where the block type does not allow it.
 */
#include "db/u2b2/logic/u2b2_cdb_kd_lab_ibr_module_netlist.h"

#include "db/u2b2/netlist/u2b2_atom_netlist_abstraction.h"

#include <cstring>

namespace {

// Size that copy_name assumes for its destination. It gets no length argument, so a buffer passed
// to any of the debug name getters must hold at least this many characters.
constexpr int DEBUG_NAME_SIZE = 256;
/// A net counts at most this many outside sinks; absorbing one of them decides nothing beyond that.
constexpr int MAX_COUNTED_SINKS = 5;

// Longer names are cut to 255 characters plus the terminator, so the result is a valid string at
// any input length.
void copy_name(char* buffer, char const* name) {
    std::snprintf(buffer, DEBUG_NAME_SIZE, "%s", name);
}

} // namespace

// The description.

SOLVER_HARDWARE_DESC::SOLVER_HARDWARE_DESC(
    int num_block_types, SOLVER_HARDWARE_DESC_BLOCK_TYPE const* block_types, int num_blocks,
    SOLVER_HARDWARE_DESC_BLOCK const* blocks, int num_pins, SOLVER_HARDWARE_DESC_BLOCK_PIN const* pins,
    int num_dedicated_connections, SOLVER_HARDWARE_DESC_NET_CONNECTION const* dedicated_connections,
    int num_absorbable_connections, SOLVER_HARDWARE_DESC_NET_CONNECTION const* absorbable_connections)
    : m_num_block_types(num_block_types), m_block_types(block_types), m_num_blocks(num_blocks),
      m_blocks(blocks), m_num_dedicated_connections(num_dedicated_connections),
      m_dedicated_connections(dedicated_connections),
      m_num_absorbable_connections(num_absorbable_connections),
      m_absorbable_connections(absorbable_connections) {
    // The type, block and connection tables are kept as pointers, not copied, so the caller's
    // arrays must outlive this object. Limits are held per block rather than per type, because
    // dedicated connections name individual blocks and two blocks of one type can end up with
    // different limits.
    m_fanout_limits.resize(static_cast<std::size_t>(num_blocks));
    for (int iblock = 0; iblock < num_blocks; ++iblock) {
        int const block_type = blocks[iblock].block_type;
        U2B2_CDB_CHECK(block_type >= 0 && block_type < num_block_types);
        SOLVER_HARDWARE_DESC_BLOCK_TYPE const& type = block_types[block_type];
        // The starting limit is 1 for an ordinary output and the type's output pin count for a
        // wide one. Each dedicated connection leaving the pin then adds one. An ordinary pin with
        // two dedicated connections gets 1 + 2 = 3; a wide pin on a type with 8 outputs and one
        // dedicated connection gets 8 + 1 = 9.
        int const base = type.wide_fanout ? type.num_output_pins : 1;
        m_fanout_limits[static_cast<std::size_t>(iblock)].assign(
            static_cast<std::size_t>(type.num_output_pins), base);
    }

    // Must run after the base limits are assigned, since it increments them in place. The extra
    // slot lets an output feed its dedicated connection while still holding its ordinary edge.
    for (int iconnection = 0; iconnection < num_dedicated_connections; ++iconnection) {
        int const output_block = dedicated_connections[iconnection].output_block;
        int const output_pin = dedicated_connections[iconnection].output_pin;
        U2B2_CDB_CHECK(output_block >= 0 && output_block < num_blocks);
        int const output_block_type = blocks[output_block].block_type;
        U2B2_CDB_CHECK(output_block_type >= 0 && output_block_type < num_block_types);
        U2B2_CDB_CHECK_MSG(
            output_pin >= 0 && output_pin < m_block_types[output_block_type].num_output_pins,
            "output_pin >= 0 && output_pin < m_block_types[ output_block_type ].num_output_pins");
        auto& pins_of_block = m_fanout_limits[static_cast<std::size_t>(output_block)];
        U2B2_CDB_CHECK_MSG(!pins_of_block.empty(), "pins != NULL");
        ++pins_of_block[static_cast<std::size_t>(output_pin)];
    }

    m_block_debug_data.resize(static_cast<std::size_t>(num_block_types));
    for (int iblock_type = 0; iblock_type < num_block_types; ++iblock_type) {
        SOLVER_HARDWARE_DESC_BLOCK_TYPE const* const block_type = &block_types[iblock_type];
        // Types are looked up by using the id as an array index, so the table has to be in id
        // order with no gaps.
        U2B2_CDB_CHECK(block_type->block_type_id == iblock_type);
        auto& names = m_block_debug_data[static_cast<std::size_t>(iblock_type)];
        // A null entry marks a pin that no row of the pin table names; the name getters then make
        // up a numbered name for it.
        names.input_pin_names.assign(static_cast<std::size_t>(block_type->num_input_pins), nullptr);
        names.output_pin_names.assign(static_cast<std::size_t>(block_type->num_output_pins), nullptr);
    }

    // Pin rows may come in any order and may leave pins out. If two rows name the same pin, the
    // later one wins. Only the address of the name is stored, so the characters must stay alive as
    // long as this object.
    for (int ipin = 0; ipin < num_pins; ++ipin) {
        SOLVER_HARDWARE_DESC_BLOCK_PIN const* const pin = &pins[ipin];
        U2B2_CDB_CHECK(pin->block_type >= 0 && pin->block_type < num_block_types);
        SOLVER_HARDWARE_DESC_BLOCK_TYPE const* const block_type = &block_types[pin->block_type];
        auto& names = m_block_debug_data[static_cast<std::size_t>(pin->block_type)];
        if (pin->is_output) {
            U2B2_CDB_CHECK_MSG(pin->pin_id >= 0 && pin->pin_id < block_type->num_output_pins,
                               "pin->pin_id < block_type->num_output_pins");
            names.output_pin_names[static_cast<std::size_t>(pin->pin_id)] = pin->name;
        } else {
            U2B2_CDB_CHECK_MSG(pin->pin_id >= 0 && pin->pin_id < block_type->num_input_pins,
                               "pin->pin_id < block_type->num_input_pins");
            names.input_pin_names[static_cast<std::size_t>(pin->pin_id)] = pin->name;
        }
    }

    // Comes last because the log reads back both the fanout limits and the pin names built above.
    log_description();
}

SOLVER_HARDWARE_DESC_BLOCK_TYPE const& SOLVER_HARDWARE_DESC::get_block_type(int iblock_type) const {
    U2B2_CDB_CHECK(iblock_type >= 0 && iblock_type < m_num_block_types);
    return m_block_types[iblock_type];
}

SOLVER_HARDWARE_DESC_BLOCK const& SOLVER_HARDWARE_DESC::get_block(int iblock) const {
    U2B2_CDB_CHECK(iblock >= 0 && iblock < m_num_blocks);
    return m_blocks[iblock];
}

SOLVER_HARDWARE_DESC_BLOCK_TYPE const& SOLVER_HARDWARE_DESC::get_type_of_block(int iblock) const {
    return get_block_type(get_block(iblock).block_type);
}

// The pin is checked against the block's type, which is also what sized the inner vector, so a pin
// that passes is a valid index into it.
int SOLVER_HARDWARE_DESC::get_fanout_limit(int iblock, int ipin) const {
    SOLVER_HARDWARE_DESC_BLOCK_TYPE const* const block_type = &get_type_of_block(iblock);
    U2B2_CDB_CHECK(ipin >= 0 && ipin < block_type->num_output_pins);
    return m_fanout_limits[static_cast<std::size_t>(iblock)][static_cast<std::size_t>(ipin)];
}

// The buffer must have room for DEBUG_NAME_SIZE characters; a longer name is truncated. Unlike
// pins, blocks have no substitute name.
void SOLVER_HARDWARE_DESC::get_block_debug_name(char* buffer, int block) const {
    U2B2_CDB_CHECK(block >= 0 && block < m_num_blocks);
    copy_name(buffer, m_blocks[block].name);
}

// Names belong to the block type, so blocks of one type share them. An unnamed pin 3 is reported
// as "IPin 3".
void SOLVER_HARDWARE_DESC::get_input_pin_debug_name(char* buffer, int iblock, int ipin) const {
    U2B2_CDB_CHECK(iblock >= 0 && iblock < m_num_blocks);
    int const iblock_type = m_blocks[iblock].block_type;
    U2B2_CDB_CHECK(iblock_type >= 0 && iblock_type < m_num_block_types);
    SOLVER_HARDWARE_DESC_BLOCK_TYPE const* const block_type = &m_block_types[iblock_type];
    U2B2_CDB_CHECK(ipin >= 0 && ipin < block_type->num_input_pins);
    char const* const name = m_block_debug_data[static_cast<std::size_t>(iblock_type)]
                                 .input_pin_names[static_cast<std::size_t>(ipin)];
    if (name)
        copy_name(buffer, name);
    else
        std::snprintf(buffer, DEBUG_NAME_SIZE, "IPin %d", ipin);
}

// Mirrors the input version with the output name table; an unnamed pin 3 becomes "OPin 3".
void SOLVER_HARDWARE_DESC::get_output_pin_debug_name(char* buffer, int iblock, int ipin) const {
    U2B2_CDB_CHECK(iblock >= 0 && iblock < m_num_blocks);
    int const iblock_type = m_blocks[iblock].block_type;
    U2B2_CDB_CHECK(iblock_type >= 0 && iblock_type < m_num_block_types);
    SOLVER_HARDWARE_DESC_BLOCK_TYPE const* const block_type = &m_block_types[iblock_type];
    U2B2_CDB_CHECK(ipin >= 0 && ipin < block_type->num_output_pins);
    char const* const name = m_block_debug_data[static_cast<std::size_t>(iblock_type)]
                                 .output_pin_names[static_cast<std::size_t>(ipin)];
    if (name)
        copy_name(buffer, name);
    else
        std::snprintf(buffer, DEBUG_NAME_SIZE, "OPin %d", ipin);
}

void SOLVER_HARDWARE_DESC::log_description() const {
    char name[DEBUG_NAME_SIZE];
    for (int iblock = 0; iblock < m_num_blocks; ++iblock) {
        SOLVER_HARDWARE_DESC_BLOCK_TYPE const& type = get_type_of_block(iblock);
        u2b2_cdb_msg_debug("%d %s", iblock, m_blocks[iblock].name);
        for (int ipin = 0; ipin < type.num_input_pins; ++ipin) {
            get_input_pin_debug_name(name, iblock, ipin);
            u2b2_cdb_msg_debug("   I %d %s", ipin, name);
        }
        for (int ipin = 0; ipin < type.num_output_pins; ++ipin) {
            get_output_pin_debug_name(name, iblock, ipin);
            // The first number is the pin and the second its fanout limit, which is the quickest
            // way to see what the dedicated connections added.
            u2b2_cdb_msg_debug("   O %d %d %s", ipin, get_fanout_limit(iblock, ipin), name);
        }
    }
}

// Writes nodes and edges without the enclosing digraph braces, so the caller must open the graph
// before and close it after. This lets the file version below and print_netlist embed the same
// drawing in graphs of their own.
void SOLVER_HARDWARE_DESC::write_dot_file(FILE* stream) const {
    char name[DEBUG_NAME_SIZE];
    std::fprintf(stream, "\n\t// Blocks\n");
    for (int iblock = 0; iblock < m_num_blocks; ++iblock) {
        SOLVER_HARDWARE_DESC_BLOCK_TYPE const& type = get_type_of_block(iblock);
        // The node is a record with inputs on the left, the block name in the middle and outputs
        // on the right. Pins become ports named by zero-padded number, so pin 12 of block 7 is
        // addressed as block007:opin012. The edge writers, including the one in print_netlist,
        // must use the same padding or their edges will not attach to these ports.
        std::fprintf(stream, "\tblock%03d [shape=Mrecord, label=\"{{", iblock);
        for (int ipin = 0; ipin < type.num_input_pins; ++ipin) {
            get_input_pin_debug_name(name, iblock, ipin);
            std::fprintf(stream, "<ipin%03d>%s ", ipin, name);
            // The bar separates record fields, so it goes between pins and not after the last one,
            // where it would add an empty field.
            if (ipin + 1 < type.num_input_pins)
                std::fprintf(stream, "| ");
        }
        std::fprintf(stream, "} | %s | {", m_blocks[iblock].name);
        for (int ipin = 0; ipin < type.num_output_pins; ++ipin) {
            get_output_pin_debug_name(name, iblock, ipin);
            std::fprintf(stream, "<opin%03d>%s ", ipin, name);
            if (ipin + 1 < type.num_output_pins)
                std::fprintf(stream, "| ");
        }
        std::fprintf(stream, "}}\"];\n");
    }

    // These edges show what the hardware offers, not what is in use. They are dashed so that they
    // stand apart from the bold edges print_netlist adds for real connections.
    auto const write_connections = [stream](char const* heading, int count,
                                            SOLVER_HARDWARE_DESC_NET_CONNECTION const* rows,
                                            char const* colour) {
        std::fprintf(stream, "%s", heading);
        for (int irow = 0; irow < count; ++irow)
            std::fprintf(stream, "\tblock%03d:opin%03d -> block%03d:ipin%03d [color=%s, style=dashed];\n",
                         rows[irow].output_block, rows[irow].output_pin, rows[irow].input_block,
                         rows[irow].input_pin, colour);
    };
    write_connections("\n\t// Intra-ALM connections\n", m_num_dedicated_connections, m_dedicated_connections,
                      "red");
    write_connections("\n\t// Absorbable dedicated connections\n", m_num_absorbable_connections,
                      m_absorbable_connections, "blue");
}

void SOLVER_HARDWARE_DESC::write_dot_file(char const* path) const {
    FILE* const stream = std::fopen(path, "w");
    // An unopenable path is ignored without a report; the caller cannot tell that nothing was
    // written.
    if (!stream)
        return;
    std::fprintf(stream, "digraph netlist {\n\n");
    std::fprintf(stream, "\t// Graph options\n");
    std::fprintf(stream, "\trankdir = LR;\n");
    std::fprintf(stream, "\toverlap = false;\n");
    std::fprintf(stream, "\tsplines = true;\n");
    write_dot_file(stream);
    std::fprintf(stream, "}\n");
    std::fclose(stream);
}

// The blocks of a netlist.

void SOLVER_HARDWARE_NETLIST_BLOCK::alloc_block(int block, int block_type_id,
                                                SOLVER_HARDWARE_DESC_BLOCK_TYPE const* block_type,
                                                SOLVER_HARDWARE_DESC const* description) {
    // Gives the block the shape of its type. The caller still has to run reset to set the atom id
    // and clear the pin state, as the netlist constructor does.
    m_block_type = block_type_id;
    m_num_input_pins = block_type->num_input_pins;
    m_num_output_pins = block_type->num_output_pins;
    input_pins.assign(static_cast<std::size_t>(m_num_input_pins), SOLVER_HARDWARE_NETLIST_INPUT_PIN{});
    output_pins.resize(static_cast<std::size_t>(m_num_output_pins));
    for (int ipin = 0; ipin < m_num_output_pins; ++ipin) {
        SOLVER_HARDWARE_NETLIST_OUTPUT_PIN& pin = output_pins[static_cast<std::size_t>(ipin)];
        // The limit is asked for by block and pin, as it can differ between blocks of the same
        // type.
        pin.pin_max_fanout = description->get_fanout_limit(block, ipin);
        // Edge storage is allocated at its full limit here, and pin_fanout later tells how many
        // leading entries are in use. Connecting and disconnecting therefore never resize the
        // vector.
        pin.edges.assign(static_cast<std::size_t>(pin.pin_max_fanout), SOLVER_HARDWARE_NETLIST_EDGE{});
    }
}

void SOLVER_HARDWARE_NETLIST_BLOCK::free_block_memory() {
    input_pins = {};
    output_pins = {};
    // The counts drop to zero with the arrays, since pin range checks rely on the counts and must
    // not admit pins that are gone.
    m_num_input_pins = 0;
    m_num_output_pins = 0;
}

// Treats block 0 as the inputs block, whereas the routing passes below take that block as an
// argument. The answer is meaningful only for descriptions that place it first.
bool SOLVER_HARDWARE_NETLIST_BLOCK::input_is_connected_to_input_block(int pin) const {
    U2B2_CDB_CHECK(pin >= 0 && pin < m_num_input_pins);
    return input_pins[static_cast<std::size_t>(pin)].edge.connecting_block == 0;
}

// The netlist.

SOLVER_HARDWARE_NETLIST::SOLVER_HARDWARE_NETLIST(SOLVER_HARDWARE_DESC const* description)
    : m_hardware_desc(description), num_blocks(description->get_num_blocks()), num_alm_nets(2) {
    // The net count starts at 2 because nets 0 and 1 are reserved for the constants: 0 for VCC and
    // 1 for GND. Ordinary nets are numbered from 2.
    blocks.resize(static_cast<std::size_t>(num_blocks));
    int const m_num_blocks = num_blocks;
    int const m_num_block_types = description->get_num_block_types();
    for (int iblk = 0; iblk < num_blocks; ++iblk) {
        int const block = iblk;
        U2B2_CDB_CHECK_MSG(block >= 0 && block < m_num_blocks, "block >=0 && block < m_num_blocks");
        int const block_type = description->get_block(block).block_type;
        U2B2_CDB_CHECK_MSG(block_type >= 0 && block_type < m_num_block_types,
                           "block_type >=0 && block_type < m_num_block_types");
        blocks[static_cast<std::size_t>(iblk)].alloc_block(
            block, block_type, &description->get_block_type(block_type), description);
    }
    for (SOLVER_HARDWARE_NETLIST_NET& net : nets)
        net = SOLVER_HARDWARE_NETLIST_NET{};
    // Needs the pin arrays to exist, so it follows the allocation loop.
    reset();
}

SOLVER_HARDWARE_NETLIST::~SOLVER_HARDWARE_NETLIST() {
    for (SOLVER_HARDWARE_NETLIST_BLOCK& block : blocks)
        block.free_block_memory();
}

// Returns the netlist to its unconnected state without touching block shapes or releasing storage,
// so one object can be reused for many trials.
void SOLVER_HARDWARE_NETLIST::reset() {
    for (SOLVER_HARDWARE_NETLIST_BLOCK& block : blocks) {
        block.atom_id = -1;
        block.uses_shared_arith = 0;
        for (SOLVER_HARDWARE_NETLIST_INPUT_PIN& pin : block.input_pins)
            pin.edge = SOLVER_HARDWARE_NETLIST_EDGE{};
        for (SOLVER_HARDWARE_NETLIST_OUTPUT_PIN& pin : block.output_pins) {
            pin.ale_input_routed_by_output = SOLVER_UNCONNECTED;
            // Setting the count to zero is enough to drop the edges. The old entries stay in the
            // vector, but readers stop at pin_fanout and connect overwrites them.
            pin.pin_fanout = 0;
        }
    }
    // Old net records beyond the reserved two are left in place. They are out of range for lookups
    // and are fully overwritten when their slot is handed out again.
    num_alm_nets = 2;
}

// Overwrites this netlist with the state of another of the same shape, reusing the storage already
// allocated. The checks compare block count, types and pin counts, so in practice both should be
// built on the same description.
void SOLVER_HARDWARE_NETLIST::copy_netlist(SOLVER_HARDWARE_NETLIST const* src) {
    U2B2_CDB_CHECK(num_blocks == src->num_blocks);
    num_alm_nets = src->num_alm_nets;
    // Only the nets in use are copied; slots past num_alm_nets may still hold stale records, which
    // no lookup reaches.
    for (int inet = 0; inet < num_alm_nets; ++inet)
        nets[inet] = src->nets[inet];
    for (int iblock = 0; iblock < num_blocks; ++iblock) {
        SOLVER_HARDWARE_NETLIST_BLOCK* const dst_block = &blocks[static_cast<std::size_t>(iblock)];
        SOLVER_HARDWARE_NETLIST_BLOCK const* const src_block = &src->blocks[static_cast<std::size_t>(iblock)];
        U2B2_CDB_CHECK(dst_block->get_block_type() == src_block->get_block_type());
        U2B2_CDB_CHECK(dst_block->get_num_input_pins() == src_block->get_num_input_pins());
        U2B2_CDB_CHECK(dst_block->get_num_output_pins() == src_block->get_num_output_pins());
        dst_block->atom_id = src_block->atom_id;
        dst_block->uses_shared_arith = src_block->uses_shared_arith;
        for (std::size_t ipin = 0; ipin < dst_block->input_pins.size(); ++ipin)
            dst_block->input_pins[ipin] = src_block->input_pins[ipin];
        for (std::size_t ipin = 0; ipin < dst_block->output_pins.size(); ++ipin) {
            SOLVER_HARDWARE_NETLIST_OUTPUT_PIN* const dst_pin = &dst_block->output_pins[ipin];
            SOLVER_HARDWARE_NETLIST_OUTPUT_PIN const* const src_pin = &src_block->output_pins[ipin];
            dst_pin->ale_input_routed_by_output = src_pin->ale_input_routed_by_output;
            dst_pin->pin_fanout = src_pin->pin_fanout;
            // Equal limits guarantee that the used edges of the source fit into the destination's
            // vector, which is not resized here.
            U2B2_CDB_CHECK(dst_pin->pin_max_fanout == src_pin->pin_max_fanout);
            std::copy_n(src_pin->edges.begin(), src_pin->pin_fanout, dst_pin->edges.begin());
        }
    }
}

// Returns the next free index without reserving it. The caller must fill the record and then
// increment num_alm_nets, otherwise the next call hands out the same slot.
int SOLVER_HARDWARE_NETLIST::new_net_slot() const {
    U2B2_CDB_CHECK(num_alm_nets < MAX_SOLVER_NETS);
    return num_alm_nets;
}

// Finds the net with this id, output type and bus index, or creates it. Repeated requests for one
// signal therefore give the same number, which the routing passes depend on when they compare
// nets.
int SOLVER_HARDWARE_NETLIST::get_id_for_net(int atom_id, U2B2_NETLIST::ATOM_OTERM_ABSTRACTION& driver,
                                            int bus_index) {
    OTERM_SYMBOL const type(driver.get_type());
    // Starts past the two constant nets, whose records do not describe a driver and must not be
    // matched.
    for (int inet = 2; inet < num_alm_nets; ++inet) {
        SOLVER_HARDWARE_NETLIST_NET const& net = nets[inet];
        if (net.atom_id == static_cast<unsigned>(atom_id) && net.oterm_type == type &&
            net.bus_index == bus_index)
            return inet;
    }
    int const id = new_net_slot();
    int sinks = 0;
    // Counting stops at the cap: a driver with 2 sinks is stored as 2, one with 12 as 5. The
    // number is later used up by absorb_dedicated_connections to decide whether the signal still
    // has to leave.
    for (auto sink = driver.fanout(); !sink.end() && sinks < MAX_COUNTED_SINKS; sink.next())
        ++sinks;
    nets[id] = {static_cast<unsigned>(atom_id), type, bus_index, sinks};
    ++num_alm_nets;
    return id;
}

// Looks up or creates a net that has no output terminal of its own, keyed by atom id and index
// alone. Its outside sink count is 0, so it must not be given to absorb_dedicated_connections,
// which checks that the count does not fall below zero.
int SOLVER_HARDWARE_NETLIST::get_id_for_composite(int atom_id, int index) {
    for (int inet = 2; inet < num_alm_nets; ++inet)
        if (nets[inet].atom_id == static_cast<unsigned>(atom_id) && nets[inet].bus_index == index)
            return inet;
    int const id = new_net_slot();
    nets[id] = {static_cast<unsigned>(atom_id), OTERM_SYMBOL{}, index, 0};
    ++num_alm_nets;
    return id;
}

// Translates what feeds an input port into a net number. On false, for a missing port or one with
// no driver, the value behind net is left as it was. The net is keyed by the driver, not by this
// input, so all inputs fed by one output share a number.
bool SOLVER_HARDWARE_NETLIST::get_hardware_net_for_veltrix_iterm(U2B2_NETLIST::ATOM_NODE_ABSTRACTION& atom,
                                                                 ITERM_SYMBOL port, int* net) {
    U2B2_CDB_CHECK(!atom.is_null());
    U2B2_NETLIST::ATOM_ITERM_ABSTRACTION const term = atom.get_iterm_by_type(port, 0);
    if (term.is_null())
        return false;
    // Constants are answered before any driver lookup and take no slot in the net table.
    if (term.is_vcc()) {
        *net = 0;
        return true;
    }
    if (term.is_gnd()) {
        *net = 1;
        return true;
    }
    // The low 16 bits of the driver's index serve as the bus index, so an index of 0x10003 is
    // stored as 3.
    U2B2_NETLIST::ATOM_OTERM_ABSTRACTION driver = term.get_driver_oterm();
    if (driver.is_null())
        return false;
    *net = get_id_for_net(static_cast<int>(driver.get_id()), driver, driver.get_index() & 0xFFFF);
    return true;
}

// Uses the same id, type and masked index as the input version, so a signal gets one number
// whether it is first met at its driver or at one of its sinks.
bool SOLVER_HARDWARE_NETLIST::get_hardware_net_for_veltrix_oterm(U2B2_NETLIST::ATOM_NODE_ABSTRACTION& atom,
                                                                 OTERM_SYMBOL port, int* net) {
    U2B2_NETLIST::ATOM_OTERM_ABSTRACTION term = atom.get_oterm_by_type(port, 0);
    // An output without sinks gets no net, which saves a slot in the fixed-size table. As above,
    // net is not written on false.
    if (term.is_null() || !term.has_fanout())
        return false;
    *net = get_id_for_net(static_cast<int>(term.get_id()), term, term.get_index() & 0xFFFF);
    return true;
}

// Reuses the checks of the const lookup. Casting const away is valid because this overload is
// called on a non-const netlist, which owns the pin.
SOLVER_HARDWARE_NETLIST_INPUT_PIN* SOLVER_HARDWARE_NETLIST::get_input_pin(int input_block, int input_pin) {
    return const_cast<SOLVER_HARDWARE_NETLIST_INPUT_PIN*>(get_input_pin_const(input_block, input_pin));
}

SOLVER_HARDWARE_NETLIST_INPUT_PIN const* SOLVER_HARDWARE_NETLIST::get_input_pin_const(int input_block,
                                                                                      int input_pin) const {
    U2B2_CDB_CHECK_MSG(input_block >= 0 && input_block < num_blocks,
                       "input_block >=0 && input_block < num_blocks");
    U2B2_CDB_CHECK(input_pin >= 0);
    U2B2_CDB_CHECK_MSG(input_pin < blocks[static_cast<std::size_t>(input_block)].get_num_input_pins(),
                       "input_pin < blocks[ input_block ].get_num_input_pins()");
    return &blocks[static_cast<std::size_t>(input_block)].input_pins[static_cast<std::size_t>(input_pin)];
}

SOLVER_HARDWARE_NETLIST_OUTPUT_PIN* SOLVER_HARDWARE_NETLIST::get_output_pin(int output_block,
                                                                            int output_pin) {
    return const_cast<SOLVER_HARDWARE_NETLIST_OUTPUT_PIN*>(get_output_pin_const(output_block, output_pin));
}

SOLVER_HARDWARE_NETLIST_OUTPUT_PIN const*
SOLVER_HARDWARE_NETLIST::get_output_pin_const(int output_block, int output_pin) const {
    U2B2_CDB_CHECK_MSG(output_block >= 0 && output_block < num_blocks,
                       "output_block >=0 && output_block < num_blocks");
    U2B2_CDB_CHECK(output_pin >= 0);
    U2B2_CDB_CHECK_MSG(output_pin < blocks[static_cast<std::size_t>(output_block)].get_num_output_pins(),
                       "output_pin < blocks[ output_block ].get_num_output_pins()");
    return &blocks[static_cast<std::size_t>(output_block)].output_pins[static_cast<std::size_t>(output_pin)];
}

SOLVER_HARDWARE_NETLIST_BLOCK& SOLVER_HARDWARE_NETLIST::get_block(int block) {
    U2B2_CDB_CHECK(block >= 0 && block < num_blocks);
    return blocks[static_cast<std::size_t>(block)];
}

SOLVER_HARDWARE_NETLIST_BLOCK const& SOLVER_HARDWARE_NETLIST::get_block(int block) const {
    U2B2_CDB_CHECK(block >= 0 && block < num_blocks);
    return blocks[static_cast<std::size_t>(block)];
}

// The upper bound is the number of nets in use, not the array size, so stale records cannot be
// read through here.
SOLVER_HARDWARE_NETLIST_NET const& SOLVER_HARDWARE_NETLIST::get_net(int net) const {
    U2B2_CDB_CHECK(net >= 0 && net < num_alm_nets);
    return nets[net];
}

// Records the edge at both ends: the input pin stores its driver, and the output pin appends the
// input to its list. An input takes a single driver, so it must be disconnected before it is given
// another one. The output must have a free slot below its limit.
void SOLVER_HARDWARE_NETLIST::connect(int output_block, int output_pin, int input_block, int input_pin) {
    U2B2_CDB_CHECK(output_block >= 0 && output_block < num_blocks);
    U2B2_CDB_CHECK(input_block >= 0 && input_block < num_blocks);
    SOLVER_HARDWARE_NETLIST_INPUT_PIN* const input_pin_ptr = get_input_pin(input_block, input_pin);
    SOLVER_HARDWARE_NETLIST_OUTPUT_PIN* const output_pin_ptr = get_output_pin(output_block, output_pin);
    U2B2_CDB_CHECK(input_pin_ptr->edge.connecting_block == SOLVER_UNCONNECTED);
    U2B2_CDB_CHECK(input_pin_ptr->edge.connecting_pin == SOLVER_UNCONNECTED);
    U2B2_CDB_CHECK(output_pin_ptr->pin_fanout < output_pin_ptr->pin_max_fanout);
    input_pin_ptr->edge = {output_block, output_pin};
    output_pin_ptr->edges[static_cast<std::size_t>(output_pin_ptr->pin_fanout)] = {input_block, input_pin};
    ++output_pin_ptr->pin_fanout;
}

void SOLVER_HARDWARE_NETLIST::disconnect(int output_block, int output_pin, int input_block, int input_pin) {
    U2B2_CDB_CHECK(output_block >= 0 && output_block < num_blocks);
    U2B2_CDB_CHECK(input_block >= 0 && input_block < num_blocks);
    SOLVER_HARDWARE_NETLIST_INPUT_PIN* const input_pin_ptr = get_input_pin(input_block, input_pin);
    SOLVER_HARDWARE_NETLIST_OUTPUT_PIN* const output_pin_ptr = get_output_pin(output_block, output_pin);
    // The named output must be the one that really drives this input; the call cannot be used to
    // clear a pin whose driver is unknown.
    U2B2_CDB_CHECK(input_pin_ptr->edge.connecting_block == output_block);
    U2B2_CDB_CHECK(input_pin_ptr->edge.connecting_pin == output_pin);
    input_pin_ptr->edge = SOLVER_HARDWARE_NETLIST_EDGE{};

    int output_edge = -1;
    for (int iedge = 0; iedge < output_pin_ptr->pin_fanout; ++iedge) {
        SOLVER_HARDWARE_NETLIST_EDGE const& edge = output_pin_ptr->edges[static_cast<std::size_t>(iedge)];
        if (edge.connecting_block == input_block && edge.connecting_pin == input_pin) {
            output_edge = iedge;
            break;
        }
    }
    U2B2_CDB_CHECK(output_edge != -1);
    --output_pin_ptr->pin_fanout;
    // The last used edge is moved into the gap to keep the used entries contiguous. With edges A,
    // B, C and A removed, the list becomes C, B with a fanout of 2. Edge order is therefore not
    // stable, and a loop over the edges must not simply carry on after a disconnect.
    output_pin_ptr->edges[static_cast<std::size_t>(output_edge)] =
        output_pin_ptr->edges[static_cast<std::size_t>(output_pin_ptr->pin_fanout)];
    // An output that drives nothing no longer carries a net. Clearing the mark here allows the pin
    // to be marked again for another one.
    if (output_pin_ptr->pin_fanout == 0)
        output_pin_ptr->ale_input_routed_by_output = SOLVER_UNCONNECTED;
}

// Marks which net an output pin carries. A mark cannot be overwritten; it is cleared by reset or
// when the pin's last edge is disconnected.
void SOLVER_HARDWARE_NETLIST::set_routed_by_output(int output_block, int output_pin, int net) {
    SOLVER_HARDWARE_NETLIST_OUTPUT_PIN* const output_pin_ptr = get_output_pin(output_block, output_pin);
    U2B2_CDB_CHECK(output_pin_ptr->ale_input_routed_by_output == SOLVER_UNCONNECTED);
    output_pin_ptr->ale_input_routed_by_output = net;
}

// Reroutes outputs that drive the target block directly so that they pass through another block
// first. If block 4 pin 0 drives target pin 3, it afterwards drives the through block's input, and
// the through block's output drives target pin 3. Rows are tried in order, so an earlier row gets
// a shared through input first.
void SOLVER_HARDWARE_NETLIST::push_to_output(int count, SOLVER_HARDWARE_DESC_PUSH_CONNECTION const* rows,
                                             int target_block) {
    for (int irow = 0; irow < count; ++irow) {
        SOLVER_HARDWARE_DESC_PUSH_CONNECTION const& row = rows[irow];
        // A through input that already has a driver is taken, and the source keeps its direct edge
        // unless a later row offers another way.
        if (get_input_pin_const(row.through_block, row.through_input_pin)->edge.connecting_block !=
            SOLVER_UNCONNECTED)
            continue;
        SOLVER_HARDWARE_NETLIST_OUTPUT_PIN const* const source =
            get_output_pin_const(row.source_block, row.source_pin);
        for (int iedge = 0; iedge < source->pin_fanout; ++iedge) {
            SOLVER_HARDWARE_NETLIST_EDGE const edge = source->edges[static_cast<std::size_t>(iedge)];
            if (edge.connecting_block != target_block)
                continue;
            // Input pins of the target block are numbered by net, so the pin at the far end is the
            // net number.
            int const net = edge.connecting_pin;
            // Disconnecting comes first because the target pin accepts one driver and the source
            // may have no spare fanout slot. The mark is set last: if this was the source's only
            // edge, the disconnect clears the mark, and one set earlier would be lost.
            disconnect(row.source_block, row.source_pin, target_block, net);
            connect(row.source_block, row.source_pin, row.through_block, row.through_input_pin);
            connect(row.through_block, row.through_output_pin, target_block, net);
            set_routed_by_output(row.source_block, row.source_pin, net);
            // One edge is moved per row. Leaving the loop is also required because the disconnect
            // has reordered the list being scanned.
            break;
        }
    }
}

// The counterpart for inputs: a pin fed directly by the source block is fed through an
// intermediate block instead. Rows that cannot be served keep their direct edge, which
// check_for_unrouted_pins reports later if the destination type does not accept it.
void SOLVER_HARDWARE_NETLIST::pull_from_input(int count, SOLVER_HARDWARE_DESC_PULL_CONNECTION const* rows,
                                              int source_block) {
    for (int irow = 0; irow < count; ++irow) {
        SOLVER_HARDWARE_DESC_PULL_CONNECTION const& row = rows[irow];
        // Copied by value, since disconnect resets the edge stored in the pin.
        SOLVER_HARDWARE_NETLIST_EDGE const driver =
            get_input_pin_const(row.destination_block, row.destination_pin)->edge;
        if (driver.connecting_block != source_block)
            continue;
        // Output pins of the source block are numbered by net, so the driver's pin is the net
        // number.
        int const net = driver.connecting_pin;
        SOLVER_HARDWARE_NETLIST_OUTPUT_PIN const* const via =
            get_output_pin_const(row.via_block, row.via_output_pin);
        // An intermediate output in use can be shared only by the net it already carries. Suppose
        // two rows need net 5 through the same output: the first builds the path and the second
        // just joins it. A third row that needs net 6 there is skipped.
        if (via->pin_fanout > 0) {
            if (via->ale_input_routed_by_output != net)
                continue;
            disconnect(source_block, net, row.destination_block, row.destination_pin);
            connect(row.via_block, row.via_output_pin, row.destination_block, row.destination_pin);
            continue;
        }
        // The output is idle, so the whole path is built. The destination has to be released
        // before it can take the new driver, and the intermediate input must still be free, which
        // connect checks.
        disconnect(source_block, net, row.destination_block, row.destination_pin);
        connect(source_block, net, row.via_block, row.via_input_pin);
        connect(row.via_block, row.via_output_pin, row.destination_block, row.destination_pin);
        // The mark is what lets later rows recognise that this output already carries their net.
        set_routed_by_output(row.via_block, row.via_output_pin, net);
    }
}

// Handles signals that leave through the outputs block and come back in through the inputs block.
// Where a dedicated connection joins the two pins, it replaces the way back in, and the way out is
// dropped too once no outside sink needs it.
void SOLVER_HARDWARE_NETLIST::absorb_dedicated_connections(int count,
                                                           SOLVER_HARDWARE_DESC_NET_CONNECTION const* rows,
                                                           int inputs_block, int outputs_block) {
    for (int irow = 0; irow < count; ++irow) {
        SOLVER_HARDWARE_DESC_NET_CONNECTION const& row = rows[irow];
        SOLVER_HARDWARE_NETLIST_EDGE const driver = get_input_pin_const(row.input_block, row.input_pin)->edge;
        if (driver.connecting_block != inputs_block)
            continue;
        int const net = driver.connecting_pin;
        SOLVER_HARDWARE_NETLIST_OUTPUT_PIN const* const output =
            get_output_pin_const(row.output_block, row.output_pin);
        // The row applies only if its output sends out the very net that its input receives.
        // Otherwise the two pins carry different signals and must not be joined.
        bool leaves = false;
        for (int iedge = 0; iedge < output->pin_fanout && !leaves; ++iedge) {
            SOLVER_HARDWARE_NETLIST_EDGE const& edge = output->edges[static_cast<std::size_t>(iedge)];
            leaves = edge.connecting_block == outputs_block && edge.connecting_pin == net;
        }
        if (!leaves)
            continue;
        // One outside sink has been served inside. For a net with 2 sinks, the first absorbed row
        // leaves 1 and keeps the outgoing edge; the second leaves 0 and removes it. With a third
        // sink elsewhere the count stops at 1 and the signal still leaves.
        int const remaining_external_pins = --nets[net].remaining_external_pins;
        U2B2_CDB_CHECK(remaining_external_pins >= 0);
        // Frees the input so that the connect below can give it the dedicated output as its new
        // driver.
        disconnect(inputs_block, net, row.input_block, row.input_pin);
        if (remaining_external_pins == 0)
            disconnect(row.output_block, row.output_pin, outputs_block, net);
        connect(row.output_block, row.output_pin, row.input_block, row.input_pin);
    }
}

// Returns true when no forbidden direct edge to a boundary block is left. Otherwise it stops at
// the first one, in block order with inputs before outputs, and fills in the block, pin, direction
// and net. The out parameters are not written when the result is true.
bool SOLVER_HARDWARE_NETLIST::check_for_unrouted_pins(int inputs_block, int outputs_block, int* out_block,
                                                      int* out_pin, int* was_input, int* out_net) const {
    for (int iblock = 0; iblock < num_blocks; ++iblock) {
        // The boundary blocks are the far ends of the edges being looked for, so they are not
        // examined themselves.
        if (iblock == inputs_block || iblock == outputs_block)
            continue;
        SOLVER_HARDWARE_NETLIST_BLOCK const& block = blocks[static_cast<std::size_t>(iblock)];
        int const iblock_type = block.get_block_type();
        U2B2_CDB_CHECK(iblock_type >= 0 && iblock_type < m_hardware_desc->get_num_block_types());
        SOLVER_HARDWARE_DESC_BLOCK_TYPE const& type = m_hardware_desc->get_block_type(iblock_type);
        // Types that accept boundary inputs directly are exempt; for the others, an edge from the
        // inputs block means pull_from_input found no path for it.
        if (!type.accepts_alm_inputs)
            for (int ipin = 0; ipin < block.get_num_input_pins(); ++ipin) {
                SOLVER_HARDWARE_NETLIST_EDGE const& edge =
                    block.input_pins[static_cast<std::size_t>(ipin)].edge;
                if (edge.connecting_block == inputs_block) {
                    *out_block = iblock;
                    *out_pin = ipin;
                    *was_input = 1;
                    *out_net = edge.connecting_pin;
                    return false;
                }
            }
        // The same test for the other side: a type that may not drive the outputs block must have
        // had its edges moved by push_to_output or removed by absorption.
        if (!type.drives_alm_outputs)
            for (int ipin = 0; ipin < block.get_num_output_pins(); ++ipin) {
                SOLVER_HARDWARE_NETLIST_OUTPUT_PIN const& pin =
                    block.output_pins[static_cast<std::size_t>(ipin)];
                for (int iedge = 0; iedge < pin.pin_fanout; ++iedge) {
                    SOLVER_HARDWARE_NETLIST_EDGE const& edge = pin.edges[static_cast<std::size_t>(iedge)];
                    if (edge.connecting_block == outputs_block) {
                        *out_block = iblock;
                        *out_pin = ipin;
                        *was_input = 0;
                        *out_net = edge.connecting_pin;
                        return false;
                    }
                }
            }
    }
    return true;
}

// Dumps the netlist as text to standard output and as a graph to netlist.dot in the working
// directory, replacing an existing file. If that file cannot be opened, the text is still printed.
void SOLVER_HARDWARE_NETLIST::print_netlist() const {
    FILE* const dot = std::fopen("netlist.dot", "w");
    if (dot) {
        std::fprintf(dot, "digraph netlist {\n\n");
        std::fprintf(dot, "\trankdir=LR;\n\n");
        m_hardware_desc->write_dot_file(dot);
        std::fprintf(dot, "\n\t// Connections\n");
    }

    char pin_name[DEBUG_NAME_SIZE];
    char other_block[DEBUG_NAME_SIZE];
    char other_pin[DEBUG_NAME_SIZE];
    for (int iblock = 0; iblock < num_blocks; ++iblock) {
        SOLVER_HARDWARE_NETLIST_BLOCK const& block = blocks[static_cast<std::size_t>(iblock)];
        m_hardware_desc->get_block_debug_name(other_block, iblock);
        std::printf("Block %s\n", other_block);
        for (int ipin = 0; ipin < block.get_num_input_pins(); ++ipin) {
            m_hardware_desc->get_input_pin_debug_name(pin_name, iblock, ipin);
            SOLVER_HARDWARE_NETLIST_EDGE const& edge = block.input_pins[static_cast<std::size_t>(ipin)].edge;
            if (edge.connecting_block != SOLVER_UNCONNECTED) {
                // Both halves of an edge must be set or unset together. This check and the one in
                // the other branch catch a pin that was only half updated.
                U2B2_CDB_CHECK_MSG(edge.connecting_pin != SOLVER_UNCONNECTED,
                                   "edge_pin != SOLVER_UNCONNECTED");
                m_hardware_desc->get_block_debug_name(other_block, edge.connecting_block);
                m_hardware_desc->get_output_pin_debug_name(other_pin, edge.connecting_block,
                                                           edge.connecting_pin);
                std::printf("    %s -> %s %s\n", pin_name, other_block, other_pin);
            } else {
                U2B2_CDB_CHECK_MSG(edge.connecting_pin == SOLVER_UNCONNECTED,
                                   "edge_pin == SOLVER_UNCONNECTED");
                std::printf("    I %s -> UNCONNECTED\n", pin_name);
            }
        }
        for (int ipin = 0; ipin < block.get_num_output_pins(); ++ipin) {
            m_hardware_desc->get_output_pin_debug_name(pin_name, iblock, ipin);
            SOLVER_HARDWARE_NETLIST_OUTPUT_PIN const& pin = block.output_pins[static_cast<std::size_t>(ipin)];
            if (pin.pin_fanout == 0) {
                std::printf("    O %s -> UNCONNECTED\n", pin_name);
                continue;
            }
            // Shows the mark left by set_routed_by_output, which stays SOLVER_UNCONNECTED for
            // outputs that no routing pass has marked.
            std::printf("    O net=%d\n", pin.ale_input_routed_by_output);
            for (int iedge = 0; iedge < pin.pin_fanout; ++iedge) {
                SOLVER_HARDWARE_NETLIST_EDGE const& edge = pin.edges[static_cast<std::size_t>(iedge)];
                m_hardware_desc->get_block_debug_name(other_block, edge.connecting_block);
                m_hardware_desc->get_input_pin_debug_name(other_pin, edge.connecting_block,
                                                          edge.connecting_pin);
                std::printf("    O %s -> %s %s\n", pin_name, other_block, other_pin);
                // Graph edges are written from the output side only. Each connection is also
                // stored at its input, so writing both would draw it twice.
                if (dot)
                    std::fprintf(dot, "\tblock%03d:opin%03d -> block%03d:ipin%03d [color=red, style=bold];\n",
                                 iblock, ipin, edge.connecting_block, edge.connecting_pin);
            }
        }
    }
    std::printf("\n");
    // Starts at 0, so the two constant nets are listed as well, with the default values they were
    // given at construction.
    for (int inet = 0; inet < num_alm_nets; ++inet)
        std::printf("Net %d Src %d Source Oterm %x Bus %d\n", inet, static_cast<int>(nets[inet].atom_id),
                    nets[inet].oterm_type.get_handle(), nets[inet].bus_index);

    if (dot) {
        std::fprintf(dot, "}\n");
        std::fclose(dot);
    }
}
