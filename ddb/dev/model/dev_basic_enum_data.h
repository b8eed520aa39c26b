// One ENUM value of a basic info, carried out with the key that it came from.
#pragma once

#include "ddb/dev/dev_module.h"
#include "host/names/dev_basic_info_keys.h"

class DEV_API DEV_BASIC_ENUM_DATA {
public:
    /// The value is -1 until it is set.
    explicit DEV_BASIC_ENUM_DATA(DEV_BASIC_INFO_ENUM_DATA_ENUM type) : m_type(type) {}
    virtual ~DEV_BASIC_ENUM_DATA() = default;

    int get_data() const { return m_data; }
    void set_data(int data) { m_data = data; }
    DEV_BASIC_INFO_ENUM_DATA_ENUM get_type() const { return m_type; }

private:
    int m_data = -1;
    DEV_BASIC_INFO_ENUM_DATA_ENUM m_type;
};
