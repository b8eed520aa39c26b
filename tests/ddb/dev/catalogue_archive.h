// A test installation's catalogue, written as the one cumulative archive that the catalogue loader finds
// first in the device-database root.
#pragma once

#include "ddb/dev/catalogue/dev_family_info.h"
#include "ddb/dev/files/dev_pdb_file.h"

#include <memory>
#include <string>
#include <vector>

/// Writes the records under `devices_root` ("…/devices/"); true when the archive is complete. The records
/// stay the caller's.
inline bool write_cumulative_catalogue(std::string const& devices_root,
                                       std::vector<std::unique_ptr<DEV_FAMILY_DESC>> const& families,
                                       std::vector<std::unique_ptr<DEV_DEVICE_DESC>> const& devices,
                                       std::vector<std::unique_ptr<DEV_PART_DESC>> const& parts) {
    DEV_FAMILY_INFO root;
    auto list = [](auto const& records, auto* into) {
        for (auto const& record : records)
            into->push_back(record.get());
        return into;
    };
    root.set_family_data(list(families, new DEV_FAMILY_DESC_LIST));
    root.set_device_data(list(devices, new DEV_DEVICE_DESC_LIST));
    root.set_part_data(list(parts, new DEV_PART_DESC_LIST));
    return dev_write_pdb_file(
        &root, devices_root + "ddb_cumulative_info.ddb", 9,
        {"extension", "Spent %.0f seconds writing catalogue: %s", DEV_PDB_LEVEL_RULE::LZMA2});
}
