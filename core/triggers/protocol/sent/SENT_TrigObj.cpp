/*
 * Packs one SENT condition into its 18-byte record entry and unpacks it again. Values travel from
 * the editor into the fields here and from there into the record, and back the same way on
 * loading. StoreEntry and LoadEntry must agree on every offset, which are relative to the entry
 * except for the shared option bytes. The message format decides which half of the fields the
 * editor fills, but both halves are written whatever the format is.
 */
#include "core/triggers/protocol/sent/SENT_TrigObj.h"

#include "core/triggers/protocol/kit/RecordView.h"
#include "core/triggers/protocol/sent/SENT_ClauseStruct.h"
#include "core/triggers/protocol/sent/SENT_TrigObjWidget.h"

using namespace jx::triggers;
using namespace jx::triggers::sent;

SENT_TrigObj::SENT_TrigObj(int32_t state, int32_t number, bool withEditor)
    : EntryCondition(state, number, kEntryOffset, kEntrySize)
{
    // Without an editor the fields can still be stored and loaded, which is why SetMsgFormat
    // checks for one.
    if (withEditor)
        AttachEditor(new SENT_TrigObjWidget(this));
}

void SENT_TrigObj::StoreEntry(kit::RecordView &view, int entry, int)
{
    view.SetBit(entry, 6, auxBit6);
    view.SetBit(entry, 7, auxBit7);
    view.SetU8(entry + 1, slowIdValue);
    view.SetU8(entry + 2, slowIdMask);
    view.SetU16(entry + 3, slowDataValue);
    view.SetU16(entry + 5, slowDataMask);
    // Value in the low nibble, mask in the high one: value 5 with mask 15 is stored as 0xF5.
    view.SetU8(entry + 7, uint8_t((scValue & 15) | ((scMask & 15) << 4)));
    // Three bits are enough, since the editor puts at most 4 nibbles in a group.
    view.SetBits(entry + 8, 0, 3, count1);
    view.SetBit(entry + 8, 6, keep1);
    view.SetBit(entry + 8, 7, notEqual1);
    view.SetU16(entry + 9, nibbles1Value);
    view.SetU16(entry + 11, nibbles1Mask);
    view.SetBits(entry + 13, 0, 3, count2);
    view.SetBit(entry + 13, 6, keep2);
    view.SetBit(entry + 13, 7, notEqual2);
    view.SetU16(entry + 14, nibbles2Value);
    view.SetU16(entry + 16, nibbles2Mask);
    // These three bytes are shared by the whole record. The clause structure's StoreOptions writes
    // the same offsets from its own fields, so the two sets of values should agree.
    view.SetU8(kVersionOffset, sentVersion);
    view.SetU8(kAuxOffset, aux ? 1 : 0);
    view.SetU8(kNibbleOffset, nibbleCount);
    // +230 and +231 are rewritten with the format and the tick index once every object has
    // been encoded; the enables they would hold are the program's own.
}

void SENT_TrigObj::LoadEntry(ClauseTrigRecord &record, kit::RecordView &view, int entry, int n)
{
    auxBit6 = view.Bit(entry, 6);
    auxBit7 = view.Bit(entry, 7);
    slowIdValue = view.U8(entry + 1);
    slowIdMask = view.U8(entry + 2);
    slowDataValue = view.U16(entry + 3);
    slowDataMask = view.U16(entry + 5);
    scValue = view.Bits(entry + 7, 0, 4);
    scMask = view.Bits(entry + 7, 4, 4);
    count1 = view.Bits(entry + 8, 0, 3);
    keep1 = view.Bit(entry + 8, 6);
    notEqual1 = view.Bit(entry + 8, 7);
    nibbles1Value = view.U16(entry + 9);
    nibbles1Mask = view.U16(entry + 11);
    count2 = view.Bits(entry + 13, 0, 3);
    keep2 = view.Bit(entry + 13, 6);
    notEqual2 = view.Bit(entry + 13, 7);
    nibbles2Value = view.U16(entry + 14);
    nibbles2Mask = view.U16(entry + 16);
    aux = view.U8(kAuxOffset) != 0;
    sentVersion = view.U8(kVersionOffset);
    nibbleCount = view.U8(kNibbleOffset);
    // Read here but not written by StoreEntry; the mode byte belongs to the clause structure's
    // StoreOptions.
    msgFormat = view.Bits(kModeOffset, 5, 2);
    // +231 holds the tick index in a SENT record: the enable is whether the program uses the
    // condition.
    m_fValueSet = ObjectInProgram(record, n);
}

void SENT_TrigObj::SetMsgFormat(int format)
{
    // Must be set before the editor is told, because ApplyMsgFormat reads the format from this
    // field. The mask keeps it within the two bits the record has for it.
    msgFormat = uint8_t(format & 3);
    if (SENT_TrigObjWidget *editor = EditorWidget())
        editor->ApplyMsgFormat();
}
