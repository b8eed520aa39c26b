#include "host/core/gen_installation.h"
#include "host/core/thr_drl.h"
#include "tests/support/fatal.h"
#include "tests/support/files.h"

#include <gmock/gmock.h>

using testing::HasSubstr;

namespace {

using NAME_FUNCTION = char const* (*)();

} // namespace

TEST(Loader, FindsSiblingsByTheirProductNamesInTheLibraryFolder) {
    gen_set_library_path(build_path("tests/siblings"));
    struct CASE {
        char const* name;
        char const* sibling;
    };
    CASE const cases[] = {
        {"bitfab", "bitfab"}, {"delayforge.dll", "delayforge"}, {"delayforge", "delayforge"}};
    for (auto const [name, sibling] : cases) {
        SCOPED_TRACE(name);
        THR_DRL_LIBRARY* const library = thr_drl_load(name);
        ASSERT_NE(library, nullptr) << thr_drl_get_error();
        auto const answer =
            reinterpret_cast<NAME_FUNCTION>(thr_drl_find_function(library, "drl_sibling_name"));
        ASSERT_NE(answer, nullptr) << thr_drl_get_error();
        EXPECT_STREQ(answer(), sibling);
        EXPECT_TRUE(thr_drl_unload(library));
    }
}

TEST(Loader, KeepsTheReasonOfTheLastFailure) {
    gen_set_library_path(build_path("tests/siblings"));
    EXPECT_EQ(thr_drl_load("no_such_sibling"), nullptr);
    EXPECT_THAT(thr_drl_get_error(), HasSubstr(build_path("tests/siblings/libno_such_sibling.so")));

    THR_DRL_LIBRARY* const library = thr_drl_load("bitfab");
    ASSERT_NE(library, nullptr);
    EXPECT_EQ(thr_drl_find_function(library, "asmdb_pdb_read_die"), nullptr);
    EXPECT_THAT(thr_drl_get_error(), HasSubstr("asmdb_pdb_read_die"));
    EXPECT_TRUE(thr_drl_unload(library));

    gen_set_library_path("elsewhere");
    EXPECT_EQ(thr_drl_load("bitfab"), nullptr) << "only the folder set is searched";
    EXPECT_FATAL(thr_drl_find_function(nullptr, "f"), "library != nullptr");
}
