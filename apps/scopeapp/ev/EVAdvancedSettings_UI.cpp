/*
 * Edits a private copy of the general settings block. The constructor fills the form from that
 * copy, and the slots keep the time label and the two groups in step with the user. Only OK writes
 * to the copy, which the caller then reads through general(). Every duration shown comes from
 * captureDuration.
 */
#include "apps/scopeapp/ev/EVAdvancedSettings_UI.h"

#include "common/format/ScopeFormat.h"
#include "common/pictures/Pictures.h"

#include "ui_EVAdvancedSettings_UI.h"

#include <QPushButton>

EVAdvancedSettings_UI::EVAdvancedSettings_UI(const EV_SETTINGS_GENERAL &general, QWidget *parent)
    : QDialog(parent), ui(new Ui::EVAdvancedSettings), m_general(general)
{
    InitPictures();
    ui->setupUi(this);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    connect(ui->btnOKCancel, &QDialogButtonBox::rejected, this, &QDialog::reject);

    ui->lbDefaultClks->setText(QString::number(m_general.iDefaultClockCount) + tr(" clocks"));
    ui->lbDefaultCaptureTime->setText(durationText(m_general.iDefaultClockCount));
    // The spin box holds the count to its range (a stored 20000 shows 12000).
    ui->spClkCount->setValue(int(qMin<uint32_t>(m_general.iClockCount, 1000000)));
    // Set by hand as well, because valueChanged is not emitted when setValue leaves the value as
    // it was.
    ui->lbCustomTime->setText(durationText(ui->spClkCount->value()));
    if (m_general.fDefaultClockCount)
        ui->raDefault->setChecked(true);
    else
        ui->raCustom->setChecked(true);
    // setChecked does not emit clicked, so the radio slots have not run yet.
    updateGroups();
}

EVAdvancedSettings_UI::~EVAdvancedSettings_UI() = default;

void EVAdvancedSettings_UI::updateGroups()
{
    ui->gbDefault->setEnabled(m_general.fDefaultClockCount != 0);
    ui->gbCustomized->setEnabled(m_general.fDefaultClockCount == 0);
}

int64_t EVAdvancedSettings_UI::captureDuration(const EV_SETTINGS_GENERAL &general, int64_t clocks)
{
    if (general.i64SampleRate == 0 || general.i64SampleRate > 1000000000000ULL)
        return -1;
    // Whole picoseconds per sample; the test above keeps it from being 0, as it divides below. At
    // 1000000000 samples per second it is 1000, so 3 clocks of 2500 ps make 7500 and come out as
    // 7000.
    const int64_t period = int64_t(1000000000000ULL / general.i64SampleRate);
    const int64_t clockTime = clocks * int64_t(general.i64ClockPeriod);
    return period * (clockTime / period);
}

QString EVAdvancedSettings_UI::durationText(int64_t clocks) const
{
    const int64_t ps = captureDuration(m_general, clocks);
    return ps < 0 ? QString() : dso::FormatTimeValue(double(ps), 3, true);
}

void EVAdvancedSettings_UI::on_raDefault_clicked(bool checked)
{
    ui->gbDefault->setEnabled(checked);
    ui->gbCustomized->setEnabled(!checked);
}

void EVAdvancedSettings_UI::on_raCustom_clicked(bool checked)
{
    ui->gbCustomized->setEnabled(checked);
    ui->gbDefault->setEnabled(!checked);
}

void EVAdvancedSettings_UI::on_spClkCount_valueChanged(int value)
{
    ui->lbCustomTime->setText(durationText(value));
}

void EVAdvancedSettings_UI::on_btnOKCancel_accepted()
{
    if (ui->raDefault->isChecked()) {
        m_general.fDefaultClockCount = 1;
    } else {
        // The count is stored for the custom choice only; under the default the earlier custom
        // count stays in the block.
        m_general.fDefaultClockCount = 0;
        m_general.iClockCount = uint32_t(ui->spClkCount->value());
    }
    accept();
}
