/*
 * Loads the basic info of an installed sample device and compares the answers with values taken
 * from its text. The helper sets just the device and the family, and load_data fills in the rest,
 * so the queries have to come after it. The test then reaches elements, locations and ports by
 * several routes, and equal pointers show that the routes end at one shared descriptor.
 */
#include "ddb/dev/catalogue/dev_family_info_mgr_body.h"
#include "ddb/dev/model/dev_basic_info.h"
#include "host/core/fio_path.h"

#include <gtest/gtest.h>

namespace {

/// The sample installation's KB-120, as its device manager would open it: only device and family known.
std::unique_ptr<DEV_BASIC_INFO> open_sample_device() {
    auto info = std::make_unique<DEV_BASIC_INFO>(new DEV_BASIC_INFO_BODY);
    // Both values have to be in place before load_data is called, which the helper leaves to the
    // test so that its result can be asserted.
    info->get_body()->set_enum_data(DEV_BASIC_INFO_ENUM_DEVICE, dstr_get_dev_device_enum_by_string("KB120"));
    info->get_body()->set_enum_data(DEV_BASIC_INFO_ENUM_FAMILY, DEV_FAMILY_KORBANEL);
    return info;
}

// The values below are read off the sample's text by hand.
TEST(SampleDevice, TheInstalledBasicInfoAnswersByKindTypeIdAndName) {
    auto const info = open_sample_device();
    // An assertion that ends the test, because the lines below follow pointers to descriptors that
    // exist only after a successful load.
    ASSERT_TRUE(info->load_data(nullptr));

    EXPECT_EQ(info->get_part_enum(), dstr_get_dev_part_enum_by_string("KB120F484C2"));
    EXPECT_EQ(info->get_family_enum(), DEV_FAMILY_KORBANEL);
    EXPECT_EQ(info->get_int_data(static_cast<DEV_BASIC_INFO_INT_DATA_ENUM>(5)), 96);
    EXPECT_TRUE(info->get_bool_data(static_cast<DEV_BASIC_INFO_BOOL_DATA_ENUM>(12)));
    EXPECT_FALSE(info->get_bool_data(static_cast<DEV_BASIC_INFO_BOOL_DATA_ENUM>(13)));
    // Rows keep their own lengths, and an empty row keeps its place: MLAB stays in row 2 although
    // row 1 holds nothing. Each filled row starts with the element kind, followed by its location
    // kinds.
    EXPECT_EQ(info->get_2d_int_data(DEV_BASIC_INFO_2D_INT_ELEMENT_PLACEMENTS),
              (DEV_2D_INT_ARRAY{{DEV_ELEMENT_LAB, DEV_LOCATION_X, DEV_LOCATION_Y, DEV_LOCATION_SUB_LOC},
                                {},
                                {DEV_ELEMENT_MLAB, DEV_LOCATION_X, DEV_LOCATION_Y}}));

    DEV_ELEMENT_DESC* const lab = info->get_element_by_enum(DEV_ELEMENT_LAB);
    DEV_ELEMENT_DESC* const mlab = info->get_element_by_enum(DEV_ELEMENT_MLAB);
    ASSERT_NE(lab, nullptr);
    ASSERT_NE(mlab, nullptr);
    EXPECT_EQ(info->get_element_by_cdb_re_type(static_cast<CDB_RE_TYPE>(27)), lab);
    EXPECT_EQ(info->get_element_by_cdb_re_type(static_cast<CDB_RE_TYPE>(28)), mlab);
    EXPECT_EQ(info->get_body()->get_element_by_id(0), lab);
    EXPECT_EQ(info->get_element_by_string("LAB"), lab);
    // A second name for the same element: both texts must give one descriptor, not two equal ones.
    EXPECT_EQ(info->get_element_by_string("LOGIC_ARRAY"), lab);
    EXPECT_EQ(lab->get_string_data(DEV_ELEMENT_DESC_STRING_DRAWING_FILE), "lab.dxf");
    EXPECT_TRUE(lab->get_bool_data(DEV_ELEMENT_DESC_BOOL_IS_MULTI_PURPOSE));
    EXPECT_EQ(lab->get_2d_int_data(DEV_ELEMENT_DESC_2D_INT_MULTI_PURPOSE_TYPES),
              (DEV_2D_INT_ARRAY{{DEV_ELEMENT_MLAB, 1}, {DEV_ELEMENT_LAB, 0}}));
    EXPECT_EQ(lab->get_2d_int_data(DEV_ELEMENT_DESC_2D_INT_POWER_SUPPLIES), (DEV_2D_INT_ARRAY{{1, 2}, {}}));

    DEV_LOCATION_DESC* const x = info->get_location_by_enum(DEV_LOCATION_X);
    DEV_LOCATION_DESC* const carry = info->get_location_by_string("CARRY_CHAIN");
    ASSERT_NE(carry, nullptr);
    EXPECT_EQ(carry->get_location_enum(), DEV_LOCATION_GENERIC);
    EXPECT_EQ(info->get_location_by_string("CARRY"), carry);
    EXPECT_EQ(lab->get_location_descs().front(), x);
    EXPECT_EQ(mlab->get_location_descs().front(), x);
    EXPECT_EQ(mlab->get_location_descs().back(), carry);
    // The carry chain closes the list of descriptors above but is missing here: its kind is
    // DEV_LOCATION_GENERIC, and only X and Y are listed as kinds.
    EXPECT_EQ(mlab->get_location_enums(), (MEM_VECTOR<DEV_LOCATION_ENUM>{DEV_LOCATION_X, DEV_LOCATION_Y}));

    DEV_PORT_DESC* const dataa = info->get_body()->get_port_by_string("DATAA");
    ASSERT_NE(dataa, nullptr);
    // Both elements refer to the port that the body finds by name, so a change made through one
    // would show in the other.
    EXPECT_EQ(lab->get_port_by_input_type(DB_IPORT_DATAA), dataa);
    EXPECT_EQ(mlab->get_port_by_input_type(DB_IPORT_DATAA), dataa);
    EXPECT_EQ(lab->get_port_by_output_type(DB_OPORT_COMBOUT)
                  ->get_string_data(static_cast<DEV_PORT_DESC_STRING_DATA_ENUM>(2)),
              "combinational out");
    // Asking an element for an input that it does not have gives null and is not fatal.
    EXPECT_EQ(mlab->get_port_by_input_type(DB_IPORT_CLK), nullptr);
}

} // namespace
