// The directives that steer how atoms are packed into blocks and wired inside them: clusters of atoms that
// must share one block at fixed sub-location offsets, metadata on atoms and on blocks, and, per atom port
// bit, the hardware names that the port is directed to. The store holds data only; it decides nothing.
//
// One store for the process. It only grows between its creation and its destruction, except that the
// clusters can be emptied. Atom nodes are borrowed from the chip's atom netlist and never freed here.
#pragma once

#include "db/u2b2/framework/u2b2_cdb_module.h"
#include "h/u2b2_port_map_db_sys.h"
#include "h/vtl_hash_lite_sys.h"
#include "host/core/mem_containers.h"
#include "host/core/mem_manager.h"
#include "host/design/vsym.h"

#include <cstdint>
#include <memory>
#include <utility>

class CDB_ATOM_ITERM;
class CDB_ATOM_NODE;
class CDB_ATOM_OTERM;

/// A key of two 32-bit values: it hashes to their wrapping sum, and is equal when both values are.
struct PAIR_OF_NUMERIC_THINGS {
    std::uint32_t m_first = 0;
    std::uint32_t m_second = 0;
    bool operator==(PAIR_OF_NUMERIC_THINGS const&) const = default;
};

template <>
struct VTL_OPS<PAIR_OF_NUMERIC_THINGS> {
    static unsigned hash(PAIR_OF_NUMERIC_THINGS const& key) { return key.m_first + key.m_second; }
    static bool equal(PAIR_OF_NUMERIC_THINGS const& left, PAIR_OF_NUMERIC_THINGS const& right) {
        return left == right;
    }
};

/// The atoms of one block in the order of their chain, each with its sub-location offset in the block.
using A2C_CLUSTER = MEM_VECTOR<std::pair<CDB_ATOM_NODE*, unsigned>>;

/// The hardware names that directives give one atom port bit, in the order of setting.
using A2C_DIRECTIVES = MEM_VECTOR<VSYM>;

class A2C_INTERFACE_IMPL : public MEM_TRACKED<A2C_INTERFACE_IMPL> {
public:
    using METADATA_MAP = VTL_HASH_LITE<PAIR_OF_NUMERIC_THINGS, VSYM>;
    using DIRECTIVE_MAP = VTL_HASH_LITE<U2B2_LOGICAL_PORT, A2C_DIRECTIVES, U2B2_LOGICAL_PORT_OPS>;

    A2C_INTERFACE_IMPL();

    METADATA_MAP m_atom_metadata;
    METADATA_MAP m_block_metadata;
    DIRECTIVE_MAP m_atom_port_directives;
    MEM_VECTOR<A2C_CLUSTER> m_atom_z_location_clusters;
};

class U2B2_CDB_API A2C_INTERFACE : public MEM_TRACKED<A2C_INTERFACE> {
public:
    /// The new store. Fatal ("s_instance == NULL") when there is one already.
    static A2C_INTERFACE* create_instance();
    /// Null when there is none.
    static A2C_INTERFACE* get_instance() { return s_instance; }
    static A2C_INTERFACE* get_or_create_instance() { return s_instance ? s_instance : create_instance(); }
    /// Deletes the store, which frees no atom. Fatal ("s_instance != NULL") when there is none.
    static void destroy_instance();

    A2C_INTERFACE();
    ~A2C_INTERFACE();
    A2C_INTERFACE(A2C_INTERFACE const&) = delete;
    A2C_INTERFACE& operator=(A2C_INTERFACE const&) = delete;

    /// Appends a copy of the cluster. An empty cluster is fatal ("!cluster.empty()"): the location step reads
    /// the first atom of each.
    void add_cluster_of_atoms(A2C_CLUSTER const& cluster);
    unsigned get_num_clusters() const;
    /// The cluster at that index, in the order of adding. An index not below the count is fatal.
    A2C_CLUSTER const& get_cluster_of_atoms(unsigned cluster) const;
    void clear_atom_clusters();

    /// Adds the entry. The first value set for an (atom, key) pair stays; later ones are ignored.
    void set_atom_metadata(unsigned atom_id, VSYM key, VSYM value);
    /// The null symbol when the pair was never set.
    VSYM get_atom_metadata(unsigned atom_id, VSYM key) const;
    /// The same for (block, key) pairs.
    void set_block_metadata(VSYM block, VSYM key, VSYM value);
    VSYM get_block_metadata(VSYM block, VSYM key) const;

    /// Appends the hardware name to the directives of the term's port bit; repeats are kept, in order.
    void set_atom_mapping(CDB_ATOM_OTERM* term, VSYM name);
    void set_atom_mapping(CDB_ATOM_ITERM* term, VSYM name);
    /// The port's directives, or one shared empty list when it has none. Allocates nothing.
    A2C_DIRECTIVES const& get_atom_mapping(U2B2_LOGICAL_PORT const& port) const;
    A2C_DIRECTIVES const& get_atom_mapping(CDB_ATOM_OTERM* term) const;
    A2C_DIRECTIVES const& get_atom_mapping(CDB_ATOM_ITERM* term) const;

private:
    static A2C_INTERFACE* s_instance;
    std::unique_ptr<A2C_INTERFACE_IMPL> m_impl;
};
