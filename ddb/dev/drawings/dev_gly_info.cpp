/*
 * Turns block definitions, each a set of primitives and placed children, into bounding rectangles,
 * port points and trees of instances at absolute positions. Rectangles are computed bottom-up
 * through the children, and the hierarchy cache then reads them when it builds a root, so
 * compute_bound_rects() has to run before a hierarchy is first asked for. Trees are grown
 * recursively, cached per template and detail, and point into the instances that the definitions
 * own; destroy() therefore drops files, definitions and trees together. The handle class at the
 * end owns one body and forwards to it.
 */
#include "ddb/dev/drawings/dev_gly_info.h"

#include "ddb/dev/drawings/dev_gly_acad_file.h"
#include "ddb/dev/drawings/dev_gly_debug_file.h"
#include "host/core/cfg_settings.h"

#include <algorithm>
#include <cstdio>

// Indexed directly by shape number, so the order has to follow DEV_GLY_SHAPE_ENUM.
char const* const DEV_GLY_SHAPE_DEBUG_NAME_DATA[DEV_GLY_SHAPE_COUNT] = {"DEV_GLY_SHAPE_INVALID",
                                                                        "DEV_GLY_SHAPE_POINT",
                                                                        "DEV_GLY_SHAPE_LINE",
                                                                        "DEV_GLY_SHAPE_POLYGON",
                                                                        "DEV_GLY_SHAPE_CLOSED_POLYGON",
                                                                        "DEV_GLY_SHAPE_RECT",
                                                                        "DEV_GLY_SHAPE_BORDER_RECT_POLYGON",
                                                                        "DEV_GLY_SHAPE_CIRCLE",
                                                                        "DEV_GLY_SHAPE_TEXT",
                                                                        "DEV_GLY_SHAPE_PORT_TEXT",
                                                                        "DEV_GLY_SHAPE_COMPOSITE"};

// The position of a name decides its layer bit in get_layer_for_name(), so inserting or moving a
// name renumbers the layers after it.
char const* const DEV_GLY_INFO_BODY::s_DEV_GLY_LAYER_NAMES[13] = {
    "SIMPLE",    "MEDIUM",        "COMPLEX",       "BLOCK_PORTS", "TEXT",  "RESERVED0", "RESERVED1",
    "RESERVED2", "DETAIL_LOWEST", "DETAIL_MEDIUM", "DETAIL_HIGH", "PORTS", "COMMENT"};

// Same order as INT_ATTRIB, since the position of a tag is also its slot in m_int_attribs. The
// tags are lower case because the keys of m_attributes are.
char const* const DEV_GLY_ACAD_DRAWING_BLOCK_INSTANCE::s_DEV_GLY_INT_ATTRIB_NAMES[INT_ATTRIB_COUNT] = {
    "index", "fillclr", "side", "bundle", "font", "rotate"};

char const* const DEV_GLY_ACAD_DRAWING_BLOCK_INSTANCE::s_DEV_GLY_SIDE_NAMES[4] = {"TOP", "BOTTOM", "LEFT",
                                                                                  "RIGHT"};

namespace {

// Lies below the detail level of 5 that the body sets when dumping is on, and is shut out by the
// level of 1 that it sets otherwise.
constexpr unsigned long long DUMP_LEVEL = 1;

/// Whether children's rectangles widen their parent's, read once.
bool include_child_bound_rects() {
    static bool const include = cfg_is_on("dev_gly_include_child_bound_rects", true);
    return include;
}

} // namespace

void DEV_GLY_internal_error(char const* message, int line, char const* file) {
    MSG_INTERNAL_ERROR::report(message, DEV_MODULE_TAG, file, line);
}

// ---- Geometry and instances

void DEV_GLY_INT_RECT::union_with(DEV_GLY_INT_RECT const& other) {
    // Assumes that m_p1 holds the smaller coordinates and m_p2 the larger ones. An uninitialised
    // rectangle is not skipped: its -1 corners take part like real ones, so callers assign the
    // first rectangle and unite only from the second on.
    m_p1.x = std::min(m_p1.x, other.m_p1.x);
    m_p1.y = std::min(m_p1.y, other.m_p1.y);
    m_p2.x = std::max(m_p2.x, other.m_p2.x);
    m_p2.y = std::max(m_p2.y, other.m_p2.y);
}

// Tags that are absent keep the defaults from the class, 0 for the index and -1 for the rest.
void DEV_GLY_ACAD_DRAWING_BLOCK_INSTANCE::init_int_attribs() {
    for (int attrib = 0; attrib < INT_ATTRIB_COUNT; ++attrib) {
        auto const found = m_attributes.find(s_DEV_GLY_INT_ATTRIB_NAMES[attrib]);
        if (found == m_attributes.end())
            continue;
        std::string const& value = found->second;
        int& field = m_int_attribs[attrib];
        switch (attrib) {
        case SIDE:
            // The match is exact, case included; "LEFT" gives 2, while "left" leaves the field
            // alone.
            for (int side = 0; side < 4; ++side)
                if (value == s_DEV_GLY_SIDE_NAMES[side])
                    field = side;
            break;
        case FONT:
        // sscanf writes to the field only after a successful conversion, so text that is not a
        // number keeps the earlier value.
        case ROTATE: std::sscanf(value.c_str(), "%d", &field); break;
        default: {
            // %x needs an unsigned target, hence the detour through a local. An index of "10"
            // becomes 16, and "ff" becomes 255.
            unsigned hexadecimal = 0;
            if (std::sscanf(value.c_str(), "%x", &hexadecimal) == 1)
                field = static_cast<int>(hexadecimal);
            break;
        }
        }
    }
}

void DEV_GLY_ACAD_DRAWING_BLOCK_INSTANCE::dump_int_attribs() const {
    s_DEV_GLY_DEBUG_FILE.msg(DUMP_LEVEL, "Block integer attributes");
    for (int attrib = 0; attrib < INT_ATTRIB_COUNT; ++attrib)
        s_DEV_GLY_DEBUG_FILE.msg(DUMP_LEVEL, "%s = %d", s_DEV_GLY_INT_ATTRIB_NAMES[attrib],
                                 m_int_attribs[attrib]);
}

// The queue receives plain pointers while the tree keeps ownership, so it is valid only as long as
// the tree. For a root A with children B and C, pre-order appends A, B, C and post-order B, C, A.
void DEV_GLY_BLOCK_INSTANCE::convert_tree_to_queue(MEM_VECTOR<DEV_GLY_BLOCK_INSTANCE*>& queue,
                                                   TREE_TO_QUEUE_ORDERING_METHOD method) {
    if (method == PRE_ORDER)
        queue.push_back(this);
    for (auto const& child : m_children)
        child->convert_tree_to_queue(queue, method);
    if (method == POST_ORDER)
        queue.push_back(this);
}

// ---- The body: construction, tables and queries

DEV_GLY_INFO_BODY::DEV_GLY_INFO_BODY() {
    // The dump is one object for the whole process, so the body constructed last decides its
    // settings. With the setting on, levels 0 to 4 reach the file; with it off, both outputs are
    // off and msg() returns at once.
    if (cfg_is_on("dev_gly_dump", false))
        s_DEV_GLY_DEBUG_FILE.set_debug_message_detail_level(5, false, true);
    else
        s_DEV_GLY_DEBUG_FILE.set_debug_message_detail_level(1, false, false);
    initialize_attr_cache();
    initialize_channel_attr_cache();
}

DEV_GLY_INFO_BODY::~DEV_GLY_INFO_BODY() {
    destroy();
}

// Spreads the sparse table into an array indexed by element, so that attr() is a plain lookup. Row
// 0 has to be the row of the invalid element, because it fills the slots of elements that have no
// row. If two rows name the same element, the later one wins.
void DEV_GLY_INFO_BODY::initialize_attr_cache() {
    DEV_GLY_DD_ATTR const& default_attr = s_DEV_ELEMENT_TO_DEV_GLY_DD_ATTR_MAP[0];
    DEV_CHECK(default_attr.m_dev_enum == DEV_ELEMENT_INVALID);
    m_elem_attrs.assign(ELEMENT_COUNT, default_attr);
    for (DEV_GLY_DD_ATTR const& row : s_DEV_ELEMENT_TO_DEV_GLY_DD_ATTR_MAP)
        m_elem_attrs[static_cast<std::size_t>(row.m_dev_enum)] = row;
}

// Same scheme as initialize_attr_cache(), with channels as the index and the invalid channel's row
// as the default.
void DEV_GLY_INFO_BODY::initialize_channel_attr_cache() {
    DEV_GLY_DD_CHANNEL_ATTR const& default_attr = s_DEV_ELEMENT_TO_DEV_GLY_DD_CHANNEL_ATTR_MAP[0];
    DEV_CHECK(default_attr.m_channel == DEV_GLY_DD_CHANNEL_INVALID);
    m_channel_attrs.assign(DEV_GLY_DD_CHANNEL_COUNT, default_attr);
    for (DEV_GLY_DD_CHANNEL_ATTR const& row : s_DEV_ELEMENT_TO_DEV_GLY_DD_CHANNEL_ATTR_MAP)
        m_channel_attrs[static_cast<std::size_t>(row.m_channel)] = row;
}

DEV_GLY_DD_ATTR const& DEV_GLY_INFO_BODY::attr(DEV_ELEMENT_ENUM element) const {
    DEV_CHECK(element >= 0 && element < ELEMENT_COUNT);
    return m_elem_attrs[static_cast<std::size_t>(element)];
}

DEV_GLY_DD_CHANNEL_ATTR const& DEV_GLY_INFO_BODY::channel_attr(DEV_GLY_DD_CHANNEL channel) const {
    DEV_CHECK(channel >= 0 && channel < DEV_GLY_DD_CHANNEL_COUNT);
    return m_channel_attrs[static_cast<std::size_t>(channel)];
}

// The block flags count only for elements that also have m_hssi set; the same holds for the two
// queries below.
bool DEV_GLY_INFO_BODY::is_common_block(DEV_ELEMENT_ENUM element) const {
    return attr(element).m_hssi && attr(element).m_common_block;
}

bool DEV_GLY_INFO_BODY::is_tx_block(DEV_ELEMENT_ENUM element) const {
    return attr(element).m_hssi && attr(element).m_tx_block;
}

bool DEV_GLY_INFO_BODY::is_rx_block(DEV_ELEMENT_ENUM element) const {
    return attr(element).m_hssi && attr(element).m_rx_block;
}

DEV_GLY_TEMPLATE_ENUM DEV_GLY_INFO_BODY::get_template_enum_for_dev_elem_enum(DEV_ELEMENT_ENUM) const {
    return DEV_GLY_TEMPLATE_INVALID;
}

DEV_ELEMENT_ENUM DEV_GLY_INFO_BODY::get_dev_element_for_template(DEV_GLY_TEMPLATE_ENUM) const {
    return DEV_ELEMENT_INVALID;
}

// Gives null both for an empty slot and for a template beyond the end of m_block_defs. The other
// members here call this one directly, since it does not demand an initialised body as
// get_block_definition() does.
DEV_GLY_ACAD_DRAWING_BLOCK_DEFINITION* DEV_GLY_INFO_BODY::definition(DEV_GLY_TEMPLATE_ENUM block) const {
    DEV_CHECK(block >= 0 && block < DEV_GLY_TEMPLATE_COUNT);
    std::size_t const slot = static_cast<std::size_t>(block);
    return slot < m_block_defs.size() ? m_block_defs[slot].get() : nullptr;
}

DEV_GLY_ACAD_DRAWING_BLOCK_DEFINITION*
DEV_GLY_INFO_BODY::get_block_definition(DEV_GLY_TEMPLATE_ENUM block) const {
    DEV_CHECK_MSG(this->is_initialized() && block != DEV_GLY_TEMPLATE_INVALID,
                  "this->is_initialized () && block != DEV_GLY_TEMPLATE_INVALID");
    return definition(block);
}

std::string DEV_GLY_INFO_BODY::get_shape_debug_string(DEV_GLY_SHAPE_ENUM shape) {
    DEV_CHECK(shape >= 0 && shape < DEV_GLY_SHAPE_COUNT);
    return DEV_GLY_SHAPE_DEBUG_NAME_DATA[shape];
}

std::string DEV_GLY_INFO_BODY::get_enum_debug_string(DEV_GLY_TEMPLATE_ENUM block) {
    return dstr_get_debug_string(block);
}

std::string DEV_GLY_INFO_BODY::get_enum_user_string(DEV_GLY_TEMPLATE_ENUM block) {
    return dstr_get_user_string(block);
}

DEV_GLY_TEMPLATE_ENUM DEV_GLY_INFO_BODY::get_template_enum_from_string(std::string const& name) const {
    // Asking for existence first turns an unknown name into the invalid template instead of
    // passing it to the lookup.
    if (!dstr_exists_dev_gly_template_enum_by_string(name))
        return DEV_GLY_TEMPLATE_INVALID;
    return dstr_get_dev_gly_template_enum_by_string(name);
}

// Gives a bit, not a position: "SIMPLE" is 1, "BLOCK_PORTS" is 8 and "COMMENT" is 4096. The -1 for
// an unknown name has all bits set, so it has to be told apart before the result is used as a
// mask.
int DEV_GLY_INFO_BODY::get_layer_for_name(std::string const& name) const {
    for (int layer = 0; layer < static_cast<int>(std::size(s_DEV_GLY_LAYER_NAMES)); ++layer)
        if (name == s_DEV_GLY_LAYER_NAMES[layer])
            return 1 << layer;
    return -1;
}

// ---- Shapes, boxes and rectangles

void DEV_GLY_INFO_BODY::set_polygon_type(DEV_GLY_ACAD_DRAWING_PRIMITIVE* primitive) const {
    // Recognises closed polygons that are upright rectangles and relabels them; other shapes pass
    // through unchanged. The points themselves are kept as they are.
    auto const& points = primitive->m_points;
    DEV_CHECK_MSG(points.size() >= 2, "Polygon should have more then one vertex");
    if (primitive->m_shape != DEV_GLY_SHAPE_CLOSED_POLYGON)
        return;
    // A rectangle may come with its first corner repeated at the end, so five points are accepted
    // when the last equals the first.
    bool const corners_only = points.size() == 4 || (points.size() == 5 && points[4].is_same_as(points[0]));
    if (!corners_only)
        return;
    DEV_GLY_INT_POINT const &p0 = points[0], &p1 = points[1], &p2 = points[2], &p3 = points[3];
    // The two tests cover both directions of travel. (0,0), (10,0), (10,5), (0,5) goes across
    // first; (0,0), (0,5), (10,5), (10,0) goes down first. A tilted rectangle passes neither and
    // stays a closed polygon.
    bool const across_first = p0.y == p1.y && p2.y == p3.y && p0.x == p3.x && p1.x == p2.x;
    bool const down_first = p0.y == p3.y && p1.y == p2.y && p0.x == p1.x && p2.x == p3.x;
    if (across_first || down_first)
        primitive->m_shape = DEV_GLY_SHAPE_RECT;
}

void DEV_GLY_INFO_BODY::set_primitive_bounding_box(DEV_GLY_ACAD_DRAWING_PRIMITIVE* primitive) const {
    DEV_GLY_INT_RECT& box = primitive->m_bounding_box;
    if (box.is_initialized())
        return;
    DEV_CHECK_MSG(!primitive->m_points.empty(), "Drawing primitive without points");
    DEV_GLY_INT_POINT const first = primitive->m_points.front();
    // Starting from the first point keeps the -1 corners of an unset box out of the union; points
    // (5,5) and (9,7) would otherwise give a box reaching back to (-1,-1).
    box = DEV_GLY_INT_RECT(first.x, first.y, first.x, first.y);
    switch (primitive->m_shape) {
    case DEV_GLY_SHAPE_POINT:
    case DEV_GLY_SHAPE_LINE:
    case DEV_GLY_SHAPE_POLYGON:
    case DEV_GLY_SHAPE_CLOSED_POLYGON:
    case DEV_GLY_SHAPE_RECT:
    case DEV_GLY_SHAPE_PORT_TEXT:
        for (DEV_GLY_INT_POINT const& point : primitive->m_points)
            box.union_with(DEV_GLY_INT_RECT(point.x, point.y, point.x, point.y));
        break;
    case DEV_GLY_SHAPE_CIRCLE: {
        // The radius is cut to whole units: centre (10,10) with radius 2.9 gives (8,8) to (12,12).
        int const r = static_cast<int>(primitive->m_radius);
        box = DEV_GLY_INT_RECT(first.x - r, first.y - r, first.x + r, first.y + r);
        break;
    }
    // Only the first point counts, so the extent of the drawn text is not part of the box.
    case DEV_GLY_SHAPE_TEXT: break;
    default: DEV_FATAL("Don't know how to handle primitive type");
    }
}

// Unites the boxes of the primitives with the children's rectangles, moved to where the children
// are placed. Primitives covering (0,0) to (20,10) and a child of (0,0) to (5,5) placed at (30,-2)
// give (0,-2) to (35,10), and from that the port point (17,4).
void DEV_GLY_INFO_BODY::set_blockdef_bound_rect(DEV_GLY_ACAD_DRAWING_BLOCK_DEFINITION* block_def) {
    if (block_def->m_bound_rect_computed)
        return;
    // Marked first, so that a definition shared by many instances, or met again through a cycle, is computed
    // once.
    block_def->m_bound_rect_computed = true;
    block_def->m_missed_a_child = false;
    DEV_GLY_INT_RECT& rect = block_def->m_bound_rect;
    rect.set_zero();
    // Until something is taken, the zero rectangle is only a placeholder and gets replaced.
    // Uniting with it would pull in the origin: a lone box (50,50) to (60,60) would grow to (0,0)
    // to (60,60). A definition without content keeps the zero rectangle.
    bool taken_any = false;
    for (auto const& primitive : block_def->m_primitives) {
        set_primitive_bounding_box(primitive.get());
        if (taken_any)
            rect.union_with(primitive->m_bounding_box);
        else
            rect = primitive->m_bounding_box;
        taken_any = true;
    }
    for (auto const& child : block_def->m_instances) {
        DEV_GLY_ACAD_DRAWING_BLOCK_DEFINITION* const child_def = definition(child->m_template);
        if (!child_def) {
            // Remembered so that compute_bound_rects() can tell that this rectangle may lack a
            // part.
            block_def->m_missed_a_child = true;
            continue;
        }
        // The child has to be finished before its rectangle is read below. In a cycle the call
        // returns at once, and the rectangle read is the one gathered so far.
        set_blockdef_bound_rect(child_def);
        if (!include_child_bound_rects())
            continue;
        // A copy, because the child's own rectangle stays relative to its own origin and is shared
        // by all its placements.
        DEV_GLY_INT_RECT placed = child_def->m_bound_rect;
        placed.offset(child->m_position);
        if (taken_any)
            rect.union_with(placed);
        else
            rect = placed;
        taken_any = true;
    }
    DEV_GLY_INT_POINT& port = block_def->m_port_point;
    // Only an open port point is filled in, with the middle of the rectangle; integer division
    // drops any half.
    if (port.x == DEV_GLY_OPEN) {
        DEV_CHECK_MSG(port.y == DEV_GLY_OPEN, "block_def->m_port_point.y == DEV_GLY_OPEN");
        port = DEV_GLY_INT_POINT((rect.m_p1.x + rect.m_p2.x) / 2, (rect.m_p1.y + rect.m_p2.y) / 2);
    }
}

void DEV_GLY_INFO_BODY::compute_bound_rects() {
    // A definition computed while one of its children had no definition is stale once a later file defines
    // that child, and so is everything that contains it: all are computed again.
    bool const stale = std::any_of(m_block_defs.begin(), m_block_defs.end(), [&](auto const& block_def) {
        // Definitions that found all their children give no reason to start over.
        if (!block_def || !block_def->m_missed_a_child)
            return false;
        return std::any_of(block_def->m_instances.begin(), block_def->m_instances.end(),
                           [&](auto const& child) { return definition(child->m_template) != nullptr; });
    });
    if (stale)
        for (auto const& block_def : m_block_defs)
            if (block_def) {
                // Without clearing this flag, set_blockdef_bound_rect() would return early. The
                // port point is opened again as well, since it is derived only while open.
                block_def->m_bound_rect_computed = false;
                block_def->m_bound_rect = DEV_GLY_INT_RECT();
                block_def->m_port_point = DEV_GLY_INT_POINT(DEV_GLY_OPEN, DEV_GLY_OPEN);
            }
    for (auto const& block_def : m_block_defs)
        if (block_def)
            set_blockdef_bound_rect(block_def.get());
}

// ---- Locating and hierarchies

DEV_GLY_ACAD_DRAWING_BLOCK_INSTANCE*
DEV_GLY_INFO_BODY::locate_child(DEV_GLY_TEMPLATE_ENUM parent, DEV_GLY_TEMPLATE_ENUM child, int index) const {
    // Children are searched in file order, so the first one wins if two share template and index.
    // A child without an index attribute has index 0.
    DEV_GLY_ACAD_DRAWING_BLOCK_DEFINITION const* const parent_def = definition(parent);
    if (!parent_def)
        return nullptr;
    for (auto const& instance : parent_def->m_instances)
        if (instance->m_template == child && instance->get_index() == index)
            return instance.get();
    return nullptr;
}

// Follows the path one level at a time, each step searching the definition of the template found
// before. Positions are added to the offset on the way: steps at (10,5) and (3,4) turn (0,0) into
// (13,9). The caller sets the starting value, and after a null result the offset may already
// include the steps that were found.
DEV_GLY_ACAD_DRAWING_BLOCK_INSTANCE*
DEV_GLY_INFO_BODY::locate(DEV_GLY_ACAD_BLOCK_INSTANCE_LOCATOR const& locator, DEV_GLY_TEMPLATE_ENUM block,
                          DEV_GLY_INT_POINT* offset) const {
    DEV_CHECK_MSG(locator.m_path.size() > 0, "locator.m_path.size () > 0");
    DEV_GLY_ACAD_DRAWING_BLOCK_INSTANCE* found = nullptr;
    DEV_GLY_TEMPLATE_ENUM at = block;
    for (auto const& [child, index] : locator.m_path) {
        found = locate_child(at, child, index);
        if (!found)
            return nullptr;
        if (offset)
            offset->offset(found->m_position);
        at = found->m_template;
    }
    return found;
}

std::unique_ptr<DEV_GLY_BLOCK_INSTANCE>
DEV_GLY_INFO_BODY::grow_hierarchy(DEV_GLY_TEMPLATE_ENUM block, DEV_GLY_INT_POINT at,
                                  DEV_GLY_BLOCK_INSTANCE* parent,
                                  DEV_GLY_ACAD_DRAWING_BLOCK_INSTANCE* instance, MEM_VECTOR<bool>& on_path) {
    // The position comes in relative to the parent, whose absolute position is already final:
    // (10,5) under a parent at (100,50) becomes (110,55).
    if (parent)
        at.offset(parent->m_absolute_position);
    auto node = std::make_unique<DEV_GLY_BLOCK_INSTANCE>(instance, at, parent);
    DEV_GLY_ACAD_DRAWING_BLOCK_DEFINITION const* const block_def = definition(block);
    // A template without a definition still gets a node, as a leaf.
    if (!block_def)
        return node;
    std::size_t const slot = static_cast<std::size_t>(block);
    // Only templates on the way from the root down to this node are marked. Two B blocks side by
    // side in A are fine, whereas A inside B inside A would recurse without end.
    DEV_CHECK_MSG(!on_path[slot], "Drawing template contains itself: " + get_enum_debug_string(block));
    on_path[slot] = true;
    for (auto const& child : block_def->m_instances)
        node->m_children.push_back(
            grow_hierarchy(child->m_template, child->m_position, node.get(), child.get(), on_path));
    // Unmarked on the way out, so that a sibling branch may use the same template.
    on_path[slot] = false;
    return node;
}

// With a parent, the new tree is appended to it and owned by it, and x and y are relative to it.
// Without one, the caller owns the returned root and frees it with delete_instance_hierarchy().
DEV_GLY_BLOCK_INSTANCE*
DEV_GLY_INFO_BODY::generate_instance_hierarchy(DEV_GLY_TEMPLATE_ENUM block, unsigned long long /*detail*/,
                                               int x, int y, DEV_GLY_BLOCK_INSTANCE* parent,
                                               DEV_GLY_ACAD_DRAWING_BLOCK_INSTANCE* instance) {
    MEM_VECTOR<bool> on_path(DEV_GLY_TEMPLATE_COUNT, false);
    // Marks the templates above the attachment point, so that the cycle check also covers a branch
    // grown under an existing tree.
    for (DEV_GLY_BLOCK_INSTANCE* above = parent; above; above = above->m_parent)
        if (above->m_instance)
            on_path[static_cast<std::size_t>(above->m_instance->m_template)] = true;
    std::unique_ptr<DEV_GLY_BLOCK_INSTANCE> node =
        grow_hierarchy(block, DEV_GLY_INT_POINT(x, y), parent, instance, on_path);
    if (!parent)
        return node.release();
    parent->m_children.push_back(std::move(node));
    return parent->m_children.back().get();
}

// Builds the tree on the first request and returns the cached entry afterwards. The detail serves
// only as part of the key, so two detail values give two separate trees of the same shape.
DEV_GLY_BLOCK_INSTANCE_ROOT_AND_FLAT& DEV_GLY_INFO_BODY::hierarchy(DEV_GLY_TEMPLATE_ENUM block,
                                                                   unsigned long long detail) {
    DEV_GLY_BLOCK_AT_DETAIL const key{block, detail};
    auto const cached = m_hierarchy_cache.find(key);
    if (cached != m_hierarchy_cache.end())
        return cached->second;

    DEV_GLY_ACAD_DRAWING_BLOCK_DEFINITION const* const block_def = definition(block);
    DEV_CHECK(block_def != NULL);
    // The root has no placement in any definition, so an instance is made for it here; it is the
    // one instance that the cache has to delete itself.
    auto root_instance = std::make_unique<DEV_GLY_ACAD_DRAWING_BLOCK_INSTANCE>();
    // Holds the height of the block as y, so a rectangle from y -40 to y 10 gives (0,50). The root
    // node itself sits at (0,0), and the children's absolute positions count from there.
    root_instance->m_position =
        DEV_GLY_INT_POINT(0, block_def->m_bound_rect.m_p2.y - block_def->m_bound_rect.m_p1.y);
    root_instance->m_template = block;
    MEM_VECTOR<bool> on_path(DEV_GLY_TEMPLATE_COUNT, false);
    std::unique_ptr<DEV_GLY_BLOCK_INSTANCE> root =
        grow_hierarchy(block, DEV_GLY_INT_POINT(0, 0), nullptr, root_instance.get(), on_path);

    DEV_GLY_BLOCK_INSTANCE_ROOT_AND_FLAT entry;
    root->convert_tree_to_queue(entry.m_flat, DEV_GLY_BLOCK_INSTANCE::PRE_ORDER);
    static_cast<void>(root_instance.release()); // the grown tree owns the root instance now
    entry.m_root = root.release();
    return m_hierarchy_cache.emplace(key, std::move(entry)).first->second;
}

DEV_GLY_BLOCK_INSTANCE*
DEV_GLY_INFO_BODY::get_block_hierarchy_for_template_at_detail(DEV_GLY_TEMPLATE_ENUM block,
                                                              unsigned long long detail) {
    return hierarchy(block, detail).m_root;
}

// The reference points into the cache entry, so neither it nor the nodes in it may be used after
// destroy().
MEM_VECTOR<DEV_GLY_BLOCK_INSTANCE*> const&
DEV_GLY_INFO_BODY::get_block_instance_array_for_template_at_detail(DEV_GLY_TEMPLATE_ENUM block,
                                                                   unsigned long long detail) {
    return hierarchy(block, detail).m_flat;
}

void DEV_GLY_INFO_BODY::delete_instance_hierarchy(DEV_GLY_BLOCK_INSTANCE* node) {
    // Children are held by unique_ptr, so deleting a node frees everything below it. The instances
    // that the nodes point to are not freed.
    delete node;
}

// Can be called again, as the destructor does after an explicit call: the second pass finds empty
// containers and empty slots.
void DEV_GLY_INFO_BODY::destroy() {
    for (auto& file : m_acad_files) {
        file->delete_all_blocks();
        file->close_dxf_file();
    }
    m_acad_files.clear();
    // The slots are emptied but stay in place, so definition() returns null for them.
    for (auto& block_def : m_block_defs)
        block_def.reset();
    m_earlier_block_defs.clear();
    for (auto& [key, entry] : m_hierarchy_cache) {
        // Root instances belong to the cache and go first. The instances of the lower nodes went
        // with their definitions, so from here on those nodes may be deleted but their m_instance
        // must not be read.
        delete std::exchange(entry.m_root->m_instance, nullptr);
        delete_instance_hierarchy(entry.m_root);
    }
    m_hierarchy_cache.clear();
}

// ---- The handle

DEV_GLY_INFO::DEV_GLY_INFO(DEV_GLY_INFO_BODY* body) : m_body(body) {
    DEV_CHECK(body != NULL);
}

DEV_GLY_INFO::~DEV_GLY_INFO() {
    DEV_CHECK(this->m_body != 0);
    delete std::exchange(m_body, nullptr);
}

// The forwarding members go through here, so the null check stands in one place.
DEV_GLY_INFO_BODY& DEV_GLY_INFO::body() const {
    DEV_CHECK(this->m_body != 0);
    return *m_body;
}

// Const applies to the handle's pointer only; the body behind it is changed.
bool DEV_GLY_INFO::initialize() const {
    return body().initialize();
}

// Empties the body but keeps it, so the handle stays valid until its own destructor deletes the
// body.
void DEV_GLY_INFO::destroy() {
    body().destroy();
}

bool DEV_GLY_INFO::is_initialized() const {
    return body().is_initialized();
}

// Returns null for a template that the loaded drawings do not define. The definition remains owned
// by the body and is gone after destroy().
DEV_GLY_ACAD_DRAWING_BLOCK_DEFINITION* DEV_GLY_INFO::get_block_definition(DEV_GLY_TEMPLATE_ENUM block) const {
    DEV_CHECK_MSG(body().is_initialized(), "is_initialized ()");
    return body().get_block_definition(block);
}

DEV_GLY_TEMPLATE_ENUM DEV_GLY_INFO::get_template_enum_for_dev_elem_enum(DEV_ELEMENT_ENUM element) const {
    return body().get_template_enum_for_dev_elem_enum(element);
}

DEV_ELEMENT_ENUM DEV_GLY_INFO::get_dev_element_for_template(DEV_GLY_TEMPLATE_ENUM block) const {
    return body().get_dev_element_for_template(block);
}
