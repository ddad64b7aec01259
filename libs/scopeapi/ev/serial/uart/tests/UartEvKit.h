// What the UART test's tests share: tagged settings of a line on channel 0 with every check
// enabled (limits off unless given), an instrument's control panel, an acquisition of 16-bit
// millivolt samples, and a work folder holding the shipped UART decoder plug-in.
#pragma once

#include "common/scope/CtrlPanelParam.h"
#include "common/scope/ScopeRecords.h"
#include "common/scope/ev/EvSettings.h"
#include "common/scope/ev/EvSettingsDefaults.h"
#include "common/scope/wave/WaveRecords.h"
#include "libs/scopeapi/ev/serial/tests/SerialBusKit.h"
#include "libs/scopeapi/ev/serial/uart/UartEvConfig.h"
#include "libs/scopeapi/ev/serial/uart/UartEv.h"

#include <QDir>
#include <QFile>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QtEndian>

#include <cstring>
#include <memory>
#include <vector>

namespace uarttest {

// Bus block and limit block offsets.
constexpr int kBusRate = 0, kBusRef = 8, kBusHigh = 16, kBusLow = 24, kBusBaud = 32, kBusDataBits = 40,
              kBusPolarity = 41, kBusParity = 42, kBusStopBits = 43, kBusOptions = 45;
// The masks (minimum off, maximum off, enabled) of groups 0, 1, 2 and 4.
constexpr int kFreqMasks = 208, kTimeMasks = 88, kVoltMasks = 184, kDevMasks = 112;

// Settings of a line on channel 0: levels `lowUv` / `highUv`, 8N1 at `baud`, sampled at `rate`,
// every parameter enabled with both limits off.
inline std::unique_ptr<EV_SETTINGS> Settings(int64_t baud = 9600, int64_t lowUv = -5000000, int64_t highUv = 5000000,
                                             int64_t rate = 50000000)
{
    auto s = std::make_unique<EV_SETTINGS>();
    InitEVSettingsDefaults(s.get());
    for (EV_SETTINGS_LINE &line : s->lines)
        line = EV_SETTINGS_LINE{};
    s->iBusType = 3;
    s->iLineCount = 1;
    s->lines[0].sSource = 0;
    s->general.fDefaultClockCount = 0;
    s->general.iClockCount = 40;
    s->general.i64ClockPeriod = baud > 0 ? uint64_t(1000000000000LL / baud) : 0;
    s->general.iTriggerPosition = -40;
    std::memset(s->limitBlock, 0, sizeof s->limitBlock);
    std::memset(s->busBlockA, 0, sizeof s->busBlockA);
    uint8_t *b = s->busBlockA;
    qToLittleEndian<int64_t>(rate, b + kBusRate);
    qToLittleEndian<int64_t>(highUv, b + kBusRef);
    qToLittleEndian<int64_t>(highUv, b + kBusHigh);
    qToLittleEndian<int64_t>(lowUv, b + kBusLow);
    qToLittleEndian<int64_t>(baud, b + kBusBaud);
    b[kBusDataBits] = 4; // 8 bits
    uint8_t *L = s->limitBlock;
    std::memcpy(L, "UART", 4);
    L[kFreqMasks] = L[kFreqMasks + 1] = L[kFreqMasks + 2] = 0x01;
    L[kTimeMasks] = L[kTimeMasks + 1] = L[kTimeMasks + 2] = 0x1F;
    L[kVoltMasks] = L[kVoltMasks + 1] = L[kVoltMasks + 2] = 0x0F;
    L[kDevMasks] = L[kDevMasks + 1] = L[kDevMasks + 2] = 0x01;
    return s;
}

// The limit of (group, param): minimum and maximum on with the given values.
inline void SetLimits(EV_SETTINGS &s, int group, int param, int64_t minimum, int64_t maximum)
{
    serialtest::SetGroupLimits(s, *uart_ev::LimitGroup(group), param, minimum, maximum, true);
}

using serialtest::Cell;
using serialtest::Instrument;

// One channel of 16-bit samples, 1 mV a code.
inline std::unique_ptr<WAVE_DATA> MillivoltWave(const std::vector<int16_t> &mv)
{
    return serialtest::MillivoltWaves({mv});
}

// A work folder with the shipped UART decoder plug-in below it, as the test loads it.
class WorkFolder : public serialtest::PluginFolder
{
public:
    bool Make() { return PluginFolder::Make({QStringLiteral("dec_uart.so")}); }
};

} // namespace uarttest
