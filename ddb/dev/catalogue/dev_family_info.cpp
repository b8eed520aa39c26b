#include "ddb/dev/catalogue/dev_family_info.h"

#include "h/pdb_stl_sys.h"

// Each record's fields, in the order in which archives hold them. The seeds stay once archives exist.

void DEV_FAMILY_DESC::pdb_fields(PDB_FIELDS<DEV_FAMILY_DESC>& fields) {
    fields.seed(0x0fa31d01);
    PDB_FIELD(family);
    PDB_FIELD(bak_version);
    PDB_FIELD(encryption_id);
    PDB_FIELD(base_family_id);
    PDB_FIELD(hc_library_family);
    PDB_FIELD(traits);
    PDB_FIELD(autoselected_part);
    PDB_FIELD(config_devices);
    PDB_FIELD(migration_families);
    PDB_FIELD(unified_suffix);
    PDB_FIELD(max_automotive_temp);
    PDB_FIELD(max_commercial_temp);
    PDB_FIELD(max_extended_temp);
    PDB_FIELD(max_industrial_temp);
    PDB_FIELD(max_military_temp);
    PDB_FIELD(min_automotive_temp);
    PDB_FIELD(min_commercial_temp);
    PDB_FIELD(min_extended_temp);
    PDB_FIELD(min_industrial_temp);
    PDB_FIELD(min_military_temp);
}

void DEV_DEVICE_DESC::pdb_fields(PDB_FIELDS<DEV_DEVICE_DESC>& fields) {
    fields.seed(0x0de71c02);
    PDB_FIELD(device);
    PDB_FIELD(bak_version);
    PDB_FIELD(base_device);
    PDB_FIELD(traits);
    PDB_FIELD(family);
    PDB_FIELD(internal_family);
    PDB_FIELD(voltage);
    PDB_FIELD(file_name);
    PDB_FIELD(migration_devices);
    PDB_FIELD(migration_devices_exclude);
}

void DEV_PART_DESC::pdb_fields(PDB_FIELDS<DEV_PART_DESC>& fields) {
    fields.seed(0x0ba47e03);
    PDB_FIELD(device);
    PDB_FIELD(family);
    PDB_FIELD(family_variant);
    PDB_FIELD(fast_grade_revision);
    PDB_FIELD(grade_revision);
    PDB_FIELD(operating_conditions);
    PDB_FIELD(traits);
    PDB_FIELD(package);
    PDB_FIELD(power_model_status);
    PDB_FIELD(fast_corner_grade);
    PDB_FIELD(speed_grade);
    PDB_FIELD(max_power_characteristics_temp_grade);
    PDB_FIELD(temperature_grade);
    PDB_FIELD(fast_timing_corners);
    PDB_FIELD(migration_devices);
    PDB_FIELD(migration_parts);
    PDB_FIELD(ordering_code);
    PDB_FIELD(package_ddb_file_name_suffix);
    PDB_FIELD(part_name);
    PDB_FIELD(slow_timing_corners);
    PDB_FIELD(num_of_io);
    PDB_FIELD(num_of_lcells);
    PDB_FIELD(pin_count);
    PDB_FIELD(pof_id);
    PDB_FIELD(dev_resources);
}

void DEV_OPERATING_CONDITIONS_DESC::pdb_fields(PDB_FIELDS<DEV_OPERATING_CONDITIONS_DESC>& fields) {
    fields.seed(0x0c0d5e04);
    PDB_FIELD(operating_conditions);
    PDB_FIELD(family);
    PDB_FIELD(default_fast_timing_corner);
    PDB_FIELD(default_slow_timing_corner);
    PDB_FIELD(fast_timing_corners);
    PDB_FIELD(slow_timing_corners);
}

void DEV_FAMILY_INFO::pdb_fields(PDB_FIELDS<DEV_FAMILY_INFO>& fields) {
    fields.seed(0x0f1a9f05);
    PDB_FIELD(m_family_data);
    PDB_FIELD(m_device_data);
    PDB_FIELD(m_part_data);
    PDB_FIELD(m_operating_conditions_data);
}

DEV_FAMILY_INFO::~DEV_FAMILY_INFO() {
    delete m_family_data;
    delete m_device_data;
    delete m_part_data;
    delete m_operating_conditions_data;
}

void dev_register_catalogue_classes() {
    pdb_register_classes<DEV_FAMILY_DESC, DEV_DEVICE_DESC, DEV_PART_DESC, DEV_OPERATING_CONDITIONS_DESC,
                         DEV_FAMILY_DESC_LIST, DEV_DEVICE_DESC_LIST, DEV_PART_DESC_LIST,
                         DEV_OPERATING_CONDITIONS_DESC_LIST, DEV_FAMILY_INFO>();
}
