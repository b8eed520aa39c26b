/*
 * Keeps the pins of a package and answers questions about them by pin id, by key and by name.
 * Values live in the pins, while the package body holds one mask for each kind of value that
 * records which keys have been given to some pin; the setters update both, and most reads consult
 * the mask before the pin. Both classes also list their fields for the ".ddb" archive.
 * DEV_PKG_INFO owns one body and, on loading, either swaps in a body read from an archive or has
 * the present one read package text.
 */
#include "ddb/dev/pads/dev_pkg_info.h"

#include "ddb/dev/files/dev_path.h"
#include "ddb/dev/files/dev_pdb_file.h"
#include "host/core/gen_string.h"

#include <algorithm>

// Pins

DEV_PIN::DEV_PIN() {
    // Set on the pin itself, with no package involved. reset_masks() marks the same key as known,
    // and the two must change together: otherwise a read of this key through the package would be
    // reported as undefined although each pin holds it.
    m_bool.set(DEV_PIN_BOOL_CONFIG_NAME_FROM_PADS, false);
}

void DEV_PIN::remove_pad_id_from_pin(unsigned pad_id) {
    // A pad id that is not in the list changes nothing.
    std::erase(m_pad_id_list, pad_id);
}

void DEV_PIN::pdb_fields(PDB_FIELDS<DEV_PIN>& fields) {
    // The list below decides what an archive keeps of a pin. Each kind of value takes two fields,
    // the values and the flags that say which are held; without the second, a loaded pin could not
    // tell a stored 0 from a key never set. A new kind needs both.
    fields.seed(0x091e0001);
    PDB_FIELD(m_id);
    PDB_FIELD_AS("m_bool_data", m_bool.values());
    PDB_FIELD_AS("m_int_data", m_int.values());
    PDB_FIELD_AS("m_string_data", m_string.values());
    PDB_FIELD_AS("m_vec_int_data", m_vec_int.values());
    PDB_FIELD_AS("m_string_hash_data", m_string_hash.values());
    PDB_FIELD_AS("m_bool_enum_is_valid", m_bool.validity());
    PDB_FIELD_AS("m_int_enum_is_valid", m_int.validity());
    PDB_FIELD_AS("m_string_enum_is_valid", m_string.validity());
    PDB_FIELD_AS("m_vec_int_enum_is_valid", m_vec_int.validity());
    PDB_FIELD_AS("m_string_hash_enum_is_valid", m_string_hash.validity());
    PDB_FIELD(m_pad_id_list);
}

// The package

namespace {

// Sizes each mask to the bound of its key enum, so that a key that passed dev_check_key can index
// it directly, and forgets all keys but the one below.
void reset_masks(VTL_BOOL_VECTOR& bools, VTL_BOOL_VECTOR& ints, VTL_BOOL_VECTOR& strings,
                 VTL_BOOL_VECTOR& vec_ints, VTL_BOOL_VECTOR& string_hashes) {
    bools.assign(DEV_PIN_BOOL_DATA_MAX, false);
    // Every pin holds BOOL key 0 from its construction.
    bools.set_value(DEV_PIN_BOOL_CONFIG_NAME_FROM_PADS, true);
    ints.assign(DEV_PIN_INT_DATA_MAX, false);
    strings.assign(DEV_PIN_STRING_DATA_MAX, false);
    vec_ints.assign(DEV_PIN_VEC_INT_DATA_MAX, false);
    string_hashes.assign(DEV_PIN_STRING_HASH_DATA_MAX, false);
}

} // namespace

DEV_PKG_INFO_BODY::DEV_PKG_INFO_BODY() {
    reset_masks(m_pin_bool_enum_is_valid, m_pin_int_enum_is_valid, m_pin_string_enum_is_valid,
                m_pin_vec_int_enum_is_valid, m_pin_string_hash_enum_is_valid);
}

DEV_PKG_INFO_BODY::~DEV_PKG_INFO_BODY() {
    // destroy_data() leaves the device link alone, so it is cleared here. The device is not owned
    // and is not deleted.
    m_device = nullptr;
    destroy_data();
}

void DEV_PKG_INFO_BODY::destroy_data() {
    // Destroys the pins and gives back the list's memory; pointers from get_pin() and references
    // into pins end here.
    MEM_VECTOR<std::unique_ptr<DEV_PIN>>().swap(m_pin_list);
    dev_reset_fields(m_bool, false);
    dev_reset_fields(m_int, 0);
    dev_reset_fields(m_string, "");
    dev_reset_fields(m_2d_int, {});
    dev_reset_fields(m_vec_double, {});
    dev_reset_fields(m_vec_int, {});
    // The masks must go with the pins: a bit left over would let a later pin read as the default
    // for a key that no present pin was given.
    reset_masks(m_pin_bool_enum_is_valid, m_pin_int_enum_is_valid, m_pin_string_enum_is_valid,
                m_pin_vec_int_enum_is_valid, m_pin_string_hash_enum_is_valid);
    m_ids_by_string.clear();
}

void DEV_PKG_INFO_BODY::add_pin(DEV_PIN* pin) {
    DEV_CHECK(pin != NULL);
    // The id is taken before the pin is appended, so it equals the pin's index: the first pin gets
    // 0, the third 2. Values that the pin already carries are not entered in the masks; those to
    // be read through the package should be set with the set_pin_ methods once the pin is in.
    pin->set_id(get_number_of_pins());
    m_pin_list.emplace_back(pin);
}

DEV_PIN* DEV_PKG_INFO_BODY::existing_pin(unsigned id) const {
    // The bound is checked before the slot is read. Unlike get_pin(), which answers null, this is
    // for callers that cannot go on without the pin.
    DEV_CHECK(id < this->m_pin_list.size());
    DEV_CHECK(this->m_pin_list[id] != 0);
    return m_pin_list[id].get();
}

// If pin 3 was given an INT key and pin 5 was not, a read from pin 5 passes the mask and yields
// the default, while a key given to neither is reported. The key's range is checked first because
// it indexes the mask. The caller must pass the mask of the key's own kind.
template <class KEY>
DEV_PIN const& DEV_PKG_INFO_BODY::pin_for_read(unsigned id, KEY key, VTL_BOOL_VECTOR const& mask) const {
    dev_check_key(key);
    if (!mask[key])
        dev_report_undefined_key(key);
    return *existing_pin(id);
}

bool DEV_PKG_INFO_BODY::is_valid_pin_bool_enum(unsigned id, DEV_PIN_BOOL_DATA_ENUM key) const {
    // Asks the one pin and not the mask, and get_pin() turns an unknown id into null, so this can
    // be called with any id. The four methods after it work alike.
    DEV_PIN const* const pin = get_pin(id);
    return pin && pin->is_valid_bool_enum(key);
}

bool DEV_PKG_INFO_BODY::is_valid_pin_int_enum(unsigned id, DEV_PIN_INT_DATA_ENUM key) const {
    DEV_PIN const* const pin = get_pin(id);
    return pin && pin->is_valid_int_enum(key);
}

bool DEV_PKG_INFO_BODY::is_valid_pin_string_enum(unsigned id, DEV_PIN_STRING_DATA_ENUM key) const {
    DEV_PIN const* const pin = get_pin(id);
    return pin && pin->is_valid_string_enum(key);
}

bool DEV_PKG_INFO_BODY::is_valid_pin_vec_int_enum(unsigned id, DEV_PIN_VEC_INT_DATA_ENUM key) const {
    DEV_PIN const* const pin = get_pin(id);
    return pin && pin->is_valid_vec_int_enum(key);
}

bool DEV_PKG_INFO_BODY::is_valid_pin_string_hash_enum(unsigned id, DEV_PIN_STRING_HASH_DATA_ENUM key) const {
    DEV_PIN const* const pin = get_pin(id);
    return pin && pin->is_valid_string_hash_enum(key);
}

bool DEV_PKG_INFO_BODY::get_pin_bool_data(unsigned id, DEV_PIN_BOOL_DATA_ENUM key) const {
    return pin_for_read(id, key, m_pin_bool_enum_is_valid).get_bool_data(key);
}

int DEV_PKG_INFO_BODY::get_pin_int_data(unsigned id, DEV_PIN_INT_DATA_ENUM key) const {
    return pin_for_read(id, key, m_pin_int_enum_is_valid).get_int_data(key);
}

std::string const& DEV_PKG_INFO_BODY::get_pin_string_data(unsigned id, DEV_PIN_STRING_DATA_ENUM key) const {
    return pin_for_read(id, key, m_pin_string_enum_is_valid).get_string_data(key);
}

DEV_VEC_INT const& DEV_PKG_INFO_BODY::get_pin_vec_int_data(unsigned id, DEV_PIN_VEC_INT_DATA_ENUM key) const {
    return pin_for_read(id, key, m_pin_vec_int_enum_is_valid).get_vec_int_data(key);
}

DEV_STRING_TABLE const& DEV_PKG_INFO_BODY::get_pin_string_hash_data(unsigned id,
                                                                    DEV_PIN_STRING_HASH_DATA_ENUM key) const {
    dev_check_key(key);
    // Stricter than the other getters: the pin's own flag decides, not the package mask, so there
    // is no fallback to an empty table. An unknown pin id also ends here, reported as an undefined
    // key.
    if (!is_valid_pin_string_hash_enum(id, key))
        dev_report_undefined_key(key);
    return existing_pin(id)->get_string_hash_data(key);
}

bool DEV_PKG_INFO_BODY::test_bool_data_of(unsigned id, DEV_PIN_BOOL_DATA_ENUM key) const {
    // The order matters: for a pin that lacks the key, or an id without a pin, the first test ends
    // it with false before the getter can raise an error.
    return is_valid_pin_bool_enum(id, key) && get_pin_bool_data(id, key);
}

void DEV_PKG_INFO_BODY::set_pin_bool_data(unsigned id, DEV_PIN_BOOL_DATA_ENUM key, bool value) {
    dev_check_key(key);
    // The mask bit follows only after the pin has taken the value, so the package does not claim a
    // key that was never stored. Bits are not taken back when a pin changes; destroy_data() resets
    // them. The other setters keep the same order.
    existing_pin(id)->set_bool_data(key, value);
    m_pin_bool_enum_is_valid.set_value(key, true);
}

void DEV_PKG_INFO_BODY::set_pin_int_data(unsigned id, DEV_PIN_INT_DATA_ENUM key, int value) {
    dev_check_key(key);
    existing_pin(id)->set_int_data(key, value);
    m_pin_int_enum_is_valid.set_value(key, true);
}

void DEV_PKG_INFO_BODY::set_pin_string_data(unsigned id, DEV_PIN_STRING_DATA_ENUM key,
                                            std::string const& value) {
    dev_check_key(key);
    existing_pin(id)->set_string_data(key, value);
    m_pin_string_enum_is_valid.set_value(key, true);
}

void DEV_PKG_INFO_BODY::set_pin_vec_int_data(unsigned id, DEV_PIN_VEC_INT_DATA_ENUM key,
                                             DEV_VEC_INT const& value) {
    dev_check_key(key);
    existing_pin(id)->set_vec_int_data(key, value);
    m_pin_vec_int_enum_is_valid.set_value(key, true);
}

void DEV_PKG_INFO_BODY::set_pin_string_hash_data(unsigned id, DEV_PIN_STRING_HASH_DATA_ENUM key,
                                                 DEV_STRING_TABLE const& value) {
    dev_check_key(key);
    existing_pin(id)->set_string_hash_data(key, value);
    m_pin_string_hash_enum_is_valid.set_value(key, true);
}

void DEV_PKG_INFO_BODY::add_pad_id_to_pin(unsigned pin_id, unsigned pad_id) {
    // Makes the same two checks as existing_pin(), then appends. The link is kept on the pin's
    // side only.
    DEV_CHECK_MSG(pin_id < m_pin_list.size(), "id < this->m_pin_list.size()");
    DEV_CHECK(this->m_pin_list[pin_id] != 0);
    m_pin_list[pin_id]->add_pad_id_to_pin(pad_id);
}

MEM_VECTOR<unsigned> const& DEV_PKG_INFO_BODY::get_list_of_pad_ids(unsigned id) const {
    return existing_pin(id)->get_list_of_pad_ids();
}

void DEV_PKG_INFO_BODY::add_to_ids_by_string_hash(std::string const& name, unsigned pin_id) {
    // Upper-casing happens before both the search and the insertion. After "a1" was given to pin
    // 4, "A1" for pin 4 is accepted and changes nothing, while "A1" for pin 5 is fatal. One pin
    // may have several names.
    std::string const upper = gen_toupper(name);
    if (auto const* const known = m_ids_by_string.find(upper)) {
        if (known->m_value != pin_id)
            DEV_FATAL("A different PIN_ID with key " + upper + " already exists in the hash table!");
        return;
    }
    m_ids_by_string[upper] = pin_id;
}

unsigned DEV_PKG_INFO_BODY::get_pin_id_by_string(std::string const& name) const {
    // Must fold the case just as add_to_ids_by_string_hash() does, or names would be stored and
    // not found. The value for an unknown name lies past any real pin count, so get_pin() answers
    // null for it.
    auto const* const found = m_ids_by_string.find(gen_toupper(name));
    return found ? found->m_value : DEV_ILLEGAL_PIN_ID;
}

// Archives

namespace {

// The message takes the seconds first and the path second; the placeholders must keep that order
// and type.
DEV_PDB_WRITE_RULES const s_write_rules{"gen_stricmp(\"ddb\", filename.extension().c_str()) == 0",
                                        "Spent %.0f seconds writing PKG info to PDB: %s",
                                        DEV_PDB_LEVEL_RULE::LZMA2};
DEV_PDB_READ_RULES const s_read_rules{"gen_stricmp(\"ddb\", filename.extension().c_str()) == 0", nullptr,
                                      "Spent %.0f seconds loading PKG info from PDB: %s"};

} // namespace

bool DEV_PKG_INFO_BODY::write_pkg_to_pdb(FIO_PATH const& path, int compression_level) {
    return dev_write_pdb_file(this, path, compression_level, s_write_rules);
}

DEV_PKG_INFO_BODY* DEV_PKG_INFO_BODY::load_pkg_from_pdb(FIO_PATH const& path) {
    // Gives up ownership to the caller, who must delete the body; load_data() puts it into a
    // unique_ptr at once.
    return dev_read_pdb_file<DEV_PKG_INFO_BODY>(path, s_read_rules).release();
}

void DEV_PKG_INFO_BODY::pdb_fields(PDB_FIELDS<DEV_PKG_INFO_BODY>& fields) {
    // The device link is not among these fields, so a body read from an archive has none until
    // set_device() is called.
    fields.seed(0x0b6c1f00);
    PDB_FIELD(m_pin_list);
    PDB_FIELD_AS("m_bool_data", m_bool.values());
    PDB_FIELD_AS("m_int_data", m_int.values());
    PDB_FIELD_AS("m_string_data", m_string.values());
    PDB_FIELD_AS("m_2d_int_data", m_2d_int.values());
    PDB_FIELD_AS("m_vec_double_data", m_vec_double.values());
    PDB_FIELD_AS("m_vec_int_data", m_vec_int.values());
    PDB_FIELD_AS("m_bool_enum_is_valid", m_bool.validity());
    PDB_FIELD_AS("m_int_enum_is_valid", m_int.validity());
    PDB_FIELD_AS("m_string_enum_is_valid", m_string.validity());
    PDB_FIELD_AS("m_2d_int_enum_is_valid", m_2d_int.validity());
    PDB_FIELD_AS("m_vec_double_enum_is_valid", m_vec_double.validity());
    PDB_FIELD_AS("m_vec_int_enum_is_valid", m_vec_int.validity());
    // The masks are stored beside the pins and not rebuilt from them on loading, so they must be
    // part of the archive for reads through the package to work.
    PDB_FIELD(m_pin_bool_enum_is_valid);
    PDB_FIELD(m_pin_int_enum_is_valid);
    PDB_FIELD(m_pin_string_enum_is_valid);
    PDB_FIELD(m_pin_vec_int_enum_is_valid);
    PDB_FIELD(m_pin_string_hash_enum_is_valid);
    PDB_FIELD(m_ids_by_string);
}

// The handle

DEV_PKG_INFO::DEV_PKG_INFO(DEV_PKG_INFO_BODY* body) : m_body(body) {
    // Takes the body over. The forwarding methods use it without a test, so a handle must have one
    // from the start.
    DEV_CHECK(body != NULL);
}

DEV_PKG_INFO::~DEV_PKG_INFO() {
    DEV_CHECK(this->m_body != NULL);
}

bool DEV_PKG_INFO::load_data(DEV_PART_ENUM part) {
    FIO_PATH path;
    // The path is filled in by the search and then used in the message as well as for the load.
    if (!DEV_PATH::get_existing_device_file_path(part, "pkg", &path, false, false))
        DEV_FATAL("PKG file " + path.fullpath() + " not installed");
    dev_msg_debug("Loading PKG file: %s", path.fullpath().c_str());
    if (DEV_PATH::is_pdb_file(path)) {
        // Read before anything is freed: a failed read leaves the package that the device had.
        std::unique_ptr<DEV_PKG_INFO_BODY> read(DEV_PKG_INFO_BODY::load_pkg_from_pdb(path));
        if (!read)
            return false;
        // The old body is destroyed here, and with it every pin, so pointers and references
        // obtained through get_body() before the load no longer hold.
        m_body = std::move(read);
        return true;
    }
    DEV_CHECK(m_body != NULL);
    // Text is read into the body already held, so pointers to that body stay good. Nothing is
    // emptied first; the body should have no pins at this point.
    m_body->read_pkg_file(path);
    return true;
}
