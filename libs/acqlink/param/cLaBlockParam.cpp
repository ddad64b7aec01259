/*
 * Writes the parameter fields that block types share, reaching the bytes through the virtual
 * Block(). Some fields sit at fixed offsets, while others take their position from layout_, which
 * the derived class supplies. Several setters share a word, so most change only their own bits and
 * can be called without disturbing neighbours.
 */
#include "libs/acqlink/param/cLaBlockParam.h"

#include "libs/acqlink/param/BlockBits.h"

#include <algorithm>

namespace acqlink {

void cLaBlockParam::SetSampleDivider(uint32_t high, uint32_t low)
{
    putU32(Block(), 40, low);
    // Only the low 16 bits of high are kept, because the flag bytes start at 46.
    putU16(Block(), 44, static_cast<uint16_t>(high));
}

// The stored bit is inverted: turning the mode on clears it.
void cLaBlockParam::SetLaMode(bool on) { putBit8(Block(), 46, 4, !on); }
void cLaBlockParam::SetPureLaMode(bool on) { putBit8(Block(), 46, 5, on); }
void cLaBlockParam::SetCompress(bool on) { putBit8(Block(), 47, 7, on); }
void cLaBlockParam::SetExtPins(bool on) { putBit8(Block(), 47, 0, on); }
void cLaBlockParam::SetTrigIn(bool on) { putBit8(Block(), 46, 3, on); }

void cLaBlockParam::SetTrigOut(uint32_t value)
{
    // The Schmitt bit stays as it was.
    const size_t at = layout_.trigWord;
    // Bits 0 to 29 and 31 are replaced, so a later call overwrites what SetDdrValue and SetDdrFlag
    // stored in this word.
    putU32(Block(), at, (value & ~0x40000000u) | (getU32(Block(), at) & 0x40000000u));
}

// Counts above 0xFFFFFF lose their high bits; the word's top byte is kept.
void cLaBlockParam::SetPassCount(uint32_t count) { putBits32(Block(), layout_.passWord, 0, 24, count); }
void cLaBlockParam::SetStateMode(bool on) { putBit8(Block(), 46, 0, !on); }

void cLaBlockParam::SetStateClock(uint8_t value)
{
    // The two bits land in swapped order: value 1 sets bit 2 of the byte, value 2 sets bit 1.
    putBit8(Block(), 46, 2, value & 1);
    putBit8(Block(), 46, 1, (value >> 1) & 1);
}

void cLaBlockParam::SetVoltDetect(uint8_t value)
{
    putBit8(Block(), 47, 2, value & 1);
    putBit8(Block(), 47, 3, value & 1);
}

void cLaBlockParam::SetDdrParam4(uint16_t value) { putBits16(Block(), layout_.ddr + 2, 0, 10, value); }
void cLaBlockParam::SetDdrParam3(uint8_t value) { putBits8(Block(), layout_.ddr, 0, 5, value); }
void cLaBlockParam::SetDdrParam2(uint8_t value) { putBits8(Block(), layout_.ddr + 1, 0, 3, value); }
void cLaBlockParam::SetDdrCapture(bool on) { putBits16(Block(), layout_.ddr + 2, 15, 1, on); }
bool cLaBlockParam::GetDdrCapture() { return (getU16(Block(), layout_.ddr + 2) >> 15) & 1; }
void cLaBlockParam::SetDdrFlag(bool on) { putBits32(Block(), layout_.trigWord, 31, 1, on); }
void cLaBlockParam::SetDdrValue(uint32_t value) { putBits32(Block(), layout_.trigWord, 0, 30, value); }
void cLaBlockParam::SetPreCount(uint32_t v) { putU32(Block(), layout_.counts, v); }
void cLaBlockParam::SetPostCount(uint32_t v) { putU32(Block(), layout_.counts + 4, v); }
void cLaBlockParam::SetTotalCount(uint32_t v) { putU32(Block(), layout_.counts + 8, v); }
uint32_t cLaBlockParam::GetPreCount() { return getU32(Block(), layout_.counts); }
uint32_t cLaBlockParam::GetPostCount() { return getU32(Block(), layout_.counts + 4); }

void cLaBlockParam::SetGlitch(const uint8_t *bitmap, int32_t bytes, int32_t value)
{
    uint8_t *table = Block() + layout_.glitch;
    // Clearing first means a null or empty bitmap switches the filter value off for every channel.
    std::memset(table, 0, static_cast<size_t>(layout_.glitchBytes));
    if (!bitmap || bytes <= 0)
        return;
    // The limit keeps a long bitmap from writing beyond the table. Channel 9, for example, is bit
    // 1 of bitmap byte 1 and lands in the high nibble of table byte 4.
    const int32_t limit = std::min(8 * bytes, layout_.glitchChannels);
    for (int32_t c = 0; c < limit; ++c)
        if ((bitmap[c / 8] >> (c % 8)) & 1)
            putNibble(table, c, static_cast<uint32_t>(value));
}

// cKX7QParam::SetGroupThreshold reads this bit to decide whether to order its threshold pairs.
void cLaBlockParam::SetSchmitt(bool on) { putBits32(Block(), layout_.trigWord, 30, 1, on); }
bool cLaBlockParam::GetSchmitt() { return getBit32(Block(), layout_.trigWord, 30); }

void cLaBlockParam::SetTrigDelay(int32_t delay)
{
    // A delay of 0 is stored as all ones, the same word that -1 gives.
    putU32(Block(), layout_.trigDelay, delay == 0 ? 0xFFFFFFFFu : static_cast<uint32_t>(delay));
}

} // namespace acqlink
