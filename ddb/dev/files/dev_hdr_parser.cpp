/*
 * Turns HDR text into the descriptors of a basic info body, and writes such a body out as text of
 * the same form. For each line read, the grammar gives a class and a row, the row is checked
 * against what the open block takes, and the reader for that block stores the value. A block line
 * finds or creates its descriptor, and an end line closes it. Element lists are resolved as soon
 * as they are read, so writing puts locations and ports before elements. The body must be set
 * before either direction is used.
 */
#include "ddb/dev/files/dev_hdr_parser.h"

#include "ddb/dev/files/dev_archive.h"
#include "ddb/dev/files/dev_key_line_reader.h"
#include "ddb/dev/files/dev_key_line_writer.h"
#include "ddb/dev/files/dev_line_grammar.h"
#include "ddb/dev/files/dev_line_source.h"
#include "ddb/dev/model/dev_basic_info_body.h"
#include "ddb/dev/model/dev_value_conversions.h"
#include "host/core/cfg_settings.h"
#include "host/core/gen_string.h"

namespace {

// A line's m_row is compared with these values, so they must keep the order of the rows in
// s_blocks.
enum BLOCK_ROW { LOCATION_BLOCK, PORT_BLOCK, ELEMENT_BLOCK };
constexpr DEV_BLOCK_KEYWORD s_blocks[] = {{"location"}, {"port"}, {"element"}};

// These follow the rows of s_keys in the same way and are also the bit numbers of the masks below.
// A new kind needs the same place in both lists and a bit in the mask of each block that takes it.
enum KEY_ROW { BOOL_KEY, STRING_KEY, INT_KEY, ENUM_KEY, TABLE_KEY, LOCATIONS_LIST, PORTS_LIST };
constexpr DEV_KEY_CLASS s_keys[] = {
    {"BOOL_", DEV_VALUE_SHAPE::WORD},       {"STRING_", DEV_VALUE_SHAPE::QUOTED},
    {"INT_", DEV_VALUE_SHAPE::REST},        {"ENUM_", DEV_VALUE_SHAPE::REST},
    {"2D_INT_", DEV_VALUE_SHAPE::REST},     {"LOCATIONS", DEV_VALUE_SHAPE::REST, true},
    {"PORTS", DEV_VALUE_SHAPE::REST, true},
};
DEV_LINE_GRAMMAR const s_grammar(s_blocks, s_keys);

/// Which key kinds each block takes.
constexpr unsigned kinds(std::initializer_list<KEY_ROW> rows) {
    // BOOL, STRING and INT are rows 0, 1 and 2, so a location's mask is 1 + 2 + 4 = 7. An element
    // adds rows 4, 5 and 6, giving 7 + 16 + 32 + 64 = 119, without the 8 of ENUM_KEY.
    unsigned mask = 0;
    for (KEY_ROW const row : rows)
        mask |= 1u << row;
    return mask;
}
constexpr unsigned s_top_level_kinds = kinds({BOOL_KEY, STRING_KEY, INT_KEY, ENUM_KEY, TABLE_KEY});
constexpr unsigned s_location_kinds = kinds({BOOL_KEY, STRING_KEY, INT_KEY});
constexpr unsigned s_port_kinds = kinds({BOOL_KEY, STRING_KEY, INT_KEY});
constexpr unsigned s_element_kinds =
    kinds({BOOL_KEY, STRING_KEY, INT_KEY, TABLE_KEY, LOCATIONS_LIST, PORTS_LIST});

/// STRING keys under whose values a location or an element is also found by name.
bool is_lookup_name(int key) {
    // The key is a plain int so that the location and element enums share one test; a number
    // changed here changes both.
    return key == 0 || key == 3 || key == 4;
}

constexpr char s_header_rule[] = "#######################################################";

/// The state of reading one file: the open block and its descriptor.
struct READING {
    DEV_LINE_SOURCE& m_source;
    DEV_BASIC_INFO_BODY& m_body;
    // At most one of the three is set, and none at the top level. The descriptors are already
    // registered with the body, so closing a block drops the pointer and frees nothing.
    DEV_LOCATION_DESC* m_location = nullptr;
    DEV_PORT_DESC* m_port = nullptr;
    DEV_ELEMENT_DESC* m_element = nullptr;

    bool in_block() const { return m_location || m_port || m_element; }
    void close_block() { m_location = nullptr, m_port = nullptr, m_element = nullptr; }
};

template <class KEY, class BODY>
void read_bool_line(DEV_LINE_SOURCE const& source, DEV_SPLIT_LINE const& line, BODY& body) {
    // The value is examined before the key, so a line with both wrong is reported for its value.
    bool const value = dev_bool_of_line(source, line.m_value, "Invalid boolean value: ");
    body.set_bool_data(dev_key_of_line<KEY>(source, line.m_word, "Invalid boolean key: "), value);
}

template <class KEY, class BODY>
KEY read_string_line(DEV_LINE_SOURCE const& source, DEV_SPLIT_LINE const& line, BODY& body) {
    KEY const key = dev_key_of_line<KEY>(source, line.m_word, "Invalid string key: ");
    body.set_string_data(key, std::string(line.m_value));
    return key;
}

/// The number or value name of an INT or ENUM key line; `invalid_value` gives the reason when it is neither.
template <class KEY, class INVALID_VALUE>
int value_of_line(DEV_LINE_SOURCE const& source, KEY key, DEV_SPLIT_LINE const& line,
                  INVALID_VALUE invalid_value) {
    // The message comes from a callable so that it is built only for a bad value.
    int value = 0;
    if (!dev_interface_value_string_to_int(key, std::string(line.m_value), &value))
        source.error(invalid_value());
    return value;
}

template <class KEY>
std::string invalid_value(std::string_view value) {
    return std::string("Invalid int value: ").append(value);
}

template <class KEY, class BODY>
std::pair<KEY, int> read_int_line(DEV_LINE_SOURCE const& source, DEV_SPLIT_LINE const& line, BODY& body) {
    KEY const key = dev_key_of_line<KEY>(source, line.m_word, "Invalid int key: ");
    int const value = value_of_line(source, key, line, [&] { return invalid_value<KEY>(line.m_value); });
    body.set_int_data(key, value);
    return {key, value};
}

template <class KEY, class BODY>
void read_table_line(DEV_LINE_SOURCE& source, DEV_SPLIT_LINE const& line, BODY& body) {
    KEY const key = dev_key_of_line<KEY>(source, line.m_word, "Invalid 2D_INT key: ");
    std::string const text = DEV_LINE_GRAMMAR::table_value(source, line.m_value);
    DEV_2D_INT_ARRAY table;
    if (!dev_interface_value_string_to_2d_int(key, text, &table))
        source.error("Invalid 2D_INT value: " + text);
    body.set_2d_int_data(key, std::move(table));
}

// The list rows need no case here, since takes() rejects them at the top level before this is
// called.
void read_top_level_line(READING& reading, DEV_SPLIT_LINE const& line) {
    DEV_LINE_SOURCE& source = reading.m_source;
    DEV_BASIC_INFO_BODY& body = reading.m_body;
    switch (line.m_row) {
    case BOOL_KEY: read_bool_line<DEV_BASIC_INFO_BOOL_DATA_ENUM>(source, line, body); break;
    case STRING_KEY: read_string_line<DEV_BASIC_INFO_STRING_DATA_ENUM>(source, line, body); break;
    case INT_KEY: read_int_line<DEV_BASIC_INFO_INT_DATA_ENUM>(source, line, body); break;
    case ENUM_KEY: {
        auto const key =
            dev_key_of_line<DEV_BASIC_INFO_ENUM_DATA_ENUM>(source, line.m_word, "Invalid int key: ");
        body.set_enum_data(
            key, value_of_line(source, key, line, [&] { return invalid_value<int>(line.m_value); }));
        break;
    }
    case TABLE_KEY: read_table_line<DEV_BASIC_INFO_2D_INT_DATA_ENUM>(source, line, body); break;
    }
}

void read_location_line(READING& reading, DEV_SPLIT_LINE const& line) {
    DEV_CHECK(reading.m_location != NULL);
    DEV_LOCATION_DESC_BODY& location = *reading.m_location->get_body();
    switch (line.m_row) {
    case BOOL_KEY: read_bool_line<DEV_LOCATION_DESC_BOOL_DATA_ENUM>(reading.m_source, line, location); break;
    case STRING_KEY: {
        auto const key =
            read_string_line<DEV_LOCATION_DESC_STRING_DATA_ENUM>(reading.m_source, line, location);
        // The value becomes a further name of the location, by which a LOCATIONS list or a later
        // location line can find it.
        if (is_lookup_name(key))
            reading.m_body.add_to_locations_by_string_hash(std::string(line.m_value), reading.m_location);
        break;
    }
    case INT_KEY: read_int_line<DEV_LOCATION_DESC_INT_DATA_ENUM>(reading.m_source, line, location); break;
    }
}

void read_port_line(READING& reading, DEV_SPLIT_LINE const& line) {
    DEV_CHECK(reading.m_port != NULL);
    DEV_PORT_DESC_BODY& port = *reading.m_port->get_body();
    switch (line.m_row) {
    case BOOL_KEY: read_bool_line<DEV_PORT_DESC_BOOL_DATA_ENUM>(reading.m_source, line, port); break;
    case STRING_KEY: {
        auto const key = dev_key_of_line<DEV_PORT_DESC_STRING_DATA_ENUM>(reading.m_source, line.m_word,
                                                                         "Invalid string key: ");
        // The name is fixed by the port line: get_or_create_port stores it as DEBUG_NAME and uses
        // it as the hash key. A line that sets another one is dropped with a warning, and the read
        // goes on.
        if (key == DEV_PORT_DESC_STRING_DEBUG_NAME)
            reading.m_source.warning(std::string("Ignored DEBUG_NAME of ").append(line.m_value) +
                                     " - debug names set automatically only");
        else
            port.set_string_data(key, std::string(line.m_value));
        break;
    }
    case INT_KEY: read_int_line<DEV_PORT_DESC_INT_DATA_ENUM>(reading.m_source, line, port); break;
    }
}

/// Adds each named location or port, which must be defined already, to the element. The names are parted by
/// commas and blanks, as a tokenizer with those separators and without empty tokens parts them.
template <class DESC, class FIND, class ADD>
void read_list_line(DEV_LINE_SOURCE const& source, std::string_view list, char const* invalid, FIND find,
                    ADD add) {
    constexpr std::string_view separators = ", ";
    std::string name;
    // For "A, B" the first name spans 0 to 1 and the next begins at 3. No separator follows it, so
    // find_first_of gives npos, which min cuts to the size 4, and the search from there ends the
    // loop. An empty list, or one of separators alone, adds nothing.
    for (std::size_t begin = list.find_first_not_of(separators); begin != std::string_view::npos;) {
        std::size_t const end = std::min(list.find_first_of(separators, begin), list.size());
        name.assign(list.substr(begin, end - begin));
        DESC* const desc = find(name.c_str());
        if (!desc)
            source.error(invalid + name);
        add(desc);
        begin = list.find_first_not_of(separators, end);
    }
}

void read_element_line(READING& reading, DEV_SPLIT_LINE const& line) {
    DEV_CHECK(reading.m_element != NULL);
    DEV_LINE_SOURCE& source = reading.m_source;
    DEV_ELEMENT_DESC_BODY& element = *reading.m_element->get_body();
    switch (line.m_row) {
    case BOOL_KEY: read_bool_line<DEV_ELEMENT_DESC_BOOL_DATA_ENUM>(source, line, element); break;
    case STRING_KEY: {
        auto const key = read_string_line<DEV_ELEMENT_DESC_STRING_DATA_ENUM>(source, line, element);
        if (is_lookup_name(key))
            reading.m_body.add_to_elements_by_string_hash(std::string(line.m_value), reading.m_element);
        break;
    }
    // This does the work of read_int_line itself because its message for a bad value also names
    // the key, file and line.
    case INT_KEY: {
        auto const key =
            dev_key_of_line<DEV_ELEMENT_DESC_INT_DATA_ENUM>(source, line.m_word, "Invalid int key: ");
        int const value = value_of_line(source, key, line, [&] {
            return stl_sprintf("Invalid int value %s (key %s, file %s, line %d: %s)",
                               std::string(line.m_value).c_str(), std::string(line.m_word).c_str(),
                               source.path().filename().c_str(), source.number(), source.text().c_str());
        });
        element.set_int_data(key, value);
        // Besides being stored as INT data, this value enters the element in the body's index by
        // type.
        if (key == DEV_ELEMENT_DESC_INT_CDB_RE_TYPE)
            reading.m_body.add_to_elements_by_cdb_re_type(static_cast<CDB_RE_TYPE>(value), reading.m_element);
        break;
    }
    case TABLE_KEY: read_table_line<DEV_ELEMENT_DESC_2D_INT_DATA_ENUM>(source, line, element); break;
    case LOCATIONS_LIST:
        read_list_line<DEV_LOCATION_DESC>(
            source, line.m_value, "Invalid location type: ",
            [&](char const* name) { return reading.m_body.get_location_by_string(name); },
            [&](DEV_LOCATION_DESC* location) { element.add_location(location); });
        break;
    case PORTS_LIST:
        read_list_line<DEV_PORT_DESC>(
            source, line.m_value,
            "Invalid port type: ", [&](char const* name) { return reading.m_body.get_port_by_string(name); },
            [&](DEV_PORT_DESC* port) { element.add_port(port); });
        break;
    }
}

/// A port block closes only with exactly one port type.
void close_port_block(READING const& reading) {
    // The types are looked up on the descriptor, not among this block's lines, so a reopened port
    // counts what an earlier block set. An input type there and an output type here is an error,
    // while a second block with neither passes.
    bool const input = reading.m_port->is_valid_int_enum(DEV_PORT_DESC_INT_INPUT_PORT_TYPE);
    bool const output = reading.m_port->is_valid_int_enum(DEV_PORT_DESC_INT_OUTPUT_PORT_TYPE);
    if (!input && !output)
        reading.m_source.error(
            "Missing port type. Either INT_INPUT_PORT_TYPE xor INT_OUTPUT_PORT_TYPE is required");
    if (input && output)
        reading.m_source.error(
            "INT_INPUT_PORT_TYPE and INT_OUTPUT_PORT_TYPE are mutually exlusive. Set only one.");
}

/// Whether the key line's kind is one that the open block takes.
bool takes(READING const& reading, DEV_SPLIT_LINE const& line) {
    // A 2D_INT line is row 4 and so bit 16: a port's mask of 7 lacks it and the line is refused,
    // while an element's 119 has it.
    unsigned const allowed = reading.m_location  ? s_location_kinds
                             : reading.m_port    ? s_port_kinds
                             : reading.m_element ? s_element_kinds
                                                 : s_top_level_kinds;
    return (allowed & (1u << line.m_row)) != 0;
}

// The path is taken by value, so the caller's stays as it was; the base name "chip" becomes
// "chipverify".
std::string ddb_path_with_verify(FIO_PATH path) {
    path.set_basename(path.basename() + "verify");
    return path.fullpath();
}

} // namespace

void DEV_HDR_PARSER::read(FIO_PATH const& path) {
    read(path, nullptr);
}

// Included files come through here too, so with the setting on each of them gets a dump of its
// own, holding the whole body as read so far and not just that file's part.
void DEV_HDR_PARSER::read(FIO_PATH const& path, DEV_LINE_SOURCE const* includer) {
    read_lines(path, includer);
    // The setting is looked up at the first read and kept, so a later change has no effect in the
    // same process.
    static bool const s_dump_after_read = cfg_is_on("dev_dump_hdr_read", false);
    if (s_dump_after_read)
        write_check_dump(path);
}

/// Reads the file's lines; the file is closed on return.
void DEV_HDR_PARSER::read_lines(FIO_PATH const& path, DEV_LINE_SOURCE const* includer) {
    DEV_LINE_SOURCE source(path, includer);
    DEV_CHECK(this->m_basic_info != NULL);
    // The block state belongs to one file while the body is shared. An included file therefore
    // starts at the top level even when the include line stands inside a block, and that block is
    // still open when the include returns.
    READING reading{source, *m_basic_info};
    while (source.next()) {
        DEV_SPLIT_LINE const line = s_grammar.split(source.text());
        switch (line.m_class) {
        case DEV_LINE_CLASS::INCLUDE:
            read(source.include_path(line.m_value, DEV_INCLUDE_RULE::AS_WRITTEN), &source);
            break;
        case DEV_LINE_CLASS::BLOCK: {
            // Blocks cannot nest: the state has no stack, and an end line clears all three
            // pointers at once.
            if (reading.in_block())
                source.error("Embedded definitions not allowed!");
            std::string const name(line.m_value);
            switch (line.m_row) {
            case LOCATION_BLOCK: reading.m_location = get_or_create_location(name); break;
            case PORT_BLOCK: reading.m_port = get_or_create_port(name); break;
            case ELEMENT_BLOCK: reading.m_element = get_or_create_element(name); break;
            }
            break;
        }
        case DEV_LINE_CLASS::END:
            if (!reading.in_block())
                source.syntax_error();
            // The check reads m_port, so it must run before close_block clears it.
            if (reading.m_port)
                close_port_block(reading);
            reading.close_block();
            break;
        case DEV_LINE_CLASS::KEY:
            // The block readers have no default case, so without this check a key kind that they
            // do not handle would be passed over in silence.
            if (!takes(reading, line))
                source.syntax_error();
            if (reading.m_location)
                read_location_line(reading, line);
            else if (reading.m_port)
                read_port_line(reading, line);
            else if (reading.m_element)
                read_element_line(reading, line);
            else
                read_top_level_line(reading, line);
            break;
        case DEV_LINE_CLASS::BLANK:
        case DEV_LINE_CLASS::COMMENT: break;
        case DEV_LINE_CLASS::CONTINUATION:
        case DEV_LINE_CLASS::OTHER: source.syntax_error();
        }
    }
}

// A dump that fails is only logged, and the read that asked for it still stands.
void DEV_HDR_PARSER::write_check_dump(FIO_PATH const& path) {
    std::string const dump = ddb_path_with_verify(path);
    if (!write(dump, ZLIB_NO_COMPRESSION))
        dev_msg_debug("The check dump of %s could not be written to %s", path.fullpath().c_str(),
                      dump.c_str());
}

// A block whose name is already known reopens that location, and its lines add to or replace what
// it holds.
DEV_LOCATION_DESC* DEV_HDR_PARSER::get_or_create_location(std::string const& name) {
    if (DEV_LOCATION_DESC* const present = m_basic_info->get_location_by_string(name.c_str()))
        return present;
    // A name that maps to the generic kind is logged but still gets a descriptor, so it does not
    // stop the read.
    DEV_LOCATION_ENUM const kind = dstr_get_dev_location_enum_by_string(name);
    if (kind == DEV_LOCATION_GENERIC)
        dev_msg_debug("Warning: found a generic location type %s!", name.c_str());
    auto* const location = new DEV_LOCATION_DESC(new DEV_LOCATION_DESC_BODY);
    // Both values come from the block's name. The writer prints the debug name after the keyword,
    // so it is also the name under which the location is read back.
    location->get_body()->set_int_data(DEV_LOCATION_DESC_INT_LOCATION_TYPE, kind);
    location->get_body()->set_string_data(DEV_LOCATION_DESC_STRING_DEBUG_NAME, name);
    // The two registrations serve different users: the writer walks the location descriptors,
    // while lists and later blocks ask by name.
    m_basic_info->add_location(location);
    m_basic_info->add_to_locations_by_string_hash(name, location);
    return location;
}

DEV_PORT_DESC* DEV_HDR_PARSER::get_or_create_port(std::string const& name) {
    if (DEV_PORT_DESC* const present = m_basic_info->get_port_by_string(name.c_str())) {
        dev_msg_debug("Warning: overwriting (or adding to) the previous data for port %s", name.c_str());
        return present;
    }
    // No port type is set here, so the block's own lines must give one before its end line. The
    // port goes only into the name hash, which is also what the writer walks.
    auto* const port = new DEV_PORT_DESC(new DEV_PORT_DESC_BODY);
    port->get_body()->set_string_data(DEV_PORT_DESC_STRING_DEBUG_NAME, name);
    m_basic_info->add_to_ports_by_string_hash(name, port);
    return port;
}

DEV_ELEMENT_DESC* DEV_HDR_PARSER::get_or_create_element(std::string const& name) {
    if (DEV_ELEMENT_DESC* const present = m_basic_info->get_element_by_string(name.c_str()))
        return present;
    // From here on the steps are those of get_or_create_location, with the type looked up among
    // the element names.
    DEV_ELEMENT_ENUM const kind = dstr_get_dev_element_enum_by_string(name);
    if (kind == DEV_ELEMENT_GENERIC)
        dev_msg_debug("Warning: found a generic element type %s!", name.c_str());
    auto* const element = new DEV_ELEMENT_DESC(new DEV_ELEMENT_DESC_BODY);
    element->get_body()->set_int_data(DEV_ELEMENT_DESC_INT_ELEMENT_TYPE, kind);
    element->get_body()->set_string_data(DEV_ELEMENT_DESC_STRING_DEBUG_NAME, name);
    m_basic_info->add_element(element);
    m_basic_info->add_to_elements_by_string_hash(name, element);
    return element;
}

// ---- Writing

namespace {

/// The ENUM values that stand for "any", which the writer leaves out. Keys 3 and 4 have no names yet.
struct GENERIC_ENUM_VALUE {
    int m_key;
    int m_generic;
};
constexpr GENERIC_ENUM_VALUE s_generic_enum_values[] = {
    {DEV_BASIC_INFO_ENUM_DEVICE, DEV_DEVICE_GENERIC},
    {DEV_BASIC_INFO_ENUM_FAMILY, DEV_FAMILY_GENERIC},
    {3, 17},
    {4, 59},
};

// True leaves the line out: key 3 with 17 is dropped, while key 3 with 5 is written. A key that is
// neither PART nor in the table gives false whatever its value.
bool is_generic_enum(DEV_BASIC_INFO_ENUM_DATA_ENUM key, int value) {
    if (key == DEV_BASIC_INFO_ENUM_PART)
        return value == static_cast<int>(DEV_PART_GENERIC);
    for (auto const& [generic_key, generic] : s_generic_enum_values)
        if (generic_key == key)
            return value == generic;
    return false;
}

} // namespace

bool DEV_HDR_PARSER::write(FIO_PATH const& path, int compression_level) {
    DEV_CHECK(this->m_basic_info != NULL);
    DEV_BASIC_INFO_BODY& body = *m_basic_info;
    DEV_ARCHIVE out(compression_level);
    // The result can be ignored here because the archive remembers a failed open, and the close at
    // the end returns false for it.
    out.open(path, DEV_ARCHIVE::WRITE);
    out.sprintf("%s\n### Basic info (HDR file) - ASCII dump by DEV\n%s\n", s_header_rule, s_header_rule);

    // These lines must go out while no block is open, since the reader would take them for the
    // block's own keys.
    DEV_KEY_LINE_WRITER top(out, "", "\n\t");
    top.bool_lines<DEV_BASIC_INFO_BOOL_DATA_ENUM>(body);
    top.int_lines<DEV_BASIC_INFO_INT_DATA_ENUM>(body);
    top.enum_lines<DEV_BASIC_INFO_ENUM_DATA_ENUM>(body, is_generic_enum);
    top.string_lines<DEV_BASIC_INFO_STRING_DATA_ENUM>(body);
    top.table_lines<DEV_BASIC_INFO_2D_INT_DATA_ENUM>(body);

    DEV_KEY_LINE_WRITER block(out, "\t", "\n\t\t");
    for (DEV_LOCATION_DESC const* location : body.get_location_descs()) {
        out.sprintf("location %s\n", location->get_string_data(DEV_LOCATION_DESC_STRING_DEBUG_NAME).c_str());
        block.bool_lines<DEV_LOCATION_DESC_BOOL_DATA_ENUM>(*location);
        block.int_lines<DEV_LOCATION_DESC_INT_DATA_ENUM>(*location);
        block.string_lines<DEV_LOCATION_DESC_STRING_DATA_ENUM>(*location);
        out.sprintf("end\n\n");
    }

    // The hash key, not the debug name, becomes the block's name, so a port entered under two
    // names is written as two blocks.
    for (auto const& [name, port] : body.get_port_hash()) {
        DEV_CHECK_MSG(port != NULL, "(*port_i).second != NULL");
        // This sets the missing name in the model itself, because write_port_data and port_name
        // both read it from the port. The element loop must therefore stay after this one.
        if (!port->is_valid_string_enum(DEV_PORT_DESC_STRING_DEBUG_NAME))
            port->get_body()->set_string_data(DEV_PORT_DESC_STRING_DEBUG_NAME, name);
        out.sprintf("port %s\n", name.c_str());
        write_port_data(port, &out);
        out.sprintf("end\n\n");
    }

    // A port that an element holds but the hash lacks gets no name from the loop above, and this
    // check stops the write if it has none.
    auto const port_name = [](DEV_PORT_DESC const* port) {
        DEV_CHECK_MSG(port->is_valid_string_enum(DEV_PORT_DESC_STRING_DEBUG_NAME),
                      "Could not find the required DEBUG_NAME of a port");
        return port->get_string_data(DEV_PORT_DESC_STRING_DEBUG_NAME);
    };
    for (DEV_ELEMENT_DESC const* element : body.get_element_descs()) {
        out.sprintf("element %s\n", element->get_string_data(DEV_ELEMENT_DESC_STRING_DEBUG_NAME).c_str());
        block.list_line("LOCATIONS", element->get_location_descs(), [](DEV_LOCATION_DESC const* location) {
            return location->get_string_data(DEV_LOCATION_DESC_STRING_DEBUG_NAME);
        });
        block.list_line("PORTS", element->get_port_descs(), port_name);
        block.bool_lines<DEV_ELEMENT_DESC_BOOL_DATA_ENUM>(*element);
        block.int_lines<DEV_ELEMENT_DESC_INT_DATA_ENUM>(*element);
        block.string_lines<DEV_ELEMENT_DESC_STRING_DATA_ENUM>(*element);
        block.table_lines<DEV_ELEMENT_DESC_2D_INT_DATA_ENUM>(*element);
        out.sprintf("end\n\n");
    }
    return out.close(false);
}

// Writes only the lines inside the block; the caller prints the port and end lines around them and
// must have made sure of the debug name.
void DEV_HDR_PARSER::write_port_data(DEV_PORT_DESC const* port, DEV_ARCHIVE* archive) {
    DEV_KEY_LINE_WRITER block(*archive, "\t", "\n\t\t");
    block.bool_lines<DEV_PORT_DESC_BOOL_DATA_ENUM>(*port);
    block.int_lines<DEV_PORT_DESC_INT_DATA_ENUM>(*port);
    block.string_lines<DEV_PORT_DESC_STRING_DATA_ENUM>(*port);
    // This is the rule of close_port_block applied to the model, so that a port which the reader
    // would refuse is fatal here instead.
    bool const input = port->is_valid_int_enum(DEV_PORT_DESC_INT_INPUT_PORT_TYPE);
    bool const output = port->is_valid_int_enum(DEV_PORT_DESC_INT_OUTPUT_PORT_TYPE);
    std::string const name = port->get_string_data(DEV_PORT_DESC_STRING_DEBUG_NAME);
    if (!input && !output)
        DEV_FATAL(stl_sprintf(
            "Port %s missing port type. Either INT_INPUT_PORT_TYPE xor INT_OUTPUT_PORT_TYPE is required",
            name.c_str()));
    if (input && output)
        DEV_FATAL(stl_sprintf(
            "Port %s: INT_INPUT_PORT_TYPE and INT_OUTPUT_PORT_TYPE are mutually exlusive. Set only one.",
            name.c_str()));
}
