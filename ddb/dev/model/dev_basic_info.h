// The basic info of an opened device: a handle over its body, and two views that tell the device's family as
// the device library sees it (internal) and as the catalogue records it (external).
//
// The views point to the handle, not to the body, so they stay valid when loading an archive replaces the
// body.
#pragma once

#include "ddb/dev/model/dev_basic_enum_data.h"
#include "ddb/dev/model/dev_basic_info_body.h"

#include <memory>

class DEV_BASIC_INFO;
class FIO_PATH;

class DEV_API DEV_BASIC_INFO_INTERNAL_FAMILY_VIEW : public MEM_TRACKED<DEV_BASIC_INFO_INTERNAL_FAMILY_VIEW> {
public:
    explicit DEV_BASIC_INFO_INTERNAL_FAMILY_VIEW(DEV_BASIC_INFO* basic_info) : m_basic_info(basic_info) {}
    ~DEV_BASIC_INFO_INTERNAL_FAMILY_VIEW() {}

    /// The family that the catalogue records as the device's internal one.
    DEV_FAMILY_ENUM get_internal_family_enum() const;

private:
    DEV_BASIC_INFO* m_basic_info;
};

class DEV_API DEV_BASIC_INFO_EXTERNAL_FAMILY_VIEW : public MEM_TRACKED<DEV_BASIC_INFO_EXTERNAL_FAMILY_VIEW> {
public:
    explicit DEV_BASIC_INFO_EXTERNAL_FAMILY_VIEW(DEV_BASIC_INFO* basic_info) : m_basic_info(basic_info) {}
    ~DEV_BASIC_INFO_EXTERNAL_FAMILY_VIEW() {}

    /// ENUM 1 of the basic info. Fatal when it is not set.
    DEV_FAMILY_ENUM get_external_family_enum() const;

private:
    DEV_BASIC_INFO* m_basic_info;
};

class DEV_API DEV_BASIC_INFO : public MEM_TRACKED<DEV_BASIC_INFO> {
public:
    /// Takes ownership of the body, which must not be null.
    explicit DEV_BASIC_INFO(DEV_BASIC_INFO_BODY* body);
    /// Destroys the body and the views. A handle without body is fatal.
    ~DEV_BASIC_INFO();

    DEV_BASIC_INFO(DEV_BASIC_INFO const&) = delete;
    DEV_BASIC_INFO& operator=(DEV_BASIC_INFO const&) = delete;

    DEV_BASIC_INFO_BODY* get_body() const { return m_body; }
    DEV_BASIC_INFO_INTERNAL_FAMILY_VIEW* get_internal_family_view() const { return m_internal_view; }
    DEV_BASIC_INFO_EXTERNAL_FAMILY_VIEW* get_external_family_view() const { return m_external_view; }

    DEV_TYPED_HANDLE_ACCESS(bool, DEV_BASIC_INFO_BODY::BOOL_FIELDS)
    DEV_TYPED_HANDLE_ACCESS(int, DEV_BASIC_INFO_BODY::INT_FIELDS)
    DEV_TYPED_HANDLE_ACCESS(string, DEV_BASIC_INFO_BODY::STRING_FIELDS)
    bool is_valid_2d_int_enum(DEV_BASIC_INFO_2D_INT_DATA_ENUM key) const {
        return m_body->is_valid_2d_int_enum(key);
    }
    DEV_2D_INT_ARRAY const& get_2d_int_data(DEV_BASIC_INFO_2D_INT_DATA_ENUM key) const {
        return m_body->get_2d_int_data(key);
    }
    bool is_valid_enum_enum(DEV_BASIC_INFO_ENUM_DATA_ENUM key) const {
        return m_body->is_valid_enum_enum(key);
    }
    /// Sets the object's data to the ENUM value of its type; fatal when that is not set.
    void get_enum_data(DEV_BASIC_ENUM_DATA& data) const {
        data.set_data(m_body->get_enum_data(data.get_type()));
    }

    /// ENUM 0; fatal when it is not set.
    DEV_DEVICE_ENUM get_device_enum() const { return m_body->get_device_enum(); }
    /// ENUM 2, or DEV_PART_INVALID.
    DEV_PART_ENUM get_part_enum() const { return m_body->get_part_enum(); }
    /// The internal family, through the internal view.
    DEV_FAMILY_ENUM get_family_enum() const { return m_internal_view->get_internal_family_enum(); }

    /// Fills the basic info from its "hdr" file: the one at `path`, or else the one that the search of
    /// installed data files finds for the device (ENUM 0) or, for the generic device, its family (ENUM 1).
    /// Both must be set. A text file is read into the present body; an archive replaces the body, once it has
    /// been read whole, with the values it stores. A file that is not installed is fatal. True when a body
    /// is present afterwards.
    bool load_data(FIO_PATH const* path);

    DEV_LOCATION_DESC* get_location_by_enum(DEV_LOCATION_ENUM location) const {
        return m_body->get_location_by_enum(location);
    }
    DEV_ELEMENT_DESC* get_element_by_enum(DEV_ELEMENT_ENUM element) const {
        return m_body->get_element_by_enum(element);
    }
    DEV_ELEMENT_DESC* get_element_by_cdb_re_type(CDB_RE_TYPE re) const {
        return m_body->get_element_by_cdb_re_type(re);
    }
    DEV_ELEMENT_DESC* get_element_by_string(std::string const& name) const {
        return m_body->get_element_by_string(name.c_str());
    }
    DEV_ELEMENT_DESC* get_element_by_string(char const* name) const {
        return m_body->get_element_by_string(name);
    }
    DEV_LOCATION_DESC* get_location_by_string(std::string const& name) const {
        return m_body->get_location_by_string(name.c_str());
    }
    DEV_LOCATION_DESC* get_location_by_string(char const* name) const {
        return m_body->get_location_by_string(name);
    }

    MEM_VECTOR<DEV_LOCATION_ENUM> const& get_location_enums() const { return m_body->get_location_enums(); }
    MEM_VECTOR<DEV_ELEMENT_ENUM> const& get_element_enums() const { return m_body->get_element_enums(); }
    MEM_VECTOR<DEV_LOCATION_DESC*> const& get_location_descs() const { return m_body->get_location_descs(); }
    MEM_VECTOR<DEV_ELEMENT_DESC*> const& get_element_descs() const { return m_body->get_element_descs(); }

private:
    DEV_BASIC_INFO_BODY* m_body;
    DEV_BASIC_INFO_INTERNAL_FAMILY_VIEW* m_internal_view;
    DEV_BASIC_INFO_EXTERNAL_FAMILY_VIEW* m_external_view;
};
