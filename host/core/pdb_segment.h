// The stream of values that an archive's segment holds. One `transfer` call writes a value or reads it,
// by the segment's direction, so each class describes its stored form once.
#pragma once

#include "host/core/pdb_class_info.h"

#include <bit>
#include <cstring>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

static_assert(std::endian::native == std::endian::little, "archives hold numbers as they lie in memory");

inline constexpr std::size_t PDB_MAX_COLLECTION_SIZE = 0x3FFFFFFF;

/// An object's record holds the records of the objects that it is the first to reach, so a chain of such
/// objects is written and read by recursion. Past this depth both refuse it, rather than run out of stack.
inline constexpr unsigned PDB_MAX_NESTING = 4000;

/// The persistence library's own fatal error, in the name of the library that it serves.
#define pdb_internal_error(message) MSG_FATAL(message)

class HOST_API PDB_SEGMENT {
public:
    PDB_SEGMENT(PDB_SEGMENT const&) = delete;
    PDB_SEGMENT& operator=(PDB_SEGMENT const&) = delete;

    bool is_reading() const { return m_is_reading; }

    /// Numbers and enumerations go as they are, arrays element by element, pointers as references to
    /// registered objects, and anything else through its `operator<<(value, segment)`.
    template <class T>
    void transfer(T& value) {
        if constexpr (std::is_arithmetic_v<T> || std::is_enum_v<T>)
            transfer_bytes(&value, sizeof value);
        else
            value << *this;
    }

    void transfer(bool& value) {
        std::uint8_t byte = !m_is_reading && value;
        transfer(byte);
        if (m_is_reading)
            value = byte != 0;
    }

    template <class T, std::size_t N>
    void transfer(T (&elements)[N]) {
        for (T& element : elements)
            transfer(element);
    }

    /// A reference keeps null and identity: an object reached twice is stored once. A polymorphic object
    /// comes back as its own class. Objects that are read must be deleted by whoever holds them.
    template <class T>
    void transfer(T*& pointer) {
        if (m_is_reading)
            pointer = read_pointer<std::remove_const_t<T>>(false);
        else
            write_pointer(pointer);
    }

    /// The same, but an archive that gives one object two such owners is refused.
    template <class T>
    void transfer(std::unique_ptr<T>& owner) {
        if (m_is_reading)
            owner.reset(read_pointer<T>(true));
        else
            write_pointer(owner.get());
    }

    /// As above. The name is not stored; it only says in an error where the trouble lies.
    template <class T>
    void transfer(char const* field_name, T& value) {
        m_field_name = field_name;
        transfer(value);
    }

    /// A plain pointer, or a vector of them, that owns what it points to: stored as any pointer, but read
    /// as `std::unique_ptr` is, so an archive that gives one object two owners is refused rather than
    /// left for both to delete.
    /// A handle's body, `required`, may not be null either.
    template <class T>
    void transfer_owner(char const* field_name, T*& pointer, bool required = false) {
        m_field_name = field_name;
        if (!m_is_reading)
            return write_pointer(pointer);
        pointer = read_pointer<std::remove_const_t<T>>(true);
        if (required && pointer == nullptr)
            fail("a handle has no body");
    }

    template <class T, class ALLOCATOR>
    void transfer_owner(char const* field_name, std::vector<T*, ALLOCATOR>& pointers, bool required = false) {
        pointers.resize(stl_begin(pointers.size()));
        for (T*& pointer : pointers)
            transfer_owner(field_name, pointer, required);
        stl_end();
    }

    void transfer_bytes(void* bytes, std::size_t count) {
        if (count == 0)
            return;
        if (static_cast<std::size_t>(m_end - m_cursor) < count)
            make_room(count);
        if (m_is_reading)
            std::memcpy(bytes, m_cursor, count);
        else
            std::memcpy(m_cursor, bytes, count);
        m_cursor += count;
    }

    /// Opens a collection: writes `size` or reads the stored count, and returns it. A count that the rest of
    /// the segment cannot hold at `min_element_bits` for each element is refused before anything is sized.
    std::uint32_t stl_begin(std::size_t size, unsigned min_element_bits = 8) {
        auto count = static_cast<std::uint32_t>(size);
        transfer(count);
        if ((m_is_reading ? count : size) >= PDB_MAX_COLLECTION_SIZE)
            pdb_internal_error("size < PDB_MAX_COLLECTION_SIZE");
        if (m_is_reading && std::uint64_t{count} * min_element_bits / 8 > bytes_left())
            fail("a collection is longer than the data left");
        return count;
    }

    /// Opens the record of one object. This is how a class gets into the archive's table of layouts.
    void serialize_begin(PDB_CLASS_INFO const& info) {
        if (info.m_index >= m_class_numbers.size() || m_class_numbers[info.m_index] == 0)
            meet_class(info);
    }

    /// Records and collections have no trailer in this format.
    void stl_end() {}
    void serialize_end() {}

    /// Throws PDB_DATABASE_EXCEPTION, naming the file and the field. For values that cannot be right.
    [[noreturn]] void fail(std::string const& reason) const;

protected:
    PDB_SEGMENT(bool is_reading, PDB_SEGMENT_INFO segment_info, std::string path);
    ~PDB_SEGMENT();

    std::size_t bytes_left() const { return static_cast<std::size_t>(m_end - m_cursor); }
    void list_class(PDB_CLASS_INFO const& info);

    PDB_SEGMENT_INFO const m_segment_info;
    std::string const m_path;
    /// The payload when reading; when writing, the piece being filled, after those in `m_full_pieces`.
    std::string m_payload;
    /// A written payload grows by pieces, not in one buffer that doubles: a large one would hold up to
    /// twice its size, three times while it moved, and once more when copied into the file's bytes.
    std::vector<std::string> m_full_pieces;
    char* m_cursor = nullptr;
    char* m_end = nullptr;
    /// The classes that the payload uses. It names them by their position here, counted from 1.
    std::vector<PDB_CLASS_INFO const*> m_classes;

private:
    struct OBJECT {
        void* m_address = nullptr;
        PDB_CLASS_INFO const* m_class = nullptr;
        bool m_is_owned = false;
    };

    template <class T>
    void write_pointer(T const* object) {
        if (!object)
            write_reference({});
        else if constexpr (std::is_polymorphic_v<T>)
            write_reference({const_cast<void*>(dynamic_cast<void const*>(object)), object->pdb_class_info()});
        else
            write_reference({const_cast<T*>(object), &pdb_class_info_of<T>()});
    }

    template <class T>
    T* read_pointer(bool as_owner) {
        static_assert(
            requires { T::operator delete(nullptr); }, "objects are read into tracked memory");
        OBJECT const object = read_reference(pdb_class_info_of<T>(), as_owner);
        if constexpr (std::is_polymorphic_v<T>) {
            if (!object.m_address)
                return nullptr;
            T* const typed = dynamic_cast<T*>(object.m_class->m_thunks.m_as_virtual_object(object.m_address));
            if (!typed)
                fail_class(*object.m_class, pdb_class_info_of<T>());
            return typed;
        } else {
            return static_cast<T*>(object.m_address);
        }
    }

    void write_reference(OBJECT const& object);
    OBJECT read_reference(PDB_CLASS_INFO const& declared, bool as_owner);
    OBJECT read_new_object(PDB_CLASS_INFO const& declared, bool as_owner);
    void check_class(PDB_CLASS_INFO const& stored, PDB_CLASS_INFO const& declared) const;
    [[noreturn]] void fail_class(PDB_CLASS_INFO const& stored, PDB_CLASS_INFO const& declared) const;
    void meet_class(PDB_CLASS_INFO const& info);
    void make_room(std::size_t count);
    /// Transfers the record of an object that has just been met.
    void transfer_record(void (*transfer)(PDB_SEGMENT&, void*), void* object);

    bool const m_is_reading;
    char const* m_field_name = nullptr;
    /// By index in the registry: the class's number in this segment, or 0.
    std::vector<std::uint16_t> m_class_numbers;
    /// Objects are numbered from 1 as they are met; 0 is null.
    std::unordered_map<void const*, std::uint32_t> m_numbers_written;
    std::vector<OBJECT> m_objects_read;
    /// How many records are open at present.
    unsigned m_nesting = 0;
};

/// The product types its segments by kind. Here the kind is checked as each class is first met.
using PDB_SEGMENT_BASE = PDB_SEGMENT;
template <class SEG_BASE>
using PDB_SEGMENT_TEMPLATE = PDB_SEGMENT;
