// Binding the control inputs of a memory or interface slice to the control lines of its block's in-block
// routing, by a fixed table: each row names an atom control port, the line that the port takes when an
// ordinary net feeds it (an LSIM line) and the line that it takes when a global network does (a clock
// line). Where a port has no line of a kind the row names "INVALID", which is passed on like any other
// name; the block's graph decides what such a name is.
#pragma once

#include "db/u2b2/framework/u2b2_cdb_module.h"
#include "h/cdb_ibr_netlist_sys.h"
#include "h/u2b2_netlist_sys.h"
#include "host/core/mem_containers.h"
#include "host/names/db_port_type_enums.h"

#include <span>

class CDB_IBR_BLOCK;

/// One row of a control table.
struct CONTROL_LINE_ASSIGNMENT {
    DB_INPUT_PORT_TYPE m_port;
    char const* m_line;
    char const* m_global_line;
};

/// A control table with its names interned once; made once for each table and kept.
class U2B2_CDB_API U2B2_CONTROL_LINES {
public:
    explicit U2B2_CONTROL_LINES(std::span<CONTROL_LINE_ASSIGNMENT const> rows);

    /// For each row in table order: the atom's connected input of the row's port, bit 0, is bound to the
    /// row's line, or to its global line when a global network feeds the input. An absent or unconnected
    /// input is passed over.
    void bind(CDB_IBR_BLOCK* block, U2B2_NETLIST::NODE_PTR const& node) const;

private:
    struct LINE {
        VSYM m_port;
        CDB_IBR_SYMBOL m_line;
        CDB_IBR_SYMBOL m_global_line;
    };
    MEM_VECTOR<LINE> m_lines;
};
