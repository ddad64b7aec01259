// The oscilloscope's register image: 48 little-endian 32-bit registers (register n at byte 4n)
// and an optional extra block (a pattern or protocol trigger table) written behind them.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

namespace scopehw {

// A plain byte buffer with typed access at byte offsets. Offsets are not checked, so the whole
// value must fit within the 192 bytes. Values are copied in host byte order, which matches the
// registers on a little-endian host.
struct RegisterImage
{
    static constexpr size_t kBytes = 192;
    uint8_t bytes[kBytes] = {};
    std::vector<uint8_t> extra;

    // Copying with memcpy keeps the access valid at offsets that are not aligned for the type.
    uint32_t u32(size_t at) const { uint32_t v; std::memcpy(&v, bytes + at, 4); return v; }
    void setU32(size_t at, uint32_t v) { std::memcpy(bytes + at, &v, 4); }
    uint16_t u16(size_t at) const { uint16_t v; std::memcpy(&v, bytes + at, 2); return v; }
    void setU16(size_t at, uint16_t v) { std::memcpy(bytes + at, &v, 2); }
    uint64_t u64(size_t at) const { uint64_t v; std::memcpy(&v, bytes + at, 8); return v; }
    void setU64(size_t at, uint64_t v) { std::memcpy(bytes + at, &v, 8); }

    // Replaces one field and leaves the register's other bits alone; excess bits of value are
    // masked off. setBits(0, 21, 3, 4) clears 0xE00000 and sets 0x800000. A count of 32 has its
    // own case because shifting a 32-bit value by 32 is undefined.
    void setBits(size_t at, int first, int count, uint32_t value)
    {
        const uint32_t mask = (count >= 32 ? 0xFFFFFFFFu : ((1u << count) - 1u)) << first;
        setU32(at, (u32(at) & ~mask) | ((value << first) & mask));
    }
    void setBit(size_t at, int bit, bool on) { setBits(at, bit, 1, on ? 1u : 0u); }
    bool bit(size_t at, int b) const { return (u32(at) >> b) & 1u; }

    // Named fields.
    uint32_t control() const { return u32(0); }
    int resolutionCode() const { return static_cast<int>((control() >> 21) & 7u); }
    uint32_t channelMask() const { return control() >> 28; }
    bool logic() const { return bit(0, 13); }
    // Two bytes per channel from byte 8, so channel 3 is at byte 14.
    uint16_t frontEnd(int ch) const { return u16(8 + 2 * static_cast<size_t>(ch)); }
    void setFrontEnd(int ch, uint16_t v) { setU16(8 + 2 * static_cast<size_t>(ch), v); }
    uint32_t triggerMode() const { return u32(32); }
    bool roll() const { return bit(32, 30); }
};

// Register byte positions.
namespace reg {
// These are byte offsets, not register numbers: Hysteresis at 46 is the upper half of the register
// that holds ZeroLevel at 44. A 32-bit write to one changes both.
constexpr size_t Control = 0, Decimation = 4, FrontEnd = 8, FineGain = 16, Video = 24, TriggerPosition = 28,
                 TriggerMode = 32, TriggerCoupling = 36, ZeroLevel = 44, Hysteresis = 46, LevelCodes = 48, OffsetDac = 56,
                 TypeWord = 64, Qualifier = 68, PatternValue = 72, CaptureTime = 76, TimeLimit1 = 80, TimeLimit2 = 88,
                 TriggerDelay = 96, Holdoff = 104, CaptureReference = 108, Reg116 = 116, SubConverterOrder = 120,
                 Threshold0 = 128, Threshold1 = 130, DecimationCopy = 132, IdWord1 = 136, IdWord2 = 144;
}

} // namespace scopehw
