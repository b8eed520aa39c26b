// The names of in-block routing: blocks, graph ports and signals, all in the namespace "CDB_IBR".
#pragma once

#include "h/vsym_typed_sys.h"

#include <vector>

VSYM_TYPED_KIND(CDB_IBR_SYMBOL, "CDB_IBR")

using CDB_IBR_SYMBOL_LIST = std::vector<CDB_IBR_SYMBOL>;
