// The M20K creator on the sample device's M20K blocks: which configurations it makes, what populating does
// to the block, and how both port maps read the bindings back.
#include "host/core/mem_manager.h"
#include "host/design/cdb_ibr_graph_builder.h"
#include "host/design/vsym_property_table_builder.h"
#include "host/names/dev_family_enum.h"
#include "tests/db/u2b2/memory/m20k_fixture.h"
#include "tests/db/u2b2/sub_instance_port.h"
#include "tests/support/fatal.h"

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// The port maps are looked up by atom id, port type symbol and bit, so a test has to build the
// same triple to find what the creator recorded.
U2B2_LOGICAL_PORT input_port(CDB_ATOM_NODE const* atom, DB_INPUT_PORT_TYPE type, unsigned bit) {
    return U2B2_LOGICAL_PORT(atom->get_id(), U2B2_NETLIST::iterm_type_symbol(type), bit);
}

U2B2_LOGICAL_PORT output_port(CDB_ATOM_NODE const* atom, DB_OUTPUT_PORT_TYPE type, unsigned bit) {
    return U2B2_LOGICAL_PORT(atom->get_id(), U2B2_NETLIST::oterm_type_symbol(type), bit);
}

/// A clock register port, flagged as the creator flags it: a register when its clock is driven.
U2B2_LOGICAL_PORT register_port(CDB_ATOM_NODE const* atom, char const* name, bool driven) {
    U2B2_LOGICAL_PORT port(atom->get_id(), VSYM::use(U2B2_LOGICAL_PORT::REGISTER, name), 0);
    port.m_is_register = driven;
    port.m_is_unregister = !driven;
    return port;
}

} // namespace

TEST(M20kCreator, MakesOneConfigurationForEachM20kInstanceAndKeepsTheFirst) {
    M20K_TEST_CHIP chip;
    U2B2_KD_M20K_CONFIG_CREATOR_MODULE& creator = chip.m_creator;
    // The refusal is tried while the store is still empty: a LAB instance is no M20K, so nothing
    // may be stored under its name.
    creator.create_configs(chip.m_model->get_intent_instance_by_name(BCM_SYMBOL("lab_x1_y1")),
                           chip.m_store.get());
    EXPECT_FALSE(chip.m_store->config_exists(BCM_SYMBOL("lab_x1_y1")));

    DBCM_INTENT_INSTANCE const* const m20k = chip.instance(1);
    creator.create_configs(m20k, chip.m_store.get());
    // The pointer is kept so that the later lookup can tell the same object from an equal
    // replacement.
    U2B2_CONFIG* const first = chip.m_store->get_config(BCM_SYMBOL("m20k_x1_y3"));
    EXPECT_EQ(first->m_config_type, BCM_SYMBOL("m20k"));
    EXPECT_EQ(first->m_intent_type, BCM_SYMBOL("mm_m20k"));
    EXPECT_EQ(first->m_instance_path, m20k->get_path());
    EXPECT_EQ(VSYM_PROPERTY_TABLE_READER::kind(*first->m_settings, BCM_SYMBOL("UID")),
              VSYM_PROPERTY_TABLE_READER::KIND_NONE);

    // A second call under the same name leaves the first in place and makes nothing that could leak.
    std::uint64_t const held = MEM_MANAGER::current_total_memory();
    creator.create_configs(m20k, chip.m_store.get());
    // An unchanged total shows that the second call kept no allocation, and the pointer comparison
    // after it shows that the stored entry was not replaced.
    EXPECT_EQ(MEM_MANAGER::current_total_memory(), held);
    EXPECT_EQ(chip.m_store->get_config(BCM_SYMBOL("m20k_x1_y3")), first);
    EXPECT_FALSE(creator.run_on_empty_blocks());
}

TEST(M20kCreator, AnEmptyBlockGetsTheSettingButNoBlockAndNoMaps) {
    M20K_TEST_CHIP chip;
    // With no atoms there is no location from which to find a block, but the configuration still
    // gets its netlist bridge and its intent instance.
    U2B2_CONFIG* const config = chip.configure({});
    chip.m_creator.populate_config(config, &chip.m_chip, chip.m_model.get());
    EXPECT_EQ(config->m_block, nullptr);
    EXPECT_FALSE(config->m_settings->get_bool(BCM_SYMBOL("UTST_MODE")));
    CDB_IBR_MANAGER* const manager = chip.m_chip.get_ibr_manager();
    ASSERT_NE(manager, nullptr) << "made for the later blocks";
    EXPECT_EQ(CDB_IBR_MANAGER_BUILDER::device(*manager), chip.m_model.get());

    // A block left from before is dropped; the chip keeps its manager.
    config->m_block =
        manager->get_block_at(GEN_COORD{1, 3, 0, 0}, CDB_IBR_SYMBOL("mm_m20k"), DEV_FAMILY_KORBANEL);
    // Without this check the null test after repopulating would prove nothing, as the pointer
    // could have been null from the start.
    ASSERT_NE(config->m_block, nullptr);
    chip.m_creator.populate_config(config, &chip.m_chip, chip.m_model.get());
    EXPECT_EQ(config->m_block, nullptr);
    EXPECT_EQ(chip.m_chip.get_ibr_manager(), manager);

    // Both maps are called on a configuration whose block is null: they have to return without
    // recording anything, not stop.
    chip.m_creator.port_map_timing(&chip.m_maps, config, chip.m_bcm_chip.get());
    chip.m_creator.port_map_top_level(&chip.m_maps, config, chip.m_bcm_chip.get());
    EXPECT_EQ(chip.m_maps.m_port_map_timing.size(), 0U);
    EXPECT_EQ(chip.m_maps.m_port_map_top_level.size(), 0U);
}

TEST(M20kCreator, BothMapsCarryEachBoundBitOntoItsPinAndTheTimingMapAddsTheClockRegisters) {
    M20K_TEST_CHIP chip;
    // Width mode 16 has ten address bits (16 x 1024 = 16384), so address bit 9 is the highest. The
    // sub-location 2 is what puts the data on the pins numbered 2.
    RAM_SLICE shape = one_bit_slice(16, 2);
    // This has to be set before add_slice, which creates the output terms: one_bit_slice lets only
    // port B drive the sink.
    shape.m_a.m_outputs = true; // read on both ports
    CDB_ATOM_NODE* const slice = chip.add_slice(shape);
    // add_slice makes no clock inputs. Both clocks have to exist before populate, because the
    // bridge takes its view of the atoms on first use and misses later ones.
    chip.drive(slice, DB_IPORT_CLK0, 1);
    chip.add_inputs(slice, DB_IPORT_CLK1, 1); // bound although unconnected
    U2B2_CONFIG* const config = chip.populate({slice});
    EXPECT_FALSE(config->m_settings->get_bool(BCM_SYMBOL("UTST_MODE")));
    chip.m_creator.port_map_timing(&chip.m_maps, config, chip.m_bcm_chip.get());
    chip.m_creator.port_map_top_level(&chip.m_maps, config, chip.m_bcm_chip.get());

    struct CASE {
        U2B2_LOGICAL_PORT m_port;
        char const* m_pin;
    };
    // Data bit 0 of the slice lands on the pin of its sub-location, 2, while address bit 9 is
    // expected on pin 13, four above its own number.
    CASE const bound[] = {
        {input_port(slice, DB_IPORT_PORTADATAIN, 0), "A_DIN2"},
        {output_port(slice, DB_OPORT_PORTBDATAOUT, 0), "B_DOUT2"},
        {output_port(slice, DB_OPORT_PORTADATAOUT, 0), "A_DOUT2"},
        {input_port(slice, DB_IPORT_PORTAADDR, 9), "A_ADD13"},
        {input_port(slice, DB_IPORT_CLK0, 0), "LEIMCLK0"},
        {input_port(slice, DB_IPORT_CLK1, 0), "LEIMCLK1"},
    };
    for (CASE const& c : bound) {
        SCOPED_TRACE(c.m_pin);
        EXPECT_THAT(chip.mapped(c.m_port, TIMING), ElementsAre(c.m_pin));
        EXPECT_THAT(chip.mapped(c.m_port, TOP_LEVEL), ElementsAre(c.m_pin));
    }
    // The input term for bit 1 exists, since add_slice makes 40 data inputs, but the slice is one
    // bit wide and only bit 0 is bound. Such a bit is neither mapped nor marked as unmapped.
    EXPECT_THAT(chip.mapped(input_port(slice, DB_IPORT_PORTADATAIN, 1), TIMING), IsEmpty()) << "not bound";
    EXPECT_FALSE(chip.m_maps.has_timing_unmap(input_port(slice, DB_IPORT_PORTADATAIN, 1)));

    // The two clocks differ only in being driven: CLK0 gives a register and CLK1 an unregister,
    // yet each is mapped to its own clock pin.
    EXPECT_THAT(chip.mapped(register_port(slice, "register_clock0", true), TIMING), ElementsAre("LEIMCLK0"));
    EXPECT_THAT(chip.mapped(register_port(slice, "register_clock1", false), TIMING), ElementsAre("LEIMCLK1"));
    // The same register that the timing map holds must be absent from the top-level map.
    EXPECT_THAT(chip.mapped(register_port(slice, "register_clock0", true), TOP_LEVEL), IsEmpty());
    // The atom's registers and unregisters are kept in separate lists, so each list has to hold
    // exactly one of the two clocks.
    auto const& registers = chip.m_maps.get_logical_registers_for_atom(slice->get_id());
    auto const& unregisters = chip.m_maps.get_logical_unregisters_for_atom(slice->get_id());
    ASSERT_EQ(registers.size(), 1U);
    EXPECT_EQ(registers[0].m_port_id, register_port(slice, "register_clock0", true).m_port_id)
        << "its clock is driven";
    ASSERT_EQ(unregisters.size(), 1U);
    EXPECT_EQ(unregisters[0].m_port_id, register_port(slice, "register_clock1", false).m_port_id);
}

TEST(M20kCreator, ABitBoundToTwoPinsStopsEitherMap) {
    for (U2B2_PORT_MAP_TYPE_ENUM const kind : {TIMING, TOP_LEVEL}) {
        // Each map gets its own chip, so whatever the stopped call has already recorded cannot
        // reach the other one.
        M20K_TEST_CHIP chip;
        CDB_ATOM_NODE* const slice = chip.add_slice(one_bit_slice(16, 0));
        U2B2_CONFIG* const config = chip.populate({slice});
        // Populating has already bound this bit to A_DIN0, so the extra binding gives it a second
        // pin. It has to come after populate, which rebinds from scratch and would drop it.
        config->m_block->bind_graph_port_to_logical_port(
            CDB_IBR_SYMBOL("A_DIN5"),
            CDB_IBR_LOGICAL_PORT(slice->get_id(), U2B2_NETLIST::iterm_type_symbol(DB_IPORT_PORTADATAIN), 0));
        // The two maps word the failure differently: only the timing map names the atom, the port
        // and the bit.
        if (kind == TIMING)
            EXPECT_FATAL(
                chip.m_creator.port_map_timing(&chip.m_maps, config, chip.m_bcm_chip.get()),
                fmt::format("KD M20k has logical port ({}, PORTADATAIN, 0) mapped to multiple physical ports",
                            slice->get_id()));
        else
            EXPECT_FATAL(chip.m_creator.port_map_top_level(&chip.m_maps, config, chip.m_bcm_chip.get()),
                         "KD M20k has logical port mapped to multiple physical ports");
    }
}

// A global enable has no memory clock line: the binder names "INVALID", which the graph lacks, so the
// enable has no graph port. Both maps then complete without it, and nothing is marked unmapped.
TEST(M20kCreator, AGlobalEnableOnTheLineThatTheBlockLacksGetsNoMap) {
    M20K_TEST_CHIP chip;
    CDB_ATOM_NODE* const slice = chip.add_slice(one_bit_slice(16, 0));
    chip.drive(slice, DB_IPORT_ENA0, 1)->set_global_routing_code(1);
    chip.drive(slice, DB_IPORT_CLK0, 2);
    U2B2_CONFIG* const config = chip.populate({slice});
    // The order of the two calls is the reverse of the other tests; each map is read back by its
    // own kind, so neither depends on the other having run.
    chip.m_creator.port_map_top_level(&chip.m_maps, config, chip.m_bcm_chip.get());
    chip.m_creator.port_map_timing(&chip.m_maps, config, chip.m_bcm_chip.get());
    U2B2_LOGICAL_PORT const enable(slice->get_id(), U2B2_NETLIST::iterm_type_symbol(DB_IPORT_ENA0), 0);
    U2B2_LOGICAL_PORT const clock(slice->get_id(), U2B2_NETLIST::iterm_type_symbol(DB_IPORT_CLK0), 0);
    for (U2B2_PORT_MAP_TYPE_ENUM const kind : {TOP_LEVEL, TIMING}) {
        SCOPED_TRACE(kind == TIMING ? "timing" : "top level");
        EXPECT_TRUE(chip.mapped(enable, kind).empty());
        EXPECT_EQ(chip.mapped(clock, kind), std::vector<std::string>{"LEIMCLK0"}) << "the rest is mapped";
    }
    EXPECT_TRUE(chip.m_maps.m_unport_map.empty() && chip.m_maps.m_timing_unport_map.empty());
}

// A bound graph port whose block-model port belongs to a sub-instance, not to the block itself, has no port
// id on the block: both maps stop there.
TEST(M20kCreator, APortBoundToASubInstancesBlockPortStopsBothMaps) {
    M20K_TEST_CHIP chip;
    CDB_ATOM_NODE* const slice = chip.add_slice(one_bit_slice(16, 0));
    // add_slice makes no clock input, so this call creates the CLK0 that the helper below is
    // given.
    chip.drive(slice, DB_IPORT_CLK0, 2);
    U2B2_CONFIG* const config = chip.populate({slice});
    expect_both_maps_stop_at({"inner_m20k", "LEIMCLK0", "clk", "ram"}, slice, DB_IPORT_CLK0, chip.m_creator,
                             &chip.m_maps, config, chip.m_bcm_chip.get());
}

TEST(M20kCreator, NoM20kAtTheFirstAtomIsFatal) {
    M20K_TEST_CHIP chip;
    CDB_ATOM_NODE* const slice = chip.add_slice(one_bit_slice(16, 0));
    // This replaces the location that add_slice recorded, so it has to come after it. The
    // configuration is still that of m20k_x1_y3, but the block is looked up where the atom is.
    U2B2_CFG_DB_MANAGER::get_instance()->set_location(slice->get_id(), GEN_COORD{2, 1, 0, 0}); // a LAB
    // Only configured, not populated: populating is the call that is expected to stop.
    U2B2_CONFIG* const config = chip.configure({slice});
    EXPECT_FATAL(chip.m_creator.populate_config(config, &chip.m_chip, chip.m_model.get()),
                 "config->m_block != NULL");
}

TEST(M20kCreator, PopulatingAgainRebindsFromScratch) {
    M20K_TEST_CHIP chip;
    CDB_ATOM_NODE* const slice = chip.add_slice(one_bit_slice(16, 0));
    U2B2_CONFIG* const config = chip.populate({slice});
    // The second run meets a block that already carries the bindings of the first. If they were
    // kept, the bit could show up with more than the one pin.
    chip.m_creator.populate_config(config, &chip.m_chip, chip.m_model.get());
    EXPECT_THAT(chip.pins(config, slice, DB_IPORT_PORTADATAIN, 0), ElementsAre("A_DIN0")) << "bound once";
    // The block stays bound, so the empty map that follows can only come from the missing path.
    config->m_instance_path = nullptr;
    chip.m_creator.port_map_timing(&chip.m_maps, config, chip.m_bcm_chip.get());
    EXPECT_EQ(chip.m_maps.m_port_map_timing.size(), 0U) << "without a path nothing is mapped";
}
