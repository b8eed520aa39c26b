// Drawing files for the tests, written as lists of group codes and values.
#pragma once

#include <string>
#include <utility>
#include <vector>

using DXF_PAIRS = std::vector<std::pair<int, std::string>>;

/// The file's text: each pair as a code line and a value line, with the line end given.
inline std::string dxf_text(DXF_PAIRS const& pairs, std::string const& line_end = "\n") {
    std::string text;
    for (auto const& [code, value] : pairs)
        text += std::to_string(code) + line_end + value + line_end;
    return text;
}

/// The pairs of a whole file: a header section, the BLOCKS section holding `blocks`, an ENTITIES section.
inline DXF_PAIRS dxf_file(DXF_PAIRS const& blocks) {
    DXF_PAIRS pairs = {{0, "SECTION"}, {2, "HEADER"},       {9, "$ACADVER"}, {1, "AC1015"},  {0, "ENDSEC"},
                       {0, "SECTION"}, {2, "CLASSES"},      {0, "ENDSEC"},   {0, "SECTION"}, {2, "BLOCKS"},
                       {0, "BLOCK"},   {2, "*Model_Space"}, {10, "0"},       {20, "0"},      {0, "ENDBLK"}};
    pairs.insert(pairs.end(), blocks.begin(), blocks.end());
    DXF_PAIRS const tail = {{0, "ENDSEC"}, {0, "SECTION"}, {2, "ENTITIES"}, {0, "ENDSEC"}, {0, "EOF"}};
    pairs.insert(pairs.end(), tail.begin(), tail.end());
    return pairs;
}

/// A block with its header and end.
inline DXF_PAIRS dxf_block(std::string const& name, double origin_x, double origin_y,
                           DXF_PAIRS const& entities) {
    DXF_PAIRS pairs = {{0, "BLOCK"},
                       {5, "1F"},
                       {100, "AcDbEntity"},
                       {8, "0"},
                       {100, "AcDbBlockBegin"},
                       {2, name},
                       {70, "0"},
                       {10, std::to_string(origin_x)},
                       {20, std::to_string(origin_y)},
                       {30, "0"},
                       {3, name}};
    pairs.insert(pairs.end(), entities.begin(), entities.end());
    pairs.push_back({0, "ENDBLK"});
    pairs.push_back({8, "0"});
    return pairs;
}
