#include "core/triggers/protocol/can/CAN_TrigObj.h"

#include "core/triggers/protocol/can/CAN_ClauseStruct.h"
#include "core/triggers/protocol/can/CAN_TrigObjWidget.h"

#include <cstring>

using namespace jx::triggers;
using namespace jx::triggers::can;

uint16_t jx::triggers::can::CompareCode(uint8_t mode)
{
    switch (mode) {
    case kMode29Bit:
        return 3;
    case kModeData:
        return 4;
    case kMode11BitData:
        return 5;
    case kMode29BitData:
        return 7;
    default:
        return 1;
    }
}

CAN_TrigObj::CAN_TrigObj(int32_t state, int32_t number, bool withEditor)
    : cTrigObj(number, state, kEvent)
{
    if (withEditor) {
        m_pEditor = new CAN_TrigObjWidget(this);
        m_pEditor->hide();
    }
}

CAN_TrigObjWidget *CAN_TrigObj::EditorWidget() const
{
    return static_cast<CAN_TrigObjWidget *>(m_pEditor.data());
}

bool CAN_TrigObj::Encode(bool encode, ClauseTrigRecord *record)
{
    const int n = m_iNumber;
    if (!record || n < 0 || n >= kEventObjectCount)
        return true;
    uint8_t *bytes = RecordBytes(*record);
    uint8_t *entry = bytes + kEntryOffset + kEntrySize * n;
    const uint8_t bit = uint8_t(1u << n);
    entry[0] &= 0xFC;
    uint16_t word;
    uint64_t quad;
    std::memcpy(&word, entry + 1, 2);
    std::memcpy(&quad, entry + 3, 8);
    if (encode) {
        if (CAN_TrigObjWidget *editor = EditorWidget())
            editor->StoreToObject();
        m_fValueSet = m_iState >= 0;
        word = uint16_t((word & 0x1800) | (m_u32IdValue & 0x7FF) | CompareCode(m_u8Mode) << 13);
        // Kept: bits 11-15 and 34-39.
        quad &= 0x000000FC0000F800ull;
        quad |= uint64_t(m_u32IdMask & 0x7FF);
        quad |= uint64_t(m_u32IdValue >> 11 & 0x3FFFF) << 16;
        quad |= uint64_t(m_u32IdMask >> 11 & 0x3FFFF) << 40;
        quad |= uint64_t(m_u8DataOffset & 0x3F) << 58;
        std::memcpy(entry + 1, &word, 2);
        std::memcpy(entry + 3, &quad, 8);
        std::memcpy(entry + 11, m_DataValue, kDataBytes);
        std::memcpy(entry + 19, m_DataMask, kDataBytes);
        bytes[kModeOffset + n] = m_u8Mode;
        bytes[kEnableOffset] = m_fValueSet ? uint8_t(bytes[kEnableOffset] | bit) : uint8_t(bytes[kEnableOffset] & ~bit);
        return true;
    }
    m_u32IdValue = (word & 0x7FFu) | uint32_t(quad >> 16 & 0x3FFFF) << 11;
    m_u32IdMask = uint32_t(quad & 0x7FF) | uint32_t(quad >> 40 & 0x3FFFF) << 11;
    m_u8DataOffset = uint8_t(quad >> 58);
    std::memcpy(m_DataValue, entry + 11, kDataBytes);
    std::memcpy(m_DataMask, entry + 19, kDataBytes);
    m_u8Mode = bytes[kModeOffset + n];
    m_fValueSet = (bytes[kEnableOffset] & bit) != 0;
    return true;
}

void CAN_TrigObj::Reset()
{
    if (CAN_TrigObjWidget *editor = EditorWidget())
        editor->ResetFields();
    else
        m_fValueSet = false;
}

void CAN_TrigObj::UpdateEditor()
{
    if (CAN_TrigObjWidget *editor = EditorWidget())
        editor->LoadFromObject();
}
