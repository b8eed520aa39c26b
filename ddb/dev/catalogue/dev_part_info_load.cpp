// How a part's data is found and read: the installed "part_info" file, as an archive or as text.

#include "ddb/dev/catalogue/dev_part_info.h"
#include "ddb/dev/catalogue/dev_part_info_parser.h"
#include "ddb/dev/catalogue/dev_part_manager.h"
#include "ddb/dev/files/dev_path.h"
#include "host/core/fio_path.h"

#include <algorithm>

namespace {

/// A part that counts this resource has its files under the package suffix "_hhp".
constexpr DEV_RESOURCE_ENUM HHP_PACKAGE_RESOURCE = DEV_RESOURCE_ENUM(30);

/// The family variants whose parts have their files under the suffix "_hs_xcvr".
constexpr int s_hs_xcvr_variants[] = {13, 14, 15, 16, 17, 27, 28};

} // namespace

void DEV_PART_INFO_BODY::read_ascii_file(FIO_PATH const& path) {
    DEV_PART_INFO_PARSER(this).read(path);
    set_initialized();
}

bool DEV_PART_INFO_BODY::write_ascii_file(FIO_PATH const& path, int compression_level) const {
    return DEV_PART_INFO_PARSER(const_cast<DEV_PART_INFO_BODY*>(this)).write(path, compression_level);
}

void DEV_PART_INFO::load_from_ascii(FIO_PATH const& path) {
    DEV_CHECK_MSG(m_body == nullptr, "m_body == NULL");
    m_body = new DEV_PART_INFO_BODY;
    m_body->read_ascii_file(path);
}

bool DEV_PART_INFO::load_data(DEV_DEVICE* device, DEV_PART_ENUM part) {
    DEV_CHECK_MSG(dstr_is_valid_dev_part_enum(part), "dstr_is_valid_dev_part_enum(part)");
    DEV_CHECK_MSG(m_body == nullptr, "m_body == NULL");

    DEV_PART_MANAGER const parts;
    bool const hhp = parts.get_device_resource_count_of(part, HHP_PACKAGE_RESOURCE) > 0;
    bool const hs_xcvr =
        std::ranges::find(s_hs_xcvr_variants, static_cast<int>(parts.get_family_variant_of(part))) !=
        std::end(s_hs_xcvr_variants);

    FIO_PATH path;
    if (!DEV_PATH::get_existing_device_file_path(part, "part_info", &path, hhp, hs_xcvr)) {
        dev_msg_debug("PART_INFO file for %s not installed", dstr_get_debug_string(part));
        return false;
    }
    dev_msg_debug("Loading PART_INFO file: %s", path.fullpath().c_str());
    if (DEV_PATH::is_pdb_file(path))
        m_body = DEV_PART_INFO_BODY::load_from_pdb(path);
    else
        load_from_ascii(path);
    // An archive without a body leaves nothing to describe.
    if (!m_body)
        return false;
    m_body->set_part(part);
    m_body->set_device(device);
    return true;
}
