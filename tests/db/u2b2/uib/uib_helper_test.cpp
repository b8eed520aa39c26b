/*
 * Checks how the helper keeps facts about slices, atoms and ports in a configuration's flat
 * property table, each under a key built as text. The fixture supplies a test chip, which makes
 * atoms and configurations, and one helper. Tests write through the helper and then read back
 * through its getters or straight from m_settings under a spelled-out key, so an error shared by a
 * setter and its getter still shows. Port paths are derived from the block's bindings, so m_block
 * must be set and the ports bound before the path setters run.
 */
#include "db/u2b2/uib/u2b2_uib_config_helper.h"
#include "host/design/vsym_property_table_builder.h"
#include "tests/db/u2b2/uib/uib_fixture.h"
#include "tests/support/fatal.h"

#include <gtest/gtest.h>

namespace {

using HELPER = U2B2_UIB_CONFIG_HELPER;

class UibHelper : public testing::Test {
protected:
    // Reads the table without the helper's getters. The kind is checked first, so a value stored
    // as another type is reported under its key. That expectation does not end the function, so
    // get_int runs even after a mismatch.
    int stored_int(U2B2_CONFIG const* config, char const* key) const {
        BCM_SYMBOL const symbol(key);
        EXPECT_EQ(VSYM_PROPERTY_TABLE_READER::kind(*config->m_settings, symbol),
                  VSYM_PROPERTY_TABLE_READER::KIND_INT)
            << key;
        return config->m_settings->get_int(symbol);
    }

    // GoogleTest builds a new fixture object for each test, so no test sees the atoms or
    // configurations made by another.
    UIB_TEST_CHIP m_chip;
    HELPER m_helper;
};

// A key is a numbered owner, two underscores and the property name. A port key puts the port name
// and the bit in brackets before the underscores, so bit 0 is spelled out too and bits of one port
// never share a key.
TEST_F(UibHelper, KeysSpellSliceAtomAndPortBit) {
    struct CASE {
        BCM_SYMBOL m_key;
        char const* m_text;
    };
    // The numbers go in as unsigned but print as 32-bit signed values: 0x80000000 becomes
    // -2147483648 and 0xFFFFFFFF becomes -1. Code that builds or parses such keys elsewhere must
    // spell them the same way.
    CASE const cases[] = {
        {m_helper.get_slice_symbol(5, "ATOM_ID"), "SLICE_5__ATOM_ID"},
        {m_helper.get_atom_property_symbol(7, "X"), "ATOM_7__X"},
        {m_helper.get_atom_port_symbol(7, "CLK0", 0, "PHYSICAL_PATH"), "ATOM_7_PORT_CLK0[0]__PHYSICAL_PATH"},
        {m_helper.get_atom_port_symbol(12, "DATAIN", 3, "P"), "ATOM_12_PORT_DATAIN[3]__P"},
        // Slices and atoms print signed.
        {m_helper.get_atom_property_symbol(0x80000000U, "Z"), "ATOM_-2147483648__Z"},
        {m_helper.get_slice_symbol(0xFFFFFFFFU, "ATOM_ID"), "SLICE_-1__ATOM_ID"},
    };
    for (CASE const& c : cases) {
        // The text alone does not identify a symbol, because two namespaces can hold the same
        // text; hence the separate check.
        EXPECT_EQ(c.m_key.get_namespace(), BCM_SYMBOL::my_namespace()) << c.m_text;
        EXPECT_STREQ(c.m_key.cname(), c.m_text);
    }
}

// Indexing an atom writes both directions: the slice's key leads to the atom's id, and the atom's
// keys lead to its X, Y and Z. The slice number is the atom's Z, so the writer at Z 5 is found
// under SLICE_5.
TEST_F(UibHelper, ASliceRecordsItsAtomAndPlace) {
    CDB_ATOM_NODE* const writer = m_chip.add_atom(CDB_KORBANEL_UIB_WDRC, 12, 34, 5);
    CDB_ATOM_NODE* const reader = m_chip.add_atom(CDB_KORBANEL_UIB_RDRC, 12, 34, 19);
    U2B2_CONFIG* const config = m_chip.loose_config({writer, reader});
    m_helper.populate_atom_slice_index(config, writer->get_id());
    m_helper.populate_atom_slice_index(config, reader->get_id());

    // The chip hands out the ids, so the expected keys are built from get_id() and not from fixed
    // numbers.
    std::string const w = "ATOM_" + std::to_string(writer->get_id()) + "__";
    EXPECT_EQ(stored_int(config, "SLICE_5__ATOM_ID"), static_cast<int>(writer->get_id()));
    EXPECT_EQ(stored_int(config, (w + "X").c_str()), 12);
    EXPECT_EQ(stored_int(config, (w + "Y").c_str()), 34);
    EXPECT_EQ(stored_int(config, (w + "Z").c_str()), 5);
    EXPECT_EQ(stored_int(config, "SLICE_19__ATOM_ID"), static_cast<int>(reader->get_id()));
    EXPECT_EQ(m_helper.get_slice_int_property(config, 19, "ATOM_ID"), static_cast<int>(reader->get_id()));
    EXPECT_EQ(m_helper.get_atom_int_property(config, reader->get_id(), "Z"), 19);
    // Two atoms with four entries each (ATOM_ID, X, Y and Z) make 8; a larger size would mean that
    // indexing stored something unasked for.
    EXPECT_EQ(VSYM_PROPERTY_TABLE_READER::size(*config->m_settings), 8u);
}

// Reading what was never written is no error; each getter has its own answer for it. An integer
// gives -1, which a caller cannot tell from a stored -1, and a symbol property gives a symbol that
// is not null, so is_null() does not detect absence.
TEST_F(UibHelper, UnwrittenPropertiesReadAsNone) {
    U2B2_CONFIG* const config = m_chip.loose_config({});
    EXPECT_EQ(m_helper.get_slice_int_property(config, 3, "ATOM_ID"), -1);
    EXPECT_EQ(m_helper.get_atom_int_property(config, 3, "X"), -1);
    EXPECT_EQ(m_helper.get_port_path_info(config, 3, DB_IPORT_CLK0, 0), HELPER::UCB_INVALID);
    EXPECT_EQ(m_helper.get_custom_symbol_property(config, "DEVICE_NAME"), BCM_SYMBOL(""));
    EXPECT_FALSE(m_helper.get_custom_symbol_property(config, "DEVICE_NAME").is_null());
}

// The last argument means opposite things in the two groups of setters. For slice and atom
// properties, true lets a call replace an existing entry and false demands that there is none. For
// custom symbol properties, true forbids changing the value, though writing the same value again
// is fine, and false replaces it freely.
TEST_F(UibHelper, WriteOnceRules) {
    U2B2_CONFIG* const config = m_chip.loose_config({});
    m_helper.set_slice_property(config, 2, "ATOM_ID", 4, false);
    m_helper.set_slice_property(config, 2, "ATOM_ID", 9, true);
    EXPECT_EQ(m_helper.get_slice_int_property(config, 2, "ATOM_ID"), 9);

    m_helper.set_custom_symbol_property(config, "DEVICE_NAME", "KB120", true);
    m_helper.set_custom_symbol_property(config, "DEVICE_NAME", "KB120", true);
    EXPECT_EQ(m_helper.get_custom_symbol_property(config, "DEVICE_NAME"), BCM_SYMBOL("KB120"));
    m_helper.set_custom_symbol_property(config, "DEVICE_NAME", "KB240", false);
    EXPECT_EQ(m_helper.get_custom_symbol_property(config, "DEVICE_NAME"), BCM_SYMBOL("KB240"));

    // Port paths take no such flag: a second call simply replaces the first, so UCB_NONE wins
    // here.
    m_helper.set_port_path_info(config, 6, DB_IPORT_ACLR, 0, HELPER::UCB_LSIMB);
    m_helper.set_port_path_info(config, 6, DB_IPORT_ACLR, 0, HELPER::UCB_NONE);
    EXPECT_EQ(m_helper.get_port_path_info(config, 6, DB_IPORT_ACLR, 0), HELPER::UCB_NONE);

    // The value 9 is the one already stored, so the refusal rests on the key being there and not
    // on a change of value.
    EXPECT_FATAL(m_helper.set_slice_property(config, 2, "ATOM_ID", 9, false),
                 "Trying to set slice property \"SLICE_2__ATOM_ID\" that already exists");
    // Atom 6 has only a port path so far, under an ATOM_6_PORT key, so the first call succeeds and
    // the second one is refused.
    EXPECT_FATAL(
        {
            m_helper.set_atom_property(config, 6, "X", 1, false);
            m_helper.set_atom_property(config, 6, "X", 1, false);
        },
        "Trying to set atom property \"ATOM_6__X\" that already exists");
    // The same call passed earlier, when the table held KB120; now that it holds KB240, the value
    // differs and the call is fatal.
    EXPECT_FATAL(m_helper.set_custom_symbol_property(config, "DEVICE_NAME", "KB120", true),
                 "Trying to set property \"DEVICE_NAME\" with different value \"KB120\". Previous value was "
                 "\"KB240\"");
    // A symbol of another namespace under the key is refused, not taken for a "BCM" one of the same text.
    config->m_settings->set_symbol(BCM_SYMBOL("FOREIGN"), ITERM_SYMBOL("CLK0"));
    EXPECT_FATAL(m_helper.get_custom_symbol_property(config, "FOREIGN"), "does not belong to namespace BCM");
    EXPECT_FATAL(m_helper.get_slice_int_property(nullptr, 0, "ATOM_ID"), ": config != NULL\n");
    EXPECT_FATAL(m_helper.set_custom_symbol_property(nullptr, "A", "B", false), ": config != NULL\n");
}

// Slice 19 is accepted in ASliceRecordsItsAtomAndPlace and 20 is refused here, which pins the
// upper limit; -1 fails a check of its own, with its own message.
TEST_F(UibHelper, SlicesLieBetween0And19Once) {
    CDB_ATOM_NODE* const first = m_chip.add_slice(CDB_KORBANEL_UIB_WDRC, 8);
    CDB_ATOM_NODE* const same_slice = m_chip.add_slice(CDB_KORBANEL_UIB_RDRC, 8);
    CDB_ATOM_NODE* const too_far = m_chip.add_slice(CDB_KORBANEL_UIB_RDRC, 20);
    CDB_ATOM_NODE* const negative = m_chip.add_slice(CDB_KORBANEL_UIB_RDRC, -1);
    U2B2_CONFIG* const config = m_chip.loose_config({first, same_slice, too_far, negative});
    m_helper.populate_atom_slice_index(config, first->get_id());
    // A slice holds one atom: the reader at Z 8 meets the key that the writer has just taken.
    EXPECT_FATAL(m_helper.populate_atom_slice_index(config, same_slice->get_id()),
                 "Trying to set slice property \"SLICE_8__ATOM_ID\" that already exists");
    // Indexing the same atom again is refused too, so callers must index each atom of a
    // configuration exactly once.
    EXPECT_FATAL(m_helper.populate_atom_slice_index(config, first->get_id()),
                 "Trying to set slice property \"SLICE_8__ATOM_ID\" that already exists");
    EXPECT_FATAL(m_helper.populate_atom_slice_index(config, too_far->get_id()),
                 ": slice_z_location < U2B2_UIB_CONFIG_HELPER_MAX_SLICES\n");
    EXPECT_FATAL(m_helper.populate_atom_slice_index(config, negative->get_id()), ": slice_z_location >= 0\n");
}

// The path of a control input follows from the one graph port bound to it, among those its atom type's
// inputs can take. The bindings are made by hand here, so every graph port meets both types; "INVALID",
// which the graph lacks, binds nothing, so the input reads as unbound (10).
TEST_F(UibHelper, ControlInputPathsFollowTheBoundGraphPort) {
    struct CASE {
        char const* m_graph_port;
        // Path expected for the WDRC atom; m_read_path is the one for the RDRC atom bound to the
        // same graph port.
        int m_write_path;
        int m_read_path;
    };
    // A port that is bound but not open to the atom's type gives 13, while 10 is kept for an input
    // with no binding. So "lsimc" gives 0 on the write atom and 13 on the read atom, "lsimd" gives
    // 13 and 2, and "wdrc0_leima" gives 13 on both.
    CASE const cases[] = {
        {"lsima", 4, 4},  {"lsimb", 9, 9},   {"lsimc", 0, 13},    {"lsimd", 13, 2},
        {"lsime", 7, 13}, {"lsimf", 13, 8},  {"clkmx0", 1, 13},   {"clkmx1", 13, 3},
        {"clkmx2", 5, 5}, {"clkmx3", 6, 13}, {"INVALID", 10, 10}, {"wdrc0_leima", 13, 13},
    };
    std::vector<CDB_ATOM_NODE*> atoms;
    // Each case gets a fresh pair of atoms, because a second graph port on the same input would be
    // fatal. All pairs may share slices 0 and 1, as this test never indexes slices.
    for (std::size_t each = 0; each < std::size(cases); ++each) {
        atoms.push_back(m_chip.add_slice(CDB_KORBANEL_UIB_WDRC, 0));
        atoms.push_back(m_chip.add_slice(CDB_KORBANEL_UIB_RDRC, 1));
    }
    U2B2_CONFIG* const config = m_chip.loose_config(atoms);
    // The helper is given only the configuration, so the block with the bindings has to be
    // reachable through it before set_ucb_type is called.
    config->m_block = m_chip.block();
    CDB_IBR_BLOCK* const block = config->m_block;
    for (std::size_t each = 0; each < std::size(cases); ++each) {
        CASE const& c = cases[each];
        SCOPED_TRACE(c.m_graph_port);
        // The pairs were pushed write atom first, so case 3 uses atoms 6 and 7.
        CDB_ATOM_NODE* const writer = atoms[2 * each];
        CDB_ATOM_NODE* const reader = atoms[2 * each + 1];
        // One graph port may serve both atoms; the limit is on graph ports per input, not on
        // inputs per graph port.
        for (CDB_ATOM_NODE* atom : {writer, reader})
            block->bind_graph_port_to_logical_port(
                CDB_IBR_SYMBOL(c.m_graph_port),
                CDB_IBR_LOGICAL_PORT(atom->get_id(), U2B2_NETLIST::iterm_type_symbol(DB_IPORT_CLK1), 0));
        m_helper.set_ucb_type(config, writer->get_id(), DB_IPORT_CLK1);
        m_helper.set_ucb_type(config, reader->get_id(), DB_IPORT_CLK1);
        EXPECT_EQ(m_helper.get_port_path_info(config, writer->get_id(), DB_IPORT_CLK1, 0), c.m_write_path);
        EXPECT_EQ(m_helper.get_port_path_info(config, reader->get_id(), DB_IPORT_CLK1, 0), c.m_read_path);
    }
}

// Every control input of the atom's type gets a path, bit 0, an unbound one 10; a read slice has no
// external clock.
TEST_F(UibHelper, EveryControlInputOfTheTypeGetsAPath) {
    CDB_ATOM_NODE* const writer = m_chip.add_slice(CDB_KORBANEL_UIB_WDRC, 0);
    CDB_ATOM_NODE* const reader = m_chip.add_slice(CDB_KORBANEL_UIB_RDRC, 1);
    U2B2_CONFIG* const config = m_chip.loose_config({writer, reader});
    config->m_block = m_chip.block();
    // Only the writer's ENA0 is bound, so exactly one path may differ from 10: "lsime" on a write
    // atom gives 7, as in the table of the test above.
    config->m_block->bind_graph_port_to_logical_port(
        CDB_IBR_SYMBOL("lsime"),
        CDB_IBR_LOGICAL_PORT(writer->get_id(), U2B2_NETLIST::iterm_type_symbol(DB_IPORT_ENA0), 0));
    m_helper.set_ucb_input_port_info(config, writer->get_id());
    m_helper.set_ucb_input_port_info(config, reader->get_id());

    std::string const w = "ATOM_" + std::to_string(writer->get_id()) + "_PORT_";
    std::string const r = "ATOM_" + std::to_string(reader->get_id()) + "_PORT_";
    for (char const* port : {"CLK0[0]", "CLK1[0]", "EXT_CLK[0]", "ACLR[0]"})
        EXPECT_EQ(stored_int(config, (w + port + "__PHYSICAL_PATH").c_str()), 10) << port;
    EXPECT_EQ(stored_int(config, (w + "ENA0[0]__PHYSICAL_PATH").c_str()), 7);
    for (char const* port : {"CLK0[0]", "CLK1[0]", "ENA0[0]", "ACLR[0]"})
        EXPECT_EQ(stored_int(config, (r + port + "__PHYSICAL_PATH").c_str()), 10) << port;
    // The key must be absent, which is not the same as unbound: an input that the type has but
    // nothing drives would be stored as 10.
    EXPECT_FALSE(config->m_settings->exists(BCM_SYMBOL(r + "EXT_CLK[0]__PHYSICAL_PATH")));
    // Five inputs of the writer and four of the reader.
    EXPECT_EQ(VSYM_PROPERTY_TABLE_READER::size(*config->m_settings), 9u);
}

// The two entry points check the atom's type at different moments. set_ucb_type needs the type
// only to interpret a bound port, whereas set_ucb_input_port_info needs it at once to know which
// inputs to visit.
TEST_F(UibHelper, RefusedControlInputs) {
    CDB_ATOM_NODE* const writer = m_chip.add_slice(CDB_KORBANEL_UIB_WDRC, 0);
    CDB_ATOM_NODE* const stranger = m_chip.add_slice(CDB_KORBANEL_LCELL_COMB, 2);
    U2B2_CONFIG* const config = m_chip.loose_config({writer, stranger});
    config->m_block = m_chip.block();
    auto const bind = [&](CDB_ATOM_NODE* atom, char const* port) {
        config->m_block->bind_graph_port_to_logical_port(
            CDB_IBR_SYMBOL(port),
            CDB_IBR_LOGICAL_PORT(atom->get_id(), U2B2_NETLIST::iterm_type_symbol(DB_IPORT_CLK0), 0));
    };
    // Unbound, a stranger's input is no error.
    m_helper.set_ucb_type(config, stranger->get_id(), DB_IPORT_CLK0);
    EXPECT_EQ(m_helper.get_port_path_info(config, stranger->get_id(), DB_IPORT_CLK0, 0), HELPER::UCB_NONE);
    // Still nothing is bound to the stranger, yet this call is fatal.
    EXPECT_FATAL(m_helper.set_ucb_input_port_info(config, stranger->get_id()), ": unexpected atom type\n");
    EXPECT_FATAL(
        {
            bind(stranger, "lsimc");
            m_helper.set_ucb_type(config, stranger->get_id(), DB_IPORT_CLK0);
        },
        ": unexpected atom type\n");
    // Both ports are ones that a write atom can take (paths 0 and 1 in the table above), so it is
    // their number that is refused and not their kind.
    EXPECT_FATAL(
        {
            bind(writer, "lsimc");
            bind(writer, "clkmx0");
            m_helper.set_ucb_type(config, writer->get_id(), DB_IPORT_CLK0);
        },
        ": ibr_port_ids.size() <= 1\n");
}

} // namespace
