/*
 * Holds the PDM settings in memory and moves them to and from an EV_SETTINGS record. The
 * constructor zeroes the blocks and sets starting values, and SetDefaults replaces these with the
 * 3.072 MHz setup. Storing and loading go through the same range tables, so a block field survives
 * the trip only if a range covers it. Range ends are inclusive byte offsets and must follow any
 * change to the packed layouts.
 */
#include "apps/scopeapp/ev/pdm/EVPDM_Struct.h"

#include "apps/scopeapp/ev/EvLimitGroups.h"
#include "common/tables/ev/EvParamSpec.h"

#include <cstring>

namespace {

// The byte ranges the bus owns, [first, last], per block.
constexpr int kLimitRanges[][2] = {{0, 0}, {8, 26}, {32, 165}, {168, 234}};
// Offset 27 is mode, the last field before the unused tail.
constexpr int kDecodeRanges[][2] = {{0, 27}};

} // namespace

EVPDM_Struct::EVPDM_Struct()
    : pLimits(new EV_PDM_LIMITS()), pDecode(new EV_PDM_DECODE()), pTrigger(new uint8_t[2048]())
{
    // Every byte starts at 0, the ones no operation writes included.
    for (EV_SETTINGS_LINE &line : stLines)
        EVSetLine(line, -1, 0, 1600000);
    EV_PDM_DECODE &d = *pDecode;
    d.workingVoltage = 3300000;
    d.clockFrequency = 300000;
    d.decimationIndex = 5;
    d.audioFrequency = 48;
    d.mode = 2;
    setPages(true, true, false, true);
}

EVPDM_Struct::~EVPDM_Struct() = default;

void EVPDM_Struct::SetDefaults()
{
    fGeneralChanged = 0;
    for (int i = 0; i < 2; ++i)
        EVSetLine(stLines[i], int16_t(i), 1, 1600000);
    // The first timing set (latch on rise), whatever mode the object holds.
    EV_PDM_LIMITS &l = *pLimits;
    EVSetSpecLimits(l, EVSpec_PDM_Freq(), EVSpec_PDM_Time(), EVSpec_PDM_Volt());
    l.customLimits = 0;
    EV_PDM_DECODE &d = *pDecode;
    d.sampleRate = 50000000;
    d.audioFrequency = 48;
    d.decimationIndex = 4;
    d.byAudioFrequency = 0;
    d.mode = 2;
    d.workingVoltage = 1800000;
    d.clockFrequency = 3072000;
    fSettingsDefault = 1;
}

void EVPDM_Struct::StoreToSettings(EV_SETTINGS &settings)
{
    for (int i = 0; i < 2; ++i)
        EVCopyLineFields(settings.lines[i], stLines[i]);
    EVCopyRanges(settings.limitBlock, EVBytes(pLimits.get()), kLimitRanges);
    EVCopyRanges(settings.busBlockA, EVBytes(pDecode.get()), kDecodeRanges);
    // Written as 1 whatever fSettingsDefault holds; loading takes over the record's value.
    settings.fDefault = 1;
}

void EVPDM_Struct::LoadFromSettings(const EV_SETTINGS &settings)
{
    for (int i = 0; i < 2; ++i)
        EVCopyLineFields(stLines[i], settings.lines[i]);
    EVCopyRanges(EVBytes(pLimits.get()), settings.limitBlock, kLimitRanges);
    EVCopyRanges(EVBytes(pDecode.get()), settings.busBlockA, kDecodeRanges);
    fSettingsDefault = settings.fDefault;
}
