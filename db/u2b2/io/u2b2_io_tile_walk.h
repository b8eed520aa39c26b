// What the I/O tile creator's steps share: where a pad index leads in the tile, the names of the
// per-lane children, the null-safe steps along the atom netlist, and the register settings that the
// three path walks write.
//
// The walks may meet absent terms, open inputs, constants and unused outputs on ordinary designs, so
// every step here answers null instead of following a null handle; the caller decides whether that ends
// a walk or is fatal.
#pragma once

#include "db/u2b2/framework/u2b2_cdb_module.h"
#include "h/u2b2_netlist_sys.h"
#include "h/vsym_sys.h"

#include <string>

class U2B2_CONFIG;
class VSYM_PROPERTY_TABLE;

namespace U2B2_IO_TILE {

/// Where a pad index leads inside the tile.
struct PAD_PLACE {
    int m_lane;
    /// The register group in the lane.
    int m_position;
    int m_buffer_pair;
    /// 0 or 1: which side of the buffer pair.
    int m_side;

    explicit PAD_PLACE(int pad_index)
        : m_lane(pad_index / 12), m_position(pad_index % 12), m_buffer_pair(pad_index % 12 % 6),
          m_side(pad_index % 12 / 6) {}
};

/// The key under which the root keeps an atom's pad index.
BCM_SYMBOL pad_index_key(unsigned int atom_id);

/// The lane wrapper's name for the tile's intent type; empty for any other type.
std::string lane_wrapper_name(BCM_SYMBOL tile_type, int lane);

/// The register group "ioereg_top_%d_" of a position in a lane.
BCM_SYMBOL register_group_name(int position);

void add_atom_if_absent(U2B2_CONFIG* config, unsigned int atom_id);

/// The child of that name; fatal with `message` where the entry holds no configuration (a name that the
/// parent lacks is already fatal in the lookup).
U2B2_CONFIG* required_child(U2B2_CONFIG const* parent, BCM_SYMBOL name, char const* message);

/// The atom's basic type. Fatal outside the "BASIC_ATOM_TYPE" namespace.
BASIC_ATOM_TYPE_SYMBOL basic_type_of(U2B2_NETLIST::NODE const& node);

/// Whether the atom has the input and it is connected; absent and open inputs are alike.
bool is_connected(U2B2_NETLIST::ITERM_PTR const& iterm);

/// The first input that the output drives; null for an absent output or one without fanout.
U2B2_NETLIST::ITERM_PTR first_fanout(U2B2_NETLIST::OTERM_PTR const& oterm);

/// The atom of the first input that the output drives; null where `first_fanout` is.
U2B2_NETLIST::NODE_PTR node_of_first_fanout(U2B2_NETLIST::OTERM_PTR const& oterm);

/// The atom that drives the input; null for an absent input, an open or tied one, or no source.
U2B2_NETLIST::NODE_PTR driver_of(U2B2_NETLIST::ITERM_PTR const& iterm);

/// A register's reset mode from a clear and a load input: "CLEAR" when the clear is connected, else
/// "PRESET" when the load is, else "NO_RESET". Both connected is fatal ("!is_connected(load_iterm)").
BCM_SYMBOL reset_mode_of_inputs(U2B2_NETLIST::NODE& reg, ITERM_SYMBOL clear, ITERM_SYMBOL load);

/// A DDIO register's reset mode from its parameter: 1 "CLEAR", 2 "PRESET", anything else "NO_RESET".
BCM_SYMBOL reset_mode_of_parameter(U2B2_NETLIST::NODE const& reg, CGA_ENUM_DATA_ENUM key);

/// The settings that a path walk decides for its register, with their starting values.
struct REGISTER_SETTINGS {
    BCM_SYMBOL m_mode;
    BCM_SYMBOL m_sync_mode;
    BCM_SYMBOL m_async_mode;
    BCM_SYMBOL m_rate;
    bool m_has_delay_chain = false;

    /// "COMBI_MODE", no resets, full rate, no delay chain.
    REGISTER_SETTINGS();

    /// Writes "mode", "sync_mode", "async_mode", then "fr_hr" when `with_rate`, then "has_delay_chain".
    void write(VSYM_PROPERTY_TABLE& settings, bool with_rate) const;
};

} // namespace U2B2_IO_TILE
