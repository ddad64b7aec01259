// What the PDM test's tests share: settings of CLK on channel 0 and DATA on channel 1 at 1.8 V in
// stereo, every check enabled with its limits off, and the serial-bus tests' panel, waves and
// plug-in folder.
#pragma once

#include "common/scope/ev/EvSettings.h"
#include "common/scope/ev/EvSettingsDefaults.h"
#include "libs/scopeapi/ev/serial/pdm/PdmEv.h"
#include "libs/scopeapi/ev/serial/pdm/PdmEvConfig.h"
#include "libs/scopeapi/ev/serial/tests/SerialBusKit.h"

#include <QtEndian>

#include <cstring>
#include <memory>

namespace pdmtest {

using serialtest::Cell;
using serialtest::Instrument;
using serialtest::MillivoltWaves;

// Builds the settings the PDM tests start from; a test then narrows them by single bytes or
// through SetLimits before handing them to the test object. The constants are byte offsets in the
// limit block, where each group keeps three masks in a row: minimum off, maximum off, parameter
// enabled. A mask is one byte in groups 0 and 2 and a 16-bit little-endian word in group 1, which
// has eight parameters.
constexpr int kFreqMasks = 24, kTimeMasks = 160, kVoltMasks = 232;

inline std::unique_ptr<EV_SETTINGS> Settings(int latchMode = 2, int64_t vddUv = 1800000)
{
    auto s = std::make_unique<EV_SETTINGS>();
    InitEVSettingsDefaults(s.get());
    for (EV_SETTINGS_LINE &line : s->lines)
        line = EV_SETTINGS_LINE{};
    s->iBusType = 6;
    s->iLineCount = 2;
    s->lines[0].sSource = 0;
    s->lines[1].sSource = 1;
    // 500 clocks of 325,520 ps (about 3.072 MHz) ask for 162.76 us of signal.
    s->general.iClockCount = 500;
    s->general.i64ClockPeriod = 325520;
    s->general.iMinDivisions = 3;
    s->general.iMaxDivisions = 7;
    s->general.dbVerticalPosition = -3.5;
    s->general.iTriggerPosition = -40;
    std::memset(s->limitBlock, 0, sizeof s->limitBlock);
    std::memset(s->busBlockA, 0, sizeof s->busBlockA);
    uint8_t *b = s->busBlockA;
    // Byte 26 is not written and stays 0 from the memset, so the audio frequency is not given as
    // the decode's rate.
    qToLittleEndian<int64_t>(vddUv, b + 8);
    b[24] = 4;
    b[25] = 48;
    b[27] = uint8_t(latchMode);
    uint8_t *L = s->limitBlock;
    L[kFreqMasks] = L[kFreqMasks + 1] = L[kFreqMasks + 2] = 0x01;
    for (int m = 0; m < 3; ++m)
        qToLittleEndian<uint16_t>(0xFF, L + kTimeMasks + 2 * m);
    L[kVoltMasks] = L[kVoltMasks + 1] = L[kVoltMasks + 2] = 0x0F;
    return s;
}

// The group must be 0, 1 or 2, since LimitGroup gives null for another.
inline void SetLimits(EV_SETTINGS &s, int group, int param, int64_t minimum, int64_t maximum)
{
    serialtest::SetGroupLimits(s, *pdm_ev::LimitGroup(group), param, minimum, maximum);
}

class WorkFolder : public serialtest::PluginFolder
{
public:
    // The qualified call is needed because this Make hides the base's.
    bool Make() { return PluginFolder::Make({QStringLiteral("dec_pdm.so")}); }
};

} // namespace pdmtest
