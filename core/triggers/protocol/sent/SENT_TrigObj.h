#pragma once
// One SENT condition (objects 0-7 of the SENT clause structure): a slow-channel message (ID and
// data) for the Short and Enhanced formats, or a fast-channel message (status nibble and up to
// eight data nibbles, equal or not equal) for the Fast format, each with don't-care bits. It
// encodes itself into its 18-byte entry at record offset 340 + 18 n and owns the editor the
// clause dialog shows for it.

#include "core/triggers/protocol/profibus/TimedEntryFamily.h"

#include <cstdint>

class SENT_TrigObjWidget;

class SENT_TrigObj : public jx::triggers::timedentry::EntryCondition<SENT_TrigObjWidget>
{
    Q_OBJECT

public:
    // withEditor false: no editor widget.
    SENT_TrigObj(int32_t state, int32_t number, bool withEditor = true);

    // The dialog's message format, handed to the editor.
    void SetMsgFormat(int format);

    bool auxBit6 = false;
    bool auxBit7 = false;
    uint8_t slowIdValue = 0;
    uint8_t slowIdMask = 0;
    uint16_t slowDataValue = 0;
    uint16_t slowDataMask = 0;
    uint8_t scValue = 0;     // 4 bits
    uint8_t scMask = 0;      // 4 bits
    uint8_t count1 = 0;      // 3 bits
    bool keep1 = false;
    bool notEqual1 = false;
    uint16_t nibbles1Value = 0;
    uint16_t nibbles1Mask = 0;
    uint8_t count2 = 0;
    bool keep2 = false;
    bool notEqual2 = false;
    uint16_t nibbles2Value = 0;
    uint16_t nibbles2Mask = 0;
    // The dialog-wide options as this condition last saw them.
    bool aux = false;
    uint8_t sentVersion = 0;
    uint8_t nibbleCount = 0;
    uint8_t msgFormat = 0;

protected:
    void StoreEntry(jx::triggers::kit::RecordView &view, int entry, int n) override;
    void LoadEntry(jx::triggers::ClauseTrigRecord &record, jx::triggers::kit::RecordView &view, int entry,
                   int n) override;
};
