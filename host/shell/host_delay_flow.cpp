#include "host/shell/host_delay_flow.h"
#include "host/die/zord_die_builder.h"

#include "ddb/dev/files/dev_path.h"
#include "ddb/dev/model/dev_basic_info.h"
#include "ddb/dev/model/dev_device.h"
#include "ddb/zord/model/zord_fitter_delay_info.h"
#include "ddb/zord/model/zord_fitter_delay_info_body.h"
#include "host/core/fio_path.h"
#include "host/core/gen_installation.h"
#include "host/core/gen_string.h"
#include "host/design/dmgr_utility.h"
#include "host/die/zord_die_info.h"
#include "host/names/dev_basic_info_keys.h"
#include "sample/devices/fdi_sample_die.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

/// The ending of the archives in which the delay library stores a corner's delays.
constexpr char STORED_DELAYS[] = "_fdi.ddb";

/// Runs the builder's steps in `folder`, where it leaves its cache and reports, and on the device database
/// copied there without the delays stored in it, of any corner; both are put back on leaving.
class RUN_FOLDER {
public:
    explicit RUN_FOLDER(std::filesystem::path const& folder)
        : m_previous(std::filesystem::current_path()), m_device_db(gen_get_device_db_fullpath()) {
        namespace fs = std::filesystem;
        fs::path const copy = folder / "devices";
        fs::remove_all(copy);
        fs::create_directories(copy);
        for (fs::directory_entry const& entry : fs::recursive_directory_iterator(m_device_db)) {
            fs::path const to = copy / fs::relative(entry.path(), m_device_db);
            if (entry.is_directory())
                fs::create_directories(to);
            else if (!entry.path().filename().string().ends_with(STORED_DELAYS))
                fs::copy_file(entry.path(), to);
        }
        gen_set_device_db_fullpath(copy.string());
        std::filesystem::current_path(folder);
    }
    ~RUN_FOLDER() {
        std::error_code ignored;
        std::filesystem::current_path(m_previous, ignored);
        gen_set_device_db_fullpath(m_device_db);
    }
    RUN_FOLDER(RUN_FOLDER const&) = delete;
    RUN_FOLDER& operator=(RUN_FOLDER const&) = delete;

private:
    std::filesystem::path m_previous;
    std::string m_device_db;
};

/// Whether one folder lies within the other, or both are one, after links are followed.
bool nested(std::filesystem::path const& one, std::filesystem::path const& other) {
    auto const resolved = [](std::filesystem::path const& path) {
        std::error_code error;
        std::filesystem::path full = std::filesystem::weakly_canonical(path, error);
        if (error)
            full = std::filesystem::absolute(path).lexically_normal();
        return full.has_filename() ? full : full.parent_path();
    };
    std::filesystem::path const first = resolved(one);
    std::filesystem::path const second = resolved(other);
    auto const [end_first, end_second] =
        std::mismatch(first.begin(), first.end(), second.begin(), second.end());
    return end_first == first.end() || end_second == second.end();
}

/// The family-level archive of the die, followed by the lower-cased speed-grade timing-model text of the
/// slow corner: where the delay library looks for the corner's body.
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

/// The stored body, read back as the next use of the die reads it. A family with several operating
/// conditions would stop on a missing corner, so it is probed through the archive alone.
bool load_stored(ZORD_FITTER_DELAY_INFO* handle, ZORD_DIE_INFO* die) {
    if (handle->get_body()->has_multiple_operating_conditions())
        return zord_fdi_drl_load_data_from_pdb(handle, die);
    return zord_fdi_drl_load_data(handle);
}

/// A wire delay of the first node of each shown type that has a fanout, and the switch delay into that
/// fanout where the tables sample the pair.
void answer_queries(ZORD_FITTER_DELAY_INFO const& delays, ZORD_ROUTE_INFO_BODY const& route,
                    FDI_SAMPLE_RECIPE const& recipe, std::vector<HOST_DELAY_ANSWER>& answers) {
    for (DEV_ELEMENT_ENUM const element : fdi_sample_shown_wire_types(recipe)) {
        for (int index = 0; index < route.get_num_element(element); ++index) {
            unsigned const gid = route.get_global_id(element, index);
            ZORD_ROUTE_ELEMENT const* const node = route.get_route_element(gid);
            if (node->get_num_edges() == 0)
                continue;
            ZORD_DELAY const wire = delays.query_wire_delay(gid, CDB_PWR_TILE_SETTING_ENUM{});
            answers.push_back(
                {"wire " + route.get_string_representation(gid), wire.rise_delay, wire.fall_delay});
            unsigned const to = node->get_fanout_incl_purely_redundant_edges(0);
            if (delays.has_switch_property(element, route.get_route_element(to)->get_element_enum())) {
                ZORD_DELAY const hop = delays.query_switch_delay(gid, to, CDB_PWR_TILE_SETTING_ENUM{},
                                                                 CDB_PWR_TILE_SETTING_ENUM{});
                answers.push_back({"switch " + route.get_string_representation(gid) + " -> " +
                                       route.get_string_representation(to),
                                   hop.rise_delay, hop.fall_delay});
            }
            break;
        }
    }
}

} // namespace

HOST_DELAY_FLOW_RESULT host_build_sample_delays(std::string const& folder, int family) {
    HOST_DELAY_FLOW_RESULT result;
    if (family != DEV_FAMILY_GALDERMOOR && family != DEV_FAMILY_CORVANE) {
        result.m_error = "The sample dies are of families 6 and 50, not " + std::to_string(family);
        return result;
    }
    std::error_code error;
    std::filesystem::path const where = std::filesystem::absolute(folder, error);
    if (error || !std::filesystem::is_directory(where, error)) {
        result.m_error = "The folder " + folder + " does not exist";
        return result;
    }
    // The run replaces its copy of the device database, which must be neither the database nor in it.
    if (nested(where / "devices", gen_get_device_db_fullpath())) {
        result.m_error = "The folder " + folder + " and the device database " + gen_get_device_db_fullpath() +
                         " lie within one another; the results need a folder of their own";
        return result;
    }
    RUN_FOLDER const run(where);

    // The current device, its place, route and route-timing data made in memory.
    DMGR_UTILITY::set_speed_grade("C6");
    DMGR_UTILITY::set_loaded_timing_model_enum(0, DEV_TIMING_MODEL_SLOW);
    DMGR_UTILITY::set_loaded_timing_model_enum(1, DEV_TIMING_MODEL_FAST);
    FDI_SAMPLE_RECIPE const& recipe =
        family == DEV_FAMILY_GALDERMOOR ? FDI_SAMPLE_FAMILY_50 : FDI_SAMPLE_FAMILY_6;
    DMGR_UTILITY::set_current_device(fdi_build_sample_device(recipe).release());
    ZORD_DIE_INFO* const die = DMGR_UTILITY::get_current_device()->get_die_info()->cast_to_zor_die_info();

    ZORD_FITTER_DELAY_INFO* const handle = zord_fdi_drl_mem_new();
    ZORD_DIE_BUILDER::set_fitter_delay_info(die, handle);
    zord_fdi_drl_set_die_info(handle, die);
    // The die keeps the handle only while the flow runs.
    struct RELEASE {
        ZORD_DIE_INFO* m_die;
        ZORD_FITTER_DELAY_INFO* m_handle;
        ~RELEASE() {
            zord_fdi_drl_destory_data(m_handle);
            ZORD_DIE_BUILDER::set_fitter_delay_info(m_die, nullptr);
            zord_fdi_drl_mem_delete(m_handle);
        }
    } const release{die, handle};

    if (load_stored(handle, die)) {
        result.m_error = "A delay archive was found before any was built";
        return result;
    }
    std::string const name =
        std::string(dstr_get_debug_string(die->get_device()->get_basic_info()->get_device_enum()));
    result.m_delay_file = (where / (name + ".fdi")).string();
    std::filesystem::remove(result.m_delay_file, error);
    FIO_PATH ascii(result.m_delay_file);
    if (!zord_fdi_drl_load_data_from_ascii(handle, die, ascii) || !zord_fdi_drl_is_data_loaded(handle)) {
        result.m_error = "The delay builder left no delays for " + name;
        return result;
    }
    result.m_archive = corner_archive(*die->get_device()->get_basic_info());
    FIO_PATH archive(result.m_archive);
    if (!zord_fdi_drl_write_data_to_pdb(handle, archive)) {
        result.m_error = "The delays could not be stored in " + result.m_archive;
        return result;
    }
    // Loaded again, as the next run of the router finds them.
    zord_fdi_drl_destory_data(handle);
    if (!load_stored(handle, die)) {
        result.m_error = "The delays stored in " + result.m_archive + " could not be loaded";
        return result;
    }
    handle->load_delay_query_data(true);
    answer_queries(*handle, *die->get_route_info()->get_body(), recipe, result.m_answers);
    handle->free_delay_query_data();
    return result;
}
