#pragma once
// The USB Power Delivery trigger (TrigType 25) as a clause structure: eight message conditions,
// the framework's counters and timers, the bit rate and the simple frame and error triggers,
// encoded into its copy of a ClauseTrigRecord with the bit timing the firmware works from, and
// decoded from it.
//
// Record bytes of the USB PD trigger (little-endian):
//   112 + i SOP index, 120 + i data object offset, 128 + i fixed-position flag, 136 + 2 i fixed
//   byte offset (u16) of condition i; 152 bit rate in kbit/s (u32); 231 bit i condition i
//   enabled; 329 CC channel (u32); 333 (u16) bits 0-9 half bit, 335 (u16) bits 0-9 quarter bit
//   (bits 10-15 of both kept); 337 quarter bits in 25 us; 338 bit 7 a condition has data, bits
//   0-1 its kind, bit 5 end and bit 6 start of frame; 339 bit 0 CRC32, 1 SOP, 2 EOP, 3 chunked
//   bit error, bits 5-6 carried options; 340 + 22 i condition entries.

#include "core/triggers/protocol/profibus/TimedEntryFamily.h"

#include <cstdint>

class USBPD_TrigObj;

namespace jx::triggers::usbpd {
constexpr int kSopIndexOffset = 112;
constexpr int kDatObjOffset = 120;
constexpr int kFixedPosOffset = 128;
constexpr int kFixedOffsetOffset = 136;
constexpr int kBitRateOffset = 152;
constexpr int kEnableOffset = 231;
constexpr int kChannelOffset = 329;
constexpr int kHalfOffset = 333;
constexpr int kQuarterOffset = 335;
constexpr int kQuarterCountOffset = 337;
constexpr int kFrameOffset = 338;
constexpr int kErrorOffset = 339;
constexpr int kEntryOffset = 340;
constexpr int kEntrySize = 22;
constexpr int kFwBlockSize = 320;
constexpr int kSopCount = 8;
constexpr uint32_t kDefaultBitRate = 300;

// Option bits.
enum : uint16_t
{
    kStartOfFrame = 1u << 0,
    kEndOfFrame = 1u << 1,
    kHasData = 1u << 2,
    kCrc32Error = 1u << 3,
    kSopError = 1u << 4,
    kEopError = 1u << 5,
    kChunkError = 1u << 6,
    kCarried1 = 1u << 7,
    kCarried2 = 1u << 8,
};

// SOP table entry `index` (an index outside the table gives "Any").
const char *SopText(int index);
uint16_t SopCode(int index);
uint16_t SopMask(int index);
int ValidSopIndex(int index);
// +333 and +335 (bits 0-9) for a bit rate in kbit/s (0 writes 0 samples); returns the quarter
// bit before it was cut to 10 bits.
uint64_t WriteBitTiming(ClauseTrigRecord &record, double sampleRate, int64_t kbps);
// Quarter bits in `microseconds` at the rate (0 when the quarter bit is 0).
uint8_t QuarterBits(double microseconds, double sampleRate, uint64_t quarter);
} // namespace jx::triggers::usbpd

class USBPD_ClauseStruct : public jx::triggers::timedentry::EntryClauseStruct<USBPD_TrigObj>
{
public:
    // withEditors false: conditions without editor widgets (record tests, the fuzz target).
    // Signal 0 is the CC line; there is no other.
    explicit USBPD_ClauseStruct(const jx::triggers::ClauseTrigRecord *record, bool withEditors = true);

    bool &Initialised() override { return initialised; }

    uint16_t options = 0;
    uint32_t bitRateKbps = 0;
    bool initialised = false;

protected:
    void StoreOptions(jx::triggers::kit::RecordView &view) override;
    void LoadOptions(jx::triggers::kit::RecordView &view) override;
};
