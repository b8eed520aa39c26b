#include "db/u2b2/framework/u2b2_config_creator_module.h"
#include "ddb/dev/model/dev_device.h"
#include "host/design/dbcm_chip.h"
#include "sample/devices/korbanel_sample_device.h"
#include "tests/db/u2b2/netlist_stand_ins.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using namespace U2B2_NETLIST;

/// An atom that only tells which of its inputs float high.
class FLOATING_NODE : public STAND_IN_NODE {
public:
    explicit FLOATING_NODE(bool clock_floats_high) : m_clock_floats_high(clock_floats_high) {}
    // Answers for the clock input alone; other input types are reported as floating low.
    bool floats_high(DB_INPUT_PORT_TYPE type) const override {
        return type == DB_IPORT_CLK && m_clock_floats_high;
    }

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
    // Has to agree with the two questions above: true for either constant and false for a free
    // input.
    bool is_vcc_or_gnd() const override { return m_tie != FREE; }
    bool is_inverted() const override { return m_inverted; }

private:
    TIE m_tie;
    bool m_inverted;
};

class RpiBits : public testing::Test {
protected:
    // Both ports belong to the same block, lab_x1_y1, so a single path is enough to find the
    // stored bits of either.
    RpiBits() : m_sample(korbanel_build_sample_device({})), m_chip(m_sample.m_block_model.get(), 0) {
        DBCM_DEVICE const* const model = m_sample.m_block_model.get();
        m_path = model->get_intent_instance_by_name(BCM_SYMBOL("lab_x1_y1"))->get_path();
        m_with_mux = model->get_port_id(m_path, BCM_SYMBOL("labclk[0]"));
        m_without_mux = model->get_port_id(m_path, BCM_SYMBOL("leim[0]"));
    }

    /// The bit stored for the port; none while it was never set.
    std::optional<bool> bit(VGL::UID32 port) const {
        // An empty answer means that the block has no record yet or that this port was not set in
        // it. That keeps a port never set apart from one set to false.
        DBCM_RPI const* const rpi = m_chip.find_rpi(m_path);
        bool inverted = false;
        if (!rpi || !rpi->get_rpi_bit(port, &inverted))
            return std::nullopt;
        return inverted;
    }

    // The order of these members matters: the chip is constructed from the sample's block model,
    // so the sample must come first.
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
    // Each row writes to the same port, so a call must also overwrite what the row before left.
    // The first row stores true (VCC against a low float) and the second must bring it back to
    // false (VCC against a high float).
    for (ROW const& row : rows) {
        SCOPED_TRACE(row.m_name);
        NODE_PTR const node(new FLOATING_NODE(row.m_floats_high));
        ITERM_PTR const term(new CLOCK_TERM(row.m_tie, row.m_inverted));
        U2B2_CONFIG_CREATOR_MODULE::set_rpi_for_iterm(node, term, m_with_mux, &m_chip);
        EXPECT_EQ(bit(m_with_mux), row.m_bit);
    }
}

// A tie to VCC on a port that floats low would store true, and so would the direct call, so a bit
// written by mistake could not pass unnoticed. Not even an empty record for the block may appear.
TEST_F(RpiBits, APortWithoutMultiplexerIsLeftAlone) {
    NODE_PTR const node(new FLOATING_NODE(false));
    ITERM_PTR const term(new CLOCK_TERM(TO_VCC, true));
    U2B2_CONFIG_CREATOR_MODULE::set_rpi_for_iterm(node, term, m_without_mux, &m_chip);
    U2B2_CONFIG_CREATOR_MODULE::set_rpi_for_bcm_port(true, m_without_mux, &m_chip);
    EXPECT_EQ(bit(m_without_mux), std::nullopt);
    EXPECT_EQ(m_chip.find_rpi(m_path), nullptr);
}

// Sets true and then false, which shows that the second call replaces the stored bit.
TEST_F(RpiBits, ABlockPortTakesTheValueGiven) {
    U2B2_CONFIG_CREATOR_MODULE::set_rpi_for_bcm_port(true, m_with_mux, &m_chip);
    EXPECT_EQ(bit(m_with_mux), true);
    U2B2_CONFIG_CREATOR_MODULE::set_rpi_for_bcm_port(false, m_with_mux, &m_chip);
    EXPECT_EQ(bit(m_with_mux), false);
}

} // namespace
