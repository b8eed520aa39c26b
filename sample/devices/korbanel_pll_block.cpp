/*
 * Describes the PLL to the die and to the block model through separate calls. On the die side the
 * type is declared before a block is placed; on the model side the intent comes first, and is then
 * passed in for each instance.
 */
#include "sample/devices/korbanel_pll_block.h"

#include <fmt/format.h>

#include <string>
#include <vector>

namespace {

// clang-format off
constexpr struct {
    char const* m_name;
    int m_width; // 0 for a scalar port
    IHC_PORT_TYPE m_type;
} s_iopll_ports[] = {
    {"coreclkin",  0, IHC_PORT_INPUT},
    {"refclkin",   0, IHC_PORT_INPUT},
    {"nreset",     0, IHC_PORT_INPUT},
    {"fbclk_in",   0, IHC_PORT_INPUT},
    {"csr_clk",    0, IHC_PORT_INPUT},
    {"csr_en",     0, IHC_PORT_INPUT},
    {"reg_addr",   8, IHC_PORT_INPUT},
    {"WRITEDATA",  8, IHC_PORT_INPUT},
    {"ioclkin",    4, IHC_PORT_INPUT},
    {"CLKEN",      2, IHC_PORT_INPUT},
    {"CNT_SEL",    2, IHC_PORT_INPUT},
    {"lock",       0, IHC_PORT_OUTPUT},
    {"pllmout",    0, IHC_PORT_OUTPUT},
    {"pllcout",    9, IHC_PORT_OUTPUT},
    {"pll_locked", 0, IHC_PORT_OUTPUT},
};
// clang-format on

} // namespace

void korbanel_add_pll_type(ZORD_DIE_BUILDER& die) {
    die.add_block_type(DEV_ELEMENT_PLL);
}

void korbanel_add_pll_block(ZORD_DIE_BUILDER& die, int x, int y) {
    die.add_block(DEV_ELEMENT_PLL, x, y, 0, ZORD_ILLEGAL_GID, {}, 0);
}

DBCM_INTENT const* korbanel_add_iopll_intent(DBCM_DEVICE_BUILDER& model) {
    // Looking the intent up by name first lets several callers ask for it without adding the block
    // to one model twice.
    if (DBCM_INTENT const* const made = model.find_intent(BCM_SYMBOL("pm_iopll")))
        return made;
    std::vector<IHC_PORT> ports;
    for (auto const& port : s_iopll_ports) {
        if (port.m_width == 0)
            ports.push_back({BCM_SYMBOL(port.m_name), port.m_type});
        // A width of 0 makes this loop run no times, so a scalar gets just its bare name from the
        // branch above, while CLKEN with width 2 gives CLKEN[0] and CLKEN[1].
        for (int bit = 0; bit < port.m_width; ++bit)
            ports.push_back({BCM_SYMBOL(fmt::format("{}[{}]", port.m_name, bit)), port.m_type});
    }
    return model.add_intent(BCM_SYMBOL("pm_iopll"), model.add_block(BCM_SYMBOL("pm_iopll"), ports));
}

DBCM_INTENT_INSTANCE const* korbanel_add_pll_instance(DBCM_DEVICE_BUILDER& model, DBCM_INTENT const* iopll,
                                                      int x, int y) {
    return model.add_instance(nullptr, BCM_SYMBOL(fmt::format("pll_x{}_y{}", x, y)), iopll, {x, y, 0});
}
