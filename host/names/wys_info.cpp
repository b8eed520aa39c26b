#include "host/names/wys_info.h"

namespace {

struct WYS_PORT_ROW {
    CDB_ATOM_TYPE m_type;
    WYS_PORT_DIRECTION m_direction;
    int m_port_type;
    std::string_view m_name;
};

// clang-format off
constexpr WYS_PORT_ROW s_ports[] = {
    // atom type                        direction         port type         name
    {CDB_WYSIWYG_KORBANEL_LCELL_COMB,  WYS_PORT_INPUT,   DB_IPORT_DATAA,   "dataa"},
    {CDB_WYSIWYG_KORBANEL_LCELL_COMB,  WYS_PORT_INPUT,   DB_IPORT_DATAB,   "datab"},
    {CDB_WYSIWYG_KORBANEL_LCELL_COMB,  WYS_PORT_INPUT,   DB_IPORT_DATAC,   "datac"},
    {CDB_WYSIWYG_KORBANEL_LCELL_COMB,  WYS_PORT_INPUT,   DB_IPORT_DATAD,   "datad"},
    {CDB_WYSIWYG_KORBANEL_LCELL_COMB,  WYS_PORT_INPUT,   DB_IPORT_DATAE,   "datae"},
    {CDB_WYSIWYG_KORBANEL_LCELL_COMB,  WYS_PORT_INPUT,   DB_IPORT_DATAF,   "dataf"},
    {CDB_WYSIWYG_KORBANEL_LCELL_COMB,  WYS_PORT_INPUT,   DB_IPORT_DATAG,   "datag"},
    {CDB_WYSIWYG_KORBANEL_FF,          WYS_PORT_INPUT,   DB_IPORT_CLK,     "clk"},
    {CDB_WYSIWYG_KORBANEL_FF,          WYS_PORT_INPUT,   DB_IPORT_ENA,     "ena"},
    {CDB_WYSIWYG_KORBANEL_FF,          WYS_PORT_INPUT,   DB_IPORT_ACLR,    "clrn"},
    {CDB_WYSIWYG_KORBANEL_FF,          WYS_PORT_INPUT,   DB_IPORT_SCLR,    "sclr"},
    {CDB_WYSIWYG_KORBANEL_FF,          WYS_PORT_INPUT,   DB_IPORT_SLOAD,   "sload"},
    {CDB_WYSIWYG_KORBANEL_LUTRAM,      WYS_PORT_INPUT,   DB_IPORT_CLK0,    "clk0"},
    {CDB_WYSIWYG_KORBANEL_LUTRAM,      WYS_PORT_INPUT,   DB_IPORT_ENA0,    "ena0"},
    {CDB_WYSIWYG_KORBANEL_LUTRAM,      WYS_PORT_OUTPUT,  DB_OPORT_PORTBDATAOUT, "portbdataout"},
};
// clang-format on

WYS_PORT_ROW const* find(CDB_ATOM_TYPE type, WYS_PORT_DIRECTION direction, int port,
                         int physical_implementation) {
    if (physical_implementation != 1)
        return nullptr;
    for (WYS_PORT_ROW const& row : s_ports)
        if (row.m_type == type && row.m_direction == direction && row.m_port_type == port)
            return &row;
    return nullptr;
}

} // namespace

bool WYS_INFO::get_port_map_value(std::string_view name, CDB_ATOM_TYPE type, int physical_implementation,
                                  WYS_PORT_MAP_VALUE* value) {
    if (physical_implementation != 1)
        return false;
    for (WYS_PORT_ROW const& row : s_ports) {
        if (row.m_type == type && row.m_name == name) {
            *value = {row.m_port_type, row.m_direction};
            return true;
        }
    }
    return false;
}

char const* WYS_INFO::get_input_port_map_value(CDB_ATOM_TYPE type, DB_INPUT_PORT_TYPE port,
                                               int physical_implementation) {
    WYS_PORT_ROW const* const row = find(type, WYS_PORT_INPUT, port, physical_implementation);
    return row ? row->m_name.data() : nullptr;
}

char const* WYS_INFO::get_output_port_map_value(CDB_ATOM_TYPE type, DB_OUTPUT_PORT_TYPE port,
                                                int physical_implementation) {
    WYS_PORT_ROW const* const row = find(type, WYS_PORT_OUTPUT, port, physical_implementation);
    return row ? row->m_name.data() : nullptr;
}
