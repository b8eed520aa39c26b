#include "host/core/cfg_settings.h"
#include "tests/ddb/dev/catalogue/catalogue_fixture.h"

#include <gmock/gmock.h>

namespace {

// Four parts of device KB120 in one package and pin count, so one group, plus one in a variant of its own.
constexpr char const* s_group = R"(
part KB120F484C2
	FAMILY = KORBANEL
	DEVICE = KB120
	PACKAGE = BGA484
	PIN_COUNT = 484
	SPEED_GRADE = SPEED_3
	TRAITS = NO_POF
end
part KB120F484I3
	FAMILY = KORBANEL
	DEVICE = KB120
	PACKAGE = BGA484
	PIN_COUNT = 484
	SPEED_GRADE = SPEED_2
end
part KB240F484C2
	FAMILY = KORBANEL
	DEVICE = KB120
	PACKAGE = BGA484
	PIN_COUNT = 484
	SPEED_GRADE = SPEED_2
	TRAITS = ADVANCED_INFO
end
part KB480F672C1
	FAMILY = KORBANEL
	DEVICE = KB120
	PACKAGE = BGA484
	PIN_COUNT = 484
	SPEED_GRADE = SPEED_1
	TRAITS = NOT_LISTED
	TRAITS = NO_POF
end
part KB480F672C2X
	FAMILY = KORBANEL
	DEVICE = KB120
	PACKAGE = BGA484
	PIN_COUNT = 484
	SPEED_GRADE = SPEED_9
	TRAITS = FASTEST_GRADE
end
part KB240F672C2
	FAMILY = KORBANEL
	DEVICE = KB120
	PACKAGE = BGA484
	PIN_COUNT = 484
	FAMILY_VARIANT = SECURE
	SPEED_GRADE = SPEED_5
end
)";

bool has(char const* name, DEV_PART_TRAIT_ENUM trait) {
    return catalogue().find_part_desc(part(name))->traits.test(trait);
}

TEST(DerivedPartTraits, MarkTheFastestListedPartsOfEachGroup) {
    ASSERT_TRUE(read_catalogue_text(s_group));
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        catalogue().generate_fastest_part_traits();
        EXPECT_FALSE(has("KB120F484C2", DEV_PART_TRAIT_FASTEST_GRADE));
        EXPECT_TRUE(has("KB120F484I3", DEV_PART_TRAIT_FASTEST_GRADE));
        EXPECT_TRUE(has("KB240F484C2", DEV_PART_TRAIT_FASTEST_GRADE));
        // An unlisted part neither gets the mark nor takes it from the others.
        EXPECT_FALSE(has("KB480F672C1", DEV_PART_TRAIT_FASTEST_GRADE));
        // A stored mark on a slower part is taken away.
        EXPECT_FALSE(has("KB480F672C2X", DEV_PART_TRAIT_FASTEST_GRADE));
        // Another variant is another group.
        EXPECT_TRUE(has("KB240F672C2", DEV_PART_TRAIT_FASTEST_GRADE));
    }

    // A package file-name suffix makes a group of its own as well.
    catalogue().find_part_desc(part("KB120F484C2"))->package_ddb_file_name_suffix = "hs";
    catalogue().generate_fastest_part_traits();
    EXPECT_TRUE(has("KB120F484C2", DEV_PART_TRAIT_FASTEST_GRADE));
}

TEST(DerivedPartTraits, AddAdvancedInfoWhereNoProgrammingFileCanBeMade) {
    ASSERT_TRUE(read_catalogue_text(s_group));
    catalogue().generate_part_support_traits();
    EXPECT_TRUE(has("KB120F484C2", DEV_PART_TRAIT_ADVANCED_INFO));
    EXPECT_FALSE(has("KB120F484I3", DEV_PART_TRAIT_ADVANCED_INFO));
    EXPECT_TRUE(has("KB240F484C2", DEV_PART_TRAIT_ADVANCED_INFO));
    EXPECT_FALSE(has("KB480F672C1", DEV_PART_TRAIT_ADVANCED_INFO));

    for (char const* key : {"ddb_show_hidden_devices", "dev_show_hidden_devices"}) {
        SCOPED_TRACE(key);
        catalogue().find_part_desc(part("KB480F672C1"))->traits.clear(DEV_PART_TRAIT_ADVANCED_INFO);
        cfg_set_value(key, "on");
        catalogue().generate_part_support_traits();
        EXPECT_TRUE(has("KB480F672C1", DEV_PART_TRAIT_ADVANCED_INFO));
        cfg_set_value(key, "");
    }
}

} // namespace
