#include "core/triggers/protocol/i2c/I2C_Trigger.h"

#include "common/triggers/I2CFamilyRecord.h"
#include "core/seams/ModalDialogs.h"
#include "core/triggers/protocol/i2c/I2C_ClauseStruct.h"
#include "core/triggers/protocol/i2c/SetI2CTimingViolationDlg.h"
#include "core/triggers/protocol/i2c/cSetClkStretchingDlg.h"
#include "ui_I2C_Trigger.h"

#include <cstring>

using namespace jx::triggers;
using namespace jx::triggers::i2crec;

I2C_Trigger::I2C_Trigger(LPTRIG callerRecord, int, int channelCount, QWidget *parent, ClauseDialogLayout layout)
    : I2CFamilyTrigger(callerRecord, channelCount, parent, layout)
    , ui(std::make_unique<Ui::I2C_Trigger>())
{
    ui->setupUi(this);
    if (layout == ClauseDialogLayout::Scope) {
        ui->bnClkStretching->setIcon(QIcon(QStringLiteral(":/Pic/res/WZK_BN_ADV.png")));
        UseScopeLook(ui->bnDefault, ui->bnOK, ui->bnCancel);
    }
    SetupFamilyForm(I2CFamilyTriggerFormOf(*ui), std::make_unique<I2C_ClauseStruct>(callerRecord),
                    QFont(QStringLiteral("Arial"), 9));

    ExchangeSettings(false);
    I2C_ClauseStruct *family = ClauseStruct();
    if (!family->m_fValid) {
        ClearClockStretchChecks();
        ApplyDefaults();
    }
    ui->bnClkStretching->setEnabled(family->m_fClkStretchEnable);
    if (!family->m_fClkStretchEnable)
        ClearClockStretchChecks();
    SetOkButton(clause.get(), ui->bnOK);
}

I2C_Trigger::~I2C_Trigger() = default;

I2C_ClauseStruct *I2C_Trigger::ClauseStruct() const
{
    return static_cast<I2C_ClauseStruct *>(clause.get());
}

void I2C_Trigger::ClearClockStretchChecks()
{
    ClockStretchSettings &s = ClauseStruct()->m_ClockStretch;
    s.clockStretchCheck = false;
    s.timeoutCheck = false;
    s.violationCheck = false;
}

void I2C_Trigger::ExchangeFamilyControls(bool toRecord)
{
    if (toRecord)
        ClauseStruct()->m_fClkStretchEnable = ui->ckClkStretching->isChecked();
    else
        ui->ckClkStretching->setChecked(ClauseStruct()->m_fClkStretchEnable);
}

std::unique_ptr<uint8_t[]> I2C_Trigger::BuildFwBlock()
{
    // The structure keeps the exact nanoseconds; the record the count for the rate it was stored at.
    RefreshTimeoutCount(ClauseStruct()->m_ClockStretch.timeoutNs);
    return PackFamilyFwBlock();
}

void I2C_Trigger::ApplyDefaults()
{
    DefaultFamilyControls();
    ui->ckClkStretching->setChecked(false);
    on_ckClkStretching_clicked(false);
    UpdatePortState();
    ResetClauses();
}

void I2C_Trigger::on_bnTimingViolation_clicked()
{
    SetI2CTimingViolationDlg dialog(ClauseStruct(), this);
    dialog.setWindowTitle(tr("Timing Violation Settings"));
    modalDialogs().execDialog(dialog);
}

void I2C_Trigger::on_ckClkStretching_clicked(bool checked)
{
    ui->bnClkStretching->setEnabled(checked);
    if (!checked)
        ClearClockStretchChecks();
}

void I2C_Trigger::on_bnClkStretching_clicked()
{
    cSetClkStretchingDlg dialog(clause.get(), cSetClkStretchingDlg::kBusI2C, this);
    dialog.setWindowTitle(tr("Clock Stretching Settings"));
    if (modalDialogs().execDialog(dialog) == QDialog::Accepted)
        ClauseStruct()->m_u32TimeoutLoaded = ClauseStruct()->m_ClockStretch.timeoutNs;
}
