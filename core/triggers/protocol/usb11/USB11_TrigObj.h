#pragma once
// One USB 1.1 packet condition (objects 0-7 of the USB 1.1 clause structure): the PID, the
// frame number, the device address compared for (in)equality or a range, and up to four data
// bytes at an offset, each with don't-care bits. It encodes itself into its 19-byte entry at
// record offset 345 + 19 n, its comparison, PID selection and enable bit, and owns the editor
// the clause dialog shows for it.

#include "core/triggers/protocol/profibus/TimedEntryFamily.h"

#include <cstdint>

class USB11_TrigObjWidget;

class USB11_TrigObj : public jx::triggers::timedentry::EntryCondition<USB11_TrigObjWidget>
{
    Q_OBJECT

public:
    // withEditor false: no editor widget.
    USB11_TrigObj(int32_t state, int32_t number, bool withEditor = true);

    uint8_t m_uAddrCompare = 0;     // "=", "!=", ">=", "<=", "In Range", "Not In Range"
    uint8_t m_uPidSelection = 0;    // index into the PID table
    uint8_t m_uReserved = 0;        // entry byte 2, carried
    uint16_t m_uFrameValue = 0;     // 11 bits
    uint16_t m_uFrameMask = 0;      // 11 bits
    uint8_t m_uAddress = 0;         // bits 0-6 value or lower bound, bit 7 invert
    uint8_t m_uAddress2 = 0;        // bits 0-6 mask or upper bound
    uint8_t m_uDataOffset = 0;
    uint8_t m_uDataLength = 0;      // 3 bits
    bool m_fFixedOffset = false;
    uint8_t m_DataValues[4] = {};
    uint8_t m_DataMasks[4] = {};

protected:
    void StoreEntry(jx::triggers::kit::RecordView &view, int entry, int n) override;
    void LoadEntry(jx::triggers::ClauseTrigRecord &record, jx::triggers::kit::RecordView &view, int entry,
                   int n) override;
};
