// The text forms of a hard-cell library: its record body in the registry file, and its type block of a
// library file:
//
//     type LOGIC_ELEMENT
//     STRING_VERSION = 2.1
//     INT_WYSIWYG_TYPE_ENUM = LOGIC_ATOM
//     module CHLE_4_1_028A_D2_0
//         INT_ID = 512
//         STRING_NAME = CHLE_4_1_028A_D2_0
//         input dataa
//             ...
//         end_input
//     end_module
//     end_type
//
// Values keep their trailing blanks, and a line whose first non-blank character is '#', '|' or '/' is a
// comment.

#include "ddb/dev/cells/dev_hc_library.h"
#include "ddb/dev/cells/dev_hc_line.h"
#include "ddb/dev/files/dev_archive.h"
#include "ddb/dev/files/dev_line_source.h"
#include "ddb/dev/files/dev_regexp.h"
#include "ddb/dev/files/dev_tokenizer.h"
#include "ddb/dev/model/dev_smart_value.h"
#include "host/core/cfg_settings.h"
#include "host/core/gen_string.h"
#include "host/names/db_port_type_enums.h"

#include <set>

namespace {

/// The line classes of record bodies and type blocks, compiled once.
/// The one line class that is no simple word: an include line, refused inside a library block.
struct LIBRARY_PATTERNS {
    // The quoted path must not be empty, and only blanks may stand before the word or after the
    // closing quote.
    DEV_REGEXP include{"^\\s*include\\s+\"(.+)\"\\s*$", true};

    bool skipped(std::string const& line) { return dev_hc_line::blank(line) || dev_hc_line::comment(line); }
};

// The static local is built on the first call and shared by the later ones, so the expression is
// compiled once per process.
LIBRARY_PATTERNS& patterns() {
    static LIBRARY_PATTERNS compiled;
    return compiled;
}

/// The atom type named by a value, checked as both text forms require.
CDB_WYSIWYG_TYPE atom_type_of(DEV_LINE_SOURCE& input, std::string const& value) {
    // Existence is tested first so that an unknown name is reported through the input. The check
    // further down then refuses a name that maps to the maximum value, which stands for no atom
    // type.
    if (!DBS_TRANSLATOR::exists_wysiwyg_type_by_string(value))
        input.error("Error: Invalid atom type string " + value);
    CDB_WYSIWYG_TYPE const m_wys_type = DBS_TRANSLATOR::get_wysiwyg_type_by_string(value);
    DEV_CHECK(m_wys_type != CDB_MAXIMUM_WYSIWYG_TYPE_ENUM);
    return m_wys_type;
}

/// The state of reading one type block.
struct TYPE_BLOCK {
    // The cell being built between its "module" and "end_module" lines. It is then moved to the
    // store or to `pending`, which leaves this null.
    std::unique_ptr<DEV_HC_CELL_DESC> record;
    // The name on the open module's line. The validity check puts it in its message, so the loop
    // over `pending` sets it again for each cell.
    std::string name;
    // By column, whether the open module has assigned the field, which is how a second assignment
    // is caught.
    MEM_VECTOR<bool> given;
    // Names of the modules closed so far in this block. The comparison is by exact case, unlike
    // the library's name index.
    std::set<std::string> names_seen;
    // New cells that came without an id. They wait for the end of the block so that cells with
    // explicit ids take their slots first.
    MEM_VECTOR<std::unique_ptr<DEV_HC_CELL_DESC>> pending;
    bool inside = false;
    bool done = false;
};

} // namespace

void DEV_HC_LIBRARY::read_library_info(DEV_LINE_SOURCE& input) {
    LIBRARY_PATTERNS& p = patterns();
    // Only elements added by the resize get -1. Columns from an earlier read stay until a field
    // list replaces them.
    m_valid_fields.resize(DEV_HC_FIELD_MAX, -1);
    bool version_given = false;
    while (input.next()) {
        std::string const& line = input.text();
        if (dev_hc_line::bare(line, "end_record")) {
            // The flag is local, so the version must stand in this very body; one that the library
            // already holds does not count.
            if (!version_given)
                input.error("Error: Required STRING_VERSION is missing.");
            return;
        }
        std::string key, value;
        if (dev_hc_line::key(line, key, value)) {
            if (key == "STRING_VERSION") {
                if (value.empty())
                    input.error("Error: Invalid (empty) STRING_VERSION " + value);
                m_version = value;
                version_given = true;
            } else if (key == "INT_WYSIWYG_TYPE_ENUM") {
                m_wys_type = atom_type_of(input, value);
            } else if (key == "INT_VEC_VALID_FIELDS") {
                // A later list replaces an earlier one entirely.
                std::fill(m_valid_fields.begin(), m_valid_fields.end(), -1);
                DEV_TOKENIZER tokens;
                // Braces, commas and blanks only separate the names, and a name's position is its
                // column. "{ INT_ID STRING_NAME }" gives INT_ID column 0, STRING_NAME column 1 and
                // a record size of 2.
                tokens.init(value, "{}, ", false, false);
                int column = 0;
                for (std::string name; tokens.get_token(name); ++column) {
                    // The field becomes an index into m_valid_fields below, so an unknown name has
                    // to stop at the error first.
                    DEV_HC_FIELD_ENUM const field = astr_get_dev_hc_field_enum_by_string(name);
                    if (field == DEV_HC_FIELD_INVALID)
                        input.error("Error: Illegal data field: " + name);
                    if (column == 0 && field != DEV_HC_FIELD_INT_ID)
                        input.error("Did not get INT_ID at index zero. It MUST be the zeroeth.");
                    // A field named again would leave its first column without a field, which no written
                    // list can say.
                    if (m_valid_fields[field] != -1)
                        input.error("Error: Data field listed twice: " + name);
                    m_valid_fields[field] = column;
                }
                // The counter is still 0 only if the list held no name at all. Otherwise it has
                // become the number of columns.
                if (column == 0)
                    input.error(stl_sprintf("Error: No data fields found for record %s",
                                            dstr_get_debug_string(m_rec_enum)));
                m_rec_size = column;
            } else {
                input.error("Error: Invalid record data field key: " + key);
            }
            continue;
        }
        if (p.skipped(line))
            continue;
        input.error("Error: (HC_LIBRARY) Unexpected non-empty non-comment line " + line);
    }
    // Reached only when the input runs out, since the end tag returns from inside the loop.
    input.error("Incomplete record description (file ends before the record end tag).");
}

void DEV_HC_LIBRARY::write_library_info(DEV_ARCHIVE* fp) const {
    DEV_CHECK(fp != NULL);
    fp->sprintf("\tSTRING_VERSION = %s\n", m_version.c_str());
    // A library without atom type or without fields leaves its line out, as the reader takes it: no name
    // stands for no atom type, and an empty list of fields does not read.
    if (m_wys_type != CDB_MAXIMUM_WYSIWYG_TYPE_ENUM)
        fp->sprintf("\tINT_WYSIWYG_TYPE_ENUM = %s\n", DBS_TRANSLATOR::get_debug_string_name(m_wys_type));
    // In column order: the library archives keep values by column.
    std::string list;
    // Turns the field-to-column table round by looking up the field of each column in turn.
    // Writing in field order instead would give the fields other columns when the list is read
    // back, and archived values would then be taken for the wrong fields.
    for (int column = 0; column < m_rec_size; ++column)
        for (int field = 0; field < DEV_HC_FIELD_MAX; ++field)
            if (column_of(static_cast<DEV_HC_FIELD_ENUM>(field)) == column)
                list += std::string(astr_get_debug_string(static_cast<DEV_HC_FIELD_ENUM>(field))) + " ";
    if (!list.empty())
        fp->sprintf("\tINT_VEC_VALID_FIELDS = { %s}\n", list.c_str());
}

int DEV_HC_LIBRARY::write_library(DEV_ARCHIVE* fp, DEV_FAMILY_ENUM family) const {
    DEV_CHECK(fp != NULL);
    // Returns before the "type" line, so a library without cells leaves no empty block behind.
    if (!m_records)
        return 0;
    // Both the header line and the ports below are written in terms of the atom type, so it must
    // be a real one here, unlike in the registry record.
    DEV_CHECK_MSG(m_wys_type >= 0 && m_wys_type < CDB_MAXIMUM_WYSIWYG_TYPE_ENUM, "Illegal wys type enum");
    fp->sprintf("type %s\n\n", dstr_get_debug_string(m_rec_enum));
    fp->sprintf("%s = %s\n", "STRING_VERSION", m_version.c_str());
    fp->sprintf("%s = %s\n", "INT_WYSIWYG_TYPE_ENUM", DBS_TRANSLATOR::get_debug_string_name(m_wys_type));
    std::string map_text;
    if (m_records->get_iport_map_string(0, &map_text))
        fp->sprintf("%s = %s\n", "2D_INT_IPORT_MAP", map_text.c_str());
    fp->sprintf("\n");

    int modules = 0;
    for (std::size_t lsid = 0; lsid < m_records->size(); ++lsid) {
        DEV_HC_CELL_DESC const* const record = m_records->m_data[lsid].get();
        std::string name;
        // Holes and cells without a name are left out and not counted, so the result can be
        // smaller than the number of slots. The cells that follow keep their slots on reading
        // through their written INT_ID.
        if (!record || !get_name_internal(static_cast<int>(lsid), &name))
            continue;
        fp->sprintf("module %s\n", name.c_str());
        // Goes by field number and not by column. That is harmless here because the reader places
        // each value by its key.
        for (int field = 0; field < DEV_HC_FIELD_MAX; ++field) {
            auto const key = static_cast<DEV_HC_FIELD_ENUM>(field);
            DEV_SMART_VALUE const* const value = value_at(static_cast<int>(lsid), key);
            // A value that is not given has no line, and the reader leaves its column null in
            // turn.
            if (!value)
                continue;
            std::string text;
            bool converted = false;
            // Enum fields hold a number but are written by name, so they take a detour through the
            // integer. Other kinds supply their own text.
            if (astr_get_enum_value_type(key) == GEN_TYPE_ENUM) {
                int number = 0;
                converted = value->get_int(&number);
                if (converted)
                    astr_get_enum_data_debug_string(key, number, &text);
            } else {
                converted = value->get_string(&text);
            }
            DEV_CHECK_MSG(converted, "Failed to get string value for a record field");
            fp->sprintf("\t%s = %s\n", astr_get_debug_string(key), text.c_str());
        }
        for (DEV_HC_IPORT_BODY const& port : record->iports)
            port.write_data(fp, m_wys_type, family);
        for (DEV_HC_OPORT_BODY const& port : record->oports)
            port.write_data(fp, m_wys_type, family);
        fp->sprintf("end_module\n\n");
        ++modules;
    }
    fp->sprintf("end_type\n\n\n");
    return modules;
}

// Reads line by line, with `block` telling whether a module is open. A closed module whose name or
// id is known goes straight into its slot; a new one without id waits in `pending` and is appended
// after the loop. The library's own archive is not loaded here, so the modules merge only with
// cells already in memory. The field columns must have been set beforehand, INT_ID and STRING_NAME
// among them.
int DEV_HC_LIBRARY::read_library_file(DEV_LINE_SOURCE& input, DEV_FAMILY_ENUM family) {
    DEV_CHECK(!m_valid_fields.empty());
    int const HC_ID_FIELD = column_of(DEV_HC_FIELD_INT_ID);
    int const NAME_FIELD = column_of(DEV_HC_FIELD_STRING_NAME);
    int const RECORD_SIZE = m_rec_size;
    DEV_CHECK(HC_ID_FIELD >= 0);
    DEV_CHECK(NAME_FIELD >= 0);
    DEV_CHECK(RECORD_SIZE > 0);
    m_family = family;
    // Read from the settings once per process; a later change of the setting has no effect here.
    static bool const DEBUG_HC_LIB = cfg_is_on("dev_debug_hc_lib", false);
    std::string const ERROR_STR = "Error: ";
    std::string const SPACE = " ";

    if (!m_records)
        m_records = std::make_unique<DEV_HC_LIB_DATA>();
    // The cells change: the LUT-mask index no longer answers for them.
    m_ids_by_lutmask.clear();

    LIBRARY_PATTERNS& p = patterns();
    TYPE_BLOCK block;
    // Takes the name from `block.name` and not from the record, so that must be set before each
    // call.
    auto const check_valid = [&](DEV_HC_CELL_DESC const& record) {
        std::string reason;
        if (!record_is_valid(&record, &reason))
            input.error(ERROR_STR + block.name + SPACE + reason);
    };
    // Gives -1 when the module has no INT_ID, which end_module takes as "no id given".
    auto const id_of = [&](DEV_HC_CELL_DESC const& record) {
        int id = DEV_ILLEGAL_HC_ID;
        if (DEV_SMART_VALUE const* const value = record.fields[HC_ID_FIELD].get())
            value->get_int(&id);
        return id;
    };

    // Decides where a finished module goes. A known name keeps its id and has its cell replaced,
    // an unknown name with an id claims that slot, and an unknown name without id is put off to
    // the end of the block.
    auto const end_module = [&] {
        std::string const& n = block.name;
        // The index ignores case, so a module can match a cell whose name is spelled in other
        // case.
        auto const known = m_id_by_name.find(n);
        int const existing = known == m_id_by_name.end() ? DEV_ILLEGAL_HC_ID : known->second;
        if (DEV_SMART_VALUE const* const name_value = block.record->fields[NAME_FIELD].get()) {
            std::string named;
            name_value->get_string(&named);
            // An exact comparison, so the STRING_NAME field must repeat the module name in the
            // same case.
            if (named != n)
                input.error(stl_sprintf("Error: One record with two names: %s and %s (STRING_NAME field)",
                                        n.c_str(), named.c_str()));
        }
        int const parsed = id_of(*block.record);
        if (existing != DEV_ILLEGAL_HC_ID || parsed != DEV_ILLEGAL_HC_ID) {
            int id = parsed;
            if (existing != DEV_ILLEGAL_HC_ID) {
                if (parsed == DEV_ILLEGAL_HC_ID) {
                    // An explicit INT_ID of -1 also parses as "no id", but it leaves a value in
                    // the field and is caught here.
                    DEV_CHECK_MSG(block.record->fields[HC_ID_FIELD] == nullptr,
                                  "(new_record->fields)[HC_ID_FIELD] == NULL");
                    block.record->fields[HC_ID_FIELD] = std::make_unique<DEV_INT_VALUE>(existing);
                    id = existing;
                } else if (parsed != existing) {
                    // An id stays with its name: a module may repeat the known id or leave it out,
                    // but not change it.
                    input.error(stl_sprintf("Error: Existing ID %d for %s does not match the parsed ID %d",
                                            existing, n.c_str(), parsed));
                }
                // Deleting a cell leaves its name in the index, so a module named like a deleted
                // cell ends here.
                if (!m_records->get_record(dev_hc_slot_of(existing)))
                    DEV_FATAL(stl_sprintf("Error: ID %d found for %s, but the record is NULL!", existing,
                                          n.c_str()));
                // Storing a record leaves the freeing of the old one to the caller. The cell is
                // replaced as a whole: fields and ports that the new module does not list are
                // gone.
                m_records->m_data[static_cast<std::size_t>(dev_hc_slot_of(existing))].reset();
            } else if (m_records->get_record(dev_hc_slot_of(parsed))) {
                // The name is unknown but the slot is taken, so the id belongs to another cell,
                // which must not be overwritten.
                DEV_FATAL(stl_sprintf(
                    "Error: ID %d for %s is not found in name hash, but the record exists! Wrong ID "
                    "or name?",
                    parsed, n.c_str()));
            }
            check_valid(*block.record);
            // Rebuilding the id from its slot shows whether its low byte is this library's. With
            // library id 0, 512 gives slot 2 and 2 << 8 is 512 again, while 515 also gives slot 2
            // but comes back as 512 and is refused.
            int const lsid = dev_hc_slot_of(id);
            DEV_CHECK_MSG(lsid >= DEV_ILLEGAL_HC_ID, "at_id >= DEV_ILLEGAL_HC_ID");
            // A negative id never names a slot.
            if (lsid == DEV_ILLEGAL_HC_ID || id != ((lsid << 8) | m_id_mask))
                input.error(stl_sprintf("Error: Illegal ID %d in the record %s", id, n.c_str()));
            // A slot beyond the end makes the store grow with holes: slot 2 in an empty store
            // leaves slots 0 and 1 null. The index entry follows at once, so the store and the
            // index agree before the next module.
            m_records->add_record(std::move(block.record), n, lsid);
            m_id_by_name[n] = id;
        } else {
            if (!block.record->fields[NAME_FIELD])
                block.record->fields[NAME_FIELD] = std::make_unique<DEV_STRING_VALUE>(n);
            // Checked now, while the input still stands at this module, and once more after the id
            // has been filled in.
            check_valid(*block.record);
            block.pending.push_back(std::move(block.record));
        }
        // `n` refers to `block.name`, so the name must be recorded before it is cleared.
        block.names_seen.insert(n);
        block.name.clear();
        block.inside = false;
    };

    // One body of each kind serves all ports, and push_back stores a copy. This relies on
    // parse_data overwriting whatever the port before left in it.
    DEV_HC_IPORT_BODY iport;
    DEV_HC_OPORT_BODY oport;
    std::string word, text;
    // Stops right after the "end_type" line, so what follows in the input is left to the caller.
    while (!block.done && input.next()) {
        std::string const& line = input.text();
        // Tested ahead of the module state, so it ends the loop even within an open module.
        // `inside` then stays set and the check after the loop reports the incomplete record.
        if (dev_hc_line::bare(line, "end_type")) {
            block.done = true;
        } else if (block.inside) {
            if (dev_hc_line::bare(line, "end_module")) {
                end_module();
            } else if (dev_hc_line::named(line, "input", word, true)) {
                // Ports are parsed by the atom type known at this point, so a header line that
                // changes it has to precede the modules.
                iport.parse_data(input, word, m_wys_type, family);
                block.record->iports.push_back(iport);
            } else if (dev_hc_line::named(line, "output", word, true)) {
                oport.parse_data(input, word, m_wys_type, family);
                block.record->oports.push_back(oport);
            } else if (dev_hc_line::key(line, word, text)) {
                std::string const& name = word;
                DEV_HC_FIELD_ENUM const field = astr_get_dev_hc_field_enum_by_string(name);
                if (field == DEV_HC_FIELD_INVALID)
                    input.error("Error: Invalid data field key: " + name);
                // The key may be a real field and still have no column in this library. The column
                // indexes two vectors below, so -1 must not get past the error.
                int const column = column_of(field);
                if (column < 0)
                    input.error(stl_sprintf("Record:%s %s data field key is not valid for this library type",
                                            block.name.c_str(), name.c_str()));
                if (block.given[static_cast<std::size_t>(column)])
                    input.error("Error: Multiple assignments to the same data field not allowed: " + name);
                // create_value hands over ownership, so the result is wrapped at once and freed
                // even if an error leaves the function.
                std::unique_ptr<DEV_SMART_VALUE> value(create_value(field, text));
                if (!value)
                    input.error(stl_sprintf("%s is illegal for data field %s", text.c_str(), name.c_str()));
                block.record->fields[static_cast<std::size_t>(column)] = std::move(value);
                block.given[static_cast<std::size_t>(column)] = true;
            } else if (!(dev_hc_line::blank(line) || dev_hc_line::comment(line))) {
                input.error("Error: Unexpected non-empty non-comment line " + line);
            }
        } else if (dev_hc_line::named(line, "module", word)) {
            // Only closed modules are in the set, which is enough because this branch is not
            // reached while one is open.
            if (block.names_seen.contains(word))
                input.error("Error: Duplicate record found in this file: " + word);
            block.record = std::make_unique<DEV_HC_CELL_DESC>();
            // Every column starts out null, and those without a line in the module stay so.
            block.record->fields.resize(static_cast<std::size_t>(RECORD_SIZE));
            block.given.assign(static_cast<std::size_t>(RECORD_SIZE), false);
            block.name = word;
            block.inside = true;
        } else if (dev_hc_line::named(line, "type", word)) {
            input.error("Error: Embedded library type definitions not allowed!");
        } else if (p.include.match(line)) {
            input.error("Error: includes within the library not allowed!");
        } else if (dev_hc_line::key(line, word, text)) {
            std::string const& key = word;
            std::string const& value = text;
            if (key == "STRING_VERSION") {
                if (value.empty())
                    input.error("Error: Invalid (empty) STRING_VERSION " + value);
                // Replaces the version that came with the registry; without this line in the
                // block, that one stays.
                m_version = value;
            } else if (key == "INT_WYSIWYG_TYPE_ENUM") {
                m_wys_type = atom_type_of(input, value);
            } else if (key == "2D_INT_IPORT_MAP") {
                if (!m_records->set_iport_map_from_string(value))
                    input.error("Error: Invalid 2D_INT_IPORT_MAP string " + value);
            } else {
                input.error("Error: Invalid library data field key: " + key);
            }
        } else if (!(dev_hc_line::blank(line) || dev_hc_line::comment(line))) {
            input.error("Error: (HC_LIBRARY) Unexpected non-empty non-comment line " + line);
        }
    }

    for (auto& record : block.pending) {
        std::string name;
        record->fields[NAME_FIELD]->get_string(&name);
        // Taken afresh for each cell, because the append below adds a slot. With 3 slots present
        // and library id 5, the next cell gets slot 3 and the id (3 << 8) | 5 = 773.
        int const slot = static_cast<int>(m_records->size());
        int const stored_id = (slot << 8) | m_id_mask;
        DEV_CHECK(stored_id != DEV_ILLEGAL_HC_ID);
        DEV_CHECK_MSG(record->fields[HC_ID_FIELD] == nullptr, "(new_record->fields)[HC_ID_FIELD] == NULL");
        record->fields[HC_ID_FIELD] = std::make_unique<DEV_INT_VALUE>(stored_id);
        block.name = name;
        check_valid(*record);
        // -1 appends, so the record lands in the slot from which its id was just computed. Adding
        // anything to the store in between would make the two disagree.
        m_records->add_record(std::move(record), name, DEV_ILLEGAL_HC_ID);
        m_id_by_name[name] = stored_id;
        if (DEBUG_HC_LIB)
            dev_msg_debug("Added brand new cell %s with ID %d", name.c_str(), stored_id);
    }

    // Tested before `done`, so input that ends within a module is reported as an incomplete record
    // and not as an incomplete library.
    if (block.inside)
        input.error("Incomplete record (file ends before the module end tag).");
    if (!block.done)
        input.error("Incomplete library (file ends before the library (type) end tag).");
    // Looks at the member, so a version from the registry or an earlier block is enough, unlike in
    // the registry record.
    if (m_version.empty())
        input.error("Error: Required STRING_VERSION is missing.");
    return static_cast<int>(block.names_seen.size());
}
