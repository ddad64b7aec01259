#pragma once
// The LPC trigger (TrigType 23) as a clause structure: eight LPC cycle conditions, the
// framework's counters and timers, the LCLK edge, the AUX signal and seven error triggers,
// encoded into its copy of a ClauseTrigRecord and decoded from it.
//
// Record bytes of the LPC trigger (little-endian):
//   4 bit 0 the record holds LPC settings, 112 + i cycle type of condition i, 120 AUX used,
//   231 bit i condition i enabled, 329 + 4 k channel of signal k (LCLK, LFRAME#, LAD[0..3], AUX),
//   357 bit 0 always set, bit 6 LAD sampled on the falling edge, bit 7 cleared;
//   358 error triggers (bit 0 Sync, 1 MSize, 2 Size, 3 Channel, 4 ADDR, 5 CT/DIR, 6 START);
//   359 reserved; 360 + 23 i condition entries.

#include "core/triggers/clause/cClauseTrig_Virtual.h"

#include <cstdint>

class LPC_TrigObj;

namespace jx::triggers::lpc {
constexpr int kCycleTypeOffset = 112;
constexpr int kAuxOffset = 120;
constexpr int kEnableOffset = 231;
constexpr int kChannelOffset = 329;
constexpr int kSignalCount = 7;
constexpr int kOptionsOffset = 357;
constexpr int kErrorsOffset = 358;
constexpr int kEntryOffset = 360;
constexpr int kEntrySize = 23;
constexpr int kFwBlockSize = 324;

// The error triggers' bits in record byte 358.
namespace err {
constexpr uint8_t kSync = 1u << 0, kMSize = 1u << 1, kSize = 1u << 2, kChannel = 1u << 3, kAddr = 1u << 4,
                  kCtDir = 1u << 5, kStart = 1u << 6;
}
} // namespace jx::triggers::lpc

class LPC_ClauseStruct : public cClauseTrig_Virtual
{
public:
    // withEditors false: conditions without editor widgets (record tests, the fuzz target).
    explicit LPC_ClauseStruct(const jx::triggers::ClauseTrigRecord *record, bool withEditors = true);

    void SetSignalChannel(int signal, int channel) override;
    int GetSignalChannel(int signal) override;
    bool EncodeProtocol(bool encode) override;

    LPC_TrigObj *Condition(int n) const;

    bool m_fValid = false;
    uint8_t m_u8Errors = 0;   // err:: bits
    bool m_fRisingEdge = true;
    bool m_fAux = false;
};
