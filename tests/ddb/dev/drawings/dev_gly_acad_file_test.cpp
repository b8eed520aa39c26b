/*
 * Feeds small DXF texts to the reader and compares what stays in DEV_GLY_ACAD_FILE with values
 * worked out by hand. A text of code/value pairs is written to the working directory, read back,
 * and then looked up by block name and entity position. Points and block origins come back with y
 * negated, so (1.5, 2) in the file is expected as (1.5, -2). Failure takes three forms that the
 * tests keep apart: false for a file that does not open, DXF_FILE_ERROR for a text that cannot be
 * read through, and a fatal stop for a block that starts with an unlisted entity.
 */
#include "ddb/dev/drawings/dev_gly_acad_file.h"
#include "ddb/dev/drawings/dev_gly_debug_file.h"
#include "tests/ddb/dev/drawings/dxf_text.h"
#include "tests/support/fatal.h"
#include "tests/support/files.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>

namespace {

using ENTITY = DEV_GLY_ACAD_ENTITY;

// Compares as plain floats, so the -0.0f that negating a y of 0 gives still equals the 0 written
// in the expected lists.
struct POINT_SEEN {
    float x;
    float y;
    bool operator==(POINT_SEEN const&) const = default;
};

// Copies the points in reading order, so that one vector comparison checks their number, their
// order and their coordinates.
std::vector<POINT_SEEN> points_of(ENTITY const& entity) {
    std::vector<POINT_SEEN> seen;
    for (DEV_GLY_POINT const& point : entity.points())
        seen.push_back({point.x, point.y});
    return seen;
}

/// Reads the text as a drawing file; the blocks stay in `file`.
bool read_text(DEV_GLY_ACAD_FILE& file, std::string const& text) {
    // Overwrites the same file in the working directory on each call, so a text must be read
    // before the next one is written.
    write_file("drawing.dxf", text);
    return file.work("drawing.dxf");
}

/// Whether reading the text throws DXF_FILE_ERROR, and with which code.
std::optional<int> error_reading(std::string const& text) {
    DEV_GLY_ACAD_FILE file;
    try {
        // The bool that read_text returns is ignored here: nullopt means that nothing was thrown,
        // not that the reading succeeded.
        read_text(file, text);
    } catch (DXF_FILE_ERROR const& error) {
        return error.code();
    }
    return std::nullopt;
}

// A line with its two ends in codes 10/20 and 11/21. Code 30 is the z of the first end and must
// add no third point; the y values 2.0 and -4 are expected as -2 and 4.
DXF_PAIRS const s_line = {{0, "LINE"}, {8, "SIMPLE"}, {62, "3"},    {39, "2.5"}, {10, "1.5"},
                          {20, "2.0"}, {30, "0"},     {11, "7.25"}, {21, "-4"}};

TEST(DxfReader, ReadsEveryKindOfEntityOfEveryBlock) {
    // Fourteen records make nine entities: the three VERTEX records go into the POLYLINE before
    // them and the two SEQEND records only end a sequence, while ATTRIB and ATTDEF count as
    // entities of their own.
    DXF_PAIRS const entities = {
        // clang-format off
        {0, "LINE"}, {8, "SIMPLE"}, {62, "3"}, {39, "2.5"}, {10, "1.5"}, {20, "2.0"}, {11, "7.25"}, {21, "-4"},
        {0, "CIRCLE"}, {8, "MEDIUM"}, {10, "4"}, {20, "4"}, {40, "2.9"},
        {0, "POLYLINE"}, {66, "1"}, {10, "0"}, {20, "0"}, {70, "1"},
        {0, "VERTEX"}, {8, "MEDIUM"}, {10, "1"}, {20, "1"}, {0, "VERTEX"}, {10, "3"}, {20, "1"},
        {0, "VERTEX"}, {10, "3"}, {20, "2"}, {0, "SEQEND"}, {8, "MEDIUM"},
        {0, "LWPOLYLINE"}, {90, "3"}, {70, "0"}, {10, "0"}, {20, "0"}, {10, "5"}, {20, "0"}, {10, "5"}, {20, "5"},
        {0, "TEXT"}, {8, "TEXT"}, {10, "3"}, {20, "7"}, {40, "1.5"}, {1, "carry out"},
        {0, "POINT"}, {8, "PORTS"}, {10, "9"}, {20, "1"},
        {0, "INSERT"}, {2, "CELL"}, {10, "12"}, {20, "3"}, {66, "1"},
        {0, "ATTRIB"}, {2, "INDEX"}, {1, "1f"}, {10, "12"}, {20, "3"}, {0, "SEQEND"},
        {0, "ATTDEF"}, {2, "SIDE"}, {1, "TOP"},
        // clang-format on
    };
    DXF_PAIRS blocks = dxf_block("TILE", 2.5, 1.25, entities);
    DXF_PAIRS const cell = dxf_block("CELL", 0, 0, s_line);
    blocks.insert(blocks.end(), cell.begin(), cell.end());

    DEV_GLY_ACAD_FILE file;
    ASSERT_TRUE(read_text(file, dxf_text(dxf_file(blocks))));

    ASSERT_EQ(file.blocks().size(), 2u) << "the model space block is dropped";
    // TILE is written first and CELL second, so finding CELL in front shows that the order of the
    // file is not kept for blocks. For entities within a block it is kept, which the indexes below
    // rely on.
    EXPECT_EQ(file.blocks().begin()->first, "CELL") << "blocks are kept in name order";
    DEV_GLY_ACAD_BLOCK const& tile = *file.blocks().at("TILE");
    EXPECT_EQ(tile.origin_x(), 2.5f);
    // The origin is negated in y like the points, so that subtracting it from a point later stays
    // consistent.
    EXPECT_EQ(tile.origin_y(), -1.25f);
    ASSERT_EQ(tile.entities().size(), 9u);

    ENTITY const& line = tile.entities()[0];
    EXPECT_EQ(line.type(), ENTITY::LINE);
    EXPECT_EQ(points_of(line), (std::vector<POINT_SEEN>{{1.5f, -2.0f}, {7.25f, 4.0f}}));
    EXPECT_EQ(line.layer(), "SIMPLE");
    EXPECT_EQ(line.colour(), 3);
    EXPECT_EQ(line.thickness(), 2.5f);

    ENTITY const& circle = tile.entities()[1];
    EXPECT_EQ(circle.type(), ENTITY::CIRCLE);
    EXPECT_EQ(points_of(circle), (std::vector<POINT_SEEN>{{4, -4}}));
    EXPECT_EQ(circle.size(), 2.9f);

    ENTITY const& polyline = tile.entities()[2];
    EXPECT_EQ(polyline.type(), ENTITY::POLYLINE);
    EXPECT_EQ(points_of(polyline), (std::vector<POINT_SEEN>{{0, 0}, {1, -1}, {3, -1}, {3, -2}}))
        << "its own point first, then one per vertex";
    EXPECT_TRUE(polyline.is_closed());

    ENTITY const& lwpolyline = tile.entities()[3];
    // Here the points are repeated 10/20 pairs within one record, where the POLYLINE above takes
    // them from separate VERTEX records. Both end in the same points() list.
    EXPECT_EQ(points_of(lwpolyline), (std::vector<POINT_SEEN>{{0, 0}, {5, 0}, {5, -5}}));
    EXPECT_FALSE(lwpolyline.is_closed());

    EXPECT_EQ(tile.entities()[4].text(), "carry out");
    EXPECT_EQ(tile.entities()[4].size(), 1.5f);
    EXPECT_EQ(tile.entities()[5].layer(), "PORTS");
    EXPECT_EQ(tile.entities()[6].name(), "CELL");
    EXPECT_EQ(tile.entities()[7].type(), ENTITY::ATTRIB);
    EXPECT_EQ(tile.entities()[7].name(), "INDEX");
    EXPECT_EQ(tile.entities()[7].text(), "1f");
    EXPECT_EQ(tile.entities()[8].type(), ENTITY::ATTDEF);
    // This ATTDEF has no 10/20 pair at all and still counts as valid, so validity does not demand
    // a point of it.
    EXPECT_TRUE(tile.entities()[8].is_valid());
}

TEST(DxfReader, TakesTheLinesThatCadProgramsWrite) {
    DXF_PAIRS const blocks = dxf_block("TILE", 0, 0, s_line);
    std::string const plain = dxf_text(dxf_file(blocks));

    std::string padded;
    // Pads the codes to three columns, 0 as "  0" and 62 as " 62", and ends lines with CRLF. A
    // carriage return left on a value would turn "LINE" into another word and the entity would be
    // lost.
    for (auto const& [code, value] : dxf_file(blocks))
        padded += (code < 10 ? "  " : code < 100 ? " " : "") + std::to_string(code) + "\r\n" + value + "\r\n";

    std::string without_last_line_end = plain;
    // Without its last line end the final value stops at the end of the file, which must not be
    // taken for a missing value.
    without_last_line_end.pop_back();

    for (auto const& [name, text] : {std::pair{"plain", plain},
                                     {"padded codes and CRLF", padded},
                                     {"no line end at the end", without_last_line_end}}) {
        SCOPED_TRACE(name);
        DEV_GLY_ACAD_FILE file;
        ASSERT_TRUE(read_text(file, text));
        ASSERT_EQ(file.blocks().size(), 1u);
        DEV_GLY_ACAD_ENTITY const& line = file.blocks().at("TILE")->entities().at(0);
        EXPECT_EQ(points_of(line), (std::vector<POINT_SEEN>{{1.5f, -2.0f}, {7.25f, 4.0f}}));
        EXPECT_EQ(line.layer(), "SIMPLE");
    }
}

TEST(DxfReader, ComparesValuesExactly) {
    // "BLOCK " starts no block, "line" is no LINE: both pass over.
    DXF_PAIRS blocks = {{0, "BLOCK "}, {2, "GHOST"}, {0, "ENDBLK"}};
    // The LINE has only its first point. If the pairs after "line" were still given to it, (5, 5)
    // would show up in its points, so the single point below proves that the record is skipped
    // with all its pairs.
    DXF_PAIRS const tile = dxf_block(
        "TILE", 0, 0, {{0, "LINE"}, {10, "1"}, {20, "1"}, {0, "line"}, {10, "5"}, {20, "5"}, {0, "ENDBLK"}});
    blocks.insert(blocks.end(), tile.begin(), tile.end());
    DEV_GLY_ACAD_FILE file;
    ASSERT_TRUE(read_text(file, dxf_text(dxf_file(blocks))));
    EXPECT_FALSE(file.blocks().contains("GHOST"));
    ASSERT_TRUE(file.blocks().contains("TILE"));
    EXPECT_EQ(points_of(file.blocks().at("TILE")->entities().at(0)), (std::vector<POINT_SEEN>{{1, -1}}));
}

TEST(DxfReader, PairsAreSoughtByCodeUntilTheFileEnds) {
    write_file("pairs.dxf", "  5\nA\n 2\nB\n999\nC\n2\nD\n");
    std::ifstream input("pairs.dxf");
    DEV_GLY_CODE_VALUE_PAIR pair;
    EXPECT_TRUE(pair.read_until_found(2, input));
    EXPECT_EQ(pair.m_value, "B");
    EXPECT_EQ(pair.line_number(), 4);
    EXPECT_TRUE(pair.read_until_found(2, input));
    EXPECT_EQ(pair.m_value, "D");
    try {
        pair.read_until_found(2, input);
        // Reached only if the third search returns normally, which would otherwise let the test
        // pass without any check of the error.
        ADD_FAILURE() << "the end of the file is no pair";
    } catch (DXF_FILE_ERROR const& error) {
        EXPECT_EQ(error.code(), DXF_FILE_ERROR::END_OF_FILE_ERROR);
    }
    // The caller's stream is closed by the reader when it meets the end, so it cannot be read
    // further after the exception.
    EXPECT_FALSE(input.is_open());
}

TEST(DxfReader, ABlockListsItsEntitiesByLayerInReadingOrder) {
    DXF_PAIRS const entities = {{0, "POINT"}, {8, "PORTS"}, {10, "1"}, {20, "1"},
                                {0, "POINT"}, {8, "FRAME"}, {10, "2"}, {20, "2"},
                                {0, "POINT"}, {8, "PORTS"}, {10, "3"}, {20, "3"}};
    DEV_GLY_ACAD_FILE file;
    ASSERT_TRUE(read_text(file, dxf_text(dxf_file(dxf_block("TILE", 0, 0, entities)))));
    DEV_GLY_ACAD_BLOCK const& tile = *file.blocks().at("TILE");
    // Holds pointers into the block's own entity list, so it must not be used after `file` is
    // gone. Entries with the same key stay in the order of insertion, which is what makes the
    // reading order within a layer testable.
    std::multimap<std::string, DEV_GLY_ACAD_ENTITY const*> by_layer;
    std::map<std::string, DEV_GLY_ACAD_BLOCK*> unused;
    tile.init_maps(by_layer, unused);
    ASSERT_EQ(by_layer.size(), 3u);
    EXPECT_EQ(by_layer.count("FRAME"), 1u);
    auto const [first, last] = by_layer.equal_range("PORTS");
    ASSERT_EQ(std::distance(first, last), 2);
    // Addresses are compared, not contents: the map has to lead to the entities of the block and
    // not to copies.
    EXPECT_EQ(first->second, &tile.entities().at(0));
    EXPECT_EQ(std::next(first)->second, &tile.entities().at(2));
}

TEST(DxfReader, RecordsOfOtherKindsLeaveTheEntityBeforeThemAlone) {
    // The skipped records carry codes that the entity before them would accept: 8, 40 and 1 after
    // the CIRCLE, 70 and 10/20 after the LINE. ARC and ELLIPSE stand side by side, so the skipping
    // must also hold over two such records in a row.
    DXF_PAIRS const entities = {
        // clang-format off
        {0, "CIRCLE"}, {8, "MEDIUM"}, {10, "4"}, {20, "4"}, {40, "2"},
        {0, "ARC"}, {8, "COMPLEX"}, {10, "9"}, {20, "9"}, {40, "7"}, {1, "arc text"}, {50, "0"}, {51, "90"},
        {0, "ELLIPSE"}, {10, "1"}, {20, "1"}, {11, "3"}, {21, "0"}, {40, "0.5"},
        {0, "LINE"}, {10, "0"}, {20, "0"}, {11, "1"}, {21, "1"},
        {0, "SPLINE"}, {70, "1"}, {10, "2"}, {20, "2"},
        // clang-format on
    };
    DEV_GLY_ACAD_FILE file;
    ASSERT_TRUE(read_text(file, dxf_text(dxf_file(dxf_block("TILE", 0, 0, entities)))));
    auto const& read = file.blocks().at("TILE")->entities();
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0].type(), ENTITY::CIRCLE);
    EXPECT_EQ(read[0].size(), 2.0f) << "the ARC's radius must not reach the circle";
    EXPECT_EQ(read[0].layer(), "MEDIUM");
    EXPECT_EQ(read[0].text(), "");
    EXPECT_EQ(points_of(read[0]), (std::vector<POINT_SEEN>{{4, -4}}));
    EXPECT_EQ(points_of(read[1]), (std::vector<POINT_SEEN>{{0, 0}, {1, -1}}));
    // The 70/1 of the SPLINE would close the LINE if it were passed on.
    EXPECT_FALSE(read[1].is_closed());
}

TEST(DxfReader, ClosesOnlyOnTheValueOne) {
    // The value is compared as a whole, not bit by bit: 129 (128 + 1) and 3 (2 + 1) have the
    // lowest bit set as well and still leave the polyline open.
    for (auto const& [value, closed] : {std::pair{"1", true}, {"129", false}, {"0", false}, {"3", false}}) {
        SCOPED_TRACE(value);
        DEV_GLY_ACAD_FILE file;
        ASSERT_TRUE(
            read_text(file, dxf_text(dxf_file(dxf_block(
                                "TILE", 0, 0, {{0, "LWPOLYLINE"}, {70, value}, {10, "0"}, {20, "0"}})))));
        EXPECT_EQ(file.blocks().at("TILE")->entities().at(0).is_closed(), closed);
    }
}

TEST(DxfReader, KeepsTheFirstOfTwoBlocksOfOneNameAndDropsNamelessOnes) {
    DXF_PAIRS blocks = dxf_block("TILE", 0, 0, {{0, "POINT"}, {10, "1"}, {20, "1"}});
    DXF_PAIRS const second = dxf_block("TILE", 0, 0, {{0, "POINT"}, {10, "2"}, {20, "2"}});
    // Has a point but no code 2, so there is no name to keep it under in the map.
    DXF_PAIRS const nameless = {{0, "BLOCK"}, {10, "0"}, {20, "0"},    {0, "POINT"},
                                {10, "3"},    {20, "3"}, {0, "ENDBLK"}};
    blocks.insert(blocks.end(), second.begin(), second.end());
    blocks.insert(blocks.end(), nameless.begin(), nameless.end());

    // Turns on the dump whose messages are checked at the end; the next test passes false as the
    // last argument and gets no file.
    s_DEV_GLY_DEBUG_FILE.set_debug_message_detail_level(5, false, true);
    DEV_GLY_ACAD_FILE file;
    ASSERT_TRUE(read_text(file, dxf_text(dxf_file(blocks))));
    ASSERT_EQ(file.blocks().size(), 1u);
    EXPECT_EQ(points_of(file.blocks().at("TILE")->entities().at(0)), (std::vector<POINT_SEEN>{{1, -1}}));
    EXPECT_EQ(file.blocks().at("TILE")->origin_y(), -0.0f);
    // Must come before the dump is read, or lines still held in the stream's buffer could be
    // missing from the file.
    s_DEV_GLY_DEBUG_FILE.close();
    std::string const dump = read_file("DEV_GLY_debug_dump.txt");
    EXPECT_THAT(dump, testing::HasSubstr("Error: Block TILE already defined in the file. Skipping."));
    EXPECT_THAT(dump, testing::HasSubstr("Removing invalid block *Model_Space. "));
    EXPECT_THAT(dump, testing::HasSubstr("Block in map name: TILE. Block instance::get_name() : TILE. OK."));
}

TEST(DxfReader, WritesNoDumpUnlessAskedTo) {
    s_DEV_GLY_DEBUG_FILE.set_debug_message_detail_level(1, false, false);
    DEV_GLY_ACAD_FILE file;
    ASSERT_TRUE(read_text(file, dxf_text(dxf_file(dxf_block("TILE", 0, 0, s_line)))));
    // Means something only if no earlier run left a dump in the working directory, since the test
    // does not remove one itself.
    EXPECT_FALSE(std::filesystem::exists("DEV_GLY_debug_dump.txt"));
}

TEST(DxfReader, ThrowsForFilesThatEndEarlyOrAreNoText) {
    std::string const good = dxf_text(dxf_file(dxf_block("TILE", 0, 0, s_line)));
    // One character more than the longest value accepted; the check with 255 characters at the end
    // of the test marks the other side of the limit.
    std::string const long_value(256, 'x');
    std::string binary = "AutoCAD Binary DXF\r\n\x1a";
    // The zero byte is appended by itself because a literal is taken up to its first zero. The 300
    // bytes added next contain no line end, so they run past the 255 characters allowed for a
    // line.
    binary.push_back('\0');
    binary += std::string(300, '\x01');

    struct CASE {
        char const* name;
        std::string text;
        int code;
    };
    // A missing or empty BLOCKS section counts as an early end too, because the reader goes on
    // looking for a block until the file runs out. For the cut inside a block, the search for
    // ENDBLK starts at TILE, so that it finds the end of that block and not of one written before
    // it.
    CASE const cases[] = {
        {"empty file", "", DXF_FILE_ERROR::END_OF_FILE_ERROR},
        {"no BLOCKS section", dxf_text({{0, "SECTION"}, {2, "HEADER"}, {0, "ENDSEC"}, {0, "EOF"}}),
         DXF_FILE_ERROR::END_OF_FILE_ERROR},
        {"empty BLOCKS section", dxf_text({{0, "SECTION"}, {2, "BLOCKS"}, {0, "ENDSEC"}, {0, "EOF"}}),
         DXF_FILE_ERROR::END_OF_FILE_ERROR},
        {"ends inside a block", good.substr(0, good.find("ENDBLK", good.find("TILE"))),
         DXF_FILE_ERROR::END_OF_FILE_ERROR},
        {"code line without its value", "0\nSECTION\n2\nBLOCKS\n0\n", DXF_FILE_ERROR::END_OF_FILE_ERROR},
        {"a line of 256 characters", dxf_text({{0, "SECTION"}, {2, "BLOCKS"}, {0, "BLOCK"}, {2, long_value}}),
         DXF_FILE_ERROR::UNDEFINED_ERROR},
        {"binary drawing", binary, DXF_FILE_ERROR::UNDEFINED_ERROR},
    };
    for (CASE const& c : cases) {
        SCOPED_TRACE(c.name);
        // An empty optional equals no code, so a text that is read without an exception fails here
        // as well.
        EXPECT_EQ(error_reading(c.text), c.code);
    }
    EXPECT_EQ(error_reading(dxf_text({{0, "SECTION"},
                                      {2, "BLOCKS"},
                                      {0, "BLOCK"},
                                      {2, std::string(255, 'x')},
                                      {0, "ENDBLK"},
                                      {0, "ENDSEC"}})),
              std::nullopt)
        << "255 characters are allowed";
}

TEST(DxfReader, AnyCutOfAGoodFileThrowsAndClosesTheStream) {
    std::string const good = dxf_text(dxf_file(dxf_block("TILE", 0, 0, s_line)), "\r\n");
    // The search starts at BLOCKS because sections before it may end with an ENDSEC too. From this
    // position on the blocks are complete, and a cut would no longer have to throw.
    std::size_t const end_of_blocks = good.find("ENDSEC", good.find("BLOCKS"));
    // Steps of three characters let the cuts fall into codes, into values and between the
    // characters of a line end, without writing a file for every single position.
    for (std::size_t cut = 0; cut < end_of_blocks; cut += 3) {
        SCOPED_TRACE(cut);
        DEV_GLY_ACAD_FILE file;
        write_file("drawing.dxf", good.substr(0, cut));
        // Opening works even for the first cut, which leaves an empty file; the error belongs to
        // read_blocks.
        ASSERT_TRUE(file.open_dxf_file("drawing.dxf"));
        EXPECT_THROW(file.read_blocks(), DXF_FILE_ERROR);
    }
}

TEST(DxfReader, FailsSoftlyForAFileThatDoesNotOpen) {
    DEV_GLY_ACAD_FILE file;
    EXPECT_FALSE(file.work("missing.dxf"));
    EXPECT_FALSE(file.open_dxf_file("missing.dxf"));
}

TEST(DxfReader, ReadsPastTheBlocksToTheEndOfTheEntities) {
    DEV_GLY_ACAD_FILE file;
    write_file("drawing.dxf", dxf_text(dxf_file(dxf_block("TILE", 0, 0, s_line))));
    // The steps are taken one at a time here and in the order of the sections in a DXF file,
    // BLOCKS before ENTITIES, since both reads go on in the same stream.
    ASSERT_TRUE(file.open_dxf_file("drawing.dxf"));
    EXPECT_TRUE(file.read_blocks());
    EXPECT_TRUE(file.read_entities());
}

TEST(DxfReaderDeathTest, StopsAtABlockThatStartsWithAnUnlistedEntity) {
    // The same ARC is passed over when an entity stands before it in the block; as the first
    // record it stops the program.
    std::string const text = dxf_text(dxf_file(dxf_block("TILE", 0, 0, {{0, "ARC"}, {10, "1"}, {20, "1"}})));
    EXPECT_FATAL(
        {
            DEV_GLY_ACAD_FILE file;
            read_text(file, text);
        },
        "Invalid entity type found.");
}

} // namespace

namespace {

/// A drawing made by a CAD library (fixtures/make_cad_drawing.py): the values below are those of the script.
TEST(DxfReader, ReadsADrawingThatACadLibraryWrote) {
    DEV_GLY_ACAD_FILE file;
    // The fixture is read where it lies in the source tree, not through drawing.dxf.
    ASSERT_TRUE(file.work(source_path("tests/ddb/dev/drawings/fixtures/cad_drawing.dxf")));
    ASSERT_EQ(file.blocks().size(), 2u) << "model and paper space are dropped";

    DEV_GLY_ACAD_BLOCK const& cell = *file.blocks().at("LOGIC_CELL");
    EXPECT_EQ(cell.origin_x(), 1.5f);
    EXPECT_EQ(cell.origin_y(), -2.0f);
    ASSERT_EQ(cell.entities().size(), 3u);
    EXPECT_EQ(cell.entities()[0].type(), ENTITY::LWPOLYLINE);
    EXPECT_EQ(points_of(cell.entities()[0]), (std::vector<POINT_SEEN>{{0, 0}, {8, 0}, {8, -4}, {0, -4}}));
    EXPECT_TRUE(cell.entities()[0].is_closed());
    EXPECT_EQ(cell.entities()[1].layer(), "PORTS");
    EXPECT_EQ(points_of(cell.entities()[1]), (std::vector<POINT_SEEN>{{8, -2}}));
    EXPECT_EQ(cell.entities()[2].text(), "lut");
    EXPECT_EQ(cell.entities()[2].size(), 1.25f);

    DEV_GLY_ACAD_BLOCK const& tile = *file.blocks().at("CORE_TILE");
    // Comparing all the types in one list checks the number of entities first, so that the indexes
    // used below are known to exist.
    std::vector<int> types;
    for (ENTITY const& entity : tile.entities())
        types.push_back(entity.type());
    EXPECT_EQ(types, (std::vector<int>{ENTITY::LINE, ENTITY::CIRCLE, ENTITY::POLYLINE, ENTITY::INSERT,
                                       ENTITY::ATTRIB, ENTITY::ATTRIB}))
        << "the ARC is passed over";
    ENTITY const& line = tile.entities()[0];
    EXPECT_EQ(points_of(line), (std::vector<POINT_SEEN>{{0, 0}, {20, 0}}));
    EXPECT_EQ(line.colour(), 5);
    EXPECT_EQ(line.layer(), "SIMPLE") << "the ARC after it is on COMMENT";
    EXPECT_EQ(tile.entities()[1].size(), 2.5f);
    // Four points for three vertices: the first (0, 0) is the polyline's own point and the second
    // is its first vertex at the same place.
    EXPECT_EQ(points_of(tile.entities()[2]), (std::vector<POINT_SEEN>{{0, 0}, {0, 0}, {0, -12}, {20, -12}}));
    EXPECT_FALSE(tile.entities()[2].is_closed());
    EXPECT_EQ(tile.entities()[3].name(), "LOGIC_CELL");
    EXPECT_EQ(points_of(tile.entities()[3]), (std::vector<POINT_SEEN>{{4, -6}}));
    // An ATTRIB has no link to its INSERT other than its position behind it, so entities 4 and 5
    // belong to entity 3.
    EXPECT_EQ(tile.entities()[4].name(), "INDEX");
    EXPECT_EQ(tile.entities()[4].text(), "a");
    EXPECT_EQ(tile.entities()[5].name(), "SIDE");
    EXPECT_EQ(tile.entities()[5].text(), "LEFT");
}

} // namespace
