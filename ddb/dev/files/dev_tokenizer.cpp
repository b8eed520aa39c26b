#include "ddb/dev/files/dev_tokenizer.h"

void DEV_TOKENIZER::init(std::string const& text, char const* separators, bool keep_empty,
                         bool keep_separator) {
    init(std::string_view(text), separators, keep_empty, keep_separator);
}

void DEV_TOKENIZER::init(std::string_view text, char const* separators, bool keep_empty,
                         bool keep_separator) {
    m_text.assign(text);
    m_separators = separators;
    m_keep_empty = keep_empty;
    m_keep_separator = keep_separator;
    restart();
}

void DEV_TOKENIZER::init(std::string const& text, std::string const& separators, bool keep_empty,
                         bool keep_separator) {
    init(text, separators.c_str(), keep_empty, keep_separator);
}

void DEV_TOKENIZER::init(char const* text, char const* separators, bool keep_empty, bool keep_separator) {
    init(std::string(text), separators, keep_empty, keep_separator);
}

bool DEV_TOKENIZER::get_token(std::string& token) {
    token.clear();
    std::size_t const size = m_text.size();
    std::size_t start = m_position;
    if (!m_keep_empty && start < size) {
        start = m_text.find_first_not_of(m_separators, start);
        if (start == std::string::npos)
            return false;
    }
    if (start >= size)
        return false;
    std::size_t const end =
        m_separators.empty() ? std::string::npos : m_text.find_first_of(m_separators, start);
    if (end == std::string::npos) {
        token.assign(m_text, start, size - start);
        m_position = static_cast<unsigned>(size);
        return true;
    }
    token.assign(m_text, start, end - start + (m_keep_separator ? 1 : 0));
    m_position = static_cast<unsigned>(end + 1);
    return true;
}
