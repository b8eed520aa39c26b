// Construction, route-block interface data: which route block interface serves each grid coordinate, and
// for each interface and routing-element type how many fanouts each of its nodes has; local-input-mux
// sampling reads the counts. Takes the place info's interface names and the route info's interfaces;
// leaves m_rb_iface_at_coord and m_rb_iface_num_leim_fanouts. Also the two LAB-position queries of the
// sampling steps.
#include "ddb/zord/builder/zord_fdi_element_types.h"
#include "ddb/zord/builder/zord_fitter_delay_info_builder.h"
#include "host/die/zord_die_info.h"

#include <set>

namespace {

/// The interfaces that the builder reads: the local-interconnect ones, whose nodes are the lines that feed
/// the local input muxes.
constexpr ZORD_BLOCK_INTERFACE_TYPE s_interface_kind = ZORD_BLOCK_INTERFACE_TYPE_LIM;
/// The sampling LAB lies in from the edges: from column 6 with ALMs (2 without) and row 2, up to the
/// second-to-last column and row.
constexpr int s_first_column_with_alms = 6;
constexpr int s_first_column = 2;
constexpr int s_first_row = 2;

} // namespace

void ZORD_FITTER_DELAY_INFO_BUILDER::setup_rb_iface_data() {
    ZORD_CHECK_MSG(m_place_info != 0, "m_place_info != 0");
    ZORD_CHECK_MSG(m_zord_route_info != 0, "m_zord_route_info != 0");
    ZORD_BLK_INTERFACES_INFO const* const blk_interfaces_info = m_place_info->get_blk_interfaces_info();
    ZORD_CHECK_MSG(blk_interfaces_info != 0, "blk_interfaces_info != 0");
    int const nx = m_place_info->get_nx();
    int const ny = m_place_info->get_ny();
    m_rb_iface_at_coord.resize(static_cast<std::size_t>(nx));
    for (auto& column : m_rb_iface_at_coord)
        column.resize(static_cast<std::size_t>(ny), nullptr);

    // Each interface once, in the order the grid first meets it.
    MEM_VECTOR<ZORD_ROUTE_BLOCK_INTERFACE const*> interfaces;
    std::set<ZORD_ROUTE_BLOCK_INTERFACE const*> seen;
    for (int x = 0; x < nx; ++x)
        for (int y = 0; y < ny; ++y) {
            std::string const& name = blk_interfaces_info->get_interface_name(s_interface_kind, x, y);
            ZORD_ROUTE_BLOCK_INTERFACE const* const interface =
                m_zord_route_info->get_block_interface(s_interface_kind, name);
            m_rb_iface_at_coord[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)] = interface;
            if (interface && seen.insert(interface).second)
                interfaces.push_back(interface);
        }

    // The node groups of every type, in type order; a type without nodes has none.
    for (ZORD_ROUTE_BLOCK_INTERFACE const* const interface : interfaces)
        for (int type = 0; type < DEV_ELEMENT_MAX; ++type) {
            auto const& nodes = interface->get_node_group(static_cast<DEV_ELEMENT_ENUM>(type));
            if (nodes.empty())
                continue;
            MEM_VECTOR<int> counts(nodes.size(), 0);
            for (std::size_t i = 0; i < nodes.size(); ++i)
                if (nodes[i])
                    counts[i] = static_cast<int>(nodes[i]->get_fanout_list().size());
            m_rb_iface_num_leim_fanouts[{interface, static_cast<DEV_ELEMENT_ENUM>(type)}] = std::move(counts);
        }
}

bool ZORD_FITTER_DELAY_INFO_BUILDER::is_gid_on_lab_location(unsigned int gid) const {
    ZORD_CHECK_MSG(gid != DEV_ILLEGAL_GLOBAL_ID, "gid != DEV_ILLEGAL_GLOBAL_ID");
    ZORD_CHECK_MSG(m_place_info != NULL, "m_place_info != NULL");
    ZORD_ROUTE_ELEMENT const* const re = m_zord_route_info->get_route_element(gid);
    ZORD_CHECK_MSG(re != NULL, "re != NULL");
    // Always sub-location 0, whatever the LAB's z.
    return m_place_info->get_global_id(zord_fdi::LAB_BLOCK, re->get_x(), re->get_y(), 0) !=
           DEV_ILLEGAL_GLOBAL_ID;
}

unsigned int ZORD_FITTER_DELAY_INFO_BUILDER::find_best_lab_for_sampling() {
    int const first_column = use_alm() ? s_first_column_with_alms : s_first_column;
    for (int x = first_column; x <= m_place_info->get_nx() - 2; ++x)
        for (int y = s_first_row; y <= m_place_info->get_ny() - 2; ++y) {
            unsigned const lab = get_lab_gid_at(x, y);
            if (lab != DEV_ILLEGAL_GLOBAL_ID)
                return lab;
        }
    ZORD_FATAL("We could not find a single sampling point, very bad!");
}
