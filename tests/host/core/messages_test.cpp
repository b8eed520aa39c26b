#include "host/core/mem_manager.h"
#include "host/core/msg.h"
#include "host/core/pdb_class_info.h"
#include "tests/support/debug_log.h"
#include "tests/support/fatal.h"

#include <gmock/gmock.h>

#include <cstdio>
#include <cstdlib>

using testing::ElementsAre;
using testing::HasSubstr;

namespace {

void log_as(char const* module_tag, char const* format, ...) HOST_PRINTF(2, 3);
void log_as(char const* module_tag, char const* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    msg_local_vdebug(module_tag, MSG_D_NORMAL, format, arguments);
    va_end(arguments);
}

void memory_log_as(char const* module_tag, char const* format, ...) HOST_PRINTF(2, 3);
void memory_log_as(char const* module_tag, char const* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    mem_msg_local_vdebug(module_tag, format, arguments);
    va_end(arguments);
}

struct FAILS_IN_ITS_DESTRUCTOR {
    ~FAILS_IN_ITS_DESTRUCTOR() { MSG_FATAL("the destructor found a broken invariant"); }
};

} // namespace

TEST(Messages, AFatalErrorNamesTagFileAndLineAndEndsWithStatus3) {
    // The path is the source's own from the repository's root.
    std::string const here = "[HOST] tests/host/core/messages_test.cpp:";
    int const line = __LINE__ + 1;
    EXPECT_FATAL(MSG_CHECK(1 + 1 == 3), here + std::to_string(line) + ": 1 + 1 == 3");
    EXPECT_FATAL(MSG_CHECK_MSG(false, "a message of its own"), here);
    EXPECT_FATAL(MSG_CHECK_AS("U2B2_CFG", 2 < 1, "two is less"),
                 "[U2B2_CFG] tests/host/core/messages_test.cpp");
    EXPECT_FATAL(FAILS_IN_ITS_DESTRUCTOR(), "the destructor found a broken invariant");
    EXPECT_FATAL(MSG_INTERNAL_ERROR::report(std::string(5000, 'x') + "END", "ZORD_FDI", "some/file.cpp", 77),
                 "[ZORD_FDI] some/file.cpp:77: " + std::string(5000, 'x') + "END");
}

TEST(Messages, AFatalErrorFlushesWhatWasWrittenAndRunsNoExitHandler) {
    EXPECT_EXIT(
        {
            static char buffer[4096];
            std::setvbuf(stderr, buffer, _IOFBF, sizeof buffer);
            std::atexit([] { std::fputs("an exit handler ran\n", stderr); });
            std::fputs("written before\n", stderr);
            MSG_FATAL("stop");
        },
        testing::ExitedWithCode(MSG_INTERNAL_ERROR::EXIT_STATUS),
        testing::AllOf(testing::StartsWith("written before\nfatal internal error [HOST]"),
                       testing::Not(HasSubstr("exit handler"))));
}

TEST(Messages, TheDebugLogIsSilentUntilSomethingListensAndThenKeepsEachModulesLines) {
    testing::internal::CaptureStderr();
    log_as("DEV", "nobody hears %d", 1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");

    DEBUG_LOG device_log("DEV");
    DEBUG_LOG delay_log("ZORD_FDI");
    std::string const long_text(100000, 'q');
    log_as("DEV", "Checking if %s exists for %s-type file", "ddb_kb120.hdr", "hdr");
    log_as("ZORD_FDI", "%s|", long_text.c_str());
    memory_log_as("DEV", "%zu bytes", std::size_t{48});
    log_as("U2B2_CDB", "for nobody here");

    EXPECT_THAT(device_log.lines(),
                ElementsAre("Checking if ddb_kb120.hdr exists for hdr-type file", "48 bytes"));
    EXPECT_THAT(delay_log.lines(), ElementsAre(long_text + "|"));
}

TEST(Messages, TheDebugLogGoesToStandardErrorWithItsTag) {
    MSG_DEBUG_SINK const before = msg_set_debug_sink(msg_debug_to_stderr);
    testing::internal::CaptureStderr();
    log_as("DEV", "Trying base device %s", "KB120");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "DEV: Trying base device KB120\n");
    msg_set_debug_sink(before);
}

TEST(Messages, ExceptionsReportThemselvesThroughTheirOwnOperation) {
    struct QUIET_EXCEPTION : ERR_MSG_EXCEPTION {
        using ERR_MSG_EXCEPTION::ERR_MSG_EXCEPTION;
        void report() const override { ++m_reports; }
        mutable int m_reports = 0;
    };
    QUIET_EXCEPTION const quiet("hush");
    ERR_MSG_EXCEPTION const& as_base = quiet;
    testing::internal::CaptureStderr();
    as_base.report();
    ERR_MSG_EXCEPTION("Cannot read the settings file a.ini").report();
    PDB_DATABASE_EXCEPTION("Cannot read a.ddb: the file is truncated").report();
    EXPECT_EQ(
        testing::internal::GetCapturedStderr(),
        "error: Cannot read the settings file a.ini\nerror: Cannot read a.ddb: the file is truncated\n");
    EXPECT_EQ(quiet.m_reports, 1);
}
