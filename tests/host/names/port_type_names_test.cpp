#include "host/names/cdb_atom_type_enums.h"
#include "host/names/cdb_ibr_signal_type_enum.h"
#include "host/names/db_port_type_enums.h"
#include "host/names/wys_info.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct PORT_NAME {
    int number;
    char const* name;
};

// The numbers that stored files and the mapping library rely on, written out by hand.
constexpr PORT_NAME s_inputs[] = {
    {6, "ACLR"},   {7, "CLK"},    {8, "ENA"},    {12, "DATAA"},     {13, "DATAB"},
    {14, "DATAC"}, {15, "DATAD"}, {16, "DATAE"}, {17, "DATAF"},     {18, "DATAG"},
    {29, "SCLR"},  {31, "SLOAD"}, {33, "CLK0"},  {34, "CLK1"},      {39, "ENA0"},
    {40, "ENA1"},  {41, "ENA2"},  {42, "ENA3"},  {1026, "EXT_CLK"},
};
constexpr PORT_NAME s_outputs[] = {{41, "PORTADATAOUT"}, {42, "PORTBDATAOUT"}};

TEST(PortTypeNames, EachNamedNumberHasItsTextInEveryTable) {
    for (auto const& [number, name] : s_inputs) {
        SCOPED_TRACE(name);
        auto const type = static_cast<DB_INPUT_PORT_TYPE>(number);
        EXPECT_STREQ(DBS_TRANSLATOR::get_debug_string_name(type), name);
        EXPECT_STREQ(DB_INPUT_PORT_TYPE_STRING[number], name);
        EXPECT_TRUE(DBS_TRANSLATOR::exists_input_port_type_by_string(name));
        EXPECT_EQ(DBS_TRANSLATOR::get_input_port_type_by_string(name), number);
        EXPECT_EQ(DBS_TRANSLATOR::get_input_port_type_by_string(std::string("IPORT_") + name), number)
            << "the device files' spelling";
    }
    for (auto const& [number, name] : s_outputs) {
        SCOPED_TRACE(name);
        auto const type = static_cast<DB_OUTPUT_PORT_TYPE>(number);
        EXPECT_STREQ(DBS_TRANSLATOR::get_debug_string_name(type), name);
        EXPECT_STREQ(DB_OUTPUT_PORT_TYPE_STRING[number], name);
        EXPECT_EQ(DBS_TRANSLATOR::get_output_port_type_by_string(name), number);
        EXPECT_FALSE(DBS_TRANSLATOR::exists_input_port_type_by_string(name)) << "a name serves one direction";
    }
}

// The DSP port maps know the register clock and the asynchronous clear by the names DB_CLOCK and DB_CLEAR:
// the three-bit clock input 7 and the two-bit clear input 6, whose ports are "CLK" (as a flip-flop's clock
// is named) and "ACLR" (as a UIB atom's clear is named).
TEST(PortTypeNames, TheClockAndTheClearGoByThePlatformsNames) {
    EXPECT_EQ(DB_CLOCK, 7);
    EXPECT_EQ(DB_CLEAR, 6);
    EXPECT_STREQ(DBS_TRANSLATOR::get_debug_string_name(DB_CLOCK), "CLK");
    EXPECT_STREQ(DBS_TRANSLATOR::get_debug_string_name(DB_CLEAR), "ACLR");
}

TEST(PortTypeNames, EveryLegalNumberTranslatesBackToItself) {
    for (int number = 1; number < DB_MAX_INPUT_PORT_TYPE; ++number) {
        char const* const name = DB_INPUT_PORT_TYPE_STRING[number];
        ASSERT_EQ(DBS_TRANSLATOR::get_input_port_type_by_string(name), number) << name;
    }
    for (int number = 1; number < DB_MAX_OUTPUT_PORT_TYPE; ++number) {
        char const* const name = DB_OUTPUT_PORT_TYPE_STRING[number];
        ASSERT_EQ(DBS_TRANSLATOR::get_output_port_type_by_string(name), number) << name;
    }
    EXPECT_STREQ(DB_INPUT_PORT_TYPE_STRING[5], "IPORT_5");
    EXPECT_STREQ(DB_OUTPUT_PORT_TYPE_STRING[4], "OPORT_4");
}

TEST(PortTypeNames, UnknownNamesAndNumbersAreRefused) {
    EXPECT_FALSE(DBS_TRANSLATOR::exists_input_port_type_by_string("dataa")) << "case counts";
    EXPECT_FALSE(DBS_TRANSLATOR::exists_input_port_type_by_string(""));
    EXPECT_FALSE(DBS_TRANSLATOR::exists_input_port_type_by_string("MAX_INPUT_PORT_TYPE"));
    EXPECT_STREQ(dstr_get_debug_string(DB_IPORT_CLK0), "IPORT_CLK0") << "the device files' spelling";
    EXPECT_EQ(DBS_TRANSLATOR::get_input_port_type_by_string("NO_SUCH_PORT"), DB_MAX_INPUT_PORT_TYPE);
    EXPECT_EQ(DBS_TRANSLATOR::get_output_port_type_by_string("NO_SUCH_PORT"), DB_MAX_OUTPUT_PORT_TYPE);
    EXPECT_EQ(DB_MAX_INPUT_PORT_TYPE, 9224);
    EXPECT_EQ(DB_MAX_OUTPUT_PORT_TYPE, 9983);
    EXPECT_STREQ(DB_INPUT_PORT_TYPE_STRING[0], "IPORT_INVALID");
    EXPECT_STREQ(DB_INPUT_PORT_TYPE_STRING[-5], "INVALID");
}

TEST(AtomTypeNames, TypesAndBasicTypesByName) {
    EXPECT_STREQ(DBS_TRANSLATOR::get_debug_string_name(CDB_KORBANEL_FF), "KORBANEL_FF");
    EXPECT_EQ(CDB_KORBANEL_LCELL_COMB, 432);
    EXPECT_EQ(CDB_KORBANEL_FF, 433);
    EXPECT_EQ(DBS_TRANSLATOR::get_wysiwyg_type_by_string("KORBANEL_LUTRAM"), CDB_KORBANEL_LUTRAM);
    EXPECT_FALSE(DBS_TRANSLATOR::exists_wysiwyg_type_by_string("KORBANEL_NOTHING"));
    EXPECT_EQ(DBS_TRANSLATOR::get_wysiwyg_type_by_string("KORBANEL_NOTHING"), CDB_MAXIMUM_WYSIWYG_TYPE_ENUM);
    EXPECT_EQ(CDB_MAXIMUM_WYSIWYG_TYPE_ENUM, 720);

    EXPECT_STREQ(dstr_get_debug_string(cdb_get_basic_type(CDB_KORBANEL_FF)), "FF");
    EXPECT_STREQ(dstr_get_debug_string(cdb_get_basic_type(CDB_KORBANEL_LUTRAM)), "LUTRAM");
    EXPECT_STREQ(dstr_get_debug_string(cdb_get_basic_type(CDB_KORBANEL_LCELL_COMB)), "LCELL_COMB");
    EXPECT_EQ(cdb_get_basic_type(static_cast<CDB_ATOM_TYPE>(5)), CDB_BASIC_INVALID);
}

TEST(AtomPortNames, NamesOfAnAtomTypesPortsTranslateBothWays) {
    int type = 0;
    WYS_INFO::DIRECTION direction = WYS_INFO::OUTPUT;
    ASSERT_TRUE(WYS_INFO::get_port_map_value("datac", CDB_KORBANEL_LCELL_COMB, 1, &type, &direction));
    EXPECT_EQ(type, DB_IPORT_DATAC);
    EXPECT_EQ(direction, WYS_INFO::INPUT);
    ASSERT_TRUE(WYS_INFO::get_port_map_value("portbdataout", CDB_KORBANEL_LUTRAM, 1, &type, &direction));
    EXPECT_EQ(type, DB_OPORT_PORTBDATAOUT);
    EXPECT_EQ(direction, WYS_INFO::OUTPUT);
    EXPECT_EQ(WYS_INFO::get_input_port_map_value(CDB_KORBANEL_FF, DB_IPORT_CLK, 1), "clk");
    EXPECT_FALSE(WYS_INFO::get_port_map_value("datac", CDB_KORBANEL_FF, 1, &type, &direction))
        << "other type";
    EXPECT_EQ(WYS_INFO::get_input_port_map_value(CDB_KORBANEL_FF, DB_IPORT_DATAA, 1), WYS_INFO::NO_PORT_NAME);
}

TEST(SignalTypeNames, EachControlSignalTypeHasAPrintedName) {
    EXPECT_STREQ(cdb_ibr_get_debug_string(CDB_IBR_SIGNAL_CLOCK), "CLOCK");
    EXPECT_STREQ(cdb_ibr_get_debug_string(static_cast<CDB_IBR_SIGNAL_TYPE_ENUM>(6)), "SYNC_LOAD_OR_CLEAR");
    EXPECT_STREQ(cdb_ibr_get_debug_string(static_cast<CDB_IBR_SIGNAL_TYPE_ENUM>(7)), "INVALID");
    EXPECT_STREQ(cdb_ibr_get_debug_string(static_cast<CDB_IBR_SIGNAL_TYPE_ENUM>(-1)), "INVALID");
}

} // namespace
