// Expectations about fatal errors, and about code that must run in a process of its own.
#pragma once

#include "host/core/msg.h"

#include <gtest/gtest.h>

#include <string>

/// Standard error that ends in a fatal internal error whose line holds `text`, after a debug log that holds
/// `logged`.
testing::Matcher<std::string const&> is_fatal_error(std::string text, std::string logged = "");

/// Ends a child process, with status 1 and the failures on standard error if an expectation failed in it.
[[noreturn]] void exit_child_process();

/// The statement ends the process with a fatal internal error whose line holds `text`, taken literally.
#define EXPECT_FATAL(statement, text) \
    EXPECT_EXIT(static_cast<void>([&] { statement; }()), \
                testing::ExitedWithCode(MSG_INTERNAL_ERROR::EXIT_STATUS), is_fatal_error(text))

/// The same, after writing `logged` to the debug log.
#define EXPECT_FATAL_LOGGED(statement, logged, text) \
    EXPECT_EXIT(static_cast<void>([&] { \
                    msg_set_debug_sink(msg_debug_to_stderr); \
                    statement; \
                }()), \
                testing::ExitedWithCode(MSG_INTERNAL_ERROR::EXIT_STATUS), is_fatal_error(text, logged))

/// Runs the statements, expectations included, in a copy of this process. What they intern, load or cache
/// stays there; the files that they write are seen here afterwards. The parentheses keep the commas of the
/// statements, in braced lists say, from splitting the test framework's macro.
#define IN_CHILD_PROCESS(...) \
    EXPECT_EXIT(([&] { __VA_ARGS__; }(), exit_child_process()), testing::ExitedWithCode(0), "")

/// The same, in a process that the test program starts afresh for this test alone, so that nothing that
/// earlier tests interned, cached or warned about once is there. The test runs again in it from its start,
/// in the same folder, so the files that it writes are seen here afterwards.
#define IN_FRESH_PROCESS(...) \
    do { \
        std::string const saved_style = GTEST_FLAG_GET(death_test_style); \
        GTEST_FLAG_SET(death_test_style, "threadsafe"); \
        IN_CHILD_PROCESS(__VA_ARGS__); \
        GTEST_FLAG_SET(death_test_style, saved_style); \
    } while (false)
