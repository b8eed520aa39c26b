// The migration chain of an opened device, and where each pin of the device's package lands in the package
// of every part that a design may migrate to.
//
// The chain lists the target parts, each with its own package and pad databases. Parts of one socket map a
// pin by its name, or by its place in the package grid when the pin counts differ; a target of another
// socket is reached through a bridge part, whose package shares the target's pads. Pins that no rule places
// by its pads fall back on the PLL power pins of the same type and on the configuration-pin names.
//
// The concrete migration infos derive from DEV_MIGRATION_INFO_BODY and fill the chain with `add_part_data`
// when the device is opened; the chain does not change afterwards. The device owns the handle, the handle
// owns the body, and the body owns the package and pad databases of its records but not those of their
// bridge parts.
#pragma once

#include "ddb/dev/dev_module.h"
#include "h/vtl_bool_vector_sys.h"
#include "host/names/dev_device_list.h"

#include <string>
#include <vector>

class DEV_DEVICE;
class DEV_PAD_INFO;
class DEV_PKG_INFO;
class DEV_R3_MIGRATION_INFO;
class DEV_ZOR_MIGRATION_INFO;

class DEV_API DEV_MIGRATION_INFO_BODY : public MEM_TRACKED<DEV_MIGRATION_INFO_BODY> {
public:
    /// One part of the chain. The bridge part is DEV_PART_INVALID, and its databases null, for a target of
    /// the device's own socket.
    struct MIG_PART_DATA {
        DEV_PART_ENUM m_part_enum;
        DEV_PKG_INFO* m_pkg_info;
        DEV_PAD_INFO* m_pad_info;
        DEV_PART_ENUM m_nonsocket_bridge_part_enum;
        DEV_PKG_INFO* m_nonsocket_bridge_pkg_info;
        DEV_PAD_INFO* m_nonsocket_bridge_pad_info;
    };

    /// An empty chain for no device.
    DEV_MIGRATION_INFO_BODY();
    /// Deletes the package and pad databases of every record; those of the bridge parts stay.
    virtual ~DEV_MIGRATION_INFO_BODY();

    DEV_MIGRATION_INFO_BODY(DEV_MIGRATION_INFO_BODY const&) = delete;
    DEV_MIGRATION_INFO_BODY& operator=(DEV_MIGRATION_INFO_BODY const&) = delete;

    /// Fills the chain of the device set with `set_device`, through `add_part_data`. False when the chain
    /// could not be built.
    virtual bool fill_migration_chain() = 0;

    /// The kind of a concrete migration info: itself from the cast of its kind, null from the others.
    virtual DEV_R3_MIGRATION_INFO* cast_to_r3_migration_info() { return nullptr; }
    virtual DEV_R3_MIGRATION_INFO const* cast_to_r3_migration_info() const { return nullptr; }
    virtual DEV_ZOR_MIGRATION_INFO* cast_to_zor_migration_info() { return nullptr; }
    virtual DEV_ZOR_MIGRATION_INFO const* cast_to_zor_migration_info() const { return nullptr; }

    /// The opened device, whose package, pads and part the mappings start from. Not owned.
    void set_device(DEV_DEVICE* device) { m_device = device; }
    DEV_DEVICE* get_device() const { return m_device; }

    /// Appends a record and takes over the part's package and pad databases; the bridge part's stay the
    /// caller's. False, with nothing changed and nothing taken over, when the part is in the chain already.
    bool add_part_data(DEV_PART_ENUM part_enum, DEV_PAD_INFO* pad_info, DEV_PKG_INFO* pkg_info,
                       DEV_PART_ENUM nonsocket_bridge_part_enum, DEV_PAD_INFO* nonsocket_bridge_pad_info,
                       DEV_PKG_INFO* nonsocket_bridge_pkg_info);

    unsigned get_number_of_migratable_parts() const { return static_cast<unsigned>(m_mig_part_data.size()); }

    // The fields of record `part_id`. An id past the chain is fatal.

    DEV_PART_ENUM get_part_enum_of(unsigned part_id) const { return record(part_id).m_part_enum; }
    DEV_PKG_INFO* get_pkg_info_of(unsigned part_id) const;
    DEV_PAD_INFO* get_pad_info_of(unsigned part_id) const { return record(part_id).m_pad_info; }
    DEV_PART_ENUM get_nonsocket_bridge_part_enum_of(unsigned part_id) const {
        return record(part_id).m_nonsocket_bridge_part_enum;
    }
    DEV_PKG_INFO* get_nonsocket_bridge_pkg_info_of(unsigned part_id) const {
        return record(part_id).m_nonsocket_bridge_pkg_info;
    }
    DEV_PAD_INFO* get_nonsocket_bridge_pad_info_of(unsigned part_id) const {
        return record(part_id).m_nonsocket_bridge_pad_info;
    }

    /// Whether any record was added with a bridge part.
    bool has_nonsocket_migration() const { return m_has_nonsocket_migration; }
    /// Whether the parts given, in any order and with repeats, are exactly the parts of the chain.
    bool represents(std::vector<DEV_PART_ENUM> const& parts) const;
    /// The parts of the chain in record order.
    std::vector<DEV_PART_ENUM> get_part_enum_list_in_migration_chain() const;

    // Pin mappings: from pin `pin_id` of the device's package to a pin of record `part_id`'s package, or
    // DEV_ILLEGAL_PIN_ID where the pin has no counterpart there. Broken preconditions are fatal.

    /// Same pin count: by name. Otherwise, for a family that migrates across pin counts, the non-socket
    /// mapping; for any other, by the pin's place in the grid, centred in the target package.
    unsigned get_pin_mapping(unsigned part_id, unsigned pin_id) const;
    /// Through the record's bridge part: forward when the bridge part is of another family than the
    /// device's part, reverse when it is of the same family.
    unsigned get_nonsocket_pin_mapping(unsigned part_id, unsigned pin_id) const;
    /// The bridge package's pin of the same name, whose pads name their pin in the target package.
    unsigned get_forward_nonsocket_pin_mapping(unsigned part_id, unsigned pin_id) const;
    /// The pin's pads name a bridge package pin, whose name is looked up in the target package.
    unsigned get_reverse_nonsocket_pin_mapping(unsigned part_id, unsigned pin_id) const;
    /// A PLL power pin goes to the lowest target pin of the same type and second name.
    unsigned get_pll_power_pin_mapping(unsigned part_id, unsigned pin_id) const;
    /// A configuration pin goes to the lowest target pin of the same configuration-pin name.
    unsigned get_config_pin_mapping(unsigned part_id, unsigned pin_id) const;

    /// The configuration-pin name ("MSEL" and digits) of a pin: from its pads when the pin takes its name
    /// from them, else its second name. Empty when it has none. A pad id that the pad database does not hold
    /// is passed over.
    std::string get_config_pin_name(DEV_PKG_INFO const* pkg_info, DEV_PAD_INFO const* pad_info,
                                    unsigned pin_id) const;

private:
    MIG_PART_DATA const& record(unsigned part_id) const;

    DEV_DEVICE* m_device = nullptr;
    MEM_VECTOR<MIG_PART_DATA> m_mig_part_data;
    VTL_BOOL_VECTOR m_parts_added;
    bool m_has_nonsocket_migration = false;
};

/// The handle that a device holds in its migration slot. It owns its body.
class DEV_API DEV_MIGRATION_INFO : public MEM_TRACKED<DEV_MIGRATION_INFO> {
public:
    explicit DEV_MIGRATION_INFO(DEV_MIGRATION_INFO_BODY* body) : m_body(body) {}
    /// Deletes the body.
    ~DEV_MIGRATION_INFO();

    DEV_MIGRATION_INFO(DEV_MIGRATION_INFO const&) = delete;
    DEV_MIGRATION_INFO& operator=(DEV_MIGRATION_INFO const&) = delete;

    /// The body, or null.
    DEV_MIGRATION_INFO_BODY* get_body() const { return m_body; }

    // What follows is fatal without a body; the body answers as above.

    /// Whether the chain holds a record.
    bool is_initialized() const { return body().get_number_of_migratable_parts() > 0; }
    unsigned get_number_of_migratable_parts() const { return body().get_number_of_migratable_parts(); }
    DEV_PART_ENUM get_part_enum_of(unsigned part_id) const { return body().get_part_enum_of(part_id); }
    DEV_PKG_INFO* get_pkg_info_of(unsigned part_id) const { return body().get_pkg_info_of(part_id); }
    DEV_PAD_INFO* get_pad_info_of(unsigned part_id) const { return body().get_pad_info_of(part_id); }
    bool has_nonsocket_migration() const { return body().has_nonsocket_migration(); }
    std::vector<DEV_PART_ENUM> get_part_enum_list_in_migration_chain() const {
        return body().get_part_enum_list_in_migration_chain();
    }
    unsigned get_pin_mapping(unsigned part_id, unsigned pin_id) const {
        return body().get_pin_mapping(part_id, pin_id);
    }

private:
    DEV_MIGRATION_INFO_BODY const& body() const;

    DEV_MIGRATION_INFO_BODY* m_body;
};
