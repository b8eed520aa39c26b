#include "ddb/dev/pads/dev_line_form.h"

#include "host/core/gen_string.h"

bool DEV_LINE_FORM::match(std::string const& line) {
    if (!m_lead.empty()) {
        std::size_t start = 0;
        while (start < line.size() && (line[start] == ' ' || (line[start] >= '\t' && line[start] <= '\r')))
            ++start;
        // The lead's first character alone turns most lines away.
        if (line.size() - start < m_lead.size() || line[start] != m_lead.front() ||
            std::string_view(line).substr(start, m_lead.size()) != m_lead)
            return false;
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

void dev_pad_syntax_error(DEV_LINE_SOURCE const& source, std::source_location where) {
    source.error(stl_sprintf("Syntax error in file %s, line %d: %s", source.path().filename().c_str(),
                             source.number(), source.text().c_str()),
                 where);
}
