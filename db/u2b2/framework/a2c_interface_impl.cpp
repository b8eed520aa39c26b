/*
 * Keeps what is known of atoms, blocks and ports in one process-wide store, made and destroyed
 * explicitly. Callers add atom clusters, symbol metadata and port directives through the
 * interface, which holds them in its implementation object and answers later queries from there. A
 * lookup of metadata or directives that finds nothing gives a null symbol or an empty list, while
 * a cluster index out of range is a failed check.
 */
#include "db/u2b2/framework/a2c_interface_impl.h"

#include "host/design/cdb_atom_netlist.h"

namespace {

/// The size that every table of the store starts for.
constexpr unsigned TABLE_SIZE_HINT = 48;

/// The answer for every port without directives; it lives to library unload.
A2C_DIRECTIVES const& empty_directives() {
    static A2C_DIRECTIVES const empty;
    return empty;
}

} // namespace

A2C_INTERFACE* A2C_INTERFACE::s_instance = nullptr;

A2C_INTERFACE_IMPL::A2C_INTERFACE_IMPL() {
    // The hint is a starting capacity, not a limit.
    m_atom_metadata.reserve(TABLE_SIZE_HINT);
    m_block_metadata.reserve(TABLE_SIZE_HINT);
    m_atom_port_directives.reserve(TABLE_SIZE_HINT);
}

A2C_INTERFACE* A2C_INTERFACE::create_instance() {
    U2B2_CDB_CHECK_MSG(s_instance == nullptr, "s_instance == NULL");
    s_instance = new A2C_INTERFACE;
    return s_instance;
}

void A2C_INTERFACE::destroy_instance() {
    U2B2_CDB_CHECK_MSG(s_instance != nullptr, "s_instance != NULL");
    // The pointer is cleared before the destructor runs, so it never refers to a half-destroyed
    // object, and a new instance may be created afterwards.
    delete std::exchange(s_instance, nullptr);
}

A2C_INTERFACE::A2C_INTERFACE() : m_impl(new A2C_INTERFACE_IMPL) {}

A2C_INTERFACE::~A2C_INTERFACE() = default;

void A2C_INTERFACE::add_cluster_of_atoms(A2C_CLUSTER const& cluster) {
    // The location step places a cluster by its first atom; an empty one would be read past its end.
    U2B2_CDB_CHECK(!cluster.empty());
    // Clusters are numbered in the order they are added, from 0.
    m_impl->m_atom_z_location_clusters.push_back(cluster);
}

unsigned A2C_INTERFACE::get_num_clusters() const {
    return static_cast<unsigned>(m_impl->m_atom_z_location_clusters.size());
}

A2C_CLUSTER const& A2C_INTERFACE::get_cluster_of_atoms(unsigned cluster) const {
    U2B2_CDB_CHECK_MSG(cluster < m_impl->m_atom_z_location_clusters.size(),
                       "cluster < m_atom_z_location_clusters.size()");
    // The reference points into the vector, so adding or clearing clusters can invalidate it.
    return m_impl->m_atom_z_location_clusters[cluster];
}

void A2C_INTERFACE::clear_atom_clusters() {
    // Swapping with an empty temporary also releases the storage, which clear() would keep.
    // Numbering starts again at 0.
    MEM_VECTOR<A2C_CLUSTER>().swap(m_impl->m_atom_z_location_clusters);
}

void A2C_INTERFACE::set_atom_metadata(unsigned atom_id, VSYM key, VSYM value) {
    m_impl->m_atom_metadata.insert({atom_id, key.get_handle()}, value);
}

VSYM A2C_INTERFACE::get_atom_metadata(unsigned atom_id, VSYM key) const {
    auto const entry = m_impl->m_atom_metadata.find({atom_id, key.get_handle()});
    // A missing entry and a stored null symbol look the same to the caller.
    return entry == m_impl->m_atom_metadata.end() ? VSYM::NULL_VALUE() : entry->second;
}

void A2C_INTERFACE::set_block_metadata(VSYM block, VSYM key, VSYM value) {
    m_impl->m_block_metadata.insert({block.get_handle(), key.get_handle()}, value);
}

VSYM A2C_INTERFACE::get_block_metadata(VSYM block, VSYM key) const {
    auto const entry = m_impl->m_block_metadata.find({block.get_handle(), key.get_handle()});
    return entry == m_impl->m_block_metadata.end() ? VSYM::NULL_VALUE() : entry->second;
}

void A2C_INTERFACE::set_atom_mapping(CDB_ATOM_OTERM* term, VSYM name) {
    // The first name for a port creates its list; later ones are appended in call order, with no
    // test for duplicates.
    m_impl->m_atom_port_directives[U2B2_LOGICAL_PORT(term)].push_back(name);
}

void A2C_INTERFACE::set_atom_mapping(CDB_ATOM_ITERM* term, VSYM name) {
    m_impl->m_atom_port_directives[U2B2_LOGICAL_PORT(term)].push_back(name);
}

A2C_DIRECTIVES const& A2C_INTERFACE::get_atom_mapping(U2B2_LOGICAL_PORT const& port) const {
    auto const entry = m_impl->m_atom_port_directives.find(port);
    // A query adds no entry. For an unknown port the reference is to the shared empty list, so it
    // will not show names set later; ask again after setting one.
    return entry == m_impl->m_atom_port_directives.end() ? empty_directives() : entry->second;
}

A2C_DIRECTIVES const& A2C_INTERFACE::get_atom_mapping(CDB_ATOM_OTERM* term) const {
    return get_atom_mapping(U2B2_LOGICAL_PORT(term));
}

A2C_DIRECTIVES const& A2C_INTERFACE::get_atom_mapping(CDB_ATOM_ITERM* term) const {
    return get_atom_mapping(U2B2_LOGICAL_PORT(term));
}
