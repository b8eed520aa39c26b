#include "db/u2b2/framework/u2b2_config_creator_module.h"
#include "ddb/dev/model/dev_device.h"
#include "host/design/dbcm_chip.h"
#include "sample/devices/korbanel_sample_device.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using namespace U2B2_NETLIST;

/// An atom that only tells which of its inputs float high.
class FLOATING_NODE : public NODE {
public:
    explicit FLOATING_NODE(bool clock_floats_high) : m_clock_floats_high(clock_floats_high) {}
    bool floats_high(DB_INPUT_PORT_TYPE type) const override {
        return type == DB_IPORT_CLK && m_clock_floats_high;
    }

    unsigned int get_id() const override { u2b2_netlist_not_implemented(); }
    bool is_active_high(DB_INPUT_PORT_TYPE) const override { u2b2_netlist_not_implemented(); }
    ITERM_ITERATOR_PTR iterm_begin() override { u2b2_netlist_not_implemented(); }
    ITERM_ITERATOR_PTR iterm_end() override { u2b2_netlist_not_implemented(); }
    OTERM_ITERATOR_PTR oterm_begin() override { u2b2_netlist_not_implemented(); }
    OTERM_ITERATOR_PTR oterm_end() override { u2b2_netlist_not_implemented(); }
    ITERM_PTR get_iterm_by_type(ITERM_SYMBOL, unsigned short) override { u2b2_netlist_not_implemented(); }
    OTERM_PTR get_oterm_by_type(OTERM_SYMBOL, unsigned short) override { u2b2_netlist_not_implemented(); }
    std::string name() const override { u2b2_netlist_not_implemented(); }
    bool get_bool_data(CGA_BOOL_DATA_ENUM) const override { u2b2_netlist_not_implemented(); }
    VTL_BOOL_VECTOR get_flag_data(CGA_FLAG_DATA_ENUM) const override { u2b2_netlist_not_implemented(); }
    VTL_BOOL_VECTOR get_flag_vec_data(CGA_FLAG_VEC_DATA_ENUM, int) const override {
        u2b2_netlist_not_implemented();
    }
    int get_int_data(CGA_INT_DATA_ENUM) const override { u2b2_netlist_not_implemented(); }
    unsigned int get_uint_data(CGA_UINT_DATA_ENUM) const override { u2b2_netlist_not_implemented(); }
    unsigned int get_uint_vec_data(CGA_UINT_VEC_DATA_ENUM, int) const override {
        u2b2_netlist_not_implemented();
    }
    VTL_BOOL_VECTOR get_bitvec_data(CGA_BITVEC_DATA_ENUM) const override { u2b2_netlist_not_implemented(); }
    VTL_ENUM_BASE get_enum_data(CGA_ENUM_DATA_ENUM) const override { u2b2_netlist_not_implemented(); }
    BIG_TIME get_time_data(CGA_TIME_DATA_ENUM) const override { u2b2_netlist_not_implemented(); }
    void* get_objptr_vec_data(CGA_OBJPTR_VEC_DATA_ENUM, int) const override {
        u2b2_netlist_not_implemented();
    }
    void* get_objptr_2d_data(CGA_OBJPTR_2D_DATA_ENUM, int, int) const override {
        u2b2_netlist_not_implemented();
    }
    std::uint64_t get_lutmask() const override { u2b2_netlist_not_implemented(); }
    std::uint64_t get_adder_lutmask() const override { u2b2_netlist_not_implemented(); }
    VSYM get_type() const override { u2b2_netlist_not_implemented(); }
    VSYM get_basic_type() const override { u2b2_netlist_not_implemented(); }
    std::string get_block_full_path() const override { u2b2_netlist_not_implemented(); }

private:
    bool m_clock_floats_high;
};

enum TIE { FREE, TO_GND, TO_VCC };

/// A clock input, tied or not, inverted or not.
class CLOCK_TERM : public ITERM {
public:
    CLOCK_TERM(TIE tie, bool inverted) : m_tie(tie), m_inverted(inverted) {}
    std::string name() const override { return "clk"; }
    VSYM get_type() const override { return ITERM_SYMBOL("CLK"); }
    bool is_vcc() const override { return m_tie == TO_VCC; }
    bool is_gnd() const override { return m_tie == TO_GND; }
    bool is_vcc_or_gnd() const override { return m_tie != FREE; }
    bool is_inverted() const override { return m_inverted; }

private:
    TIE m_tie;
    bool m_inverted;
};

class RpiBits : public testing::Test {
protected:
    RpiBits() : m_sample(korbanel_build_sample_device({})), m_chip(m_sample.m_block_model.get(), 0) {
        DBCM_DEVICE const* const model = m_sample.m_block_model.get();
        m_path = model->get_intent_instance_by_name(BCM_SYMBOL("lab_x1_y1"))->get_path();
        m_with_mux = model->get_port_id(m_path, BCM_SYMBOL("labclk[0]"));
        m_without_mux = model->get_port_id(m_path, BCM_SYMBOL("leim[0]"));
    }

    /// The bit stored for the port; none while it was never set.
    std::optional<bool> bit(VGL::UID32 port) const {
        DBCM_RPI const* const rpi = m_chip.find_rpi(m_path);
        bool inverted = false;
        if (!rpi || !rpi->get_rpi_bit(port, &inverted))
            return std::nullopt;
        return inverted;
    }

    KORBANEL_SAMPLE_DEVICE m_sample;
    DBCM_CHIP m_chip;
    BCM_HPATH const* m_path = nullptr;
    VGL::UID32 m_with_mux = DBCM_NO_PORT;
    VGL::UID32 m_without_mux = DBCM_NO_PORT;
};

// A tied input inverts where the constant differs from what the port reads when left floating; any other
// input inverts exactly when the term is inverted.
TEST_F(RpiBits, InputTermsFollowTheTruthTable) {
    struct ROW {
        char const* m_name;
        TIE m_tie;
        bool m_floats_high;
        bool m_inverted;
        bool m_bit;
    };
    ROW const rows[] = {
        {"VCC on a port that floats low", TO_VCC, false, false, true},
        {"VCC on a port that floats high", TO_VCC, true, false, false},
        {"GND on a port that floats low", TO_GND, false, false, false},
        {"GND on a port that floats high", TO_GND, true, false, true},
        {"inverted VCC on a port that floats low", TO_VCC, false, true, true},
        {"inverted GND on a port that floats low", TO_GND, false, true, false},
        {"inverted GND on a port that floats high", TO_GND, true, true, true},
        {"inverted input", FREE, false, true, true},
        {"plain input", FREE, false, false, false},
        {"plain input on a port that floats high", FREE, true, false, false},
    };
    for (ROW const& row : rows) {
        SCOPED_TRACE(row.m_name);
        NODE_PTR const node(new FLOATING_NODE(row.m_floats_high));
        ITERM_PTR const term(new CLOCK_TERM(row.m_tie, row.m_inverted));
        U2B2_CONFIG_CREATOR_MODULE::set_rpi_for_iterm(node, term, m_with_mux, &m_chip);
        EXPECT_EQ(bit(m_with_mux), row.m_bit);
    }
}

TEST_F(RpiBits, APortWithoutMultiplexerIsLeftAlone) {
    NODE_PTR const node(new FLOATING_NODE(false));
    ITERM_PTR const term(new CLOCK_TERM(TO_VCC, true));
    U2B2_CONFIG_CREATOR_MODULE::set_rpi_for_iterm(node, term, m_without_mux, &m_chip);
    U2B2_CONFIG_CREATOR_MODULE::set_rpi_for_bcm_port(true, m_without_mux, &m_chip);
    EXPECT_EQ(bit(m_without_mux), std::nullopt);
    EXPECT_EQ(m_chip.find_rpi(m_path), nullptr);
}

TEST_F(RpiBits, ABlockPortTakesTheValueGiven) {
    U2B2_CONFIG_CREATOR_MODULE::set_rpi_for_bcm_port(true, m_with_mux, &m_chip);
    EXPECT_EQ(bit(m_with_mux), true);
    U2B2_CONFIG_CREATOR_MODULE::set_rpi_for_bcm_port(false, m_with_mux, &m_chip);
    EXPECT_EQ(bit(m_with_mux), false);
}

} // namespace
