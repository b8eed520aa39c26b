// The device architecture model of one die: placement, routing, locations and names.
//
// Global ids carry mask bits over a dense index, one range for place blocks and one for routing elements
// (zord_place_info.h): a routing element's id with the bits of ZORD_ROUTE_INFO_ELEMENT_MASK cleared is its
// record in the route info's element list. A builder that adds each type's elements together makes them
// consecutive per type.
// Every answer comes from the data that the die was built with: an id, a place or a name that the die does
// not hold gives the illegal id, null or false, never a made-up element.
//
// The die is a handle over its body, as the device's other records are: the handle is what the device
// holds and the body is where the die's data and answers live.
#pragma once

#include "ddb/dev/model/dev_die_info.h"
#include "host/die/zord_place_info.h"
#include "host/die/zord_route_info.h"
#include "host/die/zord_route_timing_info.h"

#include <bitset>
#include <memory>

class DEV_DEVICE;
class ZORD_FITTER_DELAY_INFO;

class HM_API ZORD_DIE_INFO_BODY : public DEV_DIE_INFO_BODY {
public:
    /// The bits that every routing element's global id carries over its record in the element list.
    static constexpr unsigned ZORD_ROUTE_INFO_ELEMENT_MASK = ZORD_ROUTE_GID_MASK;

    ~ZORD_DIE_INFO_BODY() override;

    ZORD_PLACE_INFO* get_place_info() const { return m_place.get(); }
    ZORD_ROUTE_INFO* get_route_info() const { return m_route.get(); }
    ZORD_ROUTE_TIMING_INFO* get_route_timing_info() const { return m_route_timing.get(); }

    /// The descriptor of the block's or routing element's type; null for an unknown id or a type that the
    /// device does not describe.
    DEV_ELEMENT_DESC* get_element_desc(unsigned gid) const override;
    /// Place block: kinds 13, 14 and 15 (x, y, sub-location); routing element: kind 1 (its index at its
    /// position), with 13 and 14, and with 15 of its block for an element at a block port, or its own
    /// sub-location for another that has one. An unknown id leaves the location unset.
    void get_location(unsigned gid, DEV_LOCATION& location) const override;
    /// The block of that type at kinds 13, 14 and 15; or the routing element of that type at kinds 13 and 14,
    /// sub-location kind 15 (0 when unset), with index kind 1 there. ZORD_ILLEGAL_GID when the pair names
    /// none.
    unsigned get_global_id(DEV_LOCATION const& location, DEV_ELEMENT_DESC const* element) const override;

    /// Whether the id names a routing element of the die; false for a block and for an unknown id.
    bool is_router_id(unsigned gid) const { return get_gid_kind(gid) == GID_ROUTE_ELEMENT; }

    ZORD_DIE_INFO_BODY* cast_to_zor_die_info() override { return this; }
    ZORD_DIE_INFO_BODY const* cast_to_zor_die_info() const override { return this; }

private:
    friend class ZORD_DIE_BUILDER;
    friend class ZORD_DIE_INFO;
    friend class ZORD_ROUTE_INFO_BODY;

    /// A die of that device, whose basic info describes its elements.
    explicit ZORD_DIE_INFO_BODY(DEV_DEVICE const* device);

    /// The die's data are all in memory; every kind loads unless it was marked missing.
    bool load_die_data(int kind) const { return !m_missing_kinds[kind & 31]; }
    /// The block's name for a location kind; empty when it has none.
    std::string get_name(unsigned gid, int selector) const;

    /// Whether the id names something of this die, and what.
    enum GID_KIND : int { GID_NONE, GID_PLACE_BLOCK, GID_ROUTE_ELEMENT };
    GID_KIND get_gid_kind(unsigned gid) const;

    DEV_DEVICE const* m_device;
    std::bitset<32> m_missing_kinds;
    std::unique_ptr<ZORD_PLACE_INFO> m_place;
    std::unique_ptr<ZORD_ROUTE_INFO> m_route;
    std::unique_ptr<ZORD_ROUTE_TIMING_INFO> m_route_timing;
    /// Names by (id, location kind), in the place side's name pool.
    VTL_HASH_LITE<std::uint64_t, unsigned, VTL_MIXED_OPS<std::uint64_t>> m_names;
};

class HM_API ZORD_DIE_INFO : public DEV_DIE_INFO {
public:
    /// A die of that device, which the device keeps; its basic info describes the die's elements.
    explicit ZORD_DIE_INFO(DEV_DEVICE const* device);
    ~ZORD_DIE_INFO() override;

    /// The device that holds the die.
    DEV_DEVICE* get_device() const { return const_cast<DEV_DEVICE*>(body()->m_device); }
    ZORD_PLACE_INFO* get_place_info() const { return body()->get_place_info(); }
    ZORD_ROUTE_INFO* get_route_info() const { return body()->get_route_info(); }
    ZORD_ROUTE_TIMING_INFO* get_route_timing_info() const { return body()->get_route_timing_info(); }

    bool load_die_data(int kind) override { return body()->load_die_data(kind); }
    DEV_ELEMENT_DESC* get_element_desc(unsigned gid) const override { return body()->get_element_desc(gid); }
    void get_location(unsigned gid, DEV_LOCATION& location) const override {
        body()->get_location(gid, location);
    }
    unsigned get_global_id(DEV_LOCATION const& location, DEV_ELEMENT_DESC const* element) const override {
        return body()->get_global_id(location, element);
    }
    std::string get_name(unsigned gid, int selector) const override {
        return body()->get_name(gid, selector);
    }
    void get_fanout_global_ids(unsigned gid, std::vector<unsigned>& fanouts) const override;

    ZORD_DIE_INFO* cast_to_zor_die_info() override { return this; }
    ZORD_DIE_INFO const* cast_to_zor_die_info() const override { return this; }

    /// The delay information that the die holds; not owned. Null until the host gives it one.
    ZORD_FITTER_DELAY_INFO* get_fitter_delay_info() const { return m_fitter_delay_info; }

private:
    friend class ZORD_DIE_BUILDER;

    // The die's operations that no library calls: each is fatal here.
#define ZORD_DIE_INFO_UNNAMED_SLOT(n) void unnamed_operation_##n() override;
    DEV_DIE_INFO_UNNAMED_SLOTS(ZORD_DIE_INFO_UNNAMED_SLOT)
#undef ZORD_DIE_INFO_UNNAMED_SLOT

    ZORD_DIE_INFO_BODY* body() const {
        return static_cast<ZORD_DIE_INFO_BODY*>(m_body);
    }

    ZORD_FITTER_DELAY_INFO* m_fitter_delay_info = nullptr;
};
