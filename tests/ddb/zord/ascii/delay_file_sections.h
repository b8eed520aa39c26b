// Bodies bound to the sample die, and the small steps with which the tests of the delay file write a
// section of one body as text and read it back, into the same body or into another.
#pragma once

#include "ddb/dev/model/dev_basic_info.h"
#include "ddb/dev/model/dev_device.h"
#include "ddb/zord/ascii/zord_fitter_delay_info_parser.h"
#include "host/die/zord_die_info.h"
#include "host/names/dev_speed_enum.h"
#include "sample/devices/korbanel_sample_device.h"
#include "tests/ddb/zord/zord_test_enums.h"
#include "tests/support/files.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

/// A body bound to the sample die, whose basic info is given speed grade 7.
struct BOUND_BODY {
    KORBANEL_SAMPLE_DEVICE sample = korbanel_build_sample_device({});
    ZORD_FITTER_DELAY_INFO_BODY body;

    BOUND_BODY() {
        ZORD_DIE_INFO* const die = sample.m_device->get_die_info()->cast_to_zor_die_info();
        die->get_device()->get_basic_info()->get_body()->set_enum_data(
            static_cast<DEV_BASIC_INFO_ENUM_DATA_ENUM>(4), DEV_SPEED_7);
        body.set_transient_data_members(die);
    }
};

/// The value of a parent's child record.
inline std::string value_of(ZORD_SYNTAX_NODE const& parent, int child) {
    return parent.get_child_node(child)->get_child_node(0)->get_string();
}

/// The sample die's first routing elements.
inline std::vector<unsigned> first_routing_elements(BOUND_BODY const& bound, unsigned count) {
    ZORD_ROUTE_INFO const* const routes = bound.body.get_die_info()->get_route_info();
    std::vector<unsigned> gids;
    for (unsigned value = 0; value < count; ++value)
        gids.push_back(routes->get_global_id(ZORD_GRAPH_TYPE_ROUTING, value));
    return gids;
}

/// The sample die's logic-block lines, the type that the RC elements below describe; a file gives one wire
/// class for each of its nodes.
inline constexpr int s_lab_line = 276;

/// `first`, then class 5 for each further logic-block line of the sample die.
inline MEM_VECTOR<short> lab_line_classes(BOUND_BODY const& bound, std::initializer_list<short> first) {
    int const lines =
        bound.body.get_die_info()->get_route_info()->get_body()->get_num_element(type(s_lab_line));
    EXPECT_GE(lines, static_cast<int>(first.size()));
    MEM_VECTOR<short> classes(first);
    classes.resize(static_cast<std::size_t>(lines), 5);
    return classes;
}

/// Wire classes as a file spells them.
inline std::string as_text(MEM_VECTOR<short> const& classes) {
    std::string text;
    for (short const id : classes)
        text += (text.empty() ? "" : " ") + std::to_string(id);
    return text;
}

/// Writes the element section of `from` and reads it into `to`.
inline void pass_elements(BOUND_BODY& from, BOUND_BODY& to) {
    ZORD_SYNTAX_PARSER owner(new ZORD_SYNTAX_NODE(ZORD_SYNTAX_PARSER::get_root_string()));
    ZORD_SYNTAX_NODE* const root = owner.build_syntax_tree();
    ZORD_FITTER_DELAY_INFO_PARSER(&from.body).add_element_info_to_syntax_tree(root);
    ZORD_SYNTAX_PARSER::dump_syntax_tree("elements.fdi", root);
    ZORD_SYNTAX_PARSER reader({"elements.fdi"}, "-+.:", false);
    ZORD_SYNTAX_NODE const* const section = reader.build_syntax_tree()->get_child_node(0);
    ASSERT_EQ(section->get_string(), "ELEMENT_DELAYS");
    ZORD_FITTER_DELAY_INFO_PARSER const parser(&to.body);
    for (int i = 0; i < section->get_num_children(); ++i)
        parser.parse_element_delay(section->get_child_node(i));
}

inline ZORD_MULTI_DELAY_ID_PAIR id_pair(short rise0, short fall0, short rise1 = -1, short fall1 = -1) {
    ZORD_MULTI_DELAY_ID_PAIR ids;
    ids[0] = ZORD_DELAY_ID_PAIR(rise0, fall0);
    ids[1] = ZORD_DELAY_ID_PAIR(rise1, fall1);
    return ids;
}

/// The first section of a text, read as a file would be; the reader keeps the tree.
inline ZORD_SYNTAX_NODE const* read_section(std::unique_ptr<ZORD_SYNTAX_PARSER>& reader,
                                            std::string const& text) {
    write_file("section.fdi", text);
    reader = std::make_unique<ZORD_SYNTAX_PARSER>(std::vector<std::string>{"section.fdi"}, "-+.:", false);
    return reader->build_syntax_tree()->get_child_node(0);
}
