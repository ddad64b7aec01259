#include "core/triggers/protocol/pmbus/PMBus_TrigObj.h"

#include "core/triggers/protocol/kit/RecordView.h"
#include "core/triggers/protocol/pmbus/PMBus_ClauseStruct.h"
#include "core/triggers/protocol/pmbus/PMBus_TrigObjWidget.h"

#include <algorithm>

#include <cstring>

using namespace jx::triggers;
using namespace jx::triggers::pmbus;

PMBus_TrigObj::PMBus_TrigObj(int32_t state, int32_t number, bool withEditor)
    : cTrigObj(number, state, kEvent)
{
    if (withEditor) {
        m_pEditor = new PMBus_TrigObjWidget(this);
        m_pEditor->hide();
    }
}

PMBus_TrigObjWidget *PMBus_TrigObj::EditorWidget() const
{
    return static_cast<PMBus_TrigObjWidget *>(m_pEditor.data());
}

bool PMBus_TrigObj::Encode(bool encode, ClauseTrigRecord *record)
{
    const int i = m_iNumber;
    if (!record || i < 0 || i >= kEventObjectCount)
        return true;
    kit::RecordView view(*record);
    uint8_t *e = view.Bytes() + kEntryOffset + kEntrySize * i;
    if (encode) {
        if (PMBus_TrigObjWidget *editor = EditorWidget()) {
            editor->ReadFields();
            m_fValueSet = m_iState >= 0;
        }
        e[0] = uint8_t((e[0] & ~0x63u) | (m_u8Kind & 3u));
        e[7] = uint8_t((e[7] & 0x88u) | ((m_u8AckCare & 7u) << 4) | (m_u8AckValues & 7u));
        e[17] = uint8_t(((m_u8DataAckCare & 0x0Fu) << 4) | (m_u8DataAckValues & 0x0Fu));
        e[4] = m_u8AddressMask;
        e[5] = m_u8CommandMask;
        e[6] = m_u8ExtMask;
        e[1] = m_u8Address;
        e[2] = m_u8Command;
        e[3] = m_u8ExtCommand;
        std::memcpy(e + 13, m_DataMask, 4);
        std::memcpy(e + 9, m_Data, 4);
        int masks = 0, acks = 0;
        for (int j = 0; j < 4; ++j) {
            if (e[13 + j] != 0)
                masks = j + 1;
            if ((e[17] >> 4) & (1u << (3 - j)))
                acks = j + 1;
        }
        const int n = std::max(masks, acks);
        if (n >= 1 && n <= 3) {
            // The significant bytes end the field: the firmware compares from its last byte.
            for (uint8_t *field : {e + 9, e + 13}) {
                std::memmove(field + 4 - n, field, size_t(n));
                std::memset(field, 0, size_t(4 - n));
            }
            const int shift = 4 - n;
            e[17] = uint8_t((((e[17] >> 4) >> shift) << 4) | ((e[17] & 0x0Fu) >> shift));
        }
        e[0] = uint8_t((e[0] & 0x7Fu) | (m_fFixedOffset ? 0x80u : 0u));
        e[8] = uint8_t(n + m_u8Offset);
        view.SetU8(kOffsetOffset + i, m_u8Offset);
        view.SetU8(kExtendedOffset + i, m_fExtended ? 1 : 0);
        view.SetU8(kEditorAckValuesOffset + i, m_u8EditorAckValues);
        view.SetU8(kEditorAckCareOffset + i, m_u8EditorAckCare);
        view.SetBit(kEnableOffset, i, m_fValueSet);
        return true;
    }
    e[0] = uint8_t(e[0] & ~0x60u);
    m_u8Kind = e[0] & 3u;
    m_u8AckCare = (e[7] >> 4) & 7u;
    m_u8AckValues = e[7] & 7u;
    m_u8DataAckCare = e[17] >> 4;
    m_u8DataAckValues = e[17] & 0x0Fu;
    m_u8AddressMask = e[4];
    m_u8CommandMask = e[5];
    m_u8ExtMask = e[6];
    m_u8Address = e[1];
    m_u8Command = e[2];
    m_u8ExtCommand = e[3];
    std::memcpy(m_Data, e + 9, 4);
    std::memcpy(m_DataMask, e + 13, 4);
    m_fFixedOffset = (e[0] & 0x80u) != 0;
    m_u8Offset = view.U8(kOffsetOffset + i);
    m_fExtended = view.U8(kExtendedOffset + i) != 0;
    m_u8EditorAckValues = view.U8(kEditorAckValuesOffset + i);
    m_u8EditorAckCare = view.U8(kEditorAckCareOffset + i);
    const int n = int(uint8_t(e[8] - m_u8Offset));
    if (n >= 1 && n <= 3) {
        for (uint8_t *field : {m_Data, m_DataMask}) {
            std::memmove(field, field + 4 - n, size_t(n));
            std::memset(field + n, 0, size_t(4 - n));
        }
    }
    m_fValueSet = view.Bit(kEnableOffset, i);
    return true;
}

void PMBus_TrigObj::Reset()
{
    if (PMBus_TrigObjWidget *editor = EditorWidget())
        editor->ResetFields();
    else
        m_fValueSet = false;
}

void PMBus_TrigObj::UpdateEditor()
{
    if (PMBus_TrigObjWidget *editor = EditorWidget())
        editor->WriteFields();
}
