// The package text file: a part's package database as typed-key lines.
//
//     INT_NUM_PINS = 2                  makes pins 0 and 1; comes before every pin block
//     INT_PACKAGE = BGA256              the package's own values, outside the blocks
//     pin 0
//         PAD_IDS = 4, 5                the pads that the pin bonds to
//         STRING_NAME = "A1"
//     end
//
// An included file starts outside any pin block. Every fault of a file ends the run with its file and line.
#pragma once

#include "ddb/dev/files/dev_tokenizer.h"
#include "ddb/dev/pads/dev_line_form.h"
#include "ddb/dev/pads/dev_pkg_info.h"

#include <string>

class DEV_API DEV_PKG_PARSER {
public:
    DEV_PKG_PARSER() = default;
    explicit DEV_PKG_PARSER(DEV_PKG_INFO_BODY* pkg_info) : m_pkg_info(pkg_info) {}

    void set_pkg_info(DEV_PKG_INFO_BODY* pkg_info) { m_pkg_info = pkg_info; }
    DEV_PKG_INFO_BODY* get_pkg_info() const { return m_pkg_info; }

    /// Reads the file, and the files that it includes, into the package.
    void read(FIO_PATH const& path);
    /// Writes the package, plain at level 0, compressed at 1 to 9. A file that cannot be written whole is a
    /// fatal error that names it; the file then keeps what it held.
    void write(FIO_PATH const& path, int compression_level);

    // The steps of the reader, one for each line form.
    bool read_include_file(DEV_LINE_SOURCE const& source, std::string const& line);
    bool read_pin_start(DEV_LINE_SOURCE const& source, std::string const& line);
    bool read_pin_end(DEV_LINE_SOURCE const& source, std::string const& line);
    bool read_num_pins(DEV_LINE_SOURCE& source, std::string const& line);
    bool read_pin_pad_ids(DEV_LINE_SOURCE& source, std::string const& line);
    bool read_pin_bool_data(DEV_LINE_SOURCE& source, std::string const& line);
    bool read_pin_int_data(DEV_LINE_SOURCE& source, std::string const& line);
    bool read_pin_string_data(DEV_LINE_SOURCE& source, std::string const& line);
    bool read_pin_vec_int_data(DEV_LINE_SOURCE& source, std::string const& line);
    bool read_pin_string_hash_data(DEV_LINE_SOURCE& source, std::string const& line);
    bool read_pkg_info_bool_data(DEV_LINE_SOURCE& source, std::string const& line);
    bool read_pkg_info_int_data(DEV_LINE_SOURCE& source, std::string const& line);
    bool read_pkg_info_string_data(DEV_LINE_SOURCE& source, std::string const& line);
    bool read_pkg_info_vec_int_data(DEV_LINE_SOURCE& source, std::string const& line);
    bool read_pkg_info_vec_double_data(DEV_LINE_SOURCE& source, std::string const& line);
    bool read_pkg_info_2d_int_data(DEV_LINE_SOURCE& source, std::string const& line);
    /// Every line of an open pin block, ending with the syntax check; false outside a block and for blank
    /// and comment lines.
    bool read_pin_data(DEV_LINE_SOURCE& source, std::string const& line);
    void read_report_error_if_not_empty_or_comment_line(DEV_LINE_SOURCE const& source,
                                                        std::string const& line);
    void read_report_error_if_found_embedded_defination(DEV_LINE_SOURCE const& source);

    bool string_to_vec_int(DEV_PKG_INFO_VEC_INT_DATA_ENUM key, std::string& text, DEV_VEC_INT& values) const;
    bool string_to_vec_int(DEV_PIN_VEC_INT_DATA_ENUM key, std::string& text, DEV_VEC_INT& values) const;
    bool string_to_id(std::string const& text, unsigned& id) const;
    /// The pin id of a decimal label below the pin count, else DEV_ILLEGAL_PIN_ID after a debug line.
    unsigned get_pin(std::string const& label) const;

    // The steps of the writer.
    void write_header(DEV_ARCHIVE& archive) const;
    void write_pkg_info_bool_data(DEV_PKG_INFO_BODY const* pkg_info, DEV_ARCHIVE& archive) const;
    void write_pkg_info_int_data(DEV_PKG_INFO_BODY const* pkg_info, DEV_ARCHIVE& archive) const;
    void write_pkg_info_string_data(DEV_PKG_INFO_BODY const* pkg_info, DEV_ARCHIVE& archive) const;
    void write_pkg_info_2d_int_data(DEV_PKG_INFO_BODY const* pkg_info, DEV_ARCHIVE& archive) const;
    void write_pkg_info_vec_double_data(DEV_PKG_INFO_BODY const* pkg_info, DEV_ARCHIVE& archive) const;
    void write_pkg_info_vec_int_data(DEV_PKG_INFO_BODY const* pkg_info, DEV_ARCHIVE& archive) const;
    void write_all_pins(DEV_PKG_INFO_BODY const* pkg_info, DEV_ARCHIVE& archive) const;
    void write_pin_pad_ids(DEV_PIN const* pin, DEV_ARCHIVE& archive) const;
    void write_pin_bool_data(DEV_PIN const* pin, DEV_ARCHIVE& archive) const;
    void write_pin_int_data(DEV_PIN const* pin, DEV_ARCHIVE& archive) const;
    void write_pin_string_data(DEV_PIN const* pin, DEV_ARCHIVE& archive) const;
    void write_pin_vec_int_data(DEV_PIN const* pin, DEV_ARCHIVE& archive) const;
    void write_pin_string_hash_data(DEV_PIN const* pin, DEV_ARCHIVE& archive) const;

private:
    void read_file(FIO_PATH const& path, DEV_LINE_SOURCE const* includer);
    void handle_line(DEV_LINE_SOURCE& source, std::string const& line);

    DEV_PKG_INFO_BODY* m_pkg_info = nullptr;
    bool m_in_pin_block = false;
    unsigned m_in_progress_pin_id = DEV_ILLEGAL_PIN_ID;
    /// Splits every pin's pad list, keeping its room from one pin to the next.
    DEV_TOKENIZER m_pad_id_tokens;
};
