/*
 * Moves one LIN frame condition between its member values, its editor widget and its entry in the
 * record. Encoding first reads the editor into the members and then writes the members out.
 * Decoding fills only the members, so UpdateEditor has to follow before the widget shows them. A
 * condition built without an editor works from its members alone.
 */
#include "core/triggers/protocol/lin/LIN_TrigObj.h"

#include "core/triggers/protocol/kit/RecordView.h"
#include "core/triggers/protocol/lin/LIN_ClauseStruct.h"
#include "core/triggers/protocol/lin/LIN_TrigObjWidget.h"

#include <algorithm>
#include <cstring>

using namespace jx::triggers;
using namespace jx::triggers::lin;

LIN_TrigObj::LIN_TrigObj(int32_t state, int32_t number, bool withEditor)
    : cTrigObj(number, state, kEvent)
{
    if (withEditor) {
        m_pEditor = new LIN_TrigObjWidget(this);
        m_pEditor->hide();
    }
}

LIN_TrigObjWidget *LIN_TrigObj::EditorWidget() const
{
    return static_cast<LIN_TrigObjWidget *>(m_pEditor.data());
}

bool LIN_TrigObj::Encode(bool encode, ClauseTrigRecord *record)
{
    const int n = m_iNumber;
    // A missing record or a number outside the event objects is passed over, leaves everything
    // untouched and still returns true.
    if (!record || n < 0 || n >= kEventObjectCount)
        return true;
    kit::RecordView view(*record);
    const int entry = kEntryOffset + kEntrySize * n;
    uint8_t *bytes = view.Bytes();
    if (encode) {
        if (LIN_TrigObjWidget *editor = EditorWidget()) {
            // The typed fields replace the members here, and the condition counts as set once
            // m_iState is 0 or more. Without an editor both stay as the caller left them.
            editor->ReadFields();
            m_fValueSet = m_iState >= 0;
        }
        bytes[entry + 1] = m_u8IdValue;
        bytes[entry + 2] = m_u8IdMask;
        std::memcpy(bytes + entry + 3, m_Data, kDataBytes);
        std::memcpy(bytes + entry + 11, m_DataMask, kDataBytes);
        // Lengths 1 to 8 are stored as 0 to 7 in bits 2 to 4, so length 8 gives 7 << 2 = 28.
        uint8_t flags = uint8_t(((std::clamp(m_iLength, 1, 8) - 1) & 7) << 2);
        if (m_u8IdMask != 0)
            flags |= 1u;
        flags |= uint8_t(bytes[entry] & 0xE2);
        if (std::any_of(m_DataMask, m_DataMask + kDataBytes, [](uint8_t m) { return m != 0; }))
            flags |= 2u;
        bytes[entry] = flags;
        view.SetBit(kEnableOffset, n, m_fValueSet);
        return true;
    }
    m_u8IdValue = bytes[entry + 1];
    m_u8IdMask = bytes[entry + 2];
    m_iLength = ((bytes[entry] >> 2) & 7) + 1;
    std::memcpy(m_Data, bytes + entry + 3, kDataBytes);
    std::memcpy(m_DataMask, bytes + entry + 11, kDataBytes);
    m_fValueSet = view.Bit(kEnableOffset, n);
    return true;
}

void LIN_TrigObj::ShowEditor()
{
    if (QWidget *editor = Editor()) {
        editor->move(0, 0);
        editor->show();
        m_fEditorShown = true;
    }
}

void LIN_TrigObj::Reset()
{
    // With an editor only its fields change here; the members follow at the next Encode(true).
    if (LIN_TrigObjWidget *editor = EditorWidget())
        editor->ResetFields();
    else
        m_fValueSet = false;
}

void LIN_TrigObj::UpdateEditor()
{
    if (LIN_TrigObjWidget *editor = EditorWidget())
        editor->WriteFields();
}

void LIN_TrigObj::RefreshEditor()
{
    if (LIN_TrigObjWidget *editor = EditorWidget())
        editor->UpdateEnabling();
}
