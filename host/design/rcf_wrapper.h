// Routing-constraints files: the routes of a design's nets as chains of routing elements, read into and
// written from a chip's atom and routing netlists.
//
// One line per connection, from an atom's output term through routing elements to an atom's input term:
//
//     route <source atom> <output port type> <index> : <gid> <gid> ... : <sink atom> <input port type>
//     <index>
//
// Port types are written as the translator names them, global ids in hexadecimal. "#" lines and blank
// lines are skipped. A file that cannot be opened or holds a malformed line, an unknown atom or port, is
// refused as a whole; the netlists are left as they were.
#pragma once

#include "host/design/cdb_chip_db_entry.h"

#include <string>
#include <vector>

class HM_API RCF_WRAPPER : public MEM_TRACKED<RCF_WRAPPER> {
public:
    /// Reads the file; false, with the reason in `get_error`, when it cannot.
    bool read_file(std::string const& name, int flags = 0, int options = 0);
    /// Adds the route of one line, which may be a comment or blank; false, with `where` and the reason in
    /// `get_error`, when it is malformed. The routes added so far are then dropped.
    bool read_line(std::string const& line, std::string const& where);
    /// Builds the routing nodes of the routes read and links them to the atoms' terms.
    bool apply_to_netlists(CDB_ATOM_NETLIST* atoms, CDB_RE_NETLIST* routing, int options = 0);

    void set_chip_entry(CDB_CHIP_DB_ENTRY* entry, int /*options*/) { m_chip_entry = entry; }
    void set_atom_netlist(CDB_ATOM_NETLIST* atoms, int /*what*/) { m_atoms = atoms; }
    /// Writes the routes of the atom netlist's routed connections; false when the file cannot be written.
    bool write_file(std::string const& name, int flags, int options, CDB_ATOM_NETLIST* atoms, int what);
    /// The lines that `write_file` writes, in atom and term order.
    static std::string routes_text(CDB_ATOM_NETLIST const& atoms);

    std::string const& get_error() const { return m_error; }

private:
    struct ROUTE {
        unsigned m_source;
        DB_OUTPUT_PORT_TYPE m_output;
        unsigned m_output_index;
        std::vector<unsigned> m_gids;
        unsigned m_sink;
        DB_INPUT_PORT_TYPE m_input;
        unsigned m_input_index;
    };

    bool refuse(std::string reason);

    std::vector<ROUTE> m_routes;
    std::string m_error;
    CDB_CHIP_DB_ENTRY* m_chip_entry = nullptr;
    CDB_ATOM_NETLIST* m_atoms = nullptr;
};

/// A new routing-constraints object for the caller, which deletes it.
HM_API RCF_WRAPPER* rcf_drl_rcf_wrapper_factory();
