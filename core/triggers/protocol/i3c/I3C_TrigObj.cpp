#include "core/triggers/protocol/i3c/I3C_TrigObj.h"

#include "core/triggers/protocol/i3c/I3C_TrigObjWidget.h"
#include "core/triggers/protocol/kit/RecordView.h"

#include <QPointer>

#include <cstring>

using namespace jx::triggers;
using namespace jx::triggers::i3c;

I3C_TrigObj::I3C_TrigObj(int32_t state, int32_t number, bool withEditor)
    : cTrigObj(number, state, kEvent)
{
    if (!withEditor)
        return;
    auto *editor = new I3C_TrigObjWidget(this);
    editor->hide();
    m_pEditor = editor;
    // The editor may go before the condition (a page that held it was deleted first).
    const QPointer<I3C_TrigObjWidget> guarded(editor);
    collectValues = [guarded] {
        if (guarded)
            guarded->CollectValues();
    };
    showValues = [guarded] {
        if (guarded)
            guarded->ShowValues();
    };
    resetValues = [guarded] {
        if (guarded)
            guarded->ResetValues();
    };
}

I3C_TrigObjWidget *I3C_TrigObj::EditorWidget() const
{
    return qobject_cast<I3C_TrigObjWidget *>(m_pEditor.data());
}

bool I3C_TrigObj::Encode(bool encode, ClauseTrigRecord *record)
{
    const int i = m_iNumber;
    if (!record || i < 0 || i >= kEventObjectCount)
        return true;
    kit::RecordView view(*record);
    uint8_t *e = view.Bytes() + kEntryOffset + kEntrySize * i;
    if (encode) {
        if (collectValues) {
            collectValues();
            m_fValueSet = m_iState >= 0;
        }
        e[0] = uint8_t((e[0] & ~0x63u) | (m_u8Kind & 3u));
        e[7] = uint8_t((e[7] & 0x88u) | ((m_u8AckCare & 7u) << 4) | (m_u8AckValues & 7u));
        e[17] = uint8_t(((m_u8HighNibble & 15u) << 4) | (m_u8LowNibble & 15u));
        e[4] = m_u8AddressMask;
        e[5] = m_u8CccMask;
        e[6] = m_u8Reserved6;
        e[1] = m_u8Address;
        e[2] = m_u8Ccc;
        e[3] = m_u8Reserved3;
        std::memcpy(e + 13, m_DataMask, kDataBytes);
        std::memcpy(e + 9, m_Data, kDataBytes);
        int n = 0;
        for (int j = 0; j < kDataBytes; ++j)
            if (m_DataMask[j] != 0)
                n = j + 1;
        if (n >= 1 && n <= 3) {
            // The significant bytes end the four: right-aligned, leading bytes 0.
            for (uint8_t *field : {e + 9, e + 13}) {
                std::memmove(field + (kDataBytes - n), field, size_t(n));
                std::memset(field, 0, size_t(kDataBytes - n));
            }
        }
        view.SetBit(kEntryOffset + kEntrySize * i, 7, m_fFixedOffset);
        e[8] = uint8_t(n + m_u8Offset);
        view.SetU8(kPerConditionOffset + i, m_u8PerCondition);
        view.SetU8(kOffsetOffset + i, m_u8Offset);
        view.SetU16(kCccSelectionOffset + 2 * i, m_u16CccSelection);
        view.SetU8(kEntdaaOffset + i, m_fEntdaaData ? 1 : 0);
        view.SetU8(kDataTValuesOffset + i, m_u8DataTValues);
        view.SetU8(kDataTCareOffset + i, m_u8DataTCare);
        view.SetBit(kEnableOffset, i, m_fValueSet);
        return true;
    }
    e[0] = uint8_t(e[0] & ~0x60u);
    m_u8Kind = e[0] & 3u;
    m_u8AckCare = (e[7] >> 4) & 7u;
    m_u8AckValues = e[7] & 7u;
    m_u8HighNibble = e[17] >> 4;
    m_u8LowNibble = e[17] & 15u;
    m_u8AddressMask = e[4];
    m_u8CccMask = e[5];
    m_u8Reserved6 = e[6];
    m_u8Address = e[1];
    m_u8Ccc = e[2];
    m_u8Reserved3 = e[3];
    std::memcpy(m_Data, e + 9, kDataBytes);
    std::memcpy(m_DataMask, e + 13, kDataBytes);
    m_fFixedOffset = (e[0] >> 7) & 1u;
    m_u8Offset = view.U8(kOffsetOffset + i);
    m_u8PerCondition = view.U8(kPerConditionOffset + i);
    m_u16CccSelection = view.U16(kCccSelectionOffset + 2 * i);
    m_fEntdaaData = view.U8(kEntdaaOffset + i) != 0;
    m_u8DataTValues = view.U8(kDataTValuesOffset + i);
    m_u8DataTCare = view.U8(kDataTCareOffset + i);
    const int n = uint8_t(e[8] - m_u8Offset);
    if (n >= 1 && n <= 3) {
        for (uint8_t *field : {m_Data, m_DataMask}) {
            std::memmove(field, field + (kDataBytes - n), size_t(n));
            std::memset(field + n, 0, size_t(kDataBytes - n));
        }
    }
    m_fValueSet = view.Bit(kEnableOffset, i);
    return true;
}

void I3C_TrigObj::Reset()
{
    if (resetValues)
        resetValues();
    else
        m_fValueSet = false;
}

void I3C_TrigObj::UpdateEditor()
{
    if (showValues)
        showValues();
}
