// A device's routing-switch info: a descriptor per routing switch that its data file declares, found by
// switch type, by position, by declared name and by mcf string; a descriptor per pass tree; and one record of
// device-wide routing values.
//
// The switch types are shared with the delay library, which keys its switch delays by them. Lookups by type
// are array slots and lookups by name one hash lookup; the string lists hand out pointers into the
// descriptors' own strings, valid until the info changes.
//
// The info is loaded from the device's installed "rsi" file, an archive or text (`load_data`), and written in
// both forms by the build tools.
#pragma once

#include "ddb/dev/dev_module.h"
#include "ddb/dev/switches/dev_routing_switch_desc.h"
#include "h/vtl_hash_sys.h"
#include "h/vtl_ops_sys.h"
#include "host/core/pdb_object.h"
#include "host/names/dev_device_list.h"

#include <array>
#include <memory>
#include <string>

class DEV_BASIC_INFO;
class FIO_PATH;

class DEV_API DEV_ROUTING_SWITCH_INFO_BODY : public PDB_OBJECT<DEV_ROUTING_SWITCH_INFO_BODY> {
public:
    static constexpr int STRING_KEYS = DEV_ROUTING_SWITCH_DESC_STRING_DATA_MAX;
    using STRING_LIST = std::array<char const*, DEV_ROUTING_SWITCH_MAX>;
    using STRING_LISTS = std::array<STRING_LIST, STRING_KEYS>;

    DEV_ROUTING_SWITCH_INFO_BODY();
    ~DEV_ROUTING_SWITCH_INFO_BODY();

    DEV_ROUTING_SWITCH_INFO_BODY(DEV_ROUTING_SWITCH_INFO_BODY const&) = delete;
    DEV_ROUTING_SWITCH_INFO_BODY& operator=(DEV_ROUTING_SWITCH_INFO_BODY const&) = delete;

    DEV_ROUTING_GLOBAL_INFO* get_global_info() const { return m_global_info.get(); }
    /// The descriptor of that type, or null. A type outside 0 to 425 is a fatal internal error.
    DEV_ROUTING_SWITCH_DESC* get_routing_switch_by_enum(DEV_ROUTING_SWITCH_ENUM key) const;
    DEV_PASS_TREE_DESC* get_pass_tree_by_enum(DEV_PASS_TREE_ENUM key) const;
    /// By position in the order of adding; out of range is fatal.
    DEV_ROUTING_SWITCH_DESC* get_routing_switch_by_id(int id) const;
    DEV_PASS_TREE_DESC* get_pass_tree_by_id(int id) const;
    /// By the name that the file declared, exactly; null when absent.
    DEV_ROUTING_SWITCH_DESC* get_routing_switch_by_string(char const* name) const;
    DEV_PASS_TREE_DESC* get_pass_tree_by_string(char const* name) const;
    /// -1 for an mcf string that the file did not give.
    int get_routing_switch_enum_by_mcf_string(char const* mcf) const;

    /// For a type without a switch these two are fatal.
    bool has_nlspc_string_by_enum(DEV_ROUTING_SWITCH_ENUM key) const;
    std::string const& get_nlspc_string_by_enum(DEV_ROUTING_SWITCH_ENUM key) const;
    /// Per type, the switch's nlspc string or null; refilled at every call.
    STRING_LIST const& get_nlspc_string_list();
    /// Per STRING key and type, the switch's string or null; refilled at every call.
    STRING_LISTS const& get_all_string_lists();

    /// Takes the descriptor over; it gets the next id and, unless its type is -1, its type's slot.
    void add_routing_switch(DEV_ROUTING_SWITCH_DESC* desc);
    void add_pass_tree(DEV_PASS_TREE_DESC* desc);
    /// A name entered again must name the same descriptor or type.
    void add_to_routing_switches_by_string_hash(std::string const& name, DEV_ROUTING_SWITCH_DESC* desc);
    void add_to_pass_trees_by_string_hash(std::string const& name, DEV_PASS_TREE_DESC* desc);
    void add_to_routing_switch_enums_by_mcf_string_hash(std::string const& name,
                                                        DEV_ROUTING_SWITCH_ENUM type);
    /// Attaches a new, empty global record when there is none, and returns it.
    DEV_ROUTING_GLOBAL_INFO* get_or_create_routing_global_info();

    void set_initialized() { m_initialized = true; }
    bool is_initialized() const { return m_initialized; }

    /// Empties the info, which can be filled again.
    void destroy_data();

    std::size_t switch_count() const { return m_routing_switches.size(); }
    std::size_t pass_tree_count() const { return m_pass_trees.size(); }
    MEM_VECTOR<DEV_ROUTING_SWITCH_ENUM> const& get_routing_switch_enums() const {
        return m_routing_switch_enums;
    }
    MEM_VECTOR<DEV_PASS_TREE_ENUM> const& get_pass_tree_enums() const { return m_pass_tree_enums; }
    /// The name under which a descriptor was declared; empty when it has none.
    std::string declared_name_of(DEV_ROUTING_SWITCH_DESC const* desc) const;
    std::string declared_name_of(DEV_PASS_TREE_DESC const* desc) const;

    /// Reads the rsi text file into this info; every error is a fatal data-file error.
    void read_rsi_file(FIO_PATH const& path);
    /// Writes the rsi text file; a file that cannot be written is a fatal internal error naming it.
    void write_rsi_file(FIO_PATH const& path, int compression_level);
    /// False when the archive could not be written.
    bool write_rsi_to_pdb(FIO_PATH const& path, int compression_level) const;
    /// A new body that the caller owns, or null when the archive holds none; a damaged archive throws.
    static DEV_ROUTING_SWITCH_INFO_BODY* load_rsi_from_pdb(FIO_PATH const& path);

private:
    friend PDB_ACCESS;
    friend class DEV_RSI_PARSER;
    static void pdb_fields(PDB_FIELDS<DEV_ROUTING_SWITCH_INFO_BODY>& fields);

    std::unique_ptr<DEV_ROUTING_GLOBAL_INFO> m_global_info;
    MEM_VECTOR<std::unique_ptr<DEV_ROUTING_SWITCH_DESC>> m_routing_switches;
    MEM_VECTOR<std::unique_ptr<DEV_PASS_TREE_DESC>> m_pass_trees;
    std::array<DEV_ROUTING_SWITCH_DESC*, DEV_ROUTING_SWITCH_MAX> m_routing_switches_by_enum{};
    std::array<DEV_PASS_TREE_DESC*, DEV_PASS_TREE_MAX> m_pass_trees_by_enum{};
    MEM_VECTOR<DEV_ROUTING_SWITCH_ENUM> m_routing_switch_enums;
    MEM_VECTOR<DEV_PASS_TREE_ENUM> m_pass_tree_enums;
    VTL_HASH<std::string, int, VTL_STL_STRING_OPS> m_routing_switch_enums_by_mcf_string;
    VTL_HASH<std::string, DEV_ROUTING_SWITCH_DESC*, VTL_STL_STRING_OPS> m_routing_switches_by_string;
    VTL_HASH<std::string, DEV_PASS_TREE_DESC*, VTL_STL_STRING_OPS> m_pass_trees_by_string;

    bool m_initialized = false;
    STRING_LIST m_nlspc_strings{};
    /// The table of get_all_string_lists, made on its first call.
    struct TRACKED_STRING_LISTS : MEM_TRACKED<TRACKED_STRING_LISTS> {
        STRING_LISTS m_lists{};
    };
    std::unique_ptr<TRACKED_STRING_LISTS> m_string_lists;
};

/// The handle that the device holds; it owns its body.
class DEV_API DEV_ROUTING_SWITCH_INFO : public MEM_TRACKED<DEV_ROUTING_SWITCH_INFO> {
public:
    explicit DEV_ROUTING_SWITCH_INFO(DEV_ROUTING_SWITCH_INFO_BODY* body);
    ~DEV_ROUTING_SWITCH_INFO();

    DEV_ROUTING_SWITCH_INFO(DEV_ROUTING_SWITCH_INFO const&) = delete;
    DEV_ROUTING_SWITCH_INFO& operator=(DEV_ROUTING_SWITCH_INFO const&) = delete;

    DEV_ROUTING_SWITCH_INFO_BODY* get_body() const { return m_body; }

    /// Loads the device's installed "rsi" file unless the data is loaded; true when it is. A missing file is
    /// a fatal internal error. An archive replaces the body only when it yields one; an archive that throws
    /// leaves the old body, not loaded, and the exception passes on.
    bool load_data(DEV_DEVICE_ENUM device, DEV_BASIC_INFO* basic_info);
    bool is_data_loaded() const { return m_body->is_initialized(); }
    void destroy_data() { m_body->destroy_data(); }

    DEV_ROUTING_GLOBAL_INFO* get_global_info() const { return m_body->get_global_info(); }
    DEV_ROUTING_SWITCH_DESC* get_routing_switch_by_enum(DEV_ROUTING_SWITCH_ENUM key) const {
        return m_body->get_routing_switch_by_enum(key);
    }
    DEV_PASS_TREE_DESC* get_pass_tree_by_enum(DEV_PASS_TREE_ENUM key) const {
        return m_body->get_pass_tree_by_enum(key);
    }
    DEV_ROUTING_SWITCH_DESC* get_routing_switch_by_string(char const* name) const {
        return m_body->get_routing_switch_by_string(name);
    }
    DEV_ROUTING_SWITCH_DESC* get_routing_switch_by_string(std::string const& name) const {
        return m_body->get_routing_switch_by_string(name.c_str());
    }
    DEV_PASS_TREE_DESC* get_pass_tree_by_string(char const* name) const {
        return m_body->get_pass_tree_by_string(name);
    }
    DEV_PASS_TREE_DESC* get_pass_tree_by_string(std::string const& name) const {
        return m_body->get_pass_tree_by_string(name.c_str());
    }
    int get_routing_switch_enum_by_mcf_string(char const* mcf) const {
        return m_body->get_routing_switch_enum_by_mcf_string(mcf);
    }
    bool has_nlspc_string_by_enum(DEV_ROUTING_SWITCH_ENUM key) const {
        return m_body->has_nlspc_string_by_enum(key);
    }
    std::string const& get_nlspc_string_by_enum(DEV_ROUTING_SWITCH_ENUM key) const {
        return m_body->get_nlspc_string_by_enum(key);
    }
    DEV_ROUTING_SWITCH_INFO_BODY::STRING_LIST const& get_nlspc_string_list() {
        return m_body->get_nlspc_string_list();
    }
    DEV_ROUTING_SWITCH_INFO_BODY::STRING_LISTS const& get_all_string_lists() {
        return m_body->get_all_string_lists();
    }

private:
    DEV_ROUTING_SWITCH_INFO_BODY* m_body;
};
