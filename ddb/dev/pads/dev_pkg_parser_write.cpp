/*
 * Writes a package as the text that the reader in the same class takes in. The public entry opens
 * an archive, writes a header, the package's own keys and then one block per pin, and closes the
 * archive, treating a failed close as fatal. Each step hands its key set to a line writer that is
 * set up with either the package or the pin indentation. The pin count goes out ahead of the pin
 * blocks, since the reader must create the pins before a block can name one.
 */
#include "ddb/dev/pads/dev_pkg_parser.h"

#include "ddb/dev/pads/dev_pad_key_line_writer.h"
#include "host/core/gen_string.h"

#include <ctime>

namespace {

// Stands above and below the title. The reader has no step for header lines, so they must keep
// passing as comments.
char const* const s_rule = "#######################################################";

/// The package's own lines stand flush left, a pin's lines one tab in.
DEV_PAD_KEY_LINE_WRITER package_lines(DEV_ARCHIVE& archive) {
    // The last text breaks a value onto a further line, one tab deeper than its key; for pins that
    // makes two tabs.
    return {archive, "", "\n\t"};
}
DEV_PAD_KEY_LINE_WRITER pin_lines(DEV_ARCHIVE& archive) {
    return {archive, "\t", "\n\t\t"};
}

} // namespace

void DEV_PKG_PARSER::write(FIO_PATH const& path, int compression_level) {
    // Const view of the package, so that writing cannot change it.
    DEV_PKG_INFO_BODY const* const pkg_info = m_pkg_info;
    DEV_CHECK(pkg_info != NULL);
    std::time_t const start = std::time(nullptr);
    std::string const full_path = path.fullpath();
    DEV_ARCHIVE archive(compression_level);
    archive.open(path, DEV_ARCHIVE::WRITE);
    // Among the package keys the order is free for the reader, but all of them must precede the
    // pins, as a key inside a block is looked up as a pin key.
    write_header(archive);
    write_pkg_info_bool_data(pkg_info, archive);
    write_pkg_info_int_data(pkg_info, archive);
    write_pkg_info_string_data(pkg_info, archive);
    write_pkg_info_2d_int_data(pkg_info, archive);
    write_pkg_info_vec_double_data(pkg_info, archive);
    write_pkg_info_vec_int_data(pkg_info, archive);
    write_all_pins(pkg_info, archive);
    // A lost write must not pass for a written file: the build would install half a package.
    if (!archive.close(false))
        DEV_FATAL("Could not write the package file " + full_path);
    // The times are in whole seconds, so a quick write usually shows 0.
    dev_msg_debug("Spent %.0f secs writing \"%s\"", std::difftime(std::time(nullptr), start),
                  full_path.c_str());
}

void DEV_PKG_PARSER::write_header(DEV_ARCHIVE& archive) const {
    archive.sprintf("%s\n### PKG info - ASCII dump by DEV\n%s\n", s_rule, s_rule);
}

// The null check is repeated in each step because the steps are public and can be called on their
// own.
void DEV_PKG_PARSER::write_pkg_info_bool_data(DEV_PKG_INFO_BODY const* pkg_info, DEV_ARCHIVE& archive) const {
    DEV_CHECK(pkg_info != NULL);
    package_lines(archive).bool_lines<DEV_PKG_INFO_BOOL_DATA_ENUM>(*pkg_info);
}

void DEV_PKG_PARSER::write_pkg_info_int_data(DEV_PKG_INFO_BODY const* pkg_info, DEV_ARCHIVE& archive) const {
    DEV_CHECK(pkg_info != NULL);
    // Written by hand because the count comes from the pins themselves rather than from a stored
    // int key. A package with two pins gives INT_NUM_PINS = 2, from which the reader makes pins 0
    // and 1.
    archive.sprintf("INT_NUM_PINS = %d\n", static_cast<int>(pkg_info->get_number_of_pins()));
    package_lines(archive).int_lines<DEV_PKG_INFO_INT_DATA_ENUM>(*pkg_info);
}

void DEV_PKG_PARSER::write_pkg_info_string_data(DEV_PKG_INFO_BODY const* pkg_info,
                                                DEV_ARCHIVE& archive) const {
    DEV_CHECK(pkg_info != NULL);
    package_lines(archive).string_lines<DEV_PKG_INFO_STRING_DATA_ENUM>(*pkg_info);
}

// Tables of ints exist only for the package, so there is no pin step to match this one.
void DEV_PKG_PARSER::write_pkg_info_2d_int_data(DEV_PKG_INFO_BODY const* pkg_info,
                                                DEV_ARCHIVE& archive) const {
    DEV_CHECK(pkg_info != NULL);
    package_lines(archive).table_lines<DEV_PKG_INFO_2D_INT_DATA_ENUM>(*pkg_info);
}

void DEV_PKG_PARSER::write_pkg_info_vec_double_data(DEV_PKG_INFO_BODY const* pkg_info,
                                                    DEV_ARCHIVE& archive) const {
    DEV_CHECK(pkg_info != NULL);
    package_lines(archive).vec_double_lines<DEV_PKG_INFO_VEC_DOUBLE_DATA_ENUM>(*pkg_info);
}

void DEV_PKG_PARSER::write_pkg_info_vec_int_data(DEV_PKG_INFO_BODY const* pkg_info,
                                                 DEV_ARCHIVE& archive) const {
    DEV_CHECK(pkg_info != NULL);
    package_lines(archive).vec_int_lines<DEV_PKG_INFO_VEC_INT_DATA_ENUM>(*pkg_info);
}

// Writes the ids from 0 up to one below the count, the same numbers that the reader gives its new
// pins. Three pins give blocks 0, 1 and 2, and a package without pins gives none.
void DEV_PKG_PARSER::write_all_pins(DEV_PKG_INFO_BODY const* pkg_info, DEV_ARCHIVE& archive) const {
    DEV_CHECK(pkg_info != NULL);
    unsigned const count = pkg_info->get_number_of_pins();
    for (unsigned id = 0; id < count; ++id) {
        DEV_PIN const* const pin = pkg_info->get_pin(id);
        archive.sprintf("pin %d\n", static_cast<int>(id));
        DEV_CHECK(pin != NULL);
        write_pin_pad_ids(pin, archive);
        write_pin_bool_data(pin, archive);
        write_pin_int_data(pin, archive);
        write_pin_string_data(pin, archive);
        write_pin_vec_int_data(pin, archive);
        write_pin_string_hash_data(pin, archive);
        // The end line closes the block for the reader; the empty line after it is only spacing,
        // which the reader passes over.
        archive.sprintf("end\n\n");
    }
}

void DEV_PKG_PARSER::write_pin_pad_ids(DEV_PIN const* pin, DEV_ARCHIVE& archive) const {
    DEV_CHECK(pin != NULL);
    // The ids go out as decimal numbers, so a pin with pads 4 and 5 gets PAD_IDS = 4, 5, the form
    // that read_pin_pad_ids splits again.
    pin_lines(archive).list_line("PAD_IDS", pin->get_list_of_pad_ids(),
                                 [](auto pad_id) { return std::to_string(static_cast<int>(pad_id)); });
}

void DEV_PKG_PARSER::write_pin_bool_data(DEV_PIN const* pin, DEV_ARCHIVE& archive) const {
    DEV_CHECK(pin != NULL);
    pin_lines(archive).bool_lines<DEV_PIN_BOOL_DATA_ENUM>(*pin);
}

void DEV_PKG_PARSER::write_pin_int_data(DEV_PIN const* pin, DEV_ARCHIVE& archive) const {
    DEV_CHECK(pin != NULL);
    pin_lines(archive).int_lines<DEV_PIN_INT_DATA_ENUM>(*pin);
}

// The pin's name is among these strings, and reading it back also rebuilds the package's index of
// pins by name.
void DEV_PKG_PARSER::write_pin_string_data(DEV_PIN const* pin, DEV_ARCHIVE& archive) const {
    DEV_CHECK(pin != NULL);
    pin_lines(archive).string_lines<DEV_PIN_STRING_DATA_ENUM>(*pin);
}

void DEV_PKG_PARSER::write_pin_vec_int_data(DEV_PIN const* pin, DEV_ARCHIVE& archive) const {
    DEV_CHECK(pin != NULL);
    pin_lines(archive).vec_int_lines<DEV_PIN_VEC_INT_DATA_ENUM>(*pin);
}

// String tables exist only for pins; the reader takes them back with a first-line and a
// continuation pattern, so the line breaks written here must fit both.
void DEV_PKG_PARSER::write_pin_string_hash_data(DEV_PIN const* pin, DEV_ARCHIVE& archive) const {
    DEV_CHECK(pin != NULL);
    pin_lines(archive).string_hash_lines<DEV_PIN_STRING_HASH_DATA_ENUM>(*pin);
}
