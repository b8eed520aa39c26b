// The stand-in's own reads of the symbol table: looking a name up without interning it, and counting the
// symbols that the process holds. For the host's block model and the tests; no library includes it.
#pragma once

#include "host/design/vsym.h"

#include <cstddef>
#include <string_view>

class VSYM_READER {
public:
    /// The symbol if it is interned, else the null symbol. Interns nothing.
    static VSYM find(VSYM name_space, std::string_view text) { return VSYM::find(name_space, text); }
    /// How many symbols the process holds, namespaces included.
    static std::size_t count() { return VSYM::count(); }
};
