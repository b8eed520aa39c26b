/*
 * Checks which device instances are given a PLL configuration, and how the ports of an IOPLL atom
 * are mapped onto the ports of its placed block. A small device model supplies the instances and a
 * hand-made netlist supplies the atoms. PlacedPll joins the two: it runs create_configs, fetches
 * the configuration by name and attaches the atoms and the netlist bridge to it. The port map
 * passes then read that configuration and write into a database that starts empty, which the tests
 * compare as sorted text. The death test withholds the inputs one at a time.
 */
#include "db/u2b2/clock/u2b2_kd_pll_config_creator_module.h"
#include "db/u2b2/config/u2b2_cfg_db.h"
#include "db/u2b2/config/u2b2_cfg_db_manager.h"
#include "db/u2b2/config/u2b2_config.h"
#include "db/u2b2/framework/u2b2_port_map_db.h"
#include "db/u2b2/netlist/u2b2_netlist_factory.h"
#include "host/design/cdb_atom_netlist.h"
#include "host/design/dbcm_chip.h"
#include "host/design/dbcm_device_builder.h"
#include "host/design/vsym_property_table_builder.h"
#include "sample/devices/korbanel_pll_block.h"
#include "tests/support/fatal.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// A model with the sample's top-level I/O PLL (korbanel_pll_block.h), a transceiver PLL, a LAB, and an I/O
// PLL inside an I/O tile.
class PllModel {
public:
    PllModel() {
        DBCM_DEVICE_BUILDER model(m_model);
        // One intent serves both I/O PLLs, the top-level one and the one inside the tile, so the
        // two share their type and differ by their parent.
        DBCM_INTENT const* const pm_iopll = korbanel_add_iopll_intent(model);
        m_iopll = korbanel_add_pll_instance(model, pm_iopll, 0, 3);
        // The null first argument means that the instance has no parent, unlike m_tile_pll below,
        // which is given the tile.
        m_fpll = model.add_instance(
            nullptr, BCM_SYMBOL("fpll_x9_y1"),
            model.add_intent(BCM_SYMBOL("pm_cmu_fpll"), model.add_block(BCM_SYMBOL("cmu_fpll"), {})),
            {9, 1, 0});
        // Top-level but no PLL: a creator that judged by nesting alone would wrongly give this one
        // a configuration.
        m_lab = model.add_instance(
            nullptr, BCM_SYMBOL("lab_x1_y1"),
            model.add_intent(BCM_SYMBOL("la_lab"), model.add_block(BCM_SYMBOL("lab"), {})), {1, 1, 0});
        DBCM_INTENT_INSTANCE const* const tile = model.add_instance(
            nullptr, BCM_SYMBOL("io48_x0_y5"),
            model.add_intent(BCM_SYMBOL("io48_tile"), model.add_block(BCM_SYMBOL("io48"), {})), {0, 5, 0});
        // The opposite case to the LAB: the type is a PLL's, but the parent is the I/O tile, so no
        // configuration may be made for it.
        m_tile_pll = model.add_instance(tile, BCM_SYMBOL("iopll"), pm_iopll, {0, 5, 1});
        m_chip = std::make_unique<DBCM_CHIP>(&m_model, 0);
    }

    // The chip is given this model's address. Members are destroyed in reverse order, so declaring
    // the model first makes it outlive the chip.
    DBCM_DEVICE m_model;
    DBCM_INTENT_INSTANCE const* m_iopll = nullptr;
    DBCM_INTENT_INSTANCE const* m_fpll = nullptr;
    DBCM_INTENT_INSTANCE const* m_lab = nullptr;
    DBCM_INTENT_INSTANCE const* m_tile_pll = nullptr;
    std::unique_ptr<DBCM_CHIP> m_chip;
};

/// How the IOPLL is wired beyond the common wiring.
enum class WIRING {
    COMMON,
    STRAY_INPUT,  // DATAA driven, which no PLL port takes
    STRAY_OUTPUT, // COMBOUT drives the LUT, which no PLL port gives
    EVERY_ROW,    // also CORE_REFCLK, PLL_CASCADE_IN, CNT_SEL[1] and WRITEDATA[3] driven
};

/// An IOPLL atom and a LUT beside it. The IOPLL's connected inputs: DPRIO_ADDRESS[5], RST_N, CLKEN[1],
/// and REFCLK[0] tied to a constant; CORE_REFCLK is unconnected. Its outputs LOCK and OUTCLK[2] drive
/// the LUT; OUTCLK[0] drives nothing. The LUT's DATAA is driven, yet the LUT is no IOPLL.
class PllAtoms {
public:
    explicit PllAtoms(WIRING wiring = WIRING::COMMON) {
        m_netlist = std::make_unique<CDB_ATOM_NETLIST>();
        CDB_ATOM_NODE* const pll = m_netlist->create_node(CDB_KORBANEL_IOPLL, "pll");
        CDB_ATOM_NODE* const lut = m_netlist->create_node(CDB_LOGIC_ATOM, "lut");
        CDB_ATOM_NODE* const driver = m_netlist->create_node(CDB_LOGIC_ATOM, "driver");
        // CORE_REFCLK gets its terminal in exactly one of the two branches: driven for EVERY_ROW,
        // present but undriven otherwise.
        if (wiring == WIRING::EVERY_ROW) {
            m_netlist->connect(driver, DB_OPORT_COMBOUT, 0, pll, DB_IPORT_CORE_REFCLK, 0);
            m_netlist->connect(driver, DB_OPORT_COMBOUT, 0, pll, DB_IPORT_PLL_CASCADE_IN, 0);
            m_netlist->connect(driver, DB_OPORT_COMBOUT, 0, pll, DB_IPORT_CNT_SEL, 1);
            m_netlist->connect(driver, DB_OPORT_COMBOUT, 0, pll, DB_IPORT_WRITEDATA, 3);
        } else {
            m_netlist->create_input_term(pll, DB_IPORT_CORE_REFCLK, 0);
        }
        m_netlist->connect(driver, DB_OPORT_COMBOUT, 0, pll, DB_IPORT_DPRIO_ADDRESS, 5);
        m_netlist->connect(driver, DB_OPORT_COMBOUT, 0, pll, DB_IPORT_RST_N, 0);
        m_netlist->connect(driver, DB_OPORT_COMBOUT, 0, pll, DB_IPORT_CLKEN, 1);
        // No atom drives this input, yet the tests expect REFCLK[0] to be mapped to ioclkin[0]: a
        // tie to a constant counts as a connection, while the undriven CORE_REFCLK does not.
        m_netlist->create_input_term(pll, DB_IPORT_REFCLK, 0)->tie(CDB_TIE_VCC);
        if (wiring == WIRING::STRAY_INPUT)
            m_netlist->connect(driver, DB_OPORT_COMBOUT, 0, pll, DB_IPORT_DATAA, 0);
        // The stray output needs a real sink, because outputs without fanout are passed over, as
        // OUTCLK[0] below shows.
        if (wiring == WIRING::STRAY_OUTPUT)
            m_netlist->connect(pll, DB_OPORT_COMBOUT, 0, lut, DB_IPORT_DATAD, 0);
        m_netlist->connect(pll, DB_OPORT_LOCK, 0, lut, DB_IPORT_DATAB, 0);
        m_netlist->connect(pll, DB_OPORT_OUTCLK, 2, lut, DB_IPORT_DATAC, 0);
        // OUTCLK[0] has a terminal but no sink. OUTCLK[2] appears in the expected maps and
        // OUTCLK[0] does not, so it is the fanout that decides and not the terminal.
        m_netlist->create_output_term(pll, DB_OPORT_OUTCLK, 0);
        // DATAA is the very port that stops the pass when it is driven on the IOPLL. Driving it on
        // the LUT, which is attached to the same configuration, proves that the pass sorts atoms
        // by type before it looks at their ports.
        m_netlist->connect(driver, DB_OPORT_COMBOUT, 0, lut, DB_IPORT_DATAA, 0);
        m_pll = pll->get_id();
        m_lut = lut->get_id();
        // The view is made over the netlist and the bridge over the view, so both come after the
        // wiring is complete.
        m_view.reset(U2B2_NETLIST_FACTORY::create(nullptr, m_netlist.get(), nullptr));
        m_bridge = std::make_unique<ATOM_ROUTE_NETLIST_BRIDGE_IMPL>(m_view.get(), nullptr);
    }
    // The manager is process-wide, so it is dropped here to keep one test's records from reaching
    // the next. In PlacedPll this runs after m_store is destroyed, because m_atoms is declared
    // before it.
    ~PllAtoms() { U2B2_CFG_DB_MANAGER::destroy_instance(); }
    PllAtoms(PllAtoms const&) = delete;
    PllAtoms& operator=(PllAtoms const&) = delete;

    // Hands over the bridge as a raw pointer while m_bridge keeps the ownership, so this object
    // must outlive the configuration's use of it. The LUT is added too, which leaves the pass to
    // pick out the IOPLL itself.
    void attach(U2B2_CONFIG* config) const {
        config->add_atom(m_pll);
        config->add_atom(m_lut);
        config->set_netlist_bridge(m_bridge.get());
    }

    // Reverse destruction removes the bridge, then the view, then the netlist, so nothing outlives
    // what it was built on.
    std::unique_ptr<CDB_ATOM_NETLIST> m_netlist;
    std::unique_ptr<U2B2_NETLIST::NETLIST> m_view;
    std::unique_ptr<ATOM_ROUTE_NETLIST_BRIDGE_IMPL> m_bridge;
    unsigned m_pll = 0;
    unsigned m_lut = 0;
};

/// Every map of the kind in the database, as "atom port -> path:port", sorted.
std::vector<std::string> maps_of(U2B2_PORT_MAP_DB const& db, DBCM_DEVICE const& model, unsigned atom,
                                 U2B2_PORT_MAP_TYPE_ENUM kind) {
    std::vector<std::string> texts;
    VSYM const iterm = VSYM::use_namespace("ITERM");
    VSYM const oterm = VSYM::use_namespace("OTERM");
    // The database is probed for these ports alone; a map recorded for another port would go
    // unnoticed. CORE_REFCLK, DATAA and OUTCLK[0] are listed so that an unwanted map for them
    // shows up.
    struct PORT {
        VSYM name_space;
        char const* name;
        unsigned offset;
    } const ports[] = {{iterm, "CORE_REFCLK", 0},    {iterm, "DPRIO_ADDRESS", 5}, {iterm, "RST_N", 0},
                       {iterm, "CLKEN", 1},          {iterm, "REFCLK", 0},        {iterm, "DATAA", 0},
                       {iterm, "PLL_CASCADE_IN", 0}, {iterm, "CNT_SEL", 1},       {iterm, "WRITEDATA", 3},
                       {oterm, "LOCK", 0},           {oterm, "OUTCLK", 0},        {oterm, "OUTCLK", 2}};
    // A map is looked up by atom, port name and offset, with the name taken from the ITERM or
    // OTERM namespace. Each id found gives a line of its own, for example "DPRIO_ADDRESS[5] ->
    // pll_x0_y3:reg_addr[5]".
    for (PORT const& port : ports)
        for (VGL::UID32 const id : db.get({atom, VSYM::use(port.name_space, port.name), port.offset}, kind))
            texts.push_back(fmt::format("{}[{}] -> {}:{}", port.name, port.offset,
                                        model.get_port_path(id)->get_path(),
                                        model.get_port_name(id).cname()));
    // Sorting frees the result from the order of the probe list, so expected lists must be written
    // in byte order: CLKEN, CNT_SEL, CORE_REFCLK.
    std::ranges::sort(texts);
    return texts;
}

/// The sample's top-level IOPLL with the configuration that the creator made for it, its atoms attached,
/// and an empty port-map database: what each port map pass starts from.
class PlacedPll {
public:
    // The body relies on the members being built in their declared order. The store files the
    // configuration under the instance's name, which is how it is found again here.
    explicit PlacedPll(WIRING wiring = WIRING::COMMON) : m_atoms(wiring) {
        m_creator.create_configs(m_model.m_iopll, &m_store);
        m_config = m_store.get_config(BCM_SYMBOL("pll_x0_y3"));
        m_atoms.attach(m_config);
    }

    void port_map_timing() { m_creator.port_map_timing(&m_db, m_config, m_model.m_chip.get()); }
    void port_map_top_level() { m_creator.port_map_top_level(&m_db, m_config, m_model.m_chip.get()); }
    /// The maps of the kind that the passes recorded for the atom.
    std::vector<std::string> maps(unsigned atom, U2B2_PORT_MAP_TYPE_ENUM kind) const {
        return maps_of(m_db, m_model.m_model, atom, kind);
    }

    PllModel const m_model;
    PllAtoms const m_atoms;
    U2B2_KD_PLL_CONFIG_CREATOR_MODULE m_creator;
    U2B2_CFG_DB m_store;
    U2B2_CONFIG* m_config = nullptr;
    U2B2_PORT_MAP_DB m_db;
};

TEST(PllCreator, GivesTopLevelPllInstancesAConfigurationNamedAfterThemAndNothingElse) {
    PllModel const model;
    U2B2_KD_PLL_CONFIG_CREATOR_MODULE creator;
    U2B2_CFG_DB store;
    for (DBCM_INTENT_INSTANCE const* instance : {model.m_iopll, model.m_fpll, model.m_lab, model.m_tile_pll})
        creator.create_configs(instance, &store);
    for (DBCM_INTENT_INSTANCE const* instance : {model.m_iopll, model.m_fpll}) {
        U2B2_CONFIG const* const config = store.get_config(instance->get_name());
        EXPECT_EQ(config->m_config_type, BCM_SYMBOL("PLL"));
        EXPECT_EQ(config->m_intent_type, instance->get_type());
        EXPECT_EQ(config->m_instance_path, instance->get_path());
        // Comparing the whole key list makes an additional setting fail as well as an absent UID.
        EXPECT_EQ(VSYM_PROPERTY_TABLE_READER::keys(*config->m_settings),
                  std::vector<VSYM>{BCM_SYMBOL("UID")});
        EXPECT_EQ(config->m_settings->get_symbol(BCM_SYMBOL("UID")), instance->get_name());
        EXPECT_TRUE(config->m_children.empty());
    }
    EXPECT_FALSE(store.config_exists(BCM_SYMBOL("lab_x1_y1")));
    EXPECT_FALSE(store.config_exists(BCM_SYMBOL("iopll"))); // the I/O tile's own PLL

    // A second call keeps the first configuration.
    U2B2_CONFIG const* const first = store.get_config(BCM_SYMBOL("pll_x0_y3"));
    // The comparison is by address: the repeated call must leave the same object in place, so that
    // pointers already handed out stay valid.
    creator.create_configs(model.m_iopll, &store);
    EXPECT_EQ(store.get_config(BCM_SYMBOL("pll_x0_y3")), first);
}

// The configuration comes from create_configs alone: the port map finds the block by the path that the
// creator stored.
TEST(PllCreator, MapsTheIoPllsConnectedPortsOntoTheBlockPortsOfTheTable) {
    PlacedPll pll;
    // The maps do not depend on this call; the next test gets its maps without it. It is made here
    // to show that it does no harm.
    pll.m_creator.populate_config(pll.m_config, nullptr, &pll.m_model.m_model);
    pll.port_map_timing();
    pll.port_map_top_level();
    EXPECT_EQ(pll.maps(pll.m_atoms.m_pll, U2B2_PORT_MAP_TYPE_ENUM::TOP_LEVEL),
              (std::vector<std::string>{
                  "CLKEN[1] -> pll_x0_y3:CLKEN[1]", "DPRIO_ADDRESS[5] -> pll_x0_y3:reg_addr[5]",
                  "LOCK[0] -> pll_x0_y3:pll_locked", "OUTCLK[2] -> pll_x0_y3:pllcout[2]",
                  "REFCLK[0] -> pll_x0_y3:ioclkin[0]", "RST_N[0] -> pll_x0_y3:nreset"}));
    // The timing pass ran on the same connected ports and still records no TIMING map.
    EXPECT_TRUE(pll.maps(pll.m_atoms.m_pll, U2B2_PORT_MAP_TYPE_ENUM::TIMING).empty());
    EXPECT_TRUE(pll.maps(pll.m_atoms.m_lut, U2B2_PORT_MAP_TYPE_ENUM::TOP_LEVEL).empty());
}

// Every row of the table at once: each input lands on its own block port.
TEST(PllCreator, MapsEachKindOfIoPllInputOntoItsOwnBlockPort) {
    PlacedPll pll(WIRING::EVERY_ROW);
    pll.port_map_top_level();
    // The three clock inputs are the easiest to confuse: CORE_REFCLK goes to coreclkin,
    // PLL_CASCADE_IN to refclkin and REFCLK[0] to ioclkin[0]. Bus ports keep their index, as in
    // WRITEDATA[3].
    EXPECT_EQ(pll.maps(pll.m_atoms.m_pll, U2B2_PORT_MAP_TYPE_ENUM::TOP_LEVEL),
              (std::vector<std::string>{
                  "CLKEN[1] -> pll_x0_y3:CLKEN[1]", "CNT_SEL[1] -> pll_x0_y3:CNT_SEL[1]",
                  "CORE_REFCLK[0] -> pll_x0_y3:coreclkin", "DPRIO_ADDRESS[5] -> pll_x0_y3:reg_addr[5]",
                  "LOCK[0] -> pll_x0_y3:pll_locked", "OUTCLK[2] -> pll_x0_y3:pllcout[2]",
                  "PLL_CASCADE_IN[0] -> pll_x0_y3:refclkin", "REFCLK[0] -> pll_x0_y3:ioclkin[0]",
                  "RST_N[0] -> pll_x0_y3:nreset", "WRITEDATA[3] -> pll_x0_y3:WRITEDATA[3]"}));
}

TEST(PllCreatorDeathTest, StopsOnMissingInputsAndOnPortsOutsideTheTable) {
    struct CASE {
        char const* what;
        std::function<void()> run;
        char const* message;
    } const cases[] = {
        {"no database",
         [] {
             PllModel const model;
             U2B2_CONFIG config(BCM_SYMBOL("PLL"), BCM_SYMBOL("pm_iopll"));
             U2B2_KD_PLL_CONFIG_CREATOR_MODULE().port_map_top_level(nullptr, &config, model.m_chip.get());
         },
         "port_map_db"},
        {"no configuration",
         [] {
             PllModel const model;
             U2B2_PORT_MAP_DB db;
             U2B2_KD_PLL_CONFIG_CREATOR_MODULE().port_map_top_level(&db, nullptr, model.m_chip.get());
         },
         "config"},
        {"no chip",
         [] {
             U2B2_PORT_MAP_DB db;
             U2B2_CONFIG config(BCM_SYMBOL("PLL"), BCM_SYMBOL("pm_iopll"));
             U2B2_KD_PLL_CONFIG_CREATOR_MODULE().port_map_timing(&db, &config, nullptr);
         },
         "chip"},
        {"no bridge",
         [] {
             // Database, configuration and chip are all given here; what the configuration lacks
             // is the set_netlist_bridge call.
             PllModel const model;
             U2B2_PORT_MAP_DB db;
             U2B2_CONFIG config(BCM_SYMBOL("PLL"), BCM_SYMBOL("pm_iopll"));
             U2B2_KD_PLL_CONFIG_CREATOR_MODULE().port_map_top_level(&db, &config, model.m_chip.get());
         },
         "bridge != NULL"},
        {"an atom without node",
         [] {
             PlacedPll pll;
             // No node has this id. Adding it is accepted, and the error comes when the pass looks
             // the atom up.
             pll.m_config->add_atom(1000);
             pll.port_map_top_level();
         },
         "!atom_node.is_null()"},
        {"a connected input outside the table, timing pass",
         [] { PlacedPll(WIRING::STRAY_INPUT).port_map_timing(); }, "Unrecognized iterm port"},
        {"an output with fanout outside the table",
         [] { PlacedPll(WIRING::STRAY_OUTPUT).port_map_top_level(); }, "Unrecognized oterm port"},
    };
    // The stray input is run through the timing pass, which shows that this pass checks ports
    // against the table although it records no maps.
    for (CASE const& each : cases)
        EXPECT_FATAL(each.run(), std::string(": ") + each.message + "\n") << each.what;
}

} // namespace
