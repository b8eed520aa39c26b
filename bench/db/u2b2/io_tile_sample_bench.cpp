// The I/O tile creator as the host's driver runs it on the sample device: real atoms through the atom
// view, placed on the sample tiles' blocks, with the device's pads.
#include "bench/support/bench.h"
#include "db/u2b2/config/u2b2_cfg_db.h"
#include "db/u2b2/config/u2b2_cfg_db_manager.h"
#include "db/u2b2/config/u2b2_config.h"
#include "db/u2b2/framework/u2b2_port_map_db.h"
#include "db/u2b2/io/u2b2_io_tile_vocabulary.h"
#include "db/u2b2/io/u2b2_kd_io48tile_config_creator_module.h"
#include "db/u2b2/netlist/u2b2_netlist_factory.h"
#include "ddb/dev/model/dev_device.h"
#include "host/design/cdb_atom_netlist.h"
#include "host/design/cdb_chip_db_entry.h"
#include "host/design/cga_interface.h"
#include "host/design/dbcm_chip.h"
#include "host/design/dmgr_utility.h"
#include "host/die/zord_die_info.h"
#include "host/die/zord_place_info.h"
#include "sample/devices/korbanel_io_tile.h"
#include "sample/devices/korbanel_sample_device.h"

#include <fmt/format.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

/// The SERDES settings that the traversals read besides its mode (0, a transmitter).
constexpr CGA_BOOL_DATA_ENUM SERDES_BOOLS[] = {
    IO_BOOL_SERDES_LOSE_LOCK_ON_ONE_CHANGE, IO_BOOL_SERDES_RESET_FIFO_AT_FIRST_LOCK,
    IO_BOOL_SERDES_ALIGN_TO_RISING_EDGE_ONLY, IO_BOOL_SERDES_ENABLE_CLOCK_PIN_MODE};
// add_serdes() gives the data width the value 10 and the other two keys 0, so a key added here
// also gets 0 unless that choice is extended.
constexpr CGA_UINT_DATA_ENUM SERDES_UINTS[] = {IO_UINT_SERDES_DATA_WIDTH, IO_UINT_SERDES_BITSLIP_ROLLOVER,
                                               IO_UINT_SERDES_LOOPBACK_MODE};

/// `tiles` full I/O tiles of the sample device, every pad in use. Lanes 0 to 2 of a tile hold general-purpose
/// pads of five forms in turn: combinational input, registered input, half-rate input, registered output
/// with a registered enable, and half-rate output. Lane 3 of a DDR tile is a parallel-PHY lane with all its
/// data and enable bits; lane 3 of an LVDS tile holds six transmitting SERDES blocks. Each tile has its PLL.
class IO_TILES {
public:
    // Each row from 1 to tiles / 2 gets two tiles, so 24 tiles take rows 1 to 12 of a device 14
    // high, and an odd count is rounded down: 5 makes 4. The steps below depend on their order,
    // because add_tile() uses the place info, the netlist, the parameters, the manager and the
    // core.
    explicit IO_TILES(int tiles) {
        KORBANEL_SAMPLE_DEVICE sample = korbanel_build_sample_device({.m_nx = 4, .m_ny = tiles / 2 + 2});
        m_model = std::move(sample.m_block_model);
        // release() empties the local holder, so the device outlives `sample`. The place info
        // fetched next is a plain pointer reached through that device and is used for as long as
        // tiles are added.
        DMGR_UTILITY::set_current_device(sample.m_device.release());
        m_place =
            DMGR_UTILITY::get_current_device()->get_die_info()->cast_to_zor_die_info()->get_place_info();
        m_netlist = new CDB_ATOM_NETLIST;
        m_chip.set_atom_netlist(m_netlist);
        // The parameters have to exist before the first tile, since ddio() and add_serdes() write
        // to them. They are also made the current interface, a global that the destructor has to
        // clear again.
        m_parameters = std::make_unique<CGA_INTERFACE>(m_netlist);
        cga_set_current_interface(m_parameters.get());
        m_manager = U2B2_CFG_DB_MANAGER::get_or_create_instance();
        // The walks end at the core, whose atom needs its place too: a LUT cell of the first LAB.
        m_core = m_netlist->create_node(CDB_KORBANEL_LCELL_COMB, "core");
        // The place is recorded twice, as in atom(): on the node as an element and a global id,
        // and in the manager as a coordinate. Both name x 1, y 1.
        m_core->set_location(DEV_ELEMENT_LUT_CELL, m_place->get_global_id(0, 1, 1, 0));
        m_manager->set_location(m_core->get_id(), GEN_COORD(1, 1, 0, 0));
        // Column 0 gets the DDR tiles and column 3 the LVDS ones, so each row adds one of either
        // kind and the two kinds stay equal in number.
        for (int y = 1; y <= tiles / 2; ++y)
            for (int const x : {0, 3})
                add_tile(x, y, x == 3);
        // The view is made once the netlist holds all its atoms and connections. The bridge keeps
        // no owner of the view, so m_view has to live as long as m_bridge does.
        m_view.reset(U2B2_NETLIST_FACTORY::create(nullptr, m_netlist, nullptr));
        m_bridge = std::make_unique<ATOM_ROUTE_NETLIST_BRIDGE_IMPL>(m_view.get(), nullptr);
        m_chip_model = std::make_unique<DBCM_CHIP>(m_model.get(), 0);
    }

    // The order matters: the chip model goes while m_model, from which it was built, still exists,
    // and the current interface is cleared before the object it points to is freed. The manager
    // and the device are global, so they are reset here to let the next fixture start from its
    // own.
    ~IO_TILES() {
        m_chip_model.reset();
        cga_set_current_interface(nullptr);
        m_parameters.reset();
        U2B2_CFG_DB_MANAGER::destroy_instance();
        DMGR_UTILITY::set_current_device(nullptr);
    }

    /// Creates every tile's tree and gives it its atoms, as the host's driver does before populating.
    void create(U2B2_KD_IO48TILE_CONFIG_CREATOR_MODULE& creator, U2B2_CFG_DB& store) {
        // The pointers kept from the previous call led into that call's store, which the benchmark
        // has since cleaned up, so they are dropped before new ones are added.
        m_configs.clear();
        for (TILE const& tile : m_tiles) {
            // The creator puts the tree into the store rather than returning it, so its root is
            // fetched back under the instance's name. The config then gets its atoms and the
            // bridge, both of which have to be there before populate_and_map() runs.
            creator.create_configs(tile.m_instance, &store);
            U2B2_CONFIG* const config = store.get_config(tile.m_instance->get_name());
            for (unsigned const atom : tile.m_atoms)
                config->add_atom(atom);
            config->set_netlist_bridge(m_bridge.get());
            m_configs.push_back(config);
        }
    }

    /// Populates and maps every tile created; the number of top-level maps.
    std::size_t populate_and_map(U2B2_KD_IO48TILE_CONFIG_CREATOR_MODULE& creator) {
        // The port maps are local, so each call fills empty ones and the time to make and drop
        // them is part of the measurement.
        U2B2_PORT_MAP_DB port_maps;
        for (U2B2_CONFIG* const config : m_configs)
            creator.populate_config(config, &m_chip, m_model.get());
        // Mapping starts only after every tile has been populated, which keeps the two phases
        // apart instead of finishing one tile at a time.
        for (U2B2_CONFIG* const config : m_configs) {
            creator.port_map_timing(&port_maps, config, m_chip_model.get());
            creator.port_map_top_level(&port_maps, config, m_chip_model.get());
        }
        return port_maps.m_port_map_top_level.size();
    }

    /// The baseline: one plain pass over the same atoms entering every connected term.
    std::size_t plain_pass() const {
        // A key holds the atom id in the upper 32 bits, the term type from bit 12 and the index
        // below it, with bit 31 set for outputs. Atom 5, type 3, index 2 gives 0x5'0000'3002 as an
        // input and 0x5'8000'3002 as an output. Indices have to stay below 4096 to keep keys
        // distinct; the largest bit connected on a tile's atom is 95.
        std::unordered_map<std::uint64_t, unsigned> terms;
        for (TILE const& tile : m_tiles) {
            // The core belongs to no tile's list, so its own terms, which grow with the number of
            // tiles, are not entered.
            for (unsigned const id : tile.m_atoms) {
                CDB_ATOM_NODE const* const atom = m_netlist->get_node(id);
                for (CDB_ATOM_ITERM const* const term : atom->input_terms())
                    if (term && term->is_connected())
                        terms.emplace(std::uint64_t{id} << 32 |
                                          static_cast<std::uint64_t>(term->get_type()) << 12 |
                                          term->get_index(),
                                      id);
                // An output term counts as connected when it has at least one fanout.
                for (CDB_ATOM_OTERM const* const term : atom->output_terms())
                    if (term && term->get_first_fanout())
                        terms.emplace(std::uint64_t{id} << 32 | 1u << 31 |
                                          static_cast<std::uint64_t>(term->get_type()) << 12 |
                                          term->get_index(),
                                      id);
            }
        }
        return terms.size();
    }

    std::size_t atom_count() const { return m_netlist->size(); }

private:
    // The instance is borrowed from m_model. The ids stand in order of creation, which is also the
    // order in which create() hands them to the config.
    struct TILE {
        DBCM_INTENT_INSTANCE const* m_instance;
        std::vector<unsigned> m_atoms;
    };

    /// An atom of the tile at (x, y), placed on its block at `path`.
    CDB_ATOM_NODE* atom(TILE& tile, int x, int y, CDB_ATOM_TYPE type, DEV_ELEMENT_ENUM element,
                        std::string const& path) {
        // The path is resolved to a global id first, and everything else follows from it, so it
        // has to name an existing block of the tile. Adding the id to the tile is what later
        // brings the atom into the config; an atom made without this helper, such as the core,
        // stays outside.
        CDB_ATOM_NODE* const node = m_netlist->create_node(type);
        unsigned const gid = korbanel_io_tile_block(m_place, x, y, path);
        node->set_location(element, gid);
        ZORD_PLACE_BLOCK const* const block = m_place->get_place_block(gid);
        // The sub-location comes from the block itself, so the manager's coordinate and the node's
        // global id describe the same place.
        m_manager->set_location(node->get_id(), GEN_COORD(x, y, block->get_sub_location(), 0));
        tile.m_atoms.push_back(node->get_id());
        return node;
    }
    // The core has a single driving output, bit 0 of COMBOUT, which fans out to every sink; `bit`
    // selects the sink's index only.
    void from_core(CDB_ATOM_NODE* sink, DB_INPUT_PORT_TYPE input, unsigned bit = 0) {
        m_netlist->connect(m_core, DB_OPORT_COMBOUT, 0, sink, input, bit);
    }
    // Each call takes the next DATAA index of the core, counted over all tiles, so no two sources
    // ever meet on one input term.
    void to_core(CDB_ATOM_NODE* source, DB_OUTPUT_PORT_TYPE output, unsigned bit = 0) {
        m_netlist->connect(source, output, bit, m_core, DB_IPORT_DATAA, m_core_inputs++);
    }
    // Both reset modes are written explicitly for every DDIO atom, as they are parameters and not
    // connections.
    void ddio(CDB_ATOM_NODE* node) {
        m_parameters->set_enum(node->get_id(), IO_ENUM_SYNC_RESET_MODE, 0);
        m_parameters->set_enum(node->get_id(), IO_ENUM_ASYNC_RESET_MODE, 0);
    }

    // A DDR tile ends up with 161 atoms: 135 for pads 0 to 35, 25 for its lane and one PLL. An
    // LVDS tile has 155, since its clock tree and six transmitters with their buffers and pads
    // make 19.
    void add_tile(int x, int y, bool lvds) {
        // The reference points into the vector and holds only because nothing below adds another
        // tile.
        TILE& tile = m_tiles.emplace_back();
        tile.m_instance = m_model->get_intent_instance_by_name(BCM_SYMBOL(fmt::format("io_x{}_y{}", x, y)));
        std::string const kind = lvds ? "lvds" : "ddr";
        // These are lanes 0 to 2, twelve pads each. Pads 36 to 47 belong to add_lane() or
        // add_serdes().
        for (int pad = 0; pad < 36; ++pad)
            add_pad(tile, x, y, kind, pad);
        if (lvds)
            add_serdes(tile, x, y);
        else
            add_lane(tile, x, y);
        CDB_ATOM_NODE* const pll =
            atom(tile, x, y, CDB_KORBANEL_IOPLL, DEV_ELEMENT_IO_PLL, "xio_center/xio_pll");
        from_core(pll, DB_IPORT_RST_N);
        from_core(pll, DB_IPORT_CORE_REFCLK);
        to_core(pll, DB_OPORT_OUTCLK);
        to_core(pll, DB_OPORT_LOCK);
    }

    /// The pad and its buffer, at the pad's side of its buffer pair.
    struct PAD_PATHS {
        std::string m_pair;
        // Appended to the names of the pad and of its buffers, so that both halves of a pair share
        // m_pair and differ only here.
        std::string m_side;
        std::string m_regs;
    };
    // Pad 20 of a DDR tile is in lane 20 / 12 = 1, at position 8 there. That gives buffer pair 8 %
    // 6 = 2, side 8 / 6 = 1 and register group 8. Positions 2 and 8 of a lane thus share a pair.
    static PAD_PATHS paths_of(std::string const& kind, int pad) {
        std::string const wrapper = fmt::format("xio_lane_{}_wrapper_{}", kind, pad / 12);
        return {fmt::format("{}/xio_{}io_buf_x2_{}", wrapper, kind, pad % 12 % 6),
                std::to_string(pad % 12 / 6),
                fmt::format("{}/xio_12_lane/ioereg_top_{}_/gpio_wrapper/gpio_reg", wrapper, pad % 12)};
    }

    void add_pad(TILE& tile, int x, int y, std::string const& kind, int pad) {
        PAD_PATHS const p = paths_of(kind, pad);
        CDB_ATOM_NODE* const pad_atom =
            atom(tile, x, y, CDB_KORBANEL_IO_PAD, DEV_ELEMENT_IO_PAD, p.m_pair + "/xpad" + p.m_side);
        // Atoms made with the same child name get the same block and the same coordinate. The
        // three DDIO atoms of a half-rate pad are therefore told apart by their connections alone.
        auto const reg = [&](CDB_ATOM_TYPE type, char const* child) {
            return atom(tile, x, y, type, DEV_ELEMENT_REGISTER, p.m_regs + "/" + child);
        };
        // Over 36 pads, form 0 occurs eight times and the other four forms seven times each. Forms
        // 0 to 2 are inputs and return early; 3 and 4 are outputs.
        int const form = pad % 5;
        if (form <= 2) {
            CDB_ATOM_NODE* const ibuf =
                atom(tile, x, y, CDB_KORBANEL_IO_IBUF, DEV_ELEMENT_IO_INPUT, p.m_pair + "/xibuf" + p.m_side);
            m_netlist->connect(pad_atom, DB_OPORT_PADOUT, 0, ibuf, DB_IPORT_IBUF_IN, 0);
            if (form == 0) {
                to_core(ibuf, DB_OPORT_BUF_OUT);
            } else if (form == 1) {
                CDB_ATOM_NODE* const ff = reg(CDB_KORBANEL_FF, "xio_gpio_ireg");
                m_netlist->connect(ibuf, DB_OPORT_BUF_OUT, 0, ff, DB_IPORT_DATAIN, 0);
                from_core(ff, DB_IPORT_CLK);
                to_core(ff, DB_OPORT_Q);
            } else {
                // The first stage splits the pad's data in two, and each half is split again by
                // its own DDIO, so one pad delivers four bits to the core.
                CDB_ATOM_NODE* const stage = reg(CDB_KORBANEL_DDIO_IN, "xio_gpio_ireg");
                CDB_ATOM_NODE* const hi = reg(CDB_KORBANEL_DDIO_IN, "xio_gpio_ireg");
                CDB_ATOM_NODE* const lo = reg(CDB_KORBANEL_DDIO_IN, "xio_gpio_ireg");
                m_netlist->connect(ibuf, DB_OPORT_BUF_OUT, 0, stage, DB_IPORT_DATAIN, 0);
                m_netlist->connect(stage, DB_OPORT_REGOUTHI, 0, hi, DB_IPORT_DATAIN, 0);
                m_netlist->connect(stage, DB_OPORT_REGOUTLO, 0, lo, DB_IPORT_DATAIN, 0);
                for (CDB_ATOM_NODE* const node : {stage, hi, lo}) {
                    ddio(node);
                    from_core(node, DB_IPORT_CLK);
                }
                // Only the second stage reaches the core; the outputs of the first one drive
                // nothing but `hi` and `lo`.
                for (CDB_ATOM_NODE* const node : {hi, lo}) {
                    to_core(node, DB_OPORT_REGOUTHI);
                    to_core(node, DB_OPORT_REGOUTLO);
                }
            }
            return;
        }
        CDB_ATOM_NODE* const obuf =
            atom(tile, x, y, CDB_KORBANEL_IO_OBUF, DEV_ELEMENT_IO_OUTPUT, p.m_pair + "/xobuf" + p.m_side);
        // The direction is reversed against the input forms: here the buffer drives the pad atom.
        m_netlist->connect(obuf, DB_OPORT_BUF_OUT, 0, pad_atom, DB_IPORT_PADIN, 0);
        if (form == 3) {
            CDB_ATOM_NODE* const ff = reg(CDB_KORBANEL_FF, "xio_gpio_oreg");
            // The enable has its own register, on a separate block from the data register, and
            // both take data and clock from the core.
            CDB_ATOM_NODE* const oe = reg(CDB_KORBANEL_FF, "xio_gpio_ereg");
            m_netlist->connect(ff, DB_OPORT_Q, 0, obuf, DB_IPORT_OBUF_IN, 0);
            m_netlist->connect(oe, DB_OPORT_Q, 0, obuf, DB_IPORT_OE, 0);
            for (CDB_ATOM_NODE* const node : {ff, oe}) {
                from_core(node, DB_IPORT_DATAIN);
                from_core(node, DB_IPORT_CLK);
            }
            return;
        }
        // The input form mirrored: four core bits enter `hi` and `lo`, whose outputs are the two
        // data inputs of the stage that drives the buffer. No enable is connected in this form.
        CDB_ATOM_NODE* const stage = reg(CDB_KORBANEL_DDIO_OUT, "xio_gpio_oreg");
        CDB_ATOM_NODE* const hi = reg(CDB_KORBANEL_DDIO_OUT, "xio_gpio_oreg");
        CDB_ATOM_NODE* const lo = reg(CDB_KORBANEL_DDIO_OUT, "xio_gpio_oreg");
        m_netlist->connect(stage, DB_OPORT_COUT, 0, obuf, DB_IPORT_OBUF_IN, 0);
        m_netlist->connect(hi, DB_OPORT_COUT, 0, stage, DB_IPORT_DATAINHI, 0);
        m_netlist->connect(lo, DB_OPORT_COUT, 0, stage, DB_IPORT_DATAINLO, 0);
        for (CDB_ATOM_NODE* const node : {stage, hi, lo}) {
            ddio(node);
            from_core(node, DB_IPORT_CLK);
        }
        // The stage is left out because its data inputs are already driven by these two; it shares
        // only the clock with them.
        for (CDB_ATOM_NODE* const node : {hi, lo}) {
            from_core(node, DB_IPORT_DATAINHI);
            from_core(node, DB_IPORT_DATAINLO);
        }
    }

    /// A parallel-PHY lane on lane 3: every data and enable bit from the core, and one output buffer on
    /// each of the lane's pads.
    void add_lane(TILE& tile, int x, int y) {
        CDB_ATOM_NODE* const lane = atom(tile, x, y, CDB_KORBANEL_IO_12_LANE, DEV_ELEMENT_IO_12_LANE,
                                         "xio_lane_ddr_wrapper_3/xio_12_lane");
        // The lane alone takes 96 of the core's input indices, one for each data bit.
        for (unsigned bit = 0; bit < 96; ++bit) {
            from_core(lane, DB_IPORT_DATA_FROM_CORE, bit);
            to_core(lane, DB_OPORT_DATA_TO_CORE, bit);
        }
        for (unsigned bit = 0; bit < 48; ++bit)
            from_core(lane, DB_IPORT_OEB_FROM_CORE, bit);
        from_core(lane, DB_IPORT_RESET_N);
        from_core(lane, DB_IPORT_ZBL_CLK);
        // Pads 36 to 47 give lane 3 in paths_of(). The lane drives the buffers directly, so the
        // register path goes unused, and the pad's position is the output bit: pad 40 takes bit 4.
        for (int pad = 36; pad < 48; ++pad) {
            PAD_PATHS const p = paths_of("ddr", pad);
            CDB_ATOM_NODE* const obuf =
                atom(tile, x, y, CDB_KORBANEL_IO_OBUF, DEV_ELEMENT_IO_OUTPUT, p.m_pair + "/xobuf" + p.m_side);
            CDB_ATOM_NODE* const pad_atom =
                atom(tile, x, y, CDB_KORBANEL_IO_PAD, DEV_ELEMENT_IO_PAD, p.m_pair + "/xpad" + p.m_side);
            m_netlist->connect(lane, DB_OPORT_COUT, static_cast<unsigned>(pad - 36), obuf, DB_IPORT_OBUF_IN,
                               0);
            m_netlist->connect(obuf, DB_OPORT_BUF_OUT, 0, pad_atom, DB_IPORT_PADIN, 0);
        }
    }

    /// Six transmitters on lane 3, each on the first pad of a pair, clocked by the centre's clock tree.
    void add_serdes(TILE& tile, int x, int y) {
        // One clock tree serves all six transmitters, so it is made before the loop.
        CDB_ATOM_NODE* const tree = atom(tile, x, y, CDB_KORBANEL_LVDS_CLOCK_TREE, DEV_ELEMENT_IO_CLOCK_TREE,
                                         "xio_center/xio_lvds_clock_tree");
        from_core(tree, DB_IPORT_CLK);
        for (int k = 0; k < 6; ++k) {
            CDB_ATOM_NODE* const serdes =
                atom(tile, x, y, CDB_KORBANEL_IO_SERDES_DPA, DEV_ELEMENT_IO_SERDES_DPA,
                     fmt::format("xio_lane_lvds_wrapper_3/xio_serdes_dpa{}", k));
            // The pads are 36, 38 and so on to 46. By paths_of(), k = 1 lands on pad 38, pair 2,
            // side 0, while k = 3 lands on pad 42, pair 0, side 1.
            int const pad = 36 + 2 * k;
            PAD_PATHS const p = paths_of("lvds", pad);
            CDB_ATOM_NODE* const obuf =
                atom(tile, x, y, CDB_KORBANEL_IO_OBUF, DEV_ELEMENT_IO_OUTPUT, p.m_pair + "/xobuf" + p.m_side);
            CDB_ATOM_NODE* const pad_atom =
                atom(tile, x, y, CDB_KORBANEL_IO_PAD, DEV_ELEMENT_IO_PAD, p.m_pair + "/xpad" + p.m_side);
            m_netlist->connect(serdes, DB_OPORT_LVDSOUT, 0, obuf, DB_IPORT_OBUF_IN, 0);
            m_netlist->connect(obuf, DB_OPORT_BUF_OUT, 0, pad_atom, DB_IPORT_PADIN, 0);
            m_netlist->connect(tree, DB_OPORT_COMBOUT, 0, serdes, DB_IPORT_FCLK, 0);
            // The ten bits connected here have to agree with the data width of 10 set below.
            for (unsigned bit = 0; bit < 10; ++bit)
                from_core(serdes, DB_IPORT_TXDATA, bit);
            to_core(serdes, DB_OPORT_PCLK);
            unsigned const id = serdes->get_id();
            m_parameters->set_enum(id, IO_ENUM_SERDES_MODE, 0);
            for (CGA_BOOL_DATA_ENUM const key : SERDES_BOOLS)
                m_parameters->set_bool(id, key, false);
            for (CGA_UINT_DATA_ENUM const key : SERDES_UINTS)
                m_parameters->set_uint(id, key, key == IO_UINT_SERDES_DATA_WIDTH ? 10 : 0);
        }
    }

    // Declared first and so destroyed last: the instances in m_tiles and the chip model refer to
    // it.
    std::unique_ptr<DBCM_DEVICE> m_model;
    ZORD_PLACE_INFO const* m_place = nullptr;
    CDB_CHIP_DB_ENTRY m_chip;
    CDB_ATOM_NETLIST* m_netlist = nullptr;
    std::unique_ptr<CGA_INTERFACE> m_parameters;
    U2B2_CFG_DB_MANAGER* m_manager = nullptr;
    CDB_ATOM_NODE* m_core = nullptr;
    // The next free DATAA index of the core, advanced by to_core().
    unsigned m_core_inputs = 0;
    std::unique_ptr<U2B2_NETLIST::NETLIST> m_view;
    std::unique_ptr<ATOM_ROUTE_NETLIST_BRIDGE_IMPL> m_bridge;
    std::unique_ptr<DBCM_CHIP> m_chip_model;
    std::vector<TILE> m_tiles;
    // Borrowed from the store given to the last create(), and valid only until that store is
    // cleaned up.
    std::vector<U2B2_CONFIG*> m_configs;
};

/// Times populate and both port maps only; each iteration starts from fresh trees.
void populate_and_map(benchmark::State& state, int tiles) {
    // The atoms and the device are built once, outside the timed loop; only the config trees are
    // renewed.
    IO_TILES fixture(tiles);
    U2B2_KD_IO48TILE_CONFIG_CREATOR_MODULE creator;
    for (auto _ : state) {
        state.PauseTiming();
        U2B2_CFG_DB store;
        fixture.create(creator, store);
        state.ResumeTiming();
        benchmark::DoNotOptimize(fixture.populate_and_map(creator));
        state.PauseTiming();
        // The store is emptied while the clock is stopped, because its destructor runs at the end
        // of the loop body, after timing has resumed.
        store.cleanup();
        state.ResumeTiming();
    }
}

// An even tile count loses nothing to the halving in the fixture, and gives as many DDR tiles as
// LVDS ones.
void map_24_sample_io_tiles(benchmark::State& state) {
    populate_and_map(state, bench_size(24, 2));
}
BENCHMARK(map_24_sample_io_tiles)->Unit(benchmark::kMillisecond);

void map_240_sample_io_tiles(benchmark::State& state) {
    populate_and_map(state, bench_size(240, 20));
}
BENCHMARK(map_240_sample_io_tiles)->Unit(benchmark::kMillisecond);

// The size arguments equal those of map_24_sample_io_tiles, so the ratio of the two compares the
// same atoms.
void plain_pass_24_sample_io_tiles(benchmark::State& state) {
    IO_TILES fixture(bench_size(24, 2));
    for (auto _ : state)
        benchmark::DoNotOptimize(fixture.plain_pass());
}
BENCHMARK(plain_pass_24_sample_io_tiles)->Unit(benchmark::kMillisecond);

BENCH_RATIO("mapforge: I/O tile populate and port maps on the sample device, 24 full tiles / one plain pass",
            map_24_sample_io_tiles, plain_pass_24_sample_io_tiles, 15.0);
// With ten times the tiles, a cost that grows in proportion gives a ratio of 10.
BENCH_RATIO("mapforge: I/O tile populate and port maps on the sample device, 240 tiles / 24 tiles",
            map_240_sample_io_tiles, map_24_sample_io_tiles, 12.0);

} // namespace
