#pragma once

#include "host/core/host_api.h"

/// Translates between the values of one enumeration and their names, for code that does not know which.
class HOST_API VTL_ENUM_TRANSLATOR {
public:
    virtual ~VTL_ENUM_TRANSLATOR() = default;

    virtual bool exists_enum_by_string(char const* name) const = 0;
    virtual int get_int_by_string(char const* name) const = 0;

    /// The identifier, as data files and scripts spell it.
    virtual char const* get_debug_string(int value) const = 0;
    /// The text shown to users.
    virtual char const* get_user_string(int value) const = 0;
};
