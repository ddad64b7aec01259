#pragma once
// The USB 1.1 trigger (TrigType 16) as a clause structure: eight packet conditions, the
// framework's counters and timers, the bus speed and the simple packet and error triggers,
// encoded into its copy of a ClauseTrigRecord with the bit timing the firmware works from, and
// decoded from it.
//
// Record bytes of the USB 1.1 trigger (little-endian):
//   112 + i address comparison of condition i (0-5), 120 + i PID selection of condition i
//   (0-10), 231 bit i condition i enabled, 329/333 D+ and D- channels (u32), 337 samples per
//   bit at 1.5 Mbit/s and 338 per half bit (low 8 bits each), 339 bit 0 low / bit 1 full speed,
//   340 bit 1 idle state, 2 bus idle, 3 SE0, 4 end of frame, 6 start of frame, 7 some condition
//   compares data; 341 bit 0 bit stuff, 1 EOP, 2 CRC16, 3 CRC5, 4 PID error; 345 + 19 i entries.

#include "core/triggers/protocol/profibus/TimedEntryFamily.h"

#include <cstdint>

class USB11_TrigObj;

namespace jx::triggers::usb11 {
constexpr int kAddrCompareOffset = 112;
constexpr int kPidOffset = 120;
constexpr int kEnableOffset = 231;
constexpr int kDpOffset = 329;
constexpr int kDnOffset = 333;
constexpr int kSpbOffset = 337;
constexpr int kHalfOffset = 338;
constexpr int kSpeedOffset = 339;
constexpr int kEventOffset = 340;
constexpr int kErrorOffset = 341;
constexpr int kEntryOffset = 345;
constexpr int kEntrySize = 19;
constexpr int kFwBlockSize = 297;
constexpr int kPidCount = 11;
constexpr int kAddrCompareCount = 6;

// Event word bits.
enum : uint16_t
{
    kBitStuffError = 1u << 0,
    kBusIdle = 1u << 1,
    kCrc5Error = 1u << 2,
    kCrc16Error = 1u << 3,
    kEndOfFrame = 1u << 4,
    kEopError = 1u << 5,
    kIdleState = 1u << 6,
    kPidError = 1u << 7,
    kSe0 = 1u << 8,
    kStartOfFrame = 1u << 9,
    kFullSpeed = 1u << 10,
};

// The 4-bit packet identifier of PID selection `index` ("Any" and any index outside the table
// give 0), and the selection's name.
uint8_t PidCode(int index);
const char *PidName(int index);
// +337 and +338 from the record's own sample rate: the samples of one low-speed bit time and
// of half of one, rounded, low 8 bits each.
void WriteBitTiming(ClauseTrigRecord &record, double sampleRate);
} // namespace jx::triggers::usb11

class USB11_ClauseStruct : public jx::triggers::timedentry::EntryClauseStruct<USB11_TrigObj>
{
public:
    // withEditors false: conditions without editor widgets (record tests, the fuzz target).
    // Signal 0 is D+, signal 1 D-; there is no other.
    explicit USB11_ClauseStruct(const jx::triggers::ClauseTrigRecord *record, bool withEditors = true);

    bool &Initialised() override { return m_fInitialised; }

    uint16_t m_uEvents = 0;   // 11 bits; bits 11-15 are the structure's own
    bool m_fInitialised = false;

protected:
    void StoreOptions(jx::triggers::kit::RecordView &view) override;
    void LoadOptions(jx::triggers::kit::RecordView &view) override;
};
