/*
 * Holds one PMBus match condition and supplies the PMBus-specific steps that the shared entry
 * encoder calls. The base class writes and reads the 18-byte entry through Fields(), while the
 * hooks here collect the editor's values, count the significant data bytes, shift the acknowledge
 * bits and move the condition's own bytes.
 */
#include "core/triggers/protocol/pmbus/PMBus_TrigObj.h"

#include "core/triggers/protocol/kit/RecordView.h"
#include "core/triggers/protocol/pmbus/PMBus_ClauseStruct.h"
#include "core/triggers/protocol/pmbus/PMBus_TrigObjWidget.h"

#include <algorithm>

using namespace jx::triggers;
using namespace jx::triggers::pmbus;

PMBus_TrigObj::PMBus_TrigObj(int32_t state, int32_t number, bool withEditor)
    : EntryCondition(state, number, kEnableOffset)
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

matchentry::EntryFields PMBus_TrigObj::Fields()
{
    return {m_u8Kind,      m_u8Address,     m_u8Command,   m_u8ExtCommand, m_u8AddressMask,  m_u8CommandMask,
            m_u8ExtMask,   m_u8AckValues,   m_u8AckCare,   m_Data,         m_DataMask,       m_u8DataAckValues,
            m_u8DataAckCare, m_fFixedOffset, m_u8Offset};
}

bool PMBus_TrigObj::CollectFromEditor()
{
    // Without an editor the members stand as the caller set them, and false reports that nothing
    // was collected.
    PMBus_TrigObjWidget *editor = EditorWidget();
    if (!editor)
        return false;
    editor->ReadFields();
    return true;
}

int PMBus_TrigObj::SignificantBytes(const uint8_t *e) const
{
    // Gives the position of the last byte that matters, so gaps before it count too. A lone
    // acknowledge check on byte 2 sets bit 1 of the high nibble and gives 3.
    int masks = 0, acks = 0;
    for (int j = 0; j < 4; ++j) {
        if (e[13 + j] != 0)
            masks = j + 1;
        if ((e[17] >> 4) & (1u << (3 - j)))
            acks = j + 1;
    }
    return std::max(masks, acks);
}

void PMBus_TrigObj::AlignNibbles(uint8_t *e, int n)
{
    // The high nibble says which acknowledges are checked, the low one which expect NACK. Both
    // move right with the data: for n = 1, 88h becomes 11h.
    const int shift = 4 - n;
    e[17] = uint8_t((((e[17] >> 4) >> shift) << 4) | ((e[17] & 0x0Fu) >> shift));
}

void PMBus_TrigObj::StoreConditionBytes(kit::RecordView &view, int i)
{
    view.SetU8(kOffsetOffset + i, m_u8Offset);
    view.SetU8(kExtendedOffset + i, m_fExtended ? 1 : 0);
    view.SetU8(kEditorAckValuesOffset + i, m_u8EditorAckValues);
    view.SetU8(kEditorAckCareOffset + i, m_u8EditorAckCare);
}

void PMBus_TrigObj::LoadConditionBytes(kit::RecordView &view, int i)
{
    m_u8Offset = view.U8(kOffsetOffset + i);
    m_fExtended = view.U8(kExtendedOffset + i) != 0;
    m_u8EditorAckValues = view.U8(kEditorAckValuesOffset + i);
    m_u8EditorAckCare = view.U8(kEditorAckCareOffset + i);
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
