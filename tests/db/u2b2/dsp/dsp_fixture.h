// A small chip of DSP blocks for the tests of the DSP creators: a block model with three "ds_dsp"
// instances, an atom netlist of MAC atoms and their drivers with their parameters, the views over it, a
// configuration store, the port maps and the chip's block settings.
//
// A MAC is made with every parameter that its settings steps read, all 0 or false unless a test changes
// them, and with the data inputs that its mode uses only.
#pragma once

#include "db/u2b2/config/u2b2_cfg_db.h"
#include "db/u2b2/config/u2b2_cfg_db_manager.h"
#include "db/u2b2/config/u2b2_config.h"
#include "db/u2b2/dsp/u2b2_kd_dsp_config_creator_module.h"
#include "db/u2b2/framework/u2b2_port_map_db.h"
#include "db/u2b2/netlist/u2b2_netlist.h"
#include "host/design/cdb_chip_db_entry.h"
#include "host/design/cga_interface.h"
#include "host/design/dbcm_chip.h"
#include "host/design/dbcm_device_builder.h"
#include "host/design/dbcm_dsp_block.h"
#include "tests/db/u2b2/lazy_atom_bridge.h"
#include "tests/db/u2b2/port_map_readback.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

/// The parameters that the settings steps read, by kind and key.
inline constexpr int DSP_TEST_ENUM_KEYS[] = {131, 161, 150, 162, 155, 148, 149, 151, 152, 153,
                                             154, 157, 158, 159, 160, 163, 164, 165, 187};
inline constexpr int DSP_TEST_BOOL_KEYS[] = {476, 477, 480, 481, 482, 483, 523, 465, 473, 475, 478, 479};
inline constexpr int DSP_TEST_INT_KEYS[] = {360, 364, 357, 367, 354, 362, 358, 356,
                                            353, 361, 359, 366, 368, 363, 355, 365};
inline constexpr int DSP_TEST_UINT_KEYS[] = {323, 324};

class DSP_TEST_CHIP : public PORT_MAP_READBACK<DSP_TEST_CHIP> {
public:
    /// The three instances, at (5, 1), (5, 2) and (5, 3).
    static constexpr char const* INSTANCES[] = {"dsp_x5_y1", "dsp_x5_y2", "dsp_x5_y3"};

    DSP_TEST_CHIP() : m_atoms(new CDB_ATOM_NETLIST), m_parameters(m_atoms) {
        DBCM_DEVICE_BUILDER build(*m_model);
        IHC_BLOCK const* const block =
            build.add_block(BCM_SYMBOL(DBCM_DSP_BLOCK_NAME), dbcm_dsp_block_ports());
        DBCM_INTENT const* const intent = build.add_intent(BCM_SYMBOL(DBCM_DSP_INTENT_TYPE), block);
        int y = 1;
        for (char const* name : INSTANCES)
            build.add_instance(nullptr, BCM_SYMBOL(name), intent, {5, y++, 0});
        m_chip.set_atom_netlist(m_atoms);
        cga_set_current_interface(&m_parameters);
    }

    ~DSP_TEST_CHIP() {
        cga_set_current_interface(nullptr);
        m_store.reset();
        U2B2_CFG_DB_MANAGER::destroy_instance();
    }

    DSP_TEST_CHIP(DSP_TEST_CHIP const&) = delete;
    DSP_TEST_CHIP& operator=(DSP_TEST_CHIP const&) = delete;

    /// A MAC atom of that mode with every parameter at 0, except that operand source 161 is 1 so that the
    /// coefficients are off; with `with_inputs`, it has the data inputs that the mode uses without the
    /// pre-adder: in the 18x19 style AX and BX 0-17, AY and BY 0-18; in the 27x27 style AX and AY 0-26.
    CDB_ATOM_NODE* add_mac(int mode, bool with_inputs = true, CDB_ATOM_TYPE type = CDB_KORBANEL_MAC) {
        CDB_ATOM_NODE* const mac = m_atoms->create_node(type, "mac" + std::to_string(m_atoms->size()));
        unsigned const id = mac->get_id();
        for (int key : DSP_TEST_ENUM_KEYS)
            m_parameters.set_enum(id, static_cast<CGA_ENUM_DATA_ENUM>(key), 0);
        for (int key : DSP_TEST_BOOL_KEYS)
            m_parameters.set_bool(id, static_cast<CGA_BOOL_DATA_ENUM>(key), false);
        for (int key : DSP_TEST_INT_KEYS)
            m_parameters.set_int(id, static_cast<CGA_INT_DATA_ENUM>(key), 0);
        for (int key : DSP_TEST_UINT_KEYS)
            m_parameters.set_uint(id, static_cast<CGA_UINT_DATA_ENUM>(key), 0);
        m_parameters.set_enum(id, CGA_ENUM_DATA_MAC_MODE, mode);
        m_parameters.set_enum(id, CGA_ENUM_DATA_MAC_OPERAND_SOURCE_MAX, 1);
        if (!with_inputs)
            return mac;
        if (mode == 9) {
            add_inputs(mac, DB_IPORT_AX, 27);
            add_inputs(mac, DB_IPORT_AY, 27);
        } else {
            add_inputs(mac, DB_IPORT_AX, 18);
            add_inputs(mac, DB_IPORT_BX, 18);
            add_inputs(mac, DB_IPORT_AY, 19);
            add_inputs(mac, DB_IPORT_BY, 19);
        }
        return mac;
    }

    /// An atom that only drives: its outputs are made as they are connected.
    CDB_ATOM_NODE* add_driver() { return m_atoms->create_node(CDB_KORBANEL_LCELL_COMB, "driver"); }

    void add_inputs(CDB_ATOM_NODE* atom, DB_INPUT_PORT_TYPE type, unsigned width) {
        for (unsigned bit = 0; bit < width; ++bit)
            m_atoms->create_input_term(atom, type, bit);
    }

    /// Connects bit `bit` of the driver's COMBOUT to the input, which is made if absent.
    CDB_ATOM_ITERM* drive(CDB_ATOM_NODE* driver, unsigned driver_bit, CDB_ATOM_NODE* sink,
                          DB_INPUT_PORT_TYPE type, unsigned bit) {
        m_atoms->connect(driver, DB_OPORT_COMBOUT, driver_bit, sink, type, bit);
        return sink->get_input_term_by_type(type, bit);
    }

    /// The configuration that the creator makes for the instance, with the atoms and the bridge.
    U2B2_CONFIG* configure(U2B2_CONFIG_CREATOR_MODULE& creator, char const* instance,
                           std::initializer_list<CDB_ATOM_NODE*> atoms) {
        DBCM_INTENT_INSTANCE const* const intent = m_model->get_intent_instance_by_name(BCM_SYMBOL(instance));
        creator.create_configs(intent, m_store.get());
        U2B2_CONFIG* const config = m_store->get_config(intent->get_path()->get_name());
        for (CDB_ATOM_NODE* atom : atoms)
            config->add_atom(atom->get_id());
        config->set_netlist_bridge(bridge());
        return config;
    }

    /// The bridge over a view of the atoms as they are now; made on first use.
    U2B2_NETLIST::ATOM_ROUTE_NETLIST_BRIDGE* bridge() { return m_bridge.get(); }

    /// The ports that a register of the MAC is mapped to, each as "instance/port". A DSP block keys its
    /// registers by name alone, without the register flags, in either kind of map.
    std::vector<std::string> mapped_register(CDB_ATOM_NODE const* atom, char const* name,
                                             U2B2_PORT_MAP_TYPE_ENUM kind) const {
        return mapped(U2B2_LOGICAL_PORT(atom->get_id(), VSYM::use(U2B2_LOGICAL_PORT::REGISTER, name), 0),
                      kind);
    }

    std::unique_ptr<DBCM_DEVICE> m_model = std::make_unique<DBCM_DEVICE>();
    CDB_ATOM_NETLIST* m_atoms;
    CDB_CHIP_DB_ENTRY m_chip;
    CGA_INTERFACE m_parameters;
    std::unique_ptr<U2B2_CFG_DB> m_store = std::make_unique<U2B2_CFG_DB>();
    U2B2_PORT_MAP_DB m_maps;
    DBCM_CHIP m_bcm_chip{m_model.get(), 0};

private:
    LAZY_ATOM_BRIDGE m_bridge{m_atoms};
};

/// The bits of a bit vector that are set.
inline std::vector<unsigned> set_bits(VTL_BOOL_VECTOR const* bits) {
    std::vector<unsigned> positions;
    for (unsigned i = 0; bits && i < bits->size(); ++i)
        if (bits->get_value(i))
            positions.push_back(i);
    return positions;
}
