/*
 * Holds one condition's values and care masks and moves them between three places: the editor's
 * text, the object's fields and the condition's entry in the record. Storing goes from editor to
 * fields to record in one Encode call. Loading stops at the fields, so UpdateEditor must follow
 * before the editor shows them.
 */
#include "core/triggers/protocol/spmi/SPMI_TrigObj.h"

#include "core/triggers/protocol/kit/RecordView.h"
#include "core/triggers/protocol/spmi/SPMI_TrigObjWidget.h"

#include <cstring>

using namespace jx::triggers;
using namespace jx::triggers::spmi;

namespace {
// Entry byte 0 bits neither direction keeps: 1, 2, 6 and 7.
constexpr uint8_t kSpmiClearedLeadBits = 0xC6;
} // namespace

// The base class takes number before state, the reverse of this constructor.
SPMI_TrigObj::SPMI_TrigObj(int32_t state, int32_t number, bool withEditor)
    : cTrigObj(number, state, kEvent)
{
    if (withEditor) {
        m_pEditor = new SPMI_TrigObjWidget(this);
        m_pEditor->hide();
    }
}

SPMI_TrigObjWidget *SPMI_TrigObj::EditorWidget() const
{
    return static_cast<SPMI_TrigObjWidget *>(m_pEditor.data());
}

bool SPMI_TrigObj::Encode(bool encode, ClauseTrigRecord *record)
{
    const int k = m_iNumber;
    // A missing record or a number outside the eight entries is skipped and still reported as
    // success.
    if (!record || k < 0 || k >= kEventObjectCount)
        return true;
    kit::RecordView view(*record);
    const int at = kConditionOffset + kConditionSize * k;
    // Runs when loading too, so decoding also changes the record: a lead byte of 0xFF becomes
    // 0x39.
    view.SetU8(at, uint8_t(view.U8(at) & ~kSpmiClearedLeadBits));
    if (encode) {
        if (SPMI_TrigObjWidget *editor = EditorWidget()) {
            editor->SaveToObject();
            // Without an editor m_fValueSet keeps what decoding left, so a record encoded again
            // keeps its enable bits.
            m_fValueSet = m_iState >= 0;
        }
        // Value 5 with mask 0xF packs to 0xF5.
        view.SetU8(at + 1, uint8_t((m_u8DevIdValue & 0x0F) | (m_u8DevIdMask & 0x0F) << 4));
        view.SetU8(at + 2, m_u8CmdValue);
        view.SetU8(at + 3, m_u8CmdMask);
        view.SetU16(at + 4, m_u16AddrValue);
        view.SetU16(at + 6, m_u16AddrMask);
        std::memcpy(view.Bytes() + at + 8, m_DataValue, kDataBytes);
        std::memcpy(view.Bytes() + at + 24, m_DataMask, kDataBytes);
        view.SetBit(kEnableOffset, k, m_fValueSet);
        return true;
    }
    m_u8DevIdValue = view.Bits(at + 1, 0, 4);
    m_u8DevIdMask = view.Bits(at + 1, 4, 4);
    m_u8CmdValue = view.U8(at + 2);
    m_u8CmdMask = view.U8(at + 3);
    m_u16AddrValue = view.U16(at + 4);
    m_u16AddrMask = view.U16(at + 6);
    std::memcpy(m_DataValue, view.Bytes() + at + 8, kDataBytes);
    std::memcpy(m_DataMask, view.Bytes() + at + 24, kDataBytes);
    m_fValueSet = view.Bit(kEnableOffset, k);
    return true;
}

void SPMI_TrigObj::HideEditor()
{
    if (QWidget *editor = Editor(); editor && editor->isVisible()) {
        editor->hide();
        m_fEditorShown = false;
    }
}

void SPMI_TrigObj::Reset()
{
    // With an editor only its text changes here; the fields follow at the next store.
    if (SPMI_TrigObjWidget *editor = EditorWidget())
        editor->ClearFields();
    else
        m_fValueSet = false;
}

void SPMI_TrigObj::UpdateEditor()
{
    if (SPMI_TrigObjWidget *editor = EditorWidget())
        editor->LoadFromObject();
}
