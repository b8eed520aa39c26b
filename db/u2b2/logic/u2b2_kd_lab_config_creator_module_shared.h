// What the LAB creator's populate roads and its port maps share; private to the creator.
#pragma once

#include "h/vsym_sys.h"

class U2B2_CONFIG;

/// Whether the configuration is a logic LAB: false exactly when it holds LUTRAM cells and no LUT or
/// flip-flop; a configuration without atoms is one. Needs the configuration's bridge.
bool tmp_is_this_a_logic_lab(U2B2_CONFIG const* config);

/// The setting "UID", the name of the LAB's block instance.
BCM_SYMBOL const& lab_uid_key();
