/*
 * Describes the hub's registers as constant data in three layers that point at one another. Value
 * lists name the settings of a bit field, field arrays split a register byte into named bit ranges
 * and refer to those lists, and the register table ties a heading to its field array. RegisterAt
 * hands out a row of that table by register number, so position in the table is what links a
 * number to its description. Everything is constant and lives as long as the program, so callers
 * may keep the references and pointers they get.
 */
#include "plugins/dec_smbus/interp/Spd5Tables.h"

namespace SMBus::Spd5 {

namespace {

// Closes a value list. A list without it has no end for a reader that looks for value -1, and the
// null text means that values not listed get no name from here.
#define JX_END {-1, nullptr}

// Shared by the sixteen block bits of MR12 and MR13, so a change of wording shows in both
// registers.
const ValueName kProtected[] = {{0, "Not Protected"}, {1, "Protected"}, JX_END};
// For bits where 1 switches something on. Bits that switch something off need a list of their own,
// such as kParDis.
const ValueName kEnable[] = {{0, "Disable"}, {1, "Enable"}, JX_END};

const ValueName kMr0[] = {{0x51, "SPD5 Hub Device"}, JX_END};
const ValueName kMr1[] = {{0x18, "w/ Temp Sensor"}, {0x08, "wo/ Temp Sensor"}, JX_END};
// The major number is stored one lower than it is shown, while the minor number is stored as it
// is. MR2 = 0x12 has 1 in bits 5..4 and 1 in bits 3..1, so it reads "Revision 2" for the major and
// "Revision 1" for the minor field.
const ValueName kRevMajor[] = {{0, "Revision 1"}, {1, "Revision 2"}, {2, "Revision 3"}, {3, "Revision 4"}, JX_END};
const ValueName kRevMinor[] = {{0, "Revision 0"}, {1, "Revision 1"}, {2, "Revision 2"}, {3, "Revision 3"},
                               {4, "Revision 4"}, {5, "Revision 5"}, {6, "Revision 6"}, {7, "Revision 7"}, JX_END};
const ValueName kTsSupport[] = {{0, "Does not support Temp Sensor"}, {1, "Supports Temp Sensor"}, JX_END};
const ValueName kHubSupport[] = {{0, "Does not support Hub function"}, {1, "Supports Hub function"}, JX_END};
// Codes 0 to 0xA stand for themselves; from 0xB on they jump to 50, 100, 200 and 500. The unit
// comes from kRecTime: MR6 = 0xB1 gives "50" and "us".
const ValueName kRecUnit[] = {{0, "0"},   {1, "1"},   {2, "2"},   {3, "3"},    {4, "4"},   {5, "5"},
                              {6, "6"},   {7, "7"},   {8, "8"},   {9, "9"},    {0xA, "10"}, {0xB, "50"},
                              {0xC, "100"}, {0xD, "200"}, {0xE, "500"}, {0xF, "Reserved"}, JX_END};
const ValueName kRecTime[] = {{0, "ns"}, {1, "us"}, {2, "ms"}, {3, "Reserved"}, JX_END};
const ValueName kLegacyAddr[] = {{0, "1 Byte Addressing for SPD5 Hub Device Memory"},
                                 {1, "2 Bytes Addressing for SPD5 Hub Device Memory"}, JX_END};
// A page is 0x80 bytes, so page p starts at p * 0x80: page 3 covers 0x180 to 0x1FF. The eight rows
// cover every value of the 3-bit field.
const ValueName kPage[] = {{0, "Page 0 (0x00 to 0x7F)"},   {1, "Page 1 (0x80 to 0xFF)"},   {2, "Page 2 (0x100 to 0x17F)"},
                           {3, "Page 3 (0x180 to 0x1FF)"}, {4, "Page 4 (0x200 to 0x27F)"}, {5, "Page 5 (0x280 to 0x2FF)"},
                           {6, "Page 6 (0x300 to 0x37F)"}, {7, "Page 7 (0x380 to 0x3FF)"}, JX_END};
const ValueName kPullup[] = {{0, "Internal (on die) Pullup Resistor"}, {1, "External (board) Pullup Resistor"}, JX_END};
// The bit disables, so 0 reads "Enable". Using kEnable for it would turn the meaning round.
const ValueName kParDis[] = {{0, "Enable"}, {1, "Disable"}, JX_END};
const ValueName kInfSel[] = {{0, "I2C Protocol (Max speed of 1 MHz)"}, {1, "I3C Basic Protocol"}, JX_END};
const ValueName kDefPoint[] = {{0, "Disable Default Read Address Pointer"}, {1, "Enable Default Read Address Pointer"}, JX_END};
// All four values of the 2-bit field are listed, so each shows as "Reserved" instead of reaching
// the nameless end row.
const ValueName kDefStart[] = {{0, "Reserved"}, {1, "Reserved"}, {2, "Reserved"}, {3, "Reserved"}, JX_END};
const ValueName kDefLength[] = {{0, "2 Bytes"}, {1, "4 Bytes"}, JX_END};
// In the clear lists that follow, 1 names the status bit being cleared and 0 has no action to
// name, so it shows as a plain "0".
const ValueName kClr51_3[] = {{0, "0"}, {1, "Clear MR51 [3]"}, JX_END};
const ValueName kClr51_2[] = {{0, "0"}, {1, "Clear MR51 [2]"}, JX_END};
const ValueName kClr51_1[] = {{0, "0"}, {1, "Clear MR51 [1]"}, JX_END};
const ValueName kClr51_0[] = {{0, "0"}, {1, "Clear MR51 [0]"}, JX_END};
const ValueName kClr52_7[] = {{0, "0"}, {1, "Clear MR52 [7]"}, JX_END};
const ValueName kClr52_6[] = {{0, "0"}, {1, "Clear MR52 [6]"}, JX_END};
const ValueName kClr52_5[] = {{0, "0"}, {1, "Clear MR52 [5]"}, JX_END};
const ValueName kClr52_1[] = {{0, "0"}, {1, "Clear MR52 [1]"}, JX_END};
const ValueName kClr52_0[] = {{0, "0"}, {1, "Clear MR52 [0]"}, JX_END};
const ValueName kDisTs[] = {{0, "Enable thermal sensor"}, {1, "Disable thermal sensor"}, JX_END};
const ValueName kClrGlobal[] = {{0, "0"}, {1, "Clear MR48 [7], MR51 [3:0], MR52 [7:5, 3, 1:0]"}, JX_END};
const ValueName kIbi[] = {{0, "No pending IBI"}, {1, "Pending IBI"}, JX_END};
const ValueName kWrOp[] = {{0, "No internal write operation is on going"}, {1, "Internal write operation is on-going"}, JX_END};
const ValueName kWpOverride[] = {{0, "Override of write protect bits MR12, MR13 blocked"},
                                 {1, "Override of write protect bits MR12, MR13 allowed"}, JX_END};
// For the two low limits, 1 means the temperature is below the limit; for the two high limits, 1
// means it is above. In all four lists 1 is therefore the out-of-range side, and the wording can't
// be shared between low and high.
const ValueName kCritLow[] = {{0, "Temperature is above the limit set in MR34, MR35"},
                              {1, "Temperature is below the limit set in MR34, MR35"}, JX_END};
const ValueName kCritHigh[] = {{0, "Temperature is below the limit set in MR32, MR33"},
                               {1, "Temperature is above the limit set in MR32, MR33"}, JX_END};
const ValueName kLow[] = {{0, "Temperature is above the limit set in MR30, MR31"},
                          {1, "Temperature is below the limit set in MR30, MR31"}, JX_END};
const ValueName kHigh[] = {{0, "Temperature is below the limit set in MR28, MR29"},
                           {1, "Temperature is above the limit set in MR28, MR29"}, JX_END};
const ValueName kBusy[] = {{0, "No write or read attempt while SPD Hub device was busy"},
                           {1, "Write or Read attempt while SPD5 Hub device was busy"}, JX_END};
const ValueName kNvmBlk[] = {{0, "No write attempt"}, {1, "Write attempt to protected NVM Block"}, JX_END};
const ValueName kNvmPro[] = {{0, "No attempt to modify write protect registers"},
                             {1, "Write attempt to modify write protect registers"}, JX_END};
const ValueName kPecErr[] = {{0, "No PEC Error"}, {1, "PEC Error in one or more packets"}, JX_END};
const ValueName kParErr[] = {{0, "No Parity Error"}, {1, "Parity Error in one or more bytes"}, JX_END};

// The number in an array's name is its register number. Arrays run from bit 7 down to bit 0
// without gaps or overlaps, with unused bits listed as "Reserved"; keep this when editing, so that
// every bit of the byte is shown once.
const Field f0[] = {{7, 0, "MSB_DEV_TYPE", kMr0}};
const Field f1[] = {{7, 0, "LSB_DEV_TYPE", kMr1}};
const Field f2[] = {{7, 6, "Reserved", nullptr}, {5, 4, "DEV_REV_MAJOR", kRevMajor}, {3, 1, "DEV_REV_MINOR", kRevMinor},
                    {0, 0, "Reserved", nullptr}};
const Field f3[] = {{7, 0, "VENDOR_ID_BYTE0", nullptr}};
const Field f4[] = {{7, 0, "VENDOR_ID_BYTE1", nullptr}};
const Field f5[] = {{7, 2, "Reserved", nullptr}, {1, 1, "MR6[1] TS_SUPPORT", kTsSupport}, {0, 0, "MR6[0] HUB_SUPPORT", kHubSupport}};
const Field f6[] = {{7, 4, "WR_REC_UNIT", kRecUnit}, {3, 2, "Reserved", nullptr}, {1, 0, "WR_REC_UNIT_TIME", kRecTime}};
// Example: 0x0B has bit 3 set, giving 2-byte addressing, and 3 in bits 2..0, giving page 3.
const Field f11[] = {{7, 4, "Reserved", nullptr}, {3, 3, "I2C_LEGACY_MODE_ADDR", kLegacyAddr},
                     {2, 0, "I2C_LEGACY_MODE_ADDR_POINTER", kPage}};
const Field f12[] = {{7, 7, "WR_BLK_7", kProtected}, {6, 6, "WP_BLK_6", kProtected}, {5, 5, "WP_BLK_5", kProtected},
                     {4, 4, "WR_BLK_4", kProtected}, {3, 3, "WP_BLK_3", kProtected}, {2, 2, "WP_BLK_2", kProtected},
                     {1, 1, "WP_BLK_1", kProtected}, {0, 0, "WP_BLK_0", kProtected}};
const Field f13[] = {{7, 7, "WR_BLK_15", kProtected}, {6, 6, "WP_BLK_14", kProtected}, {5, 5, "WP_BLK_13", kProtected},
                     {4, 4, "WR_BLK_12", kProtected}, {3, 3, "WP_BLK_11", kProtected}, {2, 2, "WP_BLK_10", kProtected},
                     {1, 1, "WP_BLK_9", kProtected}, {0, 0, "WP_BLK_8", kProtected}};
const Field f14[] = {{7, 6, "Reserved", nullptr}, {5, 5, "LOCAL_INF_PULLUP_CONF", kPullup}, {4, 0, "DO NOT USE", nullptr}};
// Mixes enable and disable bits: 0xA0 reads as PEC enabled, parity enabled (bit 6 is 0) and the
// I3C Basic protocol (bit 5 is 1).
const Field f18[] = {{7, 7, "PEC_EN", kEnable},
                     {6, 6, "PAR_DIS", kParDis},
                     {5, 5, "INF_SEL", kInfSel},
                     {4, 4, "DEF_RD_ADDR_POINT_EN", kDefPoint},
                     {3, 2, "DEF_RD_ADDR_POINT_START", kDefStart},
                     {1, 1, "DEF_RD_ADDR_POINT_BL", kDefLength},
                     {0, 0, "Reserved", nullptr}};
// Bit for bit the partner of MR51 in f51: the clear bit sits at the position of the status bit it
// clears. The two arrays should change together.
const Field f19[] = {{7, 4, "Reserved", nullptr}, {3, 3, "CLR_TS_CRIT_LOW", kClr51_3}, {2, 2, "CLR_TS_CRIT_HIGH", kClr51_2},
                     {1, 1, "CLR_TS_LOW", kClr51_1}, {0, 0, "CLR_TS_HIGH", kClr51_0}};
// Partner of MR52 in f52 in the same way, down to the reserved bits 4..2.
const Field f20[] = {{7, 7, "CLR_SPD_BUSY_ERROR", kClr52_7}, {6, 6, "CLR_WR_NVM_BLK_ERROR", kClr52_6},
                     {5, 5, "CLR_WR_NVM_PRO_REG_ERROR", kClr52_5}, {4, 2, "Reserved", nullptr},
                     {1, 1, "CLR_PEC_ERROR", kClr52_1}, {0, 0, "CLR_PAR_ERROR", kClr52_0}};
const Field f26[] = {{7, 1, "Reserved", nullptr}, {0, 0, "DIS_TS", kDisTs}};
const Field f27[] = {{7, 7, "CLR_GLOBAL", kClrGlobal},         {6, 5, "Reserved", nullptr},
                     {4, 4, "IBI_ERROR_EN", kEnable},          {3, 3, "IBI_TS_CRIT_LOW_EN", kEnable},
                     {2, 2, "IBI_TS_CRIT_HIGH_EN", kEnable},   {1, 1, "IBI_TS_LOW_EN", kEnable},
                     {0, 0, "IBI_TS_HIGH_EN", kEnable}};
// The limit registers carry no value list because their bytes are parts of a number, not codes.
// Each byte is described alone; nothing here joins the two halves of a limit.
const Field f28[] = {{7, 0, "TS_HIGH_LIMIT_LOW", nullptr}};
const Field f29[] = {{7, 0, "TS_HIGH_LIMIT_HIGH", nullptr}};
const Field f30[] = {{7, 0, "TS_LOW_LIMIT_LOW", nullptr}};
const Field f31[] = {{7, 0, "TS_LOW_LIMIT_HIGH", nullptr}};
const Field f32[] = {{7, 0, "TS_CRIT_LIMIT_HIGH", nullptr}};
const Field f33[] = {{7, 0, "TS_CRIT_HIGH_LIMIT_HIGH", nullptr}};
const Field f34[] = {{7, 0, "TS_CRIT_LOW_LIMIT_LOW", nullptr}};
const Field f35[] = {{7, 0, "TS_CRIT_LOW_LIMIT_HIGH", nullptr}};
const Field f48[] = {{7, 7, "IBI_STATUS", kIbi}, {6, 4, "Reserved", nullptr}, {3, 3, "WR_OP_STATUS", kWrOp},
                     {2, 2, "WP_OVERRIDE_STATUS", kWpOverride}, {1, 0, "Reserved", nullptr}};
const Field f49[] = {{7, 0, "TS_SENSE_LOW", nullptr}};
const Field f50[] = {{7, 0, "TS_SENSE_HIGH", nullptr}};
const Field f51[] = {{7, 4, "Reserved", nullptr}, {3, 3, "TS_CRIT_LOW_STATUS", kCritLow}, {2, 2, "TS_CRIT_HIGH_STATUS", kCritHigh},
                     {1, 1, "TS_LOW_STATUS", kLow}, {0, 0, "TS_HIGH_STATUS", kHigh}};
const Field f52[] = {{7, 7, "BUSY_ERROR_STATUS", kBusy},         {6, 6, "WR_NVM_BLK_ERROR_STATUS", kNvmBlk},
                     {5, 5, "WR_NVM_PRO_REG_ERROR_STATUS", kNvmPro}, {4, 2, "Reserved", nullptr},
                     {1, 1, "PEC_ERROR_STATUS", kPecErr},       {0, 0, "PAR_ERROR_STATUS", kParErr}};

// Gives two initialisers at once, the pointer and the element count. It needs a real array: with a
// pointer the sizeof division would give a wrong count without an error.
#define JX_FIELDS(f) f, int(sizeof f / sizeof f[0])
// A register without fields: the null pointer and count 0 mark it as read as a whole byte.
#define JX_WHOLE(name) {name, nullptr, 0}

// The index is the register number, so reserved registers need a row too. Leaving one out would
// shift all later registers by one, and the compiler would fill the end with an empty row whose
// heading is null.
const Register kRegistersTable[kRegisters] = {
    {"MR0", JX_FIELDS(f0)},   {"MR1", JX_FIELDS(f1)},   {"MR2", JX_FIELDS(f2)},   {"MR3", JX_FIELDS(f3)},
    {"MR4", JX_FIELDS(f4)},   {"MR5", JX_FIELDS(f5)},   {"MR6", JX_FIELDS(f6)},   JX_WHOLE("MR7 Reserved"),
    JX_WHOLE("MR8 Reserved"), JX_WHOLE("MR9 Reserved"), JX_WHOLE("MR10 Reserved"), {"MR11", JX_FIELDS(f11)},
    {"MR12", JX_FIELDS(f12)}, {"MR13", JX_FIELDS(f13)}, {"MR14", JX_FIELDS(f14)}, JX_WHOLE("MR15 DO NOT USE"),
    JX_WHOLE("MR16 Reserved"), JX_WHOLE("MR17 Reserved"), {"MR18", JX_FIELDS(f18)}, {"MR19", JX_FIELDS(f19)},
    {"MR20", JX_FIELDS(f20)}, JX_WHOLE("MR21 Reserved"), JX_WHOLE("MR22 Reserved"), JX_WHOLE("MR23 Reserved"),
    JX_WHOLE("MR24 Reserved"), JX_WHOLE("MR25 Reserved"), {"MR26", JX_FIELDS(f26)}, {"MR27", JX_FIELDS(f27)},
    {"MR28", JX_FIELDS(f28)}, {"MR29", JX_FIELDS(f29)}, {"MR30", JX_FIELDS(f30)}, {"MR31", JX_FIELDS(f31)},
    {"MR32", JX_FIELDS(f32)}, {"MR33", JX_FIELDS(f33)}, {"MR34", JX_FIELDS(f34)}, {"MR35", JX_FIELDS(f35)},
    JX_WHOLE("MR36 Reserved"), JX_WHOLE("MR37 Reserved"), JX_WHOLE("MR38 Reserved"), JX_WHOLE("MR39 Reserved"),
    JX_WHOLE("MR40 Reserved"), JX_WHOLE("MR41 Reserved"), JX_WHOLE("MR42 Reserved"), JX_WHOLE("MR43 Reserved"),
    JX_WHOLE("MR44 Reserved"), JX_WHOLE("MR45 Reserved"), JX_WHOLE("MR46 Reserved"), JX_WHOLE("MR47 Reserved"),
    {"MR48", JX_FIELDS(f48)}, {"MR49", JX_FIELDS(f49)}, {"MR50", JX_FIELDS(f50)}, {"MR51", JX_FIELDS(f51)},
    {"MR52", JX_FIELDS(f52)},
};

} // namespace

// There is no range check: n must be 0 to 52, or the reference lies outside the table.
const Register &RegisterAt(int n) { return kRegistersTable[n]; }

} // namespace SMBus::Spd5
