// The LAB tests' chip, seen from its MLAB at (3, 1), for the tests of the memory MLAB's binder, helper and
// creator: LUTRAM atoms placed by sub-location, their data, address and control bits wired one by one,
// loose configurations for the binder and the helper, and the bindings read back by graph-port name.
#pragma once

#include "db/u2b2/netlist/u2b2_atom_netlist.h"
#include "host/design/cdb_ibr_manager.h"
#include "host/names/dev_family_enum.h"
#include "tests/db/u2b2/logic/lab_fixture.h"
#include "tests/db/u2b2/port_map_readback.h"

#include <memory>
#include <string>
#include <vector>

class MLAB_TEST_CHIP : public LAB_TEST_CHIP, public PORT_MAP_READBACK<MLAB_TEST_CHIP> {
public:
    static constexpr int MLAB_X = 3;
    static constexpr int MLAB_Y = 1;

    /// A LUTRAM atom at that sub-location of the MLAB.
    CDB_ATOM_NODE* lutram(int sub_location) {
        return place(CDB_KORBANEL_LUTRAM, MLAB_X, MLAB_Y, sub_location);
    }

    /// Drives input bit `bit` of the atom from a pad; a global input comes from a global network.
    CDB_ATOM_ITERM* drive(CDB_ATOM_NODE* sink, DB_INPUT_PORT_TYPE type, unsigned bit = 0,
                          bool global = false) {
        m_atoms->connect(driver(), DB_OPORT_COMBOUT, 0, sink, type, bit);
        CDB_ATOM_ITERM* const term = sink->get_input_term_by_type(type, bit);
        if (global) {
            term->set_global_routing(1);
            term->set_global_routing_code(1);
        }
        return term;
    }
    /// Connects output bit `bit` of the atom to a new sink.
    void feed(CDB_ATOM_NODE* source, DB_OUTPUT_PORT_TYPE type, unsigned bit) {
        m_atoms->connect(source, type, bit, driver(), DB_IPORT_DATAA, 0);
    }
    /// Wires the worked slice that the binder and the creator share: two data bits in and out, address bit 2
    /// of port B and 4 of port A, a byte enable and clock 1, each from a pad.
    void wire_worked_slice(CDB_ATOM_NODE* slice) {
        for (unsigned bit = 0; bit < 2; ++bit) {
            drive(slice, DB_IPORT_PORTADATAIN, bit);
            feed(slice, DB_OPORT_PORTBDATAOUT, bit);
        }
        drive(slice, DB_IPORT_PORTBADDR, 2);
        drive(slice, DB_IPORT_PORTAADDR, 4);
        drive(slice, DB_IPORT_PORTABYTEENAMASKS, 0);
        drive(slice, DB_IPORT_CLK1);
    }

    /// A configuration of no instance, with the atoms and the bridge, for the binder and the helper.
    U2B2_CONFIG* loose_config(std::vector<CDB_ATOM_NODE*> const& atoms) {
        m_loose.push_back(std::make_unique<U2B2_CONFIG>(BCM_SYMBOL("mlab"), BCM_SYMBOL("la_mlab")));
        U2B2_CONFIG* const config = m_loose.back().get();
        for (CDB_ATOM_NODE* atom : atoms)
            config->add_atom(atom->get_id());
        config->set_netlist_bridge(bridge());
        return config;
    }

    /// The memory MLAB's block, as the chip's in-block routing manager hands it out.
    CDB_IBR_BLOCK* block() {
        if (!m_chip.get_ibr_manager())
            m_chip.set_ibr_manager(new CDB_IBR_MANAGER(m_model.get()));
        return m_chip.get_ibr_manager()->get_block_at(GEN_COORD(MLAB_X, MLAB_Y, 0, 0),
                                                      CDB_IBR_SYMBOL("la_mlab"), DEV_FAMILY_KORBANEL);
    }

    // The read-back words take the place of the LAB fixture's own.
    using PORT_MAP_READBACK<MLAB_TEST_CHIP>::mapped;

private:
    std::vector<std::unique_ptr<U2B2_CONFIG>> m_loose;
};
