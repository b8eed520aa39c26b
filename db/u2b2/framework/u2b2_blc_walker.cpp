/*
 * Follows the routing inside a block from a top-level port: down the tree of routing elements,
 * into the atom whose input a leaf feeds, and on from that atom's outputs. A visitor hears of the
 * edges on the way, while the walker records the atom port bits it sees and the top-level ports
 * they meet. Visited elements and atoms are remembered between walks, so prepare_to_walk_block
 * must precede the walks of another configuration. Records are kept by configuration name until
 * reset. Two lookups, built on first use, lead from routing elements to tree nodes and from place
 * blocks to atoms.
 */
#include "db/u2b2/framework/u2b2_blc_walker.h"

#include "db/u2b2/config/u2b2_config.h"
#include "db/u2b2/framework/u2b2_cdb_shared.h"
#include "ddb/dev/model/dev_basic_info.h"
#include "ddb/dev/model/dev_device.h"
#include "ddb/dev/model/dev_die_info.h"
#include "ddb/dev/model/dev_element_desc.h"
#include "ddb/dev/model/dev_location.h"
#include "h/vsym_sys.h"
#include "host/design/cdb_chip_db_entry.h"
#include "host/design/dbcm_device.h"
#include "host/design/dmgr_utility.h"
#include "host/die/zord_die_info.h"
#include "host/die/zord_place_info.h"
#include "host/die/zord_route_info.h"

#include <cstdlib>
#include <tuple>
#include <vector>

namespace {

/// One step of the minimal-standard generator, by Schrage's method, so that nothing overflows.
std::uint32_t park_miller_step(std::int32_t x) {
    constexpr std::int32_t multiplier = 16807;
    constexpr std::int32_t quotient = 127773; // 2147483647 / 16807
    constexpr std::int32_t remainder = 2836;  // 2147483647 % 16807
    // Splitting x by the quotient gives 16807 * x modulo 2147483647 within 32 bits. For x =
    // 127773, k is 1 and t is 0 - 2836, and adding the modulus gives 2147480811. Zero stays 0, and
    // a negative x also ends up in range through the same addition.
    std::int32_t const k = x / quotient;
    std::int32_t const t = multiplier * (x - quotient * k) - remainder * k;
    return static_cast<std::uint32_t>(t < 0 ? t + 2147483647 : t);
}

/// The name of the configuration's results: the text of its instance path's own name.
std::string config_name(U2B2_CONFIG const* config) {
    // This text is the key of both record maps, so whoever asks for results must pass the same
    // name. Configurations without an instance path share the records of the empty name.
    return config->m_instance_path ? config->m_instance_path->get_name().cname() : "";
}

/// Null without a current device or a concrete die, so that a walker made without one stops with a clear
/// message.
ZORD_DIE_INFO const* current_die_info() {
    DEV_DEVICE const* const device = DMGR_UTILITY::get_current_device();
    DEV_DIE_INFO const* const die = device ? device->get_die_info() : nullptr;
    return die ? die->cast_to_zor_die_info() : nullptr;
}

/// A routing element's block identifiers, with its port name split at the bracket.
struct BLC_PORT {
    std::string m_path;
    std::string m_name;
    int m_index = 0;
};

/// The block path, base name and index of a routing element at a block port; false when it is at none.
template <class IMPL>
bool blc_port_of(IMPL const& walker, unsigned gid, BLC_PORT& port) {
    DEV_ELEMENT_ENUM block_type = DEV_ELEMENT_INVALID;
    std::string direction;
    std::string name;
    if (!walker.get_blc_identifier_for_re_gid(gid, &block_type, &direction, &name))
        return false;
    // The path is worked out only once the element is known to sit at a block port, because the
    // path function treats an element without one as fatal.
    port.m_path = walker.get_blc_path_containing_re_gid(gid);
    IMPL::parse_indexed_name(name, &port.m_name, &port.m_index);
    return true;
}

/// Tells the visitor of the edge from a port already named to the routing element `to_gid`.
template <class IMPL>
void report_edge(IMPL const& walker, U2B2_CONFIG* config, BLC_PORT const& from, unsigned to_gid,
                 U2B2_BLC_VISITOR* visitor) {
    BLC_PORT to;
    bool const to_have_name = blc_port_of(walker, to_gid, to);
    // The target comes from the routing tree or its lookup, where an element without a port name
    // breaks what the walk relies on, so this is fatal and not skipped.
    U2B2_CDB_CHECK(to_have_name);
    visitor->visit_edge(config, from.m_path, from.m_name, static_cast<unsigned>(from.m_index), to.m_path,
                        to.m_name, static_cast<unsigned>(to.m_index));
}

} // namespace

DB_INPUT_PORT_TYPE U2B2_ATOM_PORT::get_input_port_type() const {
    // The stored type is a plain number that means an input type only when the port is an input.
    // The check keeps an output's number from being read as one.
    U2B2_CDB_CHECK(has_input_port());
    return static_cast<DB_INPUT_PORT_TYPE>(m_port_type);
}

std::string U2B2_ATOM_PORT::get_portname() const {
    // The same number indexes a different table for each direction, so m_is_input has to be
    // consulted first.
    return m_is_input ? DB_INPUT_PORT_TYPE_STRING[m_port_type] : DB_OUTPUT_PORT_TYPE_STRING[m_port_type];
}

U2B2_ATOM_PORT::operator U2B2_LOGICAL_PORT() const {
    // The logical port has no direction argument here. The direction survives only in the
    // namespace from which the name's symbol is taken.
    VSYM const name_space = m_is_input ? ITERM_SYMBOL::my_namespace() : OTERM_SYMBOL::my_namespace();
    return U2B2_LOGICAL_PORT(m_atom_id, VSYM::use(name_space, get_portname()), m_index);
}

void U2B2_ATOM_PORT::print() const {
    u2b2_cdb_msg_debug(" Atomport: (atom_id=%u, %s port=%s, index=%u)", m_atom_id,
                       m_is_input ? "INPUT" : "OUTPUT", get_portname().c_str(),
                       static_cast<unsigned>(m_index));
}

unsigned U2B2_ATOM_PORT_OPS::hash(U2B2_ATOM_PORT const& port) {
    // The four steps are summed with unsigned wrap-around. Small fields simply scale by 16807:
    // atom 1, input, type 2, bit 3 gives 7 * 16807 = 117649, and so does type 3, bit 2. Equal
    // hashes therefore do not mean equal ports.
    return park_miller_step(static_cast<std::int32_t>(port.m_atom_id)) +
           park_miller_step(port.m_is_input ? 1 : 0) + park_miller_step(port.m_port_type) +
           park_miller_step(port.m_index);
}

bool U2B2_ATOM_PORT_OPS::less(U2B2_ATOM_PORT const& a, U2B2_ATOM_PORT const& b) {
    // Orders by atom first. The negated flag puts an atom's inputs before its outputs, since false
    // sorts below true; then type and bit decide.
    return std::tuple(a.m_atom_id, !a.m_is_input, a.m_port_type, a.m_index) <
           std::tuple(b.m_atom_id, !b.m_is_input, b.m_port_type, b.m_index);
}

U2B2_BLC_WALKER::U2B2_BLC_WALKER() : m_impl(new U2B2_BLC_WALKER_IMPL) {}

U2B2_BLC_WALKER::~U2B2_BLC_WALKER() {
    delete m_impl;
    m_impl = nullptr;
}

U2B2_BLC_WALKER_IMPL::U2B2_BLC_WALKER_IMPL() {
    // Construction goes through reset, so a walker can only be made while a current device with a
    // concrete die is set.
    reset();
}

U2B2_BLC_WALKER_IMPL::~U2B2_BLC_WALKER_IMPL() {
    clear_top_level_port_maps();
    clear_unmapped_logical_port_sets();
}

void U2B2_BLC_WALKER_IMPL::reset() {
    // Both flags drop together with the tables they guard, further down. A flag left set over an
    // emptied table would keep the table from being filled again.
    m_re_gid_lookup_initialized = false;
    m_place_block_lookup_initialized = false;
    ZORD_DIE_INFO const* const die = current_die_info();
    m_place_info = die ? die->get_place_info() : nullptr;
    m_route_info = die ? die->get_route_info() : nullptr;
    // The place and route tables are borrowed from the die, and later methods use them without
    // testing for null, so a missing one stops here. After a change of device, reset must run
    // again to fetch the new ones.
    U2B2_CDB_CHECK(m_place_info);
    U2B2_CDB_CHECK(m_route_info);
    m_current_path.clear();
    m_place_block_to_atom.clear();
    m_re_gid_to_cdb_re_network_node.clear();
    clear_top_level_port_maps();
    clear_unmapped_logical_port_sets();
    m_visited_re_gids.clear();
    m_visited_atoms.clear();
}

void U2B2_BLC_WALKER_IMPL::clear_top_level_port_maps() {
    // The map holds raw pointers that the walker owns, so the values are deleted before the
    // entries go. Pointers handed out by get_top_level_port_map dangle from here on.
    for (auto& [name, map] : m_top_level_port_maps)
        delete map;
    m_top_level_port_maps.clear();
}

void U2B2_BLC_WALKER_IMPL::clear_unmapped_logical_port_sets() {
    for (auto& [name, set] : m_unmapped_logical_port_sets)
        delete set;
    m_unmapped_logical_port_sets.clear();
}

void U2B2_BLC_WALKER_IMPL::prepare_to_walk_block(U2B2_CONFIG*, CDB_CHIP_DB_ENTRY*, DBCM_DEVICE const*) {
    // Forgets what belongs to one configuration only: the visited marks and the place block
    // lookup. The records of earlier configurations stay, and so does the lookup from routing
    // elements to tree nodes, which depends on the chip and not on the configuration.
    m_visited_re_gids.clear();
    m_visited_atoms.clear();
    m_place_block_to_atom.clear();
    m_place_block_lookup_initialized = false;
}

// --- Names
// ---------------------------------------------------------------------------------------------------

bool U2B2_BLC_WALKER_IMPL::parse_indexed_name(std::string const& name, std::string* base, int* index) {
    std::size_t const open = name.find('[');
    // A name without a bracket counts as bit 0 of itself, and the false result is the only sign
    // that no index was written. Either output pointer may be null.
    if (open == std::string::npos) {
        if (base)
            *base = name;
        if (index)
            *index = 0;
        return false;
    }
    if (base)
        *base = name.substr(0, open);
    std::size_t const end_index = name.find(']');
    U2B2_CDB_CHECK_MSG(end_index != std::string::npos, "end_index != STL_STRING::npos");
    // The second argument is a length, not an end position, so the text runs past the digits and
    // keeps the closing bracket that the check below looks for. For "d[12]", open is 1 and
    // end_index is 4, and the text is "12]".
    std::string const index_text = name.substr(open + 1, end_index);
    char const* const index_as_string = index_text.c_str();
    char* endptr = nullptr;
    unsigned long const number = std::strtoul(index_as_string, &endptr, 10);
    // At least one digit must have been read, so "d[]" is fatal. The next check demands that the
    // bracket follow the number directly, so "d[1x]" is fatal too.
    U2B2_CDB_CHECK(endptr != index_as_string);
    U2B2_CDB_CHECK(*endptr == ']');
    if (index)
        *index = static_cast<int>(number);
    return true;
}

// Looks for the first path component that ends with the name, or with the name, an underscore and
// digits. For the path "/lab_3/ff" and the name "lab", the index is 3 and the prefix "/". Both
// output pointers may be null, and both targets stay untouched when the result is false.
bool U2B2_BLC_WALKER_IMPL::contained_in(std::string const& path, std::string const& name, unsigned int* index,
                                        std::string* prefix) {
    std::size_t start = 0;
    while (true) {
        std::size_t const slash = path.find('/', start);
        std::string const component =
            path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        // The name may start anywhere in the component, so "lab" also matches "my_lab_3". Only its
        // first occurrence in each component is tried.
        std::size_t const found = component.find(name);
        if (found != std::string::npos) {
            std::size_t const end = found + name.size();
            std::size_t const underscore = component.rfind('_');
            bool matches = false;
            long number = 0;
            if (end == component.size()) {
                // The name must stop exactly at the last underscore, and only digits may follow.
                // For "lab", "lab_x" and "lab_1_2" are refused; "lab_" passes with index 0.
                matches = true;
            } else if (underscore != std::string::npos && end == underscore &&
                       component.find_first_not_of("0123456789", underscore + 1) == std::string::npos) {
                matches = true;
                number = std::strtol(component.c_str() + underscore + 1, nullptr, 10);
            }
            if (matches) {
                if (index)
                    *index = static_cast<unsigned int>(number);
                // The prefix is everything before the matching component, including the slash that
                // ends it.
                if (prefix)
                    *prefix = path.substr(0, start);
                return true;
            }
        }
        if (slash == std::string::npos)
            return false;
        start = slash + 1;
    }
}

int U2B2_BLC_WALKER_IMPL::get_path_component_index(std::string const& name) const {
    for (std::string const& element : m_current_path) {
        // The substring test only spares the parsing of elements that cannot match. The comparison
        // of base names decides: with "data[3]" on the path, "data" gives 3 but "dat" passes this
        // filter and then fails.
        if (!name.empty() && element.find(name) == std::string::npos)
            continue;
        std::string base;
        int index = 0;
        parse_indexed_name(element, &base, &index);
        if (base == name)
            return index;
    }
    // An unindexed port on the path yields 0, so absence needs a negative value. When several
    // elements share the base name, the one nearest the start of the walk has already won.
    return -1;
}

std::string U2B2_BLC_WALKER_IMPL::get_path_entry_point() const {
    // The front is the port where the latest walk began. The walk never pops its root, so the
    // entry point can still be read after the walk, until the path is cleared.
    U2B2_CDB_CHECK(m_current_path.size() != 0);
    return m_current_path.front();
}

// --- Routing elements and blocks
// -----------------------------------------------------------------------------

unsigned int
U2B2_BLC_WALKER_IMPL::get_re_gid_for_cdb_re_network_node(VGL::FOREST<VGL::UID32, VGL::UID32> const* network,
                                                         VGL::UID32 node) const {
    // The tree node's value identifies the element within the routing graph only. It is turned
    // into a global id because the other lookups here are keyed by global ids.
    return m_route_info->get_global_id(ZORD_GRAPH_TYPE_ROUTING, network->get_value(node));
}

bool U2B2_BLC_WALKER_IMPL::get_blc_identifier_for_re_gid(unsigned int gid, DEV_ELEMENT_ENUM* block_type,
                                                         std::string* direction,
                                                         std::string* port_name) const {
    ZORD_ROUTE_ELEMENT const* const re = m_route_info->get_route_element(gid);
    U2B2_CDB_CHECK(re);
    // The ICD port name is tried first, and the general identifiers are asked only when there is
    // none. Swapping the two could change the names under which ports are recorded.
    return m_route_info->get_blc_icd_port_name(re->get_element_enum(), re->get_index(), block_type, direction,
                                               port_name) ||
           m_route_info->get_blc_identifiers(re->get_element_enum(), re->get_index(), block_type, direction,
                                             port_name);
}

std::string U2B2_BLC_WALKER_IMPL::get_blc_path_containing_re_gid(unsigned int gid) const {
    ZORD_DIE_INFO const* const die = get_die_info();
    DEV_LOCATION location;
    die->get_location(gid, location);
    DEV_ELEMENT_DESC const* const element = die->get_element_desc(gid);
    DEV_ELEMENT_ENUM const logical_type = element ? element->get_element_enum() : DEV_ELEMENT_INVALID;
    DEV_ELEMENT_ENUM block_type = DEV_ELEMENT_INVALID;
    std::string direction;
    std::string port_name;
    U2B2_CDB_CHECK(m_route_info->get_blc_identifiers(logical_type, location[DEV_LOCATION_INDEX], &block_type,
                                                     &direction, &port_name));
    U2B2_CDB_CHECK(block_type != DEV_ELEMENT_GENERIC);
    DEV_BASIC_INFO const* const basic_info = get_basic_info();
    // The routing element's own location, with the block type found above, gives the block that
    // holds the port. That block is where the climb through the hierarchy starts.
    unsigned const blc_gid = die->get_global_id(location, basic_info->get_element_by_enum(block_type));
    U2B2_CDB_CHECK(blc_gid != DEV_ILLEGAL_GLOBAL_ID);

    ZORD_PLACE_BLOCK_HIERARCHY_INFO const* const hierarchy = m_place_info->get_hierarchy_info();
    unsigned const top = hierarchy->get_top_level_parent(blc_gid);
    std::string path = "/";
    // A block that is itself the top, or has no top, keeps the plain "/" path.
    if (top != DEV_ILLEGAL_GLOBAL_ID && top != blc_gid) {
        // The climb goes from the inside out, so each name is put at the front, then a slash
        // before it. A block "ff_2" within "lab_1" gives "/ff_2/" first and then "/lab_1/ff_2/".
        // The top block's own name is left out.
        for (unsigned block = blc_gid; block != top; block = hierarchy->get_parent(block)) {
            ZORD_SUBBLOCK_INFO const* const subblock = m_place_info->get_subblock_info(block);
            path.insert(0, subblock ? subblock->get_name() : "").insert(0, 1, '/');
        }
    }
    return path;
}

void U2B2_BLC_WALKER_IMPL::init_re_gid_to_cdb_re_network_lookup(CDB_CHIP_DB_ENTRY* chip, ZORD_ROUTE_INFO*) {
    // Once built, the table is kept whatever chip is passed, so walking another chip needs a reset
    // first.
    if (m_re_gid_lookup_initialized)
        return;
    u2b2_cdb_msg_debug("::init_re_gid_to_cdb_re_network_lookup: Computing lookup table from ZORD RE GIDs to "
                       "CDB_RE_NETWORK tree nodes");
    CDB_RE_NETWORK const* const nw = chip->get_blc_re_network();
    U2B2_CDB_CHECK(nw);
    for (VGL::UID32 node = 0; node < nw->slot_count(); ++node) {
        // Slots run over the whole storage of the forest, and some may hold no node.
        if (!nw->is_node(node))
            continue;
        unsigned const re_gid = get_re_gid_for_cdb_re_network_node(nw, node);
        // The table inverts the mapping from node to element, which works only if no two nodes
        // stand for the same element. A duplicate is fatal here, as the walk could otherwise
        // continue in the wrong tree.
        U2B2_CDB_CHECK(m_re_gid_to_cdb_re_network_node.find(re_gid) == m_re_gid_to_cdb_re_network_node.end());
        m_re_gid_to_cdb_re_network_node.emplace(re_gid, node);
        DEV_ELEMENT_ENUM zord_block_type = DEV_ELEMENT_INVALID;
        std::string port_direction;
        std::string port_name;
        // The walk needs a port name for each element it enters, so an element without one is
        // caught while the table is built.
        U2B2_CDB_CHECK(get_blc_identifier_for_re_gid(re_gid, &zord_block_type, &port_direction, &port_name));
        u2b2_cdb_msg_debug(" TREE NODE %u => ZORD RE GID %u (port=%s direction=%s blocktype=%u)", node,
                           re_gid, port_name.c_str(), port_direction.c_str(),
                           static_cast<unsigned>(zord_block_type));
    }
    m_re_gid_lookup_initialized = true;
}

VGL::UID32 U2B2_BLC_WALKER_IMPL::get_routing_tree_for_top_level_port(CDB_CHIP_DB_ENTRY* chip,
                                                                     DBCM_DEVICE const* device,
                                                                     DBCM_INTENT_INSTANCE const* instance,
                                                                     std::string const& direction,
                                                                     std::string const& port_name) {
    // The instance's name leads to a coordinate on the device, where several top-level blocks may
    // sit. The steps below must settle on exactly one of them.
    DBCM_COORDINATE const coordinate = device->get_uid_mapping(instance->get_name());
    std::vector<unsigned> place_block_gids;
    m_place_info->get_top_level_blocks_at_coordinate(coordinate.x(), coordinate.y(), place_block_gids);
    U2B2_CDB_CHECK(place_block_gids.size() > 0);

    unsigned place_block_gid = DEV_ILLEGAL_GLOBAL_ID;
    for (unsigned const gid : place_block_gids) {
        ZORD_PLACE_BLOCK const* const place_block = m_place_info->get_place_block(gid);
        U2B2_CDB_CHECK(place_block);
        // The first block with a nonzero z wins. A block at z 0 is accepted further down only when
        // it is alone at the coordinate; with two or more blocks, all at z 0, the check after that
        // stops the program.
        if (place_block->get_z() != 0) {
            place_block_gid = gid;
            break;
        }
    }
    if (place_block_gid == DEV_ILLEGAL_GLOBAL_ID && place_block_gids.size() == 1)
        place_block_gid = place_block_gids.front();
    U2B2_CDB_CHECK(place_block_gid != DEV_ILLEGAL_GLOBAL_ID);

    unsigned const port_gid = m_route_info->get_block_icd_port_gid(place_block_gid, direction, port_name);
    // The lookup must be in place before the search, as this is the only spot that builds it.
    init_re_gid_to_cdb_re_network_lookup(chip, m_route_info);
    auto const node = m_re_gid_to_cdb_re_network_node.find(port_gid);
    // A port whose element is no node of the network is an ordinary outcome: the illegal id tells
    // the caller that there is nothing to walk.
    return node == m_re_gid_to_cdb_re_network_node.end() ? VGL::ILLEGAL_UID32 : node->second;
}

// --- Atoms at block ports
// ------------------------------------------------------------------------------------

namespace {

/// The place block at an atom's location; the coordinates go as 16-bit signed values, as the model keeps
/// them.
unsigned place_block_of(ZORD_PLACE_INFO const* place_info, GEN_COORD const& location) {
    return place_info->get_global_id(0, static_cast<std::int16_t>(location.x()),
                                     static_cast<std::int16_t>(location.y()),
                                     static_cast<std::int16_t>(location.subloc()));
}

} // namespace

void U2B2_BLC_WALKER_IMPL::init_place_block_to_atom_lookup(U2B2_CONFIG* config) {
    // The flag does not know for which configuration the table was built. Only
    // prepare_to_walk_block and reset drop it, so one of them must run before another
    // configuration is walked.
    if (m_place_block_lookup_initialized)
        return;
    for (unsigned const atom_id : config->m_atom_ids) {
        GEN_COORD const location = config->get_location(atom_id, false);
        // Should two atoms share a place block, the one later in the configuration's list replaces
        // the earlier.
        m_place_block_to_atom[place_block_of(m_place_info, location)] = atom_id;
    }
    m_place_block_lookup_initialized = true;
}

bool U2B2_BLC_WALKER_IMPL::get_gid_atom_iport(U2B2_CONFIG* config, unsigned int gid, ATOM_HANDLE& atom,
                                              DB_INPUT_PORT_TYPE& type, unsigned short& index) {
    init_place_block_to_atom_lookup(config);
    unsigned place_block = DEV_ILLEGAL_GLOBAL_ID;
    int port_type = 0;
    int bit = 0;
    // False means that the element feeds no block port or that no atom of this configuration sits
    // there. The walk takes that as the end of a route. The three outputs are written only on
    // success.
    if (!m_route_info->get_block_port_info(gid, &place_block, &port_type, &bit) ||
        place_block == DEV_ILLEGAL_GLOBAL_ID)
        return false;
    auto const entry = m_place_block_to_atom.find(place_block);
    if (entry == m_place_block_to_atom.end())
        return false;
    U2B2_NETLIST::ATOM_ROUTE_NETLIST_BRIDGE const* const bridge = config->get_netlist_bridge();
    U2B2_CDB_CHECK_MSG(bridge, "A walked configuration needs a netlist bridge");
    ATOM_HANDLE node = bridge->get_atom_netlist()->get_node(entry->second);
    // Every atom of a walked configuration must be a node of its bridge's atom netlist.
    U2B2_CDB_CHECK_MSG(node, "node != NULL");
    atom = node;
    type = static_cast<DB_INPUT_PORT_TYPE>(port_type);
    index = static_cast<unsigned short>(bit);
    return true;
}

// The reverse of get_gid_atom_iport, for outputs: location to place block to routing element. The
// gid is overwritten even on failure, with the illegal id, so it may be used only after a true
// result.
bool U2B2_BLC_WALKER_IMPL::get_atom_oport_gid(U2B2_CONFIG* config, ATOM_HANDLE const& atom,
                                              DB_OUTPUT_PORT_TYPE type, unsigned short index,
                                              unsigned int& gid) {
    GEN_COORD const location = config->get_location(atom->get_id(), false);
    gid = m_route_info->get_block_port_gid(place_block_of(m_place_info, location), type, index);
    return gid != DEV_ILLEGAL_GLOBAL_ID;
}

// --- The walk
// ------------------------------------------------------------------------------------------------

void U2B2_BLC_WALKER_IMPL::walk_intrablock_routing_from_toplevel_port(
    U2B2_CONFIG* config, CDB_CHIP_DB_ENTRY* chip, DBCM_DEVICE const* device, std::string const& direction,
    std::string const& port_name, U2B2_BLC_VISITOR* visitor) {
    DBCM_INTENT_INSTANCE const* const instance = device->get_intent_instance(config->m_instance_path);
    U2B2_CDB_CHECK_MSG(instance, "The configuration's instance path is no block instance of the device");
    VGL::UID32 const root = get_routing_tree_for_top_level_port(chip, device, instance, direction, port_name);
    // Nothing is reported or recorded for such a port, and the path of the previous walk stays as
    // it was.
    if (root == VGL::ILLEGAL_UID32)
        return;
    m_current_path.clear();
    walk_intrablock_routing_helper(config, chip, root, visitor, 0, nullptr, nullptr);
}

void U2B2_BLC_WALKER_IMPL::walk_intrablock_routing(U2B2_CONFIG* config, CDB_CHIP_DB_ENTRY* chip,
                                                   VGL::UID32 root, U2B2_BLC_VISITOR* visitor) {
    // A walk from a top-level port has met this check while it built the lookup.
    CDB_RE_NETWORK const* const nw = chip->get_blc_re_network();
    U2B2_CDB_CHECK(nw);
    m_current_path.clear();
    // This entry does not build the lookup from routing elements to tree nodes. Unless an earlier
    // walk from a top-level port has filled it, edges out of atoms are reported but the walk does
    // not go on behind them.
    walk_intrablock_routing_helper(config, chip, root, visitor, 0, nullptr, nullptr);
}

// One step of a depth-first walk. Along port P, atom input a, atom output q, port R, the input a
// is recorded under P and the output q under R. A null from_atom_port means that no atom has been
// crossed yet; otherwise it is the output crossed last.
void U2B2_BLC_WALKER_IMPL::walk_intrablock_routing_helper(U2B2_CONFIG* config, CDB_CHIP_DB_ENTRY* chip,
                                                          VGL::UID32 node, U2B2_BLC_VISITOR* visitor,
                                                          int depth, std::string* start_port_name,
                                                          U2B2_ATOM_PORT const* from_atom_port) {
    CDB_RE_NETWORK const* const network = chip->get_blc_re_network();
    unsigned const parent_re_gid = get_re_gid_for_cdb_re_network_node(network, node);
    // The marks outlive a single walk, so an element reached from a second port of the block is
    // not expanded again. They also end loops. The return comes before the name is pushed, which
    // the callers allow for when they pop.
    if (!m_visited_re_gids.insert(parent_re_gid).second)
        return;

    DEV_ELEMENT_ENUM place_block_type = DEV_ELEMENT_INVALID;
    std::string direction;
    std::string portname;
    U2B2_CDB_CHECK(get_blc_identifier_for_re_gid(parent_re_gid, &place_block_type, &direction, &portname));
    m_current_path.push_back(portname);
    // The element's block path is worked out once, for the debug line and for every edge that leaves it.
    BLC_PORT here;
    here.m_path = get_blc_path_containing_re_gid(parent_re_gid);
    parse_indexed_name(portname, &here.m_name, &here.m_index);
    u2b2_cdb_msg_debug("%u (%s/%s)", node, here.m_path.c_str(), portname.c_str());

    std::string own_start;
    // Only the root sets the start name; deeper calls receive a pointer to this string, which
    // lives in the root's frame for the whole walk.
    if (depth == 0) {
        own_start = portname;
        start_port_name = &own_start;
    }

    if (network->has_children(node)) {
        for (VGL::UID32 child = network->get_first_child(node); child != CDB_RE_NETWORK::NONE;
             child = network->get_next_sibling(child)) {
            // The edge is reported before the child is entered, so it is seen even when the child
            // was visited earlier. At that moment the current path ends with the parent's port.
            report_edge(*this, config, here, get_re_gid_for_cdb_re_network_node(network, child), visitor);
            std::size_t const path_before = m_current_path.size();
            walk_intrablock_routing_helper(config, chip, child, visitor, depth + 1, start_port_name,
                                           from_atom_port);
            // A child that was already visited pushes nothing. Popping without this test would
            // remove the parent's own name.
            if (m_current_path.size() > path_before)
                m_current_path.pop_back();
        }
        return;
    }

    ATOM_HANDLE atom;
    DB_INPUT_PORT_TYPE input_type = DB_IPORT_INVALID;
    unsigned short input_index = 0;
    // A leaf that feeds no atom input is taken as a port on the edge of the block. If the route
    // came from an atom, that output is recorded under this port's name; a route straight from
    // port to port leaves no record.
    if (!get_gid_atom_iport(config, parent_re_gid, atom, input_type, input_index)) {
        if (from_atom_port) {
            record_top_level_port_mapping(config, *from_atom_port, portname);
            u2b2_cdb_msg_debug("Portmap:");
            u2b2_cdb_msg_debug(" Portname: %s", portname.c_str());
            from_atom_port->print();
        }
        u2b2_cdb_msg_debug("Finished walk from %s => %s", start_port_name->c_str(), portname.c_str());
        return;
    }

    // All inputs are noted, not just the one reached, so that those no port leads to directly can
    // show up as unmapped.
    mark_all_atom_iterms_as_visited(config, atom);
    visit_edge_into_atom(config, parent_re_gid, input_type, input_index, atom, visitor);
    u2b2_cdb_msg_debug("* Atom: %s", atom->get_type().cname());
    // Only inputs reached before any atom was crossed belong to the starting port. An input fed by
    // another atom gets no entry and so remains among the unmapped ports.
    if (!from_atom_port) {
        U2B2_ATOM_PORT const input(atom->get_id(), input_type, input_index);
        record_top_level_port_mapping(config, input, *start_port_name);
        u2b2_cdb_msg_debug("Portmap:");
        u2b2_cdb_msg_debug(" Portname: %s", start_port_name->c_str());
        input.print();
    }
    // The test sits after the input has been handled, so each further input that the walk reaches
    // is still reported and recorded. Only the outputs are followed once per atom, which also
    // stops feedback loops between atoms.
    if (!m_visited_atoms.insert(atom->get_id()).second)
        return;

    for (U2B2_NETLIST::OTERM_ITERATOR_PTR term = atom->oterm_begin(), end = atom->oterm_end(); *term != *end;
         ++*term) {
        U2B2_NETLIST::OTERM_PTR const oterm = **term;
        if (!oterm)
            continue;
        std::string const output_name = oterm->get_type().cname();
        U2B2_CDB_CHECK_MSG(m_port_names.exists_output_port_type_by_string(output_name.c_str()),
                           "m_port_names.exists_output_port_type_by_string(portname.c_str())");
        U2B2_ATOM_PORT const output(atom->get_id(), m_port_names.get_output_port_type_by_string(output_name),
                                    static_cast<unsigned short>(oterm->get_index() & 0xFFFF));
        // Recorded before the fanout test, so an output that drives nothing is still listed as
        // unmapped.
        record_visited_logical_port(config, output);
        unsigned block_port_gid = DEV_ILLEGAL_GLOBAL_ID;
        if (!oterm->has_fanout() || !get_atom_oport_gid(config, atom, output.get_output_port_type(),
                                                        output.get_index(), block_port_gid))
            continue;
        visit_edge_from_atom(config, atom, output.get_output_port_type(), output.get_index(), block_port_gid,
                             visitor);
        auto const next = m_re_gid_to_cdb_re_network_node.find(block_port_gid);
        // The edge out of the atom has already been reported. An element outside the network just
        // ends this branch.
        if (next == m_re_gid_to_cdb_re_network_node.end())
            continue;
        std::size_t const path_before = m_current_path.size();
        // The new output replaces the earlier one, so a top-level port is credited to the last
        // atom before it. The pointer refers to a local that outlives the recursive call.
        walk_intrablock_routing_helper(config, chip, next->second, visitor, depth + 1, start_port_name,
                                       &output);
        if (m_current_path.size() > path_before)
            m_current_path.pop_back();
    }
}

// --- Edge reports
// --------------------------------------------------------------------------------------------

void U2B2_BLC_WALKER_IMPL::visit_edge_into_atom(U2B2_CONFIG* config, unsigned int from_gid,
                                                DB_INPUT_PORT_TYPE type, unsigned short index,
                                                ATOM_HANDLE const& atom, U2B2_BLC_VISITOR* visitor) {
    BLC_PORT from;
    bool const from_have_name = blc_port_of(*this, from_gid, from);
    U2B2_CDB_CHECK(from_have_name);
    u2b2_cdb_msg_debug("Atom Edge: %s[%u] =%s[%u]=> %s", from.m_name.c_str(),
                       static_cast<unsigned>(from.m_index), DB_INPUT_PORT_TYPE_STRING[type],
                       static_cast<unsigned>(index), atom->get_type().cname());
    // The visitor gets the address of a handle that is local to the walking step, so it must not
    // keep the pointer beyond the call.
    visitor->visit_edge_into_atom(config, from.m_path, from.m_name, static_cast<unsigned>(from.m_index), type,
                                  index, &atom);
}

void U2B2_BLC_WALKER_IMPL::visit_edge_from_atom(U2B2_CONFIG* config, ATOM_HANDLE const& atom,
                                                DB_OUTPUT_PORT_TYPE type, unsigned short index,
                                                unsigned int to_gid, U2B2_BLC_VISITOR* visitor) {
    BLC_PORT to;
    bool const to_have_name = blc_port_of(*this, to_gid, to);
    U2B2_CDB_CHECK(to_have_name);
    u2b2_cdb_msg_debug("Atom Edge: %s =%s[%u]=> %s[%u]", atom->get_type().cname(),
                       DB_OUTPUT_PORT_TYPE_STRING[type], static_cast<unsigned>(index), to.m_name.c_str(),
                       static_cast<unsigned>(to.m_index));
    // The direction is reversed here: the atom and its port come first, then the block port that
    // they drive. The name has been split, so the visitor receives base and bit separately.
    visitor->visit_edge_from_atom(config, atom, type, index, to.m_path, to.m_name,
                                  static_cast<unsigned>(to.m_index));
}

// --- Records
// -------------------------------------------------------------------------------------------------

U2B2_ATOM_PORT_MAP* U2B2_BLC_WALKER_IMPL::get_top_level_port_map(std::string const& name) {
    // The reference binds to the map's own slot, so the new object is stored by the assignment
    // below. Asking for an unknown name therefore adds an empty map, which the walker keeps and
    // frees.
    U2B2_ATOM_PORT_MAP*& map = m_top_level_port_maps[name];
    if (!map)
        map = new U2B2_ATOM_PORT_MAP;
    return map;
}

void U2B2_BLC_WALKER_IMPL::record_top_level_port_mapping(U2B2_CONFIG* config, U2B2_ATOM_PORT const& port,
                                                         std::string const& port_name) {
    get_top_level_port_map(config_name(config))->insert(port, port_name);
}

void U2B2_BLC_WALKER_IMPL::record_visited_logical_port(U2B2_CONFIG* config, U2B2_ATOM_PORT const& port) {
    // Despite the member's name, the set holds the ports seen, mapped or not. The mapped ones are
    // taken out only when get_unmapped_logical_ports is called.
    U2B2_ATOM_PORT_SET*& visited = m_unmapped_logical_port_sets[config_name(config)];
    if (!visited)
        visited = new U2B2_ATOM_PORT_SET;
    visited->insert(port);
}

void U2B2_BLC_WALKER_IMPL::mark_all_atom_iterms_as_visited(U2B2_CONFIG* config, ATOM_HANDLE const& atom) {
    for (U2B2_NETLIST::ITERM_ITERATOR_PTR term = atom->iterm_begin(), end = atom->iterm_end(); *term != *end;
         ++*term) {
        U2B2_NETLIST::ITERM_PTR const iterm = **term;
        // The iterator may yield empty positions, which are passed over. A term whose type name is
        // unknown to the port name table is fatal instead.
        if (!iterm)
            continue;
        std::string const portname = iterm->get_type().cname();
        U2B2_CDB_CHECK(m_port_names.exists_input_port_type_by_string(portname.c_str()));
        record_visited_logical_port(
            config, U2B2_ATOM_PORT(atom->get_id(), m_port_names.get_input_port_type_by_string(portname),
                                   iterm->get_index()));
    }
}

U2B2_ATOM_PORT_SET U2B2_BLC_WALKER_IMPL::get_unmapped_logical_ports(std::string const& name) {
    U2B2_ATOM_PORT_SET*& visited = m_unmapped_logical_port_sets[name];
    if (!visited)
        visited = new U2B2_ATOM_PORT_SET;
    // Works on a copy, so the record of seen ports stays complete and the call can be repeated
    // after further walks. With a, b and q seen and a and q mapped, the result is b. A name that
    // was never walked gives an empty set.
    U2B2_ATOM_PORT_SET unmapped = *visited;
    for (auto const& [port, port_name] : *get_top_level_port_map(name))
        unmapped.erase(port);
    return unmapped;
}
