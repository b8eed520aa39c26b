// Dies that the builder refuses: the fatal error of the first step that finds what is missing or wrong.
#include "ddb/dev/catalogue/dev_family_info_mgr_body.h"
#include "ddb/dev/model/dev_device.h"
#include "ddb/zord/model/zord_fitter_delay_info.h"
#include "host/core/fio_path.h"
#include "host/design/dmgr_utility.h"
#include "host/die/zord_die_builder.h"
#include "host/die/zord_die_info.h"
#include "sample/devices/fdi_sample_die.h"
#include "tests/ddb/zord/builder/builder_fixture.h"
#include "tests/support/fatal.h"
#include "tests/support/files.h"

#include <gtest/gtest.h>

namespace {

/// Builds the recipe's delays through the C entry points, from no delay file.
void build(FDI_SAMPLE_RECIPE const& recipe) {
    DEV_FAMILY_INFO_MGR_BODY::get_instance()->read_default_family_data();
    DMGR_UTILITY::set_speed_grade("C6");
    DMGR_UTILITY::set_current_device(fdi_build_sample_device(recipe).release());
    ZORD_DIE_INFO* const die = DMGR_UTILITY::get_current_device()->get_die_info()->cast_to_zor_die_info();
    ZORD_FITTER_DELAY_INFO* const handle = zord_fdi_drl_mem_new();
    ZORD_DIE_BUILDER::set_fitter_delay_info(die, handle);
    zord_fdi_drl_set_die_info(handle, die);
    FIO_PATH path("broken.fdi");
    zord_fdi_drl_load_data_from_ascii(handle, die, path);
}

TEST(BrokenDies, StopWithTheMessageOfTheStepThatFindsTheFault) {
    struct CASE {
        char const* name;
        FDI_SAMPLE_RECIPE recipe;
        char const* message;
    };
    auto const with = [](FDI_SAMPLE_RECIPE recipe, bool without_358, bool without_516, bool edge) {
        recipe.m_without_358 = without_358;
        recipe.m_without_516 = without_516;
        recipe.m_core_to_interface_edge = edge;
        return recipe;
    };
    CASE const cases[] = {
        // The special switch 358 to 516 has no 358 to start from.
        {"family 6 without 358", with(FDI_SAMPLE_FAMILY_6, true, false, false),
         "m_zord_route_info->get_num_element(from_re) != 0 && m_zord_route_info->get_num_element(to_re) != "
         "0"},
        {"family 50 without 358", with(FDI_SAMPLE_FAMILY_50, true, false, false),
         "m_zord_route_info->get_num_element(from_re) != 0 && m_zord_route_info->get_num_element(to_re) != "
         "0"},
        // Without 516 there is no special switch, and the tweak finds the LAB line's switch into 358
        // unsampled.
        {"family 6 without 358 and 516", with(FDI_SAMPLE_FAMILY_6, true, true, false),
         "m_delays->has_elem_pair_switch_type(ll_lsec_switch_id)"},
        {"family 50 without 358 and 516", with(FDI_SAMPLE_FAMILY_50, true, true, false),
         "m_delays->has_elem_pair_switch_type(ll_lsec_switch_id)"},
        {"family 6 with a core-to-interface edge", with(FDI_SAMPLE_FAMILY_6, false, false, true),
         "!(m_wire_type[itype] == WIRE_TYPE_CORE && m_wire_type[to_type] == WIRE_TYPE_INTERFACE)"},
        {"family 50 with a core-to-interface edge", with(FDI_SAMPLE_FAMILY_50, false, false, true),
         "!(m_wire_type[itype] == WIRE_TYPE_CORE && m_wire_type[to_type] == WIRE_TYPE_INTERFACE)"},
    };
    for (CASE const& c : cases) {
        SCOPED_TRACE(c.name);
        TEMPORARY_FOLDER folder;
        EXPECT_FATAL(build(c.recipe), c.message);
    }
}

TEST(BrokenDies, ANullPhysicalImplementationStopsTheFirstStepThatWalksItsTypesList) {
    enum class RUN { BUILD, SWITCH_SET_UP, ELEMENT_SET_UP };
    struct CASE {
        char const* name;
        DEV_FAMILY_ENUM family;
        int third_dimension;
        DEV_ELEMENT_ENUM type;
        RUN run;
        /// An implementation that the die lists after the null entry.
        bool more_after;
    } const cases[] = {
        // Without z coordinates the timing interface walks the LAB's implementations for its subblock
        // preferences while the builder is made.
        {"the LAB on family 6", DEV_FAMILY_CORVANE, 0, FDI_SAMPLE_LAB, RUN::BUILD, false},
        {"the LAB on family 6, an implementation after the null entry", DEV_FAMILY_CORVANE, 0, FDI_SAMPLE_LAB,
         RUN::BUILD, true},
        // With z coordinates it keeps the preferences as pairs, and nothing walks the list of a type without
        // subblock preferences before the build looks for ports that local input muxes drive.
        {"the LAB on family 50", DEV_FAMILY_GALDERMOOR, 15, FDI_SAMPLE_LAB, RUN::BUILD, false},
        {"the LUT on family 6", DEV_FAMILY_CORVANE, 0, FDI_SAMPLE_LUT, RUN::BUILD, false},
        // Each of the two steps that walk every list, run on its own: the look for ports that local input
        // muxes drive, and the element set-up's long-line extensions.
        {"the LUT, in the switch set-up", DEV_FAMILY_CORVANE, 0, FDI_SAMPLE_LUT, RUN::SWITCH_SET_UP, false},
        {"the LUT, in the element set-up", DEV_FAMILY_CORVANE, 0, FDI_SAMPLE_LUT, RUN::ELEMENT_SET_UP, false},
    };
    auto const run = [](ZORD_FITTER_DELAY_INFO_BUILDER& builder, RUN step) {
        if (step == RUN::SWITCH_SET_UP)
            builder.setup_additional_switch_sampling_data();
        else if (step == RUN::ELEMENT_SET_UP)
            PROBE::set_up_elements(builder);
        else
            builder.build();
    };
    for (CASE const& c : cases) {
        SCOPED_TRACE(c.name);
        TEMPORARY_FOLDER folder;
        EXPECT_FATAL(
            {
                SMALL_DIE die(c.family, 12, 10, c.third_dimension);
                die.build().add_null_physical_implementation(c.type);
                if (c.more_after)
                    die.build().set_long_line_extension(c.type, 9, 2, 1);
                auto builder = die.make_builder();
                run(*builder, c.run);
            },
            "phys_impl != 0");
    }
}

} // namespace
