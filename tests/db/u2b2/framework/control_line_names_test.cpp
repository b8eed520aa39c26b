// The control lines' names, as the blocks' in-block routing graphs spell their graph ports.

#include "db/u2b2/framework/u2b2_control_line_names.h"

#include <gtest/gtest.h>

#include <string_view>

namespace {

// The expected names are written out as literals, because a mistyped constant would still compile
// and would simply name no graph port.
TEST(ControlLineNames, AreTheGraphPortsOfTheBlocks) {
    struct CASE {
        std::string_view constant;
        std::string_view graph_port;
    } const cases[] = {
        {IBR_LSIMA, "lsima"},     {IBR_LSIMB, "lsimb"},     {IBR_LSIMC, "lsimc"},
        {IBR_LSIMD, "lsimd"},     {IBR_LSIME, "lsime"},     {IBR_LSIMF, "lsimf"},
        {IBR_LABCLKA, "labclka"}, {IBR_LABCLKB, "labclkb"}, {IBR_LABCLKC, "labclkc"},
        {IBR_LABCLKD, "labclkd"}, {IBR_CLKMX0, "clkmx0"},   {IBR_CLKMX1, "clkmx1"},
        {IBR_CLKMX2, "clkmx2"},   {IBR_CLKMX3, "clkmx3"},
    };
    // Both sides are string views, so their characters are compared and not their addresses.
    for (CASE const& each : cases)
        EXPECT_EQ(each.constant, each.graph_port);
}

} // namespace
