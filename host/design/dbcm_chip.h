// The block instances of one layer of a chip: their settings and programmable-inversion bits, over the
// device's model. There is one chip per layer; the manager keeps them.
//
// A chip is saved as text records that name paths, ports and symbols by their texts, so a process that
// interned its symbols in another order reads the same chip back.
#pragma once

#include "host/design/dbcm_device.h"
#include "host/design/vsym_property_table.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class CDB_ATOM_NETLIST;

class U2B2_BLC_WALKER;
class U2B2_PORT_MAP_DB;

/// The project-database type of a saved chip.
inline constexpr char const* DBCM_CHIP_PDB_TYPE = "dbcm_chip";

/// A block instance of a chip, with its settings.
class HM_API DBCM_INSTANCE : public MEM_TRACKED<DBCM_INSTANCE> {
public:
    explicit DBCM_INSTANCE(DBCM_INTENT_INSTANCE const* intent_instance)
        : m_intent_instance(intent_instance) {}

    DBCM_INTENT_INSTANCE const* get_intent_instance() const { return m_intent_instance; }
    BCM_HPATH const* get_path() const { return m_intent_instance->get_path(); }
    BCM_SYMBOL get_name() const { return m_intent_instance->get_name(); }

    /// Sets a symbol-valued setting; true.
    bool set_symbol(BCM_SYMBOL attribute, BCM_SYMBOL value);
    /// The null symbol for a setting never made.
    BCM_SYMBOL get_symbol(BCM_SYMBOL attribute) const;
    VSYM_PROPERTY_TABLE& settings() { return m_settings; }
    VSYM_PROPERTY_TABLE const& settings() const { return m_settings; }

private:
    DBCM_INTENT_INSTANCE const* m_intent_instance;
    VSYM_PROPERTY_TABLE m_settings;
};

/// The programmable-inversion bits of the ports of one path.
class HM_API DBCM_RPI : public MEM_TRACKED<DBCM_RPI> {
public:
    DBCM_RPI(DBCM_DEVICE const* device, BCM_HPATH const* path) : m_device(device), m_path(path) {}

    /// Fatal for a port without a multiplexer and for a port of another path.
    void set_rpi_bit(VGL::UID32 port, bool inverted);
    /// False, and `inverted` alone, for a bit never set.
    bool get_rpi_bit(VGL::UID32 port, bool* inverted) const;
    std::map<VGL::UID32, bool> const& bits() const { return m_bits; }

private:
    DBCM_DEVICE const* m_device;
    BCM_HPATH const* m_path;
    std::map<VGL::UID32, bool> m_bits;
};

class HM_API DBCM_CHIP : public MEM_TRACKED<DBCM_CHIP> {
public:
    /// A chip of `layer` over the device, which the caller keeps.
    DBCM_CHIP(DBCM_DEVICE const* device, int layer);
    virtual ~DBCM_CHIP();

    DBCM_CHIP(DBCM_CHIP const&) = delete;
    DBCM_CHIP& operator=(DBCM_CHIP const&) = delete;

    DBCM_DEVICE const* get_device() const { return m_device; }
    int get_layer() const { return m_layer; }

    /// The instance of that name wherever it lies (DBCM_DEVICE::get_intent_instance_by_name), or the
    /// instance at that path; null when the device has none.
    DBCM_INSTANCE* get_instance(BCM_SYMBOL const& name) const;
    virtual DBCM_INSTANCE* get_instance(BCM_HPATH const* path) const;
    /// The instance that the device places at the coordinate's x, y and sub-location; null where none is.
    DBCM_INSTANCE* get_instance(DBCM_COORDINATE const& coordinate) const;
    /// The inversion bits of the path, made on first use; null for a path that has no instance.
    DBCM_RPI* get_rpi(BCM_HPATH const* path);
    DBCM_RPI const* find_rpi(BCM_HPATH const* path) const;

    /// The chip as text records, in the device's instance order.
    std::vector<std::string> to_records() const;
    /// Replaces settings and bits with those of the records. A record that names a path, port or kind
    /// that this device lacks is fatal, naming the record.
    void from_records(std::vector<std::string> const& records);

    /// Writes the chip to the archive at `archive_path` (the file is that path followed by ".cdb"); false,
    /// after the error has reported itself, when the file cannot be written.
    bool write_to_pdb(std::string const& archive_path) const;
    /// Reads the chip from that archive; false when there is none. A damaged archive throws
    /// PDB_DATABASE_EXCEPTION.
    bool read_from_pdb(std::string const& archive_path);

    bool operator==(DBCM_CHIP const& other) const { return to_records() == other.to_records(); }

private:
    /// The chip's instance of the device's one, made on first use.
    DBCM_INSTANCE* instance_of(DBCM_INTENT_INSTANCE const* intent_instance) const;

    DBCM_DEVICE const* m_device;
    int m_layer;
    /// By the device instance's index; null until asked for, as most instances of a large device keep no
    /// setting.
    mutable std::vector<std::unique_ptr<DBCM_INSTANCE>> m_instances;
    std::map<BCM_HPATH const*, std::unique_ptr<DBCM_RPI>> m_rpis;
};

/// The chips of the current part, one per layer.
class HM_API DBCM_DB_MANAGER : public MEM_TRACKED<DBCM_DB_MANAGER> {
public:
    static DBCM_DB_MANAGER* get_instance();
    static DBCM_DB_MANAGER* get_or_create_instance();
    static void destroy_instance();

    /// Sets the device that the chips stand on; the manager owns it. Chips made before are dropped.
    void set_device(DBCM_DEVICE* device);
    DBCM_DEVICE* get_device() const { return m_device.get(); }
    /// Layer 0's chip, over the part's model (read with DBCM_DEVICE::read_from_pdb when no device is set).
    /// Null when the part has no model.
    DBCM_CHIP* create_chip(DEV_PART_ENUM part);
    /// The chip of the layer, made on first use; null without a device.
    DBCM_CHIP* get_chip(int layer);

    /// Layer 0's chip as the current revision's project database holds it (type DBCM_CHIP_PDB_TYPE). Without
    /// a device, or with the model of another part than the current device's, the current device's part's
    /// model is read first; a model filled in memory is kept. Null without a revision, a model or a file; a
    /// damaged file throws PDB_DATABASE_EXCEPTION.
    DBCM_CHIP* read_chip();
    /// Writes layer 0's chip there; false without a revision or a chip, or when the file cannot be written.
    bool write_chip();

private:
    std::unique_ptr<DBCM_DEVICE> m_device;
    std::vector<std::unique_ptr<DBCM_CHIP>> m_chips;
};

/// What the mapping flow publishes for the port maps: the chip, the atoms, the port-map database and the
/// walker. Nothing in it is owned.
struct DBCM_BUNDLE : MEM_TRACKED<DBCM_BUNDLE> {
    DBCM_CHIP* m_chip = nullptr;
    CDB_ATOM_NETLIST* m_atom_netlist = nullptr;
    U2B2_PORT_MAP_DB* m_port_map_db = nullptr;
    U2B2_BLC_WALKER* m_walker = nullptr;

    DBCM_DEVICE const* get_device() const { return m_chip ? m_chip->get_device() : nullptr; }
};

class HM_API DBCM_BUNDLE_SINGLETON {
public:
    /// Publishes the bundle, which the singleton then owns. Publishing twice is "Cannot create singleton
    /// twice".
    static void create_instance(DBCM_BUNDLE* bundle);
    /// Null when none is published.
    static DBCM_BUNDLE* get_bundle();
    /// Withdraws and deletes the bundle.
    static void destroy_instance();
};
