// Small descriptors for the tests of the device model, built in one line each. The caller owns what it gets
// until it hands it to a basic info.
#pragma once

#include "ddb/dev/model/dev_element_desc.h"

#include <memory>
#include <string>

/// A location of that kind; with a name unless it is empty.
inline std::unique_ptr<DEV_LOCATION_DESC> make_location(DEV_LOCATION_ENUM kind,
                                                        std::string const& name = "") {
    auto* body = new DEV_LOCATION_DESC_BODY;
    body->set_int_data(DEV_LOCATION_DESC_INT_LOCATION_TYPE, kind);
    if (!name.empty())
        body->set_string_data(DEV_LOCATION_DESC_STRING_DEBUG_NAME, name);
    return std::make_unique<DEV_LOCATION_DESC>(body);
}

inline std::unique_ptr<DEV_PORT_DESC> make_input_port(DB_INPUT_PORT_TYPE type, std::string const& name) {
    auto* body = new DEV_PORT_DESC_BODY;
    body->set_int_data(DEV_PORT_DESC_INT_INPUT_PORT_TYPE, type);
    body->set_string_data(DEV_PORT_DESC_STRING_DEBUG_NAME, name);
    return std::make_unique<DEV_PORT_DESC>(body);
}

inline std::unique_ptr<DEV_PORT_DESC> make_output_port(DB_OUTPUT_PORT_TYPE type, std::string const& name) {
    auto* body = new DEV_PORT_DESC_BODY;
    body->set_int_data(DEV_PORT_DESC_INT_OUTPUT_PORT_TYPE, type);
    body->set_string_data(DEV_PORT_DESC_STRING_DEBUG_NAME, name);
    return std::make_unique<DEV_PORT_DESC>(body);
}

/// An element of that kind; with a name unless it is empty, and a routing-element type unless it is -1.
inline std::unique_ptr<DEV_ELEMENT_DESC> make_element(int kind, std::string const& name = "", int re = -1) {
    auto* body = new DEV_ELEMENT_DESC_BODY;
    body->set_int_data(DEV_ELEMENT_DESC_INT_ELEMENT_TYPE, kind);
    if (!name.empty())
        body->set_string_data(DEV_ELEMENT_DESC_STRING_DEBUG_NAME, name);
    if (re != -1)
        body->set_int_data(DEV_ELEMENT_DESC_INT_CDB_RE_TYPE, re);
    return std::make_unique<DEV_ELEMENT_DESC>(body);
}
