// An opened device's block drawings, for the host's drawing views.
//
// `initialize` reads the drawing files that the device's elements name and turns every block whose name is a
// drawing template into that template's definition; the first definition of a template wins, so elements of
// the first reading pass take precedence. From then on the info answers bounding rectangles and port points
// (each computed once), located instances and instance trees with absolute positions (built once per
// template and detail mask, and cached), and two fixed attribute tables for the diagram of transceiver
// channels.
#pragma once

#include "ddb/dev/dev_module.h"
#include "ddb/dev/drawings/dev_gly_drawing.h"
#include "host/names/dev_element_enum.h"

#include <memory>
#include <string>
#include <vector>

class DEV_DEVICE;
class DEV_GLY_ACAD_BLOCK;
class DEV_GLY_ACAD_FILE;

/// The rows of the channel diagram.
enum DEV_GLY_DD_CHANNEL : int {
    DEV_GLY_DD_CHANNEL_INVALID = 0,
    DEV_GLY_DD_CHANNEL_ALL = 1,
    DEV_GLY_DD_CHANNEL_TOP_LEVEL = 2,
    DEV_GLY_DD_CHANNEL_TX = 3,
    DEV_GLY_DD_CHANNEL_RX = 4,
    DEV_GLY_DD_CHANNEL_COMMON = 5,
    DEV_GLY_DD_CHANNEL_SPACER = 6,
    DEV_GLY_DD_CHANNEL_ATT_RX = 7,
    DEV_GLY_DD_CHANNEL_ATT_TX = 8,
    DEV_GLY_DD_CHANNEL_COUNT
};

/// Where an element stands in the channel diagram, and what kind of block it is there.
struct DEV_API DEV_GLY_DD_ATTR {
    DEV_ELEMENT_ENUM m_dev_enum;
    /// Width, in columns.
    double m_block_dx;
    /// Column.
    int m_block_x;
    bool m_rx_block;
    bool m_tx_block;
    bool m_disp;
    bool m_hssi;
    bool m_common_block;
};

/// One row of the channel diagram.
struct DEV_API DEV_GLY_DD_CHANNEL_ATTR {
    int m_channel;
    /// Height, in rows.
    double m_block_dy;
    /// Top row.
    double m_block_y;
    std::string m_label_text;
    bool m_rev_port_dir;
};

/// What `initialize` takes from one element of the device.
struct DEV_API DEV_GLY_ELEMENT_DRAWING {
    DEV_ELEMENT_ENUM m_element;
    /// Read in the second pass.
    bool m_second_pass;
    /// The drawing file's name as the element gives it. An empty name is a file like any other: it names
    /// the folder itself, which does not read as a drawing.
    std::string m_file_name;
};

class DEV_API DEV_GLY_INFO_BODY : public MEM_TRACKED<DEV_GLY_INFO_BODY> {
public:
    static constexpr int ELEMENT_COUNT = DEV_ELEMENT_MAX;
    static constexpr int ELEMENT_TABLE_ROWS = 64;

    /// The elements that have a place in the channel diagram; row 0 is every other element's.
    static DEV_GLY_DD_ATTR const s_DEV_ELEMENT_TO_DEV_GLY_DD_ATTR_MAP[ELEMENT_TABLE_ROWS];
    /// The rows of the channel diagram; row 0 is the default.
    static DEV_GLY_DD_CHANNEL_ATTR const
        s_DEV_ELEMENT_TO_DEV_GLY_DD_CHANNEL_ATTR_MAP[DEV_GLY_DD_CHANNEL_COUNT];

    /// An empty model, not initialised. Sets the drawing dump to what "dev_gly_dump" asks for.
    DEV_GLY_INFO_BODY();
    virtual ~DEV_GLY_INFO_BODY();

    DEV_GLY_INFO_BODY(DEV_GLY_INFO_BODY const&) = delete;
    DEV_GLY_INFO_BODY& operator=(DEV_GLY_INFO_BODY const&) = delete;

    void set_device(DEV_DEVICE* device) { m_device = device; }

    /// Reads and converts the drawing files of the device's elements (see `initialize_from`). The result,
    /// also kept as the initialised flag, is true when every file was read and converted without error.
    /// DXF_FILE_ERROR of a file that ends early passes on, and leaks nothing.
    bool initialize();

    /// `initialize` for elements given in the device's order, with drawing files in `folder` (which ends in a
    /// separator). Two passes: first the elements of the first pass, then the others. A file name is taken in
    /// lower case and read once. Once a file fails, the later ones are not read.
    bool initialize_from(std::vector<DEV_GLY_ELEMENT_DRAWING> const& elements, std::string const& folder);

    /// Turns the file's blocks, in name order, into the definitions of their templates, and gives the file's
    /// one root template (a template that no block of it places). False when a block names no template or an
    /// entity of no known kind was met. Two roots, or none, are fatal internal errors.
    bool convert_to_interface_types(DEV_GLY_ACAD_FILE* file, DEV_GLY_TEMPLATE_ENUM* root);

    /// Deletes the drawing files, the definitions and the cached hierarchies; a second call releases nothing.
    void destroy();

    bool is_initialized() const { return m_initialized; }

    /// The template's definition, or null. The model must be initialised.
    DEV_GLY_ACAD_DRAWING_BLOCK_DEFINITION* get_block_definition(DEV_GLY_TEMPLATE_ENUM block) const;

    /// Both answer the invalid value, for every argument.
    DEV_GLY_TEMPLATE_ENUM get_template_enum_for_dev_elem_enum(DEV_ELEMENT_ENUM element) const;
    DEV_ELEMENT_ENUM get_dev_element_for_template(DEV_GLY_TEMPLATE_ENUM block) const;

    bool is_hssi(DEV_ELEMENT_ENUM element) const { return attr(element).m_hssi; }
    bool is_disp(DEV_ELEMENT_ENUM element) const { return attr(element).m_disp; }
    bool is_common_block(DEV_ELEMENT_ENUM element) const;
    bool is_tx_block(DEV_ELEMENT_ENUM element) const;
    bool is_rx_block(DEV_ELEMENT_ENUM element) const;
    double block_dx(DEV_ELEMENT_ENUM element) const { return attr(element).m_block_dx; }
    int block_x(DEV_ELEMENT_ENUM element) const { return attr(element).m_block_x; }
    double block_dy(DEV_GLY_DD_CHANNEL channel) const { return channel_attr(channel).m_block_dy; }
    double block_y(DEV_GLY_DD_CHANNEL channel) const { return channel_attr(channel).m_block_y; }
    std::string const& label_text(DEV_GLY_DD_CHANNEL channel) const {
        return channel_attr(channel).m_label_text;
    }
    bool rev_port_dir(DEV_GLY_DD_CHANNEL channel) const { return channel_attr(channel).m_rev_port_dir; }

    /// The instance that the locator's path names below the template, or null. The position of every instance
    /// found on the way is added to `offset`, when given. An empty path is a fatal internal error.
    DEV_GLY_ACAD_DRAWING_BLOCK_INSTANCE* locate(DEV_GLY_ACAD_BLOCK_INSTANCE_LOCATOR const& locator,
                                                DEV_GLY_TEMPLATE_ENUM block, DEV_GLY_INT_POINT* offset) const;
    /// The first child instance of the parent's definition with that template and index, or null.
    DEV_GLY_ACAD_DRAWING_BLOCK_INSTANCE* locate_child(DEV_GLY_TEMPLATE_ENUM parent,
                                                      DEV_GLY_TEMPLATE_ENUM child, int index) const;

    /// A new tree for the instance at (x, y) below `parent` (null for a root; else the new node joins its
    /// children and adds its absolute position), with a node for every instance below it. A template without
    /// a definition is a leaf; a template that contains itself is a fatal internal error. The caller owns a
    /// root; a parent owns its children.
    DEV_GLY_BLOCK_INSTANCE* generate_instance_hierarchy(DEV_GLY_TEMPLATE_ENUM block,
                                                        unsigned long long detail, int x, int y,
                                                        DEV_GLY_BLOCK_INSTANCE* parent,
                                                        DEV_GLY_ACAD_DRAWING_BLOCK_INSTANCE* instance);
    /// The template's tree, built on the first request for the pair and kept. The detail mask only keys the
    /// cache. The template must have a definition.
    DEV_GLY_BLOCK_INSTANCE* get_block_hierarchy_for_template_at_detail(DEV_GLY_TEMPLATE_ENUM block,
                                                                       unsigned long long detail);
    /// The same tree, as its nodes in pre-order.
    MEM_VECTOR<DEV_GLY_BLOCK_INSTANCE*> const&
    get_block_instance_array_for_template_at_detail(DEV_GLY_TEMPLATE_ENUM block, unsigned long long detail);

    /// Deletes the node and every node below it; the drawing instances stay.
    void delete_instance_hierarchy(DEV_GLY_BLOCK_INSTANCE* node);

    /// The template that a name is the identifier of, or the invalid template.
    DEV_GLY_TEMPLATE_ENUM get_template_enum_from_string(std::string const& name) const;
    /// 1 shifted by the name's place among the layer names, or -1 for any other name.
    int get_layer_for_name(std::string const& name) const;
    /// Turns a closed polygon of four corners of an axis-parallel rectangle into a RECT. A primitive with
    /// fewer than two points is a fatal internal error.
    void set_polygon_type(DEV_GLY_ACAD_DRAWING_PRIMITIVE* primitive) const;
    /// Sets the primitive's box once, from its points.
    void set_primitive_bounding_box(DEV_GLY_ACAD_DRAWING_PRIMITIVE* primitive) const;
    /// Computes, once, the definition's rectangle (its primitives and, while
    /// "dev_gly_include_child_bound_rects" is on, its children's rectangles) and its port point, the centre.
    void set_blockdef_bound_rect(DEV_GLY_ACAD_DRAWING_BLOCK_DEFINITION* block_def);

    void initialize_attr_cache();
    void initialize_channel_attr_cache();

    static std::string get_shape_debug_string(DEV_GLY_SHAPE_ENUM shape);
    static std::string get_enum_debug_string(DEV_GLY_TEMPLATE_ENUM block);
    static std::string get_enum_user_string(DEV_GLY_TEMPLATE_ENUM block);

    /// The layer names, by bit.
    static char const* const s_DEV_GLY_LAYER_NAMES[13];

private:
    struct CONVERSION;

    DEV_GLY_DD_ATTR const& attr(DEV_ELEMENT_ENUM element) const;
    DEV_GLY_DD_CHANNEL_ATTR const& channel_attr(DEV_GLY_DD_CHANNEL channel) const;
    DEV_GLY_ACAD_DRAWING_BLOCK_DEFINITION* definition(DEV_GLY_TEMPLATE_ENUM block) const;
    void convert_block(CONVERSION& conversion, DEV_GLY_TEMPLATE_ENUM block, DEV_GLY_ACAD_BLOCK const& acad);
    void compute_bound_rects();
    std::unique_ptr<DEV_GLY_BLOCK_INSTANCE> grow_hierarchy(DEV_GLY_TEMPLATE_ENUM block, DEV_GLY_INT_POINT at,
                                                           DEV_GLY_BLOCK_INSTANCE* parent,
                                                           DEV_GLY_ACAD_DRAWING_BLOCK_INSTANCE* instance,
                                                           MEM_VECTOR<bool>& on_path);
    DEV_GLY_BLOCK_INSTANCE_ROOT_AND_FLAT& hierarchy(DEV_GLY_TEMPLATE_ENUM block, unsigned long long detail);

    MEM_VECTOR<DEV_GLY_DD_ATTR> m_elem_attrs;
    MEM_VECTOR<DEV_GLY_DD_CHANNEL_ATTR> m_channel_attrs;
    MEM_VECTOR<std::unique_ptr<DEV_GLY_ACAD_FILE>> m_acad_files;
    MEM_VECTOR<std::unique_ptr<DEV_GLY_ACAD_DRAWING_BLOCK_DEFINITION>> m_block_defs;
    /// The definitions of an earlier `initialize`, which hierarchies built from them still point into; they
    /// go with `destroy`.
    MEM_VECTOR<std::unique_ptr<DEV_GLY_ACAD_DRAWING_BLOCK_DEFINITION>> m_earlier_block_defs;
    bool m_initialized = false;
    MEM_MAP<DEV_GLY_BLOCK_AT_DETAIL, DEV_GLY_BLOCK_INSTANCE_ROOT_AND_FLAT> m_hierarchy_cache;
    MEM_MAP<DEV_ELEMENT_ENUM, DEV_GLY_TEMPLATE_ENUM> m_elem_to_template;
    DEV_DEVICE* m_device = nullptr;
};

/// The handle that the device holds; it owns its body.
class DEV_API DEV_GLY_INFO : public MEM_TRACKED<DEV_GLY_INFO> {
public:
    explicit DEV_GLY_INFO(DEV_GLY_INFO_BODY* body);
    /// A handle without a body is a fatal internal error.
    ~DEV_GLY_INFO();

    DEV_GLY_INFO(DEV_GLY_INFO const&) = delete;
    DEV_GLY_INFO& operator=(DEV_GLY_INFO const&) = delete;

    DEV_GLY_INFO_BODY* get_body() const { return m_body; }

    bool initialize() const;
    void destroy();
    bool is_initialized() const;

    DEV_GLY_ACAD_DRAWING_BLOCK_DEFINITION* get_block_definition(DEV_GLY_TEMPLATE_ENUM block) const;
    DEV_GLY_TEMPLATE_ENUM get_template_enum_for_dev_elem_enum(DEV_ELEMENT_ENUM element) const;
    DEV_ELEMENT_ENUM get_dev_element_for_template(DEV_GLY_TEMPLATE_ENUM block) const;

    bool is_hssi(DEV_ELEMENT_ENUM element) const { return body().is_hssi(element); }
    bool is_disp(DEV_ELEMENT_ENUM element) const { return body().is_disp(element); }
    bool is_common_block(DEV_ELEMENT_ENUM element) const { return body().is_common_block(element); }
    bool is_tx_block(DEV_ELEMENT_ENUM element) const { return body().is_tx_block(element); }
    bool is_rx_block(DEV_ELEMENT_ENUM element) const { return body().is_rx_block(element); }
    double block_dx(DEV_ELEMENT_ENUM element) const { return body().block_dx(element); }
    int block_x(DEV_ELEMENT_ENUM element) const { return body().block_x(element); }
    double block_dy(DEV_GLY_DD_CHANNEL channel) const { return body().block_dy(channel); }
    double block_y(DEV_GLY_DD_CHANNEL channel) const { return body().block_y(channel); }
    std::string const& label_text(DEV_GLY_DD_CHANNEL channel) const { return body().label_text(channel); }
    bool rev_port_dir(DEV_GLY_DD_CHANNEL channel) const { return body().rev_port_dir(channel); }

    DEV_GLY_ACAD_DRAWING_BLOCK_INSTANCE* locate(DEV_GLY_ACAD_BLOCK_INSTANCE_LOCATOR const& locator,
                                                DEV_GLY_TEMPLATE_ENUM block,
                                                DEV_GLY_INT_POINT* offset) const {
        return body().locate(locator, block, offset);
    }
    DEV_GLY_BLOCK_INSTANCE* generate_instance_hierarchy(DEV_GLY_TEMPLATE_ENUM block,
                                                        unsigned long long detail, int x, int y,
                                                        DEV_GLY_BLOCK_INSTANCE* parent,
                                                        DEV_GLY_ACAD_DRAWING_BLOCK_INSTANCE* instance) {
        return body().generate_instance_hierarchy(block, detail, x, y, parent, instance);
    }
    DEV_GLY_BLOCK_INSTANCE* get_block_hierarchy_for_template_at_detail(DEV_GLY_TEMPLATE_ENUM block,
                                                                       unsigned long long detail) {
        return body().get_block_hierarchy_for_template_at_detail(block, detail);
    }
    MEM_VECTOR<DEV_GLY_BLOCK_INSTANCE*> const&
    get_block_instance_array_for_template_at_detail(DEV_GLY_TEMPLATE_ENUM block, unsigned long long detail) {
        return body().get_block_instance_array_for_template_at_detail(block, detail);
    }

    static std::string get_shape_debug_string(DEV_GLY_SHAPE_ENUM shape) {
        return DEV_GLY_INFO_BODY::get_shape_debug_string(shape);
    }
    static std::string get_enum_debug_string(DEV_GLY_TEMPLATE_ENUM block) {
        return DEV_GLY_INFO_BODY::get_enum_debug_string(block);
    }
    static std::string get_enum_user_string(DEV_GLY_TEMPLATE_ENUM block) {
        return DEV_GLY_INFO_BODY::get_enum_user_string(block);
    }

private:
    DEV_GLY_INFO_BODY& body() const;

    DEV_GLY_INFO_BODY* m_body;
};
