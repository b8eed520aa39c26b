#include "host/names/wys_info.h"

#include <map>
#include <string>
#include <utility>

namespace {

struct PORT_ROW {
    CDB_WYSIWYG_TYPE m_type;
    char const* m_name;
    WYS_INFO::DIRECTION m_direction;
    int m_port_type;
};

using enum WYS_INFO::DIRECTION;

// clang-format off
constexpr PORT_ROW s_ports[] = {
    // atom type                  port        direction  port type
    {CDB_LOGIC_ATOM,          "dataa",    INPUT,     DB_IPORT_DATAA},
    {CDB_LOGIC_ATOM,          "datab",    INPUT,     DB_IPORT_DATAB},
    {CDB_LOGIC_ATOM,          "datac",    INPUT,     DB_IPORT_DATAC},
    {CDB_LOGIC_ATOM,          "datad",    INPUT,     DB_IPORT_DATAD},
    {CDB_LOGIC_ATOM,          "clk",      INPUT,     DB_IPORT_CLK},
    {CDB_LOGIC_ATOM,          "data",     INPUT,     5},
    {CDB_LOGIC_ATOM,          "combout",  OUTPUT,    DB_OPORT_COMBOUT},
    {CDB_LOGIC_ATOM,          "regout",   OUTPUT,    DB_OPORT_REGOUT},
    {CDB_LOGIC_ATOM,          "cout",     OUTPUT,    DB_OPORT_COUT},
    {CDB_CARRY_ATOM,          "cin",      INPUT,     6},
    {CDB_CARRY_ATOM,          "cout",     OUTPUT,    DB_OPORT_COUT},
    {CDB_REGISTER_ATOM,       "d",        INPUT,     DB_IPORT_DATAA},
    {CDB_REGISTER_ATOM,       "clk",      INPUT,     DB_IPORT_CLK},
    {CDB_REGISTER_ATOM,       "ena",      INPUT,     DB_IPORT_ENA},
    {CDB_REGISTER_ATOM,       "clr",      INPUT,     DB_IPORT_CLR},
    {CDB_REGISTER_ATOM,       "q",        OUTPUT,    DB_OPORT_REGOUT},
    {CDB_LUTRAM_ATOM,         "clk0",     INPUT,     DB_IPORT_CLK},
    {CDB_LUTRAM_ATOM,         "ena0",     INPUT,     DB_IPORT_ENA},
    {CDB_LUTRAM_ATOM,         "data",     INPUT,     DB_IPORT_DATAA},
    {CDB_LUTRAM_ATOM,         "addr",     INPUT,     DB_IPORT_DATAB},
    {CDB_LUTRAM_ATOM,         "dataout",  OUTPUT,    DB_OPORT_COMBOUT},
    {CDB_LUTRAM_ATOM,         "clk",      OUTPUT,    DB_OPORT_REGOUT},
    {CDB_SERIALIZER_ATOM,     "a3",       INPUT,     DB_IPORT_DATAA},
    {CDB_SERIALIZER_ATOM,     "a",        INPUT,     DB_IPORT_DATAB},
    {CDB_SERIALIZER_ATOM,     "q",        OUTPUT,    DB_OPORT_COMBOUT},
    {CDB_RAM_ATOM,            "portadatain", INPUT,  DB_IPORT_DATAA},
    {CDB_RAM_ATOM,            "portaaddr", INPUT,    DB_IPORT_DATAB},
    {CDB_RAM_ATOM,            "clk",      INPUT,     DB_IPORT_CLK},
    {CDB_RAM_ATOM,            "portadataout", OUTPUT, DB_OPORT_COMBOUT},
    {CDB_KORBANEL_LCELL_COMB, "dataa",    INPUT,     DB_IPORT_DATAA},
    {CDB_KORBANEL_LCELL_COMB, "datab",    INPUT,     DB_IPORT_DATAB},
    {CDB_KORBANEL_LCELL_COMB, "datac",    INPUT,     DB_IPORT_DATAC},
    {CDB_KORBANEL_LCELL_COMB, "datad",    INPUT,     DB_IPORT_DATAD},
    {CDB_KORBANEL_LCELL_COMB, "datae",    INPUT,     DB_IPORT_DATAE},
    {CDB_KORBANEL_LCELL_COMB, "dataf",    INPUT,     DB_IPORT_DATAF},
    {CDB_KORBANEL_LCELL_COMB, "datag",    INPUT,     DB_IPORT_DATAG},
    {CDB_KORBANEL_LCELL_COMB, "combout",  OUTPUT,    DB_OPORT_COMBOUT},
    {CDB_KORBANEL_FF,         "clk",      INPUT,     DB_IPORT_CLK},
    {CDB_KORBANEL_FF,         "ena",      INPUT,     DB_IPORT_ENA},
    {CDB_KORBANEL_FF,         "clrn",     INPUT,     DB_IPORT_ACLR},
    {CDB_KORBANEL_FF,         "sclr",     INPUT,     DB_IPORT_SCLR},
    {CDB_KORBANEL_FF,         "sload",    INPUT,     DB_IPORT_SLOAD},
    {CDB_KORBANEL_FF,         "q",        OUTPUT,    DB_OPORT_REGOUT},
    {CDB_KORBANEL_LUTRAM,     "clk0",     INPUT,     DB_IPORT_CLK0},
    {CDB_KORBANEL_LUTRAM,     "ena0",     INPUT,     DB_IPORT_ENA0},
    {CDB_KORBANEL_LUTRAM,     "portbdataout", OUTPUT, DB_OPORT_PORTBDATAOUT},
};
// clang-format on

using NAME_KEY = std::pair<int, std::string_view>;
using TYPE_KEY = std::pair<int, std::pair<int, int>>;

struct INDEX {
    std::map<NAME_KEY, PORT_ROW const*> by_name;
    std::map<TYPE_KEY, PORT_ROW const*> by_type;

    INDEX() {
        for (PORT_ROW const& row : s_ports) {
            by_name.emplace(NAME_KEY(row.m_type, row.m_name), &row);
            by_type.emplace(TYPE_KEY(row.m_type, {row.m_direction, row.m_port_type}), &row);
        }
    }
};

INDEX const& index() {
    static INDEX const built;
    return built;
}

std::string name_of(CDB_WYSIWYG_TYPE type, WYS_INFO::DIRECTION direction, int port_type, int implementation) {
    if (implementation != 1)
        return WYS_INFO::NO_PORT_NAME;
    auto const found = index().by_type.find(TYPE_KEY(type, {direction, port_type}));
    return found == index().by_type.end() ? WYS_INFO::NO_PORT_NAME : found->second->m_name;
}

} // namespace

bool WYS_INFO::get_port_map_value(std::string_view name, CDB_WYSIWYG_TYPE type, int physical_implementation,
                                  int* port_type, DIRECTION* direction) {
    if (physical_implementation != 1)
        return false;
    auto const found = index().by_name.find(NAME_KEY(type, name));
    if (found == index().by_name.end())
        return false;
    *port_type = found->second->m_port_type;
    *direction = found->second->m_direction;
    return true;
}

std::string WYS_INFO::get_input_port_map_value(CDB_WYSIWYG_TYPE type, int port_type,
                                               int physical_implementation) {
    return name_of(type, INPUT, port_type, physical_implementation);
}

std::string WYS_INFO::get_output_port_map_value(CDB_WYSIWYG_TYPE type, int port_type,
                                                int physical_implementation) {
    return name_of(type, OUTPUT, port_type, physical_implementation);
}
