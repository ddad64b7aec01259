#include "core/triggers/protocol/i2c/SetI2CTimingViolationDlg.h"

#include "common/pictures/Pictures.h"
#include "core/triggers/protocol/i2c/I2C_ClauseStruct.h"
#include "ui_SetI2CTimingViolationDlg.h"

#include "core/triggers/protocol/i2c/CappedIntValidator.h"

namespace {

struct Row
{
    int limit;        // index in I2CTimingLimits
    int shownWhenOff; // ns shown on open for a check that is off
    int defaultNs;    // text set by Default
};

// tSU;STA, tSU;DAT, tSU;STO, tLOW, tHD;STA, tHD;DAT, tBUF, tHIGH
constexpr Row kRowTable[SetI2CTimingViolationDlg::kRows] = {
    {0, 800, 800}, {2, 50, 50}, {4, 800, 800}, {6, 800, 800},
    {1, 800, 800}, {3, 25, 50}, {5, 2500, 2500}, {7, 300, 300},
};

} // namespace

SetI2CTimingViolationDlg::SetI2CTimingViolationDlg(I2C_ClauseStruct *structure, QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::SetI2CTimingViolationDlg>())
    , m_pStruct(structure)
{
    InitPictures();
    ui->setupUi(this);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    for (int r = 0; r < kRows; ++r)
        Entry(r)->setValidator(new CappedIntValidator(kMinNs, kMaxNs, Entry(r)));
    if (m_pStruct && m_pStruct->m_TimingLimits.enable) {
        for (int r = 0; r < kRows; ++r) {
            const uint16_t limit = m_pStruct->m_TimingLimits.limits[kRowTable[r].limit];
            Check(r)->setChecked(limit != 0);
            Entry(r)->setText(QString::number(limit != 0 ? int(limit) * 5 : kRowTable[r].shownWhenOff));
        }
    } else {
        ApplyDefault();
    }
}

SetI2CTimingViolationDlg::~SetI2CTimingViolationDlg() = default;

int SetI2CTimingViolationDlg::LimitIndex(int row)
{
    return row >= 0 && row < kRows ? kRowTable[row].limit : -1;
}

QCheckBox *SetI2CTimingViolationDlg::Check(int row) const
{
    QCheckBox *const boxes[kRows] = {ui->ckSTAtSU, ui->ckDATtSU, ui->ckSTOtSU, ui->cktLow,
                                     ui->ckSTAtHD, ui->ckDATtHD, ui->cktBuf,   ui->cktHigh};
    return row >= 0 && row < kRows ? boxes[row] : nullptr;
}

QLineEdit *SetI2CTimingViolationDlg::Entry(int row) const
{
    QLineEdit *const entries[kRows] = {ui->letSTAtSU, ui->leDATtSU, ui->leSTOtSU, ui->letLow,
                                       ui->letSTAtHD, ui->leDATtHD, ui->letBuf,   ui->letHigh};
    return row >= 0 && row < kRows ? entries[row] : nullptr;
}

void SetI2CTimingViolationDlg::ApplyDefault()
{
    // The form only: the structure, and the record it encodes into, change on OK alone.
    for (int r = 0; r < kRows; ++r) {
        Check(r)->setChecked(false);
        Entry(r)->setEnabled(false);
        Entry(r)->setText(QString::number(kRowTable[r].defaultNs));
    }
}

void SetI2CTimingViolationDlg::on_ckSTAtSU_clicked(bool checked) { ui->letSTAtSU->setEnabled(checked); }
void SetI2CTimingViolationDlg::on_ckDATtSU_clicked(bool checked) { ui->leDATtSU->setEnabled(checked); }
void SetI2CTimingViolationDlg::on_ckSTOtSU_clicked(bool checked) { ui->leSTOtSU->setEnabled(checked); }
void SetI2CTimingViolationDlg::on_cktLow_clicked(bool checked) { ui->letLow->setEnabled(checked); }
void SetI2CTimingViolationDlg::on_ckSTAtHD_clicked(bool checked) { ui->letSTAtHD->setEnabled(checked); }
void SetI2CTimingViolationDlg::on_ckDATtHD_clicked(bool checked) { ui->leDATtHD->setEnabled(checked); }
void SetI2CTimingViolationDlg::on_cktBuf_clicked(bool checked) { ui->letBuf->setEnabled(checked); }
void SetI2CTimingViolationDlg::on_cktHigh_clicked(bool checked) { ui->letHigh->setEnabled(checked); }

void SetI2CTimingViolationDlg::on_bnDefault_clicked()
{
    ApplyDefault();
}

void SetI2CTimingViolationDlg::on_bnOK_clicked()
{
    if (m_pStruct) {
        I2CTimingLimits &limits = m_pStruct->m_TimingLimits;
        bool any = false;
        for (int r = 0; r < kRows; ++r) {
            uint16_t limit = 0;
            if (Check(r)->isChecked()) {
                any = true;
                bool ok = false;
                const int ns = Entry(r)->text().toInt(&ok);
                limit = ok && ns > 0 ? uint16_t(ns / 5) : 0;
            }
            limits.limits[kRowTable[r].limit] = limit;
        }
        limits.enable = any;
    }
    accept();
}

void SetI2CTimingViolationDlg::on_bnCancel_clicked()
{
    reject();
}
