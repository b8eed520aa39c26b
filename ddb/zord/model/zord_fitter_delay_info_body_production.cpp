// Producing the delay information of a die whose archive holds none: by the sibling library for the
// families whose delays it builds, else from the delay file, else by the builder, which leaves the delay
// file for the next run.

#include "ddb/dev/catalogue/dev_family_manager.h"
#include "ddb/dev/files/dev_path.h"
#include "ddb/dev/model/dev_basic_info.h"
#include "ddb/zord/builder/zord_fitter_delay_info_builder.h"
#include "ddb/zord/model/zord_fitter_delay_info_body.h"
#include "host/core/fio_file_system.h"
#include "host/core/fio_path.h"
#include "host/core/thr_drl.h"

#include <ctime>

namespace {

constexpr char const* s_sibling_library = "delayforge.dll";

/// Loads the sibling library, calls one of its functions, and unloads it again. A library or function that
/// cannot be found is fatal, with the loader's reason.
template <class... ARGUMENTS>
void call_sibling(char const* function_name, ARGUMENTS... arguments) {
    THR_DRL_LIBRARY* const library = thr_drl_load(s_sibling_library);
    if (!library)
        ZORD_FATAL(thr_drl_get_error());
    void* const function = thr_drl_find_function(library, function_name);
    if (!function)
        ZORD_FATAL(thr_drl_get_error());
    reinterpret_cast<void (*)(ARGUMENTS...)>(function)(arguments...);
    thr_drl_unload(library);
}

} // namespace

bool ZORD_FITTER_DELAY_INFO_BODY::load_data_from_ascii(ZORD_DIE_INFO* die_info, FIO_PATH const& path) {
    if (is_data_loaded())
        return true;
    ZORD_CHECK(die_info != 0);
    set_transient_data_members(die_info);
    std::time_t const start = std::time(nullptr);

    DEV_FAMILY_MANAGER const families;
    if (families.test_trait_of(m_internal_family, DEV_FAMILY_TRAIT_EXTERNAL_DELAY_BUILDER)) {
        std::string const cache_name =
            DEV_PATH::get_device_name_for_fdi_cache(get_basic_info()->get_device_enum()) + ".fdi_cache.ddb";
        if (!FIO_FILE_SYSTEM::exists(cache_name))
            call_sibling("fdi_build_create_cache");
        std::string const full_path = path.fullpath();
        zord_fdi_msg_debug("==================== PREPARING TO BUILD: %s============================",
                           full_path.c_str());
        call_sibling("fdi_build_timing_corner", full_path.c_str());
        return true;
    }

    if (!FIO_FILE_SYSTEM::exists(path.fullpath())) {
        {
            ZORD_FITTER_DELAY_INFO_BUILDER builder(this, ZORD_FITTER_DELAY_INFO_BUILDER::DEFAULT_CONTROLS);
            builder.build();
        }
        // A build that stored no element delay has sampled nothing; an empty body must not pass for loaded
        // delay information, here or in the file written for the next run.
        ZORD_CHECK_MSG(has_fitter_delay_elements(), "the builder stored no delays for " + path.fullpath());
        dump_to_ascii(path);
        zord_fdi_msg_debug("Spent %d seconds loading fitter delay info",
                           static_cast<int>(std::difftime(std::time(nullptr), start)));
        set_data_loaded(true);
        return true;
    }
    zord_fdi_msg_debug("Reading in the file from the source file");
    process_fdi_file(path);
    dump_to_ascii(FIO_PATH(path.fullpath() + ".from_ascii"));
    zord_fdi_msg_debug("Spent %d seconds loading fitter delay info",
                       static_cast<int>(std::difftime(std::time(nullptr), start)));
    set_data_loaded(true);
    return true;
}
