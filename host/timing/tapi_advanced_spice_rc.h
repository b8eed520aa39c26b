// The timing engine of one timing model: it annotates a delay tree on the current device's die with each
// node's arrival from the root, by Elmore sums over the die's wires.
//
// A routing element is a driver followed by its wire. A node's delay is the arrival at its driver's input;
// the step from a wire to one of its children in the tree is
//
//     driver intrinsic delay + driver resistance x (wire capacitance + every child's input capacitance)
//       + the distributed wire's Elmore delay to that child's load position,
//
// where the wire's Elmore delay to position p of a wire of length L is r c (p L - p^2 / 2) plus r times
// each child's input capacitance times the shorter of its position and p. The driver is the one through
// which the tree enters the wire: the driver input that the parent's edge names, with the switch type that
// the wire's timing node gives that input. A hop that is no edge of the graph enters through driver input 0
// and loads the parent at its far end. Input capacitances come from the capacitance engine of the model,
// asked for anew at every stage; a cell input loads like any other. A source cell adds its output port's
// delay, a sink cell its input port's. Rise and fall have their own driver values. Timing model 1 scales
// every delay of model 0 by one factor, and a power tile in setting 1 slows the drivers of element types
// whose descriptor marks them power dependent, and only those.
//
// Driver values, port delays and the fast model's factor are the engine library's characterisation, shared
// by every engine of the process; a caller may plant others (host/timing/tim_engine_builder.h). The
// low-power factor is fixed.
#pragma once

#include "host/core/mem_manager.h"
#include "host/design/hm_module.h"
#include "host/names/cdb_pwr_tile_setting_enum.h"
#include "host/names/dat_timing_models.h"
#include "host/names/db_port_type_enums.h"
#include "host/names/dev_family_enum.h"
#include "host/names/dev_routing_switch_enum.h"

#include <iosfwd>
#include <vector>

class CDB_CHIP_DB_ENTRY;
class TIM_ADVANCED_PARASITIC_DATA;
class ZORD_DIE_INFO;
struct s_tim_delay_tree_node;

class HM_API TAPI_ADVANCED_SPICE_RC : public MEM_TRACKED<TAPI_ADVANCED_SPICE_RC> {
public:
    /// An engine for the current device's die; fatal without a current device that has a die. The integer
    /// is the number of delay halves kept apart (1: rise and fall), the chip entry and parasitic data are
    /// accepted null only, and the two flags must be false: this engine times the routing graph alone.
    TAPI_ADVANCED_SPICE_RC(DEV_FAMILY_ENUM family, int risefall, CDB_CHIP_DB_ENTRY* chip,
                           TIM_ADVANCED_PARASITIC_DATA* parasitics, dat_timing_models model,
                           bool use_parasitics, bool use_chip);
    virtual ~TAPI_ADVANCED_SPICE_RC();
    TAPI_ADVANCED_SPICE_RC(TAPI_ADVANCED_SPICE_RC const&) = delete;
    TAPI_ADVANCED_SPICE_RC& operator=(TAPI_ADVANCED_SPICE_RC const&) = delete;

    /// Writes every node's delay from the root. The root must have no parent; nodes must name elements of
    /// the die. What hangs below a sink cell is driven by no wire and keeps the delay it had.
    void annotate_delay_tree(s_tim_delay_tree_node* root);
    /// While on, every annotation writes each stage (a driver, its wire and its loads in the tree) to the
    /// stream as a SPICE netlist of its rise half, its load nodes named in a comment. The caller keeps the
    /// stream open until it switches dumping off.
    void set_load_dumping(bool on, std::ostream* stream);
    /// One power tile per column of the die.
    int get_num_power_tiles() const { return static_cast<int>(m_tile_settings.size()); }
    /// Fatal for a tile or setting out of range.
    void set_power_tile(int tile, CDB_PWR_TILE_SETTING_ENUM setting);

private:
    struct LOAD;
    void annotate_children(s_tim_delay_tree_node* node);
    void annotate_stage(s_tim_delay_tree_node* wire);
    DEV_ROUTING_SWITCH_ENUM entering_driver_type(s_tim_delay_tree_node const* wire) const;
    bool is_route_element(s_tim_delay_tree_node const* node) const;
    double driver_slowdown(unsigned gid) const;
    void dump_stage(s_tim_delay_tree_node const* wire, double driver_resistance, double length, double r,
                    double c, std::vector<LOAD> const& loads) const;

    ZORD_DIE_INFO const* m_die;
    dat_timing_models m_model;
    std::vector<CDB_PWR_TILE_SETTING_ENUM> m_tile_settings;
    /// By element type: whether the descriptor marks it power dependent.
    std::vector<char> m_power_dependent;
    std::ostream* m_dump = nullptr;
};
