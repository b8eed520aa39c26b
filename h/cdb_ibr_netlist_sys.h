// The names of in-block routing: blocks, graph ports and signals, all in the namespace "CDB_IBR".
#pragma once

#include "h/vsym_typed_sys.h"

#include <vector>

// clang-format off
VSYM_TYPED_CLASS(CDB_IBR_SYMBOL, "CDB_IBR")
    VSYM_TYPED_NAME_CONSTRUCTOR(CDB_IBR_SYMBOL)
VSYM_TYPED_CLASS_END
// clang-format on

using CDB_IBR_SYMBOL_LIST = std::vector<CDB_IBR_SYMBOL>;
