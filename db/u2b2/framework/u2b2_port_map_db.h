// Where the creators put the physical ports of every atom port bit they map: a timing map and a top-level
// map from logical port to block configuration model port ids, the ports declared to need no map of either
// kind, and per atom the register and unregister ports that got a timing map.
//
// Lists keep the order of mapping and keep repeats. Nothing is removed but by `reset` or destruction, and
// mapping a port that was declared unmapped is accepted: the two records then stand side by side.
#pragma once

#include "db/u2b2/framework/u2b2_port_id_list.h"
#include "h/u2b2_port_map_db_sys.h"
#include "h/vtl_hash_lite_sys.h"
#include "host/core/mem_containers.h"
#include "host/design/vgl_forest.h"

#include <string>
#include <utility>

class DBCM_DEVICE;

/// The project-database type of the port maps' file.
U2B2_CDB_API extern char const* const U2B2_PORT_DB_PDB_TYPE;

/// The order of a dump: atom, port symbol, offset; the flags play no part.
struct U2B2_CDB_API LOGICAL_PORT_COMPARE {
    template <class VALUE>
    bool operator()(std::pair<U2B2_LOGICAL_PORT, VALUE> const& a,
                    std::pair<U2B2_LOGICAL_PORT, VALUE> const& b) const {
        return (*this)(a.first, b.first);
    }
    bool operator()(U2B2_LOGICAL_PORT const& a, U2B2_LOGICAL_PORT const& b) const {
        return std::tuple(a.m_atom_id, a.m_port_id.get_handle(), a.m_port_offset) <
               std::tuple(b.m_atom_id, b.m_port_id.get_handle(), b.m_port_offset);
    }
};

/// A map of port lists is stored byte for byte as the map of vectors of ids that it once was, so it keeps
/// that layout's hash and the archives written before still read.
template <>
struct PDB_LAYOUT<VTL_HASH_LITE<U2B2_LOGICAL_PORT, U2B2_PORT_ID_LIST, U2B2_LOGICAL_PORT_OPS>>
    : PDB_LAYOUT<VTL_HASH_LITE<U2B2_LOGICAL_PORT, MEM_VECTOR<VGL::UID32>, U2B2_LOGICAL_PORT_OPS>> {};

class U2B2_CDB_API U2B2_PORT_MAP_DB : public PDB_OBJECT<U2B2_PORT_MAP_DB, PDB_CDB_SEG_BASE> {
public:
    using PORT_ID_LIST = U2B2_PORT_ID_LIST;
    using LOGICAL_PORT_LIST = MEM_VECTOR<U2B2_LOGICAL_PORT>;
    using PORT_MAP = VTL_HASH_LITE<U2B2_LOGICAL_PORT, PORT_ID_LIST, U2B2_LOGICAL_PORT_OPS>;
    using UNMAP_TABLE = VTL_HASH_LITE<U2B2_LOGICAL_PORT, bool, U2B2_LOGICAL_PORT_OPS>;
    using ATOM_PORT_TABLE = VTL_HASH_LITE<unsigned int, LOGICAL_PORT_LIST>;

    static constexpr char const* dbm_module_tag = U2B2_CDB_MODULE_TAG;
    static void dbm_debug(char const* line) { u2b2_cdb_msg_debug("%s", line); }

    U2B2_PORT_MAP_DB() = default;
    /// Writes the spread of both maps' hash tables to the memory debug log, when that goes anywhere.
    ~U2B2_PORT_MAP_DB();
    U2B2_PORT_MAP_DB(U2B2_PORT_MAP_DB const&) = delete;
    U2B2_PORT_MAP_DB& operator=(U2B2_PORT_MAP_DB const&) = delete;

    /// Appends `id` to the port's list of that kind. Fatal for another kind.
    void map(U2B2_LOGICAL_PORT const& port, VGL::UID32 id, U2B2_PORT_MAP_TYPE_ENUM kind);
    /// Appends `id` to the port's timing list; a flagged port is also appended to its atom's register or
    /// unregister list, once for each call.
    void map_timing(U2B2_LOGICAL_PORT const& port, VGL::UID32 id);
    void map_top_level(U2B2_LOGICAL_PORT const& port, VGL::UID32 id);

    /// Declares that the port needs no top-level map. Fatal when it has one; it is recorded all the same.
    void unmap(U2B2_LOGICAL_PORT const& port);
    /// Declares that the port needs no timing map. Fatal when it has one; it is recorded all the same.
    void timing_unmap(U2B2_LOGICAL_PORT const& port);
    bool has_unmap(U2B2_LOGICAL_PORT const& port) const { return m_unport_map.contains(port); }
    bool has_timing_unmap(U2B2_LOGICAL_PORT const& port) const { return m_timing_unport_map.contains(port); }

    /// The port's ids of that kind in mapping order; one shared empty list for a port without any. Valid
    /// until the database changes. Allocates nothing. Fatal for another kind.
    PORT_ID_LIST const& get(U2B2_LOGICAL_PORT const& port, U2B2_PORT_MAP_TYPE_ENUM kind) const;
    /// The atom's register ports at each of their timing mappings; a shared empty list when there are none.
    LOGICAL_PORT_LIST const& get_logical_registers_for_atom(unsigned int atom_id) const;
    LOGICAL_PORT_LIST const& get_logical_unregisters_for_atom(unsigned int atom_id) const;

    /// Empties both maps and the per-atom lists. The declarations of ports that need no map stay.
    void reset();

    /// Writes the map of that kind as text, one line for each id, ordered by port. Without a device the
    /// block path and the port name are "--". A file that cannot be opened gets nothing.
    void debug_dump(char const* file_name, U2B2_PORT_MAP_TYPE_ENUM kind, DBCM_DEVICE const* device) const;

    /// Saves the database in the current revision's project database. False, after the debug log has a
    /// line, when the file could not be written. Fatal without a current revision.
    static bool write_to_pdb(U2B2_PORT_MAP_DB* port_map_db);
    /// The database of the current revision's project database, new for the caller; null when the file is
    /// missing or bad.
    static U2B2_PORT_MAP_DB* read_from_pdb();
    /// Saves the database in an archive at `path`. False when it could not be written. Fatal for null.
    static bool write_to_pdb(U2B2_PORT_MAP_DB* port_map_db, std::string const& path);
    /// The database of the archive at `path`, new for the caller; null when it is missing or bad.
    static U2B2_PORT_MAP_DB* read_from_pdb(std::string const& path);
    /// The current revision's name, from the hierarchy database or else from the project.
    static std::string get_revision_name();

    PORT_MAP m_port_map_timing;
    PORT_MAP m_port_map_top_level;
    UNMAP_TABLE m_unport_map;
    UNMAP_TABLE m_timing_unport_map;
    ATOM_PORT_TABLE m_register_map;
    ATOM_PORT_TABLE m_unregister_map;

private:
    friend PDB_ACCESS;
    static void pdb_fields(PDB_FIELDS<U2B2_PORT_MAP_DB>& fields);

    PORT_MAP& map_of(U2B2_PORT_MAP_TYPE_ENUM kind);
    PORT_MAP const& map_of(U2B2_PORT_MAP_TYPE_ENUM kind) const;
};
