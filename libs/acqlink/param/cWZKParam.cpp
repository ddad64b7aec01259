/*
 * Maps each setting straight to its place in the 108-byte block. Bytes 46 and 47 are shared by
 * several mode setters, which therefore change single bits, and some of those bits are stored
 * inverted.
 */
#include "libs/acqlink/param/cWZKParam.h"

#include "libs/acqlink/param/BlockBits.h"

#include <algorithm>

namespace acqlink {

void cWZKParam::SetSampleDivider(uint32_t high, uint32_t low)
{
    // The divider spans 48 bits: the low word in bytes 40-43 and 16 bits of the high word in
    // 44-45, just before the mode bytes.
    putU32(block_, 40, low);
    putU16(block_, 44, static_cast<uint16_t>(high));
}

void cWZKParam::SetLaThresholdCode(int32_t index, uint32_t code)
{
    // Every index other than 0 selects byte 73.
    block_[index == 0 ? 72 : 73] = static_cast<uint8_t>(code);
}

void cWZKParam::SetLaMode(bool on) { putBit8(block_, 46, 4, !on); }
void cWZKParam::SetPureLaMode(bool on) { putBit8(block_, 46, 5, on); }
void cWZKParam::SetChannelMask(uint32_t mask) { putU16(block_, 48, static_cast<uint16_t>(mask)); }
void cWZKParam::SetExtPins(bool on) { putBit8(block_, 47, 0, on); }
void cWZKParam::SetExtPinSelect(int32_t value) { putBits8(block_, 47, 6, 2, static_cast<uint32_t>(value)); }
void cWZKParam::SetTrigIn(bool on) { putBit8(block_, 46, 3, on); }
void cWZKParam::SetPassCount(uint32_t count) { putU32(block_, 56, count); }
void cWZKParam::SetStateMode(bool on) { putBit8(block_, 46, 0, !on); }

void cWZKParam::SetStateClock(uint8_t value)
{
    // The four clock bits are scattered: value 6 clears bit 2 and sets bit 1 of byte 46, and puts
    // 1 in the two-bit field of byte 47.
    putBit8(block_, 46, 2, value & 1);
    putBit8(block_, 46, 1, (value >> 1) & 1);
    putBits8(block_, 47, 1, 2, value >> 2);
}

// Channel c sits in nibble c + 1 counted from the low nibble of byte 60, so its byte is
// 60 + (c + 1) / 2 with the high nibble for even c.
void cWZKParam::SetGlitch(const uint8_t *bitmap, int32_t bytes, int32_t value)
{
    // Clearing first drops earlier channels, so a null or empty bitmap turns the filter table off.
    std::memset(block_ + 60, 0, 12);
    if (!bitmap || bytes <= 0)
        return;
    const int32_t limit = std::min(8 * bytes, kGlitchChannels);
    for (int32_t c = 0; c < limit; ++c)
        if ((bitmap[c / 8] >> (c % 8)) & 1)
            putNibble(block_ + 60, c + 1, static_cast<uint32_t>(value));
}

void cWZKParam::SetI2cPort(bool on) { putBit8(block_, 47, 4, on); }

} // namespace acqlink
