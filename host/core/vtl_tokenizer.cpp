#include "host/core/vtl_tokenizer.h"

bool VTL_TOKENIZER::get_token(std::string& token) {
    auto const begin = m_text.find_first_not_of(m_separators, m_position);
    if (begin == std::string::npos)
        return false;
    m_position = m_text.find_first_of(m_separators, begin);
    token.assign(m_text, begin, m_position - begin);
    return true;
}
