// The port-map primitives of the I/O tile, its inversion step, and the enable register's rules.
//
// The enable register's rules stand in one table, read in order for each atom: which port, when the rule
// applies, and what it records in each map. A target maps the port onto a named physical port, marks it
// as having no physical port in that map, or records nothing.
#include "db/u2b2/io/u2b2_kd_io48tile_config_creator_module.h"

#include "db/u2b2/config/u2b2_config.h"
#include "db/u2b2/framework/u2b2_port_map_db.h"
#include "db/u2b2/io/u2b2_io_tile_vocabulary.h"
#include "host/design/dbcm_chip.h"

#include <cstdarg>
#include <cstdio>
#include <span>
#include <string>

namespace {

using VOCABULARY = U2B2_IO_TILE_VOCABULARY;

std::string format_name(char const* format, va_list arguments) {
    va_list copy;
    va_copy(copy, arguments);
    int const length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    U2B2_CDB_CHECK_MSG(length >= 0, std::string("Cannot format the port name ") + format);
    std::string name(static_cast<std::size_t>(length) + 1, '\0');
    std::vsnprintf(name.data(), name.size(), format, arguments);
    name.pop_back();
    return name;
}

U2B2_LOGICAL_PORT logical_port(U2B2_NETLIST::NODE_PTR const& node, VSYM type, unsigned short index) {
    return U2B2_LOGICAL_PORT(node->get_id(), type, index);
}

U2B2_KD_IO48TILE_CONFIG_CREATOR_MODULE::ITERM_PTR bit_zero(U2B2_KD_IO48TILE_PORT_INFO const& info,
                                                           ITERM_SYMBOL type) {
    return info.m_node->get_iterm_by_type(type, 0);
}

U2B2_KD_IO48TILE_CONFIG_CREATOR_MODULE::OTERM_PTR bit_zero(U2B2_KD_IO48TILE_PORT_INFO const& info,
                                                           OTERM_SYMBOL type) {
    return info.m_node->get_oterm_by_type(type, 0);
}

} // namespace

// ---- Primitives ----

void U2B2_KD_IO48TILE_CONFIG_CREATOR_MODULE::record_map(U2B2_KD_IO48TILE_PORT_INFO const& info,
                                                        BCM_HPATH const* path, U2B2_LOGICAL_PORT const& port,
                                                        BCM_SYMBOL name) {
    VGL::UID32 const id = info.m_device->get_port_id(path, name);
    info.m_port_map_db->map(port, id, info.m_top_level ? TOP_LEVEL : TIMING);
}

void U2B2_KD_IO48TILE_CONFIG_CREATOR_MODULE::map_iterm(U2B2_KD_IO48TILE_PORT_INFO const& info,
                                                       ITERM_PTR const& iterm, BCM_SYMBOL port) {
    U2B2_CDB_CHECK_MSG(iterm, "!iterm.is_null()");
    record_map(info, info.m_hpath, logical_port(info.m_node, iterm->get_type(), iterm->get_index()), port);
}

void U2B2_KD_IO48TILE_CONFIG_CREATOR_MODULE::map_oterm(U2B2_KD_IO48TILE_PORT_INFO const& info,
                                                       OTERM_PTR const& oterm, BCM_SYMBOL port) {
    U2B2_CDB_CHECK_MSG(oterm, "!oterm.is_null()");
    record_map(info, info.m_hpath, logical_port(info.m_node, oterm->get_type(), oterm->get_index()), port);
}

void U2B2_KD_IO48TILE_CONFIG_CREATOR_MODULE::map_iterm(U2B2_KD_IO48TILE_PORT_INFO const& info,
                                                       ITERM_SYMBOL type, BCM_SYMBOL port) {
    map_iterm(info, bit_zero(info, type), port);
}

void U2B2_KD_IO48TILE_CONFIG_CREATOR_MODULE::map_oterm(U2B2_KD_IO48TILE_PORT_INFO const& info,
                                                       OTERM_SYMBOL type, BCM_SYMBOL port) {
    map_oterm(info, bit_zero(info, type), port);
}

void U2B2_KD_IO48TILE_CONFIG_CREATOR_MODULE::map_iterm(U2B2_KD_IO48TILE_PORT_INFO const& info,
                                                       ITERM_PTR const& iterm, char const* format, ...) {
    U2B2_CDB_CHECK_MSG(iterm, "!iterm.is_null()");
    va_list arguments;
    va_start(arguments, format);
    std::string const name = format_name(format, arguments);
    va_end(arguments);
    map_iterm(info, iterm, BCM_SYMBOL(name));
}

void U2B2_KD_IO48TILE_CONFIG_CREATOR_MODULE::map_oterm(U2B2_KD_IO48TILE_PORT_INFO const& info,
                                                       OTERM_PTR const& oterm, char const* format, ...) {
    U2B2_CDB_CHECK_MSG(oterm, "!oterm.is_null()");
    va_list arguments;
    va_start(arguments, format);
    std::string const name = format_name(format, arguments);
    va_end(arguments);
    map_oterm(info, oterm, BCM_SYMBOL(name));
}

void U2B2_KD_IO48TILE_CONFIG_CREATOR_MODULE::map_iterm(U2B2_KD_IO48TILE_PORT_INFO const& info,
                                                       ITERM_SYMBOL type, char const* format, ...) {
    ITERM_PTR const iterm = bit_zero(info, type);
    U2B2_CDB_CHECK_MSG(iterm, "!iterm.is_null()");
    va_list arguments;
    va_start(arguments, format);
    std::string const name = format_name(format, arguments);
    va_end(arguments);
    map_iterm(info, iterm, BCM_SYMBOL(name));
}

void U2B2_KD_IO48TILE_CONFIG_CREATOR_MODULE::map_oterm(U2B2_KD_IO48TILE_PORT_INFO const& info,
                                                       OTERM_SYMBOL type, char const* format, ...) {
    OTERM_PTR const oterm = bit_zero(info, type);
    U2B2_CDB_CHECK_MSG(oterm, "!oterm.is_null()");
    va_list arguments;
    va_start(arguments, format);
    std::string const name = format_name(format, arguments);
    va_end(arguments);
    map_oterm(info, oterm, BCM_SYMBOL(name));
}

void U2B2_KD_IO48TILE_CONFIG_CREATOR_MODULE::map_iterm_gpio_internal(U2B2_KD_IO48TILE_PORT_INFO const& info,
                                                                     U2B2_CONFIG* config, ITERM_SYMBOL type,
                                                                     BCM_SYMBOL port) {
    ITERM_PTR const iterm = bit_zero(info, type);
    U2B2_CDB_CHECK_MSG(iterm, "!iterm.is_null()");
    record_map(info, config->m_instance_path,
               logical_port(info.m_node, iterm->get_type(), iterm->get_index()), port);
}

void U2B2_KD_IO48TILE_CONFIG_CREATOR_MODULE::map_oterm_gpio_internal(U2B2_KD_IO48TILE_PORT_INFO const& info,
                                                                     U2B2_CONFIG* config, OTERM_SYMBOL type,
                                                                     BCM_SYMBOL port) {
    OTERM_PTR const oterm = bit_zero(info, type);
    U2B2_CDB_CHECK_MSG(oterm, "!oterm.is_null()");
    record_map(info, config->m_instance_path,
               logical_port(info.m_node, oterm->get_type(), oterm->get_index()), port);
}

void U2B2_KD_IO48TILE_CONFIG_CREATOR_MODULE::unmap_iterm(U2B2_KD_IO48TILE_PORT_INFO const& info,
                                                         ITERM_PTR const& iterm, bool top_level) {
    U2B2_CDB_CHECK_MSG(iterm, "!iterm.is_null()");
    U2B2_LOGICAL_PORT const port = logical_port(info.m_node, iterm->get_type(), iterm->get_index());
    if (top_level)
        info.m_port_map_db->unmap(port);
    else
        info.m_port_map_db->timing_unmap(port);
}

void U2B2_KD_IO48TILE_CONFIG_CREATOR_MODULE::unmap_oterm(U2B2_KD_IO48TILE_PORT_INFO const& info,
                                                         OTERM_PTR const& oterm, bool top_level) {
    U2B2_CDB_CHECK_MSG(oterm, "!oterm.is_null()");
    U2B2_LOGICAL_PORT const port = logical_port(info.m_node, oterm->get_type(), oterm->get_index());
    if (top_level)
        info.m_port_map_db->unmap(port);
    else
        info.m_port_map_db->timing_unmap(port);
}

// ---- Inversion and diagnostics ----

void U2B2_KD_IO48TILE_CONFIG_CREATOR_MODULE::rpi_map(U2B2_PORT_MAP_DB const* db, U2B2_CONFIG const* config,
                                                     DBCM_CHIP* chip) {
    if (!has_atom(config))
        return;
    U2B2_NETLIST::ATOM_ROUTE_NETLIST_BRIDGE* const bridge = config->get_netlist_bridge();
    U2B2_CDB_CHECK_MSG(bridge != nullptr && bridge->get_atom_netlist() != nullptr, "atom_netlist != NULL");
    U2B2_NETLIST::NETLIST* const netlist = bridge->get_atom_netlist();
    for (unsigned int const atom_id : config->m_atom_ids) {
        NODE_PTR const node = netlist->get_node(atom_id);
        U2B2_CDB_CHECK_MSG(node, "node != NULL");
        auto const end = node->iterm_end();
        for (auto it = node->iterm_begin(); *it != *end; ++*it) {
            ITERM_PTR const iterm = **it;
            if (!iterm || !iterm->is_connected())
                continue;
            auto const& ports = db->get(logical_port(node, iterm->get_type(), iterm->get_index()), TOP_LEVEL);
            if (ports.size() == 1)
                set_rpi_for_iterm(node, iterm, ports.front(), chip);
        }
    }
}

void U2B2_KD_IO48TILE_CONFIG_CREATOR_MODULE::debug_print_ports(NODE_PTR node) const {
    u2b2_cdb_msg_debug(" Printing ports for atom id: %d, atom_type: %s\n", static_cast<int>(node->get_id()),
                       node->get_type().cname());
    u2b2_cdb_msg_debug(" IPORT:\n");
    auto const iterm_end = node->iterm_end();
    for (auto it = node->iterm_begin(); *it != *iterm_end; ++*it) {
        ITERM_PTR const iterm = **it;
        bool const connected = iterm && iterm->is_connected();
        u2b2_cdb_msg_debug("\titerm type: %s, is_connected: %s\n", iterm ? iterm->get_type().cname() : "",
                           connected ? "true" : "false");
    }
    u2b2_cdb_msg_debug(" OPORT:\n");
    auto const oterm_end = node->oterm_end();
    for (auto it = node->oterm_begin(); *it != *oterm_end; ++*it) {
        OTERM_PTR const oterm = **it;
        bool const connected = oterm && oterm->has_fanout();
        u2b2_cdb_msg_debug("\toterm type: %s, is_connected: %s\n", oterm ? oterm->get_type().cname() : "",
                           connected ? "true" : "false");
    }
}

// ---- The enable register ----

namespace {

/// The enable register's settings, read once for its atoms. A rule that needs one that was never written
/// stops the run.
struct EREG_SETTINGS {
    VSYM_PROPERTY_TABLE const* m_table;
    U2B2_CONFIG const* m_config;

    BCM_SYMBOL symbol(BCM_SYMBOL key) const {
        require(key);
        return m_table->get_symbol(key);
    }
    bool flag(BCM_SYMBOL key) const {
        require(key);
        return m_table->get_bool(key);
    }
    void require(BCM_SYMBOL key) const {
        U2B2_CDB_CHECK_MSG(m_table->exists(key), std::string("Setting ") + key.cname() + " is missing in " +
                                                     m_config->m_instance_path->get_path());
    }
};

enum class RULE_WHEN {
    ALWAYS,
    /// The output buffer's enable comes straight from the core: combinational and without delay chain.
    COMBI_WITHOUT_DELAY,
    NOT_COMBI_WITHOUT_DELAY,
    MODE_IS_REG,
    MODE_IS_NOT_REG,
    ASYNC_CLEAR_OR_PRESET,
    ASYNC_CLEAR,
    ASYNC_PRESET,
    SYNC_CLEAR_OR_PRESET,
    SYNC_CLEAR,
    SYNC_PRESET,
};

enum class TARGET_KIND { NOTHING, MAP, MARK };

struct RULE_TARGET {
    TARGET_KIND m_kind = TARGET_KIND::NOTHING;
    /// The physical port; in the TOP_LEVEL map "%d" stands for the atom's pad index.
    char const* m_port = nullptr;
    /// For the TIMING map: the port is one of this child configuration's, not the register's.
    bool m_on_halfrate_child = false;
};

constexpr RULE_TARGET map_to(char const* port) {
    return {TARGET_KIND::MAP, port, false};
}
constexpr RULE_TARGET map_on_child(char const* port) {
    return {TARGET_KIND::MAP, port, true};
}
constexpr RULE_TARGET no_map{TARGET_KIND::MARK, nullptr, false};
constexpr RULE_TARGET nothing{};

enum class RULE_PORT {
    OE,
    DATAIN,
    DATAINHI,
    DATAINLO,
    CLK,
    ENA,
    CLRN,
    ALOAD,
    SCLR,
    SLOAD,
    ARESET,
    SRESET,
    DATAOUT,
    Q
};

struct PORT_RULE {
    RULE_PORT m_port;
    RULE_WHEN m_when;
    /// Only when the atom has bit 0 of the input and it is connected; otherwise neither map nor mark.
    bool m_if_connected;
    RULE_TARGET m_top_level;
    RULE_TARGET m_timing;
};

// clang-format off
constexpr PORT_RULE s_obuf_rules[] = {
    // port             when                                 if connected  TOP_LEVEL              TIMING
    {RULE_PORT::OE,     RULE_WHEN::ALWAYS,                   false,        nothing,               map_to("noe[0]")},
    {RULE_PORT::OE,     RULE_WHEN::COMBI_WITHOUT_DELAY,      false,        map_to("noe_pb%d[0]"), nothing},
    {RULE_PORT::OE,     RULE_WHEN::NOT_COMBI_WITHOUT_DELAY,  false,        no_map,                nothing},
};

constexpr PORT_RULE s_ddio_out_rules[] = {
    {RULE_PORT::CLK,      RULE_WHEN::ALWAYS,                 false, map_to("hr_out_clk[%d]"), map_to("hr_out_clk")},
    {RULE_PORT::DATAINHI, RULE_WHEN::ALWAYS,                 false, map_to("noe_pb%d[0]"),    map_to("noe[0]")},
    {RULE_PORT::DATAINLO, RULE_WHEN::ALWAYS,                 false, map_to("noe_pb%d[1]"),    map_to("noe[1]")},
    {RULE_PORT::ENA,      RULE_WHEN::ALWAYS,                 true,  map_to("nceout[%d]"),     map_to("nceout")},
    {RULE_PORT::ARESET,   RULE_WHEN::ASYNC_CLEAR_OR_PRESET,  true,  map_to("naclr_pb[%d]"),   map_to("naclr")},
    {RULE_PORT::SRESET,   RULE_WHEN::SYNC_CLEAR_OR_PRESET,   true,  map_to("nsclr[%d]"),      map_to("nsclr")},
    {RULE_PORT::DATAOUT,  RULE_WHEN::ALWAYS,                 false, no_map,                   map_on_child("hrate_out_data")},
};

constexpr PORT_RULE s_ff_rules[] = {
    {RULE_PORT::DATAIN, RULE_WHEN::MODE_IS_REG,     false, map_to("noe_pb%d[0]"),  map_to("noe[0]")},
    {RULE_PORT::DATAIN, RULE_WHEN::MODE_IS_NOT_REG, false, no_map,                 no_map},
    {RULE_PORT::CLK,    RULE_WHEN::ALWAYS,          false, map_to("fr_out_clk[%d]"), map_to("fr_out_clk")},
    {RULE_PORT::ENA,    RULE_WHEN::ALWAYS,          true,  map_to("nceout[%d]"),   map_to("nceout")},
    {RULE_PORT::CLRN,   RULE_WHEN::ASYNC_CLEAR,     true,  map_to("naclr_pb[%d]"), map_to("naclr")},
    {RULE_PORT::ALOAD,  RULE_WHEN::ASYNC_PRESET,    true,  map_to("naclr_pb[%d]"), map_to("naclr")},
    {RULE_PORT::SCLR,   RULE_WHEN::SYNC_CLEAR,      true,  map_to("nsclr[%d]"),    map_to("nsclr")},
    {RULE_PORT::SLOAD,  RULE_WHEN::SYNC_PRESET,     true,  map_to("nsclr[%d]"),    map_to("nsclr")},
    {RULE_PORT::Q,      RULE_WHEN::ALWAYS,          false, no_map,                 map_to("oeb")},
};
// clang-format on

bool is_output(RULE_PORT port) {
    return port == RULE_PORT::DATAOUT || port == RULE_PORT::Q;
}

ITERM_SYMBOL input_symbol(RULE_PORT port) {
    VOCABULARY const& v = VOCABULARY::get();
    switch (port) {
    case RULE_PORT::OE: return v.oe;
    case RULE_PORT::DATAIN: return v.datain;
    case RULE_PORT::DATAINHI: return v.datainhi;
    case RULE_PORT::DATAINLO: return v.datainlo;
    case RULE_PORT::CLK: return v.clk;
    case RULE_PORT::ENA: return v.ena;
    case RULE_PORT::CLRN: return v.clrn;
    case RULE_PORT::ALOAD: return v.aload;
    case RULE_PORT::SCLR: return v.sclr;
    case RULE_PORT::SLOAD: return v.sload;
    case RULE_PORT::ARESET: return v.areset;
    case RULE_PORT::SRESET: return v.sreset;
    case RULE_PORT::DATAOUT:
    case RULE_PORT::Q: break;
    }
    U2B2_CDB_FATAL("An output port has no input symbol");
}

OTERM_SYMBOL output_symbol(RULE_PORT port) {
    VOCABULARY const& v = VOCABULARY::get();
    return port == RULE_PORT::Q ? v.q : v.dataout;
}

bool rule_applies(RULE_WHEN when, EREG_SETTINGS const& settings) {
    VOCABULARY const& v = VOCABULARY::get();
    auto const is_one_of = [&](BCM_SYMBOL key, BCM_SYMBOL a, BCM_SYMBOL b) {
        BCM_SYMBOL const value = settings.symbol(key);
        return value == a || value == b;
    };
    switch (when) {
    case RULE_WHEN::ALWAYS: return true;
    case RULE_WHEN::COMBI_WITHOUT_DELAY:
        return settings.symbol(v.mode) == v.combi_mode && !settings.flag(v.has_delay_chain);
    case RULE_WHEN::NOT_COMBI_WITHOUT_DELAY:
        return !(settings.symbol(v.mode) == v.combi_mode && !settings.flag(v.has_delay_chain));
    case RULE_WHEN::MODE_IS_REG: return settings.symbol(v.mode) == v.reg_mode;
    case RULE_WHEN::MODE_IS_NOT_REG: return settings.symbol(v.mode) != v.reg_mode;
    case RULE_WHEN::ASYNC_CLEAR_OR_PRESET: return is_one_of(v.async_mode, v.clear, v.preset);
    case RULE_WHEN::ASYNC_CLEAR: return settings.symbol(v.async_mode) == v.clear;
    case RULE_WHEN::ASYNC_PRESET: return settings.symbol(v.async_mode) == v.preset;
    case RULE_WHEN::SYNC_CLEAR_OR_PRESET: return is_one_of(v.sync_mode, v.clear, v.preset);
    case RULE_WHEN::SYNC_CLEAR: return settings.symbol(v.sync_mode) == v.clear;
    case RULE_WHEN::SYNC_PRESET: return settings.symbol(v.sync_mode) == v.preset;
    }
    return false;
}

/// The port's name with the pad index in place of "%d".
BCM_SYMBOL physical_port(char const* port, int pad_index) {
    std::string name = port;
    if (auto const at = name.find("%d"); at != std::string::npos)
        name.replace(at, 2, std::to_string(pad_index));
    return BCM_SYMBOL(name);
}

} // namespace

void U2B2_KD_IO48TILE_CONFIG_CREATOR_MODULE::port_map_io_gpio_ereg(U2B2_KD_IO48TILE_PORT_PACKAGE package,
                                                                   U2B2_CONFIG const* config) {
    VOCABULARY const& v = VOCABULARY::get();
    bool const top_level = package.m_top_level;
    BCM_HPATH const* const named_path =
        top_level ? package.m_tile_config->m_instance_path : config->m_instance_path;
    DBCM_INSTANCE const* const instance = package.m_chip->get_instance(named_path);
    U2B2_CDB_CHECK_MSG(instance != nullptr && instance->get_intent_instance() != nullptr,
                       "m_intent_instance");
    BCM_HPATH const* const hpath = instance->get_intent_instance()->get_path();
    EREG_SETTINGS const settings{config->m_settings, config};
    VSYM_PROPERTY_TABLE const& tile_settings = *package.m_tile_config->m_settings;

    for (unsigned int const atom_id : config->m_atom_ids) {
        U2B2_KD_IO48TILE_PORT_INFO const info{package.m_port_map_db, package.m_chip->get_device(), hpath,
                                              package.m_atom_netlist->get_node(atom_id), top_level};
        U2B2_CDB_CHECK_MSG(info.m_node, "node != NULL");
        BASIC_ATOM_TYPE_SYMBOL const basic_type = info.m_node->get_basic_type();
        std::span<PORT_RULE const> rules;
        if (basic_type == v.io_obuf)
            rules = s_obuf_rules;
        else if (basic_type == v.ddio_out)
            rules = s_ddio_out_rules;
        else if (basic_type == v.ff)
            rules = s_ff_rules;
        else
            continue;

        int const pad_idx = get_pad_idx(atom_id, tile_settings);
        U2B2_CDB_CHECK(pad_idx != -1);
        if (basic_type == v.ddio_out) {
            BCM_SYMBOL const mode_symbol = settings.symbol(v.mode);
            U2B2_CDB_CHECK_MSG(mode_symbol == v.reg_dly_mode, "mode_symbol == REG_DLY_MODE");
            BCM_SYMBOL const fr_hr_symbol = settings.symbol(v.fr_hr);
            U2B2_CDB_CHECK_MSG(fr_hr_symbol == v.half_rate, "fr_hr_symbol == HALF_RATE");
        }

        for (PORT_RULE const& rule : rules) {
            RULE_TARGET const& target = top_level ? rule.m_top_level : rule.m_timing;
            if (target.m_kind == TARGET_KIND::NOTHING || !rule_applies(rule.m_when, settings))
                continue;
            if (is_output(rule.m_port)) {
                OTERM_PTR const oterm = bit_zero(info, output_symbol(rule.m_port));
                if (target.m_kind == TARGET_KIND::MARK) {
                    unmap_oterm(info, oterm, top_level);
                } else if (target.m_on_halfrate_child) {
                    U2B2_CONFIG* const halfrate_oreg_ereg_config =
                        config->child_exists(v.xio_gpio_halfrate_oreg_ereg)
                            ? config->get_child(v.xio_gpio_halfrate_oreg_ereg)
                            : nullptr;
                    U2B2_CDB_CHECK_MSG(halfrate_oreg_ereg_config != nullptr,
                                       "halfrate_oreg_ereg_config != NULL");
                    map_oterm_gpio_internal(info, halfrate_oreg_ereg_config, output_symbol(rule.m_port),
                                            BCM_SYMBOL(target.m_port));
                } else {
                    map_oterm(info, oterm, physical_port(target.m_port, pad_idx));
                }
                continue;
            }
            ITERM_PTR const iterm = bit_zero(info, input_symbol(rule.m_port));
            if (rule.m_if_connected && (!iterm || !iterm->is_connected()))
                continue;
            if (target.m_kind == TARGET_KIND::MARK)
                unmap_iterm(info, iterm, top_level);
            else
                map_iterm(info, iterm, physical_port(target.m_port, pad_idx));
        }
    }
}
