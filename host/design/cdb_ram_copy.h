// The compiler database's bit copy for RAM contents: one column of a RAM atom's initial content into the
// content of the block that holds it.
#pragma once

#include "h/vtl_bool_vector_sys.h"
#include "host/design/hm_module.h"

/// Copies the source bits `start` to `end` - 1 into `destination` from `destination_start` on. A range
/// that runs past the end of either vector, or that ends before it starts, is fatal: no bit outside the
/// destination is ever written.
HM_API void cdb_ram_copy(VTL_BOOL_VECTOR const& source, int start, int end, VTL_BOOL_VECTOR& destination,
                         int destination_start);
