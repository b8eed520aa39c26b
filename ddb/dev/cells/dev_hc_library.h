// One hard-cell library: the cells of one record type of a family, each with its typed field values and its
// input and output ports.
//
// A cell is addressed by its universal id, (slot << 8) | library id, where the slot is its index in the
// library's record store and the library id its slot among the registry's 256. The library header (record
// type, atom type, the fields that its cells carry and their columns, version) comes with the registry; the
// cells come from the library's own archive the first time a query needs them, and can be unloaded again.
//
// Cells are found by name and by LUT mask through two indexes, and by any other field by a scan. Both indexes
// follow the cells: loading or unloading clears them, and a change of the cells (a type block read, a cell
// deleted) drops the LUT-mask index, which is rebuilt by the next 64-bit search.
#pragma once

#include "ddb/dev/cells/dev_hc_port.h"
#include "ddb/dev/dev_module.h"
#include "h/pdb_stl_sys.h"
#include "h/vtl_hash_sys.h"
#include "h/vtl_ops_sys.h"
#include "host/core/mem_containers.h"
#include "host/core/pdb_object.h"
#include "host/names/cdb_wysiwyg_type.h"
#include "host/names/db_port_type_enums.h"
#include "host/names/dev_family_enum.h"
#include "host/names/dev_hc_field_enum.h"
#include "host/names/dev_hc_record_enum.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class DEV_ARCHIVE;
class DEV_LINE_SOURCE;
class DEV_SMART_VALUE;
class FIO_PATH;

/// The universal id of no cell.
inline constexpr int DEV_ILLEGAL_HC_ID = -1;

/// The slot of a universal id, and its library id (its low byte, also for negative ids).
inline int dev_hc_slot_of(int id) {
    return id >> 8;
}
inline int dev_hc_library_of(int id) {
    return id & 255;
}

/// The ids that searches hand out.
using DEV_HC_ID_VEC = std::vector<int>;
using DEV_HC_IPORT_MAP = MEM_VECTOR<int>;

/// One cell: a value per column of its library (null where not given) and its ports, in file order.
class DEV_API DEV_HC_CELL_DESC : public PDB_OBJECT<DEV_HC_CELL_DESC> {
public:
    DEV_HC_CELL_DESC();
    ~DEV_HC_CELL_DESC();

    MEM_VECTOR<std::unique_ptr<DEV_SMART_VALUE>> fields;
    MEM_VECTOR<DEV_HC_IPORT_BODY> iports;
    MEM_VECTOR<DEV_HC_OPORT_BODY> oports;

private:
    friend PDB_ACCESS;
    static void pdb_fields(PDB_FIELDS<DEV_HC_CELL_DESC>& fields);
};

/// The input-port swap map as archives keep it: a presence flag, then the entries.
struct DEV_API DEV_HC_IPORT_MAP_SLOT {
    /// The map, booked to the library like its entries.
    struct MAP final : DEV_HC_IPORT_MAP, MEM_TRACKED<MAP> {};
    std::unique_ptr<MAP> m_map;

    friend DEV_API PDB_SEGMENT& operator<<(DEV_HC_IPORT_MAP_SLOT& slot, PDB_SEGMENT& segment);
};

/// The cells of a library, by slot (null for a hole), and its input-port swap map.
class DEV_API DEV_HC_LIB_DATA : public PDB_OBJECT<DEV_HC_LIB_DATA> {
public:
    DEV_HC_LIB_DATA();
    ~DEV_HC_LIB_DATA();

    /// The record of a slot; null for a slot out of range or a hole.
    DEV_HC_CELL_DESC* get_record(int lsid) const;
    /// The value of a slot's record at a column; null where there is none.
    DEV_SMART_VALUE* get_value(int lsid, int field_index) const;
    /// Stores the record at `lsid` (appended for -1, the slots growing with holes as needed) and returns its
    /// slot. A record already in the slot is the caller's to destroy first. Below -1 is a fatal error.
    int add_record(std::unique_ptr<DEV_HC_CELL_DESC> record, std::string const& name, int lsid);

    /// The map as text: "{", a "{a b}" pair per swapped type, "}". False, with "", for a library without map.
    bool get_iport_map_string(int, std::string* value_str) const;
    /// Replaces the map by the pairs of the text; false for a bad pair (those before it stay) or no pair.
    bool set_iport_map_from_string(std::string const& text);

    std::size_t size() const { return m_data.size(); }
    DEV_HC_IPORT_MAP const* iport_map() const { return m_iport_map.m_map.get(); }

    MEM_VECTOR<std::unique_ptr<DEV_HC_CELL_DESC>> m_data;
    DEV_HC_IPORT_MAP_SLOT m_iport_map;

private:
    friend PDB_ACCESS;
    static void pdb_fields(PDB_FIELDS<DEV_HC_LIB_DATA>& fields);
};

class DEV_API DEV_HC_LIBRARY : public PDB_OBJECT<DEV_HC_LIBRARY> {
public:
    /// The bucket of a LUT mask mixes both halves, since masks of few inputs leave the high half empty.
    struct LUTMASK_OPS {
        static unsigned hash(std::uint64_t key) {
            auto const low = static_cast<std::uint32_t>(key);
            auto const high = static_cast<std::uint32_t>(key >> 32);
            return (low << 1) ^ (high >> 1);
        }
        static bool equal(std::uint64_t left, std::uint64_t right) { return left == right; }
    };
    /// The ids of one LUT mask in the index, booked to the library like the index.
    struct LUTMASK_IDS final : MEM_VECTOR<int>, MEM_TRACKED<LUTMASK_IDS> {};

    DEV_HC_LIBRARY(DEV_HC_RECORD_ENUM rec, int library_id);
    /// The header that the archive reader fills.
    DEV_HC_LIBRARY();
    /// Unloads the cells first.
    ~DEV_HC_LIBRARY();

    DEV_HC_LIBRARY(DEV_HC_LIBRARY const&) = delete;
    DEV_HC_LIBRARY& operator=(DEV_HC_LIBRARY const&) = delete;

    // ---- Queries. Those that need cells load them from the archive on first use.

    /// The cell's name; false when it has none.
    bool get_name(int id, std::string* name);
    /// The same for a slot, without loading.
    bool get_name_internal(int lsid, std::string* name) const;
    /// The universal id of the cell of that name, in any case, or -1.
    int find_hc_id(std::string const& name);
    /// The cell's value of the field, or null. The library keeps it.
    DEV_SMART_VALUE* get_value(int id, DEV_HC_FIELD_ENUM field);
    /// A new value of the field's kind from its text, or null when the text does not fit. The caller owns it.
    DEV_SMART_VALUE* create_value(DEV_HC_FIELD_ENUM field, std::string const& text) const;
    /// Whether the record is complete and lists as many inputs as it says; else the reason.
    bool record_is_valid(DEV_HC_CELL_DESC const* record, std::string* reason) const;
    /// The input port type that `type` is swapped with in this library, or `type`.
    DB_INPUT_PORT_TYPE get_mapped_input_port(int id, DB_INPUT_PORT_TYPE type);
    /// The cell's ports (with the reduced port set, its substitute's), or null.
    MEM_VECTOR<DEV_HC_IPORT_BODY> const* get_iports(int id);
    MEM_VECTOR<DEV_HC_OPORT_BODY> const* get_oports(int id);
    /// The cell whose ports stand in for this one's in the reduced port set, else the cell itself.
    DEV_HC_CELL_DESC* find_substitute_record_for_ports(int id);
    /// Appends the universal id of every slot, holes included; returns the number of slots.
    int get_all_records(DEV_HC_ID_VEC* ids);

    /// Appends the ids of the cells whose field equals the value (strings without regard to case), or with
    /// `refine` keeps only those of the ids of this library that match. Field 26 stands for every cell.
    /// Returns the number of ids of this library matched.
    int get_matching_records(DEV_HC_FIELD_ENUM field, bool const& value, DEV_HC_ID_VEC* ids_matched,
                             bool refine);
    int get_matching_records(DEV_HC_FIELD_ENUM field, std::string const& value, DEV_HC_ID_VEC* ids_matched,
                             bool refine);
    int get_matching_records(DEV_HC_FIELD_ENUM field, int const& value, DEV_HC_ID_VEC* ids_matched,
                             bool refine);
    int get_matching_records(DEV_HC_FIELD_ENUM field, unsigned long long const& value,
                             DEV_HC_ID_VEC* ids_matched, bool refine);

    /// Builds the LUT-mask index from the cells, which must be loaded.
    void create_lutmask_lookup();
    /// Pads a hexadecimal LUT-mask name with zeros to the digits of its cell's inputs.
    void pad_lutmask_name(int lsid, std::string* rec_name) const;

    /// Frees one cell; its slot becomes a hole, its name stays known.
    void delete_cell(int id);
    /// Frees the cells and both indexes; the header stays.
    void unload_data();

    // ---- Text (the library's block of a library file, its record in the registry file)

    /// Writes the library's block; returns the number of modules written. Writes nothing without cells.
    int write_library(DEV_ARCHIVE* fp, DEV_FAMILY_ENUM family) const;
    /// Reads a type block from the line after its "type" line to its "end_type" line, merging its modules
    /// with the cells present. Returns the number of distinct module names.
    int read_library_file(DEV_LINE_SOURCE& input, DEV_FAMILY_ENUM family);
    /// Writes the library's record body of the registry file.
    void write_library_info(DEV_ARCHIVE* fp) const;
    /// Reads a record body of the registry file, up to its "end_record" line.
    void read_library_info(DEV_LINE_SOURCE& input);

    // ---- Archives

    /// Replaces the cells by those of the archive at the path, or at the library's own path. False, with no
    /// cells, when the archive has none; a damaged archive throws.
    bool load_library_from_pdb(FIO_PATH const* path);
    bool write_library_to_pdb(FIO_PATH const* path, int compression_level) const;

    // ---- The header

    DEV_HC_RECORD_ENUM m_rec_enum;
    int m_id_mask;
    CDB_WYSIWYG_TYPE m_wys_type = CDB_MAXIMUM_WYSIWYG_TYPE_ENUM;
    int m_rec_size = 0;
    /// By field: its column, or -1.
    MEM_VECTOR<int> m_valid_fields;
    std::string m_version;
    DEV_FAMILY_ENUM m_family = DEV_FAMILY_INVALID;

    std::unique_ptr<DEV_HC_LIB_DATA> m_records;
    VTL_HASH<std::uint64_t, std::unique_ptr<LUTMASK_IDS>, LUTMASK_OPS> m_ids_by_lutmask;
    VTL_HASH<std::string, int, VTL_CASE_INSENSITIVE_STL_STRING_OPS> m_id_by_name;
    std::string m_library_path;

    /// The column of a field, or -1.
    int column_of(DEV_HC_FIELD_ENUM field) const {
        return field >= 0 && static_cast<std::size_t>(field) < m_valid_fields.size() ? m_valid_fields[field]
                                                                                     : -1;
    }

private:
    friend PDB_ACCESS;
    static void pdb_fields(PDB_FIELDS<DEV_HC_LIBRARY>& fields);

    /// Logs the chain lengths of the LUT-mask index, which must hold entries.
    void log_lutmask_chains() const;

    /// Loads the cells when absent; false, after the debug line when `say`, when they stay absent.
    bool has_cells(bool say = true);
    DEV_SMART_VALUE* value_at(int lsid, DEV_HC_FIELD_ENUM field) const;
    template <class T>
    int search(DEV_HC_FIELD_ENUM field, T const& value, DEV_HC_ID_VEC* ids_matched, bool refine);
    template <class BODY>
    MEM_VECTOR<BODY> const* ports(int id);
    void rebuild_name_index();
};
