/*
 * Builds the settings dialog and moves values between its controls and the settings block.
 * showBlock fills the controls, from the constructor and from OnDefault, both times out of a copy;
 * StoreSettings is the one place here that writes to the block. In between, small click handlers
 * keep dependent controls in step: the chip select needs the clock, and data bounds and entered
 * bounds exclude each other. showBlock and the handlers each set the enabled states, so a new
 * dependency has to go into both.
 */
#include "plugins/dec_adc/JxADCDlg.h"

#include "plugins/dec_adc/AdcSettings.h"

#include "plugins/framework/dialog/ChannelRows.h"
#include "plugins/framework/dialog/ColourPickerGrid.h"
#include "plugins/framework/dialog/DecodeRangeBox.h"
#include "plugins/framework/dialog/GroupDecorations.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

using namespace Adc;

namespace {

// The row numbers follow the label list given to ChannelRows in the constructor, where rows 1 and
// 2 have empty labels because their check boxes carry the text.
constexpr int kStartRow = 0, kClockRow = 1, kSelectRow = 2;

// Qt makes radio buttons with the same parent exclusive among themselves. The dialog has four
// pairs, so each gets its own group, or choosing "Rising" could clear "Signed".
QRadioButton *pairedButton(const QString &text, QButtonGroup *group)
{
    auto *b = new QRadioButton(text);
    group->addButton(b);
    return b;
}

// The dialog's texts in Traditional and Simplified Chinese.
const DialogText kAdcTexts[] = {
    {"A/D Converter Settings", "A/D Converter 參數設定", "A/D Converter 参数设置"},
    {"Parameters", "參數設定", "参数设置"},
    {"CLK Channel", "CLK 通道", "CLK 通道"},
    {"CS(OE) Channel", "CS(OE) 通道", "CS(OE) 通道"},
    {"Channel Start From", "起始通道", "起始通道"},
    {"Chip Select Edge", "片選極性", "片选极性"},
    {"Data Edge", "資料取樣邊緣", "数据采样边沿"},
    {"Rising", "上升緣", "上升沿"},
    {"Falling", "下降緣", "下降沿"},
    {"Active High", "高電位有效", "高电平有效"},
    {"Active Low", "低電位有效", "低电平有效"},
    {"Data Width", "資料寬度", "数据宽度"},
    {"Mode", "模式", "模式"},
    {"Signed", "有號", "有符号"},
    {"Unsigned", "無號", "无符号"},
    {"Curve:Time(X)-Data(Y)", "曲線: 時間(X)-資料(Y)", "曲线: 时间(X)-数据(Y)"},
    {"Ramp Function", "斜坡函數", "斜坡函数"},
    {"Step Function", "步階函數", "阶跃函数"},
    {"Top(Decimal)", "上限(十進位)", "上限(十进制)"},
    {"Bottom(Decimal)", "下限(十進位)", "下限(十进制)"},
    {"Use the maximum and minimum as the bound of Y axis", "以最大值與最小值作為 Y 軸邊界", "以最大值和最小值作为 Y 轴边界"},
    {"Insert Y axis bound(Save it in the LA work directory)", "輸入 Y 軸邊界(存於 LA 工作目錄)", "输入 Y 轴边界(保存在 LA 工作目录)"},
};

} // namespace

// Builds and connects the controls first and fills them last, since showBlock touches nearly all
// of them.
CJxADCDlg::CJxADCDlg(_PLUGINCFG *cfg, QWidget *parent) : PluginSettingsDialog(cfg, parent)
{
    setWindowTitle(tr("A/D Converter Settings"));
    SetDialogTexts(kAdcTexts);
    auto *paramTitle = new QLabel(tr("Parameters"));
    auto *colourTitle = new QLabel(tr("Color"));
    auto *rangeTitle = new QLabel(tr("Range"));
    auto *grid = new QGridLayout;

    QVBoxLayout *params = AddTitledGroup(grid, 0, 0, paramTitle, SectionPicture::Channel);
    auto *widthRow = new QHBoxLayout;
    widthRow->addWidget(new QLabel(tr("Data Width")));
    m_width = new QComboBox;
    // Item i stands for width i + 4. showBlock, StoreSettings and the bound limits all rely on
    // that offset, so a new smallest width changes each of them.
    for (int n = 4; n <= 32; ++n)
        m_width->addItem(tr("%1 Bit").arg(n));
    widthRow->addWidget(m_width);
    params->addLayout(widthRow);
    m_channels = new ChannelRows(cfg, {tr("Channel Start From"), QString(), QString()});
    m_clock = m_channels->AddSwitch(kClockRow);
    m_clock->setText(tr("CLK Channel"));
    m_select = m_channels->AddSwitch(kSelectRow);
    m_select->setText(tr("CS(OE) Channel"));
    params->addWidget(m_channels);

    auto *data = new QGridLayout;
    m_msb = new QCheckBox(tr("MSB First"));
    data->addWidget(m_msb, 0, 0);
    data->addWidget(new QLabel(tr("Mode")), 1, 0);
    auto *modes = new QButtonGroup(this);
    m_signed = pairedButton(tr("Signed"), modes);
    m_unsigned = pairedButton(tr("Unsigned"), modes);
    data->addWidget(m_signed, 1, 1);
    data->addWidget(m_unsigned, 1, 2);
    data->addWidget(new QLabel(tr("Chip Select Edge")), 2, 0);
    auto *levels = new QButtonGroup(this);
    m_high = pairedButton(tr("Active High"), levels);
    m_low = pairedButton(tr("Active Low"), levels);
    data->addWidget(m_high, 2, 1);
    data->addWidget(m_low, 2, 2);
    data->addWidget(new QLabel(tr("Data Edge")), 3, 0);
    auto *edges = new QButtonGroup(this);
    m_rising = pairedButton(tr("Rising"), edges);
    m_falling = pairedButton(tr("Falling"), edges);
    data->addWidget(m_rising, 3, 1);
    data->addWidget(m_falling, 3, 2);
    params->addLayout(data);

    auto *draw = new QVBoxLayout;
    m_curve = new QCheckBox(tr("Curve:Time(X)-Data(Y)"));
    draw->addWidget(m_curve);
    auto *forms = new QButtonGroup(this);
    auto *formRow = new QHBoxLayout;
    m_ramp = pairedButton(tr("Ramp Function"), forms);
    m_step = pairedButton(tr("Step Function"), forms);
    formRow->addWidget(m_ramp);
    formRow->addWidget(m_step);
    draw->addLayout(formRow);
    m_dataBounds = new QCheckBox(tr("Use the maximum and minimum as the bound of Y axis"));
    m_entered = new QCheckBox(tr("Insert Y axis bound(Save it in the LA work directory)"));
    draw->addWidget(m_dataBounds);
    draw->addWidget(m_entered);
    auto *bounds = new QGridLayout;
    bounds->addWidget(new QLabel(tr("Top(Decimal)")), 0, 0);
    bounds->addWidget(new QLabel(tr("Bottom(Decimal)")), 1, 0);
    m_top = new QLineEdit;
    m_bottom = new QLineEdit;
    bounds->addWidget(m_top, 0, 1);
    bounds->addWidget(m_bottom, 1, 1);
    draw->addLayout(bounds);
    draw->addStretch(1);
    grid->addLayout(draw, 1, 1);

    QVBoxLayout *colour = AddTitledGroup(grid, 2, 0, colourTitle, SectionPicture::Color);
    m_colours = new ColourPickerGrid({tr("DATA"), tr("Color")}, 2);
    colour->addWidget(m_colours);

    QVBoxLayout *range = AddTitledGroup(grid, 4, 0, rangeTitle, SectionPicture::Range);
    m_range = new DecodeRangeBox(DecodeRangeBox::Texts{tr("Decode Range"), tr("From"), tr("To")});
    range->addWidget(m_range);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    AddButtonRow(layout, tr("Default"), tr("OK"), tr("Cancel"));
    SetGroupTitles({paramTitle, colourTitle, rangeTitle});

    // The handlers hang on clicked, which setChecked does not emit. Filling the controls from a
    // block therefore runs none of them, and showBlock has to set the enabled states itself.
    connect(m_clock, &QCheckBox::clicked, this, [this] { clockClicked(); });
    connect(m_select, &QCheckBox::clicked, this, [this] { selectClicked(); });
    connect(m_curve, &QCheckBox::clicked, this, [this] { curveClicked(); });
    // Data bounds push out entered bounds and lock the two fields. Unchecking the box does not
    // unlock them, as that belongs to the entered-bounds box; both boxes may be off together.
    connect(m_dataBounds, &QCheckBox::clicked, this, [this](bool on) {
        if (on) {
            m_entered->setChecked(false);
            m_top->setEnabled(false);
            m_bottom->setEnabled(false);
        }
    });
    connect(m_entered, &QCheckBox::clicked, this, [this](bool on) {
        m_top->setEnabled(on);
        m_bottom->setEnabled(on);
        if (on)
            m_dataBounds->setChecked(false);
    });
    // Limits are applied when editing ends, not at each key, so a number can pass through values
    // out of range while it is typed.
    connect(m_top, &QLineEdit::editingFinished, this, [this] { limitField(m_top); });
    connect(m_bottom, &QLineEdit::editingFinished, this, [this] { limitField(m_bottom); });

    m_colours->InitItems();
    // A block the dialog never wrote opens with the defaults; the block itself changes only on
    // OK, so they are shown from a copy.
    _PLUGINCFG shown = *cfg;
    if (!kWrittenFlag.get(cfg)) {
        shown.dwSettings[kModeWord] = 0;
        shown.dwSettings[kOptionWord] = 0;
        WriteFieldDefaults(&shown, kFieldTable);
        // The default mode uses clock and chip select, so the first three map entries are the
        // clock, the select and the first data channel.
        shown.iChannelMap[0] = 0;
        shown.iChannelMap[1] = 1;
        shown.iChannelMap[2] = 2;
    }
    showBlock(&shown);
    // Has to follow showBlock, which may have chosen the step curve. It asks the real block, not
    // the copy, because the flag tells whether this dialog has stored that block.
    if (!kStepsFlag.get(cfg)) {
        m_ramp->setChecked(true);
    }
}

// Sets every control and its enabled state from the block given, without changing that block.
void CJxADCDlg::showBlock(const _PLUGINCFG *cfg)
{
    // Width holds the stored word to 4..32, so the index stays within 0..28; width 8 selects item
    // 4.
    m_width->setCurrentIndex(Adc::Width(cfg) - 4);
    const int m = Adc::Mode(cfg);
    const bool clock = kClockUsed.get(cfg), select = kSelectUsed.get(cfg), curve = kCurveView.get(cfg);
    // The first data channel sits behind the lines in use: entry 0 for data only, entry 1 with the
    // clock, entry 2 with clock and chip select.
    m_channels->SetValue(kStartRow, cfg->iChannelMap[m == 0 ? 0 : m == 1 ? 1 : 2]);
    m_channels->SetValue(kClockRow, m & 1 ? cfg->iChannelMap[0] : 0);
    m_channels->SetValue(kSelectRow, m == 3 ? cfg->iChannelMap[1] : 0);
    m_clock->setChecked(clock);
    m_select->setChecked(select);
    m_channels->EnableRow(kClockRow, clock);
    m_select->setEnabled(clock);
    m_channels->EnableRow(kSelectRow, select);
    m_colours->SetIndex(0, int(kLabelColour.get(cfg)));
    m_colours->SetIndex(1, int(kCurveColour.get(cfg)));
    m_dataBounds->setChecked(kDataBounds.get(cfg));
    m_range->SetIndexes(kRangeFrom.get(cfg), kRangeTo.get(cfg));
    m_msb->setChecked(kMsbFirstField.get(cfg));
    m_curve->setChecked(curve);
    // Both buttons of a pair have a bit of their own. In an exclusive group the last
    // setChecked(true) wins, and setChecked(false) does not clear the chosen button, so with both
    // bits set the later call decides: falling here, active high below.
    m_rising->setChecked(kRisingField.get(cfg));
    m_falling->setChecked(kFallingBox.get(cfg));
    m_low->setChecked(kActiveLowBox.get(cfg));
    m_high->setChecked(kSelectHighField.get(cfg));
    (kSignedField.get(cfg) ? m_signed : m_unsigned)->setChecked(true);
    m_entered->setChecked(kEnteredBounds.get(cfg));
    (kRampCurve.get(cfg) ? m_ramp : m_step)->setChecked(true);
    m_ramp->setEnabled(curve);
    m_step->setEnabled(curve);
    m_rising->setEnabled(clock);
    m_falling->setEnabled(clock);
    // Without a clock the locked pair shows falling, whatever the edge bits say; the level pair
    // below does the same with active low.
    if (!clock)
        m_falling->setChecked(true);
    m_high->setEnabled(select);
    m_low->setEnabled(select);
    if (!select)
        m_low->setChecked(true);
    const bool entered = kEnteredBounds.get(cfg);
    m_top->setEnabled(entered);
    m_bottom->setEnabled(entered);
    // Computed in 64 bits because width 32 needs a shift by 32; it gives 4294967295, and width 8
    // gives 255.
    const int64_t full = (int64_t(1) << Adc::Width(cfg)) - 1;
    if (entered) {
        const int32_t stored = int32_t(kTopField.get(cfg));
        // A stored top of 0 or less is shown as 255, and a bottom above the top as 0, so a stored
        // 0 and 300 appear as 255 and 0.
        const int64_t top = stored > 0 ? stored : 255;
        int64_t bottom = int32_t(kBottomField.get(cfg));
        if (bottom > top)
            bottom = 0;
        m_top->setText(QString::number(top));
        m_bottom->setText(QString::number(bottom));
    } else {
        // With no entered bounds the locked fields show the full unsigned scale, for 10 bits 1023
        // and 0.
        m_top->setText(QString::number(full));
        m_bottom->setText(QStringLiteral("0"));
    }
}

// Turning the clock off takes the chip select with it; turning it on only unlocks the select's box
// and leaves it unchecked.
void CJxADCDlg::clockClicked()
{
    const bool on = m_clock->isChecked();
    m_channels->EnableRow(kClockRow, on);
    m_select->setEnabled(on);
    m_rising->setEnabled(on);
    m_falling->setEnabled(on);
    if (!on) {
        // This setChecked does not run selectClicked, so the select's row and level buttons are
        // locked by hand below.
        m_select->setChecked(false);
        m_channels->EnableRow(kSelectRow, false);
        m_high->setEnabled(false);
        m_low->setEnabled(false);
    }
}

// Can run only while the clock is on, because the box is locked otherwise.
void CJxADCDlg::selectClicked()
{
    const bool on = m_select->isChecked();
    m_channels->EnableRow(kSelectRow, on);
    m_high->setEnabled(on);
    m_low->setEnabled(on);
}

// Locks only the choice of curve form; the bounds boxes and fields stay usable with the curve off.
void CJxADCDlg::curveClicked()
{
    m_ramp->setEnabled(m_curve->isChecked());
    m_step->setEnabled(m_curve->isChecked());
}

// Both limits are worked out from the width and mode shown in the controls, not from the block, so
// a change there counts before OK.
int64_t CJxADCDlg::boundLow() const
{
    return m_signed->isChecked() ? -(int64_t(1) << (m_width->currentIndex() + 4)) : 0;
}

int64_t CJxADCDlg::boundHigh() const
{
    return (int64_t(1) << (m_width->currentIndex() + 4)) - 1;
}

// Text that is no number reads as 0, which lies within the limits in either mode. In unsigned mode
// at 8 bits "300" gives 255 and "-5" gives 0.
int64_t CJxADCDlg::fieldValue(const QLineEdit *field) const
{
    const int64_t v = field->text().trimmed().toLongLong();
    return v < boundLow() ? boundLow() : v > boundHigh() ? boundHigh() : v;
}

void CJxADCDlg::limitField(QLineEdit *field)
{
    // While the bounds are not entered by hand the fields only display values, so their text is
    // left alone.
    if (m_entered->isChecked())
        field->setText(QString::number(fieldValue(field)));
}

void CJxADCDlg::OnDefault()
{
    // Default only sets the controls: the block is written on OK, so Cancel after it leaves the
    // block as it was.
    _PLUGINCFG shown = *Cfg();
    // Matches the default mode: clock on channel 0, chip select on 1, data from 2.
    for (int i = 0; i < 3; ++i)
        shown.iChannelMap[i] = i;
    shown.dwSettings[kModeWord] = 0;
    shown.dwSettings[kOptionWord] = 0;
    WriteFieldDefaults(&shown, kFieldTable);
    // Must come after the field defaults, which choose the ramp.
    kRampCurve.set(&shown, false);
    showBlock(&shown);
}

// Writes the controls into the block, with a channel map laid out as the decoder reads it: clock,
// chip select, then data, without gaps for unused lines.
bool CJxADCDlg::StoreSettings(_PLUGINCFG *cfg)
{
    const int n = m_width->currentIndex() + 4;
    cfg->dwInputCount = uint32_t(n);
    kWidthField.set(cfg, uint32_t(n));
    // The select counts only together with the clock, so the mode bits stored are 0, 1 or 3 and
    // never the 2 that RunDecode refuses.
    const bool clock = m_clock->isChecked(), select = clock && m_select->isChecked();
    // The mode and option words are written whole.
    cfg->dwSettings[kModeWord] = kClockUsed.At(clock) | kSelectUsed.At(select) | kMsbFirstField.At(m_msb->isChecked()) |
                                 kCurveView.At(m_curve->isChecked()) | kLabelColour.At(uint32_t(m_colours->Index(0))) |
                                 kCurveColour.At(uint32_t(m_colours->Index(1))) | kDataBounds.At(m_dataBounds->isChecked());
    cfg->dwSettings[kOptionWord] = kRangeFrom.At(m_range->FromIndex()) | kRangeTo.At(m_range->ToIndex()) |
                                   kRisingField.At(m_rising->isChecked()) | kSelectHighField.At(m_high->isChecked()) |
                                   kSignedField.At(m_signed->isChecked()) | kEnteredBounds.At(m_entered->isChecked()) |
                                   kActiveLowBox.At(m_low->isChecked()) | kFallingBox.At(m_falling->isChecked()) |
                                   kRampCurve.At(m_ramp->isChecked());
    const int first = m_channels->Value(kStartRow);
    int base = 0;
    if (clock) {
        cfg->iChannelMap[0] = m_channels->Value(kClockRow);
        base = 1;
        if (select) {
            cfg->iChannelMap[1] = m_channels->Value(kSelectRow);
            base = 2;
        }
    }
    // Data channels are consecutive from the chosen start. Clock and select on 0 and 1 with start
    // 2 and width 8 fill entries 2 to 9 with channels 2 to 9, and the input count below becomes
    // 10.
    for (int j = 0; j < n; ++j)
        cfg->iChannelMap[base + j] = first + j;
    cfg->dwInputCount = uint32_t(n + base);
    // The curve choice is kept twice, as a bit of the mode word above and as this host flag, and
    // both must agree.
    if (m_curve->isChecked())
        cfg->dwFlags |= kCurveFlag;
    else
        cfg->dwFlags &= ~kCurveFlag;
    // Read through fieldValue again, because the width or the mode may have changed since the
    // field was last edited. They are stored even when entered bounds are off; the option bit
    // tells whether they count.
    kTopField.set(cfg, uint32_t(int32_t(fieldValue(m_top))));
    kBottomField.set(cfg, uint32_t(int32_t(fieldValue(m_bottom))));
    // From now on the constructor shows this block instead of the defaults, and the second flag
    // lets a stored step curve show.
    kWrittenFlag.set(cfg, true);
    kStepsFlag.set(cfg, true);
    return true;
}
