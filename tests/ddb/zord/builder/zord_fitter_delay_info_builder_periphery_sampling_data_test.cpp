#include "ddb/zord/builder/zord_fdi_wire_types.h"
#include "ddb/zord/cache/zord_fdi_cache.h"
#include "tests/ddb/zord/builder/builder_fixture.h"
#include "tests/support/debug_log.h"
#include "tests/support/fatal.h"

#include <gtest/gtest.h>

namespace {

using BUILDER = ZORD_FITTER_DELAY_INFO_BUILDER;

std::string joined(std::vector<std::string> const& lines) {
    std::string text;
    for (std::string const& line : lines)
        text += line + "\n";
    return text;
}

constexpr int H4 = 264, P = 900, Q = 901, R = 902, LAB_LINE = 276, IFACE = 516;

/// Core wires c0, c1; periphery P (p0, p1, p2), Q (q0) and R (r0); a LAB line l; interface nodes i0, i1.
///   c0 -> p0 -> p1 -> q0 -> c1;  l -> r0 -> c1;  i0 -> p2 twice, i1 -> p2;  p2 drives nothing.
/// Worked by hand: P is driven by the core and by itself and drives itself and Q, so it is neither source
/// nor sink, prefers P as fan-out (a tie with Q, the lower type wins) and the interface as fan-in (its three
/// edges into p2 outnumber the one from the core and the one from P); Q prefers P and the core; R, driven
/// only by a LAB line, is a source. Only p0 may start a route: p1 and q0 are driven by periphery, p2 drives
/// nothing. i0 alone starts routes into P.
struct PERIPHERY_DIE {
    SMALL_DIE die{DEV_FAMILY_ENUM{50}};
    unsigned c0, c1, p0, p1, p2, q0, r0, l, i0, i1;

    PERIPHERY_DIE() {
        auto const one = [this](int type) { return die.add_nodes(re(type), 1, 3, 3)[0]; };
        c0 = one(H4);
        c1 = one(H4);
        p0 = one(P);
        p1 = one(P);
        p2 = one(P);
        q0 = one(Q);
        r0 = one(R);
        l = one(LAB_LINE);
        i0 = one(IFACE);
        i1 = one(IFACE);
        ZORD_DIE_BUILDER& build = die.build();
        for (auto const& [from, to] : {std::pair{c0, p0},
                                       {p0, p1},
                                       {p1, q0},
                                       {q0, c1},
                                       {l, r0},
                                       {r0, c1},
                                       {i0, p2},
                                       {i0, p2},
                                       {i1, p2}})
            build.add_edge(from, to);
    }

    std::unique_ptr<BUILDER> prepared() {
        auto builder = die.make_builder();
        builder->assign_wire_types_for_periphery_sampling();
        return builder;
    }
};

periphery_re_type_info const& record_of(BUILDER& builder, int type) {
    for (periphery_re_type_info const& record : PROBE::periphery_types(builder))
        if (record.re_type == re(type))
            return record;
    ADD_FAILURE() << "no record of type " << type;
    static periphery_re_type_info const none;
    return none;
}

TEST(PeripherySamplingData, ConnectionsRecordsAndStartingPointsOfOneWalk) {
    PERIPHERY_DIE die;
    auto builder = die.prepared();
    builder->compute_periphery_sampling_data();

    MEM_VECTOR<VTL_BOOL_VECTOR> const& chip = PROBE::chip_conn_matrix(*builder);
    std::set<std::pair<int, int>> connected;
    for (int from = 0; from < DEV_ELEMENT_MAX; ++from)
        for (int to = 0; to < DEV_ELEMENT_MAX; ++to)
            if (chip[static_cast<std::size_t>(from)][static_cast<unsigned>(to)])
                connected.insert({from, to});
    EXPECT_EQ(connected, (std::set<std::pair<int, int>>{
                             {H4, P}, {P, P}, {P, Q}, {Q, H4}, {LAB_LINE, R}, {R, H4}, {IFACE, P}}));

    struct EXPECTED {
        int type;
        bool is_src;
        bool is_sink;
        int fanin;
        int fanout;
    } const expected[] = {
        {P, false, false, IFACE, P}, {Q, false, false, P, H4}, {R, true, false, LAB_LINE, H4}};
    ASSERT_EQ(PROBE::periphery_types(*builder).size(), 3u);
    for (EXPECTED const& each : expected) {
        SCOPED_TRACE(each.type);
        periphery_re_type_info const& record = record_of(*builder, each.type);
        EXPECT_EQ(record.is_src, each.is_src);
        EXPECT_EQ(record.is_sink, each.is_sink);
        EXPECT_EQ(record.preferred_fanin_re_type, re(each.fanin));
        EXPECT_EQ(record.preferred_fanout_re_type, re(each.fanout));
        EXPECT_EQ(record.nelem, each.type == P ? 3 : 1);
    }
    EXPECT_EQ(PROBE::periphery_starting_points(*builder), (MEM_SET<unsigned>{die.p0, die.r0, die.i0}));

    MEM_VECTOR<VTL_BOOL_VECTOR> const& periphery = PROBE::periphery_conn_matrix(*builder);
    EXPECT_TRUE(periphery[H4][P]);
    EXPECT_TRUE(periphery[Q][H4]);
    EXPECT_TRUE(periphery[IFACE][P]);
    EXPECT_FALSE(periphery[LAB_LINE][H4]);
}

TEST(PeripherySamplingData, AReplayFromTheCacheRestoresEverythingAndPrintsTheSame) {
    PERIPHERY_DIE die;
    auto* const cache = new ZORD_FDI_CACHE;
    cache->set_data_loaded(true);
    std::string computed_log, replayed_log;
    MEM_VECTOR<int> wire_types;
    MEM_SET<unsigned> starts;
    {
        auto builder = die.prepared();
        PROBE::cache(*builder) = cache;
        DEBUG_LOG log("ZORD_FDI");
        builder->compute_periphery_sampling_data();
        computed_log = joined(log.lines());
        wire_types = PROBE::wire_type(*builder);
        starts = PROBE::periphery_starting_points(*builder);
        PROBE::cache(*builder) = nullptr;
    }
    ASSERT_TRUE(cache->get_cache_type_loaded(ZORD_FDI_CACHE_TYPE_PREPARATION_DATA));
    cache->reset_object_iterators();
    auto builder = die.die.make_builder();
    PROBE::cache(*builder) = cache;
    PROBE::wire_type(*builder).assign(DEV_ELEMENT_MAX, WIRE_TYPE_UNKNOWN);
    {
        DEBUG_LOG log("ZORD_FDI");
        builder->compute_periphery_sampling_data();
        replayed_log = joined(log.lines());
    }
    EXPECT_EQ(PROBE::wire_type(*builder), wire_types);
    EXPECT_EQ(PROBE::periphery_starting_points(*builder), starts);
    EXPECT_EQ(replayed_log, computed_log);
    EXPECT_NE(computed_log.find("RE "), std::string::npos) << computed_log;
}

TEST(PeripherySamplingData, APeripheryTypeWithoutConnectionsIsAnInterfaceOrAnError) {
    {
        PERIPHERY_DIE die;
        die.die.add_nodes(re(903), 1, 4, 4);
        auto builder = die.prepared();
        EXPECT_FATAL(builder->compute_periphery_sampling_data(),
                     std::string("Problem with ") + dstr_get_debug_string(re(903)) +
                         ". Either this RE is a periphery RE that has no fanin nor fanout, or it is an "
                         "interface RE that has no LL interface port mapping defined.");
        // Without the interface port mapping such a type is an interface, and its instance starts no route.
        PROBE::use_route_block_interface_info(*builder) = false;
        builder->compute_periphery_sampling_data();
        EXPECT_EQ(PROBE::wire_type(*builder)[903], WIRE_TYPE_INTERFACE);
        EXPECT_EQ(PROBE::periphery_types(*builder).size(), 3u);
    }
    {
        PERIPHERY_DIE die;
        // An interface that drives the core directly breaks the rule that they meet through periphery only.
        die.die.build().add_edge(die.i1, die.c0);
        auto builder = die.prepared();
        EXPECT_FATAL(
            builder->compute_periphery_sampling_data(),
            "!(m_wire_type[itype] == WIRE_TYPE_INTERFACE && m_wire_type[to_type] == WIRE_TYPE_CORE)");
    }
}

} // namespace
