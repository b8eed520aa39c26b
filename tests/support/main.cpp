// Every test starts in an empty folder of its own, on the sample installation. CTest also gives each test a
// process of its own, so a test may change settings and fill process-wide caches freely.

#include "host/core/gen_installation.h"
#include "tests/support/files.h"

#include <gmock/gmock.h>

#include <utility>

namespace {

/// No smart pointer: a child process that exits must not take the folder with it. A global, so that the leak
/// checker still sees the folder of a child that exits: the test framework deletes its listeners at exit.
TEMPORARY_FOLDER* s_folder = nullptr;

class FRESH_WORKSPACE : public testing::EmptyTestEventListener {
    void OnTestStart(testing::TestInfo const&) override {
        s_folder = new TEMPORARY_FOLDER;
        gen_set_veltrix_path(build_path("sample"));
        gen_set_device_db_fullpath("");
    }

    void OnTestEnd(testing::TestInfo const&) override { delete std::exchange(s_folder, nullptr); }
};

} // namespace

int main(int argc, char* argv[]) {
    testing::InitGoogleMock(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new FRESH_WORKSPACE);
    return RUN_ALL_TESTS();
}
