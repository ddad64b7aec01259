/*
 * Keeps one packet condition and copies it to or from its own slot in the trigger record. If an
 * editor exists, storing first pulls the typed values into the object, and UpdateEditor pushes the
 * object's values back out. Decoding changes the object only, so the editor shows the new values
 * once UpdateEditor runs.
 */
#include "core/triggers/protocol/rffe/RFFE_TrigObj.h"

#include "core/triggers/protocol/kit/RecordView.h"
#include "core/triggers/protocol/rffe/RFFE_TrigObjWidget.h"

#include <cstring>

using namespace jx::triggers;
using namespace jx::triggers::rffe;

// The arguments come as state, number, but the base class takes number first.
RFFE_TrigObj::RFFE_TrigObj(int32_t state, int32_t number, bool withEditor)
    : cTrigObj(number, state, kEvent)
{
    if (withEditor) {
        m_pEditor = new RFFE_TrigObjWidget(this);
        m_pEditor->hide();
    }
}

RFFE_TrigObjWidget *RFFE_TrigObj::EditorWidget() const
{
    return static_cast<RFFE_TrigObjWidget *>(m_pEditor.data());
}

bool RFFE_TrigObj::Encode(bool encode, ClauseTrigRecord *record)
{
    const int k = m_iNumber;
    // A missing record or a number without a slot counts as success and leaves everything
    // unchanged.
    if (!record || k < 0 || k >= kEventObjectCount)
        return true;
    kit::RecordView view(*record);
    const int at = kConditionOffset + kConditionSize * k;
    if (encode) {
        if (RFFE_TrigObjWidget *editor = EditorWidget()) {
            editor->SaveToObject();
            // Without an editor the flag keeps its decoded value, so a decode and encode preserves
            // the enable bit.
            m_fValueSet = m_iState >= 0;
        }
        view.SetBits(at, 0, 2, 0);
        // Value in the low half, mask in the high half: value 0xA with mask 0xF is stored as 0xFA.
        view.SetU8(at + 1, uint8_t((m_u8SaValue & 0x0F) | (m_u8SaMask & 0x0F) << 4));
        view.SetU8(at + 2, m_u8CmdValue);
        view.SetU8(at + 3, m_u8CmdMask);
        view.SetU8(at + 4, m_u8AddrLowValue);
        view.SetU8(at + 5, m_u8AddrLowMask);
        view.SetU8(at + 6, m_u8AddrHighValue);
        view.SetU8(at + 7, m_u8AddrHighMask);
        // With any offset a 0 is stored, so the number held in the object does not survive a save.
        view.SetU8(at + 8, m_fFixedOffset ? m_u8FixedOffset : 0);
        view.SetBits(at + 9, 0, 3, m_u8LastData);
        std::memcpy(view.Bytes() + at + 10, m_DataValue, kDataBytes);
        std::memcpy(view.Bytes() + at + 18, m_DataMask, kDataBytes);
        view.SetU8(kCarriedOffset + k, m_u8Carried);
        view.SetU8(kFixedFlagOffset + k, m_fFixedOffset ? 1 : 0);
        view.SetU8(kCommandIndexOffset + k, m_u8CommandIndex);
        view.SetBit(kEnableOffset, k, m_fValueSet);
        return true;
    }
    // Decoding clears the entry's two low bits in the record as well, as storing does.
    view.SetBits(at, 0, 2, 0);
    m_u8SaValue = view.Bits(at + 1, 0, 4);
    m_u8SaMask = view.Bits(at + 1, 4, 4);
    m_u8CmdValue = view.U8(at + 2);
    m_u8CmdMask = view.U8(at + 3);
    m_u8AddrLowValue = view.U8(at + 4);
    m_u8AddrLowMask = view.U8(at + 5);
    m_u8AddrHighValue = view.U8(at + 6);
    m_u8AddrHighMask = view.U8(at + 7);
    m_u8FixedOffset = view.U8(at + 8);
    m_u8LastData = view.Bits(at + 9, 0, 3);
    std::memcpy(m_DataValue, view.Bytes() + at + 10, kDataBytes);
    std::memcpy(m_DataMask, view.Bytes() + at + 18, kDataBytes);
    m_u8Carried = view.U8(kCarriedOffset + k);
    m_fFixedOffset = view.U8(kFixedFlagOffset + k) != 0;
    m_u8CommandIndex = view.U8(kCommandIndexOffset + k);
    m_fValueSet = view.Bit(kEnableOffset, k);
    return true;
}

void RFFE_TrigObj::HideEditor()
{
    if (QWidget *editor = Editor(); editor && editor->isVisible()) {
        editor->hide();
        m_fEditorShown = false;
    }
}

void RFFE_TrigObj::Reset()
{
    // With no editor only the enable flag is cleared; the values and masks stay as they were.
    if (RFFE_TrigObjWidget *editor = EditorWidget())
        editor->ClearFields();
    else
        m_fValueSet = false;
}

void RFFE_TrigObj::UpdateEditor()
{
    if (RFFE_TrigObjWidget *editor = EditorWidget())
        editor->LoadFromObject();
}
