// What the RFFE test's tests share: settings of SCLK on channel 0 and SDATA on channel 1 at 1.8 V,
// 500 clocks of 10 MHz, every check enabled with its limits off, the test point, read operation
// and frequency range as asked, and the serial-bus tests' panel, waves and plug-in folder.
#pragma once

#include "common/scope/ev/EvSettings.h"
#include "common/scope/ev/EvSettingsDefaults.h"
#include "libs/scopeapi/ev/serial/rffe/RffeEv.h"
#include "libs/scopeapi/ev/serial/rffe/RffeEvConfig.h"
#include "libs/scopeapi/ev/serial/tests/SerialBusKit.h"

#include <QtEndian>

#include <cstring>
#include <memory>

namespace rffetest {

using serialtest::Cell;
using serialtest::Instrument;
using serialtest::MillivoltWaves;

constexpr int kFreqMasks = 16, kTimeMasks = 536, kVoltMasks = 592, kRange = 595, kTestPoint = 596;

inline std::unique_ptr<EV_SETTINGS> Settings(bool bom = true, bool syncRead = false, int range = 0,
                                             int64_t vioUv = 1800000)
{
    auto s = std::make_unique<EV_SETTINGS>();
    InitEVSettingsDefaults(s.get());
    for (EV_SETTINGS_LINE &line : s->lines)
        line = EV_SETTINGS_LINE{};
    s->iBusType = 5;
    s->iLineCount = 2;
    s->lines[0].sSource = 0;
    s->lines[1].sSource = 1;
    s->general.iClockCount = 500;
    s->general.i64ClockPeriod = 100000;
    s->general.iMinDivisions = 3;
    s->general.iMaxDivisions = 7;
    s->general.dbVerticalPosition = -3.5;
    s->general.iTriggerPosition = -40;
    std::memset(s->limitBlock, 0, sizeof s->limitBlock);
    std::memset(s->busBlockA, 0, sizeof s->busBlockA);
    std::memset(s->busBlockB, 0, sizeof s->busBlockB);
    qToLittleEndian<int64_t>(vioUv, s->busBlockA);
    s->busBlockA[8] = syncRead ? 1 : 0;
    uint8_t *L = s->limitBlock;
    L[kFreqMasks] = L[kFreqMasks + 1] = L[kFreqMasks + 2] = 0x01;
    for (int m = 0; m < 3; ++m)
        qToLittleEndian<uint64_t>(0xFFFFFFFFull, L + kTimeMasks + 8 * m);
    L[kVoltMasks] = L[kVoltMasks + 1] = L[kVoltMasks + 2] = 0x03;
    L[kRange] = uint8_t(range);
    L[kTestPoint] = bom ? 1 : 0;
    return s;
}

inline void SetLimits(EV_SETTINGS &s, int group, int param, int64_t minimum, int64_t maximum)
{
    serialtest::SetGroupLimits(s, *rffe_ev::LimitGroup(group), param, minimum, maximum);
}

class WorkFolder : public serialtest::PluginFolder
{
public:
    bool Make() { return PluginFolder::Make({QStringLiteral("dec_rffe.so")}); }
};

} // namespace rffetest
