// The DSP creator's port maps: the MAC atom's data inputs onto "leim", its results onto "macoutl" and
// "macoutr", its control inputs onto "leim" or, when a global network feeds a clock or clear, "labclk",
// its cascade and chain buses bit for bit, and in the timing map its three clock registers.
#include "db/u2b2/dsp/u2b2_kd_dsp_config_creator_module.h"

#include "db/u2b2/config/u2b2_config.h"
#include "db/u2b2/framework/u2b2_cdb_shared.h"
#include "db/u2b2/framework/u2b2_port_map_db.h"
#include "db/u2b2/netlist/u2b2_atom_netlist.h"
#include "db/u2b2/netlist/u2b2_term_iteration.h"
#include "host/design/dbcm_chip.h"

using U2B2_NETLIST::ITERM_PTR;
using U2B2_NETLIST::OTERM_PTR;

namespace {

/// The control inputs of the LSIM lines: atom port, bit, IP port.
constexpr struct {
    DB_INPUT_PORT_TYPE m_type;
    // The bit serves twice: it selects the atom's terminal, and it is the IP bit whose routing
    // line is looked up.
    unsigned short m_bit;
    IP_INPUT_PORT_TYPE m_ip_type;
} s_lsim_ports[] = {
    {DB_IPORT_SUB, 0, IP_INPUT_SUB},
    {DB_IPORT_ACCUMULATE, 0, IP_INPUT_ACCUMULATE},
    {DB_IPORT_LOADCONST, 0, IP_INPUT_LOADCONST},
    {DB_IPORT_NEGATE, 0, IP_INPUT_NEGATE},
    {DB_IPORT_CLK, 0, IP_INPUT_CLOCK},
    {DB_IPORT_CLK, 1, IP_INPUT_CLOCK},
    {DB_IPORT_CLK, 2, IP_INPUT_CLOCK},
    {DB_IPORT_ENA, 0, IP_INPUT_ENABLE},
    {DB_IPORT_ENA, 1, IP_INPUT_ENABLE},
    {DB_IPORT_ENA, 2, IP_INPUT_ENABLE},
    {DB_IPORT_ACLR, 0, IP_INPUT_CLEAR},
    {DB_IPORT_ACLR, 1, IP_INPUT_CLEAR},
};

/// The clock registers of the timing map: the clock bit and the register's name.
constexpr struct {
    // The bit picks the clock input whose line the named register is recorded on.
    unsigned short m_bit;
    char const* m_register;
} s_timing_registers[] = {
    {0, "register_clock0"},
    {1, "register_clock1"},
    {2, "register_clock2"},
};

ITERM_SYMBOL iterm_symbol(DB_INPUT_PORT_TYPE type) {
    return ITERM_SYMBOL(U2B2_NETLIST::iterm_type_symbol(type));
}

OTERM_SYMBOL oterm_symbol(DB_OUTPUT_PORT_TYPE type) {
    return OTERM_SYMBOL(U2B2_NETLIST::oterm_type_symbol(type));
}

/// The line of a clock or clear bit: "labclk" with the global IP port when a global network drives it,
/// else "leim" with the row's IP port.
struct DSP_CONTROL_LINE {
    char const* m_bus;
    IP_INPUT_PORT_TYPE m_ip_type;
};

// The terminal must not be null. Only clocks and clears can move to "labclk": a global network on
// an enable still gives "leim" with IP_INPUT_ENABLE, while one on a clock gives "labclk" with
// IP_INPUT_GLOBAL_CLOCK. The caller then looks up the line with the IP port returned here, so bus
// and port must change together.
DSP_CONTROL_LINE control_line(DB_INPUT_PORT_TYPE type, IP_INPUT_PORT_TYPE ip_type, ITERM_PTR const& iterm) {
    // The source is tested first, so a terminal without one stays on "leim" and is_global is not
    // asked.
    if (iterm->get_source() && iterm->is_global()) {
        if (type == DB_IPORT_CLK)
            return {"labclk", IP_INPUT_GLOBAL_CLOCK};
        if (type == DB_IPORT_ACLR)
            return {"labclk", IP_INPUT_GLOBAL_CLEAR};
    }
    return {"leim", ip_type};
}

} // namespace

void U2B2_KD_DSP_CONFIG_CREATOR_MODULE::port_map_timing(U2B2_PORT_MAP_DB* port_map_db,
                                                        U2B2_CONFIG const* config, DBCM_CHIP const* chip) {
    port_map(port_map_db, config, chip, TIMING);
}

void U2B2_KD_DSP_CONFIG_CREATOR_MODULE::port_map_top_level(U2B2_PORT_MAP_DB* port_map_db,
                                                           U2B2_CONFIG const* config, DBCM_CHIP const* chip) {
    port_map(port_map_db, config, chip, TOP_LEVEL);
}

// Both public entry points come here and differ only in the map they fill. The settings must
// already have been populated from the atom, because the data input step needs the mode and is
// fatal without it.
void U2B2_KD_DSP_CONFIG_CREATOR_MODULE::port_map(U2B2_PORT_MAP_DB* port_map_db, U2B2_CONFIG const* config,
                                                 DBCM_CHIP const* chip, U2B2_PORT_MAP_TYPE_ENUM kind) {
    // This comes before the netlist lookup, so such a configuration needs no bridge and leaves the
    // map unchanged.
    if (config->m_instance_path == nullptr || config->m_atom_ids.empty())
        return;
    // The smallest atom id is taken again, so the ports belong to the same atom from which
    // populate_config derived the settings.
    U2B2_NETLIST::NODE_PTR const node = atom_netlist_of(config)->get_node(*config->m_atom_ids.begin());
    U2B2_CDB_CHECK_MSG(node, "!atom_node.is_null()");

    // The package only borrows its pointers. The local node pointer above outlives all the steps,
    // which keeps the raw node in the package usable.
    U2B2_KD_PORT_PACKAGE const package{port_map_db,        chip,       config->m_instance_path,
                                       config->m_settings, node.get(), kind};
    map_dsp_input_data_ports(package);
    map_dsp_output_data_ports(package);
    map_dsp_lsim_ports(package);
    map_dsp_inter_block_ports(package);
    // The clock registers are recorded for timing only; that step writes to the timing map by
    // itself, so calling it for the top level would change the wrong map.
    if (kind == TIMING)
        map_dsp_timing_registers(package);
}

// A data bit takes two lookups: from atom port and bit to IP port and bit under the block's
// settings, then from the IP bit to its "leim" line.
void U2B2_KD_DSP_CONFIG_CREATOR_MODULE::map_dsp_input_data_ports(U2B2_KD_PORT_PACKAGE package) {
    unsigned const atom = package.m_node->get_id();
    u2b2_for_each_iterm(package.m_node, [&](ITERM_PTR const& term) {
        VSYM const type = dsp_bcm_port_type(U2B2_NETLIST::input_port_type_of(term->get_type()));
        int const bit = term->get_index();
        IP_INPUT_PORT_TYPE ip_type{};
        int ip_bit = 0;
        // Terminals that no applicable row names are passed over without an error; control and bus
        // inputs have their own steps. A named port with an uncovered bit is fatal inside the
        // lookup.
        if (!find_input_ip_from_logical(*package.m_properties, type, bit, &ip_type, &ip_bit))
            return;
        U2B2_LOGICAL_PORT port(atom, term->get_type(), static_cast<unsigned>(bit));
        set_port_mapping(package, "leim",
                         static_cast<unsigned>(find_routing_index_from_input_ip(ip_type, ip_bit)), &port,
                         true);
    });
}

void U2B2_KD_DSP_CONFIG_CREATOR_MODULE::map_dsp_output_data_ports(U2B2_KD_PORT_PACKAGE package) {
    unsigned const atom = package.m_node->get_id();
    u2b2_for_each_oterm(package.m_node, [&](OTERM_PTR const& term) {
        // An output for which this is false gets neither a mapping nor an unmapped mark.
        if (!dsp_oterm_feeds(term))
            return;
        VSYM const type = dsp_bcm_port_type(U2B2_NETLIST::output_port_type_of(term->get_type()));
        int const bit = term->get_index();
        ROUTING_OUTPUT_PORT_TYPE routing{};
        int index = 0;
        // Only result outputs have a row, so others, such as the chain and scan outputs, are left
        // to the inter-block step.
        if (!find_output_routing_from_logical(*package.m_properties, type, bit, &routing, &index))
            return;
        // Only these two buses have a name below; a row for a further bus would need one too, or
        // it would be taken for "macoutr".
        U2B2_CDB_CHECK_MSG(routing == ROUTING_OUTPUT_LEFT || routing == ROUTING_OUTPUT_RIGHT,
                           "Invalid routing output type");
        U2B2_LOGICAL_PORT port(atom, term->get_type(), static_cast<unsigned>(bit));
        // Bit 5 of DB_OPORT_RESULTA goes to "macoutl[5]", bit 40 to "macoutr[3]", and bit 5 of
        // DB_OPORT_RESULTB to "macoutr[5]".
        set_port_mapping(package, routing == ROUTING_OUTPUT_LEFT ? "macoutl" : "macoutr",
                         static_cast<unsigned>(index), &port, true);
    });
}

// A control input ends in one of three ways: one with a source is mapped to its line, one tied to
// a constant is marked unmapped, and one with neither is left out of the map altogether.
void U2B2_KD_DSP_CONFIG_CREATOR_MODULE::map_dsp_lsim_ports(U2B2_KD_PORT_PACKAGE package) {
    unsigned const atom = package.m_node->get_id();
    for (auto const& row : s_lsim_ports) {
        ITERM_PTR const iterm = package.m_node->get_iterm_by_type(iterm_symbol(row.m_type), row.m_bit);
        // The atom need not have every control terminal in the list.
        if (!iterm)
            continue;
        U2B2_LOGICAL_PORT port(atom, iterm->get_type(), row.m_bit);
        if (iterm->get_source()) {
            DSP_CONTROL_LINE const line = control_line(row.m_type, row.m_ip_type, iterm);
            // The lookup is fatal when the routing table has no line for this IP port and bit, so
            // each row of the list needs one on "leim", and the clocks and clears need one on
            // "labclk" as well.
            int const index = find_routing_index_from_input_ip(line.m_ip_type, row.m_bit);
            set_port_mapping(package, line.m_bus, static_cast<unsigned>(index), &port, true);
        } else if (iterm->is_vcc_or_gnd()) {
            // The name and index are placeholders: with map false, set_port_mapping reads neither.
            set_port_mapping(package, "DO_NOT_MAP", 0, &port, false);
        }
    }
}

void U2B2_KD_DSP_CONFIG_CREATOR_MODULE::map_dsp_inter_block_ports(U2B2_KD_PORT_PACKAGE package) {
    unsigned const atom = package.m_node->get_id();
    // These buses need no routing lookup, as bit i of the terminal is line i of the bus. A
    // terminal is mapped whenever the atom has it, whether or not anything is connected to it.
    auto const map_bus = [&](ITERM_SYMBOL in_type, char const* in_bus, OTERM_SYMBOL out_type,
                             char const* out_bus, unsigned short width) {
        // One width serves both directions, and bits that the atom lacks are skipped one by one,
        // so a narrower bus is no error. Bits at or above the width are not mapped.
        for (unsigned short i = 0; i < width; ++i) {
            if (ITERM_PTR const iterm = package.m_node->get_iterm_by_type(in_type, i)) {
                U2B2_LOGICAL_PORT port(atom, iterm->get_type(), i);
                set_port_mapping(package, in_bus, i, &port, true);
            }
            if (OTERM_PTR const oterm = package.m_node->get_oterm_by_type(out_type, i)) {
                U2B2_LOGICAL_PORT port(atom, oterm->get_type(), i);
                set_port_mapping(package, out_bus, i, &port, true);
            }
        }
    };
    map_bus(iterm_symbol(DB_IPORT_SCANIN), "cascadein", oterm_symbol(DB_OPORT_SCANOUT), "cascadeout", 27);
    map_bus(iterm_symbol(DB_IPORT_CHAININ), "chainin", oterm_symbol(DB_OPORT_CHAINOUT), "chainout", 64);
}

void U2B2_KD_DSP_CONFIG_CREATOR_MODULE::map_dsp_timing_registers(U2B2_KD_PORT_PACKAGE package) {
    unsigned const atom = package.m_node->get_id();
    ITERM_SYMBOL const clock = iterm_symbol(DB_IPORT_CLK);
    for (auto const& row : s_timing_registers) {
        ITERM_PTR const iterm = package.m_node->get_iterm_by_type(clock, row.m_bit);
        if (!iterm)
            continue;
        // The port is identified by the register's name instead of a terminal type. Each clock has
        // a name of its own, so the bit is 0 in all three.
        U2B2_LOGICAL_PORT const port(atom, VSYM::use(U2B2_LOGICAL_PORT::REGISTER, row.m_register), 0);
        // The register goes on the line that its clock input uses: with a global clock on bit 1,
        // "register_clock1" lands on the "labclk" line of IP_INPUT_GLOBAL_CLOCK bit 1. Without a
        // source the line is the "leim" one.
        DSP_CONTROL_LINE const line = control_line(DB_IPORT_CLK, IP_INPUT_CLOCK, iterm);
        int const index = find_routing_index_from_input_ip(line.m_ip_type, row.m_bit);
        // The timing map, whatever the package's map.
        dsp_map_physical_port(package.m_port_map_db, package.m_chip, package.m_hpath, line.m_bus, index, port,
                              TIMING);
    }
}

void U2B2_KD_DSP_CONFIG_CREATOR_MODULE::set_port_mapping(U2B2_KD_PORT_PACKAGE package,
                                                         std::string const& name, unsigned index,
                                                         U2B2_LOGICAL_PORT* port, bool map) {
    // A mapping passes the map kind along as an argument, whereas removing one takes a different
    // call for each map, so any kind other than TOP_LEVEL is treated as timing there.
    if (map) {
        dsp_map_physical_port(package.m_port_map_db, package.m_chip, package.m_hpath, name,
                              static_cast<int>(index), *port, package.m_map_type);
    } else if (package.m_map_type == TOP_LEVEL) {
        package.m_port_map_db->unmap(*port);
    } else {
        package.m_port_map_db->timing_unmap(*port);
    }
}

std::string U2B2_KD_DSP_CONFIG_CREATOR_MODULE::physical_name_generator(std::string const& name, int index) {
    return dsp_physical_name(name, index);
}
