// The creator of the clock-distribution tiles. A tile is an intent instance of one of nine tile variants;
// each gets one configuration tree of type "dcm" that mirrors its path, so that every gclk multiplexer
// ("gmux%u") has a child configuration of its own.
//
// The tile's settings come from the routing that the fitter used inside it: populate_config walks the
// tile's intra-block routing from every input and bidirectional top-level port, with the creator as the
// walker's visitor, and turns three kinds of edge into gclk settings of namespace "cc_dcm" (multiplexer
// inputs, tri-state selects and, in bottom tiles, the bus-line drivers). The port maps then read what the
// walks left in the walker: every reached atom port bit maps onto the tile port it was reached from, in
// the timing and the top-level map alike; the top-level pass marks the ports reached without one.
//
// The walker comes from the published bundle at the first tile created, and serves every later tile.
#pragma once

#include "db/u2b2/framework/u2b2_blc_walker.h"
#include "db/u2b2/framework/u2b2_config_creator_module.h"
#include "db/u2b2/framework/u2b2_register_mapping.h"
#include "h/u2b2_port_map_db_sys.h"
#include "h/vsym_sys.h"

#include <list>
#include <string>

class CDB_ATOM_ITERM;
class CDB_ATOM_OTERM;

/// The highest gclk index of any tile; bottom tiles drive 8 to 11, middle ones 4 to 7, top ones 0 to 3.
inline constexpr unsigned LAST_GCLK_IN_BOTTOM_TILE = 11;

class U2B2_CDB_API U2B2_KD_DCM_CONFIG_CREATOR_MODULE : public U2B2_CONFIG_CREATOR_MODULE,
                                                       public U2B2_BLC_VISITOR {
public:
    U2B2_KD_DCM_CONFIG_CREATOR_MODULE();
    ~U2B2_KD_DCM_CONFIG_CREATOR_MODULE() override;
    U2B2_KD_DCM_CONFIG_CREATOR_MODULE(U2B2_KD_DCM_CONFIG_CREATOR_MODULE const&) = delete;
    U2B2_KD_DCM_CONFIG_CREATOR_MODULE& operator=(U2B2_KD_DCM_CONFIG_CREATOR_MODULE const&) = delete;

    /// A tile variant gets a configuration tree under its instance name, unless one is stored there; any
    /// other instance gets nothing. The first tile takes the walker from the bundle: fatal "context"
    /// without one.
    void create_configs(DBCM_INTENT_INSTANCE const* instance, U2B2_CFG_DB* db) override;
    /// Walks a tile's routing from its input, then its bidirectional ports, writing the gclk settings.
    /// Every call remembers the device; a configuration of no tile variant is left alone. Fatal without a
    /// walker.
    void populate_config(U2B2_CONFIG* cfg, CDB_CHIP_DB_ENTRY* chip, DBCM_DEVICE const* device) override;
    void port_map_timing(U2B2_PORT_MAP_DB* db, U2B2_CONFIG const* cfg, DBCM_CHIP const* chip) override;
    void port_map_top_level(U2B2_PORT_MAP_DB* db, U2B2_CONFIG const* cfg, DBCM_CHIP const* chip) override;
    /// Does nothing.
    virtual void port_map(U2B2_PORT_MAP_DB* db, U2B2_CONFIG const* cfg, CDB_CHIP_DB_ENTRY const* chip_entry,
                          DBCM_CHIP const* chip);

    // The visitor: only edges between routing elements carry settings.
    void visit_edge(U2B2_CONFIG* cfg, std::string const& from_block, std::string const& from_port,
                    unsigned from_index, std::string const& to_block, std::string const& to_port,
                    unsigned to_index) override;
    void visit_edge_into_atom(U2B2_CONFIG* cfg, std::string const& from_block, std::string const& from_port,
                              unsigned from_index, DB_INPUT_PORT_TYPE type, unsigned short index,
                              U2B2_NETLIST::U2B2_AUTO_PTR<U2B2_NETLIST::NODE> const* atom) override;
    void visit_edge_from_atom(U2B2_CONFIG* cfg, U2B2_NETLIST::U2B2_AUTO_PTR<U2B2_NETLIST::NODE> const& atom,
                              DB_OUTPUT_PORT_TYPE type, unsigned short index, std::string const& to_block,
                              std::string const& to_port, unsigned to_index) override;

    /// Nothing fills these lists.
    virtual std::list<VGL::UID32> get_top_level_physical_ports(CDB_ATOM_ITERM* iterm);
    virtual std::list<VGL::UID32> get_top_level_physical_ports(CDB_ATOM_OTERM* oterm);

    // The tile variants and their classes.
    bool is_top_dcm_tile_variant(BCM_SYMBOL type) const;
    bool is_middle_dcm_tile_variant(BCM_SYMBOL type) const;
    bool is_bottom_dcm_tile_variant(BCM_SYMBOL type) const;
    bool is_top_level_dcm_bcm(BCM_SYMBOL type) const;
    /// The type of the configuration's intent instance, from the device of the latest populate_config.
    BCM_SYMBOL get_config_type(U2B2_CONFIG* cfg) const;

    // Names of settings and children.
    static VSYM vsym(char const* name);
    /// The format filled with the index, cut to 99 characters, in "cc_dcm".
    static VSYM indexed_vsym(char const* format, unsigned index);
    /// The same in "BCM".
    static BCM_SYMBOL indexed_bsym(char const* format, unsigned index);

    // The steps of populate_config.
    void set_dcm_variant_specific_symbols(U2B2_CONFIG* cfg);
    void handle_edge_from_gclk_mux_input_to_gclk_mux(U2B2_CONFIG* cfg, std::string const& from_block,
                                                     std::string const& from_port, unsigned from_index,
                                                     std::string const& to_block, std::string const& to_port,
                                                     unsigned to_index);
    void handle_edge_from_gclk_clock_out(U2B2_CONFIG* cfg, std::string const& from_block,
                                         std::string const& from_port, unsigned from_index,
                                         std::string const& to_block, std::string const& to_port,
                                         unsigned to_index);
    void handle_edge_gclk_line(U2B2_CONFIG* cfg, std::string const& from_block, std::string const& from_port,
                               unsigned from_index, std::string const& to_block, std::string const& to_port,
                               unsigned to_index);
    /// The tri-state select of gclk `gmux_index`, where the tile's class drives it. Fatal above 11.
    void set_gclk_tri_state_to_pass_through(U2B2_CONFIG* cfg, unsigned gmux_index, bool pass);
    void set_bottom_tile_gclk_bus_line_to_pass_through(U2B2_CONFIG* cfg, unsigned gmux_index, bool pass);
    /// Whether the tile's y lies above 111.
    bool is_above_data_register(U2B2_CONFIG* cfg) const;
    void set_attribute(U2B2_CONFIG* cfg, VSYM const& name, VSYM const& value);

    // The port maps.
    void port_map_helper(U2B2_PORT_MAP_DB* db, U2B2_CONFIG const* cfg, DBCM_CHIP const* chip,
                         U2B2_PORT_MAP_TYPE_ENUM kind);
    void add_register_mapping(unsigned atom_id, VSYM port, VGL::UID32 port_id);
    void add_unregister_mapping(unsigned atom_id, VSYM port, VGL::UID32 port_id);
    void commit_register_mappings_for_atom(U2B2_PORT_MAP_DB* db, unsigned atom_id);
    void commit_register_mapping(U2B2_PORT_MAP_DB* db, REGISTER_MAPPING record, unsigned short offset);

    /// The walker that the walks record into; null until the first tile is created.
    U2B2_BLC_WALKER* get_walker() const { return m_walker; }

private:
    U2B2_BLC_WALKER* walker() const;

    REGISTER_MAPPING_LIST m_register_mappings;
    DBCM_DEVICE const* m_device = nullptr;
    U2B2_BLC_WALKER* m_walker = nullptr;
    BCM_SYMBOL m_dcm_type;
    BCM_SYMBOL m_cc_dcm_io_t;
    BCM_SYMBOL m_cc_dcm_io_t_lpmux;
    BCM_SYMBOL m_cc_dcm_io_m_1;
    BCM_SYMBOL m_cc_dcm_io_m_2;
    BCM_SYMBOL m_cc_dcm_io_b_0;
    BCM_SYMBOL m_cc_dcm_io_b_1;
    BCM_SYMBOL m_cc_dcm_io_b_2;
    BCM_SYMBOL m_cc_dcm_io_b_lpmux;
    BCM_SYMBOL m_cc_dcm_io_b_lpmux_1;
    std::string m_gclk_line_port_a;
    std::string m_gclk_line_port_b;
};
