#include "tests/support/files.h"
#include "tests/support/process.h"

#include <gmock/gmock.h>

#include <dlfcn.h>

#include <span>

namespace {

/// The plug-in libraries that the build has, in the order in which a host loads them.
constexpr char const* s_library_list[] = {LOADED_LIBRARIES nullptr};
std::span<char const* const> const s_libraries(s_library_list, std::size(s_library_list) - 1);

std::string library_path(std::string const& name) {
    return build_path("lib/lib" + name + ".so");
}

} // namespace

TEST(LoadOrder, NoPlugInNamesAnotherAsALoadDependency) {
    for (char const* library : s_libraries) {
        SCOPED_TRACE(library);
        PROCESS_RESULT const dynamic_section = run_process({"readelf", "--dynamic", library_path(library)});
        ASSERT_EQ(dynamic_section.m_status, 0) << dynamic_section.m_errors;
        EXPECT_THAT(dynamic_section.m_output, testing::HasSubstr("Shared library: [libhostbase.so]"));
        for (char const* other : s_libraries) {
            EXPECT_THAT(dynamic_section.m_output, testing::Not(testing::HasSubstr(
                                                      "Shared library: [lib" + std::string(other) + ".so]")));
        }
    }
}

TEST(LoadOrder, EachPlugInBindsAllItsNamesAtOnceAfterThoseBeforeIt) {
    // Immediate binding makes a name that no earlier library exports fail here, not at its first call.
    for (char const* library : s_libraries) {
        void* const handle = dlopen(library_path(library).c_str(), RTLD_NOW | RTLD_GLOBAL);
        ASSERT_NE(handle, nullptr) << dlerror();
    }
}
