// The centre of the configuration database, one for the process: a store of configurations for each layer,
// the location of every atom, the configuration that last took each atom, and the atoms of each layer.
//
// Only the locations are saved in the project database; a manager read back has no stores, no records and
// no layers until the atoms are located again.
#pragma once

#include "db/u2b2/config/u2b2_cfg_db.h"
#include "h/vtl_hash_lite_sys.h"
#include "host/core/pdb_object.h"

#include <string>

/// The project-database type of the locations' file.
U2B2_CFG_API extern char const* const U2B2_CFG_DB_PDB_TYPE;

/// A location as a field of a persisted class: the class record, then x, y, sub-location and layer.
U2B2_CFG_API PDB_SEGMENT& operator<<(GEN_COORD& coord, PDB_SEGMENT& segment);

class U2B2_CFG_API U2B2_CFG_DB_MANAGER : public PDB_OBJECT<U2B2_CFG_DB_MANAGER, PDB_CDB_SEG_BASE> {
public:
    using ATOM_SET = MEM_SET<unsigned int>;
    using LOCATION_MAP = VTL_HASH_LITE<unsigned int, GEN_COORD>;
    using CONFIG_MAP = VTL_HASH_LITE<unsigned int, U2B2_CONFIG*>;

    static constexpr char const* dbm_module_tag = U2B2_CFG_MODULE_TAG;
    static void dbm_debug(char const* line) { u2b2_cfg_msg_debug("%s", line); }

    /// Fatal when there is one already.
    static U2B2_CFG_DB_MANAGER* create_instance();
    /// Null when there is none.
    static U2B2_CFG_DB_MANAGER* get_instance() { return s_instance; }
    static U2B2_CFG_DB_MANAGER* get_or_create_instance() {
        return s_instance ? s_instance : create_instance();
    }
    /// Destroys the manager, if any. It stays the instance while it is destroyed, so that the configurations
    /// it deletes reach it and no second manager appears.
    static void destroy_instance();

    U2B2_CFG_DB_MANAGER();
    ~U2B2_CFG_DB_MANAGER();
    U2B2_CFG_DB_MANAGER(U2B2_CFG_DB_MANAGER const&) = delete;
    U2B2_CFG_DB_MANAGER& operator=(U2B2_CFG_DB_MANAGER const&) = delete;

    /// The layer's store, made when there is none. The slots grow to layer + n/2 + 1 when the layer is not
    /// below their number n.
    U2B2_CFG_DB* get_or_create(unsigned int layer);
    /// Deletes the layer's store; a layer without a slot is left alone.
    void destroy(unsigned int layer);

    /// Stores the atom's location and moves it to the set of its layer. Layer -1 is fatal.
    void set_location(unsigned int atom_id, GEN_COORD const& location);
    /// (0, 0, 0, -1) for an atom without a location. With `top_level`, x, y and sub-location are those of
    /// the top-level place block that holds the location; the layer is kept.
    GEN_COORD get_location(unsigned int atom_id, bool top_level) const {
        auto const entry = m_id_to_location.find(atom_id);
        if (entry == m_id_to_location.end())
            return GEN_COORD();
        return top_level ? lift_to_top_level(entry->second) : entry->second;
    }
    /// The die's id of the place block at the atom's location, or of its top-level ancestor with
    /// `top_level`; all bits set when the die has no block there. Fatal for an atom without a location.
    unsigned int get_global_id(unsigned int atom_id, bool top_level) const;
    /// Forgets the atom's location; the number of layers stays.
    void clear_location(unsigned int atom_id);
    /// Forgets every location and every layer.
    void clear_all_locations();
    unsigned int get_num_layers() const { return static_cast<unsigned int>(m_atom_ids_by_layer.size()); }
    /// Null for a layer on which no atom was ever located; fatal for a layer not below get_num_layers().
    ATOM_SET const* get_atoms_on_layer(unsigned int layer_id) const;

    void set_config(unsigned int atom_id, U2B2_CONFIG* config) { m_id_to_config[atom_id] = config; }
    /// Null for an atom without a record.
    U2B2_CONFIG* get_config(unsigned int atom_id) const;
    void clear_id_to_config(unsigned int atom_id) { m_id_to_config.erase(atom_id); }
    void clear_all_id_to_configs() { m_id_to_config.clear(); }

    /// Saves the locations of the instance in the current revision's project database. False when the file
    /// could not be written. Fatal without an instance.
    static bool write_to_pdb();
    /// Makes the instance from the current revision's project database; none when the file is missing or
    /// bad. Fatal when there is an instance already.
    static void read_from_pdb();
    /// The current revision's name, from the hierarchy database or else from the project.
    static std::string get_revision_name();

private:
    friend PDB_ACCESS;
    static void pdb_fields(PDB_FIELDS<U2B2_CFG_DB_MANAGER>& fields);

    static U2B2_CFG_DB_MANAGER* s_instance;

    /// `location` with the x, y and sub-location of the top-level place block that holds it.
    static GEN_COORD lift_to_top_level(GEN_COORD location);

    /// Owned; a slot is null until its store is made.
    MEM_VECTOR<U2B2_CFG_DB*> m_dbs;
    LOCATION_MAP m_id_to_location;
    /// Not owned.
    CONFIG_MAP m_id_to_config;
    /// A layer's atoms, booked to this library like the manager itself.
    struct LAYER_ATOMS final : ATOM_SET, MEM_TRACKED<LAYER_ATOMS> {};

    /// Owned; a slot is null until an atom is located on its layer.
    MEM_VECTOR<LAYER_ATOMS*> m_atom_ids_by_layer;
};
