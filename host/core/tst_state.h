// State that the product's regression tests plant in a run and read back from it.
#pragma once

#include "host/core/host_api.h"

#include <string>

/// Whether a value is stored under the section and key. `value` receives it only then.
HOST_API bool tst_get_value(std::string const& section, std::string const& key, std::string& value);
HOST_API void tst_set_value(std::string const& section, std::string const& key, std::string const& value);

HOST_API bool tst_is_regtest_mode();
HOST_API void tst_set_regtest_mode(bool on);
