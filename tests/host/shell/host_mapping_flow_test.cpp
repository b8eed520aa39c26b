// The mapping flow over the sample design with a creator of the test's own: which configurations it is
// given, in which order the steps reach it, and what the flow saves.

#include "db/u2b2/config/u2b2_cfg_db.h"
#include "db/u2b2/config/u2b2_cfg_db_manager.h"
#include "db/u2b2/config/u2b2_config.h"
#include "db/u2b2/framework/a2c_interface_impl.h"
#include "db/u2b2/framework/u2b2_config_creator_module.h"
#include "db/u2b2/framework/u2b2_port_map_db.h"
#include "db/u2b2/io/u2b2_gk_ioregdqs_config_creator_module.h"
#include "db/u2b2/netlist/u2b2_atom_netlist.h"
#include "db/u2b2/netlist/u2b2_netlist_factory.h"
#include "ddb/dev/model/dev_device.h"
#include "host/design/cdb_chip_db_entry.h"
#include "host/design/cdb_ibr_graph_builder.h"
#include "host/design/cdb_ibr_manager.h"
#include "host/design/cga_interface.h"
#include "host/design/dbcm_chip.h"
#include "host/design/dbcm_device.h"
#include "host/design/dmgr_utility.h"
#include "host/design/project.h"
#include "host/design/vsym_property_table.h"
#include "host/design/vsym_property_table_builder.h"
#include "host/die/zord_die_info.h"
#include "host/die/zord_place_info.h"
#include "host/shell/host_chip_file.h"
#include "host/shell/host_mapping_flow.h"
#include "sample/designs/sample_design.h"
#include "sample/designs/sample_earlier_design.h"
#include "sample/devices/korbanel_sample_device.h"
#include "sample/devices/sample_device_sources.h"
#include "tests/support/files.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace {

std::vector<std::string> s_calls;

/// Makes one configuration for every logic block and maps every input of its atoms to the block's first
/// port, so that the saved maps show which atoms reached which configuration.
class LAB_CREATOR final : public U2B2_CONFIG_CREATOR_MODULE {
public:
    /// Records what exists by the time the flow constructs it. `who` heads the records of its populate
    /// calls.
    explicit LAB_CREATOR(std::string who = {}) : m_who(std::move(who)) {
        s_calls.push_back(m_who + "construct" + (A2C_INTERFACE::get_instance() ? " directives" : "") +
                          (DBCM_BUNDLE_SINGLETON::get_bundle() ? " bundle" : ""));
    }

    void create_configs(DBCM_INTENT_INSTANCE const* instance, U2B2_CFG_DB* db) override {
        // A second creator of the run finds the configuration made already.
        if (instance->get_type() != BCM_SYMBOL("la_lab") ||
            db->config_exists(instance->get_path()->get_name()))
            return;
        auto* const config = new U2B2_CONFIG(BCM_SYMBOL("lab_cfg"), instance->get_type());
        config->create_hier_config(instance->get_path());
        db->add_config(instance->get_path()->get_name(), config);
    }

    void populate_config(U2B2_CONFIG* config, CDB_CHIP_DB_ENTRY*, DBCM_DEVICE const* device) override {
        m_device = device;
        std::string atoms;
        for (unsigned const atom : config->m_atom_ids)
            atoms += " " + std::to_string(atom);
        s_calls.push_back(m_who + "populate " + name_of(config) + atoms);
        EXPECT_NE(config->get_netlist_bridge(), nullptr);
        EXPECT_NE(config->get_netlist_abstraction(), nullptr);
    }

    void port_map_timing(U2B2_PORT_MAP_DB* port_map_db, U2B2_CONFIG const* config,
                         DBCM_CHIP const*) override {
        s_calls.push_back("timing " + name_of(config));
        for (unsigned const atom : config->m_atom_ids) {
            CDB_ATOM_NODE const* const node =
                DBCM_BUNDLE_SINGLETON::get_bundle()->m_atom_netlist->get_node(atom);
            for (CDB_ATOM_ITERM const* term : node->input_terms())
                port_map_db->map(U2B2_LOGICAL_PORT(term), first_port(config), TIMING);
        }
    }

    void port_map_top_level(U2B2_PORT_MAP_DB*, U2B2_CONFIG const* config, DBCM_CHIP const*) override {
        s_calls.push_back("top_level " + name_of(config));
    }

    void rpi_map(U2B2_PORT_MAP_DB const*, U2B2_CONFIG const* config, DBCM_CHIP*) override {
        s_calls.push_back("rpi " + name_of(config));
    }

    bool run_on_empty_blocks() const override { return false; }

private:
    static std::string name_of(U2B2_CONFIG const* config) { return config->m_instance_path->get_path(); }
    VGL::UID32 first_port(U2B2_CONFIG const* config) const {
        return m_device->get_intent_instance(config->m_instance_path)->get_first_port_id();
    }

    std::string m_who;
    DBCM_DEVICE const* m_device = nullptr;
};

U2B2_CONFIG_CREATOR_MODULE* make_lab_creator() {
    return new LAB_CREATOR;
}

U2B2_CONFIG_CREATOR_MODULE* make_register_creator() {
    return new LAB_CREATOR("register ");
}

/// Makes nothing, and notes on its way out which results are saved already.
class LEAVING_CREATOR final : public U2B2_CONFIG_CREATOR_MODULE {
public:
    ~LEAVING_CREATOR() override {
        s_calls.push_back(fmt::format("leave: locations {}, port maps {}",
                                      std::filesystem::exists("db/first.u2b2_db_cfg_db.cdb"),
                                      std::filesystem::exists("db/first.u2b2_db_port.cdb")));
    }
    void create_configs(DBCM_INTENT_INSTANCE const*, U2B2_CFG_DB*) override {}
    void populate_config(U2B2_CONFIG*, CDB_CHIP_DB_ENTRY*, DBCM_DEVICE const*) override {}
    void port_map_timing(U2B2_PORT_MAP_DB*, U2B2_CONFIG const*, DBCM_CHIP const*) override {}
    void port_map_top_level(U2B2_PORT_MAP_DB*, U2B2_CONFIG const*, DBCM_CHIP const*) override {}
};

U2B2_CONFIG_CREATOR_MODULE* make_leaving_creator() {
    return new LEAVING_CREATOR;
}

constexpr HOST_FLOW_CREATOR s_creators[] = {
    {DEV_FAMILY_KORBANEL, "lab_cfg", make_lab_creator},
    {DEV_FAMILY_ENUM(40), "lab_cfg", make_lab_creator},
};

class HostMappingFlow : public testing::Test {
protected:
    void SetUp() override {
        korbanel_install_sample_sources(HOST_SAMPLE_DESIGN_SIZE);
        auto project = std::make_shared<PJC_PROJECT>("blinky", ".");
        project->set_current_revision(std::make_shared<PJC_REVISION>("first"));
        PJC_PROJECT::set_current_project(project);
        s_calls.clear();
    }

    void TearDown() override {
        DBCM_DB_MANAGER::destroy_instance();
        PJC_PROJECT::set_current_project(nullptr);
        DMGR_UTILITY::set_current_device(nullptr);
    }

    /// The id of the atom of that name.
    unsigned atom_id(std::string_view name) const {
        CDB_ATOM_NETLIST const* const atoms = m_chip->get_atom_netlist();
        for (unsigned id = 0; id < atoms->size(); ++id)
            if (atoms->get_node(id)->get_name() == name)
                return id;
        ADD_FAILURE() << "no atom " << name;
        return 0;
    }

    /// The saved maps of the kind for a bit of the named atom, each as "block/port".
    std::vector<std::string> saved_ports(U2B2_PORT_MAP_DB const& saved, char const* atom, VSYM term,
                                         unsigned bit, U2B2_PORT_MAP_TYPE_ENUM kind) const {
        DBCM_DEVICE const* const device = DBCM_DB_MANAGER::get_instance()->get_device();
        CDB_ATOM_NETLIST const* const atoms = m_chip->get_atom_netlist();
        std::vector<std::string> names;
        for (unsigned id = 0; id < atoms->size(); ++id) {
            if (std::string_view(atoms->get_node(id)->get_name()) != atom)
                continue;
            for (VGL::UID32 const port : saved.get(U2B2_LOGICAL_PORT(id, term, bit), kind))
                names.push_back(port == DBCM_NO_PORT
                                    ? std::string("<no port>")
                                    : std::string(device->get_port_path(port)->get_name().cname()) + "/" +
                                          device->get_port_name(port).cname());
        }
        return names;
    }

    TEMPORARY_FOLDER m_folder;
    std::unique_ptr<CDB_CHIP_DB_ENTRY> m_chip = host_build_sample_design();
};

TEST_F(HostMappingFlow, EachBlockWithAtomsIsPopulatedBeforeAnyIsMappedAndTheResultsAreSaved) {
    HOST_FLOW_RESULT const result = host_run_mapping_flow(m_chip.get(), s_creators);
    EXPECT_TRUE(result.m_saved) << result.m_error;
    EXPECT_EQ(result.m_layers, 1U);
    EXPECT_EQ(result.m_configurations, 4U) << "the empty blocks are skipped";
    EXPECT_EQ(s_calls, (std::vector<std::string>{
                           "construct directives bundle",
                           "populate lab_x1_y1 1 2",
                           "populate lab_x1_y2 8 9 10 11 12 13 14 15",
                           "populate lab_x2_y1 3",
                           "populate lab_x2_y2 16 17 18 19",
                           "timing lab_x1_y1",
                           "top_level lab_x1_y1",
                           "rpi lab_x1_y1",
                           "timing lab_x1_y2",
                           "top_level lab_x1_y2",
                           "rpi lab_x1_y2",
                           "timing lab_x2_y1",
                           "top_level lab_x2_y1",
                           "rpi lab_x2_y1",
                           "timing lab_x2_y2",
                           "top_level lab_x2_y2",
                           "rpi lab_x2_y2",
                       }));

    EXPECT_EQ(DBCM_BUNDLE_SINGLETON::get_bundle(), nullptr) << "the bundle is withdrawn";
    EXPECT_EQ(A2C_INTERFACE::get_instance(), nullptr);
    EXPECT_EQ(U2B2_CFG_DB_MANAGER::get_instance(), nullptr);

    std::unique_ptr<U2B2_PORT_MAP_DB> const saved(U2B2_PORT_MAP_DB::read_from_pdb());
    ASSERT_NE(saved, nullptr);
    DBCM_DEVICE const* const device = DBCM_DB_MANAGER::get_instance()->get_device();
    VGL::UID32 const lab_11 =
        device->get_intent_instance(device->get_root_path()->get_element(BCM_SYMBOL("lab_x1_y1")))
            ->get_first_port_id();
    VGL::UID32 const lab_21 =
        device->get_intent_instance(device->get_root_path()->get_element(BCM_SYMBOL("lab_x2_y1")))
            ->get_first_port_id();
    CDB_ATOM_NETLIST const* const atoms = m_chip->get_atom_netlist();
    EXPECT_EQ(saved->get(U2B2_LOGICAL_PORT(atoms->get_node(2)->input_terms()[0]), TIMING).size(), 1U);
    EXPECT_EQ(saved->get(U2B2_LOGICAL_PORT(atoms->get_node(2)->input_terms()[0]), TIMING)[0], lab_11);
    EXPECT_EQ(saved->get(U2B2_LOGICAL_PORT(atoms->get_node(3)->input_terms()[0]), TIMING)[0], lab_21);
    // Two inputs of atom 1, one of atom 2 and three of atom 3, whose last two come from the I/O tile's
    // input register and PLL; in the counter two of the first step, three of each other step and four of
    // each register; in the controller three of each LUT, three of "run" and five of "done".
    EXPECT_EQ(saved->m_port_map_timing.size(), (2U + 1 + 3) + (2 + 3 * 3 + 4 * 4) + (3 * 2 + 3 + 5));

    std::string error;
    std::unique_ptr<CDB_CHIP_DB_ENTRY> const chip = host_read_chip_file(host_chip_file_path(), error);
    ASSERT_NE(chip, nullptr) << error;
    // The design's 40 atoms and the buffers of its four bare pads, three input and one output.
    EXPECT_EQ(chip->get_atom_netlist()->size(), 40U + 4);
    EXPECT_TRUE(std::filesystem::exists("db/first.u2b2_db_cfg_db.cdb"));
}

TEST_F(HostMappingFlow, ARowThatNamesAnAtomTypeTakesTheConfigurationsHoldingSuchAnAtomWhereverItStands) {
    // lab_x1_y1 holds a LUT cell and a register, lab_x2_y1 a LUT cell only, the two LABs of the counter and
    // the controller both kinds. The claiming row wins
    // whether it comes after or before the plain one, and takes nothing when it is alone and unmatched.
    constexpr HOST_FLOW_CREATOR after[] = {
        {DEV_FAMILY_KORBANEL, "lab_cfg", make_lab_creator},
        {DEV_FAMILY_KORBANEL, "lab_cfg", make_register_creator, CDB_KORBANEL_FF},
    };
    constexpr HOST_FLOW_CREATOR before[] = {after[1], after[0]};
    constexpr HOST_FLOW_CREATOR alone[] = {
        {DEV_FAMILY_KORBANEL, "lab_cfg", make_register_creator, CDB_KORBANEL_IO_PAD}};
    std::vector<std::string> const populated_by_kind = {
        "register populate lab_x1_y1 1 2", "register populate lab_x1_y2 8 9 10 11 12 13 14 15",
        "populate lab_x2_y1 3", "register populate lab_x2_y2 16 17 18 19"};
    struct CASE {
        char const* m_what;
        std::span<HOST_FLOW_CREATOR const> m_rows;
        std::vector<std::string> m_populated;
    } const cases[] = {
        {"after", after, populated_by_kind},
        {"before", before, populated_by_kind},
        {"alone", alone, {}},
    };
    for (CASE const& c : cases) {
        s_calls.clear();
        HOST_FLOW_RESULT const result = host_run_mapping_flow(m_chip.get(), c.m_rows);
        EXPECT_TRUE(result.m_saved) << c.m_what << ": " << result.m_error;
        std::vector<std::string> populated;
        for (std::string const& call : s_calls)
            if (call.find("populate") != std::string::npos)
                populated.push_back(call);
        EXPECT_EQ(populated, c.m_populated) << c.m_what;
        EXPECT_EQ(result.m_configurations, c.m_populated.size()) << c.m_what;
    }
}

// With the product's creators, the fixed-point multiplier goes to the DSP creator and the floating-point
// one to its own, which the fixed-point creator would refuse. The saved maps show who mapped what: the two
// disagree on bit 37 of the first result.
TEST_F(HostMappingFlow, EachDspBlockIsMappedByTheCreatorOfItsAtomsKind) {
    HOST_FLOW_RESULT const result = host_run_mapping_flow(m_chip.get());
    EXPECT_TRUE(result.m_saved) << result.m_error;
    std::unique_ptr<U2B2_PORT_MAP_DB> const saved(U2B2_PORT_MAP_DB::read_from_pdb());
    ASSERT_NE(saved, nullptr);
    auto const mapped = [&](char const* atom, VSYM term, unsigned bit) {
        return saved_ports(*saved, atom, term, bit, TOP_LEVEL);
    };
    using NAMES = std::vector<std::string>;
    auto const in = U2B2_NETLIST::iterm_type_symbol;
    auto const out = U2B2_NETLIST::oterm_type_symbol;
    struct CASE {
        char const* m_atom;
        VSYM m_term;
        unsigned m_bit;
        NAMES m_ports;
    } const cases[] = {
        {"top|mult", in(DB_IPORT_AX), 3, {"dsp_x1_y0/leim[21]"}},
        {"top|mult", in(DB_IPORT_BY), 0, {"dsp_x1_y0/leim[40]"}},
        {"top|mult", out(DB_OPORT_RESULTA), 36, {"dsp_x1_y0/macoutl[36]"}},
        {"top|mult", out(DB_OPORT_RESULTA), 37, {"dsp_x1_y0/macoutr[0]"}},
        {"top|fmult", in(DB_IPORT_AX), 31, {"dsp_x2_y0/leim[95]"}},
        {"top|fmult", in(DB_IPORT_AX), 9, {"dsp_x2_y0/leim[126]"}},
        {"top|fmult", out(DB_OPORT_RESULTB), 0, {"dsp_x2_y0/macoutr[0]"}},
    };
    for (CASE const& c : cases)
        EXPECT_EQ(mapped(c.m_atom, c.m_term, c.m_bit), c.m_ports)
            << c.m_atom << " " << c.m_term.cname() << "[" << c.m_bit << "]";
}

// The clocking column's blocks take their maps from the routes through them (sample_clocking.h): a
// tile without routes would map nothing and still pass the coverage check. The expected ports follow the
// routes by hand; the clock tile's enable drops its index, being no clock net, and the PLL's maps come
// from its terms alone. The transceiver's timing maps are a setting, off unless asked for, and a PLL
// records no timing map.
TEST_F(HostMappingFlow, TheClockTileTransceiverAndPllAreMappedThroughTheirRoutes) {
    HOST_FLOW_RESULT const result = host_run_mapping_flow(m_chip.get());
    EXPECT_TRUE(result.m_saved) << result.m_error;
    std::unique_ptr<U2B2_PORT_MAP_DB> const saved(U2B2_PORT_MAP_DB::read_from_pdb());
    ASSERT_NE(saved, nullptr);
    using NAMES = std::vector<std::string>;
    auto const in = U2B2_NETLIST::iterm_type_symbol;
    auto const out = U2B2_NETLIST::oterm_type_symbol;
    struct CASE {
        char const* m_atom;
        VSYM m_term;
        unsigned m_bit;
        NAMES m_top_level;
        NAMES m_timing;
    } const cases[] = {
        {"top|clkbuf", in(DB_IPORT_CLK), 0, {"dcm_x6/ioclkin[2]"}, {"dcm_x6/ioclkin[2]"}},
        {"top|clkbuf", in(DB_IPORT_ENA), 0, {"dcm_x6/clken"}, {"dcm_x6/clken"}},
        {"top|clkbuf", out(DB_OPORT_REGOUT), 0, {"dcm_x6/gclk_tribuf[9]"}, {"dcm_x6/gclk_tribuf[9]"}},
        {"top|clkbuf", in(DB_IPORT_CLR), 0, {}, {}},
        {"top|xcvr", in(DB_IPORT_DATAA), 0, {"hssi_x6_y2/rx_in[0]"}, {}},
        {"top|xcvr", in(DB_IPORT_DATAA), 1, {"hssi_x6_y2/rx_in[1]"}, {}},
        {"top|xcvr", in(DB_IPORT_DATAB), 0, {"hssi_x6_y2/io_bidir_in[0]"}, {}},
        {"top|xcvr", in(DB_IPORT_CLK), 0, {"hssi_x6_y2/clk_in[0]"}, {}},
        {"top|xcvr", out(DB_OPORT_COMBOUT), 0, {"hssi_x6_y2/rx_out[0]"}, {}},
        {"top|xcvr", out(DB_OPORT_REGOUT), 0, {}, {}},
        {"top|core_pll", in(DB_IPORT_DPRIO_ADDRESS), 5, {"pll_x6_y0/reg_addr[5]"}, {}},
        {"top|core_pll", in(DB_IPORT_RST_N), 0, {"pll_x6_y0/nreset"}, {}},
        {"top|core_pll", out(DB_OPORT_LOCK), 0, {"pll_x6_y0/pll_locked"}, {}},
        {"top|core_pll", out(DB_OPORT_OUTCLK), 0, {"pll_x6_y0/pllcout[0]"}, {}},
    };
    for (CASE const& c : cases) {
        SCOPED_TRACE(fmt::format("{} {}[{}]", c.m_atom, c.m_term.cname(), c.m_bit));
        EXPECT_EQ(saved_ports(*saved, c.m_atom, c.m_term, c.m_bit, TOP_LEVEL), c.m_top_level);
        EXPECT_EQ(saved_ports(*saved, c.m_atom, c.m_term, c.m_bit, TIMING), c.m_timing);
    }
    // What has no route inside its tile is marked, not mapped.
    EXPECT_TRUE(saved->has_unmap(U2B2_LOGICAL_PORT(atom_id("top|clkbuf"), in(DB_IPORT_CLR), 0)));
    EXPECT_TRUE(saved->has_unmap(U2B2_LOGICAL_PORT(atom_id("top|xcvr"), out(DB_OPORT_REGOUT), 0)));
    EXPECT_FALSE(saved->has_unmap(U2B2_LOGICAL_PORT(atom_id("top|xcvr"), in(DB_IPORT_CLK), 0)));
}

TEST_F(HostMappingFlow, ARunWithoutCreatorsStillLocatesAndSavesAndAFailedSaveIsNamed) {
    HOST_FLOW_RESULT const first = host_run_mapping_flow(m_chip.get(), {});
    EXPECT_TRUE(first.m_saved) << first.m_error;
    EXPECT_EQ(first.m_configurations, 0U);
    EXPECT_TRUE(s_calls.empty());

    std::filesystem::remove("db/first.host_chip");
    // A folder that is not empty where the writer puts its unfinished copy.
    std::filesystem::create_directories("db/first.host_chip.unfinished" + std::to_string(getpid()) + "/busy");
    HOST_FLOW_RESULT const second = host_run_mapping_flow(m_chip.get(), {});
    EXPECT_FALSE(second.m_saved);
    EXPECT_EQ(second.m_error, "Could not save the chip");
    EXPECT_FALSE(std::filesystem::exists("db/first.host_chip"));
    EXPECT_TRUE(std::filesystem::exists("db/first.u2b2_db_port.cdb")) << "the other files are still written";
}

} // namespace

// The sample's counter LAB: its registers run on the global clock with one enable and the inverted reset,
// so the control block takes "labclka" for the clock on output 1, "lsimb" for the enable and "lsimf" for
// the reset, which passes the clear node's inverter.
TEST_F(HostMappingFlow, TheCreatorsAndConfigurationsGoOnceTheAtomLocationsAreSavedAndBeforeThePortMaps) {
    constexpr HOST_FLOW_CREATOR rows[] = {{DEV_FAMILY_KORBANEL, "lab_cfg", make_leaving_creator}};
    ASSERT_TRUE(host_run_mapping_flow(m_chip.get(), rows).m_saved);
    EXPECT_EQ(s_calls, (std::vector<std::string>{"leave: locations true, port maps false"}));
    EXPECT_TRUE(std::filesystem::exists("db/first.u2b2_db_port.cdb"));
}

TEST_F(HostMappingFlow, TheInBlockRoutingIsDroppedOnceMappedAndARunAgainSavesTheSameMaps) {
    auto const saved_maps = [] { return read_file("db/first.u2b2_db_port.cdb"); };
    ASSERT_TRUE(host_run_mapping_flow(m_chip.get()).m_saved);
    ASSERT_NE(m_chip->get_ibr_manager(), nullptr) << "the logic blocks were routed";
    EXPECT_EQ(CDB_IBR_MANAGER_BUILDER::block_count(*m_chip->get_ibr_manager()), 0U);
    std::string const first = saved_maps();

    ASSERT_TRUE(host_run_mapping_flow(m_chip.get()).m_saved);
    EXPECT_EQ(CDB_IBR_MANAGER_BUILDER::block_count(*m_chip->get_ibr_manager()), 0U);
    EXPECT_EQ(saved_maps(), first) << "the routing made anew gives the same maps";
}

TEST_F(HostMappingFlow, TheCounterLabsControlBlockIsSetFromItsRoutedLines) {
    HOST_FLOW_RESULT const result = host_run_mapping_flow(m_chip.get());
    EXPECT_TRUE(result.m_saved) << result.m_error;
    DBCM_CHIP const* const chip = DBCM_DB_MANAGER::get_instance()->get_chip(0);
    BCM_HPATH const* const lab = chip->get_instance(BCM_SYMBOL("lab_x1_y2"))->get_path();
    auto const setting = [&](std::vector<char const*> const& path, char const* attribute) {
        BCM_HPATH const* at = lab;
        for (char const* name : path)
            at = at->get_element(BCM_SYMBOL(name));
        BCM_SYMBOL const value = chip->get_instance(at)->get_symbol(BCM_SYMBOL(attribute));
        return value.is_null() ? std::string("<unset>") : std::string(value.cname());
    };
    struct CASE {
        std::vector<char const*> m_path;
        char const* m_attribute;
        char const* m_value;
    } const cases[] = {
        {{"xsecmux", "xlabclk", "xleim"}, "smx_clkmx6", "LABCLKA"},
        {{"xsecmux", "xlabclk", "xleim"}, "smxclk1_ens", "LSIMB_INV"},
        {{"xsecmux", "xlabclk", "xclkgen1"}, "secmux_labclk_ens", "ENLABCLK_ENS"},
        {{"xsecmux", "xlabclk", "xclkgen1"}, "smxclk_inputs", "CLK0MX"},
        {{"xsecmux", "xlabclk", "xclkgen0"}, "secmux_labclk_ens", "DISLABCLK_ENS"},
        {{"xsecmux", "xlabclk", "xclkgen1"}, "pulgen_del_setting", "NO_PULGEN"},
        {{"xsecmux", "xclear_pkreg"}, "secmux_lab_clr1", "LSIMF_INV"},
        {{"xsecmux", "xclear_pkreg"}, "secmux_lab_clr0", "LABCLKC"},
        {{"xsecmux", "xclear_pkreg"}, "secmux_synclr_source", "F_LOW"},
        {{"xsecmux", "xatsc"}, "secmux_bypass", "DISABLE_BYPASS"},
    };
    for (CASE const& c : cases)
        EXPECT_EQ(setting(c.m_path, c.m_attribute), c.m_value) << c.m_attribute;
}

namespace {

/// The registers' pulse width, which the sample design gives every register and the control block reads.
constexpr CGA_ENUM_DATA_ENUM PULSE_WIDTH = static_cast<CGA_ENUM_DATA_ENUM>(72);

/// Copies the logic of the tile at (x, y) of `from` to the same places in the tile at `to`: each atom with
/// its type, LUT mask and pulse width; each input from the copy of its source where that lies in the tile,
/// else from the same source, with its inversion, constant and global network.
void copy_tile_logic(CDB_ATOM_NETLIST& atoms, std::pair<int, int> from, std::pair<int, int> to) {
    ZORD_PLACE_INFO const* const place =
        DMGR_UTILITY::get_current_device()->get_die_info()->cast_to_zor_die_info()->get_place_info();
    CGA_INTERFACE parameters(&atoms);
    std::map<unsigned, CDB_ATOM_NODE*> copies;
    unsigned const before = static_cast<unsigned>(atoms.size());
    for (unsigned id = 0; id < before; ++id) {
        CDB_ATOM_NODE* const atom = atoms.get_node(id);
        for (int sub_location = 0; sub_location < KORBANEL_LAB_SUB_LOCATIONS; ++sub_location) {
            if (atom->get_location_index() != place->get_global_id(0, from.first, from.second, sub_location))
                continue;
            CDB_ATOM_NODE* const copy =
                atoms.create_node(atom->get_atom_type(), atom->get_name() + std::string("~copy"));
            copy->set_location(atom->get_device_element_type(),
                               place->get_global_id(0, to.first, to.second, sub_location));
            copy->set_lutmask(atom->get_lutmask());
            if (int width = 0; parameters.get_enum(id, PULSE_WIDTH, &width))
                parameters.set_enum(copy->get_id(), PULSE_WIDTH, width);
            copies[id] = copy;
        }
    }
    ASSERT_FALSE(copies.empty());
    for (auto const& [id, copy] : copies) {
        for (CDB_ATOM_ITERM const* term : atoms.get_node(id)->input_terms()) {
            if (!term)
                continue;
            CDB_ATOM_ITERM* made = nullptr;
            if (CDB_ATOM_OTERM const* const source = term->get_source()) {
                CDB_ATOM_NODE* const driver = source->get_my_node();
                atoms.connect(copies.contains(driver->get_id()) ? copies.at(driver->get_id()) : driver,
                              source->get_type(), source->get_index(), copy, term->get_type(),
                              term->get_index());
                made = copy->get_input_term_by_type(term->get_type(), term->get_index());
            } else {
                made = atoms.create_input_term(copy, term->get_type(), term->get_index());
                if (term->is_vcc_or_gnd())
                    made->tie(term->is_vcc() ? CDB_TIE_VCC : CDB_TIE_GND);
            }
            made->set_inverted(term->is_inverted());
            if (term->get_global_routing())
                made->set_global_routing(term->get_global_routing());
            if (term->get_global_routing_code())
                made->set_global_routing_code(term->get_global_routing_code());
        }
    }
}

} // namespace

// A logic MLAB goes to the LAB creator, and its control block is set as that of the same logic in a LAB: here
// the sample's controller, copied into an empty LAB and an empty MLAB. The memory MLAB's is left alone.
TEST_F(HostMappingFlow, ALogicMlabsControlBlockIsSetAsTheSameLogicsInALab) {
    copy_tile_logic(*m_chip->get_atom_netlist(), {2, 2}, {4, 1});
    copy_tile_logic(*m_chip->get_atom_netlist(), {2, 2}, {3, 1});
    HOST_FLOW_RESULT const result = host_run_mapping_flow(m_chip.get());
    ASSERT_TRUE(result.m_saved) << result.m_error;
    DBCM_CHIP const* const chip = DBCM_DB_MANAGER::get_instance()->get_chip(0);
    // Every setting below the tile's control block, as "path below the tile:attribute=value".
    auto const control_block = [&](char const* tile) {
        std::set<std::string> settings;
        std::function<void(BCM_HPATH const*, std::string const&)> const walk = [&](BCM_HPATH const* path,
                                                                                   std::string const& at) {
            for (BCM_HPATH const* child : path->children()) {
                std::string const here = at + "/" + child->get_name().cname();
                VSYM_PROPERTY_TABLE const& table = chip->get_instance(child)->settings();
                for (VSYM const key : VSYM_PROPERTY_TABLE_READER::keys(table))
                    settings.insert(here + ":" + key.cname() + "=" + table.get_symbol(key).cname());
                walk(child, here);
            }
        };
        BCM_HPATH const* const top = chip->get_instance(BCM_SYMBOL(tile))->get_path();
        walk(top->get_element(BCM_SYMBOL("xsecmux")), "");
        return settings;
    };
    std::set<std::string> const in_lab = control_block("lab_x4_y1");
    EXPECT_EQ(in_lab, control_block("lab_x2_y2")) << "the copy as the original";
    EXPECT_EQ(in_lab.size(), 25U) << "every multiplexer of the nine parts";
    EXPECT_EQ(control_block("mlab_x3_y1"), in_lab);
    EXPECT_TRUE(control_block("mlab_x3_y2").empty()) << "the memory MLAB's";
}

// The I/O tile's PLL belongs to the tile's creator alone, although the flow runs the PLL creator too: each
// used port gets exactly one port of each map, the timing one on the centre's PLL block, the top-level one
// on the tile.
TEST_F(HostMappingFlow, TheIoTilesPllIsMappedOnceOnItsPllBlockAndOnceOnTheTile) {
    HOST_FLOW_RESULT const result = host_run_mapping_flow(m_chip.get());
    EXPECT_TRUE(result.m_saved) << result.m_error;
    std::unique_ptr<U2B2_PORT_MAP_DB> const saved(U2B2_PORT_MAP_DB::read_from_pdb());
    ASSERT_NE(saved, nullptr);
    DBCM_DEVICE const* const device = DBCM_DB_MANAGER::get_instance()->get_device();
    CDB_ATOM_NETLIST const* const atoms = m_chip->get_atom_netlist();
    unsigned pll = 0;
    while (pll < atoms->size() && std::string_view(atoms->get_node(pll)->get_name()) != "top|pll")
        ++pll;
    ASSERT_LT(pll, atoms->size());
    auto const ports = [&](U2B2_LOGICAL_PORT const& port, U2B2_PORT_MAP_TYPE_ENUM kind) {
        std::vector<std::string> names;
        for (VGL::UID32 const id : saved->get(port, kind))
            names.push_back(device->get_port_path(id)->get_path() + ":" + device->get_port_name(id).cname());
        return names;
    };
    using NAMES = std::vector<std::string>;
    struct CASE {
        U2B2_LOGICAL_PORT m_port;
        NAMES m_timing;
        NAMES m_top_level;
    } const cases[] = {
        {{pll, U2B2_NETLIST::iterm_type_symbol(DB_IPORT_RST_N), 0},
         {"io_x0_y1/xio_center/xio_pll:nreset"},
         {"io_x0_y1:nreset"}},
        {{pll, U2B2_NETLIST::iterm_type_symbol(DB_IPORT_CORE_REFCLK), 0},
         {"io_x0_y1/xio_center/xio_pll:coreclkin"},
         {"io_x0_y1:coreclk"}},
        {{pll, U2B2_NETLIST::oterm_type_symbol(DB_OPORT_OUTCLK), 0},
         {"io_x0_y1/xio_center/xio_pll:pllcout[0]"},
         {"io_x0_y1:pllcout[0]"}},
    };
    for (CASE const& c : cases) {
        SCOPED_TRACE(c.m_port.m_port_id.cname());
        EXPECT_EQ(ports(c.m_port, TIMING), c.m_timing);
        EXPECT_EQ(ports(c.m_port, TOP_LEVEL), c.m_top_level);
    }
}

// The earlier family's creators record no instance path in their configurations; the flow still hands each
// configuration the atoms of its own instance.
TEST(EarlierFamilyMappingFlow, EachCreatorGetsTheAtomsOfItsBlockAndTheMapsAreSaved) {
    TEMPORARY_FOLDER const folder;
    sample_install_device_sources(HOST_SAMPLE_DESIGN_SIZE);
    auto project = std::make_shared<PJC_PROJECT>("early", ".");
    project->set_current_revision(std::make_shared<PJC_REVISION>("early"));
    PJC_PROJECT::set_current_project(project);
    std::unique_ptr<CDB_CHIP_DB_ENTRY> const chip = host_build_earlier_sample_design();

    HOST_FLOW_RESULT const result = host_run_mapping_flow(chip.get());
    EXPECT_TRUE(result.m_saved) << result.m_error;
    EXPECT_EQ(result.m_configurations, 4U) << "the LAB, the MLAB, the M10K and the I/O group";
    std::unique_ptr<U2B2_PORT_MAP_DB> const saved(U2B2_PORT_MAP_DB::read_from_pdb());
    ASSERT_NE(saved, nullptr);
    DBCM_DEVICE const* const device = DBCM_DB_MANAGER::get_instance()->get_device();
    auto const ports = [&](U2B2_LOGICAL_PORT const& port, U2B2_PORT_MAP_TYPE_ENUM kind) {
        std::vector<std::string> names;
        for (VGL::UID32 const id : saved->get(port, kind))
            names.push_back(device->get_port_path(id)->get_path() + ":" + device->get_port_name(id).cname());
        return names;
    };
    using NAMES = std::vector<std::string>;
    // Atoms by id: the I/O group's register, the RAM, the LAB's LUT cell and the MLAB's.
    VSYM const dataa = U2B2_NETLIST::iterm_type_symbol(DB_IPORT_DATAA);
    VSYM const datab = U2B2_NETLIST::iterm_type_symbol(DB_IPORT_DATAB);
    struct CASE {
        U2B2_LOGICAL_PORT m_port;
        NAMES m_timing;
        NAMES m_top_level;
    } const cases[] = {
        {{2, dataa, 0}, {"lab_x1_y1:lsima"}, {"lab_x1_y1:lsima"}},
        {{2, datab, 0}, {"lab_x1_y1:lsima"}, {"lab_x1_y1:lsima"}},
        {{3, dataa, 0}, {"mlab_x2_y1:lsima"}, {"mlab_x2_y1:lsima"}},
        {{3, datab, 0}, {"mlab_x2_y1:lsima"}, {"mlab_x2_y1:lsima"}},
        {{0, U2B2_NETLIST::oterm_type_symbol(DB_OPORT_REGOUT), 0},
         {"iog_3a_3b_4a_4b/x18/xioereg_top_0_/x0:rb_ireg_t1_sel[0]"},
         {}},
        {{1, U2B2_NETLIST::iterm_type_symbol(DB_IPORT_PORTADATAIN), 0}, {}, {}},
    };
    for (CASE const& c : cases) {
        SCOPED_TRACE(fmt::format("atom {} {}", c.m_port.m_atom_id, c.m_port.m_port_id.cname()));
        EXPECT_EQ(ports(c.m_port, TIMING), c.m_timing);
        EXPECT_EQ(ports(c.m_port, TOP_LEVEL), c.m_top_level);
    }
    EXPECT_EQ(saved->m_port_map_timing.size(), 5U) << "four LUT inputs and the register's output";
    EXPECT_EQ(saved->m_port_map_top_level.size(), 4U);

    DBCM_DB_MANAGER::destroy_instance();
    PJC_PROJECT::set_current_project(nullptr);
    DMGR_UTILITY::set_current_device(nullptr);
}

// The earlier family's sample device has what its I/O group creator reads: the register's place block under
// the input register of an I/O block whose names lead to the x4 group "x18" and its "xioereg_top_0_", and
// the group's DQS logic.
TEST(EarlierFamilySampleDevice, TheGroupCreatorPlacesTheInputRegisterInItsRegisterConfiguration) {
    sample_install_device_sources(HOST_SAMPLE_DESIGN_SIZE);
    std::unique_ptr<CDB_CHIP_DB_ENTRY> const chip = host_build_earlier_sample_design();
    std::unique_ptr<DBCM_DEVICE> const model(DBCM_DEVICE::read_from_pdb(chip->get_part_enum()));
    U2B2_CFG_DB_MANAGER::create_instance();
    U2B2_CFG_DB store;
    U2B2_GK_IOREGDQS_CONFIG_CREATOR_MODULE creator;
    creator.create_configs(model->get_intent_instance_by_name(BCM_SYMBOL("iog_3a_3b_4a_4b")), &store);
    U2B2_CONFIG* const group = store.get_config(BCM_SYMBOL("iog_3a_3b_4a_4b"));
    std::unique_ptr<U2B2_NETLIST::ATOM_ROUTE_NETLIST_BRIDGE> const bridge(U2B2_NETLIST_FACTORY::create_bridge(
        nullptr, chip->get_atom_netlist(), chip->get_re_netlist(), nullptr));
    group->set_netlist_bridge(bridge.get());
    unsigned const register_atom = 0;
    group->add_atom(register_atom);
    creator.populate_config(group, chip.get(), model.get());

    U2B2_CONFIG const* const registers = group->get_child(BCM_SYMBOL("x18"))
                                             ->get_child(BCM_SYMBOL("xioereg_top_0_"))
                                             ->get_child(BCM_SYMBOL("x1"));
    EXPECT_TRUE(registers->get_child(BCM_SYMBOL("xir_ireg"))->has_atom(register_atom));
    EXPECT_FALSE(registers->get_child(BCM_SYMBOL("xir_oreg"))->has_atom(register_atom));
    EXPECT_FALSE(group->get_child(BCM_SYMBOL("x17"))->has_atom(register_atom));
    U2B2_CONFIG const* const dqs = group->get_child(BCM_SYMBOL("x0"))->get_child(BCM_SYMBOL("x0"));
    EXPECT_EQ(dqs->m_settings->get_symbol(BCM_SYMBOL("DQS_DELAY_CHAIN_DRIVER")), BCM_SYMBOL("UNDRIVEN"))
        << "the design has no delay chain";

    delete bridge->get_atom_netlist();
    delete bridge->get_route_netlist();
    store.cleanup();
    U2B2_CFG_DB_MANAGER::destroy_instance();
    DMGR_UTILITY::set_current_device(nullptr);
}
