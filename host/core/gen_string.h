// The product's text utilities. Case means the case of ASCII letters, whatever the locale.
#pragma once

#include "host/core/host_api.h"

#include <cstdarg>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

constexpr char gen_tolower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

constexpr char gen_toupper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

HOST_API std::string gen_tolower(std::string_view text);
HOST_API std::string gen_toupper(std::string_view text);

inline std::string stl_tolower(std::string_view text) {
    return gen_tolower(text);
}

inline std::size_t gen_strlen(char const* text) {
    return std::strlen(text);
}

inline int gen_strcmp(char const* left, char const* right) {
    return std::strcmp(left, right);
}

/// Below, at or above 0 as `left` sorts before, with or after `right`, without regard to case.
HOST_API int gen_stricmp(std::string_view left, std::string_view right);

/// The part of `text` between its leading and its trailing white space.
HOST_API std::string_view gen_remove_leading_and_trailing_white_spaces(std::string_view text);

/// The decimal number at the start of `text`, clamped to the int range; 0 when there is none.
/// `end`, when given, receives the first character that was not used.
HOST_API int gen_atoi(char const* text, char const** end = nullptr);

/// gen_atoi for a text that a user typed.
inline int gen_local_atoi(char const* text) {
    return gen_atoi(text);
}

/// `value` in a base from 2 to 36.
HOST_API std::string gen_itoa(int value, int base);

/// The two functions on 64-bit numbers each have a code of their own for hexadecimal, and know no other.
inline constexpr int BIG_TO_STRING_HEXADECIMAL = 4;
inline constexpr int BIG_IS_LEGAL_HEXADECIMAL = 2;

/// `prefix` and the upper-case digits of `value`, without leading zeros.
HOST_API std::string big_64_to_string(std::uint64_t value, int radix_code, std::string_view prefix);

/// Whether `text` is one or more digits of the radix, and nothing else.
HOST_API bool big_string_is_legal(std::string_view text, int radix_code);

HOST_API std::string stl_sprintf(char const* format, ...) HOST_PRINTF(1, 2);
HOST_API std::string stl_vsprintf(char const* format, va_list arguments);

/// Local time, as "2031-04-09 14:05:59".
HOST_API std::string gen_get_current_date_and_time();
