#include "host/core/vtl_regexp.h"

#include "host/core/msg.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

namespace {

template <class T, void (*FREE)(T*)>
using OWNED = std::unique_ptr<T, std::integral_constant<void (*)(T*), FREE>>;

using CODE = OWNED<pcre2_code, pcre2_code_free>;

std::string error_text(int error) {
    PCRE2_UCHAR text[256];
    pcre2_get_error_message(error, text, sizeof text);
    return reinterpret_cast<char const*>(text);
}

CODE compile(std::string const& pattern, std::uint32_t options) {
    OWNED<pcre2_compile_context, pcre2_compile_context_free> const context(
        pcre2_compile_context_create(nullptr));
    pcre2_set_newline(context.get(), PCRE2_NEWLINE_LF);

    int error = 0;
    PCRE2_SIZE offset = 0;
    CODE code(pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.c_str()), pattern.size(), options, &error,
                            &offset, context.get()));
    MSG_CHECK_MSG(code, "Bad regular expression " + pattern + ": " + error_text(error));
    pcre2_jit_compile(code.get(), PCRE2_JIT_COMPLETE); // where it fails, matching is only slower
    return code;
}

} // namespace

/// The JIT cannot anchor at match time, so matching and searching each have a compiled form.
class VTL_REGEXP::ENGINE {
public:
    ENGINE(std::string const& pattern, bool case_sensitive)
        : m_pattern(pattern), m_options(case_sensitive ? 0 : PCRE2_CASELESS),
          m_anchored(compile(pattern, m_options | PCRE2_ANCHORED)),
          m_data(pcre2_match_data_create_from_pattern(m_anchored.get(), nullptr)) {}

    bool match(std::string_view subject, unsigned start, unsigned length) {
        return run(m_anchored, subject, start, length);
    }

    bool search(std::string_view subject, unsigned start, unsigned length) {
        if (!m_floating)
            m_floating = compile(m_pattern, m_options);
        return run(m_floating, subject, start, length);
    }

    VTL_REGEXP_RANGE group(unsigned number) const {
        if (number >= m_groups_set)
            return {};
        PCRE2_SIZE const* const range = pcre2_get_ovector_pointer(m_data.get()) + 2 * std::size_t{number};
        if (range[0] == PCRE2_UNSET)
            return {};
        return {static_cast<unsigned>(range[0]), static_cast<unsigned>(range[1])};
    }

    unsigned groups() const { return pcre2_get_ovector_count(m_data.get()); }

private:
    bool run(CODE const& code, std::string_view subject, unsigned start, unsigned length) {
        m_groups_set = 0;
        if (start > subject.size())
            return false;
        subject = subject.substr(0, std::size_t{start} + length);
        auto const attempt = [&](std::uint32_t options) {
            return pcre2_match(code.get(),
                               reinterpret_cast<PCRE2_SPTR>(subject.empty() ? "" : subject.data()),
                               subject.size(), start, options, m_data.get(), nullptr);
        };

        int result = attempt(0);
        if (result == PCRE2_ERROR_JIT_STACKLIMIT)
            result = attempt(PCRE2_NO_JIT);
        if (result == PCRE2_ERROR_NOMATCH)
            return false;
        MSG_CHECK_MSG(result > 0, "Cannot match " + m_pattern + ": " + error_text(result));
        m_groups_set = static_cast<unsigned>(result);
        return true;
    }

    std::string m_pattern;
    std::uint32_t m_options;
    CODE m_anchored;
    CODE m_floating;
    OWNED<pcre2_match_data, pcre2_match_data_free> m_data;
    unsigned m_groups_set = 0;
};

VTL_REGEXP::VTL_REGEXP() = default;
VTL_REGEXP::~VTL_REGEXP() = default;

void VTL_REGEXP::pattern(std::string const& text, bool case_sensitive) {
    m_engine = std::make_unique<ENGINE>(text, case_sensitive);
}

unsigned VTL_REGEXP::match(std::string_view subject, unsigned start, unsigned length) {
    MSG_CHECK_MSG(m_engine, "Regular expression used without a pattern");
    return m_engine->match(subject, start, length) ? group(0).size() : NO_MATCH;
}

VTL_REGEXP_RANGE VTL_REGEXP::search(std::string_view subject, unsigned start, unsigned length) {
    MSG_CHECK_MSG(m_engine, "Regular expression used without a pattern");
    m_engine->search(subject, start, length);
    return group(0);
}

VTL_REGEXP_RANGE VTL_REGEXP::group(unsigned number) const {
    return m_engine ? m_engine->group(number) : VTL_REGEXP_RANGE{};
}

unsigned VTL_REGEXP::groups() const {
    return m_engine ? m_engine->groups() : 0;
}
