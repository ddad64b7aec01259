#pragma once
// The PMBus trigger (TrigType 28) as a clause structure on the I2C family's record layout: eight
// PMBus match conditions, the framework's counters and timers, the simple events (start,
// repeated start, stop, ACK, NACK), packet-error check, group command and the clock-stretching
// checks, encoded into its copy of a ClauseTrigRecord and decoded from it. The protocol
// analyser's PMBus page also builds one over a zeroed record only to carry its clock-stretching
// settings through cSetClkStretchingDlg (kind 2).
//
// Record bytes beyond the I2C family's layout (I2CFamilyClauseStruct.h):
//   118 + i offset, 126 + i extended flag, 134 + i / 142 + i data acknowledges as entered,
//   239 bit i condition i enabled, 345 bit 6 group command, bit 7 check PEC.

#include "core/triggers/protocol/i2c/ClockStretchHolder.h"
#include "core/triggers/protocol/i2c/I2CFamilyClauseStruct.h"

#include <cstdint>

class PMBus_TrigObj;

namespace jx::triggers::pmbus {
constexpr int kStretchBoxOffset = 113;
constexpr int kTimeoutOffset = 114;
constexpr int kOffsetOffset = 118;
constexpr int kExtendedOffset = 126;
constexpr int kEditorAckValuesOffset = 134;
constexpr int kEditorAckCareOffset = 142;
constexpr int kEnableOffset = 239;
constexpr int kPortOffset = 328;
constexpr int kClockOffset = 329;
constexpr int kDataOffset = 333;
constexpr int kWordOffset = 340;
constexpr int kSimpleOffset = 344;
constexpr int kOptionOffset = 345;
constexpr int kEntryOffset = 363;
constexpr int kEntrySize = 18;
constexpr int kFwBlockSize = 307;
constexpr int kChMapBegin = 14;
} // namespace jx::triggers::pmbus

class PMBus_ClauseStruct : public I2CFamilyClauseStruct, public ClockStretchHolder
{
public:
    // withEditors false: conditions without editor widgets (record tests, the fuzz target).
    // Over a zeroed record every setting is off and the timeout 0.
    explicit PMBus_ClauseStruct(const jx::triggers::ClauseTrigRecord *record, bool withEditors = true);

    bool EncodeProtocol(bool encode) override;
    jx::triggers::ClockStretchSettings &ClockStretch() override { return m_ClockStretch; }

    PMBus_TrigObj *Condition(int n) const;

    // m_fValid, m_fSimple[1..5] (start, repeated start, stop, ACK, NACK) and m_fPortMapping
    // (the I2C port) are the family's.
    uint8_t m_u8Spare = 0;
    bool m_fCheckPec = false;
    bool m_fGroupCommand = false;   // never restored from a record
    jx::triggers::ClockStretchSettings m_ClockStretch;
    uint32_t m_u32TimeoutCopy = 0;  // as the settings dialog or the record left it; not encoded
    bool m_fStretchingTrigger = false;  // the dialog's "Clock Stretching" box
};
