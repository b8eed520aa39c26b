/*
 * Exercises the process-wide manager that records a location and a configuration for each atom,
 * plus an atom set and a configuration store for each layer. The fixtures build on one another:
 * the base one destroys the manager after a test, and the derived ones add a current device or a
 * project folder. A long random run compares the manager with a plain map, and further tests cover
 * lifting to top-level blocks, growth of the layer slots and the fatal checks. Saving goes through
 * the current project's revision and brings back locations but neither layer sets nor
 * configurations, and reading requires that no manager exists. The last tests pin the layout
 * hashes that saved files carry.
 */
#include "db/u2b2/config/u2b2_cfg_db_manager.h"
#include "ddb/dev/model/dev_device.h"
#include "h/dbm_pdb_sys.h"
#include "host/core/mem_manager.h"
#include "host/design/dmgr_utility.h"
#include "host/design/project.h"
#include "host/die/zord_die_info.h"
#include "sample/devices/korbanel_sample_device.h"
#include "tests/support/debug_log.h"
#include "tests/support/fatal.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <string>
#include <string_view>

namespace {

/// A fatal error's message from its start to the end of its line, so that no extra character passes.
std::string whole(char const* message) {
    return std::string(": ") + message + "\n";
}

using MANAGER = U2B2_CFG_DB_MANAGER;

// Tear-down runs even when an ASSERT ends the test early, so a leftover manager cannot make the
// next create_instance stop with "Cannot create singleton twice". It also runs where no manager
// exists, as after a failed read.
class Manager : public testing::Test {
protected:
    void TearDown() override { MANAGER::destroy_instance(); }
};

TEST_F(Manager, KeepsLocationsAndLayerSetsAsAPlainMapWould) {
    MANAGER* const manager = MANAGER::create_instance();
    std::map<unsigned, GEN_COORD> locations;
    // The expected number of layers is a high-water mark: clearing single atoms leaves it alone,
    // and clearing all locations resets it to 0.
    unsigned layers = 0;
    // The fixed seed lets a failing step be reproduced with the same build.
    std::mt19937 random(20261228);
    for (int step = 0; step < 20000; ++step) {
        // 20000 steps over 300 atoms give each about 67 actions on average, so atoms are placed,
        // moved and cleared repeatedly.
        unsigned const atom = random() % 300;
        // Values 0 to 69 set a location, 70 to 98 clear one atom and 99 clears everything, so a
        // full clear comes about once in 100 steps.
        unsigned const action = random() % 100;
        if (action < 70) {
            // Four draws in five take layer 0 and the rest spread over 0 to 11, which gives one
            // crowded layer and several sparse ones.
            int const layer = random() % 100 < 80 ? 0 : static_cast<int>(random() % 12);
            GEN_COORD const where(static_cast<int>(random() % 9), static_cast<int>(random() % 9),
                                  static_cast<int>(random() % 30), layer);
            manager->set_location(atom, where);
            locations[atom] = where;
            // Layer 3 needs four slots, 0 to 3, hence the + 1. A later location on a lower layer
            // does not shrink the count.
            layers = std::max(layers, static_cast<unsigned>(layer) + 1);
        } else if (action < 99) {
            // The atom may have no location at this point, so clearing an unknown atom must do
            // nothing.
            manager->clear_location(atom);
            locations.erase(atom);
        } else {
            manager->clear_all_locations();
            locations.clear();
            layers = 0;
        }
        // The full comparison runs at steps 0, 500 and so on up to 19500, 40 times in all.
        if (step % 500 != 0)
            continue;
        ASSERT_EQ(manager->get_num_layers(), layers) << step;
        // Rebuilt from the reference map at each check, so an atom that the manager left behind in
        // its former layer's set shows up as a surplus.
        std::map<unsigned, std::set<unsigned>> by_layer;
        for (auto const& [id, where] : locations)
            by_layer[static_cast<unsigned>(where.layer())].insert(id);
        for (unsigned id = 0; id < 300; ++id) {
            auto const found = locations.find(id);
            // With false as the second argument, an atom without a location gives a default
            // coordinate and no error.
            ASSERT_EQ(manager->get_location(id, false),
                      found == locations.end() ? GEN_COORD() : found->second);
        }
        for (unsigned layer = 0; layer < layers; ++layer) {
            MANAGER::ATOM_SET const* const atoms = manager->get_atoms_on_layer(layer);
            // A layer that has a slot but has not yet held an atom has a null set, which counts as
            // empty here.
            std::set<unsigned> const actual =
                atoms ? std::set<unsigned>(atoms->begin(), atoms->end()) : std::set<unsigned>();
            ASSERT_EQ(actual, by_layer[layer]) << "layer " << layer << " at step " << step;
        }
    }
}

TEST_F(Manager, LayerSlotsAndStoresGrowAsDocumented) {
    MANAGER manager;
    // Layer 2 makes three slots, but a set for layer 2 alone; layers 0 and 1 stay null until an
    // atom arrives.
    manager.set_location(5, {3, 4, 0, 2});
    EXPECT_EQ(manager.get_num_layers(), 3u);
    EXPECT_EQ(manager.get_atoms_on_layer(0), nullptr);
    manager.set_location(5, {3, 4, 0, 0});
    // The set that the atom left is emptied but kept, so callers must tell a null set from an
    // empty one.
    EXPECT_TRUE(manager.get_atoms_on_layer(2)->empty());
    EXPECT_EQ(manager.get_atoms_on_layer(0)->count(5), 1u);
    EXPECT_EQ(manager.get_num_layers(), 3u);

    U2B2_CFG_DB* const zero = manager.get_or_create(0);
    EXPECT_EQ(manager.get_or_create(0), zero);
    manager.get_or_create(4);
    manager.get_or_create(7); // 1 slot, then 4 + 1/2 + 1 = 5, then 7 + 5/2 + 1 = 10
    // The ten slots are numbered 0 to 9. Slot 9 exists but holds no store, and destroying it must
    // be harmless.
    manager.destroy(9);
    manager.destroy(10); // no slot: nothing happens
    manager.destroy(0);
    // A destroyed slot can be filled again.
    EXPECT_NE(manager.get_or_create(0), nullptr);

    // Where the slots more than double, the vector holds just as many as the formula asks for, so their
    // number shows in the library's bytes.
    MANAGER wide;
    wide.get_or_create(0);
    wide.get_or_create(20); // 20 + 1/2 + 1 = 21 slots
    // Taken after the vector has reached 21 slots, so the next difference covers one growth and
    // one new store.
    std::uint64_t const before = MEM_MANAGER::current_memory("U2B2_CFG");
    wide.get_or_create(40); // 40 + 21/2 + 1 = 51 slots
    std::uint64_t const after = MEM_MANAGER::current_memory("U2B2_CFG");
    // Destroying the store gives back its own bytes and keeps the slots. Taking that amount off
    // the total leaves the growth alone: 30 more pointers, or 240 bytes where a pointer has 8.
    wide.destroy(40);
    std::uint64_t const store = after - MEM_MANAGER::current_memory("U2B2_CFG");
    EXPECT_EQ(after - before - store, (51 - 21) * sizeof(void*));
}

TEST_F(Manager, BooksTheSetOfANewLayerToTheLibrary) {
    MANAGER manager;
    manager.set_location(5, {1, 1, 0, 0});
    // Taken once the atom is placed, so that its location entry and its node in the layer set are
    // already counted.
    std::uint64_t const before = MEM_MANAGER::current_memory("U2B2_CFG");
    manager.set_location(5, {1, 1, 0, 1});
    // The atom's node moves from one set to the other; the slots grow from one pointer to two, and the new
    // layer's set is made.
    EXPECT_EQ(MEM_MANAGER::current_memory("U2B2_CFG") - before, sizeof(void*) + sizeof(MANAGER::ATOM_SET));
}

TEST_F(Manager, RecordsConfigurationsPerAtom) {
    MANAGER manager;
    // Made-up addresses: the manager may store, compare and return these pointers but must not
    // follow them.
    U2B2_CONFIG* const a = reinterpret_cast<U2B2_CONFIG*>(0x10);
    U2B2_CONFIG* const b = reinterpret_cast<U2B2_CONFIG*>(0x20);
    manager.set_config(1, a);
    // The second call replaces the first record.
    manager.set_config(1, b);
    EXPECT_EQ(manager.get_config(1), b);
    manager.clear_id_to_config(1);
    // Atom 2 has no record, so this checks that clearing an unknown atom is accepted.
    manager.clear_id_to_config(2);
    EXPECT_EQ(manager.get_config(1), nullptr);
    manager.set_config(3, a);
    manager.clear_all_id_to_configs();
    EXPECT_EQ(manager.get_config(3), nullptr);
}

/// The sample die, current for the test: tiles at y 1 and 2 with ALMs (sub-locations 0, 6, ...) and their
/// LUTs and registers (sub-location 6 * alm + 0..5); I/O tiles at x 0, whose pads sit at sub-locations 0 to
/// 47 below the tile's block at 48; one DSP block, which has no children, at (1, 0); nothing else at y 0.
class OnSampleDie : public Manager {
protected:
    void SetUp() override {
        // The release gives up the builder's ownership, and the device stays current until
        // TearDown resets it. The place data read next belongs to that device, so the order
        // matters.
        DMGR_UTILITY::set_current_device(
            korbanel_build_sample_device({.m_dsp_blocks = 1}).m_device.release());
        place = DMGR_UTILITY::get_current_device()->get_die_info()->cast_to_zor_die_info()->get_place_info();
    }
    // The manager goes first, because it looks up blocks through the current device.
    void TearDown() override {
        Manager::TearDown();
        DMGR_UTILITY::set_current_device(nullptr);
    }
    // Valid from SetUp until TearDown drops the device.
    ZORD_PLACE_INFO const* place = nullptr;
};

TEST_F(OnSampleDie, LiftsLocationsToTheirTopLevelBlock) {
    MANAGER* const manager = MANAGER::create_instance();
    // The tile at (1, 1) is the first LAB; the I/O tile at (0, 1) holds pad 1 at sub-location 1.
    unsigned const lab = place->get_global_id(DEV_ELEMENT_LAB, 0);
    // After the leading 0 come x, y and sub-location. In ff_of_alm1 below, sub-location 7 at (1,
    // 1) lies in ALM 1, since 7 / 6 = 1.
    unsigned const pad1 = place->get_global_id(0, 0, 1, 1);
    unsigned const io_tile = place->get_global_id(0, 0, 1, 48);
    unsigned const dsp = place->get_global_id(DEV_ELEMENT_DSP, 0);
    unsigned const alm1 = place->get_global_id(DEV_ELEMENT_ALM, 1);
    unsigned const ff_of_alm1 = place->get_global_id(0, 1, 1, 7); // alm1's ff0
    // The pad case shows that the lifted sub-location comes from the block hierarchy and is not
    // simply 0: pad 1 lifts to 48. The first two cases differ in layer and expect the same ids, so
    // the layer is kept in the lifted location but does not enter the global id.
    struct CASE {
        unsigned atom;
        GEN_COORD at;
        GEN_COORD lifted;
        unsigned gid;
        unsigned top_gid;
    } const cases[] = {
        {1, {1, 1, 7, 0}, {1, 1, 0, 0}, ff_of_alm1, lab}, // register inside ALM 1 inside the tile
        {2, {1, 1, 7, 4}, {1, 1, 0, 4}, ff_of_alm1, lab}, // the layer is kept
        {3, {0, 1, 1, 0}, {0, 1, 48, 0}, pad1, io_tile},  // a pad deep inside its I/O tile
        {5, {1, 0, 0, 0}, {1, 0, 0, 0}, dsp, dsp},        // a top-level block without children
    };
    for (CASE const& each : cases) {
        manager->set_location(each.atom, each.at);
        EXPECT_EQ(manager->get_location(each.atom, false), each.at) << each.atom;
        EXPECT_EQ(manager->get_location(each.atom, true), each.lifted) << each.atom;
        EXPECT_EQ(manager->get_global_id(each.atom, false), each.gid) << each.atom;
        EXPECT_EQ(manager->get_global_id(each.atom, true), each.top_gid) << each.atom;
    }
    // The register's parent is the ALM and not the tile, so lifting it has to climb two levels; a
    // single step would stop at the ALM.
    EXPECT_EQ(place->get_hierarchy_info()->get_parent(ff_of_alm1), alm1) << "the fixture is three deep";
    // An atom without a location gives the default coordinate even when lifting is asked for,
    // before any block lookup could fail.
    EXPECT_EQ(manager->get_location(99, true), GEN_COORD());
    // Setting the location does not check it against the die. The gap shows later, and in two
    // ways: the global id comes back as all ones, while lifting the location is fatal.
    manager->set_location(4, {2, 0, 0, 0}); // no block there
    EXPECT_EQ(manager->get_global_id(4, true), 0xFFFFFFFFu);
    EXPECT_FATAL(manager->get_location(4, true), "no place block");
}

TEST(ManagerDeath, RefusesBrokenPreconditions) {
    struct CASE {
        char const* what;
        std::function<void()> run;
        char const* message;
    } const cases[] = {
        {"a second singleton", [] { MANAGER::create_instance(), MANAGER::create_instance(); },
         "Cannot create singleton twice"},
        {"an invalid location", [] { MANAGER().set_location(1, GEN_COORD()); }, "!location.is_invalid()"},
        {"a layer below -1",
         [] {
             // This location gets past the check for an invalid one in the case above and is
             // stopped by the separate check on the layer.
             MANAGER().set_location(1, {0, 0, 0, -2});
         },
         "location.layer() >= 0"},
        {"an unlocated atom's id", [] { MANAGER().get_global_id(12, false); },
         "Location not found for atom id 12, call set_atom_locations first."},
        {"a layer past the last", [] { MANAGER().get_atoms_on_layer(0); },
         "layer_id < m_atom_ids_by_layer.size()"},
        {"saving without a manager", [] { MANAGER::write_to_pdb(); }, "s_instance != NULL"},
        {"reading over a manager", [] { MANAGER::create_instance(), MANAGER::read_from_pdb(); },
         "s_instance == NULL"},
        {"no revision anywhere",
         [] {
             // With no project and no name manager set up, neither source can give a revision
             // name.
             PJC_PROJECT::set_current_project(nullptr);
             MANAGER::get_revision_name();
         },
         "Could not get revision name from HDB or PJC"},
        {"a project without a revision",
         [] {
             // Here the project exists but no revision was set on it, which gives a different
             // message from having no project.
             PJC_PROJECT::set_current_project(std::make_shared<PJC_PROJECT>("p", "."));
             MANAGER::get_revision_name();
         },
         "Revision is not loaded"},
        {"a name manager without an instance",
         [] {
             // The name manager is set up but holds no instance. That is fatal in itself, with no
             // fall back to the project.
             HDB_NAME_MGR::init(nullptr);
             MANAGER::get_revision_name();
         },
         "Compiler instance is not available"},
        {"an unknown compression",
         [] {
             MANAGER manager;
             // The cast makes a value that the writer does not handle, so it must refuse and not
             // write the file some other way.
             DBM_PDB<MANAGER>::write_file(&manager, "r", "t", 0, static_cast<CLW_COMPRESSION_TYPE>(7));
         },
         "Unsupported compression type."},
    };
    for (CASE const& each : cases)
        EXPECT_FATAL(each.run(), whole(each.message)) << each.what;
}

/// A project in a fresh folder with the revision "rev" loaded.
class InProject : public Manager {
protected:
    // The folder is named after the running test, so tests do not share files, and it is emptied
    // first because written() counts on finding a single file. The revision must be set before a
    // save, which takes its name from there.
    void SetUp() override {
        folder = std::filesystem::path(testing::TempDir()) /
                 ("cfg_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        auto project = std::make_shared<PJC_PROJECT>("proj", folder.string());
        project->set_current_revision(std::make_shared<PJC_REVISION>("rev"));
        PJC_PROJECT::set_current_project(project);
    }
    void TearDown() override {
        Manager::TearDown();
        PJC_PROJECT::set_current_project(nullptr);
    }
    /// The one file that the save wrote.
    std::filesystem::path written() const {
        // Searches subfolders too, since the database has a folder of its own below the project.
        // The result is an empty path if nothing was written.
        for (auto const& entry : std::filesystem::recursive_directory_iterator(folder))
            if (entry.is_regular_file())
                return entry.path();
        return {};
    }
    std::filesystem::path folder;
};

TEST_F(InProject, ReadsBackTheSavedLocationsOnly) {
    // The ids include 0 and one above the signed 32-bit range, and one x is negative. None of
    // these is checked against a die, so the file must return them unchanged.
    std::map<unsigned, GEN_COORD> const input = {
        {0, {1, 1, 0, 0}}, {17, {4, 2, 11, 3}}, {4000000000u, {0, 1, 1, 0}}, {9, {-3, 7, 2, 1}}};
    MANAGER* const manager = MANAGER::create_instance();
    for (auto const& [atom, where] : input)
        manager->set_location(atom, where);
    // A configuration with an atom is put in the store to prove that it does not come back from
    // the file.
    auto* const config = new U2B2_CONFIG;
    config->add_atom(17);
    manager->get_or_create(0)->add_config(BCM_SYMBOL("c"), config);
    ASSERT_TRUE(MANAGER::write_to_pdb());
    // Reading over a living manager is fatal, so the old one has to go first.
    MANAGER::destroy_instance();

    MANAGER::read_from_pdb();
    MANAGER* const read = MANAGER::get_instance();
    ASSERT_NE(read, nullptr);
    for (auto const& [atom, where] : input)
        EXPECT_EQ(read->get_location(atom, false), where) << atom;
    EXPECT_EQ(read->get_location(5, false), GEN_COORD());
    // Atom 17 was saved on layer 3, yet no layers are counted: the file restores the locations and
    // leaves the layer sets unbuilt.
    EXPECT_EQ(read->get_num_layers(), 0u);
    EXPECT_EQ(read->get_config(17), nullptr);
    read->clear_location(17); // no layer sets: must not touch them
    EXPECT_EQ(read->get_location(17, false), GEN_COORD());
    // Atom 9 was loaded with layer 1, for which no set exists. Moving it must skip the removal
    // from that layer and then grow the slots to three for layer 2.
    read->set_location(9, {2, 2, 2, 2});
    EXPECT_EQ(read->get_num_layers(), 3u);
    EXPECT_EQ(read->get_atoms_on_layer(2)->count(9), 1u);
}

TEST_F(InProject, AnEmptyManagerSavesAndReadsBack) {
    MANAGER::create_instance();
    ASSERT_TRUE(MANAGER::write_to_pdb());
    MANAGER::destroy_instance();
    MANAGER::read_from_pdb();
    // An empty save still yields a manager, unlike an absent file, which yields none.
    ASSERT_NE(MANAGER::get_instance(), nullptr);
    EXPECT_EQ(MANAGER::get_instance()->get_num_layers(), 0u);
}

TEST_F(InProject, AMissingOrTruncatedFileLeavesNoManager) {
    MANAGER::read_from_pdb();
    EXPECT_EQ(MANAGER::get_instance(), nullptr) << "no file";

    MANAGER* const manager = MANAGER::create_instance();
    for (unsigned atom = 0; atom < 200; ++atom)
        manager->set_location(atom, {1, 2, 3, 0});
    ASSERT_TRUE(MANAGER::write_to_pdb());
    MANAGER::destroy_instance();
    std::filesystem::path const file = written();
    // Half the length keeps the start of the file and loses its end, so the read fails partway and
    // must not leave a half-filled manager behind.
    std::filesystem::resize_file(file, std::filesystem::file_size(file) / 2);
    MANAGER::read_from_pdb();
    EXPECT_EQ(MANAGER::get_instance(), nullptr) << "truncated";
}

TEST_F(InProject, AnUnwritablePlaceMakesTheSaveFail) {
    // A plain file named "db" prevents the folder of that name from being made. The temporary
    // stream closes at the end of the statement, so the file is in place before the save.
    std::ofstream(folder / "db") << "a file where the database folder belongs";
    MANAGER::create_instance()->set_location(1, {1, 1, 1, 0});
    DEBUG_LOG log("U2B2_CFG");
    testing::internal::CaptureStderr();
    // A save that cannot write answers false and is not fatal.
    EXPECT_FALSE(MANAGER::write_to_pdb());
    EXPECT_FALSE(testing::internal::GetCapturedStderr().empty()) << "the failure reports itself";
    EXPECT_EQ(log.lines(), std::vector<std::string>{"An error occurred while writing the database."});
}

TEST_F(Manager, DestroyingStoresAndTheManagerLeavesNoStaleRecord) {
    MANAGER* const manager = MANAGER::create_instance();
    BCM_SYMBOL const lab("lab"), pad("pad");
    // Atoms are numbered in pairs, one pair to a configuration tree: the even id sits on the root
    // and the odd one on the nested "lut". The 18 trees take ids 0 to 35.
    unsigned next_atom = 0;
    std::map<unsigned, unsigned> layer_of_atom;
    std::set<unsigned> cleaned; // the atoms of the pad trees on layer 0
    // Layers 0 and 3 come twice, so their second round adds to the store that already exists and
    // each ends up with six trees.
    for (unsigned layer : {0u, 0u, 1u, 3u, 3u, 7u}) {
        U2B2_CFG_DB* const db = manager->get_or_create(layer);
        for (int n = 0; n < 3; ++n) {
            VSYM_HPATH* const path =
                db->m_root_path.use_element(BCM_SYMBOL("inst" + std::to_string(next_atom)));
            // The path is extended before create_hier_config is called, because the children "alm"
            // and "lut" fetched below follow from it.
            path->use_element(BCM_SYMBOL("alm"))->use_element(BCM_SYMBOL("lut"));
            auto* const config = new U2B2_CONFIG(BCM_SYMBOL("cfg"), n == 0 ? pad : lab);
            config->create_hier_config(path);
            config->add_atom(next_atom);
            // An atom two levels down shows whether destroying a tree also clears the records of
            // its nested configurations.
            config->get_child(BCM_SYMBOL("alm"))->get_child(BCM_SYMBOL("lut"))->add_atom(next_atom + 1);
            db->add_config(path->get_name(), config);
            layer_of_atom[next_atom] = layer_of_atom[next_atom + 1] = layer;
            if (layer == 0 && n == 0)
                cleaned.insert({next_atom, next_atom + 1});
            next_atom += 2;
        }
    }
    // Removes the trees whose root has the type "pad": one in each round on layer 0, holding atoms
    // 0, 1, 6 and 7.
    manager->get_or_create(0)->cleanup(pad);
    manager->destroy(3);
    for (auto const& [atom, layer] : layer_of_atom) {
        U2B2_CONFIG const* const config = manager->get_config(atom);
        // Layer 3 held atoms 18 to 29, so 16 of the 36 atoms must have lost their record and the
        // other 20 must still have one.
        if (layer == 3 || cleaned.contains(atom)) {
            EXPECT_EQ(config, nullptr) << atom;
        } else {
            ASSERT_NE(config, nullptr) << atom;
            EXPECT_TRUE(config->has_atom(atom)) << atom; // a live configuration, as the sanitizer sees
        }
    }
    // The four "lab" trees of layer 0 remain. They share the configuration type "cfg" with the
    // removed ones, so the cleanup must have gone by the other type.
    EXPECT_TRUE(manager->get_or_create(0)->has_configs_of_type(BCM_SYMBOL("cfg")));
    EXPECT_EQ(MANAGER::get_instance(), manager);
    MANAGER::destroy_instance();
    EXPECT_EQ(MANAGER::get_instance(), nullptr) << "no second manager";
}

} // namespace

namespace {

TEST_F(InProject, TheNameManagerNamesTheRevisionBeforeTheProject) {
    EXPECT_EQ(MANAGER::get_revision_name(), "rev");
    // The project still says "rev", so the changed answer proves that the name manager is asked
    // first.
    HDB_NAME_MGR::init(HDB_CMP_ACTION_PT_INSTANCE::create("compile", "other_rev", "fam", "1"));
    EXPECT_EQ(MANAGER::get_revision_name(), "other_rev");
    // Left set up, the name manager would go on naming "other_rev" for tests that run later in the
    // same process.
    HDB_NAME_MGR::uninit();
}

TEST_F(InProject, ACompressedFileReadsBackToo) {
    MANAGER written;
    written.set_location(3, {5, 6, 7, 1});
    // Writing through DBM_PDB takes the manager as an argument, so no singleton is needed. The
    // reader is given just the two names and has to find out about the compression from the file.
    ASSERT_TRUE(DBM_PDB<MANAGER>::write_file(&written, "rev", "packed", 6, CLW_COMPRESSION_LZMA2));
    MANAGER* const read = DBM_PDB<MANAGER>::read_file("rev", "packed");
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->get_location(3, false), GEN_COORD(5, 6, 7, 1));
    // The manager that read_file returns belongs to the caller.
    delete read;
    EXPECT_EQ(DBM_PDB<MANAGER>::read_file("rev", "absent"), nullptr);
}

TEST(ManagerClasses, AreRegisteredWithTheirLayoutHashes) {
    constexpr std::uint32_t fnv_offset = 0x811C9DC5;
    struct CASE {
        std::type_info const& type;
        std::uint32_t hash;
        PDB_SEGMENT_INFO segment;
    } const cases[] = {
        {typeid(VGL::NULL_DATA), fnv_offset, PDB_ANY_SEG_BASE::s_segment_info},
        {typeid(VGL::NULL_COORD), fnv_offset, PDB_ANY_SEG_BASE::s_segment_info},
        {typeid(GEN_COORD), pdb_type_id_hash(0xDC806354, typeid(VGL::BASIC_COORD<4, int>)),
         PDB_CDB_SEG_BASE::s_segment_info},
        {typeid(MANAGER), pdb_type_id_hash(0x6373C104, typeid(VTL_HASH_LITE<unsigned int, GEN_COORD>)),
         PDB_CDB_SEG_BASE::s_segment_info},
    };
    for (CASE const& each : cases) {
        // Looking the class up by its type shows that it was registered, besides giving the hash
        // and segment to compare.
        PDB_CLASS_INFO const& info = PDB_CLASS_INFO::of(each.type);
        EXPECT_EQ(info.m_layout_hash, each.hash) << each.type.name();
        EXPECT_EQ(info.m_segment_info, each.segment) << each.type.name();
    }
    // The hash that an object answers must equal the registered one.
    EXPECT_EQ(MANAGER().pdb_class_body_hash(), cases[3].hash);
}

// The layout hashes that saved files carry, worked out by hand: the seed folded with the bytes of the stored
// base's type name (FNV-1a, prime 16777619), or the untouched starting value for a class without fields.
TEST(ManagerClasses, AnswerTheLayoutHashesThatSavedFilesCarry) {
    // One FNV-1a step per byte: XOR first, then multiply, wrapping at 32 bits. Reading the text as
    // unsigned char keeps bytes above 127 from being sign-extended.
    auto const fold = [](std::uint32_t hash, std::string_view text) {
        for (unsigned char const c : text)
            hash = (hash ^ c) * 16777619u;
        return hash;
    };
    std::uint32_t const coord_hash = 0xEA559DBE;
    // The hash depends on the compiler's spelling of the type name. Checking that spelling first
    // makes a differently named type stop here and not as an unexplained hash mismatch.
    ASSERT_EQ(std::string_view(typeid(VGL::BASIC_COORD<4, int>).name()), "N3VGL11BASIC_COORDILm4EiEE");
    ASSERT_EQ(fold(0xDC806354, "N3VGL11BASIC_COORDILm4EiEE"), coord_hash);
    // Each class is checked twice, by what an object answers and by what is registered. The
    // coordinates 1 to 4 play no part, as the hash describes the layout and not the values.
    struct CASE {
        std::type_info const& type;
        std::uint32_t answered;
        std::uint32_t expected;
    } const cases[] = {
        {typeid(VGL::NULL_DATA), VGL::NULL_DATA().pdb_class_body_hash(), 0x811C9DC5},
        {typeid(VGL::NULL_COORD), VGL::NULL_COORD().pdb_class_body_hash(), 0x811C9DC5},
        {typeid(GEN_COORD), GEN_COORD(1, 2, 3, 4).pdb_class_body_hash(), coord_hash},
    };
    for (CASE const& each : cases) {
        SCOPED_TRACE(each.type.name());
        EXPECT_EQ(each.answered, each.expected);
        EXPECT_EQ(PDB_CLASS_INFO::of(each.type).m_layout_hash, each.expected);
    }
}

TEST(ManagerClassesDeath, RefuseFieldByFieldComparison) {
    // The expected message is the refusal itself, so null arguments are enough for these calls.
    struct CASE {
        std::function<void()> run;
        char const* message;
    } const cases[] = {
        {[] { VGL::NULL_DATA().is_auto_match_pdb_xfr(nullptr, nullptr); },
         "Auto-generation of VGL::NULL_DATA::is_auto_match_pdb_xfr is not enabled"},
        {[] { VGL::NULL_COORD().is_auto_match_pdb_xfr(nullptr, nullptr); },
         "Auto-generation of VGL::NULL_COORD::is_auto_match_pdb_xfr is not enabled"},
        {[] { GEN_COORD().is_auto_match_pdb_xfr(nullptr, nullptr); },
         "Auto-generation of GEN_COORD::is_auto_match_pdb_xfr is not enabled"},
        {[] { MANAGER().is_auto_match_pdb_xfr(nullptr, nullptr); },
         "Auto-generation of U2B2_CFG_DB_MANAGER::is_auto_match_pdb_xfr is not enabled"},
    };
    for (CASE const& each : cases)
        EXPECT_FATAL(each.run(), whole(each.message));
}

} // namespace
