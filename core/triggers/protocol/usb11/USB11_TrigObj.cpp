#include "core/triggers/protocol/usb11/USB11_TrigObj.h"

#include "core/triggers/protocol/kit/RecordView.h"
#include "core/triggers/protocol/usb11/USB11_ClauseStruct.h"
#include "core/triggers/protocol/usb11/USB11_TrigObjWidget.h"

#include <cstring>

using namespace jx::triggers;
using namespace jx::triggers::usb11;

USB11_TrigObj::USB11_TrigObj(int32_t state, int32_t number, bool withEditor)
    : cTrigObj(number, state, kEvent)
{
    if (withEditor) {
        m_pEditor = new USB11_TrigObjWidget(this);
        m_pEditor->hide();
    }
}

USB11_TrigObjWidget *USB11_TrigObj::EditorWidget() const
{
    return static_cast<USB11_TrigObjWidget *>(m_pEditor.data());
}

bool USB11_TrigObj::Encode(bool encode, ClauseTrigRecord *record)
{
    const int n = m_iNumber;
    if (!record || n < 0 || n >= kEventObjectCount)
        return true;
    kit::RecordView view(*record);
    const int entry = kEntryOffset + kEntrySize * n;
    uint8_t *e = view.Bytes() + entry;
    if (encode) {
        if (USB11_TrigObjWidget *editor = EditorWidget()) {
            editor->StoreToObject();
            m_fValueSet = m_iState >= 0;
        }
        const uint8_t code = PidCode(m_uPidSelection);
        e[1] = code != 0 ? uint8_t(0xF0 | code) : 0;
        e[2] = m_uReserved;
        view.SetBits16(entry + 3, 0, 11, m_uFrameValue);
        view.SetBits16(entry + 5, 0, 11, m_uFrameMask);
        e[7] = m_uAddress;
        e[8] = m_uAddress2;
        e[9] = m_uDataOffset;
        view.SetBits(entry + 10, 0, 3, m_uDataLength);
        view.SetBit(entry + 10, 7, m_fFixedOffset);
        std::memcpy(e + 11, m_DataValues, sizeof m_DataValues);
        std::memcpy(e + 15, m_DataMasks, sizeof m_DataMasks);
        view.SetU8(kAddrCompareOffset + n, m_uAddrCompare);
        view.SetU8(kPidOffset + n, m_uPidSelection);
        view.SetBit(kEnableOffset, n, m_fValueSet);
        return true;
    }
    m_uReserved = e[2];
    m_uFrameValue = view.Bits16(entry + 3, 0, 11);
    m_uFrameMask = view.Bits16(entry + 5, 0, 11);
    m_uAddress = e[7];
    m_uAddress2 = e[8];
    m_uDataOffset = e[9];
    m_uDataLength = view.Bits(entry + 10, 0, 3);
    m_fFixedOffset = view.Bit(entry + 10, 7);
    std::memcpy(m_DataValues, e + 11, sizeof m_DataValues);
    std::memcpy(m_DataMasks, e + 15, sizeof m_DataMasks);
    // Stored selections outside their tables stand for the first entry.
    const uint8_t compare = view.U8(kAddrCompareOffset + n);
    m_uAddrCompare = compare < kAddrCompareCount ? compare : 0;
    const uint8_t pid = view.U8(kPidOffset + n);
    m_uPidSelection = pid < kPidCount ? pid : 0;
    m_fValueSet = view.Bit(kEnableOffset, n);
    return true;
}

void USB11_TrigObj::ShowEditor()
{
    if (QWidget *editor = Editor()) {
        editor->move(0, 0);
        editor->show();
        m_fEditorShown = true;
    }
}

void USB11_TrigObj::Reset()
{
    if (USB11_TrigObjWidget *editor = EditorWidget())
        editor->ResetFields();
    else
        m_fValueSet = false;
}

void USB11_TrigObj::UpdateEditor()
{
    if (USB11_TrigObjWidget *editor = EditorWidget())
        editor->LoadFromObject();
}
