/*
 * Moves an address row between four borrowed controls and an I2CConditionFields, leaving the
 * conversion of text to bytes to StoreAddress and LoadAddress. The methods are const because they
 * change the controls, not the pointers held here. Where the mode box is filled or set from code
 * its signals are blocked, so no mode-change handler rewrites the pattern.
 */
#include "core/triggers/protocol/i2c/I2CAddressEditors.h"

#include "core/triggers/clause/cEditValueChecker.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>

using namespace jx::triggers;

I2CAddressEditors::I2CAddressEditors(QComboBox *mode, QLineEdit *value, QComboBox *rw, QComboBox *ack)
    : m_pMode(mode)
    , m_pValue(value)
    , m_pRw(rw)
    , m_pAck(ack)
{
}

void I2CAddressEditors::FillChoices() const
{
    {
        // Adding items to an empty combo box selects the first one, which would emit a mode
        // change.
        const QSignalBlocker block(m_pMode);
        m_pMode->addItems({tr("7-Bit Addressing"), tr("8-Bit Addressing (Include R/W)"), tr("10-Bit Addressing")});
    }
    m_pRw->addItems({QStringLiteral("---"), tr("Read"), tr("Write")});
    m_pAck->addItems({QStringLiteral("---"), tr("ACK"), tr("NACK")});
}

void I2CAddressEditors::Store(I2CConditionFields &fields) const
{
    const int mode = m_pMode->currentIndex();
    StoreAddress(fields, mode, m_pValue->text(), m_pRw->currentIndex(), m_pAck->currentIndex());
    fields.addressMode = uint8_t(mode);
}

void I2CAddressEditors::Load(const I2CConditionFields &fields) const
{
    const I2CAddressView address = LoadAddress(fields);
    {
        const QSignalBlocker block(m_pMode);
        m_pMode->setCurrentIndex(address.mode);
    }
    m_pValue->setText(address.text);
    m_pRw->setCurrentIndex(address.rw);
    m_pAck->setCurrentIndex(address.ack);
}

void I2CAddressEditors::Reset() const
{
    {
        const QSignalBlocker block(m_pMode);
        m_pMode->setCurrentIndex(0);
    }
    m_pValue->setText(QStringLiteral("XXh"));
    m_pRw->setCurrentIndex(0);
    m_pAck->setCurrentIndex(0);
}

void I2CAddressEditors::SwapDontCareText(int mode) const
{
    // Only an all-don't-care text is swapped; a typed pattern such as "50h" survives a mode
    // change.
    const QString text = m_pValue->text();
    if ((mode == kAddress7Bit || mode == kAddress8Bit) && text.compare(QLatin1String("XXXh"), Qt::CaseInsensitive) == 0)
        m_pValue->setText(QStringLiteral("XXh"));
    else if (mode == kAddress10Bit && text.compare(QLatin1String("XXh"), Qt::CaseInsensitive) == 0)
        m_pValue->setText(QStringLiteral("XXXh"));
}

void I2CAddressEditors::UpdateEditState(cEditValueChecker &checker) const
{
    const int mode = m_pMode->currentIndex();
    // An 8-bit pattern already contains the R/W bit, so the separate choice is disabled.
    m_pRw->setEnabled(mode == kAddress7Bit || mode == kAddress10Bit);
    // The registration carries the bit width, so the old one is dropped before the new one is
    // added.
    checker.RemoveEdit(m_pValue);
    checker.AddEdit(m_pValue, uint8_t(mode == kAddress7Bit ? 7 : mode == kAddress8Bit ? 8 : 10));
}
