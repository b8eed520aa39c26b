#pragma once

#include "host/core/host_api.h"

#include <memory>
#include <string>
#include <string_view>

/// The characters from begin() up to, but not including, end().
struct VTL_REGEXP_RANGE {
    unsigned m_begin = 0;
    unsigned m_end = 0;

    unsigned begin() const { return m_begin; }
    unsigned end() const { return m_end; }
    unsigned size() const { return m_end - m_begin; }
    bool empty() const { return m_begin == m_end; }
};

/// A compiled regular expression in Perl's syntax, over bytes. "." matches all but a line feed.
class HOST_API VTL_REGEXP {
public:
    static constexpr unsigned NO_MATCH = 0xFFFFFFFF;
    /// As a length: all that follows the start.
    static constexpr unsigned TO_END = 0xFFFFFFFF;

    VTL_REGEXP();
    ~VTL_REGEXP();

    /// Compiles `text` in place of the present pattern. A malformed pattern is a fatal error.
    void pattern(std::string const& text, bool case_sensitive);

    /// The length of the match that begins exactly at `start` and lies within `length` characters, or
    /// NO_MATCH.
    unsigned match(std::string_view subject, unsigned start = 0, unsigned length = TO_END);

    /// The leftmost match within that stretch; an empty range when there is none.
    VTL_REGEXP_RANGE search(std::string_view subject, unsigned start = 0, unsigned length = TO_END);

    /// A capture group of the last match or search; group 0 is the whole match. Empty for a group that took
    /// no part in it or that the pattern lacks, and after a failure.
    VTL_REGEXP_RANGE group(unsigned number) const;

    /// The number of groups of the pattern, group 0 included.
    unsigned groups() const;

private:
    class ENGINE;
    std::unique_ptr<ENGINE> m_engine;
};
