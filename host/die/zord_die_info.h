// The device architecture model of one die: placement, routing, locations and names.
//
// Global ids carry mask bits over a dense index, one range for place blocks and one for routing elements
// (zord_place_info.h), so an id finds its block or element by one array index. A builder that adds each
// type's elements together makes them consecutive per type.
// Every answer comes from the data that the die was built with: an id, a place or a name that the die does
// not hold gives the illegal id, null or false, never a made-up element.
#pragma once

#include "ddb/dev/model/dev_die_info.h"
#include "host/die/zord_place_info.h"
#include "host/die/zord_route_info.h"
#include "host/die/zord_route_timing_info.h"

#include <bitset>
#include <memory>

class DEV_BASIC_INFO;
class ZORD_FITTER_DELAY_INFO;

class HM_API ZORD_DIE_INFO : public DEV_DIE_INFO {
public:
    /// A die whose element descriptors come from `basic_info`, which the device keeps.
    explicit ZORD_DIE_INFO(DEV_BASIC_INFO const* basic_info);
    ~ZORD_DIE_INFO() override;

    /// The basic info of the die's device, which the device keeps.
    DEV_BASIC_INFO const* get_basic_info() const { return m_basic_info; }
    ZORD_PLACE_INFO* get_place_info() const { return m_place.get(); }
    ZORD_ROUTE_INFO* get_route_info() const { return m_route.get(); }
    ZORD_ROUTE_TIMING_INFO* get_route_timing_info() const { return m_route_timing.get(); }

    /// The die's data are all in memory; every kind loads unless it was marked missing.
    bool load_die_data(int kind) override;
    /// Makes a kind of data load or fail, as an incomplete installation would.
    void set_die_data_missing(int kind, bool missing) { m_missing_kinds[kind & 31] = missing; }
    /// The descriptor of the block's or routing element's type; null for an unknown id or a type that the
    /// device does not describe.
    DEV_ELEMENT_DESC* get_element_desc(unsigned gid) const override;
    /// Place block: kinds 13, 14 and 15 (x, y, sub-location); routing element: kind 1 (its index), with 13
    /// and 14, and with 15 of its block for an element at a block port. An unknown id leaves the location
    /// unset.
    void get_location(unsigned gid, DEV_LOCATION& location) const override;
    /// The element of that type at the location; ZORD_ILLEGAL_GID when the pair names none.
    unsigned get_global_id(DEV_LOCATION const& location, DEV_ELEMENT_DESC const* element) const override;
    /// The block's name for a location kind; empty when it has none.
    std::string get_name(unsigned gid, int selector) const override;

    ZORD_DIE_INFO* cast_to_zor_die_info() override { return this; }
    ZORD_DIE_INFO const* cast_to_zor_die_info() const override { return this; }

    /// The delay information that the die holds; not owned. Null until the delay library gives one.
    ZORD_FITTER_DELAY_INFO* get_fitter_delay_info() const { return m_fitter_delay_info; }
    void set_fitter_delay_info(ZORD_FITTER_DELAY_INFO* info) { m_fitter_delay_info = info; }

    /// Whether the id names something of this die, and what.
    enum GID_KIND : int { GID_NONE, GID_PLACE_BLOCK, GID_ROUTE_ELEMENT };
    GID_KIND get_gid_kind(unsigned gid) const;
    /// Whether the id names a routing element of the die.
    bool is_router_id(unsigned gid) const { return get_gid_kind(gid) == GID_ROUTE_ELEMENT; }
    /// The index among place blocks or among routing elements; meaningful only with the kind.
    unsigned get_local_index(unsigned gid) const {
        return gid - (gid < ZORD_ROUTE_GID_MASK ? ZORD_PLACE_GID_MASK : ZORD_ROUTE_GID_MASK);
    }

private:
    std::bitset<32> m_missing_kinds;

    friend class ZORD_DIE_BUILDER;
    friend class ZORD_PLACE_INFO;
    friend class ZORD_ROUTE_INFO;

    DEV_BASIC_INFO const* m_basic_info;
    std::unique_ptr<ZORD_PLACE_INFO> m_place;
    std::unique_ptr<ZORD_ROUTE_INFO> m_route;
    std::unique_ptr<ZORD_ROUTE_TIMING_INFO> m_route_timing;
    /// Names by (id, location kind), in the place side's name pool.
    VTL_HASH_LITE<std::uint64_t, unsigned, VTL_MIXED_OPS<std::uint64_t>> m_names;
    ZORD_FITTER_DELAY_INFO* m_fitter_delay_info = nullptr;
};
