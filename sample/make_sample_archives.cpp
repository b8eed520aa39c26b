// Makes the archives of the sample installation from its text files, as the product's build tools do for a
// real one: from the text catalogue the family, devices and parts archives of every family and the
// cumulative archive that holds everything, and from each device's basic info "ddb_NAME.hdr" its archive
// "ddb_NAME_hdr.ddb" beside it. Each device that has no data file yet gets a one-line file under the name
// that its record gives its data files, which is what marks it installed. That file goes where the search
// for it looks: in the device's own folder when the installation has one, else in the family folder.
//
//     make_sample_archives ROOT
//
// Paths inside the text files, include paths among them, are taken from ROOT.

#include "ddb/dev/catalogue/dev_family_info_mgr_body.h"
#include "ddb/dev/files/dev_hdr_parser.h"
#include "ddb/dev/files/dev_path.h"
#include "ddb/dev/model/dev_basic_info_body.h"
#include "host/core/fio_path.h"
#include "host/core/gen_installation.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <vector>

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

/// The archive of every device's basic info under `devices`, in the order of their paths.
bool write_basic_info_archives(fs::path const& devices) {
    std::vector<fs::path> texts;
    for (fs::directory_entry const& entry : fs::recursive_directory_iterator(devices)) {
        std::string const name = entry.path().filename().string();
        if (entry.is_regular_file() && name.starts_with("ddb_") && name.ends_with(".hdr"))
            texts.push_back(entry.path());
    }
    std::ranges::sort(texts);
    for (fs::path const& text : texts) {
        fs::path archive = text;
        archive.replace_filename(text.stem().string() + "_hdr.ddb");
        auto const body = std::make_unique<DEV_BASIC_INFO_BODY>();
        DEV_HDR_PARSER(body.get()).read(fs::relative(text).string());
        if (!body->write_hdr_to_pdb(fs::relative(archive).string(), 9)) {
            std::cerr << "make_sample_archives: could not write " << archive.string() << "\n";
            return false;
        }
    }
    return true;
}

void mark_devices_installed(MGR& catalogue) {
    for (int number = DEV_DEVICE_INVALID + 1; number < DEV_DEVICE_GENERIC; ++number) {
        DEV_DEVICE_DESC const* const device = catalogue.find_device_desc(DEV_DEVICE_ENUM(number));
        if (!device || device->file_name.empty())
            continue;
        std::string const folder = dev_path_get_device_specific_folder(device->family, device->device,
                                                                       dstr_get_debug_string(device->device));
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
    fs::path const root = fs::absolute(argv[1]);
    gen_set_veltrix_path(root.string());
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
    fs::current_path(root);
    return write_basic_info_archives(root / "devices") ? 0 : 1;
}
