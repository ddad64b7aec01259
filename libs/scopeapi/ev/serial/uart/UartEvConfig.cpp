/*
 * Translates between the raw bytes of the settings and the structures the UART test works with.
 * ReadBusBlock turns the bus block into a BusSettings, which DecodeEntry packs into the decoder's
 * parameter words; LimitGroup and the constant tables describe the limit block, its conversion and
 * the checks. Nothing here keeps state. The conversion steps overlap: the 3 bytes written at 88
 * fall into the range 80 to 95 that the next step reads, so running them first to last within one
 * buffer would destroy input.
 */
#include "libs/scopeapi/ev/serial/uart/UartEvConfig.h"

#include "libs/scopeapi/ev/serial/uart/UartEv.h"

#include <QtEndian>

#include <cstring>

namespace uart_ev {

namespace {

// Bus block offsets.
constexpr int kSampleRate = 0, kReference = 8, kHigh = 16, kLow = 24, kBaud = 32, kDataBits = 40, kPolarity = 41,
              kParity = 42, kStopBits = 43, kReportSize = 44, kOptions = 45;

// Limit block groups: frequency (f_Baud), times, voltages, and the rate deviation f_UART.
constexpr serial_ev::LimitGroupLayout kFreq{192, 208, 1, 1};
// Each parameter takes 16 bytes from the first offset on, and the second offset follows them: 5
// times from 8 end at 8 + 5 * 16 = 88.
constexpr serial_ev::LimitGroupLayout kTime{8, 88, 1, 5};
constexpr serial_ev::LimitGroupLayout kVolt{120, 184, 1, 4};
constexpr serial_ev::LimitGroupLayout kDeviation{96, 112, 1, 1};

// The level names are list positions, not millivolts. EvaluateAcquisition looks levels up by
// millivolts, so a row's indices must be replaced by level values when its CheckBytes is filled.
constexpr int8_t S = UART_EV::kStart, D = UART_EV::kData, P = UART_EV::kParity, T = UART_EV::kStop;
constexpr int8_t L10 = 0, L30 = 1, L50 = 2, L70 = 3, L90 = 4;

} // namespace

// Needs a non-null block of at least 46 bytes, as the options byte sits at 45. Codes are passed on
// unchecked.
BusSettings ReadBusBlock(const uint8_t *b)
{
    BusSettings s;
    s.sampleRate = qFromLittleEndian<int64_t>(b + kSampleRate);
    s.referenceUv = qFromLittleEndian<int64_t>(b + kReference);
    s.highUv = qFromLittleEndian<int64_t>(b + kHigh);
    s.lowUv = qFromLittleEndian<int64_t>(b + kLow);
    s.baudRate = qFromLittleEndian<int64_t>(b + kBaud);
    s.dataBitsCode = b[kDataBits];
    s.polarity = b[kPolarity];
    s.parity = b[kParity];
    s.stopBitsCode = b[kStopBits];
    s.reportSize = b[kReportSize];
    s.options = b[kOptions];
    return s;
}

const serial_ev::LimitGroupLayout *LimitGroup(int group)
{
    switch (group) {
    case 0: return &kFreq;
    case 1: return &kTime;
    case 2: return &kVolt;
    case 4: return &kDeviation;
    default: return nullptr;
    }
}

// The old block kept the four times, f_UART and the two levels packed from its start.
const CopyStep kUpgradeMap[kUpgradeSteps] = {
    {0, 4, 1}, {8, 8, 64}, {72, 88, 3}, {80, 96, 16}, {96, 112, 3}, {104, 120, 32}, {136, 184, 3},
};

// The sample walk skips the rows of f_Baud, T_Bit, V_Max and V_Min: the f_UART row yields the
// first two, V_High and V_Low the peaks. A grace of 1 lets a low phase begun in the start bit be
// measured at the first flip after that state, where the line rises again.
const CheckRow kChecks[kCheckCount] = {
    {4, 0, S, 0, 1, L50, 0, L50}, // f_UART
    {0, 0, S, 0, 1, L50, 0, L50}, // f_Baud
    {1, 0, S, 0, 1, L10, 1, L90}, {1, 0, D, 0, 1, L10, 1, L90}, {1, 0, P, 0, 1, L10, 1, L90},
    {1, 0, T, 0, 1, L10, 1, L90}, // t_r
    {1, 1, S, 0, 0, L90, 0, L10}, {1, 1, D, 0, 0, L90, 0, L10}, {1, 1, P, 0, 0, L90, 0, L10},
    {1, 1, T, 0, 0, L90, 0, L10}, // t_f
    {1, 3, D, 0, 0, L50, 1, L50}, {1, 3, P, 0, 0, L50, 1, L50}, {1, 3, T, 0, 0, L50, 1, L50}, // t_low
    {1, 2, D, 0, 1, L50, 0, L50}, {1, 2, P, 0, 1, L50, 0, L50}, {1, 2, T, 0, 1, L50, 0, L50}, // t_high
    {1, 4, S, 0, 1, L50, 0, L50}, // T_Bit
    {2, 0, S, 1, 0, L10, 1, L10}, {2, 0, D, 0, 0, L10, 1, L10}, {2, 0, P, 0, 0, L10, 1, L10},
    {2, 0, T, 0, 0, L10, 1, L10}, // V_Low
    {2, 1, S, 0, 1, L90, 0, L90}, {2, 1, D, 0, 1, L90, 0, L90}, {2, 1, P, 0, 1, L90, 0, L90},
    {2, 1, T, 0, 1, L90, 0, L90}, // V_High
    {2, 2, S, 0, 1, L70, 0, L70}, {2, 2, D, 0, 1, L70, 0, L70}, {2, 2, P, 0, 1, L70, 0, L70},
    {2, 2, T, 0, 1, L70, 0, L70}, // V_Max
    {2, 3, S, 1, 0, L30, 1, L30}, {2, 3, D, 0, 0, L30, 1, L30}, {2, 3, P, 0, 0, L30, 1, L30},
    {2, 3, T, 0, 0, L30, 1, L30}, // V_Min
};

_BUS_DECODE_CFG DecodeEntry(const BusSettings &bus, int32_t channel, int32_t midMv)
{
    _BUS_DECODE_CFG cfg;
    // Clears the fields and bytes that nothing below sets.
    std::memset(&cfg, 0, sizeof cfg);
    static const char kName[] = "UART(RS232)";
    std::memcpy(cfg.szDecodeName, kName, sizeof kName);
    std::memcpy(cfg.szBusName, kName, sizeof kName);
    // 0x0002 the bit order; 0x0020 the format is given, so the decoder does not look for one.
    cfg.wDecoderWord = uint16_t(0x000C | (bus.options & 1 ? 0x0002 : 0) | (bus.options & 4 ? 0 : 0x0020));
    cfg.wChCount = 1;
    // The rate has the low 30 bits and the polarity starts at bit 30, so the mask keeps a large
    // rate from changing the polarity.
    cfg.uParams[0] = (uint32_t(uint64_t(bus.baudRate)) & 0x3FFFFFFFu) | uint32_t(bus.polarity) << 30;
    // For 8 data bits (code 4), no parity and stop code 0 this gives 0x01000000 | 4 << 19 =
    // 0x01200000. A parity above 7 would run into the data bits field.
    cfg.uParams[1] = 1u << 24 | uint32_t(bus.dataBitsCode) << 19 | uint32_t(bus.parity) << 16 |
                     uint32_t(bus.stopBitsCode) << 5;
    cfg.uParams[2] = 0x60000A0Au | (bus.options & 2 ? 0x80000000u : 0);
    cfg.uChannelMap[0] = uint32_t(channel);
    // Written by byte offset, so the entry must keep its layout and span at least 1,268 bytes.
    qToLittleEndian<uint32_t>(0xFF, reinterpret_cast<uint8_t *>(&cfg) + 1264);
    for (int32_t &t : cfg.iThreshold)
        t = midMv;
    return cfg;
}

} // namespace uart_ev
