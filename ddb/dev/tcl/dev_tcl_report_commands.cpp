// The commands that describe one family, device or part: printed reports, and lists of its facts.

#include "ddb/dev/catalogue/dev_family_info_mgr_body.h"
#include "ddb/dev/catalogue/dev_family_manager.h"
#include "ddb/dev/catalogue/dev_operating_conditions.h"
#include "ddb/dev/catalogue/dev_part_manager.h"
#include "ddb/dev/catalogue/dev_voltage_info.h"
#include "ddb/dev/tcl/dev_auto_translator.h"
#include "ddb/dev/tcl/dev_tcl_frame.h"
#include "host/core/gen_string.h"
#include "host/core/ztcl_args.h"
#include "host/core/ztcl_package.h"
#include "host/names/dev_power_supply_enum.h"

#include <set>
#include <string>
#include <vector>

namespace {

// Frames the reports: it is printed around the title and again as the closing line.
constexpr char RULE[] = "------------------------------------------------------";

/// A report line for each condition that holds, in the order given.
struct NOTE {
    // The condition is already worked out when the note is built, so the printing code only reads
    // it.
    bool m_applies;
    // The text is not owned. It must stay alive until print_notes returns, which string literals
    // do.
    char const* m_line;
};

/// Prints the notes that apply. The closing note is printed when it applies, and otherwise, if no other note
/// was printed, the line that says there is nothing to add.
void print_notes(std::initializer_list<NOTE> notes, NOTE closing, char const* nothing_to_add) {
    // Remembers only the notes of the list; the closing note is judged separately after the loop.
    bool printed = false;
    for (NOTE const& note : notes) {
        if (note.m_applies) {
            dev_tcl_print(note.m_line);
            printed = true;
        }
    }
    // With two list notes and a closing note, three lines appear. With two list notes and no
    // closing note, just those two appear. With none at all, the fallback line is the only one, so
    // the section under the heading is never left empty.
    if (closing.m_applies)
        dev_tcl_print(closing.m_line);
    else if (!printed)
        dev_tcl_print(nothing_to_add);
}

// The set brings the texts without duplicates and in text order, so each appears once under the
// heading. A blank line ends the section and sets it apart from the next one.
void print_section(char const* heading, std::set<std::string> const& texts) {
    dev_tcl_print(heading);
    for (std::string const& text : texts)
        dev_tcl_print("\t" + text);
    dev_tcl_print("");
}

/// The parts that users may pick in the family, listed by the family's own name.
std::vector<DEV_PART_ENUM> offered_parts_of(DEV_FAMILY_ENUM family) {
    std::vector<DEV_PART_ENUM> parts;
    // The filter takes the family as text, so the enum value is turned back into its name first.
    // When nothing matches, the list stays empty, and both reports test for that before they use
    // it.
    DEV_PART_MANAGER().filter_part_list(&parts, dstr_get_user_string(family), "", "", "", true, true);
    return parts;
}

} // namespace

// The report goes to the console line by line, so a script that reads the command's result finds
// no report text there. The result is used only for the error about an unknown part.
int dev_tcl::report_part_info(Tcl_Interp* interp, ZTCL_ARGS const& args) {
    std::string const& name = args.get_one_arg_pos_option(0);
    if (!dstr_exists_dev_part_enum_by_string(name))
        return ztcl_error_msg(interp, DEV_AUTO_DDB_ERROR_ILLEGAL_PART, name.c_str());
    DEV_PART_ENUM const part = dstr_get_dev_part_enum_by_string(name);
    DEV_PART_MANAGER const parts;
    // The count is fetched before anything is printed, so the check below can stop the command
    // without leaving half a report on the console.
    int const io = parts.get_device_resource_count_of(part, DEV_RESOURCE_USER_IO_COUNT);
    // A count below 1 is accepted only for a part with the NOT_INSTALLABLE trait. For example, 0
    // on such a part is printed as 0 further down, while 0 on another part raises the fatal error,
    // since the part's data is then incomplete.
    if (io < 1 && !parts.test_part_trait_of(part, DEV_PART_TRAIT_NOT_INSTALLABLE))
        DEV_FATAL(stl_sprintf("Missing user IO count for part %s", dstr_get_user_string(part)));

    dev_tcl_print(RULE);
    dev_tcl_print(stl_sprintf("Part Name  : %s", dstr_get_user_string(part)));
    dev_tcl_print(RULE);
    dev_tcl_print(stl_sprintf("Family Name  : %s", dstr_get_user_string(parts.get_family_of(part))));
    dev_tcl_print(stl_sprintf("Device Name  : %s", dstr_get_user_string(parts.get_device_of(part))));
    dev_tcl_print(stl_sprintf("Package Name : %s", dstr_get_user_string(parts.get_pkg_of(part))));
    dev_tcl_print(stl_sprintf("Pin Count    : %d", parts.get_pin_count_of(part)));
    dev_tcl_print(stl_sprintf("Speed Grade  : %s", dstr_get_user_string(parts.get_speed_of(part))));
    dev_tcl_print(stl_sprintf("I/O Count    : %d", io));
    dev_tcl_print(stl_sprintf("Lcell Count  : %d", parts.get_lcell_count_of(part)));
    dev_tcl_print("");
    dev_tcl_print("Additional Information:");
    // Captures the part and the manager by reference, which is enough because it is used only
    // within this function.
    auto const has = [&](DEV_PART_TRAIT_ENUM trait) { return parts.test_part_trait_of(part, trait); };
    // The trait tests all run while the arguments are built, before print_notes prints its first
    // line. The order written here is the order on the console, with ADVANCED_INFO as the closing
    // note.
    print_notes(
        {
            {has(DEV_PART_TRAIT_NOT_LISTED), "\tNOT_LISTED: Cannot be selected using the Veltrix (GUI)"},
            {has(DEV_PART_TRAIT_NO_POF), "\tNO_POF: No programming file can be generated for this part"},
            {has(DEV_PART_TRAIT_NO_PIN_OUT), "\tNO_PIN_OUT: No pin out information exist for this part"},
        },
        {has(DEV_PART_TRAIT_ADVANCED_INFO),
         "\tADVANCED_INFO: Specifications for this part are subject to change"},
        "\tThere is no additional information for this part");
    dev_tcl_print(RULE);
    return ZTCL_OK;
}

// Lists the parts of one device by going through its family: the offered parts of the family are
// fetched, and those of other devices are passed over.
int dev_tcl::report_device_info(Tcl_Interp* interp, ZTCL_ARGS const& args) {
    std::string const& name = args.get_one_arg_pos_option(0);
    if (!dstr_exists_dev_device_enum_by_string(name))
        return ztcl_error_msg(interp, DEV_AUTO_DDB_ERROR_ILLEGAL_DEVICE, name.c_str());
    DEV_DEVICE_ENUM const device = dstr_get_dev_device_enum_by_string(name);
    // One manager serves the family lookup, the external family view and the device test of each
    // part.
    DEV_PART_MANAGER const parts;

    dev_tcl_print(RULE);
    dev_tcl_print(stl_sprintf("Device Name  : %s", dstr_get_user_string(device)));
    dev_tcl_print(RULE);
    dev_tcl_print("");
    dev_tcl_print(stl_sprintf("Family Name  : %s", dstr_get_user_string(parts.get_family_of(device))));
    dev_tcl_print("");
    dev_tcl_print("Available Part Names  :");
    // By the device's own family: the internal one (14 for 13) lists none of its parts.
    std::vector<DEV_PART_ENUM> const offered =
        offered_parts_of(parts.get_external_family_view()->get_external_family_of(device));
    // If the family offers nothing, both the names and the blank line after them are left out, and
    // the heading is followed directly by the hint.
    if (!offered.empty()) {
        for (DEV_PART_ENUM const part : offered) {
            // The list covers the whole family, so each part has to be matched against the device
            // that was asked for.
            if (parts.get_device_of(part) == device)
                dev_tcl_print(stl_sprintf("\t%s", dstr_get_user_string(part)));
        }
        dev_tcl_print("");
    }
    dev_tcl_print("Use \"report_part_info\" to see detailed information on a given part");
    dev_tcl_print("");
    dev_tcl_print(RULE);
    return ZTCL_OK;
}

// Collects the distinct devices, packages, speed grades and pin counts found among the offered
// parts, then prints the traits of the family. The values are listed separately, so the report
// does not show which of them occur together.
int dev_tcl::report_family_info(Tcl_Interp* interp, ZTCL_ARGS const& args) {
    std::string const& name = args.get_one_arg_pos_option(0);
    if (!dstr_exists_dev_family_enum_by_string(name))
        return ztcl_error_msg(interp, DEV_AUTO_DDB_ERROR_ILLEGAL_FAMILY, name.c_str());
    DEV_FAMILY_ENUM const family = dstr_get_dev_family_enum_by_string(name);

    dev_tcl_print(RULE);
    dev_tcl_print(stl_sprintf("Family Name  : %s", dstr_get_user_string(family)));
    dev_tcl_print(RULE);
    dev_tcl_print("");
    std::vector<DEV_PART_ENUM> const offered = offered_parts_of(family);
    // A family without offered parts skips all four sections, headings included, and goes straight
    // to the hint and the notes.
    if (!offered.empty()) {
        DEV_PART_MANAGER const parts;
        // Many parts share the same values, and the sets keep each one once.
        std::set<std::string> devices, packages, pin_counts, speed_grades;
        for (DEV_PART_ENUM const part : offered) {
            devices.insert(dstr_get_user_string(parts.get_device_of(part)));
            packages.insert(dstr_get_user_string(parts.get_pkg_of(part)));
            // Pin counts are held as text to fit print_section, so they are ordered as text too:
            // "100" is printed before "84".
            pin_counts.insert(stl_sprintf("%d", parts.get_pin_count_of(part)));
            speed_grades.insert(dstr_get_user_string(parts.get_speed_of(part)));
        }
        // The sections come out in this fixed order, which differs from the order in which the
        // sets are filled.
        print_section("Available Devices:", devices);
        print_section("Available Packages:", packages);
        print_section("Available Speed Grades:", speed_grades);
        print_section("Available Pin Counts:", pin_counts);
    }
    dev_tcl_print("Use \"report_device_info\" to see available combinations for a given device");
    dev_tcl_print("");
    dev_tcl_print("Additional Information:");
    DEV_FAMILY_MANAGER const families;
    auto const has = [&](DEV_FAMILY_TRAIT_ENUM trait) { return families.test_trait_of(family, trait); };
    // Two notes are negated, because they report that a trait is missing: an uninstalled family,
    // and one without IN_FAMILY_LIST. The latter trait is the one get_family_list requires when
    // -all is not given, so a family with the NO_COMPILER_SUPPORT note is absent from that list.
    print_notes(
        {
            {!has(DEV_FAMILY_TRAIT_INSTALLED), "\tNOT_INSTALLED: Family is not installed"},
            {has(DEV_FAMILY_TRAIT_NOT_LISTED), "\tNOT_LISTED: Cannot be selected using the Veltrix (GUI)"},
            {!has(DEV_FAMILY_TRAIT_IN_FAMILY_LIST),
             "\tNO_COMPILER_SUPPORT: Family is not supported by the Veltrix compiler"},
            {has(DEV_FAMILY_TRAIT_REGION_PIN), "\tREGION_PIN: Supports Region Pin Technology"},
            {has(DEV_FAMILY_TRAIT_ROUTE_PEEK), "\tROUTE_PEEK: Supports Route Peek Technology"},
            {has(DEV_FAMILY_TRAIT_FITTER_ECO),
             "\tFITTER_ECO: Supports incremental placement and routing ECOs"},
        },
        {has(DEV_FAMILY_TRAIT_TRACE_SCOPE_II), "\tTRACE_SCOPE_II: Supports TraceScope II Technology"},
        "\tThere is no additional information for this family");
    dev_tcl_print(RULE);
    return ZTCL_OK;
}

// Answers one question per call. The options are tried in a fixed order (device folder, migration
// families, library family) and the first one given decides, so a second option has no effect.
// With none of them the command succeeds and leaves the result alone.
int dev_tcl::get_family_info(Tcl_Interp* interp, ZTCL_ARGS const& args) {
    std::string const& name = args.get_one_arg_pos_option(0);
    if (!dstr_exists_dev_family_enum_by_string(name))
        return ztcl_error_msg(interp, DEV_AUTO_DDB_ERROR_ILLEGAL_FAMILY, name.c_str());
    DEV_FAMILY_ENUM const family = dstr_get_dev_family_enum_by_string(name);
    DEV_FAMILY_MANAGER const families;
    // The folder is a single text and replaces the result, while the migration families below are
    // appended as list elements.
    if (args.get_no_arg_option(DEV_AUTO_ARGUMENT_DEVICE_FOLDER)) {
        std::string path;
        families.get_ddb_fullpath_of(family, path);
        dev_tcl_set_text(interp, path);
    } else if (args.get_no_arg_option(DEV_AUTO_ARGUMENT_MIGRATION_FAMILIES)) {
        std::vector<DEV_FAMILY_ENUM> migration_families;
        // A false return means there is nothing to list, and the command still succeeds.
        if (families.get_tech_migration_families_of(family, &migration_families)) {
            for (DEV_FAMILY_ENUM const target : migration_families)
                dev_tcl_append(interp, dstr_get_user_string(target));
        }
    } else if (args.get_no_arg_option(DEV_AUTO_ARGUMENT_HC_LIBRARY_FAMILY)) {
        DEV_FAMILY_ENUM const library = families.get_hc_library_family_of(family);
        // A family without a library family answers with an empty text, so the invalid value is
        // never turned into a name.
        dev_tcl_set_text(interp, library == DEV_FAMILY_INVALID ? "" : dstr_get_user_string(library));
    }
    return ZTCL_OK;
}

// The options can be combined, and each one adds its element to the same result list. Because the
// order is fixed by the code, a caller has to match the elements to this order and not to the
// order of its own words.
int dev_tcl::get_part_info(Tcl_Interp* interp, ZTCL_ARGS const& args) {
    std::string const& name = args.get_one_arg_pos_option(0);
    if (!dstr_exists_dev_part_enum_by_string(name))
        return ztcl_error_msg(interp, DEV_AUTO_DDB_ERROR_ILLEGAL_PART, name.c_str());
    DEV_PART_ENUM const part = dstr_get_dev_part_enum_by_string(name);
    DEV_PART_MANAGER const parts;
    // Shortens the flag tests below; it looks only at options that take no value, so the resource
    // is read separately at the end.
    auto const given = [&](DEV_AUTO_ARGUMENT_ENUM option) { return args.get_no_arg_option(option); };

    // One element for each fact asked for, always in this order, whatever the order of the words.
    if (given(DEV_AUTO_ARGUMENT_FAMILY))
        dev_tcl_append(interp, dstr_get_user_string(parts.get_family_of(part)));
    if (given(DEV_AUTO_ARGUMENT_DEVICE))
        dev_tcl_append(interp, dstr_get_user_string(parts.get_device_of(part)));
    if (given(DEV_AUTO_ARGUMENT_PACKAGE))
        dev_tcl_append(interp, dstr_get_user_string(parts.get_pkg_of(part)));
    // This is a text from the catalogue and not an enum name, so it is added without translation.
    if (given(DEV_AUTO_ARGUMENT_PACKAGE_SUFFIX_STRING))
        dev_tcl_append(interp, parts.get_ddb_package_file_suffix_of(part));
    // Numbers are formatted as text, because the result is built from string elements.
    if (given(DEV_AUTO_ARGUMENT_PIN_COUNT))
        dev_tcl_append(interp, stl_sprintf("%d", parts.get_pin_count_of(part)));
    if (given(DEV_AUTO_ARGUMENT_SPEED_GRADE))
        dev_tcl_append(interp, dstr_get_user_string(parts.get_speed_of(part)));
    if (given(DEV_AUTO_ARGUMENT_DEFAULT_VOLTAGE))
        dev_tcl_append(interp, dstr_get_user_string(DEV_OPERATING_CONDITIONS().get_default_voltage(part)));
    if (given(DEV_AUTO_ARGUMENT_TEMPERATURE_GRADE))
        dev_tcl_append(interp, dstr_get_user_string(parts.get_temperature_grade_of(part)));
    if (given(DEV_AUTO_ARGUMENT_FAMILY_VARIANT)) {
        DEV_FAMILY_VARIANT_ENUM const variant = parts.get_family_variant_of(part);
        // A part without a valid variant adds no element, not even an empty one, so the facts
        // after it move up. Asking for device, variant and POF id then gives two elements instead
        // of three, and a caller cannot rely on position alone.
        if (dstr_is_valid_dev_family_variant_enum(variant))
            dev_tcl_append(interp, dstr_get_user_string(variant));
    }
    if (given(DEV_AUTO_ARGUMENT_POWER_MODEL_STATUS)) {
        // The status is replaced before the name lookup, so the invalid value never reaches
        // dstr_get_user_string and this option always adds one element.
        DEV_POWER_MODEL_STATUS_ENUM const status = parts.get_power_model_status(part);
        // A part that stores no status shows the first one.
        dev_tcl_append(interp, dstr_get_user_string(status == DEV_POWER_MODEL_STATUS_INVALID
                                                        ? DEV_POWER_MODEL_STATUS_ADVANCE
                                                        : status));
    }
    if (given(DEV_AUTO_ARGUMENT_POF_ID))
        dev_tcl_append(interp, stl_sprintf("%d", parts.get_pof_id_of(part)));

    // The resource option carries a name, so an empty text means that it was not given. Its count
    // comes last in the list.
    std::string const& resource = args.get_one_arg_option(DEV_AUTO_ARGUMENT_RESOURCE);
    if (!resource.empty()) {
        // The name is checked only at this point, after the other facts have been gathered. An
        // illegal one makes the whole command return an error, even if those facts were found.
        if (!dstr_exists_dev_resource_enum_by_string(resource))
            return ztcl_error_msg(interp, DEV_AUTO_DDB_ERROR_ILLEGAL_RESOURCE, resource.c_str());
        dev_tcl_append(interp, stl_sprintf("%d", parts.get_device_resource_count_of(
                                                     part, dstr_get_dev_resource_enum_by_string(resource))));
    }
    return ZTCL_OK;
}

// Lists the voltages that one power supply of a part may take, as texts for users. The part is
// checked before the supply, so its message wins when both are wrong.
int dev_tcl::get_voltage_info(Tcl_Interp* interp, ZTCL_ARGS const& args) {
    std::string const& name = args.get_one_arg_option(DEV_AUTO_ARGUMENT_PART);
    std::string const& supply_name = args.get_one_arg_option(DEV_AUTO_ARGUMENT_POWER_SUPPLY);
    if (!dstr_exists_dev_part_enum_by_string(name))
        return ztcl_error_msg(interp, DEV_AUTO_DDB_ERROR_ILLEGAL_PART, name.c_str());
    // A name that is no supply would reach the voltage queries out of range, which ends the run.
    if (!astr_exists_dev_power_supply_enum_by_string(supply_name))
        return ztcl_error_msg(interp, DEV_AUTO_DDB_ERROR_ILLEGAL_VALUE, "power_supply", supply_name.c_str());
    // The existence check above must stay ahead of this conversion, which relies on the name being
    // known.
    DEV_POWER_SUPPLY_ENUM const supply = astr_get_dev_power_supply_enum_by_string(supply_name);
    // The query gives plain millivolts. Each number is converted to its voltage enum value and
    // then to the text for that value, and the order of the query is kept. With no valid voltages
    // the loop adds nothing and the command succeeds.
    for (int const millivolts :
         DEV_VOLTAGE_INFO::get_valid_voltages_of_power_supply(dstr_get_dev_part_enum_by_string(name), supply))
        dev_tcl_append(interp, dstr_get_user_string(DEV_VOLTAGE_INFO::voltage_mv_to_enum(millivolts)));
    return ZTCL_OK;
}

// Answers with a single number for the two default options and with a list for the two list
// options. The options are checked before the part, so a wrong combination is reported even when
// no part is named.
int dev_tcl::get_temperature_option(Tcl_Interp* interp, ZTCL_ARGS const& args) {
    bool const default_max = args.get_no_arg_option(DEV_AUTO_ARGUMENT_DEFAULT_MAX);
    bool const default_min = args.get_no_arg_option(DEV_AUTO_ARGUMENT_DEFAULT_MIN);
    bool const list_max = args.get_no_arg_option(DEV_AUTO_ARGUMENT_LIST_MAX);
    bool const list_min = args.get_no_arg_option(DEV_AUTO_ARGUMENT_LIST_MIN);
    // The flags count as 0 or 1 each, so -default_max with -list_min gives 2 and is refused, and
    // only a sum of 1 gets past both tests.
    int const given = default_max + default_min + list_max + list_min;
    // The word "one" fills the %s of the message, which then says that at least one option must be
    // specified.
    if (given == 0)
        return ztcl_error_msg(interp, DEV_AUTO_DDB_ERROR_NO_OPTIONS_SPECIFIED, "one");
    // The message has no placeholder, so it goes in as the argument of a plain "%s".
    if (given > 1)
        return ztcl_error_msg(interp, "%s", DEV_AUTO_DDB_ERROR_ILLEGAL_MULTIPLE_OPTIONS);

    std::string const& name = args.get_one_arg_pos_option(0);
    // A missing part is accepted: the command succeeds without an answer. This has to come before
    // the name check, which would otherwise treat the empty text as a part name to look up.
    if (name.empty())
        return ZTCL_OK;
    if (!dstr_exists_dev_part_enum_by_string(name))
        return ztcl_error_msg(interp, DEV_AUTO_DDB_ERROR_ILLEGAL_PART, name.c_str());
    DEV_PART_ENUM const part = dstr_get_dev_part_enum_by_string(name);
    DEV_OPERATING_CONDITIONS const conditions;
    // One flag is known to be set here, so when neither default was asked for, it is one of the
    // two lists.
    if (default_max)
        dev_tcl_set_int(interp, conditions.get_default_max_temp(part));
    else if (default_min)
        dev_tcl_set_int(interp, conditions.get_default_min_temp(part));
    else {
        // With list_max false, list_min must be the flag that is set, so it needs no test of its
        // own. The temperatures are added one by one in the order of the chosen list.
        for (int const temperature :
             list_max ? conditions.get_max_temp_list(part) : conditions.get_min_temp_list(part))
            dev_tcl_append(interp, std::to_string(temperature));
    }
    return ZTCL_OK;
}
