// The kinds of name that the configuration and mapping libraries pass around, one namespace each: block
// model names, input and output port types, atom types, basic atom types, location elements and physical
// implementations.
#pragma once

#include "h/vsym_typed_sys.h"

/// Configuration types, intent-instance types, path elements, hardware port names and property keys.
VSYM_TYPED_KIND(BCM_SYMBOL, "BCM")
/// Port types of atom input terms.
VSYM_TYPED_KIND(ITERM_SYMBOL, "ITERM")
/// Port types of atom output terms.
VSYM_TYPED_KIND(OTERM_SYMBOL, "OTERM")
VSYM_TYPED_KIND(ATOM_TYPE_SYMBOL, "ATOM_TYPE")
VSYM_TYPED_KIND(BASIC_ATOM_TYPE_SYMBOL, "BASIC_ATOM_TYPE")
/// The place element of an atom location.
VSYM_TYPED_KIND(LOCATION_ELEMENT_SYMBOL, "LOCATION_ELEMENT")
/// The physical implementation of an atom.
VSYM_TYPED_KIND(PHYS_IMPL_SYMBOL, "PHYS_IMPL")
