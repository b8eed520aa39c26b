// The root object of one catalogue archive: one list of records of each kind.
//
// The root owns its lists, never the records they point to. Records read from an archive are handed to the
// catalogue, which keeps or deletes each; a root built for writing points at records the catalogue keeps.
#pragma once

#include "ddb/dev/catalogue/dev_device_desc.h"
#include "ddb/dev/catalogue/dev_family_desc.h"
#include "ddb/dev/catalogue/dev_operating_conditions_desc.h"
#include "ddb/dev/catalogue/dev_part_desc.h"

/// A list of borrowed records. Readers skip null entries.
template <class DESC>
class DEV_DESC_LIST : public PDB_OBJECT<DEV_DESC_LIST<DESC>>, public MEM_VECTOR<DESC*> {
private:
    friend PDB_ACCESS;
    static void pdb_fields(PDB_FIELDS<DEV_DESC_LIST>& fields) {
        fields.seed(0x4c157000u + sizeof(DESC));
        PDB_FIELD_AS("elements", items());
    }
    MEM_VECTOR<DESC*>& items() { return *this; }
};

using DEV_FAMILY_DESC_LIST = DEV_DESC_LIST<DEV_FAMILY_DESC>;
using DEV_DEVICE_DESC_LIST = DEV_DESC_LIST<DEV_DEVICE_DESC>;
using DEV_PART_DESC_LIST = DEV_DESC_LIST<DEV_PART_DESC>;
using DEV_OPERATING_CONDITIONS_DESC_LIST = DEV_DESC_LIST<DEV_OPERATING_CONDITIONS_DESC>;

class DEV_API DEV_FAMILY_INFO : public PDB_OBJECT<DEV_FAMILY_INFO> {
public:
    DEV_FAMILY_INFO() = default;
    DEV_FAMILY_INFO(DEV_FAMILY_INFO const&) = delete;
    DEV_FAMILY_INFO& operator=(DEV_FAMILY_INFO const&) = delete;
    /// Frees the lists, not the records.
    ~DEV_FAMILY_INFO();

    DEV_FAMILY_DESC_LIST* get_family_data() const { return m_family_data; }
    DEV_DEVICE_DESC_LIST* get_device_data() const { return m_device_data; }
    DEV_OPERATING_CONDITIONS_DESC_LIST* get_operating_conditions_data() const {
        return m_operating_conditions_data;
    }

    /// The root takes the list; one held before is not freed.
    void set_family_data(DEV_FAMILY_DESC_LIST* list) { m_family_data = list; }
    void set_device_data(DEV_DEVICE_DESC_LIST* list) { m_device_data = list; }
    void set_part_data(DEV_PART_DESC_LIST* list) { m_part_data = list; }
    void set_operating_conditions_data(DEV_OPERATING_CONDITIONS_DESC_LIST* list) {
        m_operating_conditions_data = list;
    }

    /// Null when absent. The part list has no getter: it is read here.
    DEV_FAMILY_DESC_LIST* m_family_data = nullptr;
    DEV_DEVICE_DESC_LIST* m_device_data = nullptr;
    DEV_PART_DESC_LIST* m_part_data = nullptr;
    DEV_OPERATING_CONDITIONS_DESC_LIST* m_operating_conditions_data = nullptr;

private:
    friend PDB_ACCESS;
    static void pdb_fields(PDB_FIELDS<DEV_FAMILY_INFO>& fields);
};

/// The value that a record describes.
inline DEV_FAMILY_ENUM dev_record_key(DEV_FAMILY_DESC const& desc) {
    return desc.family;
}
inline DEV_DEVICE_ENUM dev_record_key(DEV_DEVICE_DESC const& desc) {
    return desc.device;
}
inline DEV_PART_ENUM dev_record_key(DEV_PART_DESC const& desc) {
    return desc.part;
}
inline DEV_OPERATING_CONDITIONS_ENUM dev_record_key(DEV_OPERATING_CONDITIONS_DESC const& desc) {
    return desc.operating_conditions;
}

/// Registers the records, the lists and the root with the archives, in that order. The trait sets that the
/// records hold are shared with other classes; the library's start-up registers them last.
DEV_API void dev_register_catalogue_classes();
