// The placement side of a die: its block types, its place blocks with their hierarchy, and the grid on
// which they stand.
//
// ZORD_PLACE_INFO is the handle that the die gives out; its body holds the grid and answers for it.
//
// Place blocks and routing elements share one space of global ids (see zord_die_info.h). A top-level block
// stands at an x and y; its children, and theirs, refine that by a sub-location. Children keep the order in
// which the die lists them. A query by id is an index into an array; a query by place hashes once.
#pragma once

#include "h/vtl_hash_lite_sys.h"
#include "host/design/hm_module.h"
#include "host/die/zord_block_interface_info.h"
#include "host/names/db_port_type_enums.h"
#include "host/names/dev_element_enum.h"

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class ZORD_DIE_BUILDER;
class ZORD_DIE_INFO_BODY;
class ZORD_PLACE_INFO;
class ZORD_PLACE_INFO_BODY;

/// The id that no block or routing element has.
inline constexpr unsigned ZORD_ILLEGAL_GID = 0xFFFFFFFF;
/// Every global id carries mask bits over its index: place blocks lie from ZORD_PLACE_GID_MASK on, routing
/// elements from ZORD_ROUTE_GID_MASK on, each kind dense in the order in which the die lists it. The two
/// masks share no bit, so clearing the routing mask of any other id leaves no element's index.
inline constexpr unsigned ZORD_PLACE_GID_MASK = 0x20000000;
inline constexpr unsigned ZORD_ROUTE_GID_MASK = 0x50000000;
inline constexpr unsigned ZORD_GID_INDEX_LIMIT = 0x10000000;

/// One port of a block type, as its routing elements name it: "dataa[0]" is port "dataa", bit 0.
struct ZORD_BLK_PORT {
    std::string m_name;
    /// 'I', 'O' or 'R' (bidirectional).
    char m_direction = 'I';
    /// The netlist port type that the port serves; 0 when none.
    int m_port_type = 0;
    unsigned m_width = 1;
};

/// One subblock of a composite block's physical implementation: its element, its own implementation, and
/// where it sits inside the block.
class HM_API ZORD_BLK_SUBBLOCK_INFO {
public:
    ZORD_BLK_SUBBLOCK_INFO(DEV_ELEMENT_ENUM element, int phys_impl, int x_offset, int y_offset,
                           int sub_location)
        : m_element(element), m_phys_impl(phys_impl), m_x_offset(x_offset), m_y_offset(y_offset),
          m_sub_location(sub_location) {}
    DEV_ELEMENT_ENUM get_element_enum() const { return m_element; }
    int get_phys_impl_enum() const { return m_phys_impl; }
    int get_x_offset() const { return m_x_offset; }
    int get_y_offset() const { return m_y_offset; }
    int get_sub_location() const { return m_sub_location; }

private:
    DEV_ELEMENT_ENUM m_element;
    int m_phys_impl;
    int m_x_offset;
    int m_y_offset;
    int m_sub_location;
};

/// One port of a physical implementation in the placement model: its kind, and the routing-element type
/// that it names.
class HM_API ZORD_BLK_PORT_INFO {
public:
    /// A port of this kind names a routing element that the block's local input muxes drive without a
    /// routing switch.
    static constexpr int TYPE_IMPLICITLY_DRIVEN = 2;

    ZORD_BLK_PORT_INFO(int type, DEV_ELEMENT_ENUM element) : m_type(type), m_element(element) {}
    int get_type() const { return m_type; }
    /// DEV_ELEMENT_INVALID for a port that names none.
    DEV_ELEMENT_ENUM get_element_enum() const { return m_element; }

private:
    int m_type;
    DEV_ELEMENT_ENUM m_element;
};

/// One physical implementation of a block type: the subblocks that build a composite block of it, its
/// ports in the placement model, and how far long lines running across blocks of it extend, in grid cells,
/// horizontally and vertically.
class HM_API ZORD_BLK_PHYSICAL_IMPLEMENTATION {
public:
    /// The implementation's DEV_PHYS_IMPL_ENUM; the record's first field.
    int m_phys_impl = 0;
    int get_phys_impl_enum() const { return m_phys_impl; }
    /// In the die's order.
    std::vector<ZORD_BLK_SUBBLOCK_INFO> const& get_subblocks() const { return m_subblocks; }
    /// In the die's order.
    std::vector<ZORD_BLK_PORT_INFO> const& get_ports() const { return m_ports; }
    /// How far long lines running across blocks of this implementation extend past them, in grid cells.
    short get_horizontal_extension() const { return m_horizontal_extension; }
    short get_vertical_extension() const { return m_vertical_extension; }

private:
    friend class ZORD_DIE_BUILDER;
    ZORD_BLK_PHYSICAL_IMPLEMENTATION() = default;
    std::vector<ZORD_BLK_SUBBLOCK_INFO> m_subblocks;
    std::vector<ZORD_BLK_PORT_INFO> m_ports;
    short m_horizontal_extension = 0;
    short m_vertical_extension = 0;
};

class HM_API ZORD_BLK_TYPE_INFO {
public:
    DEV_ELEMENT_ENUM get_element_enum() const { return m_element; }
    /// Whether atoms of more than one kind may be placed on blocks of this type.
    bool is_multi_purpose() const { return m_is_multi_purpose; }
    /// Whether blocks of the type are built of subblocks; such a type lists its implementations.
    bool is_composite() const { return m_is_composite; }
    /// The physical implementations, each with its subblocks and long-line extensions: every one that a
    /// block of the type has, and those that the die describes besides. The list may hold a null entry,
    /// which names no implementation. The type keeps them.
    std::vector<ZORD_BLK_PHYSICAL_IMPLEMENTATION*> const& get_physical_implementation_list() const {
        return m_implementation_list;
    }

private:
    friend class ZORD_DIE_BUILDER;
    friend class ZORD_ROUTE_INFO_BODY;
    /// The ports that the type's routing elements name; the die's own, for building and for naming them.
    std::vector<ZORD_BLK_PORT> const& get_ports() const { return m_ports; }
    /// The port of that name and direction; null when the type has none.
    ZORD_BLK_PORT const* find_port(std::string_view name, char direction) const;

    DEV_ELEMENT_ENUM m_element = DEV_ELEMENT_INVALID;
    bool m_is_multi_purpose = false;
    bool m_is_composite = false;
    /// What the list points to, in its order, its null entries aside; each record stays where it is while
    /// the die grows.
    std::vector<std::unique_ptr<ZORD_BLK_PHYSICAL_IMPLEMENTATION>> m_implementations;
    std::vector<ZORD_BLK_PHYSICAL_IMPLEMENTATION*> m_implementation_list;
    std::vector<ZORD_BLK_PORT> m_ports;
};

/// The name of a block within its parent.
struct ZORD_SUBBLOCK_INFO {
    std::string m_name;
    char const* get_name() const { return m_name.c_str(); }
};

/// The names that the die gives its blocks, each text kept once however many blocks bear it: every tile of
/// a type names its blocks alike. An entry keeps its place for the pool's life.
class HM_API ZORD_BLOCK_NAME_POOL {
public:
    /// The id that no name has.
    static constexpr unsigned NONE = 0xFFFFFFFF;

    /// The id of the text, which is added the first time.
    unsigned intern(std::string text);
    ZORD_SUBBLOCK_INFO const& get(unsigned id) const { return m_names[id]; }

private:
    std::deque<ZORD_SUBBLOCK_INFO, MEM_STL_ALLOCATOR<ZORD_SUBBLOCK_INFO>> m_names;
    /// Views of the texts in `m_names`, which a deque never moves.
    MEM_UNORDERED_MAP<std::string_view, unsigned> m_ids;
};

class HM_API ZORD_PLACE_BLOCK {
public:
    DEV_ELEMENT_ENUM get_element_enum() const { return m_element; }
    int get_x() const { return m_x; }
    int get_y() const { return m_y; }
    /// -1 where the die has no third dimension.
    int get_z() const { return m_z; }
    int get_sub_location() const { return m_sub_location; }
    /// The block's physical implementation, one of its type's list; never null.
    ZORD_BLK_PHYSICAL_IMPLEMENTATION const* get_physical_implementation() const {
        return m_physical_implementation;
    }
    /// Whether the block's type is built of subblocks.
    bool is_composite() const { return m_is_composite; }
    /// Whether the block sits inside another block.
    bool is_contained() const { return m_parent != ZORD_ILLEGAL_GID; }

private:
    friend class ZORD_DIE_BUILDER;
    friend class ZORD_DIE_INFO_BODY;
    friend class ZORD_PLACE_INFO_BODY;
    friend class ZORD_PLACE_BLOCK_HIERARCHY_INFO;
    friend class ZORD_PLACE_SUBBLOCK_ITERATOR;
    unsigned m_gid = ZORD_ILLEGAL_GID;
    unsigned m_parent = ZORD_ILLEGAL_GID;
    unsigned m_first_child = ZORD_ILLEGAL_GID;
    unsigned m_next_sibling = ZORD_ILLEGAL_GID;
    unsigned m_last_child = ZORD_ILLEGAL_GID;
    DEV_ELEMENT_ENUM m_element = DEV_ELEMENT_INVALID;
    int m_x = -1;
    int m_y = -1;
    int m_z = -1;
    int m_sub_location = -1;
    ZORD_BLK_PHYSICAL_IMPLEMENTATION const* m_physical_implementation = nullptr;
    /// In the die's name pool.
    unsigned m_subblock_name = ZORD_BLOCK_NAME_POOL::NONE;
    bool m_is_composite = false;
};

class HM_API ZORD_PLACE_BLOCK_HIERARCHY_INFO {
public:
    /// All bits set for a top-level block and for an id that is no place block.
    unsigned get_parent(unsigned gid) const;
    /// The outermost ancestor; the block itself when it is top level.
    unsigned get_top_level_parent(unsigned gid) const;
    unsigned get_first_child(unsigned gid) const;
    unsigned get_next_sibling(unsigned gid) const;

private:
    friend class ZORD_PLACE_INFO_BODY;
    explicit ZORD_PLACE_BLOCK_HIERARCHY_INFO(ZORD_PLACE_INFO_BODY const* place) : m_place(place) {}
    ZORD_PLACE_INFO_BODY const* m_place;
};

class HM_API ZORD_PLACE_INFO_BODY : public MEM_TRACKED<ZORD_PLACE_INFO_BODY> {
public:
    ZORD_PLACE_INFO_BODY(ZORD_PLACE_INFO_BODY const&) = delete;
    ZORD_PLACE_INFO_BODY& operator=(ZORD_PLACE_INFO_BODY const&) = delete;

    int get_nx() const { return m_nx; }
    /// The block interfaces of the grid's cells.
    ZORD_BLK_INTERFACES_INFO const* get_blk_interfaces_info() const { return &m_blk_interfaces; }
    int get_ny() const { return m_ny; }

    /// With element type 0: the place block at (x, y) and sub-location `z`, the innermost where several nest
    /// there. Otherwise the block of that type at (x, y) whose z is `z`: on a die without a third dimension
    /// every block's z is -1, so -1 names the first block of the type there, and a value from 0 names the
    /// block of that sub-location. The first in the order of get_blocks_at_coordinate; ZORD_ILLEGAL_GID when
    /// the die has none.
    unsigned get_global_id(int element, int x, int y, int z) const;
    /// The index-th place block of that type; ZORD_ILLEGAL_GID when the die has none.
    unsigned get_global_id(int element, int index) const;
    /// Null for an id that is no place block.
    ZORD_PLACE_BLOCK const* get_place_block(unsigned gid) const {
        unsigned const index = gid - ZORD_PLACE_GID_MASK;
        return index < m_blocks.size() ? &m_blocks[index] : nullptr;
    }

    /// The die's block types in a fixed order.
    std::vector<ZORD_BLK_TYPE_INFO const*> const& get_blk_type_info_list() const { return m_type_list; }

    /// The enumeration of the die's third placement dimension; 0 for a die without one.
    int get_third_dimension_enum() const { return m_third_dimension; }

private:
    friend class ZORD_DIE_BUILDER;
    friend class ZORD_DIE_INFO_BODY;
    friend class ZORD_PLACE_BLOCK_HIERARCHY_INFO;
    friend class ZORD_PLACE_INFO;
    friend class ZORD_ROUTE_INFO_BODY;

    // The placement grid's answers that the die gives out through its handle alone.
    /// The data are in memory; loading always succeeds.
    bool load_data() const { return true; }

    /// The place block at (x, y) and sub-location `z`, the innermost where several nest there;
    /// ZORD_ILLEGAL_GID when none. The same as get_global_id(0, x, y, z).
    unsigned get_global_id(int x, int y, int z) const { return get_global_id(0, x, y, z); }
    ZORD_SUBBLOCK_INFO const* get_subblock_info(unsigned gid) const;
    ZORD_PLACE_BLOCK_HIERARCHY_INFO const* get_hierarchy_info() const { return &m_hierarchy; }

    /// Replaces `gids` with the top-level blocks at (x, y), in the die's order; empty off the grid.
    void get_top_level_blocks_at_coordinate(int x, int y, std::vector<unsigned>& gids) const;
    /// How many place blocks of that type the die has.
    unsigned get_num_element(DEV_ELEMENT_ENUM element) const;
    /// Replaces `gids` with every block at (x, y): each top-level block in the die's order, followed by
    /// its nested blocks in depth-first order.
    void get_blocks_at_coordinate(int x, int y, std::vector<unsigned>& gids) const;
    /// The blocks anchored elsewhere that also cover (x, y), in the die's order.
    std::vector<unsigned> const& get_block_overlaps(int x, int y) const;

    /// Null for a type that the die lacks.
    ZORD_BLK_TYPE_INFO const* get_blk_type_info(DEV_ELEMENT_ENUM element) const;

    explicit ZORD_PLACE_INFO_BODY(ZORD_DIE_INFO_BODY const* die) : m_die(die), m_hierarchy(this) {}

    static std::uint64_t place_key(int x, int y, int sub_location) {
        return std::uint64_t(std::uint32_t(x) & 0xFFFFF) << 40 |
               std::uint64_t(std::uint32_t(y) & 0xFFFFF) << 20 | (std::uint32_t(sub_location) & 0xFFFFF);
    }
    static std::uint64_t coordinate_key(int x, int y) {
        return std::uint64_t(std::uint32_t(x)) << 32 | std::uint32_t(y);
    }

    ZORD_DIE_INFO_BODY const* m_die;
    ZORD_PLACE_BLOCK_HIERARCHY_INFO m_hierarchy;
    ZORD_BLK_INTERFACES_INFO m_blk_interfaces;
    int m_nx = 0;
    int m_ny = 0;
    int m_third_dimension = 0;
    MEM_UNORDERED_MAP<std::uint64_t, std::vector<unsigned>> m_overlaps;
    std::vector<ZORD_BLK_TYPE_INFO> m_types;
    std::vector<ZORD_BLK_TYPE_INFO const*> m_type_list;
    std::unordered_map<int, unsigned> m_type_index;
    /// By the id's index.
    MEM_VECTOR<ZORD_PLACE_BLOCK> m_blocks;
    /// The blocks' names within their parents, and the die's names of its blocks.
    ZORD_BLOCK_NAME_POOL m_block_names;
    VTL_HASH_LITE<std::uint64_t, unsigned, VTL_MIXED_OPS<std::uint64_t>> m_by_place;
    MEM_UNORDERED_MAP<std::uint64_t, MEM_VECTOR<unsigned>> m_top_level_at;
    MEM_UNORDERED_MAP<int, MEM_VECTOR<unsigned>> m_by_type;
};

/// Walks the blocks nested in one block, depth first, in the die's order.
class HM_API ZORD_PLACE_SUBBLOCK_ITERATOR {
public:
    ZORD_PLACE_SUBBLOCK_ITERATOR(ZORD_PLACE_INFO const* place, unsigned block_gid);
    bool done() const { return m_current == ZORD_ILLEGAL_GID; }
    /// The current subblock's global id.
    unsigned operator*() const { return m_current; }
    ZORD_PLACE_SUBBLOCK_ITERATOR& operator++();

private:
    friend class ZORD_PLACE_INFO_BODY;
    ZORD_PLACE_SUBBLOCK_ITERATOR(ZORD_PLACE_INFO_BODY const* place, unsigned block_gid);

    ZORD_PLACE_INFO_BODY const* m_place;
    unsigned m_root;
    unsigned m_current;
};

/// The placement grid of a die, as the die gives it out; its body answers.
class HM_API ZORD_PLACE_INFO : public MEM_TRACKED<ZORD_PLACE_INFO> {
public:
    ZORD_PLACE_INFO(ZORD_PLACE_INFO const&) = delete;
    ZORD_PLACE_INFO& operator=(ZORD_PLACE_INFO const&) = delete;

    ZORD_PLACE_INFO_BODY* get_body() const { return m_body.get(); }

    bool load_data() const { return m_body->load_data(); }
    int get_nx() const { return m_body->get_nx(); }
    int get_ny() const { return m_body->get_ny(); }
    ZORD_BLK_INTERFACES_INFO const* get_blk_interfaces_info() const {
        return m_body->get_blk_interfaces_info();
    }
    unsigned get_global_id(int element, int x, int y, int z) const {
        return m_body->get_global_id(element, x, y, z);
    }
    unsigned get_global_id(int x, int y, int z) const { return m_body->get_global_id(x, y, z); }
    unsigned get_global_id(int element, int index) const { return m_body->get_global_id(element, index); }
    ZORD_PLACE_BLOCK const* get_place_block(unsigned gid) const { return m_body->get_place_block(gid); }
    ZORD_SUBBLOCK_INFO const* get_subblock_info(unsigned gid) const { return m_body->get_subblock_info(gid); }
    ZORD_PLACE_BLOCK_HIERARCHY_INFO const* get_hierarchy_info() const { return m_body->get_hierarchy_info(); }
    void get_top_level_blocks_at_coordinate(int x, int y, std::vector<unsigned>& gids) const {
        m_body->get_top_level_blocks_at_coordinate(x, y, gids);
    }
    void get_blocks_at_coordinate(int x, int y, std::vector<unsigned>& gids) const {
        m_body->get_blocks_at_coordinate(x, y, gids);
    }
    std::vector<unsigned> const& get_block_overlaps(int x, int y) const {
        return m_body->get_block_overlaps(x, y);
    }
    std::vector<ZORD_BLK_TYPE_INFO const*> const& get_blk_type_info_list() const {
        return m_body->get_blk_type_info_list();
    }
    ZORD_BLK_TYPE_INFO const* get_block_type(DEV_ELEMENT_ENUM element) const {
        return m_body->get_blk_type_info(element);
    }
    unsigned get_num_element(DEV_ELEMENT_ENUM element) const { return m_body->get_num_element(element); }

private:
    friend class ZORD_DIE_INFO_BODY;
    explicit ZORD_PLACE_INFO(ZORD_PLACE_INFO_BODY* body) : m_body(body) {}

    std::unique_ptr<ZORD_PLACE_INFO_BODY> m_body;
};
