/*
 * Moves one device's die and dirt records between a file and memory through bitfab, and holds the
 * two pointers in between. Loading derives a family-level path from the basic info and stores what
 * the read functions return; writing and freeing pass the same pointers back. Functions are looked
 * up by name at each use, so an object that never reads or holds a record leaves bitfab unloaded.
 * A slot must be empty before it is filled, so a second load needs purge_data first.
 */
#include "ddb/dev/files/dev_asm_info.h"

#include "ddb/dev/files/dev_path.h"
#include "ddb/dev/model/dev_basic_info.h"
#include "host/core/cfg_settings.h"
#include "host/core/thr_drl.h"

#include <string>

namespace {

/// bitfab's functions, by the names under which it exports them.
struct BITFAB {
    using READ_DIE = ASMDB_DIE* (*)(std::string const& path);
    using READ_DIRT = ASMDB_DIRT* (*)(std::string const& path);
    using WRITE_DIE = bool (*)(ASMDB_DIE const* die, std::string const& path, int level);
    using WRITE_DIRT = bool (*)(ASMDB_DIRT const* dirt, std::string const& path, int level);
    using DELETE_DIE = void (*)(ASMDB_DIE* die);
    using DELETE_DIRT = void (*)(ASMDB_DIRT* dirt);

    /// bitfab, loaded on the first call and kept for the life of the process.
    static THR_DRL_LIBRARY* library() {
        // The initialiser of a local static runs once even when several threads arrive together.
        static THR_DRL_LIBRARY* const loaded = thr_drl_load("bitfab");
        DEV_CHECK_MSG(loaded != nullptr, thr_drl_get_error());
        return loaded;
    }

    // FUNCTION must match the exported function's real signature: the lookup yields a bare void*
    // and the cast compares nothing.
    template <class FUNCTION>
    static FUNCTION find(char const* name) {
        void* const function = thr_drl_find_function(library(), name);
        DEV_CHECK_MSG(function != nullptr, thr_drl_get_error());
        return reinterpret_cast<FUNCTION>(function);
    }
};

} // namespace

DEV_ASM_INFO::~DEV_ASM_INFO() {
    purge_data();
}

void DEV_ASM_INFO::set_asmdb_die(ASMDB_DIE* die) {
    DEV_CHECK(m_asmdb_die == NULL);
    m_asmdb_die = die;
}

void DEV_ASM_INFO::set_asmdb_dirt(ASMDB_DIRT* dirt) {
    DEV_CHECK(m_asmdb_dirt == NULL);
    m_asmdb_dirt = dirt;
}

// When the die record is read but a named dirt record is not, the result is false and the die
// record stays held until purge_data.
bool DEV_ASM_INFO::load_data_from_pdb(DEV_BASIC_INFO* basic_info) {
    DEV_CHECK(m_asmdb_die == NULL);
    DEV_CHECK(m_asmdb_dirt == NULL);
    std::string name;
    if (!basic_info->get_string_data(DEV_BASIC_INFO_STRING_ASM_FILE_NAME, &name) &&
        !basic_info->get_string_data(DEV_BASIC_INFO_STRING_DATA_FILE_DEVICE_NAME, &name))
        name = dstr_get_debug_string(basic_info->get_device_enum());
    FIO_PATH path;
    DEV_PATH::build_family_level_file_path(basic_info->get_external_family_view()->get_external_family_enum(),
                                           name, &path, false);
    std::string const full_path = path.fullpath();

    m_asmdb_die = BITFAB::find<BITFAB::READ_DIE>("asmdb_pdb_read_die")(full_path);
    // The die record is not optional: without it nothing has been loaded.
    bool loaded = m_asmdb_die != nullptr;
    if (basic_info->is_valid_string_enum(DEV_BASIC_INFO_STRING_DIRT_NAME)) {
        m_asmdb_dirt = BITFAB::find<BITFAB::READ_DIRT>("asmdb_pdb_read_dirt")(full_path);
        loaded = loaded && m_asmdb_dirt != nullptr;
    }
    return loaded;
}

FIO_PATH DEV_ASM_INFO::get_filename_asmm_pdb(DEV_BASIC_INFO* basic_info) {
    FIO_PATH path;
    DEV_PATH::build_family_level_file_path(basic_info->get_external_family_view()->get_external_family_enum(),
                                           dstr_get_debug_string(basic_info->get_device_enum()), &path,
                                           false);
    path.set_basename(path.basename() + "_asmm");
    // The lookup takes the name with "_asmm" already in it, so it has to follow the renaming.
    if (std::string const* const replacement =
            DEV_DEVICE_LIST::get().replaced_assembler_file(path.filename())) {
        dev_msg_debug("Forcing the assembler file name %s in place of %s", replacement->c_str(),
                      path.filename().c_str());
        // The replacement serves as the whole file name, so the extension is cleared as well.
        path.set_basename(*replacement);
        path.set_extension("");
    }
    return path;
}

bool DEV_ASM_INFO::write_data_to_pdb(FIO_PATH const& path) {
    int const level = cfg_get_int_value("ddb_compression_level", 9);
    dev_msg_debug("Compression Level: %d", level);
    std::string const full_path = path.fullpath();
    bool written = true;
    if (m_asmdb_die != nullptr)
        written = BITFAB::find<BITFAB::WRITE_DIE>("asmdb_pdb_write_die")(m_asmdb_die, full_path, level);
    // The call stands to the left of && so that the dirt record is written even after the die
    // write has failed; that failure still decides the result.
    if (m_asmdb_dirt != nullptr)
        written = BITFAB::find<BITFAB::WRITE_DIRT>("asmdb_pdb_write_dirt")(m_asmdb_dirt, full_path, level) &&
                  written;
    return written;
}

// Each pointer is cleared once its record is freed, so a second call or the destructor finds
// nothing to free, and the slots can be filled again.
void DEV_ASM_INFO::purge_data() {
    if (m_asmdb_die != nullptr) {
        BITFAB::find<BITFAB::DELETE_DIE>("asmdb_delete_die")(m_asmdb_die);
        m_asmdb_die = nullptr;
    }
    if (m_asmdb_dirt != nullptr) {
        BITFAB::find<BITFAB::DELETE_DIRT>("asmdb_delete_dirt")(m_asmdb_dirt);
        m_asmdb_dirt = nullptr;
    }
}
