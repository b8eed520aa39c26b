// Timing models: the corners at which a part's timing is characterised. Most are one pair of core voltage
// and temperature, which their names spell; the first six stand for no particular pair.
#pragma once

#include "host/names/names.h"

// clang-format off
#define DEV_TIMING_MODEL_ROWS(ROW) \
    ROW(DEV_TIMING_MODEL_INVALID, 0) \
    ROW(DEV_TIMING_MODEL_SLOW, 1, .user = "Slow model") \
    ROW(DEV_TIMING_MODEL_FAST, 2, .user = "Fast model") \
    ROW(DEV_TIMING_MODEL_SLOW_LOW_POWER, 3, .user = "Slow low-power model") \
    ROW(DEV_TIMING_MODEL_FAST_LOW_POWER, 4, .user = "Fast low-power model") \
    ROW(DEV_TIMING_MODEL_TYPICAL, 5, .user = "Typical model") \
    ROW(DEV_TIMING_MODEL_UNCHARACTERISED, 6, .user = "Uncharacterised model") \
    ROW(DEV_TIMING_MODEL_1200MV_125C, 7, .user = "1200 mV 125 C") \
    ROW(DEV_TIMING_MODEL_1200MV_100C, 8, .user = "1200 mV 100 C") \
    ROW(DEV_TIMING_MODEL_1200MV_85C, 9, .user = "1200 mV 85 C") \
    ROW(DEV_TIMING_MODEL_1200MV_0C, 10, .user = "1200 mV 0 C") \
    ROW(DEV_TIMING_MODEL_1200MV_N40C, 11, .user = "1200 mV -40 C") \
    ROW(DEV_TIMING_MODEL_1200MV_N55C, 12, .user = "1200 mV -55 C") \
    ROW(DEV_TIMING_MODEL_1150MV_125C, 13, .user = "1150 mV 125 C") \
    ROW(DEV_TIMING_MODEL_1150MV_110C, 14, .user = "1150 mV 110 C") \
    ROW(DEV_TIMING_MODEL_1150MV_100C, 15, .user = "1150 mV 100 C") \
    ROW(DEV_TIMING_MODEL_1150MV_85C, 16, .user = "1150 mV 85 C") \
    ROW(DEV_TIMING_MODEL_1150MV_0C, 17, .user = "1150 mV 0 C") \
    ROW(DEV_TIMING_MODEL_1150MV_N40C, 18, .user = "1150 mV -40 C") \
    ROW(DEV_TIMING_MODEL_1150MV_N55C, 19, .user = "1150 mV -55 C") \
    ROW(DEV_TIMING_MODEL_1125MV_125C, 20, .user = "1125 mV 125 C") \
    ROW(DEV_TIMING_MODEL_1125MV_100C, 21, .user = "1125 mV 100 C") \
    ROW(DEV_TIMING_MODEL_1125MV_85C, 22, .user = "1125 mV 85 C") \
    ROW(DEV_TIMING_MODEL_1125MV_0C, 23, .user = "1125 mV 0 C") \
    ROW(DEV_TIMING_MODEL_1125MV_N40C, 24, .user = "1125 mV -40 C") \
    ROW(DEV_TIMING_MODEL_1125MV_N55C, 25, .user = "1125 mV -55 C") \
    ROW(DEV_TIMING_MODEL_1100MV_125C, 26, .user = "1100 mV 125 C") \
    ROW(DEV_TIMING_MODEL_1100MV_110C, 27, .user = "1100 mV 110 C") \
    ROW(DEV_TIMING_MODEL_1100MV_100C, 28, .user = "1100 mV 100 C") \
    ROW(DEV_TIMING_MODEL_1100MV_85C, 29, .user = "1100 mV 85 C") \
    ROW(DEV_TIMING_MODEL_1100MV_0C, 30, .user = "1100 mV 0 C") \
    ROW(DEV_TIMING_MODEL_1100MV_N40C, 31, .user = "1100 mV -40 C") \
    ROW(DEV_TIMING_MODEL_1100MV_N55C, 32, .user = "1100 mV -55 C") \
    ROW(DEV_TIMING_MODEL_1075MV_125C, 33, .user = "1075 mV 125 C") \
    ROW(DEV_TIMING_MODEL_1075MV_100C, 34, .user = "1075 mV 100 C") \
    ROW(DEV_TIMING_MODEL_1075MV_85C, 35, .user = "1075 mV 85 C") \
    ROW(DEV_TIMING_MODEL_1075MV_0C, 36, .user = "1075 mV 0 C") \
    ROW(DEV_TIMING_MODEL_1075MV_N40C, 37, .user = "1075 mV -40 C") \
    ROW(DEV_TIMING_MODEL_1075MV_N55C, 38, .user = "1075 mV -55 C") \
    ROW(DEV_TIMING_MODEL_1050MV_125C, 39, .user = "1050 mV 125 C") \
    ROW(DEV_TIMING_MODEL_1050MV_100C, 40, .user = "1050 mV 100 C") \
    ROW(DEV_TIMING_MODEL_1050MV_85C, 41, .user = "1050 mV 85 C") \
    ROW(DEV_TIMING_MODEL_1050MV_0C, 42, .user = "1050 mV 0 C") \
    ROW(DEV_TIMING_MODEL_1050MV_N40C, 43, .user = "1050 mV -40 C") \
    ROW(DEV_TIMING_MODEL_1050MV_N55C, 44, .user = "1050 mV -55 C") \
    ROW(DEV_TIMING_MODEL_1000MV_125C, 45, .user = "1000 mV 125 C") \
    ROW(DEV_TIMING_MODEL_1000MV_100C, 46, .user = "1000 mV 100 C") \
    ROW(DEV_TIMING_MODEL_1000MV_85C, 47, .user = "1000 mV 85 C") \
    ROW(DEV_TIMING_MODEL_1000MV_0C, 48, .user = "1000 mV 0 C") \
    ROW(DEV_TIMING_MODEL_1000MV_N40C, 49, .user = "1000 mV -40 C") \
    ROW(DEV_TIMING_MODEL_1000MV_N55C, 50, .user = "1000 mV -55 C") \
    ROW(DEV_TIMING_MODEL_950MV_125C, 51, .user = "950 mV 125 C") \
    ROW(DEV_TIMING_MODEL_950MV_110C, 52, .user = "950 mV 110 C") \
    ROW(DEV_TIMING_MODEL_950MV_100C, 53, .user = "950 mV 100 C") \
    ROW(DEV_TIMING_MODEL_950MV_85C, 54, .user = "950 mV 85 C") \
    ROW(DEV_TIMING_MODEL_950MV_0C, 55, .user = "950 mV 0 C") \
    ROW(DEV_TIMING_MODEL_950MV_N40C, 56, .user = "950 mV -40 C") \
    ROW(DEV_TIMING_MODEL_950MV_N55C, 57, .user = "950 mV -55 C") \
    ROW(DEV_TIMING_MODEL_900MV_125C, 58, .user = "900 mV 125 C") \
    ROW(DEV_TIMING_MODEL_900MV_110C, 59, .user = "900 mV 110 C") \
    ROW(DEV_TIMING_MODEL_900MV_100C, 60, .user = "900 mV 100 C") \
    ROW(DEV_TIMING_MODEL_900MV_85C, 61, .user = "900 mV 85 C") \
    ROW(DEV_TIMING_MODEL_900MV_0C, 62, .user = "900 mV 0 C") \
    ROW(DEV_TIMING_MODEL_900MV_N40C, 63, .user = "900 mV -40 C") \
    ROW(DEV_TIMING_MODEL_900MV_N55C, 64, .user = "900 mV -55 C") \
    ROW(DEV_TIMING_MODEL_850MV_125C, 65, .user = "850 mV 125 C") \
    ROW(DEV_TIMING_MODEL_850MV_110C, 66, .user = "850 mV 110 C") \
    ROW(DEV_TIMING_MODEL_850MV_100C, 67, .user = "850 mV 100 C") \
    ROW(DEV_TIMING_MODEL_850MV_85C, 68, .user = "850 mV 85 C") \
    ROW(DEV_TIMING_MODEL_850MV_0C, 69, .user = "850 mV 0 C") \
    ROW(DEV_TIMING_MODEL_850MV_N40C, 70, .user = "850 mV -40 C") \
    ROW(DEV_TIMING_MODEL_850MV_N55C, 71, .user = "850 mV -55 C") \
    ROW(DEV_TIMING_MODEL_GENERIC, 72)
// clang-format on

DSTR_ENUM(DEV_TIMING_MODEL_ENUM, dev_timing_model_enum, DEV_TIMING_MODEL_ROWS, .first = 1, .last = 71,
          .unknown = DEV_TIMING_MODEL_INVALID, .prefix = "DEV_TIMING_MODEL_", .unnamed = "TIMING_MODEL_")
