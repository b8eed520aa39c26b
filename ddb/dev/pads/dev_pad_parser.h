// The pad text file: a device's pad database as typed-key lines, for the build tools and for people.
//
//     INT_PAD_COUNT = 2                 the database's own values, at file level
//     io_standard LVDS_25               a descriptor, by name
//         INT_IO_STANDARD = LVDS
//         BOOL_IS_DEFAULT = true
//     end
//     default_pad                       what every pad has unless it says otherwise
//         BOOL_IS_USER_IO = true
//     end
//     pad 0
//         INT_GLOBAL_ID = 100
//         IO_STANDARDS = LVDS_25
//     end
//
// Blocks do not nest; a block opened again goes on filling the same record, and an include line reads
// another file inside the block that is open. Every fault of a file ends the run with its file and line.
#pragma once

#include "ddb/dev/pads/dev_line_form.h"
#include "ddb/dev/pads/dev_pad_info.h"

#include <string>

class DEV_DEVICE;

/// What the pad reader needs of the device before it reads a pad's text: the device and its basic info,
/// fatal without either.
DEV_API void dev_pad_device_check(DEV_DEVICE const* device);
/// Whether the device names pads by their auxiliary names too: family trait 10 of its internal family.
/// Fatal without the device or its basic info.
DEV_API bool dev_pad_device_has_new_ddb_support(DEV_DEVICE const* device);

class DEV_API DEV_PAD_PARSER {
public:
    DEV_PAD_PARSER() = default;
    explicit DEV_PAD_PARSER(DEV_PAD_INFO_BODY* pad_info) : m_pad_info(pad_info) {}

    void set_pad_info(DEV_PAD_INFO_BODY* pad_info) { m_pad_info = pad_info; }
    DEV_PAD_INFO_BODY* get_pad_info() const { return m_pad_info; }

    /// Reads the whole file, and the files that it includes, into the database.
    void read(FIO_PATH const& path);
    /// Writes the database, plain at level 0, compressed at 1 to 9. A file that cannot be written whole is
    /// a fatal error that names it; the file then keeps what it held.
    void write(FIO_PATH const& path, int compression_level);

    // The steps of the reader, one for each line form. Each says whether it took the line; one that
    // recognises a line either takes it or ends the run.
    bool read_include_file(DEV_LINE_SOURCE const& source, std::string const& line);
    bool read_io_standard_start(DEV_LINE_SOURCE const& source, std::string const& line);
    bool read_io_rule_start(DEV_LINE_SOURCE const& source, std::string const& line);
    bool read_pad_start(DEV_LINE_SOURCE const& source, std::string const& line);
    bool read_default_pad_start(DEV_LINE_SOURCE const& source, std::string const& line);
    bool read_pad_end(DEV_LINE_SOURCE const& source, std::string const& line);
    bool read_io_standard_end(DEV_LINE_SOURCE const& source, std::string const& line);
    bool read_io_rule_end(DEV_LINE_SOURCE const& source, std::string const& line);
    bool read_pad_data(DEV_LINE_SOURCE& source, std::string const& line);
    bool read_io_standard(DEV_LINE_SOURCE& source, std::string const& line);
    bool read_io_rule(DEV_LINE_SOURCE& source, std::string const& line);
    bool read_pad_info_data(DEV_LINE_SOURCE& source, std::string const& line);
    void read_report_error_if_found_embedded_defination(DEV_LINE_SOURCE const& source);
    void read_report_error_if_not_empty_or_comment_line(DEV_LINE_SOURCE const& source,
                                                        std::string const& line);

    bool read_pad_io_standard(DEV_LINE_SOURCE& source, std::string const& line, DEV_PAD_BODY* pad_body);
    bool read_pad_string_data(DEV_LINE_SOURCE& source, std::string const& line, DEV_PAD_BODY* pad_body);
    bool read_pad_int_data(DEV_LINE_SOURCE& source, std::string const& line, DEV_PAD_BODY* pad_body);
    bool read_pad_bool_data(DEV_LINE_SOURCE& source, std::string const& line, DEV_PAD_BODY* pad_body);
    bool read_pad_2d_int_data(DEV_LINE_SOURCE& source, std::string const& line, DEV_PAD_BODY* pad_body);
    bool read_pad_string_hash_data(DEV_LINE_SOURCE& source, std::string const& line, DEV_PAD_BODY* pad_body);
    bool read_io_standard_current_set_data(DEV_LINE_SOURCE& source, std::string const& line,
                                           DEV_IO_STANDARD_DESC_BODY* io_standard_body);
    bool read_io_standard_string_data(DEV_LINE_SOURCE& source, std::string const& line,
                                      DEV_IO_STANDARD_DESC_BODY* io_standard_body);
    bool read_io_standard_int_data(DEV_LINE_SOURCE& source, std::string const& line,
                                   DEV_IO_STANDARD_DESC_BODY* io_standard_body);
    bool read_io_standard_bool_data(DEV_LINE_SOURCE& source, std::string const& line,
                                    DEV_IO_STANDARD_DESC_BODY* io_standard_body);
    bool read_io_standard_2d_int_data(DEV_LINE_SOURCE& source, std::string const& line,
                                      DEV_IO_STANDARD_DESC_BODY* io_standard_body);
    bool read_io_rule_string_data(DEV_LINE_SOURCE& source, std::string const& line,
                                  DEV_IO_RULE_BODY* io_rule_body);
    bool read_io_rule_int_data(DEV_LINE_SOURCE& source, std::string const& line,
                               DEV_IO_RULE_BODY* io_rule_body);
    bool read_io_rule_bool_data(DEV_LINE_SOURCE& source, std::string const& line,
                                DEV_IO_RULE_BODY* io_rule_body);
    bool read_pad_info_string_data(DEV_LINE_SOURCE& source, std::string const& line);
    bool read_pad_info_int_data(DEV_LINE_SOURCE& source, std::string const& line);
    bool read_pad_info_bool_data(DEV_LINE_SOURCE& source, std::string const& line);
    bool read_pad_info_vec_string_data(DEV_LINE_SOURCE& source, std::string const& line);
    bool read_pad_info_vec_int_data(DEV_LINE_SOURCE& source, std::string const& line);
    bool read_pad_info_2d_int_data(DEV_LINE_SOURCE& source, std::string const& line);

    /// The pad of a decimal label; a label of letters, or one past the pad count, is fatal.
    DEV_PAD* get_pad(std::string const& label) const;
    DEV_IO_STANDARD_DESC* get_or_create_io_standard(std::string const& name);
    DEV_IO_RULE* get_or_create_io_rule(std::string const& name);
    bool string_to_id(std::string const& text, unsigned int& id) const;
    bool string_to_current_enum_value(std::string const& text, DEV_CURRENT_STRENGTH_ENUM& value) const;
    bool string_to_vec_int_for_pad_info(DEV_PAD_INFO_VEC_INT_DATA_ENUM key, std::string& text,
                                        DEV_VEC_INT& values) const;
    /// Enters the whole text, its pieces at commas and the pieces of those at slashes, each where it names
    /// no pad yet.
    void add_aux_string_to_hash(std::string const& names, unsigned int pad_id);
    void add_aux_strings_to_hash(std::string const& text, char const* separators, char const* sub_separators,
                                 unsigned int pad_id);

    // The steps of the writer, each one part of the file.
    void write_header(DEV_ARCHIVE& archive) const;
    void write_pad_info_data(DEV_PAD_INFO_BODY const* pad_info, DEV_ARCHIVE& archive) const;
    void write_pad_info_bool_data(DEV_PAD_INFO_BODY const* pad_info, DEV_ARCHIVE& archive) const;
    void write_pad_info_int_data(DEV_PAD_INFO_BODY const* pad_info, DEV_ARCHIVE& archive) const;
    void write_pad_info_string_data(DEV_PAD_INFO_BODY const* pad_info, DEV_ARCHIVE& archive) const;
    void write_pad_info_vec_string_data(DEV_PAD_INFO_BODY const* pad_info, DEV_ARCHIVE& archive) const;
    void write_pad_info_vec_int_data(DEV_PAD_INFO_BODY const* pad_info, DEV_ARCHIVE& archive) const;
    void write_pad_info_2d_int_data(DEV_PAD_INFO_BODY const* pad_info, DEV_ARCHIVE& archive) const;
    void write_all_io_standards(DEV_PAD_INFO_BODY const* pad_info, DEV_ARCHIVE& archive) const;
    void write_io_standard(DEV_IO_STANDARD_DESC const* io_standard_desc, DEV_ARCHIVE& archive) const;
    void write_io_standard_current_set_data(DEV_IO_STANDARD_DESC const* io_standard_desc,
                                            DEV_ARCHIVE& archive) const;
    void write_io_standard_bool_data(DEV_IO_STANDARD_DESC const* io_standard_desc,
                                     DEV_ARCHIVE& archive) const;
    void write_io_standard_int_data(DEV_IO_STANDARD_DESC const* io_standard_desc, DEV_ARCHIVE& archive) const;
    void write_io_standard_string_data(DEV_IO_STANDARD_DESC const* io_standard_desc,
                                       DEV_ARCHIVE& archive) const;
    void write_io_standard_2d_int_data(DEV_IO_STANDARD_DESC const* io_standard_desc,
                                       DEV_ARCHIVE& archive) const;
    void write_all_io_rules(DEV_PAD_INFO_BODY const* pad_info, DEV_ARCHIVE& archive) const;
    void write_io_rule(DEV_IO_RULE const* io_rule, DEV_ARCHIVE& archive) const;
    void write_io_rule_bool_data(DEV_IO_RULE const* io_rule, DEV_ARCHIVE& archive) const;
    void write_io_rule_int_data(DEV_IO_RULE const* io_rule, DEV_ARCHIVE& archive) const;
    void write_io_rule_string_data(DEV_IO_RULE const* io_rule, DEV_ARCHIVE& archive) const;
    void write_default_pad(DEV_PAD_INFO_BODY const* pad_info, DEV_ARCHIVE& archive) const;
    void write_all_pads(DEV_PAD_INFO_BODY const* pad_info, DEV_ARCHIVE& archive) const;
    void write_pad(DEV_PAD_BODY const* pad_body, DEV_ARCHIVE& archive) const;
    void write_pad_io_standard(DEV_PAD_BODY const* pad_body, DEV_ARCHIVE& archive) const;
    void write_pad_bool_data(DEV_PAD_BODY const* pad_body, DEV_ARCHIVE& archive) const;
    void write_pad_int_data(DEV_PAD_BODY const* pad_body, DEV_ARCHIVE& archive) const;
    void write_pad_string_data(DEV_PAD_BODY const* pad_body, DEV_ARCHIVE& archive) const;
    void write_pad_2d_int_data(DEV_PAD_BODY const* pad_body, DEV_ARCHIVE& archive) const;
    void write_pad_string_hash_data(DEV_PAD_BODY const* pad_body, DEV_ARCHIVE& archive) const;
    void write_gids_to_pad_id_mapping(DEV_PAD_INFO_BODY const* pad_info, DEV_ARCHIVE& archive) const;
    void write_string_to_pad_id_mapping(DEV_PAD_INFO_BODY const* pad_info, DEV_ARCHIVE& archive) const;

private:
    void read_file(FIO_PATH const& path, DEV_LINE_SOURCE const* includer);
    void handle_line(DEV_LINE_SOURCE& source, std::string const& line);
    MEM_VECTOR<unsigned> gids_of(DEV_PAD_INFO_BODY const* pad_info, unsigned pad_id) const;
    bool any_block_open() const { return m_in_io_rule || m_in_io_standard || m_in_pad; }

    DEV_PAD_INFO_BODY* m_pad_info = nullptr;
    bool m_in_io_rule = false;
    bool m_in_io_standard = false;
    bool m_in_pad = false;
    DEV_PAD* m_in_progress_pad = nullptr;
    DEV_PAD_BODY* m_in_progress_pad_body = nullptr;
    DEV_IO_STANDARD_DESC* m_in_progress_io_standard = nullptr;
    DEV_IO_STANDARD_DESC_BODY* m_in_progress_io_standard_body = nullptr;
    DEV_IO_RULE* m_in_progress_io_rule = nullptr;
    DEV_IO_RULE_BODY* m_in_progress_io_rule_body = nullptr;
    /// While `write` runs: the global ids of each pad, in the table's order, gathered in one pass.
    MEM_VECTOR<MEM_VECTOR<unsigned>> m_gids_by_pad;
};
