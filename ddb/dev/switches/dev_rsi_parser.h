// The text form of a device's routing-switch info, the "rsi" file, in the shared typed-key grammar:
//
//     global_info
//         INT_CHANNEL_WIDTH = 12
//     end
//     routing_switch SWITCH_7                a DEV_ROUTING_SWITCH_ENUM identifier
//         INT_FANIN = 4
//         2D_INT_DRIVERS = {
//             { SWITCH_3 SWITCH_4 }          a table over several lines
//             { SWITCH_5 }}
//         STRING_NLSPC = "lab_input"
//         STRING_MCF = "li"                 kept in the info's table of mcf strings
//         BOOL_IS_BUFFERED = true
//         PASS_TREES = LOCAL, ROW
//     end
//     pass_tree LOCAL
//         INT_LEVELS = 2
//     end
//     include "more.rsi"                     beside this file
//
// Blocks of a name already read reopen their descriptor. A file that is still being read cannot be
// included again.
#pragma once

#include "ddb/dev/dev_module.h"

class DEV_LINE_SOURCE;
class DEV_PASS_TREE_DESC;
class DEV_ROUTING_GLOBAL_INFO;
class DEV_ROUTING_SWITCH_DESC;
class DEV_ROUTING_SWITCH_INFO_BODY;
class FIO_PATH;

#include <string>

class DEV_API DEV_RSI_PARSER {
public:
    DEV_RSI_PARSER() = default;
    explicit DEV_RSI_PARSER(DEV_ROUTING_SWITCH_INFO_BODY* info) : m_routing_switch_info(info) {}

    void set_routing_switch_info(DEV_ROUTING_SWITCH_INFO_BODY* info) { m_routing_switch_info = info; }

    /// Reads the file into the bound info, which it does not empty first. Every error is fatal.
    void read(FIO_PATH const& path);
    /// Writes the bound info; false when the file could not be completely written.
    bool write(FIO_PATH const& path, int compression_level);

    DEV_ROUTING_SWITCH_DESC* get_or_create_routing_switch(std::string const& name);
    DEV_PASS_TREE_DESC* get_or_create_pass_tree(std::string const& name);
    DEV_ROUTING_GLOBAL_INFO* get_or_create_routing_global_info();

private:
    void read_lines(DEV_LINE_SOURCE& source);

    DEV_ROUTING_SWITCH_INFO_BODY* m_routing_switch_info = nullptr;
};
