// The block configuration model of a device: its block types (IHC_BLOCK) with their ports, the intent
// instances that stand at its paths and coordinates, and the physical port ids of every instance.
//
// A block type's port list exists once and is shared by all its instances. Port ids are dense: each
// instance owns a range, in the order of the instances, and a port's id is the range's start plus the
// port's place in its block's list. An id therefore leads back to exactly one path and one name, and a
// name that the block does not declare has no id (DBCM_NO_PORT) instead of an invented one. A device is
// filled by a DBCM_DEVICE_BUILDER or read with read_from_pdb.
#pragma once

#include "h/vsym_sys.h"
#include "h/vtl_hash_lite_sys.h"
#include "host/design/vgl_forest.h"
#include "host/design/vsym_hpath.h"
#include "host/names/dev_device_list.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

using BCM_HPATH = VSYM_HPATH;

/// The port id that no port has.
inline constexpr VGL::UID32 DBCM_NO_PORT = 0xFFFFFFFF;

/// The direction of a block port. Inputs serve as the outputs' counterparts of bidirectional ports under
/// "_bidir_in" names of their own.
enum IHC_PORT_TYPE : int { IHC_PORT_INPUT = 1, IHC_PORT_OUTPUT = 2, IHC_PORT_BIDIR = 3 };

/// A location in the model: x, y, sub-location and a fourth field, 16 bits each. The atom view sets the
/// fourth field to all ones; lookups by place ignore it.
struct DBCM_COORDINATE {
    std::uint16_t m_data[4] = {0, 0, 0, 0xFFFF};

    DBCM_COORDINATE() = default;
    DBCM_COORDINATE(int x, int y, int sub_location, int fourth = 0xFFFF)
        : m_data{std::uint16_t(x), std::uint16_t(y), std::uint16_t(sub_location), std::uint16_t(fourth)} {}

    int x() const { return m_data[0]; }
    int y() const { return m_data[1]; }
    int sub_location() const { return m_data[2]; }
    std::uint64_t place_key() const {
        return std::uint64_t{m_data[0]} << 32 | std::uint64_t{m_data[1]} << 16 | m_data[2];
    }
    bool operator==(DBCM_COORDINATE const&) const = default;
};

struct IHC_PORT {
    BCM_SYMBOL m_name;
    IHC_PORT_TYPE m_type = IHC_PORT_INPUT;
    /// Whether a programmable-inversion multiplexer sits at the port.
    bool m_has_rpi_mux = false;
};

/// A block type and its ports.
class HM_API IHC_BLOCK : public MEM_TRACKED<IHC_BLOCK> {
public:
    IHC_BLOCK(BCM_SYMBOL name, std::vector<IHC_PORT> ports);

    BCM_SYMBOL get_name() const { return m_name; }
    std::vector<IHC_PORT> const& get_ports() const { return m_ports; }
    /// The port's place in the list, or -1 when the block does not declare it.
    int find_port(BCM_SYMBOL name) const;

private:
    BCM_SYMBOL m_name;
    std::vector<IHC_PORT> m_ports;
    std::unordered_map<BCM_SYMBOL, int, std::hash<VSYM>> m_index;
};

/// What an instance is meant to be ("la_lab"), over the block type that implements it. A level of
/// hierarchy may name no block type: its instances then have no ports.
class HM_API DBCM_INTENT : public MEM_TRACKED<DBCM_INTENT> {
public:
    DBCM_INTENT(BCM_SYMBOL type, IHC_BLOCK const* block) : m_type(type), m_block(block) {}

    BCM_SYMBOL get_type() const { return m_type; }
    /// Null for an intent that names no block type.
    IHC_BLOCK const* get_block() const { return m_block; }
    /// Replaces `ports` with the names of the block's ports of that direction, in the block's order; none
    /// without a block.
    void get_ports(std::vector<BCM_SYMBOL>& ports, IHC_PORT_TYPE direction) const;

    /// A named part of a nested intent (a transceiver's channel); its name is that of the path element
    /// that stands for it below an instance of this intent.
    struct CHILD {
        BCM_SYMBOL m_name;
        DBCM_INTENT const* m_intent;
    };
    /// The child intents in the order added.
    std::vector<CHILD> const& get_children() const { return m_children; }

private:
    friend class DBCM_DEVICE;
    BCM_SYMBOL m_type;
    IHC_BLOCK const* m_block;
    std::vector<CHILD> m_children;
};

class HM_API DBCM_INTENT_INSTANCE : public MEM_TRACKED<DBCM_INTENT_INSTANCE> {
public:
    BCM_SYMBOL get_type() const { return m_intent->get_type(); }
    /// The instance's name: unique across the device for a top-level instance, under its parent for the
    /// others.
    BCM_SYMBOL get_name() const { return m_name; }
    BCM_HPATH const* get_path() const { return m_path; }
    DBCM_INTENT const* get_intent() const { return m_intent; }
    IHC_BLOCK const* get_block() const { return m_intent->get_block(); }
    DBCM_COORDINATE const& get_coordinate() const { return m_coordinate; }
    DBCM_INTENT_INSTANCE const* get_parent() const { return m_parent; }
    /// The intent instances of the child paths, in the path's child order.
    std::vector<DBCM_INTENT_INSTANCE const*> const& get_children() const { return m_children; }
    /// The ids of this instance's ports span [first, first + count).
    VGL::UID32 get_first_port_id() const { return m_first_port; }
    /// The instance's place in the device's get_all_instances().
    unsigned get_index() const { return m_index; }

private:
    friend class DBCM_DEVICE;
    unsigned m_index = 0;
    /// The instance's place among its parent's children, or among the top-level instances.
    unsigned m_position = 0;
    BCM_SYMBOL m_name;
    BCM_HPATH* m_path = nullptr;
    DBCM_INTENT const* m_intent = nullptr;
    DBCM_COORDINATE m_coordinate;
    DBCM_INTENT_INSTANCE const* m_parent = nullptr;
    std::vector<DBCM_INTENT_INSTANCE const*> m_children;
    VGL::UID32 m_first_port = 0;
};

class HM_API DBCM_DEVICE : public MEM_TRACKED<DBCM_DEVICE> {
public:
    DBCM_DEVICE();
    ~DBCM_DEVICE();

    DBCM_DEVICE(DBCM_DEVICE const&) = delete;
    DBCM_DEVICE& operator=(DBCM_DEVICE const&) = delete;

    // Queries.

    BCM_HPATH const* get_root_path() const { return &m_root; }
    std::vector<DBCM_INTENT_INSTANCE const*> const& get_top_level_instances() const { return m_top_level; }
    std::vector<DBCM_INTENT_INSTANCE const*> const& get_all_instances() const { return m_all; }
    IHC_BLOCK const* get_block(BCM_SYMBOL name) const;

    /// Null for a path that has no instance.
    DBCM_INTENT_INSTANCE const* get_intent_instance(BCM_HPATH const* path) const;
    /// The instance of that name wherever it lies: the top-level one when there is one, else the first
    /// nested one in the order in which the configuration flow meets instances: the top-level instances in
    /// their order, each followed by its children, depth first, in the path's child order. A nested name
    /// repeats under every instance of one intent; null when none has it.
    DBCM_INTENT_INSTANCE const* get_intent_instance_by_name(BCM_SYMBOL name) const;
    /// The instance at that place, whatever the fourth field; null when none stands there.
    DBCM_INTENT_INSTANCE const* get_instance(DBCM_COORDINATE const& coordinate) const;
    DBCM_INTENT_INSTANCE const* get_instance(int x, int y, int sub_location) const {
        return get_instance(DBCM_COORDINATE(x, y, sub_location));
    }
    /// The coordinate of the instance that get_intent_instance_by_name finds. Fatal for a name that no
    /// instance has.
    DBCM_COORDINATE get_uid_mapping(BCM_SYMBOL name) const;

    /// The id of the named port of the instance at `path`; DBCM_NO_PORT when the path has no instance or
    /// its block does not declare the port.
    VGL::UID32 get_port_id(BCM_HPATH const* path, BCM_SYMBOL port) const;
    /// The inverse of get_port_id. Fatal for DBCM_NO_PORT and for any id that no port has.
    BCM_HPATH const* get_port_path(VGL::UID32 id) const;
    BCM_SYMBOL get_port_name(VGL::UID32 id) const;
    /// Whether a programmable-inversion multiplexer sits at the port. Fatal as get_port_path.
    bool has_rpi_mux(VGL::UID32 id) const;
    /// Whether the instance at `path` declares the port in that direction.
    bool is_top_level_port(BCM_HPATH const* path, BCM_SYMBOL port, IHC_PORT_TYPE direction) const;
    VGL::UID32 get_port_count() const { return m_next_port; }
    /// The intent of that type, or null.
    DBCM_INTENT const* find_intent(BCM_SYMBOL type) const;

    /// The model of a part, from the source that the host registered; null when it has none. The caller
    /// owns the result.
    static DBCM_DEVICE* read_from_pdb(DEV_PART_ENUM part);
    /// The part whose model read_from_pdb gave; DEV_PART_INVALID for a model filled otherwise.
    DEV_PART_ENUM get_part() const { return m_part; }
    using SOURCE = std::function<DBCM_DEVICE*(DEV_PART_ENUM part)>;
    /// Sets the source of read_from_pdb; returns the one that it replaces.
    static SOURCE set_source(SOURCE source);

private:
    friend class DBCM_DEVICE_BUILDER;

    // Filling. A block type, intent or instance name given twice is fatal.

    IHC_BLOCK const* add_block(BCM_SYMBOL name, std::vector<IHC_PORT> ports);
    /// A null block makes an intent that names no block type.
    DBCM_INTENT const* add_intent(BCM_SYMBOL type, IHC_BLOCK const* block);
    /// Nests `child` in `parent` under `name`; a name given twice in one parent is fatal.
    void add_intent_child(DBCM_INTENT const* parent, BCM_SYMBOL name, DBCM_INTENT const* child);
    /// An instance at the child `name` of `parent`'s path (of the root for a null parent), at `coordinate`.
    /// A path given twice, or a top-level name given twice, is fatal.
    DBCM_INTENT_INSTANCE const* add_instance(DBCM_INTENT_INSTANCE const* parent, BCM_SYMBOL name,
                                             DBCM_INTENT const* intent, DBCM_COORDINATE const& coordinate);
    /// Makes one more coordinate lead to the instance.
    void add_coordinate(DBCM_COORDINATE const& coordinate, DBCM_INTENT_INSTANCE const* instance);

    DBCM_INTENT_INSTANCE const* instance_of_port(VGL::UID32 id) const;
    /// Whether `a` comes before `b` when the top-level instances are walked in order, each followed by
    /// its children, depth first.
    static bool comes_before(DBCM_INTENT_INSTANCE const* a, DBCM_INTENT_INSTANCE const* b);
    /// The device's own instance; fatal for an instance of another device.
    DBCM_INTENT_INSTANCE* owned(DBCM_INTENT_INSTANCE const* instance);
    /// Gives back the room that the lists grew beyond their use.
    void shrink_to_fit();

    BCM_HPATH m_root;
    DEV_PART_ENUM m_part = DEV_PART_INVALID;
    std::vector<std::unique_ptr<IHC_BLOCK>> m_blocks;
    std::vector<std::unique_ptr<DBCM_INTENT>> m_intents;
    /// In the order added; a deque keeps each in its place without an allocation of its own.
    std::deque<DBCM_INTENT_INSTANCE, MEM_STL_ALLOCATOR<DBCM_INTENT_INSTANCE>> m_instances;
    std::vector<DBCM_INTENT_INSTANCE const*> m_all;
    std::vector<DBCM_INTENT_INSTANCE const*> m_top_level;
    std::unordered_map<BCM_SYMBOL, IHC_BLOCK const*, std::hash<VSYM>> m_blocks_by_name;
    std::unordered_map<BCM_SYMBOL, DBCM_INTENT const*, std::hash<VSYM>> m_intents_by_type;
    VTL_HASH_LITE<BCM_HPATH const*, DBCM_INTENT_INSTANCE*, VTL_MIXED_OPS<BCM_HPATH const*>> m_by_path;
    /// Each name's instance as get_intent_instance_by_name answers it.
    std::unordered_map<BCM_SYMBOL, DBCM_INTENT_INSTANCE const*, std::hash<VSYM>> m_by_name;
    VTL_HASH_LITE<std::uint64_t, DBCM_INTENT_INSTANCE const*, VTL_MIXED_OPS<std::uint64_t>> m_by_place;
    VGL::UID32 m_next_port = 0;
};
