/*
 * Keeps, for each atom port bit, the ids of the device ports it maps to, in one hash table for
 * timing and another for the top level. A port is named by atom id, namespaced symbol and bit
 * offset, built directly, from a netlist terminal or by the register factory. Timing maps also
 * feed per-atom lists of register and unregister ports, chosen by flags that the factory sets.
 * Lookups return references into these tables, and the tables report their hash spread when the
 * database is destroyed.
 */
#include "db/u2b2/framework/u2b2_port_map_db.h"

#include "h/vsym_sys.h"
#include "host/design/cdb_atom_netlist.h"
#include "host/design/dbcm_device.h"
#include "host/design/vsym_hpath.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

VSYM const U2B2_LOGICAL_PORT::ITERM = VSYM::use_namespace("ITERM");
VSYM const U2B2_LOGICAL_PORT::OTERM = VSYM::use_namespace("OTERM");
VSYM const U2B2_LOGICAL_PORT::REGISTER = VSYM::use_namespace("REGISTER");

// Accepts names from the three namespaces alone, so that a symbol of some other kind stops here
// and does not become a key that no lookup would ask for.
U2B2_LOGICAL_PORT::U2B2_LOGICAL_PORT(unsigned int atom_id, VSYM port, unsigned int offset)
    : m_atom_id(atom_id), m_port_id(port), m_port_offset(offset) {
    VSYM const name_space = port.get_namespace();
    if (name_space != REGISTER && name_space != ITERM && name_space != OTERM) {
        std::string const message =
            "Port name " + port.get_full_name() + " is not a REGISTER, ITERM or OTERM";
        U2B2_CDB_FATAL(message);
    }
}

// The symbol is rebuilt from the name of the terminal's usage in the input namespace, so the port
// equals one built by hand from the same atom, name and index. A null terminal fails the check
// before it is read.
U2B2_LOGICAL_PORT::U2B2_LOGICAL_PORT(CDB_ATOM_ITERM const* iterm) {
    U2B2_CDB_CHECK(iterm != NULL);
    m_atom_id = iterm->get_my_node()->get_id();
    m_port_id = VSYM::use(ITERM_SYMBOL::my_namespace(),
                          DBS_TRANSLATOR::get_debug_string_name(iterm->get_any_usage_as()));
    m_port_offset = iterm->get_index();
}

U2B2_LOGICAL_PORT::U2B2_LOGICAL_PORT(CDB_ATOM_OTERM const* oterm) {
    U2B2_CDB_CHECK(oterm != NULL);
    m_atom_id = oterm->get_my_node()->get_id();
    m_port_id = VSYM::use(OTERM_SYMBOL::my_namespace(),
                          DBS_TRANSLATOR::get_debug_string_name(oterm->get_any_usage_as()));
    m_port_offset = oterm->get_index();
}

namespace {

VSYM register_namespace() {
    static VSYM const name_space = VSYM::use_namespace("REGISTER");
    return name_space;
}

U2B2_LOGICAL_PORT register_port(unsigned int atom_id, char const* name, unsigned int offset) {
    return U2B2_LOGICAL_PORT(atom_id, VSYM::use(register_namespace(), name), offset);
}

/// The lines of a table's spread, as the destructor writes them for each map.
template <class TABLE>
void write_hash_statistics(TABLE const& table) {
    unsigned const buckets = table.bucket_count();
    unsigned used_buckets = 0;
    unsigned longest_chain = 0;
    double lookup_cost_sum = 0;
    for (unsigned bucket = 0; bucket < buckets; ++bucket) {
        unsigned const length = table.bucket_size(bucket);
        // Adds 1 for a bucket that holds anything and 0 for an empty one.
        used_buckets += length > 0;
        longest_chain = std::max(longest_chain, length);
        // Finding the entries of a chain of n takes 1 + 2 + ... + n steps. Chains of 3 and 1 give
        // 6 + 1 = 7, and over 4 entries an average cost of 1.75.
        lookup_cost_sum += 0.5 * length * (length + 1.0);
    }
    unsigned const entries = table.size();
    // An empty table would divide by zero, so its cost is given as 0.
    float const lookup_cost = entries ? static_cast<float>(lookup_cost_sum / entries) : 0.0f;
    u2b2_cdb_mem_msg_debug("  Size (node count): %d", static_cast<int>(entries));
    u2b2_cdb_mem_msg_debug("  Bucket count: %d", static_cast<int>(buckets));
    u2b2_cdb_mem_msg_debug("  Load factor: %.3f", buckets ? static_cast<double>(entries) / buckets : 0.0);
    u2b2_cdb_mem_msg_debug("  Resize threshold: %d", static_cast<int>(table.resize_threshold()));
    u2b2_cdb_mem_msg_debug("  Used bucket (entry) count: %d", static_cast<int>(used_buckets));
    // Entries beyond the first of their bucket: chains of 3 and 1 hold 4 entries in 2 buckets,
    // hence 2 collisions.
    u2b2_cdb_mem_msg_debug("  Collision count: %d", static_cast<int>(entries - used_buckets));
    u2b2_cdb_mem_msg_debug("  Max node chain length: %d", static_cast<int>(longest_chain));
    u2b2_cdb_mem_msg_debug("  Average lookup cost: %.4f", static_cast<double>(lookup_cost));
}

} // namespace

U2B2_LOGICAL_PORT U2B2_LOGICAL_PORT_FACTORY::create_register_port(unsigned int atom_id, char const* name,
                                                                  unsigned int offset) {
    U2B2_LOGICAL_PORT port = register_port(atom_id, name, offset);
    // Register and unregister ports share one namespace, so the symbol cannot tell them apart;
    // this flag is what map_timing goes by.
    port.m_is_register = true;
    return port;
}

U2B2_LOGICAL_PORT U2B2_LOGICAL_PORT_FACTORY::create_register_port(unsigned int atom_id,
                                                                  std::string const& name,
                                                                  unsigned int offset) {
    return create_register_port(atom_id, name.c_str(), offset);
}

U2B2_LOGICAL_PORT U2B2_LOGICAL_PORT_FACTORY::create_unregister_port(unsigned int atom_id, char const* name,
                                                                    unsigned int offset) {
    U2B2_LOGICAL_PORT port = register_port(atom_id, name, offset);
    port.m_is_unregister = true;
    return port;
}

U2B2_LOGICAL_PORT U2B2_LOGICAL_PORT_FACTORY::create_unregister_port(unsigned int atom_id,
                                                                    std::string const& name,
                                                                    unsigned int offset) {
    return create_unregister_port(atom_id, name.c_str(), offset);
}

// The figures describe what the tables hold at destruction, so after a reset with no further maps
// they show empty tables.
U2B2_PORT_MAP_DB::~U2B2_PORT_MAP_DB() {
    u2b2_cdb_mem_msg_debug("U2B2_PORT_MAP_DB port map timing hash statistics:");
    write_hash_statistics(m_port_map_timing);
    u2b2_cdb_mem_msg_debug("U2B2_PORT_MAP_DB port map top level hash statistics:");
    write_hash_statistics(m_port_map_top_level);
}

U2B2_PORT_MAP_DB::PORT_MAP& U2B2_PORT_MAP_DB::map_of(U2B2_PORT_MAP_TYPE_ENUM kind) {
    // Casting const away is sound because the object is not const here; the choice of table stays
    // in one place, the const overload.
    return const_cast<PORT_MAP&>(std::as_const(*this).map_of(kind));
}

U2B2_PORT_MAP_DB::PORT_MAP const& U2B2_PORT_MAP_DB::map_of(U2B2_PORT_MAP_TYPE_ENUM kind) const {
    switch (kind) {
    case TIMING: return m_port_map_timing;
    case TOP_LEVEL: return m_port_map_top_level;
    }
    // Reached only with a value outside the enumeration's handled kinds, since both cases return.
    U2B2_CDB_FATAL("unhandled");
}

void U2B2_PORT_MAP_DB::map(U2B2_LOGICAL_PORT const& port, VGL::UID32 id, U2B2_PORT_MAP_TYPE_ENUM kind) {
    switch (kind) {
    case TIMING: map_timing(port, id); return;
    case TOP_LEVEL: map_top_level(port, id); return;
    }
    U2B2_CDB_FATAL("unhandled");
}

void U2B2_PORT_MAP_DB::map_timing(U2B2_LOGICAL_PORT const& port, VGL::UID32 id) {
    // Ids are appended, never replaced: mapping a port to 5 and then to 9 leaves the list 5, 9.
    // The first map of a port creates its list.
    m_port_map_timing[port].push_back(id);
    // The port is appended on each call, so a register port mapped to two ids stands twice in its
    // atom's list.
    if (port.m_is_register)
        m_register_map[port.m_atom_id].push_back(port);
    if (port.m_is_unregister)
        m_unregister_map[port.m_atom_id].push_back(port);
}

// Leaves the register lists alone, whatever the port's flags; those follow timing maps only.
void U2B2_PORT_MAP_DB::map_top_level(U2B2_LOGICAL_PORT const& port, VGL::UID32 id) {
    m_port_map_top_level[port].push_back(id);
}

void U2B2_PORT_MAP_DB::unmap(U2B2_LOGICAL_PORT const& port) {
    m_unport_map.insert(port, true);
    // A port cannot be both mapped and declared unmapped at the top level. A timing map of the
    // same port does not matter here; timing_unmap has its own record and check.
    U2B2_CDB_CHECK_MSG(!m_port_map_top_level.contains(port),
                       "Can't unportmap; there exists a top-level port map");
}

void U2B2_PORT_MAP_DB::timing_unmap(U2B2_LOGICAL_PORT const& port) {
    m_timing_unport_map.insert(port, true);
    U2B2_CDB_CHECK_MSG(!m_port_map_timing.contains(port), "Can't unportmap; there exists a timing port map");
}

U2B2_PORT_MAP_DB::PORT_ID_LIST const& U2B2_PORT_MAP_DB::get(U2B2_LOGICAL_PORT const& port,
                                                            U2B2_PORT_MAP_TYPE_ENUM kind) const {
    // One shared empty list stands for every port without ids, so a reference can be returned and
    // a lookup adds no entry. References to stored lists end with reset.
    static PORT_ID_LIST const no_ids;
    PORT_MAP const& port_map = map_of(kind);
    auto const entry = port_map.find(port);
    return entry == port_map.end() ? no_ids : entry->second;
}

U2B2_PORT_MAP_DB::LOGICAL_PORT_LIST const&
U2B2_PORT_MAP_DB::get_logical_registers_for_atom(unsigned int atom_id) const {
    static LOGICAL_PORT_LIST const no_registers;
    auto const entry = m_register_map.find(atom_id);
    return entry == m_register_map.end() ? no_registers : entry->second;
}

U2B2_PORT_MAP_DB::LOGICAL_PORT_LIST const&
U2B2_PORT_MAP_DB::get_logical_unregisters_for_atom(unsigned int atom_id) const {
    static LOGICAL_PORT_LIST const no_unregisters;
    auto const entry = m_unregister_map.find(atom_id);
    return entry == m_unregister_map.end() ? no_unregisters : entry->second;
}

void U2B2_PORT_MAP_DB::reset() {
    m_port_map_top_level.clear();
    m_port_map_timing.clear();
    // The register lists come from timing maps, so they go with them; kept, they would name ports
    // whose ids are gone.
    m_register_map.clear();
    m_unregister_map.clear();
}

void U2B2_PORT_MAP_DB::debug_dump(char const* file_name, U2B2_PORT_MAP_TYPE_ENUM kind,
                                  DBCM_DEVICE const* device) const {
    // The deleter closes the file on each way out and is not called for a null pointer, so a
    // failed open needs no care of its own.
    std::unique_ptr<FILE, int (*)(FILE*)> const file(std::fopen(file_name, "w"), std::fclose);
    PORT_MAP const& port_map = map_of(kind);
    if (!file)
        return;
    // Holds pointers to the id lists, so that sorting moves no ids; they stay valid because the
    // map does not change during the dump.
    std::vector<std::pair<U2B2_LOGICAL_PORT, PORT_ID_LIST const*>> entries;
    entries.reserve(port_map.size());
    for (auto const& [port, ids] : port_map)
        entries.emplace_back(port, &ids);
    // Hash order depends on the table's layout; sorting makes dumps of equal maps comparable line
    // by line.
    std::ranges::sort(entries, LOGICAL_PORT_COMPARE());
    for (auto const& [port, ids] : entries) {
        for (VGL::UID32 const id : *ids) {
            // Without a device the right side reads "--/--". With one, a port that has no path
            // gets an empty path, and its line shows "/" and the name.
            std::string path = "--";
            std::string name = "--";
            if (device) {
                BCM_HPATH const* const port_path = device->get_port_path(id);
                path = port_path ? port_path->get_path("/", true) : std::string();
                name = device->get_port_name(id).cname();
            }
            // One line for each id, so a port with two ids takes two lines, in mapping order.
            std::fprintf(file.get(), "%u,%s,%u ==> %s/%s\n", port.m_atom_id,
                         port.m_port_id.get_full_name().c_str(), port.m_port_offset, path.c_str(),
                         name.c_str());
        }
    }
}
