/*
 * Fills a package object from its typed-key text, one line at a time. Each line goes through a
 * chain of steps that test it against a pattern, and a step that returns true has used the line
 * up. Two fields carry state between lines: whether a pin block is open, and the id of that pin.
 * They decide whether a key is looked up among the pin's keys or the package's. The pin count has
 * to be read before the first pin block, because a block can only name a pin that exists. Included
 * files run through the same loop, recursively.
 */
#include "ddb/dev/pads/dev_pkg_parser.h"

#include "ddb/dev/pads/dev_typed_line_reader.h"
#include "host/core/gen_string.h"

#include <cstdlib>

namespace {

// Error texts for the bool and int steps, shared by pin lines and package lines.
constexpr DEV_KEY_LINE_WORDS s_pkg_words{"Invalid bool value: ", "Invalid bool key: ", false};

// Patterns that are not special to package files, such as the include, end, int and string lines.
DEV_KEY_LINE_PATTERNS& shared() {
    return DEV_KEY_LINE_PATTERNS::get();
}

DEV_PKG_LINE_PATTERNS& own() {
    return DEV_PKG_LINE_PATTERNS::get();
}

} // namespace

// Nothing is cleared first, so the values read are added to what the package already holds. The
// null includer marks the outermost file.
void DEV_PKG_PARSER::read(FIO_PATH const& path) {
    read_file(path, nullptr);
}

void DEV_PKG_PARSER::read_file(FIO_PATH const& path, DEV_LINE_SOURCE const* includer) {
    DEV_CHECK(this->m_pkg_info != NULL);
    static DEV_LINE_SOURCE_MESSAGES const messages{"input.good()", "input.good()"};
    // The source keeps a link to its includer, which is still on the stack of the outer call, so
    // the chain lasts as long as the nested read.
    DEV_LINE_SOURCE source(path, includer, messages);
    // Every file starts outside a pin block; the state that it ends in carries back.
    m_in_pin_block = false;
    // Reset together with the flag, so that a pin id is set only while a block is open.
    m_in_progress_pin_id = DEV_ILLEGAL_PIN_ID;
    while (source.next())
        handle_line(source, source.text());
}

void DEV_PKG_PARSER::handle_line(DEV_LINE_SOURCE& source, std::string const& line) {
    // These two come first because they must be seen inside a block as well as outside it. A pin
    // line within an open block thus reaches the embedded definition error instead of failing as
    // an unknown pin key.
    if (read_include_file(source, line) || read_pin_start(source, line))
        return;
    // Pin and package steps share several patterns, so the same form of line, such as STRING_NAME
    // = "A1", would match both. The flag keeps the two key sets apart, and the return holds even
    // when the pin step gives false for a blank line.
    if (m_in_pin_block) {
        read_pin_data(source, line);
        return;
    }
    // The pin count is tried before the int keys because INT_NUM_PINS = 2 has the same INT_ form
    // as they do.
    if (read_num_pins(source, line) || read_pkg_info_bool_data(source, line) ||
        read_pkg_info_int_data(source, line) || read_pkg_info_string_data(source, line) ||
        read_pkg_info_vec_double_data(source, line) || read_pkg_info_vec_int_data(source, line) ||
        read_pkg_info_2d_int_data(source, line))
        return;
    read_report_error_if_not_empty_or_comment_line(source, line);
}

bool DEV_PKG_PARSER::read_pin_data(DEV_LINE_SOURCE& source, std::string const& line) {
    if (!m_in_pin_block)
        return false;
    if (read_pin_pad_ids(source, line) || read_pin_bool_data(source, line) ||
        read_pin_int_data(source, line) || read_pin_string_data(source, line) ||
        read_pin_vec_int_data(source, line) || read_pin_string_hash_data(source, line) ||
        read_pin_end(source, line))
        return true;
    read_report_error_if_not_empty_or_comment_line(source, line);
    return false;
}

bool DEV_PKG_PARSER::read_include_file(DEV_LINE_SOURCE const& source, std::string const& line) {
    if (!shared().m_include.match(line))
        return false;
    std::string name;
    shared().m_include.group(1, name);
    // A relative name is resolved from the folder of the file that holds the include line, not
    // from the working directory.
    FIO_PATH path = source.include_path(name, DEV_INCLUDE_RULE::BESIDE_INCLUDING_FILE);
    // Only a path built from the includer's folder and a relative name is simplified; an absolute
    // name is used as written.
    if (source.path().has_directory() && !FIO_PATH(name).absolute())
        path.become_simplified();
    // Reads the whole nested file before returning, after which the outer loop goes on with the
    // line below the include.
    read_file(path, &source);
    return true;
}

// Last stop of both chains: a line that no step has taken must be blank or a comment.
void DEV_PKG_PARSER::read_report_error_if_not_empty_or_comment_line(DEV_LINE_SOURCE const& source,
                                                                    std::string const& line) {
    if (!shared().is_blank_or_comment(line))
        source.syntax_error();
}

void DEV_PKG_PARSER::read_report_error_if_found_embedded_defination(DEV_LINE_SOURCE const& source) {
    if (m_in_pin_block)
        source.error("Embedded definitions not allowed!");
}

// Leaves id untouched when it returns false. Base 10 is given outright, so a leading zero does not
// turn the label into octal.
bool DEV_PKG_PARSER::string_to_id(std::string const& text, unsigned& id) const {
    if (!dev_string_is_integer(text))
        return false;
    id = static_cast<unsigned>(std::strtoul(text.c_str(), nullptr, 10));
    return true;
}

unsigned DEV_PKG_PARSER::get_pin(std::string const& label) const {
    unsigned id = 0;
    if (!string_to_id(label, id)) {
        dev_msg_debug("ERROR: pin label should be an integer number!");
        return DEV_ILLEGAL_PIN_ID;
    }
    // The count is an exclusive limit: with 2 pins, labels 0 and 1 pass and 2 is turned down.
    // Unlike read_pin_start, this lookup reports and returns an illegal id rather than ending the
    // run.
    if (id >= m_pkg_info->get_number_of_pins()) {
        dev_msg_debug("ERROR: Ignoring pin %d as PKG_INFO only has %d pins", static_cast<int>(id),
                      static_cast<int>(m_pkg_info->get_number_of_pins()));
        return DEV_ILLEGAL_PIN_ID;
    }
    return id;
}

bool DEV_PKG_PARSER::read_pin_start(DEV_LINE_SOURCE const& source, std::string const& line) {
    if (!own().m_pin.match(line))
        return false;
    // Must run before the flag is set below, or every pin line would look embedded.
    read_report_error_if_found_embedded_defination(source);
    std::string label;
    own().m_pin.group(1, label);
    m_in_pin_block = true;
    unsigned id = 0;
    // The call inside the check also fills id, which the range test below relies on, so the check
    // cannot be dropped without moving the conversion.
    DEV_CHECK_MSG(string_to_id(label, id), "ERROR: pin label should be an integer number!");
    unsigned const count = m_pkg_info->get_number_of_pins();
    // While no pins have been made the count is 0, so even pin 0 fails here. That is why
    // INT_NUM_PINS has to come first.
    if (id >= count) {
        DEV_FATAL(stl_sprintf("ERROR: Ignoring pin %d as PKG_INFO only has %d pins", static_cast<int>(id),
                              static_cast<int>(count)));
    }
    m_in_progress_pin_id = id;
    return true;
}

// Reached from the line loop only while a block is open; a stray end line outside one goes to the
// package steps and then to the syntax check.
bool DEV_PKG_PARSER::read_pin_end(DEV_LINE_SOURCE const&, std::string const& line) {
    if (!shared().m_end.match(line))
        return false;
    m_in_pin_block = false;
    m_in_progress_pin_id = DEV_ILLEGAL_PIN_ID;
    return true;
}

bool DEV_PKG_PARSER::read_num_pins(DEV_LINE_SOURCE& source, std::string const& line) {
    if (!own().m_num_pins.match(line))
        return false;
    std::string text;
    own().m_num_pins.group(1, text);
    int count = 0;
    if (!dev_string_to_int(text, count))
        source.error("Invalid int value: " + text);
    dev_msg_debug("Allocating %d PINS", count);
    for (int i = 0; i < count; ++i) {
        auto* const pin = new DEV_PIN;
        // The package takes the pin over; the parser keeps no pointer to it and never deletes it.
        m_pkg_info->add_pin(pin);
        unsigned const new_id = static_cast<unsigned>(i);
        // Pin blocks refer to pins by number, so the ids must run 0, 1, 2 in the order of
        // creation.
        DEV_CHECK(new_id == pin->get_id());
    }
    return true;
}

bool DEV_PKG_PARSER::read_pin_pad_ids(DEV_LINE_SOURCE& source, std::string const& line) {
    if (!own().m_pad_ids.match(line))
        return false;
    // The steps are public and can be called without an open block, in which case there is no pin
    // to add pads to.
    DEV_CHECK(m_in_progress_pin_id != DEV_ILLEGAL_PIN_ID);
    std::string list;
    own().m_pad_ids.group(1, list);
    m_pad_id_tokens.init(list, ", ", false, false);
    std::string piece;
    // With PAD_IDS = 4, 5 in the block of pin 0, the loop adds pad 4 and then pad 5 to pin 0.
    while (m_pad_id_tokens.get_token(piece)) {
        int pad_id = 0;
        if (!dev_string_to_int(piece, pad_id))
            source.error("Invalid DEV_PAD_ID value: " + piece);
        m_pkg_info->add_pad_id_to_pin(m_in_progress_pin_id, static_cast<unsigned>(pad_id));
    }
    return true;
}

// Pin keys

bool DEV_PKG_PARSER::read_pin_bool_data(DEV_LINE_SOURCE& source, std::string const& line) {
    return dev_read_bool_line<DEV_PIN_BOOL_DATA_ENUM>(
        source, line, own().m_bool, s_pkg_words, [&](DEV_PIN_BOOL_DATA_ENUM key, bool value) {
            m_pkg_info->set_pin_bool_data(m_in_progress_pin_id, key, value);
        });
}

bool DEV_PKG_PARSER::read_pin_int_data(DEV_LINE_SOURCE& source, std::string const& line) {
    return dev_read_int_line<DEV_PIN_INT_DATA_ENUM>(
        source, line, shared().m_int, s_pkg_words, [&](DEV_PIN_INT_DATA_ENUM key, int value) {
            m_pkg_info->set_pin_int_data(m_in_progress_pin_id, key, value);
        });
}

bool DEV_PKG_PARSER::read_pin_string_data(DEV_LINE_SOURCE& source, std::string const& line) {
    return dev_read_string_line<DEV_PIN_STRING_DATA_ENUM>(
        source, line, shared().m_string, [&](DEV_PIN_STRING_DATA_ENUM key, std::string const& value) {
            m_pkg_info->set_pin_string_data(m_in_progress_pin_id, key, value);
            // The name is also entered in the package's string index, so that the pin's id can be
            // found by name. Other string keys are only stored.
            if (key == DEV_PIN_STRING_NAME)
                m_pkg_info->add_to_ids_by_string_hash(value, m_in_progress_pin_id);
        });
}

bool DEV_PKG_PARSER::read_pin_vec_int_data(DEV_LINE_SOURCE& source, std::string const& line) {
    return dev_read_vec_int_line<DEV_PIN_VEC_INT_DATA_ENUM>(
        source, line, shared().m_vec_int, [&](DEV_PIN_VEC_INT_DATA_ENUM key, DEV_VEC_INT const& values) {
            m_pkg_info->set_pin_vec_int_data(m_in_progress_pin_id, key, values);
        });
}

bool DEV_PKG_PARSER::read_pin_string_hash_data(DEV_LINE_SOURCE& source, std::string const& line) {
    // A table may run over several lines, so the pattern for its continuation lines goes in beside
    // the one for its first line.
    return dev_read_string_hash_line<DEV_PIN_STRING_HASH_DATA_ENUM>(
        source, line, shared().m_string_hash, shared().m_string_hash_continuation,
        [&](DEV_PIN_STRING_HASH_DATA_ENUM key, DEV_STRING_TABLE const& table) {
            m_pkg_info->set_pin_string_hash_data(m_in_progress_pin_id, key, table);
        });
}

// Package keys

bool DEV_PKG_PARSER::read_pkg_info_bool_data(DEV_LINE_SOURCE& source, std::string const& line) {
    // Uses the same bool pattern as the pin step; only the key enum and the setter differ, and no
    // pin id is involved.
    return dev_read_bool_line<DEV_PKG_INFO_BOOL_DATA_ENUM>(
        source, line, own().m_bool, s_pkg_words,
        [&](DEV_PKG_INFO_BOOL_DATA_ENUM key, bool value) { m_pkg_info->set_bool_data(key, value); });
}

bool DEV_PKG_PARSER::read_pkg_info_int_data(DEV_LINE_SOURCE& source, std::string const& line) {
    return dev_read_int_line<DEV_PKG_INFO_INT_DATA_ENUM>(
        source, line, shared().m_int, s_pkg_words,
        [&](DEV_PKG_INFO_INT_DATA_ENUM key, int value) { m_pkg_info->set_int_data(key, value); });
}

bool DEV_PKG_PARSER::read_pkg_info_string_data(DEV_LINE_SOURCE& source, std::string const& line) {
    return dev_read_string_line<DEV_PKG_INFO_STRING_DATA_ENUM>(
        source, line, shared().m_string, [&](DEV_PKG_INFO_STRING_DATA_ENUM key, std::string const& value) {
            m_pkg_info->set_string_data(key, value);
        });
}

bool DEV_PKG_PARSER::read_pkg_info_vec_int_data(DEV_LINE_SOURCE& source, std::string const& line) {
    return dev_read_vec_int_line<DEV_PKG_INFO_VEC_INT_DATA_ENUM>(
        source, line, shared().m_vec_int, [&](DEV_PKG_INFO_VEC_INT_DATA_ENUM key, DEV_VEC_INT const& values) {
            m_pkg_info->set_vec_int_data(key, values);
        });
}

bool DEV_PKG_PARSER::read_pkg_info_vec_double_data(DEV_LINE_SOURCE& source, std::string const& line) {
    return dev_read_vec_double_line<DEV_PKG_INFO_VEC_DOUBLE_DATA_ENUM>(
        source, line, own().m_vec_double,
        [&](DEV_PKG_INFO_VEC_DOUBLE_DATA_ENUM key, DEV_VEC_DOUBLE const& values) {
            m_pkg_info->set_vec_double_data(key, values);
        });
}

bool DEV_PKG_PARSER::read_pkg_info_2d_int_data(DEV_LINE_SOURCE& source, std::string const& line) {
    // Like the pin's string table, this value may continue on further lines and needs both
    // patterns.
    return dev_read_2d_int_line<DEV_PKG_INFO_2D_INT_DATA_ENUM>(
        source, line, shared().m_2d_int, shared().m_2d_int_continuation,
        [&](DEV_PKG_INFO_2D_INT_DATA_ENUM key, DEV_2D_INT const& rows) {
            m_pkg_info->set_2d_int_data(key, rows);
        });
}

// The enum type of the key chooses between this overload and the pin one below.
bool DEV_PKG_PARSER::string_to_vec_int(DEV_PKG_INFO_VEC_INT_DATA_ENUM key, std::string& text,
                                       DEV_VEC_INT& values) const {
    return dev_string_to_vec_int(key, text, values);
}

bool DEV_PKG_PARSER::string_to_vec_int(DEV_PIN_VEC_INT_DATA_ENUM key, std::string& text,
                                       DEV_VEC_INT& values) const {
    return dev_string_to_vec_int(key, text, values);
}

// The package's entry points into the text form

void DEV_PKG_INFO_BODY::read_pkg_file(FIO_PATH const& path) {
    // A fresh parser for each call, so no block state is left over from an earlier read.
    DEV_PKG_PARSER(this).read(path);
}

void DEV_PKG_INFO_BODY::write_pkg_file(FIO_PATH const& path, int compression_level) {
    DEV_PKG_PARSER(this).write(path, compression_level);
}
