#include "host/design/cdb_atom_netlist.h"

#include "host/names/wys_info.h"

#include <algorithm>

std::string CDB_ATOM_ITERM::get_wysiwyg_port_name() const {
    std::string name = WYS_INFO::get_input_port_map_value(m_node->get_atom_type(), m_type, 1);
    return name == WYS_INFO::NO_PORT_NAME ? std::string() : name;
}

void CDB_ATOM_ITERM::tie(CDB_TIE_ENUM tie) {
    HM_CHECK(m_source == nullptr);
    m_tie = tie;
    m_is_connected = tie != CDB_TIE_NONE;
    if (tie != CDB_TIE_NONE)
        m_is_inverted = tie == CDB_TIE_GND;
}

void CDB_ATOM_ITERM::set_global_routing_code(int code) {
    HM_CHECK(code >= -16 && code <= 15);
    m_global_code = static_cast<std::int8_t>(code);
}

void CDB_ATOM_ITERM::set_global_routing(int network) {
    HM_CHECK(network >= 0 && network <= 0xFF);
    m_global_routing = static_cast<std::uint8_t>(network);
}

void CDB_ATOM_OTERM::remove_fanout(CDB_ATOM_ITERM* sink) {
    CDB_ATOM_ITERM* before = nullptr;
    for (CDB_ATOM_ITERM* at = m_first_fanout; at != sink; at = at->m_next_fanout)
        before = at;
    (before ? before->m_next_fanout : m_first_fanout) = sink->m_next_fanout;
    if (m_last_fanout == sink)
        m_last_fanout = before;
    sink->m_source = nullptr;
    sink->m_next_fanout = nullptr;
    sink->m_is_connected = false;
}

void CDB_ATOM_OTERM::insert_fanout(CDB_ATOM_ITERM* sink) {
    HM_CHECK(!sink->is_vcc_or_gnd());
    // A term has one link to the next fan-out, so it can stand in one chain once only.
    if (sink->m_source)
        sink->m_source->remove_fanout(sink);
    sink->m_source = this;
    sink->m_is_connected = true;
    sink->m_next_fanout = nullptr;
    if (m_last_fanout)
        m_last_fanout->m_next_fanout = sink;
    else
        m_first_fanout = sink;
    m_last_fanout = sink;
}

unsigned CDB_ATOM_OTERM::get_fanout_count() const {
    unsigned count = 0;
    for (CDB_ATOM_ITERM const* sink = m_first_fanout; sink; sink = sink->get_next_fanout())
        ++count;
    return count;
}

unsigned CDB_NET_OTERM::get_number_of_fanout_nodes() const {
    MEM_VECTOR<CDB_ATOM_NODE const*> nodes;
    for (CDB_ATOM_ITERM const* sink = m_term->get_first_fanout(); sink; sink = sink->get_next_fanout())
        nodes.push_back(sink->get_my_node());
    std::sort(nodes.begin(), nodes.end());
    return static_cast<unsigned>(std::unique(nodes.begin(), nodes.end()) - nodes.begin());
}

CDB_ATOM_ITERM* CDB_ATOM_NODE::get_input_term_by_type(DB_INPUT_PORT_TYPE type, unsigned index) const {
    for (CDB_ATOM_ITERM* term : m_iterms)
        if (term && term->m_type == type && term->m_index == index)
            return term;
    return nullptr;
}

CDB_ATOM_OTERM* CDB_ATOM_NODE::get_output_term_by_type(DB_OUTPUT_PORT_TYPE type, unsigned index) const {
    for (CDB_ATOM_OTERM* term : m_oterms)
        if (term && term->m_type == type && term->m_index == index)
            return term;
    return nullptr;
}

bool CDB_ATOM_NODE::has_port_type(DB_INPUT_PORT_TYPE type) const {
    return std::ranges::any_of(m_iterms,
                               [type](CDB_ATOM_ITERM const* term) { return term && term->m_type == type; });
}

bool CDB_ATOM_NODE::is_active_high(DB_INPUT_PORT_TYPE type) const {
    return std::ranges::find(m_active_low, type) == m_active_low.end();
}

bool CDB_ATOM_NODE::floats_high(DB_INPUT_PORT_TYPE type) const {
    return std::ranges::find(m_floating_high, type) != m_floating_high.end();
}

void CDB_ATOM_NODE::set_active_low(DB_INPUT_PORT_TYPE type) {
    if (is_active_high(type))
        m_active_low.push_back(type);
}

void CDB_ATOM_NODE::set_floats_high(DB_INPUT_PORT_TYPE type) {
    if (!floats_high(type))
        m_floating_high.push_back(type);
}

void CDB_ATOM_NODE::set_parameter(CGA_KIND_ENUM kind, int key, int row, int column, std::int64_t value) {
    HM_CHECK(key >= 0 && row >= 0 && row < 0x8000 && column >= 0 && column < 0x8000);
    for (PARAMETER& parameter : m_parameters) {
        if (parameter.m_kind == kind && parameter.m_key == key && parameter.m_row == row &&
            parameter.m_column == column) {
            parameter.m_value = value;
            return;
        }
    }
    m_parameters.push_back(
        {value, key, static_cast<std::int16_t>(row), static_cast<std::int16_t>(column), kind});
}

bool CDB_ATOM_NODE::get_parameter(CGA_KIND_ENUM kind, int key, int row, int column,
                                  std::int64_t* value) const {
    for (PARAMETER const& parameter : m_parameters) {
        if (parameter.m_kind == kind && parameter.m_key == key && parameter.m_row == row &&
            parameter.m_column == column) {
            *value = parameter.m_value;
            return true;
        }
    }
    return false;
}

void CDB_LUTMASK::set_value(int inputs, std::uint64_t mask) {
    HM_CHECK(inputs >= 0 && inputs <= 6);
    m_mask = inputs == 6 ? mask : mask & ((std::uint64_t{1} << (1U << inputs)) - 1);
}

void CDB_ATOM_NODE::set_hdb_name(HDB_INSTANCE_NAME const* name) {
    m_hdb_name = name;
}

void CDB_ATOM_NODE::set_lutmask(CDB_LUTMASK const& mask, int which) {
    HM_CHECK(which == 0 || which == 1);
    (which == 0 ? m_lutmask : m_adder_lutmask) = mask.get_value();
}

CDB_ATOM_NODE* CDB_ATOM_FACTORY::create_node(CDB_ATOM_TYPE type, bool is_virtual) {
    auto* const node = new CDB_ATOM_NODE;
    node->m_type = type;
    node->m_is_virtual = is_virtual;
    return node;
}

CDB_ATOM_NETLIST::~CDB_ATOM_NETLIST() {
    for (std::size_t id = 0; id < m_nodes.size(); ++id)
        if (m_made_here[id] || m_owns_added_nodes)
            delete m_nodes[id];
}

void CDB_ATOM_NETLIST::add_node(CDB_ATOM_NODE* node) {
    HM_CHECK(node != nullptr && node->m_netlist == nullptr);
    node->m_netlist = this;
    node->m_id = static_cast<unsigned>(m_nodes.size());
    m_nodes.push_back(node);
    m_made_here.push_back(false);
}

CDB_ATOM_NODE* CDB_ATOM_NETLIST::create_node(CDB_ATOM_TYPE type, std::string name) {
    CDB_ATOM_NODE* const node = CDB_ATOM_FACTORY::create_node(type, false);
    node->m_name = std::move(name);
    add_node(node);
    m_made_here.back() = true;
    return node;
}

CDB_ATOM_ITERM* CDB_ATOM_NETLIST::create_input_term(CDB_ATOM_NODE* node, DB_INPUT_PORT_TYPE type,
                                                    unsigned index) {
    HM_CHECK(node->m_netlist == this);
    HM_CHECK(index <= 0xFFFF);
    HM_CHECK(node->get_input_term_by_type(type, index) == nullptr);
    CDB_ATOM_ITERM& term = m_iterms.emplace_back();
    term.m_node = node;
    term.m_type = type;
    term.m_usage = type;
    term.m_index = static_cast<std::uint16_t>(index);
    node->m_iterms.push_back(&term);
    return &term;
}

CDB_ATOM_OTERM* CDB_ATOM_NETLIST::create_output_term(CDB_ATOM_NODE* node, DB_OUTPUT_PORT_TYPE type,
                                                     unsigned index) {
    HM_CHECK(node->m_netlist == this);
    HM_CHECK(index <= 0xFFFF);
    HM_CHECK(node->get_output_term_by_type(type, index) == nullptr);
    CDB_ATOM_OTERM& term = m_oterms.emplace_back();
    term.m_node = node;
    term.m_type = type;
    term.m_index = static_cast<std::uint16_t>(index);
    node->m_oterms.push_back(&term);
    return &term;
}

void CDB_ATOM_NODE::set_shareable_port_types(std::vector<DB_INPUT_PORT_TYPE> const& inputs,
                                             std::vector<DB_OUTPUT_PORT_TYPE> const& outputs) {
    HM_CHECK(inputs.size() == outputs.size());
    m_shareable_inputs.assign(inputs.begin(), inputs.end());
    m_shareable_outputs.assign(outputs.begin(), outputs.end());
}

void CDB_ATOM_NETLIST::connect(CDB_ATOM_NODE* source, DB_OUTPUT_PORT_TYPE output, unsigned output_index,
                               CDB_ATOM_NODE* sink, DB_INPUT_PORT_TYPE input, unsigned input_index) {
    CDB_ATOM_OTERM* driver = source->get_output_term_by_type(output, output_index);
    if (!driver)
        driver = create_output_term(source, output, output_index);
    CDB_ATOM_ITERM* load = sink->get_input_term_by_type(input, input_index);
    if (!load)
        load = create_input_term(sink, input, input_index);
    driver->insert_fanout(load);
}

CDB_ATOM_NODE* CDB_ATOM_NETLIST::get_node(unsigned id) {
    HM_CHECK(id < m_nodes.size());
    return m_nodes[id];
}

CDB_ATOM_NODE const* CDB_ATOM_NETLIST::get_node(unsigned id) const {
    HM_CHECK(id < m_nodes.size());
    return m_nodes[id];
}

std::int64_t CDB_ATOM_NETLIST::store_bit_vector(VTL_BOOL_VECTOR const& bits) {
    m_bit_vectors.push_back(bits);
    return static_cast<std::int64_t>(m_bit_vectors.size() - 1);
}

VTL_BOOL_VECTOR const& CDB_ATOM_NETLIST::get_bit_vector(std::int64_t index) const {
    HM_CHECK(index >= 0 && static_cast<std::size_t>(index) < m_bit_vectors.size());
    return m_bit_vectors[static_cast<std::size_t>(index)];
}
