/*
 * Gives each clock tile a configuration tree, fills it with gclk settings derived from the routing
 * inside the tile, and maps atom ports onto the tile's physical ports. create_configs has to come
 * first, because it fetches the walker that the later steps insist on. populate_config then stores
 * the device and the line-port names of the tile's variant, and starts walks that call back into
 * visit_edge, whose handlers write the settings. The port maps come after the walks, since they
 * read the port lists kept in the walker.
 */
#include "db/u2b2/clock/u2b2_kd_dcm_config_creator_module.h"

#include "db/u2b2/config/u2b2_cfg_db.h"
#include "db/u2b2/config/u2b2_config.h"
#include "db/u2b2/framework/u2b2_port_map_db.h"
#include "host/core/gen_string.h"
#include "host/design/dbcm_chip.h"
#include "host/design/dbcm_device.h"

#include <algorithm>
#include <vector>

namespace {

/// The tile classes, in the order the class tests try them.
enum class TILE_CLASS { NONE, TOP, MIDDLE, BOTTOM };

/// The gclk indexes that each class drives: [first, first + 4).
constexpr unsigned TOP_FIRST_GCLK = 0;
constexpr unsigned MIDDLE_FIRST_GCLK = 4;
constexpr unsigned BOTTOM_FIRST_GCLK = 8;
constexpr unsigned GCLKS_PER_TILE = 4;

/// The highest y of a tile below the data register.
constexpr int DATA_REGISTER_Y = 111;

/// The index that selects the global input in the pre-multiplexer.
constexpr unsigned GCLK_INPUT_INDEX = 11;

/// A top-level port whose base holds one of these keeps its index in the physical name.
constexpr char const* CLOCK_NET_FRAGMENTS[] = {"gclk",   "rclk",    "ffthru", "tribuf", "rckdrv",
                                               "gckdrv", "ioclkin", "spclk",  "lpclk"};

// The range is half open: with first = 4 it accepts 4 to 7 and refuses 8, so neighbouring classes
// never share an index.
bool in_class(unsigned index, unsigned first) {
    return index >= first && index < first + GCLKS_PER_TILE;
}

char const* kind_text(U2B2_PORT_MAP_TYPE_ENUM kind) {
    switch (kind) {
    case U2B2_PORT_MAP_TYPE_ENUM::TIMING: return "timing";
    case U2B2_PORT_MAP_TYPE_ENUM::TOP_LEVEL: return "top_level";
    default: return "unknown";
    }
}

} // namespace

// --- The creator
// -----------------------------------------------------------------------------------------------

U2B2_KD_DCM_CONFIG_CREATOR_MODULE::U2B2_KD_DCM_CONFIG_CREATOR_MODULE()
    : m_dcm_type("dcm"), m_cc_dcm_io_t("cc_dcm_io_t"), m_cc_dcm_io_t_lpmux("cc_dcm_io_t_lpmux"),
      m_cc_dcm_io_m_1("cc_dcm_io_m_1"), m_cc_dcm_io_m_2("cc_dcm_io_m_2"), m_cc_dcm_io_b_0("cc_dcm_io_b_0"),
      m_cc_dcm_io_b_1("cc_dcm_io_b_1"), m_cc_dcm_io_b_2("cc_dcm_io_b_2"),
      m_cc_dcm_io_b_lpmux("cc_dcm_io_b_lpmux"), m_cc_dcm_io_b_lpmux_1("cc_dcm_io_b_lpmux_1") {}

// The walker is borrowed from the bundle, so it is not deleted here.
U2B2_KD_DCM_CONFIG_CREATOR_MODULE::~U2B2_KD_DCM_CONFIG_CREATOR_MODULE() = default;

void U2B2_KD_DCM_CONFIG_CREATOR_MODULE::create_configs(DBCM_INTENT_INSTANCE const* instance,
                                                       U2B2_CFG_DB* db) {
    BCM_SYMBOL const type = instance->get_type();
    if (!is_top_level_dcm_bcm(type))
        return;
    BCM_HPATH const* const path = instance->get_path();
    BCM_SYMBOL const name(path->get_name());
    u2b2_cdb_msg_debug("::create_configs: Creating hierarchical config for %s", name.cname());
    // The tree has no owner until the database accepts it, which the lookup after add_config finds
    // out.
    auto* const config = new U2B2_CONFIG(m_dcm_type, type);
    config->create_hier_config(path);
    db->add_config(name, config);
    if (db->get_config(name) != config)
        delete config; // the tile's first configuration stays
    // This runs even when the new tree was dropped, so the walker is set after any tile has passed
    // through. Once set it is not fetched again, so the bundle's walker must live as long as this
    // creator uses it.
    if (!m_walker) {
        DBCM_BUNDLE const* const context = DBCM_BUNDLE_SINGLETON::get_bundle();
        U2B2_CDB_CHECK(context);
        m_walker = context->m_walker;
    }
}

// Stops with a fatal check instead of handing out null, so callers can use the result directly.
// get_walker in the header returns the bare pointer, null included.
U2B2_BLC_WALKER* U2B2_KD_DCM_CONFIG_CREATOR_MODULE::walker() const {
    U2B2_CDB_CHECK_MSG(m_walker, "m_walker != NULL");
    return m_walker;
}

void U2B2_KD_DCM_CONFIG_CREATOR_MODULE::port_map(U2B2_PORT_MAP_DB*, U2B2_CONFIG const*,
                                                 CDB_CHIP_DB_ENTRY const*, DBCM_CHIP const*) {}

void U2B2_KD_DCM_CONFIG_CREATOR_MODULE::visit_edge_into_atom(
    U2B2_CONFIG*, std::string const&, std::string const&, unsigned, DB_INPUT_PORT_TYPE, unsigned short,
    U2B2_NETLIST::U2B2_AUTO_PTR<U2B2_NETLIST::NODE> const*) {}

void U2B2_KD_DCM_CONFIG_CREATOR_MODULE::visit_edge_from_atom(
    U2B2_CONFIG*, U2B2_NETLIST::U2B2_AUTO_PTR<U2B2_NETLIST::NODE> const&, DB_OUTPUT_PORT_TYPE, unsigned short,
    std::string const&, std::string const&, unsigned) {}

std::list<VGL::UID32> U2B2_KD_DCM_CONFIG_CREATOR_MODULE::get_top_level_physical_ports(CDB_ATOM_ITERM*) {
    return {};
}

std::list<VGL::UID32> U2B2_KD_DCM_CONFIG_CREATOR_MODULE::get_top_level_physical_ports(CDB_ATOM_OTERM*) {
    return {};
}

bool U2B2_KD_DCM_CONFIG_CREATOR_MODULE::is_top_dcm_tile_variant(BCM_SYMBOL type) const {
    return type == m_cc_dcm_io_t || type == m_cc_dcm_io_t_lpmux;
}

bool U2B2_KD_DCM_CONFIG_CREATOR_MODULE::is_middle_dcm_tile_variant(BCM_SYMBOL type) const {
    return type == m_cc_dcm_io_m_1 || type == m_cc_dcm_io_m_2;
}

bool U2B2_KD_DCM_CONFIG_CREATOR_MODULE::is_bottom_dcm_tile_variant(BCM_SYMBOL type) const {
    return type == m_cc_dcm_io_b_0 || type == m_cc_dcm_io_b_1 || type == m_cc_dcm_io_b_2 ||
           type == m_cc_dcm_io_b_lpmux || type == m_cc_dcm_io_b_lpmux_1;
}

// The three classes have no variant in common, so the order of the tests does not matter here. A
// new variant has to join one of them, or its tiles get neither a configuration, settings nor port
// maps.
bool U2B2_KD_DCM_CONFIG_CREATOR_MODULE::is_top_level_dcm_bcm(BCM_SYMBOL type) const {
    return is_top_dcm_tile_variant(type) || is_middle_dcm_tile_variant(type) ||
           is_bottom_dcm_tile_variant(type);
}

// Depends on m_device, so it is fatal before the first populate_config. The path is looked up in
// the device of the latest call, which must be the one that cfg belongs to.
BCM_SYMBOL U2B2_KD_DCM_CONFIG_CREATOR_MODULE::get_config_type(U2B2_CONFIG* cfg) const {
    U2B2_CDB_CHECK(m_device);
    DBCM_INTENT_INSTANCE const* const instance = m_device->get_intent_instance(cfg->m_instance_path);
    U2B2_CDB_CHECK(instance);
    return instance->get_type();
}

// The namespace symbol is looked up at the first call and then reused for every setting name and
// value.
VSYM U2B2_KD_DCM_CONFIG_CREATOR_MODULE::vsym(char const* name) {
    static VSYM const name_space = VSYM::use_namespace("cc_dcm");
    return VSYM::use(name_space, name);
}

VSYM U2B2_KD_DCM_CONFIG_CREATOR_MODULE::indexed_vsym(char const* format, unsigned index) {
    return vsym(u2b2_format_indexed(format, index).c_str());
}

BCM_SYMBOL U2B2_KD_DCM_CONFIG_CREATOR_MODULE::indexed_bsym(char const* format, unsigned index) {
    return BCM_SYMBOL(u2b2_format_indexed(format, index).c_str());
}

// --- The walk and its settings
// ---------------------------------------------------------------------------------

void U2B2_KD_DCM_CONFIG_CREATOR_MODULE::populate_config(U2B2_CONFIG* cfg, CDB_CHIP_DB_ENTRY* chip,
                                                        DBCM_DEVICE const* device) {
    // Stored before the variant test because get_config_type and is_above_data_register, which run
    // inside the walk, take no device argument and read this member.
    m_device = device;
    DBCM_INTENT_INSTANCE const* const instance = device->get_intent_instance(cfg->m_instance_path);
    if (!instance || !is_top_level_dcm_bcm(instance->get_type()))
        return;
    u2b2_cdb_msg_debug("::populate_config %s", cfg->m_instance_path->get_name().cname());
    // Must precede the walks: visit_edge compares port names with the two members set here, and
    // they still hold the previous tile's names until then.
    set_dcm_variant_specific_symbols(cfg);
    U2B2_BLC_WALKER* const blc_walker = walker();
    blc_walker->prepare_to_walk_block(cfg, chip, device);
    std::vector<BCM_SYMBOL> ports;
    // Inputs are walked before bidirectional ports. Pure outputs are not starting points.
    for (IHC_PORT_TYPE const direction : {IHC_PORT_INPUT, IHC_PORT_BIDIR}) {
        instance->get_intent()->get_ports(ports, direction);
        for (BCM_SYMBOL const port : ports)
            blc_walker->walk_intrablock_routing_from_toplevel_port(
                cfg, chip, device, BLC_PORT_TYPE_ENUM_TO_STRING[direction], port.cname(), this);
    }
}

// The two names are the ends of the gclk line through a tile. "gclk" is the second end in top and
// middle tiles but the first in bottom ones, so the same port name leads to different handling by
// class. A type outside the classes would keep the old names, but populate_config has already
// turned those away.
void U2B2_KD_DCM_CONFIG_CREATOR_MODULE::set_dcm_variant_specific_symbols(U2B2_CONFIG* cfg) {
    BCM_SYMBOL const type = get_config_type(cfg);
    if (is_top_dcm_tile_variant(type) || is_middle_dcm_tile_variant(type)) {
        m_gclk_line_port_a = "gclk__ffthru";
        m_gclk_line_port_b = "gclk";
    } else if (is_bottom_dcm_tile_variant(type)) {
        m_gclk_line_port_a = "gclk";
        m_gclk_line_port_b = "gclk_tribuf";
    }
}

// The three tests exclude one another for the names in use, so an edge reaches at most one handler
// and other edges are ignored. In a top tile, CLOCK_OUT[2] => gclk[2] goes to the second handler,
// and gclk__ffthru[2] => gclk[2] or its reverse to the third.
void U2B2_KD_DCM_CONFIG_CREATOR_MODULE::visit_edge(U2B2_CONFIG* cfg, std::string const& from_block,
                                                   std::string const& from_port, unsigned from_index,
                                                   std::string const& to_block, std::string const& to_port,
                                                   unsigned to_index) {
    if (to_port == "MUX_INPUT")
        handle_edge_from_gclk_mux_input_to_gclk_mux(cfg, from_block, from_port, from_index, to_block, to_port,
                                                    to_index);
    if (from_port == "CLOCK_OUT" && (to_port == m_gclk_line_port_a || to_port == m_gclk_line_port_b))
        handle_edge_from_gclk_clock_out(cfg, from_block, from_port, from_index, to_block, to_port, to_index);
    if ((from_port == m_gclk_line_port_a && to_port == m_gclk_line_port_b) ||
        (from_port == m_gclk_line_port_b && to_port == m_gclk_line_port_a))
        handle_edge_gclk_line(cfg, from_block, from_port, from_index, to_block, to_port, to_index);
}

void U2B2_KD_DCM_CONFIG_CREATOR_MODULE::handle_edge_from_gclk_mux_input_to_gclk_mux(
    U2B2_CONFIG* cfg, std::string const&, std::string const& from_port, unsigned from_index,
    std::string const& to_block, std::string const& to_port, unsigned to_index) {
    u2b2_cdb_msg_debug("Edge: %s[%u] => %s[%u]", from_port.c_str(), from_index, to_port.c_str(), to_index);
    unsigned gmux_index = 0;
    // The target block's cluster index picks the multiplexer, while to_index is the input on it. A
    // MUX_INPUT outside a GCLK_CLUSTER belongs to no gmux child and is skipped.
    if (!U2B2_BLC_WALKER::contained_in(to_block, "GCLK_CLUSTER", &gmux_index, nullptr))
        return;
    // The child exists only if the tree built by create_configs has a gmux of this number; a
    // missing one is fatal rather than a lost setting.
    U2B2_CONFIG* const gmux_config = cfg->get_child(indexed_bsym("gmux%u", gmux_index));
    U2B2_CDB_CHECK(gmux_config);
    // Only input 11 opens the pre-multiplexer. An edge to input 3 gives VSS_SEL and IN3, one to
    // input 11 gives GCLK_INPUT_11 and IN11.
    set_attribute(gmux_config, vsym("att_premuxsel"),
                  vsym(to_index == GCLK_INPUT_INDEX ? "GCLK_INPUT_11" : "VSS_SEL"));
    set_attribute(gmux_config, vsym("att_gclkmuxsel"), indexed_vsym("IN%u", to_index));
    // These two values do not depend on the input: every multiplexer with a routed input gets
    // them.
    set_attribute(gmux_config, vsym("att_enout_sel"), vsym("ENOUT"));
    set_attribute(gmux_config, vsym("att_engctrl"), vsym("PRESET"));
}

// The signal leaves a multiplexer of this tile, so the tile itself has to drive the line. The gclk
// number comes from the cluster index of the source block, not from from_index or to_index.
void U2B2_KD_DCM_CONFIG_CREATOR_MODULE::handle_edge_from_gclk_clock_out(
    U2B2_CONFIG* cfg, std::string const& from_block, std::string const&, unsigned from_index,
    std::string const&, std::string const& to_port, unsigned to_index) {
    u2b2_cdb_msg_debug("Edge: CLOCK_OUT[%u] => %s[%u]", from_index, to_port.c_str(), to_index);
    unsigned gmux_index = 0;
    if (!U2B2_BLC_WALKER::contained_in(from_block, "GCLK_CLUSTER", &gmux_index, nullptr))
        return;
    set_gclk_tri_state_to_pass_through(cfg, gmux_index, true);
    // In a bottom tile the second line port is gclk_tribuf, so only an edge that goes there also
    // sets the bus-line drivers. An edge to plain gclk sets the tri-state select alone.
    if (to_port == m_gclk_line_port_b && is_bottom_dcm_tile_variant(get_config_type(cfg)))
        set_bottom_tile_gclk_bus_line_to_pass_through(cfg, gmux_index, true);
}

void U2B2_KD_DCM_CONFIG_CREATOR_MODULE::handle_edge_gclk_line(U2B2_CONFIG* cfg, std::string const&,
                                                              std::string const& from_port,
                                                              unsigned from_index, std::string const&,
                                                              std::string const& to_port, unsigned to_index) {
    // The line keeps its number across the tile, and from_index alone is used for both ends below,
    // so differing indexes would configure the wrong gclk.
    U2B2_CDB_CHECK(from_index == to_index);
    u2b2_cdb_msg_debug("Edge: %s[%u] => %s[%u]", from_port.c_str(), from_index, to_port.c_str(), to_index);
    // The signal merely passes along the line here, so the tile's own driver is switched off, in
    // contrast to the CLOCK_OUT case. A bottom tile still has to let the bus line through, in
    // whichever direction the edge was found.
    set_gclk_tri_state_to_pass_through(cfg, from_index, false);
    if (is_bottom_dcm_tile_variant(get_config_type(cfg)))
        set_bottom_tile_gclk_bus_line_to_pass_through(cfg, from_index, true);
}

// An index that the tile's class does not drive is left without a setting, which is normal for
// lines passing through. A top tile with gclk 2 and pass false gets att_tristate_sel_gclk2 =
// NOSELG2, with gclk 5 nothing; a bottom tile with gclk 9 and pass true gets att_gclktri9_pre =
// GCLK9.
void U2B2_KD_DCM_CONFIG_CREATOR_MODULE::set_gclk_tri_state_to_pass_through(U2B2_CONFIG* cfg,
                                                                           unsigned gmux_index, bool pass) {
    U2B2_CDB_CHECK(gmux_index <= LAST_GCLK_IN_BOTTOM_TILE);
    BCM_SYMBOL const type = get_config_type(cfg);
    if (is_top_dcm_tile_variant(type) || is_middle_dcm_tile_variant(type)) {
        unsigned const first = is_top_dcm_tile_variant(type) ? TOP_FIRST_GCLK : MIDDLE_FIRST_GCLK;
        if (in_class(gmux_index, first))
            set_attribute(cfg, indexed_vsym("att_tristate_sel_gclk%u", gmux_index),
                          indexed_vsym(pass ? "SELG%u" : "NOSELG%u", gmux_index));
    } else if (in_class(gmux_index, BOTTOM_FIRST_GCLK)) {
        set_attribute(cfg, indexed_vsym("att_gclktri%u_pre", gmux_index),
                      indexed_vsym(pass ? "GCLK%u" : "TRISTATE%u", gmux_index));
    }
}

// Always writes both the up and the down setting, so the two cannot disagree about the direction.
// With pass false both are tri-stated. With pass true exactly one side drives: gclk 9 above the
// data register gives TRI9_UP and GCLK9A_DN, while gclk 2 below it gives GCLK2_UP and TRI2_DN,
// without the suffix because 2 lies outside 8 to 11.
void U2B2_KD_DCM_CONFIG_CREATOR_MODULE::set_bottom_tile_gclk_bus_line_to_pass_through(U2B2_CONFIG* cfg,
                                                                                      unsigned gmux_index,
                                                                                      bool pass) {
    VSYM up;
    VSYM down;
    if (!pass) {
        up = indexed_vsym("TRI%u_UP", gmux_index);
        down = indexed_vsym("TRI%u_DN", gmux_index);
    } else {
        // The gclk form carries the bottom tile's suffix; the side towards the data register is tri-stated.
        std::string const suffix = in_class(gmux_index, BOTTOM_FIRST_GCLK) ? "A" : "";
        auto const form = [&](char const* kind, char const* s, char const* end) {
            return vsym((kind + std::to_string(gmux_index) + s + end).c_str());
        };
        bool const above = is_above_data_register(cfg);
        up = above ? form("TRI", "", "_UP") : form("GCLK", suffix.c_str(), "_UP");
        down = above ? form("GCLK", suffix.c_str(), "_DN") : form("TRI", "", "_DN");
    }
    set_attribute(cfg, indexed_vsym("att_gclktri%u_final_up", gmux_index), up);
    set_attribute(cfg, indexed_vsym("att_gclktri%u_final_dn", gmux_index), down);
}

// A tile at y 111 still counts as below, one at 112 as above. Both the device and the instance
// must be known, or the check is fatal.
bool U2B2_KD_DCM_CONFIG_CREATOR_MODULE::is_above_data_register(U2B2_CONFIG* cfg) const {
    U2B2_CDB_CHECK(m_device);
    DBCM_INTENT_INSTANCE const* const instance = m_device->get_intent_instance(cfg->m_instance_path);
    U2B2_CDB_CHECK(instance);
    DBCM_COORDINATE const at = m_device->get_uid_mapping(instance->get_name());
    // The cast makes the comparison signed, so a 16-bit y of 0xFFFF reads as -1 and counts as
    // below.
    return static_cast<std::int16_t>(at.y()) > DATA_REGISTER_Y;
}

// The handlers write through this one method, so each setting also shows up in the debug log with
// its full path.
void U2B2_KD_DCM_CONFIG_CREATOR_MODULE::set_attribute(U2B2_CONFIG* cfg, VSYM const& name, VSYM const& value) {
    cfg->m_settings->set_symbol(name, value);
    u2b2_cdb_msg_debug(" %s.%s => %s", cfg->m_instance_path->get_path(".", true).c_str(), name.cname(),
                       value.cname());
}

// --- Port maps
// --------------------------------------------------------------------------------------------------

void U2B2_KD_DCM_CONFIG_CREATOR_MODULE::port_map_timing(U2B2_PORT_MAP_DB* db, U2B2_CONFIG const* cfg,
                                                        DBCM_CHIP const* chip) {
    port_map_helper(db, cfg, chip, U2B2_PORT_MAP_TYPE_ENUM::TIMING);
}

void U2B2_KD_DCM_CONFIG_CREATOR_MODULE::port_map_top_level(U2B2_PORT_MAP_DB* db, U2B2_CONFIG const* cfg,
                                                           DBCM_CHIP const* chip) {
    port_map_helper(db, cfg, chip, U2B2_PORT_MAP_TYPE_ENUM::TOP_LEVEL);
}

// Serves both map kinds with the same names and checks, so the timing and top-level maps agree on
// every port; they differ only in the kind passed on and in the unmapping at the end. The device
// comes from the chip, not from m_device, so the result does not depend on which tile was
// populated last.
void U2B2_KD_DCM_CONFIG_CREATOR_MODULE::port_map_helper(U2B2_PORT_MAP_DB* db, U2B2_CONFIG const* cfg,
                                                        DBCM_CHIP const* chip, U2B2_PORT_MAP_TYPE_ENUM kind) {
    DBCM_DEVICE const* const device = chip->get_device();
    DBCM_INTENT_INSTANCE const* const instance = device->get_intent_instance(cfg->m_instance_path);
    if (!instance || !is_top_level_dcm_bcm(instance->get_type()))
        return;
    // Fatal without a walker, but only for a real tile: other configurations have already
    // returned.
    U2B2_BLC_WALKER* const blc_walker = walker();
    std::string const block_name(cfg->m_instance_path->get_name().cname());
    u2b2_cdb_msg_debug("::port_map_%s %s", kind_text(kind), block_name.c_str());
    u2b2_cdb_msg_debug("Maps:");
    for (auto const& [atom_port, top_level_port] : *blc_walker->get_top_level_port_map(block_name)) {
        // The walker's list can name atoms that this configuration does not hold; those are left
        // out of its map.
        if (!cfg->has_atom(atom_port.get_atom_id()))
            continue;
        // Lower case is needed for the search below, because the clock-net fragments are lower
        // case and find is case-sensitive.
        std::string const lowered = gen_tolower(top_level_port);
        std::string base;
        int index = 0;
        U2B2_BLC_WALKER::parse_indexed_name(lowered, &base, &index);
        // A fragment may stand anywhere in the base, not just at its start. So gclk_tribuf with
        // index 3 keeps its index, while a base that holds no fragment is looked up by the base
        // alone.
        bool const keeps_index = std::ranges::any_of(CLOCK_NET_FRAGMENTS, [&](char const* fragment) {
            return base.find(fragment) != std::string::npos;
        });
        std::string physical_name = lowered;
        if (!keeps_index) {
            if (index != 0)
                u2b2_cdb_msg_debug("Port %s does not have a zero index", lowered.c_str());
            // Dropping a nonzero index would make several ports share one physical name, so this
            // is fatal. The message before it records which port was at fault.
            U2B2_CDB_CHECK_MSG(index == 0, "top_level_port_index == 0");
            physical_name = base;
        }
        U2B2_LOGICAL_PORT const logical_port = atom_port;
        VGL::UID32 const id = device->get_port_id(cfg->m_instance_path, BCM_SYMBOL(physical_name.c_str()));
        // The kind travels with the entry, so one database can hold the timing and the top-level
        // map of the same logical port.
        db->map(logical_port, id, kind);
        u2b2_cdb_msg_debug("\tPortmap:");
        u2b2_cdb_msg_debug(" Portname: %s", physical_name.c_str());
        atom_port.print();
    }
    u2b2_cdb_msg_debug("End of maps");
    u2b2_cdb_msg_debug("Unmaps:");
    for (U2B2_ATOM_PORT const& atom_port : blc_walker->get_unmapped_logical_ports(block_name)) {
        // The timing pass goes through the same list but only logs it.
        if (kind == U2B2_PORT_MAP_TYPE_ENUM::TOP_LEVEL)
            db->unmap(atom_port);
        u2b2_cdb_msg_debug("\tPortunmap:");
        atom_port.print();
    }
    u2b2_cdb_msg_debug("End of unmaps");
}

// Only appends a record; the database is untouched until a commit. The final false marks a
// mapping, where add_unregister_mapping stores true.
void U2B2_KD_DCM_CONFIG_CREATOR_MODULE::add_register_mapping(unsigned atom_id, VSYM port,
                                                             VGL::UID32 port_id) {
    m_register_mappings.push_back({atom_id, port, port_id, false});
}

void U2B2_KD_DCM_CONFIG_CREATOR_MODULE::add_unregister_mapping(unsigned atom_id, VSYM port,
                                                               VGL::UID32 port_id) {
    m_register_mappings.push_back({atom_id, port, port_id, true});
}

// Hands the collected list to the shared helper together with the atom to commit, so the add calls
// for that atom must come before this one.
void U2B2_KD_DCM_CONFIG_CREATOR_MODULE::commit_register_mappings_for_atom(U2B2_PORT_MAP_DB* db,
                                                                          unsigned atom_id) {
    u2b2_commit_register_mappings_for_atom(m_register_mappings, db, atom_id);
}

void U2B2_KD_DCM_CONFIG_CREATOR_MODULE::commit_register_mapping(U2B2_PORT_MAP_DB* db, REGISTER_MAPPING record,
                                                                unsigned short offset) {
    u2b2_commit_register_mapping(db, record, offset);
}
