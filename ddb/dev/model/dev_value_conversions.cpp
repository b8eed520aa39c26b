/*
 * Turns braced texts into maps and lists by running a tokenizer over them and converting one token
 * at a time. Each list or map reader clears its result first and stops at the first bad item, so
 * after a false answer the result holds what was read up to that point and nothing from before the
 * call. The map reader cuts the text into items and hands each to dev_extract_hash_key_and_value,
 * which splits it into its two words.
 */
#include "ddb/dev/model/dev_value_conversions.h"

#include <cstdlib>

namespace {

constexpr char const* LIST_SEPARATORS = "{}, ";

bool is_list_separator(char c) {
    return std::string_view(LIST_SEPARATORS).find(c) != std::string_view::npos;
}

/// A token of a list that kept the separator which ended it, without that separator.
std::string without_separator(std::string token) {
    // Takes off one character at most, so a token that is nothing but a separator becomes empty.
    if (!token.empty() && is_list_separator(token.back()))
        token.pop_back();
    return token;
}

} // namespace

bool dev_extract_hash_key_and_value(std::string const& text, std::string& key, std::string& value) {
    if (text.find("->") == std::string::npos)
        return false;
    DEV_TOKENIZER words;
    words.init(text, "-> ", false, false);
    std::string word;
    int count = 0;
    // Goes on past the second word only to count: "a -> b c" ends with a count of 3 and is
    // refused, with key a and value b already written.
    for (; words.get_token(word); ++count) {
        if (count == 0)
            key = word;
        else if (count == 1)
            value = word;
    }
    return count == 2;
}

bool dev_string_to_string_hash(std::string const& text,
                               VTL_HASH<std::string, std::string, VTL_STL_STRING_OPS>& hash) {
    hash.clear();
    DEV_TOKENIZER items;
    items.init(text, "{},", false, false);
    std::string item;
    std::string key;
    std::string value;
    while (items.get_token(item)) {
        if (!dev_extract_hash_key_and_value(item, key, value))
            return false;
        hash[dev_remove_quote_of_string(key)] = dev_remove_quote_of_string(value);
    }
    return true;
}

bool dev_string_to_vec_double(std::string const& text, std::vector<double>& values) {
    values.clear();
    DEV_TOKENIZER words;
    words.init(text, LIST_SEPARATORS, false, false);
    std::string word;
    while (words.get_token(word)) {
        if (!dev_string_is_float(word)) {
            // The -1 stands in the place of the bad word: "{1, x, 3}" leaves 1 and -1, and the 3
            // is not read.
            values.push_back(-1.0);
            return false;
        }
        // The files may write the exponent with D, which strtod does not know.
        for (char& c : word) {
            if (c == 'D' || c == 'd')
                c = 'E';
        }
        // By now "1.5D+3" reads "1.5E+3", which gives 1500.
        values.push_back(std::strtod(word.c_str(), nullptr));
    }
    return true;
}

bool dev_string_to_vec_string(std::string const& text, std::vector<std::string>& values) {
    values.clear();
    DEV_TOKENIZER tokens;
    // The tokens must keep their separators here, since a quoted item is rebuilt by joining tokens
    // and would otherwise lose its blanks and commas.
    tokens.init(text, LIST_SEPARATORS, true, true);
    std::string token;
    while (tokens.get_token(token)) {
        if (token.empty() || token.front() != '"') {
            std::string item = without_separator(token);
            if (!item.empty())
                values.push_back(std::move(item));
            continue;
        }
        std::string gathered = token;
        // The search starts at 1 to pass over the opening quote; a second quote in the same token
        // means that the item is already complete.
        bool closed = token.find('"', 1) != std::string::npos;
        while (!closed && tokens.get_token(token)) {
            gathered += token;
            closed = token.find('"') != std::string::npos;
        }
        // The separator after the closing quote has to go first, so that the cut below removes the
        // two quotes: "b, c", with its trailing comma ends as b, c without quotes. The size test
        // keeps a lone quote from making the length wrap around.
        std::string item = without_separator(std::move(gathered));
        values.push_back(item.size() >= 2 ? item.substr(1, item.size() - 2) : std::string());
        if (!closed)
            return false;
    }
    return true;
}
