#include "ddb/dev/files/dev_strtok.h"

DEV_STRTOK::DEV_STRTOK(char const* separators, bool merge_separators) : m_merge_separators(merge_separators) {
    m_separators[0] = true;
    for (char const* c = separators; *c != '\0'; ++c)
        m_separators[static_cast<unsigned char>(*c)] = true;
}

char* DEV_STRTOK::get_token() {
    if (m_current == nullptr)
        return nullptr;
    char* const start = m_current;
    while (!m_separators[static_cast<unsigned char>(*m_current)])
        ++m_current;
    char* const end = m_current;
    if (m_merge_separators) {
        while (*m_current != '\0' && m_separators[static_cast<unsigned char>(*m_current)])
            *m_current++ = '\0';
    } else if (*m_current != '\0') {
        *m_current++ = '\0';
    }
    if (end != start)
        return start;
    return *m_current != '\0' ? start : nullptr;
}
