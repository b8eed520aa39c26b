// The compiler database's port types, one enumeration for input ports and one for output ports, and the
// translator through which every library names them.
//
// A port type has two names. The device data files write the identifier ("IPORT_DATAA"); the mapping
// library, the tables DB_INPUT_PORT_TYPE_STRING and DB_OUTPUT_PORT_TYPE_STRING and the translator's
// get_debug_string_name use the port's own name ("DATAA"), the row's user text. Lookups accept either. A
// number without a row is called "IPORT_" or "OPORT_" and its number in both roles, which translates back.
#pragma once

#include "host/names/cdb_wysiwyg_type.h"
#include "host/names/names.h"

// clang-format off
#define DB_INPUT_PORT_TYPE_ROWS(ROW) \
    ROW(DB_IPORT_INVALID, 0) \
    ROW(DB_IPORT_ALOAD, 1, .user = "ALOAD") \
    ROW(DB_IPORT_CIN, 2, .user = "CIN") \
    ROW(DB_IPORT_ACLR, 6, .user = "ACLR") \
    ROW(DB_IPORT_CLK, 7, .user = "CLK") \
    ROW(DB_IPORT_ENA, 8, .user = "ENA") \
    ROW(DB_IPORT_OBUF_IN, 9, .user = "OBUF_IN") \
    ROW(DB_IPORT_IBUF_IN, 10, .user = "IBUF_IN") \
    ROW(DB_IPORT_IBUF_IN_B, 11, .user = "IBUF_IN_B") \
    ROW(DB_IPORT_DATAA, 12, .user = "DATAA") \
    ROW(DB_IPORT_DATAB, 13, .user = "DATAB") \
    ROW(DB_IPORT_DATAC, 14, .user = "DATAC") \
    ROW(DB_IPORT_DATAD, 15, .user = "DATAD") \
    ROW(DB_IPORT_DATAE, 16, .user = "DATAE") \
    ROW(DB_IPORT_DATAF, 17, .user = "DATAF") \
    ROW(DB_IPORT_DATAG, 18, .user = "DATAG") \
    ROW(DB_IPORT_DATAIN, 19, .user = "DATAIN") \
    ROW(DB_IPORT_OE, 21, .user = "OE") \
    ROW(DB_IPORT_CLR, 22, .user = "CLR") \
    ROW(DB_IPORT_PADIN, 24, .user = "PADIN") \
    ROW(DB_IPORT_SCLR, 29, .user = "SCLR") \
    ROW(DB_IPORT_SDATA, 30, .user = "SDATA") \
    ROW(DB_IPORT_SLOAD, 31, .user = "SLOAD") \
    ROW(DB_IPORT_CLK0, 33, .user = "CLK0") \
    ROW(DB_IPORT_CLK1, 34, .user = "CLK1") \
    ROW(DB_IPORT_CLR0, 37, .user = "CLR0") \
    ROW(DB_IPORT_CLR1, 38, .user = "CLR1") \
    ROW(DB_IPORT_ENA0, 39, .user = "ENA0") \
    ROW(DB_IPORT_ENA1, 40, .user = "ENA1") \
    ROW(DB_IPORT_ENA2, 41, .user = "ENA2") \
    ROW(DB_IPORT_ENA3, 42, .user = "ENA3") \
    ROW(DB_IPORT_ARESET, 71, .user = "ARESET") \
    ROW(DB_IPORT_SRESET, 72, .user = "SRESET") \
    ROW(DB_IPORT_PORTADATAIN, 81, .user = "PORTADATAIN") \
    ROW(DB_IPORT_PORTAADDR, 88, .user = "PORTAADDR") \
    ROW(DB_IPORT_PORTABYTEENAMASKS, 89, .user = "PORTABYTEENAMASKS") \
    ROW(DB_IPORT_PORTAWE, 92, .user = "PORTAWE") \
    ROW(DB_IPORT_PORTBDATAIN, 93, .user = "PORTBDATAIN") \
    ROW(DB_IPORT_PORTBADDR, 100, .user = "PORTBADDR") \
    ROW(DB_IPORT_PORTBBYTEENAMASKS, 101, .user = "PORTBBYTEENAMASKS") \
    ROW(DB_IPORT_PORTBWE, 104, .user = "PORTBWE") \
    ROW(DB_IPORT_PORTARE, 107, .user = "PORTARE") \
    ROW(DB_IPORT_PORTBRE, 108, .user = "PORTBRE") \
    ROW(DB_IPORT_PORTAADDRSTALL, 171, .user = "PORTAADDRSTALL") \
    ROW(DB_IPORT_PORTBADDRSTALL, 172, .user = "PORTBADDRSTALL") \
    ROW(DB_IPORT_SCANIN, 242, .user = "SCANIN") \
    ROW(DB_IPORT_SHAREIN, 271, .user = "SHAREIN") \
    ROW(DB_IPORT_AX, 406, .user = "AX") \
    ROW(DB_IPORT_AY, 407, .user = "AY") \
    ROW(DB_IPORT_BX, 408, .user = "BX") \
    ROW(DB_IPORT_BY, 409, .user = "BY") \
    ROW(DB_IPORT_CHAININ, 541, .user = "CHAININ") \
    ROW(DB_IPORT_DATAINLO, 548, .user = "DATAINLO") \
    ROW(DB_IPORT_DATAINHI, 549, .user = "DATAINHI") \
    ROW(DB_IPORT_PHY_CLK, 599, .user = "PHY_CLK") \
    ROW(DB_IPORT_CLK2, 776, .user = "CLK2") \
    ROW(DB_IPORT_EXT_CLK, 1026, .user = "EXT_CLK") \
    ROW(DB_IPORT_AZ, 3041, .user = "AZ") \
    ROW(DB_IPORT_COEFSELA, 3043, .user = "COEFSELA") \
    ROW(DB_IPORT_NEGATE, 3045, .user = "NEGATE") \
    ROW(DB_IPORT_COEFSELB, 3046, .user = "COEFSELB") \
    ROW(DB_IPORT_RST_N, 3050, .user = "RST_N") \
    ROW(DB_IPORT_REFCLK, 3154, .user = "REFCLK") \
    ROW(DB_IPORT_LOADCONST, 3194, .user = "LOADCONST") \
    ROW(DB_IPORT_ACCUMULATE, 3195, .user = "ACCUMULATE") \
    ROW(DB_IPORT_SUB, 3196, .user = "SUB") \
    ROW(DB_IPORT_CLKEN, 3240, .user = "CLKEN") \
    ROW(DB_IPORT_BZ, 3362, .user = "BZ") \
    ROW(DB_IPORT_DPASWITCH, 3365, .user = "DPASWITCH") \
    ROW(DB_IPORT_TXDATA, 3371, .user = "TXDATA") \
    ROW(DB_IPORT_LVDSIN, 3375, .user = "LVDSIN") \
    ROW(DB_IPORT_DPAHOLD, 3377, .user = "DPAHOLD") \
    ROW(DB_IPORT_WRITEDATA, 3390, .user = "WRITEDATA") \
    ROW(DB_IPORT_CHAININ_EXT0, 3603, .user = "CHAININ_EXT0") \
    ROW(DB_IPORT_CHAININ_EXT1, 3604, .user = "CHAININ_EXT1") \
    ROW(DB_IPORT_CHAININ_EXT2, 3605, .user = "CHAININ_EXT2") \
    ROW(DB_IPORT_CHAININ_EXT3, 3606, .user = "CHAININ_EXT3") \
    ROW(DB_IPORT_LOADEN, 6858, .user = "LOADEN") \
    ROW(DB_IPORT_CNT_SEL, 7326, .user = "CNT_SEL") \
    ROW(DB_IPORT_CSR_CLK, 7328, .user = "CSR_CLK") \
    ROW(DB_IPORT_CSR_EN, 7329, .user = "CSR_EN") \
    ROW(DB_IPORT_FBCLK_IN, 7334, .user = "FBCLK_IN") \
    ROW(DB_IPORT_CORE_REFCLK, 7342, .user = "CORE_REFCLK") \
    ROW(DB_IPORT_PLL_CASCADE_IN, 7343, .user = "PLL_CASCADE_IN") \
    ROW(DB_IPORT_AC_HMC, 8190, .user = "AC_HMC") \
    ROW(DB_IPORT_ZBL_ADDRESS, 8191, .user = "ZBL_ADDRESS") \
    ROW(DB_IPORT_ZBL_CLK, 8192, .user = "ZBL_CLK") \
    ROW(DB_IPORT_ZBL_READ, 8193, .user = "ZBL_READ") \
    ROW(DB_IPORT_ZBL_WRITE, 8194, .user = "ZBL_WRITE") \
    ROW(DB_IPORT_ZBL_WRITEDATA, 8195, .user = "ZBL_WRITEDATA") \
    ROW(DB_IPORT_CFG_CMD_RATE, 8196, .user = "CFG_CMD_RATE") \
    ROW(DB_IPORT_CFG_DBC_CTRL_SEL, 8197, .user = "CFG_DBC_CTRL_SEL") \
    ROW(DB_IPORT_CFG_DBC_DUALPORT_EN, 8198, .user = "CFG_DBC_DUALPORT_EN") \
    ROW(DB_IPORT_CFG_DBC_IN_PROTOCOL, 8199, .user = "CFG_DBC_IN_PROTOCOL") \
    ROW(DB_IPORT_CFG_DBC_PIPE_LAT, 8200, .user = "CFG_DBC_PIPE_LAT") \
    ROW(DB_IPORT_CFG_ENABLE_ECC, 8201, .user = "CFG_ENABLE_ECC") \
    ROW(DB_IPORT_CFG_OUTPUT_REGD, 8202, .user = "CFG_OUTPUT_REGD") \
    ROW(DB_IPORT_CFG_REORDER_DATA, 8203, .user = "CFG_REORDER_DATA") \
    ROW(DB_IPORT_CTL2DBC_MASK_ENTRY0, 8204, .user = "CTL2DBC_MASK_ENTRY0") \
    ROW(DB_IPORT_CTL2DBC_MASK_ENTRY1, 8205, .user = "CTL2DBC_MASK_ENTRY1") \
    ROW(DB_IPORT_CTL2DBC_MRNK_READ0, 8206, .user = "CTL2DBC_MRNK_READ0") \
    ROW(DB_IPORT_CTL2DBC_MRNK_READ1, 8207, .user = "CTL2DBC_MRNK_READ1") \
    ROW(DB_IPORT_CTL2DBC_RB_RDPTR0, 8208, .user = "CTL2DBC_RB_RDPTR0") \
    ROW(DB_IPORT_CTL2DBC_RB_RDPTR1, 8209, .user = "CTL2DBC_RB_RDPTR1") \
    ROW(DB_IPORT_CTL2DBC_RB_RDPTR_VLD0, 8210, .user = "CTL2DBC_RB_RDPTR_VLD0") \
    ROW(DB_IPORT_CTL2DBC_RB_RDPTR_VLD1, 8211, .user = "CTL2DBC_RB_RDPTR_VLD1") \
    ROW(DB_IPORT_CTL2DBC_RB_WRPTR0, 8212, .user = "CTL2DBC_RB_WRPTR0") \
    ROW(DB_IPORT_CTL2DBC_RB_WRPTR1, 8213, .user = "CTL2DBC_RB_WRPTR1") \
    ROW(DB_IPORT_CTL2DBC_RB_WRPTR_VLD0, 8214, .user = "CTL2DBC_RB_WRPTR_VLD0") \
    ROW(DB_IPORT_CTL2DBC_RB_WRPTR_VLD1, 8215, .user = "CTL2DBC_RB_WRPTR_VLD1") \
    ROW(DB_IPORT_CTL2DBC_RDATA_EN_FULL0, 8216, .user = "CTL2DBC_RDATA_EN_FULL0") \
    ROW(DB_IPORT_CTL2DBC_RDATA_EN_FULL1, 8217, .user = "CTL2DBC_RDATA_EN_FULL1") \
    ROW(DB_IPORT_CTL2DBC_SEQ_EN0, 8218, .user = "CTL2DBC_SEQ_EN0") \
    ROW(DB_IPORT_CTL2DBC_SEQ_EN1, 8219, .user = "CTL2DBC_SEQ_EN1") \
    ROW(DB_IPORT_CTL2DBC_WB_RDPTR0, 8220, .user = "CTL2DBC_WB_RDPTR0") \
    ROW(DB_IPORT_CTL2DBC_WB_RDPTR1, 8221, .user = "CTL2DBC_WB_RDPTR1") \
    ROW(DB_IPORT_CTL2DBC_WB_RDPTR_VLD0, 8222, .user = "CTL2DBC_WB_RDPTR_VLD0") \
    ROW(DB_IPORT_CTL2DBC_WB_RDPTR_VLD1, 8223, .user = "CTL2DBC_WB_RDPTR_VLD1") \
    ROW(DB_IPORT_CTL2DBC_WRDATA_VLD0, 8224, .user = "CTL2DBC_WRDATA_VLD0") \
    ROW(DB_IPORT_CTL2DBC_WRDATA_VLD1, 8225, .user = "CTL2DBC_WRDATA_VLD1") \
    ROW(DB_IPORT_DATA_FROM_CORE, 8226, .user = "DATA_FROM_CORE") \
    ROW(DB_IPORT_DLL_VALUE, 8227, .user = "DLL_VALUE") \
    ROW(DB_IPORT_DQS_BURST_CORE, 8228, .user = "DQS_BURST_CORE") \
    ROW(DB_IPORT_DQS_IN_A, 8229, .user = "DQS_IN_A") \
    ROW(DB_IPORT_DQS_IN_B, 8230, .user = "DQS_IN_B") \
    ROW(DB_IPORT_MRNK_READ_CORE, 8231, .user = "MRNK_READ_CORE") \
    ROW(DB_IPORT_MRNK_WRITE_CORE, 8232, .user = "MRNK_WRITE_CORE") \
    ROW(DB_IPORT_OEB_FROM_CORE, 8233, .user = "OEB_FROM_CORE") \
    ROW(DB_IPORT_PHY_CLK_PHS, 8234, .user = "PHY_CLK_PHS") \
    ROW(DB_IPORT_RDATA_EN_FULL_CORE, 8235, .user = "RDATA_EN_FULL_CORE") \
    ROW(DB_IPORT_RESET_N, 8236, .user = "RESET_N") \
    ROW(DB_IPORT_WDATA_VALID_CORE, 8237, .user = "WDATA_VALID_CORE") \
    ROW(DB_IPORT_BITSLIPCNTL, 8258, .user = "BITSLIPCNTL") \
    ROW(DB_IPORT_BITSLIPRESET, 8259, .user = "BITSLIPRESET") \
    ROW(DB_IPORT_DPACLK, 8260, .user = "DPACLK") \
    ROW(DB_IPORT_DPAFIFORESET, 8261, .user = "DPAFIFORESET") \
    ROW(DB_IPORT_DPARESET, 8262, .user = "DPARESET") \
    ROW(DB_IPORT_FCLK, 8263, .user = "FCLK") \
    ROW(DB_IPORT_FCLKCOREIN, 8264, .user = "FCLKCOREIN") \
    ROW(DB_IPORT_LOADENCOREIN, 8265, .user = "LOADENCOREIN") \
    ROW(DB_IPORT_LOOPBACKIN, 8266, .user = "LOOPBACKIN") \
    ROW(DB_IPORT_PCLKCOREIN, 8267, .user = "PCLKCOREIN") \
    ROW(DB_IPORT_PCLKIOIN, 8268, .user = "PCLKIOIN") \
    ROW(DB_IPORT_DPRIO_ADDRESS, 8269, .user = "DPRIO_ADDRESS") \
    ROW(DB_IPORT_MAX, 9224, .identifier = "MAX_INPUT_PORT_TYPE")

// The range runs from 1 to one below DB_IPORT_MAX, so DB_IPORT_INVALID (0) and 9224 both lie
// outside it, and a failed lookup gives 9224, not 0. Dropping "DB_" from an enumerator yields the
// identifier: 12 is "IPORT_DATAA" with "DATAA" as its own name, while 3, which has no row, is
// "IPORT_3" in both roles. The last row sets its identifier itself, as the prefix rule would make
// it "IPORT_MAX". A port type added at 9224 or above needs DB_IPORT_MAX and .last moved up
// together.
DSTR_ENUM(DB_INPUT_PORT_TYPE, db_input_port_type, DB_INPUT_PORT_TYPE_ROWS, .first = 1, .last = 9223,
          .unknown = DB_IPORT_MAX, .prefix = "DB_", .unnamed = "IPORT_")

#define DB_OUTPUT_PORT_TYPE_ROWS(ROW) \
    ROW(DB_OPORT_INVALID, 0) \
    ROW(DB_OPORT_COMBOUT, 1, .user = "COMBOUT") \
    ROW(DB_OPORT_REGOUT, 2, .user = "REGOUT") \
    ROW(DB_OPORT_COUT, 3, .user = "COUT") \
    ROW(DB_OPORT_DATAOUT, 5, .user = "DATAOUT") \
    ROW(DB_OPORT_SUMOUT, 8, .user = "SUMOUT") \
    ROW(DB_OPORT_Q, 10, .user = "Q") \
    ROW(DB_OPORT_PORTADATAOUT, 41, .user = "PORTADATAOUT") \
    ROW(DB_OPORT_PORTBDATAOUT, 42, .user = "PORTBDATAOUT") \
    ROW(DB_OPORT_BUF_OUT, 114, .user = "BUF_OUT") \
    ROW(DB_OPORT_PADOUT, 116, .user = "PADOUT") \
    ROW(DB_OPORT_SCANOUT, 223, .user = "SCANOUT") \
    ROW(DB_OPORT_SHAREOUT, 252, .user = "SHAREOUT") \
    ROW(DB_OPORT_RESULTA, 363, .user = "RESULTA") \
    ROW(DB_OPORT_RESULTB, 364, .user = "RESULTB") \
    ROW(DB_OPORT_REGOUTLO, 509, .user = "REGOUTLO") \
    ROW(DB_OPORT_REGOUTHI, 510, .user = "REGOUTHI") \
    ROW(DB_OPORT_CHAINOUT, 800, .user = "CHAINOUT") \
    ROW(DB_OPORT_LOCK, 4349, .user = "LOCK") \
    ROW(DB_OPORT_OUTCLK, 4538, .user = "OUTCLK") \
    ROW(DB_OPORT_RXDATA, 4599, .user = "RXDATA") \
    ROW(DB_OPORT_LVDSOUT, 4604, .user = "LVDSOUT") \
    ROW(DB_OPORT_FLAGOUT3, 4761, .user = "FLAGOUT3") \
    ROW(DB_OPORT_FLAGOUT0, 4762, .user = "FLAGOUT0") \
    ROW(DB_OPORT_FLAGOUT1, 4763, .user = "FLAGOUT1") \
    ROW(DB_OPORT_FLAGOUT2, 4764, .user = "FLAGOUT2") \
    ROW(DB_OPORT_CHAINOUT_EXT3, 4765, .user = "CHAINOUT_EXT3") \
    ROW(DB_OPORT_CHAINOUT_EXT0, 4766, .user = "CHAINOUT_EXT0") \
    ROW(DB_OPORT_CHAINOUT_EXT1, 4767, .user = "CHAINOUT_EXT1") \
    ROW(DB_OPORT_CHAINOUT_EXT2, 4768, .user = "CHAINOUT_EXT2") \
    ROW(DB_OPORT_PCLK, 7744, .user = "PCLK") \
    ROW(DB_OPORT_FBCLK_OUT, 8189, .user = "FBCLK_OUT") \
    ROW(DB_OPORT_ZBL_BASE_HIT, 9053, .user = "ZBL_BASE_HIT") \
    ROW(DB_OPORT_ZBL_READDATA, 9054, .user = "ZBL_READDATA") \
    ROW(DB_OPORT_DATA_OE, 9055, .user = "DATA_OE") \
    ROW(DB_OPORT_DATA_TO_CORE, 9056, .user = "DATA_TO_CORE") \
    ROW(DB_OPORT_DBC2CTL_RB_RETIRE_PTR, 9057, .user = "DBC2CTL_RB_RETIRE_PTR") \
    ROW(DB_OPORT_DBC2CTL_RB_RETIRE_PTR_VLD, 9058, .user = "DBC2CTL_RB_RETIRE_PTR_VLD") \
    ROW(DB_OPORT_DBC2CTL_WB_RETIRE_PTR, 9059, .user = "DBC2CTL_WB_RETIRE_PTR") \
    ROW(DB_OPORT_DBC2CTL_WB_RETIRE_PTR_VLD, 9060, .user = "DBC2CTL_WB_RETIRE_PTR_VLD") \
    ROW(DB_OPORT_DBC2DB_WB_WRPTR, 9061, .user = "DBC2DB_WB_WRPTR") \
    ROW(DB_OPORT_DBC2DB_WB_WRPTR_VLD, 9062, .user = "DBC2DB_WB_WRPTR_VLD") \
    ROW(DB_OPORT_RDATA_VALID_CORE, 9063, .user = "RDATA_VALID_CORE") \
    ROW(DB_OPORT_BITSLIPMAX, 9080, .user = "BITSLIPMAX") \
    ROW(DB_OPORT_DPALOCK, 9081, .user = "DPALOCK") \
    ROW(DB_OPORT_LOOPBACKOUT, 9082, .user = "LOOPBACKOUT") \
    ROW(DB_OPORT_MAX, 9983, .identifier = "MAX_OUTPUT_PORT_TYPE")

DSTR_ENUM(DB_OUTPUT_PORT_TYPE, db_output_port_type, DB_OUTPUT_PORT_TYPE_ROWS, .first = 1, .last = 9982,
          .unknown = DB_OPORT_MAX, .prefix = "DB_", .unnamed = "OPORT_")
// clang-format on

/// The register clock and the asynchronous clear under the names that the mapping library tests them by;
/// their ports' own names are "CLK" and "ACLR".
inline constexpr DB_INPUT_PORT_TYPE DB_CLOCK = DB_IPORT_CLK;
// An alias with the value 6, so it compares equal to DB_IPORT_ACLR and cannot stand beside it as a
// second case of one switch. It does not cover DB_IPORT_CLR (22), DB_IPORT_SCLR (29) or the
// numbered clears (37 and 38). No row carries this name: type 6 still prints as "ACLR", and a
// lookup of "CLEAR" finds no port type.
inline constexpr DB_INPUT_PORT_TYPE DB_CLEAR = DB_IPORT_ACLR;

/// The port type that no port has.
inline constexpr DB_INPUT_PORT_TYPE DB_MAX_INPUT_PORT_TYPE = DB_IPORT_MAX;
// Each direction has its own limit, 9224 for inputs and 9983 for outputs, and a lookup's result
// must be compared with the limit of its own direction. As an output number, 9224 is an ordinary
// member of the range 1 to 9982, called "OPORT_9224", so testing an output type against the input
// limit would miss a failed lookup. A loop over one direction's numbers can run from 1 up to, but
// not including, its limit.
inline constexpr DB_OUTPUT_PORT_TYPE DB_MAX_OUTPUT_PORT_TYPE = DB_OPORT_MAX;

/// The port's own name of each port type, indexed by its number: "INVALID" for a number without a row
/// outside the enumeration.
template <class PORT_TYPE>
struct DB_PORT_TYPE_STRINGS {
    // The PORT_TYPE{} argument stands for no port; its type alone picks the name table, and `type`
    // then picks the row. As the parameter is a plain int, raw numbers work as well as
    // enumerators, but nothing ties a number to its direction: 10 gives "IBUF_IN" through the
    // input table and "Q" through the output table. A number in the range without a row still
    // gives text, such as "IPORT_3", so getting a name back does not show that the port type has a
    // row.
    char const* operator[](int type) const { return names_of(PORT_TYPE{}).user_text(type); }
};

// Written like an array where it is used, yet it is an empty object whose index operator does a
// lookup. With no elements stored, its size says nothing about the number of port types and it
// cannot be walked by pointer; DB_MAX_INPUT_PORT_TYPE bounds the numbers instead.
inline constexpr DB_PORT_TYPE_STRINGS<DB_INPUT_PORT_TYPE> DB_INPUT_PORT_TYPE_STRING{};
// Output numbers are independent of input numbers: 2 is "REGOUT" here and "CIN" in the input
// table, and 3 is "COUT" here but the rowless "IPORT_3" there.
inline constexpr DB_PORT_TYPE_STRINGS<DB_OUTPUT_PORT_TYPE> DB_OUTPUT_PORT_TYPE_STRING{};

/// Port types and atom types by name.
struct DBS_TRANSLATOR {
    // True for either name of a port, so "IPORT_CLK" and "CLK" both pass, while "REGOUT", an
    // output's name, does not. A caller can ask this first or call the getter and compare its
    // result with DB_MAX_INPUT_PORT_TYPE. The name must not come from a null char pointer, which a
    // std::string_view cannot be built from.
    static bool exists_input_port_type_by_string(std::string_view name) {
        return dstr_exists_db_input_port_type_by_string(name);
    }
    /// DB_MAX_INPUT_PORT_TYPE for a name that no input port type has.
    static DB_INPUT_PORT_TYPE get_input_port_type_by_string(std::string_view name) {
        // Both names of a row lead to the same number: "IPORT_DATAIN" and "DATAIN" give 19. A miss
        // gives 9224, which is not zero, so the result has to be tested against
        // DB_MAX_INPUT_PORT_TYPE and not as a truth value or against DB_IPORT_INVALID.
        return dstr_get_db_input_port_type_by_string(name);
    }
    // Searches the output names alone, so the caller must know the port's direction before asking:
    // "COMBOUT" is found here, and "DATAA" is not, though the input test accepts it.
    static bool exists_output_port_type_by_string(std::string_view name) {
        return dstr_exists_db_output_port_type_by_string(name);
    }
    /// DB_MAX_OUTPUT_PORT_TYPE for a name that no output port type has.
    static DB_OUTPUT_PORT_TYPE get_output_port_type_by_string(std::string_view name) {
        // "OPORT_Q" and "Q" both give 10. A miss gives 9983, not the input getter's 9224, so code
        // that tries one name in both directions needs a separate comparison for each result.
        return dstr_get_db_output_port_type_by_string(name);
    }
    // The atom rows have no user text, so an atom type, unlike a port type, has no second name:
    // CDB_LUTRAM_ATOM goes by its enumerator without "CDB_", "LUTRAM_ATOM".
    static bool exists_wysiwyg_type_by_string(std::string_view name) {
        return dstr_exists_cdb_wysiwyg_type_by_string(name);
    }
    /// CDB_MAXIMUM_WYSIWYG_TYPE_ENUM for a name that is no atom type.
    static CDB_WYSIWYG_TYPE get_wysiwyg_type_by_string(std::string_view name) {
        // A miss gives 720, one above the last number of the range 0 to 719. Zero lies inside that
        // range here, although it has no row, so it cannot serve as a sign of failure.
        return dstr_get_cdb_wysiwyg_type_by_string(name);
    }
    // Asks the name function directly, as atom types need no table of own names: CDB_RAM_ATOM (40)
    // comes out as "RAM_ATOM", and a number without a row, such as 4, as "ATOM_TYPE_4".
    static char const* get_debug_string_name(CDB_WYSIWYG_TYPE type) { return dstr_get_debug_string(type); }
    /// The port's own name, as DB_INPUT_PORT_TYPE_STRING gives it.
    static char const* get_debug_string_name(DB_INPUT_PORT_TYPE type) {
        // Going through the table selects the user text, so type 7 gives "CLK" and not the
        // identifier "IPORT_CLK" that the data files write. The text therefore leaves out the
        // direction, and a message that mixes inputs and outputs has to state it separately.
        return DB_INPUT_PORT_TYPE_STRING[type];
    }
    // The argument's static type picks the overload, so a number held as an int has to be cast to
    // the right enumeration first; that cast decides whether 2 is named "REGOUT" or "CIN".
    static char const* get_debug_string_name(DB_OUTPUT_PORT_TYPE type) {
        // The text can go back through get_output_port_type_by_string: 5 gives "DATAOUT", and
        // "DATAOUT" gives 5.
        return DB_OUTPUT_PORT_TYPE_STRING[type];
    }
};
