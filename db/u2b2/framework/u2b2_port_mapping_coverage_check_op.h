// How completely the creators mapped the atom ports of a design for one kind of port map.
//
// The check visits every atom of the post-fit bundle and counts, per intent type of the block instance that
// holds the atom, the ports that need a map (a connected input, an output with fan-out) and those that have
// one, or were declared to need none. A port mapped under one of its atom's shareable port types counts as
// mapped. With the setting "u2b2_write_port_map_coverage_report" on, or in a regression test, every port
// without a map is listed in a report file in the working directory.
#pragma once

#include "h/u2b2_port_map_db_sys.h"
#include "h/vtl_hash_lite_sys.h"
#include "host/design/vsym.h"
#include "host/names/db_port_type_enums.h"

#include <cstdio>
#include <utility>

class CDB_ATOM_ITERM;
class CDB_ATOM_OTERM;
class U2B2_PORT_MAP_DB;
struct DBCM_BUNDLE;

/// Symbols as keys, by their handle.
struct VSYM_HASH_OPS {
    static unsigned hash(VSYM symbol) { return symbol.get_handle(); }
    static bool equal(VSYM a, VSYM b) { return a == b; }
};

class U2B2_CDB_API U2B2_PORT_MAP_COVERAGE_CHECK_OP {
public:
    /// Mapped or declared unmapped, and needing a map.
    using COUNTS = std::pair<unsigned int, unsigned int>;

    /// The bundle is borrowed and must outlive the check.
    explicit U2B2_PORT_MAP_COVERAGE_CHECK_OP(DBCM_BUNDLE const* bundle);
    /// Closes the report, if one is open.
    ~U2B2_PORT_MAP_COVERAGE_CHECK_OP();
    U2B2_PORT_MAP_COVERAGE_CHECK_OP(U2B2_PORT_MAP_COVERAGE_CHECK_OP const&) = delete;
    U2B2_PORT_MAP_COVERAGE_CHECK_OP& operator=(U2B2_PORT_MAP_COVERAGE_CHECK_OP const&) = delete;

    /// Adds the counts of every atom for that kind to the statistics and writes them to the debug log. No
    /// bundle, or a bundle without atoms, port maps or device, is fatal, and so is an atom that is not placed
    /// or whose place holds no block instance. A report that cannot be opened costs one debug line; the
    /// counting goes on.
    void work(U2B2_PORT_MAP_TYPE_ENUM kind);

    bool requires_port_map(CDB_ATOM_ITERM* term) const;
    bool requires_port_map(CDB_ATOM_OTERM* term) const;
    bool has_port_map_or_unmap(U2B2_PORT_MAP_TYPE_ENUM kind, U2B2_LOGICAL_PORT const& port);
    /// Whether the term is mapped, under its own type or a shareable one; an uncovered term goes to the
    /// report under its own type.
    bool check_shareable_maps(U2B2_PORT_MAP_TYPE_ENUM kind, CDB_ATOM_ITERM const* term);
    bool check_shareable_maps(U2B2_PORT_MAP_TYPE_ENUM kind, CDB_ATOM_OTERM const* term);
    /// Counts a term that needs a map; true for one that does not, else whether it is covered.
    bool record_port_map(U2B2_PORT_MAP_TYPE_ENUM kind, COUNTS& counts, CDB_ATOM_ITERM* term);
    bool record_port_map(U2B2_PORT_MAP_TYPE_ENUM kind, COUNTS& counts, CDB_ATOM_OTERM* term);

    DBS_TRANSLATOR m_translator;
    DBCM_BUNDLE const* m_bundle;
    U2B2_PORT_MAP_DB const* m_port_map_db;
    /// Per intent type of the holding block instance.
    VTL_HASH_LITE<VSYM, COUNTS, VSYM_HASH_OPS> m_intent_type_stats;
    FILE* m_report_file = nullptr;

private:
    template <class TERM>
    bool check_shareable(U2B2_PORT_MAP_TYPE_ENUM kind, TERM const* term);
    template <class TERM>
    bool record(U2B2_PORT_MAP_TYPE_ENUM kind, COUNTS& counts, TERM* term);
    void open_report(U2B2_PORT_MAP_TYPE_ENUM kind);
};
