/*
 * Copies one condition between its fields, its editor and the clause record, with both directions
 * using the same offsets. LineFields() gives references into the derived object, so assigning
 * through them changes the condition itself. Encoding first pulls the editor into those fields;
 * decoding leaves the editor alone until UpdateEditor() is called.
 */
#include "core/triggers/protocol/uart/UART_LineCondition.h"

#include "core/triggers/protocol/kit/RecordView.h"
#include "core/triggers/protocol/uart/UART_LineClauseStruct.h"
#include "core/triggers/protocol/uart/UART_LineConditionWidget.h"

using namespace jx::triggers;
using namespace jx::triggers::uart;

UART_LineCondition::UART_LineCondition(int32_t state, int32_t number, int reservedBit)
    : cTrigObj(number, state, kEvent)
    , m_iReservedBit(reservedBit)
{
}

UART_LineConditionWidget *UART_LineCondition::LineEditor() const
{
    return static_cast<UART_LineConditionWidget *>(m_pEditor.data());
}

bool UART_LineCondition::Encode(bool encode, ClauseTrigRecord *record)
{
    const int n = m_iNumber;
    // A null record or a number outside the table also returns true, with record and fields
    // untouched.
    if (!record || n < 0 || n >= kEventObjectCount)
        return true;
    kit::RecordView view(*record);
    const int entry = kEntryOffset + kEntrySize * n;
    Fields c = LineFields();
    // This runs before the direction is tested, so decoding also clears these two bits in the
    // record.
    view.SetBits(entry, m_iReservedBit, 2, 0);
    if (encode) {
        if (UART_LineConditionWidget *editor = LineEditor()) {
            editor->ReadFields();
            m_fValueSet = m_iState >= 0;
        }
        view.SetBit(entry, 0, c.rx);
        view.SetBit(entry + 2, 7, c.bypass);
        view.SetBits(entry + 2, 0, 5, uint32_t(c.count));
        // The entry holds the skip count only while bypass is on; the separate skip byte below
        // keeps it regardless, and decoding reads that one.
        view.SetU8(entry + 1, c.bypass ? uint8_t(c.skip) : 0);
        for (int k = 0; k < kValues; ++k) {
            // Values fill entry bytes 3 to 34 and masks 35 to 66: k = 15 writes 33-34 and 65-66,
            // the end of the 67 bytes.
            view.SetU16(entry + 3 + 2 * k, c.values[k]);
            view.SetU16(entry + 35 + 2 * k, c.masks[k]);
        }
        // Only ever set here: the dialog clears the byte before it encodes.
        if (!c.hex)
            view.SetBit(kAsciiOffset, n, true);
        view.SetU8(kSkipOffset + n, uint8_t(c.skip));
        view.SetBit(kEnableOffset, n, m_fValueSet);
        return true;
    }
    c.bypass = view.Bit(entry + 2, 7);
    c.rx = view.Bit(entry, 0);
    c.count = view.Bits(entry + 2, 0, 5);
    for (int k = 0; k < kValues; ++k) {
        c.values[k] = view.U16(entry + 3 + 2 * k);
        c.masks[k] = view.U16(entry + 35 + 2 * k);
    }
    c.hex = !view.Bit(kAsciiOffset, n);
    c.skip = view.U8(kSkipOffset + n);
    m_fValueSet = view.Bit(kEnableOffset, n);
    return true;
}

void UART_LineCondition::ShowEditor()
{
    if (QWidget *editor = Editor()) {
        editor->move(0, 0);
        editor->show();
        m_fEditorShown = true;
    }
}

void UART_LineCondition::Reset()
{
    if (UART_LineConditionWidget *editor = LineEditor())
        editor->ResetFields();
    else
        m_fValueSet = false;
}

void UART_LineCondition::UpdateEditor()
{
    if (UART_LineConditionWidget *editor = LineEditor())
        editor->WriteFields();
}
