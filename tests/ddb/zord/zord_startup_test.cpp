// What loading the delay library leaves in the persistence registry: each of its persisted classes, in the
// order of the library's class table, with the base it is registered under, its functions and its hash.
// The registry is asked by class name, and the table below is typed by hand.
#include "ddb/zord/model/zord_delay.h"
#include "host/core/pdb_archive.h"
#include "host/core/pdb_class_info.h"
#include "tests/support/files.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <new>
#include <optional>

namespace {

// One expected registration. The row's place in the table is part of the expectation too, because
// the test compares the indices of neighbouring rows.
struct REGISTERED_CLASS {
    char const* name;
    // A class registered under no other names itself here. The rows after ZORD_FDI_PATH still give
    // ZORD_FDI_CACHE_OBJECT, not ZORD_FDI_PATH.
    char const* base;
    /// Abstract classes have no functions to build, transfer or destroy an object.
    bool has_functions;
    /// The layout hash where the library's stored form fixes it as a constant.
    std::optional<std::uint32_t> hash;
};

constexpr char const* ELEMENT = "ZORD_FITTER_DELAY_ELEMENT";
constexpr char const* CACHE_OBJECT = "ZORD_FDI_CACHE_OBJECT";

// A row added, dropped or moved must match the same change in the library's class table. An empty
// hash means that the hash is not compared, not that it is zero.
REGISTERED_CLASS const s_class_table[] = {
    {"ZORD_DELAY", "ZORD_DELAY", true, 0xc1c19f10},
    {"ZORD_MULTI_DELAY", "ZORD_MULTI_DELAY", true, {}},
    {"ZORD_DELAY_ID_PAIR", "ZORD_DELAY_ID_PAIR", true, 0x4b2cdcab},
    {"ZORD_MULTI_DELAY_ID_PAIR", "ZORD_MULTI_DELAY_ID_PAIR", true, {}},
    {"ZORD_ELEM_PAIR", "ZORD_ELEM_PAIR", true, 0x811c9dc5},
    {"ZORD_FITTER_DELAY_INFO::SWITCH_PROPERTY", "ZORD_FITTER_DELAY_INFO::SWITCH_PROPERTY", true, {}},
    {"ZORD_FITTER_DELAY_INFO::NODE_RC_PROPERTIES", "ZORD_FITTER_DELAY_INFO::NODE_RC_PROPERTIES", true, {}},
    {ELEMENT, ELEMENT, false, {}},
    {"ZORD_FITTER_DELAY_ELEMENT_CONSTANT", ELEMENT, true, {}},
    {"ZORD_FITTER_DELAY_ELEMENT_ID", ELEMENT, true, {}},
    {"ZORD_FITTER_DELAY_ELEMENT_RC", ELEMENT, true, {}},
    {"ZORD_FITTER_DELAY_INFO_BODY", "ZORD_FITTER_DELAY_INFO_BODY", true, {}},
    {"wcid_details", "wcid_details", true, {}},
    {"periphery_re_type_info", "periphery_re_type_info", true, {}},
    {"connection_lookup", "connection_lookup", true, {}},
    {CACHE_OBJECT, CACHE_OBJECT, false, {}},
    {"ZORD_FDI_PREPARATION_DATA", CACHE_OBJECT, true, {}},
    {"ZORD_FDI_CONNECTIVITY_GRAPH", CACHE_OBJECT, true, {}},
    {"ZORD_FDI_RE_NODE_ALL_SAMPLING_DATA", CACHE_OBJECT, true, {}},
    {"ZORD_FDI_RE_NODE_RC_SAMPLING_DATA", CACHE_OBJECT, true, {}},
    {"ZORD_FDI_PERIPHERY_SAMPLING_DATA", CACHE_OBJECT, true, {}},
    {"ZORD_FDI_WIRECLASS_SAMPLING_DATA", CACHE_OBJECT, true, {}},
    {"ZORD_FDI_PATH", CACHE_OBJECT, false, {}},
    {"ZORD_FDI_PATH_RE_NODE_CONSTANT", CACHE_OBJECT, true, {}},
    {"ZORD_FDI_PATH_RE_NODE_RC", CACHE_OBJECT, true, {}},
    {"ZORD_FDI_PATH_RE_NODE_ALL", CACHE_OBJECT, true, {}},
    {"ZORD_FDI_PATH_CHARACTERISTIC_SWITCH", CACHE_OBJECT, true, {}},
    {"ZORD_FDI_PATH_PERIPHERY_SWITCH", CACHE_OBJECT, true, {}},
    {"ZORD_FDI_PATH_WIRECLASS_SWITCH", CACHE_OBJECT, true, {}},
    {"ZORD_FDI_PATH_LEIMDRIVEN_SWITCH", CACHE_OBJECT, true, {}},
    {"ZORD_FDI_PATH_LABINPUT_SWITCH", CACHE_OBJECT, true, {}},
    {"ZORD_FDI_PATH_LABOUTPUT_SWITCH", CACHE_OBJECT, true, {}},
    {"ZORD_FDI_CACHE", "ZORD_FDI_CACHE", true, {}},
};

TEST(Startup, LoadingRegistersEveryPersistedClassInTheTablesOrder) {
    // Null for the first row only, so the table may begin at any index; from there on each index
    // must be one above the last, with no other class in between.
    PDB_CLASS_INFO const* previous = nullptr;
    for (REGISTERED_CLASS const& row : s_class_table) {
        SCOPED_TRACE(row.name);
        PDB_CLASS_INFO const* const info = PDB_CLASS_INFO::find(row.name);
        // This must stop the test, since everything below reads through the pointer.
        ASSERT_NE(info, nullptr) << "not registered";
        if (previous) {
            EXPECT_EQ(info->m_index, previous->m_index + 1)
                << "registered out of order, after " << previous->m_name;
        }
        previous = info;
        EXPECT_EQ(info->m_base_name, row.base);
        EXPECT_EQ(info->m_module_tag, "ZORD_FDI");
        EXPECT_EQ(info->m_segment_info, PDB_SEGMENT_INFO::DEVICE);
        PDB_CLASS_INFO::THUNKS const& thunks = info->m_thunks;
        // The three functions are there together or missing together: a class with only some of
        // them fails in either kind of row.
        EXPECT_EQ(thunks.m_constructor != nullptr, row.has_functions);
        EXPECT_EQ(thunks.m_serializer != nullptr, row.has_functions);
        EXPECT_EQ(thunks.m_destructor != nullptr, row.has_functions);
        if (row.hash) {
            EXPECT_EQ(info->m_layout_hash, *row.hash);
        }
    }
}

// Goes through the registered functions alone, as code that knows only the class name would: one
// writes the pair, another builds it again from what was stored.
TEST(Startup, ARegisteredTypePairIsStoredAsItsTwoMembers) {
    TEMPORARY_FOLDER const folder;
    PDB_ARCHIVE const archive("pairs");
    PDB_CLASS_INFO const* const info = PDB_CLASS_INFO::find("ZORD_ELEM_PAIR");
    ASSERT_NE(info, nullptr);

    // Two different values, so that members stored or read in the wrong order would show.
    ZORD_ELEM_PAIR written(static_cast<DEV_ELEMENT_ENUM>(264), static_cast<DEV_ELEMENT_ENUM>(276));
    {
        // The inner scope ends the writer before a reader opens the same segment.
        PDB_SEGMENT_WRITER writer(archive, PDB_SEGMENT_INFO::DEVICE, "_pair", ".ddb");
        info->m_thunks.m_serializer(writer, &written);
        writer.commit(0, CLW_COMPRESSION_NONE);
    }

    // The two members and nothing else: the driving type, then the driven type.
    PDB_SEGMENT_READER reader(archive, PDB_SEGMENT_INFO::DEVICE, "_pair", ".ddb");
    ASSERT_TRUE(reader.load());
    std::int32_t members[2] = {0, 0};
    // Read as raw bytes, without the class's own functions, so that an error made alike in writing
    // and reading cannot cancel out. Two 4-byte integers make 8 bytes, after which the segment
    // must be at its end.
    reader.transfer_bytes(members, sizeof members);
    reader.expect_end();
    EXPECT_EQ(members[0], 264);
    EXPECT_EQ(members[1], 276);

    // The first reader has used up its data, so the second pass loads the segment afresh.
    PDB_SEGMENT_READER again(archive, PDB_SEGMENT_INFO::DEVICE, "_pair", ".ddb");
    ASSERT_TRUE(again.load());
    // Bare storage with the pair's size and alignment; no pair exists in it until the constructor
    // function has run.
    alignas(ZORD_ELEM_PAIR) unsigned char place[sizeof(ZORD_ELEM_PAIR)];
    info->m_thunks.m_constructor(again, place);
    // The array's address does not by itself count as a pointer to the object built inside it,
    // hence the launder.
    auto const* const read = std::launder(reinterpret_cast<ZORD_ELEM_PAIR const*>(place));
    EXPECT_EQ(read->first, 264);
    EXPECT_EQ(read->second, 276);
    again.expect_end();
    // The storage is a local array, so this may only end the pair's life and must not free its
    // memory.
    info->m_thunks.m_destructor(place);
}

} // namespace
