#pragma once
// One LPC cycle condition (objects 0-7 of the LPC clause structure): the cycle type and the
// value and care mask of each field of that cycle (START, CT/DIR or IDSEL, the address, the
// data bytes, SYNC, SIZE or MSIZE), the address comparison and the data offset. It encodes
// itself into its 23-byte entry at record offset 360 + 23 n, its cycle-type byte and its enable
// bit, and owns the editor the clause dialog shows for it.
// Its editor handling and the frame of its exchange with the record are the timed-entry
// condition's (profibus/TimedEntryFamily.h); the family's dialog stands on the condition
// dialog base of dali/ConditionFamily.h.

#include "core/triggers/protocol/profibus/TimedEntryFamily.h"

#include <cstdint>

class LPC_TrigObjWidget;

class LPC_TrigObj : public jx::triggers::timedentry::EntryCondition<LPC_TrigObjWidget>
{
    Q_OBJECT

public:
    // withEditor false: no editor widget.
    LPC_TrigObj(int32_t state, int32_t number, bool withEditor = true);

    void SetAuxFlag(bool aux) { m_fAuxFlag = aux; }


    // The data length the entry gives the firmware: the data bytes up to and including the
    // last one whose mask byte is not 0 (the first data byte in bits 31-24).
    static int DataLength(uint32_t dataMask);

    int32_t m_iStart[2] = {};    // value, mask (4 bits)
    int32_t m_iCtDir[2] = {};
    uint32_t m_u32Addr[2] = {};
    uint32_t m_u32Data[2] = {};
    int32_t m_iSync[2] = {};
    int32_t m_iSize[2] = {};
    uint8_t m_u8AuxValue = 0;
    uint8_t m_u8AuxCare = 0;
    bool m_fAddrNegate = false;
    bool m_fAddrGreater = false;
    bool m_fFixOffset = false;
    int32_t m_iDataOffset = 0;
    int32_t m_iCycleType = 0;
    bool m_fAuxFlag = false;

protected:
    void StoreEntry(jx::triggers::kit::RecordView &view, int entry, int n) override;
    void LoadEntry(jx::triggers::ClauseTrigRecord &record, jx::triggers::kit::RecordView &view, int entry,
                   int n) override;
};
