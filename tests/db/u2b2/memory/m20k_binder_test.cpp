// The M20K binder's pins, checked against the block as its data sheet describes it: 40 data pins a
// direction, "A_..." then "B_...", of which every fifth is a parity pin that a port of a power-of-two width
// leaves free; the address pins in the order of the permutation table; and the control lines of each row.
#include "tests/db/u2b2/memory/m20k_fixture.h"
#include "tests/support/fatal.h"

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

constexpr unsigned s_width_modes[] = {1, 2, 4, 5, 8, 10, 16, 20, 32, 40};

bool has_parity(unsigned mode) {
    return mode % 5 == 0;
}

/// The data pins that a port of the mode fills, in bus order: the 40 pins "A_x0" to "A_x19", "B_x0" to
/// "B_x19", without the parity pins (every fifth) unless the mode carries parity.
std::vector<std::string> data_pins(unsigned mode, char const* direction) {
    std::vector<std::string> pins;
    for (int pin = 0; pin < 40; ++pin)
        if (has_parity(mode) || pin % 5 != 4)
            pins.push_back(fmt::format("{}_{}{}", pin < 20 ? "A" : "B", direction, pin % 20));
    return pins;
}

/// The pin of a port's output bus that carries data bit `position` of port B: its own pins for a port up
/// to 20 bits wide, both ports' pins beyond.
std::string port_b_output_pin(unsigned mode, unsigned position) {
    if (mode > 20)
        return data_pins(mode, "DOUT").at(position);
    std::vector<std::string> own;
    for (int pin = 0; pin < 20; ++pin)
        if (has_parity(mode) || pin % 5 != 4)
            own.push_back(fmt::format("B_DOUT{}", pin));
    return own.at(position);
}

/// How many bits of a one-bit slice's data input the block feeds: the block's 16 (or 20 with parity) input
/// pins shared among the port's slices.
unsigned replicated_inputs(unsigned mode) {
    return std::max(1U, (has_parity(mode) ? 20U : 16U) / mode);
}

/// The address permutation by address width: the pin of each address bit.
std::map<unsigned, std::vector<int>> const s_address_pins = {
    {14, {6, 7, 8, 9, 10, 11, 12, 0, 1, 2, 3, 4, 5, 13}},
    {13, {7, 8, 9, 10, 11, 12, 0, 1, 2, 3, 4, 5, 13}},
    {12, {8, 9, 10, 11, 12, 0, 1, 2, 3, 4, 5, 13}},
    {11, {9, 10, 11, 12, 0, 1, 2, 3, 4, 5, 13}},
    {10, {10, 11, 12, 0, 1, 2, 3, 4, 5, 13}},
    {9, {11, 12, 0, 1, 2, 3, 4, 5, 13}},
};

/// The control inputs and their candidate lines, as the block's data sheet lists them.
struct CONTROL_LINES {
    char const* m_port;
    char const* m_first_leim;
    char const* m_first_memclk;
    char const* m_second_leim;
    char const* m_second_memclk;
};
constexpr CONTROL_LINES s_control_lines[] = {
    {"CLK0", "LEIMCLK0", "MEMCLKA", "LEIMCLK1", "MEMCLKB"},
    {"CLK1", "LEIMCLK1", "MEMCLKB", "LEIMCLK0", "MEMCLKA"},
    {"ENA0", "LEIMCE00", "INVALID", "LEIMCE01", "INVALID"},
    {"ENA1", "LEIMCE01", "INVALID", "LEIMCE00", "INVALID"},
    {"ENA2", "LEIMCE10", "INVALID", "LEIMCE11", "INVALID"},
    {"ENA3", "LEIMCE11", "INVALID", "LEIMCE10", "INVALID"},
    {"CLR0", "LEIMCLR0", "MEMCLKC", "LEIMCLR1", "MEMCLKD"},
    {"CLR1", "LEIMCLR1", "MEMCLKD", "LEIMCLR0", "INVALID"},
    {"PORTARE", "LEIMRE0", "MEMCLKE", "LEIMRE1", "MEMCLKF"},
    {"PORTAWE", "LEIMWE0", "MEMCLKE", "LEIMWE1", "MEMCLKF"},
    {"PORTBRE", "LEIMRE1", "MEMCLKF", "LEIMRE0", "INVALID"},
    {"PORTBWE", "LEIMWE1", "MEMCLKF", "LEIMWE0", "INVALID"},
    {"PORTAADDRSTALL", "LEIMADDCE0", "INVALID", "LEIMADDCE1", "INVALID"},
    {"PORTBADDRSTALL", "LEIMADDCE1", "INVALID", "LEIMADDCE0", "INVALID"},
};

/// The index of a pin name such as "B_DIN7".
int pin_index(std::string const& pin) {
    return std::stoi(pin.substr(pin.find_first_of("0123456789")));
}

} // namespace

TEST(M20kBinder, EveryWidthModeOfAnUnpackedBlockGivesEachDataBitItsOwnPin) {
    for (unsigned const mode : s_width_modes) {
        SCOPED_TRACE(fmt::format("width mode {}", mode));
        M20K_TEST_CHIP chip;
        std::vector<CDB_ATOM_NODE*> const slices = chip.add_one_bit_ram(mode);
        U2B2_CONFIG const* const config = chip.populate(slices);

        std::vector<std::string> const in_pins = data_pins(mode, "DIN");
        std::set<std::string> used;
        for (unsigned slice = 0; slice < mode; ++slice) {
            SCOPED_TRACE(fmt::format("slice {}", slice));
            CDB_ATOM_NODE const* const atom = slices[slice];
            // Every replica of the slice's one data bit takes the slice's pin; the bits beyond stay free.
            for (unsigned bit = 0; bit < replicated_inputs(mode); ++bit)
                EXPECT_THAT(chip.pins(config, atom, DB_IPORT_PORTADATAIN, bit),
                            ElementsAre(in_pins.at(slice)))
                    << "input bit " << bit;
            EXPECT_THAT(chip.pins(config, atom, DB_IPORT_PORTADATAIN, replicated_inputs(mode)), IsEmpty());
            EXPECT_THAT(chip.pins(config, atom, DB_OPORT_PORTBDATAOUT, 0),
                        ElementsAre(port_b_output_pin(mode, slice)));
            EXPECT_TRUE(used.insert(in_pins.at(slice)).second);

            for (std::string const& pin : {chip.pins(config, atom, DB_IPORT_PORTADATAIN, 0).at(0),
                                           chip.pins(config, atom, DB_OPORT_PORTBDATAOUT, 0).at(0)})
                EXPECT_TRUE(has_parity(mode) || pin_index(pin) % 5 != 4) << pin << " is a parity pin";

            std::vector<int> const& address = s_address_pins.at(mode == 1    ? 14
                                                                : mode == 2  ? 13
                                                                : mode <= 5  ? 12
                                                                : mode <= 10 ? 11
                                                                : mode <= 20 ? 10
                                                                             : 9);
            for (unsigned bit = 0; bit < address.size(); ++bit) {
                EXPECT_THAT(chip.pins(config, atom, DB_IPORT_PORTAADDR, bit),
                            ElementsAre(fmt::format("A_ADD{}", address[bit])));
                EXPECT_THAT(chip.pins(config, atom, DB_IPORT_PORTBADDR, bit),
                            ElementsAre(fmt::format("B_ADD{}", address[bit])));
            }
        }
    }
}

TEST(M20kBinder, OneBitSlicesOfTheWidestModesSpillOntoPortBPins) {
    struct CASE {
        unsigned m_mode;
        int m_slice;
        char const* m_pin;
    };
    for (CASE const& c : {CASE{32, 4, "A_DIN5"}, CASE{32, 15, "A_DIN18"}, CASE{32, 16, "B_DIN0"},
                          CASE{32, 31, "B_DIN18"}, CASE{40, 25, "B_DIN5"}}) {
        SCOPED_TRACE(fmt::format("mode {} slice {}", c.m_mode, c.m_slice));
        M20K_TEST_CHIP chip;
        CDB_ATOM_NODE* const slice = chip.add_slice(one_bit_slice(c.m_mode, c.m_slice));
        EXPECT_THAT(chip.pins(chip.populate({slice}), slice, DB_IPORT_PORTADATAIN, 0), ElementsAre(c.m_pin));
    }
}

// Port A's data outputs, worked from the pin rule: the one-bit slice s sits at position s, spaced for
// parity in modes that are no multiple of 5, on "A_DOUT" up to 19 and on "B_DOUT" beyond; a slice on
// physical port B reads on "B_DOUT" at the position counted from the end of port A's slices.
TEST(M20kBinder, PortADataOutputsTakeTheirPinsByThePositionOfTheSlice) {
    struct CASE {
        unsigned m_mode;
        int m_sub_location;
        int m_physical_port;
        char const* m_pin;
    };
    for (CASE const& c :
         {CASE{8, 5, 0, "A_DOUT6"}, CASE{32, 4, 0, "A_DOUT5"}, CASE{32, 15, 0, "A_DOUT18"},
          CASE{32, 16, 0, "B_DOUT0"}, CASE{32, 31, 0, "B_DOUT18"}, CASE{40, 19, 0, "A_DOUT19"},
          CASE{40, 25, 0, "B_DOUT5"}, CASE{20, 24, 1, "B_DOUT4"}, CASE{20, 29, 1, "B_DOUT9"}}) {
        SCOPED_TRACE(fmt::format("mode {} sub-location {} physical port {}", c.m_mode, c.m_sub_location,
                                 c.m_physical_port));
        M20K_TEST_CHIP chip;
        RAM_SLICE shape = one_bit_slice(c.m_mode, c.m_sub_location);
        shape.m_a.m_outputs = true;
        shape.m_physical_port = c.m_physical_port;
        if (c.m_physical_port == 1)
            shape.m_b.m_width_mode = 8;
        CDB_ATOM_NODE* const slice = chip.add_slice(shape);
        U2B2_CONFIG const* const config = chip.populate({slice});
        EXPECT_THAT(chip.pins(config, slice, DB_OPORT_PORTADATAOUT, 0), ElementsAre(c.m_pin));
    }
}

TEST(M20kBinder, ByteEnablesOfTheWidestModeStrideOverBothPorts) {
    M20K_TEST_CHIP chip;
    std::vector<CDB_ATOM_NODE*> slices;
    for (int sub = 0; sub < 40; ++sub) {
        RAM_SLICE slice = one_bit_slice(40, sub);
        slice.m_a.m_byte_enables = 1;
        slices.push_back(chip.add_slice(slice));
    }
    U2B2_CONFIG const* const config = chip.populate(slices);
    char const* const expected[] = {"A_BE0", "A_BE1", "B_BE0", "B_BE1"};
    for (int sub = 0; sub < 40; ++sub)
        EXPECT_THAT(chip.pins(config, slices[sub], DB_IPORT_PORTABYTEENAMASKS, 0),
                    ElementsAre(expected[sub / 10]))
            << "slice " << sub;
}

TEST(M20kBinder, ARomBindsNoDataInputsAndOnlyItsNarrowestModeReadsOnPortBAddressPins) {
    struct CASE {
        unsigned m_mode;
        unsigned m_top_bit;
        char const* m_top_pin;
    };
    for (CASE const& c :
         {CASE{40, 8, "B_ADD13"}, CASE{32, 8, "B_ADD13"}, CASE{16, 9, "A_ADD13"}, CASE{1, 13, "A_ADD13"}}) {
        SCOPED_TRACE(fmt::format("width mode {}", c.m_mode));
        M20K_TEST_CHIP chip;
        RAM_SLICE shape = one_bit_slice(c.m_mode, 0);
        shape.m_mode = CDB_RAM_FLAG_ROM;
        CDB_ATOM_NODE* const rom = chip.add_slice(shape);
        U2B2_CONFIG const* const config = chip.populate({rom});
        EXPECT_THAT(chip.pins(config, rom, DB_IPORT_PORTADATAIN, 0), IsEmpty());
        EXPECT_THAT(chip.pins(config, rom, DB_IPORT_PORTAADDR, c.m_top_bit), ElementsAre(c.m_top_pin));
        EXPECT_THAT(chip.pins(config, rom, DB_OPORT_PORTBDATAOUT, 0), testing::SizeIs(1));
    }
}

TEST(M20kBinder, ByteEnablesStrideInTheNarrowerPortsMode) {
    // Port A 40 bits, port B 20: a one-bit slice's two byte enables lie (20 / 1) / 10 = 2 apart.
    M20K_TEST_CHIP chip;
    RAM_SLICE shape = one_bit_slice(40, 0);
    shape.m_b.m_width_mode = 20;
    shape.m_a.m_byte_enables = 2;
    CDB_ATOM_NODE* const slice = chip.add_slice(shape);
    U2B2_CONFIG const* const config = chip.populate({slice});
    EXPECT_THAT(chip.pins(config, slice, DB_IPORT_PORTABYTEENAMASKS, 0), ElementsAre("A_BE0"));
    EXPECT_THAT(chip.pins(config, slice, DB_IPORT_PORTABYTEENAMASKS, 1), ElementsAre("B_BE0"));
}

TEST(M20kBinder, PortBDataInAndByteEnablesNeedATrueDualPortAndPortBAddressesADualPort) {
    struct CASE {
        CDB_RAM_FLAG_ENUM m_mode;
        bool m_port_b_writes;
        bool m_port_b_addresses;
    };
    for (CASE const& c :
         {CASE{CDB_RAM_FLAG_SINGLE_PORT, false, false}, CASE{CDB_RAM_FLAG_SIMPLE_DUAL_PORT, false, true},
          CASE{CDB_RAM_FLAG_TRUE_DUAL_PORT, true, true}}) {
        SCOPED_TRACE(dstr_get_debug_string(c.m_mode));
        M20K_TEST_CHIP chip;
        RAM_SLICE shape = one_bit_slice(20, 3);
        shape.m_mode = c.m_mode;
        shape.m_a.m_byte_enables = shape.m_b.m_byte_enables = 1;
        CDB_ATOM_NODE* const slice = chip.add_slice(shape);
        // The terms that the fixture gives only to the modes that have them.
        if (!c.m_port_b_writes) {
            chip.add_inputs(slice, DB_IPORT_PORTBDATAIN, 1);
            chip.add_inputs(slice, DB_IPORT_PORTBBYTEENAMASKS, 1);
        }
        if (!c.m_port_b_addresses)
            chip.add_inputs(slice, DB_IPORT_PORTBADDR, 10);
        U2B2_CONFIG const* const config = chip.populate({slice});
        auto const expected = [](bool bound, char const* pin) {
            return bound ? std::vector<std::string>{pin} : std::vector<std::string>{};
        };
        EXPECT_EQ(chip.pins(config, slice, DB_IPORT_PORTBDATAIN, 0), expected(c.m_port_b_writes, "B_DIN3"));
        EXPECT_EQ(chip.pins(config, slice, DB_IPORT_PORTBBYTEENAMASKS, 0),
                  expected(c.m_port_b_writes, "B_BE0"));
        EXPECT_EQ(chip.pins(config, slice, DB_IPORT_PORTBADDR, 9), expected(c.m_port_b_addresses, "B_ADD13"));
        EXPECT_THAT(chip.pins(config, slice, DB_IPORT_PORTABYTEENAMASKS, 0), ElementsAre("A_BE0"));
    }
}

TEST(M20kBinder, ControlInputsOfAnUnpackedBlockTakeTheirRowsFirstLines) {
    M20K_TEST_CHIP chip;
    CDB_ATOM_NODE* const slice = chip.add_slice(one_bit_slice(8, 0));
    chip.drive(slice, DB_IPORT_CLK0, 1);
    chip.drive(slice, DB_IPORT_CLK1, 2)->set_global_routing_code(1);
    chip.drive(slice, DB_IPORT_ENA0, 3)->set_global_routing_code(1);
    chip.drive(slice, DB_IPORT_CLR1, 4)->set_global_routing_code(1);
    chip.add_inputs(slice, DB_IPORT_CLR0, 1); // present but unconnected
    U2B2_CONFIG const* const config = chip.populate({slice});

    std::map<std::string, std::string> expected;
    for (CONTROL_LINES const& row : s_control_lines)
        expected[row.m_port] = row.m_first_leim;
    expected["CLK1"] = "MEMCLKB";
    expected["ENA0"] = "INVALID";
    expected["CLR1"] = "MEMCLKD";
    // A row's "INVALID" cell names no graph port, so the input is left without one.
    for (auto const& [port, line] : expected)
        if (line == "INVALID")
            EXPECT_THAT(chip.pins(config, slice, ITERM_SYMBOL(port.c_str()), 0), IsEmpty()) << port;
        else
            EXPECT_THAT(chip.pins(config, slice, ITERM_SYMBOL(port.c_str()), 0), ElementsAre(line)) << port;
}

TEST(M20kBinder, ThePackedRamTakesARowsSecondLineForASecondDriver) {
    for (CONTROL_LINES const& row : s_control_lines) {
        SCOPED_TRACE(row.m_port);
        DB_INPUT_PORT_TYPE const type = DBS_TRANSLATOR::get_input_port_type_by_string(row.m_port);
        // Slices 20 to 22 of the second RAM on ordinary nets 1, 2 and 1 again; 23 and 24 on global nets 3
        // and 4, unless both clock lines of the row are one and the same.
        bool const two_clock_lines = std::string(row.m_first_memclk) != row.m_second_memclk;
        struct SLICE {
            unsigned m_net;
            bool m_global;
            char const* m_line;
        };
        std::vector<SLICE> shapes = {{1, false, row.m_first_leim},
                                     {2, false, row.m_second_leim},
                                     {1, false, row.m_first_leim},
                                     {3, true, row.m_first_memclk}};
        if (two_clock_lines)
            shapes.push_back({4, true, row.m_second_memclk});
        M20K_TEST_CHIP chip;
        std::vector<CDB_ATOM_NODE*> atoms;
        for (SLICE const& shape : shapes) {
            RAM_SLICE slice = one_bit_slice(20, 20 + static_cast<int>(atoms.size()));
            slice.m_physical_port = 1;
            atoms.push_back(chip.add_slice(slice));
            CDB_ATOM_ITERM* const term = chip.drive(atoms.back(), type, shape.m_net);
            if (shape.m_global)
                term->set_global_routing_code(1);
        }
        U2B2_CONFIG const* const config = chip.populate(atoms);
        // A row's "INVALID" cell names no graph port, so the input is left without one.
        for (std::size_t atom = 0; atom < atoms.size(); ++atom)
            if (std::string(shapes[atom].m_line) == "INVALID")
                EXPECT_THAT(chip.pins(config, atoms[atom], type, 0), IsEmpty()) << "slice " << atom;
            else
                EXPECT_THAT(chip.pins(config, atoms[atom], type, 0), ElementsAre(shapes[atom].m_line))
                    << "slice " << atom;
    }
}

TEST(M20kBinder, ASecondGlobalDriverOfARowWithOneClockLineIsFatal) {
    M20K_TEST_CHIP chip;
    std::vector<CDB_ATOM_NODE*> atoms;
    for (unsigned net = 1; net <= 2; ++net) {
        RAM_SLICE shape = one_bit_slice(20, 19 + static_cast<int>(net));
        shape.m_physical_port = 1;
        atoms.push_back(chip.add_slice(shape));
        chip.drive(atoms.back(), DB_IPORT_ENA2, net)->set_global_routing_code(1);
    }
    EXPECT_FATAL(chip.populate(atoms), "driver_port == occupied_port");
}

TEST(M20kBinder, ThePackedRamSharesAControlLineOnlyWithItsOwnDriver) {
    M20K_TEST_CHIP chip;
    // The first RAM, 20 bits wide, holds slices 0 and 1; the second lies on physical port B from 20 on.
    std::vector<CDB_ATOM_NODE*> atoms = {chip.add_slice(one_bit_slice(20, 0)),
                                         chip.add_slice(one_bit_slice(20, 1))};
    chip.drive(atoms[0], DB_IPORT_CLK0, 1);
    unsigned const second_ram_drivers[] = {2, 2, 3};
    for (int slice = 0; slice < 3; ++slice) {
        RAM_SLICE shape = one_bit_slice(20, 20 + slice);
        shape.m_physical_port = 1;
        atoms.push_back(chip.add_slice(shape));
        chip.drive(atoms.back(), DB_IPORT_CLK0, second_ram_drivers[slice]);
    }
    U2B2_CONFIG const* const config = chip.populate(atoms);

    // The first pass records nothing, so the second RAM may take the line of the first RAM's clock.
    char const* const clock0[] = {"LEIMCLK0", "LEIMCLK0", "LEIMCLK0", "LEIMCLK0", "LEIMCLK1"};
    for (std::size_t atom = 0; atom < atoms.size(); ++atom)
        EXPECT_THAT(chip.pins(config, atoms[atom], DB_IPORT_CLK0, 0), ElementsAre(clock0[atom]))
            << "atom " << atom;
    // A slice of the second RAM writes and reads on port B's pins, at its place in that RAM's bus.
    EXPECT_THAT(chip.pins(config, atoms[3], DB_IPORT_PORTADATAIN, 0), ElementsAre("B_DIN1"));
    EXPECT_THAT(chip.pins(config, atoms[3], DB_OPORT_PORTBDATAOUT, 0), ElementsAre("B_DOUT1"));
    EXPECT_THAT(chip.pins(config, atoms[3], DB_IPORT_PORTAADDR, 9), ElementsAre("B_ADD13"));
}

TEST(M20kBinder, ThePackedRamWritesAtPortBsWidthOnPortAsPinSpacing) {
    // Port A 20 bits wide, port B 8: a slice of the second RAM feeds two input bits, as port B's mode asks,
    // and counts its bytes in port B's 8 bits; its pins are spaced as port A's, which has no parity gaps.
    struct CASE {
        int m_slice;
        char const* m_din;
        char const* m_be;
    };
    for (CASE const& c : {CASE{4, "B_DIN4", "B_BE0"}, CASE{9, "B_DIN9", "B_BE1"}}) {
        SCOPED_TRACE(fmt::format("slice {}", c.m_slice));
        M20K_TEST_CHIP chip;
        RAM_SLICE shape = one_bit_slice(20, 20 + c.m_slice);
        shape.m_b.m_width_mode = 8;
        shape.m_a.m_byte_enables = 1;
        shape.m_physical_port = 1;
        CDB_ATOM_NODE* const slice = chip.add_slice(shape);
        U2B2_CONFIG const* const config = chip.populate({slice});
        for (unsigned bit = 0; bit < 2; ++bit)
            EXPECT_THAT(chip.pins(config, slice, DB_IPORT_PORTADATAIN, bit), ElementsAre(c.m_din)) << bit;
        EXPECT_THAT(chip.pins(config, slice, DB_IPORT_PORTADATAIN, 2), IsEmpty());
        EXPECT_THAT(chip.pins(config, slice, DB_IPORT_PORTABYTEENAMASKS, 0), ElementsAre(c.m_be));
    }
}

TEST(M20kBinder, PackedSlicesTiedToTheSameConstantShareTheirLine) {
    M20K_TEST_CHIP chip;
    std::vector<CDB_ATOM_NODE*> atoms = {chip.add_slice(one_bit_slice(20, 0))};
    for (int slice = 0; slice < 2; ++slice) {
        RAM_SLICE shape = one_bit_slice(20, 20 + slice);
        shape.m_physical_port = 1;
        atoms.push_back(chip.add_slice(shape));
        chip.add_inputs(atoms.back(), DB_IPORT_CLK1, 1);
        atoms.back()->get_input_term_by_type(DB_IPORT_CLK1, 0)->tie(CDB_TIE_VCC);
    }
    U2B2_CONFIG const* const config = chip.populate(atoms);
    for (CDB_ATOM_NODE const* atom : atoms)
        EXPECT_THAT(chip.pins(config, atom, DB_IPORT_CLK1, 0), ElementsAre("LEIMCLK1"));
}

TEST(M20kBinder, AThirdDriverOfAPackedControlRowIsFatal) {
    M20K_TEST_CHIP chip;
    std::vector<CDB_ATOM_NODE*> atoms = {chip.add_slice(one_bit_slice(20, 0))};
    for (unsigned driver = 1; driver <= 3; ++driver) {
        RAM_SLICE shape = one_bit_slice(20, 19 + static_cast<int>(driver));
        shape.m_physical_port = 1;
        atoms.push_back(chip.add_slice(shape));
        chip.drive(atoms.back(), DB_IPORT_CLK0, driver);
    }
    EXPECT_FATAL(chip.populate(atoms), "driver_port == occupied_port");
}

TEST(M20kBinder, RefusesSlicesThatTheBlockCannotHold) {
    struct CASE {
        char const* m_name;
        RAM_SLICE m_second;
        char const* m_error;
    };
    RAM_SLICE composite = one_bit_slice(20, 1);
    composite.m_a.m_data_width = composite.m_b.m_data_width = 2;
    RAM_SLICE other_mode = one_bit_slice(10, 1);
    RAM_SLICE below_port_a = one_bit_slice(20, 5);
    below_port_a.m_physical_port = 1;
    CASE const cases[] = {
        {"a composite slice after the first", composite, "Composite RAM slices are not supported in KD"},
        {"another width mode", other_mode, "m_port_a_width_mode == U2B2_RAM_UTIL::get_data_width_mode"},
        {"a packed slice inside port A's bus", below_port_a, "slice_index >= m_port_a_width_mode"},
    };
    for (CASE const& c : cases) {
        SCOPED_TRACE(c.m_name);
        M20K_TEST_CHIP chip;
        std::vector<CDB_ATOM_NODE*> const atoms = {chip.add_slice(one_bit_slice(20, 0)),
                                                   chip.add_slice(c.m_second)};
        EXPECT_FATAL(chip.populate(atoms), c.m_error);
    }

    // A composite first slice is accepted.
    M20K_TEST_CHIP chip;
    RAM_SLICE first = one_bit_slice(20, 0);
    first.m_a.m_data_width = first.m_b.m_data_width = 2;
    CDB_ATOM_NODE* const wide = chip.add_slice(first);
    EXPECT_THAT(chip.pins(chip.populate({wide}), wide, DB_IPORT_PORTADATAIN, 1), ElementsAre("A_DIN1"));
}

TEST(M20kBinder, NeedsTheConfigurationsNetlistAndBlock) {
    M20K_TEST_CHIP chip;
    CDB_ATOM_NODE* const slice = chip.add_slice(one_bit_slice(16, 0));
    U2B2_CONFIG* const config = chip.populate({slice});
    U2B2_CONFIG bare(BCM_SYMBOL("m20k"), BCM_SYMBOL("mm_m20k"));
    bare.add_atom(slice->get_id());
    bare.m_block = config->m_block;
    EXPECT_FATAL(U2B2_KD_M20K_IBR_SOLVER(&bare).populate_ibr(), "m_atom_netlist");
    bare.set_netlist_bridge(chip.bridge());
    bare.m_block = nullptr;
    EXPECT_FATAL(U2B2_KD_M20K_IBR_SOLVER(&bare).populate_ibr(), "m_block");
}

TEST(M20kBinder, AnOutputOfAPortWithoutDataWidthStopsTheRunInsteadOfDividingByZero) {
    M20K_TEST_CHIP chip;
    RAM_SLICE shape = one_bit_slice(20, 0);
    shape.m_b.m_data_width = 0;
    CDB_ATOM_NODE* const slice = chip.add_slice(shape);
    chip.m_atoms->connect(slice, DB_OPORT_PORTBDATAOUT, 0, chip.m_sink, DB_IPORT_DATAB, 0);
    EXPECT_FATAL(chip.populate({slice}), "RAM slice with data outputs has a data width of 0");
}

TEST(M20kBinder, UnboundPortsAreOutputsWithoutFanout) {
    M20K_TEST_CHIP chip;
    RAM_SLICE shape = one_bit_slice(8, 2);
    shape.m_b.m_outputs = false;
    CDB_ATOM_NODE* const slice = chip.add_slice(shape);
    chip.m_atoms->create_output_term(slice, DB_OPORT_PORTBDATAOUT, 0);
    U2B2_CONFIG const* const config = chip.populate({slice});
    EXPECT_THAT(chip.pins(config, slice, DB_OPORT_PORTBDATAOUT, 0), IsEmpty());
    EXPECT_THAT(chip.pins(config, slice, DB_IPORT_PORTADATAIN, 0), ElementsAre("A_DIN2"))
        << "unconnected, yet bound";
}
