/*
 * Adds the descriptor row to the shared I2C condition and copies three per-condition bytes to and
 * from the record; the editor is optional.
 */
#include "core/triggers/protocol/hidi2c/HIDoverI2C_TrigObj.h"

#include "core/triggers/protocol/hidi2c/HIDoverI2C_TrigObjWidget.h"

using namespace jx::triggers;

HIDoverI2C_TrigObj::HIDoverI2C_TrigObj(int32_t state, int32_t number, bool withEditor)
    : I2CFamilyTrigObj(state, number, true)
{
    if (withEditor) {
        m_pEditor = new HIDoverI2C_TrigObjWidget(this);
        m_pEditor->hide();
    }
}

HIDoverI2C_TrigObjWidget *HIDoverI2C_TrigObj::EditorWidget() const
{
    // Null when the condition was built without an editor.
    return static_cast<HIDoverI2C_TrigObjWidget *>(m_pEditor.data());
}

void HIDoverI2C_TrigObj::StoreConditionBytes(uint8_t *bytes, int n)
{
    // The three byte groups lie eight apart, so n must stay within 0 to 7: address mode 8 would
    // land on 121, the choice of condition 0.
    bytes[hidrec::kAddressModeOffset + n] = m_Fields.addressMode;
    bytes[hidrec::kChoiceOffset + n] = m_u8Choice;
    bytes[hidrec::kOffsetOffset + n] = m_Fields.offset;
}

void HIDoverI2C_TrigObj::LoadConditionBytes(const uint8_t *bytes, int n)
{
    m_Fields.offset = bytes[hidrec::kOffsetOffset + n];
    m_Fields.addressMode = bytes[hidrec::kAddressModeOffset + n];
    m_u8Choice = bytes[hidrec::kChoiceOffset + n];
}
