// The drawing model that the host's drawing views show: per drawing template one block definition, made of
// drawn primitives in integer coordinates and of placed instances of other templates; and, built from it on
// request, trees of instances with absolute positions.
//
// Coordinates are drawing units relative to the block's origin, with the y axis pointing down.
#pragma once

#include "ddb/dev/dev_module.h"
#include "host/names/dev_gly_template_enum.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>

/// The coordinate of a port point that is not set.
inline constexpr int DEV_GLY_OPEN = -1;

/// The drawing templates that the model has slots for.
inline constexpr int DEV_GLY_TEMPLATE_COUNT = DEV_GLY_TEMPLATE_MAX;

/// What a primitive draws.
enum DEV_GLY_SHAPE_ENUM : int {
    DEV_GLY_SHAPE_INVALID = 0,
    DEV_GLY_SHAPE_POINT = 1,
    DEV_GLY_SHAPE_LINE = 2,
    DEV_GLY_SHAPE_POLYGON = 3,
    DEV_GLY_SHAPE_CLOSED_POLYGON = 4,
    DEV_GLY_SHAPE_RECT = 5,
    DEV_GLY_SHAPE_BORDER_RECT_POLYGON = 6,
    DEV_GLY_SHAPE_CIRCLE = 7,
    DEV_GLY_SHAPE_TEXT = 8,
    DEV_GLY_SHAPE_PORT_TEXT = 9,
    DEV_GLY_SHAPE_COMPOSITE = 10,
    DEV_GLY_SHAPE_COUNT
};

/// The shapes' names, by shape.
extern DEV_API char const* const DEV_GLY_SHAPE_DEBUG_NAME_DATA[DEV_GLY_SHAPE_COUNT];

struct DEV_API DEV_GLY_INT_POINT {
    DEV_GLY_INT_POINT() = default;
    DEV_GLY_INT_POINT(int x_value, int y_value) : x(x_value), y(y_value) {}

    bool is_same_as(DEV_GLY_INT_POINT const& other) const { return x == other.x && y == other.y; }
    void offset(DEV_GLY_INT_POINT const& by) {
        x += by.x;
        y += by.y;
    }

    int x = 0;
    int y = 0;
};

/// Two corners, (x1, y1) and (x2, y2). Not initialised while all four values are -1, as made.
struct DEV_API DEV_GLY_INT_RECT {
    DEV_GLY_INT_RECT() = default;
    DEV_GLY_INT_RECT(int x1, int y1, int x2, int y2) : m_p1(x1, y1), m_p2(x2, y2) {}

    bool is_initialized() const { return !(m_p1.x == -1 && m_p1.y == -1 && m_p2.x == -1 && m_p2.y == -1); }
    void set_zero() { *this = DEV_GLY_INT_RECT(0, 0, 0, 0); }
    /// Widens this rectangle to take in the other.
    void union_with(DEV_GLY_INT_RECT const& other);
    /// Strictly inside.
    bool contains_point(DEV_GLY_INT_POINT const& point) const {
        return m_p1.x < point.x && point.x < m_p2.x && m_p1.y < point.y && point.y < m_p2.y;
    }
    void offset(DEV_GLY_INT_POINT const& by) {
        m_p1.offset(by);
        m_p2.offset(by);
    }
    bool operator==(DEV_GLY_INT_RECT const& other) const {
        return m_p1.is_same_as(other.m_p1) && m_p2.is_same_as(other.m_p2);
    }

    DEV_GLY_INT_POINT m_p1{-1, -1};
    DEV_GLY_INT_POINT m_p2{-1, -1};
};

/// One drawn thing of a block definition.
class DEV_API DEV_GLY_ACAD_DRAWING_PRIMITIVE : public MEM_TRACKED<DEV_GLY_ACAD_DRAWING_PRIMITIVE> {
public:
    /// Draw order: by shape number. Shapes drawn later lie on top.
    struct DRAW_ORDER_COMPARE {
        bool operator()(DEV_GLY_ACAD_DRAWING_PRIMITIVE const* a,
                        DEV_GLY_ACAD_DRAWING_PRIMITIVE const* b) const {
            return a->m_shape < b->m_shape;
        }
    };

    DEV_GLY_SHAPE_ENUM m_shape = DEV_GLY_SHAPE_INVALID;
    std::string m_text;
    MEM_VECTOR<DEV_GLY_INT_POINT> m_points;
    int m_colour = 0;
    int m_thickness = 0;
    float m_radius = 0;
    /// The bit of its layer's name, -1 for a layer of no known name.
    int m_layer = 0;
    /// Set once, from the points.
    DEV_GLY_INT_RECT m_bounding_box;
};

/// One placed instance of a template inside a block definition.
class DEV_API DEV_GLY_ACAD_DRAWING_BLOCK_INSTANCE : public MEM_TRACKED<DEV_GLY_ACAD_DRAWING_BLOCK_INSTANCE> {
public:
    /// The integer attributes, by position in `s_DEV_GLY_INT_ATTRIB_NAMES`.
    enum INT_ATTRIB : int { INDEX = 0, FILL_CLR, SIDE, BUNDLE, FONT, ROTATE, INT_ATTRIB_COUNT };

    /// The tags of the integer attributes: "index", "fillclr", "side", "bundle", "font", "rotate".
    static char const* const s_DEV_GLY_INT_ATTRIB_NAMES[INT_ATTRIB_COUNT];
    /// The values of "side", in the order of their numbers 0 to 3.
    static char const* const s_DEV_GLY_SIDE_NAMES[4];

    /// Sets each integer attribute whose tag the string attributes hold: "index", "fillclr" and "bundle" read
    /// as hexadecimal, "font" and "rotate" as decimal, "side" by its exact name. A value that does not read
    /// leaves the attribute as it was.
    void init_int_attribs();
    /// Writes the integer attributes to the drawing dump.
    void dump_int_attribs() const;

    int get_index() const { return m_int_attribs[INDEX]; }
    int get_fill_clr() const { return m_int_attribs[FILL_CLR]; }
    int get_port_side() const { return m_int_attribs[SIDE]; }
    int get_bundles() const { return m_int_attribs[BUNDLE]; }
    int get_font_size() const { return m_int_attribs[FONT]; }
    int get_rotate_degree() const { return m_int_attribs[ROTATE]; }

    int m_int_attribs[INT_ATTRIB_COUNT] = {0, -1, -1, -1, -1, -1};
    DEV_GLY_INT_POINT m_position;
    DEV_GLY_TEMPLATE_ENUM m_template = DEV_GLY_TEMPLATE_INVALID;
    /// Lower-case tag to value.
    MEM_MAP<std::string, std::string> m_attributes;
};

/// The drawing of one template.
class DEV_API DEV_GLY_ACAD_DRAWING_BLOCK_DEFINITION
    : public MEM_TRACKED<DEV_GLY_ACAD_DRAWING_BLOCK_DEFINITION> {
public:
    explicit DEV_GLY_ACAD_DRAWING_BLOCK_DEFINITION(DEV_GLY_TEMPLATE_ENUM block) : m_template(block) {}

    /// The placed child blocks, in the order of the file.
    MEM_VECTOR<std::unique_ptr<DEV_GLY_ACAD_DRAWING_BLOCK_INSTANCE>> m_instances;
    /// In draw order.
    MEM_VECTOR<std::unique_ptr<DEV_GLY_ACAD_DRAWING_PRIMITIVE>> m_primitives;
    DEV_GLY_INT_RECT m_bound_rect;
    DEV_GLY_TEMPLATE_ENUM m_template;
    DEV_GLY_INT_POINT m_port_point{DEV_GLY_OPEN, DEV_GLY_OPEN};

    /// Whether the rectangle and the port point have been computed, and whether a child's template had no
    /// definition then; a later definition of it has the rectangle computed again.
    bool m_bound_rect_computed = false;
    bool m_missed_a_child = false;
};

/// A node of an instance tree: one instance at its absolute position.
class DEV_API DEV_GLY_BLOCK_INSTANCE : public MEM_TRACKED<DEV_GLY_BLOCK_INSTANCE> {
public:
    enum TREE_TO_QUEUE_ORDERING_METHOD : int { PRE_ORDER = 0, POST_ORDER = 1 };

    DEV_GLY_BLOCK_INSTANCE(DEV_GLY_ACAD_DRAWING_BLOCK_INSTANCE* instance, DEV_GLY_INT_POINT absolute,
                           DEV_GLY_BLOCK_INSTANCE* parent)
        : m_instance(instance), m_absolute_position(absolute), m_parent(parent) {}

    /// Appends this node and every node below it, before (pre-order) or after (post-order) its children.
    void convert_tree_to_queue(MEM_VECTOR<DEV_GLY_BLOCK_INSTANCE*>& queue,
                               TREE_TO_QUEUE_ORDERING_METHOD method);

    /// Not owned: the root's is owned by the hierarchy cache, the others by the block definitions.
    DEV_GLY_ACAD_DRAWING_BLOCK_INSTANCE* m_instance;
    DEV_GLY_INT_POINT m_absolute_position;
    DEV_GLY_BLOCK_INSTANCE* m_parent;
    MEM_VECTOR<std::unique_ptr<DEV_GLY_BLOCK_INSTANCE>> m_children;
    std::string m_name;
};

/// The key of the hierarchy cache.
struct DEV_API DEV_GLY_BLOCK_AT_DETAIL {
    DEV_GLY_TEMPLATE_ENUM m_template;
    unsigned long long m_detail;

    bool operator<(DEV_GLY_BLOCK_AT_DETAIL const& other) const {
        return std::pair(m_template, m_detail) < std::pair(other.m_template, other.m_detail);
    }
};

/// One cached hierarchy: its root and all its nodes in pre-order.
struct DEV_API DEV_GLY_BLOCK_INSTANCE_ROOT_AND_FLAT {
    DEV_GLY_BLOCK_INSTANCE* m_root = nullptr;
    MEM_VECTOR<DEV_GLY_BLOCK_INSTANCE*> m_flat;
};

/// A chain of child instances, each named by its template and its index attribute.
class DEV_API DEV_GLY_ACAD_BLOCK_INSTANCE_LOCATOR {
public:
    void clear() { MEM_VECTOR<std::pair<DEV_GLY_TEMPLATE_ENUM, int>>().swap(m_path); }

    MEM_VECTOR<std::pair<DEV_GLY_TEMPLATE_ENUM, int>> m_path;
};

/// Reports the message as a fatal internal error of the device library, at that source line and file.
[[noreturn]] DEV_API void DEV_GLY_internal_error(char const* message, int line, char const* file);
