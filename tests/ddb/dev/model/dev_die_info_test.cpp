#include "ddb/dev/model/dev_die_info.h"
#include "tests/ddb/dev/model/empty_die_info.h"
#include "tests/support/fatal.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <type_traits>

namespace {

using EMPTY_BODY = EMPTY_DIE_INFO_BODY;
using EMPTY_DIE = EMPTY_DIE_INFO;

/// The slot of a virtual operation, read from its member pointer: under the Itanium ABI the pointer holds one
/// more than the operation's byte offset in the table.
template <class MEMBER>
std::size_t slot_of(MEMBER member) {
    static_assert(sizeof(MEMBER) == 2 * sizeof(std::uintptr_t));
    std::uintptr_t words[2];
    std::memcpy(words, &member, sizeof member);
    EXPECT_EQ(words[0] % sizeof(void*), 1u) << "not a virtual operation";
    return (words[0] - 1) / sizeof(void*);
}

TEST(DieInfo, TheOperationsSitInTheDiesSlots) {
    // The handle: the destructors, thirty-six operations of the die, then the four casts.
    EXPECT_EQ(slot_of(&DEV_DIE_INFO::load_die_data), 2u);
    EXPECT_EQ(slot_of(&DEV_DIE_INFO::get_location), 7u);
    EXPECT_EQ(slot_of(&DEV_DIE_INFO::unnamed_operation_8), 8u);
    EXPECT_EQ(slot_of(&DEV_DIE_INFO::unnamed_operation_37), 37u);
    EXPECT_EQ(slot_of(static_cast<ZORD_DIE_INFO* (DEV_DIE_INFO::*)()>(&DEV_DIE_INFO::cast_to_zor_die_info)),
              38u);
    EXPECT_EQ(slot_of(static_cast<R3_DIE_INFO* (DEV_DIE_INFO::*)()>(&DEV_DIE_INFO::cast_to_r3_die_info)),
              39u);
    EXPECT_EQ(slot_of(static_cast<ZORD_DIE_INFO const* (DEV_DIE_INFO::*)() const>(
                  &DEV_DIE_INFO::cast_to_zor_die_info)),
              40u);
    EXPECT_EQ(slot_of(static_cast<R3_DIE_INFO const* (DEV_DIE_INFO::*)() const>(
                  &DEV_DIE_INFO::cast_to_r3_die_info)),
              41u);

    // The body: two queries with answers of their own, three that each die answers, the writer, the
    // disabled ids, then the casts.
    EXPECT_EQ(slot_of(&DEV_DIE_INFO_BODY::may_have_global_ids_disabled), 2u);
    EXPECT_EQ(slot_of(&DEV_DIE_INFO_BODY::matches_pin_table_version), 3u);
    EXPECT_EQ(slot_of(&DEV_DIE_INFO_BODY::get_element_desc), 4u);
    EXPECT_EQ(slot_of(&DEV_DIE_INFO_BODY::get_location), 5u);
    EXPECT_EQ(slot_of(&DEV_DIE_INFO_BODY::get_global_id), 6u);
    EXPECT_EQ(slot_of(&DEV_DIE_INFO_BODY::write_data_to_pdb), 7u);
    EXPECT_EQ(slot_of(&DEV_DIE_INFO_BODY::add_to_list_of_disabled_global_ids), 8u);
    EXPECT_EQ(slot_of(static_cast<ZORD_DIE_INFO_BODY* (DEV_DIE_INFO_BODY::*)()>(
                  &DEV_DIE_INFO_BODY::cast_to_zor_die_info)),
              9u);
    EXPECT_EQ(slot_of(static_cast<R3_DIE_INFO_BODY* (DEV_DIE_INFO_BODY::*)()>(
                  &DEV_DIE_INFO_BODY::cast_to_r3_die_info)),
              10u);
    EXPECT_EQ(slot_of(static_cast<ZORD_DIE_INFO_BODY const* (DEV_DIE_INFO_BODY::*)() const>(
                  &DEV_DIE_INFO_BODY::cast_to_zor_die_info)),
              11u);
    EXPECT_EQ(slot_of(static_cast<R3_DIE_INFO_BODY const* (DEV_DIE_INFO_BODY::*)() const>(
                  &DEV_DIE_INFO_BODY::cast_to_r3_die_info)),
              12u);
}

TEST(DieInfo, ABodyBeginsWithAPointerThatItKeepsNull) {
    // The set of disabled ids follows the table pointer and the pointer that the body keeps null.
    struct LAYOUT {
        void* table;
        void* reserved;
    };
    EMPTY_BODY body;
    LAYOUT layout;
    std::memcpy(&layout, static_cast<void const*>(&body), sizeof layout);
    EXPECT_EQ(layout.reserved, nullptr);
}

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
