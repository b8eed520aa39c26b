// The builder's only road to the timing engines.
//
// A sample route is a list of routing elements. The interface wraps it into a delay tree: a source cell
// that drives the first element and a sink cell that the last one feeds, chosen from the placement grid
// with per-block-type preferences for subblocks and ports. It has the tree timed by the engine of one
// timing model and reads delays back. One interface serves one build: it creates one engine per timing
// model at construction and deletes them with itself.
//
// Trees and preference overrides are owned by scope guards (DELAY_TREE, PREFERENCE_OVERRIDE), so that a
// sample step that returns early neither leaks a tree nor leaves a special preference in force. Every
// broken precondition is a fatal internal error of the library.
#pragma once

#include "ddb/zord/model/zord_delay.h"
#include "ddb/zord/zord_module.h"
#include "host/core/mem_manager.h"
#include "host/names/cdb_pwr_tile_setting_enum.h"
#include "host/names/dat_timing_models.h"
#include "host/names/db_port_type_enums.h"
#include "host/names/dev_element_enum.h"
#include "host/names/dev_family_enum.h"

#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class DEV_DEVICE;
class TAPI_ADVANCED_SPICE_RC;
class ZORD_BLK_PHYSICAL_IMPLEMENTATION;
class ZORD_BLK_SUBBLOCK_INFO;
class ZORD_DIE_INFO;
class ZORD_DIE_INFO_BODY;
class ZORD_PLACE_BLOCK;
class ZORD_PLACE_INFO;
struct s_tim_delay_tree_node;

class ZORD_API ZORD_TIM_INTERFACE : public MEM_TRACKED<ZORD_TIM_INTERFACE> {
public:
    /// The sub-location of a best-block entry that holds no block.
    static constexpr int BAD_SUBLOCATION = -128;

    /// An element type and the number of a physical implementation of it; implementation 0 matches any.
    using ELEMENT_AND_IMPL = std::pair<DEV_ELEMENT_ENUM, int>;
    /// A grid coordinate; (-1, -1) for none.
    using POSITION = std::pair<int, int>;
    /// An element type and a z; z BAD_SUBLOCATION for none.
    using BLOCK_INFO = std::pair<DEV_ELEMENT_ENUM, int>;

    /// The preferred cells and ports of one block type of the die.
    struct BLOCK_TYPE_PREFERENCES {
        /// Per physical implementation of a composite type, its source (sink) subblock; used without z.
        std::map<ZORD_BLK_PHYSICAL_IMPLEMENTATION const*, ZORD_BLK_SUBBLOCK_INFO const*>
            m_src_subblk_lookup_map;
        std::map<ZORD_BLK_PHYSICAL_IMPLEMENTATION const*, ZORD_BLK_SUBBLOCK_INFO const*>
            m_sink_subblk_lookup_map;
        DB_OUTPUT_PORT_TYPE m_preferred_oport_type = DB_MAX_OUTPUT_PORT_TYPE;
        DB_INPUT_PORT_TYPE m_preferred_iport_type = DB_MAX_INPUT_PORT_TYPE;
        /// Used with z; (DEV_ELEMENT_MAX, 0) when not set.
        ELEMENT_AND_IMPL m_preferred_src_subblock_type{DEV_ELEMENT_MAX, 0};
        ELEMENT_AND_IMPL m_preferred_sink_subblock_type{DEV_ELEMENT_MAX, 0};
    };

    /// Owns one delay tree; releases it when it goes.
    class DELAY_TREE {
    public:
        DELAY_TREE(ZORD_TIM_INTERFACE const* tim, s_tim_delay_tree_node* root) : m_tim(tim), m_root(root) {}
        DELAY_TREE(DELAY_TREE&& other)
        noexcept : m_tim(other.m_tim), m_root(std::exchange(other.m_root, nullptr)) {}
        DELAY_TREE& operator=(DELAY_TREE&&) = delete;
        DELAY_TREE(DELAY_TREE const&) = delete;
        ~DELAY_TREE();
        s_tim_delay_tree_node* get() const { return m_root; }

    private:
        ZORD_TIM_INTERFACE const* m_tim;
        s_tim_delay_tree_node* m_root;
    };

    /// Special preferences for as long as it lives; the defaults come back when it goes.
    class PREFERENCE_OVERRIDE {
    public:
        explicit PREFERENCE_OVERRIDE(ZORD_TIM_INTERFACE* tim) : m_tim(tim) {}
        PREFERENCE_OVERRIDE(PREFERENCE_OVERRIDE const&) = delete;
        PREFERENCE_OVERRIDE& operator=(PREFERENCE_OVERRIDE const&) = delete;
        ~PREFERENCE_OVERRIDE();
        void set_port_types(DEV_ELEMENT_ENUM element, DB_OUTPUT_PORT_TYPE oport, DB_INPUT_PORT_TYPE iport);
        void set_subblock_types(DEV_ELEMENT_ENUM element, ELEMENT_AND_IMPL source, ELEMENT_AND_IMPL sink);

    private:
        ZORD_TIM_INTERFACE* m_tim;
    };

    // Construction, engines, annotation.

    /// The interface for a device that has a die. With the multicorner flag timing model 1 has an engine
    /// too. The device stays the caller's.
    ZORD_TIM_INTERFACE(DEV_DEVICE* dev_device, bool multicorner);
    /// Deletes the engines and frees the capacitance engines. A load dump must be stopped before.
    ~ZORD_TIM_INTERFACE();
    ZORD_TIM_INTERFACE(ZORD_TIM_INTERFACE const&) = delete;
    ZORD_TIM_INTERFACE& operator=(ZORD_TIM_INTERFACE const&) = delete;

    void setup_delay_tree_api(bool multicorner);
    void breakdown_delay_tree_api();
    /// Times the tree with the engine of the model and counts it.
    void annotate_delay_tree(s_tim_delay_tree_node* root, dat_timing_models model);
    /// Gives every untimed node of the subtree its parent's delay plus 0.1 ns; an untimed root 0.
    void fix_up_vpr_delay_tree(s_tim_delay_tree_node* node) const;
    void set_all_power_tiles_to_pwr_setting(CDB_PWR_TILE_SETTING_ENUM tile_setting) const;
    /// Every engine writes its loads to the file between start and stop.
    void start_load_dumping(char const* file_name);
    void stop_load_dumping();
    bool use_alm() const;
    DB_INPUT_PORT_TYPE get_fastest_lut_input_port() const;
    int get_ale_number_from_sub_loc(int sub_loc) const;
    int get_num_fdi_paths_sampled() const { return m_num_fdi_paths_sampled; }
    bool uses_z_coordinates() const { return m_arch_use_z_coordinates; }
    bool uses_new_sampling_path_construction() const { return m_use_new_sampling_path_construction; }

    // Delay trees.

    s_tim_delay_tree_node* create_and_setup_delay_tree_node(unsigned int gid, DEV_ELEMENT_ENUM element) const;
    s_tim_delay_tree_node* create_node(unsigned int gid, DEV_ELEMENT_ENUM element) const;
    void connect_delay_tree_nodes(s_tim_delay_tree_node* parent_node,
                                  s_tim_delay_tree_node* child_node) const;
    void release_nodes_in_tree(s_tim_delay_tree_node* root) const;
    int get_num_res_in_tree(s_tim_delay_tree_node const* root) const;
    /// The root of a new tree: source cell, the path in driving order, sink cell. The caller owns it.
    s_tim_delay_tree_node* build_single_fanout_delay_tree(std::vector<unsigned int> const& gids) const;
    /// The same, owned by its guard.
    DELAY_TREE build_delay_tree(std::vector<unsigned int> const& gids) const;
    s_tim_delay_tree_node* create_final_delay_tree_from_re_path(s_tim_delay_tree_node* first_re_node,
                                                                s_tim_delay_tree_node* last_re_node) const;
    void post_process_source_cell_node(s_tim_delay_tree_node* delay_tree_node) const;
    bool add_extra_sink(s_tim_delay_tree_node* root) const;
    void add_fanout_to_nth_tree_node(s_tim_delay_tree_node* root, int n,
                                     std::vector<unsigned int> const& gids) const;
    s_tim_delay_tree_node* get_node_for_nth_re(s_tim_delay_tree_node* root, int n) const;
    ZORD_DELAY get_delay_to_reach_re(s_tim_delay_tree_node const* node) const;
    ZORD_DELAY get_delay_for_re(s_tim_delay_tree_node const* node, bool cumulative) const;
    ZORD_DELAY get_delay_for_nth_re(s_tim_delay_tree_node* root, int n, bool cumulative) const;
    ZORD_DELAY get_delay_for_single_fanout_delay_tree(s_tim_delay_tree_node const* delay_tree) const;
    void update_input_port_for_connection_using_lab_line(s_tim_delay_tree_node const* last_re_node,
                                                         s_tim_delay_tree_node* sink_node) const;
    std::string infer_leim_alias(int block_sub_loc, DB_INPUT_PORT_TYPE port) const;
    DB_INPUT_PORT_TYPE get_alternative_input_port(DB_INPUT_PORT_TYPE port) const;
    void print_delay_tree(s_tim_delay_tree_node const* root, FILE* stream) const;

    // Block type preferences and element compatibility.

    void alloc_and_load_block_type_preferences();
    void load_block_type_preferences();
    void set_preferred_port_types(DEV_ELEMENT_ENUM element, DB_OUTPUT_PORT_TYPE oport,
                                  DB_INPUT_PORT_TYPE iport);
    void set_preferred_port_types_override(DEV_ELEMENT_ENUM element, DB_OUTPUT_PORT_TYPE oport,
                                           DB_INPUT_PORT_TYPE iport);
    void set_preferred_subblock_types(DEV_ELEMENT_ENUM element, ELEMENT_AND_IMPL source,
                                      ELEMENT_AND_IMPL sink);
    void set_preferred_subblock_types_override(DEV_ELEMENT_ENUM element, ELEMENT_AND_IMPL source,
                                               ELEMENT_AND_IMPL sink);
    void restore_preferred_subblock_and_port_types();
    void alloc_and_load_preferred_src_blk_type_for_dev_element();
    void set_preferred_src_blk_type_for_dev_element(DEV_ELEMENT_ENUM elem, DEV_ELEMENT_ENUM blk_type);
    /// Whether the element meets one of the candidates; `matched` then names the element type it meets as.
    bool elements_are_compatible(DEV_ELEMENT_ENUM element, std::vector<ELEMENT_AND_IMPL> const& candidates,
                                 DEV_ELEMENT_ENUM& matched) const;
    /// The record of an element's block type; null when it is no block type of the die.
    BLOCK_TYPE_PREFERENCES const* get_block_type_preferences(DEV_ELEMENT_ENUM element) const;
    DEV_ELEMENT_ENUM get_preferred_src_blk_type(DEV_ELEMENT_ENUM re_type) const {
        return m_preferred_src_blk_type_for_dev_element[re_type];
    }

    // Source and sink cell choice.

    void alloc_and_load_best_block_info_at_coordinate();
    void set_last_resort_cell_info();
    void set_best_block_info_at_coord(POSITION pos, BLOCK_INFO info);
    BLOCK_INFO get_best_block_info_at_coord(POSITION pos) const;
    void find_best_cell_coordinates(s_tim_delay_tree_node const* node, bool source, POSITION& pos,
                                    BLOCK_INFO& info) const;
    POSITION get_position_of_overlapped_block_if_exists(POSITION pos, int z) const;
    unsigned int get_best_cell_node_at_location(POSITION pos, BLOCK_INFO info, bool source,
                                                DEV_ELEMENT_ENUM& element, bool match_sub_loc,
                                                int sub_loc) const;
    s_tim_delay_tree_node* create_best_cell_node(s_tim_delay_tree_node const* node, bool source,
                                                 bool match_sub_loc, int sub_loc) const;
    unsigned int get_last_resort_cell_gid() const { return m_last_resort_cell_gid; }
    DEV_ELEMENT_ENUM get_last_resort_cell_element() const { return m_last_resort_cell_element; }

private:
    int block_type_index(DEV_ELEMENT_ENUM element) const;
    bool subblock_matches(ELEMENT_AND_IMPL wanted, DEV_ELEMENT_ENUM element, int phys_impl) const;
    /// The implementation, among its type's, that the block has; null when its type lists none of its
    /// number.
    ZORD_BLK_PHYSICAL_IMPLEMENTATION const* physical_implementation_of(ZORD_PLACE_BLOCK const& block) const;

    /// One engine per timing model; the interface owns them.
    std::map<dat_timing_models, std::unique_ptr<TAPI_ADVANCED_SPICE_RC>> m_tapi_advanced_spice_rc_container;
    int m_num_fdi_paths_sampled = 0;
    std::vector<int> m_block_type_index_for_dev_element;
    std::vector<BLOCK_TYPE_PREFERENCES> m_block_type_preferences;
    std::vector<DEV_ELEMENT_ENUM> m_preferred_src_blk_type_for_dev_element;
    std::vector<BLOCK_INFO> m_best_block_info_at_coord;
    unsigned int m_last_resort_cell_gid = 0xFFFFFFFFu;
    DEV_ELEMENT_ENUM m_last_resort_cell_element = DEV_ELEMENT_MAX;
    bool m_arch_use_z_coordinates = false;
    DEV_DEVICE* m_dev_device = nullptr;
    ZORD_DIE_INFO_BODY* m_zord_die_info_body = nullptr;
    ZORD_PLACE_INFO* m_place_info = nullptr;
    DEV_FAMILY_ENUM m_internal_family_enum = DEV_FAMILY_INVALID;
    DEV_FAMILY_ENUM m_base_family_enum = DEV_FAMILY_INVALID;
    std::unique_ptr<std::ofstream> m_load_dumping_stream;
    bool m_use_new_sampling_path_construction = false;
};
