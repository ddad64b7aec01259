/*
 * Edits a pulse-width condition with one or two times and encodes it into a copy of the record on
 * OK. SetTypeSetting and LoadSettingsToForm bring stored entries into the fields and widgets,
 * while the change slots lead through ApplyFormChanges back into the fields, the preview and the
 * window height. m_fUpdating holds off that way back while code fills the widgets. ReencodeRecord
 * bypasses the form and works from the settings block alone.
 */
#include "core/triggers/channel/LaTrigWidth.h"

#include "common/pictures/Pictures.h"
#include "core/triggers/channel/ChannelTrigTexts.h"
#include "core/triggers/channel/LaLabelSource.h"
#include "core/triggers/channel/TrigPreview.h"
#include "ui_LaTrigWidth.h"

#include "common/triggers/WidthEncoders.h"

#include <algorithm>
#include <cmath>

using namespace jx::triggers;

namespace {

// The position in this list is the condition number used everywhere: by IsRange, the preview, the
// encoder and the stored settings. Reordering the texts would change the meaning of stored
// triggers.
const char *const kConditions[] = {"Time =", "Time !=", "Time >", "Time <=", "T1 < Time <= T2", "Time <= T1 or Time > T2"};

bool IsRange(int condition) { return condition == 4 || condition == 5; }

} // namespace

int64_t ReadTimeText(const QString &text, int unit, bool *ok)
{
    bool read = false;
    const double number = text.trimmed().toDouble(&read);
    // Text such as "inf" converts to a double but is not finite, so ok is false for it as well.
    if (ok)
        *ok = read && std::isfinite(number);
    // "1.5" in unit 2 gives 1500 ns.
    return read ? ClampToInt64(number * double(TimeUnitFactorNs(unit))) : 0;
}

LaTrigWidth::LaTrigWidth(LPTRIG trig, QWidget *parent, ChannelTrigHost host)
    : LaLabelTrigDlg(trig, parent, host), ui(std::make_unique<Ui::LaTrigWidth>())
{
    InitPictures();
    ui->setupUi(this);
    m_strLabel.clear();
    m_fUpdating = true;
    // With the offset off, BuildLabelPattern takes the label's channel numbers as they are instead
    // of lowering them by 4.
    m_fChannelOffset = false;
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    BindLabelRow(ui->cbChLabelSel, ui->cbChValue, ui->edChValue);
    // Adding the first entry to an empty combo box selects it and raises the condition slot;
    // m_fUpdating is already set, so ApplyFormChanges returns at once.
    for (const char *c : kConditions)
        ui->cbCondition->addItem(QString::fromLatin1(c));
    ui->spPassCount->setRange(0, 0xFFFFFF);
    ResetSettings();
    // Taken after ResetSettings, which would set it back to 0.
    m_iPassCount = LentPassCount();
    UpdateRangeRows();
    m_fUpdating = false;
    FixSize();
}

// Measures the height the layouts want for the rows visible now. showEvent keeps the first result
// as the reference, and ApplyFormChanges compares later ones with it.
int LaTrigWidth::FormHeightHint()
{
    // The layouts keep their hints until told that rows were shown or hidden.
    ui->gridLayout->invalidate();
    layout()->invalidate();
    return sizeHint().height();
}

LaTrigWidth::~LaTrigWidth() = default;

void LaTrigWidth::SetTypeSetting(void *block)
{
    m_fUpdating = true;
    VirtualMultiTrig_UI::SetTypeSetting(block);
    if (block) {
        const auto s = ReadSetting<WidthTrigSetting>(block);
        m_i64Value = s.value;
        m_i64T1 = s.t1Ns;
        m_iT1Unit = s.t1Unit;
        m_i64T2 = s.t2Ns;
        m_iT2Unit = s.t2Unit;
        m_strLabel = LabelNameOf(s.labelName);
        m_iCondition = s.condition;
        // The reset covers the label, value, times, units and pass count but not m_iCondition, so
        // the stored condition stays selected even if its label is gone.
        if (m_strLabel.isEmpty() || !HasLabel(m_strLabel))
            ResetSettings();
    }
    LoadSettingsToForm();
    UpdateUnitButtons();
    // Called directly because the combo box raises no signal when the loaded condition is the one
    // it already shows.
    UpdateRangeRows();
    m_fUpdating = false;
}

void LaTrigWidth::ReencodeRecord()
{
    if (!m_pTypeSetting || !m_pTrig)
        return;
    // Reads the stored entries and the trigger's own sample rate, not the form fields or
    // m_i64SampleRate, so it works without the dialog having been shown. The empty masks go with
    // the last argument, true, which keeps the pattern already in m_Record.
    const auto s = ReadSetting<WidthTrigSetting>(m_pTypeSetting);
    const ChannelMask128 none{0, 0};
    // The record's own pattern stays; only the timing follows the stored times and rate.
    EncodeWidthTrigger(m_Record, none, none, s.t1Ns, s.t2Ns, int64_t(m_pTrig->sampleRate), s.condition, true);
}

void LaTrigWidth::DefaultValueAndTimes()
{
    m_i64Value = 0;
    m_i64T1 = 10000;
    m_iT1Unit = 2;
    m_i64T2 = 20000;
    m_iT2Unit = 2;
    m_iLabelWidth = 1;
}

void LaTrigWidth::ResetSettings()
{
    m_strLabel.clear();
    DefaultValueAndTimes();
    m_iPassCount = 0;
    LoadSettingsToForm();
}

void LaTrigWidth::LoadSettingsToForm()
{
    // Restoring the earlier state lets this run inside SetTypeSetting or the constructor without
    // ending their quiet phase.
    const bool updating = m_fUpdating;
    m_fUpdating = true;
    if (LoadLabelRow()) {
        m_iT1Unit = ClampTimeUnit(m_iT1Unit);
        m_iT2Unit = ClampTimeUnit(m_iT2Unit);
        ui->edTimeValue->setText(TimeFieldText(m_i64T1, m_iT1Unit));
        ui->edTimeValue_2->setText(TimeFieldText(m_i64T2, m_iT2Unit));
        // A changed index runs on_cbCondition_currentIndexChanged even while loading; it stores
        // the same number again and sets the range rows, and only its ApplyFormChanges is held
        // off.
        ui->cbCondition->setCurrentIndex(m_iCondition);
        ui->spPassCount->setValue(int(std::min<uint32_t>(m_iPassCount, 0xFFFFFF)));
        UpdateUnitButtons();
        UpdatePreview();
    }
    m_fUpdating = updating;
}

void LaTrigWidth::ApplyFormChanges()
{
    if (m_fUpdating)
        return;
    ReadLabelRow();
    bool ok = false;
    const int64_t t1 = ReadTimeText(ui->edTimeValue->text(), m_iT1Unit, &ok);
    // Unreadable text or a time above 100 s leaves the last accepted time in place: typing 101 s
    // does not alter m_i64T1. This limit serves the preview only; on_bnOK_clicked passes what the
    // field says to the encoder.
    if (ok && t1 <= kMaxEditNs)
        m_i64T1 = t1;
    const int64_t t2 = ReadTimeText(ui->edTimeValue_2->text(), m_iT2Unit, &ok);
    if (ok && t2 <= kMaxEditNs)
        m_i64T2 = t2;
    UpdatePreview();
    // Rows shown or hidden change the height by theirs; the size is fixed again at the new one.
    // Before the first show the children count as hidden: the height follows from then on.
    const int hint = isVisible() ? FormHeightHint() : m_iHintHeight;
    // A reference of 0 means the dialog has not been shown yet, so nothing is resized. If the hint
    // goes from 300 to 330, the window grows by 30 and 330 becomes the new reference.
    if (m_iHintHeight > 0 && hint != m_iHintHeight) {
        // FixSize pinned both the minimum and the maximum size; they must be released first or
        // resize would have no effect.
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        resize(width(), height() + hint - m_iHintHeight);
        m_iHintHeight = hint;
        FixSize();
    }
}

void LaTrigWidth::UpdateUnitButtons()
{
    m_iT1Unit = ClampTimeUnit(m_iT1Unit);
    m_iT2Unit = ClampTimeUnit(m_iT2Unit);
    ui->pbTimeUnit->setText(TimeUnitName(m_iT1Unit));
    ui->pbTimeUnit_2->setText(TimeUnitName(m_iT2Unit));
}

void LaTrigWidth::UpdateRangeRows()
{
    const bool range = IsRange(m_iCondition);
    for (QWidget *w : {static_cast<QWidget *>(ui->edTimeValue_2), static_cast<QWidget *>(ui->pbTimeUnit_2),
                       static_cast<QWidget *>(ui->lbTime2), static_cast<QWidget *>(ui->lbTime1)})
        w->setVisible(range);
}

void LaTrigWidth::UpdatePreview()
{
    // The fields may hold zero or negative times taken while typing, so both are raised to at
    // least 1 ns for the drawing.
    const int64_t t1 = std::clamp<int64_t>(m_i64T1, 1, kMaxEditNs), t2 = std::clamp<int64_t>(m_i64T2, 1, kMaxEditNs);
    ui->lbTrigPreview->setPixmap(DrawWidthPreview(ui->lbTrigPreview->size(), m_iLabelWidth,
                                                  int64_t(uint64_t(m_i64Value) & 0xFFFFFFFFu), t1, t2, m_iCondition));
}

void LaTrigWidth::showEvent(QShowEvent *)
{
    LoadSettingsToForm();
    UpdatePreview();
    // Measured on the first show only, when child visibility counts; afterwards ApplyFormChanges
    // keeps it in step with the window height.
    if (m_iHintHeight == 0)
        m_iHintHeight = FormHeightHint();
}

void LaTrigWidth::on_cbChLabelSel_currentIndexChanged(int) { ApplyFormChanges(); }
void LaTrigWidth::on_cbChValue_currentIndexChanged(int) { ApplyFormChanges(); }
void LaTrigWidth::on_edTimeValue_textChanged(const QString &) { ApplyFormChanges(); }
void LaTrigWidth::on_edTimeValue_2_textChanged(const QString &) { ApplyFormChanges(); }

void LaTrigWidth::on_edChValue_textChanged(const QString &arg1)
{
    MarkValueRange(ui->edChValue, arg1, m_iLabelWidth);
    ApplyFormChanges();
}

void LaTrigWidth::on_pbTimeUnit_clicked()
{
    m_iT1Unit = m_iT1Unit >= 4 ? 1 : m_iT1Unit + 1;
    UpdateUnitButtons();
    ApplyFormChanges();
}

void LaTrigWidth::on_pbTimeUnit_2_clicked()
{
    m_iT2Unit = m_iT2Unit >= 4 ? 1 : m_iT2Unit + 1;
    UpdateUnitButtons();
    ApplyFormChanges();
}

void LaTrigWidth::on_cbCondition_currentIndexChanged(int index)
{
    // The order matters: UpdateRangeRows reads the new condition, and ApplyFormChanges measures
    // the height after the rows have been shown or hidden.
    m_iCondition = index;
    UpdateRangeRows();
    ApplyFormChanges();
}

void LaTrigWidth::on_bnCancel_clicked() { reject(); }

void LaTrigWidth::on_bnDefault_clicked()
{
    DefaultValueAndTimes();
    LoadSettingsToForm();
    UpdateRangeRows();
}

void LaTrigWidth::on_bnOK_clicked()
{
    ChannelMask128 valueMask, careMask;
    const int64_t value = ReadLabelPattern(valueMask, careMask);
    // Unreadable text reads as 0 here without a separate check; judging the times is left to
    // EncodeWidthTrigger.
    const int64_t t1 = ReadTimeText(ui->edTimeValue->text(), m_iT1Unit);
    const int64_t t2 = ReadTimeText(ui->edTimeValue_2->text(), m_iT2Unit);
    const QString label = ui->cbChLabelSel->currentText();
    const int condition = ui->cbCondition->currentIndex();

    // Encoded on a copy: a refused condition leaves the record, the settings and the dialog.
    LaTrigRecord built = m_Record;
    // The last argument is false here, unlike in ReencodeRecord: the pattern comes from the masks
    // just read from the label row.
    if (!EncodeWidthTrigger(built, valueMask, careMask, t1, t2, m_i64SampleRate, condition, false)) {
        Warn(tr("The trigger cannot be set: the times must be positive and fit the counters at this sample rate, "
                "and a pulse of a few samples may span at most 16 levels."));
        return;
    }
    m_i64Value = value;
    m_i64T1 = t1;
    m_i64T2 = t2;
    m_strLabel = label;
    m_iCondition = condition;
    // These entries are what ReencodeRecord later reads, so units and label are stored along with
    // the times in nanoseconds.
    EditTypeSetting<WidthTrigSetting>([&](WidthTrigSetting &s) {
        s.value = value;
        s.t1Ns = t1;
        s.t1Unit = m_iT1Unit;
        s.t2Ns = t2;
        s.t2Unit = m_iT2Unit;
        s.condition = condition;
        WriteLabelName(s.labelName, label);
    });
    AcceptBuilt(built, uint32_t(ui->spPassCount->value()), CollectTrigChannels(built));
}
