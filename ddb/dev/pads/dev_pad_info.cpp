#include "ddb/dev/pads/dev_pad_info.h"

#include "ddb/dev/files/dev_path.h"
#include "ddb/dev/files/dev_pdb_file.h"
#include "host/core/cfg_settings.h"
#include "host/core/fio_path.h"
#include "host/core/gen_string.h"

#include <algorithm>
#include <ctime>

DEV_PAD_INFO_BODY::DEV_PAD_INFO_BODY() = default;

DEV_PAD_INFO_BODY::DEV_PAD_INFO_BODY(int) : m_default_pad_body(std::make_unique<DEV_PAD_BODY>(nullptr)) {}

DEV_PAD_INFO_BODY::~DEV_PAD_INFO_BODY() {
    destroy_data();
}

void DEV_PAD_INFO_BODY::add_pad(DEV_PAD* pad) {
    DEV_CHECK(pad != NULL);
    pad->get_body()->set_id(static_cast<unsigned>(m_pad_list.size()));
    m_pad_list.emplace_back(pad);
}

DEV_PAD* DEV_PAD_INFO_BODY::get_pad(unsigned pad_id) const {
    return pad_id < m_pad_list.size() ? m_pad_list[pad_id].get() : nullptr;
}

void DEV_PAD_INFO_BODY::add_to_ids_by_global_id_hash(unsigned gid, unsigned pad_id, bool set_pad_gid) {
    auto const found = m_ids_by_global_id.find(gid);
    if (found != m_ids_by_global_id.end()) {
        if (found->second == pad_id)
            return;
        dev_msg_debug("add_to_ids_by_global_id_hash(PAD = %d, KEY = %d)", static_cast<int>(pad_id),
                      static_cast<int>(gid));
        DEV_FATAL(stl_sprintf("A different PAD_ID with key %d already exists in the hash table!",
                              static_cast<int>(gid)));
    }
    DEV_PAD* const pad = set_pad_gid ? get_pad(pad_id) : nullptr;
    // Checked before anything is entered, so that a refused id leaves the table as it was.
    DEV_CHECK_MSG(!set_pad_gid || pad, "pad != NULL");
    m_ids_by_global_id[gid] = pad_id;
    if (pad)
        pad->get_body()->set_int_data(DEV_PAD_INT_GLOBAL_ID, static_cast<int>(gid));
}

unsigned DEV_PAD_INFO_BODY::get_pad_id_by_global_id(unsigned gid) const {
    auto const found = m_ids_by_global_id.find(gid);
    return found == m_ids_by_global_id.end() ? DEV_ILLEGAL_GLOBAL_ID : found->second;
}

void DEV_PAD_INFO_BODY::get_pad_gids(unsigned pad_id, MEM_VECTOR<unsigned>* gids) const {
    DEV_CHECK_MSG(gids, "Caller passed NULL gid_vec tp get_pad_gids");
    gids->clear();
    if (pad_id == DEV_ILLEGAL_GLOBAL_ID)
        return;
    for (auto const& [gid, id] : m_ids_by_global_id) {
        if (id == pad_id)
            gids->push_back(gid);
    }
}

void DEV_PAD_INFO_BODY::add_to_ids_by_string_hash(std::string const& name, unsigned pad_id) {
    if (!m_ids_by_string.contains(name))
        m_ids_by_string[name] = pad_id;
}

unsigned DEV_PAD_INFO_BODY::get_pad_id_by_string(std::string const& name) const {
    auto const found = m_ids_by_string.find(name);
    return found == m_ids_by_string.end() ? DEV_ILLEGAL_GLOBAL_ID : found->second;
}

void DEV_PAD_INFO_BODY::get_pad_id_by_string_keys(MEM_VECTOR<std::string>* keys) const {
    DEV_CHECK(keys != 0);
    MEM_VECTOR<std::string>().swap(*keys);
    keys->reserve(m_ids_by_string.size());
    for (auto const& [name, pad_id] : m_ids_by_string)
        keys->push_back(name);
}

void DEV_PAD_INFO_BODY::destroy_data() {
    MEM_VECTOR<std::unique_ptr<DEV_PAD>>().swap(m_pad_list);
    m_default_pad_body.reset();
    remove_all_io_standards();
    remove_all_io_rules();
    dev_reset_fields(m_bool, false);
    dev_reset_fields(m_int, -1);
    dev_reset_fields(m_string, "");
    dev_reset_fields(m_vec_string, {});
    dev_reset_fields(m_vec_int, {});
    dev_reset_fields(m_2d_int, {{0}});
    m_ids_by_global_id.clear();
    m_ids_by_string.clear();
}

// I/O standard descriptors

void DEV_PAD_INFO_BODY::add_io_standard(DEV_IO_STANDARD_DESC* desc) {
    DEV_CHECK_MSG(desc && desc->get_body(), "body != NULL");
    m_io_standards.push_back(desc);
    if (desc->is_valid_string_enum(DEV_IO_STANDARD_DESC_STRING_NAME))
        add_to_io_standards_by_string_hash(desc->get_string_data(DEV_IO_STANDARD_DESC_STRING_NAME), desc);
}

void DEV_PAD_INFO_BODY::add_to_io_standards_by_string_hash(std::string const& name,
                                                           DEV_IO_STANDARD_DESC* desc) {
    auto const found = m_io_standards_by_string.find(name);
    if (found == m_io_standards_by_string.end())
        m_io_standards_by_string[name] = desc;
    else if (found->second != desc)
        DEV_FATAL("A different element with key " + name + " already exists in the hash table!");
}

DEV_IO_STANDARD_DESC* DEV_PAD_INFO_BODY::get_io_standard_by_string(std::string const& name) const {
    auto const found = m_io_standards_by_string.find(name);
    return found == m_io_standards_by_string.end() ? nullptr : found->second;
}

DEV_IO_STANDARD_DESC* DEV_PAD_INFO_BODY::get_default_desc_for_io_standard(DEV_IO_STANDARD_ENUM key) const {
    DEV_CHECK_MSG(key > DEV_IO_STANDARD_INVALID && key < DEV_IO_STANDARD_MAX,
                  "key > DEV_IO_STANDARD_INVALID && key < DEV_IO_STANDARD_MAX");
    return m_default_io_standards_by_enum[key];
}

DEV_IO_STANDARD_ENUM DEV_PAD_INFO_BODY::get_default_io_standard_enum() const {
    DEV_CHECK(this->is_valid_int_enum(DEV_PAD_INFO_INT_DEFAULT_IO_STANDARD));
    return static_cast<DEV_IO_STANDARD_ENUM>(get_int_data(DEV_PAD_INFO_INT_DEFAULT_IO_STANDARD));
}

void DEV_PAD_INFO_BODY::fill_in_io_standard_enums() {
    for (DEV_IO_STANDARD_DESC* const desc : m_io_standards) {
        DEV_IO_STANDARD_ENUM const io_std_enum = desc->get_io_standard_enum();
        DEV_CHECK_MSG(io_std_enum > DEV_IO_STANDARD_INVALID && io_std_enum < DEV_IO_STANDARD_MAX,
                      "io_std_enum > DEV_IO_STANDARD_INVALID && io_std_enum < DEV_IO_STANDARD_MAX");
        if (std::ranges::find(m_io_standard_enums, io_std_enum) == m_io_standard_enums.end())
            m_io_standard_enums.push_back(io_std_enum);
        if (desc->get_body()->is_default())
            m_default_io_standards_by_enum[io_std_enum] = desc;
    }
    for (DEV_IO_STANDARD_ENUM const io_std_enum : m_io_standard_enums) {
        if (!m_default_io_standards_by_enum[io_std_enum])
            DEV_FATAL(stl_sprintf("IO standard %s does not have a default descriptor!",
                                  dstr_get_debug_string(io_std_enum)));
    }
}

void DEV_PAD_INFO_BODY::remove_io_standard(DEV_IO_STANDARD_DESC* desc) {
    DEV_CHECK_MSG(desc && desc->get_body(), "body != NULL");
    DEV_IO_STANDARD_ENUM const e = desc->get_io_standard_enum();
    if (e != DEV_IO_STANDARD_INVALID) {
        for (auto const& pad : m_pad_list) {
            if (pad)
                pad->get_body()->remove_io_standard(desc);
        }
        // The default pad is in no list, yet it may allow the descriptor too; it must not keep it once freed.
        if (m_default_pad_body)
            m_default_pad_body->remove_io_standard(desc);
        bool const in_range = static_cast<unsigned>(e) < DEV_IO_STANDARD_MAX;
        // Any descriptor marked as a default of the device's default standard is refused, whether or not it
        // is the one in the default slot; the standard then has no default until another is filled in.
        if (desc->get_body()->is_default()) {
            if (is_valid_int_enum(DEV_PAD_INFO_INT_DEFAULT_IO_STANDARD) &&
                get_int_data(DEV_PAD_INFO_INT_DEFAULT_IO_STANDARD) == e)
                DEV_FATAL("Removing device-scope default IO std not allowed. Change the default first!");
            if (in_range)
                m_default_io_standards_by_enum[e] = nullptr;
        }
        // A descriptor not marked as a default may still sit in the slot (an archive restores the slots as
        // stored); the slot must not point at it once it is freed.
        if (in_range && m_default_io_standards_by_enum[e] == desc)
            m_default_io_standards_by_enum[e] = nullptr;
        // The standard leaves the list once, whether or not other descriptors of it remain.
        auto const listed = std::ranges::find(m_io_standard_enums, e);
        if (listed != m_io_standard_enums.end())
            m_io_standard_enums.erase(listed);
    }
    // Every name of the descriptor, not only its present one, so that none is left pointing at freed memory.
    for (auto entry = m_io_standards_by_string.begin(); entry != m_io_standards_by_string.end();) {
        if (entry->second == desc)
            entry = m_io_standards_by_string.erase(entry);
        else
            ++entry;
    }
    // The database frees only what it owns: a descriptor that is not in its list belongs to the caller.
    auto const position = std::ranges::find(m_io_standards, desc);
    if (position != m_io_standards.end()) {
        m_io_standards.erase(position);
        delete desc;
    }
}

void DEV_PAD_INFO_BODY::remove_all_io_standards() {
    for (auto const& pad : m_pad_list) {
        if (pad)
            pad->get_body()->remove_all_io_standards();
    }
    if (m_default_pad_body)
        m_default_pad_body->remove_all_io_standards();
    for (DEV_IO_STANDARD_DESC* const desc : m_io_standards)
        delete desc;
    MEM_VECTOR<DEV_IO_STANDARD_DESC*>().swap(m_io_standards);
    MEM_VECTOR<DEV_IO_STANDARD_ENUM>().swap(m_io_standard_enums);
    m_io_standards_by_string.clear();
    m_default_io_standards_by_enum.fill(nullptr);
}

// I/O rules

void DEV_PAD_INFO_BODY::add_io_rule(DEV_IO_RULE* rule) {
    DEV_CHECK_MSG(rule && rule->get_body(), "body != NULL");
    m_io_rules.push_back(rule);
}

DEV_IO_RULE* DEV_PAD_INFO_BODY::get_io_rule_by_enum(DEV_IO_RULE_ENUM io_rule_enum) const {
    DEV_CHECK_MSG(static_cast<unsigned>(io_rule_enum) < DEV_IO_RULE_MAX,
                  "io_rule_enum > DEV_IO_RULE_INVALID && io_rule_enum < DEV_IO_RULE_MAX");
    DEV_IO_RULE* found = nullptr;
    for (DEV_IO_RULE* const rule : m_io_rules) {
        if (rule->get_io_rule_enum() == io_rule_enum)
            found = rule;
    }
    return found;
}

void DEV_PAD_INFO_BODY::remove_all_io_rules() {
    for (DEV_IO_RULE* const rule : m_io_rules)
        delete rule;
    MEM_VECTOR<DEV_IO_RULE*>().swap(m_io_rules);
}

// Archives

bool DEV_PAD_INFO_BODY::write_pad_to_pdb(FIO_PATH const& path, int compression_level,
                                         CLW_COMPRESSION_TYPE compression_type) {
    std::time_t const start = std::time(nullptr);
    PDB_ARCHIVE archive(
        dev_pdb_archive_path(path, "gen_stricmp(\"ddb\", filename.extension().c_str() )== 0"));
    DEV_CHECK(archive.is_open());
    bool const written = pdb_report_failure([&] {
        switch (compression_type) {
        case CLW_COMPRESSION_LZMA2: return pdb_write_lzma2(this, archive, "", compression_level);
        case CLW_COMPRESSION_NONE: return pdb_write_(this, archive, "", compression_level);
        }
        DEV_FATAL("Encountered invalid compression type.");
    });
    dev_pdb_log_time("Spent %.0f seconds writing PAD info to PDB: %s", start, path);
    archive.close();
    return written;
}

DEV_PAD_INFO_BODY* DEV_PAD_INFO_BODY::load_pad_from_pdb(FIO_PATH const& path) {
    static DEV_PDB_READ_RULES const rules{"gen_stricmp(\"ddb\", filename.extension().c_str()) == 0", nullptr,
                                          "Spent %.0f seconds loading PAD info from PDB: %s"};
    return dev_read_pdb_file<DEV_PAD_INFO_BODY>(path, rules).release();
}

void DEV_PAD_INFO_BODY::pdb_fields(PDB_FIELDS<DEV_PAD_INFO_BODY>& fields) {
    fields.seed(0x0a9d1f00);
    PDB_FIELD(m_pad_list);
    PDB_FIELD(m_default_pad_body);
    PDB_FIELD_AS("m_bool_data", m_bool.values());
    PDB_FIELD_AS("m_int_data", m_int.values());
    PDB_FIELD_AS("m_string_data", m_string.values());
    PDB_FIELD_AS("m_vec_string_data", m_vec_string.values());
    PDB_FIELD_AS("m_vec_int_data", m_vec_int.values());
    PDB_FIELD_AS("m_2d_int_data", m_2d_int.values());
    PDB_FIELD_AS("m_bool_enum_is_valid", m_bool.validity());
    PDB_FIELD_AS("m_int_enum_is_valid", m_int.validity());
    PDB_FIELD_AS("m_string_enum_is_valid", m_string.validity());
    PDB_FIELD_AS("m_vec_string_enum_is_valid", m_vec_string.validity());
    PDB_FIELD_AS("m_vec_int_enum_is_valid", m_vec_int.validity());
    PDB_FIELD_AS("m_2d_int_enum_is_valid", m_2d_int.validity());
    PDB_FIELD(m_ids_by_global_id);
    PDB_FIELD(m_ids_by_string);
    PDB_FIELD(m_io_standards);
    PDB_FIELD(m_io_standards_by_string);
    PDB_FIELD(m_default_io_standards_by_enum);
    PDB_FIELD(m_io_standard_enums);
    PDB_FIELD(m_io_rules);
}

// The handle

DEV_PAD_INFO::DEV_PAD_INFO(DEV_PAD_INFO_BODY* body) : m_body(body) {
    DEV_CHECK(body != NULL);
}

DEV_PAD_INFO::~DEV_PAD_INFO() {
    DEV_CHECK(this->m_body != NULL);
}

bool DEV_PAD_INFO::replace_body_from_pdb(FIO_PATH const& path) {
    // Read before anything is freed: a failed read leaves the database that the device had.
    std::unique_ptr<DEV_PAD_INFO_BODY> read(DEV_PAD_INFO_BODY::load_pad_from_pdb(path));
    if (!read)
        return false;
    m_body = std::move(read);
    return true;
}

bool DEV_PAD_INFO::load_data(FIO_PATH const& path) {
    if (cfg_is_on("dev_load_pad_info_from_ascii", false)) {
        if (!m_body)
            return false;
        FIO_PATH text = path;
        text.set_extension("pad");
        m_body->read_pad_file(text);
        return true;
    }
    return replace_body_from_pdb(path);
}

bool DEV_PAD_INFO::load_found_file(FIO_PATH const& path) {
    dev_msg_debug("Loading PAD file: %s", path.fullpath().c_str());
    if (DEV_PATH::is_pdb_file(path))
        return replace_body_from_pdb(path);
    DEV_CHECK(m_body != NULL);
    m_body->read_pad_file(path);
    return true;
}

bool DEV_PAD_INFO::load_data(DEV_DEVICE_ENUM device) {
    FIO_PATH path;
    if (!DEV_PATH::get_existing_device_file_path(device, "pad", &path, nullptr))
        DEV_FATAL("PAD file " + path.fullpath() + " not installed");
    return load_found_file(path);
}

bool DEV_PAD_INFO::load_data(DEV_PART_ENUM part) {
    FIO_PATH path;
    if (!DEV_PATH::get_existing_device_file_path(part, "pad", &path, false, false))
        DEV_FATAL("PAD file " + path.fullpath() + " not installed");
    return load_found_file(path);
}
