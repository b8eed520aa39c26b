// The name of one bit of one atom port, as the port maps, the atom-to-cluster directives and the walker's
// results key it, and the kind of port map that a creator fills.
//
// A logical port is a value: atom id, port name, bit and two flags. The port name is an interned symbol of
// namespace "ITERM", "OTERM" or "REGISTER"; tables key on its handle, files store its text.
#pragma once

#include "db/u2b2/framework/u2b2_cdb_module.h"
#include "host/core/pdb_object.h"
#include "host/design/vsym.h"

#include <cstdint>
#include <string>
#include <tuple>

class CDB_ATOM_ITERM;
class CDB_ATOM_OTERM;

/// Which of the two port maps of a database: the one timing analysis reads, or the one the block
/// configuration model's top level reads.
/// Its underlying type is fixed, so that -1, the answer for a name of no kind, is a value of it.
enum U2B2_PORT_MAP_TYPE_ENUM : int { TIMING = 0, TOP_LEVEL = 1 };

class U2B2_CDB_API U2B2_LOGICAL_PORT : public PDB_OBJECT<U2B2_LOGICAL_PORT, PDB_CDB_SEG_BASE> {
public:
    /// The namespaces a port name may lie in, interned when the library loads.
    static VSYM const ITERM;
    static VSYM const OTERM;
    static VSYM const REGISTER;
    /// The atom id and the offset of a port that names nothing.
    static constexpr std::uint32_t ILLEGAL = 0xFFFFFFFF;

    U2B2_LOGICAL_PORT() = default;
    /// Both flags clear. Fatal unless `port` lies in "REGISTER", "ITERM" or "OTERM".
    U2B2_LOGICAL_PORT(unsigned int atom_id, VSYM port, unsigned int offset);
    /// The bit of the input port type as which the term is used. Fatal for a null term.
    explicit U2B2_LOGICAL_PORT(CDB_ATOM_ITERM const* iterm);
    /// The bit of the term's output port type. Fatal for a null term.
    explicit U2B2_LOGICAL_PORT(CDB_ATOM_OTERM const* oterm);

    std::uint32_t m_atom_id = ILLEGAL;
    VSYM m_port_id = VSYM::NULL_VALUE();
    std::uint32_t m_port_offset = ILLEGAL;
    /// A timing map of the port also lists it under its atom as a register port.
    bool m_is_register = false;
    /// The same, as an unregister port.
    bool m_is_unregister = false;

private:
    friend PDB_ACCESS;
    static void pdb_fields(PDB_FIELDS<U2B2_LOGICAL_PORT>& fields);
};

/// The key policy of every table keyed by logical ports. The flags take part in equality and order but not
/// in the hash, so ports that differ only in their flags share a bucket and are different keys.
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
    /// Field by field in declaration order; the symbol by its handle.
    static bool less(U2B2_LOGICAL_PORT const& a, U2B2_LOGICAL_PORT const& b) {
        auto const fields = [](U2B2_LOGICAL_PORT const& port) {
            return std::tuple(port.m_atom_id, port.m_port_id.get_handle(), port.m_port_offset,
                              port.m_is_register, port.m_is_unregister);
        };
        return fields(a) < fields(b);
    }
};

/// Ports named under "REGISTER", the names under which creators record register mappings.
struct U2B2_CDB_API U2B2_LOGICAL_PORT_FACTORY {
    /// The port with its register flag set.
    static U2B2_LOGICAL_PORT create_register_port(unsigned int atom_id, char const* name,
                                                  unsigned int offset);
    static U2B2_LOGICAL_PORT create_register_port(unsigned int atom_id, std::string const& name,
                                                  unsigned int offset);
    /// The port with its unregister flag set.
    static U2B2_LOGICAL_PORT create_unregister_port(unsigned int atom_id, char const* name,
                                                    unsigned int offset);
    static U2B2_LOGICAL_PORT create_unregister_port(unsigned int atom_id, std::string const& name,
                                                    unsigned int offset);
};
