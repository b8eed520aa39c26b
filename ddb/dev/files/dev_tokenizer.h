// Cuts a text into tokens at a set of separator characters, for the readers of device files.
//
// Two switches decide what a reader sees: whether runs of separators give empty tokens, and whether a
// token keeps the separator that ended it. The tokenizer owns a copy of the text.
#pragma once

#include "ddb/dev/dev_module.h"

#include <string>
#include <string_view>

class DEV_API DEV_TOKENIZER {
public:
    /// Empty; `init` must come before `get_token`.
    DEV_TOKENIZER() = default;

    /// Takes a copy of the text and of the separators, and starts from the beginning.
    void init(std::string const& text, char const* separators, bool keep_empty, bool keep_separator);
    void init(std::string const& text, std::string const& separators, bool keep_empty, bool keep_separator);
    void init(char const* text, char const* separators, bool keep_empty, bool keep_separator);
    /// A part of a longer text, without making a string of it first; the copy reuses the earlier one's room.
    void init(std::string_view text, char const* separators, bool keep_empty, bool keep_separator);

    /// Starts again from the beginning of the same text.
    void restart() { m_position = 0; }

    /// The next token, or false and the empty token when none is left.
    ///
    /// With `keep_empty`, adjacent separators give an empty token between them and a leading separator an
    /// empty first token; a separator that ends the text gives no empty last token. Without it, separators
    /// only part tokens. With `keep_separator`, a token ends with the separator that ended it.
    bool get_token(std::string& token);

private:
    std::string m_text;
    std::string m_separators;
    unsigned m_position = 0;
    bool m_keep_empty = false;
    bool m_keep_separator = false;
};
