#include "ddb/zord/model/zord_delay.h"

// Constant-initialised, so that it holds its value before any code of the library runs.
constinit ZORD_DELAY ZORD_DELAY::ILLEGAL_ZORD_DELAY(ZORD_DELAY::ILLEGAL_DELAY, ZORD_DELAY::ILLEGAL_DELAY);

bool ZORD_ELEM_PAIR::is_auto_match_pdb_xfr(ZORD_ELEM_PAIR*, PDB_MATCH_DATA*) const {
    ZORD_FATAL("Auto-generation of ZORD_ELEM_PAIR::is_auto_match_pdb_xfr is not enabled");
}
