#pragma once
// The MIPI RFFE trigger (TrigType 35; trigger id 4115 in the oscilloscope program) as a clause
// structure: eight RFFE packet conditions, the framework's counters and timers, the SCLK and
// SDATA channels and five error triggers, encoded into its copy of a ClauseTrigRecord.
//
// Record bytes (little-endian): 113-136 the conditions' side bytes, 231 bit k condition k
// enabled, 329/333 SCLK and SDATA channels (i32), 337 bit 6 start of frame, 5 end of frame,
// 4 bus park cycle, 3 parity error, 2 frame error (bits 0, 1, 7 kept), 340 + 26 k condition k.

#include "core/triggers/clause/cClauseTrig_Virtual.h"
#include "core/triggers/protocol/kit/FamilyDescriptor.h"

#include <cstdint>

class RFFE_TrigObj;

namespace jx::triggers::rffe {
constexpr int kSclkOffset = 329;
constexpr int kSdataOffset = 333;
constexpr int kErrorOffset = 337;
constexpr int kFwBlockSize = 348;
enum Signal : int
{
    kSclk = 0,
    kSdata = 1,
};
// SCLK and SDATA in header bytes 8 and 9, always remapped; record bytes 337-339 and the eight
// conditions behind the program; the trigger-channel list SCLK, SDATA.
const kit::FamilyDescriptor &RffeFamily();
} // namespace jx::triggers::rffe

class RFFE_ClauseStruct : public cClauseTrig_Virtual
{
public:
    // withEditors false: conditions without editor widgets (record tests, the fuzz target).
    explicit RFFE_ClauseStruct(const jx::triggers::ClauseTrigRecord *record, bool withEditors = true);

    // Signals 0-2 at record byte 329 + 4 i (RFFE uses 0 and 1); others are ignored and read -1.
    void SetSignalChannel(int signal, int channel) override;
    int GetSignalChannel(int signal) override;
    bool EncodeProtocol(bool encode) override;

    RFFE_TrigObj *Condition(int n) const;

    bool m_fInitialised = false; // the record held RFFE settings
    bool m_fStartOfFrame = false;
    bool m_fEndOfFrame = false;
    bool m_fBusParkCycle = false;
    bool m_fParityError = false;
    bool m_fFrameError = false;
};
