// The handle through which the product reaches the fitter delay information of one die. It owns one body,
// which holds the tables; the handle's members read them, and the installers are reached through the body.
#pragma once

#include "ddb/zord/model/zord_delay.h"
#include "host/names/dat_timing_models.h"
#include "host/names/db_port_type_enums.h"

class FIO_PATH;
class ZORD_DIE_INFO;
class ZORD_FITTER_DELAY_ELEMENT;
class ZORD_FITTER_DELAY_INFO_BODY;

class ZORD_API ZORD_FITTER_DELAY_INFO : public MEM_TRACKED<ZORD_FITTER_DELAY_INFO> {
public:
    /// What the body records for one type-to-type switch.
    class ZORD_API SWITCH_PROPERTY : public ZORD_PDB_OBJECT<SWITCH_PROPERTY> {
    public:
        ZORD_MULTI_DELAY_ID_PAIR delay_id;
        /// Kept for the switches whose front delay the builder lumped; carried through both formats.
        bool is_front_delay_lumped = false;

        template <class FIELDS>
        static void pdb_fields(FIELDS& fields) {
            fields.seed(0x725b5676);
            PDB_FIELD(delay_id);
            PDB_FIELD(is_front_delay_lumped);
        }
    };

    /// The electrical summary of one routing node.
    class ZORD_API NODE_RC_PROPERTIES : public ZORD_PDB_OBJECT<NODE_RC_PROPERTIES> {
    public:
        float resistance = 0;
        /// What the node's driver charges: its own wire and the inputs that it drives.
        float capacitance = 0;
        float rc = 0;
        float own_capacitance = 0;
        DEV_ROUTING_SWITCH_ENUM driver_type = DEV_ROUTING_SWITCH_ENUM{};
        int logical_length = 0;

        template <class FIELDS>
        static void pdb_fields(FIELDS& fields) {
            fields.seed(0x2d356f5d);
            PDB_FIELD(resistance);
            PDB_FIELD(capacitance);
            PDB_FIELD(rc);
            PDB_FIELD(own_capacitance);
            PDB_FIELD(driver_type);
            PDB_FIELD(logical_length);
        }
    };

    /// The route types of the multicorner scaling factors.
    enum SCALING_FACTOR_ROUTE_TYPE : int {
        SCALING_FACTOR_ROUTE_LOCAL = 0,
        SCALING_FACTOR_ROUTE_GLOBAL = 1,
        SCALING_FACTOR_ROUTE_MAX = 2,
    };

    /// The sixteen standard routing paths whose delay the fitter estimates, 0 to 15; the architecture gives
    /// them their meaning.
    enum PATH_DELAY_TYPE : int {};

    /// An empty body, not bound to a die.
    ZORD_FITTER_DELAY_INFO();
    ~ZORD_FITTER_DELAY_INFO();
    ZORD_FITTER_DELAY_INFO(ZORD_FITTER_DELAY_INFO const&) = delete;
    ZORD_FITTER_DELAY_INFO& operator=(ZORD_FITTER_DELAY_INFO const&) = delete;

    /// Unchecked.
    ZORD_FITTER_DELAY_INFO_BODY* get_body() { return m_body; }
    ZORD_FITTER_DELAY_INFO_BODY const* get_body() const { return m_body; }

    bool is_data_loaded() const;
    /// Empties the body; it stays bound.
    void destroy_data();
    /// Reads the body from the family-level archive, unless it holds data already; families with several
    /// operating conditions fold their fast corner into the scaling factors. False, keeping the body, when
    /// the archive holds none.
    bool load_data(bool optimize_fast_corner);
    /// The normal-corner body with the scaling factors folded from its samples (and those of the fast
    /// corner). The caller owns it.
    ZORD_FITTER_DELAY_INFO_BODY* load_body_based_on_operating_conditions(bool optimize_fast_corner);
    /// Replaces the body by one that was read.
    void replace_body(ZORD_FITTER_DELAY_INFO_BODY* body);

    std::pair<float, float> get_delay_scaling_factors(int route_type, dat_timing_models corner,
                                                      bool fall_based, CDB_PWR_TILE_SETTING_ENUM pwr_setting,
                                                      bool rising) const;

    // The router's queries, as the body answers them. Fatal without a body.
    void load_delay_query_data(bool need_timing);
    void free_delay_query_data();
    ZORD_DELAY query_switch_delay(unsigned from_gid, unsigned to_gid, CDB_PWR_TILE_SETTING_ENUM from_setting,
                                  CDB_PWR_TILE_SETTING_ENUM to_setting) const;
    ZORD_DELAY query_wire_delay(unsigned wire_gid, CDB_PWR_TILE_SETTING_ENUM pwr_state) const;
    ZORD_DELAY query_leim_delta_delay(unsigned int node_gid, int leim_index,
                                      CDB_PWR_TILE_SETTING_ENUM unused_setting,
                                      CDB_PWR_TILE_SETTING_ENUM pwr_setting) const;
    ZORD_DELAY query_oterm_delta_delay(unsigned int block_gid, DB_OUTPUT_PORT_TYPE oport, unsigned int unused,
                                       unsigned int node_gid, CDB_PWR_TILE_SETTING_ENUM unused_setting,
                                       CDB_PWR_TILE_SETTING_ENUM pwr_setting) const;
    ZORD_DELAY query_fanout_effect_delay(unsigned int from_gid, unsigned int to_gid,
                                         CDB_PWR_TILE_SETTING_ENUM from_setting,
                                         CDB_PWR_TILE_SETTING_ENUM to_setting) const;
    ZORD_DELAY get_cached_path_delay(PATH_DELAY_TYPE path_type) const;

    // The body's tables, as its lookups of the same names answer them. Fatal without a body.
    ZORD_FITTER_DELAY_ELEMENT const* get_fitter_delay_element(DEV_ELEMENT_ENUM element_type) const;
    bool has_fitter_delay_element(DEV_ELEMENT_ENUM element_type) const;
    MEM_VECTOR<DEV_ELEMENT_ENUM> const& get_vector_of_contained_elements() const;
    bool has_switch_property(DEV_ELEMENT_ENUM from, DEV_ELEMENT_ENUM to) const;
    SWITCH_PROPERTY const& get_switch_property(DEV_ELEMENT_ENUM from, DEV_ELEMENT_ENUM to) const;
    bool has_gid_based_switch_property(unsigned from, unsigned to) const;
    ZORD_DELAY_ID_PAIR const& get_gid_based_switch_property(unsigned from, unsigned to,
                                                            CDB_PWR_TILE_SETTING_ENUM pwr_setting) const;
    bool has_rc_based_switch_property(short from, short to) const;
    ZORD_DELAY_ID_PAIR const& get_rc_based_switch_property(short from, short to,
                                                           CDB_PWR_TILE_SETTING_ENUM pwr_setting) const;
    MEM_VECTOR<ZORD_ELEM_PAIR> const& get_switch_delay_list() const;
    MEM_VECTOR<ZORD_GID_PAIR> const& get_gid_based_switch_delay_list() const;
    MEM_VECTOR<ZORD_WCID_PAIR> const& get_rc_based_switch_delay_list() const;
    MEM_VECTOR<int> const& get_switch_delay_lookup() const;
    bool has_leim_switch_adjustment_delay(DB_INPUT_PORT_TYPE iport) const;
    ZORD_DELAY const& get_leim_switch_adjustment_delay(DB_INPUT_PORT_TYPE iport,
                                                       CDB_PWR_TILE_SETTING_ENUM pwr_setting) const;
    bool has_lab_output_mode_delta_delay(DB_OUTPUT_PORT_TYPE oport) const;
    ZORD_DELAY const& get_lab_output_mode_delta_delay(DB_OUTPUT_PORT_TYPE oport,
                                                      CDB_PWR_TILE_SETTING_ENUM pwr_setting) const;
    bool has_refined_src_wire_class_id(ZORD_WCID_PAIR& wcid_pos) const;
    short get_refined_src_wire_class_id(ZORD_WCID_PAIR& wcid_pos) const;
    bool has_refined_dest_wire_class_id(ZORD_WCID_SWITCH_PAIR& wcid_switch) const;
    short get_refined_dest_wire_class_id(ZORD_WCID_SWITCH_PAIR& wcid_switch) const;
    bool has_elem_pair_switch_type(ZORD_ELEM_PAIR& elem_pair) const;
    ZORD_SWITCH_SAMPLING_TYPE_ENUM get_elem_pair_switch_type(ZORD_ELEM_PAIR& elem_pair) const;
    MEM_VECTOR<ZORD_ELEM_PAIR> const& get_elem_pair_switch_type_list() const;
    MEM_VECTOR<ZORD_WCID_PAIR> const& get_refined_src_wire_class_id_pair_list() const;
    MEM_VECTOR<ZORD_WCID_SWITCH_PAIR> const& get_refined_dest_wire_class_id_pair_list() const;
    ZORD_WCID_TO_RC_MAP const& get_wcid_to_rc_map() const;
    ZORD_WIRE_POS_DELAY_MAP const& get_wire_pos_delay_map() const;

    /// The delay sampled at one position of a wire class, or the unset marker.
    ZORD_DELAY get_per_wc_wire_position_delay(short wcid, short pos) const;

private:
    ZORD_FITTER_DELAY_INFO_BODY const& body() const;

    ZORD_FITTER_DELAY_INFO_BODY* m_body;
};

extern "C" {
ZORD_API ZORD_FITTER_DELAY_INFO* zord_fdi_drl_mem_new();
ZORD_API void zord_fdi_drl_mem_delete(ZORD_FITTER_DELAY_INFO* fdi_ptr);
ZORD_API bool zord_fdi_drl_is_data_loaded(ZORD_FITTER_DELAY_INFO* fdi_ptr);
ZORD_API void zord_fdi_drl_destory_data(ZORD_FITTER_DELAY_INFO* fdi_ptr);
ZORD_API void zord_fdi_drl_set_die_info(ZORD_FITTER_DELAY_INFO* fdi_ptr, ZORD_DIE_INFO* die_info);
ZORD_API bool zord_fdi_drl_write_data_to_pdb(ZORD_FITTER_DELAY_INFO* fdi_ptr, FIO_PATH& path);
ZORD_API bool zord_fdi_drl_load_data(ZORD_FITTER_DELAY_INFO* fdi_ptr);
ZORD_API bool zord_fdi_drl_load_data_from_pdb(ZORD_FITTER_DELAY_INFO* fdi_ptr, ZORD_DIE_INFO* die_info);
ZORD_API bool zord_fdi_drl_load_data_from_ascii(ZORD_FITTER_DELAY_INFO* fdi_ptr, ZORD_DIE_INFO* die_info,
                                                FIO_PATH& path);
}
