#include "ddb/zord/builder/zord_fdi_wire_types.h"
#include "host/die/zord_die_builder.h"
#include "sample/devices/fdi_sample_die.h"
#include "tests/ddb/zord/builder/builder_fixture.h"
#include "tests/support/files.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using BUILDER = ZORD_FITTER_DELAY_INFO_BUILDER;

TEST(PeripherySampling, TheStoredStretchRunsFromTheDriverToTheFirstSinkPastThePeriphery) {
    SMALL_DIE die(DEV_FAMILY_ENUM{50});
    auto const one = [&](int type) { return die.add_nodes(re(type), 1, 3, 3)[0]; };
    std::map<char, unsigned> const node{
        {'C', one(264)}, {'D', one(269)}, {'P', one(900)}, {'Q', one(901)}, {'I', one(516)}};
    auto builder = die.make_builder();
    builder->assign_wire_types_for_periphery_sampling();
    auto const route = [&](std::string const& letters) {
        BUILDER::SAMPLED_ROUTE sampled;
        float delay = 1e-11f;
        for (char letter : letters) {
            delay += 1e-11f;
            sampled.push_back({node.at(letter), ZORD_DELAY(delay, delay)});
        }
        return sampled;
    };
    struct CASE {
        char const* route;
        int first;
        int count;
    } const cases[] = {
        {"CPPCD", 0, 4}, // a core entry ends it; the driver in front widens it
        {"CIDPC", 0, 5}, // a core entry followed by periphery does not end it
        {"PCD", 0, 2},   // no entry in front
        {"DCPQ", 1, 3},  // the last entry ends it
        {"CD", 0, 0},    // nothing outside the core: nothing stored
    };
    for (CASE const& each : cases) {
        SCOPED_TRACE(each.route);
        BUILDER::SAMPLED_ROUTE const whole = route(each.route);
        BUILDER::SAMPLED_ROUTE const expected(whole.begin() + each.first,
                                              whole.begin() + each.first + each.count);
        EXPECT_EQ(PROBE::periphery_stretch(*builder, whole), expected);
    }
}

/// A periphery node P with two periphery fanouts Q and R, neither with a fanout of its own: the search
/// hands over P-Q and still goes on to R, though the first branch already gave a route.
TEST(PeripherySampling, TheSearchFollowsEveryPeripheryFanoutAfterTheFirstRoute) {
    SMALL_DIE die;
    unsigned const p = die.add_nodes(re(900), 1, 3, 3)[0];
    unsigned const q = die.add_nodes(re(901), 1, 3, 3)[0];
    unsigned const r = die.add_nodes(re(901), 1, 3, 3)[0];
    die.build().add_edge(p, q);
    die.build().add_edge(p, r);
    auto builder = die.make_builder();
    builder->assign_wire_types_for_periphery_sampling();
    for (int type : {900, 901}) {
        PROBE::periphery_types(*builder).push_back({});
        PROBE::periphery_types(*builder).back().re_type = re(type);
    }
    PROBE::set_up_elements(*builder);
    auto& table = PROBE::connection_lookup_table(*builder);
    table.resize(PROBE::element_info(*builder).size());
    for (std::size_t index = 0; index < table.size(); ++index) {
        connection_lookup fresh;
        fresh.valid = true;
        table[index].assign(static_cast<std::size_t>(PROBE::element_info(*builder)[index].m_num_nodes),
                            fresh);
    }
    MEM_SET<unsigned int> visited;
    EXPECT_TRUE(PROBE::periphery_search(*builder, p, visited));
    EXPECT_EQ(visited, (MEM_SET<unsigned int>{p, q, r}));
}

TEST(PeripherySampling, EverySampleDieRouteIsARealTimedPathThroughThePeriphery) {
    TEMPORARY_FOLDER folder;
    DEV_FAMILY_INFO_MGR_BODY::get_instance()->read_default_family_data();
    for (FDI_SAMPLE_RECIPE const& recipe : {FDI_SAMPLE_FAMILY_50, FDI_SAMPLE_FAMILY_6}) {
        SCOPED_TRACE(static_cast<int>(recipe.m_family));
        DEV_DEVICE* const device = fdi_build_sample_device(recipe).release();
        DMGR_UTILITY::set_current_device(device);
        ZORD_DIE_INFO* const die = device->get_die_info()->cast_to_zor_die_info();
        ZORD_FITTER_DELAY_INFO_BODY body;
        body.set_transient_data_members(die);
        BUILDER builder(&body, BUILDER::DEFAULT_CONTROLS);
        builder.setup_data_required_for_sampling();
        builder.setup_sampling_environment_for_power_setting(CDB_PWR_TILE_SETTING_ENUM{0});
        // The node delays come first, as in a build: the periphery drivers read the LAB lines' wire classes.
        for (BUILDER::ELEMENT_INFO const& info : PROBE::element_info(builder)) {
            if (info.m_sampling_method == BUILDER::SAMPLING_METHOD_CONSTANT)
                builder.cache_route_delays_sampled_using_constant_method(info.m_re_type);
            else if (info.m_sampling_method == BUILDER::SAMPLING_METHOD_ALL)
                builder.cache_route_delays_sampled_using_all_method(info.m_re_type);
            else
                builder.cache_route_delays_sampled_using_rc_method(info.m_re_type);
        }
        std::size_t const before = PROBE::sampled_routes(builder).size();
        builder.sample_periphery();

        MEM_VECTOR<MEM_VECTOR<unsigned int>> const& paths = PROBE::periphery_paths(builder);
        ASSERT_FALSE(paths.empty());
        std::set<std::pair<unsigned, unsigned>> edges;
        for (ZORD_ROUTE_ELEMENT const& element : die->get_route_info()->get_body()->get_element_list())
            for (unsigned const to : zord_die_fanouts(element))
                edges.insert({ZORD_DIE_READER::gid(element), to});
        for (MEM_VECTOR<unsigned int> const& path : paths) {
            EXPECT_LE(path.size(), 50u);
            EXPECT_TRUE(builder.is_path_valid_for_delay_sampling(path, true, true, -1));
            // Each hop is an edge, except the one from a LAB line or local line into an interface node,
            // which no edge joins: the interface's driver is the line beside it.
            for (std::size_t i = 0; i + 1 < path.size(); ++i)
                EXPECT_TRUE(edges.contains({path[i], path[i + 1]}) ||
                            PROBE::wire_type(builder)[builder.get_re_node_type(path[i + 1])] ==
                                WIRE_TYPE_INTERFACE)
                    << die->get_route_info()->get_body()->get_string_representation(path[i]) << " -> "
                    << die->get_route_info()->get_body()->get_string_representation(path[i + 1]);
            bool outer = false;
            for (unsigned const gid : path) {
                int const wire_type = PROBE::wire_type(builder)[builder.get_re_node_type(gid)];
                outer = outer || wire_type == WIRE_TYPE_PERIPHERY || wire_type == WIRE_TYPE_INTERFACE;
            }
            EXPECT_TRUE(outer);
        }
        EXPECT_EQ(PROBE::sampled_routes(builder).size() - before, paths.size());
        for (std::size_t i = before; i < PROBE::sampled_routes(builder).size(); ++i)
            for (auto const& [gid, delay] : PROBE::sampled_routes(builder)[i])
                EXPECT_TRUE(delay.is_legal());

        DMGR_UTILITY::set_current_device(nullptr);
    }
}

} // namespace
