#include "host/design/dmgr_utility.h"

#include "ddb/dev/model/dev_device.h"

#include <memory>
#include <utility>

namespace {

struct DEVICE_MANAGER {
    DMGR_UTILITY::SOURCE m_source;
    std::unique_ptr<DEV_DEVICE> m_current;
    DEV_TIMING_MODEL_ENUM m_models[2] = {DEV_TIMING_MODEL_INVALID, DEV_TIMING_MODEL_INVALID};
    std::string m_speed_grade = "6";
};

DEVICE_MANAGER& manager() {
    static DEVICE_MANAGER s_manager;
    return s_manager;
}

int checked_corner(int corner) {
    HM_CHECK(corner == 0 || corner == 1);
    return corner;
}

} // namespace

bool DMGR_UTILITY::create_device(DEV_PART_ENUM part) {
    manager().m_current.reset();
    if (!manager().m_source)
        return false;
    manager().m_current.reset(manager().m_source(part));
    return manager().m_current != nullptr;
}

DEV_DEVICE* DMGR_UTILITY::get_current_device() {
    return manager().m_current.get();
}

void DMGR_UTILITY::set_current_device(DEV_DEVICE* device) {
    manager().m_current.reset(device);
}

DEV_TIMING_MODEL_ENUM DMGR_UTILITY::get_loaded_timing_model_enum(int corner) {
    return manager().m_models[checked_corner(corner)];
}

void DMGR_UTILITY::set_loaded_timing_model_enum(int corner, DEV_TIMING_MODEL_ENUM model) {
    manager().m_models[checked_corner(corner)] = model;
}

std::string DMGR_UTILITY::get_speed_grade_timing_model_string(int corner, DEV_TIMING_MODEL_ENUM model,
                                                              bool user_text) {
    checked_corner(corner);
    return manager().m_speed_grade + "_" +
           (user_text ? dstr_get_user_string(model) : dstr_get_debug_string(model));
}

void DMGR_UTILITY::set_speed_grade(std::string grade) {
    manager().m_speed_grade = std::move(grade);
}

DMGR_UTILITY::SOURCE DMGR_UTILITY::set_source(SOURCE source) {
    return std::exchange(manager().m_source, std::move(source));
}
