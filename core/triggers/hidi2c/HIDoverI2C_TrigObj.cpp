/*
 * Keeps one HID over I2C match condition and moves it between its editor, m_Fields and the record.
 * Storing first takes the editor's contents into m_Fields, then writes the condition's entry and
 * its bytes outside the entry. Loading fills m_Fields and m_fValueSet from the record and leaves
 * the editor alone until UpdateEditor runs.
 */
#include "core/triggers/hidi2c/HIDoverI2C_TrigObj.h"

#include "core/triggers/hidi2c/HIDoverI2C_TrigObjWidget.h"

using namespace jx::triggers;

HIDoverI2C_TrigObj::HIDoverI2C_TrigObj(int32_t state, int32_t number, bool withEditor)
    : cTrigObj(number, state, kEvent)
{
    if (withEditor) {
        m_pEditor = new HIDoverI2C_TrigObjWidget(this);
        m_pEditor->hide();
    }
}

HIDoverI2C_TrigObjWidget *HIDoverI2C_TrigObj::EditorWidget() const
{
    return static_cast<HIDoverI2C_TrigObjWidget *>(m_pEditor.data());
}

bool HIDoverI2C_TrigObj::Encode(bool encode, ClauseTrigRecord *record)
{
    const int n = m_iNumber;
    if (!record || n < 0 || n >= kI2CFamilyConditionCount)
        return false;
    uint8_t *bytes = RecordBytes(*record);
    I2CConditionEntry &entry = *ConditionEntryOf(*record, n);
    // The in-use byte is shared, one bit per condition (0x08 for condition 3), so storing must
    // leave the other bits as they are.
    const uint8_t bit = uint8_t(1u << n);
    if (encode) {
        if (HIDoverI2C_TrigObjWidget *editor = EditorWidget())
            editor->StoreCondition();
        m_fValueSet = m_iState >= 0;
        StoreConditionEntry(m_Fields, entry, true);
        bytes[hidrec::kAddressModeOffset + n] = m_Fields.addressMode;
        bytes[hidrec::kChoiceOffset + n] = m_u8Choice;
        bytes[hidrec::kOffsetOffset + n] = m_Fields.offset;
        bytes[hidrec::kInUseOffset] = m_fValueSet ? uint8_t(bytes[hidrec::kInUseOffset] | bit)
                                                  : uint8_t(bytes[hidrec::kInUseOffset] & ~bit);
        return true;
    }
    LoadConditionEntry(entry, m_Fields, true);
    m_Fields.offset = bytes[hidrec::kOffsetOffset + n];
    m_Fields.addressMode = bytes[hidrec::kAddressModeOffset + n];
    m_u8Choice = bytes[hidrec::kChoiceOffset + n];
    UnalignData(entry, m_Fields);
    m_fValueSet = (bytes[hidrec::kInUseOffset] & bit) != 0;
    return true;
}

void HIDoverI2C_TrigObj::Reset()
{
    // Resetting the editor changes its controls; m_Fields follows at the next encode, through
    // StoreCondition. Without an editor only the flag is cleared and m_Fields stays.
    if (HIDoverI2C_TrigObjWidget *editor = EditorWidget())
        editor->ResetEditor();
    else
        m_fValueSet = false;
}

void HIDoverI2C_TrigObj::UpdateEditor()
{
    if (HIDoverI2C_TrigObjWidget *editor = EditorWidget())
        editor->LoadCondition();
}
