// The options of every command of ::veltrix::device, and the help that the framework prints from them.

#include "ddb/dev/tcl/dev_auto_translator.h"
#include "ddb/dev/tcl/dev_tcl_commands.h"

namespace {

// Takes no value: its presence is the whole message, and it may be left out.
constexpr ZTCL_ARG_DEFINITION flag(DEV_AUTO_ARGUMENT_ENUM option, char const* help) {
    return {option, ZTCL_FLAG, ZTCL_OPTIONAL, help};
}

// May be left out, but when given it takes a value. The value is declared as text even where a
// number is meant, as for -pin_count.
constexpr ZTCL_ARG_DEFINITION optional_text(DEV_AUTO_ARGUMENT_ENUM option, char const* help) {
    return {option, ZTCL_TEXT, ZTCL_OPTIONAL, help};
}

// Must be given, so a command whose options are all of this kind needs no group to say so.
constexpr ZTCL_ARG_DEFINITION required_text(DEV_AUTO_ARGUMENT_ENUM option, char const* help) {
    return {option, ZTCL_TEXT, ZTCL_REQUIRED, help};
}

// Written bare, without an option word. It still carries an option number, although that number's
// name is not a word of the command: get_part_info does not take -part.
constexpr ZTCL_ARG_DEFINITION positional(DEV_AUTO_ARGUMENT_ENUM option, char const* help) {
    return {option, ZTCL_TEXT, ZTCL_POSITIONAL, help};
}

// Closes an argument table. A definition holds its table as a bare pointer without a count, so a
// table that lacks this row has no end. Real options are numbered from 1.
constexpr ZTCL_ARG_DEFINITION END{};

// These three texts are shared by many tables, so a change here shows in the help of each command
// that takes such an argument.
constexpr char FAMILY_NAME[] = "A family, by its name or its identifier.";
constexpr char DEVICE_NAME[] = "A device, by its name or its identifier.";
constexpr char PART_NAME[] = "A part, by its name or its identifier.";

} // namespace

// One group of options, ended by ZTCL_NO_OPTION. It serves both lists below: as an exclusive group
// it allows at most one of the three, as a required group at least one, and together they ask for
// exactly one. Giving -device_folder with -hc_library_family breaks the first rule, giving none
// breaks the second.
int const dev_auto_get_family_info_exclusive_def_0[] = {DEV_AUTO_ARGUMENT_DEVICE_FOLDER,
                                                        DEV_AUTO_ARGUMENT_HC_LIBRARY_FAMILY,
                                                        DEV_AUTO_ARGUMENT_MIGRATION_FAMILIES, ZTCL_NO_OPTION};
// A list of groups, ended by null. Another group would go before the null.
int const* const dev_auto_get_family_info_exclusive_def[] = {dev_auto_get_family_info_exclusive_def_0,
                                                             nullptr};
// The same group under the other rule. Unlike the list above, the array itself is not const, and
// its declaration in the header has to match.
int const* dev_auto_get_family_info_require_one_of_def[] = {dev_auto_get_family_info_exclusive_def_0,
                                                            nullptr};

// The name is used both as text and as a part of identifiers: get_part_list gives "get_part_list",
// dev_auto_get_part_list_args_def and dev_auto_get_get_part_list_argument_enum_by_string, with
// "get" twice. A command therefore needs its row in DEV_TCL_COMMAND_ROWS too, which declares these
// names. Those extern declarations also give the const tables and definitions external linkage,
// which a const object at namespace scope would otherwise lack.
#define DEV_TCL_CMD_DEF(command, summary, details, exclusive, require_one_of) \
    ZTCL_CMD_DEFINITION const dev_auto_##command##_cmd_def = { \
        "device", \
        #command, \
        dev_auto_get_string_by_argument_enum, \
        dev_auto_get_##command##_argument_enum_by_string, \
        summary, \
        details, \
        dev_auto_##command##_args_def, \
        exclusive, \
        require_one_of};

// In this and the following tables the options stand in the order of their numbers, with a
// positional argument last.
ZTCL_ARG_DEFINITION const dev_auto_get_family_list_args_def[] = {
    flag(DEV_AUTO_ARGUMENT_ALL, "Also the installed families that users are not offered."),
    END,
};
// Adjacent literals join without a break, so each line of the details needs its own \n except the
// last.
DEV_TCL_CMD_DEF(get_family_list, "Lists the installed device families by their names.",
                "Without -all, only the families that users may pick are listed. With it, every installed\n"
                "family is, whether users are offered it or not. Families that are not installed never are.\n"
                "Example: get_family_list -all",
                nullptr, nullptr)

ZTCL_ARG_DEFINITION const dev_auto_enumerate_family_traits_args_def[] = {END};
// The table above holds nothing but END, so the command's words are just the help options and
// their abbreviations.
DEV_TCL_CMD_DEF(enumerate_family_traits, "Lists the identifiers of all family traits.",
                "The identifiers come in the order of the trait numbers. Any of them may be given to\n"
                "test_family_trait_of. The same list as enumerate_traits -family.\n"
                "Example: enumerate_family_traits",
                nullptr, nullptr)

ZTCL_ARG_DEFINITION const dev_auto_enumerate_traits_args_def[] = {
    flag(DEV_AUTO_ARGUMENT_DEVICE, "The traits of devices."),
    flag(DEV_AUTO_ARGUMENT_FAMILY, "The traits of families."),
    flag(DEV_AUTO_ARGUMENT_PART, "The traits of parts."),
    END,
};
// The details ask for exactly one option, but both group arguments are null, so the definition
// itself does not express that rule; get_family_info's does. No two of the three flags share a
// first letter, so -d, -f and -p are enough to name them.
DEV_TCL_CMD_DEF(
    enumerate_traits, "Lists the identifiers of the family, device or part traits.",
    "Give exactly one of -family, -device and -part. The identifiers come in the order of the\n"
    "trait numbers and are what test_family_trait_of, test_device_trait_of and test_part_trait_of\n"
    "take as -trait.\n"
    "Example: enumerate_traits -part",
    nullptr, nullptr)

ZTCL_ARG_DEFINITION const dev_auto_test_family_trait_of_args_def[] = {
    required_text(DEV_AUTO_ARGUMENT_FAMILY, FAMILY_NAME),
    required_text(DEV_AUTO_ARGUMENT_TRAIT, "A family trait, as enumerate_traits -family lists them."),
    END,
};
// Both rows are required, so neither option can be left out and no group is needed.
DEV_TCL_CMD_DEF(
    test_family_trait_of, "Tells whether a family has a trait: 1 or 0.",
    "The trait INSTALLED is not stored but found out: it is 1 when the family's data is installed\n"
    "and the installation offers the family.\n"
    "Example: test_family_trait_of -family $family -trait INSTALLED",
    nullptr, nullptr)

ZTCL_ARG_DEFINITION const dev_auto_report_family_info_args_def[] = {
    positional(DEV_AUTO_ARGUMENT_FAMILY, FAMILY_NAME),
    END,
};
// Sorting as text compares character by character, and '1' comes before '4', which puts 1020 ahead
// of 484 although it is the larger number.
DEV_TCL_CMD_DEF(report_family_info,
                "Prints what a family offers: its devices, packages, speed grades and pin counts.",
                "Only installed parts that users are offered count. Each section is sorted as text, so pin\n"
                "count 1020 comes before 484. The report ends with what is special about the family. The\n"
                "command's result stays empty.\n"
                "Example: report_family_info $family",
                nullptr, nullptr)

ZTCL_ARG_DEFINITION const dev_auto_get_part_list_args_def[] = {
    flag(DEV_AUTO_ARGUMENT_DEBUG_NAMES, "Give the parts' identifiers instead of their names."),
    optional_text(DEV_AUTO_ARGUMENT_DEVICE, "Only this device's parts; \"any\" for all devices."),
    optional_text(DEV_AUTO_ARGUMENT_FAMILY, "Only this family's parts; \"any\" for all families."),
    flag(DEV_AUTO_ARGUMENT_INCLUDE_HIDDEN, "Also the parts that users are not offered."),
    optional_text(DEV_AUTO_ARGUMENT_PACKAGE, "Only parts in this package, or with this part trait."),
    optional_text(DEV_AUTO_ARGUMENT_PIN_COUNT, "Only parts with this many pins; a number above 0."),
    optional_text(DEV_AUTO_ARGUMENT_SPEED_GRADE, "Only parts of this speed grade, or with this part trait."),
    END,
};
// The example's -pin is an abbreviation: of this command's options just pin_count begins so. -p
// would fit package as well and names nothing. A new option that begins with "pin" would make the
// example, and scripts that use -pin, stop working.
DEV_TCL_CMD_DEF(get_part_list, "Lists the installed parts that match every filter given.",
                "Without filters every installed part that users are offered is listed. The parts come in\n"
                "the catalogue's order: by family, device, package, pin count and speed grade. An empty\n"
                "filter, or \"any\", filters nothing. A bad name is an error; a filter that matches nothing\n"
                "gives an empty list.\n"
                "Example: get_part_list -family $family -pin 484",
                nullptr, nullptr)

ZTCL_ARG_DEFINITION const dev_auto_report_part_info_args_def[] = {
    positional(DEV_AUTO_ARGUMENT_PART, PART_NAME),
    END,
};
// A script that needs these facts as values has get_part_info, which gives a list where this
// command leaves its result empty.
DEV_TCL_CMD_DEF(
    report_part_info, "Prints a part's family, device, package, pin count, speed grade and sizes.",
    "The I/O count is the part's user I/O pins, the Lcell count its logic cells. The report ends\n"
    "with what is special about the part, such as that no programming file can be made for it.\n"
    "The command's result stays empty.\n"
    "Example: report_part_info $part",
    nullptr, nullptr)

ZTCL_ARG_DEFINITION const dev_auto_get_device_list_args_def[] = {
    flag(DEV_AUTO_ARGUMENT_DEBUG_NAMES, "Give the devices' identifiers instead of their names."),
    optional_text(DEV_AUTO_ARGUMENT_FAMILY, "Only this family's devices; \"any\" for all families."),
    flag(DEV_AUTO_ARGUMENT_INCLUDE_HIDDEN, "Also devices whose parts users are not offered."),
    flag(DEV_AUTO_ARGUMENT_INCLUDE_NOT_INSTALLED, "Also devices whose data is not installed."),
    END,
};
// The two -include options differ first after the underscore, so -include_h and -include_n are
// their shortest forms. In get_part_list, which has just one of them, -i is already enough;
// abbreviations do not carry over from one command to another.
DEV_TCL_CMD_DEF(get_device_list, "Lists the devices that have matching parts, each once, sorted by name.",
                "A device is listed when at least one of its parts is: installed unless\n"
                "-include_not_installed, offered to users unless -include_hidden.\n"
                "Example: get_device_list -family $family -debug_names",
                nullptr, nullptr)

ZTCL_ARG_DEFINITION const dev_auto_report_device_info_args_def[] = {
    positional(DEV_AUTO_ARGUMENT_DEVICE, DEVICE_NAME),
    END,
};
// The same two conditions, installed and offered to users, hold for get_part_list without filters,
// so both descriptions have to change together.
DEV_TCL_CMD_DEF(report_device_info, "Prints a device's family and the parts that users may pick for it.",
                "Only installed parts that users are offered are listed, in the catalogue's order. The\n"
                "command's result stays empty.\n"
                "Example: report_device_info $device",
                nullptr, nullptr)

ZTCL_ARG_DEFINITION const dev_auto_test_part_trait_of_args_def[] = {
    required_text(DEV_AUTO_ARGUMENT_TRAIT, "A part trait, as enumerate_traits -part lists them."),
    positional(DEV_AUTO_ARGUMENT_PART, PART_NAME),
    END,
};
// The table puts the trait before the part, while the example writes the part first: a row's place
// says nothing about where a bare argument stands on the command line.
DEV_TCL_CMD_DEF(test_part_trait_of, "Tells whether a part has a trait: 1 or 0.",
                "Example: test_part_trait_of $part -trait NO_POF", nullptr, nullptr)

ZTCL_ARG_DEFINITION const dev_auto_get_part_info_args_def[] = {
    flag(DEV_AUTO_ARGUMENT_DEFAULT_VOLTAGE, "The part's default core voltage."),
    flag(DEV_AUTO_ARGUMENT_DEVICE, "The part's device."),
    flag(DEV_AUTO_ARGUMENT_FAMILY, "The part's family."),
    flag(DEV_AUTO_ARGUMENT_FAMILY_VARIANT, "The part's family variant, where it has one."),
    flag(DEV_AUTO_ARGUMENT_PACKAGE, "The part's package."),
    flag(DEV_AUTO_ARGUMENT_PACKAGE_SUFFIX_STRING, "The suffix of the part's package files; may be empty."),
    flag(DEV_AUTO_ARGUMENT_PIN_COUNT, "The part's pin count."),
    flag(DEV_AUTO_ARGUMENT_POF_ID, "The identifier that the part's programming files carry."),
    flag(DEV_AUTO_ARGUMENT_POWER_MODEL_STATUS, "How final the part's power model is."),
    optional_text(DEV_AUTO_ARGUMENT_RESOURCE,
                  "How many of this resource the part has, such as \"Logic cells\"."),
    flag(DEV_AUTO_ARGUMENT_SPEED_GRADE, "The part's speed grade."),
    flag(DEV_AUTO_ARGUMENT_TEMPERATURE_GRADE, "The part's temperature grade."),
    positional(DEV_AUTO_ARGUMENT_PART, PART_NAME),
    END,
};
// The order of the result is a promise to scripts that pick elements by index, and it is not the
// order of the table: default voltage is the first row but the seventh element. For the example
// the list is the family and then the pin count, although -pin_count is written first. -resource
// is the one option here that takes a value. A full name wins over a longer one that begins with
// it, so -family does not clash with -family_variant, nor -package with -package_suffix_string.
DEV_TCL_CMD_DEF(get_part_info, "Gives a list of facts about a part, one element for each option given.",
                "The elements always come in this order, whatever the order of the options: family, device,\n"
                "package, package suffix, pin count, speed grade, default voltage, temperature grade,\n"
                "family variant, power model status, POF identifier, and last the -resource count.\n"
                "Example: get_part_info $part -pin_count -family",
                nullptr, nullptr)

ZTCL_ARG_DEFINITION const dev_auto_get_family_info_args_def[] = {
    flag(DEV_AUTO_ARGUMENT_DEVICE_FOLDER, "The folder that holds the family's device data."),
    flag(DEV_AUTO_ARGUMENT_HC_LIBRARY_FAMILY,
         "The family whose hard-cell library this one uses; may be empty."),
    flag(DEV_AUTO_ARGUMENT_MIGRATION_FAMILIES, "The families that this one's designs can migrate to."),
    positional(DEV_AUTO_ARGUMENT_FAMILY, FAMILY_NAME),
    END,
};
// The one definition with groups, exclusive first and required second. Because -h is a help option
// by its full name, the shortest form of -hc_library_family is -hc.
DEV_TCL_CMD_DEF(get_family_info,
                "Gives one fact about a family: its data folder, hard-cell family or migration families.",
                "Give exactly one of the three options. -migration_families gives a list, possibly empty;\n"
                "the others give one text.\n"
                "Example: get_family_info $family -device_folder",
                dev_auto_get_family_info_exclusive_def, dev_auto_get_family_info_require_one_of_def)

ZTCL_ARG_DEFINITION const dev_auto_get_voltage_info_args_def[] = {
    required_text(DEV_AUTO_ARGUMENT_PART, PART_NAME),
    required_text(DEV_AUTO_ARGUMENT_POWER_SUPPLY, "A power supply of the part, by its name or identifier."),
    END,
};
// The part follows -part here instead of standing bare, since the command has two required values.
// The options part at the second letter: -pa and -po work, -p fits both.
DEV_TCL_CMD_DEF(get_voltage_info, "Lists the voltages at which a part's power supply may run.",
                "The voltages come by name, in the order of the part's data. A supply that the part has but\n"
                "for which no voltage is listed gives an empty list.\n"
                "Example: get_voltage_info -part $part -power_supply VCCIO",
                nullptr, nullptr)

ZTCL_ARG_DEFINITION const dev_auto_get_dstr_string_args_def[] = {
    flag(DEV_AUTO_ARGUMENT_DEBUG, "Give the identifier instead of the name."),
    optional_text(DEV_AUTO_ARGUMENT_DEVICE, DEVICE_NAME),
    optional_text(DEV_AUTO_ARGUMENT_FAMILY, FAMILY_NAME),
    optional_text(DEV_AUTO_ARGUMENT_FAMILY_VARIANT, "A family variant, by its name or its identifier."),
    optional_text(DEV_AUTO_ARGUMENT_PART, PART_NAME),
    END,
};
// As in enumerate_traits, the exactly-one rule stands in the details and not in a group. -debug is
// outside that choice: it selects the spelling of the result. It shares its first two letters with
// -device, so the shortest forms are -deb and -dev.
DEV_TCL_CMD_DEF(
    get_dstr_string, "Translates a device, family, part or family variant between name and identifier.",
    "Give exactly one of -device, -family, -part and -family_variant, spelt either way. The result\n"
    "is the name shown to users, or with -debug the identifier that data files and scripts use.\n"
    "Example: get_dstr_string -family $family -debug",
    nullptr, nullptr)

ZTCL_ARG_DEFINITION const dev_auto_test_device_trait_of_args_def[] = {
    required_text(DEV_AUTO_ARGUMENT_DEVICE, DEVICE_NAME),
    required_text(DEV_AUTO_ARGUMENT_TRAIT, "A device trait, as enumerate_traits -device lists them."),
    END,
};
// The device follows an option word, as the family does in test_family_trait_of;
// test_part_trait_of is the one of the three that takes its subject bare.
DEV_TCL_CMD_DEF(test_device_trait_of, "Tells whether a device has a trait: 1 or 0.",
                "Example: test_device_trait_of -device $device -trait HIDDEN", nullptr, nullptr)

ZTCL_ARG_DEFINITION const dev_auto_check_device_family_equivalence_args_def[] = {
    required_text(DEV_AUTO_ARGUMENT_FAMILY1, FAMILY_NAME),
    required_text(DEV_AUTO_ARGUMENT_FAMILY2, FAMILY_NAME),
    END,
};
// The example's quotes keep a name with a space together as one Tcl word. Plain -family is refused
// here: it is a name in the shared table but not an option of this command, and as an abbreviation
// it fits both -family1 and -family2.
DEV_TCL_CMD_DEF(check_device_family_equivalence, "Tells whether two names mean the same family: 1 or 0.",
                "A family's name and its identifier are equivalent.\n"
                "Example: check_device_family_equivalence -family1 \"Heron Classic\" -family2 HERON_CLASSIC",
                nullptr, nullptr)

ZTCL_ARG_DEFINITION const dev_auto_get_temperature_option_args_def[] = {
    flag(DEV_AUTO_ARGUMENT_DEFAULT_MAX, "The part's default highest temperature."),
    flag(DEV_AUTO_ARGUMENT_DEFAULT_MIN, "The part's default lowest temperature."),
    flag(DEV_AUTO_ARGUMENT_LIST_MAX, "The highest temperatures that may be chosen for the part."),
    flag(DEV_AUTO_ARGUMENT_LIST_MIN, "The lowest temperatures that may be chosen for the part."),
    positional(DEV_AUTO_ARGUMENT_PART, PART_NAME),
    END,
};
// The exactly-one rule is in the details alone here too. Each pair differs in its last two
// letters, so -default_ma and -list_mi are the shortest forms of their kind, and -list names
// nothing.
DEV_TCL_CMD_DEF(get_temperature_option, "Gives a part's operating temperatures in degrees Celsius.",
                "Give exactly one of the four options. The -default ones give one number, the -list ones a\n"
                "list in the catalogue's order.\n"
                "Example: get_temperature_option $part -list_max",
                nullptr, nullptr)

ZTCL_ARG_DEFINITION const dev_auto_get_auto_default_part_of_args_def[] = {
    positional(DEV_AUTO_ARGUMENT_FAMILY, FAMILY_NAME),
    END,
};
// An empty result is an ordinary answer here, so a caller has to test for it before passing the
// result on as a part name.
DEV_TCL_CMD_DEF(get_auto_default_part_of,
                "Gives the part that is chosen for a family when a design names none.",
                "The result is empty when the family has no such part.\n"
                "Example: get_auto_default_part_of $family",
                nullptr, nullptr)

ZTCL_ARG_DEFINITION const dev_auto_get_install_path_of_args_def[] = {
    positional(DEV_AUTO_ARGUMENT_FAMILY, FAMILY_NAME),
    END,
};
// Two commands promise the same folder, so a change to what one of them returns has to reach the
// other and both help texts.
DEV_TCL_CMD_DEF(get_install_path_of, "Gives the folder that holds a family's device data.",
                "The same folder as get_family_info -device_folder.\n"
                "Example: get_install_path_of $family",
                nullptr, nullptr)

ZTCL_ARG_DEFINITION const dev_auto_get_device_install_path_of_args_def[] = {
    positional(DEV_AUTO_ARGUMENT_DEVICE, DEVICE_NAME),
    END,
};
// Three outcomes: the device's own folder, its base device's folder when the data lies there, or
// empty when the family's folder holds the data. In the last case get_install_path_of gives the
// folder.
DEV_TCL_CMD_DEF(
    get_device_install_path_of, "Gives the folder that holds a device's own data.",
    "A device whose data lies with its base device gives the base device's folder. The result is\n"
    "empty for a device of a family whose devices keep their data in the family's folder.\n"
    "Example: get_device_install_path_of $device",
    nullptr, nullptr)

ZTCL_ARG_DEFINITION const dev_auto_get_base_device_of_args_def[] = {
    positional(DEV_AUTO_ARGUMENT_DEVICE, DEVICE_NAME),
    END,
};
// The result is an identifier, which the commands that take a device accept as well as a name, so
// it can be passed straight on once it is known not to be empty.
DEV_TCL_CMD_DEF(get_base_device_of, "Gives the identifier of the device whose die a device shares.",
                "The result is empty for a device that has no base device.\n"
                "Example: get_base_device_of $device",
                nullptr, nullptr)
