/*
 * Holds what a design sets on a device model: a property table for each block instance and
 * inversion bits for ports, with chips kept by layer. A chip looks instances up through the device
 * and creates its own objects on demand. For storage it turns them into text records, which go
 * into an archive as one object and are read back by from_records. The manager owns the device and
 * the chips that point to it, so a device must be present before a chip exists, and replacing it
 * discards them. A separate bundle is held as a single instance.
 */
#include "host/design/dbcm_chip.h"

#include "ddb/dev/model/dev_basic_info.h"
#include "ddb/dev/model/dev_device.h"
#include "h/pdb_root_sys.h"
#include "h/pdb_stl_sys.h"
#include "host/core/pdb_object.h"
#include "host/design/dmgr_utility.h"
#include "host/design/project.h"
#include "host/design/vsym_property_table_builder.h"

#include <fmt/format.h>

#include <charconv>
#include <sstream>

bool DBCM_INSTANCE::set_symbol(BCM_SYMBOL attribute, BCM_SYMBOL value) {
    m_settings.set_symbol(attribute, value);
    return true;
}

BCM_SYMBOL DBCM_INSTANCE::get_symbol(BCM_SYMBOL attribute) const {
    return BCM_SYMBOL(m_settings.get_symbol(attribute));
}

void DBCM_RPI::set_rpi_bit(VGL::UID32 port, bool inverted) {
    // Both checks keep the saved form loadable: to_records writes the port under this record's
    // path, and from_records refuses a port without a multiplexer.
    HM_CHECK_MSG(m_device->get_port_path(port) == m_path,
                 "The port does not belong to this inversion record");
    HM_CHECK_MSG(m_device->has_rpi_mux(port),
                 std::string("No inversion multiplexer at port ") + m_device->get_port_name(port).cname());
    m_bits[port] = inverted;
}

// False means that no bit was set for the port, which differs from a stored false; *inverted is
// then unchanged.
bool DBCM_RPI::get_rpi_bit(VGL::UID32 port, bool* inverted) const {
    auto const found = m_bits.find(port);
    if (found == m_bits.end())
        return false;
    *inverted = found->second;
    return true;
}

DBCM_CHIP::DBCM_CHIP(DBCM_DEVICE const* device, int layer) : m_device(device), m_layer(layer) {
    HM_CHECK(device != nullptr);
}

// Creates the instance on first request, even though the method is const, so a null slot marks a
// block that was not asked for yet. The vector grows to the device's full instance count at once,
// which requires every index to lie below that count. Growth moves only the owning pointers, so
// instances handed out earlier stay where they are.
DBCM_INSTANCE* DBCM_CHIP::instance_of(DBCM_INTENT_INSTANCE const* intent_instance) const {
    if (m_instances.size() <= intent_instance->get_index())
        m_instances.resize(m_device->get_all_instances().size());
    std::unique_ptr<DBCM_INSTANCE>& instance = m_instances[intent_instance->get_index()];
    if (!instance)
        instance.reset(new DBCM_INSTANCE(intent_instance));
    return instance.get();
}

DBCM_CHIP::~DBCM_CHIP() = default;

DBCM_INSTANCE* DBCM_CHIP::get_instance(BCM_SYMBOL const& name) const {
    DBCM_INTENT_INSTANCE const* const intent_instance = m_device->get_intent_instance_by_name(name);
    return intent_instance ? get_instance(intent_instance->get_path()) : nullptr;
}

DBCM_INSTANCE* DBCM_CHIP::get_instance(BCM_HPATH const* path) const {
    DBCM_INTENT_INSTANCE const* const intent_instance = m_device->get_intent_instance(path);
    return intent_instance ? instance_of(intent_instance) : nullptr;
}

DBCM_INSTANCE* DBCM_CHIP::get_instance(DBCM_COORDINATE const& coordinate) const {
    DBCM_INTENT_INSTANCE const* const intent_instance = m_device->get_instance(coordinate);
    return intent_instance ? get_instance(intent_instance->get_path()) : nullptr;
}

DBCM_RPI* DBCM_CHIP::get_rpi(BCM_HPATH const* path) {
    // This rejects unknown paths and also creates the instance. to_records looks for inversion
    // bits only under existing instances, so without this step bits on an otherwise unused block
    // would not be saved.
    if (!get_instance(path))
        return nullptr;
    std::unique_ptr<DBCM_RPI>& rpi = m_rpis[path];
    if (!rpi)
        rpi.reset(new DBCM_RPI(m_device, path));
    return rpi.get();
}

// Never creates a record, unlike get_rpi, so saving a chip leaves the map as it is.
DBCM_RPI const* DBCM_CHIP::find_rpi(BCM_HPATH const* path) const {
    auto const found = m_rpis.find(path);
    return found == m_rpis.end() ? nullptr : found->second.get();
}

// Records, one per line of text, fields separated by tabs:
//   S  path  key-namespace  key  I|B  number
//   S  path  key-namespace  key  Y    value-namespace  value
//   S  path  key-namespace  key  V    bits as 0 and 1
//   R  path  port  0|1

namespace {

std::string checked(VSYM symbol) {
    std::string_view const text = symbol.text();
    // A tab inside a name would shift the later fields of its record, so saving stops instead of
    // writing it.
    HM_CHECK_MSG(text.find_first_of("\t\n") == std::string_view::npos,
                 "A name of the chip holds a tab or a line break: " + symbol.get_full_name());
    return std::string(text);
}

/// The path's instance names joined by "/". A name that holds the separator would read back as another
/// path, so it cannot be saved.
std::string path_text(BCM_HPATH const* path) {
    std::string text;
    for (VSYM name : path->get_names()) {
        std::string element = checked(name);
        HM_CHECK_MSG(element.find('/') == std::string::npos,
                     "An instance name of the chip holds a slash: " + element);
        if (!text.empty())
            text += '/';
        text += element;
    }
    return text;
}

std::vector<std::string> split(std::string const& record) {
    std::vector<std::string> fields;
    std::string field;
    std::istringstream in(record);
    while (std::getline(in, field, '\t'))
        fields.push_back(field);
    // getline yields no last field when the text ends in a tab. An empty bit vector is saved as S,
    // path, namespace, key, V and nothing: the loop finds five fields and this adds the sixth that
    // from_records demands. The null symbol gets its seventh the same way.
    if (!record.empty() && record.back() == '\t')
        fields.emplace_back();
    return fields;
}

/// A value's symbol from its namespace's name and its text: a namespace travels with an empty namespace,
/// the null symbol as two empty texts.
VSYM symbol_of(std::string const& name_space, std::string const& text) {
    // With an empty first text, a second text N gives the namespace N itself. The texts N and x
    // give the symbol x within N.
    if (name_space.empty())
        return text.empty() ? VSYM() : VSYM::use_namespace(text);
    return VSYM::use(VSYM::use_namespace(name_space), text);
}

} // namespace

std::vector<std::string> DBCM_CHIP::to_records() const {
    std::vector<std::string> records;
    for (DBCM_INTENT_INSTANCE const* intent_instance : m_device->get_all_instances()) {
        std::size_t const index = intent_instance->get_index();
        // The slots may not have grown to the device's count yet. Reading them directly also
        // avoids creating instances, which instance_of would do.
        DBCM_INSTANCE const* const instance = index < m_instances.size() ? m_instances[index].get() : nullptr;
        if (!instance)
            continue;
        std::string const path = path_text(instance->get_path());
        VSYM_PROPERTY_TABLE const& settings = instance->settings();
        for (VSYM key : VSYM_PROPERTY_TABLE_READER::keys(settings)) {
            std::string record =
                fmt::format("S\t{}\t{}\t{}\t", path, checked(key.get_namespace()), checked(key));
            switch (VSYM_PROPERTY_TABLE_READER::kind(settings, key)) {
            case VSYM_PROPERTY_TABLE_READER::KIND_INT:
                record += fmt::format("I\t{}", settings.get_int(key));
                break;
            case VSYM_PROPERTY_TABLE_READER::KIND_BOOL:
                record += fmt::format("B\t{}", settings.get_bool(key) ? 1 : 0);
                break;
            case VSYM_PROPERTY_TABLE_READER::KIND_SYMBOL: {
                VSYM const value = settings.get_symbol(key);
                record += fmt::format("Y\t{}\t{}", checked(value.get_namespace()), checked(value));
                break;
            }
            // Any other kind is taken for a bit vector, so a new kind needs its own case. Bit 0
            // comes first: three bits with only bit 0 set are written as 100.
            default: {
                VTL_BOOL_VECTOR const& bits = *settings.get_bit_vector(key);
                record += "V\t";
                for (unsigned i = 0; i < bits.size(); ++i)
                    record += bits[i] ? '1' : '0';
            }
            }
            records.push_back(std::move(record));
        }
        // Ports go out by name, so the record does not depend on their numbers; get_port_id finds
        // the number again on loading.
        if (DBCM_RPI const* const rpi = find_rpi(instance->get_path())) {
            for (auto const& [port, inverted] : rpi->bits())
                records.push_back(fmt::format("R\t{}\t{}\t{}", path, checked(m_device->get_port_name(port)),
                                              inverted ? 1 : 0));
        }
    }
    return records;
}

void DBCM_CHIP::from_records(std::vector<std::string> const& records) {
    // Instances stay allocated and only lose their settings, so pointers from get_instance survive
    // a load. The inversion records are destroyed, so pointers from get_rpi do not.
    for (auto const& instance : m_instances)
        if (instance)
            instance->settings() = VSYM_PROPERTY_TABLE();
    m_rpis.clear();
    for (std::string const& record : records) {
        std::vector<std::string> const fields = split(record);
        // The code after each call counts on HM_FATAL not returning, since it goes on to index the
        // fields and follow the instance pointer. The chip is emptied before the first record, so
        // a refusal does not bring back its old content.
        auto const refuse = [&record](char const* why) {
            HM_FATAL(std::string(why) + " in chip record: " + record);
        };
        // Four fields make a whole R record; S records need at least six, which is tested further
        // down.
        if (fields.size() < 4)
            refuse("Too few fields");
        // The path, one instance name after the other from the top.
        BCM_HPATH const* path = m_device->get_root_path();
        std::istringstream names(fields[1]);
        // For a/b the walk asks the root path for a and the result for b. A null path ends the
        // loop, and an empty text leaves the root itself.
        for (std::string name; path && std::getline(names, name, '/');)
            path = path->get_element(VSYM::find(BCM_SYMBOL::my_namespace(), name));
        DBCM_INSTANCE* const instance = path ? get_instance(path) : nullptr;
        if (!instance)
            refuse("Unknown instance");

        if (fields[0] == "R") {
            VGL::UID32 const port =
                m_device->get_port_id(path, BCM_SYMBOL(VSYM::find(BCM_SYMBOL::my_namespace(), fields[2])));
            if (port == DBCM_NO_PORT || !m_device->has_rpi_mux(port))
                refuse("Unknown inversion port");
            if (fields[3] != "0" && fields[3] != "1")
                refuse("Malformed bit");
            get_rpi(path)->set_rpi_bit(port, fields[3] == "1");
            continue;
        }
        // The value branches below read fields[5], so the sixth field must be known to exist here.
        if (fields[0] != "S" || fields.size() < 6 || fields[2].empty())
            refuse("Malformed record");
        VSYM const key = VSYM::use(VSYM::use_namespace(fields[2]), fields[3]);
        VSYM_PROPERTY_TABLE& settings = instance->settings();
        std::string const& kind = fields[4];
        if (kind == "I") {
            int number = 0;
            auto const [end, error] =
                std::from_chars(fields[5].data(), fields[5].data() + fields[5].size(), number);
            // from_chars stops at the first character it cannot use, so 12x gives 12 without an
            // error and only the end test refuses it. An empty field or a number beyond the range
            // of int sets the error code.
            if (error != std::errc() || end != fields[5].data() + fields[5].size())
                refuse("Malformed number");
            settings.set_int(key, number);
        } else if (kind == "B") {
            if (fields[5] != "0" && fields[5] != "1")
                refuse("Malformed bit");
            settings.set_bool(key, fields[5] == "1");
        } else if (kind == "Y" && fields.size() == 7) {
            settings.set_symbol(key, symbol_of(fields[5], fields[6]));
        } else if (kind == "V") {
            if (fields[5].find_first_not_of("01") != std::string::npos)
                refuse("Malformed bit");
            // Character i becomes bit i, the order that to_records writes. An empty field passes
            // the test above and gives a vector of length 0.
            VTL_BOOL_VECTOR bits(static_cast<unsigned>(fields[5].size()));
            for (unsigned i = 0; i < bits.size(); ++i)
                bits.set_value(i, fields[5][i] == '1');
            settings.set_bit_vector(key, bits);
        } else {
            // Also reached by a Y record that does not have exactly seven fields.
            refuse("Unknown value kind");
        }
    }
}

namespace {

/// The stored form of a chip.
class DBCM_CHIP_RECORDS : public PDB_OBJECT<DBCM_CHIP_RECORDS, PDB_CDB_SEG_BASE> {
public:
    std::vector<std::string> m_records;

private:
    friend PDB_ACCESS;
    static void pdb_fields(PDB_FIELDS<DBCM_CHIP_RECORDS>& fields) {
        fields.seed(0x3d1c44a7);
        PDB_FIELD(m_records);
    }
};

// Initialising this constant runs the registration as a side effect; the comma expression only
// supplies its value.
[[maybe_unused]] bool const s_registered = (pdb_register_classes<DBCM_CHIP_RECORDS>(), true);

// Shared by write_to_pdb and read_from_pdb, which must name the same segment to find the records
// again.
constexpr std::string_view CHIP_SEGMENT = "";

} // namespace

bool DBCM_CHIP::write_to_pdb(std::string const& archive_path) const {
    DBCM_CHIP_RECORDS records;
    // Built before the archive is opened, so a name that cannot be saved is caught before the file
    // is touched.
    records.m_records = to_records();
    return pdb_report_failure([&] {
        PDB_ARCHIVE archive(archive_path);
        return pdb_write_lzma2(&records, archive, CHIP_SEGMENT, 6);
    });
}

bool DBCM_CHIP::read_from_pdb(std::string const& archive_path) {
    PDB_ARCHIVE archive(archive_path);
    DBCM_CHIP_RECORDS* records = nullptr;
    // Returning here, before from_records, leaves the chip's present content as it was.
    if (!pdb_read_(records, archive, CHIP_SEGMENT) || !records)
        return false;
    // Frees the object that was read once from_records has carried its records into the chip.
    std::unique_ptr<DBCM_CHIP_RECORDS> const owned(records);
    from_records(owned->m_records);
    return true;
}

namespace {

// A static inside a function is made on first use, so the initialisation order of source files
// does not matter.
std::unique_ptr<DBCM_DB_MANAGER>& manager() {
    static std::unique_ptr<DBCM_DB_MANAGER> s_manager;
    return s_manager;
}

std::unique_ptr<DBCM_BUNDLE>& bundle() {
    static std::unique_ptr<DBCM_BUNDLE> s_bundle;
    return s_bundle;
}

} // namespace

DBCM_DB_MANAGER* DBCM_DB_MANAGER::get_instance() {
    return manager().get();
}

DBCM_DB_MANAGER* DBCM_DB_MANAGER::get_or_create_instance() {
    if (!manager())
        manager().reset(new DBCM_DB_MANAGER);
    return manager().get();
}

void DBCM_DB_MANAGER::destroy_instance() {
    manager().reset();
}

// Takes ownership of the device. Chips hold a plain pointer to the old one, so they go first, and
// chip pointers obtained earlier are invalid afterwards. After a null device, get_chip answers
// null.
void DBCM_DB_MANAGER::set_device(DBCM_DEVICE* device) {
    m_chips.clear();
    m_device.reset(device);
}

// The part matters only when no device is loaded; otherwise the chip stands on the device already
// present.
DBCM_CHIP* DBCM_DB_MANAGER::create_chip(DEV_PART_ENUM part) {
    if (!m_device)
        set_device(DBCM_DEVICE::read_from_pdb(part));
    return get_chip(0);
}

DBCM_CHIP* DBCM_DB_MANAGER::get_chip(int layer) {
    HM_CHECK(layer >= 0);
    if (!m_device)
        return nullptr;
    // Lower layers are filled in as well: with no chips yet, asking for layer 2 creates 0, 1 and
    // 2. The size before each append is the new chip's layer number.
    while (m_chips.size() <= static_cast<std::size_t>(layer))
        m_chips.emplace_back(new DBCM_CHIP(m_device.get(), static_cast<int>(m_chips.size())));
    return m_chips[static_cast<std::size_t>(layer)].get();
}

DBCM_CHIP* DBCM_DB_MANAGER::read_chip() {
    std::optional<std::string> const revision = gen_get_current_revision_name();
    if (!revision)
        return nullptr;
    DEV_DEVICE const* const current = DMGR_UTILITY::get_current_device();
    bool const has_part = current && current->get_basic_info();
    // A model read for another part stands on other blocks than the current device's.
    if (m_device && has_part && m_device->get_part() != DEV_PART_INVALID &&
        m_device->get_part() != current->get_basic_info()->get_part_enum())
        set_device(nullptr);
    // A model that is already loaded stays usable without a known part; only a fresh load needs
    // one.
    if (!m_device) {
        if (!has_part)
            return nullptr;
        set_device(DBCM_DEVICE::read_from_pdb(current->get_basic_info()->get_part_enum()));
    }
    DBCM_CHIP* const chip = get_chip(0);
    // When the read fails, the chip remains in the manager with the content it had, although the
    // answer is null.
    if (!chip || !chip->read_from_pdb(gen_generate_pdb_filename(*revision, DBCM_CHIP_PDB_TYPE)))
        return nullptr;
    return chip;
}

bool DBCM_DB_MANAGER::write_chip() {
    std::optional<std::string> const revision = gen_get_current_revision_name();
    // With a device loaded but no chip yet, this creates an empty chip, which is then stored
    // without records. Without a device it is null and nothing is written.
    DBCM_CHIP const* const chip = get_chip(0);
    return revision && chip && chip->write_to_pdb(gen_generate_pdb_filename(*revision, DBCM_CHIP_PDB_TYPE));
}

// Takes ownership of the bundle. A second one is fatal until destroy_instance has run, which also
// invalidates pointers that get_bundle gave out.
void DBCM_BUNDLE_SINGLETON::create_instance(DBCM_BUNDLE* published) {
    HM_CHECK_MSG(!bundle(), "Cannot create singleton twice");
    bundle().reset(published);
}

DBCM_BUNDLE* DBCM_BUNDLE_SINGLETON::get_bundle() {
    return bundle().get();
}

void DBCM_BUNDLE_SINGLETON::destroy_instance() {
    bundle().reset();
}
