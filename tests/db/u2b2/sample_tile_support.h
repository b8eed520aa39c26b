// What the walked sample tiles of the creators' tests share: the device's basic info with the element types
// that their dies use, and a recorded port id read back as text.
#pragma once

#include "ddb/dev/model/dev_basic_info.h"
#include "ddb/dev/model/dev_basic_info_body.h"
#include "ddb/dev/model/dev_element_desc.h"
#include "host/design/dbcm_device.h"

#include <fmt/format.h>

#include <string>

/// A basic info describing the local line, the LAB, the ALM and the register; the device takes it.
inline DEV_BASIC_INFO* sample_tile_basic_info() {
    auto* const body = new DEV_BASIC_INFO_BODY;
    for (DEV_ELEMENT_ENUM const element :
         {DEV_ELEMENT_LOCAL, DEV_ELEMENT_LAB, DEV_ELEMENT_ALM, DEV_ELEMENT_REGISTER}) {
        auto* const element_body = new DEV_ELEMENT_DESC_BODY;
        element_body->set_int_data(DEV_ELEMENT_DESC_INT_ELEMENT_TYPE, element);
        body->add_element(new DEV_ELEMENT_DESC(element_body));
    }
    return new DEV_BASIC_INFO(body);
}

/// The path and name of a recorded port id, as "path:name".
inline std::string sample_tile_port_text(DBCM_DEVICE const& model, VGL::UID32 id) {
    return fmt::format("{}:{}", model.get_port_path(id)->get_path(), model.get_port_name(id).cname());
}
