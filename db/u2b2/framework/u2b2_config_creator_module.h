// The interface that every block configuration creator implements, and the steps that all of them rely on
// and none of them owns: clustering carry chains into block-sized groups, giving every atom its location
// and layer, setting programmable-inversion bits, and finding the block type that hosts an atom.
//
// The host's driver calls them in this order: an A2C_INTERFACE exists; process_carry_chains;
// set_atom_locations; then per intent instance create_configs, per configuration populate_config,
// port_map_timing and port_map_top_level, and at last rpi_map, which reads the top-level maps.
//
// Layer 0 holds the fitted placement. Every cluster, and every unplaced atom outside a cluster, gets a layer
// of its own at its default block, numbered 1, 2, 3 ... per block (clusters first); the atoms of one cluster
// share that layer and one x and y, and take their chain offsets as sub-locations.
#pragma once

#include "db/u2b2/framework/u2b2_cdb_module.h"
#include "h/u2b2_netlist_sys.h"
#include "host/core/mem_manager.h"
#include "host/design/vgl_forest.h"
#include "host/names/db_port_type_enums.h"
#include "host/names/dev_element_enum.h"

#include <string>

class CDB_CHIP_DB_ENTRY;
class DBCM_CHIP;
class DBCM_DEVICE;
class DBCM_INTENT_INSTANCE;
class U2B2_CFG_DB;
class U2B2_CONFIG;
class U2B2_PORT_MAP_DB;

/// The ports through which a carry chain runs from one atom to the next. Both have names, so that the
/// solvers and port maps, which look ports up by name, find the chain's ends too.
inline constexpr DB_INPUT_PORT_TYPE U2B2_CARRY_INPUT_PORT_TYPE = DB_IPORT_CIN;
inline constexpr DB_OUTPUT_PORT_TYPE U2B2_CARRY_OUTPUT_PORT_TYPE = DB_OPORT_COUT;

/// The format filled with one unsigned, cut to its first 99 characters: the text of an indexed setting or
/// child name.
U2B2_CDB_API std::string u2b2_format_indexed(char const* format, unsigned index);

/// Each creator is booked to the library whose code makes it: the host's driver for the creators it runs,
/// this library for a creator that another one owns.
class U2B2_CDB_API U2B2_CONFIG_CREATOR_MODULE : public MEM_TRACKED<U2B2_CONFIG_CREATOR_MODULE> {
public:
    virtual ~U2B2_CONFIG_CREATOR_MODULE() = default;

    /// Creates the configurations of one intent instance in the layer's store.
    virtual void create_configs(DBCM_INTENT_INSTANCE const* instance, U2B2_CFG_DB* db) = 0;
    /// Fills one configuration from its atoms.
    virtual void populate_config(U2B2_CONFIG* config, CDB_CHIP_DB_ENTRY* chip, DBCM_DEVICE const* device) = 0;
    virtual void port_map_timing(U2B2_PORT_MAP_DB* port_map_db, U2B2_CONFIG const* config,
                                 DBCM_CHIP const* chip) = 0;
    virtual void port_map_top_level(U2B2_PORT_MAP_DB* port_map_db, U2B2_CONFIG const* config,
                                    DBCM_CHIP const* chip) = 0;
    /// Sets inversion bits from the recorded port maps. The base sets none.
    virtual void rpi_map(U2B2_PORT_MAP_DB const* port_map_db, U2B2_CONFIG const* config, DBCM_CHIP* chip);
    /// Whether the driver runs the creator for blocks that hold no atoms too. The base answers true.
    virtual bool run_on_empty_blocks() const;

    /// Cuts the chip's carry chains into clusters and appends them to the A2C_INTERFACE, in chain order,
    /// chains in the order of their first unplaced eligible atom. Clears nothing. Fatal without an atom
    /// netlist or an A2C_INTERFACE.
    static void process_carry_chains(CDB_CHIP_DB_ENTRY* chip);
    /// Gives every atom of the chip a location in the configuration database manager (made when absent),
    /// forgetting every location stored before, then drops the chip's in-block routing blocks above the
    /// last layer in use. Fatal without an atom netlist or an A2C_INTERFACE, for a cluster whose first atom
    /// is placed or located already, and for an atom without a default block.
    static void set_atom_locations(CDB_CHIP_DB_ENTRY* chip);
    /// Sets the port's inversion bit from the term: for a term tied to a constant, whether the constant
    /// differs from what the port reads when it floats; otherwise whether the term is inverted. A port
    /// without an inversion multiplexer is left alone.
    static void set_rpi_for_iterm(U2B2_NETLIST::U2B2_AUTO_PTR<U2B2_NETLIST::NODE> const& node,
                                  U2B2_NETLIST::U2B2_AUTO_PTR<U2B2_NETLIST::ITERM> const& iterm,
                                  VGL::UID32 port, DBCM_CHIP* chip);
    /// Sets the port's inversion bit to the value, where the port has a multiplexer.
    static void set_rpi_for_bcm_port(bool value, VGL::UID32 port, DBCM_CHIP* chip);
    /// The element type of the place blocks that host atoms of that element type: the element itself where
    /// a block type of its own exists on the die, else the first multi-purpose block type that lists it.
    /// Fatal when no block type hosts it.
    static DEV_ELEMENT_ENUM get_place_element_for_atom_element(DEV_ELEMENT_ENUM element);
};
