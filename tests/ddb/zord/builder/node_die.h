// A small die for the node-delay and wire-class tests: a family-6 SMALL_DIE whose LAB the test places, with
// a builder whose sampled types are set up as the frame does before the lookup table.
#pragma once

#include "tests/ddb/zord/builder/builder_fixture.h"

#include <memory>
#include <vector>

class NODE_DIE {
public:
    /// A family-6 die of nx by ny cells with a LAB at (lab_x, lab_y); the `power_dependent` types' delays
    /// depend on the power-tile setting.
    explicit NODE_DIE(int nx = 20, int ny = 12, int lab_x = 18, int lab_y = 10,
                      std::vector<DEV_ELEMENT_ENUM> power_dependent = {})
        : m_die(SMALL_DIE_OPTIONS{DEV_FAMILY_CORVANE, nx, ny, 0, std::move(power_dependent), lab_x, lab_y}) {
        m_die.build().set_input_capacitance(sw(7), 3e-15);
    }

    ZORD_DIE_BUILDER& build() { return m_die.build(); }
    ZORD_FITTER_DELAY_INFO_BODY* body() { return m_die.body(); }

    std::vector<unsigned> add_nodes(DEV_ELEMENT_ENUM type, int count, int x = 6, int y = 2, int length = 0,
                                    int direction = 1) {
        return m_die.add_nodes(type, count, x, y, length, direction);
    }

    /// A builder over the die with the default controls, its sampled types set up.
    std::unique_ptr<ZORD_FITTER_DELAY_INFO_BUILDER> make_builder() {
        auto builder = m_die.make_builder();
        PROBE::set_up_elements(*builder);
        return builder;
    }

private:
    SMALL_DIE m_die;
};
