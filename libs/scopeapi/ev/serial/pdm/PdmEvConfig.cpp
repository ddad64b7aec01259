/*
 * Turns the raw PDM settings into what the test works with. ReadBusBlock unpacks the bus bytes,
 * and its result feeds both the levels and DecodeEntry, which packs the decoder's configuration.
 * LimitGroup tells the limit lookup where a group's limits lie, while kChecks lists the edge pairs
 * that SetSettings turns into limit records. Nothing here keeps state between calls.
 */
#include "libs/scopeapi/ev/serial/pdm/PdmEvConfig.h"

#include <QtEndian>

#include <cstring>

namespace pdm_ev {

namespace {

constexpr int kVdd = 8, kDecimation = 24, kAudio = 25, kAudioGiven = 26, kLatch = 27;

constexpr serial_ev::LimitGroupLayout kFreq{8, 24, 1, 1};
constexpr serial_ev::LimitGroupLayout kTime{32, 160, 2, 8};
constexpr serial_ev::LimitGroupLayout kVolt{168, 232, 1, 4};

// These numbers are used elsewhere: the lines and levels index arrays in SetSettings, and the
// evaluation tests edges as 0 for falling and 1 for rising.
constexpr int8_t CLK = 0, DATA = 1, F = 0, R = 1, L30 = 0, L50 = 1, L70 = 2;

} // namespace

BusSettings ReadBusBlock(const uint8_t *b)
{
    BusSettings s;
    s.vddUv = qFromLittleEndian<int64_t>(b + kVdd);
    s.decimation = b[kDecimation];
    s.audioKHz = b[kAudio];
    s.audioGiven = b[kAudioGiven];
    s.latchMode = b[kLatch];
    return s;
}

// Returns a pointer to a constant table, or null for an unknown group.
const serial_ev::LimitGroupLayout *LimitGroup(int group)
{
    switch (group) {
    case 0: return &kFreq;
    case 1: return &kTime;
    case 2: return &kVolt;
    default: return nullptr;
    }
}

// Each row holds group, parameter, then line, edge and level of references A and B. Data may move
// either way after a clock edge, so delays have two rows: t_fDD ends at 30 % on a rise and at 70 %
// on a fall.
const CheckRow kChecks[kCheckCount] = {
    {0, 0, CLK, F, L30, CLK, F, L70},   // f_CLK
    {1, 0, CLK, F, L30, CLK, R, L30},   // t_LOW
    {1, 1, CLK, R, L70, CLK, F, L70},   // t_HIGH
    {1, 2, CLK, R, L30, CLK, R, L70},   // t_rCL
    {1, 3, CLK, F, L70, CLK, F, L30},   // t_fCL
    {1, 5, CLK, F, L50, DATA, R, L30},  // t_fDD
    {1, 5, CLK, F, L50, DATA, F, L70},
    {1, 7, CLK, F, L50, DATA, R, L70},  // t_fDV
    {1, 7, CLK, F, L50, DATA, F, L30},
    {1, 4, CLK, R, L50, DATA, R, L30},  // t_rDD
    {1, 4, CLK, R, L50, DATA, F, L70},
    {1, 6, CLK, R, L50, DATA, R, L70},  // t_rDV
    {1, 6, CLK, R, L50, DATA, F, L30},
    {2, 0, CLK, F, L30, CLK, R, L30},   // V_ClkLow
    {2, 2, DATA, F, L30, DATA, R, L30}, // V_DataLow
    {2, 1, CLK, R, L70, CLK, F, L70},   // V_ClkHigh
    {2, 3, DATA, R, L70, DATA, F, L70}, // V_DataHigh
};

_BUS_DECODE_CFG DecodeEntry(const BusSettings &bus, int32_t clk, int32_t data)
{
    _BUS_DECODE_CFG cfg;
    std::memset(&cfg, 0, sizeof cfg);
    std::memcpy(cfg.szDecodeName, "PDM", 4);
    std::memcpy(cfg.szBusName, "PDM", 4);
    cfg.wDecoderWord = 1;
    cfg.wChCount = 2;
    cfg.uParams[0] = 0x45000031u | uint32_t(bus.audioGiven) << 29 | (bus.latchMode == 1 ? 0x100u : 0) |
                     (bus.latchMode == 0 || bus.latchMode == 2 ? 0x100000u : 0);
    // Decimation 64 and 48 kHz pack to 0x403012C0.
    cfg.uParams[1] = uint32_t(bus.decimation) << 24 | uint32_t(bus.audioKHz) << 16 | 0x12C0u;
    cfg.uChannelMap[0] = uint32_t(clk);
    cfg.uChannelMap[1] = uint32_t(data);
    qToLittleEndian<uint32_t>(255, reinterpret_cast<uint8_t *>(&cfg) + 1264);
    // Half the supply, then millivolts: 1,800,000 uV gives a threshold of 900.
    const int32_t half = int32_t(uint32_t(uint64_t(bus.vddUv))) / 2;
    for (int32_t &t : cfg.iThreshold)
        t = half / 1000;
    return cfg;
}

} // namespace pdm_ev
