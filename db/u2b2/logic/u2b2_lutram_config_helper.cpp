/*
 * Records in a configuration where each LUTRAM atom sits and which LE output and control lines it
 * uses, as properties keyed by slice, by atom or by atom port bit. Port choices come either from
 * defaults, derived from the location or a table, or from the bindings in the configuration's
 * block; both routes write the same property, and get_port_path_info reads it back. The methods
 * that read bindings need the port binder to have run on that block first. One table of six
 * control inputs fixes the slots, the defaults and the order in which inputs are recorded.
 */
#include "db/u2b2/logic/u2b2_lutram_config_helper.h"

#include "db/u2b2/config/u2b2_config.h"
#include "db/u2b2/framework/u2b2_control_line_names.h"
#include "db/u2b2/framework/u2b2_slice_properties.h"
#include "db/u2b2/netlist/u2b2_atom_netlist.h"
#include "host/core/mem_containers.h"
#include "host/design/cdb_ibr_graph.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>
#include <vector>

namespace {

using LE_OUTPUT_TYPE = U2B2_LUTRAM_SLICE_PORT_INFO::LE_OUTPUT_TYPE;
using LCB_PORT_TYPE = U2B2_LUTRAM_SLICE_PORT_INFO::LCB_PORT_TYPE;

// clang-format off
/// The control inputs of a LUTRAM slice in the order of their slots, each with the line it takes unless
/// the binder says otherwise.
constexpr struct {
    // The row number is the slot number that get_db_port_u2b2_cfg_lutram_port_index returns and
    // that m_inputs is indexed by, so reordering rows moves the stored values.
    DB_INPUT_PORT_TYPE m_port;
    // Used by set_default_input_port alone. It need not agree with the binder: DB_IPORT_ENA0
    // defaults to LCB_LSIMA here, while the binder's table gives it IBR_LSIMC.
    LCB_PORT_TYPE m_default;
} s_control_inputs[] = {
    {DB_IPORT_CLK0, U2B2_LUTRAM_SLICE_PORT_INFO::LCB_LABCLKA},
    {DB_IPORT_CLK1, U2B2_LUTRAM_SLICE_PORT_INFO::LCB_LABCLKB},
    {DB_IPORT_ENA0, U2B2_LUTRAM_SLICE_PORT_INFO::LCB_LSIMA},
    {DB_IPORT_ENA1, U2B2_LUTRAM_SLICE_PORT_INFO::LCB_LSIMC},
    {DB_IPORT_ENA2, U2B2_LUTRAM_SLICE_PORT_INFO::LCB_NONE},
    {DB_IPORT_ACLR, U2B2_LUTRAM_SLICE_PORT_INFO::LCB_LSIMB},
};

/// The control lines that a control input may be bound to.
constexpr std::pair<char const*, LCB_PORT_TYPE> s_control_lines[] = {
    {IBR_LSIMA,   U2B2_LUTRAM_SLICE_PORT_INFO::LCB_LSIMA},
    {IBR_LSIMB,   U2B2_LUTRAM_SLICE_PORT_INFO::LCB_LSIMB},
    {IBR_LSIMC,   U2B2_LUTRAM_SLICE_PORT_INFO::LCB_LSIMC},
    {IBR_LSIMD,   U2B2_LUTRAM_SLICE_PORT_INFO::LCB_LSIMD},
    {IBR_LSIME,   U2B2_LUTRAM_SLICE_PORT_INFO::LCB_LSIME},
    {IBR_LSIMF,   U2B2_LUTRAM_SLICE_PORT_INFO::LCB_LSIMF},
    {IBR_LABCLKA, U2B2_LUTRAM_SLICE_PORT_INFO::LCB_LABCLKA},
    {IBR_LABCLKB, U2B2_LUTRAM_SLICE_PORT_INFO::LCB_LABCLKB},
    {IBR_LABCLKC, U2B2_LUTRAM_SLICE_PORT_INFO::LCB_LABCLKC},
    {IBR_LABCLKD, U2B2_LUTRAM_SLICE_PORT_INFO::LCB_LABCLKD},
};

/// By the LE output digit of a data-output graph port.
constexpr LE_OUTPUT_TYPE s_le_outputs[] = {
    U2B2_LUTRAM_SLICE_PORT_INFO::LE_OUTPUT_0, U2B2_LUTRAM_SLICE_PORT_INFO::LE_OUTPUT_1,
    U2B2_LUTRAM_SLICE_PORT_INFO::LE_OUTPUT_2, U2B2_LUTRAM_SLICE_PORT_INFO::LE_OUTPUT_3,
};
// clang-format on

/// Where the LE output digit stands in a data-output graph port's name, "aleN_outD".
constexpr std::size_t leout_number_index = 8;

// One property name serves inputs and outputs; the port name and index in the key keep their
// values apart.
constexpr char PHYSICAL_PATH[] = "PHYSICAL_PATH";
/// The data output of a LUTRAM slice.
constexpr DB_OUTPUT_PORT_TYPE LUTRAM_DATA_OUTPUT = DB_OPORT_PORTBDATAOUT;

/// The control lines, interned once.
MEM_VECTOR<std::pair<CDB_IBR_SYMBOL, LCB_PORT_TYPE>> const& control_lines() {
    // Interning the names up front lets set_lcb_type compare symbols and leave the text alone.
    // "INVALID", which the binder's table names for global enables, is not among them.
    static auto const lines = [] {
        MEM_VECTOR<std::pair<CDB_IBR_SYMBOL, LCB_PORT_TYPE>> interned;
        for (auto const& [name, value] : s_control_lines)
            interned.emplace_back(CDB_IBR_SYMBOL(name), value);
        return interned;
    }();
    return lines;
}

/// The checks before the helper reads bindings: the netlist the configuration was populated from, and the
/// block that holds the bindings.
CDB_IBR_BLOCK* bound_block_of(U2B2_CONFIG* config) {
    // The order matters: the configuration is dereferenced for the bridge, and the bridge for the
    // netlist, so each pointer is tested before the next step uses it.
    U2B2_CDB_CHECK_MSG(config != nullptr, "config != NULL");
    U2B2_NETLIST::ATOM_ROUTE_NETLIST_BRIDGE const* const bridge = config->get_netlist_bridge();
    U2B2_CDB_CHECK_MSG(bridge != nullptr, "bridge != NULL");
    U2B2_CDB_CHECK_MSG(bridge->get_atom_netlist() != nullptr, "atom_netlist != NULL");
    U2B2_CDB_CHECK_MSG(config->m_block != nullptr, "config->m_block != NULL");
    return config->m_block;
}

/// The identifier text of an input port type; those of the six control inputs are looked up once.
char const* port_name(DB_INPUT_PORT_TYPE port) {
    // Holds the returned pointers and not copies of the text, so it relies on the translator's
    // strings staying where they are.
    static auto const control_names = [] {
        std::array<char const*, std::size(s_control_inputs)> names{};
        for (std::size_t slot = 0; slot < names.size(); ++slot)
            names[slot] = DBS_TRANSLATOR::get_debug_string_name(s_control_inputs[slot].m_port);
        return names;
    }();
    for (std::size_t slot = 0; slot < control_names.size(); ++slot)
        if (s_control_inputs[slot].m_port == port)
            return control_names[slot];
    // Reached for a port type outside the six slots, which is translated afresh on each call.
    return DBS_TRANSLATOR::get_debug_string_name(port);
}

/// The port-type symbol of a control input, interned once for each slot.
VSYM control_input_symbol(DB_INPUT_PORT_TYPE port) {
    // Slots line up with s_control_inputs, so the search below can compare port types there and
    // return the symbol at the same index.
    static auto const symbols = [] {
        std::array<VSYM, std::size(s_control_inputs)> interned{};
        for (std::size_t slot = 0; slot < interned.size(); ++slot)
            interned[slot] = U2B2_NETLIST::iterm_type_symbol(s_control_inputs[slot].m_port);
        return interned;
    }();
    for (std::size_t slot = 0; slot < symbols.size(); ++slot)
        if (s_control_inputs[slot].m_port == port)
            return symbols[slot];
    return U2B2_NETLIST::iterm_type_symbol(port);
}
// Overload for output types: the LUTRAM data output is looked up once, and another type is
// translated on each call.
char const* port_name(DB_OUTPUT_PORT_TYPE port) {
    static char const* const data_output = DBS_TRANSLATOR::get_debug_string_name(LUTRAM_DATA_OUTPUT);
    return port == LUTRAM_DATA_OUTPUT ? data_output : DBS_TRANSLATOR::get_debug_string_name(port);
}

} // namespace

// DB_IPORT_CLK0 gives 0 and DB_IPORT_ACLR gives 5. A port without a row is fatal, so a returned
// slot can index an array with one entry per row.
int get_db_port_u2b2_cfg_lutram_port_index(DB_INPUT_PORT_TYPE port) {
    for (std::size_t slot = 0; slot < std::size(s_control_inputs); ++slot)
        if (s_control_inputs[slot].m_port == port)
            return static_cast<int>(slot);
    U2B2_CDB_FATAL("unexpected clk port type");
}

// Puts each output and input back to its "none" value. LCB_UNBOUND is a different value, which
// set_lcb_type stores for an input that has no binding.
void U2B2_LUTRAM_SLICE_PORT_INFO::reset() {
    std::ranges::fill(m_outputs, LE_OUTPUT_NONE);
    std::ranges::fill(m_inputs, LCB_NONE);
}

U2B2_LUTRAM_SLICE_PORT_INFO::LCB_PORT_TYPE
U2B2_LUTRAM_SLICE_PORT_INFO::get_input_port(DB_INPUT_PORT_TYPE port) const {
    // A port outside the six control inputs is fatal in the index lookup, before the array is
    // touched.
    return m_inputs[get_db_port_u2b2_cfg_lutram_port_index(port)];
}

void U2B2_LUTRAM_SLICE_PORT_INFO::set_input_port(DB_INPUT_PORT_TYPE port, LCB_PORT_TYPE value) {
    // The value is stored as given; only the port is checked, by the index lookup.
    m_inputs[get_db_port_u2b2_cfg_lutram_port_index(port)] = value;
}

// Builds a key without needing a configuration, so nothing is read or written; the two functions
// after it do the same for atoms and atom ports.
BCM_SYMBOL U2B2_LUTRAM_CONFIG_HELPER::get_slice_symbol(unsigned int slice, std::string const& name) {
    return u2b2_slice_property_key(slice, name);
}

BCM_SYMBOL U2B2_LUTRAM_CONFIG_HELPER::get_atom_property_symbol(unsigned int atom_id,
                                                               std::string const& name) {
    return u2b2_atom_property_key(atom_id, name);
}

BCM_SYMBOL U2B2_LUTRAM_CONFIG_HELPER::get_atom_port_symbol(unsigned int atom_id, std::string const& port_name,
                                                           unsigned int index, std::string const& name) {
    return u2b2_atom_port_property_key(atom_id, port_name, index, name);
}

int U2B2_LUTRAM_CONFIG_HELPER::get_slice_int_property(U2B2_CONFIG* config, unsigned int slice,
                                                      std::string const& name) {
    return u2b2_get_slice_int_property(config, slice, name);
}

int U2B2_LUTRAM_CONFIG_HELPER::get_atom_int_property(U2B2_CONFIG* config, unsigned int atom_id,
                                                     std::string const& name) {
    return u2b2_get_atom_int_property(config, atom_id, name);
}

void U2B2_LUTRAM_CONFIG_HELPER::set_slice_property(U2B2_CONFIG* config, unsigned int slice,
                                                   std::string const& name, int value, bool overwrite) {
    u2b2_set_slice_property(config, slice, name, value, overwrite);
}

void U2B2_LUTRAM_CONFIG_HELPER::set_atom_property(U2B2_CONFIG* config, unsigned int atom_id,
                                                  std::string const& name, int value, bool overwrite) {
    u2b2_set_atom_property(config, atom_id, name, value, overwrite);
}

// Takes no slice or atom, unlike the integer properties above: the name alone selects the value
// within the configuration.
BCM_SYMBOL U2B2_LUTRAM_CONFIG_HELPER::get_custom_symbol_property(U2B2_CONFIG* config,
                                                                 std::string const& name) {
    return u2b2_get_custom_symbol_property(config, name);
}

void U2B2_LUTRAM_CONFIG_HELPER::set_custom_symbol_property(U2B2_CONFIG* config, std::string const& name,
                                                           std::string const& value, bool check) {
    u2b2_set_custom_symbol_property(config, name, value, check);
}

// The enumerator is stored as an integer and cast back by get_port_path_info, so renumbering
// LE_OUTPUT_TYPE would change the meaning of values already stored.
void U2B2_LUTRAM_CONFIG_HELPER::set_port_path_info(U2B2_CONFIG* config, unsigned int atom_id,
                                                   DB_OUTPUT_PORT_TYPE port, unsigned int index,
                                                   LE_OUTPUT_TYPE value) {
    u2b2_set_atom_port_property(config, atom_id, port_name(port), index, PHYSICAL_PATH, value);
}

// Counterpart for control inputs, with LCB_PORT_TYPE as the stored value. The callers in this
// helper pass index 0, since each control input is handled as a single bit.
void U2B2_LUTRAM_CONFIG_HELPER::set_port_path_info(U2B2_CONFIG* config, unsigned int atom_id,
                                                   DB_INPUT_PORT_TYPE port, unsigned int index,
                                                   LCB_PORT_TYPE value) {
    u2b2_set_atom_port_property(config, atom_id, port_name(port), index, PHYSICAL_PATH, value);
}

U2B2_LUTRAM_CONFIG_HELPER::LE_OUTPUT_TYPE
U2B2_LUTRAM_CONFIG_HELPER::get_port_path_info(U2B2_CONFIG* config, unsigned int atom_id,
                                              DB_OUTPUT_PORT_TYPE port, unsigned int index) {
    std::optional<int> const stored =
        u2b2_get_atom_port_property(config, atom_id, port_name(port), index, PHYSICAL_PATH);
    // A property that was never written reads as LE_OUTPUT_NONE, so a caller cannot tell it from a
    // stored "none".
    return stored ? static_cast<LE_OUTPUT_TYPE>(*stored) : U2B2_LUTRAM_SLICE_PORT_INFO::LE_OUTPUT_NONE;
}

U2B2_LUTRAM_CONFIG_HELPER::LCB_PORT_TYPE
U2B2_LUTRAM_CONFIG_HELPER::get_port_path_info(U2B2_CONFIG* config, unsigned int atom_id,
                                              DB_INPUT_PORT_TYPE port, unsigned int index) {
    std::optional<int> const stored =
        u2b2_get_atom_port_property(config, atom_id, port_name(port), index, PHYSICAL_PATH);
    // A missing property reads as LCB_NONE, not LCB_UNBOUND. The latter comes back only if it was
    // stored, so it tells that set_lcb_type looked and found no binding.
    return stored ? static_cast<LCB_PORT_TYPE>(*stored) : U2B2_LUTRAM_SLICE_PORT_INFO::LCB_NONE;
}

// Derives the output from the atom's place alone, without reading the block, so it works before
// any port is bound.
void U2B2_LUTRAM_CONFIG_HELPER::set_default_output_port(U2B2_CONFIG* config, unsigned int atom_id) {
    U2B2_CDB_CHECK_MSG(config != nullptr, "config != NULL");
    int const z = config->get_location(atom_id, false).subloc();
    // The remainder is the place within the ALM and the division turns it into a half: remainder 0
    // is BLE 0, and a remainder of one slice step is BLE 1.
    int const BLE =
        (z % U2B2_LUTRAM_CONFIG_HELPER_ATOMS_PER_ALM) / U2B2_LUTRAM_CONFIG_HELPER_SLICE_LOCATION_INDEX;
    U2B2_CDB_CHECK(BLE == 0 || BLE == 1);
    // Data bit 0 lies at the atom's own slice position, so this gives the same output as the
    // binder, which names output 3 * half: 0 for an even slice and 3 for an odd one.
    set_port_path_info(config, atom_id, LUTRAM_DATA_OUTPUT, 0,
                       BLE == 0 ? U2B2_LUTRAM_SLICE_PORT_INFO::LE_OUTPUT_0
                                : U2B2_LUTRAM_SLICE_PORT_INFO::LE_OUTPUT_3);
}

void U2B2_LUTRAM_CONFIG_HELPER::set_default_input_port(U2B2_CONFIG* config, unsigned int atom_id,
                                                       DB_INPUT_PORT_TYPE port) {
    // A port without a row keeps this value and has it stored; the slot lookup, by contrast,
    // treats such a port as fatal.
    LCB_PORT_TYPE value = U2B2_LUTRAM_SLICE_PORT_INFO::LCB_NONE;
    for (auto const& input : s_control_inputs)
        if (input.m_port == port)
            value = input.m_default;
    set_port_path_info(config, atom_id, port, 0, value);
}

// Records the atom's place in both directions: the slice leads to the atom id, and the atom leads
// to its ALE, BLE and coordinates. The checks come before the first write, so a bad location
// leaves no partial record.
void U2B2_LUTRAM_CONFIG_HELPER::populate_atom_slice_index(U2B2_CONFIG* config, unsigned int atom_id) {
    U2B2_CDB_CHECK_MSG(config != nullptr, "config != NULL");
    GEN_COORD const location = config->get_location(atom_id, false);
    int const slice_z_location = location.subloc();
    U2B2_CDB_CHECK(slice_z_location >= 0);
    U2B2_CDB_CHECK(slice_z_location <
                   U2B2_LUTRAM_CONFIG_HELPER_MAX_SLICES * U2B2_LUTRAM_CONFIG_HELPER_SLICE_LOCATION_INDEX);
    // Just two places within an ALM are slice starts, the first and the one a slice step later.
    // Another remainder would be rounded down by the division below and recorded under a slice the
    // atom does not start.
    U2B2_CDB_CHECK(slice_z_location % U2B2_LUTRAM_CONFIG_HELPER_ATOMS_PER_ALM ==
                       U2B2_LUTRAM_CONFIG_HELPER_SLICE_LOCATION_INDEX ||
                   slice_z_location % U2B2_LUTRAM_CONFIG_HELPER_ATOMS_PER_ALM == 0);
    int const slice = slice_z_location / U2B2_LUTRAM_CONFIG_HELPER_SLICE_LOCATION_INDEX;
    set_slice_property(config, static_cast<unsigned>(slice), "ATOM_ID", static_cast<int>(atom_id), false);
    // Counts slice pairs in location order and is not the ALE number in graph-port names. Slice 13
    // is stored as ALE 6, BLE 1, while the binder puts that pair on "ale8".
    set_atom_property(config, atom_id, "ALE", slice >> 1, false);
    set_atom_property(config, atom_id, "BLE", slice & 1, false);
    set_atom_property(config, atom_id, "X", location.x(), false);
    set_atom_property(config, atom_id, "Y", location.y(), false);
    // Keeps the undivided sub-location, from which the slice can be worked out again.
    set_atom_property(config, atom_id, "Z", slice_z_location, false);
}

// Reads the outputs from the names of the graph ports bound to data bit 0; other data bits of the
// atom are not looked at.
void U2B2_LUTRAM_CONFIG_HELPER::populate_leout_port_type(U2B2_CONFIG* config, unsigned int atom_id) {
    static VSYM const data_output = U2B2_NETLIST::oterm_type_symbol(LUTRAM_DATA_OUTPUT);
    CDB_IBR_BLOCK* const block = bound_block_of(config);
    std::vector<unsigned> const& ibr_port_ids =
        block->get_graph_ports_from_logical_port(CDB_IBR_LOGICAL_PORT(atom_id, data_output, 0));
    // At least one binding is required. The binder skips outputs without fan-out, so an atom whose
    // data bit 0 drives nothing is fatal here.
    U2B2_CDB_CHECK(0 < ibr_port_ids.size() &&
                   ibr_port_ids.size() <= U2B2_LUTRAM_CONFIG_HELPER_NUM_SLICE_DATA_OUTPUTS);
    for (unsigned i = 0; i < ibr_port_ids.size(); ++i) {
        std::string_view const str = block->get_port_name(ibr_port_ids[i]).cname();
        // A name too short to hold the digit is read as one without it.
        char const leout = str.size() > leout_number_index ? str[leout_number_index] : '\0';
        // In "ale9_out3" character 8 is '3'. The fixed index depends on a one-digit ALE number: in
        // "ale10_out3" it would land on 't' and fail this check.
        U2B2_CDB_CHECK_MSG(leout >= '0' && leout <= '9',
                           "str[leout_number_index] >= '0' && str[leout_number_index] <= '9'");
        unsigned const digit = static_cast<unsigned>(leout - '0');
        // Digits 4 to 9 pass the check above but have no entry in the table, so they are stopped
        // before it is indexed.
        if (digit >= std::size(s_le_outputs))
            U2B2_CDB_FATAL("Unsupported leout index for lutram");
        // The index i counts the graph ports bound to bit 0, not data bits, so a second output of
        // the same bit goes under index 1.
        set_port_path_info(config, atom_id, LUTRAM_DATA_OUTPUT, i, s_le_outputs[digit]);
    }
}

// Covers all six slots, DB_IPORT_ENA2 included, so afterwards each control input has a stored
// value even when nothing was bound to it.
void U2B2_LUTRAM_CONFIG_HELPER::set_lcb_input_port_info(U2B2_CONFIG* config, unsigned int atom_id) {
    for (auto const& input : s_control_inputs)
        set_lcb_type(config, atom_id, input.m_port);
}

void U2B2_LUTRAM_CONFIG_HELPER::set_lcb_type(U2B2_CONFIG* config, unsigned int atom_id,
                                             DB_INPUT_PORT_TYPE port) {
    CDB_IBR_BLOCK* const block = bound_block_of(config);
    std::vector<unsigned> const& ibr_port_ids = block->get_graph_ports_from_logical_port(
        CDB_IBR_LOGICAL_PORT(atom_id, control_input_symbol(port), 0));
    // Stays in place when the input has no graph port, as for an unconnected input or an enable on
    // a global network, for which the binder keeps no binding.
    LCB_PORT_TYPE value = U2B2_LUTRAM_SLICE_PORT_INFO::LCB_UNBOUND;
    if (!ibr_port_ids.empty()) {
        // A control input takes one line at most; a second binding would leave no single value to
        // store.
        U2B2_CDB_CHECK(ibr_port_ids.size() <= 1);
        CDB_IBR_SYMBOL const bound = block->get_port_name(ibr_port_ids.front());
        auto const line =
            std::ranges::find(control_lines(), bound, [](auto const& entry) { return entry.first; });
        // A clock on DB_IPORT_CLK1 from a global network is bound to IBR_LABCLKB and gives
        // LCB_LABCLKB. LCB_NONE here means that the input is bound, but to a port that is not one
        // of the ten known lines.
        value = line == control_lines().end() ? U2B2_LUTRAM_SLICE_PORT_INFO::LCB_NONE : line->second;
    }
    set_port_path_info(config, atom_id, port, 0, value);
}
