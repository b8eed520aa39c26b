/*
 * Holds the process-wide records that link atoms to locations, layers and configurations, and
 * resolves locations to place blocks on the current die. Locating an atom updates two structures
 * together, the map from atom to location and the set of its layer, and code that changes one must
 * keep the other in step. Stores are made on demand per layer and own their configurations, whose
 * destructors call back into this manager. Block queries read the stored location first and then
 * ask the current device's die.
 */
#include "db/u2b2/config/u2b2_cfg_db_manager.h"

#include "db/u2b2/config/u2b2_cfg_place.h"
#include "ddb/dev/model/dev_device.h"
#include "ddb/dev/model/dev_die_info.h"
#include "ddb/dev/model/dev_location.h"
#include "host/design/dmgr_utility.h"
#include "host/die/zord_die_info.h"
#include "host/die/zord_place_info.h"

#include <cstdio>

U2B2_CFG_DB_MANAGER* U2B2_CFG_DB_MANAGER::s_instance = nullptr;

// ---- The die's place blocks ----

ZORD_DIE_INFO* u2b2_cfg_current_die() {
    DEV_DEVICE const* const device = DMGR_UTILITY::get_current_device();
    U2B2_CFG_CHECK(device != NULL);
    ZORD_DIE_INFO* const die = device->get_die_info()->cast_to_zor_die_info();
    U2B2_CFG_CHECK_MSG(die != NULL, "The current device's die info is not a concrete die info");
    return die;
}

unsigned int u2b2_cfg_place_block_of(ZORD_DIE_INFO const* die, GEN_COORD const& location) {
    return die->get_place_info()->get_global_id(0, location.x(), location.y(), location.subloc());
}

unsigned int u2b2_cfg_lift_to_top_level(ZORD_DIE_INFO const* die, unsigned int gid) {
    ZORD_PLACE_BLOCK_HIERARCHY_INFO const* const hierarchy = die->get_place_info()->get_hierarchy_info();
    // All bits set means the block has no parent. The top-level ancestor is asked for only when
    // there is a parent, so an outermost block yields itself.
    return hierarchy->get_parent(gid) != 0xFFFFFFFF ? hierarchy->get_top_level_parent(gid) : gid;
}

// ---- The singleton ----

U2B2_CFG_DB_MANAGER* U2B2_CFG_DB_MANAGER::create_instance() {
    U2B2_CFG_CHECK_MSG(s_instance == NULL, "Cannot create singleton twice");
    s_instance = new U2B2_CFG_DB_MANAGER;
    return s_instance;
}

void U2B2_CFG_DB_MANAGER::destroy_instance() {
    delete s_instance;
    s_instance = nullptr;
}

U2B2_CFG_DB_MANAGER::U2B2_CFG_DB_MANAGER() {
    m_id_to_location.reserve(48);
    m_id_to_config.reserve(48);
}

// Each slot is set to null before the object it held is destroyed, so no slot points to a store or
// set that is being deleted.
U2B2_CFG_DB_MANAGER::~U2B2_CFG_DB_MANAGER() {
    // The stores go first: their configurations remove their records from this manager's maps.
    for (U2B2_CFG_DB*& db : m_dbs)
        delete std::exchange(db, nullptr);
    for (LAYER_ATOMS*& atoms : m_atom_ids_by_layer)
        delete std::exchange(atoms, nullptr);
}

// ---- Stores ----

U2B2_CFG_DB* U2B2_CFG_DB_MANAGER::get_or_create(unsigned int layer) {
    // Leaves spare slots to avoid frequent resizing: with 4 slots, asking for layer 4 gives 4 + 2
    // + 1 = 7. Growth moves only the pointers, so stores handed out earlier stay valid.
    if (layer >= m_dbs.size())
        m_dbs.resize(layer + m_dbs.size() / 2 + 1, nullptr);
    if (m_dbs[layer] == nullptr)
        m_dbs[layer] = new U2B2_CFG_DB;
    return m_dbs[layer];
}

// Deleting the store deletes its configurations too, which drop their atom records here. The slot
// stays, and get_or_create can fill it again.
void U2B2_CFG_DB_MANAGER::destroy(unsigned int layer) {
    if (layer < m_dbs.size())
        delete std::exchange(m_dbs[layer], nullptr);
}

// ---- Locations ----

void U2B2_CFG_DB_MANAGER::set_location(unsigned int atom_id, GEN_COORD const& location) {
    U2B2_CFG_CHECK(!location.is_invalid());
    U2B2_CFG_CHECK_MSG(location.layer() >= 0, "location.layer() >= 0");
    // The insert leaves an existing entry unchanged, so the old layer can still be read from it
    // below.
    auto const [entry, is_new] = m_id_to_location.insert(atom_id, location);
    if (!is_new) {
        // Has to be read before the entry is overwritten. An atom moving from layer 0 to layer 2
        // is first erased from set 0, then its entry is replaced, then it joins set 2.
        auto const old_layer = static_cast<unsigned int>(entry->second.layer());
        if (old_layer < m_atom_ids_by_layer.size() && m_atom_ids_by_layer[old_layer])
            m_atom_ids_by_layer[old_layer]->erase(atom_id);
        entry->second = location;
    }
    auto const layer = static_cast<unsigned int>(location.layer());
    // Grows to exactly layer + 1, without the spare slots of the stores, because this size is what
    // get_num_layers reports.
    if (layer >= m_atom_ids_by_layer.size())
        m_atom_ids_by_layer.resize(layer + 1, nullptr);
    if (m_atom_ids_by_layer[layer] == nullptr)
        m_atom_ids_by_layer[layer] = new LAYER_ATOMS;
    m_atom_ids_by_layer[layer]->insert(atom_id);
}

GEN_COORD U2B2_CFG_DB_MANAGER::lift_to_top_level(GEN_COORD location) {
    ZORD_DIE_INFO const* const die = u2b2_cfg_current_die();
    unsigned int const gid = u2b2_cfg_place_block_of(die, location);
    // Fatal here, whereas get_global_id returns the illegal id to its caller: without a block
    // there are no coordinates to give back.
    U2B2_CFG_CHECK_MSG(gid != ZORD_ILLEGAL_GID, "The die has no place block at the atom's location");
    DEV_LOCATION place;
    die->get_location(u2b2_cfg_lift_to_top_level(die, gid), place);
    // Only these three coordinates are replaced in the by-value copy, so the layer survives and
    // the stored location is untouched.
    location[GEN_COORD::X] = place[DEV_LOCATION_X];
    location[GEN_COORD::Y] = place[DEV_LOCATION_Y];
    location[GEN_COORD::SUBLOC] = place[DEV_LOCATION_SUB_LOC];
    return location;
}

unsigned int U2B2_CFG_DB_MANAGER::get_global_id(unsigned int atom_id, bool top_level) const {
    auto const entry = m_id_to_location.find(atom_id);
    if (entry == m_id_to_location.end()) {
        char message[4096];
        std::snprintf(message, sizeof message,
                      "Location not found for atom id %u, call set_atom_locations first.", atom_id);
        // The report must not return, since the code below reads through the entry.
        MSG_INTERNAL_ERROR::report(message, U2B2_CFG_MODULE_TAG, __FILE__, __LINE__);
    }
    ZORD_DIE_INFO const* const die = u2b2_cfg_current_die();
    unsigned int const gid = u2b2_cfg_place_block_of(die, entry->second);
    // An illegal id is returned as it is, even with top_level, so that the hierarchy is never
    // asked for the parent of a block that does not exist.
    if (gid == ZORD_ILLEGAL_GID || !top_level)
        return gid;
    return u2b2_cfg_lift_to_top_level(die, gid);
}

void U2B2_CFG_DB_MANAGER::clear_location(unsigned int atom_id) {
    auto const entry = m_id_to_location.find(atom_id);
    if (entry == m_id_to_location.end())
        return;
    // A manager read from a file has locations but no layer sets.
    auto const layer = static_cast<unsigned int>(entry->second.layer());
    if (layer < m_atom_ids_by_layer.size() && m_atom_ids_by_layer[layer])
        m_atom_ids_by_layer[layer]->erase(atom_id);
    // Comes last, because the layer above is read through the entry that this removes.
    m_id_to_location.erase(atom_id);
}

void U2B2_CFG_DB_MANAGER::clear_all_locations() {
    for (LAYER_ATOMS* const atoms : m_atom_ids_by_layer)
        delete atoms;
    // Brings the number of layers back to 0, unlike clear_location, which only empties sets.
    m_atom_ids_by_layer.clear();
    m_id_to_location.clear();
}

U2B2_CFG_DB_MANAGER::ATOM_SET const* U2B2_CFG_DB_MANAGER::get_atoms_on_layer(unsigned int layer_id) const {
    // A manager just read from a file has no layers, so any layer is fatal here until set_location
    // has run.
    U2B2_CFG_CHECK(layer_id < m_atom_ids_by_layer.size());
    return m_atom_ids_by_layer[layer_id];
}

U2B2_CONFIG* U2B2_CFG_DB_MANAGER::get_config(unsigned int atom_id) const {
    auto const entry = m_id_to_config.find(atom_id);
    return entry == m_id_to_config.end() ? nullptr : entry->second;
}
