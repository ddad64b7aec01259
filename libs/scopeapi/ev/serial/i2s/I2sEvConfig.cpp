/*
 * Turns the raw settings blocks of the I2S test into the forms its set-up needs, and holds the
 * table of what is measured. The bus block is parsed first; its supply, word size and mode then
 * feed the trigger program and the decoder entry while the capture is set up. The limit layouts
 * and the check table serve SetSettings, which builds the limit records from them. Nothing here
 * keeps state between calls.
 */
#include "libs/scopeapi/ev/serial/i2s/I2sEvConfig.h"

#include <QtEndian>

#include <cstring>

namespace i2s_ev {

namespace {

constexpr int kVdd = 0, kMode = 16, kFlags = 17, kWordSize = 18;
constexpr int kTrigMethod = 0, kTrigValue = 4, kTrigMask = 8, kTrigUpper = 12, kTrigUpperMask = 16, kTrigFrames = 20;

constexpr serial_ev::LimitGroupLayout kFreq{0, 16, 1, 1};
constexpr serial_ev::LimitGroupLayout kTime{24, 216, 4, 12};
constexpr serial_ev::LimitGroupLayout kVolt{232, 264, 1, 2};

// Line and level names are indices into the line and level arrays SetSettings passes along with
// the table, so both orders must match.
constexpr int8_t SCK = 0, WS = 1, SD = 2, F = 0, R = 1, L30 = 0, L70 = 1;

} // namespace

// Reads up to offset 18 without a length check, so b must hold at least 19 bytes.
BusSettings ReadBusBlock(const uint8_t *b)
{
    BusSettings s;
    s.vddUv = qFromLittleEndian<int64_t>(b + kVdd);
    s.mode = b[kMode];
    s.flags = b[kFlags];
    s.wordSizeM1 = b[kWordSize];
    return s;
}

const serial_ev::LimitGroupLayout *LimitGroup(int group)
{
    switch (group) {
    case 0: return &kFreq;
    case 1: return &kTime;
    case 2: return &kVolt;
    default: return nullptr;
    }
}

// Each row gives group, parameter, then line, edge and level of the start and of the end. Rows
// sharing a parameter cover the other edge direction or another line. EvaluateAcquisition treats
// parameters 0, 7 and 10 specially, so renumbering them changes the measurement.
const CheckRow kChecks[kCheckCount] = {
    {0, 0, SCK, F, L30, SCK, F, L30},  // f_SCK
    {1, 0, SCK, R, L70, SCK, F, L70},  // t_HC
    {1, 1, SCK, F, L30, SCK, R, L30},  // t_LC
    {1, 2, SCK, R, L30, SCK, R, L70},  // t_R
    {1, 3, SCK, F, L70, SCK, F, L30},  // t_F
    {1, 4, SCK, R, L30, WS, F, L30},   // t_d,SCKWS
    {1, 4, SCK, R, L30, WS, R, L70},
    {1, 5, SCK, R, L30, SD, F, L30},   // t_d,SCKSD
    {1, 5, SCK, R, L30, SD, R, L70},
    {1, 7, WS, R, L70, SCK, R, L30},   // t_s,WS
    {1, 7, WS, F, L30, SCK, R, L30},
    {1, 8, SCK, R, L70, WS, R, L30},   // t_h,WS
    {1, 8, SCK, R, L70, WS, F, L70},
    {1, 10, SD, R, L70, SCK, R, L30},  // t_s,SD
    {1, 10, SD, F, L30, SCK, R, L30},
    {1, 11, SCK, R, L70, SD, R, L30},  // t_h,SD
    {1, 11, SCK, R, L70, SD, F, L70},
    {2, 1, SCK, R, L70, SCK, F, L70},  // V_High
    {2, 1, WS, R, L70, WS, F, L70},
    {2, 1, SD, R, L70, SD, F, L70},
    {2, 0, SCK, F, L30, SCK, R, L30},  // V_Low
    {2, 0, WS, F, L30, WS, R, L30},
    {2, 0, SD, F, L30, SD, R, L30},
};

QByteArray BuildTriggerProgram(int wordSizeM1, const uint8_t *t)
{
    uint8_t p[kTriggerProgramSize] = {};
    const uint8_t method = t[kTrigMethod];
    p[48] = 0x80;
    p[51] = uint8_t(wordSizeM1 & 0x1F);
    // Bits 0-1 stay and bits 3-4 move to 4-5: method 0xBA gives 0x32 here and 5 in byte 61.
    p[58] = uint8_t((method & 0x03) | ((method >> 3) & 0x03) << 4);
    std::memcpy(p + 59, t + kTrigFrames, 2);
    p[61] = uint8_t((method >> 5) & 0x07);
    // The patterns aligned to the most significant bit of their 32-bit fields; a shift of 32
    // wraps to none, as the shift count is taken modulo 32.
    const int shift = (32 - (wordSizeM1 + 1)) & 31;
    // With wordSizeM1 23 the shift is 8, so 0xABCDEF becomes 0xABCDEF00.
    const int from[4] = {kTrigValue, kTrigMask, kTrigUpper, kTrigUpperMask};
    for (int i = 0; i < 4; ++i)
        qToLittleEndian<uint32_t>(qFromLittleEndian<uint32_t>(t + from[i]) << shift, p + 62 + 4 * i);
    return QByteArray(reinterpret_cast<const char *>(p), kTriggerProgramSize);
}

_BUS_DECODE_CFG DecodeEntry(const BusSettings &bus, int32_t sck, int32_t ws, int32_t sd)
{
    _BUS_DECODE_CFG cfg;
    std::memset(&cfg, 0, sizeof cfg);
    std::memcpy(cfg.szDecodeName, "I2S", 4);
    std::memcpy(cfg.szBusName, "I2S", 4);
    cfg.wDecoderWord = 1;
    cfg.wChCount = 3;
    // The decoder's own default word with the word size and the format put in.
    cfg.uParams[0] = uint32_t(uint8_t(bus.wordSizeM1 + 1)) | 0x31u << 16 | uint32_t(bus.mode & 0x0F) << 24;
    cfg.uChannelMap[0] = uint32_t(sck);
    cfg.uChannelMap[1] = uint32_t(ws);
    cfg.uChannelMap[2] = uint32_t(sd);
    qToLittleEndian<uint32_t>(255, reinterpret_cast<uint8_t *>(&cfg) + 1264);
    // Halved in microvolts, then stored in millivolts: 3300000 gives 1650.
    const int32_t half = int32_t(uint32_t(uint64_t(bus.vddUv))) / 2;
    for (int32_t &v : cfg.iThreshold)
        v = half / 1000;
    return cfg;
}

} // namespace i2s_ev
