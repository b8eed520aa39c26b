// The catalogue written back: as text in the form that the reader takes, and as the archives that the loader
// reads. Both gather the records to write with prepare_output.
#include "ddb/dev/catalogue/dev_catalogue_keys.h"
#include "ddb/dev/catalogue/dev_catalogue_text.h"
#include "ddb/dev/catalogue/dev_family_info_mgr_body.h"
#include "ddb/dev/catalogue/dev_name_list.h"
#include "ddb/dev/files/dev_archive.h"
#include "h/pdb_root_sys.h"
#include "host/core/fio_path.h"

#include <chrono>
#include <memory>

namespace {

constexpr char const* s_family_range_check = "(family > DEV_FAMILY_INVALID) && (family < DEV_FAMILY_MAX)";

template <class DESC>
void write_key_lines(DEV_ARCHIVE* fp, DESC const& desc) {
    for (DEV_CATALOGUE_KEY<DESC> const& key : DEV_CATALOGUE_KEYS<DESC>::ROWS) {
        switch (key.m_form) {
        case DEV_KEY_FORM::NAME:
            if (int const value = key.m_get(desc); value != 0)
                fp->sprintf("\t%s = %s\n", key.m_name, key.m_names()->identifier(value));
            break;
        case DEV_KEY_FORM::INTEGER:
        case DEV_KEY_FORM::BYTE: fp->sprintf("\t%s = %d\n", key.m_name, key.m_get(desc)); break;
        case DEV_KEY_FORM::TEXT:
            if (std::string const& text = desc.*key.m_text; !text.empty())
                fp->sprintf("\t%s = \"%s\"\n", key.m_name, text.c_str());
            break;
        case DEV_KEY_FORM::LIST:
            for (int const member : dev_list_member_numbers(*key.m_names(), desc.*key.m_text))
                fp->sprintf("\t%s = \"%s\"\n", key.m_name, key.m_names()->identifier(member));
            break;
        case DEV_KEY_FORM::TRAITS:
            if constexpr (requires { desc.traits; }) {
                if (desc.traits.none())
                    break;
                for (int trait = key.m_names()->first(); trait <= key.m_names()->last(); ++trait) {
                    if (desc.traits.test(trait))
                        fp->sprintf("\tTRAITS = %s\n", key.m_names()->identifier(trait));
                }
            }
            break;
        }
    }
}

template <class DESC>
DEV_DESC_LIST<DESC>* list_of(DEV_DESC_LIST<DESC>*& list) {
    if (!list)
        list = new DEV_DESC_LIST<DESC>();
    return list;
}

double seconds_since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

void dev_write_resource_vector(DEV_ARCHIVE* fp, DEV_RESOURCE_COUNTS const& v, char const* prefix) {
    DEV_CHECK(fp != NULL);
    DEV_CHECK(v.size() >= DEV_RESOURCE_END);
    for (int resource = 0; resource < DEV_RESOURCE_END; ++resource) {
        if (int const count = v[static_cast<std::size_t>(resource)]; count >= 0)
            fp->sprintf("%s\"%s\" = %d\n", prefix, dstr_get_user_string(DEV_RESOURCE_ENUM(resource)), count);
    }
}

void DEV_FAMILY_INFO_MGR_BODY::write_family_desc(DEV_ARCHIVE* fp, DEV_FAMILY_DESC* desc) {
    DEV_CHECK(fp != NULL);
    DEV_CHECK(desc != NULL);
    write_key_lines(fp, *desc);
}

void DEV_FAMILY_INFO_MGR_BODY::write_device_desc(DEV_ARCHIVE* fp, DEV_DEVICE_DESC* desc) {
    DEV_CHECK(fp != NULL);
    DEV_CHECK(desc != NULL);
    write_key_lines(fp, *desc);
}

void DEV_FAMILY_INFO_MGR_BODY::write_part_desc(DEV_ARCHIVE* fp, DEV_PART_DESC* desc) {
    DEV_CHECK(fp != NULL);
    DEV_CHECK(desc != NULL);
    write_key_lines(fp, *desc);
}

void DEV_FAMILY_INFO_MGR_BODY::write_operating_conditions_desc(DEV_ARCHIVE* fp,
                                                               DEV_OPERATING_CONDITIONS_DESC* desc) {
    DEV_CHECK(fp != NULL);
    DEV_CHECK(desc != NULL);
    write_key_lines(fp, *desc);
}

void DEV_FAMILY_INFO_MGR_BODY::prepare_output(DEV_FAMILY_ENUM family, DEV_FAMILY_DATA_TYPE type,
                                              DEV_FAMILY_INFO* storage) {
    DEV_CHECK(storage != NULL);
    DEV_CHECK_MSG((family > DEV_FAMILY_INVALID) && (family < DEV_FAMILY_MAX), s_family_range_check);

    if (family == DEV_FAMILY_GENERIC) {
        list_of(storage->m_family_data);
        list_of(storage->m_device_data);
        list_of(storage->m_part_data);
        list_of(storage->m_operating_conditions_data);
        for (int each = DEV_FAMILY_INVALID + 1; each < DEV_FAMILY_GENERIC; ++each)
            prepare_output(DEV_FAMILY_ENUM(each), type, storage);
        return;
    }

    char const* const user_name = dstr_get_user_string(family);
    switch (type) {
    case FAMILY_DATA:
        if (dev_debug_family_info)
            dev_msg_debug("Family info manager is preparing FAMILY DATA output for %s family", user_name);
        if (!m_family_descriptors[family]) {
            dev_msg_debug("FAMILY_DATA_MGR no family information for %s family", user_name);
            return;
        }
        list_of(storage->m_family_data)->push_back(m_family_descriptors[family]);
        return;
    case DEVICE_DATA:
        if (dev_debug_family_info)
            dev_msg_debug("Family info manager is preparing DEVICE DATA output for %s family", user_name);
        if (m_device_count[family] < 1) {
            dev_msg_debug("FAMILY_DATA_MGR has no device information for %s family", user_name);
            return;
        }
        list_of(storage->m_device_data);
        for (int device = DEV_DEVICE_INVALID + 1; device < DEV_DEVICE_GENERIC; ++device) {
            if (DEV_DEVICE_DESC* const desc = m_device_descriptors[device]; desc && desc->family == family)
                storage->m_device_data->push_back(desc);
        }
        return;
    case PART_DATA:
        if (dev_debug_family_info)
            dev_msg_debug("Family info manager is preparing PART DATA output for %s family", user_name);
        if (m_part_count[family] < 1) {
            dev_msg_debug("FAMILY_DATA_MGR has no part information for %s family", user_name);
            return;
        }
        list_of(storage->m_part_data);
        for (DEV_PART_ENUM part(DEV_PART_INVALID + 1); part < DEV_PART_GENERIC; ++part) {
            if (DEV_PART_DESC* const desc = m_part_descriptors[part]; desc && desc->family == family)
                storage->m_part_data->push_back(desc);
        }
        return;
    case OPERATING_CONDITIONS_DATA:
        if (dev_debug_family_info)
            dev_msg_debug("Family info manager is preparing OPERATING_CONDITIONS DATA output for %s family",
                          user_name);
        if (m_operating_conditions_count[family] < 1) {
            dev_msg_debug("FAMILY_DATA_MGR has no operating_conditions information for %s family", user_name);
            return;
        }
        list_of(storage->m_operating_conditions_data);
        for (int set = DEV_OPERATING_CONDITIONS_INVALID + 1; set < DEV_OPERATING_CONDITIONS_GENERIC; ++set) {
            if (auto* const desc = m_operating_conditions_descriptors[set]; desc && desc->family == family)
                storage->m_operating_conditions_data->push_back(desc);
        }
        return;
    default:
        for (auto const each : {FAMILY_DATA, DEVICE_DATA, PART_DATA, OPERATING_CONDITIONS_DATA})
            prepare_output(family, each, storage);
    }
}

bool DEV_FAMILY_INFO_MGR_BODY::write_family_data(DEV_FAMILY_ENUM family, DEV_FAMILY_DATA_TYPE type,
                                                 FIO_PATH const& path, int compression_level) {
    DEV_ARCHIVE fp(compression_level);
    bool const opened = fp.open(path, DEV_ARCHIVE::WRITE);
    std::string const rule(55, '#');
    fp.sprintf("%s\n### Family/device/part info - ASCII dump by DEV\n%s\n", rule.c_str(), rule.c_str());

    DEV_CHECK_MSG((family > DEV_FAMILY_INVALID) && (family < DEV_FAMILY_MAX), s_family_range_check);
    DEV_FAMILY_INFO storage;
    prepare_output(family, type, &storage);

    bool wrote_any = false;
    auto const write_section = [&](auto* list, char const* heading, char const* keyword,
                                   char const* user_mark, auto write_record) {
        if (!list)
            return;
        fp.sprintf("\n%s\n", heading);
        for (auto* desc : *list) {
            if (!desc)
                continue;
            auto const key = dev_record_key(*desc);
            fp.sprintf("%s\t%s\n%s\t(User name - %s)\n", keyword, dstr_get_debug_string(key), user_mark,
                       dstr_get_user_string(key));
            write_record(desc);
            fp.sprintf("end\n\n");
            wrote_any = true;
        }
    };

    write_section(storage.m_family_data, "########### families ############", "family", "######",
                  [&](DEV_FAMILY_DESC* desc) {
                      fp.sprintf("\tDEVICES_FOLDER = %s\n", m_devices_folder[desc->family].c_str());
                      write_family_desc(&fp, desc);
                  });
    write_section(storage.m_device_data, "########### devices ############", "device", "######",
                  [&](DEV_DEVICE_DESC* desc) { write_device_desc(&fp, desc); });
    write_section(storage.m_part_data, "########### parts ############", "part", "####",
                  [&](DEV_PART_DESC* desc) {
                      write_part_desc(&fp, desc);
                      if (!desc->dev_resources.empty()) {
                          fp.sprintf("\tDEV_RESOURCES = {\n");
                          dev_write_resource_vector(&fp, desc->dev_resources, "\t\t");
                          fp.sprintf("\t}\n");
                      }
                  });
    write_section(storage.m_operating_conditions_data, "########### operating_conditions ############",
                  "operating_conditions", "####",
                  [&](DEV_OPERATING_CONDITIONS_DESC* desc) { write_operating_conditions_desc(&fp, desc); });

    if (!wrote_any)
        fp.sprintf("\n### (none of the requested data was loaded - nothing to write) ###");

    // A file that could not be written whole is a failure, and the one that was there stays.
    bool const closed = fp.close(false);
    if (!opened || !closed)
        return false;
    dev_msg_debug("Wrote ASCII file %s", path.fullpath().c_str());
    return true;
}

bool DEV_FAMILY_INFO_MGR_BODY::write_data_to_pdb(DEV_FAMILY_ENUM family, DEV_FAMILY_DATA_TYPE type,
                                                 FIO_PATH const* path, int compression_level) {
    auto storage = std::make_unique<DEV_FAMILY_INFO>();
    auto const start = std::chrono::steady_clock::now();
    FIO_PATH pdb_path;
    generate_pdb_path(family, type, path, &pdb_path);
    if (gen_stricmp(pdb_path.extension(), "ddb") != 0)
        DEV_FATAL("PDB files must have extension \"ddb\"");
    pdb_path.set_extension("");
    PDB_ARCHIVE archive;
    if (!archive.open(pdb_path.fullpath())) {
        dev_msg_debug("Failed opening %s", pdb_path.fullpath().c_str());
        return false;
    }

    // The parts file holds the parts and the operating-conditions sets alike, so either kind writes both.
    if (type == PART_DATA || type == OPERATING_CONDITIONS_DATA) {
        prepare_output(family, PART_DATA, storage.get());
        prepare_output(family, OPERATING_CONDITIONS_DATA, storage.get());
    } else {
        prepare_output(family, type, storage.get());
    }

    DEV_CHECK(compression_level != 0);
    bool const written = pdb_report_failure([&] {
        return pdb_write_lzma2<PDB_ARCHIVE, DEV_FAMILY_INFO>(storage.get(), archive, "", compression_level);
    });

    if (dev_debug_family_info) {
        if (family == DEV_FAMILY_GENERIC)
            dev_msg_debug("Spent %.0f seconds writing combined info data to PDB: %s", seconds_since(start),
                          pdb_path.fullpath().c_str());
        else
            dev_msg_debug("Spent %.0f seconds writing %s family info data to PDB: %s", seconds_since(start),
                          dstr_get_user_string(family), pdb_path.fullpath().c_str());
    }
    storage.reset();
    archive.close();
    return written;
}
