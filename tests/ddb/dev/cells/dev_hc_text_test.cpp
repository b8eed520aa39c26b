/*
 * These tests feed small registry and library texts to the reader, then check what the registry,
 * its libraries and its ports answer. Data runs from a registry file through its include lines
 * into libraries of cells; the writers turn it back into text, which several tests read again and
 * compare. A registry has to give its family and version first, then its records, and a record has
 * to stand before a library of its type is read. Tests write their inputs as files under short
 * names that later tests reuse, so each one writes or rereads its own input before it relies on
 * it.
 */
#include "ddb/dev/cells/dev_hc_info.h"
#include "ddb/dev/cells/dev_hc_port.h"
#include "ddb/dev/files/dev_line_source.h"
#include "host/core/cfg_settings.h"
#include "host/names/db_port_type_enums.h"
#include "tests/ddb/dev/cells/hc_fixture.h"
#include "tests/support/debug_log.h"
#include "tests/support/fatal.h"
#include "tests/support/files.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <regex>
#include <type_traits>

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

/// The text without its "Information written on" date.
std::string without_date(std::string text) {
    // The dot does not match a line break, so the match stays within the header line. Text whose
    // date is already gone has one blank between "on" and the hashes and is left as it is, so both
    // sides of a comparison may be passed through here.
    return std::regex_replace(text, std::regex("### Information written on .* ###"),
                              "### Information written on ###");
}

TEST(HardCellText, ReadsTheRegistryAndItsLibraries) {
    // release() ends the unique_ptr's hold on the body. The handle is needed besides the body
    // because x_offset and y_offset of a port take it to find the family's pitches.
    DEV_HC_INFO const info(read_fixture_registry().release());
    DEV_HC_INFO_BODY const& registry = *info.get_body();

    EXPECT_TRUE(registry.is_initialized());
    EXPECT_STREQ(registry.get_version(), "7.2");
    EXPECT_STREQ(registry.get_pnr_version(), "3");
    EXPECT_EQ(registry.get_family(), DEV_FAMILY_TEASEL);
    // A version is asked for by record type, so it is that of the library to which the type leads.
    // A type without library gives an empty string, not an error.
    EXPECT_EQ(registry.get_version(DEV_HC_RECORD_RAM_BLOCK), "1.0");
    EXPECT_EQ(registry.get_version(DEV_HC_RECORD_DSP_CELL), "");

    // Ids are (slot << 8) | library id.
    struct CELL {
        char const* name;
        int id;
    };
    // The library's number is the low byte and the cell's place in that library stands above it:
    // CELL_B is 3 * 256 + 3 = 771. It is found here as "cell_b", since the lookup ignores case. An
    // unknown name gives -1.
    for (CELL const& cell :
         {CELL{"CHLE_4_1_028A_D2_0", CHLE_ID}, CELL{"CELL_C", CELL_C_ID}, CELL{"cell_b", CELL_B_ID},
          CELL{"RAM_256X8", RAM_A_ID}, CELL{"RAM_512X8", RAM_B_ID}, CELL{"NO_SUCH", -1}}) {
        SCOPED_TRACE(cell.name);
        EXPECT_EQ(registry.get_hc_id(cell.name), cell.id);
    }
    // Place 2 in the library of logic elements is put together with that library's number into the
    // full id. The second call has no library to take a number from and gives -1.
    EXPECT_EQ(registry.get_universal_id(2, DEV_HC_RECORD_LOGIC_ELEMENT), CELL_C_ID);
    EXPECT_EQ(registry.get_universal_id(2, DEV_HC_RECORD_DSP_CELL), -1);
    EXPECT_EQ(registry.get_cell_record_type(RAM_B_ID), DEV_HC_RECORD_RAM_BLOCK);
    EXPECT_EQ(registry.get_cell_wys_type(CHLE_ID), CDB_LOGIC_ATOM);
    EXPECT_EQ(registry.get_cell_record_type(0x42), DEV_HC_RECORD_INVALID) << "slot 0x42 holds no library";
    // This is the way back from a full id to the place in its library: 771 >> 8 = 3.
    EXPECT_EQ(registry.get_library_specific_id(CELL_B_ID), 3);

    std::string name;
    EXPECT_FALSE(registry.get_cell_name(HOLE_ID, &name)) << "a hole";
    ASSERT_TRUE(registry.get_cell_name(CELL_B_ID, &name));
    EXPECT_EQ(name, "CELL_B") << "a new cell takes its module's name";

    unsigned long long mask = 0;
    // The type of the output pointer has to fit the kind of field: unsigned long long for a QWORD
    // field, bool for a BOOL field, int for an INT field. The mask is hexadecimal in the text,
    // without a prefix.
    ASSERT_TRUE(registry.get_record_value(CELL_B_ID, DEV_HC_FIELD_QWORD_LUTMASK, &mask));
    EXPECT_EQ(mask, 0x28Au);
    bool registered = false;
    ASSERT_TRUE(registry.get_record_value(RAM_A_ID, DEV_HC_FIELD_BOOL_IS_REGISTERED, &registered));
    EXPECT_TRUE(registered);
    int depth = 0;
    // A field outside the library's list makes the call return false. The building block count on
    // the next line has no such result and reports 0 for a field that is not carried.
    EXPECT_FALSE(registry.get_record_value(CHLE_ID, DEV_HC_FIELD_INT_RAM_DEPTH, &depth)) << "not carried";
    EXPECT_EQ(registry.get_building_block_count(CELL_C_ID), 0) << "field 2 is not carried";

    std::vector<DEV_HC_IPORT*> inputs;
    // The call fills the vector with port objects that the caller has to delete, as the loop below
    // does. Each call for ports in this test follows the same rule.
    ASSERT_TRUE(registry.get_input_ports(CHLE_ID, &inputs));
    ASSERT_EQ(inputs.size(), 2u);
    EXPECT_EQ(inputs[0]->db_port_type(), DB_IPORT_DATAA);
    EXPECT_EQ(inputs[0]->hle_port_type(), DEV_HLE_PORT_DATA_A);
    // Comparing floats exactly works here because the position is kept as read, without going
    // through pitches or rounding.
    EXPECT_EQ(inputs[0]->x_position(), 3.9f);
    EXPECT_EQ(inputs[0]->x_offset(&info), 2) << "3.9 / 1.95, toward zero";
    EXPECT_EQ(inputs[0]->y_offset(&info), 2);
    EXPECT_FALSE(inputs[0]->is_inverted());
    EXPECT_TRUE(inputs[1]->is_inverted());
    // A port whose name carries no index and whose block gives none has -1 as its bus index.
    EXPECT_EQ(inputs[1]->bus_index(), -1);
    for (DEV_HC_IPORT* port : inputs)
        delete port;

    std::vector<DEV_HC_IPORT*> bus;
    ASSERT_TRUE(registry.get_input_ports(CELL_B_ID, &bus));
    EXPECT_EQ(bus[0]->db_port_type(), 5) << "data[3] is bit 3 of the atom's port data";
    EXPECT_EQ(bus[0]->bus_index(), 3);
    delete bus[0];

    std::vector<DEV_HC_OPORT*> outputs;
    // No outputs counts as failure for the caller: the result is false, not true with an empty
    // vector.
    EXPECT_FALSE(registry.get_output_ports(CELL_C_ID, &outputs)) << "a cell without outputs";
    ASSERT_TRUE(registry.get_output_ports(CHLE_ID, &outputs));
    EXPECT_EQ(outputs[0]->db_port_type(), DB_OPORT_COMBOUT);
    EXPECT_EQ(outputs[0]->y_position(), 1.5f);
    delete outputs[0];

    EXPECT_EQ(registry.get_mapped_input_port(CELL_C_ID, DB_IPORT_DATAA), DB_IPORT_DATAB)
        << "the map is the library's";
    // A swap works in both directions, so DATAB leads back to DATAA. A type that no pair names,
    // such as CLK, maps to itself.
    EXPECT_EQ(registry.get_mapped_input_port(CELL_C_ID, DB_IPORT_DATAB), DB_IPORT_DATAA);
    EXPECT_EQ(registry.get_mapped_input_port(CELL_C_ID, DB_IPORT_CLK), DB_IPORT_CLK);
    EXPECT_EQ(registry.get_mapped_input_port(RAM_A_ID, DB_IPORT_DATAA), DB_IPORT_DATAA)
        << "a library without map";
    auto const beyond = static_cast<DB_INPUT_PORT_TYPE>(9300);
    // A number for which the map has no entry comes back unchanged, so a caller can pass a port
    // type through the map without checking its range first.
    EXPECT_EQ(registry.get_mapped_input_port(CHLE_ID, beyond), beyond);
}

// The swap map speaks of the netlist's input port types, on the handle, the registry and the library alike.
static_assert(std::is_same_v<decltype(&DEV_HC_INFO::get_mapped_input_port),
                             DB_INPUT_PORT_TYPE (DEV_HC_INFO::*)(int, DB_INPUT_PORT_TYPE) const>);
// is_same compares the whole member pointer type, so a changed parameter, result or const stops
// the build. An overload of the method would stop it too, since decltype could no longer tell
// which one is meant.
static_assert(std::is_same_v<decltype(&DEV_HC_INFO_BODY::get_mapped_input_port),
                             DB_INPUT_PORT_TYPE (DEV_HC_INFO_BODY::*)(int, DB_INPUT_PORT_TYPE) const>);
// Unlike the two above, the library's method is not const, so it cannot be called through the
// DEV_HC_LIBRARY const pointers that other tests hold.
static_assert(std::is_same_v<decltype(&DEV_HC_LIBRARY::get_mapped_input_port),
                             DB_INPUT_PORT_TYPE (DEV_HC_LIBRARY::*)(int, DB_INPUT_PORT_TYPE)>);

// The fixture's output gives no column position worth testing, so its text is changed before it is
// read. With truncation 4.0 / 1.95 = 2.05 gives 2 and 8.9 / 3.0 = 2.97 gives 2 as well; rounding
// to the nearest would give 3 for the latter.
TEST(HardCellText, OutputPortsGiveTheirPositionInTheFamilysHlePitches) {
    // Teasel's pitches are 1.95 across and 3.0 up: 4.0 is two pitches across, 8.9 two up (not three).
    std::string library = s_library_text;
    std::string const combout = "\t\tFLOAT_Y_POSITION = 1.5\n";
    // This has to hold before the replacement below: with npos as its position, replace would
    // throw std::out_of_range instead of giving a readable test failure.
    ASSERT_NE(library.find(combout), std::string::npos);
    library.replace(library.find(combout), combout.size(),
                    "\t\tFLOAT_X_POSITION = 4.0\n\t\tFLOAT_Y_POSITION = 8.9\n");
    // The library has to be on disk before the registry is read, because the registry's include
    // line opens it during that read.
    write_file("cells.lib", library);
    write_file("registry.hci", s_registry_text);
    auto body = std::make_unique<DEV_HC_INFO_BODY>();
    body->read_hc_info_file(FIO_PATH("registry.hci"));
    DEV_HC_INFO const info(body.release());

    std::vector<DEV_HC_OPORT*> outputs;
    ASSERT_TRUE(info.get_body()->get_output_ports(CHLE_ID, &outputs));
    ASSERT_EQ(outputs.size(), 1u);
    EXPECT_EQ(outputs[0]->x_offset(&info), 2);
    EXPECT_EQ(outputs[0]->y_offset(&info), 2);
    delete outputs[0];
}

/// Positions inside an HLE pitch and their offsets, worked by hand from each family's pitches: the first
/// three fall into the first three pitches, the last two just below and just above ten pitches, which a
/// pitch off by two thousandths of a unit moves to the other side.
struct HLE_CASE {
    DEV_FAMILY_ENUM family;
    // Positions are kept as text so that the same digits serve both tests: one converts them with
    // stof, the other pastes them into a library file.
    std::vector<char const*> x_positions;
    // The four vectors run in parallel, and the loops take their length from x_positions. A case
    // that gets one more position needs an entry in each of them.
    std::vector<int> x_offsets;
    std::vector<char const*> y_positions;
    std::vector<int> y_offsets;
};

// TEASEL and THRUSH have the same pitches and so the same numbers. The first value of each row
// lies just above one pitch, so an offset counted from the nearest border or rounded up would
// already differ there.
std::vector<HLE_CASE> const s_hle_cases = {
    // 3.28 across: 3.5 / 3.28 = 1.07, 7.0 / 3.28 = 2.13, 11.0 / 3.28 = 3.35, 32.79 / 3.28 = 9.997,
    // 32.81 / 3.28 = 10.003. 4.92 up: 5.0 / 4.92 = 1.02, 10.0 / 4.92 = 2.03, 15.0 / 4.92 = 3.05,
    // 49.19 / 4.92 = 9.998, 49.21 / 4.92 = 10.002.
    {DEV_FAMILY_TAMARACK,
     {"3.5", "7.0", "11.0", "32.79", "32.81"},
     {1, 2, 3, 9, 10},
     {"5.0", "10.0", "15.0", "49.19", "49.21"},
     {1, 2, 3, 9, 10}},
    // 1.95 across: 2.0 / 1.95 = 1.03, 4.0 / 1.95 = 2.05, 6.0 / 1.95 = 3.08, 19.49 / 1.95 = 9.995,
    // 19.51 / 1.95 = 10.005. 3.0 up: 3.1 / 3 = 1.03, 6.1 / 3 = 2.03, 9.1 / 3 = 3.03, 29.99 / 3 = 9.997,
    // 30.01 / 3 = 10.003.
    {DEV_FAMILY_TEASEL,
     {"2.0", "4.0", "6.0", "19.49", "19.51"},
     {1, 2, 3, 9, 10},
     {"3.1", "6.1", "9.1", "29.99", "30.01"},
     {1, 2, 3, 9, 10}},
    {DEV_FAMILY_THRUSH,
     {"2.0", "4.0", "6.0", "19.49", "19.51"},
     {1, 2, 3, 9, 10},
     {"3.1", "6.1", "9.1", "29.99", "30.01"},
     {1, 2, 3, 9, 10}},
};

// Works on the port bodies directly, without file or handle, and passes the family itself. Inputs
// take the positions as listed and outputs take them negated, which covers both port classes and
// both signs.
TEST(HardCellPorts, EveryFamilysOffsetsCountWholePitches) {
    for (HLE_CASE const& c : s_hle_cases) {
        // The family's name is shown with a failure, since the same positions and indexes occur
        // for more than one family.
        SCOPED_TRACE(dstr_get_debug_string(c.family));
        for (std::size_t i = 0; i < c.x_positions.size(); ++i) {
            SCOPED_TRACE(i);
            DEV_HC_IPORT_BODY input;
            input.m_x_pos = std::stof(c.x_positions[i]);
            input.m_y_pos = std::stof(c.y_positions[i]);
            EXPECT_EQ(input.x_offset(c.family), c.x_offsets[i]);
            EXPECT_EQ(input.y_offset(c.family), c.y_offsets[i]);
            DEV_HC_OPORT_BODY output;
            // Negative positions tell truncation from rounding down: for TAMARACK -11.0 / 3.28 =
            // -3.35 has to give -3, where floor would give -4.
            output.m_x_pos = -input.m_x_pos;
            output.m_y_pos = -input.m_y_pos;
            EXPECT_EQ(output.x_offset(c.family), -c.x_offsets[i]) << "toward zero";
            EXPECT_EQ(output.y_offset(c.family), -c.y_offsets[i]) << "toward zero";
        }
    }
}

// Takes the same cases through the whole path: library text, registry, port objects asked through
// the handle, and the writer's output. A pitch used by the ports but not by the writer would show
// up as a difference between the two halves.
TEST(HardCellPorts, EveryFamilysOffsetsComeThroughTheTextFiles) {
    for (HLE_CASE const& c : s_hle_cases) {
        char const* const family = dstr_get_debug_string(c.family);
        SCOPED_TRACE(family);
        std::string library = "type LOGIC_ELEMENT\nSTRING_VERSION = 1\nINT_WYSIWYG_TYPE_ENUM = LOGIC_ATOM\n"
                              "module PLACED\n";
        // Each position becomes an input of its own in one module. They all carry the name dataa,
        // which the reader accepts, and the library does not carry INT_INPUT_COUNT, so no count
        // has to match.
        for (std::size_t i = 0; i < c.x_positions.size(); ++i)
            library += std::string("\tinput dataa\n\t\tFLOAT_X_POSITION = ") + c.x_positions[i] +
                       "\n\t\tFLOAT_Y_POSITION = " + c.y_positions[i] + "\n\tend_input\n";
        write_file("placed.lib", library + "end_module\nend_type\n");
        // The order of these lines matters: the family has to come before the first record, and
        // the record for LOGIC_ELEMENT before the include, or the reader stops with an error. The
        // debug string of the family is also the name that the reader expects.
        write_file("placed.hci", std::string("INT_FAMILY_ENUM = ") + family +
                                     "\nSTRING_VERSION = 1\nrecord_3 LOGIC_ELEMENT\nSTRING_VERSION = 1\n"
                                     "INT_WYSIWYG_TYPE_ENUM = LOGIC_ATOM\n"
                                     "INT_VEC_VALID_FIELDS = { INT_ID STRING_NAME }\nend_record\n"
                                     "include \"placed.lib\"\n");
        auto body = std::make_unique<DEV_HC_INFO_BODY>();
        body->read_hc_info_file(FIO_PATH("placed.hci"));
        DEV_HC_INFO const info(body.release());

        std::vector<DEV_HC_IPORT*> ports;
        // Id 3 is the first cell of library 3: (0 << 8) | 3. The module gives no INT_ID and gets
        // place 0.
        ASSERT_TRUE(info.get_input_ports(3, &ports));
        std::vector<int> x_offsets, y_offsets;
        // The offsets are collected in the order of the ports, so comparing the whole vectors also
        // checks that the inputs keep the order of the text.
        for (DEV_HC_IPORT* port : ports) {
            x_offsets.push_back(port->x_offset(&info));
            y_offsets.push_back(port->y_offset(&info));
            delete port;
        }
        EXPECT_EQ(x_offsets, c.x_offsets);
        EXPECT_EQ(y_offsets, c.y_offsets);

        // The writer gives each port its offsets in whole pitches.
        ASSERT_TRUE(info.get_body()->write_libraries(FIO_PATH("again.lib"), 0, false));
        std::string const written = read_file("again.lib");
        std::vector<int> written_x, written_y;
        // The pattern takes the two lines as a pair, X directly followed by Y, so a port that lost
        // one of them would be missing from both vectors. The optional minus sign admits offsets
        // below zero.
        std::regex const offsets("INT_HLE_X = (-?[0-9]+)\n\t\tINT_HLE_Y = (-?[0-9]+)\n");
        // The iterator refers to the string and to the regex without copying them, so both are
        // named variables that outlive the loop.
        for (auto it = std::sregex_iterator(written.begin(), written.end(), offsets);
             it != std::sregex_iterator(); ++it) {
            written_x.push_back(std::stoi((*it)[1]));
            written_y.push_back(std::stoi((*it)[2]));
        }
        EXPECT_EQ(written_x, c.x_offsets);
        EXPECT_EQ(written_y, c.y_offsets);
    }
}

// The expected ids show how new ids are made up: 771 is place 3 in library 3, while 7 and 263 are
// places 0 and 1 in library 7, as 0 * 256 + 7 and 1 * 256 + 7. The setting has to be given before
// the registry is read, and the log has to be open by then too.
TEST(HardCellText, NamesEachCellThatGetsANewIdWhenTold) {
    // The setting is read once per process, at the first library read.
    IN_FRESH_PROCESS({
        cfg_set_value("dev_debug_hc_lib", "on");
        DEBUG_LOG log("DEV");
        auto const registry = read_fixture_registry();
        std::vector<std::string> added;
        for (std::string const& line : log.lines())
            if (line.starts_with("Added brand new cell"))
                added.push_back(line);
        // The cells that give no INT_ID, in the order of their blocks; CELL_C and the first logic element
        // give theirs.
        EXPECT_THAT(added, testing::ElementsAre("Added brand new cell CELL_B with ID 771",
                                                "Added brand new cell RAM_256X8 with ID 7",
                                                "Added brand new cell RAM_512X8 with ID 263"));
    });
}

// Covers both ways to ask about a C-name's ports: lists of names, and flags of a single port. In
// the list calls false gives the ports from plain lines and true those from the SWN lines.
TEST(HardCellText, KeepsEveryCNamesPortsWithTheirTypes) {
    auto const body = read_fixture_registry();
    DEV_HC_INFO_BODY const& registry = *body;
    EXPECT_THAT(registry.get_cnames(), ElementsAre("C12"));
    // The lists come back as a pointer into the registry's data, and nullptr says that the C-name
    // is unknown. The assertion has to stop the test here, since the next line dereferences the
    // same list.
    ASSERT_NE(registry.get_input_ports("c12", false), nullptr) << "C-names ignore case";
    EXPECT_THAT(*registry.get_input_ports("C12", false), ElementsAre("dataa", "datac"));
    EXPECT_THAT(*registry.get_input_ports("C12", true), ElementsAre("datab"));
    EXPECT_THAT(*registry.get_output_ports("C12", false), ElementsAre("combout"));
    EXPECT_THAT(*registry.get_output_ports("C12", true), ElementsAre("cout"));
    EXPECT_EQ(registry.get_input_ports("C13", false), nullptr);

    struct FLAG {
        char const* port;
        bool input;
        DEV_HC_PORT_BOOL_DATA_ENUM key;
        bool expected;
    };
    // The flags follow from the keyword of the port's line. An SWN keyword takes away the way
    // through the switch, as for datab, and ALWAYS_CONNECTED makes cout connected but not
    // routable.
    FLAG const flags[] = {
        {"dataa", true, DEV_HC_PORT_BOOL_CONNECTS_THROUGH_SWITCH, true},
        {"datab", true, DEV_HC_PORT_BOOL_CONNECTS_THROUGH_SWITCH, false},
        {"datac", true, DEV_HC_PORT_BOOL_ROUTABLE, true},
        {"cout", false, DEV_HC_PORT_BOOL_ALWAYS_CONNECTED, true},
        {"cout", false, DEV_HC_PORT_BOOL_ROUTABLE, false},
        {"combout", false, DEV_HC_PORT_BOOL_ALWAYS_CONNECTED, false},
    };
    for (FLAG const& flag : flags) {
        SCOPED_TRACE(flag.port);
        // The value starts as the opposite of what is expected, so a call that returns true
        // without writing its result fails the test.
        bool value = !flag.expected;
        EXPECT_TRUE(flag.input ? registry.get_input_port_bool_data("C12", flag.port, flag.key, &value)
                               : registry.get_output_port_bool_data("C12", flag.port, flag.key, &value));
        EXPECT_EQ(value, flag.expected);
    }
    bool untouched = true;
    EXPECT_FALSE(registry.get_input_port_bool_data("c12", "dataa", DEV_HC_PORT_BOOL_ROUTABLE, &untouched))
        << "port types keep the case of the file";
    // Inputs and outputs are kept apart, so an input's name is unknown among the outputs. A failed
    // lookup leaves the caller's variable as it was, which the last line checks for both calls.
    EXPECT_FALSE(registry.get_output_port_bool_data("C12", "dataa", DEV_HC_PORT_BOOL_ROUTABLE, &untouched));
    EXPECT_TRUE(untouched);
}

/// The registry in the writer's own form: reading and writing it again gives it back.
std::string const s_written_registry =
    "#######################################################\n"
    "### Information written on ###\n"
    "### \tProduced by the internal writer\n"
    "#######################################################\n\n"
    "STRING_VERSION = 7.2\n"
    "INT_FAMILY_ENUM = TEASEL\n\n"
    "record_3 LOGIC_ELEMENT\n"
    "\tSTRING_VERSION = 2.1\n"
    "\tINT_WYSIWYG_TYPE_ENUM = LOGIC_ATOM\n"
    "\tINT_VEC_VALID_FIELDS = { INT_ID STRING_NAME QWORD_LUTMASK INT_INPUT_COUNT }\n"
    "end_record\n\n"
    "record_7 RAM_BLOCK\n"
    "\tSTRING_VERSION = 1.0\n"
    "\tINT_WYSIWYG_TYPE_ENUM = RAM_ATOM\n"
    "\tINT_VEC_VALID_FIELDS = { INT_ID STRING_NAME }\n"
    "end_record\n\n"
    "\n################ Hard Cell port names #################\n"
    "STRING_PNR_VERSION = 3\n\n"
    "C12\n"
    "\tIN\tdataa\n"
    "\tOUT\tcombout\n"
    "\tSWN_IN\tdatab\n"
    "\tSWN_ALWAYS_CONNECTED_OUT\tcout\n"
    "end\n\n"
    "C7\n"
    "end\n\n";

// The text above has to be in exactly the form the writer gives: tabs, blank lines, version before
// family, records by rising slot, and for each C-name the plain ports before the SWN ones. C7
// shows that a C-name without ports is kept as an empty block.
TEST(HardCellText, TheRegistryWriterReproducesAHandWrittenFile) {
    write_file("written.hci", s_written_registry);
    DEV_HC_INFO_BODY registry;
    registry.read_hc_info_file(FIO_PATH("written.hci"));
    ASSERT_TRUE(registry.write_hc_info_file(FIO_PATH("again.hci"), 0));
    EXPECT_EQ(without_date(read_file("again.hci")), s_written_registry);

    // A library whose columns are not in field order keeps them: the archives store values by column.
    DEV_HC_LIBRARY const* const library = registry.get_library(3);
    // The record lists INT_ID, STRING_NAME, QWORD_LUTMASK, INT_INPUT_COUNT, so the mask is in
    // column 2 and the count in column 3. Sorting the columns by field would exchange the two, as
    // the library writer's output puts the count before the mask.
    EXPECT_EQ(library->column_of(DEV_HC_FIELD_QWORD_LUTMASK), 2);
    EXPECT_EQ(library->column_of(DEV_HC_FIELD_INT_INPUT_COUNT), 3);
}

TEST(HardCellText, ALibraryWithoutAtomTypeOrFieldsReadsBackAsWritten) {
    // Both keys may be left out of a record; the writer leaves them out too.
    write_file("bare.hci", "INT_FAMILY_ENUM = TEASEL\nSTRING_VERSION = 1\n"
                           "record_5 DSP_CELL\n\tSTRING_VERSION = 4\nend_record\n"
                           "record_6 PLL_CELL\n\tSTRING_VERSION = 2\n\tINT_WYSIWYG_TYPE_ENUM = CLOCK_ATOM\n"
                           "end_record\n"
                           "record_8 RAM_BLOCK\n\tSTRING_VERSION = 3\n"
                           "\tINT_VEC_VALID_FIELDS = { INT_ID STRING_NAME }\nend_record\n");
    // The hand-written text is not in the writer's form, so the first written file is the
    // reference: it is read into a second registry, whose own output has to equal it.
    DEV_HC_INFO_BODY first;
    first.read_hc_info_file(FIO_PATH("bare.hci"));
    ASSERT_TRUE(first.write_hc_info_file(FIO_PATH("once.hci"), 0));
    std::string const once = read_file("once.hci");
    EXPECT_THAT(once, HasSubstr("record_5 DSP_CELL\n\tSTRING_VERSION = 4\nend_record\n"));
    EXPECT_THAT(once,
                HasSubstr("record_6 PLL_CELL\n\tSTRING_VERSION = 2\n\tINT_WYSIWYG_TYPE_ENUM = CLOCK_ATOM\n"
                          "end_record\n"));
    EXPECT_THAT(once, HasSubstr("record_8 RAM_BLOCK\n\tSTRING_VERSION = 3\n"
                                "\tINT_VEC_VALID_FIELDS = { INT_ID STRING_NAME }\nend_record\n"));

    DEV_HC_INFO_BODY again;
    again.read_hc_info_file(FIO_PATH("once.hci"));
    struct HEADER {
        int slot;
        CDB_WYSIWYG_TYPE atom;
        int fields;
    };
    // A record without atom type holds CDB_MAXIMUM_WYSIWYG_TYPE_ENUM as its mark for none, and one
    // without a field list has size 0. The three slots cover neither key, the atom type alone and
    // the list alone.
    for (HEADER const& header : {HEADER{5, CDB_MAXIMUM_WYSIWYG_TYPE_ENUM, 0}, HEADER{6, CDB_CLOCK_ATOM, 0},
                                 HEADER{8, CDB_MAXIMUM_WYSIWYG_TYPE_ENUM, 2}}) {
        SCOPED_TRACE(header.slot);
        DEV_HC_LIBRARY const* const library = again.get_library(header.slot);
        ASSERT_NE(library, nullptr);
        EXPECT_EQ(library->m_wys_type, header.atom);
        EXPECT_EQ(library->m_rec_size, header.fields);
        EXPECT_EQ(library->m_valid_fields, first.get_library(header.slot)->m_valid_fields);
    }
    ASSERT_TRUE(again.write_hc_info_file(FIO_PATH("twice.hci"), 0));
    EXPECT_EQ(without_date(read_file("twice.hci")), without_date(once));
}

// Four libraries share DSP_CELL and are read in the order 7, 4, 9, 1, so the type leads to slot 1
// with version 4. In plain slot order, 1 2 4 7 9, a reader would end at slot 9 and get version 3,
// so the writer has to depart from that order.
TEST(HardCellText, ARecordTypeOfTwoLibrariesLeadsToTheSameOneWhenReadBack) {
    // The later record line of a type takes the type: here the lower slot, read last.
    write_file("twins.hci", "INT_FAMILY_ENUM = TEASEL\nSTRING_VERSION = 1\n"
                            "record_7 DSP_CELL\n\tSTRING_VERSION = 2\nend_record\n"
                            "record_2 PLL_CELL\n\tSTRING_VERSION = 5\nend_record\n"
                            "record_4 DSP_CELL\n\tSTRING_VERSION = 1\nend_record\n"
                            "record_9 DSP_CELL\n\tSTRING_VERSION = 3\nend_record\n"
                            "record_1 DSP_CELL\n\tSTRING_VERSION = 4\nend_record\n");
    DEV_HC_INFO_BODY first;
    first.read_hc_info_file(FIO_PATH("twins.hci"));
    ASSERT_EQ(first.get_version(DEV_HC_RECORD_DSP_CELL), "4");
    ASSERT_TRUE(first.write_hc_info_file(FIO_PATH("once.hci"), 0));
    // Slot order, but for the library that its type leads to, which comes after the others of its type.
    std::regex const record_line("record_([0-9]+) ");
    std::string const once = read_file("once.hci");
    std::vector<int> slots;
    for (auto it = std::sregex_iterator(once.begin(), once.end(), record_line); it != std::sregex_iterator();
         ++it)
        slots.push_back(std::stoi((*it)[1]));
    // Slot 1 comes last because it has to be the final DSP_CELL line read. Slot 2 holds PLL_CELL
    // and keeps its place by number.
    EXPECT_EQ(slots, (std::vector<int>{2, 4, 7, 9, 1}));

    DEV_HC_INFO_BODY again;
    again.read_hc_info_file(FIO_PATH("once.hci"));
    EXPECT_EQ(again.get_version(DEV_HC_RECORD_DSP_CELL), "4");
    // Place 0 in library 1 is id 1, and in library 2 it is id 2, so the result shows to which slot
    // a type leads. No cell has been read here: the id is put together without asking whether the
    // place is filled.
    EXPECT_EQ(again.get_universal_id(0, DEV_HC_RECORD_DSP_CELL), 1);
    EXPECT_EQ(again.get_universal_id(0, DEV_HC_RECORD_PLL_CELL), 2);
    // The libraries to which the type does not lead have to survive the round trip too, each in
    // its own slot.
    for (int slot : {1, 4, 7, 9})
        EXPECT_EQ(again.get_library(slot)->m_version, first.get_library(slot)->m_version);
}

// In the written text datac has an ordinary IN line, next to dataa. This loses nothing that the
// flags express, as the second half of the test shows by reading the file back.
TEST(HardCellText, SwitchOnlyPortsAreWrittenAsPlainOnes) {
    auto const body = read_fixture_registry();
    ASSERT_TRUE(body->write_hc_info_file(FIO_PATH("again.hci"), 0));
    std::string const written = read_file("again.hci");
    EXPECT_THAT(written, HasSubstr("C12\n\tIN\tdataa\n\tIN\tdatac\n\tOUT\tcombout\n\tSWN_IN\tdatab\n"
                                   "\tSWN_ALWAYS_CONNECTED_OUT\tcout\nend\n"));
    DEV_HC_INFO_BODY again;
    again.read_hc_info_file(FIO_PATH("again.hci"));
    bool routable = false;
    ASSERT_TRUE(again.get_input_port_bool_data("C12", "datac", DEV_HC_PORT_BOOL_ROUTABLE, &routable));
    EXPECT_TRUE(routable) << "read back as a plain port, with the same flags";
}

// Two registries are compared through their library files. The first comes from the fixture's
// texts, the second from the file that the first has written, so each value has to survive
// formatting and parsing.
TEST(HardCellText, TheLibraryWriterReproducesItsOwnFile) {
    auto const body = read_fixture_registry();
    ASSERT_TRUE(body->write_libraries(FIO_PATH("all.lib"), 0, false));
    std::string const first = read_file("all.lib");
    // One swap is printed from both sides and without the IPORT_ prefix. Since this file is read
    // again below, the reader has to take the short names as well.
    EXPECT_THAT(first, HasSubstr("2D_INT_IPORT_MAP = {{DATAA DATAB}{DATAB DATAA}}\n"));
    // The bus input is written as plain "data" with its index on a line of its own, so reading it
    // back depends on the INT_BUS_INDEX key and not on the name. Its column offset is 0 because
    // 1.0 / 1.95 is below one pitch.
    EXPECT_THAT(first,
                HasSubstr("module CELL_B\n\tINT_ID = 771\n\tINT_LUT_COUNT = 1\n\tINT_INPUT_COUNT = 1\n"
                          "\tQWORD_LUTMASK = 28A\n\tSTRING_NAME = CELL_B\n\tinput data\n"
                          "\t\tINT_HLE_X = 0\n\t\tINT_HLE_Y = 0\n\t\tFLOAT_X_POSITION = 1.000\n"
                          "\t\tFLOAT_Y_POSITION = 0.000\n\t\tINT_HLE_PORT_ENUM = -1\n\t\tINT_BUS_INDEX = 3\n"
                          "\t\tBOOL_IS_INVERTED = false\n\tend_input\nend_module\n"));
    EXPECT_THAT(
        first,
        HasSubstr("\tinput dataa\n\t\tINT_HLE_X = 2\n\t\tINT_HLE_Y = 2\n\t\tFLOAT_X_POSITION = 3.900\n"))
        << "3.9 / 1.95 and 6.0 / 3.0, toward zero";

    // The same cells read from the written file write the same file again.
    write_file("registry.hci", s_registry_text.substr(0, s_registry_text.find("include")));
    // The registry text was cut before its include line, so this registry starts with records but
    // no cells. With the include left in, the cells would come from the fixture's library before
    // the written file is read.
    DEV_HC_INFO_BODY again;
    again.read_hc_info_file(FIO_PATH("registry.hci"));
    // The records have to be there already: a library whose type has no record is refused.
    again.read_library_file(FIO_PATH("all.lib"));
    ASSERT_TRUE(again.write_libraries(FIO_PATH("again.lib"), 0, false));
    EXPECT_EQ(without_date(read_file("again.lib")), without_date(first));
    // The id survives because the written module states its INT_ID. In the fixture the cell had
    // none and was given one while reading.
    EXPECT_EQ(again.get_hc_id("CELL_B"), CELL_B_ID);

    // With true each library goes into a file of its own. The name is made from the given path:
    // its stem in lower case, an underscore and the record type in lower case, with the extension
    // kept as given.
    ASSERT_TRUE(again.write_libraries(FIO_PATH("Split.LIB"), 0, true));
    EXPECT_THAT(read_file("split_logic_element.LIB"), HasSubstr("module CELL_C\n"));
    EXPECT_THAT(read_file("split_ram_block.LIB"), HasSubstr("module RAM_512X8\n"));
}

// A file that cannot be opened for writing is reported by the result, in contrast to the readers,
// which end with a fatal error when their input is missing. Both forms of write_libraries have to
// do so.
TEST(HardCellText, WritersReportFilesThatCannotBeWritten) {
    auto const body = read_fixture_registry();
    EXPECT_FALSE(body->write_hc_info_file(FIO_PATH("no/such/folder/registry.hci"), 0));
    EXPECT_FALSE(body->write_libraries(FIO_PATH("no/such/folder/all.lib"), 0, false));
    EXPECT_FALSE(body->write_libraries(FIO_PATH("no/such/folder/all.lib"), 0, true));
}

// The first list puts STRING_NAME in column 3, the second in column 1. Had the lists been merged,
// INT_AREA and INT_LEVEL would still have columns; -1 says that a field has none.
TEST(HardCellText, ASecondListOfFieldsReplacesTheFirst) {
    write_file("registry.hci", "INT_FAMILY_ENUM = TEASEL\nSTRING_VERSION = 1\n"
                               "record_0 DSP_CELL\nSTRING_VERSION = 1\n"
                               "INT_VEC_VALID_FIELDS = { INT_ID INT_AREA INT_LEVEL STRING_NAME }\n"
                               "INT_VEC_VALID_FIELDS = { INT_ID STRING_NAME }\nend_record\n");
    DEV_HC_INFO_BODY registry;
    registry.read_hc_info_file(FIO_PATH("registry.hci"));
    DEV_HC_LIBRARY const* const library = registry.get_library(0);
    EXPECT_EQ(library->m_rec_size, 2);
    EXPECT_EQ(library->column_of(DEV_HC_FIELD_STRING_NAME), 1);
    EXPECT_EQ(library->column_of(DEV_HC_FIELD_INT_AREA), -1);
    EXPECT_EQ(library->column_of(DEV_HC_FIELD_INT_LEVEL), -1);
}

// DSP_CELL first leads to slot 5, then to slot 6. When slot 6 is given to PLL_CELL the type leads
// nowhere: it does not fall back to slot 5, although that library still exists and can be reached
// by its slot.
TEST(HardCellText, AReplacedLibraryTakesItsSlotsRecordTypeAlong) {
    write_file("registry.hci", "INT_FAMILY_ENUM = TEASEL\nSTRING_VERSION = 1\n"
                               "record_5 DSP_CELL\nSTRING_VERSION = 1\nend_record\n"
                               "record_6 DSP_CELL\nSTRING_VERSION = 2\nend_record\n"
                               "record_6 PLL_CELL\nSTRING_VERSION = 3\nend_record\n");
    DEV_HC_INFO_BODY registry;
    registry.read_hc_info_file(FIO_PATH("registry.hci"));
    EXPECT_EQ(registry.get_library_of_type(DEV_HC_RECORD_DSP_CELL), nullptr)
        << "the DSP cells' library was replaced";
    EXPECT_EQ(registry.get_library(5)->m_rec_enum, DEV_HC_RECORD_DSP_CELL)
        << "the earlier one stays in its slot";
    EXPECT_EQ(registry.get_version(DEV_HC_RECORD_PLL_CELL), "3");
    std::vector<int> ids;
    // The search starts from the record type's library too, so it finds nothing and returns a
    // count of 0.
    EXPECT_EQ(registry.get_matching_records(DEV_HC_RECORD_DSP_CELL, DEV_HC_FIELD_MAX, 0, &ids, false), 0);
}

// Reading again has to drop the earlier C-names and libraries first. A C-name left over would meet
// its own block again, which is a fatal error, and a cell left over could change the ids that new
// cells get.
TEST(HardCellText, ReadsARegistryReadAgainAfresh) {
    auto const body = read_fixture_registry();
    // Opened after the first read, so that the warning found below comes from the second one. That
    // read relies on the registry file that the fixture leaves behind.
    DEBUG_LOG log("DEV");
    body->read_hc_info_file(FIO_PATH("registry.hci"));
    EXPECT_THAT(log.lines(), testing::Contains("WARNING: HC_INFO already initialized. Overwriting"));
    EXPECT_THAT(body->get_cnames(), ElementsAre("C12"));
    EXPECT_EQ(body->get_hc_id("CELL_B"), CELL_B_ID) << "the cells are read again into new libraries";
}

// GoogleTest runs suites whose names end in DeathTest before the others. Each case holds one
// mistake and the message that has to name it, which also fixes the order of the reader's checks
// where a text breaks two rules.
TEST(HardCellTextDeathTest, RefusesBadRegistryFiles) {
    struct CASE {
        char const* name;
        std::string text;
        // This may be just a piece of the message, as with the case of a file that includes
        // itself.
        char const* message;
    };
    // The family and version that a registry needs first. Cases about other mistakes begin with
    // it, so that the reader gets as far as the line in question.
    std::string const head = "INT_FAMILY_ENUM = TEASEL\nSTRING_VERSION = 1\n";
    // A library number has to fit the low byte of an id, so 256 is the first one refused. Number
    // 999 together with a bad type reports the type, so that is checked earlier. Several records
    // stop without end_record, because their mistake is found on its own line; a missing version
    // is found when the record ends.
    CASE const cases[] = {
        {"no family", "STRING_VERSION = 1\n", "Error: Missing family name defined by INT_FAMILY_ENUM"},
        {"a record before the family",
         "record_1 DSP_CELL\nSTRING_VERSION = 1\nend_record\nINT_FAMILY_ENUM = TEASEL\n",
         "Error: Missing family name defined by INT_FAMILY_ENUM"},
        {"an empty version", "INT_FAMILY_ENUM = TEASEL\nSTRING_VERSION = \n",
         "Error: Missing version defined by STRING_VERSION"},
        {"an unknown family", "INT_FAMILY_ENUM = NOWHERE\n",
         "Error: (HC_INFO_BODY) Invalid family name NOWHERE"},
        {"an unknown key", head + "INT_COLOUR = 3\n", "Error: (HC_INFO_BODY) Unexpected property INT_COLOUR"},
        {"slot 256", head + "record_256 DSP_CELL\n", "Error: Bad library ID 256"},
        {"an unknown record type", head + "record_999 NO_TYPE\n",
         "Error: Invalid record type string NO_TYPE"},
        {"a duplicate input", head + "C1\nIN a\nSWN_IN a\nend\n", "Error: Found duplicate INPUT port:a"},
        {"an output again as BI", head + "C1\nOUT a\nBI a\nend\n", "Error: Found duplicate OUTPUT/BI port:a"},
        {"a port again in a second section", head + "C1\nIN a\nend\nC1\nIN a\nend\n",
         "Error: C name: C1 has a block already; each C name has one"},
        {"a C-name given twice", head + "C1\nIN a\nend\nC2\nOUT b\nend\nC1\nIN c\nend\n",
         "Error: C name: C1 has a block already; each C name has one"},
        {"an empty block before a second one", head + "C1\nend\nC1\nIN a\nend\n",
         "Error: C name: C1 has a block already; each C name has one"},
        {"end outside a section", head + "end\n",
         "Error: (HC_INFO_BODY) Unexpected non-empty non-comment line end"},
        {"a lower-case C-name", head + "c1\n",
         "Error: (HC_INFO_BODY) Unexpected non-empty non-comment line c1"},
        {"a record body that ends early", head + "record_1 DSP_CELL\nSTRING_VERSION = 1\n",
         "Incomplete record description (file ends before the record end tag)."},
        {"a record body without version", head + "record_1 DSP_CELL\nend_record\n",
         "Error: Required STRING_VERSION is missing."},
        {"a field list without INT_ID first",
         head + "record_1 DSP_CELL\nSTRING_VERSION = 1\nINT_VEC_VALID_FIELDS = { STRING_NAME INT_ID }\n",
         "Did not get INT_ID at index zero. It MUST be the zeroeth."},
        {"an unknown field", head + "record_1 DSP_CELL\nINT_VEC_VALID_FIELDS = { INT_ID INT_COLOUR }\n",
         "Error: Illegal data field: INT_COLOUR"},
        // A column left without field, or a second column for one, is no list that the writer can give.
        {"a field listed twice",
         head + "record_1 DSP_CELL\nINT_VEC_VALID_FIELDS = { INT_ID STRING_NAME INT_AREA STRING_NAME }\n",
         "Error: Data field listed twice: STRING_NAME"},
        {"INT_ID listed twice", head + "record_1 DSP_CELL\nINT_VEC_VALID_FIELDS = { INT_ID INT_ID }\n",
         "Error: Data field listed twice: INT_ID"},
        {"an unknown atom type", head + "record_1 DSP_CELL\nINT_WYSIWYG_TYPE_ENUM = NO_ATOM\n",
         "Error: Invalid atom type string NO_ATOM"},
        {"a library of a type without record", head + "include \"other.lib\"\n",
         "LOGIC_ELEMENT Library is not applicable to the current device! Error: "},
        {"an include of itself", head + "include \"registry.hci\"\n", "again while it is still being read"},
        {"a missing include", head + "include \"missing.lib\"\n", "Failed opening the input library file"},
        {"a library of a type that does not translate", head + "include \"unknown.lib\"\n",
         "Error: Invalid library type string NO_SUCH_TYPE"},
    };
    // Two ways for an included library to fail: LOGIC_ELEMENT is a known type for which the
    // registry has no record, while NO_SUCH_TYPE is no type at all. Both files have to exist
    // before the loop, or the error would be about opening them.
    write_file("other.lib", "type LOGIC_ELEMENT\nend_type\n");
    write_file("unknown.lib", "type NO_SUCH_TYPE\nend_type\n");
    for (CASE const& c : cases) {
        SCOPED_TRACE(c.name);
        // The name has to stay registry.hci, since one case includes that very file to test the
        // guard against reading a file inside itself.
        write_file("registry.hci", c.text);
        // A temporary registry for each case keeps records and C-names of one case from reaching
        // the next.
        EXPECT_FATAL(DEV_HC_INFO_BODY().read_hc_info_file(FIO_PATH("registry.hci")), c.message);
    }
    EXPECT_FATAL(DEV_HC_INFO_BODY().read_hc_info_file(FIO_PATH("missing.hci")),
                 "Failed opening the input HC_INFO file");
}

// The log line has to be written before the file is opened: the failure ends the process, so a
// line written after it would not appear. The path through an include and the direct call are both
// covered.
TEST(HardCellTextDeathTest, NamesALibraryFileBeforeItFailsToOpen) {
    write_file("registry.hci", "INT_FAMILY_ENUM = TEASEL\nSTRING_VERSION = 1\ninclude \"missing.lib\"\n");
    EXPECT_FATAL_LOGGED(DEV_HC_INFO_BODY().read_hc_info_file(FIO_PATH("registry.hci")),
                        "Reading library data from missing.lib", "Failed opening the input library file");
    EXPECT_FATAL_LOGGED(DEV_HC_INFO_BODY().read_library_file(FIO_PATH("missing.lib")),
                        "Reading library data from missing.lib", "Failed opening the input library file");
}

TEST(HardCellTextDeathTest, RefusesBadLibraryBlocks) {
    struct CASE {
        char const* name;
        std::string block;
        char const* message;
    };
    // A module with its number fields filled in but not yet closed, so that a case can add a
    // further line or end it. The input count is 0 because no port block follows.
    std::string const module = "module A\nINT_INPUT_COUNT = 0\nINT_LUT_COUNT = 1\nQWORD_LUTMASK = 1\n";
    // The ids are tried against library 3. 260 is 1 * 256 + 4 and belongs to library 4. The low
    // byte of -253 is 3, so comparing that byte alone would let it pass; it is refused for its
    // sign. -1000 falls below the limit of an assertion and stops there. In the input count case,
    // 3 are announced and 1 is listed.
    CASE const cases[] = {
        {"end_type inside a module", "STRING_VERSION = 1\nmodule A\nend_type\n",
         "Incomplete record (file ends before the module end tag)."},
        {"no end_type", "STRING_VERSION = 1\n",
         "Incomplete library (file ends before the library (type) end tag)."},
        {"a module twice",
         "STRING_VERSION = 1\n" + module + "end_module\n" + module + "end_module\nend_type\n",
         "Error: Duplicate record found in this file: A"},
        {"a field twice", "STRING_VERSION = 1\n" + module + "INT_LUT_COUNT = 2\n",
         "Error: Multiple assignments to the same data field not allowed: INT_LUT_COUNT"},
        {"a field that the library does not carry", "STRING_VERSION = 1\nmodule A\nINT_AREA = 2\n",
         "Record:A INT_AREA data field key is not valid for this library type"},
        {"a bad value", "STRING_VERSION = 1\nmodule A\nQWORD_LUTMASK = XYZ\n",
         "XYZ is illegal for data field QWORD_LUTMASK"},
        {"a name in other case", "STRING_VERSION = 1\n" + module + "STRING_NAME = a\nend_module\n",
         "Error: One record with two names: A and a (STRING_NAME field)"},
        {"too few inputs",
         "STRING_VERSION = 1\nmodule A\nINT_INPUT_COUNT = 3\nINT_LUT_COUNT = 1\nQWORD_LUTMASK = 1\n"
         "input dataa\nend_input\nend_module\nend_type\n",
         "Error: A INT_INPUT_COUNT 3 != 1 inputs listed"},
        {"an incomplete record", "STRING_VERSION = 1\nmodule A\nINT_INPUT_COUNT = 0\nend_module\nend_type\n",
         "Error: A Incomplete record - missing INT_LUT_COUNT"},
        {"an id of another library",
         "STRING_VERSION = 1\n" + module + "INT_ID = 260\nSTRING_NAME = A\nend_module\n",
         "Error: Illegal ID 260 in the record A"},
        {"a negative id", "STRING_VERSION = 1\n" + module + "INT_ID = -253\nSTRING_NAME = A\nend_module\n",
         "Error: Illegal ID -253 in the record A"},
        {"an id far below", "STRING_VERSION = 1\n" + module + "INT_ID = -1000\nSTRING_NAME = A\nend_module\n",
         "at_id >= DEV_ILLEGAL_HC_ID"},
        {"an include", "include \"x\"\n", "Error: includes within the library not allowed!"},
        {"a type inside", "type RAM_BLOCK\n", "Error: Embedded library type definitions not allowed!"},
        {"a bad port line", "STRING_VERSION = 1\nmodule A\ninput dataa\nFLOAT_X_POSITION = far\n",
         "Error: Illegal port data key FLOAT_X_POSITION or value far"},
        {"an HLE port out of range", "STRING_VERSION = 1\nmodule A\ninput dataa\nINT_HLE_PORT_ENUM = 29\n",
         "Error: Illegal INT_HLE_PORT_ENUM port data value 29"},
        {"a bad swap map", "2D_INT_IPORT_MAP = {{IPORT_DATAA NOTHING}}\n",
         "Error: Invalid 2D_INT_IPORT_MAP string {{IPORT_DATAA NOTHING}}"},
        {"a swap map with a blank between its pairs",
         "2D_INT_IPORT_MAP = {{IPORT_DATAA IPORT_DATAB} {IPORT_DATAC IPORT_DATAD}}\n",
         "Error: Invalid 2D_INT_IPORT_MAP string {{IPORT_DATAA IPORT_DATAB} {IPORT_DATAC IPORT_DATAD}}"},
    };
    // Written once and shared by the cases, which differ in block.lib alone. The field list leaves
    // out INT_AREA, on which one case depends, and carries INT_INPUT_COUNT, without which the
    // inputs would not be counted.
    std::string const registry = "INT_FAMILY_ENUM = TEASEL\nSTRING_VERSION = 1\nrecord_3 LOGIC_ELEMENT\n"
                                 "STRING_VERSION = 1\nINT_WYSIWYG_TYPE_ENUM = LOGIC_ATOM\n"
                                 "INT_VEC_VALID_FIELDS = { INT_ID STRING_NAME INT_INPUT_COUNT INT_LUT_COUNT "
                                 "QWORD_LUTMASK }\nend_record\ninclude \"block.lib\"\n";
    write_file("registry.hci", registry);
    for (CASE const& c : cases) {
        SCOPED_TRACE(c.name);
        // The type line is put in front of each block, so the case that begins with its own type
        // line becomes a type within a type.
        write_file("block.lib", "type LOGIC_ELEMENT\n" + c.block);
        EXPECT_FATAL(DEV_HC_INFO_BODY().read_hc_info_file(FIO_PATH("registry.hci")), c.message);
    }
}

TEST(HardCellText, EachPieceOfASwapMapNeedsTwoInputPortTypes) {
    // Read back through the writer, which prints every swap from both sides in the order of the types.
    struct CASE {
        char const* text;
        // The result of the call says whether the whole text was taken. False does not mean that
        // nothing was: pairs before the bad piece may be in the map.
        bool applied;
        std::vector<std::string> logged;
        // An empty string stands for a map without swaps, which the writer prints as "{}".
        char const* map;
    };
    // A comma may part the two types of a pair, but nothing may stand between pairs. Reading stops
    // at the first bad piece, so DATAC and DATAD are not swapped in the second and third case. An
    // empty list is refused without a log line.
    CASE const cases[] = {
        {"{{IPORT_DATAA IPORT_DATAB}{IPORT_DATAC,IPORT_DATAD}}",
         true,
         {},
         "{{DATAA DATAB}{DATAB DATAA}{DATAC DATAD}{DATAD DATAC}}"},
        // The blank between the pairs is a piece of its own, with no first word; the pair before it stays.
        {"{{IPORT_DATAA IPORT_DATAB} {IPORT_DATAC IPORT_DATAD}}",
         false,
         {"Bad port type  "},
         "{{DATAA DATAB}{DATAB DATAA}}"},
        {"{{IPORT_DATAA IPORT_DATAB},{IPORT_DATAC IPORT_DATAD}}",
         false,
         {"Bad port type ,"},
         "{{DATAA DATAB}{DATAB DATAA}}"},
        {"{{IPORT_DATAA}}", false, {"Bad port type IPORT_DATAA"}, ""},
        {"{{IPORT_DATAA NOTHING}}", false, {"Bad port type NOTHING"}, ""},
        {"{}", false, {}, ""},
    };
    for (CASE const& c : cases) {
        SCOPED_TRACE(c.text);
        // A new object for each case, because pairs stay in the map after a failed call and would
        // show up in the next case.
        DEV_HC_LIB_DATA data;
        DEBUG_LOG log("DEV");
        EXPECT_EQ(data.set_iport_map_from_string(c.text), c.applied);
        EXPECT_EQ(log.lines(), c.logged);
        std::string written;
        data.get_iport_map_string(0, &written);
        EXPECT_EQ(written, *c.map ? std::string(c.map) : "{}");
    }
}

// Whether a trailing number is a bus index depends on the atom type and the direction. "a3" of a
// serializer atom has no index but "d3" of a register atom has index 3, and "clk0" of a LUT RAM
// atom has one as output but not as input.
TEST(HardCellPorts, SplitBusNamesByTheRulesOfTheAtomType) {
    struct CASE {
        CDB_WYSIWYG_TYPE atom;
        bool input;
        char const* name;
        // An int, because the column holds input types in some cases and output types in others,
        // and these are different enumerations.
        int port_type;
        int bus_index;
    };
    // "data[7]" and "data7" are two spellings of the same bit. An unknown name gets the mark for
    // no type, yet its number is still split off, so "nothing9" has index 9.
    CASE const cases[] = {
        {CDB_LOGIC_ATOM, true, "data[7]", 5, 7},
        {CDB_LOGIC_ATOM, true, "data7", 5, 7},
        {CDB_LOGIC_ATOM, true, "dataa", DB_IPORT_DATAA, -1},
        {CDB_SERIALIZER_ATOM, true, "a3", DB_IPORT_DATAA, -1},
        {CDB_REGISTER_ATOM, true, "d3", DB_IPORT_DATAA, 3},
        {CDB_LUTRAM_ATOM, true, "clk0", DB_IPORT_CLK, -1},
        {CDB_LUTRAM_ATOM, false, "clk0", DB_OPORT_REGOUT, 0},
        {CDB_LOGIC_ATOM, true, "nothing9", DEV_HC_NO_INPUT_PORT_TYPE, 9},
        {CDB_LOGIC_ATOM, false, "combout", DB_OPORT_COMBOUT, -1},
    };
    write_file("ports.txt", "FLOAT_X_POSITION = 1\nend_input\n");
    for (CASE const& c : cases) {
        SCOPED_TRACE(c.name);
        // Opened anew for each case, since parsing uses up the lines of the block. The block gives
        // a position alone, so type and index can come from nothing but the name.
        DEV_LINE_SOURCE source(FIO_PATH("ports.txt"));
        if (c.input) {
            DEV_HC_IPORT_BODY port;
            port.parse_data(source, c.name, c.atom, DEV_FAMILY_TEASEL);
            EXPECT_EQ(port.m_input_type, c.port_type);
            EXPECT_EQ(port.m_bus_index, c.bus_index);
        } else {
            DEV_HC_OPORT_BODY port;
            port.parse_data(source, c.name, c.atom, DEV_FAMILY_TEASEL);
            EXPECT_EQ(port.m_output_type, c.port_type);
            EXPECT_EQ(port.m_bus_index, c.bus_index);
        }
    }
}

TEST(HardCellPorts, TakeTheirKeysAndOffsets) {
    write_file(
        "port.txt",
        "\t\tINT_BUS_INDEX = -2\n# a note\n\t\tINT_HLE_PORT_ENUM = -1\n\t\tINT_HLE_X = 99\nend_output\n"
        "after\n");
    DEV_LINE_SOURCE source(FIO_PATH("port.txt"));
    DEV_HC_IPORT_BODY port;
    // The name alone would give index 7; the key in the block comes later and wins with -2. The
    // note line between the keys is passed over.
    port.parse_data(source, "data[7]", CDB_LOGIC_ATOM, DEV_FAMILY_TEASEL);
    EXPECT_EQ(port.m_bus_index, -2) << "the key replaces the index of the name, unchecked";
    EXPECT_EQ(port.m_hle_port_type, -1);
    // The source stops on the end line and does not read past it, so the caller goes on with
    // "after" as its next line.
    EXPECT_EQ(source.text(), "end_output") << "either end keyword ends the block";

    // The positions here lie on or near a whole number of pitches, where the precision of the
    // division decides the result.
    struct OFFSET {
        DEV_FAMILY_ENUM family;
        float position;
        bool along_x;
        int offset;
    };
    // 6.56 / 3.28 is 2 on paper, but 6.56f is stored as about 6.55999994, just below two pitches,
    // and gives 1. 9.84f and 3.9f are stored slightly above their decimal values and give 2. A
    // pitch held as a float would turn the 1 into 2. -2.0 / 1.95 = -1.03 gives -1.
    for (OFFSET const& o :
         {OFFSET{DEV_FAMILY_TEASEL, 3.9f, true, 2}, OFFSET{DEV_FAMILY_TAMARACK, 9.84f, false, 2},
          OFFSET{DEV_FAMILY_TAMARACK, 6.56f, true, 1}, OFFSET{DEV_FAMILY_THRUSH, -2.0f, true, -1}}) {
        SCOPED_TRACE(o.position);
        EXPECT_EQ(dev_hc_port_offset(o.position, o.along_x, o.family), o.offset);
    }
    // A family without known pitches is a fatal error and not an offset of 0, which would look
    // like a port in the first pitch.
    EXPECT_FATAL(dev_hc_port_offset(1, true, DEV_FAMILY_ALDER),
                 "Unknown family. Unable to determine HLE dimension.");
}

} // namespace
