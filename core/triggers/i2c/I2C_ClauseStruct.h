#pragma once
// The I2C trigger as a clause structure: eight I2C match conditions, the framework's counters
// and timers, the simple events, the timing-violation limits and the clock-stretching checks,
// encoded into the protocol bytes of its copy of a ClauseTrigRecord and decoded from them.
//
// Record bytes of the I2C trigger (little-endian):
//   113 clock-stretching enable, 114 timeout in ns (u32), 118+n .. 142+n per condition,
//   231 conditions in use, 328 port mapping, 329 SCL channel, 333 SDA channel (i32),
//   340 clock-stretching word, 344 simple events, 345 bit 5 timing violation,
//   347 eight timing limits in sample periods (u16), 363 eight I2CConditionEntry records.

#include "common/triggers/I2CFamilyRecord.h"
#include "core/triggers/clause/cClauseTrig_Virtual.h"
#include "core/triggers/i2c/ClockStretchHolder.h"

#include <cstdint>

class I2C_TrigObj;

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

// Clock-stretching word bits.
constexpr uint32_t kWordViolation = 1u << 3;
constexpr uint32_t kWordTimeout = 1u << 4;
constexpr uint32_t kWordStretch = 1u << 5;
constexpr uint32_t kWordTimeout2 = 1u << 6;
constexpr uint32_t kWordAny = 1u << 7;
constexpr int kWordCountShift = 8;     // bits 8-31: timeout in sample periods

// Simple-event bits of byte 344, for flags 1..5.
constexpr uint8_t kSimpleBits[6] = {0, 0x20, 0x10, 0x08, 0x04, 0x02};
constexpr uint8_t kViolationBit = 0x20;
} // namespace jx::triggers::i2crec

// The timing-violation settings: enable and eight limits in 5-ns units (0 = check off), in
// the order tSU;STA, tHD;STA, tSU;DAT, tHD;DAT, tSU;STO, tBUF, tLOW, tHIGH.
struct I2CTimingLimits
{
    static constexpr int kCount = 8;
    bool enable = false;
    uint16_t limits[kCount] = {};
};

class I2C_ClauseStruct : public cClauseTrig_Virtual, public ClockStretchHolder
{
public:
    static constexpr int kSimpleFlags = 6; // flag 0 unused; Start, Repeat Start, Stop, ACK, NACK

    // withEditors false: conditions without editor widgets.
    explicit I2C_ClauseStruct(const jx::triggers::ClauseTrigRecord *record, bool withEditors = true);

    void SetSignalChannel(int signal, int channel) override;
    int GetSignalChannel(int signal) override;
    bool EncodeProtocol(bool encode) override;

    jx::triggers::ClockStretchSettings &ClockStretch() override { return m_ClockStretch; }
    I2C_TrigObj *Condition(int n) const;

    bool m_fValid = false;                       // the record held a stored trigger
    bool m_fSimple[kSimpleFlags] = {};
    I2CTimingLimits m_TimingLimits;
    jx::triggers::ClockStretchSettings m_ClockStretch;
    uint32_t m_u32TimeoutLoaded = 0;             // ns, as decoded or last stored by the dialog
    bool m_fPortMapping = false;                 // "I2C Port" instead of two LA channels
    bool m_fClkStretchEnable = false;            // the dialog's "Clock Stretching" box
};
