#include "ddb/dev/catalogue/dev_part_info_parser.h"

#include "ddb/dev/catalogue/dev_part_info.h"
#include "ddb/dev/files/dev_key_line_reader.h"
#include "ddb/dev/files/dev_key_line_writer.h"
#include "ddb/dev/files/dev_line_grammar.h"
#include "ddb/dev/files/dev_line_source.h"
#include "ddb/dev/model/dev_value_conversions.h"
#include "host/core/cfg_settings.h"
#include "host/core/fio_path.h"

namespace {

constexpr DEV_BLOCK_KEYWORD s_blocks[] = {{"power_supply"}};

/// In the order in which a line is tested.
enum KEY_CLASS : int { STRING_KEY, INT_KEY, BOOL_KEY, ENUM_KEY, TABLE_KEY };
constexpr DEV_KEY_CLASS s_keys[] = {
    {"STRING_", DEV_VALUE_SHAPE::QUOTED}, {"INT_", DEV_VALUE_SHAPE::REST},
    {"BOOL_", DEV_VALUE_SHAPE::WORD},     {"ENUM_", DEV_VALUE_SHAPE::REST},
    {"2D_INT_", DEV_VALUE_SHAPE::REST},
};

constexpr DEV_LINE_SOURCE_MESSAGES s_messages{.m_missing_file = "input.good()",
                                              .m_unreadable = "input.good()"};

/// The key enumerations of one record, kind by kind.
template <class B, class I, class E, class S, class T>
struct RECORD_KEYS {
    using BOOL_KEY = B;
    using INT_KEY = I;
    using ENUM_KEY = E;
    using STRING_KEY = S;
    using TABLE_KEY = T;
};

using PART_KEYS =
    RECORD_KEYS<DEV_PART_INFO_BOOL_DATA_ENUM, DEV_PART_INFO_INT_DATA_ENUM, DEV_PART_INFO_ENUM_DATA_ENUM,
                DEV_PART_INFO_STRING_DATA_ENUM, DEV_PART_INFO_2D_INT_DATA_ENUM>;
using SUPPLY_KEYS = RECORD_KEYS<DEV_POWER_SUPPLY_DESC_BOOL_DATA_ENUM, DEV_POWER_SUPPLY_DESC_INT_DATA_ENUM,
                                DEV_POWER_SUPPLY_DESC_ENUM_DATA_ENUM, DEV_POWER_SUPPLY_DESC_STRING_DATA_ENUM,
                                DEV_POWER_SUPPLY_DESC_2D_INT_DATA_ENUM>;

/// Reads an ENUM value of a supply: a value name only, never a number.
template <class KEY>
bool enum_value_by_name(KEY key, std::string const& text, int* value) {
    if (!astr_exists_enum_data_by_string(key, text))
        return false;
    *value = astr_get_enum_data_by_string(key, text);
    return true;
}

template <class KEY>
bool enum_value_by_number_or_name(KEY key, std::string const& text, int* value) {
    return dev_interface_value_string_to_int(key, text, value);
}

/// Sets the value of one key line on the record. `by_name_only` says how an ENUM value is read.
template <class KEYS, class RECORD>
void set_key_line(DEV_LINE_SOURCE& source, DEV_SPLIT_LINE const& line, RECORD& record, bool by_name_only) {
    std::string const key(line.m_word);
    std::string const value(line.m_value);
    switch (line.m_row) {
    case STRING_KEY:
        record.set_string_data(
            dev_key_of_line<typename KEYS::STRING_KEY>(source, key, "Invalid string key: "), value);
        return;
    case INT_KEY: {
        auto const named = dev_key_of_line<typename KEYS::INT_KEY>(source, key, "Invalid int key: ");
        int number = 0;
        if (!dev_interface_value_string_to_int(named, value, &number))
            source.error("Invalid int value: " + value);
        record.set_int_data(named, number);
        return;
    }
    case BOOL_KEY: {
        bool const flag = dev_bool_of_line(source, value, "Invalid boolean value: ");
        record.set_bool_data(dev_key_of_line<typename KEYS::BOOL_KEY>(source, key, "Invalid boolean key: "),
                             flag);
        return;
    }
    case ENUM_KEY: {
        auto const named = dev_key_of_line<typename KEYS::ENUM_KEY>(source, key, "Invalid int key: ");
        int number = 0;
        bool const read = by_name_only ? enum_value_by_name(named, value, &number)
                                       : enum_value_by_number_or_name(named, value, &number);
        if (!read)
            source.error("Invalid int value: " + value);
        record.set_enum_data(named, number);
        return;
    }
    case TABLE_KEY: {
        auto const named = dev_key_of_line<typename KEYS::TABLE_KEY>(source, key, "Invalid 2D_INT key: ");
        std::string const text = DEV_LINE_GRAMMAR::table_value(source, value);
        DEV_2D_INT_ARRAY table;
        if (!dev_interface_value_string_to_2d_int(named, text, &table))
            source.error("Invalid 2D_INT value: " + text);
        record.set_2d_int_data(named, table);
        return;
    }
    }
}

bool dump_after_read() {
    static bool const on = cfg_is_on("dev_dump_part_info_after_read", false);
    return on;
}

FIO_PATH verify_path_of(FIO_PATH path) {
    path.set_basename(path.basename() + "_verify");
    return path;
}

} // namespace

void DEV_PART_INFO_PARSER::read(FIO_PATH const& path) {
    DEV_LINE_SOURCE source(path, nullptr, s_messages);
    DEV_CHECK_MSG(m_part_info != nullptr, "this->m_part_info != NULL");
    read_file(source);
}

void DEV_PART_INFO_PARSER::read_file(DEV_LINE_SOURCE& source) {
    static DEV_LINE_GRAMMAR const grammar(s_blocks, s_keys);
    DEV_POWER_SUPPLY_DESC* supply = nullptr;
    bool in_supply = false;
    while (source.next()) {
        DEV_SPLIT_LINE const line = grammar.split(source.text());
        switch (line.m_class) {
        case DEV_LINE_CLASS::INCLUDE: {
            // A file of its own, with its own block state; the including file goes on where it was.
            DEV_LINE_SOURCE included(source.include_path(line.m_value, DEV_INCLUDE_RULE::AS_WRITTEN), &source,
                                     s_messages);
            read_file(included);
            break;
        }
        case DEV_LINE_CLASS::BLOCK:
            if (in_supply)
                source.error("Embedded definitions not allowed!");
            supply = get_or_create_power_supply_desc(std::string(line.m_value));
            in_supply = true;
            break;
        case DEV_LINE_CLASS::KEY:
            if (!in_supply) {
                set_key_line<PART_KEYS>(source, line, *m_part_info, false);
            } else {
                DEV_CHECK_MSG(supply != nullptr, "power_supply_desc != NULL");
                set_key_line<SUPPLY_KEYS>(source, line, *supply, true);
            }
            break;
        case DEV_LINE_CLASS::END:
            if (!in_supply)
                source.syntax_error();
            in_supply = false;
            supply = nullptr;
            break;
        case DEV_LINE_CLASS::BLANK:
        case DEV_LINE_CLASS::COMMENT: break;
        case DEV_LINE_CLASS::CONTINUATION:
        case DEV_LINE_CLASS::OTHER: source.syntax_error();
        }
    }
    if (dump_after_read())
        write(verify_path_of(source.path()), 0);
}

DEV_POWER_SUPPLY_DESC* DEV_PART_INFO_PARSER::get_or_create_power_supply_desc(std::string const& name) {
    DEV_POWER_SUPPLY_ENUM const number = astr_get_dev_power_supply_enum_by_string(name);
    DEV_CHECK_MSG(number != DEV_POWER_SUPPLY_INVALID, "power_supply != DEV_POWER_SUPPLY_INVALID");
    if (m_part_info->is_valid_power_supply_enum(number))
        return m_part_info->get_power_supply_desc(number);
    auto* const supply = new DEV_POWER_SUPPLY_DESC(new DEV_POWER_SUPPLY_DESC_BODY);
    supply->set_power_supply_enum(number);
    m_part_info->add_power_supply(supply);
    return supply;
}

bool DEV_PART_INFO_PARSER::write(FIO_PATH const& path, int compression_level) const {
    DEV_CHECK_MSG(m_part_info != nullptr, "this->m_part_info != NULL");
    DEV_ARCHIVE output(compression_level);
    output.open(path, DEV_ARCHIVE::WRITE);
    std::string const rule(55, '#');
    output.sprintf("%s\n### PART_INFO info (PART_INFO file) - ASCII dump by DEV\n%s\n", rule.c_str(),
                   rule.c_str());

    auto const no_default = [](auto, int) { return false; };
    DEV_KEY_LINE_WRITER part(output, "", "\n\t");
    part.bool_lines<DEV_PART_INFO_BOOL_DATA_ENUM>(*m_part_info);
    part.int_lines<DEV_PART_INFO_INT_DATA_ENUM>(*m_part_info);
    part.enum_lines<DEV_PART_INFO_ENUM_DATA_ENUM>(*m_part_info, no_default);
    part.string_lines<DEV_PART_INFO_STRING_DATA_ENUM>(*m_part_info);
    part.table_lines<DEV_PART_INFO_2D_INT_DATA_ENUM>(*m_part_info);

    DEV_KEY_LINE_WRITER supply_line(output, "\t", "\n\t");
    // A supply's tables are written without the tab, as the format has always had them.
    DEV_KEY_LINE_WRITER supply_table(output, "", "\n\t");
    for (DEV_POWER_SUPPLY_DESC const* supply : m_part_info->get_power_supply_desc_vec()) {
        output.sprintf("power_supply %s\n", astr_get_debug_string(supply->get_power_supply_enum()));
        supply_line.bool_lines<DEV_POWER_SUPPLY_DESC_BOOL_DATA_ENUM>(*supply);
        supply_line.int_lines<DEV_POWER_SUPPLY_DESC_INT_DATA_ENUM>(*supply);
        supply_line.enum_lines<DEV_POWER_SUPPLY_DESC_ENUM_DATA_ENUM>(*supply, no_default);
        supply_line.string_lines<DEV_POWER_SUPPLY_DESC_STRING_DATA_ENUM>(*supply);
        supply_table.table_lines<DEV_POWER_SUPPLY_DESC_2D_INT_DATA_ENUM>(*supply);
        output.sprintf("end\n\n");
    }
    return output.close(false);
}
