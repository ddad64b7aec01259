#include "core/triggers/protocol/i2c/cSetClkStretchingDlg.h"

#include "common/pictures/Pictures.h"
#include "core/triggers/clause/cClauseTrig_Virtual.h"
#include "core/triggers/protocol/i2c/ClockStretchHolder.h"
#include "ui_cSetClkStretchingDlg.h"

#include "core/triggers/protocol/i2c/CappedIntValidator.h"

using jx::triggers::ClockStretchSettings;

cSetClkStretchingDlg::cSetClkStretchingDlg(cClauseTrig_Virtual *structure, int busKind, QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::cSetClkStretchingDlg>())
    , m_pSettings(dynamic_cast<ClockStretchHolder *>(structure))
    , m_iBusKind(busKind)
{
    InitPictures();
    ui->setupUi(this);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    ui->leTimeout->setValidator(new CappedIntValidator(0, int(ClockStretchSettings::kMaxTimeoutNs), ui->leTimeout));

    const ClockStretchSettings held = m_pSettings ? m_pSettings->ClockStretch() : ClockStretchSettings{};
    if (held.clockStretchCheck || held.timeoutCheck || held.violationCheck) {
        ui->ckTrigClkStretching->setChecked(held.clockStretchCheck);
        ui->ckTrigTimeout->setChecked(held.timeoutCheck);
        ui->ckViolation->setChecked(held.violationCheck);
        ui->leTimeout->setText(held.timeoutCheck ? QString::number(held.timeoutNs) : QString());
    } else {
        ApplyDefault();
    }
}

cSetClkStretchingDlg::~cSetClkStretchingDlg() = default;

void cSetClkStretchingDlg::ApplyDefault()
{
    ui->ckTrigClkStretching->setChecked(false);
    ui->ckTrigTimeout->setChecked(false);
    ui->ckViolation->setChecked(false);
    ui->leTimeout->clear();
    ui->leTimeout->setEnabled(false);
    ui->lbTimeoutUnit->setEnabled(false);
}

void cSetClkStretchingDlg::on_ckTrigTimeout_clicked(bool checked)
{
    ui->leTimeout->setEnabled(checked);
    ui->lbTimeoutUnit->setEnabled(checked);
}

void cSetClkStretchingDlg::on_bnDefault_clicked()
{
    ApplyDefault();
}

void cSetClkStretchingDlg::on_bnOK_clicked()
{
    if (m_pSettings) {
        ClockStretchSettings &s = m_pSettings->ClockStretch();
        s.clockStretchCheck = ui->ckTrigClkStretching->isChecked();
        s.timeoutCheck = ui->ckTrigTimeout->isChecked();
        bool ok = false;
        const uint32_t timeout = ui->leTimeout->text().toUInt(&ok);
        s.timeoutNs = ok ? std::min(timeout, ClockStretchSettings::kMaxTimeoutNs) : 0;
        s.violationCheck = ui->ckViolation->isChecked();
    }
    accept();
}

void cSetClkStretchingDlg::on_bnCancel_clicked()
{
    reject();
}
