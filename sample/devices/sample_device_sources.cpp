#include "sample/devices/sample_device_sources.h"

#include "ddb/dev/catalogue/dev_family_info_mgr_body.h"
#include "ddb/dev/model/dev_device.h"
#include "host/design/dmgr_utility.h"
#include "host/names/dev_family_enum.h"
#include "sample/devices/galdermoor_sample_device.h"

namespace {

bool is_earlier_family(DEV_PART_ENUM part) {
    return DEV_FAMILY_INFO_MGR_BODY::get_instance()->get_family_of(part) == DEV_FAMILY_GALDERMOOR;
}

} // namespace

void sample_install_device_sources(KORBANEL_SAMPLE_SIZE size) {
    korbanel_install_sample_sources(size);
    DMGR_UTILITY::set_source([size](DEV_PART_ENUM part) {
        return is_earlier_family(part) ? galdermoor_build_sample_device(part).m_device.release()
                                       : korbanel_build_sample_device(size, part).m_device.release();
    });
    DBCM_DEVICE::set_source([size](DEV_PART_ENUM part) {
        return is_earlier_family(part) ? galdermoor_build_sample_device(part).m_block_model.release()
                                       : korbanel_build_sample_device(size, part).m_block_model.release();
    });
}
