// One parallel-PHY lane atom of the tile. Its twelve data ports each have an input from the pad side, an
// output towards the pad and an output enable; the first port that reaches a buffer names the lane.
#include "db/u2b2/io/u2b2_kd_io48tile_config_creator_module.h"

#include "db/u2b2/config/u2b2_config.h"
#include "db/u2b2/io/u2b2_io_tile_vocabulary.h"
#include "db/u2b2/io/u2b2_io_tile_walk.h"

using namespace U2B2_NETLIST;
using namespace U2B2_IO_TILE;

namespace {

using VOCABULARY = U2B2_IO_TILE_VOCABULARY;

constexpr unsigned short LANE_DATA_PORTS = 12;

/// The buffer that data port `bit` reaches, or null: the input buffer behind a connected, non-constant
/// data input, else the output buffer first fed by the data output, else by the output enable.
NODE_PTR buffer_of_data_port(NODE& lane, unsigned short bit) {
    VOCABULARY const& v = VOCABULARY::get();
    BASIC_ATOM_TYPE_SYMBOL const ibuf = v.io_ibuf;
    BASIC_ATOM_TYPE_SYMBOL const obuf = v.io_obuf;
    ITERM_PTR const dq_in = lane.get_iterm_by_type(v.datain, bit);
    if (is_connected(dq_in) && !dq_in->is_vcc_or_gnd()) {
        OTERM_PTR const source = dq_in->get_source();
        U2B2_CDB_CHECK_MSG(source, "!dq_in_oterm.is_null()");
        NODE_PTR buffer = source->get_my_node();
        BASIC_ATOM_TYPE_SYMBOL const type = basic_type_of(*buffer);
        U2B2_CDB_CHECK(type == ibuf);
        return buffer;
    }
    for (OTERM_SYMBOL const output : {v.dataout, v.dq_oe}) {
        OTERM_PTR const oterm = lane.get_oterm_by_type(output, bit);
        if (!oterm || !oterm->has_fanout())
            continue;
        ITERM_PTR const sink = first_fanout(oterm);
        U2B2_CDB_CHECK_MSG(sink, "!dq_out_iterm.is_null()");
        NODE_PTR buffer = sink->get_my_node();
        BASIC_ATOM_TYPE_SYMBOL const type = basic_type_of(*buffer);
        U2B2_CDB_CHECK(type == obuf);
        return buffer;
    }
    return NODE_PTR();
}

} // namespace

void U2B2_KD_IO48TILE_CONFIG_CREATOR_MODULE::traverse_parlane(U2B2_CONFIG* config, NETLIST*, NODE_PTR node) {
    VOCABULARY const& v = VOCABULARY::get();
    unsigned int const lane_atom_id = node->get_id();

    int pad_idx = -1;
    for (unsigned short bit = 0; bit < LANE_DATA_PORTS && pad_idx == -1; ++bit) {
        NODE_PTR const buffer = buffer_of_data_port(*node, bit);
        if (!buffer)
            continue;
        pad_idx = get_pad_idx(buffer->get_id(), *config->m_settings);
        U2B2_CDB_CHECK(pad_idx != -1);
    }
    U2B2_CDB_CHECK(pad_idx >= 0 && pad_idx < 48);

    int const lane = pad_idx / 12;
    std::string const lane_name = lane_wrapper_name(config->m_intent_type, lane);
    U2B2_CDB_CHECK(!lane_name.empty());
    U2B2_CONFIG* const lane_wrapper_config =
        required_child(config, BCM_SYMBOL(lane_name), "lane_wrapper_config != NULL");
    U2B2_CONFIG* const lane_config =
        required_child(lane_wrapper_config, v.xio_12_lane, "lane_config != NULL");
    lane_config->m_settings->set_int(v.io_lane_idx, lane);
    add_atom_if_absent(lane_config, lane_atom_id);
}
