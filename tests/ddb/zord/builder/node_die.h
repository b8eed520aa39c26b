// A small die for the node-delay and wire-class tests: the current device of one family, with a logic
// block of LUTs and registers (the timing interface takes its cells there) and the routing elements that a
// test adds. Each type's elements are added together, as the die builder wants them.
#pragma once

#include "ddb/dev/catalogue/dev_family_info_mgr_body.h"
#include "ddb/zord/builder/zord_fitter_delay_info_builder.h"
#include "ddb/zord/model/zord_fitter_delay_info_body.h"
#include "host/design/dmgr_utility.h"
#include "host/die/zord_die_builder.h"
#include "tests/ddb/zord/builder/node_probe.h"
#include "tests/host/timing/timed_test_device.h"

#include <memory>
#include <vector>

inline constexpr DEV_ELEMENT_ENUM node_type(int value) {
    return static_cast<DEV_ELEMENT_ENUM>(value);
}

inline constexpr DEV_ROUTING_SWITCH_ENUM switch_type(int value) {
    return static_cast<DEV_ROUTING_SWITCH_ENUM>(value);
}

class NODE_DIE {
public:
    static constexpr int LAB = 227, LUT = 508, REG = 509, REG_IMPL = 390;

    /// A family-6 die of nx by ny cells with a LAB at (lab_x, lab_y); `described` are the further element
    /// types of the device, the power-dependent ones marked.
    explicit NODE_DIE(int nx = 20, int ny = 12, int lab_x = 18, int lab_y = 10,
                      std::vector<TEST_ELEMENT> described = {})
        : m_nx(nx), m_ny(ny) {
        DEV_FAMILY_INFO_MGR_BODY::get_instance()->read_default_family_data();
        described.insert(described.end(), {{LAB}, {LUT}, {REG}});
        m_die = make_current_test_device(DEV_FAMILY_CORVANE, described, 4);
        DMGR_UTILITY::set_speed_grade("C6");
        m_build = std::make_unique<ZORD_DIE_BUILDER>(m_die, nx, ny);
        m_build->add_block_type(node_type(LAB));
        m_build->add_block_type(node_type(LUT));
        m_build->add_block_type(node_type(REG));
        m_build->add_physical_implementation(node_type(LAB), 0,
                                             {{node_type(LUT), 0, 0, 0, 0},
                                              {node_type(REG), REG_IMPL, 0, 0, 1},
                                              {node_type(LUT), 0, 0, 0, 2}});
        unsigned const lab = m_build->add_block(node_type(LAB), lab_x, lab_y, 0);
        for (int z = 0; z < 3; ++z)
            m_build->add_block(node_type(z % 2 ? REG : LUT), lab_x, lab_y, z, lab, {}, -1,
                               z % 2 ? REG_IMPL : 0);
        m_build->set_input_capacitance(switch_type(7), 3e-15);
        m_body.set_transient_data_members(m_die);
    }
    ~NODE_DIE() { DMGR_UTILITY::set_current_device(nullptr); }
    NODE_DIE(NODE_DIE const&) = delete;
    NODE_DIE& operator=(NODE_DIE const&) = delete;

    ZORD_DIE_BUILDER& build() { return *m_build; }
    ZORD_FITTER_DELAY_INFO_BODY* body() { return &m_body; }

    /// `count` elements of a type at (x, y), each a wire of that logical length and direction with a timing
    /// node of one driver input of switch type 1.
    std::vector<unsigned> add_nodes(DEV_ELEMENT_ENUM type, int count, int x = 6, int y = 2, int length = 0,
                                    int direction = 1) {
        std::vector<unsigned> gids;
        for (int i = 0; i < count; ++i) {
            unsigned const gid = m_build->add_route_element(type, x, y);
            m_build->set_length(gid, length);
            m_build->set_direction(gid, direction);
            m_build->set_timing_node(gid, 10.0f * static_cast<float>(length + 1), 1.0f, 1.0f,
                                     {switch_type(1)});
            gids.push_back(gid);
        }
        return gids;
    }

    /// A builder over the die with the default controls, its sampled types set up as the frame does before
    /// the lookup table.
    std::unique_ptr<ZORD_FITTER_DELAY_INFO_BUILDER> make_builder() {
        auto builder = std::make_unique<ZORD_FITTER_DELAY_INFO_BUILDER>(
            &m_body, ZORD_FITTER_DELAY_INFO_BUILDER::DEFAULT_CONTROLS);
        NODE_PROBE::set_up_elements(*builder);
        return builder;
    }

private:
    int m_nx;
    int m_ny;
    ZORD_DIE_INFO* m_die = nullptr;
    std::unique_ptr<ZORD_DIE_BUILDER> m_build;
    ZORD_FITTER_DELAY_INFO_BODY m_body;
};
