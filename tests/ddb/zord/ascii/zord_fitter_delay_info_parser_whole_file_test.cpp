/*
 * Sends whole delay files, not single sections, through the reader and the writer and checks that
 * nothing is lost. One helper composes the text of a file and a second checks the tables it must
 * give, so the same expectations run after loading the text, its echo and an archive. The other
 * tests compare an echo letter by letter, send a body of another family through a dump and back,
 * and provoke the errors for an empty and an absent file. File names are resolved against the
 * current directory, and where a handle is used it is linked with the die before it is loaded.
 */
#include "ddb/dev/files/dev_path.h"
#include "host/core/fio_path.h"
#include "host/core/gen_installation.h"
#include "host/design/dmgr_utility.h"
#include "host/die/zord_die_builder.h"
#include "host/names/dev_device_list.h"
#include "tests/ddb/zord/ascii/delay_file_sections.h"
#include "tests/support/fatal.h"
#include "tests/support/files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

/// A whole delay file for the sample die, written by hand: one element of each pattern, all three switch
/// keyings, a lumped switch, a refined destination class, LEIM and LAB deltas, and a record with both
/// settings followed by one with setting 0 alone.
std::string hand_written_file(BOUND_BODY const& bound) {
    // The text names routing elements by their string form, while expect_hand_written_values looks
    // them up by global id. Both helpers start from routing indices 0 and 1, so an index changed
    // here has to be changed there too.
    ZORD_ROUTE_INFO const* const routes = bound.body.get_die_info()->get_route_info();
    std::string const a =
        routes->get_body()->get_string_representation(routes->get_global_id(ZORD_GRAPH_TYPE_ROUTING, 0));
    std::string const b =
        routes->get_body()->get_string_representation(routes->get_global_id(ZORD_GRAPH_TYPE_ROUTING, 1));
    // MAX_SETTING is read back as setting 0 and LOW_POWER as setting 1. All four numbers differ,
    // so a swap of rise and fall, or of the two settings, shows up in the comparisons.
    std::string const both = "DELAY ({{ POWER_SETTING (MAX_SETTING) RISE (1.0e-11) FALL (2.0e-11) }\n"
                             "      { POWER_SETTING (LOW_POWER) RISE (1.5e-11) FALL (2.5e-11) }})";
    // Leaves out LOW_POWER on purpose for the fallback checks: a lookup at setting 1 that gives
    // 3.0e-11 and 4.0e-11 must have fallen back to setting 0, since no LOW_POWER value in the file
    // equals them.
    std::string const zero = "DELAY ({{ POWER_SETTING (MAX_SETTING) RISE (3.0e-11) FALL (4.0e-11) }})";
    // RISE and FALL under DELAY_ID are not times but IDs that SWITCH_DELAY_IDS resolves: RISE (0)
    // FALL (1) stands for the delays 35 and 48. The three switch tables are keyed by element type
    // (RE), by single element (GID) and by wire class (RC), and SWITCH_SAMPLING_METHODS assigns
    // the type pair 30 to 12 to the GID table. Each number repeated in expect_hand_written_values
    // has to be changed in both places.
    return "# sections in an order of their own\n"
           "LAB_OUTPUT_MODE_DELTA_DELAYS ({{ PORT (OPORT_COMBOUT) " +
           both +
           " }\n"
           "  { PORT (OPORT_REGOUT) " +
           zero +
           " }})\n"
           "DEVICE (" +
           std::string(dstr_get_debug_string(DEV_DEVICE_GENERIC)) +
           ")\n"
           "SPEED_GRADE (" +
           dstr_get_debug_string(DEV_SPEED_7) +
           ")\n"
           "ELEMENT_DELAYS ({\n"
           "  " +
           dstr_get_debug_string(type(12)) + " (TIMING_PATTERN (CONSTANT) " + zero +
           " MAXIMUM_LENGTH (1))\n"
           "  " +
           dstr_get_debug_string(type(30)) + " (TIMING_PATTERN (ID) " + both +
           " ID_PATTERN_DATA (\n"
           "    {{ ROUTING_ELEMENTS (" +
           a + ") " + both +
           " }\n"
           "    { ROUTING_ELEMENTS (" +
           b + ") " + zero +
           " }}))\n"
           "  " +
           dstr_get_debug_string(type(s_lab_line)) + " (TIMING_PATTERN (RC) " + zero +
           " RC_PATTERN_DATA (\n"
           "    {{ LENGTH (2) DRIVER (" +
           dstr_get_debug_string(driver(1)) +
           ") DELAY_DATA (\n"
           "      {{ WIRE_CLASS_ID (4) RC (1.0e-12) " +
           both +
           " }\n"
           "      { WIRE_CLASS_ID (5) RC (3.0e-12) " +
           zero +
           " }}) }})\n"
           "    WIRE_CLASS_ID_VECTOR (" +
           as_text(lab_line_classes(bound, {4})) +
           ")) })\n"
           "REFINED_DEST_WIRE_CLASS_ID_MAP ({{ WIRE_CLASS_ID (5) DRIVER (" +
           dstr_get_debug_string(driver(1)) +
           ") REFINED_WIRE_CLASS_ID (9) }})\n"
           "LEIM_SWITCH_ADJUSTMENT_DELAYS ({{ PORT (IPORT_DATAA) " +
           zero +
           " }})\n"
           "SWITCH_DELAYS ({\n"
           "  SWITCH_SAMPLING_METHODS ({{ FROM (" +
           dstr_get_debug_string(type(30)) + ") TO (" + dstr_get_debug_string(type(12)) +
           ") SWITCH_SAMPLING_TYPE (SWITCH_SAMPLING_TYPE_GID) }})\n"
           "  SWITCH_SAMPLING_TYPE_RE ({{ FROM (" +
           dstr_get_debug_string(type(12)) + ") TO (" + dstr_get_debug_string(type(30)) +
           ") FRONT_DELAY_LUMPED (TRUE)\n"
           "      DELAY_ID ({{ POWER_SETTING (MAX_SETTING) RISE (0) FALL (1) }}) }})\n"
           "  SWITCH_SAMPLING_TYPE_GID ({{ FROM (" +
           a + ") TO (" + b +
           ")\n"
           "      DELAY_ID ({{ POWER_SETTING (MAX_SETTING) RISE (1) FALL (1) } { POWER_SETTING (LOW_POWER) "
           "RISE (2) "
           "FALL (2) }}) }})\n"
           "  SWITCH_SAMPLING_TYPE_RC ({{ FROM (4) TO (5) DELAY_ID ({{ POWER_SETTING (MAX_SETTING) RISE (2) "
           "FALL (0) "
           "}}) }})\n"
           "  DELAY_RESOLUTION (1)\n"
           "  SWITCH_DELAY_IDS ({{ ID (0) DELAY (35) } { ID (1) DELAY (48) } { ID (2) DELAY (52) }}) })\n";
}

// Runs after each way of loading, so it may test only what the text, the echo and the archive all
// preserve. Most lookups ask for setting 1, because that one shows both cases: a record with its
// own LOW_POWER value returns it, and a record without one returns its setting 0.
void expect_hand_written_values(ZORD_FITTER_DELAY_INFO const& handle, BOUND_BODY const& bound) {
    ZORD_ROUTE_INFO const* const routes = bound.body.get_die_info()->get_route_info();
    unsigned const a = routes->get_global_id(ZORD_GRAPH_TYPE_ROUTING, 0);
    unsigned const b = routes->get_global_id(ZORD_GRAPH_TYPE_ROUTING, 1);
    ZORD_DELAY const both0(1.0e-11f, 2.0e-11f), both1(1.5e-11f, 2.5e-11f), zero(3.0e-11f, 4.0e-11f);

    auto const* const constant = handle.get_fitter_delay_element(type(12));
    EXPECT_TRUE(constant->get_average_linear_delays(setting(1)) == zero)
        << "setting 1 falls back to setting 0";
    // The file gives MAXIMUM_LENGTH (1), and the element then holds two position entries, one more
    // than the maximum length.
    EXPECT_EQ(constant->get_wire_position_delays().size(), 2u);
    auto const* const id = handle.get_fitter_delay_element(type(30))->cast_to_id_pattern();
    EXPECT_TRUE(id->get_simple_delays(a, setting(1)) == both1);
    EXPECT_TRUE(id->get_simple_delays(b, setting(1)) == zero)
        << "the second group has no setting 1 of its own";
    // The average comes from the DELAY that stands beside TIMING_PATTERN, not from the two groups
    // in ID_PATTERN_DATA.
    EXPECT_TRUE(id->get_average_linear_delays(setting(1)) == both1);
    auto const* const rc = handle.get_fitter_delay_element(type(s_lab_line))->cast_to_rc_pattern();
    // The file has samples at RC 1.0e-12 and 3.0e-12, so 2.0e-12 lies at (2 - 1) / (3 - 1) = 0.5
    // between them. Rise is 1.0e-11 + 0.5 * 2.0e-11 = 2.0e-11 and fall is 2.0e-11 + 0.5 * 2.0e-11
    // = 3.0e-11. The result is computed, hence the float comparison with a tolerance here and
    // exact equality for values that are merely stored.
    ZORD_DELAY const middle = rc->get_simple_delays(2, driver(1), 2.0e-12f, setting(0));
    EXPECT_FLOAT_EQ(middle.rise_delay, 2.0e-11f) << "halfway between 1e-11 and 3e-11";
    EXPECT_FLOAT_EQ(middle.fall_delay, 3.0e-11f);
    // Exactly on the lower sample nothing has to be mixed in from the upper one, so the LOW_POWER
    // value of that sample is returned as it stands.
    EXPECT_TRUE(rc->get_simple_delays(2, driver(1), 1.0e-12f, setting(1)) == both1);
    // Only the lower sample holds setting 1: between the two, setting 0 is read.
    ZORD_DELAY const middle_low_power = rc->get_simple_delays(2, driver(1), 2.0e-12f, setting(1));
    EXPECT_FLOAT_EQ(middle_low_power.rise_delay, 2.0e-11f) << "halfway between setting 0's 1e-11 and 3e-11";
    EXPECT_FLOAT_EQ(middle_low_power.fall_delay, 3.0e-11f);
    // The same call of lab_line_classes produced the list in the text. This proves that the list
    // survives the loading, not that the classes themselves are the right ones.
    EXPECT_EQ(rc->m_vec_of_wire_class_id, lab_line_classes(bound, {4}));

    EXPECT_TRUE(handle.get_switch_property(type(12), type(30)).is_front_delay_lumped);
    // The GID record has its own LOW_POWER pair (2, 2) beside (1, 1) for setting 0. The RC record
    // on the next line has setting 0 alone, so its pair (2, 0) is returned for setting 1 too.
    EXPECT_TRUE(handle.get_gid_based_switch_property(a, b, setting(1)) == ZORD_DELAY_ID_PAIR(2, 2));
    EXPECT_TRUE(handle.get_rc_based_switch_property(4, 5, setting(1)) == ZORD_DELAY_ID_PAIR(2, 0));
    // The position in the vector is the ID from the file, so the pair (2, 0) above means 52 for
    // rise and 35 for fall.
    EXPECT_EQ(handle.get_switch_delay_lookup(), (MEM_VECTOR<int>{35, 48, 52}));
    ZORD_ELEM_PAIR pair(type(30), type(12));
    EXPECT_EQ(handle.get_elem_pair_switch_type(pair), ZORD_SWITCH_SAMPLING_TYPE_GID);
    ZORD_WCID_SWITCH_PAIR refined(5, driver(1));
    EXPECT_EQ(handle.get_refined_dest_wire_class_id(refined), 9);
    EXPECT_TRUE(handle.get_leim_switch_adjustment_delay(DB_IPORT_DATAA, setting(1)) == zero);
    EXPECT_TRUE(handle.get_lab_output_mode_delta_delay(DB_OPORT_COMBOUT, setting(1)) == both1);
    EXPECT_TRUE(handle.get_lab_output_mode_delta_delay(DB_OPORT_REGOUT, setting(1)) == zero);
    // Looks into the stored table instead of asking the handle. The slot for setting 1 is still
    // illegal although the lookup just before returned a value, so the fallback is made when
    // reading a value and is not written into the table during loading.
    EXPECT_FALSE(handle.get_body()->get_lab_output_mode_delta_delays().at(DB_OPORT_REGOUT)[1].is_legal());
    static_cast<void>(both0);
}

// Takes one set of tables through three loads, each into a new handle: from the hand-written text,
// from the echo of that text, and from an archive written out of the first handle. The first
// handle therefore has to stay alive until the archive is written, even though the die has been
// given another one by then.
TEST(DelayFile, AHandWrittenFileIsLoadedThroughTheCEntriesAndEchoed) {
    // Declared before everything else so that it is destroyed last, after the objects that work
    // with files in it. The names given to write_file are relative, and the paths built from
    // current_path() have to lead to the same files.
    TEMPORARY_FOLDER const folder;
    BOUND_BODY bound;
    ZORD_DIE_INFO* const die = bound.sample.m_device->get_die_info()->cast_to_zor_die_info();
    ZORD_FITTER_DELAY_INFO* const handle = zord_fdi_drl_mem_new();
    // The link is made in both directions before loading: the die gets the handle, and the handle
    // gets the die.
    ZORD_DIE_BUILDER::set_fitter_delay_info(die, handle);
    zord_fdi_drl_set_die_info(handle, die);
    write_file("kb.fdi", hand_written_file(bound));

    FIO_PATH path((std::filesystem::current_path() / "kb.fdi").string());
    ASSERT_TRUE(zord_fdi_drl_load_data_from_ascii(handle, die, path));
    EXPECT_TRUE(zord_fdi_drl_is_data_loaded(handle));
    expect_hand_written_values(*handle, bound);

    // The echo is what was understood: read again, it gives the same tables and the same text.
    std::string const echo = read_file(path.fullpath() + ".from_ascii");
    ZORD_FITTER_DELAY_INFO* const again = zord_fdi_drl_mem_new();
    ZORD_DIE_BUILDER::set_fitter_delay_info(die, again);
    zord_fdi_drl_set_die_info(again, die);
    write_file("echo.fdi", echo);
    FIO_PATH echo_path((std::filesystem::current_path() / "echo.fdi").string());
    ASSERT_TRUE(zord_fdi_drl_load_data_from_ascii(again, die, echo_path));
    expect_hand_written_values(*again, bound);
    // The first echo need not look like the hand-written file, whose sections stand in another
    // order. The echo of an echo must be identical, though, because its input is already in the
    // written form.
    EXPECT_EQ(read_file(echo_path.fullpath() + ".from_ascii"), echo);

    // Written to the family-level archive of the die's corner, the body loads into a fresh handle as it was.
    std::string const devices = (std::filesystem::current_path() / "devices").string();
    // The later call of zord_fdi_drl_load_data takes no path. It has to find the archive from the
    // device folder, the family, the speed grade and the timing model, so all of these are set up
    // here and the archive is written to the very place they lead to.
    std::filesystem::create_directories(devices + "/" + DEV_DEVICE_LIST::get().folder(DEV_FAMILY_KORBANEL));
    gen_set_device_db_fullpath(devices);
    DMGR_UTILITY::set_speed_grade("Ck7");
    DMGR_UTILITY::set_loaded_timing_model_enum(DAT_SLOW_MODEL, DEV_TIMING_MODEL_SLOW);
    FIO_PATH family_path;
    DEV_PATH::build_family_level_file_path(DEV_FAMILY_KORBANEL, dstr_get_debug_string(DEV_DEVICE_GENERIC),
                                           &family_path, false);
    std::string corner =
        DMGR_UTILITY::get_speed_grade_timing_model_string(DAT_SLOW_MODEL, DEV_TIMING_MODEL_SLOW, false);
    // The corner becomes part of the file name in lower case. The cast to unsigned char is needed
    // because std::tolower is undefined for negative values other than EOF, which a plain char may
    // hold.
    for (char& c : corner)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    FIO_PATH archive(family_path.fullpath() + corner);
    ASSERT_TRUE(zord_fdi_drl_write_data_to_pdb(handle, archive));
    ZORD_FITTER_DELAY_INFO* const fresh = zord_fdi_drl_mem_new();
    ZORD_DIE_BUILDER::set_fitter_delay_info(die, fresh);
    zord_fdi_drl_set_die_info(fresh, die);
    // A fresh handle has no tables of its own, so whatever the checks find in it must have come
    // from the archive.
    ASSERT_TRUE(zord_fdi_drl_load_data(fresh));
    expect_hand_written_values(*fresh, bound);
    zord_fdi_drl_mem_delete(fresh);

    // The test deletes its handles itself, so the die is left with none before bound is destroyed.
    ZORD_DIE_BUILDER::set_fitter_delay_info(die, nullptr);
    zord_fdi_drl_mem_delete(again);
    zord_fdi_drl_mem_delete(handle);
}

/// A small file with its sections, records and fields out of the written order, and a resolution that the
/// reader skips: the echo is the body in the written form, worked out here line by line.
TEST(DelayFile, TheEchoIsTheBodyInTheWrittenOrderAndForms) {
    TEMPORARY_FOLDER const folder;
    BOUND_BODY bound;
    ZORD_DIE_INFO* const die = bound.sample.m_device->get_die_info()->cast_to_zor_die_info();
    ZORD_FITTER_DELAY_INFO* const handle = zord_fdi_drl_mem_new();
    ZORD_DIE_BUILDER::set_fitter_delay_info(die, handle);
    zord_fdi_drl_set_die_info(handle, die);
    std::string const device = dstr_get_debug_string(DEV_DEVICE_GENERIC);
    std::string const speed_grade = dstr_get_debug_string(DEV_SPEED_7);
    std::string const e = dstr_get_debug_string(type(12));
    // Contains just the five sections that the reader insists on, in reverse of the written order.
    // Disorder is put in at each level: REGOUT before COMBOUT, LOW_POWER before MAX_SETTING, FALL
    // before RISE, TO before FROM, and DELAY before PORT or ID. DELAY_RESOLUTION (9) comes back as
    // 0 in the echo, and INTERCONNECT_SCALING_FACTORS appears there with empty lists although the
    // input has no such section.
    write_file("small.fdi",
               "LAB_OUTPUT_MODE_DELTA_DELAYS ({{ PORT (OPORT_REGOUT)\n"
               "  DELAY ({{ POWER_SETTING (MAX_SETTING) RISE (3.0e-11) FALL (4.0e-11) }}) }\n"
               "  { DELAY ({{ FALL (2.5e-11) POWER_SETTING (LOW_POWER) RISE (1.5e-11) }\n"
               "           { POWER_SETTING (MAX_SETTING) RISE (1.0e-11) FALL (2.0e-11) }}) PORT "
               "(OPORT_COMBOUT) }})\n"
               "SWITCH_DELAYS ({ SWITCH_DELAY_IDS ({{ DELAY (35) ID (0) }}) DELAY_RESOLUTION (9)\n"
               "  SWITCH_SAMPLING_TYPE_RE ({{ TO (" +
                   e + ") FROM (" + e +
                   ") DELAY_ID ({{ POWER_SETTING (MAX_SETTING) RISE (0) FALL (0) }})\n"
                   "    FRONT_DELAY_LUMPED (TRUE) }}) })\n"
                   "ELEMENT_DELAYS ({ " +
                   e +
                   " (DELAY ({{ POWER_SETTING (MAX_SETTING) RISE (4.0e-11) FALL (4.1e-11) }})\n"
                   "  TIMING_PATTERN (CONSTANT)) })\n"
                   "SPEED_GRADE (" +
                   speed_grade + ")\nDEVICE (" + device + ")\n");
    FIO_PATH path((std::filesystem::current_path() / "small.fdi").string());
    ASSERT_TRUE(zord_fdi_drl_load_data_from_ascii(handle, die, path));

    // Floats as "%.10e" of their single-precision values: 4e-11 is 3.9999999840e-11, 4.1e-11 is
    // 4.0999998535e-11, 1e-11 9.9999999600e-12, 2e-11 1.9999999920e-11, 1.5e-11 1.4999999506e-11, 2.5e-11
    // 2.5000000334e-11 and 3e-11 2.9999999013e-11. Ports in their numeric order, COMBOUT 1 and REGOUT 2, by
    // the port's own name, which the translator writes and reads besides the identifier.
    std::string const expected = "DEVICE (" + device +
                                 ")\n"
                                 "SPEED_GRADE (" +
                                 speed_grade +
                                 ")\n"
                                 "ELEMENT_DELAYS (\n"
                                 "    { " +
                                 e +
                                 " (\n"
                                 "        { TIMING_PATTERN (CONSTANT)\n"
                                 "        DELAY (\n"
                                 "            {{ POWER_SETTING (MAX_SETTING)\n"
                                 "            RISE (3.9999999840e-11)\n"
                                 "            FALL (4.0999998535e-11) }}\n"
                                 "        ) }\n"
                                 "    ) }\n"
                                 ")\n"
                                 "SWITCH_DELAYS (\n"
                                 "    { SWITCH_SAMPLING_TYPE_RE (\n"
                                 "        {{ FROM (" +
                                 e +
                                 ")\n"
                                 "        TO (" +
                                 e +
                                 ")\n"
                                 "        FRONT_DELAY_LUMPED (TRUE)\n"
                                 "        DELAY_ID (\n"
                                 "            {{ POWER_SETTING (MAX_SETTING)\n"
                                 "            RISE (0)\n"
                                 "            FALL (0) }}\n"
                                 "        ) }}\n"
                                 "    )\n"
                                 "    DELAY_RESOLUTION (0)\n"
                                 "    SWITCH_DELAY_IDS (\n"
                                 "        {{ ID (0)\n"
                                 "        DELAY (35) }}\n"
                                 "    ) }\n"
                                 ")\n"
                                 "INTERCONNECT_SCALING_FACTORS (\n"
                                 "    { LOCAL (\n"
                                 "        { RISING\n"
                                 "        FALLING }\n"
                                 "    )\n"
                                 "    GLOBAL (\n"
                                 "        { RISING\n"
                                 "        FALLING }\n"
                                 "    ) }\n"
                                 ")\n"
                                 "LAB_OUTPUT_MODE_DELTA_DELAYS (\n"
                                 "    {{ PORT (COMBOUT)\n"
                                 "    DELAY (\n"
                                 "        {{ POWER_SETTING (MAX_SETTING)\n"
                                 "        RISE (9.9999999600e-12)\n"
                                 "        FALL (1.9999999920e-11) }\n"
                                 "        { POWER_SETTING (LOW_POWER)\n"
                                 "        RISE (1.4999999506e-11)\n"
                                 "        FALL (2.5000000334e-11) }}\n"
                                 "    ) }\n"
                                 "    { PORT (REGOUT)\n"
                                 "    DELAY (\n"
                                 "        {{ POWER_SETTING (MAX_SETTING)\n"
                                 "        RISE (2.9999999013e-11)\n"
                                 "        FALL (3.9999999840e-11) }}\n"
                                 "    ) }}\n"
                                 ")\n";
    // Compares the whole text, so a change of indentation, bracket placement or number format in
    // the writer fails here even if the file could still be read.
    EXPECT_EQ(read_file(path.fullpath() + ".from_ascii"), expected);

    ZORD_DIE_BUILDER::set_fitter_delay_info(die, nullptr);
    zord_fdi_drl_mem_delete(handle);
}

/// A body of a family with several operating conditions is written with the data its factors are computed
/// from in place of the factors, and the whole file reads back into a body of that family.
TEST(DelayFile, SeveralOperatingConditionsWriteTheComputationDataInPlaceOfTheFactors) {
    TEMPORARY_FOLDER const folder;
    // An ASSERT in a lambda returns from the lambda alone, so a failure is recorded but the test
    // body runs on. The family has to be changed before the body is filled or read, as it decides
    // which of the two scaling sections is written.
    auto const of_several_conditions = [](BOUND_BODY& bound) {
        bound.body.get_die_info()->get_device()->get_basic_info()->get_body()->set_enum_data(
            DEV_BASIC_INFO_ENUM_FAMILY, DEV_FAMILY_HERON);
        ASSERT_TRUE(bound.body.has_multiple_operating_conditions());
    };
    BOUND_BODY written;
    of_several_conditions(written);
    auto constant = std::make_unique<ZORD_FITTER_DELAY_ELEMENT_CONSTANT>(type(12));
    ZORD_DELAY average(40e-12f, 41e-12f);
    constant->set_average_linear_delays(average, setting(0));
    // release() gives up the element, so the unique_ptr no longer deletes it after the body has
    // received the raw pointer.
    written.body.add_fitter_delay_element(constant.release());
    // LAB_OUTPUT_MODE_DELTA_DELAYS is among the mandatory sections, and the dump has to pass that
    // check when it is read back.
    written.body.set_lab_output_mode_delta_delay(DB_OPORT_COMBOUT, ZORD_DELAY(8e-12f, 9e-12f), setting(0));
    written.body.set_refined_src_wire_class_id_map({{{4, 2}, 42}, {{4, 1}, 43}});
    // Stored solely to be missed later: after the round trip the same lookup must not give 0.92
    // and 1.0.
    written.body.set_delay_scaling_factors(0, DAT_SLOW_MODEL, false, true, {0.92f, 1.0f}, setting(0));
    // Two of the three calls share index 1 and setting 0, so their samples are gathered under one
    // entry. That is why the size expected further down is 2 and not 3.
    written.body.add_scaling_factor_computation_data(1, setting(0), ZORD_DELAY(10e-12f, 20e-12f));
    written.body.add_scaling_factor_computation_data(1, setting(0), ZORD_DELAY(11e-12f, 21e-12f));
    written.body.add_scaling_factor_computation_data(0, setting(1), ZORD_DELAY(12e-12f, 22e-12f));
    FIO_PATH const path((std::filesystem::current_path() / "several.fdi").string());
    written.body.dump_to_ascii(path);
    std::string const text = read_file(path.fullpath());
    // The line break in front ties the match to the start of a line, and the " (" behind the name
    // keeps the shorter section name from matching the longer one that begins with it.
    EXPECT_NE(text.find("\nINTERCONNECT_SCALING_FACTORS_COMPUTATION_DATA ("), std::string::npos) << text;
    EXPECT_EQ(text.find("\nINTERCONNECT_SCALING_FACTORS ("), std::string::npos) << text;

    BOUND_BODY read;
    of_several_conditions(read);
    read.body.process_fdi_file(path);
    EXPECT_EQ(read.body.get_scaling_factor_computation_data(),
              written.body.get_scaling_factor_computation_data());
    ASSERT_EQ(read.body.get_scaling_factor_computation_data().size(), 2u);
    EXPECT_EQ(read.body.get_refined_src_wire_class_id_pair_list(),
              written.body.get_refined_src_wire_class_id_pair_list());
    // Both keys begin with 4 and differ in their second part alone, so a reader that dropped that
    // part could not return 42 for one and 43 for the other.
    for (auto [key, refined] : {std::pair<ZORD_WCID_PAIR, short>{{4, 2}, 42}, {{4, 1}, 43}}) {
        ASSERT_TRUE(read.body.has_refined_src_wire_class_id(key));
        EXPECT_EQ(read.body.get_refined_src_wire_class_id(key), refined);
    }
    EXPECT_EQ(read.body.get_delay_scaling_factors(0, DAT_SLOW_MODEL, false, setting(0), true),
              std::pair(1e30f, 0.0f))
        << "the factors themselves are not written";
    // Exact equality is justified because the text has ten digits after the point, eleven
    // significant ones, while nine are enough to restore a single-precision value.
    EXPECT_TRUE(read.body.get_fitter_delay_element(type(12))->get_average_linear_delays(setting(0)) ==
                average);
}

// The missing sections are listed in the order in which the writer puts them out. The refined
// class maps, the LEIM delays and the scaling factors are not in the list, so a file may leave
// them out.
TEST(DelayFileDeathTest, AFileWithoutItsMandatorySectionsNamesThem) {
    TEMPORARY_FOLDER const folder;
    write_file("empty.fdi", "# nothing\n");
    EXPECT_FATAL_LOGGED(
        {
            BOUND_BODY bound;
            bound.body.process_fdi_file(FIO_PATH("empty.fdi"));
        },
        "Mandatory field(s) missing: DEVICE SPEED_GRADE ELEMENT_DELAYS SWITCH_DELAYS "
        "LAB_OUTPUT_MODE_DELTA_DELAYS",
        "Could not find mandatory fields in FDI file.");
    // Without the file the builder runs on the die's own device, current or not, up to the timing engine,
    // which times routes on the current device only.
    EXPECT_FATAL(
        {
            BOUND_BODY bound;
            bound.body.load_data_from_ascii(bound.body.get_die_info(), FIO_PATH("missing.fdi"));
        },
        "A timing engine needs a current device with a die");
}

} // namespace
