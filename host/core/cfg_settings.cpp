#include "host/core/cfg_settings.h"

#include "host/core/fio_file_system.h"
#include "host/core/gen_string.h"
#include "host/core/msg.h"

#include <ini.h>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <initializer_list>
#include <map>

namespace {

using SETTINGS = std::map<std::string, std::string, std::less<>>;

void read_ini_file(std::string const& path, SETTINGS& settings) {
    auto const text = FIO_FILE_SYSTEM::read_file(path);
    if (!text)
        throw ERR_MSG_EXCEPTION("Cannot read the settings file " + path);

    // Left alone, inih cuts lines at 200 characters and joins an indented line to the one before.
    ini_max_line = static_cast<int>(text->size()) + 3;
    ini_initial_alloc = ini_max_line;
    ini_use_stack = false;
    ini_allow_multiline = false;

    auto const store = [](void* target, char const* /*section*/, char const* key, char const* value) {
        (*static_cast<SETTINGS*>(target))[key] = value;
        return 1;
    };
    if (int const line = ini_parse_string(text->c_str(), store, &settings))
        throw ERR_MSG_EXCEPTION(stl_sprintf("%s, line %d: expected key = value", path.c_str(), line));
}

SETTINGS settings_from_environment() {
    SETTINGS settings;
    try {
        if (char const* const path = std::getenv("HOST_INI"); path && *path)
            read_ini_file(path, settings);
    } catch (ERR_MSG_EXCEPTION const& error) {
        MSG_FATAL(error.what());
    }
    return settings;
}

SETTINGS& settings() {
    static auto& instance = *new SETTINGS(settings_from_environment());
    return instance;
}

std::string_view value_of(std::string_view key) {
    auto const found = settings().find(key);
    return found == settings().end() ? std::string_view() : found->second;
}

bool is_one_of(std::string_view value, std::initializer_list<std::string_view> words) {
    return std::ranges::any_of(words, [&](auto word) { return gen_stricmp(word, value) == 0; });
}

std::string bad_value(std::string_view key, char const* expected) {
    return "Setting " + std::string(key) + " must be " + expected + ", not " + std::string(value_of(key));
}

} // namespace

bool cfg_is_on(std::string_view key, bool default_value) {
    auto const value = value_of(key);
    if (value.empty())
        return default_value;
    if (is_one_of(value, {"on", "true", "yes", "1"}))
        return true;
    MSG_CHECK_MSG(is_one_of(value, {"off", "false", "no", "0"}), bad_value(key, "on or off"));
    return false;
}

int cfg_get_int_value(std::string_view key, int default_value) {
    auto const value = value_of(key);
    if (value.empty())
        return default_value;
    int number = 0;
    auto const [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
    MSG_CHECK_MSG(error == std::errc() && end == value.data() + value.size(), bad_value(key, "an integer"));
    return number;
}

std::string cfg_get_value(std::string_view key) {
    return std::string(value_of(key));
}

void cfg_set_value(std::string_view key, std::string_view value) {
    settings()[std::string(key)] = value;
}

void cfg_read_ini_file(std::string const& path) {
    read_ini_file(path, settings());
}
