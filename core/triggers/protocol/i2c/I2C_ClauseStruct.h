#pragma once
// The I2C trigger as a clause structure: eight I2C match conditions, the framework's counters
// and timers, the simple events, the timing-violation limits and the clock-stretching checks,
// encoded into the protocol bytes of its copy of a ClauseTrigRecord and decoded from them.
// The record layout it shares with HID over I2C is in I2CFamilyClauseStruct.h.

#include "core/triggers/protocol/i2c/I2CFamilyClauseStruct.h"
#include "core/triggers/protocol/i2c/ClockStretchHolder.h"

#include <cstdint>

class I2C_TrigObj;

// The timing-violation settings: enable and eight limits in 5-ns units (0 = check off), in
// the order tSU;STA, tHD;STA, tSU;DAT, tHD;DAT, tSU;STO, tBUF, tLOW, tHIGH.
struct I2CTimingLimits
{
    static constexpr int kCount = 8;
    bool enable = false;
    uint16_t limits[kCount] = {};
};

class I2C_ClauseStruct : public I2CFamilyClauseStruct, public ClockStretchHolder
{
public:
    // withEditors false: conditions without editor widgets.
    explicit I2C_ClauseStruct(const jx::triggers::ClauseTrigRecord *record, bool withEditors = true);

    bool EncodeProtocol(bool encode) override;

    jx::triggers::ClockStretchSettings &ClockStretch() override { return m_ClockStretch; }
    I2C_TrigObj *Condition(int n) const;

    I2CTimingLimits m_TimingLimits;
    jx::triggers::ClockStretchSettings m_ClockStretch;
    uint32_t m_u32TimeoutLoaded = 0;             // ns, as decoded or last stored by the dialog
    bool m_fClkStretchEnable = false;            // the dialog's "Clock Stretching" box
};
