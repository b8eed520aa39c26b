// A family's hard-cell registry: its libraries, one per record type, in 256 numbered slots; the versions;
// and the port names of every hard cell's C-name, plain and hardwired, inputs and outputs, each with its port
// type.
//
// Every query about one cell takes its universal id, (slot << 8) | library id, and goes to the library of the
// id's low byte, which loads its cells from its own archive the first time they are needed. The registry is
// filled from its text file or taken whole from its archive, which holds the library headers but no cells.
#pragma once

#include "ddb/dev/cells/dev_hc_library.h"
#include "ddb/dev/dev_module.h"
#include "h/vtl_hash_sys.h"
#include "h/vtl_ops_sys.h"
#include "host/core/pdb_object.h"
#include "host/names/dev_hc_hardcell_port_type_enum.h"
#include "host/names/dev_hc_port_bool_data_enum.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

class DEV_HC_IPORT;
class DEV_HC_OPORT;
class DEV_LINE_SOURCE;
class FIO_PATH;

using DEV_HC_PORT_NAMES = MEM_VECTOR<std::string>;

/// A C-name's list of port names as archives keep it: a presence flag, then the names.
struct DEV_API DEV_HC_PORT_NAMES_SLOT {
    /// The list, booked to the library like the names it holds.
    struct NAMES final : DEV_HC_PORT_NAMES, MEM_TRACKED<NAMES> {};
    std::unique_ptr<NAMES> m_names;

    friend DEV_API PDB_SEGMENT& operator<<(DEV_HC_PORT_NAMES_SLOT& slot, PDB_SEGMENT& segment);
};

/// C-name, without regard to case, to its list of port names.
using DEV_HC_PORT_LIST_TABLE =
    VTL_HASH<std::string, DEV_HC_PORT_NAMES_SLOT, VTL_CASE_INSENSITIVE_STL_STRING_OPS>;
/// "C-name,port", exactly, to the port's type.
using DEV_HC_PORT_TYPE_TABLE = VTL_HASH<std::string, DEV_HC_HARDCELL_PORT_TYPE_ENUM, VTL_STL_STRING_OPS>;

/// The key of a port in the port-type tables.
DEV_API void dev_hc_info_make_port_type_key(std::string const& cname, std::string const& port,
                                            std::string* key);

class DEV_API DEV_HC_INFO_BODY : public PDB_OBJECT<DEV_HC_INFO_BODY> {
public:
    static constexpr int LIBRARY_SLOTS = 256;

    DEV_HC_INFO_BODY();
    ~DEV_HC_INFO_BODY();

    DEV_HC_INFO_BODY(DEV_HC_INFO_BODY const&) = delete;
    DEV_HC_INFO_BODY& operator=(DEV_HC_INFO_BODY const&) = delete;

    // ---- Queries by universal id. An id whose slot holds no library gets the answer for no cell.

    DEV_HC_RECORD_ENUM get_cell_record_type(int id) const;
    CDB_WYSIWYG_TYPE get_cell_wys_type(int id) const;
    int get_library_specific_id(int id) const;
    bool get_cell_name(int id, std::string* name) const;
    bool get_record_value(int id, DEV_HC_FIELD_ENUM field, unsigned long long* value) const;
    bool get_record_value(int id, DEV_HC_FIELD_ENUM field, std::string* value) const;
    bool get_record_value(int id, DEV_HC_FIELD_ENUM field, int* value) const;
    bool get_record_value(int id, DEV_HC_FIELD_ENUM field, bool* value) const;
    /// Int field 1 times int field 2, or 0.
    int get_building_block_count(int id) const;
    DB_INPUT_PORT_TYPE get_mapped_input_port(int id, DB_INPUT_PORT_TYPE type) const;
    /// Appends new handles over copies of the cell's ports, which the caller deletes. The vector must be
    /// empty.
    bool get_input_ports(int id, std::vector<DEV_HC_IPORT*>* ports) const;
    bool get_output_ports(int id, std::vector<DEV_HC_OPORT*>* ports) const;
    /// The cells of the same record type that agree with this one on its record type's key fields.
    bool get_logically_equivalent_cell_ids(int id, std::vector<int>* equivalent_ids) const;

    // ---- Other queries

    /// The first library's cell of that name, in any case, or -1.
    int get_hc_id(char const* name) const;
    int get_universal_id(int library_specific_id, DEV_HC_RECORD_ENUM rec) const;
    char const* get_version() const { return m_version.c_str(); }
    char const* get_pnr_version() const;
    /// The record type's library version; empty without one.
    std::string get_version(DEV_HC_RECORD_ENUM rec) const;
    DEV_FAMILY_ENUM get_family() const { return m_family; }
    /// The C-name's port names, or null. The registry keeps them.
    DEV_HC_PORT_NAMES const* get_input_ports(std::string const& cname, bool hardwired) const;
    DEV_HC_PORT_NAMES const* get_output_ports(std::string const& cname, bool hardwired) const;
    bool get_input_port_bool_data(std::string const& cname, std::string const& port,
                                  DEV_HC_PORT_BOOL_DATA_ENUM key, bool* value) const;
    bool get_output_port_bool_data(std::string const& cname, std::string const& port,
                                   DEV_HC_PORT_BOOL_DATA_ENUM key, bool* value) const;
    static bool get_bool_data_from_port_type(DEV_HC_HARDCELL_PORT_TYPE_ENUM type,
                                             DEV_HC_PORT_BOOL_DATA_ENUM key);
    static DEV_HC_HARDCELL_PORT_TYPE_ENUM get_port_type_from_hash(DEV_HC_PORT_TYPE_TABLE const* ptypes,
                                                                  std::string const& cname,
                                                                  std::string const& port);

    /// The ids matched, appended (or, with `refine`, the list filtered); record type 12 searches every
    /// library. Returns the number matched.
    int get_matching_records(DEV_HC_RECORD_ENUM rec, DEV_HC_FIELD_ENUM field, bool const& value,
                             std::vector<int>* ids_matched, bool refine) const;
    int get_matching_records(DEV_HC_RECORD_ENUM rec, DEV_HC_FIELD_ENUM field, std::string const& value,
                             std::vector<int>* ids_matched, bool refine) const;
    int get_matching_records(DEV_HC_RECORD_ENUM rec, DEV_HC_FIELD_ENUM field, int const& value,
                             std::vector<int>* ids_matched, bool refine) const;
    int get_matching_records(DEV_HC_RECORD_ENUM rec, DEV_HC_FIELD_ENUM field, unsigned long long const& value,
                             std::vector<int>* ids_matched, bool refine) const;

    // ---- Modifiers

    void unload_library_data(DEV_HC_RECORD_ENUM rec);
    /// Does nothing: cells are unloaded per library.
    void unload_cell_data_except(std::vector<int> const& ids);
    void clear_cname_data();

    // ---- Text

    /// Reads the registry text file; every error is fatal. A filled registry is overwritten.
    void read_hc_info_file(FIO_PATH const& path);
    /// Reads a library text file into the libraries present.
    void read_library_file(FIO_PATH const& path);
    /// False, and nothing in place of the file, when it cannot be created or completely written.
    bool write_hc_info_file(FIO_PATH const& path, int compression_level) const;
    /// The cells of every library, in one file or, with `per_library`, one file per library.
    bool write_libraries(FIO_PATH const& path, int compression_level, bool per_library) const;

    // ---- Archives and paths

    static void get_hc_info_path(DEV_FAMILY_ENUM family, FIO_PATH* file_path);
    void get_library_path(DEV_FAMILY_ENUM family, DEV_HC_RECORD_ENUM rec, FIO_PATH* standard_path) const;
    void update_library_paths();
    bool write_hc_info_to_pdb(FIO_PATH const* path, int compression_level) const;
    /// A new registry that the caller owns, or null when the file does not exist or holds none.
    static DEV_HC_INFO_BODY* load_hc_info_from_pdb(FIO_PATH const& path);
    bool write_lib_data_to_pdb(DEV_FAMILY_ENUM family, DEV_HC_RECORD_ENUM rec, FIO_PATH* path,
                               int compression_level) const;
    bool load_lib_data_from_pdb(DEV_HC_RECORD_ENUM rec, FIO_PATH* path);

    bool is_initialized() const { return m_initialized; }
    DEV_HC_LIBRARY* get_library(int library_id) const {
        return m_libs.at(static_cast<std::size_t>(library_id)).get();
    }
    DEV_HC_LIBRARY* get_library_of_type(DEV_HC_RECORD_ENUM rec) const;
    MEM_VECTOR<std::string> const& get_cnames() const { return m_cnames; }

private:
    friend PDB_ACCESS;
    static void pdb_fields(PDB_FIELDS<DEV_HC_INFO_BODY>& fields);

    struct TEXT_READER;

    /// The set slots in the order that the registry file lists their records: slot order, but for the
    /// library that a record type leads to, which follows every other library of its type.
    MEM_VECTOR<int> record_order() const;

    /// The library of the id's slot with its cells loaded, or null after the debug line.
    DEV_HC_LIBRARY* library_with_cells(int id) const;
    DEV_SMART_VALUE const* value_of(int id, DEV_HC_FIELD_ENUM field) const;
    template <class T>
    bool record_value(int id, DEV_HC_FIELD_ENUM field, T* value) const;
    template <class T>
    int search(DEV_HC_RECORD_ENUM rec, DEV_HC_FIELD_ENUM field, T const& value, std::vector<int>* ids_matched,
               bool refine) const;
    template <class HANDLE, class BODY>
    bool copy_ports(int id, std::vector<HANDLE*>* ports, char const* null_message,
                    char const* empty_message) const;
    void read_library_lines(DEV_LINE_SOURCE& input);
    /// What the library functions of both archive kinds do per record type.
    template <class ACTION>
    bool for_libraries(DEV_HC_RECORD_ENUM rec, FIO_PATH* path, ACTION action) const;

    bool m_initialized = false;
    MEM_VECTOR<std::unique_ptr<DEV_HC_LIBRARY>> m_libs;
    DEV_HC_PORT_LIST_TABLE m_hc_in_ports;
    DEV_HC_PORT_LIST_TABLE m_hc_in_ports_hardwired;
    DEV_HC_PORT_LIST_TABLE m_hc_out_ports;
    DEV_HC_PORT_LIST_TABLE m_hc_out_ports_hardwired;
    MEM_VECTOR<std::string> m_cnames;
    DEV_HC_PORT_TYPE_TABLE m_hc_in_port_types;
    DEV_HC_PORT_TYPE_TABLE m_hc_out_port_types;
    std::string m_version;
    DEV_FAMILY_ENUM m_family = DEV_FAMILY_INVALID;
    std::string m_pnr_version;
    MEM_VECTOR<int> m_rec_type_to_lib_id;
};

/// The handle that the device holds; it owns its body and forwards every query.
class DEV_API DEV_HC_INFO : public MEM_TRACKED<DEV_HC_INFO> {
public:
    explicit DEV_HC_INFO(DEV_HC_INFO_BODY* body);
    ~DEV_HC_INFO();

    DEV_HC_INFO(DEV_HC_INFO const&) = delete;
    DEV_HC_INFO& operator=(DEV_HC_INFO const&) = delete;

    DEV_HC_INFO_BODY* get_body() const { return m_body; }

    DEV_HC_RECORD_ENUM get_cell_record_type(int id) const { return m_body->get_cell_record_type(id); }
    CDB_WYSIWYG_TYPE get_cell_wys_type(int id) const { return m_body->get_cell_wys_type(id); }
    bool get_cell_name(int id, std::string* name) const { return m_body->get_cell_name(id, name); }
    template <class T>
    bool get_record_value(int id, DEV_HC_FIELD_ENUM field, T* value) const {
        return m_body->get_record_value(id, field, value);
    }
    int get_building_block_count(int id) const { return m_body->get_building_block_count(id); }
    DB_INPUT_PORT_TYPE get_mapped_input_port(int id, DB_INPUT_PORT_TYPE type) const {
        return m_body->get_mapped_input_port(id, type);
    }
    bool get_input_ports(int id, std::vector<DEV_HC_IPORT*>* ports) const {
        return m_body->get_input_ports(id, ports);
    }
    bool get_output_ports(int id, std::vector<DEV_HC_OPORT*>* ports) const {
        return m_body->get_output_ports(id, ports);
    }
    bool get_logically_equivalent_cell_ids(int id, std::vector<int>* equivalent_ids) const {
        return m_body->get_logically_equivalent_cell_ids(id, equivalent_ids);
    }
    int get_hc_id(char const* name) const { return m_body->get_hc_id(name); }
    char const* get_version() const { return m_body->get_version(); }
    char const* get_pnr_version() const { return m_body->get_pnr_version(); }
    std::string get_version(DEV_HC_RECORD_ENUM rec) const { return m_body->get_version(rec); }
    DEV_HC_PORT_NAMES const* get_input_ports(std::string const& cname, bool hardwired) const {
        return m_body->get_input_ports(cname, hardwired);
    }
    DEV_HC_PORT_NAMES const* get_output_ports(std::string const& cname, bool hardwired) const {
        return m_body->get_output_ports(cname, hardwired);
    }
    bool get_input_port_bool_data(std::string const& cname, std::string const& port,
                                  DEV_HC_PORT_BOOL_DATA_ENUM key, bool* value) const {
        return m_body->get_input_port_bool_data(cname, port, key, value);
    }
    bool get_output_port_bool_data(std::string const& cname, std::string const& port,
                                   DEV_HC_PORT_BOOL_DATA_ENUM key, bool* value) const {
        return m_body->get_output_port_bool_data(cname, port, key, value);
    }
    template <class T>
    int get_matching_records(DEV_HC_RECORD_ENUM rec, DEV_HC_FIELD_ENUM field, T const& value,
                             std::vector<int>* ids_matched, bool refine) const {
        return m_body->get_matching_records(rec, field, value, ids_matched, refine);
    }
    void unload_library_data(DEV_HC_RECORD_ENUM rec) { m_body->unload_library_data(rec); }
    void unload_cell_data_except(std::vector<int> const& ids) { m_body->unload_cell_data_except(ids); }

private:
    DEV_HC_INFO_BODY* m_body;
};
