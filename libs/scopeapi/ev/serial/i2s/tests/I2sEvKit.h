// What the I2S test's tests share: settings of SCK, WS and SD on channels 0, 1 and 2 at 3.3 V,
// 16-bit I2S words, 500 clocks of 2.5 MHz, every check enabled with its limits off, and the
// serial-bus tests' panel, waves and plug-in folder.
#pragma once

#include "common/scope/ev/EvSettings.h"
#include "common/scope/ev/EvSettingsDefaults.h"
#include "libs/scopeapi/ev/serial/i2s/I2sEv.h"
#include "libs/scopeapi/ev/serial/i2s/I2sEvConfig.h"
#include "libs/scopeapi/ev/serial/tests/SerialBusKit.h"

#include <QtEndian>

#include <cstring>
#include <memory>

namespace i2stest {

using serialtest::Cell;
using serialtest::Instrument;
using serialtest::MillivoltWaves;

constexpr int kFreqMasks = 16, kTimeMasks = 216, kVoltMasks = 264;

inline std::unique_ptr<EV_SETTINGS> Settings(int wordBits = 16, int mode = 0, int64_t vddUv = 3300000)
{
    auto s = std::make_unique<EV_SETTINGS>();
    InitEVSettingsDefaults(s.get());
    for (EV_SETTINGS_LINE &line : s->lines)
        line = EV_SETTINGS_LINE{};
    s->iBusType = 5;
    s->iLineCount = 3;
    for (int l = 0; l < 3; ++l)
        s->lines[l].sSource = int16_t(l);
    s->general.iClockCount = 500;
    s->general.i64ClockPeriod = 400000;
    s->general.iMinDivisions = 3;
    s->general.iMaxDivisions = 7;
    s->general.dbVerticalPosition = -3.5;
    s->general.iTriggerPosition = -40;
    std::memset(s->limitBlock, 0, sizeof s->limitBlock);
    std::memset(s->busBlockA, 0, sizeof s->busBlockA);
    std::memset(s->busBlockB, 0, sizeof s->busBlockB);
    uint8_t *b = s->busBlockA;
    qToLittleEndian<int64_t>(vddUv, b);
    qToLittleEndian<int64_t>(2500000, b + 8);
    b[16] = uint8_t(mode);
    b[18] = uint8_t(wordBits - 1);
    uint8_t *L = s->limitBlock;
    L[kFreqMasks] = L[kFreqMasks + 1] = L[kFreqMasks + 2] = 0x01;
    for (int m = 0; m < 3; ++m)
        qToLittleEndian<uint32_t>(0xFFF, L + kTimeMasks + 4 * m);
    L[kVoltMasks] = L[kVoltMasks + 1] = L[kVoltMasks + 2] = 0x03;
    return s;
}

inline void SetLimits(EV_SETTINGS &s, int group, int param, int64_t minimum, int64_t maximum)
{
    serialtest::SetGroupLimits(s, *i2s_ev::LimitGroup(group), param, minimum, maximum);
}

class WorkFolder : public serialtest::PluginFolder
{
public:
    bool Make() { return PluginFolder::Make({QStringLiteral("dec_i2s.so")}); }
};

} // namespace i2stest
