#include "host/shell/host_flow_creators.h"

#include "db/u2b2/clock/u2b2_kd_dcm_config_creator_module.h"
#include "db/u2b2/clock/u2b2_kd_pll_config_creator_module.h"
#include "db/u2b2/config/u2b2_config.h"
#include "db/u2b2/dsp/u2b2_kd_dsp_config_creator_module.h"
#include "db/u2b2/dsp/u2b2_kd_fp_dsp_config_creator_module.h"
#include "db/u2b2/hssi/u2b2_kd_hssi_config_creator_module.h"
#include "db/u2b2/io/u2b2_gk_ioregdqs_config_creator_module.h"
#include "db/u2b2/io/u2b2_kd_io48tile_config_creator_module.h"
#include "db/u2b2/logic/u2b2_gk_lab_config_creator_module.h"
#include "db/u2b2/logic/u2b2_kd_lab_config_creator_module.h"
#include "db/u2b2/logic/u2b2_kd_lab_ibr_module_lcb.h"
#include "db/u2b2/logic/u2b2_kd_lutram_config_creator_module.h"
#include "db/u2b2/memory/u2b2_gk_m10k_config_creator_module.h"
#include "db/u2b2/memory/u2b2_kd_m20k_config_creator_module.h"
#include "db/u2b2/uib/u2b2_kd_uib_config_creator_module.h"
#include "host/design/cdb_ibr_graph_builder.h"
#include "host/design/dbcm_chip.h"

namespace {

template <class CREATOR>
U2B2_CONFIG_CREATOR_MODULE* make_creator() {
    return new CREATOR;
}

/// A routed LAB's control-block multiplexers, read back from the paths that its control-block solver
/// marked. A block without a routing block (no logic in it) keeps its settings.
void translate_lab_control_block(U2B2_CONFIG const* config, DBCM_CHIP* chip) {
    if (!config->m_block)
        return;
    DBCM_INSTANCE* const lab = chip->get_instance(config->m_instance_path);
    MSG_CHECK_MSG(lab != nullptr, "A routed LAB configuration without its block instance");
    U2B2_KD_LAB_LCB_SOLVER().translate_lcb(config, chip, *lab);
}

/// A logic MLAB's control-block multiplexers: its creator hands it to a LAB creator, which routes it in the
/// LAB's graph. A memory MLAB is bound in the MLAB's own graph, which has no control-block lines to read.
void translate_logic_mlab_control_block(U2B2_CONFIG const* config, DBCM_CHIP* chip) {
    static CDB_IBR_SYMBOL const lab_graph("la_lab");
    if (config->m_block && CDB_IBR_GRAPH_READER::block_type(*config->m_block->graph()) == lab_graph)
        translate_lab_control_block(config, chip);
}

// One row for each creator: family, configuration type, maker, for a creator that claims only the
// configurations holding an atom of one type, that type, and the settling step, if any.
constexpr HOST_FLOW_CREATOR s_creators[] = {
    {DEV_FAMILY_INVALID, nullptr, nullptr},
    {DEV_FAMILY_KORBANEL, "dcm", make_creator<U2B2_KD_DCM_CONFIG_CREATOR_MODULE>},
    {DEV_FAMILY_KORBANEL, "dsp", make_creator<U2B2_KD_DSP_CONFIG_CREATOR_MODULE>},
    {DEV_FAMILY_KORBANEL, "dsp", make_creator<U2B2_KD_FP_DSP_CONFIG_CREATOR_MODULE>, CDB_KORBANEL_FP_MAC},
    {DEV_FAMILY_KORBANEL, "io48tile", make_creator<U2B2_KD_IO48TILE_CONFIG_CREATOR_MODULE>},
    {DEV_FAMILY_KORBANEL, "PLL", make_creator<U2B2_KD_PLL_CONFIG_CREATOR_MODULE>},
    {DEV_FAMILY_KORBANEL, "hssi", make_creator<U2B2_KD_HSSI_CONFIG_CREATOR_MODULE>},
    {DEV_FAMILY_KORBANEL, "lab", make_creator<U2B2_KD_LAB_CONFIG_CREATOR_MODULE>,
     CDB_MAXIMUM_WYSIWYG_TYPE_ENUM, translate_lab_control_block},
    {DEV_FAMILY_KORBANEL, "uib", make_creator<U2B2_KD_UIB_CONFIG_CREATOR_MODULE>},
    {DEV_FAMILY_KORBANEL, "m20k", make_creator<U2B2_KD_M20K_CONFIG_CREATOR_MODULE>},
    {DEV_FAMILY_GALDERMOOR, "lab", make_creator<U2B2_GK_LAB_CONFIG_CREATOR_MODULE>},
    {DEV_FAMILY_GALDERMOOR, "m10k", make_creator<U2B2_GK_M10K_CONFIG_CREATOR_MODULE>},
    {DEV_FAMILY_GALDERMOOR, "ioregdqs", make_creator<U2B2_GK_IOREGDQS_CONFIG_CREATOR_MODULE>},
    {DEV_FAMILY_KORBANEL, "mlab", make_creator<U2B2_KD_LUTRAM_CONFIG_CREATOR_MODULE>,
     CDB_MAXIMUM_WYSIWYG_TYPE_ENUM, translate_logic_mlab_control_block},
};

} // namespace

std::span<HOST_FLOW_CREATOR const> host_flow_creators() {
    // The first row only keeps the table from being empty, which C++ does not allow.
    return std::span(s_creators).subspan(1);
}
