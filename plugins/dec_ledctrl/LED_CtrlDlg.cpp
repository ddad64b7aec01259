/*
 * Builds the LED decoder's settings window, fills it from the host's configuration block and packs
 * the choices back into the block's words on OK. The constructor creates the widgets, connects
 * them and then loads the block; from there on the widgets hold the state until StoreSettings
 * reads them. A chip model sets timing, polarity and bit size, and the bit size in turn decides
 * the colour order list, the captions and whether colour mode is available. So the order of calls
 * matters: model first, then bit size, then the colour order, because each step resets what
 * follows it.
 */
#include "plugins/dec_ledctrl/LED_CtrlDlg.h"

#include "plugins/dec_ledctrl/LedCtrlSettings.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/dialog/ColourPickerGrid.h"
#include "plugins/framework/dialog/DecodeRangeBox.h"
#include "plugins/framework/dialog/GroupDecorations.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdlib>

namespace {

// One preset of the model list. The last two members are combo box indexes: polarity 0 is Reset
// High and 1 is Reset Low, bitSize 0 is 24-bit, 1 is 32-bit and 2 is 48-bit.
struct ChipModel {
    const char *name;
    int t0min, t0max, t1min, t1max, reset; // ns, ns, ns, ns, us
    int polarity;                           // entry of the polarity list
    int bitSize;                            // entry of the bit-size list
};

// The position in this table is what the block stores as the model, so reordering entries changes
// the meaning of saved settings. Entry 0 must stay the custom one: the code tests for model 0 to
// decide whether the timing can be edited.
const ChipModel kModels[] = {
    {"Custom", 300, 400, 600, 1000, 200, 1, 0}, {"TM1814", 310, 410, 650, 1000, 200, 0, 1},
    {"WS2811", 350, 650, 1150, 1350, 50, 1, 0}, {"WS2812", 200, 500, 550, 850, 50, 1, 0},
    {"RT7905", 250, 450, 750, 950, 50, 1, 0},   {"HZ0028", 220, 480, 750, 2000, 300, 1, 0},
};
constexpr int kModelCount = int(sizeof kModels / sizeof kModels[0]);

// The palette defaults of C1, C2, Data and Data2.
// The colour pickers' fields: C1, C2, Data, Data2.
const SettingsField *const kPickerField[4] = {&LedCtrl::kC1ColourField, &LedCtrl::kC2ColourField,
                                              &LedCtrl::kDataColourField, &LedCtrl::kData2ColourField};

// An empty combo box reports -1, which would wrap to a huge number once cast to unsigned; it
// counts as entry 0 instead.
int selected(const QComboBox *box) { return std::max(box->currentIndex(), 0); }

// The dialog's texts in Traditional and Simplified Chinese.
const DialogText kLedCtrlTexts[] = {
    {"LED_CTRL Settings", "LED_CTRL 參數設定", "LED_CTRL 参数设置"},
    {"Color", "顏色", "颜色"},
    {"Model:", "型號:", "型号:"},
    {"Bit Size:", "位元數:", "位数:"},
    {"RGB Order:", "RGB 順序:", "RGB 顺序:"},
    {"Display:", "顯示:", "显示:"},
    {"Waveform display", "波形顯示", "波形显示"},
};

} // namespace

TimingStepBox::TimingStepBox(QWidget *parent) : QSpinBox(parent)
{
    // The wide range keeps setValue from clamping the presets, as the spin box's own maximum of 99
    // would. The real limits sit in the step rule.
    setRange(0, 100000);
    // The value moves by its steps only.
    lineEdit()->setReadOnly(true);
}

// Asks the rule again before each single step, so a jump of ten steps stops at the first one
// refused and keeps those already made. Both arrows stay enabled at the limits, so this is where a
// step is turned down. Without a rule every step passes, within the range.
void TimingStepBox::stepBy(int steps)
{
    for (int k = 0; k < std::abs(steps); ++k) {
        const bool up = steps > 0;
        if (allowed && !allowed(up))
            return;
        setValue(value() + (up ? singleStep() : -singleStep()));
    }
}

// Loading comes after the connections, and the order inside it counts: the bit size must be known
// before the waveform mode is chosen, and the colour order comes last because applyBitSize
// rebuilds its list.
LED_CtrlDlg::LED_CtrlDlg(_PLUGINCFG *cfg, QWidget *parent) : PluginSettingsDialog(cfg, parent)
{
    setWindowTitle(tr("LED_CTRL Settings"));
    SetDialogTexts(kLedCtrlTexts);
    auto *channelTitle = new QLabel(tr("Channel"));
    auto *colourTitle = new QLabel(tr("Color"));
    auto *rangeTitle = new QLabel(tr("Range"));
    auto *grid = new QGridLayout;

    QVBoxLayout *channelGroup = AddTitledGroup(grid, 0, 0, channelTitle, SectionPicture::Channel);
    auto *rows = new QGridLayout;
    int row = 0;
    rows->addWidget(new QLabel(tr("Data")), row, 0);
    m_channel = new QComboBox;
    rows->addWidget(m_channel, row++, 1, 1, 3);
    rows->addWidget(new QLabel(tr("Model:")), row, 0);
    m_model = new QComboBox;
    for (const ChipModel &m : kModels)
        m_model->addItem(QString::fromLatin1(m.name));
    rows->addWidget(m_model, row++, 1, 1, 3);
    const char *timingNames[kTimings] = {"T0 min:", "T0 Max:", "T1 min:", "T1 Max:", "Reset:"};
    for (int t = 0; t < kTimings; ++t) {
        m_timing[t] = new TimingStepBox;
        // The steps match the units StoreSettings divides by, 100 ns and 10 us, so stepping a
        // custom value never lands between two storable values.
        m_timing[t]->setSingleStep(t == kReset ? 10 : 100);
        m_timing[t]->setSuffix(t == kReset ? QStringLiteral(" us") : QStringLiteral(" ns"));
        m_timing[t]->allowed = [this, t](bool up) { return stepAllowed(t, up); };
    }
    // Stops before the reset time, whose box shares a row with the polarity below.
    for (int t = 0; t < kReset; ++t) {
        rows->addWidget(new QLabel(tr(timingNames[t])), row, 0);
        rows->addWidget(m_timing[t], row++, 1, 1, 3);
    }
    rows->addWidget(new QLabel(tr("Reset:")), row, 0);
    m_polarity = new QComboBox;
    m_polarity->addItems({QStringLiteral("Reset High"), QStringLiteral("Reset Low")});
    rows->addWidget(m_polarity, row, 1);
    rows->addWidget(m_timing[kReset], row++, 2, 1, 2);
    rows->addWidget(new QLabel(tr("Bit Size:")), row, 0);
    m_bitSize = new QComboBox;
    m_bitSize->addItems({QStringLiteral("24-bit"), QStringLiteral("32-bit"), QStringLiteral("48-bit")});
    rows->addWidget(m_bitSize, row, 1);
    m_bitNote = new QLabel;
    // Room for the 48-bit note, which appears after the layout has settled.
    m_bitNote->setMinimumWidth(m_bitNote->fontMetrics().horizontalAdvance(tr("Include Current Gain")) + 4);
    rows->addWidget(m_bitNote, row++, 2, 1, 2);
    rows->addWidget(new QLabel(tr("RGB Order:")), row, 0);
    m_order = new QComboBox;
    rows->addWidget(m_order, row++, 1, 1, 3);
    rows->addWidget(new QLabel(tr("Display:")), row, 0);
    m_display = new QComboBox;
    m_display->addItems({QStringLiteral("Value"), QStringLiteral("Percentage")});
    rows->addWidget(m_display, row++, 1, 1, 3);
    channelGroup->addLayout(rows);

    QVBoxLayout *colours = AddTitledGroup(grid, 2, 0, colourTitle, SectionPicture::Color);
    m_colours = new ColourPickerGrid({tr("C1"), tr("C2"), tr("Data"), tr("Data2")}, 2);
    if (QLabel *hint = DialogHint(kColourListHint))
        colours->addWidget(hint);
    colours->addWidget(m_colours);
    auto *modeRow = new QHBoxLayout;
    modeRow->addWidget(new QLabel(tr("Waveform display")));
    m_valueMode = new QRadioButton(tr("Value"));
    m_colourMode = new QRadioButton(tr("Color"));
    auto *modes = new QButtonGroup(this);
    modes->addButton(m_valueMode);
    modes->addButton(m_colourMode);
    modeRow->addWidget(m_valueMode);
    modeRow->addWidget(m_colourMode);
    modeRow->addStretch(1);
    colours->addLayout(modeRow);

    QVBoxLayout *range = AddTitledGroup(grid, 4, 0, rangeTitle, SectionPicture::Range);
    m_range = new DecodeRangeBox({tr("Decode Range"), QString(), QString()});
    range->addWidget(m_range);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    AddButtonRow(layout, tr("Default"), tr("OK"), tr("Cancel"));
    SetGroupTitles({channelTitle, colourTitle, rangeTitle});

    // activated fires only when the user picks an entry. Setting the index from code, as the
    // loading below does, therefore does not run applyModel and overwrite custom timings.
    connect(m_model, QOverload<int>::of(&QComboBox::activated), this, [this](int m) { applyModel(m); });
    connect(m_bitSize, QOverload<int>::of(&QComboBox::activated), this, [this](int) { applyBitSize(); });
    connect(m_valueMode, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            m_display->setEnabled(true);
    });
    // Unlike activated, toggled also fires on changes made from code, so the display list follows
    // the mode while loading and on Default too. Colour mode forces the display to Value and locks
    // it.
    connect(m_colourMode, &QRadioButton::toggled, this, [this](bool on) {
        if (on) {
            m_display->setCurrentIndex(0);
            m_display->setEnabled(false);
        }
    });

    // Opening: the lists, then the block's choices.
    m_colours->InitItems();
    for (uint32_t i = 0; i < cfg->dwMaxCh; ++i)
        m_channel->addItem(QString::fromLatin1(InputChannelLabel(cfg, int32_t(i)).c_str()));
    using namespace LedCtrl;
    // The channel map counts only if the block is marked as using it; otherwise the channel comes
    // from the settings word. An index outside the list falls back to the first channel, or to no
    // selection when the list is empty.
    const int channel = kChannelMappedField.get(cfg) ? cfg->iChannelMap[0] : int(kChannelField.get(cfg));
    m_channel->setCurrentIndex(channel >= 0 && channel < m_channel->count() ? channel
                                                                             : (m_channel->count() > 0 ? 0 : -1));
    m_range->SetIndexes(kRangeFrom.get(cfg), kRangeTo.get(cfg));
    for (int p = 0; p < 4; ++p)
        m_colours->SetIndex(p, int(kPickerField[p]->Get(cfg)));
    int model = 0;
    bool colourMode = false;
    if (kWrittenField.get(cfg)) {
        // A stored index past the table is cut to the last entry, so 7 would become 5.
        model = std::min(int(kModelField.get(cfg)), kModelCount - 1);
        colourMode = kColourModeField.get(cfg);
        // The 48-bit flag wins; without it the 32-bit flag, 0 or 1, is itself the list index.
        m_bitSize->setCurrentIndex(k48BitField.get(cfg) ? 2 : int(k32BitField.get(cfg)));
        m_display->setCurrentIndex(int(kPerCentField.get(cfg)));
        // Only the custom model reads its timing from the block. A stored reset of 15 gives 15 *
        // 10 + 50 = 200 us.
        if (model == 0) {
            auto ns = [&](const SettingsField &f) { return int(TimingNs(f.Get(cfg))); };
            setTimings(ns(kT0MinField), ns(kT0MaxField), ns(kT1MinField), ns(kT1MaxField),
                       int(kResetField.get(cfg)) * 10 + 50);
        } else {
            // A listed model takes its exact timing from the table, since the stored steps are too
            // coarse for values such as 310 ns.
            const ChipModel &m = kModels[model];
            setTimings(m.t0min, m.t0max, m.t1min, m.t1max, m.reset);
        }
        m_polarity->setCurrentIndex(ResetHigh(cfg) ? 0 : 1);
    } else {
        const ChipModel &m = kModels[0];
        setTimings(m.t0min, m.t0max, m.t1min, m.t1max, m.reset);
        m_polarity->setCurrentIndex(m.polarity);
        m_bitSize->setCurrentIndex(m.bitSize);
    }
    m_model->setCurrentIndex(model);
    const bool custom = model == 0;
    for (TimingStepBox *box : m_timing)
        box->setEnabled(custom);
    m_polarity->setEnabled(custom);
    m_bitSize->setEnabled(custom);
    // Has to run before the mode is chosen: with 48 bits it disables the colour button, and the
    // next line then falls back to value mode even if the block asks for colour.
    applyBitSize();
    (colourMode && m_colourMode->isEnabled() ? m_colourMode : m_valueMode)->setChecked(true);
    // Without the mark that StoreSettings writes, the values loaded so far are replaced by the
    // defaults.
    if (kMarkField.get(cfg) != 1)
        OnDefault();
    applyBitSize();
    // Selected last, because applyBitSize leaves the list at its first entry. An index too large
    // for this bit size also falls back to that entry.
    const int order = int(OrderIndex(cfg));
    m_order->setCurrentIndex(order < m_order->count() ? order : 0);
}

// setValue does not go through stepBy, so the step rule is not asked and the presets may lie off
// the 100 ns grid.
void LED_CtrlDlg::setTimings(int t0min, int t0max, int t1min, int t1max, int reset)
{
    m_timing[kT0Min]->setValue(t0min);
    m_timing[kT0Max]->setValue(t0max);
    m_timing[kT1Min]->setValue(t1min);
    m_timing[kT1Max]->setValue(t1max);
    m_timing[kReset]->setValue(reset);
}

// Judges the value before the step. Each minimum stays below its maximum: with T0 max at 400, T0
// min may not leave 300, as 300 < 400 - 100 fails. T0 max may rise until it equals T1 min, but not
// beyond. The outer limits, 200 to 3300 ns and 50 to 360 us, match stored values 0 to 31, for
// example (3300 - 200) / 100 = 31.
bool LED_CtrlDlg::stepAllowed(int timing, bool up) const
{
    const int v = m_timing[timing]->value();
    const int t0min = m_timing[kT0Min]->value(), t0max = m_timing[kT0Max]->value();
    const int t1min = m_timing[kT1Min]->value(), t1max = m_timing[kT1Max]->value();
    switch (timing) {
    case kT0Min: return up ? v < 3300 && v < t0max - 100 : v > 200;
    case kT0Max: return up ? v < 3300 && v < t1min : v > 200 && v > t0min + 100;
    case kT1Min: return up ? v < 3300 && v < t1max - 100 : v > 200 && v > t0max;
    case kT1Max: return up ? v < 3300 : v > 200 && v > t1min + 100;
    default: return up ? v < 360 : v > 50;
    }
}

// Returning to the custom model also reloads its preset, so earlier custom timings are lost. The
// call of applyBitSize at the end is needed because setting the index from code does not emit
// activated.
void LED_CtrlDlg::applyModel(int model)
{
    model = std::clamp(model, 0, kModelCount - 1);
    const bool custom = model == 0;
    for (TimingStepBox *box : m_timing)
        box->setEnabled(custom);
    m_polarity->setEnabled(custom);
    m_bitSize->setEnabled(custom);
    const ChipModel &m = kModels[model];
    setTimings(m.t0min, m.t0max, m.t1min, m.t1max, m.reset);
    m_polarity->setCurrentIndex(m.polarity);
    m_bitSize->setCurrentIndex(m.bitSize);
    applyBitSize();
}

// Reads the size from the combo box, so the box must be set first. Any call puts the colour order
// back to its first entry.
void LED_CtrlDlg::applyBitSize()
{
    const int size = selected(m_bitSize);
    const bool wide = size == 2;
    if (wide) {
        // Value mode is checked before both buttons are locked, so colour mode cannot stay
        // selected where it does not apply.
        m_valueMode->setChecked(true);
        m_valueMode->setEnabled(false);
        m_colourMode->setEnabled(false);
        m_bitNote->setText(tr("Include Current Gain"));
    } else {
        m_valueMode->setEnabled(true);
        m_colourMode->setEnabled(true);
        m_bitNote->clear();
    }
    // 48-bit labels use two colours only, for current gain and data. They share the fields of C1
    // and C2, so a colour picked for one carries over to the other when the size changes.
    const QStringList captions = wide ? QStringList{tr("CG"), tr("Data"), tr("reserved"), tr("reserved")}
                                      : QStringList{tr("C1"), tr("C2"), tr("Data"), tr("Data2")};
    for (int p = 0; p < 4; ++p) {
        m_colours->Label(p)->setText(captions[p]);
        const bool on = !(wide && p >= 2);
        m_colours->Label(p)->setEnabled(on);
        m_colours->Picker(p)->setEnabled(on);
    }
    m_order->clear();
    // 24-bit and 48-bit share one list of orders; 32-bit has its own.
    const bool four = size == 1;
    for (int k = 0; k < LedCtrl::OrderCount(four); ++k)
        m_order->addItem(QString::fromStdString(LedCtrl::OrderText(four, uint32_t(k))));
    m_order->setCurrentIndex(0);
}

// Changes the widgets only; the block keeps its values until OK. applyModel comes last and brings
// timing, polarity, bit size and colour order back to the custom preset.
void LED_CtrlDlg::OnDefault()
{
    m_channel->setCurrentIndex(m_channel->count() > 0 ? 0 : -1);
    m_range->SetIndexes(0, 0);
    for (int p = 0; p < 4; ++p)
        m_colours->SetIndex(p, int(kPickerField[p]->Default()));
    m_order->setCurrentIndex(0);
    m_display->setCurrentIndex(0);
    m_valueMode->setChecked(true);
    m_model->setCurrentIndex(0);
    applyModel(0);
}

// Packs the widgets into the block. Since the words are replaced whole, a field left out here
// would be reset to zero on each OK.
bool LED_CtrlDlg::StoreSettings(_PLUGINCFG *cfg)
{
    const uint32_t channel = uint32_t(selected(m_channel));
    using namespace LedCtrl;
    cfg->dwInputCount = 1;
    cfg->iChannelMap[0] = int32_t(channel);
    // Words 0-2 and the option word are written whole.
    cfg->wDecoderFlags = uint16_t(kStoredField.At(1) | kChannelMappedField.At(1));
    // The mark makes the next opening keep these values instead of calling OnDefault.
    Word(cfg, 0) = kChannelField.At(channel) | kRangeFrom.At(m_range->FromIndex()) | kRangeTo.At(m_range->ToIndex()) |
                   kMarkField.At(1) | kOrderField.At(uint32_t(selected(m_order))) |
                   kPerCentField.At(uint32_t(selected(m_display)));
    uint32_t w1 = kColourModeField.At(m_colourMode->isChecked()) | kModelField.At(uint32_t(selected(m_model)));
    // Each pass merges one picker's colour into the word while keeping the mode, the model and the
    // colours already placed.
    for (int p = 0; p < 4; ++p)
        w1 = kPickerField[p]->Into(w1, uint32_t(m_colours->Index(p)));
    Word(cfg, 1) = w1;
    const int size = selected(m_bitSize);
    // Integer division drops what is off the grid: 600 ns is stored as 4, and both 300 and 310 ns
    // as 1. Values below 200 would turn negative, which the step rule and the presets rule out.
    auto timing = [&](const SettingsField &f, int t) { return f.At(uint32_t((m_timing[t]->value() - 200) / 100)); };
    Word(cfg, 2) = kWrittenField.At(1) | k48BitField.At(size == 2) | k32BitField.At(size == 2 ? 0 : uint32_t(size)) |
                   timing(kT0MinField, kT0Min) | timing(kT0MaxField, kT0Max) | timing(kT1MinField, kT1Min) |
                   timing(kT1MaxField, kT1Max) | kPolarityField.At(uint32_t(selected(m_polarity))) |
                   kResetField.At(uint32_t((m_timing[kReset]->value() - 50) / 10));
    return true;
}
