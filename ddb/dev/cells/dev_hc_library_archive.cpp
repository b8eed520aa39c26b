// A hard-cell library's own archive: its record store, loaded the first time a query needs its cells.

#include "ddb/dev/cells/dev_hc_library.h"
#include "ddb/dev/files/dev_pdb_file.h"
#include "ddb/dev/model/dev_smart_value.h"
#include "host/core/fio_path.h"
#include "host/core/gen_string.h"
#include "host/core/mem_manager.h"

// Moves a library's whole record store between memory and an archive, at the given path or, for a
// null path, at the library's own. Loading drops the old cells and both indexes before it reads,
// so a failed read leaves the library empty and returns false. After a good read the name index is
// rebuilt from the new store, while the LUT-mask index stays empty until a search needs it.
// Writing changes no member of the library.
bool DEV_HC_LIBRARY::load_library_from_pdb(FIO_PATH const* path) {
    unsigned long long const memory_before = MEM_MANAGER::current_total_memory();
    DEV_CHECK_MSG(path != nullptr || !m_library_path.empty(),
                  "Library path has not been initialized before loading");
    FIO_PATH const file_path = path ? *path : FIO_PATH(m_library_path);
    char const* const record_type = dstr_get_debug_string(m_rec_enum);
    if (m_records) {
        dev_msg_debug("WARNING: deleting existing %s library data and replacing with the content of %s",
                      record_type, file_path.fullpath().c_str());
        // Released before the read, so the old and the new store are not held in memory together.
        m_records.reset();
    }
    // The indexes answer for the cells that they were built from; new cells need new ones.
    m_ids_by_lutmask.clear();
    m_id_by_name.clear();

    std::time_t const start = std::time(nullptr);
    // The one timing line comes below, with the number of records read.
    DEV_PDB_READ_RULES const rules = {"gen_stricmp(\"ddb\", file_path.extension().c_str() ) == 0", nullptr,
                                      nullptr};
    std::unique_ptr<DEV_HC_LIB_DATA> read = dev_read_pdb_file<DEV_HC_LIB_DATA>(file_path, rules);
    if (!read) {
        dev_msg_debug("Failed to load library data from %s", file_path.fullpath().c_str());
        return false;
    }
    m_records = std::move(read);
    // Counts slots, holes included, so the record count and the average logged below cover holes
    // too.
    int const slots = static_cast<int>(m_records->size());
    unsigned long long const memory_after = MEM_MANAGER::current_total_memory();
    // The totals are unsigned and the first was taken before the old store was freed, so the
    // difference could wrap. With 900 KB before and 600 KB after, the delta is logged as 0.
    unsigned long long const delta = memory_after > memory_before ? memory_after - memory_before : 0;
    dev_msg_debug("Spent %.0f seconds reading %d records of %s library data from PDB: %s",
                  std::difftime(std::time(nullptr), start), slots, record_type, file_path.fullpath().c_str());
    dev_msg_debug("Total memory (KB) before: %lu, after: %lu, delta: %lu",
                  static_cast<unsigned long>(memory_before / 1024),
                  static_cast<unsigned long>(memory_after / 1024), static_cast<unsigned long>(delta / 1024));
    // An archive with an empty store loads successfully, and this keeps the average from dividing
    // by zero.
    if (slots > 0)
        dev_msg_debug("Average Bytes per record: %d",
                      static_cast<int>(delta / static_cast<unsigned long long>(slots)));
    rebuild_name_index();
    dev_msg_debug("Updated name to ID hash for %s", record_type);
    return true;
}

bool DEV_HC_LIBRARY::write_library_to_pdb(FIO_PATH const* path, int compression_level) const {
    FIO_PATH const file_path = path ? *path : FIO_PATH(m_library_path);
    // Held in a local because the rules below keep only its c_str() pointer, so it must live until
    // the write call is over.
    std::string const extension_message =
        stl_sprintf("%s must have ddb extension", file_path.filename().c_str());
    char const* const record_type = dstr_get_debug_string(m_rec_enum);
    // The one timing line comes below, with the number of records written.
    DEV_PDB_WRITE_RULES const rules = {extension_message.c_str(), nullptr,
                                       DEV_PDB_LEVEL_RULE::NONE_REFUSING_ZERO};
    std::time_t const start = std::time(nullptr);
    // The pointer is null when no cells are loaded. That case is left to the writer, and if it
    // succeeds the function only logs a warning and returns true.
    if (!dev_write_pdb_file(m_records.get(), file_path, compression_level, rules)) {
        dev_msg_debug("Error: Failed writing %s library data to PDB file %s", record_type,
                      file_path.filename().c_str());
        return false;
    }
    if (!m_records)
        dev_msg_debug("WARNING: The %s library contains no data!", record_type);
    dev_msg_debug("Spent %.0f seconds writing %d records of HC %s library to PDB: %s",
                  std::difftime(std::time(nullptr), start),
                  m_records ? static_cast<int>(m_records->size()) : 0, record_type,
                  file_path.fullpath().c_str());
    return true;
}
