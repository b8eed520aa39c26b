// The registry's text file and the library text files that it includes. The registry file:
//
//     STRING_VERSION = 7.2
//     INT_FAMILY_ENUM = TEASEL
//     record_3 LOGIC_ELEMENT                 library 3 holds the logic elements
//         STRING_VERSION = 2.1
//         INT_WYSIWYG_TYPE_ENUM = LOGIC_ATOM
//         INT_VEC_VALID_FIELDS = { INT_ID STRING_NAME INT_INPUT_COUNT }
//     end_record
//     include "cells.lib"                    taken as written, not beside this file
//     STRING_PNR_VERSION = 3
//     C12                                    a C-name and its ports
//         IN      dataa
//         SWN_OUT cout
//     end
//
// A file that is still being read cannot be included again.

#include "ddb/dev/cells/dev_hc_info.h"
#include "ddb/dev/files/dev_archive.h"
#include "ddb/dev/files/dev_line_source.h"
#include "ddb/dev/files/dev_regexp.h"
#include "host/core/fio_path.h"
#include "host/core/gen_string.h"
#include "host/core/mem_manager.h"

#include <algorithm>
#include <charconv>
#include <source_location>

namespace {

// The line grammar of both kinds of file. A match() is followed by group() on the same object, so
// the captured text has to be copied out before that pattern is matched again, which a nested
// include may do.
struct REGISTRY_PATTERNS {
    DEV_REGEXP key{"^\\s*(\\w+)\\s*=\\s*(.*)$", true};
    DEV_REGEXP record{"^\\s*record_(\\d+)\\s+(\\w+)\\s*$", true};
    DEV_REGEXP cname{"^\\s*(C\\d+)\\s*$", true};
    DEV_REGEXP include{"^\\s*include\\s+\"(.+)\"\\s*$", true};
    DEV_REGEXP port{
        "^\\s*(IN|SWN_IN|OUT|SWN_OUT|BI|SWN_BI|SWN_SWONLY_IN|SWN_SWONLY_OUT|SWN_SWONLY_BI|"
        "SWN_ALWAYS_CONNECTED_IN|SWN_ALWAYS_CONNECTED_OUT|SWN_ALWAYS_CONNECTED_BI)\\s+(\\w+)\\s*$",
        true};
    // Splits a word that `port` has already accepted into prefix and direction:
    // SWN_ALWAYS_CONNECTED_BI gives SWN_ALWAYS_CONNECTED and BI, while a bare IN gives an empty
    // prefix and IN.
    DEV_REGEXP port_word{"^(SWN|SWN_SWONLY|SWN_ALWAYS_CONNECTED)?_?(IN|OUT|BI)$", true};
    // Nothing but blanks may follow the word, so `end_record` does not match and cannot close a
    // C-name's section.
    DEV_REGEXP end{"^\\s*end\\s*$", true};
    DEV_REGEXP type{"^\\s*type\\s+(\\w+)\\s*$", true};
    DEV_REGEXP blank{"^\\s*$", true};
    DEV_REGEXP comment{"^\\s*[#|//].*$", true};
};

/// Where each port word puts its port.
struct PORT_KIND {
    char const* m_prefix;
    // False for OUT and for BI, which share the output tables.
    bool m_input;
    // Chooses the hardwired list over the plain one; the port's type goes to the same type table
    // either way.
    bool m_hardwired;
    DEV_HC_HARDCELL_PORT_TYPE_ENUM m_type;
};

// clang-format off
constexpr PORT_KIND s_port_kinds[] = {
    // prefix                  input  hardwired  stored type
    {"",                       true,  false,     DEV_HC_HARDCELL_PORT_TYPE_SW},
    {"SWN",                    true,  true,      DEV_HC_HARDCELL_PORT_TYPE_SWN},
    {"SWN_ALWAYS_CONNECTED",   true,  true,      DEV_HC_HARDCELL_PORT_TYPE_SWN_ALWAYS_CONNECTED},
    {"SWN_SWONLY",             true,  false,     DEV_HC_HARDCELL_PORT_TYPE_SWN_SWONLY},
    {"",                       false, false,     DEV_HC_HARDCELL_PORT_TYPE_SW},
    {"SWN",                    false, true,      DEV_HC_HARDCELL_PORT_TYPE_SWN},
    {"SWN_ALWAYS_CONNECTED",   false, true,      DEV_HC_HARDCELL_PORT_TYPE_SWN_ALWAYS_CONNECTED},
    {"SWN_SWONLY",             false, false,     DEV_HC_HARDCELL_PORT_TYPE_SWN_SWONLY},
};
// clang-format on

PORT_KIND const& port_kind(std::string const& prefix, bool input) {
    // The eight rows pair each of the four prefixes with both directions, so at most one row fits
    // and their order is free. Another prefix is fatal, since there is no row to return a
    // reference to.
    for (PORT_KIND const& kind : s_port_kinds)
        if (kind.m_input == input && prefix == kind.m_prefix)
            return kind;
    DEV_FATAL("Unknown port word prefix " + prefix);
}

DEV_LINE_SOURCE_MESSAGES const s_registry_messages = {"Failed opening the input HC_INFO file",
                                                      "Failed opening the input HC_INFO file"};
DEV_LINE_SOURCE_MESSAGES const s_library_messages = {"Failed opening the input library file",
                                                     "Failed opening the input library file"};

/// The four header lines of a file that the writers make.
void write_banner(DEV_ARCHIVE& fp) {
    fp.sprintf("#######################################################\n");
    fp.sprintf("### Information written on %s ###\n", gen_get_current_date_and_time().c_str());
}

} // namespace

// Steps that the registry loop and the library loop share. As a nested type it may reach the
// private members of DEV_HC_INFO_BODY, and it holds no state besides the compiled patterns.
struct DEV_HC_INFO_BODY::TEXT_READER {
    /// Said before the file is opened, so that a file that does not open is named first.
    static void announce_library_file(FIO_PATH const& path) {
        dev_msg_debug("Reading library data from %s", path.filename().c_str());
    }

    static REGISTRY_PATTERNS& patterns() {
        static REGISTRY_PATTERNS compiled;
        return compiled;
    }

    /// For an include line, reads the file it names, as written, as library lines; false for another line.
    static bool included(DEV_HC_INFO_BODY& info, DEV_LINE_SOURCE& input, std::string const& line) {
        REGISTRY_PATTERNS& p = patterns();
        if (!p.include.match(line))
            return false;
        std::string written;
        // Copied out before the recursion below, which can match the same pattern again on a line
        // of the included file.
        p.include.group(1, written);
        FIO_PATH const path = input.include_path(written, DEV_INCLUDE_RULE::AS_WRITTEN);
        announce_library_file(path);
        DEV_LINE_SOURCE included(path, &input, s_library_messages);
        // The included file is read as library lines even when the include stands in the registry,
        // so a record_ line or a C-name there is an error. The library loop calls back into this
        // function, which lets includes nest.
        info.read_library_lines(included);
        return true;
    }

    /// A blank line or a comment passes; any other line is an error, reported from `where`.
    static void blank_or_comment(DEV_LINE_SOURCE& input, std::string const& line,
                                 std::source_location where = std::source_location::current()) {
        REGISTRY_PATTERNS& p = patterns();
        // The last resort of each loop, called when no other pattern fits. The default argument is
        // evaluated at the call, so the error carries the caller's position and not this one.
        if (!(p.blank.match(line) || p.comment.match(line)))
            input.error("Error: (HC_INFO_BODY) Unexpected non-empty non-comment line " + line, where);
    }
};

// Makes one pass over the registry as a two-state loop: outside a section it takes properties,
// records, C-names and includes, inside one only ports until `end`. The family has to come before
// the first record_ line, and a record_ line before the include whose data goes into that library.
void DEV_HC_INFO_BODY::read_hc_info_file(FIO_PATH const& path) {
    dev_msg_debug("Reading HC_INFO from %s", path.filename().c_str());
    if (m_initialized)
        dev_msg_debug("WARNING: HC_INFO already initialized. Overwriting");
    // Lowered before anything is read and raised only after the closing checks, so an error on the
    // way leaves the object marked as not initialized.
    m_initialized = false;
    DEV_LINE_SOURCE input(path, nullptr, s_registry_messages);
    clear_cname_data();
    REGISTRY_PATTERNS& p = TEXT_READER().patterns();

    // The C-name whose section is open, and its four lists.
    std::string cname;
    // While this is set, a property, record_ or include line is not recognised and ends in the
    // error of blank_or_comment().
    bool in_section = false;
    while (input.next()) {
        std::string const& line = input.text();
        if (in_section) {
            if (p.end.match(line)) {
                in_section = false;
                continue;
            }
            if (p.port.match(line)) {
                std::string word, port, prefix, direction;
                p.port.group(1, word);
                p.port.group(2, port);
                if (!p.port_word.match(word))
                    input.error(stl_sprintf("Error: C name: %s Invalid port type %s for port %s",
                                            cname.c_str(), word.c_str(), port.c_str()));
                p.port_word.group(1, prefix);
                p.port_word.group(2, direction);
                // The enum's name for a port without a prefix is SW, which no port word spells
                // out; `OUT cout` is therefore stored as SW.
                std::string const translated = prefix.empty() ? "SW" : prefix;
                if (dstr_get_dev_hc_hardcell_port_type_enum_by_string(translated) ==
                    DEV_HC_HARDCELL_PORT_TYPE_INVALID)
                    input.error(stl_sprintf(
                        "Error: C name: %s Unable to translate port type %s to enum for %s for port %s",
                        cname.c_str(), prefix.c_str(), word.c_str(), port.c_str()));
                bool const input_port = direction == "IN";
                std::string key;
                dev_hc_info_make_port_type_key(cname, port, &key);
                DEV_HC_PORT_TYPE_TABLE& types = input_port ? m_hc_in_port_types : m_hc_out_port_types;
                // Input and output types have separate tables, so a port named by both IN and OUT
                // under one C-name passes, but IN followed by SWN_IN for the same port is a
                // duplicate.
                if (types.contains(key))
                    input.error((input_port ? "Error: Found duplicate INPUT port:"
                                            : "Error: Found duplicate OUTPUT/BI port:") +
                                port);
                PORT_KIND const& kind = port_kind(prefix, input_port);
                // `SWN_OUT cout` has the row with m_input false and m_hardwired true, so cout
                // joins m_hc_out_ports_hardwired with type SWN.
                DEV_HC_PORT_LIST_TABLE& lists =
                    input_port ? (kind.m_hardwired ? m_hc_in_ports_hardwired : m_hc_in_ports)
                               : (kind.m_hardwired ? m_hc_out_ports_hardwired : m_hc_out_ports);
                // The list is there already, because the C-name line made all four; pushing keeps
                // the ports in file order, which the writer repeats.
                lists[cname].m_names->push_back(port);
                types[key] = kind.m_type;
                continue;
            }
            TEXT_READER::blank_or_comment(input, line);
            continue;
        }

        if (p.key.match(line)) {
            std::string key, value;
            p.key.group(1, key);
            p.key.group(2, value);
            if (key == "INT_FAMILY_ENUM") {
                if (!dstr_exists_dev_family_enum_by_string(value))
                    input.error("Error: (HC_INFO_BODY) Invalid family name " + value);
                m_family = dstr_get_dev_family_enum_by_string(value);
            } else if (key == "STRING_VERSION") {
                m_version = value;
            } else if (key == "STRING_PNR_VERSION") {
                m_pnr_version = value;
            } else {
                input.error("Error: (HC_INFO_BODY) Unexpected property " + key);
            }
        } else if (p.record.match(line)) {
            std::string number, type_name;
            p.record.group(1, number);
            p.record.group(2, type_name);
            DEV_HC_RECORD_ENUM const rec = dstr_get_dev_hc_record_enum_by_string(type_name);
            if (rec == DEV_HC_RECORD_INVALID)
                input.error("Error: Invalid record type string " + type_name);
            int slot = -1;
            auto const parsed = std::from_chars(number.data(), number.data() + number.size(), slot);
            // from_chars reports a number that does not fit an int, such as record_99999999999,
            // and the range check keeps the slot within 0 to LIBRARY_SLOTS - 1. Leading zeros are
            // accepted, so record_03 means slot 3.
            if (parsed.ec != std::errc() || parsed.ptr != number.data() + number.size() || slot < 0 ||
                slot >= LIBRARY_SLOTS)
                input.error("Error: Bad library ID " + number);
            if (m_family == DEV_FAMILY_INVALID)
                input.error("Error: Missing family name defined by INT_FAMILY_ENUM");
            std::unique_ptr<DEV_HC_LIBRARY>& held = m_libs[static_cast<std::size_t>(slot)];
            if (held) {
                dev_msg_debug("Replacing existing %s library object", type_name.c_str());
                // The replaced library's record type no longer leads here, nor does any other type that
                // still named this slot.
                for (int& library_id : m_rec_type_to_lib_id)
                    if (library_id == slot)
                        library_id = -1;
                held.reset();
            }
            held = std::make_unique<DEV_HC_LIBRARY>(rec, slot);
            // The last record_ line of a type wins: with `record_2` and then `record_5` of one
            // type, both slots stay filled but the type leads to 5. record_order() has to
            // reproduce this.
            m_rec_type_to_lib_id[static_cast<std::size_t>(rec)] = slot;
            dev_msg_debug("Created %s library object", type_name.c_str());
            // Goes on reading from the same source, so the block's own properties and its
            // end_record are used up there; this loop has no pattern for end_record.
            held->read_library_info(input);
        } else if (p.cname.match(line)) {
            p.cname.group(1, cname);
            // One block per C-name: a second block would replace the first one's lists but not its port
            // types, and what the writer makes of that would not read back.
            if (m_hc_in_ports.contains(cname))
                input.error("Error: C name: " + cname + " has a block already; each C name has one");
            // All four lists are made even if some stay empty. This is why looking in
            // m_hc_in_ports alone is enough to spot a second block, also for a C-name that has
            // outputs only.
            for (DEV_HC_PORT_LIST_TABLE* table :
                 {&m_hc_in_ports, &m_hc_in_ports_hardwired, &m_hc_out_ports, &m_hc_out_ports_hardwired})
                (*table)[cname].m_names = std::make_unique<DEV_HC_PORT_NAMES_SLOT::NAMES>();
            m_cnames.push_back(cname);
            in_section = true;
        } else if (!TEXT_READER::included(*this, input, line)) {
            TEXT_READER::blank_or_comment(input, line);
        }
    }
    if (m_family == DEV_FAMILY_INVALID)
        input.error("Error: Missing family name defined by INT_FAMILY_ENUM");
    if (m_version.empty())
        input.error("Error: Missing version defined by STRING_VERSION");
    dev_msg_debug("Read ports for %d C-names", static_cast<int>(m_cnames.size()));
    m_initialized = true;
    update_library_paths();
}

// Entry for a library file read by itself, with no including source. The family and the libraries
// must have been set up before, as a type with no library is an error.
void DEV_HC_INFO_BODY::read_library_file(FIO_PATH const& path) {
    TEXT_READER::announce_library_file(path);
    DEV_LINE_SOURCE input(path, nullptr, s_library_messages);
    read_library_lines(input);
}

// Expects `type NAME` lines, each followed by records that the library of that type reads from the
// same source. The loop then goes on with what is left, which may be another type, an include, a
// blank or a comment.
void DEV_HC_INFO_BODY::read_library_lines(DEV_LINE_SOURCE& input) {
    REGISTRY_PATTERNS& p = TEXT_READER().patterns();
    while (input.next()) {
        std::string const& line = input.text();
        if (p.type.match(line)) {
            std::string type_name;
            p.type.group(1, type_name);
            DEV_HC_RECORD_ENUM const rec = dstr_get_dev_hc_record_enum_by_string(type_name);
            if (rec == DEV_HC_RECORD_INVALID)
                input.error("Error: Invalid library type string " + type_name);
            DEV_HC_LIBRARY* const library = get_library_of_type(rec);
            if (!library)
                input.error(type_name + " Library is not applicable to the current device! Error: ");
            unsigned long long const before = MEM_MANAGER::current_total_memory();
            int const count = library->read_library_file(input, m_family);
            dev_msg_debug("Read %d records from %s into %s library", count, input.path().filename().c_str(),
                          type_name.c_str());
            // Also keeps the average below from dividing by zero when no record was read.
            if (count > 0) {
                unsigned long long const after = MEM_MANAGER::current_total_memory();
                // Guards the unsigned subtraction, which would wrap if memory use fell during the
                // read.
                unsigned long long const delta = after > before ? after - before : 0;
                dev_msg_debug("Total memory (KB) before: %lu, after: %lu, delta: %lu",
                              static_cast<unsigned long>(before / 1024),
                              static_cast<unsigned long>(after / 1024),
                              static_cast<unsigned long>(delta / 1024));
                dev_msg_debug("Average Bytes per record for ASCII read (higher than PDB): %d",
                              static_cast<int>(delta / static_cast<unsigned long long>(count)));
            }
        } else if (!TEXT_READER::included(*this, input, line)) {
            TEXT_READER::blank_or_comment(input, line);
        }
    }
}

// Orders the record_ blocks so that reading them back leads a type to the library it leads to now.
// If slots 2, 5 and 7 share a type that leads to 2, their places are 2 * 7 + 1 = 15, 10 and 14,
// giving the order 5, 7, 2.
MEM_VECTOR<int> DEV_HC_INFO_BODY::record_order() const {
    // The reader gives a record type to the last library read of that type, so the one that the type
    // leads to goes right after the last slot of its type; the others keep slot order.
    MEM_VECTOR<int> last_slot_of_type(m_rec_type_to_lib_id.size(), -1);
    for (int slot = 0; slot < LIBRARY_SLOTS; ++slot)
        if (DEV_HC_LIBRARY const* const library = m_libs[static_cast<std::size_t>(slot)].get())
            last_slot_of_type[static_cast<std::size_t>(library->m_rec_enum)] = slot;
    MEM_VECTOR<std::pair<int, int>> keyed; // (place, slot): twice the slot, plus one for a deferred library
    for (int slot = 0; slot < LIBRARY_SLOTS; ++slot) {
        DEV_HC_LIBRARY const* const library = m_libs[static_cast<std::size_t>(slot)].get();
        if (!library)
            continue;
        auto const type = static_cast<std::size_t>(library->m_rec_enum);
        bool const leads = m_rec_type_to_lib_id[type] == slot;
        keyed.emplace_back(leads ? 2 * last_slot_of_type[type] + 1 : 2 * slot, slot);
    }
    // Places are unique: an even one belongs to one slot, an odd one to the single library that
    // leads its type, so the sort decides by place alone.
    std::sort(keyed.begin(), keyed.end());
    MEM_VECTOR<int> order;
    for (auto const& [place, slot] : keyed)
        order.push_back(slot);
    return order;
}

// Writes the registry in the form that read_hc_info_file() takes, with the family ahead of the
// records because the reader insists on it. False means that the file could not be opened or that
// closing it failed.
bool DEV_HC_INFO_BODY::write_hc_info_file(FIO_PATH const& path, int compression_level) const {
    dev_msg_debug("Writing HC_INFO to %s", path.filename().c_str());
    DEV_ARCHIVE fp(compression_level);
    if (!fp.open(path, DEV_ARCHIVE::WRITE)) {
        fp.close(true);
        return false;
    }
    write_banner(fp);
    fp.sprintf("### \tProduced by the internal writer\n");
    fp.sprintf("#######################################################\n\n");
    fp.sprintf("STRING_VERSION = %s\n", m_version.c_str());
    fp.sprintf("INT_FAMILY_ENUM = %s\n", dstr_get_debug_string(m_family));
    fp.sprintf("\n");
    for (int const slot : record_order()) {
        DEV_HC_LIBRARY const* const library = m_libs[static_cast<std::size_t>(slot)].get();
        fp.sprintf("record_%d %s\n", slot, dstr_get_debug_string(library->m_rec_enum));
        library->write_library_info(&fp);
        fp.sprintf("end_record\n\n");
    }
    fp.sprintf("\n################ Hard Cell port names #################\n");
    fp.sprintf("STRING_PNR_VERSION = %s\n\n", m_pnr_version.c_str());
    for (std::string const& cname : m_cnames) {
        auto const list_of = [&](DEV_HC_PORT_LIST_TABLE const& table) -> DEV_HC_PORT_NAMES const* {
            auto const found = table.find(cname);
            if (found == table.end())
                return nullptr;
            DEV_CHECK_MSG(found->second.m_names != nullptr, "(*hi).second != NULL");
            return found->second.m_names.get();
        };
        DEV_HC_PORT_NAMES const* const lists[] = {list_of(m_hc_in_ports), list_of(m_hc_out_ports),
                                                  list_of(m_hc_in_ports_hardwired),
                                                  list_of(m_hc_out_ports_hardwired)};
        if (!lists[0] && !lists[1] && !lists[2] && !lists[3])
            DEV_FATAL(stl_sprintf("Failed to find cell name %s in port hashes", cname.c_str()));
        fp.sprintf("%s\n", cname.c_str());
        if (lists[0])
            for (std::string const& port : *lists[0])
                fp.sprintf("\tIN\t%s\n", port.c_str());
        // A port read as BI comes out as OUT, which reads back into the same table with the same
        // type.
        if (lists[1])
            for (std::string const& port : *lists[1])
                fp.sprintf("\tOUT\t%s\n", port.c_str());
        // The word is rebuilt from the stored type, so the debug string of a hardwired type has to
        // equal its prefix in s_port_kinds, as in SWN plus _IN.
        if (lists[2])
            for (std::string const& port : *lists[2])
                fp.sprintf("\t%s_IN\t%s\n",
                           dstr_get_debug_string(get_port_type_from_hash(&m_hc_in_port_types, cname, port)),
                           port.c_str());
        if (lists[3])
            for (std::string const& port : *lists[3])
                fp.sprintf("\t%s_OUT\t%s\n",
                           dstr_get_debug_string(get_port_type_from_hash(&m_hc_out_port_types, cname, port)),
                           port.c_str());
        fp.sprintf("end\n\n");
    }
    return fp.close(false);
}

bool DEV_HC_INFO_BODY::write_libraries(FIO_PATH const& path, int compression_level, bool per_library) const {
    // With `only` null every library goes into the one file, otherwise just that one.
    auto const write_file = [&](FIO_PATH const& file, DEV_HC_LIBRARY const* only) {
        DEV_ARCHIVE fp(compression_level);
        if (!fp.open(file, DEV_ARCHIVE::WRITE)) {
            fp.close(true);
            return false;
        }
        write_banner(fp);
        fp.sprintf("#######################################################\n");
        // Written behind '#' because the library loop has no pattern for a property and would
        // reject the line.
        fp.sprintf("\n# INT_FAMILY_ENUM = %s\n\n", dstr_get_debug_string(m_family));
        for (auto const& library : m_libs)
            if (library && (!only || library.get() == only))
                library->write_library(&fp, m_family);
        return fp.close(false);
    };

    if (!per_library) {
        dev_msg_debug("Writing library data to %s", path.filename().c_str());
        return write_file(path, nullptr);
    }
    // One file that fails does not stop the others; the result then reports the failure.
    bool ok = true;
    for (auto const& library : m_libs) {
        if (!library)
            continue;
        FIO_PATH file = path;
        // With a path whose basename is Cells, the LOGIC_ELEMENT library goes to
        // cells_logic_element; the lowering covers the caller's part too.
        file.set_basename(gen_tolower(path.basename() + "_" + dstr_get_debug_string(library->m_rec_enum)));
        dev_msg_debug("Writing %s library data to %s", dstr_get_debug_string(library->m_rec_enum),
                      file.filename().c_str());
        if (!write_file(file, library.get()))
            ok = false;
    }
    return ok;
}
