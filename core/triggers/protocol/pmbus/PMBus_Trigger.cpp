/*
 * Builds the PMBus trigger dialog and connects its own controls to the clause structure that the
 * family base class edits. The constructor lays out the widgets first, then hands them and a new
 * structure to the base, and finally sets up the clock-stretching controls, which need that
 * structure. ExchangeFamilyControls copies the PEC, group-command and stretching boxes either way,
 * while the detailed stretching settings are changed directly in the structure by their own
 * dialog.
 */
#include "core/triggers/protocol/pmbus/PMBus_Trigger.h"

#include "core/seams/ModalDialogs.h"
#include "core/triggers/protocol/i2c/cSetClkStretchingDlg.h"
#include "core/triggers/protocol/i2c/I2CChannelPicker.h"
#include "core/triggers/protocol/kit/FormGroups.h"
#include "core/triggers/protocol/pmbus/PMBus_ClauseStruct.h"
#include "core/triggers/protocol/pmbus/PMBus_TrigObj.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

using namespace jx::triggers;

namespace {
constexpr int kPmbusDialogWidth = 804;
constexpr int kPmbusDialogHeight = 620;
} // namespace

PMBus_Trigger::PMBus_Trigger(LPTRIG callerRecord, int, int channelCount, QWidget *parent, ClauseDialogLayout layout)
    : SMBus_FamilyTrigger(callerRecord, channelCount, parent, layout)
{
    // The order is fixed: SetupFamilyForm needs the widgets that BuildForm makes, and
    // ClauseStruct() below returns the structure handed over there.
    const I2CFamilyTriggerForm form = BuildForm(layout);
    SetupFamilyForm(form, std::make_unique<PMBus_ClauseStruct>(callerRecord), font());
    FinishStretchingForm(bnClkStretching, ClauseStruct()->m_ClockStretch, ClauseStruct()->m_fStretchingTrigger);
}

PMBus_Trigger::~PMBus_Trigger() = default;

PMBus_ClauseStruct *PMBus_Trigger::ClauseStruct() const
{
    // The cast relies on the constructor having installed a PMBus_ClauseStruct.
    return static_cast<PMBus_ClauseStruct *>(clause.get());
}

I2CFamilyTriggerForm PMBus_Trigger::BuildForm(ClauseDialogLayout layout)
{
    const ClauseFormFrame frame = BeginClauseForm(this, staticMetaObject, QStringLiteral("PMBus_Trigger"));
    QVBoxLayout *column = frame.column;

    groupBox_3 = AddPortChannelGroup(column, *this, tr("Channel"), tr("I2C Port"), QStringLiteral("LA Port"), tr("PMBCLK"),
                                     tr("PMBDAT"));

    auto *stretchRow = new QHBoxLayout;
    ckClkStretching = new QCheckBox(tr("Clock Stretching"), this);
    ckClkStretching->setObjectName(QStringLiteral("ckClkStretching"));
    bnClkStretching = new QPushButton(QStringLiteral("..."), this);
    bnClkStretching->setObjectName(QStringLiteral("bnClkStretching"));
    bnClkStretching->setIcon(QIcon(QStringLiteral(":/icon/res/WZK_BN_ADV.png")));
    // Push buttons in a dialog are auto-default in Qt, so without this the Enter key could open
    // the settings dialog.
    bnClkStretching->setAutoDefault(false);
    stretchRow->addWidget(ckClkStretching);
    stretchRow->addWidget(bnClkStretching);
    column->addLayout(stretchRow);

    AddSimpleTriggers(column, tr("Simple Trigger"),
                      {QT_TR_NOOP("Start of frame"), QT_TR_NOOP("Repeat Start"), QT_TR_NOOP("Stop of frame"),
                       QT_TR_NOOP("ACK"), QT_TR_NOOP("NACK")});

    gbPEC = new QGroupBox(tr("Check PEC"), this);
    gbPEC->setObjectName(QStringLiteral("gbPEC"));
    // The box's own check mark is the PEC setting. Clearing it disables the two radio buttons
    // inside but does not change which one is selected.
    gbPEC->setCheckable(true);
    auto *pec = new QVBoxLayout(gbPEC);
    rdGroupCmd = new QRadioButton(tr("Group Command"), gbPEC);
    rdGroupCmd->setObjectName(QStringLiteral("rdGroupCmd"));
    rdNoneGroupCmd = new QRadioButton(tr("None Group CMD"), gbPEC);
    rdNoneGroupCmd->setObjectName(QStringLiteral("rdNoneGroupCmd"));
    pec->addWidget(rdGroupCmd);
    pec->addWidget(rdNoneGroupCmd);
    column->addWidget(gbPEC);
    column->addSpacing(18);

    EndFamilyForm(frame);
    // The scope layout replaces the icon set above, since its pictures lie under another resource
    // prefix.
    if (layout == ClauseDialogLayout::Scope) {
        bnClkStretching->setIcon(QIcon(QStringLiteral(":/Pic/res/WZK_BN_ADV.png")));
        UseScopeButtonIcons();
    }
    resize(kPmbusDialogWidth, kPmbusDialogHeight);

    return I2CFamilyTriggerFormOf(*this);
}

void PMBus_Trigger::ExchangeFamilyControls(bool toRecord)
{
    // The structure must already be decoded when toRecord is false, and is encoded after this copy
    // when it is true. The box is copied here, but its timeout and checks are not.
    PMBus_ClauseStruct *family = ClauseStruct();
    if (toRecord) {
        family->m_u8Spare = 0;
        family->m_fCheckPec = gbPEC->isChecked();
        family->m_fGroupCommand = rdGroupCmd->isChecked();
        family->m_fStretchingTrigger = ckClkStretching->isChecked();
        return;
    }
    family->m_u8Spare = 0;
    gbPEC->setChecked(family->m_fCheckPec);
    rdGroupCmd->setChecked(family->m_fGroupCommand);
    // Needed besides the line above: Qt refuses to uncheck the selected button of an exclusive
    // pair, so selecting the other one is what clears group command. After decoding a record this
    // button is the one selected.
    rdNoneGroupCmd->setChecked(!family->m_fGroupCommand);
    ckClkStretching->setChecked(family->m_fStretchingTrigger);
}

void PMBus_Trigger::ApplyDefaults()
{
    DefaultFamilyControls();
    gbPEC->setChecked(false);
    // Selecting this button first deselects Group Command through the pair's exclusivity.
    rdNoneGroupCmd->setChecked(true);
    rdGroupCmd->setChecked(false);
    UpdatePortState();
    ResetClauses();
}

void PMBus_Trigger::on_ckClkStretching_clicked(bool checked)
{
    EnableStretchingSettings(bnClkStretching, checked, ClauseStruct()->m_ClockStretch);
}

void PMBus_Trigger::on_bnClkStretching_clicked()
{
    PMBus_ClauseStruct *family = ClauseStruct();
    // The dialog works on the live structure through its ClockStretchHolder interface, so an
    // accepted change is there at once, before the trigger dialog's own OK.
    cSetClkStretchingDlg dialog(family, cSetClkStretchingDlg::kBusPMBus, this);
    dialog.setWindowTitle(tr("Clock Stretching Settings"));
    // The copy follows the timeout only on acceptance. After Cancel it keeps its earlier value.
    if (modalDialogs().execDialog(dialog) == QDialog::Accepted)
        family->m_u32TimeoutCopy = family->m_ClockStretch.timeoutNs;
}
