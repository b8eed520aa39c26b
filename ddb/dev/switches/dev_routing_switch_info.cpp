/*
 * Holds one device's routing-switch data in memory and answers lookups by type, id, name and mcf
 * string. Two lists own the descriptors; the by-type arrays and the name tables hold plain
 * pointers to them, so lists and tables must be filled and emptied together. The text parser or
 * the archive reader fills a body, after which the handle's load_data marks it initialized. A
 * descriptor needs its type set before it is added, since adding reads the type to pick the slot.
 * The string lists are caches, rebuilt from the descriptors at every request.
 */
#include "ddb/dev/switches/dev_routing_switch_info.h"

#include "ddb/dev/files/dev_path.h"
#include "ddb/dev/files/dev_pdb_file.h"
#include "ddb/dev/switches/dev_rsi_parser.h"
#include "h/pdb_stl_sys.h"
#include "host/core/fio_path.h"

namespace {

/// The bound names of the by-enum tables' range checks.
void check_switch_type(DEV_ROUTING_SWITCH_ENUM key) {
    // The key is then used as an unsigned index, where a negative value would become a huge one.
    // Both bounds are needed: -1, the type of a switch with an unknown name, passes this first
    // test and is stopped by the second.
    DEV_CHECK_MSG(key < DEV_ROUTING_SWITCH_MAX, "key < DEV_ROUTING_SWITCH_MAX");
    DEV_CHECK_MSG(key >= 0, "key >= DEV_ROUTING_SWITCH_BEGIN");
}

} // namespace

DEV_ROUTING_SWITCH_INFO_BODY::DEV_ROUTING_SWITCH_INFO_BODY() = default;

DEV_ROUTING_SWITCH_INFO_BODY::~DEV_ROUTING_SWITCH_INFO_BODY() {
    destroy_data();
}

// m_initialized and the two string-list caches are not named here, so an archive does not carry
// them. A new member that must survive in an archive has to be added to this list.
void DEV_ROUTING_SWITCH_INFO_BODY::pdb_fields(PDB_FIELDS<DEV_ROUTING_SWITCH_INFO_BODY>& fields) {
    fields.seed(0x5d1e0b07);
    PDB_FIELD(m_global_info);
    PDB_FIELD(m_routing_switches);
    PDB_FIELD(m_pass_trees);
    PDB_FIELD(m_routing_switches_by_enum);
    PDB_FIELD(m_pass_trees_by_enum);
    PDB_FIELD(m_routing_switch_enums);
    PDB_FIELD(m_pass_tree_enums);
    PDB_FIELD(m_routing_switch_enums_by_mcf_string);
    PDB_FIELD(m_routing_switches_by_string);
    PDB_FIELD(m_pass_trees_by_string);
}

DEV_ROUTING_SWITCH_DESC*
DEV_ROUTING_SWITCH_INFO_BODY::get_routing_switch_by_enum(DEV_ROUTING_SWITCH_ENUM key) const {
    check_switch_type(key);
    return m_routing_switches_by_enum[static_cast<std::size_t>(key)];
}

DEV_PASS_TREE_DESC* DEV_ROUTING_SWITCH_INFO_BODY::get_pass_tree_by_enum(DEV_PASS_TREE_ENUM key) const {
    DEV_CHECK_MSG(key < DEV_PASS_TREE_MAX, "key < DEV_PASS_TREE_MAX");
    DEV_CHECK_MSG(key >= 0, "key >= DEV_PASS_TREE_BEGIN");
    return m_pass_trees_by_enum[static_cast<std::size_t>(key)];
}

DEV_ROUTING_SWITCH_DESC* DEV_ROUTING_SWITCH_INFO_BODY::get_routing_switch_by_id(int id) const {
    // Ids are list positions: with three switches, 0 to 2 pass and 3 is fatal. Descriptors without
    // a known type can be reached this way although they have no by-type slot.
    DEV_CHECK(id >= 0 && id < static_cast<int>(this->m_routing_switches.size()));
    return m_routing_switches[static_cast<std::size_t>(id)].get();
}

DEV_PASS_TREE_DESC* DEV_ROUTING_SWITCH_INFO_BODY::get_pass_tree_by_id(int id) const {
    DEV_CHECK(id >= 0 && id < static_cast<int>(this->m_pass_trees.size()));
    return m_pass_trees[static_cast<std::size_t>(id)].get();
}

DEV_ROUTING_SWITCH_DESC* DEV_ROUTING_SWITCH_INFO_BODY::get_routing_switch_by_string(char const* name) const {
    auto const found = m_routing_switches_by_string.find(name);
    return found == m_routing_switches_by_string.end() ? nullptr : found->second;
}

DEV_PASS_TREE_DESC* DEV_ROUTING_SWITCH_INFO_BODY::get_pass_tree_by_string(char const* name) const {
    auto const found = m_pass_trees_by_string.find(name);
    return found == m_pass_trees_by_string.end() ? nullptr : found->second;
}

int DEV_ROUTING_SWITCH_INFO_BODY::get_routing_switch_enum_by_mcf_string(char const* mcf) const {
    auto const found = m_routing_switch_enums_by_mcf_string.find(mcf);
    return found == m_routing_switch_enums_by_mcf_string.end() ? -1 : found->second;
}

bool DEV_ROUTING_SWITCH_INFO_BODY::has_nlspc_string_by_enum(DEV_ROUTING_SWITCH_ENUM key) const {
    DEV_ROUTING_SWITCH_DESC const* const routing_switch = get_routing_switch_by_enum(key);
    // A type without a descriptor is fatal here, while get_nlspc_string_list gives null for it;
    // test get_routing_switch_by_enum first when the device may lack the switch.
    DEV_CHECK(routing_switch != NULL);
    return routing_switch->is_valid_string_enum(DEV_ROUTING_SWITCH_DESC_STRING_NLSPC);
}

std::string const& DEV_ROUTING_SWITCH_INFO_BODY::get_nlspc_string_by_enum(DEV_ROUTING_SWITCH_ENUM key) const {
    DEV_ROUTING_SWITCH_DESC const* const routing_switch = get_routing_switch_by_enum(key);
    DEV_CHECK(routing_switch != NULL);
    DEV_CHECK_MSG(routing_switch->is_valid_string_enum(DEV_ROUTING_SWITCH_DESC_STRING_NLSPC),
                  "This is not a valid data entry for the switch.");
    return routing_switch->get_string_data(DEV_ROUTING_SWITCH_DESC_STRING_NLSPC);
}

DEV_ROUTING_SWITCH_INFO_BODY::STRING_LIST const& DEV_ROUTING_SWITCH_INFO_BODY::get_nlspc_string_list() {
    // The member array is overwritten in place, so a reference kept from an earlier call shows the
    // new values too. The pointers go stale when a descriptor's string changes or the descriptor
    // is destroyed.
    for (std::size_t type = 0; type < m_nlspc_strings.size(); ++type) {
        DEV_ROUTING_SWITCH_DESC const* const routing_switch = m_routing_switches_by_enum[type];
        m_nlspc_strings[type] =
            routing_switch && routing_switch->is_valid_string_enum(DEV_ROUTING_SWITCH_DESC_STRING_NLSPC)
                ? routing_switch->get_string_data(DEV_ROUTING_SWITCH_DESC_STRING_NLSPC).c_str()
                : nullptr;
    }
    return m_nlspc_strings;
}

DEV_ROUTING_SWITCH_INFO_BODY::STRING_LISTS const& DEV_ROUTING_SWITCH_INFO_BODY::get_all_string_lists() {
    // The table is allocated on the first request and refilled in place afterwards. destroy_data
    // frees it, which ends the life of any reference handed out before.
    if (!m_string_lists)
        m_string_lists = std::make_unique<TRACKED_STRING_LISTS>();
    for (int key = 0; key < STRING_KEYS; ++key) {
        auto const string_key = static_cast<DEV_ROUTING_SWITCH_DESC_STRING_DATA_ENUM>(key);
        for (std::size_t type = 0; type < DEV_ROUTING_SWITCH_MAX; ++type) {
            DEV_ROUTING_SWITCH_DESC const* const routing_switch = m_routing_switches_by_enum[type];
            m_string_lists->m_lists[static_cast<std::size_t>(key)][type] =
                routing_switch && routing_switch->is_valid_string_enum(string_key)
                    ? routing_switch->get_string_data(string_key).c_str()
                    : nullptr;
        }
    }
    return m_string_lists->m_lists;
}

void DEV_ROUTING_SWITCH_INFO_BODY::add_routing_switch(DEV_ROUTING_SWITCH_DESC* desc) {
    DEV_ROUTING_SWITCH_DESC_BODY* const body = desc->get_body();
    DEV_CHECK(body != NULL);
    // The id is the list size before the append, so it equals the position: the first descriptor
    // gets 0, the second 1. Taking it after the append would put ids one off from
    // get_routing_switch_by_id.
    body->m_id = static_cast<int>(m_routing_switches.size());
    m_routing_switches.emplace_back(desc);
    int const type = body->get_int_data(DEV_ROUTING_SWITCH_DESC_INT_SWITCH_TYPE);
    // A descriptor without a known type stays in the list with its id, but gets no by-type slot
    // and no entry in the enum list.
    if (type < 0 || type >= DEV_ROUTING_SWITCH_MAX)
        return;
    m_routing_switches_by_enum[static_cast<std::size_t>(type)] = desc;
    m_routing_switch_enums.push_back(static_cast<DEV_ROUTING_SWITCH_ENUM>(type));
}

void DEV_ROUTING_SWITCH_INFO_BODY::add_pass_tree(DEV_PASS_TREE_DESC* desc) {
    DEV_PASS_TREE_DESC_BODY* const body = desc->get_body();
    DEV_CHECK(body != NULL);
    body->m_id = static_cast<int>(m_pass_trees.size());
    m_pass_trees.emplace_back(desc);
    int const type = body->get_int_data(DEV_PASS_TREE_DESC_INT_PASS_TREE_TYPE);
    if (type < 0 || type >= DEV_PASS_TREE_MAX)
        return;
    m_pass_trees_by_enum[static_cast<std::size_t>(type)] = desc;
    m_pass_tree_enums.push_back(static_cast<DEV_PASS_TREE_ENUM>(type));
}

namespace {

// Serves all three name tables. A new name is stored; a name already there must carry the same
// value, so entering a pair twice changes nothing and a conflict is fatal instead of replacing the
// first entry.
template <class TABLE, class VALUE>
void enter_name(TABLE& table, std::string const& name, VALUE value, char const* conflict) {
    auto const found = table.find(name);
    if (found == table.end()) {
        table[name] = value;
        return;
    }
    DEV_CHECK_MSG(found->second == value, conflict + name + " already exists in the hash table!");
}

} // namespace

void DEV_ROUTING_SWITCH_INFO_BODY::add_to_routing_switches_by_string_hash(std::string const& name,
                                                                          DEV_ROUTING_SWITCH_DESC* desc) {
    enter_name(m_routing_switches_by_string, name, desc, "A different routing switch with key ");
}

void DEV_ROUTING_SWITCH_INFO_BODY::add_to_pass_trees_by_string_hash(std::string const& name,
                                                                    DEV_PASS_TREE_DESC* desc) {
    enter_name(m_pass_trees_by_string, name, desc, "A different pass tree with key ");
}

void DEV_ROUTING_SWITCH_INFO_BODY::add_to_routing_switch_enums_by_mcf_string_hash(
    std::string const& name, DEV_ROUTING_SWITCH_ENUM type) {
    if (!m_routing_switch_enums_by_mcf_string.contains(name))
        dev_msg_debug("Adding to list %s at spot %d", name.c_str(), static_cast<int>(type));
    enter_name(m_routing_switch_enums_by_mcf_string, name, static_cast<int>(type),
               "A different switch_enum with key ");
}

DEV_ROUTING_GLOBAL_INFO* DEV_ROUTING_SWITCH_INFO_BODY::get_or_create_routing_global_info() {
    // Repeated calls return the same record, so several global_info blocks in the input add to one
    // record.
    if (!m_global_info)
        m_global_info = std::make_unique<DEV_ROUTING_GLOBAL_INFO>(new DEV_ROUTING_GLOBAL_INFO_BODY);
    return m_global_info.get();
}

std::string DEV_ROUTING_SWITCH_INFO_BODY::declared_name_of(DEV_ROUTING_SWITCH_DESC const* desc) const {
    // A reverse search through the name table, linear in its size; the writer uses it for switches
    // without a known type. With several names for one descriptor, the first in the table's own
    // order is returned.
    for (auto const& [name, named] : m_routing_switches_by_string)
        if (named == desc)
            return name;
    return {};
}

std::string DEV_ROUTING_SWITCH_INFO_BODY::declared_name_of(DEV_PASS_TREE_DESC const* desc) const {
    for (auto const& [name, named] : m_pass_trees_by_string)
        if (named == desc)
            return name;
    return {};
}

// The by-type arrays, the name tables and the string caches point into descriptors that the first
// two lines destroy, so all must be emptied together. Clearing m_initialized lets load_data read
// the file again.
void DEV_ROUTING_SWITCH_INFO_BODY::destroy_data() {
    m_routing_switches.clear();
    m_pass_trees.clear();
    m_routing_switch_enums.clear();
    m_pass_tree_enums.clear();
    m_routing_switch_enums_by_mcf_string.clear();
    m_routing_switches_by_string.clear();
    m_pass_trees_by_string.clear();
    m_routing_switches_by_enum.fill(nullptr);
    m_pass_trees_by_enum.fill(nullptr);
    m_nlspc_strings.fill(nullptr);
    m_string_lists.reset();
    m_global_info.reset();
    m_initialized = false;
}

void DEV_ROUTING_SWITCH_INFO_BODY::read_rsi_file(FIO_PATH const& path) {
    DEV_RSI_PARSER(this).read(path);
}

void DEV_ROUTING_SWITCH_INFO_BODY::write_rsi_file(FIO_PATH const& path, int compression_level) {
    DEV_CHECK_MSG(DEV_RSI_PARSER(this).write(path, compression_level),
                  "Could not write the routing-switch file " + path.fullpath());
}

bool DEV_ROUTING_SWITCH_INFO_BODY::write_rsi_to_pdb(FIO_PATH const& path, int compression_level) const {
    DEV_PDB_WRITE_RULES const rules = {"0 == gen_stricmp(\"ddb\", filename.extension().c_str())",
                                       "Spent %.0f seconds writing RSI info to PDB: %s",
                                       DEV_PDB_LEVEL_RULE::LZMA2};
    return dev_write_pdb_file(this, path, compression_level, rules);
}

DEV_ROUTING_SWITCH_INFO_BODY* DEV_ROUTING_SWITCH_INFO_BODY::load_rsi_from_pdb(FIO_PATH const& path) {
    DEV_PDB_READ_RULES const rules = {"gen_stricmp(\"ddb\", filename.extension().c_str() ) == 0", nullptr,
                                      "Spent %.0f seconds loading RSI info from PDB: %s"};
    // Ownership passes to the caller as a plain pointer; load_data wraps it at once.
    return dev_read_pdb_file<DEV_ROUTING_SWITCH_INFO_BODY>(path, rules, [](auto&) {}).release();
}

DEV_ROUTING_SWITCH_INFO::DEV_ROUTING_SWITCH_INFO(DEV_ROUTING_SWITCH_INFO_BODY* body) : m_body(body) {
    DEV_CHECK(body != NULL);
}

DEV_ROUTING_SWITCH_INFO::~DEV_ROUTING_SWITCH_INFO() {
    DEV_CHECK(this->m_body != NULL);
    delete std::exchange(m_body, nullptr);
}

bool DEV_ROUTING_SWITCH_INFO::load_data(DEV_DEVICE_ENUM device, DEV_BASIC_INFO* basic_info) {
    DEV_CHECK(m_body != NULL);
    // A second call returns before any file is looked up; after destroy_data the flag is off and
    // the file is read again.
    if (is_data_loaded())
        return true;
    FIO_PATH path;
    if (!DEV_PATH::get_existing_device_file_path(device, "rsi", &path, basic_info))
        DEV_FATAL("ROUTING_SWITCH_INFO's RSI file " + path.fullpath() + " not installed");
    dev_msg_debug("Loading RSI file: %s", path.fullpath().c_str());
    if (DEV_PATH::is_pdb_file(path)) {
        // The old body goes only once a new one has been read.
        std::unique_ptr<DEV_ROUTING_SWITCH_INFO_BODY> read(
            DEV_ROUTING_SWITCH_INFO_BODY::load_rsi_from_pdb(path));
        if (!read)
            return false;
        // Pointers taken from the old body, such as one from get_body, are invalid after this
        // line. The text branch keeps the body and fills it.
        delete std::exchange(m_body, read.release());
    } else {
        m_body->read_rsi_file(path);
    }
    // Set last and for both formats: an exception while reading leaves the flag off, and the
    // archive does not carry it.
    m_body->set_initialized();
    return true;
}
