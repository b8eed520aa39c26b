// Makes the catalogue archives of the sample installation from its text catalogue, as the product's build
// tools do for a real one: the family, devices and parts archives of every family, and the cumulative
// archive that holds everything. Each device that has no data file yet gets a one-line file under the name
// that its record gives its data files, which is what marks it installed.
//
//     make_sample_archives ROOT

#include "ddb/dev/catalogue/dev_family_info_mgr_body.h"
#include "host/core/fio_path.h"
#include "host/core/gen_installation.h"

#include <filesystem>
#include <fstream>
#include <iostream>

namespace fs = std::filesystem;

namespace {

using MGR = DEV_FAMILY_INFO_MGR_BODY;

bool write_archives(MGR& catalogue) {
    for (int number = DEV_FAMILY_INVALID + 1; number < DEV_FAMILY_GENERIC; ++number) {
        auto const family = DEV_FAMILY_ENUM(number);
        bool written = catalogue.write_data_to_pdb(family, MGR::FAMILY_DATA, nullptr, 9);
        if (catalogue.get_device_count(family) > 0)
            written = written && catalogue.write_data_to_pdb(family, MGR::DEVICE_DATA, nullptr, 9);
        if (catalogue.get_part_count(family) > 0 || catalogue.get_operating_conditions_count(family) > 0)
            written = written && catalogue.write_data_to_pdb(family, MGR::PART_DATA, nullptr, 9);
        if (!written)
            return false;
    }
    return catalogue.write_data_to_pdb(DEV_FAMILY_GENERIC, MGR::ALL_DATA, nullptr, 9);
}

void mark_devices_installed(MGR& catalogue) {
    for (int number = DEV_DEVICE_INVALID + 1; number < DEV_DEVICE_GENERIC; ++number) {
        DEV_DEVICE_DESC const* const device = catalogue.find_device_desc(DEV_DEVICE_ENUM(number));
        if (!device || device->file_name.empty())
            continue;
        std::string folder;
        catalogue.get_ddb_fullpath_of(device->family, &folder);
        fs::path const path = fs::path(folder) / device->file_name;
        if (!fs::exists(path))
            std::ofstream(path) << "# " << dstr_get_user_string(device->device) << " is installed.\n";
    }
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::cerr << "Usage: make_sample_archives ROOT\n";
        return 2;
    }
    gen_set_veltrix_path(fs::absolute(argv[1]).string());
    gen_set_device_db_fullpath("");
    MGR& catalogue = *MGR::get_instance();
    for (int number = DEV_FAMILY_INVALID + 1; number < DEV_FAMILY_GENERIC; ++number)
        fs::create_directories(gen_get_device_db_fullpath() + "/" +
                               catalogue.get_devices_folder(DEV_FAMILY_ENUM(number)));

    FIO_PATH const text(gen_get_veltrix_path() + "h/dev_part_manager_auto.part");
    if (!catalogue.read_family_data(text) || !write_archives(catalogue)) {
        std::cerr << "make_sample_archives: could not turn " << text.fullpath() << " into archives\n";
        return 1;
    }
    mark_devices_installed(catalogue);
    return 0;
}
