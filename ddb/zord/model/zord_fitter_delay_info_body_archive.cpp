// The body's die binding, its family questions and its archive segment.

#include "ddb/dev/catalogue/dev_family_manager.h"
#include "ddb/dev/files/dev_path.h"
#include "ddb/dev/model/dev_basic_info.h"
#include "ddb/dev/model/dev_device.h"
#include "ddb/zord/model/zord_fitter_delay_info_body.h"
#include "h/pdb_root_sys.h"
#include "host/core/cfg_settings.h"
#include "host/core/fio_path.h"
#include "host/core/gen_string.h"
#include "host/design/dmgr_utility.h"
#include "host/die/zord_die_info.h"
#include "host/names/dev_device_list.h"

#include <ctime>

namespace {

// Ties a delay body to a die, answers questions about the die's family, and moves the body to and
// from a PDB archive. Loading runs from load_data to load_data_from_pdb, which derives the archive
// path from the die's device, reads the segment of the requested corner, and only then binds the
// body to the die and marks it loaded. The family questions go through that binding, so a die with
// a device must be set before they are asked.
constexpr char const* s_written_segment = "_fdi";

int seconds_since(std::time_t start) {
    return static_cast<int>(std::difftime(std::time(nullptr), start));
}

DEV_FAMILY_ENUM internal_family_of(DEV_BASIC_INFO const* basic_info) {
    return basic_info->get_internal_family_view()->get_internal_family_enum();
}

/// The family-level archive of the device: "ddb_" and its lower-cased name in its family's folder.
std::string family_level_path(DEV_BASIC_INFO const& basic_info) {
    auto const key = DEV_BASIC_INFO_STRING_DATA_FILE_DEVICE_NAME;
    // Basic info without a device-name string falls back on the debug text of its device enum, so
    // that a path can still be built.
    std::string const device_name = basic_info.is_valid_string_enum(key)
                                        ? basic_info.get_string_data(key)
                                        : std::string(dstr_get_debug_string(basic_info.get_device_enum()));
    FIO_PATH path;
    // The folder follows the external family, whereas the trait questions below go by the internal
    // one.
    DEV_PATH::build_family_level_file_path(basic_info.get_external_family_view()->get_external_family_enum(),
                                           device_name, &path, false);
    return path.fullpath();
}

/// The segment of a corner: its speed-grade timing-model text in lower case, and "_fdi".
std::string corner_segment(bool fast_corner) {
    // The text comes from the timing model currently loaded for the corner, so the segment name
    // depends on that model as well as on the flag.
    int const corner = fast_corner ? DAT_FAST_MODEL : DAT_SLOW_MODEL;
    return gen_tolower(DMGR_UTILITY::get_speed_grade_timing_model_string(
               corner, DMGR_UTILITY::get_loaded_timing_model_enum(corner), false)) +
           "_fdi";
}

} // namespace

// The die's fitter delay info must already hold this body, or the check fails. The cached internal
// family is left as it was.
void ZORD_FITTER_DELAY_INFO_BODY::set_die_info(ZORD_DIE_INFO* die_info) {
    ZORD_CHECK(die_info != 0);
    ZORD_FITTER_DELAY_INFO* const held = die_info->get_fitter_delay_info();
    ZORD_CHECK_MSG(held != nullptr && held->get_body() == this,
                   "die_info->get_fitter_delay_info()->get_body() == this");
    m_die_info = die_info;
}

// Makes no check that the die holds this body: load_data_from_pdb calls it on a body that it has
// yet to hand to its caller.
void ZORD_FITTER_DELAY_INFO_BODY::set_transient_data_members(ZORD_DIE_INFO* die_info) {
    m_die_info = die_info;
    // Must follow the die assignment, because get_basic_info reads m_die_info.
    m_internal_family = internal_family_of(get_basic_info());
}

DEV_BASIC_INFO const* ZORD_FITTER_DELAY_INFO_BODY::get_basic_info() const {
    ZORD_CHECK(m_die_info != 0);
    DEV_DEVICE const* const device = m_die_info->get_device();
    // A die without a device yields null here, which the check below then catches.
    DEV_BASIC_INFO const* const basic_info = device ? device->get_basic_info() : nullptr;
    ZORD_CHECK(basic_info != 0);
    return basic_info;
}

bool ZORD_FITTER_DELAY_INFO_BODY::has_multiple_operating_conditions() const {
    DEV_FAMILY_MANAGER const families;
    return families.test_trait_of(internal_family_of(get_basic_info()),
                                  DEV_FAMILY_TRAIT_SEVERAL_OPERATING_CONDITIONS);
}

bool ZORD_FITTER_DELAY_INFO_BODY::has_risefall_support() const {
    DEV_FAMILY_MANAGER const families;
    DEV_FAMILY_ENUM const family = internal_family_of(get_basic_info());
    // The single-edge trait overrides the rise/fall one: a family with both gets false.
    return families.test_trait_of(family, DEV_FAMILY_TRAIT_RISE_FALL_DELAYS) &&
           !families.test_trait_of(family, DEV_FAMILY_TRAIT_SINGLE_EDGE_DELAYS);
}

bool ZORD_FITTER_DELAY_INFO_BODY::write_data_to_pdb(FIO_PATH const& path) {
    PDB_ARCHIVE archive;
    // With nothing loaded this counts as success, and the archive at the path is never opened.
    if (!is_data_loaded()) {
        archive.close();
        return true;
    }
    std::time_t const start = std::time(nullptr);
    std::string const full_path = path.fullpath();
    archive.open(full_path);
    // The outcome is kept rather than returned at once, so that a false result still reaches the
    // timing message and the close.
    bool const written = pdb_report_failure([&] {
        int const level = cfg_get_int_value("ddb_compression_level", 7);
        zord_fdi_msg_debug("Compression Level: %d", level);
        return pdb_write_lzma2(this, archive, s_written_segment, level);
    });
    zord_fdi_msg_debug("Spent %d seconds writing fitter delay info to PDB: %s", seconds_since(start),
                       full_path.c_str());
    archive.close();
    return written;
}

ZORD_FITTER_DELAY_INFO_BODY* ZORD_FITTER_DELAY_INFO_BODY::load_data_from_pdb(ZORD_DIE_INFO* die_info,
                                                                             bool fast_corner) {
    PDB_ARCHIVE archive;
    std::time_t const start = std::time(nullptr);
    ZORD_CHECK(die_info != 0);
    // Looked up by hand because no body exists yet on which get_basic_info could be called.
    DEV_DEVICE const* const device = die_info->get_device();
    DEV_BASIC_INFO const* const basic_info = device ? device->get_basic_info() : nullptr;
    ZORD_CHECK(basic_info != NULL);
    std::string const full_path = family_level_path(*basic_info);
    archive.open(full_path);
    // Starts as null so that a read which yields no body can be told apart; the caller then
    // receives null.
    ZORD_FITTER_DELAY_INFO_BODY* body = nullptr;
    pdb_read_(body, archive, corner_segment(fast_corner));
    if (body) {
        body->set_transient_data_members(die_info);
        body->set_data_loaded(true);
    }
    zord_fdi_msg_debug("Spent %d seconds loading fitter delay info from PDB: %s", seconds_since(start),
                       full_path.c_str());
    archive.close();
    return body;
}

ZORD_FITTER_DELAY_INFO_BODY* ZORD_FITTER_DELAY_INFO_BODY::load_data(ZORD_DIE_INFO* die_info,
                                                                    bool fast_corner) {
    zord_fdi_msg_debug("DEV LOAD FROM DISK:  fitter_delay_info");
    // Both readings are taken outside load_data_from_pdb, so its local archive object is already
    // destroyed at the second one.
    std::uint64_t const before = MEM_MANAGER::current_total_memory();
    ZORD_FITTER_DELAY_INFO_BODY* const body = load_data_from_pdb(die_info, fast_corner);
    zord_fdi_msg_debug("fitter_delay_info: Total memory delta: %u",
                       static_cast<unsigned>(MEM_MANAGER::current_total_memory() - before));
    return body;
}
