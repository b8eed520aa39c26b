#include "ddb/dev/drawings/dev_gly_acad_file.h"

#include "ddb/dev/drawings/dev_gly_debug_file.h"
#include "host/core/gen_string.h"

#include <charconv>
#include <cstring>

char const* const DXF_FILE_ERROR::s_DXF_FILE_ERROR_STRINGS[2] = {"END_OF_FILE_ERROR", "UNDEFINED_ERROR"};

char const* const DEV_GLY_ACAD_ENTITY::DEV_GLY_ENTITY_TYPE_NAMES[TYPE_COUNT] = {
    "LINE", "POLYLINE", "LWPOLYLINE", "POINT", "TEXT", "INSERT", "ATTRIB", "ATTDEF", "CIRCLE"};

int DEV_GLY_CODE_VALUE_PAIR::s_pairs_read = 0;

namespace {

/// Every message of the drawing code is written at this level.
constexpr unsigned long long DUMP_LEVEL = 1;

char const* const BLOCK = "BLOCK";
char const* const END_BLOCK = "ENDBLK";
char const* const END_SECTION = "ENDSEC";
char const* const SECTION = "SECTION";

/// Records that belong to the entity before them: a polyline's vertices and the end of its sequence.
bool continues_entity(std::string const& record) {
    return record == "VERTEX" || record == "SEQEND";
}

std::size_t skip_blanks(std::string const& text) {
    std::size_t at = 0;
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t'))
        ++at;
    return at;
}

/// The decimal number at the start of the text, after blanks; 0 when there is none.
float read_number(std::string const& text) {
    std::size_t at = skip_blanks(text);
    if (at < text.size() && text[at] == '+')
        ++at;
    double value = 0;
    std::from_chars(text.data() + at, text.data() + text.size(), value);
    return static_cast<float>(value);
}

/// The decimal integer at the start of the text, after blanks; 0 when there is none.
int read_integer(std::string const& text) {
    return gen_atoi(text.c_str());
}

} // namespace

void DEV_GLY_CODE_VALUE_PAIR::read_line(std::ifstream& input, std::string& line) {
    if (!input.is_open() || input.peek() == std::char_traits<char>::eof()) {
        input.close();
        throw DXF_FILE_ERROR(DXF_FILE_ERROR::END_OF_FILE_ERROR);
    }
    // Room for the longest line and a carriage return before its line feed; one character more fails.
    char buffer[MAX_LINE_LENGTH + 2];
    input.getline(buffer, sizeof buffer);
    std::size_t length = std::strlen(buffer);
    if (input.fail() && !input.eof()) {
        input.close();
        dev_msg_debug("Error: line %d of a drawing file is longer than %zu characters", m_line_number + 1,
                      MAX_LINE_LENGTH);
        throw DXF_FILE_ERROR(DXF_FILE_ERROR::UNDEFINED_ERROR);
    }
    if (length > 0 && buffer[length - 1] == '\r')
        --length;
    if (length > MAX_LINE_LENGTH) {
        input.close();
        dev_msg_debug("Error: line %d of a drawing file is longer than %zu characters", m_line_number + 1,
                      MAX_LINE_LENGTH);
        throw DXF_FILE_ERROR(DXF_FILE_ERROR::UNDEFINED_ERROR);
    }
    ++m_line_number;
    line.assign(buffer, length);
}

void DEV_GLY_CODE_VALUE_PAIR::read(std::ifstream& input) {
    read_line(input, m_value);
    std::size_t at = skip_blanks(m_value);
    int code = 0;
    for (; at < m_value.size() && m_value[at] >= '0' && m_value[at] <= '9'; ++at)
        code = std::min(code * 10 + (m_value[at] - '0'), 1'000'000);
    m_code = code;
    read_line(input, m_value);
    ++s_pairs_read;
}

int DEV_GLY_CODE_VALUE_PAIR::read_until_found(int code, std::string const& value, std::ifstream& input) {
    do
        read(input);
    while (!is_equal(code, value));
    return 0;
}

bool DEV_GLY_CODE_VALUE_PAIR::read_until_found(int code, std::ifstream& input) {
    do
        read(input);
    while (m_code != code);
    return true;
}

int DEV_GLY_ACAD_ENTITY::get_entity_type_for_line(DEV_GLY_CODE_VALUE_PAIR const& pair) {
    for (int type = 0; type < TYPE_COUNT; ++type)
        if (pair.m_value == DEV_GLY_ENTITY_TYPE_NAMES[type])
            return type;
    return UNRECOGNISED;
}

char const* DEV_GLY_ACAD_ENTITY::type_name() const {
    return m_type >= 0 && m_type < TYPE_COUNT ? DEV_GLY_ENTITY_TYPE_NAMES[m_type] : "UNRECOGNISED";
}

DEV_GLY_CODE_VALUE_PAIR& DEV_GLY_ACAD_ENTITY::read(std::ifstream& input, DEV_GLY_CODE_VALUE_PAIR& pair) {
    m_type = get_entity_type_for_line(pair);
    if (m_type == UNRECOGNISED) {
        // A file cut off in the middle of a record's name ends early; it does not hold a wrong record.
        if (!input.is_open() || input.peek() == std::char_traits<char>::eof()) {
            input.close();
            throw DXF_FILE_ERROR(DXF_FILE_ERROR::END_OF_FILE_ERROR);
        }
        s_DEV_GLY_DEBUG_FILE.msg(DUMP_LEVEL, "Invalid entity type found.");
        DEV_FATAL("Invalid entity type found.");
    }
    DEV_GLY_POINT pending{-1, -1};
    // Inside a record of a kind that the drawings do not use, up to the next record.
    bool passing_over = false;
    for (;;) {
        pair.read(input);
        if (pair.m_code == DEV_GLY_CODE_RECORD) {
            if (get_entity_type_for_line(pair) != UNRECOGNISED || pair.m_value == END_BLOCK)
                return pair;
            passing_over = !continues_entity(pair.m_value);
            continue;
        }
        if (passing_over || pair.m_code > DEV_GLY_CODE_FLAGS)
            continue;
        switch (pair.m_code) {
        case DEV_GLY_CODE_TEXT: m_text = pair.m_value; break;
        case DEV_GLY_CODE_NAME: m_name = pair.m_value; break;
        case DEV_GLY_CODE_LAYER: m_layer = pair.m_value; break;
        case DEV_GLY_CODE_X:
        case DEV_GLY_CODE_SECOND_X: pending.x = read_number(pair.m_value); break;
        case DEV_GLY_CODE_Y:
        case DEV_GLY_CODE_SECOND_Y:
            pending.y = -read_number(pair.m_value);
            m_points.push_back(pending);
            break;
        case DEV_GLY_CODE_THICKNESS: m_thickness = read_number(pair.m_value); break;
        case DEV_GLY_CODE_SIZE: m_size = read_number(pair.m_value); break;
        case DEV_GLY_CODE_COLOUR: m_colour = read_integer(pair.m_value); break;
        case DEV_GLY_CODE_FLAGS:
            if (read_integer(pair.m_value) == 1)
                m_closed = true;
            break;
        default: break;
        }
    }
}

void DEV_GLY_ACAD_ENTITY::dump() const {
    if (m_points.empty()) {
        s_DEV_GLY_DEBUG_FILE.msg(DUMP_LEVEL,
                                 "Entity type '%s'  PT: (none)    Layer '%s'  Insert '%s'  Thick: %.1lf  Clr "
                                 "%d  Text '%s'",
                                 type_name(), m_layer.c_str(), m_name.c_str(), double{m_thickness}, m_colour,
                                 m_text.c_str());
        return;
    }
    s_DEV_GLY_DEBUG_FILE.msg(DUMP_LEVEL,
                             "Entity type '%s'  PT: (%.1lf, %.1lf)    Layer '%s'  Insert '%s'  Thick: %.1lf  "
                             "Clr %d  Text '%s'",
                             type_name(), double{m_points.front().x}, double{m_points.front().y},
                             m_layer.c_str(), m_name.c_str(), double{m_thickness}, m_colour, m_text.c_str());
}

DEV_GLY_CODE_VALUE_PAIR& DEV_GLY_ACAD_BLOCK::read(std::ifstream& input, DEV_GLY_CODE_VALUE_PAIR& pair) {
    if (!pair.is_equal(DEV_GLY_CODE_RECORD, BLOCK))
        pair.read_until_found(DEV_GLY_CODE_RECORD, BLOCK, input);
    pair.read(input);
    while (!pair.is_equal(DEV_GLY_CODE_RECORD, END_BLOCK)) {
        if (pair.m_code == DEV_GLY_CODE_RECORD) {
            DEV_GLY_ACAD_ENTITY entity(this);
            entity.read(input, pair);
            entity.dump();
            m_entities.push_back(std::move(entity));
            continue;
        }
        switch (pair.m_code) {
        case DEV_GLY_CODE_NAME:
            m_name = pair.m_value;
            m_named = true;
            break;
        case DEV_GLY_CODE_LAYER: m_layer = pair.m_value; break;
        case DEV_GLY_CODE_X: m_origin_x = read_number(pair.m_value); break;
        case DEV_GLY_CODE_Y: m_origin_y = -read_number(pair.m_value); break;
        default: break;
        }
        pair.read(input);
    }
    return pair;
}

void DEV_GLY_ACAD_BLOCK::init_maps(std::multimap<std::string, DEV_GLY_ACAD_ENTITY const*>& entities_by_layer,
                                   std::map<std::string, DEV_GLY_ACAD_BLOCK*>& /*blocks*/) const {
    for (DEV_GLY_ACAD_ENTITY const& entity : m_entities)
        entities_by_layer.emplace(entity.layer(), &entity);
}

void DEV_GLY_ACAD_BLOCK::dump() const {
    s_DEV_GLY_DEBUG_FILE.msg(DUMP_LEVEL, "Block %s begin", m_name.c_str());
    s_DEV_GLY_DEBUG_FILE.msg(DUMP_LEVEL, "Origin: (%.1lf, %.1lf)", double{m_origin_x}, double{m_origin_y});
    for (DEV_GLY_ACAD_ENTITY const& entity : m_entities)
        entity.dump();
    s_DEV_GLY_DEBUG_FILE.msg(DUMP_LEVEL, "Block %s end\n", m_name.c_str());
}

DEV_GLY_ACAD_FILE::~DEV_GLY_ACAD_FILE() = default;

bool DEV_GLY_ACAD_FILE::open_dxf_file(std::string const& path) {
    m_path = path;
    m_pair = DEV_GLY_CODE_VALUE_PAIR();
    m_input.open(path, std::ios::in | std::ios::binary);
    return m_input.good();
}

void DEV_GLY_ACAD_FILE::close_dxf_file() {
    if (m_input.is_open())
        m_input.close();
}

bool DEV_GLY_ACAD_FILE::work(std::string const& path) {
    if (!open_dxf_file(path)) {
        close_dxf_file();
        return false;
    }
    bool const read = read_blocks();
    close_dxf_file();
    return read;
}

void DEV_GLY_ACAD_FILE::find_section(std::string const& name) {
    for (;;) {
        m_pair.read_until_found(DEV_GLY_CODE_RECORD, SECTION, m_input);
        m_pair.read(m_input);
        if (m_pair.is_equal(DEV_GLY_CODE_NAME, name))
            return;
    }
}

bool DEV_GLY_ACAD_FILE::read_blocks() {
    find_section("BLOCKS");
    m_pair.read(m_input);
    for (;;) {
        auto block = std::make_unique<DEV_GLY_ACAD_BLOCK>();
        block->read(m_input, m_pair);
        if (!block->has_name())
            s_DEV_GLY_DEBUG_FILE.msg(DUMP_LEVEL, "Removing nameless block ending at line %d. ",
                                     m_pair.line_number());
        else if (block->name().starts_with('*'))
            s_DEV_GLY_DEBUG_FILE.msg(DUMP_LEVEL, "Removing invalid block %s. ", block->name().c_str());
        else if (m_blocks.contains(block->name()))
            s_DEV_GLY_DEBUG_FILE.msg(DUMP_LEVEL, "Error: Block %s already defined in the file. Skipping.",
                                     block->name().c_str());
        else
            m_blocks.emplace(block->name(), std::move(block));

        do
            m_pair.read(m_input);
        while (!m_pair.is_equal(DEV_GLY_CODE_RECORD, BLOCK) &&
               !m_pair.is_equal(DEV_GLY_CODE_RECORD, END_SECTION));
        if (m_pair.is_equal(DEV_GLY_CODE_RECORD, END_SECTION)) {
            dump_map_data();
            return true;
        }
    }
}

bool DEV_GLY_ACAD_FILE::read_entities() {
    find_section("ENTITIES");
    m_pair.read_until_found(DEV_GLY_CODE_RECORD, END_SECTION, m_input);
    return true;
}

void DEV_GLY_ACAD_FILE::dump_map_data() const {
    DEV_GLY_DEBUG_FILE& dump = s_DEV_GLY_DEBUG_FILE;
    dump.msg(DUMP_LEVEL, "\n---- BLOCK name to BLOCK pointer map. Following blocks found:");
    for (auto const& [name, block] : m_blocks)
        dump.msg(DUMP_LEVEL, "Block in map name: %s. Block instance::get_name() : %s. %s.", name.c_str(),
                 block->name().c_str(), name == block->name() ? "OK" : "MISMATCH");
    dump.msg(DUMP_LEVEL, "\nThe following blocks should be in tools\\tabula\\GLY_TEMPLATE.FAM:");
    for (auto const& entry : m_blocks)
        dump.msg(DUMP_LEVEL, "%s", entry.first.c_str());
    dump.msg(DUMP_LEVEL, "\n\nDumping blocks:\n");
    for (auto const& entry : m_blocks)
        entry.second->dump();
}
