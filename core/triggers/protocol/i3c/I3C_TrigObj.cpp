/*
 * Holds one I3C match condition's data and links it to its optional editor. The constructor
 * installs three callbacks through which the base class's collect, show and reset steps reach the
 * widget; without an editor they stay empty and the fields are used as they are. Fields() hands
 * the match entry to the base class, while the Store and Load methods carry the values kept in
 * per-condition arrays.
 */
#include "core/triggers/protocol/i3c/I3C_TrigObj.h"

#include "core/triggers/protocol/i3c/I3C_TrigObjWidget.h"
#include "core/triggers/protocol/kit/RecordView.h"

#include <QPointer>

using namespace jx::triggers;
using namespace jx::triggers::i3c;

I3C_TrigObj::I3C_TrigObj(int32_t state, int32_t number, bool withEditor)
    : EntryCondition(state, number, kEnableOffset)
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

matchentry::EntryFields I3C_TrigObj::Fields()
{
    // The list is positional and nearly all its members are bytes, so a swapped pair would compile
    // and mix up the record.
    return {m_u8Kind,      m_u8Address,  m_u8Ccc,         m_u8Reserved3,  m_u8AddressMask, m_u8CccMask,
            m_u8Reserved6, m_u8AckValues, m_u8AckCare,    m_Data,         m_DataMask,      m_u8LowNibble,
            m_u8HighNibble, m_fFixedOffset, m_u8Offset};
}

bool I3C_TrigObj::CollectFromEditor()
{
    if (!collectValues)
        return false;
    collectValues();
    return true;
}

// The arrays adjoin, so i must stay within 0 to 7. Condition 2 has its offset at byte 123, its CCC
// selection at 133 and its ENTDAA flag at 147.
void I3C_TrigObj::StoreConditionBytes(kit::RecordView &view, int i)
{
    view.SetU8(kPerConditionOffset + i, m_u8PerCondition);
    view.SetU8(kOffsetOffset + i, m_u8Offset);
    view.SetU16(kCccSelectionOffset + 2 * i, m_u16CccSelection);
    view.SetU8(kEntdaaOffset + i, m_fEntdaaData ? 1 : 0);
    view.SetU8(kDataTValuesOffset + i, m_u8DataTValues);
    view.SetU8(kDataTCareOffset + i, m_u8DataTCare);
}

void I3C_TrigObj::LoadConditionBytes(kit::RecordView &view, int i)
{
    m_u8Offset = view.U8(kOffsetOffset + i);
    m_u8PerCondition = view.U8(kPerConditionOffset + i);
    m_u16CccSelection = view.U16(kCccSelectionOffset + 2 * i);
    m_fEntdaaData = view.U8(kEntdaaOffset + i) != 0;
    m_u8DataTValues = view.U8(kDataTValuesOffset + i);
    m_u8DataTCare = view.U8(kDataTCareOffset + i);
}

// With an editor, its ResetValues also zeroes the data, masks and nibbles here. Without one only
// m_fValueSet is cleared and the match fields keep their values.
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
