/*
 * Checks the state that ties a compilation together and the text files that carry routes. The
 * first tests follow the current project and the name manager, both shared by the whole process,
 * through revision names, database paths, facades and their chip entries. The routing tests build
 * a netlist with one connection, read a route file, apply it to the atom and routing netlists, and
 * write it out again. Reading and applying are separate steps with separate failures, and a
 * failure of either kind, or of a write, must leave existing data as it was.
 */
#include "host/design/project.h"
#include "host/design/rcf_wrapper.h"
#include "tests/support/fatal.h"
#include "tests/support/files.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

namespace {

/// Clears what a test made current.
struct FRAMEWORK_RESET {
    // Running in a destructor, the cleanup also happens when an ASSERT leaves the test early.
    // Without it the next test would start with this one's project or name manager.
    ~FRAMEWORK_RESET() {
        HDB_NAME_MGR::uninit();
        PJC_PROJECT::set_current_project(nullptr);
    }
};

TEST(Project, TheRevisionNameComesFromTheNameManagerElseFromTheProject) {
    FRAMEWORK_RESET const reset;
    EXPECT_EQ(gen_get_current_revision_name(), std::nullopt) << "neither";

    auto project = std::make_shared<PJC_PROJECT>("top", ".");
    PJC_PROJECT::set_current_project(project);
    EXPECT_EQ(gen_get_current_revision_name(), std::nullopt) << "a project without a loaded revision";
    project->set_current_revision(std::make_shared<PJC_REVISION>("rev_a"));
    EXPECT_EQ(gen_get_current_revision_name(), "rev_a");

    // A manager without an instance still hides the project: the answer is empty although the
    // project's revision is rev_a. The lookup does not fall through to the project as long as a
    // manager exists.
    HDB_NAME_MGR::init(nullptr);
    ASSERT_NE(hdb_get_current_name_mgr(), nullptr);
    EXPECT_EQ(gen_get_current_revision_name(), std::nullopt) << "a name manager without a compiler instance";
    // Calling init again replaces the manager in place, without an uninit in between.
    HDB_NAME_MGR::init(HDB_CMP_ACTION_PT_INSTANCE::create("cap", "rev_b", "UNKNOWN", "V1"));
    EXPECT_EQ(gen_get_current_revision_name(), "rev_b") << "the name manager comes first";
    HDB_NAME_MGR::uninit();
    EXPECT_EQ(hdb_get_current_name_mgr(), nullptr);
    // Removing the manager uncovers the project's revision, which was left untouched meanwhile.
    EXPECT_EQ(gen_get_current_revision_name(), "rev_a");
}

TEST(Project, DatabaseFilesAreNamedByRevisionAndTypeInTheProjectsFolder) {
    FRAMEWORK_RESET const reset;
    TEMPORARY_FOLDER const folder;
    // Without a current project the files go to the db folder below the working directory.
    EXPECT_EQ(gen_generate_pdb_filename("rev", "u2b2_db_port"), "./db/rev.u2b2_db_port");
    PJC_PROJECT::set_current_project(std::make_shared<PJC_PROJECT>("top", "work"));
    EXPECT_EQ(vcu_get_project_db_path("top"), "work/db");
    // The current project's folder is used when the name matches. Any other name falls back to
    // ./db, even while a project is set.
    EXPECT_EQ(vcu_get_project_db_path("other"), "./db");
    EXPECT_EQ(gen_generate_pdb_filename("rev", "u2b2_db_cfg_db"), "work/db/rev.u2b2_db_cfg_db");
    // The optional third argument is appended after another dot, behind the type.
    EXPECT_EQ(gen_generate_pdb_filename("rev", "x", "tmp"), "work/db/rev.x.tmp");
    // Nothing above creates this folder explicitly, so asking for a path or file name has the side
    // effect of making it.
    EXPECT_TRUE(std::filesystem::is_directory("work/db")) << "the folder exists for the archive to open";
}

TEST(Project, TheChipEntryOutlivesTheFacadeThatHandsItOut) {
    // The instance is kept in a plain pointer beyond the inner scope, where the facade is
    // destroyed, to show that the facade does not own it.
    HDB_CMP_ACTION_PT_INSTANCE* instance = nullptr;
    auto const chip_entry = std::make_unique<CDB_CHIP_DB_ENTRY>();
    {
        std::unique_ptr<CMP_FACADE> const facade(vcu_create_facade("top", "./db", "rev"));
        instance = facade->get_action_point_instance("rev", 0);
        ASSERT_NE(instance, nullptr);
        // A facade answers for the revision it was created with and gives null for another one.
        EXPECT_EQ(facade->get_action_point_instance("other_rev", 0), nullptr);
        // The entries are handed to the instance two lines below and are given up later through
        // release_db_entries, so the test does not delete them itself.
        auto* const entries = new CDB_DB_ENTRIES(instance);
        // The chip entry is borrowed: the unique_ptr outside this scope remains its owner.
        entries->set_chip_db_entry(0, chip_entry.get());
        CDB_CMP_ENTRY::set_db_entries(instance, entries);
        EXPECT_EQ(facade->get_chip_db_entry(), entries->get_chip_db_entry(0));
        vcu_set_assignment(facade.get(), 303, "Korbanel");
        ASSERT_NE(facade->get_assignment(303), nullptr);
        EXPECT_EQ(*facade->get_assignment(303), "Korbanel");
        // A number without an assignment reads as null, so callers must test the pointer before
        // using the text.
        EXPECT_EQ(facade->get_assignment(309), nullptr);
        EXPECT_FATAL(vcu_set_assignment(nullptr, 303, "Korbanel"), "facade != nullptr");
        // The facade needs its assignment before this point: the last check of this test shows
        // that reading fails on a facade where nothing was set. Reading also comes before storing,
        // which puts the result into the chip entry registered above.
        CUT_OPERATING_CONDITIONS conditions(facade.get());
        EXPECT_TRUE(conditions.read_and_verify_operating_conditions_from_acf(false));
        EXPECT_TRUE(conditions.store_operating_conditions_in_chip_entry());
    }
    // The first facade is gone by now. Getting the same pointer from a new one shows that
    // instances are kept elsewhere and found again by name.
    std::unique_ptr<CMP_FACADE> const later(vcu_create_facade("top", "./db", "rev"));
    EXPECT_EQ(later->get_action_point_instance("rev", 0), instance)
        << "the revision's instance is found again";
    ASSERT_NE(CDB_CMP_ENTRY::get_db_entries(instance), nullptr);
    // Passing in the pointer already held is the awkward case: releasing the old entries before
    // taking the new ones would leave the instance with freed memory.
    CDB_CMP_ENTRY::set_db_entries(instance, CDB_CMP_ENTRY::get_db_entries(instance));
    ASSERT_NE(CDB_CMP_ENTRY::get_db_entries(instance), nullptr)
        << "setting the held entries again keeps them";
    EXPECT_NE(CDB_CMP_ENTRY::get_db_entries(instance)->get_chip_db_entry(0), nullptr);
    EXPECT_EQ(CDB_CMP_ENTRY::get_db_entries(instance)->get_chip_db_entry(1), nullptr);
    CDB_CMP_ENTRY::release_db_entries(instance);
    EXPECT_EQ(CDB_CMP_ENTRY::get_db_entries(instance), nullptr);
    // Writing through the entry after its database entries were released shows that releasing them
    // did not delete it.
    chip_entry->set_num_layers(2);
    EXPECT_EQ(chip_entry->get_num_layers(), 2) << "the chip entry outlives its database entries";

    std::unique_ptr<CMP_FACADE> const empty(vcu_create_facade("top", "./db", "rev2"));
    // A revision without assignments makes the read return false; it is not fatal.
    EXPECT_FALSE(CUT_OPERATING_CONDITIONS(empty.get()).read_and_verify_operating_conditions_from_acf(false));
}

TEST(Project, HierarchyNamesHangUnderTheInstancesRoot) {
    HDB_CMP_ACTION_PT_INSTANCE* const instance =
        HDB_CMP_ACTION_PT_INSTANCE::create("cap", "rev", "UNKNOWN", "V1");
    // A null parent hangs the name directly under the instance's root. The root does not appear in
    // full names: top and reg7 give top|reg7.
    HDB_INSTANCE_NAME* const top = instance->create_name(nullptr, "top");
    HDB_INSTANCE_NAME* const leaf = instance->create_name(top, "reg7");
    EXPECT_EQ(leaf->get_full_name(), "top|reg7");
    EXPECT_EQ(top->get_parent(), instance->get_m_rooted_at());
    EXPECT_NE(instance->create_chip("fdi_build_chip", 4), nullptr);
    // An empty name yields no chip, so the result has to be checked for null.
    EXPECT_EQ(instance->create_chip("", 4), nullptr);
}

// One LUT output drives one flip-flop clock. The order of creation matters, because the route
// files refer to the LUT as atom 0 and to the flip-flop as atom 1.
struct ROUTED {
    CDB_ATOM_NETLIST atoms;
    CDB_ATOM_NODE* lut = atoms.create_node(CDB_KORBANEL_LCELL_COMB);
    CDB_ATOM_NODE* ff = atoms.create_node(CDB_KORBANEL_FF);
    ROUTED() { atoms.connect(lut, DB_OPORT_PORTADATAOUT, 0, ff, DB_IPORT_CLK, 0); }
};

TEST(RoutingConstraints, RoutesReadBackAsTheyWereWritten) {
    TEMPORARY_FOLDER const folder;
    // A route has three parts split by colons: the source as atom, port type and index, then the
    // node ids in hexadecimal from source to sink, then the sink in the same form as the source.
    // The comment and the blank line have to be skipped.
    write_file("in.rcf", "# one route\n\nroute 0 PORTADATAOUT 0 : 40000010 40000011 4000001f : 1 CLK 0\n");
    // Declared before the routing netlist, which is given the address of its atoms, so that it is
    // destroyed after it.
    ROUTED design;
    CDB_RE_NETLIST routing(&design.atoms);
    std::unique_ptr<RCF_WRAPPER> const rcf(rcf_drl_rcf_wrapper_factory());
    ASSERT_TRUE(rcf->read_file("in.rcf", 0, 0)) << rcf->get_error();
    ASSERT_TRUE(rcf->apply_to_netlists(&design.atoms, &routing, 0)) << rcf->get_error();
    ASSERT_EQ(routing.nodes().size(), 3U);
    // Applying the route ties the atom terms to its ends: the clock input to the last node,
    // 4000001f, and the LUT output to the first, 40000010.
    CDB_RE_ITERM const* const sink =
        design.ff->get_input_term_by_type(DB_IPORT_CLK, 0)->get_equivalent_re_iterm();
    ASSERT_NE(sink, nullptr);
    EXPECT_EQ(sink->get_my_node()->get_global_id(), 0x4000001fU);
    EXPECT_EQ(design.lut->output_terms()[0]->get_equivalent_re_oterm()->get_my_node()->get_global_id(),
              0x40000010U);

    // The text is rebuilt from the netlists, so the comment and the blank line of the input are
    // gone while the route itself is the same.
    ASSERT_TRUE(rcf->write_file("out.rcf", 1, 0, &design.atoms, 0));
    EXPECT_EQ(read_file("out.rcf"), "route 0 PORTADATAOUT 0 : 40000010 40000011 4000001f : 1 CLK 0\n");

    // A route may pass through nodes that the routing netlist held before, without terms of their own.
    ROUTED again;
    CDB_RE_NETLIST held(&again.atoms);
    CDB_RE_NODE* const first = held.create_node(CDB_RE_NODE::WIRE, 0x40000010, DEV_ELEMENT_INVALID);
    CDB_RE_NODE* const middle = held.create_node(CDB_RE_NODE::WIRE, 0x40000011, DEV_ELEMENT_INVALID);
    // The wrapper still holds the route it read earlier and applies it to a second design. Two of
    // the three ids exist already and are reused, so the count becomes 3, not 5.
    ASSERT_TRUE(rcf->apply_to_netlists(&again.atoms, &held, 0)) << rcf->get_error();
    EXPECT_EQ(held.nodes().size(), 3U);
    EXPECT_EQ(again.lut->output_terms()[0]->get_equivalent_re_oterm()->get_my_node(), first);
    // The held node had no terms. Applying the route gives it exactly one input, which leads back
    // to the first node.
    ASSERT_EQ(middle->input_terms().size(), 1U);
    EXPECT_EQ(middle->input_terms()[0]->get_source()->get_my_node(), first);
    ASSERT_TRUE(rcf->write_file("again.rcf", 1, 0, &again.atoms, 0));
    EXPECT_EQ(read_file("again.rcf"), read_file("out.rcf"));
}

TEST(RoutingConstraints, AFailedWriteLeavesTheFileThatWasThere) {
    TEMPORARY_FOLDER const folder;
    write_file("out.rcf", "# the routes of yesterday\n");
    // The neighbour that a write fills first cannot be made: a folder of that name is in the way.
    std::filesystem::create_directories("out.rcf.unfinished" + std::to_string(getpid()) + "/in_the_way");
    ROUTED design;
    std::unique_ptr<RCF_WRAPPER> const rcf(rcf_drl_rcf_wrapper_factory());
    // The neighbour's name ends in this process's id, and the folder inside it keeps it from being
    // removed as an empty one. The write therefore fails before the real file is replaced.
    EXPECT_FALSE(rcf->write_file("out.rcf", 1, 0, &design.atoms, 0));
    EXPECT_EQ(read_file("out.rcf"), "# the routes of yesterday\n");
}

TEST(RoutingConstraints, BadFilesAndRoutesAreRefusedWhole) {
    TEMPORARY_FOLDER const folder;
    struct CASE {
        char const* text;
        char const* error;
    };
    CASE const cases[] = {
        {"route 0 PORTADATAOUT 0 : 10 : 1 NO_SUCH 0\n", "bad.rcf, line 1: unknown input port type"},
        {"route 0 PORTADATAOUT 0 : zz : 1 CLK 0\n", "bad.rcf, line 1: malformed global id"},
        {"\nroute 0 PORTADATAOUT 0 10 1 CLK 0\n", "bad.rcf, line 2: malformed route"},
        {"wire 1 2\n", "bad.rcf, line 1: malformed route"},
    };
    for (CASE const& c : cases) {
        SCOPED_TRACE(c.text);
        write_file("bad.rcf", c.text);
        // A new wrapper for each case makes sure that the error belongs to this file and not to an
        // earlier one.
        RCF_WRAPPER rcf;
        EXPECT_FALSE(rcf.read_file("bad.rcf"));
        EXPECT_EQ(rcf.get_error(), c.error);
    }
    RCF_WRAPPER rcf;
    EXPECT_FALSE(rcf.read_file("missing.rcf"));

    ROUTED design;
    CDB_RE_NETLIST routing(&design.atoms);
    // Both lines are well formed, so reading succeeds. The second asks for a connection from atom
    // 1 to atom 0, which runs against the only one in the design.
    write_file("wrong.rcf", "route 0 PORTADATAOUT 0 : 10 : 1 CLK 0\nroute 1 PORTADATAOUT 0 : 11 : 0 CLK 0\n");
    ASSERT_TRUE(rcf.read_file("wrong.rcf"));
    EXPECT_FALSE(rcf.apply_to_netlists(&design.atoms, &routing)) << "the second connection does not exist";
    // The first route is valid and would have left node 10 behind, so all routes have to be
    // checked before the first one is applied.
    EXPECT_TRUE(routing.nodes().empty()) << "nothing was changed";
}

} // namespace
