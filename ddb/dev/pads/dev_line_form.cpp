#include "ddb/dev/pads/dev_line_form.h"

#include "host/core/gen_string.h"

namespace {

/// `\s` of the readers' patterns, which leaves out the vertical tab.
bool is_blank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

/// `\w`.
bool is_word(char c) {
    return c == '_' || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

} // namespace

void DEV_LINE_FORM::group(int n, std::string& out) const {
    if (!m_matched_by_shape)
        m_pattern.group(n, out);
    else if (n == 1 || n == 2)
        out = m_groups[n - 1];
    else
        out.clear();
}

bool DEV_LINE_FORM::match_shape(std::string const& line) {
    std::size_t const size = line.size();
    std::size_t i = 0;
    while (i < size && is_blank(line[i]))
        ++i;
    std::size_t const key_begin = i;
    if (std::string_view(line).substr(i, m_lead.size()) != m_lead)
        return false;
    i += m_lead.size();
    if (m_shape.m_key_word) {
        std::size_t const word = i;
        while (i < size && is_word(line[i]))
            ++i;
        if (i == word)
            return false;
    }
    std::size_t const key_end = i;
    while (i < size && is_blank(line[i]))
        ++i;
    if (i == size || line[i] != '=')
        return false;
    ++i;
    std::size_t const after_equals = i;
    while (i < size && is_blank(line[i]))
        ++i;

    std::size_t value_begin = i;
    std::size_t value_end = i;
    switch (m_shape.m_value) {
    case DEV_KEY_VALUE_SHAPE::ANY: {
        if (after_equals == size)
            return false;
        std::size_t end = size;
        while (end > i && is_blank(line[end - 1]))
            --end;
        // Nothing but white space after "=": the lazy group takes its last character.
        value_begin = end > i ? i : size - 1;
        value_end = end > i ? end : size;
        break;
    }
    case DEV_KEY_VALUE_SHAPE::WORD:
        while (i < size && is_word(line[i]))
            ++i;
        if (i == value_begin)
            return false;
        value_end = i;
        if (m_shape.m_trailing_blanks) {
            while (i < size && is_blank(line[i]))
                ++i;
        }
        if (i != size)
            return false;
        break;
    case DEV_KEY_VALUE_SHAPE::QUOTED: {
        if (i == size || line[i] != '"')
            return false;
        std::size_t const close = line.find('"', i + 1);
        if (close == std::string::npos)
            return false;
        value_begin = i + 1;
        value_end = close;
        i = close + 1;
        while (i < size && is_blank(line[i]))
            ++i;
        if (i != size)
            return false;
        break;
    }
    }
    std::string const value = line.substr(value_begin, value_end - value_begin);
    if (m_shape.m_key_word) {
        m_groups[0].assign(line, key_begin, key_end - key_begin);
        m_groups[1] = value;
    } else {
        m_groups[0] = value;
        m_groups[1].clear();
    }
    return true;
}

bool DEV_LINE_FORM::match(std::string const& line) {
    m_matched_by_shape = false;
    if (!m_lead.empty()) {
        std::size_t start = 0;
        while (start < line.size() && is_blank(line[start]))
            ++start;
        // The lead's first character alone turns most lines away.
        if (line.size() - start < m_lead.size() || line[start] != m_lead.front() ||
            std::string_view(line).substr(start, m_lead.size()) != m_lead)
            return false;
    }
    if (m_has_shape) {
        m_matched_by_shape = true;
        return match_shape(line);
    }
    return m_pattern.match(line);
}

std::string dev_collect_continuation(DEV_LINE_SOURCE& source, DEV_LINE_FORM& continuation) {
    std::string value = "{";
    while (source.next()) {
        if (!continuation.match(source.text())) {
            source.keep_for_next();
            break;
        }
        std::string part;
        continuation.group(1, part);
        value += part;
    }
    return value;
}
