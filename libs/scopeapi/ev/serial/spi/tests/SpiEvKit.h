// What the SPI test's tests share: settings of a 4-wire bus (SCLK, CS, SDI, SDO on channels 0 to
// 3) with every check enabled and its limits off, an instrument's control panel, an acquisition
// of 16-bit millivolt samples, and a work folder holding the shipped SPI decoder plug-in.
#pragma once

#include "common/scope/CtrlPanelParam.h"
#include "common/scope/ScopeRecords.h"
#include "common/scope/ev/EvSettings.h"
#include "common/scope/ev/EvSettingsDefaults.h"
#include "common/scope/wave/WaveRecords.h"
#include "libs/scopeapi/ev/serial/spi/SpiEv.h"
#include "libs/scopeapi/ev/serial/spi/SpiEvConfig.h"
#include "libs/scopeapi/ev/serial/tests/SerialBusKit.h"

#include <QDir>
#include <QFile>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QtEndian>

#include <cstring>
#include <memory>
#include <vector>

namespace spitest {

// Bus block and limit block offsets.
constexpr int kBusVdd = 0, kBusMode = 16, kBusFlags = 17, kBusWordSize = 18, kBusValid = 19;
constexpr int kFreqMasks = 0x80, kTimeMasks = 0x188, kVoltMasks = 0x210;

using serialtest::Cell;
using serialtest::Instrument;
using serialtest::MillivoltWaves;

// A 4-wire bus at `vddUv` (20/80 % levels, chip select active low, both data lines taken on the
// rising edge, 8-bit words), every parameter enabled with both limits off.
inline std::unique_ptr<EV_SETTINGS> Settings(int mode = 0, int64_t vddUv = 3300000)
{
    auto s = std::make_unique<EV_SETTINGS>();
    InitEVSettingsDefaults(s.get());
    for (EV_SETTINGS_LINE &line : s->lines)
        line = EV_SETTINGS_LINE{};
    s->iBusType = 2;
    s->iLineCount = 4;
    for (int l = 0; l < 4; ++l)
        s->lines[l].sSource = int16_t(l);
    s->general.iClockCount = 500;
    s->general.i64ClockPeriod = 100000;
    s->general.iTriggerPosition = -40;
    s->general.dbVerticalPosition = -3.5;
    std::memset(s->limitBlock, 0, sizeof s->limitBlock);
    std::memset(s->busBlockA, 0, sizeof s->busBlockA);
    std::memset(s->busBlockB, 0, sizeof s->busBlockB);
    uint8_t *b = s->busBlockA;
    qToLittleEndian<int64_t>(vddUv, b + kBusVdd);
    b[kBusMode] = uint8_t(mode);
    b[kBusFlags] = 1;
    b[kBusWordSize] = 8;
    b[33] = b[35] = 20;
    b[34] = b[36] = 80;
    uint8_t *L = s->limitBlock;
    L[kFreqMasks] = L[kFreqMasks + 1] = L[kFreqMasks + 2] = 0x01;
    for (int m = 0; m < 3; ++m)
        qToLittleEndian<uint16_t>(0x3FFF, L + kTimeMasks + 2 * m);
    L[kVoltMasks] = L[kVoltMasks + 1] = L[kVoltMasks + 2] = 0x03;
    return s;
}

// The limits of (group, param): minimum and maximum on with the given values.
inline void SetLimits(EV_SETTINGS &s, int group, int param, int64_t minimum, int64_t maximum)
{
    serialtest::SetGroupLimits(s, *spi_ev::LimitGroup(group), param, minimum, maximum);
}

// A work folder with the shipped SPI decoder plug-in below it, as the test loads it.
class WorkFolder : public serialtest::PluginFolder
{
public:
    bool Make() { return PluginFolder::Make({QStringLiteral("dec_spi.so")}); }
};

} // namespace spitest
