/*
 * Holds the battery command table and turns codes and field values into the names and units shown
 * for them. Commands are found by position, so CommandOf is a range check and an index, with one
 * shared reserved entry for codes outside the table or without a name. RowName builds on
 * CommandOf: it makes the bracketed names once and hands out pointers into that store. The other
 * lookups stand alone, mapping a small number or a masked word to a constant text with a fallback
 * for unknown values.
 */
#include "plugins/dec_smbus/interp/SbsTables.h"

#include <cstdio>

namespace SMBus {
namespace Sbs {

namespace {

using F = WordFormat;
using H = ReportHandling;

// Returned for blank entries and for codes outside 0x00 to 0x3F. Command 0x3B shows the same name
// but keeps an entry of its own, since its data is handled as a word and not as raw bytes.
const Command kReserved = {"Reserved Cmd", F::kHex, nullptr, H::kRaw, 0};

// Codes without an entry here (0 name) are reserved commands.
const Command kTable[kCommands] = {
    /* 00 */ {"ManufacturerAcess", F::kHex, nullptr, H::kWord, 0},
    /* 01 */ {"RemaningCapacityAlarm", F::kUnsigned, "mAh/10mWh", H::kWord, 1},
    /* 02 */ {"RemainingTimeAlarm", F::kUnsigned, "minutes", H::kWord, 2},
    /* 03 */ {"BatteryMode", F::kModeFlags, nullptr, H::kWord, 3},
    /* 04 */ {"AtRate", F::kUnsigned, "mAh/10mWh", H::kWord, 1},
    /* 05 */ {"AtRateTimeToFull", F::kUnsigned, "minutes", H::kWord, 2},
    /* 06 */ {"AtRateTimeToEmpty", F::kUnsigned, "minutes", H::kWord, 2},
    /* 07 */ {"AtRateOK", F::kBoolean, nullptr, H::kWord, 4},
    /* 08 */ {"Temperature", F::kTemperature, nullptr, H::kWord, 5},
    /* 09 */ {"Voltage", F::kUnsigned, "mV", H::kWord, 6},
    /* 0A */ {"Current", F::kSigned, "mA", H::kWord, 7},
    /* 0B */ {"AverageCurrent", F::kSigned, "mA", H::kWord, 7},
    /* 0C */ {"MaxError", F::kPercent, nullptr, H::kWord, 8},
    /* 0D */ {"RelativeStateOfCharge", F::kPercent, nullptr, H::kWord, 8},
    /* 0E */ {"AbsoluteStateOfCharge", F::kPercent, nullptr, H::kWord, 8},
    /* 0F */ {"RemainingCapacity", F::kUnsigned, "mAh/10mWh", H::kWord, 1},
    /* 10 */ {"FullChargeCapacity", F::kUnsigned, "mAh/10mWh", H::kWord, 1},
    /* 11 */ {"RunTimeToEmpty", F::kUnsigned, "minutes", H::kWord, 2},
    /* 12 */ {"AverageTimeToEmpty", F::kUnsigned, "minutes", H::kWord, 2},
    /* 13 */ {"AverageTimeToFull", F::kUnsigned, "minutes", H::kWord, 2},
    /* 14 */ {"ChargingCurrent", F::kUnsigned, "mA", H::kWord, 7},
    /* 15 */ {"ChargingVoltage", F::kUnsigned, "mV", H::kWord, 6},
    /* 16 */ {"BatteryStatus", F::kStatusFlags, nullptr, H::kWord, 3},
    /* 17 */ {"CycleCount", F::kUnsigned, "cycles", H::kWord, 9},
    /* 18 */ {"DesignCapacity", F::kUnsigned, "mAh/10mWh", H::kWord, 1},
    /* 19 */ {"DesignVoltage", F::kUnsigned, "mV", H::kWord, 6},
    /* 1A */ {"SpecificationInfo", F::kSpecInfo, nullptr, H::kSpecInfo, 0},
    /* 1B */ {"ManufactureDate", F::kDate, nullptr, H::kDate, 0},
    /* 1C */ {"SerialNumber", F::kHex, nullptr, H::kWord, 12},
    /* 1D */ {}, {}, {},
    /* 20 */ {"ManufacturerName", F::kText, nullptr, H::kText, 0},
    /* 21 */ {"DeviceName", F::kText, nullptr, H::kText, 0},
    /* 22 */ {"DeviceChemistry", F::kText, nullptr, H::kText, 0},
    /* 23 */ {"ManufacturerData", F::kNone, nullptr, H::kRaw, 0},
    /* 24 */ {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {},
    /* 2F */ {"OptionalMfgFunction5", F::kHex, nullptr, H::kRaw, 0},
    /* 30 */ {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {},
    /* 3B */ {"Reserved Cmd", F::kHex, nullptr, H::kWord, 0},
    /* 3C */ {"OptionalMfgFunction4", F::kHex, nullptr, H::kWord, 0},
    /* 3D */ {"OptionalMfgFunction3", F::kHex, nullptr, H::kWord, 0},
    /* 3E */ {"OptionalMfgFunction2", F::kHex, nullptr, H::kWord, 0},
    /* 3F */ {"OptionalMfgFunction1", F::kHex, nullptr, H::kRaw, 0},
};

// One fixed slot per code. A slot takes 31 characters and the terminator, and snprintf cuts
// anything longer, so a long new command name would lose its bracketed code.
struct RowNames {
    char names[kCommands][32];
    RowNames()
    {
        // Going through CommandOf keeps the null name of a blank entry away from %s: code 0x1D
        // becomes "Reserved Cmd(1D)".
        for (int c = 0; c < kCommands; ++c)
            std::snprintf(names[c], sizeof names[c], "%s(%02X)", CommandOf(c).name, unsigned(c));
    }
};

} // namespace

const Flag kModeFlagTable[kModeFlags] = {
    {0x0001, "Int_Chg_Ctrller_Supt"}, {0x0002, "Pri_Or_Sec_Batt_Supt"},
    {0x0080, "Cond_Cyc_Request"},     {0x0100, "Int_Chg_Ctrl_Enabled"},
    {0x0200, "Pri_role"},             {0x2000, "Disable_AlarmWarning"},
    {0x4000, "Disable_ChargingVoltage/ChargingCurrent"}, {0x8000, "Report_in_10mW/10mWh"},
};

// Runs from the highest bit down, alarm group first. Bits 3..0 have no row because ErrorName takes
// them as one number.
const StatusBit kStatusTable[kStatusBits] = {
    {0x8000, "OVER_CHARGED", "OVER_CHARGED_ALARM", true},
    {0x4000, "TERMINATE_CHARGE", "TERMINATE_CHARGE_ALARM", true},
    {0x2000, "Reserved", "Reserved", true},
    {0x1000, "OVER_TEMP_ALARM", "OVER_TEMP_ALARM", true},
    {0x0800, "TERMINATE_DISCHARGE", "TERMINATE_DISCHARGE_ALARM", true},
    {0x0400, "Reserved", "Reserved", true},
    {0x0200, "REMAINING_CAPACITY", "REMAINING_CAPACITY_ALARM", true},
    {0x0100, "REMAINING_TIME", "REMAINING_TIME_ALARM", true},
    {0x0080, "INITIALIZED", "INITIALIZED", false},
    {0x0040, "DISCHARGING", "DISCHARGING", false},
    {0x0020, "FULLY_CHARGED", "FULLY_CHARGED", false},
    {0x0010, "FULLY_DISCHARGED", "FULLY_DISCHARGED", false},
};

const Command &CommandOf(int code)
{
    // The range tests must come first, as they guard the index in the name test. Blank entries
    // such as 0x1D pass the range tests and are caught by their null name.
    if (code < 0 || code >= kCommands || !kTable[code].name)
        return kReserved;
    return kTable[code];
}

const char *RowName(int code)
{
    // Built on the first call and kept until the program ends, so the returned pointers stay
    // valid.
    static const RowNames names;
    return code >= 0 && code < kCommands ? names.names[code] : "";
}

const char *KindUnit(int kind, int code)
{
    switch (kind) {
    case 0: return "word";
    // The code matters for this kind alone: AtRate (0x04) shares the kind of the capacities but is
    // a rate, so it reads "mA/10mW" where 0x0F reads "mAh/10mWh".
    case 1: return code == 0x04 ? "mA/10mW" : "mAh/10mWh";
    case 2: return "minutes";
    case 3: return "bit flags";
    case 4: return "boolean";
    case 5: return "0.1K";
    case 6: return "mV";
    case 7: return "mA";
    case 8: return "%";
    case 9: return "count";
    case 12: return "S/N";
    default: return "";
    }
}

const char *ErrorName(int code)
{
    static const char *const kNames[8] = {"None",         "Busy",       "ReservedCommand", "UnsupportedCommand",
                                          "AccessDenied", "Overflow/Underflow", "BadSize", "UnknownError"};
    return code >= 0 && code < 8 ? kNames[code] : "--";
}

const char *VersionName(uint16_t word)
{
    // Only the low byte counts. 0x0031 gives revision 1 and version 3, the PEC variant; a revision
    // other than 1 ends at "Reserved ".
    const int revision = word & 0xF, version = (word >> 4) & 0xF;
    if (revision == 1 && version == 1)
        return "Version 1.0 ";
    if (revision == 1 && version == 2)
        return "Version 1.1 ";
    if (revision == 1 && version == 3)
        return "Version 1.1 with optional PEC support ";
    return "Reserved ";
}

} // namespace Sbs
} // namespace SMBus
