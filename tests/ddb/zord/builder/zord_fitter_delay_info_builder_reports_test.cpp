// Reports and debug aids: the test-route file's refusals, the node sampling statistics file, the per-type
// summary, the route printer, and the types of the multicorner analysis.
#include "tests/ddb/zord/builder/builder_fixture.h"
#include "tests/support/debug_log.h"
#include "tests/support/fatal.h"
#include "tests/support/files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <string>
#include <vector>

namespace {

using BUILDER = ZORD_FITTER_DELAY_INFO_BUILDER;

constexpr DEV_ELEMENT_ENUM H4 = re(264);
constexpr DEV_ELEMENT_ENUM V4 = re(269);
constexpr DEV_ELEMENT_ENUM LAB_LINE = re(276);
constexpr DEV_ELEMENT_ENUM LE_BUFFER = re(45);

TEST(TestRoute, WithoutTheFileNothingHappens) {
    TEMPORARY_FOLDER folder;
    SMALL_DIE die;
    die.add_nodes(H4, 1);
    auto builder = die.make_builder();
    DEBUG_LOG log("ZORD_FDI");
    builder->sample_test_route();
    EXPECT_TRUE(log.lines().empty());
}

TEST(TestRoute, ABadFileStopsTheRunNamingTheLine) {
    SMALL_DIE die;
    unsigned const node = die.add_nodes(H4, 1).front();
    std::string const overlong = std::to_string(node) + std::string(260, ' ');
    struct CASE {
        char const* name;
        std::string contents;
        std::string logged;
        char const* fatal;
    };
    CASE const cases[] = {
        {"first line empty", "\n" + std::to_string(node) + "\n", "",
         "is_path_valid_for_delay_sampling(path)"},
        {"no route source or sink", std::to_string(node) + "\n", "",
         "is_path_valid_for_delay_sampling(path)"},
        {"not a number", "abc\n", "abc", "test route file parse error"},
        {"not a routing node", "12\n", "12", "test route file parse error"},
        {"longer than 255 characters", overlong + "\n", overlong, "test route file parse error"},
    };
    for (CASE const& c : cases) {
        SCOPED_TRACE(c.name);
        TEMPORARY_FOLDER folder;
        write_file("test_route.txt", c.contents);
        auto builder = die.make_builder();
        PROBE::set_up_elements(*builder);
        EXPECT_FATAL_LOGGED(builder->sample_test_route(), c.logged, c.fatal);
    }
}

TEST(TestRoute, EachNodeOfABlockEndsOneTimedRouteAndTheEndOfTheFileStopsTheRun) {
    TEMPORARY_FOLDER folder;
    SMALL_DIE die;
    // A logic-element output over an H4 wire into a LAB line, with the clock buffer and the interface node
    // that every die of the family has.
    unsigned const source = die.add_nodes(LE_BUFFER, 1).front();
    unsigned const wire = die.add_nodes(H4, 1, 6, 2, 4, 2).front();
    unsigned const sink = die.add_nodes(LAB_LINE, 1, 9).front();
    die.build().add_edge(source, wire);
    die.build().add_edge(wire, sink);
    die.add_nodes(re(358), 1, 10, 8);
    die.add_nodes(re(513), 1, 9);
    auto builder = die.make_builder();
    PROBE::set_up_elements(*builder);
    // The lookup table leads from the source over the wire into the sink.
    auto& table = PROBE::connection_lookup_table(*builder);
    connection_lookup open;
    open.valid = true;
    for (BUILDER::ELEMENT_INFO const& info : PROBE::element_info(*builder))
        table.emplace_back(static_cast<std::size_t>(info.m_num_nodes), open);
    auto const entry = [&](unsigned gid) -> connection_lookup& {
        ZORD_ROUTE_ELEMENT const* const element = PROBE::route_element(*builder, gid);
        return table[static_cast<std::size_t>(builder->get_element_index(element->get_element_enum()))]
                    [static_cast<std::size_t>(PROBE::node_index(*builder, gid))];
    };
    entry(source).fanout = wire;
    entry(wire).fanin = source;
    entry(wire).fanout = sink;
    entry(sink).fanin = wire;
    std::string const nodes =
        std::to_string(source) + "\n" + std::to_string(wire) + "\n" + std::to_string(sink) + "\n";
    std::string const marks[3] = {"S  ", "SE ", "S E"};
    unsigned const route[3] = {source, wire, sink};
    DEV_ELEMENT_ENUM const types[3] = {LE_BUFFER, H4, LAB_LINE};
    std::regex const timed(R"(^(.) GID (\d+) \((.*)\) \[(.*),(.*)\]$)");
    struct CASE {
        char const* name;
        std::string contents;
        int blocks;
    };
    // An empty last line ends the block, and the end of the file ends it again: the node list is kept.
    for (CASE const& c : {CASE{"one block", nodes, 1}, CASE{"ended twice", nodes + "\n", 2}}) {
        SCOPED_TRACE(c.name);
        write_file("test_route.txt", c.contents);
        // The child's debug lines go to a file, one flushed line at a time, since the run ends in it.
        EXPECT_FATAL(
            {
                auto log = std::make_shared<std::ofstream>("debug.log");
                msg_set_debug_sink([log](std::string_view tag, std::string_view text) {
                    if (tag == "ZORD_FDI")
                        *log << text << std::endl;
                });
                builder->sample_test_route();
            },
            "test route sampling finished");
        std::vector<std::string> lines;
        {
            std::ifstream file("debug.log");
            for (std::string line; std::getline(file, line);)
                lines.push_back(line);
        }
        // Each block of three nodes times the route to the sink three times, marked at the source and then
        // at the wire and the sink in turn, each time its nodes and an empty line.
        ASSERT_EQ(lines.size(), 1u + 12u * static_cast<std::size_t>(c.blocks));
        EXPECT_EQ(lines[0], "sampling test routes from file test_route.txt");
        std::string delays[3];
        for (int timing = 0; timing < 3 * c.blocks; ++timing) {
            SCOPED_TRACE(timing);
            for (int position = 0; position < 3; ++position) {
                std::string const& line = lines[static_cast<std::size_t>(1 + 4 * timing + position)];
                std::smatch parts;
                ASSERT_TRUE(std::regex_match(line, parts, timed)) << line;
                EXPECT_EQ(parts[1].str()[0], marks[timing % 3][position]);
                EXPECT_EQ(parts[2].str(), std::to_string(route[position]));
                EXPECT_EQ(parts[3].str(), builder->get_re_name_string(types[position]));
                EXPECT_GT(std::stod(parts[4].str()), 0.0);
                EXPECT_GT(std::stod(parts[5].str()), 0.0);
                // The same route each time, so the same delays.
                std::string const delay = parts[4].str() + "," + parts[5].str();
                if (timing == 0)
                    delays[position] = delay;
                EXPECT_EQ(delay, delays[position]);
            }
            EXPECT_EQ(lines[static_cast<std::size_t>(4 + 4 * timing)], "");
        }
    }
}

class NodeSamplingStats : public testing::Test {
protected:
    void SetUp() override {
        m_die.add_nodes(LE_BUFFER, 2);
        m_die.add_nodes(H4, 3);
        m_die.add_nodes(V4, 2);
        m_die.add_nodes(LAB_LINE, 1);
        m_builder = m_die.make_builder();
        BUILDER& b = *m_builder;
        PROBE::clear_connections(b);
        for (DEV_ELEMENT_ENUM type : {LE_BUFFER, H4, V4})
            PROBE::set_wire_type(b, type, WIRE_CORE);
        PROBE::set_wire_delays(b, {{LE_BUFFER, {}}, {H4, {}}, {V4, {}}, {LAB_LINE, {}}});
        // Types in element order: 2 LE buffers, one dead; 3 H4 wires by the all method, 2 of them timed;
        // 2 V4 wires by the all method, both dead and both timed; the LAB line has no wire type.
        PROBE::element_info_of(b, LE_BUFFER).m_num_nodes = 2;
        PROBE::element_info_of(b, H4).m_num_nodes = 3;
        PROBE::element_info_of(b, H4).m_sampling_method = BUILDER::SAMPLING_METHOD_ALL;
        PROBE::element_info_of(b, V4).m_num_nodes = 2;
        PROBE::element_info_of(b, V4).m_sampling_method = BUILDER::SAMPLING_METHOD_ALL;
        PROBE::element_info_of(b, LAB_LINE).m_num_nodes = 1;
        PROBE::num_dead_nodes(b) = {1, 0, 2, 0};
        ZORD_DELAY const timed(1e-10f, 1e-10f);
        PROBE::cached_all_route_delay(b) = {
            {}, {timed, ZORD_DELAY::ILLEGAL_ZORD_DELAY, timed}, {timed, timed}, {}};
    }

    SMALL_DIE m_die;
    std::unique_ptr<BUILDER> m_builder;
};

TEST_F(NodeSamplingStats, OneLinePerTypeWithAWireType) {
    TEMPORARY_FOLDER folder;
    m_builder->output_node_sampling_stats();
    std::string const expected = "#sampled / #non-dead nodes\n" + m_builder->get_re_name_string(LE_BUFFER) +
                                 " = 1/1 (100%)\n" + m_builder->get_re_name_string(H4) + " = 2/3 (66%)\n" +
                                 // Dead nodes that hold a delay: more sampled than alive, and no division.
                                 m_builder->get_re_name_string(V4) + " = 2/0 (0%)\n";
    EXPECT_EQ(read_file(m_builder->get_file_prefix() + "_node_sampling_stats.txt"), expected);
    EXPECT_EQ(
        std::filesystem::status(m_builder->get_file_prefix() + "_node_sampling_stats.txt").permissions() &
            std::filesystem::perms::owner_write,
        std::filesystem::perms::owner_write);
}

TEST_F(NodeSamplingStats, ThePercentageMayExceedAHundred) {
    TEMPORARY_FOLDER folder;
    PROBE::num_dead_nodes(*m_builder) = {1, 0, 1, 0};
    m_builder->output_node_sampling_stats();
    std::string const stats = read_file(m_builder->get_file_prefix() + "_node_sampling_stats.txt");
    EXPECT_NE(stats.find(m_builder->get_re_name_string(V4) + " = 2/1 (200%)\n"), std::string::npos) << stats;
}

TEST(Reports, TheSummaryGivesExtremesAndTheMeanOnlyForCountedNodes) {
    SMALL_DIE die;
    die.add_nodes(H4, 1);
    auto builder = die.make_builder();
    DEBUG_LOG log("ZORD_FDI");
    builder->print_re_summary(0, 0, {}, {}, {});
    EXPECT_EQ(log.take(), (std::vector<std::string>{"total count = 0", "number of delays sampled = 0"}));
    builder->print_re_summary(4, 3, ZORD_DELAY(4.0f, 8.0f), ZORD_DELAY(1.0f, 2.0f), ZORD_DELAY(10.0f, 20.0f));
    EXPECT_EQ(log.take(),
              (std::vector<std::string>{"total count = 4", "number of delays sampled = 3",
                                        "max delay = (4, 8)", "min delay = (1, 2)", "avg delay = (2.5, 5)"}));
}

TEST(Reports, ThePathLineHoldsEveryNode) {
    SMALL_DIE die(DEV_FAMILY_CORVANE, 12, 10);
    std::vector<unsigned> const wires = die.add_nodes(H4, 60, 3, 4, 4);
    auto builder = die.make_builder();
    DEBUG_LOG log("ZORD_FDI");
    builder->print_path(MEM_VECTOR<unsigned>(wires.begin(), wires.end()));
    ASSERT_EQ(log.lines().size(), 1u);
    std::string expected = "Path: ";
    for (unsigned const gid : wires)
        expected += std::to_string(gid) + " (" + builder->get_re_name_string(H4) + " at 3,4 length 4), ";
    EXPECT_EQ(log.lines().front(), expected);
    EXPECT_FALSE(builder->check_path({}));
}

TEST(Reports, AWireIsPrintedWithItsRealFanoutsAndTheirLoadPositions) {
    SMALL_DIE die;
    // An H4 wire of logical length 4 running along x over 50 microns, with loads at 20 and 40 microns, and
    // a redundant edge at 10 microns that is no fanout of its own.
    unsigned const wire = die.add_nodes(H4, 1, 3, 4, 4, 2).front();
    std::vector<unsigned> const lines = die.add_nodes(LAB_LINE, 3, 4, 4);
    die.build().add_edge(wire, lines[0]);
    die.build().add_edge(wire, lines[1]);
    die.build().add_edge(wire, lines[2], true);
    die.build().set_loads(wire, {{0, 20}, {0, 40}, {0, 10}});
    auto builder = die.make_builder();
    ZORD_ROUTE_INFO_BODY const& route = *die.die()->get_route_info()->get_body();
    DEBUG_LOG log("ZORD_FDI");
    builder->print_re_with_fanouts(wire);
    // Four segments of 40 / 4 = 10 microns: (20 + 5) / 10 is position 2, (40 + 5) / 10 position 4.
    EXPECT_EQ(
        log.lines(),
        (std::vector<std::string>{
            "FDI_RE_DEBUG_INFO: Info for fanouts of " + route.get_string_representation(wire) +
                " (GID = " + std::to_string(wire) + ", Length = 50)",
            "Fanout #0: " + route.get_string_representation(lines[0]) + " (GID=" + std::to_string(lines[0]) +
                ") at a distance of 20 microns (Loading position 2)",
            "Fanout #1: " + route.get_string_representation(lines[1]) + " (GID=" + std::to_string(lines[1]) +
                ") at a distance of 40 microns (Loading position 4)"}));
    EXPECT_FATAL(builder->print_re_with_fanouts(DEV_ILLEGAL_GLOBAL_ID), "gid != DEV_ILLEGAL_GLOBAL_ID");
}

TEST(Multicorner, TwelveTypesTakePartAndOnlyTheClockSpineIsGlobal) {
    SMALL_DIE die;
    die.add_nodes(H4, 1);
    auto builder = die.make_builder();
    for (int type : {43, 45, 264, 266, 267, 268, 269, 272, 273, 275, 283}) {
        EXPECT_TRUE(builder->should_include_in_multicorner_analysis(re(type))) << type;
        EXPECT_EQ(builder->find_scaling_factor_route_type(re(type)),
                  ZORD_FITTER_DELAY_INFO::SCALING_FACTOR_ROUTE_LOCAL)
            << type;
    }
    EXPECT_TRUE(builder->should_include_in_multicorner_analysis(re(294)));
    EXPECT_EQ(builder->find_scaling_factor_route_type(re(294)),
              ZORD_FITTER_DELAY_INFO::SCALING_FACTOR_ROUTE_GLOBAL);
    EXPECT_FALSE(builder->should_include_in_multicorner_analysis(re(265)));
    EXPECT_FATAL(builder->find_scaling_factor_route_type(re(265)), "Unexpected re type");
    // No other type takes part.
    int included = 0;
    for (int type = 0; type < DEV_ELEMENT_MAX; ++type)
        included += builder->should_include_in_multicorner_analysis(re(type)) ? 1 : 0;
    EXPECT_EQ(included, 12);
}

} // namespace
