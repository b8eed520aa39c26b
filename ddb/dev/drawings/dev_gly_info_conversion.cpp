// How the drawing info reads its drawing files and turns their blocks into block definitions.

#include "ddb/dev/drawings/dev_gly_acad_file.h"
#include "ddb/dev/drawings/dev_gly_debug_file.h"
#include "ddb/dev/drawings/dev_gly_info.h"
#include "ddb/dev/files/dev_path.h"
#include "ddb/dev/model/dev_basic_info.h"
#include "ddb/dev/model/dev_device.h"
#include "ddb/dev/model/dev_element_desc.h"
#include "host/core/fio_path.h"
#include "host/core/gen_string.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <set>

namespace {

// The levels passed to the debug file with each message: the trace of an ordinary conversion goes
// out at level 1, an entity or insert of unknown kind at level 0.
constexpr unsigned long long DUMP_LEVEL = 1;
constexpr unsigned long long WARNING_LEVEL = 0;

// Layer values in the form get_layer_for_name returns, 1 shifted by the name's place, so 1 << 12
// is the last of the 13 layer names. The shifts depend on the order of s_DEV_GLY_LAYER_NAMES and
// must change with it.
constexpr int COMMENT_LAYER = 1 << 12;
constexpr int BLOCK_PORTS_LAYER = 1 << 3;
constexpr int PORTS_LAYER = 1 << 11;

/// Toward zero, and into the int range: a drawing may hold any number.
int truncate(double value) {
    // Clamping would let a NaN through, and converting one to int is undefined, so it becomes 0
    // first.
    if (std::isnan(value))
        return 0;
    // The clamp comes before the cast because casting a double outside the int range is undefined.
    // -2.7 gives -2, and 1e12 gives INT_MAX.
    return static_cast<int>(std::clamp(std::trunc(value), double{INT_MIN}, double{INT_MAX}));
}

// For differences of two ints, taken in long long: INT_MAX - (-10) does not fit an int and comes
// back as INT_MAX.
int clamp_to_int(long long value) {
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

using ENTITY = DEV_GLY_ACAD_ENTITY;

} // namespace

/// The state of converting one drawing file.
struct DEV_GLY_INFO_BODY::CONVERSION {
    // Cleared by a block name or an entity that is not known. The conversion still goes on, so the
    // rest of the file is turned into definitions even when the result is false.
    bool ok = true;
    /// Per template met in the file: whether a block of the file places it.
    std::map<DEV_GLY_TEMPLATE_ENUM, bool> has_parent;
};

// Only gathers the input for initialize_from. Elements without a description or a drawing file are
// left out, and the order of the rest is kept, because it decides which file is read first within
// a pass.
bool DEV_GLY_INFO_BODY::initialize() {
    DEV_CHECK(m_device != NULL);
    DEV_BASIC_INFO const* const basic_info = m_device->get_basic_info();
    DEV_CHECK(basic_info != NULL);
    FIO_PATH folder;
    DEV_PATH::get_ddb_path_of(basic_info->get_external_family_view()->get_external_family_enum(), &folder);

    std::vector<DEV_GLY_ELEMENT_DRAWING> elements;
    for (DEV_ELEMENT_ENUM const element : basic_info->get_element_enums()) {
        DEV_ELEMENT_DESC const* const desc = basic_info->get_element_by_enum(element);
        if (!desc || !desc->is_valid_string_enum(DEV_ELEMENT_DESC_STRING_DRAWING_FILE))
            continue;
        // Preset, so an element for which the call below writes no value belongs to the first
        // pass.
        bool second_pass = false;
        desc->get_bool_data(DEV_ELEMENT_DESC_BOOL_DRAWING_IN_SECOND_PASS, &second_pass);
        elements.push_back(
            {element, second_pass, desc->get_string_data(DEV_ELEMENT_DESC_STRING_DRAWING_FILE)});
    }
    return initialize_from(elements, folder.fullpath());
}

bool DEV_GLY_INFO_BODY::initialize_from(std::vector<DEV_GLY_ELEMENT_DRAWING> const& elements,
                                        std::string const& folder) {
    // A new table of definitions; the old ones stay until `destroy`, as cached hierarchies lead into them.
    for (auto& block_def : m_block_defs)
        if (block_def)
            m_earlier_block_defs.push_back(std::move(block_def));
    // The loop above moved the definitions out and left null pointers. After the resize there is
    // one null slot per template, so a template's value is its index.
    m_block_defs.clear();
    m_block_defs.resize(DEV_GLY_TEMPLATE_COUNT);
    bool ok = true;
    // Holds lower-case names, so "A.dxf" and "a.dxf" are one file. The first element that names a
    // file is the one that gets an entry in m_elem_to_template.
    std::set<std::string> handled;
    // The order in the table is kept within each pass: with A marked for the second pass and B and
    // C not, A, B, C are handled as B, C, A.
    for (bool const second_pass : {false, true})
        for (DEV_GLY_ELEMENT_DRAWING const& element : elements) {
            if (element.m_second_pass != second_pass)
                continue;
            std::string const name = gen_tolower(element.m_file_name);
            if (handled.contains(name))
                continue;
            std::string const path = folder + name;
            s_DEV_GLY_DEBUG_FILE.msg(DUMP_LEVEL, "Reading ACAD file: %s", path.c_str());
            m_acad_files.push_back(std::make_unique<DEV_GLY_ACAD_FILE>());
            DEV_GLY_ACAD_FILE& file = *m_acad_files.back();
            DEV_GLY_TEMPLATE_ENUM root = DEV_GLY_TEMPLATE_INVALID;
            // After a failure the loop still runs, but only to record the remaining elements with
            // the invalid template and an unread file object.
            if (ok) {
                // A failed open skips the reading, yet the file is closed in either case, before
                // its blocks are converted from memory.
                bool const read = file.open_dxf_file(path) && file.read_blocks();
                file.close_dxf_file();
                ok = read && convert_to_interface_types(&file, &root);
            }
            m_elem_to_template.emplace(element.m_element, root);
            handled.insert(name);
        }
    m_initialized = ok;
    return ok;
}

bool DEV_GLY_INFO_BODY::convert_to_interface_types(DEV_GLY_ACAD_FILE* file, DEV_GLY_TEMPLATE_ENUM* root) {
    // A direct call, without initialize_from, may find the table still empty.
    if (m_block_defs.size() != static_cast<std::size_t>(DEV_GLY_TEMPLATE_COUNT))
        m_block_defs.resize(DEV_GLY_TEMPLATE_COUNT);
    CONVERSION conversion;
    for (auto const& [name, block] : file->blocks()) {
        s_DEV_GLY_DEBUG_FILE.msg(DUMP_LEVEL, "Block %s dump:", name.c_str());
        DEV_GLY_TEMPLATE_ENUM const t = get_template_enum_from_string(name);
        // emplace leaves an existing entry alone. If block A, converted earlier, places B, then B
        // already stands as true and stays so when its own turn comes.
        conversion.has_parent.emplace(t, false);
        if (definition(t)) {
            s_DEV_GLY_DEBUG_FILE.msg(DUMP_LEVEL, "***WARNING: Block already defined: %s. ", name.c_str());
            continue;
        }
        if (t == DEV_GLY_TEMPLATE_INVALID) {
            s_DEV_GLY_DEBUG_FILE.msg(DUMP_LEVEL, "****ERROR: Block %s not found in the enum table",
                                     name.c_str());
            conversion.ok = false;
            continue;
        }
        convert_block(conversion, t, *block);
    }

    // Waits until the whole file is converted, since a definition's rectangle can take in those of
    // its children, which may come later in name order.
    compute_bound_rects();

    *root = DEV_GLY_TEMPLATE_INVALID;
    bool root_found = false;
    // What is left at false was placed by no block. With A placing B and C, the map holds A false,
    // B true, C true, and A is the root.
    for (auto const& [block, placed] : conversion.has_parent) {
        if (placed)
            continue;
        if (block != DEV_GLY_TEMPLATE_INVALID)
            s_DEV_GLY_DEBUG_FILE.msg(DUMP_LEVEL, "Block %s is root", dstr_get_debug_string(block));
        if (root_found) {
            s_DEV_GLY_DEBUG_FILE.msg(DUMP_LEVEL,
                                     "****ERROR: Two blocks with no parents found (only one should be root). "
                                     "Block 1: %s. Block 2: %s.",
                                     dstr_get_debug_string(*root), dstr_get_debug_string(block));
            DEV_FATAL("Double root found.");
        }
        *root = block;
        root_found = true;
    }
    // A file without any block has no root to find; it passes, and the root stays invalid.
    if (!conversion.has_parent.empty())
        DEV_CHECK(root_found == true);
    return conversion.ok;
}

void DEV_GLY_INFO_BODY::convert_block(CONVERSION& conversion, DEV_GLY_TEMPLATE_ENUM block,
                                      DEV_GLY_ACAD_BLOCK const& acad) {
    int const origin_x = truncate(acad.origin_x());
    int const origin_y = truncate(acad.origin_y());
    // Makes a point relative to the block's origin. Both are truncated before the subtraction, so
    // origin x 10.9 and point x 13.2 give 13 - 10 = 3, not the truncated difference 2.
    auto const to_block = [&](DEV_GLY_POINT const& point) {
        return DEV_GLY_INT_POINT(clamp_to_int(static_cast<long long>(truncate(point.x)) - origin_x),
                                 clamp_to_int(static_cast<long long>(truncate(point.y)) - origin_y));
    };

    auto block_def = std::make_unique<DEV_GLY_ACAD_DRAWING_BLOCK_DEFINITION>(block);
    // The instance of the latest accepted INSERT, which the ATTRIBs after it belong to. The
    // definition owns it through a unique_ptr, so this pointer holds while m_instances grows.
    DEV_GLY_ACAD_DRAWING_BLOCK_INSTANCE* current = nullptr;
    // After an INSERT that was dropped, its ATTRIBs are dropped too.
    bool insert_dropped = false;
    // Must run once an instance has its last ATTRIB. That is known only at the next accepted
    // INSERT or at the end of the block, hence the two calls.
    auto const finish_instance = [&] {
        if (current) {
            current->init_int_attribs();
            current->dump_int_attribs();
        }
    };

    for (ENTITY const& entity : acad.entities()) {
        int const layer = get_layer_for_name(entity.layer());
        int const type = entity.type();
        // Drawing on the comment layer is ignored, but an INSERT there still places a child.
        if (layer == COMMENT_LAYER && type != ENTITY::INSERT)
            continue;
        bool const needs_point =
            type != ENTITY::ATTRIB && type != ENTITY::ATTDEF && type != ENTITY::UNRECOGNISED;
        std::size_t const points_needed = type == ENTITY::LINE ? 2 : needs_point ? 1 : 0;
        if (entity.points().size() < points_needed) {
            s_DEV_GLY_DEBUG_FILE.msg(DUMP_LEVEL, "Dropping %s entity with too few points",
                                     entity.type_name());
            if (type == ENTITY::INSERT)
                insert_dropped = true;
            continue;
        }

        // Made for each entity that gets this far, but kept only by the cases that end in break.
        // Those that end in continue go to the next entity, and the primitive is freed.
        auto primitive = std::make_unique<DEV_GLY_ACAD_DRAWING_PRIMITIVE>();
        auto const take_points = [&](std::size_t from, std::size_t count) {
            for (std::size_t i = from; i < from + count && i < entity.points().size(); ++i)
                primitive->m_points.push_back(to_block(entity.points()[i]));
        };
        switch (type) {
        case ENTITY::LINE:
            primitive->m_shape = DEV_GLY_SHAPE_LINE;
            take_points(0, 2);
            break;
        case ENTITY::POLYLINE:
            // The polyline's own point is no vertex.
            primitive->m_shape = entity.is_closed() ? DEV_GLY_SHAPE_CLOSED_POLYGON : DEV_GLY_SHAPE_POLYGON;
            // The count may run past the end, as take_points stops there: of 5 points it takes
            // those at 1 to 4.
            take_points(1, entity.points().size());
            set_polygon_type(primitive.get());
            break;
        case ENTITY::LWPOLYLINE:
            // Taken as closed without asking is_closed, unlike a POLYLINE.
            primitive->m_shape = DEV_GLY_SHAPE_CLOSED_POLYGON;
            take_points(0, entity.points().size());
            set_polygon_type(primitive.get());
            break;
        case ENTITY::POINT:
            primitive->m_shape = layer == BLOCK_PORTS_LAYER || layer == PORTS_LAYER ? DEV_GLY_SHAPE_PORT_TEXT
                                                                                    : DEV_GLY_SHAPE_POINT;
            take_points(0, 1);
            break;
        case ENTITY::TEXT:
            primitive->m_shape = DEV_GLY_SHAPE_TEXT;
            primitive->m_text = entity.text();
            take_points(0, 1);
            break;
        case ENTITY::CIRCLE:
            primitive->m_shape = DEV_GLY_SHAPE_CIRCLE;
            primitive->m_radius = entity.size();
            take_points(0, 1);
            break;
        case ENTITY::INSERT: {
            DEV_GLY_TEMPLATE_ENUM const child = get_template_enum_from_string(entity.name());
            // A warning only: an INSERT of an unknown template leaves the file's result as it is.
            if (child == DEV_GLY_TEMPLATE_INVALID) {
                s_DEV_GLY_DEBUG_FILE.msg(WARNING_LEVEL, "***WARNING: Unknown insert entity type found: %s",
                                         entity.name().c_str());
                insert_dropped = true;
                continue;
            }
            finish_instance();
            auto instance = std::make_unique<DEV_GLY_ACAD_DRAWING_BLOCK_INSTANCE>();
            instance->m_position = to_block(entity.points().front());
            instance->m_template = child;
            current = instance.get();
            block_def->m_instances.push_back(std::move(instance));
            insert_dropped = false;
            s_DEV_GLY_DEBUG_FILE.msg(DUMP_LEVEL, "Inserting child instance of type: %s",
                                     dstr_get_debug_string(child));
            // Sets the entry whether the child's block was already met, comes later or is not in
            // this file, so the order of the blocks does not matter for finding the root.
            conversion.has_parent[child] = true;
            continue;
        }
        case ENTITY::ATTRIB:
            if (insert_dropped && current)
                continue;
            DEV_CHECK_MSG(current != NULL, "bl_inst != NULL");
            // The name is stored in lower case, so "Width" and "WIDTH" give the same key.
            current->m_attributes.emplace(gen_tolower(entity.name()), entity.text());
            continue;
        case ENTITY::ATTDEF: continue;
        default:
            s_DEV_GLY_DEBUG_FILE.msg(WARNING_LEVEL, "***WARNING: Unknown entity type found. Must delete.");
            conversion.ok = false;
            continue;
        }
        primitive->m_colour = entity.colour();
        primitive->m_thickness = truncate(entity.thickness());
        primitive->m_layer = layer;
        block_def->m_primitives.push_back(std::move(primitive));
    }

    // Stable, so primitives that rank equal in drawing order stay in the order of the file.
    std::stable_sort(block_def->m_primitives.begin(), block_def->m_primitives.end(),
                     [](auto const& a, auto const& b) {
                         return DEV_GLY_ACAD_DRAWING_PRIMITIVE::DRAW_ORDER_COMPARE()(a.get(), b.get());
                     });
    finish_instance();
    // Entered only when complete. The caller has checked that the template has no definition yet,
    // so none is replaced here.
    m_block_defs[static_cast<std::size_t>(block)] = std::move(block_def);
}
