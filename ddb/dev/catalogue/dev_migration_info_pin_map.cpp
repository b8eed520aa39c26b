// Where a pin of the opened device's package lands in the package of a part of the migration chain.
#include "ddb/dev/catalogue/dev_family_manager.h"
#include "ddb/dev/catalogue/dev_migration_info.h"
#include "ddb/dev/catalogue/dev_part_manager.h"
#include "ddb/dev/files/dev_regexp.h"
#include "ddb/dev/model/dev_basic_info.h"
#include "ddb/dev/model/dev_device.h"
#include "ddb/dev/pads/dev_pad_info.h"
#include "ddb/dev/pads/dev_pkg_info.h"
#include "host/core/cfg_settings.h"

#include <algorithm>
#include <iterator>

namespace {

/// Pin types that PLL power pins have; such a pin maps to the target pin of its type and second name.
constexpr int s_pll_power_pin_types[] = {7, 12};

/// The pattern of the configuration-pin names that migration keeps in place.
constexpr char const* s_config_pin_name_pattern = "^MSEL\\d+$";

/// A database that a mapping reads; an absent one is fatal, under the condition's text.
template <class INFO>
INFO const& present(INFO const* info, char const* condition) {
    DEV_CHECK_MSG(info != nullptr, condition);
    return *info;
}

/// The pin's text under the key, or null where the pin does not hold it.
std::string const* pin_text(DEV_PKG_INFO const& pkg, unsigned pin_id, DEV_PIN_STRING_DATA_ENUM key) {
    return pkg.is_valid_pin_string_enum(pin_id, key) ? &pkg.get_pin_string_data(pin_id, key) : nullptr;
}

/// The pin's name, empty where it has none.
std::string pin_name(DEV_PKG_INFO const& pkg, unsigned pin_id) {
    std::string const* const name = pin_text(pkg, pin_id, DEV_PIN_STRING_NAME);
    return name ? *name : std::string();
}

bool pin_has_int(DEV_PKG_INFO const& pkg, unsigned pin_id, DEV_PIN_INT_DATA_ENUM key, int value) {
    return pkg.is_valid_pin_int_enum(pin_id, key) && pkg.get_pin_int_data(pin_id, key) == value;
}

bool pin_flag(DEV_PKG_INFO const& pkg, unsigned pin_id, DEV_PIN_BOOL_DATA_ENUM key) {
    return pkg.is_valid_pin_bool_enum(key) && pkg.is_valid_pin_bool_enum(pin_id, key) &&
           pkg.get_pin_bool_data(pin_id, key);
}

/// The pin in its own package that the pad belongs to, or DEV_ILLEGAL_PIN_ID.
unsigned pad_pin_id(DEV_PAD const& pad) {
    if (!pad.is_valid_int_enum(DEV_PAD_INT_PIN_ID))
        return DEV_ILLEGAL_PIN_ID;
    return static_cast<unsigned>(pad.get_int_data(DEV_PAD_INT_PIN_ID));
}

/// The configuration-pin name of the pin, matched against a pattern compiled by the caller.
std::string config_pin_name(DEV_REGEXP& pattern, DEV_PKG_INFO const& pkg, DEV_PAD_INFO const& pad_info,
                            unsigned pin_id) {
    if (pin_flag(pkg, pin_id, DEV_PIN_BOOL_CONFIG_NAME_FROM_PADS)) {
        for (unsigned const pad_id : pkg.get_list_of_pad_ids(pin_id)) {
            DEV_PAD const* const pad = pad_info.get_pad(pad_id);
            if (!pad || !pad->is_valid_bool_enum(DEV_PAD_BOOL_HAS_CONFIG_PIN_NAME) ||
                !pad->get_bool_data(DEV_PAD_BOOL_HAS_CONFIG_PIN_NAME) ||
                !pad->is_valid_string_enum(DEV_PAD_STRING_PAD_NAME))
                continue;
            std::string const& name = pad->get_string_data(DEV_PAD_STRING_PAD_NAME);
            if (pattern.search(name))
                return name;
        }
        return {};
    }
    std::string const* const second_name = pin_text(pkg, pin_id, DEV_PIN_STRING_SECOND_NAME);
    return second_name && pattern.search(*second_name) ? *second_name : std::string();
}

/// The "dev_debug_nonsocket_mig" line of a non-socket mapping.
void log_nonsocket_result(DEV_PKG_INFO const& current, DEV_PKG_INFO const& target, unsigned pin_id,
                          unsigned target_pin_id, std::string const& bridge_pin_name) {
    std::string const name = pin_name(current, pin_id);
    if (target_pin_id == DEV_ILLEGAL_PIN_ID) {
        dev_msg_debug("Nonsocket migration: failed to find pin map for for %s.", name.c_str());
        return;
    }
    dev_msg_debug("Nonsocket migration: Pin %s migrates to same socket pin %s, nonsocket pin: %s",
                  name.c_str(), pin_name(target, target_pin_id).c_str(),
                  bridge_pin_name.empty() ? "none" : bridge_pin_name.c_str());
}

/// A non-socket mapping of one pin to a part, with its three packages: the opened device's, the part's
/// and the bridge part's. An absent package is fatal, in that order.
struct NONSOCKET_MAPPING {
    NONSOCKET_MAPPING(DEV_MIGRATION_INFO_BODY const& info, unsigned part_id, unsigned pin_id)
        : m_info(info), m_part_id(part_id), m_pin_id(pin_id),
          m_current(present(info.get_device()->get_pkg_info(), "current_pkg_info != NULL")),
          m_target(present(info.get_pkg_info_of(part_id), "target_pkg_info != NULL")),
          m_bridge(present(info.get_nonsocket_bridge_pkg_info_of(part_id), "bridge_pkg_info != NULL")) {}

    /// Where the bridge gave no pin: the PLL power pin, else the configuration pin. The outcome is logged
    /// when "dev_debug_nonsocket_mig" is on.
    unsigned outcome(unsigned bridged, std::string const& bridge_pin_name) const {
        static bool const debug_mode = cfg_is_on("dev_debug_nonsocket_mig", false);
        unsigned result = bridged;
        if (result == DEV_ILLEGAL_PIN_ID)
            result = m_info.get_pll_power_pin_mapping(m_part_id, m_pin_id);
        if (result == DEV_ILLEGAL_PIN_ID)
            result = m_info.get_config_pin_mapping(m_part_id, m_pin_id);
        if (debug_mode)
            log_nonsocket_result(m_current, m_target, m_pin_id, result, bridge_pin_name);
        return result;
    }

    DEV_MIGRATION_INFO_BODY const& m_info;
    unsigned m_part_id;
    unsigned m_pin_id;
    DEV_PKG_INFO const& m_current;
    DEV_PKG_INFO const& m_target;
    DEV_PKG_INFO const& m_bridge;
};

} // namespace

unsigned DEV_MIGRATION_INFO_BODY::get_pin_mapping(unsigned part_id, unsigned pin_id) const {
    DEV_CHECK(pin_id != DEV_ILLEGAL_PIN_ID);
    DEV_CHECK(this->m_device != NULL);
    DEV_PKG_INFO const* const current_pkg_info = m_device->get_pkg_info();
    DEV_CHECK(current_pkg_info != NULL);
    DEV_PKG_INFO const* const target_pkg_info = get_pkg_info_of(part_id);
    DEV_CHECK(target_pkg_info != NULL);
    DEV_CHECK(current_pkg_info->get_package_enum() == target_pkg_info->get_package_enum());

    if (current_pkg_info->get_number_of_pins() == target_pkg_info->get_number_of_pins())
        return target_pkg_info->get_pin_id_by_string(pin_name(*current_pkg_info, pin_id));

    DEV_BASIC_INFO const* const binfo = m_device->get_basic_info();
    DEV_CHECK(binfo != NULL);
    DEV_FAMILY_ENUM const family = DEV_PART_MANAGER().get_family_of(binfo->get_device_enum());
    if (DEV_FAMILY_MANAGER().test_trait_of(family, DEV_FAMILY_TRAIT_PIN_COUNT_MIGRATION))
        return get_nonsocket_pin_mapping(part_id, pin_id);

    // The grid rule: the current package sits centred in the target package. The row is checked against
    // the width, as it always has been; packages are square in practice.
    int const pin_y_index = current_pkg_info->get_pin_int_data(pin_id, DEV_PIN_INT_Y_INDEX);
    int const pin_x_index = current_pkg_info->get_pin_int_data(pin_id, DEV_PIN_INT_X_INDEX);
    int const current_pkg_width = current_pkg_info->get_int_data(DEV_PKG_INFO_INT_WIDTH);
    DEV_CHECK((pin_y_index >= 0) && (pin_y_index < current_pkg_width) && (pin_x_index >= 0) &&
              (pin_x_index < current_pkg_width));
    int const target_pkg_width = target_pkg_info->get_int_data(DEV_PKG_INFO_INT_WIDTH);
    int const row_offset = (target_pkg_info->get_int_data(DEV_PKG_INFO_INT_HEIGHT) -
                            current_pkg_info->get_int_data(DEV_PKG_INFO_INT_HEIGHT)) /
                           2;
    int const new_y = row_offset + pin_y_index;
    int const new_x = (target_pkg_width - current_pkg_width) / 2 + pin_x_index;
    if (new_y < 0 || new_y >= target_pkg_width || new_x < 0 || new_x >= target_pkg_width)
        return DEV_ILLEGAL_PIN_ID;
    bool found_pin_id = false;
    unsigned target_pin_id = 0;
    for (; target_pin_id < target_pkg_info->get_number_of_pins(); ++target_pin_id) {
        if (pin_has_int(*target_pkg_info, target_pin_id, DEV_PIN_INT_Y_INDEX, new_y) &&
            pin_has_int(*target_pkg_info, target_pin_id, DEV_PIN_INT_X_INDEX, new_x)) {
            found_pin_id = true;
            break;
        }
    }
    DEV_CHECK(found_pin_id);
    return target_pin_id;
}

unsigned DEV_MIGRATION_INFO_BODY::get_nonsocket_pin_mapping(unsigned part_id, unsigned pin_id) const {
    DEV_CHECK(this->m_device != NULL);
    DEV_BASIC_INFO const* const binfo = m_device->get_basic_info();
    DEV_CHECK(binfo != NULL);
    DEV_PART_MANAGER const parts;
    if (parts.get_family_of(binfo->get_part_enum()) ==
        parts.get_family_of(get_nonsocket_bridge_part_enum_of(part_id)))
        return get_reverse_nonsocket_pin_mapping(part_id, pin_id);
    return get_forward_nonsocket_pin_mapping(part_id, pin_id);
}

unsigned DEV_MIGRATION_INFO_BODY::get_forward_nonsocket_pin_mapping(unsigned part_id, unsigned pin_id) const {
    DEV_CHECK(this->m_device != NULL);
    NONSOCKET_MAPPING const mapping(*this, part_id, pin_id);
    DEV_PKG_INFO const& current = mapping.m_current;
    DEV_PKG_INFO const& bridge = mapping.m_bridge;
    DEV_PAD_INFO const& target_pads = present(get_pad_info_of(part_id), "target_pad_info != NULL");

    unsigned result = DEV_ILLEGAL_PIN_ID;
    std::string bridge_pin_name;
    unsigned const bridge_pin_id = bridge.get_pin_id_by_string(pin_name(current, pin_id));
    if (bridge_pin_id != DEV_ILLEGAL_PIN_ID) {
        bridge_pin_name = pin_name(bridge, bridge_pin_id);
        for (unsigned const pad_id : bridge.get_list_of_pad_ids(bridge_pin_id)) {
            DEV_PAD const* const pad = target_pads.get_pad(pad_id);
            DEV_CHECK(pad != NULL);
            result = pad_pin_id(*pad);
            if (result != DEV_ILLEGAL_PIN_ID)
                break;
        }
    }
    return mapping.outcome(result, bridge_pin_name);
}

unsigned DEV_MIGRATION_INFO_BODY::get_reverse_nonsocket_pin_mapping(unsigned part_id, unsigned pin_id) const {
    DEV_CHECK(this->m_device != NULL);
    NONSOCKET_MAPPING const mapping(*this, part_id, pin_id);
    DEV_PKG_INFO const& current = mapping.m_current;
    DEV_PKG_INFO const& bridge = mapping.m_bridge;
    DEV_PAD_INFO const& bridge_pads =
        present(get_nonsocket_bridge_pad_info_of(part_id), "bridge_pad_info != NULL");

    unsigned result = DEV_ILLEGAL_PIN_ID;
    std::string bridge_pin_name;
    if (pin_id != DEV_ILLEGAL_PIN_ID) {
        for (unsigned const pad_id : current.get_list_of_pad_ids(pin_id)) {
            DEV_PAD const* const pad = bridge_pads.get_pad(pad_id);
            DEV_CHECK(pad != NULL);
            unsigned const bridge_pin_id = pad_pin_id(*pad);
            if (bridge_pin_id == DEV_ILLEGAL_PIN_ID)
                continue;
            std::string const name = pin_name(bridge, bridge_pin_id);
            result = mapping.m_target.get_pin_id_by_string(name);
            if (result != DEV_ILLEGAL_PIN_ID) {
                bridge_pin_name = name;
                break;
            }
        }
    }
    return mapping.outcome(result, bridge_pin_name);
}

unsigned DEV_MIGRATION_INFO_BODY::get_pll_power_pin_mapping(unsigned part_id, unsigned pin_id) const {
    DEV_CHECK(this->m_device != NULL);
    DEV_PKG_INFO const& current = present(m_device->get_pkg_info(), "current_pkg_info != NULL");
    if (!current.is_valid_pin_int_enum(pin_id, DEV_PIN_INT_TYPE))
        return DEV_ILLEGAL_PIN_ID;
    int const type = current.get_pin_int_data(pin_id, DEV_PIN_INT_TYPE);
    if (std::find(std::begin(s_pll_power_pin_types), std::end(s_pll_power_pin_types), type) ==
        std::end(s_pll_power_pin_types))
        return DEV_ILLEGAL_PIN_ID;

    std::string const* const current_second = pin_text(current, pin_id, DEV_PIN_STRING_SECOND_NAME);
    std::string const second_name = current_second ? *current_second : std::string();
    DEV_PKG_INFO const& target = present(get_pkg_info_of(part_id), "target_pkg_info != NULL");
    for (unsigned target_pin_id = 0; target_pin_id < target.get_number_of_pins(); ++target_pin_id) {
        if (!pin_has_int(target, target_pin_id, DEV_PIN_INT_TYPE, type))
            continue;
        std::string const* const target_second = pin_text(target, target_pin_id, DEV_PIN_STRING_SECOND_NAME);
        if ((target_second ? *target_second : std::string()) == second_name)
            return target_pin_id;
    }
    return DEV_ILLEGAL_PIN_ID;
}

unsigned DEV_MIGRATION_INFO_BODY::get_config_pin_mapping(unsigned part_id, unsigned pin_id) const {
    DEV_CHECK(this->m_device != NULL);
    DEV_REGEXP pattern(s_config_pin_name_pattern, true);
    std::string const name =
        config_pin_name(pattern, present(m_device->get_pkg_info(), "current_pkg_info != NULL"),
                        present(m_device->get_pad_info(), "current_pad_info != NULL"), pin_id);
    if (name.empty())
        return DEV_ILLEGAL_PIN_ID;
    DEV_PKG_INFO const& target = present(get_pkg_info_of(part_id), "target_pkg_info != NULL");
    DEV_PAD_INFO const& target_pads = present(get_pad_info_of(part_id), "target_pad_info != NULL");
    for (unsigned target_pin_id = 0; target_pin_id < target.get_number_of_pins(); ++target_pin_id) {
        if (config_pin_name(pattern, target, target_pads, target_pin_id) == name)
            return target_pin_id;
    }
    return DEV_ILLEGAL_PIN_ID;
}

std::string DEV_MIGRATION_INFO_BODY::get_config_pin_name(DEV_PKG_INFO const* pkg_info,
                                                         DEV_PAD_INFO const* pad_info,
                                                         unsigned pin_id) const {
    DEV_CHECK(pkg_info != NULL);
    DEV_CHECK(pad_info != NULL);
    DEV_REGEXP pattern(s_config_pin_name_pattern, true);
    return config_pin_name(pattern, *pkg_info, *pad_info, pin_id);
}
