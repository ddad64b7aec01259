/*
 * Builds the settings dialog and moves its choices between the widgets and the host's block. The
 * constructor creates the controls, then fills them through load when the block carries kStored,
 * or through OnDefault when it does not. Both of these touch widgets only; StoreSettings is where
 * the block is written, and it sets kStored so that the next dialog opens with the saved choices.
 * Channel rows and colour slots are addressed by index, so the order in which they are created has
 * to match the settings layout.
 */
#include "plugins/dec_serirq/SerirqDlg.h"

#include "plugins/dec_serirq/SerirqSettings.h"

#include "plugins/framework/dialog/ColourRangeColumn.h"
#include "plugins/framework/dialog/GroupDecorations.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

using namespace Serirq;

namespace {

// The dialog's texts in Traditional and Simplified Chinese.
const DialogText kSerirqTexts[] = {
    {"Serialized IRQ Setting", "Serialized IRQ 參數設定", "Serialized IRQ 参数设置"},
    {"Start Frame", "起始訊框", "起始帧"},
    {"Stop Frame", "停止訊框", "停止帧"},
    {"Assert Frame", "觸發訊框", "触发帧"},
    {"Dessert Frame", "解除訊框", "解除帧"},
    {"High Active", "高電位有效", "高电平有效"},
    {"Normal", "一般", "常规"},
    {"Show Repeat Frame", "顯示重複訊框", "显示重复帧"},
    {"Advance", "進階", "高级"},
    {"Ok", "確定", "确定"},
    {"Report format", "報告格式", "报告格式"},
};

} // namespace

CJxSerIRQDlg::CJxSerIRQDlg(_PLUGINCFG *cfg, QWidget *parent) : PluginSettingsDialog(cfg, parent, "Tahoma", 8)
{
    setWindowTitle(tr("Serialized IRQ Setting"));
    SetDialogTexts(kSerirqTexts);
    auto *channelTitle = new QLabel(tr("Channel"));
    auto *colourTitle = new QLabel(tr("Color"));
    auto *rangeTitle = new QLabel(tr("Range"));
    auto *grid = new QGridLayout;

    // Each column stacks its groups from the top on its own.
    auto *left = new QGridLayout;
    QVBoxLayout *channels = AddTitledGroup(left, 0, 0, channelTitle, SectionPicture::Channel);
    m_channels = new ChannelRows(cfg, {tr("CLOCK"), tr("IRQSER")});
    channels->addWidget(m_channels);
    m_highActive = new QCheckBox(tr("High Active"));
    channels->addWidget(m_highActive);
    auto *formatBox = new QGroupBox(tr("Report format"));
    auto *format = new QVBoxLayout(formatBox);
    // Normal and Advance end up as children of formatBox, and Qt keeps radio buttons with one
    // parent exclusive, so checking one clears the other.
    m_normal = new QRadioButton(tr("Normal"));
    m_advance = new QRadioButton(tr("Advance"));
    m_showRepeat = new QCheckBox(tr("Show Repeat Frame"));
    auto *normalRow = new QHBoxLayout;
    normalRow->addWidget(m_normal);
    normalRow->addWidget(m_showRepeat);
    normalRow->addStretch();
    format->addLayout(normalRow);
    format->addWidget(m_advance);
    channels->addWidget(formatBox);
    left->setRowStretch(2, 1);
    grid->addLayout(left, 0, 0);

    // The names stand in the order of enum Colour, because load, OnDefault and StoreSettings use
    // the position here as the slot number.
    m_colours = new ColourPickerGrid({tr("Start Frame"), tr("Stop Frame"), tr("Assert Frame"), tr("Dessert Frame")}, 1);
    m_colours->InitItems();
    m_range = new DecodeRangeBox({tr("Decode Range"), tr("From"), tr("To")});
    grid->addLayout(ColourRangeColumn(colourTitle, m_colours, rangeTitle, m_range), 0, 1);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    AddButtonRow(layout, tr("Default"), tr("Ok"), tr("Cancel"));
    SetGroupTitles({channelTitle, colourTitle, rangeTitle});

    // Show Repeat Frame belongs to the Normal format.
    connect(m_normal, &QRadioButton::toggled, m_showRepeat, &QWidget::setEnabled);

    if (cfg->wDecoderFlags & kStored)
        load(cfg);
    else
        OnDefault();
}

void CJxSerIRQDlg::load(const _PLUGINCFG *cfg)
{
    m_channels->Load(cfg);
    for (int slot = 0; slot < kColourCount; ++slot)
        m_colours->SetIndex(slot, ColourIndex(cfg, slot));
    const uint32_t o = Options(cfg);
    m_range->SetIndexes(kRangeFrom.get(cfg), kRangeTo.get(cfg));
    (o & kAdvance ? m_advance : m_normal)->setChecked(true);
    // Set explicitly, because in a new dialog neither button is checked yet: checking Advance then
    // leaves Normal unchanged, no toggled signal comes, and Show Repeat Frame would stay enabled.
    m_showRepeat->setEnabled(m_normal->isChecked());
    m_showRepeat->setChecked(o & kShowRepeat);
    m_highActive->setChecked(o & kHighActive);
}

void CJxSerIRQDlg::OnDefault()
{
    for (int slot = 0; slot < kColourCount; ++slot)
        m_colours->SetIndex(slot, int(kColourSlots[slot].Default()));
    m_channels->SetValue(0, 0);
    m_channels->SetValue(1, 1);
    m_range->SetIndexes(0, 0);
    m_normal->setChecked(true);
    m_showRepeat->setEnabled(true);
    m_showRepeat->setChecked(false);
    m_highActive->setChecked(false);
}

// Show Repeat Frame is stored from its check mark even while Advance disables it. From 1, To 5,
// Show Repeat Frame and High Active give 1 | 5 << 4 | 1 << 9 | 1 << 10, which is 0x651.
bool CJxSerIRQDlg::StoreSettings(_PLUGINCFG *cfg)
{
    // Words 0 and 1 are written whole.
    cfg->dwSettings[0] = kRangeFrom.At(m_range->FromIndex()) | kRangeTo.At(m_range->ToIndex()) |
                         (m_advance->isChecked() ? kAdvance : 0u) | (m_showRepeat->isChecked() ? kShowRepeat : 0u) |
                         (m_highActive->isChecked() ? kHighActive : 0u);
    // Clears the bits above the four colour fields too: a word of 0xFFFF becomes 0x3210 with the
    // default colours.
    cfg->dwSettings[1] = 0;
    for (int slot = 0; slot < kColourCount; ++slot)
        kColourSlots[slot].Set(cfg, uint32_t(m_colours->Index(slot)));
    m_channels->Store(cfg);
    // OR keeps the other flag bits of the word.
    cfg->wDecoderFlags |= kStored;
    return true;
}
