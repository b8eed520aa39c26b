#define NAMES_DEFINE_TABLES

#include "tests/host/names/test_names.h"

NAME_TABLE const* test_drive_in_row_1(int row, int column) {
    return row == 1 && column == 0 ? &names_of(TEST_DRIVE_ENUM{}) : nullptr;
}
