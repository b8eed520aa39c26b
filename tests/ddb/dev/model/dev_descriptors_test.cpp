#include "ddb/dev/model/dev_element_desc.h"
#include "tests/ddb/dev/model/descriptor_builders.h"
#include "tests/support/debug_log.h"
#include "tests/support/fatal.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

TEST(ElementDesc, ANewElementHasNoIdNoValuesAndNoLists) {
    DEV_ELEMENT_DESC const element(new DEV_ELEMENT_DESC_BODY);
    EXPECT_EQ(element.get_body()->get_id(), -1);
    EXPECT_FALSE(element.is_valid_int_enum(DEV_ELEMENT_DESC_INT_ELEMENT_TYPE));
    EXPECT_FALSE(element.is_valid_bool_enum(DEV_ELEMENT_DESC_BOOL_IS_MULTI_PURPOSE));
    EXPECT_FALSE(element.is_valid_string_enum(DEV_ELEMENT_DESC_STRING_DEBUG_NAME));
    EXPECT_FALSE(element.is_valid_2d_int_enum(DEV_ELEMENT_DESC_2D_INT_MULTI_PURPOSE_TYPES));
    EXPECT_TRUE(element.get_location_descs().empty());
    EXPECT_TRUE(element.get_location_enums().empty());
    EXPECT_TRUE(element.get_port_descs().empty());
}

TEST(ElementDesc, PortsAreFoundByTheFirstOfTheirTypeInEitherDirection) {
    auto const cout = make_output_port(DB_OPORT_PORTADATAOUT, "cout");
    auto const dataa = make_input_port(DB_IPORT_DATAA, "dataa");
    auto const second_dataa = make_input_port(DB_IPORT_DATAA, "dataa2");
    auto const element = make_element(227, "LAB");
    for (DEV_PORT_DESC* port : {cout.get(), dataa.get(), second_dataa.get()})
        element->get_body()->add_port(port);

    EXPECT_EQ(element->get_port_by_input_type(DB_IPORT_DATAA), dataa.get());
    EXPECT_EQ(element->get_port_by_output_type(DB_OPORT_PORTADATAOUT), cout.get());
    EXPECT_EQ(element->get_port_by_input_type(DB_IPORT_CLK), nullptr);
    // Output type 1 and input type 1 are different ports.
    EXPECT_EQ(element->get_port_by_output_type(static_cast<DB_OUTPUT_PORT_TYPE>(DB_IPORT_DATAA)), nullptr);

    EXPECT_EQ(element->get_body()->get_port_by_input_type_str("DATAA"), dataa.get());
    EXPECT_EQ(element->get_body()->get_port_by_output_type_str("PORTADATAOUT"), cout.get());
    EXPECT_EQ(element->get_body()->get_port_by_input_type_str("NO_SUCH_PORT"), nullptr);
    EXPECT_EQ(element->get_body()->get_port_by_input_type_str("PORTADATAOUT"), nullptr);

    auto const bare = make_element(227);
    EXPECT_EQ(bare->get_port_by_input_type(DB_IPORT_DATAA), nullptr);
}

TEST(ElementDesc, LocationsAreListedAsAddedButOnlyPlacementKindsAmongTheKinds) {
    auto const row = make_location(static_cast<DEV_LOCATION_ENUM>(2), "ROW");
    auto const generic = make_location(DEV_LOCATION_GENERIC, "PAD_SLOT");
    auto const element = make_element(227);
    for (DEV_LOCATION_DESC* location : {row.get(), generic.get(), row.get()})
        element->get_body()->add_location(location);
    EXPECT_EQ(element->get_location_descs(),
              (MEM_VECTOR<DEV_LOCATION_DESC*>{row.get(), generic.get(), row.get()}));
    EXPECT_EQ(element->get_location_enums(),
              (MEM_VECTOR<DEV_LOCATION_ENUM>{static_cast<DEV_LOCATION_ENUM>(2),
                                             static_cast<DEV_LOCATION_ENUM>(2)}));
}

TEST(ElementDesc, TablesFromTextKeepTheOldValueWhenTheTextIsBad) {
    auto const element = make_element(227);
    DEV_ELEMENT_DESC_BODY& body = *element->get_body();
    body.set_2d_int_data_from_string(DEV_ELEMENT_DESC_2D_INT_MULTI_PURPOSE_TYPES, "{{MLAB, 1}, {LAB, 0}}");
    EXPECT_EQ(element->get_2d_int_data(DEV_ELEMENT_DESC_2D_INT_MULTI_PURPOSE_TYPES),
              (DEV_2D_INT_ARRAY{{228, 1}, {227, 0}}));

    auto const last = static_cast<DEV_ELEMENT_DESC_2D_INT_DATA_ENUM>(34);
    DEBUG_LOG log("DEV");
    testing::internal::CaptureStdout();
    body.set_2d_int_data_from_string(DEV_ELEMENT_DESC_2D_INT_MULTI_PURPOSE_TYPES, "{{MLAB, 1}, {NONE}}");
    body.set_2d_int_data_from_string(last, "{{1}, {x}}");
    static_cast<void>(testing::internal::GetCapturedStdout());
    EXPECT_EQ(element->get_2d_int_data(DEV_ELEMENT_DESC_2D_INT_MULTI_PURPOSE_TYPES),
              (DEV_2D_INT_ARRAY{{228, 1}, {227, 0}}));
    EXPECT_FALSE(element->is_valid_2d_int_enum(last));
    EXPECT_EQ(log.lines(),
              (std::vector<std::string>{"Invalid string for DEV_2D_INT_ARRAY: {{MLAB, 1}, {NONE}}",
                                        "Invalid string for DEV_2D_INT_ARRAY: {{1}, {x}}"}));
}

TEST(LocationDesc, EqualityComparesIdsValuesAndValidity) {
    auto const left = make_location(static_cast<DEV_LOCATION_ENUM>(4), "X");
    auto const right = make_location(static_cast<DEV_LOCATION_ENUM>(4), "X");
    EXPECT_TRUE(*left == *right);

    right->get_body()->set_int_data(static_cast<DEV_LOCATION_DESC_INT_DATA_ENUM>(3), 9);
    EXPECT_FALSE(*left == *right);
    left->get_body()->set_int_data(static_cast<DEV_LOCATION_DESC_INT_DATA_ENUM>(3), 9);
    EXPECT_TRUE(*left == *right);

    left->get_body()->set_id(0);
    EXPECT_FALSE(*left == *right);
}

TEST(DescriptorsDeathTest, NullBodiesPortsAndUnsetKindsAreFatal) {
    struct CASE {
        char const* what;
        std::function<void()> statement;
        char const* message;
    };
    CASE const cases[] = {
        {"element handle", [] { DEV_ELEMENT_DESC{nullptr}; }, "element != NULL"},
        {"location handle", [] { DEV_LOCATION_DESC{nullptr}; }, "location != NULL"},
        {"port handle", [] { DEV_PORT_DESC{nullptr}; }, "port != NULL"},
        {"null port", [] { make_element(227)->get_body()->add_port(nullptr); }, "port != NULL"},
        {"element kind", [] { DEV_ELEMENT_DESC(new DEV_ELEMENT_DESC_BODY).get_element_enum(); },
         "this->is_valid_int_enum(key)"},
        {"location of no kind",
         [] {
             DEV_LOCATION_DESC location(new DEV_LOCATION_DESC_BODY);
             make_element(227)->get_body()->add_location(&location);
         },
         "this->is_valid_int_enum(key)"},
        {"output type of an input port",
         [] { make_input_port(DB_IPORT_CLK, "clk")->get_output_port_type_enum(); },
         "this->is_valid_int_enum(key)"},
        {"table text past MAX",
         [] {
             make_element(227)->get_body()->set_2d_int_data_from_string(
                 static_cast<DEV_ELEMENT_DESC_2D_INT_DATA_ENUM>(35), "{}");
         },
         "key >= 0 && key < DEV_ELEMENT_DESC_2D_INT_DATA_MAX"},
        {"field-by-field comparison", [] { DEV_PORT_DESC_BODY().is_auto_match_pdb_xfr(nullptr, nullptr); },
         "Auto-generation of DEV_PORT_DESC_BODY::is_auto_match_pdb_xfr is not enabled"},
        {"element key past MAX",
         [] { make_element(227)->get_2d_int_data(static_cast<DEV_ELEMENT_DESC_2D_INT_DATA_ENUM>(35)); },
         "key >= 0 && key < DEV_ELEMENT_DESC_2D_INT_DATA_MAX"},
    };
    for (CASE const& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FATAL(c.statement(), c.message);
    }
}

} // namespace
