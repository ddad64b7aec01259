#pragma once
// The CAN / CAN FD trigger (TrigType 8) as a clause structure: eight CAN match conditions, the
// framework's counters and timers, the simple and error triggers, the watched line, the bit
// rates and the sample point, encoded into the protocol bytes of its copy of a ClauseTrigRecord
// (with the samples per bit the firmware works from) and decoded from them.
//
// Record bytes of the CAN trigger (little-endian):
//   112 CAN port, 113 + i trigger mode of condition i, 121 bit rate, 125 data bit rate,
//   129 sample point in percent (u32), 133 CAN FD, 231 bit i condition i enabled,
//   328 the reset record's port byte, 329 CAN channel (i32), 333 flags bits 0-5, 334 flags
//   bits 8-15, 335/337 samples per bit and sample point (arbitration), 339/341 the same for the
//   data phase (u16), 343 bit 6 ISO CRC, 344 + 27 i the eight 27-byte condition entries.

#include "core/triggers/clause/RecordField.h"
#include "core/triggers/clause/cClauseTrig_Virtual.h"

#include <cstdint>
#include <cstring>

class CAN_TrigObj;

namespace jx::triggers::can {
constexpr int kPortOffset = 112;
constexpr int kModeOffset = 113;
constexpr int kBitRateOffset = 121;
constexpr int kDataBitRateOffset = 125;
constexpr int kSamplePointOffset = 129;
constexpr int kFdOffset = 133;
constexpr int kEnableOffset = 231;
constexpr int kResetPortOffset = 328;
constexpr int kChannelOffset = 329;
constexpr int kFlagsLowOffset = 333;
constexpr int kFlagsHighOffset = 334;
constexpr int kSpbOffset = 335;
constexpr int kSpOffset = 337;
constexpr int kDataSpbOffset = 339;
constexpr int kDataSpOffset = 341;
constexpr int kIsoCrcOffset = 343;
constexpr uint8_t kIsoCrcBit = 0x40;
constexpr int kEntryOffset = 344;
constexpr int kEntrySize = 27;
constexpr int kOptionBytes = 11;   // 333 to 343, copied into the block as they stand

// Bits of the trigger flags word.
constexpr uint32_t kFlagOverload = 1u << 0;
constexpr uint32_t kFlagError = 1u << 1;
constexpr uint32_t kFlagRemote = 1u << 2;
constexpr uint32_t kFlagData = 1u << 3;
constexpr uint32_t kFlagEnd = 1u << 4;
constexpr uint32_t kFlagStart = 1u << 5;
constexpr uint32_t kFlagAckError = 1u << 9;
constexpr uint32_t kFlagCrcError = 1u << 10;
constexpr uint32_t kFlagCanH = 1u << 15;

// A sample count as the record keeps it: + 0.5, truncated toward zero, low 16 bits.
uint16_t RoundSamples(double samples);
// Samples per bit and the sample point in samples for a rate, a bit rate and a fraction of the
// bit; both 0 for a bit rate of 0.
void TimingPair(double sampleRate, uint32_t bitRate, double fraction, uint16_t &spb, uint16_t &sp);
} // namespace jx::triggers::can

class CAN_ClauseStruct : public cClauseTrig_Virtual
{
public:
    // withEditors false: conditions without editor widgets (record tests, the fuzz target).
    explicit CAN_ClauseStruct(const jx::triggers::ClauseTrigRecord *record, bool withEditors = true);

    // Index 0 is the CAN line; other indexes are ignored and read -1.
    void SetSignalChannel(int signal, int channel) override;
    int GetSignalChannel(int signal) override;
    bool EncodeProtocol(bool encode) override;

    CAN_TrigObj *Condition(int n) const;

    bool m_fValid = false;              // the record held a stored trigger
    uint32_t m_u32Flags = 0;            // jx::triggers::can::kFlag* bits
    bool m_fCanPort = false;            // the instrument's dedicated CAN port
    uint32_t m_u32BitRate = 500000;     // bit/s
    uint32_t m_u32DataBitRate = 5000000;
    uint32_t m_u32SamplePoint = 80;     // percent of the bit
    bool m_fCanFd = false;
    bool m_fIsoCrc = false;
};
