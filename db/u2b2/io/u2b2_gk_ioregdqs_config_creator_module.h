// The creator of an earlier family's x16 I/O-register and DQS groups ("ir_ioregdqs16"): four x4 groups,
// each with its I/O registers, and the DQS logic that serves them.
//
// Each group gets one "ioregdqs" configuration whose children mirror the instance's hierarchy. The group's
// name tells which child stands for which x4 group: its second to fifth "_"-separated tokens name the
// children "x1", "x17", "x18" and "x19". Population places every atom into the children that stand for
// the hardware around its place block, found from the chain of place blocks above it, and then records
// where each DQS delay chain is driven from. The timing map is one placeholder port for every term; there
// is no top-level map.
#pragma once

#include "db/u2b2/framework/u2b2_config_creator_module.h"
#include "h/vtl_hash_sys.h"
#include "host/names/cdb_atom_type_enums.h"
#include "host/names/dev_phys_impl_enum.h"

#include <cstdio>
#include <utility>
#include <vector>

class CDB_ATOM_NETLIST;
class CDB_ATOM_NODE;
class DEV_DIE_INFO;
class ZORD_PLACE_BLOCK_HIERARCHY_INFO;
class ZORD_PLACE_INFO;

/// The device elements that the placement reads below the I/O block (`DEV_ELEMENT_IO`) and the DQS logic
/// (`DEV_ELEMENT_DQS_LOGIC`), by the platform's numbers.
inline constexpr DEV_ELEMENT_ENUM GK_ELEMENT_IO_OE_REGISTER = static_cast<DEV_ELEMENT_ENUM>(840);
inline constexpr DEV_ELEMENT_ENUM GK_ELEMENT_IO_OUTPUT_REGISTER = static_cast<DEV_ELEMENT_ENUM>(841);
inline constexpr DEV_ELEMENT_ENUM GK_ELEMENT_IO_INPUT_REGISTER = static_cast<DEV_ELEMENT_ENUM>(842);
inline constexpr DEV_ELEMENT_ENUM GK_ELEMENT_DQS_OCT = static_cast<DEV_ELEMENT_ENUM>(843);
inline constexpr DEV_ELEMENT_ENUM GK_ELEMENT_DQS_CLOCK_GENERATOR = static_cast<DEV_ELEMENT_ENUM>(844);
inline constexpr DEV_ELEMENT_ENUM GK_ELEMENT_DQS_POSTAMBLE = static_cast<DEV_ELEMENT_ENUM>(845);
inline constexpr DEV_ELEMENT_ENUM GK_ELEMENT_DQS_DELAY = static_cast<DEV_ELEMENT_ENUM>(846);
inline constexpr DEV_ELEMENT_ENUM GK_ELEMENT_DQS_SCAN_CHAIN = static_cast<DEV_ELEMENT_ENUM>(847);
inline constexpr DEV_ELEMENT_ENUM GK_ELEMENT_DQS_FIFO_CONTROL = static_cast<DEV_ELEMENT_ENUM>(1118);
/// The block of a DQS delay chain, its atoms' basic type and the delay-control input.
inline constexpr DEV_ELEMENT_ENUM GK_ELEMENT_DQS_DELAY_CHAIN = static_cast<DEV_ELEMENT_ENUM>(627);
inline constexpr CDB_ATOM_BASIC_TYPE GK_BASIC_DELAY_CHAIN = static_cast<CDB_ATOM_BASIC_TYPE>(38);
inline constexpr DB_INPUT_PORT_TYPE GK_IPORT_DELAY_CONTROL = static_cast<DB_INPUT_PORT_TYPE>(269);
/// Stands for any physical implementation in `get_atom`.
inline constexpr DEV_PHYS_IMPL_ENUM GK_ANY_PHYS_IMPL = static_cast<DEV_PHYS_IMPL_ENUM>(1);

class U2B2_CDB_API U2B2_GK_IOREGDQS_CONFIG_CREATOR_MODULE : public U2B2_CONFIG_CREATOR_MODULE {
public:
    /// A place block's element and global id; entry 0 of a chain is the atom's own block, the last the top.
    using ELEMENT_CHAIN = std::vector<std::pair<DEV_ELEMENT_ENUM, unsigned int>>;

    U2B2_GK_IOREGDQS_CONFIG_CREATOR_MODULE() = default;
    ~U2B2_GK_IOREGDQS_CONFIG_CREATOR_MODULE() override = default;

    /// Creates, annotates and registers the tree of an "ir_ioregdqs16" instance; other types do nothing. A
    /// group registered already keeps its first tree. A name of fewer than five tokens is fatal.
    void create_configs(DBCM_INTENT_INSTANCE const* intent, U2B2_CFG_DB* cfg_db) override;
    /// Places every atom of the group, writes the dump when "u2b2_ioregdqs_dump_configs" is on, and sets
    /// the delay-chain driver of every DQS logic block.
    void populate_config(U2B2_CONFIG* config, CDB_CHIP_DB_ENTRY* chip, DBCM_DEVICE const* device) override;
    /// Maps every term of every atom onto "rb_ireg_t1_sel[0]" of x18 / xioereg_top_0_ / x0.
    void port_map_timing(U2B2_PORT_MAP_DB* db, U2B2_CONFIG const* config, DBCM_CHIP const* chip) override;
    /// The group has no top-level map.
    void port_map_top_level(U2B2_PORT_MAP_DB* db, U2B2_CONFIG const* config, DBCM_CHIP const* chip) override;

    /// Writes which child stands for each x4 group of the name into the settings.
    void annotate_x16_to_x4_mapping(U2B2_CONFIG* config);

    // ---- Placement ----

    /// Replaces the atom map with the netlist's nodes.
    void sync_atom_map(CDB_ATOM_NETLIST* netlist);
    /// Fatal for an id that the map does not hold.
    CDB_ATOM_NODE* get_atom_from_id(unsigned int id) const;
    void populate_software_hier_vector(unsigned int gid, ELEMENT_CHAIN& chain, DEV_DIE_INFO* die,
                                       ZORD_PLACE_BLOCK_HIERARCHY_INFO const* hierarchy);
    /// The block's place among its parent's children of the same element and physical implementation.
    int get_index_relative_to_blocks_of_same_type(unsigned int gid, ZORD_PLACE_INFO* place,
                                                  ZORD_PLACE_BLOCK_HIERARCHY_INFO const* hierarchy) const;
    /// Adds the atom and writes its "SAME_TYPE_INDEX_%d" there.
    void add_atom_to_config(U2B2_CONFIG* config, unsigned int atom, int index);
    /// The same here, and on every ancestor that does not hold the atom yet.
    void add_atom_to_config_hier(U2B2_CONFIG* config, unsigned int atom, int index);
    /// The atom's "SAME_TYPE_INDEX_%d" in the configuration; fatal when it has none.
    int get_same_type_index(int atom, U2B2_CONFIG* config) const;

    // ---- DQS delay-chain drivers ----

    /// Each configuration of the tree, before its children.
    void populate_config_hier(U2B2_CONFIG* config, CDB_CHIP_DB_ENTRY* chip, DBCM_DEVICE const* device);
    void populate_config_level(U2B2_CONFIG* config, CDB_CHIP_DB_ENTRY* chip, DBCM_DEVICE const* device);
    /// Writes "DQS_DELAY_CHAIN_DRIVER": "UNDRIVEN", "LEFT", "RIGHT" or "CORE".
    void populate_ir_dqs_lgc_top(U2B2_CONFIG* config, CDB_CHIP_DB_ENTRY* chip, DBCM_DEVICE const* device);
    /// The one atom of the configuration with that basic type, element, physical implementation (1: any)
    /// and same-type index; null when none has them, fatal when two have.
    CDB_ATOM_NODE* get_atom(U2B2_CONFIG* config, CDB_ATOM_BASIC_TYPE basic_type, DEV_ELEMENT_ENUM element,
                            DEV_PHYS_IMPL_ENUM phys_impl, int index) const;
    /// The same by symbols; the null physical implementation stands for any.
    CDB_ATOM_NODE* get_atom(U2B2_CONFIG* config, BASIC_ATOM_TYPE_SYMBOL basic_type,
                            LOCATION_ELEMENT_SYMBOL element, PHYS_IMPL_SYMBOL phys_impl, int index) const;

    // ---- Dump ----

    /// Writes the tree with its atoms to the file named after the configuration's path and ".dump". A
    /// file that cannot be opened gets one debug line instead.
    void dump_config(U2B2_CONFIG* config);
    void dump_config_helper(U2B2_CONFIG* config, FILE* file);

private:
    /// The nodes do not belong to the map.
    VTL_HASH<unsigned int, CDB_ATOM_NODE*> m_atom_map;
};
