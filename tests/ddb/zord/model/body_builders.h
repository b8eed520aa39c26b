// Bodies filled by hand, for the tests of the delay body and of the roads that store and load it.
#pragma once

#include "ddb/zord/model/zord_fitter_delay_info_body.h"

#include <memory>

// Packs two rise and fall id pairs, entry 0 and entry 1. Leaving out the last two arguments fills
// entry 1 with -1, so ids(0, 1) gives (0, 1) and (-1, -1).
inline ZORD_MULTI_DELAY_ID_PAIR ids(short rise0, short fall0, short rise1 = -1, short fall1 = -1) {
    ZORD_MULTI_DELAY_ID_PAIR pair;
    pair[0] = ZORD_DELAY_ID_PAIR(rise0, fall0);
    pair[1] = ZORD_DELAY_ID_PAIR(rise1, fall1);
    return pair;
}

/// A body with one element of each pattern and an entry in every table.
inline std::unique_ptr<ZORD_FITTER_DELAY_INFO_BODY> make_filled_body() {
    auto const type = [](int value) { return static_cast<DEV_ELEMENT_ENUM>(value); };
    auto const setting = [](int value) { return static_cast<CDB_PWR_TILE_SETTING_ENUM>(value); };
    auto const iport = [](int value) { return static_cast<DB_INPUT_PORT_TYPE>(value); };
    auto const oport = [](int value) { return static_cast<DB_OUTPUT_PORT_TYPE>(value); };
    auto body = std::make_unique<ZORD_FITTER_DELAY_INFO_BODY>();
    auto constant = std::make_unique<ZORD_FITTER_DELAY_ELEMENT_CONSTANT>(type(12));
    ZORD_DELAY average(40e-12f, 41e-12f);
    constant->set_average_linear_delays(average, setting(0));
    constant->set_maximum_length(3);
    constant->add_wire_position_delay(2, ZORD_DELAY(2e-12f, 3e-12f));
    ZORD_DELAY fanout(1e-12f, 0.5e-12f);
    constant->add_fanout_effect_delay(type(30), fanout);
    // release empties the unique_ptr, so the element has to be complete by now; constant is null
    // after this line.
    body->add_fitter_delay_element(constant.release());

    auto id = std::make_unique<ZORD_FITTER_DELAY_ELEMENT_ID>(type(30));
    // The group has to exist before index 0 is used for its delays and members.
    id->add_new_group_id();
    ZORD_DELAY group(70e-12f, 75e-12f);
    id->add_simple_delays(0, group, setting(1));
    // The ids are deliberately unsorted, and all three join group 0.
    for (unsigned gid : {0x40000009u, 0x40000003u, 0x40000005u})
        id->add_gid_to_group_id(gid, 0);
    body->add_fitter_delay_element(id.release());

    auto rc = std::make_unique<ZORD_FITTER_DELAY_ELEMENT_RC>(type(1801));
    // Class 6 with the larger time constant goes in before class 5, so insertion order and sorted
    // order differ.
    rc->add_simple_delays(4, static_cast<DEV_ROUTING_SWITCH_ENUM>(2), 2e-12f, ZORD_DELAY(20e-12f, 21e-12f), 6,
                          setting(0), false);
    rc->add_simple_delays(4, static_cast<DEV_ROUTING_SWITCH_ENUM>(2), 1e-12f, ZORD_DELAY(10e-12f, 11e-12f), 5,
                          setting(0), false);
    rc->m_vec_of_wire_class_id = {5, 6, 6, 5};
    body->add_fitter_delay_element(rc.release());

    ZORD_FITTER_DELAY_INFO::SWITCH_PROPERTY lumped;
    // These ids are positions in the lookup set below: 0 is 35 and 1 is 48.
    lumped.delay_id = ids(0, 1);
    lumped.is_front_delay_lumped = true;
    body->add_switch_property(type(12), type(30), lumped);
    body->add_gid_based_switch_property(0x40000009u, 0x40000003u, ids(1, 1, 2, 2));
    body->add_rc_based_switch_property(6, 5, ids(2, 0));
    // Three entries, so ids 0 to 2 are in range; the largest id used above is 2. A shorter lookup
    // would leave some switches pointing past its end.
    body->set_switch_delay_lookup({35, 48, 52});
    // The rise adjustment is negative while the fall is positive, so the sign matters.
    body->set_leim_switch_adjustment_delay(iport(3), ZORD_DELAY(-0.5e-12f, 1e-12f), setting(0));
    body->set_lab_output_mode_delta_delay(oport(2), ZORD_DELAY(8e-12f, 9e-12f), setting(1));
    body->set_wcid_to_rc_map({{5, 1.5e-12f}, {6, 2.5e-12f}});
    body->add_entry_to_wire_pos_delay_map(6, 2, ZORD_DELAY(4e-12f, 4e-12f));
    return body;
}
