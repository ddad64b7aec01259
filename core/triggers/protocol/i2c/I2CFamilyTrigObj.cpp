#include "core/triggers/protocol/i2c/I2CFamilyTrigObj.h"

#include "core/triggers/protocol/i2c/I2CFamilyClauseStruct.h"

using namespace jx::triggers;
using i2crec::kInUseOffset;

I2CFamilyTrigObj::I2CFamilyTrigObj(int32_t state, int32_t number, bool hidPatterns)
    : cTrigObj(number, state, kEvent)
    , m_fHidPatterns(hidPatterns)
{
}

I2CFamilyConditionEditor *I2CFamilyTrigObj::ConditionEditor() const
{
    return dynamic_cast<I2CFamilyConditionEditor *>(m_pEditor.data());
}

bool I2CFamilyTrigObj::Encode(bool encode, ClauseTrigRecord *record)
{
    const int n = m_iNumber;
    if (!record || n < 0 || n >= kI2CFamilyConditionCount)
        return false;
    uint8_t *bytes = RecordBytes(*record);
    I2CConditionEntry &entry = *ConditionEntryOf(*record, n);
    const uint8_t bit = uint8_t(1u << n);
    if (encode) {
        if (I2CFamilyConditionEditor *editor = ConditionEditor())
            editor->StoreCondition();
        m_fValueSet = m_iState >= 0;
        StoreConditionEntry(m_Fields, entry, m_fHidPatterns);
        StoreConditionBytes(bytes, n);
        bytes[kInUseOffset] = m_fValueSet ? uint8_t(bytes[kInUseOffset] | bit) : uint8_t(bytes[kInUseOffset] & ~bit);
        return true;
    }
    LoadConditionEntry(entry, m_Fields, m_fHidPatterns);
    LoadConditionBytes(bytes, n);
    UnalignData(entry, m_Fields);
    m_fValueSet = (bytes[kInUseOffset] & bit) != 0;
    return true;
}

void I2CFamilyTrigObj::Reset()
{
    if (I2CFamilyConditionEditor *editor = ConditionEditor())
        editor->ResetEditor();
    else
        m_fValueSet = false;
}

void I2CFamilyTrigObj::UpdateEditor()
{
    if (I2CFamilyConditionEditor *editor = ConditionEditor())
        editor->LoadCondition();
}
