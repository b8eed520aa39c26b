// A logical port: one bit of one port of one atom of the fitted netlist, the key of every port map and of
// the atom-port directives.
#pragma once

#include "h/vsym_sys.h"
#include "h/vtl_ops_sys.h"
#include "host/design/cdb_atom_netlist.h"
#include "host/names/db_port_type_enums.h"

#include <cstdint>
#include <string>
#include <tuple>

class U2B2_LOGICAL_PORT {
public:
    /// The namespaces of port names.
    static inline VSYM const ITERM = VSYM::use_namespace("ITERM");
    static inline VSYM const OTERM = VSYM::use_namespace("OTERM");
    static inline VSYM const REGISTER = VSYM::use_namespace("REGISTER");
    static constexpr unsigned int ILLEGAL = 0xFFFFFFFF;

    U2B2_LOGICAL_PORT() = default;
    /// A port named in "REGISTER", "ITERM" or "OTERM"; any other namespace is fatal.
    U2B2_LOGICAL_PORT(unsigned int atom_id, VSYM port, unsigned int offset)
        : m_atom_id(atom_id), m_port_id(port), m_port_offset(offset) {
        VSYM const name_space = port.get_namespace();
        if (name_space != REGISTER && name_space != ITERM && name_space != OTERM)
            MSG_INTERNAL_ERROR::report("Port name " + port.get_full_name() +
                                           " is not a REGISTER, ITERM or OTERM",
                                       "U2B2_CDB", __FILE__, __LINE__);
    }
    /// The bit of the input port type as which the term is used. A null term is fatal.
    explicit U2B2_LOGICAL_PORT(CDB_ATOM_ITERM const* iterm) {
        MSG_CHECK_AS("U2B2_CDB", iterm != nullptr, "iterm != NULL");
        m_atom_id = iterm->get_my_node()->get_id();
        m_port_id = VSYM::use(ITERM_SYMBOL::my_namespace(),
                              DBS_TRANSLATOR::get_debug_string_name(iterm->get_any_usage_as()));
        m_port_offset = iterm->get_index();
    }
    explicit U2B2_LOGICAL_PORT(CDB_ATOM_OTERM const* oterm) {
        MSG_CHECK_AS("U2B2_CDB", oterm != nullptr, "oterm != NULL");
        m_atom_id = oterm->get_my_node()->get_id();
        m_port_id = VSYM::use(OTERM_SYMBOL::my_namespace(),
                              DBS_TRANSLATOR::get_debug_string_name(oterm->get_any_usage_as()));
        m_port_offset = oterm->get_index();
    }

    unsigned int m_atom_id = ILLEGAL;
    VSYM m_port_id;
    unsigned int m_port_offset = ILLEGAL;
    bool m_is_register = false;
    bool m_is_unregister = false;
};

/// The key policy of every table keyed by logical ports. Symbols count by their handle; the flags take part
/// in equality but not in the hash.
struct U2B2_LOGICAL_PORT_OPS {
    static unsigned hash(U2B2_LOGICAL_PORT const& port) {
        std::uint32_t const h0 = port.m_atom_id + 0x100F0F1u;
        std::uint32_t const h1 = h0 + port.m_port_id.get_handle() + (h0 << 8);
        return h1 + port.m_port_offset + (h1 << 8);
    }
    static bool equal(U2B2_LOGICAL_PORT const& a, U2B2_LOGICAL_PORT const& b) {
        return a.m_atom_id == b.m_atom_id && a.m_port_id == b.m_port_id &&
               a.m_port_offset == b.m_port_offset && a.m_is_register == b.m_is_register &&
               a.m_is_unregister == b.m_is_unregister;
    }
    static bool less(U2B2_LOGICAL_PORT const& a, U2B2_LOGICAL_PORT const& b) {
        auto const key = [](U2B2_LOGICAL_PORT const& p) {
            return std::tuple(p.m_atom_id, p.m_port_id.get_handle(), p.m_port_offset, p.m_is_register,
                              p.m_is_unregister);
        };
        return key(a) < key(b);
    }
};
