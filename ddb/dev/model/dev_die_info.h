// The die info of an opened device: the interface through which the other libraries reach the die's
// placement grid, routing graph and block names.
//
// The device library only fixes the interface and the part that every die shares, the set of global ids
// that are disabled. The concrete die infos come from the device architecture model, and each answers its
// own cast with itself.
#pragma once

#include "ddb/dev/dev_module.h"
#include "h/vtl_hash_set_lite_sys.h"

#include <string>
#include <vector>

class DEV_ELEMENT_DESC;
class DEV_LOCATION;
class FIO_PATH;
class R3_DIE_INFO;
class R3_DIE_INFO_BODY;
class ZORD_DIE_INFO;
class ZORD_DIE_INFO_BODY;

/// The global id that no block has.
inline constexpr unsigned DEV_ILLEGAL_GLOBAL_ID = 0xFFFFFFFF;

/// The kinds of die data that a die info may store.
enum DEV_DIE_INFO_TYPE_ENUM : int { DEV_DIE_INFO_TYPE_INVALID = 0 };

/// The part of a die info that every die shares: the set of disabled global ids. A concrete die info's body
/// derives from it and answers the die's queries.
class DEV_API DEV_DIE_INFO_BODY : public MEM_TRACKED<DEV_DIE_INFO_BODY> {
public:
    DEV_DIE_INFO_BODY() = default;
    virtual ~DEV_DIE_INFO_BODY() = default;

    DEV_DIE_INFO_BODY(DEV_DIE_INFO_BODY const&) = delete;
    DEV_DIE_INFO_BODY& operator=(DEV_DIE_INFO_BODY const&) = delete;

    /// Whether blocks of the element may have disabled global ids. Any may, unless a die says otherwise.
    virtual bool may_have_global_ids_disabled(DEV_ELEMENT_DESC const* element) const;
    /// Whether the die was built for that version of the pin table. No die is, unless it says so.
    virtual bool matches_pin_table_version(std::string const& version) const;

    // The queries that each concrete die answers from its own data.

    /// The element of the block with that global id; null for an id that the die does not know.
    virtual DEV_ELEMENT_DESC* get_element_desc(unsigned gid) const = 0;
    /// Fills `location` with the placement of the block with that global id.
    virtual void get_location(unsigned gid, DEV_LOCATION& location) const = 0;
    /// The global id of the block of that element at that placement; DEV_ILLEGAL_GLOBAL_ID when there is
    /// none.
    virtual unsigned get_global_id(DEV_LOCATION const& location, DEV_ELEMENT_DESC const* element) const = 0;

    /// Stores the die data of that kind; a die that stores nothing answers false.
    virtual bool write_data_to_pdb(FIO_PATH& path, DEV_DIE_INFO_TYPE_ENUM type);
    /// Disables a global id; disabling it again changes nothing. The illegal id is fatal.
    virtual void add_to_list_of_disabled_global_ids(unsigned gid);

    virtual ZORD_DIE_INFO_BODY* cast_to_zor_die_info() { return nullptr; }
    virtual R3_DIE_INFO_BODY* cast_to_r3_die_info() { return nullptr; }
    virtual ZORD_DIE_INFO_BODY const* cast_to_zor_die_info() const { return nullptr; }
    virtual R3_DIE_INFO_BODY const* cast_to_r3_die_info() const { return nullptr; }

    /// Every id is enabled while none is disabled.
    bool is_global_id_enabled(unsigned gid) const {
        return m_disabled_global_ids.empty() || !m_disabled_global_ids.contains(gid);
    }

private:
    /// Kept null: the concrete bodies' own data begin after it.
    [[maybe_unused]] void* m_reserved = nullptr;
    VTL_HASH_SET_LITE<unsigned> m_disabled_global_ids;
};

/// The die's operations that no library of ours calls: they hold slots 8 to 37 of DEV_DIE_INFO, in this
/// order, so that the operations that the libraries do call sit where the concrete dies put them. A concrete
/// die overrides each; X(n) names slot n.
// clang-format off
#define DEV_DIE_INFO_UNNAMED_SLOTS(X) \
    X(8) X(9) X(10) X(11) X(12) X(13) X(14) X(15) X(16) X(17) X(18) X(19) X(20) X(21) X(22) \
    X(23) X(24) X(25) X(26) X(27) X(28) X(29) X(30) X(31) X(32) X(33) X(34) X(35) X(36) X(37)
// clang-format on

#define DEV_DIE_INFO_DECLARE_UNNAMED_SLOT(n) virtual void unnamed_operation_##n() = 0;

/// The die info that an opened device holds. Its virtual operations keep the order of the concrete dies:
/// the destructors, thirty-six operations of the die, then the four casts. Of the thirty-six the libraries
/// call the first six; the rest are placeholders for operations that only the dies' own tools use.
class DEV_API DEV_DIE_INFO : public MEM_TRACKED<DEV_DIE_INFO> {
public:
    /// Takes ownership of the body.
    explicit DEV_DIE_INFO(DEV_DIE_INFO_BODY* body) : m_body(body) {}
    /// Deletes the body.
    virtual ~DEV_DIE_INFO();

    DEV_DIE_INFO(DEV_DIE_INFO const&) = delete;
    DEV_DIE_INFO& operator=(DEV_DIE_INFO const&) = delete;

    // The queries that every die answers, slots 2 to 7.

    /// Loads the die's data of that kind; false when it has none.
    virtual bool load_die_data(int kind) = 0;
    /// The element of the block or routing element with that global id; null for an id that the die does
    /// not know.
    virtual DEV_ELEMENT_DESC* get_element_desc(unsigned gid) const = 0;
    /// The global id of the block or routing element of that element at that placement;
    /// DEV_ILLEGAL_GLOBAL_ID when there is none.
    virtual unsigned get_global_id(DEV_LOCATION const& location, DEV_ELEMENT_DESC const* element) const = 0;
    /// A name of the block with that global id, chosen by `selector`; empty when it has none.
    virtual std::string get_name(unsigned gid, int selector) const = 0;
    /// Replaces `fanouts` with the global ids that the routing element drives, in the die's order; empty
    /// for an id that drives nothing or that the die does not know.
    virtual void get_fanout_global_ids(unsigned gid, std::vector<unsigned>& fanouts) const = 0;
    /// Fills `location` with the placement of the block or routing element with that global id: kinds 13,
    /// 14 and 15 hold a block's x, y and sub-location.
    virtual void get_location(unsigned gid, DEV_LOCATION& location) const = 0;

    DEV_DIE_INFO_UNNAMED_SLOTS(DEV_DIE_INFO_DECLARE_UNNAMED_SLOT)

    // Each concrete die info answers its own cast with itself, slots 38 to 41.

    virtual ZORD_DIE_INFO* cast_to_zor_die_info() { return nullptr; }
    virtual R3_DIE_INFO* cast_to_r3_die_info() { return nullptr; }
    virtual ZORD_DIE_INFO const* cast_to_zor_die_info() const { return nullptr; }
    virtual R3_DIE_INFO const* cast_to_r3_die_info() const { return nullptr; }

    /// The body's answers. Fatal without a body.
    bool may_have_global_ids_disabled(DEV_ELEMENT_DESC const* element) const;
    bool is_global_id_enabled(unsigned gid) const;

    DEV_DIE_INFO_BODY* get_body() const { return m_body; }

protected:
    DEV_DIE_INFO_BODY* m_body;
};

#undef DEV_DIE_INFO_DECLARE_UNNAMED_SLOT
