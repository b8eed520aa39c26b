// Where a family's hard-cell archives lie, and how the registry writes and loads them: one registry archive
// with the library headers, and one archive per library with its cells.

#include "ddb/dev/catalogue/dev_family_manager.h"
#include "ddb/dev/cells/dev_hc_info.h"
#include "ddb/dev/files/dev_path.h"
#include "ddb/dev/files/dev_pdb_file.h"
#include "host/core/fio_file_system.h"
#include "host/core/fio_path.h"
#include "host/core/gen_string.h"

#include <ctime>

namespace {

void check_family(DEV_FAMILY_ENUM family) {
    DEV_CHECK_MSG(family > DEV_FAMILY_INVALID && family < DEV_FAMILY_GENERIC,
                  "family > DEV_FAMILY_INVALID && family < DEV_FAMILY_GENERIC");
}

/// The family's folder and the file name, lower-cased.
FIO_PATH family_file(DEV_FAMILY_ENUM family, std::string const& file_name) {
    std::string folder;
    DEV_FAMILY_MANAGER().get_ddb_fullpath_of(family, folder);
    return FIO_PATH(folder + gen_tolower(file_name));
}

} // namespace

void DEV_HC_INFO_BODY::get_hc_info_path(DEV_FAMILY_ENUM family, FIO_PATH* file_path) {
    DEV_CHECK(file_path != NULL);
    check_family(family);
    *file_path = family_file(family, std::string("ddb_") + dstr_get_debug_string(family) + "_hci.ddb");
}

void DEV_HC_INFO_BODY::get_library_path(DEV_FAMILY_ENUM family, DEV_HC_RECORD_ENUM rec,
                                        FIO_PATH* standard_path) const {
    DEV_CHECK(standard_path != NULL);
    check_family(family);
    *standard_path = family_file(family, std::string("ddb_") + dstr_get_debug_string(family) + "_" +
                                             dstr_get_debug_string(rec) + "_lib.ddb");
}

void DEV_HC_INFO_BODY::update_library_paths() {
    for (auto const& library : m_libs) {
        if (!library)
            continue;
        FIO_PATH path;
        get_library_path(m_family, library->m_rec_enum, &path);
        library->m_library_path = path.fullpath();
    }
}

bool DEV_HC_INFO_BODY::write_hc_info_to_pdb(FIO_PATH const* path, int compression_level) const {
    FIO_PATH file_path;
    if (path) {
        file_path = *path;
    } else {
        DEV_CHECK_MSG(m_family != DEV_FAMILY_INVALID, "Missing family data - can't write PDB");
        get_hc_info_path(m_family, &file_path);
    }
    std::string const extension_message =
        stl_sprintf("%s must have ddb extension", file_path.filename().c_str());
    // The registry names its archive with the extension, and only once it is written.
    DEV_PDB_WRITE_RULES const rules = {extension_message.c_str(), nullptr,
                                       DEV_PDB_LEVEL_RULE::NONE_REFUSING_ZERO};
    std::time_t const start = std::time(nullptr);
    bool const written = dev_write_pdb_file(this, file_path, compression_level, rules);
    // Said of the file as it lies on disk, whose extension is lower case.
    file_path.set_extension("ddb");
    if (written)
        dev_msg_debug("Spent %.0f seconds writing HC_INFO to PDB: %s",
                      std::difftime(std::time(nullptr), start), file_path.fullpath().c_str());
    else
        dev_msg_debug("Error: Failed writing HC_INFO to PDB file %s", file_path.filename().c_str());
    return written;
}

DEV_HC_INFO_BODY* DEV_HC_INFO_BODY::load_hc_info_from_pdb(FIO_PATH const& path) {
    std::string const extension_message = stl_sprintf("%s must have ddb extension", path.filename().c_str());
    DEV_CHECK_MSG(DEV_PATH::is_pdb_file(path), extension_message.c_str());
    // The archive opens at the path without its extension and reads the file there with ".ddb" added in
    // lower case, whatever case the path gave: that file is the one that has to exist.
    FIO_PATH stored = path;
    stored.set_extension("ddb");
    if (!FIO_FILE_SYSTEM::exists(stored.fullpath()))
        return nullptr;
    DEV_PDB_READ_RULES const rules = {extension_message.c_str(), nullptr, nullptr};
    std::time_t const start = std::time(nullptr);
    std::unique_ptr<DEV_HC_INFO_BODY> read = dev_read_pdb_file<DEV_HC_INFO_BODY>(path, rules);
    if (!read) {
        dev_msg_debug("Failed to load hc_info from %s", path.fullpath().c_str());
        return nullptr;
    }
    read->m_initialized = true;
    read->update_library_paths();
    dev_msg_debug("Spent %.0f seconds reading HC_INFO from PDB: %s", std::difftime(std::time(nullptr), start),
                  path.fullpath().c_str());
    return read.release();
}

template <class ACTION>
bool DEV_HC_INFO_BODY::for_libraries(DEV_HC_RECORD_ENUM rec, FIO_PATH* path, ACTION action) const {
    if (rec >= DEV_HC_RECORD_BEGIN && rec < DEV_HC_RECORD_END) {
        DEV_HC_LIBRARY* const library = get_library_of_type(rec);
        if (!library) {
            dev_msg_debug("Failed accessing HC library of type %s (lib ID %d)", dstr_get_debug_string(rec),
                          m_rec_type_to_lib_id[static_cast<std::size_t>(rec)]);
            return false;
        }
        return action(*library, path);
    }
    if (rec != DEV_HC_RECORD_MAX) {
        dev_msg_debug("Failed accessing HC library of type %s (lib ID %d)", "<ILLEGAL>", -1);
        return false;
    }
    std::string const base = path ? gen_tolower(path->basename()) : std::string();
    bool ok = true;
    for (auto const& library : m_libs) {
        if (!library)
            continue;
        if (path)
            path->set_basename(gen_tolower(base + "_" + dstr_get_debug_string(library->m_rec_enum) + "_lib"));
        if (ok && !action(*library, path))
            ok = false;
        if (!ok)
            break;
    }
    return ok;
}

bool DEV_HC_INFO_BODY::write_lib_data_to_pdb(DEV_FAMILY_ENUM /*family*/, DEV_HC_RECORD_ENUM rec,
                                             FIO_PATH* path, int compression_level) const {
    return for_libraries(rec, path, [&](DEV_HC_LIBRARY& library, FIO_PATH* file) {
        return library.write_library_to_pdb(file, compression_level);
    });
}

bool DEV_HC_INFO_BODY::load_lib_data_from_pdb(DEV_HC_RECORD_ENUM rec, FIO_PATH* path) {
    return for_libraries(rec, path, [](DEV_HC_LIBRARY& library, FIO_PATH* file) {
        return library.load_library_from_pdb(file);
    });
}
