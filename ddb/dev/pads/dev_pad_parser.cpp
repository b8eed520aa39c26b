/*
 * Turns the lines of a pad text file into records of the pad database that m_pad_info points to.
 * Each line runs down the chain of readers in handle_line, and the first one that takes it ends
 * the chain. A block start sets a flag and the in-progress pointers, the lines after it fill that
 * record, and the end line clears them; included files run through the same object and so share
 * this state. Order in the file matters: the pad count has to come before the numbered pad blocks,
 * and a standard's block before a pad that lists it. Typed line readers convert the text and hand
 * key and value to a callback that stores them.
 */
#include "ddb/dev/pads/dev_pad_parser.h"

#include "ddb/dev/pads/dev_typed_line_reader.h"
#include "host/core/gen_string.h"
#include "host/names/dev_current_strength_enum.h"

#include <cstdlib>

namespace {

// Passed to the int and bool line readers of pads, standards, rules and the database alike, so a
// change of these words shows in the messages of all four.
constexpr DEV_KEY_LINE_WORDS s_pad_words{"Invalid boolean value: ", "Invalid boolean key: ", true};

// A form keeps the groups of its latest match, and these forms are used by many readers, so copy
// the groups out before the same form is matched again.
DEV_KEY_LINE_PATTERNS& shared() {
    return DEV_KEY_LINE_PATTERNS::get();
}

DEV_PAD_LINE_PATTERNS& own() {
    return DEV_PAD_LINE_PATTERNS::get();
}

/// Group 1 of the pattern's match on the line.
bool match_one(DEV_LINE_FORM& pattern, std::string const& line, std::string& group) {
    // On a failed match the caller's string stays as it was, so callers test the result before
    // they use the group.
    if (!pattern.match(line))
        return false;
    pattern.group(1, group);
    return true;
}

} // namespace

// A null includer marks the outermost file; files reached through an include line get the source
// of the file that names them.
void DEV_PAD_PARSER::read(FIO_PATH const& path) {
    read_file(path, nullptr);
}

// Runs once for the outermost file and once more, recursively, for each include line. Nothing
// about blocks is reset here, which is what lets an included file go on with the block that its
// includer has open.
void DEV_PAD_PARSER::read_file(FIO_PATH const& path, DEV_LINE_SOURCE const* includer) {
    DEV_CHECK(this->m_pad_info != NULL);
    static DEV_LINE_SOURCE_MESSAGES const messages{"File: %s does not exist!", "input.good()"};
    DEV_LINE_SOURCE source(path, includer, messages);
    while (source.next())
        handle_line(source, source.text());
}

// The order of the chain carries meaning. Starts are tested before block contents, so a start line
// inside an open block reaches the check for embedded definitions instead of ending as a syntax
// error. The database's own values come last, so an open block gets the first chance at a line
// form that both of them read.
void DEV_PAD_PARSER::handle_line(DEV_LINE_SOURCE& source, std::string const& line) {
    if (read_include_file(source, line) || read_io_standard_start(source, line) ||
        read_io_rule_start(source, line) || read_pad_start(source, line) ||
        read_default_pad_start(source, line) || read_pad_data(source, line) ||
        read_io_standard(source, line) || read_io_rule(source, line) || read_pad_info_data(source, line))
        return;
    // Blank and comment lines are not filtered out beforehand: they pass through all the readers
    // above, refused by each, and are accepted here.
    read_report_error_if_not_empty_or_comment_line(source, line);
}

// Blocks

bool DEV_PAD_PARSER::read_include_file(DEV_LINE_SOURCE const& source, std::string const& line) {
    std::string name;
    // The name is copied out of the shared form, because the nested read matches the same form
    // again on its own lines.
    if (!match_one(shared().m_include, line, name))
        return false;
    FIO_PATH path = source.include_path(name, DEV_INCLUDE_RULE::BESIDE_INCLUDING_FILE);
    // The path is simplified and reported only for a relative name in a file whose own path has a
    // directory. An absolute name, or an includer given as a bare file name, leaves the path just
    // as include_path built it.
    if (source.path().has_directory() && !FIO_PATH(name).absolute()) {
        path.become_simplified();
        dev_msg_debug("directory %s", source.path().full_directory().c_str());
        dev_msg_debug("File %s's relative include file %s resolved to %s", source.path().fullpath().c_str(),
                      name.c_str(), path.fullpath().c_str());
    }
    // The open block and the records in progress carry into the included file and back.
    read_file(path, &source);
    // The include line itself counts as taken whatever the nested file held, since a fault in
    // there has already ended the run.
    return true;
}

// Called by each block start before it sets its own flag; afterwards the start would see itself as
// the open block and refuse every definition.
void DEV_PAD_PARSER::read_report_error_if_found_embedded_defination(DEV_LINE_SOURCE const& source) {
    if (any_block_open())
        source.error("Embedded definitions not allowed!");
}

void DEV_PAD_PARSER::read_report_error_if_not_empty_or_comment_line(DEV_LINE_SOURCE const& source,
                                                                    std::string const& line) {
    if (!shared().is_blank_or_comment(line))
        source.syntax_error();
}

// Opens a block by name. The descriptor and its body are both kept, so the lines that follow need
// no further lookup by name.
bool DEV_PAD_PARSER::read_io_standard_start(DEV_LINE_SOURCE const& source, std::string const& line) {
    std::string name;
    if (!match_one(own().m_io_standard, line, name))
        return false;
    read_report_error_if_found_embedded_defination(source);
    m_in_io_standard = true;
    m_in_progress_io_standard = get_or_create_io_standard(name);
    m_in_progress_io_standard_body = m_in_progress_io_standard->get_body();
    return true;
}

// A known name gives back the existing descriptor, which is how a block opened a second time goes
// on filling the same record.
DEV_IO_STANDARD_DESC* DEV_PAD_PARSER::get_or_create_io_standard(std::string const& name) {
    if (DEV_IO_STANDARD_DESC* const known = m_pad_info->get_io_standard_by_string(name))
        return known;
    auto body = std::make_unique<DEV_IO_STANDARD_DESC_BODY>();
    // The standard starts out invalid and stays so until an INT_IO_STANDARD line of the block sets
    // it; the name alone is not turned into an enum value here.
    body->set_int_data(DEV_IO_STANDARD_DESC_INT_IO_STANDARD, DEV_IO_STANDARD_INVALID);
    body->set_string_data(DEV_IO_STANDARD_DESC_STRING_NAME, name);
    // The unique_ptr holds the body while it is being filled and lets go only when the descriptor
    // takes it over. The parser never deletes the descriptor after add_io_standard.
    auto* const desc = new DEV_IO_STANDARD_DESC(body.release());
    m_pad_info->add_io_standard(desc);
    return desc;
}

// Works as read_io_standard_start does, but the name has to be a known rule, because rules are
// found by enum value and not by text.
bool DEV_PAD_PARSER::read_io_rule_start(DEV_LINE_SOURCE const& source, std::string const& line) {
    std::string name;
    if (!match_one(own().m_io_rule, line, name))
        return false;
    read_report_error_if_found_embedded_defination(source);
    m_in_io_rule = true;
    m_in_progress_io_rule = get_or_create_io_rule(name);
    m_in_progress_io_rule_body = m_in_progress_io_rule->get_body();
    return true;
}

DEV_IO_RULE* DEV_PAD_PARSER::get_or_create_io_rule(std::string const& name) {
    // Tested before the conversion below, so an unknown rule name stops here rather than being
    // looked up under a meaningless enum value.
    DEV_CHECK_MSG(::dstr_exists_dev_io_rule_enum_by_string(name.c_str()),
                  "::dstr_exists_dev_io_rule_enum_by_string(name.c_str())");
    DEV_IO_RULE_ENUM const rule_enum = dstr_get_dev_io_rule_enum_by_string(name);
    if (DEV_IO_RULE* const known = m_pad_info->get_io_rule_by_enum(rule_enum))
        return known;
    auto body = std::make_unique<DEV_IO_RULE_BODY>();
    // The rule number is set before any line of the block is read; read_io_rule_int_data builds
    // the rule's id from it.
    body->set_int_data(DEV_IO_RULE_INT_RULE, rule_enum);
    auto* const rule = new DEV_IO_RULE(body.release());
    m_pad_info->add_io_rule(rule);
    return rule;
}

// Unlike standards and rules, a pad is never created by its block: it must already exist from the
// INT_PAD_COUNT line.
bool DEV_PAD_PARSER::read_pad_start(DEV_LINE_SOURCE const& source, std::string const& line) {
    std::string label;
    if (!match_one(own().m_pad, line, label))
        return false;
    read_report_error_if_found_embedded_defination(source);
    m_in_pad = true;
    m_in_progress_pad = get_pad(label);
    m_in_progress_pad_body = m_in_progress_pad->get_body();
    return true;
}

DEV_PAD* DEV_PAD_PARSER::get_pad(std::string const& label) const {
    DEV_CHECK_MSG(dev_string_is_integer(label), "ERROR: pad label should be an integer number!");
    // Kept as a long until the range test. Digits too many for a long come back from strtol as its
    // largest or smallest value, which the test below refuses as well.
    long const number = std::strtol(label.c_str(), nullptr, 10);
    int const count = m_pad_info->get_number_of_pads();
    // Labels count from zero: with 2 pads, labels 0 and 1 pass and label 2 is fatal. On a database
    // without pads every label is refused.
    if (number < 0 || number >= count) {
        DEV_FATAL(stl_sprintf("ERROR: Ignoring pad %d as PAD_INFO only has %d pads", static_cast<int>(number),
                              count));
    }
    return m_pad_info->get_pad(static_cast<unsigned>(number));
}

bool DEV_PAD_PARSER::read_default_pad_start(DEV_LINE_SOURCE const& source, std::string const& line) {
    if (!own().m_default_pad.match(line))
        return false;
    read_report_error_if_found_embedded_defination(source);
    m_in_pad = true;
    // The default pad is a body without a DEV_PAD around it, so the pad pointer stays null while
    // the block is open. Code that runs inside a pad block must work from the body.
    m_in_progress_pad = nullptr;
    m_in_progress_pad_body = m_pad_info->get_default_pad_body();
    return true;
}

// All three block kinds close with the same end form. Which record is closed depends on who asks:
// each end reader is the last step of its block's own chain, and that chain runs only while the
// block's flag is set. An end line with no block open reaches none of them.
bool DEV_PAD_PARSER::read_pad_end(DEV_LINE_SOURCE const&, std::string const& line) {
    if (!shared().m_end.match(line))
        return false;
    m_in_pad = false;
    m_in_progress_pad = nullptr;
    m_in_progress_pad_body = nullptr;
    return true;
}

// Clearing the pointers along with the flag lets the check in read_io_standard catch a flag that
// is set without a record behind it.
bool DEV_PAD_PARSER::read_io_standard_end(DEV_LINE_SOURCE const&, std::string const& line) {
    if (!shared().m_end.match(line))
        return false;
    m_in_io_standard = false;
    m_in_progress_io_standard = nullptr;
    m_in_progress_io_standard_body = nullptr;
    return true;
}

// The rule itself stays in the database; only the parser's hold on it ends, so a later block of
// the same name can pick it up again.
bool DEV_PAD_PARSER::read_io_rule_end(DEV_LINE_SOURCE const&, std::string const& line) {
    if (!shared().m_end.match(line))
        return false;
    m_in_io_rule = false;
    m_in_progress_io_rule = nullptr;
    m_in_progress_io_rule_body = nullptr;
    return true;
}

// Lines inside the blocks

bool DEV_PAD_PARSER::read_pad_data(DEV_LINE_SOURCE& source, std::string const& line) {
    if (!m_in_pad)
        return false;
    // The body is checked and not the pad, since the pad is null throughout a default_pad block.
    DEV_CHECK(m_in_progress_pad_body != NULL);
    DEV_PAD_BODY* const pad = m_in_progress_pad_body;
    // The first reader to take the line ends the chain, so an IO_STANDARDS line is done before
    // read_pad_string_data and its device check. Lines that get further, blank lines and the end
    // line included, do need the device.
    return read_pad_io_standard(source, line, pad) || read_pad_string_data(source, line, pad) ||
           read_pad_int_data(source, line, pad) || read_pad_bool_data(source, line, pad) ||
           read_pad_2d_int_data(source, line, pad) || read_pad_string_hash_data(source, line, pad) ||
           read_pad_end(source, line);
}

// Tries the current-strength lines first, then the typed keys, then the end line. A false result
// hands the line on to the readers after it in handle_line.
bool DEV_PAD_PARSER::read_io_standard(DEV_LINE_SOURCE& source, std::string const& line) {
    if (!m_in_io_standard)
        return false;
    DEV_CHECK(m_in_progress_io_standard != NULL);
    DEV_IO_STANDARD_DESC_BODY* const desc = m_in_progress_io_standard_body;
    return read_io_standard_current_set_data(source, line, desc) ||
           read_io_standard_string_data(source, line, desc) ||
           read_io_standard_int_data(source, line, desc) || read_io_standard_bool_data(source, line, desc) ||
           read_io_standard_2d_int_data(source, line, desc) || read_io_standard_end(source, line);
}

bool DEV_PAD_PARSER::read_io_rule(DEV_LINE_SOURCE& source, std::string const& line) {
    if (!m_in_io_rule)
        return false;
    DEV_CHECK(m_in_progress_io_rule != NULL);
    DEV_IO_RULE_BODY* const io_rule_body = m_in_progress_io_rule_body;
    DEV_CHECK(io_rule_body != NULL);
    // Rules have string, int and bool values but no tables, so a table line is not tried against
    // the rule here.
    return read_io_rule_string_data(source, line, io_rule_body) ||
           read_io_rule_int_data(source, line, io_rule_body) ||
           read_io_rule_bool_data(source, line, io_rule_body) || read_io_rule_end(source, line);
}

// Needs no open block and tests no flag: it is also offered the lines that an open block did not
// take.
bool DEV_PAD_PARSER::read_pad_info_data(DEV_LINE_SOURCE& source, std::string const& line) {
    return read_pad_info_string_data(source, line) || read_pad_info_int_data(source, line) ||
           read_pad_info_bool_data(source, line) || read_pad_info_vec_string_data(source, line) ||
           read_pad_info_vec_int_data(source, line) || read_pad_info_2d_int_data(source, line);
}

// Pads

bool DEV_PAD_PARSER::read_pad_io_standard(DEV_LINE_SOURCE& source, std::string const& line,
                                          DEV_PAD_BODY* pad_body) {
    DEV_CHECK(pad_body != NULL);
    std::string names;
    if (!match_one(own().m_io_standards, line, names))
        return false;
    // One line can name several standards, and each is added to the pad in the order written.
    DEV_TOKENIZER tokens;
    tokens.init(names, ", ", false, false);
    std::string name;
    while (tokens.get_token(name)) {
        // Looks the name up without creating it, unlike a block start, so a standard has to be
        // defined above the pads that use it.
        DEV_IO_STANDARD_DESC* const desc = m_pad_info->get_io_standard_by_string(name);
        if (!desc)
            source.error("Invalid IO standard type: " + name);
        pad_body->add_io_standard(desc);
    }
    return true;
}

bool DEV_PAD_PARSER::read_pad_string_data(DEV_LINE_SOURCE& source, std::string const& line,
                                          DEV_PAD_BODY* pad_body) {
    DEV_CHECK(pad_body != NULL);
    // On every line of a pad block, before the line is matched: not only the lines that name pads need the
    // device.
    dev_pad_device_check(this->m_pad_info->get_device());
    return dev_read_string_line<DEV_PAD_STRING_DATA_ENUM>(
        source, line, shared().m_string, [&](DEV_PAD_STRING_DATA_ENUM key, std::string const& value) {
            // The value is stored first, then made searchable. A pad name always enters the string
            // table; auxiliary names do so only for a device that supports them, though the text
            // is stored either way.
            pad_body->set_string_data(key, value);
            if (key == DEV_PAD_STRING_PAD_NAME)
                m_pad_info->add_to_ids_by_string_hash(value, pad_body->get_id());
            else if (key == DEV_PAD_STRING_AUX_NAMES &&
                     dev_pad_device_has_new_ddb_support(m_pad_info->get_device()))
                add_aux_string_to_hash(value, pad_body->get_id());
        });
}

bool DEV_PAD_PARSER::read_pad_int_data(DEV_LINE_SOURCE& source, std::string const& line,
                                       DEV_PAD_BODY* pad_body) {
    DEV_CHECK(pad_body != NULL);
    return dev_read_int_line<DEV_PAD_INT_DATA_ENUM>(
        source, line, shared().m_int, s_pad_words, [&](DEV_PAD_INT_DATA_ENUM key, int value) {
            // An illegal global id is stored like other values but not entered in the table, so
            // pads without a global id do not all claim the same key there.
            pad_body->set_int_data(key, value);
            if (key != DEV_PAD_INT_GLOBAL_ID || static_cast<unsigned>(value) == DEV_ILLEGAL_GLOBAL_ID)
                return;
            // The default pad stands for no pad, so no global id can name it.
            if (pad_body->get_id() == DEV_ILLEGAL_GLOBAL_ID)
                source.error("Invalid int value: \"" + std::to_string(value) + "\"");
            m_pad_info->add_to_ids_by_global_id_hash(static_cast<unsigned>(value), pad_body->get_id(), true);
        });
}

bool DEV_PAD_PARSER::read_pad_bool_data(DEV_LINE_SOURCE& source, std::string const& line,
                                        DEV_PAD_BODY* pad_body) {
    DEV_CHECK(pad_body != NULL);
    return dev_read_bool_line<DEV_PAD_BOOL_DATA_ENUM>(
        source, line, own().m_bool, s_pad_words,
        [&](DEV_PAD_BOOL_DATA_ENUM key, bool value) { pad_body->set_bool_data(key, value); });
}

bool DEV_PAD_PARSER::read_pad_2d_int_data(DEV_LINE_SOURCE& source, std::string const& line,
                                          DEV_PAD_BODY* pad_body) {
    DEV_CHECK(pad_body != NULL);
    // The source goes along with a second form for continuation lines, because a table can run
    // over more than one line.
    return dev_read_2d_int_line<DEV_PAD_2D_INT_DATA_ENUM>(
        source, line, shared().m_2d_int, shared().m_2d_int_continuation,
        [&](DEV_PAD_2D_INT_DATA_ENUM key, DEV_2D_INT&& rows) {
            pad_body->set_2d_int_data(key, std::move(rows));
        });
}

bool DEV_PAD_PARSER::read_pad_string_hash_data(DEV_LINE_SOURCE& source, std::string const& line,
                                               DEV_PAD_BODY* pad_body) {
    DEV_CHECK(pad_body != NULL);
    return dev_read_string_hash_line<DEV_PAD_STRING_HASH_DATA_ENUM>(
        source, line, shared().m_string_hash, shared().m_string_hash_continuation,
        [&](DEV_PAD_STRING_HASH_DATA_ENUM key, DEV_STRING_TABLE const& table) {
            pad_body->set_string_hash_data(key, table);
        });
}

// For "A/B, C" the whole text is entered, then "A/B", "A", "B" and "C". A text with slashes but no
// comma is split at the slashes straight away, and one with neither is entered just once, whole.
void DEV_PAD_PARSER::add_aux_string_to_hash(std::string const& names, unsigned int pad_id) {
    m_pad_info->add_to_ids_by_string_hash(names, pad_id);
    if (names.find(',') != std::string::npos)
        add_aux_strings_to_hash(names, ",", "/", pad_id);
    else if (names.find('/') != std::string::npos)
        add_aux_strings_to_hash(names, "/", nullptr, pad_id);
}

void DEV_PAD_PARSER::add_aux_strings_to_hash(std::string const& text, char const* separators,
                                             char const* sub_separators, unsigned int pad_id) {
    DEV_TOKENIZER tokens;
    tokens.init(text, separators, false, false);
    std::string token;
    while (tokens.get_token(token)) {
        std::string const piece(gen_remove_leading_and_trailing_white_spaces(token));
        // The first pad to claim a piece keeps it. A piece that already names a pad is skipped
        // altogether, so its parts at slashes are not entered from here either.
        if (piece.empty() || m_pad_info->get_pad_id_by_string(piece) != DEV_ILLEGAL_GLOBAL_ID)
            continue;
        m_pad_info->add_to_ids_by_string_hash(piece, pad_id);
        // Goes at most one level deeper, because the nested call gets no sub-separators: a comma
        // list is split at slashes, and the results are left whole.
        if (sub_separators && *sub_separators && piece.find_first_of(sub_separators) != std::string::npos)
            add_aux_strings_to_hash(piece, sub_separators, nullptr, pad_id);
    }
}

// I/O standard descriptors

bool DEV_PAD_PARSER::string_to_current_enum_value(std::string const& text,
                                                  DEV_CURRENT_STRENGTH_ENUM& value) const {
    // A number is taken as the enum value itself, not looked up as a name: "3" gives the
    // enumerator with value 3. Other text must be a known name; if it is not, the output is left
    // unchanged.
    if (dev_string_is_integer(text)) {
        value = static_cast<DEV_CURRENT_STRENGTH_ENUM>(std::strtol(text.c_str(), nullptr, 10));
        return true;
    }
    if (!dstr_exists_dev_current_strength_enum_by_string(text))
        return false;
    value = dstr_get_dev_current_strength_enum_by_string(text);
    return true;
}

bool DEV_PAD_PARSER::read_io_standard_current_set_data(DEV_LINE_SOURCE& source, std::string const& line,
                                                       DEV_IO_STANDARD_DESC_BODY* io_standard_body) {
    DEV_CHECK(io_standard_body != NULL);
    std::string text;
    // A list of strengths for the current set; each is converted on its own, and one bad entry
    // ends the run.
    if (match_one(own().m_current_set, line, text)) {
        DEV_TOKENIZER tokens;
        tokens.init(text, ", ", false, false);
        std::string strength;
        while (tokens.get_token(strength)) {
            // The 2 mA start value is never stored: either the conversion replaces it or the run
            // ends.
            DEV_CURRENT_STRENGTH_ENUM current = DEV_CURRENT_STRENGTH_2MA;
            if (!string_to_current_enum_value(strength, current))
                source.error("Invalid current value: " + strength);
            io_standard_body->add_current_enum(current);
        }
        return true;
    }
    // The VCC and GND lines differ in their form and in the setter called, so one path serves
    // both. The GND form is matched only when the VCC form has failed, which leaves the chosen
    // form holding this line's groups for the two reads below.
    bool const vcc = own().m_real_vcc_current.match(line);
    DEV_LINE_FORM& pattern = vcc ? own().m_real_vcc_current : own().m_real_gnd_current;
    if (!vcc && !pattern.match(line))
        return false;
    // Group 1 is the strength, as a number or a name, and group 2 the measured current, which must
    // be an integer.
    std::string strength, value;
    pattern.group(1, strength);
    pattern.group(2, value);
    DEV_CURRENT_STRENGTH_ENUM current = DEV_CURRENT_STRENGTH_2MA;
    if (!string_to_current_enum_value(strength, current))
        source.error("Invalid current value: " + strength);
    int number = 0;
    if (!dev_string_to_int(value, number))
        source.error("Invalid int value: \"" + value + "\"");
    if (vcc)
        io_standard_body->set_real_vcc_current(current, number);
    else
        io_standard_body->set_real_gnd_current(current, number);
    return true;
}

bool DEV_PAD_PARSER::read_io_standard_string_data(DEV_LINE_SOURCE& source, std::string const& line,
                                                  DEV_IO_STANDARD_DESC_BODY* io_standard_body) {
    DEV_CHECK(io_standard_body != NULL);
    return dev_read_string_line<DEV_IO_STANDARD_DESC_STRING_DATA_ENUM>(
        source, line, shared().m_string,
        [&](DEV_IO_STANDARD_DESC_STRING_DATA_ENUM key, std::string const& value) {
            io_standard_body->set_string_data(key, value);
        });
}

bool DEV_PAD_PARSER::read_io_standard_int_data(DEV_LINE_SOURCE& source, std::string const& line,
                                               DEV_IO_STANDARD_DESC_BODY* io_standard_body) {
    DEV_CHECK(io_standard_body != NULL);
    // The value may be written as a name, as in INT_IO_STANDARD = LVDS, and reaches the callback
    // as an int. That line replaces the invalid standard a new descriptor starts with.
    return dev_read_int_line<DEV_IO_STANDARD_DESC_INT_DATA_ENUM>(
        source, line, shared().m_int, s_pad_words, [&](DEV_IO_STANDARD_DESC_INT_DATA_ENUM key, int value) {
            io_standard_body->set_int_data(key, value);
        });
}

bool DEV_PAD_PARSER::read_io_standard_bool_data(DEV_LINE_SOURCE& source, std::string const& line,
                                                DEV_IO_STANDARD_DESC_BODY* io_standard_body) {
    DEV_CHECK(io_standard_body != NULL);
    return dev_read_bool_line<DEV_IO_STANDARD_DESC_BOOL_DATA_ENUM>(
        source, line, own().m_bool, s_pad_words, [&](DEV_IO_STANDARD_DESC_BOOL_DATA_ENUM key, bool value) {
            io_standard_body->set_bool_data(key, value);
        });
}

bool DEV_PAD_PARSER::read_io_standard_2d_int_data(DEV_LINE_SOURCE& source, std::string const& line,
                                                  DEV_IO_STANDARD_DESC_BODY* io_standard_body) {
    DEV_CHECK(io_standard_body != NULL);
    return dev_read_2d_int_line<DEV_IO_STANDARD_DESC_2D_INT_DATA_ENUM>(
        source, line, shared().m_2d_int, shared().m_2d_int_continuation,
        [&](DEV_IO_STANDARD_DESC_2D_INT_DATA_ENUM key, DEV_2D_INT const& rows) {
            io_standard_body->set_2d_int_data(key, rows);
        });
}

// I/O rules

bool DEV_PAD_PARSER::read_io_rule_string_data(DEV_LINE_SOURCE& source, std::string const& line,
                                              DEV_IO_RULE_BODY* io_rule_body) {
    DEV_CHECK(io_rule_body != NULL);
    return dev_read_string_line<DEV_IO_RULE_STRING_DATA_ENUM>(
        source, line, shared().m_string, [&](DEV_IO_RULE_STRING_DATA_ENUM key, std::string const& value) {
            io_rule_body->set_string_data(key, value);
        });
}

bool DEV_PAD_PARSER::read_io_rule_int_data(DEV_LINE_SOURCE& source, std::string const& line,
                                           DEV_IO_RULE_BODY* io_rule_body) {
    DEV_CHECK(io_rule_body != NULL);
    // Keeps the value as text, since the callback gets just the converted int and leading zeros
    // would be lost. The form is matched here once more for that reason.
    std::string written;
    if (shared().m_int.match(line))
        shared().m_int.group(2, written);
    return dev_read_int_line<DEV_IO_RULE_INT_DATA_ENUM>(
        source, line, shared().m_int, s_pad_words, [&](DEV_IO_RULE_INT_DATA_ENUM key, int value) {
            io_rule_body->set_int_data(key, value);
            // The rule's id: the code as the file spells it, and the rule's number counted from one.
            if (key == DEV_IO_RULE_INT_CODE) {
                // With the code written as 0012 and rule number 4, the id becomes "0012_000005".
                // It is built when the code line is read, so a later change of the rule number
                // does not alter it.
                io_rule_body->set_string_data(
                    DEV_IO_RULE_STRING_RULE_ID,
                    written + stl_sprintf("_%06d", io_rule_body->get_int_data(DEV_IO_RULE_INT_RULE) + 1));
            }
        });
}

bool DEV_PAD_PARSER::read_io_rule_bool_data(DEV_LINE_SOURCE& source, std::string const& line,
                                            DEV_IO_RULE_BODY* io_rule_body) {
    DEV_CHECK(io_rule_body != NULL);
    return dev_read_bool_line<DEV_IO_RULE_BOOL_DATA_ENUM>(
        source, line, own().m_bool, s_pad_words,
        [&](DEV_IO_RULE_BOOL_DATA_ENUM key, bool value) { io_rule_body->set_bool_data(key, value); });
}

// The database's own values

bool DEV_PAD_PARSER::read_pad_info_string_data(DEV_LINE_SOURCE& source, std::string const& line) {
    // Follows the same pattern as the readers for pads, standards and rules, but stores straight
    // into the database, with no in-progress record.
    return dev_read_string_line<DEV_PAD_INFO_STRING_DATA_ENUM>(
        source, line, shared().m_string, [&](DEV_PAD_INFO_STRING_DATA_ENUM key, std::string const& value) {
            m_pad_info->set_string_data(key, value);
        });
}

bool DEV_PAD_PARSER::read_pad_info_int_data(DEV_LINE_SOURCE& source, std::string const& line) {
    return dev_read_int_line<DEV_PAD_INFO_INT_DATA_ENUM>(
        source, line, shared().m_int, s_pad_words, [&](DEV_PAD_INFO_INT_DATA_ENUM key, int value) {
            // Refused before it is stored, so the database never holds a negative count. Zero is
            // accepted and creates no pads.
            if (key == DEV_PAD_INFO_INT_PAD_COUNT && value < 0)
                source.error("Invalid int value: \"" + std::to_string(value) + "\"");
            m_pad_info->set_int_data(key, value);
            if (key != DEV_PAD_INFO_INT_PAD_COUNT)
                return;
            dev_msg_debug("Allocating %d PADS", value);
            for (int i = 0; i < value; ++i) {
                // Each new pad is given the default pad's body to refer to, so that body must
                // exist before the count line is read; read_pad_file sees to that.
                auto* const pad = new DEV_PAD(new DEV_PAD_BODY(m_pad_info->get_default_pad_body()));
                m_pad_info->add_pad(pad);
                // The ids of the new pads must run 0, 1, 2 and so on, as pad labels are used
                // directly as ids. If the database already has pads, as after a second count line,
                // the first new pad does not get id 0 and the run ends.
                if (pad->get_id() != static_cast<unsigned>(i)) {
                    source.error(
                        stl_sprintf("new_id [%d] must be equal to pad->get_id [%d] -- (INT_PAD_COUNT = %d). "
                                    "Perhaps you've already created all the pads but are duplicating the "
                                    "work.",
                                    i, static_cast<int>(pad->get_id()), value));
                }
            }
        });
}

bool DEV_PAD_PARSER::read_pad_info_bool_data(DEV_LINE_SOURCE& source, std::string const& line) {
    return dev_read_bool_line<DEV_PAD_INFO_BOOL_DATA_ENUM>(
        source, line, own().m_bool, s_pad_words,
        [&](DEV_PAD_INFO_BOOL_DATA_ENUM key, bool value) { m_pad_info->set_bool_data(key, value); });
}

// List values belong to the database alone; no block reader tries this form or the int list below.
bool DEV_PAD_PARSER::read_pad_info_vec_string_data(DEV_LINE_SOURCE& source, std::string const& line) {
    return dev_read_vec_string_line<DEV_PAD_INFO_VEC_STRING_DATA_ENUM>(
        source, line, own().m_vec_string,
        [&](DEV_PAD_INFO_VEC_STRING_DATA_ENUM key, DEV_VEC_STRING const& values) {
            m_pad_info->set_vec_string_data(key, values);
        });
}

bool DEV_PAD_PARSER::read_pad_info_vec_int_data(DEV_LINE_SOURCE& source, std::string const& line) {
    return dev_read_vec_int_line<DEV_PAD_INFO_VEC_INT_DATA_ENUM>(
        source, line, shared().m_vec_int, [&](DEV_PAD_INFO_VEC_INT_DATA_ENUM key, DEV_VEC_INT const& values) {
            m_pad_info->set_vec_int_data(key, values);
        });
}

bool DEV_PAD_PARSER::read_pad_info_2d_int_data(DEV_LINE_SOURCE& source, std::string const& line) {
    // The last reader in the chain for a line; what it refuses is left to the test for blank and
    // comment lines.
    return dev_read_2d_int_line<DEV_PAD_INFO_2D_INT_DATA_ENUM>(
        source, line, shared().m_2d_int, shared().m_2d_int_continuation,
        [&](DEV_PAD_INFO_2D_INT_DATA_ENUM key, DEV_2D_INT const& rows) {
            m_pad_info->set_2d_int_data(key, rows);
        });
}

// Converts a decimal text to an id; on false the caller's id is unchanged.
bool DEV_PAD_PARSER::string_to_id(std::string const& text, unsigned int& id) const {
    if (!dev_string_is_integer(text))
        return false;
    id = static_cast<unsigned>(std::strtoul(text.c_str(), nullptr, 10));
    return true;
}

// The text is passed on by non-const reference, so a caller should not count on it being unchanged
// afterwards.
bool DEV_PAD_PARSER::string_to_vec_int_for_pad_info(DEV_PAD_INFO_VEC_INT_DATA_ENUM key, std::string& text,
                                                    DEV_VEC_INT& values) const {
    return dev_string_to_vec_int(key, text, values);
}

// The database's entry points into the text form

void DEV_PAD_INFO_BODY::read_pad_file(FIO_PATH const& path) {
    // Made before parsing, because both the default_pad block and the pads created by the count
    // line use it. One that is already there is kept, so a second read goes on filling it. The
    // null argument means that the default pad has no default of its own behind it.
    if (!m_default_pad_body)
        m_default_pad_body = std::make_unique<DEV_PAD_BODY>(nullptr);
    // A new parser for each call starts with no block open and no record in progress.
    DEV_PAD_PARSER(this).read(path);
    // Has to wait until the whole text is in, since a standard's block can be reopened, or filled
    // from an included file, at any later point.
    fill_in_io_standard_enums();
}

// Uses a parser of its own, so writing shares no block state with an earlier read.
void DEV_PAD_INFO_BODY::write_pad_file(FIO_PATH const& path, int compression_level) {
    DEV_PAD_PARSER(this).write(path, compression_level);
}
