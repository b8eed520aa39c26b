// The delay builder's sample dies: one generator that makes, from a family, a grid size and a number of
// tracks, the device of that family's sample with its die in memory. The only files that it reads are the
// installation's catalogue and the device's basic info.
//
// The die: LABs at x from 6 to nx - 2 and y from 2 to ny - 2, each with logic-element outputs (45), local
// lines (43), LAB lines (276), a lab clock (560) and the interface nodes 358, 516 (and 532 with z
// coordinates), which have no edge to or from a core node. Every grid cell has the short wires H4 (264) and
// V4 (269), a long-line driver (510) and one horizontal and one vertical long line. Wires run towards the
// side that has room; a wire of logical length L has its loads at positive multiples of one pitch, the last
// at L pitches (L + 1 on vertical wires). A wire lies at its low corner, whichever end drives it: one of
// direction 1 or 4 runs down from the cell L away. The last H4 and V4 track of the first column is dead: it
// has neither fanin nor fanout. A clock chain 289, 513, 515, 292, 293 feeds one spine (294) per LAB row,
// which feeds the rows' lab clocks. A long-line driver is entered through switch type 24 on the families of
// the newer generation (7, 9, 42, 48, 50, 51) and 22 on the others, and each LAB line and local line feeds
// two local input muxes, each a load through switch type 74. The LAB lines and local lines also drive the
// data inputs of the LAB's LUTs that their muxes feed, at elements of a type that the builder leaves out of
// its sampling on the family (590 on family 50, 300 on family 6); no LAB line reaches every input. On family
// 50, LAB line 0 of a LAB reaches the first LUT through its muxes alone: its edges there go to two other
// inputs of the last LUT, so that a route ending on it finds its sink's input among the muxes. LAB lines
// and local lines are driven half way along their stubs, the odd ones of a LAB a micron further. Every
// electrical number comes from the tables below, so that a test can work out an Elmore delay from them.
//
// For the sample installation's tools and the tests; no library includes it.
#pragma once

#include "host/names/dev_element_enum.h"
#include "host/names/dev_family_enum.h"
#include "host/names/dev_routing_switch_enum.h"

#include <array>
#include <memory>

class DEV_DEVICE;

struct FDI_SAMPLE_RECIPE {
    DEV_FAMILY_ENUM m_family = DEV_FAMILY_GALDERMOOR;
    int m_nx = 28;
    int m_ny = 16;
    /// Short wires and LAB lines per cell and LAB scale with it.
    int m_tracks = 2;
    /// How many short-wire tracks a logic-element output drives, and how many LAB lines a short wire reaches
    /// in each LAB that it passes: 1 on the sample dies, more on the large dies of the benchmarks, whose
    /// graphs have about ten edges per node.
    int m_spread = 1;
    /// How many further steps of resistance the nodes of a type take, each 0.4 % above the last: 1 on the
    /// sample dies, more where a die needs many wire classes.
    int m_rc_steps = 1;
    // Faults that a sound die never has, for what the builder refuses: no interface nodes of type 358, nor
    // of type 516, and an edge from the first H4 wire to the first 358 node.
    bool m_without_358 = false;
    bool m_without_516 = false;
    bool m_core_to_interface_edge = false;
};

/// The two sample dies: family 50, with z coordinates and a low-power mode; family 6, without either.
inline constexpr FDI_SAMPLE_RECIPE FDI_SAMPLE_FAMILY_50{DEV_FAMILY_GALDERMOOR, 28, 16, 2};
inline constexpr FDI_SAMPLE_RECIPE FDI_SAMPLE_FAMILY_6{DEV_FAMILY_CORVANE, 30, 20, 2};

/// Microns of one grid cell along a wire.
inline constexpr float FDI_SAMPLE_PITCH = 40.0f;
/// Microns of what is no wire (logical length 0); its loads sit at its end.
inline constexpr float FDI_SAMPLE_POINT_LENGTH = 10.0f;

/// The electrical numbers of one routing-element type: ohms and femtofarads per micron of its node 0, and
/// the switch type of its driver input 0 (on the long-line driver, that of the newer families: see
/// fdi_sample_driver). Node i has the resistance times 1 + 0.15 (i mod 3), and times
/// 1 + 0.004 ((i / 6) mod the recipe's rc steps), and the capacitance times 1 + 0.1 (i mod 2).
struct FDI_SAMPLE_WIRE_TYPE {
    DEV_ELEMENT_ENUM m_type;
    float m_resistance_per_micron;
    float m_capacitance_per_micron;
    DEV_ROUTING_SWITCH_ENUM m_driver;
};

/// The row of a type; null for a type that the sample dies do not have.
FDI_SAMPLE_WIRE_TYPE const* fdi_sample_wire_type(DEV_ELEMENT_ENUM type);
/// The switch type of driver input 0 of a type's nodes on a die of the family: the row's, except that a
/// long-line driver (510) is entered through type 24 on families 7, 9, 42, 48, 50 and 51 and through 22 on
/// the others, as the delay library loads a wire that drives one. Fatal for a type without a row.
DEV_ROUTING_SWITCH_ENUM fdi_sample_driver(DEV_ELEMENT_ENUM type, DEV_FAMILY_ENUM family);
float fdi_sample_resistance_per_micron(DEV_ELEMENT_ENUM type, int index, int rc_steps = 1);
float fdi_sample_capacitance_per_micron(DEV_ELEMENT_ENUM type, int index);
/// The input capacitance, in farads, of a load driven through a switch type of the sample dies.
double fdi_sample_input_capacitance(DEV_ROUTING_SWITCH_ENUM driver);

/// The secondary driver input of every LAB line: switch type 47, which only a lab clock may use.
inline constexpr DEV_ROUTING_SWITCH_ENUM FDI_SAMPLE_SECONDARY_DRIVER = DEV_ROUTING_SWITCH_ENUM{47};

/// The wire types whose delays show a die of the recipe: the short wires H4 and V4, its family's horizontal
/// long line and the LAB lines, in that order.
std::array<DEV_ELEMENT_ENUM, 4> fdi_sample_shown_wire_types(FDI_SAMPLE_RECIPE const& recipe);

/// The device of the recipe, with its basic info read from the installation and its die made in memory.
/// The caller owns it. A grid too small for a LAB, or a family other than 6 and 50, is fatal.
std::unique_ptr<DEV_DEVICE> fdi_build_sample_device(FDI_SAMPLE_RECIPE const& recipe);

/// Makes the sample of the part's family, at the sample size, the device manager's source for parts of
/// families 6 and 50.
void fdi_install_sample_sources();
