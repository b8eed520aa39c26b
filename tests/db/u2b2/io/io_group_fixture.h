// An earlier family's x16 I/O group for the group creator's tests.
//
// The die (8 columns unless a test asks for others) has an I/O block at (1, 1) whose x4 group name is "g0_c"
// and whose I/O name is "io_1", with an enable, output and input register and one cell right in the I/O
// block; and a DQS logic block at (2, 1) with one sub-block of each kind. Cells are counted within their
// sub-block. The block model has the group "iog_a_b_c_d" (so "c" is the child "x18"), whose "x0" / "x0" is
// the DQS logic
// ("ir_dqs_lgc_top"). Two more I/O blocks lack one name or both. The compiled atoms and the mapping view
// share their ids.
#pragma once

#include "db/u2b2/io/u2b2_gk_ioregdqs_config_creator_module.h"
#include "tests/db/u2b2/io/io_tile_fixture.h"

#include "ddb/dev/model/dev_basic_info.h"
#include "ddb/dev/model/dev_basic_info_body.h"
#include "ddb/dev/model/dev_device.h"
#include "ddb/dev/model/dev_element_desc.h"
#include "host/design/cdb_atom_netlist.h"
#include "host/design/cdb_chip_db_entry.h"
#include "host/design/dmgr_utility.h"
#include "host/die/zord_die_builder.h"
#include "host/names/dev_basic_info_keys.h"
#include "host/names/dev_family_enum.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace IO_TEST {

inline constexpr DEV_ELEMENT_ENUM GROUP_CELL = DEV_ELEMENT_IO_PAD;
inline constexpr DEV_ELEMENT_ENUM GROUP_CORE = DEV_ELEMENT_LAB;

/// The die's blocks by name.
struct GROUP_DIE {
    std::map<std::string, unsigned> m_blocks;
    unsigned at(std::string const& name) const { return m_blocks.at(name); }
};

inline GROUP_DIE make_current_group_die(int columns = 8) {
    auto* const info = new DEV_BASIC_INFO_BODY;
    info->set_enum_data(DEV_BASIC_INFO_ENUM_DEVICE, DEV_DEVICE_GENERIC);
    info->set_enum_data(DEV_BASIC_INFO_ENUM_FAMILY, DEV_FAMILY_KORBANEL);
    DEV_ELEMENT_ENUM const elements[] = {DEV_ELEMENT_IO,
                                         DEV_ELEMENT_DQS_LOGIC,
                                         GK_ELEMENT_IO_OE_REGISTER,
                                         GK_ELEMENT_IO_OUTPUT_REGISTER,
                                         GK_ELEMENT_IO_INPUT_REGISTER,
                                         GK_ELEMENT_DQS_OCT,
                                         GK_ELEMENT_DQS_CLOCK_GENERATOR,
                                         GK_ELEMENT_DQS_POSTAMBLE,
                                         GK_ELEMENT_DQS_DELAY,
                                         GK_ELEMENT_DQS_SCAN_CHAIN,
                                         GK_ELEMENT_DQS_FIFO_CONTROL,
                                         GK_ELEMENT_DQS_DELAY_CHAIN,
                                         GROUP_CELL,
                                         GROUP_CORE};
    for (DEV_ELEMENT_ENUM const element : elements) {
        auto* const body = new DEV_ELEMENT_DESC_BODY;
        body->set_int_data(DEV_ELEMENT_DESC_INT_ELEMENT_TYPE, element);
        body->set_string_data(DEV_ELEMENT_DESC_STRING_DEBUG_NAME, dstr_get_debug_string(element));
        info->add_element(new DEV_ELEMENT_DESC(body));
    }
    auto* const body = new DEV_DEVICE_BODY;
    auto* const device = new DEV_DEVICE(body);
    body->m_basic_info = new DEV_BASIC_INFO(info);
    auto* const die = new ZORD_DIE_INFO(device);
    body->m_die_info = die;
    ZORD_DIE_BUILDER builder(die, columns, 3);
    for (DEV_ELEMENT_ENUM const element : elements)
        builder.add_block_type(element);

    GROUP_DIE blocks;
    int sub_location = 0;
    auto const add = [&](std::string const& name, DEV_ELEMENT_ENUM element, int x, std::string const& parent,
                         int phys_impl = 0) {
        unsigned const parent_gid = parent.empty() ? ZORD_ILLEGAL_GID : blocks.at(parent);
        blocks.m_blocks[name] =
            builder.add_block(element, x, 1, sub_location++, parent_gid, {}, -1, phys_impl);
    };
    add("io", DEV_ELEMENT_IO, 1, "");
    builder.set_name(blocks.at("io"), 1, "g0_c");
    builder.set_name(blocks.at("io"), 12, "io_1");
    add("ereg", GK_ELEMENT_IO_OE_REGISTER, 1, "io");
    add("oreg", GK_ELEMENT_IO_OUTPUT_REGISTER, 1, "io");
    add("ireg", GK_ELEMENT_IO_INPUT_REGISTER, 1, "io");
    add("io_cell", GROUP_CELL, 1, "io");
    for (char const* const reg : {"ereg", "oreg", "ireg"})
        add(std::string(reg) + "_cell", GROUP_CELL, 1, reg);

    // A DQS sub-block inside the I/O block, which the register walk does not know.
    add("io_odd", GK_ELEMENT_DQS_OCT, 1, "io");
    add("io_odd_cell", GROUP_CELL, 1, "io_odd");

    add("dqs", DEV_ELEMENT_DQS_LOGIC, 2, "");
    add("dqs_cell", GROUP_CELL, 2, "dqs");
    std::pair<char const*, DEV_ELEMENT_ENUM> const parts[] = {
        {"oct", GK_ELEMENT_DQS_OCT},         {"clk_gen", GK_ELEMENT_DQS_CLOCK_GENERATOR},
        {"pst", GK_ELEMENT_DQS_POSTAMBLE},   {"delay", GK_ELEMENT_DQS_DELAY},
        {"scan", GK_ELEMENT_DQS_SCAN_CHAIN}, {"fifo", GK_ELEMENT_DQS_FIFO_CONTROL}};
    for (auto const& [name, element] : parts) {
        add(name, element, 2, "dqs");
        add(std::string(name) + "_cell", GROUP_CELL, 2, name);
    }
    // In the delay sub-block: a second cell, a cell of another implementation, and two delay chains.
    add("delay_cell_2", GROUP_CELL, 2, "delay");
    add("delay_cell_other", GROUP_CELL, 2, "delay", 3);
    add("chain_0", GK_ELEMENT_DQS_DELAY_CHAIN, 2, "delay");
    add("chain_1", GK_ELEMENT_DQS_DELAY_CHAIN, 2, "delay");
    // Drivers at columns 4 and 5, and a block that is neither I/O nor DQS logic.
    add("left", GROUP_CORE, 4, "");
    add("right", GROUP_CORE, 5, "");
    add("column_3", GROUP_CORE, 3, "");
    // I/O blocks without their names: one without either, one with only the x4 group's.
    add("io_unnamed", DEV_ELEMENT_IO, 6, "");
    add("io_unnamed_cell", GROUP_CELL, 6, "io_unnamed");
    add("io_no_x1", DEV_ELEMENT_IO, 6, "");
    builder.set_name(blocks.at("io_no_x1"), 1, "g0_c");
    add("io_no_x1_ireg", GK_ELEMENT_IO_INPUT_REGISTER, 6, "io_no_x1");
    add("io_no_x1_ireg_cell", GROUP_CELL, 6, "io_no_x1_ireg");
    DMGR_UTILITY::set_current_device(device);
    return blocks;
}

/// The group model: "iog_a_b_c_d" and the bare groups "iog_p_q_r_s_t" and "short_a_b", and on request more
/// groups with the first one's tree, "iog_a_b_c_d_1" and so on.
struct GROUP_MODEL {
    DBCM_DEVICE m_device;
    DBCM_INTENT_INSTANCE const* m_group = nullptr;
    DBCM_INTENT_INSTANCE const* m_six_tokens = nullptr;
    DBCM_INTENT_INSTANCE const* m_short = nullptr;
    DBCM_INTENT_INSTANCE const* m_dqs = nullptr;
    std::vector<DBCM_INTENT_INSTANCE const*> m_more_groups;

    explicit GROUP_MODEL(int more_groups = 0) {
        DBCM_DEVICE_BUILDER builder(m_device);
        auto const intent = [&](char const* type, std::vector<IHC_PORT> ports = {}) {
            return builder.add_intent(BCM_SYMBOL(type),
                                      builder.add_block(BCM_SYMBOL(type), std::move(ports)));
        };
        auto const* const group = intent("ir_ioregdqs16");
        auto const* const part = intent("ir_part");
        auto const* const timing = intent("ir_ireg_timing", {IHC_PORT{BCM_SYMBOL("rb_ireg_t1_sel[0]")}});
        auto const* const dqs = intent("ir_dqs_lgc_top");
        int place = 0;
        auto const child = [&](DBCM_INTENT_INSTANCE const* parent, char const* name,
                               DBCM_INTENT const* kind = nullptr) {
            return builder.add_instance(parent, BCM_SYMBOL(name), kind ? kind : part,
                                        DBCM_COORDINATE(7, 2, place++));
        };
        // A group's tree; the result is its DQS logic.
        auto const tree = [&](DBCM_INTENT_INSTANCE const* root) {
            for (char const* const x4_name : {"x1", "x17", "x18", "x19"}) {
                auto const* const x4 = child(root, x4_name);
                for (char const* const ioereg : {"xioereg_top_0_", "xioereg_top_1_"}) {
                    auto const* const top = child(x4, ioereg);
                    child(top, "x0", timing);
                    auto const* const regs = child(top, "x1");
                    for (char const* const reg : {"xir_oreg", "xir_ireg", "xir_ereg"})
                        child(regs, reg);
                }
            }
            auto const* const dqs_logic = child(child(root, "x0"), "x0", dqs);
            child(dqs_logic, "x1");
            child(dqs_logic, "x3");
            auto const* const x5 = child(dqs_logic, "x5");
            auto const* const oct = child(x5, "xir_oct_reg");
            child(oct, "xir_oct");
            child(oct, "xir_oct_clk_rst_gen");
            child(x5, "xir_dqs_clk_gen");
            auto const* const pst = child(child(x5, "xir_dqs_path"), "xir_pstamble_reg");
            child(pst, "xir_pstamble_clk_rst_gen");
            child(pst, "xir_pst_reg");
            child(x5, "xir_ip_scn_chn");
            child(x5, "xir_fifo_ctrl");
            return dqs_logic;
        };
        m_group = child(nullptr, "iog_a_b_c_d", group);
        m_dqs = tree(m_group);
        for (int more = 1; more <= more_groups; ++more) {
            m_more_groups.push_back(child(nullptr, ("iog_a_b_c_d_" + std::to_string(more)).c_str(), group));
            tree(m_more_groups.back());
        }
        m_six_tokens = child(nullptr, "iog_p_q_r_s_t", group);
        m_short = child(nullptr, "short_a_b", group);
    }
};

/// The group's configuration over the model, its compiled atoms and their mapping view.
struct TEST_GROUP {
    GROUP_DIE m_die;
    GROUP_MODEL m_model;
    CDB_CHIP_DB_ENTRY m_chip_entry;
    CDB_ATOM_NETLIST* m_atoms = new CDB_ATOM_NETLIST;
    TEST_NETLIST m_view;
    TEST_BRIDGE m_bridge{&m_view};
    U2B2_CFG_DB m_store;
    DBCM_CHIP m_chip{&m_model.m_device, 0};
    U2B2_PORT_MAP_DB m_port_maps;
    U2B2_GK_IOREGDQS_CONFIG_CREATOR_MODULE m_creator;
    U2B2_CONFIG* m_group = nullptr;
    /// The configurations of the model's further groups, in their order.
    std::vector<U2B2_CONFIG*> m_more_groups;

    explicit TEST_GROUP(int columns = 8, int more_groups = 0)
        : m_die(make_current_group_die(columns)), m_model(more_groups) {
        m_chip_entry.set_atom_netlist(m_atoms);
        U2B2_CFG_DB_MANAGER::destroy_instance();
        U2B2_CFG_DB_MANAGER::create_instance();
        m_group = create(m_model.m_group);
        for (DBCM_INTENT_INSTANCE const* const group : m_model.m_more_groups)
            m_more_groups.push_back(create(group));
    }
    ~TEST_GROUP() {
        m_store.cleanup();
        U2B2_CFG_DB_MANAGER::destroy_instance();
        DMGR_UTILITY::set_current_device(nullptr);
    }

    /// A compiled atom at the die block, held by the group, with its view: basic type, own element and
    /// physical implementation as the die and the translators name them.
    CDB_ATOM_NODE* add_atom(std::string const& name, std::string const& block,
                            CDB_ATOM_BASIC_TYPE basic_type = CDB_BASIC_FF, bool in_group = true) {
        CDB_ATOM_NODE* const atom = m_atoms->create_node(CDB_KORBANEL_FF, name);
        TEST_ATOM* const view = m_view.add_atom(name, dstr_get_debug_string(basic_type));
        EXPECT_EQ(view->m_id, atom->get_id());
        if (!block.empty()) {
            unsigned const gid = m_die.at(block);
            ZORD_PLACE_BLOCK const* const place = get_zord_place()->get_place_block(gid);
            atom->set_location(place->get_element_enum(), gid);
            view->m_own_element = LOCATION_ELEMENT_SYMBOL(dstr_get_debug_string(place->get_element_enum()));
            view->m_phys_impl = PHYS_IMPL_SYMBOL(dstr_get_debug_string(
                static_cast<DEV_PHYS_IMPL_ENUM>(place->get_physical_implementation()->get_phys_impl_enum())));
        }
        if (in_group)
            m_group->add_atom(atom->get_id());
        return atom;
    }

    static ZORD_PLACE_INFO const* get_zord_place() {
        return DMGR_UTILITY::get_current_device()->get_die_info()->cast_to_zor_die_info()->get_place_info();
    }

    void populate() { m_creator.populate_config(m_group, &m_chip_entry, &m_model.m_device); }

    U2B2_CONFIG* at(std::string const& path) const {
        U2B2_CONFIG* config = m_group;
        std::size_t start = 0;
        while (start < path.size()) {
            std::size_t const end = path.find('/', start);
            config = config->get_child(BCM_SYMBOL(path.substr(start, end - start)));
            start = end == std::string::npos ? path.size() : end + 1;
        }
        return config;
    }

    /// The paths below the group of every configuration that holds the atom, in tree order.
    std::vector<std::string> holders(unsigned atom) const {
        std::vector<std::string> paths;
        collect(m_group, atom, paths);
        return paths;
    }

private:
    U2B2_CONFIG* create(DBCM_INTENT_INSTANCE const* group) {
        m_creator.create_configs(group, &m_store);
        U2B2_CONFIG* const config = m_store.get_config(group->get_path()->get_name());
        config->set_netlist_bridge(&m_bridge);
        return config;
    }

    static void collect(U2B2_CONFIG const* config, unsigned atom, std::vector<std::string>& paths) {
        if (config->has_atom(atom))
            paths.push_back(config->m_instance_path->get_path());
        for (auto const& [name, child] : config->m_children)
            collect(child, atom, paths);
    }
};

} // namespace IO_TEST
