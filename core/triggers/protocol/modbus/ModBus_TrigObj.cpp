#include "core/triggers/protocol/modbus/ModBus_TrigObj.h"

#include "core/triggers/protocol/kit/RecordView.h"
#include "core/triggers/protocol/modbus/ModBus_ClauseStruct.h"
#include "core/triggers/protocol/modbus/ModBus_TrigObjWidget.h"

using namespace jx::triggers;
using namespace jx::triggers::modbus;

ModBus_TrigObj::ModBus_TrigObj(int32_t state, int32_t number, bool withEditor)
    : cTrigObj(number, state, kEvent)
{
    if (withEditor) {
        m_pEditor = new ModBus_TrigObjWidget(this);
        m_pEditor->hide();
    }
}

ModBus_TrigObjWidget *ModBus_TrigObj::EditorWidget() const
{
    return static_cast<ModBus_TrigObjWidget *>(m_pEditor.data());
}

bool ModBus_TrigObj::Encode(bool encode, ClauseTrigRecord *record)
{
    const int n = m_iNumber;
    if (!record || n < 0 || n >= kEventObjectCount)
        return true;
    kit::RecordView view(*record);
    const int entry = kEntryOffset + kEntrySize * n;
    if (encode) {
        if (ModBus_TrigObjWidget *editor = EditorWidget()) {
            editor->ReadFields();
            m_fValueSet = m_iState >= 0;
        }
        view.SetBits(entry, 5, 2, 0);
        view.SetBit(entry, 0, m_fRx);
        view.SetBit(entry + 2, 7, m_fBypass);
        view.SetBits(entry + 2, 0, 5, uint32_t(m_iDataSize));
        view.SetU8(entry + 1, m_fBypass ? uint8_t(m_iSkipCount) : 0);
        for (int k = 0; k < kValues; ++k) {
            view.SetU16(entry + 3 + 2 * k, m_Values[k]);
            view.SetU16(entry + 35 + 2 * k, m_Masks[k]);
        }
        // Only ever set here: the dialog clears the byte before it encodes.
        if (!m_fHex)
            view.SetBit(kTextOffset, n, true);
        view.SetU8(kSkipOffset + n, uint8_t(m_iSkipCount));
        view.SetBit(kEnableOffset, n, m_fValueSet);
        return true;
    }
    view.SetBits(entry, 5, 2, 0);
    m_fBypass = view.Bit(entry + 2, 7);
    m_fRx = view.Bit(entry, 0);
    m_iDataSize = view.Bits(entry + 2, 0, 5);
    for (int k = 0; k < kValues; ++k) {
        m_Values[k] = view.U16(entry + 3 + 2 * k);
        m_Masks[k] = view.U16(entry + 35 + 2 * k);
    }
    m_fHex = !view.Bit(kTextOffset, n);
    m_iSkipCount = view.U8(kSkipOffset + n);
    m_fValueSet = view.Bit(kEnableOffset, n);
    return true;
}

void ModBus_TrigObj::ShowEditor()
{
    if (QWidget *editor = Editor()) {
        editor->move(0, 0);
        editor->show();
        m_fEditorShown = true;
    }
}

void ModBus_TrigObj::Reset()
{
    if (ModBus_TrigObjWidget *editor = EditorWidget())
        editor->ResetFields();
    else
        m_fValueSet = false;
}

void ModBus_TrigObj::UpdateEditor()
{
    if (ModBus_TrigObjWidget *editor = EditorWidget())
        editor->WriteFields();
}

void ModBus_TrigObj::SetHexView(bool hex)
{
    if (ModBus_TrigObjWidget *editor = EditorWidget())
        editor->SetHexView(hex);
}
