// The port-map primitives of the I/O tile and its inversion step.
#include "db/u2b2/io/u2b2_kd_io48tile_config_creator_module.h"

#include "db/u2b2/config/u2b2_config.h"
#include "db/u2b2/framework/u2b2_cdb_shared.h"
#include "db/u2b2/framework/u2b2_port_map_db.h"
#include "db/u2b2/io/u2b2_io_tile_lookups.h"
#include "db/u2b2/io/u2b2_io_tile_walk.h"
#include "host/design/dbcm_chip.h"

#include <cstdarg>
#include <cstdio>
#include <string>

namespace {

// Formats in two passes: the first vsnprintf gets no buffer and only returns the length, the
// second writes the text. The first pass uses up the argument list it reads, so it works on a copy
// and leaves the caller's list for the second. With "noe_pb%d[0]" and 7 the length is 10, the
// buffer 11 characters, and the result "noe_pb7[0]".
std::string format_name(char const* format, va_list arguments) {
    va_list copy;
    va_copy(copy, arguments);
    int const length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    // vsnprintf reports a formatting error as a negative length. This must stop before the cast
    // below, where -1 plus 1 would give an empty buffer.
    U2B2_CDB_CHECK_MSG(length >= 0, std::string("Cannot format the port name ") + format);
    std::string name(static_cast<std::size_t>(length) + 1, '\0');
    std::vsnprintf(name.data(), name.size(), format, arguments);
    // The extra character held vsnprintf's terminator; left in, it would count as part of the
    // name.
    name.pop_back();
    return name;
}

// The key under which a port is mapped, unmapped and looked up again: atom id, term type and bit
// index. rpi_map finds an entry only if it builds the same triple as the map step.
U2B2_LOGICAL_PORT logical_port(U2B2_NETLIST::NODE_PTR const& node, VSYM type, unsigned short index) {
    return U2B2_LOGICAL_PORT(node->get_id(), type, index);
}

// Takes the node's term as it comes, which may be null when the atom lacks the port; the callers
// check it before reading its type or index.
U2B2_KD_IO48TILE_CONFIG_CREATOR_MODULE::ITERM_PTR bit_zero(U2B2_KD_IO48TILE_PORT_INFO const& info,
                                                           ITERM_SYMBOL type) {
    return info.m_node->get_iterm_by_type(type, 0);
}

U2B2_KD_IO48TILE_CONFIG_CREATOR_MODULE::OTERM_PTR bit_zero(U2B2_KD_IO48TILE_PORT_INFO const& info,
                                                           OTERM_SYMBOL type) {
    return info.m_node->get_oterm_by_type(type, 0);
}

} // namespace

// ---- Primitives ----

void U2B2_KD_IO48TILE_CONFIG_CREATOR_MODULE::record_map(U2B2_KD_IO48TILE_PORT_INFO const& info,
                                                        BCM_HPATH const* path, U2B2_LOGICAL_PORT const& port,
                                                        BCM_SYMBOL name) {
    // The name is resolved under the given path, so the two must belong together: map_register
    // sets the tile's path for a TOP_LEVEL pass and the register's own path for a TIMING pass. The
    // same flag then picks the map that receives the entry.
    VGL::UID32 const id = info.m_device->get_port_id(path, name);
    info.m_port_map_db->map(port, id, info.m_top_level ? TOP_LEVEL : TIMING);
}

// The other plain input overloads end here. The type and bit index come from the term but the atom
// id from the info's node, so the term must be one of that node's.
void U2B2_KD_IO48TILE_CONFIG_CREATOR_MODULE::map_iterm(U2B2_KD_IO48TILE_PORT_INFO const& info,
                                                       ITERM_PTR const& iterm, BCM_SYMBOL port) {
    U2B2_CDB_CHECK_MSG(iterm, "!iterm.is_null()");
    record_map(info, info.m_hpath, logical_port(info.m_node, iterm->get_type(), iterm->get_index()), port);
}

// The output counterpart, and the last stop of the plain output overloads, under the same
// condition on term and node.
void U2B2_KD_IO48TILE_CONFIG_CREATOR_MODULE::map_oterm(U2B2_KD_IO48TILE_PORT_INFO const& info,
                                                       OTERM_PTR const& oterm, BCM_SYMBOL port) {
    U2B2_CDB_CHECK_MSG(oterm, "!oterm.is_null()");
    record_map(info, info.m_hpath, logical_port(info.m_node, oterm->get_type(), oterm->get_index()), port);
}

// Maps bit 0 of the port; a port that the atom lacks is caught by the null check of the overload
// called here.
void U2B2_KD_IO48TILE_CONFIG_CREATOR_MODULE::map_iterm(U2B2_KD_IO48TILE_PORT_INFO const& info,
                                                       ITERM_SYMBOL type, BCM_SYMBOL port) {
    map_iterm(info, bit_zero(info, type), port);
}

void U2B2_KD_IO48TILE_CONFIG_CREATOR_MODULE::map_oterm(U2B2_KD_IO48TILE_PORT_INFO const& info,
                                                       OTERM_SYMBOL type, BCM_SYMBOL port) {
    map_oterm(info, bit_zero(info, type), port);
}

// A string literal as the port selects this overload, not the symbol one, so a percent sign in it
// is read as a conversion and needs its argument. The finished name is wrapped in a symbol, which
// sends the call on to the symbol overload.
void U2B2_KD_IO48TILE_CONFIG_CREATOR_MODULE::map_iterm(U2B2_KD_IO48TILE_PORT_INFO const& info,
                                                       ITERM_PTR const& iterm, char const* format, ...) {
    U2B2_CDB_CHECK_MSG(iterm, "!iterm.is_null()");
    va_list arguments;
    va_start(arguments, format);
    std::string const name = format_name(format, arguments);
    va_end(arguments);
    map_iterm(info, iterm, BCM_SYMBOL(name));
}

void U2B2_KD_IO48TILE_CONFIG_CREATOR_MODULE::map_oterm(U2B2_KD_IO48TILE_PORT_INFO const& info,
                                                       OTERM_PTR const& oterm, char const* format, ...) {
    U2B2_CDB_CHECK_MSG(oterm, "!oterm.is_null()");
    va_list arguments;
    va_start(arguments, format);
    std::string const name = format_name(format, arguments);
    va_end(arguments);
    map_oterm(info, oterm, BCM_SYMBOL(name));
}

// Looks up bit 0 itself, so that a missing port stops the run before the name is formatted.
void U2B2_KD_IO48TILE_CONFIG_CREATOR_MODULE::map_iterm(U2B2_KD_IO48TILE_PORT_INFO const& info,
                                                       ITERM_SYMBOL type, char const* format, ...) {
    ITERM_PTR const iterm = bit_zero(info, type);
    U2B2_CDB_CHECK_MSG(iterm, "!iterm.is_null()");
    va_list arguments;
    va_start(arguments, format);
    std::string const name = format_name(format, arguments);
    va_end(arguments);
    map_iterm(info, iterm, BCM_SYMBOL(name));
}

void U2B2_KD_IO48TILE_CONFIG_CREATOR_MODULE::map_oterm(U2B2_KD_IO48TILE_PORT_INFO const& info,
                                                       OTERM_SYMBOL type, char const* format, ...) {
    OTERM_PTR const oterm = bit_zero(info, type);
    U2B2_CDB_CHECK_MSG(oterm, "!oterm.is_null()");
    va_list arguments;
    va_start(arguments, format);
    std::string const name = format_name(format, arguments);
    va_end(arguments);
    map_oterm(info, oterm, BCM_SYMBOL(name));
}

// Records the port under the path of the given configuration instead of the info's path. The
// register rules use this in the TIMING map for ports of a register's child: the datain of the
// high half-rate input stage goes to "din" of the child hrate_in0, not to a port of the register.
void U2B2_KD_IO48TILE_CONFIG_CREATOR_MODULE::map_iterm_gpio_internal(U2B2_KD_IO48TILE_PORT_INFO const& info,
                                                                     U2B2_CONFIG* config, ITERM_SYMBOL type,
                                                                     BCM_SYMBOL port) {
    ITERM_PTR const iterm = bit_zero(info, type);
    U2B2_CDB_CHECK_MSG(iterm, "!iterm.is_null()");
    record_map(info, config->m_instance_path,
               logical_port(info.m_node, iterm->get_type(), iterm->get_index()), port);
}

// The output counterpart; for example, regouthi of the full-rate input stage goes to "dout[0]" of
// the ddio_in child.
void U2B2_KD_IO48TILE_CONFIG_CREATOR_MODULE::map_oterm_gpio_internal(U2B2_KD_IO48TILE_PORT_INFO const& info,
                                                                     U2B2_CONFIG* config, OTERM_SYMBOL type,
                                                                     BCM_SYMBOL port) {
    OTERM_PTR const oterm = bit_zero(info, type);
    U2B2_CDB_CHECK_MSG(oterm, "!oterm.is_null()");
    record_map(info, config->m_instance_path,
               logical_port(info.m_node, oterm->get_type(), oterm->get_index()), port);
}

// Marks the port in one map and leaves the other alone. The map is chosen by the argument, not by
// the info's own flag, so a caller must pass the value of the pass it is in, as run_rules does.
void U2B2_KD_IO48TILE_CONFIG_CREATOR_MODULE::unmap_iterm(U2B2_KD_IO48TILE_PORT_INFO const& info,
                                                         ITERM_PTR const& iterm, bool top_level) {
    U2B2_CDB_CHECK_MSG(iterm, "!iterm.is_null()");
    U2B2_LOGICAL_PORT const port = logical_port(info.m_node, iterm->get_type(), iterm->get_index());
    if (top_level)
        info.m_port_map_db->unmap(port);
    else
        info.m_port_map_db->timing_unmap(port);
}

void U2B2_KD_IO48TILE_CONFIG_CREATOR_MODULE::unmap_oterm(U2B2_KD_IO48TILE_PORT_INFO const& info,
                                                         OTERM_PTR const& oterm, bool top_level) {
    U2B2_CDB_CHECK_MSG(oterm, "!oterm.is_null()");
    U2B2_LOGICAL_PORT const port = logical_port(info.m_node, oterm->get_type(), oterm->get_index());
    if (top_level)
        info.m_port_map_db->unmap(port);
    else
        info.m_port_map_db->timing_unmap(port);
}

// ---- Inversion and diagnostics ----

void U2B2_KD_IO48TILE_CONFIG_CREATOR_MODULE::rpi_map(U2B2_PORT_MAP_DB const* db, U2B2_CONFIG const* config,
                                                     DBCM_CHIP* chip) {
    // Leaves before the netlist is fetched, as there is no atom whose inputs could be visited.
    if (!has_atom(config))
        return;
    U2B2_NETLIST::NETLIST* const netlist = atom_netlist_of(config);
    for (unsigned int const atom_id : config->m_atom_ids) {
        NODE_PTR const node = netlist->get_node(atom_id);
        U2B2_CDB_CHECK_MSG(node, "node != NULL");
        auto const end = node->iterm_end();
        // The node returns its iterators behind a handle, so the loop compares and advances what
        // the handle points to, and a second dereference gives the term.
        for (auto it = node->iterm_begin(); *it != *end; ++*it) {
            ITERM_PTR const iterm = **it;
            // A term slot may be null, and an unconnected input has no signal to set an inversion
            // for.
            if (!iterm || !iterm->is_connected())
                continue;
            // Reads what a TOP_LEVEL port-map pass recorded, so that pass has to run before this
            // step.
            auto const& ports = db->get(logical_port(node, iterm->get_type(), iterm->get_index()), TOP_LEVEL);
            // The inversion is set only where the input has exactly one physical port. With none,
            // front() would have nothing to return; with two or more, no single port stands for
            // the input.
            if (ports.size() == 1)
                set_rpi_for_iterm(node, iterm, ports.front(), chip);
        }
    }
}

// Reads the node without a null check, so the caller must pass a valid one.
void U2B2_KD_IO48TILE_CONFIG_CREATOR_MODULE::debug_print_ports(NODE_PTR node) const {
    u2b2_cdb_msg_debug(" Printing ports for atom id: %d, atom_type: %s\n", static_cast<int>(node->get_id()),
                       node->get_type().cname());
    u2b2_cdb_msg_debug(" IPORT:\n");
    auto const iterm_end = node->iterm_end();
    for (auto it = node->iterm_begin(); *it != *iterm_end; ++*it) {
        ITERM_PTR const iterm = **it;
        // The null test comes first, so an empty slot prints as an empty type that is not
        // connected.
        bool const connected = iterm && iterm->is_connected();
        u2b2_cdb_msg_debug("\titerm type: %s, is_connected: %s\n", iterm ? iterm->get_type().cname() : "",
                           connected ? "true" : "false");
    }
    u2b2_cdb_msg_debug(" OPORT:\n");
    auto const oterm_end = node->oterm_end();
    for (auto it = node->oterm_begin(); *it != *oterm_end; ++*it) {
        OTERM_PTR const oterm = **it;
        // An output counts as connected once it has fanout.
        bool const connected = oterm && oterm->has_fanout();
        u2b2_cdb_msg_debug("\toterm type: %s, is_connected: %s\n", oterm ? oterm->get_type().cname() : "",
                           connected ? "true" : "false");
    }
}
