// Maps the ports of the one atom of a floating-point DSP block onto the DSP block's lines, for one port-map
// call: each atom port bit to an IP bit by the floating-point input or the output table, each IP bit to a
// routing line by the routing rows, each line to the block's port id. The cascade and chain buses, and the
// clock registers of the timing map, are mapped by fixed loops.
//
// Inputs tied to a constant are marked unmapped, and only they; a clock or clear fed by a global network
// enters on "labclk" instead of "leim". A utility lives on its caller's stack: construct it with the atom,
// bind it with setup_portmap_variables, map, and let it go.
#pragma once

#include "db/u2b2/dsp/u2b2_kd_dsp_tables.h"
#include "host/core/mem_manager.h"

#include <memory>
#include <string>

class DBCM_CHIP;
class U2B2_PORT_MAP_DB;

/// An atom port's bits `l_start_bus` to `l_end_bus` drive IP bits from `p_start_bus`; `p_end_bus` is kept
/// for readers of the tables.
struct U2B2_DSP_INPUT_LOGICAL_TO_IP_MAP {
    int logical_type;
    int l_start_bus;
    int l_end_bus;
    IP_PORT_TYPE physical_type;
    int p_start_bus;
    int p_end_bus;
};
using U2B2_DSP_OUTPUT_LOGICAL_TO_IP_MAP = U2B2_DSP_INPUT_LOGICAL_TO_IP_MAP;

class U2B2_CDB_API U2B2_KD_DSP_PORTMAP_UTIL {
public:
    using ATOM = U2B2_NETLIST::U2B2_AUTO_PTR<U2B2_NETLIST::NODE>;

    /// The atom's handle stays with the caller and outlives the utility.
    explicit U2B2_KD_DSP_PORTMAP_UTIL(ATOM const* atom);
    virtual ~U2B2_KD_DSP_PORTMAP_UTIL();

    U2B2_KD_DSP_PORTMAP_UTIL(U2B2_KD_DSP_PORTMAP_UTIL const&) = delete;
    U2B2_KD_DSP_PORTMAP_UTIL& operator=(U2B2_KD_DSP_PORTMAP_UTIL const&) = delete;

    /// Binds the utility to the database, the chip, the block instance and the map that it fills; once,
    /// before any mapping. None of them is owned.
    void setup_portmap_variables(U2B2_PORT_MAP_DB* port_map_db, DBCM_CHIP const* chip, BCM_HPATH const* hpath,
                                 U2B2_PORT_MAP_TYPE_ENUM map_type);

    VSYM get_input_port_type_vsym(DB_INPUT_PORT_TYPE type);
    VSYM get_output_port_type_vsym(DB_OUTPUT_PORT_TYPE type);
    bool is_port_index_in_range(VSYM a, VSYM b, int first, int last, int bit);
    /// The IP port and bit of the term's bit under the first row that covers it; false, leaving the
    /// outputs alone, when none does.
    bool find_input_ip_port_and_index(U2B2_DSP_INPUT_LOGICAL_TO_IP_MAP const* rows, int count,
                                      U2B2_NETLIST::U2B2_AUTO_PTR<U2B2_NETLIST::ITERM> const& term,
                                      IP_PORT_TYPE* ip_type, int* ip_bit);
    bool find_output_ip_port_and_index(U2B2_DSP_OUTPUT_LOGICAL_TO_IP_MAP const* rows, int count,
                                       U2B2_NETLIST::U2B2_AUTO_PTR<U2B2_NETLIST::OTERM> const& term,
                                       IP_PORT_TYPE* ip_type, int* ip_bit);
    bool is_routing_index_in_range(IP_PORT_TYPE a, IP_PORT_TYPE b, int first, int last, int bit);
    /// The routing line of the IP bit under the first row that covers it; false when none does.
    bool find_routing_index(U2B2_DSP_IP_TO_ROUTING_MAP const* rows, int count, IP_PORT_TYPE ip_type,
                            int ip_bit, std::string* name, int* index);
    std::string get_port_name_string(std::string const& name, unsigned index);
    /// Records the port for the line "name[index]" in the utility's map.
    void set_port_mapping(std::string const& name, unsigned index, U2B2_LOGICAL_PORT* port);
    /// Maps one bit of one atom port when the atom has it.
    void map_single_iterm(VSYM type, std::string const& name, unsigned short logical_bit,
                          unsigned short physical_bit);
    void map_single_oterm(VSYM type, std::string const& name, unsigned short logical_bit,
                          unsigned short physical_bit);
    void map_input_ports(U2B2_DSP_INPUT_LOGICAL_TO_IP_MAP const* rows, int count,
                         U2B2_DSP_IP_TO_ROUTING_MAP const* routing, int routing_count);
    void map_output_ports(U2B2_DSP_OUTPUT_LOGICAL_TO_IP_MAP const* rows, int count,
                          U2B2_DSP_IP_TO_ROUTING_MAP const* routing, int routing_count);
    void map_fp_dsp_input_ports();
    void map_data_output_ports();
    void map_dsp_inter_block_ports();
    /// The atom's clock registers, always into the timing map.
    void map_timing_registers();

    /// The mode tables of the fixed-point creator, for readers; no operation here reads them.
    static U2B2_DSP_MODE_LOGICAL_TO_IP_MAP const* const dsp_op_style_map_18x19;
    static U2B2_DSP_MODE_LOGICAL_TO_IP_MAP const* const dsp_op_style_map_27x27;
    static U2B2_DSP_INPUT_LOGICAL_TO_IP_MAP const fpdsp_data_input_map[19];
    static U2B2_DSP_OUTPUT_LOGICAL_TO_IP_MAP const dsp_data_output_map[7];
    static U2B2_DSP_IP_TO_ROUTING_MAP const dataout_to_macout_mapping[2];
    /// The input routing rows, shared with the fixed-point creator.
    static U2B2_DSP_IP_TO_ROUTING_MAP const* datain_to_leim_mapping();

private:
    int m_mode_18x19_count;
    int m_mode_27x27_count;
    int m_fpdsp_data_input_count;
    int m_dsp_data_output_count;
    int m_datain_routing_count;
    int m_dataout_routing_count;
    U2B2_PORT_MAP_DB* m_port_map_db = nullptr;
    DBCM_CHIP const* m_chip = nullptr;
    BCM_HPATH const* m_hpath = nullptr;
    ATOM const* m_atom;
    U2B2_PORT_MAP_TYPE_ENUM m_map_type = TIMING;
    /// The translator, booked to the library like the utility's other allocations.
    struct TRACKED_TRANSLATOR final : DBS_TRANSLATOR, MEM_TRACKED<TRACKED_TRANSLATOR> {};
    std::unique_ptr<TRACKED_TRANSLATOR> m_translator;
};
