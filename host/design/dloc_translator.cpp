#include "host/design/dloc_translator.h"

#include "ddb/dev/model/dev_basic_info.h"
#include "ddb/dev/model/dev_device.h"
#include "ddb/dev/model/dev_element_desc.h"
#include "ddb/dev/model/dev_location.h"
#include "host/design/dmgr_utility.h"
#include "host/die/zord_die_info.h"

#include <charconv>
#include <memory>

namespace {

/// Reads "_<letter><digits>" from the end of `text`; false when it is not there.
bool take_field(std::string_view& text, char letter, int* value) {
    std::size_t const mark = text.rfind(std::string{'_', letter});
    if (mark == std::string_view::npos)
        return false;
    std::string_view const digits = text.substr(mark + 2);
    auto const [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), *value);
    if (error != std::errc() || end != digits.data() + digits.size() || digits.empty() || *value < 0)
        return false;
    text = text.substr(0, mark);
    return true;
}

} // namespace

bool DLOC_TRANSLATOR::get_element_and_gid(std::string const& text, DEV_ELEMENT_ENUM* element,
                                          unsigned* gid) const {
    std::string_view rest = text;
    int x = 0;
    int y = 0;
    int sub_location = 0;
    if (!take_field(rest, 'N', &sub_location) || !take_field(rest, 'Y', &y) || !take_field(rest, 'X', &x))
        return false;
    std::string const type_name(rest);
    if (!dstr_exists_dev_element_enum_by_string(type_name))
        return false;
    DEV_ELEMENT_ENUM const type = dstr_get_dev_element_enum_by_string(type_name);
    unsigned const found = m_die->get_place_info()->get_global_id(0, x, y, sub_location);
    // The innermost block holds the place; the named type may be one of its ancestors.
    for (unsigned candidate = found; candidate != ZORD_ILLEGAL_GID;
         candidate = m_die->get_place_info()->get_hierarchy_info()->get_parent(candidate)) {
        ZORD_PLACE_BLOCK const* const block = m_die->get_place_info()->get_place_block(candidate);
        if (block->get_element_enum() == type && block->get_sub_location() == sub_location) {
            *element = type;
            *gid = candidate;
            return true;
        }
    }
    return false;
}

DLOC_TRANSLATOR const* dloc_get_translator(DEV_PART_ENUM part) {
    static std::unique_ptr<DLOC_TRANSLATOR> s_translator;
    DEV_DEVICE const* const device = DMGR_UTILITY::get_current_device();
    if (!device || !device->get_basic_info() || device->get_basic_info()->get_part_enum() != part ||
        !device->get_die_info() || !device->get_die_info()->cast_to_zor_die_info())
        return nullptr;
    s_translator = std::make_unique<DLOC_TRANSLATOR>(device->get_die_info()->cast_to_zor_die_info());
    return s_translator.get();
}
