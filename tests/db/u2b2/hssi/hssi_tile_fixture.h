// The sample transceiver tile of the creator's tests, created, populated and mapped as the host's driver runs
// it, with its atom's ports read back as text.
#pragma once

#include "db/u2b2/config/u2b2_cfg_db.h"
#include "db/u2b2/framework/u2b2_port_map_db.h"
#include "db/u2b2/hssi/u2b2_kd_hssi_config_creator_module.h"
#include "tests/db/u2b2/hssi/hssi_sample_tile.h"

#include <fmt/format.h>

#include <string>
#include <vector>

inline VSYM iterm(char const* name) {
    return VSYM::use(VSYM::use_namespace("ITERM"), name);
}
inline VSYM oterm(char const* name) {
    return VSYM::use(VSYM::use_namespace("OTERM"), name);
}

/// The sample atom's ports, each bit once.
struct PORT {
    char const* m_text;
    VSYM m_port;
    unsigned m_offset;
};
inline std::vector<PORT> sample_ports() {
    return {{"DATAA[0]", iterm("DATAA"), 0},     {"DATAA[1]", iterm("DATAA"), 1},
            {"DATAB[0]", iterm("DATAB"), 0},     {"CLK[0]", iterm("CLK"), 0},
            {"ENA[0]", iterm("ENA"), 0},         {"DATAC[0]", iterm("DATAC"), 0},
            {"COMBOUT[0]", oterm("COMBOUT"), 0}, {"REGOUT[0]", oterm("REGOUT"), 0}};
}

/// A tile created, populated and mapped as the host's driver runs it.
class HssiTile {
public:
    HssiTile() {
        m_creator.create_configs(m_tile.tile(), &m_store);
        m_config = m_store.get_config(BCM_SYMBOL("hssi_x4_y2"));
        m_tile.attach(m_config);
    }
    void run() {
        m_creator.populate_config(m_config, m_tile.chip(), m_tile.model());
        m_creator.port_map_timing(&m_port_maps, m_config, m_tile.chip_model());
        m_creator.port_map_top_level(&m_port_maps, m_config, m_tile.chip_model());
        m_creator.rpi_map(&m_port_maps, m_config, m_tile.chip_model());
    }
    /// Each map of the kind as "port -> path:name", and each marked port as "port unmapped".
    std::vector<std::string> records(U2B2_PORT_MAP_TYPE_ENUM kind) const {
        std::vector<std::string> texts;
        for (PORT const& port : sample_ports()) {
            U2B2_LOGICAL_PORT const logical(m_tile.m_cell, port.m_port, port.m_offset);
            for (VGL::UID32 const id : m_port_maps.get(logical, kind))
                texts.push_back(fmt::format("{} -> {}", port.m_text, m_tile.port_text(id)));
            bool const marked =
                kind == TOP_LEVEL ? m_port_maps.has_unmap(logical) : m_port_maps.has_timing_unmap(logical);
            if (marked)
                texts.push_back(fmt::format("{} unmapped", port.m_text));
        }
        return texts;
    }

    HSSI_SAMPLE_TILE m_tile; // made current before the creator's walkers
    U2B2_KD_HSSI_CONFIG_CREATOR_MODULE m_creator;
    U2B2_CFG_DB m_store;
    U2B2_CONFIG* m_config = nullptr;
    U2B2_PORT_MAP_DB m_port_maps;
};
