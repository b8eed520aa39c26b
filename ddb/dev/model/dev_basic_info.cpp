#include "ddb/dev/model/dev_basic_info.h"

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
