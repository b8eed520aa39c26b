// The creator of the 48-pad I/O tile: four lanes of twelve pads, each pad with a register group and one
// side of a buffer pair, and a tile centre that holds the tile's PLL.
//
// A tile's intent instance becomes a configuration tree that mirrors the instance's path; the creator never
// makes a child by name, it finds the children of the model's tile hierarchy. Every atom of the tile has a
// pad index from 0 to 47 (-1 without a pad), stored in the root's settings under the atom id, and that
// index alone leads to the atom's lane (p / 12), register group (p % 12), buffer pair (p % 12 % 6) and
// side (p % 12 / 6).
//
// Port maps are written as rules through a small family of primitives: each says that one atom port goes
// to one physical port of a block instance, or that it has none in one of the two maps.
#pragma once

#include "db/u2b2/framework/u2b2_config_creator_module.h"
#include "host/design/vsym_hpath.h"

class U2B2_LOGICAL_PORT;
class VSYM_PROPERTY_TABLE;

/// The context of one port-map pass over one tile; passed by value to every per-block step.
struct U2B2_CDB_API U2B2_KD_IO48TILE_PORT_PACKAGE {
    U2B2_PORT_MAP_DB* m_port_map_db = nullptr;
    DBCM_CHIP const* m_chip = nullptr;
    U2B2_NETLIST::NETLIST* m_atom_netlist = nullptr;
    U2B2_CONFIG const* m_tile_config = nullptr;
    /// True for the TOP_LEVEL map, false for the TIMING map.
    bool m_top_level = false;
};

/// The context of mapping one atom's ports onto the ports of one block instance. None of the pointers is
/// owned; the node handle is, and goes with the record.
struct U2B2_CDB_API U2B2_KD_IO48TILE_PORT_INFO {
    U2B2_PORT_MAP_DB* m_port_map_db = nullptr;
    DBCM_DEVICE const* m_device = nullptr;
    /// The instance whose ports the physical names name.
    BCM_HPATH const* m_hpath = nullptr;
    U2B2_NETLIST::U2B2_AUTO_PTR<U2B2_NETLIST::NODE> m_node;
    /// True: the map primitives record in the TOP_LEVEL map; false: in the TIMING map.
    bool m_top_level = false;
};

class U2B2_CDB_API U2B2_KD_IO48TILE_CONFIG_CREATOR_MODULE : public U2B2_CONFIG_CREATOR_MODULE {
public:
    using NODE_PTR = U2B2_NETLIST::U2B2_AUTO_PTR<U2B2_NETLIST::NODE>;
    using ITERM_PTR = U2B2_NETLIST::U2B2_AUTO_PTR<U2B2_NETLIST::ITERM>;
    using OTERM_PTR = U2B2_NETLIST::U2B2_AUTO_PTR<U2B2_NETLIST::OTERM>;

    U2B2_KD_IO48TILE_CONFIG_CREATOR_MODULE() = default;
    ~U2B2_KD_IO48TILE_CONFIG_CREATOR_MODULE() override = default;

    /// Creates and registers the tree of a tile of intent type "io_48_ddr_tile" or "io_48_lvds_tile"; any
    /// other type does nothing. A tile registered already keeps its first tree.
    void create_configs(DBCM_INTENT_INSTANCE const* intent, U2B2_CFG_DB* db) override;
    /// Stores every atom's pad index in the root's settings, then walks from each pad to its output and
    /// input buffers (each then joins its buffer pair), and sends every SERDES, lane and IOPLL atom to its
    /// traversal. An IOPLL also joins the centre's PLL child when `device` is given; the centre stays its
    /// recorded configuration.
    void populate_config(U2B2_CONFIG* config, CDB_CHIP_DB_ENTRY* chip, DBCM_DEVICE const* device) override;
    /// `port_map` with the TIMING flag.
    void port_map_timing(U2B2_PORT_MAP_DB* db, U2B2_CONFIG const* config, DBCM_CHIP const* chip) override;
    /// `port_map` with the TOP_LEVEL flag.
    void port_map_top_level(U2B2_PORT_MAP_DB* db, U2B2_CONFIG const* config, DBCM_CHIP const* chip) override;
    /// Sets the inversion bit of every connected input whose TOP_LEVEL map holds exactly one port.
    void rpi_map(U2B2_PORT_MAP_DB const* db, U2B2_CONFIG const* config, DBCM_CHIP* chip) override;
    /// Runs the per-block port maps of the tile's children. Nothing for a tile without atoms.
    virtual void port_map(U2B2_PORT_MAP_DB* db, U2B2_CONFIG const* config, DBCM_CHIP const* chip,
                          bool top_level);

    // ---- Shared routines of population and port maps ----

    /// The atom's pad index, from the root's settings. An atom without an entry is fatal.
    int get_pad_idx(unsigned int atom_id, VSYM_PROPERTY_TABLE const& settings) const;
    /// The register group "ioereg_top_%d_" of the atom's pad under its lane. Fatal for a lane outside 0 to 3
    /// and for a tile of another intent type.
    U2B2_CONFIG* get_ioereg_config(U2B2_CONFIG* tile, int atom_id) const;
    /// Adds the I/O buffer atom to its buffer pair and writes that side's standard, mode, RZQ and pull-up.
    void populate_iobuf_children_hierarchy(U2B2_CONFIG* tile, U2B2_NETLIST::NETLIST* netlist, int atom_id);
    /// Whether both atoms have pad indices and they are equal, and the second one sits in an I/O tile.
    bool is_same_io(U2B2_NETLIST::NETLIST* netlist, VSYM_PROPERTY_TABLE const& settings, unsigned int first,
                    unsigned int second) const;
    bool has_atom(U2B2_CONFIG const* config) const;
    /// Adds the IOPLL atom to the tile centre. The handle is taken by value, so the caller's goes empty.
    void traverse_iopll(U2B2_CONFIG* tile, U2B2_NETLIST::NETLIST* netlist, NODE_PTR node);

    // ---- Path traversals of the populate step ----
    // Each takes the tile root (whose settings hold every atom's pad index), the atom netlist and the node
    // it starts from, by value: the caller's handle goes empty. Atoms are added to a configuration only when
    // it lacks them, so the order of the additions decides which configuration each atom is recorded under.

    /// From an input buffer downstream through its delay chains to the first other atom: places the pads,
    /// the buffer and the pad's input register (or the last buffer or delay chain) into the pad's register
    /// group, and writes "mode", "sync_mode", "async_mode", "has_delay_chain", the half-rate atom ids and the
    /// two inverters. A path that meets a SERDES or lane atom is left untouched.
    void traverse_input_path(U2B2_CONFIG* tile, U2B2_NETLIST::NETLIST* netlist, NODE_PTR node);
    /// From an output buffer upstream through at most one delay chain: places the pad, the buffer and the
    /// output register and writes its five settings and "xinv_nceout"; then the same for the output enable
    /// into "xio_gpio_ereg". A data path that meets a SERDES or lane atom ends the call untouched.
    void traverse_output_path(U2B2_CONFIG* tile, U2B2_NETLIST::NETLIST* netlist, NODE_PTR node);
    /// Places an LVDS SERDES atom into its lane's SERDES slot with the atom's parameters, its clock tree
    /// into the tile centre (mode "TILE_LVDS"), and marks the two pads of its pair as DPA master and slave.
    /// A serial-side buffer without a pad is fatal before anything is written.
    void traverse_lvds(U2B2_CONFIG* tile, U2B2_NETLIST::NETLIST* netlist, NODE_PTR node);
    /// Places a parallel-PHY lane atom into the "xio_12_lane" of the lane that its first buffer-reaching data
    /// port serves, and writes that lane's number as "io_lane_idx".
    void traverse_parlane(U2B2_CONFIG* tile, U2B2_NETLIST::NETLIST* netlist, NODE_PTR node);

    // ---- Port-map primitives ----
    // A map primitive records the physical port for bit 0 of the port type, or for the given term, in the
    // map that the record's flag names. An absent term is fatal ("!iterm.is_null()", "!oterm.is_null()").

    void map_iterm(U2B2_KD_IO48TILE_PORT_INFO const& info, ITERM_SYMBOL type, BCM_SYMBOL port);
    void map_oterm(U2B2_KD_IO48TILE_PORT_INFO const& info, OTERM_SYMBOL type, BCM_SYMBOL port);
    void map_iterm(U2B2_KD_IO48TILE_PORT_INFO const& info, ITERM_PTR const& term, BCM_SYMBOL port);
    void map_oterm(U2B2_KD_IO48TILE_PORT_INFO const& info, OTERM_PTR const& term, BCM_SYMBOL port);
    void map_iterm(U2B2_KD_IO48TILE_PORT_INFO const& info, ITERM_SYMBOL type, char const* format, ...)
        HOST_PRINTF(4, 5);
    void map_oterm(U2B2_KD_IO48TILE_PORT_INFO const& info, OTERM_SYMBOL type, char const* format, ...)
        HOST_PRINTF(4, 5);
    void map_iterm(U2B2_KD_IO48TILE_PORT_INFO const& info, ITERM_PTR const& term, char const* format, ...)
        HOST_PRINTF(4, 5);
    void map_oterm(U2B2_KD_IO48TILE_PORT_INFO const& info, OTERM_PTR const& term, char const* format, ...)
        HOST_PRINTF(4, 5);
    /// As map_iterm, on a port of `config`'s own instance instead of the record's.
    void map_iterm_gpio_internal(U2B2_KD_IO48TILE_PORT_INFO const& info, U2B2_CONFIG* config,
                                 ITERM_SYMBOL type, BCM_SYMBOL port);
    void map_oterm_gpio_internal(U2B2_KD_IO48TILE_PORT_INFO const& info, U2B2_CONFIG* config,
                                 OTERM_SYMBOL type, BCM_SYMBOL port);
    /// Marks the term as having no TOP_LEVEL map (`top_level`) or no TIMING map, whatever the record's flag.
    /// Fatal when it has a map of that kind already.
    void unmap_iterm(U2B2_KD_IO48TILE_PORT_INFO const& info, ITERM_PTR const& term, bool top_level);
    void unmap_oterm(U2B2_KD_IO48TILE_PORT_INFO const& info, OTERM_PTR const& term, bool top_level);

    /// Writes the atom's terms to the debug log.
    void debug_print_ports(NODE_PTR node) const;

    // ---- Per-block port maps ----
    // Each takes the pass's package by value and writes only into its port-map database.

    void port_map_io_12_lane_ddr_wrapper(U2B2_KD_IO48TILE_PORT_PACKAGE package, U2B2_CONFIG const* wrapper);
    /// As the DDR wrapper, and its SERDES blocks that hold atoms.
    void port_map_io_12_lane_lvds_wrapper(U2B2_KD_IO48TILE_PORT_PACKAGE package, U2B2_CONFIG const* wrapper);
    /// The lane atom's terms (the atom of the highest id, when a lane holds several), then the lane's I/O
    /// elements, also when the lane holds no atom. A foreign atom, and a used term of a type that the lane
    /// has no port for, are fatal.
    void port_map_io_12_lane(U2B2_KD_IO48TILE_PORT_PACKAGE package, U2B2_CONFIG const* lane);
    /// The SERDES atom's terms (the atom of the highest id); fatal as for the lane.
    void port_map_io_serdes_dpa(U2B2_KD_IO48TILE_PORT_PACKAGE package, U2B2_CONFIG const* config);
    /// The centre's PLL children that hold atoms.
    void port_map_io_center(U2B2_KD_IO48TILE_PORT_PACKAGE package, U2B2_CONFIG const* centre_config);
    /// Every IOPLL atom's used terms; terms of other types, and other atoms, are passed over.
    void port_map_iopll(U2B2_KD_IO48TILE_PORT_PACKAGE package, U2B2_CONFIG const* iopll_config);
    /// The register groups of the I/O element's general-purpose wrappers.
    void port_map_io_ioereg(U2B2_KD_IO48TILE_PORT_PACKAGE package, U2B2_CONFIG const* ioereg_config);
    /// The group's input, output and enable registers that hold atoms; its delay chains get no map.
    void port_map_io_gpio_reg(U2B2_KD_IO48TILE_PORT_PACKAGE package, U2B2_CONFIG const* gpio_reg_config);
    /// The atoms of one input register: pad, buffer, DDIO stages and flip-flop.
    void port_map_io_gpio_ireg(U2B2_KD_IO48TILE_PORT_PACKAGE package, U2B2_CONFIG const* config);
    /// The atoms of one output register: pad, buffer, DDIO stages and flip-flop.
    void port_map_io_gpio_oreg(U2B2_KD_IO48TILE_PORT_PACKAGE package, U2B2_CONFIG const* config);
    /// The atoms of one enable register: the output buffer's `oe` and the register that drives it.
    void port_map_io_gpio_ereg(U2B2_KD_IO48TILE_PORT_PACKAGE package, U2B2_CONFIG const* config);

private:
    void record_map(U2B2_KD_IO48TILE_PORT_INFO const& info, BCM_HPATH const* path,
                    U2B2_LOGICAL_PORT const& port, BCM_SYMBOL name);
};
