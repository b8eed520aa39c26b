/*
 * Finds hard cells, their field values and their ports in a set of libraries, one slot per
 * library, and finds port names and port types by cell name in separate tables. A cell id carries
 * both a library number and a slot in that library; queries by id split it, pick the library and
 * let library_with_cells load the records when they are first needed, even from const methods.
 * Searches by field value run through one template that asks either a single library or all of
 * them, and the equivalence query is built on those searches. A handle class owns the body that
 * holds all this.
 */
#include "ddb/dev/cells/dev_hc_info.h"

#include "ddb/dev/model/dev_smart_value.h"
#include "h/pdb_stl_sys.h"

namespace {

char const* record_name(int rec) {
    return dstr_get_debug_string(static_cast<DEV_HC_RECORD_ENUM>(rec));
}

/// The port flags of each port type, by flag.
struct PORT_TYPE_FLAGS {
    DEV_HC_HARDCELL_PORT_TYPE_ENUM m_type;
    // Indexed directly by DEV_HC_PORT_BOOL_DATA_ENUM, so the columns of the table below must stay
    // in the order of its values 0 to 2.
    bool m_flags[3];
};

// clang-format off
constexpr PORT_TYPE_FLAGS s_port_type_flags[] = {
    // type                                           through switch  always connected  routable
    {DEV_HC_HARDCELL_PORT_TYPE_SW,                   {true,           false,            true}},
    {DEV_HC_HARDCELL_PORT_TYPE_SWN,                  {false,          false,            false}},
    {DEV_HC_HARDCELL_PORT_TYPE_SWN_ALWAYS_CONNECTED, {true,           true,             false}},
    {DEV_HC_HARDCELL_PORT_TYPE_SWN_SWONLY,           {true,           false,            true}},
};
// clang-format on

} // namespace

// Gives the key form of the port type tables: cell "abc" and port "in1" make "abc,in1". Code that
// fills those tables has to use the same form. Earlier contents of the key are replaced.
void dev_hc_info_make_port_type_key(std::string const& cname, std::string const& port, std::string* key) {
    key->assign(cname).append(",").append(port);
}

// Handles both directions: a presence flag goes first, then the names if there are any, so that an
// empty slot survives storing and reading.
PDB_SEGMENT& operator<<(DEV_HC_PORT_NAMES_SLOT& slot, PDB_SEGMENT& segment) {
    bool present = slot.m_names != nullptr;
    // When reading, this replaces the flag computed above with the stored one, so `present` may be
    // relied on only after this call.
    segment.transfer(present);
    // A reader needs a new list to fill, or must drop an old one when none was stored. A writer's
    // slot is left alone.
    if (segment.is_reading())
        slot.m_names = present ? std::make_unique<DEV_HC_PORT_NAMES_SLOT::NAMES>() : nullptr;
    if (present)
        *slot.m_names << segment;
    return segment;
}

// Record types start mapped to -1, meaning no library, so a lookup in a fresh body finds nothing
// instead of landing on slot 0.
DEV_HC_INFO_BODY::DEV_HC_INFO_BODY()
    : m_libs(LIBRARY_SLOTS), m_rec_type_to_lib_id(DEV_HC_RECORD_END + 1, -1) {}

DEV_HC_INFO_BODY::~DEV_HC_INFO_BODY() {
    for (auto& library : m_libs)
        library.reset();
    clear_cname_data();
}

void DEV_HC_INFO_BODY::pdb_fields(PDB_FIELDS<DEV_HC_INFO_BODY>& fields) {
    fields.seed(0x4c1a7e06);
    PDB_FIELD(m_libs);
    PDB_FIELD(m_hc_in_ports);
    PDB_FIELD(m_hc_in_ports_hardwired);
    PDB_FIELD(m_hc_out_ports);
    PDB_FIELD(m_hc_out_ports_hardwired);
    PDB_FIELD(m_cnames);
    PDB_FIELD(m_hc_in_port_types);
    PDB_FIELD(m_hc_out_port_types);
    PDB_FIELD(m_version);
    PDB_FIELD(m_family);
    PDB_FIELD(m_pnr_version);
    // Its entries are indexes into m_libs, so the two have to be stored and read as a pair.
    PDB_FIELD(m_rec_type_to_lib_id);
}

// Goes from record type to slot number, then from slot to library. An out-of-range type, a type
// mapped to -1 and an empty slot all give null.
DEV_HC_LIBRARY* DEV_HC_INFO_BODY::get_library_of_type(DEV_HC_RECORD_ENUM rec) const {
    if (rec < DEV_HC_RECORD_BEGIN || rec >= DEV_HC_RECORD_END)
        return nullptr;
    int const library_id = m_rec_type_to_lib_id[static_cast<std::size_t>(rec)];
    return library_id < 0 ? nullptr : m_libs[static_cast<std::size_t>(library_id)].get();
}

// Gives the library of a cell id with its records in memory, loading them on first use. Callers
// get null both for an id without a library and for a library whose records did not load.
DEV_HC_LIBRARY* DEV_HC_INFO_BODY::library_with_cells(int id) const {
    DEV_HC_LIBRARY* const library = get_library(dev_hc_library_of(id));
    if (!library)
        return nullptr;
    if (!library->m_records)
        library->load_library_from_pdb(nullptr);
    // The load's outcome is judged by the records pointer, so it is tested a second time.
    if (!library->m_records) {
        dev_msg_debug("%s library not available. No data.", record_name(library->m_rec_enum));
        return nullptr;
    }
    return library;
}

// Read from the library object itself, so asking for the type does not load any records.
DEV_HC_RECORD_ENUM DEV_HC_INFO_BODY::get_cell_record_type(int id) const {
    DEV_HC_LIBRARY const* const library = get_library(dev_hc_library_of(id));
    return library ? library->m_rec_enum : DEV_HC_RECORD_INVALID;
}

CDB_WYSIWYG_TYPE DEV_HC_INFO_BODY::get_cell_wys_type(int id) const {
    DEV_HC_LIBRARY const* const library = get_library(dev_hc_library_of(id));
    return library ? library->m_wys_type : CDB_MAXIMUM_WYSIWYG_TYPE_ENUM;
}

// Only the library is checked; the slot number is returned without a test that a record exists
// there.
int DEV_HC_INFO_BODY::get_library_specific_id(int id) const {
    return get_library(dev_hc_library_of(id)) ? dev_hc_slot_of(id) : -1;
}

bool DEV_HC_INFO_BODY::get_cell_name(int id, std::string* name) const {
    DEV_CHECK_MSG(name != nullptr, "Caller passed unallocated cell_name");
    if (!get_library(dev_hc_library_of(id)))
        return false;
    DEV_HC_LIBRARY* const library = library_with_cells(id);
    if (!library)
        return false;
    DEV_SMART_VALUE const* const value =
        library->m_records->get_value(dev_hc_slot_of(id), library->column_of(DEV_HC_FIELD_STRING_NAME));
    if (!value)
        return false;
    // A stored name that cannot be read as a string is fatal, whereas an absent one has already
    // returned false.
    bool const result = value->get_string(name);
    DEV_CHECK(result);
    return true;
}

// Shared by the get_record_value overloads. It returns false when the library, the column, the
// records or the value is missing; otherwise T selects the getter and that getter's result is
// passed on.
template <class T>
bool DEV_HC_INFO_BODY::record_value(int id, DEV_HC_FIELD_ENUM field, T* value) const {
    DEV_CHECK_MSG(value != nullptr, "Caller passed unallocated value to get_record_value");
    DEV_HC_LIBRARY const* const library = get_library(dev_hc_library_of(id));
    if (!library)
        return false;
    // DEV_HC_FIELD_MAX is refused here, although search accepts it.
    DEV_CHECK_MSG(field >= DEV_HC_FIELD_BEGIN && field < DEV_HC_FIELD_MAX,
                  "field_id >= DEV_HC_FIELD_BEGIN && field_id < DEV_HC_FIELD_MAX");
    DEV_CHECK(id >= 0);
    int const column = library->column_of(field);
    // The column is tested first, so asking for a field this library lacks does not load its
    // records.
    if (column < 0 || !library_with_cells(id))
        return false;
    // This is the same library object that library_with_cells has just made ready, so m_records is
    // set by now.
    DEV_SMART_VALUE const* const stored = library->m_records->get_value(dev_hc_slot_of(id), column);
    if (!stored)
        return false;
    // bool is the case left over at the end, so another value type needs a branch of its own.
    if constexpr (std::is_same_v<T, unsigned long long>)
        return stored->get_qword(value);
    else if constexpr (std::is_same_v<T, std::string>)
        return stored->get_string(value);
    else if constexpr (std::is_same_v<T, int>)
        return stored->get_int(value);
    else
        return stored->get_bool(value);
}

bool DEV_HC_INFO_BODY::get_record_value(int id, DEV_HC_FIELD_ENUM field, unsigned long long* value) const {
    return record_value(id, field, value);
}

bool DEV_HC_INFO_BODY::get_record_value(int id, DEV_HC_FIELD_ENUM field, std::string* value) const {
    return record_value(id, field, value);
}

bool DEV_HC_INFO_BODY::get_record_value(int id, DEV_HC_FIELD_ENUM field, int* value) const {
    return record_value(id, field, value);
}

bool DEV_HC_INFO_BODY::get_record_value(int id, DEV_HC_FIELD_ENUM field, bool* value) const {
    return record_value(id, field, value);
}

// A lut count of 4 with a span of 2 gives 8. A cell that lacks either field counts as 0.
int DEV_HC_INFO_BODY::get_building_block_count(int id) const {
    int luts = 0, span = 0;
    if (!get_record_value(id, DEV_HC_FIELD_INT_LUT_COUNT, &luts) ||
        !get_record_value(id, DEV_HC_FIELD_INT_LUT_SPAN, &span))
        return 0;
    return luts * span;
}

// Without a library or its records the given port type comes back unchanged, so an unchanged
// result does not prove that a mapping was consulted.
DB_INPUT_PORT_TYPE DEV_HC_INFO_BODY::get_mapped_input_port(int id, DB_INPUT_PORT_TYPE type) const {
    DEV_HC_LIBRARY* const library = get_library(dev_hc_library_of(id));
    if (!library)
        return type;
    DEV_CHECK(id >= 0);
    DEV_CHECK_MSG(type >= 0, "port_type >= 0");
    if (!library_with_cells(id))
        return type;
    return library->get_mapped_input_port(id, type);
}

// Each port is delivered as a new handle around a new copy of the library's body. The caller
// receives raw pointers and has to delete them.
template <class HANDLE, class BODY>
bool DEV_HC_INFO_BODY::copy_ports(int id, std::vector<HANDLE*>* ports, char const* null_message,
                                  char const* empty_message) const {
    DEV_CHECK_MSG(ports != nullptr, null_message);
    // The ports are appended without clearing, so the vector must start empty. A false return
    // leaves it empty.
    DEV_CHECK_MSG(ports->empty(), empty_message);
    DEV_HC_LIBRARY* const library = get_library(dev_hc_library_of(id));
    if (!library)
        return false;
    DEV_CHECK(id >= 0);
    if (!library_with_cells(id))
        return false;
    MEM_VECTOR<BODY> const* bodies = nullptr;
    // The port getters take the whole cell id, unlike get_value, which takes the slot.
    if constexpr (std::is_same_v<BODY, DEV_HC_IPORT_BODY>)
        bodies = library->get_iports(id);
    else
        bodies = library->get_oports(id);
    // A cell without ports gives false, just like a missing library, so false alone does not say
    // which it was.
    if (!bodies || bodies->empty())
        return false;
    for (BODY const& body : *bodies)
        ports->push_back(new HANDLE(new BODY(body)));
    return true;
}

bool DEV_HC_INFO_BODY::get_input_ports(int id, std::vector<DEV_HC_IPORT*>* ports) const {
    return copy_ports<DEV_HC_IPORT, DEV_HC_IPORT_BODY>(
        id, ports, "Caller passed unallocated port vector to get_input_ports",
        "Vector passed to get_input_ports must be EMPTY");
}

bool DEV_HC_INFO_BODY::get_output_ports(int id, std::vector<DEV_HC_OPORT*>* ports) const {
    return copy_ports<DEV_HC_OPORT, DEV_HC_OPORT_BODY>(
        id, ports, "Caller passed unallocated port vector to get_output_ports",
        "Vector passed to get_output_ports must be EMPTY");
}

// What counts as equivalent depends on the record type: mask and input count for logic elements,
// the primitive for memory primitives, width and depth for RAM and ROM blocks, and the function
// for the rest.
bool DEV_HC_INFO_BODY::get_logically_equivalent_cell_ids(int id, std::vector<int>* equivalent_ids) const {
    DEV_CHECK_MSG(equivalent_ids != nullptr,
                  "Unallocated equivalent_ids passed to get_logically_equivalent_cell_ids");
    DEV_HC_RECORD_ENUM const rec = get_cell_record_type(id);
    // Releases the caller's old contents together with their storage. It also keeps the first
    // search below from finding a filled list and logging its warning.
    std::vector<int>().swap(*equivalent_ids);
    switch (rec) {
    case DEV_HC_RECORD_LOGIC_ELEMENT: {
        unsigned long long mask = 0;
        int inputs = 0;
        if (get_record_value(id, DEV_HC_FIELD_QWORD_LUTMASK, &mask) &&
            get_record_value(id, DEV_HC_FIELD_INT_INPUT_COUNT, &inputs)) {
            // The first search starts the list; the second passes refine, so it works on that list
            // instead of emptying it. The order matters, since a later search without refine would
            // discard the earlier result.
            get_matching_records(rec, DEV_HC_FIELD_QWORD_LUTMASK, mask, equivalent_ids, false);
            get_matching_records(rec, DEV_HC_FIELD_INT_INPUT_COUNT, inputs, equivalent_ids, true);
        }
        break;
    }
    case DEV_HC_RECORD_MEMORY_PRIMITIVE: {
        std::string primitive;
        if (get_record_value(id, DEV_HC_FIELD_STRING_PRIMITIVE, &primitive))
            get_matching_records(rec, DEV_HC_FIELD_STRING_PRIMITIVE, primitive, equivalent_ids, false);
        break;
    }
    case DEV_HC_RECORD_RAM_BLOCK:
    case DEV_HC_RECORD_ROM_BLOCK: {
        int width = 0, depth = 0;
        // Both values must be present before any search runs; otherwise the list stays empty and
        // the method returns false.
        if (get_record_value(id, DEV_HC_FIELD_INT_RAM_WIDTH, &width) &&
            get_record_value(id, DEV_HC_FIELD_INT_RAM_DEPTH, &depth)) {
            get_matching_records(rec, DEV_HC_FIELD_INT_RAM_WIDTH, width, equivalent_ids, false);
            get_matching_records(rec, DEV_HC_FIELD_INT_RAM_DEPTH, depth, equivalent_ids, true);
        }
        break;
    }
    default: {
        std::string function;
        // A cell without a function value falls back to a search with DEV_HC_FIELD_MAX, the end
        // marker of the fields, which search passes on to the library.
        if (get_record_value(id, DEV_HC_FIELD_STRING_FUNCTION, &function))
            get_matching_records(rec, DEV_HC_FIELD_STRING_FUNCTION, function, equivalent_ids, false);
        else
            get_matching_records(rec, DEV_HC_FIELD_MAX, 0, equivalent_ids, false);
        break;
    }
    }
    return !equivalent_ids->empty();
}

// Tries the libraries in slot order and returns the first match, so a name held by two libraries
// resolves to the lower slot.
int DEV_HC_INFO_BODY::get_hc_id(char const* name) const {
    // The name must not be null, because building the view measures its length.
    std::string_view const wanted = name;
    for (auto const& library : m_libs) {
        if (!library)
            continue;
        // An unknown name therefore loads each library that has no records yet, which makes a
        // failed lookup the costly case.
        if (!library->m_records)
            library->load_library_from_pdb(nullptr);
        auto const found = library->m_id_by_name.find(wanted);
        // A name mapped to DEV_ILLEGAL_HC_ID counts as not found, and the search moves on to the
        // next library.
        if (found != library->m_id_by_name.end() && found->second != DEV_ILLEGAL_HC_ID)
            return found->second;
    }
    return DEV_ILLEGAL_HC_ID;
}

int DEV_HC_INFO_BODY::get_universal_id(int library_specific_id, DEV_HC_RECORD_ENUM rec) const {
    DEV_CHECK_MSG(rec >= DEV_HC_RECORD_BEGIN && rec < DEV_HC_RECORD_END,
                  "rec_type >= DEV_HC_RECORD_BEGIN && rec_type < DEV_HC_RECORD_END");
    int const library_id = m_rec_type_to_lib_id[static_cast<std::size_t>(rec)];
    if (library_id < 0 || !m_libs[static_cast<std::size_t>(library_id)])
        return DEV_ILLEGAL_HC_ID;
    // The library number fills the low 8 bits and the slot sits above it: slot 5 in library 3
    // gives 5 * 256 + 3 = 1283. Library numbers must stay below 256, or they would run into the
    // slot. The slot itself is not checked.
    return (library_specific_id << 8) | library_id;
}

// The pointer refers to the body's own string, so it is good only while the body lives and the
// version is unchanged.
char const* DEV_HC_INFO_BODY::get_pnr_version() const {
    DEV_CHECK_MSG(!m_pnr_version.empty(), "Missing PNR version!");
    return m_pnr_version.c_str();
}

std::string DEV_HC_INFO_BODY::get_version(DEV_HC_RECORD_ENUM rec) const {
    // get_library_of_type would accept a bad type quietly; this check makes it fatal, so an empty
    // string means a type without a library or a library with an empty version.
    DEV_CHECK_MSG(rec >= DEV_HC_RECORD_BEGIN && rec < DEV_HC_RECORD_END,
                  "rec_type >= DEV_HC_RECORD_BEGIN && rec_type < DEV_HC_RECORD_END");
    DEV_HC_LIBRARY const* const library = get_library_of_type(rec);
    return library ? library->m_version : std::string();
}

// Null stands both for a cell name not in the table and for an entry that holds no names. The list
// remains the table's property, so clear_cname_data invalidates the pointer.
DEV_HC_PORT_NAMES const* DEV_HC_INFO_BODY::get_input_ports(std::string const& cname, bool hardwired) const {
    DEV_HC_PORT_LIST_TABLE const& table = hardwired ? m_hc_in_ports_hardwired : m_hc_in_ports;
    auto const found = table.find(cname);
    return found == table.end() ? nullptr : found->second.m_names.get();
}

DEV_HC_PORT_NAMES const* DEV_HC_INFO_BODY::get_output_ports(std::string const& cname, bool hardwired) const {
    DEV_HC_PORT_LIST_TABLE const& table = hardwired ? m_hc_out_ports_hardwired : m_hc_out_ports;
    auto const found = table.find(cname);
    return found == table.end() ? nullptr : found->second.m_names.get();
}

// A pair without an entry gives the invalid type, which the callers below turn into a false return
// before asking for flags.
DEV_HC_HARDCELL_PORT_TYPE_ENUM DEV_HC_INFO_BODY::get_port_type_from_hash(DEV_HC_PORT_TYPE_TABLE const* ptypes,
                                                                         std::string const& cname,
                                                                         std::string const& port) {
    DEV_CHECK(ptypes != NULL);
    std::string key;
    dev_hc_info_make_port_type_key(cname, port, &key);
    auto const found = ptypes->find(key);
    return found == ptypes->end() ? DEV_HC_HARDCELL_PORT_TYPE_INVALID : found->second;
}

bool DEV_HC_INFO_BODY::get_bool_data_from_port_type(DEV_HC_HARDCELL_PORT_TYPE_ENUM ptype,
                                                    DEV_HC_PORT_BOOL_DATA_ENUM key) {
    DEV_CHECK(ptype != DEV_HC_HARDCELL_PORT_TYPE_INVALID);
    DEV_CHECK(key != DEV_HC_PORT_BOOL_DATA_INVALID);
    DEV_CHECK_MSG(key >= 0 && key <= 2, "Encountered unexpected port bool data.");
    // The type picks the row and the key picks the column: with key 1, the always connected type
    // gives true and the plain SW type gives false.
    for (PORT_TYPE_FLAGS const& row : s_port_type_flags)
        if (row.m_type == ptype)
            return row.m_flags[key];
    // Reached when a type has no row, so a new port type must be added to s_port_type_flags before
    // its flags are asked for.
    DEV_FATAL("Encountered unexpected port type.");
}

// The value is written only on success; when the port is unknown it keeps what the caller put
// there.
bool DEV_HC_INFO_BODY::get_input_port_bool_data(std::string const& cname, std::string const& port,
                                                DEV_HC_PORT_BOOL_DATA_ENUM key, bool* value) const {
    DEV_HC_HARDCELL_PORT_TYPE_ENUM const type = get_port_type_from_hash(&m_hc_in_port_types, cname, port);
    if (type == DEV_HC_HARDCELL_PORT_TYPE_INVALID)
        return false;
    *value = get_bool_data_from_port_type(type, key);
    return true;
}

bool DEV_HC_INFO_BODY::get_output_port_bool_data(std::string const& cname, std::string const& port,
                                                 DEV_HC_PORT_BOOL_DATA_ENUM key, bool* value) const {
    DEV_HC_HARDCELL_PORT_TYPE_ENUM const type = get_port_type_from_hash(&m_hc_out_port_types, cname, port);
    if (type == DEV_HC_HARDCELL_PORT_TYPE_INVALID)
        return false;
    *value = get_bool_data_from_port_type(type, key);
    return true;
}

// Common body of the get_matching_records overloads. DEV_HC_RECORD_MAX as the record type means
// all libraries; another type means just its own. The result is the number reported by the
// libraries asked.
template <class T>
int DEV_HC_INFO_BODY::search(DEV_HC_RECORD_ENUM rec, DEV_HC_FIELD_ENUM field, T const& value,
                             std::vector<int>* ids_matched, bool refine) const {
    DEV_CHECK_MSG(ids_matched != nullptr, "Caller passed unallocated ids_matched parameter");
    DEV_CHECK_MSG(rec >= DEV_HC_RECORD_BEGIN && rec <= DEV_HC_RECORD_MAX,
                  "rec_type >= DEV_HC_RECORD_BEGIN && rec_type <= DEV_HC_RECORD_MAX");
    // The upper bound is included here, since the equivalence query passes DEV_HC_FIELD_MAX on
    // purpose.
    DEV_CHECK_MSG(field >= DEV_HC_FIELD_BEGIN && field <= DEV_HC_FIELD_MAX,
                  "field_id >= DEV_HC_FIELD_BEGIN && field_id <= DEV_HC_FIELD_MAX");
    // A fresh search must not mix with old ids, while a refining one needs them, so only the fresh
    // one clears the list.
    if (!refine && !ids_matched->empty()) {
        dev_msg_debug(
            "WARNING: Caller passed non-empty ids_matched parameter to get_matching_records. Emptying it!");
        ids_matched->clear();
    }
    if (rec != DEV_HC_RECORD_MAX) {
        DEV_HC_LIBRARY* const library = get_library_of_type(rec);
        // With refine set, this return leaves the caller's ids in place even though the count is
        // 0.
        if (!library) {
            dev_msg_debug("%s is not a valid library type for this device family", record_name(rec));
            return 0;
        }
        return library->get_matching_records(field, value, ids_matched, refine);
    }
    // The same list goes to each library in turn and their counts are added: 2 from one and 3 from
    // another return 5.
    int total = 0;
    for (auto const& library : m_libs)
        if (library)
            total += library->get_matching_records(field, value, ids_matched, refine);
    return total;
}

// The overloads differ only in the value type they fix for the template. The argument's type
// selects one, so a plain 0 is searched for as an int.
int DEV_HC_INFO_BODY::get_matching_records(DEV_HC_RECORD_ENUM rec, DEV_HC_FIELD_ENUM field, bool const& value,
                                           std::vector<int>* ids_matched, bool refine) const {
    return search(rec, field, value, ids_matched, refine);
}

int DEV_HC_INFO_BODY::get_matching_records(DEV_HC_RECORD_ENUM rec, DEV_HC_FIELD_ENUM field,
                                           std::string const& value, std::vector<int>* ids_matched,
                                           bool refine) const {
    return search(rec, field, value, ids_matched, refine);
}

int DEV_HC_INFO_BODY::get_matching_records(DEV_HC_RECORD_ENUM rec, DEV_HC_FIELD_ENUM field, int const& value,
                                           std::vector<int>* ids_matched, bool refine) const {
    return search(rec, field, value, ids_matched, refine);
}

int DEV_HC_INFO_BODY::get_matching_records(DEV_HC_RECORD_ENUM rec, DEV_HC_FIELD_ENUM field,
                                           unsigned long long const& value, std::vector<int>* ids_matched,
                                           bool refine) const {
    return search(rec, field, value, ids_matched, refine);
}

// DEV_HC_RECORD_MAX unloads all libraries, and a type without a library is passed over quietly.
// The library objects themselves stay in their slots.
void DEV_HC_INFO_BODY::unload_library_data(DEV_HC_RECORD_ENUM rec) {
    DEV_CHECK_MSG(rec >= DEV_HC_RECORD_BEGIN && rec <= DEV_HC_RECORD_MAX,
                  "A call to unload_library_data with rec_type out of bounds");
    if (rec == DEV_HC_RECORD_MAX) {
        for (auto& library : m_libs)
            if (library)
                library->unload_data();
        return;
    }
    if (DEV_HC_LIBRARY* const library = get_library_of_type(rec))
        library->unload_data();
}

void DEV_HC_INFO_BODY::unload_cell_data_except(std::vector<int> const&) {}

// Empties only what is keyed by cell name; the libraries and queries by id are not touched. Port
// name lists handed out earlier are destroyed with the tables.
void DEV_HC_INFO_BODY::clear_cname_data() {
    for (DEV_HC_PORT_LIST_TABLE* table :
         {&m_hc_in_ports, &m_hc_in_ports_hardwired, &m_hc_out_ports, &m_hc_out_ports_hardwired})
        table->clear();
    m_hc_in_port_types.clear();
    m_hc_out_port_types.clear();
    // Swapping with a temporary also gives back the vector's storage, which clear() would keep.
    MEM_VECTOR<std::string>().swap(m_cnames);
}

// Takes ownership of the body, which the destructor deletes, so a body must not be given to two
// handles.
DEV_HC_INFO::DEV_HC_INFO(DEV_HC_INFO_BODY* body) : m_body(body) {
    DEV_CHECK(body != NULL);
}

DEV_HC_INFO::~DEV_HC_INFO() {
    DEV_CHECK(this->m_body != NULL);
    // The member is set to null before the delete runs, so the handle no longer points at the body
    // while it is being destroyed.
    delete std::exchange(m_body, nullptr);
}
