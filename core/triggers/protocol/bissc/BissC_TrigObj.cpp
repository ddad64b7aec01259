/*
 * Packs one match condition into its 25-byte record entry and unpacks it again, both in
 * EncodeEntry, so a layout change must be made in both halves. Bits between the packed fields are
 * carried over from the entry on encode. The type of data lives in one record byte outside the
 * entry.
 */
#include "core/triggers/protocol/bissc/BissC_TrigObj.h"

#include "core/triggers/protocol/bissc/BissC_ClauseStruct.h"
#include "core/triggers/protocol/bissc/BissC_TrigObjWidget.h"

#include <cstring>

using namespace jx::triggers;
using namespace jx::triggers::bissc;

BissC_TrigObj::BissC_TrigObj(int32_t state, int32_t number, bool withEditor)
    : EditedCondition(state, number, {kEntryOffset, kEntrySize, kEnableOffset, true})
{
    AttachEditor(this, withEditor);
}

void BissC_TrigObj::EncodeEntry(bool encode, uint8_t *bytes, uint8_t *entry)
{
    BissCConditionFields &f = m_Fields;
    // The top two bits of the first byte are cleared when decoding too, so a decode also changes
    // the record.
    entry[0] &= 0x3F;
    if (encode) {
        entry[8] = uint8_t((entry[8] & 0x70) | (f.bypassOn ? 0x80 : 0) | (f.dataSize & 0x0F));
        // The count is stored as 0 while the bypass is off, so an unticked count does not survive
        // a round trip.
        entry[7] = f.bypassOn ? f.bypassCount : 0;
        uint16_t word;
        std::memcpy(&word, entry + 3, 2);
        // Bits 10 to 14 keep what the entry held; mask 0x3FF with CTS compared gives 0x83FF over a
        // zero word.
        word = uint16_t((word & 0x7C00) | (f.mask & kWordBits) | (f.ctsCompare ? kWordFlag : 0));
        std::memcpy(entry + 3, &word, 2);
        std::memcpy(&word, entry + 1, 2);
        word = uint16_t((word & 0x7C00) | (f.value & kWordBits) | (f.ctsType ? kWordFlag : 0));
        std::memcpy(entry + 1, &word, 2);
        entry[5] = f.idlValue;
        entry[6] = f.idlMask;
        std::memcpy(entry + 9, f.dataValue, kDataBytes);
        std::memcpy(entry + 17, f.dataMask, kDataBytes);
        bytes[kDataTypeOffset] = m_u8DataType;
        return;
    }
    f.bypassOn = (entry[8] & 0x80) != 0;
    f.dataSize = entry[8] & 0x0F;
    f.bypassCount = entry[7];
    uint16_t word;
    std::memcpy(&word, entry + 3, 2);
    f.mask = word & kWordBits;
    f.ctsCompare = (word & kWordFlag) != 0;
    std::memcpy(&word, entry + 1, 2);
    f.value = word & kWordBits;
    f.ctsType = (word & kWordFlag) ? 1 : 0;
    f.idlValue = entry[5];
    f.idlMask = entry[6];
    std::memcpy(f.dataValue, entry + 9, kDataBytes);
    std::memcpy(f.dataMask, entry + 17, kDataBytes);
    m_u8DataType = bytes[kDataTypeOffset];
}

void BissC_TrigObj::SetDataType(int type)
{
    // Set before the editor is told, because ApplyDataType reads the type back from the condition.
    m_u8DataType = uint8_t(type);
    if (BissC_TrigObjWidget *editor = EditorWidget())
        editor->ApplyDataType();
}
