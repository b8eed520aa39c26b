/*
 * Turns DSP atom port bits into named lines of the hard block by constant rows, with small
 * conversions for settings, names and bit texts. The settings read from the property table choose
 * among the mode rows, the chosen row gives an IP bit, and the routing rows give the bus and index
 * from which the physical name is built. The tables are read-only; the state kept between calls is
 * the cached port type symbols and the property keys, made on first use.
 */
#include "db/u2b2/dsp/u2b2_kd_dsp_tables.h"

#include "db/u2b2/framework/u2b2_port_map_db.h"
#include "host/core/mem_containers.h"
#include "host/design/dbcm_chip.h"
#include "host/design/vsym_property_table.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr int COEF = DSP_CONDITION_COEF;
constexpr int PRE = DSP_CONDITION_PREADDER;

// The 19th bit of AY and BY has no room in an 18-bit IP port, so without the pre-adder it takes
// bit 17 of ports 5 and 2. With the pre-adder, AZ and BZ fill those ports, and AY and BY keep 18
// bits.
constexpr U2B2_DSP_MODE_LOGICAL_TO_IP_MAP s_mode_18x19[] = {
    // condition   atom port            logical   IP port  IP bits
    {COEF, 0, DB_IPORT_AX, 0, 17, 3, 0, 17},       {COEF, 0, DB_IPORT_BX, 0, 17, 0, 0, 17},
    {COEF, 1, DB_IPORT_COEFSELA, 0, 2, 3, 15, 17}, {COEF, 1, DB_IPORT_COEFSELB, 0, 2, 0, 15, 17},
    {PRE, 0, DB_IPORT_AY, 0, 17, 4, 0, 17},        {PRE, 0, DB_IPORT_AY, 18, 18, 5, 17, 17},
    {PRE, 0, DB_IPORT_BY, 0, 17, 1, 0, 17},        {PRE, 0, DB_IPORT_BY, 18, 18, 2, 17, 17},
    {PRE, 1, DB_IPORT_BY, 0, 17, 1, 0, 17},        {PRE, 1, DB_IPORT_BZ, 0, 17, 2, 0, 17},
    {PRE, 1, DB_IPORT_AY, 0, 17, 4, 0, 17},        {PRE, 1, DB_IPORT_AZ, 0, 17, 5, 0, 17},
};

// A 27-bit operand is split over two IP ports: AX bit 20 goes to port 0 bit 20 - 9 = 11, which the
// routing rows place on leim[58 + 11] = leim[69]. With the pre-adder the split of AY moves from
// bit 9 to bit 18 and ends at bit 25.
constexpr U2B2_DSP_MODE_LOGICAL_TO_IP_MAP s_mode_27x27[] = {
    {COEF, 0, DB_IPORT_AX, 9, 26, 0, 0, 17},       {COEF, 0, DB_IPORT_AX, 0, 8, 3, 0, 8},
    {COEF, 1, DB_IPORT_COEFSELA, 0, 2, 3, 15, 17}, {COEF, 1, DB_IPORT_COEFSELB, 0, 2, 0, 15, 17},
    {PRE, 0, DB_IPORT_AY, 9, 26, 1, 0, 17},        {PRE, 0, DB_IPORT_AY, 0, 8, 4, 0, 8},
    {PRE, 1, DB_IPORT_AY, 18, 25, 1, 0, 7},        {PRE, 1, DB_IPORT_AZ, 18, 25, 2, 0, 7},
    {PRE, 1, DB_IPORT_AY, 0, 17, 4, 0, 17},        {PRE, 1, DB_IPORT_AZ, 0, 17, 5, 0, 17},
};

// Clock and enable bits 1 and 2 interleave, hence step 2: clock bit 2 is on 104 + 2 * (2 - 1) =
// 106, between enables 105 and 107. Their bit 0 lies elsewhere and needs its own row.
constexpr U2B2_DSP_IP_TO_ROUTING_MAP s_input_routing[] = {
    // IP port  IP bits  line      base  reverse  step
    {0, 0, 17, "leim", 58, 0, 1},
    {1, 0, 17, "leim", 40, 0, 1},
    {2, 0, 17, "leim", 126, 0, 1},
    {3, 0, 17, "leim", 18, 0, 1},
    {4, 0, 17, "leim", 0, 0, 1},
    {5, 0, 17, "leim", 86, 0, 1},
    {IP_INPUT_CLOCK, 0, 0, "leim", 148, 0, 0},
    {IP_INPUT_ENABLE, 0, 0, "leim", 149, 0, 0},
    {IP_INPUT_CLOCK, 1, 2, "leim", 104, 0, 2},
    {IP_INPUT_ENABLE, 1, 2, "leim", 105, 0, 2},
    {IP_INPUT_CLEAR, 0, 1, "leim", 108, 0, 1},
    {IP_INPUT_GLOBAL_CLOCK, 0, 2, "labclk", 0, 0, 1},
    {IP_INPUT_GLOBAL_CLEAR, 0, 1, "labclk", 3, 0, 1},
    {IP_INPUT_NEGATE, 0, 0, "leim", 147, 0, 0},
    {IP_INPUT_LOADCONST, 0, 0, "leim", 146, 0, 0},
    {IP_INPUT_ACCUMULATE, 0, 0, "leim", 145, 0, 0},
    {IP_INPUT_SUB, 0, 0, "leim", 144, 0, 0},
};

template <class PORT_TYPE>
VSYM bcm_port_type(PORT_TYPE type) {
    // Each port enumeration instantiates its own cache, so an input and an output type with the
    // same number do not share a symbol.
    static MEM_UNORDERED_MAP<int, VSYM> cache;
    auto [at, is_new] = cache.try_emplace(static_cast<int>(type));
    if (is_new)
        at->second = BCM_SYMBOL(DBS_TRANSLATOR::get_debug_string_name(type));
    return at->second;
}

} // namespace

std::span<U2B2_DSP_MODE_LOGICAL_TO_IP_MAP const> dsp_mode_18x19() {
    return s_mode_18x19;
}

std::span<U2B2_DSP_MODE_LOGICAL_TO_IP_MAP const> dsp_mode_27x27() {
    return s_mode_27x27;
}

std::span<U2B2_DSP_IP_TO_ROUTING_MAP const> dsp_input_routing() {
    return s_input_routing;
}

VSYM dsp_bcm_port_type(DB_INPUT_PORT_TYPE type) {
    return bcm_port_type(type);
}

VSYM dsp_bcm_port_type(DB_OUTPUT_PORT_TYPE type) {
    return bcm_port_type(type);
}

VTL_BOOL_VECTOR dsp_bits_from_string(char const* bit_str) {
    U2B2_CDB_CHECK(bit_str != 0);
    auto const length = static_cast<unsigned>(std::strlen(bit_str));
    VTL_BOOL_VECTOR bits(length);
    for (unsigned i = 0; i < length; ++i) {
        // The last character becomes bit 0, so "100" sets bit 2 alone; an empty text gives a
        // vector of length 0.
        char const c = bit_str[length - 1 - i];
        U2B2_CDB_CHECK_MSG(c == '0' || c == '1', "Invalid character seen in VTL_BOOL_VECTOR::operator =");
        bits.set_value(i, c == '1');
    }
    return bits;
}

std::string dsp_physical_name(std::string const& bus, int index) {
    // Room for the longest 32-bit index: 11 characters with the sign, two brackets and the
    // terminator make 14.
    char text[16];
    std::snprintf(text, sizeof text, "[%d]", index);
    return bus + text;
}

void dsp_map_physical_port(U2B2_PORT_MAP_DB* db, DBCM_CHIP const* chip, VSYM_HPATH const* path,
                           std::string const& bus, int index, U2B2_LOGICAL_PORT const& port,
                           U2B2_PORT_MAP_TYPE_ENUM kind) {
    BCM_SYMBOL const name(dsp_physical_name(bus, index));
    db->map(port, chip->get_device()->get_port_id(path, name), kind);
}

DSP_INPUT_CHOICES dsp_read_input_choices(VSYM_PROPERTY_TABLE const& properties) {
    static BCM_SYMBOL const preadder_key("DSP_PREADDER_EN");
    static BCM_SYMBOL const coef_key("DSP_EN_COEF");
    static BCM_SYMBOL const disabled("PREADDER_EN_PREADDER_DISABLED");
    U2B2_CDB_CHECK_MSG(properties.has_symbol(preadder_key),
                       "schema->has_symbol(BCM_SYMBOL(\"DSP_PREADDER_EN\"))");
    U2B2_CDB_CHECK_MSG(properties.has_bool(coef_key), "schema->has_bool(BCM_SYMBOL(\"DSP_EN_COEF\"))");
    // Any symbol but the disabled one counts as using the pre-adder. Both members are bool, so the
    // values must keep the order of the struct; a swap would still compile.
    return {properties.get_symbol(preadder_key) != disabled, properties.get_bool(coef_key)};
}
