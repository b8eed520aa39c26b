/*
 * Builds the text of a delay file in memory, loads it through the zord_fdi_drl entries and checks
 * the answers of the loaded body against numbers worked out from that text. One lambda holds the
 * query checks and runs twice: on the handle filled from the text, then on a new handle filled
 * from the archive that the first one wrote. The text takes its node names, device and speed from
 * the die, so the die is set up before the text is made. The die points to one handle at a time,
 * and each handle is detached from it before it is deleted.
 */
#include "ddb/dev/files/dev_path.h"
#include "host/core/fio_path.h"
#include "host/core/gen_installation.h"
#include "host/design/dmgr_utility.h"
#include "host/die/zord_die_builder.h"
#include "host/names/dev_speed_enum.h"
#include "tests/ddb/zord/model/delay_queries_fixture.h"
#include "tests/support/files.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <string>

namespace {

/// The nodes of the fixture's die that the hand-written file names.
struct FILE_NODES {
    // The order counts: the test fills this by position from the fixture's nodes, and
    // hand_written_delays unpacks it by position again.
    unsigned c0, a0, a1, p0, q0;
};

/// The fixture's die described by a delay file written by hand, with delays of its own: each value below
/// is read off this text. Besides the fixture's types it holds those of standard path 4 (289, 295, 296,
/// 297) and the lab clock 560, and the scaling factors of local routing.
std::string hand_written_delays(ZORD_DIE_INFO const& die, DEV_DEVICE_ENUM device, FILE_NODES const& nodes) {
    ZORD_ROUTE_INFO_BODY const* const routes = die.get_route_info()->get_body();
    // Node entries are keyed by the die's own string for the node, so the text fits only a die
    // that has these nodes.
    auto const node = [&](unsigned gid) { return routes->get_string_representation(gid); };
    // The std::string lets callers join the name to literals with +.
    auto const name = [](int element) { return std::string(dstr_get_debug_string(type(element))); };
    // One element with a single delay for all its nodes and no LOW_POWER entry. The numbers are
    // passed as text, so they reach the file exactly as written in the call.
    auto const constant = [&](int element, char const* rise, char const* fall) {
        return "  " + name(element) +
               " (TIMING_PATTERN (CONSTANT)\n"
               "    DELAY ({{ POWER_SETTING (MAX_SETTING) RISE (" +
               rise + ") FALL (" + fall + ") }}))\n";
    };
    // The two numbers are delay ids, not delays. by_type(295, 296, 5, 4) names ids 5 and 4, which
    // SWITCH_DELAY_IDS turns into 7 for the rise and 100 for the fall.
    auto const by_type = [&](int from, int to, int rise, int fall) {
        return "     { FROM (" + name(from) + ") TO (" + name(to) +
               ") FRONT_DELAY_LUMPED (FALSE) DELAY_ID ({{ POWER_SETTING (MAX_SETTING) RISE (" +
               std::to_string(rise) + ") FALL (" + std::to_string(fall) + ") }}) }\n";
    };
    auto const [c0, a0, a1, p0, q0] = nodes;
    std::string const two_drivers = dstr_get_debug_string(driver(2));
    // MAX_SETTING is setting 0 of the queries and LOW_POWER is setting 1: type 12 answers 40 ps
    // for the one and 42 ps for the other. Element delays are written in seconds, but a switch
    // entry holds ids: RISE (1) looks up ID (1), whose DELAY (48) is read as 48 ps.
    // SWITCH_SAMPLING_METHODS chooses whether a type pair is looked up by node pair, wire class
    // pair or type pair, and the sections after it hold those entries. A number changed here has
    // to be followed into the test's expected values.
    return "DEVICE (" + std::string(dstr_get_debug_string(device)) +
           ")\n"
           "SPEED_GRADE (" +
           dstr_get_debug_string(DEV_SPEED_7) +
           ")\n"
           "ELEMENT_DELAYS ({\n"
           "  " +
           name(12) +
           " (TIMING_PATTERN (CONSTANT)\n"
           "    DELAY ({{ POWER_SETTING (MAX_SETTING) RISE (4.0e-11) FALL (4.1e-11) }\n"
           "           { POWER_SETTING (LOW_POWER) RISE (4.2e-11) FALL (4.3e-11) }})\n"
           "    FANOUT_EFFECT_DELAYS ({{ FANOUT_ELEMENT (" +
           name(30) +
           ") RISE (1.0e-12) FALL (5.0e-13) }}))\n"
           "  " +
           name(30) +
           " (TIMING_PATTERN (ID)\n"
           "    DELAY ({{ POWER_SETTING (MAX_SETTING) RISE (6.0e-11) FALL (6.1e-11) }\n"
           "           { POWER_SETTING (LOW_POWER) RISE (6.2e-11) FALL (6.3e-11) }})\n"
           "    ID_PATTERN_DATA ({{ ROUTING_ELEMENTS (" +
           node(a0) +
           ")\n"
           "      DELAY ({{ POWER_SETTING (MAX_SETTING) RISE (7.0e-11) FALL (7.5e-11) }}) }}))\n"
           "  " +
           name(s_wire) +
           " (TIMING_PATTERN (RC) MAXIMUM_LENGTH (4)\n"
           "    DELAY ({{ POWER_SETTING (MAX_SETTING) RISE (3.0e-11) FALL (3.1e-11) }})\n"
           "    RC_PATTERN_DATA ({{ LENGTH (4) DRIVER (" +
           two_drivers +
           ") DELAY_DATA (\n"
           "      {{ WIRE_CLASS_ID (5) RC (1.0e-12)\n"
           "         DELAY ({{ POWER_SETTING (MAX_SETTING) RISE (1.0e-11) FALL (1.1e-11) }\n"
           "                { POWER_SETTING (LOW_POWER) RISE (1.2e-11) FALL (1.3e-11) }}) }\n"
           "       { WIRE_CLASS_ID (6) RC (2.0e-12)\n"
           "         DELAY ({{ POWER_SETTING (MAX_SETTING) RISE (2.0e-11) FALL (2.1e-11) }}) }}) }})\n"
           "    WIRE_CLASS_ID_VECTOR (5 6 6 -1))\n"
           "  " +
           name(s_path_first) +
           " (TIMING_PATTERN (ID)\n"
           "    DELAY ({{ POWER_SETTING (MAX_SETTING) RISE (6.0e-12) FALL (7.0e-12) }})\n"
           "    ID_PATTERN_DATA ({{ ROUTING_ELEMENTS (" +
           node(p0) +
           ")\n"
           "      DELAY ({{ POWER_SETTING (MAX_SETTING) RISE (9.0e-12) FALL (8.0e-12) }}) }}))\n" +
           constant(295, "1.1e-11", "1.2e-11") + constant(296, "1.3e-11", "1.4e-11") +
           constant(297, "1.5e-11", "1.7e-11") + constant(s_labclk, "1.9e-11", "2.3e-11") +
           " })\n"
           "INTERCONNECT_SCALING_FACTORS ({ LOCAL ({\n"
           "    RISING ({{ POWER_SETTING (MAX_SETTING) NORMAL_CORNER (0.92-1.0) MIN_CORNER (0.8-0.95) }\n"
           "            { POWER_SETTING (LOW_POWER) MIN_CORNER (0.7-0.9) NORMAL_CORNER (0.91-1.0) }})\n"
           "    FALLING ({{ POWER_SETTING (MAX_SETTING) NORMAL_CORNER (0.5-1.0) MIN_CORNER (0.4-0.7) }}) })\n"
           "  GLOBAL ({ RISING () FALLING () }) })\n"
           "REFINED_DEST_WIRE_CLASS_ID_MAP ({{ WIRE_CLASS_ID (6) DRIVER (" +
           std::string(dstr_get_debug_string(driver(7))) +
           ") REFINED_WIRE_CLASS_ID (5) }})\n"
           "LEIM_SWITCH_ADJUSTMENT_DELAYS ({{ PORT (IPORT_DATAE)\n"
           "  DELAY ({{ POWER_SETTING (MAX_SETTING) RISE (2.0e-12) FALL (3.0e-12) }\n"
           "         { POWER_SETTING (LOW_POWER) RISE (4.0e-12) FALL (5.0e-12) }}) }})\n"
           "LAB_OUTPUT_MODE_DELTA_DELAYS ({{ PORT (OPORT_REGOUT)\n"
           "  DELAY ({{ POWER_SETTING (MAX_SETTING) RISE (8.0e-12) FALL (9.0e-12) }}) }})\n"
           "SWITCH_DELAYS ({\n"
           "  SWITCH_SAMPLING_METHODS (\n"
           "    {{ FROM (" +
           name(12) + ") TO (" + name(30) +
           ") SWITCH_SAMPLING_TYPE (SWITCH_SAMPLING_TYPE_GID) }\n"
           "     { FROM (" +
           name(30) + ") TO (" + name(12) +
           ") SWITCH_SAMPLING_TYPE (SWITCH_SAMPLING_TYPE_GID) }\n"
           "     { FROM (" +
           name(s_wire) + ") TO (" + name(s_wire) +
           ") SWITCH_SAMPLING_TYPE (SWITCH_SAMPLING_TYPE_RC) }\n"
           "     { FROM (" +
           name(s_wire) + ") TO (" + name(30) +
           ") SWITCH_SAMPLING_TYPE (SWITCH_SAMPLING_TYPE_RE) }\n"
           "     { FROM (" +
           name(s_path_first) + ") TO (" + name(295) +
           ") SWITCH_SAMPLING_TYPE (SWITCH_SAMPLING_TYPE_GID) }})\n"
           "  SWITCH_SAMPLING_TYPE_RE (\n"
           "    {{ FROM (" +
           name(12) + ") TO (" + name(30) +
           ") FRONT_DELAY_LUMPED (TRUE)\n"
           "       DELAY_ID ({{ POWER_SETTING (MAX_SETTING) RISE (0) FALL (1) }\n"
           "                 { POWER_SETTING (LOW_POWER) RISE (3) FALL (3) }}) }\n"
           "     { FROM (" +
           name(30) + ") TO (" + name(12) +
           ") FRONT_DELAY_LUMPED (FALSE) DELAY_ID ({{ POWER_SETTING (MAX_SETTING) RISE (2) FALL (0) }}) }\n"
           "     { FROM (" +
           name(s_wire) + ") TO (" + name(s_wire) +
           ") FRONT_DELAY_LUMPED (FALSE) DELAY_ID ({{ POWER_SETTING (MAX_SETTING) RISE (1) FALL (2) }}) }\n"
           "     { FROM (" +
           name(s_wire) + ") TO (" + name(30) +
           ") FRONT_DELAY_LUMPED (FALSE) DELAY_ID ({{ POWER_SETTING (MAX_SETTING) RISE (3) FALL (1) }}) }\n" +
           by_type(295, 296, 5, 4) + by_type(296, 297, 0, 1) + by_type(297, s_labclk, 2, 3) +
           "    )\n"
           "  SWITCH_SAMPLING_TYPE_GID (\n"
           "    {{ FROM (" +
           node(c0) + ") TO (" + node(a0) +
           ")\n"
           "       DELAY_ID ({{ POWER_SETTING (MAX_SETTING) RISE (1) FALL (1) }\n"
           "                 { POWER_SETTING (LOW_POWER) RISE (2) FALL (2) }}) }\n"
           "     { FROM (" +
           node(a0) + ") TO (" + node(c0) +
           ")\n"
           "       DELAY_ID ({{ POWER_SETTING (MAX_SETTING) RISE (3) FALL (0) }\n"
           "                 { POWER_SETTING (LOW_POWER) RISE (0) FALL (3) }}) }\n"
           "     { FROM (" +
           node(a1) + ") TO (" + node(c0) +
           ")\n"
           "       DELAY_ID ({{ POWER_SETTING (MAX_SETTING) RISE (1) FALL (2) }}) }\n"
           "     { FROM (" +
           node(p0) + ") TO (" + node(q0) +
           ")\n"
           "       DELAY_ID ({{ POWER_SETTING (MAX_SETTING) RISE (4) FALL (5) }}) }})\n"
           "  SWITCH_SAMPLING_TYPE_RC ({{ FROM (5) TO (6) DELAY_ID ({{ POWER_SETTING (MAX_SETTING) RISE (0) "
           "FALL (2) } { POWER_SETTING (LOW_POWER) RISE (1) FALL (3) }}) }\n"
           "     { FROM (5) TO (5) DELAY_ID ({{ POWER_SETTING (MAX_SETTING) RISE (3) FALL (3) }}) }})\n"
           "  DELAY_RESOLUTION (1)\n"
           "  SWITCH_DELAY_IDS ({{ ID (0) DELAY (35) } { ID (1) DELAY (48) } { ID (2) DELAY (52) }\n"
           "                    { ID (3) DELAY (250) } { ID (4) DELAY (100) } { ID (5) DELAY (7) }}) })\n";
}

TEST_F(DelayQueries, AHandWrittenFileLoadedThroughTheCEntriesAnswersEveryQuery) {
    TEMPORARY_FOLDER const folder;
    // The same speed that the text names in its SPEED_GRADE entry.
    m_die->get_device()->get_basic_info()->get_body()->set_enum_data(
        static_cast<DEV_BASIC_INFO_ENUM_DATA_ENUM>(4), DEV_SPEED_7);
    // The die takes its family's first device, which the path estimate below makes one of a generation
    // that it knows.
    ASSERT_TRUE(DEV_FAMILY_INFO_MGR_BODY::get_instance()->read_default_family_data());
    // This one device is given to the die, named in the text's DEVICE entry, used to build the
    // archive path, and looked up again for the path estimate, so these uses have to stay in step.
    DEV_DEVICE_ENUM const device = DEV_DEVICE_LIST::get().first_device(DEV_FAMILY_KORBANEL);
    m_die->get_device()->get_basic_info()->get_body()->set_enum_data(DEV_BASIC_INFO_ENUM_DEVICE, device);
    ZORD_FITTER_DELAY_INFO* const from_file = zord_fdi_drl_mem_new();
    // The handle is tied to the die in both directions before anything is loaded: the die gets the
    // handle here, and the handle gets the die on the next line.
    ZORD_DIE_BUILDER::set_fitter_delay_info(m_die.get(), from_file);
    zord_fdi_drl_set_die_info(from_file, m_die.get());
    write_file("hand.fdi", hand_written_delays(*m_die, device, {c0, a0, a1, p0, q0}));
    FIO_PATH path((std::filesystem::current_path() / "hand.fdi").string());
    ASSERT_TRUE(zord_fdi_drl_load_data_from_ascii(from_file, m_die.get(), path));
    ASSERT_TRUE(zord_fdi_drl_is_data_loaded(from_file));

    // Takes the handle as a parameter so that the text-loaded and the archive-loaded body face
    // identical expectations.
    auto const expect_hand_written_answers = [&](ZORD_FITTER_DELAY_INFO* handle) {
        // The query tables are built before the first query and freed at the end of the lambda, so
        // the handle is written out and deleted without them.
        handle->load_delay_query_data(true);

        // WIRE_CLASS_ID_VECTOR (5 6 6 -1) gives r_nodes their classes in order, the last one
        // having none. The fallbacks for a missing setting 1 differ: a group uses its own setting
        // 0, so A0 stays at 70 and 75, while a wire class goes to the delay of the whole type, so
        // r_nodes[1] answers 30 and 31 rather than its class's 20 and 21.
        WIRE_DELAY_CASE const wires[] = {
            {"constant, setting 0", c0, 0, 40e-12f, 41e-12f},
            {"constant, setting 1", c0, 1, 42e-12f, 43e-12f},
            {"in a group", a0, 0, 70e-12f, 75e-12f},
            {"in a group without setting 1: its setting 0", a0, 1, 70e-12f, 75e-12f},
            {"in no group: the average of setting 1", a1, 1, 62e-12f, 63e-12f},
            {"wire class 5, setting 0", r_nodes[0], 0, 10e-12f, 11e-12f},
            {"wire class 5, setting 1", r_nodes[0], 1, 12e-12f, 13e-12f},
            {"wire class 6 without setting 1: the average, which falls back to setting 0", r_nodes[1], 1,
             30e-12f, 31e-12f},
            {"a wire without a class", r_nodes[3], 0, 30e-12f, 31e-12f},
            {"a type the file leaves out", n0, 1, 0.0f, 0.0f},
        };
        expect_wire_delays(*handle, wires);

        // Whether a pair is lumped is stated only in its type-pair entry, yet it also governs the
        // node pairs: 12 to 30 is lumped, so C0 into A0 follows the from setting, and 30 to 12 is
        // not, so A0 into C0 follows the to setting. For wires, the destination's class may first
        // be refined by the driver it is entered through: r_nodes[2] turns from 6 to 5, and 5 to 5
        // holds id 3, which is 250. A pair missing from the node or class section falls back to
        // its type pair.
        SWITCH_DELAY_CASE const switches[] = {
            {"node pair, lumped: the from setting 0", c0, a0, 0, 1, 48e-12f, 48e-12f},
            {"node pair, lumped: the from setting 1", c0, a0, 1, 0, 52e-12f, 52e-12f},
            {"no node pair: the type pair's setting 1", c0, a1, 1, 0, 250e-12f, 250e-12f},
            {"node pair, not lumped: the to setting 1", a0, c0, 0, 1, 35e-12f, 250e-12f},
            {"node pair, not lumped: the to setting 0", a0, c0, 1, 0, 250e-12f, 35e-12f},
            {"node pair of setting 0 alone", a1, c0, 1, 0, 48e-12f, 52e-12f},
            {"node pair of setting 0 alone, asked for setting 1: its setting 0", a1, c0, 0, 1, 48e-12f,
             52e-12f},
            {"wire classes 5 to 6, setting 1", r_nodes[0], r_nodes[1], 1, 1, 48e-12f, 250e-12f},
            {"class 6 entered through driver type 7 is refined to 5", r_nodes[0], r_nodes[2], 0, 0, 250e-12f,
             250e-12f},
            {"refined classes 5 to 5 hold setting 0 alone: setting 1 reads it", r_nodes[0], r_nodes[2], 1, 1,
             250e-12f, 250e-12f},
            {"classes 6 to 5 have no entry: the type pair", r_nodes[1], r_nodes[0], 1, 1, 48e-12f, 52e-12f},
            {"by type; setting 1 falls back to setting 0", r_nodes[0], a0, 1, 1, 250e-12f, 48e-12f},
            {"a pair without a sampling type", a0, r_nodes[0], 0, 0, 0.0f, 0.0f},
        };
        expect_switch_delays(*handle, switches);

        // Group 0 of the logic block at (0, 0) is "3_E1", which feeds input E; the file gives E both
        // settings.
        expect_delay(handle->query_leim_delta_delay(leim_lines[0], 0, setting(0), setting(0)), 2e-12f,
                     3e-12f);
        // Only the last setting differs from the query before, and it moves the answer from the
        // MAX_SETTING entry to the LOW_POWER one.
        expect_delay(handle->query_leim_delta_delay(leim_lines[0], 0, setting(0), setting(1)), 4e-12f,
                     5e-12f);
        // The text adjusts IPORT_DATAE alone, so this other line answers zero.
        expect_delay(handle->query_leim_delta_delay(leim_lines[1], 0, setting(0), setting(1)), 0.0f, 0.0f);
        // The register output has setting 0 alone; the combinational output has no delta.
        expect_delay(handle->query_oterm_delta_delay(cell, DB_OPORT_REGOUT, 0, o0, setting(0), setting(1)),
                     8e-12f, 9e-12f);
        expect_delay(handle->query_oterm_delta_delay(cell, DB_OPORT_COMBOUT, 0, o0, setting(0), setting(0)),
                     0.0f, 0.0f);
        // A fanout effect has no power setting in the text, so setting 1 gets the same value. It
        // belongs to type 12 driving type 30; the reverse direction, asked next, has no entry and
        // answers zero.
        expect_delay(handle->query_fanout_effect_delay(c0, a1, setting(1), setting(1)), 1e-12f, 0.5e-12f);
        expect_delay(handle->query_fanout_effect_delay(a1, c0, setting(0), setting(0)), 0.0f, 0.0f);

        // Node pairs from the grouped type into the constant one, by rise of switch plus node delay, setting
        // 0: A0 into C0 is 250 + 70 and 35 + 75, A1 into C0 is 48 + 60 and 52 + 61.
        ZORD_DELAY minimum;
        ZORD_DELAY maximum;
        handle->get_body()->get_range_for_gid_based_re_delay(type(s_grouped), type(s_constant), minimum,
                                                             maximum);
        expect_delay(minimum, 108e-12f, 113e-12f);
        // The pair is chosen by its rise and brings its own fall along, so the maximum's fall of
        // 110 may lie below the minimum's 113.
        expect_delay(maximum, 320e-12f, 110e-12f);

        // The local factors as the file gives them; a setting, corner, edge or route type that it leaves out
        // reads as no data.
        struct FACTOR {
            char const* what;
            // 0 reads the LOCAL factors and 1 the GLOBAL ones.
            int route_type;
            // 0 is NORMAL_CORNER and 1 is MIN_CORNER.
            int corner;
            // Chooses between the FALLING and the RISING list of the text.
            bool fall_based;
            int setting;
            // The output edge, which is separate from fall_based: the text's factors answer for a
            // rising output only.
            bool rising;
            // No data reads as 1e30 and 0, a range whose low end is above its high end, which no
            // range in the text is.
            float low;
            float high;
        };
        // Unlike the delay queries, the factors do not fall back to setting 0: the FALLING list
        // has MAX_SETTING alone, so setting 1 reads as no data.
        FACTOR const factors[] = {
            {"rise-based, setting 0, normal corner", 0, 0, false, 0, true, 0.92f, 1.0f},
            {"rise-based, setting 0, min corner", 0, 1, false, 0, true, 0.8f, 0.95f},
            {"rise-based, setting 1, corners in the other order", 0, 0, false, 1, true, 0.91f, 1.0f},
            {"rise-based, setting 1, min corner", 0, 1, false, 1, true, 0.7f, 0.9f},
            {"fall-based, setting 0, normal corner", 0, 0, true, 0, true, 0.5f, 1.0f},
            {"fall-based, setting 0, min corner", 0, 1, true, 0, true, 0.4f, 0.7f},
            {"fall-based, setting 1", 0, 1, true, 1, true, 1e30f, 0.0f},
            {"falling output edge", 0, 1, false, 0, false, 1e30f, 0.0f},
            {"a third corner", 0, 2, false, 0, true, 1e30f, 0.0f},
            {"global routing", 1, 0, false, 0, true, 1e30f, 0.0f},
        };
        for (FACTOR const& each : factors) {
            SCOPED_TRACE(each.what);
            auto const [low, high] = handle->get_delay_scaling_factors(
                each.route_type, static_cast<dat_timing_models>(each.corner), each.fall_based,
                setting(each.setting), each.rising);
            EXPECT_FLOAT_EQ(low, each.low);
            EXPECT_FLOAT_EQ(high, each.high);
        }

        // Standard path 4 walks 289, 295, 296, 297 and, since the file holds the lab clock, 560. The first
        // hop is P0 into Q0, switch (100, 7) plus P0's group (9, 8): (109, 15). Then 295 (11, 12); 296 (13,
        // 14) with its switch (7, 100); 297 (15, 17) with (35, 48); 560 (19, 23) with (52, 250): (261, 479)
        // in all.
        DEV_DEVICE_DESC* const desc = DEV_FAMILY_INFO_MGR_BODY::get_instance()->get_desc_of(device);
        // The descriptor belongs to the shared catalogue, so its family is kept here and put back
        // as soon as the body has been bound again.
        DEV_FAMILY_ENUM const family = desc->internal_family;
        desc->internal_family = static_cast<DEV_FAMILY_ENUM>(7);
        // Binding again while the family is 7 is what makes the estimate work for that generation;
        // the path delay itself is asked for after the old family is back.
        handle->get_body()->set_transient_data_members(m_die.get());
        desc->internal_family = family;
        // The first hop is looked up by nodes, the later ones by type. Those later type pairs have
        // no sampling method in the text, and their switches count all the same. Rise: 109 + 11 +
        // 20 + 50 + 71 = 261; fall: 15 + 12 + 114 + 65 + 273 = 479.
        expect_delay(handle->get_cached_path_delay(static_cast<ZORD_FITTER_DELAY_INFO::PATH_DELAY_TYPE>(4)),
                     261e-12f, 479e-12f);

        handle->free_delay_query_data();
    };
    expect_hand_written_answers(from_file);

    // Written to the family-level archive of the die's corner and loaded by a fresh handle, the body gives
    // the same answers.
    std::string const devices = (std::filesystem::current_path() / "devices").string();
    // The family's folder has to exist under the device root before the archive can be written
    // into it.
    std::filesystem::create_directories(devices + "/" + DEV_DEVICE_LIST::get().folder(DEV_FAMILY_KORBANEL));
    gen_set_device_db_fullpath(devices);
    // The load further down is given no path. It has to find the archive from the device root, the
    // speed grade and the timing model, so these are set before the file name is built.
    DMGR_UTILITY::set_speed_grade("Ck7");
    DMGR_UTILITY::set_loaded_timing_model_enum(DAT_SLOW_MODEL, DEV_TIMING_MODEL_SLOW);
    FIO_PATH family_path;
    DEV_PATH::build_family_level_file_path(DEV_FAMILY_KORBANEL, dstr_get_debug_string(device), &family_path,
                                           false);
    std::string corner =
        DMGR_UTILITY::get_speed_grade_timing_model_string(DAT_SLOW_MODEL, DEV_TIMING_MODEL_SLOW, false);
    // The corner is part of the file name in lower case. The cast is needed because std::tolower
    // is undefined for negative char values.
    for (char& c : corner)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // The corner is appended straight to the family path, with no separator.
    FIO_PATH archive(family_path.fullpath() + corner);
    ASSERT_TRUE(zord_fdi_drl_write_data_to_pdb(from_file, archive));
    // Detached first, so that the die is not left pointing to a deleted handle.
    ZORD_DIE_BUILDER::set_fitter_delay_info(m_die.get(), nullptr);
    zord_fdi_drl_mem_delete(from_file);

    ZORD_FITTER_DELAY_INFO* const fresh = zord_fdi_drl_mem_new();
    ZORD_DIE_BUILDER::set_fitter_delay_info(m_die.get(), fresh);
    // The load below takes only the handle, so the handle must know its die by then.
    zord_fdi_drl_set_die_info(fresh, m_die.get());
    ASSERT_TRUE(zord_fdi_drl_load_data(fresh));
    // This handle never saw the text, so matching answers show that the archive carries everything
    // the queries read.
    expect_hand_written_answers(fresh);
    ZORD_DIE_BUILDER::set_fitter_delay_info(m_die.get(), nullptr);
    zord_fdi_drl_mem_delete(fresh);
}

} // namespace
