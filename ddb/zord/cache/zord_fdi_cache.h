// The builder's cache: what preparing and sampling a die produced, kept as typed objects, one list per kind,
// and stored next to the run as segment "_fdi_cache" of an archive named after the device. A later build for
// the same device replays a complete kind object by object, in the order in which they were added, instead
// of computing it again.
//
// The store knows nothing of what the objects mean; the builder decides which kind each of its steps
// produces. The store owns the objects that it is given.
#pragma once

#include "ddb/zord/cache/zord_fdi_cache_object.h"

#include <string>

class DEV_BASIC_INFO;
class ZORD_DIE_INFO;

class ZORD_API ZORD_FDI_CACHE : public PDB_OBJECT<ZORD_FDI_CACHE> {
public:
    /// Empty: no kind complete, nothing loaded, no die.
    ZORD_FDI_CACHE();
    /// Deletes every object.
    ~ZORD_FDI_CACHE();
    ZORD_FDI_CACHE(ZORD_FDI_CACHE const&) = delete;
    ZORD_FDI_CACHE& operator=(ZORD_FDI_CACHE const&) = delete;

    bool is_data_loaded() const { return m_data_loaded; }
    void set_data_loaded(bool data_loaded) { m_data_loaded = data_loaded; }
    bool is_data_loaded_from_pdb() const { return m_data_loaded_from_pdb; }
    void set_data_loaded_from_pdb(bool loaded) { m_data_loaded_from_pdb = loaded; }

    /// The die whose device names the archive. Not owned; null is fatal.
    void set_die_info(ZORD_DIE_INFO* die_info);

    /// Marks the kind complete, to be replayed; the store then holds data worth keeping.
    void set_cache_type_loaded(ZORD_FDI_CACHE_TYPE_ENUM type);
    bool get_cache_type_loaded(ZORD_FDI_CACHE_TYPE_ENUM type) const { return m_cache_type_loaded[type]; }
    VTL_BOOL_VECTOR const& get_cache_type_loaded_bits() const { return m_cache_type_loaded; }

    /// Appends the object to the list of its kind and takes ownership.
    void add_object(ZORD_FDI_CACHE_OBJECT* object);
    /// The kind's next object in insertion order. Asking past the end of the list is fatal.
    ZORD_FDI_CACHE_OBJECT* get_next_object(ZORD_FDI_CACHE_TYPE_ENUM type);
    MEM_VECTOR<ZORD_FDI_CACHE_OBJECT*> const& get_objects(ZORD_FDI_CACHE_TYPE_ENUM type) const {
        return m_objects[type];
    }
    /// Every kind's next object is its first again.
    void reset_object_iterators();
    /// Deletes the objects of the two preparation kinds, which no step asks for after they are replayed.
    /// Their bits and both flags stay.
    void free_temporary_data();
    /// Deletes every object and leaves null entries in place.
    void destroy_data();
    /// One debug line for each kind: its name, count and pointer storage.
    void dump_stats() const;

    /// "ddb_" and the lower-cased device name: the basic info's device name when it has one, else the name
    /// of its device enumeration. No folder: the archive lies in the current directory.
    static std::string get_pdb_file_name(DEV_BASIC_INFO const* basic_info);
    /// The same for the die's device.
    static std::string get_pdb_file_name(ZORD_DIE_INFO* die_info);

    /// The store of the die's device, its kinds rewound; null when there is none. The caller owns it.
    static ZORD_FDI_CACHE* load_data(ZORD_DIE_INFO* die_info);
    /// Writes the store to the archive of its die's device; see the form with a name.
    bool write_data_to_pdb() const;

    /// The store in the named archive, its kinds rewound; null when the archive holds none. A damaged
    /// archive throws PDB_DATABASE_EXCEPTION.
    static ZORD_FDI_CACHE* load_data_from_pdb(std::string& file_name);
    /// Writes the store to the named archive unless it holds nothing worth keeping. False when the write
    /// failed; the failure has then been reported.
    bool write_data_to_pdb(std::string const& file_name) const;

    static void pdb_fields(PDB_FIELDS<ZORD_FDI_CACHE>& fields) {
        fields.seed(0x4fd1cace);
        PDB_FIELD(m_cache_type_loaded);
        PDB_FIELD(m_objects);
    }

private:
    void delete_objects(ZORD_FDI_CACHE_TYPE_ENUM type);

    bool m_data_loaded = false;
    bool m_data_loaded_from_pdb = false;
    ZORD_DIE_INFO* m_die_info = nullptr;
    MEM_VECTOR<std::size_t> m_object_iterators;
    MEM_VECTOR<std::string> m_object_type_strings;
    VTL_BOOL_VECTOR m_cache_type_loaded;
    MEM_VECTOR<MEM_VECTOR<ZORD_FDI_CACHE_OBJECT*>> m_objects;
};
