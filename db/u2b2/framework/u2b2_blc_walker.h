// The walker over the routing inside one block. A signal enters a block at a top-level port, runs through a
// tree of block-internal routing elements to atom inputs, and the atoms' outputs drive further trees to
// other atoms or to top-level outputs. The walker follows these trees depth first, one top-level port per
// walk, tells a visitor of every edge, and records per configuration which top-level port each reached atom
// port connects to, and which atom ports the walks reached at all.
//
// The trees are the chip's BLC routing-element network: a forest whose nodes carry routing elements of the
// die's routing graph, each tree running from one block port through the block. Within one block every
// routing element is walked once and every atom's outputs are followed once, however many ports lead there.
#pragma once

#include "h/u2b2_netlist_sys.h"
#include "h/u2b2_port_map_db_sys.h"
#include "h/vtl_hash_lite_sys.h"
#include "h/vtl_hash_set_lite_sys.h"
#include "host/core/mem_containers.h"
#include "host/design/vgl_forest.h"
#include "host/names/db_port_type_enums.h"
#include "host/names/dev_element_enum.h"

#include <list>
#include <string>

class CDB_CHIP_DB_ENTRY;
class DBCM_DEVICE;
class DBCM_INTENT_INSTANCE;
class U2B2_CONFIG;
class ZORD_PLACE_INFO;
class ZORD_ROUTE_INFO;

/// The names of the directions of a block port, indexed by kind. Callers name a top-level port's direction
/// with one of them.
inline constexpr char const* BLC_PORT_TYPE_ENUM_TO_STRING[5] = {"BLC_PORT_TYPE_INVALID", "INPUT", "OUTPUT",
                                                                "BIDIR", "RE"};

/// One bit of one port of an atom, input or output.
class U2B2_CDB_API U2B2_ATOM_PORT {
public:
    U2B2_ATOM_PORT(unsigned int atom_id, DB_INPUT_PORT_TYPE type, unsigned short index)
        : m_atom_id(atom_id), m_is_input(true), m_port_type(type), m_index(index) {}
    U2B2_ATOM_PORT(unsigned int atom_id, DB_OUTPUT_PORT_TYPE type, unsigned short index)
        : m_atom_id(atom_id), m_is_input(false), m_port_type(type), m_index(index) {}

    unsigned int get_atom_id() const { return m_atom_id; }
    bool has_input_port() const { return m_is_input; }
    bool has_output_port() const { return !m_is_input; }
    /// Fatal for an output port.
    DB_INPUT_PORT_TYPE get_input_port_type() const;
    /// Not checked: an input port's type read as an output type.
    DB_OUTPUT_PORT_TYPE get_output_port_type() const { return static_cast<DB_OUTPUT_PORT_TYPE>(m_port_type); }
    unsigned short get_index() const { return m_index; }
    /// The port type's own name, as DB_INPUT_PORT_TYPE_STRING or DB_OUTPUT_PORT_TYPE_STRING gives it.
    std::string get_portname() const;
    /// The same bit as a logical port, named in "ITERM" or "OTERM".
    operator U2B2_LOGICAL_PORT() const;
    /// Writes the port as one debug line.
    void print() const;

private:
    friend struct U2B2_ATOM_PORT_OPS;
    unsigned int m_atom_id;
    bool m_is_input;
    int m_port_type;
    unsigned short m_index;
};

/// The key policy of the tables of atom ports.
struct U2B2_CDB_API U2B2_ATOM_PORT_OPS {
    /// The sum of the minimal-standard generator's step over the four fields.
    static unsigned hash(U2B2_ATOM_PORT const& port);
    static bool equal(U2B2_ATOM_PORT const& a, U2B2_ATOM_PORT const& b) {
        return a.m_atom_id == b.m_atom_id && a.m_is_input == b.m_is_input && a.m_port_type == b.m_port_type &&
               a.m_index == b.m_index;
    }
    /// By atom, inputs before outputs, then type and index.
    static bool less(U2B2_ATOM_PORT const& a, U2B2_ATOM_PORT const& b);
};

/// What a creator is told during a walk. Paths are block paths ("/" for the top-level block, else "/a/b/");
/// names and indices are block port names split at their bracket.
class U2B2_BLC_VISITOR {
public:
    virtual void visit_edge(U2B2_CONFIG* config, std::string const& from_path, std::string const& from_name,
                            unsigned int from_index, std::string const& to_path, std::string const& to_name,
                            unsigned int to_index) = 0;
    virtual void visit_edge_into_atom(U2B2_CONFIG* config, std::string const& from_path,
                                      std::string const& from_name, unsigned int from_index,
                                      DB_INPUT_PORT_TYPE type, unsigned short index,
                                      U2B2_NETLIST::U2B2_AUTO_PTR<U2B2_NETLIST::NODE> const* atom) = 0;
    virtual void visit_edge_from_atom(U2B2_CONFIG* config,
                                      U2B2_NETLIST::U2B2_AUTO_PTR<U2B2_NETLIST::NODE> const& atom,
                                      DB_OUTPUT_PORT_TYPE type, unsigned short index,
                                      std::string const& to_path, std::string const& to_name,
                                      unsigned int to_index) = 0;

protected:
    ~U2B2_BLC_VISITOR() = default;
};

/// The walker keeps one of each per block configuration, made on first use.
struct U2B2_ATOM_PORT_MAP final : VTL_HASH_LITE<U2B2_ATOM_PORT, std::string, U2B2_ATOM_PORT_OPS>,
                                  MEM_TRACKED<U2B2_ATOM_PORT_MAP> {};
struct U2B2_ATOM_PORT_SET final : VTL_HASH_SET_LITE<U2B2_ATOM_PORT, U2B2_ATOM_PORT_OPS>,
                                  MEM_TRACKED<U2B2_ATOM_PORT_SET> {};

class U2B2_CDB_API U2B2_BLC_WALKER_IMPL : public MEM_TRACKED<U2B2_BLC_WALKER_IMPL> {
public:
    using ATOM_HANDLE = U2B2_NETLIST::U2B2_AUTO_PTR<U2B2_NETLIST::NODE>;

    /// Needs a current device whose die has place and route information.
    U2B2_BLC_WALKER_IMPL();
    virtual ~U2B2_BLC_WALKER_IMPL();
    U2B2_BLC_WALKER_IMPL(U2B2_BLC_WALKER_IMPL const&) = delete;
    U2B2_BLC_WALKER_IMPL& operator=(U2B2_BLC_WALKER_IMPL const&) = delete;

    void reset();
    void prepare_to_walk_block(U2B2_CONFIG* config, CDB_CHIP_DB_ENTRY* chip, DBCM_DEVICE const* device);
    void walk_intrablock_routing_from_toplevel_port(U2B2_CONFIG* config, CDB_CHIP_DB_ENTRY* chip,
                                                    DBCM_DEVICE const* device, std::string const& direction,
                                                    std::string const& port_name, U2B2_BLC_VISITOR* visitor);
    void walk_intrablock_routing(U2B2_CONFIG* config, CDB_CHIP_DB_ENTRY* chip, VGL::UID32 root,
                                 U2B2_BLC_VISITOR* visitor);
    U2B2_ATOM_PORT_MAP* get_top_level_port_map(std::string const& config_name);
    U2B2_ATOM_PORT_SET get_unmapped_logical_ports(std::string const& config_name);
    static bool parse_indexed_name(std::string const& name, std::string* base, int* index);
    static bool contained_in(std::string const& path, std::string const& name, unsigned int* index,
                             std::string* prefix);
    int get_path_component_index(std::string const& name) const;
    std::string get_path_entry_point() const;

    // The steps of a walk.
    unsigned int get_re_gid_for_cdb_re_network_node(VGL::FOREST<VGL::UID32, VGL::UID32> const* network,
                                                    VGL::UID32 node) const;
    bool get_blc_identifier_for_re_gid(unsigned int gid, DEV_ELEMENT_ENUM* block_type, std::string* direction,
                                       std::string* port_name) const;
    std::string get_blc_path_containing_re_gid(unsigned int gid) const;
    void init_re_gid_to_cdb_re_network_lookup(CDB_CHIP_DB_ENTRY* chip, ZORD_ROUTE_INFO* route_info);
    VGL::UID32 get_routing_tree_for_top_level_port(CDB_CHIP_DB_ENTRY* chip, DBCM_DEVICE const* device,
                                                   DBCM_INTENT_INSTANCE const* instance,
                                                   std::string const& direction,
                                                   std::string const& port_name);
    void init_place_block_to_atom_lookup(U2B2_CONFIG* config);
    bool get_gid_atom_iport(U2B2_CONFIG* config, unsigned int gid, ATOM_HANDLE& atom,
                            DB_INPUT_PORT_TYPE& type, unsigned short& index);
    bool get_atom_oport_gid(U2B2_CONFIG* config, ATOM_HANDLE const& atom, DB_OUTPUT_PORT_TYPE type,
                            unsigned short index, unsigned int& gid);
    void walk_intrablock_routing_helper(U2B2_CONFIG* config, CDB_CHIP_DB_ENTRY* chip, VGL::UID32 node,
                                        U2B2_BLC_VISITOR* visitor, int depth, std::string* start_port_name,
                                        U2B2_ATOM_PORT const* from_atom_port);
    void visit_edge_into_atom(U2B2_CONFIG* config, unsigned int from_gid, DB_INPUT_PORT_TYPE type,
                              unsigned short index, ATOM_HANDLE const& atom, U2B2_BLC_VISITOR* visitor);
    void visit_edge_from_atom(U2B2_CONFIG* config, ATOM_HANDLE const& atom, DB_OUTPUT_PORT_TYPE type,
                              unsigned short index, unsigned int to_gid, U2B2_BLC_VISITOR* visitor);
    void record_top_level_port_mapping(U2B2_CONFIG* config, U2B2_ATOM_PORT const& port,
                                       std::string const& port_name);
    void record_visited_logical_port(U2B2_CONFIG* config, U2B2_ATOM_PORT const& port);
    void mark_all_atom_iterms_as_visited(U2B2_CONFIG* config, ATOM_HANDLE const& atom);
    void clear_top_level_port_maps();
    void clear_unmapped_logical_port_sets();

    MEM_UNORDERED_MAP<VGL::UID32, VGL::UID32> m_re_gid_to_cdb_re_network_node;
    bool m_re_gid_lookup_initialized = false;
    VTL_HASH_LITE<unsigned int, unsigned int> m_place_block_to_atom;
    bool m_place_block_lookup_initialized = false;
    VTL_HASH_LITE<std::string, U2B2_ATOM_PORT_MAP*, VTL_STL_STRING_OPS> m_top_level_port_maps;
    VTL_HASH_LITE<std::string, U2B2_ATOM_PORT_SET*, VTL_STL_STRING_OPS> m_unmapped_logical_port_sets;
    DBS_TRANSLATOR m_port_names;
    std::list<std::string, MEM_STL_ALLOCATOR<std::string>> m_current_path;
    VTL_HASH_SET_LITE<unsigned int> m_visited_re_gids;
    VTL_HASH_SET_LITE<unsigned int> m_visited_atoms;
    ZORD_PLACE_INFO* m_place_info = nullptr;
    ZORD_ROUTE_INFO* m_route_info = nullptr;
};

/// The walker that creators and the post-fit commands hold; it forwards to its implementation.
///
/// Construct or reset it while the device whose die is walked is current. Per block configuration:
/// `prepare_to_walk_block`, one walk per top-level port, then read the results under the configuration's
/// name (the text of its instance path's own name). Between resets a walker serves one chip.
class U2B2_CDB_API U2B2_BLC_WALKER : public MEM_TRACKED<U2B2_BLC_WALKER> {
public:
    U2B2_BLC_WALKER();
    virtual ~U2B2_BLC_WALKER();
    U2B2_BLC_WALKER(U2B2_BLC_WALKER const&) = delete;
    U2B2_BLC_WALKER& operator=(U2B2_BLC_WALKER const&) = delete;

    /// Forgets everything recorded and reads the current device's die again.
    void reset() { m_impl->reset(); }
    /// Starts a block: forgets which elements and atoms were walked. The results stay.
    void prepare_to_walk_block(U2B2_CONFIG* config, CDB_CHIP_DB_ENTRY* chip, DBCM_DEVICE const* device) {
        m_impl->prepare_to_walk_block(config, chip, device);
    }
    /// Walks the tree of one top-level port of the configuration's block; nothing when the port has none.
    /// `direction` is one of BLC_PORT_TYPE_ENUM_TO_STRING.
    void walk_intrablock_routing_from_toplevel_port(U2B2_CONFIG* config, CDB_CHIP_DB_ENTRY* chip,
                                                    DBCM_DEVICE const* device, std::string const& direction,
                                                    std::string const& port_name, U2B2_BLC_VISITOR* visitor) {
        m_impl->walk_intrablock_routing_from_toplevel_port(config, chip, device, direction, port_name,
                                                           visitor);
    }
    /// Walks from one node of the network. Atom outputs are followed only once a walk from a top-level port
    /// has built the chip's lookup.
    void walk_intrablock_routing(U2B2_CONFIG* config, CDB_CHIP_DB_ENTRY* chip, VGL::UID32 root,
                                 U2B2_BLC_VISITOR* visitor) {
        m_impl->walk_intrablock_routing(config, chip, root, visitor);
    }
    /// The atom ports of the configuration and the top-level port each connects to; the first name recorded
    /// stays. Never null; the walker keeps it until the next reset.
    U2B2_ATOM_PORT_MAP* get_top_level_port_map(std::string const& config_name) {
        return m_impl->get_top_level_port_map(config_name);
    }
    /// The atom ports that the configuration's walks reached and that connect to no top-level port.
    U2B2_ATOM_PORT_SET get_unmapped_logical_ports(std::string const& config_name) {
        return m_impl->get_unmapped_logical_ports(config_name);
    }
    /// "base[index]": true with both parts. A name without "[" is its own base with index 0, and false. A
    /// bracket that is not closed, empty or not a number is fatal. Either output may be null.
    static bool parse_indexed_name(std::string const& name, std::string* base, int* index) {
        return U2B2_BLC_WALKER_IMPL::parse_indexed_name(name, base, index);
    }
    /// Whether a component of `path` holds `name` at its end, or before a final "_" and digits, which give
    /// the index. `prefix` is the path before that component. Either output may be null.
    static bool contained_in(std::string const& path, std::string const& name, unsigned int* index,
                             std::string* prefix) {
        return U2B2_BLC_WALKER_IMPL::contained_in(path, name, index, prefix);
    }
    /// The index of the first port name on the current walk's path whose base is `name`; -1 when none is.
    int get_path_component_index(std::string const& name) const {
        return m_impl->get_path_component_index(name);
    }
    /// The root port name of the current walk. Fatal when the path is empty.
    std::string get_path_entry_point() const { return m_impl->get_path_entry_point(); }

private:
    U2B2_BLC_WALKER_IMPL* m_impl;
};
