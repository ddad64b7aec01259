#pragma once
// One PROFIBUS frame condition (objects 0-7 of the PROFIBUS clause structure): the frame type by
// its start delimiter, the header bytes (DA, SA, FC, DSAP, SSAP) and up to eight data bytes at
// an offset, each with don't-care bits. It encodes itself into its 32-byte entry at record
// offset 339 + 32 n, its frame-type index and its enable bit, and owns the editor the clause
// dialog shows for it.

#include "core/triggers/protocol/profibus/TimedEntryFamily.h"

#include <cstdint>

class ProfiBus_TrigObjWidget;

class ProfiBus_TrigObj : public jx::triggers::timedentry::EntryCondition<ProfiBus_TrigObjWidget>
{
    Q_OBJECT

public:
    // withEditor false: no editor widget.
    ProfiBus_TrigObj(int32_t state, int32_t number, bool withEditor = true);

    uint8_t m_uFrameType = 0;        // index into the frame-type table
    uint8_t m_uCode = 0;             // start-delimiter code
    uint8_t m_uConstant = 0;         // 0xFF once the editor has stored
    uint8_t m_uHeaderCount = 0;      // 3 bits
    uint64_t m_u64HeaderValues = 0;  // 40 bits, byte k = header field k
    uint64_t m_u64HeaderMasks = 0;
    uint8_t m_uDataOffset = 0;
    uint8_t m_uDataLength = 0;       // 4 bits
    bool m_fFixedOffset = false;
    uint8_t m_DataValues[8] = {};
    uint8_t m_DataMasks[8] = {};

protected:
    void StoreEntry(jx::triggers::kit::RecordView &view, int entry, int n) override;
    void LoadEntry(jx::triggers::ClauseTrigRecord &record, jx::triggers::kit::RecordView &view, int entry,
                   int n) override;
};
