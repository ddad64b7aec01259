#pragma once
// The DUZ3 trigger (TrigType 36; trigger id 4124 in the oscilloscope program) as a clause
// structure: eight packet conditions, the framework's counters and timers, the SVC, SVD and SVT
// channels, the start-up options, the start/end and error triggers and the clock-cycle checks.
//
// Record bytes (little-endian): 219 clock-check timeout index, 220 one-packet voltage flag,
// 221 start/end flags (bit 0 SVD Start, 1 SVD End, 2 SVT Start, 3 SVT End), 224 + k (k < 6) and
// 217, 218 (k = 6, 7) packet-kind codes, 231 bit k condition k enabled; 329/333/337 SVC, SVD and
// SVT channels (i32); 341 flags A (bit 0 SVT CRC error, 1 SVD CRC error, 2 SVT packet error,
// 3 SVD packet error, 4 at packet end, 5 at packet start), 342 options B (bit 0 voltage type 1,
// 1 start/end packet is SVT, 2 CRC checking, 3 N SVC_INIT check, 4 TLM wait check, 5 ACK wait
// check), 343 clock-check timeout in sample ticks, 344 bits 0-5 startup slave count;
// 348 + 9 k condition k.

#include "core/triggers/protocol/kit/FamilyDescriptor.h"
#include "core/triggers/protocol/svid/VRBusFamily.h"

#include <cstdint>

class DUZ3_TrigObj;

namespace jx::triggers::duz3 {
constexpr int kSvcOffset = 329;
constexpr int kFlagsAOffset = 341;
constexpr int kOptionsBOffset = 342;
constexpr int kTimeoutTicksOffset = 343;
constexpr int kSlaveCountOffset = 344;
constexpr int kTimeoutIndexOffset = 219;
constexpr int kVoltFlagOffset = 220;
constexpr int kStartEndOffset = 221;
constexpr int kFwBlockSize = 216;
constexpr int kSignalCount = 3;
enum StartEnd : uint8_t
{
    kSvdStart = 1,
    kSvdEnd = 2,
    kSvtStart = 4,
    kSvtEnd = 8,
};
// SVC, SVD and SVT in header bytes 8-10; record bytes 341-347 and the eight conditions behind
// the program; the trigger-channel list in that order.
const kit::FamilyDescriptor &Duz3Family();
// The clock-check timeout of index i ((i + 4) x 100 ns) in sample ticks: 4 ns ticks at exactly
// 500 or 250 MHz, 5 ns ticks at any other rate.
uint8_t TimeoutTicks(int index, uint64_t sampleRate);
} // namespace jx::triggers::duz3

class DUZ3_ClauseStruct : public jx::triggers::vrbus::VRClauseStruct<DUZ3_TrigObj, jx::triggers::duz3::kSignalCount>
{
public:
    using VRClauseStruct::VRClauseStruct;



    bool m_fSvdPacketError = false;
    bool m_fSvtPacketError = false;
    bool m_fSvdCrcError = false;
    bool m_fSvtCrcError = false;
    bool m_fChkInitClk = false;
    bool m_fChkAckClk = false;
    bool m_fChkTLMClk = false;
    bool m_fStartEndSvt = false; // read back only
    bool m_fVoltType1 = false;
    bool m_fCrcEnabled = false;
    uint8_t m_u8TimeoutTicks = 0;
    uint8_t m_u8SlaveCount = 0;
    uint8_t m_u8TimeoutIndex = 0;
    bool m_fSinglePacketVolt = false;
    uint8_t m_u8StartEnd = 0;

protected:
    void StoreOptions(jx::triggers::kit::RecordView &view) override;
    void LoadOptions(const jx::triggers::kit::RecordView &view) override;
};
