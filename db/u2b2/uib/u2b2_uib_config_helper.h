// The per-slice, per-atom and per-port settings of an interface-bus (UIB) configuration: which atom sits in
// which of the block's twenty slices and where, and for every control input of a write or read slice the
// physical path that feeds it, decided from the graph port to which the UIB port binder bound the input.
//
// Keys and write-once rules are those of every sliced block (u2b2_slice_properties.h). The helper keeps
// nothing between calls: all it writes lives in the configuration.
#pragma once

#include "db/u2b2/framework/u2b2_cdb_module.h"
#include "h/vsym_sys.h"
#include "host/core/mem_manager.h"
#include "host/names/db_port_type_enums.h"

#include <string>

class U2B2_CONFIG;

/// Slices of a UIB block; an atom's sub-location is its slice.
inline constexpr int U2B2_UIB_CONFIG_HELPER_MAX_SLICES = 20;

class U2B2_CDB_API U2B2_UIB_CONFIG_HELPER : public MEM_TRACKED<U2B2_UIB_CONFIG_HELPER> {
public:
    /// The path that feeds a control input, stored as its number under "PHYSICAL_PATH".
    enum UCB_PORT_TYPE : int {
        UCB_LSIMC = 0,
        UCB_CLKMX0 = 1,
        UCB_LSIMD = 2,
        UCB_CLKMX1 = 3,
        UCB_LSIMA = 4,
        UCB_CLKMX2 = 5,
        UCB_CLKMX3 = 6,
        UCB_LSIME = 7,
        UCB_LSIMF = 8,
        UCB_LSIMB = 9,
        /// No graph port is bound to the input.
        UCB_NONE = 10,
        /// A graph port that the atom type's inputs cannot take; also the answer when nothing is stored.
        UCB_INVALID = 13,
    };

    BCM_SYMBOL get_slice_symbol(unsigned int slice, std::string const& name);
    BCM_SYMBOL get_atom_property_symbol(unsigned int atom_id, std::string const& name);
    BCM_SYMBOL get_atom_port_symbol(unsigned int atom_id, std::string const& port_name, unsigned int index,
                                    std::string const& name);

    /// -1 when no integer is stored.
    int get_slice_int_property(U2B2_CONFIG* config, unsigned int slice, std::string const& name);
    int get_atom_int_property(U2B2_CONFIG* config, unsigned int atom_id, std::string const& name);
    /// Without `overwrite`, a key that holds a value already is fatal.
    void set_slice_property(U2B2_CONFIG* config, unsigned int slice, std::string const& name, int value,
                            bool overwrite);
    void set_atom_property(U2B2_CONFIG* config, unsigned int atom_id, std::string const& name, int value,
                           bool overwrite);

    /// The "BCM" symbol of the empty text when none is stored.
    BCM_SYMBOL get_custom_symbol_property(U2B2_CONFIG* config, std::string const& name);
    /// With `check`, a key that holds another symbol is fatal, and one that holds the same is left alone.
    void set_custom_symbol_property(U2B2_CONFIG* config, std::string const& name, std::string const& value,
                                    bool check);

    /// Replaces any earlier value.
    void set_port_path_info(U2B2_CONFIG* config, unsigned int atom_id, DB_INPUT_PORT_TYPE port,
                            unsigned int index, UCB_PORT_TYPE value);
    /// UCB_INVALID when nothing is stored.
    UCB_PORT_TYPE get_port_path_info(U2B2_CONFIG* config, unsigned int atom_id, DB_INPUT_PORT_TYPE port,
                                     unsigned int index);

    /// The atom's slice under "SLICE_z__ATOM_ID", and its x, y and sub-location z under "ATOM_id__X", "Y"
    /// and "Z", each written once. A sub-location outside 0 to 19 is fatal. Needs the configuration's
    /// netlist bridge.
    void populate_atom_slice_index(U2B2_CONFIG* config, unsigned int atom_id);
    /// The physical path of bit 0 of the input, from the graph port bound to it in the configuration's
    /// block. Several bound ports, or an atom that is neither a write nor a read slice, are fatal.
    void set_ucb_type(U2B2_CONFIG* config, unsigned int atom_id, DB_INPUT_PORT_TYPE port);
    /// set_ucb_type for every control input of the atom's type, in the type's order.
    void set_ucb_input_port_info(U2B2_CONFIG* config, unsigned int atom_id);
};
