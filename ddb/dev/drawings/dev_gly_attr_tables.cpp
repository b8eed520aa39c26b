// The two fixed tables of the transceiver channel diagram: where each listed element stands (its column and
// width) and what kind of block it is there; and each row of a channel (its top and height) with its label.

#include "ddb/dev/drawings/dev_gly_info.h"

namespace {

constexpr DEV_ELEMENT_ENUM element(int number) {
    return static_cast<DEV_ELEMENT_ENUM>(number);
}

} // namespace

// clang-format off
DEV_GLY_DD_ATTR const DEV_GLY_INFO_BODY::s_DEV_ELEMENT_TO_DEV_GLY_DD_ATTR_MAP[ELEMENT_TABLE_ROWS] = {
    // element      dx    x    rx     tx     disp   hssi   common
    {element(0),    -1.0,  -1,  false, false, false, false, false},
    {element(699),  23.0,  5,   false, false, false, false, false},
    {element(1793), 2.0,   0,   false, false, true , true , false},
    {element(1712), 1.0,   2,   false, false, true , true , false},
    {element(822),  10.0,  3,   false, false, true , true , false},
    {element(1725), 2.0,   13,  false, false, true , true , false},
    {element(812),  2.0,   15,  false, false, true , true , false},
    {element(824),  2.0,   17,  false, false, true , true , false},
    {element(1718), 2.0,   19,  false, false, true , true , false},
    {element(1058), 2.0,   21,  false, false, true , true , false},
    {element(823),  -1.0,  -1,  false, false, false, false, false},
    {element(397),  -1.0,  -1,  false, false, true , true , false},
    {element(697),  1.0,   -1,  false, false, true , true , false},
    {element(695),  1.0,   -1,  false, false, true , true , false},
    {element(589),  1.0,   -1,  false, false, true , true , false},
    {element(698),  1.0,   -1,  false, false, true , true , false},
    {element(1729), 0.5,   0,   false, true , true , true , false},
    {element(1714), 1.0,   1,   false, true , true , true , false},
    {element(828),  1.0,   2,   false, true , true , true , false},
    {element(829),  1.0,   3,   false, true , true , true , false},
    {element(1728), 0.5,   4,   false, true , true , true , false},
    {element(1724), 1.0,   5,   false, true , true , true , false},
    {element(1723), 1.0,   6,   false, true , true , true , false},
    {element(1722), 1.0,   7,   false, true , true , true , false},
    {element(1727), 0.5,   0,   true , false, true , true , false},
    {element(1713), 1.0,   1,   true , false, true , true , false},
    {element(825),  1.0,   2,   true , false, true , true , false},
    {element(826),  1.0,   3,   true , false, true , true , false},
    {element(1726), 0.5,   4,   true , false, true , true , false},
    {element(1721), 1.5,   5,   true , false, true , true , false},
    {element(1720), 1.5,   6,   true , false, true , true , false},
    {element(1716), 0.5,   0,   false, false, true , true , true },
    {element(1717), 1.5,   1,   false, false, true , true , true },
    {element(1775), 1.5,   2,   false, false, true , true , true },
    {element(1715), 0.5,   3,   false, false, true , true , true },
    {element(1682), 4.0,   4,   false, false, true , true , true },
    {element(1719), 1.0,   7,   false, false, true , true , true },
    {element(586),  1.0,   8,   false, false, true , true , true },
    {element(588),  1.0,   -1,  false, false, true , true , true },
    {element(194),  1.0,   -1,  false, false, true , true , true },
    {element(696),  1.0,   -1,  false, false, true , true , true },
    {element(816),  1.0,   -1,  false, false, true , true , true },
    {element(815),  1.0,   -1,  false, false, true , true , true },
    {element(817),  1.0,   -1,  false, false, true , true , true },
    {element(818),  1.0,   -1,  false, false, true , true , true },
    {element(587),  1.0,   -1,  false, false, true , true , true },
    {element(398),  1.0,   -1,  false, false, true , true , true },
    {element(163),  3.0,   7,   false, false, false, true , false},
    {element(599),  1.0,   0,   false, false, true , true , false},
    {element(602),  1.0,   1,   false, false, true , true , false},
    {element(600),  1.0,   0,   false, false, true , true , false},
    {element(1796), 1.0,   1,   false, false, true , true , true },
    {element(1797), 1.0,   2,   true , false, true , true , false},
    {element(1798), 1.0,   3,   true , false, true , true , false},
    {element(1799), 1.0,   4,   false, true , true , true , false},
    {element(1800), 1.0,   5,   false, true , true , true , false},
    {element(1100), 10.0,  3,   true , false, true , true , false},
    {element(1102), 10.0,  3,   false, true , true , true , false},
    {element(190),  1.0,   -1,  true , false, true , true , false},
    {element(191),  1.0,   -1,  false, true , true , true , false},
    {element(694),  1.0,   -1,  false, true , true , true , false},
    {element(692),  1.0,   -1,  true , false, true , true , false},
    {element(691),  1.0,   -1,  true , false, true , true , false},
    {element(693),  1.0,   -1,  false, true , true , true , false},
};

DEV_GLY_DD_CHANNEL_ATTR const
    DEV_GLY_INFO_BODY::s_DEV_ELEMENT_TO_DEV_GLY_DD_CHANNEL_ATTR_MAP[DEV_GLY_DD_CHANNEL_COUNT] = {
    // channel                    block_dy  block_y  label text              reversed port direction
    {DEV_GLY_DD_CHANNEL_INVALID,   0,        0,       "",                     false},
    {DEV_GLY_DD_CHANNEL_ALL,       1,        0,       "All Channels",         false},
    {DEV_GLY_DD_CHANNEL_TOP_LEVEL, 4,        0,       "Channel Top Level",    false},
    {DEV_GLY_DD_CHANNEL_SPACER,    0.5,      3.5,     "Channel Spacer Block", false},
    {DEV_GLY_DD_CHANNEL_RX,        1.25,     2.25,    "HSSI RX Channel",      false},
    {DEV_GLY_DD_CHANNEL_TX,        1.25,     1,       "HSSI TX Channel",      true},
    {DEV_GLY_DD_CHANNEL_COMMON,    1,        0,       "HSSI Common Blocks",   false},
    {DEV_GLY_DD_CHANNEL_ATT_RX,    1.25,     2.25,    "HSSI ATT RX Channel",  false},
    {DEV_GLY_DD_CHANNEL_ATT_TX,    1.25,     1,       "HSSI ATT TX Channel",  true},
};
// clang-format on
