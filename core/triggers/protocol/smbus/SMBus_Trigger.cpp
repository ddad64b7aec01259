/*
 * Runs the dialog in which an SMBus clause program is edited. The constructor builds the form,
 * hands it with a new SMBus_ClauseStruct to SetupFamilyForm, and then fills the protocol choices.
 * That structure holds the working values, and ExchangeFamilyControls moves the SMBus-specific
 * ones between it and the controls. The two protocol slots copy a choice into the conditions at
 * once and let their editors change command lists, so an editor learns the protocol from its
 * condition and not from the dialog.
 */
#include "core/triggers/protocol/smbus/SMBus_Trigger.h"

#include "core/seams/ModalDialogs.h"
#include "core/triggers/protocol/i2c/cSetClkStretchingDlg.h"
#include "core/triggers/protocol/i2c/I2CChannelPicker.h"
#include "core/triggers/protocol/kit/FormGroups.h"
#include "core/triggers/protocol/smbus/SMBus_ClauseStruct.h"
#include "core/triggers/protocol/smbus/SMBus_TrigObj.h"
#include "core/triggers/protocol/smbus/SMBus_TrigObjWidget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

using namespace jx::triggers;
using namespace jx::triggers::smbus;

namespace {
constexpr int kSmbusScopeExtraWidth = 20;
constexpr int kSmbusMainSpd = 2;
} // namespace

SMBus_Trigger::SMBus_Trigger(LPTRIG callerRecord, int, int channelCount, QWidget *parent, ClauseDialogLayout layout)
    : SMBus_FamilyTrigger(callerRecord, channelCount, parent, layout, kSmbusScopeExtraWidth)
{
    // The form comes first: in the Scope layout BuildForm sets the dialog's font, which the next
    // line reads.
    const I2CFamilyTriggerForm form = BuildForm(layout);
    const QFont pickerFont = layout == ClauseDialogLayout::Scope ? font() : QFont(QStringLiteral("Arial"), 9);
    SetupFamilyForm(form, std::make_unique<SMBus_ClauseStruct>(callerRecord), pickerFont);
    // Filling an empty combo box makes row 0 current, which can fire the index-changed slot, and
    // that slot reaches the conditions through ClauseStruct(); the structure is therefore handed
    // over first. The row numbers are also the stored protocol codes, so the order of the items is
    // fixed.
    cbMainProtocols->addItems({QStringLiteral("SMBus"), QStringLiteral("SBS"), QStringLiteral("SPD")});
    cbSubProtocols->addItems({QStringLiteral("DDR4"), QStringLiteral("DDR3"), QStringLiteral("DDR2"),
                              QStringLiteral("DDR"), QStringLiteral("SPD SDRAM")});
    // A condition can be built without an editor, which is passed over here.
    if (layout == ClauseDialogLayout::Scope)
        for (int n = 0; n < kEventObjectCount; ++n)
            if (QWidget *editor = ClauseStruct()->GetObject(n)->Editor())
                editor->resize(310, 324);
    FinishStretchingForm(bnClkStretching, ClauseStruct()->m_ClockStretch, ClauseStruct()->m_fClkStretching);
}

SMBus_Trigger::~SMBus_Trigger() = default;

SMBus_ClauseStruct *SMBus_Trigger::ClauseStruct() const
{
    // The cast holds because the constructor supplies an SMBus_ClauseStruct as the clause
    // structure.
    return static_cast<SMBus_ClauseStruct *>(clause.get());
}

I2CFamilyTriggerForm SMBus_Trigger::BuildForm(ClauseDialogLayout layout)
{
    const bool scope = layout == ClauseDialogLayout::Scope;
    const ClauseFormFrame frame = BeginClauseForm(this, staticMetaObject, QStringLiteral("SMBus_Trigger"));
    if (scope)
        setFont(QFont(QStringLiteral("Arial"), 10));
    QVBoxLayout *column = frame.column;

    groupBox_3 = AddPortChannelGroup(column, *this, tr("Channel"), tr("I2C Port"), QStringLiteral("LA Port"), tr("SMBCLK"),
                                     tr("SMBDAT"));

    gbSelProtocols = new QGroupBox(tr("Protocols Select"), this);
    gbSelProtocols->setObjectName(QStringLiteral("gbSelProtocols"));
    auto *verticalLayout_3 = new QVBoxLayout(gbSelProtocols);
    cbMainProtocols = new QComboBox(gbSelProtocols);
    cbMainProtocols->setObjectName(QStringLiteral("cbMainProtocols"));
    cbSubProtocols = new QComboBox(gbSelProtocols);
    cbSubProtocols->setObjectName(QStringLiteral("cbSubProtocols"));
    verticalLayout_3->addWidget(cbMainProtocols);
    verticalLayout_3->addWidget(cbSubProtocols);
    column->addWidget(gbSelProtocols);

    auto *horizontalLayout_3 = new QHBoxLayout;
    ckClkStretching = new QCheckBox(tr("Clock Stretching"), this);
    ckClkStretching->setObjectName(QStringLiteral("ckClkStretching"));
    bnClkStretching = new QToolButton(this);
    bnClkStretching->setObjectName(QStringLiteral("bnClkStretching"));
    bnClkStretching->setText(QStringLiteral("..."));
    bnClkStretching->setIcon(QIcon(scope ? QStringLiteral(":/Pic/res/WZK_BN_ADV.png")
                                         : QStringLiteral(":/icon/res/WZK_BN_ADV.png")));
    horizontalLayout_3->addWidget(ckClkStretching);
    horizontalLayout_3->addWidget(bnClkStretching);
    column->addLayout(horizontalLayout_3);

    AddSimpleTriggers(column, tr("Simple Trigger"),
                      {QT_TR_NOOP("Start of frame"), QT_TR_NOOP("Repeat Start"), QT_TR_NOOP("Stop of frame"),
                       QT_TR_NOOP("ACK"), QT_TR_NOOP("NACK")},
                      &ckPEC, QT_TR_NOOP("Check PEC"));

    EndFamilyForm(frame);
    if (scope) {
        UseScopeButtonIcons();
        resize(856, 633);
    } else {
        resize(846, 625);
    }

    return I2CFamilyTriggerFormOf(*this);
}

void SMBus_Trigger::ExchangeFamilyControls(bool toRecord)
{
    SMBus_ClauseStruct *family = ClauseStruct();
    if (toRecord) {
        family->m_fCheckPec = ckPEC->isChecked();
        // currentIndex is -1 while nothing is chosen; the max keeps that from being stored as 255.
        family->m_u8MainProtocol = uint8_t(std::max(0, cbMainProtocols->currentIndex()));
        family->m_u8SubProtocol = uint8_t(std::max(0, cbSubProtocols->currentIndex()));
        family->m_fClkStretching = ckClkStretching->isChecked();
        return;
    }
    ckPEC->setChecked(family->m_fCheckPec);
    // A stored number past the list shows row 0: main protocol 3 becomes SMBus, memory type 5
    // becomes DDR4.
    cbMainProtocols->setCurrentIndex(family->m_u8MainProtocol < 3 ? family->m_u8MainProtocol : 0);
    cbSubProtocols->setCurrentIndex(family->m_u8SubProtocol < 5 ? family->m_u8SubProtocol : 0);
    ckClkStretching->setChecked(family->m_fClkStretching);
    // Setting a combo box to the row it already has emits no signal, so the visibility of the
    // memory type is brought up to date here.
    UpdatePortControls();
}

void SMBus_Trigger::UpdatePortControls()
{
    UpdatePortState();
    cbSubProtocols->setVisible(cbMainProtocols->currentIndex() == kSmbusMainSpd);
}

// Moving the main protocol back to row 0 also runs its slot, which returns the editors to a typed
// command before ResetClauses. "Check PEC" and "Clock Stretching" keep their state.
void SMBus_Trigger::ApplyDefaults()
{
    DefaultFamilyControls();
    cbMainProtocols->setCurrentIndex(0);
    cbSubProtocols->hide();
    cbSubProtocols->setCurrentIndex(0);
    UpdatePortState();
    ResetClauses();
}

void SMBus_Trigger::on_cbMainProtocols_currentIndexChanged(int index)
{
    UpdatePortControls();
    for (int n = 0; n < kEventObjectCount; ++n) {
        SMBus_TrigObj *condition = ClauseStruct()->Condition(n);
        // The condition must hold the new protocol before SetMainProtocol runs, because the editor
        // picks its list from there. A condition without an editor still gets the value.
        condition->m_u8MainProtocol = uint8_t(index);
        if (SMBus_TrigObjWidget *editor = condition->EditorWidget())
            editor->SetMainProtocol();
    }
}

void SMBus_Trigger::on_cbSubProtocols_currentIndexChanged(int index)
{
    for (int n = 0; n < kEventObjectCount; ++n) {
        SMBus_TrigObj *condition = ClauseStruct()->Condition(n);
        // The type is stored under any main protocol, so a later change to SPD finds it, although
        // SetSubProtocol refills the list only under SPD.
        condition->m_u8SubProtocol = uint8_t(index);
        if (SMBus_TrigObjWidget *editor = condition->EditorWidget())
            editor->SetSubProtocol();
    }
}

// Unticking clears the three checks in m_ClockStretch. setChecked does not emit clicked, so
// loading a record through ExchangeFamilyControls does not run this and leaves the loaded settings
// alone.
void SMBus_Trigger::on_ckClkStretching_clicked(bool checked)
{
    EnableStretchingSettings(bnClkStretching, checked, ClauseStruct()->m_ClockStretch);
}

void SMBus_Trigger::on_bnClkStretching_clicked()
{
    // The settings dialog edits the working structure, so its answers reach the caller's record
    // only through this dialog's OK.
    cSetClkStretchingDlg dialog(clause.get(), cSetClkStretchingDlg::kBusSMBus, this);
    dialog.setWindowTitle(tr("Clock Stretching Settings"));
    modalDialogs().execDialog(dialog);
}
