/*
 * Presents the compiler database's atoms, terms and fan-out chains through the abstract netlist
 * interface. A view indexes its atoms by id once, on construction; queries by id go through that
 * index, and a hit is wrapped in a newly allocated object owned by the returned handle. Locations
 * and LUT masks take one of two paths, the caller's overrides or the database, chosen by whether
 * the view was given overrides. Type symbols and port types pass through function-local static
 * caches that all views in the process share.
 */
#include "db/u2b2/netlist/u2b2_atom_netlist.h"

#include "db/u2b2/config/u2b2_cfg_db_manager.h"
#include "db/u2b2/framework/u2b2_cdb_shared.h"
#include "ddb/dev/model/dev_element_desc.h"
#include "host/core/gen_string.h"
#include "host/design/cdb_re_netlist.h"
#include "host/design/project.h"
#include "host/die/zord_die_info.h"
#include "host/names/dev_phys_impl_enum.h"

#include <array>

namespace U2B2_NETLIST {

// The extern declaration in the header gives this object external linkage; a const at namespace
// scope would otherwise be private to this source file.
DBS_TRANSLATOR const dbs_translator{};

namespace {

// Fills the last field of a coordinate, for which get_location takes no value from either location
// source.
constexpr std::uint16_t NO_FOURTH_FIELD = 0xFFFF;
constexpr std::size_t ID_INDEX_SIZE_HINT = 48;

/// One symbol for each number of an enumeration, interned on first use.
template <class ENUM, std::size_t COUNT>
VSYM cached_symbol(std::array<VSYM, COUNT>& cache, ENUM value, VSYM name_space) {
    // A negative enumeration value becomes a very large number in this cast, so the single bound
    // test below catches it too.
    auto const number = static_cast<std::size_t>(value);
    // A number outside the array still gets its symbol, but by a fresh translation on every call.
    if (number >= COUNT)
        return VSYM::use(name_space, dbs_translator.get_debug_string_name(value));
    // A null symbol marks a slot that has not been filled yet.
    if (cache[number].is_null())
        cache[number] = VSYM::use(name_space, dbs_translator.get_debug_string_name(value));
    return cache[number];
}

/// The port type of a symbol, translated from its name on the symbol's first use.
template <class PORT>
PORT cached_port_type(VTL_HASH_LITE<std::uint32_t, PORT>& cache, VSYM type,
                      PORT (*translate)(std::string_view)) {
    // The key is the symbol's handle, so a repeated query costs one hash lookup and no string
    // translation.
    auto const found = cache.find(type.get_handle());
    if (found != cache.end())
        return found->second;
    // The result is stored whatever it is, so a name that matches no port type is remembered as
    // well and not translated again.
    return cache.insert(type.get_handle(), translate(type.cname())).first->second;
}

// Stops at the check when there is no configuration database instance, so callers can dereference
// the result without a test of their own.
U2B2_CFG_DB_MANAGER const* require_db_manager() {
    U2B2_CFG_DB_MANAGER const* const db_manager = U2B2_CFG_DB_MANAGER::get_instance();
    U2B2_CDB_CHECK(db_manager != NULL);
    return db_manager;
}

// Lets the proxy iterator walk a linked chain instead of a container. The position is the current
// input term itself, and a step replaces it by that term's successor. The chain ends at null, so
// the end position must not be advanced: the step dereferences it.
struct ATOM_FANOUT_ALLOCATOR {
    static CDB_ATOM_ITERM* object_at(CDB_ATOM_ITERM* position) { return position; }
    static void advance(CDB_ATOM_ITERM*& position) { position = position->get_next_fanout(); }
    static ATOM_ITERM* wrap(CDB_ATOM_ITERM* term) { return new ATOM_ITERM(term); }
};

using NODE_LIST_ITERATOR =
    PROXY_ITERATOR<NODE_PTR, CDB_ATOM_NETLIST::NODE_ITERATOR, PROXY_ALLOCATOR<ATOM_NODE, CDB_ATOM_NODE>>;
using ITERM_SLOT_ITERATOR = PROXY_ITERATOR<ITERM_PTR, MEM_VECTOR<CDB_ATOM_ITERM*>::const_iterator,
                                           PROXY_ALLOCATOR<ATOM_ITERM, CDB_ATOM_ITERM>>;
using OTERM_SLOT_ITERATOR = PROXY_ITERATOR<OTERM_PTR, MEM_VECTOR<CDB_ATOM_OTERM*>::const_iterator,
                                           PROXY_ALLOCATOR<ATOM_OTERM, CDB_ATOM_OTERM>>;
using FANOUT_ITERATOR = PROXY_ITERATOR<ITERM_PTR, CDB_ATOM_ITERM*, ATOM_FANOUT_ALLOCATOR>;

/// The routing id of the node that carries a routing term, all bits set when there is none.
template <class RE_TERM>
unsigned int route_node_id(RE_TERM const* term) {
    // Two links can be missing: the atom term may have no routing counterpart, or the counterpart
    // may have no node. Both give the same illegal id, so a caller cannot tell them apart.
    if (term == nullptr || term->get_my_node() == nullptr)
        return DEV_ILLEGAL_GLOBAL_ID;
    return term->get_my_node()->get_global_id();
}

} // namespace

void build_atom_id_index(CDB_ATOM_NETLIST const* netlist, ATOM_ID_INDEX& index) {
    index.reserve(ID_INDEX_SIZE_HINT);
    // The index stores plain pointers to the netlist's atoms and owns none of them. Nothing here
    // refreshes it, so atoms added to the netlist later are not found through it.
    for (auto node = netlist->begin_node_list(); node != netlist->end_node_list(); ++node)
        index.insert(node->get_id(), &*node);
}

VSYM iterm_type_symbol(DB_INPUT_PORT_TYPE type) {
    // The extra slot holds the MAX value, which input_port_type_of gives for an unknown name.
    static std::array<VSYM, DB_MAX_INPUT_PORT_TYPE + 1> cache;
    return cached_symbol(cache, type, ITERM_SYMBOL::my_namespace());
}

VSYM oterm_type_symbol(DB_OUTPUT_PORT_TYPE type) {
    static std::array<VSYM, DB_MAX_OUTPUT_PORT_TYPE + 1> cache;
    return cached_symbol(cache, type, OTERM_SYMBOL::my_namespace());
}

DB_INPUT_PORT_TYPE input_port_type_of(VSYM type) {
    static VTL_HASH_LITE<std::uint32_t, DB_INPUT_PORT_TYPE> cache;
    return cached_port_type(cache, type, &DBS_TRANSLATOR::get_input_port_type_by_string);
}

DB_OUTPUT_PORT_TYPE output_port_type_of(VSYM type) {
    static VTL_HASH_LITE<std::uint32_t, DB_OUTPUT_PORT_TYPE> cache;
    return cached_port_type(cache, type, &DBS_TRANSLATOR::get_output_port_type_by_string);
}

VSYM basic_type_symbol(CDB_ATOM_NODE const* node) {
    static std::array<VSYM, CDB_BASIC_MAX + 1> cache;
    auto const type = node->get_basic_type();
    // The type indexes the array directly, so it must lie between 0 and CDB_BASIC_MAX. Taking a
    // reference lets the assignment below fill the slot itself.
    VSYM& symbol = cache[static_cast<std::size_t>(type)];
    if (symbol.is_null())
        symbol = VSYM::use(BASIC_ATOM_TYPE_SYMBOL::my_namespace(), dstr_get_debug_string(type));
    return symbol;
}

// ---- Overrides

void ATOM_NETLIST_LOCAL_DATA::set_location(int id, DEV_LOCATION const& location) {
    auto const found = m_id_to_location.find(static_cast<unsigned int>(id));
    // An insert keeps an entry that already exists, so without this check a second location for
    // the same id would be dropped silently.
    U2B2_CDB_CHECK(found == m_id_to_location.end());
    m_id_to_location.insert(static_cast<unsigned int>(id), location);
}

// Masks and locations live in separate maps, so an id may have one without the other. Setters and
// getters must cast the id alike: -1 is stored under 4294967295 and found again only through the
// same cast.
void ATOM_NETLIST_LOCAL_DATA::set_lutmask(int id, unsigned long long mask) {
    auto const found = m_id_to_lutmask.find(static_cast<unsigned int>(id));
    U2B2_CDB_CHECK(found == m_id_to_lutmask.end());
    m_id_to_lutmask.insert(static_cast<unsigned int>(id), mask);
}

DEV_LOCATION ATOM_NETLIST_LOCAL_DATA::get_location(int id) const {
    auto const found = m_id_to_location.find(static_cast<unsigned int>(id));
    U2B2_CDB_CHECK(found != m_id_to_location.end());
    return found->second;
}

void ATOM_NETLIST_LOCAL_DATA::get_lutmask(int id, unsigned long long& mask) const {
    auto const found = m_id_to_lutmask.find(static_cast<unsigned int>(id));
    U2B2_CDB_CHECK(found != m_id_to_lutmask.end());
    mask = found->second;
}

// ---- The view

ATOM_NETLIST::ATOM_NETLIST(CDB_ATOM_NETLIST* netlist, ATOM_NETLIST_LOCAL_DATA* local_data)
    : m_netlist(netlist), m_has_local_data(local_data != nullptr), m_local_data(local_data) {
    build_atom_id_index(m_netlist, m_id_to_node);
}

// Walks the netlist's own node list, not the id index. An atom whose id repeats an earlier one is
// therefore still visited here, while a lookup by id reaches only the first.
NODE_ITERATOR_PTR ATOM_NETLIST::node_begin() {
    return NODE_LIST_ITERATOR::make(m_netlist->begin_node_list());
}

NODE_ITERATOR_PTR ATOM_NETLIST::node_end() {
    return NODE_LIST_ITERATOR::make(m_netlist->end_node_list());
}

CDB_ATOM_NODE* ATOM_NETLIST::get_cdb_atom_node(unsigned int id) const {
    auto const found = m_id_to_node.find(id);
    return found == m_id_to_node.end() ? nullptr : found->second;
}

CDB_ATOM_NODE const* ATOM_NETLIST::require_atom(unsigned int id) const {
    CDB_ATOM_NODE const* const node = get_cdb_atom_node(id);
    U2B2_CDB_CHECK_MSG(node != nullptr, "Atom id " + std::to_string(id) + " is not in the atom netlist");
    return node;
}

// An unknown id gives a null handle instead of a fatal error, so the caller has to test it, as the
// mask queries below do.
NODE_PTR ATOM_NETLIST::get_node(unsigned int id) {
    CDB_ATOM_NODE* const node = get_cdb_atom_node(id);
    return NODE_PTR(node ? new ATOM_NODE(node) : nullptr);
}

bool ATOM_NETLIST::is_placed(unsigned int id) const {
    // With overrides the id is not looked up at all, so even an id outside the netlist counts as
    // placed. Without them, such an id is fatal in require_atom.
    return m_has_local_data || require_atom(id)->get_location_index() != DEV_ILLEGAL_GLOBAL_ID;
}

DBCM_COORDINATE ATOM_NETLIST::get_location(unsigned int id, bool top_level) const {
    if (m_has_local_data) {
        // The overrides ignore top_level. An atom that was given no location is fatal here,
        // although is_placed answers true for it.
        DEV_LOCATION const location = m_local_data->get_location(static_cast<int>(id));
        return DBCM_COORDINATE(location[DEV_LOCATION_X], location[DEV_LOCATION_Y],
                               location[DEV_LOCATION_SUB_LOC], NO_FOURTH_FIELD);
    }
    GEN_COORD const location = require_db_manager()->get_location(id, top_level);
    return DBCM_COORDINATE(location.x(), location.y(), location.subloc(), NO_FOURTH_FIELD);
}

VSYM ATOM_NETLIST::get_location_element(unsigned int id, bool top_level) const {
    VSYM const name_space = LOCATION_ELEMENT_SYMBOL::my_namespace();
    if (m_has_local_data) {
        // The overrides hold coordinates but no element, so the element is derived from the atom's
        // type. The atom must be in the netlist, but it needs no location override for this query.
        CDB_ATOM_TYPE const type = require_atom(id)->get_atom_type();
        bool const in_lab = type == CDB_KORBANEL_LCELL_COMB || type == CDB_KORBANEL_FF;
        return VSYM::use(name_space, in_lab ? "LAB" : "fake_bogus_element");
    }
    // Without overrides the element comes from the die: the atom's global id selects an element
    // description, and an id that has none is fatal.
    unsigned int const global_id = require_db_manager()->get_global_id(id, top_level);
    DEV_ELEMENT_DESC const* const element = get_die_info()->get_element_desc(global_id);
    U2B2_CDB_CHECK_MSG(element != nullptr, "element_desc != NULL");
    return VSYM::use(name_space, dstr_get_debug_string(element->get_element_enum()));
}

VSYM ATOM_NETLIST::get_phys_impl(unsigned int id) const {
    // Overrides are not consulted here, so this query needs the configuration database even in a
    // view that has them.
    unsigned int const global_id = require_db_manager()->get_global_id(id, false);
    ZORD_PLACE_BLOCK const* const block = get_place_info()->get_place_block(global_id);
    U2B2_CDB_CHECK_MSG(block != nullptr, "place_block != NULL");
    auto const phys_impl =
        static_cast<DEV_PHYS_IMPL_ENUM>(block->get_physical_implementation()->get_phys_impl_enum());
    return VSYM::use(PHYS_IMPL_SYMBOL::my_namespace(), dstr_get_debug_string(phys_impl));
}

std::uint64_t ATOM_NETLIST::get_lutmask(unsigned int id) {
    if (m_local_data) {
        // The override getter writes through a reference to unsigned long long. On platforms where
        // std::uint64_t is a different type, such a reference could not bind to it, hence the
        // separate variable and the conversion on return.
        unsigned long long mask = 0;
        m_local_data->get_lutmask(static_cast<int>(id), mask);
        return mask;
    }
    // This path goes through the wrapper, whose mask query accepts combinational cells only; the
    // override path above does not look at the atom's type.
    NODE_PTR const node = get_node(id);
    U2B2_CDB_CHECK_MSG(node, "Atom id " + std::to_string(id) + " is not in the atom netlist");
    return node->get_lutmask();
}

std::uint64_t ATOM_NETLIST::get_adder_lutmask(unsigned int id) {
    if (m_local_data)
        return get_lutmask(id);
    NODE_PTR const node = get_node(id);
    U2B2_CDB_CHECK_MSG(node, "Atom id " + std::to_string(id) + " is not in the atom netlist");
    return node->get_adder_lutmask();
}

// ---- Atoms

ITERM_ITERATOR_PTR ATOM_NODE::iterm_begin() {
    return ITERM_SLOT_ITERATOR::make(m_node->input_terms().begin());
}
ITERM_ITERATOR_PTR ATOM_NODE::iterm_end() {
    return ITERM_SLOT_ITERATOR::make(m_node->input_terms().end());
}
OTERM_ITERATOR_PTR ATOM_NODE::oterm_begin() {
    return OTERM_SLOT_ITERATOR::make(m_node->output_terms().begin());
}
OTERM_ITERATOR_PTR ATOM_NODE::oterm_end() {
    return OTERM_SLOT_ITERATOR::make(m_node->output_terms().end());
}

ITERM_PTR ATOM_NODE::get_iterm_by_type(ITERM_SYMBOL type, unsigned short index) {
    DB_INPUT_PORT_TYPE const port = input_port_type_of(type);
    // The port is tested first, so the term lookup runs only for a port type that the atom has;
    // otherwise the result is the null handle.
    CDB_ATOM_ITERM* const term =
        m_node->has_port_type(port) ? m_node->get_input_term_by_type(port, index) : nullptr;
    return ITERM_PTR(term ? new ATOM_ITERM(term) : nullptr);
}

OTERM_PTR ATOM_NODE::get_oterm_by_type(OTERM_SYMBOL type, unsigned short index) {
    DB_OUTPUT_PORT_TYPE const port = output_port_type_of(type);
    CDB_ATOM_OTERM* const term = m_node->get_output_term_by_type(port, index);
    return OTERM_PTR(term ? new ATOM_OTERM(term) : nullptr);
}

std::string ATOM_NODE::name() const {
    HDB_INSTANCE_NAME const* const iname = m_node->get_hdb_name();
    // The name is mandatory here, whereas ATOM_OTERM::name falls back to a fixed text when the
    // owning atom has none.
    U2B2_CDB_CHECK(iname != NULL);
    return iname->get_short_hpath();
}

// This getter and those down to get_objptr_2d_data share one scheme: each hands
// read_atom_parameter a CGA_INTERFACE member function, the atom's id, the key and any indexes.
// They differ only in the value type and the number of indexes.
bool ATOM_NODE::get_bool_data(CGA_BOOL_DATA_ENUM key) const {
    return read_atom_parameter(&CGA_INTERFACE::get_bool, get_id(), key);
}
VTL_BOOL_VECTOR ATOM_NODE::get_flag_data(CGA_FLAG_DATA_ENUM key) const {
    return read_atom_parameter(&CGA_INTERFACE::get_flag, get_id(), key);
}
VTL_BOOL_VECTOR ATOM_NODE::get_flag_vec_data(CGA_FLAG_VEC_DATA_ENUM key, int index) const {
    using GETTER = bool (CGA_INTERFACE::*)(unsigned, CGA_FLAG_VEC_DATA_ENUM, int, VTL_BOOL_VECTOR*) const;
    // The cast names one exact signature of get_flag_vec, because a template cannot deduce its
    // argument from the name of an overloaded function.
    return read_atom_parameter(static_cast<GETTER>(&CGA_INTERFACE::get_flag_vec), get_id(), key, index);
}
int ATOM_NODE::get_int_data(CGA_INT_DATA_ENUM key) const {
    return read_atom_parameter(&CGA_INTERFACE::get_int, get_id(), key);
}
unsigned int ATOM_NODE::get_uint_data(CGA_UINT_DATA_ENUM key) const {
    return read_atom_parameter(&CGA_INTERFACE::get_uint, get_id(), key);
}
unsigned int ATOM_NODE::get_uint_vec_data(CGA_UINT_VEC_DATA_ENUM key, int index) const {
    return read_atom_parameter(&CGA_INTERFACE::get_uint_vec, get_id(), key, index);
}
VTL_BOOL_VECTOR ATOM_NODE::get_bitvec_data(CGA_BITVEC_DATA_ENUM key) const {
    return read_atom_parameter(&CGA_INTERFACE::get_bitvec, get_id(), key);
}
VTL_ENUM_BASE ATOM_NODE::get_enum_data(CGA_ENUM_DATA_ENUM key) const {
    return VTL_ENUM_BASE(read_atom_parameter(&CGA_INTERFACE::get_enum, get_id(), key));
}
BIG_TIME ATOM_NODE::get_time_data(CGA_TIME_DATA_ENUM key) const {
    return read_atom_parameter(&CGA_INTERFACE::get_time, get_id(), key);
}
void* ATOM_NODE::get_objptr_vec_data(CGA_OBJPTR_VEC_DATA_ENUM key, int index) const {
    return read_atom_parameter(&CGA_INTERFACE::get_objptr_vec, get_id(), key, index);
}
void* ATOM_NODE::get_objptr_2d_data(CGA_OBJPTR_2D_DATA_ENUM key, int row, int column) const {
    return read_atom_parameter(&CGA_INTERFACE::get_objptr_2d, get_id(), key, row, column);
}

// Selects the LUT mask for 0 and the adder mask for any other number. The type check comes first,
// so both public mask queries reject other atoms in the same way.
std::uint64_t ATOM_NODE::lcell_comb_mask(int which) const {
    U2B2_CDB_CHECK_MSG(m_node->get_atom_type() == CDB_KORBANEL_LCELL_COMB, "unknown LCELL COMB atom");
    return which == 0 ? m_node->get_lutmask() : m_node->get_adder_lutmask();
}
std::uint64_t ATOM_NODE::get_lutmask() const {
    return lcell_comb_mask(0);
}
std::uint64_t ATOM_NODE::get_adder_lutmask() const {
    return lcell_comb_mask(1);
}

VSYM ATOM_NODE::get_type() const {
    static std::array<VSYM, CDB_MAXIMUM_WYSIWYG_TYPE_ENUM + 1> cache;
    return cached_symbol(cache, m_node->get_atom_type(), ATOM_TYPE_SYMBOL::my_namespace());
}

VSYM ATOM_NODE::get_basic_type() const {
    return basic_type_symbol(m_node);
}

std::string ATOM_NODE::get_block_full_path() const {
    static bool warned = false;
    // The notice appears once in the process, on the first call, whether or not that atom is
    // placed.
    if (!warned) {
        warned = true;
        u2b2_cdb_msg_debug("****** HACK WARNING ******");
        u2b2_cdb_msg_debug("\t%s(%d) contains a hack by %s and is tracked by case %d", __FILE__, __LINE__,
                           "Returning empty str for unplaced atoms", 99037);
        u2b2_cdb_msg_debug("\tDescription: %s.",
                           "All atoms of interest must be placed. TIDE should filter out by atom type");
        u2b2_cdb_msg_debug("**** END HACK WARNING ****");
    }
    unsigned int const location = m_node->get_location_index();
    // An unplaced atom must not reach the free function, where an illegal id is fatal. The
    // namespace qualifier is needed because this member hides the free function of the same name.
    return location == DEV_ILLEGAL_GLOBAL_ID ? std::string() : U2B2_NETLIST::get_block_full_path(location);
}

// ---- Terms

unsigned int ATOM_ITERM::get_equivalent_route_node() const {
    return route_node_id(m_term->get_equivalent_re_iterm());
}

OTERM_PTR ATOM_ITERM::get_source() const {
    // A null source covers both an unconnected input and one tied to a constant; is_vcc_or_gnd
    // tells them apart.
    CDB_ATOM_OTERM* const source = m_term->get_source();
    return OTERM_PTR(source ? new ATOM_OTERM(source) : nullptr);
}

std::string ATOM_OTERM::name() const {
    HDB_INSTANCE_NAME const* const iname = m_term->get_my_node()->get_hdb_name();
    return iname ? iname->get_short_hpath() : std::string("UNDEFINED");
}

ITERM_ITERATOR_PTR ATOM_OTERM::fanout_begin() const {
    // Without fan-out the first term is null, which equals the end position, so a loop over the
    // range does not run.
    return FANOUT_ITERATOR::make(m_term->get_first_fanout());
}

ITERM_ITERATOR_PTR ATOM_OTERM::fanout_end() const {
    return FANOUT_ITERATOR::make(nullptr);
}

unsigned int ATOM_OTERM::get_equivalent_route_node() const {
    return route_node_id(m_term->get_equivalent_re_oterm());
}

// ---- Block paths

void append_dot_small_reverse(std::string& path, std::string const& part) {
    // Appending "AB" and then "XYZ" to an empty path gives "ba" and then "ba.zyx". Reversing the
    // finished string yields "xyz.ab", with each part readable again and the last one appended in
    // front. An empty part still adds its dot when the path is not empty.
    if (!path.empty())
        path += '.';
    for (auto character = part.rbegin(); character != part.rend(); ++character)
        path += gen_tolower(*character);
}

} // namespace U2B2_NETLIST
