/*
 * Reads the routing-switch text format into an info body and writes such a body back as text. read
 * opens the file and read_lines walks through it: the grammar sorts a line into a class and a
 * table row, a state tells which kind of block is open, and the key and value go to that block's
 * record. Include lines are read by a recursive call into the same info. Blocks are found or
 * created by name, so repeated blocks extend one record. write puts out the global record, then
 * the switches and pass trees in id order.
 */
#include "ddb/dev/switches/dev_rsi_parser.h"

#include "ddb/dev/files/dev_archive.h"
#include "ddb/dev/files/dev_key_line_reader.h"
#include "ddb/dev/files/dev_key_line_writer.h"
#include "ddb/dev/files/dev_line_grammar.h"
#include "ddb/dev/files/dev_line_source.h"
#include "ddb/dev/files/dev_regexp.h"
#include "ddb/dev/model/dev_value_conversions.h"
#include "ddb/dev/switches/dev_routing_switch_info.h"
#include "host/core/cfg_settings.h"
#include "host/core/fio_path.h"

#include <cstdio>
#include <ctime>

namespace {

// These are row numbers in s_blocks, compared with split.m_row; a row added or moved there must be
// matched here.
enum BLOCK_ROW : int { GLOBAL_INFO = 0, ROUTING_SWITCH, PASS_TREE };
// Row numbers in s_keys, in the same order: STRING_, INT_, 2D_INT_, BOOL_.
enum KEY_ROW : int { STRING_KEY = 0, INT_KEY, TABLE_KEY, BOOL_KEY };

constexpr DEV_BLOCK_KEYWORD s_blocks[] = {
    {"global_info", false},
    {"routing_switch", true},
    {"pass_tree", true},
};

constexpr DEV_KEY_CLASS s_keys[] = {
    {"STRING_", DEV_VALUE_SHAPE::QUOTED},
    {"INT_", DEV_VALUE_SHAPE::REST},
    {"2D_INT_", DEV_VALUE_SHAPE::REST},
    {"BOOL_", DEV_VALUE_SHAPE::WORD},
};

DEV_LINE_GRAMMAR const& grammar() {
    static DEV_LINE_GRAMMAR const rsi(s_blocks, s_keys);
    return rsi;
}

/// The pass-tree list of a switch, which may be empty.
DEV_REGEXP& pass_tree_list() {
    // The match is kept in this one shared object, so group must be read before the next match.
    // The group also accepts nothing, so "PASS_TREES =" is a valid line with an empty list.
    static DEV_REGEXP pattern("^\\s*PASS_TREES\\s*=\\s*(.*)\\s*$", true);
    return pattern;
}

/// Whether the line begins, after white space, with the word PASS_TREES: only such lines are tried as lists.
bool names_pass_trees(std::string const& line) {
    std::size_t const at = line.find_first_not_of(" \t\r\f\v");
    // 10 is the length of PASS_TREES. This is a prefix test: PASS_TREES_X passes it too, and the
    // pattern then refuses that line because it wants an equals sign after the word.
    return at != std::string::npos && line.compare(at, 10, "PASS_TREES") == 0;
}

DEV_LINE_SOURCE_MESSAGES const s_messages = {"File %s does not exist", "input.good()"};

/// An INT line of any record: the key, the value, and the record's setter.
template <class KEY, class SET>
void int_line(DEV_LINE_SOURCE& source, DEV_SPLIT_LINE const& split, SET set) {
    // The key is resolved first because the conversion of the value takes it as input. KEY selects
    // the enum, so switches, pass trees and the global record each have their own set of keys.
    KEY const key = dev_key_of_line<KEY>(source, split.m_word, "Invalid int key: ");
    std::string const value(split.m_value);
    int number = 0;
    if (!dev_interface_value_string_to_int(key, value, &number))
        source.error("Invalid int value: " + value);
    set(key, number);
}

/// A 2D_INT line of any record, with the lines that continue it.
template <class KEY, class SET>
void table_line(DEV_LINE_SOURCE& source, DEV_SPLIT_LINE const& split, SET set) {
    KEY const key = dev_key_of_line<KEY>(source, split.m_word, "Invalid 2D_INT key: ");
    std::string const value = DEV_LINE_GRAMMAR::table_value(source, split.m_value);
    DEV_2D_INT_ARRAY table;
    if (!dev_interface_value_string_to_2d_int(key, value, &table))
        source.error("Invalid 2D_INT value: " + value);
    set(key, std::move(table));
}

/// The state of reading one file.
enum class STATE { OUTSIDE, GLOBAL, SWITCH, PASS_TREE };

} // namespace

DEV_ROUTING_SWITCH_DESC* DEV_RSI_PARSER::get_or_create_routing_switch(std::string const& name) {
    // A name declared before gives back its descriptor, so a second block of that name adds to the
    // same data.
    if (DEV_ROUTING_SWITCH_DESC* const found =
            m_routing_switch_info->get_routing_switch_by_string(name.c_str()))
        return found;
    auto* const body = new DEV_ROUTING_SWITCH_DESC_BODY;
    auto* const desc = new DEV_ROUTING_SWITCH_DESC(body);
    DEV_ROUTING_SWITCH_ENUM const type = dstr_get_dev_routing_switch_enum_by_string(name);
    // An unknown name is not an error: the switch is kept with type DEV_ROUTING_SWITCH_INVALID and
    // can be found by name and id, but not by type.
    if (type == DEV_ROUTING_SWITCH_INVALID)
        std::printf("Warning: No corresponding DEV_ROUTING_SWITCH_ENUM found for %s\n", name.c_str());
    // Must come before add_routing_switch, which reads the type to fill the by-type slot.
    body->set_int_data(DEV_ROUTING_SWITCH_DESC_INT_SWITCH_TYPE, type);
    m_routing_switch_info->add_routing_switch(desc);
    m_routing_switch_info->add_to_routing_switches_by_string_hash(name, desc);
    return desc;
}

DEV_PASS_TREE_DESC* DEV_RSI_PARSER::get_or_create_pass_tree(std::string const& name) {
    if (DEV_PASS_TREE_DESC* const found = m_routing_switch_info->get_pass_tree_by_string(name.c_str()))
        return found;
    auto* const body = new DEV_PASS_TREE_DESC_BODY;
    auto* const desc = new DEV_PASS_TREE_DESC(body);
    // As for switches, the type is set before adding; an unknown name gives no warning here.
    body->set_int_data(DEV_PASS_TREE_DESC_INT_PASS_TREE_TYPE, dstr_get_dev_pass_tree_enum_by_string(name));
    m_routing_switch_info->add_pass_tree(desc);
    m_routing_switch_info->add_to_pass_trees_by_string_hash(name, desc);
    return desc;
}

DEV_ROUTING_GLOBAL_INFO* DEV_RSI_PARSER::get_or_create_routing_global_info() {
    return m_routing_switch_info->get_or_create_routing_global_info();
}

void DEV_RSI_PARSER::read(FIO_PATH const& path) {
    DEV_CHECK(this->m_routing_switch_info != NULL);
    DEV_LINE_SOURCE source(path, nullptr, s_messages);
    read_lines(source);
}

void DEV_RSI_PARSER::read_lines(DEV_LINE_SOURCE& source) {
    // The state says which of the three pointers below may be used. They keep their old values
    // after an end line, so test the state and not the pointer.
    STATE state = STATE::OUTSIDE;
    DEV_ROUTING_SWITCH_DESC_BODY* routing_switch = nullptr;
    DEV_PASS_TREE_DESC_BODY* pass_tree = nullptr;
    DEV_ROUTING_GLOBAL_INFO_BODY* global = nullptr;

    while (source.next()) {
        // A copy, because a table value reads on in the source while line and split are still in
        // use.
        std::string const line = source.text();
        DEV_SPLIT_LINE const split = grammar().split(line);
        switch (split.m_class) {
        case DEV_LINE_CLASS::BLANK:
        case DEV_LINE_CLASS::COMMENT: continue;
        // Accepted inside a block as well. The included file is read with a state of its own, so
        // it can neither add keys to the block open here nor close it; that block goes on after
        // the include.
        case DEV_LINE_CLASS::INCLUDE: {
            DEV_LINE_SOURCE included(
                source.include_path(split.m_value, DEV_INCLUDE_RULE::BESIDE_INCLUDING_FILE), &source,
                s_messages);
            if (!FIO_PATH(std::string(split.m_value)).absolute() && source.path().has_directory()) {
                dev_msg_debug("directory %s", source.path().full_directory().c_str());
                dev_msg_debug("File %s's relative include file %s resolved to %s",
                              source.path().fullpath().c_str(), std::string(split.m_value).c_str(),
                              included.path().fullpath().c_str());
            }
            read_lines(included);
            continue;
        }
        case DEV_LINE_CLASS::BLOCK:
            if (state != STATE::OUTSIDE)
                source.error("Embedded definitions not allowed!");
            if (split.m_row == GLOBAL_INFO) {
                global = get_or_create_routing_global_info()->get_body();
                state = STATE::GLOBAL;
            } else if (split.m_row == ROUTING_SWITCH) {
                routing_switch = get_or_create_routing_switch(std::string(split.m_value))->get_body();
                state = STATE::SWITCH;
            } else {
                pass_tree = get_or_create_pass_tree(std::string(split.m_value))->get_body();
                state = STATE::PASS_TREE;
            }
            continue;
        case DEV_LINE_CLASS::END:
            // The same word closes all three kinds of block, so an end with none open is an error.
            if (state == STATE::OUTSIDE)
                source.syntax_error();
            state = STATE::OUTSIDE;
            continue;
        default: break;
        }

        // PASS_TREES starts with none of the prefixes in s_keys, so the list has to be taken
        // before the test that refuses lines without a key. The plain word test spares other lines
        // the regular expression.
        if (state == STATE::SWITCH && names_pass_trees(line) && pass_tree_list().match(line)) {
            std::string list;
            pass_tree_list().group(1, list);
            DEV_TOKENIZER names;
            names.init(list, ", ", false, false);
            for (std::string name; names.get_token(name);) {
                // Checked before the conversion, so an unknown name is reported instead of
                // entering the list as an invalid type. The pass tree's own block may come later
                // in the file, since the switch stores the enum and not a descriptor.
                if (!dstr_exists_dev_pass_tree_enum_by_string(name))
                    source.error("Invalid string key: " + list);
                routing_switch->add_pass_tree_enum(dstr_get_dev_pass_tree_enum_by_string(name));
            }
            continue;
        }
        if (split.m_class != DEV_LINE_CLASS::KEY || state == STATE::OUTSIDE)
            source.syntax_error();

        if (state == STATE::SWITCH) {
            switch (split.m_row) {
            case STRING_KEY: {
                auto const key = dev_key_of_line<DEV_ROUTING_SWITCH_DESC_STRING_DATA_ENUM>(
                    source, split.m_word, "Invalid string key: ");
                std::string const value(split.m_value);
                // An mcf string goes to the info's table and not into the descriptor. Several
                // strings may lead to one type, but one string given for two types is fatal.
                if (key == DEV_ROUTING_SWITCH_DESC_STRING_MCF)
                    m_routing_switch_info->add_to_routing_switch_enums_by_mcf_string_hash(
                        value, routing_switch->get_routing_switch_enum());
                else
                    routing_switch->set_string_data(key, value);
                break;
            }
            case INT_KEY:
                int_line<DEV_ROUTING_SWITCH_DESC_INT_DATA_ENUM>(source, split, [&](auto key, int value) {
                    // The writer repeats the type, which the block's name gave.
                    if (key == DEV_ROUTING_SWITCH_DESC_INT_SWITCH_TYPE &&
                        routing_switch->is_valid_int_enum(key) && routing_switch->get_int_data(key) == value)
                        return;
                    routing_switch->set_int_data(key, value);
                });
                break;
            case TABLE_KEY:
                table_line<DEV_ROUTING_SWITCH_DESC_2D_INT_DATA_ENUM>(
                    source, split, [&](auto key, DEV_2D_INT_ARRAY&& table) {
                        routing_switch->set_2d_int_data(key, std::move(table));
                    });
                break;
            default: {
                // BOOL_KEY is the row left over. The value is converted before the key, so a line
                // with both wrong reports the value.
                bool const value = dev_bool_of_line(source, split.m_value, "Invalid boolean value: ");
                auto const key = dev_key_of_line<DEV_ROUTING_SWITCH_DESC_BOOL_DATA_ENUM>(
                    source, split.m_word, "Invalid boolean key: ");
                routing_switch->set_bool_data(key, value);
                break;
            }
            }
            continue;
        }

        // Pass trees and the global record take INT and 2D_INT lines only.
        if (split.m_row == INT_KEY) {
            if (state == STATE::PASS_TREE)
                int_line<DEV_PASS_TREE_DESC_INT_DATA_ENUM>(
                    source, split, [&](auto key, int value) { pass_tree->set_int_data(key, value); });
            else
                int_line<DEV_ROUTING_GLOBAL_INT_DATA_ENUM>(
                    source, split, [&](auto key, int value) { global->set_int_data(key, value); });
        } else if (split.m_row == TABLE_KEY) {
            if (state == STATE::PASS_TREE)
                table_line<DEV_PASS_TREE_DESC_2D_INT_DATA_ENUM>(
                    source, split, [&](auto key, DEV_2D_INT_ARRAY&& table) {
                        pass_tree->set_2d_int_data(key, std::move(table));
                    });
            else
                table_line<DEV_ROUTING_GLOBAL_2D_INT_DATA_ENUM>(
                    source, split, [&](auto key, DEV_2D_INT_ARRAY&& table) {
                        global->set_2d_int_data(key, std::move(table));
                    });
        } else {
            // Reached by STRING_ and BOOL_ lines, which are accepted in switch blocks alone.
            source.syntax_error();
        }
    }

    // The setting is looked up once per process. When on, a copy is written at the end of each
    // read_lines call, included files as well, and holds all that the info has gathered so far;
    // for the basename abc it is named abcverify.
    static bool const dump_rsi_read = cfg_is_on("dev_dump_rsi_read", false);
    if (dump_rsi_read) {
        FIO_PATH copy = source.path();
        copy.set_basename(copy.basename() + "verify");
        if (!write(copy, 0))
            dev_msg_debug("Could not write the verification copy %s", copy.fullpath().c_str());
    }
}

bool DEV_RSI_PARSER::write(FIO_PATH const& path, int compression_level) {
    DEV_CHECK(this->m_routing_switch_info != NULL);
    DEV_ROUTING_SWITCH_INFO_BODY& info = *m_routing_switch_info;
    DEV_ARCHIVE archive(compression_level);
    archive.open(path, DEV_ARCHIVE::WRITE);
    std::time_t const now = std::time(nullptr);
    archive.sprintf("#######################################################\n");
    archive.sprintf("### Information written on %s", std::asctime(std::localtime(&now)));
    archive.sprintf("#######################################################\n");
    if (cfg_is_on("dev_debug_rsi_parser", false)) {
        archive.sprintf("is_initialized: %d\n", info.is_initialized() ? 1 : 0);
        archive.sprintf("num switches: %d\n", static_cast<int>(info.switch_count()));
        archive.sprintf("num pass_trees: %d\n", static_cast<int>(info.pass_tree_count()));
        archive.sprintf("routing switches:\n");
    }
    DEV_KEY_LINE_WRITER indented(archive, "\t", "\n\t");
    DEV_KEY_LINE_WRITER flush_left(archive, "", "\n\t");

    // An info without a global record gets an empty one here, so writing can change the info, and
    // the global_info block is written in any case.
    DEV_ROUTING_GLOBAL_INFO_BODY const& global = *get_or_create_routing_global_info()->get_body();
    archive.sprintf("global_info\n");
    indented.int_lines<DEV_ROUTING_GLOBAL_INT_DATA_ENUM>(global);
    flush_left.table_lines<DEV_ROUTING_GLOBAL_2D_INT_DATA_ENUM>(global);
    archive.sprintf("\nend\n\n");

    for (std::size_t id = 0; id < info.switch_count(); ++id) {
        DEV_ROUTING_SWITCH_DESC const* const desc = info.get_routing_switch_by_id(static_cast<int>(id));
        DEV_ROUTING_SWITCH_DESC_BODY const& body = *desc->get_body();
        int const type = body.get_int_data(DEV_ROUTING_SWITCH_DESC_INT_SWITCH_TYPE);
        // A switch with a known type is written under that type's text. DEV_ROUTING_SWITCH_INVALID
        // names no switch, so the declared name is searched for instead.
        std::string const name =
            type == DEV_ROUTING_SWITCH_INVALID
                ? info.declared_name_of(desc)
                : DEV_KEY_LINE_WRITER::value_text(DEV_ROUTING_SWITCH_DESC_INT_SWITCH_TYPE, type);
        archive.sprintf("routing_switch %s\n", name.c_str());
        indented.int_lines<DEV_ROUTING_SWITCH_DESC_INT_DATA_ENUM>(body);
        flush_left.table_lines<DEV_ROUTING_SWITCH_DESC_2D_INT_DATA_ENUM>(body);
        indented.string_lines<DEV_ROUTING_SWITCH_DESC_STRING_DATA_ENUM>(body);
        indented.bool_lines<DEV_ROUTING_SWITCH_DESC_BOOL_DATA_ENUM>(body);
        std::string pass_trees;
        // The separator goes before every name but the first: two trees give "A, B", and none
        // gives an empty list, which pass_tree_list accepts.
        for (DEV_PASS_TREE_ENUM const pass_tree : body.get_pass_tree_enums())
            pass_trees += (pass_trees.empty() ? "" : ", ") + std::string(dstr_get_debug_string(pass_tree));
        archive.sprintf("\tPASS_TREES = %s\nend\n\n", pass_trees.c_str());
    }

    for (std::size_t id = 0; id < info.pass_tree_count(); ++id) {
        DEV_PASS_TREE_DESC const* const desc = info.get_pass_tree_by_id(static_cast<int>(id));
        DEV_PASS_TREE_DESC_BODY const& body = *desc->get_body();
        int const type = body.get_int_data(DEV_PASS_TREE_DESC_INT_PASS_TREE_TYPE);
        // Same choice as for switches, so an unknown pass tree keeps its declared name when the
        // file is read again.
        std::string const name = type == DEV_PASS_TREE_INVALID
                                     ? info.declared_name_of(desc)
                                     : dstr_get_debug_string(static_cast<DEV_PASS_TREE_ENUM>(type));
        archive.sprintf("pass_tree %s\n", name.c_str());
        flush_left.int_lines<DEV_PASS_TREE_DESC_INT_DATA_ENUM>(body);
        flush_left.table_lines<DEV_PASS_TREE_DESC_2D_INT_DATA_ENUM>(body);
        archive.sprintf("end\n\n");
    }
    // Success is judged by closing the archive. write_rsi_file makes a false result fatal, while
    // read_lines just logs it for the verification copy.
    return archive.close(false);
}
