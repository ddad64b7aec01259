#include "core/triggers/protocol/duz3/DUZ3_TrigObj.h"

#include "core/triggers/protocol/duz3/DUZ3_TrigObjWidget.h"
#include "core/triggers/protocol/kit/RecordView.h"

using namespace jx::triggers;
using namespace jx::triggers::duz3;

DUZ3_TrigObj::DUZ3_TrigObj(int32_t number, bool withEditor)
    : cTrigObj(number, number, kEvent)
{
    if (withEditor) {
        m_pEditor = new DUZ3_TrigObjWidget(this);
        m_pEditor->hide();
    }
}

DUZ3_TrigObjWidget *DUZ3_TrigObj::EditorWidget() const
{
    return static_cast<DUZ3_TrigObjWidget *>(m_pEditor.data());
}

bool DUZ3_TrigObj::Encode(bool encode, ClauseTrigRecord *record)
{
    const int k = m_iNumber;
    if (!record || k < 0 || k >= kEventObjectCount)
        return true;
    kit::RecordView view(*record);
    const int at = kConditionOffset + kConditionSize * k;
    if (encode) {
        if (DUZ3_TrigObjWidget *editor = EditorWidget()) {
            editor->SaveToObject();
            m_fValueSet = m_iState >= 0;
        }
        view.SetBit(at, 6, m_u8Reserved6 & 1);
        view.SetBit(at, 7, m_u8Reserved7 & 1);
        view.SetBit(at, 0, m_u8SvtPacket & 1);
        view.SetU32(at + 1, m_u32Value);
        view.SetU32(at + 5, m_u32Mask);
        view.SetU8(CodeOffset(k), m_u8Code);
        view.SetBit(kEnableOffset, k, m_fValueSet);
        return true;
    }
    m_u8Reserved6 = view.Bit(at, 6);
    m_u8Reserved7 = view.Bit(at, 7);
    m_u8SvtPacket = view.Bit(at, 0);
    m_u32Value = view.U32(at + 1);
    m_u32Mask = view.U32(at + 5);
    m_u8Code = view.U8(CodeOffset(k));
    m_fValueSet = view.Bit(kEnableOffset, k);
    return true;
}

void DUZ3_TrigObj::HideEditor()
{
    if (QWidget *editor = Editor(); editor && editor->isVisible()) {
        editor->hide();
        m_fEditorShown = false;
    }
}

void DUZ3_TrigObj::Reset()
{
    if (DUZ3_TrigObjWidget *editor = EditorWidget())
        editor->ClearFields();
    else
        m_fValueSet = false;
}

void DUZ3_TrigObj::UpdateEditor()
{
    if (DUZ3_TrigObjWidget *editor = EditorWidget())
        editor->LoadFromObject();
}

void DUZ3_TrigObj::SetVoltType1(bool type1)
{
    m_u8VoltType1 = type1 ? 1 : 0;
    if (DUZ3_TrigObjWidget *editor = EditorWidget())
        editor->ApplyVoltType();
}
