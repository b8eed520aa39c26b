/*
 * Tests how the DSP config creator turns a MAC atom, its parameters and its connections into the
 * property table of one DSP block. A typical test builds a chip, adds atoms, sets parameters and
 * drives inputs, then has configure create the config for an instance and populate_config fill its
 * settings, which are read back by key. That order matters, because populate_config takes
 * parameters and terminals as they stand at the time of the call. Table-driven tests build a new
 * chip and creator for each case, so nothing carries over from one case to the next. Inconsistent
 * atoms are expected to end in a fatal error whose text is matched.
 */
#include "host/design/vsym_property_table_builder.h"
#include "tests/db/u2b2/dsp/dsp_fixture.h"
#include "tests/support/fatal.h"

#include <gtest/gtest.h>

#include <functional>
#include <numeric>

namespace {

BCM_SYMBOL bcm(char const* name) {
    return BCM_SYMBOL(name);
}

// Returning std::string makes a comparison with a literal compare characters and not addresses.
std::string symbol(U2B2_CONFIG const* config, char const* key) {
    return config->m_settings->get_symbol(bcm(key)).cname();
}

/// first, first + 1, ... last.
std::vector<unsigned> range(unsigned first, unsigned last) {
    // The + 1 accounts for the inclusive end: range(18, 35) holds 18 values. The arithmetic is
    // unsigned, so a last more than one below first would wrap to an enormous size.
    std::vector<unsigned> values(last - first + 1);
    std::iota(values.begin(), values.end(), first);
    return values;
}

// Parts are appended in the order given, without sorting or removing duplicates. The results are
// compared element by element with set_bits, so callers list the parts in ascending order.
std::vector<unsigned> joined(std::initializer_list<std::vector<unsigned>> parts) {
    std::vector<unsigned> all;
    for (auto const& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

/// Connects all 64 chain bits of `from` to the chain input of `to`.
void chain(DSP_TEST_CHIP& chip, CDB_ATOM_NODE* from, CDB_ATOM_NODE* to, unsigned first = 0,
           unsigned last = 63) {
    // Both ends are included and each output bit goes to the input bit of the same index. Tests
    // that pass their own bounds connect just a part: 0, 0 makes a single connection, which is
    // enough for a chain output to count as used.
    for (unsigned bit = first; bit <= last; ++bit)
        chip.m_atoms->connect(from, DB_OPORT_CHAINOUT, bit, to, DB_IPORT_CHAININ, bit);
}

// Two chained MACs in the 18x19 style and an empty block, each populated directly. The empty block gets
// the defaults, every one of which a populated block also holds; the chain output that feeds a chain
// adder is "CHAIN"; inverting one driven input bit flips exactly its own position of the inversion vector.
TEST(DspSettings, TwoChainedMacsAndAnEmptyBlock) {
    DSP_TEST_CHIP chip;
    U2B2_KD_DSP_CONFIG_CREATOR_MODULE creator;
    CDB_ATOM_NODE* const first = chip.add_mac(4);
    CDB_ATOM_NODE* const second = chip.add_mac(4);
    // The flag belongs to the MAC that receives the chain. DSP_CHAIN of the first block depends on
    // this flag of the MAC it feeds, so a becomes "CHAIN", while b, whose own chain output feeds
    // nothing, stays "REGULAR".
    chip.m_parameters.set_bool(second->get_id(), CGA_BOOL_DATA_MAC_USE_CHAINADDER, true);
    chain(chip, first, second);
    // The input terminal is kept so that its inverted flag can be changed between two populate
    // calls on the same config.
    CDB_ATOM_ITERM* const ax5 = chip.drive(chip.add_driver(), 0, first, DB_IPORT_AX, 5);

    U2B2_CONFIG* const a = chip.configure(creator, DSP_TEST_CHIP::INSTANCES[0], {first});
    U2B2_CONFIG* const b = chip.configure(creator, DSP_TEST_CHIP::INSTANCES[1], {second});
    U2B2_CONFIG* const empty = chip.configure(creator, DSP_TEST_CHIP::INSTANCES[2], {});
    // The creator answers false here, yet populate_config still fills an empty block when it is
    // called directly, as the loop below does.
    EXPECT_FALSE(creator.run_on_empty_blocks());
    for (U2B2_CONFIG* config : {a, b, empty})
        creator.populate_config(config, &chip.m_chip, nullptr);

    EXPECT_EQ(symbol(a, "DSP_CHAIN"), "CHAIN");
    EXPECT_EQ(symbol(b, "DSP_CHAIN"), "REGULAR");
    EXPECT_EQ(symbol(a, "DSP_MODE"), "M18X19_SUMOF2");
    EXPECT_EQ(a->m_settings->get_int(bcm("DSP_MODE_INT")), 4);
    EXPECT_EQ(symbol(a, "UID"), DSP_TEST_CHIP::INSTANCES[0]);

    // The 69 keys are the 62 "DEFAULT" symbols and the six typed values that the next test checks,
    // plus one more.
    EXPECT_EQ(VSYM_PROPERTY_TABLE_READER::size(*empty->m_settings), 69u);
    // The check runs in one direction only. A populated block may hold further keys, such as
    // DSP_MODE_INT, which an empty block lacks.
    for (VSYM const key : VSYM_PROPERTY_TABLE_READER::keys(*empty->m_settings))
        EXPECT_TRUE(a->m_settings->exists(key)) << key.cname();

    // Reached: AY 0-17 at 18-35 and bit 18 at 17, AX at 36-53, BY 0-17 at 72-89 and bit 18 at 71, BX at
    // 90-107. None is inverted, so all of them hold 1 and the rest 0.
    std::vector<unsigned> const reached = joined({{17}, range(18, 53), {71}, range(72, 107)});
    EXPECT_EQ(set_bits(a->m_settings->get_bit_vector(bcm("DSP_PROGINV"))), reached);

    ax5->set_inverted(true);
    // The settings do not follow the netlist by themselves. Populating the same config again
    // replaces the old vector with one computed from the present flags.
    creator.populate_config(a, &chip.m_chip, nullptr);
    std::vector<unsigned> without_41 = reached;
    // AX starts at position 36, so its bit 5 is 36 + 5 = 41. A 1 in this vector means not
    // inverted, hence inverting the input removes the position from the set bits.
    std::erase(without_41, 41u);
    EXPECT_EQ(set_bits(a->m_settings->get_bit_vector(bcm("DSP_PROGINV"))), without_41);

    // The mapping is written into chip.m_maps and read back through mapped. AX bit 5 must resolve
    // to exactly one name, since the whole vector is compared.
    creator.port_map_top_level(&chip.m_maps, a, &chip.m_bcm_chip);
    EXPECT_EQ(chip.mapped(first, DB_IPORT_AX, 5, TOP_LEVEL), std::vector<std::string>{"dsp_x5_y1/leim[23]"});
}

// The defaults of a block without atoms: six explicit values of their own kinds, the rest "DEFAULT".
TEST(DspSettings, AnEmptyBlockGetsTheDefaults) {
    DSP_TEST_CHIP chip;
    U2B2_KD_DSP_CONFIG_CREATOR_MODULE creator;
    U2B2_CONFIG* const empty = chip.configure(creator, DSP_TEST_CHIP::INSTANCES[2], {});
    creator.populate_config(empty, &chip.m_chip, nullptr);
    VSYM_PROPERTY_TABLE const& table = *empty->m_settings;

    // The six bits match the range 0 to 63 of the load constant. Only bit 0 is set here, whereas a
    // MAC whose constant is 0 gets all six, so an empty block is not the same as a block with a
    // zero constant.
    EXPECT_EQ(set_bits(table.get_bit_vector(bcm("DSP_PRELOAD"))), std::vector<unsigned>{0});
    EXPECT_EQ(table.get_bit_vector(bcm("DSP_PRELOAD"))->size(), 6u);
    // The kind is asserted apart from the value, so that a zero stored as an entry of another kind
    // would fail.
    EXPECT_EQ(VSYM_PROPERTY_TABLE_READER::kind(table, bcm("DSP_SUB_LOCATION")),
              VSYM_PROPERTY_TABLE_READER::KIND_INT);
    EXPECT_EQ(table.get_int(bcm("DSP_SUB_LOCATION")), 0);
    EXPECT_EQ(VSYM_PROPERTY_TABLE_READER::kind(table, bcm("DSP_EN_COEF")),
              VSYM_PROPERTY_TABLE_READER::KIND_BOOL);
    EXPECT_FALSE(table.get_bool(bcm("DSP_EN_COEF")));
    // Each bank is eight fields of 18 bits, 8 * 18 = 144. The default sets the lowest bit of each
    // field, while a MAC with all coefficients zero has the full bank set.
    for (char const* key : {"DSP_COEF_L", "DSP_COEF_H"}) {
        EXPECT_EQ(table.get_bit_vector(bcm(key))->size(), 144u);
        EXPECT_EQ(set_bits(table.get_bit_vector(bcm(key))),
                  (std::vector<unsigned>{0, 18, 36, 54, 72, 90, 108, 126}));
    }
    EXPECT_EQ(table.get_bit_vector(bcm("DSP_PROGINV"))->size(), 108u);
    // The set positions are 27 apart and cover the vector from 0 to 4 * 27 - 1 = 107.
    EXPECT_EQ(set_bits(table.get_bit_vector(bcm("DSP_PROGINV"))), (std::vector<unsigned>{0, 27, 54, 81}));

    int defaults = 0;
    // Each comparison adds 1 when it holds. The loop asks for a symbol under every key, including
    // the typed ones, and the exact total of 62 also shows that those do not read as "DEFAULT".
    for (VSYM const key : VSYM_PROPERTY_TABLE_READER::keys(table))
        defaults += table.get_symbol(key) == bcm("DEFAULT");
    EXPECT_EQ(defaults, 62);
    EXPECT_EQ(symbol(empty, "DSP_MODE"), "DEFAULT");
    // The symbol DSP_MODE is present in an empty block, but its integer counterpart appears only
    // once a MAC has been populated.
    EXPECT_FALSE(table.exists(bcm("DSP_MODE_INT")));
}

// Character i of a string of n characters lands at bit n - 1 - i. In "10" the '1' has i = 0 and
// goes to bit 2 - 1 - 0 = 1.
TEST(DspSettings, BitStringsPutTheirFirstCharacterHighest) {
    VTL_BOOL_VECTOR const bits = dsp_bits_from_string("10");
    EXPECT_EQ(bits.size(), 2u);
    EXPECT_TRUE(bits[1]);
    EXPECT_FALSE(bits[0]);
    // Hexadecimal notation is not understood: the x is an invalid character and therefore fatal. A
    // null pointer is fatal too, not an empty vector.
    EXPECT_FATAL(dsp_bits_from_string("0x1"), "Invalid character seen in VTL_BOOL_VECTOR::operator =");
    EXPECT_FATAL(dsp_bits_from_string(nullptr), "bit_str != 0");
}

// The two coefficient banks hold the complement of their eight fields; in the 27x27 style the high bank
// takes bits 18 to 26 of the low coefficients.
TEST(DspSettings, CoefficientBanksHoldComplementedFields) {
    struct CASE {
        char const* m_name;
        int m_mode;
        // Pairs of parameter number and value. Parameters that a case does not list count as zero,
        // as the first case shows.
        std::vector<std::pair<int, int>> m_parameters;
        // Positions that hold 0 in the bank. The banks store complements, so these are the
        // positions where the coefficient has a 1.
        std::vector<unsigned> m_low_clear;
        std::vector<unsigned> m_high_clear;
    };
    // A clear position is field * 18 + bit: parameter 361 is coefficient 1 of the high bank, so
    // the value 3 clears 18 and 19. In the 27x27 style, 0x40000 is bit 18 of low coefficient 2; it
    // becomes bit 0 of field 2 in the high bank, 2 * 18 = 36, and leaves the low bank untouched.
    // There -1 fills 18 bits of the low field and only the 9 bits 18 to 26 in the high one, which
    // gives range(0, 8).
    CASE const cases[] = {
        {"18x19, all zero", 2, {}, {}, {}},
        {"18x19, coefficient 0 of the low bank is 1", 2, {{360, 1}}, {0}, {}},
        {"18x19, coefficient 1 of the high bank is 3", 2, {{361, 3}}, {}, {18, 19}},
        {"27x27, bit 18 of low coefficient 2", 9, {{357, 0x40000}}, {}, {36}},
        {"27x27, low coefficient 0 is -1; the high one is ignored",
         9,
         {{360, -1}, {353, 5}},
         range(0, 17),
         range(0, 8)},
    };
    for (CASE const& c : cases) {
        SCOPED_TRACE(c.m_name);
        DSP_TEST_CHIP chip;
        U2B2_KD_DSP_CONFIG_CREATOR_MODULE creator;
        CDB_ATOM_NODE* const mac = chip.add_mac(c.m_mode);
        // Parameters are keyed by atom id, so they can be set only after add_mac, and they must be
        // in place before populate_config reads them.
        for (auto [key, value] : c.m_parameters)
            chip.m_parameters.set_int(mac->get_id(), static_cast<CGA_INT_DATA_ENUM>(key), value);
        U2B2_CONFIG* const config = chip.configure(creator, DSP_TEST_CHIP::INSTANCES[0], {mac});
        creator.populate_config(config, &chip.m_chip, nullptr);
        // Collects the zeros and not the ones, because nearly the whole bank is set and the cases
        // describe only the exceptions. The positions come out ascending, in the order in which
        // the cases list them.
        auto const clear_bits = [&](char const* key) {
            std::vector<unsigned> clear;
            VTL_BOOL_VECTOR const* const bits = config->m_settings->get_bit_vector(bcm(key));
            for (unsigned i = 0; i < 144; ++i)
                if (!bits->get_value(i))
                    clear.push_back(i);
            return clear;
        };
        EXPECT_EQ(clear_bits("DSP_COEF_L"), c.m_low_clear);
        EXPECT_EQ(clear_bits("DSP_COEF_H"), c.m_high_clear);
    }
}

// The other settings that follow from single parameters, mode by mode.
TEST(DspSettings, SingleParameterSettings) {
    struct CASE {
        char const* m_name;
        int m_mode;
        std::function<void(CGA_INTERFACE&, unsigned)> m_set;
        // Only the settings named here are checked; a case says nothing about the others.
        std::vector<std::pair<char const*, char const*>> m_symbols;
        // Must be false for the cases that select the pre-adder. With the standard inputs present,
        // selecting it is fatal, because some input bits have no place in the pre-adder's rows.
        bool m_with_inputs = true;
    };
    // Returns a setter for use in the table. It captures by value, since key and value are gone by
    // the time the setter runs.
    auto const set_enum = [](int key, int value) {
        return [=](CGA_INTERFACE& p, unsigned id) {
            p.set_enum(id, static_cast<CGA_ENUM_DATA_ENUM>(key), value);
        };
    };
    // Sets the flag to true only; flags that a case leaves alone behave as false.
    auto const set_bool = [](int key) {
        return [=](CGA_INTERFACE& p, unsigned id) {
            p.set_bool(id, static_cast<CGA_BOOL_DATA_ENUM>(key), true);
        };
    };
    // The same parameter reaches different settings in different modes. In the 27x27 style 483
    // makes both AX and BX signed and 482 both AY and BY. In the 18x19 style 483 affects BX and
    // leaves AX unsigned, 482 affects BY and leaves AY unsigned, and AY has 481 to itself. The
    // cascade works alike: 479 in mode 9 sets both DSP_CASCADE and DSP_CASCADE_1ST, while 473 in
    // mode 2 sets only the first.
    CASE const cases[] = {
        {"mode 5 is systolic", 5, [](CGA_INTERFACE&, unsigned) {}, {{"DSP_SYSTOLIC_REG_EN", "ENABLED"}}},
        {"mode 9 is not", 9, [](CGA_INTERFACE&, unsigned) {}, {{"DSP_SYSTOLIC_REG_EN", "DISABLED"}}},
        {"pre-adder adds",
         2,
         set_enum(150, 2),
         {{"DSP_PREADDER_EN", "PREADDER_EN_PREADDER_ADD_MODE"}, {"DSP_SIGN_AX", "UNSIGNED_VALUE_ON_AX"}},
         false},
        {"pre-adder subtracts; b's flag differs but no b source uses the pre-adder",
         2,
         [](CGA_INTERFACE& p, unsigned id) {
             p.set_enum(id, CGA_ENUM_DATA_MAC_OPERAND_SOURCE_MAY, 2);
             // Only the flag of a is set, so the flags of a and b differ. That is accepted because
             // b does not take its operand from the pre-adder; once b does, the same kind of
             // difference is fatal, as InconsistentAtomsAreFatal checks.
             p.set_bool(id, CGA_BOOL_DATA_MAC_PREADDER_SUBTRACT_A, true);
         },
         {{"DSP_PREADDER_EN", "PREADDER_EN_PREADDER_SUB_MODE"}},
         false},
        {"27x27 signedness follows 483 and 482",
         9,
         set_bool(483),
         {{"DSP_SIGN_AX", "SIGNED_VALUE_ON_AX"},
          {"DSP_SIGN_BX", "SIGNED_VALUE_ON_BX"},
          {"DSP_SIGN_AY", "UNSIGNED_VALUE_ON_AY"}}},
        {"18x19 signedness of AX follows 480",
         2,
         set_bool(483),
         {{"DSP_SIGN_AX", "UNSIGNED_VALUE_ON_AX"}, {"DSP_SIGN_BX", "SIGNED_VALUE_ON_BX"}}},
        {"18x19 signedness of AY follows 481",
         2,
         set_bool(481),
         {{"DSP_SIGN_AY", "SIGNED_VALUE_ON_AY"},
          {"DSP_SIGN_AX", "UNSIGNED_VALUE_ON_AX"},
          {"DSP_SIGN_BY", "UNSIGNED_VALUE_ON_BY"}}},
        {"18x19 signedness of BY follows 482",
         2,
         set_bool(482),
         {{"DSP_SIGN_BY", "SIGNED_VALUE_ON_BY"}, {"DSP_SIGN_AY", "UNSIGNED_VALUE_ON_AY"}}},
        {"27x27 signedness of AY and BY follows 482",
         9,
         set_bool(482),
         {{"DSP_SIGN_AY", "SIGNED_VALUE_ON_AY"},
          {"DSP_SIGN_BY", "SIGNED_VALUE_ON_BY"},
          {"DSP_SIGN_AX", "UNSIGNED_VALUE_ON_AX"}}},
        {"double accumulation", 2, set_bool(523), {{"DSP_DOUBLE_ACC_EN", "ENABLED"}}},
        {"27x27 cascade reads 479 twice",
         9,
         set_bool(479),
         {{"DSP_CASCADE", "CASCADE"},
          {"DSP_CASCADE_1ST", "CASCADE"},
          {"DSP_DELAY_CASCADE_AY", "REGULAR"},
          {"DSP_DELAY_CASCADE_BY", "REGULAR"}}},
        {"18x19 cascade reads 473",
         2,
         set_bool(473),
         {{"DSP_CASCADE", "CASCADE"}, {"DSP_CASCADE_1ST", "REGULAR"}}},
        {"cascade delays",
         2,
         [](CGA_INTERFACE& p, unsigned id) {
             // The delays have flags of their own and do not follow the cascade: in the 27x27
             // cascade case both delay settings stay "REGULAR".
             p.set_bool(id, CGA_BOOL_DATA_MAC_CASCADE_DELAY_AY, true);
             p.set_bool(id, CGA_BOOL_DATA_MAC_CASCADE_DELAY_BY, true);
         },
         {{"DSP_DELAY_CASCADE_AY", "CASCADE"}, {"DSP_DELAY_CASCADE_BY", "CASCADE"}}},
        {"no chain output", 2, [](CGA_INTERFACE&, unsigned) {}, {{"DSP_CHAIN", "REGULAR"}}},
    };
    for (CASE const& c : cases) {
        SCOPED_TRACE(c.m_name);
        DSP_TEST_CHIP chip;
        U2B2_KD_DSP_CONFIG_CREATOR_MODULE creator;
        CDB_ATOM_NODE* const mac = chip.add_mac(c.m_mode, c.m_with_inputs);
        c.m_set(chip.m_parameters, mac->get_id());
        U2B2_CONFIG* const config = chip.configure(creator, DSP_TEST_CHIP::INSTANCES[0], {mac});
        creator.populate_config(config, &chip.m_chip, nullptr);
        for (auto [key, value] : c.m_symbols)
            EXPECT_EQ(symbol(config, key), value) << key;
    }
}

TEST(DspSettings, PreloadHoldsTheComplementOfTheConstant) {
    // The constant is complemented within six bits. 62 is 111110, so only bit 0 is set; 5 is
    // 000101, whose complement 111010 gives 1, 3, 4 and 5; 63 leaves nothing.
    for (auto [value, expected] : std::vector<std::pair<unsigned, std::vector<unsigned>>>{
             {0, range(0, 5)}, {63, {}}, {62, {0}}, {5, {1, 3, 4, 5}}}) {
        SCOPED_TRACE(value);
        DSP_TEST_CHIP chip;
        U2B2_KD_DSP_CONFIG_CREATOR_MODULE creator;
        CDB_ATOM_NODE* const mac = chip.add_mac(2);
        chip.m_parameters.set_uint(mac->get_id(), CGA_UINT_DATA_MAC_LOAD_CONST_VALUE, value);
        U2B2_CONFIG* const config = chip.configure(creator, DSP_TEST_CHIP::INSTANCES[0], {mac});
        creator.populate_config(config, &chip.m_chip, nullptr);
        EXPECT_EQ(set_bits(config->m_settings->get_bit_vector(bcm("DSP_PRELOAD"))), expected);
    }
}

// The inversion truth table: a driven input follows its inverted flag, an unconnected one is not inverted,
// and a tie is inverted where its constant differs from the level at which the port floats. A control
// input that the atom lacks is "DEFAULT".
TEST(DspSettings, InversionFollowsTheTermAndTheFloatingLevel) {
    DSP_TEST_CHIP chip;
    U2B2_KD_DSP_CONFIG_CREATOR_MODULE creator;
    CDB_ATOM_NODE* const mac = chip.add_mac(2);
    CDB_ATOM_NODE* const driver = chip.add_driver();
    chip.drive(driver, 0, mac, DB_IPORT_AX, 0)->set_inverted(true); // position 36
    chip.drive(driver, 1, mac, DB_IPORT_AX, 1);                     // position 37
    // The constant equals the level at which BX floats, so the tie counts as not inverted and
    // position 90 holds 1. GND on the next bit differs from that level, so position 91 holds 0.
    mac->get_input_term_by_type(DB_IPORT_BX, 0)->tie(CDB_TIE_VCC);  // position 90, floats high
    mac->get_input_term_by_type(DB_IPORT_BX, 1)->tie(CDB_TIE_GND);  // position 91, floats high
    // AY is left floating low, so the same constant VCC that needs no inversion on BX counts as
    // inverted here.
    mac->get_input_term_by_type(DB_IPORT_AY, 0)->tie(CDB_TIE_VCC);  // position 18, floats low
    // The floating level belongs to the whole port, not to a single bit. It may be set after the
    // ties, since it is first needed in populate_config.
    mac->set_floats_high(DB_IPORT_BX);
    chip.drive(driver, 2, mac, DB_IPORT_CLK, 1)->set_inverted(true);
    // The MAC does not come with control inputs, so this terminal has to be created before it can
    // be tied. ACLR floats low here, hence VCC yields "INVERTED".
    chip.m_atoms->create_input_term(mac, DB_IPORT_ACLR, 1)->tie(CDB_TIE_VCC);
    chip.drive(driver, 3, mac, DB_IPORT_SUB, 0);

    U2B2_CONFIG* const config = chip.configure(creator, DSP_TEST_CHIP::INSTANCES[0], {mac});
    creator.populate_config(config, &chip.m_chip, nullptr);
    VTL_BOOL_VECTOR const& bits = *config->m_settings->get_bit_vector(bcm("DSP_PROGINV"));
    // In this vector 0 stands for inverted. The flag on a driven input decides alone, whatever the
    // floating level of its port.
    EXPECT_FALSE(bits[36]);
    EXPECT_TRUE(bits[37]);
    EXPECT_TRUE(bits[90]);
    EXPECT_FALSE(bits[91]);
    EXPECT_FALSE(bits[18]);
    // AY bit 1 has a terminal but no driver and no tie, so it counts as not inverted.
    EXPECT_TRUE(bits[19]);
    // Position 0 belongs to none of the input ports and holds 0 in a populated block, although the
    // default of an empty block sets it.
    EXPECT_FALSE(bits[0]);

    EXPECT_EQ(symbol(config, "DSP_PGM_INVERT_FOR_CLK_SMUX1"), "INVERTED");
    EXPECT_EQ(symbol(config, "DSP_PGM_INVERT_FOR_NCLR1"), "INVERTED");
    // "DEFAULT" means that the terminal is missing, while "UNINVERTED" means that it exists and
    // needs no inversion. ACLR has a terminal at index 1 only.
    EXPECT_EQ(symbol(config, "DSP_PGM_INVERT_FOR_NCLR0"), "DEFAULT");
    EXPECT_EQ(symbol(config, "DSP_PGM_INVERT_FOR_SUB"), "UNINVERTED");
    EXPECT_EQ(symbol(config, "DSP_PGM_INVERT_FOR_ACC"), "DEFAULT");
}

// With the coefficients on, the coefficient selects take the top bits of IP ports 3 and 0: A at 51 to 53,
// B at 105 to 107.
TEST(DspSettings, CoefficientSelectsLandAtTheTopOfTheirFields) {
    DSP_TEST_CHIP chip;
    U2B2_KD_DSP_CONFIG_CREATOR_MODULE creator;
    // Without the standard inputs, the ports added below are the only ones that can set bits in
    // the vector.
    CDB_ATOM_NODE* const mac = chip.add_mac(2, false);
    // The value 0 of this operand source selects the coefficients, which DSP_EN_COEF then reports
    // as true.
    chip.m_parameters.set_enum(mac->get_id(), CGA_ENUM_DATA_MAC_OPERAND_SOURCE_MAX, 0);
    chip.add_inputs(mac, DB_IPORT_COEFSELA, 3);
    chip.add_inputs(mac, DB_IPORT_COEFSELB, 3);
    chip.add_inputs(mac, DB_IPORT_AY, 18);
    U2B2_CONFIG* const config = chip.configure(creator, DSP_TEST_CHIP::INSTANCES[0], {mac});
    creator.populate_config(config, &chip.m_chip, nullptr);
    EXPECT_TRUE(config->m_settings->get_bool(bcm("DSP_EN_COEF")));
    // The selects use the last three of the 18 positions that AX and BX have otherwise: 36 + 15 =
    // 51 to 53 and 90 + 15 = 105 to 107. Only 18 bits of AY were added, so its bit 18 at position
    // 17 stays clear.
    EXPECT_EQ(set_bits(config->m_settings->get_bit_vector(bcm("DSP_PROGINV"))),
              joined({range(18, 35), range(51, 53), range(105, 107)}));
}

// Registers and their banks: the first register of a bank decides its clock, except in the dynamic
// control-inputs bank, where a later register with a clock replaces it.
TEST(DspSettings, RegisterClocksAndBanks) {
    struct CASE {
        char const* m_name;
        // Pairs of clock parameter and value. The value 0 means bypassed, without a clock, and 1
        // to 3 select SMUX0 to SMUX2; a value of 4 is fatal.
        std::vector<std::pair<int, int>> m_clocks;
        std::vector<std::pair<char const*, char const*>> m_symbols;
        // The complete list of clock keys that must exist. The test also checks that the clocks
        // not named here are absent.
        std::vector<char const*> m_clock_flags;
        int m_mode = 2;
        bool m_with_inputs = true;
    };
    // In the dynamic bank, 157 first brings SMUX1, 159 then replaces it with SMUX0, and 160 has no
    // clock and changes nothing. The replaced SMUX1 still leaves its key in the table. In the
    // other banks a later register is not consulted: in the 27x27 case AY is bypassed and AZ has
    // clock 2, so the bank stays at "NO_CLOCK" and no SMUX1 key appears. Which parameter a
    // register follows depends on the mode and on whether pre-adder or coefficients are selected.
    CASE const cases[] = {
        {"all bypassed",
         {},
         {{"DSP_INREG_CTRL_AX", "BYPASSED"},
          {"DSP_OREG_CTRL", "BYPASSED"},
          {"DSP_CLK_CTRL_AX17_0", "NO_CLOCK"},
          {"DSP_CLK_CTRL_OPREG", "NO_CLOCK"},
          {"DSP_CLK_CTRL_FPPLREG", "NO_CLOCK"}},
         {"NO_CLOCK"}},
        {"dynamic bank takes the last clock",
         {{151, 0}, {157, 2}, {159, 1}, {160, 0}},
         {{"DSP_CLK_CTRL_DYNAMIC_CONTROL_INPUTS", "SMUX0"},
          {"DSP_IDIREG_PRELOAD_CTRL", "REGISTERED"},
          {"DSP_IDIREG_SUB", "BYPASSED"}},
         {"NO_CLOCK", "SMUX1", "SMUX0"}},
        {"18x19 without pre-adder: AY and AZ follow 163, BY and BZ 158",
         {{163, 0}, {158, 1}},
         {{"DSP_INREG_CTRL_AY", "BYPASSED"},
          {"DSP_INREG_CTRL_AZ", "BYPASSED"},
          {"DSP_CLK_CTRL_AY17_0_AZ17_0", "NO_CLOCK"},
          {"DSP_INREG_CTRL_BY", "REGISTERED"},
          {"DSP_INREG_CTRL_BZ", "REGISTERED"},
          {"DSP_CLK_CTRL_BY17_0_BZ17_0", "SMUX0"}},
         {"NO_CLOCK", "SMUX0"}},
        {"registers 10 to 15 follow 165",
         {{165, 3}},
         {{"DSP_PREG_CTRL", "REGISTERED"},
          {"DSP_PLSYSREG_CTRL", "REGISTERED"},
          {"DSP_CLK_CTRL_PLREG", "SMUX2"}},
         {"NO_CLOCK", "SMUX2"}},
        {"18x19 with pre-adder: AY follows 158 and decides the bank, even without a clock; AZ follows 187",
         {{150, 2}, {158, 0}, {187, 2}},
         {{"DSP_INREG_CTRL_AY", "BYPASSED"},
          {"DSP_INREG_CTRL_AZ", "REGISTERED"},
          {"DSP_CLK_CTRL_AY17_0_AZ17_0", "NO_CLOCK"},
          {"DSP_INREG_CTRL_BZ", "REGISTERED"},
          {"DSP_CLK_CTRL_BY17_0_BZ17_0", "NO_CLOCK"}},
         {"NO_CLOCK"},
         2,
         false},
        {"the output register follows 164",
         {{164, 1}},
         {{"DSP_OREG_CTRL", "REGISTERED"}, {"DSP_CLK_CTRL_OPREG", "SMUX0"}, {"DSP_PREG_CTRL", "BYPASSED"}},
         {"NO_CLOCK", "SMUX0"}},
        {"18x19 with coefficients: AX follows 148, BX 153",
         {{161, 0}, {148, 0}, {153, 1}},
         {{"DSP_INREG_CTRL_AX", "BYPASSED"},
          {"DSP_CLK_CTRL_AX17_0", "NO_CLOCK"},
          {"DSP_INREG_CTRL_BX", "REGISTERED"},
          {"DSP_CLK_CTRL_BX17_0", "SMUX0"}},
         {"NO_CLOCK", "SMUX0"},
         2,
         false},
        {"27x27 without pre-adder: AY and BY follow 158, AZ and BZ 154",
         {{158, 0}, {154, 2}},
         {{"DSP_INREG_CTRL_AY", "BYPASSED"},
          {"DSP_INREG_CTRL_AZ", "REGISTERED"},
          {"DSP_CLK_CTRL_AY17_0_AZ17_0", "NO_CLOCK"},
          {"DSP_INREG_CTRL_BY", "BYPASSED"},
          {"DSP_INREG_CTRL_BZ", "REGISTERED"},
          {"DSP_CLK_CTRL_BY17_0_BZ17_0", "NO_CLOCK"}},
         {"NO_CLOCK"},
         9},
        {"27x27 without coefficients: AX and BX both follow 149",
         {{149, 1}},
         {{"DSP_INREG_CTRL_AX", "REGISTERED"},
          {"DSP_INREG_CTRL_BX", "REGISTERED"},
          {"DSP_CLK_CTRL_AX17_0", "SMUX0"},
          {"DSP_CLK_CTRL_BX17_0", "SMUX0"}},
         {"NO_CLOCK", "SMUX0"},
         9},
    };
    for (CASE const& c : cases) {
        SCOPED_TRACE(c.m_name);
        DSP_TEST_CHIP chip;
        U2B2_KD_DSP_CONFIG_CREATOR_MODULE creator;
        CDB_ATOM_NODE* const mac = chip.add_mac(c.m_mode, c.m_with_inputs);
        for (auto [key, value] : c.m_clocks)
            chip.m_parameters.set_enum(mac->get_id(), static_cast<CGA_ENUM_DATA_ENUM>(key), value);
        U2B2_CONFIG* const config = chip.configure(creator, DSP_TEST_CHIP::INSTANCES[0], {mac});
        creator.populate_config(config, &chip.m_chip, nullptr);
        for (auto [key, value] : c.m_symbols)
            EXPECT_EQ(symbol(config, key), value) << key;
        for (char const* clock : {"NO_CLOCK", "SMUX0", "SMUX1", "SMUX2"}) {
            // Each entry becomes a std::string so that text is compared; two equal literals need
            // not share an address.
            bool const expected =
                std::find_if(c.m_clock_flags.begin(), c.m_clock_flags.end(),
                             [&](char const* f) { return std::string(f) == clock; }) != c.m_clock_flags.end();
            // These keys act as flags, so only their presence is tested and not their value.
            EXPECT_EQ(config->m_settings->exists(bcm(clock)), expected) << clock;
        }
    }
}

TEST(DspSettings, ClockAndClearSourcesAndEnables) {
    DSP_TEST_CHIP chip;
    U2B2_KD_DSP_CONFIG_CREATOR_MODULE creator;
    CDB_ATOM_NODE* const mac = chip.add_mac(2);
    CDB_ATOM_NODE* const driver = chip.add_driver();
    // A non-zero routing code marks the input as coming from a global network. Of the inputs in
    // this test it is the only one marked so.
    chip.drive(driver, 0, mac, DB_IPORT_ACLR, 0)->set_global_routing_code(1);
    chip.drive(driver, 1, mac, DB_IPORT_CLK, 0);
    chip.m_atoms->create_input_term(mac, DB_IPORT_CLK, 1)->tie(CDB_TIE_VCC);
    U2B2_CONFIG* const config = chip.configure(creator, DSP_TEST_CHIP::INSTANCES[0], {mac});
    creator.populate_config(config, &chip.m_chip, nullptr);
    // Only the globally routed clear yields "LABCLK". The other three show the ways to "LSIM": a
    // missing terminal for clear 1, an ordinary driver for clock 0 and a constant for clock 1.
    EXPECT_EQ(symbol(config, "DSP_NCLR0_CTRL"), "LABCLK");
    EXPECT_EQ(symbol(config, "DSP_NCLR1_CTRL"), "LSIM");
    EXPECT_EQ(symbol(config, "DSP_CLK_SMUX0_CTRL"), "LSIM");
    EXPECT_EQ(symbol(config, "DSP_CLK_SMUX1_CTRL"), "LSIM");
    EXPECT_EQ(symbol(config, "DSP_CLK_SMUX2_CE_CTRL"), "PREMANMENTLT");
}

// Each control input has its own inversion setting and, for clocks and clears, its own source setting:
// with exactly one control input, driven inverted by a global network, only that input's settings move.
TEST(DspSettings, EachControlInputHasItsOwnSettings) {
    struct CONTROL {
        DB_INPUT_PORT_TYPE m_type;
        unsigned m_index;
        char const* m_inversion;
        // Null for the controls that have no source setting, that is, for those other than clocks
        // and clears.
        char const* m_source;
    };
    CONTROL const controls[] = {
        {DB_IPORT_ACCUMULATE, 0, "DSP_PGM_INVERT_FOR_ACC", nullptr},
        {DB_IPORT_LOADCONST, 0, "DSP_PGM_INVERT_FOR_PRELOAD", nullptr},
        {DB_IPORT_NEGATE, 0, "DSP_PGM_INVERT_FOR_DEC", nullptr},
        {DB_IPORT_SUB, 0, "DSP_PGM_INVERT_FOR_SUB", nullptr},
        {DB_IPORT_ENA, 0, "DSP_PGM_INVERT_FOR_CE0", nullptr},
        {DB_IPORT_ENA, 1, "DSP_PGM_INVERT_FOR_CE1", nullptr},
        {DB_IPORT_ENA, 2, "DSP_PGM_INVERT_FOR_CE2", nullptr},
        {DB_IPORT_CLK, 0, "DSP_PGM_INVERT_FOR_CLK_SMUX0", "DSP_CLK_SMUX0_CTRL"},
        {DB_IPORT_CLK, 1, "DSP_PGM_INVERT_FOR_CLK_SMUX1", "DSP_CLK_SMUX1_CTRL"},
        {DB_IPORT_CLK, 2, "DSP_PGM_INVERT_FOR_CLK_SMUX2", "DSP_CLK_SMUX2_CTRL"},
        {DB_IPORT_ACLR, 0, "DSP_PGM_INVERT_FOR_NCLR0", "DSP_NCLR0_CTRL"},
        {DB_IPORT_ACLR, 1, "DSP_PGM_INVERT_FOR_NCLR1", "DSP_NCLR1_CTRL"},
    };
    // Every control takes its turn as the one that is present, and all controls are checked each
    // time, so a setting derived from the wrong port or index shows up as a mismatch.
    for (CONTROL const& present : controls) {
        SCOPED_TRACE(present.m_inversion);
        DSP_TEST_CHIP chip;
        U2B2_KD_DSP_CONFIG_CREATOR_MODULE creator;
        CDB_ATOM_NODE* const mac = chip.add_mac(2);
        CDB_ATOM_ITERM* const input = chip.drive(chip.add_driver(), 0, mac, present.m_type, present.m_index);
        input->set_inverted(true);
        input->set_global_routing_code(1);
        U2B2_CONFIG* const config = chip.configure(creator, DSP_TEST_CHIP::INSTANCES[0], {mac});
        creator.populate_config(config, &chip.m_chip, nullptr);
        for (CONTROL const& other : controls) {
            // Compares addresses to recognise the same table entry. Both loops must therefore
            // iterate by reference over the same array; with copies this would never hold.
            bool const same = &other == &present;
            EXPECT_EQ(symbol(config, other.m_inversion), same ? "INVERTED" : "DEFAULT");
            if (other.m_source) {
                EXPECT_EQ(symbol(config, other.m_source), same ? "LABCLK" : "LSIM") << other.m_source;
            }
        }
    }
}

// A chain input may come from atom 0, but all 64 bits must come from the MAC that drives bit 0.
TEST(DspSettings, ChainInputFromAtomZeroIsCheckedLikeAnyOther) {
    auto const build = [](DSP_TEST_CHIP& chip, bool split) {
        CDB_ATOM_NODE* const zero = chip.add_mac(4);
        CDB_ATOM_NODE* const other = chip.add_mac(4);
        CDB_ATOM_NODE* const user = chip.add_mac(4);
        CDB_ATOM_NODE* const next = chip.add_mac(4);
        // The test depends on the first atom getting id 0, hence the check. Zero is a valid driver
        // id: code that took it to mean "no driver yet" would accept bits 1 to 63 from another
        // MAC.
        EXPECT_EQ(zero->get_id(), 0u);
        chip.m_parameters.set_bool(user->get_id(), CGA_BOOL_DATA_MAC_USE_CHAINADDER, true);
        // When split, only bit 0 comes from atom 0 and the remaining 63 bits come from the other
        // MAC, so the mismatch begins at bit 1.
        chain(chip, zero, user, 0, split ? 0 : 63);
        if (split)
            chain(chip, other, user, 1, 63);
        chain(chip, user, next, 0, 0);
        return user;
    };
    {
        DSP_TEST_CHIP chip;
        U2B2_KD_DSP_CONFIG_CREATOR_MODULE creator;
        CDB_ATOM_NODE* const user = build(chip, false);
        U2B2_CONFIG* const config = chip.configure(creator, DSP_TEST_CHIP::INSTANCES[0], {user});
        creator.populate_config(config, &chip.m_chip, nullptr);
        // The MAC uses its own chain adder, but the one it feeds does not, and the setting depends
        // on the latter.
        EXPECT_EQ(symbol(config, "DSP_CHAIN"), "REGULAR");
    }
    // The chip is built inside the statement, so it belongs to this check alone and shares nothing
    // with the valid chip above.
    EXPECT_FATAL(
        {
            DSP_TEST_CHIP chip;
            U2B2_KD_DSP_CONFIG_CREATOR_MODULE creator;
            CDB_ATOM_NODE* const user = build(chip, true);
            creator.populate_config(chip.configure(creator, DSP_TEST_CHIP::INSTANCES[0], {user}),
                                    &chip.m_chip, nullptr);
        },
        "driving_mac_id == tmp_atom->get_id()");
}

TEST(DspSettings, InconsistentAtomsAreFatal) {
    struct CASE {
        char const* m_name;
        // Returns the MAC that goes into the block; feeders and followers exist only in the
        // netlist.
        std::function<CDB_ATOM_NODE*(DSP_TEST_CHIP&)> m_build;
        char const* m_error;
    };
    // Captures mode and change by value, because the table keeps the resulting builder after this
    // call has returned.
    auto const mac_with = [](int mode, std::function<void(DSP_TEST_CHIP&, CDB_ATOM_NODE*)> change) {
        return [=](DSP_TEST_CHIP& chip) {
            CDB_ATOM_NODE* const mac = chip.add_mac(mode);
            change(chip, mac);
            return mac;
        };
    };
    auto const enum_param = [](int key, int value) {
        return [=](DSP_TEST_CHIP& chip, CDB_ATOM_NODE* mac) {
            chip.m_parameters.set_enum(mac->get_id(), static_cast<CGA_ENUM_DATA_ENUM>(key), value);
        };
    };
    /// A chain user in `mode`, fed by a MAC, feeding another.
    auto const chain_user = [](int mode, std::function<void(DSP_TEST_CHIP&, CDB_ATOM_NODE*)> change) {
        return [=](DSP_TEST_CHIP& chip) {
            CDB_ATOM_NODE* const feeder = chip.add_mac(4);
            CDB_ATOM_NODE* const user = chip.add_mac(mode);
            CDB_ATOM_NODE* const next = chip.add_mac(4);
            chip.m_parameters.set_bool(user->get_id(), CGA_BOOL_DATA_MAC_USE_CHAINADDER, true);
            chain(chip, feeder, user);
            // One bit suffices to give the MAC a chain output. Its input side is what these cases
            // are about, so that side has all 64 bits.
            chain(chip, user, next, 0, 0);
            // Runs after the chain is complete, so a case can spoil a single bit of an otherwise
            // valid chain.
            change(chip, user);
            return user;
        };
    };
    auto const nothing = [](DSP_TEST_CHIP&, CDB_ATOM_NODE*) {};
    // The lower limits are inclusive neighbours of valid values: 63 is the largest preload
    // constant, 3 the largest clock value and 2 the largest operand source. The pre-adder case
    // differs from the valid one in SingleParameterSettings only by the standard inputs that
    // mac_with adds.
    CASE const cases[] = {
        {"mode 3", mac_with(3, nothing), "Invalid operation mode"},
        {"preload constant 64",
         mac_with(2,
                  [](DSP_TEST_CHIP& chip, CDB_ATOM_NODE* mac) {
                      chip.m_parameters.set_uint(mac->get_id(), CGA_UINT_DATA_MAC_LOAD_CONST_VALUE, 64);
                  }),
         "load_const_value <= 63"},
        {"a clock parameter of 4", mac_with(2, enum_param(158, 4)), "Unrecognizable clock type"},
        {"operand source max 3", mac_with(2, enum_param(161, 3)), "op_src_max != CDB_MAC_OP_SRC_MAX"},
        {"operand source may 3", mac_with(2, enum_param(150, 3)), "op_src_may != CDB_MAC_OP_SRC_MAX"},
        {"operand source mbx 3", mac_with(2, enum_param(162, 3)), "op_src_mbx != CDB_MAC_OP_SRC_MAX"},
        {"operand source mby 3", mac_with(2, enum_param(155, 3)), "op_src_mby != CDB_MAC_OP_SRC_MAX"},
        {"subtract flags differ while b uses the pre-adder",
         mac_with(2,
                  [](DSP_TEST_CHIP& chip, CDB_ATOM_NODE* mac) {
                      chip.m_parameters.set_enum(mac->get_id(), CGA_ENUM_DATA_MAC_OPERAND_SOURCE_MBY, 2);
                      // Sets the flag of b alone, while the line before makes b use the pre-adder.
                      // Both are needed for the error.
                      chip.m_parameters.set_bool(mac->get_id(), CGA_BOOL_DATA_MAC_PREADDER_SUBTRACT_B, true);
                  }),
         "preadder_subtract_b == preadder_subtract_a"},
        {"an input bit beyond the pre-adder's rows", mac_with(2, enum_param(150, 2)), "!type_found"},
        {"an input that the 27x27 style does not route",
         mac_with(9, [](DSP_TEST_CHIP& chip, CDB_ATOM_NODE* mac) { chip.add_inputs(mac, DB_IPORT_BX, 1); }),
         "find_input_ip_from_logical(properties, logical_type, logic_index, &physical_type, "
         "&physical_index)"},
        {"a chain output with two fanouts",
         mac_with(2,
                  [](DSP_TEST_CHIP& chip, CDB_ATOM_NODE* mac) {
                      CDB_ATOM_NODE* const next = chip.add_mac(4);
                      chip.m_atoms->connect(mac, DB_OPORT_CHAINOUT, 0, next, DB_IPORT_CHAININ, 0);
                      // Both connections end at the same MAC, yet they count as two fanouts,
                      // because connections of the output bit are counted and not the atoms
                      // reached.
                      chip.m_atoms->connect(mac, DB_OPORT_CHAINOUT, 0, next, DB_IPORT_CHAININ, 1);
                  }),
         "fanout_counter <= 1"},
        {"a chain adder in mode 2", chain_user(2, nothing), "invalid DSP mode for \"use_chainadder = true\""},
        {"a chain bit tied to GND",
         [](DSP_TEST_CHIP& chip) {
             CDB_ATOM_NODE* const feeder = chip.add_mac(4);
             CDB_ATOM_NODE* const user = chip.add_mac(4);
             CDB_ATOM_NODE* const next = chip.add_mac(4);
             chip.m_parameters.set_bool(user->get_id(), CGA_BOOL_DATA_MAC_USE_CHAINADDER, true);
             // Bit 0 is tied by hand and only bits 1 to 63 are chained, which is why chain_user
             // does not fit here. The constant is the only irregular bit.
             chip.m_atoms->create_input_term(user, DB_IPORT_CHAININ, 0)->tie(CDB_TIE_GND);
             chain(chip, feeder, user, 1, 63);
             chain(chip, user, next, 0, 0);
             return user;
         },
         "!iterm->is_vcc_or_gnd()"},
        {"a chain bit driven by logic",
         chain_user(4,
                    [](DSP_TEST_CHIP& chip, CDB_ATOM_NODE* user) {
                        // Replaces the MAC as driver of bit 5, leaving the other 63 bits valid.
                        chip.drive(chip.add_driver(), 0, user, DB_IPORT_CHAININ, 5);
                    }),
         "Chain in driver was LCELL_COMB; expecting MAC"},
        {"a chain bit that the atom lacks",
         [](DSP_TEST_CHIP& chip) {
             CDB_ATOM_NODE* const feeder = chip.add_mac(4);
             CDB_ATOM_NODE* const user = chip.add_mac(4);
             CDB_ATOM_NODE* const next = chip.add_mac(4);
             chip.m_parameters.set_bool(user->get_id(), CGA_BOOL_DATA_MAC_USE_CHAINADDER, true);
             // Stops at bit 62, so no terminal is ever created for bit 63.
             chain(chip, feeder, user, 0, 62);
             chain(chip, user, next, 0, 0);
             return user;
         },
         "iterm != NULL"},
    };
    for (CASE const& c : cases) {
        SCOPED_TRACE(c.m_name);
        // Building happens inside the checked statement too, so a fatal error raised there would
        // also have to match the expected text.
        EXPECT_FATAL(
            {
                DSP_TEST_CHIP chip;
                U2B2_KD_DSP_CONFIG_CREATOR_MODULE creator;
                CDB_ATOM_NODE* const mac = c.m_build(chip);
                creator.populate_config(chip.configure(creator, DSP_TEST_CHIP::INSTANCES[0], {mac}),
                                        &chip.m_chip, nullptr);
            },
            c.m_error);
    }
}

// A MAC may use its chain adder in modes 4, 5, 7 and 9, fed on all 64 bits by one MAC; its own chain
// output then decides "DSP_CHAIN" from the MAC it feeds.
TEST(DspSettings, ChainAdderModes) {
    for (int const mode : {4, 5, 7, 9}) {
        SCOPED_TRACE(mode);
        DSP_TEST_CHIP chip;
        U2B2_KD_DSP_CONFIG_CREATOR_MODULE creator;
        CDB_ATOM_NODE* const feeder = chip.add_mac(4);
        CDB_ATOM_NODE* const user = chip.add_mac(mode);
        CDB_ATOM_NODE* const next = chip.add_mac(4);
        chip.m_parameters.set_bool(user->get_id(), CGA_BOOL_DATA_MAC_USE_CHAINADDER, true);
        // Makes the chain output of the tested MAC count as "CHAIN". Only bit 0 of this follower
        // is connected, which would be fatal if it were populated itself, but just the MAC in the
        // middle is.
        chip.m_parameters.set_bool(next->get_id(), CGA_BOOL_DATA_MAC_USE_CHAINADDER, true);
        chain(chip, feeder, user);
        chain(chip, user, next, 0, 0);
        U2B2_CONFIG* const config = chip.configure(creator, DSP_TEST_CHIP::INSTANCES[0], {user});
        creator.populate_config(config, &chip.m_chip, nullptr);
        EXPECT_EQ(symbol(config, "DSP_CHAIN"), "CHAIN");
        EXPECT_EQ(config->m_settings->get_int(bcm("DSP_MODE_INT")), mode);
    }
}

// The inversion step looks the MAC up among the chip's atoms; a chip that lacks it is fatal.
TEST(DspSettings, AMacAtomThatTheChipLacksIsFatal) {
    EXPECT_FATAL(
        {
            DSP_TEST_CHIP chip;
            U2B2_KD_DSP_CONFIG_CREATOR_MODULE creator;
            CDB_ATOM_NODE* const mac = chip.add_mac(2);
            CDB_CHIP_DB_ENTRY other_chip;
            other_chip.set_atom_netlist(new CDB_ATOM_NETLIST);
            creator.populate_config(chip.configure(creator, DSP_TEST_CHIP::INSTANCES[0], {mac}), &other_chip,
                                    nullptr);
        },
        "chip_node != NULL");
}

// An instance of another type, and a second call for the same instance, change nothing.
TEST(DspSettings, CreateConfigsOnlyOncePerDspInstance) {
    DSP_TEST_CHIP chip;
    U2B2_KD_DSP_CONFIG_CREATOR_MODULE creator;
    U2B2_CONFIG* const config = chip.configure(creator, DSP_TEST_CHIP::INSTANCES[0], {});
    // A marker value: if the second call created or reset the settings, it would be lost.
    config->m_settings->set_symbol(bcm("UID"), bcm("kept"));
    creator.create_configs(chip.m_model->get_intent_instance_by_name(bcm(DSP_TEST_CHIP::INSTANCES[0])),
                           chip.m_store.get());
    EXPECT_EQ(symbol(config, "UID"), "kept");
    // Creating a config leaves the table without the DSP settings; those come with
    // populate_config. Only the UID is present at this point.
    EXPECT_EQ(VSYM_PROPERTY_TABLE_READER::size(*config->m_settings), 1u);
    EXPECT_EQ(config->m_instance_path,
              chip.m_model->get_intent_instance_by_name(bcm(DSP_TEST_CHIP::INSTANCES[0]))->get_path());
    EXPECT_EQ(config->m_config_type, bcm("dsp"));

    DBCM_DEVICE other;
    DBCM_DEVICE_BUILDER build(other);
    DBCM_INTENT const* const lab = build.add_intent(bcm("la_lab"), build.add_block(bcm("lab"), {}));
    DBCM_INTENT_INSTANCE const* const instance =
        build.add_instance(nullptr, bcm("lab_x1_y1"), lab, {1, 1, 0});
    // A store of its own, so that an entry in it could come only from the call below.
    U2B2_CFG_DB store;
    creator.create_configs(instance, &store);
    EXPECT_FALSE(store.config_exists(bcm("lab_x1_y1")));
}

// The MAC atom is the one with the smallest id.
TEST(DspSettings, TheSmallestAtomIdDecides) {
    DSP_TEST_CHIP chip;
    U2B2_KD_DSP_CONFIG_CREATOR_MODULE creator;
    CDB_ATOM_NODE* const low = chip.add_mac(9);
    CDB_ATOM_NODE* const high = chip.add_mac(2);
    // The larger id is listed first on purpose, which shows that the position in the list does not
    // matter. Mode 9 belongs to the atom created first.
    U2B2_CONFIG* const config = chip.configure(creator, DSP_TEST_CHIP::INSTANCES[0], {high, low});
    creator.populate_config(config, &chip.m_chip, nullptr);
    EXPECT_EQ(config->m_settings->get_int(bcm("DSP_MODE_INT")), 9);
}

} // namespace
