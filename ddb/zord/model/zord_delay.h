// The small values that every table of the fitter delay information is built from: a rise/fall delay in
// seconds, the same for each power setting of a tile, the ids by which switches share their delays, and the
// pair of routing-element types that keys type-to-type switch data.
//
// A delay of 1e30 is "not set", an id of -1 likewise. Values are stored once; the tables that hold them
// refuse a second store (see the body).
#pragma once

#include "ddb/zord/zord_module.h"
#include "host/names/cdb_pwr_tile_setting_enum.h"
#include "host/names/dev_element_enum.h"
#include "host/names/dev_routing_switch_enum.h"

#include <cstdint>
#include <new>
#include <type_traits>
#include <utility>

struct s_tim_delay_tree_node;

class ZORD_API ZORD_DELAY : public ZORD_PDB_OBJECT<ZORD_DELAY> {
public:
    /// The marker of an unset half, and of every unset delay.
    static constexpr float ILLEGAL_DELAY = 1e30f;
    static ZORD_DELAY ILLEGAL_ZORD_DELAY;

    constexpr ZORD_DELAY() = default;
    constexpr ZORD_DELAY(float rise, float fall) : rise_delay(rise), fall_delay(fall) {}
    /// The arrival that the timing engine annotated on a node of a delay tree, rise then fall; the node is
    /// only read.
    explicit ZORD_DELAY(s_tim_delay_tree_node const* node);

    /// Both halves, widened to double, lie in [-1e-9, 1e-4). Small negative delays are legal; the marker and
    /// NaN are not.
    bool is_legal() const {
        auto const legal = [](float half) {
            double const value = half;
            return value >= -1e-9 && value < 1e-4;
        };
        return legal(rise_delay) && legal(fall_delay);
    }

    bool operator==(ZORD_DELAY const& other) const {
        return rise_delay == other.rise_delay && fall_delay == other.fall_delay;
    }

    float rise_delay = ILLEGAL_DELAY;
    float fall_delay = ILLEGAL_DELAY;

    template <class FIELDS>
    static void pdb_fields(FIELDS& fields) {
        fields.seed(0xc1c19f10);
        PDB_FIELD(rise_delay);
        PDB_FIELD(fall_delay);
    }
};

/// One delay for each power setting, indexed by CDB_PWR_TILE_SETTING_ENUM.
class ZORD_API ZORD_MULTI_DELAY : public ZORD_PDB_OBJECT<ZORD_MULTI_DELAY> {
public:
    ZORD_DELAY& operator[](int setting) { return delay[setting]; }
    ZORD_DELAY const& operator[](int setting) const { return delay[setting]; }
    bool operator==(ZORD_MULTI_DELAY const& other) const {
        return delay[0] == other.delay[0] && delay[1] == other.delay[1];
    }

    ZORD_DELAY delay[CDB_PWR_TILE_SETTING_MAX];

    template <class FIELDS>
    static void pdb_fields(FIELDS& fields) {
        fields.seed(0xed1b5c67);
        PDB_FIELD(delay);
    }
};

/// Ids into the body's switch-delay lookup, whose entry i is the delay of id i in whole picoseconds.
class ZORD_API ZORD_DELAY_ID_PAIR : public ZORD_PDB_OBJECT<ZORD_DELAY_ID_PAIR> {
public:
    ZORD_DELAY_ID_PAIR() = default;
    ZORD_DELAY_ID_PAIR(short rise, short fall) : rise_delay_id(rise), fall_delay_id(fall) {}

    /// Neither id is -1; any other value counts as set.
    bool is_legal() const { return rise_delay_id != -1 && fall_delay_id != -1; }
    bool operator==(ZORD_DELAY_ID_PAIR const& other) const {
        return rise_delay_id == other.rise_delay_id && fall_delay_id == other.fall_delay_id;
    }

    short rise_delay_id = -1;
    short fall_delay_id = -1;

    template <class FIELDS>
    static void pdb_fields(FIELDS& fields) {
        fields.seed(0x4b2cdcab);
        PDB_FIELD(rise_delay_id);
        PDB_FIELD(fall_delay_id);
    }
};

/// One id pair for each power setting.
class ZORD_API ZORD_MULTI_DELAY_ID_PAIR : public ZORD_PDB_OBJECT<ZORD_MULTI_DELAY_ID_PAIR> {
public:
    ZORD_DELAY_ID_PAIR& operator[](int setting) { return delay_id_pair[setting]; }
    ZORD_DELAY_ID_PAIR const& operator[](int setting) const { return delay_id_pair[setting]; }
    bool operator==(ZORD_MULTI_DELAY_ID_PAIR const& other) const {
        return delay_id_pair[0] == other.delay_id_pair[0] && delay_id_pair[1] == other.delay_id_pair[1];
    }

    ZORD_DELAY_ID_PAIR delay_id_pair[CDB_PWR_TILE_SETTING_MAX];

    template <class FIELDS>
    static void pdb_fields(FIELDS& fields) {
        fields.seed(0x2c6e847b);
        PDB_FIELD(delay_id_pair);
    }
};

/// (driving type, driven type). Ordered by the first, then the second, as signed integers. It is stored as
/// its two members, without a record of its own, also where the archive reaches it through its registration.
struct ZORD_API ZORD_ELEM_PAIR : std::pair<DEV_ELEMENT_ENUM, DEV_ELEMENT_ENUM> {
    using pdb_seg_base = PDB_DDB_SEG_BASE;
    using pdb_root = ZORD_ELEM_PAIR;

    ZORD_ELEM_PAIR()
        : std::pair<DEV_ELEMENT_ENUM, DEV_ELEMENT_ENUM>(DEV_ELEMENT_ENUM{}, DEV_ELEMENT_ENUM{}) {}
    ZORD_ELEM_PAIR(DEV_ELEMENT_ENUM from, DEV_ELEMENT_ENUM to)
        : std::pair<DEV_ELEMENT_ENUM, DEV_ELEMENT_ENUM>(from, to) {}

    PDB_SEGMENT& operator<<(PDB_SEGMENT& segment) {
        segment.transfer("p.first", first);
        segment.transfer("p.second", second);
        return segment;
    }
    std::uint32_t pdb_class_body_hash() const { return 0x811c9dc5; }
    [[noreturn]] bool is_auto_match_pdb_xfr(ZORD_ELEM_PAIR*, PDB_MATCH_DATA*) const;

    template <class FIELDS>
    static void pdb_fields(FIELDS& fields) {
        fields.seed(0x811c9dc5);
    }

    /// What the archives call to build, transfer and destroy a pair: the two members, as above.
    static PDB_CLASS_INFO::THUNKS pdb_thunks() {
        auto const transfer = [](PDB_SEGMENT& segment, void* object) {
            static_cast<ZORD_ELEM_PAIR*>(object)->operator<<(segment);
        };
        auto const construct = [](PDB_SEGMENT& segment, void* place) {
            ZORD_ELEM_PAIR* const pair = new (place) ZORD_ELEM_PAIR();
            pair->operator<<(segment);
        };
        return {construct, transfer, [](void*) {}, nullptr};
    }
};
static_assert(std::is_trivially_destructible_v<ZORD_ELEM_PAIR>, "destroying a pair frees nothing");

/// h = second * 37 + first, in wrapping unsigned 32-bit arithmetic; 16-bit members are sign-extended first.
template <class PAIR>
struct ZORD_PAIR_HASHER {
    std::uint32_t operator()(PAIR const& pair) const {
        auto const widen = [](auto member) {
            return static_cast<std::uint32_t>(static_cast<std::int32_t>(member));
        };
        return widen(pair.second) * 37u + widen(pair.first);
    }
};

using ZORD_FITTER_DELAY_INT_SWITCH_PAIR_HASHER = ZORD_PAIR_HASHER<std::pair<int, DEV_ROUTING_SWITCH_ENUM>>;
struct ZORD_FITTER_DELAY_INT_PAIR_HASHER {
    std::uint32_t operator()(std::pair<int, int> const& pair) const {
        return ZORD_PAIR_HASHER<std::pair<int, int>>()(pair);
    }
    std::uint32_t operator()(std::pair<unsigned, unsigned> const& pair) const {
        return ZORD_PAIR_HASHER<std::pair<unsigned, unsigned>>()(pair);
    }
};
using ZORD_FITTER_DELAY_SHORT_SWITCH_PAIR_HASHER =
    ZORD_PAIR_HASHER<std::pair<short, DEV_ROUTING_SWITCH_ENUM>>;
using ZORD_FITTER_DELAY_SHORT_PAIR_HASHER = ZORD_PAIR_HASHER<std::pair<short, short>>;

/// How a type-to-type switch's delay is kept and looked up.
enum ZORD_SWITCH_SAMPLING_TYPE_ENUM : int {
    ZORD_SWITCH_SAMPLING_TYPE_INVALID = 0,
    /// Per pair of routing nodes.
    ZORD_SWITCH_SAMPLING_TYPE_GID = 1,
    /// Per pair of routing-element types.
    ZORD_SWITCH_SAMPLING_TYPE_RE = 2,
    /// Per pair of wire classes.
    ZORD_SWITCH_SAMPLING_TYPE_RC = 3,
};

/// The keys and tables of the body that its readers see.
using ZORD_GID_PAIR = std::pair<unsigned, unsigned>;
using ZORD_WCID_PAIR = std::pair<short, short>;
using ZORD_WCID_SWITCH_PAIR = std::pair<short, DEV_ROUTING_SWITCH_ENUM>;
using ZORD_WCID_TO_RC_MAP = MEM_MAP<short, float>;
using ZORD_WIRE_POS_DELAY_MAP = MEM_MAP<ZORD_WCID_PAIR, ZORD_DELAY>;

/// The value of a per-setting pair or delay for the setting when that is legal, else setting 0's, whatever
/// it holds: the one fallback of every lookup by setting.
template <class VALUES>
auto const& zord_setting_or_setting_zero(VALUES const& values, int pwr_setting) {
    return values[pwr_setting].is_legal() ? values[pwr_setting] : values[CDB_PWR_TILE_SETTING_MAX_SETTING];
}

/// The setting given to a per-setting operation is 0 or 1, compared unsigned.
#define ZORD_CHECK_PWR_SETTING(pwr_setting) \
    ZORD_CHECK_MSG(static_cast<unsigned>(pwr_setting) < CDB_PWR_TILE_SETTING_MAX, \
                   "pwr_setting >= 0 && pwr_setting < CDB_PWR_TILE_SETTING_MAX")
