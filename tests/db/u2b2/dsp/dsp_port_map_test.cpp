#include "db/u2b2/dsp/u2b2_kd_dsp_portmap_util.h"
#include "db/u2b2/dsp/u2b2_kd_fp_dsp_config_creator_module.h"
#include "host/core/mem_manager.h"
#include "host/design/vsym_property_table_builder.h"
#include "tests/db/u2b2/dsp/dsp_fixture.h"
#include "tests/support/asked_bytes_allocator.h"
#include "tests/support/fatal.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <unordered_map>

namespace {

using NAMES = std::vector<std::string>;

BCM_SYMBOL bcm(char const* name) {
    return BCM_SYMBOL(name);
}

/// The settings that the lookups read, for a mode and the two input choices.
VSYM_PROPERTY_TABLE settings(int mode, bool coef, bool preadder) {
    VSYM_PROPERTY_TABLE table;
    table.set_int(bcm("DSP_MODE_INT"), mode);
    table.set_bool(bcm("DSP_EN_COEF"), coef);
    table.set_symbol(bcm("DSP_PREADDER_EN"),
                     bcm(preadder ? "PREADDER_EN_PREADDER_ADD_MODE" : "PREADDER_EN_PREADDER_DISABLED"));
    return table;
}

// Atom input bits to IP bits, worked from the mode tables by hand: the style picks the table and the
// settings the rows.
TEST(DspLookups, InputBitsReachTheirIpBits) {
    struct CASE {
        int m_mode;
        bool m_coef;
        bool m_preadder;
        DB_INPUT_PORT_TYPE m_type;
        int m_bit;
        bool m_found;
        int m_ip_port;
        int m_ip_bit;
    };
    CASE const cases[] = {
        {2, false, false, DB_IPORT_AX, 5, true, 3, 5},
        {2, false, false, DB_IPORT_COEFSELA, 5, false, 0, 0},
        {2, true, false, DB_IPORT_COEFSELA, 2, true, 3, 17},
        {2, true, false, DB_IPORT_AX, 5, false, 0, 0},
        {2, false, false, DB_IPORT_AY, 18, true, 5, 17},
        {4, false, true, DB_IPORT_BZ, 3, true, 2, 3},
        {9, false, false, DB_IPORT_AX, 9, true, 0, 0},
        {9, false, false, DB_IPORT_AX, 8, true, 3, 8},
        {9, false, true, DB_IPORT_AY, 25, true, 1, 7},
        {9, false, false, DB_IPORT_BX, 0, false, 0, 0},
        {2, false, false, DB_IPORT_BX, 17, true, 0, 17},
        {2, false, false, DB_IPORT_BY, 18, true, 2, 17},
        {2, true, false, DB_IPORT_COEFSELB, 0, true, 0, 15},
        {2, false, true, DB_IPORT_AY, 0, true, 4, 0},
        {2, false, true, DB_IPORT_BY, 17, true, 1, 17},
        {2, false, true, DB_IPORT_AZ, 0, true, 5, 0},
        {9, true, false, DB_IPORT_COEFSELA, 0, true, 3, 15},
        {9, true, false, DB_IPORT_COEFSELB, 1, true, 0, 16},
        {9, false, false, DB_IPORT_AY, 9, true, 1, 0},
        {9, false, false, DB_IPORT_AY, 8, true, 4, 8},
        {9, false, true, DB_IPORT_AY, 17, true, 4, 17},
        {9, false, true, DB_IPORT_AZ, 18, true, 2, 0},
        {9, false, true, DB_IPORT_AZ, 25, true, 2, 7},
        {9, false, true, DB_IPORT_AZ, 0, true, 5, 0},
    };
    U2B2_KD_DSP_CONFIG_CREATOR_MODULE creator;
    for (CASE const& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.m_mode << " port " << c.m_type << " bit " << c.m_bit);
        VSYM_PROPERTY_TABLE table = settings(c.m_mode, c.m_coef, c.m_preadder);
        IP_INPUT_PORT_TYPE ip_port = IP_INPUT_DATA_5;
        int ip_bit = -7;
        EXPECT_EQ(creator.find_input_ip_from_logical(table, dsp_bcm_port_type(c.m_type), c.m_bit, &ip_port,
                                                     &ip_bit),
                  c.m_found);
        EXPECT_EQ(ip_port, c.m_found ? c.m_ip_port : IP_INPUT_DATA_5);
        EXPECT_EQ(ip_bit, c.m_found ? c.m_ip_bit : -7);
    }
}

TEST(DspLookups, RoutingLinesAndResultBuses) {
    U2B2_KD_DSP_CONFIG_CREATOR_MODULE creator;
    EXPECT_EQ(creator.find_routing_index_from_input_ip(static_cast<IP_INPUT_PORT_TYPE>(2), 17), 143);
    EXPECT_EQ(creator.find_routing_index_from_input_ip(IP_INPUT_CLOCK, 0), 148);
    EXPECT_EQ(creator.find_routing_index_from_input_ip(IP_INPUT_CLOCK, 1), 104);
    EXPECT_EQ(creator.find_routing_index_from_input_ip(IP_INPUT_CLOCK, 2), 106);
    EXPECT_EQ(creator.find_routing_index_from_input_ip(IP_INPUT_GLOBAL_CLEAR, 1), 4);

    struct CASE {
        DB_OUTPUT_PORT_TYPE m_type;
        int m_bit;
        bool m_found;
        ROUTING_OUTPUT_PORT_TYPE m_bus;
        int m_index;
    };
    CASE const cases[] = {
        {DB_OPORT_RESULTA, 36, true, ROUTING_OUTPUT_LEFT, 36},
        {DB_OPORT_RESULTA, 37, true, ROUTING_OUTPUT_RIGHT, 0},
        {DB_OPORT_RESULTA, 73, true, ROUTING_OUTPUT_RIGHT, 36},
        {DB_OPORT_RESULTA, 74, false, ROUTING_OUTPUT_LEFT, 0},
        {DB_OPORT_RESULTB, 36, true, ROUTING_OUTPUT_RIGHT, 36},
    };
    VSYM_PROPERTY_TABLE table;
    for (CASE const& c : cases) {
        SCOPED_TRACE(testing::Message() << c.m_type << " bit " << c.m_bit);
        ROUTING_OUTPUT_PORT_TYPE bus = ROUTING_OUTPUT_LEFT;
        int index = 0;
        EXPECT_EQ(creator.find_output_routing_from_logical(table, dsp_bcm_port_type(c.m_type), c.m_bit, &bus,
                                                           &index),
                  c.m_found);
        EXPECT_EQ(bus, c.m_bus);
        EXPECT_EQ(index, c.m_index);
    }
}

/// The bytes of a standard hashed map from port number to symbol with `entries` entries, buckets included.
std::size_t symbol_cache_bytes(int entries) {
    using ENTRY = std::pair<int const, VSYM>;
    g_bytes_asked = 0;
    std::unordered_map<int, VSYM, std::hash<int>, std::equal_to<int>, ASKED_BYTES_ALLOCATOR<ENTRY>> cache;
    for (int key = 0; key < entries; ++key)
        cache.try_emplace(key);
    return g_bytes_asked;
}

// The lookups keep, for the process, the symbol of every input port type asked for, and on the first lookup
// the symbol of each row of the two mode tables, 12 and 10 rows: all of it booked to the library. The rows
// name eight input port types, so the cache is full before the first lookup builds the row lists.
TEST(DspLookups, BookTheirSymbolsToTheLibrary) {
    IN_FRESH_PROCESS({
        auto const booked = [] { return MEM_MANAGER::current_memory("U2B2_CDB"); };
        U2B2_KD_DSP_CONFIG_CREATOR_MODULE creator;
        VSYM_PROPERTY_TABLE table = settings(2, false, false);
        IP_INPUT_PORT_TYPE ip_port{};
        int ip_bit = 0;

        std::uint64_t const before = booked();
        for (DB_INPUT_PORT_TYPE type : {DB_IPORT_AX, DB_IPORT_BX, DB_IPORT_COEFSELA, DB_IPORT_COEFSELB,
                                        DB_IPORT_AY, DB_IPORT_BY, DB_IPORT_BZ, DB_IPORT_AZ})
            dsp_bcm_port_type(type);
        dsp_bcm_port_type(DB_IPORT_AX);
        EXPECT_EQ(booked() - before, symbol_cache_bytes(8)) << "each port type once";

        std::uint64_t const cached = booked();
        EXPECT_TRUE(
            creator.find_input_ip_from_logical(table, dsp_bcm_port_type(DB_IPORT_AX), 5, &ip_port, &ip_bit));
        EXPECT_EQ(booked() - cached, (12 + 10) * sizeof(VSYM));
        EXPECT_TRUE(
            creator.find_input_ip_from_logical(table, dsp_bcm_port_type(DB_IPORT_BX), 5, &ip_port, &ip_bit));
        EXPECT_EQ(booked() - cached, (12 + 10) * sizeof(VSYM)) << "made once";
    });
}

TEST(DspLookups, UncoveredBitsAreFatal) {
    U2B2_KD_DSP_CONFIG_CREATOR_MODULE creator;
    IP_INPUT_PORT_TYPE ip_port{};
    int ip_bit = 0;
    struct CASE {
        int m_mode;
        bool m_preadder;
        DB_INPUT_PORT_TYPE m_type;
        int m_bit;
    };
    for (CASE const c : {CASE{2, false, DB_IPORT_AY, 19}, CASE{9, true, DB_IPORT_AY, 26}}) {
        VSYM_PROPERTY_TABLE table = settings(c.m_mode, false, c.m_preadder);
        EXPECT_FATAL(creator.find_input_ip_from_logical(table, dsp_bcm_port_type(c.m_type), c.m_bit, &ip_port,
                                                        &ip_bit),
                     "!type_found");
    }
    EXPECT_FATAL(creator.find_routing_index_from_input_ip(static_cast<IP_INPUT_PORT_TYPE>(6), 0),
                 "routing_index != -1");
    EXPECT_FATAL(creator.find_routing_index_from_input_ip(IP_INPUT_NEGATE, 1), "routing_index != -1");
    VSYM_PROPERTY_TABLE no_choices;
    no_choices.set_int(bcm("DSP_MODE_INT"), 2);
    EXPECT_FATAL(
        creator.find_input_ip_from_logical(no_choices, dsp_bcm_port_type(DB_IPORT_AX), 0, &ip_port, &ip_bit),
        "schema->has_symbol(BCM_SYMBOL(\"DSP_PREADDER_EN\"))");
    VSYM_PROPERTY_TABLE no_mode;
    EXPECT_FATAL(creator.operation_mode_style(no_mode), "Invalid operation mode");
}

/// A mode-2 MAC in the first instance with the control wiring of the port-map tests: global clock 0,
/// ordinary clock 1 and 2, global clear 1, enable 0 tied to GND, clear 0 tied to GND; result bits 36 to 38
/// of which 38 feeds nothing; cascade input bits 26 and 27; chain bits 0 and 63 of both chain buses.
struct WIRED_MAC {
    explicit WIRED_MAC(DSP_TEST_CHIP& chip, bool floating_point = false)
        : m_mac(chip.add_mac(2, !floating_point, floating_point ? CDB_KORBANEL_FP_MAC : CDB_KORBANEL_MAC)) {
        CDB_ATOM_NODE* const driver = chip.add_driver();
        CDB_ATOM_NODE* const sink = chip.add_driver();
        chip.drive(driver, 0, m_mac, DB_IPORT_CLK, 0)->set_global_routing_code(1);
        chip.drive(driver, 1, m_mac, DB_IPORT_CLK, 1);
        chip.drive(driver, 2, m_mac, DB_IPORT_CLK, 2);
        chip.drive(driver, 3, m_mac, DB_IPORT_ACLR, 1)->set_global_routing_code(-1);
        chip.m_atoms->create_input_term(m_mac, DB_IPORT_ACLR, 0)->tie(CDB_TIE_GND);
        chip.m_atoms->create_input_term(m_mac, DB_IPORT_ENA, 0)->tie(CDB_TIE_GND);
        chip.m_atoms->create_input_term(m_mac, DB_IPORT_ENA, 1);
        for (unsigned bit : {36u, 37u})
            chip.m_atoms->connect(m_mac, DB_OPORT_RESULTA, bit, sink, DB_IPORT_DATAA, bit);
        chip.m_atoms->create_output_term(m_mac, DB_OPORT_RESULTA, 38);
        chip.add_inputs(m_mac, DB_IPORT_SCANIN, 28);
        for (unsigned bit : {0u, 63u}) {
            chip.m_atoms->create_input_term(m_mac, DB_IPORT_CHAININ, bit);
            chip.m_atoms->create_output_term(m_mac, DB_OPORT_CHAINOUT, bit);
        }
    }
    CDB_ATOM_NODE* m_mac;
};

// The control inputs of a fixed-point and a floating-point atom with the same wiring reach the same lines:
// a global clock and its register on "labclk", a global clear on "labclk" past the clocks.
// A physical port of the DSP block is its bus followed by the index in brackets, as both creators name it.
TEST(DspPortMaps, NamePhysicalPortsByTheBusAndTheBracketedIndex) {
    U2B2_KD_DSP_CONFIG_CREATOR_MODULE fixed;
    EXPECT_EQ(fixed.physical_name_generator("leim", 58), "leim[58]");
    EXPECT_EQ(fixed.physical_name_generator("chainout", 0), "chainout[0]");
    U2B2_KD_DSP_PORTMAP_UTIL floating(nullptr);
    EXPECT_EQ(floating.get_port_name_string("macoutr", 36), "macoutr[36]");
    EXPECT_EQ(floating.get_port_name_string("labclk", 4), "labclk[4]");
}

TEST(DspPortMaps, FixedAndFloatingPointControlsReachTheSameLines) {
    for (bool const floating_point : {false, true}) {
        SCOPED_TRACE(floating_point ? "floating point" : "fixed point");
        DSP_TEST_CHIP chip;
        U2B2_KD_DSP_CONFIG_CREATOR_MODULE creator;
        U2B2_KD_FP_DSP_CONFIG_CREATOR_MODULE fp_creator;
        WIRED_MAC const wired(chip, floating_point);
        CDB_ATOM_NODE* const mac = wired.m_mac;
        U2B2_CONFIG* const config = chip.configure(creator, DSP_TEST_CHIP::INSTANCES[0], {mac});
        U2B2_CONFIG_CREATOR_MODULE& mapper = floating_point
                                                 ? static_cast<U2B2_CONFIG_CREATOR_MODULE&>(fp_creator)
                                                 : static_cast<U2B2_CONFIG_CREATOR_MODULE&>(creator);
        mapper.populate_config(config, &chip.m_chip, nullptr);
        mapper.port_map_timing(&chip.m_maps, config, &chip.m_bcm_chip);
        mapper.port_map_top_level(&chip.m_maps, config, &chip.m_bcm_chip);

        for (auto kind : {TIMING, TOP_LEVEL}) {
            SCOPED_TRACE(kind == TIMING ? "timing" : "top level");
            EXPECT_EQ(chip.mapped(mac, DB_IPORT_CLK, 0, kind), NAMES{"dsp_x5_y1/labclk[0]"});
            EXPECT_EQ(chip.mapped(mac, DB_IPORT_CLK, 1, kind), NAMES{"dsp_x5_y1/leim[104]"});
            EXPECT_EQ(chip.mapped(mac, DB_IPORT_CLK, 2, kind), NAMES{"dsp_x5_y1/leim[106]"});
            EXPECT_EQ(chip.mapped(mac, DB_IPORT_ACLR, 1, kind), NAMES{"dsp_x5_y1/labclk[4]"});
            EXPECT_EQ(chip.mapped(mac, DB_IPORT_ACLR, 0, kind), NAMES{});
            EXPECT_EQ(chip.mapped(mac, DB_IPORT_ENA, 1, kind), NAMES{});
            EXPECT_EQ(chip.mapped(mac, DB_OPORT_RESULTA, 38, kind), NAMES{});
            EXPECT_EQ(chip.mapped(mac, DB_IPORT_SCANIN, 26, kind), NAMES{"dsp_x5_y1/cascadein[26]"});
            EXPECT_EQ(chip.mapped(mac, DB_IPORT_SCANIN, 27, kind), NAMES{});
            EXPECT_EQ(chip.mapped(mac, DB_IPORT_CHAININ, 63, kind), NAMES{"dsp_x5_y1/chainin[63]"});
            EXPECT_EQ(chip.mapped(mac, DB_OPORT_CHAINOUT, 0, kind), NAMES{"dsp_x5_y1/chainout[0]"});
        }
        U2B2_LOGICAL_PORT const clear0(mac->get_id(), U2B2_NETLIST::iterm_type_symbol(DB_IPORT_ACLR), 0);
        EXPECT_TRUE(chip.m_maps.has_unmap(clear0));
        EXPECT_TRUE(chip.m_maps.has_timing_unmap(clear0));
        EXPECT_EQ(chip.mapped_register(mac, "register_clock0", TIMING), NAMES{"dsp_x5_y1/labclk[0]"});
        EXPECT_EQ(chip.mapped_register(mac, "register_clock1", TIMING), NAMES{"dsp_x5_y1/leim[104]"});
        EXPECT_EQ(chip.mapped_register(mac, "register_clock2", TIMING), NAMES{"dsp_x5_y1/leim[106]"});
        EXPECT_EQ(chip.mapped_register(mac, "register_clock0", TOP_LEVEL), NAMES{});
        // The two output tables disagree on bit 37 of the first result.
        EXPECT_EQ(chip.mapped(mac, DB_OPORT_RESULTA, 36, TOP_LEVEL), NAMES{"dsp_x5_y1/macoutl[36]"});
        EXPECT_EQ(chip.mapped(mac, DB_OPORT_RESULTA, 37, TOP_LEVEL),
                  NAMES{floating_point ? "dsp_x5_y1/macoutl[37]" : "dsp_x5_y1/macoutr[0]"});
    }
}

// Fixed point: data inputs map whether driven, tied or free; only the control inputs are unmapped.
TEST(DspPortMaps, FixedPointDataInputsAlwaysMap) {
    DSP_TEST_CHIP chip;
    U2B2_KD_DSP_CONFIG_CREATOR_MODULE creator;
    CDB_ATOM_NODE* const mac = chip.add_mac(2);
    mac->get_input_term_by_type(DB_IPORT_AX, 3)->tie(CDB_TIE_GND);
    chip.drive(chip.add_driver(), 0, mac, DB_IPORT_SUB, 0);
    U2B2_CONFIG* const config = chip.configure(creator, DSP_TEST_CHIP::INSTANCES[1], {mac});
    creator.populate_config(config, &chip.m_chip, nullptr);
    creator.port_map_top_level(&chip.m_maps, config, &chip.m_bcm_chip);
    EXPECT_EQ(chip.mapped(mac, DB_IPORT_AX, 3, TOP_LEVEL), NAMES{"dsp_x5_y2/leim[21]"});
    EXPECT_EQ(chip.mapped(mac, DB_IPORT_AY, 18, TOP_LEVEL), NAMES{"dsp_x5_y2/leim[103]"});
    EXPECT_EQ(chip.mapped(mac, DB_IPORT_BX, 17, TOP_LEVEL), NAMES{"dsp_x5_y2/leim[75]"});
    EXPECT_EQ(chip.mapped(mac, DB_IPORT_BY, 0, TOP_LEVEL), NAMES{"dsp_x5_y2/leim[40]"});
    EXPECT_EQ(chip.mapped(mac, DB_IPORT_SUB, 0, TOP_LEVEL), NAMES{"dsp_x5_y2/leim[144]"});
    EXPECT_FALSE(chip.m_maps.has_unmap(
        U2B2_LOGICAL_PORT(mac->get_id(), U2B2_NETLIST::iterm_type_symbol(DB_IPORT_AX), 3)));
}

// Floating point: the input table and the extra chain ports.
TEST(DspPortMaps, FloatingPointInputsAndChainBits) {
    DSP_TEST_CHIP chip;
    U2B2_KD_DSP_CONFIG_CREATOR_MODULE creator;
    U2B2_KD_FP_DSP_CONFIG_CREATOR_MODULE fp_creator;
    CDB_ATOM_NODE* const fp = chip.add_mac(2, false, CDB_KORBANEL_FP_MAC);
    CDB_ATOM_NODE* const later = chip.add_mac(2, false, CDB_KORBANEL_FP_MAC);
    CDB_ATOM_NODE* const driver = chip.add_driver();
    CDB_ATOM_NODE* const sink = chip.add_driver();
    chip.drive(driver, 0, fp, DB_IPORT_AX, 31);
    chip.drive(driver, 1, fp, DB_IPORT_AX, 9);
    chip.drive(driver, 2, fp, DB_IPORT_AZ, 23);
    chip.drive(driver, 3, later, DB_IPORT_AX, 9);
    chip.m_atoms->create_input_term(fp, DB_IPORT_AY, 0)->tie(CDB_TIE_VCC);
    chip.m_atoms->create_input_term(fp, DB_IPORT_DATAA, 0)->tie(CDB_TIE_VCC);
    chip.m_atoms->create_input_term(fp, DB_IPORT_AY, 1);
    chip.m_atoms->create_input_term(fp, DB_IPORT_CHAININ_EXT3, 35);
    chip.m_atoms->create_input_term(fp, DB_IPORT_CHAININ, 4)->tie(CDB_TIE_VCC);
    chip.m_atoms->create_input_term(fp, DB_IPORT_CHAININ_EXT0, 31);
    chip.m_atoms->create_output_term(fp, DB_OPORT_CHAINOUT_EXT1, 33);
    chip.m_atoms->connect(fp, DB_OPORT_RESULTB, 0, sink, DB_IPORT_DATAB, 0);
    chip.m_atoms->connect(fp, DB_OPORT_FLAGOUT3, 0, sink, DB_IPORT_DATAD, 0);
    chip.m_atoms->connect(fp, DB_OPORT_RESULTA, 38, sink, DB_IPORT_DATAC, 0);

    U2B2_CONFIG* const config = chip.configure(creator, DSP_TEST_CHIP::INSTANCES[2], {later, fp});
    fp_creator.create_configs(nullptr, chip.m_store.get());
    fp_creator.populate_config(config, &chip.m_chip, nullptr);
    EXPECT_EQ(VSYM_PROPERTY_TABLE_READER::size(*config->m_settings), 1u);
    fp_creator.port_map_top_level(&chip.m_maps, config, &chip.m_bcm_chip);
    fp_creator.port_map_timing(&chip.m_maps, config, &chip.m_bcm_chip);

    EXPECT_EQ(chip.mapped(fp, DB_IPORT_AX, 31, TOP_LEVEL), NAMES{"dsp_x5_y3/leim[95]"});
    EXPECT_EQ(chip.mapped(fp, DB_IPORT_AX, 9, TOP_LEVEL), NAMES{"dsp_x5_y3/leim[126]"});
    EXPECT_EQ(chip.mapped(fp, DB_IPORT_AZ, 23, TIMING), NAMES{"dsp_x5_y3/leim[10]"});
    EXPECT_EQ(chip.mapped(later, DB_IPORT_AX, 9, TOP_LEVEL), NAMES{});
    EXPECT_EQ(chip.mapped(fp, DB_OPORT_RESULTB, 0, TOP_LEVEL), NAMES{"dsp_x5_y3/macoutr[0]"});
    EXPECT_EQ(chip.mapped(fp, DB_OPORT_RESULTA, 38, TOP_LEVEL), NAMES{"dsp_x5_y3/macoutr[1]"});
    EXPECT_EQ(chip.mapped(fp, DB_OPORT_FLAGOUT3, 0, TOP_LEVEL), NAMES{"dsp_x5_y3/macoutl[35]"});
    EXPECT_EQ(chip.mapped(fp, DB_IPORT_CHAININ_EXT3, 35, TOP_LEVEL), NAMES{"dsp_x5_y3/chainin[35]"});
    EXPECT_EQ(chip.mapped(fp, DB_IPORT_CHAININ_EXT0, 31, TOP_LEVEL), NAMES{});
    EXPECT_EQ(chip.mapped(fp, DB_OPORT_CHAINOUT_EXT1, 33, TIMING), NAMES{"dsp_x5_y3/chainout[33]"});
    for (DB_INPUT_PORT_TYPE tied : {DB_IPORT_AY, DB_IPORT_DATAA}) {
        U2B2_LOGICAL_PORT const port(fp->get_id(), U2B2_NETLIST::iterm_type_symbol(tied), 0);
        EXPECT_TRUE(chip.m_maps.has_unmap(port));
        EXPECT_TRUE(chip.m_maps.has_timing_unmap(port));
        EXPECT_EQ(chip.mapped(port, TOP_LEVEL), NAMES{});
    }
    // A constant chain bit is marked unmapped, and then mapped all the same.
    U2B2_LOGICAL_PORT const tied_chain_bit(fp->get_id(), U2B2_NETLIST::iterm_type_symbol(DB_IPORT_CHAININ),
                                           4);
    EXPECT_TRUE(chip.m_maps.has_unmap(tied_chain_bit));
    EXPECT_EQ(chip.mapped(tied_chain_bit, TOP_LEVEL), NAMES{"dsp_x5_y3/chainin[4]"});
    U2B2_LOGICAL_PORT const free_bit(fp->get_id(), U2B2_NETLIST::iterm_type_symbol(DB_IPORT_AY), 1);
    EXPECT_FALSE(chip.m_maps.has_unmap(free_bit));
    EXPECT_EQ(chip.mapped(free_bit, TOP_LEVEL), NAMES{});
}

/// A control input bit of a MAC, whether a global network drives it, and the line it must reach.
struct CONTROL_LINE {
    DB_INPUT_PORT_TYPE m_type;
    unsigned m_bit;
    bool m_global;
    char const* m_line;
};

/// For the fixed-point and then the floating-point creator: a two-multiplier MAC whose control bits are
/// driven from one driver, `tie(chip, mac)` before it is configured, then populated by its creator, and
/// handed to `check(chip, mapper, config, mac)`.
template <class TIE, class CHECK>
void populate_driven_macs(std::span<CONTROL_LINE const> lines, TIE const& tie, CHECK const& check) {
    for (bool const floating_point : {false, true}) {
        SCOPED_TRACE(floating_point ? "floating point" : "fixed point");
        DSP_TEST_CHIP chip;
        U2B2_KD_DSP_CONFIG_CREATOR_MODULE creator;
        U2B2_KD_FP_DSP_CONFIG_CREATOR_MODULE fp_creator;
        CDB_ATOM_NODE* const mac =
            chip.add_mac(2, !floating_point, floating_point ? CDB_KORBANEL_FP_MAC : CDB_KORBANEL_MAC);
        CDB_ATOM_NODE* const driver = chip.add_driver();
        unsigned driver_bit = 0;
        for (CONTROL_LINE const& line : lines)
            chip.drive(driver, driver_bit++, mac, line.m_type, line.m_bit)
                ->set_global_routing_code(line.m_global ? 1 : 0);
        tie(chip, mac);
        U2B2_CONFIG* const config = chip.configure(creator, DSP_TEST_CHIP::INSTANCES[0], {mac});
        U2B2_CONFIG_CREATOR_MODULE& mapper = floating_point
                                                 ? static_cast<U2B2_CONFIG_CREATOR_MODULE&>(fp_creator)
                                                 : static_cast<U2B2_CONFIG_CREATOR_MODULE&>(creator);
        mapper.populate_config(config, &chip.m_chip, nullptr);
        check(chip, mapper, config, mac);
    }
}

/// Each line maps, in both maps, onto the line of its row.
void expect_each_line_mapped(DSP_TEST_CHIP& chip, CDB_ATOM_NODE* mac, std::span<CONTROL_LINE const> lines) {
    for (CONTROL_LINE const& line : lines)
        for (auto kind : {TIMING, TOP_LEVEL})
            EXPECT_EQ(chip.mapped(mac, line.m_type, line.m_bit, kind),
                      NAMES{std::string("dsp_x5_y1/") + line.m_line})
                << line.m_type << " bit " << line.m_bit;
}

// Every control input of both creators reaches its own line, worked from the routing rows by hand: the
// four single controls at leim[144] to leim[147], clock bit 0 at 148 and bits 1 and 2 at 104 and 106,
// enable bit 0 at 149 and bits 1 and 2 at 105 and 107 (the row's step of 2), clears at 108 and 109, and a
// global clock or clear at labclk[n] or labclk[3 + n]. Each case ties one enable bit to VCC, which maps
// nowhere and is marked in the map being filled only, and drives the other two.
TEST(DspPortMaps, EveryControlInputReachesItsLine) {
    struct CASE {
        unsigned m_tied_enable_bit;
        CONTROL_LINE m_enables[2];
    };
    CASE const cases[] = {
        {2, {{DB_IPORT_ENA, 0, false, "leim[149]"}, {DB_IPORT_ENA, 1, false, "leim[105]"}}},
        {0, {{DB_IPORT_ENA, 1, false, "leim[105]"}, {DB_IPORT_ENA, 2, false, "leim[107]"}}},
    };
    for (CASE const& each : cases) {
        SCOPED_TRACE(::testing::Message() << "enable bit " << each.m_tied_enable_bit << " tied");
        CONTROL_LINE const lines[] = {
            {DB_IPORT_SUB, 0, false, "leim[144]"},
            {DB_IPORT_ACCUMULATE, 0, false, "leim[145]"},
            {DB_IPORT_LOADCONST, 0, false, "leim[146]"},
            {DB_IPORT_NEGATE, 0, false, "leim[147]"},
            {DB_IPORT_CLK, 0, false, "leim[148]"},
            {DB_IPORT_CLK, 1, false, "leim[104]"},
            {DB_IPORT_CLK, 2, true, "labclk[2]"},
            each.m_enables[0],
            each.m_enables[1],
            {DB_IPORT_ACLR, 0, true, "labclk[3]"},
            {DB_IPORT_ACLR, 1, false, "leim[109]"},
        };
        unsigned const tied_bit = each.m_tied_enable_bit;
        populate_driven_macs(
            lines,
            [&](DSP_TEST_CHIP& chip, CDB_ATOM_NODE* mac) {
                chip.m_atoms->create_input_term(mac, DB_IPORT_ENA, tied_bit)->tie(CDB_TIE_VCC);
            },
            [&](DSP_TEST_CHIP& chip, U2B2_CONFIG_CREATOR_MODULE& mapper, U2B2_CONFIG* config,
                CDB_ATOM_NODE* mac) {
                U2B2_LOGICAL_PORT const tied(mac->get_id(), U2B2_NETLIST::iterm_type_symbol(DB_IPORT_ENA),
                                             tied_bit);
                mapper.port_map_top_level(&chip.m_maps, config, &chip.m_bcm_chip);
                EXPECT_TRUE(chip.m_maps.has_unmap(tied));
                EXPECT_FALSE(chip.m_maps.has_timing_unmap(tied));
                mapper.port_map_timing(&chip.m_maps, config, &chip.m_bcm_chip);
                EXPECT_TRUE(chip.m_maps.has_timing_unmap(tied));
                EXPECT_EQ(chip.mapped(tied, TOP_LEVEL), NAMES{});
                EXPECT_EQ(chip.mapped(tied, TIMING), NAMES{});
                expect_each_line_mapped(chip, mac, lines);
                EXPECT_EQ(chip.mapped_register(mac, "register_clock2", TIMING), NAMES{"dsp_x5_y1/labclk[2]"});
            });
    }
}

// Only the clock and the clear leave their leim lines for "labclk" when a global network feeds them: a
// global clock enable or single control stays where its routing row puts it, worked by hand: enable bit 0
// at leim[149], bit 1 at 105 + 2 * 0, the subtract control at leim[144].
TEST(DspPortMaps, OtherGlobalControlsKeepTheirLeimLines) {
    CONTROL_LINE const lines[] = {{DB_IPORT_ENA, 0, true, "leim[149]"},
                                  {DB_IPORT_ENA, 1, true, "leim[105]"},
                                  {DB_IPORT_SUB, 0, true, "leim[144]"}};
    populate_driven_macs(
        lines, [](DSP_TEST_CHIP&, CDB_ATOM_NODE*) {},
        [&](DSP_TEST_CHIP& chip, U2B2_CONFIG_CREATOR_MODULE& mapper, U2B2_CONFIG* config,
            CDB_ATOM_NODE* mac) {
            mapper.port_map_top_level(&chip.m_maps, config, &chip.m_bcm_chip);
            mapper.port_map_timing(&chip.m_maps, config, &chip.m_bcm_chip);
            expect_each_line_mapped(chip, mac, lines);
        });
}

// The floating-point data rows, first and last bit of each, worked by hand: AX onto IP ports 5 and 2, AY
// onto 3 and 0, AZ onto 4 and 1; bits 23 to 30 take the top of the low port and bit 31 its bit 9.
TEST(DspPortMaps, FloatingPointDataRows) {
    struct BIT {
        DB_INPUT_PORT_TYPE m_type;
        unsigned m_bit;
        int m_line;
    };
    BIT const bits[] = {
        {DB_IPORT_AX, 0, 86},  {DB_IPORT_AX, 8, 94},   {DB_IPORT_AX, 9, 126}, {DB_IPORT_AX, 22, 139},
        {DB_IPORT_AX, 23, 96}, {DB_IPORT_AX, 30, 103}, {DB_IPORT_AX, 31, 95}, {DB_IPORT_AY, 0, 18},
        {DB_IPORT_AY, 8, 26},  {DB_IPORT_AY, 9, 58},   {DB_IPORT_AY, 22, 71}, {DB_IPORT_AY, 23, 28},
        {DB_IPORT_AY, 30, 35}, {DB_IPORT_AY, 31, 27},  {DB_IPORT_AZ, 0, 0},   {DB_IPORT_AZ, 8, 8},
        {DB_IPORT_AZ, 9, 40},  {DB_IPORT_AZ, 22, 53},  {DB_IPORT_AZ, 23, 10}, {DB_IPORT_AZ, 30, 17},
        {DB_IPORT_AZ, 31, 9},
    };
    DSP_TEST_CHIP chip;
    U2B2_KD_DSP_CONFIG_CREATOR_MODULE creator;
    U2B2_KD_FP_DSP_CONFIG_CREATOR_MODULE fp_creator;
    CDB_ATOM_NODE* const fp = chip.add_mac(2, false, CDB_KORBANEL_FP_MAC);
    CDB_ATOM_NODE* const driver = chip.add_driver();
    unsigned driver_bit = 0;
    for (BIT const& bit : bits)
        chip.drive(driver, driver_bit++, fp, bit.m_type, bit.m_bit);
    U2B2_CONFIG* const config = chip.configure(creator, DSP_TEST_CHIP::INSTANCES[0], {fp});
    fp_creator.port_map_top_level(&chip.m_maps, config, &chip.m_bcm_chip);
    for (BIT const& bit : bits)
        EXPECT_EQ(chip.mapped(fp, bit.m_type, bit.m_bit, TOP_LEVEL),
                  NAMES{"dsp_x5_y1/leim[" + std::to_string(bit.m_line) + "]"})
            << bit.m_type << " bit " << bit.m_bit;
}

// A configuration without a path or without atoms leaves both maps alone.
TEST(DspPortMaps, NothingWithoutPathOrAtoms) {
    DSP_TEST_CHIP chip;
    U2B2_KD_DSP_CONFIG_CREATOR_MODULE creator;
    U2B2_KD_FP_DSP_CONFIG_CREATOR_MODULE fp_creator;
    WIRED_MAC const wired(chip);
    U2B2_CONFIG* const empty = chip.configure(creator, DSP_TEST_CHIP::INSTANCES[0], {});
    U2B2_CONFIG* const pathless = chip.configure(creator, DSP_TEST_CHIP::INSTANCES[1], {wired.m_mac});
    pathless->m_instance_path = nullptr;
    for (U2B2_CONFIG_CREATOR_MODULE* mapper : {static_cast<U2B2_CONFIG_CREATOR_MODULE*>(&creator),
                                               static_cast<U2B2_CONFIG_CREATOR_MODULE*>(&fp_creator)})
        for (U2B2_CONFIG* config : {empty, pathless}) {
            mapper->port_map_timing(&chip.m_maps, config, &chip.m_bcm_chip);
            mapper->port_map_top_level(&chip.m_maps, config, &chip.m_bcm_chip);
        }
    EXPECT_EQ(chip.mapped(wired.m_mac, DB_IPORT_CLK, 1, TIMING), NAMES{});
    EXPECT_EQ(chip.mapped(wired.m_mac, DB_IPORT_CLK, 1, TOP_LEVEL), NAMES{});
    EXPECT_EQ(chip.mapped_register(wired.m_mac, "register_clock1", TIMING), NAMES{});
}

} // namespace

namespace {

// Every step that reads the MAC atom stops, with the texts that all creators share, on a configuration
// without a bridge, a bridge without an atom view, or an atom id that the view does not hold.
TEST(DspPortMaps, AMacAtomOutsideTheViewIsFatal) {
    enum class STEP { POPULATE, FIXED_MAP, FLOATING_MAP };
    enum class FAULT { NO_BRIDGE, NO_VIEW, UNSEEN_ATOM };
    auto const run = [](STEP step, FAULT fault) {
        DSP_TEST_CHIP chip;
        U2B2_KD_DSP_CONFIG_CREATOR_MODULE creator;
        U2B2_KD_FP_DSP_CONFIG_CREATOR_MODULE fp_creator;
        chip.configure(creator, DSP_TEST_CHIP::INSTANCES[0], {chip.add_mac(2)});
        CDB_ATOM_NODE* const unseen = chip.add_mac(2);
        U2B2_CONFIG* const config = chip.configure(creator, DSP_TEST_CHIP::INSTANCES[1], {unseen});
        ATOM_ROUTE_NETLIST_BRIDGE_IMPL viewless(nullptr, nullptr);
        if (fault == FAULT::NO_BRIDGE)
            config->set_netlist_bridge(nullptr);
        else if (fault == FAULT::NO_VIEW)
            config->set_netlist_bridge(&viewless);
        if (step == STEP::POPULATE)
            creator.populate_config(config, &chip.m_chip, nullptr);
        else if (step == STEP::FIXED_MAP)
            creator.port_map_timing(&chip.m_maps, config, &chip.m_bcm_chip);
        else
            fp_creator.port_map_top_level(&chip.m_maps, config, &chip.m_bcm_chip);
    };
    for (STEP const step : {STEP::POPULATE, STEP::FIXED_MAP, STEP::FLOATING_MAP}) {
        SCOPED_TRACE(static_cast<int>(step));
        EXPECT_FATAL(run(step, FAULT::NO_BRIDGE), ": bridge != NULL\n");
        EXPECT_FATAL(run(step, FAULT::NO_VIEW), ": atom_netlist != NULL\n");
        EXPECT_FATAL(run(step, FAULT::UNSEEN_ATOM), ": !atom_node.is_null()\n");
    }
}

} // namespace
