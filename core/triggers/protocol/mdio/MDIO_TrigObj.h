#pragma once
// One MDIO frame condition (objects 0-7 of the MDIO clause structure): the start code (Clause 22
// or Clause 45), the accepted operation codes, the PHY (port) and register (device) address
// comparisons and the 16-bit data field with don't-care bits. It encodes itself into its 9-byte
// entry at record offset 339 + 9 n, its two compare-code bytes and its enable bit, and owns the
// editor the clause dialog shows for it.
// Its editor handling and the frame of its exchange with the record are the timed-entry
// condition's (profibus/TimedEntryFamily.h); the family's dialog stands on the condition
// dialog base of dali/ConditionFamily.h.

#include "core/triggers/protocol/profibus/TimedEntryFamily.h"

#include <cstdint>

class MDIO_TrigObjWidget;

class MDIO_TrigObj : public jx::triggers::timedentry::EntryCondition<MDIO_TrigObjWidget>
{
    Q_OBJECT

public:
    // withEditor false: no editor widget.
    MDIO_TrigObj(int32_t state, int32_t number, bool withEditor = true);



    uint8_t m_u8Frame = 0;         // bit 0 ST value, 1 ST compared, 2-5 accepted OP codes
    uint8_t m_u8CompareFlags = 0;  // bit 0 PHY negate, 2 register negate
    uint8_t m_u8PhyFirst = 0;
    uint8_t m_u8PhySecond = 0;
    uint8_t m_u8RegFirst = 0;
    uint8_t m_u8RegSecond = 0;
    uint8_t m_DataValue[2] = {};   // most significant byte first
    uint8_t m_DataMask[2] = {};
    uint8_t m_u8CompareCodes = 0;  // bits 4-7 register, 0-3 PHY

protected:
    void StoreEntry(jx::triggers::kit::RecordView &view, int entry, int n) override;
    void LoadEntry(jx::triggers::ClauseTrigRecord &record, jx::triggers::kit::RecordView &view, int entry,
                   int n) override;
};
