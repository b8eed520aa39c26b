// A small I/O tile for the tile creator's tests: a block model with DDR and LVDS tiles whose children
// carry names of their own (the PLL child of the centre is not called after its block), and an atom
// netlist written by hand, whose terms are connected, tied or left open exactly as a test says.
//
// The blocks have the sample tile's ports (sample/devices/korbanel_io_tile.h): the tile's own for every
// pad, lane and SERDES block, and every block's that the maps name. Only the clock enables and clears of
// the pads ("nceout[p]", "ncein[p]", "naclr_pb[p]", "naclr[p]") and the registers' "nceout" and "ncein"
// have an inversion multiplexer.
//
// Each I/O element holds the pad's pin configuration and, under "gpio_wrapper/gpio_reg", its input,
// output and enable registers with their stages, delay chains and inverters; an LVDS lane also has its six
// SERDES blocks.
#pragma once

#include "db/u2b2/config/u2b2_cfg_db.h"
#include "db/u2b2/config/u2b2_cfg_db_manager.h"
#include "db/u2b2/config/u2b2_config.h"
#include "db/u2b2/framework/u2b2_port_map_db.h"
#include "db/u2b2/io/u2b2_io_tile_vocabulary.h"
#include "db/u2b2/io/u2b2_kd_io48tile_config_creator_module.h"
#include "host/design/dbcm_chip.h"
#include "host/design/dbcm_device_builder.h"
#include "host/design/vsym_property_table_builder.h"
#include "sample/devices/korbanel_io_tile.h"
#include "sample/devices/korbanel_pll_block.h"
#include "tests/db/u2b2/netlist_stand_ins.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace IO_TEST {

using namespace U2B2_NETLIST;

class TEST_ATOM;

/// Hands out borrowing handles over a vector of pointers, null entries included.
template <class T>
class TEST_ITERATOR : public ITERATOR<U2B2_AUTO_PTR<T>> {
public:
    explicit TEST_ITERATOR(typename std::vector<T*>::const_iterator position) : m_position(position) {}
    U2B2_AUTO_PTR<T> operator*() const override { return U2B2_AUTO_PTR<T>(*m_position, false); }
    TEST_ITERATOR& operator++() override {
        ++m_position;
        return *this;
    }
    bool operator!=(ITERATOR<U2B2_AUTO_PTR<T>> const& other) const override {
        return m_position != static_cast<TEST_ITERATOR const&>(other).m_position;
    }

private:
    typename std::vector<T*>::const_iterator m_position;
};

class TEST_OTERM;

class TEST_ITERM : public ITERM {
public:
    TEST_ITERM(TEST_ATOM* atom, DB_INPUT_PORT_TYPE type, unsigned short index)
        : m_atom(atom), m_type(DBS_TRANSLATOR::get_debug_string_name(type)), m_index(index) {}
    std::string name() const override { return m_type.cname(); }
    VSYM get_type() const override { return m_type; }
    unsigned short get_index() const override { return m_index; }
    NODE_PTR get_my_node() const override;
    bool is_vcc() const override { return is_vcc_or_gnd() && !m_inverted; }
    bool is_gnd() const override { return is_vcc_or_gnd() && m_inverted; }
    bool is_vcc_or_gnd() const override { return m_connected && m_source == nullptr; }
    bool is_inverted() const override { return m_inverted; }
    bool is_connected() const override { return m_connected; }
    OTERM_PTR get_source() const override;

    TEST_ATOM* m_atom;
    ITERM_SYMBOL m_type;
    unsigned short m_index;
    bool m_connected = false;
    bool m_inverted = false;
    TEST_OTERM* m_source = nullptr;
};

class TEST_OTERM : public OTERM {
public:
    TEST_OTERM(TEST_ATOM* atom, DB_OUTPUT_PORT_TYPE type, unsigned short index)
        : m_atom(atom), m_type(DBS_TRANSLATOR::get_debug_string_name(type)), m_index(index) {}
    std::string name() const override { return m_type.cname(); }
    VSYM get_type() const override { return m_type; }
    unsigned short get_index() const override { return m_index; }
    NODE_PTR get_my_node() const override;
    bool has_fanout() const override { return !m_fanout.empty(); }
    ITERM_ITERATOR_PTR fanout_begin() const override {
        return ITERM_ITERATOR_PTR(new TEST_ITERATOR<ITERM>(m_fanout.begin()));
    }
    ITERM_ITERATOR_PTR fanout_end() const override {
        return ITERM_ITERATOR_PTR(new TEST_ITERATOR<ITERM>(m_fanout.end()));
    }

    TEST_ATOM* m_atom;
    OTERM_SYMBOL m_type;
    unsigned short m_index;
    std::vector<ITERM*> m_fanout;
};

class TEST_ATOM : public STAND_IN_NODE {
public:
    unsigned int get_id() const override { return m_id; }
    std::string name() const override { return m_name; }
    VSYM get_type() const override { return m_type; }
    VSYM get_basic_type() const override { return m_basic_type; }
    bool floats_high(DB_INPUT_PORT_TYPE type) const override { return m_floats_high.contains(type); }
    ITERM_ITERATOR_PTR iterm_begin() override {
        return ITERM_ITERATOR_PTR(new TEST_ITERATOR<ITERM>(m_iterms.begin()));
    }
    ITERM_ITERATOR_PTR iterm_end() override {
        return ITERM_ITERATOR_PTR(new TEST_ITERATOR<ITERM>(m_iterms.end()));
    }
    OTERM_ITERATOR_PTR oterm_begin() override {
        return OTERM_ITERATOR_PTR(new TEST_ITERATOR<OTERM>(m_oterms.begin()));
    }
    OTERM_ITERATOR_PTR oterm_end() override {
        return OTERM_ITERATOR_PTR(new TEST_ITERATOR<OTERM>(m_oterms.end()));
    }
    ITERM_PTR get_iterm_by_type(ITERM_SYMBOL type, unsigned short index) override {
        for (ITERM* const term : m_iterms)
            if (term && term->get_type() == type && term->get_index() == index)
                return ITERM_PTR(term, false);
        return ITERM_PTR();
    }
    OTERM_PTR get_oterm_by_type(OTERM_SYMBOL type, unsigned short index) override {
        for (OTERM* const term : m_oterms)
            if (term && term->get_type() == type && term->get_index() == index)
                return OTERM_PTR(term, false);
        return OTERM_PTR();
    }

    unsigned int m_id = 0;
    std::string m_name;
    ATOM_TYPE_SYMBOL m_type;
    BASIC_ATOM_TYPE_SYMBOL m_basic_type;
    LOCATION_ELEMENT_SYMBOL m_top_level_element;
    /// The element and physical implementation of the atom's own block.
    LOCATION_ELEMENT_SYMBOL m_own_element;
    PHYS_IMPL_SYMBOL m_phys_impl;
    std::vector<ITERM*> m_iterms;
    std::vector<OTERM*> m_oterms;
    std::set<DB_INPUT_PORT_TYPE> m_floats_high;

    /// Atom parameters by key number; a key that the atom lacks is fatal, as in the compiler database.
    VTL_ENUM_BASE get_enum_data(CGA_ENUM_DATA_ENUM key) const override {
        return VTL_ENUM_BASE(parameter(m_enum_data, key));
    }
    bool get_bool_data(CGA_BOOL_DATA_ENUM key) const override { return parameter(m_bool_data, key); }
    unsigned int get_uint_data(CGA_UINT_DATA_ENUM key) const override { return parameter(m_uint_data, key); }

    std::map<int, int> m_enum_data;
    std::map<int, bool> m_bool_data;
    std::map<int, unsigned int> m_uint_data;

private:
    template <class VALUE>
    static VALUE parameter(std::map<int, VALUE> const& values, int key) {
        auto const found = values.find(key);
        if (found == values.end())
            MSG_INTERNAL_ERROR::report("Could not retrieve CGA parameter", "U2B2_CDB", __FILE__, __LINE__);
        return found->second;
    }
};

inline NODE_PTR TEST_ITERM::get_my_node() const {
    return NODE_PTR(m_atom, false);
}
inline NODE_PTR TEST_OTERM::get_my_node() const {
    return NODE_PTR(m_atom, false);
}
inline OTERM_PTR TEST_ITERM::get_source() const {
    return OTERM_PTR(m_source, false);
}

/// The atoms, written term by term. Ids count from 0 in the order of creation.
class TEST_NETLIST : public NETLIST {
public:
    TEST_ATOM* add_atom(std::string name, char const* basic_type, char const* element = "IO_48_DDR_TILE") {
        auto& atom = *m_atoms.emplace_back(std::make_unique<TEST_ATOM>());
        atom.m_id = static_cast<unsigned>(m_atoms.size() - 1);
        atom.m_name = std::move(name);
        atom.m_type = ATOM_TYPE_SYMBOL(std::string("TEST_") + basic_type);
        atom.m_basic_type = BASIC_ATOM_TYPE_SYMBOL(basic_type);
        atom.m_top_level_element = LOCATION_ELEMENT_SYMBOL(element);
        return &atom;
    }
    TEST_ITERM* add_input(TEST_ATOM* atom, DB_INPUT_PORT_TYPE type, unsigned short index = 0) {
        auto* const term = m_iterms.emplace_back(std::make_unique<TEST_ITERM>(atom, type, index)).get();
        atom->m_iterms.push_back(term);
        return term;
    }
    TEST_OTERM* add_output(TEST_ATOM* atom, DB_OUTPUT_PORT_TYPE type, unsigned short index = 0) {
        auto* const term = m_oterms.emplace_back(std::make_unique<TEST_OTERM>(atom, type, index)).get();
        atom->m_oterms.push_back(term);
        return term;
    }
    TEST_ATOM* atom(unsigned int id) const { return m_atoms.at(id).get(); }
    static void add_empty_input_slot(TEST_ATOM* atom) { atom->m_iterms.push_back(nullptr); }
    static void connect(TEST_OTERM* source, TEST_ITERM* sink) {
        source->m_fanout.push_back(sink);
        sink->m_source = source;
        sink->m_connected = true;
    }
    static void tie(TEST_ITERM* sink, bool vcc) {
        sink->m_connected = true;
        sink->m_inverted = !vcc;
    }

    NODE_ITERATOR_PTR node_begin() override { u2b2_netlist_not_implemented(); }
    NODE_ITERATOR_PTR node_end() override { u2b2_netlist_not_implemented(); }
    NODE_PTR get_node(unsigned int id) override {
        return id < m_atoms.size() ? NODE_PTR(m_atoms[id].get(), false) : NODE_PTR();
    }
    bool is_placed(unsigned int) const override { return true; }
    DBCM_COORDINATE get_location(unsigned int, bool) const override { u2b2_netlist_not_implemented(); }
    VSYM get_location_element(unsigned int id, bool top_level) const override {
        return top_level ? VSYM(m_atoms.at(id)->m_top_level_element) : VSYM(m_atoms.at(id)->m_own_element);
    }
    VSYM get_phys_impl(unsigned int id) const override { return m_atoms.at(id)->m_phys_impl; }
    std::uint64_t get_lutmask(unsigned int) override { u2b2_netlist_not_implemented(); }
    std::uint64_t get_adder_lutmask(unsigned int) override { u2b2_netlist_not_implemented(); }

private:
    std::vector<std::unique_ptr<TEST_ATOM>> m_atoms;
    std::vector<std::unique_ptr<TEST_ITERM>> m_iterms;
    std::vector<std::unique_ptr<TEST_OTERM>> m_oterms;
};

class TEST_BRIDGE : public ATOM_ROUTE_NETLIST_BRIDGE {
public:
    explicit TEST_BRIDGE(NETLIST* atoms) : ATOM_ROUTE_NETLIST_BRIDGE(atoms, nullptr) {}
    NODE_PTR get_equivalent_re_node(ITERM_PTR const&) override { u2b2_netlist_not_implemented(); }
    NODE_PTR get_equivalent_re_node(OTERM_PTR const&) override { u2b2_netlist_not_implemented(); }
};

inline std::string pad_port(char const* stem, int pad, char const* tail) {
    return stem + std::to_string(pad) + tail;
}

/// The block model of one DDR tile "tile_a", one LVDS tile "tile_b" and an instance of another type.
///
/// A tile holds the centre "xio_center" (its PLL child "xio_pll" and the LVDS clock tree) and four lane
/// wrappers; a wrapper holds its lane "xio_12_lane", six buffer pairs and, in the LVDS tile, six SERDES
/// blocks "xio_serdes_dpa%d"; the lane holds its data buffer, its strobe logic and twelve I/O elements
/// "ioereg_top_%d_", each with "ioereg_pnr" and "gpio_wrapper/gpio_reg", which holds the three registers
/// (with their half-rate and DDIO stages), the three delay chains and three inverters.
struct TEST_MODEL {
    DBCM_DEVICE m_device;
    DBCM_INTENT_INSTANCE const* m_ddr_tile = nullptr;
    DBCM_INTENT_INSTANCE const* m_lvds_tile = nullptr;
    DBCM_INTENT_INSTANCE const* m_other = nullptr;

    TEST_MODEL() {
        DBCM_DEVICE_BUILDER builder(m_device);
        auto const block = [&](char const* name, std::vector<IHC_PORT> ports = {}) {
            return builder.add_intent(BCM_SYMBOL(name),
                                      builder.add_block(BCM_SYMBOL(name), std::move(ports)));
        };
        std::vector<IHC_PORT> const tile_ports = korbanel_io_tile_ports();
        auto* const ddr_tile = builder.add_intent(BCM_SYMBOL("io_48_ddr_tile"),
                                                  builder.add_block(BCM_SYMBOL("io_tile_ddr"), tile_ports));
        auto* const lvds_tile = builder.add_intent(BCM_SYMBOL("io_48_lvds_tile"),
                                                   builder.add_block(BCM_SYMBOL("io_tile_lvds"), tile_ports));
        m_ddr_intents = {block("io_lane_ddr_wrapper"), block("io_ddrio_buf_x2")};
        m_lvds_intents = {block("io_lane_lvds_wrapper"), block("io_lvdsio_buf_x2")};
        m_lane = block("io_12_lane", korbanel_io_lane_ports());
        m_data_buffer = block("io_data_buffer");
        m_dqs_logic = block("io_dqs_lgc_top");
        m_serdes = block("io_serdes_dpa", korbanel_io_serdes_ports());
        m_ioereg = block("io_ioereg_top");
        m_ioereg_pnr = block("io_ioereg_pnr");
        m_gpio_wrapper = block("io_gpio_wrapper");
        m_gpio_reg = block("io_gpio_reg");
        m_ireg = block("io_gpio_ireg", korbanel_io_input_register_ports());
        m_hrate_in = block("io_gpio_hrate_in", {{BCM_SYMBOL("din"), IHC_PORT_INPUT}});
        m_ddio_in = block("io_gpio_ddio_in", {{BCM_SYMBOL("dout[0]"), IHC_PORT_OUTPUT},
                                              {BCM_SYMBOL("dout[1]"), IHC_PORT_OUTPUT}});
        m_oreg = block("io_gpio_oreg", korbanel_io_output_register_ports());
        m_ddio_out = block("io_gpio_ddio_out",
                           {{BCM_SYMBOL("din[0]"), IHC_PORT_INPUT}, {BCM_SYMBOL("din[1]"), IHC_PORT_INPUT}});
        m_ereg = block("io_gpio_ereg", korbanel_io_enable_register_ports());
        m_halfrate = block("io_gpio_halfrate_oreg_ereg", {{BCM_SYMBOL("hrate_out_data"), IHC_PORT_OUTPUT}});
        m_delay_chains = {block("io_gpio_in_dly_chn"), block("io_gpio_out_dly_chn"),
                          block("io_gpio_oe_dly_chn")};
        m_inverter = block("io_gpio_prgrmvrt");
        m_center = block("io_center");
        m_pll = korbanel_add_iopll_intent(builder);
        m_clock_tree = block("io_lvds_clock_tree");
        m_ddr_tile = add_tile(builder, ddr_tile, "tile_a", "ddr", m_ddr_intents, 1);
        m_lvds_tile = add_tile(builder, lvds_tile, "tile_b", "lvds", m_lvds_intents, 2);
        m_other = builder.add_instance(nullptr, BCM_SYMBOL("center_c"), m_center, next_place(9));
        m_ddr_tile_intent = ddr_tile;
        m_lvds_tile_intent = lvds_tile;
    }

    /// One more tile of the kind, named `name`, in a column of its own.
    DBCM_INTENT_INSTANCE const* add_extra_tile(std::string const& name, bool lvds) {
        DBCM_DEVICE_BUILDER builder(m_device);
        return add_tile(builder, lvds ? m_lvds_tile_intent : m_ddr_tile_intent, name.c_str(),
                        lvds ? "lvds" : "ddr", lvds ? m_lvds_intents : m_ddr_intents, m_next_column++);
    }

private:
    DBCM_COORDINATE next_place(int x) { return DBCM_COORDINATE(x, 1, m_sub_location++); }

    DBCM_INTENT_INSTANCE const* add_tile(DBCM_DEVICE_BUILDER& builder, DBCM_INTENT const* tile,
                                         char const* name, std::string const& kind,
                                         std::vector<DBCM_INTENT const*> const& intents, int x) {
        auto const child = [&](DBCM_INTENT_INSTANCE const* parent, std::string const& child_name,
                               DBCM_INTENT const* intent) {
            return builder.add_instance(parent, BCM_SYMBOL(child_name), intent, next_place(x));
        };
        auto const* const root = builder.add_instance(nullptr, BCM_SYMBOL(name), tile, next_place(x));
        for (int lane = 0; lane < 4; ++lane) {
            auto const* const wrapper =
                child(root, "xio_lane_" + kind + "_wrapper_" + std::to_string(lane), intents[0]);
            auto const* const twelve = child(wrapper, "xio_12_lane", m_lane);
            child(twelve, "xdata_buffer", m_data_buffer);
            child(twelve, "xdqs_lgc", m_dqs_logic);
            for (int element = 0; element < 12; ++element)
                add_io_element(child, child(twelve, "ioereg_top_" + std::to_string(element) + "_", m_ioereg));
            for (int pair = 0; pair < 6; ++pair)
                child(wrapper, "xio_" + kind + "io_buf_x2_" + std::to_string(pair), intents[1]);
            if (kind == "lvds")
                for (int serdes = 0; serdes < 6; ++serdes)
                    child(wrapper, "xio_serdes_dpa" + std::to_string(serdes), m_serdes);
        }
        auto const* const center = child(root, "xio_center", m_center);
        child(center, "xio_pll", m_pll);
        child(center, "xio_lvds_clock_tree", m_clock_tree);
        return root;
    }

    template <class CHILD>
    void add_io_element(CHILD const& child, DBCM_INTENT_INSTANCE const* element) {
        child(element, "ioereg_pnr", m_ioereg_pnr);
        auto const* const regs =
            child(child(element, "gpio_wrapper", m_gpio_wrapper), "gpio_reg", m_gpio_reg);
        auto const* const ireg = child(regs, "xio_gpio_ireg", m_ireg);
        child(ireg, "xio_gpio_hrate_in0", m_hrate_in);
        child(ireg, "xio_gpio_hrate_in1", m_hrate_in);
        child(ireg, "xio_gpio_ddio_in", m_ddio_in);
        child(regs, "xin_dlychn0", m_delay_chains[0]);
        auto const* const oreg = child(regs, "xio_gpio_oreg", m_oreg);
        child(oreg, "xio_gpio_halfrate_oreg_ereg_0", m_halfrate);
        child(oreg, "xio_gpio_halfrate_oreg_ereg_1", m_halfrate);
        child(oreg, "xio_gpio_ddio_out", m_ddio_out);
        child(regs, "xio_gpio_out_dly_chn", m_delay_chains[1]);
        auto const* const ereg = child(regs, "xio_gpio_ereg", m_ereg);
        child(ereg, "xio_gpio_halfrate_oreg_ereg", m_halfrate);
        child(regs, "xio_gpio_oe_dly_chn", m_delay_chains[2]);
        for (char const* inverter : {"xinv_ncein", "xinv_fr_in_clk", "xinv_nceout", "xinv_noe0", "xinv_noe1"})
            child(regs, inverter, m_inverter);
    }

    std::vector<DBCM_INTENT const*> m_ddr_intents;
    std::vector<DBCM_INTENT const*> m_lvds_intents;
    std::vector<DBCM_INTENT const*> m_delay_chains;
    DBCM_INTENT const* m_lane = nullptr;
    DBCM_INTENT const* m_data_buffer = nullptr;
    DBCM_INTENT const* m_dqs_logic = nullptr;
    DBCM_INTENT const* m_serdes = nullptr;
    DBCM_INTENT const* m_ioereg = nullptr;
    DBCM_INTENT const* m_ioereg_pnr = nullptr;
    DBCM_INTENT const* m_gpio_wrapper = nullptr;
    DBCM_INTENT const* m_gpio_reg = nullptr;
    DBCM_INTENT const* m_ireg = nullptr;
    DBCM_INTENT const* m_hrate_in = nullptr;
    DBCM_INTENT const* m_ddio_in = nullptr;
    DBCM_INTENT const* m_oreg = nullptr;
    DBCM_INTENT const* m_ddio_out = nullptr;
    DBCM_INTENT const* m_ereg = nullptr;
    DBCM_INTENT const* m_halfrate = nullptr;
    DBCM_INTENT const* m_inverter = nullptr;
    DBCM_INTENT const* m_center = nullptr;
    DBCM_INTENT const* m_pll = nullptr;
    DBCM_INTENT const* m_clock_tree = nullptr;
    DBCM_INTENT const* m_ddr_tile_intent = nullptr;
    DBCM_INTENT const* m_lvds_tile_intent = nullptr;
    int m_sub_location = 0;
    int m_next_column = 10;
};

/// One tile's configuration tree over the model and a netlist, with a fresh manager.
struct TEST_TILE {
    TEST_MODEL m_model;
    TEST_NETLIST m_netlist;
    TEST_BRIDGE m_bridge{&m_netlist};
    U2B2_CFG_DB m_store;
    DBCM_CHIP m_chip{&m_model.m_device, 0};
    U2B2_PORT_MAP_DB m_port_maps;
    U2B2_KD_IO48TILE_CONFIG_CREATOR_MODULE m_creator;
    U2B2_CONFIG* m_root = nullptr;

    explicit TEST_TILE(bool lvds = false) {
        U2B2_CFG_DB_MANAGER::destroy_instance();
        U2B2_CFG_DB_MANAGER::create_instance();
        DBCM_INTENT_INSTANCE const* const tile = lvds ? m_model.m_lvds_tile : m_model.m_ddr_tile;
        m_creator.create_configs(tile, &m_store);
        m_root = m_store.get_config(tile->get_path()->get_name());
        m_root->set_netlist_bridge(&m_bridge);
    }
    ~TEST_TILE() {
        m_store.cleanup();
        U2B2_CFG_DB_MANAGER::destroy_instance();
    }

    /// The configuration at the path below the root, '/'-separated.
    U2B2_CONFIG* at(std::string const& path) const {
        U2B2_CONFIG* config = m_root;
        std::size_t start = 0;
        while (start < path.size()) {
            std::size_t const end = path.find('/', start);
            config = config->get_child(BCM_SYMBOL(path.substr(start, end - start)));
            start = end == std::string::npos ? path.size() : end + 1;
        }
        return config;
    }

    /// A new atom held by the root with its pad index.
    TEST_ATOM* add_atom(std::string name, char const* basic_type, int pad) {
        TEST_ATOM* const atom = m_netlist.add_atom(std::move(name), basic_type);
        m_root->add_atom(atom->m_id);
        m_root->m_settings->set_int(BCM_SYMBOL(std::to_string(atom->m_id)), pad);
        return atom;
    }

    /// One line for every configuration below the root that holds atoms or settings, sorted by path:
    /// "path [atom names in id order] key=value ..." with the keys in the order of their first writing.
    std::vector<std::string> listing() const {
        std::vector<std::string> lines;
        list_below(m_root, "", lines);
        std::sort(lines.begin(), lines.end());
        return lines;
    }

    /// "path:port" of each physical port that the term's map lists, in order.
    std::vector<std::string> ports_of(U2B2_LOGICAL_PORT const& port, U2B2_PORT_MAP_TYPE_ENUM kind) const {
        std::vector<std::string> names;
        for (VGL::UID32 const id : m_port_maps.get(port, kind))
            names.push_back(m_model.m_device.get_port_path(id)->get_path() + ":" +
                            m_model.m_device.get_port_name(id).cname());
        return names;
    }

private:
    void list_below(U2B2_CONFIG const* config, std::string const& path,
                    std::vector<std::string>& lines) const {
        for (auto const& [name, child] : config->m_children) {
            std::string const child_path = path.empty() ? name.cname() : path + "/" + name.cname();
            std::string line = child_path + " [";
            for (unsigned int const id : child->m_atom_ids)
                line += (line.back() == '[' ? "" : " ") + m_netlist.atom(id)->m_name;
            line += "]";
            for (VSYM const key : VSYM_PROPERTY_TABLE_READER::keys(*child->m_settings))
                line += " " + std::string(key.cname()) + "=" + value_text(*child->m_settings, key);
            if (!child->m_atom_ids.empty() || VSYM_PROPERTY_TABLE_READER::size(*child->m_settings) != 0)
                lines.push_back(line);
            list_below(child, child_path, lines);
        }
    }
    static std::string value_text(VSYM_PROPERTY_TABLE const& settings, VSYM key) {
        switch (VSYM_PROPERTY_TABLE_READER::kind(settings, key)) {
        case VSYM_PROPERTY_TABLE_READER::KIND_INT: return std::to_string(settings.get_int(key));
        case VSYM_PROPERTY_TABLE_READER::KIND_BOOL: return settings.get_bool(key) ? "true" : "false";
        case VSYM_PROPERTY_TABLE_READER::KIND_SYMBOL: return settings.get_symbol(key).cname();
        default: return "?";
        }
    }
};

/// The logical port of bit `index` of an atom's port type, by the platform's number.
inline U2B2_LOGICAL_PORT logical(TEST_ATOM const* atom, bool input, int type, unsigned short index = 0) {
    char const* const name =
        input ? DBS_TRANSLATOR::get_debug_string_name(static_cast<DB_INPUT_PORT_TYPE>(type))
              : DBS_TRANSLATOR::get_debug_string_name(static_cast<DB_OUTPUT_PORT_TYPE>(type));
    return input ? U2B2_LOGICAL_PORT(atom->m_id, ITERM_SYMBOL(name), index)
                 : U2B2_LOGICAL_PORT(atom->m_id, OTERM_SYMBOL(name), index);
}

/// What one term should end with: its ports in each map, written "path:port", and its marks.
struct EXPECTED_TERM {
    TEST_ATOM* m_atom;
    bool m_input;
    int m_type;
    std::vector<std::string> m_top_level;
    std::vector<std::string> m_timing;
    bool m_top_level_mark = false;
    bool m_timing_mark = false;
    unsigned short m_index = 0;
};

inline void expect_terms(TEST_TILE const& tile, std::vector<EXPECTED_TERM> const& expected) {
    for (EXPECTED_TERM const& term : expected) {
        SCOPED_TRACE(term.m_atom->m_name + (term.m_input ? " input " : " output ") +
                     std::to_string(term.m_type) + "[" + std::to_string(term.m_index) + "]");
        U2B2_LOGICAL_PORT const port = logical(term.m_atom, term.m_input, term.m_type, term.m_index);
        EXPECT_EQ(tile.ports_of(port, TOP_LEVEL), term.m_top_level);
        EXPECT_EQ(tile.ports_of(port, TIMING), term.m_timing);
        EXPECT_EQ(tile.m_port_maps.has_unmap(port), term.m_top_level_mark);
        EXPECT_EQ(tile.m_port_maps.has_timing_unmap(port), term.m_timing_mark);
    }
}

/// The path of a register-group child of a pad below the root, such as "xio_gpio_ireg".
inline std::string register_path(bool lvds, int pad, std::string const& child) {
    return std::string("xio_lane_") + (lvds ? "lvds" : "ddr") + "_wrapper_" + std::to_string(pad / 12) +
           "/xio_12_lane/ioereg_top_" + std::to_string(pad % 12) + "_/gpio_wrapper/gpio_reg/" + child;
}

/// A configuration of the tile holding atoms, with the settings that the population step would write.
struct TEST_BLOCK {
    TEST_TILE& m_tile;
    U2B2_CONFIG* m_config;
    int m_pad;

    TEST_BLOCK(TEST_TILE& tile, std::string const& path, int pad = -1)
        : m_tile(tile), m_config(tile.at(path)), m_pad(pad) {}

    TEST_BLOCK& symbol(char const* key, char const* value) {
        m_config->m_settings->set_symbol(BCM_SYMBOL(key), BCM_SYMBOL(value));
        return *this;
    }
    TEST_BLOCK& flag(char const* key, bool value) {
        m_config->m_settings->set_bool(BCM_SYMBOL(key), value);
        return *this;
    }
    TEST_BLOCK& number(char const* key, int value) {
        m_config->m_settings->set_int(BCM_SYMBOL(key), value);
        return *this;
    }
    /// A new atom of the pad, held by the root and this configuration.
    TEST_ATOM* add(std::string name, char const* basic_type) {
        TEST_ATOM* const atom = m_tile.add_atom(std::move(name), basic_type, m_pad);
        m_config->add_atom(atom->m_id);
        return atom;
    }
    /// An atom placed here too.
    void hold(TEST_ATOM const* atom) { m_config->add_atom(atom->m_id); }
    std::string path() const { return m_config->m_instance_path->get_path(); }
};

/// A term that ends with both or neither of a map and a mark of one kind.
struct TERM_FAULT {
    std::string m_atom;
    std::string m_term;
    char const* m_kind;
    bool operator==(TERM_FAULT const&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, TERM_FAULT const& fault) {
    return out << fault.m_atom << " " << fault.m_term << " in " << fault.m_kind;
}

/// Every connected input and every output with fanout of the root's atoms, each checked in both maps:
/// it has ports or a mark, never both. Atoms, terms and the terms in one map named in `omitted` ("atom",
/// "atom TERM[bit]" or "atom TERM[bit] TOP_LEVEL") are passed over.
inline std::vector<TERM_FAULT> incomplete_terms(TEST_TILE const& tile, std::set<std::string> const& omitted) {
    std::vector<TERM_FAULT> faults;
    auto const check = [&](std::string const& atom, std::string const& term, U2B2_LOGICAL_PORT const& port) {
        if (omitted.contains(atom) || omitted.contains(atom + " " + term))
            return;
        bool const top_map = !tile.m_port_maps.get(port, TOP_LEVEL).empty();
        bool const timing_map = !tile.m_port_maps.get(port, TIMING).empty();
        if (top_map == tile.m_port_maps.has_unmap(port) &&
            !omitted.contains(atom + " " + term + " TOP_LEVEL"))
            faults.push_back({atom, term, "TOP_LEVEL"});
        if (timing_map == tile.m_port_maps.has_timing_unmap(port) &&
            !omitted.contains(atom + " " + term + " TIMING"))
            faults.push_back({atom, term, "TIMING"});
    };
    for (unsigned int const id : tile.m_root->m_atom_ids) {
        TEST_ATOM const* const atom = tile.m_netlist.atom(id);
        for (ITERM* const term : atom->m_iterms) {
            if (term == nullptr || !term->is_connected())
                continue;
            check(atom->m_name, term->name() + "[" + std::to_string(term->get_index()) + "]",
                  U2B2_LOGICAL_PORT(id, term->get_type(), term->get_index()));
        }
        for (OTERM* const term : atom->m_oterms) {
            if (term == nullptr || !term->has_fanout())
                continue;
            check(atom->m_name, term->name() + "[" + std::to_string(term->get_index()) + "]",
                  U2B2_LOGICAL_PORT(id, term->get_type(), term->get_index()));
        }
    }
    return faults;
}

} // namespace IO_TEST
