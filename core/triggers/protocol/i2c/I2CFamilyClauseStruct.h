#pragma once
// What the I2C and HID over I2C clause structures share: the I2C trigger's record layout
// (channels, simple events, port mapping, condition entries), the eight conditions created
// on the framework's counters and timers, and the encoding of the channels, the simple events
// and the stored marker. Each family adds its own bytes around these.
//
// Record bytes of the I2C trigger (little-endian):
//   113 clock-stretching enable, 114 timeout in ns (u32), 118+n .. 142+n per condition,
//   231 conditions in use, 328 port mapping, 329 SCL channel, 333 SDA channel (i32),
//   340 clock-stretching word, 344 simple events, 345 bit 5 timing violation,
//   347 eight timing limits in sample periods (u16), 363 eight I2CConditionEntry records.

#include "common/triggers/I2CFamilyRecord.h"
#include "core/triggers/clause/cClauseTrig_Virtual.h"

#include <cstdint>
#include <functional>

class cTrigObj;

namespace jx::triggers::i2crec {
constexpr int kClkStretchEnableOffset = 113;
constexpr int kTimeoutOffset = 114;
constexpr int kPortMappingOffset = 328;
constexpr int kSclOffset = 329;
constexpr int kSdaOffset = 333;
constexpr int kClkStretchWordOffset = 340;
constexpr int kSimpleOffset = 344;
constexpr int kViolationOffset = 345;
constexpr int kLimitsOffset = 347;
constexpr int kInUseOffset = 231;      // bit n: condition n sits in a state

// Clock-stretching word bits.
constexpr uint32_t kWordViolation = 1u << 3;
constexpr uint32_t kWordTimeout = 1u << 4;
constexpr uint32_t kWordStretch = 1u << 5;
constexpr uint32_t kWordTimeout2 = 1u << 6;
constexpr uint32_t kWordAny = 1u << 7;
constexpr int kWordCountShift = 8;     // bits 8-31: timeout in sample periods

// The clock-stretching word for the checks: bits 3-7 from the checks (bit 7 for either
// stretching or violation), bits 8-31 the timeout in sample periods of periodNs when the
// timeout is checked (kept otherwise), bits 0-2 kept.
uint32_t ClockStretchWord(uint32_t stored, const ClockStretchSettings &checks, int64_t periodNs);

// Simple-event bits of byte 344, for flags 1..5.
constexpr uint8_t kSimpleBits[6] = {0, 0x20, 0x10, 0x08, 0x04, 0x02};
constexpr uint8_t kViolationBit = 0x20;
} // namespace jx::triggers::i2crec

class I2CFamilyClauseStruct : public cClauseTrig_Virtual
{
public:
    static constexpr int kSimpleFlags = 6; // flag 0 unused; Start, Repeat Start, Stop, ACK, NACK

    // Signal 0 SCL, 1 SDA.
    void SetSignalChannel(int signal, int channel) override;
    int GetSignalChannel(int signal) override;

    bool m_fValid = false;                       // the record held a stored trigger
    bool m_fSimple[kSimpleFlags] = {};
    bool m_fPortMapping = false;                 // "I2C Port" instead of two LA channels

protected:
    // makeCondition(n) gives event object n (0-7).
    I2CFamilyClauseStruct(const jx::triggers::ClauseTrigRecord *record,
                          const std::function<cTrigObj *(int32_t n)> &makeCondition);

    // The simple-event flags into byte 344 (bit 6 cleared), or out of it.
    void EncodeSimpleEvents(bool encode);
    // The port mapping, the states into the record and the stored marker.
    void StoreFamilyTail();
    void LoadFamilyTail();
};
