/*
 * Parses the installation's device list and shares the result through get(), which reads the file
 * again when the installation path's generation has changed. The reader takes one line at a time:
 * a family line opens a range of devices and parts, and the device and part lines after it add
 * name rows. Each range ends where the next family's begins, so the order of lines matters and a
 * closing generic family is added at the end. The name tables are built last, while the file's
 * text is still alive.
 */
#include "host/names/dev_device_list.h"

#include "host/core/fio_file_system.h"
#include "host/core/gen_installation.h"
#include "host/core/gen_string.h"
#include "host/core/msg.h"

#include <algorithm>
#include <charconv>

namespace {

/// Cuts off what comes before the first of `separators`, and that separator.
std::string_view take_until(std::string_view& text, std::string_view separators) {
    std::string_view const taken = text.substr(0, text.find_first_of(separators));
    // The last piece has no separator after it, so the cut is limited to what is left: for "b",
    // min(2, 1) leaves the text empty.
    text.remove_prefix(std::min(taken.size() + 1, text.size()));
    return taken;
}

std::string_view take_word(std::string_view& line) {
    std::string_view const word = take_until(line, " \t");
    // Trimming the rest lets the next call start on a word even after several blanks.
    line = gen_remove_leading_and_trailing_white_spaces(line);
    return word;
}

} // namespace

// The first exact match wins, and a replacement is not looked up in turn. The pointer refers into
// this list.
std::string const* DEV_DEVICE_LIST::replaced_assembler_file(std::string_view file_name) const {
    for (auto const& [replaced, replacement] : m_assembler_files)
        if (replaced == file_name)
            return &replacement;
    return nullptr;
}

class DEV_DEVICE_LIST::READER {
public:
    explicit READER(std::string path) : m_path(std::move(path)) {}

    std::unique_ptr<DEV_DEVICE_LIST> read() {
        auto const text = FIO_FILE_SYSTEM::read_file(m_path);
        MSG_CHECK_MSG(text, "Cannot read the device list " + m_path + "; is the installation root right?");
        // Most lines are parts; the list of an installation may hold tens of thousands.
        m_parts.reserve(static_cast<std::size_t>(std::ranges::count(*text, '\n')) + 1);
        for (std::string_view rest = *text; !rest.empty(); ++m_line_number)
            read_line(gen_remove_leading_and_trailing_white_spaces(take_until(rest, "\n")));
        // Closes the last real family's range and gives the families after it empty ones.
        begin_family(DEV_FAMILY_GENERIC, "", DEV_DEVICE_GENERIC);

        m_list->m_device_names = make_table(m_devices, DEV_DEVICE_GENERIC, "DEVICE_");
        // The generic part's number is taken before its row is added: three parts give it number
        // 4.
        m_list->m_part_names = make_table(m_parts, next_part(), "PART_");
        // Moving the list out leaves the reader without one, so read() works only once.
        return std::move(m_list);
    }

private:
    void read_line(std::string_view line) {
        if (line.empty() || line.starts_with('#'))
            return;
        std::string_view const keyword = take_word(line);
        if (keyword == "family")
            return read_family(line);
        if (keyword == "assembler_file")
            return read_assembler_file(line);

        expect(keyword == "device" || keyword == "part", "expected family, device or part");
        expect(m_family != DEV_FAMILY_INVALID, "expected a family first");
        // A part's number is its position among all parts, so reordering part lines renumbers
        // them; a device line states its number.
        int const number = keyword == "part" ? next_part() : take_device_number(line);
        std::string_view const identifier = take_word(line);
        expect(!identifier.empty(), "expected an identifier");
        (keyword == "part" ? m_parts : m_devices)
            .push_back({.enumerator = identifier, .number = number, .user = line});
    }

    void read_family(std::string_view line) {
        DEV_FAMILY_ENUM const family = dstr_get_dev_family_enum_by_string(take_word(line));
        expect(family != DEV_FAMILY_INVALID, "unknown family");
        expect(family > m_family, "families must ascend");
        std::string_view const folder = take_word(line);
        DEV_DEVICE_ENUM const first_device = take_device_number(line);
        expect(line.empty(), "surplus words");
        // Stricter than the check in take_device_number, which would let a family start at the
        // previous family's last device.
        expect(m_devices.empty() || m_devices.back().number < first_device, "device numbers must ascend");
        begin_family(family, folder, first_device);
    }

    void read_assembler_file(std::string_view line) {
        std::string_view const replaced = take_word(line);
        std::string_view const replacement = take_word(line);
        expect(!replaced.empty() && !replacement.empty() && line.empty(), "expected two file names");
        m_list->m_assembler_files.emplace_back(replaced, replacement);
    }

    /// The families passed over begin where this one does, so their ranges are empty.
    void begin_family(DEV_FAMILY_ENUM family, std::string_view folder, DEV_DEVICE_ENUM first_device) {
        for (int skipped = m_family + 1; skipped < family; ++skipped)
            m_list->m_families.at(skipped) = {"legacy", first_device, next_part()};
        m_list->m_families.at(family) = {std::string(folder), first_device, next_part()};
        m_family = family;
    }

    DEV_DEVICE_ENUM take_device_number(std::string_view& line) {
        std::string_view const word = take_word(line);
        int number = 0;
        // The number stays 0 for an empty or overflowing word, which the range test then refuses;
        // "12x" stops at the x and fails the pointer test.
        auto const parsed = std::from_chars(word.data(), word.data() + word.size(), number);
        expect(parsed.ptr == word.data() + word.size() && number > DEV_DEVICE_INVALID &&
                   number < DEV_DEVICE_GENERIC,
               "expected a device number from 1 to 520");
        // Equal numbers pass because a family's first device repeats the number on its family
        // line: family 40, then device 40.
        expect(number >= m_highest_device, "device numbers must ascend");
        m_highest_device = number;
        return static_cast<DEV_DEVICE_ENUM>(number);
    }

    DEV_PART_ENUM next_part() const { return DEV_PART_ENUM(static_cast<int>(m_parts.size()) + 1); }

    std::unique_ptr<NAME_TABLE> make_table(std::vector<NAME_ROW>& rows, int generic,
                                           std::string_view unnamed) {
        rows.push_back({.enumerator = "GENERIC", .number = generic});
        // The generic row lies one past .last, so it has a name but is outside the range.
        NAME_RULES const rules{
            .first = 1, .last = generic - 1, .unknown = 0, .prefix = "", .unnamed = unnamed};
        return std::make_unique<NAME_TABLE>(m_path, rules, rows);
    }

    void expect(bool condition, char const* complaint) const {
        MSG_CHECK_MSG(condition, stl_sprintf("%s, line %d: %s", m_path.c_str(), m_line_number, complaint));
    }

    std::string m_path;
    int m_line_number = 1;
    std::unique_ptr<DEV_DEVICE_LIST> m_list = std::make_unique<DEV_DEVICE_LIST>();
    DEV_FAMILY_ENUM m_family = DEV_FAMILY_INVALID;
    int m_highest_device = 0;
    std::vector<NAME_ROW> m_devices;
    std::vector<NAME_ROW> m_parts;
};

DEV_DEVICE_LIST const& DEV_DEVICE_LIST::get() {
    static DEV_DEVICE_LIST const* s_list = nullptr;
    static unsigned s_generation = 0;

    if (s_list == nullptr || s_generation != gen_get_veltrix_path_generation()) {
        auto list = READER(gen_get_veltrix_path() + "h/device_list.txt").read();
        // The new list takes ownership of the old one, so references handed out earlier stay
        // valid.
        list->m_replaced_list.reset(s_list);
        s_list = list.release();
        s_generation = gen_get_veltrix_path_generation();
    }
    return *s_list;
}
