#include "ddb/dev/pads/dev_pkg_parser.h"

#include "ddb/dev/pads/dev_value_text.h"
#include "host/core/gen_string.h"

#include <ctime>

namespace {

char const* const s_rule = "#######################################################";

template <class KEY, class IS_SET, class WRITE>
void for_each_set_key(IS_SET is_set, WRITE write) {
    for (unsigned k = 0; k < ASTR_KEY_TRAITS<KEY>::MAX; ++k) {
        KEY const key = static_cast<KEY>(k);
        if (is_set(key))
            write(key, astr_get_debug_string(key));
    }
}

template <class KEY>
void write_vec_int(DEV_ARCHIVE& archive, char const* indent, char const* name, KEY key,
                   DEV_VEC_INT const& values) {
    archive.sprintf("%s%s = {", indent, name);
    for (std::size_t i = 0; i < values.size(); ++i)
        archive.sprintf("%s%s", i ? ", " : "",
                        dev_vec_int_element_text(key, static_cast<int>(i), values[i]).c_str());
    archive.sprintf("}\n");
}

} // namespace

void DEV_PKG_PARSER::write(FIO_PATH const& path, int compression_level) {
    DEV_PKG_INFO_BODY const* const pkg_info = m_pkg_info;
    DEV_CHECK(pkg_info != NULL);
    std::time_t const start = std::time(nullptr);
    std::string const full_path = path.fullpath();
    DEV_ARCHIVE archive(compression_level);
    archive.open(path, DEV_ARCHIVE::WRITE);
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
    dev_msg_debug("Spent %.0f secs writing \"%s\"", std::difftime(std::time(nullptr), start),
                  full_path.c_str());
}

void DEV_PKG_PARSER::write_header(DEV_ARCHIVE& archive) const {
    archive.sprintf("%s\n### PKG info - ASCII dump by DEV\n%s\n", s_rule, s_rule);
}

void DEV_PKG_PARSER::write_pkg_info_bool_data(DEV_PKG_INFO_BODY const* pkg_info, DEV_ARCHIVE& archive) const {
    DEV_CHECK(pkg_info != NULL);
    for_each_set_key<DEV_PKG_INFO_BOOL_DATA_ENUM>(
        [&](auto key) { return pkg_info->is_valid_bool_enum(key); },
        [&](auto key, char const* name) {
            archive.sprintf("%s = %s\n", name, pkg_info->get_bool_data(key) ? "true" : "false");
        });
}

void DEV_PKG_PARSER::write_pkg_info_int_data(DEV_PKG_INFO_BODY const* pkg_info, DEV_ARCHIVE& archive) const {
    DEV_CHECK(pkg_info != NULL);
    archive.sprintf("INT_NUM_PINS = %d\n", static_cast<int>(pkg_info->get_number_of_pins()));
    for_each_set_key<DEV_PKG_INFO_INT_DATA_ENUM>([&](auto key) { return pkg_info->is_valid_int_enum(key); },
                                                 [&](auto key, char const* name) {
                                                     std::string text;
                                                     astr_get_enum_data_debug_string(
                                                         key, pkg_info->get_int_data(key), &text);
                                                     archive.sprintf("%s = %s\n", name, text.c_str());
                                                 });
}

void DEV_PKG_PARSER::write_pkg_info_string_data(DEV_PKG_INFO_BODY const* pkg_info,
                                                DEV_ARCHIVE& archive) const {
    DEV_CHECK(pkg_info != NULL);
    for_each_set_key<DEV_PKG_INFO_STRING_DATA_ENUM>(
        [&](auto key) { return pkg_info->is_valid_string_enum(key); },
        [&](auto key, char const* name) {
            archive.sprintf("%s = \"%s\"\n", name, pkg_info->get_string_data(key).c_str());
        });
}

void DEV_PKG_PARSER::write_pkg_info_2d_int_data(DEV_PKG_INFO_BODY const* pkg_info,
                                                DEV_ARCHIVE& archive) const {
    DEV_CHECK(pkg_info != NULL);
    for_each_set_key<DEV_PKG_INFO_2D_INT_DATA_ENUM>(
        [&](auto key) { return pkg_info->is_valid_2d_int_enum(key); },
        [&](auto key, char const* name) {
            std::string text;
            dev_2d_int_interface_enum_value_to_string(pkg_info->get_2d_int_data(key), key, "\n\t", &text);
            archive.sprintf("%s = %s\n", name, text.c_str());
        });
}

void DEV_PKG_PARSER::write_pkg_info_vec_double_data(DEV_PKG_INFO_BODY const* pkg_info,
                                                    DEV_ARCHIVE& archive) const {
    DEV_CHECK(pkg_info != NULL);
    for_each_set_key<DEV_PKG_INFO_VEC_DOUBLE_DATA_ENUM>(
        [&](auto key) { return pkg_info->is_valid_vec_double_enum(key); },
        [&](auto key, char const* name) {
            archive.sprintf("%s = {", name);
            bool first = true;
            for (double const value : pkg_info->get_vec_double_data(key)) {
                archive.sprintf(first ? "%g" : ", %g", value);
                first = false;
            }
            archive.sprintf("}\n");
        });
}

void DEV_PKG_PARSER::write_pkg_info_vec_int_data(DEV_PKG_INFO_BODY const* pkg_info,
                                                 DEV_ARCHIVE& archive) const {
    DEV_CHECK(pkg_info != NULL);
    for_each_set_key<DEV_PKG_INFO_VEC_INT_DATA_ENUM>(
        [&](auto key) { return pkg_info->is_valid_vec_int_enum(key); },
        [&](auto key, char const* name) {
            write_vec_int(archive, "", name, key, pkg_info->get_vec_int_data(key));
        });
}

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
        archive.sprintf("end\n\n");
    }
}

void DEV_PKG_PARSER::write_pin_pad_ids(DEV_PIN const* pin, DEV_ARCHIVE& archive) const {
    DEV_CHECK(pin != NULL);
    auto const& pad_ids = pin->get_list_of_pad_ids();
    if (pad_ids.empty())
        return;
    archive.sprintf("\tPAD_IDS = ");
    for (std::size_t i = 0; i < pad_ids.size(); ++i)
        archive.sprintf(i + 1 < pad_ids.size() ? "%d, " : "%d", static_cast<int>(pad_ids[i]));
    archive.sprintf("\n");
}

void DEV_PKG_PARSER::write_pin_bool_data(DEV_PIN const* pin, DEV_ARCHIVE& archive) const {
    DEV_CHECK(pin != NULL);
    for_each_set_key<DEV_PIN_BOOL_DATA_ENUM>([&](auto key) { return pin->is_valid_bool_enum(key); },
                                             [&](auto key, char const* name) {
                                                 archive.sprintf("\t%s = %s\n", name,
                                                                 pin->get_bool_data(key) ? "true" : "false");
                                             });
}

void DEV_PKG_PARSER::write_pin_int_data(DEV_PIN const* pin, DEV_ARCHIVE& archive) const {
    DEV_CHECK(pin != NULL);
    for_each_set_key<DEV_PIN_INT_DATA_ENUM>([&](auto key) { return pin->is_valid_int_enum(key); },
                                            [&](auto key, char const* name) {
                                                std::string text;
                                                astr_get_enum_data_debug_string(key, pin->get_int_data(key),
                                                                                &text);
                                                archive.sprintf("\t%s = %s\n", name, text.c_str());
                                            });
}

void DEV_PKG_PARSER::write_pin_string_data(DEV_PIN const* pin, DEV_ARCHIVE& archive) const {
    DEV_CHECK(pin != NULL);
    for_each_set_key<DEV_PIN_STRING_DATA_ENUM>([&](auto key) { return pin->is_valid_string_enum(key); },
                                               [&](auto key, char const* name) {
                                                   archive.sprintf("\t%s = \"%s\"\n", name,
                                                                   pin->get_string_data(key).c_str());
                                               });
}

void DEV_PKG_PARSER::write_pin_vec_int_data(DEV_PIN const* pin, DEV_ARCHIVE& archive) const {
    DEV_CHECK(pin != NULL);
    for_each_set_key<DEV_PIN_VEC_INT_DATA_ENUM>([&](auto key) { return pin->is_valid_vec_int_enum(key); },
                                                [&](auto key, char const* name) {
                                                    write_vec_int(archive, "\t", name, key,
                                                                  pin->get_vec_int_data(key));
                                                });
}

void DEV_PKG_PARSER::write_pin_string_hash_data(DEV_PIN const* pin, DEV_ARCHIVE& archive) const {
    DEV_CHECK(pin != NULL);
    for_each_set_key<DEV_PIN_STRING_HASH_DATA_ENUM>(
        [&](auto key) { return pin->is_valid_string_hash_enum(key); },
        [&](auto key, char const* name) {
            archive.sprintf("\t%s = {", name);
            bool first = true;
            for (auto const& [entry_key, value] : pin->get_string_hash_data(key)) {
                archive.sprintf(first ? "\n\t\t\"%s\" -> \"%s\"" : ",\n\t\t\"%s\" -> \"%s\"",
                                entry_key.c_str(), value.c_str());
                first = false;
            }
            archive.sprintf("}\n");
        });
}
