// The reader of the device's block drawings, which are DXF files: lines in pairs, a group code and a value,
// grouped into sections. Only the BLOCKS section matters here; every block definition in it is read with the
// entities drawn in it, and the blocks are kept by name.
//
// The files come from real CAD programs, so the reader takes what they write: CRLF line ends, group codes
// padded with blanks, sections, records and group codes that it does not know. Whatever the file holds, the
// read either ends, or throws DXF_FILE_ERROR (the file ends early, or a line is longer than 255 characters),
// or stops the run with a stated message; every loop consumes a line per turn, so none can spin.
//
// Every y coordinate is negated on reading: the drawings' y axis points down.
#pragma once

#include "ddb/dev/dev_module.h"
#include "host/core/mem_containers.h"

#include <fstream>
#include <map>
#include <memory>
#include <string>

/// Thrown by the reader when a line cannot be read.
class DEV_API DXF_FILE_ERROR {
public:
    enum CODE : int { END_OF_FILE_ERROR = 0, UNDEFINED_ERROR = 1 };

    /// The codes' names, by code.
    static char const* const s_DXF_FILE_ERROR_STRINGS[2];

    explicit DXF_FILE_ERROR(int code) : m_code(code) {}

    int code() const { return m_code; }
    char const* name() const { return s_DXF_FILE_ERROR_STRINGS[m_code == UNDEFINED_ERROR]; }

private:
    int m_code;
};

/// The group codes that the reader acts on; pairs of any other code are passed over.
enum DEV_GLY_GROUP_CODE : int {
    DEV_GLY_CODE_RECORD = 0, ///< starts or ends a record, a section or a block; the value says which
    DEV_GLY_CODE_TEXT = 1,
    DEV_GLY_CODE_NAME = 2, ///< of a section, a block or the block that an INSERT places
    DEV_GLY_CODE_LAYER = 8,
    DEV_GLY_CODE_X = 10,
    DEV_GLY_CODE_SECOND_X = 11, ///< a line's end point
    DEV_GLY_CODE_Y = 20,
    DEV_GLY_CODE_SECOND_Y = 21,
    DEV_GLY_CODE_THICKNESS = 39,
    DEV_GLY_CODE_SIZE = 40, ///< a text's height, a circle's radius
    DEV_GLY_CODE_COLOUR = 62,
    DEV_GLY_CODE_FLAGS = 70, ///< the highest that an entity uses; 1 closes a polyline
};

/// The pair that a reader has read last.
class DEV_API DEV_GLY_CODE_VALUE_PAIR {
public:
    /// The longest line that a file may hold, line end excluded.
    static constexpr std::size_t MAX_LINE_LENGTH = 255;

    /// One line, without its line feed and one carriage return before it. At the end of the file the stream
    /// is closed and DXF_FILE_ERROR(END_OF_FILE_ERROR) thrown; a longer line throws UNDEFINED_ERROR.
    void read_line(std::ifstream& input, std::string& line);

    /// A code line, read as a decimal number after leading blanks (no digits read as 0), then a value line.
    void read(std::ifstream& input);

    /// Reads pairs until one has the code and exactly the value. Returns 0.
    int read_until_found(int code, std::string const& value, std::ifstream& input);
    /// Reads pairs until one has the code. Returns true.
    bool read_until_found(int code, std::ifstream& input);

    bool is_equal(int code, std::string const& value) const { return m_code == code && m_value == value; }

    /// The number of lines that this reader has read.
    int line_number() const { return m_line_number; }

    int m_code = 0;
    std::string m_value;

    /// The pairs read by every reader of the process.
    static int s_pairs_read;

private:
    int m_line_number = 0;
};

/// A point of a drawing file, in drawing units.
struct DEV_GLY_POINT {
    float x = 0;
    float y = 0;
};

class DEV_GLY_ACAD_BLOCK;

/// One entity drawn in a block.
class DEV_API DEV_GLY_ACAD_ENTITY {
public:
    /// The kinds of entity that the drawings use; `get_entity_type_for_line` gives UNRECOGNISED for the rest.
    enum TYPE : int {
        LINE = 0,
        POLYLINE,
        LWPOLYLINE,
        POINT,
        TEXT,
        INSERT,
        ATTRIB,
        ATTDEF,
        CIRCLE,
        TYPE_COUNT,
        UNRECOGNISED = 10
    };

    /// The names of the kinds, by kind, as the files spell them.
    static char const* const DEV_GLY_ENTITY_TYPE_NAMES[TYPE_COUNT];

    explicit DEV_GLY_ACAD_ENTITY(DEV_GLY_ACAD_BLOCK* block) : m_block(block) {}

    /// Reads the entity that the current pair starts, and leaves the pair that ended it current. A starting
    /// pair of no kind above is the fatal internal error "Invalid entity type found.", unless it is the last
    /// line of the file, cut off: that throws DXF_FILE_ERROR(END_OF_FILE_ERROR).
    ///
    /// A polyline's VERTEX and SEQEND records continue it, so its vertices become its points. Any other
    /// record of no kind above is passed over with everything in it.
    DEV_GLY_CODE_VALUE_PAIR& read(std::ifstream& input, DEV_GLY_CODE_VALUE_PAIR& pair);

    /// The kind that the pair's value names exactly, or UNRECOGNISED.
    static int get_entity_type_for_line(DEV_GLY_CODE_VALUE_PAIR const& pair);

    bool is_valid() const { return m_block != nullptr && m_type != UNRECOGNISED; }

    /// Writes the entity's line to the drawing dump.
    void dump() const;

    int type() const { return m_type; }
    char const* type_name() const;
    MEM_VECTOR<DEV_GLY_POINT> const& points() const { return m_points; }
    float thickness() const { return m_thickness; }
    /// A text's height, a circle's radius.
    float size() const { return m_size; }
    int colour() const { return m_colour; }
    bool is_closed() const { return m_closed; }
    std::string const& text() const { return m_text; }
    std::string const& layer() const { return m_layer; }
    /// The block that an INSERT places, the tag of an ATTRIB or ATTDEF.
    std::string const& name() const { return m_name; }

private:
    DEV_GLY_ACAD_BLOCK* m_block;
    int m_type = UNRECOGNISED;
    MEM_VECTOR<DEV_GLY_POINT> m_points;
    float m_thickness = 0;
    float m_size = 0;
    int m_colour = 0;
    bool m_closed = false;
    std::string m_text;
    std::string m_layer;
    std::string m_name;
};

/// One block definition of a drawing file.
class DEV_API DEV_GLY_ACAD_BLOCK : public MEM_TRACKED<DEV_GLY_ACAD_BLOCK> {
public:
    /// Reads the block from its (0, "BLOCK") pair, searched for when it is not current, to its (0, "ENDBLK")
    /// pair, which is left current.
    DEV_GLY_CODE_VALUE_PAIR& read(std::ifstream& input, DEV_GLY_CODE_VALUE_PAIR& pair);

    /// Adds every entity under its layer name; entities of one layer keep their order.
    void init_maps(std::multimap<std::string, DEV_GLY_ACAD_ENTITY const*>& entities_by_layer,
                   std::map<std::string, DEV_GLY_ACAD_BLOCK*>& blocks) const;

    void dump() const;

    std::string const& name() const { return m_name; }
    std::string const& layer() const { return m_layer; }
    /// (-1, -1) when the file gives none; y negated like every other.
    float origin_x() const { return m_origin_x; }
    float origin_y() const { return m_origin_y; }
    MEM_VECTOR<DEV_GLY_ACAD_ENTITY> const& entities() const { return m_entities; }

    /// Whether the block's header gave a name.
    bool has_name() const { return m_named; }

private:
    MEM_VECTOR<DEV_GLY_ACAD_ENTITY> m_entities;
    std::string m_name;
    std::string m_layer;
    float m_origin_x = -1;
    float m_origin_y = -1;
    bool m_named = false;
};

/// One drawing file and the blocks read from it, which it owns.
class DEV_API DEV_GLY_ACAD_FILE : public MEM_TRACKED<DEV_GLY_ACAD_FILE> {
public:
    using BLOCK_MAP = MEM_MAP<std::string, std::unique_ptr<DEV_GLY_ACAD_BLOCK>>;

    DEV_GLY_ACAD_FILE() = default;
    ~DEV_GLY_ACAD_FILE();

    DEV_GLY_ACAD_FILE(DEV_GLY_ACAD_FILE const&) = delete;
    DEV_GLY_ACAD_FILE& operator=(DEV_GLY_ACAD_FILE const&) = delete;

    /// Opens the stream for reading; true when it is good.
    bool open_dxf_file(std::string const& path);
    void close_dxf_file();

    /// Opens, reads the blocks, closes. False when the file does not open. DXF_FILE_ERROR passes on.
    bool work(std::string const& path);

    /// Reads the BLOCKS section of the open stream into the map; true at its end. A block whose name begins
    /// with '*' (model and paper space), a nameless block and a second block of a name are dropped with a
    /// line in the dump. An empty BLOCKS section reads on for a block, which ends the file.
    bool read_blocks();

    /// Finds the ENTITIES section and reads through it, keeping nothing. True.
    bool read_entities();

    void delete_all_blocks() { m_blocks.clear(); }
    void dump_map_data() const;

    /// By name, in byte order.
    BLOCK_MAP const& blocks() const { return m_blocks; }

private:
    /// Reads pairs until (0, "SECTION") followed by (2, name).
    void find_section(std::string const& name);

    BLOCK_MAP m_blocks;
    std::ifstream m_input;
    DEV_GLY_CODE_VALUE_PAIR m_pair;
    std::string m_path;
};
