// The DSP creator's lookups: an atom input bit to an IP bit through the mode table of the block's style,
// an IP bit to its routing line, and an atom output bit to its result bus and line.
#include "db/u2b2/dsp/u2b2_kd_dsp_config_creator_module.h"
#include "host/core/mem_containers.h"

#include <array>

namespace {

/// The result outputs: atom port, bits, result bus. Bit 37 of the first port is in two rows; the later wins.
constexpr struct {
    DB_OUTPUT_PORT_TYPE m_type;
    int m_first;
    int m_last;
    ROUTING_OUTPUT_PORT_TYPE m_routing;
} s_output_logical_to_routing_table[] = {
    {DB_OPORT_RESULTA, 0, 37, ROUTING_OUTPUT_LEFT},
    {DB_OPORT_RESULTA, 37, 73, ROUTING_OUTPUT_RIGHT},
    {DB_OPORT_RESULTB, 0, 36, ROUTING_OUTPUT_RIGHT},
};

/// The "BCM" symbols of a mode table's atom ports, row by row, interned on first use.
MEM_VECTOR<VSYM> row_symbols(std::span<U2B2_DSP_MODE_LOGICAL_TO_IP_MAP const> rows) {
    // The result runs parallel to the rows, one symbol per row with repeats kept, so that index i
    // means the same row in both.
    MEM_VECTOR<VSYM> symbols;
    symbols.reserve(rows.size());
    for (auto const& row : rows)
        symbols.push_back(dsp_bcm_port_type(static_cast<DB_INPUT_PORT_TYPE>(row.logical_type)));
    return symbols;
}

} // namespace

bool U2B2_KD_DSP_CONFIG_CREATOR_MODULE::find_input_ip_from_logical(VSYM_PROPERTY_TABLE& properties,
                                                                   VSYM logical_type, int logic_index,
                                                                   IP_INPUT_PORT_TYPE* physical_type,
                                                                   int* physical_index) {
    // The symbol lists are built once and kept, so they match only as long as the two mode tables
    // return the same rows in the same order on every call.
    static MEM_VECTOR<VSYM> const symbols_18x19 = row_symbols(dsp_mode_18x19());
    static MEM_VECTOR<VSYM> const symbols_27x27 = row_symbols(dsp_mode_27x27());
    int const style = operation_mode_style(properties);
    U2B2_CDB_CHECK_MSG(style == 0 || style == 1, "Unexpected mode group");
    auto const rows = style == 0 ? dsp_mode_18x19() : dsp_mode_27x27();
    MEM_VECTOR<VSYM> const& symbols = style == 0 ? symbols_18x19 : symbols_27x27;
    DSP_INPUT_CHOICES const choices = dsp_read_input_choices(properties);

    bool type_found = false;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        auto const& cur_logical_to_physical = rows[i];
        // The condition is tested before the port, so a row switched off by the settings does not
        // count as naming it. A port named only by such rows gives false instead of the fatal
        // error at the end.
        if (!dsp_row_condition_holds(cur_logical_to_physical.condition_kind,
                                     cur_logical_to_physical.condition_value, choices.m_coef_enabled,
                                     choices.m_preadder_used))
            continue;
        if (symbols[i] != logical_type)
            continue;
        // This is noted before the range test, to tell a port the rows do not know from a known
        // port with an uncovered bit.
        type_found = true;
        // One port may be split over several rows, so a bit outside this range moves on to the
        // next row.
        if (logic_index < cur_logical_to_physical.l_start_bus ||
            logic_index > cur_logical_to_physical.l_end_bus)
            continue;
        // The bit keeps its offset from the start of the range, so both ranges must be equally
        // long. A row taking bits 18 to 26 to IP bits 0 to 8 would send bit 20 to IP bit 2.
        U2B2_CDB_CHECK(cur_logical_to_physical.l_end_bus - cur_logical_to_physical.l_start_bus ==
                       cur_logical_to_physical.p_end_bus - cur_logical_to_physical.p_start_bus);
        *physical_type = static_cast<IP_INPUT_PORT_TYPE>(cur_logical_to_physical.physical_type);
        *physical_index =
            cur_logical_to_physical.p_start_bus + logic_index - cur_logical_to_physical.l_start_bus;
        // The first row that covers the bit decides, so the order of overlapping rows matters.
        return true;
    }
    U2B2_CDB_CHECK(!type_found);
    return false;
}

int U2B2_KD_DSP_CONFIG_CREATOR_MODULE::find_routing_index_from_input_ip(IP_INPUT_PORT_TYPE physical_type,
                                                                        int physical_index) {
    int routing_index = -1;
    // The search does not stop at a match, so the last row that covers the bit gives the line.
    for (auto const& row : dsp_input_routing())
        if (row.ip_type == physical_type && physical_index >= row.first && physical_index <= row.last)
            routing_index = dsp_routing_index(row, physical_index);
    // -1 stands for no match, so no row may yield it as a real line.
    U2B2_CDB_CHECK(routing_index != -1);
    return routing_index;
}

bool U2B2_KD_DSP_CONFIG_CREATOR_MODULE::find_output_routing_from_logical(
    VSYM_PROPERTY_TABLE& /*properties*/, VSYM logical_type, int logic_index,
    ROUTING_OUTPUT_PORT_TYPE* routing_type, int* routing_index) {
    static auto const symbols = [] {
        std::array<VSYM, std::size(s_output_logical_to_routing_table)> symbols;
        for (std::size_t i = 0; i < symbols.size(); ++i)
            symbols[i] = dsp_bcm_port_type(s_output_logical_to_routing_table[i].m_type);
        return symbols;
    }();
    bool found = false;
    for (std::size_t i = 0; i < symbols.size(); ++i) {
        auto const& row = s_output_logical_to_routing_table[i];
        if (symbols[i] == logical_type && logic_index >= row.m_first && logic_index <= row.m_last) {
            *routing_index = logic_index - row.m_first;
            *routing_type = row.m_routing;
            found = true;
        }
    }
    return found;
}
