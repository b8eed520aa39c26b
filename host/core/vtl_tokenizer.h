#pragma once

#include "host/core/host_api.h"

#include <string>
#include <string_view>

/// Cuts a text at a set of separator characters. There are no empty tokens.
class HOST_API VTL_TOKENIZER {
public:
    VTL_TOKENIZER(std::string_view text, std::string_view separators)
        : m_text(text), m_separators(separators) {}

    /// Gives the next token, or returns false and leaves `token` alone when there is none left.
    bool get_token(std::string& token);

private:
    std::string m_text;
    std::string m_separators;
    std::size_t m_position = 0;
};
