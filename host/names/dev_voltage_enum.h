// Voltages. Their millivolts are the catalogue's business; here are only their names.
#pragma once

#include "host/names/names.h"

// clang-format off
#define DEV_VOLTAGE_ROWS(ROW) \
    ROW(DEV_VOLTAGE_INVALID, 0) \
    ROW(DEV_VOLTAGE_0MV, 1, .user = "0 V") \
    ROW(DEV_VOLTAGE_600MV, 2, .user = "0.6 V") \
    ROW(DEV_VOLTAGE_625MV, 3, .user = "0.625 V") \
    ROW(DEV_VOLTAGE_675MV, 4, .user = "0.675 V") \
    ROW(DEV_VOLTAGE_700MV, 5, .user = "0.7 V") \
    ROW(DEV_VOLTAGE_750MV, 6, .user = "0.75 V") \
    ROW(DEV_VOLTAGE_800MV, 7, .user = "0.8 V") \
    ROW(DEV_VOLTAGE_840MV, 8, .user = "0.84 V") \
    ROW(DEV_VOLTAGE_850MV, 9, .user = "0.85 V") \
    ROW(DEV_VOLTAGE_900MV, 10, .user = "0.9 V") \
    ROW(DEV_VOLTAGE_950MV, 11, .user = "0.95 V") \
    ROW(DEV_VOLTAGE_1000MV, 12, .user = "1.0 V") \
    ROW(DEV_VOLTAGE_1050MV, 13, .user = "1.05 V") \
    ROW(DEV_VOLTAGE_1075MV, 14, .user = "1.075 V") \
    ROW(DEV_VOLTAGE_1100MV, 15, .user = "1.1 V") \
    ROW(DEV_VOLTAGE_1125MV, 16, .user = "1.125 V") \
    ROW(DEV_VOLTAGE_1150MV, 17, .user = "1.15 V") \
    ROW(DEV_VOLTAGE_1200MV, 18, .user = "1.2 V") \
    ROW(DEV_VOLTAGE_1250MV, 19, .user = "1.25 V") \
    ROW(DEV_VOLTAGE_1320MV, 20, .user = "1.32 V") \
    ROW(DEV_VOLTAGE_1350MV, 21, .user = "1.35 V") \
    ROW(DEV_VOLTAGE_1400MV, 22, .user = "1.4 V") \
    ROW(DEV_VOLTAGE_1500MV, 23, .user = "1.5 V") \
    ROW(DEV_VOLTAGE_1800MV, 24, .user = "1.8 V") \
    ROW(DEV_VOLTAGE_2000MV, 25, .user = "2.0 V") \
    ROW(DEV_VOLTAGE_2100MV, 26, .user = "2.1 V") \
    ROW(DEV_VOLTAGE_2500MV, 27, .user = "2.5 V") \
    ROW(DEV_VOLTAGE_3000MV, 28, .user = "3.0 V") \
    ROW(DEV_VOLTAGE_3300MV, 29, .user = "3.3 V") \
    ROW(DEV_VOLTAGE_3900MV, 30, .user = "3.9 V") \
    ROW(DEV_VOLTAGE_5000MV, 31, .user = "5.0 V") \
    ROW(DEV_VOLTAGE_UNBOUNDED, 32, .user = "Unbounded") \
    ROW(DEV_VOLTAGE_UNSPECIFIED, 33, .user = "Unspecified") \
    ROW(DEV_VOLTAGE_USER_DEFINED, 34, .user = "User defined") \
    ROW(DEV_VOLTAGE_GENERIC, 35)
// clang-format on

DSTR_ENUM(DEV_VOLTAGE_ENUM, dev_voltage_enum, DEV_VOLTAGE_ROWS, .first = 1, .last = 34,
          .unknown = DEV_VOLTAGE_INVALID, .prefix = "DEV_VOLTAGE_", .unnamed = "VOLTAGE_")
