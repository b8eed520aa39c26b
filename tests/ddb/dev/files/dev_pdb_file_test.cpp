/*
 * Round-trips a small persisted class through archive files and checks the rules that steer
 * compression, timing lines and failures. The fixture registers the class and holds one root with
 * known values; the tests write it, then read it back or inspect the raw bytes. Two constant rule
 * sets serve as the baseline, and a test that needs other behaviour changes one field of a copy.
 * File names are relative, so the archives land in the current folder. Failures come in four forms
 * here: null, false, an exception and a fatal error.
 */
#include "ddb/dev/files/dev_path.h"
#include "ddb/dev/files/dev_pdb_file.h"
#include "h/pdb_stl_sys.h"
#include "tests/support/debug_log.h"
#include "tests/support/fatal.h"
#include "tests/support/files.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Destructions are counted in a static that no test resets, so a test must compare the count
// before and after a step, not its absolute value.
struct SAMPLE_ROOT : PDB_OBJECT<SAMPLE_ROOT> {
    ~SAMPLE_ROOT() { ++s_destroyed; }
    static inline int s_destroyed = 0;
    // m_derived is not listed, so it is not stored and stays 0 unless a read callback fills it.
    static void pdb_fields(PDB_FIELDS<SAMPLE_ROOT>& fields) {
        fields.seed(0x1f2e3d4c);
        PDB_FIELD(m_name);
        PDB_FIELD(m_width);
    }
    std::string m_name;
    int m_width = 0;
    /// Set only by the loader, from the stored fields.
    int m_derived = 0;
};

// The %.0f prints whole seconds, which is why the tests can match the time with [0-9]+.
DEV_PDB_WRITE_RULES const s_write_rules{"sample extension", "Spent %.0f seconds writing sample to PDB: %s",
                                        DEV_PDB_LEVEL_RULE::LZMA2};
// The null is the open message. Without one, a file that does not open reads as null;
// BrokenRulesAreFatal sets one on a copy, and the failure becomes fatal.
DEV_PDB_READ_RULES const s_read_rules{"sample read extension", nullptr,
                                      "Spent %.0f seconds loading sample from PDB: %s"};

class PdbFile : public testing::Test {
protected:
    // Runs before each test of the fixture, so the same class is registered repeatedly within one
    // process.
    void SetUp() override { pdb_register_classes<SAMPLE_ROOT>(); }

    SAMPLE_ROOT m_root = [] {
        SAMPLE_ROOT root;
        root.m_name = std::string(300, 'q'); // shows as it is only when stored uncompressed
        root.m_width = 27;
        return root;
    }();
};

// Only the last extension counts, so a.ddb.txt fails. A bare .ddb fails too, as a name that starts
// with its only dot has no extension.
TEST(PdbPath, ArchivesAreTheDdbExtensionInAnyCase) {
    for (char const* path : {"a.ddb", "dir/a.DDB", "a.Ddb", "x.y.ddb"})
        EXPECT_TRUE(DEV_PATH::is_pdb_file(path)) << path;
    for (char const* path : {"a.hdr", "a", "ddb", "a.ddb.txt", "a.ddbx", ".ddb"})
        EXPECT_FALSE(DEV_PATH::is_pdb_file(path)) << path;
}

TEST_F(PdbFile, RootWrittenAtAnyLevelReadsBackWithItsDerivedData) {
    struct CASE {
        char const* path;
        /// The timing lines name the path at which the archive opened: without its extension.
        char const* logged;
    };
    for (auto const [path, logged] : {CASE{"sample.ddb", "sample"}, CASE{"SAMPLE2.DDB", "SAMPLE2"}}) {
        SCOPED_TRACE(path);
        DEBUG_LOG log("DEV");
        ASSERT_TRUE(dev_write_pdb_file(&m_root, path, 9, s_write_rules));
        // The callback needs the stored width already in place: 27 * 2 gives the 54 checked below,
        // while an unread width of 0 would give 0.
        auto const read = dev_read_pdb_file<SAMPLE_ROOT>(
            path, s_read_rules, [](SAMPLE_ROOT& root) { root.m_derived = root.m_width * 2; });
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->m_name, m_root.m_name);
        EXPECT_EQ(read->m_width, 27);
        EXPECT_EQ(read->m_derived, 54);
        // ElementsAre demands exactly these two lines, the write before the read. MatchesRegex
        // covers the whole line, so a path logged with its extension would fail.
        EXPECT_THAT(
            log.lines(),
            testing::ElementsAre(
                testing::MatchesRegex(std::string("Spent [0-9]+ seconds writing sample to PDB: ") + logged),
                testing::MatchesRegex(std::string("Spent [0-9]+ seconds loading sample from PDB: ") +
                                      logged)));
    }
    // The persistence library adds the extension, in lower case, to the path without its own.
    EXPECT_TRUE(std::filesystem::exists("SAMPLE2.ddb"));
}

// The name is 300 equal letters, so finding it whole in the file's bytes means that nothing was
// compressed. LZMA2 packs even at level 1, the second rule stores plainly at 0, and the last two
// store plainly although 9 is passed.
TEST_F(PdbFile, LevelRulesChooseTheCompression) {
    ASSERT_TRUE(dev_write_pdb_file(&m_root, "packed.ddb", 1, s_write_rules));
    EXPECT_EQ(read_file("packed.ddb").find(m_root.m_name), std::string::npos);
    DEV_PDB_WRITE_RULES zero_is_none = s_write_rules;
    zero_is_none.m_level_rule = DEV_PDB_LEVEL_RULE::LZMA2_OR_NONE_AT_ZERO;
    ASSERT_TRUE(dev_write_pdb_file(&m_root, "plain.ddb", 0, zero_is_none));
    EXPECT_NE(read_file("plain.ddb").find(m_root.m_name), std::string::npos);
    DEV_PDB_WRITE_RULES never = s_write_rules;
    never.m_level_rule = DEV_PDB_LEVEL_RULE::NONE;
    ASSERT_TRUE(dev_write_pdb_file(&m_root, "never.ddb", 9, never));
    EXPECT_NE(read_file("never.ddb").find(m_root.m_name), std::string::npos);
    EXPECT_EQ(dev_read_pdb_file<SAMPLE_ROOT>("never.ddb", s_read_rules)->m_width, 27);
    DEV_PDB_WRITE_RULES never_at_zero = s_write_rules;
    never_at_zero.m_level_rule = DEV_PDB_LEVEL_RULE::NONE_REFUSING_ZERO;
    ASSERT_TRUE(dev_write_pdb_file(&m_root, "plain_too.ddb", 9, never_at_zero));
    EXPECT_NE(read_file("plain_too.ddb").find(m_root.m_name), std::string::npos);
}

TEST_F(PdbFile, RulesWithoutATimingLineLogNothing) {
    DEV_PDB_WRITE_RULES silent_write = s_write_rules;
    silent_write.m_timing_format = nullptr;
    DEV_PDB_READ_RULES silent_read = s_read_rules;
    silent_read.m_timing_format = nullptr;
    DEBUG_LOG log("DEV");
    ASSERT_TRUE(dev_write_pdb_file(&m_root, "sample.ddb", 9, silent_write));
    ASSERT_NE(dev_read_pdb_file<SAMPLE_ROOT>("sample.ddb", silent_read), nullptr);
    EXPECT_THAT(log.lines(), testing::IsEmpty());
}

TEST_F(PdbFile, ReadingIntoAHeldRootFreesItFirst) {
    ASSERT_TRUE(dev_write_pdb_file(&m_root, "sample.ddb", 9, s_write_rules));
    // The archive class takes the path without its extension, unlike the two helper functions.
    PDB_ARCHIVE archive("sample");
    SAMPLE_ROOT* root = new SAMPLE_ROOT;
    root->m_width = 3;
    int const destroyed = SAMPLE_ROOT::s_destroyed;
    ASSERT_TRUE(pdb_read_(root, archive, ""));
    // Ownership is taken after the read because the read frees the old object and changes the
    // pointer. An owner made earlier would free the old object a second time.
    std::unique_ptr<SAMPLE_ROOT> const owner(root);
    EXPECT_EQ(SAMPLE_ROOT::s_destroyed, destroyed + 1) << "the held root is freed";
    EXPECT_EQ(root->m_width, 27);
}

TEST_F(PdbFile, MissingFileReadsAsNull) {
    EXPECT_EQ(dev_read_pdb_file<SAMPLE_ROOT>("missing.ddb", s_read_rules), nullptr);
}

// Half of a valid file still opens, so this ends in an exception, not in the null that a missing
// file gives.
TEST_F(PdbFile, DamagedFileThrowsAndBuildsNothing) {
    ASSERT_TRUE(dev_write_pdb_file(&m_root, "sample.ddb", 9, s_write_rules));
    std::string bytes = read_file("sample.ddb");
    bytes.resize(bytes.size() / 2);
    write_file("sample.ddb", bytes);
    EXPECT_THROW(dev_read_pdb_file<SAMPLE_ROOT>("sample.ddb", s_read_rules), PDB_DATABASE_EXCEPTION);
}

TEST_F(PdbFile, FailedWriteIsFalseAndLeavesNoFile) {
    std::filesystem::create_directory("taken.ddb"); // a folder where the file should go
    testing::internal::CaptureStderr();
    // A folder with the archive's own name makes the write return false, whereas a missing parent
    // folder is fatal in BrokenRulesAreFatal.
    EXPECT_FALSE(dev_write_pdb_file(&m_root, "taken.ddb", 9, s_write_rules));
    EXPECT_THAT(testing::internal::GetCapturedStderr(), testing::Not(testing::IsEmpty()));
    EXPECT_TRUE(std::filesystem::is_directory("taken.ddb"));
}

TEST_F(PdbFile, BrokenRulesAreFatal) {
    DEV_PDB_READ_RULES checked = s_read_rules;
    checked.m_open_message = "archive did not open";
    EXPECT_FATAL(dev_write_pdb_file(&m_root, "sample.hdr", 9, s_write_rules), "sample extension");
    EXPECT_FATAL(dev_write_pdb_file(&m_root, "sample", 9, s_write_rules), "sample extension");
    EXPECT_FATAL(dev_write_pdb_file(&m_root, "sample.ddb", 0, s_write_rules), "compression_level != 0");
    EXPECT_FATAL(dev_write_pdb_file(&m_root, "no/folder/sample.ddb", 9, s_write_rules), "archive.is_open()");
    DEV_PDB_WRITE_RULES never_at_zero = s_write_rules;
    never_at_zero.m_level_rule = DEV_PDB_LEVEL_RULE::NONE_REFUSING_ZERO;
    EXPECT_FATAL(dev_write_pdb_file(&m_root, "sample.ddb", 0, never_at_zero), "compression_level != 0");
    // Both the folder and the level are wrong here, and the open failure is the one reported, so
    // the archive is opened before this rule checks the level.
    EXPECT_FATAL(dev_write_pdb_file(&m_root, "no/folder/sample.ddb", 0, never_at_zero), "archive.is_open()");
    EXPECT_FATAL(dev_read_pdb_file<SAMPLE_ROOT>("sample.txt", s_read_rules), "sample read extension");
    EXPECT_FATAL(dev_read_pdb_file<SAMPLE_ROOT>("no/folder/sample.ddb", checked), "archive did not open");
}

} // namespace
