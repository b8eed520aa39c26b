#include "host/core/pdb_segment.h"

#include <algorithm>

PDB_SEGMENT::PDB_SEGMENT(bool is_reading, PDB_SEGMENT_INFO segment_info, std::string path)
    : m_segment_info(segment_info), m_path(std::move(path)), m_is_reading(is_reading) {}

PDB_SEGMENT::~PDB_SEGMENT() = default;

void PDB_SEGMENT::fail(std::string const& reason) const {
    std::string const place = m_field_name ? std::string(" (at field ") + m_field_name + ")" : "";
    throw PDB_DATABASE_EXCEPTION((m_is_reading ? "Cannot read " : "Cannot write ") + m_path + ": " + reason +
                                 place);
}

void PDB_SEGMENT::make_room(std::size_t count) {
    if (m_is_reading)
        fail("the data end too early");
    // Pieces grow with the payload, so that a small one takes little, up to a size at which their number
    // costs nothing.
    constexpr std::size_t smallest_piece = std::size_t{1} << 12;
    constexpr std::size_t largest_piece = std::size_t{1} << 22;
    m_payload.resize(m_payload.size() - bytes_left());
    std::size_t written = m_payload.size();
    for (std::string const& piece : m_full_pieces)
        written += piece.size();
    if (!m_payload.empty())
        m_full_pieces.push_back(std::move(m_payload));
    m_payload.assign(std::max(count, std::clamp(written, smallest_piece, largest_piece)), '\0');
    m_cursor = m_payload.data();
    m_end = m_cursor + m_payload.size();
}

void PDB_SEGMENT::meet_class(PDB_CLASS_INFO const& info) {
    if (m_is_reading)
        fail("the archive does not hold class " + info.m_name);
    list_class(info);
}

void PDB_SEGMENT::list_class(PDB_CLASS_INFO const& info) {
    if (info.m_segment_info != PDB_SEGMENT_INFO::ANY && info.m_segment_info != m_segment_info)
        fail("class " + info.m_name + " belongs to another kind of segment");
    m_classes.push_back(&info);
    if (m_class_numbers.size() <= info.m_index)
        m_class_numbers.resize(info.m_index + 1);
    m_class_numbers[info.m_index] = static_cast<std::uint16_t>(m_classes.size());
}

// A reference is the object's number. Its first mention goes on with the class's number and the record.
void PDB_SEGMENT::write_reference(OBJECT const& object) {
    if (!object.m_address) {
        std::uint32_t null = 0;
        return transfer(null);
    }

    auto const next_number = static_cast<std::uint32_t>(m_numbers_written.size() + 1);
    auto const [entry, is_new] = m_numbers_written.try_emplace(object.m_address, next_number);
    transfer(entry->second);
    if (!is_new)
        return;
    serialize_begin(*object.m_class);
    transfer(m_class_numbers[object.m_class->m_index]);
    transfer_record(object.m_class->m_thunks.m_serializer, object.m_address);
}

PDB_SEGMENT::OBJECT PDB_SEGMENT::read_reference(PDB_CLASS_INFO const& declared, bool as_owner) {
    std::uint32_t number = 0;
    transfer(number);
    if (number == 0)
        return {};
    if (number == m_objects_read.size() + 1)
        return read_new_object(declared, as_owner || m_objects_read.empty()); // the caller owns the root
    if (number > m_objects_read.size())
        fail("a reference leads to no object");

    OBJECT& object = m_objects_read[number - 1];
    check_class(*object.m_class, declared);
    if (as_owner && object.m_is_owned)
        fail("an object of class " + object.m_class->m_name + " has two owners");
    object.m_is_owned |= as_owner;
    return object;
}

PDB_SEGMENT::OBJECT PDB_SEGMENT::read_new_object(PDB_CLASS_INFO const& declared, bool as_owner) {
    std::uint16_t class_number = 0;
    transfer(class_number);
    if (class_number == 0 || class_number > m_classes.size())
        fail("an object is of no listed class");
    PDB_CLASS_INFO const& stored = *m_classes[class_number - 1];
    check_class(stored, declared);
    if (!stored.m_thunks.m_constructor)
        fail("class " + stored.m_name + " is abstract");

    std::unique_ptr<void, void (*)(void*)> place(mem_new_wrapper(stored.m_size, *stored.m_tracker, __FILE__),
                                                 mem_free_wrapper);
    // Entered first, because the object's own fields may lead back to it.
    m_objects_read.push_back({place.get(), &stored, as_owner});
    transfer_record(stored.m_thunks.m_constructor, place.get());
    return {place.release(), &stored, as_owner};
}

void PDB_SEGMENT::transfer_record(void (*transfer)(PDB_SEGMENT&, void*), void* object) {
    if (m_nesting == PDB_MAX_NESTING)
        fail("objects lie more than " + std::to_string(PDB_MAX_NESTING) +
             " deep, each reached first by the one before");
    struct NESTING {
        unsigned& m_depth;
        explicit NESTING(unsigned& depth) : m_depth(++depth) {}
        ~NESTING() { --m_depth; }
    } const nesting(m_nesting);
    transfer(*this, object);
}

void PDB_SEGMENT::check_class(PDB_CLASS_INFO const& stored, PDB_CLASS_INFO const& declared) const {
    if (&stored != &declared && stored.m_base_name != declared.m_base_name)
        fail_class(stored, declared);
}

void PDB_SEGMENT::fail_class(PDB_CLASS_INFO const& stored, PDB_CLASS_INFO const& declared) const {
    fail("found class " + stored.m_name + " in place of " + declared.m_name);
}
