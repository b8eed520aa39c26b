#include "host/core/fio_file_system.h"
#include "host/core/fio_path.h"
#include "host/core/gen_installation.h"
#include "tests/support/files.h"

#include <gmock/gmock.h>

#include <csignal>
#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>

TEST(Path, SplitsIntoFolderBaseNameAndExtension) {
    struct CASE {
        char const* path;
        char const* directory;
        char const* basename;
        char const* extension;
    };
    CASE const cases[] = {
        {"korbanel/ddb_kb120.hdr", "korbanel/", "ddb_kb120", "hdr"},
        {"ddb_kb120_pad.TXT.ddb", "", "ddb_kb120_pad.TXT", "ddb"},
        {"/opt/root/h/device_list", "/opt/root/h/", "device_list", ""},
        {"family.d/info", "family.d/", "info", ""},
        {".hidden", "", ".hidden", ""},
        {"ends_in_a_dot.", "", "ends_in_a_dot.", ""},
        {"just/a/folder/", "just/a/folder/", "", ""},
        {"", "", "", ""},
    };
    for (auto const [path, directory, basename, extension] : cases) {
        SCOPED_TRACE(path);
        FIO_PATH const split(path);
        EXPECT_EQ(split.directory(), directory);
        EXPECT_EQ(split.full_directory(), directory);
        EXPECT_EQ(split.basename(), basename);
        EXPECT_EQ(split.extension(), extension);
        EXPECT_EQ(split.fullpath(), path) << "the pieces make the path again";
        EXPECT_EQ(split.has_directory(), *directory != '\0');
        EXPECT_EQ(split.absolute(), *path == '/');
    }
}

TEST(Path, PiecesCanBeReplacedAndARelativePathStaysRelative) {
    FIO_PATH path("ddb_kb120.ddb");
    path.set_extension("");
    EXPECT_EQ(path.fullpath(), "ddb_kb120") << "the archive's path, from which segments are named";
    path.set_directory("korbanel");
    path.set_extension("hdr");
    EXPECT_EQ(path.fullpath(), "korbanel/ddb_kb120.hdr");
    EXPECT_FALSE(path.absolute());
    path.set_basename("ddb_kb120_pad");
    path.set_directory("/abs/");
    EXPECT_EQ(path.fullpath(), "/abs/ddb_kb120_pad.hdr");
    EXPECT_EQ(path.filename(), "ddb_kb120_pad.hdr");
    EXPECT_EQ(FIO_PATH("a/b.c"), FIO_PATH(std::string("a/") + "b.c"));
}

TEST(Path, SimplifyingTakesOutDotsParentStepsAndDoubledSeparators) {
    struct CASE {
        char const* path;
        char const* simplified;
    };
    CASE const cases[] = {
        {"h/./include/../a.txt", "h/a.txt"}, {"h//devices///a.txt", "h/devices/a.txt"}, {"./a.txt", "a.txt"},
        {"../up/a.txt", "../up/a.txt"},      {"/root/x/../y/./a.txt", "/root/y/a.txt"}, {"a.txt", "a.txt"},
    };
    for (auto const [path, simplified] : cases) {
        FIO_PATH simple(path);
        simple.become_simplified();
        EXPECT_EQ(simple.fullpath(), simplified) << path;
    }
}

TEST(FileSystem, ExistsHoldsForFoldersTooAndStatusTellsThemApart) {
    write_file("folder/file.txt", "x");
    EXPECT_TRUE(FIO_FILE_SYSTEM::exists("folder"));
    EXPECT_TRUE(FIO_FILE_SYSTEM::exists("folder/file.txt"));
    EXPECT_FALSE(FIO_FILE_SYSTEM::exists("folder/other.txt"));
    EXPECT_EQ(FIO_FILE_SYSTEM::status("folder"), FIO_FILE_SYSTEM::DIRECTORY);
    EXPECT_EQ(FIO_FILE_SYSTEM::status("folder/file.txt"), FIO_FILE_SYSTEM::REGULAR_FILE);
    EXPECT_EQ(FIO_FILE_SYSTEM::status("folder/other.txt"), FIO_FILE_SYSTEM::MISSING);
}

TEST(FileSystem, ReplacingAFileLeavesNoTraceOfTheWork) {
    write_file("out/a.txt", "old");
    EXPECT_FALSE(FIO_FILE_SYSTEM::replace_file("out/a.txt", std::string(100000, 'n')));
    EXPECT_EQ(read_file("out/a.txt"), std::string(100000, 'n'));
    EXPECT_TRUE(FIO_FILE_SYSTEM::replace_file("missing_folder/a.txt", "new"));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator("out"), {}), 1) << "only the file itself";
    EXPECT_EQ(FIO_FILE_SYSTEM::read_file("missing_folder/a.txt"), std::nullopt);
}

// Through a link only, so that a writer that renames over what it finds replaces the link and never a device.
TEST(FileSystem, ReplacingThroughALinkKeepsTheLinkAndNeverReplacesADevice) {
    write_file("kept/routes.rcf", "old");
    struct CASE {
        char const* link;
        char const* target;
        std::errc error;
    };
    CASE const cases[] = {
        {"latest.rcf", "kept/routes.rcf", std::errc{}},
        {"sink", "/dev/null", std::errc{}},
        {"full", "/dev/full", std::errc::no_space_on_device},
    };
    for (auto const& [link, target, error] : cases) {
        SCOPED_TRACE(link);
        std::filesystem::create_symlink(std::filesystem::absolute(target), link);
        EXPECT_EQ(FIO_FILE_SYSTEM::replace_file(link, "route 1 COMBOUT 0 : 2a : 2 DATAA 0\n").value(),
                  static_cast<int>(error));
        EXPECT_TRUE(std::filesystem::is_symlink(link));
    }
    EXPECT_EQ(read_file("kept/routes.rcf"), "route 1 COMBOUT 0 : 2a : 2 DATAA 0\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator("kept"), {}), 1) << "only the file itself";
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/null"));
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/full"));
}

// A child replaces the file again and again until it is killed, early or late in a write: what is left under
// the file's name is always one whole version, and the only other trace is the child's unfinished copy.
TEST(FileSystem, AWriterKilledAtAnyPointLeavesTheOldFileOrTheNewOneWhole) {
    std::string const old_contents(1 << 20, 'o');
    std::string const new_contents(4 << 20, 'n');
    write_file("kept/segment.cdb", old_contents);
    for (int const microseconds : {0, 300, 3000, 30000}) {
        SCOPED_TRACE(microseconds);
        pid_t const child = fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            for (;;) {
                FIO_FILE_SYSTEM::replace_file("kept/segment.cdb", new_contents);
                FIO_FILE_SYSTEM::replace_file("kept/segment.cdb", old_contents);
            }
        }
        usleep(microseconds);
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        std::string const left = read_file("kept/segment.cdb");
        EXPECT_TRUE(left == old_contents || left == new_contents) << left.size() << " bytes";
        for (auto const& entry : std::filesystem::directory_iterator("kept")) {
            std::string const name = entry.path().filename().string();
            EXPECT_TRUE(name == "segment.cdb" || name == "segment.cdb.unfinished" + std::to_string(child))
                << name;
        }
        std::filesystem::remove("kept/segment.cdb.unfinished" + std::to_string(child));
    }
}

TEST(Installation, TheRootEndsInASeparatorAndTheDeviceDatabaseDoesNot) {
    std::filesystem::create_directories("inst/devices");
    gen_set_veltrix_path("inst");
    std::string const root = std::filesystem::current_path().string() + "/inst";
    EXPECT_EQ(gen_get_veltrix_path(), root + "/") << "absolute, so that a change of folder does not move it";
    EXPECT_EQ(gen_get_device_db_fullpath(), root + "/devices");

    unsigned const generation = gen_get_veltrix_path_generation();
    gen_set_veltrix_path("inst/");
    EXPECT_EQ(gen_get_veltrix_path(), root + "/");
    EXPECT_NE(gen_get_veltrix_path_generation(), generation) << "what was read from the root is read again";

    gen_set_device_db_fullpath("elsewhere/db/");
    EXPECT_EQ(gen_get_device_db_fullpath(), std::filesystem::current_path().string() + "/elsewhere/db");
    gen_set_device_db_fullpath("");
    EXPECT_EQ(gen_get_device_db_fullpath(), root + "/devices");
}
