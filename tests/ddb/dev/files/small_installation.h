// A small installation for the tests of the data-file search and of what it finds: a device list and a
// catalogue archive in a folder of the test's own.
#pragma once

#include "ddb/dev/catalogue/dev_family_info.h"
#include "ddb/dev/files/dev_pdb_file.h"
#include "host/core/gen_installation.h"
#include "tests/ddb/dev/catalogue_archive.h"
#include "tests/support/files.h"

#include <gtest/gtest.h>

#include <filesystem>

/// Devices and parts of the small installation below, by the numbers that its device list gives them.
constexpr auto HC1 = DEV_DEVICE_ENUM(300); // of a family whose internal family is another
constexpr auto KB120 = DEV_DEVICE_ENUM(380);
constexpr auto KB160 = DEV_DEVICE_ENUM(381);
constexpr auto KB160S = DEV_DEVICE_ENUM(382); // uses the data files of KB160
constexpr auto KB160X = DEV_DEVICE_ENUM(383); // uses them too, but keeps a delay cache of its own
constexpr auto AV10 = DEV_DEVICE_ENUM(400);
constexpr DEV_PART_ENUM KB160SF672I3{3}; // an engineering sample, also made as a low-power variant
constexpr DEV_PART_ENUM KB160F484C2{2};  // names its data files after itself

/// An installation of four families, two of which share one internal family. Avocet names its family-level
/// files after its base family, Korbanel. Korbanel's devices have folders of their own; KB120's folder name
/// is taken by a file.
class SMALL_INSTALLATION : public testing::Test {
protected:
    void SetUp() override {
        namespace fs = std::filesystem;
        m_root = fs::current_path().string() + "/inst/";
        write_file(m_root + "h/device_list.txt", "family HERON_CLASSIC classic 300\n"
                                                 "device 300 HC1\n"
                                                 "family HERON heron 301\n"
                                                 "family KORBANEL korbanel 380\n"
                                                 "device 380 KB120\n"
                                                 "device 381 KB160\n"
                                                 "device 382 KB160S\n"
                                                 "device 383 KB160X\n"
                                                 "assembler_file ddb_kb160x_asmm ddb_kb160_asmm\n"
                                                 "part KB120F484C2\n"
                                                 "part KB160F484C2\n"
                                                 "part KB160SF672I3\n"
                                                 "family AVOCET avocet 400\n"
                                                 "device 400 AV10\n");
        fs::create_directories(m_root + "devices/korbanel/kb160");
        fs::create_directories(m_root + "devices/avocet");
        fs::create_directories(m_root + "devices/classic");
        write_file(m_root + "devices/korbanel/kb120", "not a folder");
        gen_set_veltrix_path(m_root);
        write_catalogue();
    }

    void write_catalogue() {
        auto family = [](DEV_FAMILY_ENUM id, DEV_FAMILY_ENUM base, bool named_after_base) {
            auto desc = std::make_unique<DEV_FAMILY_DESC>();
            desc->family = id;
            desc->base_family_id = base;
            if (named_after_base)
                desc->traits.set(DEV_FAMILY_TRAIT_BASE_FAMILY_NAMES_DATA_FILES);
            return desc;
        };
        auto device = [](DEV_DEVICE_ENUM id, DEV_FAMILY_ENUM in, DEV_DEVICE_ENUM base,
                         char const* file_name) {
            auto desc = std::make_unique<DEV_DEVICE_DESC>();
            desc->device = id;
            desc->family = desc->internal_family = in;
            desc->base_device = base;
            desc->file_name = file_name;
            return desc;
        };
        auto part = [](char const* name, DEV_DEVICE_ENUM on, DEV_PKG_ENUM package, int pins,
                       DEV_SPEED_ENUM speed) {
            auto desc = std::make_unique<DEV_PART_DESC>();
            desc->part_name = name;
            desc->device = on;
            desc->family = DEV_FAMILY_KORBANEL;
            desc->package = package;
            desc->pin_count = pins;
            desc->speed_grade = speed;
            return desc;
        };
        std::vector<std::unique_ptr<DEV_FAMILY_DESC>> families;
        families.push_back(family(DEV_FAMILY_HERON_CLASSIC, DEV_FAMILY_INVALID, false));
        families.push_back(family(DEV_FAMILY_HERON, DEV_FAMILY_INVALID, false));
        families.push_back(family(DEV_FAMILY_KORBANEL, DEV_FAMILY_INVALID, false));
        families.push_back(family(DEV_FAMILY_AVOCET, DEV_FAMILY_KORBANEL, true));
        std::vector<std::unique_ptr<DEV_DEVICE_DESC>> devices;
        devices.push_back(device(HC1, DEV_FAMILY_HERON_CLASSIC, DEV_DEVICE_INVALID, ""));
        devices.push_back(device(KB120, DEV_FAMILY_KORBANEL, DEV_DEVICE_INVALID, ""));
        devices.push_back(device(KB160, DEV_FAMILY_KORBANEL, DEV_DEVICE_INVALID, ""));
        devices.push_back(device(KB160S, DEV_FAMILY_KORBANEL, KB160, "KB160S.Device"));
        devices.push_back(device(KB160X, DEV_FAMILY_KORBANEL, KB160, ""));
        devices.back()->traits.set(DEV_DEVICE_TRAIT_OWN_DELAY_CACHE);
        devices.push_back(device(AV10, DEV_FAMILY_AVOCET, DEV_DEVICE_INVALID, ""));
        std::vector<std::unique_ptr<DEV_PART_DESC>> parts;
        parts.push_back(part("KB120F484C2", KB120, DEV_PKG_BGA484, 484, DEV_SPEED_2));
        parts.push_back(part("KB160F484C2", KB160, DEV_PKG_BGA484, 484, DEV_SPEED_2));
        parts.back()->traits.set(DEV_PART_TRAIT_PART_NAMED_DATA_FILES);
        parts.push_back(part("KB160SF672I3", KB160S, DEV_PKG_BGA672, 672, DEV_SPEED_3));
        parts.back()->traits.set(DEV_PART_TRAIT_ENGINEERING_SAMPLE);
        parts.back()->traits.set(DEV_PART_TRAIT_LOW_POWER_VARIANT);
        parts.back()->package_ddb_file_name_suffix = "_Lid";

        ASSERT_TRUE(write_cumulative_catalogue(m_root + "devices/", families, devices, parts));
    }

    std::string m_root;
};
