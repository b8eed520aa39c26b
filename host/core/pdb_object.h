// What makes a class persistent: a base class, one list of fields, and a registration at load time.
//
//     class PIN : public PDB_OBJECT<PIN> {
//         friend PDB_ACCESS;
//         static void pdb_fields(PDB_FIELDS<PIN>& fields);
//         ...
//     };
//
//     void PIN::pdb_fields(PDB_FIELDS<PIN>& fields) {
//         fields.seed(0x5c0a91d3);
//         PDB_FIELD(m_name);
//         PDB_FIELD(m_package);
//     }
//
//     pdb_register_classes<PIN, PACKAGE>();
//
// The one list serves reading, writing and the layout hash, so they cannot disagree. A class may also have a
// member `void pdb_after_read()`, which runs once its fields are read.
#pragma once

#include "host/core/pdb_segment.h"

#include <array>
#include <memory>
#include <new>
#include <type_traits>

/// The state of a field-by-field comparison, which no class supports.
struct PDB_MATCH_DATA {};

template <class T>
class PDB_FIELDS;

/// Lets a class keep its field list and its default constructor private.
struct PDB_ACCESS {
    template <class T>
    static void transfer(PDB_SEGMENT& segment, T& object) {
        segment.serialize_begin(pdb_class_info_of<T>());
        PDB_FIELDS<T> fields(segment, object);
        T::pdb_fields(fields);
        segment.serialize_end();
    }

    template <class T>
    static void serialize(PDB_SEGMENT& segment, T& object) {
        transfer(segment, object);
        if constexpr (requires { object.pdb_after_read(); }) {
            if (segment.is_reading())
                object.pdb_after_read();
        }
    }

    template <class T>
    static std::uint32_t layout_hash() {
        PDB_FIELDS<T> fields;
        T::pdb_fields(fields);
        return fields.hash();
    }

    template <class T>
    static T* construct(void* place) {
        return ::new (place) T();
    }

    template <class T>
    static void destroy(T* object) {
        object->~T();
    }
};

/// How one field's type enters the layout hash.
template <class FIELD>
struct PDB_LAYOUT {
    static std::uint32_t fold(std::uint32_t hash) {
        if constexpr (std::is_arithmetic_v<FIELD>)
            return (hash ^ std::uint32_t{sizeof(FIELD)}) * PDB_HASH_PRIME;
        else
            return pdb_type_id_hash(hash, typeid(FIELD));
    }
};

template <class T>
struct PDB_LAYOUT<T*> {
    static std::uint32_t fold(std::uint32_t hash) {
        return pdb_type_id_hash(hash, typeid(T)) * PDB_HASH_PRIME;
    }
};

template <class T, std::size_t N>
struct PDB_LAYOUT<T[N]> {
    static std::uint32_t fold(std::uint32_t hash) {
        constexpr std::uint32_t array_mark = 0x6666;
        return (PDB_LAYOUT<T>::fold(hash) ^ (std::uint32_t{N} ^ array_mark)) * PDB_HASH_PRIME;
    }
};

template <class T>
struct PDB_LAYOUT<std::unique_ptr<T>> : PDB_LAYOUT<T*> {};

template <class T, std::size_t N>
struct PDB_LAYOUT<std::array<T, N>> : PDB_LAYOUT<T[N]> {};

/// Walks the field list of class T: either transferring one object's fields, or hashing their types.
template <class T>
class PDB_FIELDS {
public:
    PDB_FIELDS() = default;
    PDB_FIELDS(PDB_SEGMENT& segment, T& object) : m_segment(&segment), m_object(&object) {}

    /// The start of the layout hash. Every class has its own, which must stay once archives exist.
    void seed(std::uint32_t seed) { m_hash = seed; }

    /// The record of a persisted base class, which has a layout hash of its own.
    template <class BASE>
    void base() {
        if (m_segment)
            PDB_ACCESS::transfer<BASE>(*m_segment, *m_object);
    }

    /// `select` leads from an object to the field. The macros below write it.
    template <class SELECT>
    void field(char const* name, SELECT select) {
        if (m_segment)
            m_segment->transfer(name, select(*m_object));
        else
            m_hash = PDB_LAYOUT<std::remove_cvref_t<decltype(select(*m_object))>>::fold(m_hash);
    }

    /// The same for a field that owns what it points to; its layout is that of the plain field.
    template <class SELECT>
    void owner_field(char const* name, SELECT select, bool required = false) {
        if (m_segment)
            m_segment->transfer_owner(name, select(*m_object), required);
        else
            m_hash = PDB_LAYOUT<std::remove_cvref_t<decltype(select(*m_object))>>::fold(m_hash);
    }

    std::uint32_t hash() const { return m_hash; }

private:
    PDB_SEGMENT* m_segment = nullptr;
    T* m_object = nullptr;
    std::uint32_t m_hash = 0;
};

/// Lists a member, or anything reached from one, under the name given. Needs `fields` in scope.
#define PDB_FIELD_AS(name, ...) \
    fields.field( \
        name, [](auto& self) -> auto& { return self.__VA_ARGS__; })
#define PDB_FIELD(member) PDB_FIELD_AS(#member, member)
/// Lists a member that owns the objects it points to: a pointer, or a vector of pointers.
#define PDB_OWNER_FIELD(member) \
    fields.owner_field( \
        #member, [](auto& self) -> auto& { return self.member; })
/// Lists a handle's body, which it owns and cannot be without.
#define PDB_BODY_FIELD(member) \
    fields.owner_field( \
        #member, [](auto& self) -> auto& { return self.member; }, true)

/// The empty base of a persisted class T without virtual operations.
template <class T, class SEG_BASE = PDB_DDB_SEG_BASE>
class PDB_OBJECT : public MEM_TRACKED<T> {
public:
    using pdb_seg_base = SEG_BASE;
    using pdb_root = T;

    PDB_SEGMENT& operator<<(PDB_SEGMENT& segment) {
        PDB_ACCESS::serialize(segment, static_cast<T&>(*this));
        return segment;
    }

    std::uint32_t pdb_class_body_hash() const { return PDB_ACCESS::layout_hash<T>(); }

    [[noreturn]] bool is_auto_match_pdb_xfr(T*, PDB_MATCH_DATA*) const {
        pdb_class_info_of<T>().refuse_auto_match();
    }
};

/// What polymorphic persisted classes have in common. All of it follows from the object's registered class,
/// so a derived class adds nothing but its field list.
class HOST_API PDB_VIRTUAL_OBJECT_BASE : public MEM_TRACKED<PDB_VIRTUAL_OBJECT_BASE> {
public:
    virtual ~PDB_VIRTUAL_OBJECT_BASE() = default;

    PDB_CLASS_INFO const* pdb_class_info() const { return &PDB_CLASS_INFO::of(typeid(*this)); }
    std::uint32_t pdb_class_body_hash() const { return pdb_class_info()->m_layout_hash; }

    void serialize(PDB_SEGMENT& segment) {
        pdb_class_info()->m_thunks.m_serializer(segment, dynamic_cast<void*>(this));
    }

    PDB_SEGMENT& operator<<(PDB_SEGMENT& segment) {
        serialize(segment);
        return segment;
    }

    [[noreturn]] bool is_auto_match_pdb_xfr(PDB_VIRTUAL_OBJECT_BASE*, PDB_MATCH_DATA*) const {
        pdb_class_info()->refuse_auto_match();
    }
};

/// The base of ROOT, the root of a family of polymorphic persisted classes.
template <class ROOT, class SEG_BASE = PDB_DDB_SEG_BASE>
class PDB_VIRTUAL_OBJECT : public PDB_VIRTUAL_OBJECT_BASE {
public:
    using pdb_seg_base = SEG_BASE;
    using pdb_root = ROOT;
};

/// The functions through which archives handle objects of class T.
template <class T>
struct PDB_BASE_CLASS_THUNK {
    static void constructor(PDB_SEGMENT& segment, void* place) {
        std::unique_ptr<T, void (*)(T*)> half_read(PDB_ACCESS::construct<T>(place), PDB_ACCESS::destroy<T>);
        PDB_ACCESS::serialize(segment, *half_read);
        static_cast<void>(half_read.release());
    }

    static void serializer(PDB_SEGMENT& segment, void* object) {
        PDB_ACCESS::serialize(segment, *static_cast<T*>(object));
    }

    static void destructor(void* object) { PDB_ACCESS::destroy(static_cast<T*>(object)); }

    static PDB_CLASS_INFO::THUNKS all() {
        if constexpr (std::is_abstract_v<T>)
            return {};
        else if constexpr (std::is_polymorphic_v<T>)
            return {constructor, serializer, destructor,
                    [](void* object) -> PDB_VIRTUAL_OBJECT_BASE* { return static_cast<T*>(object); }};
        else
            return {constructor, serializer, destructor, nullptr};
    }
};

/// Registers the classes, in the order given, in the name of the library being compiled.
template <class... T>
void pdb_register_classes() {
    (PDB_CLASS_INFO::register_class(typeid(T), typeid(typename T::pdb_root), sizeof(T),
                                    PDB_ACCESS::layout_hash<T>(), T::pdb_seg_base::s_segment_info,
                                    PDB_BASE_CLASS_THUNK<T>::all(), MSG_MODULE_TAG),
     ...);
}
