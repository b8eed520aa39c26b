// The locations' file in the project database, and the registration of the classes that it holds.

#include "db/u2b2/config/u2b2_cfg_db_manager.h"
#include "db/u2b2/config/u2b2_cfg_pdb.h"
#include "h/dbm_pdb_sys.h"

#include <new>

// The write and the read both pass this one string, so the two sides name the same type of file.
char const* const U2B2_CFG_DB_PDB_TYPE = "u2b2_db_cfg_db";

namespace {

/// How archives handle a value class: made as its default value in place, then read.
template <class T>
struct U2B2_CFG_VALUE_THUNKS {
    static void serializer(PDB_SEGMENT& segment, void* object) {
        // An empty class has no fields to transfer, so its record is just the begin and end pair.
        if constexpr (std::is_empty_v<T>) {
            segment.serialize_begin(pdb_class_info_of<T>());
            segment.serialize_end();
        } else {
            *static_cast<T*>(object) << segment;
        }
    }
    // The archive supplies the memory. The default value is built there first because the
    // serializer works on a live object and then overwrites its fields.
    static void constructor(PDB_SEGMENT& segment, void* place) { serializer(segment, ::new (place) T()); }
    // Runs no destructor, so only classes that own nothing may be registered with these thunks.
    static void destructor(void*) {}
    static PDB_CLASS_INFO::THUNKS all() { return {constructor, serializer, destructor, nullptr}; }
};

template <class T, class SEG_BASE>
void u2b2_cfg_register_class(std::uint32_t layout_hash, PDB_CLASS_INFO::THUNKS const& thunks) {
    PDB_CLASS_INFO::register_class(typeid(T), typeid(T), sizeof(T), layout_hash, SEG_BASE::s_segment_info,
                                   thunks, U2B2_CFG_MODULE_TAG);
}

/// A value class, with the layout hash that the class itself answers.
template <class T, class SEG_BASE>
void u2b2_cfg_register_value_class() {
    // A temporary T is made just to ask for its hash, so a value class must be default
    // constructible.
    u2b2_cfg_register_class<T, SEG_BASE>(T().pdb_class_body_hash(), U2B2_CFG_VALUE_THUNKS<T>::all());
}

} // namespace

// The manager does not go through the value path: its hash comes from PDB_ACCESS and its thunks
// from its persisted base class.
void u2b2_cfg_register_classes() {
    u2b2_cfg_register_value_class<VGL::NULL_DATA, PDB_ANY_SEG_BASE>();
    u2b2_cfg_register_value_class<VGL::NULL_COORD, PDB_ANY_SEG_BASE>();
    u2b2_cfg_register_value_class<GEN_COORD, PDB_CDB_SEG_BASE>();
    u2b2_cfg_register_class<U2B2_CFG_DB_MANAGER, PDB_CDB_SEG_BASE>(
        PDB_ACCESS::layout_hash<U2B2_CFG_DB_MANAGER>(), PDB_BASE_CLASS_THUNK<U2B2_CFG_DB_MANAGER>::all());
}

std::string U2B2_CFG_DB_MANAGER::get_revision_name() {
    return dbm_pdb_get_revision_name(U2B2_CFG_MODULE_TAG);
}

bool U2B2_CFG_DB_MANAGER::write_to_pdb() {
    U2B2_CFG_CHECK_MSG(s_instance != NULL, "s_instance != NULL");
    // The file is written uncompressed, and the result of the write is passed on to the caller.
    return DBM_PDB<U2B2_CFG_DB_MANAGER>::write_file(s_instance, get_revision_name(), U2B2_CFG_DB_PDB_TYPE, 9,
                                                    CLW_COMPRESSION_NONE);
}

void U2B2_CFG_DB_MANAGER::read_from_pdb() {
    U2B2_CFG_CHECK_MSG(s_instance == NULL, "s_instance == NULL");
    // When nothing could be read the instance stays null, and a later get_or_create_instance
    // starts with an empty manager.
    s_instance = DBM_PDB<U2B2_CFG_DB_MANAGER>::read_file(get_revision_name(), U2B2_CFG_DB_PDB_TYPE);
}
