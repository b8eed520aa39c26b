#include "ddb/zord/model/zord_delay.h"
#include "host/timing/tim_delay_tree_node.h"

// Constant-initialised, so that it holds its value before any code of the library runs.
constinit ZORD_DELAY ZORD_DELAY::ILLEGAL_ZORD_DELAY(ZORD_DELAY::ILLEGAL_DELAY, ZORD_DELAY::ILLEGAL_DELAY);

ZORD_DELAY::ZORD_DELAY(s_tim_delay_tree_node const* node)
    : rise_delay(node->delay[0]), fall_delay(node->delay[1]) {}

bool ZORD_ELEM_PAIR::is_auto_match_pdb_xfr(ZORD_ELEM_PAIR*, PDB_MATCH_DATA*) const {
    ZORD_FATAL("Auto-generation of ZORD_ELEM_PAIR::is_auto_match_pdb_xfr is not enabled");
}
