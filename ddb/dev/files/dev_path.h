// Where the installed data files of a device, a part or a family are.
//
// Installed device data lives in one folder per family under the device-database root, with a sub-folder
// per device where the family has them. Every data file may be installed under several names: per device,
// per part (device, package and pin count), per family, with or without a speed grade or a variant, as a
// ".ddb" archive or as text. A search tries the names of its file type in a fixed order, the most specific
// first and each archive before its text, and takes the first that exists. When none exists it answers
// false and leaves in `ret` a name that the caller can cite in its own message.
//
// Names are lower case, but for the variant word of a text file and a device's catalogued file name. With
// the setting "dev_debug_path" on, the search logs every name that it tries.
#pragma once

#include "ddb/dev/dev_module.h"
#include "host/core/fio_path.h"
#include "host/names/dev_device_list.h"
#include "host/names/dev_family_enum.h"

#include <string>

class DEV_BASIC_INFO;

class DEV_API DEV_PATH {
public:
    /// Whether the path names a ".ddb" archive: its extension is "ddb", in any case. Every loader chooses
    /// between the archive and the text reader by it.
    static bool is_pdb_file(FIO_PATH const& path);

    /// The family's folder in the device database.
    static void get_ddb_path_of(DEV_FAMILY_ENUM family, FIO_PATH* ret);

    /// "ddb_" and the name, in lower case, in the folder of the device (1 to 520), else of the name. No
    /// extension.
    static void build_device_level_file_path(DEV_FAMILY_ENUM family, DEV_DEVICE_ENUM device,
                                             std::string const& name, FIO_PATH* ret);

    /// "ddb_" and the name, in lower case, in the folder of the name; with the extension "ddb" when asked.
    static void build_family_level_file_path(DEV_FAMILY_ENUM family, std::string const& name, FIO_PATH* ret,
                                             bool with_extension);

    /// The device whose delay cache the device uses: its base device, unless it has none or keeps a cache
    /// of its own (device trait 15).
    static std::string get_device_name_for_fdi_cache(DEV_DEVICE_ENUM device);

    /// A device's file of the type ("hdr", "pad", "pwr", "rsi", "device", "part_info"), then, but for "hdr",
    /// its base device's. "pwr" also tries the names that the basic info gives (STRING key 14).
    static bool get_existing_device_file_path(DEV_DEVICE_ENUM device, char const* type, FIO_PATH* ret,
                                              DEV_BASIC_INFO* basic_info);

    /// A part's file of the type ("hdr", "pad", "pkg", "part_info"), with the package options that select the
    /// file suffixes "_hhp" and "_hs_xcvr"; then, but for "hdr", with its device's base device.
    static bool get_existing_device_file_path(DEV_PART_ENUM part, char const* type, FIO_PATH* ret, bool hhp,
                                              bool hs_xcvr);

    /// A family-level file of the type ("hdr", "pad", "rsi", "lei", "net", "pwr", "blkrba", "part_info") in
    /// the external family's folder, named after the internal family, or after its base family when family
    /// trait 46 says so. `variant` and `speed` may be null.
    static bool get_existing_device_file_path(DEV_FAMILY_ENUM external_family,
                                              DEV_FAMILY_ENUM internal_family, char const* type,
                                              FIO_PATH* ret, bool hhp, bool hs_xcvr, char const* variant,
                                              char const* speed);
    static bool get_existing_device_file_path(DEV_FAMILY_ENUM external_family,
                                              DEV_FAMILY_ENUM internal_family, char const* type,
                                              FIO_PATH* ret, char const* variant, char const* speed);
};

/// The device's folder: the family folder and the lower-cased name of the device's base device, or else the
/// name given, when that sub-folder exists; otherwise the family folder. The family must be 1 to 57.
DEV_API std::string dev_path_get_device_specific_folder(DEV_FAMILY_ENUM family, DEV_DEVICE_ENUM device,
                                                        std::string name);
