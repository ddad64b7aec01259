/*
 * Holds the command table, the rule for which timing rows are tested, and the transfer between the
 * bus's own records and the shared settings blocks. Storing and loading mirror each other: bytes
 * the bus owns whole are copied, while bytes it owns in part are merged bit by bit so that foreign
 * bits survive. A field added to a record has to be covered in both directions.
 */
#include "apps/scopeapp/ev/rffe/EVRFFE_Struct.h"

#include "apps/scopeapp/ev/EvLimitGroups.h"
#include "common/tables/ev/EvParamSpec.h"

#include <cstring>

using namespace rffeev;

namespace rffeev {

// The table is a function-local static, so it is built once and the returned pointer stays valid
// until the program ends.
const CommandType *CommandTypes()
{
    // The code alone does not identify a row: Any Command and Extended Register Write both have
    // code 0x00 and differ only in their masks, 0x00 and 0xF0.
    static const CommandType types[kCommandTypes] = {
        {0x00, "Any Command", 0x00, false, false, false, 0},
        {0x00, "Extended Register Write", 0xF0, true, true, false, 8},
        {0x19, "Masked Write", 0xFF, true, true, false, 1},
        {0x1A, "Masked Context Transfer Read", 0xFF, true, true, false, 8},
        {0x1B, "Masked Context Transfer Write", 0xFF, true, true, false, 8},
        {0x1C, "Master Read", 0xFF, true, true, false, 2},
        {0x1D, "Master Write", 0xFF, true, true, false, 2},
        {0x1E, "Master Ownership Handover", 0xFF, false, true, false, 0},
        {0x20, "Extended Register Read", 0xF0, true, true, false, 8},
        {0x25, "Interrupt Summary and Identification", 0xF8, false, true, false, 0},
        {0x30, "Extended Register Write Long", 0xF8, true, true, true, 8},
        {0x38, "Extended Register Read Long", 0xE0, true, true, true, 8},
        {0x40, "Register Write", 0xE0, true, true, false, 1},
        {0x60, "Register Read", 0x80, true, true, false, 1},
        {0x80, "Register 0 Write", 0xFF, true, false, false, 1},
    };
    return types;
}

int CommandTypeOf(uint8_t code, uint8_t mask)
{
    return EVCommandTypeOf(CommandTypes(), kCommandTypes, code, mask);
}

bool TimeRowApplies(int p, bool bom, bool syncRead, int range)
{
    const bool standard = range == 0 || range == 1;
    switch (p) {
    // These rows depend on the test point alone; those of the next case are their counterparts for
    // a slave.
    case 0: case 1: case 2: case 6: case 7: case 18: case 19: case 20: return bom;
    case 3: case 4: case 5: case 16: case 17: case 21: case 22: case 23: return !bom;
    // Of the rows with a range condition, these two are the only ones limited to range 1; the
    // others accept both Standard ranges.
    case 8: case 9: return !bom && !syncRead && range == 1;
    case 10: case 11: return !bom && syncRead && standard;
    case 12: case 13: return bom && !syncRead && standard;
    case 14: case 15: return bom && syncRead && standard;
    case 24: case 25: return !bom && !syncRead && standard;
    // For sRead the HSDR rows 26, 27, 30 and 31 have no range condition, while the full-speed rows
    // 10, 11, 14 and 15 need a Standard range.
    case 26: case 27: return !bom && syncRead;
    case 28: case 29: return bom && !syncRead && standard;
    case 30: case 31: return bom && syncRead;
    // A position outside 0-31 is never tested.
    default: return false;
    }
}

} // namespace rffeev

namespace {

// The byte ranges the bus owns whole, [first, last], per block; the partly owned bytes are
// merged by their bits.
constexpr int kLimitRanges[][2] = {{0, 18}, {24, 595}};
// The offset of ucFlags in EV_RFFE_LIMITS, which the header asserts; it comes right after the last
// byte copied whole.
constexpr int kLimitFlagsByte = 596;
constexpr uint8_t kLimitFlagBits = kTestPointBom | kCustomLimits;
constexpr int kTriggerFlagsByte = 25;
constexpr uint8_t kTriggerFlagBits = 0x0F;

} // namespace

EVRFFE_Struct::EVRFFE_Struct()
{
    pLimits->ucFlags = kTestPointBom;
    pDecode->workingVoltage = 1800000;
    setPages(true, false, true, true);
}

EVRFFE_Struct::~EVRFFE_Struct() = default;

// Resets the lines, limits and voltage. The frequency range, test point, read operation and
// trigger keep their values.
void EVRFFE_Struct::SetDefaults()
{
    // Both lines get 900000 µV, half of the 1.8 V default voltage set below.
    for (int i = 0; i < 2; ++i)
        EVSetLine(stLines[i], int16_t(i), 1, 900000);
    // The Standard Frequency Range rows, whatever range the object holds.
    EV_RFFE_LIMITS &l = *pLimits;
    EVSetSpecLimits(rffeev::FreqRows(l), rffeev::TimeRows(l), rffeev::VoltRows(l), EVSpec_RFFE_Freq(),
                    EVSpec_RFFE_Time(), EVSpec_RFFE_Volt());
    // The limits are the standard's again, so the custom mark goes; the test point in bit 0 stays.
    l.ucFlags = uint8_t(l.ucFlags & ~kCustomLimits);
    pDecode->workingVoltage = 1800000;
    fGeneralChanged = 0;
    fSettingsDefault = 1;
}

void EVRFFE_Struct::StoreToSettings(EV_SETTINGS &settings)
{
    for (int i = 0; i < 2; ++i)
        settings.lines[i] = stLines[i];
    // The ranges include both ends, so bytes 19-23, which belong to nobody, are left as they are
    // in the settings.
    EVCopyRanges(settings.limitBlock, EVBytes(pLimits.get()), kLimitRanges);
    uint8_t &limitFlags = settings.limitBlock[kLimitFlagsByte];
    // If the block holds 0xF4 and only BOM is set here, the result is 0xF5: the upper six bits
    // stay and the lower two are replaced.
    limitFlags = uint8_t((limitFlags & ~kLimitFlagBits) | (pLimits->ucFlags & kLimitFlagBits));
    std::memcpy(settings.busBlockA, &pDecode->workingVoltage, 8);
    settings.busBlockA[8] = uint8_t((settings.busBlockA[8] & ~kSyncRead) | (pDecode->ucFlags & kSyncRead));
    // The 25 bytes run from commandCode through fixedOffset and stop before the flags byte, which
    // is merged below.
    std::memcpy(settings.busBlockB, pTrigger.get(), 25);
    uint8_t &triggerFlags = settings.busBlockB[kTriggerFlagsByte];
    triggerFlags = uint8_t((triggerFlags & ~kTriggerFlagBits) | (pTrigger->flags & kTriggerFlagBits));
    fSettingsDefault = 1;
}

void EVRFFE_Struct::LoadFromSettings(const EV_SETTINGS &settings)
{
    for (int i = 0; i < 2; ++i)
        stLines[i] = settings.lines[i];
    EVCopyRanges(EVBytes(pLimits.get()), settings.limitBlock, kLimitRanges);
    // The merge works the other way round here: bits 2-7 keep what this object held, and only the
    // bus's two bits come from the settings.
    pLimits->ucFlags =
        uint8_t((pLimits->ucFlags & ~kLimitFlagBits) | (settings.limitBlock[kLimitFlagsByte] & kLimitFlagBits));
    std::memcpy(&pDecode->workingVoltage, settings.busBlockA, 8);
    pDecode->ucFlags = uint8_t((pDecode->ucFlags & ~kSyncRead) | (settings.busBlockA[8] & kSyncRead));
    std::memcpy(pTrigger.get(), settings.busBlockB, 25);
    pTrigger->flags =
        uint8_t((pTrigger->flags & ~kTriggerFlagBits) | (settings.busBlockB[kTriggerFlagsByte] & kTriggerFlagBits));
    // Loading takes over the default mark of the settings, whereas storing sets it to 1.
    fSettingsDefault = settings.fDefault;
}
