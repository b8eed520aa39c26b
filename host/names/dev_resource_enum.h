// The countable resources of a part. Catalogue files name them by the text shown to users.
//
// The user I/O count is what part reports show as the part's I/O count; it agrees with the part's NUM_OF_IO.
#pragma once

#include "host/names/names.h"

// clang-format off
#define DEV_RESOURCE_ROWS(ROW) \
    ROW(DEV_RESOURCE_INVALID, -1) \
    ROW(DEV_RESOURCE_LOGIC_CELLS, 0, .user = "Logic cells") \
    ROW(DEV_RESOURCE_FLIP_FLOPS, 1, .user = "Flip-flops") \
    ROW(DEV_RESOURCE_LOGIC_BLOCKS, 2, .user = "Logic blocks") \
    ROW(DEV_RESOURCE_CARRY_CHAINS, 3, .user = "Carry chains") \
    ROW(DEV_RESOURCE_LUTRAM_BLOCKS, 4, .user = "LUT memory blocks") \
    ROW(DEV_RESOURCE_SMALL_RAM_BLOCKS, 5, .user = "Small RAM blocks") \
    ROW(DEV_RESOURCE_LARGE_RAM_BLOCKS, 6, .user = "Large RAM blocks") \
    ROW(DEV_RESOURCE_ROM_BLOCKS, 7, .user = "ROM blocks") \
    ROW(DEV_RESOURCE_MULTIPLIERS, 8, .user = "Multipliers") \
    ROW(DEV_RESOURCE_DSP_SLICES, 9, .user = "DSP slices") \
    ROW(DEV_RESOURCE_FLOATING_POINT_UNITS, 10, .user = "Floating-point units") \
    ROW(DEV_RESOURCE_PLLS, 11, .user = "PLLs") \
    ROW(DEV_RESOURCE_FRACTIONAL_PLLS, 12, .user = "Fractional PLLs") \
    ROW(DEV_RESOURCE_DLLS, 13, .user = "DLLs") \
    ROW(DEV_RESOURCE_GLOBAL_CLOCKS, 14, .user = "Global clocks") \
    ROW(DEV_RESOURCE_REGIONAL_CLOCKS, 15, .user = "Regional clocks") \
    ROW(DEV_RESOURCE_IO_BANKS, 16, .user = "I/O banks") \
    ROW(DEV_RESOURCE_DIFFERENTIAL_PAIRS, 17, .user = "Differential pairs") \
    ROW(DEV_RESOURCE_USER_IO_COUNT, 18, .user = "User I/O count") \
    ROW(DEV_RESOURCE_TRANSCEIVERS, 19, .user = "Transceivers") \
    ROW(DEV_RESOURCE_TRANSCEIVER_PLLS, 20, .user = "Transceiver PLLs") \
    ROW(DEV_RESOURCE_PCIE_BLOCKS, 21, .user = "PCIe blocks") \
    ROW(DEV_RESOURCE_ETHERNET_MACS, 22, .user = "Ethernet MACs") \
    ROW(DEV_RESOURCE_MEMORY_CONTROLLERS, 23, .user = "Memory controllers") \
    ROW(DEV_RESOURCE_PROCESSOR_CORES, 24, .user = "Processor cores") \
    ROW(DEV_RESOURCE_ADC_BLOCKS, 25, .user = "ADC blocks") \
    ROW(DEV_RESOURCE_TEMPERATURE_SENSORS, 26, .user = "Temperature sensors") \
    ROW(DEV_RESOURCE_OSCILLATORS, 27, .user = "Oscillators") \
    ROW(DEV_RESOURCE_CONFIGURATION_BLOCKS, 28, .user = "Configuration blocks") \
    ROW(DEV_RESOURCE_CRC_BLOCKS, 29, .user = "CRC blocks") \
    ROW(DEV_RESOURCE_JTAG_BLOCKS, 30, .user = "JTAG blocks") \
    ROW(DEV_RESOURCE_SERDES_CHANNELS, 31, .user = "SERDES channels") \
    ROW(DEV_RESOURCE_HARD_IP_BLOCKS, 32, .user = "Hard IP blocks") \
    ROW(DEV_RESOURCE_SECURITY_ENGINES, 33, .user = "Security engines") \
    ROW(DEV_RESOURCE_END, 34)
// clang-format on

DSTR_ENUM(DEV_RESOURCE_ENUM, dev_resource_enum, DEV_RESOURCE_ROWS, .first = 0, .last = 33,
          .unknown = DEV_RESOURCE_INVALID, .prefix = "DEV_RESOURCE_", .unnamed = "RESOURCE_")

/// The resources are 0 to END - 1; tables of counts have one slot more.
inline constexpr DEV_RESOURCE_ENUM DEV_RESOURCE_MAX = DEV_RESOURCE_END;
