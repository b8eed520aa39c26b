/*
 * Turns the value texts of key lines into lists of strings, lists of doubles and string tables.
 * Each converter empties its output first and returns false at the first piece it cannot take,
 * leaving the pieces before it in the output, so the result is to be tested before the output is
 * used. The string list is scanned by hand because its quoted items may hold separators; the other
 * two cut the text with a tokenizer.
 */
#include "ddb/dev/pads/dev_value_text.h"

#include <cctype>

namespace {

/// One pair of surrounding double quotes off.
std::string unquoted(std::string const& text) {
    // The size test spares a lone quote, which is front and back at once: "A" gives A, a single "
    // stays.
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"')
        return text.substr(1, text.size() - 2);
    return text;
}

/// An optional sign, digits with an optional point, and an optional exponent after e, E, d or D.
bool is_decimal_float(std::string const& text) {
    std::size_t i = 0;
    auto const digits = [&] {
        std::size_t const first = i;
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])))
            ++i;
        return i - first;
    };
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    std::size_t mantissa = digits();
    if (i < text.size() && text[i] == '.') {
        ++i;
        mantissa += digits();
    }
    // Digits on one side of the point are enough: 5. and .5 pass, a lone point or an empty text
    // fails.
    if (mantissa == 0)
        return false;
    if (i < text.size() && std::string_view("eEdD").find(text[i]) != std::string_view::npos) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            ++i;
        if (digits() == 0)
            return false;
    }
    return i == text.size();
}

} // namespace

bool dev_string_to_vec_string(std::string const& text, DEV_VEC_STRING& values) {
    values.clear();
    constexpr std::string_view separators = "{}, ";
    std::size_t i = 0;
    while (i < text.size()) {
        if (separators.find(text[i]) != std::string_view::npos) {
            ++i;
        } else if (text[i] == '"') {
            // A quoted item keeps its blanks, commas and braces.
            std::size_t const close = text.find('"', i + 1);
            if (close == std::string::npos)
                return false;
            values.push_back(text.substr(i + 1, close - i - 1));
            i = close + 1;
        } else {
            // A bare item runs to the next separator or the end of the text; a quote inside it is
            // kept.
            std::size_t const end = text.find_first_of(separators, i);
            values.push_back(text.substr(i, end == std::string::npos ? std::string::npos : end - i));
            i = end == std::string::npos ? text.size() : end;
        }
    }
    return true;
}

bool dev_string_to_vec_double(std::string const& text, DEV_VEC_DOUBLE& values) {
    values.clear();
    DEV_TOKENIZER tokens;
    tokens.init(text, "{}, ", false, false);
    std::string piece;
    while (tokens.get_token(piece)) {
        if (!is_decimal_float(piece))
            return false;
        // strtod knows no d exponent: 1.5D2 becomes 1.5e2 and gives 150, where the untouched text
        // would stop at 1.5.
        for (char& c : piece) {
            if (c == 'd' || c == 'D')
                c = 'e';
        }
        values.push_back(std::strtod(piece.c_str(), nullptr));
    }
    return true;
}

bool dev_string_to_string_hash(std::string const& text, DEV_STRING_TABLE& table) {
    table.clear();
    DEV_TOKENIZER entries;
    entries.init(text, "{},", false, false);
    std::string entry;
    while (entries.get_token(entry)) {
        if (entry.find("->") == std::string::npos)
            return false;
        DEV_TOKENIZER sides;
        sides.init(entry, "->\t\n ", false, false);
        std::string key;
        std::string value;
        std::string extra;
        // An entry must give exactly two pieces, as A -> B does; a missing side or a third piece
        // fails the whole text.
        if (!sides.get_token(key) || !sides.get_token(value) || sides.get_token(extra))
            return false;
        table[unquoted(key)] = unquoted(value);
    }
    return true;
}
