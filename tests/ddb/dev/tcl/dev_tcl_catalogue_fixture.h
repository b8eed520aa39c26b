// A small invented installation that the commands are asked about, and a session with the package in it.
//
//   Korbanel (trait: in the family list, region pins, fitter ECOs; hard cells from Heron; migrates to Heron
//   and Heron Classic; default part KB-120 F484 C2; commercial parts run from 0 to 85 C)
//     KB-120   (core at 1.2 V)
//              KB120F484C2 "KB-120 F484 C2"  BGA 484, 484 pins, grade 2, 296 user I/O, advance info,
//                                            commercial, low power, final power model, POF id 4711,
//                                            package files "_hf", slow corners at 85 and 100 C, fast
//                                            corners at 0 and -40 C
//              KB120F256C3                   BGA 256, 256 pins, grade 3, 180 user I/O
//     KB-120L  (base device KB-120; hidden)
//              KB120LF484C2                  BGA 484, 484 pins, grade 2, not offered to users
//     KB-240   KB240F1020C2                  BGA 1152 outline, 1020 pins, grade 2, no POF, no pin-out
//              KB240F484ES                   left out of part lists
//              KB240F484X                    not offered, left out of lists, and without a user I/O count
//   Heron Classic and Heron share the folder "heron"; Heron devices keep no folders of their own.
//     HC-10    HC10Q144C6                    (family 13, which the catalogue describes as family 14)
//     HN-20    HN20F256C6
//   Every device's data is installed but HN-20's. Every other family has an empty record, and only Alder is
//   in the family list.
#pragma once

#include "ddb/dev/catalogue/dev_family_info_mgr_body.h"
#include "ddb/dev/files/dev_path.h"
#include "ddb/dev/tcl/dev_ddb_tcl.h"
#include "host/core/gen_installation.h"
#include "host/names/cpt_manager.h"
#include "host/names/dev_family_enum.h"
#include "tests/support/files.h"
#include "tests/support/tcl_session.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <string>

inline constexpr char DEVICE_LIST[] = R"(family HERON_CLASSIC heron 200
device 200 HC10 HC-10
part HC10Q144C6
family HERON heron 210
device 210 HN20 HN-20
part HN20F256C6
family KORBANEL korbanel 380
device 380 KB120 KB-120
device 381 KB120L KB-120L
device 382 KB240 KB-240
part KB120F484C2 KB-120 F484 C2
part KB120F256C3
part KB120LF484C2
part KB240F1020C2
part KB240F484ES
part KB240F484X
)";

inline constexpr char CATALOGUE[] = R"(
family KORBANEL
	TRAITS = IN_FAMILY_LIST
	TRAITS = REGION_PIN
	TRAITS = FITTER_ECO
	HC_LIBRARY_FAMILY = HERON
	MIGRATION_FAMILIES = "HERON"
	MIGRATION_FAMILIES = "HERON_CLASSIC"
	AUTOSELECTED_PART = "KB120F484C2"
	MIN_COMMERCIAL_TEMP = 0
	MAX_COMMERCIAL_TEMP = 85
end
family HERON
	TRAITS = NO_DEVICE_FOLDERS
end

device KB120
	FAMILY = KORBANEL
	FILE_NAME = "kb120"
	VOLTAGE = 1200MV
end
device KB120L
	FILE_NAME = "kb120l"
	FAMILY = KORBANEL
	BASE_DEVICE = KB120
	TRAITS = HIDDEN
end
device KB240
	FILE_NAME = "kb240"
	FAMILY = KORBANEL
end
device HC10
	FILE_NAME = "hc10"
	FAMILY = HERON_CLASSIC
	INTERNAL_FAMILY = HERON
end
device HN20
	FILE_NAME = "hn20"
	FAMILY = HERON
end

part KB120F484C2
	FAMILY = KORBANEL
	DEVICE = KB120
	PACKAGE = BGA484
	PIN_COUNT = 484
	SPEED_GRADE = 2
	NUM_OF_LCELLS = 12000
	PART_NAME = "KB120F484C2"
	PACKAGE_DDB_FILE_NAME_SUFFIX = "_hf"
	TEMPERATURE_GRADE = COMMERCIAL
	FAMILY_VARIANT = LOW_POWER
	POWER_MODEL_STATUS = FINAL
	POF_ID = 4711
	SLOW_TIMING_CORNERS = "1200MV_85C"
	SLOW_TIMING_CORNERS = "1200MV_100C"
	FAST_TIMING_CORNERS = "1200MV_0C"
	FAST_TIMING_CORNERS = "1200MV_N40C"
	TRAITS = ADVANCED_INFO
	DEV_RESOURCES = {
		"User I/O count" = 296
	}
end
part KB120F256C3
	FAMILY = KORBANEL
	DEVICE = KB120
	PACKAGE = BGA256
	PIN_COUNT = 256
	SPEED_GRADE = 3
	NUM_OF_LCELLS = 12000
	PART_NAME = "KB120F256C3"
	DEV_RESOURCES = {
		"User I/O count" = 180
	}
end
part KB120LF484C2
	FAMILY = KORBANEL
	DEVICE = KB120L
	PACKAGE = BGA484
	PIN_COUNT = 484
	SPEED_GRADE = 2
	PART_NAME = "KB120LF484C2"
	TRAITS = NOT_LISTED
	DEV_RESOURCES = {
		"User I/O count" = 296
	}
end
part KB240F1020C2
	FAMILY = KORBANEL
	DEVICE = KB240
	PACKAGE = BGA1152
	PIN_COUNT = 1020
	SPEED_GRADE = 2
	NUM_OF_LCELLS = 24000
	PART_NAME = "KB240F1020C2"
	TRAITS = NO_POF
	TRAITS = NO_PIN_OUT
	DEV_RESOURCES = {
		"User I/O count" = 620
	}
end
part KB240F484ES
	FAMILY = KORBANEL
	DEVICE = KB240
	PACKAGE = BGA484
	PIN_COUNT = 484
	SPEED_GRADE = 2
	PART_NAME = "KB240F484ES"
	TRAITS = HIDDEN_FROM_LISTS
	DEV_RESOURCES = {
		"User I/O count" = 296
	}
end
part KB240F484X
	FAMILY = KORBANEL
	DEVICE = KB240
	PACKAGE = BGA484
	PIN_COUNT = 484
	SPEED_GRADE = 2
	PART_NAME = "KB240F484X"
	TRAITS = NOT_LISTED
	TRAITS = HIDDEN_FROM_LISTS
end
part HC10Q144C6
	FAMILY = HERON_CLASSIC
	DEVICE = HC10
	PACKAGE = QFP144
	PIN_COUNT = 144
	SPEED_GRADE = 6
	PART_NAME = "HC10Q144C6"
	DEV_RESOURCES = {
		"User I/O count" = 100
	}
end
part HN20F256C6
	FAMILY = HERON
	DEVICE = HN20
	PACKAGE = BGA256
	PIN_COUNT = 256
	SPEED_GRADE = 6
	PART_NAME = "HN20F256C6"
	DEV_RESOURCES = {
		"User I/O count" = 160
	}
end
)";

/// Lays the installation out in the working folder, reads its catalogue and starts the package.
class DevTclCatalogue : public testing::Test {
protected:
    void SetUp() override {
        std::string const root = std::filesystem::current_path().string() + "/";
        write_file(root + "h/device_list.txt", DEVICE_LIST);
        std::string catalogue;
        for (int number = 1; number <= 57; ++number) {
            auto const family = DEV_FAMILY_ENUM(number);
            if (family != DEV_FAMILY_KORBANEL && family != DEV_FAMILY_HERON)
                catalogue += std::string("family ") + dstr_get_debug_string(family) + "\n" +
                             (family == DEV_FAMILY_ALDER ? "\tTRAITS = IN_FAMILY_LIST\n" : "") + "end\n";
        }
        write_file(root + "h/dev_part_manager_auto.part", catalogue + CATALOGUE);
        for (char const* folder : {"devices/korbanel/kb120", "devices/korbanel/kb240", "devices/heron"})
            std::filesystem::create_directories(root + folder);
        gen_set_veltrix_path(root);
        gen_set_device_db_fullpath("");

        DEV_FAMILY_INFO_MGR_BODY::get_instance()->read_default_family_data();
        for (char const* device : {"HC10", "KB120", "KB120L", "KB240"})
            install(dstr_get_dev_device_enum_by_string(device), "device");
        start_package();
    }

    /// The component manager lives as long as the process: the next test finds every family available.
    void TearDown() override {
        for (int number = 1; number <= 57; ++number)
            CPT_MANAGER::get_cpt_mgr()->set_available(DEV_FAMILY_ENUM(number), true);
    }

    /// Writes an empty file under the name that a failed search for the device's file of that type leaves.
    /// A device whose base device has the file needs none of its own.
    static void install(DEV_DEVICE_ENUM device, char const* type) {
        FIO_PATH path;
        if (!DEV_PATH::get_existing_device_file_path(device, type, &path, nullptr))
            write_file(path.fullpath(), "");
    }

    void start_package() {
        ASSERT_EQ(Ddb_Init(m_tcl.interp()), 0);
        m_tcl.eval("namespace import ::veltrix::device::*");
    }

    TCL_SESSION m_tcl;
};

/// A script and the result or error text that it must give, worked by hand from the fixture's catalogue.
struct ANSWER {
    char const* m_script;
    char const* m_result;
};

inline void expect_answers(TCL_SESSION& tcl, std::initializer_list<ANSWER> answers) {
    for (ANSWER const& answer : answers) {
        SCOPED_TRACE(answer.m_script);
        EXPECT_EQ(tcl.eval(answer.m_script), answer.m_result);
    }
}

/// Each script fails with that message and prints nothing.
inline void expect_errors(TCL_SESSION& tcl, std::initializer_list<ANSWER> errors) {
    for (ANSWER const& error : errors) {
        SCOPED_TRACE(error.m_script);
        EXPECT_EQ(tcl.error_of(error.m_script), error.m_result);
        EXPECT_EQ(tcl.take_printed(), "");
    }
}
