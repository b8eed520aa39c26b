/*
 * Implements the typed values' conversions as small overrides on a base class that refuses
 * whatever a kind leaves out. Getters build their result and pass it through hand_out, so the null
 * test sits in one place. Setters that parse text read into a local or look the word up first, and
 * touch m_value only once that has succeeded, so a refused text leaves the old value standing.
 * Each kind's pdb_fields passes its own seed and then lists m_value, its only stored state.
 */
#include "ddb/dev/model/dev_smart_value.h"

#include "h/pdb_stl_sys.h"
#include "host/core/gen_string.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <string_view>

namespace {

/// Writes `value` to `out` when there is one.
template <class T>
bool hand_out(T* out, T const& value) {
    // The getter has already computed its result by now; a null output only drops it and makes the
    // getter answer false.
    if (out == nullptr)
        return false;
    *out = value;
    return true;
}

struct BOOL_WORD {
    std::string_view m_text;
    bool m_value;
};

// The search compares whole words with text already turned to lower case, so an entry added here
// must be lower case to be found.
constexpr BOOL_WORD s_bool_words[] = {
    {"false", false}, {"0", false}, {"off", false}, {"low", false}, {"gnd", false},
    {"true", true},   {"1", true},  {"on", true},   {"high", true}, {"vcc", true},
};

} // namespace

// This and the five defaults below are what a kind gets when it does not override the conversion.
// DEV_STRING_VALUE overrides none of them, so it answers only to text.
bool DEV_SMART_VALUE::get_int(int* /*value*/) const {
    return false;
}

bool DEV_SMART_VALUE::get_qword(unsigned long long* /*value*/) const {
    return false;
}

bool DEV_SMART_VALUE::get_bool(bool* /*value*/) const {
    return false;
}

bool DEV_SMART_VALUE::set_from_int(int const& /*value*/) {
    return false;
}

bool DEV_SMART_VALUE::set_from_qword(unsigned long long const& /*value*/) {
    return false;
}

bool DEV_SMART_VALUE::set_from_bool(bool const& /*value*/) {
    return false;
}

void DEV_SMART_VALUE::pdb_fields(PDB_FIELDS<DEV_SMART_VALUE>& fields) {
    fields.seed(0x19d0c3a5);
}

bool DEV_INT_VALUE::get_string(std::string* value) const {
    return hand_out(value, gen_itoa(m_value, 10));
}

bool DEV_INT_VALUE::get_int(int* value) const {
    return hand_out(value, m_value);
}

bool DEV_INT_VALUE::set_from_string(std::string const& text) {
    int read = 0;
    // %d skips leading blanks and stops at the first character that does not fit: " 12ab" stores
    // 12, while "ab" and an empty text convert nothing and are refused.
    if (std::sscanf(text.c_str(), "%d", &read) != 1)
        return false;
    m_value = read;
    return true;
}

bool DEV_INT_VALUE::set_from_int(int const& value) {
    m_value = value;
    return true;
}

void DEV_INT_VALUE::pdb_fields(PDB_FIELDS<DEV_INT_VALUE>& fields) {
    fields.seed(0x19d0c3a6);
    PDB_FIELD(m_value);
}

bool DEV_QWORD_VALUE::get_string(std::string* value) const {
    return hand_out(value, big_64_to_string(m_value, BIG_TO_STRING_HEXADECIMAL, ""));
}

bool DEV_QWORD_VALUE::get_qword(unsigned long long* value) const {
    return hand_out(value, static_cast<unsigned long long>(m_value));
}

bool DEV_QWORD_VALUE::set_from_string(std::string const& text) {
    // Sixteen hexadecimal digits fill 64 bits exactly, "FFFFFFFFFFFFFFFF" being the largest value,
    // so the length limit keeps the read below from overflowing.
    if (text.size() > 16 || !big_string_is_legal(text, BIG_IS_LEGAL_HEXADECIMAL))
        return false;
    unsigned long long read = 0;
    if (std::sscanf(text.c_str(), "%llX", &read) != 1)
        return false;
    m_value = read;
    return true;
}

// This kind does not override get_int, so a stored int comes back through get_qword or as text:
// after storing -2, get_qword gives 0xFFFFFFFFFFFFFFFE.
bool DEV_QWORD_VALUE::set_from_int(int const& value) {
    m_value = static_cast<std::uint64_t>(static_cast<std::int64_t>(value));
    return true;
}

bool DEV_QWORD_VALUE::set_from_qword(unsigned long long const& value) {
    m_value = value;
    return true;
}

void DEV_QWORD_VALUE::pdb_fields(PDB_FIELDS<DEV_QWORD_VALUE>& fields) {
    fields.seed(0x19d0c3a7);
    PDB_FIELD(m_value);
}

bool DEV_BOOL_VALUE::get_string(std::string* value) const {
    return hand_out(value, std::string(m_value ? "true" : "false"));
}

bool DEV_BOOL_VALUE::get_int(int* value) const {
    return hand_out(value, m_value ? 1 : 0);
}

bool DEV_BOOL_VALUE::get_bool(bool* value) const {
    return hand_out(value, m_value);
}

bool DEV_BOOL_VALUE::set_from_string(std::string const& text) {
    // The lowered text needs a name of its own, because the search below works on a view of it.
    // "VCC" becomes "vcc" and gives true; "2" matches no entry and is refused, although
    // set_from_int takes 2 as true.
    std::string const lower = gen_tolower(text);
    auto const word = std::ranges::find(s_bool_words, std::string_view(lower), &BOOL_WORD::m_text);
    if (word == std::end(s_bool_words))
        return false;
    m_value = word->m_value;
    return true;
}

bool DEV_BOOL_VALUE::set_from_int(int const& value) {
    m_value = value != 0;
    return true;
}

bool DEV_BOOL_VALUE::set_from_bool(bool const& value) {
    m_value = value;
    return true;
}

void DEV_BOOL_VALUE::pdb_fields(PDB_FIELDS<DEV_BOOL_VALUE>& fields) {
    fields.seed(0x19d0c3a8);
    PDB_FIELD(m_value);
}

bool DEV_STRING_VALUE::get_string(std::string* value) const {
    return hand_out(value, m_value);
}

bool DEV_STRING_VALUE::set_from_string(std::string const& text) {
    m_value = text;
    return true;
}

void DEV_STRING_VALUE::pdb_fields(PDB_FIELDS<DEV_STRING_VALUE>& fields) {
    fields.seed(0x19d0c3a9);
    PDB_FIELD(m_value);
}
