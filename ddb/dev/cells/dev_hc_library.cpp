/*
 * Holds one library of cell records and answers questions about it. A cell id packs the record's
 * slot above the low eight bits and the library's number into them: slot 5 of library 3 is 5 * 256
 * + 3 = 1283. Queries by id first call has_cells(), which loads the records on demand; the inner
 * helpers take slots and expect the records to be there. Two indexes, by name and by LUT mask, are
 * derived from the records. The record store beneath gives null for a slot or value that is not
 * there.
 */
#include "ddb/dev/cells/dev_hc_library.h"

#include "ddb/dev/model/dev_smart_value.h"
#include "host/core/cfg_settings.h"
#include "host/core/gen_string.h"
#include "host/names/db_port_type_enums.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <vector>

namespace {

/// Which cell's ports stand in for a logic element's in the reduced port set, by its input count and its
/// LUT count.
struct PORT_SUBSTITUTE {
    int m_inputs;
    int m_luts;
    char const* m_name;
};

// clang-format off
constexpr PORT_SUBSTITUTE s_port_substitutes[] = {
    {2, 1, "CHLE_2_1_6_D2_0"},
    {3, 1, "CHLE_3_1_1B_D2_0"},
    {3, 2, "CHLE_3_2_0E_D2_0"},
    {4, 1, "CHLE_4_1_028A_D2_0"},
    {4, 2, "CHLE_4_2_08A8_D2_0"},
    {4, 3, "CHLE_4_3_003D_D2_0"},
    {4, 4, "CHLE_4_4_069B_D2_0"},
    {5, 2, "CHLE_5_2_80808000_D2_0"},
    {5, 3, "CHLE_5_3_99F0F000_D2_0"},
    {5, 4, "CHLE_5_4_00088082_D2_0"},
    {5, 5, "CHLE_5_5_08A8F535_D2_0"},
    {5, 6, "CHLE_5_6_A9AAEFEB_D2_0"},
    {6, 3, "CHLE_6_3_000000000000AAFC_D2_0"},
    {6, 4, "CHLE_6_4_000F777FFFFFFFFF_D2_0"},
    {6, 5, "CHLE_6_5_001EFF11FF1E0011_D2_0"},
    {6, 6, "CHLE_6_6_82696982967D7D96_D2_0"},
};
// clang-format on

/// The hexadecimal digits of the LUT mask of a cell of n inputs, n from 0 to 9.
constexpr int s_lutmask_digits[] = {0, 1, 1, 2, 4, 8, 16, 32, 64, 128};

/// The setting "dev_tandem_use_reduced_port_set", read once by each of the two port queries.
template <class BODY>
bool use_reduced_port_set() {
    // BODY is not used in the body; it gives each instantiation a static of its own. A change to
    // the setting after the first port query of a kind is not seen.
    static bool const USE_REDUCED_PORT_SET = cfg_is_on("dev_tandem_use_reduced_port_set", false);
    return USE_REDUCED_PORT_SET;
}

char const* record_name(DEV_HC_RECORD_ENUM rec) {
    return dstr_get_debug_string(rec);
}

/// How one value type is read from a cell and compared.
template <class T>
struct SEARCH_KIND;

template <>
struct SEARCH_KIND<bool> {
    static bool accepts(int kind) { return kind == GEN_TYPE_BOOL || kind == GEN_TYPE_NONE; }
    static bool read(DEV_SMART_VALUE const& value, bool* out) { return value.get_bool(out); }
    static bool equal(bool left, bool right) { return left == right; }
};

template <>
struct SEARCH_KIND<std::string> {
    static bool accepts(int kind) { return kind == GEN_TYPE_STRING || kind == GEN_TYPE_NONE; }
    static bool read(DEV_SMART_VALUE const& value, std::string* out) { return value.get_string(out); }
    static bool equal(std::string const& left, std::string const& right) {
        return gen_stricmp(left, right) == 0;
    }
};

template <>
struct SEARCH_KIND<int> {
    static bool accepts(int kind) {
        // Enum fields belong here too, since create_value() stores them as DEV_INT_VALUE.
        return kind == GEN_TYPE_INT || kind == 6 || kind == GEN_TYPE_ENUM || kind == 9 ||
               kind == GEN_TYPE_NONE;
    }
    static bool read(DEV_SMART_VALUE const& value, int* out) { return value.get_int(out); }
    static bool equal(int left, int right) { return left == right; }
};

template <>
struct SEARCH_KIND<unsigned long long> {
    static bool accepts(int kind) { return kind == GEN_TYPE_QWORD || kind == GEN_TYPE_NONE; }
    static bool read(DEV_SMART_VALUE const& value, unsigned long long* out) { return value.get_qword(out); }
    static bool equal(unsigned long long left, unsigned long long right) { return left == right; }
};

} // namespace

// ---- Records and the record store

DEV_HC_CELL_DESC::DEV_HC_CELL_DESC() = default;
DEV_HC_CELL_DESC::~DEV_HC_CELL_DESC() = default;

void DEV_HC_CELL_DESC::pdb_fields(PDB_FIELDS<DEV_HC_CELL_DESC>& fields) {
    fields.seed(0x4c1a7e03);
    PDB_FIELD(fields);
    PDB_FIELD(iports);
    PDB_FIELD(oports);
}

// The presence flag goes first in both directions. On reading it replaces the local value and
// decides between a fresh map and none, before the map's own data is taken; whatever the slot held
// is dropped.
PDB_SEGMENT& operator<<(DEV_HC_IPORT_MAP_SLOT& slot, PDB_SEGMENT& segment) {
    bool present = slot.m_map != nullptr;
    segment.transfer(present);
    if (segment.is_reading())
        slot.m_map = present ? std::make_unique<DEV_HC_IPORT_MAP_SLOT::MAP>() : nullptr;
    if (present)
        *slot.m_map << segment;
    return segment;
}

DEV_HC_LIB_DATA::DEV_HC_LIB_DATA() = default;
DEV_HC_LIB_DATA::~DEV_HC_LIB_DATA() = default;

void DEV_HC_LIB_DATA::pdb_fields(PDB_FIELDS<DEV_HC_LIB_DATA>& fields) {
    fields.seed(0x4c1a7e04);
    PDB_FIELD(m_data);
    PDB_FIELD(m_iport_map);
}

// Null both for a slot out of range and for one that is empty, so callers need a single test.
DEV_HC_CELL_DESC* DEV_HC_LIB_DATA::get_record(int lsid) const {
    if (lsid < 0 || static_cast<std::size_t>(lsid) >= m_data.size())
        return nullptr;
    return m_data[static_cast<std::size_t>(lsid)].get();
}

DEV_SMART_VALUE* DEV_HC_LIB_DATA::get_value(int lsid, int field_index) const {
    DEV_HC_CELL_DESC const* const record = get_record(lsid);
    if (!record || field_index < 0 || static_cast<std::size_t>(field_index) >= record->fields.size())
        return nullptr;
    return record->fields[static_cast<std::size_t>(field_index)].get();
}

// Appends for DEV_ILLEGAL_HC_ID, otherwise places the record at the given slot, replacing what is
// there. Slots skipped over become null: with three records, adding at 5 grows the store to six
// and leaves 3 and 4 empty. The library's indexes are not touched here.
int DEV_HC_LIB_DATA::add_record(std::unique_ptr<DEV_HC_CELL_DESC> record, std::string const& /*name*/,
                                int lsid) {
    DEV_CHECK_MSG(lsid >= DEV_ILLEGAL_HC_ID, "at_id >= DEV_ILLEGAL_HC_ID");
    if (lsid == DEV_ILLEGAL_HC_ID) {
        m_data.push_back(std::move(record));
        return static_cast<int>(m_data.size()) - 1;
    }
    std::size_t const slot = static_cast<std::size_t>(lsid);
    if (m_data.size() <= slot)
        m_data.resize(slot + 1);
    m_data[slot] = std::move(record);
    return lsid;
}

// Builds text that set_iport_map_from_string() can read. A single pair A, B set through that
// function shows up twice, as {{A B}{B A}}. Without a map the text is empty, with a map of no
// pairs it is {}, and both return false.
bool DEV_HC_LIB_DATA::get_iport_map_string(int, std::string* value_str) const {
    DEV_CHECK(value_str != NULL);
    value_str->clear();
    DEV_HC_IPORT_MAP const* const map = iport_map();
    if (!map)
        return false;
    *value_str = "{";
    bool any = false;
    for (std::size_t type = 0; type < map->size(); ++type) {
        int const partner = (*map)[type];
        if (partner == DEV_HC_NO_INPUT_PORT_TYPE)
            continue;
        *value_str += std::string("{") +
                      DBS_TRANSLATOR::get_debug_string_name(static_cast<DB_INPUT_PORT_TYPE>(type)) + " " +
                      DBS_TRANSLATOR::get_debug_string_name(static_cast<DB_INPUT_PORT_TYPE>(partner)) + "}";
        any = true;
    }
    *value_str += "}";
    return any;
}

// Starts from a map with no partners, then takes each piece between braces as two port type names:
// {A B} makes A lead to B and B to A. Further words in a piece are ignored. A bad piece ends the
// parse with false, leaving the pairs before it in place; text with no pair also gives false.
bool DEV_HC_LIB_DATA::set_iport_map_from_string(std::string const& text) {
    if (!m_iport_map.m_map)
        m_iport_map.m_map = std::make_unique<DEV_HC_IPORT_MAP_SLOT::MAP>();
    DEV_HC_IPORT_MAP& map = *m_iport_map.m_map;
    // DEV_HC_NO_INPUT_PORT_TYPE serves as both the size and the mark for no partner, so no valid
    // index can be mistaken for the mark.
    map.assign(DEV_HC_NO_INPUT_PORT_TYPE, DEV_HC_NO_INPUT_PORT_TYPE);
    bool applied = false;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t const begin = text.find_first_not_of("{}", at);
        if (begin == std::string::npos)
            break;
        std::size_t const end = std::min(text.find_first_of("{}", begin), text.size());
        std::string const piece = text.substr(begin, end - begin);
        at = end;
        std::vector<std::string> words;
        for (std::size_t w = piece.find_first_not_of(", "); w != std::string::npos;
             w = piece.find_first_not_of(", ", w)) {
            std::size_t const w_end = std::min(piece.find_first_of(", ", w), piece.size());
            words.push_back(piece.substr(w, w_end - w));
            w = w_end;
        }
        // Only empty pieces are skipped: a piece of blanks or commas, as between two pairs, has no first
        // word.
        for (std::size_t i = 0; i < 2; ++i)
            if (i >= words.size() || !DBS_TRANSLATOR::exists_input_port_type_by_string(words[i])) {
                dev_msg_debug("Bad port type %s", i < words.size() ? words[i].c_str() : piece.c_str());
                return false;
            }
        int const a = DBS_TRANSLATOR::get_input_port_type_by_string(words[0]);
        int const b = DBS_TRANSLATOR::get_input_port_type_by_string(words[1]);
        if (a >= DEV_HC_NO_INPUT_PORT_TYPE || b >= DEV_HC_NO_INPUT_PORT_TYPE) {
            dev_msg_debug("Bad port type %s", piece.c_str());
            return false;
        }
        map[static_cast<std::size_t>(a)] = b;
        map[static_cast<std::size_t>(b)] = a;
        applied = true;
    }
    return applied;
}

// ---- The library

DEV_HC_LIBRARY::DEV_HC_LIBRARY(DEV_HC_RECORD_ENUM rec, int library_id)
    : m_rec_enum(rec), m_id_mask(library_id) {}

DEV_HC_LIBRARY::DEV_HC_LIBRARY() : m_rec_enum(DEV_HC_RECORD_INVALID), m_id_mask(-1) {}

DEV_HC_LIBRARY::~DEV_HC_LIBRARY() {
    unload_data();
}

// Neither the records nor the two indexes are in this list; has_cells() brings the records in
// separately when they are needed.
void DEV_HC_LIBRARY::pdb_fields(PDB_FIELDS<DEV_HC_LIBRARY>& fields) {
    fields.seed(0x4c1a7e05);
    PDB_FIELD(m_rec_enum);
    PDB_FIELD(m_id_mask);
    PDB_FIELD(m_wys_type);
    PDB_FIELD(m_rec_size);
    PDB_FIELD(m_valid_fields);
    PDB_FIELD(m_version);
    PDB_FIELD(m_family);
}

// The gate to m_records: queries call this before they use it. A load that yields nothing is tried
// again on the next call, and `say` only controls the message.
bool DEV_HC_LIBRARY::has_cells(bool say) {
    if (!m_records)
        load_library_from_pdb(nullptr);
    if (!m_records && say)
        dev_msg_debug("%s library not available. No data.", record_name(m_rec_enum));
    return m_records != nullptr;
}

// Does not load, so a null result can mean that no records are in memory as well as that the
// column, slot or value is not there.
DEV_SMART_VALUE* DEV_HC_LIBRARY::value_at(int lsid, DEV_HC_FIELD_ENUM field) const {
    int const column = column_of(field);
    if (column < 0 || !m_records)
        return nullptr;
    return m_records->get_value(lsid, column);
}

bool DEV_HC_LIBRARY::get_name(int id, std::string* name) {
    DEV_CHECK_MSG(name != nullptr, "Unallocated string passed to get_name");
    if (!has_cells())
        return false;
    return get_name_internal(dev_hc_slot_of(id), name);
}

bool DEV_HC_LIBRARY::get_name_internal(int lsid, std::string* name) const {
    DEV_CHECK_MSG(name != nullptr, "Unallocated string passed to get_name");
    DEV_SMART_VALUE const* const value = value_at(lsid, DEV_HC_FIELD_STRING_NAME);
    if (!value)
        return false;
    bool const result = value->get_string(name);
    DEV_CHECK(result);
    return true;
}

int DEV_HC_LIBRARY::find_hc_id(std::string const& name) {
    has_cells(false);
    auto const found = m_id_by_name.find(name);
    return found == m_id_by_name.end() ? DEV_ILLEGAL_HC_ID : found->second;
}

DEV_SMART_VALUE* DEV_HC_LIBRARY::get_value(int id, DEV_HC_FIELD_ENUM field) {
    DEV_CHECK_MSG(field >= DEV_HC_FIELD_BEGIN && field < DEV_HC_FIELD_MAX,
                  "field_id >= DEV_HC_FIELD_BEGIN && field_id < DEV_HC_FIELD_MAX");
    DEV_CHECK(id >= 0);
    // Tested before has_cells(), so asking for a field that this library lacks does not cause a
    // load.
    if (column_of(field) < 0)
        return nullptr;
    if (!has_cells())
        return nullptr;
    return value_at(dev_hc_slot_of(id), field);
}

// Turns text into a value of the field's type. The caller owns the result; null means that the
// text does not suit the type. The initial values given below are only placeholders, as
// set_from_string() has to succeed before one is returned.
DEV_SMART_VALUE* DEV_HC_LIBRARY::create_value(DEV_HC_FIELD_ENUM field, std::string const& text) const {
    int const kind = astr_get_enum_value_type(field);
    std::unique_ptr<DEV_SMART_VALUE> value;
    switch (kind) {
    case GEN_TYPE_BOOL: value = std::make_unique<DEV_BOOL_VALUE>(false); break;
    case GEN_TYPE_INT: value = std::make_unique<DEV_INT_VALUE>(-1); break;
    case GEN_TYPE_QWORD: value = std::make_unique<DEV_QWORD_VALUE>(0); break;
    case GEN_TYPE_STRING: value = std::make_unique<DEV_STRING_VALUE>(""); break;
    case GEN_TYPE_ENUM: {
        int number = 0;
        // A known enumerator name comes first, and other text is taken as a number, so both
        // spellings of an enum field work. A negative number is refused.
        if (astr_exists_enum_data_by_string(field, text))
            number = astr_get_enum_data_by_string(field, text);
        else
            number = gen_atoi(text.c_str());
        if (number < 0)
            return nullptr;
        return new DEV_INT_VALUE(number);
    }
    default:
        DEV_FATAL(
            stl_sprintf("create_default_value: HC field enum %d is illegal or of unsupported GEN_TYPE %d",
                        static_cast<int>(field), kind));
    }
    if (!value->set_from_string(text))
        return nullptr;
    return value.release();
}

// Reports the first problem only. Column 0 is not tested for a missing value, so a library with
// fewer than two columns passes that part at once.
bool DEV_HC_LIBRARY::record_is_valid(DEV_HC_CELL_DESC const* record, std::string* reason) const {
    if (m_rec_size >= 2) {
        for (int column = 1; column < m_rec_size; ++column) {
            if (static_cast<std::size_t>(column) < record->fields.size() && record->fields[column])
                continue;
            *reason = "Incomplete record";
            for (int field = 0; field < DEV_HC_FIELD_MAX; ++field)
                if (column_of(static_cast<DEV_HC_FIELD_ENUM>(field)) == column) {
                    *reason += std::string(" - missing ") +
                               astr_get_debug_string(static_cast<DEV_HC_FIELD_ENUM>(field));
                    break;
                }
            return false;
        }
    }
    int const count_column = column_of(DEV_HC_FIELD_INT_INPUT_COUNT);
    if (count_column >= 0 && static_cast<std::size_t>(count_column) < record->fields.size() &&
        record->fields[count_column]) {
        int inputs = 0;
        DEV_CHECK_MSG(record->fields[count_column]->get_int(&inputs),
                      "Failed to get input count that is supposed to be available");
        // Checked only where the count is stored: a count of 4 beside three listed ports fails
        // with "INT_INPUT_COUNT 4 != 3 inputs listed".
        if (inputs != static_cast<int>(record->iports.size())) {
            *reason = stl_sprintf("INT_INPUT_COUNT %d != %d inputs listed", inputs,
                                  static_cast<int>(record->iports.size()));
            return false;
        }
    }
    return true;
}

// The map belongs to the whole library, so `id` is only checked for its sign. A type without a
// partner, or any type when there is no map or no data, comes back unchanged.
DB_INPUT_PORT_TYPE DEV_HC_LIBRARY::get_mapped_input_port(int id, DB_INPUT_PORT_TYPE type) {
    DEV_CHECK(id >= 0);
    DEV_CHECK_MSG(type >= 0, "port_type >= 0");
    if (!has_cells() || type >= DEV_HC_NO_INPUT_PORT_TYPE)
        return type;
    DEV_HC_IPORT_MAP const* const map = m_records->iport_map();
    if (!map || static_cast<std::size_t>(type) >= map->size())
        return type;
    int const partner = (*map)[static_cast<std::size_t>(type)];
    return partner == DEV_HC_NO_INPUT_PORT_TYPE ? type : static_cast<DB_INPUT_PORT_TYPE>(partner);
}

// One body for both port lists, chosen at compile time by BODY. The pointer leads into the record
// and is good only as long as that record stays loaded and undeleted.
template <class BODY>
MEM_VECTOR<BODY> const* DEV_HC_LIBRARY::ports(int id) {
    DEV_CHECK(id >= 0);
    bool const reduced = use_reduced_port_set<BODY>();
    if (!has_cells())
        return nullptr;
    DEV_HC_CELL_DESC* record = m_records->get_record(dev_hc_slot_of(id));
    if (reduced && m_rec_enum == DEV_HC_RECORD_LOGIC_ELEMENT)
        record = find_substitute_record_for_ports(id);
    if (!record)
        return nullptr;
    if constexpr (std::is_same_v<BODY, DEV_HC_IPORT_BODY>)
        return &record->iports;
    else
        return &record->oports;
}

MEM_VECTOR<DEV_HC_IPORT_BODY> const* DEV_HC_LIBRARY::get_iports(int id) {
    return ports<DEV_HC_IPORT_BODY>(id);
}

MEM_VECTOR<DEV_HC_OPORT_BODY> const* DEV_HC_LIBRARY::get_oports(int id) {
    return ports<DEV_HC_OPORT_BODY>(id);
}

// Maps a cell's input and LUT counts to a substitute's name, then through the name index to its
// record: 4 inputs and 2 LUTs lead to CHLE_4_2_08A8_D2_0. A pair without a row, such as 5 and 1,
// or a substitute that this library does not hold, falls back to the cell's own record, which can
// itself be null.
DEV_HC_CELL_DESC* DEV_HC_LIBRARY::find_substitute_record_for_ports(int id) {
    std::string name = "UNKNOWN";
    if (!has_cells()) {
        dev_msg_debug("TANDEM FYI: no port subst defined for cell %s. Using real port data.", name.c_str());
        return nullptr;
    }
    int const lsid = dev_hc_slot_of(id);
    DEV_SMART_VALUE const* const inputs = value_at(lsid, DEV_HC_FIELD_INT_INPUT_COUNT);
    DEV_SMART_VALUE const* const luts = value_at(lsid, DEV_HC_FIELD_INT_LUT_COUNT);
    int a = 0, b = 0;
    bool chosen = false;
    if (inputs && luts && inputs->get_int(&a) && luts->get_int(&b))
        for (PORT_SUBSTITUTE const& row : s_port_substitutes)
            if (row.m_inputs == a && row.m_luts == b) {
                name = row.m_name;
                chosen = true;
            }
    if (chosen) {
        auto const found = m_id_by_name.find(name);
        if (found != m_id_by_name.end() && found->second != DEV_ILLEGAL_HC_ID)
            if (DEV_HC_CELL_DESC* const substitute = m_records->get_record(dev_hc_slot_of(found->second)))
                return substitute;
    }
    std::string cell_name;
    if (DEV_SMART_VALUE const* const own = value_at(lsid, DEV_HC_FIELD_STRING_NAME)) {
        bool const result = own->get_string(&cell_name);
        DEV_CHECK(result);
    } else {
        cell_name = name;
    }
    dev_msg_debug("TANDEM FYI: no port subst defined for cell %s. Using real port data.", cell_name.c_str());
    return m_records->get_record(lsid);
}

// Appends to `ids` without clearing it. Ids are made from slot numbers alone, so an emptied slot
// gets one as well and counts in the result.
int DEV_HC_LIBRARY::get_all_records(DEV_HC_ID_VEC* ids) {
    DEV_CHECK(ids != NULL);
    if (!has_cells(false))
        return 0;
    int const slots = static_cast<int>(m_records->size());
    ids->reserve(ids->size() + static_cast<std::size_t>(slots));
    for (int slot = 0; slot < slots; ++slot)
        ids->push_back((slot << 8) | m_id_mask);
    return slots;
}

// Appends this library's matches, or with `refine` strikes its non-matching ids from the list.
// DEV_HC_FIELD_MAX stands for no condition. A field that is missing or of another type gives 0 and
// leaves the list as it was, before any load.
template <class T>
int DEV_HC_LIBRARY::search(DEV_HC_FIELD_ENUM field, T const& value, DEV_HC_ID_VEC* ids_matched, bool refine) {
    DEV_CHECK(ids_matched != NULL);
    DEV_CHECK_MSG(field >= DEV_HC_FIELD_BEGIN && field <= DEV_HC_FIELD_MAX,
                  "field_id >= DEV_HC_FIELD_BEGIN && field_id <= DEV_HC_FIELD_MAX");
    if (field == DEV_HC_FIELD_MAX)
        return refine ? 0 : get_all_records(ids_matched);
    int const kind = astr_get_enum_value_type(field);
    if constexpr (std::is_same_v<T, int>) {
        if (kind == GEN_TYPE_QWORD) {
            dev_msg_debug("WARNING: Detected unintended type cast of QWORD const into int for "
                          "get_matching_records. Correcting");
            // Going through long long keeps the sign: -1 becomes 64 one bits, not just 32.
            unsigned long long const widened = static_cast<unsigned long long>(static_cast<long long>(value));
            return search<unsigned long long>(field, widened, ids_matched, refine);
        }
    }
    if (column_of(field) < 0 || !SEARCH_KIND<T>::accepts(kind))
        return 0;
    if (!has_cells(false))
        return 0;

    // A missing value, an empty slot or an unreadable value is no match, not an error.
    auto const matches = [&](int lsid) {
        DEV_SMART_VALUE const* const stored = value_at(lsid, field);
        T read{};
        return stored && SEARCH_KIND<T>::read(*stored, &read) && SEARCH_KIND<T>::equal(read, value);
    };

    if (refine) {
        // One pass that keeps the ids of other libraries and the matching ones of this one, in order.
        int kept = 0;
        // The predicate runs once per id, so `kept` is exact. From six ids, two of them of another
        // library and one of the other four matching, three remain and 1 is returned.
        auto const end = std::remove_if(ids_matched->begin(), ids_matched->end(), [&](int id) {
            if (dev_hc_library_of(id) != m_id_mask)
                return false;
            if (!matches(dev_hc_slot_of(id)))
                return true;
            ++kept;
            return false;
        });
        ids_matched->erase(end, ids_matched->end());
        return kept;
    }

    if constexpr (std::is_same_v<T, unsigned long long>) {
        if (field == DEV_HC_FIELD_QWORD_LUTMASK) {
            // Empty means not built yet, or dropped by delete_cell() or unload_data(); a mask
            // query then builds the index, and later ones avoid the scan.
            if (m_ids_by_lutmask.empty())
                create_lutmask_lookup();
            auto const found = m_ids_by_lutmask.find(value);
            if (found == m_ids_by_lutmask.end())
                return 0;
            DEV_CHECK_MSG(found->second != nullptr, "matching_ids != NULL");
            ids_matched->insert(ids_matched->end(), found->second->begin(), found->second->end());
            return static_cast<int>(found->second->size());
        }
    }
    int appended = 0;
    int const slots = static_cast<int>(m_records->size());
    for (int lsid = 0; lsid < slots; ++lsid)
        if (matches(lsid)) {
            ids_matched->push_back((lsid << 8) | m_id_mask);
            ++appended;
        }
    return appended;
}

int DEV_HC_LIBRARY::get_matching_records(DEV_HC_FIELD_ENUM field, bool const& value,
                                         DEV_HC_ID_VEC* ids_matched, bool refine) {
    return search(field, value, ids_matched, refine);
}

int DEV_HC_LIBRARY::get_matching_records(DEV_HC_FIELD_ENUM field, std::string const& value,
                                         DEV_HC_ID_VEC* ids_matched, bool refine) {
    return search(field, value, ids_matched, refine);
}

int DEV_HC_LIBRARY::get_matching_records(DEV_HC_FIELD_ENUM field, int const& value,
                                         DEV_HC_ID_VEC* ids_matched, bool refine) {
    return search(field, value, ids_matched, refine);
}

int DEV_HC_LIBRARY::get_matching_records(DEV_HC_FIELD_ENUM field, unsigned long long const& value,
                                         DEV_HC_ID_VEC* ids_matched, bool refine) {
    return search(field, value, ids_matched, refine);
}

// Groups the ids by mask, since several cells may share one; slots without a readable mask are
// left out. The caller has to have the records loaded, and the mask has to be a column of this
// library.
void DEV_HC_LIBRARY::create_lutmask_lookup() {
    DEV_CHECK_MSG(column_of(DEV_HC_FIELD_QWORD_LUTMASK) >= 0,
                  "QWORD_LUTMASK field is not applicable to this library!");
    DEV_CHECK(m_records != NULL);
    int const slots = static_cast<int>(m_records->size());
    m_ids_by_lutmask.resize(static_cast<unsigned>(slots));
    for (int lsid = 0; lsid < slots; ++lsid) {
        DEV_SMART_VALUE const* const value = value_at(lsid, DEV_HC_FIELD_QWORD_LUTMASK);
        unsigned long long mask = 0;
        if (!value || !value->get_qword(&mask))
            continue;
        std::unique_ptr<LUTMASK_IDS>& ids = m_ids_by_lutmask[mask];
        if (!ids)
            ids = std::make_unique<LUTMASK_IDS>();
        DEV_CHECK_MSG(ids != nullptr, "DEV_HC_ID_VEC memory alloc failed");
        ids->push_back((lsid << 8) | m_id_mask);
    }
    unsigned const buckets = m_ids_by_lutmask.bucket_count();
    dev_msg_debug("Created Lutmask hash with %d (%d%%) used buckets for %d records.",
                  static_cast<int>(m_ids_by_lutmask.size()),
                  buckets ? slots * 100 / static_cast<int>(buckets) : 0, slots);
    // With no entries the statistics would divide by zero.
    if (!m_ids_by_lutmask.empty())
        log_lutmask_chains();
}

void DEV_HC_LIBRARY::log_lutmask_chains() const {
    unsigned const buckets = m_ids_by_lutmask.bucket_count();
    std::vector<int> chain_lengths(buckets, 0);
    // Hashes each mask anew to count the entries per bucket, which is right only while the table
    // places entries by hash modulo bucket count.
    for (auto const& [mask, ids] : m_ids_by_lutmask)
        ++chain_lengths[LUTMASK_OPS::hash(mask) % buckets];
    int longest = 0;
    int used = 0;
    double lookup_cost = 0;
    for (int const length : chain_lengths) {
        if (length == 0)
            continue;
        longest = std::max(longest, length);
        ++used;
        // Finding each entry of a chain of n once takes 1 + 2 + ... + n steps. Chains of 1 and 3
        // cost 1 + 6 = 7, so their four entries average 1.75.
        lookup_cost += length * (length + 1) / 2.0;
    }
    double const entries = m_ids_by_lutmask.size();
    dev_msg_debug("hash m_ids_by_lutmask: max_length %d (avg %.2f), used_buckets %d (%.2f%%), "
                  "avg_lookup_cost %.2f",
                  longest, entries / used, used, used * 100.0 / buckets, lookup_cost / entries);
}

// Pads the name with zeros on the left to the digits of a full mask, four bits each: with 5
// inputs, 32 bits make 8 digits and "8ABC" becomes "00008ABC". Longer names stay as they are, and
// so does a name whose input count is missing or outside 0 to 9, the range of the table.
void DEV_HC_LIBRARY::pad_lutmask_name(int lsid, std::string* rec_name) const {
    DEV_CHECK(m_records != NULL);
    DEV_CHECK(rec_name != NULL);
    DEV_SMART_VALUE const* const inputs = value_at(lsid, DEV_HC_FIELD_INT_INPUT_COUNT);
    int n = 0;
    if (!inputs || !inputs->get_int(&n) || n < 0 || n > 9)
        return;
    std::size_t const digits = static_cast<std::size_t>(s_lutmask_digits[n]);
    if (digits > rec_name->size())
        rec_name->insert(0, digits - rec_name->size(), '0');
}

// Empties the slot without closing the gap, so the ids of the other cells keep their meaning.
// Nothing is loaded for this; without records in memory the call does nothing.
void DEV_HC_LIBRARY::delete_cell(int id) {
    if (!m_records)
        return;
    int const lsid = dev_hc_slot_of(id);
    if (!m_records->get_record(lsid))
        return;
    m_records->m_data[static_cast<std::size_t>(lsid)].reset();
    // The index may still list the deleted id; clearing it makes the next mask query build it
    // again.
    m_ids_by_lutmask.clear();
}

// The indexes hold ids into the records, so the three go together. The next has_cells() tries to
// load again.
void DEV_HC_LIBRARY::unload_data() {
    m_records.reset();
    m_ids_by_lutmask.clear();
    m_id_by_name.clear();
}

// Expects m_records to be set. Slots without a name are skipped, and for a repeated name the later
// slot wins: in slots 4 and 9 of library 3, the id kept is 9 * 256 + 3 = 2307.
void DEV_HC_LIBRARY::rebuild_name_index() {
    m_id_by_name.clear();
    int const slots = static_cast<int>(m_records->size());
    m_id_by_name.resize(static_cast<unsigned>(slots));
    for (int lsid = 0; lsid < slots; ++lsid) {
        std::string name;
        if (get_name_internal(lsid, &name))
            m_id_by_name[name] = (lsid << 8) | m_id_mask;
    }
}
