#include "ddb/dev/catalogue/dev_migration_info.h"

#include "ddb/dev/pads/dev_pad_info.h"
#include "ddb/dev/pads/dev_pkg_info.h"
#include "host/core/gen_string.h"

DEV_MIGRATION_INFO_BODY::DEV_MIGRATION_INFO_BODY() : m_parts_added(DEV_PART_MAX) {}

DEV_MIGRATION_INFO_BODY::~DEV_MIGRATION_INFO_BODY() {
    for (MIG_PART_DATA& each : m_mig_part_data) {
        delete each.m_pkg_info;
        delete each.m_pad_info;
    }
}

bool DEV_MIGRATION_INFO_BODY::add_part_data(DEV_PART_ENUM part_enum, DEV_PAD_INFO* pad_info,
                                            DEV_PKG_INFO* pkg_info, DEV_PART_ENUM nonsocket_bridge_part_enum,
                                            DEV_PAD_INFO* nonsocket_bridge_pad_info,
                                            DEV_PKG_INFO* nonsocket_bridge_pkg_info) {
    DEV_CHECK(static_cast<unsigned>(part_enum) < m_parts_added.size());
    if (m_parts_added[part_enum])
        return false;
    m_mig_part_data.push_back({part_enum, pkg_info, pad_info, nonsocket_bridge_part_enum,
                               nonsocket_bridge_pkg_info, nonsocket_bridge_pad_info});
    m_parts_added.set_value(part_enum, true);
    if (nonsocket_bridge_part_enum != DEV_PART_INVALID)
        m_has_nonsocket_migration = true;
    return true;
}

DEV_MIGRATION_INFO_BODY::MIG_PART_DATA const& DEV_MIGRATION_INFO_BODY::record(unsigned part_id) const {
    DEV_CHECK(part_id < this->m_mig_part_data.size());
    return m_mig_part_data[part_id];
}

DEV_PKG_INFO* DEV_MIGRATION_INFO_BODY::get_pkg_info_of(unsigned part_id) const {
    if (part_id >= m_mig_part_data.size())
        DEV_FATAL(stl_sprintf("FAILED ASSERT part_id: %d < mig part size: %d", static_cast<int>(part_id),
                              static_cast<int>(m_mig_part_data.size())));
    return m_mig_part_data[part_id].m_pkg_info;
}

bool DEV_MIGRATION_INFO_BODY::represents(std::vector<DEV_PART_ENUM> const& parts) const {
    VTL_BOOL_VECTOR given(m_parts_added.size());
    for (DEV_PART_ENUM const part : parts) {
        if (static_cast<unsigned>(part) >= given.size())
            return false;
        given.set_value(part, true);
    }
    return given == m_parts_added;
}

std::vector<DEV_PART_ENUM> DEV_MIGRATION_INFO_BODY::get_part_enum_list_in_migration_chain() const {
    std::vector<DEV_PART_ENUM> parts;
    parts.reserve(m_mig_part_data.size());
    for (MIG_PART_DATA const& each : m_mig_part_data)
        parts.push_back(each.m_part_enum);
    return parts;
}

DEV_MIGRATION_INFO::~DEV_MIGRATION_INFO() {
    delete m_body;
    m_body = nullptr;
}

DEV_MIGRATION_INFO_BODY const& DEV_MIGRATION_INFO::body() const {
    DEV_CHECK(this->m_body != 0);
    return *m_body;
}
