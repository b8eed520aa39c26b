#include "sample/devices/sample_installation_devices.h"

#include "ddb/dev/catalogue/dev_family_manager.h"
#include "ddb/dev/cells/dev_hc_info.h"
#include "ddb/dev/drawings/dev_gly_info.h"
#include "ddb/dev/model/dev_basic_info.h"
#include "ddb/dev/model/dev_basic_info_body.h"
#include "ddb/dev/model/dev_device.h"
#include "ddb/dev/pads/dev_pad_info.h"
#include "ddb/dev/pads/dev_pkg_info.h"
#include "ddb/dev/switches/dev_routing_switch_info.h"
#include "host/core/fio_path.h"
#include "host/names/dev_family_enum.h"
#include "host/names/dev_gly_template_enum.h"

#include <memory>

namespace {

/// A device with only its basic info, as the device manager starts it before loading its files.
std::unique_ptr<DEV_DEVICE> bare_device(DEV_DEVICE_ENUM device, DEV_FAMILY_ENUM family) {
    auto* const basic = new DEV_BASIC_INFO_BODY;
    basic->set_enum_data(DEV_BASIC_INFO_ENUM_DEVICE, device);
    basic->set_enum_data(DEV_BASIC_INFO_ENUM_FAMILY, family);
    auto* const body = new DEV_DEVICE_BODY;
    body->m_basic_info = new DEV_BASIC_INFO(basic);
    return std::make_unique<DEV_DEVICE>(body);
}

std::string not_loaded(char const* what, DEV_DEVICE_ENUM device) {
    return std::string("Could not load the ") + what + " of " + dstr_get_debug_string(device);
}

HOST_SAMPLE_DEVICE_CONTENTS open_pads_and_package(std::string& error) {
    DEV_DEVICE_ENUM const cv10 = dstr_get_dev_device_enum_by_string("CV10");
    DEV_PART_ENUM const part = dstr_get_dev_part_enum_by_string("CV10Q144C6");
    std::unique_ptr<DEV_DEVICE> const device = bare_device(cv10, DEV_FAMILY_CORVANE);
    DEV_DEVICE_BODY* const body = device->get_body();
    auto* const pads = new DEV_PAD_INFO_BODY(0);
    pads->set_device(device.get());
    body->m_pad_info = new DEV_PAD_INFO(pads);
    body->m_pkg_info = new DEV_PKG_INFO(new DEV_PKG_INFO_BODY);
    if (!device->get_pad_info()->load_data(cv10))
        error = not_loaded("pads", cv10);
    else if (!device->get_pkg_info()->load_data(part))
        error = not_loaded("package", cv10);
    if (!error.empty())
        return {};
    return {dstr_get_debug_string(cv10),
            {{"pads", static_cast<unsigned>(device->get_pad_info()->get_number_of_pads())},
             {"pins", device->get_pkg_info()->get_number_of_pins()}}};
}

/// The cells of the family's registry, holes left out.
unsigned count_cells(DEV_HC_INFO_BODY& cells) {
    unsigned count = 0;
    for (int library_id = 0; library_id < DEV_HC_INFO_BODY::LIBRARY_SLOTS; ++library_id) {
        DEV_HC_LIBRARY* const library = cells.get_library(library_id);
        if (!library)
            continue;
        DEV_HC_ID_VEC ids;
        library->get_all_records(&ids);
        std::string name;
        for (int const id : ids)
            count += library->get_name(id, &name) ? 1 : 0;
    }
    return count;
}

/// The drawing templates that the device's drawings define.
unsigned count_drawings(DEV_GLY_INFO const& drawings) {
    unsigned count = 0;
    for (int number = DEV_GLY_TEMPLATE_INVALID + 1; number < DEV_GLY_TEMPLATE_MAX; ++number)
        count += drawings.get_block_definition(DEV_GLY_TEMPLATE_ENUM(number)) ? 1 : 0;
    return count;
}

HOST_SAMPLE_DEVICE_CONTENTS open_switches_cells_and_drawings(std::string& error) {
    DEV_DEVICE_ENUM const tm8 = dstr_get_dev_device_enum_by_string("TM8");
    std::unique_ptr<DEV_DEVICE> const device = bare_device(tm8, DEV_FAMILY_TAMARACK);
    DEV_DEVICE_BODY* const body = device->get_body();
    if (!device->get_basic_info()->load_data(nullptr)) {
        error = not_loaded("basic info", tm8);
        return {};
    }
    body->m_routing_switch_info = new DEV_ROUTING_SWITCH_INFO(new DEV_ROUTING_SWITCH_INFO_BODY);
    if (!device->get_routing_switch_info()->load_data(tm8, device->get_basic_info())) {
        error = not_loaded("routing switches", tm8);
        return {};
    }

    std::string folder;
    DEV_FAMILY_MANAGER().get_ddb_fullpath_of(DEV_FAMILY_TAMARACK, folder);
    body->m_hc_info = new DEV_HC_INFO(new DEV_HC_INFO_BODY);
    DEV_HC_INFO_BODY& cells = *device->get_hc_info()->get_body();
    cells.read_hc_info_file(FIO_PATH(folder + "tamarack.hci"));
    cells.read_library_file(FIO_PATH(folder + "tamarack_cells.lib"));

    auto* const drawings = new DEV_GLY_INFO_BODY;
    body->m_gly_info = new DEV_GLY_INFO(drawings);
    drawings->set_device(device.get());
    if (!device->get_gly_info()->initialize()) {
        error = not_loaded("drawings", tm8);
        return {};
    }
    return {
        dstr_get_debug_string(tm8),
        {{"switches", static_cast<unsigned>(device->get_routing_switch_info()->get_body()->switch_count())},
         {"cells", count_cells(cells)},
         {"drawings", count_drawings(*device->get_gly_info())}}};
}

} // namespace

HOST_SAMPLE_DEVICES host_open_sample_devices() {
    HOST_SAMPLE_DEVICES result;
    for (auto* const open : {open_pads_and_package, open_switches_cells_and_drawings}) {
        HOST_SAMPLE_DEVICE_CONTENTS contents = open(result.m_error);
        if (!result.m_error.empty())
            break;
        result.m_devices.push_back(std::move(contents));
    }
    return result;
}
