// Completes the sample installation that the build lays out. A host reads the catalogue from archives, so
// this writes them from the text catalogue, family by family; and it puts an empty "device" file where each
// device of a part has its data, so that the parts count as installed.
//
//     make_sample_archives ROOT

#include "ddb/dev/catalogue/dev_family_info_mgr_body.h"
#include "ddb/dev/catalogue/dev_family_manager.h"
#include "ddb/dev/catalogue/dev_part_manager.h"
#include "ddb/dev/files/dev_path.h"
#include "host/core/gen_installation.h"
#include "host/core/gen_string.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>

namespace {

using MGR = DEV_FAMILY_INFO_MGR_BODY;

constexpr MGR::DEV_FAMILY_DATA_TYPE s_kinds[] = {MGR::FAMILY_DATA, MGR::DEVICE_DATA, MGR::PART_DATA};

bool write_archives(MGR& catalogue) {
    for (int number = DEV_FAMILY_INVALID + 1; number < DEV_FAMILY_GENERIC; ++number) {
        auto const family = DEV_FAMILY_ENUM(number);
        std::string folder;
        catalogue.get_ddb_fullpath_of(family, &folder);
        std::filesystem::create_directories(folder);
        for (auto const kind : s_kinds) {
            if (!catalogue.write_data_to_pdb(family, kind, nullptr, 9))
                return false;
        }
    }
    return true;
}

/// Each device has a folder of its own, shared with the devices whose base device it is, unless its family
/// keeps all data in the family's folder. The name that a failed search leaves behind is where the device's
/// file belongs.
void install_device_files(MGR& catalogue) {
    DEV_PART_MANAGER const parts;
    DEV_FAMILY_MANAGER const families;
    std::set<int> devices;
    for (int part = DEV_PART_INVALID + 1; part < DEV_PART_GENERIC; ++part)
        devices.insert(parts.get_device_of(DEV_PART_ENUM(part)));
    for (int const device : devices) {
        DEV_FAMILY_ENUM const family =
            parts.get_external_family_view()->get_external_family_of(DEV_DEVICE_ENUM(device));
        if (!families.test_trait_of(family, DEV_FAMILY_TRAIT_NO_DEVICE_FOLDERS)) {
            DEV_DEVICE_ENUM const base = parts.get_base_device_of(DEV_DEVICE_ENUM(device));
            std::string folder;
            catalogue.get_ddb_fullpath_of(family, &folder);
            std::filesystem::create_directories(
                folder + gen_tolower(dstr_get_debug_string(
                             base != DEV_DEVICE_INVALID ? base : DEV_DEVICE_ENUM(device))));
        }
        FIO_PATH path;
        if (DEV_PATH::get_existing_device_file_path(DEV_DEVICE_ENUM(device), "device", &path, nullptr))
            continue;
        std::filesystem::create_directories(path.directory());
        std::ofstream(path.fullpath()).flush();
    }
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fputs("Usage: make_sample_archives ROOT\n", stderr);
        return 2;
    }
    gen_set_veltrix_path(argv[1]);
    MGR& catalogue = *MGR::get_instance();
    catalogue.read_default_family_data();
    if (!write_archives(catalogue))
        return 1;
    install_device_files(catalogue);
    return 0;
}
