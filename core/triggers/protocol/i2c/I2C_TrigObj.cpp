#include "core/triggers/protocol/i2c/I2C_TrigObj.h"

#include "core/triggers/protocol/i2c/I2C_TrigObjWidget.h"

using namespace jx::triggers;

I2C_TrigObj::I2C_TrigObj(int32_t state, int32_t number, bool withEditor)
    : I2CFamilyTrigObj(state, number, false)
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

void I2C_TrigObj::StoreConditionBytes(uint8_t *bytes, int n)
{
    bytes[i2crec::kAddressModeOffset + n] = m_Fields.addressMode;
    bytes[i2crec::kOffsetOffset + n] = m_Fields.offset;
    bytes[i2crec::kDataNackOffset + n] = m_Fields.dataNackBits;
    bytes[i2crec::kDataAckOffset + n] = m_Fields.dataAckBits;
}

void I2C_TrigObj::LoadConditionBytes(const uint8_t *bytes, int n)
{
    m_Fields.offset = bytes[i2crec::kOffsetOffset + n];
    m_Fields.addressMode = bytes[i2crec::kAddressModeOffset + n];
    m_Fields.dataNackBits = bytes[i2crec::kDataNackOffset + n];
    m_Fields.dataAckBits = bytes[i2crec::kDataAckOffset + n];
}
