// The text form of a part's data, the "part_info" file: the part's own key lines, then one "power_supply"
// block per supply.
//
//     INT_KEY_1 = 12
//     power_supply VCCIO
//         2D_INT_DISCRETE_VOLTAGES = {
//             { 1800 2500 }}
//         STRING_DISPLAY_TEXT = "Bank supply"
//     end
//
// The lines follow the grammar that the device files share; include lines read another file at once.
// Every error in a file is fatal, naming the file and the line.
#pragma once

#include "ddb/dev/dev_module.h"

#include <string>

class DEV_PART_INFO_BODY;
class DEV_POWER_SUPPLY_DESC;
class DEV_LINE_SOURCE;
class FIO_PATH;

class DEV_API DEV_PART_INFO_PARSER {
public:
    DEV_PART_INFO_PARSER() = default;
    /// The parser fills and writes this body, which stays the caller's.
    explicit DEV_PART_INFO_PARSER(DEV_PART_INFO_BODY* part_info) : m_part_info(part_info) {}

    void set_part_info(DEV_PART_INFO_BODY* part_info) { m_part_info = part_info; }

    /// Reads the file into the body. A missing file and every error in it are fatal.
    void read(FIO_PATH const& path);

    /// Writes the body as text, plain at level 0 or compressed at 1 to 9. False, after logging the path, when
    /// the file could not be opened, written or closed; it then keeps what it held.
    bool write(FIO_PATH const& path, int compression_level) const;

    /// The record of the supply of that name, made and added to the body on first use. A name that is no
    /// supply is a fatal internal error.
    DEV_POWER_SUPPLY_DESC* get_or_create_power_supply_desc(std::string const& name);

private:
    void read_file(DEV_LINE_SOURCE& source);

    DEV_PART_INFO_BODY* m_part_info = nullptr;
};
