// Every test starts in an empty folder of its own, on the sample installation. CTest also gives each test a
// process of its own, so a test may change settings and fill process-wide caches freely.

#include "host/core/gen_installation.h"
#include "tests/support/files.h"

#include <gmock/gmock.h>

#include <cstdlib>
#include <filesystem>
#include <utility>

namespace {

/// Where the test that is running works, for a child that the program starts afresh to run part of it.
constexpr char const* WORKSPACE_VARIABLE = "TEST_WORKSPACE";

void use_sample_installation() {
    gen_set_veltrix_path(build_path("sample"));
    gen_set_device_db_fullpath("");
}

/// No smart pointer: a child process that exits must not take the folder with it. A global, so that the leak
/// checker still sees the folder of a child that exits: the test framework deletes its listeners at exit.
TEMPORARY_FOLDER* s_folder = nullptr;

class FRESH_WORKSPACE : public testing::EmptyTestEventListener {
    void OnTestStart(testing::TestInfo const&) override {
        s_folder = new TEMPORARY_FOLDER;
        setenv(WORKSPACE_VARIABLE, std::filesystem::current_path().c_str(), 1);
        use_sample_installation();
    }

    void OnTestEnd(testing::TestInfo const&) override { delete std::exchange(s_folder, nullptr); }
};

} // namespace

int main(int argc, char* argv[]) {
    testing::InitGoogleMock(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new FRESH_WORKSPACE);
    // A child started afresh for a death test gets no test events, so it joins its test's folder here.
    char const* const workspace = std::getenv(WORKSPACE_VARIABLE);
    if (!GTEST_FLAG_GET(internal_run_death_test).empty() && workspace != nullptr) {
        std::filesystem::current_path(workspace);
        use_sample_installation();
    }
    return RUN_ALL_TESTS();
}
