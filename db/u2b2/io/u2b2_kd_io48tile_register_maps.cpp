// The port maps of an I/O element's three registers: input, output and output enable.
//
// Each register kind is a set of rule tables, read in order for each atom: which atom port, when the rule
// applies, and what it records in the TIMING and in the TOP_LEVEL map. A target maps the port onto a
// named physical port, marks it as having no physical port in that map, or records nothing. A TIMING
// target may name a port of one of the register's own children (its half-rate and DDIO stages) instead of
// the register's.
//
// What stays code is the choice of tables for one atom: its kind, the checks of its mode and pad in the
// order that decides which error a broken configuration reports, and the half-rate stage that the atom
// is. In the TOP_LEVEL map "%d" of a port name is the atom's pad index in the tile.
#include "db/u2b2/config/u2b2_config.h"
#include "db/u2b2/io/u2b2_io_tile_lookups.h"
#include "db/u2b2/io/u2b2_io_tile_vocabulary.h"
#include "db/u2b2/io/u2b2_kd_io48tile_config_creator_module.h"
#include "host/design/dbcm_chip.h"

#include <span>
#include <string>

namespace {

using VOCABULARY = U2B2_IO_TILE_VOCABULARY;
using CREATOR = U2B2_KD_IO48TILE_CONFIG_CREATOR_MODULE;

/// The register's settings, read once for all its atoms. A rule that needs one that was never written
/// stops the run.
class REGISTER_MAP_SETTINGS {
public:
    explicit REGISTER_MAP_SETTINGS(U2B2_CONFIG const* config) : m_config(config) {
        VOCABULARY const& v = VOCABULARY::get();
        VSYM_PROPERTY_TABLE const& table = *config->m_settings;
        BCM_SYMBOL const keys[] = {v.mode, v.fr_hr, v.sync_mode, v.async_mode};
        for (std::size_t k = 0; k < std::size(keys); ++k) {
            m_present[k] = table.exists(keys[k]);
            if (m_present[k])
                m_symbols[k] = BCM_SYMBOL(table.get_symbol(keys[k]));
        }
        m_has_delay_chain_present = table.exists(v.has_delay_chain);
        m_has_delay_chain = m_has_delay_chain_present && table.get_bool(v.has_delay_chain);
    }

    BCM_SYMBOL mode() const { return symbol(MODE, VOCABULARY::get().mode); }
    BCM_SYMBOL fr_hr() const { return symbol(FR_HR, VOCABULARY::get().fr_hr); }
    BCM_SYMBOL sync_mode() const { return symbol(SYNC_MODE, VOCABULARY::get().sync_mode); }
    BCM_SYMBOL async_mode() const { return symbol(ASYNC_MODE, VOCABULARY::get().async_mode); }
    bool has_delay_chain() const {
        require(m_has_delay_chain_present, VOCABULARY::get().has_delay_chain);
        return m_has_delay_chain;
    }
    /// An atom id that the half-rate walk stored ("hr_ddio_hi", "hr_ddio_lo"); read per atom.
    int atom_id(BCM_SYMBOL key) const { return io_tile_required_int(m_config, key); }

private:
    enum { MODE, FR_HR, SYNC_MODE, ASYNC_MODE, SYMBOL_COUNT };

    BCM_SYMBOL symbol(int index, BCM_SYMBOL key) const {
        require(m_present[index], key);
        return m_symbols[index];
    }
    void require(bool present, BCM_SYMBOL key) const {
        if (!present)
            io_tile_missing_setting(m_config, key);
    }

    U2B2_CONFIG const* m_config;
    BCM_SYMBOL m_symbols[SYMBOL_COUNT];
    bool m_present[SYMBOL_COUNT] = {};
    bool m_has_delay_chain = false;
    bool m_has_delay_chain_present = false;
};

enum class RULE_WHEN {
    ALWAYS,
    /// The data path runs straight between the core and the buffer: combinational, without delay chain.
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

bool rule_applies(RULE_WHEN when, REGISTER_MAP_SETTINGS const& settings) {
    VOCABULARY const& v = VOCABULARY::get();
    auto const straight = [&] { return settings.mode() == v.combi_mode && !settings.has_delay_chain(); };
    auto const clear_or_preset = [&](BCM_SYMBOL value) { return value == v.clear || value == v.preset; };
    switch (when) {
    case RULE_WHEN::ALWAYS: return true;
    case RULE_WHEN::COMBI_WITHOUT_DELAY: return straight();
    case RULE_WHEN::NOT_COMBI_WITHOUT_DELAY: return !straight();
    case RULE_WHEN::MODE_IS_REG: return settings.mode() == v.reg_mode;
    case RULE_WHEN::MODE_IS_NOT_REG: return settings.mode() != v.reg_mode;
    case RULE_WHEN::ASYNC_CLEAR_OR_PRESET: return clear_or_preset(settings.async_mode());
    case RULE_WHEN::ASYNC_CLEAR: return settings.async_mode() == v.clear;
    case RULE_WHEN::ASYNC_PRESET: return settings.async_mode() == v.preset;
    case RULE_WHEN::SYNC_CLEAR_OR_PRESET: return clear_or_preset(settings.sync_mode());
    case RULE_WHEN::SYNC_CLEAR: return settings.sync_mode() == v.clear;
    case RULE_WHEN::SYNC_PRESET: return settings.sync_mode() == v.preset;
    }
    return false;
}

/// Which terms a rule takes.
enum class RULE_TAKE {
    /// The atom must have bit 0 of the port.
    ALWAYS,
    /// Only when the atom has bit 0 of the port; otherwise neither map nor mark.
    IF_PRESENT,
    /// Only when the atom has bit 0 of the input and it is connected; otherwise neither map nor mark.
    IF_CONNECTED,
};

/// A child of the register whose port a TIMING target names.
struct RULE_CHILD {
    BCM_SYMBOL VOCABULARY::*m_name;
    /// The failure for a child entry that holds no configuration.
    char const* m_null_message;
    /// Whether a child that the register lacks altogether counts as null, or fails in the lookup.
    bool m_missing_is_null;
};

constexpr RULE_CHILD s_ereg_halfrate{&VOCABULARY::xio_gpio_halfrate_oreg_ereg,
                                     "halfrate_oreg_ereg_config != NULL", true};
constexpr RULE_CHILD s_hrate_in0{&VOCABULARY::xio_gpio_hrate_in0, "hrate_in_config != NULL", false};
constexpr RULE_CHILD s_hrate_in1{&VOCABULARY::xio_gpio_hrate_in1, "hrate_in_config != NULL", false};
constexpr RULE_CHILD s_ddio_in{&VOCABULARY::xio_gpio_ddio_in, "ddio_in_config != NULL", false};
constexpr RULE_CHILD s_halfrate_0{&VOCABULARY::xio_gpio_halfrate_oreg_ereg_0,
                                  "halfrate_oreg_ereg_config != NULL", false};
constexpr RULE_CHILD s_halfrate_1{&VOCABULARY::xio_gpio_halfrate_oreg_ereg_1,
                                  "halfrate_oreg_ereg_config != NULL", false};
constexpr RULE_CHILD s_ddio_out{&VOCABULARY::xio_gpio_ddio_out, "ddio_out_config != NULL", false};

enum class TARGET_KIND { NOTHING, MAP, MARK };

struct RULE_TARGET {
    TARGET_KIND m_kind = TARGET_KIND::NOTHING;
    char const* m_port = nullptr;
    /// Null: a port of the register itself (TIMING) or of the tile (TOP_LEVEL).
    RULE_CHILD const* m_child = nullptr;
};

constexpr RULE_TARGET map_to(char const* port) {
    return {TARGET_KIND::MAP, port, nullptr};
}
constexpr RULE_TARGET map_on(RULE_CHILD const& child, char const* port) {
    return {TARGET_KIND::MAP, port, &child};
}
constexpr RULE_TARGET no_map{TARGET_KIND::MARK, nullptr, nullptr};
constexpr RULE_TARGET nothing{};

/// An atom port: exactly one of the two is set.
struct RULE_PORT {
    ITERM_SYMBOL VOCABULARY::*m_input = nullptr;
    OTERM_SYMBOL VOCABULARY::*m_output = nullptr;
};

constexpr RULE_PORT in(ITERM_SYMBOL VOCABULARY::*input) {
    return {input, nullptr};
}
constexpr RULE_PORT out(OTERM_SYMBOL VOCABULARY::*output) {
    return {nullptr, output};
}

struct PORT_RULE {
    RULE_PORT m_port;
    RULE_WHEN m_when;
    RULE_TAKE m_take;
    RULE_TARGET m_timing;
    RULE_TARGET m_top_level;
    /// The failure for a port that the atom lacks, where it differs from the primitives' own.
    char const* m_missing = nullptr;
};

using V = VOCABULARY;
constexpr auto ALWAYS = RULE_WHEN::ALWAYS;
constexpr auto TAKE = RULE_TAKE::ALWAYS;
constexpr auto IF_PRESENT = RULE_TAKE::IF_PRESENT;
constexpr auto IF_CONNECTED = RULE_TAKE::IF_CONNECTED;

// clang-format off

// ---- The output-enable register ----

constexpr PORT_RULE s_ereg_obuf[] = {
    // port                when                                 take  TIMING             TOP_LEVEL
    {in(&V::oe),           ALWAYS,                              TAKE, map_to("noe[0]"),  nothing},
    {in(&V::oe),           RULE_WHEN::COMBI_WITHOUT_DELAY,      TAKE, nothing,           map_to("noe_pb%d[0]")},
    {in(&V::oe),           RULE_WHEN::NOT_COMBI_WITHOUT_DELAY,  TAKE, nothing,           no_map},
};

constexpr PORT_RULE s_ereg_ddio_out[] = {
    {in(&V::clk),          ALWAYS,                             TAKE,         map_to("hr_out_clk"), map_to("hr_out_clk[%d]")},
    {in(&V::datainhi),     ALWAYS,                             TAKE,         map_to("noe[0]"),     map_to("noe_pb%d[0]")},
    {in(&V::datainlo),     ALWAYS,                             TAKE,         map_to("noe[1]"),     map_to("noe_pb%d[1]")},
    {in(&V::ena),          ALWAYS,                             IF_CONNECTED, map_to("nceout"),     map_to("nceout[%d]")},
    {in(&V::areset),       RULE_WHEN::ASYNC_CLEAR_OR_PRESET,   IF_CONNECTED, map_to("naclr"),      map_to("naclr_pb[%d]")},
    {in(&V::sreset),       RULE_WHEN::SYNC_CLEAR_OR_PRESET,    IF_CONNECTED, map_to("nsclr"),      map_to("nsclr[%d]")},
    {out(&V::dataout),     ALWAYS,                             TAKE,         map_on(s_ereg_halfrate, "hrate_out_data"), no_map},
};

constexpr PORT_RULE s_ereg_ff[] = {
    {in(&V::datain),       RULE_WHEN::MODE_IS_REG,      TAKE,         map_to("noe[0]"),     map_to("noe_pb%d[0]")},
    {in(&V::datain),       RULE_WHEN::MODE_IS_NOT_REG,  TAKE,         no_map,               no_map},
    {in(&V::clk),          ALWAYS,                      TAKE,         map_to("fr_out_clk"), map_to("fr_out_clk[%d]")},
    {in(&V::ena),          ALWAYS,                      IF_CONNECTED, map_to("nceout"),     map_to("nceout[%d]")},
    {in(&V::clrn),         RULE_WHEN::ASYNC_CLEAR,      IF_CONNECTED, map_to("naclr"),      map_to("naclr_pb[%d]")},
    {in(&V::aload),        RULE_WHEN::ASYNC_PRESET,     IF_CONNECTED, map_to("naclr"),      map_to("naclr_pb[%d]")},
    {in(&V::sclr),         RULE_WHEN::SYNC_CLEAR,       IF_CONNECTED, map_to("nsclr"),      map_to("nsclr[%d]")},
    {in(&V::sload),        RULE_WHEN::SYNC_PRESET,      IF_CONNECTED, map_to("nsclr"),      map_to("nsclr[%d]")},
    {out(&V::q),           ALWAYS,                      TAKE,         map_to("oeb"),        no_map},
};

// ---- The input register ----

constexpr PORT_RULE s_ireg_ibuf[] = {
    {in(&V::ibuf_in),      ALWAYS,                              TAKE,       no_map,                     no_map},
    {in(&V::ibuf_in_b),    ALWAYS,                              IF_PRESENT, no_map,                     no_map},
    {out(&V::buffer_out),     ALWAYS,                              TAKE,       map_to("ireg_cdatain[0]"),  nothing},
    {out(&V::buffer_out),     RULE_WHEN::COMBI_WITHOUT_DELAY,      TAKE,       nothing,                    map_to("cdata_pb%d_in[0]")},
    {out(&V::buffer_out),     RULE_WHEN::NOT_COMBI_WITHOUT_DELAY,  TAKE,       nothing,                    no_map},
};

constexpr PORT_RULE s_ireg_pad[] = {
    {out(&V::pad_out), ALWAYS, TAKE, no_map, no_map, "!pad_oterm.is_null()"},
};

constexpr PORT_RULE s_ireg_ddio_full_rate[] = {
    {in(&V::clk),          ALWAYS, TAKE, map_to("fr_in_clk"),       map_to("fr_in_clk[%d]")},
    {out(&V::regouthi),    ALWAYS, TAKE, map_to("ireg_cdatain[0]"), map_to("cdata_pb%d_in[0]")},
    {out(&V::regoutlo),    ALWAYS, TAKE, map_to("ireg_cdatain[1]"), map_to("cdata_pb%d_in[1]")},
    {in(&V::datain),       ALWAYS, TAKE, map_to("ireg_din0"),       no_map},
};

constexpr PORT_RULE s_ireg_ddio_half_rate_hi[] = {
    {in(&V::clk),          ALWAYS, TAKE, map_to("hr_in_clk"),        map_to("hr_in_clk[%d]")},
    {out(&V::regouthi),    ALWAYS, TAKE, map_to("ireg_cdatain[3]"),  map_to("cdata_pb%d_in[3]")},
    {out(&V::regoutlo),    ALWAYS, TAKE, map_to("ireg_cdatain[1]"),  map_to("cdata_pb%d_in[1]")},
    {in(&V::datain),       ALWAYS, TAKE, map_on(s_hrate_in0, "din"), no_map},
};

constexpr PORT_RULE s_ireg_ddio_half_rate_lo[] = {
    {in(&V::clk),          ALWAYS, TAKE, map_to("hr_in_clk"),        map_to("hr_in_clk[%d]")},
    {out(&V::regouthi),    ALWAYS, TAKE, map_to("ireg_cdatain[2]"),  map_to("cdata_pb%d_in[2]")},
    {out(&V::regoutlo),    ALWAYS, TAKE, map_to("ireg_cdatain[0]"),  map_to("cdata_pb%d_in[0]")},
    {in(&V::datain),       ALWAYS, TAKE, map_on(s_hrate_in1, "din"), no_map},
};

/// The half-rate register's first stage, on the full-rate clock, which feeds the two half-rate stages.
constexpr PORT_RULE s_ireg_ddio_half_rate_stage[] = {
    {in(&V::clk),          ALWAYS, TAKE, map_to("fr_in_clk"),          map_to("fr_in_clk[%d]")},
    {in(&V::datain),       ALWAYS, TAKE, map_to("ireg_din0"),          no_map},
    {out(&V::regoutlo),    ALWAYS, TAKE, map_on(s_ddio_in, "dout[1]"), no_map},
    {out(&V::regouthi),    ALWAYS, TAKE, map_on(s_ddio_in, "dout[0]"), no_map},
};

constexpr PORT_RULE s_ireg_ddio_controls[] = {
    {in(&V::ena),          ALWAYS,                            IF_CONNECTED, map_to("ncein"), map_to("ncein[%d]")},
    {in(&V::areset),       RULE_WHEN::ASYNC_CLEAR_OR_PRESET,  IF_CONNECTED, map_to("naclr"), map_to("naclr[%d]")},
    {in(&V::sreset),       RULE_WHEN::SYNC_CLEAR_OR_PRESET,   IF_CONNECTED, map_to("nsclr"), map_to("nsclr[%d]")},
};

constexpr PORT_RULE s_ireg_ff[] = {
    {out(&V::q),           ALWAYS,                  TAKE,         map_to("ireg_cdatain[1]"), map_to("cdata_pb%d_in[1]")},
    {in(&V::clk),          ALWAYS,                  TAKE,         map_to("fr_in_clk"),       map_to("fr_in_clk[%d]")},
    {in(&V::ena),          ALWAYS,                  IF_CONNECTED, map_to("ncein"),           map_to("ncein[%d]")},
    {in(&V::clrn),         RULE_WHEN::ASYNC_CLEAR,  IF_CONNECTED, map_to("naclr"),           map_to("naclr[%d]")},
    {in(&V::aload),        RULE_WHEN::ASYNC_PRESET, IF_CONNECTED, map_to("naclr"),           map_to("naclr[%d]")},
    {in(&V::sclr),         RULE_WHEN::SYNC_CLEAR,   IF_CONNECTED, map_to("nsclr"),           map_to("nsclr[%d]")},
    {in(&V::sload),        RULE_WHEN::SYNC_PRESET,  IF_CONNECTED, map_to("nsclr"),           map_to("nsclr[%d]")},
    {in(&V::datain),       ALWAYS,                  TAKE,         map_to("ireg_din0"),       no_map},
};

// ---- The output register ----

constexpr PORT_RULE s_oreg_obuf[] = {
    {out(&V::buffer_out),     ALWAYS,                              TAKE, no_map,             no_map},
    {in(&V::obuf_in),      RULE_WHEN::COMBI_WITHOUT_DELAY,      TAKE, nothing,            map_to("iod_pb%d_out[0]")},
    {in(&V::obuf_in),      RULE_WHEN::NOT_COMBI_WITHOUT_DELAY,  TAKE, nothing,            no_map},
    {in(&V::obuf_in),      ALWAYS,                              TAKE, map_to("iodout[0]"), nothing},
};

constexpr PORT_RULE s_oreg_pad[] = {
    {in(&V::pad_in), ALWAYS, TAKE, no_map, no_map, "!pad_iterm.is_null()"},
};

constexpr PORT_RULE s_oreg_ddio_full_rate[] = {
    {in(&V::clk),          ALWAYS, TAKE, map_to("fr_out_clk"), map_to("fr_out_clk[%d]")},
    {in(&V::datainhi),     ALWAYS, TAKE, map_to("iodout[0]"),  map_to("iod_pb%d_out[0]")},
    {in(&V::datainlo),     ALWAYS, TAKE, map_to("iodout[1]"),  map_to("iod_pb%d_out[1]")},
    {out(&V::dataout),     ALWAYS, TAKE, map_to("din"),        no_map},
};

constexpr PORT_RULE s_oreg_ddio_half_rate_hi[] = {
    {in(&V::clk),          ALWAYS, TAKE, map_to("hr_out_clk"),                       map_to("hr_out_clk[%d]")},
    {out(&V::dataout),     ALWAYS, TAKE, map_on(s_halfrate_0, "hrate_out_data"),     no_map},
    {in(&V::datainhi),     ALWAYS, TAKE, map_to("iodout[0]"),                        map_to("iod_pb%d_out[0]")},
    {in(&V::datainlo),     ALWAYS, TAKE, map_to("iodout[2]"),                        map_to("iod_pb%d_out[2]")},
};

constexpr PORT_RULE s_oreg_ddio_half_rate_lo[] = {
    {in(&V::clk),          ALWAYS, TAKE, map_to("hr_out_clk"),                       map_to("hr_out_clk[%d]")},
    {out(&V::dataout),     ALWAYS, TAKE, map_on(s_halfrate_1, "hrate_out_data"),     no_map},
    {in(&V::datainhi),     ALWAYS, TAKE, map_to("iodout[1]"),                        map_to("iod_pb%d_out[1]")},
    {in(&V::datainlo),     ALWAYS, TAKE, map_to("iodout[3]"),                        map_to("iod_pb%d_out[3]")},
};

/// The half-rate register's last stage, on the full-rate clock, which the two half-rate stages feed.
constexpr PORT_RULE s_oreg_ddio_half_rate_stage[] = {
    {in(&V::clk),          ALWAYS, TAKE, map_to("fr_out_clk"),            map_to("fr_out_clk[%d]")},
    {out(&V::dataout),     ALWAYS, TAKE, map_to("din"),                   no_map},
    {in(&V::datainhi),     ALWAYS, TAKE, map_on(s_ddio_out, "din[0]"),    no_map},
    {in(&V::datainlo),     ALWAYS, TAKE, map_on(s_ddio_out, "din[1]"),    no_map},
};

constexpr PORT_RULE s_oreg_ddio_controls[] = {
    {in(&V::ena),          ALWAYS,                            IF_CONNECTED, map_to("nceout"), map_to("nceout[%d]")},
    {in(&V::areset),       RULE_WHEN::ASYNC_CLEAR_OR_PRESET,  IF_CONNECTED, map_to("naclr"),  map_to("naclr[%d]")},
    {in(&V::sreset),       RULE_WHEN::SYNC_CLEAR_OR_PRESET,   IF_CONNECTED, map_to("nsclr"),  map_to("nsclr[%d]")},
};

constexpr PORT_RULE s_oreg_ff[] = {
    {in(&V::datain),       ALWAYS,                  TAKE,         map_to("iodout[0]"),  map_to("iod_pb%d_out[0]")},
    {in(&V::clk),          ALWAYS,                  TAKE,         map_to("fr_out_clk"), map_to("fr_out_clk[%d]")},
    {in(&V::ena),          ALWAYS,                  IF_CONNECTED, map_to("nceout"),     map_to("nceout[%d]")},
    {in(&V::clrn),         RULE_WHEN::ASYNC_CLEAR,  IF_CONNECTED, map_to("naclr"),      map_to("naclr[%d]")},
    {in(&V::aload),        RULE_WHEN::ASYNC_PRESET, IF_CONNECTED, map_to("naclr"),      map_to("naclr[%d]")},
    {in(&V::sclr),         RULE_WHEN::SYNC_CLEAR,   IF_CONNECTED, map_to("nsclr"),      map_to("nsclr[%d]")},
    {in(&V::sload),        RULE_WHEN::SYNC_PRESET,  IF_CONNECTED, map_to("nsclr"),      map_to("nsclr[%d]")},
    {out(&V::q),           ALWAYS,                  TAKE,         map_to("din"),        no_map},
};

// clang-format on

/// The rule tables that one atom runs, in order, and the pad index that fills their names. An atom
/// without tables gets no map and no mark.
struct ATOM_PLAN {
    std::span<PORT_RULE const> m_rules;
    /// Runs after `m_rules`: the clock-enable and resets that every stage of a DDIO register shares.
    std::span<PORT_RULE const> m_controls;
    int m_pad_idx = -1;
};

/// Everything that the rules of one register read besides the atom.
struct REGISTER_PASS {
    CREATOR& m_creator;
    U2B2_CONFIG const* m_register;
    REGISTER_MAP_SETTINGS const& m_settings;
    VSYM_PROPERTY_TABLE const& m_tile_settings;
    bool m_top_level;

    /// The atom's pad index; an atom without a pad has no place on the tile's per-pad ports.
    int pad_idx(unsigned int atom_id) const {
        int const pad_idx = m_creator.get_pad_idx(atom_id, m_tile_settings);
        U2B2_CDB_CHECK(pad_idx != -1);
        return pad_idx;
    }
};

/// The port's name with the pad index in place of "%d".
BCM_SYMBOL physical_port(char const* port, int pad_idx) {
    static U2B2_IO_TILE_PORT_NAMES names;
    return names.get(port, {pad_idx, 0}, 1, [&] {
        std::string name = port;
        if (auto const at = name.find("%d"); at != std::string::npos)
            name.replace(at, 2, std::to_string(pad_idx));
        return BCM_SYMBOL(name);
    });
}

U2B2_CONFIG* child_of(U2B2_CONFIG const* config, RULE_CHILD const& child) {
    BCM_SYMBOL const name = VOCABULARY::get().*child.m_name;
    U2B2_CONFIG* const found =
        child.m_missing_is_null && !config->child_exists(name) ? nullptr : config->get_child(name);
    U2B2_CDB_CHECK_MSG(found != nullptr, child.m_null_message);
    return found;
}

/// Runs one table on one atom.
void run_rules(REGISTER_PASS const& pass, U2B2_KD_IO48TILE_PORT_INFO const& info,
               std::span<PORT_RULE const> rules, int pad_idx) {
    VOCABULARY const& v = VOCABULARY::get();
    bool const top_level = pass.m_top_level;
    CREATOR& creator = pass.m_creator;
    for (PORT_RULE const& rule : rules) {
        RULE_TARGET const& target = top_level ? rule.m_top_level : rule.m_timing;
        if (target.m_kind == TARGET_KIND::NOTHING || !rule_applies(rule.m_when, pass.m_settings))
            continue;
        if (rule.m_port.m_output != nullptr) {
            OTERM_SYMBOL const type = v.*rule.m_port.m_output;
            CREATOR::OTERM_PTR const oterm = info.m_node->get_oterm_by_type(type, 0);
            if (!oterm && rule.m_take == RULE_TAKE::IF_PRESENT)
                continue;
            if (rule.m_missing != nullptr)
                U2B2_CDB_CHECK_MSG(oterm, rule.m_missing);
            if (target.m_kind == TARGET_KIND::MARK)
                creator.unmap_oterm(info, oterm, top_level);
            else if (target.m_child != nullptr)
                creator.map_oterm_gpio_internal(info, child_of(pass.m_register, *target.m_child), type,
                                                BCM_SYMBOL(target.m_port));
            else
                creator.map_oterm(info, oterm, physical_port(target.m_port, pad_idx));
            continue;
        }
        ITERM_SYMBOL const type = v.*rule.m_port.m_input;
        CREATOR::ITERM_PTR const iterm = info.m_node->get_iterm_by_type(type, 0);
        if (!iterm && rule.m_take == RULE_TAKE::IF_PRESENT)
            continue;
        if (rule.m_take == RULE_TAKE::IF_CONNECTED && (!iterm || !iterm->is_connected()))
            continue;
        if (rule.m_missing != nullptr)
            U2B2_CDB_CHECK_MSG(iterm, rule.m_missing);
        if (target.m_kind == TARGET_KIND::MARK)
            creator.unmap_iterm(info, iterm, top_level);
        else if (target.m_child != nullptr)
            creator.map_iterm_gpio_internal(info, child_of(pass.m_register, *target.m_child), type,
                                            BCM_SYMBOL(target.m_port));
        else
            creator.map_iterm(info, iterm, physical_port(target.m_port, pad_idx));
    }
}

/// Maps every atom of the register by the tables that `plan_of` chooses for it.
template <class PLAN_OF>
void map_register(CREATOR& creator, U2B2_KD_IO48TILE_PORT_PACKAGE const& package, U2B2_CONFIG const* config,
                  PLAN_OF plan_of) {
    bool const top_level = package.m_top_level;
    BCM_HPATH const* const hpath = io_tile_intent_path(
        package.m_chip, top_level ? package.m_tile_config->m_instance_path : config->m_instance_path);
    REGISTER_MAP_SETTINGS const settings(config);
    REGISTER_PASS const pass{creator, config, settings, *package.m_tile_config->m_settings, top_level};
    for (unsigned int const atom_id : config->m_atom_ids) {
        U2B2_KD_IO48TILE_PORT_INFO const info{package.m_port_map_db, package.m_chip->get_device(), hpath,
                                              package.m_atom_netlist->get_node(atom_id), top_level};
        U2B2_CDB_CHECK_MSG(info.m_node, "node != NULL");
        ATOM_PLAN const plan = plan_of(pass, info.m_node->get_basic_type(), atom_id);
        run_rules(pass, info, plan.m_rules, plan.m_pad_idx);
        run_rules(pass, info, plan.m_controls, plan.m_pad_idx);
    }
}

/// Which stage of a half-rate register the atom is: the high or low half-rate stage, or the full-rate one.
/// A half-rate register names both stages; an atom named by both is the high one.
template <std::size_t N>
std::span<PORT_RULE const> half_rate_stage(REGISTER_PASS const& pass, unsigned int atom_id,
                                           PORT_RULE const (&hi)[N], PORT_RULE const (&lo)[N],
                                           PORT_RULE const (&stage)[N]) {
    VOCABULARY const& v = VOCABULARY::get();
    int const hr_ddio_hi = pass.m_settings.atom_id(v.hr_ddio_hi);
    int const hr_ddio_lo = pass.m_settings.atom_id(v.hr_ddio_lo);
    auto const id = static_cast<int>(atom_id);
    if (id == hr_ddio_hi)
        return hi;
    if (id == hr_ddio_lo)
        return lo;
    return stage;
}

ATOM_PLAN ereg_plan(REGISTER_PASS const& pass, BASIC_ATOM_TYPE_SYMBOL type, unsigned int atom_id) {
    VOCABULARY const& v = VOCABULARY::get();
    if (type == v.io_obuf)
        return {s_ereg_obuf, {}, pass.pad_idx(atom_id)};
    if (type == v.ddio_out) {
        int const pad_idx = pass.pad_idx(atom_id);
        BCM_SYMBOL const mode_symbol = pass.m_settings.mode();
        U2B2_CDB_CHECK_MSG(mode_symbol == v.reg_dly_mode, "mode_symbol == REG_DLY_MODE");
        BCM_SYMBOL const fr_hr_symbol = pass.m_settings.fr_hr();
        U2B2_CDB_CHECK_MSG(fr_hr_symbol == v.half_rate, "fr_hr_symbol == HALF_RATE");
        return {s_ereg_ddio_out, {}, pad_idx};
    }
    if (type == v.ff)
        return {s_ereg_ff, {}, pass.pad_idx(atom_id)};
    return {};
}

ATOM_PLAN ireg_plan(REGISTER_PASS const& pass, BASIC_ATOM_TYPE_SYMBOL type, unsigned int atom_id) {
    VOCABULARY const& v = VOCABULARY::get();
    if (type == v.io_ibuf)
        return {s_ireg_ibuf, {}, pass.pad_idx(atom_id)};
    if (type == v.io_pad)
        return {s_ireg_pad, {}, -1};
    if (type == v.ddio_in) {
        BCM_SYMBOL const mode_symbol = pass.m_settings.mode();
        // A registered input keeps its DDIO atom out of the data path: nothing of it has a port here.
        if (mode_symbol == v.reg_mode)
            return {};
        int const pad_idx = pass.pad_idx(atom_id);
        if (mode_symbol == v.fr_mode)
            return {s_ireg_ddio_full_rate, s_ireg_ddio_controls, pad_idx};
        U2B2_CDB_CHECK_MSG(mode_symbol == v.hr_mode, "mode_symbol == HR_MODE");
        return {half_rate_stage(pass, atom_id, s_ireg_ddio_half_rate_hi, s_ireg_ddio_half_rate_lo,
                                s_ireg_ddio_half_rate_stage),
                s_ireg_ddio_controls, pad_idx};
    }
    if (type == v.ff) {
        BCM_SYMBOL const mode_symbol = pass.m_settings.mode();
        U2B2_CDB_CHECK_MSG(mode_symbol == v.reg_mode, "mode_symbol == REG_MODE");
        return {s_ireg_ff, {}, pass.pad_idx(atom_id)};
    }
    return {};
}

ATOM_PLAN oreg_plan(REGISTER_PASS const& pass, BASIC_ATOM_TYPE_SYMBOL type, unsigned int atom_id) {
    VOCABULARY const& v = VOCABULARY::get();
    if (type == v.io_obuf)
        return {s_oreg_obuf, {}, pass.pad_idx(atom_id)};
    if (type == v.io_pad)
        return {s_oreg_pad, {}, -1};
    if (type == v.ddio_out) {
        int const pad_idx = pass.pad_idx(atom_id);
        BCM_SYMBOL const mode_symbol = pass.m_settings.mode();
        U2B2_CDB_CHECK_MSG(mode_symbol == v.ddr_mode, "mode_symbol == DDR_MODE");
        BCM_SYMBOL const fr_hr_symbol = pass.m_settings.fr_hr();
        if (fr_hr_symbol == v.full_rate)
            return {s_oreg_ddio_full_rate, s_oreg_ddio_controls, pad_idx};
        U2B2_CDB_CHECK_MSG(fr_hr_symbol == v.half_rate, "fr_hr_symbol == HALF_RATE");
        return {half_rate_stage(pass, atom_id, s_oreg_ddio_half_rate_hi, s_oreg_ddio_half_rate_lo,
                                s_oreg_ddio_half_rate_stage),
                s_oreg_ddio_controls, pad_idx};
    }
    if (type == v.ff) {
        BCM_SYMBOL const mode_symbol = pass.m_settings.mode();
        U2B2_CDB_CHECK_MSG(mode_symbol == v.sdr_mode, "mode_symbol == SDR_MODE");
        return {s_oreg_ff, {}, pass.pad_idx(atom_id)};
    }
    return {};
}

} // namespace

void U2B2_KD_IO48TILE_CONFIG_CREATOR_MODULE::port_map_io_gpio_ereg(U2B2_KD_IO48TILE_PORT_PACKAGE package,
                                                                   U2B2_CONFIG const* config) {
    map_register(*this, package, config, ereg_plan);
}

void U2B2_KD_IO48TILE_CONFIG_CREATOR_MODULE::port_map_io_gpio_ireg(U2B2_KD_IO48TILE_PORT_PACKAGE package,
                                                                   U2B2_CONFIG const* config) {
    map_register(*this, package, config, ireg_plan);
}

void U2B2_KD_IO48TILE_CONFIG_CREATOR_MODULE::port_map_io_gpio_oreg(U2B2_KD_IO48TILE_PORT_PACKAGE package,
                                                                   U2B2_CONFIG const* config) {
    map_register(*this, package, config, oreg_plan);
}
