// The drawing code's debug dump lives as long as the process and keeps its file open in the folder where it
// was first written. Each test here starts and ends with it as the library loads it, closed and at its load
// level, so that a test reads the dump of its own folder whichever tests ran before it in the process.
#include "ddb/dev/drawings/dev_gly_debug_file.h"

#include <gtest/gtest.h>

namespace {

class FRESH_DEBUG_DUMP : public testing::EmptyTestEventListener {
    void OnTestStart(testing::TestInfo const&) override { reset(); }
    void OnTestEnd(testing::TestInfo const&) override { reset(); }

    static void reset() {
        static DEV_GLY_DEBUG_FILE const as_loaded("");
        s_DEV_GLY_DEBUG_FILE.close();
        s_DEV_GLY_DEBUG_FILE.set_suppressed(false);
        s_DEV_GLY_DEBUG_FILE.set_debug_message_detail_level(as_loaded.detail_level(), as_loaded.echo(),
                                                            as_loaded.file_output());
    }
};

bool const s_registered = [] {
    testing::UnitTest::GetInstance()->listeners().Append(new FRESH_DEBUG_DUMP);
    return true;
}();

} // namespace
