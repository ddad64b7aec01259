/*
 * Builds the PWM settings dialog and its two sub-dialogs, and moves values between their controls
 * and the plug-in's settings block. Opening loads the block, or defaults when it was never
 * written, into the controls. The rule methods then keep dependent controls consistent, each
 * calling or triggering the next from the draw box down to the speed box. The speed and encoder
 * dialogs write their results into the main dialog, which holds them until StoreSettings puts
 * everything into the block.
 */
#include "plugins/dec_pwm/PWMDlg.h"

#include "plugins/dec_pwm/PwmSettings.h"

#include "core/seams/ModalDialogs.h"
#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/dialog/DecodeRangeBox.h"
#include "plugins/framework/dialog/PluginMessageBox.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdlib>

namespace {

// Channels count from 0, so a device with 16 channels gives 15. A count of 0 gives 127, and counts
// above 128 are cut to 128, which gives 127 as well.
int highestChannel(const _PLUGINCFG *cfg) { return cfg->dwMaxCh ? int(std::min<uint32_t>(cfg->dwMaxCh, 128)) - 1 : 127; }

// A combo box with nothing selected reports -1; it is stored as 0 instead of turning into a huge
// unsigned number.
uint32_t comboIndex(const QComboBox *box) { return uint32_t(std::max(box->currentIndex(), 0)); }

// A stored index past the last item selects the first one, so a unit of 3 in the three-item list
// shows as seconds.
void selectOrFirst(QComboBox *box, uint32_t index) { box->setCurrentIndex(int(index) < box->count() ? int(index) : 0); }

// An exclusive group refuses to uncheck its checked button, so exclusivity is lifted for the loop
// and restored after it. Unchecking still emits toggled, so connected rules run with no button
// chosen.
void clearRadios(QButtonGroup *group)
{
    group->setExclusive(false);
    for (QAbstractButton *b : group->buttons())
        b->setChecked(false);
    group->setExclusive(true);
}

// Unchecking emits toggled if the button was checked, so its rules run from here. A plain push
// button is not checkable, so for it only the disabling has an effect.
void offAndDisabled(QAbstractButton *b)
{
    b->setChecked(false);
    b->setEnabled(false);
}

// The picker is created without a parent; the layout it is added to gives it one, and that parent
// deletes it.
CColorPicker *colourCombo()
{
    auto *c = new CColorPicker;
    c->InitItems();
    return c;
}

// The swatch beside "Draw Composed Curve ": the composed curve's colour while it is drawn.
class ComposedSwatch : public QWidget
{
public:
    // The check box is borrowed, not owned, and must live as long as the swatch does; both sit in
    // the same dialog.
    explicit ComposedSwatch(const QCheckBox *check) : m_check(check) { setFixedSize(24, 12); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        // The state is read from the check box at each paint, so whoever changes the box must also
        // have the swatch repainted. Unchecked, it takes the button colour and blends into the
        // dialog.
        QPainter p(this);
        p.fillRect(rect(), m_check->isChecked() ? CColorPicker::ToQColor(CColorPicker::GetColor(13))
                                                : palette().color(QPalette::Button));
    }

private:
    const QCheckBox *m_check;
};

} // namespace

namespace {

// The dialog's texts in Traditional and Simplified Chinese.
const DialogText kPwmTexts[] = {
    {"PWM Settings", "PWM 參數設定", "PWM 参数设置"},
    {"PWM Channel", "PWM 通道", "PWM 通道"},
    {"RPM Conversion(cycles/1 revolution )", "RPM 換算(週期數/每轉 )", "RPM 换算(周期数/每转 )"},
    {"Unit of period frame", "週期訊框單位", "周期帧单位"},
    {"Start Pulse:", "起始脈衝:", "起始脉冲:"},
    {"Duty Calculation:", "工作週期計算:", "占空比计算:"},
    {"Duty Cycle", "工作週期", "占空比"},
    {"Show 0%/100% Duty Cycle", "顯示 0%/100% 工作週期", "显示 0%/100% 占空比"},
    {"Draw PWM curve", "繪製 PWM 曲線", "绘制 PWM 曲线"},
    {"Source", "來源", "来源"},
    {"Time(X) - Duty(Y)", "時間(X) - 工作週期(Y)", "时间(X) - 占空比(Y)"},
    {"Time(X) - Freq.(Y)", "時間(X) - 頻率(Y)", "时间(X) - 频率(Y)"},
    {"Time(X) - RPM(Y)", "時間(X) - RPM(Y)", "时间(X) - RPM(Y)"},
    {"Draw 0 Hz", "繪製 0 Hz", "绘制 0 Hz"},
    {"Speed Curve", "轉速曲線", "转速曲线"},
    {"Encoder", "編碼器", "编码器"},
    {"Setting", "參數設定", "参数设置"},
    {"Curve", "曲線", "曲线"},
    {"Low", "低", "低"},
    {"High", "高", "高"},
};

} // namespace

// Creates the controls, connects the rules, then loads the values. Because the connections exist
// before loading, the rules already run while the controls are being filled, and load ends with a
// full pass to settle them.
CPWMDlg::CPWMDlg(_PLUGINCFG *cfg, QWidget *parent) : PluginSettingsDialog(cfg, parent)
{
    setWindowTitle(tr("PWM Settings"));
    SetDialogTexts(kPwmTexts);
    auto *layout = new QVBoxLayout(this);

    auto *setting = new QGroupBox(tr("Setting"));
    auto *settingGrid = new QGridLayout(setting);
    m_channelName = new QLabel(tr("PWM Channel"));
    m_spin = new QSpinBox;
    m_spin->setRange(0, highestChannel(cfg));
    m_channelLabel = new QLabel;
    settingGrid->addWidget(m_channelName, 0, 0);
    settingGrid->addWidget(m_channelLabel, 0, 1);
    settingGrid->addWidget(m_spin, 0, 2);
    m_cycles = new QComboBox;
    for (int i = 1; i <= 16; ++i)
        m_cycles->addItem(QString::number(i));
    settingGrid->addWidget(new QLabel(tr("RPM Conversion(cycles/1 revolution )")), 1, 0, 1, 2);
    settingGrid->addWidget(m_cycles, 1, 2);
    m_showFull = new QCheckBox(tr("Show 0%/100% Duty Cycle"));
    settingGrid->addWidget(m_showFull, 2, 0, 1, 3);
    m_unit = new QComboBox;
    m_unit->addItems({tr("s"), tr("ms"), tr("us")});
    settingGrid->addWidget(new QLabel(tr("Unit of period frame")), 3, 0, 1, 2);
    settingGrid->addWidget(m_unit, 3, 2);
    m_startPulse = new QComboBox;
    m_startPulse->addItems({tr("Low"), tr("High")});
    settingGrid->addWidget(new QLabel(tr("Start Pulse:")), 4, 0, 1, 2);
    settingGrid->addWidget(m_startPulse, 4, 2);
    m_dutyLevel = new QComboBox;
    m_dutyLevel->addItems({tr("Low"), tr("High")});
    settingGrid->addWidget(new QLabel(tr("Duty Calculation:")), 5, 0, 1, 2);
    settingGrid->addWidget(m_dutyLevel, 5, 2);

    auto *colour = new QGroupBox(tr("Color"));
    auto *colourGrid = new QGridLayout(colour);
    colourGrid->addWidget(new QLabel(tr("Duty Cycle")), 0, 0, 1, 2);
    static const char *const deciles[10] = {"0%~9%",   "10%~19%", "20%~29%", "30%~39%", "40%~49%",
                                            "50%~59%", "60%~69%", "70%~79%", "80%~89%", "90%~100%"};
    // The rows run from the highest decile down: k = 9 lands in row 1 and k = 0 in row 10. The
    // array index stays the decile number, which load and StoreSettings rely on.
    for (int k = 9; k >= 0; --k) {
        m_decile[k] = colourCombo();
        const int row = 1 + (9 - k);
        colourGrid->addWidget(new QLabel(tr(deciles[k])), row, 0);
        colourGrid->addWidget(m_decile[k], row, 1);
    }

    auto *range = new QGroupBox(tr("Range"));
    auto *rangeLayout = new QVBoxLayout(range);
    m_range = new DecodeRangeBox;
    rangeLayout->addWidget(m_range);

    auto *curve = new QGroupBox(tr("Curve"));
    auto *curveGrid = new QGridLayout(curve);
    m_drawCurve = new QCheckBox(tr("Draw PWM curve"));
    curveGrid->addWidget(m_drawCurve, 0, 0, 1, 4);
    m_source = new QCheckBox(tr("Source"));
    curveGrid->addWidget(m_source, 1, 0);
    // The alignment and curve kind buttons share one parent, where Qt would treat them as a single
    // exclusive set. Two button groups make them two independent choices. The index in m_align is
    // also the stored value: 0 Center, 1 Trail, 2 Lead.
    auto *alignGroup = new QButtonGroup(this);
    static const char *const tips[3] = {"Center", "Trail", "Lead"};
    for (int a = 0; a < 3; ++a) {
        m_align[a] = new QRadioButton;
        m_align[a]->setToolTip(tr(tips[a]));
        alignGroup->addButton(m_align[a], a);
        curveGrid->addWidget(m_align[a], 1, 1 + a);
    }
    m_sourceColour = colourCombo();
    curveGrid->addWidget(new QLabel(tr("Color")), 2, 0);
    curveGrid->addWidget(m_sourceColour, 2, 1, 1, 3);
    m_kinds = new QButtonGroup(this);
    m_duty = new QRadioButton(tr("Time(X) - Duty(Y)"));
    m_freq = new QRadioButton(tr("Time(X) - Freq.(Y)"));
    m_rpm = new QRadioButton(tr("Time(X) - RPM(Y)"));
    m_kinds->addButton(m_duty);
    m_kinds->addButton(m_freq);
    m_kinds->addButton(m_rpm);
    curveGrid->addWidget(m_duty, 3, 0, 1, 4);
    curveGrid->addWidget(m_freq, 4, 0, 1, 4);
    curveGrid->addWidget(m_rpm, 5, 0, 1, 4);
    m_curveColour = colourCombo();
    curveGrid->addWidget(new QLabel(tr("Color")), 6, 0);
    curveGrid->addWidget(m_curveColour, 6, 1, 1, 3);
    m_zeroHz = new QCheckBox(tr("Draw 0 Hz"));
    curveGrid->addWidget(m_zeroHz, 7, 0, 1, 4);
    m_speed = new QCheckBox(tr("Speed Curve"));
    m_speedButton = new QPushButton(tr("..."));
    curveGrid->addWidget(m_speed, 8, 0, 1, 3);
    curveGrid->addWidget(m_speedButton, 8, 3);
    m_encoder = new QCheckBox(tr("Encoder"));
    m_encoderButton = new QPushButton(tr("..."));
    curveGrid->addWidget(m_encoder, 9, 0, 1, 3);
    curveGrid->addWidget(m_encoderButton, 9, 3);

    auto *top = new QHBoxLayout;
    auto *leftColumn = new QVBoxLayout;
    leftColumn->addWidget(setting);
    leftColumn->addWidget(range);
    leftColumn->addStretch();
    top->addLayout(leftColumn);
    top->addWidget(colour);
    top->addWidget(curve);
    layout->addLayout(top);
    AddButtonRow(layout, tr("Default"), tr("OK"), tr("Cancel"));

    connect(m_spin, QOverload<int>::of(&QSpinBox::valueChanged), this, [this](int v) { showChannel(v); });
    connect(m_drawCurve, &QCheckBox::toggled, this, [this] { drawCurveRules(); });
    connect(m_source, &QCheckBox::toggled, this, [this] { sourceRules(); });
    // Changing the kind fires toggled for the button left and for the button chosen. kindRules
    // reads the whole state afresh, so running twice gives the same result.
    for (QRadioButton *r : {m_duty, m_freq, m_rpm})
        connect(r, &QRadioButton::toggled, this, [this] { kindRules(); });
    connect(m_speed, &QCheckBox::toggled, this, [this] { speedRules(); });
    connect(m_encoder, &QCheckBox::toggled, this,
            [this] { m_encoderButton->setEnabled(m_encoder->isEnabled() && m_encoder->isChecked()); });
    connect(m_speedButton, &QPushButton::clicked, this, &CPWMDlg::OnSpeedSettings);
    connect(m_encoderButton, &QPushButton::clicked, this, &CPWMDlg::OnEncoderSettings);

    // A block of another size may be laid out differently, so the constructor warns and returns
    // before load reads any settings from it.
    if (cfg->dwSize != kPluginCfgSize) {
        ShowPluginMessage(this, QMessageBox::Warning, windowTitle(), tr("Plugin Version Incompatible!"));
        LeaveResultWordOnClose();
        return;
    }
    // A block this dialog never wrote shows the defaults; nothing reaches the block before OK.
    if (cfg->wDecoderFlags == 0) {
        _PLUGINCFG defaults = *cfg;
        Pwm::WriteDefaults(&defaults);
        load(&defaults);
    } else {
        load(cfg);
    }
}

// Fills the controls and the held values from a block, which may be the caller's own or a local
// copy with defaults. The order matters, since setting a control can run rules that look at the
// others.
void CPWMDlg::load(const _PLUGINCFG *cfg)
{
    using namespace Pwm;
    // All six inputs are kept, although this dialog shows one. The speed dialog edits them, and
    // StoreSettings writes them back even when speed mode is off.
    for (int k = 0; k < 6; ++k)
        m_channels[k] = cfg->iChannelMap[k];
    m_speedWord = Word(cfg, 3);
    m_lines = kEncoderLines.get(cfg);
    m_spin->setValue(cfg->iChannelMap[0]);
    // setValue emits nothing if the value stays the same, so a stored channel 0 would leave the
    // label empty without this call. Reading the spin box back gives the channel after its range
    // limit: 20 on a 16-channel device shows as 15.
    showChannel(m_spin->value());
    const uint32_t w0 = Word(cfg, 0), w2 = Word(cfg, 2);
    m_range->SetIndexesOrFirst(kRangeFrom.get(cfg), kRangeTo.get(cfg));
    for (int k = 0; k < 10; ++k)
        m_decile[k]->setCurrentIndex(DecileColour(cfg, k));
    m_sourceColour->setCurrentIndex(kSourceColourIndex.get(cfg));
    m_curveColour->setCurrentIndex(kCurveColourIndex.get(cfg));
    m_cycles->setCurrentIndex(kCycles.get(cfg));
    m_showFull->setChecked(kShowFullBit.get(cfg));
    selectOrFirst(m_unit, kPeriodUnit.get(cfg));
    m_startPulse->setCurrentIndex(int(kStartHighBit.get(cfg)));
    m_dutyLevel->setCurrentIndex(int(kDutyHighBit.get(cfg)));
    const uint32_t align = kAlignment.get(cfg);
    // Three positions exist, so any larger stored value falls back to Center.
    m_align[align < 3 ? align : 0]->setChecked(true);
    // The group is emptied first, so a choice left from before cannot survive when the block has
    // no kind bit set. If several bits are set, duty wins over frequency and frequency over RPM.
    clearRadios(m_kinds);
    if (w0 & Pwm::kDutyCurve)
        m_duty->setChecked(true);
    else if (w0 & Pwm::kFreqCurve)
        m_freq->setChecked(true);
    else if (w0 & Pwm::kRpmCurve)
        m_rpm->setChecked(true);
    m_drawCurve->setChecked(w0 & Pwm::kDrawCurve);
    m_source->setChecked(w0 & Pwm::kSource);
    m_zeroHz->setChecked(w2 & Pwm::kDrawZeroHz);
    m_speed->setChecked(w2 & Pwm::kSpeedMode);
    m_encoder->setChecked(w2 & Pwm::kEncoder);
    // Bits no control shows are kept as they came.
    m_keptWord2 = w2 & ~kWord2Shown;
    // A control that already had the loaded state emitted no signal, so the rules are applied once
    // more by hand. With drawing off, for instance, this is what disables the curve controls and
    // clears a zero, speed or encoder box just checked from the block.
    drawCurveRules();
    m_encoderButton->setEnabled(m_encoder->isEnabled() && m_encoder->isChecked());
}

void CPWMDlg::showChannel(int channel) { m_channelLabel->setText(QString::fromLatin1(InputChannelLabel(Cfg(), channel).c_str())); }

// Top of the chain of rules. Turning drawing on with nothing chosen picks the duty curve. Turning
// it off clears the source box, but the chosen kind stays checked while disabled, so it is still
// stored and returns with drawing.
void CPWMDlg::drawCurveRules()
{
    const bool on = m_drawCurve->isChecked();
    for (QRadioButton *r : {m_duty, m_freq, m_rpm})
        r->setEnabled(on);
    m_source->setEnabled(on);
    if (on) {
        if (!m_source->isChecked() && !m_duty->isChecked() && !m_freq->isChecked() && !m_rpm->isChecked())
            m_duty->setChecked(true);
    } else {
        m_source->setChecked(false);
    }
    // kindRules goes last because it ends in speedRules, which may take back the enabling of the
    // source box done above.
    sourceRules();
    kindRules();
}

// The alignment and the source colour have a meaning only while the source is drawn, so both boxes
// must be checked.
void CPWMDlg::sourceRules()
{
    const bool on = m_drawCurve->isChecked() && m_source->isChecked();
    for (QRadioButton *r : m_align)
        r->setEnabled(on);
    m_sourceColour->setEnabled(on);
}

// Zero line, speed curve and encoder belong to the frequency curve: they are enabled with it, and
// cleared and disabled for the other kinds or with drawing off. With drawing on and no kind
// chosen, as while clearRadios runs, neither branch applies and they keep their state.
void CPWMDlg::kindRules()
{
    const bool on = m_drawCurve->isChecked();
    const bool kind = m_duty->isChecked() || m_freq->isChecked() || m_rpm->isChecked();
    m_curveColour->setEnabled(on && kind);
    if (on && m_freq->isChecked()) {
        m_zeroHz->setEnabled(true);
        m_speed->setEnabled(true);
        m_encoder->setEnabled(true);
    } else if (!on || m_duty->isChecked() || m_rpm->isChecked()) {
        for (QAbstractButton *b : std::initializer_list<QAbstractButton *>{m_zeroHz, m_speed, m_encoder,
                                                                           m_speedButton, m_encoderButton})
            offAndDisabled(b);
    }
    m_encoderButton->setEnabled(m_encoder->isEnabled() && m_encoder->isChecked());
    speedRules();
}

// In speed mode the inputs and colours come from the speed dialog, so the single channel, the
// source and the curve colour are locked here. It tests isEnabled as well as isChecked, so it must
// run after kindRules has set the boxes.
void CPWMDlg::speedRules()
{
    const bool on = m_speed->isEnabled() && m_speed->isChecked();
    const bool freqOn = m_freq->isEnabled() && m_freq->isChecked();
    m_speedButton->setEnabled(on);
    if (on) {
        // If this changes the box, toggled runs sourceRules, which disables the alignment buttons
        // and the source colour too.
        m_source->setChecked(false);
        if (freqOn)
            m_source->setEnabled(false);
        m_curveColour->setEnabled(false);
    } else if (freqOn) {
        m_source->setEnabled(m_drawCurve->isChecked());
    }
    m_channelName->setEnabled(!on);
    m_channelLabel->setEnabled(!on);
    m_spin->setEnabled(!on);
}

void CPWMDlg::OnDefault()
{
    // The block keeps its words until OK; the channel label shows channel 0 as the defaults
    // would leave it, the spin keeps its position.
    m_marked = false;
    showChannel(0);
    // Ordered by decile from the lowest: 0%~9% gets colour 4 and 90%~100% gets colour 0.
    static const int defaults[10] = {4, 12, 5, 13, 3, 2, 10, 1, 9, 0};
    for (int k = 0; k < 10; ++k)
        m_decile[k]->setCurrentIndex(defaults[k]);
    m_sourceColour->setCurrentIndex(11);
    m_curveColour->setCurrentIndex(14);
    clearRadios(m_kinds);
    m_duty->setChecked(true);
    // The source box is not in this list because drawCurveRules clears it whenever drawing is off.
    for (QCheckBox *c : {m_drawCurve, m_showFull, m_zeroHz, m_speed, m_encoder})
        c->setChecked(false);
    m_range->From()->setCurrentIndex(0);
    m_range->To()->setCurrentIndex(0);
    m_cycles->setCurrentIndex(0);
    m_unit->setCurrentIndex(0);
    // These two have no control here, so the held copies are reset directly; the sub-dialogs are
    // not opened for it.
    m_speedWord = Pwm::kDefaultWords[3];
    m_lines = Pwm::kDefaultWords[4];
    m_startPulse->setCurrentIndex(1);
    m_dutyLevel->setCurrentIndex(1);
    drawCurveRules();
}

// On OK the speed dialog has already put its channels and its word into this dialog before
// execDialog returns; on Cancel nothing here has changed.
void CPWMDlg::OnSpeedSettings()
{
    cSpeedSetDlg dialog(this, Cfg());
    if (modalDialogs().execDialog(dialog) == QDialog::Accepted) {
        m_activeInputs = dialog.ActiveInputs();
        if (m_activeInputs >= 2)
            OkButton()->setEnabled(true);
    }
}

void CPWMDlg::OnEncoderSettings()
{
    cEncoderSetDlg dialog(this);
    // The result needs no check: the encoder dialog hands over its line count in its own accept,
    // which Cancel does not run.
    modalDialogs().execDialog(dialog);
}

// Writes the controls and the held values into the block. It must follow the same layout as load,
// or settings change between closing and reopening.
bool CPWMDlg::StoreSettings(_PLUGINCFG *cfg)
{
    cfg->dwInputCount = 1;
    if (m_speed->isChecked()) {
        cfg->iChannelMap[0] = m_channels[0];
        // Every speed curve uses two inputs, pulse and direction, and the first curve is always
        // on. With the third also on and the second off the count is 2 * (1 + 0 + 1) = 4.
        cfg->dwInputCount = 2 * (1 + ((m_speedWord & Pwm::kCurveOn[1]) ? 1 : 0) + ((m_speedWord & Pwm::kCurveOn[2]) ? 1 : 0));
    } else {
        cfg->iChannelMap[0] = m_spin->value();
    }
    // The other five inputs are stored in both modes, so the speed dialog's choices survive a time
    // with speed mode off.
    for (int k = 1; k < 6; ++k)
        cfg->iChannelMap[k] = m_channels[k];
    using namespace Pwm;
    // Words 0 to 5 are written whole; word 2 keeps the bits no control shows.
    Word(cfg, 0) = Word(cfg, 1) = Word(cfg, 5) = 0;
    // Whole words are assigned before the single fields are set; the other way round, these
    // assignments would wipe fields already stored.
    Word(cfg, 2) = m_keptWord2;
    Word(cfg, 3) = m_speedWord;
    kRangeFrom.set(cfg, m_range->FromIndex());
    kRangeTo.set(cfg, m_range->ToIndex());
    kCycles.set(cfg, int(comboIndex(m_cycles)));
    kShowFullBit.set(cfg, m_showFull->isChecked());
    kPeriodUnit.set(cfg, comboIndex(m_unit));
    kDrawCurveBit.set(cfg, m_drawCurve->isChecked());
    kSourceBit.set(cfg, m_source->isChecked());
    kAlignment.set(cfg, m_align[1]->isChecked() ? 1 : m_align[2]->isChecked() ? 2 : 0);
    // The three buttons are exclusive, so at most one of these bits is set, even though each has
    // its own place.
    kDutyCurveBit.set(cfg, m_duty->isChecked());
    kFreqCurveBit.set(cfg, m_freq->isChecked());
    kRpmCurveBit.set(cfg, m_rpm->isChecked());
    kCurveColourIndex.set(cfg, int(comboIndex(m_curveColour)));
    kSourceColourIndex.set(cfg, int(comboIndex(m_sourceColour)));
    for (int k = 0; k < 10; ++k)
        kDecileColours[k].Set(cfg, comboIndex(m_decile[k]));
    kDrawZeroHzBit.set(cfg, m_zeroHz->isChecked());
    kSpeedModeBit.set(cfg, m_speed->isChecked());
    kEncoderBit.set(cfg, m_encoder->isChecked());
    kEncoderLines.set(cfg, m_lines);
    kStartHighBit.set(cfg, m_startPulse->currentIndex() == 1 ? 1 : 0);
    kDutyHighBit.set(cfg, m_dutyLevel->currentIndex() == 1 ? 1 : 0);
    // Other bits of dwFlags are left as they were; this one follows the draw box in both
    // directions.
    if (m_drawCurve->isChecked())
        cfg->dwFlags |= kCfgDrawsItself;
    else
        cfg->dwFlags &= ~uint32_t(kCfgDrawsItself);
    // Marks the block as written, so the next opening loads it instead of showing the defaults.
    cfg->wDecoderFlags = 1;
    return true;
}

// Shows one row per curve, filled from the owner's speed word and channels. Changes stay in this
// dialog's controls until accept copies them to the owner.
cSpeedSetDlg::cSpeedSetDlg(CPWMDlg *owner, const _PLUGINCFG *cfg) : QDialog(owner), m_owner(owner), m_cfg(cfg)
{
    setWindowTitle(tr("Speed Curve"));
    const uint32_t word = owner->SpeedWord();
    auto *layout = new QVBoxLayout(this);
    auto *grid = new QGridLayout;
    grid->addWidget(new QLabel(tr("Pulse")), 0, 2);
    grid->addWidget(new QLabel(tr("Direction")), 0, 4);
    grid->addWidget(new QLabel(tr("Color")), 0, 6);
    grid->addWidget(new QLabel(tr("Direction Message")), 0, 7);
    for (int k = 0; k < 3; ++k) {
        // The first curve cannot be switched off and gets no check box, so m_on[0] must not be
        // used; the loops elsewhere start at 1 or test k == 0 first.
        if (k == 0)
            grid->addWidget(new QLabel(tr("Curve1")), 1, 0);
        else {
            m_on[k] = new QCheckBox(k == 1 ? tr("Curve2") : tr("Curve3"));
            // The state is set before the signal is connected. Otherwise curveRules would run now
            // and reach for controls of this and later rows that do not exist yet.
            m_on[k]->setChecked(word & Pwm::kCurveOn[k]);
            grid->addWidget(m_on[k], 1 + k, 0);
            connect(m_on[k], &QCheckBox::toggled, this, [this] { curveRules(); });
        }
        for (int j = 0; j < 2; ++j) {
            // Curve k owns inputs 2k for the pulse and 2k + 1 for the direction. For k = 1 and j =
            // 1 that is input 3, with its label in column 3 and its spin box in column 4 under
            // "Direction".
            const int i = 2 * k + j;
            m_labels[i] = new QLabel;
            m_spins[i] = new QSpinBox;
            m_spins[i]->setRange(0, highestChannel(cfg));
            m_spins[i]->setValue(owner->Channel(i));
            // The signal is connected after this, so the first text is set by hand, from the spin
            // box and not the owner, since the range may have limited the value.
            m_labels[i]->setText(QString::fromLatin1(InputChannelLabel(cfg, m_spins[i]->value()).c_str()));
            connect(m_spins[i], QOverload<int>::of(&QSpinBox::valueChanged), this, [this, i](int v) {
                m_labels[i]->setText(QString::fromLatin1(InputChannelLabel(m_cfg, v).c_str()));
            });
            grid->addWidget(m_labels[i], 1 + k, 1 + 2 * j);
            grid->addWidget(m_spins[i], 1 + k, 2 + 2 * j);
        }
        m_colours[k] = colourCombo();
        m_colours[k]->setCurrentIndex(Pwm::CurveColour(word, k));
        grid->addWidget(m_colours[k], 1 + k, 6);
        m_direction[k] = new QComboBox;
        m_direction[k]->addItems({tr("H(1):Positive"), tr("L(0):Positive")});
        // A set polarity bit means that a low direction level counts as positive, the second
        // entry.
        m_direction[k]->setCurrentIndex((word & Pwm::kCurvePolarity[k]) ? 1 : 0);
        grid->addWidget(m_direction[k], 1 + k, 7);
    }
    layout->addLayout(grid);
    auto *composedRow = new QHBoxLayout;
    m_composed = new QCheckBox(tr("Draw Composed Curve "));
    m_composed->setChecked(word & Pwm::kComposedOn);
    m_swatch = new ComposedSwatch(m_composed);
    composedRow->addWidget(m_composed);
    composedRow->addWidget(m_swatch);
    composedRow->addStretch();
    layout->addLayout(composedRow);
    m_zeroLine = new QCheckBox(tr("Red line to draw 0 speed axis"));
    m_zeroLine->setChecked(word & Pwm::kZeroLine);
    layout->addWidget(m_zeroLine);
    // The swatch has no state of its own, so it must be repainted when the box changes.
    connect(m_composed, &QCheckBox::toggled, m_swatch, QOverload<>::of(&QWidget::update));
    auto *buttons = new QDialogButtonBox;
    buttons->addButton(tr("OK"), QDialogButtonBox::AcceptRole);
    buttons->addButton(tr("Cancel"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    // The boxes were set before their signals were connected, so the rules have not yet run for
    // the loaded state.
    curveRules();
}

// The optional curves enable their own rows. A composed curve needs at least one of them besides
// the first, so its box is cleared when both are off and does not come back by itself when one is
// switched on again.
void cSpeedSetDlg::curveRules()
{
    for (int k = 1; k < 3; ++k) {
        const bool on = m_on[k]->isChecked();
        for (int j = 0; j < 2; ++j) {
            m_labels[2 * k + j]->setEnabled(on);
            m_spins[2 * k + j]->setEnabled(on);
        }
        m_colours[k]->setEnabled(on);
        m_direction[k]->setEnabled(on);
    }
    const bool any = m_on[1]->isChecked() || m_on[2]->isChecked();
    m_composed->setEnabled(any);
    if (!any)
        m_composed->setChecked(false);
    m_swatch->update();
}

// Builds the speed word from zero out of the controls and gives it to the owner with the channels
// before the dialog closes. The settings block itself is not touched here.
void cSpeedSetDlg::accept()
{
    auto bit = [](bool on, uint32_t b) { return on ? b : 0u; };
    uint32_t word = bit(m_zeroLine->isChecked(), Pwm::kZeroLine) | bit(m_composed->isChecked(), Pwm::kComposedOn);
    for (int k = 0; k < 3; ++k) {
        word |= bit(m_direction[k]->currentIndex() == 1, Pwm::kCurvePolarity[k]);
        // Testing k == 0 first sets the first curve's bit without touching its missing check box.
        word |= bit(k == 0 || m_on[k]->isChecked(), Pwm::kCurveOn[k]);
        word = Pwm::kSpeedCurveColours[k].Into(word, comboIndex(m_colours[k]));
    }
    // Inputs of switched-off curves are handed over too, so they are still there when the curve is
    // switched on later.
    for (int i = 0; i < 6; ++i)
        m_owner->SetChannel(i, m_spins[i]->value());
    m_owner->SetSpeedWord(word);
    // Starts from six inputs and takes off two for each optional curve that is off: with just the
    // second curve on, 6 - 0 - 2 = 4. StoreSettings counts the same way from the speed word.
    m_activeInputs = 6 - (m_on[1]->isChecked() ? 0 : 2) - (m_on[2]->isChecked() ? 0 : 2);
    QDialog::accept();
}

cEncoderSetDlg::cEncoderSetDlg(CPWMDlg *owner) : QDialog(owner), m_owner(owner)
{
    setWindowTitle(tr("Encoder"));
    auto *layout = new QVBoxLayout(this);
    auto *row = new QHBoxLayout;
    // An unmarked owner has no line count to show, so the field offers 256.
    m_edit = new QLineEdit(owner->Marked() ? QString::number(owner->Lines()) : QStringLiteral("256"));
    row->addWidget(m_edit);
    row->addWidget(new QLabel(tr("Lines")));
    layout->addLayout(row);
    auto *buttons = new QDialogButtonBox;
    buttons->addButton(tr("OK"), QDialogButtonBox::AcceptRole);
    buttons->addButton(tr("Cancel"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

// Any text is accepted: "1024 x" gives 1024, while an empty field, "abc" or "-5" gives 0.
void cEncoderSetDlg::accept()
{
    // The decimal digits the text begins with, as far as they read.
    const QByteArray text = m_edit->text().trimmed().toLatin1();
    uint64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            break;
        // The limit is applied at every digit, so the 64-bit product cannot overflow however long
        // the text is. 5000000000 ends as 4294967295, the largest value the 32-bit count can hold.
        value = std::min<uint64_t>(value * 10 + uint64_t(c - '0'), UINT32_MAX);
    }
    m_owner->SetLines(uint32_t(value));
    QDialog::accept();
}
