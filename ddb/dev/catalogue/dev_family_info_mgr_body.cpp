#include "ddb/dev/catalogue/dev_family_info_mgr_body.h"

#include "ddb/dev/catalogue/dev_catalogue_slots.h"
#include "h/pdb_root_sys.h"
#include "host/core/cfg_settings.h"
#include "host/core/fio_file_system.h"
#include "host/core/fio_path.h"
#include "host/core/gen_installation.h"
#include "host/core/gen_string.h"
#include "host/core/tst_state.h"

#include <chrono>
#include <memory>

namespace {

/// The families that own the operating-conditions sets: each row's sets run up to the next row's first.
struct OPERATING_CONDITIONS_RANGE {
    int m_first;
    DEV_FAMILY_ENUM m_family;
};

constexpr OPERATING_CONDITIONS_RANGE s_operating_conditions_ranges[] = {
    {1, DEV_FAMILY_ENUM(7)},    {16, DEV_FAMILY_ENUM(8)},
    {40, DEV_FAMILY_ENUM(9)},   {63, DEV_FAMILY_ENUM(10)},
    {65, DEV_FAMILY_ENUM(14)},  {85, DEV_FAMILY_ENUM(16)},
    {101, DEV_FAMILY_ENUM(17)}, {117, DEV_FAMILY_ENUM(31)},
    {129, DEV_FAMILY_ENUM(32)}, {141, DEV_FAMILY_ENUM(41)},
    {142, DEV_FAMILY_ENUM(42)}, {161, DEV_FAMILY_ENUM(44)},
    {176, DEV_FAMILY_ENUM(48)}, {199, DEV_FAMILY_ENUM(49)},
    {216, DEV_FAMILY_ENUM(50)}, {244, DEV_FAMILY_ENUM(51)},
    {266, DEV_FAMILY_ENUM(57)}, {DEV_OPERATING_CONDITIONS_GENERIC, DEV_FAMILY_INVALID},
};

constexpr char const* s_family_range_check = "(family < DEV_FAMILY_GENERIC) && (family > DEV_FAMILY_INVALID)";

double seconds_since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

/// The identifier that the test state records for a load of the cumulative files.
char const* family_identifier_or_placeholder(DEV_FAMILY_ENUM family) {
    if (family == DEV_FAMILY_GENERIC)
        return "GENERIC_FAMILY";
    if (family <= DEV_FAMILY_INVALID || family > DEV_FAMILY_GENERIC)
        return "INVALID_FAMILY";
    return dstr_get_debug_string(family);
}

void note_in_test_state(std::string const& text) {
    std::string value;
    if (tst_get_value("General Section", DEV_FAMILY_INFO_FILE, value))
        tst_set_value("General Section", DEV_FAMILY_INFO_FILE, text);
}

} // namespace

// ---- The views

DEV_FAMILY_ENUM DEV_PART_MANAGER_EXTERNAL_FAMILY_VIEW::get_external_family_of(DEV_PART_ENUM part) const {
    DEV_FAMILY_INFO_MGR_BODY const* const info_mgr_body = DEV_FAMILY_INFO_MGR_BODY::get_instance();
    DEV_CHECK(info_mgr_body != NULL);
    return info_mgr_body->get_family_of(part);
}

DEV_FAMILY_ENUM DEV_PART_MANAGER_EXTERNAL_FAMILY_VIEW::get_external_family_of(DEV_DEVICE_ENUM device) const {
    DEV_FAMILY_INFO_MGR_BODY const* const info_mgr_body = DEV_FAMILY_INFO_MGR_BODY::get_instance();
    DEV_CHECK(info_mgr_body != NULL);
    return info_mgr_body->get_family_of(device);
}

namespace {

DEV_FAMILY_ENUM internal_family(DEV_FAMILY_ENUM family) {
    return family == DEV_FAMILY_HERON_CLASSIC ? DEV_FAMILY_HERON : family;
}

} // namespace

DEV_FAMILY_ENUM DEV_PART_MANAGER_INTERNAL_FAMILY_VIEW::get_internal_family_of(DEV_PART_ENUM part) const {
    DEV_FAMILY_INFO_MGR_BODY const* const info_mgr_body = DEV_FAMILY_INFO_MGR_BODY::get_instance();
    DEV_CHECK(info_mgr_body != NULL);
    return internal_family(info_mgr_body->get_family_of(part));
}

DEV_FAMILY_ENUM DEV_PART_MANAGER_INTERNAL_FAMILY_VIEW::get_internal_family_of(DEV_DEVICE_ENUM device) const {
    DEV_FAMILY_INFO_MGR_BODY const* const info_mgr_body = DEV_FAMILY_INFO_MGR_BODY::get_instance();
    DEV_CHECK(info_mgr_body != NULL);
    return internal_family(info_mgr_body->get_family_of(device));
}

// ---- Construction and the fixed tables

DEV_FAMILY_INFO_MGR_BODY* DEV_FAMILY_INFO_MGR_BODY::get_instance() {
    static DEV_FAMILY_INFO_MGR_BODY s_instance;
    return &s_instance;
}

DEV_FAMILY_INFO_MGR_BODY::DEV_FAMILY_INFO_MGR_BODY()
    : m_family_descriptors(DEV_FAMILY_MAX, nullptr), m_device_descriptors(DEV_DEVICE_MAX, nullptr),
      m_part_descriptors(static_cast<std::size_t>(int{DEV_PART_MAX}), nullptr),
      m_operating_conditions_descriptors(DEV_OPERATING_CONDITIONS_GENERIC + 1, nullptr),
      m_device_count(DEV_FAMILY_MAX, 0), m_part_count(DEV_FAMILY_MAX, 0),
      m_operating_conditions_count(DEV_FAMILY_MAX, 0) {
    init_family_by_part_enum();
    init_family_by_device_enum();
    init_family_by_operating_conditions_enum();
    init_devices_folder_by_family_enum();
}

DEV_FAMILY_INFO_MGR_BODY::~DEV_FAMILY_INFO_MGR_BODY() {
    for (auto* desc : m_family_descriptors)
        delete desc;
    for (auto* desc : m_device_descriptors)
        delete desc;
    for (auto* desc : m_part_descriptors)
        delete desc;
    for (auto* desc : m_operating_conditions_descriptors)
        delete desc;
}

void DEV_FAMILY_INFO_MGR_BODY::init_family_by_part_enum() {
    DEV_DEVICE_LIST const& list = DEV_DEVICE_LIST::get();
    m_family_by_part.assign(static_cast<std::size_t>(int{DEV_PART_MAX}) + 1, DEV_FAMILY_INVALID);
    for (int family = DEV_FAMILY_INVALID + 1; family < DEV_FAMILY_GENERIC; ++family) {
        auto const begin = list.first_part(DEV_FAMILY_ENUM(family));
        auto const end = list.first_part(DEV_FAMILY_ENUM(family + 1));
        for (int part = begin; part < end; ++part)
            m_family_by_part[static_cast<std::size_t>(part)] = DEV_FAMILY_ENUM(family);
    }
}

void DEV_FAMILY_INFO_MGR_BODY::init_family_by_device_enum() {
    DEV_DEVICE_LIST const& list = DEV_DEVICE_LIST::get();
    m_family_by_device.assign(DEV_DEVICE_MAX + 1, DEV_FAMILY_INVALID);
    for (int family = DEV_FAMILY_INVALID + 1; family < DEV_FAMILY_GENERIC; ++family) {
        auto const begin = list.first_device(DEV_FAMILY_ENUM(family));
        auto const end = list.first_device(DEV_FAMILY_ENUM(family + 1));
        for (int device = begin; device < end; ++device)
            m_family_by_device[static_cast<std::size_t>(device)] = DEV_FAMILY_ENUM(family);
    }
}

void DEV_FAMILY_INFO_MGR_BODY::init_family_by_operating_conditions_enum() {
    m_family_by_operating_conditions.assign(DEV_OPERATING_CONDITIONS_GENERIC + 2, DEV_FAMILY_INVALID);
    for (std::size_t row = 0; row + 1 < std::size(s_operating_conditions_ranges); ++row) {
        auto const& range = s_operating_conditions_ranges[row];
        for (int set = range.m_first; set < s_operating_conditions_ranges[row + 1].m_first; ++set)
            m_family_by_operating_conditions[static_cast<std::size_t>(set)] = range.m_family;
    }
}

void DEV_FAMILY_INFO_MGR_BODY::init_devices_folder_by_family_enum() {
    m_devices_folder.assign(DEV_FAMILY_MAX, std::string());
    for (int family = DEV_FAMILY_INVALID + 1; family < DEV_FAMILY_GENERIC; ++family)
        m_devices_folder[static_cast<std::size_t>(family)] =
            DEV_DEVICE_LIST::get().folder(DEV_FAMILY_ENUM(family));
}

DEV_FAMILY_ENUM DEV_FAMILY_INFO_MGR_BODY::get_family_of(DEV_DEVICE_ENUM device) const {
    DEV_CHECK((device < DEV_DEVICE_GENERIC) && (device > DEV_DEVICE_INVALID));
    return m_family_by_device[static_cast<std::size_t>(device)];
}

DEV_FAMILY_ENUM DEV_FAMILY_INFO_MGR_BODY::get_family_of(DEV_PART_ENUM part) const {
    DEV_CHECK_MSG(is_legal_part(part), "(part < DEV_PART_GENERIC) && (part > DEV_PART_INVALID)");
    return m_family_by_part[static_cast<std::size_t>(int{part})];
}

DEV_FAMILY_ENUM
DEV_FAMILY_INFO_MGR_BODY::get_family_of(DEV_OPERATING_CONDITIONS_ENUM operating_conditions) const {
    DEV_CHECK((operating_conditions < DEV_OPERATING_CONDITIONS_GENERIC) &&
              (operating_conditions > DEV_OPERATING_CONDITIONS_INVALID));
    return m_family_by_operating_conditions[static_cast<std::size_t>(operating_conditions)];
}

DEV_PART_DESC* DEV_FAMILY_INFO_MGR_BODY::find_part_desc(DEV_PART_ENUM part) const {
    auto const index = static_cast<std::size_t>(int{part});
    return index < m_part_descriptors.size() ? m_part_descriptors[index] : nullptr;
}

DEV_FAMILY_DESC* DEV_FAMILY_INFO_MGR_BODY::find_family_desc(DEV_FAMILY_ENUM family) const {
    auto const index = static_cast<std::size_t>(family);
    return index < m_family_descriptors.size() ? m_family_descriptors[index] : nullptr;
}

DEV_DEVICE_DESC* DEV_FAMILY_INFO_MGR_BODY::find_device_desc(DEV_DEVICE_ENUM device) const {
    auto const index = static_cast<std::size_t>(device);
    return index < m_device_descriptors.size() ? m_device_descriptors[index] : nullptr;
}

// ---- Paths

void DEV_FAMILY_INFO_MGR_BODY::get_ddb_fullpath_of(DEV_FAMILY_ENUM family, std::string* ret_path) const {
    DEV_CHECK(family <= DEV_FAMILY_GENERIC);
    DEV_CHECK(family > DEV_FAMILY_INVALID);
    DEV_CHECK(ret_path != NULL);
    *ret_path = gen_get_device_db_fullpath() + "/";
    if (family != DEV_FAMILY_GENERIC)
        *ret_path += m_devices_folder[static_cast<std::size_t>(family)] + "/";
}

void DEV_FAMILY_INFO_MGR_BODY::get_ddb_fullpath_of(DEV_DEVICE_ENUM device, std::string* ret_path) {
    DEV_CHECK((device < DEV_DEVICE_GENERIC) && (device > DEV_DEVICE_INVALID));
    DEV_CHECK(ret_path != NULL);
    DEV_FAMILY_ENUM const family = m_family_by_device[static_cast<std::size_t>(device)];
    DEV_CHECK(family <= DEV_FAMILY_GENERIC);
    DEV_CHECK(family > DEV_FAMILY_INVALID);
    if (get_desc_of(family)->traits.test(DEV_FAMILY_TRAIT_NO_DEVICE_FOLDERS))
        return;

    DEV_DEVICE_ENUM const base_device = get_desc_of(device)->base_device;
    std::string const name =
        gen_tolower(dstr_get_debug_string(base_device != DEV_DEVICE_INVALID ? base_device : device));
    get_ddb_fullpath_of(family, ret_path);
    *ret_path += name + "/";
    if (!FIO_FILE_SYSTEM::exists(*ret_path))
        DEV_FATAL("Directory not exist: " + *ret_path);
}

void DEV_FAMILY_INFO_MGR_BODY::generate_pdb_path(DEV_FAMILY_ENUM family, DEV_FAMILY_DATA_TYPE type,
                                                 FIO_PATH const* given, FIO_PATH* pdb_path) const {
    DEV_CHECK((family > DEV_FAMILY_INVALID) && (family < DEV_FAMILY_MAX));
    DEV_CHECK(pdb_path != NULL);
    if (given) {
        *pdb_path = *given;
        return;
    }
    std::string folder;
    get_ddb_fullpath_of(family, &folder);
    std::string name =
        family == DEV_FAMILY_GENERIC ? "ddb_cumulative" : std::string("ddb_") + dstr_get_debug_string(family);
    switch (type) {
    case FAMILY_DATA: name += "_family.ddb"; break;
    case DEVICE_DATA: name += "_devices.ddb"; break;
    case PART_DATA:
    case OPERATING_CONDITIONS_DATA: name += "_parts.ddb"; break;
    default: name += "_info.ddb";
    }
    *pdb_path = FIO_PATH(folder + gen_tolower(name));
}

// ---- Lookups

template <class DESC, class KEY>
DESC* DEV_FAMILY_INFO_MGR_BODY::lookup(KEY key) {
    using SLOTS = DEV_CATALOGUE_SLOTS<DESC, KEY>;
    SLOTS::check_range(*this, key);
    DESC* const held = SLOTS::table(*this)[static_cast<std::size_t>(static_cast<int>(key))];
    if (held)
        return held;
    DEV_FAMILY_ENUM const family = SLOTS::family_of(*this, key);
    DEV_CHECK_MSG((family < DEV_FAMILY_GENERIC) && (family > DEV_FAMILY_INVALID), s_family_range_check);
    load_data_from_pdb(family, SLOTS::FILE_KIND, nullptr);
    DESC* const loaded = SLOTS::table(*this)[static_cast<std::size_t>(static_cast<int>(key))];
    if (!loaded)
        DEV_FATAL(std::string("Failed obtaining data for ") + SLOTS::WHAT + dstr_get_user_string(key));
    return loaded;
}

DEV_FAMILY_DESC* DEV_FAMILY_INFO_MGR_BODY::get_desc_of(DEV_FAMILY_ENUM family) {
    DEV_CHECK_MSG((family < DEV_FAMILY_GENERIC) && (family > DEV_FAMILY_INVALID), s_family_range_check);
    if (!m_family_descriptors[family])
        load_family_data(family);
    return m_family_descriptors[family];
}

void DEV_FAMILY_INFO_MGR_BODY::load_family_data(DEV_FAMILY_ENUM family) {
    DEV_CHECK_MSG((family < DEV_FAMILY_GENERIC) && (family > DEV_FAMILY_INVALID), s_family_range_check);
    if (m_family_descriptors[family])
        return;
    load_data_from_pdb(family, FAMILY_DATA, nullptr);
    if (!m_family_descriptors[family])
        DEV_FATAL(std::string("Failed obtaining data for family ") + dstr_get_user_string(family));
}

DEV_DEVICE_DESC* DEV_FAMILY_INFO_MGR_BODY::get_desc_of(DEV_DEVICE_ENUM device) {
    return lookup<DEV_DEVICE_DESC>(device);
}

DEV_PART_DESC* DEV_FAMILY_INFO_MGR_BODY::get_desc_of(DEV_PART_ENUM part) {
    return lookup<DEV_PART_DESC>(part);
}

DEV_OPERATING_CONDITIONS_DESC*
DEV_FAMILY_INFO_MGR_BODY::get_desc_of(DEV_OPERATING_CONDITIONS_ENUM operating_conditions) {
    return lookup<DEV_OPERATING_CONDITIONS_DESC>(operating_conditions);
}

// ---- Loading archives

template <class DESC>
void DEV_FAMILY_INFO_MGR_BODY::merge(DEV_DESC_LIST<DESC>* list, bool replace) {
    using SLOTS = DEV_CATALOGUE_SLOTS<DESC, typename DEV_CATALOGUE_SLOTS_OF<DESC>::KEY>;
    if (!list) {
        dev_msg_debug("%s data is not available!", SLOTS::LIST_NAME);
        return;
    }
    auto& table = SLOTS::table(*this);
    for (DESC* record : *list) {
        if (!record)
            continue;
        std::unique_ptr<DESC> incoming(record);
        auto const key = SLOTS::key_of_read_record(*incoming);
        auto const index = static_cast<std::size_t>(static_cast<int>(key));
        if (index >= table.size())
            DEV_FATAL(stl_sprintf("%s record %d lies outside the catalogue's table", SLOTS::LIST_NAME,
                                  static_cast<int>(key)));
        if (!table[index]) {
            table[index] = incoming.release();
            SLOTS::count_new_record(*this, key);
        } else if (replace) {
            delete table[index];
            table[index] = incoming.release();
        }
    }
}

bool DEV_FAMILY_INFO_MGR_BODY::load_data_from_pdb(DEV_FAMILY_ENUM family, DEV_FAMILY_DATA_TYPE type,
                                                  FIO_PATH const* given) {
    bool const ascii_mode = cfg_is_on("dev_load_hdr_info_from_ascii", false);
    auto const start = std::chrono::steady_clock::now();
    m_last_loaded_type = type;
    FIO_PATH path;
    generate_pdb_path(family, type, given, &path);

    if (!given && !FIO_FILE_SYSTEM::exists(path.fullpath())) {
        if (family != DEV_FAMILY_GENERIC)
            generate_pdb_path(DEV_FAMILY_GENERIC, type, nullptr, &path);
        if (!FIO_FILE_SYSTEM::exists(path.fullpath()) && type != ALL_DATA) {
            generate_pdb_path(family, ALL_DATA, nullptr, &path);
            m_last_loaded_type = ALL_DATA;
        }
        if (!FIO_FILE_SYSTEM::exists(path.fullpath())) {
            generate_pdb_path(DEV_FAMILY_GENERIC, ALL_DATA, nullptr, &path);
            m_last_loaded_type = ALL_DATA;
            note_in_test_state(std::string("Full cumulative data loaded for ") +
                               family_identifier_or_placeholder(family));
        }
        if (!FIO_FILE_SYSTEM::exists(path.fullpath())) {
            dev_msg_debug("Whoops, %s is not available! Trying to read from ASCII", path.fullpath().c_str());
            note_in_test_state(std::string("ASCII data loaded for ") +
                               family_identifier_or_placeholder(family));
            DEV_FATAL(stl_sprintf("Required file not installed, %s", path.fullpath().c_str()));
        }
    } else if (given && !FIO_FILE_SYSTEM::exists(path.fullpath())) {
        dev_msg_debug("ERROR: PDB file %s with the family info does not exist!", path.fullpath().c_str());
    }

    if (family == DEV_FAMILY_GENERIC)
        dev_msg_debug("Loading info for all families");
    else if (dev_debug_family_info)
        dev_msg_debug("Loading info for %s family", dstr_get_user_string(family));

    if (ascii_mode) {
        dev_msg_debug("ASCII mode. Reading from %s (assumed text file)", path.fullpath().c_str());
        read_family_data(path);
        return false;
    }

    if (gen_stricmp(path.extension(), "ddb") != 0)
        DEV_FATAL("PDB files must have extension \"ddb\"");
    FIO_PATH archive_path = path;
    archive_path.set_extension("");
    PDB_ARCHIVE archive;
    archive.open(archive_path.fullpath());
    DEV_FAMILY_INFO* read = nullptr;
    pdb_read_<PDB_ARCHIVE, DEV_FAMILY_INFO>(read, archive, "");
    archive.close();
    std::unique_ptr<DEV_FAMILY_INFO> root(read);
    if (!root) {
        dev_msg_debug("Failed loading family info from PDB: %s", archive_path.fullpath().c_str());
        return false;
    }

    bool const replace = given != nullptr;
    merge(root->m_family_data, replace);
    merge(root->m_device_data, replace);
    merge(root->m_operating_conditions_data, replace);
    merge(root->m_part_data, replace);
    root.reset();

    if (dev_debug_family_info) {
        if (family == DEV_FAMILY_GENERIC)
            dev_msg_debug("Spent %.0f seconds loading all families info from PDB: %s", seconds_since(start),
                          archive_path.fullpath().c_str());
        else
            dev_msg_debug("Spent %.0f seconds loading %s family info from PDB: %s", seconds_since(start),
                          dstr_get_user_string(family), archive_path.fullpath().c_str());
    }

    run_derived_trait_passes();

    if (cfg_is_on("dev_dump_part_data", false)) {
        FIO_PATH dump;
        generate_pdb_path(family, type, given, &dump);
        dump.set_extension("txt");
        write_family_data(family, type, dump, 0);
    }

    if (dev_debug_family_info) {
        if (family == DEV_FAMILY_GENERIC)
            dev_msg_debug("Now maintaining info about all device families");
        else
            dev_msg_debug("Now maintaining info about %d devices and %d parts of %s", m_device_count[family],
                          m_part_count[family], dstr_get_user_string(family));
    }
    return true;
}

bool DEV_FAMILY_INFO_MGR_BODY::load_data_from_pdb(DEV_FAMILY_ENUM family, FIO_PATH const* given) {
    if (given)
        return load_data_from_pdb(family, ALL_DATA, given);
    m_last_loaded_type = DEV_FAMILY_DATA_TYPE{0};
    bool loaded = load_data_from_pdb(family, FAMILY_DATA, nullptr);
    if (loaded && m_last_loaded_type != ALL_DATA)
        loaded = load_data_from_pdb(family, DEVICE_DATA, nullptr);
    if (loaded && m_last_loaded_type != ALL_DATA)
        loaded = load_data_from_pdb(family, PART_DATA, nullptr);
    return loaded;
}

bool DEV_FAMILY_INFO_MGR_BODY::read_default_family_data() {
    std::string const path = gen_get_veltrix_path() + "h" + "/" + "dev_part_manager_auto.part";
    if (!read_family_data(FIO_PATH(path)))
        DEV_FATAL("Failed reading generated ASCII family info data " + path);
    m_last_loaded_type = ALL_DATA;
    run_derived_trait_passes();
    return true;
}

void DEV_FAMILY_INFO_MGR_BODY::run_derived_trait_passes() {
    generate_part_support_traits();
    generate_fastest_part_traits();
}

// ---- Setters

void DEV_FAMILY_INFO_MGR_BODY::set_dev_resource_for_part(DEV_PART_ENUM part_enum, DEV_RESOURCE_ENUM resource,
                                                         int count) {
    DEV_CHECK((part_enum < DEV_PART_GENERIC) && (part_enum > DEV_PART_INVALID));
    DEV_CHECK((resource < DEV_RESOURCE_MAX) && (resource > DEV_RESOURCE_INVALID));
    DEV_RESOURCE_COUNTS& resources = get_desc_of(part_enum)->dev_resources;
    // An archive may hold a shorter table; it grows to the full one.
    if (resources.size() < static_cast<std::size_t>(DEV_RESOURCE_END) + 1)
        resources.resize(DEV_RESOURCE_END + 1, -1);
    resources[static_cast<std::size_t>(resource)] = count;
}

void DEV_FAMILY_INFO_MGR_BODY::set_num_of_io_for_part(DEV_PART_ENUM part_enum, int count) {
    DEV_CHECK((part_enum < DEV_PART_GENERIC) && (part_enum > DEV_PART_INVALID));
    get_desc_of(part_enum)->num_of_io = count;
}

void DEV_FAMILY_INFO_MGR_BODY::set_num_of_lcells_for_part(DEV_PART_ENUM part_enum, int count) {
    DEV_CHECK((part_enum < DEV_PART_GENERIC) && (part_enum > DEV_PART_INVALID));
    get_desc_of(part_enum)->num_of_lcells = count;
}
