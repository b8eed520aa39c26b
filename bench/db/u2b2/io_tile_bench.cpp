/*
 * Times populating I/O tile configs, alone and with both port maps, against a plain pass over the
 * tiles' atoms, and checks how the full run grows with ten times the tiles. The fixture first
 * makes the pad device, then for each tile creates a config, points its build state at that tile
 * and adds atoms wired lane by lane. The small atom helpers read that state, so it must be set
 * before they are called. The benchmarks time only work on the finished fixture. Current device
 * and location store are process-wide, so fixtures have to follow one another.
 */
#include "bench/support/bench.h"
#include "db/u2b2/config/u2b2_cfg_db.h"
#include "db/u2b2/config/u2b2_cfg_db_manager.h"
#include "db/u2b2/config/u2b2_config.h"
#include "db/u2b2/framework/u2b2_port_map_db.h"
#include "db/u2b2/io/u2b2_kd_io48tile_config_creator_module.h"
#include "host/design/dbcm_chip.h"
#include "tests/db/u2b2/io/io_tile_fixture.h"
#include "tests/db/u2b2/io/io_tile_pad_device.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

using namespace IO_TEST;

// Blocks 0 to 47 of a tile are its pads, and block 48 takes the atoms that sit on no pad.
constexpr int s_blocks_per_tile = 49;

/// `tiles` full I/O tiles, DDR and LVDS in turn, on one netlist. In each tile lane 0 has half-rate outputs
/// with half-rate enable registers, lane 1 half-rate inputs behind delay chains, lane 2 a parallel-PHY lane
/// driving twelve bidirectional pads, and lane 3 registered bidirectional pads in a DDR tile or three
/// transmitting and three receiving SERDES in an LVDS tile; every tile has its PLL.
class IO_TILES {
public:
    explicit IO_TILES(int tiles) {
        // One entry per block, in block order: 48 pad numbers, then an empty entry for the block
        // without a pad. The list index therefore equals the block number computed for an atom;
        // pad 5 of the third tile is entry 2 * 49 + 5 = 103.
        std::vector<std::optional<int>> pads;
        for (int t = 0; t < tiles; ++t) {
            for (int pad = 0; pad < 48; ++pad)
                pads.emplace_back(pad);
            pads.emplace_back(std::nullopt);
        }
        make_current_pad_device(pads);
        // Destroying first makes sure that the locations start empty even if a store already
        // exists.
        U2B2_CFG_DB_MANAGER::destroy_instance();
        U2B2_CFG_DB_MANAGER::create_instance();
        // The core atom goes straight into the netlist and not through the atom helper, so it has
        // no location and belongs to no tile. It drives the clear input of the registers in all
        // tiles.
        m_core = m_netlist.add_atom("core", "LCELL", "LAB");
        m_netlist.add_output(m_core, OUT_DATA);
        for (int t = 0; t < tiles; ++t) {
            // Even tiles are DDR and odd ones LVDS, so two tiles already cover both kinds.
            bool const lvds = t % 2 == 1;
            DBCM_INTENT_INSTANCE const* const instance =
                m_model.add_extra_tile("io_tile_" + std::to_string(t), lvds);
            m_creator.create_configs(instance, &m_store);
            m_tile = m_store.get_config(instance->get_path()->get_name());
            m_tile->set_netlist_bridge(&m_bridge);
            m_tiles.push_back(m_tile);
            // The second tile starts at block 49, the third at 98.
            m_base = t * s_blocks_per_tile;
            m_element = lvds ? "IO_48_LVDS_TILE" : "IO_48_DDR_TILE";
            build_tile(lvds);
        }
        m_chip = std::make_unique<DBCM_CHIP>(&m_model.m_device, 0);
    }

    ~IO_TILES() {
        // The configs are dropped while the location store and the device still exist.
        m_store.cleanup();
        U2B2_CFG_DB_MANAGER::destroy_instance();
        DMGR_UTILITY::set_current_device(nullptr);
    }

    /// The populate step over every tile; the atoms of the first tile's first register group.
    std::size_t populate_all() {
        // The configs belong to the fixture, so iterations after the first populate tiles that
        // have been populated before.
        for (U2B2_CONFIG* const tile : m_tiles)
            m_creator.populate_config(tile, nullptr, &m_model.m_device);
        return m_tiles.front()->m_atom_ids.size();
    }

    /// The populate step and both port maps over every tile, as the host's driver runs them; the ports of the
    /// first tile's first output buffer's enable in the TOP_LEVEL map.
    std::size_t populate_and_map_all() {
        populate_all();
        // The port maps are new on each call, unlike the configs. The timing maps of all tiles are
        // entered before the first top-level map.
        U2B2_PORT_MAP_DB port_maps;
        for (U2B2_CONFIG const* const tile : m_tiles)
            m_creator.port_map_timing(&port_maps, tile, m_chip.get());
        for (U2B2_CONFIG const* const tile : m_tiles)
            m_creator.port_map_top_level(&port_maps, tile, m_chip.get());
        return port_maps
            .get({m_first_obuf, ITERM_SYMBOL(DBS_TRANSLATOR::get_debug_string_name(IN_OE)), 0}, TOP_LEVEL)
            .size();
    }

    /// The baseline: one plain pass over the tiles' atoms that enters every connected term.
    std::size_t plain_pass() {
        // The key is the term's address, so input and output terms share one map without clashing,
        // and each bit of a lane's port counts as its own term.
        std::unordered_map<void const*, unsigned> terms;
        for (U2B2_CONFIG const* const tile : m_tiles) {
            for (unsigned const id : tile->m_atom_ids) {
                NODE_PTR const node = m_netlist.get_node(id);
                // The begin and end calls return handles to iterators: one dereference gives the
                // iterator to compare and advance, a second gives the term, which may be null.
                for (auto term = node->iterm_begin(), end = node->iterm_end(); *term != *end; ++*term)
                    if (ITERM_PTR const iterm = **term; iterm && iterm->is_connected())
                        terms.emplace(iterm.get(), id);
                for (auto term = node->oterm_begin(), end = node->oterm_end(); *term != *end; ++*term)
                    if (OTERM_PTR const oterm = **term; oterm && oterm->has_fanout())
                        terms.emplace(oterm.get(), id);
            }
        }
        return terms.size();
    }

private:
    // Adds an atom to the netlist and to the tile being built, gives it a location and creates bit
    // 0 of the listed ports. The ports stay unconnected until they are wired.
    TEST_ATOM* atom(std::string const& name, char const* type, int pad,
                    std::initializer_list<DB_INPUT_PORT_TYPE> inputs,
                    std::initializer_list<DB_OUTPUT_PORT_TYPE> outputs, char const* phys_impl = nullptr) {
        TEST_ATOM* const made = m_netlist.add_atom(name, type, m_element);
        // A negative pad selects the block without a pad. In the second tile, pad 5 gives 49 + 5 =
        // 54 and -1 gives 49 + 48 = 97.
        int const block = m_base + (pad < 0 ? 48 : pad);
        U2B2_CFG_DB_MANAGER::get_instance()->set_location(made->m_id, GEN_COORD(1, 1, block, 0));
        m_tile->add_atom(made->m_id);
        for (DB_INPUT_PORT_TYPE const input : inputs)
            m_netlist.add_input(made, input);
        for (DB_OUTPUT_PORT_TYPE const output : outputs)
            m_netlist.add_output(made, output);
        if (phys_impl != nullptr)
            made->m_phys_impl = PHYS_IMPL_SYMBOL(phys_impl);
        // Both reset modes are set on atoms of any type; the SERDES code later replaces this whole
        // list with its own.
        made->m_enum_data = {{IO_ENUM_SYNC_RESET_MODE, 0}, {IO_ENUM_ASYNC_RESET_MODE, 0}};
        return made;
    }
    static void wire(TEST_ATOM* from, DB_OUTPUT_PORT_TYPE output, TEST_ATOM* to, DB_INPUT_PORT_TYPE input,
                     unsigned short from_bit = 0, unsigned short to_bit = 0) {
        TEST_NETLIST::connect(PLACED_TILE::out(from, output, from_bit), PLACED_TILE::in(to, input, to_bit));
    }
    TEST_ATOM* pad(int p) { return atom("pad", "IO_PAD", p, {IN_PAD}, {OUT_PAD}); }
    // Makes an output buffer that drives the given pad. The first one made, on pad 0 of the first
    // tile, is remembered for the lookup after mapping; the all-ones value means that none has
    // been made yet.
    TEST_ATOM* obuf(int p, TEST_ATOM* pad_atom) {
        TEST_ATOM* const made = atom("obuf", "IO_OBUF", p, {IN_OBUF, IN_OE}, {OUT_BUFFER});
        if (m_first_obuf == ~0u)
            m_first_obuf = made->m_id;
        wire(made, OUT_BUFFER, pad_atom, IN_PAD);
        return made;
    }
    TEST_ATOM* ibuf(int p, TEST_ATOM* pad_atom) {
        TEST_ATOM* const made = atom("ibuf", "IO_IBUF", p, {IN_IBUF}, {OUT_BUFFER});
        wire(pad_atom, OUT_PAD, made, IN_IBUF);
        return made;
    }
    // Only the clear input is connected here, to the core. Callers wire the data input where their
    // lane needs it, and the clock, load and synchronous inputs stay open.
    TEST_ATOM* ff(int p, char const* phys_impl) {
        TEST_ATOM* const made =
            atom("ff", "FF", p, {IN_DATA, IN_CLK, IN_CLEAR, IN_ALOAD, IN_SYNCH_CLEAR, IN_SYNCH_LOAD}, {OUT_Q},
                 phys_impl);
        wire(m_core, OUT_DATA, made, IN_CLEAR);
        return made;
    }
    TEST_ATOM* ddio_out(int p) {
        return atom("ddio_out", "DDIO_OUT", p, {IN_DATA_HI, IN_DATA_LO, IN_CLK}, {OUT_DATA});
    }
    TEST_ATOM* ddio_in(int p) {
        return atom("ddio_in", "DDIO_IN", p, {IN_DATA, IN_CLK}, {OUT_REG_HI, OUT_REG_LO});
    }

    // Adds 84 atoms for the first lane, 72 for the second and 37 for the third. With the last lane
    // and the PLL that makes 266 in a DDR tile and 213 in an LVDS tile, so 24 tiles hold 5,748.
    void build_tile(bool lvds) {
        // Seven atoms share each pad's block: the pad, its buffer, an output register fed by two
        // more, and an enable register fed by another.
        for (int p = 0; p < 12; ++p) {
            TEST_ATOM* const out = obuf(p, pad(p));
            TEST_ATOM* const reg = ddio_out(p);
            wire(reg, OUT_DATA, out, IN_OBUF);
            wire(ddio_out(p), OUT_DATA, reg, IN_DATA_HI);
            wire(ddio_out(p), OUT_DATA, reg, IN_DATA_LO);
            TEST_ATOM* const enable = ff(p, "IO_OE_FF");
            wire(enable, OUT_Q, out, IN_OE);
            wire(ddio_out(p), OUT_DATA, enable, IN_DATA);
        }
        // Six atoms per pad: the buffered input passes a delay chain into one input register,
        // whose high and low outputs each feed a further register.
        for (int p = 12; p < 24; ++p) {
            TEST_ATOM* const in = ibuf(p, pad(p));
            TEST_ATOM* const delay = atom("dly", "DELAY_CHAIN", p, {IN_DATA}, {OUT_DATA});
            TEST_ATOM* const reg = ddio_in(p);
            wire(in, OUT_BUFFER, delay, IN_DATA);
            wire(delay, OUT_DATA, reg, IN_DATA);
            wire(reg, OUT_REG_HI, ddio_in(p), IN_DATA);
            wire(reg, OUT_REG_LO, ddio_in(p), IN_DATA);
        }
        // The lane is one atom without a pad. Its ports are twelve bits wide, and the atom helper
        // makes only bit 0, so they are added here one bit at a time.
        TEST_ATOM* const lane = atom("lane", "IO_12_LANE", -1, {}, {});
        for (unsigned short bit = 0; bit < 12; ++bit) {
            m_netlist.add_input(lane, IN_DATA, bit);
            m_netlist.add_output(lane, OUT_DATA, bit);
            m_netlist.add_output(lane, OUT_DQ_OE, bit);
        }
        for (int p = 24; p < 36; ++p) {
            // Pads 24 to 35 map to lane bits 0 to 11. The bit stands last when the lane receives
            // and first when it drives, following the order of source and target.
            auto const bit = static_cast<unsigned short>(p - 24);
            TEST_ATOM* const pad_atom = pad(p);
            TEST_ATOM* const out = obuf(p, pad_atom);
            wire(ibuf(p, pad_atom), OUT_BUFFER, lane, IN_DATA, 0, bit);
            wire(lane, OUT_DATA, out, IN_OBUF, bit, 0);
            wire(lane, OUT_DQ_OE, out, IN_OE, bit, 0);
        }
        if (lvds)
            build_serdes_lane();
        else
            build_registered_lane();
        atom("pll", "IOPLL", -1, {}, {});
    }

    void build_registered_lane() {
        // Each pad gets separate registers for output data, output enable and input data; their
        // data and enable sides meet at the same pad atom.
        for (int p = 36; p < 48; ++p) {
            TEST_ATOM* const pad_atom = pad(p);
            TEST_ATOM* const out = obuf(p, pad_atom);
            wire(ff(p, "IO_OUT_FF"), OUT_Q, out, IN_OBUF);
            wire(ff(p, "IO_OE_FF"), OUT_Q, out, IN_OE);
            wire(ibuf(p, pad_atom), OUT_BUFFER, ff(p, "IO_IN_FF"), IN_DATA);
        }
    }

    void build_serdes_lane() {
        TEST_ATOM* const clock = atom("lvds_clk", "LVDS_CLOCK_TREE", -1, {}, {OUT_DATA});
        // Every second pad is used: 36, 40 and 44 are divisible by four and transmit, while 38, 42
        // and 46 receive. The pads between them get no atoms.
        for (int p = 36; p < 48; p += 2) {
            bool const transmitter = p % 4 == 0;
            // The SERDES and their clock tree sit on the block without a pad; only the buffers and
            // pad atoms take the pad's own block.
            TEST_ATOM* const serdes = atom("serdes", "IO_SERDES_DPA", -1, {IN_LVDS, IN_FCLK}, {OUT_LVDS});
            serdes->m_enum_data = {{IO_ENUM_SERDES_MODE, transmitter ? 0 : 1}};
            serdes->m_bool_data = {{IO_BOOL_SERDES_ALIGN_TO_RISING_EDGE_ONLY, true},
                                   {IO_BOOL_SERDES_LOSE_LOCK_ON_ONE_CHANGE, false},
                                   {IO_BOOL_SERDES_RESET_FIFO_AT_FIRST_LOCK, true},
                                   {IO_BOOL_SERDES_ENABLE_CLOCK_PIN_MODE, false}};
            serdes->m_uint_data = {{IO_UINT_SERDES_BITSLIP_ROLLOVER, 10},
                                   {IO_UINT_SERDES_DATA_WIDTH, 8},
                                   {IO_UINT_SERDES_LOOPBACK_MODE, 0}};
            wire(clock, OUT_DATA, serdes, IN_FCLK);
            if (transmitter)
                wire(serdes, OUT_LVDS, obuf(p, pad(p)), IN_OBUF);
            else
                wire(ibuf(p, pad(p)), OUT_BUFFER, serdes, IN_LVDS);
        }
    }

    TEST_MODEL m_model;
    /// Made once every tile is in the model.
    std::unique_ptr<DBCM_CHIP> m_chip;
    TEST_NETLIST m_netlist;
    // The bridge keeps to this order because its initializer takes the netlist's address, and the
    // netlist is then destroyed after it.
    TEST_BRIDGE m_bridge{&m_netlist};
    U2B2_CFG_DB m_store;
    U2B2_KD_IO48TILE_CONFIG_CREATOR_MODULE m_creator;
    std::vector<U2B2_CONFIG*> m_tiles;
    TEST_ATOM* m_core = nullptr;
    unsigned int m_first_obuf = ~0u;
    // The tile being built.
    U2B2_CONFIG* m_tile = nullptr;
    int m_base = 0;
    // Points at string literals, so it needs no owner.
    char const* m_element = nullptr;
};

void populate_24_io_tiles(benchmark::State& state) {
    IO_TILES fixture(bench_size(24, 2));
    for (auto _ : state)
        benchmark::DoNotOptimize(fixture.populate_all());
}
BENCHMARK(populate_24_io_tiles)->Unit(benchmark::kMillisecond);

void map_24_io_tiles(benchmark::State& state) {
    IO_TILES fixture(bench_size(24, 2));
    for (auto _ : state)
        benchmark::DoNotOptimize(fixture.populate_and_map_all());
}
BENCHMARK(map_24_io_tiles)->Unit(benchmark::kMillisecond);

// Both sizes are ten times those of the smaller run, so the growth bound compares like with like
// at either size.
void map_240_io_tiles(benchmark::State& state) {
    IO_TILES fixture(bench_size(240, 20));
    for (auto _ : state)
        benchmark::DoNotOptimize(fixture.populate_and_map_all());
}
BENCHMARK(map_240_io_tiles)->Unit(benchmark::kMillisecond);

void plain_pass_24_io_tiles(benchmark::State& state) {
    IO_TILES fixture(bench_size(24, 2));
    for (auto _ : state)
        benchmark::DoNotOptimize(fixture.plain_pass());
}
BENCHMARK(plain_pass_24_io_tiles)->Unit(benchmark::kMillisecond);

// This bound and the next use the same plain pass as their measure, so adding the port maps has to
// fit in the same factor of 15.
BENCH_RATIO("mapforge: I/O tile populate, 24 full tiles / one plain pass over their atoms",
            populate_24_io_tiles, plain_pass_24_io_tiles, 15.0);
BENCH_RATIO("mapforge: I/O tile populate and both port maps, 24 full tiles / one plain pass", map_24_io_tiles,
            plain_pass_24_io_tiles, 15.0);
// Linear cost would give 10; the bound of 12 leaves a fifth on top and fails a cost that grows
// with the square of the tiles.
BENCH_RATIO("mapforge: I/O tile populate and both port maps, 240 tiles / 24 tiles", map_240_io_tiles,
            map_24_io_tiles, 12.0);

} // namespace
