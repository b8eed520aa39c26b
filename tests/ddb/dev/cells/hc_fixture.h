// A small hand-written hard-cell registry of the Teasel family, with its library file, and what the tests
// know of it by hand.
#pragma once

#include "ddb/dev/cells/dev_hc_info.h"
#include "host/core/fio_path.h"
#include "tests/support/files.h"

#include <memory>
#include <string>

// Library 3 holds the logic elements: CHLE_4_1_028A_D2_0 at slot 0 (id 3), a hole at slot 1, CELL_C at slot
// 2 (id 515, given), and CELL_B, which gives no id, after them at slot 3 (id 771). CELL_B shares the LUT mask
// 28A with the first. Library 7 holds one RAM block at slot 0 (id 7) and one at slot 1 (id 263).
inline constexpr int CHLE_ID = 3;
inline constexpr int CELL_C_ID = (2 << 8) | 3;
inline constexpr int CELL_B_ID = (3 << 8) | 3;
inline constexpr int HOLE_ID = (1 << 8) | 3;
inline constexpr int RAM_A_ID = 7;
inline constexpr int RAM_B_ID = (1 << 8) | 7;

inline std::string const s_registry_text = R"(#######################################################
# The hard cells of the Teasel family.
STRING_VERSION = 7.2
INT_FAMILY_ENUM = TEASEL

record_3 LOGIC_ELEMENT
	STRING_VERSION = 2.1
	INT_WYSIWYG_TYPE_ENUM = LOGIC_ATOM
	INT_VEC_VALID_FIELDS = { INT_ID STRING_NAME INT_INPUT_COUNT INT_LUT_COUNT QWORD_LUTMASK }
end_record

record_7 RAM_BLOCK
	STRING_VERSION = 1.0
	// the RAM blocks
	INT_WYSIWYG_TYPE_ENUM = RAM_ATOM
	INT_VEC_VALID_FIELDS = {INT_ID,STRING_NAME,INT_RAM_WIDTH,INT_RAM_DEPTH,BOOL_IS_REGISTERED}
end_record

include "cells.lib"

| The port names.
STRING_PNR_VERSION = 3
C12
	IN	dataa
	SWN_IN	datab
	SWN_SWONLY_IN datac
	OUT	combout
	SWN_ALWAYS_CONNECTED_BI	cout
end
)";

inline std::string const s_library_text = R"(# The cells of the Teasel family.
type LOGIC_ELEMENT
STRING_VERSION = 2.1
INT_WYSIWYG_TYPE_ENUM = LOGIC_ATOM
2D_INT_IPORT_MAP = {{IPORT_DATAA IPORT_DATAB}}

module CHLE_4_1_028A_D2_0
	INT_ID = 3
	STRING_NAME = CHLE_4_1_028A_D2_0
	INT_INPUT_COUNT = 2
	INT_LUT_COUNT = 1
	QWORD_LUTMASK = 28A
	input dataa
		FLOAT_X_POSITION = 3.9
		FLOAT_Y_POSITION = 6.0
		INT_HLE_PORT_ENUM = DATA_A
	end_input
	input datab
		FLOAT_X_POSITION = 0.5
		BOOL_IS_INVERTED = true
	end_input
	output combout
		FLOAT_Y_POSITION = 1.5
		INT_HLE_PORT_ENUM = COMB_OUT
	end_output
end_module

module CELL_B
	INT_INPUT_COUNT = 1
	INT_LUT_COUNT = 1
	QWORD_LUTMASK = 28a
	input data[3]
		FLOAT_X_POSITION = 1.0
	end_input
end_module

module CELL_C
	INT_ID = 515
	STRING_NAME = CELL_C
	INT_INPUT_COUNT = 0
	INT_LUT_COUNT = 2
	QWORD_LUTMASK = FFFF
end_module
end_type

type RAM_BLOCK
STRING_VERSION = 1.0
INT_WYSIWYG_TYPE_ENUM = RAM_ATOM
module RAM_256X8
	INT_RAM_WIDTH = 8
	INT_RAM_DEPTH = 256
	BOOL_IS_REGISTERED = VCC
	input portadatain
	end_input
	output portadataout
	end_output
end_module
module RAM_512X8
	INT_RAM_WIDTH = 8
	INT_RAM_DEPTH = 512
	BOOL_IS_REGISTERED = off
end_module
end_type
)";

/// A registry read from the files above, written into the working directory.
inline std::unique_ptr<DEV_HC_INFO_BODY> read_fixture_registry() {
    write_file("cells.lib", s_library_text);
    write_file("registry.hci", s_registry_text);
    auto body = std::make_unique<DEV_HC_INFO_BODY>();
    body->read_hc_info_file(FIO_PATH("registry.hci"));
    return body;
}
