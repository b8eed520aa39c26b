#include "h/vsym_sys.h"
#include "tests/support/fatal.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>

namespace {

using SEVEN = std::tuple<BCM_SYMBOL, ITERM_SYMBOL, OTERM_SYMBOL, ATOM_TYPE_SYMBOL, BASIC_ATOM_TYPE_SYMBOL,
                         LOCATION_ELEMENT_SYMBOL, PHYS_IMPL_SYMBOL>;
char const* const s_namespaces[] = {
    "BCM", "ITERM", "OTERM", "ATOM_TYPE", "BASIC_ATOM_TYPE", "LOCATION_ELEMENT", "PHYS_IMPL"};

/// Calls `check(kind, namespace name)` for each of the seven kinds.
template <class CHECK>
void for_each_kind(CHECK check) {
    [&]<std::size_t... I>(std::index_sequence<I...>) {
        (check(std::tuple_element_t<I, SEVEN>{}, s_namespaces[I]), ...);
    }
    (std::make_index_sequence<std::tuple_size_v<SEVEN>>());
}

TEST(TypedSymbols, EachKindHasItsNamespaceAndTakesNull) {
    for_each_kind([](auto kind, char const* name_space) {
        using KIND = decltype(kind);
        SCOPED_TRACE(name_space);
        EXPECT_EQ(KIND::my_namespace(), VSYM::use_namespace(name_space));
        KIND const null = VSYM();
        EXPECT_EQ(null, VSYM());
        static_assert(sizeof(KIND) == sizeof(VSYM));
        KIND const named("clk");
        EXPECT_EQ(named.get_namespace(), KIND::my_namespace());
        EXPECT_EQ(named.get_full_name(), std::string(name_space) + "::clk");
        EXPECT_EQ(KIND(VSYM::use(KIND::my_namespace(), "clk")), named);
    });
}

TEST(TypedSymbols, OneTextInTwoNamespacesIsTwoSymbols) {
    ITERM_SYMBOL const input("DATAA");
    OTERM_SYMBOL const output("DATAA");
    EXPECT_NE(VSYM(input), VSYM(output));
    EXPECT_EQ(BCM_SYMBOL("lab"), BCM_SYMBOL(std::string("lab")));
}

TEST(TypedSymbolsDeathTest, ASymbolOfAnotherNamespaceIsRefused) {
    VSYM const input = ITERM_SYMBOL("DATAA");
    EXPECT_FATAL(OTERM_SYMBOL{input}, ": Symbol ITERM::DATAA does not belong to namespace OTERM\n");
    EXPECT_FATAL(BCM_SYMBOL{VSYM::use(VSYM::use_namespace("REGISTER"), "q")},
                 ": Symbol REGISTER::q does not belong to namespace BCM\n");
}

} // namespace
