#include "host/core/tst_state.h"

#include <map>
#include <utility>

namespace {

auto& values() {
    static auto& by_section_and_key = *new std::map<std::pair<std::string, std::string>, std::string>;
    return by_section_and_key;
}

bool s_regtest_mode = false;

} // namespace

bool tst_get_value(std::string const& section, std::string const& key, std::string& value) {
    auto const found = values().find({section, key});
    if (found == values().end())
        return false;
    value = found->second;
    return true;
}

void tst_set_value(std::string const& section, std::string const& key, std::string const& value) {
    values()[{section, key}] = value;
}

bool tst_is_regtest_mode() {
    return s_regtest_mode;
}

void tst_set_regtest_mode(bool on) {
    s_regtest_mode = on;
}
