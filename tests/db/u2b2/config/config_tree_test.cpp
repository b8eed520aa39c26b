/*
 * Checks trees of configurations, the process-wide manager that records which configuration took
 * an atom, the store that maps names to configurations, and the messages of their fatal checks. A
 * tree is either mirrored from a symbol path or joined by hand, then walked recursively and
 * compared with expectations built separately. The stub bridge and the stub netlist supply just
 * enough for a configuration to look up its atoms' types. The manager is shared by the whole
 * process, so the fixture destroys it after each test; no atom record may pass from one test to
 * the next.
 */
#include "db/u2b2/config/u2b2_cfg_db_manager.h"
#include "host/core/mem_manager.h"
#include "tests/support/fatal.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace {

/// A fatal error's message from its start to the end of its line, so that no extra character passes.
std::string whole(char const* message) {
    // For example, "config != NULL" becomes ": config != NULL\n", so a longer condition that
    // merely contains this text does not match.
    return std::string(": ") + message + "\n";
}

/// A bridge that only carries its atom view; enough to see where it reaches.
class TEST_BRIDGE : public U2B2_NETLIST::ATOM_ROUTE_NETLIST_BRIDGE {
public:
    // Without an argument the bridge has no atom view, a state that one of the fatal cases below
    // needs.
    explicit TEST_BRIDGE(U2B2_NETLIST::NETLIST* atoms = nullptr)
        : ATOM_ROUTE_NETLIST_BRIDGE(atoms, nullptr) {}
    U2B2_NETLIST::NODE_PTR get_equivalent_re_node(U2B2_NETLIST::ITERM_PTR const&) override {
        return U2B2_NETLIST::NODE_PTR();
    }
    U2B2_NETLIST::NODE_PTR get_equivalent_re_node(U2B2_NETLIST::OTERM_PTR const&) override {
        return U2B2_NETLIST::NODE_PTR();
    }
};

/// A path three levels below its root: top / {a, b / {b0, b1 / {x}}, c}. The names are interned in an
/// order unlike their text, so that handle order and text order differ.
struct PATH_FIXTURE {
    // Owns the elements that top points into. Configurations made from the path keep pointers to
    // its elements, so the fixture must outlive them, and a copied fixture would still point into
    // the source's tree.
    VSYM_HPATH root;
    VSYM_HPATH* top;
    PATH_FIXTURE() {
        // If these are the first uses in the process, the children of top come as c, b, a by
        // handle but a, b, c by text, and b1 comes before b0. A tree sorted the wrong way
        // therefore fails the order check.
        for (char const* name : {"zeta", "c", "b1", "b", "a", "x", "b0"})
            static_cast<void>(BCM_SYMBOL(name));
        top = root.use_element(BCM_SYMBOL("top"));
        top->use_element(BCM_SYMBOL("a"));
        VSYM_HPATH* const b = top->use_element(BCM_SYMBOL("b"));
        b->use_element(BCM_SYMBOL("b0"));
        b->use_element(BCM_SYMBOL("b1"))->use_element(BCM_SYMBOL("x"));
        top->use_element(BCM_SYMBOL("c"));
    }
};

/// The expected tree, by its own walk over the path: "parent path -> child name" per node.
void expected_edges(VSYM_HPATH const* path, std::string const& at, std::map<std::string, std::string>& out) {
    for (VSYM_HPATH const* child : path->children()) {
        std::string const here = at + "/" + child->get_name().cname();
        // The key is the child's full path and the value its parent's path: b0 gives "/b/b0" ->
        // "/b". The starting element gets no entry, so the fixture's path yields six.
        out[here] = at;
        expected_edges(child, here, out);
    }
}

// Builds the same kind of map from the configurations and checks each child's links on the way
// down. A missing or extra node shows up when the maps are compared; a wrong parent, type, intent
// or bridge fails here. The configuration passed in first is not checked itself, so the caller
// must do that.
void actual_edges(U2B2_CONFIG const* config, std::string const& at, BCM_SYMBOL type, BCM_SYMBOL intent,
                  U2B2_NETLIST::ATOM_ROUTE_NETLIST_BRIDGE* bridge, std::map<std::string, std::string>& out) {
    // Starts as the default symbol, which has to compare below the first child's name for the
    // first check to hold.
    VSYM previous;
    for (auto const& [name, child] : config->m_children) {
        EXPECT_LT(previous, name) << "children in the order of their symbols";
        previous = name;
        std::string const here = at + "/" + name.cname();
        out[here] = at;
        EXPECT_EQ(child->m_parent, config) << here;
        EXPECT_EQ(child->m_config_type, type) << here;
        EXPECT_EQ(child->m_intent_type, intent) << here;
        EXPECT_EQ(child->get_netlist_bridge(), bridge) << here;
        // Compares names only; that a node keeps the very path element it was made from is checked
        // by address for the root, in the test.
        EXPECT_EQ(child->m_instance_path->get_name(), name) << here;
        actual_edges(child, here, type, intent, bridge, out);
    }
}

class ConfigTree : public testing::Test {
protected:
    // Runs after the test body's local configurations are gone, so a manager that their
    // destructors use or create is destroyed too.
    void TearDown() override { U2B2_CFG_DB_MANAGER::destroy_instance(); }
};

TEST_F(ConfigTree, MirrorsThePathAndCarriesTheBridgeToEveryNode) {
    PATH_FIXTURE path;
    BCM_SYMBOL const type("lab_config"), intent("lab");
    auto* const config = new U2B2_CONFIG(type, intent);
    // The root configuration stands for top itself, so its children are a, b and c and no node is
    // named "top".
    config->create_hier_config(path.top);
    TEST_BRIDGE bridge;
    // Set after the tree exists, so the call itself has to reach all six descendants; the walk
    // below checks the bridge on each.
    config->set_netlist_bridge(&bridge);

    std::map<std::string, std::string> expected, actual;
    expected_edges(path.top, "", expected);
    actual_edges(config, "", type, intent, &bridge, actual);
    EXPECT_EQ(actual, expected);
    EXPECT_EQ(config->m_instance_path, path.top);
    EXPECT_EQ(config->m_parent, nullptr);
    EXPECT_NE(config->m_settings, nullptr);
    // The root and its child must not share a settings table, or a value set on one would appear
    // on the other.
    EXPECT_NE(config->m_settings, config->get_child(BCM_SYMBOL("a"))->m_settings);
    delete config;
}

// Initialising again empties the settings: the table that held them goes, and only the new one stays booked.
TEST_F(ConfigTree, InitializeReplacesTheSettingsTableAndGivesTheOldOneBack) {
    BCM_SYMBOL const key("width");
    U2B2_CFG_DB_MANAGER::get_or_create_instance(); // which the configuration's destructor would make
    auto config = std::make_unique<U2B2_CONFIG>(BCM_SYMBOL("t"), BCM_SYMBOL("i"));
    config->m_settings->set_int(key, 4);
    // Taken once the manager exists and the value is stored. The sums below count only whole
    // objects, so they also expect that the stored integer adds nothing to this total; otherwise
    // the first initialize would lower it.
    std::uint64_t const before = MEM_MANAGER::current_total_memory();
    // Repeated so that a loss adds up: a table left behind per call would show as one, two and
    // then three table sizes above the baseline.
    for (int again = 0; again < 3; ++again) {
        config->initialize();
        EXPECT_FALSE(config->m_settings->exists(key));
        EXPECT_EQ(MEM_MANAGER::current_total_memory(), before) << "after initialize number " << again + 1;
    }
    // The manager stays alive here, so the drop is exactly the configuration and its one remaining
    // table.
    config.reset();
    EXPECT_EQ(MEM_MANAGER::current_total_memory(),
              before - sizeof(VSYM_PROPERTY_TABLE) - sizeof(U2B2_CONFIG));
}

TEST_F(ConfigTree, AddChildPassesTheBridgeButNotTheLightView) {
    TEST_BRIDGE bridge;
    // Serves only as a recognisable non-null address. No object of that type lives there, so
    // nothing may call through it.
    auto* const light = reinterpret_cast<U2B2_NETLIST::ATOM_NETLIST_ABSTRACTION*>(&bridge);
    U2B2_CONFIG parent;
    parent.set_netlist_bridge(&bridge);
    parent.set_netlist_abstraction(light);
    auto* const child = new U2B2_CONFIG;
    auto* const grandchild = new U2B2_CONFIG;
    // Joined before the child has a parent, so adding the child later must carry the bridge down
    // two levels.
    child->add_child(BCM_SYMBOL("g"), grandchild);
    parent.add_child(BCM_SYMBOL("c"), child);
    EXPECT_EQ(grandchild->get_netlist_bridge(), &bridge);
    EXPECT_EQ(child->get_netlist_abstraction(), nullptr);
    // The same call as before, but now there are descendants, and this time the view reaches the
    // grandchild. Only the setter spreads it; joining a child does not.
    parent.set_netlist_abstraction(light);
    EXPECT_EQ(grandchild->get_netlist_abstraction(), light);

    U2B2_CONFIG bare;
    auto* const orphan = new U2B2_CONFIG;
    // Gives the child a bridge of its own first, to show that joining a parent without one
    // overwrites it with null.
    orphan->set_netlist_bridge(&bridge);
    bare.add_child(BCM_SYMBOL("o"), orphan);
    EXPECT_EQ(orphan->get_netlist_bridge(), nullptr);
}

TEST_F(ConfigTree, TheLastConfigurationToTakeAnAtomHoldsItsRecord) {
    auto* const a = new U2B2_CONFIG;
    U2B2_CONFIG b;
    a->add_atom(7);
    b.add_atom(7);
    // Does not create a manager, so the code above must already have made one. The assertion stops
    // the test before the pointer is used if it did not.
    U2B2_CFG_DB_MANAGER* const manager = U2B2_CFG_DB_MANAGER::get_instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->get_config(7), &b);
    // Membership is kept in each configuration and the record in the manager. Both configurations
    // still list atom 7 although the record names just b.
    EXPECT_TRUE(a->has_atom(7) && b.has_atom(7));
    delete a; // removes the record although it names b
    EXPECT_EQ(manager->get_config(7), nullptr);
    b.add_atom(8);
    b.remove_atom(8);
    EXPECT_FALSE(b.has_atom(8));
    EXPECT_EQ(manager->get_config(8), nullptr);
}

TEST_F(ConfigTree, StoreKeepsTheFirstConfigurationOfANameAndItsTypes) {
    U2B2_CFG_DB db;
    auto* const first = new U2B2_CONFIG(BCM_SYMBOL("t1"), BCM_SYMBOL("i1"));
    U2B2_CONFIG second(BCM_SYMBOL("t2"), BCM_SYMBOL("i2")); // refused, so it stays ours
    db.add_config(BCM_SYMBOL("n"), first);
    db.add_config(BCM_SYMBOL("n"), &second);
    EXPECT_EQ(db.get_config(BCM_SYMBOL("n")), first);
    EXPECT_TRUE(db.has_configs_of_type(BCM_SYMBOL("t1")));
    // The type of a refused configuration is noted all the same, so this answer does not prove
    // that the store holds one of that type.
    EXPECT_TRUE(db.has_configs_of_type(BCM_SYMBOL("t2")));
    // The question concerns configuration types; "i1" is only the intent type of the first.
    EXPECT_FALSE(db.has_configs_of_type(BCM_SYMBOL("i1")));
    EXPECT_FALSE(db.config_exists(BCM_SYMBOL("never")));
    // Asking about an unknown name must not add an element for it to the store's path.
    EXPECT_FALSE(db.m_root_path.element_exists(BCM_SYMBOL("never")));

    // One configuration under two names is deleted once.
    auto* const shared = new U2B2_CONFIG(BCM_SYMBOL("t3"), BCM_SYMBOL("i3"));
    db.add_config(BCM_SYMBOL("p"), shared);
    db.add_config(BCM_SYMBOL("q"), shared);
    // Selects by intent type, so "i3" removes both names of the shared configuration, while "n"
    // with intent "i1" stays. Deleting once per name would free the shared object twice.
    db.cleanup(BCM_SYMBOL("i3"));
    EXPECT_FALSE(db.config_exists(BCM_SYMBOL("p")));
    EXPECT_FALSE(db.config_exists(BCM_SYMBOL("q")));
    EXPECT_TRUE(db.config_exists(BCM_SYMBOL("n")));
    EXPECT_TRUE(db.has_configs_of_type(BCM_SYMBOL("t1")));
    EXPECT_FALSE(db.has_configs_of_type(BCM_SYMBOL("t3")));
    db.cleanup();
    EXPECT_FALSE(db.config_exists(BCM_SYMBOL("n")));
    EXPECT_FALSE(db.has_configs_of_type(BCM_SYMBOL("t1")));
}

/// A netlist whose atoms have the basic types given by id.
class TYPED_ATOMS : public U2B2_NETLIST::NETLIST {
public:
    // Answers usefully only for its id and its basic type; the other members return empty or fixed
    // values.
    struct ATOM : U2B2_NETLIST::NODE {
        unsigned int m_id;
        VSYM m_type;
        ATOM(unsigned int id, VSYM type) : m_id(id), m_type(type) {}
        unsigned int get_id() const override { return m_id; }
        bool is_active_high(DB_INPUT_PORT_TYPE) const override { return true; }
        bool floats_high(DB_INPUT_PORT_TYPE) const override { return false; }
        U2B2_NETLIST::ITERM_ITERATOR_PTR iterm_begin() override { return U2B2_NETLIST::ITERM_ITERATOR_PTR(); }
        U2B2_NETLIST::ITERM_ITERATOR_PTR iterm_end() override { return U2B2_NETLIST::ITERM_ITERATOR_PTR(); }
        U2B2_NETLIST::OTERM_ITERATOR_PTR oterm_begin() override { return U2B2_NETLIST::OTERM_ITERATOR_PTR(); }
        U2B2_NETLIST::OTERM_ITERATOR_PTR oterm_end() override { return U2B2_NETLIST::OTERM_ITERATOR_PTR(); }
        U2B2_NETLIST::ITERM_PTR get_iterm_by_type(ITERM_SYMBOL, unsigned short) override {
            return U2B2_NETLIST::ITERM_PTR();
        }
        U2B2_NETLIST::OTERM_PTR get_oterm_by_type(OTERM_SYMBOL, unsigned short) override {
            return U2B2_NETLIST::OTERM_PTR();
        }
        std::string name() const override { return "atom"; }
        bool get_bool_data(CGA_BOOL_DATA_ENUM) const override { return false; }
        VTL_BOOL_VECTOR get_flag_data(CGA_FLAG_DATA_ENUM) const override { return {}; }
        VTL_BOOL_VECTOR get_flag_vec_data(CGA_FLAG_VEC_DATA_ENUM, int) const override { return {}; }
        int get_int_data(CGA_INT_DATA_ENUM) const override { return 0; }
        unsigned int get_uint_data(CGA_UINT_DATA_ENUM) const override { return 0; }
        unsigned int get_uint_vec_data(CGA_UINT_VEC_DATA_ENUM, int) const override { return 0; }
        VTL_BOOL_VECTOR get_bitvec_data(CGA_BITVEC_DATA_ENUM) const override { return {}; }
        VTL_ENUM_BASE get_enum_data(CGA_ENUM_DATA_ENUM) const override { return VTL_ENUM_BASE(); }
        BIG_TIME get_time_data(CGA_TIME_DATA_ENUM) const override { return BIG_TIME(); }
        void* get_objptr_vec_data(CGA_OBJPTR_VEC_DATA_ENUM, int) const override { return nullptr; }
        void* get_objptr_2d_data(CGA_OBJPTR_2D_DATA_ENUM, int, int) const override { return nullptr; }
        std::uint64_t get_lutmask() const override { return 0; }
        std::uint64_t get_adder_lutmask() const override { return 0; }
        // Left empty on purpose of contrast with the basic type: a search that compared this one
        // would find no atom.
        VSYM get_type() const override { return {}; }
        VSYM get_basic_type() const override { return m_type; }
        std::string get_block_full_path() const override { return {}; }
    };

    std::map<unsigned int, VSYM> m_types;

    // No nodes can be walked from here, so a search has to start from the configuration's atom ids
    // and fetch each with get_node.
    U2B2_NETLIST::NODE_ITERATOR_PTR node_begin() override { return U2B2_NETLIST::NODE_ITERATOR_PTR(); }
    U2B2_NETLIST::NODE_ITERATOR_PTR node_end() override { return U2B2_NETLIST::NODE_ITERATOR_PTR(); }
    U2B2_NETLIST::NODE_PTR get_node(unsigned int id) override {
        auto const found = m_types.find(id);
        // Makes a new node per call, so two fetches of one id differ by address. An id that is not
        // in m_types gives a null node.
        return U2B2_NETLIST::NODE_PTR(found == m_types.end() ? nullptr : new ATOM(id, found->second));
    }
    bool is_placed(unsigned int) const override { return true; }
    DBCM_COORDINATE get_location(unsigned int, bool) const override { return {}; }
    VSYM get_location_element(unsigned int, bool) const override { return {}; }
    VSYM get_phys_impl(unsigned int) const override { return {}; }
    std::uint64_t get_lutmask(unsigned int) override { return 0; }
    std::uint64_t get_adder_lutmask(unsigned int) override { return 0; }
};

TEST_F(ConfigTree, FindsTheOneAtomOfABasicType) {
    BASIC_ATOM_TYPE_SYMBOL const lut(VSYM::use(BASIC_ATOM_TYPE_SYMBOL::my_namespace(), "lut"));
    BASIC_ATOM_TYPE_SYMBOL const ff(VSYM::use(BASIC_ATOM_TYPE_SYMBOL::my_namespace(), "ff"));
    BASIC_ATOM_TYPE_SYMBOL const io(VSYM::use(BASIC_ATOM_TYPE_SYMBOL::my_namespace(), "io"));
    TYPED_ATOMS atoms;
    atoms.m_types = {{3, lut}, {5, ff}, {9, ff}};
    TEST_BRIDGE bridge(&atoms);
    U2B2_CONFIG config;
    config.set_netlist_bridge(&bridge);
    // The answer for no match is -1 as an unsigned value, so that number cannot serve as an atom
    // id.
    EXPECT_EQ(config.get_atom_of_type(lut), 0xFFFFFFFFu) << "no atoms yet";
    for (unsigned int id : {9u, 3u, 5u})
        config.add_atom(id);
    EXPECT_EQ(config.get_atom_of_type(lut), 3u);
    EXPECT_EQ(config.get_atom_of_type(io), 0xFFFFFFFFu);
    // Atoms 5 and 9 are both "ff". The search must go on past its first match to notice the
    // second, and it stops fatally instead of choosing one.
    EXPECT_FATAL(config.get_atom_of_type(ff), ": return_id == -1\n") << "the message, whole";
    config.add_atom(40); // not in the netlist
    // Atom 3 would still match, but the null node for atom 40 is fatal, so an unknown atom spoils
    // a search for another one's type.
    EXPECT_FATAL(config.get_atom_of_type(lut), "node != NULL");
}

TEST(ConfigTreeDeath, RefusesBrokenPreconditions) {
    PATH_FIXTURE path;
    struct CASE {
        char const* what;
        // Holds the call back until the loop runs it inside the fatal check; the objects it needs
        // are made within it, so the cases share no configuration.
        std::function<void()> run;
        char const* message;
    } const cases[] = {
        {"a child name twice",
         [] {
             U2B2_CONFIG config;
             config.add_child(BCM_SYMBOL("c"), new U2B2_CONFIG);
             config.add_child(BCM_SYMBOL("c"), new U2B2_CONFIG);
         },
         "! child_exists(name)"},
        {"an unknown child", [] { U2B2_CONFIG().get_child(BCM_SYMBOL("none")); }, "iter != m_children.end()"},
        {"an unmapped name", [] { U2B2_CFG_DB().get_config(BCM_SYMBOL("none")); },
         "iter != m_path_to_config_map.end()"},
        {"a null configuration", [] { U2B2_CFG_DB().add_config(BCM_SYMBOL("n"), nullptr); },
         "config != NULL"},
        {"a location without a manager",
         [] {
             U2B2_CONFIG config;
             // Called directly before the lookup, so no manager is left, whatever made one
             // earlier.
             U2B2_CFG_DB_MANAGER::destroy_instance();
             config.get_location(1, false);
         },
         "mgr != NULL"},
        {"no bridge", [] { U2B2_CONFIG().get_atom_of_type(BASIC_ATOM_TYPE_SYMBOL()); }, "bridge != NULL"},
        {"a bridge without atoms",
         [] {
             TEST_BRIDGE bridge;
             U2B2_CONFIG config;
             // Setting the bridge gets the call past the "bridge != NULL" check, so the missing
             // atom view is what stops it.
             config.set_netlist_bridge(&bridge);
             config.get_atom_of_type(BASIC_ATOM_TYPE_SYMBOL());
         },
         "atom_netlist != NULL"},
        {"a child outside the namespace",
         [] {
             VSYM_HPATH root;
             // Only the element's namespace is wrong. The message names both the symbol and the
             // namespace that the tree requires.
             root.use_element(VSYM::use(VSYM::use_namespace("OTHER"), "odd"));
             U2B2_CONFIG().create_hier_config(&root);
         },
         "Symbol OTHER::odd does not belong to namespace BCM"},
    };
    for (CASE const& each : cases)
        EXPECT_FATAL(each.run(), whole(each.message)) << each.what;
    VSYM_HPATH odd;
    odd.use_element(VSYM::use(VSYM::use_namespace("OTHER"), "odd"));
    EXPECT_FATAL(U2B2_CONFIG().create_hier_config(&odd), "[U2B2_CFG]") << "the library's own tag";
}

} // namespace
