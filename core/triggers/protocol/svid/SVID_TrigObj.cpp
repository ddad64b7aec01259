#include "core/triggers/protocol/svid/SVID_TrigObj.h"

#include "core/triggers/protocol/kit/RecordView.h"
#include "core/triggers/protocol/svid/SVID_TrigObjWidget.h"

using namespace jx::triggers;
using namespace jx::triggers::svid;

SVID_TrigObj::SVID_TrigObj(int32_t number, bool withEditor)
    : cTrigObj(number, number, kEvent)
{
    if (withEditor) {
        m_pEditor = new SVID_TrigObjWidget(this);
        m_pEditor->hide();
    }
}

SVID_TrigObjWidget *SVID_TrigObj::EditorWidget() const
{
    return static_cast<SVID_TrigObjWidget *>(m_pEditor.data());
}

bool SVID_TrigObj::Encode(bool encode, ClauseTrigRecord *record)
{
    const int k = m_iNumber;
    if (!record || k < 0 || k >= kEventObjectCount)
        return true;
    kit::RecordView view(*record);
    const int at = kConditionOffset + kConditionSize * k;
    if (encode) {
        if (SVID_TrigObjWidget *editor = EditorWidget()) {
            editor->SaveToObject();
            m_fValueSet = m_iState >= 0;
        }
        view.SetBits(at, 0, 2, m_u8AckValue);
        view.SetBits(at, 2, 2, m_u8AckMask);
        view.SetBits(at, 4, 1, m_u8AlertValue);
        view.SetBits(at, 5, 1, m_u8AlertMask);
        view.SetBits(at, 6, 1, m_u8AuxValue);
        view.SetBits(at, 7, 1, m_u8AuxMask);
        view.SetBits(at + 1, 0, 4, m_u8AddressValue);
        view.SetBits(at + 1, 4, 4, m_u8AddressMask);
        view.SetBits(at + 2, 0, 5, m_u8CommandValue);
        view.SetBit(at + 2, 7, m_u8NotCommand & 1);
        view.SetBits(at + 3, 0, 5, m_u8CommandMask);
        view.SetBit(at + 3, 7, m_u8NotMasterPayload & 1);
        view.SetU8(at + 4, m_u8MasterValue);
        view.SetU8(at + 5, m_u8MasterMask);
        view.SetU8(at + 6, m_u8SlaveValue);
        view.SetU8(at + 7, m_u8SlaveMask);
        view.SetBit(kEnableOffset, k, m_fValueSet);
        return true;
    }
    m_u8AckValue = view.Bits(at, 0, 2);
    m_u8AckMask = view.Bits(at, 2, 2);
    m_u8AlertValue = view.Bits(at, 4, 1);
    m_u8AlertMask = view.Bits(at, 5, 1);
    m_u8AuxValue = view.Bits(at, 6, 1);
    m_u8AuxMask = view.Bits(at, 7, 1);
    m_u8AddressValue = view.Bits(at + 1, 0, 4);
    m_u8AddressMask = view.Bits(at + 1, 4, 4);
    m_u8CommandValue = view.Bits(at + 2, 0, 5);
    m_u8NotCommand = view.Bit(at + 2, 7);
    m_u8CommandMask = view.Bits(at + 3, 0, 5);
    m_u8NotMasterPayload = view.Bit(at + 3, 7);
    m_u8MasterValue = view.U8(at + 4);
    m_u8MasterMask = view.U8(at + 5);
    m_u8SlaveValue = view.U8(at + 6);
    m_u8SlaveMask = view.U8(at + 7);
    m_fValueSet = view.Bit(kEnableOffset, k);
    return true;
}

void SVID_TrigObj::HideEditor()
{
    if (QWidget *editor = Editor(); editor && editor->isVisible()) {
        editor->hide();
        m_fEditorShown = false;
    }
}

void SVID_TrigObj::Reset()
{
    if (SVID_TrigObjWidget *editor = EditorWidget())
        editor->ClearFields();
    else
        m_fValueSet = false;
}

void SVID_TrigObj::UpdateEditor()
{
    if (SVID_TrigObjWidget *editor = EditorWidget())
        editor->LoadFromObject();
}

void SVID_TrigObj::SetAlertEnabled(bool on)
{
    m_fAlert = on;
    if (SVID_TrigObjWidget *editor = EditorWidget())
        editor->ApplyAlert(on);
}

void SVID_TrigObj::SetAuxEnabled(bool on)
{
    m_fAux = on;
    if (SVID_TrigObjWidget *editor = EditorWidget())
        editor->ApplyAux(on);
}

void SVID_TrigObj::HideAux()
{
    if (SVID_TrigObjWidget *editor = EditorWidget())
        editor->HideAuxRow();
}
