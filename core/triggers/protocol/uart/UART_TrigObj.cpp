#include "core/triggers/protocol/uart/UART_TrigObj.h"

#include "core/triggers/protocol/kit/RecordView.h"
#include "core/triggers/protocol/uart/UART_ClauseStruct.h"
#include "core/triggers/protocol/uart/UART_TrigObjWidget.h"

#include <cstring>

using namespace jx::triggers;
using namespace jx::triggers::uart;

UART_TrigObj::UART_TrigObj(int32_t state, int32_t number, bool withEditor)
    : cTrigObj(number, state, kEvent)
{
    if (withEditor) {
        m_pEditor = new UART_TrigObjWidget(this);
        m_pEditor->hide();
    }
}

UART_TrigObjWidget *UART_TrigObj::EditorWidget() const
{
    return static_cast<UART_TrigObjWidget *>(m_pEditor.data());
}

bool UART_TrigObj::Encode(bool encode, ClauseTrigRecord *record)
{
    const int n = m_iNumber;
    if (!record || n < 0 || n >= kEventObjectCount)
        return true;
    kit::RecordView view(*record);
    const int entry = kEntryOffset + kEntrySize * n;
    uint8_t *bytes = view.Bytes();
    if (encode) {
        if (UART_TrigObjWidget *editor = EditorWidget()) {
            editor->StoreToObject();
            m_fValueSet = m_iState >= 0;
        }
        view.SetBits(entry, 6, 2, 0);
        view.SetBit(entry, 0, m_fRxData);
        view.SetBit(entry + 2, 7, m_fSkipAfterBreak);
        view.SetBits(entry + 2, 0, 5, uint32_t(m_iValueCount));
        view.SetU8(entry + 1, m_fSkipAfterBreak ? uint8_t(m_iSkipCount) : 0);
        std::memcpy(bytes + entry + 3, m_Value, sizeof m_Value);
        std::memcpy(bytes + entry + 35, m_Mask, sizeof m_Mask);
        // Only ever set here: the dialog's save clears the byte first.
        if (!m_fHexMode)
            view.SetBit(kAsciiOffset, n, true);
        view.SetU8(kSkipOffset + n, uint8_t(m_iSkipCount));
        view.SetBit(kEnableOffset, n, m_fValueSet);
        return true;
    }
    view.SetBits(entry, 6, 2, 0);
    m_fSkipAfterBreak = view.Bit(entry + 2, 7);
    m_fRxData = view.Bit(entry, 0);
    m_iValueCount = view.Bits(entry + 2, 0, 5);
    std::memcpy(m_Value, bytes + entry + 3, sizeof m_Value);
    std::memcpy(m_Mask, bytes + entry + 35, sizeof m_Mask);
    m_fHexMode = !view.Bit(kAsciiOffset, n);
    m_iSkipCount = view.U8(kSkipOffset + n);
    m_fValueSet = view.Bit(kEnableOffset, n);
    return true;
}

void UART_TrigObj::ShowEditor()
{
    if (QWidget *editor = Editor()) {
        editor->move(0, 0);
        editor->show();
        m_fEditorShown = true;
    }
}

void UART_TrigObj::Reset()
{
    if (UART_TrigObjWidget *editor = EditorWidget())
        editor->ResetFields();
    else
        m_fValueSet = false;
}

void UART_TrigObj::UpdateEditor()
{
    if (UART_TrigObjWidget *editor = EditorWidget())
        editor->LoadFromObject();
}
