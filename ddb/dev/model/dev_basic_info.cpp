#include "ddb/dev/model/dev_basic_info.h"

#include "ddb/dev/files/dev_path.h"
#include "host/core/fio_file_system.h"
#include "host/core/fio_path.h"

DEV_FAMILY_ENUM DEV_BASIC_INFO_INTERNAL_FAMILY_VIEW::get_internal_family_enum() const {
    return m_basic_info->get_body()->get_internal_family_enum();
}

DEV_FAMILY_ENUM DEV_BASIC_INFO_EXTERNAL_FAMILY_VIEW::get_external_family_enum() const {
    return m_basic_info->get_body()->get_external_family_enum();
}

DEV_BASIC_INFO::DEV_BASIC_INFO(DEV_BASIC_INFO_BODY* body) : m_body(body) {
    DEV_CHECK_MSG(body != nullptr, "body != NULL");
    m_internal_view = new DEV_BASIC_INFO_INTERNAL_FAMILY_VIEW(this);
    m_external_view = new DEV_BASIC_INFO_EXTERNAL_FAMILY_VIEW(this);
}

DEV_BASIC_INFO::~DEV_BASIC_INFO() {
    DEV_CHECK_MSG(m_body != nullptr, "this->m_body != NULL");
    delete std::exchange(m_body, nullptr);
    delete std::exchange(m_internal_view, nullptr);
    delete std::exchange(m_external_view, nullptr);
}

bool DEV_BASIC_INFO::load_data(FIO_PATH const* path) {
    DEV_CHECK_MSG(m_body != nullptr, "m_body != NULL");
    DEV_DEVICE_ENUM const device = get_device_enum();
    DEV_FAMILY_ENUM const family = m_external_view->get_external_family_enum();

    FIO_PATH found_path;
    bool found = false;
    if (path != nullptr) {
        found_path = *path;
        found = FIO_FILE_SYSTEM::exists(found_path.fullpath());
    } else if (device == DEV_DEVICE_GENERIC) {
        found = DEV_PATH::get_existing_device_file_path(family, family, "hdr", &found_path, nullptr, nullptr);
    } else {
        found = DEV_PATH::get_existing_device_file_path(device, "hdr", &found_path, nullptr);
    }
    std::string const full_path = found_path.fullpath();
    DEV_CHECK_MSG(found, "BASIC_INFO's HDR file " + full_path + " not installed");
    dev_msg_debug("Loading HDR file: %s", full_path.c_str());

    if (!DEV_PATH::is_pdb_file(found_path)) {
        m_body->read_hdr_file(found_path);
        return true;
    }
    // The old body goes only once the new one is read: a read that throws leaves the handle as it was.
    DEV_BASIC_INFO_BODY* const read = DEV_BASIC_INFO_BODY::load_hdr_from_pdb(found_path);
    if (read == nullptr)
        return false;
    delete std::exchange(m_body, read);
    return true;
}
