/*
 * Measures how many atom ports that need a port map of one kind have one, grouped by the type of
 * the block instance holding the atom. A run walks the netlist, finds each atom's instance by its
 * location and passes every input and output term through the same counting template. That
 * template filters out terms that need no map, then looks the port up under its own type and the
 * shareable ones. Uncovered ports go to the report when one is open, and the totals end in the
 * debug log.
 */
#include "db/u2b2/framework/u2b2_port_mapping_coverage_check_op.h"

#include "db/u2b2/framework/u2b2_cdb_shared.h"
#include "db/u2b2/framework/u2b2_port_map_db.h"
#include "h/vsym_sys.h"
#include "host/core/cfg_settings.h"
#include "host/core/tst_state.h"
#include "host/design/cdb_atom_netlist.h"
#include "host/design/dbcm_chip.h"
#include "host/design/dbcm_device.h"

#include <type_traits>

namespace {

// The kinds have separate files, so a run for one kind leaves the other's report in place, while a
// repeat for the same kind overwrites its own.
char const* report_file_name(U2B2_PORT_MAP_TYPE_ENUM kind) {
    return kind == TOP_LEVEL ? "U2B2_TOP_LEVEL_PORT_MAP_COVERAGE_CHECK_STATS.txt"
                             : "U2B2_TIMING_PORT_MAP_COVERAGE_CHECK_STATS.txt";
}

constexpr char const* s_report_header[] = {
    "# U2B 2.0 Port Mapping Coverage Check\n",
    "#\n",
    "# The lines in this file indicate logical iterms/oterms that did\n",
    "# not have an associated port map in the port map database. \n",
    "#\n\n",
};

} // namespace

// A null bundle is tolerated here and becomes fatal only when the check is run.
U2B2_PORT_MAP_COVERAGE_CHECK_OP::U2B2_PORT_MAP_COVERAGE_CHECK_OP(DBCM_BUNDLE const* bundle)
    : m_bundle(bundle), m_port_map_db(bundle ? bundle->m_port_map_db : nullptr) {}

U2B2_PORT_MAP_COVERAGE_CHECK_OP::~U2B2_PORT_MAP_COVERAGE_CHECK_OP() {
    if (m_report_file)
        std::fclose(m_report_file);
}

void U2B2_PORT_MAP_COVERAGE_CHECK_OP::open_report(U2B2_PORT_MAP_TYPE_ENUM kind) {
    // A second run closes the report of the first before it opens its own.
    if (m_report_file)
        std::fclose(std::exchange(m_report_file, nullptr));
    m_report_file = std::fopen(report_file_name(kind), "w");
    // The file pointer stays null here, and the lookup tests it before printing, so the run
    // continues without a report.
    if (!m_report_file) {
        u2b2_cdb_msg_debug("Could not open the port map coverage report %s", report_file_name(kind));
        return;
    }
    for (char const* line : s_report_header)
        std::fputs(line, m_report_file);
}

void U2B2_PORT_MAP_COVERAGE_CHECK_OP::work(U2B2_PORT_MAP_TYPE_ENUM kind) {
    U2B2_CDB_CHECK_MSG(m_bundle != nullptr, "bundle != NULL");
    CDB_ATOM_NETLIST const* const netlist = m_bundle->m_atom_netlist;
    U2B2_CDB_CHECK(netlist != NULL);
    U2B2_PORT_MAP_DB const* const db = m_port_map_db;
    U2B2_CDB_CHECK(db != NULL);
    DBCM_DEVICE const* const device = m_bundle->get_device();
    U2B2_CDB_CHECK(device != NULL);

    // Opened after the preconditions, because opening truncates the file: a run that fails them
    // leaves an earlier report untouched.
    if (cfg_is_on("u2b2_write_port_map_coverage_report", false) || tst_is_regtest_mode())
        open_report(kind);

    for (auto atom = netlist->begin_node_list(); atom != netlist->end_node_list(); ++atom) {
        CDB_ATOM_NODE* const node = atom.operator->();
        if (!node)
            continue;
        GEN_COORD const location = u2b2_get_top_level_location(node);
        DBCM_INTENT_INSTANCE const* const instance =
            device->get_instance(DBCM_COORDINATE(location.x(), location.y(), location.subloc()));
        // Without a block instance the atom has no intent type to be counted under.
        U2B2_CDB_CHECK(instance != NULL);
        // Atoms in blocks of the same type share this entry. The reference is held across both
        // loops, which must therefore not add entries to the table.
        COUNTS& counts = m_intent_type_stats[VSYM(instance->get_type())];
        for (CDB_ATOM_ITERM* const term : node->input_terms())
            record_port_map(kind, counts, term);
        for (CDB_ATOM_OTERM* const term : node->output_terms())
            record_port_map(kind, counts, term);
    }

    // The totals are never cleared between runs on the same object. If one run covers 3 of 4 ports
    // of a type and the next covers 1 of 4, the second log shows 4/8 (50.00%).
    u2b2_cdb_msg_debug("Mapping statistics:");
    for (auto const& [intent_type, counts] : m_intent_type_stats)
        u2b2_cdb_msg_debug("\t%s\t%u/%u (%.2Lf%%)", intent_type.cname(), counts.first, counts.second,
                           100.0L * counts.first / counts.second);
}

bool U2B2_PORT_MAP_COVERAGE_CHECK_OP::requires_port_map(CDB_ATOM_ITERM* term) const {
    return term && term->is_connected();
}

bool U2B2_PORT_MAP_COVERAGE_CHECK_OP::requires_port_map(CDB_ATOM_OTERM* term) const {
    return term && cdb_is_connected(term);
}

bool U2B2_PORT_MAP_COVERAGE_CHECK_OP::has_port_map_or_unmap(U2B2_PORT_MAP_TYPE_ENUM kind,
                                                            U2B2_LOGICAL_PORT const& port) {
    // The lookup yields a shared empty list for an unknown port, so asking adds nothing to the
    // database.
    if (!m_port_map_db->get(port, kind).empty())
        return true;
    // Each kind has its own table of declarations; a port declared to need no top-level map still
    // counts as uncovered for timing.
    return kind == TOP_LEVEL ? m_port_map_db->has_unmap(port) : m_port_map_db->has_timing_unmap(port);
}

template <class TERM>
bool U2B2_PORT_MAP_COVERAGE_CHECK_OP::check_shareable(U2B2_PORT_MAP_TYPE_ENUM kind, TERM const* term) {
    U2B2_CDB_CHECK(term != NULL);
    CDB_ATOM_NODE const* const node = term->get_my_node();
    U2B2_CDB_CHECK(node != NULL);
    U2B2_LOGICAL_PORT port(term);
    if (has_port_map_or_unmap(kind, port))
        return true;

    // Kept because the loop below overwrites the port's symbol with each candidate, while the
    // report must name the term's own type.
    VSYM const own_type = port.m_port_id;
    constexpr bool is_input = std::is_same_v<TERM, CDB_ATOM_ITERM>;
    // Inputs and outputs have separate symbol namespaces, so the candidate name has to be looked
    // up in the one that matches the term's direction.
    VSYM const name_space = is_input ? ITERM_SYMBOL::my_namespace() : OTERM_SYMBOL::my_namespace();
    int const count = node->get_num_shareable_port_types();
    for (int i = 0; i < count; ++i) {
        char const* const name =
            is_input ? m_translator.get_debug_string_name(node->get_shareable_input_port_types()[i])
                     : m_translator.get_debug_string_name(node->get_shareable_output_port_types()[i]);
        // Only the symbol changes; atom and offset stay. Bit 3 of the term is thus covered by a
        // map for bit 3 of a shareable type, not by one for another bit.
        port.m_port_id = VSYM::use(name_space, name);
        if (has_port_map_or_unmap(kind, port))
            return true;
    }
    if (m_report_file)
        std::fprintf(m_report_file, "Atom:%u Port:%s Offset:%u\n", port.m_atom_id, own_type.cname(),
                     port.m_port_offset);
    return false;
}

bool U2B2_PORT_MAP_COVERAGE_CHECK_OP::check_shareable_maps(U2B2_PORT_MAP_TYPE_ENUM kind,
                                                           CDB_ATOM_ITERM const* term) {
    return check_shareable(kind, term);
}

bool U2B2_PORT_MAP_COVERAGE_CHECK_OP::check_shareable_maps(U2B2_PORT_MAP_TYPE_ENUM kind,
                                                           CDB_ATOM_OTERM const* term) {
    return check_shareable(kind, term);
}

template <class TERM>
bool U2B2_PORT_MAP_COVERAGE_CHECK_OP::record(U2B2_PORT_MAP_TYPE_ENUM kind, COUNTS& counts, TERM* term) {
    // A term that needs no map returns true but touches neither count, so it cannot raise the
    // coverage figure.
    if (!requires_port_map(term))
        return true;
    ++counts.second;
    bool const is_covered = check_shareable_maps(kind, term);
    // Adds 1 for a covered term and 0 otherwise, so the first count never grows faster than the
    // second.
    counts.first += is_covered;
    return is_covered;
}

bool U2B2_PORT_MAP_COVERAGE_CHECK_OP::record_port_map(U2B2_PORT_MAP_TYPE_ENUM kind, COUNTS& counts,
                                                      CDB_ATOM_ITERM* term) {
    return record(kind, counts, term);
}

bool U2B2_PORT_MAP_COVERAGE_CHECK_OP::record_port_map(U2B2_PORT_MAP_TYPE_ENUM kind, COUNTS& counts,
                                                      CDB_ATOM_OTERM* term) {
    return record(kind, counts, term);
}
