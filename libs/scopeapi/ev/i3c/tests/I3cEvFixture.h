// Settings records and oscilloscope records for the I3C tests' tests: the I3C limit block written
// by its offsets (independently of the test's own reader), and a four-channel instrument.
#pragma once

#include "common/scope/CtrlPanelParam.h"
#include "common/scope/ev/EvSettings.h"
#include "common/scope/ev/EvSettingsDefaults.h"
#include "testing/evbus/EvPanel.h"

#include <QtEndian>

#include <cstring>
#include <memory>

namespace i3ctest {

// Where a class's limit pairs and masks lie in the limit block, and the masks' width.
struct LimitArea
{
    int entries, minOff, maxOff, enabled, width;
};
inline LimitArea AreaOf(int cls)
{
    switch (cls) {
    case 0: return {0, 48, 49, 50, 1};
    case 1: return {56, 888, 896, 904, 8};
    default: return {912, 944, 945, 946, 1};
    }
}

inline void SetMaskBit(uint8_t *at, int width, int bit, bool on)
{
    uint64_t v = 0;
    std::memcpy(&v, at, size_t(width));
    v = on ? (v | (uint64_t(1) << bit)) : (v & ~(uint64_t(1) << bit));
    std::memcpy(at, &v, size_t(width));
}

// Enables a parameter with its limits; a limit of -1 is switched off.
inline void Enable(uint8_t *block, int cls, int k, int64_t minimum = -1, int64_t maximum = -1)
{
    const LimitArea a = AreaOf(cls);
    qToLittleEndian<int64_t>(minimum, block + a.entries + 16 * k);
    qToLittleEndian<int64_t>(maximum, block + a.entries + 16 * k + 8);
    SetMaskBit(block + a.minOff, a.width, k, minimum < 0);
    SetMaskBit(block + a.maxOff, a.width, k, maximum < 0);
    SetMaskBit(block + a.enabled, a.width, k, true);
}

inline int64_t LimitOf(const uint8_t *block, int cls, int k, bool maximum)
{
    return qFromLittleEndian<int64_t>(block + AreaOf(cls).entries + 16 * k + (maximum ? 8 : 0));
}

// Every parameter of the three classes enabled, no limit on.
inline void EnableAll(uint8_t *block)
{
    for (int k = 0; k < 3; ++k)
        Enable(block, 0, k);
    for (int k = 0; k < 52; ++k)
        Enable(block, 1, k);
    for (int k = 0; k < 2; ++k)
        Enable(block, 2, k);
}

struct Bus
{
    int scl = 0, sda = 1;
    int64_t vddUv = 1800000;
    int64_t sclHz = 12500000;
    bool mixed = true;
    int speedMode = 0;
    uint32_t decodeOptions = 4097;
    uint32_t clocks = 500;
    uint64_t clockPs = 80000;
};

// An I3C settings record: the lines, the capture shape the settings pages store, the general
// block and the bus flags; the limit block otherwise zero.
inline std::unique_ptr<EV_SETTINGS> Settings(const Bus &b = Bus())
{
    auto s = std::make_unique<EV_SETTINGS>();
    InitEVSettingsDefaults(s.get());
    std::memset(s->limitBlock, 0, sizeof s->limitBlock);
    std::memset(s->busBlockA, 0, sizeof s->busBlockA);
    std::memset(s->busBlockB, 0, sizeof s->busBlockB);
    s->iBusType = 1;
    s->lines[0].sSource = int16_t(b.scl);
    s->lines[1].sSource = int16_t(b.sda);
    s->general.iClockCount = b.clocks;
    s->general.i64ClockPeriod = b.clockPs;
    s->general.iMinDivisions = 3;
    s->general.iMaxDivisions = 7;
    s->general.dbVerticalPosition = -3.5;
    s->general.iTriggerPosition = -30;
    qToLittleEndian<int64_t>(b.vddUv, s->busBlockA + 0);
    qToLittleEndian<int64_t>(b.sclHz, s->busBlockA + 8);
    s->busBlockA[17] = uint8_t(b.speedMode);
    qToLittleEndian<uint32_t>(b.decodeOptions, s->busBlockA + 20);
    s->limitBlock[947] = b.mixed ? 1 : 0;
    return s;
}

// A four-channel instrument in `groups` channel groups.
inline CtrlPanelParam Panel(int groups = 1, int channels = 4) { return evbus::FourChannelPanel(groups, channels); }

} // namespace i3ctest
