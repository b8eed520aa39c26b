#include "host/shell/host_chip_file.h"

#include "host/core/fio_file_system.h"
#include "host/core/msg.h"
#include "host/design/cdb_atom_netlist.h"
#include "host/design/cdb_chip_db_entry.h"
#include "host/design/rcf_wrapper.h"
#include "host/names/cdb_wysiwyg_type.h"
#include "host/names/db_port_type_enums.h"
#include "host/names/dev_device_list.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace {

constexpr unsigned UNPLACED = 0xFFFFFFFF;

struct TIE_NAME {
    CDB_TIE_ENUM m_tie;
    char const* m_name;
};
constexpr TIE_NAME s_ties[] = {{CDB_TIE_NONE, "none"}, {CDB_TIE_GND, "gnd"}, {CDB_TIE_VCC, "vcc"}};

char const* tie_name(CDB_ATOM_ITERM const& term) {
    return term.is_vcc() ? "vcc" : term.is_gnd() ? "gnd" : "none";
}

bool parse_hex(std::string const& word, std::uint64_t& value) {
    std::size_t used = 0;
    try {
        value = std::stoull(word, &used, 16);
    } catch (std::exception const&) {
        return false;
    }
    return used == word.size();
}

class CHIP_READER {
public:
    explicit CHIP_READER(std::string path) : m_path(std::move(path)) {}

    std::unique_ptr<CDB_CHIP_DB_ENTRY> read(std::string& error) {
        std::ifstream in(m_path);
        if (!in) {
            error = "Cannot open " + m_path;
            return nullptr;
        }
        std::string line;
        for (m_line = 1; std::getline(in, line); ++m_line) {
            std::istringstream words(line);
            std::string keyword;
            if (!(words >> keyword) || keyword.starts_with("#"))
                continue;
            // Routes name connections, which are all read before the routes are laid.
            if (keyword == "route") {
                if (!m_routes.read_line(line, fmt::format("{}, line {}", m_path, m_line))) {
                    error = m_routes.get_error();
                    return nullptr;
                }
                continue;
            }
            if (!read_record(keyword, words)) {
                error = fmt::format("{}, line {}: {}", m_path, m_line, m_error);
                return nullptr;
            }
        }
        if (m_chip->get_part_enum() == DEV_PART_INVALID) {
            error = m_path + ": no part";
            return nullptr;
        }
        m_chip->set_atom_netlist(m_atoms.release());
        if (!m_routes.apply_to_netlists(m_chip->get_atom_netlist(), m_chip->get_re_netlist())) {
            error = m_path + ": " + m_routes.get_error();
            return nullptr;
        }
        return std::move(m_chip);
    }

private:
    bool bad(char const* why) {
        m_error = why;
        return false;
    }

    bool read_record(std::string const& keyword, std::istringstream& words) {
        if (keyword == "part")
            return read_part(words);
        if (keyword == "atom")
            return read_atom(words);
        if (keyword == "lutmask")
            return read_lutmask(words);
        if (keyword == "connect")
            return read_connection(words);
        if (keyword == "input")
            return read_input(words);
        return bad("unknown record");
    }

    bool read_part(std::istringstream& words) {
        std::string name;
        if (!(words >> name) || !dstr_exists_dev_part_enum_by_string(name))
            return bad("unknown part");
        m_chip->set_part_enum(dstr_get_dev_part_enum_by_string(name));
        return true;
    }

    bool read_atom(std::istringstream& words) {
        unsigned id = 0;
        int type = 0;
        int element = 0;
        std::string gid;
        std::string name;
        if (!(words >> id >> type >> element >> gid >> name))
            return bad("malformed atom");
        if (id != m_atoms->size())
            return bad("atoms out of order");
        if (type < 0 || type >= CDB_MAXIMUM_WYSIWYG_TYPE_ENUM)
            return bad("unknown atom type");
        std::uint64_t location = UNPLACED;
        if (gid != "-" && (!parse_hex(gid, location) || location >= UNPLACED))
            return bad("malformed place id");
        CDB_ATOM_NODE* const atom = m_atoms->create_node(CDB_ATOM_TYPE(type), name);
        atom->set_location(DEV_ELEMENT_ENUM(element), static_cast<unsigned>(location));
        return true;
    }

    bool read_lutmask(std::istringstream& words) {
        unsigned id = 0;
        std::string mask;
        std::uint64_t value = 0;
        if (!(words >> id >> mask) || !parse_hex(mask, value))
            return bad("malformed mask");
        if (id >= m_atoms->size())
            return bad("unknown atom");
        m_atoms->get_node(id)->set_lutmask(value);
        return true;
    }

    bool read_connection(std::istringstream& words) {
        unsigned source = 0;
        unsigned sink = 0;
        unsigned output_index = 0;
        unsigned input_index = 0;
        std::string output;
        std::string input;
        if (!(words >> source >> output >> output_index >> sink >> input >> input_index))
            return bad("malformed connection");
        if (source >= m_atoms->size() || sink >= m_atoms->size())
            return bad("unknown atom");
        if (!DBS_TRANSLATOR::exists_output_port_type_by_string(output) ||
            !DBS_TRANSLATOR::exists_input_port_type_by_string(input))
            return bad("unknown port type");
        CDB_ATOM_NODE* const sink_atom = m_atoms->get_node(sink);
        DB_INPUT_PORT_TYPE const input_type = DBS_TRANSLATOR::get_input_port_type_by_string(input);
        if (CDB_ATOM_ITERM const* const held = sink_atom->get_input_term_by_type(input_type, input_index);
            held && held->get_source())
            return bad("input driven twice");
        m_atoms->connect(m_atoms->get_node(source), DBS_TRANSLATOR::get_output_port_type_by_string(output),
                         output_index, sink_atom, input_type, input_index);
        return true;
    }

    bool read_input(std::istringstream& words) {
        unsigned id = 0;
        unsigned index = 0;
        std::string type;
        std::string tie;
        int inverted = 0;
        int code = 0;
        if (!(words >> id >> type >> index >> tie >> inverted >> code) || (inverted != 0 && inverted != 1) ||
            code < -16 || code > 15)
            return bad("malformed input");
        if (id >= m_atoms->size())
            return bad("unknown atom");
        if (!DBS_TRANSLATOR::exists_input_port_type_by_string(type))
            return bad("unknown port type");
        auto const found = std::ranges::find(s_ties, tie, &TIE_NAME::m_name);
        if (found == std::end(s_ties))
            return bad("unknown tie");
        CDB_ATOM_NODE* const atom = m_atoms->get_node(id);
        DB_INPUT_PORT_TYPE const port = DBS_TRANSLATOR::get_input_port_type_by_string(type);
        CDB_ATOM_ITERM* term = atom->get_input_term_by_type(port, index);
        if (!term)
            term = m_atoms->create_input_term(atom, port, index);
        if (found->m_tie != CDB_TIE_NONE && term->get_source())
            return bad("driven input tied");
        if (found->m_tie != CDB_TIE_NONE)
            term->tie(found->m_tie);
        term->set_inverted(inverted == 1);
        term->set_global_routing_code(code);
        return true;
    }

    std::string m_path;
    int m_line = 0;
    std::string m_error;
    std::unique_ptr<CDB_CHIP_DB_ENTRY> m_chip = std::make_unique<CDB_CHIP_DB_ENTRY>();
    std::unique_ptr<CDB_ATOM_NETLIST> m_atoms = std::make_unique<CDB_ATOM_NETLIST>();
    RCF_WRAPPER m_routes;
};

} // namespace

bool host_write_chip_file(CDB_CHIP_DB_ENTRY const& chip, std::string const& path) {
    std::ostringstream text;
    text << "part " << chip.get_device_name() << "\n";
    CDB_ATOM_NETLIST const* const atoms = chip.get_atom_netlist();
    if (atoms) {
        for (auto atom = atoms->begin_node_list(); atom != atoms->end_node_list(); ++atom) {
            std::string const gid = atom->get_location_index() == UNPLACED
                                        ? std::string("-")
                                        : fmt::format("{:x}", atom->get_location_index());
            text << fmt::format("atom {} {} {} {} {}\n", atom->get_id(),
                                static_cast<int>(atom->get_atom_type()),
                                static_cast<int>(atom->get_device_element_type()), gid, atom->get_name());
            if (atom->get_lutmask() != 0)
                text << fmt::format("lutmask {} {:x}\n", atom->get_id(), atom->get_lutmask());
        }
        for (auto atom = atoms->begin_node_list(); atom != atoms->end_node_list(); ++atom) {
            for (CDB_ATOM_OTERM const* output : atom->output_terms()) {
                for (CDB_ATOM_ITERM const* sink = output ? output->get_first_fanout() : nullptr; sink;
                     sink = sink->get_next_fanout())
                    text << fmt::format("connect {} {} {} {} {} {}\n", atom->get_id(),
                                        DBS_TRANSLATOR::get_debug_string_name(output->get_type()),
                                        output->get_index(), sink->get_my_node()->get_id(),
                                        DBS_TRANSLATOR::get_debug_string_name(sink->get_type()),
                                        sink->get_index());
            }
        }
        // Constant, inverted and global inputs, after the connections that made most of their terms.
        for (auto atom = atoms->begin_node_list(); atom != atoms->end_node_list(); ++atom) {
            for (CDB_ATOM_ITERM const* input : atom->input_terms()) {
                if (!input || (!input->is_vcc_or_gnd() && !input->is_inverted() &&
                               input->get_global_routing_code() == 0))
                    continue;
                text << fmt::format("input {} {} {} {} {} {}\n", atom->get_id(),
                                    DBS_TRANSLATOR::get_debug_string_name(input->get_type()),
                                    input->get_index(), tie_name(*input), input->is_inverted() ? 1 : 0,
                                    input->get_global_routing_code());
            }
        }
        text << RCF_WRAPPER::routes_text(*atoms);
    }

    if (auto const error = FIO_FILE_SYSTEM::replace_file(path, text.view())) {
        ERR_MSG_EXCEPTION("Cannot write " + path + ": " + error.message()).report();
        return false;
    }
    return true;
}

std::unique_ptr<CDB_CHIP_DB_ENTRY> host_read_chip_file(std::string const& path, std::string& error) {
    return CHIP_READER(path).read(error);
}
