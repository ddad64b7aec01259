#include "core/triggers/protocol/bissc/BissC_TrigObj.h"

#include "core/triggers/protocol/bissc/BissC_ClauseStruct.h"
#include "core/triggers/protocol/bissc/BissC_TrigObjWidget.h"

#include <cstring>

using namespace jx::triggers;
using namespace jx::triggers::bissc;

BissC_TrigObj::BissC_TrigObj(int32_t state, int32_t number, bool withEditor)
    : cTrigObj(number, state, kEvent)
{
    if (withEditor) {
        m_pEditor = new BissC_TrigObjWidget(this);
        m_pEditor->hide();
    }
}

BissC_TrigObjWidget *BissC_TrigObj::EditorWidget() const
{
    return static_cast<BissC_TrigObjWidget *>(m_pEditor.data());
}

bool BissC_TrigObj::Encode(bool encode, ClauseTrigRecord *record)
{
    const int n = m_iNumber;
    if (!record || n < 0 || n >= kEventObjectCount)
        return true;
    uint8_t *bytes = RecordBytes(*record);
    uint8_t *entry = bytes + kEntryOffset + kEntrySize * n;
    const uint8_t bit = uint8_t(1u << n);
    BissCConditionFields &f = m_Fields;
    entry[0] &= 0x3F;
    if (encode) {
        if (BissC_TrigObjWidget *editor = EditorWidget())
            editor->StoreToObject();
        m_fValueSet = m_iState >= 0;
        entry[8] = uint8_t((entry[8] & 0x70) | (f.bypassOn ? 0x80 : 0) | (f.dataSize & 0x0F));
        entry[7] = f.bypassOn ? f.bypassCount : 0;
        uint16_t word;
        std::memcpy(&word, entry + 3, 2);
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
        bytes[kEnableOffset] = m_fValueSet ? uint8_t(bytes[kEnableOffset] | bit) : uint8_t(bytes[kEnableOffset] & ~bit);
        return true;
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
    m_fValueSet = (bytes[kEnableOffset] & bit) != 0;
    return true;
}

void BissC_TrigObj::ShowEditor()
{
    if (m_pEditor)
        m_pEditor->move(0, 0);
    cTrigObj::ShowEditor();
}

void BissC_TrigObj::Reset()
{
    if (BissC_TrigObjWidget *editor = EditorWidget())
        editor->ResetFields();
    else
        m_fValueSet = false;
}

void BissC_TrigObj::UpdateEditor()
{
    if (BissC_TrigObjWidget *editor = EditorWidget())
        editor->LoadFromObject();
}

void BissC_TrigObj::SetDataType(int type)
{
    m_u8DataType = uint8_t(type);
    if (BissC_TrigObjWidget *editor = EditorWidget())
        editor->ApplyDataType();
}
