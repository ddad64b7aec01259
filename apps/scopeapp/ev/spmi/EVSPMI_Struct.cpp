/*
 * Holds the SPMI settings as separate blocks and moves them to and from the shared EV_SETTINGS
 * record. StoreToSettings and LoadFromSettings mirror each other: lines field by field, limits and
 * trigger by byte ranges, the Decode block through a local image. Bytes and flag bits outside
 * those ranges keep their value on both sides. The command table given here also serves the JSON
 * section, which uses its rows by index.
 */
#include "apps/scopeapp/ev/spmi/EVSPMI_Struct.h"

#include "apps/scopeapp/ev/EvLimitGroups.h"
#include "common/tables/ev/EvParamSpec.h"

#include <cstring>

using namespace spmiev;

namespace spmiev {

// Rows are used by position elsewhere, so their order matters. The mask marks the bits that
// identify a command: Register Write, 0x40 with 0xE0, spans 0x40 to 0x5F, its low five bits being
// the address. "Any Command" and "Extended Register Write" share code 0x00 and differ by mask
// alone.
const CommandType *CommandTypes()
{
    static const CommandType types[kCommandTypes] = {
        {0x00, "Any Command", 0x00},
        {0x00, "Extended Register Write", 0xF0},
        {0x10, "Reset", 0xFF},
        {0x11, "Sleep", 0xFF},
        {0x12, "Shutdown", 0xFF},
        {0x13, "Wakeup", 0xFF},
        {0x14, "Authentication", 0xFF},
        {0x15, "Master Read", 0xFF},
        {0x16, "Master Write", 0xFF},
        {0x1A, "Transfer Bus Ownership", 0xFF},
        {0x1B, "Device Descriptor Block Master Read", 0xFF},
        {0x1C, "Device Descriptor Block Slave Read", 0xFF},
        {0x20, "Extended Register Read", 0xF0},
        {0x30, "Extended Register Write Long", 0xF8},
        {0x38, "Extended Register Read Long", 0xF8},
        {0x40, "Register Write", 0xE0},
        {0x60, "Register Read", 0xE0},
        {0x80, "Register 0 Write", 0x80},
    };
    return types;
}

int CommandTypeOf(uint8_t code, uint8_t mask)
{
    return EVCommandTypeOf(CommandTypes(), kCommandTypes, code, mask);
}

} // namespace spmiev

namespace {

// The byte ranges the bus owns whole, [first, last]; byte 187 of the limit block is merged by its
// bits.
constexpr int kLimitRanges[][2] = {{0, 18}, {24, 147}, {152, 186}};
constexpr int kLimitFlagsByte = 187;
// Just these bits of the shared flag byte are taken over; the others stay as the receiving side
// has them.
constexpr uint8_t kLimitFlagBits = kCustomLimits | kLowSpeedDevice;
constexpr int kTriggerRanges[][2] = {{0, 39}};

// Serves both the constructor and SetDefaults, so a new object and a reset one start with the same
// Decode values. Version 1 means v2.0, and mask 3 tests both signals.
void decodeDefaults(EV_SPMI_DECODE &d)
{
    d.workingVoltage = 1800000;
    d.version = 1;
    d.addressFilterEnabled = 0;
    d.addressFilterValue = 0;
    d.decodeTag = kDecodeTag;
    d.addressFilterType = 0;
    d.testSignalMask = 3;
}

} // namespace

EVSPMI_Struct::EVSPMI_Struct()
{
    decodeDefaults(*pDecode);
    setPages(true, false, true, true);
}

EVSPMI_Struct::~EVSPMI_Struct() = default;

void EVSPMI_Struct::SetDefaults()
{
    // SCLK goes to channel 0 and SDATA to channel 1, with 900000 as half of the default 1800000
    // working voltage.
    for (int i = 0; i < 2; ++i)
        EVSetLine(stLines[i], int16_t(i), 1, 900000);
    decodeDefaults(*pDecode);
    // The High Speed set, whatever device type the object holds.
    EV_SPMI_LIMITS &l = *pLimits;
    EVSetSpecLimits(l, EVSpec_SPMI_Freq(), EVSpec_SPMI_Time(), EVSpec_SPMI_Volt());
    // Clears the custom flag alone, so the device type bit stays as it was.
    l.ucFlags = uint8_t(l.ucFlags & ~kCustomLimits);
    fGeneralChanged = 0;
    fSettingsDefault = 1;
}

void EVSPMI_Struct::StoreToSettings(EV_SETTINGS &settings)
{
    for (int i = 0; i < 2; ++i)
        EVCopyLineFields(settings.lines[i], stLines[i]);
    EVCopyRanges(settings.limitBlock, EVBytes(pLimits.get()), kLimitRanges);
    uint8_t &flags = settings.limitBlock[kLimitFlagsByte];
    flags = uint8_t((flags & ~kLimitFlagBits) | (pLimits->ucFlags & kLimitFlagBits));
    EV_SPMI_DECODE image;
    // The record's bytes are first copied into an image, so what is not assigned below goes back
    // unchanged. Copying also avoids reading a byte block through a struct pointer.
    std::memcpy(&image, settings.busBlockA, sizeof image);
    const EV_SPMI_DECODE &d = *pDecode;
    image.workingVoltage = d.workingVoltage;
    image.version = d.version;
    image.addressFilterEnabled = d.addressFilterEnabled;
    image.addressFilterValue = d.addressFilterValue;
    image.decodeTag = kDecodeTag;
    image.addressFilterType = d.addressFilterType;
    image.testSignalMask = d.testSignalMask;
    std::memcpy(settings.busBlockA, &image, sizeof image);
    EVCopyRanges(settings.busBlockB, EVBytes(pTrigger.get()), kTriggerRanges);
    fSettingsDefault = 1;
}

void EVSPMI_Struct::LoadFromSettings(const EV_SETTINGS &settings)
{
    for (int i = 0; i < 2; ++i)
        EVCopyLineFields(stLines[i], settings.lines[i]);
    EVCopyRanges(EVBytes(pLimits.get()), settings.limitBlock, kLimitRanges);
    pLimits->ucFlags =
        uint8_t((pLimits->ucFlags & ~kLimitFlagBits) | (settings.limitBlock[kLimitFlagsByte] & kLimitFlagBits));
    EV_SPMI_DECODE image;
    std::memcpy(&image, settings.busBlockA, sizeof image);
    EV_SPMI_DECODE &d = *pDecode;
    d.workingVoltage = image.workingVoltage;
    d.version = image.version;
    // The tag decides whether the filter fields can be believed; voltage and version are taken
    // either way.
    if (image.decodeTag == kDecodeTag) {
        // A record of this layout; its filter type and signal mask repaired to what they can be.
        d.addressFilterEnabled = image.addressFilterEnabled;
        d.addressFilterValue = image.addressFilterValue;
        // A type of 2 or more becomes 0. The mask keeps its low two bits, so 6 becomes 2, while 4
        // leaves nothing and becomes 3.
        d.addressFilterType = image.addressFilterType >= 2 ? 0 : image.addressFilterType;
        d.testSignalMask = (image.testSignalMask & 3) ? uint8_t(image.testSignalMask & 3) : 3;
    } else {
        d.addressFilterEnabled = 0;
        d.addressFilterValue = 0;
        d.addressFilterType = 0;
        d.testSignalMask = 3;
    }
    // Both branches leave valid filter fields, so the block in memory is tagged whatever the
    // record held.
    d.decodeTag = kDecodeTag;
    EVCopyRanges(EVBytes(pTrigger.get()), settings.busBlockB, kTriggerRanges);
    fSettingsDefault = settings.fDefault;
}
