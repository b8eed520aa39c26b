// The keys of the text catalogue, one table for each kind of record. A row names the key, the form of its
// value, the enumeration that names its values and the record field that it fills. The reader, its messages
// and the writer all work from these rows, in their order, which is the order in which keys are written.
#pragma once

#include "ddb/dev/catalogue/dev_family_info.h"
#include "host/names/dev_timing_model_enum.h"

#include <span>
#include <string>

enum class DEV_KEY_FORM {
    /// One identifier of the key's enumeration.
    NAME,
    /// A decimal integer, always written.
    INTEGER,
    /// The same, of which an 8-bit field keeps the low byte.
    BYTE,
    /// A non-empty text between double quotes.
    TEXT,
    /// One identifier between double quotes for each line; the field gathers them, each followed by a blank.
    LIST,
    /// One trait identifier for each line.
    TRAITS,
};

template <class DESC>
struct DEV_CATALOGUE_KEY {
    char const* m_name;
    DEV_KEY_FORM m_form;
    /// The names of the values (NAME, LIST, TRAITS); null for the other forms.
    NAME_TABLE const* (*m_names)();
    /// The number of a NAME, INTEGER or BYTE field.
    int (*m_get)(DESC const&);
    void (*m_set)(DESC&, int);
    /// The text of a TEXT or LIST field.
    std::string DESC::*m_text;
};

template <class ENUM>
NAME_TABLE const* dev_names_of() {
    return &names_of(ENUM{});
}

#define DEV_NUMBER_KEY(DESC, key, form, field, names) \
    DEV_CATALOGUE_KEY<DESC> { \
        key, form, names, [](DESC const& desc) { return static_cast<int>(desc.field); }, \
            [](DESC& desc, int value) { desc.field = static_cast<decltype(desc.field)>(value); }, nullptr \
    }
#define DEV_NAME_KEY(DESC, key, field, ENUM) \
    DEV_NUMBER_KEY(DESC, key, DEV_KEY_FORM::NAME, field, &dev_names_of<ENUM>)
#define DEV_INTEGER_KEY(DESC, key, field) DEV_NUMBER_KEY(DESC, key, DEV_KEY_FORM::INTEGER, field, nullptr)
#define DEV_BYTE_KEY(DESC, key, field) DEV_NUMBER_KEY(DESC, key, DEV_KEY_FORM::BYTE, field, nullptr)
#define DEV_TEXT_KEY(DESC, key, field) \
    DEV_CATALOGUE_KEY<DESC> { \
        key, DEV_KEY_FORM::TEXT, nullptr, nullptr, nullptr, &DESC::field \
    }
#define DEV_LIST_KEY(DESC, key, field, ENUM) \
    DEV_CATALOGUE_KEY<DESC> { \
        key, DEV_KEY_FORM::LIST, &dev_names_of<ENUM>, nullptr, nullptr, &DESC::field \
    }
#define DEV_TRAITS_KEY(DESC, ENUM) \
    DEV_CATALOGUE_KEY<DESC> { \
        "TRAITS", DEV_KEY_FORM::TRAITS, &dev_names_of<ENUM>, nullptr, nullptr, nullptr \
    }

template <class DESC>
struct DEV_CATALOGUE_KEYS;

template <>
struct DEV_CATALOGUE_KEYS<DEV_FAMILY_DESC> {
    using D = DEV_FAMILY_DESC;
    static constexpr char const* KIND = "family";
    static constexpr DEV_CATALOGUE_KEY<D> ROWS[] = {
        DEV_TEXT_KEY(D, "AUTOSELECTED_PART", autoselected_part),
        DEV_BYTE_KEY(D, "BAK_VERSION", bak_version),
        DEV_NAME_KEY(D, "BASE_FAMILY_ID", base_family_id, DEV_FAMILY_ENUM),
        DEV_LIST_KEY(D, "CONFIG_DEVICES", config_devices, DEV_DEVICE_ENUM),
        DEV_BYTE_KEY(D, "ENCRYPTION_ID", encryption_id),
        DEV_NAME_KEY(D, "HC_LIBRARY_FAMILY", hc_library_family, DEV_FAMILY_ENUM),
        DEV_INTEGER_KEY(D, "MAX_AUTOMOTIVE_TEMP", max_automotive_temp),
        DEV_INTEGER_KEY(D, "MAX_COMMERCIAL_TEMP", max_commercial_temp),
        DEV_INTEGER_KEY(D, "MAX_EXTENDED_TEMP", max_extended_temp),
        DEV_INTEGER_KEY(D, "MAX_INDUSTRIAL_TEMP", max_industrial_temp),
        DEV_INTEGER_KEY(D, "MAX_MILITARY_TEMP", max_military_temp),
        DEV_LIST_KEY(D, "MIGRATION_FAMILIES", migration_families, DEV_FAMILY_ENUM),
        DEV_INTEGER_KEY(D, "MIN_AUTOMOTIVE_TEMP", min_automotive_temp),
        DEV_INTEGER_KEY(D, "MIN_COMMERCIAL_TEMP", min_commercial_temp),
        DEV_INTEGER_KEY(D, "MIN_EXTENDED_TEMP", min_extended_temp),
        DEV_INTEGER_KEY(D, "MIN_INDUSTRIAL_TEMP", min_industrial_temp),
        DEV_INTEGER_KEY(D, "MIN_MILITARY_TEMP", min_military_temp),
        DEV_TRAITS_KEY(D, DEV_FAMILY_TRAIT_ENUM),
        DEV_TEXT_KEY(D, "UNIFIED_SUFFIX", unified_suffix),
    };
};

template <>
struct DEV_CATALOGUE_KEYS<DEV_DEVICE_DESC> {
    using D = DEV_DEVICE_DESC;
    static constexpr char const* KIND = "device";
    static constexpr DEV_CATALOGUE_KEY<D> ROWS[] = {
        DEV_BYTE_KEY(D, "BAK_VERSION", bak_version),
        DEV_NAME_KEY(D, "BASE_DEVICE", base_device, DEV_DEVICE_ENUM),
        DEV_NAME_KEY(D, "FAMILY", family, DEV_FAMILY_ENUM),
        DEV_TEXT_KEY(D, "FILE_NAME", file_name),
        DEV_NAME_KEY(D, "INTERNAL_FAMILY", internal_family, DEV_FAMILY_ENUM),
        DEV_LIST_KEY(D, "MIGRATION_DEVICES", migration_devices, DEV_DEVICE_ENUM),
        DEV_LIST_KEY(D, "MIGRATION_DEVICES_EXCLUDE", migration_devices_exclude, DEV_DEVICE_ENUM),
        DEV_TRAITS_KEY(D, DEV_DEVICE_TRAIT_ENUM),
        DEV_NAME_KEY(D, "VOLTAGE", voltage, DEV_VOLTAGE_ENUM),
    };
};

template <>
struct DEV_CATALOGUE_KEYS<DEV_PART_DESC> {
    using D = DEV_PART_DESC;
    static constexpr char const* KIND = "part";
    static constexpr DEV_CATALOGUE_KEY<D> ROWS[] = {
        DEV_NAME_KEY(D, "DEVICE", device, DEV_DEVICE_ENUM),
        DEV_NAME_KEY(D, "FAMILY", family, DEV_FAMILY_ENUM),
        DEV_NAME_KEY(D, "FAMILY_VARIANT", family_variant, DEV_FAMILY_VARIANT_ENUM),
        DEV_NAME_KEY(D, "FAST_CORNER_GRADE", fast_corner_grade, DEV_SPEED_ENUM),
        DEV_NAME_KEY(D, "FAST_GRADE_REVISION", fast_grade_revision, DEV_GRADE_REVISION_ENUM),
        DEV_LIST_KEY(D, "FAST_TIMING_CORNERS", fast_timing_corners, DEV_TIMING_MODEL_ENUM),
        DEV_NAME_KEY(D, "GRADE_REVISION", grade_revision, DEV_GRADE_REVISION_ENUM),
        DEV_NAME_KEY(D, "MAX_POWER_CHARACTERISTICS_TEMP_GRADE", max_power_characteristics_temp_grade,
                     DEV_TEMPERATURE_ENUM),
        DEV_LIST_KEY(D, "MIGRATION_DEVICES", migration_devices, DEV_DEVICE_ENUM),
        DEV_LIST_KEY(D, "MIGRATION_PARTS", migration_parts, DEV_PART_ENUM),
        DEV_INTEGER_KEY(D, "NUM_OF_IO", num_of_io),
        DEV_INTEGER_KEY(D, "NUM_OF_LCELLS", num_of_lcells),
        DEV_NAME_KEY(D, "OPERATING_CONDITIONS", operating_conditions, DEV_OPERATING_CONDITIONS_ENUM),
        DEV_TEXT_KEY(D, "ORDERING_CODE", ordering_code),
        DEV_NAME_KEY(D, "PACKAGE", package, DEV_PKG_ENUM),
        DEV_TEXT_KEY(D, "PACKAGE_DDB_FILE_NAME_SUFFIX", package_ddb_file_name_suffix),
        DEV_TEXT_KEY(D, "PART_NAME", part_name),
        DEV_INTEGER_KEY(D, "PIN_COUNT", pin_count),
        DEV_INTEGER_KEY(D, "POF_ID", pof_id),
        DEV_NAME_KEY(D, "POWER_MODEL_STATUS", power_model_status, DEV_POWER_MODEL_STATUS_ENUM),
        DEV_LIST_KEY(D, "SLOW_TIMING_CORNERS", slow_timing_corners, DEV_TIMING_MODEL_ENUM),
        DEV_NAME_KEY(D, "SPEED_GRADE", speed_grade, DEV_SPEED_ENUM),
        DEV_NAME_KEY(D, "TEMPERATURE_GRADE", temperature_grade, DEV_TEMPERATURE_ENUM),
        DEV_TRAITS_KEY(D, DEV_PART_TRAIT_ENUM),
    };
};

template <>
struct DEV_CATALOGUE_KEYS<DEV_OPERATING_CONDITIONS_DESC> {
    using D = DEV_OPERATING_CONDITIONS_DESC;
    static constexpr char const* KIND = "operating_conditions";
    static constexpr DEV_CATALOGUE_KEY<D> ROWS[] = {
        DEV_TEXT_KEY(D, "DEFAULT_FAST_TIMING_CORNER", default_fast_timing_corner),
        DEV_TEXT_KEY(D, "DEFAULT_SLOW_TIMING_CORNER", default_slow_timing_corner),
        DEV_NAME_KEY(D, "FAMILY", family, DEV_FAMILY_ENUM),
        DEV_LIST_KEY(D, "FAST_TIMING_CORNERS", fast_timing_corners, DEV_TIMING_MODEL_ENUM),
        DEV_LIST_KEY(D, "SLOW_TIMING_CORNERS", slow_timing_corners, DEV_TIMING_MODEL_ENUM),
    };
};
