// The state that the commands of ::veltrix::u2b2_cdb share, and the steps behind the commands.
//
// Two holders carry what one command leaves for the next: the interface singleton below, which holds the
// chip entry of the atom netlist read or loaded last, and the host's bundle singleton, which holds the
// block model chip, the atoms, the port maps and the walker that u2b2_load_post_fit_db publishes. The host
// creates the interface before it runs the commands; only the self-test creates it itself.
#pragma once

#include "db/u2b2/framework/u2b2_cdb_module.h"
#include "host/core/mem_manager.h"
#include "host/design/vgl_forest.h"

#include <span>
#include <string>

class CDB_ATOM_NETLIST;
class CDB_ATOM_NODE;
class CDB_CHIP_DB_ENTRY;
class CDB_RE_NETLIST;
class DBCM_DEVICE;
struct Tcl_Interp;
struct Tcl_Obj;

// The user errors of the commands.
inline constexpr char U2B2_CDB_ERROR_NO_INTERFACE[] = "Must call u2b2_initialize first";
inline constexpr char U2B2_CDB_ERROR_NO_TCL_NETLIST[] = "Call ::veltrix::atoms::read_atom_netlist first";
inline constexpr char U2B2_CDB_ERROR_NO_ATOM_NETLIST[] = "Call u2b2_read_atom_netlist first";
inline constexpr char U2B2_CDB_ERROR_READ_RE[] = "Could not read the RE netlist";
inline constexpr char U2B2_CDB_ERROR_WRITE_RE[] = "Could not write the RE netlist";
inline constexpr char U2B2_CDB_ERROR_NOT_LOADED[] = "Must call u2b2_load_post_fit_db first";
inline constexpr char U2B2_CDB_ERROR_NO_DEVICE_LOADED[] = "Device is not loaded";
inline constexpr char U2B2_CDB_ERROR_NO_PART_INFO[] = "Could not get part info";
inline constexpr char U2B2_CDB_ERROR_NO_BUNDLE[] = "No bundle";
inline constexpr char U2B2_CDB_ERROR_NO_DEVICE[] = "No device";
inline constexpr char U2B2_CDB_ERROR_NO_PORT_MAP[] = "No port map";
inline constexpr char U2B2_CDB_ERROR_NO_MAP_KIND[] = "Must specify timing or top-level map";
inline constexpr char U2B2_CDB_ERROR_NOT_ONE_MAP_KIND[] = "Must specify either timing or top_level";

class U2B2_CDB_API U2B2_TCL_INTERFACE {
public:
    /// Replaces the held chip entry. The entry stays its maker's: the interface only borrows it.
    virtual void set_chip_entry(CDB_CHIP_DB_ENTRY* entry) = 0;
    /// Null while none is held.
    virtual CDB_CHIP_DB_ENTRY* get_chip_entry() const = 0;
    /// The held entry's netlists; null when no entry is held.
    virtual CDB_ATOM_NETLIST* get_atom_netlist() const = 0;
    virtual CDB_RE_NETLIST* get_re_netlist() const = 0;
    /// The first atom with that id, found by walking the netlist; null without an entry or such an atom.
    virtual CDB_ATOM_NODE* get_atom(unsigned atom_id) const = 0;
    virtual ~U2B2_TCL_INTERFACE() = default;

    /// Creates the process's interface over `entry`, which may be null. A second one is fatal.
    static void create_instance(CDB_CHIP_DB_ENTRY* entry);
    /// Null until created.
    static U2B2_TCL_INTERFACE* get_instance() { return s_instance; }
    /// Deletes the interface, if there is one.
    static void destroy_instance();

protected:
    U2B2_TCL_INTERFACE() = default;

private:
    static U2B2_TCL_INTERFACE* s_instance;
};

class U2B2_CDB_API U2B2_TCL_IMPL final : public U2B2_TCL_INTERFACE, public MEM_TRACKED<U2B2_TCL_IMPL> {
public:
    explicit U2B2_TCL_IMPL(CDB_CHIP_DB_ENTRY* entry = nullptr) : m_chip_entry(entry) {}

    void set_chip_entry(CDB_CHIP_DB_ENTRY* entry) override { m_chip_entry = entry; }
    CDB_CHIP_DB_ENTRY* get_chip_entry() const override { return m_chip_entry; }
    CDB_ATOM_NETLIST* get_atom_netlist() const override;
    CDB_RE_NETLIST* get_re_netlist() const override;
    CDB_ATOM_NODE* get_atom(unsigned atom_id) const override;

private:
    CDB_CHIP_DB_ENTRY* m_chip_entry;
};

/// The chip entry of the atom netlist that the atoms package has read, with its device opened and a bundle
/// over a fresh chip published when none is. Null when that package has read none.
U2B2_CDB_API CDB_CHIP_DB_ENTRY* u2b2_read_atom_netlist();

/// Reads a routing-constraints file into the netlists. False when the file cannot be read or applied.
U2B2_CDB_API bool u2b2_read_re_netlist(std::string const& file, CDB_ATOM_NETLIST* atom_netlist,
                                       CDB_RE_NETLIST* re_netlist);

/// Writes the chip entry's routes to a routing-constraints file. False when the file cannot be written.
U2B2_CDB_API bool u2b2_write_re_netlist(std::string const& file, CDB_CHIP_DB_ENTRY* chip_entry);

/// Loads the current revision's post-fit results and publishes them as the bundle, in place of the bundle
/// of an earlier load, whose port maps and walker it frees. False without an interface, or when the die's
/// data are not complete; the results are loaded in that case too.
U2B2_CDB_API bool u2b2_load_post_fit_db();

/// The ports' texts, each the port's path in the device, "/" and its name, as a new list; null for no ports.
U2B2_CDB_API Tcl_Obj* port_mapping_helper(Tcl_Interp* interp, DBCM_DEVICE const* device,
                                          std::span<VGL::UID32 const> ports);
