// Everything that happens when the delay library is loaded, step by step, in the order written here.

#include "ddb/zord/cache/zord_fdi_cache.h"
#include "ddb/zord/model/zord_fitter_delay_info_body.h"

// 1. From here on every tracked allocation of the library is booked to "ZORD_FDI".
static MEM_INITIALIZER const mem_initializer(ZORD_MODULE_TAG);

// 2. The persisted classes, in this order: the values, the elements (the abstract base first), the body, then
// the builder's cache objects and the cache.
static bool const s_classes_registered = [] {
    zord_register_classes<ZORD_DELAY, ZORD_MULTI_DELAY, ZORD_DELAY_ID_PAIR, ZORD_MULTI_DELAY_ID_PAIR,
                          ZORD_ELEM_PAIR, ZORD_FITTER_DELAY_INFO::SWITCH_PROPERTY,
                          ZORD_FITTER_DELAY_INFO::NODE_RC_PROPERTIES>();
    zord_register_classes<ZORD_FITTER_DELAY_ELEMENT, ZORD_FITTER_DELAY_ELEMENT_CONSTANT,
                          ZORD_FITTER_DELAY_ELEMENT_ID, ZORD_FITTER_DELAY_ELEMENT_RC>();
    zord_register_classes<ZORD_FITTER_DELAY_INFO_BODY>();
    zord_register_cache_object_classes();
    pdb_register_classes<ZORD_FDI_CACHE>();
    return true;
}();
