/*
 * Pins down how DEV_LOCATION behaves as a value: it keeps one integer for each placement kind and
 * further integers under names, with -1 for unset in both. The tests go from access by kind or
 * name, through descriptors that choose between the two, to resetting an element's locations, and
 * then to equality, copying, allocation and the fatal checks. A name entered with -1 reads as
 * absent, yet still makes the value unequal to one that never had it.
 */
#include "ddb/dev/model/dev_location.h"
#include "host/core/mem_manager.h"
#include "tests/ddb/dev/model/descriptor_builders.h"
#include "tests/support/fatal.h"

#include <gtest/gtest.h>

#include <array>

namespace {

// Lets the tests address slots by plain number, so that a loop can run from 0 to DEV_LOCATION_MAX
// - 1.
DEV_LOCATION_ENUM kind(int number) {
    return static_cast<DEV_LOCATION_ENUM>(number);
}

TEST(Location, ANewValueHasNoKindAndNoName) {
    DEV_LOCATION const location;
    for (int k = 0; k < DEV_LOCATION_MAX; ++k) {
        EXPECT_EQ(location[kind(k)], -1) << k;
        EXPECT_FALSE(location.location_exists(kind(k))) << k;
    }
    EXPECT_FALSE(location.location_exists(std::string("PAD_SLOT")));
    EXPECT_EQ(location.get_by_string("PAD_SLOT"), -1);
}

TEST(Location, KindsAreSlotsAndErasingUnsetsThem) {
    DEV_LOCATION location;
    location[kind(13)] = 40;
    // Zero is a real position: only -1 counts as unset, so this slot exists.
    location[kind(14)] = 0;
    EXPECT_TRUE(location.location_exists(kind(14)));
    location.erase(kind(13));
    EXPECT_FALSE(location.location_exists(kind(13)));
    EXPECT_EQ(location[kind(14)], 0);
}

TEST(Location, ErasedAndMerelyLookedUpNamesStillCountInEquality) {
    DEV_LOCATION const fresh;

    DEV_LOCATION looked_up;
    // Subscripting a non-const value enters the name with -1, so even a read changes what equality
    // sees. The cast merely discards the result.
    static_cast<void>(looked_up[std::string("PAD_SLOT")]);
    EXPECT_FALSE(looked_up.location_exists(std::string("PAD_SLOT")));
    EXPECT_NE(looked_up, fresh);

    DEV_LOCATION erased_absent;
    // Erasing a name that was never entered does not enter it, so the value still equals a new
    // one.
    erased_absent.erase(std::string("PAD_SLOT"));
    EXPECT_EQ(erased_absent, fresh);

    DEV_LOCATION erased;
    erased[std::string("PAD_SLOT")] = 3;
    // The number goes from 3 back to -1 but the name stays, which is the same state that a mere
    // lookup leaves.
    erased.erase(std::string("PAD_SLOT"));
    EXPECT_EQ(erased.get_by_string("PAD_SLOT"), -1);
    EXPECT_EQ(erased, looked_up);
}

TEST(Location, DescriptorsAddressTheirSlotOrForGenericTheirName) {
    auto const column = make_location(kind(3), "COLUMN");
    auto const generic = make_location(DEV_LOCATION_GENERIC, "PAD_SLOT");

    DEV_LOCATION by_kind;
    // For a kind with a slot the descriptor's text plays no part: only slot 3 is set, and no name
    // "COLUMN" is entered.
    by_kind.set(column.get(), 5);
    DEV_LOCATION expected_kind;
    expected_kind[kind(3)] = 5;
    EXPECT_EQ(by_kind, expected_kind);
    EXPECT_EQ(by_kind.get(column.get()), 5);

    DEV_LOCATION by_name;
    by_name.set(generic.get(), 5);
    DEV_LOCATION expected_name;
    expected_name[std::string("PAD_SLOT")] = 5;
    EXPECT_EQ(by_name, expected_name);
    EXPECT_EQ(by_name.get(generic.get()), 5);
    // A generic descriptor stores under its name alone, so every slot must still be unset.
    for (int k = 0; k < DEV_LOCATION_MAX; ++k)
        EXPECT_EQ(by_name[kind(k)], -1) << k;

    // Unlike erasing by name, erasing through a descriptor enters the name.
    DEV_LOCATION erased;
    erased.erase(generic.get());
    EXPECT_NE(erased, DEV_LOCATION());
    DEV_LOCATION entered;
    entered[std::string("PAD_SLOT")] = -1;
    EXPECT_EQ(erased, entered);
}

TEST(Location, ResettingAnElementErasesEachOfItsLocations) {
    auto const row = make_location(kind(2), "ROW");
    auto const generic = make_location(DEV_LOCATION_GENERIC, "PAD_SLOT");
    auto const element = make_element(227, "LAB");
    element->get_body()->add_location(row.get());
    element->get_body()->add_location(generic.get());

    DEV_LOCATION location;
    location[kind(2)] = 7;
    // Kind 5 is not among the element's locations, so its 8 has to survive the reset.
    location[kind(5)] = 8;
    location[std::string("PAD_SLOT")] = 9;
    location.reset(element.get());

    DEV_LOCATION expected;
    expected[kind(5)] = 8;
    // The generic location is erased through its descriptor, so its name remains with -1 and the
    // expected value needs that entry too.
    expected[std::string("PAD_SLOT")] = -1;
    EXPECT_EQ(location, expected);

    // Without an element everything goes, names included; a leftover name would make this
    // comparison fail.
    location.reset();
    EXPECT_EQ(location, DEV_LOCATION());
}

TEST(Location, EqualityIgnoresTheOrderInWhichNamesCame) {
    DEV_LOCATION forward;
    DEV_LOCATION backward;
    // The first round enters N0 = 0 in one and N99 = 99 in the other. After 100 rounds both hold
    // N0 to N99 with equal numbers, entered in opposite orders.
    for (int i = 0; i < 100; ++i) {
        forward["N" + std::to_string(i)] = i;
        backward["N" + std::to_string(99 - i)] = 99 - i;
    }
    EXPECT_EQ(forward, backward);
    backward["N50"] = 0;
    EXPECT_NE(forward, backward);
}

TEST(Location, CopiesAreIndependent) {
    DEV_LOCATION source;
    source[kind(1)] = 4;
    source[std::string("PAD_SLOT")] = 2;

    DEV_LOCATION copy(source);
    EXPECT_EQ(copy, source);
    copy[kind(1)] = 5;
    copy[std::string("PAD_SLOT")] = 6;
    EXPECT_EQ(source[kind(1)], 4);
    EXPECT_EQ(source.get_by_string("PAD_SLOT"), 2);

    // Assignment has to drop the names that the target held, since equality counts them.
    copy = DEV_LOCATION();
    EXPECT_EQ(copy, DEV_LOCATION());
    copy = source;
    // Going through a reference makes the next line a self-assignment, which must leave slots and
    // names intact.
    DEV_LOCATION const& itself = copy;
    copy = itself;
    EXPECT_EQ(copy, source);
}

TEST(Location, ValuesWithoutNamesAreMadeAndCopiedWithoutAllocating) {
    DEV_LOCATION source;
    source[kind(13)] = 1;
    // Read once the source exists, so only the array, its assignments and the copy construction
    // lie between the two readings. The array itself is on the stack, so a difference could come
    // only from what the values allocate.
    std::uint64_t const before = MEM_MANAGER::current_total_memory();
    std::array<DEV_LOCATION, 64> copies;
    for (DEV_LOCATION& copy : copies)
        copy = source;
    DEV_LOCATION const constructed(copies[7]);
    EXPECT_EQ(MEM_MANAGER::current_total_memory(), before);
    EXPECT_EQ(constructed, source);
}

TEST(LocationDeathTest, DescriptorsOfNoPlacementKindAreFatal) {
    auto const invalid = make_location(DEV_LOCATION_INVALID, "NOWHERE");
    // A generic location is addressed by its name, so one made without a name offers no valid key.
    auto const unnamed = make_location(DEV_LOCATION_GENERIC);
    DEV_LOCATION location;
    EXPECT_FATAL(location.get(invalid.get()),
                 "loc_enum != DEV_LOCATION_INVALID && loc_enum < DEV_LOCATION_MAX");
    EXPECT_FATAL(location.set(invalid.get(), 1),
                 "loc_enum != DEV_LOCATION_INVALID && loc_enum < DEV_LOCATION_MAX");
    EXPECT_FATAL(location.get(unnamed.get()), "this->is_valid_string_enum(key)");
    EXPECT_FATAL(location.reset(nullptr), "element != NULL");
}

} // namespace
