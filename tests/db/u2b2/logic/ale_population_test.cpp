// Population: the atoms of one ALM tied into its pin netlist, each pin recording the atom port it carries,
// in the plain way and the way the directives name.

#include "tests/db/u2b2/logic/alm_fixture.h"
#include "tests/db/u2b2/logic/lab_fixture.h"
#include "tests/support/fatal.h"

#include <gtest/gtest.h>

#include <memory>

/// Edges compare by the pin they name; for the expectations below.
static bool operator==(SOLVER_HARDWARE_NETLIST_EDGE const& a, SOLVER_HARDWARE_NETLIST_EDGE const& b) {
    return a.connecting_block == b.connecting_block && a.connecting_pin == b.connecting_pin;
}

namespace {

// These number the blocks of the pin netlist. The ALE's own records are indexed by LUT or register
// instead, so entry 0 of a LUT map belongs to LUT0 and entry 1 to LUT1.
constexpr int LUT0 = XJ_ALE_NETLIST_LUT_0;
constexpr int LUT1 = XJ_ALE_NETLIST_LUT_1;
constexpr int FF0 = XJ_ALE_NETLIST_FF_0;

/// One ALE over the chip's atoms; `atoms` are its six fragments.
struct ALE_UNDER_TEST {
    LAB_TEST_CHIP chip;
    std::unique_ptr<SOLVER_HARDWARE_ALE> ale;
    // A slot of -1 is empty. In the tests below slot 0 fills LUT0, slot 3 fills LUT1 and slot 1
    // fills FF0.
    int atoms[6] = {-1, -1, -1, -1, -1, -1};

    ALE_UNDER_TEST() {
        alm_ensure_process_data();
        // Made here and not as a plain member because an ALE takes hold of the directive store
        // when it is constructed; the chip and the process data have to be in place first.
        ale = std::make_unique<SOLVER_HARDWARE_ALE>();
    }

    // Places an atom and also enters it in its slot. An atom placed through the chip directly
    // stays out of the ALE until a test writes its id into atoms.
    CDB_ATOM_NODE* at(int fragment, CDB_ATOM_TYPE type) {
        CDB_ATOM_NODE* const atom = chip.place(type, 1, 1, fragment);
        atoms[fragment] = static_cast<int>(atom->get_id());
        return atom;
    }
    // Connections and directives have to be made before this call to be seen by it. The reset
    // comes first so that a second population does not start from the records of the one before.
    void populate() {
        ale->reset();
        ale->populate_xj_style_ale(atoms, *chip.abstraction());
    }
    // Tells which block and pin drive an input pin. The edge is returned by value, so it can still
    // be compared after the ALE is populated again.
    SOLVER_HARDWARE_NETLIST_EDGE driver(int block, int pin) const {
        return ale->get_hardware_netlist()->get_input_pin_const(block, pin)->edge;
    }
    // Builds the record expected for bit 0 of an atom's port. Input and output types are separate
    // enums with separate symbols, hence the overload below.
    static CDB_IBR_LOGICAL_PORT port(CDB_ATOM_NODE const* atom, DB_INPUT_PORT_TYPE type) {
        return {atom->get_id(), U2B2_NETLIST::iterm_type_symbol(type), 0};
    }
    static CDB_IBR_LOGICAL_PORT port(CDB_ATOM_NODE const* atom, DB_OUTPUT_PORT_TYPE type) {
        return {atom->get_id(), U2B2_NETLIST::oterm_type_symbol(type), 0};
    }
};

TEST(AlePopulation, TiesEveryDrivenPortToItsPinAndRecordsTheAtomPort) {
    ALE_UNDER_TEST t;
    CDB_ATOM_NODE* const source = t.chip.driver();
    CDB_ATOM_NODE* const clock = t.chip.driver();
    CDB_ATOM_NODE* const enable = t.chip.driver();
    CDB_ATOM_NODE* const sink = t.chip.driver();
    CDB_ATOM_NODE* const lut = t.at(0, CDB_KORBANEL_LCELL_COMB);
    CDB_ATOM_NODE* const ff = t.at(1, CDB_KORBANEL_FF);
    t.chip.connect(source, DB_OPORT_COMBOUT, lut, DB_IPORT_DATAA);
    // The same output feeds A and E, so that the test can see both pins share one net.
    t.chip.connect(source, DB_OPORT_COMBOUT, lut, DB_IPORT_DATAE);
    t.chip.tie(lut, DB_IPORT_DATAB, CDB_TIE_VCC);
    t.chip.tie(lut, DB_IPORT_DATAC, CDB_TIE_GND);
    // The term exists but has no driver, which has to leave both the pin and its record unbound.
    t.chip.m_atoms->create_input_term(lut, DB_IPORT_DATAD, 0);
    t.chip.connect(lut, DB_OPORT_COMBOUT, ff, DB_IPORT_DATAIN);
    t.chip.connect(lut, DB_OPORT_COMBOUT, sink, DB_IPORT_DATAA);
    // An output term without a sink, unlike the combinational output above, which has two. REGOUT
    // below is left the same way.
    t.chip.m_atoms->create_output_term(lut, DB_OPORT_SUMOUT, 0);
    t.chip.connect(clock, DB_OPORT_COMBOUT, ff, DB_IPORT_CLK);
    t.chip.connect(enable, DB_OPORT_COMBOUT, ff, DB_IPORT_ENA);
    t.chip.m_atoms->create_output_term(ff, DB_OPORT_REGOUT, 0);
    t.populate();

    SOLVER_HARDWARE_NETLIST const& pins = *t.ale->get_hardware_netlist();
    EXPECT_EQ(pins.get_block(LUT0).atom_id, static_cast<int>(lut->get_id()));
    EXPECT_EQ(pins.get_block(LUT1).atom_id, -1);
    EXPECT_EQ(pins.get_block(FF0).atom_id, static_cast<int>(ff->get_id()));

    SOLVER_HARDWARE_NETLIST_EDGE const source_net = t.driver(LUT0, XJ_ALE_LUT_IN_A);
    EXPECT_EQ(source_net.connecting_block, XJ_ALE_NETLIST_INPUTS);
    EXPECT_GE(source_net.connecting_pin, 2) << "a signal's net comes after VCC and GND";
    EXPECT_EQ(t.driver(LUT0, XJ_ALE_LUT_IN_E), source_net) << "one output, one net";
    EXPECT_EQ(t.driver(LUT0, XJ_ALE_LUT_IN_B), (SOLVER_HARDWARE_NETLIST_EDGE{XJ_ALE_NETLIST_INPUTS, 0}))
        << "VCC";
    EXPECT_EQ(t.driver(LUT0, XJ_ALE_LUT_IN_C), (SOLVER_HARDWARE_NETLIST_EDGE{XJ_ALE_NETLIST_INPUTS, 1}))
        << "GND";
    EXPECT_EQ(t.driver(LUT0, XJ_ALE_LUT_IN_D).connecting_block, SOLVER_UNCONNECTED) << "nothing drives D";

    CDB_IBR_LOGICAL_PORT const undefined = SOLVER_HARDWARE_ALE::UNDEFINED_PORT;
    // The index is the pin's position, A being 0 and E being 4. Inputs tied to VCC or GND count as
    // bound and get a record, while the undriven D does not.
    auto const& inputs = t.ale->m_logical_to_lut_input_map[0];
    EXPECT_EQ(inputs[0], t.port(lut, DB_IPORT_DATAA));
    EXPECT_EQ(inputs[1], t.port(lut, DB_IPORT_DATAB));
    EXPECT_EQ(inputs[2], t.port(lut, DB_IPORT_DATAC));
    EXPECT_EQ(inputs[3], undefined);
    EXPECT_EQ(inputs[4], t.port(lut, DB_IPORT_DATAE));
    EXPECT_EQ(t.ale->m_logical_to_combout_map[0], t.port(lut, DB_OPORT_COMBOUT));
    EXPECT_EQ(t.ale->m_logical_to_sumout_map[0], undefined) << "no fan-out, no binding";
    EXPECT_EQ(pins.get_output_pin_const(LUT0, XJ_ALE_LUT_OUT_SUMOUT)->pin_fanout, 0);
    for (CDB_IBR_LOGICAL_PORT const& record : t.ale->m_logical_to_lut_input_map[1])
        EXPECT_EQ(record, undefined) << "the empty LUT";

    EXPECT_EQ(t.driver(FF0, XJ_ALE_FF_IN_CLK).connecting_block, XJ_ALE_NETLIST_INPUTS);
    EXPECT_EQ(t.ale->m_logical_to_clk_map[0], t.port(ff, DB_IPORT_CLK));
    EXPECT_EQ(t.ale->m_logical_to_ena_map[0], t.port(ff, DB_IPORT_ENA)) << "bound, though it has no pin";
    EXPECT_EQ(t.ale->m_logical_to_d_map[0], t.port(ff, DB_IPORT_DATAIN));
    // REGOUT has a term but no sink, and the clear has no term at all; both end as the undefined
    // record.
    EXPECT_EQ(t.ale->m_logical_to_out_map[0], undefined);
    EXPECT_EQ(t.ale->m_logical_to_clr_map[0], undefined);
}

TEST(AlePopulation, AnAleReusedForAnotherAlmKeepsNoRecordOfTheFirst) {
    ALE_UNDER_TEST t;
    CDB_ATOM_NODE* const source = t.chip.driver();
    CDB_ATOM_NODE* const sink = t.chip.driver();
    CDB_ATOM_NODE* const first = t.at(3, CDB_KORBANEL_LCELL_COMB);
    // Fragment 9 is 6 + 3, the same slot in another group of six. It is placed without entering
    // the ALE yet.
    CDB_ATOM_NODE* const second = t.chip.place(CDB_KORBANEL_LCELL_COMB, 1, 1, 9);
    t.chip.connect(source, DB_OPORT_COMBOUT, first, DB_IPORT_DATAB);
    t.chip.connect(first, DB_OPORT_COMBOUT, sink, DB_IPORT_DATAA);
    // This sink is what gets the share output recorded and the shared-arithmetic flag set for
    // LUT1.
    t.chip.connect(first, DB_OPORT_SHAREOUT, second, DB_IPORT_SHAREIN);
    t.chip.connect(source, DB_OPORT_COMBOUT, second, DB_IPORT_DATAA);
    t.populate();
    EXPECT_EQ(t.ale->m_logical_to_lut_input_map[1][1], t.port(first, DB_IPORT_DATAB));
    EXPECT_EQ(t.ale->m_logical_to_shareout_map[1], t.port(first, DB_OPORT_SHAREOUT));
    EXPECT_EQ(t.ale->get_hardware_netlist()->get_block(LUT1).uses_shared_arith, 1);

    // The same ALE now gets the second atom in slot 3. The first atom used B and the second uses
    // A, so a record left over from the first would show at index 1.
    t.atoms[3] = static_cast<int>(second->get_id());
    t.populate();
    EXPECT_EQ(t.ale->m_logical_to_lut_input_map[1][0], t.port(second, DB_IPORT_DATAA));
    EXPECT_EQ(t.ale->m_logical_to_lut_input_map[1][1], SOLVER_HARDWARE_ALE::UNDEFINED_PORT);
    EXPECT_EQ(t.ale->m_logical_to_shareout_map[1], SOLVER_HARDWARE_ALE::UNDEFINED_PORT);
    EXPECT_EQ(t.ale->m_logical_to_sharein_map[1], t.port(second, DB_IPORT_SHAREIN));
}

TEST(AlePopulation, DirectivesPlaceEachDataInputOnTheNamedPin) {
    ALE_UNDER_TEST t;
    CDB_ATOM_NODE* const source = t.chip.driver();
    CDB_ATOM_NODE* const other = t.chip.driver();
    CDB_ATOM_NODE* const sink = t.chip.driver();
    CDB_ATOM_NODE* const lut = t.at(3, CDB_KORBANEL_LCELL_COMB);
    // Placed now but left out of the slots until the end of the test. Its one input has no
    // directive, which is what the last check needs.
    CDB_ATOM_NODE* const plain = t.chip.place(CDB_KORBANEL_LCELL_COMB, 1, 1, 0);
    t.chip.connect(source, DB_OPORT_COMBOUT, plain, DB_IPORT_DATAA);
    t.chip.connect(source, DB_OPORT_COMBOUT, lut, DB_IPORT_DATAA);
    t.chip.connect(other, DB_OPORT_COMBOUT, lut, DB_IPORT_DATAB);
    t.chip.connect(lut, DB_OPORT_COMBOUT, sink, DB_IPORT_DATAA);
    t.chip.connect(lut, DB_OPORT_SHAREOUT, sink, DB_IPORT_DATAB);
    A2C_INTERFACE* const a2c = A2C_INTERFACE::get_instance();
    // Directives are attached to input terms. Here DATAA is sent to pin 5, which is F, and DATAB
    // to pin 2, which is C, so neither lands where the plain way would put it.
    a2c->set_atom_mapping(lut->get_input_term_by_type(DB_IPORT_DATAA, 0), BCM_SYMBOL("lut_e1"));
    a2c->set_atom_mapping(lut->get_input_term_by_type(DB_IPORT_DATAB, 0), BCM_SYMBOL("lut_d_0"));
    t.populate();
    EXPECT_EQ(t.driver(LUT1, XJ_ALE_LUT_IN_F).connecting_block, XJ_ALE_NETLIST_INPUTS);
    EXPECT_EQ(t.driver(LUT1, XJ_ALE_LUT_IN_C).connecting_block, XJ_ALE_NETLIST_INPUTS);
    EXPECT_EQ(t.driver(LUT1, XJ_ALE_LUT_IN_A).connecting_block, SOLVER_UNCONNECTED);
    // The index follows the physical pin and the record keeps the atom's own port, so DATAA is
    // found at 5 and no longer at 0.
    EXPECT_EQ(t.ale->m_logical_to_lut_input_map[1][5], t.port(lut, DB_IPORT_DATAA));
    EXPECT_EQ(t.ale->m_logical_to_lut_input_map[1][2], t.port(lut, DB_IPORT_DATAB));
    EXPECT_EQ(t.ale->m_logical_to_shareout_map[1], SOLVER_HARDWARE_ALE::UNDEFINED_PORT)
        << "the directive-driven population leaves shared arithmetic out";
    EXPECT_EQ(t.ale->get_hardware_netlist()->get_block(LUT1).uses_shared_arith, 0);

    // Directives on the second LUT alone decide for both: the first LUT's inputs then need one each.
    t.atoms[0] = static_cast<int>(plain->get_id());
    ALE_UNDER_TEST* const fixture = &t;
    EXPECT_FATAL(fixture->populate(), "mappings.size() == 1");
}

TEST(AlePopulation, ADirectiveNamesItsPinByPosition) {
    struct CASE {
        char const* name;
        int pin;
    };
    // The character at index 4 selects the pin's letter, so the prefix does not matter: xxxxb_long
    // is B, pin 1. For d the digit is read at index 6, whatever stands at 5, so xxxxd?1 is pin 3;
    // for e and f it is read at index 5.
    CASE const known[] = {
        {"lut_a", 0},  {"lut_b", 1},  {"lut_d_0", 2},    {"lut_d_1", 3}, {"lut_e0", 4},
        {"lut_e1", 5}, {"lut_f0", 6}, {"xxxxb_long", 1}, {"xxxxd?1", 3},
    };
    for (CASE const& c : known)
        EXPECT_EQ(get_lut_pin_for_name(BCM_SYMBOL(c.name), BCM_SYMBOL("FRACTURED")), c.pin) << c.name;
    // Pin 7 would be the carry-in; short names are read no further than their end.
    for (char const* name : {"lut_c", "lut_f1", "lut_d", "lut_d0", "lut_e", "lut_e2", "lut", ""})
        EXPECT_FATAL(get_lut_pin_for_name(BCM_SYMBOL(name), BCM_SYMBOL("FRACTURED")),
                     std::string("Unknown LUT pin: ") + name);
}

TEST(AlePopulation, AnAtomTheViewLacksOrAnAleMadeBeforeTheDirectiveStoreIsFatal) {
    {
        ALE_UNDER_TEST t;
        // No atom of the chip has this id, so the lookup yields a null atom and stops. A slot of
        // -1 is passed over as empty instead.
        t.atoms[4] = 99999;
        ALE_UNDER_TEST* const fixture = &t;
        EXPECT_FATAL(fixture->populate(), "!atom.is_null()");
    }
    {
        LAB_TEST_CHIP chip;
        alm_ensure_process_data();
        // The store is removed while the ALE is constructed and made again afterwards. The check
        // still fails, because the ALE keeps the pointer it took at construction and does not ask
        // for the store again.
        A2C_INTERFACE::destroy_instance();
        SOLVER_HARDWARE_ALE const ale;
        A2C_INTERFACE::get_or_create_instance();
        int atoms[6] = {
            static_cast<int>(chip.place(CDB_KORBANEL_LCELL_COMB, 1, 1, 0)->get_id()), -1, -1, -1, -1, -1};
        EXPECT_FATAL(ale.ale_has_a2c_directives(atoms), "m_a2c_interface != NULL");
    }
}

TEST(AlePopulation, TheUnboundRecordNamesNoAtomThePortUndefinedAndNoBit) {
    CDB_IBR_LOGICAL_PORT const& unbound = SOLVER_HARDWARE_ALE::UNDEFINED_PORT;
    // This is -1 as an unsigned id, the same mark that an empty slot carries.
    EXPECT_EQ(unbound.get_atom_id(), 0xFFFFFFFFu);
    // Unbound outputs use this record too, so they carry an input-term type as well.
    EXPECT_EQ(CDB_IBR_GRAPH_READER::port_type(unbound).get_full_name(), "ITERM::UNDEFINED");
    // Real bits count from 0, so the record cannot equal one made for bit 0 of a port.
    EXPECT_EQ(static_cast<int>(CDB_IBR_GRAPH_READER::index(unbound)), -1);
}

} // namespace
