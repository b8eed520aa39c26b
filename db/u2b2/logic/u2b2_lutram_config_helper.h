// The per-slice, per-atom and per-port settings of a memory MLAB configuration: which LUTRAM atom sits in
// which of the MLAB's twenty slices and where, which LE output each data output bit leaves through, and
// which LAB-wide control line each clock, enable and clear arrives on, decided from the graph ports to which
// the LUTRAM port binder bound them.
//
// Keys and write-once rules are those of every sliced block (u2b2_slice_properties.h). The helper keeps
// nothing between calls: all it writes lives in the configuration.
#pragma once

#include "db/u2b2/framework/u2b2_cdb_module.h"
#include "h/vsym_sys.h"
#include "host/core/mem_manager.h"
#include "host/names/db_port_type_enums.h"

#include <cstdint>
#include <string>

class U2B2_CONFIG;

/// Sub-locations of one ALM of an MLAB.
inline constexpr int U2B2_LUTRAM_CONFIG_HELPER_ATOMS_PER_ALM = 6;
/// Sub-locations of one slice; a slice starts at an ALM's sub-location 0 or 3.
inline constexpr int U2B2_LUTRAM_CONFIG_HELPER_SLICE_LOCATION_INDEX = 3;
/// Slices of an MLAB, two to an ALM, so sub-locations 0 to 59.
inline constexpr int U2B2_LUTRAM_CONFIG_HELPER_MAX_SLICES = 20;
/// Graph ports that one data output bit of a LUTRAM atom may be bound to.
inline constexpr unsigned U2B2_LUTRAM_CONFIG_HELPER_NUM_SLICE_DATA_OUTPUTS = 2;

/// The port kinds of one slice: its two data outputs and its six control inputs.
struct U2B2_CDB_API U2B2_LUTRAM_SLICE_PORT_INFO {
    /// The LE output that a data output bit leaves through.
    enum LE_OUTPUT_TYPE : std::int32_t {
        LE_OUTPUT_0 = 0,
        LE_OUTPUT_1 = 1,
        LE_OUTPUT_2 = 3,
        LE_OUTPUT_3 = 4,
        /// Nothing stored.
        LE_OUTPUT_NONE = 6,
    };
    /// The LAB control line that a control input arrives on, by the graph port that it was bound to.
    enum LCB_PORT_TYPE : std::int32_t {
        LCB_LSIMA = 0,
        LCB_LSIMB = 1,
        LCB_LSIMC = 2,
        LCB_LSIMD = 3,
        LCB_LSIME = 4,
        LCB_LSIMF = 5,
        LCB_LABCLKA = 6,
        LCB_LABCLKB = 7,
        LCB_LABCLKC = 8,
        LCB_LABCLKD = 9,
        /// No graph port is bound to the input.
        LCB_UNBOUND = 10,
        /// A graph port of another name, or nothing stored.
        LCB_NONE = 13,
    };

    U2B2_LUTRAM_SLICE_PORT_INFO() { reset(); }

    /// Both outputs LE_OUTPUT_NONE, all six inputs LCB_NONE.
    void reset();
    /// The entry of the input's slot; a port that is none of the six control inputs is fatal.
    LCB_PORT_TYPE get_input_port(DB_INPUT_PORT_TYPE port) const;
    void set_input_port(DB_INPUT_PORT_TYPE port, LCB_PORT_TYPE value);

    LE_OUTPUT_TYPE m_outputs[2];
    LCB_PORT_TYPE m_inputs[6];
};

/// The slot of a LUTRAM control input: CLK0, CLK1, ENA0, ENA1, ENA2 and ACLR take 0 to 5; any other port
/// is fatal ("unexpected clk port type").
U2B2_CDB_API int get_db_port_u2b2_cfg_lutram_port_index(DB_INPUT_PORT_TYPE port);

class U2B2_CDB_API U2B2_LUTRAM_CONFIG_HELPER : public MEM_TRACKED<U2B2_LUTRAM_CONFIG_HELPER> {
public:
    using LE_OUTPUT_TYPE = U2B2_LUTRAM_SLICE_PORT_INFO::LE_OUTPUT_TYPE;
    using LCB_PORT_TYPE = U2B2_LUTRAM_SLICE_PORT_INFO::LCB_PORT_TYPE;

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

    /// The physical path of a port bit under "ATOM_id_PORT_name[index]__PHYSICAL_PATH", replacing any
    /// earlier value.
    void set_port_path_info(U2B2_CONFIG* config, unsigned int atom_id, DB_OUTPUT_PORT_TYPE port,
                            unsigned int index, LE_OUTPUT_TYPE value);
    void set_port_path_info(U2B2_CONFIG* config, unsigned int atom_id, DB_INPUT_PORT_TYPE port,
                            unsigned int index, LCB_PORT_TYPE value);
    /// LE_OUTPUT_NONE, or LCB_NONE, when nothing is stored.
    LE_OUTPUT_TYPE get_port_path_info(U2B2_CONFIG* config, unsigned int atom_id, DB_OUTPUT_PORT_TYPE port,
                                      unsigned int index);
    LCB_PORT_TYPE get_port_path_info(U2B2_CONFIG* config, unsigned int atom_id, DB_INPUT_PORT_TYPE port,
                                     unsigned int index);

    /// Bit 0 of the data output leaves through LE output 0 in the first slice of its ALM, 3 in the second.
    void set_default_output_port(U2B2_CONFIG* config, unsigned int atom_id);
    /// Bit 0 of a control input arrives on its usual line; a port without one gets LCB_NONE.
    void set_default_input_port(U2B2_CONFIG* config, unsigned int atom_id, DB_INPUT_PORT_TYPE port);

    // The populate steps, in the order in which the MLAB creator calls them for each LUTRAM atom.

    /// The atom's slice under "SLICE_s__ATOM_ID", and its ALE, BLE, x, y and sub-location under
    /// "ATOM_id__ALE", "BLE", "X", "Y" and "Z", each written once. A sub-location that is negative, beyond
    /// the MLAB or no slice start is fatal.
    void populate_atom_slice_index(U2B2_CONFIG* config, unsigned int atom_id);
    /// The LE output of each graph port bound to bit 0 of the data output, under bit 0 and bit 1 of the
    /// output's key by the ports' order. Needs one or two bound ports, each an ALE output.
    void populate_leout_port_type(U2B2_CONFIG* config, unsigned int atom_id);
    /// set_lcb_type for each of the six control inputs.
    void set_lcb_input_port_info(U2B2_CONFIG* config, unsigned int atom_id);
    /// The line of bit 0 of the input, from the graph port bound to it. Several bound ports are fatal.
    void set_lcb_type(U2B2_CONFIG* config, unsigned int atom_id, DB_INPUT_PORT_TYPE port);
};
