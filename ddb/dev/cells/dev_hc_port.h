// The input and output ports of a hard cell: where each sits on the cell (drawing units, and the same in HLE
// pitches), which HLE port it is, which netlist port of the atom type it stands for, and which bit of a bus.
//
// A cell keeps its port bodies by value. The registry hands callers handles over copies, which the callers
// delete; the cell's own records are never touched from outside.
//
// In a library text file each port is a block:
//
//     input data[7]                          the netlist port's name, or a bus bit of it
//         INT_HLE_X = 2                      written for the reader's eye; the positions decide
//         FLOAT_X_POSITION = 3.900
//         INT_HLE_PORT_ENUM = DATA_A
//     end_input
#pragma once

#include "ddb/dev/dev_module.h"
#include "host/core/pdb_object.h"
#include "host/names/cdb_wysiwyg_type.h"
#include "host/names/dev_family_enum.h"
#include "host/names/dev_hle_port_enum.h"

#include <memory>
#include <string>

class DEV_ARCHIVE;
class DEV_HC_INFO;
class DEV_LINE_SOURCE;

/// The input port type that stands for none.
inline constexpr int DEV_HC_NO_INPUT_PORT_TYPE = 9224;
/// The output port type that stands for none.
inline constexpr int DEV_HC_NO_OUTPUT_PORT_TYPE = 9983;

/// The HLE offset of a position along x (`along_x`) or y for the family: the position divided by the
/// family's HLE pitch, toward zero. A family without pitches is a fatal internal error.
DEV_API int dev_hc_port_offset(float position, bool along_x, DEV_FAMILY_ENUM family);

class DEV_API DEV_HC_IPORT_BODY : public PDB_OBJECT<DEV_HC_IPORT_BODY> {
public:
    DEV_HC_IPORT_BODY() = default;

    void init() { *this = DEV_HC_IPORT_BODY(); }

    int x_offset(DEV_FAMILY_ENUM family) const { return dev_hc_port_offset(m_x_pos, true, family); }
    int y_offset(DEV_FAMILY_ENUM family) const { return dev_hc_port_offset(m_y_pos, false, family); }

    /// Reads the rest of the block whose start line `input` has just given, up to its end line (or the end
    /// of the file), starting from the defaults. Every error is a data-file error.
    void parse_data(DEV_LINE_SOURCE& input, std::string const& port_name, CDB_WYSIWYG_TYPE wys_type,
                    DEV_FAMILY_ENUM family);
    /// Writes the whole block.
    void write_data(DEV_ARCHIVE* fp, CDB_WYSIWYG_TYPE wys_type, DEV_FAMILY_ENUM family) const;

    float m_x_pos = 0;
    float m_y_pos = 0;
    int m_hle_port_type = DEV_HLE_PORT_NONE;
    int m_input_type = DEV_HC_NO_INPUT_PORT_TYPE;
    int m_bus_index = -1;
    bool m_inverted = false;

private:
    friend PDB_ACCESS;
    static void pdb_fields(PDB_FIELDS<DEV_HC_IPORT_BODY>& fields);
};

class DEV_API DEV_HC_OPORT_BODY : public PDB_OBJECT<DEV_HC_OPORT_BODY> {
public:
    DEV_HC_OPORT_BODY() = default;

    void init() { *this = DEV_HC_OPORT_BODY(); }

    int x_offset(DEV_FAMILY_ENUM family) const { return dev_hc_port_offset(m_x_pos, true, family); }
    int y_offset(DEV_FAMILY_ENUM family) const { return dev_hc_port_offset(m_y_pos, false, family); }

    void parse_data(DEV_LINE_SOURCE& input, std::string const& port_name, CDB_WYSIWYG_TYPE wys_type,
                    DEV_FAMILY_ENUM family);
    void write_data(DEV_ARCHIVE* fp, CDB_WYSIWYG_TYPE wys_type, DEV_FAMILY_ENUM family) const;

    float m_x_pos = 0;
    float m_y_pos = 0;
    int m_hle_port_type = DEV_HLE_PORT_NONE;
    int m_output_type = DEV_HC_NO_OUTPUT_PORT_TYPE;
    int m_bus_index = -1;

private:
    friend PDB_ACCESS;
    static void pdb_fields(PDB_FIELDS<DEV_HC_OPORT_BODY>& fields);
};

/// A caller's copy of an input port; it owns its body.
class DEV_API DEV_HC_IPORT : public MEM_TRACKED<DEV_HC_IPORT> {
public:
    DEV_HC_IPORT() = default;
    /// Takes the body over; null is a fatal internal error.
    explicit DEV_HC_IPORT(DEV_HC_IPORT_BODY const* body);

    float x_position() const { return m_body->m_x_pos; }
    float y_position() const { return m_body->m_y_pos; }
    int hle_port_type() const { return m_body->m_hle_port_type; }
    int db_port_type() const { return m_body->m_input_type; }
    int bus_index() const { return m_body->m_bus_index; }
    bool is_inverted() const { return m_body->m_inverted; }
    /// The HLE offsets for the family of the registry.
    int x_offset(DEV_HC_INFO const* info) const;
    int y_offset(DEV_HC_INFO const* info) const;

private:
    std::unique_ptr<DEV_HC_IPORT_BODY const> m_body;
};

/// A caller's copy of an output port; it owns its body.
class DEV_API DEV_HC_OPORT : public MEM_TRACKED<DEV_HC_OPORT> {
public:
    DEV_HC_OPORT() = default;
    explicit DEV_HC_OPORT(DEV_HC_OPORT_BODY const* body);

    float x_position() const { return m_body->m_x_pos; }
    float y_position() const { return m_body->m_y_pos; }
    int hle_port_type() const { return m_body->m_hle_port_type; }
    int db_port_type() const { return m_body->m_output_type; }
    int bus_index() const { return m_body->m_bus_index; }
    int x_offset(DEV_HC_INFO const* info) const;
    int y_offset(DEV_HC_INFO const* info) const;

private:
    std::unique_ptr<DEV_HC_OPORT_BODY const> m_body;
};
