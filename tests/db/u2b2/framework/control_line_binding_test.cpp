// A control table of the memory and interface binders keeps its interned rows for as long as it lives.

#include "db/u2b2/framework/u2b2_control_line_binding.h"
#include "db/u2b2/framework/u2b2_control_line_names.h"
#include "host/core/mem_manager.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

// clang-format off
constexpr CONTROL_LINE_ASSIGNMENT s_rows[] = {
    // atom port       not global   global
    {DB_IPORT_CLK0,    IBR_LSIMA,   IBR_LABCLKA},
    {DB_IPORT_CLK1,    IBR_LSIMD,   IBR_LABCLKB},
    {DB_IPORT_ENA0,    IBR_LSIMC,   "INVALID"},
    {DB_IPORT_ENA1,    IBR_LSIME,   "INVALID"},
    {DB_IPORT_ACLR,    IBR_LSIMB,   IBR_LABCLKC},
};
// clang-format on

/// One row as the table keeps it: the port's symbol and the two lines.
struct INTERNED_ROW {
    VSYM m_port;
    CDB_IBR_SYMBOL m_line;
    CDB_IBR_SYMBOL m_global_line;
};

// The rows are appended one at a time, so the table keeps the room that such a vector keeps, booked to the
// library while the table lives.
TEST(ControlLines, BookTheirRowsToTheLibrary) {
    auto const booked = [] { return MEM_MANAGER::current_memory("U2B2_CDB"); };
    U2B2_CONTROL_LINES const first(s_rows); // interns the names, which the symbol table keeps
    std::uint64_t const before = booked();
    std::uint64_t held = 0;
    {
        U2B2_CONTROL_LINES const lines(s_rows);
        held = booked() - before;
    }
    std::vector<INTERNED_ROW> grown;
    for (std::size_t added = 0; added < std::size(s_rows); ++added)
        grown.push_back({});
    EXPECT_EQ(held, grown.capacity() * sizeof(INTERNED_ROW));
    EXPECT_EQ(booked(), before) << "all given back with the table";
}

} // namespace
