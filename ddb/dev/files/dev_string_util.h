// The tests and conversions with which the device files' readers decide which values they accept.
//
// Their rules are those of the stored formats, so some look loose: "", "-" and "1-2" are integers, and a
// number may not begin or end with its decimal point. A conversion that refuses its text leaves the output
// untouched and returns false.
#pragma once

#include "ddb/dev/dev_module.h"

#include <string>
#include <vector>

/// Column letters, by number from 0: "A" to "Z", "AA" to "AZ", "BA" to "BZ".
inline constexpr int DEV_INT_TO_LETTERS_SIZE = 78;
extern DEV_API char const* const DEV_INT_TO_LETTERS[DEV_INT_TO_LETTERS_SIZE];

/// Every character is a decimal digit or '-', wherever it stands. True for the empty text.
DEV_API bool dev_string_is_integer(std::string const& s);

/// A text that passes dev_string_is_integer, read as a decimal number up to the first character that does
/// not continue it ("12-3" gives 12; "", "-" and "--5" give 0), clamped to the int range.
DEV_API bool dev_string_to_int(std::string const& s, int& value);

/// A decimal number with an optional sign, fraction and exponent (E or D), and blanks around it. A point
/// needs a digit after it, and a number a digit before its point: "-.5" and "1.e5" pass, ".5" and "1." do
/// not.
DEV_API bool dev_string_is_float(std::string const& s);

/// Exactly "true" or "false".
DEV_API bool dev_string_to_bool(std::string const& s, bool& value);

/// Removes every trailing character equal to `c`.
DEV_API void dev_string_chomp(std::string& s, int c);

/// The text between a leading and a trailing double quote; a text without both comes back unchanged.
DEV_API std::string dev_remove_quote_of_string(std::string const& s);

/// `items` becomes the non-empty tokens of `text` between separator characters. Null arguments are fatal.
DEV_API void dev_split_string(std::string const& text, char const* separator_chars,
                              std::vector<std::string>* items);

/// Column letters to a number, counting from 1 ("A" is 1, "AA" 27), without regard to case.
DEV_API int dev_letters_to_number(char const* letters);

/// A number from 0 to 77 to column letters, counting from 0 (0 is "A", 26 "AA"). Others are fatal.
DEV_API char const* dev_number_to_letters(int number);
