// The 48-pad I/O tile of the sample devices: its block-model hierarchy and ports, its place blocks on the
// die and its pads.
//
// A tile is four lanes of twelve pads. Its model instance holds the centre "xio_center" (the PLL child
// "xio_pll" and the LVDS clock tree) and four lane wrappers; a wrapper holds its lane "xio_12_lane", six
// buffer pairs and, in an LVDS tile, six SERDES blocks "xio_serdes_dpa%d"; the lane holds its data buffer,
// its strobe logic and twelve I/O elements "ioereg_top_%d_", each with its pin configuration and, under
// "gpio_wrapper/gpio_reg", the input, output and enable registers with their half-rate and DDIO stages, the
// three delay chains and five inverters. A buffer pair holds the pads, input and output buffers of its
// two sides ("xpad0", "xibuf0", "xobuf0" and the same with 1).
//
// On the die, pad p of the tile at (x, y) is the block at sub-location p; the tile's own block stands at
// sub-location 48, and every other block and instance of the tile follows from 49 on. The die nests its
// blocks as the model nests its instances, under the same names, and every block of pad p (pad, buffers,
// registers, delay chains) leads to pad p's record, whose tile pad index is p.
#pragma once

#include "host/design/dbcm_device.h"

#include <memory>
#include <string_view>
#include <vector>

class DBCM_DEVICE_BUILDER;
class DEV_PAD_INFO_BODY;
class ZORD_DIE_BUILDER;
class ZORD_PLACE_INFO;

/// The first sub-location after a tile's pads: the tile's own block.
inline constexpr int KORBANEL_IO_TILE_SUB_LOCATION = 48;

// The ports of the tile's blocks that the port maps name.

/// The tile's own ports: per pad, per lane, per SERDES block and of the PLL.
std::vector<IHC_PORT> korbanel_io_tile_ports();
std::vector<IHC_PORT> korbanel_io_lane_ports();
std::vector<IHC_PORT> korbanel_io_serdes_ports();
std::vector<IHC_PORT> korbanel_io_input_register_ports();
std::vector<IHC_PORT> korbanel_io_output_register_ports();
std::vector<IHC_PORT> korbanel_io_enable_register_ports();

/// The widths of the sample's lane and SERDES buses.
inline constexpr int KORBANEL_IO_LANE_BUS_WIDTH = 8;
inline constexpr int KORBANEL_IO_SERDES_WIDTH = 10;
inline constexpr int KORBANEL_IO_SERDES_BLOCKS = 24;

/// The place block of the tile at (x, y) at the '/'-separated path of sub-block names below the tile's own
/// block ("xio_center/xio_pll"); the tile's block for an empty path. Fatal where there is none.
unsigned korbanel_io_tile_block(ZORD_PLACE_INFO const* place, int x, int y, std::string_view path);

/// Adds the tile's die element types once per die.
void korbanel_add_io_tile_die_types(ZORD_DIE_BUILDER& die);

/// Builds tiles of one device; its block types are made with the first tile.
class KORBANEL_IO_TILE_BUILDER {
public:
    KORBANEL_IO_TILE_BUILDER(ZORD_DIE_BUILDER& die, DBCM_DEVICE_BUILDER& model, DEV_PAD_INFO_BODY& pads);
    ~KORBANEL_IO_TILE_BUILDER();

    /// The tile at (x, y), named "io_x%d_y%d"; its pads get records of their own.
    void add_tile(int x, int y, bool lvds);
    /// The pads of the tiles built so far.
    int pad_count() const { return m_pad_count; }

private:
    struct TYPES;
    struct TILE;

    ZORD_DIE_BUILDER& m_die;
    DBCM_DEVICE_BUILDER& m_model;
    DEV_PAD_INFO_BODY& m_pads;
    std::unique_ptr<TYPES> m_types;
    int m_pad_count = 0;
};
