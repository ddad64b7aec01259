/*
 * Edits one SMBus match condition and moves its values between the form's controls and the
 * condition's m_Fields. The constructor builds the form, fills the choices and ends in
 * ResetValues; afterwards TakeValues copies the controls into the condition and ShowValues copies
 * them back. A hidden cbCmd means that the command is typed, so the methods that swap cbCmd and
 * leCmd also decide what TakeValues reads. In a command list row 0 is "XXh" and row r stands for
 * command code r - 1, a rule that RememberedRow, TakeValues and ShowValues share.
 */
#include "core/triggers/protocol/smbus/SMBus_TrigObjWidget.h"

#include "SMBusCommandNames.h"
#include "core/triggers/clause/cEditValueChecker.h"
#include "core/triggers/protocol/i2c/I2CFamilyDataGroup.h"
#include "core/triggers/protocol/kit/PatternEntry.h"
#include "core/triggers/protocol/smbus/SMBus_ClauseStruct.h"
#include "core/triggers/protocol/smbus/SMBus_TrigObj.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

using namespace jx::triggers;
using namespace jx::triggers::smbus;

const char *const *jx::triggers::smbus::SbsNameList()
{
    return kSbsNames;
}

const char *const *jx::triggers::smbus::SpdNameList(int memoryType)
{
    switch (memoryType) {
    case 1:
        return kSpdDdr3Names;
    case 2:
        return kSpdDdr2Names;
    case 3:
        return kSpdDdrNames;
    case 4:
        return kSpdSdramNames;
    default:
        return kSpdDdr4Names;
    }
}

namespace {

// The order matters: row 0 compares nothing, row 1 expects an ACK and row 2 a NACK, and TakeValues
// and ShowValues test for these row numbers.
QStringList SmbusAckItems()
{
    return {QStringLiteral("---"), QStringLiteral("ACK"), QStringLiteral("NACK")};
}

// The acknowledge choices the constructor fills afterwards.
QComboBox *PlainAckChoice(QWidget *parent, const QString &name)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(name);
    return box;
}

} // namespace

SMBus_TrigObjWidget::SMBus_TrigObjWidget(SMBus_TrigObj *condition, QWidget *parent)
    : SMBus_ConditionEditor(parent)
    , m_pCondition(condition)
{
    BuildForm();
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    cbAddrStatus->addItems({QStringLiteral("---"), tr("Read"), tr("Write")});
    for (QComboBox *box : {cbAddrAck, cbCmdAck, cbData_ACK[0], cbData_ACK[1], cbData_ACK[2], cbData_ACK[3]})
        box->addItems(SmbusAckItems());
    spOffset->setRange(0, 255);
    FillCommands(SbsNameList(), 0);
    Checker().RemoveAll();
    CheckEntries(leCmd, m_pCondition);
    QMetaObject::connectSlotsByName(this);
    FollowOffsetDataGroup(*this, [this] { UpdateOffsetControls(); });
    ResetValues();
}

SMBus_TrigObjWidget::~SMBus_TrigObjWidget() = default;

void SMBus_TrigObjWidget::BuildForm()
{
    setObjectName(QStringLiteral("SMBus_TrigObjWidget"));
    setWindowTitle(tr("Form"));
    resize(291, 403);
    setFont(QFont(QStringLiteral("Arial"), 9));
    auto *verticalLayout_2 = new QVBoxLayout(this);

    AddAddressGroup(*this, verticalLayout_2, tr("Address(7b)"), PlainAckChoice);

    gbCmd = new QGroupBox(tr("Command"), this);
    gbCmd->setObjectName(QStringLiteral("gbCmd"));
    auto *horizontalLayout_2 = new QHBoxLayout(gbCmd);
    cbCmdAck = new QComboBox(gbCmd);
    cbCmdAck->setObjectName(QStringLiteral("cbCmdAck"));
    cbCmd = new QComboBox(gbCmd);
    cbCmd->setObjectName(QStringLiteral("cbCmd"));
    leCmd = new QLineEdit(gbCmd);
    leCmd->setObjectName(QStringLiteral("leCmd"));
    horizontalLayout_2->addWidget(cbCmdAck);
    horizontalLayout_2->addWidget(cbCmd, 1);
    horizontalLayout_2->addWidget(leCmd);
    verticalLayout_2->addWidget(gbCmd);

    AddOffsetDataGroup(*this, verticalLayout_2, {tr("Data"), tr("Any Offset"), tr("Fixed Offset"), tr("Byte(s)")},
                       PlainAckChoice);
    raAnyPos->setChecked(true);
}

void SMBus_TrigObjWidget::FillCommands(const char *const *names, int row)
{
    // Clearing and refilling would otherwise emit signals for rows the user did not pick.
    const QSignalBlocker block(cbCmd);
    cbCmd->clear();
    for (const char *const *name = names; *name; ++name)
        cbCmd->addItem(QString::fromLatin1(*name));
    // A row outside the new list falls back to "XXh": code 50h is row 81, which the 257-row SPD
    // lists have and the 65-row SBS list does not.
    cbCmd->setCurrentIndex(row >= 0 && row < cbCmd->count() ? row : 0);
}

// Gives the command code rather than the list row, so callers add 1: a compared code 09h gives 9
// and so row 10, and -1 gives row 0, "XXh". It reads the condition, so a pick that TakeValues has
// not stored yet is not remembered.
int SMBus_TrigObjWidget::RememberedRow() const
{
    const I2CConditionFields &f = m_pCondition->m_Fields;
    return f.addressMask[1] != 0 && f.addressValue[1] == m_pCondition->m_u16CommandItem ? m_pCondition->m_u16CommandItem
                                                                                        : -1;
}

void SMBus_TrigObjWidget::SetMainProtocol()
{
    if (!m_pCondition)
        return;
    const int row = RememberedRow();
    cbCmd->clear();
    if (m_pCondition->m_u8MainProtocol == kSBS || m_pCondition->m_u8MainProtocol == kSPD) {
        leCmd->hide();
        FillCommands(m_pCondition->m_u8MainProtocol == kSBS ? SbsNameList() : SpdNameList(m_pCondition->m_u8SubProtocol),
                     row + 1);
        cbCmd->show();
        return;
    }
    // Going back to plain SMBus drops an earlier pattern: the field starts at "XXh", which
    // compares nothing.
    cbCmd->hide();
    leCmd->show();
    leCmd->setText(QStringLiteral("XXh"));
}

// The memory type changes the names but not the codes, so a stored code 09h stays at row 10 under
// its new name. Outside SPD the command control does not depend on the type and is left alone.
void SMBus_TrigObjWidget::SetSubProtocol()
{
    if (!m_pCondition || m_pCondition->m_u8MainProtocol != kSPD)
        return;
    FillCommands(SpdNameList(m_pCondition->m_u8SubProtocol), RememberedRow() + 1);
}

void SMBus_TrigObjWidget::UpdateOffsetControls()
{
    UpdateOffsetDataGroup(*this);
}

void SMBus_TrigObjWidget::TakeValues()
{
    if (!m_pCondition)
        return;
    SMBus_TrigObj &c = *m_pCondition;
    I2CConditionFields &f = c.m_Fields;
    ReadAddress(f.addressValue[0], f.addressMask[0], f.addressNack, f.addressAckCheck);
    f.addressBytes = 2;   // the frame kind
    // isHidden tells the choice even while the editor itself is closed, when isVisible would be
    // false for both controls.
    if (cbCmd->isHidden()) {
        uint32_t value, mask;
        kit::ReadPatternEntry(leCmd, 8, value, mask);
        f.addressValue[1] = uint8_t(value);
        f.addressMask[1] = uint8_t(mask);
    } else {
        const int row = cbCmd->currentIndex();
        // Row 0 leaves value and mask zero, so the command is not compared; row 10 stores code 9
        // with mask FFh.
        f.addressValue[1] = row > 0 ? uint8_t(row - 1) : 0;
        f.addressMask[1] = row > 0 ? 0xFF : 0;
        c.m_u16CommandItem = row > 0 ? uint16_t(row - 1) : 0;
    }
    // Bit 1 holds the command's acknowledge beside the address byte's in bit 0, so it is added
    // with |= after ReadAddress has run. NACK sets the bit in both fields, ACK in addressAckCheck
    // alone.
    if (cbCmdAck->currentIndex() > 0) {
        if (cbCmdAck->currentIndex() == 2)
            f.addressNack |= 2;
        f.addressAckCheck |= 2;
    }
    ReadDataBytes(f.dataValue, f.dataMask, c.m_u8DataNackSel, c.m_u8DataAckCareSel);
    f.dataNackNibble = c.m_u8DataNackSel;
    f.dataAckNibble = c.m_u8DataAckCareSel;
    f.fixedOffset = raFixOfs->isChecked() ? 1 : 0;
    f.offset = raFixOfs->isChecked() ? uint8_t(spOffset->value()) : 0;
    c.m_fFreeCommand = cbCmd->isHidden();
}

void SMBus_TrigObjWidget::ShowValues()
{
    if (!m_pCondition)
        return;
    const SMBus_TrigObj &c = *m_pCondition;
    const I2CConditionFields &f = c.m_Fields;
    ShowAddress(f.addressValue[0], f.addressMask[0]);
    cbAddrAck->setCurrentIndex(!(f.addressAckCheck & 1) ? 0 : (f.addressNack & 1) ? 2 : 1);
    if (c.m_fFreeCommand) {
        cbCmd->hide();
        leCmd->show();
        kit::ShowPatternEntry(leCmd, f.addressValue[1], f.addressMask[1], 8);
    } else {
        cbCmd->show();
        leCmd->hide();
        const int row = (f.addressMask[1] || f.addressMask[2]) ? f.addressValue[1] + 1 : 0;
        cbCmd->setCurrentIndex(row < cbCmd->count() ? row : 0);
    }
    cbCmdAck->setCurrentIndex(!(f.addressAckCheck & 2) ? 0 : (f.addressNack & 2) ? 2 : 1);
    ShowDataBytes(f.dataValue, f.dataMask, c.m_u8DataNackSel, c.m_u8DataAckCareSel);
    (f.fixedOffset ? raFixOfs : raAnyPos)->setChecked(true);
    // The offset's upper limit depends on the data bytes just shown, and a spin box clamps what it
    // is given, so the limit is brought up to date before the offset is set.
    UpdateOffsetControls();
    spOffset->setValue(f.offset);
}

void SMBus_TrigObjWidget::ResetValues()
{
    cbAddrStatus->setCurrentIndex(0);
    cbAddrAck->setCurrentIndex(0);
    cbCmdAck->setCurrentIndex(0);
    for (QLineEdit *edit : {leAddr, leCmd, edData_Value[0], edData_Value[1], edData_Value[2], edData_Value[3]})
        edit->setText(QStringLiteral("XXh"));
    leCmd->show();
    cbCmd->setCurrentIndex(0);
    cbCmd->hide();
    for (QComboBox *box : cbData_ACK)
        box->setCurrentIndex(0);
    // The stored compare mask goes too, so RememberedRow finds no command to show again when a
    // list is next filled.
    if (m_pCondition)
        m_pCondition->m_Fields.addressMask[1] = 0;
    UpdateOffsetControls();
}
