/*
 * Tests how a die's delay handle gets its data through real files: loading and writing the archive
 * of a timing corner, folding two corners into scaling factors, and having a sibling library build
 * delays. The fixture sets up a database folder and the names of both corners, then ties a handle
 * to a sample die in both directions. Most tests write a prepared body to the path a corner is
 * read from and then load it through the handle. The family traits, the database root and the
 * configuration are shared by the whole process, so a test that changes the traits relies on
 * TearDown to put them back.
 */
#include "ddb/dev/catalogue/dev_family_info_mgr_body.h"
#include "ddb/dev/files/dev_path.h"
#include "ddb/dev/model/dev_basic_info.h"
#include "ddb/dev/model/dev_device.h"
#include "ddb/zord/model/zord_fitter_delay_info.h"
#include "host/core/cfg_settings.h"
#include "host/core/fio_path.h"
#include "host/core/gen_installation.h"
#include "host/design/dmgr_utility.h"
#include "host/die/zord_die_builder.h"
#include "host/die/zord_die_info.h"
#include "host/names/dev_device_list.h"
#include "sample/devices/korbanel_sample_device.h"
#include "tests/ddb/zord/model/body_builders.h"
#include "tests/support/debug_log.h"
#include "tests/support/fatal.h"
#include "tests/support/files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <regex>

namespace {

auto const setting = [](int value) { return static_cast<CDB_PWR_TILE_SETTING_ENUM>(value); };
auto const type = [](int value) { return static_cast<DEV_ELEMENT_ENUM>(value); };

/// A sample die with an empty device database beside it, and a handle bound to the die. The corners' timing
/// models have mixed-case names, which the segment names take in lower case.
class DelayArchive : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(DEV_FAMILY_INFO_MGR_BODY::get_instance()->read_default_family_data());
        std::string const root = (std::filesystem::current_path() / "devices").string();
        // The family's folder is created but left empty, so a first load finds no archive.
        std::filesystem::create_directories(root + "/" + DEV_DEVICE_LIST::get().folder(DEV_FAMILY_KORBANEL));
        gen_set_device_db_fullpath(root);
        DMGR_UTILITY::set_speed_grade("Ck7");
        // corner_path() asks for these model names again when it builds a file name, so both
        // corners are set before a path is made.
        DMGR_UTILITY::set_loaded_timing_model_enum(DAT_SLOW_MODEL, DEV_TIMING_MODEL_SLOW);
        DMGR_UTILITY::set_loaded_timing_model_enum(DAT_FAST_MODEL, DEV_TIMING_MODEL_FAST);
        m_die = m_sample.m_device->get_die_info()->cast_to_zor_die_info();
        m_handle = bind_new_handle();
        // Copied before the test body runs, so it holds the traits as the catalogue gave them.
        m_family_traits = family_desc()->traits;
    }

    /// The tests give the family traits; the catalogue outlives them.
    void TearDown() override {
        family_desc()->traits = m_family_traits;
        // The die lets go of the handle before the handle is deleted. The sample that owns the die
        // is destroyed only after TearDown, and without this step it would still hold a dangling
        // pointer.
        ZORD_DIE_BUILDER::set_fitter_delay_info(m_die, nullptr);
        zord_fdi_drl_mem_delete(m_handle);
    }

    // Returns the live entry of the singleton catalogue, not a copy, so a trait changed through it
    // affects code that asks about the family from then on.
    static DEV_FAMILY_DESC* family_desc() {
        return DEV_FAMILY_INFO_MGR_BODY::get_instance()->get_desc_of(DEV_FAMILY_KORBANEL);
    }

    // The order matters: the die must hold the handle before the handle is told its die, because
    // setting the die asserts that the die already refers back to this body. The last test shows
    // that failure.
    ZORD_FITTER_DELAY_INFO* bind_new_handle() {
        ZORD_FITTER_DELAY_INFO* const handle = zord_fdi_drl_mem_new();
        ZORD_DIE_BUILDER::set_fitter_delay_info(m_die, handle);
        zord_fdi_drl_set_die_info(handle, m_die);
        return handle;
    }

    /// Where the body of a corner is read from, without the segment's "_fdi.ddb".
    std::string corner_path(dat_timing_models corner) const {
        FIO_PATH path;
        DEV_PATH::build_family_level_file_path(DEV_FAMILY_KORBANEL, device_name(), &path, false);
        std::string model = DMGR_UTILITY::get_speed_grade_timing_model_string(
            corner, DMGR_UTILITY::get_loaded_timing_model_enum(corner), false);
        // Only the model part is lowered, and the folder and device name keep their case. The cast
        // to unsigned char is needed because tolower is undefined for negative values other than
        // EOF.
        for (char& c : model)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return path.fullpath() + model;
    }

    // A data file name given in the basic info wins; otherwise the name comes from the device
    // enum.
    std::string device_name() const {
        DEV_BASIC_INFO const& info = *m_die->get_device()->get_basic_info();
        return info.is_valid_string_enum(DEV_BASIC_INFO_STRING_DATA_FILE_DEVICE_NAME)
                   ? info.get_string_data(DEV_BASIC_INFO_STRING_DATA_FILE_DEVICE_NAME)
                   : dstr_get_debug_string(info.get_device_enum());
    }

    /// Gives the family trait 180. The sibling keeps its cache by the name of a real device, which the
    /// generic sample is not, so the sample takes the family's first device.
    void let_the_sibling_build_delays() const {
        DEV_FAMILY_INFO_MGR_BODY::get_instance()
            ->get_desc_of(DEV_FAMILY_KORBANEL)
            ->traits.set(DEV_FAMILY_TRAIT_EXTERNAL_DELAY_BUILDER);
        // device_name() can fall back to this enum, so a path built before this call may differ
        // from one built after it. The trait is undone by TearDown.
        m_die->get_device()->get_basic_info()->get_body()->set_enum_data(
            DEV_BASIC_INFO_ENUM_DEVICE, DEV_DEVICE_LIST::get().first_device(DEV_FAMILY_KORBANEL));
    }

    /// Writes the body, loaded, where the corner's body is read from.
    void write_corner(ZORD_FITTER_DELAY_INFO_BODY& body, dat_timing_models corner) const {
        // A body not marked as loaded writes nothing and still reports success, so without this
        // line the assertion would pass with no file on disk.
        body.set_data_loaded(true);
        ASSERT_TRUE(body.write_data_to_pdb(FIO_PATH(corner_path(corner))));
    }

    // Members are destroyed in reverse order, so being declared first keeps the folder in place
    // until the sample is gone.
    TEMPORARY_FOLDER m_folder;
    KORBANEL_SAMPLE_DEVICE m_sample = korbanel_build_sample_device({});
    ZORD_DIE_INFO* m_die = nullptr;
    ZORD_FITTER_DELAY_INFO* m_handle = nullptr;
    DEV_FAMILY_TRAITS m_family_traits;
};

TEST_F(DelayArchive, AFreshHandleLoadsTheStoredBodyBoundToItsDie) {
    EXPECT_FALSE(zord_fdi_drl_is_data_loaded(m_handle));
    // A missing archive is an ordinary false result, and the handle stays usable for the load
    // below.
    EXPECT_FALSE(zord_fdi_drl_load_data(m_handle)) << "no archive yet";
    EXPECT_FALSE(zord_fdi_drl_is_data_loaded(m_handle));

    auto const written = make_filled_body();
    // Only the slow corner is written, so the plain load that follows must take its data from that
    // one.
    write_corner(*written, DAT_SLOW_MODEL);
    ASSERT_TRUE(std::filesystem::exists(corner_path(DAT_SLOW_MODEL) + "_fdi.ddb"));

    ASSERT_TRUE(zord_fdi_drl_load_data(m_handle));
    EXPECT_TRUE(zord_fdi_drl_is_data_loaded(m_handle));
    ZORD_FITTER_DELAY_INFO_BODY const& read = *m_handle->get_body();
    EXPECT_EQ(read.get_die_info(), m_die);
    EXPECT_EQ(read.get_internal_family(), DEV_FAMILY_KORBANEL);
    EXPECT_EQ(read.get_switch_delay_lookup(), (MEM_VECTOR<int>{35, 48, 52}));
    // Reading by node through the id pattern needs both the node's group mapping and the group's
    // delays to have come through the archive.
    EXPECT_EQ(read.get_fitter_delay_element(type(30))
                  ->cast_to_id_pattern()
                  ->get_simple_delays(0x40000003u, setting(1))
                  .fall_delay,
              75e-12f);
    EXPECT_EQ(m_handle->get_per_wc_wire_position_delay(6, 2).rise_delay, 4e-12f);
    EXPECT_TRUE(zord_fdi_drl_load_data(m_handle)) << "a loaded handle reads nothing";

    // Destroying the data clears the loaded state, so the same handle can be filled again, this
    // time by the call that takes the die and goes to the archive directly.
    zord_fdi_drl_destory_data(m_handle);
    EXPECT_FALSE(zord_fdi_drl_is_data_loaded(m_handle));
    EXPECT_TRUE(zord_fdi_drl_load_data_from_pdb(m_handle, m_die));
    EXPECT_TRUE(m_handle->get_body()->has_fitter_delay_element(type(1801)));
}

TEST_F(DelayArchive, TheArchiveIsCompressedAtTheLevelOfItsSettingAndTheWriteIsLogged) {
    auto const written = make_filled_body();
    written->set_data_loaded(true);
    struct CASE {
        char const* setting;
        char const* logged;
    };
    // An empty setting means the default level of 7, while "0" is a real level of its own, so the
    // two must not be treated alike.
    for (CASE const c : {CASE{"", "Compression Level: 7"}, CASE{"0", "Compression Level: 0"}}) {
        SCOPED_TRACE(c.logged);
        cfg_set_value("ddb_compression_level", c.setting);
        std::string const path = corner_path(DAT_SLOW_MODEL);
        // Opened before the write, so that it catches the lines the write logs.
        DEBUG_LOG log("ZORD_FDI");
        ASSERT_TRUE(written->write_data_to_pdb(FIO_PATH(path)));
        // The configuration is shared by the process, so the setting goes back to empty before the
        // archive is read.
        cfg_set_value("ddb_compression_level", "");
        // The elapsed time differs between runs, so its digits are matched by a pattern.
        std::regex const spent("^Spent [0-9]+ seconds writing fitter delay info to PDB: " + path + "$");
        // Exactly one line is expected, so logging the level twice for one write would fail as
        // well.
        EXPECT_EQ(std::count(log.lines().begin(), log.lines().end(), c.logged), 1);
        EXPECT_EQ(std::count_if(log.lines().begin(), log.lines().end(),
                                [&](std::string const& line) { return std::regex_match(line, spent); }),
                  1);
        // Either level reads back.
        std::unique_ptr<ZORD_FITTER_DELAY_INFO_BODY> const read(
            ZORD_FITTER_DELAY_INFO_BODY::load_data_from_pdb(m_die, false));
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->get_switch_delay_lookup(), (MEM_VECTOR<int>{35, 48, 52}));
    }
}

TEST_F(DelayArchive, AnUnloadedBodyWritesNothingAndATruncatedArchiveThrows) {
    std::string const path = corner_path(DAT_SLOW_MODEL);
    FIO_PATH target(path);
    // Having nothing to write counts as success, so the return value alone does not tell whether a
    // file was made; the next line looks for it.
    EXPECT_TRUE(zord_fdi_drl_write_data_to_pdb(m_handle, target));
    EXPECT_FALSE(std::filesystem::exists(path + "_fdi.ddb"));

    auto const written = make_filled_body();
    write_corner(*written, DAT_SLOW_MODEL);
    // Cutting the file to a third leaves an archive that exists but ends early. This case throws,
    // unlike a missing archive, for which the load returns false.
    std::filesystem::resize_file(path + "_fdi.ddb", std::filesystem::file_size(path + "_fdi.ddb") / 3);
    EXPECT_THROW(zord_fdi_drl_load_data(m_handle), PDB_DATABASE_EXCEPTION);
    // After the exception the handle must not pass for loaded with partly read data.
    EXPECT_FALSE(zord_fdi_drl_is_data_loaded(m_handle));
}

/// Both corners' samples fold into min/max factors for a family with several operating conditions and
/// rise/fall delays. With D = (10, 20) ps at the default corner and M = (8, 14) ps at the fast one, the
/// rise-based factor is widened by 1 and 20/10 at corner 0 and by 8/10 and 14/10 at corner 1; the
/// fall-based one by 1 and 10/20, then by 8/20 and 14/20.
TEST_F(DelayArchive, TwoCornersFoldIntoTheScalingFactors) {
    auto& traits = DEV_FAMILY_INFO_MGR_BODY::get_instance()->get_desc_of(DEV_FAMILY_KORBANEL)->traits;
    traits.set(DEV_FAMILY_TRAIT_SEVERAL_OPERATING_CONDITIONS);
    traits.set(DEV_FAMILY_TRAIT_RISE_FALL_DELAYS);
    // The rise/fall trait has effect only while the single-edge trait is off, so setting one
    // without clearing the other might not be enough.
    traits.clear(DEV_FAMILY_TRAIT_SINGLE_EDGE_DELAYS);
    ASSERT_TRUE(m_handle->get_body()->has_multiple_operating_conditions());
    ASSERT_TRUE(m_handle->get_body()->has_risefall_support());

    // Both bodies carry one sample for the same factor and setting, which is what lets the two
    // corners be compared with each other.
    ZORD_FITTER_DELAY_INFO_BODY normal, fast;
    normal.add_scaling_factor_computation_data(ZORD_FITTER_DELAY_INFO::SCALING_FACTOR_ROUTE_LOCAL, setting(0),
                                               ZORD_DELAY(10e-12f, 20e-12f));
    fast.add_scaling_factor_computation_data(ZORD_FITTER_DELAY_INFO::SCALING_FACTOR_ROUTE_LOCAL, setting(0),
                                             ZORD_DELAY(8e-12f, 14e-12f));
    write_corner(normal, DAT_SLOW_MODEL);
    write_corner(fast, DAT_FAST_MODEL);

    // Both archives must be in place before this call, since the factors need the delays of the
    // default corner and of the fast one.
    ASSERT_TRUE(m_handle->load_data(true));
    struct CASE {
        dat_timing_models corner;
        bool fall_based;
        float low;
        float high;
    };
    // The low value is the smaller ratio and the high value the larger. For the fast corner based
    // on fall, 8/20 = 0.4 and 14/20 = 0.7.
    CASE const cases[] = {
        {DAT_SLOW_MODEL, false, 1.0f, 2.0f},
        {DAT_FAST_MODEL, false, 0.8f, 1.4f},
        {DAT_SLOW_MODEL, true, 0.5f, 1.0f},
        {DAT_FAST_MODEL, true, 0.4f, 0.7f},
    };
    for (CASE const& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "corner " << c.corner << (c.fall_based ? " fall" : " rise") << " based");
        auto const [low, high] = m_handle->get_delay_scaling_factors(
            ZORD_FITTER_DELAY_INFO::SCALING_FACTOR_ROUTE_LOCAL, c.corner, c.fall_based, setting(0), true);
        EXPECT_FLOAT_EQ(low, c.low);
        EXPECT_FLOAT_EQ(high, c.high);
    }
    ZORD_FITTER_DELAY_INFO_BODY const& body = *m_handle->get_body();
    // The pair 1e30 and 0 is the start of a min/max search: the first factor replaces both ends.
    // Folding in 0.8 and then 1.4 would give 0.8 and 1.4, so an unchanged pair means that no
    // sample was folded here.
    EXPECT_EQ(body.get_scaling_factor_table(0)[0][1][0], std::pair(1e30f, 0.0f))
        << "global routing untouched";
    EXPECT_EQ(body.get_scaling_factor_table(2)[0][0][0], std::pair(1e30f, 0.0f))
        << "falling tables untouched";
    // An untouched slot of setting 1 is a pair of zeros and not 1e30 and 0, so code that looks for
    // empty slots cannot use one marker for both settings.
    EXPECT_EQ(body.get_scaling_factor_table(1)[1][0][0], std::pair(0.0f, 0.0f)) << "setting 1 untouched";
    // The accessor passes the starting pair on as it is when a factor had no samples, so a caller
    // can receive a low value far above the high one.
    EXPECT_EQ(m_handle->get_delay_scaling_factors(ZORD_FITTER_DELAY_INFO::SCALING_FACTOR_ROUTE_GLOBAL,
                                                  DAT_FAST_MODEL, false, setting(0), true),
              std::pair(1e30f, 0.0f));
}

TEST_F(DelayArchive, RiseFallSupportNeedsTheOneTraitWithoutTheOther) {
    auto& traits = DEV_FAMILY_INFO_MGR_BODY::get_instance()->get_desc_of(DEV_FAMILY_KORBANEL)->traits;
    struct CASE {
        bool rise_fall;
        bool single_edge;
        bool supported;
    };
    for (CASE c : {CASE{true, false, true}, CASE{true, true, false}, CASE{false, false, false}}) {
        SCOPED_TRACE(testing::Message() << c.rise_fall << c.single_edge);
        // Each row sets or clears both traits outright, so nothing carries over from the row
        // before.
        auto const put = [&](DEV_FAMILY_TRAIT_ENUM trait, bool on) {
            on ? traits.set(trait) : traits.clear(trait);
        };
        put(DEV_FAMILY_TRAIT_RISE_FALL_DELAYS, c.rise_fall);
        put(DEV_FAMILY_TRAIT_SINGLE_EDGE_DELAYS, c.single_edge);
        // The same handle gives a new answer after each change, so support must be worked out from
        // the traits at the time of the call and not remembered.
        EXPECT_EQ(m_handle->get_body()->has_risefall_support(), c.supported);
    }
}

/// The sibling library's calls, one a line.
std::string delayforge_calls() {
    // The record is a file in the current folder. If it is absent the sibling was not called, so a
    // test can start a new record by removing it.
    return std::filesystem::exists("delayforge_calls.txt") ? read_file("delayforge_calls.txt") : "";
}

TEST_F(DelayArchive, TheSiblingLibraryBuildsTheDelaysOfItsFamilies) {
    let_the_sibling_build_delays();
    // Points the loader at the sibling library in the test build tree, whose calls end up in the
    // record read by delayforge_calls().
    gen_set_library_path(build_path("tests/zord_siblings"));
    FIO_PATH path((std::filesystem::current_path() / "kb.fdi").string());

    {
        DEBUG_LOG log("ZORD_FDI");
        ASSERT_TRUE(zord_fdi_drl_load_data_from_ascii(m_handle, m_die, path));
        EXPECT_EQ(std::count(log.lines().begin(), log.lines().end(),
                             "==================== PREPARING TO BUILD: " + path.fullpath() +
                                 "============================"),
                  1);
    }
    EXPECT_FALSE(zord_fdi_drl_is_data_loaded(m_handle)) << "the sibling's files are read by a later load";
    // The corner call carries the full path of the ascii file. On the first run the cache call has
    // to come before it, as there is no cache file yet.
    std::string const corner = "fdi_build_timing_corner " + path.fullpath() + "\n";
    EXPECT_EQ(delayforge_calls(), "fdi_build_create_cache\n" + corner);

    // The name comes from the device enum, so it is built after let_the_sibling_build_delays() has
    // changed that enum. An empty file is enough to stop the cache from being made again.
    std::string const cache_file =
        DEV_PATH::get_device_name_for_fdi_cache(m_die->get_device()->get_basic_info()->get_device_enum()) +
        ".fdi_cache.ddb";
    write_file(cache_file, "");
    // Clears the record, so that the next check sees the calls of the second run only.
    std::filesystem::remove("delayforge_calls.txt");
    ASSERT_TRUE(zord_fdi_drl_load_data_from_ascii(m_handle, m_die, path));
    EXPECT_EQ(delayforge_calls(), corner) << "with its cache file the sibling makes no cache";

    // The flag is set by hand because building leaves the body unloaded. A loaded body makes the
    // call return true without reaching the sibling.
    m_handle->get_body()->set_data_loaded(true);
    std::filesystem::remove("delayforge_calls.txt");
    EXPECT_TRUE(zord_fdi_drl_load_data_from_ascii(m_handle, m_die, path));
    EXPECT_EQ(delayforge_calls(), "") << "a loaded body is left alone";
}

TEST_F(DelayArchive, AMissingSiblingLibraryIsFatal) {
    let_the_sibling_build_delays();
    // The folder does not exist, so the library cannot be found there, and the failure has to name
    // the library file.
    gen_set_library_path((std::filesystem::current_path() / "nowhere").string());
    FIO_PATH path("kb.fdi");
    EXPECT_FATAL(zord_fdi_drl_load_data_from_ascii(m_handle, m_die, path), "libdelayforge.so");
}

TEST_F(DelayArchive, BindingNeedsTheDieToHoldTheHandle) {
    // The die still holds the fixture's handle, so this second one fails the check that the die
    // refers back to it.
    ZORD_FITTER_DELAY_INFO* const other = zord_fdi_drl_mem_new();
    EXPECT_FATAL(zord_fdi_drl_set_die_info(other, m_die),
                 "die_info->get_fitter_delay_info()->get_body() == this");
    EXPECT_FATAL(zord_fdi_drl_set_die_info(other, nullptr), "die_info != 0");
    // The fixture deletes only its own handle, so the extra ones made here are deleted by hand.
    zord_fdi_drl_mem_delete(other);
    ZORD_FITTER_DELAY_INFO* const unbound = zord_fdi_drl_mem_new();
    // A handle that was never given a die cannot load. This is fatal, unlike a missing archive,
    // which gives false.
    EXPECT_FATAL(zord_fdi_drl_load_data(unbound), "die_info != 0");
    zord_fdi_drl_mem_delete(unbound);
}

} // namespace
