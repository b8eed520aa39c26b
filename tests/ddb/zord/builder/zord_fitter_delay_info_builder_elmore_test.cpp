// The wire delay that the tables answer for every timed class representative, and for every node that the
// all method timed, is the Elmore delay of the node's own stage on the route that it was timed on (the lookup
// table's route through it, which the builder keeps after the build), worked here from the sample die's own
// figures: the generator's resistance and capacitance per micron, its wire lengths, its driver switch types
// and their input capacitances, and driver values that the test plants in the engine.
#include "ddb/dev/catalogue/dev_family_info_mgr_body.h"
#include "ddb/dev/model/dev_basic_info.h"
#include "ddb/dev/model/dev_device.h"
#include "ddb/dev/model/dev_element_desc.h"
#include "ddb/zord/model/zord_fitter_delay_info.h"
#include "host/die/zord_die_builder.h"
#include "host/timing/nlspc_engine.h"
#include "host/timing/tapi_advanced_spice_rc.h"
#include "host/timing/tim_delay_tree_node.h"
#include "host/timing/tim_engine_builder.h"
#include "sample/devices/fdi_sample_die.h"
#include "tests/ddb/zord/builder/builder_fixture.h"
#include "tests/support/fatal.h"
#include "tests/support/files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr double PS = 1e-12;

/// Every switch type that drives an element of the sample dies, with driver values of the test's own:
/// rise, then fall.
TIM_DRIVER_MODEL planted_driver(int switch_type) {
    TIM_DRIVER_MODEL model;
    model.intrinsic[0] = (15 + switch_type % 9) * PS;
    model.intrinsic[1] = (13 + switch_type % 7) * PS;
    model.resistance[0] = 500.0 + 25.0 * (switch_type % 5);
    model.resistance[1] = 450.0 + 30.0 * (switch_type % 4);
    return model;
}
constexpr int s_switch_types[] = {10, 11, 20, 21, 22, 24, 30, 41, 42, 47, 50, 51, 52, 60};

void plant_drivers() {
    for (int const type : s_switch_types)
        TIM_CHARACTERISATION::set_driver_model(sw(type), planted_driver(type));
}

/// The switch type of a sample element's driver input: the type's own driver on the current device's
/// family, or a LAB line's secondary one.
DEV_ROUTING_SWITCH_ENUM driver_of(DEV_ELEMENT_ENUM type, int idriver) {
    if (idriver == 1) {
        EXPECT_EQ(type, re(276));
        return FDI_SAMPLE_SECONDARY_DRIVER;
    }
    EXPECT_EQ(idriver, 0);
    return fdi_sample_driver(type, DMGR_UTILITY::get_current_device()->get_basic_info()->get_family_enum());
}

/// The wire's microns as the generator lays it: pitches of its cells, one more on a vertical wire, and a
/// short stub for what is no wire.
double microns_of(ZORD_ROUTE_ELEMENT const& element) {
    int const length = element.get_length();
    if (length == 0)
        return FDI_SAMPLE_POINT_LENGTH;
    bool const vertical = element.get_direction() >= 3;
    return FDI_SAMPLE_PITCH * (vertical ? length + 1 : length);
}

/// The fanout edge from one node to another and its load data on the die. A hop that is no edge of the
/// graph, as from a LAB line to an interface node, enters through driver input 0 at the far end.
struct EDGE {
    int idriver = 0;
    int position = 0;
};
EDGE edge_between(ZORD_DIE_INFO const& die, unsigned from, unsigned to) {
    ZORD_ROUTE_ELEMENT const* const element = die.get_route_info()->get_body()->get_route_element(from);
    ZORD_ROUTE_TIMING_NODE const node = die.get_route_timing_info()->get_timing_node(from);
    for (int edge = 0; edge < element->get_num_edges(); ++edge)
        if (element->get_fanout_incl_purely_redundant_edges(edge) == to) {
            EDGE found;
            found.idriver = node.get_load_idriver(edge);
            int x = 0;
            int y = 0;
            node.get_load(edge, found.position, x, y);
            return found;
        }
    return {0, static_cast<int>(microns_of(*element))};
}

/// The node's index among the nodes of its type.
int index_of(ZORD_ROUTE_INFO_BODY const& route, unsigned gid) {
    DEV_ELEMENT_ENUM const type = route.get_route_element(gid)->get_element_enum();
    for (int i = 0; i < route.get_num_element(type); ++i)
        if (route.get_global_id(type, i) == gid)
            return i;
    ADD_FAILURE() << "no index for " << gid;
    return 0;
}

/// The own delay of route[at], one half: from its arrival to that of what follows it on the route, the next
/// node's driver input or the sink cell's port; the first node also carries the source cell's output port.
double elmore(ZORD_DIE_INFO const& die, std::vector<unsigned> const& route, std::size_t at,
              DB_OUTPUT_PORT_TYPE oport, DB_INPUT_PORT_TYPE iport, int half, double slowdown) {
    ZORD_ROUTE_INFO_BODY const& routing = *die.get_route_info()->get_body();
    unsigned const gid = route[at];
    ZORD_ROUTE_ELEMENT const& element = *routing.get_route_element(gid);
    DEV_ELEMENT_ENUM const type = element.get_element_enum();
    int const index = index_of(routing, gid);
    double const length = microns_of(element);
    double const r = fdi_sample_resistance_per_micron(type, index);
    double const c = fdi_sample_capacitance_per_micron(type, index) * 1e-15;

    int const entered = at == 0 ? 0 : edge_between(die, route[at - 1], gid).idriver;
    TIM_DRIVER_MODEL const driver = planted_driver(driver_of(type, entered));

    double load = NLSPC_ENGINE_READER::CELL_INPUT_CAPACITANCE;
    double position = length;
    double port = TIM_CHARACTERISATION::get_input_port_delay(iport).delay[half];
    if (at + 1 < route.size()) {
        unsigned const next = route[at + 1];
        EDGE const edge = edge_between(die, gid, next);
        load = fdi_sample_input_capacitance(
            driver_of(routing.get_route_element(next)->get_element_enum(), edge.idriver));
        position = edge.position;
        port = 0.0;
    }
    double const wire = r * c * (position * length - position * position / 2.0) + r * position * load;
    double delay =
        slowdown * (driver.intrinsic[half] + driver.resistance[half] * (c * length + load)) + wire + port;
    if (at == 0)
        delay += TIM_CHARACTERISATION::get_output_port_delay(oport).delay[half];
    return delay;
}

bool is_power_dependent(DEV_ELEMENT_ENUM type) {
    DEV_ELEMENT_DESC const* const desc =
        DMGR_UTILITY::get_current_device()->get_basic_info()->get_element_by_enum(type);
    return desc && desc->is_valid_bool_enum(DEV_ELEMENT_DESC_BOOL_IS_POWER_DEPENDENT) &&
           desc->get_bool_data(DEV_ELEMENT_DESC_BOOL_IS_POWER_DEPENDENT);
}

/// Builds the recipe's tables and sets every timed representative's queried wire delay against its Elmore
/// delay, in setting 0 and, for a power-dependent type, in setting 1. Returns how many were checked in each.
std::pair<int, int> check_representatives(FDI_SAMPLE_RECIPE const& recipe) {
    DEV_FAMILY_INFO_MGR_BODY::get_instance()->read_default_family_data();
    DMGR_UTILITY::set_speed_grade("C6");
    DMGR_UTILITY::set_current_device(fdi_build_sample_device(recipe).release());
    ZORD_DIE_INFO* const die = DMGR_UTILITY::get_current_device()->get_die_info()->cast_to_zor_die_info();
    ZORD_FITTER_DELAY_INFO* const handle = zord_fdi_drl_mem_new();
    ZORD_DIE_BUILDER::set_fitter_delay_info(die, handle);
    zord_fdi_drl_set_die_info(handle, die);
    std::pair<int, int> checked{0, 0};
    {
        ZORD_FITTER_DELAY_INFO_BUILDER builder(handle->get_body(),
                                               ZORD_FITTER_DELAY_INFO_BUILDER::DEFAULT_CONTROLS);
        builder.build();
        handle->get_body()->set_data_loaded(true);
        handle->load_delay_query_data(true);
        ZORD_TIM_INTERFACE& tim = PROBE::tim_interface(builder);
        auto const& infos = PROBE::element_info(builder);
        auto const& illegal = PROBE::wcids_with_illegal_delay(builder);
        for (std::size_t idx = 0; idx < infos.size(); ++idx) {
            DEV_ELEMENT_ENUM const type = infos[idx].m_re_type;
            bool const power_dependent = is_power_dependent(type);
            // The timed nodes: each wire class's representative, or every node that the all method timed.
            std::vector<unsigned> timed_nodes;
            if (infos[idx].m_sampling_method == ZORD_FITTER_DELAY_INFO_BUILDER::SAMPLING_METHOD_RC) {
                for (auto const& by_length : PROBE::wire_classifications(builder)[idx])
                    for (auto const& [key, wire_class] : by_length)
                        if (wire_class->sampled_gid != ZORD_ILLEGAL_GLOBAL_ID &&
                            !illegal.contains(builder.get_wire_class_id(wire_class)))
                            timed_nodes.push_back(wire_class->sampled_gid);
            } else if (infos[idx].m_sampling_method == ZORD_FITTER_DELAY_INFO_BUILDER::SAMPLING_METHOD_ALL) {
                auto const& delays = PROBE::cached_all_route_delay(builder)[idx];
                for (std::size_t i = 0; i < delays.size(); ++i)
                    if (delays[i].is_legal())
                        timed_nodes.push_back(
                            die->get_route_info()->get_body()->get_global_id(type, static_cast<int>(i)));
            }
            for (unsigned const gid : timed_nodes) {
                MEM_VECTOR<unsigned> timed;
                int const at = builder.find_gid_path_for_re(gid, timed, true, true);
                if (at < 0) {
                    ADD_FAILURE() << "no route through " << gid;
                    continue;
                }
                std::vector<unsigned> const route(timed.begin(), timed.end());
                ZORD_TIM_INTERFACE::DELAY_TREE const tree = tim.build_delay_tree(route);
                s_tim_delay_tree_node const* sink = tree.get();
                while (sink->num_children > 0)
                    sink = sink->children[0];
                DB_OUTPUT_PORT_TYPE const oport = tree.get()->children[0]->oport_type;
                for (int setting = 0; setting < (power_dependent ? 2 : 1); ++setting) {
                    SCOPED_TRACE(builder.get_re_name_string(type) + " representative " +
                                 die->get_route_info()->get_body()->get_string_representation(gid) +
                                 " in setting " + std::to_string(setting));
                    double const slowdown = setting == 1 ? TIM_CHARACTERISATION::get_low_power_factor() : 1.0;
                    ZORD_DELAY const queried =
                        handle->query_wire_delay(gid, CDB_PWR_TILE_SETTING_ENUM{setting});
                    double const rise = elmore(*die, route, static_cast<std::size_t>(at), oport,
                                               sink->iport_type, 0, slowdown);
                    double const fall = elmore(*die, route, static_cast<std::size_t>(at), oport,
                                               sink->iport_type, 1, slowdown);
                    EXPECT_NEAR(queried.rise_delay, rise, 1e-5 * rise);
                    EXPECT_NEAR(queried.fall_delay, fall, 1e-5 * fall);
                    ++(setting == 0 ? checked.first : checked.second);
                }
            }
        }
        handle->free_delay_query_data();
    }
    ZORD_DIE_BUILDER::set_fitter_delay_info(die, nullptr);
    zord_fdi_drl_mem_delete(handle);
    DMGR_UTILITY::set_current_device(nullptr);
    return checked;
}

void everyRepresentativeIsItsStagesElmoreDelay() {
    plant_drivers();
    auto const [family_50, family_50_low_power] = check_representatives(FDI_SAMPLE_FAMILY_50);
    // Several classes for each of the H4, V4 and long lines, and the power-dependent short wires again.
    EXPECT_GT(family_50, 12);
    EXPECT_GT(family_50_low_power, 4);
    auto const [family_6, family_6_low_power] = check_representatives(FDI_SAMPLE_FAMILY_6);
    EXPECT_GT(family_6, 12);
    EXPECT_EQ(family_6_low_power, 0);
}

TEST(ElmoreDelays, EveryTimedRepresentativeIsItsStagesElmoreDelayInEachSetting) {
    TEMPORARY_FOLDER folder;
    IN_CHILD_PROCESS(everyRepresentativeIsItsStagesElmoreDelay());
}

} // namespace
