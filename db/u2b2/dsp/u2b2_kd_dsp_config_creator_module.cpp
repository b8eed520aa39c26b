// Creating DSP configurations, the order of their settings steps, the mode styles and the defaults of a
// block without atoms. The steps themselves are in u2b2_kd_dsp_settings.cpp.
#include "db/u2b2/dsp/u2b2_kd_dsp_config_creator_module.h"

#include "db/u2b2/config/u2b2_cfg_db.h"
#include "db/u2b2/config/u2b2_config.h"
#include "db/u2b2/framework/u2b2_cdb_shared.h"
#include "db/u2b2/framework/u2b2_instance_config.h"
#include "host/design/dbcm_device.h"
#include "host/names/cdb_mac_mode_enum.h"

namespace {

/// The settings that a block without atoms gives "DEFAULT", in the order in which they are written.
constexpr char const* s_default_keys[] = {
    "DSP_MODE",
    "DSP_PREADDER_EN",
    "DSP_SIGN_AX",
    "DSP_SIGN_AY",
    "DSP_SIGN_BX",
    "DSP_SIGN_BY",
    "DSP_PGM_INVERT_FOR_DEC",
    "DSP_PGM_INVERT_FOR_PRELOAD",
    "DSP_PGM_INVERT_FOR_ACC",
    "DSP_PGM_INVERT_FOR_SUB",
    "DSP_PGM_INVERT_FOR_CLK_SMUX0",
    "DSP_PGM_INVERT_FOR_CLK_SMUX1",
    "DSP_PGM_INVERT_FOR_CLK_SMUX2",
    "DSP_PGM_INVERT_FOR_CE0",
    "DSP_PGM_INVERT_FOR_CE1",
    "DSP_PGM_INVERT_FOR_CE2",
    "DSP_PGM_INVERT_FOR_NCLR0",
    "DSP_PGM_INVERT_FOR_NCLR1",
    "DSP_SYSTOLIC_REG_EN",
    "DSP_INREG_CTRL_AX",
    "DSP_INREG_CTRL_AY",
    "DSP_INREG_CTRL_AZ",
    "DSP_INREG_CTRL_BX",
    "DSP_INREG_CTRL_BY",
    "DSP_INREG_CTRL_BZ",
    "DSP_IDIREG_DEC_CTRL",
    "DSP_IDIREG_PRELOAD_CTRL",
    "DSP_IDIREG_ACC_CTRL",
    "DSP_IDIREG_SUB",
    "DSP_PREG_CTRL",
    "DSP_PDIREG_DEC_CTRL",
    "DSP_PDIREG_PRELOAD_CTRL",
    "DSP_PDIREG_ACC_CTRL",
    "DSP_SYSPLREG_CTRL",
    "DSP_PLSYSREG_CTRL",
    "DSP_OREG_CTRL",
    "DSP_CLK_CTRL_AX17_0",
    "DSP_CLK_CTRL_AY17_0_AZ17_0",
    "DSP_CLK_CTRL_BX17_0",
    "DSP_CLK_CTRL_BY17_0_BZ17_0",
    "DSP_CLK_CTRL_DYNAMIC_CONTROL_INPUTS",
    "DSP_CLK_CTRL_PLREG",
    "DSP_CLK_CTRL_SYSPLREG",
    "DSP_CLK_CTRL_PLSYSREG",
    "DSP_CLK_CTRL_OPREG",
    "DSP_CLK_CTRL_FPADDIPREG",
    "DSP_CLK_CTRL_FPOPREG",
    "DSP_CLK_CTRL_FPPLREG",
    "DSP_CLK_SMUX0_CTRL",
    "DSP_CLK_SMUX1_CTRL",
    "DSP_CLK_SMUX2_CTRL",
    "DSP_NCLR0_CTRL",
    "DSP_NCLR1_CTRL",
    "DSP_CLK_SMUX0_CE_CTRL",
    "DSP_CLK_SMUX1_CE_CTRL",
    "DSP_CLK_SMUX2_CE_CTRL",
    "DSP_DOUBLE_ACC_EN",
    "DSP_CHAIN",
    "DSP_CASCADE_1ST",
    "DSP_CASCADE",
    "DSP_DELAY_CASCADE_AY",
    "DSP_DELAY_CASCADE_BY",
};

/// `fields` fields of `width` bits, each holding the value 1.
VTL_BOOL_VECTOR ones_in_fields(unsigned fields, unsigned width) {
    // The vector has fields * width bits, and the loop sets only the lowest bit of each field: 4
    // fields of 27 bits give 108 bits with 0, 27, 54 and 81 set.
    VTL_BOOL_VECTOR bits(fields * width);
    for (unsigned field = 0; field < fields; ++field)
        bits.set_value(field * width, true);
    return bits;
}

} // namespace

void U2B2_KD_DSP_CONFIG_CREATOR_MODULE::create_configs(DBCM_INTENT_INSTANCE const* intent,
                                                       U2B2_CFG_DB* cfg_db) {
    // Both symbols are interned once and reused: the first selects the instances to handle, the
    // second is the type given to the new configuration.
    static BCM_SYMBOL const intent_type("ds_dsp");
    static BCM_SYMBOL const config_type("dsp");
    if (intent->get_type() == intent_type)
        u2b2_create_instance_config(intent, cfg_db, config_type);
}

// The mode goes into the table before any step runs, because operation_mode_style reads it back
// from there and is fatal without it. Each step gets the same node and table, so a setting written
// by an earlier step is visible to every later one.
void U2B2_KD_DSP_CONFIG_CREATOR_MODULE::populate_config(U2B2_CONFIG* config, CDB_CHIP_DB_ENTRY* chip,
                                                        DBCM_DEVICE const* /*device*/) {
    static BCM_SYMBOL const mode_key("DSP_MODE");
    static BCM_SYMBOL const mode_int_key("DSP_MODE_INT");
    static BCM_SYMBOL const sub_location_key("DSP_SUB_LOCATION");
    // The table is dereferenced without a test, so the configuration must already have its
    // settings table when it gets here.
    VSYM_PROPERTY_TABLE& table = *config->m_settings;
    // This return comes before the netlist is touched, so a block without atoms needs no bridge.
    // Its table gets no "DSP_MODE_INT", so operation_mode_style cannot be used on it afterwards.
    if (config->m_atom_ids.empty()) {
        populate_default(table);
        return;
    }
    // The set iterates in ascending order, so this is the smallest atom id. Further atoms in the
    // block have no influence on the settings.
    unsigned const mac_id = *config->m_atom_ids.begin();
    // The pointer is held until the function ends, since the steps below receive only the raw
    // node.
    U2B2_NETLIST::NODE_PTR const node = atom_netlist_of(config)->get_node(mac_id);
    // The check stands before the first write, so a missing atom leaves the table as it was.
    U2B2_CDB_CHECK_MSG(node, "!atom_node.is_null()");

    int const mode = node->get_enum_data(DSP_PARAM::MODE).get_int();
    // The mode is stored twice: as readable text under "DSP_MODE" and as the number under
    // "DSP_MODE_INT", which is the form operation_mode_style switches on.
    table.set_symbol(mode_key, BCM_SYMBOL(astr_get_debug_string(static_cast<CDB_MAC_MODE_ENUM>(mode))));
    table.set_int(mode_int_key, mode);
    table.set_int(sub_location_key, static_cast<int>(node->get_uint_data(DSP_PARAM::SUB_LOCATION)));

    // The pre-adder and coefficient choices must be settled first, because the inversion and clock
    // steps read them back from the table.
    populate_config_preadder_coef(node.get(), table);
    populate_config_signed(node.get(), table);
    populate_config_inverter(node.get(), table, chip);
    populate_systolic_register(node.get(), table);
    populate_accumulate(node.get(), table);
    populate_chining(node.get(), table, chip);
    populate_cascade_delay(node.get(), table);
    populate_clock(node.get(), table);
}

int U2B2_KD_DSP_CONFIG_CREATOR_MODULE::operation_mode_style(VSYM_PROPERTY_TABLE& table) {
    static BCM_SYMBOL const mode_int_key("DSP_MODE_INT");
    // A table filled by populate_default stops here: it has "DSP_MODE" as the symbol "DEFAULT" but
    // no integer mode.
    U2B2_CDB_CHECK_MSG(table.has_int(mode_int_key), "Invalid operation mode");
    switch (table.get_int(mode_int_key)) {
    case CDB_MAC_MODE_M18X19_FULL:
    case CDB_MAC_MODE_M18X19_SUMOF2:
    case CDB_MAC_MODE_M18X19_SYSTOLIC:
    case CDB_MAC_MODE_M18X19_SUMOF2_ACC: return 0;
    case CDB_MAC_MODE_M27X27: return 1;
    // A new mode needs a case above before its inputs can be looked up, as
    // find_input_ip_from_logical chooses its row table by this result and accepts only 0 and 1.
    default: U2B2_CDB_FATAL("Invalid operation mode");
    }
}

// Settings with an integer, boolean or bit-vector type get explicit values of that type; all the
// others get the symbol "DEFAULT" from the key list.
void U2B2_KD_DSP_CONFIG_CREATOR_MODULE::populate_default(VSYM_PROPERTY_TABLE& table) {
    static BCM_SYMBOL const preload("DSP_PRELOAD");
    static BCM_SYMBOL const sub_location("DSP_SUB_LOCATION");
    static BCM_SYMBOL const en_coef("DSP_EN_COEF");
    static BCM_SYMBOL const coef_low("DSP_COEF_L");
    static BCM_SYMBOL const coef_high("DSP_COEF_H");
    static BCM_SYMBOL const proginv("DSP_PROGINV");
    static BCM_SYMBOL const default_value("DEFAULT");
    // The key names are interned on the first call and kept, so later blocks only walk the
    // finished list.
    static auto const default_keys = [] {
        std::vector<BCM_SYMBOL> keys;
        for (char const* key : s_default_keys)
            keys.emplace_back(key);
        return keys;
    }();

    table.set_bit_vector(preload, dsp_bits_from_string("000001"));
    table.set_int(sub_location, 0);
    table.set_bool(en_coef, false);
    // Eight fields of 18 bits make 144 bits, with bits 0, 18, 36 and so on up to 126 set. The low
    // and high coefficient settings get the same pattern.
    VTL_BOOL_VECTOR const coefficients = ones_in_fields(8, 18);
    table.set_bit_vector(coef_low, coefficients);
    table.set_bit_vector(coef_high, coefficients);
    table.set_bit_vector(proginv, ones_in_fields(4, 27));
    for (BCM_SYMBOL const key : default_keys)
        table.set_symbol(key, default_value);
}
