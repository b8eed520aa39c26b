// Wire-class reports: two tab-separated echo files for a developer who inspects the wire classes of a build.
// The summary lists every timed wire class with its representative; the evaluation tells how far the
// delays of a class's nodes spread around the representative's. Nothing reads them back; a file that cannot
// be opened is skipped.
#include "ddb/zord/builder/zord_fitter_delay_info_builder.h"
#include "ddb/zord/builder/zord_fitter_delay_info_builder_to_picoseconds.h"
#include "host/core/fio_path.h"
#include "host/core/vtl_zofstream.h"
#include "host/die/zord_route_info.h"
#include "host/names/names.h"

namespace {

// The code here writes two tables through one shared opening helper. The first walks the wire
// classifications by element type and by length and prints a row for each class that has a sampled
// node and a legal delay. The second prints rows that were gathered beforehand in
// m_wire_class_debug_info. Both therefore depend on the sampling being done before they are
// called. When the helper reports failure, a dump returns before it writes its header.
bool open_echo_file(VTL_ZOFSTREAM& stream, char const* file_name) {
    stream.open(FIO_PATH(file_name), std::ios::out, false, nullptr, 16, -1, false);
    return stream.is_open();
}

} // namespace

void ZORD_FITTER_DELAY_INFO_BUILDER::dump_wire_class_summary_to_disk(char const* file_name) {
    VTL_ZOFSTREAM stream(std::ios::out);
    if (!open_echo_file(stream, file_name))
        return;
    stream << "RE_Type\tLength\tSampled_GID\tMCF_String\tWCID\tRC\tFall_Delay\tRise_Delay\tDriver_Enum\n";
    for (std::size_t idx = 0; idx < m_element_info.size(); ++idx) {
        ELEMENT_INFO const& info = m_element_info[idx];
        // Types sampled by another method get no rows, and their classification tables are not
        // read.
        if (info.m_sampling_method != SAMPLING_METHOD_RC)
            continue;
        int const max_length = info.m_maximum_length;
        ZORD_CHECK(max_length >= 0);
        // The upper bound is included, so the table of this type needs max_length + 1 slots: a
        // maximum of 4 reads slots 0 to 4.
        for (int length = 0; length <= max_length; ++length) {
            for (auto const& [key, wire_ientry] :
                 m_wire_classifications[idx][static_cast<std::size_t>(length)]) {
                ZORD_CHECK(wire_ientry != NULL);
                // This test has to come before the row is built, because the node's string is
                // looked up by the sampled id.
                if (wire_ientry->sampled_gid == ZORD_FDI_ILLEGAL_GLOBAL_ID || !wire_ientry->delay.is_legal())
                    continue;
                short const wcid = get_wire_class_id(wire_ientry);
                // The values follow the header's column order, fall before rise. A row ends in a
                // tab that the header lacks, so splitting on tabs gives a tenth, empty field.
                stream << dstr_get_debug_string(info.m_re_type) << '\t' << length << '\t'
                       << wire_ientry->sampled_gid << '\t'
                       << m_zord_route_info->get_string_representation(wire_ientry->sampled_gid) << '\t'
                       << wcid << '\t' << wire_ientry->rc_properties.rc << '\t'
                       << zord_to_picoseconds(wire_ientry->delay.fall_delay) << '\t'
                       << zord_to_picoseconds(wire_ientry->delay.rise_delay) << '\t'
                       << static_cast<int>(wire_ientry->rc_properties.driver_type) << "\t\n";
            }
        }
    }
    stream.close();
}

void ZORD_FITTER_DELAY_INFO_BUILDER::dump_wire_class_evaluation_to_disk(char const* file_name) {
    VTL_ZOFSTREAM stream(std::ios::out);
    if (!open_echo_file(stream, file_name))
        return;
    stream << "RE_Type\tWCID\tmin_delay_in_wc\tmax_delay_in_wc\tspread_in_wc\tavg_delay_in_wc\tvariance\t"
              "num_nodes_in_wc\n";
    // Only the spread is computed here: a minimum of 120 and a maximum of 150 give 30.
    for (s_ZORD_WIRE_CLASS_DEBUG_INFO const& row : m_wire_class_debug_info)
        stream << row.re_type << '\t' << row.wcid << '\t' << row.min_delay_in_wc << '\t'
               << row.max_delay_in_wc << '\t' << row.max_delay_in_wc - row.min_delay_in_wc << '\t'
               << row.avg_delay_in_wc << '\t' << row.variance << '\t' << row.num_nodes_in_wc << "\t\n";
    stream.close();
}
