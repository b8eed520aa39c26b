#include "ddb/dev/files/dev_path.h"

#include "ddb/dev/catalogue/dev_family_info_mgr_body.h"
#include "ddb/dev/catalogue/dev_family_manager.h"
#include "ddb/dev/catalogue/dev_part_manager.h"
#include "ddb/dev/model/dev_basic_info.h"
#include "host/core/fio_file_system.h"
#include "host/core/gen_string.h"
#include "host/names/dev_pkg_enum.h"
#include "host/names/dev_speed_enum.h"

#include <functional>
#include <optional>
#include <span>

// Each pass is a table of candidate names, tried in the table's order by one loop. A row names the stem of
// the file name (device D, data-file device N, part P, family F, or the device's catalogued file name), the
// qualifier that follows it (variant V, speed grade S, "_hhp", the engineering-sample mark "es"), whether
// "_hs_xcvr" follows that, and whether the name is an archive (then "_" and the type follow, with the
// extension "ddb") or text (the extension is the type). A row is tried only when its pass enables its
// number for the type and its qualifier is present; the rows marked recorded give the name left behind
// when nothing is found.

namespace {

enum class STEM { CATALOGUED_FILE_NAME, DEVICE, DATA_FILE_DEVICE, PART, FAMILY };
enum class QUALIFIER { NONE, VARIANT, SPEED, HHP, ENGINEERING_SAMPLE };

struct CANDIDATE {
    int m_number;
    STEM m_stem;
    QUALIFIER m_qualifier;
    bool m_hs_xcvr;
    bool m_archive;
    bool m_recorded;
};

using enum STEM;
using enum QUALIFIER;

constexpr CANDIDATE s_device_candidates[] = {
    // #  stem                  qualifier  X      archive recorded
    {1, CATALOGUED_FILE_NAME, NONE, false, false, true},
    {2, DEVICE, VARIANT, false, true, true},
    {3, DEVICE, VARIANT, false, false, false},
    {4, DEVICE, SPEED, false, true, true},
    {5, DEVICE, SPEED, false, false, false},
    {6, DEVICE, NONE, false, true, true},
    {7, DEVICE, NONE, false, false, false},
    {8, DATA_FILE_DEVICE, NONE, false, true, false},
    {9, DATA_FILE_DEVICE, NONE, false, false, false},
};

/// The part pass's candidates A1, A2, B, C and D. Only B and C are recorded; the first of them that was
/// tried is the name left behind.
constexpr CANDIDATE s_part_candidates[] = {
    // #  stem  qualifier           X      archive recorded
    {1, PART, NONE, false, true, false},
    {2, PART, NONE, false, false, false},
    {3, PART, ENGINEERING_SAMPLE, false, true, true},
    {4, PART, NONE, false, true, true},
    {5, PART, NONE, false, false, false},
};
constexpr int PART_A1 = 1, PART_A2 = 2, PART_B = 3, PART_C = 4, PART_D = 5;

constexpr CANDIDATE s_family_candidates[] = {
    // #   stem    qualifier X      archive recorded
    {1, FAMILY, VARIANT, true, true, true},  {2, FAMILY, VARIANT, true, false, false},
    {3, FAMILY, VARIANT, false, true, true}, {4, FAMILY, VARIANT, false, false, false},
    {5, FAMILY, HHP, true, true, true},      {6, FAMILY, HHP, true, false, false},
    {7, FAMILY, HHP, false, true, true},     {8, FAMILY, HHP, false, false, false},
    {9, FAMILY, SPEED, true, true, true},    {10, FAMILY, SPEED, true, false, false},
    {11, FAMILY, SPEED, false, true, true},  {12, FAMILY, SPEED, false, false, false},
    {13, FAMILY, NONE, true, true, false},   {14, FAMILY, NONE, true, false, false},
    {15, FAMILY, NONE, false, true, true},   {16, FAMILY, NONE, false, false, false},
};

constexpr unsigned rows(std::initializer_list<int> numbers) {
    unsigned mask = 0;
    for (int const number : numbers)
        mask |= 1u << number;
    return mask;
}

/// Which family the device pass hands its type to, if any.
enum class FAMILY_PASS { NONE, EXTERNAL, INTERNAL };

struct DEVICE_TYPE {
    char const* m_type;
    unsigned m_rows;
    FAMILY_PASS m_family_pass;
};

constexpr DEVICE_TYPE s_device_types[] = {
    {"hdr", rows({6, 7}), FAMILY_PASS::NONE},
    {"pad", rows({6, 7}), FAMILY_PASS::NONE},
    {"pwr", rows({6, 7, 8, 9}), FAMILY_PASS::NONE},
    {"rsi", rows({6, 7}), FAMILY_PASS::INTERNAL},
    {"device", rows({1}), FAMILY_PASS::NONE},
    {"part_info", rows({2, 3, 4, 5, 6, 7}), FAMILY_PASS::EXTERNAL},
};

struct PART_TYPE {
    char const* m_type;
    unsigned m_rows;
    bool m_device_pass;
};

constexpr PART_TYPE s_part_types[] = {
    {"pad", rows({PART_B, PART_C, PART_D}), true},
    {"pkg", rows({PART_B, PART_C, PART_D}), false},
    {"part_info", rows({PART_A1, PART_A2, PART_B, PART_C, PART_D}), true},
};

/// The family pass's rows for a type: always, with "_hhp", with "_hs_xcvr", and with both.
struct FAMILY_TYPE {
    char const* m_type;
    unsigned m_rows;
    unsigned m_hhp_rows;
    unsigned m_hs_xcvr_rows;
    unsigned m_both_rows;
};

constexpr FAMILY_TYPE s_family_types[] = {
    {"hdr", rows({15, 16}), 0, 0, 0},
    {"pad", rows({15, 16}), 0, 0, 0},
    {"rsi", rows({15, 16}), 0, 0, 0},
    {"lei", rows({15, 16}), 0, 0, 0},
    {"net", rows({15, 16}), 0, 0, 0},
    {"pwr", rows({15, 16}), 0, 0, 0},
    {"blkrba", rows({15, 16}), 0, 0, 0},
    {"part_info", rows({3, 4, 11, 12, 15, 16}), rows({7, 8}), rows({1, 2, 9, 10, 13, 14}), rows({5, 6})},
};

template <class ROW, std::size_t N>
ROW const* row_of_type(ROW const (&table)[N], char const* type) {
    for (ROW const& row : table)
        if (gen_stricmp(row.m_type, type) == 0)
            return &row;
    return nullptr;
}

bool is_type(char const* type, char const* name) {
    return gen_stricmp(type, name) == 0;
}

/// What one pass fills its names with. A stem or qualifier that is absent is empty, but for the data-file
/// device, which is asked only when its row is reached.
struct NAMES {
    std::string m_folder;
    std::string m_type;
    std::string m_catalogued_file_name;
    std::string m_device;
    std::function<std::string()> m_data_file_device;
    std::string m_part;
    std::string m_family;
    std::string m_variant;
    std::string m_speed;
    bool m_hhp = false;
    bool m_hs_xcvr = false;
};

/// The names that the failure rules leave behind.
struct TRIED {
    std::optional<FIO_PATH> m_first_recorded;
    std::optional<FIO_PATH> m_last_recorded;
};

std::optional<std::string> qualifier_of(QUALIFIER qualifier, NAMES const& names) {
    switch (qualifier) {
    case NONE: return std::string();
    case VARIANT: return names.m_variant.empty() ? std::nullopt : std::optional("_" + names.m_variant);
    case SPEED: return names.m_speed.empty() ? std::nullopt : std::optional("_" + names.m_speed);
    case HHP: return names.m_hhp ? std::optional<std::string>("_hhp") : std::nullopt;
    case ENGINEERING_SAMPLE: return std::string("es");
    }
    return std::nullopt;
}

std::optional<std::string> stem_of(STEM stem, NAMES const& names) {
    std::string const* text = nullptr;
    switch (stem) {
    case CATALOGUED_FILE_NAME: text = &names.m_catalogued_file_name; break;
    case DEVICE: text = &names.m_device; break;
    case DATA_FILE_DEVICE: {
        std::string const name = names.m_data_file_device();
        return name.empty() ? std::nullopt : std::optional(name);
    }
    case PART: text = &names.m_part; break;
    case FAMILY: text = &names.m_family; break;
    }
    return text->empty() ? std::nullopt : std::optional(*text);
}

/// The candidate's path, or nothing when its stem or qualifier is absent.
std::optional<FIO_PATH> path_of(CANDIDATE const& row, NAMES const& names) {
    auto const stem = stem_of(row.m_stem, names);
    auto const qualifier = qualifier_of(row.m_qualifier, names);
    if (!stem || !qualifier || (row.m_hs_xcvr && !names.m_hs_xcvr))
        return std::nullopt;
    if (row.m_stem == CATALOGUED_FILE_NAME)
        return FIO_PATH(names.m_folder + *stem);
    std::string name = *stem + *qualifier + (row.m_hs_xcvr ? "_hs_xcvr" : "");
    if (row.m_archive)
        name = gen_tolower(name + "_" + names.m_type + ".ddb");
    else
        name += "." + names.m_type;
    return FIO_PATH(names.m_folder + name);
}

/// Tries the enabled rows in order. The first that exists goes to `ret`, and its row is returned.
CANDIDATE const* first_existing(std::span<CANDIDATE const> candidates, unsigned enabled, NAMES const& names,
                                FIO_PATH* ret, TRIED& tried) {
    for (CANDIDATE const& row : candidates) {
        if ((enabled & (1u << row.m_number)) == 0)
            continue;
        auto const path = path_of(row, names);
        if (!path)
            continue;
        std::string const full_path = path->fullpath();
        if (dev_debug_path)
            dev_msg_debug("Checking if %s exists for %s-type file", full_path.c_str(), names.m_type.c_str());
        if (row.m_recorded) {
            if (!tried.m_first_recorded)
                tried.m_first_recorded = *path;
            tried.m_last_recorded = *path;
        }
        if (FIO_FILE_SYSTEM::exists(full_path)) {
            *ret = *path;
            return &row;
        }
    }
    return nullptr;
}

std::string ddb_name(char const* name) {
    return gen_tolower(std::string("ddb_") + name);
}

DEV_FAMILY_ENUM external_family_of(DEV_DEVICE_ENUM device) {
    return DEV_PART_MANAGER().get_external_family_view()->get_external_family_of(device);
}

std::string speed_name(DEV_SPEED_ENUM speed) {
    return speed == DEV_SPEED_INVALID ? std::string() : gen_tolower(dstr_get_user_string(speed));
}

void none_installed(char const* type, char const* name) {
    if (dev_debug_path)
        dev_msg_debug("None of the legal %s files for %s is installed", type, name);
}

/// "ddb_" and the device name that the basic info gives its data files (STRING key 14), or nothing.
std::string data_file_device_name(DEV_BASIC_INFO* basic_info) {
    DEV_CHECK(basic_info);
    if (basic_info->is_valid_string_enum(DEV_BASIC_INFO_STRING_DATA_FILE_DEVICE_NAME))
        return ddb_name(basic_info->get_string_data(DEV_BASIC_INFO_STRING_DATA_FILE_DEVICE_NAME).c_str());
    return std::string();
}

/// The family pass, which the family search is, and which the device pass ends with.
bool family_pass(DEV_FAMILY_ENUM external_family, DEV_FAMILY_ENUM internal_family, char const* type,
                 FIO_PATH* ret, bool hhp, bool hs_xcvr, char const* variant, char const* speed) {
    DEV_CHECK_MSG(external_family > DEV_FAMILY_INVALID, "external_family > DEV_FAMILY_INVALID");
    DEV_CHECK_MSG(external_family < DEV_FAMILY_GENERIC, "external_family < DEV_FAMILY_GENERIC");
    DEV_CHECK_MSG(internal_family > DEV_FAMILY_INVALID, "internal_family > DEV_FAMILY_INVALID");
    DEV_CHECK_MSG(internal_family < DEV_FAMILY_GENERIC, "internal_family < DEV_FAMILY_GENERIC");
    DEV_CHECK_MSG(ret != NULL, "ret_path != NULL");
    DEV_CHECK_MSG(type != NULL, "file_type_str != NULL");

    FAMILY_TYPE const* const rules = row_of_type(s_family_types, type);
    if (!rules)
        DEV_FATAL(stl_sprintf("%s device file type not supported by get_existing_device_file_path for family",
                              type));
    unsigned const enabled = rules->m_rows | (hhp ? rules->m_hhp_rows : 0) |
                             (hs_xcvr ? rules->m_hs_xcvr_rows : 0) |
                             (hhp && hs_xcvr ? rules->m_both_rows : 0);

    DEV_FAMILY_MANAGER const families;
    DEV_FAMILY_ENUM named_after = internal_family;
    if (families.test_trait_of(internal_family, DEV_FAMILY_TRAIT_BASE_FAMILY_NAMES_DATA_FILES))
        named_after = families.get_base_family_enum(internal_family);

    NAMES names;
    families.get_ddb_fullpath_of(external_family, names.m_folder);
    *ret = FIO_PATH(names.m_folder);
    names.m_type = type;
    names.m_family = ddb_name(dstr_get_debug_string(named_after));
    names.m_variant = variant ? variant : "";
    names.m_speed = speed ? gen_tolower(speed) : "";
    names.m_hhp = hhp;
    names.m_hs_xcvr = hs_xcvr;

    TRIED tried;
    if (first_existing(s_family_candidates, enabled, names, ret, tried))
        return true;
    none_installed(type, dstr_get_user_string(internal_family));
    *ret = tried.m_last_recorded.value_or(FIO_PATH());
    return false;
}

/// One device pass, without the base-device retry.
bool dev_path_get_existing_device_file_path(DEV_DEVICE_ENUM device, char const* type, FIO_PATH* ret,
                                            DEV_SPEED_ENUM speed, bool hhp, bool hs_xcvr, char const* variant,
                                            DEV_BASIC_INFO* basic_info) {
    DEVICE_TYPE const* const rules = row_of_type(s_device_types, type);
    if (!rules)
        DEV_FATAL(stl_sprintf("%s device file type not supported by get_existing_device_file_path for device",
                              type));
    DEV_FAMILY_ENUM const external_family = external_family_of(device);

    NAMES names;
    names.m_folder =
        dev_path_get_device_specific_folder(external_family, device, dstr_get_debug_string(device));
    *ret = FIO_PATH(names.m_folder);
    names.m_type = type;
    names.m_catalogued_file_name = DEV_FAMILY_INFO_MGR_BODY::get_instance()->get_desc_of(device)->file_name;
    names.m_device = ddb_name(dstr_get_debug_string(device));
    names.m_data_file_device = [basic_info] { return data_file_device_name(basic_info); };
    names.m_variant = variant ? variant : "";
    names.m_speed = speed_name(speed);

    TRIED tried;
    if (first_existing(s_device_candidates, rules->m_rows, names, ret, tried))
        return true;
    if (rules->m_family_pass != FAMILY_PASS::NONE) {
        DEV_FAMILY_ENUM const family =
            rules->m_family_pass == FAMILY_PASS::EXTERNAL
                ? external_family
                : DEV_PART_MANAGER().get_internal_family_view()->get_internal_family_of(device);
        std::string const speed_text = speed == DEV_SPEED_INVALID ? "" : dstr_get_user_string(speed);
        if (family_pass(external_family, family, type, ret, hhp, hs_xcvr, variant,
                        speed_text.empty() ? nullptr : speed_text.c_str()))
            return true;
    }
    *ret = tried.m_last_recorded.value_or(FIO_PATH());
    return false;
}

/// One part pass, without the base-device retry. `device` is the part's own device or its base device.
bool dev_path_get_existing_device_file_path(DEV_PART_ENUM part, char const* type, FIO_PATH* ret, bool hhp,
                                            bool hs_xcvr, DEV_DEVICE_ENUM device) {
    DEV_PART_MANAGER const parts;
    if (is_type(type, "hdr")) {
        if (DEV_PATH::get_existing_device_file_path(device, type, ret, nullptr))
            return true;
        *ret = FIO_PATH();
        return false;
    }
    PART_TYPE const* const rules = row_of_type(s_part_types, type);
    if (!rules)
        DEV_FATAL(
            stl_sprintf("%s device file type not supported by get_existing_device_file_path for part", type));

    NAMES names;
    names.m_folder =
        dev_path_get_device_specific_folder(parts.get_external_family_view()->get_external_family_of(part),
                                            device, dstr_get_debug_string(device));
    *ret = FIO_PATH(names.m_folder);
    names.m_type = type;
    if (parts.test_part_trait_of(part, DEV_PART_TRAIT_PART_NAMED_DATA_FILES) || is_type(type, "part_info")) {
        names.m_part = ddb_name(dstr_get_debug_string(part));
    } else {
        names.m_part =
            ddb_name(stl_sprintf("%s%s%d", dstr_get_debug_string(device),
                                 dstr_get_debug_string(parts.get_pkg_of(part)), parts.get_pin_count_of(part))
                         .c_str());
        if (is_type(type, "pkg"))
            names.m_part += gen_tolower(parts.get_ddb_package_file_suffix_of(part));
    }

    unsigned enabled = rules->m_rows;
    if (!parts.test_part_trait_of(part, DEV_PART_TRAIT_ENGINEERING_SAMPLE))
        enabled &= ~(1u << PART_B);
    TRIED tried;
    if (CANDIDATE const* const found = first_existing(s_part_candidates, enabled, names, ret, tried)) {
        if (found->m_number == PART_B)
            dev_msg_debug("Using ES modifier for %s file", type);
        return true;
    }
    if (rules->m_device_pass &&
        dev_path_get_existing_device_file_path(
            device, type, ret, parts.get_speed_of(part), hhp, hs_xcvr,
            parts.test_part_trait_of(part, DEV_PART_TRAIT_LOW_POWER_VARIANT) ? "lp" : nullptr, nullptr))
        return true;
    *ret = tried.m_first_recorded.value_or(FIO_PATH());
    return false;
}

} // namespace

bool DEV_PATH::is_pdb_file(FIO_PATH const& path) {
    return gen_stricmp("ddb", path.extension()) == 0;
}

void DEV_PATH::get_ddb_path_of(DEV_FAMILY_ENUM family, FIO_PATH* ret) {
    DEV_CHECK_MSG(ret != NULL, "ret_path != NULL");
    std::string folder;
    DEV_FAMILY_MANAGER().get_ddb_fullpath_of(family, folder);
    *ret = FIO_PATH(folder);
}

std::string dev_path_get_device_specific_folder(DEV_FAMILY_ENUM family, DEV_DEVICE_ENUM device,
                                                std::string name) {
    DEV_CHECK_MSG(family > DEV_FAMILY_INVALID, "external_family_enum > DEV_FAMILY_INVALID");
    DEV_CHECK_MSG(family < DEV_FAMILY_GENERIC, "external_family_enum < DEV_FAMILY_GENERIC");
    if (device > DEV_DEVICE_INVALID && device < DEV_DEVICE_GENERIC) {
        DEV_DEVICE_ENUM const base = DEV_PART_MANAGER().get_base_device_of(device);
        if (base > DEV_DEVICE_INVALID && base < DEV_DEVICE_GENERIC)
            name = dstr_get_debug_string(base);
    }
    std::string folder;
    DEV_FAMILY_MANAGER().get_ddb_fullpath_of(family, folder);
    std::string const device_folder = folder + gen_tolower(name) + "/";
    return FIO_FILE_SYSTEM::status(device_folder) == FIO_FILE_SYSTEM::DIRECTORY ? device_folder : folder;
}

void DEV_PATH::build_device_level_file_path(DEV_FAMILY_ENUM family, DEV_DEVICE_ENUM device,
                                            std::string const& name, FIO_PATH* ret) {
    DEV_CHECK_MSG(ret != NULL, "ret_path != NULL");
    bool const known = device > DEV_DEVICE_INVALID && device < DEV_DEVICE_GENERIC;
    *ret = FIO_PATH(dev_path_get_device_specific_folder(family, known ? device : DEV_DEVICE_INVALID, name) +
                    ddb_name(name.c_str()));
}

void DEV_PATH::build_family_level_file_path(DEV_FAMILY_ENUM family, std::string const& name, FIO_PATH* ret,
                                            bool with_extension) {
    DEV_CHECK_MSG(ret != NULL, "ret_path != NULL");
    *ret = FIO_PATH(dev_path_get_device_specific_folder(family, DEV_DEVICE_INVALID, name) +
                    ddb_name(name.c_str()));
    if (with_extension)
        ret->set_extension("ddb");
}

std::string DEV_PATH::get_device_name_for_fdi_cache(DEV_DEVICE_ENUM device) {
    DEV_CHECK_MSG(device != DEV_DEVICE_INVALID, "DEVICE_ENUM != DEV_DEVICE_INVALID");
    DEV_PART_MANAGER const parts;
    DEV_DEVICE_ENUM const base = parts.get_base_device_of(device);
    if (base != DEV_DEVICE_INVALID && !parts.test_device_trait_of(device, DEV_DEVICE_TRAIT_OWN_DELAY_CACHE))
        return dstr_get_debug_string(base);
    return dstr_get_debug_string(device);
}

bool DEV_PATH::get_existing_device_file_path(DEV_DEVICE_ENUM device, char const* type, FIO_PATH* ret,
                                             DEV_BASIC_INFO* basic_info) {
    DEV_CHECK(device > DEV_DEVICE_INVALID);
    DEV_CHECK(device < DEV_DEVICE_GENERIC);
    DEV_CHECK_MSG(ret != NULL, "ret_path != NULL");
    DEV_CHECK_MSG(type != NULL, "file_type_str != NULL");
    if (dev_path_get_existing_device_file_path(device, type, ret, DEV_SPEED_INVALID, false, false, nullptr,
                                               basic_info))
        return true;
    DEV_DEVICE_ENUM const base = DEV_PART_MANAGER().get_base_device_of(device);
    if (!is_type(type, "hdr") && base != DEV_DEVICE_INVALID) {
        if (dev_debug_path)
            dev_msg_debug("Trying base device %s", dstr_get_user_string(base));
        if (dev_path_get_existing_device_file_path(base, type, ret, DEV_SPEED_INVALID, false, false, nullptr,
                                                   basic_info))
            return true;
    }
    none_installed(type, dstr_get_user_string(device));
    return false;
}

bool DEV_PATH::get_existing_device_file_path(DEV_PART_ENUM part, char const* type, FIO_PATH* ret, bool hhp,
                                             bool hs_xcvr) {
    DEV_CHECK(part > DEV_PART_INVALID);
    DEV_CHECK(part < DEV_PART_GENERIC);
    DEV_CHECK_MSG(ret != NULL, "ret_path != NULL");
    DEV_CHECK_MSG(type != NULL, "file_type_str != NULL");
    DEV_PART_MANAGER const parts;
    DEV_DEVICE_ENUM const device = parts.get_device_of(part);
    if (dev_path_get_existing_device_file_path(part, type, ret, hhp, hs_xcvr, device))
        return true;
    DEV_DEVICE_ENUM const base = parts.get_base_device_of(device);
    if (!is_type(type, "hdr") && base != DEV_DEVICE_INVALID) {
        if (dev_debug_path)
            dev_msg_debug("Trying base device %s", dstr_get_user_string(base));
        if (dev_path_get_existing_device_file_path(part, type, ret, hhp, hs_xcvr, base))
            return true;
    }
    none_installed(type, parts.get_user_string_name(part));
    return false;
}

bool DEV_PATH::get_existing_device_file_path(DEV_FAMILY_ENUM external_family, DEV_FAMILY_ENUM internal_family,
                                             char const* type, FIO_PATH* ret, bool hhp, bool hs_xcvr,
                                             char const* variant, char const* speed) {
    return family_pass(external_family, internal_family, type, ret, hhp, hs_xcvr, variant, speed);
}

bool DEV_PATH::get_existing_device_file_path(DEV_FAMILY_ENUM external_family, DEV_FAMILY_ENUM internal_family,
                                             char const* type, FIO_PATH* ret, char const* variant,
                                             char const* speed) {
    return family_pass(external_family, internal_family, type, ret, false, false, variant, speed);
}
