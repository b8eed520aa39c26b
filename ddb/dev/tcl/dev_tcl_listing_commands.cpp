// The commands that answer short questions about the catalogue: lists of names, 1 or 0, one text.

#include "ddb/dev/tcl/dev_auto_translator.h"
#include "ddb/dev/tcl/dev_tcl_frame.h"
#include "host/core/ztcl_args.h"
#include "host/core/ztcl_package.h"
#include "host/names/dev_device_list.h"
#include "host/names/dev_family_enum.h"
#include "host/names/dev_trait_enums.h"

namespace {

/// The identifiers of the traits among the numbers 0 to `last`, in ascending order.
template <class TRAIT>
void append_trait_identifiers(Tcl_Interp* interp, int last) {
    for (int number = 0; number <= last; ++number) {
        if (names_of(TRAIT{}).is_legal(number))
            dev_tcl_append(interp, dstr_get_debug_string(static_cast<TRAIT>(number)));
    }
}

} // namespace

int dev_tcl::enumerate_family_traits(Tcl_Interp* interp, ZTCL_ARGS const&) {
    append_trait_identifiers<DEV_FAMILY_TRAIT_ENUM>(interp, DEV_FAMILY_TRAIT_GENERIC);
    return ZTCL_OK;
}

int dev_tcl::enumerate_traits(Tcl_Interp* interp, ZTCL_ARGS const& args) {
    bool const device = args.get_no_arg_option(DEV_AUTO_ARGUMENT_DEVICE);
    bool const family = args.get_no_arg_option(DEV_AUTO_ARGUMENT_FAMILY);
    bool const part = args.get_no_arg_option(DEV_AUTO_ARGUMENT_PART);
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

int dev_tcl::check_device_family_equivalence(Tcl_Interp* interp, ZTCL_ARGS const& args) {
    std::string const& first = args.get_one_arg_option(DEV_AUTO_ARGUMENT_FAMILY1);
    std::string const& second = args.get_one_arg_option(DEV_AUTO_ARGUMENT_FAMILY2);
    for (std::string const* name : {&first, &second}) {
        if (!dstr_exists_dev_family_enum_by_string(*name))
            return ztcl_error_msg(interp, DEV_AUTO_DDB_ERROR_ILLEGAL_FAMILY, name->c_str());
    }
    dev_tcl_set_int(interp,
                    dstr_get_dev_family_enum_by_string(first) == dstr_get_dev_family_enum_by_string(second));
    return ZTCL_OK;
}
