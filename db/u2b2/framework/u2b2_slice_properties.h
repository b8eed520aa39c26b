// The per-slice, per-atom and per-atom-port settings that the helpers of sliced blocks (memory logic array
// blocks, interface buses) write into a configuration, and the rules under which they write them.
//
// Every key is a "BCM" symbol made from a slice index, an atom id or an atom port bit and a property name:
//
//   "SLICE_%d__%s"               a property of one slice
//   "ATOM_%d__%s"                a property of one atom
//   "ATOM_%d_PORT_%s[%u]__%s"    a property of one bit of one atom port, the port named by its type's name
//
// Slice and atom are printed signed, the bit unsigned, so every helper builds byte-identical keys. An
// integer slice or atom property is written once unless the caller asks to overwrite it; a symbol
// property written with the check may be written again only with the value it holds; a port property is
// replaced without a check. Every refusal is a fatal internal error.
#pragma once

#include "db/u2b2/framework/u2b2_cdb_module.h"
#include "h/vsym_sys.h"

#include <optional>
#include <string_view>

class U2B2_CONFIG;

U2B2_CDB_API BCM_SYMBOL u2b2_slice_property_key(unsigned int slice, std::string_view name);
U2B2_CDB_API BCM_SYMBOL u2b2_atom_property_key(unsigned int atom_id, std::string_view name);
U2B2_CDB_API BCM_SYMBOL u2b2_atom_port_property_key(unsigned int atom_id, std::string_view port_name,
                                                    unsigned int index, std::string_view name);

/// The integer under the slice or atom key, or -1 when none is stored. A null configuration is fatal.
U2B2_CDB_API int u2b2_get_slice_int_property(U2B2_CONFIG const* config, unsigned int slice,
                                             std::string_view name);
U2B2_CDB_API int u2b2_get_atom_int_property(U2B2_CONFIG const* config, unsigned int atom_id,
                                            std::string_view name);

/// Stores the integer. Without `overwrite`, a key that holds an integer already is fatal ("Trying to set
/// slice property \"KEY\" that already exists", or the atom twin), whatever that integer is.
U2B2_CDB_API void u2b2_set_slice_property(U2B2_CONFIG* config, unsigned int slice, std::string_view name,
                                          int value, bool overwrite);
U2B2_CDB_API void u2b2_set_atom_property(U2B2_CONFIG* config, unsigned int atom_id, std::string_view name,
                                         int value, bool overwrite);

/// The "BCM" symbol stored under the key `name`, or the "BCM" symbol of the empty text.
U2B2_CDB_API BCM_SYMBOL u2b2_get_custom_symbol_property(U2B2_CONFIG const* config, std::string_view name);
/// Stores the "BCM" symbol of `value` under the key `name`. With `check`, a key that holds another symbol
/// is fatal ("Trying to set property ... with different value ..."), and one that holds the same is left
/// as it is.
U2B2_CDB_API void u2b2_set_custom_symbol_property(U2B2_CONFIG* config, std::string_view name,
                                                  std::string_view value, bool check);

/// The integer of an atom port bit's property, replacing any earlier one.
U2B2_CDB_API void u2b2_set_atom_port_property(U2B2_CONFIG* config, unsigned int atom_id,
                                              std::string_view port_name, unsigned int index,
                                              std::string_view name, int value);
/// Nothing when no integer is stored.
U2B2_CDB_API std::optional<int> u2b2_get_atom_port_property(U2B2_CONFIG const* config, unsigned int atom_id,
                                                            std::string_view port_name, unsigned int index,
                                                            std::string_view name);
