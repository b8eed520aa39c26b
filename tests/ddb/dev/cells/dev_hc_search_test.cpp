/*
 * Checks the registry of hard-cell libraries: searches by field value, the LUT-mask index, name
 * lookup, archives, and values and ports made from text. Tests write a registry file (.hci) and
 * cell files (.lib) into the working folder, or take the fixture or the installed sample, read
 * them into a DEV_HC_INFO_BODY and query it by cell id. An id is the cell's slot shifted left by 8
 * with the library's number in the low byte. A library can be unloaded and reads its archive again
 * at the next query, so the archive has to be on disk first.
 */
#include "ddb/dev/catalogue/dev_family_manager.h"
#include "ddb/dev/cells/dev_hc_info.h"
#include "ddb/dev/model/dev_smart_value.h"
#include "host/core/cfg_settings.h"
#include "host/core/gen_installation.h"
#include "host/core/mem_manager.h"
#include "host/names/db_port_type_enums.h"
#include "tests/ddb/dev/cells/hc_fixture.h"
#include "tests/support/debug_log.h"
#include "tests/support/fatal.h"
#include "tests/support/files.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <random>

namespace {

using testing::UnorderedElementsAreArray;

// Appears both in the registry's "record_4" line and as the low byte of the ids: slot 7 of this
// library is (7 << 8) | 4 = 1796.
constexpr int LIBRARY_ID = 4;

/// What the test itself knows of one logic element.
struct CELL {
    std::string name;
    int inputs;
    int luts;
    unsigned long long mask;
    // -1 stands for a cell that the registry should not find: one not yet numbered or one deleted.
    // filtered() leaves such cells out.
    int id = -1;
};

/// The registry of one library of logic elements, with the cells given in library files.
std::string registry_text() {
    // INT_ID is declared, but block_text() writes none, so the reader hands out the slots itself
    // and number() has to follow the same rule.
    return "INT_FAMILY_ENUM = TEASEL\nSTRING_VERSION = 1\nSTRING_PNR_VERSION = 1\n"
           "record_" +
           std::to_string(LIBRARY_ID) +
           " LOGIC_ELEMENT\nSTRING_VERSION = 1\n"
           "INT_WYSIWYG_TYPE_ENUM = LOGIC_ATOM\n"
           "INT_VEC_VALID_FIELDS = { INT_ID STRING_NAME INT_INPUT_COUNT INT_LUT_COUNT QWORD_LUTMASK }\n"
           "end_record\n";
}

std::string block_text(std::vector<CELL> const& cells) {
    static char const* const inputs[] = {"dataa", "datab", "datac", "datad"};
    std::string text = "type LOGIC_ELEMENT\nSTRING_VERSION = 1\n";
    for (CELL const& cell : cells) {
        // The name is written twice, on the module line and as a field. The mask goes out in
        // hexadecimal, the form in which mask fields are read.
        text += "module " + cell.name + "\n\tSTRING_NAME = " + cell.name +
                "\n\tINT_INPUT_COUNT = " + std::to_string(cell.inputs) +
                "\n\tINT_LUT_COUNT = " + std::to_string(cell.luts) +
                "\n\tQWORD_LUTMASK = " + big_64_to_string(cell.mask, BIG_TO_STRING_HEXADECIMAL, "") + "\n";
        // Port names come from the four-entry table above, so a cell may have at most 4 inputs;
        // more would read past its end.
        for (int i = 0; i < cell.inputs; ++i)
            text += std::string("\tinput ") + inputs[i] + "\n\tend_input\n";
        text += "end_module\n";
    }
    return text + "end_type\n";
}

/// Cells with few distinct values, so that searches find many.
std::vector<CELL> random_cells(int count, std::string const& prefix, unsigned seed) {
    // A fixed seed gives the same cells on every run, since the standard lays down the generator's
    // sequence and a braced list is evaluated from left to right.
    std::mt19937 random(seed);
    std::vector<CELL> cells;
    // Inputs run from 0 to 3, LUTs from 0 to 2 and masks from 0x10 to 0x14.
    // expect_searches_match() loops over exactly these ranges, so widening one here without
    // widening it there would leave cells unsearched.
    for (int i = 0; i < count; ++i)
        cells.push_back({prefix + std::to_string(i), static_cast<int>(random() % 4),
                         static_cast<int>(random() % 3), 0x10u + random() % 5});
    return cells;
}

/// The ids of the cells that pass the filter, by the test's own list.
template <class FILTER>
std::vector<int> filtered(std::vector<CELL> const& cells, FILTER filter) {
    // The ids come in list order, which need not be the registry's order; callers therefore
    // compare without regard to order.
    std::vector<int> ids;
    for (CELL const& cell : cells)
        if (cell.id >= 0 && filter(cell))
            ids.push_back(cell.id);
    return ids;
}

/// Every search and equivalence list of the registry against a plain filter over `cells`.
void expect_searches_match(DEV_HC_INFO_BODY const& registry, std::vector<CELL> const& cells) {
    // The masks 0x10 to 0x14 are searched through the LUT-mask index, while the input and LUT
    // counts below are ordinary fields. Both ways must agree with the filter.
    for (unsigned long long mask = 0x10; mask < 0x15; ++mask) {
        SCOPED_TRACE(mask);
        std::vector<int> ids;
        registry.get_matching_records(DEV_HC_RECORD_LOGIC_ELEMENT, DEV_HC_FIELD_QWORD_LUTMASK, mask, &ids,
                                      false);
        EXPECT_THAT(
            ids, UnorderedElementsAreArray(filtered(cells, [&](CELL const& c) { return c.mask == mask; })));

        for (int inputs = 0; inputs < 4; ++inputs) {
            // Refining changes the list it is given, so each input count starts from a new copy of
            // the mask's result. What remains must satisfy both conditions.
            std::vector<int> refined = ids;
            registry.get_matching_records(DEV_HC_RECORD_LOGIC_ELEMENT, DEV_HC_FIELD_INT_INPUT_COUNT, inputs,
                                          &refined, true);
            EXPECT_THAT(refined, UnorderedElementsAreArray(filtered(cells, [&](CELL const& c) {
                            return c.mask == mask && c.inputs == inputs;
                        })));
        }
    }
    for (int luts = 0; luts < 3; ++luts) {
        std::vector<int> ids;
        // DEV_HC_RECORD_MAX searches the libraries of every record type; this registry has only
        // one, so the answer is the same as for logic elements.
        registry.get_matching_records(DEV_HC_RECORD_MAX, DEV_HC_FIELD_INT_LUT_COUNT, luts, &ids, false);
        EXPECT_THAT(
            ids, UnorderedElementsAreArray(filtered(cells, [&](CELL const& c) { return c.luts == luts; })));
    }
    for (CELL const& cell : cells) {
        if (cell.id < 0)
            continue;
        std::vector<int> equivalent;
        // Logic cells count as equivalent when mask and input count agree, whatever their LUT
        // count, and the cell asked about is in its own list.
        registry.get_logically_equivalent_cell_ids(cell.id, &equivalent);
        EXPECT_THAT(
            equivalent,
            UnorderedElementsAreArray(filtered(
                cells, [&](CELL const& c) { return c.mask == cell.mask && c.inputs == cell.inputs; })))
            << cell.name;
    }
}

/// Gives new cells their ids as the reader does: after every slot used, in order.
void number(std::vector<CELL>& cells, int& next_slot) {
    // Slot 0 gets id 4, slot 1 gets 260. The counter lives with the caller, so a later batch goes
    // on where the first ended: after 60 cells the next id is (60 << 8) | 4 = 15364.
    for (CELL& cell : cells)
        cell.id = (next_slot++ << 8) | LIBRARY_ID;
}

TEST(HardCellSearch, SearchesEqualAPlainFilterAlsoAfterAMergeAReloadAndADeletion) {
    // The current folder becomes the root of the device database, so the archive written below
    // into its teasel folder is the one that the unloaded library reads back.
    gen_set_device_db_fullpath(std::filesystem::current_path().string());
    std::filesystem::create_directories("teasel");
    std::vector<CELL> cells = random_cells(60, "CELL_", 5);
    int next_slot = 0;
    number(cells, next_slot);
    write_file("first.lib", block_text(cells));
    write_file("registry.hci", registry_text() + "include \"first.lib\"\n");
    DEV_HC_INFO_BODY registry;
    registry.read_hc_info_file(FIO_PATH("registry.hci"));
    expect_searches_match(registry, cells);

    // A second block changes ten cells in their slots and adds ten.
    std::vector<CELL> changed = random_cells(10, "CELL_", 6);
    // Every third cell, slots 0 to 27, gets new values but keeps its name and id. Both must be
    // copied from the old cell before it is overwritten in the list.
    for (std::size_t i = 0; i < changed.size(); ++i) {
        changed[i].name = cells[i * 3].name;
        changed[i].id = cells[i * 3].id;
        cells[i * 3] = changed[i];
    }
    std::vector<CELL> added = random_cells(10, "NEW_", 7);
    number(added, next_slot);
    std::vector<CELL> merged_block = changed;
    merged_block.insert(merged_block.end(), added.begin(), added.end());
    cells.insert(cells.end(), added.begin(), added.end());
    write_file("second.lib", block_text(merged_block));
    // Cells whose names are known are replaced in their slots; the NEW_ ones go behind the last
    // slot, 59, and take 60 to 69.
    registry.read_library_file(FIO_PATH("second.lib"));
    // Traces hold until the end of the test, so a failure after the reload shows this one as well;
    // the latest trace names the step.
    SCOPED_TRACE("after the merge");
    expect_searches_match(registry, cells);

    // Through the archive and back.
    FIO_PATH archive("teasel/ddb_teasel_logic_element_lib.ddb");
    ASSERT_TRUE(registry.get_library(LIBRARY_ID)->write_library_to_pdb(&archive, 1));
    // Without unloading, the searches would be answered from memory and prove nothing about the
    // archive. The null check below makes sure that the cells are really gone.
    registry.unload_library_data(DEV_HC_RECORD_MAX);
    EXPECT_EQ(registry.get_library(LIBRARY_ID)->m_records, nullptr);
    SCOPED_TRACE("after a reload");
    expect_searches_match(registry, cells);

    registry.get_library(LIBRARY_ID)->delete_cell(cells[7].id);
    // Cell 7 is not among those changed, since 7 is no multiple of 3. The model drops it by
    // clearing its id, while the registry keeps its slot and its name.
    cells[7].id = -1;
    SCOPED_TRACE("after a deletion");
    expect_searches_match(registry, cells);
    EXPECT_EQ(registry.get_hc_id(cells[7].name.c_str()), (7 << 8) | LIBRARY_ID)
        << "a deleted cell keeps its name";
}

TEST(HardCellSearch, RefinesOnlyItsOwnLibrarysIdsAndKeepsTheirOrder) {
    auto const body = read_fixture_registry();
    std::vector<int> ids = {RAM_B_ID, CELL_B_ID, CHLE_ID, 0x55, CELL_C_ID, RAM_A_ID};
    // The result counts matches only: CELL_B and CHLE make 2, although five of the six ids stay in
    // the list. CELL_C is the one removed, because it belongs to a searched library and has
    // another mask.
    int const kept =
        body->get_matching_records(DEV_HC_RECORD_MAX, DEV_HC_FIELD_QWORD_LUTMASK, 0x28Aull, &ids, true);
    EXPECT_EQ(kept, 2);
    EXPECT_EQ(ids, (std::vector<int>{RAM_B_ID, CELL_B_ID, CHLE_ID, 0x55, RAM_A_ID}))
        << "ids of other libraries and of empty slots stay";

    // An int search on a 64-bit field is a 64-bit search, refining included.
    ids = {CELL_C_ID, CELL_B_ID};
    EXPECT_EQ(body->get_matching_records(DEV_HC_RECORD_LOGIC_ELEMENT, DEV_HC_FIELD_QWORD_LUTMASK, 0x28A, &ids,
                                         true),
              1);
    EXPECT_EQ(ids, (std::vector<int>{CELL_B_ID}));

    // The LUT-mask index answers for the LUT mask only.
    ids.clear();
    body->get_matching_records(DEV_HC_RECORD_LOGIC_ELEMENT, DEV_HC_FIELD_QWORD_LUTMASK, 0x28Aull, &ids,
                               false);
    EXPECT_THAT(ids, testing::UnorderedElementsAre(CHLE_ID, CELL_B_ID));

    ids.clear();
    // DEV_HC_FIELD_MAX sets no condition. The fixture's four logic slots, one of them a hole, and
    // its two RAM blocks make 6.
    EXPECT_EQ(body->get_matching_records(DEV_HC_RECORD_MAX, DEV_HC_FIELD_MAX, 0, &ids, false), 6)
        << "every slot of every library, holes included";
    EXPECT_THAT(ids, testing::Contains(HOLE_ID));
    ids = {CHLE_ID};
    // With no field to compare, refining counts nothing and leaves the list as it was.
    EXPECT_EQ(body->get_matching_records(DEV_HC_RECORD_MAX, DEV_HC_FIELD_MAX, 0, &ids, true), 0);
    EXPECT_EQ(ids, (std::vector<int>{CHLE_ID}));

    ids.clear();
    // The text is wrapped in std::string because a bare literal is a pointer, which C++ converts
    // to bool more readily than to a string.
    EXPECT_EQ(body->get_matching_records(DEV_HC_RECORD_RAM_BLOCK, DEV_HC_FIELD_STRING_NAME,
                                         std::string("ram_512x8"), &ids, false),
              1);
    EXPECT_EQ(ids, (std::vector<int>{RAM_B_ID}));
    ids.clear();
    EXPECT_EQ(body->get_matching_records(DEV_HC_RECORD_RAM_BLOCK, DEV_HC_FIELD_BOOL_IS_REGISTERED, true, &ids,
                                         false),
              1);
    EXPECT_EQ(ids, (std::vector<int>{RAM_A_ID}));

    std::vector<int> equivalent;
    EXPECT_TRUE(body->get_logically_equivalent_cell_ids(RAM_A_ID, &equivalent));
    EXPECT_EQ(equivalent, (std::vector<int>{RAM_A_ID})) << "RAM blocks agree on width and depth";
}

TEST(HardCellSearch, AChangeOfTheCellsReachesTheLutMaskIndex) {
    auto const body = read_fixture_registry();
    std::vector<int> ids;
    // The index is built at the first LUT-mask search, so this search has to come before the
    // change; otherwise the later ones would build it from the new cells and could not show a
    // stale entry.
    body->get_matching_records(DEV_HC_RECORD_LOGIC_ELEMENT, DEV_HC_FIELD_QWORD_LUTMASK, 0x28Aull, &ids,
                               false);
    ASSERT_EQ(ids.size(), 2u);

    write_file(
        "change.lib",
        "type LOGIC_ELEMENT\nSTRING_VERSION = 2.1\nmodule CELL_B\nSTRING_NAME = CELL_B\nINT_INPUT_COUNT = 0\n"
        "INT_LUT_COUNT = 1\nQWORD_LUTMASK = 1\nend_module\nend_type\n");
    // CELL_B moves from mask 28A to mask 1 in its own slot, so its entry under the old mask must
    // vanish from the index.
    body->read_library_file(FIO_PATH("change.lib"));
    ids.clear();
    body->get_matching_records(DEV_HC_RECORD_LOGIC_ELEMENT, DEV_HC_FIELD_QWORD_LUTMASK, 0x28Aull, &ids,
                               false);
    EXPECT_EQ(ids, (std::vector<int>{CHLE_ID}));

    // Deleting takes a different way into the library than reading a file, and it too must reach
    // the index: CHLE was the last cell under 28A.
    body->get_library(3)->delete_cell(CHLE_ID);
    ids.clear();
    body->get_matching_records(DEV_HC_RECORD_LOGIC_ELEMENT, DEV_HC_FIELD_QWORD_LUTMASK, 0x28Aull, &ids,
                               false);
    EXPECT_TRUE(ids.empty());
}

TEST(HardCellSearch, TheLutMaskIndexAnswersForTheLutMaskOnly) {
    // Two cells whose two 64-bit fields hold each other's values: A (id 0x105) has the initial mask 9 and
    // the LUT mask 5, B (id 0x205) the initial mask 5 and the LUT mask 9. Slot 0 is a hole.
    write_file("wide.lib", "type LOGIC_ELEMENT\nSTRING_VERSION = 1\n"
                           "module A\nINT_ID = 261\nSTRING_NAME = A\nQWORD_INIT_MASK = 9\nQWORD_LUTMASK = 5\n"
                           "end_module\nmodule B\nINT_ID = 517\nSTRING_NAME = B\nQWORD_INIT_MASK = 5\n"
                           "QWORD_LUTMASK = 9\nend_module\nend_type\n");
    write_file("wide.hci", "INT_FAMILY_ENUM = TEASEL\nSTRING_VERSION = 1\nrecord_5 LOGIC_ELEMENT\n"
                           "STRING_VERSION = 1\n"
                           "INT_VEC_VALID_FIELDS = { INT_ID STRING_NAME QWORD_INIT_MASK QWORD_LUTMASK }\n"
                           "end_record\ninclude \"wide.lib\"\n");
    DEV_HC_INFO_BODY registry;
    registry.read_hc_info_file(FIO_PATH("wide.hci"));
    // The same ids as INT_ID in the file: (1 << 8) | 5 = 261 and (2 << 8) | 5 = 517. A given
    // INT_ID chooses the slot, which is how slot 0 stays empty.
    int const a = (1 << 8) | 5, b = (2 << 8) | 5;

    std::vector<int> ids;
    EXPECT_EQ(registry.get_matching_records(DEV_HC_RECORD_LOGIC_ELEMENT, DEV_HC_FIELD_QWORD_LUTMASK, 9ull,
                                            &ids, false),
              1);
    EXPECT_EQ(ids, (std::vector<int>{b}));
    ids.clear();
    EXPECT_EQ(registry.get_matching_records(DEV_HC_RECORD_LOGIC_ELEMENT, DEV_HC_FIELD_QWORD_INIT_MASK, 9ull,
                                            &ids, false),
              1);
    EXPECT_EQ(ids, (std::vector<int>{a})) << "the initial mask is scanned, not looked up by LUT mask";
    ids.clear();
    EXPECT_EQ(registry.get_matching_records(DEV_HC_RECORD_LOGIC_ELEMENT, DEV_HC_FIELD_QWORD_INIT_MASK, 5,
                                            &ids, false),
              1)
        << "an int on a 64-bit field is widened";
    EXPECT_EQ(ids, (std::vector<int>{b}));
    ids = {a, b};
    EXPECT_EQ(
        registry.get_matching_records(DEV_HC_RECORD_LOGIC_ELEMENT, DEV_HC_FIELD_QWORD_LUTMASK, 5, &ids, true),
        1);
    EXPECT_EQ(ids, (std::vector<int>{a})) << "and refines";
}

/// Reads into `registry` five logic cells of four LUT masks: 5 for two cells, 1, 62 and 123 for one each,
/// from the files `name`.lib and `name`.hci.
void read_cells_of_four_masks(DEV_HC_INFO_BODY& registry, std::string const& name) {
    // Two cells share mask 5, so the registry has five records but only four index keys, and the
    // tests can tell which of the two a figure counts.
    std::vector<CELL> const cells = {
        {"ONE", 1, 1, 1},
        {"SIXTY_TWO", 1, 1, 62},
        {"FIVE", 1, 1, 5},
        {"OTHER_FIVE", 2, 1, 5},
        {"HUNDRED_TWENTY_THREE", 1, 1, 123},
    };
    write_file(name + ".lib", block_text(cells));
    write_file(name + ".hci", registry_text() + "include \"" + name + ".lib\"\n");
    registry.read_hc_info_file(FIO_PATH(name + ".hci"));
}

TEST(HardCellSearch, TheLutMaskIndexLogsHowItsChainsFill) {
    // The index starts with 61 buckets and a small mask m lands in bucket 2m mod 61: masks 1, 62 and 123
    // share bucket 2, mask 5 (two cells) has bucket 10 to itself. Four keys in two chains of 3 and 1: the
    // average chain 4 / 2, 2 of 61 buckets used (3.28%), and a lookup walks (1+2+3 + 1) / 4 = 1.75 nodes.
    DEV_HC_INFO_BODY registry;
    read_cells_of_four_masks(registry, "chains");

    // The log is opened after reading and before the first LUT-mask search, the moment at which
    // the index is built and described.
    DEBUG_LOG log("DEV");
    std::vector<int> ids;
    registry.get_matching_records(DEV_HC_RECORD_LOGIC_ELEMENT, DEV_HC_FIELD_QWORD_LUTMASK, 5ull, &ids, false);
    EXPECT_EQ(ids.size(), 2u);
    // The two lines count differently: the first gives 4, one for each distinct mask, the second
    // gives 2, the chains that hold those masks.
    EXPECT_THAT(log.lines(),
                testing::IsSupersetOf({"Created Lutmask hash with 4 (8%) used buckets for 5 records.",
                                       "hash m_ids_by_lutmask: max_length 3 (avg 2.00), used_buckets 2 "
                                       "(3.28%), avg_lookup_cost 1.75"}));
}

/// The room that a vector of ints keeps after `count` of them were added one at a time.
std::size_t room_after(std::size_t count) {
    // How a vector grows is left to the standard library, so its capacity is measured by growing
    // one the same way instead of being assumed.
    std::vector<int> grown;
    for (std::size_t added = 0; added < count; ++added)
        grown.push_back(0);
    return grown.capacity();
}

// The LUT-mask index is a table of 61 buckets with a node and an id list for each mask, the list grown id by
// id; the swap map holds a partner for every input port type. Both are booked to the device library while
// they live.
TEST(HardCellSearch, TheLutMaskIndexAndTheSwapMapAreBookedToTheLibrary) {
    auto const booked = [] { return MEM_MANAGER::current_memory("DEV"); };
    DEV_HC_INFO_BODY registry;
    read_cells_of_four_masks(registry, "booked");

    using LIST = DEV_HC_LIBRARY::LUTMASK_IDS;
    using NODE = VTL_HASH_NODE<std::uint64_t, std::unique_ptr<LIST>>;
    // The terms are the bucket array, the nodes, the list objects and the ids' storage. Masks 1,
    // 62 and 123 have one id each and mask 5 has two; where a vector grows to 1 and then 2, that
    // is 3 + 2 = 5 ints.
    std::size_t const index = 61 * sizeof(NODE*) + 4 * sizeof(NODE) + 4 * sizeof(LIST) +
                              (3 * room_after(1) + room_after(2)) * sizeof(int);
    std::vector<int> ids;
    // Taken after the cells are read, so the difference holds the index alone.
    std::uint64_t const before = booked();
    registry.get_matching_records(DEV_HC_RECORD_LOGIC_ELEMENT, DEV_HC_FIELD_QWORD_LUTMASK, 5ull, &ids, false);
    ASSERT_EQ(ids.size(), 2u);
    EXPECT_EQ(booked() - before, index);

    std::uint64_t const without_map = booked();
    {
        DEV_HC_LIB_DATA data;
        // A single swapped pair is enough, because the map is allocated whole: its size depends on
        // the number of port types, not on the number of pairs.
        ASSERT_TRUE(data.set_iport_map_from_string("{{IPORT_DATAA IPORT_DATAB}}"));
        EXPECT_EQ(booked() - without_map,
                  sizeof(DEV_HC_IPORT_MAP_SLOT::MAP) + DEV_HC_NO_INPUT_PORT_TYPE * sizeof(int));
    }
    EXPECT_EQ(booked(), without_map) << "given back with the store";
}

TEST(HardCellSearch, ALibraryFindsItsCellsByNameInAnyCaseEvenAfterADeletionOrAnUnload) {
    auto const body = read_fixture_registry();
    DEV_HC_LIBRARY* const library = body->get_library(3);
    EXPECT_EQ(library->find_hc_id("cell_c"), CELL_C_ID);
    EXPECT_EQ(library->find_hc_id("Cell_B"), CELL_B_ID);
    EXPECT_EQ(library->find_hc_id("RAM_512X8"), -1) << "a cell of another library";
    EXPECT_EQ(library->find_hc_id("CELL_D"), -1);

    // Deletion empties the slot but not the name index, so the name still leads to the old id
    // until the library is loaded again.
    library->delete_cell(CELL_C_ID);
    EXPECT_EQ(library->find_hc_id("CELL_C"), CELL_C_ID) << "the name index keeps a deleted cell";

    // Unloaded, the library reads its own archive again when asked for a name.
    FIO_PATH archive("teasel_cells.ddb");
    ASSERT_TRUE(library->write_library_to_pdb(&archive, 1));
    // The path must be set before the next lookup: with its cells unloaded, the library reads the
    // file named here. The archive has another name than the default one, so it would not be found
    // otherwise.
    library->m_library_path = archive.fullpath();
    library->unload_data();
    ASSERT_EQ(library->m_records, nullptr);
    EXPECT_EQ(library->find_hc_id("chle_4_1_028a_d2_0"), CHLE_ID);
    EXPECT_NE(library->m_records, nullptr);
    EXPECT_EQ(library->find_hc_id("CELL_C"), -1) << "the archive was written after the deletion";
}

TEST(HardCellSearch, BoolAndTextFieldsAreSearchedAndRefinedLikeNumbers) {
    auto const body = read_fixture_registry();
    std::vector<int> ids;
    EXPECT_EQ(body->get_matching_records(DEV_HC_RECORD_RAM_BLOCK, DEV_HC_FIELD_BOOL_IS_REGISTERED, true, &ids,
                                         false),
              1);
    EXPECT_EQ(ids, (std::vector<int>{RAM_A_ID}));
    // Refined: ids of other libraries stay uncounted, this library's stay only when they match.
    ids = {CHLE_ID, RAM_A_ID, RAM_B_ID};
    // RAM_A is registered and drops out, RAM_B matches and is counted, and CHLE stays uncounted
    // because its library is not searched.
    EXPECT_EQ(body->get_matching_records(DEV_HC_RECORD_RAM_BLOCK, DEV_HC_FIELD_BOOL_IS_REGISTERED, false,
                                         &ids, true),
              1);
    EXPECT_EQ(ids, (std::vector<int>{CHLE_ID, RAM_B_ID}));

    ids.clear();
    std::string const name = "cell_c";
    EXPECT_EQ(
        body->get_matching_records(DEV_HC_RECORD_LOGIC_ELEMENT, DEV_HC_FIELD_STRING_NAME, name, &ids, false),
        1)
        << "names compare without regard to case";
    EXPECT_EQ(ids, (std::vector<int>{CELL_C_ID}));
    ids = {RAM_A_ID, CHLE_ID, CELL_C_ID};
    EXPECT_EQ(body->get_matching_records(DEV_HC_RECORD_LOGIC_ELEMENT, DEV_HC_FIELD_STRING_NAME,
                                         std::string("CHLE_4_1_028A_D2_0"), &ids, true),
              1);
    EXPECT_EQ(ids, (std::vector<int>{RAM_A_ID, CHLE_ID}));
    EXPECT_EQ(
        body->get_matching_records(DEV_HC_RECORD_LOGIC_ELEMENT, DEV_HC_FIELD_STRING_NAME, true, &ids, false),
        0)
        << "a text field is not searched for a bool";

    // The library's own lookups by universal id.
    DEV_HC_LIBRARY* const library = body->get_library(3);
    std::string found;
    ASSERT_TRUE(library->get_name(CELL_C_ID, &found));
    EXPECT_EQ(found, "CELL_C");
    EXPECT_FALSE(library->get_name(HOLE_ID, &found)) << "a hole";
    // The value stays with the library and is not deleted here, unlike one made by create_value().
    // Null means that the cell carries no such field.
    DEV_SMART_VALUE const* const count = library->get_value(CELL_C_ID, DEV_HC_FIELD_INT_LUT_COUNT);
    ASSERT_NE(count, nullptr);
    int luts = 0;
    ASSERT_TRUE(count->get_int(&luts));
    EXPECT_EQ(luts, 2);
    EXPECT_EQ(library->get_value(CELL_C_ID, DEV_HC_FIELD_INT_RAM_DEPTH), nullptr) << "not carried";
}

TEST(HardCellSearch, ANameOfTwoLibrariesLeadsToTheLowerSlot) {
    // The logic elements sit in slot 9, the RAM blocks in slot 2; both have a cell TWIN at record 0, so its
    // ids are 9 and 2.
    write_file("twins.lib", "type LOGIC_ELEMENT\nSTRING_VERSION = 1\nmodule TWIN\nend_module\nend_type\n"
                            "type RAM_BLOCK\nSTRING_VERSION = 1\nmodule TWIN\nend_module\nmodule ONLY_RAM\n"
                            "end_module\nend_type\n");
    // Slot 9 is declared first and its cells also come first in the library file, so the answer 2
    // can only come from the lower slot number, not from the order of reading.
    write_file("twins.hci", "INT_FAMILY_ENUM = TEASEL\nSTRING_VERSION = 1\n"
                            "record_9 LOGIC_ELEMENT\nSTRING_VERSION = 1\n"
                            "INT_VEC_VALID_FIELDS = { INT_ID STRING_NAME }\nend_record\n"
                            "record_2 RAM_BLOCK\nSTRING_VERSION = 1\n"
                            "INT_VEC_VALID_FIELDS = { INT_ID STRING_NAME }\nend_record\n"
                            "include \"twins.lib\"\n");
    DEV_HC_INFO_BODY registry;
    registry.read_hc_info_file(FIO_PATH("twins.hci"));
    EXPECT_EQ(registry.get_hc_id("TWIN"), 2);
    EXPECT_EQ(registry.get_hc_id("twin"), 2) << "letter case is ignored";
    // ONLY_RAM is the second cell of its block and so has slot 1, which gives (1 << 8) | 2 = 258.
    EXPECT_EQ(registry.get_hc_id("ONLY_RAM"), (1 << 8) | 2);
    EXPECT_EQ(registry.get_hc_id("NOBODY"), -1);
}

TEST(HardCellArchive, WrittenArchivesLoadIntoAFreshRegistryOneLibraryAtATime) {
    gen_set_device_db_fullpath(std::filesystem::current_path().string());
    // The folder must exist before the writes below, which get null paths and so use the default
    // places under the database root.
    std::filesystem::create_directories("teasel");
    {
        auto const body = read_fixture_registry();
        ASSERT_TRUE(body->write_hc_info_to_pdb(nullptr, 1));
        ASSERT_TRUE(body->write_lib_data_to_pdb(DEV_FAMILY_TEASEL, DEV_HC_RECORD_MAX, nullptr, 1));
    }
    EXPECT_TRUE(std::filesystem::exists("teasel/ddb_teasel_hci.ddb"));
    EXPECT_TRUE(std::filesystem::exists("teasel/ddb_teasel_ram_block_lib.ddb"));

    FIO_PATH registry_path;
    DEV_HC_INFO_BODY::get_hc_info_path(DEV_FAMILY_TEASEL, &registry_path);
    // The first registry is gone by now, so every answer below has to come from the archives. The
    // handle takes over the loaded body.
    DEV_HC_INFO const info(DEV_HC_INFO_BODY::load_hc_info_from_pdb(registry_path));
    DEV_HC_INFO_BODY const& registry = *info.get_body();
    EXPECT_TRUE(registry.is_initialized());
    EXPECT_STREQ(registry.get_pnr_version(), "3");
    EXPECT_EQ(registry.get_library(3)->m_records, nullptr) << "no cells travel with the registry";
    EXPECT_THAT(*registry.get_output_ports("C12", true), testing::ElementsAre("cout"));

    // Both queries go to library 3, so library 7 must still be unloaded afterwards. Their results
    // are not tested here: a failed query would leave the empty name or the zero mask and fail the
    // comparison.
    auto const answers = [&] {
        std::string name;
        unsigned long long mask = 0;
        registry.get_cell_name(CELL_B_ID, &name);
        registry.get_record_value(CHLE_ID, DEV_HC_FIELD_QWORD_LUTMASK, &mask);
        return std::pair(name, mask);
    };
    auto const first = answers();
    EXPECT_EQ(first, std::pair(std::string("CELL_B"), 0x28Aull));
    EXPECT_NE(registry.get_library(3)->m_records, nullptr);
    EXPECT_EQ(registry.get_library(7)->m_records, nullptr) << "a query loads only its own library";

    info.get_body()->unload_library_data(DEV_HC_RECORD_MAX);
    EXPECT_EQ(answers(), first);
    EXPECT_EQ(registry.get_hc_id("RAM_512X8"), RAM_B_ID);
    // Starts as true, so the false expected below must have been written by the call.
    bool registered = true;
    EXPECT_TRUE(registry.get_record_value(RAM_B_ID, DEV_HC_FIELD_BOOL_IS_REGISTERED, &registered));
    EXPECT_FALSE(registered) << "a bool comes back as a bool";

    std::filesystem::remove("teasel/ddb_teasel_ram_block_lib.ddb");
    // Removing the file is not enough, since loaded cells would go on answering from memory;
    // unloading forces the read that fails.
    info.get_body()->unload_library_data(DEV_HC_RECORD_RAM_BLOCK);
    DEBUG_LOG log("DEV");
    std::string name;
    EXPECT_FALSE(registry.get_cell_name(RAM_A_ID, &name)) << "a deleted archive fails softly";
    EXPECT_THAT(log.lines(), testing::Contains("RAM_BLOCK library not available. No data."));
    EXPECT_EQ(registry.get_hc_id("RAM_256X8"), -1);
    EXPECT_EQ(answers(), first) << "the other library answers on";

    EXPECT_EQ(DEV_HC_INFO_BODY::load_hc_info_from_pdb(FIO_PATH("teasel/missing.DDB")), nullptr);
}

TEST(HardCellArchive, WritesAndLoadsEveryLibraryUnderOneGivenPath) {
    namespace fs = std::filesystem;
    auto const body = read_fixture_registry();
    fs::create_directories("Kept");
    // Slot 3 holds the logic elements, slot 7 the RAM blocks: their files follow the lower-cased base name.
    FIO_PATH written("Kept/Teasel_Cells.ddb");
    ASSERT_TRUE(body->write_lib_data_to_pdb(DEV_FAMILY_TEASEL, DEV_HC_RECORD_MAX, &written, 1));
    EXPECT_TRUE(fs::exists("Kept/teasel_cells_logic_element_lib.ddb"));
    EXPECT_TRUE(fs::exists("Kept/teasel_cells_ram_block_lib.ddb"));
    EXPECT_EQ(written.basename(), "teasel_cells_ram_block_lib") << "the path names the last library";

    body->unload_library_data(DEV_HC_RECORD_MAX);
    // A new path object is needed for each call over all libraries, because the call rewrites the
    // path it is given: `written` now names the RAM block file.
    FIO_PATH read("Kept/Teasel_Cells.ddb");
    ASSERT_TRUE(body->load_lib_data_from_pdb(DEV_HC_RECORD_MAX, &read));
    EXPECT_EQ(body->get_hc_id("CELL_C"), CELL_C_ID);
    EXPECT_EQ(body->get_hc_id("RAM_512X8"), RAM_B_ID);

    // Without the first library's archive the loading stops there: the RAM blocks stay unloaded.
    fs::remove("Kept/teasel_cells_logic_element_lib.ddb");
    // The cells were loaded a moment ago and have to be dropped, or their presence would hide that
    // loading stopped early.
    body->unload_library_data(DEV_HC_RECORD_MAX);
    FIO_PATH stopped("Kept/Teasel_Cells.ddb");
    EXPECT_FALSE(body->load_lib_data_from_pdb(DEV_HC_RECORD_MAX, &stopped));
    // After a failure the path names the file at which loading stopped, here that of slot 3, which
    // comes before slot 7.
    EXPECT_EQ(stopped.basename(), "teasel_cells_logic_element_lib");
    EXPECT_EQ(body->get_library(7)->m_records, nullptr);

    DEBUG_LOG log("DEV");
    FIO_PATH one("Kept/teasel_cells_ram_block_lib.ddb");
    EXPECT_TRUE(body->load_lib_data_from_pdb(DEV_HC_RECORD_RAM_BLOCK, &one))
        << "one record type, path as given";
    EXPECT_NE(body->get_library(7)->m_records, nullptr);
    // The fixture has no DSP_CELL library, so there is no slot to load into. The call logs this
    // with library number -1 and returns false; it does not end the run.
    EXPECT_FALSE(body->load_lib_data_from_pdb(DEV_HC_RECORD_DSP_CELL, &one));
    EXPECT_FALSE(body->write_lib_data_to_pdb(DEV_FAMILY_TEASEL, DEV_HC_RECORD_INVALID, &one, 1));
    EXPECT_THAT(log.lines(),
                testing::IsSupersetOf({"Failed accessing HC library of type DSP_CELL (lib ID -1)",
                                       "Failed accessing HC library of type <ILLEGAL> (lib ID -1)"}));
}

TEST(HardCellArchive, AReloadLeadsNamesToTheNewCells) {
    auto const body = read_fixture_registry();
    DEV_HC_LIBRARY* const library = body->get_library(3);
    FIO_PATH const before("before.ddb");
    ASSERT_TRUE(library->write_library_to_pdb(&before, 1));

    // The same library with other cells in the slots.
    write_file("other.lib",
               "type LOGIC_ELEMENT\nSTRING_VERSION = 2.1\nmodule CELL_B\nINT_ID = 3\n"
               "STRING_NAME = CELL_B\nINT_INPUT_COUNT = 0\nINT_LUT_COUNT = 1\nQWORD_LUTMASK = 7\n"
               "end_module\nend_type\n");
    // Keeps the fixture's registry text up to its include line and puts the new cell file in its
    // place, so both registries declare the same libraries and only the cells differ.
    write_file("registry.hci",
               s_registry_text.substr(0, s_registry_text.find("include")) + "include \"other.lib\"\n");
    DEV_HC_INFO_BODY other;
    other.read_hc_info_file(FIO_PATH("registry.hci"));
    FIO_PATH const after("after.DDB");
    ASSERT_TRUE(other.get_library(3)->write_library_to_pdb(&after, 1));

    std::vector<int> ids;
    // Builds the LUT-mask index from the old cells; the load that follows must discard it along
    // with the names.
    body->get_matching_records(DEV_HC_RECORD_LOGIC_ELEMENT, DEV_HC_FIELD_QWORD_LUTMASK, 0x28Aull, &ids,
                               false);
    ASSERT_TRUE(library->load_library_from_pdb(&after));
    // INT_ID = 3 is slot 0 of library 3, the slot that CHLE has in the fixture, so after the load
    // CELL_B answers with CHLE's id.
    EXPECT_EQ(body->get_hc_id("CELL_B"), CHLE_ID);
    EXPECT_EQ(body->get_hc_id("CELL_C"), -1) << "names of the old cells are gone";
    ids.clear();
    body->get_matching_records(DEV_HC_RECORD_LOGIC_ELEMENT, DEV_HC_FIELD_QWORD_LUTMASK, 7ull, &ids, false);
    EXPECT_EQ(ids, (std::vector<int>{CHLE_ID}));
    // Loading over a library that already has cells works in the other direction too, and brings
    // back the names that the first load removed.
    EXPECT_TRUE(library->load_library_from_pdb(&before));
    EXPECT_EQ(body->get_hc_id("CELL_C"), CELL_C_ID);

    DEV_HC_LIBRARY empty(DEV_HC_RECORD_DSP_CELL, 9);
    FIO_PATH const nothing("nothing.ddb");
    EXPECT_TRUE(empty.write_library_to_pdb(&nothing, 1)) << "a library without cells writes a null root";
    // The file is there and opens, but its null root holds no cells, so loading reports false.
    EXPECT_FALSE(empty.load_library_from_pdb(&nothing));
}

/// The lines of the log that begin with "Spent".
std::vector<std::string> timing_lines(DEBUG_LOG const& log) {
    // Keeps the logged order, which the callers compare, and lets them ignore whatever else was
    // logged.
    std::vector<std::string> lines;
    for (std::string const& line : log.lines())
        if (line.starts_with("Spent"))
            lines.push_back(line);
    return lines;
}

TEST(HardCellArchive, EachWriteAndLoadLogsItsOneTimingLine) {
    using testing::MatchesRegex;
    auto const body = read_fixture_registry();
    DEV_HC_LIBRARY* const library = body->get_library(3);
    // The library's lines repeat the path as given, capitals included, while the registry's writer
    // changes the extension to lower case before it logs.
    FIO_PATH const cells("cells.DDB");
    FIO_PATH const registry("registry.ddb");
    DEBUG_LOG log("DEV");
    ASSERT_TRUE(library->write_library_to_pdb(&cells, 1));
    ASSERT_TRUE(library->load_library_from_pdb(&cells));
    ASSERT_TRUE(body->write_hc_info_to_pdb(&registry, 1));
    std::unique_ptr<DEV_HC_INFO_BODY> const read(DEV_HC_INFO_BODY::load_hc_info_from_pdb(registry));
    ASSERT_NE(read, nullptr);
    // The logic elements fill slots 0 to 3, a hole among them; the registry names its archive in full.
    EXPECT_THAT(timing_lines(log),
                testing::ElementsAre(
                    MatchesRegex("Spent [0-9]+ seconds writing 4 records of HC LOGIC_ELEMENT library to PDB: "
                                 "(.*/)?cells\\.DDB"),
                    MatchesRegex("Spent [0-9]+ seconds reading 4 records of LOGIC_ELEMENT library data from "
                                 "PDB: (.*/)?cells\\.DDB"),
                    MatchesRegex("Spent [0-9]+ seconds writing HC_INFO to PDB: (.*/)?registry\\.ddb"),
                    MatchesRegex("Spent [0-9]+ seconds reading HC_INFO from PDB: (.*/)?registry\\.ddb")));
}

TEST(HardCellArchive, AFailedWriteOrLoadLogsItsFailureAlone) {
    using testing::ElementsAre;
    std::filesystem::create_directory("taken.ddb"); // a folder where the archive should go
    // A folder in the file's place makes both writers return false. A path through a folder that
    // does not exist ends the run instead, as the death test at the end of this group shows.
    FIO_PATH const taken("taken.ddb");
    DEV_HC_LIBRARY const empty(DEV_HC_RECORD_DSP_CELL, 9);
    DEV_HC_INFO_BODY const registry;
    DEBUG_LOG log("DEV");
    // What the failed writes print to stderr is captured and dropped; only the log is compared.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(empty.write_library_to_pdb(&taken, 1));
    EXPECT_FALSE(registry.write_hc_info_to_pdb(&taken, 1));
    testing::internal::GetCapturedStderr();
    // take() hands over the lines and clears the log, so the checks after it see only what is
    // logged from here on.
    EXPECT_THAT(log.take(), ElementsAre("Error: Failed writing DSP_CELL library data to PDB file taken.ddb",
                                        "Error: Failed writing HC_INFO to PDB file taken.ddb"))
        << "a library that was not written is not said to hold no data";

    // An archive whose root is null holds no registry either.
    FIO_PATH const nothing("nothing.ddb");
    ASSERT_TRUE(empty.write_library_to_pdb(&nothing, 1));
    // timing_lines() only reads the log, so the warning checked next is still there. The take()
    // after it clears both lines, which leaves the load's failure as the only one.
    EXPECT_THAT(timing_lines(log),
                ElementsAre(testing::MatchesRegex(
                    "Spent [0-9]+ seconds writing 0 records of HC DSP_CELL library to PDB: .*")));
    EXPECT_EQ(log.take().front(), "WARNING: The DSP_CELL library contains no data!");
    EXPECT_EQ(DEV_HC_INFO_BODY::load_hc_info_from_pdb(nothing), nullptr);
    EXPECT_THAT(log.lines(), ElementsAre(testing::StartsWith("Failed to load hc_info from ")));
}

// "ddb" in capitals names the same archive: the persistence library stores it under the path without its
// extension, with ".ddb" added in lower case, and that file is the one that loads.
TEST(HardCellArchive, ARegistryNamedWithDdbInCapitalsLoadsFromTheFileWritten) {
    auto const body = read_fixture_registry();
    FIO_PATH const registry("Registry.DDB");
    ASSERT_TRUE(body->write_hc_info_to_pdb(&registry, 1));
    ASSERT_TRUE(std::filesystem::exists("Registry.ddb"));
    // This holds only on a file system that tells upper from lower case; elsewhere both names
    // would lead to the same file.
    ASSERT_FALSE(std::filesystem::exists("Registry.DDB"));
    std::unique_ptr<DEV_HC_INFO_BODY> const read(DEV_HC_INFO_BODY::load_hc_info_from_pdb(registry));
    ASSERT_NE(read, nullptr);
    EXPECT_STREQ(read->get_pnr_version(), "3");
    EXPECT_THAT(*read->get_output_ports("C12", true), testing::ElementsAre("cout"));
}

// The registry's writer puts "ddb" back on the path before it speaks of it, so both of its lines name the
// file as it lies on disk.
TEST(HardCellArchive, TheRegistryWriterNamesItsArchiveWithTheExtensionInLowerCase) {
    auto const body = read_fixture_registry();
    std::filesystem::create_directory("Taken.ddb"); // a folder where the archive should go
    DEBUG_LOG log("DEV");
    // The path is const, so the writer corrects the extension on a copy and the change shows in
    // its log lines, not here.
    FIO_PATH const written("Logged.DDB");
    ASSERT_TRUE(body->write_hc_info_to_pdb(&written, 1));
    testing::internal::CaptureStderr();
    FIO_PATH const taken("Taken.DDB");
    EXPECT_FALSE(body->write_hc_info_to_pdb(&taken, 1));
    testing::internal::GetCapturedStderr();
    EXPECT_THAT(log.lines(),
                testing::ElementsAre(
                    testing::MatchesRegex("Spent [0-9]+ seconds writing HC_INFO to PDB: (.*/)?Logged\\.ddb"),
                    "Error: Failed writing HC_INFO to PDB file Taken.ddb"));
}

TEST(HardCellArchiveDeathTest, RefusesWrongPaths) {
    EXPECT_FATAL(
        {
            DEV_HC_LIBRARY library(DEV_HC_RECORD_DSP_CELL, 9);
            library.load_library_from_pdb(nullptr);
        },
        "Library path has not been initialized before loading");
    EXPECT_FATAL(DEV_HC_INFO_BODY::load_hc_info_from_pdb(FIO_PATH("registry.txt")),
                 "registry.txt must have ddb extension");
    // The upper bound is exclusive: DEV_FAMILY_GENERIC itself has no registry path.
    EXPECT_FATAL(
        {
            FIO_PATH path;
            DEV_HC_INFO_BODY::get_hc_info_path(DEV_FAMILY_GENERIC, &path);
        },
        "family > DEV_FAMILY_INVALID && family < DEV_FAMILY_GENERIC");
    // Level 0 is refused, but only once the archive is open: a folder that does not exist fails first.
    struct WRITE_AT_LEVEL_0 {
        char const* path;
        char const* failure;
    };
    // Both cases pass level 0, and the path alone decides which check fails: the first file opens
    // and reaches the level check, the second never opens.
    for (WRITE_AT_LEVEL_0 const write : {WRITE_AT_LEVEL_0{"x.ddb", "compression_level != 0"},
                                         WRITE_AT_LEVEL_0{"no/such/folder/x.ddb", "archive.is_open()"}}) {
        SCOPED_TRACE(write.path);
        EXPECT_FATAL(
            {
                DEV_HC_INFO_BODY body;
                FIO_PATH path(write.path);
                body.write_hc_info_to_pdb(&path, 0);
            },
            write.failure);
        // The library's writer makes the same two checks in the same order, and a library without
        // cells is enough to meet them.
        EXPECT_FATAL(
            {
                DEV_HC_LIBRARY const library(DEV_HC_RECORD_DSP_CELL, 9);
                FIO_PATH const path(write.path);
                library.write_library_to_pdb(&path, 0);
            },
            write.failure);
    }
}

} // namespace

namespace {

/// A library of logic elements built in the test, with the fields that the substitutes and names use.
std::unique_ptr<DEV_HC_INFO_BODY> logic_elements(std::string const& modules) {
    // Slot 2 holds the logic elements that the caller describes, slot 9 two fixed clock cells. The
    // slot numbers are the low byte of the ids and the arguments for get_library().
    write_file("registry.hci",
               "INT_FAMILY_ENUM = TEASEL\nSTRING_VERSION = 1\nrecord_2 LOGIC_ELEMENT\n"
               "STRING_VERSION = 1\nINT_WYSIWYG_TYPE_ENUM = LOGIC_ATOM\nINT_VEC_VALID_FIELDS = "
               "{ INT_ID STRING_NAME INT_INPUT_COUNT INT_LUT_COUNT }\nend_record\n"
               "record_9 CLOCK_CELL\nSTRING_VERSION = 1\nINT_WYSIWYG_TYPE_ENUM = CLOCK_ATOM\n"
               "INT_VEC_VALID_FIELDS = { INT_ID STRING_NAME INT_SOURCE_RECORD BOOL_IS_HARDWIRED }\n"
               "end_record\ninclude \"cells.lib\"\n");
    // `modules` may be empty, which leaves a block without cells. The clock cells give the source
    // record once by name and once by number, and the flag as VCC and as gnd, so both spellings
    // are read from a file.
    write_file("cells.lib",
               "type LOGIC_ELEMENT\nSTRING_VERSION = 1\n" + modules + "end_type\n" +
                   "type CLOCK_CELL\nSTRING_VERSION = 1\nmodule CLK_A\nINT_SOURCE_RECORD = RAM_BLOCK\n"
                   "BOOL_IS_HARDWIRED = VCC\nend_module\nmodule CLK_B\nINT_SOURCE_RECORD = 4\n"
                   "BOOL_IS_HARDWIRED = gnd\nend_module\nend_type\n");
    auto body = std::make_unique<DEV_HC_INFO_BODY>();
    // Reading the registry pulls in cells.lib through its include line, so both files must be
    // written by now.
    body->read_hc_info_file(FIO_PATH("registry.hci"));
    return body;
}

// The counts and the ports are given separately and need not agree. No STRING_NAME is written: the
// name on the module line is enough for get_hc_id().
std::string module(std::string const& name, int inputs, int luts, std::vector<std::string> const& ports) {
    std::string text = "module " + name + "\nINT_INPUT_COUNT = " + std::to_string(inputs) +
                       "\nINT_LUT_COUNT = " + std::to_string(luts) + "\n";
    for (std::string const& port : ports)
        text += "input " + port + "\nend_input\n";
    return text + "end_module\n";
}

// The number of ports alone tells whose they are: CELL_X has four of its own, its substitute only
// clk. get_input_ports() hands the port objects to the caller, so the first one is deleted and the
// list cleared before it is used again.
TEST(HardCellLibrary, TheReducedPortSetTakesTheSubstitutesPorts) {
    // The setting is read once per process, at the first use.
    IN_FRESH_PROCESS({
        cfg_set_value("dev_tandem_use_reduced_port_set", "on");
        auto const body = logic_elements(module("CELL_X", 4, 3, {"dataa", "datab", "datac", "datad"}) +
                                         module("CHLE_4_3_003D_D2_0", 1, 1, {"clk"}) +
                                         module("CELL_Y", 2, 2, {"dataa", "datab"}));
        std::vector<DEV_HC_IPORT*> ports;
        ASSERT_TRUE(body->get_input_ports(body->get_hc_id("CELL_X"), &ports));
        ASSERT_EQ(ports.size(), 1u) << "CELL_X has 4 inputs and 3 LUTs, so CHLE_4_3_003D_D2_0 stands in";
        EXPECT_EQ(ports[0]->db_port_type(), DB_IPORT_CLK);
        delete ports[0];
        ports.clear();
        DEBUG_LOG log("DEV");
        ASSERT_TRUE(body->get_input_ports(body->get_hc_id("CELL_Y"), &ports));
        EXPECT_EQ(ports.size(), 2u) << "no substitute for 2 and 2: its own ports";
        EXPECT_THAT(
            log.lines(),
            testing::Contains("TANDEM FYI: no port subst defined for cell CELL_Y. Using real port data."));
        for (DEV_HC_IPORT* port : ports)
            delete port;
    });
}

TEST(HardCellLibrary, MakesValuesOfEachKindFromText) {
    auto const body = logic_elements("");
    // The library of slot 2 declares neither a LUT mask nor a source record, yet it makes values
    // for both: create_value() goes by the kind of field, not by the fields its cells carry.
    DEV_HC_LIBRARY const* const library = body->get_library(2);
    struct CASE {
        DEV_HC_FIELD_ENUM field;
        char const* text;
        char const* expected; // null: refused
    };
    // A source record may be given by name or number, but not below zero. A LUT mask is
    // hexadecimal and must fit 64 bits: 17 digits would need 68. Text is kept as it stands,
    // trailing blank included.
    CASE const cases[] = {
        {DEV_HC_FIELD_INT_SOURCE_RECORD, "RAM_BLOCK", "10"},
        {DEV_HC_FIELD_INT_SOURCE_RECORD, "12", "12"},
        {DEV_HC_FIELD_INT_SOURCE_RECORD, "-3", nullptr},
        {DEV_HC_FIELD_INT_SOURCE_RECORD, "none", "0"},
        {DEV_HC_FIELD_BOOL_IS_HARDWIRED, "VCC", "true"},
        {DEV_HC_FIELD_BOOL_IS_HARDWIRED, "maybe", nullptr},
        {DEV_HC_FIELD_QWORD_LUTMASK, "00ff", "FF"},
        {DEV_HC_FIELD_QWORD_LUTMASK, "12345678901234567", nullptr},
        {DEV_HC_FIELD_INT_AREA, "42", "42"},
        {DEV_HC_FIELD_STRING_NAME, "any text ", "any text "},
    };
    for (CASE const& c : cases) {
        SCOPED_TRACE(c.text);
        // The new value belongs to the caller, hence the unique_ptr; null says that the text does
        // not suit the field.
        std::unique_ptr<DEV_SMART_VALUE> const value(library->create_value(c.field, c.text));
        if (!c.expected) {
            EXPECT_EQ(value, nullptr);
            continue;
        }
        ASSERT_NE(value, nullptr);
        std::string text;
        ASSERT_TRUE(value->get_string(&text));
        EXPECT_EQ(text, c.expected);
    }

    int source = 0;
    ASSERT_TRUE(body->get_record_value(body->get_hc_id("CLK_A"), DEV_HC_FIELD_INT_SOURCE_RECORD, &source));
    EXPECT_EQ(source, DEV_HC_RECORD_RAM_BLOCK);
    // CLK_A and CLK_B differ in source record and flag, but neither field takes part in the
    // comparison.
    std::vector<int> equivalent;
    EXPECT_TRUE(body->get_logically_equivalent_cell_ids(body->get_hc_id("CLK_A"), &equivalent));
    EXPECT_THAT(equivalent, testing::ElementsAre(body->get_hc_id("CLK_A"), body->get_hc_id("CLK_B")))
        << "without a function, every cell of the record type";
}

TEST(HardCellLibrary, PadsLutMaskNamesToTheDigitsOfTheirInputs) {
    auto const body = logic_elements(module("A", 4, 1, {"dataa", "datab", "datac", "datad"}) +
                                     module("B", 6, 1, {"dataa", "datab", "datac", "datad", "clk", "data"}) +
                                     module("C", 0, 1, {}));
    DEV_HC_LIBRARY const* const library = body->get_library(2);
    struct CASE {
        // The cell's slot within the library, not its full id: 0, 1 and 2 are A, B and C in the
        // order written above.
        int lsid;
        char const* name;
        char const* padded;
    };
    // A cell of n inputs has a mask of 2^n bits, four to a digit. Four inputs make 16 bits or 4
    // digits, so 28A gains one zero; six make 64 bits or 16 digits, so AAFC gains twelve. With no
    // inputs a single digit is enough, and 7 stays.
    for (CASE const& c : {CASE{0, "28A", "028A"}, CASE{1, "AAFC", "000000000000AAFC"},
                          CASE{0, "1234", "1234"}, CASE{2, "7", "7"}}) {
        SCOPED_TRACE(c.name);
        // Padding changes the string in place, so each case works on its own copy.
        std::string name = c.name;
        library->pad_lutmask_name(c.lsid, &name);
        EXPECT_EQ(name, c.padded);
    }
}

} // namespace

namespace {

TEST(HardCellSample, TheInstalledRegistryAndLibrariesAnswerAsWorkedOut) {
    std::string folder;
    DEV_FAMILY_MANAGER().get_ddb_fullpath_of(DEV_FAMILY_TAMARACK, folder);
    DEV_HC_INFO const info(new DEV_HC_INFO_BODY);
    // The registry goes first, because it declares the libraries and fields into which the cell
    // file is then read. File names are appended directly, so the folder must end with its
    // separator.
    info.get_body()->read_hc_info_file(FIO_PATH(folder + "tamarack.hci"));
    info.get_body()->read_library_file(FIO_PATH(folder + "tamarack_cells.lib"));

    EXPECT_EQ(info.get_hc_id("CHLE_4_1_028A_D2_0"), 1);
    EXPECT_EQ(info.get_hc_id("LE_ADD4"), (2 << 8) | 1);
    // (3 << 8) | 1 = 769, the id that the port mapping below uses as a plain number.
    EXPECT_EQ(info.get_hc_id("LE_XOR2"), (3 << 8) | 1);
    EXPECT_EQ(info.get_hc_id("RAM_256X16"), 4);
    std::string name;
    EXPECT_FALSE(info.get_cell_name((1 << 8) | 1, &name)) << "slot 1 is a hole";

    std::vector<int> equivalent;
    ASSERT_TRUE(info.get_logically_equivalent_cell_ids(1, &equivalent));
    EXPECT_THAT(equivalent, testing::ElementsAre(1, (2 << 8) | 1))
        << "the two cells of mask 28A and four inputs";
    EXPECT_EQ(info.get_building_block_count((2 << 8) | 1), 2);
    // Asks which port takes the place of DATAB on LE_XOR2; the cell's swap map answers DATAA.
    EXPECT_EQ(info.get_mapped_input_port(769, DB_IPORT_DATAB), DB_IPORT_DATAA);

    std::vector<DEV_HC_IPORT*> inputs;
    ASSERT_TRUE(info.get_input_ports(1, &inputs));
    ASSERT_EQ(inputs.size(), 4u);
    EXPECT_EQ(inputs[1]->y_offset(&info), 2) << "9.84 / 4.92";
    // Offsets are whole pitches with the fraction cut off, not rounded, so a quotient just below 1
    // gives 0.
    EXPECT_EQ(inputs[2]->x_offset(&info), 0) << "3.28 as a float lies just below one pitch";
    for (DEV_HC_IPORT* port : inputs)
        delete port;
    std::vector<DEV_HC_IPORT*> bus;
    ASSERT_TRUE(info.get_input_ports((2 << 8) | 1, &bus));
    EXPECT_EQ(bus[3]->bus_index(), 3);
    EXPECT_TRUE(bus[3]->is_inverted());
    for (DEV_HC_IPORT* port : bus)
        delete port;

    bool flag = false;
    // Output ports are asked for by a type string and a port name, without a cell id. The flag
    // starts as false, so the true expected below comes from the call.
    ASSERT_TRUE(info.get_output_port_bool_data("C102", "regout", DEV_HC_PORT_BOOL_ALWAYS_CONNECTED, &flag));
    EXPECT_TRUE(flag);
    EXPECT_THAT(*info.get_input_ports("C101", true), testing::ElementsAre("clk"));
}

} // namespace
