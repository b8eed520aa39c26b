#include "ddb/dev/catalogue/dev_migration_info.h"
#include "ddb/dev/model/dev_basic_info.h"
#include "ddb/dev/model/dev_device.h"
#include "ddb/dev/pads/dev_pad_info.h"
#include "ddb/dev/pads/dev_pkg_info.h"
#include "host/core/cfg_settings.h"
#include "tests/ddb/dev/catalogue/catalogue_fixture.h"
#include "tests/support/debug_log.h"
#include "tests/support/fatal.h"

#include <gmock/gmock.h>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

/// A concrete migration info, as the platform supplies them: it fills the chain from the records it was
/// given.
class DEV_ZOR_MIGRATION_INFO : public DEV_MIGRATION_INFO_BODY {
public:
    struct TARGET {
        DEV_PART_ENUM m_part;
        DEV_PAD_INFO* m_pads;
        DEV_PKG_INFO* m_pkg;
        DEV_PART_ENUM m_bridge_part = DEV_PART_INVALID;
        DEV_PAD_INFO* m_bridge_pads = nullptr;
        DEV_PKG_INFO* m_bridge_pkg = nullptr;
    };

    explicit DEV_ZOR_MIGRATION_INFO(std::vector<TARGET> targets) : m_targets(std::move(targets)) {}

    bool fill_migration_chain() override {
        bool all_new = true;
        for (TARGET const& each : m_targets)
            all_new &= add_part_data(each.m_part, each.m_pads, each.m_pkg, each.m_bridge_part,
                                     each.m_bridge_pads, each.m_bridge_pkg);
        return all_new;
    }

    DEV_ZOR_MIGRATION_INFO* cast_to_zor_migration_info() override { return this; }
    DEV_ZOR_MIGRATION_INFO const* cast_to_zor_migration_info() const override { return this; }

private:
    std::vector<TARGET> m_targets;
};

namespace {

using testing::ElementsAre;

constexpr unsigned NO_PIN = DEV_ILLEGAL_PIN_ID;

// CORVANE maps by name or grid; HERON and KORBANEL migrate across pin counts, through bridge parts.
constexpr char const* s_catalogue = R"(
family CORVANE
	TRAITS = VERTICAL_MIGRATION
end
family HERON
	TRAITS = PIN_COUNT_MIGRATION
end
family KORBANEL
	TRAITS = PIN_COUNT_MIGRATION
end
device CV10
	FAMILY = CORVANE
end
device HR100
	FAMILY = HERON
end
device HR200
	FAMILY = HERON
end
device KB120
	FAMILY = KORBANEL
end
device KB240
	FAMILY = KORBANEL
end
part CV10Q144C6
	FAMILY = CORVANE
	DEVICE = CV10
	PART_NAME = "CV10Q144C6"
end
part CV10Q144C7
	FAMILY = CORVANE
	DEVICE = CV10
	PART_NAME = "CV10Q144C7"
end
part CV25B256C6
	FAMILY = CORVANE
	DEVICE = CV10
	PART_NAME = "CV25B256C6"
end
part HR100B256C4
	FAMILY = HERON
	DEVICE = HR100
	PART_NAME = "HR100B256C4"
end
part HR200B484C4
	FAMILY = HERON
	DEVICE = HR200
	PART_NAME = "HR200B484C4"
end
part KB120F484C2
	FAMILY = KORBANEL
	DEVICE = KB120
	PART_NAME = "KB120F484C2"
end
part KB240F672C2
	FAMILY = KORBANEL
	DEVICE = KB240
	PART_NAME = "KB240F672C2"
end
)";

/// One pin as drawn: unset fields are not given to the pin.
struct PIN {
    char const* m_name;
    int m_x = -1;
    int m_y = -1;
    std::vector<unsigned> m_pads = {};
    std::optional<int> m_type = {};
    char const* m_second_name = nullptr;
    bool m_name_from_pads = false;
};

/// A package of the pins in id order.
DEV_PKG_INFO* package(int width, int height, std::vector<PIN> const& pins,
                      DEV_PKG_ENUM package_enum = DEV_PKG_BGA484) {
    auto* body = new DEV_PKG_INFO_BODY;
    body->set_int_data(DEV_PKG_INFO_INT_PACKAGE, package_enum);
    body->set_int_data(DEV_PKG_INFO_INT_WIDTH, width);
    body->set_int_data(DEV_PKG_INFO_INT_HEIGHT, height);
    for (PIN const& pin : pins) {
        body->add_pin(new DEV_PIN);
        unsigned const id = body->get_number_of_pins() - 1;
        body->set_pin_string_data(id, DEV_PIN_STRING_NAME, pin.m_name);
        body->add_to_ids_by_string_hash(pin.m_name, id);
        body->set_pin_bool_data(id, DEV_PIN_BOOL_CONFIG_NAME_FROM_PADS, pin.m_name_from_pads);
        if (pin.m_x >= 0)
            body->set_pin_int_data(id, DEV_PIN_INT_X_INDEX, pin.m_x);
        if (pin.m_y >= 0)
            body->set_pin_int_data(id, DEV_PIN_INT_Y_INDEX, pin.m_y);
        if (pin.m_type)
            body->set_pin_int_data(id, DEV_PIN_INT_TYPE, *pin.m_type);
        if (pin.m_second_name)
            body->set_pin_string_data(id, DEV_PIN_STRING_SECOND_NAME, pin.m_second_name);
        for (unsigned const pad : pin.m_pads)
            body->add_pad_id_to_pin(id, pad);
    }
    return new DEV_PKG_INFO(body);
}

/// One pad as drawn: the pin it belongs to in its own package, and its configuration-pin name.
struct PAD {
    std::optional<int> m_pin = {};
    std::optional<bool> m_has_config_name = {};
    char const* m_config_name = nullptr;
};

/// A pad database of the pads in id order.
DEV_PAD_INFO* pads(std::vector<PAD> const& pads) {
    auto* body = new DEV_PAD_INFO_BODY(0);
    for (PAD const& pad : pads) {
        auto* pad_body = new DEV_PAD_BODY(body->get_default_pad_body());
        if (pad.m_pin)
            pad_body->set_int_data(DEV_PAD_INT_PIN_ID, *pad.m_pin);
        if (pad.m_has_config_name)
            pad_body->set_bool_data(DEV_PAD_BOOL_HAS_CONFIG_PIN_NAME, *pad.m_has_config_name);
        if (pad.m_config_name)
            pad_body->set_string_data(DEV_PAD_STRING_PAD_NAME, pad.m_config_name);
        body->add_pad(new DEV_PAD(pad_body));
    }
    return new DEV_PAD_INFO(body);
}

/// An opened device of that part, with its package and pads, holding the chain.
std::unique_ptr<DEV_DEVICE> open_device(char const* device_name, char const* part_name, DEV_PKG_INFO* pkg,
                                        DEV_PAD_INFO* pad_info,
                                        std::vector<DEV_ZOR_MIGRATION_INFO::TARGET> chain) {
    auto* body = new DEV_DEVICE_BODY;
    body->m_basic_info = new DEV_BASIC_INFO(new DEV_BASIC_INFO_BODY);
    body->m_basic_info->get_body()->set_enum_data(DEV_BASIC_INFO_ENUM_DEVICE, device(device_name));
    body->m_basic_info->get_body()->set_enum_data(DEV_BASIC_INFO_ENUM_PART, part(part_name));
    body->m_pkg_info = pkg;
    body->m_pad_info = pad_info;
    auto device = std::make_unique<DEV_DEVICE>(body);
    auto* migration = new DEV_ZOR_MIGRATION_INFO(std::move(chain));
    migration->set_device(device.get());
    EXPECT_TRUE(migration->fill_migration_chain());
    body->m_migration_info = new DEV_MIGRATION_INFO(migration);
    return device;
}

class MigrationPinMaps : public testing::Test {
protected:
    void SetUp() override {
        static bool const read = read_catalogue_text(s_catalogue, "pin_maps.part");
        ASSERT_TRUE(read);
    }

    static std::vector<unsigned> map_all(DEV_DEVICE const& device, unsigned part_id) {
        std::vector<unsigned> targets;
        DEV_MIGRATION_INFO const& chain = *device.get_migration_info();
        for (unsigned pin = 0; pin < device.get_pkg_info()->get_number_of_pins(); ++pin)
            targets.push_back(chain.get_pin_mapping(part_id, pin));
        return targets;
    }
};

// The drawn package of the grid rule, 3 wide and 3 high; a pin's name is its row letter and column number.
//
//        x=0  x=1  x=2
//   y=0  A1   A2   A3
//   y=1  B1   B2   B3
//   y=2  C1   C2   C3
std::vector<PIN> const s_grid_pins = {
    {"A1", 0, 0}, {"A2", 1, 0}, {"A3", 2, 0}, {"B1", 0, 1}, {"B2", 1, 1},
    {"B3", 2, 1}, {"C1", 0, 2}, {"C2", 1, 2}, {"C3", 2, 2},
};

TEST_F(MigrationPinMaps, EqualPinCountsMapByNameInAnyCase) {
    // The same nine pins in another order and case; "C3" is called "C4" there.
    auto* renamed = package(3, 3, {{"c2"}, {"a1"}, {"B3"}, {"b1"}, {"A3"}, {"C1"}, {"a2"}, {"C4"}, {"b2"}});
    auto const device = open_device("CV10", "CV10Q144C6", package(3, 3, s_grid_pins), pads({}),
                                    {{part("CV10Q144C7"), pads({}), renamed}});
    //                                   A1 A2 A3 B1 B2 B3 C1 C2 C3
    EXPECT_EQ(map_all(*device, 0), (std::vector<unsigned>{1, 6, 4, 3, 8, 2, 5, 0, NO_PIN}));
}

TEST_F(MigrationPinMaps, OtherPinCountsMapByTheCentredGrid) {
    // 4 wide, 7 high: columns move by (4 - 3) / 2 = 0, rows by (7 - 3) / 2 = 2. Row C lands on row 4, which
    // the package has, but the row is held against the width 4, so C maps to nothing.
    //
    //        x=0  x=1  x=2  x=3
    //   y=2  P8   P9   P10  P11
    //   y=3  P4   P5   P6   P7
    //   y=4  P0   P1   P2   P3
    auto* taller = package(4, 7,
                           {{"P0", 0, 4},
                            {"P1", 1, 4},
                            {"P2", 2, 4},
                            {"P3", 3, 4},
                            {"P4", 0, 3},
                            {"P5", 1, 3},
                            {"P6", 2, 3},
                            {"P7", 3, 3},
                            {"P8", 0, 2},
                            {"P9", 1, 2},
                            {"P10", 2, 2},
                            {"P11", 3, 2}});
    // 5 wide, 2 high: columns move by (5 - 3) / 2 = 1, rows by (2 - 3) / 2, which is 0 toward zero.
    //
    //        x=1  x=2  x=3
    //   y=0  S2   S1   S0
    //   y=1  S3   S4   S5
    auto* flatter =
        package(5, 2, {{"S0", 3, 0}, {"S1", 2, 0}, {"S2", 1, 0}, {"S3", 1, 1}, {"S4", 2, 1}, {"S5", 3, 1}});
    auto const device =
        open_device("CV10", "CV10Q144C6", package(3, 3, s_grid_pins), pads({}),
                    {{part("CV10Q144C7"), pads({}), taller}, {part("CV25B256C6"), pads({}), flatter}});

    //                                   A1 A2  A3  B1 B2 B3 C1      C2      C3
    EXPECT_EQ(map_all(*device, 0), (std::vector<unsigned>{8, 9, 10, 4, 5, 6, NO_PIN, NO_PIN, NO_PIN}));
    DEV_MIGRATION_INFO const& chain = *device->get_migration_info();
    std::vector<std::pair<unsigned, unsigned>> const flatter_maps = {{0, 2}, {1, 1}, {2, 0},
                                                                     {3, 3}, {4, 4}, {5, 5}};
    for (auto const& [pin, target] : flatter_maps) {
        SCOPED_TRACE(pin);
        EXPECT_EQ(chain.get_pin_mapping(1, pin), target);
    }
}

TEST_F(MigrationPinMaps, BrokenGridsAreFatal) {
    auto const gap = [] {
        // Row 2 lacks the place (1, 2) that B2 lands on.
        return package(4, 5, {{"P0", 0, 2}, {"P2", 2, 2}, {"P3", 0, 3}});
    };
    struct CASE {
        char const* m_name;
        std::function<DEV_PKG_INFO*()> m_current;
        std::function<DEV_PKG_INFO*()> m_target;
        unsigned m_pin;
        char const* m_error;
    };
    std::vector<CASE> const cases = {
        {"no pin at the place", [] { return package(3, 3, s_grid_pins); }, gap, 4, "found_pin_id"},
        {"pin outside its package",
         [] {
             return package(3, 3, {{"A1", 0, 0}, {"X9", 3, 0}});
         },
         gap, 1,
         "(pin_y_index >= 0) && (pin_y_index < current_pkg_width) && (pin_x_index >= 0) && "
         "(pin_x_index < current_pkg_width)"},
        {"another package", [] { return package(3, 3, s_grid_pins, DEV_PKG_BGA256); }, gap, 0,
         "current_pkg_info->get_package_enum() == target_pkg_info->get_package_enum()"},
        {"the illegal pin", [] { return package(3, 3, s_grid_pins); }, gap, NO_PIN,
         "pin_id != DEV_ILLEGAL_PIN_ID"},
    };
    for (CASE const& each : cases) {
        SCOPED_TRACE(each.m_name);
        EXPECT_FATAL(open_device("CV10", "CV10Q144C6", each.m_current(), pads({}),
                                 {{part("CV10Q144C7"), pads({}), each.m_target()}})
                         ->get_migration_info()
                         ->get_pin_mapping(0, each.m_pin),
                     each.m_error);
    }
    EXPECT_FATAL(open_device("CV10", "CV10Q144C6", nullptr, pads({}), {{part("CV10Q144C7"), pads({}), gap()}})
                     ->get_migration_info()
                     ->get_pin_mapping(0, 0),
                 "current_pkg_info != NULL");
    EXPECT_FATAL(open_device("CV10", "CV10Q144C6", gap(), pads({}), {{part("CV10Q144C7"), pads({}), nullptr}})
                     ->get_migration_info()
                     ->get_pin_mapping(0, 0),
                 "target_pkg_info != NULL");
    // Other pin counts need the basic info, to tell the family and the part.
    EXPECT_FATAL(
        {
            auto const device = open_device("CV10", "CV10Q144C6", package(3, 3, s_grid_pins), pads({}),
                                            {{part("CV10Q144C7"), pads({}), gap()}});
            delete std::exchange(device->get_body()->m_basic_info, nullptr);
            device->get_migration_info()->get_pin_mapping(0, 0);
        },
        "binfo != NULL");
}

// The drawn packages of the non-socket maps. The device is a HERON part; its target is a KORBANEL part with
// another pin count.
//
// Pins of the device (pin: pads; what the pin carries):
//   A1: 0        B1: 2; PLL power, type 7, "VCCA_PLL_L"     C1: 4; second name "MSEL0"
//   A2: 1, 7     B2: 3; named by its pads                  C2: 5
//   C3: 5, 6; named by its pads, second name "MSEL0"       C4: 99, 8; named by its pads
// Pads of the device: 3 "MSEL1"; 5 "MSEL3" but not marked as a configuration pin; 6 "NCONFIG"; 8 "MSEL2".
std::vector<PIN> const s_device_pins = {
    {.m_name = "A1", .m_pads = {0}},
    {.m_name = "A2", .m_pads = {1, 7}},
    {.m_name = "B1", .m_pads = {2}, .m_type = 7, .m_second_name = "VCCA_PLL_L"},
    {.m_name = "B2", .m_pads = {3}, .m_name_from_pads = true},
    {.m_name = "C1", .m_pads = {4}, .m_second_name = "MSEL0"},
    {.m_name = "C2", .m_pads = {5}},
    {.m_name = "C3", .m_pads = {5, 6}, .m_second_name = "MSEL0", .m_name_from_pads = true},
    {.m_name = "C4", .m_pads = {99, 8}, .m_name_from_pads = true},
};

DEV_PAD_INFO* device_pads() {
    return pads({{},
                 {},
                 {},
                 {.m_has_config_name = true, .m_config_name = "MSEL1"},
                 {},
                 {.m_has_config_name = false, .m_config_name = "MSEL3"},
                 {.m_has_config_name = true, .m_config_name = "NCONFIG"},
                 {},
                 {.m_has_config_name = true, .m_config_name = "MSEL2"}});
}

// Pins of the target, 9 against the device's 8:
//   0 D4   1 D5: type 7, "VCCA_PLL_R"   2 E1: type 7, "VCCA_PLL_L"   3 E2   4 F1: named by pad 4, "MSEL1"
//   5 F2: "MSEL0"   6 G1: type 12, "VCCA_PLL_L"   7 G2: "MSEL2"   8 G3: "MSEL3"
// Pads of the target: 4 "MSEL1"; 10 is on pin 3; 11 on no pin; 12 on pin 0.
DEV_PKG_INFO* target_package() {
    return package(0, 0,
                   {{"D4"},
                    {.m_name = "D5", .m_type = 7, .m_second_name = "VCCA_PLL_R"},
                    {.m_name = "E1", .m_type = 7, .m_second_name = "VCCA_PLL_L"},
                    {"E2"},
                    {.m_name = "F1", .m_pads = {4}, .m_name_from_pads = true},
                    {.m_name = "F2", .m_second_name = "MSEL0"},
                    {.m_name = "G1", .m_type = 12, .m_second_name = "VCCA_PLL_L"},
                    {.m_name = "G2", .m_second_name = "MSEL2"},
                    {.m_name = "G3", .m_second_name = "MSEL3"}});
}

DEV_PAD_INFO* target_pads() {
    return pads({{},
                 {},
                 {},
                 {},
                 {.m_has_config_name = true, .m_config_name = "MSEL1"},
                 {},
                 {},
                 {},
                 {},
                 {},
                 {.m_pin = 3},
                 {.m_pin = -1},
                 {.m_pin = 0}});
}

class NonsocketPinMaps : public MigrationPinMaps {
protected:
    // A bridge of the target's family: its pins share the device's names and the target's pads.
    //   A1: pad 10   A2: pads 11, 12   C2: no pads
    std::unique_ptr<DEV_PKG_INFO> m_forward_bridge{
        package(0, 0, {{.m_name = "A1", .m_pads = {10}}, {.m_name = "A2", .m_pads = {11, 12}}, {"C2"}})};
    std::unique_ptr<DEV_PAD_INFO> m_forward_bridge_pads{pads({})};
    // A bridge of the device's family: it shares the device's pads, on pins named as the target's.
    //   pins: 0 X9, 1 D4, 2 E2, 3 Z1
    //   pads: 0 on pin 1; 1 on pin 3; 3 on no pin; 7 on pin 2; the others on none
    std::unique_ptr<DEV_PKG_INFO> m_reverse_bridge{package(0, 0, {{"X9"}, {"D4"}, {"E2"}, {"Z1"}})};
    std::unique_ptr<DEV_PAD_INFO> m_reverse_bridge_pads{
        pads({{.m_pin = 1}, {.m_pin = 3}, {}, {.m_pin = -1}, {}, {}, {}, {.m_pin = 2}, {}})};

    std::unique_ptr<DEV_DEVICE> open(bool forward) {
        DEV_ZOR_MIGRATION_INFO::TARGET target{part("KB120F484C2"), target_pads(), target_package()};
        if (forward) {
            target.m_bridge_part = part("KB240F672C2");
            target.m_bridge_pads = m_forward_bridge_pads.get();
            target.m_bridge_pkg = m_forward_bridge.get();
        } else {
            target.m_bridge_part = part("HR100B256C4");
            target.m_bridge_pads = m_reverse_bridge_pads.get();
            target.m_bridge_pkg = m_reverse_bridge.get();
        }
        return open_device("HR200", "HR200B484C4", package(0, 0, s_device_pins), device_pads(), {target});
    }
};

TEST_F(NonsocketPinMaps, ForwardThroughTheBridgePinOfTheSameName) {
    auto const device = open(true);
    // A1: bridge A1, pad 10, pin 3. A2: bridge A2, pad 11 is on no pin, pad 12 on pin 0. B1: no bridge pin;
    // the lowest type-7 "VCCA_PLL_L" is E1, not D5 (other name) nor G1 (type 12). B2: "MSEL1" from pad 3
    // is F1's, from pad 4. C1: "MSEL0" is F2's. C2: the bridge pin has no pads, and C2 no other name.
    // C3: named by its pads, which give none ("MSEL3" is not marked, "NCONFIG" is no MSEL), so its own
    // "MSEL0" does not count. C4: pad 99 is none of the device's and is passed over; pad 8 gives "MSEL2".
    //                                   A1 A2 B1 B2 C1 C2      C3      C4
    EXPECT_EQ(map_all(*device, 0), (std::vector<unsigned>{3, 0, 2, 4, 5, NO_PIN, NO_PIN, 7}));
}

TEST_F(NonsocketPinMaps, ReverseThroughTheBridgePinOfThePads) {
    auto const device = open(false);
    DEV_MIGRATION_INFO const& chain = *device->get_migration_info();
    // A1: pad 0 is on bridge pin D4. A2: pad 1 is on Z1, which the target lacks; pad 7 is on E2. B1: pad 2
    // is on no bridge pin; the PLL rule gives E1. B2: pad 3 is on none; "MSEL1" gives F1. C1: "MSEL0" gives
    // F2. C2 and C3 have nothing.
    //                                                       A1 A2 B1 B2 C1 C2      C3
    std::vector<unsigned> const expected = {0, 3, 2, 4, 5, NO_PIN, NO_PIN};
    for (unsigned pin = 0; pin < expected.size(); ++pin) {
        SCOPED_TRACE(pin);
        EXPECT_EQ(chain.get_pin_mapping(0, pin), expected[pin]);
    }
    // C4's pad 99 must be one of the bridge's.
    EXPECT_FATAL(chain.get_pin_mapping(0, 7), "pad != NULL");
}

TEST_F(NonsocketPinMaps, AForwardBridgePadMustBeTheTargets) {
    auto const device = open(true);
    // The bridge's A1 moves from pad 10 to a pad that the target does not have.
    DEV_PIN* const a1 = m_forward_bridge->get_body()->get_pin(0);
    a1->remove_pad_id_from_pin(10);
    a1->add_pad_id_to_pin(40);
    EXPECT_FATAL(device->get_migration_info()->get_pin_mapping(0, 0), "pad != NULL");
}

TEST_F(NonsocketPinMaps, ABridgePartNeedsItsDatabases) {
    struct CASE {
        char const* m_bridge_part;
        bool m_with_pkg;
        char const* m_error;
    } const cases[] = {
        {"KB240F672C2", false, "bridge_pkg_info != NULL"},
        {"HR100B256C4", false, "bridge_pkg_info != NULL"},
        {"HR100B256C4", true, "bridge_pad_info != NULL"},
    };
    for (CASE const& each : cases) {
        SCOPED_TRACE(each.m_error);
        EXPECT_FATAL(
            open_device("HR200", "HR200B484C4", package(0, 0, s_device_pins), device_pads(),
                        {{part("KB120F484C2"), target_pads(), target_package(), part(each.m_bridge_part),
                          nullptr, each.m_with_pkg ? m_reverse_bridge.get() : nullptr}})
                ->get_migration_info()
                ->get_pin_mapping(0, 0),
            each.m_error);
    }
}

TEST_F(NonsocketPinMaps, TheDebugLineNamesThePinsFound) {
    IN_FRESH_PROCESS({
        // The switch is read on the first mapping of each direction.
        cfg_set_value("dev_debug_nonsocket_mig", "on");
        DEBUG_LOG log("DEV");
        auto const device = open(true);
        DEV_MIGRATION_INFO const& chain = *device->get_migration_info();
        chain.get_pin_mapping(0, 1);
        chain.get_pin_mapping(0, 2);
        chain.get_pin_mapping(0, 5);
        EXPECT_THAT(
            log.lines(),
            ElementsAre("Nonsocket migration: Pin A2 migrates to same socket pin D4, nonsocket pin: A2",
                        "Nonsocket migration: Pin B1 migrates to same socket pin E1, nonsocket pin: none",
                        "Nonsocket migration: failed to find pin map for for C2."));
    });
}

TEST_F(NonsocketPinMaps, PllPowerPinsMapByTypeAndSecondName) {
    // Against the target's pins: D5 type 7 "VCCA_PLL_R", E1 type 7 "VCCA_PLL_L", G1 type 12 "VCCA_PLL_L".
    DEV_ZOR_MIGRATION_INFO::TARGET const target{part("KB120F484C2"), target_pads(), target_package()};
    auto const device = open_device("HR200", "HR200B484C4",
                                    package(0, 0,
                                            {{.m_name = "P12", .m_type = 12, .m_second_name = "VCCA_PLL_L"},
                                             {.m_name = "P7", .m_type = 7, .m_second_name = "VCCA_PLL_R"},
                                             {.m_name = "Q7", .m_type = 7, .m_second_name = "VCCA_PLL_X"},
                                             {.m_name = "P3", .m_type = 3, .m_second_name = "VCCA_PLL_L"},
                                             {.m_name = "P0", .m_second_name = "VCCA_PLL_L"}}),
                                    pads({}), {target});
    DEV_MIGRATION_INFO_BODY const& body = *device->get_body()->get_migration_info_body();
    std::vector<unsigned> mapped;
    for (unsigned pin = 0; pin < 5; ++pin)
        mapped.push_back(body.get_pll_power_pin_mapping(0, pin));
    // Type 12 finds G1, not the lower E1 of type 7; only types 7 and 12 are mapped at all.
    EXPECT_EQ(mapped, (std::vector<unsigned>{6, 1, NO_PIN, NO_PIN, NO_PIN}));
}

TEST_F(NonsocketPinMaps, ConfigPinNamesComeFromPadsOrTheSecondName) {
    auto const device = open(true);
    DEV_MIGRATION_INFO_BODY const& body = *device->get_body()->get_migration_info_body();
    DEV_PKG_INFO const* const pkg = device->get_pkg_info();
    DEV_PAD_INFO const* const pad_info = device->get_pad_info();
    std::vector<std::string> names;
    for (unsigned pin = 0; pin < pkg->get_number_of_pins(); ++pin)
        names.push_back(body.get_config_pin_name(pkg, pad_info, pin));
    EXPECT_THAT(names, ElementsAre("", "", "", "MSEL1", "MSEL0", "", "", "MSEL2"));
}

// The chain itself.

class MigrationChain : public MigrationPinMaps {
protected:
    std::unique_ptr<DEV_PKG_INFO> m_bridge_pkg{package(0, 0, {})};
    std::unique_ptr<DEV_PAD_INFO> m_bridge_pads{pads({})};
};

TEST_F(MigrationChain, KeepsEachPartOnceInOrder) {
    DEV_ZOR_MIGRATION_INFO body({});
    EXPECT_FALSE(body.has_nonsocket_migration());
    EXPECT_EQ(body.get_device(), nullptr);
    auto* kb120_pkg = package(0, 0, {});
    auto* kb120_pads = pads({});
    EXPECT_TRUE(
        body.add_part_data(part("KB120F484C2"), kb120_pads, kb120_pkg, DEV_PART_INVALID, nullptr, nullptr));
    EXPECT_FALSE(body.has_nonsocket_migration());
    EXPECT_TRUE(body.add_part_data(part("HR200B484C4"), pads({}), package(0, 0, {}), part("HR100B256C4"),
                                   m_bridge_pads.get(), m_bridge_pkg.get()));
    EXPECT_TRUE(body.has_nonsocket_migration());

    // A part added again changes nothing; what it brought stays the caller's.
    std::unique_ptr<DEV_PKG_INFO> const again_pkg{package(0, 0, {})};
    std::unique_ptr<DEV_PAD_INFO> const again_pads{pads({})};
    EXPECT_FALSE(body.add_part_data(part("KB120F484C2"), again_pads.get(), again_pkg.get(), DEV_PART_INVALID,
                                    nullptr, nullptr));

    EXPECT_EQ(body.get_number_of_migratable_parts(), 2u);
    EXPECT_THAT(body.get_part_enum_list_in_migration_chain(),
                ElementsAre(part("KB120F484C2"), part("HR200B484C4")));
    EXPECT_EQ(body.get_pkg_info_of(0), kb120_pkg);
    EXPECT_EQ(body.get_pad_info_of(0), kb120_pads);
    EXPECT_EQ(body.get_nonsocket_bridge_part_enum_of(0), DEV_PART_INVALID);
    EXPECT_EQ(body.get_nonsocket_bridge_part_enum_of(1), part("HR100B256C4"));
    EXPECT_EQ(body.get_nonsocket_bridge_pkg_info_of(1), m_bridge_pkg.get());
    EXPECT_EQ(body.get_nonsocket_bridge_pad_info_of(1), m_bridge_pads.get());
}

TEST_F(MigrationChain, RepresentsTheSetOfItsParts) {
    DEV_ZOR_MIGRATION_INFO body({{part("KB120F484C2"), pads({}), package(0, 0, {})},
                                 {part("KB240F672C2"), pads({}), package(0, 0, {})}});
    EXPECT_TRUE(body.represents({}));
    ASSERT_TRUE(body.fill_migration_chain());
    struct CASE {
        std::vector<char const*> m_parts;
        bool m_represents;
    } const cases[] = {
        {{"KB120F484C2", "KB240F672C2"}, true},
        {{"KB240F672C2", "KB120F484C2"}, true},
        {{"KB240F672C2", "KB120F484C2", "KB240F672C2"}, true},
        {{"KB240F672C2"}, false},
        {{"KB240F672C2", "KB120F484C2", "HR100B256C4"}, false},
        {{}, false},
    };
    for (CASE const& each : cases) {
        std::vector<DEV_PART_ENUM> parts;
        for (char const* name : each.m_parts)
            parts.push_back(part(name));
        SCOPED_TRACE(testing::PrintToString(each.m_parts));
        EXPECT_EQ(body.represents(parts), each.m_represents);
    }
}

TEST_F(MigrationChain, TheHandleForwardsAndTheCastsTellTheKind) {
    auto* body = new DEV_ZOR_MIGRATION_INFO({{part("KB120F484C2"), pads({}), package(0, 0, {})}});
    DEV_MIGRATION_INFO const handle(body);
    EXPECT_FALSE(handle.is_initialized());
    ASSERT_TRUE(body->fill_migration_chain());
    EXPECT_TRUE(handle.is_initialized());
    EXPECT_EQ(handle.get_number_of_migratable_parts(), 1u);
    EXPECT_EQ(handle.get_part_enum_of(0), part("KB120F484C2"));
    EXPECT_FALSE(handle.has_nonsocket_migration());
    EXPECT_THAT(handle.get_part_enum_list_in_migration_chain(), ElementsAre(part("KB120F484C2")));

    DEV_MIGRATION_INFO_BODY const& base = *handle.get_body();
    EXPECT_EQ(base.cast_to_zor_migration_info(), body);
    EXPECT_EQ(base.cast_to_r3_migration_info(), nullptr);
}

TEST_F(MigrationChain, OutOfRangeRecordsAndAMissingBodyAreFatal) {
    DEV_ZOR_MIGRATION_INFO body({{part("KB120F484C2"), pads({}), package(0, 0, {})}});
    ASSERT_TRUE(body.fill_migration_chain());
    EXPECT_FATAL(body.get_pkg_info_of(1), "FAILED ASSERT part_id: 1 < mig part size: 1");
    char const* const in_range = "part_id < this->m_mig_part_data.size()";
    EXPECT_FATAL(body.get_part_enum_of(1), in_range);
    EXPECT_FATAL(body.get_pad_info_of(1), in_range);
    EXPECT_FATAL(body.get_nonsocket_bridge_part_enum_of(1), in_range);
    EXPECT_FATAL(body.get_nonsocket_bridge_pkg_info_of(1), in_range);
    EXPECT_FATAL(body.get_nonsocket_bridge_pad_info_of(1), in_range);
    // A part that the part list does not hold has no place in the chain's record of parts added.
    char const* const listed = "static_cast<unsigned>(part_enum) < m_parts_added.size()";
    for (DEV_PART_ENUM const unlisted : {DEV_PART_MAX, DEV_PART_ENUM(-1)})
        EXPECT_FATAL(body.add_part_data(unlisted, nullptr, nullptr, DEV_PART_INVALID, nullptr, nullptr),
                     listed);

    DEV_MIGRATION_INFO const empty(nullptr);
    EXPECT_FATAL(empty.get_number_of_migratable_parts(), "this->m_body != 0");
    EXPECT_FATAL(empty.get_pin_mapping(0, 0), "this->m_body != 0");
}

} // namespace
