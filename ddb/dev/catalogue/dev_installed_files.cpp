#include "ddb/dev/catalogue/dev_installed_files.h"

#include "ddb/dev/dev_module.h"
#include "host/core/fio_path.h"
#if __has_include("ddb/dev/files/dev_path.h")
#include "ddb/dev/files/dev_path.h"
#else
struct DEV_PATH {};
#endif

namespace {

// The search of installed data files belongs to the files layer. Until it offers these three forms, every
// question about installed files is a fatal error, so that no answer is made up.
template <class PATH = DEV_PATH>
bool family_search(DEV_FAMILY_ENUM family) {
    FIO_PATH found;
    if constexpr (requires {
                      PATH::get_existing_device_file_path(family, family, "hdr", &found, nullptr, nullptr);
                  })
        return PATH::get_existing_device_file_path(family, family, "hdr", &found, nullptr, nullptr);
    else
        DEV_FATAL("The data-file search is not available");
}

template <class PATH = DEV_PATH>
bool device_search(DEV_DEVICE_ENUM device, char const* type) {
    FIO_PATH found;
    if constexpr (requires { PATH::get_existing_device_file_path(device, type, &found, nullptr); })
        return PATH::get_existing_device_file_path(device, type, &found, nullptr);
    else
        DEV_FATAL("The data-file search is not available");
}

template <class PATH = DEV_PATH>
bool part_search(DEV_PART_ENUM part, char const* type) {
    FIO_PATH found;
    if constexpr (requires { PATH::get_existing_device_file_path(part, type, &found, false, false); })
        return PATH::get_existing_device_file_path(part, type, &found, false, false);
    else
        DEV_FATAL("The data-file search is not available");
}

} // namespace

bool dev_family_hdr_file_exists(DEV_FAMILY_ENUM family) {
    return family_search(family);
}

bool dev_device_file_exists(DEV_DEVICE_ENUM device, char const* type) {
    return device_search(device, type);
}

bool dev_part_file_exists(DEV_PART_ENUM part, char const* type) {
    return part_search(part, type);
}
