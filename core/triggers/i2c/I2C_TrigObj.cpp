/*
 * Carries one I2C condition between its editor, m_Fields and the trigger record. Encoding takes
 * the editor's contents first, when there is one, and then writes the entry and the per-condition
 * bytes. Decoding fills m_Fields and m_fValueSet only, so UpdateEditor must follow before the
 * editor can show the new values.
 */
#include "core/triggers/i2c/I2C_TrigObj.h"

#include "core/triggers/i2c/I2C_TrigObjWidget.h"

using namespace jx::triggers;

I2C_TrigObj::I2C_TrigObj(int32_t state, int32_t number, bool withEditor)
    : cTrigObj(number, state, kEvent)
{
    if (withEditor) {
        m_pEditor = new I2C_TrigObjWidget(this);
        m_pEditor->hide();
    }
}

I2C_TrigObjWidget *I2C_TrigObj::EditorWidget() const
{
    return static_cast<I2C_TrigObjWidget *>(m_pEditor.data());
}

bool I2C_TrigObj::Encode(bool encode, ClauseTrigRecord *record)
{
    const int n = m_iNumber;
    if (!record || n < 0 || n >= kI2CFamilyConditionCount)
        return false;
    // Condition 2, for example, uses bytes 120, 128, 136 and 144 and bit 0x04 of byte 231. The
    // other bits of that last byte belong to other conditions and must survive.
    uint8_t *bytes = RecordBytes(*record);
    I2CConditionEntry &entry = *ConditionEntryOf(*record, n);
    const uint8_t bit = uint8_t(1u << n);
    if (encode) {
        if (I2C_TrigObjWidget *editor = EditorWidget())
            editor->StoreCondition();
        m_fValueSet = m_iState >= 0;
        StoreConditionEntry(m_Fields, entry, false);
        bytes[i2crec::kAddressModeOffset + n] = m_Fields.addressMode;
        bytes[i2crec::kOffsetOffset + n] = m_Fields.offset;
        bytes[i2crec::kDataNackOffset + n] = m_Fields.dataNackBits;
        bytes[i2crec::kDataAckOffset + n] = m_Fields.dataAckBits;
        bytes[i2crec::kInUseOffset] = m_fValueSet ? uint8_t(bytes[i2crec::kInUseOffset] | bit)
                                                  : uint8_t(bytes[i2crec::kInUseOffset] & ~bit);
        return true;
    }
    LoadConditionEntry(entry, m_Fields, false);
    m_Fields.offset = bytes[i2crec::kOffsetOffset + n];
    m_Fields.addressMode = bytes[i2crec::kAddressModeOffset + n];
    m_Fields.dataNackBits = bytes[i2crec::kDataNackOffset + n];
    m_Fields.dataAckBits = bytes[i2crec::kDataAckOffset + n];
    // Comes last, when the offset, address mode and acknowledge bits from outside the entry are
    // already in m_Fields.
    UnalignData(entry, m_Fields);
    m_fValueSet = (bytes[i2crec::kInUseOffset] & bit) != 0;
    return true;
}

void I2C_TrigObj::Reset()
{
    // Without an editor only the flag is cleared; m_Fields keeps its values.
    if (I2C_TrigObjWidget *editor = EditorWidget())
        editor->ResetEditor();
    else
        m_fValueSet = false;
}

void I2C_TrigObj::UpdateEditor()
{
    if (I2C_TrigObjWidget *editor = EditorWidget())
        editor->LoadCondition();
}
