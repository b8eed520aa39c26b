#include "ddb/zord/model/zord_fitter_delay_info.h"

#include "ddb/zord/model/zord_fitter_delay_info_body.h"

ZORD_FITTER_DELAY_INFO::ZORD_FITTER_DELAY_INFO() : m_body(new ZORD_FITTER_DELAY_INFO_BODY()) {}

ZORD_FITTER_DELAY_INFO::~ZORD_FITTER_DELAY_INFO() {
    delete m_body;
}

ZORD_FITTER_DELAY_INFO_BODY const& ZORD_FITTER_DELAY_INFO::body() const {
    ZORD_CHECK(m_body != NULL);
    return *m_body;
}

bool ZORD_FITTER_DELAY_INFO::is_data_loaded() const {
    return body().is_data_loaded();
}

ZORD_DELAY ZORD_FITTER_DELAY_INFO::get_per_wc_wire_position_delay(short wcid, short pos) const {
    ZORD_DELAY delay = ZORD_DELAY::ILLEGAL_ZORD_DELAY;
    auto const* const wire_pos_delay_map_ptr = &body().get_wire_pos_delay_map();
    ZORD_CHECK(wire_pos_delay_map_ptr != NULL);
    auto const map_i = wire_pos_delay_map_ptr->find({wcid, pos});
    if (map_i != wire_pos_delay_map_ptr->end())
        delay = map_i->second;
    return delay;
}

ZORD_FITTER_DELAY_INFO* zord_fdi_drl_mem_new() {
    return new ZORD_FITTER_DELAY_INFO();
}

void zord_fdi_drl_mem_delete(ZORD_FITTER_DELAY_INFO* fdi_ptr) {
    ZORD_CHECK(fdi_ptr != NULL);
    if (fdi_ptr->get_body())
        fdi_ptr->get_body()->destroy_data();
    delete fdi_ptr;
}

bool zord_fdi_drl_is_data_loaded(ZORD_FITTER_DELAY_INFO* fdi_ptr) {
    ZORD_CHECK(fdi_ptr != NULL);
    return fdi_ptr->is_data_loaded();
}

void zord_fdi_drl_destory_data(ZORD_FITTER_DELAY_INFO* fdi_ptr) {
    ZORD_CHECK(fdi_ptr != NULL);
    if (fdi_ptr->get_body())
        fdi_ptr->get_body()->destroy_data();
}
