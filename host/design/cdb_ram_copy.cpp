/*
 * Copies the bits from `start` up to but excluding `end`: with 2, 5 and destination start 10, bits
 * 2 to 4 land in 10 to 12.
 */
#include "host/design/cdb_ram_copy.h"

void cdb_ram_copy(VTL_BOOL_VECTOR const& source, int start, int end, VTL_BOOL_VECTOR& destination,
                  int destination_start) {
    // Signs come first, because the casts below would wrap negatives.
    HM_CHECK(start >= 0 && start <= end && destination_start >= 0);
    HM_CHECK(static_cast<unsigned>(end) <= source.size());
    HM_CHECK(static_cast<unsigned>(destination_start) + static_cast<unsigned>(end - start) <=
             destination.size());
    for (int bit = start; bit < end; ++bit)
        destination.set_value(static_cast<unsigned>(destination_start + bit - start),
                              source.get_value(static_cast<unsigned>(bit)));
}
