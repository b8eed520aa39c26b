#include "ddb/dev/catalogue/dev_part_info.h"

#include "h/pdb_root_sys.h"
#include "h/pdb_stl_sys.h"
#include "host/core/fio_path.h"
#include "host/core/gen_string.h"

#include <chrono>
#include <utility>

namespace {

std::string without_extension(FIO_PATH const& path) {
    return path.directory() + path.basename();
}

long seconds_since(std::chrono::steady_clock::time_point start) {
    return static_cast<long>(
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - start).count());
}

} // namespace

void DEV_PART_INFO_BODY::pdb_fields(PDB_FIELDS<DEV_PART_INFO_BODY>& fields) {
    fields.seed(0x41d3e87b);
    PDB_FIELD_AS("m_bool_data", m_bool_data.values());
    PDB_FIELD_AS("m_enum_data", m_enum_data.values());
    PDB_FIELD_AS("m_int_data", m_int_data.values());
    PDB_FIELD_AS("m_string_data", m_string_data.values());
    PDB_FIELD_AS("m_2d_int_data", m_2d_int_data.values());
    PDB_FIELD(m_power_supplies);
    PDB_FIELD(m_power_supplies_by_enum);
    PDB_FIELD(m_part);
    PDB_FIELD_AS("m_bool_enum_is_valid", m_bool_data.validity());
    PDB_FIELD_AS("m_int_enum_is_valid", m_int_data.validity());
    PDB_FIELD_AS("m_enum_enum_is_valid", m_enum_data.validity());
    PDB_FIELD_AS("m_string_enum_is_valid", m_string_data.validity());
    PDB_FIELD_AS("m_2d_int_enum_is_valid", m_2d_int_data.validity());
    PDB_FIELD(m_power_supply_desc_is_valid);
}

DEV_PART_INFO_BODY::~DEV_PART_INFO_BODY() {
    for (DEV_POWER_SUPPLY_DESC* supply : m_power_supplies)
        delete supply;
}

bool DEV_PART_INFO_BODY::is_valid_power_supply_enum(DEV_POWER_SUPPLY_ENUM supply) const {
    return static_cast<unsigned>(supply) < DEV_POWER_SUPPLY_MAX &&
           m_power_supply_desc_is_valid.get_value(static_cast<unsigned>(supply));
}

DEV_POWER_SUPPLY_DESC* DEV_PART_INFO_BODY::get_power_supply_desc(DEV_POWER_SUPPLY_ENUM supply) const {
    DEV_CHECK_MSG(static_cast<unsigned>(supply) < DEV_POWER_SUPPLY_MAX,
                  "key >= 0 && key < DEV_POWER_SUPPLY_MAX");
    DEV_CHECK_MSG(is_valid_power_supply_enum(supply),
                  std::string("Power supply is not valid for part: ") + astr_get_user_string(supply));
    return m_power_supplies_by_enum[static_cast<std::size_t>(supply)];
}

void DEV_PART_INFO_BODY::add_power_supply(DEV_POWER_SUPPLY_DESC* supply) {
    DEV_POWER_SUPPLY_ENUM const number = supply->get_power_supply_enum();
    DEV_CHECK_MSG(number != DEV_POWER_SUPPLY_INVALID, "power_supply_enum != DEV_POWER_SUPPLY_INVALID");
    // A number past the slots would be written outside them.
    DEV_CHECK_MSG(static_cast<unsigned>(number) < DEV_POWER_SUPPLY_MAX,
                  "key >= 0 && key < DEV_POWER_SUPPLY_MAX");
    DEV_CHECK_MSG(!is_valid_power_supply_enum(number), "!is_valid_power_supply_enum(power_supply_enum)");
    m_power_supplies.push_back(supply);
    m_power_supplies_by_enum[static_cast<std::size_t>(number)] = supply;
    m_power_supply_desc_is_valid.set_value(static_cast<unsigned>(number), true);
}

void DEV_PART_INFO_BODY::destroy_data() {
    for (DEV_POWER_SUPPLY_DESC* supply : std::exchange(m_power_supplies, {}))
        delete supply;
    m_power_supplies_by_enum.fill(nullptr);
    m_bool_data.clear();
    m_enum_data.clear();
    m_int_data.clear();
    m_string_data.clear();
    m_2d_int_data.clear();
    m_power_supply_desc_is_valid.assign(DEV_POWER_SUPPLY_MAX, false);
    m_initialized = false;
}

DEV_PART_INFO_BODY* DEV_PART_INFO_BODY::load_from_pdb(FIO_PATH const& path) {
    auto const start = std::chrono::steady_clock::now();
    DEV_CHECK_MSG(gen_stricmp("ddb", path.extension()) == 0,
                  "gen_stricmp(\"ddb\", filename.extension().c_str() ) == 0");
    PDB_ARCHIVE archive(without_extension(path));
    DEV_PART_INFO_BODY* body = nullptr;
    pdb_read_(body, archive, "");
    dev_msg_debug("Read PART_INFO archive %s in %ld s", without_extension(path).c_str(),
                  seconds_since(start));
    archive.close();
    return body;
}

bool DEV_PART_INFO_BODY::write_to_pdb(FIO_PATH const& path, int compression_level) const {
    DEV_CHECK_MSG(gen_stricmp("ddb", path.extension()) == 0,
                  "0 == gen_stricmp(\"ddb\", filename.extension().c_str())");
    PDB_ARCHIVE archive(without_extension(path));
    DEV_CHECK_MSG(archive.is_open(), "archive.is_open()");
    auto const start = std::chrono::steady_clock::now();
    bool const written =
        pdb_report_failure([&] { return pdb_write_lzma2(this, archive, "", compression_level); });
    dev_msg_debug("Wrote PART_INFO archive %s in %ld s", without_extension(path).c_str(),
                  seconds_since(start));
    archive.close();
    return written;
}

DEV_PART_INFO::DEV_PART_INFO(DEV_PART_INFO_BODY* body) : m_body(body) {
    DEV_CHECK_MSG(body != nullptr, "body != NULL");
}

DEV_PART_INFO::~DEV_PART_INFO() {
    // A body that was never filled is freed all the same.
    delete std::exchange(m_body, nullptr);
}

void DEV_PART_INFO::destroy_data() {
    if (!is_initialized())
        return;
    m_body->destroy_data();
    delete std::exchange(m_body, nullptr);
}

DEV_PART_INFO_BODY* DEV_PART_INFO::initialized_body() const {
    DEV_CHECK_MSG(is_initialized(), "is_initialized()");
    return m_body;
}
