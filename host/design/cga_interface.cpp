/*
 * Translates typed parameter calls into one generic store on the atoms, where each value is a
 * 64-bit number addressed by kind, key, row and column. The typed getters end in get and the
 * setters in set, so a pair works only when both sides use the same kind and coordinates. Bit
 * vectors do not fit such a number: the netlist keeps them, and the atom stores the number that
 * finds them again. A separate pointer names the interface that is current for the program.
 */
#include "host/design/cga_interface.h"

#include <bit>

namespace {

CGA_INTERFACE* s_current = nullptr;

} // namespace

CGA_INTERFACE* cga_current_interface() {
    return s_current;
}

void cga_set_current_interface(CGA_INTERFACE* interface) {
    s_current = interface;
}

bool CGA_INTERFACE::get(unsigned atom, CGA_KIND_ENUM kind, int key, int row, int column,
                        std::int64_t* value) const {
    // An atom number past the netlist answers like a missing parameter. The setters go straight to
    // get_node, so they need a number below size().
    if (atom >= m_netlist->size())
        return false;
    return m_netlist->get_node(atom)->get_parameter(kind, key, row, column, value);
}

void CGA_INTERFACE::set(unsigned atom, CGA_KIND_ENUM kind, int key, int row, int column, std::int64_t value) {
    m_netlist->get_node(atom)->set_parameter(kind, key, row, column, value);
}

namespace {

/// Reads a stored number into the getter's type, leaving it alone when there is none.
template <class T, class GET>
bool read_as(T* result, GET&& get) {
    // Reading into a local means that *result changes only after the lookup succeeded, so callers
    // can preset a default.
    std::int64_t stored = 0;
    if (!get(&stored))
        return false;
    // static_cast cannot turn an integer into a pointer, hence the separate branch; bit_cast
    // demands equal sizes, which intptr_t provides. In the other branch an unsigned 4294967295,
    // stored as that positive number, comes back unchanged, and for bool a nonzero number reads as
    // true.
    if constexpr (std::is_pointer_v<T>)
        *result = std::bit_cast<T>(static_cast<std::intptr_t>(stored));
    else
        *result = static_cast<T>(stored);
    return true;
}

} // namespace

bool CGA_INTERFACE::get_bool(unsigned atom, CGA_BOOL_DATA_ENUM key, bool* value) const {
    return read_as(value, [&](std::int64_t* stored) { return get(atom, CGA_KIND_BOOL, key, 0, 0, stored); });
}
bool CGA_INTERFACE::get_int(unsigned atom, CGA_INT_DATA_ENUM key, int* value) const {
    return read_as(value, [&](std::int64_t* stored) { return get(atom, CGA_KIND_INT, key, 0, 0, stored); });
}
bool CGA_INTERFACE::get_uint(unsigned atom, CGA_UINT_DATA_ENUM key, unsigned* value) const {
    return read_as(value, [&](std::int64_t* stored) { return get(atom, CGA_KIND_UINT, key, 0, 0, stored); });
}
bool CGA_INTERFACE::get_enum(unsigned atom, CGA_ENUM_DATA_ENUM key, int* value) const {
    return read_as(value,
                   [&](std::int64_t* stored) { return get(atom, CGA_KIND_ENUM_DATA, key, 0, 0, stored); });
}
// Vector entries put their index in the column and leave the row at 0.
bool CGA_INTERFACE::get_flag_vec(unsigned atom, CGA_FLAG_VEC_DATA_ENUM key, int index, bool* value) const {
    return read_as(value,
                   [&](std::int64_t* stored) { return get(atom, CGA_KIND_FLAG_VEC, key, 0, index, stored); });
}
bool CGA_INTERFACE::get_uint_vec(unsigned atom, CGA_UINT_VEC_DATA_ENUM key, int index,
                                 unsigned* value) const {
    return read_as(value,
                   [&](std::int64_t* stored) { return get(atom, CGA_KIND_UINT_VEC, key, 0, index, stored); });
}
// Works in two steps: the atom gives the number that store_bit_vector returned when the value was
// set, and the netlist gives the vector for it. A missing parameter returns before *value is
// touched.
bool CGA_INTERFACE::get_bits(unsigned atom, CGA_KIND_ENUM kind, int key, int column,
                             VTL_BOOL_VECTOR* value) const {
    std::int64_t index = 0;
    if (!get(atom, kind, key, 0, column, &index))
        return false;
    *value = m_netlist->get_bit_vector(index);
    return true;
}
bool CGA_INTERFACE::get_bitvec(unsigned atom, CGA_BITVEC_DATA_ENUM key, VTL_BOOL_VECTOR* value) const {
    return get_bits(atom, CGA_KIND_BITVEC, key, 0, value);
}
bool CGA_INTERFACE::get_flag(unsigned atom, CGA_FLAG_DATA_ENUM key, VTL_BOOL_VECTOR* value) const {
    return get_bits(atom, CGA_KIND_FLAG, key, 0, value);
}
// Shares its key type with the bool overload but reads another kind, so entry 3 of one key can
// hold both a single flag and a set of flags.
bool CGA_INTERFACE::get_flag_vec(unsigned atom, CGA_FLAG_VEC_DATA_ENUM key, int index,
                                 VTL_BOOL_VECTOR* value) const {
    return get_bits(atom, CGA_KIND_FLAG_BITS, key, index, value);
}
// The result is a class built from a picosecond count, the same count that set_time stores.
bool CGA_INTERFACE::get_time(unsigned atom, CGA_TIME_DATA_ENUM key, BIG_TIME* value) const {
    std::int64_t picoseconds = 0;
    if (!get(atom, CGA_KIND_TIME, key, 0, 0, &picoseconds))
        return false;
    *value = BIG_TIME(picoseconds);
    return true;
}
// The stored number is an address in this process, so it means something only while the object
// lives; nothing here owns that object.
bool CGA_INTERFACE::get_objptr_vec(unsigned atom, CGA_OBJPTR_VEC_DATA_ENUM key, int index,
                                   void** value) const {
    return read_as(
        value, [&](std::int64_t* stored) { return get(atom, CGA_KIND_OBJPTR_VEC, key, 0, index, stored); });
}
bool CGA_INTERFACE::get_objptr_2d(unsigned atom, CGA_OBJPTR_2D_DATA_ENUM key, int row, int column,
                                  void** value) const {
    return read_as(
        value, [&](std::int64_t* stored) { return get(atom, CGA_KIND_OBJPTR_2D, key, row, column, stored); });
}

void CGA_INTERFACE::set_bool(unsigned atom, CGA_BOOL_DATA_ENUM key, bool value) {
    set(atom, CGA_KIND_BOOL, key, 0, 0, value);
}
void CGA_INTERFACE::set_int(unsigned atom, CGA_INT_DATA_ENUM key, int value) {
    set(atom, CGA_KIND_INT, key, 0, 0, value);
}
void CGA_INTERFACE::set_uint(unsigned atom, CGA_UINT_DATA_ENUM key, unsigned value) {
    set(atom, CGA_KIND_UINT, key, 0, 0, value);
}
void CGA_INTERFACE::set_enum(unsigned atom, CGA_ENUM_DATA_ENUM key, int value) {
    set(atom, CGA_KIND_ENUM_DATA, key, 0, 0, value);
}
void CGA_INTERFACE::set_flag_vec(unsigned atom, CGA_FLAG_VEC_DATA_ENUM key, int index, bool value) {
    set(atom, CGA_KIND_FLAG_VEC, key, 0, index, value);
}
void CGA_INTERFACE::set_uint_vec(unsigned atom, CGA_UINT_VEC_DATA_ENUM key, int index, unsigned value) {
    set(atom, CGA_KIND_UINT_VEC, key, 0, index, value);
}
// The vector goes to the netlist first, because the number returned by that call is what the atom
// stores and get_bits later follows.
void CGA_INTERFACE::set_bitvec(unsigned atom, CGA_BITVEC_DATA_ENUM key, VTL_BOOL_VECTOR const& value) {
    set(atom, CGA_KIND_BITVEC, key, 0, 0, m_netlist->store_bit_vector(value));
}
void CGA_INTERFACE::set_objptr_vec(unsigned atom, CGA_OBJPTR_VEC_DATA_ENUM key, int index, void* value) {
    set(atom, CGA_KIND_OBJPTR_VEC, key, 0, index, std::bit_cast<std::intptr_t>(value));
}
// Row comes before column, as in get_objptr_2d; both are int, so the compiler would accept them
// swapped.
void CGA_INTERFACE::set_objptr_2d(unsigned atom, CGA_OBJPTR_2D_DATA_ENUM key, int row, int column,
                                  void* value) {
    set(atom, CGA_KIND_OBJPTR_2D, key, row, column, std::bit_cast<std::intptr_t>(value));
}
void CGA_INTERFACE::set_flag(unsigned atom, CGA_FLAG_DATA_ENUM key, VTL_BOOL_VECTOR const& value) {
    set(atom, CGA_KIND_FLAG, key, 0, 0, m_netlist->store_bit_vector(value));
}
void CGA_INTERFACE::set_flag_vec(unsigned atom, CGA_FLAG_VEC_DATA_ENUM key, int index,
                                 VTL_BOOL_VECTOR const& value) {
    set(atom, CGA_KIND_FLAG_BITS, key, 0, index, m_netlist->store_bit_vector(value));
}
void CGA_INTERFACE::set_time(unsigned atom, CGA_TIME_DATA_ENUM key, BIG_TIME value) {
    set(atom, CGA_KIND_TIME, key, 0, 0, value.get_picoseconds());
}
