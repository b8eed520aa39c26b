// The pads of one device: device-wide values, the pads by pad id, global id and name, the default pad that
// they inherit from, and the device's I/O standard descriptors and I/O rules.
//
// A device opener creates the handle over a new body, links the body to the device and calls `load_data`,
// which reads the installed pad file: an archive replaces the body, a text file fills it. The body owns
// every pad, descriptor and rule; the tables only point at them.
#pragma once

#include "ddb/dev/pads/dev_pad.h"
#include "host/core/pdb_archive.h"
#include "host/names/dev_device_list.h"
#include "host/names/dev_pad_info_keys.h"

#include <memory>

class DEV_DEVICE;
class FIO_PATH;

using DEV_PAD_NAME_TABLE = VTL_HASH<std::string, unsigned, VTL_CASE_INSENSITIVE_STL_STRING_OPS>;
using DEV_GLOBAL_ID_TABLE = VTL_HASH<unsigned, unsigned>;

class DEV_API DEV_PAD_INFO_BODY : public PDB_OBJECT<DEV_PAD_INFO_BODY> {
public:
    /// An empty database without a default pad; the archive reader builds bodies with it.
    DEV_PAD_INFO_BODY();
    /// An empty database with an empty default pad. The argument is not used.
    explicit DEV_PAD_INFO_BODY(int);
    ~DEV_PAD_INFO_BODY();

    // The database's own values. A key past its bound, or one never set, is fatal on reading.
    bool is_valid_bool_enum(DEV_PAD_INFO_BOOL_DATA_ENUM key) const { return m_bool.is_valid(key); }
    bool is_valid_int_enum(DEV_PAD_INFO_INT_DATA_ENUM key) const { return m_int.is_valid(key); }
    bool is_valid_string_enum(DEV_PAD_INFO_STRING_DATA_ENUM key) const { return m_string.is_valid(key); }
    bool is_valid_vec_string_enum(DEV_PAD_INFO_VEC_STRING_DATA_ENUM key) const {
        return m_vec_string.is_valid(key);
    }
    bool is_valid_vec_int_enum(DEV_PAD_INFO_VEC_INT_DATA_ENUM key) const { return m_vec_int.is_valid(key); }
    bool is_valid_2d_int_enum(DEV_PAD_INFO_2D_INT_DATA_ENUM key) const { return m_2d_int.is_valid(key); }
    bool get_bool_data(DEV_PAD_INFO_BOOL_DATA_ENUM key) const { return m_bool.get(key); }
    int get_int_data(DEV_PAD_INFO_INT_DATA_ENUM key) const { return m_int.get(key); }
    std::string const& get_string_data(DEV_PAD_INFO_STRING_DATA_ENUM key) const { return m_string.get(key); }
    DEV_VEC_STRING const& get_vec_string_data(DEV_PAD_INFO_VEC_STRING_DATA_ENUM key) const {
        return m_vec_string.get(key);
    }
    DEV_VEC_INT const& get_vec_int_data(DEV_PAD_INFO_VEC_INT_DATA_ENUM key) const {
        return m_vec_int.get(key);
    }
    DEV_2D_INT const& get_2d_int_data(DEV_PAD_INFO_2D_INT_DATA_ENUM key) const { return m_2d_int.get(key); }
    void set_bool_data(DEV_PAD_INFO_BOOL_DATA_ENUM key, bool value) { m_bool.set(key, value); }
    void set_int_data(DEV_PAD_INFO_INT_DATA_ENUM key, int value) { m_int.set(key, value); }
    void set_string_data(DEV_PAD_INFO_STRING_DATA_ENUM key, std::string const& value) {
        m_string.set(key, value);
    }
    void set_vec_string_data(DEV_PAD_INFO_VEC_STRING_DATA_ENUM key, DEV_VEC_STRING const& value) {
        m_vec_string.set(key, value);
    }
    void set_vec_int_data(DEV_PAD_INFO_VEC_INT_DATA_ENUM key, DEV_VEC_INT const& value) {
        m_vec_int.set(key, value);
    }
    void set_2d_int_data(DEV_PAD_INFO_2D_INT_DATA_ENUM key, DEV_2D_INT const& value) {
        m_2d_int.set(key, value);
    }

    /// INT_PAD_COUNT; fatal while it is unset.
    int get_number_of_pads() const { return get_int_data(DEV_PAD_INFO_INT_PAD_COUNT); }

    /// Gives the pad the next pad id and takes it over.
    void add_pad(DEV_PAD* pad);
    /// The pad with that id, or null. The database keeps it.
    DEV_PAD* get_pad(unsigned pad_id) const;
    DEV_PAD_BODY* get_default_pad_body() const { return m_default_pad_body.get(); }

    /// Enters gid for the pad; with `set_pad_gid`, a new gid also becomes the pad's INT_GLOBAL_ID, and the
    /// pad must exist. A gid that names another pad already is fatal.
    void add_to_ids_by_global_id_hash(unsigned gid, unsigned pad_id, bool set_pad_gid);
    /// The pad id of gid, or 0xFFFFFFFF.
    unsigned get_pad_id_by_global_id(unsigned gid) const;
    DEV_PAD* get_pad_by_global_id(unsigned gid) const { return get_pad(get_pad_id_by_global_id(gid)); }
    /// Every gid of the pad, in table order. One call scans the whole table.
    void get_pad_gids(unsigned pad_id, MEM_VECTOR<unsigned>* gids) const;
    DEV_GLOBAL_ID_TABLE const& get_ids_by_global_id() const { return m_ids_by_global_id; }

    /// Enters the name for the pad unless some pad has it already, in any letter case.
    void add_to_ids_by_string_hash(std::string const& name, unsigned pad_id);
    /// The pad id of the name in any letter case, or 0xFFFFFFFF.
    unsigned get_pad_id_by_string(std::string const& name) const;
    DEV_PAD* get_pad_by_string(std::string const& name) const { return get_pad(get_pad_id_by_string(name)); }
    /// Every name, spelled as entered, in table order.
    void get_pad_id_by_string_keys(MEM_VECTOR<std::string>* keys) const;
    DEV_PAD_NAME_TABLE const& get_ids_by_string() const { return m_ids_by_string; }

    /// The device link, which is not stored in archives. Reading pad text needs it.
    void set_device(DEV_DEVICE* device) { m_device = device; }
    DEV_DEVICE* get_device() const { return m_device; }

    /// Frees every pad, the default pad, every descriptor and rule; empties the values and the tables. The
    /// device link stays.
    void destroy_data();

    // I/O standard descriptors. The database takes over what is added.
    void add_io_standard(DEV_IO_STANDARD_DESC* desc);
    void add_to_io_standards_by_string_hash(std::string const& name, DEV_IO_STANDARD_DESC* desc);
    DEV_IO_STANDARD_DESC* get_io_standard_by_string(std::string const& name) const;
    MEM_VECTOR<DEV_IO_STANDARD_DESC*> const& get_io_standard_descs() const { return m_io_standards; }
    MEM_VECTOR<DEV_IO_STANDARD_ENUM> const& get_io_standard_enums() const { return m_io_standard_enums; }
    /// The standard's default descriptor, or null; the standard must lie in 1 to 104.
    DEV_IO_STANDARD_DESC* get_default_desc_for_io_standard(DEV_IO_STANDARD_ENUM key) const;
    /// INT_DEFAULT_IO_STANDARD; fatal while it is unset.
    DEV_IO_STANDARD_ENUM get_default_io_standard_enum() const;
    /// Lists the standards of the descriptors and picks each one's default descriptor, the last one marked.
    /// A standard without one is fatal.
    void fill_in_io_standard_enums();
    /// Takes the descriptor out of every pad and table, then frees it. The default descriptor of the device's
    /// default standard cannot go.
    void remove_io_standard(DEV_IO_STANDARD_DESC* desc);
    void remove_all_io_standards();

    // I/O rules. The database takes over what is added.
    void add_io_rule(DEV_IO_RULE* rule);
    MEM_VECTOR<DEV_IO_RULE*> const& get_io_rules() const { return m_io_rules; }
    /// The last rule of that enum, or null.
    DEV_IO_RULE* get_io_rule_by_enum(DEV_IO_RULE_ENUM io_rule_enum) const;
    void remove_all_io_rules();

    /// Fills the body from pad text. Every fault of the file is fatal.
    void read_pad_file(FIO_PATH const& path);
    /// Writes pad text, plain at level 0 or compressed at 1 to 9. A file that cannot be written is fatal.
    void write_pad_file(FIO_PATH const& path, int compression_level);
    /// Stores the body in a ".ddb" archive, uncompressed or with LZMA2. False when the store failed, which
    /// leaves an existing archive as it was.
    bool write_pad_to_pdb(FIO_PATH const& path, int compression_level, CLW_COMPRESSION_TYPE compression_type);
    /// A new body read from a ".ddb" archive, owned by the caller, or null when the archive holds none. A
    /// damaged archive throws PDB_DATABASE_EXCEPTION.
    static DEV_PAD_INFO_BODY* load_pad_from_pdb(FIO_PATH const& path);

private:
    friend PDB_ACCESS;
    static void pdb_fields(PDB_FIELDS<DEV_PAD_INFO_BODY>& fields);

    MEM_VECTOR<std::unique_ptr<DEV_PAD>> m_pad_list;
    std::unique_ptr<DEV_PAD_BODY> m_default_pad_body;
    DEV_DEVICE* m_device = nullptr;
    DEV_KEYED_FIELDS<DEV_BOOL_KIND, DEV_PAD_INFO_BOOL_DATA_ENUM> m_bool;
    DEV_KEYED_FIELDS<DEV_INT_KIND, DEV_PAD_INFO_INT_DATA_ENUM> m_int;
    DEV_KEYED_FIELDS<DEV_STRING_KIND, DEV_PAD_INFO_STRING_DATA_ENUM> m_string;
    DEV_KEYED_FIELDS<DEV_VEC_STRING_KIND, DEV_PAD_INFO_VEC_STRING_DATA_ENUM> m_vec_string;
    DEV_KEYED_FIELDS<DEV_VEC_INT_KIND, DEV_PAD_INFO_VEC_INT_DATA_ENUM> m_vec_int;
    DEV_KEYED_FIELDS<DEV_2D_INT_KIND, DEV_PAD_INFO_2D_INT_DATA_ENUM> m_2d_int;
    DEV_GLOBAL_ID_TABLE m_ids_by_global_id;
    DEV_PAD_NAME_TABLE m_ids_by_string;
    /// Owned, as are the rules.
    MEM_VECTOR<DEV_IO_STANDARD_DESC*> m_io_standards;
    VTL_HASH<std::string, DEV_IO_STANDARD_DESC*, VTL_STL_STRING_OPS> m_io_standards_by_string;
    std::array<DEV_IO_STANDARD_DESC*, DEV_IO_STANDARD_MAX> m_default_io_standards_by_enum{};
    MEM_VECTOR<DEV_IO_STANDARD_ENUM> m_io_standard_enums;
    MEM_VECTOR<DEV_IO_RULE*> m_io_rules;
};

/// The handle that a device holds. It owns its body, which is never null.
class DEV_API DEV_PAD_INFO {
public:
    explicit DEV_PAD_INFO(DEV_PAD_INFO_BODY* body);
    ~DEV_PAD_INFO();
    DEV_PAD_INFO(DEV_PAD_INFO const&) = delete;
    DEV_PAD_INFO& operator=(DEV_PAD_INFO const&) = delete;

    DEV_PAD_INFO_BODY* get_body() const { return m_body.get(); }

    DEV_PAD* get_pad(unsigned pad_id) const { return m_body->get_pad(pad_id); }
    DEV_PAD* get_pad_by_global_id(unsigned gid) const { return m_body->get_pad_by_global_id(gid); }
    unsigned get_pad_id_by_global_id(unsigned gid) const { return m_body->get_pad_id_by_global_id(gid); }
    int get_number_of_pads() const { return m_body->get_number_of_pads(); }

    bool is_valid_bool_enum(DEV_PAD_INFO_BOOL_DATA_ENUM key) const { return m_body->is_valid_bool_enum(key); }
    bool is_valid_int_enum(DEV_PAD_INFO_INT_DATA_ENUM key) const { return m_body->is_valid_int_enum(key); }
    bool is_valid_string_enum(DEV_PAD_INFO_STRING_DATA_ENUM key) const {
        return m_body->is_valid_string_enum(key);
    }
    bool is_valid_vec_string_enum(DEV_PAD_INFO_VEC_STRING_DATA_ENUM key) const {
        return m_body->is_valid_vec_string_enum(key);
    }
    bool is_valid_vec_int_enum(DEV_PAD_INFO_VEC_INT_DATA_ENUM key) const {
        return m_body->is_valid_vec_int_enum(key);
    }
    bool is_valid_2d_int_enum(DEV_PAD_INFO_2D_INT_DATA_ENUM key) const {
        return m_body->is_valid_2d_int_enum(key);
    }
    bool get_bool_data(DEV_PAD_INFO_BOOL_DATA_ENUM key) const { return m_body->get_bool_data(key); }
    int get_int_data(DEV_PAD_INFO_INT_DATA_ENUM key) const { return m_body->get_int_data(key); }
    std::string const& get_string_data(DEV_PAD_INFO_STRING_DATA_ENUM key) const {
        return m_body->get_string_data(key);
    }
    DEV_VEC_STRING const& get_vec_string_data(DEV_PAD_INFO_VEC_STRING_DATA_ENUM key) const {
        return m_body->get_vec_string_data(key);
    }
    DEV_VEC_INT const& get_vec_int_data(DEV_PAD_INFO_VEC_INT_DATA_ENUM key) const {
        return m_body->get_vec_int_data(key);
    }
    DEV_2D_INT const& get_2d_int_data(DEV_PAD_INFO_2D_INT_DATA_ENUM key) const {
        return m_body->get_2d_int_data(key);
    }

    DEV_IO_STANDARD_ENUM get_default_io_standard_enum() const {
        return m_body->get_default_io_standard_enum();
    }
    DEV_IO_STANDARD_DESC* get_default_desc_for_io_standard(DEV_IO_STANDARD_ENUM key) const {
        return m_body->get_default_desc_for_io_standard(key);
    }
    MEM_VECTOR<DEV_IO_STANDARD_DESC*> const& get_io_standard_descs() const {
        return m_body->get_io_standard_descs();
    }
    MEM_VECTOR<DEV_IO_STANDARD_ENUM> const& get_io_standard_enums() const {
        return m_body->get_io_standard_enums();
    }
    MEM_VECTOR<DEV_IO_RULE*> const& get_io_rules() const { return m_body->get_io_rules(); }

    /// Loads the device's or part's installed pad file; a missing one is fatal. An archive replaces the body
    /// only once it has been read; a damaged archive throws and leaves the body as it was.
    bool load_data(DEV_DEVICE_ENUM device);
    bool load_data(DEV_PART_ENUM part);
    /// Reads the archive at `path`, or with "dev_load_pad_info_from_ascii" the pad text beside it into the
    /// present body. False when nothing was read; the body then stays as it was.
    bool load_data(FIO_PATH const& path);

private:
    bool load_found_file(FIO_PATH const& path);
    bool replace_body_from_pdb(FIO_PATH const& path);

    std::unique_ptr<DEV_PAD_INFO_BODY> m_body;
};
