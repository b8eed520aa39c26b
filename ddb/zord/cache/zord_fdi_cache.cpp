#include "ddb/zord/cache/zord_fdi_cache.h"

#include "ddb/dev/files/dev_path.h"
#include "ddb/dev/model/dev_basic_info.h"
#include "ddb/dev/model/dev_device.h"
#include "h/pdb_root_sys.h"
#include "host/core/cfg_settings.h"
#include "host/core/fio_path.h"
#include "host/die/zord_die_info.h"
#include "host/names/dev_device_list.h"

#include <cctype>
#include <ctime>

namespace {

constexpr char const* s_segment_name = "_fdi_cache";

int seconds_since(std::time_t start) {
    return static_cast<int>(std::difftime(std::time(nullptr), start));
}

} // namespace

ZORD_FDI_CACHE::ZORD_FDI_CACHE()
    : m_object_iterators(NUM_ZORD_FDI_CACHE_TYPES, 0), m_cache_type_loaded(NUM_ZORD_FDI_CACHE_TYPES),
      m_objects(NUM_ZORD_FDI_CACHE_TYPES) {
    for (char const* name : ZORD_FDI_CACHE_TYPE_NAMES)
        m_object_type_strings.emplace_back(name);
    ZORD_CHECK(m_object_type_strings.size() == NUM_ZORD_FDI_CACHE_TYPES);
}

ZORD_FDI_CACHE::~ZORD_FDI_CACHE() {
    destroy_data();
}

void ZORD_FDI_CACHE::set_die_info(ZORD_DIE_INFO* die_info) {
    ZORD_CHECK(die_info != 0);
    m_die_info = die_info;
}

void ZORD_FDI_CACHE::set_cache_type_loaded(ZORD_FDI_CACHE_TYPE_ENUM type) {
    m_cache_type_loaded.set_value(type, true);
    m_data_loaded = true;
}

void ZORD_FDI_CACHE::add_object(ZORD_FDI_CACHE_OBJECT* object) {
    ZORD_CHECK(object != 0);
    std::unique_ptr<ZORD_FDI_CACHE_OBJECT> owned(object);
    int const cache_type = owned->get_cache_type();
    ZORD_CHECK_MSG(static_cast<unsigned>(cache_type) < NUM_ZORD_FDI_CACHE_TYPES,
                   "cache_type >= 0 && cache_type < NUM_ZORD_FDI_CACHE_TYPES");
    m_objects[cache_type].push_back(owned.release());
}

ZORD_FDI_CACHE_OBJECT* ZORD_FDI_CACHE::get_next_object(ZORD_FDI_CACHE_TYPE_ENUM type) {
    ZORD_CHECK_MSG(static_cast<unsigned>(type) < NUM_ZORD_FDI_CACHE_TYPES,
                   "cache_type >= 0 && cache_type < NUM_ZORD_FDI_CACHE_TYPES");
    std::size_t& position = m_object_iterators[type];
    ZORD_CHECK(position < m_objects[type].size());
    return m_objects[type][position++];
}

void ZORD_FDI_CACHE::reset_object_iterators() {
    m_object_iterators.assign(NUM_ZORD_FDI_CACHE_TYPES, 0);
}

void ZORD_FDI_CACHE::delete_objects(ZORD_FDI_CACHE_TYPE_ENUM type) {
    for (ZORD_FDI_CACHE_OBJECT*& object : m_objects[type])
        delete std::exchange(object, nullptr);
}

void ZORD_FDI_CACHE::free_temporary_data() {
    for (auto type : {ZORD_FDI_CACHE_TYPE_PREPARATION_DATA, ZORD_FDI_CACHE_TYPE_CONNECTIVITY_GRAPH}) {
        delete_objects(type);
        MEM_VECTOR<ZORD_FDI_CACHE_OBJECT*>().swap(m_objects[type]);
        m_object_iterators[type] = 0;
    }
}

void ZORD_FDI_CACHE::destroy_data() {
    for (int type = 0; type < NUM_ZORD_FDI_CACHE_TYPES; ++type)
        delete_objects(static_cast<ZORD_FDI_CACHE_TYPE_ENUM>(type));
}

void ZORD_FDI_CACHE::dump_stats() const {
    zord_fdi_msg_debug("dumping FDI CACHE stats");
    for (int type = 0; type < NUM_ZORD_FDI_CACHE_TYPES; ++type) {
        std::size_t const count = m_objects[type].size();
        zord_fdi_msg_debug("%s count %d total_size %.1fMB", m_object_type_strings[type].c_str(),
                           static_cast<int>(count), static_cast<double>(count) * 4 / 1048576);
    }
}

std::string ZORD_FDI_CACHE::get_pdb_file_name(DEV_BASIC_INFO const* basic_info) {
    ZORD_CHECK_MSG(basic_info != 0, "basic_info != 0");
    auto const key = DEV_BASIC_INFO_STRING_DATA_FILE_DEVICE_NAME;
    std::string const device_name = basic_info->is_valid_string_enum(key)
                                        ? basic_info->get_string_data(key)
                                        : std::string(dstr_get_debug_string(basic_info->get_device_enum()));
    FIO_PATH path;
    DEV_PATH::build_family_level_file_path(basic_info->get_external_family_view()->get_external_family_enum(),
                                           device_name, &path, false);
    return path.filename();
}

ZORD_FDI_CACHE* ZORD_FDI_CACHE::load_data_from_pdb(std::string& file_name) {
    std::time_t const start = std::time(nullptr);
    PDB_ARCHIVE archive(file_name);
    ZORD_FDI_CACHE* cache = nullptr;
    pdb_read_(cache, archive, s_segment_name);
    if (cache) {
        cache->m_data_loaded = true;
        cache->m_data_loaded_from_pdb = true;
        cache->reset_object_iterators();
    }
    zord_fdi_msg_debug("Spent %d seconds loading FDI cache from PDB: %s", seconds_since(start),
                       file_name.c_str());
    archive.close();
    return cache;
}

bool ZORD_FDI_CACHE::write_data_to_pdb(std::string const& file_name) const {
    if (!m_data_loaded)
        return true;
    std::time_t const start = std::time(nullptr);
    PDB_ARCHIVE archive(file_name);
    bool const written = pdb_report_failure([&] {
        int const level = cfg_get_int_value("ddb_compression_level", 7);
        zord_fdi_msg_debug("Compression Level: %d", level);
        return pdb_write_lzma2(this, archive, s_segment_name, level);
    });
    zord_fdi_msg_debug("Spent %d seconds writing FDI cache to PDB: %s", seconds_since(start),
                       file_name.c_str());
    archive.close();
    return written;
}

std::string ZORD_FDI_CACHE::get_pdb_file_name(ZORD_DIE_INFO* die_info) {
    ZORD_CHECK(die_info != 0);
    DEV_DEVICE const* const device = die_info->get_device();
    return get_pdb_file_name(device ? device->get_basic_info() : nullptr);
}

ZORD_FDI_CACHE* ZORD_FDI_CACHE::load_data(ZORD_DIE_INFO* die_info) {
    std::uint64_t const before = MEM_MANAGER::current_total_memory();
    zord_fdi_msg_debug("fdi_cache: loading...");
    std::string file_name = get_pdb_file_name(die_info);
    ZORD_FDI_CACHE* const cache = load_data_from_pdb(file_name);
    zord_fdi_msg_debug("fdi_cache: Total memory delta: %u",
                       static_cast<unsigned>(MEM_MANAGER::current_total_memory() - before));
    return cache;
}

bool ZORD_FDI_CACHE::write_data_to_pdb() const {
    if (!m_data_loaded)
        return true;
    return write_data_to_pdb(get_pdb_file_name(m_die_info));
}
