#include "host/core/gen_installation.h"
#include "host/names/dev_device_list.h"
#include "tests/support/fatal.h"
#include "tests/support/files.h"

#include <gmock/gmock.h>

namespace {

void install_device_list(std::string const& root, std::string const& text) {
    write_file(root + "/h/device_list.txt", text);
    gen_set_veltrix_path(root);
}

} // namespace

TEST(DeviceList, PartsAreNumberedFromTheInstallationsList) {
    // Two parts of one device, in a family that ends the list; the families before it share a folder.
    install_device_list("own", "family ALDER legacy 1\n"
                               "family KORBANEL korbanel 380\n"
                               "device 380 KB120 KB-120\n"
                               "part KB120F484C2\n"
                               "part KB120F484I3\n");
    EXPECT_EQ(DEV_PART_INVALID, 0);
    EXPECT_EQ(dstr_get_dev_part_enum_by_string("KB120F484C2"), 1);
    EXPECT_EQ(dstr_get_dev_part_enum_by_string("KB120F484I3"), 2);
    EXPECT_EQ(DEV_PART_GENERIC, 3);
    EXPECT_EQ(DEV_PART_MAX, 4);
    EXPECT_STREQ(dstr_get_debug_string(DEV_PART_GENERIC), "GENERIC");
    EXPECT_EQ(dstr_get_dev_part_enum_by_string("KB999"), DEV_PART_INVALID);
    EXPECT_EQ(dstr_get_dev_device_enum_by_string("KB120"), 380);
    EXPECT_EQ(dstr_get_dev_device_enum_by_string("KB999"), DEV_DEVICE_INVALID);
    EXPECT_STREQ(dstr_get_debug_string(DEV_DEVICE_GENERIC), "GENERIC");

    DEV_DEVICE_LIST const& list = DEV_DEVICE_LIST::get();
    EXPECT_EQ(list.folder(DEV_FAMILY_KORBANEL), "korbanel");
    EXPECT_EQ(list.folder(DEV_FAMILY_ALDER), "legacy");
    EXPECT_EQ(list.first_device(DEV_FAMILY_KORBANEL), 380);
    EXPECT_EQ(list.first_device(DEV_FAMILY_AVOCET), DEV_DEVICE_GENERIC) << "no family follows Korbanel";
    EXPECT_EQ(list.first_part(DEV_FAMILY_KORBANEL), 1);
    EXPECT_EQ(list.first_part(DEV_FAMILY_GENERIC), DEV_PART_GENERIC);
}

TEST(DeviceList, AnotherRootBringsItsOwnPartsAndTheOldTextsStayValid) {
    install_device_list("own", "family KORBANEL korbanel 380\n"
                               "device 380 KB120\n"
                               "part KB120F484C2\n"
                               "part KB120F484I3\n");
    char const* const old_name = dstr_get_debug_string(DEV_PART_ENUM(2));
    install_device_list("other", "family ALDER alder 1\n"
                                 "device 1 AL10 AL-10\n"
                                 "part AL10A\n"
                                 "part AL10B AL-10 B\n"
                                 "device 3 AL30\n"
                                 "part AL30A\n"
                                 "family KORBANEL korbanel 380\n");
    EXPECT_EQ(DEV_PART_GENERIC, 4);
    EXPECT_EQ(dstr_get_dev_part_enum_by_string("AL-10 B"), 2);
    EXPECT_STREQ(dstr_get_user_string(DEV_PART_ENUM(2)), "AL-10 B");
    EXPECT_STREQ(dstr_get_user_string(DEV_DEVICE_ENUM(1)), "AL-10");
    EXPECT_STREQ(dstr_get_debug_string(DEV_DEVICE_ENUM(2)), "DEVICE_2") << "a number without a device";
    EXPECT_EQ(DEV_DEVICE_LIST::get().first_part(DEV_FAMILY_KORBANEL), 4) << "Korbanel has no parts here";
    EXPECT_STREQ(old_name, "KB120F484I3");
}

TEST(DeviceList, AMalformedListIsFatalAndNamesTheLine) {
    struct CASE {
        char const* text;
        char const* message;
    };
    CASE const cases[] = {
        {"device 1 AL10\n", "line 1: expected a family first"},
        {"family ALDER alder 1\nchip 3 X\n", "line 2: expected family, device or part"},
        {"family NO_SUCH x 1\n", "line 1: unknown family"},
        {"family KORBANEL k 380\nfamily ALDER a 1\n", "line 2: families must ascend"},
        {"family ALDER a 1\ndevice 0 X\n", "line 2: expected a device number from 1 to 520"},
        {"family ALDER a 1\ndevice 521 X\n", "line 2: expected a device number from 1 to 520"},
        {"family ALDER a 1\ndevice 9 X\ndevice 8 Y\n", "line 3: device numbers must ascend"},
        {"family ALDER a 1\npart\n", "line 2: expected an identifier"},
        {"family ALDER a 1 more\n", "line 1: surplus words"},
        {"family ALDER a 1\ndevice 1 X\ndevice 2 X\n", "is both 1 and 2"},
    };
    for (auto const [text, message] : cases) {
        SCOPED_TRACE(text);
        install_device_list("bad", text);
        EXPECT_FATAL(DEV_DEVICE_LIST::get(), message);
    }
    gen_set_veltrix_path("nowhere");
    EXPECT_FATAL(DEV_DEVICE_LIST::get(), "Cannot read the device list");
}
