// The transfers of the library's persisted classes: one field list each, shared by reading, writing and the
// layout hash.

#include "db/u2b2/framework/u2b2_port_map_db.h"

namespace {

/// The multiplicative inverse of an odd number modulo 2^32, by Newton's iteration.
constexpr std::uint32_t inverse_of(std::uint32_t odd) {
    std::uint32_t inverse = odd;
    for (int step = 0; step < 5; ++step)
        inverse *= 2 - odd * inverse;
    return inverse;
}

/// The seed that the fold of a 4-byte field turns into `hash`: archives know the logical port's layout by
/// the hash that follows its atom id.
constexpr std::uint32_t seed_before_word(std::uint32_t hash) {
    return (hash * inverse_of(PDB_HASH_PRIME)) ^ 4u;
}

static_assert((seed_before_word(0xEB93F6A6) ^ 4u) * PDB_HASH_PRIME == 0xEB93F6A6);

} // namespace

void U2B2_LOGICAL_PORT::pdb_fields(PDB_FIELDS<U2B2_LOGICAL_PORT>& fields) {
    fields.seed(seed_before_word(0xEB93F6A6));
    PDB_FIELD(m_atom_id);
    PDB_FIELD(m_port_id);
    PDB_FIELD(m_port_offset);
    PDB_FIELD(m_is_register);
    PDB_FIELD(m_is_unregister);
}

void U2B2_PORT_MAP_DB::pdb_fields(PDB_FIELDS<U2B2_PORT_MAP_DB>& fields) {
    fields.seed(0xBB802C4F);
    PDB_FIELD(m_port_map_timing);
    PDB_FIELD(m_port_map_top_level);
    PDB_FIELD(m_unport_map);
    PDB_FIELD(m_timing_unport_map);
    PDB_FIELD(m_register_map);
    PDB_FIELD(m_unregister_map);
}
