// The kinds of name that the configuration and mapping libraries pass around, one namespace each: block
// model names, input and output port types, atom types, basic atom types, location elements and physical
// implementations.
#pragma once

#include "h/vsym_typed_sys.h"

#include <string>

// clang-format off
VSYM_TYPED_CLASS(BCM_SYMBOL, "BCM")
    VSYM_TYPED_NAME_CONSTRUCTOR(BCM_SYMBOL)
    explicit BCM_SYMBOL(std::string const& name) : VSYM(VSYM::use(my_namespace(), name)) {}
VSYM_TYPED_CLASS_END

VSYM_TYPED_CLASS(ITERM_SYMBOL, "ITERM")
    VSYM_TYPED_NAME_CONSTRUCTOR(ITERM_SYMBOL)
VSYM_TYPED_CLASS_END

VSYM_TYPED_CLASS(OTERM_SYMBOL, "OTERM")
VSYM_TYPED_CLASS_END

VSYM_TYPED_CLASS(ATOM_TYPE_SYMBOL, "ATOM_TYPE")
    VSYM_TYPED_NAME_CONSTRUCTOR(ATOM_TYPE_SYMBOL)
VSYM_TYPED_CLASS_END

VSYM_TYPED_CLASS(BASIC_ATOM_TYPE_SYMBOL, "BASIC_ATOM_TYPE")
VSYM_TYPED_CLASS_END

VSYM_TYPED_CLASS(LOCATION_ELEMENT_SYMBOL, "LOCATION_ELEMENT")
VSYM_TYPED_CLASS_END

VSYM_TYPED_CLASS(PHYS_IMPL_SYMBOL, "PHYS_IMPL")
VSYM_TYPED_CLASS_END
// clang-format on
