#include "ddb/dev/files/dev_string_util.h"

#include "ddb/dev/files/dev_tokenizer.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>

// clang-format off
char const* const DEV_INT_TO_LETTERS[DEV_INT_TO_LETTERS_SIZE] = {
    "A",  "B",  "C",  "D",  "E",  "F",  "G",  "H",  "I",  "J",  "K",  "L",  "M",
    "N",  "O",  "P",  "Q",  "R",  "S",  "T",  "U",  "V",  "W",  "X",  "Y",  "Z",
    "AA", "AB", "AC", "AD", "AE", "AF", "AG", "AH", "AI", "AJ", "AK", "AL", "AM",
    "AN", "AO", "AP", "AQ", "AR", "AS", "AT", "AU", "AV", "AW", "AX", "AY", "AZ",
    "BA", "BB", "BC", "BD", "BE", "BF", "BG", "BH", "BI", "BJ", "BK", "BL", "BM",
    "BN", "BO", "BP", "BQ", "BR", "BS", "BT", "BU", "BV", "BW", "BX", "BY", "BZ",
};
// clang-format on

bool dev_string_is_integer(std::string const& s) {
    for (char const c : s)
        if ((c < '0' || c > '9') && c != '-')
            return false;
    return true;
}

bool dev_string_to_int(std::string const& s, int& value) {
    if (!dev_string_is_integer(s))
        return false;
    // The text holds digits and minus signs only. Its number is read as strtol reads it, without the
    // library's locale and white-space handling on every line: an optional minus, then the digits up to the
    // next minus; none at all give 0. The magnitude stops growing just past the int range, which it is
    // clamped to.
    constexpr long long LIMIT = static_cast<long long>(INT_MAX) + 1;
    bool const negative = !s.empty() && s.front() == '-';
    long long magnitude = 0;
    for (std::size_t i = negative ? 1 : 0; i < s.size() && s[i] != '-'; ++i)
        magnitude = std::min(magnitude * 10 + (s[i] - '0'), LIMIT);
    value =
        negative ? static_cast<int>(-magnitude) : static_cast<int>(std::min<long long>(magnitude, INT_MAX));
    return true;
}

namespace {

enum class FLOAT_STATE { START, INTEGER, FRACTION, EXPONENT_START, EXPONENT, TRAILING_BLANKS };

bool is_blank(char c) {
    return c == ' ' || c == '\t';
}

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

bool is_exponent_mark(char c) {
    return c == 'D' || c == 'd' || c == 'E' || c == 'e';
}

} // namespace

bool dev_string_is_float(std::string const& s) {
    using enum FLOAT_STATE;
    FLOAT_STATE state = START;
    bool digit_seen = false;
    for (char const c : s) {
        switch (state) {
        case START:
            if (is_blank(c))
                break;
            if (c == '+' || c == '-') {
                state = INTEGER;
                digit_seen = false;
            } else if (is_digit(c)) {
                state = INTEGER;
                digit_seen = true;
            } else {
                return false;
            }
            break;
        case INTEGER:
        case FRACTION:
            if (is_digit(c)) {
                digit_seen = true;
            } else if (c == '.' && state == INTEGER) {
                state = FRACTION;
                digit_seen = false;
            } else if (is_exponent_mark(c)) {
                state = EXPONENT_START;
                digit_seen = false;
            } else if (is_blank(c)) {
                state = TRAILING_BLANKS;
            } else {
                return false;
            }
            break;
        case EXPONENT_START:
            if (is_digit(c)) {
                digit_seen = true;
            } else if (c != '+' && c != '-') {
                return false;
            } else {
                digit_seen = false;
            }
            state = EXPONENT;
            break;
        case EXPONENT:
            if (is_digit(c))
                digit_seen = true;
            else if (is_blank(c))
                state = TRAILING_BLANKS;
            else
                return false;
            break;
        case TRAILING_BLANKS:
            if (!is_blank(c))
                return false;
            break;
        }
    }
    return digit_seen;
}

bool dev_string_to_bool(std::string const& s, bool& value) {
    if (s == "true")
        value = true;
    else if (s == "false")
        value = false;
    else
        return false;
    return true;
}

void dev_string_chomp(std::string& s, int c) {
    while (!s.empty() && static_cast<signed char>(s.back()) == c)
        s.pop_back();
}

std::string dev_remove_quote_of_string(std::string const& s) {
    if (s.empty() || s.front() != '"' || s.back() != '"')
        return s;
    return s.size() == 1 ? std::string() : s.substr(1, s.size() - 2);
}

void dev_split_string(std::string const& text, char const* separator_chars, std::vector<std::string>* items) {
    DEV_CHECK(separator_chars != NULL);
    DEV_CHECK(items != NULL);
    items->clear();
    DEV_TOKENIZER tokenizer;
    tokenizer.init(text, separator_chars, false, false);
    for (std::string token; tokenizer.get_token(token);)
        items->push_back(token);
}

int dev_letters_to_number(char const* letters) {
    // Unsigned, so that a text too long for an int wraps instead of overflowing.
    unsigned number = 0;
    for (char const* c = letters; *c != '\0'; ++c) {
        char const upper = *c >= 'a' && *c <= 'z' ? static_cast<char>(*c - 'a' + 'A') : *c;
        number = number * 26 + static_cast<unsigned>(static_cast<signed char>(upper) - 64);
    }
    return static_cast<int>(number);
}

char const* dev_number_to_letters(int number) {
    DEV_CHECK_MSG(number >= 0 && number < DEV_INT_TO_LETTERS_SIZE, "number >=0 && number < 78");
    return DEV_INT_TO_LETTERS[number];
}
