/*
 * Builds the HTSensor settings dialog, fills it from the plug-in's settings block and packs the
 * controls back into that block. The chosen model decides where the timing comes from: a preset
 * shows its table row and locks the edits, while the custom model shows the block's own timing and
 * leaves them open. Each timing value lives in an edit with a spin box beside it; the edit's text
 * is what gets stored, and the spin box only follows or steps it. Showing and locking depend on
 * each other's order, since locking pins a spin box to the text its edit holds at that moment.
 */
#include "plugins/dec_htsensor/HTSensorDlg.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/dialog/ColourPickerGrid.h"
#include "plugins/framework/dialog/DecodeRangeBox.h"
#include "plugins/framework/dialog/GroupDecorations.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

using namespace HtSensor;

namespace {

// The largest value that fits in 16 bits. Five typed digits can exceed it, so 99999 is cut to
// 65535 wherever the text is read as a number.
constexpr int kMaxTiming = 65535;
// The rows in the order of words 2-9.
const char *const kRowNames[kTimingWords] = {"Start Low:",        "Start High:",   "Echo Low:",     "Echo High:",
                                             "Logic 0&&1 Low:", "Logic 0 High:", "Logic 1 High:", "End Low:"};

// An edit of at most five digits with its up-down control beside it: the control steps the
// edit's number, the edit's typed number moves the control.
void bindSpin(QLineEdit *edit, QSpinBox *spin)
{
    edit->setMaxLength(5);
    edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("000000")) + 6);
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,5}")), edit));
    spin->setRange(0, kMaxTiming);
    spin->setFixedWidth(18);
    spin->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    // A read-only edit ignores its spin box, so a preset's numbers cannot be stepped away.
    QObject::connect(spin, QOverload<int>::of(&QSpinBox::valueChanged), edit, [edit](int v) {
        if (!edit->isReadOnly())
            edit->setText(QString::number(v));
    });
    // textEdited fires for typing but not for setText, so the two connections do not chase each
    // other. The blocker keeps the spin box from rewriting the text under the cursor: "007" stays
    // as typed while the spin box goes to 7, and an empty edit moves it to 0.
    QObject::connect(edit, &QLineEdit::textEdited, spin, [spin](const QString &text) {
        const QSignalBlocker quiet(spin);
        spin->setValue(std::min(text.toInt(), kMaxTiming));
    });
}

void showNumber(QLineEdit *edit, QSpinBox *spin, int value)
{
    edit->setText(QString::number(value));
    const QSignalBlocker quiet(spin);
    // setValue would clamp to the current range, and a locked spin box has a range of one value.
    // Going from a locked 800 to 1000 first widens the range to 800-1000; lockTiming then sets the
    // final range.
    if (value < spin->minimum() || value > spin->maximum())
        spin->setRange(std::min(value, spin->minimum()), std::max(value, spin->maximum()));
    spin->setValue(value);
}

} // namespace

namespace {

// The dialog's texts in Traditional and Simplified Chinese.
const DialogText kHtsensorTexts[] = {
    {"HTSensor Settings", "HTSensor 參數設定", "HTSensor 参数设置"},
    {"Data", "資料", "数据"},
    {"Model:", "型號:", "型号:"},
    {"Tolerance:", "容許誤差:", "容差:"},
    {"Start Low:", "起始低準位:", "起始低电平:"},
    {"Start High:", "起始高準位:", "起始高电平:"},
    {"Echo Low:", "回應低準位:", "响应低电平:"},
    {"Echo High:", "回應高準位:", "响应高电平:"},
    {"Logic 0&1 Low:", "邏輯 0 與 1 低準位:", "逻辑 0 与 1 低电平:"},
    {"Logic 0 High:", "邏輯 0 高準位:", "逻辑 0 高电平:"},
    {"Logic 1 High:", "邏輯 1 高準位:", "逻辑 1 高电平:"},
    {"Display:", "顯示:", "显示:"},
    {"Calculate Type:", "計算方式:", "计算方式:"},
    {"Humidity", "濕度", "湿度"},
    {"Temperature", "溫度", "温度"},
    {"Check Digits", "檢查碼", "校验码"},
    {"Start", "起始", "起始"},
    {"Echo", "回應", "响应"},
    {"End", "結束", "结束"},
    {"Chip setting", "晶片設定", "芯片设置"},
    {"Custom", "自訂", "自定义"},
    {"Celsius(°C)", "攝氏(°C)", "摄氏(°C)"},
    {"Fahrenheit(°F)", "華氏(°F)", "华氏(°F)"},
    {"Kelvin(K)", "克氏(K)", "开氏(K)"},
};

} // namespace

HTSensorDlg::HTSensorDlg(_PLUGINCFG *cfg, QWidget *parent) : PluginSettingsDialog(cfg, parent)
{
    setWindowTitle(tr("HTSensor Settings"));
    SetDialogTexts(kHtsensorTexts);
    auto *channelTitle = new QLabel(tr("Channel"));
    auto *colourTitle = new QLabel(tr("Color"));
    auto *rangeTitle = new QLabel(tr("Range"));
    auto *grid = new QGridLayout;

    QVBoxLayout *channels = AddTitledGroup(grid, 0, 0, channelTitle, SectionPicture::Channel);
    auto *channelGroup = new QGroupBox(tr("Channel"));
    auto *channelRow = new QHBoxLayout(channelGroup);
    channelRow->addWidget(new QLabel(tr("Data")));
    m_channel = new QComboBox;
    // The position in the list is the channel number that StoreSettings writes to the channel map.
    for (int c = 0; c < int(cfg->dwMaxCh); ++c)
        m_channel->addItem(QString::fromLatin1(InputChannelLabel(cfg, c).c_str()).trimmed());
    channelRow->addWidget(m_channel, 1);
    channels->addWidget(channelGroup);

    auto *chip = new QGroupBox(tr("Chip setting"));
    auto *chipLayout = new QGridLayout(chip);
    chipLayout->addWidget(new QLabel(tr("Model:")), 0, 0);
    m_model = new QComboBox;
    for (const char *name : kModelNames)
        m_model->addItem(tr(name));
    chipLayout->addWidget(m_model, 0, 1, 1, 3);
    chipLayout->addWidget(new QLabel(tr("Tolerance:")), 0, 5);
    m_tolerance = new QComboBox;
    // The index is the percentage itself, 0 to 20, and is stored as such.
    for (int t = 0; t <= 20; ++t)
        m_tolerance->addItem(QString::number(t));
    chipLayout->addWidget(m_tolerance, 0, 6, 1, 2);
    chipLayout->addWidget(new QLabel(QStringLiteral("%")), 0, 8);
    // Two columns of four rows: name, minimum, "~", maximum, "us".
    for (int half = 0; half < 2; ++half) {
        chipLayout->addWidget(new QLabel(tr("Min")), 1, half * 5 + 1);
        chipLayout->addWidget(new QLabel(tr("Max")), 1, half * 5 + 3);
    }
    for (int k = 0; k < kTimingWords; ++k) {
        // Four rows per half, five grid columns each: k = 5 lands in row 3, column 5.
        const int row = 2 + k % 4, col = (k / 4) * 5;
        // The label shows a single "&", which is also how kHtsensorTexts spells this text.
        auto *name = new QLabel(tr(kRowNames[k]).replace(QStringLiteral("&&"), QStringLiteral("&")));
        m_min[k] = new QLineEdit;
        m_max[k] = new QLineEdit;
        m_minSpin[k] = new QSpinBox;
        m_maxSpin[k] = new QSpinBox;
        bindSpin(m_min[k], m_minSpin[k]);
        bindSpin(m_max[k], m_maxSpin[k]);
        auto *minBox = new QHBoxLayout;
        minBox->setSpacing(0);
        minBox->addWidget(m_min[k]);
        minBox->addWidget(m_minSpin[k]);
        auto *maxBox = new QHBoxLayout;
        maxBox->setSpacing(0);
        maxBox->addWidget(m_max[k]);
        maxBox->addWidget(m_maxSpin[k]);
        chipLayout->addWidget(name, row, col);
        chipLayout->addLayout(minBox, row, col + 1);
        chipLayout->addWidget(new QLabel(QStringLiteral("~")), row, col + 2);
        chipLayout->addLayout(maxBox, row, col + 3);
        chipLayout->addWidget(new QLabel(tr("us")), row, col + 4);
    }
    chipLayout->addWidget(new QLabel(tr("Display:")), 6, 0);
    m_display = new QComboBox;
    // The literals are split after \xB0 because C and F are hex digits and would otherwise be read
    // as part of the escape.
    m_display->addItems({QString::fromUtf8("Celsius(\xC2\xB0"
                                           "C)"),
                         QString::fromUtf8("Fahrenheit(\xC2\xB0"
                                           "F)"),
                         tr("Kelvin(K)")});
    chipLayout->addWidget(m_display, 6, 1, 1, 3);
    chipLayout->addWidget(new QLabel(tr("Calculate Type:")), 6, 5);
    m_calculation = new QComboBox;
    m_calculation->addItems({tr("(High  Low) / 10"), tr("High . Low")});
    chipLayout->addWidget(m_calculation, 6, 6, 1, 3);
    channels->addWidget(chip);

    QVBoxLayout *colours = AddTitledGroup(grid, 2, 0, colourTitle, SectionPicture::Color);
    m_colours = new ColourPickerGrid(
        {tr("Humidity"), tr("Temperature"), tr("Check Digits"), tr("Start"), tr("Echo"), tr("End")}, 3);
    colours->addWidget(m_colours);

    QVBoxLayout *range = AddTitledGroup(grid, 4, 0, rangeTitle, SectionPicture::Range);
    m_range = new DecodeRangeBox(DecodeRangeBox::Texts{tr("Decode Range"), tr("From"), tr("To")});
    range->addWidget(m_range);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    AddButtonRow(layout, tr("Default"), tr("OK"), tr("Cancel"));
    SetGroupTitles({channelTitle, colourTitle, rangeTitle});

    m_colours->InitItems();
    // Words that the dialog's OK never confirmed count as unset.
    const bool confirmed = Confirmed(cfg);
    const uint32_t word0 = confirmed ? cfg->dwSettings[0] : kDefaultWord0;
    const uint32_t word1 = confirmed ? cfg->dwSettings[1] : 0;
    // Read from the block even when it was never confirmed; a channel outside the list falls back
    // to the first.
    const int channel = cfg->iChannelMap[0];
    m_channel->setCurrentIndex(channel >= 0 && channel < m_channel->count() ? channel : 0);
    m_range->SetIndexes(kRangeFrom.From(word0), kRangeTo.From(word0));
    for (int p = 0; p < 6; ++p)
        m_colours->SetIndex(p, int(kColourSlots[p].From(word0)));
    const int unit = int(kUnitField.From(word1));
    // A stored unit without an entry leaves the box with no selection instead of showing a wrong
    // one. The tolerance below is treated the same way.
    m_display->setCurrentIndex(unit < m_display->count() ? unit : -1);
    m_calculation->setCurrentIndex(int(kCalculationField.From(word1)));
    const int tolerance = int(kToleranceField.From(word1));
    m_tolerance->setCurrentIndex(tolerance < m_tolerance->count() ? tolerance : -1);
    const int model = int(kModelField.From(word1));
    // A preset's timing comes from its table row, not from the stored words. A model number that
    // is neither a preset nor the custom one leaves the model unselected and the edits empty but
    // open for typing.
    if (model < kPresetCount) {
        m_model->setCurrentIndex(model);
        showTiming(kPresets[model]);
        lockTiming(true);
    } else if (model == kCustomModel) {
        m_model->setCurrentIndex(model);
        showTiming(confirmed ? StoredTiming(cfg) : kPresets[0]);
        lockTiming(false);
    } else {
        m_model->setCurrentIndex(-1);
        clearTiming();
        lockTiming(false);
    }
    // Connected last: the setCurrentIndex calls above would otherwise run onModelChanged, which
    // replaces the stored calculation type with the model's own.
    connect(m_model, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &HTSensorDlg::onModelChanged);
}

void HTSensorDlg::showTiming(const TimingRow &row)
{
    for (int k = 0; k < kTimingWords; ++k) {
        showNumber(m_min[k], m_minSpin[k], row.min[k]);
        showNumber(m_max[k], m_maxSpin[k], row.max[k]);
    }
}

// Emptied edits are read as 0 by editValue.
void HTSensorDlg::clearTiming()
{
    for (int k = 0; k < kTimingWords; ++k) {
        m_min[k]->clear();
        m_max[k]->clear();
    }
}

// Locks or opens all sixteen edits. A locked spin box gets the range v to v, taken from its edit's
// text, so its arrows have nowhere to go; the text must therefore be in place before locking.
// Unlocking restores 0 to 65535.
void HTSensorDlg::lockTiming(bool locked)
{
    m_locked = locked;
    for (int k = 0; k < kTimingWords; ++k)
        for (auto pair : {std::make_pair(m_min[k], m_minSpin[k]), std::make_pair(m_max[k], m_maxSpin[k])}) {
            pair.first->setReadOnly(locked);
            // A changed range can move the value, and the resulting signal would overwrite the
            // edit.
            const QSignalBlocker quiet(pair.second);
            if (locked) {
                const int v = std::min(pair.first->text().toInt(), kMaxTiming);
                pair.second->setRange(v, v);
            } else {
                pair.second->setRange(0, kMaxTiming);
            }
        }
}

// Runs when the selected model changes, by the user or by OnDefault. With no selection (-1) it
// leaves everything as it is.
void HTSensorDlg::onModelChanged(int index)
{
    if (index >= 0 && index < kPresetCount) {
        showTiming(kPresets[index]);
        m_calculation->setCurrentIndex(kPresets[index].calculation);
        lockTiming(true);
    } else if (index == kCustomModel) {
        // The block's own timing when it was confirmed, else the first preset's to start from.
        const _PLUGINCFG *cfg = Cfg();
        // Unlocked before the timing is shown: this resets the range, and showNumber may then
        // widen it for a stored value outside 0 to 65535. In the other order the reset would clamp
        // that value in the spin box. Numbers typed under the custom model before switching away
        // are not kept, as the block is read again.
        lockTiming(false);
        showTiming(Confirmed(cfg) ? StoredTiming(cfg) : kPresets[0]);
        m_calculation->setCurrentIndex(0);
    }
}

void HTSensorDlg::OnDefault()
{
    m_range->SetIndexes(0, 0);
    if (m_channel->count() > 0)
        m_channel->setCurrentIndex(0);
    // In the order of the pickers, from Humidity to End.
    const int colours[6] = {5, 1, 11, 0, 9, 13};
    for (int p = 0; p < 6; ++p)
        m_colours->SetIndex(p, colours[p]);
    m_display->setCurrentIndex(0);
    // Runs onModelChanged only if the model was not already the first, so the timing is also set
    // explicitly below. The calculation type comes after it because that handler sets the type as
    // well.
    m_model->setCurrentIndex(0);
    m_calculation->setCurrentIndex(0);
    // Opened first to give the spin boxes their full range, then filled, then locked on the new
    // numbers.
    lockTiming(false);
    showTiming(kPresets[0]);
    lockTiming(true);
}

// Reads an edit for storing and puts the number back in plain form: "0080" becomes 80 and 70000
// becomes 65535. An empty edit gives 0 and stays empty. Only the upper end is limited here.
int HTSensorDlg::editValue(QLineEdit *edit)
{
    const int value = std::min(edit->text().toInt(), kMaxTiming);
    if (!edit->text().isEmpty())
        edit->setText(QString::number(value));
    return value;
}

bool HTSensorDlg::StoreSettings(_PLUGINCFG *cfg)
{
    // A box without a selection has index -1, which is stored as 0 so that it cannot spill over
    // the neighbouring fields.
    const auto selected = [](const QComboBox *box) { return uint32_t(std::max(box->currentIndex(), 0)); };
    const uint32_t channel = selected(m_channel);
    // Bit 0 is held clear while the other fields change; the full default goes in at the end,
    // after the last settings word.
    cfg->wDecoderFlags = uint16_t(kOptionWord.Default() & ~1u);
    cfg->dwInputCount = 1;
    cfg->iChannelMap[0] = int32_t(channel);
    // Words 0-9 are written whole.
    uint32_t word0 = 0;
    for (int p = 0; p < 6; ++p)
        word0 = kColourSlots[p].Into(word0, uint32_t(m_colours->Index(p)));
    // A plain OR is enough because word0 was built up from zero, with no old range bits to clear.
    word0 |= kRangeFrom.At(m_range->FromIndex()) | kRangeTo.At(m_range->ToIndex());
    cfg->dwSettings[0] = word0;
    // Built from scratch, so bits outside these fields become 0. The channel is kept here a second
    // time, beside the channel map, and both must change together.
    cfg->dwSettings[1] = kUnitField.At(selected(m_display)) | kCalculationField.At(selected(m_calculation)) |
                         kModelField.At(selected(m_model)) | kChannelCopy.At(channel) |
                         kToleranceField.At(selected(m_tolerance)) | kConfirmedField.At(1);
    // As the dialog has always packed them: a negative minimum fills the maximum's half too.
    for (int k = 0; k < kTimingWords; ++k)
        cfg->dwSettings[2 + k] = uint32_t(editValue(m_min[k])) | uint32_t(editValue(m_max[k])) << kTimingMax[k].Shift();
    cfg->wDecoderFlags = uint16_t(kOptionWord.Default());
    return true;
}
