// The registry of persisted classes, and the kinds of segment that they may be stored in.
#pragma once

#include "host/core/mem_manager.h"
#include "host/core/msg.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <typeinfo>

class PDB_SEGMENT;
class PDB_VIRTUAL_OBJECT_BASE;

/// A damaged, foreign or outdated archive, or a write that failed.
class HOST_API PDB_DATABASE_EXCEPTION : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;

    /// Tells the user, on standard error.
    virtual void report() const;
};

/// Archives store these numbers.
enum class PDB_SEGMENT_INFO : std::uint8_t { ANY = 0, DEVICE = 1, COMPILER = 2 };

/// Classes that may be stored in a segment of any kind.
struct PDB_ANY_SEG_BASE {
    static constexpr PDB_SEGMENT_INFO s_segment_info = PDB_SEGMENT_INFO::ANY;
};

/// Device files.
struct PDB_DDB_SEG_BASE {
    static constexpr PDB_SEGMENT_INFO s_segment_info = PDB_SEGMENT_INFO::DEVICE;
    static constexpr char const* s_extension = ".ddb";
};

/// Files of the compiler and of the project database.
struct PDB_CDB_SEG_BASE {
    static constexpr PDB_SEGMENT_INFO s_segment_info = PDB_SEGMENT_INFO::COMPILER;
    static constexpr char const* s_extension = ".cdb";
};

inline constexpr std::uint32_t PDB_HASH_PRIME = 16777619;

/// Folds a type's name into a layout hash. No address enters it, so every process gets the same value.
HOST_API std::uint32_t pdb_type_id_hash(std::uint32_t hash, std::type_info const& type);

/// What the archives know of one class. Records are never removed.
class HOST_API PDB_CLASS_INFO {
public:
    /// All null for an abstract class.
    struct THUNKS {
        /// Builds a default object in the memory given and reads it. Leaves no object when it throws.
        void (*m_constructor)(PDB_SEGMENT&, void* place) = nullptr;
        void (*m_serializer)(PDB_SEGMENT&, void* object) = nullptr;
        /// Destroys in place, without freeing.
        void (*m_destructor)(void* object) = nullptr;
        /// Null for a class that is not polymorphic.
        PDB_VIRTUAL_OBJECT_BASE* (*m_as_virtual_object)(void* object) = nullptr;
    };

    /// `base_type` is the root of a polymorphic family, or else the type itself. Registering a class again
    /// renews its record. pdb_register_classes fills in all the arguments.
    static PDB_CLASS_INFO const* register_class(std::type_info const& type, std::type_info const& base_type,
                                                std::size_t size, std::uint32_t layout_hash,
                                                PDB_SEGMENT_INFO segment_info, THUNKS const& thunks,
                                                char const* module_tag);

    /// Null when no class of that qualified name is registered.
    static PDB_CLASS_INFO const* find(std::string const& name);

    /// Throws PDB_DATABASE_EXCEPTION when the class is not registered.
    static PDB_CLASS_INFO const& of(std::type_info const& type);

    /// The fatal error with which every class refuses the field-by-field comparison.
    [[noreturn]] void refuse_auto_match() const;

    /// Counts from 0 in the order of registration.
    std::size_t m_index = 0;
    std::string m_name;
    std::string m_base_name;
    std::size_t m_size = 0;
    std::uint32_t m_layout_hash = 0;
    PDB_SEGMENT_INFO m_segment_info = PDB_SEGMENT_INFO::ANY;
    THUNKS m_thunks;
    /// The library that registered the class. Objects read from archives are booked to it.
    std::string m_module_tag;
    MEM_TRACKER_THUNK* m_tracker = nullptr;
};

template <class T>
PDB_CLASS_INFO const& pdb_class_info_of() {
    static PDB_CLASS_INFO const& info = PDB_CLASS_INFO::of(typeid(T));
    return info;
}
