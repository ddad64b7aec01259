/*
 * Keeps one condition's fields and moves them between the trigger record and the editor widget.
 * Encoding first pulls the editor's state into the fields and then writes them; decoding fills the
 * fields only, and UpdateEditor shows them afterwards. Without an editor, Encode works on the
 * fields as they stand.
 */
#include "apps/scopeapp/triggers/MINILED_TrigObj.h"

#include "apps/scopeapp/triggers/MINILED_ClauseStruct.h"
#include "apps/scopeapp/triggers/MINILED_TrigObjWidget.h"

#include <cstring>

using namespace jx::triggers;
using namespace scopeapp::triggers::miniled;

MINILED_TrigObj::MINILED_TrigObj(int32_t number, bool withEditor)
    : cTrigObj(number, number, kEvent)
{
    if (withEditor) {
        m_pEditor = new MINILED_TrigObjWidget;
        // An explicit hide keeps the editor from appearing along with a parent it is later given.
        m_pEditor->hide();
    }
}

MINILED_TrigObjWidget *MINILED_TrigObj::EditorWidget() const
{
    return static_cast<MINILED_TrigObjWidget *>(m_pEditor.data());
}

bool MINILED_TrigObj::Encode(bool encode, ClauseTrigRecord *record)
{
    const int n = m_iNumber;
    if (!record || n < 0 || n >= kConditionCount)
        return false;
    uint8_t *bytes = RecordBytes(*record);
    // A block holds a flag byte, a 16-bit end bit, the edge count byte, then 16 value and 16 mask
    // bytes, 36 in all; condition 2 starts at 431.
    uint8_t *condition = bytes + kConditionOffset + kConditionSize * n;
    if (encode) {
        if (MINILED_TrigObjWidget *editor = EditorWidget())
            editor->UpdateToObj(*this);
        condition[0] = uint8_t((condition[0] & ~0x38) | (m_fShift ? 0x08 : 0));
        // The stored number is the last compared bit after shifting: shift 10 with two significant
        // bytes gives 10 + 15 = 25.
        const uint16_t endBit = uint16_t((m_fShift ? m_iShift : 0) + m_iLastBit);
        std::memcpy(condition + 1, &endBit, 2);
        condition[3] = uint8_t((condition[3] & 0xC0) | (m_iDclkEdges & 0x3F));
        std::memcpy(condition + 4, m_Value, kPatternBytes);
        std::memcpy(condition + 20, m_Mask, kPatternBytes);
        std::memcpy(bytes + kWordSizeOffset + 4 * n, &m_iWordSize, 4);
        bytes[kCommandEnabledOffset + n] = m_fCommand;
        bytes[kDataEnabledOffset + n] = m_fData;
        const uint8_t bit = uint8_t(1u << n);
        // A state of 0 or more counts as in use; the other conditions' bits are kept.
        const bool enabled = m_iState >= 0;
        bytes[kEnabledBitsOffset] = uint8_t(enabled ? bytes[kEnabledBitsOffset] | bit : bytes[kEnabledBitsOffset] & ~bit);
        return true;
    }
    // Decoding clears this bit in the record itself, not just in the fields.
    condition[0] = uint8_t(condition[0] & ~0x10);
    m_fShift = (condition[0] & 0x08) ? 1 : 0;
    uint16_t endBit = 0;
    std::memcpy(&endBit, condition + 1, 2);
    m_iShift = endBit;
    m_iDclkEdges = condition[3] & 0x3F;
    std::memcpy(m_Value, condition + 4, kPatternBytes);
    std::memcpy(m_Mask, condition + 20, kPatternBytes);
    std::memcpy(&m_iWordSize, bytes + kWordSizeOffset + 4 * n, 4);
    m_fCommand = bytes[kCommandEnabledOffset + n];
    m_fData = bytes[kDataEnabledOffset + n];
    m_fEnabled = (bytes[kEnabledBitsOffset] >> n) & 1;
    m_fFilled = 1;
    return true;
}

void MINILED_TrigObj::Reset()
{
    // With an editor only the widget is reset; the fields follow at the next encode.
    if (MINILED_TrigObjWidget *editor = EditorWidget())
        editor->Reset();
    else
        m_fEnabled = 0;
}

void MINILED_TrigObj::UpdateEditor()
{
    if (MINILED_TrigObjWidget *editor = EditorWidget())
        editor->UpdateFromObj(*this);
}
