/*
 * Builds term symbols from the translator's debug names and holds the single vocabulary, a local
 * static constructed once even under concurrent first calls.
 */
#include "db/u2b2/io/u2b2_io_tile_vocabulary.h"

ITERM_SYMBOL io_iterm_symbol(DB_INPUT_PORT_TYPE type) {
    return ITERM_SYMBOL(DBS_TRANSLATOR::get_debug_string_name(type));
}

OTERM_SYMBOL io_oterm_symbol(DB_OUTPUT_PORT_TYPE type) {
    return OTERM_SYMBOL(DBS_TRANSLATOR::get_debug_string_name(type));
}

U2B2_IO_TILE_VOCABULARY const& U2B2_IO_TILE_VOCABULARY::get() {
    static U2B2_IO_TILE_VOCABULARY const vocabulary;
    return vocabulary;
}
