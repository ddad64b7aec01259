#pragma once
// The Mini/Micro LED trigger as a clause structure: eight conditions (command sequences while
// LE is high, data words while LE is low), the framework's two counters and two timers, the
// data clock's rate and the GCLK options, kept in the clause-trigger record at the offsets below.

#include "core/triggers/clause/cClauseTrig_Virtual.h"

#include <cstdint>

namespace scopeapp::triggers::miniled {

// Record offsets of the trigger's own fields.
constexpr int kDclkRateOffset = 116;       // i32, Hz
constexpr int kDdrOffset = 120;            // u8
constexpr int kLatchFallingOffset = 121;   // u8
constexpr int kMagnificationOffset = 122;  // i32, 0 .. 3 for x1 .. x8
constexpr int kDelayOffset = 126;          // i32, sample periods
constexpr int kWordSizeOffset = 130;       // i32 per condition
constexpr int kCommandEnabledOffset = 162; // u8 per condition
constexpr int kDataEnabledOffset = 170;    // u8 per condition
constexpr int kEnabledBitsOffset = 231;    // bit n: condition n in use
constexpr int kSignalOffset = 328;         // i32 per signal: 0 DCLK, 1 (kept), 2 LE, 3 Data
constexpr int kSignalCount = 4;
constexpr int kModeByteOffset = 344;       // bits 7..6 = 1, 0
constexpr int kPhaseCopyOffset = 345;      // phase byte 0 again
constexpr int kPhaseOffset = 346;          // eight phase bytes
constexpr int kClockByteOffset = 354;      // bit 0 = 1, bit 1 = 0, bit 6 magnified or DDR
constexpr int kConditionOffset = 359;      // 36 bytes per condition
constexpr int kConditionSize = 36;
constexpr int kConditionCount = 8;
constexpr int kParameterBytesBegin = 344;  // the 15 bytes the firmware block carries at 137
constexpr int kParameterBytesSize = 15;

} // namespace scopeapp::triggers::miniled

class MINILED_TrigObj;

class MINILED_ClauseStruct : public cClauseTrig_Virtual
{
public:
    explicit MINILED_ClauseStruct(const jx::triggers::ClauseTrigRecord *record);

    void SetSignalChannel(int signal, int channel) override;
    int GetSignalChannel(int signal) override;
    bool EncodeProtocol(bool encode) override;

    MINILED_TrigObj *Condition(int n) const;

    bool m_fStored = false;
    int32_t m_iSampleRate = 0;       // Hz, as the dialog hands it
    int32_t m_iDclkRate = 0;         // Hz
    uint8_t m_fDdr = 0;
    uint8_t m_fLatchFalling = 0;     // 0 rising, 1 falling
    int32_t m_iMagnification = 0;    // 0 .. 3 for x1 .. x8
    int32_t m_iDelay = 0;            // sample periods, -5 .. 5

private:
    void ReadSignals();

    int32_t m_iSignals[scopeapp::triggers::miniled::kSignalCount] = {};
};
