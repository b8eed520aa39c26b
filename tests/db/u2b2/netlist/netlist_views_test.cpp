/*
 * Builds a random netlist from a seed and checks three ways of reading it against the generator's
 * record: the handle-based atom view, the light view, and the bridge from atom terms to routing
 * nodes. The fixture fills a record for each test, which then walks the view or the record and
 * compares the two. Terms are turned into GEN_TERM values, so that they compare by atom, type and
 * index rather than by wrapper. A missing routing node shows as id 0xFFFFFFFF on both sides.
 */
#include "db/u2b2/netlist/u2b2_netlist.h"
#include "tests/db/u2b2/netlist/netlist_generator.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace U2B2_NETLIST;

namespace {

char const* input_name(int type) {
    return DBS_TRANSLATOR::get_debug_string_name(static_cast<DB_INPUT_PORT_TYPE>(type));
}
char const* output_name(int type) {
    return DBS_TRANSLATOR::get_debug_string_name(static_cast<DB_OUTPUT_PORT_TYPE>(type));
}

// The handle must wrap a term of the atom view: for another kind the dynamic_cast yields null,
// which is dereferenced at once. The atom id comes from the owning node, because type and index
// identify a term only within its atom.
GEN_TERM term_of(ITERM_PTR const& term) {
    auto const* const atom_term = dynamic_cast<ATOM_ITERM const*>(term.get());
    CDB_ATOM_ITERM const* const cdb = atom_term->get_cdb_term();
    return {cdb->get_my_node()->get_id(), cdb->get_type(), cdb->get_index()};
}
GEN_TERM term_of(OTERM_PTR const& term) {
    auto const* const atom_term = dynamic_cast<ATOM_OTERM const*>(term.get());
    CDB_ATOM_OTERM const* const cdb = atom_term->get_cdb_term();
    return {cdb->get_my_node()->get_id(), cdb->get_type(), cdb->get_index()};
}

class GeneratedNetlist : public testing::TestWithParam<unsigned> {
protected:
    // The test parameter is the seed for 120 atoms, with ids 0 to 119. std::mt19937 repeats its
    // sequence for the same seed, so a failing parameter can be run again on the same netlist.
    void SetUp() override { generate_netlist(generated, 120, GetParam()); }
    GENERATED_NETLIST generated;
};

// Every question of the atom view about an atom, its terms and its connections, against the generator.
TEST_P(GeneratedNetlist, TheAtomViewAnswersAsTheGeneratorBuiltIt) {
    // Only the atom netlist is handed over, yet routing ids are expected further down: they must
    // be found through the links that the generator attached to the atom terms.
    std::unique_ptr<NETLIST> const view(
        U2B2_NETLIST_FACTORY::create(nullptr, generated.chip.get_atom_netlist(), nullptr));

    unsigned visited = 0;
    // at and end are pointers to iterators, so comparison and increment need one dereference and
    // the node handle needs a second.
    for (NODE_ITERATOR_PTR at = view->node_begin(), end = view->node_end(); *at != *end; ++*at, ++visited) {
        NODE_PTR const node = **at;
        ASSERT_TRUE(node);
        unsigned const id = node->get_id();
        SCOPED_TRACE("atom " + std::to_string(id));
        EXPECT_EQ(id, visited) << "the node list's own order";
        EXPECT_EQ(node->get_type().cname(), std::string(dstr_get_debug_string(generated.atom_types[id])));
        EXPECT_EQ(node->get_basic_type().cname(),
                  std::string(generated.atom_types[id] == CDB_KORBANEL_FF ? "FF" : "LCELL_COMB"));
        EXPECT_EQ(node->get_type().get_namespace(), ATOM_TYPE_SYMBOL::my_namespace());

        // The input slots in order, empty ones as null handles.
        std::size_t slot = 0;
        // slot advances in the loop header, so an empty slot that leaves by continue still counts
        // and later slots stay aligned with the record.
        for (ITERM_ITERATOR_PTR in = node->iterm_begin(), in_end = node->iterm_end(); *in != *in_end;
             ++*in, ++slot) {
            ASSERT_LT(slot, generated.input_slots[id].size());
            GEN_TERM const& expected = generated.input_slots[id][slot];
            ITERM_PTR const term = **in;
            if (expected.m_type == 0) {
                EXPECT_FALSE(term) << "slot " << slot;
                continue;
            }
            ASSERT_TRUE(term) << "slot " << slot;
            GEN_INPUT const& input = generated.inputs.at(expected);
            EXPECT_EQ(term->get_type().cname(), std::string(input_name(expected.m_type)));
            EXPECT_EQ(term->get_type().get_namespace(), ITERM_SYMBOL::my_namespace());
            EXPECT_EQ(term->is_connected(), input.m_connected);
            EXPECT_EQ(term->is_inverted(), input.m_inverted);
            // A tie is a connection without a source, and its level is VCC passed through the
            // inversion. A tie to ground is recorded as inverted; if the random flip then clears
            // the inversion, the same input must answer as VCC.
            bool const tied = input.m_connected && !input.m_has_source;
            EXPECT_EQ(term->is_vcc_or_gnd(), tied);
            EXPECT_EQ(term->is_vcc(), tied && !input.m_inverted);
            EXPECT_EQ(term->is_gnd(), tied && input.m_inverted);
            int const code = input.m_global_code;
            // Codes run from -16 to 15 here. Just 0, 2 and 3 do not count as global, so 1 and the
            // negative codes do.
            EXPECT_EQ(term->is_global(), code != 0 && code != 2 && code != 3) << "code " << code;
            // An unconnected input was given no routing node and keeps the record's default
            // 0xFFFFFFFF, which the view must return too.
            EXPECT_EQ(term->get_equivalent_route_node(), input.m_routing_id);
            OTERM_PTR const source = term->get_source();
            ASSERT_EQ(bool(source), input.m_has_source);
            if (source) {
                EXPECT_EQ(term_of(source), input.m_source);
            }
            EXPECT_EQ(term->get_my_node()->get_id(), id);

            // An atom has an input type at most once and at index 0, so type and index must lead
            // back to the very same term.
            ITERM_PTR const by_type = node->get_iterm_by_type(ITERM_SYMBOL(input_name(expected.m_type)), 0);
            ASSERT_TRUE(by_type);
            EXPECT_EQ(term_of(by_type), expected);
        }
        EXPECT_EQ(slot, generated.input_slots[id].size());

        // Outputs and their fan-out chains in connection order.
        slot = 0;
        for (OTERM_ITERATOR_PTR out = node->oterm_begin(), out_end = node->oterm_end(); *out != *out_end;
             ++*out, ++slot) {
            GEN_OUTPUT const& output = generated.outputs.at(generated.output_slots[id].at(slot));
            OTERM_PTR const term = **out;
            ASSERT_TRUE(term);
            EXPECT_EQ(term_of(term), output.m_term);
            EXPECT_EQ(term->get_type().cname(), std::string(output_name(output.m_term.m_type)));
            EXPECT_EQ(term->get_type().get_namespace(), OTERM_SYMBOL::my_namespace());
            EXPECT_EQ(term->get_index(), output.m_term.m_index);
            EXPECT_EQ(term->has_fanout(), !output.m_fanout.empty());
            EXPECT_EQ(term->get_equivalent_route_node(), output.m_routing_id);
            std::vector<GEN_TERM> fed;
            for (ITERM_ITERATOR_PTR f = term->fanout_begin(), f_end = term->fanout_end(); *f != *f_end; ++*f)
                fed.push_back(term_of(**f));
            EXPECT_EQ(fed, output.m_fanout);
        }
        EXPECT_EQ(slot, generated.output_slots[id].size());
    }
    EXPECT_EQ(visited, generated.atom_types.size());
    EXPECT_FALSE(view->get_node(static_cast<unsigned>(generated.atom_types.size()))) << "an id past the last";
}

// The light view over the same netlist gives the same answers, without a wrapper per query.
TEST_P(GeneratedNetlist, TheLightViewAgreesWithTheGenerator) {
    ATOM_NETLIST_ABSTRACTION const light(generated.chip.get_atom_netlist());
    for (auto const& [term, input] : generated.inputs) {
        SCOPED_TRACE("atom " + std::to_string(term.m_atom) + " " + input_name(term.m_type));
        ATOM_NODE_ABSTRACTION const node = light.get_node(term.m_atom);
        ASSERT_FALSE(node.is_null());
        EXPECT_EQ(node.get_id(), term.m_atom);
        ATOM_ITERM_ABSTRACTION const in = node.get_iterm_by_type(ITERM_SYMBOL(input_name(term.m_type)), 0);
        ASSERT_FALSE(in.is_null());
        bool const tied = input.m_connected && !input.m_has_source;
        EXPECT_EQ(in.get_type().cname(), std::string(input_name(term.m_type)));
        EXPECT_EQ(in.get_type().get_namespace(), ITERM_SYMBOL::my_namespace());
        EXPECT_EQ(in.is_connected(), input.m_connected);
        EXPECT_EQ(in.is_inverted(), input.m_inverted);
        EXPECT_EQ(in.is_vcc(), tied && !input.m_inverted);
        EXPECT_EQ(in.is_gnd(), tied && input.m_inverted);
        int const code = input.m_global_code;
        EXPECT_EQ(in.is_global(), code != 0 && code != 2 && code != 3);
        ATOM_OTERM_ABSTRACTION const driver = in.get_driver_oterm();
        // Stops on a mismatch, because the driver's fields are read next. The driver term's get_id
        // is the id of its atom, not a number of its own, hence the same expected value as for the
        // driver node.
        ASSERT_EQ(driver.is_null(), !input.m_has_source);
        EXPECT_EQ(in.get_driver_node().is_null(), !input.m_has_source);
        if (input.m_has_source) {
            EXPECT_EQ(driver.get_id(), input.m_source.m_atom);
            EXPECT_EQ(in.get_driver_node().get_id(), input.m_source.m_atom);
            EXPECT_EQ(driver.get_index(), input.m_source.m_index);
        }
    }
    for (auto const& [term, output] : generated.outputs) {
        SCOPED_TRACE("atom " + std::to_string(term.m_atom) + " " + output_name(term.m_type));
        ATOM_OTERM_ABSTRACTION const out =
            light.get_node(term.m_atom)
                .get_oterm_by_type(
                    OTERM_SYMBOL(VSYM::use(OTERM_SYMBOL::my_namespace(), output_name(term.m_type))),
                    static_cast<unsigned short>(term.m_index));
        ASSERT_FALSE(out.is_null());
        EXPECT_EQ(out.get_my_node().get_id(), term.m_atom);
        EXPECT_EQ(out.get_type().cname(), std::string(output_name(term.m_type)));
        EXPECT_EQ(out.get_type().get_namespace(), OTERM_SYMBOL::my_namespace());
        EXPECT_EQ(out.has_fanout(), !output.m_fanout.empty());
        std::vector<GEN_TERM> fed;
        // Distinct atoms among the fed inputs. An output that feeds two inputs of atom 5 and one
        // of atom 9 has a fan-out of 3 but only 2 fan-out nodes.
        std::set<unsigned> fed_atoms;
        for (auto at = out.fanout(); !at.end(); at.next()) {
            CDB_ATOM_ITERM const* const cdb = at.current().get_cdb_term();
            fed.push_back({cdb->get_my_node()->get_id(), cdb->get_type(), cdb->get_index()});
            fed_atoms.insert(fed.back().m_atom);
        }
        EXPECT_EQ(fed, output.m_fanout);
        EXPECT_EQ(out.get_number_of_fanout(), output.m_fanout.size());
        EXPECT_EQ(out.get_number_of_fanout_nodes(), fed_atoms.size());
    }
    EXPECT_TRUE(light.get_node(static_cast<unsigned>(generated.atom_types.size())).is_null());
}

// Through the bridge, each atom term reaches the routing node that the generator gave it; a routing node
// that carries no atom term is not found by id.
TEST_P(GeneratedNetlist, TheBridgeFindsTheRoutingNodeOfEveryTerm) {
    std::unique_ptr<ATOM_ROUTE_NETLIST_BRIDGE> const bridge(U2B2_NETLIST_FACTORY::create_bridge(
        nullptr, generated.chip.get_atom_netlist(), generated.chip.get_re_netlist(), nullptr));
    // The test takes ownership of both views. Being declared after the bridge, they are destroyed
    // before it.
    std::unique_ptr<NETLIST> const atoms(bridge->get_atom_netlist());
    std::unique_ptr<NETLIST> const routes(bridge->get_route_netlist());
    ASSERT_NE(routes, nullptr);

    for (auto const& [term, input] : generated.inputs) {
        SCOPED_TRACE("atom " + std::to_string(term.m_atom) + " " + input_name(term.m_type));
        ITERM_PTR const atom_term =
            atoms->get_node(term.m_atom)->get_iterm_by_type(ITERM_SYMBOL(input_name(term.m_type)), 0);
        // Unconnected inputs are looked up as well: the bridge must then return a valid handle to
        // a placeholder with id 0xFFFFFFFF, equal to the record's default, so one comparison
        // serves both cases.
        NODE_PTR const re_node = bridge->get_equivalent_re_node(atom_term);
        ASSERT_TRUE(re_node);
        EXPECT_EQ(re_node->get_id(), input.m_routing_id) << "unrouted inputs reach no routing node";
    }
    for (auto const& [term, output] : generated.outputs) {
        NODE_PTR const node = atoms->get_node(term.m_atom);
        OTERM_PTR const atom_term = node->get_oterm_by_type(
            OTERM_SYMBOL(VSYM::use(OTERM_SYMBOL::my_namespace(), output_name(term.m_type))),
            static_cast<unsigned short>(term.m_index));
        EXPECT_EQ(bridge->get_equivalent_re_node(atom_term)->get_id(), output.m_routing_id);
    }
    // These nodes exist in the routing netlist, but a lookup by id answers with a placeholder that
    // has no name and a null type. A non-null handle therefore does not tell whether the id was
    // found; the id must be checked.
    for (unsigned const id : generated.free_routing_ids) {
        NODE_PTR const node = routes->get_node(id);
        ASSERT_TRUE(node) << "the routing view always answers";
        EXPECT_EQ(node->get_id(), 0xFFFFFFFFu) << id;
        EXPECT_EQ(node->name(), "");
        EXPECT_TRUE(node->get_type().is_null());
    }

    // Iteration reaches every routing node, those without atom terms included.
    std::size_t count = 0;
    // Nodes with id 0xFFFFFFFF are left out, so a placeholder handed out for a node without atom
    // terms would make the count fall short of the netlist's own list.
    for (NODE_ITERATOR_PTR at = routes->node_begin(), end = routes->node_end(); *at != *end; ++*at)
        count += (**at)->get_id() != 0xFFFFFFFFu;
    EXPECT_EQ(count, generated.chip.get_re_netlist()->nodes().size());
}

// Each of the three seeds runs all three tests, nine runs in total, with the netlist generated
// afresh for each run.
INSTANTIATE_TEST_SUITE_P(Seeds, GeneratedNetlist, testing::Values(1u, 2u, 20261228u));

} // namespace
