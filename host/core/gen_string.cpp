#include "host/core/gen_string.h"

#include "host/core/msg.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <ctime>

std::string gen_tolower(std::string_view text) {
    std::string result(text);
    for (char& c : result)
        c = gen_tolower(c);
    return result;
}

std::string gen_toupper(std::string_view text) {
    std::string result(text);
    for (char& c : result)
        c = gen_toupper(c);
    return result;
}

int gen_stricmp(std::string_view left, std::string_view right) {
    auto const folded = [](char c) { return static_cast<unsigned char>(gen_tolower(c)); };
    for (std::size_t i = 0; i < std::min(left.size(), right.size()); ++i) {
        if (int const difference = folded(left[i]) - folded(right[i]))
            return difference;
    }
    return (left.size() > right.size()) - (left.size() < right.size());
}

std::string_view gen_remove_leading_and_trailing_white_spaces(std::string_view text) {
    constexpr std::string_view white_space = " \t\n\v\f\r";
    auto const first = text.find_first_not_of(white_space);
    if (first == std::string_view::npos)
        return text.substr(text.size());
    return text.substr(first, text.find_last_not_of(white_space) + 1 - first);
}

int gen_atoi(char const* text, char const** end) {
    char* rest = nullptr;
    long long const value = std::strtoll(text, &rest, 10);
    if (end)
        *end = rest;
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

std::string gen_itoa(int value, int base) {
    MSG_CHECK(base >= 2 && base <= 36);
    char digits[sizeof value * CHAR_BIT + 1];
    return {digits, std::to_chars(digits, std::end(digits), value, base).ptr};
}

std::string big_64_to_string(std::uint64_t value, int radix_code, std::string_view prefix) {
    MSG_CHECK(radix_code == BIG_TO_STRING_HEXADECIMAL);
    return std::string(prefix) + stl_sprintf("%llX", static_cast<unsigned long long>(value));
}

bool big_string_is_legal(std::string_view text, int radix_code) {
    MSG_CHECK(radix_code == BIG_IS_LEGAL_HEXADECIMAL);
    return !text.empty() && text.find_first_not_of("0123456789abcdefABCDEF") == std::string_view::npos;
}

std::string stl_sprintf(char const* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    std::string text = stl_vsprintf(format, arguments);
    va_end(arguments);
    return text;
}

std::string stl_vsprintf(char const* format, va_list arguments) {
    char short_text[256];
    va_list first_try;
    va_copy(first_try, arguments);
    int const length = std::vsnprintf(short_text, sizeof short_text, format, first_try);
    va_end(first_try);
    MSG_CHECK_MSG(length >= 0, std::string("Cannot format ") + format);

    auto const size = static_cast<std::size_t>(length);
    if (size < sizeof short_text)
        return {short_text, size};
    std::string text(size, '\0');
    std::vsnprintf(text.data(), size + 1, format, arguments);
    return text;
}

std::string gen_get_current_date_and_time() {
    std::time_t const now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    return {text, std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local)};
}
