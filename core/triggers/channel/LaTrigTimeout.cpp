/*
 * Carries a timeout condition between a stored settings block, the member fields and the form, and
 * builds the trigger block when the user confirms. Loading runs from SetTypeSetting through
 * LoadSettingsToForm into the widgets; typing runs the other way through ApplyFormChanges into the
 * fields and the picture. m_fLoading keeps the two apart, so widgets filled by code do not write
 * back. on_bnOK_clicked reads the widgets afresh and changes the fields and the settings block
 * only once the trigger block has been built.
 */
#include "core/triggers/channel/LaTrigTimeout.h"

#include "common/pictures/Pictures.h"
#include "core/triggers/channel/ChannelTrigTexts.h"
#include "core/triggers/channel/LaLabelSource.h"
#include "core/triggers/channel/TrigPreview.h"
#include "ui_LaTrigTimeout.h"

#include "common/triggers/LaTrigFwBlocks.h"
#include "common/triggers/RoundSampleRate.h"

#include <algorithm>
#include <cmath>

using namespace jx::triggers;

namespace {

const char kTimeRed[] = "color:red";

} // namespace

LaTrigTimeout::LaTrigTimeout(LPTRIG trig, QWidget *parent, ChannelTrigHost host)
    : LaLabelTrigDlg(trig, parent, host), ui(std::make_unique<Ui::LaTrigTimeout>())
{
    InitPictures();
    ui->setupUi(this);
    m_strLabel.clear();
    // setupUi has connected the on_... slots by name, so filling widgets from here on raises them;
    // the flag keeps ApplyFormChanges out until the constructor is done.
    m_fLoading = true;
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    ui->lbTimeRange->setText(tr("Range") + QStringLiteral(": 1us ") + tr("to") + QStringLiteral(" 5min"));
    BindLabelRow(ui->cbChLabelSel, ui->cbChValue, ui->edChValue);
    ui->spPassCount->setRange(0, 0xFFFFFF);
    resize(427, 312);
    FixSize();
    ResetSettings();
    // Must follow ResetSettings, which zeroes the count. The spin box takes it over at the next
    // LoadSettingsToForm, at the latest when the dialog is shown.
    m_iPassCount = LentPassCount();
    m_fLoading = false;
}

LaTrigTimeout::~LaTrigTimeout() = default;

void LaTrigTimeout::SetTypeSetting(void *block)
{
    m_fLoading = true;
    VirtualMultiTrig_UI::SetTypeSetting(block);
    if (block) {
        const auto s = ReadSetting<TimeoutTrigSetting>(block);
        m_i64Value = s.value;
        // The block's time is unsigned; a stored time past the signed range is held at 5 min.
        m_i64Time = s.timeNs > uint64_t(kMaxTimeNs) ? kMaxTimeNs : int64_t(s.timeNs);
        m_iUnit = s.unit;
        // Bit 0 of the flags means that any value will do; on_bnOK_clicked writes it back without
        // touching the other bits.
        m_fAnyValue = s.flags & 0x01;
        m_strLabel = LabelNameOf(s.labelName);
        ui->spPassCount->setValue(int(std::min<uint32_t>(LentPassCount(), 0xFFFFFF)));
        // Settings for a label that the source does not offer are dropped as a whole: value, time,
        // match flag and pass count go back to their defaults.
        if (!HasLabel(m_strLabel))
            ResetSettings();
    }
    LoadSettingsToForm();
    UpdateUnitButton();
    m_fLoading = false;
}

// 10000 ns in unit 2 shows as "10.000" us. The label, the match flag and the pass count are left
// alone, so the Default button keeps them.
void LaTrigTimeout::DefaultValueAndTime()
{
    m_i64Value = 0;
    m_i64Time = 10000;
    m_iUnit = 2;
    m_iLabelWidth = 1;
}

void LaTrigTimeout::ResetSettings()
{
    m_strLabel.clear();
    DefaultValueAndTime();
    m_iPassCount = 0;
    m_fAnyValue = false;
    LoadSettingsToForm();
    ui->edTimeValue->setStyleSheet(QString());
}

void LaTrigTimeout::LoadSettingsToForm()
{
    // The flag is saved and restored instead of cleared, because SetTypeSetting and the
    // constructor call this while they are still loading themselves.
    const bool loading = m_fLoading;
    m_fLoading = true;
    if (LoadLabelRow()) {
        m_iUnit = ClampTimeUnit(m_iUnit);
        ui->edTimeValue->setStyleSheet(QString());
        ui->edTimeValue->setText(TimeFieldText(m_i64Time, m_iUnit));
        ui->spPassCount->setValue(int(std::min<uint32_t>(m_iPassCount, 0xFFFFFF)));
        ui->ckMatch->setChecked(!m_fAnyValue);
        // Set by hand because setChecked does not raise clicked, so on_ckMatch_clicked does not
        // run here.
        ui->cbChValue->setEnabled(!m_fAnyValue);
        ui->edChValue->setEnabled(!m_fAnyValue);
        UpdateUnitButton();
        UpdatePreview();
    }
    m_fLoading = loading;
}

void LaTrigTimeout::ApplyFormChanges()
{
    if (m_fLoading)
        return;
    ReadLabelRow();
    bool ok = false;
    // The number counts in the current unit: "10.5" in unit 2 becomes 10500 ns. Unreadable text
    // turns red and leaves m_i64Time at its last value; more than 5 min turns red too but is held
    // at the limit, so 301 s becomes 300000000000 ns.
    const double number = ui->edTimeValue->text().trimmed().toDouble(&ok);
    const double ns = number * double(TimeUnitFactorNs(m_iUnit));
    if (!ok || !std::isfinite(ns)) {
        ui->edTimeValue->setStyleSheet(QString::fromLatin1(kTimeRed));
    } else if (ns > double(kMaxTimeNs)) {
        m_i64Time = kMaxTimeNs;
        ui->edTimeValue->setStyleSheet(QString::fromLatin1(kTimeRed));
    } else {
        m_i64Time = ClampToInt64(ns);
        ui->edTimeValue->setStyleSheet(QString());
    }
    m_fAnyValue = !ui->ckMatch->isChecked();
    UpdatePreview();
}

void LaTrigTimeout::UpdateUnitButton()
{
    m_iUnit = ClampTimeUnit(m_iUnit);
    ui->pbTimeUnit->setText(TimeUnitName(m_iUnit));
}

void LaTrigTimeout::UpdatePreview()
{
    // Zero or negative entries can stand in the field while typing; the picture is drawn with at
    // least 1 ns.
    const int64_t t = std::clamp<int64_t>(m_i64Time, 1, kMaxTimeNs);
    ui->lbTrigPreview->setPixmap(DrawTimeoutPreview(ui->lbTrigPreview->size(), m_iLabelWidth, m_i64Value, m_fAnyValue, t));
}

void LaTrigTimeout::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    LoadSettingsToForm();
    // LoadSettingsToForm draws only if LoadLabelRow succeeds; this call gives the picture in
    // either case.
    UpdatePreview();
}

void LaTrigTimeout::on_cbChLabelSel_currentIndexChanged(int) { ApplyFormChanges(); }
void LaTrigTimeout::on_cbChValue_currentIndexChanged(int) { ApplyFormChanges(); }
void LaTrigTimeout::on_edTimeValue_textChanged(const QString &) { ApplyFormChanges(); }

void LaTrigTimeout::on_edChValue_textChanged(const QString &arg1)
{
    MarkValueRange(ui->edChValue, arg1, m_iLabelWidth);
    ApplyFormChanges();
}

void LaTrigTimeout::on_pbTimeUnit_clicked()
{
    // Steps through units 1 to 4 and back to 1. The typed number stays and takes on the new unit,
    // 10 us turning into 10 ms, which is why ApplyFormChanges must read the field again.
    m_iUnit = m_iUnit >= 4 ? 1 : m_iUnit + 1;
    UpdateUnitButton();
    ApplyFormChanges();
}

void LaTrigTimeout::on_bnCancel_clicked() { reject(); }

void LaTrigTimeout::on_bnDefault_clicked()
{
    DefaultValueAndTime();
    LoadSettingsToForm();
}

void LaTrigTimeout::on_ckMatch_clicked()
{
    m_fAnyValue = !ui->ckMatch->isChecked();
    ui->cbChValue->setEnabled(!m_fAnyValue);
    ui->edChValue->setEnabled(!m_fAnyValue);
    UpdatePreview();
}

void LaTrigTimeout::on_bnOK_clicked()
{
    ChannelMask128 valueMask, careMask;
    const int64_t value = ReadLabelPattern(valueMask, careMask);
    bool ok = false;
    const double ns = ui->edTimeValue->text().trimmed().toDouble(&ok) * double(TimeUnitFactorNs(m_iUnit));
    // Text that is no number counts as 0 and so fails the lower limit below.
    const int64_t time = ok ? ClampToInt64(ns) : 0;
    // The range the dialog shows: below 1 us (or no number) is refused, above 5 min held there.
    if (time < kMinTimeNs) {
        Warn(tr("The time must be at least 1 us."));
        return;
    }
    const uint64_t timeNs = std::min<uint64_t>(uint64_t(time), uint64_t(kMaxTimeNs));
    const bool anyValue = !ui->ckMatch->isChecked();
    const QString label = ui->cbChLabelSel->currentText();

    // Built on a copy: a refused block leaves the record, the settings and the dialog as they were.
    LaTrigRecord built = m_Record;
    // The timeout block is laid over the start of the record copy, so building the block fills in
    // the copy directly.
    auto *block = reinterpret_cast<LaTimeoutFwBlock *>(&built);
    if (!BuildTimeoutFwBlock(*block, valueMask, careMask, timeNs, RoundSampleRate(m_i64SampleRate), anyValue, false)) {
        Warn(tr("The trigger cannot be set: a timeout watches at most 40 channels, and the time must fit the "
                "counter at this sample rate."));
        return;
    }
    m_i64Value = value;
    m_i64Time = int64_t(timeNs);
    m_fAnyValue = anyValue;
    m_strLabel = label;
    EditTypeSetting<TimeoutTrigSetting>([&](TimeoutTrigSetting &s) {
        s.value = value;
        s.timeNs = timeNs;
        s.unit = m_iUnit;
        WriteLabelName(s.labelName, label);
        s.flags = uint8_t((s.flags & ~0x01) | (anyValue ? 0x01 : 0));
    });
    // The channels the block watches (the level groups are not part of the timeout layout).
    uint64_t care = 0;
    // Five bytes make one 40-bit mask, byte k supplying bits 8k to 8k+7. With careBits[1] = 0x01,
    // bit 8 is set and channels[8] goes into the list.
    for (int k = 0; k < 5; ++k)
        care |= uint64_t(block->careBits[k]) << (8 * k);
    std::vector<int32_t> watched;
    for (int k = 0; k < kTimeoutChannelRoom; ++k)
        if ((care >> k) & 1u)
            watched.push_back(block->channels[k]);
    AcceptBuilt(built, uint32_t(ui->spPassCount->value()), watched);
}
