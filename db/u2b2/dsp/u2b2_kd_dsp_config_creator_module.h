// The creator of fixed-point DSP block configurations. Every "ds_dsp" instance gets one "dsp"
// configuration; its settings all follow from one MAC atom, the one with the smallest id, or are fixed
// defaults for a block without atoms; its port maps carry the MAC atom's port bits onto the block's lines.
//
// The settings steps speak to one another only through the configuration's property table: the mode under
// "DSP_MODE_INT", the pre-adder and coefficient choices under "DSP_PREADDER_EN" and "DSP_EN_COEF", which the
// inversion, clock and port-map steps read back. Every failure is a fatal internal error, and what a step
// wrote before it stays written.
#pragma once

#include "db/u2b2/dsp/u2b2_kd_dsp_tables.h"
#include "db/u2b2/framework/u2b2_config_creator_module.h"
#include "host/design/vsym_property_table.h"

#include <string>

class CDB_ATOM_ITERM;
class CDB_ATOM_NODE;

/// The block's registers, whose "REGISTERED" or "BYPASSED" setting the clock step writes.
enum IP_REGISTER_BYPASS : int {
    IP_REGISTER_INREG_AX = 0,
    IP_REGISTER_OREG = 16,
    IP_REGISTER_INVALID = 17,
};
/// The groups of registers that share one clock.
enum IP_REGISTER_BANK : int {
    IP_REGISTER_BANK_AX = 0,
    IP_REGISTER_BANK_DYNAMIC = 4,
    IP_REGISTER_BANK_INVALID = 7
};
/// A register's clock, as the atom's register-clock parameters number it.
enum CLK_ENUM : int { CLK_NO_CLOCK = 0, CLK_SMUX0 = 1, CLK_SMUX1 = 2, CLK_SMUX2 = 3, CLK_INVALID = 4 };

/// One row of the three name tables of the clock step.
struct U2B2_DSP_ENUM_NAME {
    int enum_name;
    char const* name;
};
U2B2_CDB_API extern U2B2_DSP_ENUM_NAME const IP_REGISTER_BYPASS_TO_STRING_TABLE[18];
U2B2_CDB_API extern U2B2_DSP_ENUM_NAME const IP_REGISTER_BANK_TO_STRING_TABLE[8];
U2B2_CDB_API extern U2B2_DSP_ENUM_NAME const CLK_ENUM_TO_STRING_TABLE[5];

/// What every step of one port-map call needs; none of it is owned.
struct U2B2_KD_PORT_PACKAGE {
    U2B2_PORT_MAP_DB* m_port_map_db = nullptr;
    DBCM_CHIP const* m_chip = nullptr;
    BCM_HPATH const* m_hpath = nullptr;
    VSYM_PROPERTY_TABLE* m_properties = nullptr;
    U2B2_NETLIST::NODE* m_node = nullptr;
    U2B2_PORT_MAP_TYPE_ENUM m_map_type = TIMING;
};

class U2B2_CDB_API U2B2_KD_DSP_CONFIG_CREATOR_MODULE : public U2B2_CONFIG_CREATOR_MODULE {
public:
    U2B2_KD_DSP_CONFIG_CREATOR_MODULE() = default;
    ~U2B2_KD_DSP_CONFIG_CREATOR_MODULE() override = default;

    /// For a "ds_dsp" instance without a configuration under its path's name, adds one of type "dsp" to
    /// the store, with "UID" and the instance's path; the store owns it. Any other instance changes nothing.
    void create_configs(DBCM_INTENT_INSTANCE const* intent, U2B2_CFG_DB* cfg_db) override;
    /// Writes the settings from the MAC atom, or the defaults without atoms. A configuration with atoms
    /// needs a netlist bridge; a MAC atom that the netlist lacks is fatal. `device` is not used.
    void populate_config(U2B2_CONFIG* config, CDB_CHIP_DB_ENTRY* chip, DBCM_DEVICE const* device) override;
    /// Both maps of the MAC atom's port bits; nothing for a configuration without a path or atoms.
    void port_map_timing(U2B2_PORT_MAP_DB* port_map_db, U2B2_CONFIG const* config,
                         DBCM_CHIP const* chip) override;
    void port_map_top_level(U2B2_PORT_MAP_DB* port_map_db, U2B2_CONFIG const* config,
                            DBCM_CHIP const* chip) override;
    bool run_on_empty_blocks() const override { return false; }

    /// 0 for the 18x19 style (modes 2, 4, 5, 7), 1 for the 27x27 style (mode 9). No mode, or any other
    /// mode, is fatal.
    int operation_mode_style(VSYM_PROPERTY_TABLE& table);

    // The settings steps, in the order in which populate_config runs them after the mode.

    void populate_default(VSYM_PROPERTY_TABLE& table);
    void populate_config_preadder_coef(U2B2_NETLIST::NODE* node, VSYM_PROPERTY_TABLE& properties);
    void populate_config_signed(U2B2_NETLIST::NODE* node, VSYM_PROPERTY_TABLE& properties);
    void populate_config_inverter(U2B2_NETLIST::NODE* node, VSYM_PROPERTY_TABLE& properties,
                                  CDB_CHIP_DB_ENTRY* chip);
    /// Whether the programmable inverter of the input must invert it.
    bool populate_is_iterm_inverted(CDB_ATOM_NODE* atom, CDB_ATOM_ITERM* iterm, DB_INPUT_PORT_TYPE type);
    void populate_systolic_register(U2B2_NETLIST::NODE* node, VSYM_PROPERTY_TABLE& table);
    void populate_accumulate(U2B2_NETLIST::NODE* node, VSYM_PROPERTY_TABLE& table);
    /// `chip` is not used.
    void populate_chining(U2B2_NETLIST::NODE* node, VSYM_PROPERTY_TABLE& table, CDB_CHIP_DB_ENTRY* chip);
    /// Checks the chain input of a MAC that uses its chain adder; writes nothing.
    void populate_chining_legality(U2B2_NETLIST::NODE* node, VSYM_PROPERTY_TABLE& table);
    void populate_cascade_delay(U2B2_NETLIST::NODE* node, VSYM_PROPERTY_TABLE& table);
    void populate_clock(U2B2_NETLIST::NODE* node, VSYM_PROPERTY_TABLE& properties);
    void populate_register_clock(U2B2_NETLIST::NODE* node, VSYM_PROPERTY_TABLE& properties,
                                 IP_REGISTER_BYPASS phy_register_bypass);
    void register_bank_handle(U2B2_NETLIST::NODE* node, VSYM_PROPERTY_TABLE& properties,
                              CGA_ENUM_DATA_ENUM key, IP_REGISTER_BYPASS phy_register_bypass);

    // The lookups.

    /// The IP port and bit that the atom input bit drives under the block's settings. False, leaving the
    /// outputs alone, when no applicable row names the port; fatal when one names it but none covers the bit.
    bool find_input_ip_from_logical(VSYM_PROPERTY_TABLE& properties, VSYM logical_type, int logic_index,
                                    IP_INPUT_PORT_TYPE* physical_type, int* physical_index);
    /// The "leim" or "labclk" line of an IP bit; fatal for a bit without a line.
    int find_routing_index_from_input_ip(IP_INPUT_PORT_TYPE physical_type, int physical_index);
    /// The result bus and line of an atom output bit; the last matching row wins. False when none matches.
    bool find_output_routing_from_logical(VSYM_PROPERTY_TABLE& properties, VSYM logical_type, int logic_index,
                                          ROUTING_OUTPUT_PORT_TYPE* routing_type, int* routing_index);

    // The port-map steps.

    void map_dsp_input_data_ports(U2B2_KD_PORT_PACKAGE package);
    void map_dsp_output_data_ports(U2B2_KD_PORT_PACKAGE package);
    void map_dsp_lsim_ports(U2B2_KD_PORT_PACKAGE package);
    void map_dsp_inter_block_ports(U2B2_KD_PORT_PACKAGE package);
    void map_dsp_timing_registers(U2B2_KD_PORT_PACKAGE package);
    /// With `map`, records the port for the line "name[index]"; without, marks it unmapped in the
    /// package's map.
    void set_port_mapping(U2B2_KD_PORT_PACKAGE package, std::string const& name, unsigned index,
                          U2B2_LOGICAL_PORT* port, bool map);
    std::string physical_name_generator(std::string const& name, int index);

private:
    void port_map(U2B2_PORT_MAP_DB* port_map_db, U2B2_CONFIG const* config, DBCM_CHIP const* chip,
                  U2B2_PORT_MAP_TYPE_ENUM kind);
};
