// A current device for the population step: a die of pad blocks at (1, 1, s), and a pad database in which
// the block at sub-location s is a pad with the given tile pad index, or no pad at all. On it stands a tile
// whose atoms sit at those blocks, with builders for the atoms that a pad's paths meet.
#pragma once

#include "ddb/dev/model/dev_basic_info.h"
#include "ddb/dev/model/dev_basic_info_body.h"
#include "ddb/dev/model/dev_device.h"
#include "ddb/dev/model/dev_element_desc.h"
#include "ddb/dev/pads/dev_pad.h"
#include "ddb/dev/pads/dev_pad_info.h"
#include "host/design/dmgr_utility.h"
#include "host/die/zord_die_builder.h"
#include "host/names/dev_basic_info_keys.h"
#include "host/names/dev_family_enum.h"
#include "tests/db/u2b2/io/io_tile_fixture.h"

#include <optional>
#include <string>
#include <vector>

namespace IO_TEST {

/// A pad that leaves its tile pad index, and so does the default pad.
inline constexpr int PAD_WITHOUT_INDEX = -100;

/// Sub-locations whose index is std::nullopt hold a block but no pad.
inline void make_current_pad_device(std::vector<std::optional<int>> const& tile_pad_indices) {
    auto* const info = new DEV_BASIC_INFO_BODY;
    info->set_enum_data(DEV_BASIC_INFO_ENUM_DEVICE, DEV_DEVICE_GENERIC);
    info->set_enum_data(DEV_BASIC_INFO_ENUM_FAMILY, DEV_FAMILY_KORBANEL);
    auto* const element = new DEV_ELEMENT_DESC_BODY;
    element->set_int_data(DEV_ELEMENT_DESC_INT_ELEMENT_TYPE, DEV_ELEMENT_IO_PAD);
    element->set_string_data(DEV_ELEMENT_DESC_STRING_DEBUG_NAME, dstr_get_debug_string(DEV_ELEMENT_IO_PAD));
    info->add_element(new DEV_ELEMENT_DESC(element));

    auto* const body = new DEV_DEVICE_BODY;
    auto* const device = new DEV_DEVICE(body);
    body->m_basic_info = new DEV_BASIC_INFO(info);
    auto* const die = new ZORD_DIE_INFO(device);
    body->m_die_info = die;
    ZORD_DIE_BUILDER builder(die, 3, 3);
    builder.add_block_type(DEV_ELEMENT_IO_PAD);

    auto* const pads = new DEV_PAD_INFO_BODY(0);
    int pad_count = 0;
    for (std::size_t sub_location = 0; sub_location < tile_pad_indices.size(); ++sub_location) {
        unsigned const gid = builder.add_block(DEV_ELEMENT_IO_PAD, 1, 1, static_cast<int>(sub_location));
        if (!tile_pad_indices[sub_location])
            continue;
        auto* const pad = new DEV_PAD_BODY(pads->get_default_pad_body());
        if (*tile_pad_indices[sub_location] != PAD_WITHOUT_INDEX)
            pad->set_int_data(DEV_PAD_INT_TILE_PAD_INDEX, *tile_pad_indices[sub_location]);
        pads->add_pad(new DEV_PAD(pad));
        pads->add_to_ids_by_global_id_hash(gid, static_cast<unsigned>(pad_count++), true);
    }
    pads->set_int_data(DEV_PAD_INFO_INT_PAD_COUNT, pad_count);
    body->m_pad_info = new DEV_PAD_INFO(pads);
    DMGR_UTILITY::set_current_device(device);
}

// The atom port types of a pad's paths, by the platform's numbers.
inline constexpr auto IN_ALOAD = static_cast<DB_INPUT_PORT_TYPE>(1);
inline constexpr auto IN_CLEAR = static_cast<DB_INPUT_PORT_TYPE>(6);
inline constexpr auto IN_CLK = static_cast<DB_INPUT_PORT_TYPE>(7);
inline constexpr auto IN_OBUF = static_cast<DB_INPUT_PORT_TYPE>(9);
inline constexpr auto IN_IBUF = static_cast<DB_INPUT_PORT_TYPE>(10);
inline constexpr auto IN_IBUF_B = static_cast<DB_INPUT_PORT_TYPE>(11);
inline constexpr auto IN_DATA = static_cast<DB_INPUT_PORT_TYPE>(19);
inline constexpr auto IN_OE = static_cast<DB_INPUT_PORT_TYPE>(21);
inline constexpr auto IN_PAD = static_cast<DB_INPUT_PORT_TYPE>(24);
inline constexpr auto IN_SYNCH_CLEAR = static_cast<DB_INPUT_PORT_TYPE>(29);
inline constexpr auto IN_SYNCH_LOAD = static_cast<DB_INPUT_PORT_TYPE>(31);
inline constexpr auto IN_DATA_LO = static_cast<DB_INPUT_PORT_TYPE>(548);
inline constexpr auto IN_DATA_HI = static_cast<DB_INPUT_PORT_TYPE>(549);
inline constexpr auto IN_LVDS = static_cast<DB_INPUT_PORT_TYPE>(3375);
inline constexpr auto IN_FCLK = static_cast<DB_INPUT_PORT_TYPE>(8263);
inline constexpr auto OUT_DATA = static_cast<DB_OUTPUT_PORT_TYPE>(3);
inline constexpr auto OUT_Q = static_cast<DB_OUTPUT_PORT_TYPE>(10);
inline constexpr auto OUT_BUFFER = static_cast<DB_OUTPUT_PORT_TYPE>(114);
inline constexpr auto OUT_PAD = static_cast<DB_OUTPUT_PORT_TYPE>(116);
inline constexpr auto OUT_REG_LO = static_cast<DB_OUTPUT_PORT_TYPE>(509);
inline constexpr auto OUT_REG_HI = static_cast<DB_OUTPUT_PORT_TYPE>(510);
inline constexpr auto OUT_LVDS = static_cast<DB_OUTPUT_PORT_TYPE>(4604);
inline constexpr auto OUT_DQ_OE = static_cast<DB_OUTPUT_PORT_TYPE>(9055);

/// Sub-location p holds tile pad p, for p from 0 to 47; sub-location 48 holds a block without a pad.
inline void make_current_tile_device() {
    std::vector<std::optional<int>> pads;
    for (int pad = 0; pad < 48; ++pad)
        pads.emplace_back(pad);
    pads.emplace_back(std::nullopt);
    make_current_pad_device(pads);
}

inline constexpr int NO_PAD_SUB_LOCATION = 48;

/// A tile whose atoms sit at the die's pad blocks, one sub-location each.
struct PLACED_TILE : TEST_TILE {
    explicit PLACED_TILE(bool lvds = false) : TEST_TILE(lvds), m_lvds(lvds) {}

    bool m_lvds;

    TEST_ATOM* place(std::string name, char const* basic_type, int sub_location) {
        TEST_ATOM* const atom =
            m_netlist.add_atom(std::move(name), basic_type, m_lvds ? "IO_48_LVDS_TILE" : "IO_48_DDR_TILE");
        U2B2_CFG_DB_MANAGER::get_instance()->set_location(atom->m_id, GEN_COORD(1, 1, sub_location, 0));
        m_root->add_atom(atom->m_id);
        return atom;
    }
    int pad_index(TEST_ATOM const* atom) const {
        return m_root->m_settings->get_int(BCM_SYMBOL(std::to_string(atom->m_id)));
    }
    void populate() { m_creator.populate_config(m_root, nullptr, &m_model.m_device); }

    // The atoms of a pad's paths, on pad `pad` (NO_PAD_SUB_LOCATION for none), with their terms open.

    TEST_ATOM* pad(std::string name, int pad) {
        return with_terms(place(std::move(name), "IO_PAD", pad), {IN_PAD}, {OUT_PAD});
    }
    TEST_ATOM* obuf(std::string name, int pad) {
        return with_terms(place(std::move(name), "IO_OBUF", pad), {IN_OBUF, IN_OE}, {OUT_BUFFER});
    }
    TEST_ATOM* ibuf(std::string name, int pad) {
        return with_terms(place(std::move(name), "IO_IBUF", pad), {IN_IBUF}, {OUT_BUFFER});
    }
    TEST_ATOM* delay_chain(std::string name, int pad) {
        return with_terms(place(std::move(name), "DELAY_CHAIN", pad), {IN_DATA}, {OUT_DATA});
    }
    /// A flip-flop implemented as `phys_impl` ("IO_IN_FF", "IO_OUT_FF", "IO_OE_FF" or another).
    TEST_ATOM* ff(std::string name, int pad, char const* phys_impl) {
        TEST_ATOM* const atom =
            with_terms(place(std::move(name), "FF", pad),
                       {IN_DATA, IN_CLK, IN_CLEAR, IN_ALOAD, IN_SYNCH_CLEAR, IN_SYNCH_LOAD}, {OUT_Q});
        atom->m_phys_impl = PHYS_IMPL_SYMBOL(phys_impl);
        return atom;
    }
    /// DDIO registers reset by their parameters, both 0 (none) unless a test says otherwise.
    TEST_ATOM* ddio_out(std::string name, int pad) {
        TEST_ATOM* const atom =
            with_terms(place(std::move(name), "DDIO_OUT", pad), {IN_DATA_HI, IN_DATA_LO, IN_CLK}, {OUT_DATA});
        atom->m_enum_data = {{IO_ENUM_SYNC_RESET_MODE, 0}, {IO_ENUM_ASYNC_RESET_MODE, 0}};
        return atom;
    }
    TEST_ATOM* ddio_in(std::string name, int pad) {
        TEST_ATOM* const atom =
            with_terms(place(std::move(name), "DDIO_IN", pad), {IN_DATA, IN_CLK}, {OUT_REG_HI, OUT_REG_LO});
        atom->m_enum_data = {{IO_ENUM_SYNC_RESET_MODE, 0}, {IO_ENUM_ASYNC_RESET_MODE, 0}};
        return atom;
    }
    /// An atom outside the tile, which the tile does not hold.
    TEST_ATOM* core(std::string name, char const* basic_type = "LCELL") {
        return with_terms(m_netlist.add_atom(std::move(name), basic_type, "LAB"), {IN_DATA}, {OUT_DATA});
    }

    static TEST_ITERM* in(TEST_ATOM* atom, DB_INPUT_PORT_TYPE type, unsigned short index = 0) {
        return static_cast<TEST_ITERM*>(
            atom->get_iterm_by_type(ITERM_SYMBOL(DBS_TRANSLATOR::get_debug_string_name(type)), index).get());
    }
    static TEST_OTERM* out(TEST_ATOM* atom, DB_OUTPUT_PORT_TYPE type, unsigned short index = 0) {
        return static_cast<TEST_OTERM*>(
            atom->get_oterm_by_type(OTERM_SYMBOL(DBS_TRANSLATOR::get_debug_string_name(type)), index).get());
    }
    static void wire(TEST_ATOM* from, DB_OUTPUT_PORT_TYPE output, TEST_ATOM* to, DB_INPUT_PORT_TYPE input) {
        TEST_NETLIST::connect(out(from, output), in(to, input));
    }

private:
    TEST_ATOM* with_terms(TEST_ATOM* atom, std::initializer_list<DB_INPUT_PORT_TYPE> inputs,
                          std::initializer_list<DB_OUTPUT_PORT_TYPE> outputs) {
        for (DB_INPUT_PORT_TYPE const type : inputs)
            m_netlist.add_input(atom, type);
        for (DB_OUTPUT_PORT_TYPE const type : outputs)
            m_netlist.add_output(atom, type);
        return atom;
    }
};

} // namespace IO_TEST
