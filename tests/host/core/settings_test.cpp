#include "host/core/cfg_settings.h"
#include "host/core/msg.h"
#include "tests/support/fatal.h"
#include "tests/support/files.h"

#include <gmock/gmock.h>

using testing::HasSubstr;

TEST(Settings, AnAbsentKeyGivesTheDefaultOrTheEmptyText) {
    EXPECT_TRUE(cfg_is_on("dev_gly_include_child_bound_rects", true));
    EXPECT_FALSE(cfg_is_on("dev_gly_include_child_bound_rects", false));
    EXPECT_EQ(cfg_get_int_value("ddb_compression_level", 9), 9);
    EXPECT_EQ(cfg_get_value("dev_add_to_tech_mig_path"), "");
}

TEST(Settings, SwitchesAcceptTheUsualWordsInAnyCase) {
    struct CASE {
        char const* value;
        bool is_on;
    };
    CASE const cases[] = {{"on", true},   {"ON", true},   {"true", true},   {"Yes", true}, {"1", true},
                          {"off", false}, {"OFF", false}, {"false", false}, {"no", false}, {"0", false}};
    for (auto const [value, is_on] : cases) {
        cfg_set_value("dev_debug_path", value);
        EXPECT_EQ(cfg_is_on("dev_debug_path", !is_on), is_on) << value;
    }
    cfg_set_value("dev_debug_path", "");
}

TEST(Settings, AValueThatIsNoSwitchOrNumberIsFatal) {
    // The bad values are set in the dying child only, so that no later test meets them.
    EXPECT_FATAL(
        {
            cfg_set_value("dev_debug_path", "maybe");
            cfg_is_on("dev_debug_path", false);
        },
        "Setting dev_debug_path must be on or off, not maybe");
    for (char const* value : {"12abc", "9.5", "99999999999"}) {
        EXPECT_FATAL(
            {
                cfg_set_value("ddb_compression_level", value);
                cfg_get_int_value("ddb_compression_level", 9);
            },
            std::string("Setting ddb_compression_level must be an integer, not ") + value);
    }
}

TEST(Settings, ValuesCanChangeAndTheEmptyValueRemovesTheKey) {
    cfg_set_value("ddb_compression_level", "-3");
    EXPECT_EQ(cfg_get_int_value("ddb_compression_level", 9), -3);
    cfg_set_value("ddb_compression_level", "7");
    EXPECT_EQ(cfg_get_int_value("ddb_compression_level", 9), 7);
    cfg_set_value("ddb_compression_level", "");
    EXPECT_EQ(cfg_get_int_value("ddb_compression_level", 9), 9);
}

TEST(Settings, AnIniFileAddsItsKeysAndItsSectionsMeanNothing) {
    // Settings last as long as the process, so those of the file are read in a child.
    IN_CHILD_PROCESS({
        std::string const long_value(500, 'v');
        write_file("a.ini", "; a comment\n"
                            "[compiler]\n"
                            "dev_add_to_vert_mig_path = KB120F484C2->KB120F484I3\n"
                            "ddb_compression_level=4\n"
                            "[other]\n"
                            "ddb_compression_level = 5\n"
                            "u2b2_debug_msg = on\n"
                            "dev_debug_path = " +
                                long_value +
                                "\n"
                                "   fdi_enable_per_wc_fragging = yes\n");
        cfg_set_value("u2b2_debug_msg", "off");
        cfg_read_ini_file("a.ini");
        EXPECT_EQ(cfg_get_value("dev_add_to_vert_mig_path"), "KB120F484C2->KB120F484I3");
        EXPECT_EQ(cfg_get_int_value("ddb_compression_level", 9), 5) << "the last line wins";
        EXPECT_TRUE(cfg_is_on("u2b2_debug_msg", false)) << "the file overrides what was set before";
        EXPECT_EQ(cfg_get_value("dev_debug_path"), long_value) << "long lines are kept whole";
        EXPECT_TRUE(cfg_is_on("fdi_enable_per_wc_fragging", false))
            << "an indented line is a line of its own";
    });
}

TEST(Settings, AnIniFileThatCannotBeUsedIsAnErrorNamingFileAndLine) {
    // The lines before the bad one are kept, so the file is read in a child.
    IN_CHILD_PROCESS({
        write_file("bad.ini", "ddb_compression_level = 4\n\nthis line has no equals sign\n");
        struct CASE {
            char const* path;
            char const* message;
        };
        CASE const cases[] = {{"missing.ini", "Cannot read the settings file missing.ini"},
                              {"bad.ini", "bad.ini, line 3: expected key = value"}};
        for (CASE const& c : cases) {
            try {
                cfg_read_ini_file(c.path);
                ADD_FAILURE() << c.path << " was read";
            } catch (ERR_MSG_EXCEPTION const& error) {
                EXPECT_STREQ(error.what(), c.message);
            }
        }
    });
}
