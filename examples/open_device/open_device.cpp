// Opens a part's device in an installation and finds the delay library's entry points by name, as a host
// does: it links the device library, and loads the delay library at run time.
//
//   open_device ROOT PART
//
// Prints what it found. Exits with 1 when the part, its device or an entry point is missing.

#include "ddb/dev/catalogue/dev_part_manager.h"
#include "ddb/dev/model/dev_basic_info.h"
#include "host/core/gen_installation.h"
#include "host/core/thr_drl.h"

#include <cstdio>

namespace {

constexpr char const* s_delay_entry_points[] = {
    "zord_fdi_drl_mem_new",
    "zord_fdi_drl_set_die_info",
    "zord_fdi_drl_load_data",
    "zord_fdi_drl_load_data_from_pdb",
    "zord_fdi_drl_load_data_from_ascii",
    "zord_fdi_drl_is_data_loaded",
    "zord_fdi_drl_write_data_to_pdb",
    "zord_fdi_drl_destory_data",
    "zord_fdi_drl_mem_delete",
};

/// The device's basic info from the installation, as a device manager opens it: only device and family set.
bool open_device(DEV_PART_MANAGER const& parts, DEV_PART_ENUM part) {
    DEV_BASIC_INFO device(new DEV_BASIC_INFO_BODY);
    device.get_body()->set_enum_data(DEV_BASIC_INFO_ENUM_DEVICE, parts.get_device_of(part));
    device.get_body()->set_enum_data(DEV_BASIC_INFO_ENUM_FAMILY, parts.get_family_of(part));
    if (!device.load_data(nullptr))
        return false;
    std::printf("%s is a part of %s, family %s: %zu elements, %zu locations\n", dstr_get_user_string(part),
                dstr_get_user_string(device.get_device_enum()),
                dstr_get_user_string(device.get_family_enum()), device.get_element_descs().size(),
                device.get_location_descs().size());
    return true;
}

/// Loads the delay library with the libraries whose names it takes, and looks up each entry point.
bool find_delay_entry_points() {
    THR_DRL_LIBRARY* library = nullptr;
    for (char const* name : {"hostmodels", "delaylib"}) {
        library = thr_drl_load(name);
        if (!library) {
            std::fprintf(stderr, "Cannot load %s: %s\n", name, thr_drl_get_error());
            return false;
        }
    }
    bool all_found = true;
    for (char const* name : s_delay_entry_points) {
        bool const found = thr_drl_find_function(library, name) != nullptr;
        std::printf("  %-34s %s\n", name, found ? "found" : "MISSING");
        all_found = all_found && found;
    }
    return all_found;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc != 3) {
        std::fputs("Usage: open_device ROOT PART\n", stderr);
        return 2;
    }
    gen_set_veltrix_path(argv[1]);

    DEV_PART_MANAGER const parts;
    if (!parts.exists_part_enum_by_string(argv[2])) {
        std::fprintf(stderr, "The catalogue in %s has no part %s\n", argv[1], argv[2]);
        return 1;
    }
    if (!open_device(parts, parts.get_part_enum_by_string(argv[2]))) {
        std::fprintf(stderr, "The device of %s is not installed in %s\n", argv[2], argv[1]);
        return 1;
    }
    std::printf("The delay library's entry points, from %s:\n", gen_get_library_path().c_str());
    return find_delay_entry_points() ? 0 : 1;
}
