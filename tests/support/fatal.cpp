#include "tests/support/fatal.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>

namespace {

struct FATAL_ERROR_MATCHER {
    using is_gtest_matcher = void;

    bool MatchAndExplain(std::string const& errors, std::ostream*) const {
        auto const fatal = errors.find("fatal internal error [");
        return fatal != std::string::npos && errors.find(m_text, fatal) != std::string::npos &&
               errors.substr(0, fatal).find(m_logged) != std::string::npos;
    }

    void DescribeTo(std::ostream* out) const {
        *out << "a fatal internal error with \"" << m_text << '"';
        if (!m_logged.empty())
            *out << ", after the debug line \"" << m_logged << '"';
    }

    void DescribeNegationTo(std::ostream* out) const { DescribeTo(&(*out << "not ")); }

    std::string m_text;
    std::string m_logged;
};

} // namespace

testing::Matcher<std::string const&> is_fatal_error(std::string text, std::string logged) {
    return FATAL_ERROR_MATCHER{std::move(text), std::move(logged)};
}

void exit_child_process() {
    testing::TestResult const& result = *testing::UnitTest::GetInstance()->current_test_info()->result();
    for (int i = 0; i < result.total_part_count(); ++i)
        std::cerr << result.GetTestPartResult(i);
    std::exit(result.Failed() ? EXIT_FAILURE : EXIT_SUCCESS);
}
