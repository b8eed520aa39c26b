/*
 * Decides which transceiver block types take part in which kind of port map, and defines the
 * symbols and switches used for that. The lookup scans a small table that gives each type one flag
 * per kind; a type without a row takes part in neither. Symbols and switches are set once, during
 * static initialization, so a setting changed later has no effect here.
 */
#include "db/u2b2/hssi/u2b2_kd_hssi_common_module.h"

#include "h/u2b2_cdb_u2b2_port_map_type_enum_translator_auto.h"
#include "host/core/cfg_settings.h"

#include <fmt/format.h>

std::string u2b2_hssi_kind_name(U2B2_PORT_MAP_TYPE_ENUM kind) {
    // The translator is asked only about the two known kinds; a value such as 7 comes out as "7",
    // which keeps the fatal messages readable.
    if (kind == TIMING || kind == TOP_LEVEL)
        return u2b2_cdb_get_debug_string(kind);
    return std::to_string(static_cast<int>(kind));
}

BCM_SYMBOL const U2B2_KD_HSSI_COMMON_MODULE::HSSI("hssi");
BCM_SYMBOL const U2B2_KD_HSSI_COMMON_MODULE::HSSI_AUX_TOP("hssi_aux_top");
BCM_SYMBOL const U2B2_KD_HSSI_COMMON_MODULE::HSSI_AUX_BOT("hssi_aux_bot");
BCM_SYMBOL const U2B2_KD_HSSI_COMMON_MODULE::HD_ORVPE3_HIP("hd_orvpe3_hip");
BCM_SYMBOL const U2B2_KD_HSSI_COMMON_MODULE::HSSI_TILE("hssi_tile");
BCM_SYMBOL const U2B2_KD_HSSI_COMMON_MODULE::HSSI_BRELM_IF("hssi_brelm_if");
BCM_SYMBOL const U2B2_KD_HSSI_COMMON_MODULE::HD_PCS_CHANNEL("hd_pcs_channel");
BCM_SYMBOL const U2B2_KD_HSSI_COMMON_MODULE::PM_CMU_FPLL("pm_cmu_fpll");
BCM_SYMBOL const U2B2_KD_HSSI_COMMON_MODULE::PM_CMU_LC("pm_cmu_lc");
BCM_SYMBOL const U2B2_KD_HSSI_COMMON_MODULE::PM_PMA_CLKNET_6PACK("pm_pma_clknet_6pack");
BCM_SYMBOL const U2B2_KD_HSSI_COMMON_MODULE::PM_TX_RX("pm_tx_rx");

bool const U2B2_KD_HSSI_COMMON_MODULE::m_debug = cfg_is_on("u2b2_kd_hssi_debug", false);
bool const U2B2_KD_HSSI_COMMON_MODULE::m_disable_timing_maps =
    cfg_is_on("u2b2_kd_hssi_disable_timing_maps", true);

bool U2B2_KD_HSSI_COMMON_MODULE::is_top_level_hssi_bcm(BCM_SYMBOL type, U2B2_PORT_MAP_TYPE_ENUM kind) {
    // The types on both sides, then those of the top-level map only, then those of the timing map only.
    static struct {
        // A pointer, so the table can be built without reading the symbols; they are read only in
        // the loop below.
        BCM_SYMBOL const* m_type;
        bool m_timing;
        bool m_top_level;
    } const rows[] = {
        {&HD_ORVPE3_HIP, true, true}, {&HSSI_AUX_TOP, true, true},   {&HSSI_AUX_BOT, true, true},
        {&HSSI_TILE, false, true},    {&HSSI_BRELM_IF, true, false}, {&HD_PCS_CHANNEL, true, false},
        {&PM_CMU_FPLL, true, false},  {&PM_CMU_LC, true, false},     {&PM_PMA_CLKNET_6PACK, true, false},
        {&PM_TX_RX, true, false},
    };
    // Tested before the scan, so a wrong kind is fatal even for a type that has no row.
    if (kind != TIMING && kind != TOP_LEVEL)
        U2B2_CDB_FATAL(fmt::format("Unexpected U2B2_PORT_MAP_TYPE_ENUM {}", u2b2_hssi_kind_name(kind)));
    // For example, hssi_tile gives true for TOP_LEVEL and false for TIMING, and pm_tx_rx the
    // reverse.
    for (auto const& row : rows)
        if (*row.m_type == type)
            return kind == TIMING ? row.m_timing : row.m_top_level;
    return false;
}
