#pragma once
// The SMBus trigger (TrigType 27) as a clause structure on the I2C family's pieces: eight SMBus
// match conditions, the framework's counters and timers, the simple events, "Check PEC", the
// clock-stretching checks and the main and SPD protocol choices, encoded into its copy of a
// ClauseTrigRecord and decoded from it. The protocol analyser's SMBus page also builds one
// over a zeroed record only to carry its clock-stretching settings through
// cSetClkStretchingDlg (kind 1).
//
// Record bytes beyond the I2C family's layout (I2CFamilyClauseStruct.h):
//   118 main protocol (0 SMBus, 1 SBS, 2 SPD), 119 SPD memory type, 120 + i offset of
//   condition i, 128 + i command typed freely, 136 + 2 i picked command row - 1 (u16),
//   152 + i / 160 + i the data acknowledges as selected, 345 bit 7 check PEC.

#include "core/triggers/protocol/i2c/ClockStretchHolder.h"
#include "core/triggers/protocol/i2c/I2CFamilyClauseStruct.h"

#include <cstdint>

class SMBus_TrigObj;

namespace jx::triggers::smbus {
constexpr int kMainProtocolOffset = 118;
constexpr int kSubProtocolOffset = 119;
constexpr int kOffsetOffset = 120;
constexpr int kFreeCommandOffset = 128;
constexpr int kCommandItemOffset = 136;
constexpr int kNackSelOffset = 152;
constexpr int kAckCareSelOffset = 160;
constexpr int kPecOffset = 345;
enum MainProtocol : uint8_t
{
    kSMBus = 0,
    kSBS = 1,
    kSPD = 2,
};
} // namespace jx::triggers::smbus

class SMBus_ClauseStruct : public I2CFamilyClauseStruct, public ClockStretchHolder
{
public:
    // withEditors false: conditions without editor widgets (record tests, the fuzz target).
    explicit SMBus_ClauseStruct(const jx::triggers::ClauseTrigRecord *record, bool withEditors = true);

    bool EncodeProtocol(bool encode) override;
    jx::triggers::ClockStretchSettings &ClockStretch() override { return m_ClockStretch; }
    SMBus_TrigObj *Condition(int n) const;

    // fLoaded, fStart .. fNack and fI2CPort are the family's m_fValid, m_fSimple[1..5] and
    // m_fPortMapping.
    bool m_fCheckPec = false;
    jx::triggers::ClockStretchSettings m_ClockStretch;  // fClkStretchCheck, fTimeoutCheck, uiTimeoutNs, fViolationCheck
    uint8_t m_u8MainProtocol = jx::triggers::smbus::kSMBus;
    uint8_t m_u8SubProtocol = 0;     // 0 DDR4, 1 DDR3, 2 DDR2, 3 DDR, 4 SPD SDRAM
    bool m_fClkStretching = false;   // the dialog's "Clock Stretching" box
};
