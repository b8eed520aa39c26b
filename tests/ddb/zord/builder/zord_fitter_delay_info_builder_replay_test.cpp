// What the builder leaves behind and what reads it back: a build replayed from the cache writes the same
// delay file as the build that made the cache, and every road to a body (the build, the delay file, the
// archive, the sibling library) ends in a body that answers every query alike.
#include "ddb/dev/catalogue/dev_family_info_mgr_body.h"
#include "ddb/dev/files/dev_path.h"
#include "ddb/dev/model/dev_basic_info.h"
#include "ddb/dev/model/dev_device.h"
#include "ddb/zord/model/zord_fitter_delay_info.h"
#include "ddb/zord/model/zord_fitter_delay_info_body.h"
#include "host/core/fio_path.h"
#include "host/core/gen_installation.h"
#include "host/core/gen_string.h"
#include "host/design/dmgr_utility.h"
#include "host/die/zord_die_builder.h"
#include "host/die/zord_die_info.h"
#include "host/names/dev_trait_enums.h"
#include "sample/devices/fdi_sample_die.h"
#include "tests/support/debug_log.h"
#include "tests/support/fatal.h"
#include "tests/support/files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fmt/format.h>
#include <string>

namespace {

/// The recipe's device made current with a bound handle, on a device database of the test's own, where
/// the archive of a corner is written.
class SAMPLE_HANDLE {
public:
    // The handle ends up bound but empty, and the caller picks how to fill it. Database path,
    // speed grade and current device are process-wide, so the tests create this object inside
    // child processes.
    explicit SAMPLE_HANDLE(FDI_SAMPLE_RECIPE const& recipe) {
        // Resolved against the working folder at this moment, so the test must have copied the
        // database there beforehand.
        gen_set_device_db_fullpath(std::filesystem::absolute("devices").string());
        DEV_FAMILY_INFO_MGR_BODY::get_instance()->read_default_family_data();
        DMGR_UTILITY::set_speed_grade("C6");
        DMGR_UTILITY::set_current_device(fdi_build_sample_device(recipe).release());
        m_die = DMGR_UTILITY::get_current_device()->get_die_info()->cast_to_zor_die_info();
        m_handle = zord_fdi_drl_mem_new();
        ZORD_DIE_BUILDER::set_fitter_delay_info(m_die, m_handle);
        zord_fdi_drl_set_die_info(m_handle, m_die);
    }
    // Undoes the constructor backwards: the die lets go of the handle before it is deleted, and
    // the device goes last because m_die came from it.
    ~SAMPLE_HANDLE() {
        ZORD_DIE_BUILDER::set_fitter_delay_info(m_die, nullptr);
        zord_fdi_drl_mem_delete(m_handle);
        DMGR_UTILITY::set_current_device(nullptr);
    }
    SAMPLE_HANDLE(SAMPLE_HANDLE const&) = delete;
    SAMPLE_HANDLE& operator=(SAMPLE_HANDLE const&) = delete;

    /// Builds when the file does not exist, reads it when it does.
    void load_from_ascii(std::string const& file) {
        // ASSERT_TRUE returns from the enclosing function, which must therefore be void; a failure
        // ends this method, not its caller.
        FIO_PATH path(file);
        ASSERT_TRUE(zord_fdi_drl_load_data_from_ascii(m_handle, m_die, path));
        ASSERT_TRUE(zord_fdi_drl_is_data_loaded(m_handle));
    }

    /// Where the host stores the slow corner's body: the family-level archive and the lower-cased
    /// speed-grade timing-model text.
    std::string corner_archive() const {
        DEV_BASIC_INFO const& basic_info = *m_die->get_device()->get_basic_info();
        FIO_PATH path;
        DEV_PATH::build_family_level_file_path(
            basic_info.get_external_family_view()->get_external_family_enum(),
            dstr_get_debug_string(basic_info.get_device_enum()), &path, false);
        // The text is appended without a separator. The speed grade must already be set, as the
        // constructor does, or the name would not be the one a later zord_fdi_drl_load_data looks
        // for.
        return path.fullpath() + stl_tolower(DMGR_UTILITY::get_speed_grade_timing_model_string(
                                     0, DMGR_UTILITY::get_loaded_timing_model_enum(0), false));
    }

    /// Every wire delay of a type that the body holds, every switch delay of a pair that it samples, in both
    /// power settings, and the LAB's adjustments: one line each.
    std::string answers() {
        // The lines follow the die's element order and then the port numbers, so texts from
        // different processes can be compared whole. fmt prints the shortest digits that read back
        // as the same value, so even a last-bit difference shows. For node 7 in setting 1 the wire
        // line starts with "w 7 1".
        std::string text;
        m_handle->load_delay_query_data(true);
        ZORD_ROUTE_INFO_BODY const& route = *m_die->get_route_info()->get_body();
        for (ZORD_ROUTE_ELEMENT const& element : route.get_element_list()) {
            unsigned const gid = ZORD_DIE_READER::gid(element);
            // Skipping a type also skips the switches that leave it. A body lacking a type or pair
            // that another holds yields fewer lines, so the comparison catches that too.
            if (!m_handle->has_fitter_delay_element(element.get_element_enum()))
                continue;
            for (int setting = 0; setting < 2; ++setting) {
                ZORD_DELAY const wire = m_handle->query_wire_delay(gid, CDB_PWR_TILE_SETTING_ENUM{setting});
                text += fmt::format("w {} {} {} {}\n", gid, setting, wire.rise_delay, wire.fall_delay);
                for (unsigned const to : zord_die_fanouts(element)) {
                    if (!m_handle->has_switch_property(element.get_element_enum(),
                                                       route.get_route_element(to)->get_element_enum()))
                        continue;
                    // Both ends get the same setting; mixed settings are not asked.
                    ZORD_DELAY const hop = m_handle->query_switch_delay(
                        gid, to, CDB_PWR_TILE_SETTING_ENUM{setting}, CDB_PWR_TILE_SETTING_ENUM{setting});
                    text +=
                        fmt::format("s {} {} {} {} {}\n", gid, to, setting, hop.rise_delay, hop.fall_delay);
                }
            }
        }
        // Port adjustments are asked in setting 0 only, which is what the empty braces give. A
        // port without one adds no line.
        for (int port = 0; port < DB_MAX_INPUT_PORT_TYPE; ++port)
            if (m_handle->has_leim_switch_adjustment_delay(DB_INPUT_PORT_TYPE{port})) {
                ZORD_DELAY const delta = m_handle->get_leim_switch_adjustment_delay(
                    DB_INPUT_PORT_TYPE{port}, CDB_PWR_TILE_SETTING_ENUM{});
                text += fmt::format("i {} {} {}\n", port, delta.rise_delay, delta.fall_delay);
            }
        for (int port = 0; port < DB_MAX_OUTPUT_PORT_TYPE; ++port)
            if (m_handle->has_lab_output_mode_delta_delay(DB_OUTPUT_PORT_TYPE{port})) {
                ZORD_DELAY const delta = m_handle->get_lab_output_mode_delta_delay(
                    DB_OUTPUT_PORT_TYPE{port}, CDB_PWR_TILE_SETTING_ENUM{});
                text += fmt::format("o {} {} {}\n", port, delta.rise_delay, delta.fall_delay);
            }
        m_handle->free_delay_query_data();
        return text;
    }

    ZORD_DIE_INFO* m_die = nullptr;
    // Owned here and deleted in the destructor, whereas m_die is borrowed from the current device.
    ZORD_FITTER_DELAY_INFO* m_handle = nullptr;
};

/// The only file in the folder whose name ends so.
std::string file_ending_in(std::string const& ending) {
    // Searches the working folder itself, not subfolders such as devices. No match gives an empty
    // string, which the caller has to check; a second match fails the test.
    std::string found;
    for (auto const& entry : std::filesystem::directory_iterator("."))
        if (entry.path().filename().string().ends_with(ending)) {
            EXPECT_TRUE(found.empty()) << found << " and " << entry.path();
            found = entry.path().filename().string();
        }
    return found;
}

struct CASE {
    char const* name;
    FDI_SAMPLE_RECIPE recipe;
};
CASE const s_cases[] = {{"family 50", FDI_SAMPLE_FAMILY_50}, {"family 6", FDI_SAMPLE_FAMILY_6}};

// The first child samples and leaves both the delay file and the cache. Deleting only the delay
// file makes the second child build again from the cache. The parent compares the files, since
// nothing in a child's memory reaches it.
TEST(Replay, FromTheCacheInANewProcessTheDelayFileIsByteIdenticalAndTheCacheUntouched) {
    for (CASE const& c : s_cases) {
        SCOPED_TRACE(c.name);
        TEMPORARY_FOLDER folder;
        std::filesystem::copy(gen_get_device_db_fullpath(), "devices",
                              std::filesystem::copy_options::recursive);
        IN_CHILD_PROCESS({
            SAMPLE_HANDLE sample(c.recipe);
            sample.load_from_ascii("die.fdi");
        });
        std::string const cache = file_ending_in("_fdi_cache.ddb");
        ASSERT_FALSE(cache.empty());
        std::string const first = read_file("die.fdi");
        std::string const cached = read_file(cache);
        // Equal bytes alone would not reveal a cache rewritten with the same content; the write
        // time does.
        auto const cache_time = std::filesystem::last_write_time(cache);
        ASSERT_FALSE(first.empty());

        // If the file stayed, the next load would read it instead of building, and the comparison
        // would prove nothing.
        std::filesystem::remove("die.fdi");
        IN_CHILD_PROCESS({
            DEBUG_LOG log("ZORD_FDI");
            SAMPLE_HANDLE sample(c.recipe);
            sample.load_from_ascii("die.fdi");
            auto const said = [&](std::string const& part) {
                // The log lives in the child, so the messages are checked there; a part may match
                // anywhere in a line.
                return std::ranges::any_of(log.lines(), [&](std::string const& line) {
                    return line.find(part) != std::string::npos;
                });
            };
            EXPECT_TRUE(said("loading FDI cache from PDB"));
            EXPECT_FALSE(said("writing FDI cache to PDB"));
        });
        // Comparing inside EXPECT_TRUE keeps a failure from printing both files in full.
        EXPECT_TRUE(read_file("die.fdi") == first) << "the replay wrote another delay file";
        EXPECT_TRUE(read_file(cache) == cached);
        EXPECT_EQ(std::filesystem::last_write_time(cache), cache_time);

        if (c.recipe.m_family != DEV_FAMILY_CORVANE)
            continue;
        // Without the cache, the build samples again and comes to the same file.
        std::filesystem::remove("die.fdi");
        // With the cache left in place this would be a second replay.
        std::filesystem::remove(cache);
        IN_CHILD_PROCESS({
            SAMPLE_HANDLE sample(c.recipe);
            sample.load_from_ascii("die.fdi");
        });
        EXPECT_TRUE(read_file("die.fdi") == first) << "a build without cache wrote another delay file";
    }
}

// The first child's answers are the reference. Each later child fills its handle by another road
// and writes its own text, which must equal that reference.
TEST(Replay, TheBuiltTheFileReadTheArchiveReadAndTheSiblingsBodiesAnswerAlike) {
    for (CASE const& c : s_cases) {
        SCOPED_TRACE(c.name);
        TEMPORARY_FOLDER folder;
        std::filesystem::copy(gen_get_device_db_fullpath(), "devices",
                              std::filesystem::copy_options::recursive);
        IN_CHILD_PROCESS({
            SAMPLE_HANDLE sample(c.recipe);
            sample.load_from_ascii("die.fdi");
            write_file("built.txt", sample.answers());
            FIO_PATH archive(sample.corner_archive());
            ASSERT_TRUE(zord_fdi_drl_write_data_to_pdb(sample.m_handle, archive));
        });
        std::string const built = read_file("built.txt");
        // Two texts without such lines would agree while proving nothing about switches or LAB
        // inputs. The leading newline is sound because a switch line comes after its node's wire
        // line.
        ASSERT_NE(built.find("\ns "), std::string::npos) << "no switch was asked";
        ASSERT_NE(built.find("\ni "), std::string::npos) << "no LAB input adjustment was asked";
        // The same call as before, but die.fdi now exists, so it is read instead of built.
        IN_CHILD_PROCESS({
            SAMPLE_HANDLE sample(c.recipe);
            sample.load_from_ascii("die.fdi");
            write_file("ascii.txt", sample.answers());
        });
        EXPECT_TRUE(read_file("ascii.txt") == built) << "the file read answers otherwise";
        IN_CHILD_PROCESS({
            SAMPLE_HANDLE sample(c.recipe);
            ASSERT_TRUE(zord_fdi_drl_load_data(sample.m_handle));
            write_file("archive.txt", sample.answers());
        });
        EXPECT_TRUE(read_file("archive.txt") == built) << "the archive read answers otherwise";

        // The sibling builds a body of its own and stores it where the next load finds it.
        std::filesystem::remove_all("devices");
        // A fresh copy drops the archive written by the first child, so that one cannot answer the
        // last load. The parent still knows the original database path because only the children
        // redirect it.
        std::filesystem::copy(gen_get_device_db_fullpath(), "devices",
                              std::filesystem::copy_options::recursive);
        // The trait is set after the constructor, which reads the default family data, and before
        // the load that depends on it. The file needs a new name: die.fdi still exists and would
        // be read without any build.
        IN_CHILD_PROCESS({
            gen_set_library_path(build_path("lib"));
            SAMPLE_HANDLE sample(c.recipe);
            auto& traits = DEV_FAMILY_INFO_MGR_BODY::get_instance()->get_desc_of(c.recipe.m_family)->traits;
            traits.set(DEV_FAMILY_TRAIT_EXTERNAL_DELAY_BUILDER);
            FIO_PATH path("forge.fdi");
            ASSERT_TRUE(zord_fdi_drl_load_data_from_ascii(sample.m_handle, sample.m_die, path));
        });
        ASSERT_TRUE(std::filesystem::exists("forge.fdi"));
        // The trait and library path ended with the previous child, so this one takes the plain
        // load and sees only what was stored on disk.
        IN_CHILD_PROCESS({
            SAMPLE_HANDLE sample(c.recipe);
            ASSERT_TRUE(zord_fdi_drl_load_data(sample.m_handle));
            write_file("forge.txt", sample.answers());
        });
        EXPECT_TRUE(read_file("forge.txt") == built) << "the sibling's body answers otherwise";
    }
}

} // namespace
