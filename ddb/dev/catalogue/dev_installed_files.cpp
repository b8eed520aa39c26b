#include "ddb/dev/catalogue/dev_installed_files.h"

#include "ddb/dev/files/dev_path.h"
#include "host/core/fio_path.h"

bool dev_family_hdr_file_exists(DEV_FAMILY_ENUM family) {
    FIO_PATH found;
    return DEV_PATH::get_existing_device_file_path(family, family, "hdr", &found, nullptr, nullptr);
}

bool dev_device_file_exists(DEV_DEVICE_ENUM device, char const* type) {
    FIO_PATH found;
    return DEV_PATH::get_existing_device_file_path(device, type, &found, nullptr);
}

bool dev_part_file_exists(DEV_PART_ENUM part, char const* type) {
    FIO_PATH found;
    return DEV_PATH::get_existing_device_file_path(part, type, &found, false, false);
}
