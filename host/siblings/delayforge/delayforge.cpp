// delayforge builds the delay information of the current device's die for the families that leave that
// to it, in the files that the delay library reads next: the builder's cache under the name that the delay
// library tests, and for a timing corner the delay file and the family-level archive segment.
//
// Both entry points run the builder directly on a body of their own. The delay library's file road would
// call this library again for such a family, so neither goes through it. Failures are fatal, as they are
// in the builder; the delay library relies on nothing that the functions return.

#include "ddb/dev/files/dev_path.h"
#include "ddb/dev/model/dev_basic_info.h"
#include "ddb/dev/model/dev_device.h"
#include "ddb/zord/builder/zord_fitter_delay_info_builder.h"
#include "ddb/zord/cache/zord_fdi_cache.h"
#include "ddb/zord/model/zord_fitter_delay_info_body.h"
#include "host/core/fio_path.h"
#include "host/core/gen_string.h"
#include "host/core/msg.h"
#include "host/design/dmgr_utility.h"
#include "host/die/zord_die_info.h"
#include "host/names/dev_basic_info_keys.h"

#include <filesystem>
#include <memory>
#include <string>

#define DELAYFORGE_API extern "C" __attribute__((visibility("default")))

namespace {

/// The die of the current device; fatal when there is none.
ZORD_DIE_INFO* current_die() {
    DEV_DEVICE* const device = DMGR_UTILITY::get_current_device();
    MSG_CHECK_MSG(device != nullptr, "delayforge needs the current device");
    ZORD_DIE_INFO* const die =
        device->get_die_info() ? device->get_die_info()->cast_to_zor_die_info() : nullptr;
    MSG_CHECK_MSG(die != nullptr, "delayforge needs the current device's die");
    return die;
}

/// A body of the die, filled by the builder and marked loaded.
std::unique_ptr<ZORD_FITTER_DELAY_INFO_BODY> build_body(ZORD_DIE_INFO* die) {
    auto body = std::make_unique<ZORD_FITTER_DELAY_INFO_BODY>();
    body->set_transient_data_members(die);
    {
        ZORD_FITTER_DELAY_INFO_BUILDER builder(body.get(), ZORD_FITTER_DELAY_INFO_BUILDER::DEFAULT_CONTROLS);
        builder.build();
    }
    body->set_data_loaded(true);
    return body;
}

/// Where the delay library reads a corner's body: the family-level archive of the device, followed by the
/// lower-cased speed-grade timing-model text of timing model 0.
std::string corner_archive(DEV_BASIC_INFO const& basic_info) {
    auto const key = DEV_BASIC_INFO_STRING_DATA_FILE_DEVICE_NAME;
    std::string const device_name = basic_info.is_valid_string_enum(key)
                                        ? basic_info.get_string_data(key)
                                        : std::string(dstr_get_debug_string(basic_info.get_device_enum()));
    FIO_PATH path;
    DEV_PATH::build_family_level_file_path(basic_info.get_external_family_view()->get_external_family_enum(),
                                           device_name, &path, false);
    return path.fullpath() + stl_tolower(DMGR_UTILITY::get_speed_grade_timing_model_string(
                                 0, DMGR_UTILITY::get_loaded_timing_model_enum(0), false));
}

} // namespace

/// Builds, and leaves the builder's cache in the current directory under the name that the delay library
/// tests before it asks for a corner.
DELAYFORGE_API void fdi_build_create_cache() {
    ZORD_DIE_INFO* const die = current_die();
    build_body(die);
    std::string const built = ZORD_FDI_CACHE::get_pdb_file_name(die) + "_fdi_cache.ddb";
    std::string const wanted =
        DEV_PATH::get_device_name_for_fdi_cache(die->get_device()->get_basic_info()->get_device_enum()) +
        ".fdi_cache.ddb";
    std::error_code error;
    std::filesystem::copy_file(built, wanted, std::filesystem::copy_options::overwrite_existing, error);
    MSG_CHECK_MSG(!error, "delayforge could not copy " + built + " to " + wanted + ": " + error.message());
}

/// Builds a body of its own and writes it as the delay file at `path` and as the corner's segment of the
/// family-level archive.
DELAYFORGE_API void fdi_build_timing_corner(char const* path) {
    MSG_CHECK_MSG(path != nullptr, "delayforge needs the path of the delay file");
    ZORD_DIE_INFO* const die = current_die();
    std::unique_ptr<ZORD_FITTER_DELAY_INFO_BODY> const body = build_body(die);
    // An empty body would pass for the corner's delay information at the next load.
    MSG_CHECK_MSG(body->has_fitter_delay_elements(), std::string("the builder stored no delays for ") + path);
    body->dump_to_ascii(FIO_PATH(path));
    std::string const archive = corner_archive(*die->get_device()->get_basic_info());
    MSG_CHECK_MSG(body->write_data_to_pdb(FIO_PATH(archive)), "delayforge could not write " + archive);
}
