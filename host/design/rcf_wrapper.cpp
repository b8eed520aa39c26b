#include "host/design/rcf_wrapper.h"

#include "host/core/fio_file_system.h"

#include <fmt/format.h>

#include <fstream>
#include <map>
#include <sstream>

RCF_WRAPPER* rcf_drl_rcf_wrapper_factory() {
    return new RCF_WRAPPER;
}

bool RCF_WRAPPER::refuse(std::string reason) {
    m_error = std::move(reason);
    m_routes.clear();
    return false;
}

bool RCF_WRAPPER::read_file(std::string const& name, int /*flags*/, int /*options*/) {
    m_routes.clear();
    std::ifstream in(name);
    if (!in)
        return refuse("Cannot open " + name);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (!read_line(line, fmt::format("{}, line {}", name, number)))
            return false;
    }
    // A folder opens as a stream too, and its first read fails.
    if (in.bad())
        return refuse("Cannot read " + name);
    return true;
}

bool RCF_WRAPPER::read_line(std::string const& line, std::string const& where) {
    std::istringstream words(line);
    std::string keyword;
    if (!(words >> keyword) || keyword.starts_with("#"))
        return true;
    auto const bad = [&](char const* why) { return refuse(fmt::format("{}: {}", where, why)); };
    ROUTE route{};
    std::string output;
    std::string input;
    std::string colon;
    if (keyword != "route" || !(words >> route.m_source >> output >> route.m_output_index >> colon) ||
        colon != ":")
        return bad("malformed route");
    if (!DBS_TRANSLATOR::exists_output_port_type_by_string(output))
        return bad("unknown output port type");
    route.m_output = DBS_TRANSLATOR::get_output_port_type_by_string(output);
    for (std::string word; words >> word && word != ":";) {
        std::size_t used = 0;
        unsigned long gid = 0;
        try {
            gid = std::stoul(word, &used, 16);
        } catch (std::exception const&) {
            used = 0;
        }
        if (used != word.size() || gid > 0xFFFFFFFE)
            return bad("malformed global id");
        route.m_gids.push_back(static_cast<unsigned>(gid));
    }
    if (route.m_gids.empty() || !(words >> route.m_sink >> input >> route.m_input_index))
        return bad("malformed route");
    if (!DBS_TRANSLATOR::exists_input_port_type_by_string(input))
        return bad("unknown input port type");
    route.m_input = DBS_TRANSLATOR::get_input_port_type_by_string(input);
    m_routes.push_back(std::move(route));
    return true;
}

bool RCF_WRAPPER::apply_to_netlists(CDB_ATOM_NETLIST* atoms, CDB_RE_NETLIST* routing, int /*options*/) {
    HM_CHECK(atoms != nullptr && routing != nullptr);
    // Every route must name terms that exist before anything is changed.
    for (ROUTE const& route : m_routes) {
        if (route.m_source >= atoms->size() || route.m_sink >= atoms->size())
            return refuse("A route names an atom that the netlist lacks");
        CDB_ATOM_OTERM const* const output =
            atoms->get_node(route.m_source)->get_output_term_by_type(route.m_output, route.m_output_index);
        CDB_ATOM_ITERM const* const input =
            atoms->get_node(route.m_sink)->get_input_term_by_type(route.m_input, route.m_input_index);
        if (!output || !input || input->get_source() != output)
            return refuse("A route names a connection that the netlist lacks");
    }
    std::map<unsigned, CDB_RE_NODE*> nodes;
    for (CDB_RE_NODE* node : routing->nodes())
        nodes.emplace(node->get_global_id(), node);
    // A route drives on from each of its nodes, so each needs an output term, a node that the netlist held
    // before included.
    auto const node_of = [&](unsigned gid) {
        CDB_RE_NODE*& node = nodes[gid];
        if (!node)
            node = routing->create_node(CDB_RE_NODE::WIRE, gid, DEV_ELEMENT_INVALID);
        if (node->output_terms().empty())
            routing->create_output_term(node, DB_MAX_OUTPUT_PORT_TYPE);
        return node;
    };
    for (ROUTE const& route : m_routes) {
        CDB_ATOM_OTERM* const output =
            atoms->get_node(route.m_source)->get_output_term_by_type(route.m_output, route.m_output_index);
        CDB_ATOM_ITERM* const input =
            atoms->get_node(route.m_sink)->get_input_term_by_type(route.m_input, route.m_input_index);
        CDB_RE_NODE* previous = node_of(route.m_gids.front());
        CDB_RE_NETLIST::attach(output, previous->output_terms().front());
        for (std::size_t i = 1; i < route.m_gids.size(); ++i) {
            CDB_RE_NODE* const next = node_of(route.m_gids[i]);
            if (next->input_terms().empty()) {
                CDB_RE_ITERM* const term = routing->create_input_term(next, DB_MAX_INPUT_PORT_TYPE, 0);
                routing->connect(previous->output_terms().front(), term);
            }
            previous = next;
        }
        CDB_RE_ITERM* const sink = routing->create_input_term(previous, route.m_input, route.m_input_index);
        CDB_RE_NETLIST::attach(input, sink);
    }
    return true;
}

bool RCF_WRAPPER::write_file(std::string const& name, int /*flags*/, int /*options*/, CDB_ATOM_NETLIST* atoms,
                             int /*what*/) {
    HM_CHECK(atoms != nullptr);
    // A failed write leaves the file that was there.
    return !FIO_FILE_SYSTEM::replace_file(name, routes_text(*atoms));
}

std::string RCF_WRAPPER::routes_text(CDB_ATOM_NETLIST const& netlist) {
    CDB_ATOM_NETLIST const* const atoms = &netlist;
    std::map<CDB_RE_OTERM const*, CDB_ATOM_OTERM const*> drivers;
    for (auto node = atoms->begin_node_list(); node != atoms->end_node_list(); ++node)
        for (CDB_ATOM_OTERM const* term : node->output_terms())
            if (term && term->get_equivalent_re_oterm())
                drivers.emplace(term->get_equivalent_re_oterm(), term);

    std::ostringstream text;
    for (auto node = atoms->begin_node_list(); node != atoms->end_node_list(); ++node) {
        for (CDB_ATOM_ITERM const* term : node->input_terms()) {
            if (!term || !term->get_source() || !term->get_equivalent_re_iterm())
                continue;
            // Back from the sink's routing node to the node that the atom's output drives, at most once
            // through each node.
            std::vector<unsigned> gids;
            CDB_RE_NODE const* at = term->get_equivalent_re_iterm()->get_my_node();
            while (at && gids.size() <= atoms->size() + drivers.size() + 64) {
                gids.insert(gids.begin(), at->get_global_id());
                if (!at->output_terms().empty() && drivers.contains(at->output_terms().front()))
                    break;
                CDB_RE_ITERM const* const in =
                    at->input_terms().empty() ? nullptr : at->input_terms().front();
                at = in && in->get_source() ? in->get_source()->get_my_node() : nullptr;
            }
            if (!at)
                continue;
            CDB_ATOM_OTERM const* const source = term->get_source();
            text << fmt::format("route {} {} {} :", source->get_my_node()->get_id(),
                                DBS_TRANSLATOR::get_debug_string_name(source->get_type()),
                                source->get_index());
            for (unsigned gid : gids)
                text << fmt::format(" {:x}", gid);
            text << fmt::format(" : {} {} {}\n", node->get_id(),
                                DBS_TRANSLATOR::get_debug_string_name(term->get_type()), term->get_index());
        }
    }
    return text.str();
}
