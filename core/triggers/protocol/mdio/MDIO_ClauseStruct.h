#pragma once
// The MDIO trigger (TrigType 12) as a clause structure: eight management-frame conditions
// (Clause 22 and Clause 45), the framework's counters and timers, the MDC and MDIO channels, the
// MDC edge MDIO is latched on, the preamble length and three simple triggers, encoded into its
// copy of a ClauseTrigRecord and decoded from it.
//
// Record bytes of the MDIO trigger (little-endian):
//   4 bit 0 the record holds MDIO settings, 112 + i register compare code of condition i,
//   120 + i PHY compare code, 231 bit i condition i enabled, 328 MDC channel (u32), 332 MDIO
//   channel (u32), 336 bit 6 start of frame, 5 stop of frame, 3 falling-edge latch, 0 TA error;
//   337 bits 0-6 preamble bits - 1; 338 reserved; 339 + 9 i condition entries.

#include "core/triggers/clause/cClauseTrig_Virtual.h"

#include <cstdint>

class MDIO_TrigObj;

namespace jx::triggers::mdio {
constexpr int kRegCodeOffset = 112;
constexpr int kPhyCodeOffset = 120;
constexpr int kEnableOffset = 231;
constexpr int kMdcOffset = 328;
constexpr int kMdioOffset = 332;
constexpr int kOptionsOffset = 336;
constexpr int kPreambleOffset = 337;
constexpr int kEntryOffset = 339;
constexpr int kEntrySize = 9;
constexpr int kFwBlockSize = 212;
constexpr uint64_t kDefaultRecordRate = 200000000;

// The options member's bits.
namespace opt {
constexpr uint8_t kStartFrame = 1u << 0, kStopFrame = 1u << 1, kFallingEdge = 1u << 2, kTaError = 1u << 3;
}

// The program packed into out (89 bytes) with the record's options and the eight entries behind
// it; the bytes written (164), or 0 when room is too small.
int PackMDIOBlock(const jx::triggers::ClauseTrigRecord &record, uint8_t *out, int room);
} // namespace jx::triggers::mdio

class MDIO_ClauseStruct : public cClauseTrig_Virtual
{
public:
    // withEditors false: conditions without editor widgets (record tests, the fuzz target).
    explicit MDIO_ClauseStruct(const jx::triggers::ClauseTrigRecord *record, bool withEditors = true);

    void SetSignalChannel(int signal, int channel) override;
    int GetSignalChannel(int signal) override;
    bool EncodeProtocol(bool encode) override;

    MDIO_TrigObj *Condition(int n) const;

    bool m_fValid = false;
    uint8_t m_u8Options = 0;    // opt:: bits; bits 4-7 kept
    uint8_t m_u8Preamble = 31;  // bits - 1
};
