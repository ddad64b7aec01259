/*
 * Keeps a threshold on a scale of slider positions and shows it as volts inside a progress bar.
 * The bar holds the value that is read back: the slider, the presets and the setters all end
 * there, and the text is made from the bar's position. A slider move reaches the bar first, then
 * the slot that renews the text and emits the widget's signal. Children are wired to their slots
 * by object name, so those names and the slot names must change together. The Schmitt state locks
 * the threshold controls through the text of its button.
 */
#include "apps/mixscope/widgets/cThresWidget.h"

#include "apps/mixscope/tables/ThresholdPresetNames.h"
#include "apps/mixscope/widgets/FormGeometry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QGroupBox>
#include <QProgressBar>
#include <QSlider>
#include <QToolButton>

#include <cstdlib>

cThresWidget::cThresWidget(QWidget *parent)
    : QWidget(parent)
{
    setObjectName("cThresWidget");
    resize(570, 110);
    QFont f("Arial", 10);
    f.setWeight(QFont::Normal);
    setFont(f);

    m_GPThres = new QGroupBox(this);
    m_GPThres->setObjectName("m_GPThres");
    m_GPThres->setGeometry(FormRect(10, 0, 560, 100));
    m_ThresProgress = new QProgressBar(m_GPThres);
    m_ThresProgress->setObjectName("m_ThresProgress");
    m_ThresProgress->setGeometry(FormRect(10, 30, 270, 60));
    m_ThresProgress->setTextVisible(true);
    m_ThresProgress->setAlignment(Qt::AlignCenter);
    m_ThresSlider = new QSlider(Qt::Horizontal, m_GPThres);
    m_ThresSlider->setObjectName("m_ThresSlider");
    m_ThresSlider->setGeometry(FormRect(10, 60, 270, 90));
    m_CBSelectThres = new QComboBox(m_GPThres);
    m_CBSelectThres->setObjectName("m_CBSelectThres");
    m_CBSelectThres->setGeometry(FormRect(280, 30, 540, 60));
    m_ckSchmitt = new QCheckBox(m_GPThres);
    m_ckSchmitt->setObjectName("m_ckSchmitt");
    m_ckSchmitt->setGeometry(FormRect(400, 70, 480, 90));
    m_bnSchmitt = new QToolButton(m_GPThres);
    m_bnSchmitt->setObjectName("m_bnSchmitt");
    m_bnSchmitt->setGeometry(FormRect(490, 70, 540, 90));
    m_bnSchmitt->setToolButtonStyle(Qt::ToolButtonTextOnly);

    // The bar follows the slider before the slider's own handler renews the text from the bar.
    connect(m_ThresSlider, &QSlider::valueChanged, m_ThresProgress, &QProgressBar::setValue);
    RetranslateUi();
    // Connects the on_<object name>_<signal> slots, so it needs the object names set above. It
    // comes after the bar's own connection because Qt calls slots in the order they were
    // connected.
    QMetaObject::connectSlotsByName(this);

    m_ThresProgress->setRange(m_iSliderMin, m_iSliderMax);
    m_ThresSlider->setRange(m_iSliderMin, m_iSliderMax);
    {
        // Quiet while the start value is put in place: nobody listens yet, and the list is
        // filled before any handler may see it.
        const QSignalBlocker block(m_ThresSlider);
        // Position of 1600 mV: (1600 + 6000) / 10 = 760.
        m_ThresSlider->setValue((1600 - m_iOffset) / m_iStep);
    }
    // The blocked slider could not move the bar, so the bar gets its start value here.
    UpdateThresText(1600);
    m_iDecimalsMode = 0;
    m_ckSchmitt->hide();
    m_bnSchmitt->hide();
}

void cThresWidget::RetranslateUi()
{
    m_GPThres->setTitle(tr("Threshold"));
    m_ckSchmitt->setText(tr("Schmitt"));
    // Set only when empty, so that an "ON" survives a change of language.
    if (m_bnSchmitt->text().isEmpty())
        m_bnSchmitt->setText("...");
    // Clearing and refilling the list changes its index, which would otherwise reach ApplyPreset.
    const QSignalBlocker block(m_CBSelectThres);
    const int current = m_CBSelectThres->currentIndex();
    m_CBSelectThres->clear();
    m_CBSelectThres->addItem(tr("Quick Setup"));
    for (const char *const *name = ThresholdPresetNames; **name; ++name)
        m_CBSelectThres->addItem(tr(*name));
    // The index is -1 on the first fill; row 0, the heading, is chosen then.
    m_CBSelectThres->setCurrentIndex(current < 0 ? 0 : current);
}

void cThresWidget::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        RetranslateUi();
    QWidget::changeEvent(event);
}

// Works on the magnitude and adds the sign last, because -500 mV has 0 whole volts and would lose
// its minus. With two decimals, position 760 is 1600 mV, 160 units, "1.60V".
QString cThresWidget::ThresholdTextAt(int position) const
{
    const int q = m_iOffset + position * m_iStep;
    // Rounded in whole units of the last decimal, so that a carry goes into the volts (1950 mV
    // with one decimal is 2.0V, not 1.10V).
    const int unit = m_iDecimalsMode < 1 ? 10 : 100;
    const int digits = m_iDecimalsMode < 1 ? 2 : 1;
    const int magnitude = std::abs(q);
    const int units = (magnitude + unit / 2) / unit;
    const int perVolt = 1000 / unit;
    QString text = QString("%1.%2V").arg(units / perVolt).arg(units % perVolt, digits, 10, QChar('0'));
    if (q < 0)
        text.prepend('-');
    return text;
}

void cThresWidget::UpdateThresText(int millivolts)
{
    // The cast turns a negative value carried as unsigned 16 bits back: 65036 becomes -500,
    // position 550. The division drops what lies between two steps, so 1605 also gives 760.
    const int position = (int(int16_t(millivolts)) - m_iOffset) / m_iStep;
    if (position >= m_iSliderMin && position <= m_iSliderMax)
        m_ThresProgress->setValue(position);
    m_ThresProgress->setFormat(ThresholdTextAt(m_ThresProgress->value()));
}

int cThresWidget::GetThreshold() const
{
    // Read from the bar, so a value set by SetThresholdText counts although the slider did not
    // move.
    return m_ThresProgress->value() * m_iStep + m_iOffset;
}

void cThresWidget::SetThreshold(int millivolts)
{
    UpdateThresText(millivolts);
    // Takes the bar's position, so a value off the scale leaves the slider in step with the
    // unchanged bar.
    m_ThresSlider->setValue(m_ThresProgress->value());
}

void cThresWidget::SetThresholdText(int millivolts)
{
    UpdateThresText(millivolts);
}

void cThresWidget::SetThresEnabled(bool enabled)
{
    m_GPThres->setEnabled(enabled);
    setEnabled(enabled);
}

void cThresWidget::SetControlsEnabled(bool enabled)
{
    // The Schmitt box is left out, so that it can still be switched off while these are locked.
    m_ThresSlider->setEnabled(enabled);
    m_CBSelectThres->setEnabled(enabled);
    m_ThresProgress->setEnabled(enabled);
}

void cThresWidget::ShowSchmitt(bool show)
{
    m_ckSchmitt->setVisible(show);
    m_bnSchmitt->setVisible(show);
}

void cThresWidget::SetSchmitt(bool on)
{
    m_ckSchmitt->setChecked(on);
    if (on)
        m_bnSchmitt->setText("ON");
    // setChecked does not emit clicked, so the handler is called directly, after the text it tests
    // has been set.
    on_m_ckSchmitt_clicked(on);
}

QString cThresWidget::GetSchmittText() const
{
    return m_bnSchmitt->text();
}

void cThresWidget::SetExtraValues(int v0, int v1, int v2, int v3, int v4, int v5, int v6, int v7)
{
    const int values[8] = {v0, v1, v2, v3, v4, v5, v6, v7};
    std::copy(values, values + 8, m_aExtra);
}

void cThresWidget::on_m_ThresSlider_valueChanged(int)
{
    // The bar already has the new position through the connection made first in the constructor.
    m_ThresProgress->setFormat(ThresholdTextAt(m_ThresProgress->value()));
    emit sig_m_ThresSlider_valueChanged();
}

void cThresWidget::ApplyPreset(int index)
{
    // Row 0 is the heading, so row 1 takes entry 0 of the table. This test also ends the nested
    // call that the reset to row 0 below sets off.
    if (index <= 0 || index > int(kThresholdPresetCount))
        return;
    UpdateThresText(ThresholdPresetMillivolts[index - 1]);
    m_ThresSlider->setValue(m_ThresProgress->value());
    m_CBSelectThres->setCurrentIndex(0);
}

void cThresWidget::on_m_CBSelectThres_currentIndexChanged(int index)
{
    ApplyPreset(index);
}

void cThresWidget::on_m_CBSelectThres_activated(int index)
{
    ApplyPreset(index);
}

void cThresWidget::on_m_bnSchmitt_clicked()
{
}

void cThresWidget::on_m_ckSchmitt_clicked(bool checked)
{
    m_bnSchmitt->setEnabled(checked);
    if (!checked)
        m_bnSchmitt->setText("...");
    // The Schmitt input does not use the threshold.
    SetControlsEnabled(!(checked && m_bnSchmitt->text() == "ON"));
}
