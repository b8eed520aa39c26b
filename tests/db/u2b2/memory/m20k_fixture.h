// A small chip of M20K block RAMs for the tests of the RAM utilities, the M20K binder and its creator: the
// sample device with two M20K blocks, "m20k_x1_y3" and "m20k_x2_y3", made current; an atom netlist of RAM
// slices with their parameters and locations; a driver atom for the slices' inputs and a sink for their
// outputs; the views, a configuration store, the port maps and a chip entry.
//
// A slice is described by a RAM_SLICE and made with every parameter that the queries read. Its inputs are
// made as the block offers them to a port of its width mode: every data input bit that a slice of that
// mode may have, the address bits of the mode and the byte enables asked for, all unconnected; its data
// outputs drive the sink.
#pragma once

#include "db/u2b2/config/u2b2_cfg_db.h"
#include "db/u2b2/config/u2b2_cfg_db_manager.h"
#include "db/u2b2/config/u2b2_config.h"
#include "db/u2b2/framework/u2b2_port_map_db.h"
#include "db/u2b2/memory/u2b2_kd_m20k_config_creator_module.h"
#include "db/u2b2/memory/u2b2_kd_m20k_ibr.h"
#include "db/u2b2/memory/u2b2_ram_util.h"
#include "db/u2b2/netlist/u2b2_atom_netlist.h"
#include "db/u2b2/netlist/u2b2_netlist_factory.h"
#include "ddb/dev/model/dev_device.h"
#include "host/design/cdb_atom_netlist.h"
#include "host/design/cdb_chip_db_entry.h"
#include "host/design/cga_interface.h"
#include "host/design/dbcm_chip.h"
#include "host/design/dmgr_utility.h"
#include "sample/devices/korbanel_m20k_graph.h"
#include "sample/devices/korbanel_sample_device.h"
#include "tests/db/u2b2/lazy_atom_bridge.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

/// One port of a RAM slice.
struct RAM_PORT {
    unsigned m_width_mode = 0;
    unsigned m_data_width = 0;
    unsigned m_byte_enables = 0;
    /// Whether the data outputs of the port drive the sink.
    bool m_outputs = false;
    /// The words that the port addresses; 0 for the whole depth of its mode.
    unsigned m_words = 0;
};

/// One RAM slice atom.
struct RAM_SLICE {
    int m_sub_location = 0;
    CDB_RAM_FLAG_ENUM m_mode = CDB_RAM_FLAG_SIMPLE_DUAL_PORT;
    RAM_PORT m_a;
    RAM_PORT m_b;
    int m_physical_port = 0;
    /// Further flags, on port A and on port B.
    std::vector<CDB_RAM_FLAG_ENUM> m_flags_a = {};
    std::vector<CDB_RAM_FLAG_ENUM> m_flags_b = {};
    /// The x of its block.
    int m_x = 1;
};

/// A slice of one bit on both ports, in a simple dual-port RAM of that width mode, port A writing and port
/// B reading.
inline RAM_SLICE one_bit_slice(unsigned mode, int sub_location) {
    return {.m_sub_location = sub_location, .m_a = {mode, 1, 0, false}, .m_b = {mode, 1, 0, true}};
}

class M20K_TEST_CHIP {
public:
    static constexpr int Y = 3;

    M20K_TEST_CHIP() : m_atoms(new CDB_ATOM_NETLIST), m_parameters(m_atoms) {
        KORBANEL_SAMPLE_DEVICE sample =
            korbanel_build_sample_device({.m_nx = 6, .m_ny = 4, .m_m20k_blocks = 2});
        DMGR_UTILITY::set_current_device(sample.m_device.release()); // the manager owns it
        m_model = std::move(sample.m_block_model);
        m_bcm_chip = std::make_unique<DBCM_CHIP>(m_model.get(), 0);
        m_chip.set_atom_netlist(m_atoms);
        cga_set_current_interface(&m_parameters);
        m_driver = m_atoms->create_node(CDB_KORBANEL_LCELL_COMB, "driver");
        m_sink = m_atoms->create_node(CDB_KORBANEL_LCELL_COMB, "sink");
    }

    ~M20K_TEST_CHIP() {
        cga_set_current_interface(nullptr);
        m_store.reset();
        U2B2_CFG_DB_MANAGER::destroy_instance();
        DMGR_UTILITY::set_current_device(nullptr);
    }

    M20K_TEST_CHIP(M20K_TEST_CHIP const&) = delete;
    M20K_TEST_CHIP& operator=(M20K_TEST_CHIP const&) = delete;

    CDB_ATOM_NODE* add_slice(RAM_SLICE const& slice) {
        CDB_ATOM_NODE* const atom =
            m_atoms->create_node(CDB_RAM_ATOM, "ram" + std::to_string(m_atoms->size()));
        unsigned const id = atom->get_id();
        RAM_PORT const* const ports[] = {&slice.m_a, &slice.m_b};
        std::vector<CDB_RAM_FLAG_ENUM> const* const flags[] = {&slice.m_flags_a, &slice.m_flags_b};
        for (int port = 0; port < 2; ++port) {
            VTL_BOOL_VECTOR bits(CDB_RAM_FLAG_COUNT);
            if (port == 0)
                bits.set_value(slice.m_mode, true);
            for (CDB_RAM_FLAG_ENUM const flag : *flags[port])
                bits.set_value(flag, true);
            m_parameters.set_flag_vec(id, CGA_FLAG_VEC_DATA_RAM_MODE_FLAGS, port, bits);
            RAM_PORT const& p = *ports[port];
            unsigned const address_width =
                U2B2_RAM_UTIL::get_address_width_by_data_width_mode(p.m_width_mode);
            m_parameters.set_uint_vec(id, CGA_UINT_VEC_DATA_RAM_ADDRESS_WIDTH, port, address_width);
            m_parameters.set_uint_vec(id, CGA_UINT_VEC_DATA_RAM_BYTE_ENABLE_WIDTH, port, p.m_byte_enables);
            m_parameters.set_uint_vec(id, CGA_UINT_VEC_DATA_RAM_DATA_WIDTH, port, p.m_data_width);
            m_parameters.set_uint_vec(id, CGA_UINT_VEC_DATA_RAM_DATA_WIDTH_MODE, port, p.m_width_mode);
            m_parameters.set_uint_vec(id, CGA_UINT_VEC_DATA_RAM_FIRST_ADDRESS, port, 0);
            unsigned const words = p.m_words != 0 ? p.m_words : 1U << address_width;
            m_parameters.set_uint_vec(id, CGA_UINT_VEC_DATA_RAM_LAST_ADDRESS, port, words - 1);
        }
        m_parameters.set_enum(id, CGA_ENUM_DATA_RAM_PHYSICAL_PORT, slice.m_physical_port);
        m_parameters.set_enum(id, CGA_ENUM_DATA_RAM_CONTENT_VIEW, CDB_RAM_PORT_A);
        m_parameters.set_enum(id, CGA_ENUM_DATA_RAM_ECC_PIPELINE_STAGE, 0);
        m_parameters.set_enum(id, CGA_ENUM_DATA_RAM_BIST_ENABLE, 0);
        m_parameters.set_bitvec(id, CGA_BITVEC_DATA_RAM_CONTENT, VTL_BOOL_VECTOR());

        bool const dual = slice.m_mode == CDB_RAM_FLAG_TRUE_DUAL_PORT;
        bool const two_addresses = dual || slice.m_mode == CDB_RAM_FLAG_SIMPLE_DUAL_PORT;
        // A slice may carry up to 40 data input bits of its width, and the address bits of its mode.
        add_inputs(atom, DB_IPORT_PORTADATAIN, slice.m_a.m_data_width == 0 ? 0 : 40);
        add_inputs(atom, DB_IPORT_PORTAADDR,
                   U2B2_RAM_UTIL::get_address_width_by_data_width_mode(slice.m_a.m_width_mode));
        add_inputs(atom, DB_IPORT_PORTABYTEENAMASKS, slice.m_a.m_byte_enables);
        if (dual) {
            add_inputs(atom, DB_IPORT_PORTBDATAIN, slice.m_b.m_data_width == 0 ? 0 : 20);
            add_inputs(atom, DB_IPORT_PORTBBYTEENAMASKS, slice.m_b.m_byte_enables);
        }
        if (two_addresses)
            add_inputs(atom, DB_IPORT_PORTBADDR,
                       U2B2_RAM_UTIL::get_address_width_by_data_width_mode(slice.m_b.m_width_mode));
        drive_outputs(atom, DB_OPORT_PORTADATAOUT, slice.m_a);
        drive_outputs(atom, DB_OPORT_PORTBDATAOUT, slice.m_b);
        U2B2_CFG_DB_MANAGER::get_or_create_instance()->set_location(
            id, GEN_COORD{slice.m_x, Y, slice.m_sub_location, 0});
        return atom;
    }

    /// The slices of one RAM of `width_mode`: one-bit slices at sub-locations `first` on.
    std::vector<CDB_ATOM_NODE*> add_one_bit_ram(unsigned width_mode, int first = 0) {
        std::vector<CDB_ATOM_NODE*> slices;
        for (unsigned slice = 0; slice < width_mode; ++slice)
            slices.push_back(add_slice(one_bit_slice(width_mode, first + static_cast<int>(slice))));
        return slices;
    }

    void add_inputs(CDB_ATOM_NODE* atom, DB_INPUT_PORT_TYPE type, unsigned count) {
        for (unsigned bit = 0; bit < count; ++bit)
            m_atoms->create_input_term(atom, type, bit);
    }

    /// Connects output `output` of the driver to the atom's input bit 0 of that type, which is made if
    /// absent; returns the input.
    CDB_ATOM_ITERM* drive(CDB_ATOM_NODE* atom, DB_INPUT_PORT_TYPE type, unsigned output) {
        m_atoms->connect(m_driver, DB_OPORT_COMBOUT, output, atom, type, 0);
        return atom->get_input_term_by_type(type, 0);
    }

    /// The configuration that the creator makes for the block at x, with the atoms and the bridge.
    U2B2_CONFIG* configure(std::vector<CDB_ATOM_NODE*> const& atoms, int x = 1) {
        DBCM_INTENT_INSTANCE const* const intent = instance(x);
        m_creator.create_configs(intent, m_store.get());
        U2B2_CONFIG* const config = m_store->get_config(intent->get_path()->get_name());
        for (CDB_ATOM_NODE* atom : atoms)
            config->add_atom(atom->get_id());
        config->set_netlist_bridge(bridge());
        return config;
    }

    /// Configured and populated.
    U2B2_CONFIG* populate(std::vector<CDB_ATOM_NODE*> const& atoms, int x = 1) {
        U2B2_CONFIG* const config = configure(atoms, x);
        m_creator.populate_config(config, &m_chip, m_model.get());
        return config;
    }

    DBCM_INTENT_INSTANCE const* instance(int x) const {
        return m_model->get_intent_instance_by_name(BCM_SYMBOL("m20k_x" + std::to_string(x) + "_y3"));
    }

    /// The bridge over a view of the atoms as they are now; made on first use, so atoms made afterwards are
    /// not in it.
    U2B2_NETLIST::ATOM_ROUTE_NETLIST_BRIDGE* bridge() { return m_bridge.get(); }

    /// The names of the graph ports bound to an atom's port bit.
    static std::vector<std::string> pins(U2B2_CONFIG const* config, CDB_ATOM_NODE const* atom, VSYM type,
                                         unsigned bit) {
        std::vector<std::string> names;
        for (unsigned const port : config->m_block->get_graph_ports_from_logical_port(
                 CDB_IBR_LOGICAL_PORT(atom->get_id(), type, bit)))
            names.emplace_back(config->m_block->get_port_name(port).cname());
        return names;
    }
    static std::vector<std::string> pins(U2B2_CONFIG const* config, CDB_ATOM_NODE const* atom,
                                         DB_INPUT_PORT_TYPE type, unsigned bit) {
        return pins(config, atom, U2B2_NETLIST::iterm_type_symbol(type), bit);
    }
    static std::vector<std::string> pins(U2B2_CONFIG const* config, CDB_ATOM_NODE const* atom,
                                         DB_OUTPUT_PORT_TYPE type, unsigned bit) {
        return pins(config, atom, U2B2_NETLIST::oterm_type_symbol(type), bit);
    }

    /// The recorded ids of a port, each read back as its block-model port name.
    std::vector<std::string> mapped(U2B2_LOGICAL_PORT const& port, U2B2_PORT_MAP_TYPE_ENUM kind) const {
        std::vector<std::string> names;
        for (VGL::UID32 const id : m_maps.get(port, kind))
            names.emplace_back(m_model->get_port_name(id).cname());
        return names;
    }

    std::unique_ptr<DBCM_DEVICE> m_model;
    std::unique_ptr<DBCM_CHIP> m_bcm_chip;
    CDB_ATOM_NETLIST* m_atoms;
    CDB_CHIP_DB_ENTRY m_chip;
    CGA_INTERFACE m_parameters;
    CDB_ATOM_NODE* m_driver;
    CDB_ATOM_NODE* m_sink;
    U2B2_KD_M20K_CONFIG_CREATOR_MODULE m_creator;
    std::unique_ptr<U2B2_CFG_DB> m_store = std::make_unique<U2B2_CFG_DB>();
    U2B2_PORT_MAP_DB m_maps;

private:
    void drive_outputs(CDB_ATOM_NODE* atom, DB_OUTPUT_PORT_TYPE type, RAM_PORT const& port) {
        if (!port.m_outputs)
            return;
        for (unsigned bit = 0; bit < port.m_data_width; ++bit)
            m_atoms->connect(atom, type, bit, m_sink, DB_IPORT_DATAA, m_sink_inputs++);
    }

    unsigned m_sink_inputs = 0;
    LAZY_ATOM_BRIDGE m_bridge{m_atoms};
};
