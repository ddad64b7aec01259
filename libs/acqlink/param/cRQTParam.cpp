/*
 * Writes instrument settings into the 340-byte block as they arrive, while group thresholds, group
 * flags and calibration records stay in separate members. The thresholds and flags of ports 0 and
 * 1 reach the trigger block only through preparePortRecords, which turns them into 8-bit codes, so
 * it has to run after they change and before that block is used. The tuning words and the deskew
 * table share the same bytes, so the later of two calls wins.
 */
#include "libs/acqlink/param/cRQTParam.h"

#include "libs/acqlink/param/BlockBits.h"

#include <algorithm>
#include <cmath>

namespace acqlink {

namespace {

// The glitch table takes 136 channels at 4 bits, 68 bytes from 188, and so ends exactly where the
// trigger word at 256 begins.
constexpr LaBlockLayout kRQTLayout{64, 188, 68, 136, 256, 260, 304, 308};

} // namespace

cRQTParam::cRQTParam() : cLaBlockParam(kRQTLayout) {}

void cRQTParam::SetPackedThreshold(uint32_t value)
{
    // The upper half is the group and the lower half its value: 0x000305DC sets group 3 to 1500.
    // Just that one group changes, unlike in SetGroupThreshold, and 16 bits can't reach the
    // raw-code range.
    const uint32_t group = value >> 16;
    if (group < kGroups)
        settings_[group] = static_cast<int32_t>(value & 0xFFFFu);
}

void cRQTParam::SetPureLaMode(bool on)
{
    cLaBlockParam::SetPureLaMode(on);
    // This family also keeps the inverted mode in bit 25 of the pass-count word, just above the
    // 24-bit count.
    putBits32(block_, 260, 25, 1, !on);
}

void cRQTParam::SetChannelMaskLo(uint32_t low, uint32_t high)
{
    putU32(block_, 48, low);
    putU32(block_, 52, high);
}

void cRQTParam::SetChannelMaskHi(uint32_t low, uint32_t high)
{
    putU32(block_, 56, low);
    putU32(block_, 60, high);
}

void cRQTParam::SetStateOptions(const uint8_t *record, int32_t length)
{
    // The cap of 36 bytes stops the copy at byte 303, since the DDR fields start at 304. A shorter
    // record leaves the old tail in place.
    if (record && length > 0)
        std::memcpy(block_ + 268, record, static_cast<size_t>(std::min(length, 36)));
}

void cRQTParam::SetFreqOut(uint8_t value) { putBit8(block_, 47, 1, value & 1); }

void cRQTParam::SetXcvrParam8(uint32_t v) { putU16(block_, 338, static_cast<uint8_t>(v)); }
void cRQTParam::SetXcvrParam7(uint32_t v) { putU16(block_, 336, static_cast<uint16_t>(v)); }
void cRQTParam::SetXcvrParam6(uint32_t v) { putU32(block_, 332, v); }
void cRQTParam::SetXcvrParam5(uint32_t v) { putBit8(block_, 329, 7, v & 1); }
void cRQTParam::SetXcvrParam4(uint32_t v) { putBit8(block_, 329, 2, v & 1); }
void cRQTParam::SetXcvrParam3(uint32_t v) { putBit8(block_, 329, 1, v & 1); }
void cRQTParam::SetXcvrParam2(uint32_t v) { putBit8(block_, 329, 0, v & 1); }
void cRQTParam::SetXcvrParam1(uint32_t v) { putBits8(block_, 328, 0, 2, v); }
void cRQTParam::SetXcvrParam0(uint32_t v) { putU32(block_, 324, v); }

uint8_t *cRQTParam::PortRecord(int32_t port)
{
    // Four records of 16 bytes from byte 24 fill the trigger block up to its end at 88.
    return port >= 0 && port < 4 ? trigger_ + 24 + 16 * port : nullptr;
}

uint32_t cRQTParam::GetPortWord(int32_t port, int32_t word)
{
    uint8_t *r = PortRecord(port);
    return r && word >= 0 && word < 4 ? getU32(r, 4 * static_cast<size_t>(word)) : 0;
}

void cRQTParam::SetPortWord(int32_t port, int32_t word, uint32_t value)
{
    if (uint8_t *r = PortRecord(port))
        if (word >= 0 && word < 4)
            putU32(r, 4 * static_cast<size_t>(word), value);
}

int32_t cRQTParam::GetGroupThreshold(int32_t group)
{
    return group >= 0 && group < kGroups ? settings_[group] : 0;
}

// A group's setting applies to it and to every fourth group after it (the probe's sub-channels).
void cRQTParam::SetGroupThreshold(int32_t group, int32_t value)
{
    if (group < 0 || group >= kGroups)
        return;
    // Setting group 1 also writes 5, 9 and 13, so a value meant for group 5 alone must be set
    // after group 1.
    for (int32_t g = group; g < kGroups; g += 4)
        settings_[g] = value;
}

int32_t cRQTParam::GetGroupFlag(int32_t group) { return group >= 0 && group < 2 ? flags_[group] : 0; }

void cRQTParam::SetGroupFlag(int32_t group, int32_t value)
{
    if (group >= 0 && group < 2)
        flags_[group] = value;
}

// Covers the four marks (76-91) and the 96-byte table (92-187); the three tuning parameters in
// bytes 68-75 stay.
void cRQTParam::ClearTuning() { std::memset(block_ + 76, 0, 112); }

void cRQTParam::SetTuneValue(int32_t i, uint32_t value)
{
    if (i >= 0 && i < kTuneWords)
        putU32(block_, 92 + 4 * static_cast<size_t>(i), value);
}

void cRQTParam::SetTuneMark(int32_t i, uint32_t value)
{
    if (i >= 0 && i < 4)
        putU32(block_, 76 + 4 * static_cast<size_t>(i), value);
}

uint32_t cRQTParam::GetTuneValue(int32_t i)
{
    return i >= 0 && i < kTuneWords ? getU32(block_, 92 + 4 * static_cast<size_t>(i)) : 0;
}

uint32_t cRQTParam::GetTuneMark(int32_t i)
{
    return i >= 0 && i < 4 ? getU32(block_, 76 + 4 * static_cast<size_t>(i)) : 0;
}

void cRQTParam::SetTuneParam0(uint32_t v) { putU32(block_, 68, v & 0xFFFFu); }
void cRQTParam::SetTuneParam1(uint32_t v) { putU16(block_, 72, static_cast<uint16_t>(v)); }
void cRQTParam::SetTuneParam2(uint32_t v) { putU16(block_, 74, static_cast<uint16_t>(v)); }

void cRQTParam::SetDeskew(const int32_t *p, int32_t n)
{
    if (!p || n < 0)
        return;
    // Channels from n upwards keep the zero written here, whereas extras outside the array are
    // encoded as 16.
    std::memset(block_ + 92, 0, 96);
    for (int32_t c = 0; c < std::min(n, 128); ++c)
        putSixBits(block_ + 92, c, deskewField(p, n, c));
    // Eight extras of 6 bits from bit 0 of byte 68 (48 bits: bytes 68-73).
    for (int32_t k = 0; k < 8; ++k)
        putSixBits(block_ + 68, k, deskewField(p, n, 128 + k));
}

void cRQTParam::SetCalRecord(int32_t port, const uint8_t *record)
{
    // Byte 32 must hold the marker 0xAA; otherwise the earlier record stays. The caller must
    // supply 64 readable bytes.
    if (record && port >= 0 && port < 4 && record[32] == 0xAA)
        std::memcpy(calRecords_[port], record, 64);
}

bool cRQTParam::GetCalibration(int32_t port, int32_t k, float *gain, float *offset)
{
    if (port < 0 || port >= 4 || k < 0 || k >= 4 || calRecords_[port][32] != 0xAA)
        return false;
    // Offsets fill bytes 0-15 and gains 16-31 of a record. Either pointer may be null when that
    // value isn't wanted.
    if (gain)
        std::memcpy(gain, calRecords_[port] + 16 + 4 * k, 4);
    if (offset)
        std::memcpy(offset, calRecords_[port] + 4 * k, 4);
    return true;
}

uint8_t cRQTParam::thresholdCode(int32_t port) const
{
    const int32_t s = settings_[port];
    // Adding 96 equals subtracting the base modulo 256, as 100000 leaves 160: 100010 gives code
    // 10.
    if (s > kRawThresholdBase)
        return static_cast<uint8_t>((s + 96) & 0xFF);
    const double v = flags_[port] ? s / 1000.0 : 4.096 - s / 1000.0;
    // A setting of 1600 gives 149 with the flag set (v = 1.6) and 107 with it clear (v = 2.496).
    // Results outside 0-255 wrap instead of being clamped.
    return static_cast<uint8_t>(static_cast<int32_t>(std::trunc(((v - 4.8) / -1.66) / 0.012890625)) & 0xFF);
}

void cRQTParam::preparePortRecords()
{
    static const uint32_t kRecords[2][4] = {{0x80000518u, 0x8000010Fu, 0x80000128u, 0x80000380u},
                                            {0x81000518u, 0x8100010Fu, 0x81000128u, 0x81000380u}};
    for (int32_t p = 0; p < 2; ++p) {
        // The fixed words go in first because they overwrite the whole record, including the
        // nibbles patched below.
        for (int32_t w = 0; w < 4; ++w)
            SetPortWord(p, w, kRecords[p][w]);
        const uint8_t code = thresholdCode(p);
        uint8_t *r = PortRecord(p);
        // The code is split over two words: 0x95 puts 9 in the low nibble of byte 8 and 5 in the
        // high nibble of byte 12.
        r[8] = static_cast<uint8_t>((r[8] & 0xF0) | (code >> 4));
        r[12] = static_cast<uint8_t>((r[12] & 0x0F) | ((code << 4) & 0xFF));
    }
}

} // namespace acqlink
