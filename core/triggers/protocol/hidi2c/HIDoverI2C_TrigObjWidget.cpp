/*
 * Editor for one match condition, made of the I2C address fields and a list of descriptor
 * patterns. StoreCondition turns the chosen row into data bytes, masks and an offset in the
 * condition; LoadCondition goes the other way from the stored row number alone. Both do nothing
 * without a condition.
 */
#include "core/triggers/protocol/hidi2c/HIDoverI2C_TrigObjWidget.h"

#include "core/triggers/clause/cEditValueChecker.h"
#include "core/triggers/protocol/hidi2c/HIDDescriptorChoices.h"
#include "core/triggers/protocol/hidi2c/HIDoverI2C_TrigObj.h"
#include "core/triggers/protocol/i2c/I2CAddressEditors.h"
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
    Address().FillChoices();
    m_pChecker->RemoveAll();
    m_pChecker->AddEdit(ui->edAddr_Value, 8);
    {
        // The first item added to an empty combo box becomes current, which would otherwise run
        // the change slot during setup.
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

I2CAddressEditors HIDoverI2C_TrigObjWidget::Address() const
{
    return I2CAddressEditorsOf(*ui);
}

void HIDoverI2C_TrigObjWidget::StoreCondition()
{
    if (!m_pCondition)
        return;
    I2CConditionFields &f = m_pCondition->m_Fields;
    Address().Store(f);
    // Acknowledge bits have no editor here, so they are cleared on each store.
    f.dataNackNibble = 0;
    f.dataAckNibble = 0;
    f.dataNackBits = 0;
    f.dataAckBits = 0;
    const int index = ui->cbDescriptor->currentIndex();
    const HIDDescriptorChoice *row = FindHIDDescriptorChoice(index);
    // Stands in when nothing is selected: a zero mask, as in row 0, which is also the choice
    // stored below.
    const HIDDescriptorChoice none{"", 0, 0, false, 0};
    if (!row)
        row = &none;
    for (int k = 0; k < 4; ++k) {
        // Byte k comes from bits 8k to 8k+7: row 1 gives values 1E 00 00 00 and masks FF FF 00 00.
        f.dataValue[k] = uint8_t(row->value >> (8 * k));
        f.dataMask[k] = uint8_t(row->mask >> (8 * k));
    }
    f.fixedOffset = row->fixedOffset ? 1 : 0;
    f.offset = row->fixedOffset ? row->offset : 0;
    m_pCondition->m_u8Choice = uint8_t(index < 0 ? 0 : index);
}

void HIDoverI2C_TrigObjWidget::LoadCondition()
{
    if (!m_pCondition)
        return;
    Address().Load(m_pCondition->m_Fields);
    // A stored row of 60 or more falls back to row 0.
    const int choice = m_pCondition->m_u8Choice < kHIDDescriptorChoiceCount ? m_pCondition->m_u8Choice : 0;
    // Setting the index a combo box already has emits no signal, so the slot is called directly.
    if (ui->cbDescriptor->currentIndex() == choice)
        on_cbDescriptor_currentIndexChanged(choice); // as a choice of it would
    else
        ui->cbDescriptor->setCurrentIndex(choice);
    UpdateEditState();
}

void HIDoverI2C_TrigObjWidget::ResetEditor()
{
    Address().Reset();
    {
        const QSignalBlocker block(ui->cbDescriptor);
        ui->cbDescriptor->setCurrentIndex(0);
    }
    UpdateEditState();
}

void HIDoverI2C_TrigObjWidget::UpdateEditState()
{
    Address().UpdateEditState(*m_pChecker);
    m_pChecker->CheckAll();
}

void HIDoverI2C_TrigObjWidget::on_cbAddressMode_currentIndexChanged(int index)
{
    Address().SwapDontCareText(index);
    UpdateEditState();
}

void HIDoverI2C_TrigObjWidget::on_cbDescriptor_currentIndexChanged(int index)
{
    if (index == kHIDDescriptorSeparatorRow) {
        // Setting the next row enters this slot again with index 3, which does the remaining work;
        // hence the return.
        ui->cbDescriptor->setCurrentIndex(kHIDDescriptorSeparatorRow + 1);
        return;
    }
    if (index > 0)
        ui->cbAddr_RW->setCurrentIndex(1);
}
