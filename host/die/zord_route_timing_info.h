// The electrical side of a die's routing: for each routing element, its wire (length in microns, resistance
// and capacitance per micron), the switch type of each of its driver inputs and where each enters the wire,
// and for each of its fanout edges which driver input of the load the edge enters and where along the wire
// the load sits; and for each switch type, the input capacitance of a load driven through it, which the die
// keeps for the capacitance engine (host/timing/nlspc_engine.h) to answer.
//
// A timing node is asked for by value, for every routing element: an element that the die gave no timing
// data answers zeros (no length, no resistance or capacitance, no driver inputs, every load at driver input
// 0 and position 0). The node borrows the die's arrays: it stays valid while the die lives.
// ZORD_ROUTE_TIMING_INFO is the handle that the die gives out; its body holds the data. Building the data is
// the die builder's (host/die/zord_die_builder.h).
#pragma once

#include "host/core/mem_containers.h"
#include "host/core/mem_manager.h"
#include "host/design/hm_module.h"
#include "host/die/zord_place_info.h"
#include "host/names/dev_routing_switch_enum.h"

#include <memory>
#include <span>

/// One fanout edge of a wire: the driver input of the load that it enters, the load's position along the
/// wire in microns, and the grid cell of the load.
struct ZORD_ROUTE_TIMING_LOAD {
    int load_idriver = 0;
    int position = 0;
    int x = 0;
    int y = 0;
};

class ZORD_ROUTE_TIMING_INFO_BODY;

class HM_API ZORD_ROUTE_TIMING_NODE {
public:
    /// The wire's length, in whole microns.
    int get_length() const { return m_length; }
    float get_resistance_per_micron() const { return m_resistance_per_micron; }
    float get_capacitance_per_micron() const { return m_capacitance_per_micron; }
    /// The switch type of driver input `idriver`; DEV_ROUTING_SWITCH_INVALID for an input it lacks.
    DEV_ROUTING_SWITCH_ENUM get_driver_type(int idriver) const {
        return idriver >= 0 && static_cast<std::size_t>(idriver) < m_driver_types.size()
                   ? m_driver_types[static_cast<std::size_t>(idriver)]
                   : DEV_ROUTING_SWITCH_INVALID;
    }
    int get_num_drivers() const { return static_cast<int>(m_driver_types.size()); }
    /// Where driver input `idriver` enters the wire, in microns from its start; 0 for an input without one.
    int get_driver_pos(int idriver) const {
        return idriver >= 0 && static_cast<std::size_t>(idriver) < m_driver_positions.size()
                   ? m_driver_positions[static_cast<std::size_t>(idriver)]
                   : 0;
    }
    /// For fanout edge `edge`: the driver input of the load; 0 for an edge without load data.
    int get_load_idriver(int edge) const { return load(edge).load_idriver; }
    /// For fanout edge `edge`: the load's position along the wire in microns, and the grid cell (x, y) of
    /// the load. An edge without load data answers zeros.
    void get_load(int edge, int& position, int& x, int& y) const {
        ZORD_ROUTE_TIMING_LOAD const each = load(edge);
        position = each.position;
        x = each.x;
        y = each.y;
    }

private:
    friend class ZORD_ROUTE_TIMING_INFO_BODY;
    ZORD_ROUTE_TIMING_LOAD load(int edge) const {
        return edge >= 0 && static_cast<std::size_t>(edge) < m_loads.size()
                   ? m_loads[static_cast<std::size_t>(edge)]
                   : ZORD_ROUTE_TIMING_LOAD{};
    }

    int m_length = 0;
    float m_resistance_per_micron = 0.0f;
    float m_capacitance_per_micron = 0.0f;
    std::span<DEV_ROUTING_SWITCH_ENUM const> m_driver_types;
    std::span<int const> m_driver_positions;
    std::span<ZORD_ROUTE_TIMING_LOAD const> m_loads;
};

class HM_API ZORD_ROUTE_TIMING_INFO_BODY : public MEM_TRACKED<ZORD_ROUTE_TIMING_INFO_BODY> {
public:
    ZORD_ROUTE_TIMING_INFO_BODY(ZORD_ROUTE_TIMING_INFO_BODY const&) = delete;
    ZORD_ROUTE_TIMING_INFO_BODY& operator=(ZORD_ROUTE_TIMING_INFO_BODY const&) = delete;

    /// The timing node of a routing element, by value; zeros for an element without timing data and for an
    /// id that is no routing element.
    ZORD_ROUTE_TIMING_NODE get_timing_node(unsigned gid) const;

private:
    friend class ZORD_DIE_BUILDER;
    friend class ZORD_DIE_INFO_BODY;
    friend class ZORD_ROUTE_TIMING_INFO;
    /// The capacitance engine reads the loads' capacitances; nobody else asks the die for them.
    friend class NLSPC_ENGINE;

    /// What the die was given for one routing element.
    struct RECORD {
        /// Whether the die gave the element its wire; the builder adds loads and driver positions only then.
        bool m_given = false;
        int m_length = 0;
        float m_resistance_per_micron = 0.0f;
        float m_capacitance_per_micron = 0.0f;
        MEM_VECTOR<DEV_ROUTING_SWITCH_ENUM> m_driver_types;
        MEM_VECTOR<int> m_driver_positions;
        MEM_VECTOR<ZORD_ROUTE_TIMING_LOAD> m_loads;
    };

    ZORD_ROUTE_TIMING_INFO_BODY() = default;

    /// The data are in memory; loading always succeeds.
    bool load_data() const { return true; }
    bool is_data_loaded() const { return true; }

    /// The input capacitance of a load driven through that switch type; 0 for a type the die does not give.
    double get_input_capacitance_for_driver(DEV_ROUTING_SWITCH_ENUM driver_type) const {
        auto const found = m_input_capacitances.find(driver_type);
        return found == m_input_capacitances.end() ? 0.0 : found->second;
    }
    /// The record of a routing element, made when the die gives it.
    RECORD& give_record(unsigned gid) {
        HM_CHECK((gid & ZORD_ROUTE_GID_MASK) == ZORD_ROUTE_GID_MASK && gid != ZORD_ILLEGAL_GID);
        std::size_t const record = gid & ~ZORD_ROUTE_GID_MASK;
        if (record >= m_records.size())
            m_records.resize(record + 1);
        return m_records[record];
    }

    /// By route record; an element past the end, or whose record the die never filled, has zeros.
    MEM_VECTOR<RECORD> m_records;
    MEM_UNORDERED_MAP<int, double> m_input_capacitances;
};

/// The routing timing of a die, as the die gives it out; its body answers.
class HM_API ZORD_ROUTE_TIMING_INFO : public MEM_TRACKED<ZORD_ROUTE_TIMING_INFO> {
public:
    ZORD_ROUTE_TIMING_INFO(ZORD_ROUTE_TIMING_INFO const&) = delete;
    ZORD_ROUTE_TIMING_INFO& operator=(ZORD_ROUTE_TIMING_INFO const&) = delete;

    ZORD_ROUTE_TIMING_INFO_BODY* get_body() const { return m_body.get(); }
    /// The data are in memory; loading always succeeds, and repeating it is harmless.
    bool load_data() const { return m_body->load_data(); }
    bool is_data_loaded() const { return m_body->is_data_loaded(); }
    /// The timing node of a routing element, by value; zeros for an element without timing data.
    ZORD_ROUTE_TIMING_NODE get_timing_node(unsigned gid) const { return m_body->get_timing_node(gid); }

private:
    friend class ZORD_DIE_INFO_BODY;
    explicit ZORD_ROUTE_TIMING_INFO(ZORD_ROUTE_TIMING_INFO_BODY* body) : m_body(body) {}
    std::unique_ptr<ZORD_ROUTE_TIMING_INFO_BODY> m_body;
};
