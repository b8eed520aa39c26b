// The sample design's clocking: an I/O PLL, whose clock a clock cell of the clock-distribution tile takes
// and drives on to a transceiver channel's cell. They stand in the sample device's clocking column.
//
//   "top|clkbuf" (clock cell):  CLK[0] from the PLL's OUTCLK[0], ENA[0] from the pad "top|pad_in",
//                               CLR[0] unconnected; REGOUT[0] drives the channel's CLK[0]
//   "top|xcvr" (channel cell):  DATAA[0] and DATAA[1] (inverted) from the pad, DATAB[0] from the PLL's
//                               LOCK, ENA[0] tied to VCC, DATAC[0] unconnected; COMBOUT[0] drives the
//                               PLL's RST_N, REGOUT[0] its DPRIO_ADDRESS[5]
//   "top|core_pll" (I/O PLL):        OUTCLK[0] and LOCK drive the two cells
//
// The routes through the tiles are the design's too: they go into the chip's block routing network.
#pragma once

class CDB_CHIP_DB_ENTRY;

/// Adds the atoms, in the order above, and the routes to the chip, whose atom netlist already holds the
/// pad and whose device is current. `x` is the clocking column's.
void host_add_sample_clocking(CDB_CHIP_DB_ENTRY& chip, int x);
