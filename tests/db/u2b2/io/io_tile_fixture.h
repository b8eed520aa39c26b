// A small I/O tile for the tile creator's tests: a block model with DDR and LVDS tiles whose children
// carry names of their own (the PLL child of the centre is not called after its block), and an atom
// netlist written by hand, whose terms are connected, tied or left open exactly as a test says.
//
// The tile's own ports exist for every pad; the enable register has its timing ports. Of these only
// "nceout[p]", "naclr_pb[p]" and the register's "nceout" have an inversion multiplexer.
//
// Each register group holds the pad's pin configuration and, under "gpio_wrapper/gpio_reg", its input,
// output and enable registers, delay chains and inverters; an LVDS lane also has its six SERDES slots.
// The group keeps an enable register of its own directly below it as well, where the enable register's
// port-map tests place their atoms.
#pragma once

#include "db/u2b2/config/u2b2_cfg_db.h"
#include "db/u2b2/config/u2b2_cfg_db_manager.h"
#include "db/u2b2/config/u2b2_config.h"
#include "db/u2b2/framework/u2b2_port_map_db.h"
#include "db/u2b2/io/u2b2_kd_io48tile_config_creator_module.h"
#include "host/design/dbcm_chip.h"
#include "host/design/dbcm_device_builder.h"
#include "tests/db/u2b2/netlist_stand_ins.h"

#include <algorithm>
#include <map>
#include <memory>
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
        auto const in = [](std::string const& name, bool rpi = false) {
            return IHC_PORT{BCM_SYMBOL(name), IHC_PORT_INPUT, rpi};
        };
        std::vector<IHC_PORT> tile_ports;
        for (int pad = 0; pad < 48; ++pad) {
            for (char const* lane : {"[0]", "[1]"})
                tile_ports.push_back(in(pad_port("noe_pb", pad, lane)));
            for (char const* stem : {"hr_out_clk[", "fr_out_clk[", "nsclr["})
                tile_ports.push_back(in(pad_port(stem, pad, "]")));
            tile_ports.push_back(in(pad_port("nceout[", pad, "]"), true));
            tile_ports.push_back(in(pad_port("naclr_pb[", pad, "]"), true));
        }
        auto* const ddr_tile = builder.add_intent(BCM_SYMBOL("io_48_ddr_tile"),
                                                  builder.add_block(BCM_SYMBOL("io_tile_ddr"), tile_ports));
        auto* const lvds_tile = builder.add_intent(BCM_SYMBOL("io_48_lvds_tile"),
                                                   builder.add_block(BCM_SYMBOL("io_tile_lvds"), tile_ports));
        m_ddr_intents = {block("io_lane_ddr_wrapper"), block("io_ddrio_buf_x2")};
        m_lvds_intents = {block("io_lane_lvds_wrapper"), block("io_lvdsio_buf_x2")};
        m_lane = block("io_12_lane");
        m_group = block("io_gpio_group");
        m_ereg = block("io_gpio_ereg",
                       {in("noe[0]"), in("noe[1]"), in("hr_out_clk"), in("fr_out_clk"), in("nceout", true),
                        in("naclr"), in("nsclr"), IHC_PORT{BCM_SYMBOL("oeb"), IHC_PORT_OUTPUT, false}});
        m_halfrate =
            block("io_gpio_halfrate_oreg_ereg", {IHC_PORT{BCM_SYMBOL("hrate_out_data"), IHC_PORT_OUTPUT}});
        m_pin = block("io_ioereg_pnr");
        m_gpio_wrapper = block("io_gpio_wrapper");
        m_gpio_reg = block("io_gpio_reg");
        m_ireg = block("io_gpio_ireg");
        m_oreg = block("io_gpio_oreg");
        m_in_delay_chain = block("io_gpio_in_dly_chn");
        m_out_delay_chain = block("io_gpio_out_dly_chn");
        m_oe_delay_chain = block("io_gpio_oe_dly_chn");
        m_inverter = block("io_gpio_prgrmvrt");
        m_hrate_in = block("io_gpio_hrate_in");
        m_ddio_in = block("io_gpio_ddio_in");
        m_ddio_out = block("io_gpio_ddio_out");
        m_serdes = block("io_serdes_dpa");
        m_center = block("io_center");
        m_pll = block("pm_iopll");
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
            for (int group = 0; group < 12; ++group) {
                auto const* const regs = child(twelve, "ioereg_top_" + std::to_string(group) + "_", m_group);
                auto const* const ereg = child(regs, "xio_gpio_ereg", m_ereg);
                child(ereg, "xio_gpio_halfrate_oreg_ereg", m_halfrate);
                add_register_group(child, regs);
            }
            for (int pair = 0; pair < 6; ++pair)
                child(wrapper, "xio_" + kind + "io_buf_x2_" + std::to_string(pair), intents[1]);
            if (kind == "lvds")
                for (int slot = 0; slot < 6; ++slot)
                    child(wrapper, "xio_serdes_dpa" + std::to_string(slot), m_serdes);
        }
        auto const* const center = child(root, "xio_center", m_center);
        child(center, "xio_pll", m_pll);
        return root;
    }

    /// The pin configuration and the registers of one pad's register group.
    template <class CHILD>
    void add_register_group(CHILD const& child, DBCM_INTENT_INSTANCE const* group) {
        child(group, "ioereg_pnr", m_pin);
        auto const* const reg = child(child(group, "gpio_wrapper", m_gpio_wrapper), "gpio_reg", m_gpio_reg);
        auto const* const ireg = child(reg, "xio_gpio_ireg", m_ireg);
        child(ireg, "xio_gpio_hrate_in0", m_hrate_in);
        child(ireg, "xio_gpio_hrate_in1", m_hrate_in);
        child(ireg, "xio_gpio_ddio_in", m_ddio_in);
        auto const* const oreg = child(reg, "xio_gpio_oreg", m_oreg);
        child(oreg, "xio_gpio_halfrate_oreg_ereg_0", m_halfrate);
        child(oreg, "xio_gpio_halfrate_oreg_ereg_1", m_halfrate);
        child(oreg, "xio_gpio_ddio_out", m_ddio_out);
        child(child(reg, "xio_gpio_ereg", m_ereg), "xio_gpio_halfrate_oreg_ereg", m_halfrate);
        child(reg, "xin_dlychn0", m_in_delay_chain);
        child(reg, "xio_gpio_out_dly_chn", m_out_delay_chain);
        child(reg, "xio_gpio_oe_dly_chn", m_oe_delay_chain);
        for (char const* inverter : {"xinv_ncein", "xinv_fr_in_clk", "xinv_nceout", "xinv_noe0", "xinv_noe1"})
            child(reg, inverter, m_inverter);
    }

    std::vector<DBCM_INTENT const*> m_ddr_intents;
    std::vector<DBCM_INTENT const*> m_lvds_intents;
    DBCM_INTENT const* m_lane = nullptr;
    DBCM_INTENT const* m_group = nullptr;
    DBCM_INTENT const* m_ereg = nullptr;
    DBCM_INTENT const* m_halfrate = nullptr;
    DBCM_INTENT const* m_pin = nullptr;
    DBCM_INTENT const* m_gpio_wrapper = nullptr;
    DBCM_INTENT const* m_gpio_reg = nullptr;
    DBCM_INTENT const* m_ireg = nullptr;
    DBCM_INTENT const* m_oreg = nullptr;
    DBCM_INTENT const* m_in_delay_chain = nullptr;
    DBCM_INTENT const* m_out_delay_chain = nullptr;
    DBCM_INTENT const* m_oe_delay_chain = nullptr;
    DBCM_INTENT const* m_inverter = nullptr;
    DBCM_INTENT const* m_hrate_in = nullptr;
    DBCM_INTENT const* m_ddio_in = nullptr;
    DBCM_INTENT const* m_ddio_out = nullptr;
    DBCM_INTENT const* m_serdes = nullptr;
    DBCM_INTENT const* m_center = nullptr;
    DBCM_INTENT const* m_pll = nullptr;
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
            for (VSYM const key : child->m_settings->keys())
                line += " " + std::string(key.cname()) + "=" + value_text(*child->m_settings, key);
            if (!child->m_atom_ids.empty() || child->m_settings->size() != 0)
                lines.push_back(line);
            list_below(child, child_path, lines);
        }
    }
    static std::string value_text(VSYM_PROPERTY_TABLE const& settings, VSYM key) {
        switch (settings.get_kind(key)) {
        case VSYM_PROPERTY_TABLE::KIND_INT: return std::to_string(settings.get_int(key));
        case VSYM_PROPERTY_TABLE::KIND_BOOL: return settings.get_bool(key) ? "true" : "false";
        case VSYM_PROPERTY_TABLE::KIND_SYMBOL: return settings.get_symbol(key).cname();
        default: return "?";
        }
    }
};

} // namespace IO_TEST
