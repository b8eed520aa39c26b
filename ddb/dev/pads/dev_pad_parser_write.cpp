/*
 * Turns the pad database in memory into its text form, in one pass from top to bottom. write()
 * first groups the global ids by pad in m_gids_by_pad, then calls the section writers in a fixed
 * order, each appending to the same archive, and at the end drops the grouping and closes the
 * file. Standards, rules and pads become blocks that open with a keyword and close with "end", and
 * the key lines between come from a DEV_PAD_KEY_LINE_WRITER, one call for each kind of value. The
 * last two sections are lines starting with # that lead from global ids and names back to pad ids.
 */
#include "ddb/dev/pads/dev_pad_parser.h"

#include "ddb/dev/pads/dev_pad_key_line_writer.h"
#include "host/core/gen_string.h"

#include <ctime>
#include <map>

namespace {

// Printed above and below the title by write_header(); it starts with # like the title and the two
// maps at the end of the file.
char const* const s_rule = "#######################################################";

/// The pad database's own lines stand flush left, those of a descriptor, a rule or a pad one tab in.
DEV_PAD_KEY_LINE_WRITER top_lines(DEV_ARCHIVE& archive) {
    return {archive, "", "\n\t"};
}
// Differs from top_lines() by one more tab in both strings, so a value that runs on to a further
// line stays deeper than the key it belongs to.
DEV_PAD_KEY_LINE_WRITER block_lines(DEV_ARCHIVE& archive) {
    return {archive, "\t", "\n\t\t"};
}

} // namespace

// Needs m_pad_info to be set. The order of the calls below is the order of the sections in the
// file: the io_standard blocks come before the pads, whose IO_STANDARDS lines refer to them by
// name only, and the default pad comes before the pads that leave out what it says.
void DEV_PAD_PARSER::write(FIO_PATH const& path, int compression_level) {
    DEV_PAD_INFO_BODY const* const pad_info = m_pad_info;
    DEV_CHECK(pad_info != NULL);
    std::time_t const start = std::time(nullptr);
    // Kept as a string because both the failure message and the timing message need it after the
    // archive has been closed.
    std::string const full_path = path.fullpath();
    DEV_ARCHIVE archive(compression_level);
    archive.open(path, DEV_ARCHIVE::WRITE);

    // One pass over the global-id table instead of one for each pad.
    unsigned const pad_count = static_cast<unsigned>(pad_info->get_number_of_pads());
    // Gives each pad id an empty list of its own and drops whatever an earlier call left, so pads
    // without a global id are found as empty and not as missing.
    m_gids_by_pad.assign(pad_count, {});
    // Turns gid -> pad into pad -> gids: the entries 7 -> 2 and 9 -> 2 leave {7, 9} or {9, 7} at
    // index 2, in the order the table yields them. An entry whose pad id is not below the pad
    // count is passed over, as it has no slot to go to.
    for (auto const& [gid, pad_id] : pad_info->get_ids_by_global_id()) {
        if (pad_id < pad_count)
            m_gids_by_pad[pad_id].push_back(gid);
    }

    write_header(archive);
    write_pad_info_data(pad_info, archive);
    write_all_io_standards(pad_info, archive);
    write_all_io_rules(pad_info, archive);
    write_default_pad(pad_info, archive);
    write_all_pads(pad_info, archive);
    write_gids_to_pad_id_mapping(pad_info, archive);
    write_string_to_pad_id_mapping(pad_info, archive);
    // Swapping with an empty temporary gives the memory back, which clear() need not do. From here
    // on gids_of() finds no slot for any pad and asks the pad database again, so a later change to
    // the ids cannot be answered from an old grouping.
    MEM_VECTOR<MEM_VECTOR<unsigned>>().swap(m_gids_by_pad);

    // A lost write must not pass for a written file: the build would install half a pad database.
    if (!archive.close(false))
        DEV_FATAL("Could not write the pad file " + full_path);
    // The times are whole seconds, so a short write shows as 0 or 1.
    dev_msg_debug("Spent %.0f secs writing \"%s\"", std::difftime(std::time(nullptr), start),
                  full_path.c_str());
}

// Both users of global ids, the pad blocks and the map at the end, come through here. The result
// is a copy, so it stays good after the grouping is dropped.
MEM_VECTOR<unsigned> DEV_PAD_PARSER::gids_of(DEV_PAD_INFO_BODY const* pad_info, unsigned pad_id) const {
    if (pad_id < m_gids_by_pad.size())
        return m_gids_by_pad[pad_id];
    // Reached when no grouping exists, outside the span of write() that holds it, or when the pad
    // id is past its end. This path asks the database for a single pad, so using it for every pad
    // would repeat that query pad by pad.
    MEM_VECTOR<unsigned> gids;
    pad_info->get_pad_gids(pad_id, &gids);
    return gids;
}

void DEV_PAD_PARSER::write_header(DEV_ARCHIVE& archive) const {
    archive.sprintf("%s\n### PAD info - ASCII dump by DEV\n%s\n", s_rule, s_rule);
}

void DEV_PAD_PARSER::write_pad_info_data(DEV_PAD_INFO_BODY const* pad_info, DEV_ARCHIVE& archive) const {
    // Each helper makes its own line writer over the same archive and keeps nothing between calls,
    // so these calls can be reordered with no effect but the order of the lines. A new kind of
    // value needs a helper and a call here, or it is missing from the file.
    write_pad_info_bool_data(pad_info, archive);
    write_pad_info_int_data(pad_info, archive);
    write_pad_info_string_data(pad_info, archive);
    write_pad_info_vec_string_data(pad_info, archive);
    write_pad_info_vec_int_data(pad_info, archive);
    write_pad_info_2d_int_data(pad_info, archive);
    archive.sprintf("\n");
}

void DEV_PAD_PARSER::write_pad_info_bool_data(DEV_PAD_INFO_BODY const* pad_info, DEV_ARCHIVE& archive) const {
    // The enum in angle brackets selects the family of keys to write; the database passed in is
    // the same for all six helpers.
    top_lines(archive).bool_lines<DEV_PAD_INFO_BOOL_DATA_ENUM>(*pad_info);
}

void DEV_PAD_PARSER::write_pad_info_int_data(DEV_PAD_INFO_BODY const* pad_info, DEV_ARCHIVE& archive) const {
    top_lines(archive).int_lines<DEV_PAD_INFO_INT_DATA_ENUM>(*pad_info);
}

void DEV_PAD_PARSER::write_pad_info_string_data(DEV_PAD_INFO_BODY const* pad_info,
                                                DEV_ARCHIVE& archive) const {
    top_lines(archive).string_lines<DEV_PAD_INFO_STRING_DATA_ENUM>(*pad_info);
}

void DEV_PAD_PARSER::write_pad_info_vec_string_data(DEV_PAD_INFO_BODY const* pad_info,
                                                    DEV_ARCHIVE& archive) const {
    top_lines(archive).vec_string_lines<DEV_PAD_INFO_VEC_STRING_DATA_ENUM>(*pad_info);
}

void DEV_PAD_PARSER::write_pad_info_vec_int_data(DEV_PAD_INFO_BODY const* pad_info,
                                                 DEV_ARCHIVE& archive) const {
    top_lines(archive).vec_int_lines<DEV_PAD_INFO_VEC_INT_DATA_ENUM>(*pad_info);
}

void DEV_PAD_PARSER::write_pad_info_2d_int_data(DEV_PAD_INFO_BODY const* pad_info,
                                                DEV_ARCHIVE& archive) const {
    top_lines(archive).table_lines<DEV_PAD_INFO_2D_INT_DATA_ENUM>(*pad_info);
}

// Descriptors and rules

void DEV_PAD_PARSER::write_all_io_standards(DEV_PAD_INFO_BODY const* pad_info, DEV_ARCHIVE& archive) const {
    for (DEV_IO_STANDARD_DESC const* const io_standard_desc : pad_info->get_io_standard_descs()) {
        // An empty slot is skipped without a trace in the file. Nothing is lost by that, since
        // standards are told apart by name and not by position.
        if (!io_standard_desc)
            continue;
        std::string const& io_standard_name =
            io_standard_desc->get_string_data(DEV_IO_STANDARD_DESC_STRING_NAME);
        // The name is all that identifies the block, and pads refer to the standard by it, so a
        // standard without one must not be written.
        DEV_CHECK(!io_standard_name.empty());
        archive.sprintf("io_standard %s\n", io_standard_name.c_str());
        write_io_standard(io_standard_desc, archive);
        archive.sprintf("end\n\n");
    }
}

void DEV_PAD_PARSER::write_io_standard(DEV_IO_STANDARD_DESC const* io_standard_desc,
                                       DEV_ARCHIVE& archive) const {
    DEV_CHECK(io_standard_desc != NULL);
    // The set of current strengths goes first, together with the real currents that depend on it;
    // the keyed values follow kind by kind.
    write_io_standard_current_set_data(io_standard_desc, archive);
    write_io_standard_bool_data(io_standard_desc, archive);
    write_io_standard_int_data(io_standard_desc, archive);
    write_io_standard_string_data(io_standard_desc, archive);
    write_io_standard_2d_int_data(io_standard_desc, archive);
}

void DEV_PAD_PARSER::write_io_standard_current_set_data(DEV_IO_STANDARD_DESC const* io_standard_desc,
                                                        DEV_ARCHIVE& archive) const {
    DEV_CHECK(io_standard_desc != NULL);
    auto const& current_set = io_standard_desc->get_current_set();
    // The strengths are listed by name, and the same names then serve as the index in the lines
    // below.
    block_lines(archive).list_line("CURRENT_SET", current_set, [](DEV_CURRENT_STRENGTH_ENUM current) {
        return dstr_get_debug_string(current);
    });
    // Two lines for each strength in the set, one for VCC and one for GND. A standard with
    // strengths A and B thus gets four such lines, and one with an empty set gets none.
    for (DEV_CURRENT_STRENGTH_ENUM const current : current_set) {
        char const* const name = dstr_get_debug_string(current);
        archive.sprintf("\tREAL_VCC_CURRENT[%s] = %d\n", name,
                        io_standard_desc->get_real_vcc_current(current));
        archive.sprintf("\tREAL_GND_CURRENT[%s] = %d\n", name,
                        io_standard_desc->get_real_gnd_current(current));
    }
}

void DEV_PAD_PARSER::write_io_standard_bool_data(DEV_IO_STANDARD_DESC const* io_standard_desc,
                                                 DEV_ARCHIVE& archive) const {
    DEV_CHECK(io_standard_desc != NULL);
    block_lines(archive).bool_lines<DEV_IO_STANDARD_DESC_BOOL_DATA_ENUM>(*io_standard_desc);
}

void DEV_PAD_PARSER::write_io_standard_int_data(DEV_IO_STANDARD_DESC const* io_standard_desc,
                                                DEV_ARCHIVE& archive) const {
    DEV_CHECK(io_standard_desc != NULL);
    block_lines(archive).int_lines<DEV_IO_STANDARD_DESC_INT_DATA_ENUM>(*io_standard_desc);
}

void DEV_PAD_PARSER::write_io_standard_string_data(DEV_IO_STANDARD_DESC const* io_standard_desc,
                                                   DEV_ARCHIVE& archive) const {
    DEV_CHECK(io_standard_desc != NULL);
    block_lines(archive).string_lines<DEV_IO_STANDARD_DESC_STRING_DATA_ENUM>(*io_standard_desc);
}

void DEV_PAD_PARSER::write_io_standard_2d_int_data(DEV_IO_STANDARD_DESC const* io_standard_desc,
                                                   DEV_ARCHIVE& archive) const {
    DEV_CHECK(io_standard_desc != NULL);
    block_lines(archive).table_lines<DEV_IO_STANDARD_DESC_2D_INT_DATA_ENUM>(*io_standard_desc);
}

void DEV_PAD_PARSER::write_all_io_rules(DEV_PAD_INFO_BODY const* pad_info, DEV_ARCHIVE& archive) const {
    for (DEV_IO_RULE const* const io_rule : pad_info->get_io_rules()) {
        if (!io_rule)
            continue;
        DEV_IO_RULE_ENUM const rule_enum = io_rule->get_io_rule_enum();
        // The enum is tested before its name is looked up, so the lookup is made for valid values
        // only. A rule left without a name is stopped by the check that follows, before its block
        // is opened.
        std::string const io_rule_name =
            dstr_is_valid_dev_io_rule_enum(rule_enum) ? dstr_get_debug_string(rule_enum) : "";
        DEV_CHECK(!io_rule_name.empty());
        archive.sprintf("io_rule %s\n", io_rule_name.c_str());
        write_io_rule(io_rule, archive);
        archive.sprintf("end\n\n");
    }
}

void DEV_PAD_PARSER::write_io_rule(DEV_IO_RULE const* io_rule, DEV_ARCHIVE& archive) const {
    DEV_CHECK(io_rule != NULL);
    // A rule has just three kinds of value and no tables, unlike a standard.
    write_io_rule_bool_data(io_rule, archive);
    write_io_rule_int_data(io_rule, archive);
    write_io_rule_string_data(io_rule, archive);
}

void DEV_PAD_PARSER::write_io_rule_bool_data(DEV_IO_RULE const* io_rule, DEV_ARCHIVE& archive) const {
    DEV_CHECK(io_rule != NULL);
    block_lines(archive).bool_lines<DEV_IO_RULE_BOOL_DATA_ENUM>(*io_rule);
}

void DEV_PAD_PARSER::write_io_rule_int_data(DEV_IO_RULE const* io_rule, DEV_ARCHIVE& archive) const {
    DEV_CHECK(io_rule != NULL);
    block_lines(archive).int_lines<DEV_IO_RULE_INT_DATA_ENUM>(*io_rule);
}

void DEV_PAD_PARSER::write_io_rule_string_data(DEV_IO_RULE const* io_rule, DEV_ARCHIVE& archive) const {
    DEV_CHECK(io_rule != NULL);
    block_lines(archive).string_lines<DEV_IO_RULE_STRING_DATA_ENUM>(*io_rule);
}

// Pads

void DEV_PAD_PARSER::write_default_pad(DEV_PAD_INFO_BODY const* pad_info, DEV_ARCHIVE& archive) const {
    // Written through the same write_pad() as the numbered pads, but under its own keyword and
    // without an id. It cannot be left out: numbered pads omit the bool values that they share
    // with it.
    DEV_PAD_BODY const* const pad_body = pad_info->get_default_pad_body();
    DEV_CHECK(pad_body != NULL);
    archive.sprintf("default_pad\n");
    write_pad(pad_body, archive);
    archive.sprintf("end\n\n");
}

void DEV_PAD_PARSER::write_all_pads(DEV_PAD_INFO_BODY const* pad_info, DEV_ARCHIVE& archive) const {
    int const count = pad_info->get_number_of_pads();
    for (int pad_id = 0; pad_id < count; ++pad_id) {
        // The id in the block's first line is the slot number, so gaps survive: with slots 0 and 2
        // filled and slot 1 empty, the file holds "pad 0" and "pad 2". Renumbering here would
        // break the ids in the maps below.
        DEV_PAD const* const pad = pad_info->get_pad(static_cast<unsigned>(pad_id));
        if (!pad)
            continue;
        archive.sprintf("pad %d\n", pad_id);
        write_pad(pad->get_body(), archive);
        archive.sprintf("end\n\n");
    }
}

void DEV_PAD_PARSER::write_pad(DEV_PAD_BODY const* pad_body, DEV_ARCHIVE& archive) const {
    DEV_CHECK(pad_body != NULL);
    // Works on the body alone, which lets the default pad and the numbered pads share it. Of these
    // steps only the bool one leaves out values that equal the default pad's.
    write_pad_io_standard(pad_body, archive);
    write_pad_bool_data(pad_body, archive);
    write_pad_int_data(pad_body, archive);
    write_pad_string_data(pad_body, archive);
    write_pad_2d_int_data(pad_body, archive);
    write_pad_string_hash_data(pad_body, archive);
}

void DEV_PAD_PARSER::write_pad_io_standard(DEV_PAD_BODY const* pad_body, DEV_ARCHIVE& archive) const {
    DEV_CHECK(pad_body != NULL);
    // Writes the name that also opens the standard's io_standard block, so the two places must
    // keep using the same string key.
    block_lines(archive).list_line("IO_STANDARDS", pad_body->get_io_standard_descs(), [](auto const* desc) {
        return desc->get_string_data(DEV_IO_STANDARD_DESC_STRING_NAME);
    });
}

void DEV_PAD_PARSER::write_pad_bool_data(DEV_PAD_BODY const* pad_body, DEV_ARCHIVE& archive) const {
    DEV_CHECK(pad_body != NULL);
    // Null for a body with no default pad behind it; then nothing is held back and each bool it
    // holds is written.
    DEV_PAD_BODY const* const parent = pad_body->get_default_pad_body();
    // What the default pad says already is left to it.
    block_lines(archive).bool_lines<DEV_PAD_BOOL_DATA_ENUM>(*pad_body, [&](auto key, bool value) {
        // True means that the line is left out. If the default pad holds the key as false, a pad
        // with false writes nothing and a pad with true writes its line; if the default pad lacks
        // the key, even false is written. Validity is asked first, so that the parent's value is
        // read only for a key it holds.
        return parent && parent->is_valid_bool_enum(key) && parent->get_bool_data(key) == value;
    });
}

void DEV_PAD_PARSER::write_pad_int_data(DEV_PAD_BODY const* pad_body, DEV_ARCHIVE& archive) const {
    DEV_CHECK(pad_body != NULL);
    // The loop is spelled out here, not left to int_lines as elsewhere, because one key, the
    // global id, can take several lines.
    DEV_PAD_KEY_LINE_WRITER lines = block_lines(archive);
    for (DEV_PAD_INT_DATA_ENUM const key : DEV_KEY_LINE_WRITER::keys<DEV_PAD_INT_DATA_ENUM>()) {
        if (!pad_body->is_valid_int_enum(key))
            continue;
        char const* const name = astr_get_debug_string(key);
        int const value = pad_body->get_int_data(key);
        // Every further global id goes first, so that reading the lines in order enters them all and
        // leaves the pad's own one in its key.
        if (key == DEV_PAD_INT_GLOBAL_ID && pad_body->get_id() != DEV_ILLEGAL_GLOBAL_ID) {
            // The body knows its pad id but the ids are grouped in the database, hence m_pad_info.
            // With a value of 12 and the gids {12, 30, 31}, the lines give 30, 31 and last 12; the
            // test below keeps 12 from being written twice.
            for (unsigned const gid : gids_of(m_pad_info, pad_body->get_id())) {
                if (gid != static_cast<unsigned>(value))
                    lines.value_line(name, DEV_KEY_LINE_WRITER::value_text(key, static_cast<int>(gid)));
            }
        }
        // Runs for every key the pad holds, the global id included, and must stay after the loop
        // above, as the last line for a key is the one that stands.
        lines.value_line(name, DEV_KEY_LINE_WRITER::value_text(key, value));
    }
}

void DEV_PAD_PARSER::write_pad_string_data(DEV_PAD_BODY const* pad_body, DEV_ARCHIVE& archive) const {
    DEV_CHECK(pad_body != NULL);
    block_lines(archive).string_lines<DEV_PAD_STRING_DATA_ENUM>(*pad_body);
}

void DEV_PAD_PARSER::write_pad_2d_int_data(DEV_PAD_BODY const* pad_body, DEV_ARCHIVE& archive) const {
    DEV_CHECK(pad_body != NULL);
    block_lines(archive).table_lines<DEV_PAD_2D_INT_DATA_ENUM>(*pad_body);
}

void DEV_PAD_PARSER::write_pad_string_hash_data(DEV_PAD_BODY const* pad_body, DEV_ARCHIVE& archive) const {
    DEV_CHECK(pad_body != NULL);
    block_lines(archive).string_hash_lines<DEV_PAD_STRING_HASH_DATA_ENUM>(*pad_body);
}

// The comment maps

void DEV_PAD_PARSER::write_gids_to_pad_id_mapping(DEV_PAD_INFO_BODY const* pad_info,
                                                  DEV_ARCHIVE& archive) const {
    // Each line gathers one pad's ids, such as "# { 7 9 } -> 2", in ascending order of pad id.
    // Pads without a global id get no line.
    archive.sprintf("# GIDs -> pad_id map for your reference\n");
    int const count = pad_info->get_number_of_pads();
    for (int pad_id = 0; pad_id < count; ++pad_id) {
        MEM_VECTOR<unsigned> const gids = gids_of(pad_info, static_cast<unsigned>(pad_id));
        if (gids.empty())
            continue;
        archive.sprintf("# {");
        for (unsigned const gid : gids)
            archive.sprintf(" %u", gid);
        archive.sprintf(" } -> %u\n", static_cast<unsigned>(pad_id));
    }
    archive.sprintf("\n\n");
}

void DEV_PAD_PARSER::write_string_to_pad_id_mapping(DEV_PAD_INFO_BODY const* pad_info,
                                                    DEV_ARCHIVE& archive) const {
    archive.sprintf("# String -> PAD id for your reference\n");
    // Turns name -> pad into pad -> names. The ordered map makes the lines come out by ascending
    // pad id, whatever order the string table yields; within a line the names keep the table's
    // order. With "A1" and "X1" both on pad 5 and "B2" on pad 3, the line for 3 comes first and
    // the one for 5 holds two names.
    std::map<unsigned, MEM_VECTOR<std::string>> names_by_pad;
    for (auto const& [name, pad_id] : pad_info->get_ids_by_string())
        names_by_pad[pad_id].push_back(name);
    for (auto const& [pad_id, names] : names_by_pad) {
        archive.sprintf("# { ");
        for (std::string const& name : names)
            archive.sprintf(" \"%s\"", name.c_str());
        archive.sprintf(" } -> %d \n", static_cast<int>(pad_id));
    }
    archive.sprintf("\n\n");
}
