// The switch query on the two sample dies, against its steps worked out here from the body's own maps and
// the die: the lumped flag of the type pair's switch, the lab clock into the register, the sampling type of
// the pair, the wire classes of the two nodes at their positions within their types, the driver type through
// which the edge enters a wire, the refined destination class, the node-pair, class-pair and type-pair ids
// with their fallbacks to setting 0, and the picosecond lookup. Nothing here reads the query tables, so a
// fault that the edge table and the lookups on each call share is caught as well.

#include "ddb/dev/catalogue/dev_family_info_mgr_body.h"
#include "ddb/zord/model/zord_fitter_delay_info.h"
#include "host/core/fio_path.h"
#include "host/design/dmgr_utility.h"
#include "host/die/zord_die_builder.h"
#include "host/die/zord_route_info.h"
#include "host/die/zord_route_timing_info.h"
#include "sample/devices/fdi_sample_die.h"
#include "tests/ddb/zord/model/body_builders.h"
#include "tests/ddb/zord/model/delay_queries_fixture.h"
#include "tests/ddb/zord/model/random_delay_body.h"
#include "tests/ddb/zord/model/sample_die_delays.h"
#include "tests/ddb/zord/zord_test_enums.h"
#include "tests/support/fatal.h"
#include "tests/support/files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace {

using random_delays::same_bits;

/// What each kind of switch data decided, over the pairs asked.
struct EXERCISED {
    int class_pairs = 0;
    int refined = 0;
    int node_pairs = 0;
    int type_pairs = 0;
    int lumped = 0;
};

/// The switch query, step by step, from the body's maps and the die.
class SWITCH_STEPS {
public:
    SWITCH_STEPS(ZORD_FITTER_DELAY_INFO_BODY const& body, ZORD_ROUTE_INFO_BODY const& route,
                 ZORD_ROUTE_TIMING_INFO const& timing)
        : m_body(body), m_route(route), m_list_info(route.get_route_element_list_info()) {
        // The driver type at the load end of each real edge from one wire into another, the last edge
        // between the two deciding. A wire without timing data enters its loads at driver input 0 and is
        // entered through no type.
        for (ZORD_ROUTE_ELEMENT const& node : route.get_element_list()) {
            if (!wire_classes(node.get_element_enum()))
                continue;
            ZORD_ROUTE_TIMING_NODE const from_timing = timing.get_timing_node(ZORD_DIE_READER::gid(node));
            for (int edge = 0; edge < node.get_first_purely_redundant_edge(); ++edge) {
                unsigned const fanout = node.get_fanout_incl_purely_redundant_edges(edge);
                int const idriver = from_timing.get_load_idriver(edge);
                if (wire_classes(type_of(fanout)) && idriver > 0)
                    m_entering_driver[{ZORD_DIE_READER::gid(node), fanout}] =
                        timing.get_timing_node(fanout).get_driver_type(idriver);
            }
        }
    }

    ZORD_DELAY answer(unsigned from, unsigned to, int from_setting, int to_setting,
                      EXERCISED& exercised) const {
        DEV_ELEMENT_ENUM const from_type = type_of(from);
        DEV_ELEMENT_ENUM const to_type = type_of(to);
        bool const has_property = m_body.has_switch_property(from_type, to_type);
        bool const lumped =
            has_property && m_body.get_switch_property(from_type, to_type).is_front_delay_lumped;
        auto const pwr = setting(lumped ? from_setting : to_setting);
        bool const lab_clock = (from_type == 560 || from_type == 358) && to_type == 516;
        if (m_body.lump_labclk_delay_to_ff() && lab_clock)
            return {0.0f, 0.0f};
        ZORD_ELEM_PAIR pair(from_type, to_type);
        if (!m_body.has_elem_pair_switch_type(pair))
            return {0.0f, 0.0f};
        exercised.lumped += lumped && from_setting != to_setting;

        ZORD_DELAY_ID_PAIR ids;
        switch (m_body.get_elem_pair_switch_type(pair)) {
        case ZORD_SWITCH_SAMPLING_TYPE_RC: {
            short const from_class = wire_class(from);
            short to_class = wire_class(to);
            if (from_class == -1 || to_class == -1)
                break;
            auto const driver = m_entering_driver.find({from, to});
            if (driver != m_entering_driver.end()) {
                ZORD_WCID_SWITCH_PAIR refinement(to_class, driver->second);
                if (m_body.has_refined_dest_wire_class_id(refinement)) {
                    to_class = m_body.get_refined_dest_wire_class_id(refinement);
                    ++exercised.refined;
                }
            }
            if (m_body.has_rc_based_switch_property(from_class, to_class)) {
                ids = m_body.get_rc_based_switch_property(from_class, to_class, pwr);
                exercised.class_pairs += ids.is_legal();
            }
            break;
        }
        case ZORD_SWITCH_SAMPLING_TYPE_GID:
            if (m_body.has_gid_based_switch_property(from, to)) {
                ids = m_body.get_gid_based_switch_property(from, to, pwr);
                exercised.node_pairs += ids.is_legal();
            }
            break;
        default: break;
        }
        if (!ids.is_legal() && has_property) {
            ZORD_MULTI_DELAY_ID_PAIR const& type_pair =
                m_body.get_switch_property(from_type, to_type).delay_id;
            ids = type_pair[pwr].is_legal() ? type_pair[pwr] : type_pair[0];
            exercised.type_pairs += ids.is_legal();
        }
        if (!ids.is_legal())
            return {0.0f, 0.0f};
        MEM_VECTOR<int> const& lookup = m_body.get_switch_delay_lookup();
        return {static_cast<float>(lookup.at(static_cast<std::size_t>(ids.rise_delay_id))) * 1e-12f,
                static_cast<float>(lookup.at(static_cast<std::size_t>(ids.fall_delay_id))) * 1e-12f};
    }

private:
    DEV_ELEMENT_ENUM type_of(unsigned gid) const {
        return m_route.get_route_element(gid)->get_element_enum();
    }

    MEM_VECTOR<short> const* wire_classes(DEV_ELEMENT_ENUM type) const {
        if (!m_body.has_fitter_delay_element(type))
            return nullptr;
        ZORD_FITTER_DELAY_ELEMENT_RC const* const rc =
            m_body.get_fitter_delay_element(type)->cast_to_rc_pattern();
        return rc ? &rc->m_vec_of_wire_class_id : nullptr;
    }

    /// The class at the node's position within its type: its node value less that of the type's first node.
    short wire_class(unsigned gid) const {
        DEV_ELEMENT_ENUM const type = type_of(gid);
        MEM_VECTOR<short> const* const classes = wire_classes(type);
        if (!classes)
            return -1;
        std::size_t const position =
            gid - ZORD_ROUTE_GID_MASK - m_list_info[static_cast<std::size_t>(type)].first;
        return classes->at(position);
    }

    ZORD_FITTER_DELAY_INFO_BODY const& m_body;
    ZORD_ROUTE_INFO_BODY const& m_route;
    MEM_VECTOR<ZORD_ROUTE_ELEMENT_LIST_INFO> const& m_list_info;
    std::map<std::pair<unsigned, unsigned>, DEV_ROUTING_SWITCH_ENUM> m_entering_driver;
};

/// Every edge, and for each node two nodes that it has no edge into, in each setting at each end: the query
/// and its lookups on each call against the steps.
void expect_switches_as_the_steps_give(ZORD_FITTER_DELAY_INFO_BODY const& body, ZORD_DIE_INFO const& die) {
    ZORD_ROUTE_INFO_BODY const& route = *die.get_route_info()->get_body();
    SWITCH_STEPS const steps(body, route, *die.get_route_timing_info());
    MEM_VECTOR<ZORD_ROUTE_ELEMENT> const& nodes = route.get_element_list();
    EXERCISED exercised;
    int mismatches = 0;
    int asked = 0;
    auto const compare = [&](unsigned from, unsigned to) {
        for (int from_setting : {0, 1})
            for (int to_setting : {0, 1}) {
                ZORD_DELAY const expected = steps.answer(from, to, from_setting, to_setting, exercised);
                ZORD_DELAY const fast =
                    body.query_switch_delay(from, to, setting(from_setting), setting(to_setting));
                ZORD_DELAY const looked_up =
                    body.query_switch_delay_checked(from, to, setting(from_setting), setting(to_setting));
                ++asked;
                if ((!same_bits(fast, expected) || !same_bits(looked_up, expected)) && ++mismatches <= 5)
                    ADD_FAILURE() << "switch from " << std::hex << from << " to " << to << std::dec
                                  << " in settings " << from_setting << ", " << to_setting << ": "
                                  << fast.rise_delay << "/" << fast.fall_delay << " and "
                                  << looked_up.rise_delay << "/" << looked_up.fall_delay << " against "
                                  << expected.rise_delay << "/" << expected.fall_delay;
            }
    };
    for (std::size_t index = 0; index < nodes.size(); ++index) {
        auto const fanouts = zord_die_fanouts(nodes[index]);
        for (unsigned const to : fanouts)
            compare(ZORD_DIE_READER::gid(nodes[index]), to);
        for (std::size_t const step : {1u, 5u}) {
            unsigned const to = ZORD_DIE_READER::gid(nodes[(index + step) % nodes.size()]);
            if (std::ranges::find(fanouts, to) == fanouts.end())
                compare(ZORD_DIE_READER::gid(nodes[index]), to);
        }
    }
    EXPECT_EQ(mismatches, 0) << "of " << asked << " questions";
    // The sample bodies decide switches by each kind of data that the steps know.
    EXPECT_GT(exercised.class_pairs, 0);
    EXPECT_GT(exercised.node_pairs, 0);
    EXPECT_GT(exercised.type_pairs, 0);
    EXPECT_GT(exercised.lumped, 0);
    std::printf(
        "%d questions: %d by class pairs (%d refined), %d by node pairs, %d by type pairs, %d lumped\n",
        asked, exercised.class_pairs, exercised.refined, exercised.node_pairs, exercised.type_pairs,
        exercised.lumped);
}

TEST(SwitchSteps, EveryEdgeOfTheSampleDiesAnswersAsTheStepsGive) {
    for (FDI_SAMPLE_RECIPE const& recipe : {FDI_SAMPLE_FAMILY_50, FDI_SAMPLE_FAMILY_6})
        with_sample_die_delays(recipe, [](ZORD_FITTER_DELAY_INFO_BODY const& body, ZORD_DIE_INFO& die) {
            expect_switches_as_the_steps_give(body, die);
        });
}

/// One installer, alone, while the tables are loaded: another installer in the same test would hide one that
/// leaves the edges' answers as they were.
struct INSTALLER {
    char const* name;
    bool refined_destinations;
    std::function<int(random_delays::RandomBody&)> install;
};

int install_type_pairs(random_delays::RandomBody& random) {
    ZORD_FITTER_DELAY_INFO::SWITCH_PROPERTY lumped;
    lumped.delay_id = ids(1, 2, 3, 4);
    lumped.is_front_delay_lumped = true;
    int installed = 0;
    for (int const from : random_delays::s_types)
        for (int const to : random_delays::s_types)
            if (!random.body().has_switch_property(type(from), type(to))) {
                random.body().add_switch_property(type(from), type(to), lumped);
                ++installed;
            }
    return installed;
}

/// Each edge's node pair: a new entry of setting 0 where there is none, else setting 1 where that is unset.
int install_node_pairs_by_setting(random_delays::RandomBody& random) {
    ZORD_FITTER_DELAY_INFO_BODY& body = random.body();
    int installed = 0;
    for (unsigned const from : random.nodes())
        for (unsigned const to : zord_die_fanouts(*random.route().get_route_element(from))) {
            if (!body.has_gid_based_switch_property(from, to))
                body.add_gid_based_switch_property(from, to, ZORD_DELAY_ID_PAIR(3, 4), setting(0));
            else if (!body.get_gid_based_switch_property(from, to)[1].is_legal())
                body.add_gid_based_switch_property(from, to, ZORD_DELAY_ID_PAIR(5, 6), setting(1));
            else
                continue;
            ++installed;
        }
    return installed;
}

int install_node_pairs_whole(random_delays::RandomBody& random) {
    ZORD_FITTER_DELAY_INFO_BODY& body = random.body();
    int installed = 0;
    for (unsigned const from : random.nodes())
        for (unsigned const to : zord_die_fanouts(*random.route().get_route_element(from)))
            if (!body.has_gid_based_switch_property(from, to)) {
                body.add_gid_based_switch_property(from, to, ids(7, 8, 9, 10));
                ++installed;
            }
    return installed;
}

int install_class_pairs_by_setting(random_delays::RandomBody& random) {
    ZORD_FITTER_DELAY_INFO_BODY& body = random.body();
    int installed = 0;
    for (short from = -1; from < random_delays::s_classes; ++from)
        for (short to = -1; to < random_delays::s_classes; ++to) {
            if (!body.has_rc_based_switch_property(from, to))
                body.add_rc_based_switch_property(from, to, ZORD_DELAY_ID_PAIR(2, 3), setting(0));
            else if (!body.get_rc_based_switch_property(from, to)[1].is_legal())
                body.add_rc_based_switch_property(from, to, ZORD_DELAY_ID_PAIR(9, 11), setting(1));
            else
                continue;
            ++installed;
        }
    return installed;
}

int install_class_pairs_whole(random_delays::RandomBody& random) {
    ZORD_FITTER_DELAY_INFO_BODY& body = random.body();
    int installed = 0;
    for (short from = -1; from < random_delays::s_classes; ++from)
        for (short to = -1; to < random_delays::s_classes; ++to)
            if (!body.has_rc_based_switch_property(from, to)) {
                body.add_rc_based_switch_property(from, to, ids(4, 5, 6, 7));
                ++installed;
            }
    return installed;
}

int install_refined_destinations(random_delays::RandomBody& random) {
    ZORD_FITTER_DELAY_INFO_BODY::REFINED_DEST_MAP refined;
    for (short wcid = 0; wcid < random_delays::s_classes; ++wcid)
        for (int each = 0; each <= random_delays::s_drivers; ++each)
            refined[ZORD_WCID_SWITCH_PAIR(wcid, driver(each))] =
                static_cast<short>((wcid + 1 + each) % random_delays::s_classes);
    random.body().set_refined_dest_wire_class_id_map(refined);
    return static_cast<int>(refined.size());
}

TEST(SwitchSteps, EachInstallerAloneWhileLoadedChangesTheAnswersOfTheEdgesAtOnce) {
    INSTALLER const installers[] = {
        {"type-pair switches", false, install_type_pairs},
        {"node-pair switches, one setting at a time", false, install_node_pairs_by_setting},
        {"node-pair switches, both settings", false, install_node_pairs_whole},
        {"class-pair switches, one setting at a time", false, install_class_pairs_by_setting},
        {"class-pair switches, both settings", false, install_class_pairs_whole},
        {"refined destination classes", false, install_refined_destinations},
    };
    for (INSTALLER const& installer : installers) {
        SCOPED_TRACE(installer.name);
        // Not every random die has edges that each installer can change: the seeds together have.
        int changed = 0;
        for (unsigned seed : {3u, 4u, 5u}) {
            SCOPED_TRACE(testing::Message() << "seed " << seed);
            random_delays::RandomBody random(seed, installer.refined_destinations);
            ZORD_FITTER_DELAY_INFO_BODY& body = random.body();
            body.load_delay_query_data(true);
            std::vector<ZORD_DELAY> before;
            auto const each_edge = [&](auto visit) {
                for (unsigned const from : random.nodes())
                    for (unsigned const to : zord_die_fanouts(*random.route().get_route_element(from)))
                        for (auto [from_setting, to_setting] : {std::pair{0, 1}, {1, 0}, {1, 1}})
                            visit(from, to, from_setting, to_setting);
            };
            each_edge([&](unsigned from, unsigned to, int from_setting, int to_setting) {
                before.push_back(
                    body.query_switch_delay(from, to, setting(from_setting), setting(to_setting)));
            });
            ASSERT_GT(installer.install(random), 0);
            int mismatches = 0;
            std::size_t asked = 0;
            each_edge([&](unsigned from, unsigned to, int from_setting, int to_setting) {
                ZORD_DELAY const found =
                    body.query_switch_delay(from, to, setting(from_setting), setting(to_setting));
                changed += !same_bits(found, before[asked++]);
                mismatches +=
                    !same_bits(found, random.expected_switch_delay(from, to, from_setting, to_setting));
            });
            EXPECT_EQ(mismatches, 0);
            body.free_delay_query_data();
        }
        EXPECT_GT(changed, 0) << "the installer changes what some edge answers";
    }
}

/// Two nodes of a constant type with an edge between them, and the type pair's switch of 100 and 200 ps.
class SwitchStepsHandBuilt : public testing::Test {
protected:
    void SetUp() override {
        m_die = std::make_unique<ZORD_DIE_INFO>(m_sample.m_device.get());
        ZORD_DIE_BUILDER build(m_die.get(), 1, 1);
        m_from = build.add_route_element(type(12), 0, 0);
        m_to = build.add_route_element(type(12), 0, 0);
        build.add_edge(m_from, m_to);
        m_body.set_switch_delay_lookup({100, 200});
        ZORD_FITTER_DELAY_INFO::SWITCH_PROPERTY property;
        property.delay_id = ids(0, 1);
        m_body.add_switch_property(type(12), type(12), property);
        m_body.set_data_loaded(true);
        m_body.set_transient_data_members(m_die.get());
    }

    KORBANEL_SAMPLE_DEVICE m_sample = korbanel_build_sample_device({});
    std::unique_ptr<ZORD_DIE_INFO> m_die;
    ZORD_FITTER_DELAY_INFO_BODY m_body;
    unsigned m_from = 0;
    unsigned m_to = 0;
};

TEST_F(SwitchStepsHandBuilt, SamplingTypesInstalledWhileLoadedGiveTheEdgeItsTypePairSwitchAtOnce) {
    m_body.load_delay_query_data(true);
    // Without a sampling type the pair costs nothing, whatever switch it has.
    expect_delay(m_body.query_switch_delay(m_from, m_to, setting(0), setting(0)), 0.0f, 0.0f);
    m_body.set_elem_pair_switch_type_map(
        {{ZORD_ELEM_PAIR(type(12), type(12)), ZORD_SWITCH_SAMPLING_TYPE_RE}});
    expect_delay(m_body.query_switch_delay(m_from, m_to, setting(0), setting(0)), 1e-10f, 2e-10f);
    expect_delay(m_body.query_switch_delay(m_from, m_to, setting(1), setting(1)), 1e-10f, 2e-10f);
}

} // namespace
