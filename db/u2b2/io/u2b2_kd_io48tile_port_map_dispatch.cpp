// How a port-map pass walks a tile: from the tile to its lane wrappers and its centre, from a wrapper to
// its lane and its SERDES blocks, from a lane's I/O elements down to their registers. Every child is
// recognised by the block that the model places at its path, never by the name its parent keeps it under;
// children of any other block are passed over.
#include "db/u2b2/config/u2b2_config.h"
#include "db/u2b2/framework/u2b2_cdb_shared.h"
#include "db/u2b2/io/u2b2_io_tile_lookups.h"
#include "db/u2b2/io/u2b2_io_tile_vocabulary.h"
#include "db/u2b2/io/u2b2_io_tile_walk.h"
#include "db/u2b2/io/u2b2_kd_io48tile_config_creator_module.h"

namespace {

using VOCABULARY = U2B2_IO_TILE_VOCABULARY;

} // namespace

// One call fills one map, TIMING or TOP_LEVEL, so a tile that needs both takes two calls. The
// configuration must be the tile's own, with populate_config already run on it: the register maps
// read the pad indices from its settings and, for TOP_LEVEL, resolve port names under its path.
void U2B2_KD_IO48TILE_CONFIG_CREATOR_MODULE::port_map(U2B2_PORT_MAP_DB* db, U2B2_CONFIG const* config,
                                                      DBCM_CHIP const* chip, bool top_level) {
    if (!has_atom(config))
        return;
    VOCABULARY const& v = VOCABULARY::get();
    // Handed down unchanged through the levels below, so a register deep in the tile still reaches
    // the tile's path and settings.
    U2B2_KD_IO48TILE_PORT_PACKAGE const package{db, chip, atom_netlist_of(config), config, top_level};
    for (auto const& [name, child] : config->m_children) {
        BCM_SYMBOL const block = io_tile_block_name(chip, child);
        // Wrappers are entered without an atom test; the tests come further down, at the SERDES
        // blocks and the registers. The centre is tested here.
        if (block == v.io_lane_ddr_wrapper)
            port_map_io_12_lane_ddr_wrapper(package, child);
        else if (block == v.io_lane_lvds_wrapper)
            port_map_io_12_lane_lvds_wrapper(package, child);
        else if (block == v.io_center && has_atom(child))
            port_map_io_center(package, child);
    }
}

void U2B2_KD_IO48TILE_CONFIG_CREATOR_MODULE::port_map_io_12_lane_ddr_wrapper(
    U2B2_KD_IO48TILE_PORT_PACKAGE package, U2B2_CONFIG const* wrapper) {
    VOCABULARY const& v = VOCABULARY::get();
    for (auto const& [name, child] : wrapper->m_children)
        if (io_tile_block_name(package.m_chip, child) == v.io_12_lane_block)
            port_map_io_12_lane(package, child);
}

// Unlike the DDR wrapper, this one may also hold SERDES blocks next to its lane. Those need an
// atom to be mapped, while the lane is entered regardless.
void U2B2_KD_IO48TILE_CONFIG_CREATOR_MODULE::port_map_io_12_lane_lvds_wrapper(
    U2B2_KD_IO48TILE_PORT_PACKAGE package, U2B2_CONFIG const* wrapper) {
    VOCABULARY const& v = VOCABULARY::get();
    for (auto const& [name, child] : wrapper->m_children) {
        BCM_SYMBOL const block = io_tile_block_name(package.m_chip, child);
        if (block == v.io_12_lane_block)
            port_map_io_12_lane(package, child);
        else if (block == v.io_serdes_dpa_block && has_atom(child))
            port_map_io_serdes_dpa(package, child);
    }
}

// Goes down two levels at once, from the I/O element through its GPIO wrapper to the register
// group.
void U2B2_KD_IO48TILE_CONFIG_CREATOR_MODULE::port_map_io_ioereg(U2B2_KD_IO48TILE_PORT_PACKAGE package,
                                                                U2B2_CONFIG const* ioereg_config) {
    VOCABULARY const& v = VOCABULARY::get();
    for (auto const& [name, child] : ioereg_config->m_children) {
        if (io_tile_block_name(package.m_chip, child) != v.io_gpio_wrapper)
            continue;
        // The wrapper was recognised by its block, but the group inside it is fetched by its key;
        // a null result stops the run.
        U2B2_CONFIG const* const io_gpio_reg_config = child->get_child(v.gpio_reg);
        U2B2_CDB_CHECK_MSG(io_gpio_reg_config != nullptr, "io_gpio_reg_config != NULL");
        port_map_io_gpio_reg(package, io_gpio_reg_config);
    }
}

void U2B2_KD_IO48TILE_CONFIG_CREATOR_MODULE::port_map_io_gpio_reg(U2B2_KD_IO48TILE_PORT_PACKAGE package,
                                                                  U2B2_CONFIG const* gpio_reg_config) {
    VOCABULARY const& v = VOCABULARY::get();
    for (auto const& [name, child] : gpio_reg_config->m_children) {
        // The register maps loop over atoms, so an empty register would record nothing. Skipping
        // it here also spares the path lookup and the reading of its settings.
        if (!has_atom(child))
            continue;
        // The block decides which plan function picks the rule tables. The same kind of atom can
        // be treated differently by each: for an output buffer the output register maps its data
        // input, the output-enable register its enable.
        BCM_SYMBOL const block = io_tile_block_name(package.m_chip, child);
        if (block == v.io_gpio_ireg)
            port_map_io_gpio_ireg(package, child);
        else if (block == v.io_gpio_oreg)
            port_map_io_gpio_oreg(package, child);
        else if (block == v.io_gpio_ereg)
            port_map_io_gpio_ereg(package, child);
    }
}
