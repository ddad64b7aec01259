/*
 * Turns the raw bytes of the SPI settings into the forms the test works with. ReadBusBlock unpacks
 * the bus block first, and its BusSettings then steers the rest: EdgeOf resolves the
 * polarity-dependent edge codes of the check table, BuildTriggerProgram lays out the raw trigger's
 * bytes, and DecodeEntry fills the decoder's configuration. The functions keep no state between
 * calls, so a changed bus block has to be read again before its results are rebuilt.
 */
#include "libs/scopeapi/ev/serial/spi/SpiEvConfig.h"

#include <QList>
#include <QtEndian>

#include <algorithm>
#include <cstring>

namespace spi_ev {

namespace {

// Bus block offsets.
constexpr int kVdd = 0, kMode = 16, kFlags = 17, kWordSize = 18, kDataValid = 19, kEdgeLow = 33, kEdgeHigh = 34,
              kTimingLow = 35, kTimingHigh = 36;
// Trigger block offsets.
constexpr int kTrigPins = 0, kTrigOffset = 2, kTrigDelay = 5, kTrigValues = 8, kTrigCares = 40;

constexpr serial_ev::LimitGroupLayout kFreq{0, 0x80, 1, 8};
constexpr serial_ev::LimitGroupLayout kTime{0x88, 0x188, 2, 16};
constexpr serial_ev::LimitGroupLayout kVolt{0x190, 0x210, 1, 8};

// The words n-1 down to 0 of `words`, each giving its low w bits least significant first, as a
// 128-bit pattern from `at`; bits past the pattern are dropped.
void PackPattern(uint8_t *at, const uint8_t *words, int n, int w)
{
    // j runs on across the words, so they pack without gaps: with n = 2 and w = 8, word 1 fills
    // bits 0 to 7 and word 0 bits 8 to 15. Bits are only ever set here, so the target must be
    // zeroed beforehand.
    int j = 0;
    for (int i = n - 1; i >= 0; --i) {
        const uint32_t word = qFromLittleEndian<uint32_t>(words + 4 * i);
        // A width above 32 still advances j for the bits a word does not have. They stay 0, and
        // the test on b keeps the shift within 32 bits.
        for (int b = 0; b < w && j < 128; ++b, ++j)
            if (b < 32 && (word >> b & 1))
                at[j / 8] = uint8_t(at[j / 8] | 1u << (j % 8));
    }
}

} // namespace

// The block must reach at least offset 36. Values are taken over without range checks, so users of
// mode, wordSize and dataValid mask them to the bits they need.
BusSettings ReadBusBlock(const uint8_t *b)
{
    BusSettings s;
    s.vddUv = qFromLittleEndian<int64_t>(b + kVdd);
    s.mode = b[kMode];
    // Bits 0 to 3 are independent switches: 0x05 sets csActiveLow and sdoFalling and leaves the
    // other two clear.
    const uint8_t flags = b[kFlags];
    s.csActiveLow = flags & 1;
    s.sdiFalling = flags & 2;
    s.sdoFalling = flags & 4;
    s.lsbFirst = flags & 8;
    s.wordSize = b[kWordSize];
    s.dataValid = b[kDataValid];
    s.edgeLowPct = b[kEdgeLow];
    s.edgeHighPct = b[kEdgeHigh];
    s.timingLowPct = b[kTimingLow];
    s.timingHighPct = b[kTimingHigh];
    return s;
}

// Null for an unknown group, which callers must test for; the other pointers refer to constants
// and stay valid.
const serial_ev::LimitGroupLayout *LimitGroup(int group)
{
    switch (group) {
    case 0: return &kFreq;
    case 1: return &kTime;
    case 2: return &kVolt;
    default: return nullptr;
    }
}

// Gives 1 for a rising and 0 for a falling edge, the form the evaluation compares with. The "Not"
// codes follow the bus flag and their partners are the opposite edge: with csActiveLow, kNotCsEdge
// is the falling edge that opens a transfer and kCsEdge the rising one that closes it. Codes
// without a case count as falling.
int32_t EdgeOf(int8_t code, const BusSettings &bus)
{
    switch (code) {
    case kRising: return 1;
    case kNotSdiEdge: return bus.sdiFalling ? 0 : 1;
    case kSdiEdge: return bus.sdiFalling ? 1 : 0;
    case kNotSdoEdge: return bus.sdoFalling ? 0 : 1;
    case kSdoEdge: return bus.sdoFalling ? 1 : 0;
    case kNotCsEdge: return bus.csActiveLow ? 0 : 1;
    case kCsEdge: return bus.csActiveLow ? 1 : 0;
    default: return 0;
    }
}

// group, parameter, flags A and B, phase, flag C, start (line, edge, level), end (line, edge, level)
const CheckRow kChecks[kCheckCount] = {
    {0, 0, 1, 1, 0, 1, kClk, kFalling, kLt, kClk, kFalling, kLt},
    {0, 0, 1, 1, 1, 1, kClk, kFalling, kLt, kClk, kFalling, kLt},
    {1, 0, 1, 1, 0, 1, kSdi, kRising, kLt, kClk, kNotSdiEdge, kSdiLow},
    {1, 0, 1, 1, 1, 1, kSdi, kRising, kLt, kClk, kNotSdiEdge, kSdiLow},
    {1, 0, 1, 1, 0, 1, kSdi, kFalling, kHt, kClk, kNotSdiEdge, kSdiLow},
    {1, 0, 1, 1, 1, 1, kSdi, kFalling, kHt, kClk, kNotSdiEdge, kSdiLow},
    {1, 1, 1, 1, 0, 1, kClk, kNotSdiEdge, kSdiLow, kSdi, kSdiEdge, kSdiLow},
    {1, 1, 1, 1, 1, 1, kClk, kNotSdiEdge, kSdiLow, kSdi, kSdiEdge, kSdiLow},
    {1, 1, 1, 1, 0, 1, kClk, kNotSdiEdge, kSdiLow, kSdi, kNotSdiEdge, kSdiHigh},
    {1, 1, 1, 1, 1, 1, kClk, kNotSdiEdge, kSdiLow, kSdi, kNotSdiEdge, kSdiHigh},
    {1, 2, 1, 1, 0, 1, kClk, kNotSdiEdge, kSdiLow, kSdi, kSdiEdge, kSdiLow},
    {1, 2, 1, 1, 1, 1, kClk, kNotSdiEdge, kSdiLow, kSdi, kSdiEdge, kSdiLow},
    {1, 2, 1, 1, 0, 1, kClk, kNotSdiEdge, kSdiLow, kSdi, kNotSdiEdge, kSdiHigh},
    {1, 2, 1, 1, 1, 1, kClk, kNotSdiEdge, kSdiLow, kSdi, kNotSdiEdge, kSdiHigh},
    {1, 3, 1, 1, 0, 1, kSdo, kSdoEdge, kSdoLow, kClk, kNotSdoEdge, kSdoLow},
    {1, 3, 1, 1, 0, 1, kSdo, kNotSdoEdge, kSdoHigh, kClk, kNotSdoEdge, kSdoLow},
    {1, 4, 1, 1, 0, 1, kClk, kNotSdoEdge, kSdoLow, kSdo, kSdoEdge, kSdoLow},
    {1, 4, 1, 1, 0, 1, kClk, kNotSdoEdge, kSdoLow, kSdo, kNotSdoEdge, kSdoHigh},
    {1, 5, 1, 1, 0, 1, kClk, kNotSdoEdge, kSdoLow, kSdo, kSdoEdge, kSdoLow},
    {1, 5, 1, 1, 0, 1, kClk, kNotSdoEdge, kSdoLow, kSdo, kNotSdoEdge, kSdoHigh},
    {1, 6, 1, 1, 0, 1, kClk, kRising, kHe, kClk, kFalling, kHe},
    {1, 6, 1, 1, 1, 1, kClk, kRising, kHe, kClk, kFalling, kHe},
    {1, 7, 1, 1, 0, 1, kClk, kFalling, kLt, kClk, kRising, kLt},
    {1, 7, 1, 1, 1, 1, kClk, kFalling, kLt, kClk, kRising, kLt},
    {1, 8, 1, 1, 0, 0, kClk, kRising, kMid, kClk, kRising, kMid},
    {1, 8, 1, 1, 1, 0, kClk, kRising, kMid, kClk, kRising, kMid},
    {1, 9, 1, 1, 0, 1, kCs, kNotCsEdge, kCsHigh, kClk, kNotSdiEdge, kSdiHigh},
    {1, 9, 1, 1, 1, 0, kCs, kNotCsEdge, kCsHigh, kClk, kNotSdiEdge, kSdiHigh},
    {1, 10, 1, 0, 0, 1, kClk, kNotSdiEdge, kSdiHigh, kCs, kCsEdge, kCsLow},
    {1, 10, 1, 0, 1, 1, kClk, kNotSdiEdge, kSdiHigh, kCs, kCsEdge, kCsLow},
    {1, 11, 1, 0, 0, 1, kCs, kCsEdge, kCsLow, kCs, kNotCsEdge, kCsLow},
    {1, 11, 1, 0, 1, 1, kCs, kCsEdge, kCsLow, kCs, kNotCsEdge, kCsLow},
    {1, 12, 1, 1, 0, 0, kClk, kRising, kLe, kClk, kRising, kHe},
    {1, 12, 1, 1, 1, 0, kClk, kRising, kLe, kClk, kRising, kHe},
    {1, 13, 1, 1, 0, 1, kClk, kFalling, kHe, kClk, kFalling, kLe},
    {1, 13, 1, 1, 1, 1, kClk, kFalling, kHe, kClk, kFalling, kLe},
    {2, 0, 1, 1, 0, 1, kClk, kFalling, kLt, kClk, kRising, kLt},
    {2, 0, 1, 1, 1, 1, kClk, kFalling, kLt, kClk, kRising, kLt},
    {2, 0, 1, 1, 0, 1, kSdi, kFalling, kLt, kSdi, kRising, kLt},
    {2, 0, 1, 1, 1, 1, kSdi, kFalling, kLt, kSdi, kRising, kLt},
    {2, 0, 1, 1, 0, 1, kCs, kFalling, kLt, kCs, kRising, kLt},
    {2, 0, 1, 1, 1, 1, kCs, kFalling, kLt, kCs, kRising, kLt},
    {2, 0, 1, 1, 0, 1, kSdo, kFalling, kLt, kSdo, kRising, kLt},
    {2, 1, 1, 1, 0, 1, kClk, kRising, kHt, kClk, kFalling, kHt},
    {2, 1, 1, 1, 1, 1, kClk, kRising, kHt, kClk, kFalling, kHt},
    {2, 1, 1, 1, 0, 1, kSdi, kRising, kHt, kSdi, kFalling, kHt},
    {2, 1, 1, 1, 1, 1, kSdi, kRising, kHt, kSdi, kFalling, kHt},
    {2, 1, 1, 1, 0, 1, kCs, kRising, kHt, kCs, kFalling, kHt},
    {2, 1, 1, 1, 1, 1, kCs, kRising, kHt, kCs, kFalling, kHt},
    {2, 1, 1, 1, 0, 1, kSdo, kRising, kHt, kSdo, kFalling, kHt},
};

QByteArray BuildTriggerProgram(const BusSettings &bus, const uint8_t *t)
{
    uint8_t p[kTriggerProgramSize] = {};
    // One clause state that fires on the protocol condition.
    for (int at : {51, 68, 74, 79})
        p[at] = 1;
    p[137] = uint8_t((bus.csActiveLow ? 0 : 0x80) | (bus.sdiFalling ? 0x40 : 0) | (bus.mode >= 2 ? 0x20 : 0));
    // The delay goes in as whole steps of 5, so 37 gives 7; four bits hold delays below 80.
    p[138] = uint8_t((t[kTrigDelay] / 5) & 0x0F);
    qToLittleEndian<uint16_t>(10000, p + 139);
    const int w = bus.wordSize & 0x3F;
    p[142] = uint8_t(w);
    const bool fixed = t[kTrigPins] & 4;
    // The two low pin bits move to bits 4 and 5, and bit 2 to bit 3: a pin byte of 6 becomes 0x28.
    p[144] = uint8_t((t[kTrigPins] & 3) << 4 | (fixed ? 8 : 0));
    // n reaches to the last word with a care bit, so words without one before it still count:
    // cares in words 0 and 2 give n = 3.
    int n = 0;
    for (int i = 0; i < 8; ++i)
        if (qFromLittleEndian<uint32_t>(t + kTrigCares + 4 * i) != 0)
            n = i + 1;
    const int offset = qFromLittleEndian<uint16_t>(t + kTrigOffset) & 0x0FFF;
    // The zero-based index of the pattern's last bit: offset 2, three words of 8 bits give 5 * 8 -
    // 1 = 39. A zero width or an empty pattern has no last bit, and the field stays 0.
    if (w != 0 && fixed && n != 0)
        qToLittleEndian<uint16_t>(uint16_t(((offset + n) * w - 1) & 0x0FFF), p + 145);
    // Values and cares are packed with the same n and w, so each care bit lines up with its value
    // bit. Each pattern takes 16 bytes, which is why the second starts at 163.
    PackPattern(p + 147, t + kTrigValues, n, w);
    PackPattern(p + 163, t + kTrigCares, n, w);
    return QByteArray(reinterpret_cast<const char *>(p), kTriggerProgramSize);
}

_BUS_DECODE_CFG DecodeEntry(const BusSettings &bus, int32_t cs, int32_t sdi, int32_t sdo, int32_t clk,
                            int32_t thresholdMv)
{
    _BUS_DECODE_CFG cfg;
    std::memset(&cfg, 0, sizeof cfg);
    std::memcpy(cfg.szDecodeName, "SPI", 4);
    std::memcpy(cfg.szBusName, "SPI", 4);
    const int mode = bus.mode & 3;
    // Bit 6 is inverted, set when the most significant bit comes first. Mode 1 with an active-low
    // chip select and that bit order gives 0x53 before the line and data-valid bits are added.
    cfg.wDecoderWord = uint16_t(1 | (bus.csActiveLow ? 2 : 0) | mode << 4 | (bus.lsbFirst ? 0 : 0x40) |
                                (HasChipSelect(mode) ? 0x100 : 0) | (HasSdo(mode) ? 0x800 : 0) |
                                (bus.dataValid & 3) << 12);
    const int w = bus.wordSize & 0x3F;
    cfg.uParams[0] = 0x5300;
    // Word sizes 4 to 35 are stored as 0 to 31 in the low five bits, so 8 bits give 0x23E44. Sizes
    // outside that range are flagged by 0x80, since the five bits alone cannot tell them apart.
    cfg.uParams[1] = 0x23E40u + (uint32_t(w - 4) & 0x1F) + (bus.wordSize < 4 || bus.wordSize > 35 ? 0x80 : 0);
    cfg.uParams[2] = 0x8008;
    // The decoder's inputs in its order for the mode: chip select, data in, data out, clock.
    QList<int32_t> inputs;
    // The same predicates set the chip-select and SDO bits of wDecoderWord, so the list and the
    // word must change together. The clock stays last, at an index that depends on the mode.
    if (HasChipSelect(mode))
        inputs << cs;
    inputs << sdi;
    if (HasSdo(mode))
        inputs << sdo;
    inputs << clk;
    cfg.wChCount = uint16_t(inputs.size());
    for (int i = 0; i < inputs.size(); ++i)
        cfg.uChannelMap[i] = uint32_t(inputs[i]);
    // Written by byte offset, so it depends on the layout of _BUS_DECODE_CFG: a moved member or
    // other packing would put it into a different field.
    qToLittleEndian<uint16_t>(255, reinterpret_cast<uint8_t *>(&cfg) + 1264);
    for (int32_t &v : cfg.iThreshold)
        v = thresholdMv;
    return cfg;
}

} // namespace spi_ev
