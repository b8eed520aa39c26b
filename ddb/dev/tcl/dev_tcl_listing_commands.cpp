// The commands that answer short questions about the catalogue: lists of names, 1 or 0, one text.

#include "ddb/dev/catalogue/dev_family_manager.h"
#include "ddb/dev/catalogue/dev_part_manager.h"
#include "ddb/dev/tcl/dev_auto_translator.h"
#include "ddb/dev/tcl/dev_tcl_frame.h"
#include "host/core/ztcl_args.h"
#include "host/core/ztcl_package.h"
#include "host/names/dev_family_variant_enum.h"

#include <tcl.h>

#include <set>
#include <string>
#include <vector>

namespace {

/// The next trait number of each trait kind.
DEV_FAMILY_TRAIT_ENUM& next_trait(DEV_FAMILY_TRAIT_ENUM& trait) {
    // The overloads give the template below one name to call, so a further trait kind would need
    // its own overload here.
    return dev_incr_family_trait(trait);
}
DEV_DEVICE_TRAIT_ENUM& next_trait(DEV_DEVICE_TRAIT_ENUM& trait) {
    return dev_incr_device_trait(trait);
}
DEV_PART_TRAIT_ENUM& next_trait(DEV_PART_TRAIT_ENUM& trait) {
    return dev_incr_part_trait(trait);
}

/// The identifiers of the traits among the numbers 0 to `last`, in ascending order.
template <class TRAIT>
void append_trait_identifiers(Tcl_Interp* interp, TRAIT last) {
    // `last` is included: with a last number of 3 the loop visits 0, 1, 2 and 3 and ends once the
    // trait becomes 4. Callers therefore pass the highest number they want listed.
    for (TRAIT trait{}; trait <= last; next_trait(trait)) {
        // Numbers without a legal name are skipped, so gaps in the numbering do no harm. TRAIT{}
        // only tells names_of the kind of trait; the number tested is the loop's own.
        if (names_of(TRAIT{}).is_legal(trait))
            dev_tcl_append(interp, dstr_get_debug_string(trait));
    }
}

/// The identifier with -debug or -debug_names, else the text for users.
template <class ENUM>
char const* name_of(ENUM value, bool identifier) {
    // Both calls resolve by the type of the value, so one template serves families, family
    // variants, devices and parts.
    return identifier ? dstr_get_debug_string(value) : dstr_get_user_string(value);
}

// An empty option becomes "ANY", which dev_param_valid_string_check takes as no filter. The answer
// refers either to the static text or to the caller's own string, so that string must outlive it;
// a temporary passed in would leave the reference dangling.
std::string const& text_or_any(std::string const& text) {
    static std::string const any = "ANY";
    return text.empty() ? any : text;
}

} // namespace

// Without -all a family has to pass the manager's filter and also carry the IN_FAMILY_LIST trait.
// With -all the trait test is skipped and the filter gets the opposite flag.
int dev_tcl::get_family_list(Tcl_Interp* interp, ZTCL_ARGS const& args) {
    bool const all = args.get_no_arg_option(DEV_AUTO_ARGUMENT_ALL);
    DEV_FAMILY_MANAGER const families;
    std::vector<DEV_FAMILY_ENUM> list;
    // A filter that reports false is no error here: the command succeeds and adds no names.
    if (!families.filter_family_list(&list, DEV_FAMILY_INVALID, nullptr, !all))
        return ZTCL_OK;
    // dev_tcl_append adds to what the result already holds, so the result is emptied before the
    // first name goes in.
    Tcl_ResetResult(interp);
    for (DEV_FAMILY_ENUM const family : list) {
        if (all || families.test_trait_of(family, DEV_FAMILY_TRAIT_IN_FAMILY_LIST))
            dev_tcl_append(interp, dstr_get_user_string(family));
    }
    return ZTCL_OK;
}

int dev_tcl::enumerate_family_traits(Tcl_Interp* interp, ZTCL_ARGS const&) {
    // The GENERIC trait serves as the inclusive upper end, so a trait numbered above it would not
    // be listed.
    append_trait_identifiers<DEV_FAMILY_TRAIT_ENUM>(interp, DEV_FAMILY_TRAIT_GENERIC);
    return ZTCL_OK;
}

// Lists the traits of exactly one kind. The flags choose the trait type, and with it the name
// table and the upper end that append_trait_identifiers works with.
int dev_tcl::enumerate_traits(Tcl_Interp* interp, ZTCL_ARGS const& args) {
    bool const device = args.get_no_arg_option(DEV_AUTO_ARGUMENT_DEVICE);
    bool const family = args.get_no_arg_option(DEV_AUTO_ARGUMENT_FAMILY);
    bool const part = args.get_no_arg_option(DEV_AUTO_ARGUMENT_PART);
    // The flags add up as 0 or 1, so -device with -part gives 2 and is refused. The test has to
    // come before the branches, which would otherwise answer for the first matching flag and
    // ignore the other.
    if (device + family + part > 1)
        return ztcl_error_msg(interp, DEV_AUTO_DDB_ERROR_ILLEGAL_THREE_OPTIONS, "family", "device", "part");
    if (family)
        append_trait_identifiers<DEV_FAMILY_TRAIT_ENUM>(interp, DEV_FAMILY_TRAIT_GENERIC);
    else if (device)
        append_trait_identifiers<DEV_DEVICE_TRAIT_ENUM>(interp, DEV_DEVICE_TRAIT_GENERIC);
    else if (part)
        append_trait_identifiers<DEV_PART_TRAIT_ENUM>(interp, DEV_PART_TRAIT_GENERIC);
    else
        return ztcl_error_msg(interp, DEV_AUTO_DDB_ERROR_ONE_OF_THREE_OPTIONS, "family", "device", "part");
    return ZTCL_OK;
}

// The family is checked before the trait, so when both are wrong the message is about the family.
// Both texts are known to exist before they are converted to enum values.
int dev_tcl::test_family_trait_of(Tcl_Interp* interp, ZTCL_ARGS const& args) {
    std::string const& family = args.get_one_arg_option(DEV_AUTO_ARGUMENT_FAMILY);
    std::string const& trait = args.get_one_arg_option(DEV_AUTO_ARGUMENT_TRAIT);
    if (!dstr_exists_dev_family_enum_by_string(family))
        return ztcl_error_msg(interp, DEV_AUTO_DDB_ERROR_ILLEGAL_FAMILY, family.c_str());
    // This message has no placeholder for a name, so it is passed as the text of a plain "%s" and
    // not as the format.
    if (!dstr_exists_dev_family_trait_enum_by_string(trait))
        return ztcl_error_msg(interp, "%s", DEV_AUTO_DDB_ERROR_ILLEGAL_FAMILY_TRAIT);
    // The manager's answer goes out as a number, 1 when the family has the trait and 0 when not.
    dev_tcl_set_int(interp,
                    DEV_FAMILY_MANAGER().test_trait_of(dstr_get_dev_family_enum_by_string(family),
                                                       dstr_get_dev_family_trait_enum_by_string(trait)));
    return ZTCL_OK;
}

// Lists the parts that match all the given filters. The filters are checked first, so a mistyped
// name gives an error message and not just an empty list.
int dev_tcl::get_part_list(Tcl_Interp* interp, ZTCL_ARGS const& args) {
    std::string const& family = text_or_any(args.get_one_arg_option(DEV_AUTO_ARGUMENT_FAMILY));
    std::string const& device = text_or_any(args.get_one_arg_option(DEV_AUTO_ARGUMENT_DEVICE));
    // These three stay empty when not given, while family and device turn into "ANY"; the legality
    // check treats both forms as no filter.
    std::string const& package = args.get_one_arg_option(DEV_AUTO_ARGUMENT_PACKAGE);
    std::string const& pin_count = args.get_one_arg_option(DEV_AUTO_ARGUMENT_PIN_COUNT);
    std::string const& speed_grade = args.get_one_arg_option(DEV_AUTO_ARGUMENT_SPEED_GRADE);
    bool const identifiers = args.get_no_arg_option(DEV_AUTO_ARGUMENT_DEBUG_NAMES);
    bool const include_hidden = args.get_no_arg_option(DEV_AUTO_ARGUMENT_INCLUDE_HIDDEN);

    // The check has already put its message in the result, so only the error code is left to
    // return.
    if (!dev_param_legality_check(interp, family, device, package, pin_count, speed_grade))
        return ZTCL_ERROR;
    DEV_PART_MANAGER const parts;
    std::vector<DEV_PART_ENUM> list;
    // The hidden flag is negated because the filter is told what to leave out, while the option
    // says what to include. A false return ends the command with success and no names.
    if (!parts.filter_part_list(&list, family, device, package, pin_count, speed_grade, !include_hidden,
                                true))
        return ZTCL_OK;
    for (DEV_PART_ENUM const part : list) {
        // This trait is tested whatever -include_hidden says, so a part that carries it stays out
        // of the answer even with that option.
        if (!parts.test_part_trait_of(part, DEV_PART_TRAIT_HIDDEN_FROM_LISTS))
            dev_tcl_append(interp, name_of(part, identifiers));
    }
    return ZTCL_OK;
}

// Devices are not queried directly: the command filters parts by family and collects the device of
// each part that remains. A device with no remaining part therefore does not appear.
int dev_tcl::get_device_list(Tcl_Interp* interp, ZTCL_ARGS const& args) {
    std::string const& family = text_or_any(args.get_one_arg_option(DEV_AUTO_ARGUMENT_FAMILY));
    bool const identifiers = args.get_no_arg_option(DEV_AUTO_ARGUMENT_DEBUG_NAMES);
    bool const include_hidden = args.get_no_arg_option(DEV_AUTO_ARGUMENT_INCLUDE_HIDDEN);
    bool const include_not_installed = args.get_no_arg_option(DEV_AUTO_ARGUMENT_INCLUDE_NOT_INSTALLED);

    // An absent family has become "ANY" by now, so it skips the name check and the list covers the
    // families without restriction.
    if (dev_param_valid_string_check(family) && !dstr_exists_dev_family_enum_by_string(family))
        return ztcl_error_msg(interp, DEV_AUTO_DDB_ERROR_ILLEGAL_FAMILY, family.c_str());
    DEV_PART_MANAGER const parts;
    std::vector<DEV_PART_ENUM> list;
    // Only the family filters here. Both options widen the search, so each is negated to become a
    // flag that narrows it.
    if (!parts.filter_part_list(&list, family, "ANY", "", "", "", !include_hidden, !include_not_installed))
        return ZTCL_OK;
    // Many parts can share one device, and the set keeps each name once. It also orders the names
    // as text, so a name ending in "10" comes before the same name ending in "2".
    std::set<std::string> devices;
    for (DEV_PART_ENUM const part : list) {
        // Parts hidden from lists are dropped before their device is taken, so a device whose
        // parts all carry the trait is missing too.
        if (!parts.test_part_trait_of(part, DEV_PART_TRAIT_HIDDEN_FROM_LISTS))
            devices.insert(name_of(parts.get_device_of(part), identifiers));
    }
    for (std::string const& device : devices)
        dev_tcl_append(interp, device);
    return ZTCL_OK;
}

// The part is the first positional word and the trait is an option. The part is checked first, so
// its error wins when both are wrong.
int dev_tcl::test_part_trait_of(Tcl_Interp* interp, ZTCL_ARGS const& args) {
    std::string const& part = args.get_one_arg_pos_option(0);
    std::string const& trait = args.get_one_arg_option(DEV_AUTO_ARGUMENT_TRAIT);
    if (!dstr_exists_dev_part_enum_by_string(part))
        return ztcl_error_msg(interp, DEV_AUTO_DDB_ERROR_ILLEGAL_PART, part.c_str());
    if (!dstr_exists_dev_part_trait_enum_by_string(trait))
        return ztcl_error_msg(interp, "%s", DEV_AUTO_DDB_ERROR_ILLEGAL_PART_TRAIT);
    bool const set = DEV_PART_MANAGER().test_part_trait_of(dstr_get_dev_part_enum_by_string(part),
                                                           dstr_get_dev_part_trait_enum_by_string(trait));
    // The result is stored as a Tcl boolean, where the family and device versions of this test
    // store an integer.
    Tcl_SetBooleanObj(Tcl_GetObjResult(interp), set);
    return ZTCL_OK;
}

// Takes the device as an option and not as a positional word, unlike the part test above.
int dev_tcl::test_device_trait_of(Tcl_Interp* interp, ZTCL_ARGS const& args) {
    std::string const& device = args.get_one_arg_option(DEV_AUTO_ARGUMENT_DEVICE);
    std::string const& trait = args.get_one_arg_option(DEV_AUTO_ARGUMENT_TRAIT);
    if (!dstr_exists_dev_device_enum_by_string(device))
        return ztcl_error_msg(interp, DEV_AUTO_DDB_ERROR_ILLEGAL_DEVICE, device.c_str());
    if (!dstr_exists_dev_device_trait_enum_by_string(trait))
        return ztcl_error_msg(interp, "%s", DEV_AUTO_DDB_ERROR_ILLEGAL_DEVICE_TRAIT);
    dev_tcl_set_int(interp,
                    DEV_PART_MANAGER().test_device_trait_of(dstr_get_dev_device_enum_by_string(device),
                                                            dstr_get_dev_device_trait_enum_by_string(trait)));
    return ZTCL_OK;
}

// Answers 1 when both names stand for the same family and 0 otherwise. An unknown name is an error
// and never counts as merely different.
int dev_tcl::check_device_family_equivalence(Tcl_Interp* interp, ZTCL_ARGS const& args) {
    std::string const& first = args.get_one_arg_option(DEV_AUTO_ARGUMENT_FAMILY1);
    std::string const& second = args.get_one_arg_option(DEV_AUTO_ARGUMENT_FAMILY2);
    // The loop walks over pointers so that the strings are not copied. The first name is tested
    // first, so it is the one reported when both are unknown.
    for (std::string const* name : {&first, &second}) {
        if (!dstr_exists_dev_family_enum_by_string(*name))
            return ztcl_error_msg(interp, DEV_AUTO_DDB_ERROR_ILLEGAL_FAMILY, name->c_str());
    }
    // The enum values are compared and not the texts, so two spellings that convert to the same
    // family count as equal.
    dev_tcl_set_int(interp,
                    dstr_get_dev_family_enum_by_string(first) == dstr_get_dev_family_enum_by_string(second));
    return ZTCL_OK;
}

// Turns a name of any accepted spelling into its identifier with -debug, or into the text for
// users without it. Exactly one of the four options must hold a name.
int dev_tcl::get_dstr_string(Tcl_Interp* interp, ZTCL_ARGS const& args) {
    bool const identifier = args.get_no_arg_option(DEV_AUTO_ARGUMENT_DEBUG);
    std::string const& device = args.get_one_arg_option(DEV_AUTO_ARGUMENT_DEVICE);
    std::string const& family = args.get_one_arg_option(DEV_AUTO_ARGUMENT_FAMILY);
    std::string const& part = args.get_one_arg_option(DEV_AUTO_ARGUMENT_PART);
    std::string const& variant = args.get_one_arg_option(DEV_AUTO_ARGUMENT_FAMILY_VARIANT);
    // Each filled option counts 1, so a device together with a family gives 2 and is refused
    // below, while a single name gives 1 and goes on.
    int const given = !device.empty() + !family.empty() + !part.empty() + !variant.empty();
    if (given == 0)
        return ztcl_error_msg(interp, DEV_AUTO_DDB_ERROR_ONE_OF_THREE_OPTIONS, "device", "family", "part");
    if (given > 1)
        return ztcl_error_msg(interp, DEV_AUTO_DDB_ERROR_ILLEGAL_THREE_OPTIONS, "device", "family", "part");

    // Exactly one text is filled from here on, which is why the last branch can take the variant
    // without testing that it is there.
    if (!device.empty()) {
        if (!dstr_exists_dev_device_enum_by_string(device))
            return ztcl_error_msg(interp, DEV_AUTO_DDB_ERROR_ILLEGAL_DEVICE, device.c_str());
        dev_tcl_set_text(interp, name_of(dstr_get_dev_device_enum_by_string(device), identifier));
    } else if (!family.empty()) {
        if (!dstr_exists_dev_family_enum_by_string(family))
            return ztcl_error_msg(interp, DEV_AUTO_DDB_ERROR_ILLEGAL_FAMILY, family.c_str());
        dev_tcl_set_text(interp, name_of(dstr_get_dev_family_enum_by_string(family), identifier));
    } else if (!part.empty()) {
        if (!dstr_exists_dev_part_enum_by_string(part))
            return ztcl_error_msg(interp, DEV_AUTO_DDB_ERROR_ILLEGAL_PART, part.c_str());
        dev_tcl_set_text(interp, name_of(dstr_get_dev_part_enum_by_string(part), identifier));
    } else {
        if (!dstr_exists_dev_family_variant_enum_by_string(variant))
            return ztcl_error_msg(interp, DEV_AUTO_DDB_ERROR_ILLEGAL_FAMILY_VARIANT, variant.c_str());
        dev_tcl_set_text(interp, name_of(dstr_get_dev_family_variant_enum_by_string(variant), identifier));
    }
    return ZTCL_OK;
}

// The answer is the identifier of the base device and not its text for users.
int dev_tcl::get_base_device_of(Tcl_Interp* interp, ZTCL_ARGS const& args) {
    std::string const& device = args.get_one_arg_pos_option(0);
    if (!dstr_exists_dev_device_enum_by_string(device))
        return ztcl_error_msg(interp, DEV_AUTO_DDB_ERROR_ILLEGAL_DEVICE, device.c_str());
    DEV_DEVICE_ENUM const base =
        DEV_PART_MANAGER().get_base_device_of(dstr_get_dev_device_enum_by_string(device));
    // A device without a base gives an empty text and still succeeds, so callers have to test for
    // the empty text and not for an error.
    dev_tcl_set_text(interp, base == DEV_DEVICE_INVALID ? "" : dstr_get_debug_string(base));
    return ZTCL_OK;
}

int dev_tcl::get_auto_default_part_of(Tcl_Interp* interp, ZTCL_ARGS const& args) {
    std::string const& family = args.get_one_arg_pos_option(0);
    if (!dstr_exists_dev_family_enum_by_string(family))
        return ztcl_error_msg(interp, DEV_AUTO_DDB_ERROR_ILLEGAL_FAMILY, family.c_str());
    DEV_PART_ENUM const part =
        DEV_FAMILY_MANAGER().get_auto_default_part_of(dstr_get_dev_family_enum_by_string(family));
    // As with the base device, having no default part is an empty text and not an error. The part
    // is given by its text for users.
    dev_tcl_set_text(interp, part == DEV_PART_INVALID ? "" : dstr_get_user_string(part));
    return ZTCL_OK;
}

int dev_tcl::get_install_path_of(Tcl_Interp* interp, ZTCL_ARGS const& args) {
    std::string const& family = args.get_one_arg_pos_option(0);
    if (!dstr_exists_dev_family_enum_by_string(family))
        return ztcl_error_msg(interp, DEV_AUTO_DDB_ERROR_ILLEGAL_FAMILY, family.c_str());
    // The manager writes the path through this reference, so the string must be declared before
    // the call.
    std::string path;
    DEV_FAMILY_MANAGER().get_ddb_fullpath_of(dstr_get_dev_family_enum_by_string(family), path);
    dev_tcl_set_text(interp, path);
    return ZTCL_OK;
}

// Same steps as for a family; the device enum value selects the overload of get_ddb_fullpath_of
// that works from a device.
int dev_tcl::get_device_install_path_of(Tcl_Interp* interp, ZTCL_ARGS const& args) {
    std::string const& device = args.get_one_arg_pos_option(0);
    if (!dstr_exists_dev_device_enum_by_string(device))
        return ztcl_error_msg(interp, DEV_AUTO_DDB_ERROR_ILLEGAL_DEVICE, device.c_str());
    std::string path;
    DEV_FAMILY_MANAGER().get_ddb_fullpath_of(dstr_get_dev_device_enum_by_string(device), path);
    dev_tcl_set_text(interp, path);
    return ZTCL_OK;
}
