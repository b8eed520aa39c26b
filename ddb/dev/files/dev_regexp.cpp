#include "ddb/dev/files/dev_regexp.h"

namespace {

constexpr char s_blanks[] = " \t\n\r\f";

/// What an escaped character stands for, outside and inside a bracket class. Null: the escape is kept.
struct PERL_ESCAPE {
    char m_escape;
    char const* m_outside;
    char const* m_inside;
};

constexpr PERL_ESCAPE s_perl_escapes[] = {
    // escape  outside a class      inside a class
    {'d', "[0-9]", "0-9"},
    {'D', "[^0-9]", ""},
    {'s', "[ \t\n\r\f]", s_blanks},
    {'S', "[^ \t\n\r\f]", ""},
    {'w', "[a-zA-Z0-9_]", "a-zA-Z0-9_"},
    {'W', "[^a-zA-Z0-9_]", ""},
    {'\\', "\\\\", "\\\\"},
    {'(', "(", "("},
    {')', ")", ")"},
};

std::string rewrite_perl_escapes(std::string_view pattern) {
    std::string rewritten;
    rewritten.reserve(pattern.size() * 2);
    bool escaped = false;
    bool in_class = false;
    for (char const c : pattern) {
        if (!escaped) {
            if (c == '\\') {
                escaped = true;
                continue;
            }
            if (c == '[')
                in_class = true;
            else if (c == ']')
                in_class = false;
            rewritten.push_back(c);
            continue;
        }
        escaped = false;
        PERL_ESCAPE const* found = nullptr;
        for (auto const& escape : s_perl_escapes)
            if (escape.m_escape == c)
                found = &escape;
        if (found)
            rewritten += in_class ? found->m_inside : found->m_outside;
        else
            rewritten.append({'\\', c});
    }
    return rewritten;
}

} // namespace

DEV_REGEXP::DEV_REGEXP(char const* pattern, bool perl_escapes) {
    this->pattern(pattern, perl_escapes);
}

DEV_REGEXP::DEV_REGEXP(std::string const& pattern, bool perl_escapes) {
    this->pattern(pattern, perl_escapes);
}

void DEV_REGEXP::pattern(char const* pattern, bool perl_escapes) {
    this->pattern(std::string(pattern), perl_escapes);
}

void DEV_REGEXP::pattern(std::string const& pattern, bool perl_escapes) {
    VTL_REGEXP::pattern(perl_escapes ? rewrite_perl_escapes(pattern) : pattern, true);
}

bool DEV_REGEXP::match(std::string const& s, unsigned int start, unsigned int length) {
    m_subject = s;
    m_characters_matched = static_cast<int>(VTL_REGEXP::match(m_subject, start, length));
    return static_cast<unsigned>(m_characters_matched) != NO_MATCH;
}

bool DEV_REGEXP::search(std::string const& s, unsigned int start, unsigned int length) {
    VTL_REGEXP_RANGE const r = VTL_REGEXP::search(s, start, length);
    if (r.empty()) {
        m_characters_matched = -1;
        return false;
    }
    DEV_CHECK(this->match(s, r.begin()));
    return true;
}

bool DEV_REGEXP::search(std::string const& s, std::string& found, unsigned int start, unsigned int length) {
    bool const matched = search(s, start, length);
    found.clear();
    if (matched)
        group(0, found);
    return matched;
}

void DEV_REGEXP::group(int n, std::string& out) const {
    VTL_REGEXP_RANGE const range = VTL_REGEXP::group(static_cast<unsigned>(n));
    if (range.empty() || range.end() > m_subject.size())
        out.clear();
    else
        out.assign(m_subject, range.begin(), range.size());
}

int DEV_REGEXP::group_begin(unsigned n) const {
    VTL_REGEXP_RANGE const range = VTL_REGEXP::group(n);
    return range.empty() ? -1 : static_cast<int>(range.begin());
}

int DEV_REGEXP::group_end(unsigned n) const {
    VTL_REGEXP_RANGE const range = VTL_REGEXP::group(n);
    return range.empty() ? -1 : static_cast<int>(range.end());
}

unsigned DEV_REGEXP::group_size(unsigned n) const {
    return VTL_REGEXP::group(n).size();
}

std::string DEV_REGEXP::replace_helper(char const* replacement) const {
    std::string out;
    std::string group_text;
    bool escaped = false;
    for (char const* c = replacement; *c != '\0'; ++c) {
        if (!escaped) {
            if (*c == '\\')
                escaped = true;
            else
                out.push_back(*c);
            continue;
        }
        escaped = false;
        if (*c >= '0' && *c <= '9') {
            group(*c - '0', group_text);
            out += group_text;
        } else if (*c == '\\') {
            out += "\\\\";
        } else {
            out.append({'\\', *c});
        }
    }
    return out;
}

int DEV_REGEXP::replace(std::string& s, unsigned int start, unsigned int length, char const* replacement,
                        bool global) {
    start = std::min<unsigned>(start, static_cast<unsigned>(s.size()));
    std::size_t const end = length == TO_END ? s.size() : std::size_t{start} + length;
    std::string result = s.substr(0, start);
    match(s, start, length);
    VTL_REGEXP_RANGE found = VTL_REGEXP::search(s, start, TO_END);
    std::size_t position = start;
    int count = 0;
    while (!found.empty() && position < end && (count == 0 || global)) {
        result.append(s, position, found.begin() - position);
        result += replace_helper(replacement);
        position = found.end();
        ++count;
        match(s, static_cast<unsigned>(position), TO_END);
        found = VTL_REGEXP::search(s, static_cast<unsigned>(position), TO_END);
    }
    result.append(s, position);
    s = std::move(result);
    return count;
}

int DEV_REGEXP::replace(std::string& s, unsigned int start, unsigned int length,
                        std::string const& replacement, bool global) {
    return replace(s, start, length, replacement.c_str(), global);
}
