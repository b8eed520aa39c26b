/*
 * Presents the routing elements of a design through the common netlist interface. The view's
 * constructor walks the atom netlist once and indexes by global id the routing nodes behind the
 * atoms' terms; lookups by id read that index, while iteration reads the routing netlist itself.
 * Each node, term and fan-out handed out is a new RE_NODE around a database object. Names, types
 * and in-block identifiers come from the die's tables, reached through the element's global id.
 */
#include "db/u2b2/netlist/u2b2_route_netlist.h"

#include "db/u2b2/framework/u2b2_cdb_shared.h"
#include "db/u2b2/netlist/u2b2_atom_netlist.h"
#include "ddb/dev/model/dev_basic_info.h"
#include "ddb/dev/model/dev_element_desc.h"
#include "ddb/dev/model/dev_location.h"
#include "host/core/gen_string.h"
#include "host/die/zord_die_info.h"

#include <algorithm>
#include <cstdlib>

namespace U2B2_NETLIST {

namespace {

constexpr std::size_t ID_INDEX_SIZE_HINT = 48;

// The die's location names of a block, by location kind.
constexpr int LOCATION_NAME_PLAIN = 0;
constexpr int LOCATION_NAME_INDEX = 1;
constexpr int LOCATION_NAME_GROUP = 12;
constexpr int LOCATION_NAME_IN_PARENT = 13;

// The values stored in RE_INFO::direction by get_re_info.
enum RE_DIRECTION : int { DIRECTION_INPUT = 0, DIRECTION_OUTPUT = 1, DIRECTION_BIDIR = 2 };

// Serves both the node vector and the term iterators: dereferencing either kind of position yields
// the object pointer to wrap.
struct RE_NODE_ALLOCATOR {
    template <class POSITION>
    static CDB_RE_OBJECT* object_at(POSITION const& position) {
        return *position;
    }
    template <class POSITION>
    static void advance(POSITION& position) {
        ++position;
    }
    static RE_NODE* wrap(CDB_RE_OBJECT* object) { return new RE_NODE(object); }
};

/// A fan-out position is the object reached; a step is that object's next fan-out.
struct RE_FANOUT_ALLOCATOR {
    static CDB_RE_OBJECT* object_at(CDB_RE_OBJECT* position) { return position; }
    // The object is its own link in the fan-out chain, so stepping past the last one gives the
    // null that fanout_end uses as its end position.
    static void advance(CDB_RE_OBJECT*& position) { position = position->get_next_fanout(); }
    static RE_NODE* wrap(CDB_RE_OBJECT* object) { return new RE_NODE(object); }
};

using NODE_VECTOR_ITERATOR =
    PROXY_ITERATOR<NODE_PTR, std::vector<CDB_RE_NODE*>::const_iterator, RE_NODE_ALLOCATOR>;
using RE_ITERM_ITERATOR = PROXY_ITERATOR<ITERM_PTR, CDB_RE_CONST_ITER<CDB_RE_OBJECT>, RE_NODE_ALLOCATOR>;
using RE_OTERM_ITERATOR = PROXY_ITERATOR<OTERM_PTR, CDB_RE_CONST_ITER<CDB_RE_OBJECT>, RE_NODE_ALLOCATOR>;
using RE_FANOUT_ITERATOR = PROXY_ITERATOR<ITERM_PTR, CDB_RE_OBJECT*, RE_FANOUT_ALLOCATOR>;

VSYM element_symbol(DEV_ELEMENT_ENUM element) {
    return VSYM::use(LOCATION_ELEMENT_SYMBOL::my_namespace(), dstr_get_debug_string(element));
}

/// The element type of a routing element of the die; fatal when the die has no such element.
DEV_ELEMENT_ENUM route_element_type(unsigned int global_id) {
    ZORD_ROUTE_ELEMENT const* const element = get_route_info()->get_route_element(global_id);
    U2B2_CDB_CHECK_MSG(element != nullptr, "route_element != NULL");
    return element->get_element_enum();
}

} // namespace

// ---- The view

ROUTE_NETLIST::ROUTE_NETLIST(CDB_RE_NETLIST* netlist) : m_netlist(netlist) {
    m_id_to_object.reserve(ID_INDEX_SIZE_HINT);
    CDB_ATOM_NETLIST const* const atom_netlist = m_netlist->get_atom_netlist();
    U2B2_CDB_CHECK(atom_netlist != NULL);
    // Terms without a routing equivalent are passed over, and so are unconnected inputs. Outputs
    // are indexed without asking whether they are connected.
    for (auto atom = atom_netlist->begin_node_list(); atom != atom_netlist->end_node_list(); ++atom) {
        for (CDB_ATOM_ITERM const* term : atom->input_terms())
            if (term && term->is_connected())
                if (CDB_RE_ITERM const* const re_term = term->get_equivalent_re_iterm())
                    index_term(re_term->get_my_node());
        for (CDB_ATOM_OTERM const* term : atom->output_terms())
            if (term)
                if (CDB_RE_OTERM const* const re_term = term->get_equivalent_re_oterm())
                    index_term(re_term->get_my_node());
    }
}

void ROUTE_NETLIST::index_term(CDB_RE_NODE const* re_node) {
    // A routing term that belongs to no node is fatal here, so the index holds no null objects
    // from this path.
    U2B2_CDB_CHECK(re_node != NULL);
    // The const is cast away because the index feeds RE_NODE and get_cdb_re_node, which hand out
    // mutable pointers.
    m_id_to_object.insert(re_node->get_global_id(), const_cast<CDB_RE_NODE*>(re_node));
}

NODE_ITERATOR_PTR ROUTE_NETLIST::node_begin() {
    return NODE_VECTOR_ITERATOR::make(m_netlist->nodes().begin());
}

NODE_ITERATOR_PTR ROUTE_NETLIST::node_end() {
    return NODE_VECTOR_ITERATOR::make(m_netlist->nodes().end());
}

CDB_RE_NODE* ROUTE_NETLIST::get_cdb_re_node(unsigned int id) const {
    auto const found = m_id_to_object.find(id);
    // The index stores base-class pointers, so the kind must be tested before the downcast below
    // is valid.
    if (found == m_id_to_object.end() || found->second == nullptr ||
        found->second->get_kind() != CDB_RE_OBJECT::KIND_NODE)
        return nullptr;
    return static_cast<CDB_RE_NODE*>(found->second);
}

NODE_PTR ROUTE_NETLIST::get_node(unsigned int id) {
    // For an unknown id the wrapper is still non-null: it reports the illegal id, an empty name
    // and the null type, but asking it for terms, a driver or fan-outs is fatal. Callers test the
    // wrapped object or the id, not the handle.
    return NODE_PTR(new RE_NODE(get_cdb_re_node(id)));
}

DBCM_COORDINATE ROUTE_NETLIST::get_location(unsigned int id, bool top_level) const {
    U2B2_CDB_CHECK_MSG(!top_level, "A routing element has no top-level location to give");
    DEV_LOCATION location;
    // Read from the die by id, so the element need not be in this view's index.
    get_die_info()->get_location(id, location);
    return DBCM_COORDINATE(location[DEV_LOCATION_X], location[DEV_LOCATION_Y], location[DEV_LOCATION_SUB_LOC],
                           location[DEV_LOCATION_INDEX]);
}

// ---- Routing nodes

CDB_RE_NODE* RE_NODE::as_node() const {
    if (m_object == nullptr || m_object->get_kind() != CDB_RE_OBJECT::KIND_NODE)
        return nullptr;
    return static_cast<CDB_RE_NODE*>(m_object);
}

// Used by the queries that have no neutral answer for a missing node. get_id, name and get_type
// use as_node instead and tolerate it.
CDB_RE_NODE* RE_NODE::require_node() const {
    CDB_RE_NODE* const node = as_node();
    U2B2_CDB_CHECK(node != NULL);
    return node;
}

unsigned int RE_NODE::get_id() const {
    CDB_RE_NODE const* const node = as_node();
    return node ? node->get_global_id() : DEV_ILLEGAL_GLOBAL_ID;
}

ITERM_ITERATOR_PTR RE_NODE::iterm_begin() {
    // The result wraps whatever object the database iterator yields, so node queries on a term
    // work only if that object is itself a routing node.
    return RE_ITERM_ITERATOR::make(require_node()->iterm_begin());
}
ITERM_ITERATOR_PTR RE_NODE::iterm_end() {
    return RE_ITERM_ITERATOR::make(require_node()->iterm_end());
}
OTERM_ITERATOR_PTR RE_NODE::oterm_begin() {
    return RE_OTERM_ITERATOR::make(require_node()->oterm_begin());
}
OTERM_ITERATOR_PTR RE_NODE::oterm_end() {
    return RE_OTERM_ITERATOR::make(require_node()->oterm_end());
}

std::string RE_NODE::name() const {
    CDB_RE_NODE const* const node = as_node();
    if (node == nullptr)
        return std::string();
    if (node->is_wire()) {
        DEV_BASIC_INFO const* const basic_info = get_basic_info();
        // The prefix belongs to the element type, not to the individual wire, so all wires of one
        // type share this name and it cannot serve as a key.
        DEV_ELEMENT_DESC const* const element_desc =
            basic_info->get_element_by_enum(route_element_type(node->get_global_id()));
        U2B2_CDB_CHECK_MSG(element_desc != nullptr &&
                               element_desc->is_valid_string_enum(DEV_ELEMENT_DESC_STRING_LOC_PREFIX),
                           "element_desc->is_valid_string_enum(DEV_ELEMENT_DESC_STRING_LOC_PREFIX)");
        return element_desc->get_string_data(DEV_ELEMENT_DESC_STRING_LOC_PREFIX);
    }
    if (node->is_block_node()) {
        std::string const instance = node->get_instance_name();
        return instance.empty() ? std::string("UNKNOWN") : instance;
    }
    return std::string();
}

VSYM RE_NODE::get_type() const {
    CDB_RE_NODE const* const node = as_node();
    if (node == nullptr)
        return VSYM::NULL_VALUE();
    // A wire's type is looked up in the die by global id, and is fatal if the die lacks the
    // element; a block node carries its own type.
    if (node->is_wire())
        return element_symbol(route_element_type(node->get_global_id()));
    if (node->is_block_node())
        return element_symbol(node->get_element_enum());
    return VSYM::NULL_VALUE();
}

bool RE_NODE::is_src_or_dest() const {
    return require_node()->is_src_or_dest();
}

RE_INFO RE_NODE::get_re_info(bool full_path) const {
    unsigned int const re_gid = require_node()->get_global_id();
    U2B2_CDB_CHECK_MSG(re_gid != DEV_ILLEGAL_GLOBAL_ID, "re_gid != DEV_ILLEGAL_GLOBAL_ID");
    // Qualified because the member of the same name would otherwise hide the free function.
    return U2B2_NETLIST::get_re_info(re_gid, full_path);
}

// Goes from the input to the output that feeds it, then to that output's node. A missing link at
// any step is fatal, so the returned node always wraps an object.
NODE_PTR RE_NODE::driver_through(CDB_RE_ITERM const* iterm) const {
    U2B2_CDB_CHECK(iterm != NULL);
    CDB_RE_OTERM* const oterm = iterm->get_source();
    U2B2_CDB_CHECK(oterm != NULL);
    CDB_RE_NODE* const driver = oterm->get_my_node();
    U2B2_CDB_CHECK(driver != NULL);
    return NODE_PTR(new RE_NODE(driver));
}

NODE_PTR RE_NODE::get_driver() {
    CDB_RE_NODE const* const node = require_node();
    // With no input or with several there is no single driver; null is passed on and
    // driver_through stops on it.
    return driver_through(node->input_terms().size() == 1 ? node->input_terms().front() : nullptr);
}

NODE_PTR RE_NODE::get_driver(DB_INPUT_PORT_TYPE port) {
    // Takes the first input of that port type, at index 0.
    return driver_through(require_node()->get_input_term_by_type(port, 0));
}

ITERM_ITERATOR_PTR RE_NODE::fanout_begin() const {
    // Any non-null object will do, not just a routing node, because the fan-out chain is kept on
    // the base object.
    U2B2_CDB_CHECK_MSG(m_object != nullptr, "node != NULL");
    return RE_FANOUT_ITERATOR::make(m_object->get_first_fanout());
}

ITERM_ITERATOR_PTR RE_NODE::fanout_end() const {
    U2B2_CDB_CHECK_MSG(m_object != nullptr, "node != NULL");
    return RE_FANOUT_ITERATOR::make(nullptr);
}

// ---- Names and in-block identifiers of the die's elements

std::string get_block_own_name(unsigned int global_id) {
    ZORD_DIE_INFO const* const die = get_die_info();
    unsigned int const top = get_hierarchy_info()->get_top_level_parent(global_id);
    // A block that is its own top level, or has none, is not nested and takes the names below.
    if (top != DEV_ILLEGAL_GLOBAL_ID && top != global_id)
        return gen_tolower(die->get_name(global_id, LOCATION_NAME_IN_PARENT));
    std::string const index_name = die->get_name(global_id, LOCATION_NAME_INDEX);
    std::string const group_name = die->get_name(global_id, LOCATION_NAME_GROUP);
    // Both parts are needed for the joined form: "X5" and "G" give "x5.g", but if either is empty
    // the plain name is used.
    if (!index_name.empty() && !group_name.empty())
        return gen_tolower(index_name + "." + group_name);
    return gen_tolower(die->get_name(global_id, LOCATION_NAME_PLAIN));
}

// Asks the die which block and port the element belongs to, then splits the port text into name
// and bit. For example, "DATAA[3]" has its brackets at 5 and 7, giving the name "dataa" and the
// index 3. An element without a descriptor, or one that maps to no specific block type, returns
// the info as default-constructed.
RE_INFO get_re_info(unsigned int global_id, bool full_path) {
    RE_INFO info;
    ZORD_DIE_INFO const* const die = get_die_info();
    DEV_LOCATION location;
    die->get_location(global_id, location);
    DEV_ELEMENT_DESC const* const element_desc = die->get_element_desc(global_id);
    if (element_desc == nullptr)
        return info;

    DEV_ELEMENT_ENUM block_type = DEV_ELEMENT_GENERIC;
    std::string direction;
    std::string port;
    if (!die->get_route_info()->get_blc_identifiers(
            element_desc->get_element_enum(), location[DEV_LOCATION_INDEX], &block_type, &direction, &port) ||
        block_type == DEV_ELEMENT_GENERIC)
        return info;

    // Only the first letter counts. Empty text becomes a zero character, which avoids front() on
    // an empty string and ends in the fatal default.
    switch (direction.empty() ? '\0' : direction.front()) {
    case 'O': info.direction = DIRECTION_OUTPUT; break;
    case 'R': info.direction = DIRECTION_BIDIR; break;
    case 'I': info.direction = DIRECTION_INPUT; break;
    default: U2B2_CDB_FATAL("Unknown direction");
    }

    auto const left_brace_ofs = port.find('[');
    U2B2_CDB_CHECK_MSG(left_brace_ofs != std::string::npos, "left_brace_ofs != STL_STRING::npos");
    // The search starts at the opening bracket, so the closing one lies after it and the length
    // computed for the index text cannot go negative.
    auto const right_brace_ofs = port.find(']', left_brace_ofs);
    U2B2_CDB_CHECK_MSG(right_brace_ofs != std::string::npos, "right_brace_ofs != STL_STRING::npos");

    DEV_ELEMENT_DESC const* const block_desc = get_basic_info()->get_element_by_enum(block_type);
    U2B2_CDB_CHECK_MSG(block_desc != nullptr, "block_element_desc != NULL");
    // The element's own location combined with the block's descriptor yields the id of the block
    // that holds the port.
    unsigned int const block_gid = die->get_global_id(location, block_desc);

    std::string const port_name = gen_tolower(port.substr(0, left_brace_ofs));
    // A full path applies to every direction. Otherwise only outputs are prefixed with the block's
    // own name: with block "x5.g" and port "Q[0]", an output is "x5.g.q", while an input or
    // bidirectional port is just "q".
    if (full_path)
        info.name = get_block_full_path(block_gid) + "." + port_name;
    else if (info.direction == DIRECTION_OUTPUT)
        info.name = get_block_own_name(block_gid) + "." + port_name;
    else
        info.name = port_name;
    info.index = static_cast<int>(std::strtol(
        port.substr(left_brace_ofs + 1, right_brace_ofs - left_brace_ofs - 1).c_str(), nullptr, 10));
    return info;
}

} // namespace U2B2_NETLIST
