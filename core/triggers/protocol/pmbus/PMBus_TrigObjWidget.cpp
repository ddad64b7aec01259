/*
 * Builds the form for one PMBus condition and copies values between its widgets and the condition
 * object. The form is built and its lists filled before the slots are connected and the entries
 * reset. ReadFields turns list rows and patterns into values, masks and acknowledge bits, and
 * WriteFields reverses that. Changes made by code do not emit clicked, so the enabled state is
 * refreshed explicitly.
 */
#include "core/triggers/protocol/pmbus/PMBus_TrigObjWidget.h"

#include "core/triggers/clause/cEditValueChecker.h"
#include "core/triggers/protocol/i2c/I2CFamilyDataGroup.h"
#include "core/triggers/protocol/kit/PatternEntry.h"
#include "core/triggers/protocol/pmbus/PMBusCommandNames.h"
#include "core/triggers/protocol/pmbus/PMBus_TrigObj.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

using namespace jx::triggers;
using namespace jx::triggers::pmbus;

namespace {

QComboBox *PmbusAckChoice(QWidget *parent, const QString &name)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(name);
    // The order matters: ReadFields and WriteFields take row 0 as not checked, row 1 as ACK and
    // row 2 as NACK.
    box->addItems({QStringLiteral("---"), QStringLiteral("ACK"), QStringLiteral("NACK")});
    return box;
}

} // namespace

PMBus_TrigObjWidget::PMBus_TrigObjWidget(PMBus_TrigObj *condition, QWidget *parent)
    : SMBus_ConditionEditor(parent)
    , m_pCondition(condition)
{
    BuildForm();
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    cbAddrStatus->addItems({QStringLiteral("---"), tr("Read"), tr("Write")});
    // The rows must keep the table's order, because the row number is converted straight to the
    // command code.
    for (const char *name : kPMBusCommandNames)
        cbCmd->addItem(QString::fromLatin1(name));
    spOffset->setRange(0, 255);
    CheckEntries(leExtCmd, m_pCondition);
    // Slots are matched by object name, so this has to follow BuildForm. Without the name
    // ckExtended, its click would not reach on_ckExtended_clicked.
    QMetaObject::connectSlotsByName(this);
    FollowOffsetDataGroup(*this, [this] { UpdateEnabling(); });
    // ResetFields leaves the offset choice alone, so a new form needs its initial choice here.
    raAnyPos->setChecked(true);
    ResetFields();
}

PMBus_TrigObjWidget::~PMBus_TrigObjWidget() = default;

void PMBus_TrigObjWidget::BuildForm()
{
    setObjectName(QStringLiteral("PMBus_TrigObjWidget"));
    setWindowTitle(tr("Form"));
    resize(306, 436);
    setFont(QFont(QStringLiteral("Arial"), 9));
    auto *verticalLayout = new QVBoxLayout(this);

    AddAddressGroup(*this, verticalLayout, tr("Address(7b)"), PmbusAckChoice);

    gbCmd = new QGroupBox(tr("Command"), this);
    gbCmd->setObjectName(QStringLiteral("gbCmd"));
    auto *cmdGrid = new QGridLayout(gbCmd);
    cbCmdAck = PmbusAckChoice(gbCmd, QStringLiteral("cbCmdAck"));
    cbCmd = new QComboBox(gbCmd);
    cbCmd->setObjectName(QStringLiteral("cbCmd"));
    ckExtended = new QCheckBox(tr("Extended"), gbCmd);
    ckExtended->setObjectName(QStringLiteral("ckExtended"));
    cbExtCmdAck = PmbusAckChoice(gbCmd, QStringLiteral("cbExtCmdAck"));
    leExtCmd = new QLineEdit(gbCmd);
    leExtCmd->setObjectName(QStringLiteral("leExtCmd"));
    cmdGrid->addWidget(cbCmdAck, 0, 0);
    cmdGrid->addWidget(cbCmd, 0, 1, 1, 3);
    cmdGrid->addWidget(ckExtended, 1, 0, 1, 2);
    cmdGrid->addWidget(cbExtCmdAck, 1, 2);
    cmdGrid->addWidget(leExtCmd, 1, 3);
    verticalLayout->addWidget(gbCmd);

    AddOffsetDataGroup(*this, verticalLayout, {tr("Data"), tr("Any Offset"), tr("Fixed Offset"), tr("Byte(s)")},
                       PmbusAckChoice);
}

void PMBus_TrigObjWidget::UpdateEnabling()
{
    UpdateOffsetDataGroup(*this);
    const bool extended = ckExtended->isChecked();
    leExtCmd->setEnabled(extended);
    cbExtCmdAck->setEnabled(extended);
}

void PMBus_TrigObjWidget::on_ckExtended_clicked(bool)
{
    UpdateEnabling();
}

void PMBus_TrigObjWidget::ReadFields()
{
    if (!m_pCondition)
        return;
    PMBus_TrigObj &c = *m_pCondition;
    c.m_u8Kind = 1;
    c.m_u8Command = 0;
    c.m_u8ExtCommand = 0;
    c.m_u8CommandMask = 0;
    c.m_u8ExtMask = 0;
    // The address comes first because the command and extended acknowledge bits are added to the
    // same two bytes with OR below.
    ReadAddress(c.m_u8Address, c.m_u8AddressMask, c.m_u8AckValues, c.m_u8AckCare);
    c.m_u8Kind = 2;
    const int row = cbCmd->currentIndex();
    // Row 0 is "XXh" and leaves the mask 0, so any command matches. Row 123 gives code 7Ah with
    // mask FFh.
    if (row > 0) {
        c.m_u8Command = uint8_t(CommandOfRow(row));
        c.m_u8CommandMask = 0xFF;
    }
    const int cmdAck = cbCmdAck->currentIndex();
    if (cmdAck > 0) {
        // NACK (row 2) gives (2 - 1) * 2 = 2, which sets bit 1. ACK gives 0, so the care bit is
        // what tells ACK from not checked.
        c.m_u8AckValues |= uint8_t((cmdAck - 1) * 2);
        c.m_u8AckCare |= 2;
    }
    c.m_fExtended = ckExtended->isChecked();
    if (c.m_fExtended) {
        uint32_t value, mask;
        kit::ReadPatternEntry(leExtCmd, 8, value, mask);
        c.m_u8ExtCommand = uint8_t(value);
        c.m_u8ExtMask = uint8_t(mask);
        // With the pattern "XXh" the mask is 0 and the kind stays 2, although m_fExtended still
        // records that the box was ticked.
        if (c.m_u8ExtMask != 0)
            c.m_u8Kind = 3;
        const int extAck = cbExtCmdAck->currentIndex();
        if (extAck > 0) {
            c.m_u8AckValues |= uint8_t((extAck - 1) * 4);
            c.m_u8AckCare |= 4;
        }
    }
    ReadDataBytes(c.m_Data, c.m_DataMask, c.m_u8DataAckValues, c.m_u8DataAckCare);
    // The entry's acknowledge nibbles are shifted with the data on encoding, so the unshifted bits
    // are kept separately for showing the choices again.
    c.m_u8EditorAckValues = c.m_u8DataAckValues;
    c.m_u8EditorAckCare = c.m_u8DataAckCare;
    c.m_fFixedOffset = raFixOfs->isChecked();
    c.m_u8Offset = c.m_fFixedOffset ? uint8_t(spOffset->value()) : 0;
}

void PMBus_TrigObjWidget::WriteFields()
{
    if (!m_pCondition)
        return;
    const PMBus_TrigObj &c = *m_pCondition;
    ShowAddress(c.m_u8Address, c.m_u8AddressMask);
    QComboBox *const acks[3] = {cbAddrAck, cbCmdAck, cbExtCmdAck};
    // A clear care bit shows "---" whatever the value bit holds. Otherwise a set value bit selects
    // NACK and a clear one ACK.
    for (int k = 0; k < 3; ++k)
        acks[k]->setCurrentIndex(!((c.m_u8AckCare >> k) & 1) ? 0 : ((c.m_u8AckValues >> k) & 1) ? 2 : 1);
    // The mask decides, not the code: command 00h with mask FFh selects row 1, PAGE, while mask 0
    // selects "XXh".
    cbCmd->setCurrentIndex(c.m_u8CommandMask != 0 ? RowOfCommand(c.m_u8Command) : 0);
    kit::ShowPatternEntry(leExtCmd, c.m_u8ExtCommand, c.m_u8ExtMask, 8);
    ckExtended->setChecked(c.m_fExtended);
    ShowDataBytes(c.m_Data, c.m_DataMask, c.m_u8EditorAckValues, c.m_u8EditorAckCare);
    (c.m_fFixedOffset ? raFixOfs : raAnyPos)->setChecked(true);
    UpdateEnabling();
    // Set after the data entries, because they limit the offset: two significant bytes leave a
    // maximum of 253, and a spin box clamps a value beyond its range.
    spOffset->setValue(c.m_u8Offset);
}

void PMBus_TrigObjWidget::ResetFields()
{
    for (QComboBox *box : {cbAddrStatus, cbAddrAck, cbCmd, cbCmdAck, cbExtCmdAck})
        box->setCurrentIndex(0);
    for (QLineEdit *edit : {leAddr, leExtCmd, edData_Value[0], edData_Value[1], edData_Value[2], edData_Value[3]})
        edit->setText(QStringLiteral("XXh"));
    for (QComboBox *box : cbData_ACK)
        box->setCurrentIndex(0);
    ckExtended->setChecked(false);
    UpdateEnabling();
}
