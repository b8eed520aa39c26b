/*
 * Reads a hard cell's port blocks from a library text file into port bodies, writes them back, and
 * converts drawing positions to HLE offsets. Templates serve both directions: parse_data and
 * write_data of the two body classes forward to parse_port and write_port, and IS_INPUT selects
 * what differs. Parsing resets the body, splits the port name into base and bus index, looks up
 * the port type, then applies the key lines, so a key can override what the name gave. Only
 * positions are stored; HLE offsets are computed from them and the family on demand. The handle
 * classes at the end own one body each and ask the registry for the family.
 */
#include "ddb/dev/cells/dev_hc_port.h"

#include "ddb/dev/cells/dev_hc_info.h"
#include "ddb/dev/cells/dev_hc_line.h"
#include "ddb/dev/files/dev_archive.h"
#include "ddb/dev/files/dev_line_source.h"
#include "ddb/dev/model/dev_smart_value.h"
#include "host/names/db_port_type_enums.h"
#include "host/names/wys_info.h"

#include <charconv>
#include <cstdio>
#include <type_traits>

namespace {

/// The drawing units of one HLE, per family.
struct HLE_PITCH {
    DEV_FAMILY_ENUM m_family;
    double m_x;
    double m_y;
};

// A family needs a row here before offsets can be computed for it. Writing a port needs the row
// too, because write_port prints both offsets, whereas parsing does not use the family.
constexpr HLE_PITCH s_hle_pitches[] = {
    {DEV_FAMILY_TAMARACK, 3.28, 4.92},
    {DEV_FAMILY_TEASEL, 1.95, 3.0},
    {DEV_FAMILY_THRUSH, 1.95, 3.0},
};

constexpr CDB_WYSIWYG_TYPE LUTRAM_ATOM = CDB_LUTRAM_ATOM;
constexpr CDB_WYSIWYG_TYPE SERIALIZER_ATOM = CDB_SERIALIZER_ATOM;

/// Splits a bus bit's name "base[7]" into its base name and its index text.
bool bracketed_bus(std::string const& name, std::string& base, std::string& index) {
    std::size_t const open = name.find('[');
    // The npos test comes before name.back(), which must not run on an empty name. The last test
    // demands at least one character between the brackets: "data[]" has open = 4 and size 6, so 6
    // >= 6 rejects it.
    if (open == 0 || open == std::string::npos || name.back() != ']' || open + 2 >= name.size())
        return false;
    for (std::size_t i = 0; i < open; ++i)
        if (!dev_hc_line::is_word(name[i]))
            return false;
    for (std::size_t i = open + 1; i + 1 < name.size(); ++i)
        if (!dev_hc_line::is_digit(name[i]))
            return false;
    base = name.substr(0, open);
    // The 2 stands for the two brackets: "data[7]" has size 7 and open = 4, which leaves one
    // character, "7".
    index = name.substr(open + 1, name.size() - open - 2);
    return true;
}

/// Where the trailing digits of a word begin; the size when there are none.
std::size_t trailing_digits(std::string const& name) {
    // Scans backwards, so only the last run of digits counts: "data12" gives 4, "a1b2" gives 3,
    // and a name made up of digits alone gives 0.
    std::size_t at = name.size();
    while (at > 0 && dev_hc_line::is_digit(name[at - 1]))
        --at;
    return at;
}

// Tests the characters before `end`, which is exclusive; `end` must not exceed the size of the
// name.
bool all_word(std::string const& name, std::size_t end) {
    for (std::size_t i = 0; i < end; ++i)
        if (!dev_hc_line::is_word(name[i]))
            return false;
    return true;
}

/// "base7": a base of two characters or more, whose last is no digit, and the digits.
bool suffixed_bus(std::string const& name, std::string& base, std::string& index) {
    std::size_t const digits = trailing_digits(name);
    // The test digits < 2 leaves names such as "a3" to lettered_bus and also keeps digits - 1 from
    // wrapping below zero. The character just before the digits is known only to be no digit;
    // all_word checks those in front of it. "data12" gives base "data" and index "12".
    if (digits == name.size() || digits < 2 || !all_word(name, digits - 1))
        return false;
    base = name.substr(0, digits);
    index = name.substr(digits);
    return true;
}

/// "a3": one letter and digits.
bool lettered_bus(std::string const& name, std::string& base, std::string& index) {
    // A trailing-digit start of 1 means that everything after the first letter is a digit, so "a3"
    // and "a12" match while "ab3" does not.
    if (name.size() < 2 || !((name[0] >= 'a' && name[0] <= 'z') || (name[0] >= 'A' && name[0] <= 'Z')) ||
        trailing_digits(name) != 1)
        return false;
    base = name.substr(0, 1);
    index = name.substr(1);
    return true;
}

/// A lutram's numbered clock, enable and clear, which are no bus bits.
bool lutram_control(std::string const& name) {
    // The digits must follow the stem directly: "clk0" matches, "clka0" does not. The size test
    // excludes the bare "clk", for which trailing_digits also returns 3. Stems in mixed case do
    // not match.
    for (char const* stem : {"clk", "CLK", "ena", "ENA", "clr", "CLR"})
        if (name.starts_with(stem) && name.size() > 3 && trailing_digits(name) == 3)
            return true;
    return false;
}

/// A decimal number at the start of the text, after white space, as "%f" reads one.
bool read_float(std::string const& text, float& value) {
    std::size_t at = dev_hc_line::skip_space(text, 0);
    // std::from_chars accepts a minus sign but no leading plus, so the plus is skipped by hand.
    if (at < text.size() && text[at] == '+')
        ++at;
    auto const read = std::from_chars(text.data() + at, text.data() + text.size(), value);
    // Text after the number is ignored, which matters because the value of a key line keeps its
    // trailing white space. Text without a number, or a number out of range for a float, gives
    // false.
    return read.ec == std::errc() && read.ptr != text.data() + at;
}

/// What tells an input block from an output block.
template <class BODY>
constexpr bool IS_INPUT = std::is_same_v<BODY, DEV_HC_IPORT_BODY>;

template <class BODY>
int& port_type_of(BODY& body) {
    // The choice has to be made at compile time, since each body class has only one of the two
    // members.
    if constexpr (IS_INPUT<BODY>)
        return body.m_input_type;
    else
        return body.m_output_type;
}

/// Splits a bus bit's name into base name and index, by the patterns that the atom type allows.
template <class BODY>
void recognise_bus(DEV_LINE_SOURCE& input, BODY& body, std::string const& port_name,
                   CDB_WYSIWYG_TYPE wys_type, std::string& base_name) {
    bool exception = false;
    if (IS_INPUT<BODY> && wys_type == LUTRAM_ATOM) {
        dev_msg_debug("Processing lutram %s ", port_name.c_str());
        if (lutram_control(port_name)) {
            dev_msg_debug("Processing lutram %s auto-bus recognition disabled", port_name.c_str());
            exception = true;
        }
    }
    // A lutram input such as "clk0" keeps its digits as part of the name; only the bracketed form
    // can still split it. For the serializer atom the one-letter form is off, so "a3" stays whole
    // while "data3" is still split.
    bool const try_b = !(IS_INPUT<BODY> && exception);
    bool const try_c = wys_type != SERIALIZER_ATOM && !(IS_INPUT<BODY> && exception);
    std::string split_base, index_text;
    // The patterns are tried in this order and the first match wins. Each one writes its two
    // results only on success, so a failed attempt leaves nothing behind for the next.
    bool const matched = bracketed_bus(port_name, split_base, index_text) ||
                         (try_b && suffixed_bus(port_name, split_base, index_text)) ||
                         (try_c && lettered_bus(port_name, split_base, index_text));
    // Without a match the base name is the whole port name, and the bus index keeps the -1 that
    // init gave it.
    base_name = port_name;
    if (!matched)
        return;
    base_name = split_base;
    int index = -1;
    auto const read = std::from_chars(index_text.data(), index_text.data() + index_text.size(), index);
    // The text holds digits only, but it can still be too large for an int; from_chars then
    // reports an error and `index` stays -1.
    if (read.ec != std::errc() || read.ptr != index_text.data() + index_text.size() || index < 0)
        input.error(
            stl_sprintf("Error: bad bus index %s in port %s.", index_text.c_str(), base_name.c_str()));
    body.m_bus_index = index;
}

/// The port type that the atom type gives the base name, else the whole name.
template <class BODY>
void find_port_type(BODY& body, std::string const& base_name, std::string const& port_name,
                    CDB_WYSIWYG_TYPE wys_type) {
    WYS_INFO::DIRECTION const wanted = IS_INPUT<BODY> ? WYS_INFO::INPUT : WYS_INFO::OUTPUT;
    // The base name goes first, so "data[7]" is looked up as "data". The whole name is the
    // fallback for ports whose own name ends in digits. A hit counts only if its direction agrees
    // with the kind of block.
    for (std::string const* name : {&base_name, &port_name}) {
        int port_type = 0;
        WYS_INFO::DIRECTION direction{};
        if (WYS_INFO::get_port_map_value(*name, wys_type, 1, &port_type, &direction) && direction == wanted) {
            port_type_of(body) = port_type;
            return;
        }
    }
    // An unknown name is only a debug message, not a data-file error: the body keeps the port type
    // that stands for none, and parsing goes on.
    if constexpr (IS_INPUT<BODY>)
        dev_msg_debug(
            "Error: Supposedly WYS %s input port %s (derived from %s) not recognized by WYS as input.",
            DBS_TRANSLATOR::get_debug_string_name(wys_type), base_name.c_str(), port_name.c_str());
    else
        dev_msg_debug(
            "Error: Supposedly wys %s output port %s (derived from %s) not recognized by WYS as output.",
            DBS_TRANSLATOR::get_debug_string_name(wys_type), base_name.c_str(), port_name.c_str());
}

/// One key line of a port block; false for a key or value that the block does not take.
template <class BODY>
bool take_key(DEV_LINE_SOURCE& input, BODY& body, std::string const& key, std::string const& value) {
    // These lines are accepted and dropped without a look at the value. Editing INT_HLE_X in a
    // file therefore changes nothing; write_port computes it again from the position.
    if (key == "INT_HLE_X" || key == "INT_HLE_Y")
        return true;
    if (key == "FLOAT_X_POSITION" || key == "FLOAT_Y_POSITION") {
        float position = 0;
        if (!read_float(value, position))
            return false;
        (key == "FLOAT_X_POSITION" ? body.m_x_pos : body.m_y_pos) = position;
        return true;
    }
    if (key == "INT_HLE_PORT_ENUM") {
        // The enum's name is tried first, then a number from -1 to 28. The -1 must stay legal
        // because write_port writes it for a port without an HLE port type.
        if (dstr_exists_dev_hle_port_enum_by_string(value)) {
            body.m_hle_port_type = dstr_get_dev_hle_port_enum_by_string(value);
            return true;
        }
        DEV_INT_VALUE number(0);
        int kind = 0;
        // A bad value is reported here with its own message, and the key still counts as taken, so
        // parse_port does not add its general one.
        if (!number.set_from_string(value) || !number.get_int(&kind) || kind < -1 || kind > 28)
            input.error(stl_sprintf("Error: Illegal %s port data value %s", key.c_str(), value.c_str()));
        body.m_hle_port_type = kind;
        return true;
    }
    if (key == "INT_BUS_INDEX") {
        DEV_INT_VALUE number(0);
        // Replaces the index that recognise_bus took from the name, since key lines are read after
        // the name is split.
        return number.set_from_string(value) && number.get_int(&body.m_bus_index);
    }
    if constexpr (IS_INPUT<BODY>) {
        // Compiled for inputs only; in an output block this key falls through to false and
        // parse_port reports it.
        if (key == "BOOL_IS_INVERTED") {
            DEV_BOOL_VALUE flag(false);
            return flag.set_from_string(value) && flag.get_bool(&body.m_inverted);
        }
    }
    return false;
}

template <class BODY>
void parse_port(BODY& body, DEV_LINE_SOURCE& input, std::string const& port_name, CDB_WYSIWYG_TYPE wys_type) {
    // The reset comes first so that a reused body carries nothing over, and the name is split
    // before the type lookup, which needs the base name.
    body.init();
    std::string base_name;
    recognise_bus(input, body, port_name, wys_type, base_name);
    find_port_type(body, base_name, port_name, wys_type);

    std::string key, value;
    // Running out of lines ends the block without an error. The test for an empty port name is
    // made only at an end line.
    while (input.next()) {
        std::string const& line = input.text();
        // Either end line closes either kind of block.
        if (dev_hc_line::bare(line, "end_input") || dev_hc_line::bare(line, "end_output")) {
            if (port_name.empty())
                input.error("Error: X, Y or name is missing or invalid");
            return;
        }
        // Testing for a key before a comment is harmless: a key must start with a word character,
        // and '#', '|' and '/' are none, so "# a = 1" is never taken as a key.
        if (dev_hc_line::key(line, key, value)) {
            if (!take_key(input, body, key, value))
                input.error(
                    stl_sprintf("Error: Illegal port data key %s or value %s", key.c_str(), value.c_str()) +
                    (IS_INPUT<BODY>
                         ? "\nValid keys: INT_HLE_X, INT_HLE_Y, INT_HLE_PORT_ENUM, INT_BUS_INDEX, "
                           "BOOL_IS_INVERTED"
                         : "\nValid keys: INT_HLE_X, INT_HLE_Y, INT_HLE_PORT_ENUM, INT_BUS_INDEX"));
            continue;
        }
        if (dev_hc_line::blank(line) || dev_hc_line::comment(line))
            continue;
        input.error("Error: Unexpected non-empty non-comment port data line " + line);
    }
}

template <class BODY>
void write_port(BODY const& body, DEV_ARCHIVE* fp, CDB_WYSIWYG_TYPE wys_type, DEV_FAMILY_ENUM family) {
    DEV_CHECK(fp != NULL);
    std::string name;
    // The name comes from the stored port type, not from the text once read, so the spelling of a
    // bus bit is not kept; the bit itself goes into INT_BUS_INDEX below.
    if constexpr (IS_INPUT<BODY>)
        name = WYS_INFO::get_input_port_map_value(wys_type, body.m_input_type, 1);
    else
        name = WYS_INFO::get_output_port_map_value(wys_type, body.m_output_type, 1);
    fp->sprintf(IS_INPUT<BODY> ? "\tinput %s\n" : "\toutput %s\n", name.c_str());
    fp->sprintf("\t\t%s = %d\n", "INT_HLE_X", body.x_offset(family));
    fp->sprintf("\t\t%s = %d\n", "INT_HLE_Y", body.y_offset(family));
    // Three decimals are kept, so a position of 1.23456 is written as 1.235 and reads back as
    // that.
    fp->sprintf("\t\t%s = %.3f\n", "FLOAT_X_POSITION", double{body.m_x_pos});
    fp->sprintf("\t\t%s = %.3f\n", "FLOAT_Y_POSITION", double{body.m_y_pos});
    fp->sprintf("\t\t%s = %s\n", "INT_HLE_PORT_ENUM",
                body.m_hle_port_type == DEV_HLE_PORT_NONE
                    ? "-1"
                    : dstr_get_debug_string(static_cast<DEV_HLE_PORT_ENUM>(body.m_hle_port_type)));
    // A negative index means that the port is no bus bit, and the line is left out.
    if (body.m_bus_index >= 0)
        fp->sprintf("\t\t%s = %d\n", "INT_BUS_INDEX", body.m_bus_index);
    if constexpr (IS_INPUT<BODY>)
        fp->sprintf("\t\t%s = %s\n", "BOOL_IS_INVERTED", body.m_inverted ? "true" : "false");
    fp->sprintf(IS_INPUT<BODY> ? "\tend_input\n" : "\tend_output\n");
}

} // namespace

int dev_hc_port_offset(float position, bool along_x, DEV_FAMILY_ENUM family) {
    for (HLE_PITCH const& pitch : s_hle_pitches)
        if (pitch.m_family == family)
            return static_cast<int>(double{position} / (along_x ? pitch.m_x : pitch.m_y));
    DEV_FATAL("Unknown family. Unable to determine HLE dimension.");
}

// Lists all six data members of the input body; the seed differs from that of the output body.
void DEV_HC_IPORT_BODY::pdb_fields(PDB_FIELDS<DEV_HC_IPORT_BODY>& fields) {
    fields.seed(0x4c1a7e01);
    PDB_FIELD(m_x_pos);
    PDB_FIELD(m_y_pos);
    PDB_FIELD(m_hle_port_type);
    PDB_FIELD(m_input_type);
    PDB_FIELD(m_bus_index);
    PDB_FIELD(m_inverted);
}

void DEV_HC_OPORT_BODY::pdb_fields(PDB_FIELDS<DEV_HC_OPORT_BODY>& fields) {
    fields.seed(0x4c1a7e02);
    PDB_FIELD(m_x_pos);
    PDB_FIELD(m_y_pos);
    PDB_FIELD(m_hle_port_type);
    PDB_FIELD(m_output_type);
    PDB_FIELD(m_bus_index);
}

void DEV_HC_IPORT_BODY::parse_data(DEV_LINE_SOURCE& input, std::string const& port_name,
                                   CDB_WYSIWYG_TYPE wys_type, DEV_FAMILY_ENUM /*family*/) {
    parse_port(*this, input, port_name, wys_type);
}

void DEV_HC_OPORT_BODY::parse_data(DEV_LINE_SOURCE& input, std::string const& port_name,
                                   CDB_WYSIWYG_TYPE wys_type, DEV_FAMILY_ENUM /*family*/) {
    parse_port(*this, input, port_name, wys_type);
}

void DEV_HC_IPORT_BODY::write_data(DEV_ARCHIVE* fp, CDB_WYSIWYG_TYPE wys_type, DEV_FAMILY_ENUM family) const {
    write_port(*this, fp, wys_type, family);
}

void DEV_HC_OPORT_BODY::write_data(DEV_ARCHIVE* fp, CDB_WYSIWYG_TYPE wys_type, DEV_FAMILY_ENUM family) const {
    write_port(*this, fp, wys_type, family);
}

// The handle's unique_ptr deletes the body, so the caller must pass one allocated with new and
// must not delete it or give it to a second handle.
DEV_HC_IPORT::DEV_HC_IPORT(DEV_HC_IPORT_BODY const* body) : m_body(body) {
    DEV_CHECK_MSG(body != nullptr, "NULL body not allowed for HC_IPORTs. Only DEV can instantiate");
}

DEV_HC_OPORT::DEV_HC_OPORT(DEV_HC_OPORT_BODY const* body) : m_body(body) {
    DEV_CHECK_MSG(body != nullptr, "NULL body not allowed for HC_OPORTs. Only DEV can instantiate");
}

// Needs a handle built with a body, since a default-constructed one holds null, and a non-null
// `info`, whose body supplies the family that selects the pitch.
int DEV_HC_IPORT::x_offset(DEV_HC_INFO const* info) const {
    return m_body->x_offset(info->get_body()->get_family());
}

int DEV_HC_IPORT::y_offset(DEV_HC_INFO const* info) const {
    return m_body->y_offset(info->get_body()->get_family());
}

int DEV_HC_OPORT::x_offset(DEV_HC_INFO const* info) const {
    return m_body->x_offset(info->get_body()->get_family());
}

int DEV_HC_OPORT::y_offset(DEV_HC_INFO const* info) const {
    return m_body->y_offset(info->get_body()->get_family());
}
