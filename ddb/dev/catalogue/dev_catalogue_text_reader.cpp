// The text form of the catalogue, read into the catalogue's tables.
//
// Block lines name a family, device, part or operating-conditions set; KEY = value lines fill its record; a
// part block may hold a resource block in braces; "include" lines between blocks read other files. A line
// that fits nothing is logged and skipped; a bad value is fatal.
#include "ddb/dev/catalogue/dev_catalogue_keys.h"
#include "ddb/dev/catalogue/dev_catalogue_slots.h"
#include "ddb/dev/catalogue/dev_catalogue_text.h"
#include "ddb/dev/catalogue/dev_family_info_mgr_body.h"
#include "ddb/dev/files/dev_archive.h"
#include "ddb/dev/files/dev_line_source.h"
#include "ddb/dev/files/dev_string_util.h"
#include "host/core/fio_path.h"
#include "host/core/mem_containers.h"

#include <filesystem>
#include <optional>

namespace {

/// A fatal error in a data file: logged with the place first.
[[noreturn]] void data_file_error(FIO_PATH const& path, int line_number, std::string const& reason,
                                  int source_line) {
    dev_msg_debug("Error at %s, line %d parsing file %s, line number %d - %s", __FILE__, source_line,
                  path.fullpath().c_str(), line_number, reason.c_str());
    MSG_INTERNAL_ERROR::report(reason, DEV_MODULE_TAG, __FILE__, source_line);
}

/// The files being read, outermost first, so that a file that includes itself is caught.
MEM_SET<std::string>& files_being_read() {
    static MEM_SET<std::string> s_files;
    return s_files;
}

std::string identity_of(FIO_PATH const& path) {
    std::error_code error;
    auto const canonical = std::filesystem::weakly_canonical(path.fullpath(), error);
    return error ? path.fullpath() : canonical.string();
}

/// A line split as `KEY = value`, white space aside.
struct KEY_LINE {
    std::string_view m_key;
    std::string_view m_value;
};

std::optional<KEY_LINE> split_key_line(std::string_view line) {
    std::string_view const text = dev_trim(line);
    std::size_t length = 0;
    while (length < text.size() && dev_is_word_char(text[length]))
        ++length;
    std::string_view const rest = dev_trim(text.substr(length));
    if (length == 0 || rest.empty() || rest.front() != '=')
        return std::nullopt;
    return KEY_LINE{text.substr(0, length), dev_trim(rest.substr(1))};
}

/// The kind's key of that name, or null.
template <class DESC>
DEV_CATALOGUE_KEY<DESC> const* key_named(std::string_view name) {
    static auto const s_keys = [] {
        MEM_UNORDERED_MAP<std::string_view, DEV_CATALOGUE_KEY<DESC> const*> keys;
        for (DEV_CATALOGUE_KEY<DESC> const& key : DEV_CATALOGUE_KEYS<DESC>::ROWS)
            keys.emplace(key.m_name, &key);
        return keys;
    }();
    auto const found = s_keys.find(name);
    return found == s_keys.end() ? nullptr : found->second;
}

bool fits_form(std::string_view value, DEV_KEY_FORM form) {
    switch (form) {
    case DEV_KEY_FORM::NAME:
    case DEV_KEY_FORM::TRAITS: return dev_is_word(value);
    case DEV_KEY_FORM::INTEGER:
    case DEV_KEY_FORM::BYTE: return dev_is_word(value.starts_with('-') ? value.substr(1) : value);
    case DEV_KEY_FORM::TEXT:
    case DEV_KEY_FORM::LIST: return dev_quoted_text(value).has_value();
    }
    return false;
}

template <class DESC>
std::string invalid_value(DEV_CATALOGUE_KEY<DESC> const& key, std::string_view value) {
    return std::string("Parsing ") + DEV_CATALOGUE_KEYS<DESC>::KIND + " info: Invalid " + key.m_name +
           " string " + std::string(value);
}

/// Applies the line to the record if it is one of the kind's key lines.
template <class DESC>
bool apply_key_line(DEV_FAMILY_INFO_MGR_BODY const& mgr, std::string const& line, DESC& desc,
                    char const* record_name) {
    std::optional<KEY_LINE> const split = split_key_line(line);
    if (!split)
        return false;
    DEV_CATALOGUE_KEY<DESC> const* const found = key_named<DESC>(split->m_key);
    if (!found || !fits_form(split->m_value, found->m_form))
        return false;
    DEV_CATALOGUE_KEY<DESC> const& key = *found;
    std::string_view const value = split->m_value;
    switch (key.m_form) {
    case DEV_KEY_FORM::NAME: {
        std::optional<int> const number = key.m_names()->find(value);
        if (!number)
            DEV_FATAL(invalid_value(key, value));
        int const old = key.m_get(desc);
        if (old != 0 && old != *number)
            dev_msg_debug("%s: overwriting previous value %s of %s by %s", record_name,
                          key.m_names()->identifier(old), key.m_name, std::string(value).c_str());
        key.m_set(desc, *number);
        break;
    }
    case DEV_KEY_FORM::INTEGER:
    case DEV_KEY_FORM::BYTE: {
        int number = 0;
        if (!mgr.part_string_to_int(std::string(value), &number))
            DEV_FATAL(invalid_value(key, value));
        int const old = key.m_get(desc);
        if (old != 0 && old != number)
            dev_msg_debug("%s: overwriting previous value %d of %s by %s", record_name, old, key.m_name,
                          std::string(value).c_str());
        key.m_set(desc, key.m_form == DEV_KEY_FORM::BYTE ? number & 0xFF : number);
        break;
    }
    case DEV_KEY_FORM::TEXT: {
        std::string_view const text = dev_quoted_text(value).value_or(std::string_view());
        if (text.empty())
            DEV_FATAL(invalid_value(key, ""));
        std::string& field = desc.*key.m_text;
        if (!field.empty() && field != text)
            dev_msg_debug("%s: overwriting previous value %s of %s by %s", record_name, field.c_str(),
                          key.m_name, std::string(text).c_str());
        field = text;
        break;
    }
    case DEV_KEY_FORM::LIST: {
        std::string_view const name = dev_quoted_text(value).value_or(std::string_view());
        if (!key.m_names()->find(name))
            DEV_FATAL(invalid_value(key, name));
        (desc.*key.m_text).append(name).append(" ");
        break;
    }
    case DEV_KEY_FORM::TRAITS: {
        std::optional<int> const trait = key.m_names()->find(value);
        if (!trait)
            DEV_FATAL(invalid_value(key, value));
        if constexpr (requires { desc.traits; })
            desc.traits.set(*trait);
        break;
    }
    }
    return true;
}

} // namespace

bool DEV_FAMILY_INFO_MGR_BODY::part_string_to_int(std::string const& text, int* value) const {
    return dev_string_to_int(text, *value);
}

bool DEV_FAMILY_INFO_MGR_BODY::parse_family_data(std::string const& line, DEV_FAMILY_ENUM family_enum) {
    DEV_CHECK(m_family_descriptors[family_enum] != NULL);
    return apply_key_line(*this, line, *m_family_descriptors[family_enum],
                          dstr_get_debug_string(family_enum));
}

bool DEV_FAMILY_INFO_MGR_BODY::parse_device_data(std::string const& line, DEV_DEVICE_ENUM device_enum) {
    DEV_CHECK(m_device_descriptors[device_enum] != NULL);
    return apply_key_line(*this, line, *m_device_descriptors[device_enum],
                          dstr_get_debug_string(device_enum));
}

bool DEV_FAMILY_INFO_MGR_BODY::parse_part_data(std::string const& line, DEV_PART_ENUM part_enum) {
    DEV_CHECK(m_part_descriptors[part_enum] != NULL);
    return apply_key_line(*this, line, *m_part_descriptors[part_enum], dstr_get_debug_string(part_enum));
}

bool DEV_FAMILY_INFO_MGR_BODY::parse_operating_conditions_data(
    std::string const& line, DEV_OPERATING_CONDITIONS_ENUM operating_conditions_enum) {
    DEV_CHECK(m_operating_conditions_descriptors[operating_conditions_enum] != NULL);
    return apply_key_line(*this, line, *m_operating_conditions_descriptors[operating_conditions_enum],
                          dstr_get_debug_string(operating_conditions_enum));
}

bool dev_read_resource_vector(DEV_ARCHIVE* fp, DEV_RESOURCE_COUNTS* v, std::string* next_line,
                              int* lines_read) {
    DEV_CHECK(fp != NULL);
    DEV_CHECK(v != NULL);
    DEV_CHECK(next_line != NULL);
    int read = 0;
    auto const next = [&] {
        ++read;
        return fp->getline(next_line, '\n', false);
    };
    auto const finish = [&](bool result) {
        if (lines_read)
            *lines_read = read;
        return result;
    };

    bool more = next();
    std::optional<DEV_RESOURCE_ENTRY> entry = dev_resource_entry(*next_line);
    if (!more || !entry)
        return finish(false);
    while (entry) {
        DEV_RESOURCE_ENTRY const row = *entry;
        std::optional<int> const resource = names_find<DEV_RESOURCE_ENUM>(row.m_name);
        if (row.m_name.empty() || !resource || row.m_digits.empty()) {
            dev_msg_debug("Bad device resource line %s", next_line->c_str());
            return finish(false);
        }
        std::string const digits(row.m_digits);
        char const* end = nullptr;
        int const count = gen_atoi(digits.c_str(), &end);
        if (end != digits.c_str() + digits.size()) {
            dev_msg_debug("Bad resource count %s on line %s", digits.c_str(), next_line->c_str());
            return finish(false);
        }
        // A table from an archive may be shorter than the resources; it grows to the full one.
        if (static_cast<std::size_t>(*resource) >= v->size())
            v->resize(DEV_RESOURCE_END + 1, -1);
        (*v)[static_cast<std::size_t>(*resource)] = count;

        more = next();
        entry = more ? dev_resource_entry(*next_line) : std::nullopt;
    }
    return finish(true);
}

/// One call of read_family_data: one file, with its own state.
class DEV_FAMILY_INFO_MGR_BODY::TEXT_READER {
public:
    TEXT_READER(DEV_FAMILY_INFO_MGR_BODY& mgr, FIO_PATH const& path)
        : m_mgr(mgr), m_path(path), m_stream(0) {}

    bool read() {
        m_stream.open(m_path, DEV_ARCHIVE::READ);
        if (!m_stream.good())
            DEV_FATAL("Failed opening data file for DEV_PART_MANAGER");
        if (m_stream.eof()) {
            m_stream.close(false);
            return false;
        }
        bool more = true;
        while (more) {
            if (m_handed_back) {
                m_handed_back = false;
                more = !m_stream.eof();
            } else {
                more = m_stream.getline(&m_line, '\n', false);
                ++m_line_number;
            }
            if (m_block == BLOCK::NONE)
                between_blocks();
            else
                in_block();
        }
        m_stream.close(false);
        return m_result;
    }

private:
    enum class BLOCK { NONE, FAMILY, DEVICE, PART, OPERATING_CONDITIONS };

    void between_blocks() {
        if (std::optional<std::string_view> const included = dev_include_path(m_line))
            return include(std::string(*included));
        if (std::optional<DEV_BLOCK_LINE> const block = dev_block_line(m_line))
            return open_block(*block);
        if (!dev_is_blank_or_comment(m_line))
            syntax_error();
    }

    void include(std::string const& as_written) {
        FIO_PATH const included(as_written);
        std::string const identity = identity_of(included);
        if (files_being_read().contains(identity))
            data_file_error(m_path, m_line_number,
                            "Error: Included file " + included.fullpath() + " is already being read",
                            __LINE__);
        m_result = m_mgr.read_family_data(included);
        if (!m_result)
            dev_msg_debug("Failed loading included file %s", as_written.c_str());
    }

    void open_block(DEV_BLOCK_LINE const& block) {
        std::string const name(block.m_name);
        if (block.m_keyword == "family") {
            m_value = dstr_get_dev_family_enum_by_string(name);
            if (m_value == DEV_FAMILY_INVALID)
                data_file_error(m_path, m_line_number, "Error: Invalid family string " + name, __LINE__);
            m_block = BLOCK::FAMILY;
        } else if (block.m_keyword == "device") {
            open_counted_block<DEV_DEVICE_DESC>(BLOCK::DEVICE, dstr_get_dev_device_enum_by_string(name),
                                                "device", name);
        } else if (block.m_keyword == "part") {
            open_counted_block<DEV_PART_DESC>(BLOCK::PART, dstr_get_dev_part_enum_by_string(name), "part",
                                              name);
        } else {
            open_counted_block<DEV_OPERATING_CONDITIONS_DESC>(
                BLOCK::OPERATING_CONDITIONS, dstr_get_dev_operating_conditions_enum_by_string(name),
                "operating_conditions", name);
        }
    }

    template <class DESC, class KEY>
    void open_counted_block(BLOCK block, KEY value, char const* kind, std::string const& name) {
        if (static_cast<int>(value) == 0)
            data_file_error(m_path, m_line_number, std::string("Error: Invalid ") + kind + " string " + name,
                            __LINE__);
        m_value = static_cast<int>(value);
        m_already_present = slot<DESC>() != nullptr;
        m_block = block;
    }

    template <class DESC>
    DESC*& slot() {
        using KEY = typename DEV_CATALOGUE_SLOTS_OF<DESC>::KEY;
        return DEV_CATALOGUE_SLOTS<DESC, KEY>::table(m_mgr)[static_cast<std::size_t>(m_value)];
    }

    template <class DESC>
    DESC& record() {
        DESC*& held = slot<DESC>();
        if (!held) {
            held = new DESC();
            assign_key(*held);
        }
        return *held;
    }

    void assign_key(DEV_FAMILY_DESC& desc) const { desc.family = DEV_FAMILY_ENUM(m_value); }
    void assign_key(DEV_DEVICE_DESC& desc) const { desc.device = DEV_DEVICE_ENUM(m_value); }
    void assign_key(DEV_PART_DESC& desc) const { desc.part = DEV_PART_ENUM(m_value); }
    void assign_key(DEV_OPERATING_CONDITIONS_DESC& desc) const {
        desc.operating_conditions = DEV_OPERATING_CONDITIONS_ENUM(m_value);
    }

    void in_block() {
        switch (m_block) {
        case BLOCK::FAMILY:
            return block_line<DEV_FAMILY_DESC>(&DEV_FAMILY_INFO_MGR_BODY::parse_family_data, nullptr);
        case BLOCK::DEVICE:
            return block_line<DEV_DEVICE_DESC>(&DEV_FAMILY_INFO_MGR_BODY::parse_device_data,
                                               &m_mgr.m_device_count);
        case BLOCK::PART:
            return block_line<DEV_PART_DESC>(&DEV_FAMILY_INFO_MGR_BODY::parse_part_data, &m_mgr.m_part_count);
        case BLOCK::OPERATING_CONDITIONS:
            return block_line<DEV_OPERATING_CONDITIONS_DESC>(
                &DEV_FAMILY_INFO_MGR_BODY::parse_operating_conditions_data,
                &m_mgr.m_operating_conditions_count);
        case BLOCK::NONE: return;
        }
    }

    template <class DESC, class KEY>
    void block_line(bool (DEV_FAMILY_INFO_MGR_BODY::*parse)(std::string const&, KEY),
                    MEM_VECTOR<int>* counts) {
        // A block without lines still makes its record, which then must say its family.
        DESC& desc = record<DESC>();
        if (dev_is_end_line(m_line)) {
            if (counts) {
                if (desc.family == DEV_FAMILY_INVALID)
                    DEV_FATAL(stl_sprintf("Missing family name in file %s, line %d: %s",
                                          m_path.filename().c_str(), m_line_number, m_line.c_str()));
                if (!m_already_present)
                    ++(*counts)[desc.family];
            }
            m_already_present = false;
            m_block = BLOCK::NONE;
            return;
        }
        if ((m_mgr.*parse)(m_line, KEY(m_value)))
            return;
        if constexpr (std::is_same_v<DESC, DEV_PART_DESC>) {
            if (dev_is_resource_opening(m_line))
                return read_resources(desc);
        }
        if (!dev_is_blank_or_comment(m_line))
            syntax_error();
    }

    void read_resources(DEV_PART_DESC& desc) {
        int lines_read = 0;
        bool const closed_well =
            dev_read_resource_vector(&m_stream, &desc.dev_resources, &m_line, &lines_read);
        m_line_number += lines_read;
        if (closed_well) {
            if (!dev_is_resource_closing(m_line))
                data_file_error(m_path, m_line_number, "Bad hash entry or ending: " + m_line, __LINE__);
            return;
        }
        syntax_error();
        m_handed_back = true;
    }

    void syntax_error() const {
        dev_msg_debug("%s", dev_syntax_error_reason(m_path, m_line_number, m_line).c_str());
    }

    DEV_FAMILY_INFO_MGR_BODY& m_mgr;
    FIO_PATH const m_path;
    DEV_ARCHIVE m_stream;
    std::string m_line;
    int m_line_number = 0;
    BLOCK m_block = BLOCK::NONE;
    int m_value = 0;
    bool m_already_present = false;
    bool m_handed_back = false;
    bool m_result = true;
};

bool DEV_FAMILY_INFO_MGR_BODY::read_family_data(FIO_PATH const& path) {
    std::string const identity = identity_of(path);
    files_being_read().insert(identity);
    bool const result = TEXT_READER(*this, path).read();
    files_being_read().erase(identity);
    return result;
}
