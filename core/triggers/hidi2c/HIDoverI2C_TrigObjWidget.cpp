/*
 * Edits one HID over I2C condition: an address with its mode, direction and acknowledge, and a row
 * of a fixed descriptor table that supplies the data bytes to match. StoreCondition turns the
 * controls into the condition's m_Fields, and LoadCondition puts them back. Changing one combo box
 * can change another control through its slot, so code that sets several of them blocks signals or
 * keeps to an order. A checker watches the address text, at a width that follows the address mode.
 */
#include "core/triggers/hidi2c/HIDoverI2C_TrigObjWidget.h"

#include "core/triggers/clause/cEditValueChecker.h"
#include "core/triggers/hidi2c/HIDDescriptorChoices.h"
#include "core/triggers/hidi2c/HIDoverI2C_TrigObj.h"
#include "ui_HIDoverI2C_TrigObjWidget.h"

using namespace jx::triggers;

HIDoverI2C_TrigObjWidget::HIDoverI2C_TrigObjWidget(HIDoverI2C_TrigObj *condition, QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::HIDoverI2C_TrigObjWidget>())
    , m_pChecker(std::make_unique<cEditValueChecker>())
    , m_pCondition(condition)
{
    ui->setupUi(this);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    {
        // Adding the first item moves the index from -1 to 0 and emits a change; blocked, it
        // cannot start UpdateEditState before the address edit has been given to the checker.
        const QSignalBlocker block(ui->cbAddressMode);
        ui->cbAddressMode->addItems({tr("7-Bit Addressing"), tr("8-Bit Addressing (Include R/W)"),
                                     tr("10-Bit Addressing")});
    }
    ui->cbAddr_RW->addItems({QStringLiteral("---"), tr("Read"), tr("Write")});
    ui->cbAddr_ACK->addItems({QStringLiteral("---"), tr("ACK"), tr("NACK")});
    m_pChecker->RemoveAll();
    m_pChecker->AddEdit(ui->edAddr_Value, 8);
    {
        const QSignalBlocker block(ui->cbDescriptor);
        const HIDDescriptorChoice *choices = HIDDescriptorChoices();
        for (int row = 0; row < kHIDDescriptorChoiceCount; ++row)
            ui->cbDescriptor->addItem(QString::fromLatin1(choices[row].text));
    }
    if (m_pCondition)
        connect(m_pChecker.get(), &cEditValueChecker::sig_EditValueErr, m_pCondition, &cTrigObj::on_EditValueErr);
    ResetEditor();
}

HIDoverI2C_TrigObjWidget::~HIDoverI2C_TrigObjWidget() = default;

void HIDoverI2C_TrigObjWidget::StoreCondition()
{
    if (!m_pCondition)
        return;
    I2CConditionFields &f = m_pCondition->m_Fields;
    const int mode = ui->cbAddressMode->currentIndex();
    StoreAddress(f, mode, ui->edAddr_Value->text(), ui->cbAddr_RW->currentIndex(), ui->cbAddr_ACK->currentIndex());
    f.dataNackNibble = 0;
    f.dataAckNibble = 0;
    f.dataNackBits = 0;
    f.dataAckBits = 0;
    const int index = ui->cbDescriptor->currentIndex();
    const HIDDescriptorChoice *row = FindHIDDescriptorChoice(index);
    // With no row found, this one stands in: every mask byte becomes 0 and the offset is not
    // fixed. An index of -1 is kept as choice 0.
    const HIDDescriptorChoice none{"", 0, 0, false, 0};
    if (!row)
        row = &none;
    for (int k = 0; k < 4; ++k) {
        // The lowest byte goes first: a value of 0x2201 becomes 01h, 22h, 00h, 00h, and the mask
        // is split the same way.
        f.dataValue[k] = uint8_t(row->value >> (8 * k));
        f.dataMask[k] = uint8_t(row->mask >> (8 * k));
    }
    f.fixedOffset = row->fixedOffset ? 1 : 0;
    f.offset = row->fixedOffset ? row->offset : 0;
    m_pCondition->m_u8Choice = uint8_t(index < 0 ? 0 : index);
    f.addressMode = uint8_t(mode);
}

void HIDoverI2C_TrigObjWidget::LoadCondition()
{
    if (!m_pCondition)
        return;
    const I2CConditionFields &f = m_pCondition->m_Fields;
    const I2CAddressView address = LoadAddress(f);
    {
        const QSignalBlocker block(ui->cbAddressMode);
        ui->cbAddressMode->setCurrentIndex(address.mode);
    }
    ui->edAddr_Value->setText(address.text);
    ui->cbAddr_RW->setCurrentIndex(address.rw);
    ui->cbAddr_ACK->setCurrentIndex(address.ack);
    const int choice = m_pCondition->m_u8Choice < kHIDDescriptorChoiceCount ? m_pCondition->m_u8Choice : 0;
    // setCurrentIndex emits nothing when the index stays the same, so the slot is then called by
    // hand. Either way it must run after cbAddr_RW was loaded, because a row above 0 puts that box
    // on Read whatever direction was stored.
    if (ui->cbDescriptor->currentIndex() == choice)
        on_cbDescriptor_currentIndexChanged(choice); // as a choice of it would
    else
        ui->cbDescriptor->setCurrentIndex(choice);
    UpdateEditState();
}

void HIDoverI2C_TrigObjWidget::ResetEditor()
{
    {
        const QSignalBlocker block(ui->cbAddressMode);
        ui->cbAddressMode->setCurrentIndex(0);
    }
    ui->edAddr_Value->setText(QStringLiteral("XXh"));
    ui->cbAddr_RW->setCurrentIndex(0);
    ui->cbAddr_ACK->setCurrentIndex(0);
    {
        const QSignalBlocker block(ui->cbDescriptor);
        ui->cbDescriptor->setCurrentIndex(0);
    }
    UpdateEditState();
}

void HIDoverI2C_TrigObjWidget::UpdateEditState()
{
    const int mode = ui->cbAddressMode->currentIndex();
    ui->cbAddr_RW->setEnabled(mode == kAddress7Bit || mode == kAddress10Bit);
    // The bit width is given when an edit is added, so a new mode takes the edit out and adds it
    // again with 7, 8 or 10 bits.
    m_pChecker->RemoveEdit(ui->edAddr_Value);
    m_pChecker->AddEdit(ui->edAddr_Value, uint8_t(mode == kAddress7Bit ? 7 : mode == kAddress8Bit ? 8 : 10));
    m_pChecker->CheckAll();
}

void HIDoverI2C_TrigObjWidget::on_cbAddressMode_currentIndexChanged(int index)
{
    // Only the all-don't-care text is converted, as its length depends on the mode; a typed
    // address stays and is left to the checker.
    const QString text = ui->edAddr_Value->text();
    if ((index == kAddress7Bit || index == kAddress8Bit) && text.compare(QLatin1String("XXXh"), Qt::CaseInsensitive) == 0)
        ui->edAddr_Value->setText(QStringLiteral("XXh"));
    else if (index == kAddress10Bit && text.compare(QLatin1String("XXh"), Qt::CaseInsensitive) == 0)
        ui->edAddr_Value->setText(QStringLiteral("XXXh"));
    UpdateEditState();
}

void HIDoverI2C_TrigObjWidget::on_cbDescriptor_currentIndexChanged(int index)
{
    // The separator is no choice, so the index moves on by one row; that change runs this slot
    // again, which then sets Read.
    if (index == kHIDDescriptorSeparatorRow) {
        ui->cbDescriptor->setCurrentIndex(kHIDDescriptorSeparatorRow + 1);
        return;
    }
    if (index > 0)
        ui->cbAddr_RW->setCurrentIndex(1);
}
