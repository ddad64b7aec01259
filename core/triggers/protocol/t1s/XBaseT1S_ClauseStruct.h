#pragma once
// The 10BASE-T1S trigger (TrigType 48) as a clause structure: eight Ethernet frame conditions,
// the framework's counters and timers, the line event and error triggers, the preamble count and
// the reference positions, encoded into the protocol bytes of its copy of a ClauseTrigRecord and
// decoded from them.
//
// Record bytes of the 10BASE-T1S trigger (little-endian):
//   129 + k data type of condition k (0 raw, 1 IPv4; the editor's only), 231 bit k condition k
//   enabled, 232 sample rate the positions were converted with, 328 DATA channel (i32), 332
//   port (1 the 10BASE-T1S port, 0 the LA port), 333-343 the 11 option bytes the firmware takes
//   as they stand, 344 + 52 k the eight 52-byte condition entries.

#include "core/triggers/protocol/dali/ConditionFamily.h"

#include <cstdint>

class XBaseT1S_TrigObj;

namespace jx::triggers::t1s {
constexpr int kDataTypeOffset = 129;
constexpr int kEnableOffset = 231;
constexpr int kChannelOffset = 328;
constexpr int kPortOffset = 332;
constexpr int kOptionOffset = 333;
constexpr int kOptionBytes = 11;
constexpr int kEventsOffset = 333;      // option byte 0
constexpr int kEsdOffset = 334;         // option byte 1
constexpr int kErrorsOffset = 335;      // option byte 2
constexpr int kPreambleOffset = 336;    // maximum in the high nibble, minimum in the low
constexpr int kFirstPosOffset = 337;
constexpr int kSecondPosOffset = 338;
constexpr int kSamples100nsOffset = 339;
constexpr int kSecondPlusOneOffset = 340;
constexpr int kEntryOffset = 344;
constexpr int kEntrySize = 52;
constexpr uint8_t kDefaultPreamble = 0x61;

// Option byte 0.
constexpr uint8_t kBeacon = 0x01;
constexpr uint8_t kSsd = 0x02;
constexpr uint8_t kCommitSync = 0x04;
constexpr uint8_t kEndOfFrame = 0x08;
constexpr uint8_t kStartOfFrame = 0x10;
// Option byte 1.
constexpr uint8_t kEsdErr = 0x01;
constexpr uint8_t kEsdJab = 0x02;
constexpr uint8_t kEsdBrs = 0x04;
constexpr uint8_t kEsdHb = 0x08;
constexpr uint8_t kEsdOk = 0x10;
// Option byte 2.
constexpr uint8_t kFcsError = 0x01;
constexpr uint8_t kFrameError = 0x02;
constexpr uint8_t kSymbolError = 0x04;
constexpr uint8_t kPreambleError = 0x08;

// The sample period in picoseconds the positions convert with: 10^12 / rate; a rate of 0 or
// below (nothing stored yet) counts as 200 MHz. capped: at 250 MHz and above the period is
// taken as 4000 ps, as the analyser's capture clock is.
constexpr uint64_t kCappedSampleRate = 250000000;
constexpr int64_t kCappedPeriodPs = 4000;
int64_t SamplePeriodPs(uint64_t storedRate, bool capped);
// Whole samples of a position in nanoseconds, as one record byte.
uint8_t PositionSamples(int ns, int64_t periodPs);
// Whole nanoseconds of a stored sample count.
int PositionNs(uint8_t samples, int64_t periodPs);
// Samples in 100 ns, as one record byte.
uint8_t SamplesIn100ns(int64_t periodPs);

// The framework's one-state program, value slots and mark, with the reference positions of
// 1st / 2nd ns converted at the record's rate: what a reset record of this family holds.
void WriteResetRecord(ClauseTrigRecord &record, int firstNs, int secondNs);
} // namespace jx::triggers::t1s

class XBaseT1S_ClauseStruct : public jx::triggers::ConditionClause<XBaseT1S_TrigObj>
{
public:
    explicit XBaseT1S_ClauseStruct(const jx::triggers::ClauseTrigRecord *record, bool withEditors = true);

    // Index 0 is DATA; other indexes are ignored and read -1.
    void SetSignalChannel(int signal, int channel) override;
    int GetSignalChannel(int signal) override;
    bool EncodeProtocol(bool encode) override;

    uint64_t m_u64EncodeRate = 0;    // sample rate the positions were converted with
    uint8_t m_u8Port = 0;            // 1 the 10BASE-T1S port, 0 the LA port
    bool m_fBeacon = false;
    bool m_fSsd = false;
    bool m_fCommitSync = false;
    bool m_fEndOfFrame = false;
    bool m_fStartOfFrame = false;
    bool m_fEsdErr = false;
    bool m_fEsdJab = false;
    bool m_fEsdBrs = false;
    bool m_fEsdHb = false;
    bool m_fEsdOk = false;
    bool m_fFcsError = false;
    bool m_fFrameError = false;
    bool m_fPreambleError = false;
    bool m_fSymbolError = false;
    uint8_t m_u8Preamble = jx::triggers::t1s::kDefaultPreamble;
    uint8_t m_u8FirstPos = 0;        // samples
    uint8_t m_u8SecondPos = 0;
    uint8_t m_u8Samples100ns = 0;
    uint8_t m_u8SecondPlusOne = 0;
};
