// Whether the libraries announce their Tcl packages as static ones is the host's choice, made before it loads
// them. This program links the base layer only and loads the libraries at run time, as the shell does, so
// that their start-up runs after the choice; each case loads them in a process of its own.

#include "host/core/gen_installation.h"
#include "host/core/thr_drl.h"
#include "host/core/ztcl_package.h"
#include "tests/support/fatal.h"
#include "tests/support/files.h"
#include "tests/support/tcl_session.h"

#include <gmock/gmock.h>

namespace {

/// The libraries up to the one of the post-fit commands, in the order in which a host loads them.
constexpr char const* s_libraries[] = {"chipcat", "hostmodels", "cfgvault", "mapforge"};

/// Each package, with the library that holds it and the namespace that loading it fills.
struct PACKAGE {
    char const* m_name;
    char const* m_library;
    char const* m_namespace;
};
constexpr PACKAGE s_packages[] = {
    {"Ddb", "chipcat", "::veltrix::device"},
    {"U2b2_cdb", "mapforge", "::veltrix::u2b2_cdb"},
};

void load_libraries(bool dynamically_loading) {
    ztcl_set_dynamically_loading(dynamically_loading);
    gen_set_library_path(build_path("lib"));
    for (char const* library : s_libraries)
        ASSERT_NE(thr_drl_load(library), nullptr) << thr_drl_get_error();
}

} // namespace

TEST(StaticPackages, AHostThatLoadsNoPackagesItselfFindsThemAmongTheStaticOnes) {
    IN_CHILD_PROCESS({
        TCL_SESSION tcl;
        ASSERT_FALSE(ztcl_is_dynamically_loading()) << "the host's default";
        load_libraries(false);
        for (PACKAGE const& package : s_packages) {
            SCOPED_TRACE(package.m_name);
            EXPECT_EQ(tcl.eval(std::string("namespace exists ") + package.m_namespace), "0");
            tcl.eval(std::string("load {} ") + package.m_name);
            EXPECT_EQ(tcl.eval(std::string("namespace exists ") + package.m_namespace), "1");
        }
    });
}

TEST(StaticPackages, AHostThatLoadsPackagesItselfIsAnnouncedNoneAndFindsThemInTheLibraries) {
    IN_CHILD_PROCESS({
        TCL_SESSION tcl;
        load_libraries(true);
        for (PACKAGE const& package : s_packages) {
            SCOPED_TRACE(package.m_name);
            EXPECT_THAT(tcl.error_of(std::string("load {} ") + package.m_name),
                        testing::HasSubstr("isn't loaded statically"));
            EXPECT_EQ(tcl.eval(std::string("namespace exists ") + package.m_namespace), "0");
        }
        EXPECT_EQ(tcl.eval("lsearch -index 0 -all -inline [info loaded] {}"), "")
            << "no library announced a package of any name";
        for (PACKAGE const& package : s_packages) {
            SCOPED_TRACE(package.m_name);
            tcl.eval("load " + build_path("lib/lib" + std::string(package.m_library) + ".so") + " " +
                     package.m_name);
            EXPECT_EQ(tcl.eval(std::string("namespace exists ") + package.m_namespace), "1");
        }
    });
}
