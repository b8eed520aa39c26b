/*
 * Checks how drawing files become block definitions with integer rectangles, port points,
 * primitives and instances, and how hierarchies are built from these. The helpers put DXF texts
 * together, DRAWINGS writes them and initialises a body from elements that name them, and root_of
 * converts a single file without that step. The definitions must be there before hierarchies or
 * locate can be asked for, and a hierarchy once built is cached per template and detail. Settings,
 * the debug dump and the files in the working directory are shared state that the tests set up
 * themselves. The later tests take the elements from a DEV_DEVICE and its database folder.
 */
#include "ddb/dev/drawings/dev_gly_acad_file.h"
#include "ddb/dev/drawings/dev_gly_debug_file.h"
#include "ddb/dev/drawings/dev_gly_info.h"
#include "ddb/dev/files/dev_path.h"
#include "ddb/dev/model/dev_basic_info.h"
#include "ddb/dev/model/dev_basic_info_body.h"
#include "ddb/dev/model/dev_device.h"
#include "ddb/dev/model/dev_element_desc.h"
#include "host/core/cfg_settings.h"
#include "host/core/fio_path.h"
#include "host/core/gen_installation.h"
#include "tests/ddb/dev/drawings/dxf_text.h"
#include "tests/support/fatal.h"
#include "tests/support/files.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

namespace {

using testing::HasSubstr;

constexpr DEV_GLY_TEMPLATE_ENUM CORE_TILE = DEV_GLY_TEMPLATE_CORE_TILE;
constexpr DEV_GLY_TEMPLATE_ENUM LOGIC_CELL = DEV_GLY_TEMPLATE_LOGIC_CELL;
constexpr DEV_GLY_TEMPLATE_ENUM ROUTING_MUX = DEV_GLY_TEMPLATE_ROUTING_MUX;

// Takes two corners, not a corner and a size: rect(2, 10, 20, 14) is 18 wide and 4 high.
DEV_GLY_INT_RECT rect(int x1, int y1, int x2, int y2) {
    return DEV_GLY_INT_RECT(x1, y1, x2, y2);
}

// A pair brings its own comparison and is printed by the test library when a check fails.
std::pair<int, int> xy(DEV_GLY_INT_POINT const& point) {
    return {point.x, point.y};
}

// The coordinates are those of the file, so the y sign is still to be turned: point_at("4", "-4")
// gives the block's (4, 4). With the layer PORTS the same record becomes a port marker.
DXF_PAIRS point_at(std::string x, std::string y, std::string layer = "SIMPLE") {
    return {{0, "POINT"}, {8, layer}, {10, x}, {20, y}};
}

/// An INSERT with an ATTRIB per "tag=value".
DXF_PAIRS insert(std::string block, std::string x, std::string y,
                 std::vector<std::string> const& attribs = {}) {
    DXF_PAIRS pairs = {{0, "INSERT"}, {8, "0"}, {2, block}, {10, x}, {20, y}};
    // Splits at the first '=': "side=RIGHT" gives the tag side and the value RIGHT. A text without
    // '=' would become both tag and value, because npos + 1 wraps to 0.
    for (std::string const& value : attribs) {
        DXF_PAIRS const attrib = {{0, "ATTRIB"},
                                  {8, "0"},
                                  {2, value.substr(0, value.find('='))},
                                  {1, value.substr(value.find('=') + 1)}};
        pairs.insert(pairs.end(), attrib.begin(), attrib.end());
    }
    return pairs;
}

// Serves for entities within a block and for blocks within a file. The order is kept, and it
// matters for entities, since an ATTRIB belongs to the INSERT before it.
DXF_PAIRS join(std::initializer_list<DXF_PAIRS> parts) {
    DXF_PAIRS all;
    for (DXF_PAIRS const& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

/// The drawing worked on paper in the tests below. File y values are negated on reading, so the file's
/// (x, -y) is the block's (x, y).
///
/// LOGIC_CELL: a rectangle (0, 0)-(8, 4) and a port marker at (8, 2): rectangle (0, 0, 8, 4), port (4, 2).
/// ROUTING_MUX, origin (1, 1) read as (1, -1): a circle at (3, 3) - (1, -1) = (2, 4), radius 1.5 taken as 1:
/// rectangle (1, 3, 3, 5), port (2, 4).
/// CORE_TILE: a line (0, 0)-(20, 0), cells at (2, 10) and (12, 10), the multiplexer at (30, 1): rectangle
/// (0, 0, 20, 0) widened by (2, 10, 10, 14), (12, 10, 20, 14) and (31, 4, 33, 6) to (0, 0, 33, 14), port (16,
/// 7).
DXF_PAIRS tile_blocks() {
    // Both children are written ahead of CORE_TILE, but the reader keeps blocks by name, so
    // CORE_TILE comes out first. Its rectangle therefore cannot rely on the children having been
    // worked out earlier.
    return join({
        dxf_block("LOGIC_CELL", 0, 0,
                  join({{{0, "LWPOLYLINE"},
                         {8, "SIMPLE"},
                         {70, "1"},
                         {10, "0"},
                         {20, "0"},
                         {10, "8"},
                         {20, "0"},
                         {10, "8"},
                         {20, "-4"},
                         {10, "0"},
                         {20, "-4"}},
                        point_at("8", "-2", "PORTS")})),
        dxf_block("ROUTING_MUX", 1, 1, {{0, "CIRCLE"}, {8, "MEDIUM"}, {10, "3"}, {20, "-3"}, {40, "1.5"}}),
        dxf_block("CORE_TILE", 0, 0,
                  join({{{0, "LINE"}, {8, "SIMPLE"}, {10, "0"}, {20, "0"}, {11, "20"}, {21, "0"}},
                        insert("LOGIC_CELL", "2", "-10", {"INDEX=1"}),
                        insert("LOGIC_CELL", "12", "-10", {"INDEX=2", "side=RIGHT"}),
                        insert("ROUTING_MUX", "30", "-1")})),
    });
}

/// Writes each drawing file and initialises a body from elements that name them, all in the first pass.
struct DRAWINGS {
    // Numbers the elements 1, 2, 3 in the order of the files. The file names must differ, as a
    // second drawing of the same name would overwrite the first before anything is read.
    explicit DRAWINGS(std::vector<std::pair<std::string, DXF_PAIRS>> const& files) {
        std::vector<DEV_GLY_ELEMENT_DRAWING> elements;
        int element = 1;
        for (auto const& [name, blocks] : files) {
            write_file(name, dxf_text(dxf_file(blocks)));
            elements.push_back({static_cast<DEV_ELEMENT_ENUM>(element++), false, name});
        }
        // Kept in a member and not checked here, because some tests expect false and a fatal test
        // assertion cannot be used in a constructor.
        ok = body.initialize_from(elements, "");
    }

    // Throws for a missing definition, so that a test fails with the name of the block and does
    // not run into a null pointer. The reference points into `body` and lasts no longer than that.
    DEV_GLY_ACAD_DRAWING_BLOCK_DEFINITION const& definition(DEV_GLY_TEMPLATE_ENUM block) const {
        DEV_GLY_ACAD_DRAWING_BLOCK_DEFINITION const* const found = body.get_block_definition(block);
        if (!found)
            throw std::runtime_error(std::string("no definition of ") + dstr_get_debug_string(block));
        return *found;
    }

    DEV_GLY_INFO_BODY body;
    bool ok = false;
};

/// The root that converting the blocks gives.
DEV_GLY_TEMPLATE_ENUM root_of(DXF_PAIRS const& blocks, bool* ok = nullptr) {
    write_file("drawing.dxf", dxf_text(dxf_file(blocks)));
    DEV_GLY_ACAD_FILE file;
    // A fatal assertion is not possible in a function that returns a value, so this one only
    // records the failure and goes on.
    EXPECT_TRUE(file.work("drawing.dxf"));
    DEV_GLY_INFO_BODY body;
    // Starts as INVALID, so a conversion that finds no root and leaves it alone gives the same
    // answer as one that sets it.
    DEV_GLY_TEMPLATE_ENUM root = DEV_GLY_TEMPLATE_INVALID;
    bool const converted = body.convert_to_interface_types(&file, &root);
    // The pointer is null for callers that want only the root.
    if (ok)
        *ok = converted;
    return root;
}

TEST(DrawingInfo, GivesTheRectanglesAndPortPointsWorkedOnPaper) {
    DRAWINGS const drawings({{"tiles.dxf", tile_blocks()}});
    ASSERT_TRUE(drawings.ok);
    EXPECT_TRUE(drawings.body.is_initialized());

    struct CASE {
        DEV_GLY_TEMPLATE_ENUM block;
        DEV_GLY_INT_RECT rect;
        std::pair<int, int> port;
    };
    // The port point is the centre of the rectangle in integer division: for CORE_TILE 33 / 2 = 16
    // and 14 / 2 = 7. The marker of LOGIC_CELL at (8, 2) does not move it; the centre stays (4,
    // 2).
    for (CASE const& c :
         {CASE{LOGIC_CELL, rect(0, 0, 8, 4), {4, 2}}, CASE{ROUTING_MUX, rect(1, 3, 3, 5), {2, 4}},
          CASE{CORE_TILE, rect(0, 0, 33, 14), {16, 7}}}) {
        SCOPED_TRACE(dstr_get_debug_string(c.block));
        DEV_GLY_ACAD_DRAWING_BLOCK_DEFINITION const& block_def = drawings.definition(c.block);
        EXPECT_EQ(block_def.m_bound_rect, c.rect);
        EXPECT_EQ(xy(block_def.m_port_point), c.port);
    }
    // Asking for a template that no file defines is allowed and gives null, in contrast to
    // building a hierarchy for it.
    EXPECT_EQ(drawings.body.get_block_definition(DEV_GLY_TEMPLATE_IO_TILE), nullptr);

    DEV_GLY_ACAD_DRAWING_BLOCK_DEFINITION const& cell = drawings.definition(LOGIC_CELL);
    ASSERT_EQ(cell.m_primitives.size(), 2u);
    EXPECT_EQ(cell.m_primitives[0]->m_shape, DEV_GLY_SHAPE_RECT) << "a closed rectangle becomes a RECT";
    EXPECT_EQ(cell.m_primitives[1]->m_shape, DEV_GLY_SHAPE_PORT_TEXT) << "a point on PORTS marks a port";
    // The same bit that get_layer_for_name gives for PORTS.
    EXPECT_EQ(cell.m_primitives[1]->m_layer, 0x800);

    DEV_GLY_ACAD_DRAWING_BLOCK_DEFINITION const& tile = drawings.definition(CORE_TILE);
    // Instances keep the order in which they were read: the two cells, then the multiplexer. Their
    // positions are relative to the block that holds them, with y already negated.
    ASSERT_EQ(tile.m_instances.size(), 3u);
    EXPECT_EQ(xy(tile.m_instances[1]->m_position), std::pair(12, 10));
    EXPECT_EQ(tile.m_instances[1]->get_index(), 2);
    EXPECT_EQ(tile.m_instances[1]->get_port_side(), 3);
    EXPECT_EQ(tile.m_instances[2]->m_template, ROUTING_MUX);
}

TEST(DrawingInfo, BuildsEachHierarchyOnceWithAbsolutePositions) {
    // The parent is written before its children. On paper: a pad at (1, 2) in a buffer, the
    // buffers at (5, 5) and (5, 15) in the tile, so the pads stand at (6, 7) and (6, 17).
    DXF_PAIRS const io = join({
        dxf_block("IO_TILE", 0, 0,
                  join({point_at("0", "0"), insert("IO_BUFFER", "5", "-5", {"index=0"}),
                        insert("IO_BUFFER", "5", "-15", {"index=1"})})),
        dxf_block("IO_BUFFER", 0, 0, join({point_at("0", "0"), insert("IO_PAD", "1", "-2")})),
        dxf_block("IO_PAD", 0, 0, point_at("0", "0")),
    });
    DRAWINGS drawings({{"io.dxf", io}});
    ASSERT_TRUE(drawings.ok);

    DEV_GLY_BLOCK_INSTANCE* const root =
        drawings.body.get_block_hierarchy_for_template_at_detail(DEV_GLY_TEMPLATE_IO_TILE, 0x10);
    ASSERT_NE(root, nullptr);
    // The flat list holds a parent before its children and finishes one buffer with its pad before
    // it starts the next.
    auto const& flat =
        drawings.body.get_block_instance_array_for_template_at_detail(DEV_GLY_TEMPLATE_IO_TILE, 0x10);
    std::vector<std::pair<std::string, std::pair<int, int>>> seen;
    for (DEV_GLY_BLOCK_INSTANCE const* node : flat)
        seen.push_back({dstr_get_debug_string(node->m_instance->m_template), xy(node->m_absolute_position)});
    using SEEN = std::vector<std::pair<std::string, std::pair<int, int>>>;
    EXPECT_EQ(seen, (SEEN{{"IO_TILE", {0, 0}},
                          {"IO_BUFFER", {5, 5}},
                          {"IO_PAD", {6, 7}},
                          {"IO_BUFFER", {5, 15}},
                          {"IO_PAD", {6, 17}}}));
    // The rectangle runs from the tile's own point (0, 0) to the second pad at (6, 17), so its
    // height is 17. Only the position of the root's instance takes this value; its absolute
    // position stays (0, 0), and the children are counted from there.
    EXPECT_EQ(xy(root->m_instance->m_position), std::pair(0, 17))
        << "the root stands at the rectangle's height";

    // Template and detail together are the key of the cache: the same pair gives the same tree,
    // another detail gives a tree of its own.
    EXPECT_EQ(drawings.body.get_block_hierarchy_for_template_at_detail(DEV_GLY_TEMPLATE_IO_TILE, 0x10), root);
    EXPECT_NE(drawings.body.get_block_hierarchy_for_template_at_detail(DEV_GLY_TEMPLATE_IO_TILE, 0x20), root);

    // In this order a node comes after all its children, so the root is last. The nodes are those
    // of the cached tree, as the pointer comparisons show.
    MEM_VECTOR<DEV_GLY_BLOCK_INSTANCE*> post_order;
    root->convert_tree_to_queue(post_order, DEV_GLY_BLOCK_INSTANCE::POST_ORDER);
    ASSERT_EQ(post_order.size(), 5u);
    EXPECT_EQ(post_order.back(), root);
    EXPECT_EQ(post_order.front(), flat[2]) << "the first pad comes before its buffer";

    DEV_GLY_ACAD_BLOCK_INSTANCE_LOCATOR locator;
    // Each step names a template and an index among the children of the step before. The second
    // buffer has index=1; the pad has no index attribute and is found under 0.
    locator.m_path = {{DEV_GLY_TEMPLATE_IO_BUFFER, 1}, {DEV_GLY_TEMPLATE_IO_PAD, 0}};
    // The offset is added to, not set: (100, 100) + (5, 15) + (1, 2) = (106, 117). A caller that
    // wants the position within the tile must start with (0, 0).
    DEV_GLY_INT_POINT offset(100, 100);
    DEV_GLY_ACAD_DRAWING_BLOCK_INSTANCE const* const pad =
        drawings.body.locate(locator, DEV_GLY_TEMPLATE_IO_TILE, &offset);
    ASSERT_NE(pad, nullptr);
    EXPECT_EQ(pad->m_template, DEV_GLY_TEMPLATE_IO_PAD);
    EXPECT_EQ(xy(offset), std::pair(106, 117));

    locator.m_path = {{DEV_GLY_TEMPLATE_IO_BUFFER, 1}, {DEV_GLY_TEMPLATE_IO_PAD, 4}};
    offset = DEV_GLY_INT_POINT(0, 0);
    EXPECT_EQ(drawings.body.locate(locator, DEV_GLY_TEMPLATE_IO_TILE, &offset), nullptr);
    // After a null result the offset holds a partial sum, so it must not be used without looking
    // at the pointer first.
    EXPECT_EQ(xy(offset), std::pair(5, 15)) << "the sum up to the step that failed";

    // A tree made directly is handed to the caller, who must give it back through
    // delete_instance_hierarchy. It starts at (3, 4), so the pad at (1, 2) comes to (4, 6).
    DEV_GLY_BLOCK_INSTANCE* const extra =
        drawings.body.generate_instance_hierarchy(DEV_GLY_TEMPLATE_IO_BUFFER, 0, 3, 4, nullptr, nullptr);
    ASSERT_EQ(extra->m_children.size(), 1u);
    EXPECT_EQ(xy(extra->m_children[0]->m_absolute_position), std::pair(4, 6));
    drawings.body.delete_instance_hierarchy(extra);
}

TEST(DrawingInfo, AHierarchyBuiltBeforeASecondInitialisationStaysWhole) {
    DXF_PAIRS const io = join({
        dxf_block("IO_TILE", 0, 0, join({point_at("0", "0"), insert("IO_PAD", "5", "-5", {"index=2"})})),
        dxf_block("IO_PAD", 0, 0, point_at("0", "0")),
    });
    DRAWINGS drawings({{"io.dxf", io}});
    ASSERT_TRUE(drawings.ok);
    // A reference to the cached list, not a copy; the checks after the second initialisation go
    // through this same list.
    auto const& flat =
        drawings.body.get_block_instance_array_for_template_at_detail(DEV_GLY_TEMPLATE_IO_TILE, 0);
    ASSERT_EQ(flat.size(), 2u);

    // Initialised again without a destroy: the cached hierarchy still leads to the instances it was built
    // from, and the new definitions answer as the old ones did.
    ASSERT_TRUE(drawings.body.initialize_from({{static_cast<DEV_ELEMENT_ENUM>(1), false, "io.dxf"}}, ""));
    EXPECT_EQ(flat[1]->m_instance->m_template, DEV_GLY_TEMPLATE_IO_PAD);
    EXPECT_EQ(flat[1]->m_instance->get_index(), 2);
    EXPECT_EQ(drawings.definition(DEV_GLY_TEMPLATE_IO_TILE).m_instances.size(), 1u);
    // Comes after the last use of `flat`, because the definitions are released here.
    drawings.body.destroy();
    EXPECT_EQ(drawings.body.get_block_definition(DEV_GLY_TEMPLATE_IO_TILE), nullptr);
}

TEST(DrawingInfo, WidensFromTheFirstChildWhenABlockDrawsNothingItself) {
    // Without primitives the first child's rectangle is the start: (2, 10, 10, 14) and (12, 10, 20, 14) give
    // (2, 10, 20, 14), not the last child alone and not the origin.
    DXF_PAIRS const blocks = join({
        dxf_block("LOGIC_CELL", 0, 0,
                  {{0, "LWPOLYLINE"}, {10, "0"}, {20, "0"}, {10, "8"}, {20, "0"}, {10, "8"}, {20, "-4"}}),
        dxf_block("CORE_TILE", 0, 0,
                  join({insert("LOGIC_CELL", "2", "-10"), insert("LOGIC_CELL", "12", "-10")})),
    });
    DRAWINGS const drawings({{"tiles.dxf", blocks}});
    // The child's rectangle (0, 0, 8, 4) comes from an open polyline of three points. Starting
    // from an empty rectangle at the origin would give (0, 0, 20, 14).
    EXPECT_EQ(drawings.definition(CORE_TILE).m_bound_rect, rect(2, 10, 20, 14));
    EXPECT_EQ(xy(drawings.definition(CORE_TILE).m_port_point), std::pair(11, 12));
}

TEST(DrawingInfo, ComputesACentreOfMinusOneOnce) {
    // A text at (-1, 5) has the centre (-1, 5); two instances of it must not take it for an open port point.
    DXF_PAIRS const blocks = join({
        dxf_block("LOGIC_CELL", 0, 0, {{0, "TEXT"}, {10, "-1"}, {20, "-5"}, {1, "x"}}),
        dxf_block("CORE_TILE", 0, 0, join({insert("LOGIC_CELL", "0", "0"), insert("LOGIC_CELL", "10", "0")})),
    });
    DRAWINGS const drawings({{"tiles.dxf", blocks}});
    ASSERT_TRUE(drawings.ok);
    // A text counts as its insertion point alone, whatever its length, so the rectangle has no
    // width and no height.
    EXPECT_EQ(drawings.definition(LOGIC_CELL).m_bound_rect, rect(-1, 5, -1, 5));
    EXPECT_EQ(xy(drawings.definition(LOGIC_CELL).m_port_point), std::pair(-1, 5));
    // The instances at x 0 and 10 move the point to (-1, 5) and (9, 5), which are the two corners
    // expected here.
    EXPECT_EQ(drawings.definition(CORE_TILE).m_bound_rect, rect(-1, 5, 9, 5));
}

// The child's point (4, 4), placed at (2, 10), would make the tile's rectangle (6, 14, 6, 14).
// With children left out and no primitives of its own, the tile is left with a rectangle of zeros.
TEST(DrawingInfo, LeavesChildrenOutWhenTheSettingSaysSo) {
    // The setting is read once per process, at the first drawing.
    IN_FRESH_PROCESS({
        cfg_set_value("dev_gly_include_child_bound_rects", "off");
        DXF_PAIRS const blocks = join({
            dxf_block("LOGIC_CELL", 0, 0, point_at("4", "-4")),
            dxf_block("CORE_TILE", 0, 0, insert("LOGIC_CELL", "2", "-10")),
        });
        DRAWINGS const drawings({{"tiles.dxf", blocks}});
        EXPECT_EQ(drawings.definition(CORE_TILE).m_bound_rect, rect(0, 0, 0, 0));
        EXPECT_EQ(xy(drawings.definition(CORE_TILE).m_port_point), std::pair(0, 0));
    });
}

TEST(DrawingInfo, WritesTheDebugDumpOnlyWhenTheSettingAsks) {
    // Both values are tried in one process, so this setting has to be looked at again for each new
    // body, unlike the one in the test before.
    for (bool const on : {false, true}) {
        SCOPED_TRACE(on ? "dev_gly_dump on" : "dev_gly_dump off");
        // A dump left by an earlier run would make the check for "off" fail.
        std::filesystem::remove("DEV_GLY_debug_dump.txt");
        cfg_set_value("dev_gly_dump", on ? "on" : "off");
        {
            DRAWINGS const drawings({{"tiles.dxf", dxf_block("LOGIC_CELL", 0, 0, point_at("4", "-4"))}});
            EXPECT_TRUE(drawings.ok);
        }
        // The dump belongs to a global object and stays open after the drawings are gone; it has
        // to be closed before its file is looked for and read.
        s_DEV_GLY_DEBUG_FILE.close();
        ASSERT_EQ(std::filesystem::exists("DEV_GLY_debug_dump.txt"), on);
        if (on) {
            EXPECT_THAT(read_file("DEV_GLY_debug_dump.txt"), HasSubstr("Reading ACAD file: tiles.dxf"));
        }
    }
}

TEST(DrawingInfo, TheFirstPassDefinitionWins) {
    // The two definitions differ only in their point, so the port point tells which of them was
    // kept: (1, 1) or (9, 9).
    DXF_PAIRS const early = dxf_block("LOGIC_CELL", 0, 0, point_at("1", "-1"));
    DXF_PAIRS const late = dxf_block("LOGIC_CELL", 0, 0, point_at("9", "-9"));
    write_file("late.dxf", dxf_text(dxf_file(late)));
    write_file("early.dxf", dxf_text(dxf_file(early)));

    s_DEV_GLY_DEBUG_FILE.set_debug_message_detail_level(5, false, true);
    DEV_GLY_INFO_BODY body;
    s_DEV_GLY_DEBUG_FILE.set_debug_message_detail_level(5, false, true);
    // The second-pass element comes first in the device's list; the same file in capitals is read once.
    ASSERT_TRUE(body.initialize_from({{static_cast<DEV_ELEMENT_ENUM>(7), true, "late.dxf"},
                                      {static_cast<DEV_ELEMENT_ENUM>(8), false, "early.dxf"},
                                      {static_cast<DEV_ELEMENT_ENUM>(9), false, "EARLY.DXF"}},
                                     ""));
    EXPECT_EQ(xy(body.get_block_definition(LOGIC_CELL)->m_port_point), std::pair(1, 1));
    s_DEV_GLY_DEBUG_FILE.close();
    std::string const dump = read_file("DEV_GLY_debug_dump.txt");
    EXPECT_THAT(dump, HasSubstr("***WARNING: Block already defined: LOGIC_CELL. "));
    // First and last occurrence are the same, so the file was read once although two elements name
    // it in different case.
    EXPECT_EQ(dump.find("Reading ACAD file: early.dxf"), dump.rfind("Reading ACAD file: early.dxf"));
    // The first pass runs before the second, whatever the order of the elements. If early.dxf were
    // missing from the dump, find would give the largest possible value and this check would fail.
    EXPECT_LT(dump.find("early.dxf"), dump.find("late.dxf"));
}

TEST(DrawingInfo, ALaterFileDefiningAMissingChildWidensItsParents) {
    DXF_PAIRS const tiles =
        dxf_block("CORE_TILE", 0, 0, join({point_at("0", "0"), insert("LOGIC_CELL", "2", "-10")}));
    DXF_PAIRS const cells = dxf_block("LOGIC_CELL", 0, 0, point_at("8", "-4"));
    // When tiles.dxf is converted, LOGIC_CELL is a known template name without a definition, so
    // the instance is kept. The tile can be widened only after cells.dxf has been read.
    DRAWINGS const drawings({{"tiles.dxf", tiles}, {"cells.dxf", cells}});
    ASSERT_TRUE(drawings.ok);
    // The cell's point (8, 4), placed at (2, 10), comes to (10, 14); the tile's own point (0, 0)
    // is the other corner.
    EXPECT_EQ(drawings.definition(CORE_TILE).m_bound_rect, rect(0, 0, 10, 14));
    EXPECT_EQ(xy(drawings.definition(CORE_TILE).m_port_point), std::pair(5, 7));
}

TEST(DrawingInfo, OrdersPrimitivesByShapeAndPlacesPointsOnTheBlockOrigin) {
    // The entities stand roughly in the reverse of the order expected below, so the result cannot
    // come from the reading order. Neither LWPOLYLINE has a 70 pair, and still they become a
    // rectangle and a closed polygon, while the POLYLINE without one stays open.
    DXF_PAIRS const entities = {
        // clang-format off
        {0, "TEXT"}, {10, "10.9"}, {20, "3.7"}, {1, "t"},
        {0, "POINT"}, {8, "BLOCK_PORTS"}, {10, "0"}, {20, "0"},
        {0, "CIRCLE"}, {10, "4"}, {20, "-4"}, {40, "2.9"},
        {0, "LWPOLYLINE"}, {10, "0"}, {20, "0"}, {10, "10"}, {20, "0"}, {10, "10"}, {20, "-5"}, {10, "0"}, {20, "-5"},
        {0, "LWPOLYLINE"}, {10, "0"}, {20, "0"}, {10, "10"}, {20, "0"}, {10, "5"}, {20, "-5"}, {10, "0"}, {20, "-5"},
        {0, "POLYLINE"}, {10, "0"}, {20, "0"}, {0, "VERTEX"}, {10, "1"}, {20, "1"}, {0, "VERTEX"}, {10, "2"},
        {20, "1"}, {0, "SEQEND"},
        {0, "LINE"}, {10, "0"}, {20, "0"}, {11, "3"}, {21, "0"},
        {0, "POINT"}, {8, "NOWHERE"}, {10, "1"}, {20, "1"},
        {0, "TEXT"}, {8, "COMMENT"}, {10, "1"}, {20, "1"}, {1, "dropped"},
        // clang-format on
    };
    // The fractions are cut off before the origin is subtracted, not after. The circle shows the
    // difference: x is 4 - 2 = 2, whereas 4 - 2.5 = 1.5 would be cut to 1.
    DRAWINGS const drawings({{"tiles.dxf", dxf_block("LOGIC_CELL", 2.5, -1.2, entities)}});
    auto const& primitives = drawings.definition(LOGIC_CELL).m_primitives;
    std::vector<int> shapes;
    for (auto const& primitive : primitives)
        shapes.push_back(primitive->m_shape);
    // Eight shapes for nine entities, since the text on COMMENT is left out. A point on
    // BLOCK_PORTS turns into PORT_TEXT and goes last, while the other point goes first.
    EXPECT_EQ(shapes, (std::vector<int>{DEV_GLY_SHAPE_POINT, DEV_GLY_SHAPE_LINE, DEV_GLY_SHAPE_POLYGON,
                                        DEV_GLY_SHAPE_CLOSED_POLYGON, DEV_GLY_SHAPE_RECT,
                                        DEV_GLY_SHAPE_CIRCLE, DEV_GLY_SHAPE_TEXT, DEV_GLY_SHAPE_PORT_TEXT}));
    // An unknown layer name does not drop the primitive; it is kept with -1.
    EXPECT_EQ(primitives[0]->m_layer, -1) << "a layer of no known name";
    // (10.9, -3.7) on the origin (2.5, 1.2): (10 - 2, -3 - 1).
    EXPECT_EQ(xy(primitives[6]->m_points.at(0)), std::pair(8, -4));
    EXPECT_EQ(primitives[6]->m_bounding_box, rect(8, -4, 8, -4));
    // The circle at (4, 4) - (2, 1) = (2, 3), radius 2.9 taken as 2.
    EXPECT_EQ(primitives[5]->m_bounding_box, rect(0, 1, 4, 5));
    // The reader puts the polyline's own point in front of the vertices, so the conversion has to
    // leave that first point out.
    EXPECT_EQ(primitives[2]->m_points.size(), 2u) << "a polyline's own point is no vertex";
}

TEST(DrawingInfo, DropsTheAttributesOfADroppedInsert) {
    // Attributes go to the INSERT before them, so those of a dropped insert must be dropped with
    // it. Otherwise font=12 of the unknown block, or font=14 of the insert without a point, would
    // end up on the first cell.
    DXF_PAIRS const blocks = join({
        dxf_block("LOGIC_CELL", 0, 0, point_at("1", "1")),
        dxf_block("CORE_TILE", 0, 0,
                  join({insert("LOGIC_CELL", "0", "0", {"index=3"}),
                        insert("NO_SUCH_BLOCK", "5", "5", {"index=9", "font=12"}),
                        {{0, "INSERT"}, {2, "LOGIC_CELL"}, {0, "ATTRIB"}, {2, "font"}, {1, "14"}}})),
    });
    DRAWINGS const drawings({{"tiles.dxf", blocks}});
    ASSERT_TRUE(drawings.ok) << "an unknown insert does not fail the drawing";
    auto const& instances = drawings.definition(CORE_TILE).m_instances;
    ASSERT_EQ(instances.size(), 1u) << "an insert without a point is dropped too";
    EXPECT_EQ(instances[0]->get_index(), 3);
    // -1 stands for no font attribute, which shows that neither 12 nor 14 got through to this
    // instance.
    EXPECT_EQ(instances[0]->get_font_size(), -1);
    EXPECT_EQ(instances[0]->m_attributes.size(), 1u);
}

TEST(DrawingInfo, KeepsTheFirstValueOfATagInLowerCase) {
    DXF_PAIRS const blocks = join({
        dxf_block("LOGIC_CELL", 0, 0, point_at("1", "1")),
        dxf_block("CORE_TILE", 0, 0, insert("LOGIC_CELL", "0", "0", {"INDEX=1a", "index=7", "Font=9"})),
    });
    DRAWINGS const drawings({{"tiles.dxf", blocks}});
    ASSERT_TRUE(drawings.ok);
    auto const& instances = drawings.definition(CORE_TILE).m_instances;
    ASSERT_EQ(instances.size(), 1u);
    // Three pairs make two entries: INDEX and index are the same tag in lower case, and the value
    // read first stays. 1a is 16 + 10 = 26.
    EXPECT_EQ(instances[0]->m_attributes.size(), 2u);
    EXPECT_EQ(instances[0]->get_index(), 26) << "the first of two values, read as hexadecimal";
    EXPECT_EQ(instances[0]->get_font_size(), 9);
}

TEST(DrawingInfo, FindsTheOneRootOfAFile) {
    // The root is the block that no other block of the file inserts: CORE_TILE holds the cell and
    // the multiplexer and is held by none.
    EXPECT_EQ(root_of(tile_blocks()), CORE_TILE);
    EXPECT_EQ(root_of({}), DEV_GLY_TEMPLATE_INVALID) << "a file without blocks";
    // Set to true beforehand, so that the false checked below must come from the conversion.
    bool ok = true;
    EXPECT_EQ(root_of(dxf_block("NOT_A_TEMPLATE", 0, 0, point_at("0", "0")), &ok), DEV_GLY_TEMPLATE_INVALID);
    EXPECT_FALSE(ok) << "a block that names no template fails the conversion";
}

TEST(DrawingInfo, DumpsTheConversionOnlyWhenTheSettingAsks) {
    // Two kinds of unknown names: inserting NOWHERE only gives a warning and loses that instance,
    // while the block ELSEWHERE, defined under a name that is no template, makes the
    // initialisation return false.
    std::vector<std::pair<std::string, DXF_PAIRS>> const files = {
        {"tiles.dxf", join({dxf_block("LOGIC_CELL", 0, 0, point_at("1", "1")),
                            dxf_block("CORE_TILE", 0, 0,
                                      join({insert("LOGIC_CELL", "0", "0"), insert("NOWHERE", "1", "1")}))})},
        {"elsewhere.dxf", dxf_block("ELSEWHERE", 0, 0, point_at("0", "0"))},
    };
    cfg_set_value("dev_gly_dump", "on");
    {
        // In a scope of its own, so that the drawings are gone before the dump is closed and read.
        DRAWINGS const drawings(files);
        EXPECT_FALSE(drawings.ok) << "a block that names no template";
    }
    s_DEV_GLY_DEBUG_FILE.close();
    std::string const dump = read_file("DEV_GLY_debug_dump.txt");
    // Every line is of level 1, so indented by two blanks.
    EXPECT_THAT(dump, HasSubstr("  Reading ACAD file: tiles.dxf\n"));
    EXPECT_THAT(dump, HasSubstr("  Block LOGIC_CELL dump:\n"));
    EXPECT_THAT(dump, HasSubstr("  Block CORE_TILE dump:\n"));
    EXPECT_THAT(dump, HasSubstr("  Block CORE_TILE is root\n"));
    EXPECT_THAT(dump, HasSubstr("  Inserting child instance of type: LOGIC_CELL\n"));
    EXPECT_THAT(dump, testing::Not(HasSubstr("Block LOGIC_CELL is root"))) << "the cell has a parent";
    EXPECT_THAT(dump, HasSubstr("\n***WARNING: Unknown insert entity type found: NOWHERE\n"))
        << "of level 0, so not indented";
    EXPECT_THAT(dump, HasSubstr("  Reading ACAD file: elsewhere.dxf\n"));
    EXPECT_THAT(dump, HasSubstr("  ****ERROR: Block ELSEWHERE not found in the enum table\n"));

    // The same files are read again with the setting off. The old dump has to go first, or it
    // would be taken for a new one.
    std::filesystem::remove("DEV_GLY_debug_dump.txt");
    cfg_set_value("dev_gly_dump", "off");
    DRAWINGS const quiet(files);
    s_DEV_GLY_DEBUG_FILE.close();
    EXPECT_FALSE(std::filesystem::exists("DEV_GLY_debug_dump.txt"));
}

TEST(DrawingInfo, ReadsADrawingFileCutShortAsAnErrorWithoutLeaking) {
    std::string const text = dxf_text(dxf_file(tile_blocks()));
    // Leaves the text ending in "ROUT", in the middle of a value, so the file opens and the end is
    // met while reading.
    write_file("cut.dxf", text.substr(0, text.find("ROUTING_MUX") + 4));
    DEV_GLY_INFO_BODY body;
    // The reader's exception passes through initialize_from to the caller. A file that cannot be
    // opened gives false, so callers have both cases to deal with.
    EXPECT_THROW(body.initialize_from({{static_cast<DEV_ELEMENT_ENUM>(1), false, "cut.dxf"}}, ""),
                 DXF_FILE_ERROR);
    EXPECT_FALSE(body.is_initialized());
    // destroy must bear being called on a body whose initialisation broke off, and a second time
    // when there is nothing left to release.
    body.destroy();
    body.destroy();
}

TEST(DrawingInfo, FailsForAFileThatDoesNotOpenAndReadsNoFurther) {
    write_file("tiles.dxf", dxf_text(dxf_file(tile_blocks())));
    s_DEV_GLY_DEBUG_FILE.set_debug_message_detail_level(5, false, true);
    DEV_GLY_INFO_BODY body;
    // The second file is a good drawing, so the false result can only come from the first one; a
    // later success does not make up for it.
    EXPECT_FALSE(body.initialize_from({{static_cast<DEV_ELEMENT_ENUM>(1), false, "missing.dxf"},
                                       {static_cast<DEV_ELEMENT_ENUM>(2), false, "tiles.dxf"}},
                                      ""));
    EXPECT_FALSE(body.is_initialized());
}

TEST(DrawingInfo, TakesAnEmptyDrawingNameAsAFileThatDoesNotOpen) {
    write_file("tiles.dxf", dxf_text(dxf_file(tile_blocks())));
    DEV_GLY_INFO_BODY body;
    // Again the second element names a good file, which leaves the first element as the only cause
    // of the failure.
    EXPECT_FALSE(body.initialize_from({{static_cast<DEV_ELEMENT_ENUM>(1), false, ""},
                                       {static_cast<DEV_ELEMENT_ENUM>(2), false, "tiles.dxf"}},
                                      ""))
        << "the element names a drawing, and there is none to read";
    EXPECT_FALSE(body.is_initialized());
}

TEST(DrawingInfo, AnswersTheChannelDiagramTables) {
    // Nothing is initialised here: these tables can be asked without any drawing, whereas
    // get_block_definition on such an object stops the program.
    DEV_GLY_INFO info(new DEV_GLY_INFO_BODY);
    auto const element = [](int number) { return static_cast<DEV_ELEMENT_ENUM>(number); };
    EXPECT_TRUE(info.is_tx_block(element(1729)));
    EXPECT_FALSE(info.is_tx_block(element(699))) << "no hssi flag";
    // Exact comparison of doubles works for these values because 0.5 and 2.25 have exact binary
    // forms.
    EXPECT_EQ(info.block_dx(element(1729)), 0.5);
    EXPECT_EQ(info.block_x(element(1682)), 4);
    EXPECT_TRUE(info.is_common_block(element(1716)));
    EXPECT_TRUE(info.is_rx_block(element(1721)));
    EXPECT_TRUE(info.is_hssi(element(163)));
    EXPECT_FALSE(info.is_disp(element(163)));
    EXPECT_EQ(info.block_x(element(5)), -1) << "an element without a row takes row 0";
    EXPECT_EQ(info.block_dx(DEV_ELEMENT_GENERIC), -1.0);
    // The same queries also take the values of the channel diagram, not only element numbers.
    EXPECT_EQ(info.block_y(DEV_GLY_DD_CHANNEL_RX), 2.25);
    EXPECT_EQ(info.block_dy(DEV_GLY_DD_CHANNEL_SPACER), 0.5);
    EXPECT_EQ(info.label_text(DEV_GLY_DD_CHANNEL_TX), "HSSI TX Channel");
    EXPECT_TRUE(info.rev_port_dir(DEV_GLY_DD_CHANNEL_ATT_TX));
    EXPECT_FALSE(info.rev_port_dir(DEV_GLY_DD_CHANNEL_ALL));
    EXPECT_EQ(info.get_template_enum_for_dev_elem_enum(element(1729)), DEV_GLY_TEMPLATE_INVALID);
    EXPECT_EQ(info.get_dev_element_for_template(CORE_TILE), DEV_ELEMENT_INVALID);
    EXPECT_EQ(DEV_GLY_INFO::get_shape_debug_string(DEV_GLY_SHAPE_PORT_TEXT), "DEV_GLY_SHAPE_PORT_TEXT");
    EXPECT_EQ(DEV_GLY_INFO::get_enum_debug_string(ROUTING_MUX), "ROUTING_MUX");
    EXPECT_EQ(DEV_GLY_INFO::get_enum_user_string(ROUTING_MUX), "Routing multiplexer");
}

TEST(DrawingInfo, NamesLayersAndTemplates) {
    DEV_GLY_INFO_BODY body;
    // Names are matched with their case. An unknown name gives -1, which has all bits set, so it
    // has to be ruled out before the result is used as a mask.
    for (auto const& [name, bits] : {std::pair{"SIMPLE", 0x1},
                                     {"BLOCK_PORTS", 0x8},
                                     {"PORTS", 0x800},
                                     {"COMMENT", 0x1000},
                                     {"ports", -1},
                                     {"", -1}}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(body.get_layer_for_name(name), bits);
    }
    EXPECT_EQ(body.get_template_enum_from_string("IO_PAD"), DEV_GLY_TEMPLATE_IO_PAD);
    EXPECT_EQ(body.get_template_enum_from_string("io_pad"), DEV_GLY_TEMPLATE_INVALID);
    // Templates without a word for a name are written with their number, and the number is the
    // enum value itself.
    EXPECT_EQ(body.get_template_enum_from_string("TEMPLATE_3402"), static_cast<DEV_GLY_TEMPLATE_ENUM>(3402));
}

TEST(DrawingInfo, RefinesOnlyAxisParallelFourCornerPolygonsToRectangles) {
    using POINTS = std::vector<DEV_GLY_INT_POINT>;
    struct CASE {
        char const* name;
        DEV_GLY_SHAPE_ENUM shape;
        POINTS points;
        DEV_GLY_SHAPE_ENUM becomes;
    };
    // Both ways round the rectangle are accepted, and so is a fifth point that repeats the first.
    // In the skewed case the third corner has x 5 and not 10, so one side is not upright. The open
    // polygon has the corners of a rectangle and is still left alone, because only closed ones are
    // refined.
    CASE const cases[] = {
        {"across first",
         DEV_GLY_SHAPE_CLOSED_POLYGON,
         {{0, 0}, {10, 0}, {10, 5}, {0, 5}},
         DEV_GLY_SHAPE_RECT},
        {"down first", DEV_GLY_SHAPE_CLOSED_POLYGON, {{0, 0}, {0, 5}, {10, 5}, {10, 0}}, DEV_GLY_SHAPE_RECT},
        {"closed again",
         DEV_GLY_SHAPE_CLOSED_POLYGON,
         {{0, 0}, {10, 0}, {10, 5}, {0, 5}, {0, 0}},
         DEV_GLY_SHAPE_RECT},
        {"a fifth point elsewhere",
         DEV_GLY_SHAPE_CLOSED_POLYGON,
         {{0, 0}, {10, 0}, {10, 5}, {0, 5}, {1, 1}},
         DEV_GLY_SHAPE_CLOSED_POLYGON},
        {"skewed",
         DEV_GLY_SHAPE_CLOSED_POLYGON,
         {{0, 0}, {10, 0}, {5, 5}, {0, 5}},
         DEV_GLY_SHAPE_CLOSED_POLYGON},
        {"open", DEV_GLY_SHAPE_POLYGON, {{0, 0}, {10, 0}, {10, 5}, {0, 5}}, DEV_GLY_SHAPE_POLYGON},
        {"three corners",
         DEV_GLY_SHAPE_CLOSED_POLYGON,
         {{0, 0}, {10, 0}, {10, 5}},
         DEV_GLY_SHAPE_CLOSED_POLYGON},
    };
    DEV_GLY_INFO_BODY body;
    for (CASE const& c : cases) {
        SCOPED_TRACE(c.name);
        DEV_GLY_ACAD_DRAWING_PRIMITIVE primitive;
        primitive.m_shape = c.shape;
        primitive.m_points.assign(c.points.begin(), c.points.end());
        // Works on the shape that is already set and changes it in place, so m_shape and m_points
        // must both be filled before.
        body.set_polygon_type(&primitive);
        EXPECT_EQ(primitive.m_shape, c.becomes);
    }
}

TEST(DrawingInfo, ReadsTheIntegerAttributesOfAnInstance) {
    struct CASE {
        char const* tag;
        char const* value;
        // A pointer to the getter lets one table cover attributes that are read by different
        // methods.
        int (DEV_GLY_ACAD_DRAWING_BLOCK_INSTANCE::*get)() const;
        int expected;
    };
    using INSTANCE = DEV_GLY_ACAD_DRAWING_BLOCK_INSTANCE;
    // Index and fillclr are read as hexadecimal, so "10" gives 16 and "1f" gives 31, while font
    // and rotate are decimal. Text that is no number gives index 0, and an unknown side gives -1.
    // The tag INDEX is not found here, since tags are put in lower case during the conversion and
    // this test fills the map directly.
    CASE const cases[] = {
        {"index", "1f", &INSTANCE::get_index, 31},
        {"index", "10", &INSTANCE::get_index, 16},
        {"index", "zz", &INSTANCE::get_index, 0},
        {"fillclr", "ff", &INSTANCE::get_fill_clr, 255},
        {"bundle", "3", &INSTANCE::get_bundles, 3},
        {"font", "12", &INSTANCE::get_font_size, 12},
        {"rotate", "90", &INSTANCE::get_rotate_degree, 90},
        {"side", "BOTTOM", &INSTANCE::get_port_side, 1},
        {"side", "bottom", &INSTANCE::get_port_side, -1},
        {"side", "RIGHT", &INSTANCE::get_port_side, 3},
        {"INDEX", "5", &INSTANCE::get_index, 0},
    };
    for (CASE const& c : cases) {
        SCOPED_TRACE(std::string(c.tag) + "=" + c.value);
        INSTANCE instance;
        instance.m_attributes.emplace(c.tag, c.value);
        // Has to follow the filling of the map, because the getters answer with the integers
        // worked out here.
        instance.init_int_attribs();
        EXPECT_EQ((instance.*c.get)(), c.expected);
    }
}

TEST(DrawingInfoDeathTest, RefusesBrokenDrawings) {
    struct CASE {
        char const* name;
        DXF_PAIRS blocks;
        char const* message;
    };
    // A root is a block that no other block inserts, so two blocks side by side give two roots and
    // two that insert each other give none. ELSEWHERE counts as a root as well, though it names no
    // template; alone in a file it only makes the conversion return false.
    CASE const cases[] = {
        {"an attribute before any insert",
         dxf_block("CORE_TILE", 0, 0, {{0, "ATTRIB"}, {2, "index"}, {1, "1"}}), "bl_inst != NULL"},
        {"two roots",
         join({dxf_block("CORE_TILE", 0, 0, point_at("0", "0")),
               dxf_block("IO_TILE", 0, 0, point_at("0", "0"))}),
         "Double root found."},
        {"an unknown block beside a root",
         join({dxf_block("CORE_TILE", 0, 0, point_at("0", "0")),
               dxf_block("ELSEWHERE", 0, 0, point_at("0", "0"))}),
         "Double root found."},
        {"no root",
         join({dxf_block("CORE_TILE", 0, 0, insert("IO_TILE", "0", "0")),
               dxf_block("IO_TILE", 0, 0, insert("CORE_TILE", "0", "0"))}),
         "root_found == true"},
        {"a polyline of one vertex",
         dxf_block("CORE_TILE", 0, 0,
                   {{0, "POLYLINE"}, {10, "0"}, {20, "0"}, {0, "VERTEX"}, {10, "1"}, {20, "1"}}),
         "Polygon should have more then one vertex"},
    };
    for (CASE const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FATAL(root_of(c.blocks), c.message);
    }
}

TEST(DrawingInfoDeathTest, RefusesBrokenQueries) {
    // The circle is spread over two files so that each file has one root. In a single file the
    // same two blocks would already stop the conversion for want of a root, as in the test above.
    DXF_PAIRS const tiles =
        dxf_block("CORE_TILE", 0, 0, join({point_at("0", "0"), insert("LOGIC_CELL", "2", "2")}));
    DXF_PAIRS const cells =
        dxf_block("LOGIC_CELL", 0, 0, join({point_at("0", "0"), insert("CORE_TILE", "1", "1")}));
    EXPECT_FATAL(
        {
            DRAWINGS drawings({{"tiles.dxf", tiles}, {"cells.dxf", cells}});
            drawings.body.get_block_hierarchy_for_template_at_detail(CORE_TILE, 0);
        },
        "Drawing template contains itself: CORE_TILE");
    // IO_PAD is in none of the blocks. A plain query for its definition gives null, but a
    // hierarchy cannot be built without one.
    EXPECT_FATAL(
        {
            DRAWINGS drawings({{"tiles.dxf", tile_blocks()}});
            drawings.body.get_block_hierarchy_for_template_at_detail(DEV_GLY_TEMPLATE_IO_PAD, 0);
        },
        "block_def != NULL");
    // The check concerns an object that was not initialised at all; the missing definition does
    // not come into it.
    EXPECT_FATAL(
        {
            DEV_GLY_INFO info(new DEV_GLY_INFO_BODY);
            info.get_block_definition(CORE_TILE);
        },
        "is_initialized ()");
    // An empty path names no instance, so locate refuses it and does not return the starting
    // block.
    EXPECT_FATAL(
        {
            DEV_GLY_INFO_BODY body;
            DEV_GLY_ACAD_BLOCK_INSTANCE_LOCATOR const empty;
            body.locate(empty, CORE_TILE, nullptr);
        },
        "locator.m_path.size () > 0");
}

} // namespace

namespace {

/// A device database of the test's own, in the working directory, that links to the installed one's files.
void use_own_device_database() {
    namespace fs = std::filesystem;
    // Only files are linked, and the folders are made anew, so that a file added by a test lands
    // in the working directory and not in the installed database. Tests should add files under new
    // names, because opening a linked name for writing follows the link.
    fs::path const installed = build_path("sample/devices");
    for (fs::directory_entry const& entry : fs::recursive_directory_iterator(installed))
        if (entry.is_regular_file()) {
            // Keeps the path below the installed folder, so that the copy has the same tree and
            // families are found in the same places.
            fs::path const link = fs::current_path() / fs::relative(entry.path(), installed);
            fs::create_directories(link.parent_path());
            // Throws if the link already exists, so the function can run only once in a working
            // directory.
            fs::create_symlink(entry.path(), link);
        }
    gen_set_device_db_fullpath(fs::current_path().string());
}

// A null `file` makes an element that names no drawing. The description is created with new and
// passed on by the callers to add_element, without being deleted here.
DEV_ELEMENT_DESC* element_drawing(int element, char const* file, bool second_pass) {
    auto* const body = new DEV_ELEMENT_DESC_BODY;
    body->set_int_data(DEV_ELEMENT_DESC_INT_ELEMENT_TYPE, element);
    if (file)
        body->set_string_data(DEV_ELEMENT_DESC_STRING_DRAWING_FILE, file);
    if (second_pass)
        body->set_bool_data(DEV_ELEMENT_DESC_BOOL_DRAWING_IN_SECOND_PASS, true);
    return new DEV_ELEMENT_DESC(body);
}

TEST(DrawingInfo, ReadsTheDrawingsThatTheDevicesElementsName) {
    // Has to come before the family's folder is asked for, or the drawings below would be written
    // into the installed database.
    use_own_device_database();
    FIO_PATH folder;
    DEV_PATH::get_ddb_path_of(DEV_FAMILY_TEASEL, &folder);
    write_file(folder.fullpath() + "tiles.dxf", dxf_text(dxf_file(tile_blocks())));
    // IO_TILE inserts LOGIC_CELL so that the file has a single root. The cell is defined here a
    // second time with a point at (50, 50), which would show in its rectangle if this definition
    // won.
    write_file(folder.fullpath() + "late.dxf",
               dxf_text(dxf_file(join({dxf_block("IO_TILE", 0, 0, insert("LOGIC_CELL", "0", "0")),
                                       dxf_block("LOGIC_CELL", 0, 0, point_at("50", "-50"))}))));

    auto* const basic_body = new DEV_BASIC_INFO_BODY;
    basic_body->set_enum_data(DEV_BASIC_INFO_ENUM_FAMILY, DEV_FAMILY_TEASEL);
    // The element of the second pass is added first, two elements name one file in different case,
    // and the last names none. The order of reading must therefore come from the pass, and the
    // element without a drawing must not make the initialisation fail.
    basic_body->add_element(element_drawing(5, "late.dxf", true));
    basic_body->add_element(element_drawing(6, "Tiles.DXF", false));
    basic_body->add_element(element_drawing(7, "tiles.dxf", false));
    basic_body->add_element(element_drawing(8, nullptr, false));
    auto* const device_body = new DEV_DEVICE_BODY;
    device_body->m_basic_info = new DEV_BASIC_INFO(basic_body);
    // The pointer is kept beside the DEV_GLY_INFO that wraps it, because the device can be set on
    // it only after the device has been built.
    auto* const drawings = new DEV_GLY_INFO_BODY;
    device_body->m_gly_info = new DEV_GLY_INFO(drawings);
    DEV_DEVICE device(device_body);
    // Must precede initialize, which takes the list of elements from this device.
    drawings->set_device(&device);

    s_DEV_GLY_DEBUG_FILE.set_debug_message_detail_level(5, false, true);
    ASSERT_TRUE(device.get_gly_info()->initialize());
    EXPECT_TRUE(device.get_gly_info()->is_initialized());
    EXPECT_EQ(device.get_gly_info()->get_block_definition(LOGIC_CELL)->m_bound_rect, rect(0, 0, 8, 4))
        << "the first pass's drawing wins";
    // Losing LOGIC_CELL to the first pass does not cost late.dxf its other block: what is not yet
    // defined is added.
    EXPECT_NE(device.get_gly_info()->get_block_definition(DEV_GLY_TEMPLATE_IO_TILE), nullptr);
    s_DEV_GLY_DEBUG_FILE.close();
    std::string const dump = read_file("DEV_GLY_debug_dump.txt");
    EXPECT_EQ(dump.find("tiles.dxf"), dump.rfind("tiles.dxf")) << "one file, named twice, is read once";
    // Shows that the file of the first pass is read before that of the second, against the order
    // in which the elements were added.
    EXPECT_LT(dump.find("tiles.dxf"), dump.find("late.dxf"));

    // The device's destroy releases the drawings; a new initialisation reads them again.
    device.get_gly_info()->destroy();
    EXPECT_EQ(device.get_gly_info()->get_block_definition(LOGIC_CELL), nullptr);
    // A destroy is no end state: the device and its elements are still there, so the same object
    // can be filled again.
    ASSERT_TRUE(device.get_gly_info()->initialize());
    EXPECT_EQ(device.get_gly_info()->get_block_definition(LOGIC_CELL)->m_bound_rect, rect(0, 0, 8, 4));
}

} // namespace

namespace {

TEST(DrawingSample, TheInstalledDrawingsGiveWhatWasWorkedOutOnPaper) {
    auto* const basic_body = new DEV_BASIC_INFO_BODY;
    basic_body->set_enum_data(DEV_BASIC_INFO_ENUM_FAMILY, DEV_FAMILY_TAMARACK);
    // Written in capitals and read from the installed database, as no database of the test's own
    // is set up here; matching the name must not depend on case.
    basic_body->add_element(element_drawing(20, "TM_CORE.DXF", false));
    basic_body->add_element(element_drawing(21, "tm_io.dxf", true));
    auto* const device_body = new DEV_DEVICE_BODY;
    device_body->m_basic_info = new DEV_BASIC_INFO(basic_body);
    auto* const body = new DEV_GLY_INFO_BODY;
    device_body->m_gly_info = new DEV_GLY_INFO(body);
    DEV_DEVICE device(device_body);
    body->set_device(&device);
    DEV_GLY_INFO& drawings = *device.get_gly_info();
    ASSERT_TRUE(drawings.initialize());

    struct CASE {
        DEV_GLY_TEMPLATE_ENUM block;
        DEV_GLY_INT_RECT rect;
        std::pair<int, int> port;
    };
    // The ports are again centres with the fraction cut off: for IO_BUFFER 10 / 2 = 5 and 9 / 2
    // gives 4. CARRY_CHAIN has no width, so its centre stays on x 0.
    CASE const cases[] = {
        {DEV_GLY_TEMPLATE_CARRY_CHAIN, rect(0, 0, 0, 8), {0, 4}},
        {LOGIC_CELL, rect(0, 0, 16, 8), {8, 4}},
        {ROUTING_MUX, rect(1, 1, 11, 11), {6, 6}},
        {CORE_TILE, rect(0, 0, 40, 20), {20, 10}},
        {DEV_GLY_TEMPLATE_IO_PAD, rect(0, 0, 4, 4), {2, 2}},
        {DEV_GLY_TEMPLATE_IO_BUFFER, rect(0, 0, 10, 9), {5, 4}},
        {DEV_GLY_TEMPLATE_IO_TILE, rect(0, 0, 30, 12), {15, 6}},
    };
    for (CASE const& c : cases) {
        SCOPED_TRACE(dstr_get_debug_string(c.block));
        ASSERT_NE(drawings.get_block_definition(c.block), nullptr);
        EXPECT_EQ(drawings.get_block_definition(c.block)->m_bound_rect, c.rect);
        EXPECT_EQ(xy(drawings.get_block_definition(c.block)->m_port_point), c.port);
    }

    // Gathers the chains from the whole hierarchy, at whatever depth they stand. The positions are
    // absolute, that is within CORE_TILE, and follow the order of the flat list.
    std::vector<std::pair<int, int>> carry_chains;
    for (DEV_GLY_BLOCK_INSTANCE const* node :
         drawings.get_block_instance_array_for_template_at_detail(CORE_TILE, 1))
        if (node->m_instance->m_template == DEV_GLY_TEMPLATE_CARRY_CHAIN)
            carry_chains.push_back(xy(node->m_absolute_position));
    EXPECT_EQ(carry_chains, (std::vector<std::pair<int, int>>{{14, 2}, {14, 11}}));

    DEV_GLY_ACAD_BLOCK_INSTANCE_LOCATOR locator;
    locator.m_path = {{DEV_GLY_TEMPLATE_IO_BUFFER, 1}, {DEV_GLY_TEMPLATE_IO_PAD, 0}};
    // Starts at (0, 0), so the result is the pad's position within IO_TILE.
    DEV_GLY_INT_POINT offset(0, 0);
    DEV_GLY_ACAD_DRAWING_BLOCK_INSTANCE const* const pad =
        drawings.locate(locator, DEV_GLY_TEMPLATE_IO_TILE, &offset);
    ASSERT_NE(pad, nullptr);
    EXPECT_EQ(xy(offset), std::pair(19, 7));
    EXPECT_EQ(pad->get_font_size(), 8);
}

} // namespace
