// How many local input muxes a LAB line or a local line feeds, and that the builder asks it of no other node.
#include "tests/ddb/zord/builder/builder_fixture.h"
#include "tests/support/fatal.h"

#include <gtest/gtest.h>

namespace {

TEST(LeimFanouts, ALabOrLocalLineAnswersItsCountAndAnyOtherNodeIsFatal) {
    SMALL_DIE die;
    unsigned const lab_line = die.add_nodes(re(276), 1).front();
    unsigned const local_line = die.add_nodes(re(43), 1).front();
    unsigned const unconnected_local_line = die.add_nodes(re(43), 1).front();
    unsigned const wire = die.add_nodes(re(264), 1).front();
    die.build().set_num_leim_fanouts(lab_line, 3);
    die.build().set_num_leim_fanouts(local_line, 1);
    die.build().set_num_leim_fanouts(wire, 2);
    auto const builder = die.make_builder();

    EXPECT_EQ(builder->get_num_leim_fanout_from_lab_or_local_line(lab_line), 3);
    EXPECT_EQ(builder->get_num_leim_fanout_from_lab_or_local_line(local_line), 1);
    EXPECT_EQ(builder->get_num_leim_fanout_from_lab_or_local_line(unconnected_local_line), 0);
    EXPECT_FATAL(builder->get_num_leim_fanout_from_lab_or_local_line(wire),
                 "re_type == DEV_ELEMENT_LAB_LINE || re_type == DEV_ELEMENT_LOCAL");
    EXPECT_FATAL(builder->get_num_leim_fanout_from_lab_or_local_line(DEV_ILLEGAL_GLOBAL_ID), "re != 0");
}

} // namespace
