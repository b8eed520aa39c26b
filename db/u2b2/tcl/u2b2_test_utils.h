// The kit with which the host's unit tests build, without a compiled project, what the configuration
// creators need: an opened device of a part, a compiler context over an empty atom netlist, placed atoms of
// the five basic kinds of the KORBANEL family, connections between their ports, and the block model of a
// part. Nothing in the libraries calls it.
#pragma once

#include "db/u2b2/framework/u2b2_cdb_module.h"
#include "host/core/mem_containers.h"
#include "host/names/cdb_atom_type_enums.h"
#include "host/names/db_port_type_enums.h"
#include "host/names/dev_device_list.h"
#include "host/names/dev_element_enum.h"
#include "host/names/dev_family_enum.h"

#include <cstdint>
#include <memory>

class CDB_ATOM_NODE;
class CDB_CHIP_DB_ENTRY;
class CDB_DB_ENTRIES;
class CMP_FACADE;
class DBCM_DEVICE;
class DEV_DEVICE;
class HDB_CMP_ACTION_PT_INSTANCE;
class HDB_INSTANCE_NAME;

class U2B2_CDB_API U2B2_TEST_UTILS {
public:
    U2B2_TEST_UTILS();
    /// Frees the chip entries and facades of every environment that the kit built.
    ~U2B2_TEST_UTILS();
    U2B2_TEST_UTILS(U2B2_TEST_UTILS const&) = delete;
    U2B2_TEST_UTILS& operator=(U2B2_TEST_UTILS const&) = delete;

    /// Opens the part's device and builds the compiler context over an empty atom netlist, with the
    /// directive store and layer 0 of the configuration database. The chip entry is the environment's.
    CDB_CHIP_DB_ENTRY* create_fitter_environment(char const* part_name);
    /// Frees the database entries, the configuration database, the directive store and the name manager;
    /// the chip entry stays. Needs a preceding create_fitter_environment.
    void destroy_fitter_environment();

    /// The chip entry's base family. Fatal without an environment.
    DEV_FAMILY_ENUM get_family() const;

    /// A new atom, placed at (x, y, sub_location) as `element`, added to the environment's netlist and
    /// named `name`, or "atom" and a running number when the name is null or empty. A place without such a
    /// block is fatal.
    CDB_ATOM_NODE* create_atom(CDB_ATOM_TYPE type, DEV_ELEMENT_ENUM element, char const* name, unsigned int x,
                               unsigned int y, unsigned int sub_location);
    /// The five kinds of the KORBANEL family; an environment of another family is fatal.
    CDB_ATOM_NODE* create_pad(char const* name, unsigned int x, unsigned int y, unsigned int sub_location);
    CDB_ATOM_NODE* create_input(char const* name, unsigned int x, unsigned int y, unsigned int sub_location);
    CDB_ATOM_NODE* create_output(char const* name, unsigned int x, unsigned int y, unsigned int sub_location);
    CDB_ATOM_NODE* create_ff(char const* name, unsigned int x, unsigned int y, unsigned int sub_location);
    /// A LUT cell with a six-input mask.
    CDB_ATOM_NODE* create_lcell(char const* name, unsigned int x, unsigned int y, unsigned int sub_location,
                                std::uint64_t lut_mask);

    /// Connects port 0 of the source's output type to port 0 of the sink's input type, making either term
    /// where the atom has none. Connecting the same ports again leaves one connection.
    void connect(CDB_ATOM_NODE* source, DB_OUTPUT_PORT_TYPE out_type, CDB_ATOM_NODE* sink,
                 DB_INPUT_PORT_TYPE in_type);

    /// Places the atom at the block of the current device's die at (x, y, sub_location).
    void set_atom_location(CDB_ATOM_NODE* node, DEV_ELEMENT_ENUM element, unsigned int x, unsigned int y,
                           unsigned int sub_location) const;

    /// A new hierarchy name under the environment's root; the compiler instance keeps it.
    HDB_INSTANCE_NAME* create_hdb_instance_name(char const* name);

private:
    CDB_CHIP_DB_ENTRY* m_chip_entry = nullptr;
    HDB_CMP_ACTION_PT_INSTANCE* m_instance = nullptr;
    HDB_INSTANCE_NAME* m_root = nullptr;
    CDB_DB_ENTRIES* m_db_entries = nullptr;
    CMP_FACADE* m_facade = nullptr;
    /// What every environment made; the entries outlive destroy_fitter_environment.
    MEM_VECTOR<std::unique_ptr<CDB_CHIP_DB_ENTRY>> m_chip_entries;
    MEM_VECTOR<std::unique_ptr<CMP_FACADE>> m_facades;

    /// Numbers the atoms of the process, named or not.
    static unsigned int s_atom_count;
};

/// Opens devices for the tests and keeps the block model of each part read so far.
class U2B2_CDB_API U2B2_DEVICE_LOADER {
public:
    ~U2B2_DEVICE_LOADER();

    /// The current device, opened for the part unless it is of that part already.
    DEV_DEVICE* load_zord_device(DEV_PART_ENUM part);
    /// The part's block model, read on first use; the loader keeps it.
    DBCM_DEVICE* load_bcm_device(DEV_PART_ENUM part);

private:
    MEM_MAP<DEV_PART_ENUM, DBCM_DEVICE*> m_devices;
};

/// Made on first use; it lives until the library is unloaded.
U2B2_CDB_API U2B2_DEVICE_LOADER* u2b2_device_loader();
