// What differs between the catalogue's four kinds of record: the table that holds them, the key by which a
// record is found, the file that brings it, and what messages call it. The lookups, the merge of a read
// archive and the text reader are written once over these.
#pragma once

#include "ddb/dev/catalogue/dev_family_info_mgr_body.h"
#include "host/core/gen_string.h"

template <class DESC, class KEY>
struct DEV_CATALOGUE_SLOTS;

template <class DESC>
struct DEV_CATALOGUE_SLOTS_OF;

template <>
struct DEV_CATALOGUE_SLOTS_OF<DEV_FAMILY_DESC> {
    using KEY = DEV_FAMILY_ENUM;
};
template <>
struct DEV_CATALOGUE_SLOTS_OF<DEV_DEVICE_DESC> {
    using KEY = DEV_DEVICE_ENUM;
};
template <>
struct DEV_CATALOGUE_SLOTS_OF<DEV_PART_DESC> {
    using KEY = DEV_PART_ENUM;
};
template <>
struct DEV_CATALOGUE_SLOTS_OF<DEV_OPERATING_CONDITIONS_DESC> {
    using KEY = DEV_OPERATING_CONDITIONS_ENUM;
};

template <>
struct DEV_CATALOGUE_SLOTS<DEV_FAMILY_DESC, DEV_FAMILY_ENUM> {
    static constexpr char const* LIST_NAME = "Family";
    static auto& table(DEV_FAMILY_INFO_MGR_BODY& mgr) { return mgr.m_family_descriptors; }
    static DEV_FAMILY_ENUM key_of_read_record(DEV_FAMILY_DESC const& desc) { return desc.family; }
    static void count_new_record(DEV_FAMILY_INFO_MGR_BODY&, DEV_FAMILY_ENUM) {}
};

template <>
struct DEV_CATALOGUE_SLOTS<DEV_DEVICE_DESC, DEV_DEVICE_ENUM> {
    static constexpr char const* LIST_NAME = "Device";
    static constexpr char const* WHAT = "device ";
    static constexpr auto FILE_KIND = DEV_FAMILY_INFO_MGR_BODY::DEVICE_DATA;
    static void check_range(DEV_FAMILY_INFO_MGR_BODY const&, DEV_DEVICE_ENUM device) {
        DEV_CHECK((device < DEV_DEVICE_GENERIC) && (device > DEV_DEVICE_INVALID));
    }
    static auto& table(DEV_FAMILY_INFO_MGR_BODY& mgr) { return mgr.m_device_descriptors; }
    static DEV_FAMILY_ENUM family_of(DEV_FAMILY_INFO_MGR_BODY& mgr, DEV_DEVICE_ENUM device) {
        return mgr.m_family_by_device[static_cast<std::size_t>(device)];
    }
    static DEV_DEVICE_ENUM key_of_read_record(DEV_DEVICE_DESC const& desc) { return desc.device; }
    static void count_new_record(DEV_FAMILY_INFO_MGR_BODY& mgr, DEV_DEVICE_ENUM device) {
        ++mgr.m_device_count[family_of(mgr, device)];
    }
};

template <>
struct DEV_CATALOGUE_SLOTS<DEV_PART_DESC, DEV_PART_ENUM> {
    static constexpr char const* LIST_NAME = "Part";
    static constexpr char const* WHAT = "part ";
    static constexpr auto FILE_KIND = DEV_FAMILY_INFO_MGR_BODY::PART_DATA;
    static void check_range(DEV_FAMILY_INFO_MGR_BODY const& mgr, DEV_PART_ENUM part) {
        DEV_CHECK_MSG(mgr.is_legal_part(part), "(part < DEV_PART_GENERIC) && (part > DEV_PART_INVALID)");
    }
    static auto& table(DEV_FAMILY_INFO_MGR_BODY& mgr) { return mgr.m_part_descriptors; }
    static DEV_FAMILY_ENUM family_of(DEV_FAMILY_INFO_MGR_BODY& mgr, DEV_PART_ENUM part) {
        return mgr.m_family_by_part[static_cast<std::size_t>(int{part})];
    }
    /// Archives know parts by name; the number is this installation's.
    static DEV_PART_ENUM key_of_read_record(DEV_PART_DESC& desc) {
        desc.part = dstr_get_dev_part_enum_by_string(desc.part_name);
        if (desc.part == DEV_PART_INVALID)
            DEV_FATAL(stl_sprintf("Invalid part name %s", desc.part_name.c_str()));
        return desc.part;
    }
    static void count_new_record(DEV_FAMILY_INFO_MGR_BODY& mgr, DEV_PART_ENUM part) {
        ++mgr.m_part_count[family_of(mgr, part)];
    }
};

template <>
struct DEV_CATALOGUE_SLOTS<DEV_OPERATING_CONDITIONS_DESC, DEV_OPERATING_CONDITIONS_ENUM> {
    static constexpr char const* LIST_NAME = "Operating Conditions";
    static constexpr char const* WHAT = "operating conditions ";
    static constexpr auto FILE_KIND = DEV_FAMILY_INFO_MGR_BODY::OPERATING_CONDITIONS_DATA;
    static void check_range(DEV_FAMILY_INFO_MGR_BODY const&,
                            DEV_OPERATING_CONDITIONS_ENUM operating_conditions) {
        DEV_CHECK((operating_conditions < DEV_OPERATING_CONDITIONS_GENERIC) &&
                  (operating_conditions > DEV_OPERATING_CONDITIONS_INVALID));
    }
    static auto& table(DEV_FAMILY_INFO_MGR_BODY& mgr) { return mgr.m_operating_conditions_descriptors; }
    static DEV_FAMILY_ENUM family_of(DEV_FAMILY_INFO_MGR_BODY& mgr,
                                     DEV_OPERATING_CONDITIONS_ENUM operating_conditions) {
        return mgr.m_family_by_operating_conditions[static_cast<std::size_t>(operating_conditions)];
    }
    static DEV_OPERATING_CONDITIONS_ENUM key_of_read_record(DEV_OPERATING_CONDITIONS_DESC const& desc) {
        return desc.operating_conditions;
    }
    static void count_new_record(DEV_FAMILY_INFO_MGR_BODY& mgr,
                                 DEV_OPERATING_CONDITIONS_ENUM operating_conditions) {
        ++mgr.m_operating_conditions_count[family_of(mgr, operating_conditions)];
    }
};
