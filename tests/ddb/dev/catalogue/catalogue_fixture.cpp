/*
 * Prepares what the catalogue tests read: texts in the working folder, an empty device database
 * and archives of the sample catalogue. The relative names depend on the current folder, so a test
 * must not change it between writing and reading.
 */
#include "tests/ddb/dev/catalogue/catalogue_fixture.h"

#include "host/core/fio_path.h"
#include "host/core/gen_installation.h"
#include "tests/support/fatal.h"
#include "tests/support/files.h"

#include <filesystem>

std::string sample_catalogue_path() {
    return gen_get_veltrix_path() + "h/dev_part_manager_auto.part";
}

bool read_catalogue_text(std::string_view text, std::string const& name) {
    write_file(name, text);
    return catalogue().read_family_data(FIO_PATH(name));
}

std::string use_empty_device_database() {
    std::string const root = (std::filesystem::current_path() / "devices").string();
    // Relies on the family values being consecutive; DEV_FAMILY_GENERIC ends the range and gets no
    // folder here.
    for (int family = DEV_FAMILY_INVALID + 1; family < DEV_FAMILY_GENERIC; ++family)
        std::filesystem::create_directories(root + "/" +
                                            DEV_DEVICE_LIST::get().folder(DEV_FAMILY_ENUM(family)));
    gen_set_device_db_fullpath(root);
    return root;
}

void install_sample_archives(std::initializer_list<MGR::DEV_FAMILY_DATA_TYPE> kinds, bool cumulative) {
    // The records are loaded in the child, so this process's catalogue does not receive them.
    IN_CHILD_PROCESS({
        ASSERT_TRUE(catalogue().read_family_data(FIO_PATH(sample_catalogue_path())));
        for (int family = DEV_FAMILY_INVALID + 1; family < DEV_FAMILY_GENERIC; ++family) {
            for (auto kind : kinds)
                ASSERT_TRUE(catalogue().write_data_to_pdb(DEV_FAMILY_ENUM(family), kind, nullptr, 9));
        }
        if (cumulative) {
            for (auto kind : kinds)
                ASSERT_TRUE(catalogue().write_data_to_pdb(DEV_FAMILY_GENERIC, kind, nullptr, 9));
        }
    });
}

DEV_PART_ENUM part(std::string_view name) {
    auto const found = names_find<DEV_PART_ENUM>(name);
    // An unknown name fails the test but does not stop it; the caller goes on with the INVALID
    // value.
    EXPECT_TRUE(found) << name;
    return found.value_or(DEV_PART_INVALID);
}

DEV_DEVICE_ENUM device(std::string_view name) {
    auto const found = names_find<DEV_DEVICE_ENUM>(name);
    EXPECT_TRUE(found) << name;
    return found.value_or(DEV_DEVICE_INVALID);
}
