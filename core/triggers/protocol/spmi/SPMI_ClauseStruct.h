#pragma once
// The MIPI SPMI trigger (TrigType 30; trigger id 4122 in the oscilloscope program) as a clause
// structure: eight command-frame conditions, the framework's counters and timers and the SCLK,
// SDATA and Aux channels, encoded into its copy of a ClauseTrigRecord.
//
// Record bytes (little-endian): 231 bit k condition k enabled; 329/333/337 SCLK, SDATA and Aux
// channels (i32); 341 trigger-on flags (bit 0 arbitration off, 1 non-ACK, 2 no response
// frame, 3 bus timeout, 5 SSC, 7 data frame); 342 error flags (bit 1 non-ACK, 2 bus park,
// 3 data frame parity, 4 data address parity, 5 command parity, 6 command frame format,
// 7 arbitration format); 343-344 bits 0-14 the bus timeout in samples; 348 + 40 k condition k.

#include "core/triggers/clause/cClauseTrig_Virtual.h"
#include "core/triggers/protocol/kit/FamilyDescriptor.h"

#include <cstdint>

class SPMI_TrigObj;

namespace jx::triggers::spmi {
constexpr int kSclkOffset = 329;
constexpr int kFlagsOffset = 341;
constexpr int kErrorOffset = 342;
constexpr int kBusTimeoutOffset = 343;
constexpr int kFwBlockSize = 464;
constexpr int kBusTimeoutMax = 0x7FFF;
constexpr int kDefaultBusTimeout = 19200; // 96 us at 200 MHz
enum Signal : int
{
    kSclk = 0,
    kSdata = 1,
    kAux = 2,
};
// SCLK, SDATA and Aux in header bytes 8-10, remapped in the dialog's mode; record bytes 341-347
// and the eight conditions behind the program; the trigger-channel list SCLK, SDATA, Aux.
const kit::FamilyDescriptor &SpmiFamily();
} // namespace jx::triggers::spmi

class SPMI_ClauseStruct : public cClauseTrig_Virtual
{
public:
    // withEditors false: conditions without editor widgets (record tests, the fuzz target).
    explicit SPMI_ClauseStruct(const jx::triggers::ClauseTrigRecord *record, bool withEditors = true);

    // Signals 0-2 at record byte 329 + 4 i; others are ignored and read -1.
    void SetSignalChannel(int signal, int channel) override;
    int GetSignalChannel(int signal) override;
    bool EncodeProtocol(bool encode) override;

    SPMI_TrigObj *Condition(int n) const;

    bool m_fInitialised = false; // the record held SPMI settings
};
