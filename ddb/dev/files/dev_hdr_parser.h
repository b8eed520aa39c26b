// The text form of a device's basic info, the "hdr" file: the basic info's own typed values, then its
// locations, ports and elements as blocks.
//
//     INT_KEY = 12                          the basic info's values at the top level
//     location LAB_X                        a block per location, port and element, closed by "end"
//         INT_LOCATION_TYPE = LAB_X
//     end
//     port DATAIN                           a port has exactly one of an input and an output port type
//         INT_INPUT_PORT_TYPE = DATAIN
//     end
//     element LAB
//         LOCATIONS = LAB_X, LAB_Y          names of locations and ports defined before
//         PORTS = DATAIN
//         2D_INT_TABLE = {
//             { 1 2 }
//             { 3 }}
//     end
//     include "more.hdr"                    read at once, the path as written
//
// The reader fills a body that it does not own; it stops at the first error in a data file, with the file
// and line. The writer writes what the reader reads back to the same values.
#pragma once

#include "ddb/dev/dev_module.h"
#include "host/core/fio_path.h"

#include <string>

class DEV_ARCHIVE;
class DEV_BASIC_INFO_BODY;
class DEV_ELEMENT_DESC;
class DEV_LINE_SOURCE;
class DEV_LOCATION_DESC;
class DEV_PORT_DESC;

class DEV_API DEV_HDR_PARSER {
public:
    DEV_HDR_PARSER() = default;
    /// The parser fills and writes that body; it does not own it.
    explicit DEV_HDR_PARSER(DEV_BASIC_INFO_BODY* basic_info) : m_basic_info(basic_info) {}
    void set_basic_info(DEV_BASIC_INFO_BODY* basic_info) { m_basic_info = basic_info; }

    /// Reads the file, plain or compressed, into the body. Every error is fatal: a missing file, a
    /// missing body, and each error in the data, which names the file and the line. A file that includes
    /// one still being read is such an error; one file may be included any number of times in turn.
    /// With the setting "dev_dump_hdr_read" on, the whole body is then written beside the file, its base
    /// name followed by "verify"; a failed check dump is only logged.
    void read(FIO_PATH const& path);

    /// Writes the body as "hdr" text, plain at level 0, else compressed at that level. False, with the
    /// path logged, when the file could not be written whole; it then keeps what it held before. A port
    /// without exactly one port type is fatal.
    bool write(FIO_PATH const& path, int compression_level);

    /// The key lines of one port, with the port-type check, as `write` puts them in its block.
    void write_port_data(DEV_PORT_DESC const* port, DEV_ARCHIVE* archive);

    /// The descriptor of that name, made and added to the body when it has none yet. A name that is no
    /// kind of location or element makes a GENERIC one, with a warning in the debug log. The body keeps
    /// what it is given.
    DEV_LOCATION_DESC* get_or_create_location(std::string const& name);
    DEV_PORT_DESC* get_or_create_port(std::string const& name);
    DEV_ELEMENT_DESC* get_or_create_element(std::string const& name);

private:
    void read(FIO_PATH const& path, DEV_LINE_SOURCE const* includer);
    void read_lines(FIO_PATH const& path, DEV_LINE_SOURCE const* includer);
    void write_check_dump(FIO_PATH const& path);

    DEV_BASIC_INFO_BODY* m_basic_info = nullptr;
};
