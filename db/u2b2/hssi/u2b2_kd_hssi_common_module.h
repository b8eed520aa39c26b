// What the transceiver code shares: the block types of a transceiver's intents, the two switches read when
// the library loads, and which block types take part in each kind of port map.
#pragma once

#include "db/u2b2/framework/u2b2_cdb_module.h"
#include "h/u2b2_port_map_db_sys.h"
#include "h/vsym_sys.h"

#include <string>

/// The kind's identifier, or its number for a value that is no kind.
U2B2_CDB_API std::string u2b2_hssi_kind_name(U2B2_PORT_MAP_TYPE_ENUM kind);

class U2B2_CDB_API U2B2_KD_HSSI_COMMON_MODULE {
public:
    /// The configuration type of every transceiver configuration.
    static BCM_SYMBOL const HSSI;
    // The intent types, named after the blocks of the intents.
    static BCM_SYMBOL const HSSI_AUX_TOP;
    static BCM_SYMBOL const HSSI_AUX_BOT;
    static BCM_SYMBOL const HD_ORVPE3_HIP;
    static BCM_SYMBOL const HSSI_TILE;
    static BCM_SYMBOL const HSSI_BRELM_IF;
    static BCM_SYMBOL const HD_PCS_CHANNEL;
    static BCM_SYMBOL const PM_CMU_FPLL;
    static BCM_SYMBOL const PM_CMU_LC;
    static BCM_SYMBOL const PM_PMA_CLKNET_6PACK;
    static BCM_SYMBOL const PM_TX_RX;

    /// "u2b2_kd_hssi_debug": the creator's own debug lines.
    static bool const m_debug;
    /// "u2b2_kd_hssi_disable_timing_maps", on unless set: child intents get no configurations, and no
    /// timing walks or timing maps are made.
    static bool const m_disable_timing_maps;

    /// Whether blocks of the type get port maps of that kind. Fatal for another kind.
    static bool is_top_level_hssi_bcm(BCM_SYMBOL type, U2B2_PORT_MAP_TYPE_ENUM kind);
};
