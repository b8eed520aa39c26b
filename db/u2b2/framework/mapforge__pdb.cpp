// The port maps' file in the project database or at a path of the caller's, and the registration of the
// classes that it holds.

#include "db/u2b2/framework/mapforge_pdb.h"
#include "db/u2b2/framework/u2b2_port_map_db.h"
#include "h/dbm_pdb_sys.h"
#include "host/core/gen_profile_bins.h"
#include "host/core/mem_manager.h"

// The writer and the reader that use the project database both pass this name, so changing it
// alone cuts the code off from maps already stored.
char const* const U2B2_PORT_DB_PDB_TYPE = "u2b2_db_port";

namespace {

constexpr unsigned all_profile_bins = 0x7FFFFFFF;

} // namespace

void mapforge_register_classes() {
    pdb_register_classes<U2B2_LOGICAL_PORT, U2B2_PORT_MAP_DB>();
}

std::string U2B2_PORT_MAP_DB::get_revision_name() {
    return dbm_pdb_get_revision_name(U2B2_CDB_MODULE_TAG);
}

bool U2B2_PORT_MAP_DB::write_to_pdb(U2B2_PORT_MAP_DB* port_map_db) {
    GEN_PROFILE_SCOPE const profile(U2B2_CDB_MODULE_TAG, "Write U2B2_PORT_MAP_DB to project DB",
                                    all_profile_bins);
    return DBM_PDB<U2B2_PORT_MAP_DB>::write_file(port_map_db, get_revision_name(), U2B2_PORT_DB_PDB_TYPE, 9,
                                                 CLW_COMPRESSION_NONE);
}

U2B2_PORT_MAP_DB* U2B2_PORT_MAP_DB::read_from_pdb() {
    GEN_PROFILE_SCOPE const profile(U2B2_CDB_MODULE_TAG, "Read U2B2_PORT_MAP_DB from project DB",
                                    all_profile_bins);
    return DBM_PDB<U2B2_PORT_MAP_DB>::read_file(get_revision_name(), U2B2_PORT_DB_PDB_TYPE);
}

bool U2B2_PORT_MAP_DB::write_to_pdb(U2B2_PORT_MAP_DB* port_map_db, std::string const& path) {
    // The check stands outside the try block, so a null map is not turned into a false result as
    // an archive error is.
    U2B2_CDB_CHECK_MSG(port_map_db != NULL, "port_map_db!= NULL");
    bool is_written = false;
    try {
        PDB_ARCHIVE archive(path);
        is_written = pdb_write_(port_map_db, archive, "", 7);
        // Closing belongs to the write: when it throws, the handler sets is_written back to false
        // although pdb_write_ may have returned true.
        archive.close();
    } catch (PDB_DATABASE_EXCEPTION const& error) {
        error.report();
        is_written = false;
    }
    u2b2_cdb_msg_debug(is_written ? "U2B2_PORT_MAP_DB: Successfully wrote chip to disk"
                                  : "U2B2_PORT_MAP_DB: Could not write chip to disk");
    return is_written;
}

// Returns null on failure. On success the caller receives the raw pointer and nothing here keeps
// it, so freeing the map is the caller's task.
U2B2_PORT_MAP_DB* U2B2_PORT_MAP_DB::read_from_pdb(std::string const& path) {
    GEN_PROFILE_SCOPE const profile(U2B2_CDB_MODULE_TAG, "Read U2B2_PORT_MAP_DB from PDB", all_profile_bins);
    auto const memory_before = static_cast<long long>(MEM_MANAGER::current_total_memory());
    // Starts as null so that the delete after a failed read is harmless when the archive could not
    // even be opened.
    U2B2_PORT_MAP_DB* port_map_db = nullptr;
    bool is_read = false;
    try {
        PDB_ARCHIVE archive(path);
        is_read = pdb_read_(port_map_db, archive, "");
        archive.close();
    } catch (PDB_DATABASE_EXCEPTION const& error) {
        error.report();
        is_read = false;
    }
    if (is_read) {
        u2b2_cdb_msg_debug("U2B2_PORT_MAP_DB: Successfully read chip");
    } else {
        u2b2_cdb_msg_debug("U2B2_PORT_MAP_DB: Could not read chip");
        // A read that fails midway can leave a partly filled map behind. It is freed and the
        // pointer nulled in one step, so the caller gets either a fully read map or null.
        delete std::exchange(port_map_db, nullptr);
    }
    // Both readings are signed, so the difference prints correctly even when total memory has
    // shrunk meanwhile. After a failed read it is taken after the delete.
    auto const memory_after = static_cast<long long>(MEM_MANAGER::current_total_memory());
    u2b2_cdb_msg_debug("U2B2_PORT_MAP_DB::read_from_pdb() allocated %lli bytes of memory",
                       memory_after - memory_before);
    return port_map_db;
}
