#include "ddb/dev/model/dev_die_info.h"
#include "tests/support/fatal.h"

#include <gtest/gtest.h>

#include <type_traits>

namespace {

/// The smallest body: it knows no block.
class EMPTY_BODY : public DEV_DIE_INFO_BODY {
public:
    DEV_ELEMENT_DESC* get_element_desc(unsigned /*gid*/) const override { return nullptr; }
    void get_location(unsigned /*gid*/, DEV_LOCATION& /*location*/) const override {}
    unsigned get_global_id(DEV_LOCATION const&, DEV_ELEMENT_DESC const*) const override {
        return DEV_ILLEGAL_GLOBAL_ID;
    }
};

/// The smallest die that answers every query.
class EMPTY_DIE : public DEV_DIE_INFO {
public:
    explicit EMPTY_DIE(DEV_DIE_INFO_BODY* body) : DEV_DIE_INFO(body) {}
    bool load_die_data(int /*kind*/) override { return false; }
    DEV_ELEMENT_DESC* get_element_desc(unsigned /*gid*/) const override { return nullptr; }
    void get_location(unsigned /*gid*/, DEV_LOCATION& /*location*/) const override {}
    unsigned get_global_id(DEV_LOCATION const&, DEV_ELEMENT_DESC const*) const override {
        return DEV_ILLEGAL_GLOBAL_ID;
    }
    std::string get_name(unsigned /*gid*/, int /*selector*/) const override { return ""; }
};

TEST(DieInfo, IdsAreEnabledUntilDisabled) {
    EMPTY_DIE die(new EMPTY_BODY);
    for (unsigned gid : {0u, 17u, DEV_ILLEGAL_GLOBAL_ID})
        EXPECT_TRUE(die.is_global_id_enabled(gid)) << gid;

    die.get_body()->add_to_list_of_disabled_global_ids(17);
    die.get_body()->add_to_list_of_disabled_global_ids(17);
    for (unsigned gid = 0; gid < 200; gid += 3)
        die.get_body()->add_to_list_of_disabled_global_ids(gid);
    EXPECT_FALSE(die.is_global_id_enabled(17));
    EXPECT_FALSE(die.is_global_id_enabled(198));
    EXPECT_TRUE(die.is_global_id_enabled(199));
    EXPECT_TRUE(die.is_global_id_enabled(DEV_ILLEGAL_GLOBAL_ID));
}

TEST(DieInfo, TheSharedPartAnswersConservatively) {
    EMPTY_DIE die(new EMPTY_BODY);
    EXPECT_TRUE(die.may_have_global_ids_disabled(nullptr));
    EXPECT_FALSE(die.get_body()->matches_pin_table_version("1.0"));
    EXPECT_EQ(die.cast_to_zor_die_info(), nullptr);
    EXPECT_EQ(static_cast<DEV_DIE_INFO const&>(die).cast_to_r3_die_info(), nullptr);
    EXPECT_EQ(die.get_body()->cast_to_zor_die_info(), nullptr);
    EXPECT_EQ(static_cast<DEV_DIE_INFO_BODY const*>(die.get_body())->cast_to_r3_die_info(), nullptr);
}

TEST(DieInfo, OnlyAConcreteDieMakesABody) {
    // The body's queries are the concrete die's: the shared part alone answers none of them.
    EXPECT_TRUE(std::is_abstract_v<DEV_DIE_INFO_BODY>);
    // A body's cast names the concrete body, not the die that holds it.
    EXPECT_TRUE((std::is_same_v<decltype(std::declval<DEV_DIE_INFO_BODY&>().cast_to_zor_die_info()),
                                ZORD_DIE_INFO_BODY*>));
}

TEST(DieInfoDeathTest, TheIllegalIdAndAMissingBodyAreFatal) {
    EXPECT_FATAL(EMPTY_BODY().add_to_list_of_disabled_global_ids(DEV_ILLEGAL_GLOBAL_ID),
                 "gid != DEV_ILLEGAL_GLOBAL_ID");
    EXPECT_FATAL(EMPTY_DIE(nullptr).is_global_id_enabled(1), "this->m_body != 0");
    EXPECT_FATAL(EMPTY_DIE(nullptr).may_have_global_ids_disabled(nullptr), "m_body != 0");
}

} // namespace
