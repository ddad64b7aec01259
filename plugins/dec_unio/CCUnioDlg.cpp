/*
 * Builds the UNI/O settings dialog and carries its values between the widgets and the settings
 * block. The constructor creates the widgets, then fills them from the block if its kStored flag
 * is set, or through OnDefault if not. StoreSettings goes the other way and sets kStored, so the
 * next dialog on that block loads what was chosen. Combo box choices are kept as list indexes,
 * which makes the order of the items part of the stored format.
 */
#include "plugins/dec_unio/CCUnioDlg.h"

#include "plugins/dec_unio/UnioSettings.h"

#include "plugins/framework/dialog/ChannelRows.h"
#include "plugins/framework/dialog/ColourPickerGrid.h"
#include "plugins/framework/dialog/DecodeRangeBox.h"
#include "plugins/framework/dialog/GroupDecorations.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

using namespace Unio;

namespace {

// A combo box without a selection reports -1, which would turn into FFFFFFFFh in the uint32_t
// casts of StoreSettings; it counts as the first item instead.
int selected(const QComboBox *box) { return std::max(box->currentIndex(), 0); }

} // namespace

namespace {

// The dialog's texts in Traditional and Simplified Chinese.
const DialogText kUnioTexts[] = {
    {"UNI/O Settings", "UNI/O 參數設定", "UNI/O 参数设置"},
    {"Parameter", "參數設定", "参数设置"},
    {"Input Edge Jitter Tolerance", "輸入邊緣抖動容許", "输入边沿抖动容差"},
    {"Output Edge Jitter Tolerance", "輸出邊緣抖動容許", "输出边沿抖动容差"},
    {"Start Header", "起始標頭", "起始报头"},
    {"Unknown", "未知", "未知"},
    {"Device Address", "裝置位址", "设备地址"},
    {"Command", "命令", "命令"},
    {"Address", "位址", "地址"},
    {"Data", "資料", "数据"},
    {"Hold", "保持", "保持"},
    {"Standby Pulse ", "待機脈衝 ", "待机脉冲 "},
    {"8 bits", "8 位元", "8 位"},
    {"12 bits", "12 位元", "12 位"},
    {"Tolerance", "容許誤差", "容差"},
    {"Report Setting", "報告設定", "报告设置"},
    {"8 Columns", "8 欄", "8 列"},
    {"16 Columns", "16 欄", "16 列"},
};

} // namespace

CCUnioDlg::CCUnioDlg(_PLUGINCFG *cfg, QWidget *parent) : PluginSettingsDialog(cfg, parent)
{
    setWindowTitle(tr("UNI/O Settings"));
    SetDialogTexts(kUnioTexts);
    auto *parameterTitle = new QLabel(tr("Parameter"));
    auto *colourTitle = new QLabel(tr("Color"));
    auto *rangeTitle = new QLabel(tr("Range"));
    auto *grid = new QGridLayout;

    // Each column stacks its groups from the top, whatever the other column's height.
    auto *left = new QGridLayout;
    QVBoxLayout *parameters = AddTitledGroup(left, 0, 0, parameterTitle, SectionPicture::Parameter);
    parameters->addWidget(new QLabel(tr("Channel")));
    m_channel = new ChannelRows(cfg, {QStringLiteral("SCIO")});
    parameters->addWidget(m_channel);
    auto *widthGroup = new QGroupBox(tr("Device Address"));
    auto *widthBox = new QVBoxLayout(widthGroup);
    // Radio buttons with the same parent exclude each other, so checking one of the pair is enough
    // to clear the other.
    m_eight = new QRadioButton(QStringLiteral("8 bits"));
    m_twelve = new QRadioButton(QStringLiteral("12 bits"));
    widthBox->addWidget(m_eight);
    widthBox->addWidget(m_twelve);
    parameters->addWidget(widthGroup);
    auto *toleranceGroup = new QGroupBox(tr("Tolerance"));
    auto *toleranceBox = new QVBoxLayout(toleranceGroup);
    m_input = new QComboBox;
    // The stored value is the index, not the percentage: index 2 means 5%. Changing the first
    // value would shift the meaning of blocks already stored.
    for (int p = 3; p <= 15; ++p)
        m_input->addItem(QStringLiteral("%1%").arg(p));
    m_output = new QComboBox;
    // Eleven entries, with index 0 for 20% and index 10 for 30%.
    for (int p = 20; p <= 30; ++p)
        m_output->addItem(QStringLiteral("%1%").arg(p));
    toleranceBox->addWidget(new QLabel(tr("Input Edge Jitter Tolerance")));
    toleranceBox->addWidget(m_input);
    toleranceBox->addWidget(new QLabel(tr("Output Edge Jitter Tolerance")));
    toleranceBox->addWidget(m_output);
    parameters->addWidget(toleranceGroup);
    auto *reportGroup = new QGroupBox(tr("Report Setting"));
    auto *reportBox = new QVBoxLayout(reportGroup);
    m_layout = new QComboBox;
    m_layout->addItems({tr("8 Columns"), tr("16 Columns")});
    reportBox->addWidget(m_layout);
    parameters->addWidget(reportGroup);
    left->setRowStretch(2, 1);
    grid->addLayout(left, 0, 0);

    auto *right = new QGridLayout;
    QVBoxLayout *colours = AddTitledGroup(right, 0, 0, colourTitle, SectionPicture::Color);
    // The names must stay in the order of kColourSlots, because loading, defaults and storing use
    // one index for both.
    m_colours = new ColourPickerGrid({QStringLiteral("Start Header"), QStringLiteral("MAK/NoMAK"),
                                      QStringLiteral("SAK/NoSAK"), QStringLiteral("Unknown"),
                                      QStringLiteral("Device Address"), QStringLiteral("Command"),
                                      QStringLiteral("Address"), QStringLiteral("Data"), QStringLiteral("Hold"),
                                      QStringLiteral("Standby Pulse ")},
                                     1);
    colours->addWidget(m_colours);
    QVBoxLayout *range = AddTitledGroup(right, 2, 0, rangeTitle, SectionPicture::Range);
    m_range = new DecodeRangeBox({tr("Decode Range"), tr("From"), tr("To")});
    range->addWidget(m_range);
    right->setRowStretch(4, 1);
    grid->addLayout(right, 0, 1);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    AddButtonRow(layout, tr("Default"), tr("OK"), tr("Cancel"));
    SetGroupTitles({parameterTitle, colourTitle, rangeTitle});

    // Runs ahead of both paths below, as each goes on to set colour indexes.
    m_colours->InitItems();
    // Without the flag, the other contents of the block are ignored and the dialog opens with its
    // defaults.
    if (!(cfg->wDecoderFlags & kStored)) {
        OnDefault();
        return;
    }
    m_channel->Load(cfg);
    (cfg->wDecoderFlags & kTwelveBit ? m_twelve : m_eight)->setChecked(true);
    m_range->SetIndexes(kRangeFrom.get(cfg), kRangeTo.get(cfg));
    // An index past the end would leave the box without a selection, so it is cut to the last
    // item: a stored 5 shows as 16 Columns, index 1.
    m_layout->setCurrentIndex(std::min(Unio::Layout(cfg), m_layout->count() - 1));
    m_input->setCurrentIndex(std::min(kInputTolerance.get(cfg), m_input->count() - 1));
    m_output->setCurrentIndex(std::min(kOutputTolerance.get(cfg), m_output->count() - 1));
    for (int c = 0; c < kColourCount; ++c)
        m_colours->SetIndex(c, ColourIndex(cfg, c));
}

// Sets the widgets only, so the defaults reach the block when StoreSettings runs. The constructor
// also uses it to open an unset block.
void CCUnioDlg::OnDefault()
{
    m_channel->SetValue(0, 0);
    m_range->SetIndexes(0, 0);
    m_eight->setChecked(true);
    m_input->setCurrentIndex(kInputTolerance.defaultValue());
    m_output->setCurrentIndex(kOutputTolerance.defaultValue());
    m_layout->setCurrentIndex(0);
    for (int c = 0; c < kColourCount; ++c)
        m_colours->SetIndex(c, int(kColourSlots[c].Default()));
}

// Collects the widgets' values into the block and always reports success.
bool CCUnioDlg::StoreSettings(_PLUGINCFG *cfg)
{
    cfg->iChannelMap[0] = m_channel->Value(0);
    // Words 0 to 2 are written whole.
    cfg->dwSettings[0] = kRangeFrom.At(m_range->FromIndex()) | kRangeTo.At(m_range->ToIndex()) |
                         kLayout.At(uint32_t(selected(m_layout)));
    cfg->dwSettings[1] = 0;
    cfg->dwSettings[2] = kInputTolerance.At(uint32_t(selected(m_input))) | kOutputTolerance.At(uint32_t(selected(m_output)));
    // The colours follow the whole-word assignments, because assigning a word afterwards would
    // erase any colour bits in it.
    for (int c = 0; c < kColourCount; ++c)
        kColourSlots[c].Set(cfg, uint32_t(m_colours->Index(c)));
    // The flags are replaced, not merged, so other bits held there are dropped. Twelve bits needs
    // its button checked and the other clear; with neither checked, eight bits is stored.
    cfg->wDecoderFlags = uint16_t(kStored | (m_twelve->isChecked() && !m_eight->isChecked() ? kTwelveBit : 0));
    return true;
}
